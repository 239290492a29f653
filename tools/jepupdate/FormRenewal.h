#pragma once

#include <QString>
#include <QStringList>

// The renewal of a print folder's form files: ZAVJEP.LST of the renewal folder
// names the forms the maker renews, USERJEP.LST those the user keeps. Every
// form is first copied beside its target under a temporary name; only when all
// copies are made do they take the places of the old forms, each old one moved
// aside first and put back when a later step fails, so a renewal that fails
// leaves every form as it was. Symbolic links in the renewal folders and the
// form folders are refused.
class FormRenewal
{
public:
    FormRenewal(const QString &printFolder, const QString &systemFolder, const QString &renewFolder);

    // True when every listed form was renewed; otherwise error() says why.
    bool run();
    QString error() const { return m_error; }

    // The forms renewed by the last run (their target paths).
    const QStringList &renewed() const { return m_renewed; }

private:
    struct Entry
    {
        QString source;
        QString target;
        QString staged;
        QString kept; // the old form while the renewal is not done
        bool hadOld = false;
    };

    bool checkFolders();
    bool readList(const QString &name, bool required, QStringList &targets);
    bool resolve(const QString &line, int number, const QString &list, QString &target);
    QString formFolder() const;
    QString findSource(const QString &fileName) const;
    bool plan(const QStringList &renew, const QStringList &keep);
    bool stage();
    bool commit();
    bool failCommit(int done, const QString &target, const QString &reason);
    static bool renameFile(const QString &from, const QString &to, QString &reason);
    void dropStaged();
    static QString linkRefused(const QString &path);
    bool noLinkBelowPrint(const QString &path);
    bool fail(const QString &text);

    QString m_print;
    QString m_system;
    QString m_renew;
    QString m_error;
    QList<Entry> m_entries;
    QStringList m_renewed;
};
