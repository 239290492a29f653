// A TIR carnet's consignments and presented documents, and its old header fields of one
// consignor and three consignees: made into consignments when a carnet has none yet, and
// written back from the consignments inside every save's transaction.

#include "documents/session/DocumentSession.h"

#include "foundation/db/Database.h"
#include "foundation/db/DbTypes.h"
#include "foundation/errors/PendingError.h"
#include "foundation/text/mdlDecimalInString.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

namespace {

const QString kConsignments = QStringLiteral("jTIR_XX_CSGNT");

// The consignor's columns: the header has columns of the same names (one consignor a carnet).
const char *const kConsignor[] = {"G022", "G023", "OGRN", "INN", "ITN", "Csgnor_PostalCode", "Csgnor_Region",
                                  "Csgnor_City", "Csgnor_StreetHouse", "Csgnor_CountryCode"};

// A consignee's column of a consignment and its header column in each of the three slots
// (nullptr: the slot has none).
struct ConsigneeColumn
{
    const char *consignment;
    const char *slot[3];
};
const ConsigneeColumn kConsignee[] = {
    {"G082", {"G082", "G082S", "G082T"}},
    {"G083", {"G083", "G083S", "G083T"}},
    {"OGRNR", {"OGRNR", nullptr, nullptr}},
    {"INNR", {"INNR", "GINNS", "GINNT"}},
    {"KPP_RECEIV", {"KPP_RECEIV", "GKPPS", "GKPPT"}},
    {"ITNR", {"ITNR", nullptr, nullptr}},
    {"ITN_RECEIV", {"ITN_RECEIV", nullptr, nullptr}},
    {"Csgnee_PostalCode", {"Csgnee1_PostalCode", "Csgnee2_PostalCode", "Csgnee3_PostalCode"}},
    {"Csgnee_Region", {"Csgnee1_Region", "Csgnee2_Region", "Csgnee3_Region"}},
    {"Csgnee_City", {"Csgnee1_City", "Csgnee2_City", "Csgnee3_City"}},
    {"Csgnee_StreetHouse", {"Csgnee1_StreetHouse", "Csgnee2_StreetHouse", "Csgnee3_StreetHouse"}},
    {"Csgnee_CountryCode", {"Csgnee1_CountryCode", "Csgnee2_CountryCode", "Csgnee3_CountryCode"}},
};

// The goods rows of a slot (alias g): N_RECEIVER 2 and 3 name the second and third
// consignee, anything else (empty, 1, 5 ...) the first.
QString slotCondition(int slot)
{
    if (slot == 0)
        return QStringLiteral("(g.N_RECEIVER IS NULL OR g.N_RECEIVER NOT IN (2, 3))");
    return QStringLiteral("g.N_RECEIVER = ") + QString::number(slot + 1);
}

// The header column a consignment made for a slot takes its column from: the one consignor
// for every slot, the slot's consignee; empty when the slot keeps none.
QString headerColumnOf(const QString &column, int slot)
{
    for (const char *consignor : kConsignor)
        if (column.compare(QLatin1String(consignor), Qt::CaseInsensitive) == 0)
            return QString::fromLatin1(consignor);
    for (const ConsigneeColumn &c : kConsignee)
        if (column.compare(QLatin1String(c.consignment), Qt::CaseInsensitive) == 0)
            return c.slot[slot] ? QString::fromLatin1(c.slot[slot]) : QString();
    return {};
}

// The write-back of the three slots, one statement a slot (made once for the carnets' tables).
const QStringList &writeBackStatements(const QString &header, const QString &goods, const QString &key)
{
    static QString madeFor;
    static QStringList statements;
    const QString tables = header + QLatin1Char('/') + goods + QLatin1Char('/') + key;
    if (madeFor == tables)
        return statements;
    statements.clear();
    for (int slot = 0; slot < 3; ++slot) {
        QStringList targets;
        QStringList sources;
        for (const char *consignor : kConsignor)
            if (slot == 0) {
                targets << QString::fromLatin1(consignor);
                sources << QStringLiteral("c.") + QString::fromLatin1(consignor);
            }
        for (const ConsigneeColumn &c : kConsignee)
            if (c.slot[slot]) {
                targets << QString::fromLatin1(c.slot[slot]);
                sources << QStringLiteral("c.") + QString::fromLatin1(c.consignment);
            }
        const QString from = QStringLiteral(" FROM ") + goods + QStringLiteral(" g JOIN ") + kConsignments
            + QStringLiteral(" c ON c.ND = g.ND AND c.N_TD = g.N_TTH WHERE g.ND = ") + header + QLatin1Char('.') + key
            + QStringLiteral(" AND ") + slotCondition(slot);
        statements << QStringLiteral("UPDATE ") + header + QStringLiteral(" SET (") + targets.join(QStringLiteral(", "))
                + QStringLiteral(") = (SELECT ") + sources.join(QStringLiteral(", ")) + from
                + QStringLiteral(" ORDER BY g.G32, c.Counter LIMIT 1) WHERE ") + key
                + QStringLiteral(" = ?1 AND EXISTS (SELECT 1") + from + QLatin1Char(')');
    }
    madeFor = tables;
    return statements;
}

} // namespace

bool DocumentSession::readCarnetConsignments()
{
    if (subTableIsCurrent(CarnetConsignments))
        return true;
    const bool ok = readSubTable(CarnetConsignments, QStringLiteral("ND=?"), {m_nd});
    if (ok)
        makeConsignments();
    return ok;
}

