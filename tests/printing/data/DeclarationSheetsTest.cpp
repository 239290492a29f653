/*
 * Runs the report entries of the catalogue over databases built in a temporary home and checks
 * what lands on the printed pages. SetUp() creates the databases for the catalogue, the archive
 * and the currencies; declaration() then fills the archive, run() binds the recordsets an entry
 * names and starts the engine, and text() and place() read the pages of the latest run. A test
 * must therefore insert its rows and set its options before run(), and check a run's pages before
 * starting the next. Settings are shared through the registry store, which SetUp() reloads.
 */
#include "ReportRun.h"
#include "support/PrintTree.h"
#include "support/TempHome.h"

#include "foundation/db/Database.h"
#include "foundation/errors/MessageSeam.h"
#include "foundation/registry/clsRegistry.h"
#include "foundation/registry/RegistryStore.h"
#include "foundation/registry/mdlRegistry.h"
#include "foundation/text/CodePage.h"
#include "platform/printprocessor/DispJep.h"
#include "platform/printprocessor/FormFile.h"
#include "platform/printprocessor/PageOutput.h"
#include "platform/printprocessor/ReportFile.h"
#include "printing/host/JEPReportClass.h"
#include "shell/app/UtilitiesShell.h"
#include "shell/commands/SchemaTemplates.h"
#include "foundation/system/AppFolders.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QSet>

#include <functional>

namespace {

// The catalogue entries of the declaration's sheets, the list of documents and the supplement.
const QList<int> kReports = {202, 216, 203, 217, 224, 237};
// run() binds this key as the parameter of each stored query of an entry, so rows stored under
// another ND should stay off the sheets.
const QString kNd = QStringLiteral("10210000/191226/01-000005");

// A default Entry, with an empty jep, stands for an id the catalogue does not have. slots can be
// one more than the number of queries, because the currencies recordset is not listed among them.
struct Entry
{
    QString jep, lyd;
    QStringList queries; // in QueryId order
    int slots = 0;       // the recordsets the report may address
};

// Requests whose first argument is a recordset number.
const QSet<QString> &recordRequests()
{
    // For these names the first argument is checked against the entry's slots. A request that
    // takes a recordset number but is not in this set would pass the test without that check.
    static const QSet<QString> names = {
        QStringLiteral("GetJoinedAddr"), QStringLiteral("GetFieldVal"), QStringLiteral("GetFieldValFmt"),
        QStringLiteral("GetFieldValWithZero"), QStringLiteral("GetMemoVal"), QStringLiteral("FindFirst"),
        QStringLiteral("FindNext"), QStringLiteral("MoveFirst"), QStringLiteral("MoveLast"), QStringLiteral("MoveNext"),
        QStringLiteral("MovePrevious"), QStringLiteral("IsEOF"), QStringLiteral("IsBOF"), QStringLiteral("GetRecordCount"),
        QStringLiteral("GetFieldProperty"), QStringLiteral("FieldExists")};
    return names;
}

// Visits the expression itself before its arguments and goes down through every level, so a
// request nested in the arguments of another call is found too.
void walk(const ReportExpression &e, const std::function<void(const ReportExpression &)> &visit)
{
    visit(e);
    for (const ReportExpression &a : e.args)
        walk(a, visit);
}

class DeclarationSheets : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RegistryStore::instance().reload(); // the settings of this home
        // a run of a shipped report shows no message
        MessageSeam::setAnswerer([](const MessageSeam::Request &r) {
            // A message turns into a test failure instead of waiting for a user, and the default
            // answer lets the code that asked go on to its end.
            ADD_FAILURE() << r.text.toStdString();
            return MessageSeam::Answer {};
        });
        runner = std::make_unique<ReportRun>(home.path());
        // A failed ASSERT in SetUp() makes GoogleTest skip the test body, so the tests may use
        // runner and the open databases without checking them again.
        ASSERT_TRUE(runner->ok);
        jep = runner->jep;
        rpt = runner->rpt;
        lyd = runner->lyd;

