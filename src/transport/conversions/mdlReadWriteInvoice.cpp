/*
 * Merges invoices of the transport-documents database into a declaration of the archive. For each
 * invoice the goods rows are loaded into memory, every line is added to a row matched by code or
 * picked by the user, or to a new row, and the changed rows are written back. The header follows,
 * because it needs the row count and container flag the lines produced. A package runs this for
 * its invoices within one outer transaction. Separate functions empty the invoice columns again.
 */
#include "transport/conversions/mdlReadWriteInvoice.h"

#include "archive/disk/mdlReadWriteFieldRules.h"
#include "documents/kinds/mdlButtonsDocument.h"
#include "foundation/db/Database.h"
#include "foundation/db/DbTypes.h"
#include "foundation/db/QENDeclarations.h"
#include "foundation/db/Recordset.h"
#include "foundation/db/zavUtilitiesDBSql.h"
#include "foundation/errors/ErrorHandle.h"
#include "foundation/errors/MessageSeam.h"
#include "foundation/errors/PendingError.h"
#include "foundation/text/DateUtilities.h"
#include "foundation/text/StringUtilitiesWrap.h"
#include "foundation/text/mdlDecimalInString.h"
#include "foundation/text/zavUtilitiesObjects.h"
#include "foundation/ui/mdlStatusLine.h"
#include "reference/classifiers/mdlClassificatorCommon.h"
#include "reference/commodity/mdlRJDeclarations.h"
#include "reference/currency/ValutaClass.h"
#include "reference/currency/mdlValuta.h"
#include "reference/info/mdlInfo.h"
#include "rules/values/mdlEditAutoValues.h"
#include "shell/databases/ProgramDatabases.h"
#include "transport/conversions/ConversionDeclaration.h"
#include "transport/conversions/ConversionFields.h"
#include "transport/conversions/ConversionWrite.h"

#include <QHash>
#include <QVector>

namespace mdlReadWrite {

using namespace ConversionFields;

namespace {

// The invoice columns of a goods row.
const QStringList &invoiceColumns()
{
    // The list serves twice: its order gives the first slots of workedColumns(), and
    // ClearInvoiceDataInCargo sets each of these columns to Null. A column added here is therefore
    // also cleared there.
    static const QStringList columns {QStringLiteral("G444NCD"), QStringLiteral("G444DCD"), QStringLiteral("G446"),
                                      QStringLiteral("G446Add"), QStringLiteral("G311"), QStringLiteral("G3160"),
                                      QStringLiteral("G3161"), QStringLiteral("G42"), QStringLiteral("G45"),
                                      QStringLiteral("G46"), QStringLiteral("G35"), QStringLiteral("NETTO"),
                                      QStringLiteral("G41A"), QStringLiteral("G317A"), QStringLiteral("G315A")};
    return columns;
}

// Null counts as 0, so a sum can start from an empty field; a value held as text goes through the
// decimal parser.
double number(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return 0.0;
    switch (v.typeId()) {
    case QMetaType::Double: case QMetaType::Float: case QMetaType::Int: case QMetaType::LongLong: case QMetaType::Short:
        return v.toDouble(); // a number held as a number needs no text
    default:
        return mdlDecimalInString::ToDouble(v);
    }
}

QString plain(const QVariant &v)
{
    return v.isValid() && !v.isNull() ? v.toString() : QString();
}

QString dateText(const QVariant &v)
{
    return v.isValid() && !v.isNull() ? DateUtilities::FormatDateText(v, true) : QString();
}

// The goods columns the conversion reads and writes, in the order of their slots.
const QStringList &workedColumns()
{
    // G031 has to stay last, because load() drops the last name from what it reads. There are 18
    // columns, which fit the 32 bits of GoodsItem::changed.
    static const QStringList columns = invoiceColumns() + QStringList {QStringLiteral("G33"), QStringLiteral("G312"),
                                                                       QStringLiteral("G031")};
    return columns;
}

// The slot of a column of workedColumns().
int slotOf(const QString &column)
{
    static const QHash<QString, int> slots = [] {
        QHash<QString, int> h;
        for (int i = 0; i < workedColumns().size(); ++i)
            h.insert(workedColumns().at(i), i);
        return h;
    }();
    // get() and set() use the slot without a check, so they may only be given names from
    // workedColumns(); -1 is no valid position.
    return slots.value(column, -1);
}

// One goods row of the declaration as the conversion holds it until it is written.
struct GoodsItem
{
    Recordset::Bookmark bookmark = -1; // -1: a row made here, not written yet
    bool added = false;                // a row made here and written: its bookmark is of the added rows
    int g32 = 0;
    QVector<QVariant> values = QVector<QVariant>(workedColumns().size()); // by slot
    // Bit n stands for slot n: a change of G311, which has slot 4, sets the value 16. Zero means
    // that flush() can pass over the row.
    quint32 changed = 0;                                                     // a bit per slot
};

// The goods rows of a declaration, read once, found by the first codeLen
// characters of their codes through a table, and written back once.
class DeclarationGoods
{
public:
    bool load(const QString &nd, int codeLen)
    {
        m_nd = nd;
        m_codeLen = codeLen;
        QStringList read = workedColumns();
        read.removeLast(); // G031 is only written
        // Only the columns worked on are read; rows are added through a recordset of every column.
        const QString sql = QStringLiteral("SELECT G32, ") + read.join(QStringLiteral(", "))
            + QStringLiteral(" FROM QENDOP WHERE ND = ? ORDER BY G32");
        // The result is tested again after WriteStep, because a failure that was reported and
        // passed over also returns true and leaves a recordset unusable.
        if (!WriteStep([&] {
                m_rs = Recordset::open(*gArchiveDb, sql, Recordset::Dynaset, {nd});
                m_adding = Recordset::open(*gArchiveDb, QStringLiteral("SELECT * FROM QENDOP WHERE 1 = 0"), Recordset::Dynaset);
                return m_rs && m_rs->isOpen() && m_adding && m_adding->isOpen();
            }) || !m_rs || !m_rs->isOpen() || !m_adding || !m_adding->isOpen())
            return false;
        for (m_rs->moveFirst(); !m_rs->isEOF(); m_rs->moveNext()) {
            GoodsItem item;
            item.bookmark = m_rs->bookmark();
            item.g32 = m_rs->value(QStringLiteral("G32")).toInt();
            // G32 is column 0 of the statement, so slot 0 is found in column 1. This holds only
            // while the SELECT lists the columns in slot order.
            for (int c = 0; c < read.size(); ++c)
                item.values[c] = m_rs->value(c + 1);
            m_items.append(item);
            index(int(m_items.size()) - 1);
        }
        return true;
    }

