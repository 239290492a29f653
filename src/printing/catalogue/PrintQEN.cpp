/*
 * Chooses the catalogue entry that prints a form and prepares tables of the archive database for
 * printing. ExecuteAktDosmQueries empties this workplace's rows in the BUF_ tables and refills
 * them by stored queries, whose placeholders bindFill turns into parameters. MakeBackSideText
 * collects the appendix texts of the goods items, groups them into pages and stores them in
 * BACKSIDE. Both write inside inTransaction, so a failed step is rolled back as a whole. The
 * overloads without a document or nd take these from the current document and pass them on.
 */
#include "printing/catalogue/PrintQEN.h"

#include "printing/catalogue/DescriptionFit.h"

#include "documents/boxes/GrafaUtilities.h"
#include "documents/kinds/UtilitiesKinds.h"
#include "documents/kinds/mdlButtonsDocument.h"
#include "documents/kinds/mdlGoodsKinds.h"
#include "foundation/db/Database.h"
#include "foundation/db/DbFailure.h"
#include "foundation/db/JetSqlTranslator.h"
#include "foundation/db/Recordset.h"
#include "foundation/db/zavUtilitiesDBEngine.h"
#include "foundation/errors/ErrorHandle.h"
#include "foundation/errors/PendingError.h"
#include "reference/info/mdlInfo.h"
#include "rules/texts/MakeStrings.h"
#include "shell/databases/ProgramDatabases.h"
#include "shell/settings/UtilitiesSettings.h"

#include <QHash>
#include <QList>
#include <QRegularExpression>

#include <algorithm>

