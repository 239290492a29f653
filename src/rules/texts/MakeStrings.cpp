#include "rules/texts/MakeStrings.h"

#include "rules/texts/UtilitiesMainSheet.h"

#include "documents/kinds/mdlButtonsDocument.h"
#include "shell/databases/ProgramDatabases.h"
#include "shell/settings/UtilitiesSettings.h"

#include "foundation/db/Database.h"
#include "foundation/db/JetConvert.h"
#include "foundation/db/Recordset.h"
#include "foundation/db/zavUtilitiesDBEngine.h"
#include "foundation/db/zavUtilitiesDBSql.h"
#include "foundation/errors/ErrorHandle.h"
#include "foundation/errors/PendingError.h"
#include "foundation/text/StringUtilities.h"
#include "foundation/text/mdlDecimalInString.h"

#include <QStringList>

#include <functional>
#include <memory>

namespace MakeStrings {

namespace {

const QString kBreak = QStringLiteral("\r\n");
constexpr int kPageWidth = 80;

// The graphs that have a step of their own; the other graphs' texts follow them.
const QStringList &ownStepGraphs()
{
    static const QStringList graphs = {QStringLiteral("18"), QStringLiteral("21"), QStringLiteral("53"),
                                       QStringLiteral("31"), QStringLiteral("40"), QStringLiteral("44"),
                                       QStringLiteral("D")};
    return graphs;
}

// A value as the old language's CStr writes it: dates dd.mm.yyyy, numbers with the decimal comma.
QString valueText(const QVariant &value)
{
    if (value.isNull())
        return QString();
    if (value.typeId() == QMetaType::QDateTime)
        return JetConvert::dateText(value.toDateTime());
    if (value.typeId() == QMetaType::QDate)
        return JetConvert::dateText(QDateTime(value.toDate(), QTime(0, 0)));
    return JetConvert::toText(value);
}

// "ГРАФА " + graph, a line break, the text and two line breaks; nothing for an empty text.
void appendBlock(QString &result, const QString &graph, const QString &text)
{
    if (!text.isEmpty())
        result += QStringLiteral("ГРАФА ") + graph + kBreak + text + kBreak + kBreak;
}

// A failure while the rows were read is shown; the rows read before it count.
void forEachRow(Recordset &rows, const std::function<void(Recordset &)> &visit)
{
    PendingError::clear();
    while (!rows.isEOF()) {
        visit(rows);
        if (!rows.moveNext())
            break;
    }
    ErrorHandle::ShowPendingError();
}

// A query of the archive through the standard opener; null when it cannot be opened.
std::unique_ptr<Recordset> openSafe(const QString &sql, const QVariantList &values)
{
    std::unique_ptr<Recordset> rows;
    if (!zavUtilitiesDB::OpenRecordsetSafe(*gArchiveDb, rows, sql, QString(), false, Recordset::Dynaset, false, values)) {
        PendingError::clear();
        return nullptr;
    }
    return rows;
}

// A query opened on the archive without the retry loop; its failure is shown.
std::unique_ptr<Recordset> openDirect(const QString &sql, int type, const QVariantList &values)
{
    std::unique_ptr<Recordset> rows = Recordset::open(*gArchiveDb, sql, type, values);
    if (!rows)
        ErrorHandle::ShowPendingError();
    return rows;
}

bool archiveOpen()
{
    if (gArchiveDb && gArchiveDb->isOpen())
        return true;
    PendingError::set(3420, QStringLiteral("База данных не открыта."));
    ErrorHandle::ShowPendingError();
    return false;
}

// Rows of the sub-tables without a goods number belong to goods item 1.
void completeGoodsNumbers(const QString &nd)
{
    const QString isNull = zavUtilitiesDB::MakeIsNullCondition(QStringLiteral("G32"), true);
    for (const char *table : {"GTDAVTO", "GTD40", "GTD44", "GTDBACK"}) {
        const QString update = QStringLiteral("UPDATE ") + QLatin1String(table) + QStringLiteral(" SET G32 = 1");
        // What mdlSpecUtils::ExecuteSql does for a database given, with the number bound.
        if (!zavUtilitiesDB::ExecuteSqlSafe(*gArchiveDb, update + QStringLiteral(" WHERE ND = ? AND ") + isNull,
                                            update + QStringLiteral(" ..."), {nd}))
            PendingError::clear();
    }
}

// Graphs 18 and 21: the vehicle numbers, then the texts of the graph.
void appendTransportBlocks(QString &result)
{
    for (const QString &graph : {QStringLiteral("18"), QStringLiteral("21")}) {
        QString text;
        AppendTransportNumbers(graph, text);
        AppendGraphBackText(1, graph, text);
        appendBlock(result, graph, text);
    }
}

void appendVehicle(Recordset &vehicle, QString &text)
{
    struct Column
    {
        const char *field;
        const char *caption;
        bool noComma;
    };
    static const Column columns[] = {
        {"NUD", "Удост.№", true},          {"MODEL", "", true},         {"ID", "ид.номер", false},
        {"Year", "год вып.", false},       {"NDV", "двиг.№", false},    {"Obem", "объем двиг.", false},
        {"NSH", "шасси №", false},         {"NKUZ", "кузов №", false},  {"Prim", "груз.мощн.", false},
        {"PROBEG", "пробег", false},       {"Price", "стоимость", false},
    };
    for (const Column &column : columns)
        AppendFieldText(vehicle.value(QLatin1String(column.field)), QString::fromUtf8(column.caption), text,
                        column.noComma);
}

// Graph 31: the rest of the description the sheet could not hold, the vehicles declared
// as goods, one a line, then the texts of the graph.
void appendVehiclesBlock(const QString &nd, short g32, const QString &box31Rest, QString &result)
{
    QString text = box31Rest;
    if (auto rows = openSafe(QStringLiteral("SELECT * FROM GTDAVTO WHERE ND = ? AND G32 = ?"), {nd, int(g32)})) {
        bool first = true;
        forEachRow(*rows, [&](Recordset &vehicle) {
            if (!first || !text.isEmpty())
                text += kBreak;
            first = false;
            appendVehicle(vehicle, text);
        });
    }
    AppendGraphBackText(g32, QStringLiteral("31"), text);
    appendBlock(result, QStringLiteral("31"), text);
}

// Graph 40: the previous documents, separated by "; ", then the texts of the graph.
void appendPreviousDocumentsBlock(const QString &nd, short g32, QString &result)
{
    QString text;
    if (auto rows = openSafe(QStringLiteral("SELECT * FROM GTD40 WHERE ND = ? AND G32 = ?"), {nd, int(g32)})) {
        bool first = true;
        forEachRow(*rows, [&](Recordset &document) {
            if (!first)
                text += QStringLiteral("; ");
            first = false;
            AppendFieldText(document.value(QStringLiteral("DocCode")), QString(), text);
            AppendFieldText(document.value(QStringLiteral("G402")), QString(), text, true);
            AppendFieldText(document.value(QStringLiteral("G404")), QStringLiteral("от"), text, true);
            AppendFieldText(document.value(QStringLiteral("G403")), QStringLiteral("тов.№"), text);
        });
    }
    AppendGraphBackText(g32, QStringLiteral("40"), text);
    appendBlock(result, QStringLiteral("40"), text);
}

// "code-number ОТ date" of a presented document, as the print settings join them.
QString presentedDocumentLine(Recordset &document)
{
    const QString codeAndNumber = StringUtilities::JoinNonEmpty(
        gDocCodeSuffix, {valueText(document.value(QStringLiteral("DocCode"))),
                         valueText(document.value(QStringLiteral("DocNum")))});
    const QString prefix = gDocDatePrefix.trimmed();
    const QString dateSeparator = prefix.isEmpty() ? QStringLiteral(" ") : QLatin1Char(' ') + prefix + QLatin1Char(' ');
    return StringUtilities::JoinNonEmpty(dateSeparator,
                                         {codeAndNumber, valueText(document.value(QStringLiteral("DocDate")))});
}

// Graph 44: the presented documents marked for the supplement, one a line.
void appendPresentedDocumentsBlock(const QString &nd, short g32, QString &result)
{
    const QString sql = QStringLiteral("SELECT * FROM QenDopPresDocs WHERE ND = ? AND G32 = ? AND ")
                      + zavUtilitiesDB::MakeEmptyTextCondition(QStringLiteral("DocNum"), false, true)
                      + QStringLiteral(" AND Appendixed ORDER BY NPP, Counter");
    auto rows = openSafe(sql, {nd, int(g32)});
    if (!rows)
        return;
    QString lines;
    forEachRow(*rows, [&](Recordset &document) { lines += presentedDocumentLine(document) + kBreak; });
    if (!lines.trimmed().isEmpty())
        result += QStringLiteral("ГРАФА 44") + kBreak + lines + kBreak;
}

// Graph 53: the documents with their dates (none for a number with its date inside), then the texts.
void appendDocuments53Block(const QString &nd, QString &result)
{
    QString text;
    if (auto rows = openSafe(QStringLiteral("SELECT G531,G532D FROM GTDDKD WHERE ND = ?"), {nd})) {
        forEachRow(*rows, [&](Recordset &document) {
            const QVariant number = document.value(QStringLiteral("G531"));
            const qsizetype before = text.size();
            AppendFieldText(number, QString(), text);
            const QString written = valueText(number);
            if (text.size() > before && !written.contains(QLatin1Char('/')) && !written.contains(QLatin1Char('\\')))
                AppendFieldText(document.value(QStringLiteral("G532D")), QStringLiteral("от"), text, true);
        });
    }
    AppendGraphBackText(1, QStringLiteral("53"), text);
    appendBlock(result, QStringLiteral("53"), text);
    QString textD;
    AppendGraphBackText(1, QStringLiteral("D"), textD);
    appendBlock(result, QStringLiteral("D"), textD);
}

// A list such as "18,21" whose every graph has a step of its own was shown there already.
bool shownByOwnSteps(const QString &graphList)
{
    const QStringList graphs = graphList.split(QLatin1Char(','));
    for (const QString &graph : graphs)
        if (!ownStepGraphs().contains(graph.trimmed(), Qt::CaseInsensitive))
            return false;
    return true;
}

// The graphs of document nd that have no step of their own, in the order the archive gives them.
// The printing asks for every goods item in turn: the list is read again only when the
// archive has changed since, or for another document.
QStringList otherGraphs(const QString &nd)
{
    struct Kept
    {
        quint64 serial = 0;
        QString nd;
        Database::ChangeMark mark;
        QStringList graphs;
    };
    static Kept kept;
    const Database::ChangeMark mark = gArchiveDb->changeMark();
    if (kept.serial == gArchiveDb->serial() && kept.nd == nd && kept.mark == mark && mark.version >= 0)
        return kept.graphs;
    const QString sql = QStringLiteral("SELECT GRAPH_NO FROM GTDBACK WHERE ND = ? AND GRAPH_NO NOT IN ('")
                      + ownStepGraphs().join(QStringLiteral("','")) + QStringLiteral("') AND ")
                      + zavUtilitiesDB::MakeIsNullCondition(QStringLiteral("GRAPH_NO"), false)
                      + QStringLiteral(" GROUP BY GRAPH_NO");
    auto rows = openSafe(sql, {nd});
    if (!rows)
        return {};
    QStringList graphs;
    forEachRow(*rows, [&](Recordset &row) { graphs << row.value(0).toString(); });
    kept = {gArchiveDb->serial(), nd, mark, graphs};
    return graphs;
}

// Every other graph with supplement texts of the item.
void appendOtherGraphBlocks(const QString &nd, short g32, QString &result)
{
    for (const QString &graph : otherGraphs(nd)) {
        if (shownByOwnSteps(graph))
            continue;
        QString text;
        AppendGraphBackText(g32, graph, text);
        appendBlock(result, graph, text);
    }
}

// "ТОВАР " + g32 centred on 80 columns.
QString heading(short g32, const QString &blocks)
{
    const QString h = QStringLiteral("ТОВАР ") + QString::number(g32);
    if (h.size() >= blocks.size())
        return h;
    return QString((kPageWidth - h.size()) / 2, QLatin1Char(' ')) + h;
}

} // namespace

QString AppendixText(short g32, const QString &box31Rest)
{
    const QString nd = mdlButtons::CurrentNd();
    if (nd.isEmpty() || !archiveOpen())
        return QString();
    completeGoodsNumbers(nd);
    QString blocks;
    if (g32 == 1)
        appendTransportBlocks(blocks);
    appendVehiclesBlock(nd, g32, QString(box31Rest).replace(u'\n', kBreak), blocks);
    appendPreviousDocumentsBlock(nd, g32, blocks);
    appendPresentedDocumentsBlock(nd, g32, blocks);
    if (g32 == 1)
        appendDocuments53Block(nd, blocks);
    appendOtherGraphBlocks(nd, g32, blocks);
    if (blocks.isEmpty())
        return QString();
    return heading(g32, blocks) + kBreak + blocks;
}

void AppendFieldText(const QVariant &field, const QString &caption, QString &text, bool noComma)
{
    if (field.isNull())
        return;
    const QString value = valueText(field).trimmed();
    if (value.isEmpty())
        return;
    if (StringUtilities::LastLine(text).size() + caption.size() + value.size() > kPageWidth) {
        text += kBreak;
    } else if (!text.isEmpty() && !text.endsWith(kBreak)) {
        // One blank at most between a value and what stands before it; none at the start of a line.
        if (!noComma && !text.trimmed().endsWith(QLatin1Char(';')))
            text += QStringLiteral(", ");
        else if (!text.endsWith(QLatin1Char(' ')))
            text += QLatin1Char(' ');
    }
    if (!caption.isEmpty())
        text += caption + QLatin1Char(' ');
    text += value;
}

void AppendTransportNumbers(const QString &ngr, QString &text)
{
    const QString nd = mdlButtons::CurrentNd();
    if (!archiveOpen())
        return;
    auto rows = openDirect(QStringLiteral("SELECT * FROM GTDDKD WHERE ND = ? AND NGR = ?"), Recordset::Dynaset, {nd, ngr});
    if (!rows)
        return;
    bool first = true;
    forEachRow(*rows, [&](Recordset &vehicle) {
        const QString number = valueText(vehicle.value(QStringLiteral("NTRANS"))).trimmed();
        if (number.isEmpty())
            return;
        if (StringUtilities::LastLine(text).size() + number.size() < kPageWidth + 1) {
            if (!first && !text.isEmpty())
                text += QStringLiteral(", ");
        } else {
            text += QStringLiteral(", ") + kBreak;
        }
        text += number;
        first = false;
    });
}

void AppendGraphBackText(short g32, const QString &graphNo, QString &text)
{
    const QString nd = mdlButtons::CurrentNd();
    if (!archiveOpen())
        return;
    // GRAPH_NO is one graph ("1") or a list of them ("18,21", "18, 21"): the graph
    // must be the whole number or a whole item of the list, so "1" is not found in "18".
    QString graph = graphNo;
    graph.remove(QLatin1Char(' '));
    auto rows = openSafe(QStringLiteral("SELECT * FROM GTDBACK WHERE ND = ? AND G32 = ? "
                                        "AND INSTR(',' || REPLACE(GRAPH_NO, ' ', '') || ',', ',' || ? || ',') > 0"),
                         {nd, int(g32), graph});
    if (!rows)
        return;
    forEachRow(*rows, [&](Recordset &row) {
        const QVariant stored = row.value(QStringLiteral("Text"));
        if (stored.isNull())
            return;
        if (!text.isEmpty())
            text += kBreak;
        text += valueText(stored).trimmed();
    });
}

QString TransportMeansText(const QString &nd, const QString &ngr)
{
    const bool both = ngr == QLatin1String("18_21");
    const QString countBox = both || ngr == QLatin1String("18") ? QStringLiteral("G183") : QStringLiteral("G213");
    if (mdlDecimalInString::LeadingNumber(Utilities::CopyFromMainSheet(nd, countBox)) <= 0)
        return QString();
    if (!archiveOpen())
        return QString();
    QString sql = QStringLiteral("SELECT NTRANS FROM GTDDKD WHERE ND = ? AND ")
                + zavUtilitiesDB::MakeIsNullCondition(QStringLiteral("NTRANS"), false)
                + QStringLiteral(" AND TRIM(NTRANS)<>''");
    QVariantList values {nd};
    if (!both) {
        sql += QStringLiteral(" AND NGR = ?");
        values << ngr;
    }
    auto rows = openDirect(sql, Recordset::Snapshot, values);
    if (!rows)
        return QString();
    QStringList numbers;
    forEachRow(*rows, [&](Recordset &vehicle) { numbers << valueText(vehicle.value(0)).trimmed(); });
    return numbers.join(QLatin1Char(' ')).trimmed();
}

} // namespace MakeStrings
