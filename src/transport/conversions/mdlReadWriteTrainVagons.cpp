/*
 * Turns wagon rows into the goods rows, wagon list and totals of a declaration that already
 * exists. WagonsPass runs in three steps: prepare loads the goods and transport means, wagon is
 * called once per row, and finish writes the result. Between these steps the goods live in
 * TrainGoods and the sums in WagonTotals, so a goods row touched by many wagons is written once.
 * Transport means that do not fit box 18 are inserted during the pass itself. One ConversionWrite
 * encloses the steps, and a false from any of them ends the conversion before its commit.
 */
#include "transport/conversions/mdlReadWriteTrain.h"

#include "archive/disk/mdlReadWriteFieldRules.h"
#include "documents/session/DocumentHost.h"
#include "foundation/db/Database.h"
#include "foundation/db/DbTypes.h"
#include "foundation/db/Recordset.h"
#include "foundation/errors/PendingError.h"
#include "foundation/text/StringUtilities.h"
#include "foundation/text/mdlDecimalInString.h"
#include "shell/databases/ProgramDatabases.h"
#include "transport/conversions/ConversionDeclaration.h"
#include "transport/conversions/ConversionFields.h"
#include "transport/conversions/ConversionWrite.h"
#include "transport/conversions/TrainAdders.h"

#include <QHash>
#include <QSet>
#include <QStringList>
#include <QVector>

namespace mdlReadWrite {

using namespace ConversionFields;

namespace {

const QString kPlace = QStringLiteral("ConvertTrainDocVagonsToQEN");

QString plain(const QVariant &v)
{
    return v.isValid() && !v.isNull() ? v.toString() : QString();
}

// Fifteen significant digits hide the rounding noise of adding doubles: 0.1 + 0.2 gives 0.3, and a
// whole sum such as 20 has no decimal point.
QString numberText(double v)
{
    return QString::number(v, 'g', 15);
}

// A comma-separated list with the set of its items (upper-cased), so that
// asking for an item never searches the growing text.
class ItemList
{
public:
    // Adds to what is already held. The text "a, B,,b" gives the list "a,B": the empty part is
    // skipped, and b has the same upper-cased key as B.
    void load(const QString &text)
    {
        for (const QString &part : text.split(QLatin1Char(','), Qt::SkipEmptyParts))
            add(part.trimmed());
    }
    bool contains(const QString &item) const { return m_set.contains(item.toUpper()); }
    // True means the item was new. Callers rely on this to count a container once and to mark a
    // row as changed; empty items are refused.
    bool add(const QString &item)
    {
        const QString key = item.toUpper();
        if (item.isEmpty() || m_set.contains(key))
            return false;
        m_set.insert(key);
        m_items << item;
        return true;
    }
    QString text() const { return m_items.join(QLatin1Char(',')); }
    int size() const { return int(m_items.size()); }
    bool isEmpty() const { return m_items.isEmpty(); }
    void clear()
    {
        m_items.clear();
        m_set.clear();
    }

private:
    QStringList m_items;
    QSet<QString> m_set;
};

// One goods row of the declaration as the conversion holds it until it is written once.
struct GoodsRow
{
    int g32 = 0;
    // Chooses between UPDATE and adding a row in flush.
    bool existing = false;
    // Has to be set by whoever edits the fields directly, otherwise flush passes the row over.
    bool changed = false;
    QString g33, g312;
    QVariant g35;  // Null while no weight
    QVariant g311; // packages, a number kept as text
    ItemList containers;
    // The number of containers, raised by one for each new item in the list.
    QVariant g3160;
    ItemList waybills;
    QSet<QString> descriptionsIn; // descriptions (upper-cased) known to stand in g312
};

// The form in which descriptions are compared, so that line breaks, runs of blanks and letter case
// do not keep equal texts apart.
QString descriptionKey(const QString &g312)
{
    return StringUtilities::CollapseBlanks(StringUtilities::LineBreaksToBlanks(g312, false), true).toUpper();
}

// The goods of one declaration, found by code prefix and by description through tables.
class TrainGoods
{
public:
    explicit TrainGoods(TrainAdders &adders) : m_adders(adders) {}