        // Each database is created from its script as a file of the temporary home and then
        // opened: SYSQEN holds the report catalogue, QEN the declarations and VRK the currencies.
        ASSERT_TRUE(SchemaTemplates::createFromScript(QStringLiteral("SYSQEN"), home.filePath(QStringLiteral("SYSQEN.db"))));
        ASSERT_TRUE(system.open(home.filePath(QStringLiteral("SYSQEN.db"))));
        ASSERT_TRUE(SchemaTemplates::createFromScript(QStringLiteral("QEN"), home.filePath(QStringLiteral("QEN.db"))));
        ASSERT_TRUE(archive.open(home.filePath(QStringLiteral("QEN.db"))));
        ASSERT_TRUE(SchemaTemplates::createFromScript(QStringLiteral("VRK"), home.filePath(QStringLiteral("VRK.db"))));
        ASSERT_TRUE(firms.open(home.filePath(QStringLiteral("VRK.db"))));
        // Both rows have the code 643 but belong to different workplaces. A report that took the
        // row of workplace 02 would print XXX where the tests expect RUB.
        ASSERT_TRUE(firms.execute(QStringLiteral("INSERT INTO VAL_LOCAL (WorkPlace, KOD, KRNAIM, ABR) VALUES "
                                                 "('01', '643', 'Российский рубль', 'RUB'), ('02', '643', 'Рубль', 'XXX')")));
    }

    void TearDown() override
    {
        runner.reset();
        // The failing answerer is taken out again, so it does not carry over into other tests of
        // the same process.
        MessageSeam::setAnswerer({});
    }

    Entry entry(int id)
    {
        Entry e;
        auto main = Recordset::open(system, QStringLiteral("SELECT JEPName, LYDName FROM ReportsInfo_Main WHERE ReportId = ?"),
                                    Recordset::Snapshot, {id});
        // The caller gets an Entry with empty names, which the catalogue test recognises by its
        // empty jep.
        if (!main || !main->hasCurrent())
            return e;
        e.jep = main->value(0).toString();
        e.lyd = main->value(1).toString();
        // The order by QueryId matters because reports address recordsets by position: the first
        // name read here becomes recordset 1.
        auto q = Recordset::open(system, QStringLiteral("SELECT QueryName FROM ReportsInfo_Queries WHERE ReportId = ? ORDER BY QueryId"),
                                 Recordset::Snapshot, {id});
        // The loop starts only when the query opened and has a row, and it ends when moveNext()
        // fails or reaches EOF. An entry without queries thus keeps an empty list.
        for (bool more = q && q->hasCurrent(); more; more = q->moveNext() && !q->isEOF())
            e.queries.append(q->value(0).toString());
        // the print dialog adds the workplace's currencies after the additional sheets' queries
        e.slots = int(e.queries.size()) + (id == 203 || id == 217 ? 1 : 0);
        return e;
    }

    // A declaration of `goods` items: header, goods and, of five items, presented documents of items 2 and 5.
    void declaration(int goods)
    {
        // The three parameters are the key, the date for G542 and the number of goods for G05. The
        // tests rely on the literals, for example 12345.6, which box G222 prints as 12345,60.
        ASSERT_TRUE(archive.execute(
            QStringLiteral("INSERT INTO QENPRIM (ND, G011, G07, G021, KPP, G022, G023, G02_CountryName, G02_City, G02_StreetHouse, "
                           "G082, G181, G221, G221_BUK, G222, FIO_DRIVER, PASS_DRIVER, G542, G05) "
                           "VALUES (?, 'ТТ', '10210000/191226/0000005', '7701234567', '770101001', 'ООО \"Ромашка\"', "
                           "'Москва, Ленина 1', 'РОССИЯ', 'МОСКВА', 'УЛ. ЛЕНИНА, 1', 'ТОО \"Астана\"', 'А123ВС77', '643', 'РУБ', "
                           "12345.6, 'ИВАНОВ И.И.', '45 01 123456', ?, ?)"),
            {kNd, QDateTime(QDate(2026, 12, 19), QTime(0, 0)), goods}));
        // Values grow with the item number so that a test can tell whose value it sees: item 1 has
        // G35 1201.5 and item 2 has 1202.5 and NETTO 1102. The day of G441D is k as well, so goods
        // must not exceed 31, the days of December.
        for (int k = 1; k <= goods; ++k) {
            ASSERT_TRUE(archive.execute(QStringLiteral("INSERT INTO QENDOP (ND, G32, G312, G33, G35, NETTO, G42, G441, G441D) "
                                                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                                        {kNd, k, QStringLiteral("Товар %1").arg(k), QStringLiteral("847130000%1").arg(k),
                                         1200.5 + k, 1100.0 + k, 100.5, QStringLiteral("ИНВ-%1").arg(k),
                                         QDateTime(QDate(2026, 12, k), QTime(0, 0))}));
        }
        const QString doc = QStringLiteral("INSERT INTO QenDopPresDocs (ND, G32, NPP, LineNumber, DocCode, DocNum, DocDate) "
                                           "VALUES (?, ?, ?, ?, ?, ?, ?)");
        // Documents hang on items 2 and 5, so a smaller declaration gets none and its box 44 shows
        // just what comes from the goods and the header.
        if (goods < 5)
            return;
        // After the key come the item, NPP, LineNumber, code, number and date. The code is stored
        // as the number 9023 and is expected on paper as 09023.
        ASSERT_TRUE(archive.execute(doc, {kNd, 2, 1, 1, 9023, QStringLiteral("CMR-77"), QDateTime(QDate(2026, 12, 1), QTime(0, 0))}));
        ASSERT_TRUE(archive.execute(doc, {kNd, 2, 2, 2, 4021, QStringLiteral("INV-5"), QDateTime(QDate(2026, 11, 30), QTime(0, 0))}));
        // The empty date checks that the sheet prints the number alone, without the word that
        // introduces a date.
        ASSERT_TRUE(archive.execute(doc, {kNd, 5, 1, 1, 2015, QStringLiteral("SMGS-9"), QVariant()}));
        // a second row under a number already taken (rows copied in from elsewhere) is listed, not printed twice in box 44
        ASSERT_TRUE(archive.execute(doc, {kNd, 5, 1, 2, 2015, QStringLiteral("SMGS-10"), QVariant()}));
    }

    // Runs a catalogue entry through the engine as the print dialog does; false when the run failed.
    bool run(int id)
    {
        const Entry e = entry(id);
        // The recordsets are added in the order of the list, since their position is the number by
        // which the report asks for them.
        for (const QString &q : e.queries) {
            if (!runner->add(archive, q, {kNd})) {
                ADD_FAILURE() << "the query does not open: " << q.toStdString();
                return false;
            }
        }
        // True just for 203 and 217, whose entry counts one slot more than its queries. The
        // currencies must be added last, or the numbers of the stored queries would shift.
        if (e.slots > e.queries.size()
            && !runner->add(firms, QStringLiteral("SELECT * From VAL_LOCAL WHERE WorkPlace='01'")))
            return false;
        return runner->run(e.jep, e.lyd);
    }

    const DispJep &engine() const { return runner->engine(); }
    // The default text tells a field that is not on the page from one that was printed empty, and
    // the tests expect now one, now the other.
    QString text(int page, const QString &field) const { return runner->text(page, field, QStringLiteral("<none>")); }
    // Pages count from 1 here but from 0 in the engine's list, so a test has to check the number
    // of pages first. A field that is not there gives (-1, -1), which no expected place equals.
    QPointF place(int page, const QString &field) const
    {
        const PrintedField *f = engine().pages().at(page - 1).field(field);
        return f ? f->rect.topLeft() : QPointF(-1, -1);
    }

    // Writes below the program's key of the current user, the same path from which ArchiveRequests
    // answers GetRegString, so the next run sees the value.
    static void setOption(const QString &key, const QString &name, const QString &value)
    {
        Registry().PutString(HKEY_CURRENT_USER, mdlRegistry::GetProgramKeyPath(key), name, value);
    }

    // Members are destroyed in reverse order, so the runner goes first, then the databases, and
    // the home folder that holds their files last.
    TempHome home;
    QString jep, rpt, lyd;
    Database system, archive, firms;
    std::unique_ptr<ReportRun> runner;
};