namespace PrintQEN {

namespace {

const QString kAktPlace = QStringLiteral("ExecuteAktDosmQueries");
const QString kBackSidePlace = QStringLiteral("MakeBackSideText");

// Gives null after showing the error, so callers just return false. The database stays owned by
// gArchiveDb.
Database *archive(const QString &place)
{
    if (gArchiveDb && gArchiveDb->isOpen())
        return gArchiveDb.get();
    PendingError::set(3420, QStringLiteral("База данных архива не открыта."));
    ErrorHandle::ShowPendingError(place);
    return nullptr;
}

int goodsListIndex(int kind)
{
    switch (kind) {
    case 5: return 9;
    case 6: return 10;
    case 7: return 11;
    case 8: return 12;
    case 9:
    case 14: return 6;
    case 10: return 8;
    case 11: return 7;
    default: return 13;
    }
}

// Kinds 5 to 8 map to consecutive entries: 19 to 22 with the blank, 33 to 36 without. Kind 6
// without it gives 33 + 6 - 5 = 34; other kinds give -1, which is no catalogue index.
int tirSheetIndex(int kind, bool withBlank)
{
    if (kind < 5 || kind > 8)
        return -1;
    return (withBlank ? 19 : 33) + kind - 5;
}

// ---- the fill queries of the buffers ---------------------------------------

// The placeholders of one fill query (names without brackets, upper-cased) and their values.
using Placeholders = QHash<QString, QString>;

// A fill query's text with each placeholder "[NAME]" (any case, outside text
// literals) turned into the declared parameter "[:NAME]", and the values for
// the declaration's names in order.
struct BoundFill
{
    QString sql;
    // Lined up with the parameters that JetSql::translate reports for sql.
    QVariantList values;
    QString unfilled; // a declared parameter that no placeholder fills
};

// Brings the spellings of a parameter to one key: "[:Wp]", "[WP]" and ":wp" all become "WP", the
// form in which the placeholders are stored.
QString parameterKey(const QString &name)
{
    QString key = name.trimmed();
    if (key.startsWith(QLatin1Char('[')) && key.endsWith(QLatin1Char(']')))
        key = key.mid(1, key.size() - 2);
    if (key.startsWith(QLatin1Char(':')))
        key = key.mid(1);
    return key.toUpper();
}

// The text with its placeholders renamed; used collects the placeholders met.
QString renamePlaceholders(const QString &sql, const Placeholders &placeholders, QStringList &used)
{
    QString out;
    out.reserve(sql.size() + 16);
    // Holds the delimiter of the literal being copied, and is null outside one.
    QChar quote;
    for (qsizetype i = 0; i < sql.size(); ++i) {
        const QChar c = sql.at(i);
        if (!quote.isNull()) {
            out += c;
            if (c == quote)
                quote = QChar(); // a doubled quote opens the literal again at once
            continue;
        }
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            quote = c;
            out += c;
            continue;
        }
        // A bracket that is not closed is copied as an ordinary character.
        const qsizetype close = c == QLatin1Char('[') ? sql.indexOf(QLatin1Char(']'), i) : -1;
        if (close < 0) {
            out += c;
            continue;
        }
        const QString name = sql.mid(i + 1, close - i - 1);
        const QString key = name.toUpper();
        // A name written with a colon is a parameter already and stays as it is, as do brackets
        // around names that are no placeholder. "[Wp]" becomes "[:WP]", and used gets WP once
        // however often it occurs.
        if (placeholders.contains(key) && !name.startsWith(QLatin1Char(':'))) {
            out += QStringLiteral("[:") + key + QLatin1Char(']');
            if (!used.contains(key))
                used << key;
        } else {
            out += sql.mid(i, close - i + 1);
        }
        // Going on after the closing bracket keeps a quote inside a bracketed name from opening a
        // literal.
        i = close;
    }
    return out;
}

BoundFill bindFill(const QString &storedSql, const Placeholders &placeholders)
{
    BoundFill fill;
    QStringList used;
    const QString body = renamePlaceholders(storedSql, placeholders, used);
    // Renaming also reaches a PARAMETERS clause in the stored text, so a placeholder declared
    // there appears in this list and is not declared a second time.
    const QStringList declared = JetSql::translate(body).parameters;
    QStringList added;
    for (const QString &key : used) {
        const bool already = std::any_of(declared.begin(), declared.end(),
                                         [&](const QString &d) { return parameterKey(d) == key; });
        if (!already)
            added << QStringLiteral("[:") + key + QStringLiteral("] Text");
    }
    static const QRegularExpression declaration(QStringLiteral("^\\s*PARAMETERS\\s+"),
                                                QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = declaration.match(body);
    // A statement has a single PARAMETERS clause, so new declarations join an existing one at its
    // front. With WP to add, "PARAMETERS [:X] Long; SELECT" becomes "PARAMETERS [:WP] Text, [:X]
    // Long; SELECT"; a text without the clause gets one put before it.
    if (added.isEmpty())
        fill.sql = body;
    else if (m.hasMatch())
        fill.sql = QStringLiteral("PARAMETERS ") + added.join(QStringLiteral(", ")) + QStringLiteral(", ")
            + body.mid(m.capturedEnd());
    else
        fill.sql = QStringLiteral("PARAMETERS ") + added.join(QStringLiteral(", ")) + QStringLiteral("; ") + body;
    // Translated again because the added declarations change the parameter list, and the values
    // must line up with the final one.
    for (const QString &name : JetSql::translate(fill.sql).parameters) {
        const QString key = parameterKey(name);
        // Keeps the first name that has no value. The empty value added for it is not used, since
        // runFill stops when unfilled is set.
        if (!placeholders.contains(key) && fill.unfilled.isEmpty())
            fill.unfilled = name;
        fill.values << placeholders.value(key);
    }
    return fill;
}

// Runs the stored fill query name with its placeholders bound; a query that is
// not stored fails its step.
bool runFill(Database &db, const QString &name, const Placeholders &placeholders)
{
    if (!db.queryExists(name)) {
        DbFailure::raise(3265, QStringLiteral("Запрос '%1' не найден.").arg(name));
        ErrorHandle::ShowPendingError(kAktPlace);
        return false;
    }
    const BoundFill fill = bindFill(db.querySql(name), placeholders);
    if (!fill.unfilled.isEmpty()) {
        DbFailure::raise(3061, QStringLiteral("Запрос '%1': не задано значение параметра %2.").arg(name, fill.unfilled));
        ErrorHandle::ShowPendingError(kAktPlace);
        return false;
    }
    // The query's name is added to the place so that a reported failure tells which fill step
    // broke.
    return zavUtilitiesDB::ExecuteSqlSafe(db, fill.sql, kAktPlace + QStringLiteral(" (") + name + QLatin1Char(')'),
                                          fill.values);
}

QString countryName(const QString &code)
{
    QString letters;
    return mdlInfo::GetCountryName(code, false, letters);
}

// The fill queries' source: "DKD" for the transit declarations, else the kind's header table.
QString fillSource(int kind)
{
    // The result also begins the stored query's name, as in "DKD TO BUF_PRIM".
    return kind >= 0 && kind <= 3 ? QStringLiteral("DKD") : Utilities::DocumentTableName(kind, false);
}

bool refillBuffers(Database &db, const AktDosmDocument &document)
{
    const QString wp = gWorkPlace;
    // BUF_DKD is emptied even when the kind does not refill it, so that no rows of an earlier
    // document remain. The WORKPLACE condition spares the rows of other workplaces.
    for (const char *buffer : {"BUF_PRIM", "BUF_DOP", "BUF_DKD"}) {
        const QString sql = QStringLiteral("DELETE * FROM ") + QLatin1String(buffer) + QStringLiteral(" WHERE WORKPLACE = ?");
        if (!zavUtilitiesDB::ExecuteSqlSafe(db, sql, kAktPlace, {wp}))
            return false;
    }
    const QString source = fillSource(document.kind);
    // The country codes are turned into names before binding, so the queries receive the names.
    const Placeholders prim {{QStringLiteral("WP"), wp},
                             {QStringLiteral("DCLNUMBER"), document.nd},
                             {QStringLiteral("G17C"), countryName(document.g17c)},
                             {QStringLiteral("G15C"), countryName(document.g15c)}};
    if (!runFill(db, source + QStringLiteral(" TO BUF_PRIM"), prim))
        return false;
    const Placeholders dop {{QStringLiteral("WP"), wp},
                            {QStringLiteral("DCLNUMBER"), document.nd},
                            {QStringLiteral("G317C"), mdlInfo::GetUnitName(document.g317c)}};
    if (!runFill(db, source + QStringLiteral(" TO BUF_DOP"), dop))
        return false;
    // The third buffer is filled for the DKD source alone.
    if (source != QLatin1String("DKD"))
        return true;
    const Placeholders dkd {{QStringLiteral("WP"), wp}, {QStringLiteral("DCLNUMBER"), document.nd}};
    return runFill(db, source + QStringLiteral(" TO BUF_DKD"), dkd);
}

// ---- the reverse side --------------------------------------------------------

struct BackSidePage
{
    int page = 0;
    QString text;
};

// The pages of the items in G32 order; items with no text add nothing and a
// page whose items all have none gets no row.
QList<BackSidePage> backSidePages(const QList<int> &items, const std::function<QString(short)> &appendixText)
{
    // Relies on ascending item numbers, because a page is closed when an item of a higher page
    // comes. Items 1 to 5 fall on pages 1, 2, 2, 2 and 3.
    QList<BackSidePage> pages;
    BackSidePage current;
    for (const int g32 : items) {
        const int page = BackSidePageOfItem(g32);
        // Page 0 marks that no item has been taken yet; real pages start at 1.
        if (page > current.page && current.page != 0) {
            if (!current.text.isEmpty())
                pages << current;
            current.text.clear();
        }
        current.page = page;
        const QString text = appendixText(short(g32));
        if (text.isEmpty())
            continue;
        current.text += current.text.isEmpty() ? text : QStringLiteral("\r\n") + text;
    }
    // The loop stores a page when the next one begins, so the last page has to be stored here.
    if (!current.text.isEmpty())
        pages << current;
    return pages;
}

// The goods item numbers of document nd in order; false when they cannot be read.
bool readItems(Database &db, const QString &nd, QList<int> &items)
{
    const auto rs = Recordset::open(db, QStringLiteral("SELECT G32 FROM QENDOP WHERE ND = ? ORDER BY G32"),
                                    Recordset::Snapshot, {nd});
    // After a failure here or below, items may be empty or partly filled, and the caller must not
    // use it.
    if (!rs || !rs->isOpen()) {
        ErrorHandle::ShowPendingError(kBackSidePlace);
        return false;
    }
    for (; !rs->isEOF(); rs->moveNext())
        items << rs->value(0).toInt();
    // A failed move can end the loop just as the last row does; the pending error tells the two
    // apart.
    if (PendingError::isSet()) {
        ErrorHandle::ShowPendingError(kBackSidePlace);
        return false;
    }
    return true;
}

bool writePages(Database &db, bool clearFirst, const QString &nd, const QList<BackSidePage> &pages)
{
    // Without clearFirst the rows already stored for nd stay, and the new ones are added to them.
    if (clearFirst && !db.execute(QStringLiteral("DELETE * FROM BACKSIDE WHERE ND = ?"), {nd})) {
        ErrorHandle::ShowPendingError(kBackSidePlace);
        return false;
    }
    for (const BackSidePage &p : pages) {
        if (!db.execute(QStringLiteral("INSERT INTO BackSide (ND, PageNum, Text1) VALUES (?, ?, ?)"),
                        {nd, p.page, p.text})) {
            ErrorHandle::ShowPendingError(kBackSidePlace);
            return false;
        }
    }
    return true;
}

// Runs work in one transaction of db: committed when it succeeds, else rolled back.
bool inTransaction(Database &db, const QString &place, const std::function<bool()> &work)
{
    if (!db.beginTrans()) {
        ErrorHandle::ShowPendingError(place);
        return false;
    }
    if (!work()) {
        db.rollback();
        // work has to show its own failure, for whatever is still pending from it or from the
        // rollback is dropped here.
        PendingError::clear();
        return false;
    }
    if (!db.commitTrans()) {
        // Shown before the rollback, which could replace the pending error with one of its own.
        ErrorHandle::ShowPendingError(place);
        db.rollback();
        return false;
    }
    return true;
}

} // namespace

int ReportIndexOfForm(int formNumber, bool withBlank)
{
    return ReportIndexOfForm(formNumber, withBlank, mdlButtons::CurrentKind());
}

int ReportIndexOfForm(int formNumber, bool withBlank, int kind)
{
    // The declaration's sheets are those of the 2011 edition of the blank.
    switch (formNumber) {
    // The kind plays no part for forms 0, 1, 5, 8 and 9; it decides the entry for forms 4 and 7.
    case 0: return withBlank ? 16 : 2;
    case 1: return withBlank ? 17 : 3;
    case 4: return goodsListIndex(kind);
    case 5: return gOrder1166 ? 23 : 14;
    // This can be -1, so a caller must test the index before using it in the catalogue.
    case 7: return tirSheetIndex(kind, withBlank);
    case 8: return 24;
    case 9: return 37;
    default: return 0;
    }
}

bool ExecuteAktDosmQueries()
{
    AktDosmDocument document;
    document.kind = mdlButtons::CurrentKind();
    document.nd = mdlButtons::CurrentNd();
    // With no active form the three codes stay empty and the queries still run.
    if (QWidget *form = mdlGoods::ActiveDocumentForm()) {
        document.g17c = GrafaUtilities::GetGrafaText(QStringLiteral("G17C"), form);
        document.g15c = GrafaUtilities::GetGrafaText(QStringLiteral("G15C"), form);
        document.g317c = GrafaUtilities::GetGrafaText(QStringLiteral("G317C"), form);
    }
    return ExecuteAktDosmQueries(document);
}

bool ExecuteAktDosmQueries(const AktDosmDocument &document)
{
    Database *db = archive(kAktPlace);
    // When the archive is not open, archive has already shown the error and no transaction is
    // begun.
    return db && inTransaction(*db, kAktPlace, [&] { return refillBuffers(*db, document); });
}

int BackSidePageOfItem(int g32)
{
    // Page 1 takes item 1 alone and later pages take three items: 2 to 4 give page 2, and item 5
    // gives 2 + (5 - 2) / 3 = 3. Numbers below 1 count as page 1.
    return g32 <= 1 ? 1 : 2 + (g32 - 2) / 3;
}

bool MakeBackSideText(bool ClearFirst)
{
    const QString nd = mdlButtons::CurrentNd();
    // The parts cut off are worked out once, before the pages are built. For an item that fits,
    // cut.value returns an empty string, so AppendixText gets no remainder for it.
    const QMap<int, QString> cut = CutSheetDescriptions(DescriptionFit::DescriptionsOf(nd));
    return MakeBackSideText(ClearFirst, nd, [&cut](short g32) { return MakeStrings::AppendixText(g32, cut.value(g32)); });
}

QMap<int, QString> CutSheetDescriptions(const QList<DescriptionFit::Item> &items)
{
    // Forms 0 and 1 with the blank are catalogue entries 16 and 17; the kind given as 0 has no
    // effect on them.
    QMap<int, QString> cut = DescriptionFit::CutDescriptions(ReportIndexOfForm(0, true, 0), items);
    const QMap<int, QString> additional = DescriptionFit::CutDescriptions(ReportIndexOfForm(1, true, 0), items);
    // An item cut in both entries keeps the text left over by the second one.
    for (auto it = additional.cbegin(); it != additional.cend(); ++it)
        cut.insert(it.key(), it.value());
    return cut;
}

bool MakeBackSideText(bool ClearFirst, const QString &nd, const std::function<QString(short)> &appendixText)
{
    Database *db = archive(kBackSidePlace);
    QList<int> items;
    // Reading the items and building the texts come before the transaction, so a failed read
    // leaves the stored rows of nd as they were.
    if (!db || !readItems(*db, nd, items))
        return false;
    const QList<BackSidePage> pages = backSidePages(items, appendixText);
    // False does not always mean failure: when no item has text, the old rows are still deleted if
    // ClearFirst is set, the transaction is committed, and the result is false. The transaction
    // must stand left of the page test, or an empty list would skip that deletion.
    return inTransaction(*db, kBackSidePlace, [&] { return writePages(*db, ClearFirst, nd, pages); })
        && !pages.isEmpty();
}

QString GetHostId() { return QStringLiteral("QEN"); }

QString CurrentNd() { return mdlButtons::CurrentNd(); }

} // namespace PrintQEN