    bool load(const QString &nd)
    {
        m_nd = nd;
        std::unique_ptr<Recordset> rs;
        if (!WriteStep([&] {
                rs = Recordset::open(*gArchiveDb,
                                     QStringLiteral("SELECT G32, G33, G312, G35, G311, G3161, G3160, G442 FROM QENDOP "
                                                    "WHERE ND = ? ORDER BY G32"),
                                     Recordset::Snapshot, {nd});
                return rs && rs->isOpen();
            }, kPlace)
            || !rs || !rs->isOpen())
            return false;
        // The widths are taken from the open recordset, because lists are cut to them long after
        // it is gone.
        for (const char *c : {"G33", "G312", "G311", "G3161", "G3160", "G442"})
            m_widths.insert(QString::fromLatin1(c), width(*rs, QString::fromLatin1(c)));
        // Rows enter in G32 order, so a lower index means an earlier item. Both lookup tables and
        // lastNumber depend on that.
        for (rs->moveFirst(); !rs->isEOF(); rs->moveNext()) {
            GoodsRow row;
            row.existing = true;
            // Values are read by position and must follow the column order of the SELECT.
            row.g32 = rs->value(0).toInt();
            row.g33 = plain(rs->value(1)).trimmed();
            row.g312 = plain(rs->value(2));
            row.g35 = rs->value(3);
            row.g311 = rs->value(4);
            row.containers.load(plain(rs->value(5)));
            row.g3160 = rs->value(6);
            row.waybills.load(plain(rs->value(7)));
            m_rows.append(std::move(row));
            indexCode(int(m_rows.size()) - 1);
            indexDescription(int(m_rows.size()) - 1, QString());
        }
        return true;
    }

    int size() const { return int(m_rows.size()); }
    // The reference holds until add appends a row, which may move the whole vector.
    GoodsRow &row(int i) { return m_rows[i]; }
    // With items 1, 2 and 5 the next row gets 6; an empty declaration gives 0, so numbering starts
    // at 1.
    int lastNumber() const { return m_rows.isEmpty() ? 0 : m_rows.last().g32; }

    // Finds a row whose code begins with the given one: 7208 finds a row with 7208510000, but
    // 7208510000 does not find a row with 7208. The result is -1 when there is no match.
    int byCode(const QString &code) const { return m_byPrefix.value(code.toUpper(), -1); }
    // Several rows may share a description; the earliest one is returned. A key whose rows have
    // all moved to other texts keeps an empty vector, which counts as not found.
    int byDescription(const QString &description) const
    {
        const auto it = m_byDescription.constFind(description.toUpper());
        return it == m_byDescription.cend() || it->isEmpty() ? -1 : it->first();
    }

    // The row starts without code or description, so neither table knows it until setCode or
    // setDescription is called.
    int add(int kindG32)
    {
        GoodsRow row;
        row.g32 = kindG32;
        row.changed = true;
        m_rows.append(std::move(row));
        indexDescription(int(m_rows.size()) - 1, QString());
        return int(m_rows.size()) - 1;
    }

    void setCode(int i, const QString &code)
    {
        m_rows[i].g33 = code;
        m_rows[i].changed = true;
        indexCode(i);
    }

    void setDescription(int i, const QString &g312)
    {
        // The old key must be worked out before g312 is overwritten, or the row could not be
        // removed from its former entry.
        const QString before = descriptionKey(m_rows[i].g312);
        m_rows[i].g312 = g312;
        m_rows[i].changed = true;
        indexDescription(i, before);
    }

    // Every changed row written once; false when the user cancelled at a lock.
    bool flush(int kind)
    {
        for (GoodsRow &row : m_rows) {
            if (!row.changed)
                continue;
            if (!(row.existing ? update(row) : insert(row, kind)))
                return false;
            // Once written, the row counts as stored, so a later flush would update it instead of
            // adding it twice.
            row.changed = false;
            row.existing = true;
        }
        return true;
    }

private:
    QString cut(const QString &column, const QString &text) const
    {
        // A width of 0, or a column that is not in the table, leaves the text whole.
        const int w = m_widths.value(column, 0);
        return w > 0 ? text.left(w) : text;
    }

    // An empty list is stored as null, not as empty text.
    QVariant listOrNull(const QString &column, const ItemList &list) const
    {
        return list.isEmpty() ? DbTypes::null() : QVariant(cut(column, list.text()));
    }