    int size() const { return int(m_items.size()); }
    int g32(int i) const { return m_items.at(i).g32; }
    QVariant get(int i, const QString &column) const { return m_items.at(i).values.at(slotOf(column)); }
    QString text(int i, const QString &column) const { return plain(get(i, column)); }
    void set(int i, const QString &column, const QVariant &v)
    {
        const int slot = slotOf(column);
        m_items[i].values[slot] = v;
        m_items[i].changed |= 1u << slot;
    }
    // The width comes from the recordset of the rows read, which lacks G031; for that column the
    // answer would be 0.
    int width(const QString &column) const { return ConversionFields::width(*m_rs, column); }

    // The first row (in item order) whose code begins with code; -1 when none.
    int find(const QString &code) const
    {
        // Without this test an empty code would be a prefix of every code and match the first row.
        if (code.isEmpty())
            return -1;
        // A code of full length is looked up in the table, a shorter one by going through the
        // rows. With codeLen 4, "8471" uses the table, while "84" finds the first row whose code
        // starts with 84.
        if (code.size() >= m_codeLen)
            return m_byPrefix.value(code.left(m_codeLen).toUpper(), -1);
        for (int i = 0; i < m_items.size(); ++i)
            if (text(i, QStringLiteral("G33")).startsWith(code, Qt::CaseInsensitive))
                return i;
        return -1;
    }

    // Makes a row in memory only; flush() stores it. The integer division for G031 gives 1 for
    // item 1, 2 for items 2 to 4 and 3 for item 5: (5 + 4) / 3 = 3.
    int add(int number, const QString &code)
    {
        GoodsItem item;
        item.g32 = number;
        m_items.append(item);
        const int i = int(m_items.size()) - 1;
        set(i, QStringLiteral("G33"), code);
        set(i, QStringLiteral("G031"), (number + 4) / 3);
        // Comes after G33 is set, since index() reads the code from the row. Later lines with the
        // same prefix then find this row too.
        index(i);
        return i;
    }

