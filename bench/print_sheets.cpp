// The additional sheets with the blank of a 999-goods declaration (333 sheets;
// 250-character descriptions, three box-44 documents an item) to PDF through
// the whole chain as the print dialog runs it: the catalogue entry, its stored
// queries over the archive, the report object, the requests with their answer
// files, the page dialog answered "все" and the engine. The baseline draws the
// same lines and the same blank at the same places with the same fonts on a
// bare QPdfWriter. Also: 999 goods against 10 times 99.
// Run by hand: bench/run-all print_sheets
#include "BenchClock.h"

#include "foundation/db/Database.h"
#include "foundation/db/Recordset.h"
#include "foundation/errors/MessageSeam.h"
#include "foundation/registry/RegistryStore.h"
#include "foundation/system/AppFolders.h"
#include "platform/printprocessor/DispJep.h"
#include "platform/printprocessor/PageDrawing.h"
#include "platform/printprocessor/PageOutput.h"
#include "printing/catalogue/ReportCatalogue.h"
#include "printing/host/JEPReportClass.h"
#include "printing/pages/PagesForm.h"
#include "shell/commands/SchemaTemplates.h"
#include "shell/databases/ProgramDatabases.h"
#include "shell/settings/UtilitiesSettings.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFont>
#include <QPainter>
#include <QPdfWriter>
#include <QRadioButton>
#include <QTemporaryDir>

#include <cstdio>

