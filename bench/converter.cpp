// The converter engine: 1,000 declarations of 20 goods items, each read from a unit into
// own-scheme XML and put through a stylesheet into a buffer (one transfer per document, as the
// XML file writer calls it), against building the same XML with libxml2 and applying the same
// stylesheet with libxslt directly; and the 1,000 own-scheme texts written back into a unit,
// against parsing them with libxml2 and storing the values directly. The unit keeps its tables
// in memory, indexed by ND, so that the engine's own work is what is timed. Both linear: 1,000
// documents against ten times 100. Processor time, medians of three.
#include "platform/converter/ConvEngine.h"
#include "platform/converter/ConvParamList.h"

#include "foundation/text/XmlCore.h"

#include "BenchClock.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QTemporaryDir>

#include <libxslt/transform.h>
#include <libxslt/xsltInternals.h>
#include <libxslt/xsltutils.h>

#include <cstdio>

namespace {

const int kGoods = 20;
// Both column counts include the keys: a header row is ND and G1 to G29, a goods row is ND, G32
// and T2 to T14.
const int kHeaderColumns = 30;
const int kGoodsColumns = 15;

const char *kScheme = R"(<xsd:schema xmlns:xsd="http://www.w3.org/2001/XMLSchema" xmlns:zc="urn:zilmor:converter">
  <xsd:element name="QENPRIM" zc:key="ND"><xsd:complexType><xsd:sequence>
    <xsd:element name="QENDOP" minOccurs="0" maxOccurs="unbounded" zc:link="ND"><xsd:complexType><xsd:sequence/></xsd:complexType></xsd:element>
  </xsd:sequence></xsd:complexType></xsd:element></xsd:schema>)";

// The header loop leaves out only QENDOP, so ND appears both as DocumentID and as a Box. Likewise
// G32 gives Num and then an Item again, which makes the transform visit each cell at least once.
const char *kStylesheet = R"(<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:output method="xml" encoding="UTF-8" indent="yes"/>
  <xsl:template match="/QENPRIM"><ESADout_CU><DocumentID><xsl:value-of select="ND"/></DocumentID>
    <xsl:for-each select="*[not(self::QENDOP)]"><Box code="{name()}"><xsl:value-of select="."/></Box></xsl:for-each>
    <xsl:for-each select="QENDOP"><Goods><Num><xsl:value-of select="G32"/></Num>
      <xsl:for-each select="*"><Item code="{name()}"><xsl:value-of select="."/></Item></xsl:for-each></Goods></xsl:for-each>
  </ESADout_CU></xsl:template>
</xsl:stylesheet>)";

// A value's position in a row is the position of its name in fields. byNd maps a document number
// to indexes into rows, in the order of insertion, so rows and byNd have to be changed together.
struct Table
{
    QStringList fields;
    QList<QVariantList> rows;
    QHash<QString, QList<int>> byNd;
};

// A unit over two tables held in memory.
class MemoryUnit : public IConvApp, public IAppDB
{
public:
    QHash<QString, Table> tables;
    QString schemes;