// Every shipped report and form loads; a report names only fields of its form's page (item
// fields in every place of a sheet), calls only the engine's requests and built-ins, and
// addresses only the recordsets its catalogue entry binds, each a stored query of the archive.
TEST_F(DeclarationSheets, EveryReportAndFormLoadsAndAsksOnlyForWhatItsEntryHas)
{
    for (int id : kReports) {
        SCOPED_TRACE(id);
        const Entry e = entry(id);
        ASSERT_FALSE(e.jep.isEmpty());
        PrintFileError error;
        const auto report = ReportFiles::read(rpt + e.jep, &error);
        ASSERT_TRUE(report) << error.message().toStdString();
        const auto form = FormFiles::read(lyd + e.lyd, &error);
        ASSERT_TRUE(form) << error.message().toStdString();
        for (const QString &q : e.queries)
            EXPECT_TRUE(archive.queryExists(q)) << q.toStdString();
        ASSERT_FALSE(report->bands.isEmpty());
        for (const ReportBand &band : report->bands) {
            const FormPage *page = form->page(band.page);
            ASSERT_TRUE(page) << band.page.toStdString();
            // A band's own recordset number has the same upper limit as the numbers in the
            // requests checked below.
            EXPECT_LE(band.records, e.slots);
            for (const ReportField &f : band.fields)
                EXPECT_TRUE(page->field(f.name)) << f.name.toStdString();
            // Collects page fields and item fields in one list, because the expressions of both
            // are checked in the same way further down.
            QVector<ReportField> all = band.fields;
            for (const ReportField &f : band.items) {
                all.append(f);
                // An item field appears once per place with the place number as suffix: with
                // perPage 3, G32 needs G32_1, G32_2 and G32_3 on the form.
                for (int slot = 1; slot <= band.perPage; ++slot)
                    EXPECT_TRUE(page->field(f.name + u'_' + QString::number(slot))) << f.name.toStdString() << slot;
            }
            for (const ReportField &f : all) {
                walk(f.value, [&](const ReportExpression &x) {
                    // Leaves the visit of this node only; walk() still goes on to its arguments,
                    // where a call may follow.
                    if (x.kind != ReportExpression::Call)
                        return;
                    EXPECT_TRUE(PrintRequestNames::isRequest(x.text) || ReportExpressions::isBuiltIn(x.text))
                        << x.text.toStdString() << " in " << f.name.toStdString();
                    if (recordRequests().contains(x.text)) {
                        // The ASSERT leaves the lambda, not the test, and so protects the calls of
                        // first() below from an empty list.
                        ASSERT_FALSE(x.args.isEmpty());
                        // The number has to be a literal, since a computed one could not be
                        // compared with the slots without running the report. Its lowest value is
                        // 1 because slot 0 stays empty.
                        EXPECT_EQ(x.args.first().kind, ReportExpression::Number) << f.name.toStdString();
                        EXPECT_GE(x.args.first().number, 1) << f.name.toStdString();
                        EXPECT_LE(x.args.first().number, e.slots) << f.name.toStdString();
                    }
                });
            }
        }
    }
}

