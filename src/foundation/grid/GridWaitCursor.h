#pragma once

#include <QCursor>
#include <QGuiApplication>

// The wait cursor over one grid operation, restored on every way out.
class GridWaitCursor
{
public:
    GridWaitCursor() { QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor)); }
    ~GridWaitCursor() { QGuiApplication::restoreOverrideCursor(); }
    GridWaitCursor(const GridWaitCursor &) = delete;
    GridWaitCursor &operator=(const GridWaitCursor &) = delete;
};
