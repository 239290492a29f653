/*
 * Answers questions about box texts whose content may lie in a sub-table or a supplement. Vehicles
 * are counted from the archive rows first and from the box text only when there are none. One
 * shared pattern finds and removes references to the reverse side or the supplement.
 * GetDocumentFieldValue prefers the open form of a document to its archive row, and
 * DeclarationG013 is built on it.
 */
#include "rules/boxtext/UtilitiesBoxText.h"

#include "documents/boxes/GrafaUtilities.h"
#include "documents/kinds/UtilitiesKinds.h"
#include "documents/kinds/mdlButtonsDocument.h"
#include "documents/kinds/mdlGoodsKinds.h"
#include "rules/texts/UtilitiesMainSheet.h"
#include "shell/databases/ProgramDatabases.h"

#include "foundation/db/Database.h"
#include "foundation/db/JetConvert.h"
#include "foundation/db/Recordset.h"
#include "foundation/db/zavUtilitiesDBEngine.h"
#include "foundation/db/zavUtilitiesDBSql.h"
#include "foundation/errors/ErrorHandle.h"
#include "foundation/errors/PendingError.h"
#include "foundation/text/StringUtilities.h"

#include <QRegularExpression>
#include <QWidget>

namespace Utilities {

namespace {

// Built once, on first use, and shared by the search and the removal. It accepts "см. оборот" as
// well as "СМ. ДОП. № _ НА _ Л."; number sign and numbers may be left out, but "на" and "л" must
// be there. The gaps at both ends take in the neighbouring blanks, dots and commas.
const QRegularExpression &referencePattern()
{
    // Blanks, dots and commas may stand between the words; digits or "_" for the numbers.
    static const QString gap = QStringLiteral("(?:\\s|\\.|\\,)*");
    static const QString reverse = gap + QStringLiteral("см") + gap + QStringLiteral("оборот") + gap;
    static const QString supplement = gap + QStringLiteral("см") + gap + QStringLiteral("доп") + gap
                                    + QStringLiteral("(?:№|N|Н)*") + gap + QStringLiteral("(?:\\d|_)*") + gap
                                    + QStringLiteral("на") + gap + QStringLiteral("(?:\\d|_)*") + gap
                                    + QStringLiteral("л") + gap;
    static const QRegularExpression pattern(
        QStringLiteral("((?:") + reverse + QStringLiteral(")|(?:") + supplement + QStringLiteral("))"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    return pattern;
}

short vehicleRows(const QString &nd, const QString &boxGroup)
{
    std::unique_ptr<Recordset> rows;
    const QString sql = QStringLiteral("SELECT COUNT(*) FROM GTDDKD WHERE ND = ? AND ")
                      + zavUtilitiesDB::MakeIsNullCondition(QStringLiteral("NTRANS"), false)
                      + QStringLiteral(" AND TRIM(NTRANS)<>'' AND NGR = ?");
    // No archive, a failed query and no matching rows all give 0, which sends the caller to the
    // box text.
    if (!gArchiveDb
        || !zavUtilitiesDB::OpenRecordsetSafe(*gArchiveDb, rows, sql, QStringLiteral("CountTransportMeans"), false,
                                              Recordset::Snapshot, false, {nd, boxGroup})
        || rows->isEOF())
        return 0;
    return short(rows->value(0).toInt());
}

// The kind's loaded form while it shows document nd of that kind, else null.
QWidget *formShowing(int docId, const QString &nd)
{
    // Kind and number must both match the current document, or the value of another document would
    // be read from the form.
    if (docId != mdlButtons::CurrentKind() || nd != mdlButtons::CurrentNd())
        return nullptr;
    QWidget *form = mdlGoods::ActiveDocumentForm();
    // A form without the IsLoaded property counts as not loaded.
    if (!form || !form->property("IsLoaded").toBool())
        return nullptr;
    return form;
}

} // namespace

short CountTransportMeans(const QString &nd, const QString &boxGroup, const std::optional<QString> &text)
{
    if (const short rows = vehicleRows(nd, boxGroup); rows > 0)
        return rows;
    const QString boxText = text ? *text : CopyFromMainSheet(nd, QStringLiteral("G") + boxGroup + QStringLiteral("1"));
    // A reference means that the list stands elsewhere, so its commas must not be counted.
    if (boxText.contains(QStringLiteral("см."), Qt::CaseInsensitive))
        return 0;
    if (boxText.trimmed().isEmpty())
        return 0;
    // One more than the number of commas: "А1, Б2" gives 2. Empty parts count too, so "А1," also
    // gives 2.
    return short(boxText.count(QLatin1Char(',')) + 1);
}

QString AppendixPhrase()
{
    return QStringLiteral("СМ. ДОП. № _ НА _ Л.");
}

QString FirstAppendixReference(const QString &text)
{
    const QRegularExpressionMatch match = referencePattern().match(text);
    return match.hasMatch() ? match.captured(0) : QString();
}

QString RemoveAppendixReferences(const QString &text)
{
    QString result = text;
    // The blank keeps the words on either side apart. "А1, СМ. ДОП. № 1 НА 2 Л." loses the comma
    // with the reference, leaves "А1 " and is trimmed to "А1".
    result.replace(referencePattern(), QStringLiteral(" "));
    return result.trimmed();
}

QString WithAppendixPhrase(const QString &text, bool multiLine)
{
    return StringUtilities::MergeTextParts(multiLine ? QStringLiteral("\n") : QStringLiteral(","),
                                           {text, AppendixPhrase()});
}

QVariant GetDocumentFieldValue(int docId, const QString &nd, const QString &field, bool goods)
{
    // Table and column are checked before the form, so a name unknown to the archive gives Null
    // even while the document is open. Names can't be bound as parameters, so they go into the SQL
    // text in brackets.
    const QString table = DocumentTableName(docId, goods);
    if (table.isEmpty() || field.trimmed().isEmpty() || !gArchiveDb
        || !zavUtilitiesDB::FieldExists(field, *gArchiveDb, table))
        return QVariant();
    if (QWidget *form = formShowing(docId, nd))
        return GrafaUtilities::GetGrafaText(field, form);
    const QString place = QStringLiteral("при получении значения поля ") + field + QStringLiteral(" (товарного ")
                        + (goods ? QStringLiteral("True") : QStringLiteral("False")) + QStringLiteral(") документа ")
                        + nd + QStringLiteral(" журнала ") + QString::number(docId);
    std::unique_ptr<Recordset> rows;
    const QString sql = QStringLiteral("SELECT ") + zavUtilitiesDB::BracketFieldName(field) + QStringLiteral(" FROM ")
                      + zavUtilitiesDB::BracketFieldName(table) + QStringLiteral(" WHERE ND = ?");
    if (!zavUtilitiesDB::OpenRecordsetSafe(*gArchiveDb, rows, sql, place, false, Recordset::Snapshot, false, {nd})) {
        // The failure becomes Null for the caller; the pending error is cleared so that later code
        // doesn't take it for its own.
        PendingError::clear();
        return QVariant();
    }
    return rows->isEOF() ? QVariant() : rows->value(0);
}

QString DeclarationG013(int docId, const QString &nd)
{
    if (docId < 0 || docId > 3)
        return QString();
    const QVariant value = GetDocumentFieldValue(docId, nd, QStringLiteral("G013"), false);
    // A missing document, an empty column and a failure all arrive as Null and end as "".
    return value.isNull() ? QString() : JetConvert::toText(value);
}

} // namespace Utilities