    ConvStatus GetUnitInfo(const QVariant &, QVariant &r) override
    {
        r = QVariantList{ConvList::row(QStringLiteral("unitName"), QStringLiteral("bench")),
                         ConvList::row(QStringLiteral("schemesPath"), schemes)};
        return {};
    }
    // The unit is its own database interface, so the caller gets a pointer to this same object and
    // the unit must outlive the transfer.
    ConvStatus GetDBInterf(const QVariant &, QVariant &, IAppDB *&db) override { db = this; return {}; }
    ConvStatus SetParams(const QVariant &, QVariant &) override { return {}; }
    ConvStatus IsReady() override { return {}; }
    ConvStatus SelectDocument(const QVariant &, QVariant &) override { return {}; }
    ConvStatus CustomAction(const QVariant &, QVariant &) override { return {}; }
    // Opened tables form a stack and the calls below act on its top. Goods can thus be opened
    // while their header is still being read, and closing them returns to the header with its
    // position kept.
    ConvStatus OpenTable(const QString &name, const QVariant &, QVariant &) override
    {
        m_stack.append({name, {}, 0});
        return {};
    }
    ConvStatus SetFilter(const QVariant &filter, const QVariant &, QVariant &) override
    {
        // Only the first filter value is used, as the document number. An unknown number gives an
        // empty list, and so does a table opened without a filter, so reading then ends at the
        // first RowValues.
        m_stack.last().rows = tables[m_stack.last().table].byNd.value(ConvList::valueAt(filter, 0).toString());
        return {};
    }
    ConvStatus GetFields(QVariant &f, const QVariant &, QVariant &) override
    {
        QVariantList names;
        for (const QString &n : tables[m_stack.last().table].fields)
            names.append(n);
        f = names;
        return {};
    }
    ConvStatus RowValues(QVariant &v, const QVariant &, QVariant &) override
    {
        Open &open = m_stack.last();
        // The end of the rows is reported as a failure status, not as an empty row. With 20 goods
        // the 21st call ends here.
        if (open.at >= open.rows.size())
            return ConvStatus::failure(ConvStatus::kUnitFailure, QString(), QString());
        v = tables[open.table].rows.at(open.rows.at(open.at++));
        return {};
    }
    ConvStatus CloseTable(const QVariant &, QVariant &) override
    {
        m_stack.removeLast();
        return {};
    }
    ConvStatus UpdateRow(QVariant &v, const QVariant &, QVariant &) override
    {
        Table &table = tables[m_stack.last().table];
        // The index is taken before the append, so it is the place the new row is about to get.
        // Rows are only added, never replaced: loading the same document twice leaves two rows
        // under its number.
        table.byNd[v.toList().at(0).toString()].append(int(table.rows.size()));
        table.rows.append(v.toList());
        return {};
    }

private:
    // rows holds indexes into Table::rows, not values, and at is the next position within that
    // list.
    struct Open
    {
        QString table;
        QList<int> rows;
        int at;
    };
    QList<Open> m_stack;
};

QString nd(int doc) { return QStringLiteral("10130010/281226/%1").arg(doc, 7, 10, QLatin1Char('0')); }

// Resets both tables and then lays down their fields even for 0 documents, which is how main()
// prepares an empty target that still knows its column order.
void fill(MemoryUnit &unit, int documents)
{
    Table &prim = unit.tables[QStringLiteral("QENPRIM")];
    Table &dop = unit.tables[QStringLiteral("QENDOP")];
    prim = {};
    dop = {};
    prim.fields << QStringLiteral("ND");
    for (int c = 1; c < kHeaderColumns; ++c)
        prim.fields << QStringLiteral("G%1").arg(c);
    dop.fields << QStringLiteral("ND") << QStringLiteral("G32");
    for (int c = 2; c < kGoodsColumns; ++c)
        dop.fields << QStringLiteral("T%1").arg(c);
    for (int d = 0; d < documents; ++d) {
        QVariantList header{nd(d)};
        // Each third column is a number and the others are text, so c = 3 gives 3.75. This mix
        // makes number formatting part of the timed work.
        for (int c = 1; c < kHeaderColumns; ++c)
            header << (c % 3 == 0 ? QVariant(c * 1.25) : QVariant(QStringLiteral("Значение графы %1").arg(c)));
        prim.byNd[nd(d)].append(int(prim.rows.size()));
        prim.rows.append(header);
        for (int g = 1; g <= kGoods; ++g) {
            QVariantList item{nd(d), double(g)};
            // Odd columns are numbers and even ones text: for g = 2, T3 is 21 and T2 is a phrase.
            for (int c = 2; c < kGoodsColumns; ++c)
                item << (c % 2 ? QVariant(g * 10.5) : QVariant(QStringLiteral("Товар %1, свойство %2").arg(g).arg(c)));
            dop.byNd[nd(d)].append(int(dop.rows.size()));
            dop.rows.append(item);
        }
    }
}