    // Every changed row written; false when the user cancelled at a lock.
    bool flush(int kind)
    {
        for (GoodsItem &item : m_items) {
            if (item.changed == 0)
                continue;
            bool written = false;
            const bool adding = item.bookmark < 0;
            // A bookmark is valid only in the recordset it came from, so a row added by an earlier
            // flush is edited through m_adding and a row that was read through m_rs.
            Recordset &rs = adding || item.added ? *m_adding : *m_rs;
            const bool go = WriteStep([&] {
                const bool started = adding ? rs.addNew() : rs.setBookmark(item.bookmark) && rs.edit();
                if (!started)
                    return false;
                // A new row also needs its key, its item number and the fields of its kind, none
                // of which are tracked as changed slots.
                if (adding) {
                    rs.setValue(QStringLiteral("ND"), m_nd);
                    rs.setValue(QStringLiteral("G32"), item.g32);
                    SetJournalTypeFields(rs, kind);
                    PendingError::clear();
                }
                // Columns that were not set are left out, so an edited row keeps what the archive
                // holds in them.
                for (int c = 0; c < workedColumns().size(); ++c)
                    if (item.changed & (1u << c))
                        put(rs, workedColumns().at(c), item.values.at(c), false);
                written = rs.update();
                if (!written)
                    rs.cancelUpdate();
                return written;
            });
            if (!go)
                return false;
            // With its bookmark remembered, a row changed after this flush is edited next time
            // instead of being added twice. This happens when pickGoodsRow() flushes in the middle
            // of the lines.
            if (written && adding) {
                item.bookmark = m_adding->lastModified();
                item.added = true;
            }
            // Also cleared when WriteStep reported a failure and went on, so the same values are
            // not tried again at the next flush.
            item.changed = 0;
        }
        return true;
    }

private:
    void index(int i)
    {
        if (m_codeLen <= 0)
            return;
        const QString code = text(i, QStringLiteral("G33")).trimmed();
        // The inner value() returns the entry already there, so the earliest row keeps the prefix:
        // if rows 2 and 5 both begin with 8471, the table still points to row 2. find() relies on
        // this for its first match.
        if (code.size() >= m_codeLen)
            m_byPrefix.insert(code.left(m_codeLen).toUpper(), m_byPrefix.value(code.left(m_codeLen).toUpper(), i));
    }