    // Rows are found by ND and G32, so the item number of a loaded row must stay as it was read.
    bool update(const GoodsRow &row)
    {
        return ArchiveStatement(QStringLiteral("UPDATE QENDOP SET G33 = ?, G312 = ?, G35 = ?, G311 = ?, G3161 = ?, "
                                               "G3160 = ?, G442 = ? WHERE ND = ? AND G32 = ?"),
                                {cut(QStringLiteral("G33"), row.g33), row.g312, row.g35, row.g311,
                                 listOrNull(QStringLiteral("G3161"), row.containers), row.g3160,
                                 listOrNull(QStringLiteral("G442"), row.waybills), m_nd, row.g32},
                                kPlace);
    }

    bool insert(const GoodsRow &row, int kind)
    {
        Recordset *adding = m_adders.of(QStringLiteral("QENDOP"));
        // Without a recordset to add to, the result depends on whether the user cancelled; false
        // stops the conversion.
        if (!adding)
            return !m_adders.cancelled();
        Recordset &rs = *adding;
        return WriteStep([&] {
            if (!rs.addNew())
                return false;
            rs.setValue(QStringLiteral("ND"), m_nd);
            rs.setValue(QStringLiteral("G32"), row.g32);
            SetJournalTypeFields(rs, kind);
            // An error left by setting the journal fields is dropped here and does not fail the
            // row.
            PendingError::clear();
            put(rs, QStringLiteral("G33"), row.g33);
            putText(rs, QStringLiteral("G312"), row.g312);
            put(rs, QStringLiteral("G35"), row.g35);
            put(rs, QStringLiteral("G311"), row.g311);
            put(rs, QStringLiteral("G3161"), listOrNull(QStringLiteral("G3161"), row.containers));
            put(rs, QStringLiteral("G3160"), row.g3160);
            put(rs, QStringLiteral("G442"), listOrNull(QStringLiteral("G442"), row.waybills));
            if (rs.update())
                return true;
            // Ends the unfinished addition, since the recordset belongs to the adders and is not
            // closed here.
            rs.cancelUpdate();
            return false;
        }, kPlace);
    }

    // Every prefix of the row's code names the first row (in item order) that has it.
    void indexCode(int i)
    {
        const QString code = m_rows.at(i).g33.toUpper();
        // With 7208 in row 0 and 7210 in row 1, the prefixes 7 and 72 name row 0 and 721 names row
        // 1.
        for (int n = 1; n <= code.size(); ++n) {
            const QString prefix = code.left(n);
            // A later row may already hold the prefix when setCode gives an earlier row a longer
            // code; the lower index then takes over.
            const auto it = m_byPrefix.find(prefix);
            if (it == m_byPrefix.end())
                m_byPrefix.insert(prefix, i);
            else if (*it > i)
                *it = i;
        }
    }

    void indexDescription(int i, const QString &before)
    {
        // An empty key means the row was not in the table, as after loading.
        if (!before.isEmpty()) {
            auto it = m_byDescription.find(before);
            if (it != m_byDescription.end())
                it->removeOne(i);
        }
        const QString key = descriptionKey(m_rows.at(i).g312);
        if (key.isEmpty())
            return;
        QVector<int> &rows = m_byDescription[key];
        // Inserting in sorted position keeps the earliest row first, which is the one
        // byDescription returns.
        rows.insert(std::lower_bound(rows.begin(), rows.end(), i), i);
    }

    QString m_nd;
    QVector<GoodsRow> m_rows;
    QHash<QString, int> m_byPrefix;
    QHash<QString, QVector<int>> m_byDescription;
    QHash<QString, int> m_widths;
    TrainAdders &m_adders;
};

// The header columns of the wagon list and totals: which the archive has, and their widths (0 for a memo).
class HeaderColumns
{
public:
    void load(TrainAdders &adders) { m_widths = adders.columnWidths(QStringLiteral("QENPRIM")); }
    // Names are upper-cased for each lookup, so the keys in the table have to be upper case too.
    bool has(const QString &column) const { return m_widths.contains(column.toUpper()); }
    int width(const QString &column) const { return m_widths.value(column.toUpper(), 0); }
    QString cut(const QString &column, const QString &text) const
    {
        const int w = width(column);
        return w > 0 ? text.left(w) : text;
    }

private:
    QHash<QString, int> m_widths;
};

// What one pass over the wagons gathers for the header and the transport means.
struct WagonTotals
{
    ItemList containers, waybills;
    ItemList wagons;   // box 18, within the width of G181
    ItemList complete; // every wagon
    // Set by the first wagon that does not fit. Until then wagons and complete hold the same
    // items.
    bool full = false;
    double packages = 0;
};

class WagonsPass
{
public:
    WagonsPass(const QString &nd, int kind, bool sample, bool keepGoods, TrainAdders &adders)
        : m_nd(nd), m_kind(kind), m_sample(sample), m_keepGoods(keepGoods), m_goods(adders), m_adders(adders)
    {
    }

