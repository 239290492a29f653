/*
 * Maps a document kind to the tables, key and row orders a session reads by, and makes sessions
 * bound to the archive that is open at that moment. The lock adapter given to each session
 * compares its archive with gArchiveDb before every call, so a session that outlives its archive
 * neither takes nor frees locks in the one opened next.
 */
#include "documents/kinds/ArchiveSessions.h"

#include "documents/kinds/DocumentKinds.h"
#include "documents/kinds/UtilitiesKinds.h"
#include "documents/kinds/mdlCU2011.h"
#include "documents/kinds/mdlGoodsKinds.h"
#include "documents/session/DocumentLocks.h"
#include "documents/session/DocumentSession.h"
#include "foundation/db/Database.h"
#include "shell/commands/NetUtils.h"
#include "shell/databases/ProgramDatabases.h"

namespace ArchiveSessions {

namespace {

// The declarations' goods table: only their documents have presented documents and drivers.
const QString kDeclarationGoods = QStringLiteral("QENDOP");
// The declarations' shared header table.
const QString kDeclarationHeaders = QStringLiteral("QENPRIM");

// The lock table of the archive the session was made for, while it is the program's archive.
class ArchiveLocks final : public DocumentLocks
{
public:
    explicit ArchiveLocks(Database &archive) : m_archive(&archive) {}

    bool keepsLocks() override
    {
        // The order of the test matters: m_archive is followed only after isCurrent() has shown
        // that it still points to the open archive.
        return isCurrent() && m_archive->tableExists(QStringLiteral("NET_LOCKS"));
    }
    bool take(int kind, const QString &nd, bool ask) override
    {
        return isCurrent() && NetUtils::TakeDocument(kind, nd, ask);
    }
    void free(int kind, const QString &nd) override
    {
        if (isCurrent())
            NetUtils::FreeDocumentLock(kind, nd);
    }

private:
    // Compares addresses only, so it also works when the archive behind m_archive has been
    // destroyed.
    bool isCurrent() const { return gArchiveDb.get() == m_archive; }

    const Database *m_archive;
};

} // namespace

DocumentKindRecord KindRecord(int kind)
{
    DocumentKindRecord record;
    record.kind = kind;
    record.headerTable = Utilities::DocumentTableName(kind, false);
    record.keyColumn = Utilities::KeyFieldName(kind);
    // The table name decides, not the kind, so each kind that DocumentTableName maps to QENPRIM
    // gets the type filter that separates it from the other kinds stored there.
    if (record.headerTable.compare(kDeclarationHeaders, Qt::CaseInsensitive) == 0) {
        record.typeColumn = QStringLiteral("TypeQEN");
        record.typeValue = mdlGoods::TransitTypeCode(kind);
    }
    record.goodsTable = Utilities::DocumentTableName(kind, true);
    if (kind == gcDeclTrKD) {
        record.goodsKeyColumn = QStringLiteral("IE015ID");
        record.goodsNumberColumn = QStringLiteral("ITEMNUMBER");
        record.ie015RowsOrder = QStringLiteral("ID");
    }
    if (record.goodsTable.compare(kDeclarationGoods, Qt::CaseInsensitive) == 0) {
        record.presentedDocumentsOrder = mdlCU2011::PresDocsOrderBy();
        record.carrierDriversOrder = QStringLiteral("NPP");
    }
    if (IsTirCarnetKind(kind)) {
        record.consignmentsOrder = QStringLiteral("Counter");
        record.carnetDocumentsOrder = QStringLiteral("NPP, Counter");
    }
    return record;
}

std::unique_ptr<DocumentSession> Create()
{
    // The session and its lock adapter get the same database, so the rows and the locks belong to
    // one archive.
    return std::make_unique<DocumentSession>(*gArchiveDb, std::make_unique<ArchiveLocks>(*gArchiveDb));
}

} // namespace ArchiveSessions
