/*
 * Sets up the general form with the 2011 layout table.
 */
#include "forms/declaration/TdForm2011.h"

#include "forms/declaration/TdForm2011Layout.h"

TdForm2011::TdForm2011(QWidget *parent)
    : TdFormGeneral(QStringLiteral("TdForm2011"), TdForm2011Layout::table(), true, parent)
{
}
