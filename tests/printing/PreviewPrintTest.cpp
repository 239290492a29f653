/*
 * Checks that printing from the preview uses the pages already built for it. The fixture sets up
 * the program in a temporary home: three databases created from schema scripts, a declaration with
 * five goods, a copy of the report tree, the report engine and a PDF file as page output. The
 * engine's requests pass through a wrapper that can log their names, and the test switches the log
 * on once the preview is open. Databases and reports are globals shared with the program's code,
 * so TearDown has to release them.
 */
#include "support/PrintTree.h"
#include "support/TempHome.h"

#include "foundation/db/Database.h"
#include "foundation/db/Recordset.h"
#include "foundation/errors/MessageSeam.h"
#include "foundation/registry/RegistryStore.h"
#include "platform/printprocessor/DispJep.h"
#include "platform/printprocessor/PageOutput.h"
#include "printing/catalogue/ReportCatalogue.h"
#include "printing/host/JEPReportClass.h"
#include "printing/pages/PagesForm.h"
#include "printing/requests/JepRequests.h"
#include "shell/commands/SchemaTemplates.h"
#include "shell/databases/ProgramDatabases.h"
#include "shell/settings/UtilitiesSettings.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QRadioButton>

namespace {

constexpr int kSheetsEntry = 17; // the additional sheets with the blank
const QString kNd = QStringLiteral("10210000/261227/0000005");

// The program's own answers, with the names of the requests asked while `counting` is on.
class CountedRequests : public PrintRequests
{
public:
    explicit CountedRequests(JEPReportClass &reports) : m_own(MakeJepRequests(reports)) {}

    void Request(RequestCall &call) override
    {
        if (counting)
            asked << call.RequestName();
        m_own->Request(call);
    }

