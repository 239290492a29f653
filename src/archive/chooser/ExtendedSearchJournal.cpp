/*
 * Turns a document kind into the list of archive tables that an extended search walks, and puts a
 * journal on the row that a match names. KindTable supplies the table and key column names,
 * section() packs them into search descriptors, and small helpers add the conditions that narrow a
 * table to the rows of the kind. The key value each section returns with a match is what
 * MoveToMatch later looks up, so both ends must agree on it.
 */
#include "archive/chooser/ExtendedSearchJournal.h"

#include "documents/kinds/DocumentKinds.h"
#include "documents/kinds/KindTable.h"
#include "foundation/db/DbTypes.h"
#include "foundation/db/Recordset.h"
#include "foundation/db/zavUtilitiesDBSql.h"
#include "foundation/errors/PendingError.h"

namespace ExtendedSearchJournal {

namespace {

// Every other purpose searches the working archive.
constexpr int kPurposeExternalArchive = 8;

struct SectionText
{
    const char *table;
    const char *dsc;
};

const SectionText kIe015Sections[] = {
    {"I15_HEADER", "Основная часть"},
    {"I15_GARANT", "Гарантии"},
    {"I15_CNTRY_LIM", "Страны огр. действия вне ЕС"},
    {"I15_CUSTOMS", "Таможни транзита"},
    {"I15_SEAL", "Печати"},
    {"I15_CARGO", "Товары"},
    {"I15_CONT", "Контейнеры"},
    {"I15_PACK", "Упаковка"},
    {"I15_DOC", "Сопровод. документы"},
    {"I15_CARGO_SENS", "Коды товаров риска"},
    {"I15_ADMIN_REF", "Административная ссылка"},
};

// The key serves twice: the rows are ordered by it, and it is the one field returned with a match,
// so it becomes the first value that MoveToMatch reads.
clsExtendedSearch section(const QString &table, const QString &dsc, const QString &key, const QString &docName,
                          const QString &where = QString())
{
    clsExtendedSearch s;
    s.Name = table;
    s.Dsc = dsc;
    s.OrderBy = key;
    s.DocName = docName;
    s.Where = where;
    s.InitRetFieldNames({key});
    return s;
}

// The stored type is the distance of the kind from gcTirEx: gcTirEx itself gives JournalType=0, a
// kind two above it JournalType=2. Renumbering the kind constants would therefore change which
// rows are searched.
QString tirJournalType(int kind)
{
    return QStringLiteral("JournalType=%1").arg(kind - gcTirEx);
}

// The goods table of the TIR carnets has no regime column of its own: its
// rows are those of the carnets of the regime.
QString tirGoodsOfRegime(const KindInfo &info, int kind)
{
    return QStringLiteral("ND IN (SELECT ND FROM %1 WHERE %2)")
        .arg(QString::fromUtf8(info.headerTable), tirJournalType(kind));
}

// Only gcPril6 is told apart and any other kind gets the second letter, so this is meant for kinds
// that IsDestinationPagesKind accepts.
QString destinationCase(int kind)
{
    return kind == gcPril6 ? QStringLiteral("TransitCase=\"В\"") : QStringLiteral("TransitCase=\"М\"");
}

} // namespace

QList<clsExtendedSearch> SectionsForKind(int kind)
{
    // A kind the table does not know gives an empty list, as does a known one that no branch below
    // names.
    const KindInfo *info = KindTable::find(kind);
    if (!info)
        return {};
    const QString header = QString::fromUtf8(info->headerTable);
    const QString goods = QString::fromUtf8(info->goodsTable);
    const QString key = QString::fromUtf8(info->keyColumn);
    const QString main = QStringLiteral("Основная часть");
    const QString goodsDsc = QStringLiteral("Сведения о товарах");
    if (IsTransitDeclarationKind(kind) || kind == gcDeclAllTD) {
        const QString td = QStringLiteral("ТД");
        return {section(header, main, key, td), section(goods, goodsDsc, key, td)};
    }
    if (IsTirCarnetKind(kind))
        return {section(header, main, key, QString(), tirJournalType(kind)),
                section(goods, goodsDsc, key, QString(), tirGoodsOfRegime(*info, kind))};
    if (IsDestinationPagesKind(kind))
        return {section(header, main, key, QString(), destinationCase(kind)), section(goods, goodsDsc, key, QString())};
    if (kind == gcTir6)
        return {section(header, QStringLiteral("Все сведения"), key, QString())};
    if (kind == gcPril8)
        return {section(header, main, key, QString()), section(goods, goodsDsc, key, QString())};
    if (kind == gcDeclTrKD) {
        QList<clsExtendedSearch> sections;
        for (const SectionText &s : kIe015Sections)
            sections << section(QString::fromUtf8(s.table), QString::fromUtf8(s.dsc), key, QString());
        return sections;
    }
    return {};
}

void InitExtendedSearch(int purpose, int kind, Database *workingArchive, Database *externalArchive,
                        Database *&DBSearch, QList<clsExtendedSearch> &Tables)
{
    DBSearch = purpose == kPurposeExternalArchive ? externalArchive : workingArchive;
    Tables = SectionsForKind(kind);
}

bool MoveToMatch(Recordset &journal, const QVariantList &vRetFieldValues)
{
    if (vRetFieldValues.isEmpty() || DbTypes::isNullOrUnset(vRetFieldValues.first()) || !journal.isOpen())
        return false;
    // The journal itself tells which key it carries: ND when it has that column, otherwise
    // IE015ID.
    const QString key = journal.hasField(QStringLiteral("ND")) ? QStringLiteral("ND") : QStringLiteral("IE015ID");
    const QString criteria = zavUtilitiesDB::BracketFieldName(key) + QLatin1Char('=')
        + zavUtilitiesDB::QuoteSqlText(vRetFieldValues.first().toString());
    const bool found = journal.findFirst(criteria) && !journal.noMatch();
    // A failed lookup is reported as no match; clearing the error keeps it from turning up in a
    // later, unrelated check.
    PendingError::clear();
    return found;
}

} // namespace ExtendedSearchJournal
