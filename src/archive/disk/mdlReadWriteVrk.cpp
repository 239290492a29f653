/*
 * Turns the vehicle, box 44 and box 31 rows of a document into columns of its archive header and
 * goods records, and copies some of these rows into the archive tables GTDDKD and GTD44. The
 * readers build a text criterion, walk the matching rows with findFirst and findNext and read the
 * row the cursor stands on, so that cursor is shared state that calls move. The header and goods
 * records are only given values here; no function starts or stores an edit on them. Columns that a
 * record set lacks are mostly skipped, which lets one routine serve several document kinds.
 */
#include "archive/disk/mdlReadWriteVrk.h"

#include "documents/boxes/mdlVisibility.h"
#include "documents/kinds/DocumentKinds.h"
#include "foundation/db/Database.h"
#include "foundation/db/DbTypes.h"
#include "foundation/db/Recordset.h"
#include "foundation/db/zavUtilitiesDBSql.h"
#include "foundation/db/zavUtilitiesDBValues.h"
#include "foundation/errors/ErrorHandle.h"
#include "foundation/errors/PendingError.h"
#include "foundation/text/zavUtilitiesStrings.h"
#include "reference/currency/mdlValuta.h"
#include "reference/info/mdlInfo.h"
#include "shell/databases/ProgramDatabases.h"

#include <QDate>
#include <QDateTime>