// The report pairs without and with the blank differ in the blank alone; the tree's
// descriptor starts the engine, and the updater and designer it names are in OUT32.
TEST_F(DeclarationSheets, TheTreeStartsTheEngineAndItsReportPairsDifferOnlyInTheBlank)
{
    for (const auto &[plain, blank] : {std::pair {202, 216}, std::pair {203, 217}}) {
        QFile a(rpt + entry(plain).jep), b(rpt + entry(blank).jep);
        ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
        const QString without = CodePage::fromCp1251(a.readAll()), with = CodePage::fromCp1251(b.readAll());
        // Makes sure the plain report has the setting on a line of its own; the comparison below
        // relies on that spelling.
        EXPECT_TRUE(without.contains(QStringLiteral("\r\nBlank=0\r\n")));
        QString same = with;
        // Turns the blank report into what the plain one should be. The comparison then starts at
        // field 1 of the text split at line feeds, which is the second line, so the first lines of
        // the two files may differ.
        same.replace(QStringLiteral("\r\nBlank=1\r\n"), QStringLiteral("\r\nBlank=0\r\n"));
        EXPECT_EQ(same.section(u'\n', 1), without.section(u'\n', 1)) << plain;
        // Both reports of a pair must use the same form, otherwise equal report texts could still
        // print differently.
        EXPECT_EQ(entry(plain).lyd, entry(blank).lyd);
    }
    PrintFileError error;
    const auto adjust = ReportFiles::read(rpt + QStringLiteral("VIEWJEP.INI"), &error);
    ASSERT_TRUE(adjust) << error.message().toStdString();
    EXPECT_TRUE(adjust->adjust);
    // A separate engine object, started straight from the descriptor in the tree, so the test does
    // not depend on what the fixture's runner has done.
    DispJep started;
    ASSERT_TRUE(started.Start(jep + QStringLiteral("OUT32/JEP32.DLL"))) << started.failureText().toStdString();
    EXPECT_TRUE(QFileInfo::exists(jep + QStringLiteral("OUT32/") + started.updaterName()));
    EXPECT_TRUE(QFileInfo::exists(jep + QStringLiteral("OUT32/") + JEPReportClass::designerLibraryName()));
    for (const char *file : {"RES/RENEW/RENEW.JEP", "RES/RENEW/ZAVJEP.LST", "RES/RENEW/USERJEP.LST", "RES/FJEPL/SYSTEM"})
        EXPECT_TRUE(QFileInfo::exists(jep + QLatin1String(file))) << file;
}

// A test's program folder, empty as a fresh build's, gets the shipped tree where the program
// looks for its distribution, with the form designer's sets beside it.
TEST_F(DeclarationSheets, TheProgramFolderOfATestGetsTheShippedTree)
{
    // Checked before the installation, so that the folder found afterwards can only come from it.
    EXPECT_TRUE(Utilities::DistributionDirectory().isEmpty());
    ASSERT_TRUE(PrintTree::install(AppFolders::programDir()));
    const QString distr = Utilities::DistributionDirectory();
    ASSERT_FALSE(distr.isEmpty());
    // The paths are appended directly, which requires that the distribution folder's name ends
    // with a separator.
    EXPECT_TRUE(QFileInfo(distr + QStringLiteral("JEP/OUT32/JEP32.DLL")).isFile());
    EXPECT_TRUE(QFileInfo(distr + QStringLiteral("JEP/RES/LYD/TD2.LYD")).isFile());
    EXPECT_TRUE(QFileInfo(QDir(AppFolders::programDir()).filePath(QStringLiteral("Forms/qnInventory.lyd"))).isFile());
}

