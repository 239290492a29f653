/*
 * Tests the report object against a print folder built anew for each test. Setting the folder
 * makes the object check the layout, start the engine and prepare temporary and per-workplace
 * folders; PrintReport() then runs a job, during which the engine asks HostRequests for the form,
 * the value and the view paths. ReportHost holds the folder, the job and the PDF output, and
 * KeptViews adds documents whose edited views are stored for the next print. The workplace is a
 * global setting, which the fixture saves and restores. ScriptedAnswerer supplies replies and
 * records messages, so the order of the answers given to it matters.
 */
#include "PrintFolder.h"
#include "support/ScriptedAnswerer.h"
#include "support/TempHome.h"

#include "foundation/db/Database.h"
#include "foundation/db/DbTypes.h"
#include "foundation/db/Recordset.h"
#include "foundation/registry/mdlINI.h"
#include "platform/printprocessor/DispJep.h"
#include "platform/printprocessor/PageOutput.h"
#include "printing/host/JEPReportClass.h"
#include "shell/settings/UtilitiesSettings.h"

#include <gtest/gtest.h>

#include <QDir>

namespace {

using MessageSeam::Yes;
using MessageSeam::No;

// The engine's requests as the report object's tests need them: the form of
// the loaded entry, one value, the views named by the report object.
class HostRequests : public PrintRequests
{
public:
    explicit HostRequests(JEPReportClass &reports) : m_reports(reports) {}

    // The text field T gets on a fresh print. Finding another text on the sheet means it came from
    // a stored or edited view.
    QString value = QStringLiteral("Свежий");
    bool toWin = false;
    QString viewOfRun; // the path of view 26 while the run went on

    void Request(RequestCall &call) override
    {
        const QString name = call.RequestName();
        if (name == QLatin1String("GetLYDName"))
        {
            // The form is taken from the workplace's own folder, which is RES/LYD when multi-user
            // mode is off and RES/LYD01 when it is on.
            call.PutStr(m_reports.GetJEPPath(QStringLiteral("LYD"), true) + m_reports.job().FormFile);
            // The path has to be taken during the run: it is built from the current entry, and
            // job().ReportId is back to -1 once the run ends.
            viewOfRun = m_reports.TmpLydPath(26);
        }
        else if (name == QLatin1String("GetToWin"))
            call.PutInt(toWin ? 1 : 0);
        else if (name == QLatin1String("GetPages"))
            call.PutStr(QStringLiteral(",1,"));
        else if (name == QLatin1String("GetTmpLYD"))
            call.PutStr(m_reports.TmpLydPath(call.GetInt(0)));
        else if (name == QLatin1String("GetFieldVal"))
            call.PutStr(value);
        // This is reached for unknown names too, so a request not handled above is still
        // completed, just without a value.
        call.AnswerDone();
    }

private:
    JEPReportClass &m_reports;
};

class ReportHost : public ::testing::Test
{
protected:
    void SetUp() override
    {
        savedWorkPlace = gWorkPlace;
        // Set before any report object is made, because this number goes into folder names such as
        // RES/LYD01 and into view file names such as 013_1.LYD.
        gWorkPlace = QStringLiteral("01");
        jep = home.filePath(QStringLiteral("data/JEP/"));
        PrintFolder::make(jep);
    }

    void TearDown() override { gWorkPlace = savedWorkPlace; }

    // The report object on the test's print folder, with the test's answers and a PDF printer.
    void start(JEPReportClass &reports)
    {
        // The PDF output is already in place when the next call sets the folder and starts the
        // engine.
        reports.setPageOutput(&pdf);
        reports.setExtJEPDirectory(jep);
        auto made = std::make_unique<HostRequests>(reports);
        // The raw pointer is taken before ownership moves to the report object. It may be used
        // only while that object lives, so a test must call start() again for each new one.
        requests = made.get();
        reports.setRequests(std::move(made));
    }

    void loadEntry(short id)
    {
        job.ReportId = id;
        job.Title = QStringLiteral("Опись");
        job.ReportFile = QStringLiteral("T.RPT");
        job.FormFile = QStringLiteral("T.LYD");
    }