// One engine serves the whole batch, while the parameters are built anew for each document.
// Without a stylesheet path the transform parameters are left out, and main() uses the resulting
// texts as input for both loading sides.
QStringList writeThroughEngine(MemoryUnit &unit, int documents, const QString &xsl)
{
    QStringList texts;
    ConvEngine engine;
    for (int d = 0; d < documents; ++d) {
        ConvParamList params;
        params.Set(QStringLiteral("srcTransferMode"), 1);
        // QVariant looks a value up by its exact type, so the unit is stored as IConvApp * and not
        // as MemoryUnit *. Only the pointer is passed.
        params.Set(QStringLiteral("srcUnitInt"), QVariant::fromValue<IConvApp *>(&unit));
        params.Set(QStringLiteral("srcSchemeId"), QStringLiteral("qnaa"));
        params.Set(QStringLiteral("selSrcDoc"), 0);
        params.Set(QStringLiteral("srcDocId/1/ID/ND"), nd(d));
        params.Set(QStringLiteral("destTransferMode"), 3);
        if (!xsl.isEmpty()) {
            params.Set(QStringLiteral("transformMode"), 2);
            params.Set(QStringLiteral("transformFile"), xsl);
        }
        QVariant result;
        const ConvStatus status = engine.Transfer(params.Get(), result);
        // A failed transfer ends the run, since a time measured over fewer documents would mean
        // nothing.
        if (!status.ok()) {
            std::fprintf(stderr, "%s\n", qPrintable(status.description));
            std::exit(2);
        }
        texts.append(ConvList::valueAt(result, 0).toString());
    }
    return texts;
}

void writeBare(MemoryUnit &unit, int documents, xsltStylesheet *style)
{
    const Table &prim = unit.tables[QStringLiteral("QENPRIM")];
    const Table &dop = unit.tables[QStringLiteral("QENDOP")];
    for (int d = 0; d < documents; ++d) {
        xmlDoc *doc = xmlNewDoc(BAD_CAST "1.0");
        xmlNode *root = xmlNewDocNode(doc, nullptr, BAD_CAST "QENPRIM", nullptr);
        xmlDocSetRootElement(doc, root);
        // xmlNewTextChild escapes characters such as & in the value, which xmlNewChild would take
        // as the start of an entity. It copies both strings, so the temporary byte arrays need to
        // live only until the call returns.
        const auto row = [](xmlNode *parent, const QStringList &fields, const QVariantList &values) {
            for (int i = 0; i < fields.size(); ++i)
                xmlNewTextChild(parent, nullptr, BAD_CAST fields.at(i).toUtf8().constData(),
                                BAD_CAST XmlCore::valueText(values.at(i)).toUtf8().constData());
        };
        // first() needs at least one header row under the number, which fill() provides for
        // documents 0 to documents - 1.
        row(root, prim.fields, prim.rows.at(prim.byNd.value(nd(d)).first()));
        for (int r : dop.byNd.value(nd(d)))
            row(xmlNewChild(root, nullptr, BAD_CAST "QENDOP", nullptr), dop.fields, dop.rows.at(r));
        // The result is a separate tree, so it and the source are both freed in each round. The
        // stylesheet is shared by the rounds and stays with main().
        xmlDoc *out = xsltApplyStylesheet(style, doc, nullptr);
        xmlChar *text = nullptr;
        int size = 0;
        xsltSaveResultToString(&text, &size, out, style);
        xmlFree(text);
        xmlFreeDoc(out);
        xmlFreeDoc(doc);
    }
}

void loadThroughEngine(MemoryUnit &unit, const QStringList &texts)
{
    ConvEngine engine;
    for (const QString &text : texts) {
        ConvParamList params;
        params.Set(QStringLiteral("srcTransferMode"), 3);
        params.Set(QStringLiteral("srcDocBuffer"), text);
        params.Set(QStringLiteral("destTransferMode"), 1);
        params.Set(QStringLiteral("destUnitInt"), QVariant::fromValue<IConvApp *>(&unit));
        // Source mode 3 goes with a text buffer and destination mode 1 with a unit, the reverse of
        // the pairing in writeThroughEngine().
        params.Set(QStringLiteral("destSchemeId"), QStringLiteral("qnaa"));
        QVariant result;
        if (!engine.Transfer(params.Get(), result).ok())
            std::exit(3);
    }
}

