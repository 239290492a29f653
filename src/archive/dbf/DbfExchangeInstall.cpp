/*
 * Makes the main window's disk viewer service open DbWiewForm over the active window.
 */
#include "archive/dbf/DbfExchangeInstall.h"

#include "archive/dbf/DbWiewForm.h"

#include "shell/app/MainWindowServices.h"

#include <QApplication>

void installDbfExchange()
{
    MainServices().ShowDiskViewer = [] { DbWiewForm::ShowView(QApplication::activeWindow()); };
}