namespace {

constexpr int kSheetsEntry = 17; // the additional sheets with the blank
// The last seven digits give the count of goods, and declaration() stores them in G07 as well.
// Both declarations share one archive, so the numbers must differ.
const QString kBig = QStringLiteral("10210000/261227/0000999");
const QString kSmall = QStringLiteral("10210000/261227/0000099");

// Walks the files only, so empty folders are not carried over and a source without files still
// counts as success. The first failed copy ends the walk and leaves what was already copied.
bool copyTree(const QString &from, const QString &to)
{
    const QDir source(from);
    QDirIterator it(from, QDir::Files | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        // The path below the source is kept: from/a/b.txt becomes to/a/b.txt, with the folder a
        // made first because QFile::copy does not create it.
        const QString target = QDir(to).filePath(source.relativeFilePath(file));
        QDir().mkpath(QFileInfo(target).absolutePath());
        // QFile::copy does not overwrite, so a file already at the target makes the whole copy
        // fail.
        if (!QFile::copy(file, target))
            return false;
        // A copy takes over the permissions of its source; this keeps the copy of a read-only file
        // writable.
        QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
    }
    return true;
}

// Builds name.db in the home from the schema script of that name, then opens it. Null means that
// either step failed, so callers must test the result.
std::unique_ptr<Database> database(const QString &home, const char *name)
{
    const QString file = QDir(home).filePath(QString::fromLatin1(name) + QStringLiteral(".db"));
    auto db = std::make_unique<Database>();
    if (!SchemaTemplates::createFromScript(QString::fromLatin1(name), file) || !db->open(file))
        return nullptr;
    return db;
}

// The item number stands in front so that main() can recognise the item on the printed sheet. For
// item 2 the prefix has 9 characters and six pieces of 46 bring it to 285, which is then cut to
// 250.
QString description(int item)
{
    QString text = QStringLiteral("Товар %1: ").arg(item);
    while (text.size() < 250)
        text += QStringLiteral("детали машин и механизмов в деревянных ящиках ");
    return text.left(250);
}

// A declaration of `goods` items, each with three presented documents of box 44.
bool declaration(Database &db, const QString &nd, int goods)
{
    // All rows go into one transaction, which for 999 goods means 1 + 999 + 2997 = 3997 inserts
    // without a commit for each. The first failure clears ok, and with that the loops end and
    // nothing is committed.
    bool ok = db.beginTrans()
        && db.execute(QStringLiteral("INSERT INTO QENPRIM (ND, G011, G013, G07, G021, G022, G082, G221, G221_BUK, "
                                     "G541, G542, FIO_DRIVER, PASS_DRIVER, G05) VALUES (?, 'ТТ', 'ЭК', ?, '7701234567', "
                                     "'ООО \"Ромашка\", Москва, ул. Ленина, 1', 'ТОО \"Астана\", Астана, пр. Абая, 10', "
                                     "'643', 'РУБ', 'ИВАНОВ И.И.', ?, 'ИВАНОВ И.И.', '45 01 123456', ?)"),
                      {nd, nd.right(7), QDateTime(QDate(2026, 12, 27), QTime(0, 0)), goods});
    // Literals stand between the placeholders here: G314, G34, G40 and G41A are fixed, so the
    // values bound below skip them. Keep both orders in step when adding a column.
    const QString item = QStringLiteral(
        "INSERT INTO QENDOP (ND, G32, G312, G311, G314, G313, G33, G34, G35, NETTO, G42, G40, G41A, G441, G441D) "
        "VALUES (?, ?, ?, ?, 'ЯЩ', ?, ?, 'CN', ?, ?, ?, '10210000/201226/0001234', '796', ?, ?)");
    const QString doc = QStringLiteral(
        "INSERT INTO QenDopPresDocs (ND, G32, NPP, LineNumber, DocCode, DocNum, DocDate) VALUES (?, ?, ?, ?, ?, ?, ?)");
    const QDateTime day(QDate(2026, 12, 20), QTime(0, 0));
    for (int k = 1; ok && k <= goods; ++k) {
        // The values vary with k so that the rows differ: item 2 gets 12 in G311, 847130002 in G33
        // and 1202.5 in G35.
        ok = db.execute(item, {nd, k, description(k), 10 + k % 7, QStringLiteral("ОТ-%1").arg(k),
                               QStringLiteral("84713000%1").arg(k % 10), 1200.5 + k, 1100.25 + k, 5000.0 + k,
                               QStringLiteral("ИНВ-%1").arg(k), day});
        const int codes[] = {2015, 4021, 9023};
        // Document numbers start again at 1 for each item, and d - 1 picks the code from the
        // array, so the upper bound must match its length.
        for (int d = 1; ok && d <= 3; ++d)
            ok = db.execute(doc, {nd, k, d, d, codes[d - 1], QStringLiteral("DOC-%1-%2").arg(k).arg(d), day});
    }
    return ok && db.commitTrans();
}

// The program's databases, settings and print folder in a temporary home.
struct Home
{
    // Removed with all its contents when Home is destroyed, so whatever has files open in it has
    // to be closed before that.
    QTemporaryDir dir;
    QString jep;