// Five goods with the blank: the main sheet holds item 1 and the header; the additional
// sheets items 2-4 and 5, numbered 2 and 3 of 3, each value at its box's place.
TEST_F(DeclarationSheets, FiveGoodsGiveTheMainSheetAndTwoAdditionalSheets)
{
    declaration(5);
    // another declaration of the archive, whose rows never reach these sheets
    const QString other = QStringLiteral("10210000/191226/01-000006");
    // This header fills just its key and G011, and its items carry numbers that the tested
    // declaration uses too. A query that forgot to filter by ND would bring the foreign goods onto
    // the sheets.
    ASSERT_TRUE(archive.execute(QStringLiteral("INSERT INTO QENPRIM (ND, G011) VALUES (?, 'ТТ')"), {other}));
    for (int k = 1; k <= 4; ++k)
        ASSERT_TRUE(archive.execute(QStringLiteral("INSERT INTO QENDOP (ND, G32, G312) VALUES (?, ?, 'Чужой товар')"), {other, k}));
    ASSERT_TRUE(run(216));
    ASSERT_EQ(engine().pages().size(), 1);
    EXPECT_TRUE(engine().pages().first().blank);
    EXPECT_FALSE(engine().pages().first().blankItems.isEmpty());
    EXPECT_EQ(text(1, QStringLiteral("G32_1")), QStringLiteral("1"));
    EXPECT_EQ(text(1, QStringLiteral("G312_1")), QStringLiteral("Товар 1"));
    EXPECT_EQ(text(1, QStringLiteral("G031")), QStringLiteral("1"));
    // One item is on the main sheet and the other four go three to a sheet, which needs two more:
    // 1 + 2 = 3 sheets in all.
    EXPECT_EQ(text(1, QStringLiteral("G032")), QStringLiteral("3"));
    EXPECT_EQ(text(1, QStringLiteral("G022")), QStringLiteral("ООО \"Ромашка\""));
    // The text is joined from the country, city and street fields. The header's G023 column holds
    // a different address, so taking it from there would fail here.
    EXPECT_EQ(text(1, QStringLiteral("G023")), QStringLiteral("РОССИЯ,МОСКВА,УЛ. ЛЕНИНА, 1"));
    EXPECT_EQ(text(1, QStringLiteral("G181")), QStringLiteral("1: А123ВС77"));
    EXPECT_EQ(text(1, QStringLiteral("G222")), QStringLiteral("12345,60"));
    EXPECT_EQ(text(1, QStringLiteral("G35_1")), QStringLiteral("1201,500"));
    // Built from item 1's G441 and G441D, whose date is the first of December because the day
    // equals the item number.
    EXPECT_EQ(text(1, QStringLiteral("G44A_1")), QStringLiteral("1-ИНВ-1 ОТ 01.12.2026"));
    EXPECT_EQ(text(1, QStringLiteral("G44D_1")), QStringLiteral("Водитель: ИВАНОВ И.И., 45 01 123456"));
    EXPECT_EQ(text(1, QStringLiteral("G542")), QStringLiteral("19.12.2026"));
    EXPECT_EQ(place(1, QStringLiteral("G32_1")), QPointF(131, 87.6));
    EXPECT_EQ(place(1, QStringLiteral("G07")), QPointF(151, 22));

    ASSERT_TRUE(run(217));
    ASSERT_EQ(engine().pages().size(), 2);
    EXPECT_EQ(engine().printedPages(), (QList<int> {1, 2}));
    // Each tuple is page, place on the page and item. Places lie 70 apart: place 1 is at 28 + 3.6
    // = 31.6, place 2 at 101.6 and place 3 at 171.6.
    for (const auto &[page, slot, item] : {std::tuple {1, 1, 2}, {1, 2, 3}, {1, 3, 4}, {2, 1, 5}}) {
        const QString s = QString::number(slot);
        EXPECT_EQ(text(page, QStringLiteral("G32_") + s), QString::number(item)) << page << slot;
        EXPECT_EQ(text(page, QStringLiteral("G312_") + s), QStringLiteral("Товар %1").arg(item));
        EXPECT_EQ(place(page, QStringLiteral("G32_") + s), QPointF(131, 28 + 70 * (slot - 1) + 3.6));
    }
    // Item 5 is alone on the second page, and the fields of the unused places are not printed at
    // all rather than printed empty.
    EXPECT_EQ(text(2, QStringLiteral("G32_2")), QStringLiteral("<none>"));
    // The main sheet is number 1, so the first page of this run carries 2 and the second 3.
    EXPECT_EQ(text(1, QStringLiteral("G031")), QStringLiteral("2"));
    EXPECT_EQ(text(2, QStringLiteral("G031")), QStringLiteral("3"));
    EXPECT_EQ(text(2, QStringLiteral("G032")), QStringLiteral("3"));
    EXPECT_TRUE(engine().pages().at(1).blank);
    // box 44: the item's presented documents; box 42: the workplace's letters of the currency
    EXPECT_EQ(text(1, QStringLiteral("G44R1_1")), QStringLiteral("09023-CMR-77 ОТ 01.12.2026"));
    EXPECT_EQ(text(1, QStringLiteral("G44R2_1")), QStringLiteral("04021-INV-5 ОТ 30.11.2026"));
    // Item 2 has two documents, so its third line is on the page but empty. Place 2 is item 3,
    // which has no documents, and there already the first line is empty.
    EXPECT_EQ(text(1, QStringLiteral("G44R3_1")), QString());
    EXPECT_EQ(text(1, QStringLiteral("G44R1_2")), QString());
    EXPECT_EQ(text(2, QStringLiteral("G44R1_1")), QStringLiteral("02015-SMGS-9"));
    // SMGS-10 shares NPP 1 with SMGS-9, and the second line stays empty instead of showing it.
    EXPECT_EQ(text(2, QStringLiteral("G44R2_1")), QString());
    EXPECT_EQ(text(1, QStringLiteral("G42_1")), QStringLiteral("RUB 100,50"));
    EXPECT_EQ(text(1, QStringLiteral("G44D_1")), QString()); // drivers only on the main sheet

    // The same sheets without the blank: the goods are distributed as before and just the
    // background is gone.
    ASSERT_TRUE(run(203));
    ASSERT_EQ(engine().pages().size(), 2);
    EXPECT_FALSE(engine().pages().at(0).blank);
    EXPECT_EQ(text(2, QStringLiteral("G32_1")), QStringLiteral("5"));
}

