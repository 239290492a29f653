// bench/xml_files.cpp
// Declarations of 20 goods items written as customs XML files by the window's writer (each
// document read through the program's converter unit, put through the supplement-reference
// filter, the transformation to ESADout_CU and the empty-box filter, its ids filled, saved through
// a temporary file), against what xsltproc does with the same stylesheets: libxslt applying them
// in turn to the same documents already written in the own scheme, saving each result. Goals: the
// write within 2 times that, and linear in the documents. Processor time.
#include "BenchArchive.h"
#include "BenchConverterHome.h"

#include "exchange/converter/DocWriteXml.h"
#include "exchange/converter/clsZavConvXsl.h"
#include "exchange/converter/mdlZavConvGeneral.h"
#include "exchange/converter/mdlZavConvGeneralFlows.h"
#include "foundation/db/AppDatabases.h"
#include "foundation/system/AppFolders.h"
#include "shell/settings/DirectorySettings.h"
#include "shell/settings/UtilitiesSettings.h"
#include "shell/settings/clsCustProgVer.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

#include <libxml/parser.h>
#include <libxslt/transform.h>
#include <libxslt/xsltInternals.h>
#include <libxslt/xsltutils.h>

namespace {

// Each size gets its own archive: the writer produces its files under the clock, then the same
// documents are exported in the own scheme, outside the clock, as input for the libxslt side. The
// archive is released only after that export, since both steps come before the stylesheets are
// timed. The scheme folder and the active XML version are set up once, ahead of both sizes. The
// small run goes first, and its time, scaled up, is what the large run is held against.
constexpr int kGoods = 20;
// The order is the order of application: each sheet takes the tree the one before it produced, and
// the last one also governs how the result is saved.
const char *const kSheets[] = {"FilterApndxRef.xsl", "qnaa.ESADout_CU.xsl", "FilterEmpties.xsl"};

// Pads the counter to five digits: 7 gives 10210000/211226/0100007. The fill and the list of
// documents to write both call this, so they name the same rows.
QString number(int d)
{
    return QStringLiteral("10210000/211226/01%1").arg(d, 5, 10, QLatin1Char('0'));
}

bool fill(Database &db, int documents)
{
    // One transaction holds all the inserts, 41 rows a document (one header, 20 goods, 20
    // references), so there is a single commit instead of one per row.
    if (!db.beginTrans())
        return false;
    for (int d = 1; d <= documents; ++d) {
        db.execute(QStringLiteral("INSERT INTO QENPRIM (ND, TypeQEN, G011, G013, G022, G021, KPP, G082, G542, G222, G15C_ABC2,"
                                  " G17C_ABC2, G181, G221_BUK) VALUES (?1, 'ИМ', 'ТТ', 'ИМ', ?2, '7701234567', '770101001', ?3, ?4,"
                                  " ?5, 'DE', 'RU', 'А123ВС77', 'EUR')"),
                   {number(d), QStringLiteral("ООО Ромашка %1").arg(d), QStringLiteral("Blume GmbH, СМ. ДОП. № 1 НА 1 Л."),
                    QDate(2026, 12, 21), 1000.5 + d});
        for (int g = 1; g <= kGoods; ++g) {
            // The two weights grow with the item and G35 stays above NETTO: 10.5 and 9.25 for the
            // first item, 210 and 185 for the twentieth.
            db.execute(QStringLiteral("INSERT INTO QENDOP (ND, G32, G312, G33, G35, NETTO, G42, G34_ABC2) VALUES (?1, ?2, ?3,"
                                      " '7317006000', ?4, ?5, ?6, 'DE')"),
                       {number(d), g, QStringLiteral("Гвозди строительные, партия %1").arg(g), 10.5 * g, 9.25 * g, 100.0 + g});
            db.execute(QStringLiteral("INSERT INTO QenDopPresDocs (ND, G32, NPP, LineNumber, DocCode, DocNum, DocDate) VALUES"
                                      " (?1, ?2, 1, 1, 2015, ?3, ?4)"),
                       {number(d), g, QStringLiteral("CMR %1").arg(d), QDate(2026, 12, 20)});
        }
    }
    return db.commitTrans();
}

// The zeros stay when the archive or the writer cannot be set up, so a positive document count
// then differs from written.
struct Run
{
    double write = 0;
    double xslt = 0;
    int written = 0;
};

// What xsltproc does with the stylesheets over the own-scheme files, in-process.
double xsltOver(const QStringList &files, const QString &sheets, const QString &out)
{
    // The sheets are parsed once and before the clock starts; the timed part is reading,
    // transforming and saving the documents.
    QList<xsltStylesheetPtr> styles;
    for (const char *name : kSheets)
        styles << xsltParseStylesheetFile(reinterpret_cast<const xmlChar *>((sheets + QLatin1Char('/') + QLatin1String(name)).toUtf8().constData()));
    const double ms = bench::timedMs([&] {
        int i = 0;
        for (const QString &file : files) {
            xmlDoc *doc = xmlReadFile(file.toUtf8().constData(), nullptr, XML_PARSE_NONET);
            for (xsltStylesheetPtr style : styles) {
                // Applying a sheet returns a new tree and leaves the input to the caller, so each
                // input is freed here and only the last result remains for saving.
                xmlDoc *next = xsltApplyStylesheet(style, doc, nullptr);
                xmlFreeDoc(doc);
                doc = next;
            }
            xsltSaveResultToFilename(QStringLiteral("%1/x-%2.xml").arg(out).arg(++i).toUtf8().constData(), doc, styles.last(), 0);
            xmlFreeDoc(doc);
        }
    });
    // Freeing a stylesheet also frees the document it was parsed from.
    for (xsltStylesheetPtr style : styles)
        xsltFreeStylesheet(style);
    return ms;
}

Run measure(const QString &folder, int documents)
{
    Run run;
    // The count in the name keeps the archives of the two sizes apart in the shared folder.
    const QString archive = folder + QStringLiteral("/QEN-%1.db").arg(documents);
    if (!bench::openFreshArchive(archive, [documents](Database &db) { return fill(db, documents); }))
        return run;
    QStringList numbers;
    for (int d = 1; d <= documents; ++d)
        numbers << number(d);
    const QString out = folder + QStringLiteral("/out-%1").arg(documents);
    QDir().mkpath(out);
    DocWriteXml writer;
    if (!writer.NewWriting(QStringLiteral("qnaa"), QString(), QString(), false))
        return run;
    run.write = bench::timedMs([&] { writer.WriteCollection(numbers, out, false); });
    run.written = int(writer.ResultFileTitles().size());
    QStringList own;
    for (const QString &nd : numbers) {
        // The name uses the list's growing size, 0, 1, 2, because a document number contains
        // slashes and cannot serve as a file name.
        const QString file = folder + QStringLiteral("/own-%1-%2.xml").arg(documents).arg(own.size());
        mdlZavConvGeneral::UnloadFile(nd, QStringLiteral("qnaa"), file);
        own << file;
    }
    gArchiveDb.reset();
    run.xslt = xsltOver(own, mdlZavConvGeneral::GetXslSchemesDir(QString()), out);
    return run;
}

} // namespace

