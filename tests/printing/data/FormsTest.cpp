/*
 * Checks the shipped print forms at three depths, from files at rest to printed text. The first
 * tests compare the catalogue with the report and form files, matching field names, recordset
 * numbers and caption geometry without printing. The buffer tests then run the stored fill queries
 * on a temporary archive and count the rows of each workplace. The last group binds a catalogue
 * entry's queries to a document, runs the report and reads fields back from the sheets. The acts
 * print from the buffers, so these must be filled before such a run, while the goods lists and
 * carnet vouchers run straight on a document number. That group also sets a global reference
 * database and a message answerer, which its teardown puts back.
 */
#include "PrintData.h"
#include "ReportRun.h"

#include "support/TempHome.h"

#include "foundation/db/JetSqlTranslator.h"
#include "foundation/errors/MessageSeam.h"
#include "foundation/registry/RegistryStore.h"
#include "foundation/registry/clsRegistry.h"
#include "foundation/registry/mdlRegistry.h"
#include "foundation/text/zavUtilitiesWords.h"
#include "platform/printprocessor/FormFile.h"
#include "platform/printprocessor/ReportFile.h"
#include "shell/commands/SchemaTemplates.h"
#include "shell/databases/ProgramDatabases.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QFont>
#include <QFontMetricsF>
#include <QSet>

using namespace PrintData;

namespace {

// One row of the expected catalogue. The title is UTF-8 and must be compared through fromUtf8; the
// file names are plain ASCII, so QLatin1String is enough for them.
struct Expected
{
    int entry;
    const char *title;
    const char *report;
    const char *form;
};

// Several entries share files, so the tests that loop here read the same pair more than once.
// Entries 14 and 23 fill one form file by two reports, and the carnet sheets use TIRL_B.RPT for 19
// to 22 but TIRL.RPT for 33 to 36. A new entry gets file and query checks only once it has a row
// here.
const Expected kEntries[] = {
    {6, "Список товаров", "SPTOV.RPT", "SPTOV.LYD"},   {7, "Список товаров", "SPTOV.RPT", "SPTOV.LYD"},
    {8, "Список товаров", "SPTOV.RPT", "SPTOV.LYD"},   {9, "Список товаров", "SPTOV.RPT", "SPTOV.LYD"},
    {10, "Список товаров", "SPTOV.RPT", "SPTOV.LYD"},  {11, "Список товаров", "SPTOV.RPT", "SPTOV.LYD"},
    {12, "Список товаров", "SPTOV.RPT", "SPTOV.LYD"},  {13, "Список товаров", "SPTOV.RPT", "SPTOV.LYD"},
    {14, "Акт досмотра", "AKT.RPT", "AKT.LYD"},        {23, "Акт досмотра", "AKT1166.RPT", "AKT.LYD"},
    {19, "Лист книжки МДП", "TIRL_B.RPT", "TIRL.LYD"}, {20, "Лист книжки МДП", "TIRL_B.RPT", "TIRL.LYD"},
    {21, "Лист книжки МДП", "TIRL_B.RPT", "TIRL.LYD"}, {22, "Лист книжки МДП", "TIRL_B.RPT", "TIRL.LYD"},
    {33, "Лист книжки МДП", "TIRL.RPT", "TIRL.LYD"},   {34, "Лист книжки МДП", "TIRL.RPT", "TIRL.LYD"},
    {35, "Лист книжки МДП", "TIRL.RPT", "TIRL.LYD"},   {36, "Лист книжки МДП", "TIRL.RPT", "TIRL.LYD"},
};

// Both ranges are inclusive and entry 23, an act, lies just past the first: 22 gives true, 23
// false, 33 true. The expected archive flag, key field and query count all hang on this answer.
bool isTirSheet(int entry) { return (entry >= 19 && entry <= 22) || (entry >= 33 && entry <= 36); }

// The recordset numbers a report's expressions address (the first argument of the record requests).
void recordsetsOf(const ReportExpression &e, QSet<int> &out)
{
    // A function that takes a recordset number first has to be named here, otherwise the numbers
    // it uses escape the range check. The set is static, so the recursion builds it once.
    static const QSet<QString> record {"GetFieldVal", "GetFieldValFmt", "GetFieldValWithZero", "GetMemoVal",
                                       "GetJoinedAddr", "FindFirst", "FindNext", "GetRecordCount", "IsEOF",
                                       "MoveFirst", "MoveNext", "FieldExists", "GetFieldProperty"};
    // Only a literal number is collected. A first argument that is itself an expression gives no
    // number here, though the loop below still looks inside it.
    if (e.kind == ReportExpression::Call && record.contains(e.text) && !e.args.isEmpty()
        && e.args.first().kind == ReportExpression::Number)
        out.insert(int(e.args.first().number));
    // Arguments are walked for every kind of expression, record requests included, so a request
    // nested inside another call is found as well.
    for (const ReportExpression &a : e.args)
        recordsetsOf(a, out);
}

} // namespace

