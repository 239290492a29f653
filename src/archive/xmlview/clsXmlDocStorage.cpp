/*
 * Reads and writes the XML text of the document whose key was set beforehand with setDeclId; a
 * failed read looks the same as a missing row, while a failed write is shown to the user.
 */
#include "archive/xmlview/clsXmlDocStorage.h"

#include "foundation/db/Database.h"
#include "foundation/db/Recordset.h"
#include "foundation/errors/ErrorHandle.h"
#include "foundation/errors/PendingError.h"
#include "shell/databases/ProgramDatabases.h"

QString clsXmlDocStorage::XML() const
{
    if (!gArchiveDb)
        return {};
    std::unique_ptr<Recordset> rs = Recordset::open(
        *gArchiveDb, QStringLiteral("SELECT XmlData FROM XmlDocs WHERE DeclId = ?"), Recordset::Snapshot, {m_declId});
    // The pending error is dropped here so that a later check does not report this failed read as
    // its own.
    if (!rs) {
        PendingError::clear();
        return {};
    }
    return rs->isEOF() ? QString() : rs->value(0).toString();
}

bool clsXmlDocStorage::setXML(const QString &xml)
{
    if (!gArchiveDb)
        return false;
    Database &db = *gArchiveDb;
    // The count chooses between UPDATE and INSERT. If the count itself fails, done is false and
    // neither runs.
    std::unique_ptr<Recordset> rs = Recordset::open(
        db, QStringLiteral("SELECT Count(*) FROM XmlDocs WHERE DeclId = ?"), Recordset::Snapshot, {m_declId});
    bool done = rs != nullptr;
    if (done && rs->value(0).toInt() > 0)
        done = db.execute(QStringLiteral("UPDATE XmlDocs SET XmlData = ? WHERE DeclId = ?"), {xml, m_declId});
    else if (done)
        done = db.execute(QStringLiteral("INSERT INTO XmlDocs (DeclId, XmlData) VALUES (?, ?)"), {m_declId, xml});
    if (!done) {
        ErrorHandle::ShowPendingError(QStringLiteral("при сохранении документа"));
        PendingError::clear();
    }
    return done;
}
