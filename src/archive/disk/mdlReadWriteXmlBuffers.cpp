/*
 * Prepares the archive's BUF_ tables, from which transport numbers, containers, packages and
 * documents of the chosen declarations or carnets are taken for export. FillWorkplaceBuffers
 * empties the current workplace's rows, then reads the headers of all documents and after them
 * their goods, passing each record to the declaration or carnet functions. These call the FillBuf
 * functions, which split box texts into lists with the Collect and Parse helpers and insert one
 * row per entry. Every row carries the workplace in WP, so workplaces share the tables without
 * touching each other's rows.
 */
#include "archive/disk/mdlReadWriteXmlBuffers.h"

#include "archive/chooser/ChoiceDocFormSelection.h"
#include "archive/disk/mdlReadWriteFieldRules.h"
#include "documents/kinds/CurrentDocument.h"
#include "documents/kinds/UtilitiesKinds.h"
#include "foundation/db/AppDatabases.h"
#include "foundation/db/Database.h"
#include "foundation/db/DbTypes.h"
#include "foundation/db/Recordset.h"
#include "foundation/errors/ErrorHandle.h"
#include "foundation/errors/MessageSeam.h"
#include "foundation/errors/PendingError.h"
#include "foundation/text/DateUtilities.h"
#include "foundation/text/mdlDecimalInString.h"
#include "shell/databases/ProgramDatabases.h"

#include <QRegularExpression>

#include <cmath>

