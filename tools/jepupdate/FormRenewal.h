#pragma once

#include <QString>
#include <QStringList>

// The renewal of a print folder's form files: ZAVJEP.LST of the renewal folder
// names the forms the maker renews, USERJEP.LST those the user keeps. Every
// form is first copied beside its target under a temporary name; only when all
// copies are made are they renamed over the old forms, so a renewal that fails
// (or is stopped) before that leaves every form as it was.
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
    };

    bool checkFolders();
    bool readList(const QString &name, bool required, QStringList &targets);
    bool resolve(const QString &line, int number, const QString &list, QString &target);
    QString formFolder() const;
    QString findSource(const QString &fileName) const;
    bool plan(const QStringList &renew, const QStringList &keep);
    bool stage();
    bool commit();
    void dropStaged();
    bool fail(const QString &text);

    QString m_print;
    QString m_system;
    QString m_renew;
    QString m_error;
    QList<Entry> m_entries;
    QStringList m_renewed;
};
