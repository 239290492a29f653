#pragma once

#include <QList>
#include <QPair>
#include <QString>

// One export run of the package engine: the task database that tells the
// engine which database to copy from, which tables and rows, and where to.
class clsPKXTask
{
public:
    QString SourceTaskFile = QStringLiteral("task.mdb");
    qint32 SourceId = 0;
    qint16 ConverterId = 0;
    bool ThroughPackage = false;
    QString SourceTablesToInclude; // quoted, comma-separated table names
    QString SourceTablesToExclude;

    void SetSrcBaseInfo(const QString &sPath, const QString &sName, qint32 eType);
    void SetDstBaseInfo(const QString &sPath, const QString &sName, qint32 eType);
    void AddCriteria(const QString &sTableGroup, const QString &sCriteria);
    // The prepared working copy: "TQEN" + workplace id + ".db" in the system-data folder.
    QString ResultTaskFile() const;
    // The template copied onto the working copy: SourceTaskFile of the system-data folder, or the
    // task template compiled into the program when that folder has none.
    QString TemplateFile() const;

    bool Prepare();

private:
    struct Base
    {
        QString path;
        QString name;
        qint32 type = 0;
    };
    bool fillGlobalInf(class Database &db);
    bool turnOff(Database &db, const QString &query, const QString &placeholder, const QString &tables);
    bool FillSrcInfTable(Database &db);

    Base m_src;
    Base m_dst;
    QList<QPair<QString, QString>> m_criteria;
};