namespace mdlReadWrite {

namespace {

// dateTextOf writes dates in this form and setDate parses them with it, so a date carried as text
// between the two survives only while both use the same format.
const QString kDateFormat = QStringLiteral("dd.MM.yyyy");

// On success the cursor stands on the matching row and the callers read its fields directly. A
// search that fails looks the same as one without a match, which is why callers clear the pending
// error after their searches.
bool findFirst(Recordset &rs, const QString &criterion)
{
    return rs.findFirst(criterion) && !rs.noMatch();
}

// Goes on from the current row, so nothing done between two calls may move the cursor of the same
// record set.
bool findNext(Recordset &rs, const QString &criterion)
{
    return rs.findNext(criterion) && !rs.noMatch();
}

// A missing column, a Null and a text of blanks all come back as an empty string, so callers need
// one test for all three.
QString textOf(Recordset &rs, const QString &name)
{
    if (!rs.hasField(name))
        return QString();
    const QVariant v = rs.value(name);
    return DbTypes::isNullOrUnset(v) ? QString() : v.toString().trimmed();
}

// A value that does not convert to a date is passed on as trimmed text. A text column holding
// "05.03.2020" is not ISO, so it comes back unchanged, and setDate can still parse it.
QString dateTextOf(Recordset &rs, const QString &name)
{
    if (!rs.hasField(name))
        return QString();
    const QVariant v = rs.value(name);
    if (DbTypes::isNullOrUnset(v))
        return QString();
    const QDate date = v.toDate();
    return date.isValid() ? date.toString(kDateFormat) : v.toString().trimmed();
}

// The width of a text column; 0 for any other column (no cut).
int widthOf(Recordset &rs, const QString &name)
{
    const int index = rs.fieldIndex(name);
    if (index < 0)
        return 0;
    const DbTypes::FieldInfo &info = rs.fieldInfo(index);
    return info.type == DbTypes::Text ? info.size : 0;
}

// Sets a column the record has: a text cut to its width, Null for an empty one.
void setText(Recordset &rs, const QString &name, const QString &text, bool cut = true)
{
    if (!rs.hasField(name))
        return;
    // Width 0 means no cut, either because the caller asked for the whole text or because the
    // column is not of type Text.
    const int width = cut ? widthOf(rs, name) : 0;
    const QString value = width > 0 ? text.left(width) : text;
    // The test for emptiness comes after the cut and covers an empty input too, so an empty text
    // overwrites an earlier value with Null and does not leave it standing.
    rs.setValue(name, value.isEmpty() ? DbTypes::null() : QVariant(value));
    PendingError::clear();
}

// A text that is not a valid dd.MM.yyyy date, the empty one included, sets the column to Null, so
// an old date does not stay beside a new number.
void setDate(Recordset &rs, const QString &name, const QString &text)
{
    if (!rs.hasField(name))
        return;
    const QDate date = QDate::fromString(text, kDateFormat);
    rs.setValue(name, date.isValid() ? QVariant(QDateTime(date, QTime(0, 0))) : DbTypes::null());
    PendingError::clear();
}

// A trimmed text of the record for a new row: Null when blank.
QVariant cellOf(Recordset &rs, const QString &name)
{
    const QString text = textOf(rs, name);
    return text.isEmpty() ? DbTypes::null() : QVariant(text);
}

// Does nothing unless both sides have the column, since the vehicle rows and the header differ in
// their columns from one set to another. The target then keeps its value.
void copyIfPresent(Recordset &source, Recordset &target, const char *from, const char *to)
{
    const QString sourceName = QString::fromLatin1(from);
    const QString targetName = QString::fromLatin1(to);
    if (source.hasField(sourceName) && target.hasField(targetName))
        zavUtilitiesDB::CopyFieldValue(source, target, sourceName, targetName, false, false, false);
    PendingError::clear();
}

// The criterion, then the goods item, each followed by " AND ".
QString prefix(const QString &criteria, int goodsNumber)
{
    // The result ends in " AND " and the caller must add a condition to it. With criteria "ND='5'"
    // and item 3 it is "ND='5' AND G32=3 AND "; with item 0 the goods part is left out and the
    // whole document is searched. The criteria are not bracketed here, so a criterion with an OR
    // at its top level has to arrive in brackets.
    QString text = criteria.isEmpty() ? QString() : criteria + QStringLiteral(" AND ");
    if (goodsNumber > 0)
        text += QStringLiteral("G32=") + QString::number(goodsNumber) + QStringLiteral(" AND ");
    return text;
}

// A box-44 condition on the document code: G4401 of the declaration
// program's rows, DOC_NUM of the archive's.
QString codeCondition(Recordset &rows, int code)
{
    // DOC_NUM is compared as text and G4401 as a number: code 2 gives DOC_NUM='2' or G4401=2.
    // DOC_NUM wins when the rows have both columns.
    return rows.hasField(QStringLiteral("DOC_NUM")) ? QStringLiteral("DOC_NUM='%1'").arg(code)
                                                    : QStringLiteral("G4401=%1").arg(code);
}

// Sub-code 1, and sub-code 0 or none; rows without the column have none.
QString subCodeOne(Recordset &rows)
{
    // Without G4402 this is "1=0", which matches no row: a search that asks for sub-code 1 then
    // finds nothing, and does not fail on an unknown column.
    return rows.hasField(QStringLiteral("G4402")) ? QStringLiteral("G4402=1") : QStringLiteral("1=0");
}

// The counterpart of subCodeOne: without G4402 it is "1=1", so the document code alone decides.
QString subCodeNone(Recordset &rows)
{
    return rows.hasField(QStringLiteral("G4402")) ? QStringLiteral("((G4402 IS NULL) OR (G4402=0))")
                                                  : QStringLiteral("1=1");
}

// Null and an empty text both fail this test, so one condition covers both.
const QString kHasNumber = QStringLiteral("LEN(FORMAT(G442))>0");

// The column that names the main vehicle of a trailer: its ten-character
// dBASE form in files, the full name elsewhere; "" when the rows have none.
QString primaryColumn(const QStringList &fields)
{
    // The full name is tried first and is used when the rows have both forms.
    for (const QString &name : {QStringLiteral("NTRANS_PRIMARY"), QStringLiteral("NTRANS_PRI")})
        if (fields.contains(name, Qt::CaseInsensitive))
            return name;
    return QString();
}

QString boxCodes(const QString &boxNumbers)
{
    // The whole argument becomes one quoted value, so it must be a single box number: "18" gives
    // ('18'), while an empty one selects both boxes.
    return boxNumbers.isEmpty() ? QStringLiteral("('18','21')") : QLatin1Char('(') + zavUtilitiesDB::QuoteSqlText(boxNumbers) + QLatin1Char(')');
}

// The first document of the condition with a number; the others as "number от date".
QString firstWithOthers(Recordset &rows, const QString &criterion, QString &dateText, QString &others)
{
    // The date is cleared but others is not: new entries are added to what the caller passes in,
    // so two searches can fill one list. For rows A of 01.02.2020 and B of 03.02.2020 the result
    // is A, dateText is 01.02.2020 and others receives "B от 03.02.2020".
    QString first;
    dateText.clear();
    for (bool match = findFirst(rows, criterion); match; match = findNext(rows, criterion)) {
        const QString number = textOf(rows, QStringLiteral("G442"));
        // textOf trims, so a number made of blanks can satisfy the criterion and still be empty
        // here. It must not become the first document.
        if (number.isEmpty())
            continue;
        const QString date = dateTextOf(rows, QStringLiteral("G443"));
        if (first.isEmpty()) {
            first = number;
            dateText = date;
            continue;
        }
        zavUtilities::AppendToList(others, date.isEmpty() ? number : number + QStringLiteral(" от ") + date,
                                   QStringLiteral(","), true, 0);
    }
    PendingError::clear();
    return first;
}

// Values keep the order in which they are first met, and count is the number of different ones: A,
// B, A gives "A, B" and 2. The comparison is case-sensitive. valueOf runs on every matching row,
// duplicates included, and must not move the cursor, because findNext goes on from it.
QString distinctValues(Recordset &rows, const QString &criterion, const QString &column, int &count,
                       const std::function<QString(Recordset &, const QString &)> &valueOf)
{
    QStringList values;
    for (bool match = findFirst(rows, criterion); match; match = findNext(rows, criterion)) {
        const QString value = valueOf(rows, column);
        if (!value.isEmpty() && !values.contains(value))
            values << value;
    }
    PendingError::clear();
    count = int(values.size());
    return values.join(QStringLiteral(", "));
}

} // namespace

// Splits a number of the form post/ddMMyyyy/serial into conditions on G071, G072 and G073.
// "100/05032020/0012" searches for post 100, the date #03/05/2020# and serial 0012. A part that is
// absent is searched for as an empty column and is not dropped, so an incomplete number does not
// match rows that have that part filled.
QString VrkCriterion(const QString &number)
{
    const QString post = number.section(QLatin1Char('/'), 0, 0).trimmed();
    const QString dateText = number.section(QLatin1Char('/'), 1, 1).trimmed();
    // Takes everything after the second slash, so a serial that itself contains slashes stays
    // whole.
    const QString serial = number.section(QLatin1Char('/'), 2).trimmed();
    const QDate date = QDate::fromString(dateText, QStringLiteral("ddMMyyyy"));
    auto textPart = [](const char *column, const QString &value) {
        const QString name = QString::fromLatin1(column);
        // An empty part has to match both Null and an empty text, since a column may hold either.
        // The brackets keep the OR from spilling into the neighbouring AND conditions.
        if (value.isEmpty())
            return QLatin1Char('(') + zavUtilitiesDB::MakeIsNullCondition(name, true) + QStringLiteral(" OR ") + name
                   + QStringLiteral("='')");
        return name + QLatin1Char('=') + zavUtilitiesDB::QuoteSqlText(value);
    };
    // The date literal between # signs is written month first, unlike the day-first order of the
    // number. A date that does not parse, such as 31022020, becomes a search for rows with no
    // date.
    const QString datePart = date.isValid() ? QStringLiteral("G072=#") + date.toString(QStringLiteral("MM/dd/yyyy"))
                                                  + QLatin1Char('#')
                                            : zavUtilitiesDB::MakeIsNullCondition(QStringLiteral("G072"), true);
    return textPart("G071", post) + QStringLiteral(" AND ") + datePart + QStringLiteral(" AND ")
           + textPart("G073", serial);
}

// Takes the first code 2 row with sub-code 1 and a number, and ignores further ones. Rows without
// G4402 give no result, and dateText is then empty.
QString FindBox44DocKind2(Recordset &rows, const QString &criteria, QString &dateText)
{
    dateText.clear();
    const QString criterion = prefix(criteria, 0) + QLatin1Char('(') + codeCondition(rows, 2) + QStringLiteral(" and ")
                              + subCodeOne(rows) + QStringLiteral(") AND ") + kHasNumber;
    QString number;
    if (findFirst(rows, criterion)) {
        number = textOf(rows, QStringLiteral("G442"));
        dateText = dateTextOf(rows, QStringLiteral("G443"));
    }
    PendingError::clear();
    return number;
}

// Needs sub-code 1, so rows without G4402 yield nothing. Further documents are added to others,
// which is not cleared.
QString FindBox44DocKind4(Recordset &rows, const QString &criteria, int goodsNumber, QString &dateText, QString &others)
{
    const QString criterion = prefix(criteria, goodsNumber) + QLatin1Char('(') + codeCondition(rows, 4)
                              + QStringLiteral(" AND ") + subCodeOne(rows) + QStringLiteral(" AND ") + kHasNumber
                              + QLatin1Char(')');
    return firstWithOthers(rows, criterion, dateText, others);
}

// Needs sub-code 0 or none, so unlike the search for code 4 it also works on rows without G4402.
// It adds to others in the same way.
QString FindBox44DocKind6(Recordset &rows, const QString &criteria, int goodsNumber, QString &dateText, QString &others)
{
    const QString criterion = prefix(criteria, goodsNumber) + QLatin1Char('(') + codeCondition(rows, 6)
                              + QStringLiteral(" AND ") + subCodeNone(rows) + QStringLiteral(" AND ") + kHasNumber
                              + QLatin1Char(')');
    return firstWithOthers(rows, criterion, dateText, others);
}

// Joins the different numbers of the code 2 documents with ", ". One matching 02015 row is enough
// to narrow the list to such rows: with A as 02015 and B as another type, only A is returned. Item
// 0 covers the whole document.
QString CollectBox44DocNumbers(Recordset &rows, const QString &criteria, int goodsNumber, bool withRegNumbers)
{
    const bool archiveRows = rows.hasField(QStringLiteral("DOC_NUM"));
    QString own = QLatin1Char('(') + codeCondition(rows, 2) + QStringLiteral(" AND ");
    // Rows with DOC_NUM are selected by the code alone; for the others, documents with a sub-code
    // such as 1 are kept out, which FindBox44DocKind2 looks up separately.
    if (!archiveRows)
        own += subCodeNone(rows) + QStringLiteral(" AND ");
    own += kHasNumber + QLatin1Char(')');
    QString criterion = prefix(criteria, goodsNumber) + own;
    // Transport documents (02015) stand for the list when there are any.
    const QString transport = criterion + QStringLiteral(" AND G441=") + zavUtilitiesDB::QuoteSqlText(QStringLiteral("02015"));
    if (findFirst(rows, transport))
        criterion = transport;
    PendingError::clear();
    const bool regNumbers = withRegNumbers && rows.hasField(QStringLiteral("G442R"));
    int count = 0;
    return distinctValues(rows, criterion, QStringLiteral("G442"), count, [regNumbers](Recordset &rs, const QString &c) {
        const QString number = textOf(rs, c);
        const QString reg = regNumbers ? textOf(rs, QStringLiteral("G442R")) : QString();
        // The pair is what is compared for duplicates, so number 77 with registrations 1 and 2
        // appears twice, as "77/1, 77/2". An empty number stays empty and is skipped even if it
        // has a registration.
        return reg.isEmpty() || number.isEmpty() ? number : number + QLatin1Char('/') + reg;
    });
}

// Since count covers different texts only, a text listed on two rows of the item counts once;
// ReadVrkGoodsExtras stores this count in G3160.
QString CollectBox31Texts(Recordset &rows, const QString &criteria, int goodsNumber, int &count)
{
    const QString criterion =
        prefix(criteria, goodsNumber) + QStringLiteral("NGR='31' AND TYP_NGR='03' AND FORMAT(TEXT1)<>''");
    return distinctValues(rows, criterion, QStringLiteral("TEXT1"), count, textOf);
}

// g212 and vidTrans receive the first non-blank value among the matching rows, possibly from
// different rows. They are filled only while empty, so the caller must pass them in empty to get
// the values of this search.
QString CollectTransportNumbers(Recordset &rows, const QString &criteria, const QString &boxNumbers, int &count,
                                QString &g212, QString &vidTrans)
{
    const QString criterion =
        prefix(criteria, 0) + QStringLiteral("(NGR IN ") + boxCodes(boxNumbers) + QStringLiteral(" AND LEN(FORMAT(NTRANS))>0)");
    return distinctValues(rows, criterion, QStringLiteral("NTRANS"), count, [&](Recordset &rs, const QString &c) {
        if (g212.isEmpty())
            g212 = textOf(rs, QStringLiteral("G212"));
        if (vidTrans.isEmpty())
            vidTrans = textOf(rs, QStringLiteral("VIDTRANS"));
        return textOf(rs, c);
    });
}

// How vehicles are told apart depends on the columns in fields. With a main-vehicle column,
// primary selects the main ones, and otherwise primaryNumber, if given, selects the rows that name
// it. With only IsPrimary the flag decides and primaryNumber is not used. With neither, primary
// has no effect and every numbered vehicle of the box passes.
QString GetTransportRowsFilter(const QStringList &fields, const QString &baseCriteria, const QString &boxNumber,
                               bool primary, const QString &primaryNumber)
{
    QStringList parts;
    if (!baseCriteria.isEmpty())
        parts << baseCriteria;
    parts << QStringLiteral("(NGR IN ") + boxCodes(boxNumber) + QStringLiteral(" AND LEN(FORMAT(NTRANS))>0)");
    const QString column = primaryColumn(fields);
    if (!column.isEmpty()) {
        // A blank column reads as Null: the vehicle is a main one.
        const QString main = QStringLiteral("(%1 IS NULL OR LEN(FORMAT(%1))=0 OR %1=NTRANS)").arg(column);
        if (primary)
            parts << main;
        else if (!primaryNumber.isEmpty())
            parts << QLatin1Char('(') + column + QLatin1Char('=') + zavUtilitiesDB::QuoteSqlText(primaryNumber) + QLatin1Char(')');
        else
            parts << QStringLiteral("(NOT ") + main + QLatin1Char(')');
    } else if (fields.contains(QStringLiteral("IsPrimary"), Qt::CaseInsensitive)) {
        parts << (primary ? QStringLiteral("(IsPrimary)") : QStringLiteral("(NOT IsPrimary)"));
    }
    return parts.join(QStringLiteral(" AND "));
}

// Fills the vehicle columns from the first main vehicle and up to two trailers, for transit
// declarations and TIR carnets only. When no main vehicle is found the header is left as it was.
void ReadVrkVehicles(int kind, Recordset &header, Recordset &transport, const QString &criteria, const QString &box)
{
    const bool declaration = IsTransitDeclarationKind(kind);
    if (!declaration && !IsTirCarnetKind(kind))
        return;
    const QStringList fields = transport.fieldNames();
    // Only the exact value of the other box switches one off, so an empty box turns both on and
    // the same vehicle is written to the columns of both.
    const bool box18 = box != QLatin1String("21");
    const bool box21 = box != QLatin1String("18");
    const QString mainCriterion = GetTransportRowsFilter(fields, criteria, box, true, QString());
    // Leaves the cursor on the main vehicle. The copies below and the number taken for the trailer
    // criterion read that row, so they must come before the search for trailers.
    if (!findFirst(transport, mainCriterion)) {
        PendingError::clear();
        return;
    }
    if (declaration && box18) {
        copyIfPresent(transport, header, "NTRANS", "G181");
        copyIfPresent(transport, header, "VIN", "VIN");
        copyIfPresent(transport, header, "VIDTRANS", "G251");
        copyIfPresent(transport, header, "G212", "G182_ABC2");
    }
    if (declaration && box21) {
        copyIfPresent(transport, header, "NTRANS", "G211");
        copyIfPresent(transport, header, "VIN", "PrecedVIN");
        copyIfPresent(transport, header, "G212", "G212_ABC2");
    }
    if (!declaration) {
        copyIfPresent(transport, header, "NTRANS", "N_TR");
        copyIfPresent(transport, header, "VIN", "VIN");
        copyIfPresent(transport, header, "VIDTRANS", "G26");
        copyIfPresent(transport, header, "G212", "TC_ABC2");
    }
    // Trailers: the vehicles that name the main one; in a file that marks no
    // main vehicle, the rows after it.
    const bool marked = !primaryColumn(fields).isEmpty() || fields.contains(QStringLiteral("IsPrimary"), Qt::CaseInsensitive);
    const QString trailerCriterion =
        marked ? GetTransportRowsFilter(fields, criteria, box, false, textOf(transport, QStringLiteral("NTRANS")))
               : mainCriterion;
    struct Target
    {
        const char *number;
        const char *vin;
    };
    const Target targets18[] = {{"Trailer", "VIN1"}, {"Trailer2", "VIN2"}};
    const Target targets21[] = {{"PrecedTrailer", "PrecedVIN1"}, {"PrecedTrailer2", "PrecedVIN2"}};
    const Target targetsTir[] = {{"N_TRAILER", "VIN1"}, {"N_TRAILER2", "VIN2"}};
    // Marked trailers may stand anywhere, even before the main vehicle, so their search starts
    // from the first row. Unmarked ones are known only by following the main vehicle, so there the
    // search goes on from it.
    bool found = marked ? findFirst(transport, trailerCriterion) : findNext(transport, trailerCriterion);
    // The header has room for two trailers. Of T1, T2 and T3 in box 18, Trailer gets T1, Trailer2
    // gets T2 and T3 is not stored.
    for (int n = 0; n < 2 && found; ++n) {
        const Target &t = !declaration ? targetsTir[n] : box18 ? targets18[n] : targets21[n];
        copyIfPresent(transport, header, "NTRANS", t.number);
        copyIfPresent(transport, header, "VIN", t.vin);
        // With both boxes on, the table chosen above is the one of box 18, so the columns of box
        // 21 need this second copy.
        if (declaration && box18 && box21) {
            copyIfPresent(transport, header, "NTRANS", targets21[n].number);
            copyIfPresent(transport, header, "VIN", targets21[n].vin);
        }
        found = findNext(transport, trailerCriterion);
    }
    PendingError::clear();
}

// The kind decides which header columns are filled; other kinds pass through unchanged. Without
// transport or box44 nothing is done, while info may be null and then only costs the box 31 texts.
void ReadVrkHeaderExtras(int kind, Recordset *transport, Recordset *box44, Recordset *info, const QString &criteria,
                         Recordset &header)
{
    if (!transport || !box44)
        return;
    QString dateR;
    const QString r = FindBox44DocKind2(*box44, criteria, dateR);
    const QString l = CollectBox44DocNumbers(*box44, criteria, 0, false);
    int count = 0;
    QString g212;
    QString vidTrans;
    if (IsTransitDeclarationKind(kind)) {
        // Each box is read in its own call because the two may name different vehicles; a single
        // call for both would put one main vehicle into the columns of both.
        ReadVrkVehicles(kind, header, *transport, criteria, QStringLiteral("18"));
        ReadVrkVehicles(kind, header, *transport, criteria, QStringLiteral("21"));
    } else if (IsTirCarnetKind(kind)) {
        ReadVrkVehicles(kind, header, *transport, criteria, QStringLiteral("18"));
    } else if (kind == gcPril6 || kind == gcPMtt6) {
        const QString v = CollectTransportNumbers(*transport, criteria, QString(), count, g212, vidTrans);
        setText(header, QStringLiteral("G181_211"), v);
        // Written without a cut, so the full list is offered to this column even where G181_211
        // holds only its beginning.
        setText(header, QStringLiteral("GB181_211"), v, false);
        setText(header, QStringLiteral("G07"), r);
    } else if (kind == gcTir6) {
        setText(header, QStringLiteral("N_TR"), CollectTransportNumbers(*transport, criteria, QString(), count, g212, vidTrans));
        setText(header, QStringLiteral("N_TD"), l);
        // A number with a slash is not split or stored here, and RELEASED is then not set either.
        // Otherwise the first two characters decide: "AB123456" gives MdpLetters AB and N_MDP
        // 123456, while "12345678" goes whole into N_MDP.
        if (!r.contains(QLatin1Char('/')) && !r.isEmpty()) {
            bool numeric = false;
            r.left(2).toInt(&numeric);
            if (numeric) {
                setText(header, QStringLiteral("N_MDP"), r);
            } else {
                setText(header, QStringLiteral("MdpLetters"), r.left(2));
                setText(header, QStringLiteral("N_MDP"), r.mid(2));
            }
            setDate(header, QStringLiteral("RELEASED"), dateR);
        }
        if (info && header.hasField(QStringLiteral("G3161")))
            setText(header, QStringLiteral("G3161"), CollectBox31Texts(*info, criteria, 0, count));
    }
}

// The goods counterpart of ReadVrkHeaderExtras, restricted to one item by goodsNumber. All three
// record sets are needed here, info included.
void ReadVrkGoodsExtras(int kind, Recordset *transport, Recordset *box44, Recordset *info, const QString &criteria,
                        int goodsNumber, Recordset &goods)
{
    if (!transport || !box44 || !info)
        return;
    int containers = 0;
    const QString c = CollectBox31Texts(*info, criteria, goodsNumber, containers);
    const QString d = CollectBox44DocNumbers(*box44, criteria, goodsNumber, false);
    const QString item = prefix(criteria, goodsNumber) + codeCondition(*box44, 2);
    if (IsTransitDeclarationKind(kind)) {
        if (goods.hasField(QStringLiteral("G442REGNU")) && mdlVisibility::GetVisibilityFlag(QStringLiteral("G442REGNU"), false)
            && box44->hasField(QStringLiteral("G442R"))) {
            const QString withReg = item + QStringLiteral(" AND LEN(FORMAT(G442R))>0");
            if (findFirst(*box44, withReg))
                setText(goods, QStringLiteral("G442REGNU"), textOf(*box44, QStringLiteral("G442R")));
            PendingError::clear();
        }
        const int width = widthOf(goods, QStringLiteral("G442"));
        // A list too long for G442 is replaced by a reference, since setText would cut it in the
        // middle of a number. With a width of 50, a list of 62 characters is replaced. G442REGNU,
        // possibly filled just above, is emptied with it.
        if (width > 0 && d.size() > width) {
            setText(goods, QStringLiteral("G442"), QStringLiteral("см. доп."));
            setText(goods, QStringLiteral("G442REGNU"), QString());
        } else {
            setText(goods, QStringLiteral("G442"), d);
        }
        QString others;
        QString date;
        // others is shared by this search and the one for code 6, so G446 lists the further
        // documents of both, code 4 first. date is reused too, so each setDate has to run before
        // the next search clears it.
        setText(goods, QStringLiteral("G444NCD"), FindBox44DocKind4(*box44, criteria, goodsNumber, date, others));
        setDate(goods, QStringLiteral("G444DCD"), date);
        setText(goods, QStringLiteral("G444NSD"), FindBox44DocKind6(*box44, criteria, goodsNumber, date, others));
        setDate(goods, QStringLiteral("G444DSD"), date);
        if (!others.isEmpty())
            setText(goods, QStringLiteral("G446"), others);
        setText(goods, QStringLiteral("G3161"), c);
        if (containers > 0)
            setText(goods, QStringLiteral("G3160"), QString::number(containers));
    } else if (IsTirCarnetKind(kind) || kind == gcTir6) {
        setText(goods, QStringLiteral("N_TTH"), d);
    } else if (kind == gcPril6 || kind == gcPMtt6) {
        setText(goods, QStringLiteral("N_TD"), d);
        setText(goods, QStringLiteral("G3161"), c);
    } else if (kind >= gcPril8 && kind <= 13) {
        int count = 0;
        QString g212;
        QString vidTrans;
        setText(goods, QStringLiteral("N_TR"), CollectTransportNumbers(*transport, criteria, QString(), count, g212, vidTrans));
        setText(goods, QStringLiteral("N_CONT"), c);
        setText(goods, QStringLiteral("G442"), d);
        if (findFirst(*box44, item))
            setDate(goods, QStringLiteral("G442D"), dateTextOf(*box44, QStringLiteral("G443")));
        PendingError::clear();
    }
}

void FillAlphaCodes(Recordset &header)
{
    struct Code
    {
        const char *from;
        const char *to;
        bool currency;
    };
    const Code codes[] = {{"G15C", "G15C_ABC2", false}, {"G17C", "G17C_ABC2", false}, {"G221", "G221_BUK", true}};
    for (const Code &code : codes) {
        const QString value = textOf(header, QString::fromLatin1(code.from));
        // Checked before the lookup, so a header without the letter column or without a code costs
        // no search in the reference data.
        if (value.isEmpty() || !header.hasField(QString::fromLatin1(code.to)))
            continue;
        QString name;
        const QString letters = code.currency ? mdlValuta::GetValutaAbr(value, false, false, false)
                                              : mdlInfo::GetCountryAbc2(value, name);
        // A code the reference data does not know gives no letters, and the column then keeps its
        // value.
        if (!letters.isEmpty())
            setText(header, QString::fromLatin1(code.to), letters);
    }
}

void SetBox42FromBox45(Recordset &file, Recordset &goods)
{
    if (!goods.hasField(QStringLiteral("G42")) || !file.hasField(QStringLiteral("G45")))
        return;
    const QVariant g42 = goods.value(QStringLiteral("G42"));
    // A text that is not a number also converts to 0.0 and is replaced. With G45 at 1500, a G42 of
    // 0 becomes 1500 and one of 1200 stays.
    if (DbTypes::isNullOrUnset(g42) || g42.toDouble() == 0.0)
        goods.setValue(QStringLiteral("G42"), file.value(QStringLiteral("G45")));
    PendingError::clear();
}

// Adds a row under nd for each match, duplicates included, and does not delete rows already stored
// for nd. The source columns go in as trimmed text, or Null when blank.
void GetDeclTranspNumToTable(Recordset &transport, const QString &criteria, const QString &nd)
{
    const QString criterion =
        QStringLiteral("NGR IN ('18','21') AND FORMAT(NTRANS)<>''") + (criteria.isEmpty() ? QString() : QStringLiteral(" AND ") + criteria);
    for (bool match = findFirst(transport, criterion); match; match = findNext(transport, criterion)) {
        const QVariantList values = {nd, cellOf(transport, QStringLiteral("NGR")), cellOf(transport, QStringLiteral("VIDTRANS")),
                                     cellOf(transport, QStringLiteral("NTRANS")), cellOf(transport, QStringLiteral("G19"))};
        // The values are bound by position and must keep the order of the column list. A failed
        // insert is shown and the loop goes on with the next row.
        if (!gArchiveDb->execute(QStringLiteral("INSERT INTO GTDDKD (ND,NGR,VIDTRANS,NTRANS,G19) VALUES (?,?,?,?,?)"), values))
            ErrorHandle::ShowPendingError(QStringLiteral("GetDeclTranspNumToTable"));
    }
    PendingError::clear();
}

void GetDecl44ToTable(Recordset &box44, const QString &criteria, const QString &nd)
{
    if (!box44.hasField(QStringLiteral("G4401")))
        return;
    // Takes code 2 without a sub-code and code 4 with sub-code 1. If G4402 is missing, the second
    // half can match nothing and only code 2 is copied. The outer brackets keep the OR apart from
    // the conditions added around it.
    const QString criterion = QStringLiteral("FORMAT(G442)<>'' AND ((G4401=2 AND ") + subCodeNone(box44)
                              + QStringLiteral(") OR (G4401=4 AND ") + subCodeOne(box44) + QStringLiteral("))")
                              + (criteria.isEmpty() ? QString() : QStringLiteral(" AND ") + criteria);
    // Drops any time of day and gives Null for a missing column or a value that is no date.
    auto dateOf = [&box44](const char *name) {
        const QVariant v = box44.hasField(QLatin1String(name)) ? box44.value(QLatin1String(name)) : QVariant();
        return v.toDate().isValid() ? QVariant(QDateTime(v.toDate(), QTime(0, 0))) : DbTypes::null();
    };
    for (bool match = findFirst(box44, criterion); match; match = findNext(box44, criterion)) {
        // Documents of code 4 are kept as code 7.
        const int code = box44.value(QStringLiteral("G4401")).toInt();
        // Rows without a G32 column are assigned to item 1. The code goes in as text, as
        // codeCondition expects of DOC_NUM: 2 is stored as "2" and 4 as "7".
        const QVariantList values = {nd,
                                     box44.hasField(QStringLiteral("G32")) ? box44.value(QStringLiteral("G32")) : QVariant(1),
                                     QString::number(code == 4 ? 7 : code),
                                     cellOf(box44, QStringLiteral("G441")),
                                     cellOf(box44, QStringLiteral("G442")),
                                     dateOf("G443"),
                                     cellOf(box44, QStringLiteral("G444")),
                                     cellOf(box44, QStringLiteral("G445")),
                                     dateOf("G446"),
                                     dateOf("G447")};
        if (!gArchiveDb->execute(QStringLiteral("INSERT INTO GTD44 (ND,G32,DOC_NUM,G441,G442,G443,G444,G445,G446,G447)"
                                                " VALUES (?,?,?,?,?,?,?,?,?,?)"),
                                 values))
            ErrorHandle::ShowPendingError(QStringLiteral("GetDecl44ToTable"));
    }
    PendingError::clear();
}

} // namespace mdlReadWrite
