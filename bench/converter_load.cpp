// bench/converter_load.cpp
// Declarations of 20 goods items written to own-scheme XML files through the
// program's converter unit and loaded back as new documents (the converter
// engine reading each file and handing its rows to the unit, one transaction
// a file), against a bare load: the same files parsed with libxml2 and their
// rows inserted by bound statements, one transaction a file. Goals: the load
// within 3 times the bare one, and linear in the documents.
#include "BenchArchive.h"
#include "BenchConverterHome.h"

#include "exchange/converter/mdlZavConvGeneralFlows.h"
#include "foundation/db/AppDatabases.h"
#include "foundation/system/AppFolders.h"
#include "shell/settings/DirectorySettings.h"
#include "shell/settings/UtilitiesSettings.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <libxml/parser.h>
#include <libxml/tree.h>

namespace {

constexpr int kGoods = 20;

bool fill(Database &db, int documents)
{
    if (!db.beginTrans())
        return false;
    for (int d = 1; d <= documents; ++d) {
        // measure() builds the same number again to name the document it exports, so the two
        // patterns have to stay equal. For d = 12 it ends in 0100012.
        const QString nd = QStringLiteral("10210000/211226/01%1").arg(d, 5, 10, QLatin1Char('0'));
        db.execute(QStringLiteral("INSERT INTO QENPRIM (ND, TypeQEN, G022, G082, G542, G222) VALUES (?1, 'ЭК', ?2, ?3, ?4, ?5)"),
                   {nd, QStringLiteral("ООО Ромашка %1").arg(d), QStringLiteral("Blume GmbH"), QDate(2026, 12, 21), 1000.5 + d});
        for (int g = 1; g <= kGoods; ++g)
            db.execute(QStringLiteral("INSERT INTO QENDOP (ND, G32, G312, G33, G35, NETTO, G42) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)"),
                       {nd, g, QStringLiteral("Гвозди строительные, партия %1").arg(g), QStringLiteral("7317006000"), 10.5 * g,
                        9.25 * g, 100.0 + g});
    }
    return db.commitTrans();
}

// The bare load of one file: its header and goods rows by bound statements in one transaction.
void bareLoad(sqlite3 *db, const QString &file, int number)
{
    xmlDoc *doc = xmlReadFile(file.toUtf8().constData(), nullptr, XML_PARSE_NONET | XML_PARSE_NOBLANKS);
    // The file's own number is already taken in this archive by the rows of fill(), so the bare
    // rows get numbers of their own, from BARE/0 on.
    const QByteArray nd = QStringLiteral("BARE/%1").arg(number).toUtf8();
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt *header = nullptr;
    sqlite3_stmt *goods = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO QENPRIM (ND, TypeQEN, G022, G082, G542, G222) VALUES (?, ?, ?, ?, ?, ?)", -1, &header, nullptr);
    sqlite3_prepare_v2(db, "INSERT INTO QENDOP (ND, G32, G312, G33, G35, NETTO, G42) VALUES (?, ?, ?, ?, ?, ?, ?)", -1, &goods, nullptr);
    // Returns the content of the first child element with that name. xmlNodeGetContent hands over
    // an allocated string, so it is copied and freed here. A missing element gives an empty
    // string, which is then bound as empty text and not as NULL.
    const auto text = [](xmlNode *row, const char *name) {
        for (xmlNode *n = row->children; n; n = n->next)
            if (n->type == XML_ELEMENT_NODE && xmlStrcmp(n->name, BAD_CAST name) == 0) {
                xmlChar *t = xmlNodeGetContent(n);
                std::string s(reinterpret_cast<char *>(t));
                xmlFree(t);
                return s;
            }
        return std::string();
    };
    const auto bind = [](sqlite3_stmt *st, int i, const std::string &s) {
        // The string is usually a temporary that dies before sqlite3_step runs, so SQLite has to
        // take its own copy. SQLITE_STATIC would leave it reading freed memory.
        sqlite3_bind_text(st, i, s.c_str(), int(s.size()), SQLITE_TRANSIENT);
    };
    xmlNode *root = xmlDocGetRootElement(doc);
    sqlite3_bind_text(header, 1, nd.constData(), nd.size(), SQLITE_TRANSIENT);
    // Parameter 1 is the document number, so the names start at 2 and have to follow the column
    // order of the INSERT.
    int column = 2;
    for (const char *name : {"TypeQEN", "G022", "G082", "G542", "G222"})
        bind(header, column++, text(root, name));
    sqlite3_step(header);
    for (xmlNode *row = root->children; row; row = row->next) {
        if (row->type != XML_ELEMENT_NODE || xmlStrcmp(row->name, BAD_CAST "QENDOP") != 0)
            continue;
        // A reset keeps the old bindings, but all seven are set again for each goods row, so
        // nothing carries over from the row before.
        sqlite3_reset(goods);
        sqlite3_bind_text(goods, 1, nd.constData(), nd.size(), SQLITE_TRANSIENT);
        column = 2;
        for (const char *name : {"G32", "G312", "G33", "G35", "NETTO", "G42"})
            bind(goods, column++, text(row, name));
        sqlite3_step(goods);
    }
    // Both statements have to be finalized before the connection is closed, since sqlite3_close
    // refuses while any are left.
    sqlite3_finalize(header);
    sqlite3_finalize(goods);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    xmlFreeDoc(doc);
}

struct Run
{
    double write = 0;
    double load = 0;
    double bare = 0;
    int loaded = 0;
};

Run measure(const QString &folder, int documents)
{
    // The fields start at zero, so an archive that cannot be opened comes back as 0 loaded files,
    // and main() then returns 1 if it was the large run.
    Run run;
    const QString archive = folder + QStringLiteral("/QEN-%1.db").arg(documents);
    if (!bench::openFreshArchive(archive, [documents](Database &db) { return fill(db, documents); }))
        return run;
    QStringList files;
    // Writing is timed for the printed line only and enters no goal. Its files are the input of
    // both loads, so it has to come first.
    run.write = bench::timedMs([&] {
        for (int d = 1; d <= documents; ++d) {
            const QString file = folder + QStringLiteral("/doc-%1-%2.xml").arg(documents).arg(d);
            mdlZavConvGeneral::UnloadFile(QStringLiteral("10210000/211226/01%1").arg(d, 5, 10, QLatin1Char('0')),
                                          QStringLiteral("qnaa"), file);
            files << file;
        }
    });
    run.load = bench::timedMs([&] {
        for (const QString &file : files) {
            int journal = -1;
            if (!mdlZavConvGeneral::LoadFileToJournal(file, journal).isEmpty())
                ++run.loaded;
        }
    });
    // The program's archive is released before the same file is opened directly. By then it holds
    // the rows of fill() and of the load above, and the bare load adds to them.
    gArchiveDb.reset();
    sqlite3 *raw = bench::openBare(archive);
    run.bare = bench::timedMs([&] {
        for (int i = 0; i < files.size(); ++i)
            bareLoad(raw, files.at(i), i);
    });
    sqlite3_close(raw);
    return run;
}

} // namespace

