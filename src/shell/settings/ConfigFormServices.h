#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class QLineEdit;

// What the settings dialog asks of the subsystems built after the shell. Each
// owner fills its entry at start; a button whose service is missing is shown
// disabled, and a step whose service is missing is skipped.
struct ConfigFormServices
{
    // The print processor's folder of the report object, set when it changes.
    std::function<void(const QString &folder)> setReportFolder;
    // The finance program's folder, found from the box's text ("" when not found).
    std::function<QString(const QString &current)> findFinancePath;
    // The commodity reference's folder, found from the box's text ("" when not found).
    std::function<QString(const QString &current)> findInstalledRJ;
    // F4 in the customs post box: the classifier of customs offices; true when
    // a code was chosen and written into the box.
    std::function<bool(QLineEdit *box)> callCustomsClassifier;
    // The railway stations' customs offices imported from gd_stan.dbf, asking the user.
    std::function<void()> importStationsGdstan;
    // The customs letter exchange: switched on, and its outgoing folder.
    std::function<bool()> ttsExchange;
    std::function<QString()> letterOutDir;
    std::function<void(const QString &folder)> setLetterOutDir;
    // Files that mark the folders of the commodity reference and of the finance
    // program; with none registered the folder only has to exist.
    QStringList commodityFiles;
    QStringList financeFiles;

    static ConfigFormServices &instance();
};