int main(int argc, char **argv)
{
    // Must precede the QApplication, which picks its platform plugin on construction; offscreen
    // needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    bench::ConverterHome home;
    const QString resources = QStringLiteral(BENCH_RESOURCES "/XSD_SCHEMES");
    QDirIterator files(resources, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString from = files.next();
        const QString to = home.schemes() + QLatin1Char('/') + QDir(resources).relativeFilePath(from);
        // QFile::copy does not create folders, so the subfolder is made first; the relative path
        // keeps the layout of the resources.
        QDir().mkpath(QFileInfo(to).path());
        QFile::copy(from, to);
    }
    gCustVerXml = std::make_unique<clsCustProgVer>();
    gCustVerXml->Initialize(QStringLiteral("XML таможни"), QStringLiteral("XML_VERSIONS"), QStringLiteral("540"),
                            QStringLiteral("Версия альбома XML"));
    gCustVerXml->setActiveVersion(QStringLiteral("540"));

    const int large = argc > 1 ? std::atoi(argv[1]) : 1000;
    // At least one document, so that the scaling below never divides by zero: 1000 gives 100, and
    // 5 gives 1.
    const int small = std::max(1, large / 10);
    const Run few = measure(home.path(), small);
    const Run many = measure(home.path(), large);
    gCustVerXml.reset();
    std::printf("customs XML files: %d documents written %.0f ms (%d files), xslt %.0f ms; "
                "%d documents written %.0f ms (%d files), xslt %.0f ms\n",
                small, few.write, few.written, few.xslt, large, many.write, many.written, many.xslt);
    bench::goal("customs XML files of declarations of 20 goods against xsltproc's work", many.write, many.xslt, 2.0);
    // The product is computed in double from left to right, so no fraction is lost: 1000 against
    // 100 expects ten times the small run, 25 against 2 expects 12.5 times.
    bench::goal("customs XML files: ten times the documents against ten times the time", many.write,
                few.write * large / small, 1.5);
    // The exit status depends on the number of files in the large run, not on the timings.
    return many.written == large ? 0 : 1;
}