void loadBare(MemoryUnit &unit, const QStringList &texts)
{
    Table &prim = unit.tables[QStringLiteral("QENPRIM")];
    Table &dop = unit.tables[QStringLiteral("QENDOP")];
    const auto store = [](Table &table, xmlNode *row) {
        // The row gets its full width first, so a cell absent from the XML stays an invalid
        // QVariant in its place instead of shifting the later ones.
        QVariantList values(table.fields.size());
        for (xmlNode *cell = row->children; cell; cell = cell->next)
            if (cell->type == XML_ELEMENT_NODE && xmlStrcmp(cell->name, BAD_CAST "QENDOP") != 0) {
                // An element that is no column of the table gives -1 and is skipped. QENDOP has
                // been passed over already, because goods are nested in the header and stored as
                // rows of their own.
                const int at = int(table.fields.indexOf(XmlCore::nodeName(cell)));
                if (at >= 0)
                    values[at] = XmlCore::nodeText(cell);
            }
        table.byNd[values.at(0).toString()].append(int(table.rows.size()));
        table.rows.append(values);
    };
    for (const QString &text : texts) {
        const QByteArray bytes = text.toUtf8();
        // The explicit encoding overrides one declared inside the text, which matters because
        // toUtf8() has fixed the bytes as UTF-8.
        xmlDoc *doc = xmlReadMemory(bytes.constData(), int(bytes.size()), nullptr, "UTF-8", XmlCore::kParseOptions);
        xmlNode *root = xmlDocGetRootElement(doc);
        store(prim, root);
        for (xmlNode *item = root->children; item; item = item->next)
            if (item->type == XML_ELEMENT_NODE && xmlStrcmp(item->name, BAD_CAST "QENDOP") == 0)
                store(dop, item);
        xmlFreeDoc(doc);
    }
}

// The fields stay, as store() needs them to place values. Rows and index go together, or byNd
// would point to rows that no longer exist.
void clearTables(MemoryUnit &unit)
{
    for (Table &table : unit.tables) {
        table.rows.clear();
        table.byNd.clear();
    }
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const auto write = [&](const QString &name, const char *text) {
        QFile file(dir.filePath(name));
        file.open(QIODevice::WriteOnly);
        file.write(text);
        return file.fileName();
    };
    write(QStringLiteral("qnaa.xsd"), kScheme);
    const QString xsl = write(QStringLiteral("qnaa.bench.xsl"), kStylesheet);
    MemoryUnit source;
    source.schemes = dir.path() + QLatin1Char('/');
    MemoryUnit target;
    target.schemes = source.schemes;
    // source is still empty here, so this copies no rows. The fill() with 0 documents below gives
    // target its fields.
    target.tables = source.tables;
    fill(source, 1000);
    fill(target, 0);
    // Parsed once outside the timed part, so the bare side pays only for applying it.
    xsltStylesheet *style = xsltParseStylesheetFile(BAD_CAST xsl.toUtf8().constData());

    const double written = bench::medianMs([&] { writeThroughEngine(source, 1000, xsl); }, 5);
    const double writtenBare = bench::medianMs([&] { writeBare(source, 1000, style); }, 5);
    const double writtenSmall = bench::medianMs([&] { writeThroughEngine(source, 100, xsl); }, 5);
    const QStringList texts = writeThroughEngine(source, 1000, QString());
    const QStringList someTexts = texts.mid(0, 100);
    // Both loaders append, so without clearing, the fifth run would work on tables already holding
    // four earlier loads. The clearing is timed on both sides alike.
    const double loaded = bench::medianMs([&] { clearTables(target); loadThroughEngine(target, texts); }, 5);
    const double loadedBare = bench::medianMs([&] { clearTables(target); loadBare(target, texts); }, 5);
    const double loadedSmall = bench::medianMs([&] { clearTables(target); loadThroughEngine(target, someTexts); }, 5);
    // The last timed load was the one of 100 texts, so exactly 2,000 goods rows must be left. This
    // catches a transfer that reports success but stores too few rows, or a clearing that leaves
    // old ones.
    if (target.tables[QStringLiteral("QENDOP")].rows.size() != 100 * kGoods)
        return 4;
    xsltFreeStylesheet(style);

    bench::goal("1,000 declarations of 20 goods from a unit through a stylesheet", written, writtenBare, 2.0);
    bench::goal("1,000 own-scheme declarations into a unit", loaded, loadedBare, 3.0);
    // Linear work gives a ratio near 1 here, while quadratic work would give about 10, so a limit
    // of 1.5 tells them apart despite noise.
    bench::goal("through a stylesheet: 1,000 against ten times 100", written, writtenSmall * 10, 1.5);
    bench::goal("into a unit: 1,000 against ten times 100", loaded, loadedSmall * 10, 1.5);
    return 0;
}