    bool prepare()
    {
        m_columns.load(m_adders);
        m_width = m_columns.width(QStringLiteral("G181"));
        if (!m_goods.load(m_nd))
            return false;
        m_hadGoods = m_goods.size() > 0;
        // Nothing can be kept in a declaration without goods, so the wagons supply them. Must
        // precede clearSampleGoods, which reads this flag.
        m_keepGoods = m_keepGoods && m_hadGoods;
        if (m_sample) {
            if (m_hadGoods)
                clearSampleGoods();
            // The sample's transport means go before loadTransportMeans runs; otherwise their
            // numbers would be taken as already listed and the matching wagons would not be
            // inserted.
            if (!ArchiveStatement(QStringLiteral("DELETE FROM GTDDKD WHERE ND = ?"), {m_nd}, kPlace))
                return false;
            // A sample without goods is handled from here on like a new declaration, with rows
            // chosen by code and description.
            m_sample = m_hadGoods;
        }
        m_box21 = userShowsBox(QStringLiteral("G211"));
        return loadTransportMeans();
    }

    // Containers and waybills go into the totals even when the goods are kept, because finish
    // hands them to rows that have none.
    bool wagon(const Recordset &w)
    {
        const QString cont = text(w, QStringLiteral("cont")).trimmed();
        m_totals.containers.add(cont);
        const QString waybill = text(w, QStringLiteral("G442")).trimmed();
        m_totals.waybills.add(waybill);
        if (!m_keepGoods) {
            const int i = chooseRow(w);
            if (i >= 0)
                fillRow(i, w, cont, waybill);
        }
        return listWagon(text(w, QStringLiteral("VAGON")).trimmed());
    }

    // The goods written and the header's wagon list and totals set by one statement.
    bool finish()
    {
        // A row without waybills or containers of its own takes those of the whole pass. With
        // three containers gathered, such a row gets the three numbers and a count of 3.
        for (int i = 0; i < m_goods.size(); ++i) {
            GoodsRow &row = m_goods.row(i);
            if (row.waybills.isEmpty() && !m_totals.waybills.isEmpty()) {
                row.waybills = m_totals.waybills;
                row.changed = true;
            }
            if (row.containers.isEmpty() && !m_totals.containers.isEmpty()) {
                row.containers = m_totals.containers;
                row.g3160 = m_totals.containers.size();
                row.changed = true;
            }
        }
        if (!m_goods.flush(m_kind))
            return false;
        const QString list = m_totals.wagons.text();
        // Counts the complete set, so the number can exceed the wagons named in the list beside
        // it.
        const QString count = QString::number(m_totals.complete.size());
        QString set = QStringLiteral("G181 = ?, G183 = ?, G211 = ?, G213 = ?");
        QVariantList values {list, count, list, count};
        const HeaderColumns &columns = m_columns;
        if (m_totals.full) {
            // When the list was cut short, the full one goes into whichever of these columns the
            // archive has.
            for (const QString &column : {QStringLiteral("GB1"), QStringLiteral("GB21")}) {
                if (!columns.has(column))
                    continue;
                set += QStringLiteral(", ") + column + QStringLiteral(" = ?");
                values << columns.cut(column, m_totals.complete.text());
            }
        }
        // With kept goods fillRow never ran and the package sum is still 0, so G06 is left as it
        // is.
        if (!m_keepGoods) {
            set += QStringLiteral(", G06 = ?");
            values << m_totals.packages;
        }
        // Placeholders are filled by position: the number for the WHERE clause has to come last.
        values << m_nd;
        return ArchiveStatement(QStringLiteral("UPDATE QENPRIM SET ") + set + QStringLiteral(" WHERE ND = ?"), values, kPlace);
    }

private:
    void clearSampleGoods()
    {
        for (int i = 0; i < m_goods.size(); ++i) {
            GoodsRow &row = m_goods.row(i);
            row.waybills.clear();
            row.containers.clear();
            row.g3160 = DbTypes::null();
            // Weights and packages are emptied so that those of the wagons do not add to the
            // sample's. Code and description stay in both cases.
            if (!m_keepGoods) {
                row.g35 = DbTypes::null();
                row.g311 = DbTypes::null();
            }
            row.changed = true;
        }
    }