// Works on the archive template, with no document in play: a query must exist under the
// catalogue's name and its Jet text must translate. A missing entry or query ends the whole test,
// since the checks after it would have nothing to look at.
TEST(ShippedPrintForms, EveryEntryHasItsFilesAndQueriesInTheArchiveTemplate)
{
    Database archive;
    ASSERT_TRUE(SchemaTemplates::open(QStringLiteral("QEN"), archive));
    for (const Expected &x : kEntries) {
        SCOPED_TRACE(x.entry);
        const Entry e = catalogueEntry(x.entry);
        ASSERT_TRUE(e.found);
        EXPECT_EQ(e.title, QString::fromUtf8(x.title));
        EXPECT_EQ(e.report, QLatin1String(x.report));
        EXPECT_EQ(e.form, QLatin1String(x.form));
        EXPECT_TRUE(QFileInfo::exists(reportFolder() + e.report));
        EXPECT_TRUE(QFileInfo::exists(formFolder() + e.form));
        // Only the TIR carnet sheets are kept with the document, named by its archive number.
        EXPECT_EQ(e.toArc, isTirSheet(x.entry));
        EXPECT_EQ(e.keyField, isTirSheet(x.entry) ? QStringLiteral("ND") : QString());
        EXPECT_EQ(e.queries.size(), isTirSheet(x.entry) ? 4 : 3); // the voucher reads its documents too
        for (const QString &q : e.queries) {
            ASSERT_TRUE(archive.queryExists(q)) << q.toStdString();
            // Translation alone is tested here and the query is not opened, so a wrong value or an
            // empty result would show only in the tests that run the reports.
            EXPECT_TRUE(JetSql::translate(archive.querySql(q)).ok) << q.toStdString();
        }
    }
}

// Matches names in both files before anything is printed. Each report is checked against the form
// its catalogue row pairs it with, band by band, because a field is looked up on the page its own
// band names.
TEST(ShippedPrintForms, EveryReportFillsOnlyFieldsOfItsFormAndReadsOnlyItsRecordsets)
{
    for (const Expected &x : kEntries) {
        SCOPED_TRACE(x.report);
        PrintFileError error;
        const auto report = ReportFiles::read(reportFolder() + QLatin1String(x.report), &error);
        ASSERT_TRUE(report) << error.message().toStdString();
        const auto form = FormFiles::read(formFolder() + QLatin1String(x.form), &error);
        ASSERT_TRUE(form) << error.message().toStdString();
        ASSERT_FALSE(report->bands.isEmpty());
        // Of the reports in the table, TIRL.RPT alone is expected to print without the blank; the
        // same carnet form is printed with it through TIRL_B.RPT.
        EXPECT_EQ(report->blank, QLatin1String(x.report) != QLatin1String("TIRL.RPT"));
        QSet<int> used;
        for (const ReportBand &band : report->bands) {
            const FormPage *page = form->page(band.page);
            ASSERT_TRUE(page) << band.page.toStdString();
            for (const ReportField &f : band.fields) {
                EXPECT_TRUE(page->field(f.name)) << band.page.toStdString() << " " << f.name.toStdString();
                recordsetsOf(f.value, used);
            }
            // Item fields are repeated on the page as NAME_1, NAME_2 and so on. With perPage 12
            // the page must have NAME_1 and NAME_12 but not NAME_13, so the report's count has to
            // equal the rows of the form: a larger count would lose goods and a smaller one would
            // leave rows empty. The slots between the two ends are not looked at.
            for (const ReportField &f : band.items) {
                for (int slot : {1, band.perPage})
                    EXPECT_TRUE(page->field(f.name + u'_' + QString::number(slot)))
                        << band.page.toStdString() << " " << f.name.toStdString() << "_" << slot;
                EXPECT_FALSE(page->field(f.name + u'_' + QString::number(band.perPage + 1))) << f.name.toStdString();
                recordsetsOf(f.value, used);
            }
            used.insert(band.records);
        }
        // Query numbers start at 1, so a band whose records value is 0 would fail the range below.
        // It is taken out first, and so is a 0 coming from an expression.
        used.remove(0);
        // The upper bound is the entry's own number of queries: 1 to 3 for an act or goods list, 1
        // to 4 for a carnet sheet.
        for (int n : used)
            EXPECT_TRUE(n >= 1 && n <= catalogueEntry(x.entry).queries.size()) << "recordset " << n;
    }
}