int main(int argc, char **argv)
{
    // Qt reads the platform name while QApplication is constructed, so it has to be set before
    // that.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    bench::ConverterHome home;
    QFile::copy(QStringLiteral(BENCH_RESOURCES "/XSD_SCHEMES/qnaa.xsd"), home.schemes() + QStringLiteral("/qnaa.xsd"));
    QFile::copy(QStringLiteral(BENCH_RESOURCES "/XSD_SCHEMES/qndocs.ini"), home.schemes() + QStringLiteral("/qndocs.ini"));

    const int large = argc > 1 ? std::atoi(argv[1]) : 1000;
    // At least one document, because small is a divisor below: an argument of 5 would otherwise
    // give 0.
    const int small = std::max(1, large / 10);
    const Run few = measure(home.path(), small);
    const Run many = measure(home.path(), large);
    std::printf("converter load: %d documents written %.0f ms, loaded %.0f ms (%d loaded), bare %.0f ms; "
                "%d documents written %.0f ms, loaded %.0f ms (%d loaded), bare %.0f ms\n",
                small, few.write, few.load, few.loaded, few.bare, large, many.write, many.load, many.loaded, many.bare);
    bench::goal("load of declarations of 20 goods through the converter unit", many.load, many.bare, 3.0);
    // The product is a double before the division, so nothing is truncated. With 1000 and 100
    // documents, 40 ms for the small run sets 400 ms as the linear expectation.
    bench::goal("load: ten times the documents against ten times the time", many.load, few.load * large / small, 1.5);
    // The exit code tells whether the large run loaded all its files, not how fast it was.
    return many.loaded == large ? 0 : 1;
}