    // The order matters: folders and environment first, then the settings, the databases with
    // their rows, the print folder and last the report object that uses them. False may leave some
    // of the globals already set.
    bool make()
    {
        for (const char *sub : {"config", "data", "runtime", "cache", "tmp"})
            QDir(dir.path()).mkpath(QString::fromLatin1(sub));
        qputenv("HOME", dir.path().toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", dir.filePath(QStringLiteral("config")).toLocal8Bit());
        qputenv("XDG_DATA_HOME", dir.filePath(QStringLiteral("data")).toLocal8Bit());
        qputenv("XDG_RUNTIME_DIR", dir.filePath(QStringLiteral("runtime")).toLocal8Bit());
        qputenv("XDG_CACHE_HOME", dir.filePath(QStringLiteral("cache")).toLocal8Bit());
        qputenv("TMPDIR", dir.filePath(QStringLiteral("tmp")).toLocal8Bit());
        AppFolders::setProgramDir(dir.filePath(QStringLiteral("program")));
        // Reloaded only after the variables and the program folder point into the temporary home,
        // so that the settings are read with these in place.
        RegistryStore::instance().reload();
        // Must equal the WorkPlace of the VAL_LOCAL row inserted below, because sheetsJob()
        // selects by it; with another value that query would find no row.
        gWorkPlace = QStringLiteral("01");
        gArchiveDb = database(dir.path(), "QEN");
        gSystemDb = database(dir.path(), "SYSQEN");
        gVrkDb = database(dir.path(), "VRK");
        gReferenceDb = database(dir.path(), "NSI");
        if (!gArchiveDb || !gSystemDb || !gVrkDb || !gReferenceDb)
            return false;
        if (!gVrkDb->execute(QStringLiteral("INSERT INTO VAL_LOCAL (WorkPlace, KOD, KRNAIM, ABR) "
                                            "VALUES ('01', '643', 'Российский рубль', 'RUB')"))
            || !declaration(*gArchiveDb, kBig, 999) || !declaration(*gArchiveDb, kSmall, 99))
            return false;
        jep = dir.filePath(QStringLiteral("JEP/"));
        // The run works on a copy of the print folder, so nothing it writes there reaches the
        // source tree.
        if (!copyTree(QStringLiteral(BENCH_PRINT_TREE), jep))
            return false;
        gReports = std::make_unique<JEPReportClass>();
        // The folder has to be set before InitReports(), and the state of the report object is
        // asked only after both.
        gReports->setExtJEPDirectory(jep);
        InitReports();
        return gReports->JEP_OK() && gReports->engine();
    }
};

// One run of the additional sheets of nd, as the print dialog starts it.
// The additional sheets' job of nd, bound as the print dialog binds it.
PrintJob sheetsJob(const QString &nd, bool toWindow)
{
    // Each call makes a job of its own, so the queries are bound anew for each run and their cost
    // is part of the measured time.
    PrintJob job = *ReportJob(kSheetsEntry, 1);
    BindReportQueries(job, kSheetsEntry, nd);
    // The row of the work place goes in at index count(), behind the entry's own queries, so this
    // comes after BindReportQueries().
    job.setRows(job.count(), Recordset::open(*gVrkDb, QStringLiteral("SELECT * From VAL_LOCAL WHERE WorkPlace=?"),
                                             Recordset::Snapshot, {gWorkPlace}));
    job.ToWindow = toWindow;
    return job;
}

void chainRun(const QString &nd, PdfOutput &pdf)
{
    PrintJob job = sheetsJob(nd, false);
    // The report object is given the address of the output, so pdf has to outlive the printing;
    // main() uses one output for all runs.
    gReports->setPageOutput(&pdf);
    gReports->PrintReport(job);
}

// The same lines at the same places, drawn straight on a QPdfWriter.
struct Line
{
    // In device pixels at the dpi given to baselineLines(), not in millimetres.
    QRectF rect;
    QFont font;
    int flags;
    QString text;
};

// An inch is 25.4 mm, so 210 mm at 600 dpi gives about 4960.6 pixels.
double px(double mm, double dpi) { return mm * dpi / 25.4; }

QFont fontOf(const FormText &style)
{
    QFont font(style.font);
    font.setPointSizeF(style.size);
    font.setBold(style.bold);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

// Any value other than "center" and "right", an empty one included, means left.
int alignOf(const FormText &style)
{
    if (style.align == QLatin1String("center"))
        return Qt::AlignHCenter;
    return style.align == QLatin1String("right") ? Qt::AlignRight : Qt::AlignLeft;
}

// Turns the page model into positioned lines ahead of the timing, so that the baseline is charged
// for drawing alone. A page without text still gets its empty entry, since baselineRun() draws one
// sheet for each entry.
QVector<QVector<Line>> baselineLines(const QVector<PrintedPage> &pages, double dpi)
{
    QVector<QVector<Line>> out;
    for (const PrintedPage &page : pages) {
        QVector<Line> lines;
        for (const PrintedField &f : page.fields) {
            if (f.text.isEmpty())
                continue;
            const QStringList texts = PageDrawing::fieldLines(f, dpi);
            // Without a step of its own a field divides its height evenly: 12 mm over 3 lines
            // gives 4 mm, and the third line starts 8 mm down. qMax keeps a field with no line
            // count from dividing by zero.
            const double step = f.step > 0 ? f.step : f.rect.height() / qMax(1, f.lines);
            for (int i = 0; i < texts.size(); ++i)
                lines.append({QRectF(px(f.rect.x(), dpi), px(f.rect.y() + i * step, dpi), px(f.rect.width(), dpi),
                                     px(step, dpi)),
                              fontOf(f.style), alignOf(f.style) | Qt::AlignVCenter, texts.at(i)});
        }
        out.append(lines);
    }
    return out;
}

// Takes size, offset and blank from the first page for every sheet, and only the text lines from
// the sheet itself.
void baselineRun(const QVector<QVector<Line>> &pages, const PrintedPage &first, const QString &path)
{
    QPdfWriter writer(path);
    // Must be the dpi passed to baselineLines(): the text rectangles are already in pixels, while
    // the blank is scaled here from the writer's resolution.
    writer.setResolution(600);
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    // Margins and page size are set before the painter begins, otherwise the first page would not
    // have them.
    writer.setPageSize(QPageSize(first.size, QPageSize::Millimeter));
    QPainter painter(&writer);
    const double dpi = writer.resolution();
    const QPointF o = first.offset;
    for (int p = 0; p < pages.size(); ++p) {
        // The painter starts on a page that already exists, so 333 sheets need 332 new pages.
        if (p > 0)
            writer.newPage();
        for (const BlankItem &b : first.blankItems) {
            // At least one pixel wide: 0.2 mm gives about 4.7 pixels, while a width of 0 is raised
            // to 1.
            painter.setPen(QPen(Qt::black, qMax(1.0, px(b.width, dpi))));
            const QRectF r(px(b.rect.x() + o.x(), dpi), px(b.rect.y() + o.y(), dpi), px(b.rect.width(), dpi),
                           px(b.rect.height(), dpi));
            if (b.kind == BlankItem::Line)
                painter.drawLine(QLineF(px(b.line.x1() + o.x(), dpi), px(b.line.y1() + o.y(), dpi),
                                        px(b.line.x2() + o.x(), dpi), px(b.line.y2() + o.y(), dpi)));
            else if (b.kind == BlankItem::Rect)
                painter.drawRect(r);
            else {
                painter.setFont(fontOf(b.style));
                painter.drawText(r, alignOf(b.style) | Qt::AlignTop, b.text);
            }
        }
        painter.setPen(Qt::black);
        for (const Line &l : pages.at(p)) {
            painter.setFont(l.font);
            painter.drawText(l.rect, l.flags, l.text);
        }
    }
}

} // namespace

int main(int argc, char **argv)
{
    // Qt reads the platform while QApplication is constructed, so this has to come first;
    // offscreen needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Home home;
    if (!home.make()) {
        std::fprintf(stderr, "the temporary home with its databases and print folder cannot be made\n");
        return 1;
    }
    // the sheets are not kept with the document; any other message is a fault of the run, written out
    MessageSeam::setAnswerer([](const MessageSeam::Request &r) {
        if (r.text.startsWith(QStringLiteral("Хранить с документом его печатный вид")))
            return MessageSeam::Answer {MessageSeam::No};
        std::fprintf(stderr, "message: %s\n", r.text.toUtf8().constData());
        return MessageSeam::Answer {};
    });
    PagesForm::setAnswerer([](PagesForm &form) {
        form.optPages[0]->setChecked(true);
        form.cmdOK_Click();
    });
    // The chain and the baseline write to this same path in turn; only the times are compared, and
    // no file is kept.
    const QString out = home.dir.filePath(QStringLiteral("out.pdf"));
    PdfOutput pdf(out);
    chainRun(kBig, pdf); // warms the fonts up and gives the page model
    DispJep *engine = gReports->engine();
    // The sheets start at item 2, as the check of box 31 below shows. With three goods to a sheet
    // the other 998 fill 332 sheets and leave two for the last, 333 in all.
    if (engine->pages().size() != 333 || engine->printedPages().size() != 333) {
        std::fprintf(stderr, "the chain made %d sheets and printed %d, not 333\n", int(engine->pages().size()),
                     int(engine->printedPages().size()));
        return 1;
    }
    // A copy, because the runs that follow use the same engine. The field pointers below point
    // into it, and the baseline draws from it.
    const QVector<PrintedPage> model = engine->pages();
    const PrintedField *box31 = model.first().field(QStringLiteral("G312_1"));
    const PrintedField *box44 = model.first().field(QStringLiteral("G44R3_1"));
    // Case is ignored, so the check holds even if the text is printed in capitals.
    if (!box31 || !box31->text.startsWith(QStringLiteral("Товар 2:"), Qt::CaseInsensitive) || !box44
        || box44->text.isEmpty()) {
        std::fprintf(stderr, "the first sheet lacks the description or the documents of item 2\n");
        return 1;
    }
    const QVector<QVector<Line>> lines = baselineLines(model, 600);
    chainRun(kSmall, pdf);
    // The same count for 99 goods: items 2 to 99 are 98, which fill 32 sheets and leave two for
    // the last.
    if (engine->printedPages().size() != 33) {
        std::fprintf(stderr, "the chain printed %d sheets of 99 goods, not 33\n", int(engine->printedPages().size()));
        return 1;
    }
    // the page model alone: the same run shown in a preview that draws nothing
    const auto modelRun = [&] {
        engine->setPreviewRunner([](DispJep &) {});
        // With ToWindow set the job goes to the preview runner, which is empty here, so the time
        // covers the queries and the page model but no PDF.
        PrintJob job = sheetsJob(kBig, true);
        gReports->PrintReport(job);
    };
    // The works take turns, five rounds, so that a busy machine slows them alike.
    const QVector<std::function<void()>> works = {
        [&] { chainRun(kBig, pdf); },
        [&] {
            // Ten runs print 990 goods on 330 sheets, nearly the work of the big run but in small
            // pieces; a cost that grows faster than the number of goods shows up as a gap between
            // the two.
            for (int i = 0; i < 10; ++i)
                chainRun(kSmall, pdf);
        },
        modelRun,
        [&] { baselineRun(lines, model.first(), out); },
    };
    QVector<std::vector<double>> times(works.size());
    for (int round = 0; round < 5; ++round) {
        for (int w = 0; w < works.size(); ++w) {
            const double start = bench::cpuMs();
            works.at(w)();
            times[w].push_back(bench::cpuMs() - start);
        }
    }
    // Sorts the times in place and takes the middle one of five, so index 2 has to change with the
    // number of rounds. The arguments below follow the order of works.
    const auto median = [&](int w) {
        std::sort(times[w].begin(), times[w].end());
        return times[w][2];
    };
    const double big = median(0), small = median(1), modelOnly = median(2), bare = median(3);
    std::printf("chain, 999 goods, page model only: %8.2f ms\n", modelOnly);
    std::printf("chain, 999 goods: %8.2f ms\nchain, 10 x 99 goods: %8.2f ms\nbare QPdfWriter, 333 sheets: %8.2f ms\n",
                big, small, bare);
    bench::goal("additional sheets with blank, 999 goods, against a bare QPdfWriter", big, bare, 1.5);
    bench::goal("additional sheets with blank, 999 goods against 10 times 99", big, small, 1.2);
    // The report object goes before the databases its jobs read from, and engine must not be used
    // after this.
    gReports.reset();
    for (auto *db : {&gArchiveDb, &gSystemDb, &gVrkDb, &gReferenceDb})
        db->reset(); // before the application's end, which takes the database drivers along
    return 0;
}