namespace {

// The space a caption's text takes on the sheet, in millimetres, measured in the engine's
// font at the PDF's resolution: its width and one line's height from the caption's corner.
QRectF inkOf(const BlankItem &caption)
{
    // Sizes are in points, so 10 points become 10 * 600 / 72 = 83.3, rounded to 83 pixels, and one
    // pixel is 25.4 / 600 = 0.042 mm. Pixel sizes are whole numbers; the high resolution keeps the
    // rounding error to about 0.02 mm.
    constexpr double dpi = 600;
    QFont font(caption.style.font);
    font.setBold(caption.style.bold);
    font.setPixelSize(qRound(caption.style.size * dpi / 72.0));
    const QFontMetricsF m(font);
    const double mm = 25.4 / dpi;
    // The measured width is not cut to the caption's rectangle. Text that is too long therefore
    // gives a wider result, which is what the test below looks for.
    QRectF ink(caption.rect.topLeft(), QSizeF(m.horizontalAdvance(caption.text) * mm, m.height() * mm));
    // Alignment shifts the text sideways only and its top stays at the caption's top. Any other
    // value, left included, keeps the text at the left edge.
    if (caption.style.align == QLatin1String("center"))
        ink.moveLeft(caption.rect.center().x() - ink.width() / 2);
    else if (caption.style.align == QLatin1String("right"))
        ink.moveRight(caption.rect.right());
    return ink;
}

// The captions of the act, the goods list and the supplement stay inside their own
// places: none runs past its width into the value beside it, nor into the line below.
TEST(ShippedPrintForms, NoCaptionRunsIntoAnotherCaptionOrAValue)
{
    for (const char *name : {"AKT.LYD", "SPTOV.LYD", "TDDOP.LYD"}) {
        PrintFileError error;
        const auto form = FormFiles::read(formFolder() + QLatin1String(name), &error);
        ASSERT_TRUE(form) << error.message().toStdString();
        for (const FormPage &page : form->pages) {
            // The pointers lead into page.blank and hold only while the form is alive and
            // unchanged, which is so within this loop.
            QList<const BlankItem *> captions;
            for (const BlankItem &item : page.blank)
                if (item.kind == BlankItem::Caption)
                    captions << &item;
            for (const BlankItem *caption : std::as_const(captions)) {
                const QRectF ink = inkOf(*caption);
                const std::string where = page.name.toStdString() + " \"" + caption->text.toStdString() + "\"";
                // The slack of 0.05 mm is a little more than one pixel of the measuring
                // resolution, so rounding alone does not fail a caption that just fits.
                EXPECT_LE(ink.width(), caption->rect.width() + 0.05) << where;
                for (const BlankItem *other : std::as_const(captions)) {
                    if (other == caption)
                        continue;
                    // QRectF::intersects is false for rectangles that only share an edge, so lines
                    // set tightly one under another pass. A caption with no text has no width and
                    // collides with nothing.
                    EXPECT_FALSE(ink.intersects(inkOf(*other))) << where << " / " << other->text.toStdString();
                }
                // A value's length is not known here, so the whole rectangle of the field is kept
                // free, however short the printed value may be.
                for (const FormField &field : page.fields)
                    EXPECT_FALSE(ink.intersects(field.rect)) << where << " / " << field.name.toStdString();
            }
        }
    }
}

} // namespace

namespace {

// The workplace the tests print for. Rows under "02" are put beside it to show that the two do not
// mix.
const QString kWp = QStringLiteral("01");

// The keys carry their brackets because they are the parameter names the fill queries use. The
// country name holds both an apostrophe and double quotes on purpose: pasted into SQL text it
// would break the statement, bound as a value it must arrive whole.
QMap<QString, QString> placeholders(const QString &nd, const QString &wp = kWp)
{
    return {{QStringLiteral("[WP]"), wp},
            {QStringLiteral("[DclNumber]"), nd},
            {QStringLiteral("[G15C]"), QStringLiteral("РОССИЯ")},
            {QStringLiteral("[G17C]"), QStringLiteral("КОТ-Д'ИВУАР \"ТЕСТ\"")},
            {QStringLiteral("[G317C]"), QStringLiteral("ШТ")}};
}

// Count(*) gives one row even for an empty table, so 0 means no rows and -1 means the query could
// not be read. The table name goes in as text because SQL cannot bind a name; the workplace is
// bound.
int rowsOf(Database &db, const QString &table, const QString &wp)
{
    auto rs = Recordset::open(db, QStringLiteral("SELECT Count(*) FROM %1 WHERE WORKPLACE = ?1").arg(table),
                              Recordset::Snapshot, {wp});
    return rs && !rs->isEOF() ? rs->value(0).toInt() : -1;
}

// Takes the first row by Counter, so for goods it shows one item out of several. With no row the
// result is an invalid QVariant, which reads as an empty string or 0.0 and so fails a comparison
// with a real value.
QVariant bufValue(Database &db, const QString &table, const QString &column, const QString &wp)
{
    auto rs = Recordset::open(db, QStringLiteral("SELECT %1 FROM %2 WHERE WORKPLACE = ?1 ORDER BY Counter").arg(column, table),
                              Recordset::Snapshot, {wp});
    return rs && !rs->isEOF() ? rs->value(0) : QVariant();
}

// The test framework builds a new fixture for each test, so each one has its own home folder.
// Archives are local to the test bodies and are gone before the folder is.
class PrintBufferQueries : public ::testing::Test
{
protected:
    TempHome home;
};

} // namespace

