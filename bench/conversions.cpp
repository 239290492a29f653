// Conversions of transport documents into declarations against bound QtSql
// statements writing the same goods and transport-means rows in one
// transaction: an invoice of N lines over 300 ten-digit codes merged by their
// first six digits into one declaration, and 40 letters (an SMGS with two
// wagons and an invoice of five lines each) into another. Processor time, the
// median of five runs of each side; the invoice also at half its lines, to
// show that the work grows with the lines alone.
// Run by hand: bench/run-all conversions
#include "../tests/support/TestDocumentHost.h"

#include "foundation/db/AppDatabases.h"
#include "foundation/db/Database.h"
#include "foundation/db/JetFunctions.h"
#include "foundation/db/QENDeclarations.h"
#include "foundation/db/Recordset.h"
#include "shell/commands/SchemaTemplates.h"
#include "shell/databases/ProgramDatabases.h"
#include "shell/settings/DirectorySettings.h"
#include "transport/conversions/ConversionDeclaration.h"
#include "transport/conversions/ConversionWrite.h"
#include "transport/conversions/mdlReadWriteInvoice.h"
#include "transport/conversions/mdlReadWriteRailDoc.h"

#include <QApplication>
#include <QDir>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>

#include "BenchClock.h"
#include "BenchConversion.h"

#include <sqlite3.h>

#include <cstdio>