    bool loadTransportMeans()
    {
        std::unique_ptr<Recordset> rs;
        if (!WriteStep([&] {
                rs = Recordset::open(*gArchiveDb, QStringLiteral("SELECT NTRANS FROM GTDDKD WHERE ND = ?"), Recordset::Snapshot, {m_nd});
                return rs && rs->isOpen();
            }, kPlace))
            return false;
        // Numbers are stored trimmed and upper-cased, the form in which listWagon looks them up.
        for (; rs && !rs->isEOF(); rs->moveNext())
            m_means.insert(plain(rs->value(0)).trimmed().toUpper());
        return true;
    }

    int chooseRow(const Recordset &w)
    {
        // In a sample with several goods nothing tells which one a wagon belongs to, so no row is
        // filled; a single row takes all wagons.
        if (m_sample)
            return m_goods.size() == 1 ? 0 : -1;
        const QString code = text(w, QStringLiteral("G33_2")).trimmed();
        const QString description = text(w, QStringLiteral("G312")).trimmed();
        int i = -1;
        // These two codes are not searched for, which leaves the description to decide. A wagon
        // with neither a searchable code nor a description starts a row of its own.
        if (m_goods.size() > 0 && !code.isEmpty() && code != QLatin1String("999999") && code != QLatin1String("000000"))
            i = m_goods.byCode(code);
        if (i < 0 && !description.isEmpty())
            i = m_goods.byDescription(description);
        if (i < 0)
            i = m_goods.add(m_goods.lastNumber() + 1);
        return i;
    }

    void fillRow(int i, const Recordset &w, const QString &cont, const QString &waybill)
    {
        // Stays usable through the calls below, as setCode and setDescription change rows in place
        // and append none.
        GoodsRow &row = m_goods.row(i);
        if (!m_sample) {
            const QString code = text(w, QStringLiteral("G33_2")).trimmed();
            // A longer code replaces a shorter one: a row with 7208 found by description takes
            // 720851 from the wagon, while a row with ten digits keeps its own.
            if (!code.isEmpty() && row.g33.size() < code.size())
                m_goods.setCode(i, code);
            appendDescription(i, text(w, QStringLiteral("G312")).trimmed());
        }
        if (row.containers.add(cont)) {
            row.g3160 = mdlDecimalInString::ToDouble(row.g3160) + 1;
            row.changed = true;
        }
        if (row.waybills.add(waybill))
            row.changed = true;
        const double gross = mdlDecimalInString::ToDouble(value(w, QStringLiteral("G35")));
        // Without a positive weight g35 is left alone, so it stays null instead of becoming 0.
        if (gross > 0) {
            row.g35 = mdlDecimalInString::ToDouble(row.g35) + gross;
            row.changed = true;
        }
        const double places = mdlDecimalInString::ToDouble(value(w, QStringLiteral("g311")));
        if (places > 0) {
            // A row holding "12" and a wagon with 8 packages give "20".
            row.g311 = numberText(mdlDecimalInString::ToDouble(row.g311) + places);
            m_totals.packages += places;
            row.changed = true;
        }
    }

    void appendDescription(int i, const QString &description)
    {
        if (description.isEmpty())
            return;
        GoodsRow &row = m_goods.row(i);
        const QString key = description.toUpper();
        if (row.descriptionsIn.contains(key))
            return;
        row.descriptionsIn.insert(key);
        // A text that already occurs inside g312 is not appended: "steel" adds nothing to "Steel
        // pipes". The set checked above spares this search for descriptions met before.
        if (row.g312.toUpper().contains(key))
            return;
        m_goods.setDescription(i, row.g312.isEmpty() ? description : row.g312 + QStringLiteral("\r\n") + description);
    }