// The document number "нет" is given so that the fills run without adding rows. What is tested is
// that each statement exists and executes for each source, and that BUF_DKD has a fill from DKD
// and from none of the others.
TEST_F(PrintBufferQueries, EverySourceHasItsFillQueriesAndTheyRunOnAFreshArchive)
{
    Archive archive(home.path(), 0);
    const struct { const char *source; bool dkd; } sources[] = {
        {"DKD", true}, {"jTIR_XX", false}, {"jPRIL6", false}, {"jTIR6", false}, {"jPRIL8", false}, {"I15_HEADER", false}};
    for (const auto &s : sources) {
        const QString source = QLatin1String(s.source);
        SCOPED_TRACE(s.source);
        EXPECT_TRUE(runFill(archive.db, source + QStringLiteral(" TO BUF_PRIM"), placeholders(QStringLiteral("нет"))));
        EXPECT_TRUE(runFill(archive.db, source + QStringLiteral(" TO BUF_DOP"), placeholders(QStringLiteral("нет"))));
        EXPECT_EQ(archive.db.queryExists(source + QStringLiteral(" TO BUF_DKD")), s.dkd);
    }
    EXPECT_TRUE(runFill(archive.db, QStringLiteral("DKD TO BUF_DKD"), placeholders(QStringLiteral("нет"))));
    // The header fills of all six sources have run by now, so a single row here would mean that
    // one of them ignores the document number.
    EXPECT_EQ(rowsOf(archive.db, QStringLiteral("BUF_PRIM"), kWp), 0);
}

TEST_F(PrintBufferQueries, ADeclarationFillsTheRowsOfThisWorkplaceWithTheBoundValues)
{
    Archive archive(home.path(), 3);
    ASSERT_TRUE(archive.ok);
    Database &db = archive.db;
    for (const char *step : {"DKD TO BUF_PRIM", "DKD TO BUF_DOP", "DKD TO BUF_DKD"})
        ASSERT_TRUE(runFill(db, QLatin1String(step), placeholders(Archive::declarationNd()))) << step;
    // The carnet goes to workplace "02" in the same tables. The counts of 1, 3 and 1 expected for
    // "01" hold only if the rows are kept apart by workplace.
    ASSERT_TRUE(runFill(db, QStringLiteral("jTIR_XX TO BUF_PRIM"), placeholders(Archive::carnetNd(), QStringLiteral("02"))));

    EXPECT_EQ(rowsOf(db, QStringLiteral("BUF_PRIM"), kWp), 1);
    EXPECT_EQ(rowsOf(db, QStringLiteral("BUF_DOP"), kWp), 3);
    EXPECT_EQ(rowsOf(db, QStringLiteral("BUF_DKD"), kWp), 1);
    EXPECT_EQ(bufValue(db, QStringLiteral("BUF_PRIM"), QStringLiteral("DOCNUM"), kWp).toString(),
              QStringLiteral("10001020/261226/0004567"));
    // A name with quotes and an apostrophe arrives as it is: a bound value, not SQL text.
    EXPECT_EQ(bufValue(db, QStringLiteral("BUF_PRIM"), QStringLiteral("G17NAME"), kWp).toString(),
              QStringLiteral("КОТ-Д'ИВУАР \"ТЕСТ\""));
    EXPECT_EQ(bufValue(db, QStringLiteral("BUF_PRIM"), QStringLiteral("G17CODE"), kWp).toString(), QStringLiteral("276"));
    EXPECT_EQ(bufValue(db, QStringLiteral("BUF_PRIM"), QStringLiteral("ACTNUM"), kWp).toString(),
              QStringLiteral("10001020/271226/0000123"));
    EXPECT_EQ(bufValue(db, QStringLiteral("BUF_DOP"), QStringLiteral("UNITCODE"), kWp).toString(), QStringLiteral("796"));
    EXPECT_EQ(bufValue(db, QStringLiteral("BUF_DKD"), QStringLiteral("NTRANS"), kWp).toString(), QStringLiteral("А123ВС77"));

    // The act reads only its own workplace's rows.
    auto other = Recordset::open(db, QStringLiteral("JEP_AKT_PRIM"), Recordset::Snapshot, {QStringLiteral("02")});
    ASSERT_TRUE(other);
    // The header buffer holds two rows at this point, one for each workplace. A query without the
    // workplace condition would count 2 here.
    EXPECT_EQ(other->recordCount(), 1);
    EXPECT_EQ(other->value(QStringLiteral("DOCNUM")).toString(), QStringLiteral("XA 12345678"));
}