bool DocumentSession::readCarnetDocuments()
{
    if (subTableIsCurrent(CarnetDocuments))
        return true;
    return readSubTable(CarnetDocuments, QStringLiteral("ND=?"), {m_nd});
}

// A carnet without consignment rows: one consignment for each waybill number of the goods of
// each slot, in the order of the goods (slot by slot), with the header's consignor and the
// slot's consignee. Only read here: the rows are held in memory until a save writes them.
void DocumentSession::makeConsignments()
{
    Recordset *stored = m_subTables[CarnetConsignments].get();
    if (!stored || stored->recordCount() > 0 || !m_header || !m_header->hasCurrent() || !m_goods
        || m_goods->recordCount() == 0)
        return;
    std::unique_ptr<Recordset> made = stored->emptyInMemory(Recordset::Dynaset);
    if (!made)
        return;
    const QStringList fields = made->fieldNames();
    for (int slot = 0; slot < 3; ++slot) {
        const QString sql = QStringLiteral("SELECT g.N_TTH FROM ") + m_record.goodsTable + QStringLiteral(" g WHERE g.ND=? AND ")
            + slotCondition(slot) + QStringLiteral(" GROUP BY g.N_TTH ORDER BY MIN(g.G32)");
        std::unique_ptr<Recordset> waybills = Recordset::open(m_db, sql, Recordset::Snapshot, {m_nd});
        if (!waybills) {
            PendingError::clear();
            continue;
        }
        for (waybills->moveFirst(); waybills->hasCurrent(); waybills->moveNext()) {
            QVector<QVariant> row;
            row.reserve(fields.size());
            for (const QString &field : fields) {
                const QString header = headerColumnOf(field, slot);
                if (field.compare(QLatin1String("ND"), Qt::CaseInsensitive) == 0)
                    row.append(m_nd);
                else if (field.compare(QLatin1String("N_TD"), Qt::CaseInsensitive) == 0)
                    row.append(waybills->value(0));
                else if (!header.isEmpty() && m_header->hasField(header))
                    row.append(m_header->value(header));
                else
                    row.append(DbTypes::null());
            }
            made->appendRow(std::move(row));
        }
    }
    PendingError::clear();
    if (made->recordCount() == 0)
        return;
    made->moveFirst();
    m_subTables[CarnetConsignments] = std::move(made);
    m_consignmentsMade = true;
    Q_EMIT subTableChanged(CarnetConsignments);
}

int DocumentSession::nextCarnetDocumentNumber() const
{
    const Recordset *rows = m_subTables[CarnetDocuments].get();
    const int field = rows ? rows->fieldIndex(QStringLiteral("NPP")) : -1;
    double last = 0;
    for (int i = 0; field >= 0 && i < rows->recordCount(); ++i)
        last = std::max(last, mdlDecimalInString::ToDouble(rows->valueAt(i, field)));
    return int(std::lround(last)) + 1;
}

// Inside the save's transaction, for a carnet: the consignments made at opening are written,
// the presented documents numbered 1, 2, ... and the old header fields written back.
bool DocumentSession::writeCarnet()
{
    if (m_record.consignmentsOrder.isEmpty() || m_nd.isEmpty())
        return true;
    if (m_consignmentsMade && !writeMadeConsignments())
        return false;
    if (Recordset *docs = m_subTables[CarnetDocuments].get(); docs && !numberPresentedDocuments(*docs))
        return false;
    return writeBackOldConsignees();
}

bool DocumentSession::writeMadeConsignments()
{
    const Recordset *made = m_subTables[CarnetConsignments].get();
    if (!made)
        return true;
    QStringList columns;
    QList<int> indexes;
    const QStringList fields = made->fieldNames();
    for (int i = 0; i < fields.size(); ++i) {
        if (fields.at(i).compare(QLatin1String("Counter"), Qt::CaseInsensitive) == 0)
            continue;
        columns << fields.at(i);
        indexes << i;
    }
    QStringList marks;
    for (int i = 1; i <= columns.size(); ++i)
        marks << QLatin1Char('?') + QString::number(i);
    const QString sql = QStringLiteral("INSERT INTO ") + kConsignments + QStringLiteral(" (") + columns.join(QStringLiteral(", "))
        + QStringLiteral(") VALUES (") + marks.join(QStringLiteral(", ")) + QLatin1Char(')');
    for (int row = 0; row < made->recordCount(); ++row) {
        QVariantList values;
        for (int index : std::as_const(indexes))
            values << made->valueAt(row, index);
        if (!m_db.executeScript(sql, values))
            return false;
    }
    return true;
}

// The header's old fields of each slot take the values of the consignment of the slot's goods
// item with the lowest number that travels under a consignment (its N_TTH is the consignment's
// N_TD); a slot without such an item leaves its fields as they are. The consignor is written
// through the first slot only. One statement a slot, the number bound.
bool DocumentSession::writeBackOldConsignees()
{
    const QString &header = m_record.headerTable;
    if (header.isEmpty() || m_record.goodsTable.isEmpty() || !m_db.tableExists(kConsignments))
        return true;
    for (const QString &sql : writeBackStatements(header, m_record.goodsTable, m_record.keyColumn))
        if (!m_db.executeScript(sql, {m_nd}))
            return false;
    return true;
}
