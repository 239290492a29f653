/*
 * Sets the main window's calculator service to a function that runs a local frmCalculator,
 * destroyed on return.
 */
#include "rules/calculator/CalculatorInstall.h"

#include "rules/calculator/frmCalculator.h"
#include "shell/app/MainWindowServices.h"

#include <QApplication>

void installCalculator()
{
    MainServices().ShowCalculator = [] {
        frmCalculator form(QApplication::activeWindow());
        form.ShowCalculator();
    };
}