// A declaration of one item has its main sheet and no additional sheet.
TEST_F(DeclarationSheets, OneItemHasNoAdditionalSheet)
{
    declaration(1);
    ASSERT_TRUE(run(202));
    ASSERT_EQ(engine().pages().size(), 1);
    EXPECT_EQ(text(1, QStringLiteral("G032")), QStringLiteral("1"));
    ASSERT_TRUE(run(203));
    // Having nothing to print is not a failure: run() still returns true and the list of pages is
    // empty.
    EXPECT_TRUE(engine().pages().isEmpty());
}

// The print options change the sheets as their names say, read as the settings store keeps them.
TEST_F(DeclarationSheets, PrintOptionsChangeTheSheets)
{
    declaration(5);
    // The updates without a WHERE clause are enough because this test stores a single declaration.
    // The goods values go to item 2, which stands in place 1 on the first page of report 217.
    ASSERT_TRUE(archive.execute(QStringLiteral("UPDATE QENPRIM SET STATIONOFF = '196007', StOFFName = 'АВТОВО', "
                                               "RAILWAYST = '690105', RWSName = 'ДОСТЫК'")));
    ASSERT_TRUE(archive.execute(QStringLiteral("UPDATE QENPRIM SET GrntGeneralNum = 'ГГ-1'")));
    ASSERT_TRUE(archive.execute(QStringLiteral("UPDATE QENDOP SET G40 = '10210000/010126/0000001', PrecedDocType = '09013', "
                                               "G311 = '5', G314 = 'ЯЩИК', G318 = 'MSCU1234567' WHERE G32 = 2")));
    const char *const print = "MAIN\\ПЕЧАТЬ";
    // Each case is one option, one run and one field. With "22,38" item 2's gross weight 1202.5
    // prints as 1202,5, while its net weight keeps the full 1102,000. The first page of 217 is
    // full, so Z_3 there is empty even with the option on, whereas the second holds item 5 alone
    // and gets a Z in places 2 and 3.
    struct Case
    {
        const char *key, *option, *value;
        int report, page;
        const char *field, *expected;
    } cases[] = {
        {print, "Форматирование числовых граф ВТТ", "22,38", 217, 1, "G35_1", "1202,5"},
        {print, "Форматирование числовых граф ВТТ", "22,38", 217, 1, "NETTO_1", "1102,000"},
        {print, "PrintCUG22G42", "0", 217, 1, "G42_1", "100,50"},
        {print, "PrintCUG22G42", "0", 216, 1, "G221", "643"},
        {print, "PrintTypeCodes44", "0", 217, 1, "G44R1_1", "CMR-77 ОТ 01.12.2026"},
        {print, "DocDatePrefix", "от", 217, 1, "G44R2_1", "04021-INV-5 от 30.11.2026"},
        {print, "Печатать на доп листах 44 водителей", "1", 217, 2, "G44D_1", "Водитель: ИВАНОВ И.И., 45 01 123456"},
        {print, "PrintDriverWords", "0", 216, 1, "G44D_1", "ИВАНОВ И.И., 45 01 123456"},
        {print, "Print1TranspCount18", "0", 216, 1, "G181", "А123ВС77"},
        {print, "Печатать и получ и отпр", "1", 217, 1, "G082", "ТОО \"Астана\""},
        {print, "Перечёркивать пустые товары Транз декл", "0", 217, 2, "Z_2", ""},
        {print, "Перечёркивать пустые товары Транз декл", "1", 217, 1, "Z_3", ""},
        {print, "Перечёркивать пустые товары Транз декл", "1", 217, 2, "Z_2", "Z"},
        {print, "Перечёркивать пустые товары Транз декл", "1", 217, 2, "Z_3", "Z"},
        {print, "PrintGrntGeneral", "0", 216, 1, "GRNT", ""},
        {print, "PrintGrntGeneral", "1", 216, 1, "GRNT", "Ген. гарантия ГГ-1"},
        {print, "PrintTypeCode40", "0", 217, 1, "G40_1", "10210000/010126/0000001"},
        {print, "PrintTypeCode40", "1", 217, 1, "G40_1", "09013 10210000/010126/0000001"},
        {print, "PrintPrefixMestIn31", "мест: ", 217, 1, "G311_1", "2-мест: 5 ЯЩИК"},
        {print, "Print31ContainersDop", "0", 217, 1, "G318_1", ""},
        {print, "Print31ContainersDop", "1", 217, 1, "G318_1", "3-MSCU1234567"},
        {"MAIN\\QENOptions", "PrintSndrStation", "1", 216, 1, "STATIONS", "196007 АВТОВО / 690105 ДОСТЫК"},
        {"MAIN\\QENOptions", "PrintSndrStation", "0", 216, 1, "STATIONS", "690105 ДОСТЫК"},
        {"MAIN\\QENOptions", "PrintRcvrStation", "0", 216, 1, "STATIONS", "196007 АВТОВО"},
    };
    for (const Case &c : cases) {
        // The same field and option occur in several cases, so the trace names the option together
        // with its value.
        SCOPED_TRACE(std::string(c.option) + "=" + c.value);
        // Keys, option names and values contain Cyrillic letters as UTF-8; reading them as Latin-1
        // would give another name, and the report would not find the option.
        setOption(QString::fromUtf8(c.key), QString::fromUtf8(c.option), QString::fromUtf8(c.value));
        ASSERT_TRUE(run(c.report));
        EXPECT_EQ(text(c.page, QString::fromUtf8(c.field)), QString::fromUtf8(c.expected)) << c.field;
        // Removing the value brings the option back to its default, so the next case differs from
        // the defaults by one setting only.
        Registry().DeleteValue(HKEY_CURRENT_USER, mdlRegistry::GetProgramKeyPath(QString::fromUtf8(c.key)),
                               QString::fromUtf8(c.option));
    }
}