namespace {

constexpr int kLetters = 40;

QString s(const char *text) { return QString::fromUtf8(text); }

QString code(int i)
{
    // 300 codes: 150 six-digit prefixes, two codes each.
    return QStringLiteral("847%1%2").arg(100 + i % 150, 3, 10, QLatin1Char('0')).arg(1000 + i / 150 * 10, 4, 10, QLatin1Char('0'));
}

void fillTransport(Database &transp, int lines)
{
    transp.beginTrans();
    transp.executeScript(s("INSERT INTO InvoicePrim (ND, NPP, InvoiceNo, Total, G221) VALUES ('BIG', 1, 'B-1', 0, '840')"));
    for (int i = 0; i < lines; ++i)
        transp.executeScript(s("INSERT INTO InvoiceDop (ND, NPP, G32, G33, G312, g311, Price, G35, G38, G3161) "
                               "VALUES ('BIG', 1, ?1, ?2, ?3, 2, 10.5, 3.25, 3, ?4)"),
                             {i + 1, code(i % 300), s("ТОВАР %1").arg(i % 300), s("MSKU%1").arg(1000000 + i % 40)});
    for (int l = 1; l <= kLetters; ++l) {
        const QString inv = s("INV-%1").arg(l);
        transp.executeScript(s("INSERT INTO InvoicePrim (ND, NPP, InvoiceNo, Total, G221) VALUES (?1, 1, ?1, 100, '840')"), {inv});
        for (int i = 0; i < 5; ++i)
            transp.executeScript(s("INSERT INTO InvoiceDop (ND, NPP, G32, G33, G312, Price, G35) VALUES (?1, 1, ?2, ?3, ?4, 20, 7)"),
                                 {inv, i + 1, code(l * 5 + i), s("ГРУЗ %1").arg(l * 5 + i)});
        transp.executeScript(s("INSERT INTO SMGS (DOC_ID, DOC_N, G1_1, G5_1, G8_3, G18) VALUES (?1, ?2, 'ОТПРАВИТЕЛЬ', "
                               "'ПОЛУЧАТЕЛЬ', '196806', 'К')"),
                             {l, s("С-%1").arg(l)});
        transp.executeScript(s("INSERT INTO SMGS_VAGONS (DOC_ID, VAGON) VALUES (?1, ?2), (?1, ?3)"),
                             {l, s("5%1").arg(l * 2, 7, 10, QLatin1Char('0')), s("5%1").arg(l * 2 + 1, 7, 10, QLatin1Char('0'))});
    }
    transp.commitTrans();
}

// The program's conversions: the big invoice into one declaration, the letters into another.
void convert(int letters, const QString &invoiceNd, const QString &letterNd)
{
    if (!invoiceNd.isEmpty()) {
        mdlReadWrite::ConversionWrite write(s("bench"));
        mdlReadWrite::EnsureDeclarationHeader(invoiceNd, 1, false);
        mdlReadWrite::ConvertInvoiceToGTD(invoiceNd, s("BIG"), 6, 0, 0, 0);
        write.commit();
    }
    if (letters > 0) {
        mdlReadWrite::ConversionWrite write(s("bench"));
        mdlReadWrite::EnsureDeclarationHeader(letterNd, 1, false);
        for (int l = 1; l <= letters; ++l) {
            mdlReadWrite::ConvertInvoiceToGTD(letterNd, s("INV-%1").arg(l), 10, -1, 0, 0);
            mdlReadWrite::ConvertRailDocToGTD(17, letterNd, l);
        }
        write.commit();
    }
}

// The rows the conversions wrote, as the baseline writes them again.
struct Rows
{
    QList<QSqlRecord> goods, means;
};

Rows rowsOf(const QString &file, const QStringList &nds)
{
    Rows rows;
    QSqlDatabase db = bench::openSql(s("read"), file);
    for (const QString &nd : nds) {
        QSqlQuery goods(db);
        goods.prepare(s("SELECT ND, G32, G031, G032, G33, G312, G311, G3161, G42, G35, NETTO, G444NCD, G444DCD, G442, G318 "
                        "FROM QENDOP WHERE ND = ? ORDER BY G32"));
        goods.addBindValue(nd);
        goods.exec();
        while (goods.next())
            rows.goods << goods.record();
        QSqlQuery means(db);
        means.prepare(s("SELECT ND, NGR, G19, VIDTRANS, NTRANS FROM GTDDKD WHERE ND = ? ORDER BY Counter"));
        means.addBindValue(nd);
        means.exec();
        while (means.next())
            rows.means << means.record();
    }
    db.close();
    return rows;
}

// The baseline: the same rows into a fresh archive with bound statements, in one transaction.
void baseline(const QString &file, const Rows &rows, const QStringList &nds)
{
    QSqlDatabase db = bench::openSql(s("base"), file);
    db.transaction();
    QSqlQuery header(db);
    header.prepare(s("INSERT INTO QENPRIM (ND, TypeQEN) VALUES (?, 'ТР')"));
    for (const QString &nd : nds) {
        header.addBindValue(nd);
        header.exec();
    }
    QSqlQuery goods(db);
    goods.prepare(s("INSERT INTO QENDOP (ND, G32, G031, G032, G33, G312, G311, G3161, G42, G35, NETTO, G444NCD, G444DCD, "
                    "G442, G318) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    for (const QSqlRecord &r : rows.goods) {
        for (int i = 0; i < r.count(); ++i)
            goods.addBindValue(r.value(i));
        if (!goods.exec())
            std::fprintf(stderr, "baseline: %s\n", qPrintable(goods.lastError().text()));
    }
    QSqlQuery means(db);
    means.prepare(s("INSERT INTO GTDDKD (ND, NGR, G19, VIDTRANS, NTRANS) VALUES (?, ?, ?, ?, ?)"));
    for (const QSqlRecord &r : rows.means) {
        for (int i = 0; i < r.count(); ++i)
            means.addBindValue(r.value(i));
        means.exec();
    }
    db.commit();
    db.close();
}

void openProgram(const bench::Home &home, int lines)
{
    bench::openConversionHome(home);
    fillTransport(*QENDeclarations::GetTranspDatabase(), lines);
}

void closeProgram()
{
    QENDeclarations::CloseTranspDatabase();
    gArchiveDb.reset();
}

// The processor time of the conversions (invoice of lines, letters) and of the baseline writing their rows.
void measure(int lines, int letters, double &projectMs, double &baselineMs)
{
    std::vector<double> project, base;
    const QStringList nds {s("D-INVOICE"), s("D-LETTERS")};
    for (int run = 0; run < 5; ++run) {
        bench::Home home;
        openProgram(home, lines);
        project.push_back(bench::timedMs([&] { convert(letters, nds.at(0), nds.at(1)); }));
        closeProgram();
        const Rows rows = rowsOf(home.archive(), nds);
        bench::Home other;
        SchemaTemplates::createFromScript(s("QEN"), other.archive());
        base.push_back(bench::timedMs([&] { baseline(other.archive(), rows, nds); }));
        QSqlDatabase::removeDatabase(s("read"));
        QSqlDatabase::removeDatabase(s("base"));
        if (run == 0)
            std::fprintf(stderr, "%d lines: %lld goods rows, %lld transport means\n", lines, (long long)rows.goods.size(),
                         (long long)rows.means.size());
    }
    projectMs = bench::median(project);
    baselineMs = bench::median(base);
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    TestDocumentHost host(1);
    double fullMs = 0, fullBase = 0, halfMs = 0, halfBase = 0;
    measure(2000, kLetters, fullMs, fullBase);
    measure(1000, 0, halfMs, halfBase);
    double invoiceMs = 0, invoiceBase = 0;
    measure(2000, 0, invoiceMs, invoiceBase);
    bench::goal("invoice of 2000 lines by 6 digits and 40 letters into two declarations", fullMs, fullBase, 5.0);
    bench::goal("invoice of 2000 lines against 1000 lines (linear: about 2)", invoiceMs, halfMs, 2.5);
    return 0;
}