TEST_F(PrintBufferQueries, ATirCarnetFillsHeaderAndGoodsFromItsOwnTables)
{
    Archive archive(home.path(), 1);
    ASSERT_TRUE(archive.ok);
    ASSERT_TRUE(runFill(archive.db, QStringLiteral("jTIR_XX TO BUF_PRIM"), placeholders(Archive::carnetNd())));
    ASSERT_TRUE(runFill(archive.db, QStringLiteral("jTIR_XX TO BUF_DOP"), placeholders(Archive::carnetNd())));
    // The carnet has two goods although the archive was made with 1, the number that sets the
    // declaration's goods. Taking rows from the wrong table would show in this count.
    EXPECT_EQ(rowsOf(archive.db, QStringLiteral("BUF_DOP"), kWp), 2);
    EXPECT_EQ(bufValue(archive.db, QStringLiteral("BUF_PRIM"), QStringLiteral("G181"), kWp).toString(),
              QStringLiteral("Е001КХ62 АА7777"));
    EXPECT_EQ(bufValue(archive.db, QStringLiteral("BUF_PRIM"), QStringLiteral("CUSTNAME"), kWp).toString(),
              QStringLiteral("Т/П Московский"));
    EXPECT_DOUBLE_EQ(bufValue(archive.db, QStringLiteral("BUF_DOP"), QStringLiteral("NETTO"), kWp).toDouble(), 900.0);
    EXPECT_EQ(bufValue(archive.db, QStringLiteral("BUF_DOP"), QStringLiteral("UNITCODE"), kWp).toString(), QStringLiteral("166"));
}

namespace {

// Runs reports without a printer dialog and keeps the sheets for reading. Any message raised
// during a test is collected and fails it at teardown, even if the test body never looks at the
// list.
class PrintedForms : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RegistryStore::instance().reload(); // the settings of this home
        // a run of a shipped report shows no message; the tests read what one would have said
        MessageSeam::setAnswerer([this](const MessageSeam::Request &r) {
            messages << r.text;
            return MessageSeam::Answer {};
        });
        const QString nsi = home.filePath(QStringLiteral("NSI.db"));
        ASSERT_TRUE(SchemaTemplates::createFromScript(QStringLiteral("NSI"), nsi));
        gReferenceDb = std::make_unique<Database>();
        ASSERT_TRUE(gReferenceDb->open(nsi));
        runner = std::make_unique<ReportRun>(home.path());
        ASSERT_TRUE(runner->ok);
    }
    // The runner is released while the reference database is still open. The answerer holds a
    // pointer to this fixture and has to be removed before the fixture goes, otherwise a message
    // in a later test would write into a dead object. This also runs after a failed SetUp, where
    // resetting an empty pointer does nothing.
    void TearDown() override
    {
        EXPECT_TRUE(messages.isEmpty()) << messages.join(u' ').toStdString();
        runner.reset();
        gReferenceDb.reset();
        MessageSeam::setAnswerer({});
        RegistryStore::instance().reload();
    }

    // Fills the buffers of this workplace (and another workplace's with the carnet).
    void fillBuffers(Archive &archive)
    {
        // A failed ASSERT leaves only this helper and the calling test goes on, so later
        // mismatches in printed text may merely follow from a failure reported here.
        for (const char *step : {"DKD TO BUF_PRIM", "DKD TO BUF_DOP", "DKD TO BUF_DKD"})
            ASSERT_TRUE(runFill(archive.db, QLatin1String(step), placeholders(Archive::declarationNd())));
        for (const char *step : {"jTIR_XX TO BUF_PRIM", "jTIR_XX TO BUF_DOP"})
            ASSERT_TRUE(runFill(archive.db, QLatin1String(step), placeholders(Archive::carnetNd(), QStringLiteral("02"))));
    }

    // Runs the report of a catalogue entry over its stored queries bound to document nd.
    bool run(Archive &archive, int entry, const QString &nd)
    {
        // Queries are added in catalogue order because the report addresses them by number: the
        // first is recordset 1. The workplace is always kWp, so rows filled for "02" must never
        // reach a sheet.
        const Entry e = catalogueEntry(entry);
        for (const QString &q : e.queries) {
            if (!runner->add(archive.db, q, queryValues(archive.db, q, nd, kWp))) {
                ADD_FAILURE() << "the query does not open: " << q.toStdString();
                return false;
            }
        }
        return runner->run(e.report, e.form);
    }

    // Holds the sheets of the latest run. Tests that run several entries expect the count to start
    // afresh each time, so what one run printed has to be read before the next.
    const QList<PrintedPage> &sheets() const { return runner->engine().pages(); }
    // Pages count from 1 here but from 0 in sheets(): text(1, ...) belongs to sheets().at(0). The
    // fallback text tells a field that was not printed from one printed empty.
    QString text(int page, const QString &field) const { return runner->text(page, field, QStringLiteral("<нет поля>")); }

    TempHome home;
    QStringList messages;
    std::unique_ptr<ReportRun> runner;
};

// Gives a null rectangle when the field was not printed, so a comparison with the expected place
// fails instead of following a null pointer.
QRectF placeOf(const PrintedPage &page, const QString &field)
{
    const PrintedField *f = page.field(field);
    return f ? f->rect : QRectF();
}

} // namespace