// The boxes take what the blank asks for: box 1 "ТТ" and the goods' status, the two-letter
// country codes (the numeric one only where a document has no other), the number of vehicles
// in 18, the total net weight in 38, the registration time only with an obligation, the power
// of attorney beside the representative, box 42 empty without an amount, full years, and
// letters the ANSI code page lacks.
TEST_F(DeclarationSheets, TheBoxesTakeWhatTheBlankAsks)
{
    declaration(5);
    // The cases build on each other, so their order matters. An update stays in force for the
    // cases after it, and a null sql checks another field of the same data. REG_TIME alone, for
    // instance, leaves ISWEAR empty, and once the next case adds DeliverTo the box shows
    // 25.12.2026 21:33.
    struct Case
    {
        const char *sql;
        int report, page;
        const char *field, *expected;
    } cases[] = {
        {"UPDATE QENPRIM SET G011 = 'ЭК', G0131 = 'ВТТ'", 216, 1, "G01TT", "ТТ"},
        {nullptr, 216, 1, "G011", "ЭК"},
        {nullptr, 216, 1, "G0131", "<none>"},
        {nullptr, 217, 1, "G01TT", "ТТ"},
        {"UPDATE QENPRIM SET G15C = '643', G15C_ABC2 = 'RU', G17C = '246', G17C_ABC2 = 'FI', "
         "G182 = '643', G182_ABC2 = 'RU', G212 = '246', G212_ABC2 = 'FI'", 216, 1, "G15C", "RU"},
        {nullptr, 216, 1, "G17C", "FI"},
        {nullptr, 216, 1, "G182", "RU"},
        {nullptr, 216, 1, "G212", "FI"},
        {"UPDATE QENPRIM SET G17C_ABC2 = NULL", 216, 1, "G17C", "246"},
        {"UPDATE QENPRIM SET G181 = 'А123ВС77/АВ1234 77', G183 = '2'", 216, 1, "G181", "2: А123ВС77/АВ1234 77"},
        {"UPDATE QENPRIM SET G38_NTF = 3300.5", 216, 1, "G38_NTF", "всего 3300,500"},
        {nullptr, 216, 1, "NETTO_1", "1101,000"},
        {"UPDATE QENPRIM SET REG_TIME = '21:33'", 216, 1, "ISWEAR", ""},
        {"UPDATE QENPRIM SET DeliverTo = '25.12.2026'", 216, 1, "ISWEAR",
         "Обязуюсь доставить товар до срока в 25.12.2026 21:33"},
        {"UPDATE QENPRIM SET G505 = 'ПАСПОРТ 4501 000001', D50_NLIC = '12/26', D50_DATE = '2026-12-01 00:00:00'",
         216, 1, "G505", "ПАСПОРТ 4501 000001 12/26 ОТ 01.12.2026"},
        {"UPDATE QENPRIM SET G504 = '2026-12-30 00:00:00'", 216, 1, "G504", "30.12.2026"},
        {"UPDATE QENDOP SET G42 = NULL", 216, 1, "G42_1", ""},
        {nullptr, 217, 1, "G42_2", ""},
        {"UPDATE QENPRIM SET G022 = 'Häfele GmbH & Co. KG'", 216, 1, "G022", "Häfele GmbH & Co. KG"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.field);
        if (c.sql) {
            ASSERT_TRUE(archive.execute(QString::fromUtf8(c.sql)));
        }
        // The report runs again for every case, even without an update, because the next field may
        // be on another report.
        ASSERT_TRUE(run(c.report));
        EXPECT_EQ(text(c.page, QString::fromUtf8(c.field)), QString::fromUtf8(c.expected));
    }
}