    std::unique_ptr<Recordset> m_rs;     // the rows read, edited in place
    std::unique_ptr<Recordset> m_adding; // the rows added
    QString m_nd;
    int m_codeLen = 0;
    QVector<GoodsItem> m_items;
    QHash<QString, int> m_byPrefix;
};

// What one conversion keeps over its lines.
struct InvoiceRun
{
    QString nd;
    // codeLen 0 turns matching by code off, invoiceNoMode -1 leaves the invoice number alone, and
    // a non-zero askMode lets the user pick a row. before is the number of rows at the start,
    // count the number including those added since.
    int codeLen = 0, invoiceNoMode = 0, askMode = 0, before = 0, count = 0, kind = 0;
    QVariant invoiceNo, invoiceDate;
    // invoiceText holds the full number with its date, headText the same with the number cut to
    // the width of G444NCD.
    QString invoiceText, headText;
    bool containers = false;
    bool showsG45 = false, showsG46 = false;
    // Units already looked up by goods code, so that lines with the same code ask the commodity
    // data once.
    QHash<QString, QString> unitOfCode;
};

void addSum(DeclarationGoods &goods, int i, const QString &column, const QVariant &line, bool zeroAsNull)
{
    const double sum = number(goods.get(i, column)) + number(line);
    goods.set(i, column, zeroAsNull && sum == 0 ? DbTypes::null() : QVariant(sum));
}

void addDescription(DeclarationGoods &goods, int i, const QString &desc)
{
    const QString held = goods.text(i, QStringLiteral("G312")).trimmed();
    if (desc.isEmpty())
        return;
    // The blanks around both texts make this a search for whole words, whatever their case: with
    // "RED PAPER" held, "PAPER" is not added again, but "PAP" is.
    if ((QLatin1Char(' ') + held.toUpper() + QLatin1Char(' ')).contains(QLatin1Char(' ') + desc.toUpper() + QLatin1Char(' ')))
        return;
    goods.set(i, QStringLiteral("G312"), held.isEmpty() ? desc : held + QLatin1Char(' ') + desc);
}

void addContainers(DeclarationGoods &goods, int i, const QString &lineNumbers, InvoiceRun &run)
{
    const QString u = goods.text(i, QStringLiteral("G3161")).trimmed().toUpper();
    const QString v = lineNumbers.trimmed().toUpper();
    // The line's numbers are compared and added as one text, not number by number. "A1" held and
    // "B2" in the line give "A1,B2".
    if (!v.isEmpty() && !u.contains(v)) {
        const QString joined = u.isEmpty() ? v : u + QLatin1Char(',') + v;
        const int w = goods.width(QStringLiteral("G3161"));
        goods.set(i, QStringLiteral("G3161"), w > 0 ? joined.left(w) : joined);
    }
    // A digit anywhere in the line's text marks the whole run as having containers, even when the
    // row already held that text; fillHeader() turns this into g19.
    for (const QChar ch : v)
        run.containers = run.containers || ch.isDigit();
}

void addUnitQuantity(DeclarationGoods &goods, int i, const QString &code, const Recordset &line, InvoiceRun &run)
{
    QString unitName;
    // The unit is settled once per row: a row that already has G41A keeps it, and its stored name
    // is used for the comparison below.
    if (goods.text(i, QStringLiteral("G41A")).isEmpty()) {
        if (!run.unitOfCode.contains(code))
            run.unitOfCode.insert(code, mdlRJDeclarations::RJUnitsByPartialCode(code));
        const QString unit = run.unitOfCode.value(code);
        unitName = unit.isEmpty() ? QString() : mdlInfo::GetUnitName(unit);
        PendingError::clear();
        goods.set(i, QStringLiteral("G41A"), unit);
        const int w = goods.width(QStringLiteral("G317A"));
        goods.set(i, QStringLiteral("G317A"), w > 0 ? unitName.left(w) : unitName);
    } else {
        unitName = goods.text(i, QStringLiteral("G317A"));
    }
    // A count is only added when it is in the row's own unit, ignoring case; quantities in
    // different units cannot be summed.
    if (text(line, QStringLiteral("Unit")).compare(unitName, Qt::CaseInsensitive) == 0)
        addSum(goods, i, QStringLiteral("G315A"), value(line, QStringLiteral("Count")), false);
}

// The invoice's text among the further invoices of the row, cut into G446 and G446Add.
void addFurtherInvoice(DeclarationGoods &goods, int i, const InvoiceRun &run)
{
    QString list = goods.text(i, QStringLiteral("G446"));
    // Whole entries between commas are compared, so "12" is still added when the list holds only
    // "123".
    if (!list.split(QLatin1Char(',')).contains(run.invoiceText))
        list = list.isEmpty() ? run.invoiceText : list + QLatin1Char(',') + run.invoiceText;
    const int w = goods.width(QStringLiteral("G446"));
    // Width 0 means that the column sets no limit, so the list then needs no second column.
    if (w == 0 || list.size() <= w) {
        goods.set(i, QStringLiteral("G446"), list);
        return;
    }
    goods.set(i, QStringLiteral("G446"), StringUtilities::TakeLine(list, w, false));
    // The part that TakeLine left in list continues in G446Add.
    QString rest = list.trimmed();
    goods.set(i, QStringLiteral("G446Add"), StringUtilities::TakeLine(rest, goods.width(QStringLiteral("G446Add")), false));
}

void writeInvoiceNumber(DeclarationGoods &goods, int i, const InvoiceRun &run)
{
    const QString held = goods.text(i, QStringLiteral("G444NCD"));
    // The first invoice of a row takes G444NCD and G444DCD. A different one that comes later goes
    // to the list in G446.
    if (held.isEmpty()) {
        goods.set(i, QStringLiteral("G444NCD"), run.invoiceNo);
        goods.set(i, QStringLiteral("G444DCD"), run.invoiceDate);
        return;
    }
    const QString date = dateText(goods.get(i, QStringLiteral("G444DCD")));
    // Built in the same form as headText, number and date joined by the same word, because the two
    // are compared as texts.
    const QString heldText = date.isEmpty() ? held : held + QStringLiteral(" от ") + date;
    if (heldText != run.headText)
        addFurtherInvoice(goods, i, run);
}

// The user picks the goods row of a line that matches none by code; -1 when none is picked.
int pickGoodsRow(DeclarationGoods &goods, const QString &code, const QString &desc, const Recordset &line,
                 const InvoiceRun &run)
{
    using zavUtilitiesDB::QuoteSqlText;
    // The list shown to the user is read from the archive by SQL, so rows and sums still held in
    // memory have to be stored first.
    if (!goods.flush(run.kind))
        return -1;
    // The line's own values are repeated as constant columns beside each goods row, which lets the
    // user compare both in one list. They are quoted into the text because the selection takes a
    // finished statement.
    const QString sql = QStringLiteral("SELECT G32, G33, G312, G444NCD AS [Инвойс в декларации], "
                                       "G444DCD AS [Дата инвойса в декларации], G446 AS [Инвойс2 в декларации], ")
        + QuoteSqlText(code) + QStringLiteral(" AS [Код в инвойсе], ") + QuoteSqlText(desc)
        + QStringLiteral(" AS [Описание в инвойсе], ") + QuoteSqlText(run.invoiceText) + QStringLiteral(" AS [Новый инвойс], ")
        + QuoteSqlText(text(line, QStringLiteral("G32"))) + QStringLiteral(" AS [Номер в инвойсе] FROM QENDOP WHERE ND = ")
        + QuoteSqlText(run.nd) + QStringLiteral(" ORDER BY G32");
    QStringList values;
    mdlClassificatorCommon::SelectClassifValues(QStringLiteral("Выбор товара из декларации для товара инвойса"),
                                                gArchiveDb.get(), sql, QStringLiteral("G32"), QStringLiteral("G312"), 8,
                                                values);
    PendingError::clear();
    if (values.isEmpty() || values.first().isEmpty())
        return -1;
    // The user's choice comes back as an item number, which is turned into a position here; the
    // two are different things, as positions start at 0.
    for (int i = 0; i < goods.size(); ++i)
        if (QString::number(goods.g32(i)) == values.first().trimmed())
            return i;
    return -1;
}

// Step 8 for one line; false when the user cancelled at a lock.
bool convertLine(DeclarationGoods &goods, const Recordset &line, InvoiceRun &run)
{
    const QString desc = text(line, QStringLiteral("G312")).trimmed();
    QString code = text(line, QStringLiteral("G33")).trimmed();
    int found = -1;
    // With codeLen 0 nothing is searched and the code stays whole, so each line makes a new row
    // unless the user picks one.
    if (run.codeLen > 0) {
        code = code.left(run.codeLen);
        found = goods.find(code);
    }
    if (run.askMode && found < 0) {
        found = pickGoodsRow(goods, code, desc, line, run);
        // Answering No leaves this line out and goes on with the next one, hence true; Yes falls
        // through and adds a row.
        if (found < 0
            && MsgBox(QStringLiteral("Среди образцовых товаров декларации не удалось найти соответствующий этому товару инвойса ")
                          + run.invoiceText + QStringLiteral("\n\n") + code + QLatin1Char(' ') + desc
                          + QStringLiteral("\n\nДобавить товар в декларацию?"),
                      MessageSeam::YesNo | MessageSeam::Question)
                   == MessageSeam::No)
            return true;
    }
    const bool isNew = found < 0;
    // The new item number follows the row count, which presumes that the existing rows are
    // numbered from 1 without gaps. With three rows the new one becomes item 4.
    const int i = isNew ? goods.add(++run.count, text(line, QStringLiteral("G33")).trimmed()) : found;
    if (!isNew)
        goods.set(i, QStringLiteral("G33"), code);
    addSum(goods, i, QStringLiteral("G311"), value(line, QStringLiteral("g311")), true);
    // In ask mode the rows that were there before this invoice keep their description; only rows
    // added during the run gather further texts.
    if (isNew)
        goods.set(i, QStringLiteral("G312"), desc);
    else if (!run.askMode || goods.g32(i) > run.before)
        addDescription(goods, i, desc);
    addSum(goods, i, QStringLiteral("G3160"), value(line, QStringLiteral("G3160")), true);
    addContainers(goods, i, text(line, QStringLiteral("G3161")), run);
    addSum(goods, i, QStringLiteral("G42"), value(line, QStringLiteral("Price")), false);
    if (run.showsG45) {
        // Worked out from the whole G42 after the line's price was added, not from that price
        // alone, so it has to follow the addSum above.
        const double customs = mdlEditAuto::CustCostOf(number(goods.get(i, QStringLiteral("G42"))));
        goods.set(i, QStringLiteral("G45"), customs);
        // Needs both boxes shown and a price that is not zero; otherwise G46 keeps what it held.
        if (number(goods.get(i, QStringLiteral("G42"))) != 0 && run.showsG46)
            goods.set(i, QStringLiteral("G46"), mdlEditAuto::StatCostOf(customs));
    }
    addSum(goods, i, QStringLiteral("G35"), value(line, QStringLiteral("G35")), false);
    addSum(goods, i, QStringLiteral("NETTO"), value(line, QStringLiteral("G38")), false);
    addUnitQuantity(goods, i, code, line, run);
    if (run.invoiceNoMode != -1)
        writeInvoiceNumber(goods, i, run);
    PendingError::clear();
    return true;
}

std::unique_ptr<Recordset> invoiceLines(Database &transp, const QString &invoiceNd)
{
    // Lines without a goods code make no goods row, though lineSums() still counts their price,
    // places and weight.
    QString sql = QStringLiteral("SELECT * FROM InvoiceDop WHERE ND = ? AND NPP = 1 AND G33 IS NOT NULL AND Trim(G33) <> ''");
    bool typed = false;
    // RecordType is looked for first, because naming a column the table lacks would make the whole
    // query fail.
    for (const DbTypes::FieldInfo &c : transp.columns(QStringLiteral("InvoiceDop")))
        typed = typed || c.name.compare(QStringLiteral("RecordType"), Qt::CaseInsensitive) == 0;
    if (typed)
        sql += QStringLiteral(" AND (RecordType IN (0, 1) OR RecordType IS NULL)");
    return Recordset::open(transp, sql + QStringLiteral(" ORDER BY G32"), Recordset::Snapshot, {invoiceNd});
}

// Sums over every line of the invoice: prices, places, gross weights.
void lineSums(Database &transp, const QString &invoiceNd, double &price, double &places, double &gross)
{
    const auto rs = Recordset::open(transp,
                                    QStringLiteral("SELECT Sum(PRICE) AS G222, Sum(G311) AS G06, Sum(G35) AS G35_Total "
                                                   "FROM InvoiceDop WHERE ND = ?"),
                                    Recordset::Snapshot, {invoiceNd});
    // Sum over no rows gives Null, which number() turns into 0. If the query fails, the caller's
    // starting values stay.
    if (rs && rs->hasCurrent()) {
        price = number(rs->value(0));
        places = number(rs->value(1));
        gross = number(rs->value(2));
    }
    ErrorHandle::ShowPendingError();
}

void fillHeader(Database &transp, Recordset &header, const Recordset &invoice, const QString &invoiceNd, int partiesMode,
                const InvoiceRun &run)
{
    // A "1" set by an earlier invoice is kept, so one invoice with containers is enough for the
    // whole declaration.
    if (text(header, QStringLiteral("g19")) != QLatin1String("1"))
        put(header, QStringLiteral("g19"), run.containers ? QStringLiteral("1") : QStringLiteral("0"));
    if (partiesMode != -1) {
        // Each pair names the invoice column and then the header column. The first four have the
        // same name on both sides; the others are renamed, so the invoice's M091 goes to M081.
        static const char *const parties[][2] = {{"M021", "M021"}, {"G021", "G021"}, {"G022", "G022"}, {"G023", "G023"},
                                                 {"M091", "M081"}, {"G091", "G081"}, {"G092", "G082"}, {"G093", "G083"}};
        for (const auto &p : parties)
            put(header, QString::fromLatin1(p[1]), value(invoice, QString::fromLatin1(p[0])), true);
    }
    const QString currency = text(invoice, QStringLiteral("G221"));
    put(header, QStringLiteral("G221"), value(invoice, QStringLiteral("G221")));
    put(header, QStringLiteral("G221_BUK"), mdlInfo::GetValutaBuk(currency));
    // Tests the code just written to the header. The rate comes from the shared currency object,
    // which convertInvoice() set to the same code before the lines were processed.
    if (text(header, QStringLiteral("G221")).size() == 3)
        put(header, QStringLiteral("G23"), mdlValuta::gValutaDoc().Cours());
    put(header, QStringLiteral("G05"), qMax(run.count, 1));
    // The formula add() uses for G031, so it matches the last item: 4 goods give 8 / 3 = 2, 5 give
    // 3, and a declaration without goods still gets 1.
    put(header, QStringLiteral("G032"), (run.count + 4) / 3);
    double total = GetInvoiceTotal(invoice);
    double gross = number(value(invoice, QStringLiteral("BruttoTotal")));
    double places = number(value(invoice, QStringLiteral("MestTotal")));
    double linePrice = 0, linePlaces = 0, lineGross = 0;
    lineSums(transp, invoiceNd, linePrice, linePlaces, lineGross);
    // An invoice without a total counts the sum of its lines, added to what earlier invoices gave.
    if (total == 0)
        total = linePrice;
    if (gross == 0)
        gross = lineGross;
    if (places == 0)
        places = linePlaces;
    // Added to the value held, so several invoices pile up: 100 in the header and 50 from this
    // invoice give 150. A total of 0 or less leaves the field as it is.
    if (total > 0)
        put(header, QStringLiteral("G222"), number(value(header, QStringLiteral("G222"))) + total);
    if (gross > 0)
        put(header, QStringLiteral("G35_NTF"), number(value(header, QStringLiteral("G35_NTF"))) + gross);
    if (places > 0)
        put(header, QStringLiteral("G06"), number(value(header, QStringLiteral("G06"))) + places);
    PendingError::clear();
}

bool convertInvoice(Database &transp, const QString &nd, const QString &invoiceNd, InvoiceRun &run, int partiesMode)
{
    const auto invoice = Recordset::open(transp, QStringLiteral("SELECT * FROM InvoicePrim WHERE ND = ? AND NPP = 1"),
                                         Recordset::Snapshot, {invoiceNd});
    PendingError::clear();
    if (!invoice || !invoice->hasCurrent())
        return false;
    const auto lines = invoiceLines(transp, invoiceNd);
    ErrorHandle::ShowPendingError();
    // The declaration is not made here; its header has to be in place before the conversion
    // starts.
    if (!DeclarationExists(nd))
        return false;
    DeclarationGoods goods;
    if (!goods.load(nd, run.codeLen))
        return false;
    // Both start at the number of rows loaded. before stays as it is, while count rises with each
    // row added and ends up in G05.
    run.before = run.count = goods.size();
    const QString currency = text(*invoice, QStringLiteral("G221"));
    // Set ahead of the lines and the header, since fillHeader() asks this object for the rate. A
    // code of another length leaves the previous currency in place.
    if (currency.size() == 3)
        mdlValuta::gValutaDoc().setCode(currency);
    run.invoiceNo = value(*invoice, QStringLiteral("InvoiceNo"));
    run.invoiceDate = value(*invoice, QStringLiteral("InvoiceDate"));
    const QString date = dateText(run.invoiceDate);
    const QString number = plain(run.invoiceNo);
    const QString after = date.isEmpty() ? QString() : QStringLiteral(" от ") + date;
    run.invoiceText = number + after;
    const int w = goods.width(QStringLiteral("G444NCD"));
    // Cut as the column stores it, so that a row read back from the archive compares equal: with
    // width 5 the number 1234567 is held as 12345.
    run.headText = (w > 0 ? number.left(w) : number) + after;
    run.showsG45 = userShowsBox(QStringLiteral("G45"));
    run.showsG46 = userShowsBox(QStringLiteral("G46"));
    for (; lines && !lines->isEOF(); lines->moveNext())
        if (!convertLine(goods, *lines, run))
            return false;
    // The rows have to be in the archive before the two UPDATE statements at the end, which would
    // otherwise miss the new ones.
    if (!goods.flush(run.kind))
        return false;
    const auto header = EditDeclarationHeader(nd);
    if (!header)
        return false;
    fillHeader(transp, *header, *invoice, invoiceNd, partiesMode, run);
    if (!WriteStep([&] { return header->update(); })) {
        header->cancelUpdate();
        return false;
    }
    // Read back from the header, so that every goods row carries the same G032 as the header,
    // including rows this invoice did not touch.
    const QVariant sheets = value(*header, QStringLiteral("G032"));
    if (!sheets.isNull() && !ArchiveStatement(QStringLiteral("UPDATE QENDOP SET G032 = ? WHERE ND = ?"), {sheets, nd}))
        return false;
    // Item 1 may have been in the declaration already, in which case add() never gave it its G031.
    return ArchiveStatement(QStringLiteral("UPDATE QENDOP SET G031 = 1 WHERE ND = ? AND G32 = 1"), {nd});
}

} // namespace

bool ConvertInvoiceToGTD(const QString &nd, const QString &invoiceNd, int codeLen, int partiesMode, int invoiceNoMode,
                         int askMode)
{
    zavUtilities::BusyCursorGuard busy;
    mdlStatusLine::SetStatusText(QStringLiteral("Идет конвертация из инвойса..."));
    bool done = false;
    Database *transp = QENDeclarations::GetTranspDatabase();
    if (transp && gArchiveDb) {
        InvoiceRun run;
        run.nd = nd;
        run.codeLen = codeLen;
        run.invoiceNoMode = invoiceNoMode;
        run.askMode = askMode;
        run.kind = mdlButtons::CurrentKind();
        ConversionWrite write(QStringLiteral("ConvertInvoiceToGTD"));
        // The order of the chain matters: commit() is reached only after a complete conversion. In
        // the other cases write goes out of scope uncommitted and rolls everything back.
        done = write.begun() && convertInvoice(*transp, nd, invoiceNd, run, partiesMode) && write.commit();
    }
    mdlStatusLine::ClearStatusText();
    return done;
}

double GetInvoiceTotal(const Recordset &invoiceHeader)
{
    // The table may lack TotalPrice, so it is checked first. A TotalPrice of 0 counts as not
    // given, and Total is used instead.
    const double price = invoiceHeader.hasField(QStringLiteral("TotalPrice"))
        ? number(invoiceHeader.value(QStringLiteral("TotalPrice"))) : 0.0;
    const double total = price != 0 ? price : number(value(invoiceHeader, QStringLiteral("Total")));
    if (PendingError::isSet())
        ErrorHandle::ShowPendingError(QStringLiteral("при получении общей стоимости из инвойса"));
    return total;
}

// Changes only the fields of the current row; the caller has to put it in edit mode before and
// call update() after.
void ClearInvoiceDataInCargo(Recordset &goodsRow)
{
    for (const QString &c : invoiceColumns())
        put(goodsRow, c, DbTypes::null());
    if (PendingError::isSet())
        ErrorHandle::ShowPendingError(QStringLiteral("при очистке данных инвойса в товаре декларации"));
}

// Opens no transaction of its own: when the user gives up at a row, the rows before it have
// already been updated.
void ClearInvoiceDataInDeclCargoes(const QString &nd)
{
    const QString place = QStringLiteral("при очистке данных инвойса в товарах декларации ") + nd;
    std::unique_ptr<Recordset> goods;
    while (!(goods = Recordset::open(*gArchiveDb, QStringLiteral("SELECT * FROM QENDOP WHERE ND = ?"), Recordset::Dynaset, {nd}))
           || !goods->isOpen()) {
        if (ErrorHandle::HandleDbError(place) != ErrorHandle::Retry) {
            PendingError::clear();
            return;
        }
        PendingError::clear();
    }
    for (goods->moveFirst(); !goods->isEOF(); goods->moveNext()) {
        // The comma runs the clearing between edit() and update(), so each retry repeats all three
        // steps after cancelUpdate() has ended the failed attempt.
        while (!goods->edit() || (ClearInvoiceDataInCargo(*goods), !goods->update())) {
            goods->cancelUpdate();
            if (ErrorHandle::HandleDbError(place) != ErrorHandle::Retry) {
                PendingError::clear();
                return;
            }
            PendingError::clear();
        }
    }
}

// nd works both ways: a given number is extended, an empty one is replaced by the number of the
// declaration made here. Having no package, no database or no matching documents is a success with
// nothing done.
bool ConvertPackageInvoicesToGTD(qint32 packageId, QString &nd, int codeLen, int invoiceNoMode, int askMode)
{
    Database *transp = QENDeclarations::GetTranspDatabase();
    if (packageId <= 0 || !transp || !transp->tableExists(QStringLiteral("Package")))
        return true;
    QString invoiceNd;
    const auto rows = Recordset::open(*transp,
                                      QStringLiteral("SELECT Package.Name, PackageContent.DOC_ID FROM Package INNER JOIN "
                                                     "PackageContent ON Package.ID = PackageContent.Package_ID WHERE "
                                                     "PackageContent.Package_ID = ? AND PackageContent.doc_type = 2 "
                                                     "ORDER BY PackageContent.ID"),
                                      Recordset::Snapshot, {packageId});
    // The lambda holds nd and invoiceNd by reference, so the message names the invoice being
    // worked on when it is called. Returning its false skips the commit, and write then rolls
    // back.
    const auto fail = [&] {
        ErrorHandle::ShowError(QStringLiteral("Копирование в транзитную декларацию (ND=") + nd
                               + QStringLiteral(") из инвойса (PackageId=") + QString::number(packageId)
                               + QStringLiteral(", ND=") + invoiceNd + QLatin1Char(')'));
        PendingError::clear();
        return false;
    };
    if (!rows || !rows->isOpen())
        return fail();
    if (!rows->hasCurrent())
        return true;
    const int kind = mdlButtons::CurrentKind();
    const QString name = text(*rows, QStringLiteral("Name"));
    // The ConversionWrite inside each ConvertInvoiceToGTD becomes a savepoint of this one. An
    // invoice that fails is undone by itself, and nothing is final until the commit at the end.
    ConversionWrite write(QStringLiteral("ConvertPackageInvoicesToGTD"));
    if (!write.begun())
        return false;
    for (; !rows->isEOF(); rows->moveNext()) {
        invoiceNd = text(*rows, QStringLiteral("DOC_ID"));
        // Only the first invoice takes a number; the later ones find nd filled and go into the
        // same declaration.
        if (nd.isEmpty())
            nd = NewDeclarationNumber(kind);
        if (nd.isEmpty())
            continue;
        if (!EnsureDeclarationHeader(nd, kind, true, name))
            return fail();
        // With -1 for partiesMode the parties of the invoices are not copied into the header.
        ConvertInvoiceToGTD(nd, invoiceNd, codeLen, -1, invoiceNoMode, askMode);
    }
    // Comes after the loop, so that the blank first row is added only when no invoice brought any
    // goods.
    if (!nd.isEmpty() && !EnsureOneGoodsRow(nd, kind))
        return fail();
    return write.commit();
}

} // namespace mdlReadWrite