TEST_F(PrintedForms, TheActPrintsThisWorkplacesBuffersInBothForms)
{
    Archive archive(home.path(), 3);
    ASSERT_TRUE(archive.ok);
    fillBuffers(archive);
    const struct { int entry; const char *report; const char *page; } acts[] = {{14, "AKT.RPT", "AKT"}, {23, "AKT1166.RPT", "AKT1166"}};
    for (const auto &act : acts) {
        SCOPED_TRACE(act.report);
        ASSERT_TRUE(run(archive, act.entry, Archive::declarationNd()));
        EXPECT_TRUE(messages.isEmpty()) << messages.join(u' ').toStdString();
        const auto &pages = sheets();
        ASSERT_EQ(pages.size(), 2); // the act with its three goods, the sheet of the vehicle
        EXPECT_EQ(pages.at(0).formPage, QLatin1String(act.page));
        EXPECT_TRUE(pages.at(0).blank);
        EXPECT_EQ(text(1, QStringLiteral("ACTNUM")), QStringLiteral("10001020/271226/0000123"));
        EXPECT_EQ(placeOf(pages.at(0), QStringLiteral("ACTNUM")), QRectF(66, 26, 58, 5));
        EXPECT_EQ(text(1, QStringLiteral("DOC")), QStringLiteral("10001020/261226/0004567 от 26.12.26"));
        EXPECT_EQ(text(1, QStringLiteral("SENDER")), QStringLiteral("ООО \"Ромашка\", Москва, ул. Лесная, 5"));
        EXPECT_EQ(text(1, QStringLiteral("C17")), QStringLiteral("276 КОТ-Д'ИВУАР \"ТЕСТ\""));
        EXPECT_EQ(text(1, QStringLiteral("N_3")), QStringLiteral("3"));
        EXPECT_EQ(text(1, QStringLiteral("G35_1")), QStringLiteral("1001,500"));
        EXPECT_EQ(text(1, QStringLiteral("QTY_2")), QStringLiteral("20 ШТ"));
        EXPECT_EQ(text(1, QStringLiteral("N_4")), QStringLiteral("<нет поля>")); // no fourth item
        EXPECT_EQ(pages.at(1).formPage, QStringLiteral("AKT_TS"));
        EXPECT_EQ(text(2, QStringLiteral("NTRANS_1")), QStringLiteral("А123ВС77"));
    }
    // Read after the loop, so it looks at the last run alone, the AKT1166 form.
    EXPECT_EQ(text(1, QStringLiteral("OFFICER")), QStringLiteral("Иванов И. И."));
}

// Thirty goods split as 10 on the act, 16 on the first continuation and 4 on the second; the
// vehicle sheet makes it four. Item numbers run on while slots restart, so slot 1 of sheet 2 holds
// item 11 and slot 4 of sheet 3 holds item 30.
TEST_F(PrintedForms, TheActContinuesItsGoodsAfterTheFirstTenOnSheetsOfSixteen)
{
    Archive archive(home.path(), 30);
    ASSERT_TRUE(archive.ok);
    fillBuffers(archive);
    // Must be stored before the run to take effect. The value lists box 22 and not 35, so item 1
    // prints as 1001,5, where the test with no such setting expects 1001,500.
    Registry().PutString(HKEY_CURRENT_USER, mdlRegistry::GetProgramKeyPath(QStringLiteral("MAIN\\ПЕЧАТЬ")),
                         QStringLiteral("Форматирование числовых граф ВТТ"), QStringLiteral("22"));
    ASSERT_TRUE(run(archive, 14, Archive::declarationNd()));
    const auto &pages = sheets();
    ASSERT_EQ(pages.size(), 4);
    EXPECT_EQ(pages.at(1).formPage, QStringLiteral("AKT_DOP"));
    EXPECT_EQ(text(1, QStringLiteral("N_10")), QStringLiteral("10"));
    EXPECT_EQ(text(2, QStringLiteral("N_1")), QStringLiteral("11"));
    EXPECT_EQ(text(2, QStringLiteral("N_16")), QStringLiteral("26"));
    EXPECT_EQ(text(3, QStringLiteral("N_4")), QStringLiteral("30"));
    EXPECT_EQ(pages.at(3).formPage, QStringLiteral("AKT_TS"));
    EXPECT_EQ(text(2, QStringLiteral("SHEET")), QStringLiteral("Лист 2"));
    // Box 35 not in the option's list: the weight as stored.
    EXPECT_EQ(text(1, QStringLiteral("G35_1")), QStringLiteral("1001,5"));
    EXPECT_EQ(text(2, QStringLiteral("G35_1")), QStringLiteral("1011,5"));
}

