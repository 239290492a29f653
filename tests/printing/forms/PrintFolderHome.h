#pragma once

#include "support/ScriptedAnswerer.h"
#include "support/TempHome.h"

#include <QByteArray>
#include <QString>

// A temporary home with a working print folder (<home>/JEP/) and the
// program's distribution forms (<program>/DISTR/JEP/RES/LYD/), the settings
// pointing at them and a report object made on the folder.
class PrintFolderHome
{
public:
    explicit PrintFolderHome(bool multiUser = false);
    ~PrintFolderHome();

    // The form TD1.LYD of the working form folder at the start.
    static inline const QByteArray kWorkingForm = "<form><page name=\"MAIN\" width=\"210\" height=\"297\"/></form>";

    // "" when the report object resolves no form folder (the object is not built yet).
    static QString missingLayout();

    QString print() const { return m_print; }            // <home>/JEP/
    QString forms() const;                                 // the workplace's form folder
    QString renew() const;                                 // the workplace's renewal folder
    QString commonRenew() const { return m_print + QStringLiteral("RES/RENEW/"); }
    QString distribution() const { return m_distribution; } // <program>/DISTR/
    QString distributionForms() const { return m_distribution + QStringLiteral("JEP/RES/LYD/"); }

    // Writes a file (making its folder); read() gives "" for a missing one.
    static void write(const QString &path, const QByteArray &bytes);
    static QByteArray read(const QString &path);
    static bool exists(const QString &path);

    // Puts the updater program (a shell script body, or a copy of the real
    // one when script is empty) where the renewal looks for it.
    void installUpdater(const QByteArray &script = QByteArray());

    TempHome home;
    ScriptedAnswerer answers;

private:
    QString m_print;
    QString m_distribution;
    QString m_savedJep;
    QString m_savedWorkPlace;
};
