#pragma once

#include "shell/app/ConfigFormLinks.h"

// The settings dialog's calls of printing, the finance program, the commodity reference and the stations reference.
class ProgramSettingsLinks : public ConfigFormLinks
{
public:
    void setReportFolder(const QString &folder) override;
    QString findFinancePath(const QString &current) override;
    QString findCommodityPath(const QString &current) override;
    QStringList financeFiles() override;
    void importStationsGdstan() override;
};

// The program's links, set for the settings dialog.
void installSettingsLinks();