// Thirteen goods are one more than a sheet holds, which forces a second sheet with a single item.
// The totals are looked for there, on the last sheet.
TEST_F(PrintedForms, TheGoodsListOfADeclarationTakesTwelveItemsASheet)
{
    Archive archive(home.path(), 13);
    ASSERT_TRUE(archive.ok);
    ASSERT_TRUE(run(archive, 13, Archive::declarationNd()));
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u' ').toStdString();
    const auto &pages = sheets();
    ASSERT_EQ(pages.size(), 2);
    EXPECT_EQ(text(1, QStringLiteral("DOCREF")),
              QStringLiteral("к транзитной декларации № 10001020/261226/0004567 от 26.12.2026"));
    EXPECT_EQ(text(1, QStringLiteral("N_12")), QStringLiteral("12"));
    EXPECT_EQ(text(2, QStringLiteral("N_1")), QStringLiteral("13"));
    EXPECT_EQ(text(2, QStringLiteral("N_2")), QStringLiteral("<нет поля>"));
    EXPECT_TRUE(text(1, QStringLiteral("G312_2")).startsWith(QStringLiteral("Товар 2")));
    EXPECT_EQ(text(1, QStringLiteral("NETTO_1")), QStringLiteral("901,000"));
    EXPECT_EQ(text(1, QStringLiteral("G42_3")), QStringLiteral("300,00"));
    EXPECT_EQ(text(2, QStringLiteral("TOTPLACES")), QStringLiteral("91"));
    EXPECT_EQ(text(2, QStringLiteral("TOTITEMS")), QStringLiteral("наименований: 13"));
    const QRectF second = placeOf(pages.at(0), QStringLiteral("G312_2"));
    // The second item lies one row of 16 mm below the first: 56 + 16 + 0.4 = 72.4. The comparison
    // allows 0.01 because the place is a sum of fractions.
    EXPECT_NEAR(second.top(), 56 + 16 + 0.4, 0.01);
    EXPECT_NEAR(second.left(), 42.5, 0.01);
}

// Weights keep their three places on the goods list and the act as on the sheets of the
// declaration, so the list's total is the sum of the items' box 35 as printed.
TEST_F(PrintedForms, TheGoodsListAndTheActPrintWeightsToTheGramAsTheSheetsDo)
{
    Archive archive(home.path(), 3);
    ASSERT_TRUE(archive.ok);
    ASSERT_TRUE(archive.db.execute(QStringLiteral("UPDATE QENDOP SET G35 = 36.075, NETTO = 30.012 WHERE G32 = 1")));
    // The declaration's stored total is changed along with item 1 so that both agree: 36.075 +
    // 1002.5 + 1003.5 = 2042.075.
    ASSERT_TRUE(archive.db.execute(QStringLiteral("UPDATE QENPRIM SET G35_NTF = 2042.075 WHERE G07 IS NOT NULL")));
    // The buffers are copies, so they are filled after the updates; filled earlier, the acts would
    // still print the old weights.
    fillBuffers(archive);
    // The net total follows from the items: 30.012 + 902 + 903 = 1835.012. Rounding weights to
    // fewer places would lose the last digits, which is why item 1 has thousandths.
    const struct { int entry; const char *field; const char *text; } cases[] = {
        {2, "G35_1", "36,075"},       {2, "NETTO_1", "30,012"},     {13, "G35_1", "36,075"},
        {13, "NETTO_1", "30,012"},    {13, "TOTGROSS", "2042,075"}, {13, "TOTNET", "1835,012"},
        {14, "G35_1", "36,075"},      {14, "NETTO_1", "30,012"},    {23, "G35_1", "36,075"},
        {23, "NETTO_2", "902,000"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.entry);
        ASSERT_TRUE(run(archive, c.entry, Archive::declarationNd()));
        EXPECT_EQ(text(1, QLatin1String(c.field)), QString::fromUtf8(c.text)) << c.field;
    }
    // The loop ended on entry 23, so act 14 is run again before its total line is read.
    ASSERT_TRUE(run(archive, 14, Archive::declarationNd()));
    EXPECT_TRUE(text(1, QStringLiteral("TOTAL")).contains(QStringLiteral("вес брутто: 2042,075 кг")))
        << text(1, QStringLiteral("TOTAL")).toStdString();
}

// A declaration not registered yet has no number of box 7: the act and the goods list name
// it by its archive number beside its date.
TEST_F(PrintedForms, AnUnregisteredDeclarationIsNamedByItsArchiveNumberOnTheActAndTheList)
{
    Archive archive(home.path(), 1);
    ASSERT_TRUE(archive.ok);
    // Box 7 is cleared before the buffers are filled, because the acts take the document's number
    // from there and not from the declaration.
    ASSERT_TRUE(archive.db.execute(QStringLiteral("UPDATE QENPRIM SET G07 = NULL WHERE ND = ?"), {Archive::declarationNd()}));
    fillBuffers(archive);
    for (int entry : {14, 23}) {
        ASSERT_TRUE(run(archive, entry, Archive::declarationNd()));
        // The expected text stops before the year: the act writes it with two digits and the goods
        // list with four.
        EXPECT_TRUE(text(1, QStringLiteral("DOC")).startsWith(QStringLiteral("01-000001-01 от 26.12.")))
            << entry << text(1, QStringLiteral("DOC")).toStdString();
    }
    ASSERT_TRUE(run(archive, 13, Archive::declarationNd()));
    EXPECT_TRUE(text(1, QStringLiteral("DOCREF")).startsWith(QStringLiteral("к транзитной декларации № 01-000001-01 от 26.12.")))
        << text(1, QStringLiteral("DOCREF")).toStdString();
}