// Without a driver in the header's boxes box 44 names the first of the carrier's drivers, with
// the date of the card as the setting says.
TEST_F(DeclarationSheets, TheCarriersFirstDriverStandsInForTheHeaderDriver)
{
    declaration(1);
    // declaration() fills both driver fields of the header, and while they are set they would be
    // printed instead of the carrier's drivers.
    ASSERT_TRUE(archive.execute(QStringLiteral("UPDATE QENPRIM SET FIO_DRIVER = NULL, PASS_DRIVER = NULL")));
    const QString driver = QStringLiteral("INSERT INTO QenCarrierDrivers (ND, NPP, PersonName, IdentityCardName, "
                                          "IdentityCardNumber, IdentityCardDate) VALUES (?, ?, ?, 'ПАСПОРТ', ?, ?)");
    // The driver with NPP 2 is inserted before the one with NPP 1, so a report that went by the
    // order of insertion would name the wrong person.
    ASSERT_TRUE(archive.execute(driver, {kNd, 2, QStringLiteral("ПЕТРОВ П.П."), QStringLiteral("4502 000002"), QVariant()}));
    ASSERT_TRUE(archive.execute(driver, {kNd, 1, QStringLiteral("СИДОРОВ С.С."), QStringLiteral("4501 000001"),
                                         QDateTime(QDate(2020, 5, 14), QTime(0, 0))}));
    ASSERT_TRUE(run(202));
    EXPECT_EQ(text(1, QStringLiteral("G44D_1")), QStringLiteral("Водитель: СИДОРОВ С.С., ПАСПОРТ 4501 000001 ОТ 14.05.2020"));
    // With the option at 0 the card's name and number stay and just the date with its introducing
    // word goes.
    setOption(QStringLiteral("MAIN\\ПЕЧАТЬ"), QStringLiteral("Print44DriverCardDate"), QStringLiteral("0"));
    ASSERT_TRUE(run(202));
    EXPECT_EQ(text(1, QStringLiteral("G44D_1")), QStringLiteral("Водитель: СИДОРОВ С.С., ПАСПОРТ 4501 000001"));
    ASSERT_TRUE(archive.execute(QStringLiteral("DELETE FROM QenCarrierDrivers")));
    ASSERT_TRUE(run(202));
    // With no driver anywhere the whole text is empty, the leading word "Водитель:" included.
    EXPECT_EQ(text(1, QStringLiteral("G44D_1")), QString());
}

// The supplement prints one sheet per reverse-side page with its lines; the list of
// documents every presented document of the declaration in goods order, also those box 44
// of a sheet has no room for.
TEST_F(DeclarationSheets, SupplementAndListOfDocuments)
{
    declaration(5);
    const QString page = QStringLiteral("INSERT INTO BACKSIDE (ND, PageNum, Text1) VALUES (?, ?, ?)");
    // Page 2 is inserted first, so the order of the sheets must come from PageNum. Its text has an
    // empty line in the middle to check that the line is kept.
    ASSERT_TRUE(archive.execute(page, {kNd, 2, QStringLiteral("31: Товар 2\r\n\r\n44: CMR-77")}));
    ASSERT_TRUE(archive.execute(page, {kNd, 1, QStringLiteral("31: Товар 1")}));
    ASSERT_TRUE(run(237));
    ASSERT_EQ(engine().pages().size(), 2);
    EXPECT_EQ(text(1, QStringLiteral("PageNum")), QStringLiteral("1"));
    EXPECT_EQ(text(2, QStringLiteral("PageNum")), QStringLiteral("2"));
    // The line ends stored as CR LF come back as single line feeds, with the empty line still
    // between the two texts.
    EXPECT_EQ(text(2, QStringLiteral("Text1")), QStringLiteral("31: Товар 2\n\n44: CMR-77"));
    EXPECT_EQ(text(1, QStringLiteral("G07")), QStringLiteral("10210000/191226/0000005"));
    EXPECT_TRUE(engine().pages().first().blank);

    // box 44 of a sheet has room for three documents and sends the reader to the list for the others
    for (int npp : {3, 4})
        ASSERT_TRUE(archive.execute(QStringLiteral("INSERT INTO QenDopPresDocs (ND, G32, NPP, DocNum) VALUES (?, 2, ?, ?)"),
                                    {kNd, npp, QStringLiteral("DOC-%1").arg(npp)}));
    ASSERT_TRUE(run(217));
    // The third line prints the third document and the reference to the list; DOC-4 is left to the
    // list itself. Item 5 on the second page has no more than three documents and gets no
    // reference.
    EXPECT_EQ(text(1, QStringLiteral("G44R3_1")), QStringLiteral("DOC-3; см. список документов"));
    EXPECT_EQ(text(2, QStringLiteral("G44R3_1")), QString());

    ASSERT_TRUE(run(224));
    ASSERT_EQ(engine().pages().size(), 1);
    // The list runs by item and then by number: CMR-77, INV-5, DOC-3 and DOC-4 of item 2, then
    // SMGS-9 and SMGS-10 of item 5, six rows in all.
    EXPECT_EQ(text(1, QStringLiteral("DocNum_1")), QStringLiteral("CMR-77"));
    EXPECT_EQ(text(1, QStringLiteral("DocCode_1")), QStringLiteral("09023"));
    EXPECT_EQ(text(1, QStringLiteral("DocDate_1")), QStringLiteral("01.12.2026"));
    EXPECT_EQ(text(1, QStringLiteral("DocNum_2")), QStringLiteral("INV-5"));
    EXPECT_EQ(text(1, QStringLiteral("DocNum_3")), QStringLiteral("DOC-3"));
    EXPECT_EQ(text(1, QStringLiteral("G32_5")), QStringLiteral("5"));
    EXPECT_EQ(text(1, QStringLiteral("DocDate_5")), QString());
    // The second row under NPP 1, left out of box 44, has a line of its own here, and a seventh
    // line does not exist.
    EXPECT_EQ(text(1, QStringLiteral("DocNum_6")), QStringLiteral("SMGS-10"));
    EXPECT_EQ(text(1, QStringLiteral("DocNum_7")), QStringLiteral("<none>"));
}

} // namespace