    // Off while the report is being built, because the requests asked then are not what the test
    // is about.
    bool counting = false;
    QStringList asked;

private:
    std::unique_ptr<PrintRequests> m_own;
};

class PreviewPrint : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RegistryStore::instance().reload();
        // One question is expected and answered with No. Any other message fails the test and puts
        // its text into the log.
        MessageSeam::setAnswerer([](const MessageSeam::Request &r) {
            if (r.text.startsWith(QStringLiteral("Хранить с документом его печатный вид")))
                return MessageSeam::Answer {MessageSeam::No};
            ADD_FAILURE() << r.text.toStdString();
            return MessageSeam::Answer {};
        });
        // Picks the first page option and confirms, so the choice of pages needs no user; the test
        // then expects both sheets to be printed.
        PagesForm::setAnswerer([](PagesForm &form) {
            form.optPages[0]->setChecked(true);
            form.cmdOK_Click();
        });
        gWorkPlace = QStringLiteral("01");
        ASSERT_TRUE(open(gArchiveDb, "QEN") && open(gSystemDb, "SYSQEN") && open(gVrkDb, "VRK"));
        // The row's WorkPlace must equal gWorkPlace, by which printToPreview selects it.
        ASSERT_TRUE(gVrkDb->execute(QStringLiteral("INSERT INTO VAL_LOCAL (WorkPlace, KOD, KRNAIM, ABR) "
                                                   "VALUES ('01', '643', 'Российский рубль', 'RUB')")));
        // Needs the archive database, so it comes after the databases are opened.
        declaration(5);
        const QString jep = home.filePath(QStringLiteral("JEP/"));
        ASSERT_TRUE(PrintTree::copyFolder(PrintTree::sourceTree(), jep));
        gReports = std::make_unique<JEPReportClass>();
        gReports->setExtJEPDirectory(jep);
        ASSERT_TRUE(gReports->engine());
        InitReports();
        auto requests = std::make_unique<CountedRequests>(*gReports);
        // The plain pointer is taken before ownership moves to gReports, and is valid until
        // gReports is reset.
        counted = requests.get();
        gReports->setRequests(std::move(requests));
        output = std::make_unique<PdfOutput>(home.filePath(QStringLiteral("out.pdf")));
        // The reports get a plain pointer; the fixture keeps the output alive until after TearDown
        // has released them.
        gReports->setPageOutput(output.get());
    }

    void TearDown() override
    {
        // The reports go first, before the databases they were working on.
        gReports.reset();
        gArchiveDb.reset();
        gSystemDb.reset();
        gVrkDb.reset();
        gReportCatalogue = {};
        PagesForm::setAnswerer({});
        MessageSeam::setAnswerer({});
        RegistryStore::instance().reload();
    }

    bool open(std::unique_ptr<Database> &db, const char *name)
    {
        const QString file = home.filePath(QString::fromLatin1(name) + QStringLiteral(".db"));
        db = std::make_unique<Database>();
        return SchemaTemplates::createFromScript(QString::fromLatin1(name), file) && db->open(file);
    }

    // Goods with long descriptions and three box-44 documents each.
    void declaration(int goods)
    {
        ASSERT_TRUE(gArchiveDb->execute(QStringLiteral("INSERT INTO QENPRIM (ND, G011, G07, G022, G221) "
                                                       "VALUES (?, 'ТТ', '0000005', 'ООО \"Ромашка\"', '643')"),
                                        {kNd}));
        const QDateTime day(QDate(2026, 12, 20), QTime(0, 0));
        const QString item = QStringLiteral("INSERT INTO QENDOP (ND, G32, G312, G35, G42) VALUES (?, ?, ?, ?, ?)");
        const QString doc = QStringLiteral("INSERT INTO QenDopPresDocs (ND, G32, NPP, LineNumber, DocCode, DocNum, "
                                           "DocDate) VALUES (?, ?, ?, ?, 2015, ?, ?)");
        for (int k = 1; k <= goods; ++k) {
            ASSERT_TRUE(gArchiveDb->execute(item, {kNd, k, QStringLiteral("Товар %1: ").arg(k).repeated(20), 10.5 * k,
                                                   100.0 * k}));
            // Each document number names its place: the second document of item 3 is DOC-3-2.
            for (int d = 1; d <= 3; ++d)
                ASSERT_TRUE(gArchiveDb->execute(doc, {kNd, k, d, d, QStringLiteral("DOC-%1-%2").arg(k).arg(d), day}));
        }
    }

    // The additional sheets as the print dialog starts them, shown in the preview.
    void printToPreview()
    {
        std::optional<PrintJob> job = ReportJob(kSheetsEntry, 1);
        ASSERT_TRUE(job);
        BindReportQueries(*job, kSheetsEntry, kNd);
        // Using the current count as the index appends this record set after the queries bound
        // above.
        job->setRows(job->count(), Recordset::open(*gVrkDb, QStringLiteral("SELECT * From VAL_LOCAL WHERE WorkPlace=?"),
                                                   Recordset::Snapshot, {gWorkPlace}));
        // Sends the job to the preview, so a test must set its preview runner before calling this
        // method.
        job->ToWindow = true;
        gReports->PrintReport(*job);
    }

    TempHome home;
    CountedRequests *counted = nullptr;
    std::unique_ptr<PdfOutput> output;
};

// Printing from the preview draws the page model built for it: a value edited
// there is printed, and nothing is asked again but the pages to print.
TEST_F(PreviewPrint, PrintingFromThePreviewAsksOnlyForThePages)
{
    int sheets = 0;
    QString edited;
    // Runs in place of the preview window, when the pages are already built. The value is edited
    // before printing, and the field is read back from the page model after it.
    gReports->engine()->setPreviewRunner([&](DispJep &engine) {
        counted->counting = true;
        sheets = int(engine.pages().size());
        engine.setValue(1, QStringLiteral("G33_1"), QStringLiteral("8471300000"));
        engine.printAsked();
        const PrintedField *f = engine.pages().first().field(QStringLiteral("G33_1"));
        edited = f ? f->text : QString();
    });
    printToPreview();
    EXPECT_EQ(sheets, 2); // items 2 to 4, then 5
    // The exact list matters: building the pages a second time would ask for values and add their
    // names to the log.
    EXPECT_EQ(counted->asked, QStringList {QStringLiteral("GetPages")});
    EXPECT_EQ(gReports->engine()->printedPages(), (QList<int> {1, 2}));
    EXPECT_EQ(edited, QStringLiteral("8471300000"));
}

} // namespace