TEST_F(PrintedForms, TheGoodsListOfATirCarnetNamesTheCarnet)
{
    Archive archive(home.path(), 1);
    ASSERT_TRUE(archive.ok);
    ASSERT_TRUE(run(archive, 9, Archive::carnetNd()));
    ASSERT_EQ(sheets().size(), 1);
    EXPECT_EQ(text(1, QStringLiteral("DOCREF")), QStringLiteral("к книжке МДП № XA 12345678 от 20.12.2026"));
    EXPECT_EQ(text(1, QStringLiteral("NETTO_2")), QStringLiteral("1800,000"));
    EXPECT_EQ(text(1, QStringLiteral("TOTGROSS")), QStringLiteral("3200,000"));
}

// Both reports must give the same text in the same places; only the blank flag differs, so a sheet
// printed onto a ready-made form lines up with one that draws its own.
TEST_F(PrintedForms, TheTirCarnetVoucherPrintsTheCarnetWithOrWithoutItsBlank)
{
    Archive archive(home.path(), 1);
    ASSERT_TRUE(archive.ok);
    for (const auto &[entry, report, blank] : {std::tuple {33, "TIRL.RPT", false}, std::tuple {19, "TIRL_B.RPT", true}}) {
        SCOPED_TRACE(report);
        ASSERT_TRUE(run(archive, entry, Archive::carnetNd()));
        EXPECT_TRUE(messages.isEmpty()) << messages.join(u' ').toStdString();
        ASSERT_EQ(sheets().size(), 1);
        const PrintedPage &page = sheets().at(0);
        EXPECT_EQ(page.blank, blank);
        EXPECT_EQ(text(1, QStringLiteral("CARNET")), QStringLiteral("XA 12345678"));
        EXPECT_EQ(placeOf(page, QStringLiteral("CARNET")), QRectF(158, 9, 40, 5));
        EXPECT_EQ(text(1, QStringLiteral("B1")), QStringLiteral("10001020 Т/П Московский"));
        EXPECT_EQ(text(1, QStringLiteral("B2")),
                  QStringLiteral("ООО Тягач, Рязань, ул. Полевая, 9, Россия, ID RUS/123/45"));
        EXPECT_EQ(text(1, QStringLiteral("B3")), QStringLiteral("Россия"));
        EXPECT_EQ(text(1, QStringLiteral("B4")), QStringLiteral("Польша"));
        EXPECT_EQ(text(1, QStringLiteral("B5")), QStringLiteral("Е001КХ62, АА7777"));
        EXPECT_EQ(text(1, QStringLiteral("B8")), QStringLiteral("CMR 123 от 19.12.26; INV-7"));
        EXPECT_EQ(text(1, QStringLiteral("B10_1")), QStringLiteral("10 мест Мебель, партия 1 код 9403600001"));
        EXPECT_EQ(text(1, QStringLiteral("B11_2")), QStringLiteral("2100"));
        EXPECT_EQ(text(1, QStringLiteral("B12")), QStringLiteral("30"));
        // The expected words come from the same function and are not spelled out, so this checks
        // that the number 30 reaches the field in words, not the wording itself.
        EXPECT_EQ(text(1, QStringLiteral("B12W")), zavUtilities::AmountInWords(30));
        EXPECT_EQ(text(1, QStringLiteral("B16")), QStringLiteral("TIR 998877"));
    }
}

// Uses entry 13, the same as for a declaration, and changes only the document number. The archive
// also holds a declaration with three goods, so a third item on this sheet would mean that rows of
// the wrong document were read.
TEST_F(PrintedForms, TheGoodsListOfAnyOtherKindReadsAnIe015DeclarationFromItsOwnTables)
{
    Archive archive(home.path(), 3);
    ASSERT_TRUE(archive.ok);
    ASSERT_TRUE(run(archive, 13, Archive::ie015Id()));
    ASSERT_EQ(sheets().size(), 1);
    EXPECT_EQ(text(1, QStringLiteral("DOCREF")), QStringLiteral("к транзитной декларации № IE015-000003 от 24.12.2026"));
    EXPECT_EQ(text(1, QStringLiteral("SENDER")), QStringLiteral("АО Янтарь, Калининград"));
    EXPECT_EQ(text(1, QStringLiteral("G311_2")), QStringLiteral("8"));
    EXPECT_EQ(text(1, QStringLiteral("N_3")), QStringLiteral("<нет поля>")); // the declaration's goods are not taken
    EXPECT_EQ(text(1, QStringLiteral("TOTGROSS")), QStringLiteral("150,000"));
}