    // Recordset 1 of the run: one record with the archive number ND.
    void giveDocument(const QString &nd)
    {
        // The database is created by the first call and reused by later ones, since several tests
        // give a document more than once.
        if (!db.isOpen()) {
            Database::Options create;
            create.create = true;
            ASSERT_TRUE(db.open(home.filePath(QStringLiteral("QEN.db")), create));
        }
        // The recordset lives in memory with the single column ND, the field that KeptViews names
        // as the document key.
        auto rs = Recordset::inMemory(db, QStringLiteral("DOC"), {DbTypes::fromDeclaredType(QStringLiteral("ND"), QStringLiteral("VARCHAR(30)"))});
        rs->appendRow(QVector<QVariant> {nd});
        rs->moveFirst();
        job.setCount(1);
        // The job takes over the rows, replacing those of an earlier call under number 1.
        job.setRows(1, std::move(rs));
    }

    QString firstValue(const JEPReportClass &reports) const
    {
        // The two bracketed texts tell a run without sheets from a sheet without field T, so a
        // failed comparison says which it was.
        if (!reports.engine() || reports.engine()->pages().isEmpty())
            return QStringLiteral("<нет листа>");
        const PrintedField *f = reports.engine()->pages().first().field(QStringLiteral("T"));
        return f ? f->text : QStringLiteral("<нет поля>");
    }

    // The files of folder in the order of their bytes (expectations go through sorted too).
    static QStringList files(const QString &folder) { return sorted(QDir(folder).entryList(QDir::Files)); }
    static QStringList sorted(QStringList names)
    {
        // Plain code order puts 0130_1.LYD before 013_1.LYD, because "0" comes before "_".
        // Expected lists go through the same sort instead of relying on how they are written.
        names.sort();
        return names;
    }

