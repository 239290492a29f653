/*
 * Pushes an arrow onto Qt's override cursor stack and pops it again.
 */
#include "foundation/ui/ArrowCursor.h"

#include <QCursor>
#include <QGuiApplication>

ArrowCursor::ArrowCursor()
{
    QGuiApplication::setOverrideCursor(QCursor(Qt::ArrowCursor));
}

ArrowCursor::~ArrowCursor()
{
    QGuiApplication::restoreOverrideCursor();
}
