#pragma once

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QString>
#include <QWidget>

// A document window as the main window sees one: a window of its document area that names its
// document's kind (DocId) and number (ND). It is shown, and becomes the active one.
inline QMdiSubWindow *showStandInDocumentWindow(QMdiArea *area, int kind, const QString &nd)
{
    auto *form = new QWidget;
    form->setProperty("DocId", kind);
    form->setProperty("ND", nd);
    QMdiSubWindow *window = area->addSubWindow(form);
    window->show();
    area->setActiveSubWindow(window);
    return window;
}