    // home comes first because pdf is initialised from its path. Members are destroyed in reverse
    // order, so the database and the output are gone before the folder is removed.
    TempHome home;
    QString savedWorkPlace;
    QString jep;
    Database db;
    PdfOutput pdf {home.filePath(QStringLiteral("out.pdf"))};
    HostRequests *requests = nullptr;
    PrintJob job;
};

TEST_F(ReportHost, AnEmptyPrintFolderLeavesPrintingOffWithoutAWord)
{
    ScriptedAnswerer answers;
    JEPReportClass reports;
    reports.setExtJEPDirectory(QString());
    // With false, messages are allowed, so the silence checked below comes from the empty setting
    // and not from suppression.
    reports.Reset(false); // the print dialog's own reset finds nothing either
    EXPECT_FALSE(reports.JEP_OK());
    EXPECT_EQ(reports.engine(), nullptr);
    EXPECT_EQ(reports.job().ReportId, -1); // no run goes on
    EXPECT_EQ(reports.GetJEPPath(QStringLiteral("OUT32")), QString()); // never a folder relative to where the program runs
    EXPECT_TRUE(answers.texts().isEmpty()) << answers.texts().join(u'\n').toStdString();
}

TEST_F(ReportHost, AUsablePrintFolderStartsTheEngineAndMakesTheTemporaryFolder)
{
    ScriptedAnswerer answers;
    JEPReportClass reports;
    reports.setExtJEPDirectory(jep.chopped(1)); // without its trailing "/"
    EXPECT_TRUE(reports.JEP_OK());
    EXPECT_EQ(reports.extJEPDirectory(), jep);
    // The paths are built on the folder with its slash restored, so callers can append a name
    // directly.
    EXPECT_EQ(reports.extPathToDLL(), jep + QStringLiteral("OUT32/"));
    ASSERT_NE(reports.engine(), nullptr);
    EXPECT_TRUE(reports.engine()->isStarted());
    EXPECT_EQ(reports.updaterName(), QStringLiteral("zilmor-jepupdate"));
    EXPECT_EQ(reports.tmpLydFolder(), jep + QStringLiteral("RES/LYD/TMP_LYD/"));
    EXPECT_TRUE(QFileInfo(reports.tmpLydFolder()).isDir());
    EXPECT_EQ(reports.arcLydFolder(), jep + QStringLiteral("RES/LYD/ARC_LYD/"));
    EXPECT_FALSE(QFileInfo(reports.arcLydFolder()).exists()); // made only when a view is kept
    EXPECT_TRUE(answers.texts().isEmpty()) << answers.texts().join(u'\n').toStdString();
}

TEST_F(ReportHost, FolderFaultsAreNamedUnlessSuppressed)
{
    struct Case
    {
        const char *name;
        QString removed; // below the print folder
        // %1 stands for the print folder, which is filled in when the message is compared.
        QString message;
        int style;
    };
    const QList<Case> cases = {
        {"engine descriptor", QStringLiteral("OUT32/JEP32.DLL"), QStringLiteral("Неверен путь к JEP32.DLL"), MessageSeam::Exclamation},
        {"OUT32", QStringLiteral("OUT32"), QStringLiteral("Не найден каталог %1OUT32/"), MessageSeam::Exclamation},
        {"RPT", QStringLiteral("RES/FJEPL/RPT"), QStringLiteral("Не найден каталог %1RES/FJEPL/RPT/"), MessageSeam::Critical},
        {"LYD", QStringLiteral("RES/LYD"), QStringLiteral("Не найден каталог %1RES/LYD/"), MessageSeam::Critical},
        {"SYSTEM", QStringLiteral("RES/FJEPL/SYSTEM"), QStringLiteral("Не найден каталог %1RES/FJEPL/SYSTEM/"), MessageSeam::Critical},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The folder is built afresh for each case, so the fault of the previous one cannot add a
        // second message.
        QDir(jep).removeRecursively();
        PrintFolder::make(jep);
        const QString removed = jep + c.removed;
        // The first case removes a file, the others whole folders, and the two need different
        // calls.
        if (QFileInfo(removed).isDir())
            QDir(removed).removeRecursively();
        else
            QFile::remove(removed);
        JEPReportClass reports;
        {
            ScriptedAnswerer quiet;
            reports.setExtJEPDirectory(jep); // the setting's reset says nothing
            EXPECT_FALSE(reports.JEP_OK());
            EXPECT_TRUE(quiet.texts().isEmpty()) << quiet.texts().join(u'\n').toStdString();
        }
        ScriptedAnswerer answers;
        // The same fault that was silent when the setting changed must now give exactly one
        // message, because this reset does not suppress them.
        reports.Reset(false);
        EXPECT_FALSE(reports.JEP_OK());
        EXPECT_EQ(reports.engine(), nullptr);
        ASSERT_EQ(answers.shown().size(), 1) << answers.texts().join(u'\n').toStdString();
        // The engine descriptor's message has no placeholder, and calling arg() on such a text
        // would only produce a Qt warning.
        EXPECT_EQ(answers.shown().first().text, c.message.contains(QLatin1String("%1")) ? c.message.arg(jep) : c.message);
        // The mask leaves the icon part of the style, so buttons and default button do not affect
        // the comparison.
        EXPECT_EQ(answers.shown().first().style & 0x70, c.style);
    }
}

TEST_F(ReportHost, AnEngineOfAnotherVersionIsReportedEvenWhenMessagesAreSuppressed)
{
    // The file is present and readable, so the path checks pass and it is the engine's start that
    // fails on the version.
    PrintFolder::write(jep + QStringLiteral("OUT32/JEP32.DLL"), "[Engine]\nVersion=2\n");
    ScriptedAnswerer answers;
    JEPReportClass reports;
    reports.setExtJEPDirectory(jep);
    EXPECT_FALSE(reports.JEP_OK());
    EXPECT_EQ(reports.engine(), nullptr);
    // Setting the folder hides layout faults, yet this message comes through with no explicit
    // Reset(false).
    EXPECT_EQ(answers.texts(), QStringList {QStringLiteral("Ошибка 48 при инициализации JEP (Версия механизма печати 2 вместо 1)")});
}

TEST_F(ReportHost, DirJepIsRewrittenUnlessItNamesThisSystemFolder)
{
    const QString dirJep = jep + QStringLiteral("RES/FJEPL/RPT/DIR.JEP");
    const QString system = jep + QStringLiteral("RES/FJEPL/SYSTEM/");
    // The exact bytes of a rewritten file, with CRLF line ends and the folder's trailing slash.
    const QByteArray written = "Block(\r\n      Const('SystemDir',0,1,'" + system.toUtf8() + "')\r\n     )\r\n";
    struct Case
    {
        const char *name;
        QByteArray before; // empty: no file
        QByteArray after;
    };
    // Differs from the written form in case, spacing and line ends but means the same folder. It
    // must survive byte for byte, which shows the file is not rewritten needlessly.
    const QByteArray sameInOtherCase = "Block(\n Const( 'SYSTEMDIR' , 0 , 1 , '" + system.toUpper().toUtf8() + "' )\n)\n";
    // The third case is the trap: its path ends with this very SYSTEM folder but starts with /x,
    // so a comparison by ending alone would wrongly keep it. The last case shows that a missing
    // final slash still counts as the same folder.
    const QList<Case> cases = {
        {"no file", QByteArray(), written},
        {"another folder", "Block(\r\n      Const('SystemDir',0,1,'/old/JEP/RES/FJEPL/SYSTEM/')\r\n     )\r\n", written},
        {"a folder below another", "Const('SystemDir',0,1,'/x" + system.toUtf8() + "')\r\n", written},
        {"no SystemDir line", "Block(\r\n)\r\n", written},
        {"this folder, other case and indentation", sameInOtherCase, sameInOtherCase},
        {"this folder without its last slash", "Const('SystemDir',0,1,'" + system.chopped(1).toUtf8() + "')", 
         "Const('SystemDir',0,1,'" + system.chopped(1).toUtf8() + "')"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The file left by the previous case would otherwise stand in for "no file".
        QFile::remove(dirJep);
        if (!c.before.isEmpty())
            PrintFolder::write(dirJep, c.before);
        ScriptedAnswerer answers;
        JEPReportClass reports;
        reports.setExtJEPDirectory(jep);
        EXPECT_TRUE(reports.JEP_OK());
        EXPECT_EQ(PrintFolder::read(dirJep), c.after);
        EXPECT_TRUE(answers.texts().isEmpty()) << answers.texts().join(u'\n').toStdString();
    }
}

TEST_F(ReportHost, FoldersOfThePrintFolder)
{
    JEPReportClass reports;
    reports.setExtJEPDirectory(jep);
    // The fields are the folder's name, multi-user mode, whether the workplace's own folder is
    // asked for, and the expected path. The number 01 is added only when both flags are true and
    // the folder is LYD or RENEW; RPT stays common even then.
    const QList<std::tuple<QString, bool, bool, QString>> cases = {
        {QStringLiteral("OUT16"), false, false, QStringLiteral("OUT16/")},
        {QStringLiteral("OUT32"), false, false, QStringLiteral("OUT32/")},
        {QStringLiteral("SYSTEM"), false, false, QStringLiteral("RES/FJEPL/SYSTEM/")},
        {QStringLiteral("RPT"), true, true, QStringLiteral("RES/FJEPL/RPT/")},
        {QStringLiteral("LYD"), false, true, QStringLiteral("RES/LYD/")},  // the workplace's asked for, but multi-user mode off
        {QStringLiteral("LYD"), true, false, QStringLiteral("RES/LYD/")},
        {QStringLiteral("LYD"), true, true, QStringLiteral("RES/LYD01/")},
        {QStringLiteral("RENEW"), true, true, QStringLiteral("RES/RENEW01/")},
        {QStringLiteral("RENEW"), false, true, QStringLiteral("RES/RENEW/")},
    };
    for (const auto &[dir, multi, own, expected] : cases) {
        SCOPED_TRACE((dir + (multi ? " multi" : "") + (own ? " own" : "")).toStdString());
        // The mode is switched on one living object, so the path has to follow the current mode
        // without a new reset.
        reports.setExtMultyUserMode(multi);
        EXPECT_EQ(reports.GetJEPPath(dir, own), jep + expected);
    }
    // An unknown name gives an empty string, not the print folder itself.
    EXPECT_EQ(reports.GetJEPPath(QStringLiteral("TMP")), QString());
}

TEST_F(ReportHost, MultiUserModeCopiesOnlyTheFormsTheWorkplaceLacks)
{
    const QString distr = home.filePath(QStringLiteral("program/DISTR/JEP/RES/LYD/"));
    PrintFolder::write(distr + QStringLiteral("TD1.LYD"), "distribution TD1");
    PrintFolder::write(distr + QStringLiteral("td2.lyd"), "distribution TD2");
    PrintFolder::write(distr + QStringLiteral("README.TXT"), "not a form");
    const QString own = jep + QStringLiteral("RES/LYD01/");
    // The name differs from the distribution's TD1.LYD only in case. On a file system that tells
    // case apart, an exact comparison would put a second TD1 beside the user's.
    PrintFolder::write(own + QStringLiteral("td1.lyd"), "changed by the user");

    ScriptedAnswerer answers;
    JEPReportClass reports;
    // The mode must be set before the folder, because setting the folder is what triggers the
    // copy.
    reports.setExtMultyUserMode(true);
    reports.setExtJEPDirectory(jep);
    EXPECT_TRUE(reports.JEP_OK());
    // Two files prove three things: TD1 was matched whatever its case, the missing td2.lyd was
    // copied, and README.TXT was passed over as not a form.
    EXPECT_EQ(files(own), (QStringList {QStringLiteral("td1.lyd"), QStringLiteral("td2.lyd")}));
    EXPECT_EQ(PrintFolder::read(own + QStringLiteral("td1.lyd")), "changed by the user");
    EXPECT_EQ(PrintFolder::read(own + QStringLiteral("td2.lyd")), "distribution TD2");
    EXPECT_TRUE(answers.texts().isEmpty()) << answers.texts().join(u'\n').toStdString();
}

TEST_F(ReportHost, MultiUserCopyFaultsAreShownEvenWhenMessagesAreSuppressed)
{
    const QString head = QStringLiteral("Ошибка при переносе файлов печати в индивидуальный каталог пользователя.\r\n");
    {
        ScriptedAnswerer answers;
        JEPReportClass reports;
        reports.setExtMultyUserMode(true);
        reports.setExtJEPDirectory(jep); // no DISTR at all
        EXPECT_EQ(answers.texts(), QStringList {head + QStringLiteral("Не найден служебный каталог DISTR.")});
        // The workplace's folder is created before the distribution is looked for, so it exists
        // even though nothing was copied.
        EXPECT_TRUE(QFileInfo(jep + QStringLiteral("RES/LYD01")).isDir());
    }
    // Now DISTR exists but the form folder inside it does not, so the message changes from the
    // general one to the full path that is missing.
    QDir().mkpath(home.filePath(QStringLiteral("program/DISTR")));
    ScriptedAnswerer answers;
    JEPReportClass reports;
    reports.setExtMultyUserMode(true);
    reports.setExtJEPDirectory(jep);
    EXPECT_EQ(answers.texts(), QStringList {head + QStringLiteral("Не найден каталог ") + home.filePath(QStringLiteral("program/DISTR/JEP/RES/LYD/")) + u'.'});
}

TEST_F(ReportHost, ARunWritesTheRootAndPrintsTheEnginesSheets)
{
    ScriptedAnswerer answers;
    JEPReportClass reports;
    start(reports);
    loadEntry(2);
    giveDocument(QStringLiteral("10000/211226/0000001"));
    EXPECT_EQ(reports.PrintReport(job), PrintOutcome::Printed);
    EXPECT_TRUE(answers.texts().isEmpty()) << answers.texts().join(u'\n').toStdString();
    EXPECT_EQ(firstValue(reports), QStringLiteral("Свежий"));
    // The engine's list of printed pages follows the request GetPages, which HostRequests answers
    // with ",1,".
    EXPECT_EQ(reports.engine()->printedPages(), QList<int> {1});
    const QString report = jep + QStringLiteral("RES/FJEPL/RPT/T.RPT");
    // The run writes its folder into the report file itself, under [Root].
    EXPECT_EQ(mdlINI::ReadIniString(QStringLiteral("Root"), QString(), QStringLiteral("Dir"), report), jep + QStringLiteral("RES/FJEPL/RPT/"));
    // The rest of the report file must survive that write.
    EXPECT_EQ(mdlINI::ReadIniString(QStringLiteral("Bands"), QString(), QStringLiteral("Report"), report), QStringLiteral("Main"));
    EXPECT_EQ(reports.job().ReportId, -1); // the run is over
    // The name is the workplace 01, the report 2, an underscore and the view number in
    // hexadecimal: 26 is 1 x 16 + 10, hence 1A.
    EXPECT_EQ(requests->viewOfRun, reports.tmpLydFolder() + QStringLiteral("012_1A.LYD")); // views named by the run's entry
    ASSERT_TRUE(job.rows(1)); // the document's rows stay with the job
    EXPECT_EQ(job.rows(1)->value(QStringLiteral("ND")).toString(), QStringLiteral("10000/211226/0000001"));
}

TEST_F(ReportHost, AMissingReportAndFormGiveTwoMessagesAndNoRun)
{
    JEPReportClass reports;
    start(reports);
    loadEntry(2);
    job.ReportFile = QStringLiteral("NONE.RPT");
    job.FormFile = QStringLiteral("NONE.LYD");
    giveDocument(QStringLiteral("1"));
    ScriptedAnswerer answers;
    EXPECT_EQ(reports.PrintReport(job), PrintOutcome::Refused);
    // Both files are checked before the run is refused, so the user learns of both faults at once.
    EXPECT_EQ(answers.texts(), (QStringList {QStringLiteral("Не найден файл NONE.RPT"), QStringLiteral("Не найден файл NONE.LYD")}));
    EXPECT_TRUE(reports.engine()->pages().isEmpty());

    job.ReportFile = QStringLiteral("../RPT/T.RPT"); // a name, never a path
    job.FormFile = QStringLiteral("t.lyd");          // found whatever its case
    answers.push(MessageSeam::OK);
    EXPECT_EQ(reports.PrintReport(job), PrintOutcome::Refused);
    // The path would lead to the existing T.RPT if it were followed, so the refusal shows that a
    // separator in the name is not accepted.
    EXPECT_EQ(answers.texts().last(), QStringLiteral("Не найден файл ../RPT/T.RPT"));
    EXPECT_TRUE(reports.engine()->pages().isEmpty());
}

// The engine's own failure is the run's: said by the engine and answered as failed, never as printed.
TEST_F(ReportHost, AReportTheEngineCannotReadIsAFailedRun)
{
    JEPReportClass reports;
    start(reports);
    loadEntry(2);
    job.ReportFile = QStringLiteral("BAD.RPT");
    // The file exists, so it passes the report object's own check. Its Report band names a section
    // that is not in the file, so the fault shows up inside the engine.
    PrintFolder::write(jep + QStringLiteral("RES/FJEPL/RPT/BAD.RPT"), "[Bands]\r\nReport=Nowhere\r\n");
    giveDocument(QStringLiteral("1"));
    ScriptedAnswerer answers;
    // Failed means the engine started on the job and gave up; Refused, as in the tests around this
    // one, means the run never began.
    EXPECT_EQ(reports.PrintReport(job), PrintOutcome::Failed);
    EXPECT_EQ(answers.texts().size(), 1) << answers.texts().join(u'\n').toStdString();
    EXPECT_TRUE(reports.engine()->pages().isEmpty());
}

TEST_F(ReportHost, PrintingWithoutAUsablePrintFolderIsRefused)
{
    // No folder was ever set, so this is the state of a newly made object.
    JEPReportClass reports;
    ScriptedAnswerer answers;
    EXPECT_EQ(reports.PrintReport(job), PrintOutcome::Refused);
    EXPECT_EQ(answers.texts(), QStringList {QStringLiteral("Неверно указан путь к каталогу JEP или нарушена структура его подкаталогов.")});
}

TEST_F(ReportHost, TemporaryViewsAreDeletedByWorkplaceAndReport)
{
    JEPReportClass reports;
    start(reports);
    const QString tmp = reports.tmpLydFolder();
    // A name starts with the two-digit workplace, then the report number up to the underscore:
    // 013_1 is report 3 of workplace 01, 0130_1 is report 30, 0138_A is report 38, and 023_1 is
    // report 3 of workplace 02.
    const QStringList all = {QStringLiteral("013_1.LYD"), QStringLiteral("0130_1.LYD"), QStringLiteral("0138_A.lyd"),
                             QStringLiteral("014_1.LYD"), QStringLiteral("023_1.LYD"), QStringLiteral("NOTE.TXT")};
    struct Case
    {
        int mode;
        int alter;
        QStringList left;
    };
    // For report 3 the name must begin with 013_, so 0130_1 and 0138_A stay: the underscore is
    // what separates 3 from 30. The workplace mode takes every 01 view, cAllFiles takes the views
    // of both workplaces but spares NOTE.TXT, and mode 7 empties the folder.
    const QList<Case> cases = {
        {JEPReportClass::cFilesOfCurrentDoc, 3, {QStringLiteral("0130_1.LYD"), QStringLiteral("0138_A.lyd"), QStringLiteral("014_1.LYD"), QStringLiteral("023_1.LYD"), QStringLiteral("NOTE.TXT")}},
        {JEPReportClass::cFilesOfCurrentDoc, 30, {QStringLiteral("013_1.LYD"), QStringLiteral("0138_A.lyd"), QStringLiteral("014_1.LYD"), QStringLiteral("023_1.LYD"), QStringLiteral("NOTE.TXT")}},
        {JEPReportClass::cFilesOfWP, -1, {QStringLiteral("023_1.LYD"), QStringLiteral("NOTE.TXT")}},
        {JEPReportClass::cAllFiles, -1, {QStringLiteral("NOTE.TXT")}},
        {7, -1, {}},
    };
    for (const Case &c : cases) {
        // Gives each case its own number in the trace, as mode and report are both needed to find
        // it.
        SCOPED_TRACE(c.mode * 100 + c.alter);
        // All six files are written again for each case, since the previous one deleted some of
        // them.
        for (const QString &name : all)
            PrintFolder::write(tmp + name, "view");
        reports.KillTmpLYD(c.mode, c.alter);
        EXPECT_EQ(files(tmp), sorted(c.left));
    }

    for (const QString &name : all)
        PrintFolder::write(tmp + name, "view");
    reports.Reset(true); // every reset clears this workplace's views
    EXPECT_EQ(files(tmp), sorted({QStringLiteral("023_1.LYD"), QStringLiteral("NOTE.TXT")}));
}

// A run of a report kept with its document; the preview edits field T into
// the sheet's view when edit is given.
class KeptViews : public ReportHost
{
protected:
    void run(JEPReportClass &reports, const QString &edit = QString())
    {
        // Without an edit the sheet goes straight to the printer and no preview is opened.
        requests->toWin = !edit.isEmpty();
        // The runner acts as the user in the preview and changes field T on sheet 1. It needs a
        // started engine, so prepare() has to come before run().
        reports.engine()->setPreviewRunner([edit](DispJep &engine) { engine.setValue(1, QStringLiteral("T"), edit); });
        giveDocument(nd);
        // The outcome is not returned; the tests judge a run by its questions, the printed value
        // and the files left.
        reports.PrintReport(job);
    }

    void prepare(JEPReportClass &reports)
    {
        start(reports);
        loadEntry(3);
        // Both settings are needed: KeepsViews brings up the questions, and KeyField names the
        // column whose value becomes the folder's name.
        job.KeepsViews = true;
        job.KeyField = QStringLiteral("ND");
    }

    // Slashes in the document's number turn into underscores, so 10000/211226/0000123 gives one
    // folder instead of three nested ones.
    QString kept() const { return jep + QStringLiteral("RES/LYD/ARC_LYD/10000_211226_0000123/"); }

    const QString nd = QStringLiteral("10000/211226/0000123");
    const QString keepQuestion = QStringLiteral("Хранить с документом его печатный вид (форма \"Опись\") для повторной печати?");
    const QString useQuestion = QStringLiteral("Использовать для печати сохраненный ранее вид (форма \"Опись\")?");
};

TEST_F(KeptViews, AKeptViewIsOfferedAtTheNextPrintAndConsumedEitherWay)
{
    JEPReportClass reports;
    prepare(reports);
    {
        ScriptedAnswerer answers({Yes});
        // These two views are decoys: the first shares the workplace and the leading digit of the
        // report, the second shares the report but not the workplace. Neither may be stored with
        // this document.
        PrintFolder::write(reports.tmpLydFolder() + QStringLiteral("0130_1.LYD"), "report 30's view");
        PrintFolder::write(reports.tmpLydFolder() + QStringLiteral("023_1.LYD"), "workplace 02's view");
        run(reports, QStringLiteral("Правка"));
        EXPECT_EQ(answers.texts(), QStringList {keepQuestion}); // no question before a first print
        EXPECT_EQ(files(kept()), QStringList {QStringLiteral("013_1.LYD")}); // only this workplace's views of this report
        // The run's own view 013_1.LYD has left the temporary folder, while the decoys are still
        // there.
        EXPECT_EQ(files(reports.tmpLydFolder()), sorted({QStringLiteral("0130_1.LYD"), QStringLiteral("023_1.LYD")}));
    }
    {
        // The answers follow the order of the questions: Yes uses the stored view, No declines to
        // keep it again.
        ScriptedAnswerer answers({Yes, No});
        run(reports);
        EXPECT_EQ(answers.texts(), (QStringList {useQuestion, keepQuestion}));
        // The request still offers the fresh value, so this text can only come from the view
        // stored by the first run.
        EXPECT_EQ(firstValue(reports), QStringLiteral("Правка"));
        EXPECT_FALSE(QFileInfo(kept()).exists()); // taken and not kept again
    }
    {
        // The stored view was used up by the second run, so the third asks just whether to keep,
        // as a first print does.
        ScriptedAnswerer answers({No});
        run(reports);
        EXPECT_EQ(answers.texts(), QStringList {keepQuestion});
    }
}

TEST_F(KeptViews, DecliningTheKeptViewPrintsAFreshFormAndDeletesIt)
{
    JEPReportClass reports;
    prepare(reports);
    // The stored view is placed by hand, so this test does not depend on an earlier run having
    // saved one.
    PrintFolder::write(kept() + QStringLiteral("013_1.LYD"), PrintFolder::formXml());
    PrintFolder::write(kept() + QStringLiteral("0130_1.LYD"), "report 30's kept view");
    ScriptedAnswerer answers({No, No});
    // The first No refuses the stored view, the second refuses to keep the new one.
    run(reports);
    EXPECT_EQ(answers.texts(), (QStringList {useQuestion, keepQuestion}));
    EXPECT_EQ(firstValue(reports), QStringLiteral("Свежий"));
    EXPECT_EQ(files(kept()), QStringList {QStringLiteral("0130_1.LYD")}); // report 30's view is not report 3's

    // With the other report's view gone, the same two refusals must now remove the folder too. It
    // goes only when the last view in it is deleted.
    QFile::remove(kept() + QStringLiteral("0130_1.LYD"));
    PrintFolder::write(kept() + QStringLiteral("013_1.LYD"), PrintFolder::formXml());
    answers.push(No);
    answers.push(No);
    run(reports);
    EXPECT_FALSE(QFileInfo(kept()).exists()); // nothing else was in it
}

TEST_F(KeptViews, WithoutADocumentKeyNothingIsKept)
{
    struct Case
    {
        const char *name;
        QString keyField;
        QString nd;
    };
    // The key can fail in three ways: no column named, a column without a value, and a value that
    // would climb out of the archive folder.
    const QList<Case> cases = {
        {"no key field", QString(), QStringLiteral("1")},
        {"an empty key", QStringLiteral("ND"), QString()},
        {"a key naming the parent folder", QStringLiteral("ND"), QStringLiteral("..")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        JEPReportClass reports;
        prepare(reports);
        job.KeyField = c.keyField;
        // Yes agrees to keep the view, which brings up the error, and OK closes that message.
        ScriptedAnswerer answers({Yes, MessageSeam::OK});
        // The preview is set up by hand because run() always gives the document the valid number
        // nd.
        requests->toWin = true;
        reports.engine()->setPreviewRunner([](DispJep &engine) { engine.setValue(1, QStringLiteral("T"), QStringLiteral("x")); });
        giveDocument(c.nd);
        reports.PrintReport(job);
        EXPECT_EQ(answers.texts(), (QStringList {keepQuestion, QStringLiteral("Ошибка при вычислении каталога для сохранения. Документ не сохранен.")}));
        // With the key "..", a view saved without the check would land here, one level above
        // ARC_LYD. The form T.LYD being alone shows that nothing did.
        EXPECT_EQ(files(jep + QStringLiteral("RES/LYD/")), QStringList {QStringLiteral("T.LYD")});
        EXPECT_TRUE(files(jep + QStringLiteral("RES/LYD/ARC_LYD/")).isEmpty());
    }
}

} // namespace