namespace mdlReadWrite {

namespace {

// Both stored by FillBufTransportDocs and searched by transportDocBuffered; the two must use the
// same code or repeated documents would no longer be recognised.
const QString kTransportDocCode = QStringLiteral("2015");
const QString kPassportCode = QStringLiteral("21");

// A column the table does not have reads as empty text, so the same code can serve tables with
// different columns.
QString textOf(const Recordset &rs, const QString &name)
{
    if (!rs.hasField(name))
        return QString();
    const QVariant v = rs.value(name);
    return v.isNull() || !v.isValid() ? QString() : v.toString();
}

// A missing column, an empty value and a text that is no date all end as database null.
QVariant dateOf(const Recordset &rs, const QString &name)
{
    if (!rs.hasField(name))
        return DbTypes::null();
    const QVariant v = rs.value(name);
    if (v.isNull() || !v.isValid())
        return DbTypes::null();
    const QDate d = v.toDate();
    return d.isValid() ? QVariant(d) : DbTypes::null();
}

// Turns the invalid value SplitDocDate may return into a database null that can be bound to a
// statement.
QVariant orNull(const QVariant &v) { return v.isValid() && !v.isNull() ? v : DbTypes::null(); }

// The workplace's rows emptied on the first use; every failure reported with the table's place.
bool ready(WorkplaceBuffer &buffer)
{
    // Only the first call empties the table, so later fills add to the rows of earlier ones. A
    // failed emptying leaves opened unset: the caller inserts nothing and the next fill tries
    // again.
    if (buffer.opened)
        return true;
    if (!buffer.db || !OpenWorkplaceBuffer(buffer, *buffer.db))
        return false;
    buffer.opened = true;
    return true;
}

void reportFailure(const WorkplaceBuffer &buffer)
{
    if (PendingError::isSet())
        ErrorHandle::ShowPendingError(QStringLiteral("при подготовке ") + buffer.table);
}

// The values must stand in the order of the columns. WP is put before both, hence one mark more
// than there are columns: four columns give five marks. A failed insert is reported and cleared
// here, so callers go on with their next row.
bool insertRow(WorkplaceBuffer &buffer, const QStringList &columns, QVariantList values)
{
    values.prepend(AppDatabases::workPlace());
    QStringList marks;
    for (int i = 0; i <= columns.size(); ++i)
        marks << QStringLiteral("?");
    const QString sql = QStringLiteral("INSERT INTO ") + buffer.table + QStringLiteral(" (WP, ") + columns.join(QStringLiteral(", "))
                      + QStringLiteral(") VALUES (") + marks.join(QStringLiteral(", ")) + QLatin1Char(')');
    if (buffer.db->execute(sql, values))
        return true;
    reportFailure(buffer);
    PendingError::clear();
    return false;
}

// Whether the transport document is already buffered for this workplace and document.
bool transportDocBuffered(WorkplaceBuffer &buffer, const QString &nd, const QString &number, const QVariant &date)
{
    // SQL equality does not match null, so a document without a date needs its own condition. The
    // goods item is not part of the search: a document is buffered once per declaration or carnet,
    // whichever item names it first.
    const bool noDate = date.isNull() || !date.isValid();
    QString sql = QStringLiteral("SELECT Counter FROM BUF_QENDOPDOCS WHERE WP = ? AND ND = ? AND DocNum = ? AND DocCode = ? AND ");
    QVariantList values {AppDatabases::workPlace(), nd, number, kTransportDocCode};
    if (noDate) {
        sql += QStringLiteral("DocDate Is Null");
    } else {
        sql += QStringLiteral("DocDate = ?");
        values << date;
    }
    std::unique_ptr<Recordset> rs = Recordset::open(*buffer.db, sql, Recordset::Snapshot, values);
    return rs && !rs->isEOF();
}

QString place(const QString &table) { return QStringLiteral("подготовка данных из ") + table; }

} // namespace

QString RussianPassportName() { return QStringLiteral("ПасРФ"); }

// Also binds the buffer to db for the inserts that follow. Only rows with this workplace's WP are
// deleted.
bool OpenWorkplaceBuffer(WorkplaceBuffer &buffer, Database &db)
{
    buffer.db = &db;
    if (db.execute(QStringLiteral("DELETE FROM ") + buffer.table + QStringLiteral(" WHERE WP = ?"), {AppDatabases::workPlace()}))
        return true;
    ErrorHandle::ShowPendingError(QStringLiteral("очистка ") + buffer.table);
    PendingError::clear();
    return false;
}

// Cuts a date from the end of text: "123 от 01.02.2020" leaves "123" and returns 1 February 2020.
// Text without a blank gives an invalid value, and text whose last word is no date gives
// defaultValue; in both cases text stays unchanged.
QVariant SplitDocDate(QString &text, const QVariant &defaultValue)
{
    const int blank = text.lastIndexOf(QLatin1Char(' '));
    if (blank < 0)
        return QVariant();
    // The shape is checked before the conversion, so that a number such as "15/2020" after a blank
    // is not tried as a date. The year may have two or four digits.
    static const QRegularExpression dateShape(QStringLiteral("^\\d{1,2}\\.\\d{1,2}\\.(\\d{2}|\\d{4})$"));
    const QString last = text.mid(blank + 1).trimmed();
    const QDate date = dateShape.match(last).hasMatch() ? DateUtilities::DateFromText(last) : QDate();
    if (!date.isValid())
        return defaultValue;
    QString rest = text.left(blank);
    while (rest.endsWith(QLatin1Char(' ')))
        rest.chop(1);
    // The word "от" is removed only where it stands alone, after a blank or at the very start:
    // "12от" keeps its ending, while "от 01.02.2020" leaves an empty number.
    static const QRegularExpression finalOt(QStringLiteral("\\s*(^|\\s)от$"), QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = finalOt.match(rest);
    if (m.hasMatch())
        rest = rest.left(m.capturedStart());
    text = rest;
    return date;
}

// Empty pieces are dropped, but blanks around a number are kept: "A1,,B2" gives two entries.
void SplitContainerNumbers(QStringList &numbers, const QString &text)
{
    for (const QString &piece : text.split(QLatin1Char(',')))
        if (!piece.isEmpty())
            numbers << piece;
}

void ParseTransportDocs(QStringList &numbers, QVariantList &dates, const QString &text)
{
    // The piece is a copy because SplitDocDate shortens it. Numbers and dates grow together, so
    // equal positions belong together: "11 от 01.02.2020,12" gives 11 with its date and 12 with
    // null.
    for (QString piece : text.split(QLatin1Char(','))) {
        if (piece.isEmpty())
            continue;
        const QVariant date = SplitDocDate(piece, DbTypes::null());
        numbers << piece;
        dates << orNull(date);
    }
}

// Package rows of the item take precedence over the box text, and the text is parsed only when no
// row supplied a code. Codes and quantities are parallel lists.
void CollectPackages(Database &db, QStringList &codes, QList<int> &quantities, const QString &packText,
                     const QString &marksText, qint32 places, const QString &nd, int goodsNumber)
{
    std::unique_ptr<Recordset> rows = Recordset::open(
        db, QStringLiteral("SELECT G318, G314 FROM QENDOPPACK WHERE ND = ? AND G32 = ? ORDER BY NPP, Counter"),
        Recordset::Snapshot, {nd, goodsNumber});
    bool fromRows = false;
    for (; rows && !rows->isEOF(); rows->moveNext()) {
        const QString code = textOf(*rows, QStringLiteral("G318"));
        // The first row without a code ends the reading. If it is the very first row, the box text
        // is used instead; otherwise the codes collected so far stand.
        if (code.isEmpty())
            break;
        codes << code;
        quantities << rows->value(QStringLiteral("G314")).toInt();
        fromRows = true;
    }
    // A failed query is reported but does not end the function; the packages then come from the
    // text.
    if (!rows) {
        ErrorHandle::ShowPendingError(QStringLiteral("QENDOPPACK"));
        PendingError::clear();
    }
    if (fromRows)
        return;
    QString kinds, counts, marks;
    ParsePackagesText(packText, places, marksText, kinds, counts, marks);
    const QStringList kindList = kinds.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    const QStringList countList = counts.split(QLatin1Char(';'));
    for (int i = 0; i < kindList.size(); ++i) {
        codes << kindList.at(i);
        // A kind without a count gets 0: kinds "PK;CT" with counts "5" give quantities 5 and 0.
        quantities << (i < countList.size() ? countList.at(i).trimmed().toInt() : 0);
    }
}

void CollectTransportNumbersForBuffer(Database &db, QStringList &numbers, const QString &text, const QString &nd,
                                      const QString &boxNumber)
{
    // A box text containing "см." refers to a list elsewhere and holds no numbers of its own, so
    // it is not split. The rows of GTDDKD for the box are appended in either case.
    if (!text.contains(QStringLiteral("см."), Qt::CaseInsensitive))
        SplitContainerNumbers(numbers, text);
    std::unique_ptr<Recordset> rows = Recordset::open(
        db, QStringLiteral("SELECT NTRANS FROM GTDDKD WHERE ND = ? AND NGR = ? ORDER BY Counter"), Recordset::Snapshot,
        {nd, boxNumber});
    if (!rows) {
        ErrorHandle::ShowPendingError(QStringLiteral("GTDDKD"));
        PendingError::clear();
        return;
    }
    for (; !rows->isEOF(); rows->moveNext()) {
        const QString number = textOf(*rows, QStringLiteral("NTRANS"));
        // As with the packages, the first empty number ends the list, even if rows follow.
        if (number.isEmpty())
            break;
        numbers << number;
    }
}

void CollectDrivers(QStringList &names, QStringList &passports, QVariantList &dates, const QString &driverText,
                    const QString &passportText)
{
    // Gives at most one driver. The three lists get one entry each or none, so a driver without a
    // passport still has an empty number and a null date at the same position.
    if (driverText.isEmpty() && passportText.isEmpty())
        return;
    QString passport = passportText;
    const QVariant date = SplitDocDate(passport, DbTypes::null());
    names << driverText;
    passports << passport;
    dates << orNull(date);
}

QList<Box44Document> ParseBox44Documents(const Recordset &goods)
{
    QList<Box44Document> docs;
    // Adds one entry when at least the number or the date is filled; a null date name marks a
    // number column that has no date column.
    const auto pair = [&](const char *number, const char *date, int line) {
        const QString n = textOf(goods, QString::fromLatin1(number));
        const QVariant d = date ? dateOf(goods, QString::fromLatin1(date)) : DbTypes::null();
        if (!n.isEmpty() || !d.isNull())
            docs << Box44Document {n, d, line};
    };
    pair("G441", "G441D", 1);
    pair("G442", nullptr, 2);
    pair("G444NCD", "G444DCD", 4);
    pair("G444NSD", "G444DSD", 6);
    pair("G443", "G443D", 7);
    QStringList joined;
    // The two text columns are joined with a comma, so the last document of the first does not run
    // into the first of the second.
    for (const char *name : {"G446", "G446Add"}) {
        const QString t = textOf(goods, QString::fromLatin1(name));
        if (!t.isEmpty())
            joined << t;
    }
    for (QString item : joined.join(QLatin1Char(',')).split(QLatin1Char(','))) {
        item = item.trimmed();
        if (item.isEmpty())
            continue;
        const QVariant date = SplitDocDate(item, DbTypes::null());
        docs << Box44Document {item, orNull(date), 7};
    }
    return docs;
}

// NPP numbers the documents of one goods row from 1, in the order ParseBox44Documents returns
// them.
void FillBufDopDocs(WorkplaceBuffer &buffer, const Recordset &goods)
{
    if (!ready(buffer))
        return;
    const QString nd = textOf(goods, QStringLiteral("ND"));
    const QVariant g32 = orNull(goods.value(QStringLiteral("G32")));
    int npp = 0;
    for (const Box44Document &doc : ParseBox44Documents(goods))
        insertRow(buffer, {QStringLiteral("ND"), QStringLiteral("G32"), QStringLiteral("NPP"), QStringLiteral("DocNum"),
                           QStringLiteral("DocDate"), QStringLiteral("LineNumber")},
                  {nd, g32, ++npp, doc.number, doc.date, doc.line});
}

void FillBufTransportDocs(WorkplaceBuffer &buffer, const QString &nd, const QString &text, const QVariant &goodsNumber)
{
    if (!ready(buffer))
        return;
    QStringList numbers;
    QVariantList dates;
    ParseTransportDocs(numbers, dates, text);
    for (int i = 0; i < numbers.size(); ++i) {
        // A skipped document still uses up its position: if the second of three is already
        // buffered, the rows get NPP 1 and 3.
        if (transportDocBuffered(buffer, nd, numbers.at(i), dates.at(i)))
            continue;
        insertRow(buffer, {QStringLiteral("ND"), QStringLiteral("G32"), QStringLiteral("NPP"), QStringLiteral("DocNum"),
                           QStringLiteral("DocDate"), QStringLiteral("DocCode")},
                  {nd, orNull(goodsNumber), i + 1, numbers.at(i), dates.at(i), kTransportDocCode});
    }
}

void FillBufContainers(WorkplaceBuffer &buffer, const QString &nd, int goodsNumber, const QString &text)
{
    if (!ready(buffer))
        return;
    QStringList numbers;
    SplitContainerNumbers(numbers, text);
    for (int i = 0; i < numbers.size(); ++i)
        insertRow(buffer, {QStringLiteral("ND"), QStringLiteral("G32"), QStringLiteral("NPP"), QStringLiteral("Number")},
                  {nd, goodsNumber, i + 1, numbers.at(i)});
}

void FillBufPackages(WorkplaceBuffer &buffer, const QString &nd, int goodsNumber, const QString &packText,
                     const QString &marksText, qint32 places)
{
    if (!ready(buffer))
        return;
    QStringList codes;
    QList<int> quantities;
    // The packages are read from the buffer's own database, so it must be the one that also holds
    // QENDOPPACK.
    CollectPackages(*buffer.db, codes, quantities, packText, marksText, places, nd, goodsNumber);
    for (int i = 0; i < codes.size(); ++i)
        insertRow(buffer, {QStringLiteral("ND"), QStringLiteral("G32"), QStringLiteral("NPP"), QStringLiteral("Code"),
                           QStringLiteral("Quantity")},
                  {nd, goodsNumber, i + 1, codes.at(i), quantities.at(i)});
}

void FillBufTransport(WorkplaceBuffer &buffer, const QString &text, const QString &typeCode, const QString &trailer,
                      const QString &trailer2, const QString &nd, const QString &boxNumber)
{
    if (!ready(buffer))
        return;
    QStringList numbers;
    CollectTransportNumbersForBuffer(*buffer.db, numbers, text, nd, boxNumber);
    // The type code and both trailers belong to the box as a whole and are repeated in the row of
    // each vehicle number.
    for (int i = 0; i < numbers.size(); ++i)
        insertRow(buffer, {QStringLiteral("ND"), QStringLiteral("NPP"), QStringLiteral("Number"), QStringLiteral("TypeCode"),
                           QStringLiteral("Trailer"), QStringLiteral("Trailer2")},
                  {nd, i + 1, numbers.at(i), typeCode, trailer, trailer2});
}

void FillBufCarrierDrivers(WorkplaceBuffer &buffer, const QString &nd, const QString &driverText,
                           const QString &passportText)
{
    if (!ready(buffer))
        return;
    QStringList names, passports;
    QVariantList dates;
    CollectDrivers(names, passports, dates, driverText, passportText);
    // The identity document is entered as a Russian passport with fixed code and name; only its
    // number and date come from the text.
    for (int i = 0; i < names.size(); ++i)
        insertRow(buffer, {QStringLiteral("ND"), QStringLiteral("NPP"), QStringLiteral("PersonName"),
                           QStringLiteral("IdentityCardCode"), QStringLiteral("IdentityCardName"),
                           QStringLiteral("IdentityCardNumber"), QStringLiteral("IdentityCardDate")},
                  {nd, 0, names.at(i), kPassportCode, RussianPassportName(), passports.at(i), dates.at(i)});
}

namespace {

struct Buffers
{
    WorkplaceBuffer transport {QStringLiteral("BUF_QENTRANSP")};
    WorkplaceBuffer containers {QStringLiteral("BUF_QENDOPCONTNR")};
    WorkplaceBuffer packages {QStringLiteral("BUF_QENDOPPACK")};
    WorkplaceBuffer documents {QStringLiteral("BUF_QENDOPDOCS")};
    explicit Buffers(Database &db)
    {
        // The database must be set before ready is called, as ready refuses a buffer without one.
        for (WorkplaceBuffer *b : {&transport, &containers, &packages, &documents})
            b->db = &db;
    }
};

// Null means the query failed and has been reported; a document that is not there gives an empty
// recordset instead. Callers have to check both.
std::unique_ptr<Recordset> rowsOf(Database &db, const QString &table, const QString &nd, bool goods)
{
    const QString sql = QStringLiteral("SELECT * FROM ") + table + QStringLiteral(" WHERE ND = ?")
                      + (goods ? QStringLiteral(" ORDER BY G32") : QString());
    std::unique_ptr<Recordset> rs = Recordset::open(db, sql, Recordset::Snapshot, {nd});
    if (!rs) {
        ErrorHandle::ShowPendingError(place(table));
        PendingError::clear();
    }
    return rs;
}

// Rounds to the nearest whole number, so 2.6 places become 3 instead of being cut to 2.
int wholePlaces(const QString &text)
{
    return static_cast<int>(std::lround(mdlDecimalInString::ToDouble(text)));
}

void declarationHeader(Buffers &b, const Recordset &h, const QString &nd)
{
    FillBufTransport(b.transport, textOf(h, QStringLiteral("G181")), textOf(h, QStringLiteral("G251")),
                     textOf(h, QStringLiteral("Trailer")), textOf(h, QStringLiteral("Trailer2")), nd, QStringLiteral("18"));
}

void declarationGoods(Buffers &b, const Recordset &g, const QString &nd)
{
    // A goods row without a number is read as item 0, and its packages and containers are stored
    // under 0.
    const int g32 = g.value(QStringLiteral("G32")).toInt();
    FillBufPackages(b.packages, nd, g32, textOf(g, QStringLiteral("G318")), textOf(g, QStringLiteral("G313")),
                    wholePlaces(textOf(g, QStringLiteral("G311"))));
    FillBufContainers(b.containers, nd, g32, textOf(g, QStringLiteral("G3161")));
}

// The carnet's transport documents: its header's list where it has one, else those of its consignments.
void carnetHeader(Buffers &b, Database &db, const Recordset &h, const QString &nd)
{
    FillBufContainers(b.containers, nd, 1, textOf(h, QStringLiteral("G3161")));
    // The presence of the column decides, not its content: a header with an empty N_TD adds no
    // documents, and the consignments are not read.
    if (h.hasField(QStringLiteral("N_TD"))) {
        FillBufTransportDocs(b.documents, nd, textOf(h, QStringLiteral("N_TD")), 1);
        return;
    }
    std::unique_ptr<Recordset> consignments = Recordset::open(
        db, QStringLiteral("SELECT N_TD FROM jTIR_XX_CSGNT WHERE ND = ? ORDER BY Counter"), Recordset::Snapshot, {nd});
    // Consignments naming the same transport document add it once, because FillBufTransportDocs
    // looks for it first.
    for (; consignments && !consignments->isEOF(); consignments->moveNext())
        FillBufTransportDocs(b.documents, nd, textOf(*consignments, QStringLiteral("N_TD")), 1);
}

void carnetGoods(Buffers &b, const Recordset &g, const QString &nd)
{
    // Documents the header already put under item 1 are not repeated for the goods item.
    FillBufTransportDocs(b.documents, nd, textOf(g, QStringLiteral("N_TTH")), g.value(QStringLiteral("G32")));
}

} // namespace

// Kinds 0 to 3 are handled as declarations and 5 to 8 as carnets; another kind is refused before
// any buffer is touched. That refusal is the only false result.
bool FillWorkplaceBuffers(Database &db, int kind, const QStringList &numbers)
{
    const bool declaration = kind >= 0 && kind <= 3;
    const bool carnet = kind >= 5 && kind <= 8;
    if (!declaration && !carnet) {
        MsgBox(QStringLiteral("Не предусмотрена подготовка к выгрузке данных для этого журнала."), MessageSeam::Exclamation);
        return false;
    }
    Buffers b(db);
    // Every buffer holds the items of this preparation alone, also where no document has any.
    for (WorkplaceBuffer *buffer : {&b.transport, &b.containers, &b.packages, &b.documents})
        ready(*buffer);
    const QString header = Utilities::DocumentTableName(kind, false);
    const QString goods = Utilities::DocumentTableName(kind, true);
    // All headers are read before the first goods row. For carnets this order decides which item a
    // transport document is stored under when both header and goods name it.
    for (const QString &nd : numbers) {
        std::unique_ptr<Recordset> h = rowsOf(db, header, nd, false);
        if (!h || h->isEOF())
            continue;
        if (declaration)
            declarationHeader(b, *h, nd);
        else
            carnetHeader(b, db, *h, nd);
    }
    for (const QString &nd : numbers) {
        std::unique_ptr<Recordset> g = rowsOf(db, goods, nd, true);
        for (; g && !g->isEOF(); g->moveNext()) {
            if (declaration)
                declarationGoods(b, *g, nd);
            else
                carnetGoods(b, *g, nd);
        }
    }
    // An error left over from the reading is shown once at the end, and the rows already inserted
    // stay.
    if (PendingError::isSet()) {
        ErrorHandle::ShowPendingError(QStringLiteral("при подготовке временных данных"));
        PendingError::clear();
    }
    return true;
}

// Works on the current journal and the documents last selected in the chooser; without an open
// archive it returns false and shows no message.
bool PrepareXmlBuffers()
{
    if (!gArchiveDb || !gArchiveDb->isOpen())
        return false;
    return FillWorkplaceBuffers(*gArchiveDb, CurrentDocument::DocId(), ChoiceDocFormSelection::lastSelectedNds());
}

} // namespace mdlReadWrite
