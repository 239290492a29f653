#pragma once

#include <QString>
#include <QStringList>

// What the settings dialog asks of the subsystems above the shell. The program implements it
// and sets it before the dialog opens; without it the buttons that need it are disabled.
class ConfigFormLinks
{
public:
    virtual ~ConfigFormLinks() = default;
    // The report object's print folder, changed in the dialog.
    virtual void setReportFolder(const QString &folder) = 0;
    // The finance program's folder, found from the box's text ("" when not found).
    virtual QString findFinancePath(const QString &current) = 0;
    // The commodity reference's folder, found from the box's text (the user is asked; the text when not taken).
    virtual QString findCommodityPath(const QString &current) = 0;
    // The files that mark the finance program's folder.
    virtual QStringList financeFiles() = 0;
    // The railway stations' customs offices imported from gd_stan.dbf, asking the user.
    virtual void importStationsGdstan() = 0;
};
