/*
 * Translates a document kind number into its title, its kind column and code, the SQL that selects
 * its rows and the form that edits it, and reads the kind back from a stored code. Titles, tables
 * and column names come from KindTable, while the codes are written out in the functions here.
 * KindCondition joins column and value for BuildDocumentSelect; in the other direction
 * DocIdOfRecord reads the column from a row and DocIdFromKindValue picks the decoder for the
 * family. The two directions are separate code, so a new code has to be added to both.
 */
#include "documents/kinds/mdlGoodsKinds.h"

#include "documents/kinds/CurrentDocument.h"
#include "documents/kinds/DocumentForms.h"
#include "documents/kinds/DocumentKinds.h"
#include "documents/kinds/KindTable.h"
#include "documents/kinds/mdlTdFormFormSetter.h"
#include "foundation/db/DbTypes.h"
#include "foundation/db/Recordset.h"
#include "foundation/db/zavUtilitiesDBSql.h"
#include "foundation/errors/ErrorHandle.h"
#include "foundation/errors/PendingError.h"
#include "shell/app/UtilitiesShell.h"

namespace mdlGoods {

namespace {

QString text(const char *utf8) { return QString::fromUtf8(utf8); }

// The kinds whose kind column is read as a transit declaration code.
bool usesTypeCode(int kind) { return IsTransitDeclarationKind(kind) || kind == gcDeclAllTD; }

} // namespace

QString DocumentKindTitle(int kind)
{
    const KindInfo *info = KindTable::find(kind);
    return info ? text(info->title) : QString();
}

QString DocumentKindFieldName(int kind)
{
    const KindInfo *info = KindTable::find(kind);
    // gcDeclAllTD has no single value to filter by, so it gets no column here and KindCondition
    // leaves its select unfiltered. DocIdOfRecord names the column for it separately.
    return info && kind != gcDeclAllTD ? text(info->kindColumn) : QString();
}

QVariant KindValue(int kind)
{
    if (IsTransitDeclarationKind(kind))
        return TransitTypeCode(kind);
    // The journal number is the offset from gcTirEx, so gcTirEx + 2 gives 2;
    // TirKindFromJournalType adds the offset back.
    if (IsTirCarnetKind(kind))
        return kind - gcTirEx;
    if (IsDestinationPagesKind(kind))
        return TransitCaseCode(kind);
    return {};
}

QString KindFilterValue(int kind)
{
    const QVariant value = KindValue(kind);
    if (!value.isValid())
        return {};
    if (IsTirCarnetKind(kind))
        return zavUtilitiesDB::FormatSqlValue(DbTypes::Integer, value);
    return zavUtilitiesDB::QuoteSqlText(value.toString());
}

QString KindCondition(int kind)
{
    const QString column = DocumentKindFieldName(kind);
    // DocumentKindFieldName and KindValue must cover the same kinds: a column without a value
    // would leave the condition ending in a bare equals sign.
    return column.isEmpty() ? QString() : column + QLatin1Char('=') + KindFilterValue(kind);
}

bool SameHeaderTable(int kind1, int kind2)
{
    const KindInfo *a = KindTable::find(kind1);
    const KindInfo *b = KindTable::find(kind2);
    // A kind missing from the table matches nothing, not even itself.
    return a && b && QString::compare(text(a->headerTable), text(b->headerTable), Qt::CaseInsensitive) == 0;
}

QString TransitTypeCode(int kind)
{
    switch (kind) {
    case gcDeclEx: return QStringLiteral("ЭК");
    case gcDeclIm: return QStringLiteral("ИМ");
    case gcDeclTr: return QStringLiteral("ТР");
    case gcDeclPr: return QStringLiteral("ПР");
    default: return {};
    }
}

QString TransitDirectionCode(int kind)
{
    switch (kind) {
    case gcDeclEx: return QStringLiteral("ЭК");
    case gcDeclIm: return QStringLiteral("ИМ");
    case gcDeclTr: return QStringLiteral("ТР");
    // This is the one declaration kind whose code here differs from TransitTypeCode, which gives
    // "ПР".
    case gcDeclPr: return QStringLiteral("ВТ");
    case gcPMtt6: return QStringLiteral("ТР");
    default: return {};
    }
}

QString TransitProcedureCode(int kind)
{
    switch (kind) {
    case gcDeclEx:
    case gcDeclIm:
    case gcDeclPr: return QStringLiteral("ВТТ");
    case gcDeclTr: return QStringLiteral("МТТ");
    default: return {};
    }
}

int DocumentKindFromCode(const QString &code) { return TransitKindFromCode(code, gcNoDoc); }

int DocumentKindFromCode2(const QString &code) { return TransitKindFromCode(code, gcNoDoc); }

int TransitKindFromCode(const QString &code, int defaultKind)
{
    if (code == QStringLiteral("ИМ"))
        return gcDeclIm;
    if (code == QStringLiteral("ЭК"))
        return gcDeclEx;
    if (code == QStringLiteral("ТР"))
        return gcDeclTr;
    // Three codes fold into one kind, so the way back is lossy: a row read as "ВТ" is written as
    // "ПР" by TransitTypeCode.
    if (code == QStringLiteral("ПР") || code == QStringLiteral("ВТ") || code == QStringLiteral("ТС"))
        return gcDeclPr;
    return defaultKind;
}

// Relies on the TIR kinds standing in the same order as the transit declaration kinds: gcTirEx + 2
// becomes 2, which is gcDeclTr.
int TirKindToTransitKind(int kind) { return IsTirCarnetKind(kind) ? kind - gcTirEx : gcNoDoc; }

int TirKindFromJournalType(int journalType)
{
    return journalType >= 0 && journalType <= 3 ? gcTirEx + journalType : gcNoDoc;
}

QString TransitCaseCode(int kind)
{
    if (kind == gcPril6)
        return QStringLiteral("В");
    if (kind == gcPMtt6)
        return QStringLiteral("М");
    return {};
}

int DestinationKindFromCase(const QString &transitCase)
{
    if (transitCase == QStringLiteral("В"))
        return gcPril6;
    if (transitCase == QStringLiteral("М"))
        return gcPMtt6;
    return gcNoDoc;
}

int DocIdFromKindValue(const QVariant &value, int kind)
{
    // A kind outside the three families is already exact, so the value is not looked at.
    if (!usesTypeCode(kind) && !IsTirCarnetKind(kind) && !IsDestinationPagesKind(kind))
        return kind;
    // An empty column tells nothing, so the caller's kind stands. A text code that is present but
    // unknown gives gcNoDoc instead.
    if (DbTypes::isNullOrUnset(value) || !value.canConvert<QString>())
        return kind;
    if (usesTypeCode(kind))
        return DocumentKindFromCode(value.toString());
    if (IsDestinationPagesKind(kind))
        return DestinationKindFromCase(value.toString());
    bool isNumber = false;
    const double number = value.toDouble(&isNumber);
    if (!isNumber)
        return kind;
    // Only whole numbers 0 to 3 name a journal: 2 gives gcTirEx + 2, while 2.5 and 4 give gcNoDoc.
    return number == qRound(number) ? TirKindFromJournalType(qRound(number)) : gcNoDoc;
}

int DocIdOfRecord(Recordset &record, int kind)
{
    QString column = DocumentKindFieldName(kind);
    if (kind == gcDeclAllTD)
        column = QStringLiteral("TypeQEN");
    if (column.isEmpty())
        return kind;
    if (!record.hasCurrent() || !record.hasField(column)) {
        // An error already pending is kept, since it tells more about the cause than the general
        // "item not found" set here.
        if (!PendingError::isSet())
            PendingError::set(3265, QStringLiteral("Элемент не найден в этой коллекции: ") + column);
        ErrorHandle::ShowError(QStringLiteral("при определении журнала декларации"));
        PendingError::clear();
        // After a failure the result is the kind passed in, so a caller cannot tell it from a row
        // that really is of that kind.
        return kind;
    }
    return DocIdFromKindValue(record.value(column), kind);
}

QString BuildDocumentSelect(int kind, const QString &where, bool goods, const QString &fields)
{
    const KindInfo *info = KindTable::find(kind);
    const QString table = info ? text(goods ? info->goodsTable : info->headerTable) : QString();
    // Goods rows are selected by where alone; the kind condition applies to the header table. As
    // where is appended without brackets, an OR in it needs its own.
    QString condition = goods ? QString() : KindCondition(kind);
    if (!condition.isEmpty() && !where.isEmpty())
        condition += QStringLiteral(" AND ");
    condition += where;
    QString sql = QStringLiteral("select ") + fields + QStringLiteral(" from ") + table;
    if (!condition.isEmpty())
        sql += QStringLiteral(" WHERE ") + condition;
    return sql;
}

QString NdCondition(const QString &nd, const QString &alias)
{
    const QString prefix = alias.isEmpty() ? QString() : alias + QLatin1Char('.');
    return QStringLiteral(" (") + prefix + QStringLiteral("ND=") + zavUtilitiesDB::QuoteSqlText(nd)
        + QStringLiteral(") ");
}

QString ActiveDocumentFormName(int kind)
{
    if (IsTransitDeclarationKind(kind))
        return mdlTdFormFormSetter::GetTdFormName();
    if (IsTirCarnetKind(kind))
        return QStringLiteral("Tir_XxForm");
    if (IsDestinationPagesKind(kind))
        return QStringLiteral("Pril6Form");
    if (kind == gcTir6)
        return QStringLiteral("Tir6Form");
    if (kind == gcPril8)
        return Utilities::IsVersionAtLeast450() ? QStringLiteral("GTD_OUTForm") : QStringLiteral("Pril8Form");
    if (kind == gcDeclTrKD)
        return QStringLiteral("IE15Form");
    return {};
}

QWidget *ActiveDocumentForm() { return DocumentFormOfKind(CurrentDocument::DocId()); }

QWidget *DocumentFormOfKind(int kind)
{
    // Declaration forms are asked for directly and not by name; the other kinds go through the
    // registry, and a kind without a form name skips the look-up.
    if (IsTransitDeclarationKind(kind))
        return mdlTdFormFormSetter::GetTdForm();
    const QString name = ActiveDocumentFormName(kind);
    return name.isEmpty() ? nullptr : DocumentForms::Instance(name);
}

} // namespace mdlGoods