    // A wagon into box 18 while it fits, else among the transport means; each wagon once.
    bool listWagon(const QString &number)
    {
        // Numbers of up to three characters and repeated ones are skipped with true, because false
        // would stop the whole pass.
        if (number.size() <= 3 || m_totals.complete.contains(number))
            return true;
        if (!m_totals.full) {
            // The 1 is for the comma. With a width of 20, two numbers of 8 characters take 17; a
            // third would need 17 + 1 + 8 = 26 and no longer fits.
            const int length = m_totals.wagons.isEmpty() ? int(number.size())
                                                         : int(m_totals.wagons.text().size() + 1 + number.size());
            if (m_width <= 0 || length <= m_width) {
                m_totals.wagons.add(number);
                m_totals.complete.add(number);
                return true;
            }
            // Stays set for the rest of the pass, so a shorter number further on does not slip
            // into the box after one was left out.
            m_totals.full = true;
        }
        m_totals.complete.add(number);
        // Already among the transport means of the declaration, so no second entry is made; the
        // wagon still counts in complete.
        if (m_means.contains(number.toUpper()))
            return true;
        m_means.insert(number.toUpper());
        if (!addMeans(number, QStringLiteral("18")))
            return false;
        return !m_box21 || addMeans(number, QStringLiteral("21"));
    }

    // Written at once, unlike the goods, and therefore dependent on the ConversionWrite opened
    // before the pass.
    bool addMeans(const QString &number, const QString &ngr)
    {
        return ArchiveStatement(QStringLiteral("INSERT INTO GTDDKD (ND, VIDTRANS, NTRANS, NGR) VALUES (?, '20', ?, ?)"),
                                {m_nd, number, ngr}, kPlace);
    }

    QString m_nd;
    int m_kind;
    // This flag and the next start as the caller's wishes; prepare turns them off when the
    // declaration has no goods.
    bool m_sample;
    bool m_keepGoods;
    bool m_hadGoods = false;
    bool m_box21 = false;
    int m_width = 0;
    TrainGoods m_goods;
    TrainAdders &m_adders;
    HeaderColumns m_columns;
    WagonTotals m_totals;
    QSet<QString> m_means;
};

} // namespace

// The adders last for this one call; the overload below works with those of its caller.
bool ConvertTrainDocVagonsToQEN(Recordset &wagons, const QString &nd, bool sample, bool perWagon, bool keepGoods,
                                int kind)
{
    TrainAdders adders;
    return ConvertTrainDocVagonsToQEN(wagons, nd, sample, perWagon, keepGoods, kind, adders);
}

bool ConvertTrainDocVagonsToQEN(Recordset &wagons, const QString &nd, bool sample, bool perWagon, bool keepGoods, int kind,
                                TrainAdders &adders)
{
    // Having no wagons to convert counts as success, so the caller's own transaction can go on.
    if (!wagons.isOpen() || (!perWagon && wagons.recordCount() == 0) || (perWagon && !wagons.hasCurrent()) || !gArchiveDb)
        return true;
    if (kind < 0)
        kind = documentHost() ? documentHost()->DocId() : 0;
    // A declaration that is not there is left alone.
    if (!DeclarationExists(nd))
        return true;
    // ConvertVagonsAndInvoiceToQen already has a ConversionWrite open when it calls this function,
    // so this one then runs inside it.
    ConversionWrite write(kPlace);
    if (!write.begun())
        return false;
    WagonsPass pass(nd, kind, sample, keepGoods, adders);
    if (!pass.prepare())
        return false;
    // Only the current row is read and the recordset is not moved, which keeps the place of a
    // caller stepping through the wagons. The other branch leaves it at the end.
    if (perWagon) {
        if (!pass.wagon(wagons))
            return false;
    } else {
        for (wagons.moveFirst(); !wagons.isEOF(); wagons.moveNext())
            if (!pass.wagon(wagons))
                return false;
    }
    // The commit is reached only when the goods and the header were both written.
    return pass.finish() && write.commit();
}

} // namespace mdlReadWrite
