// The renewal of the print folder: the checks before it, the files it writes,
// the workplace's copies and lists, and the updater run with its wait.
#include "printing/forms/PrintFolderHome.h"

#include "foundation/registry/mdlINI.h"
#include "printing/forms/JepUpdater.h"
#include "printing/host/JEPReportClass.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>

#include <functional>
#include <gtest/gtest.h>

namespace {

// Prefix of the expected error messages. The question about waiting longer does not carry it.
const QString kFailure = QStringLiteral("Ошибка при обновлении отчетов JEP. ");

class RenewReports : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The skip happens before a test body runs, so no PrintFolderHome is built when folder
        // paths cannot be resolved.
        if (const QString why = PrintFolderHome::missingLayout(); !why.isEmpty())
            GTEST_SKIP() << qPrintable(why);
    }

    // The maker's renewal: a new TD1 in the common renewal folder, listed.
    static void prepareRenewal(PrintFolderHome &home)
    {
        PrintFolderHome::write(home.commonRenew() + QStringLiteral("TD1.LYD"), "<form>renewed TD1</form>");
        // Entries are relative to the print folder: RES/LYD/TD1.LYD is the form the constructor
        // wrote as kWorkingForm.
        PrintFolderHome::write(home.commonRenew() + QStringLiteral("ZAVJEP.LST"), "RES/LYD/TD1.LYD\r\n");
        // An empty list means no form is claimed by the user, so TD1 may be replaced.
        PrintFolderHome::write(home.commonRenew() + QStringLiteral("USERJEP.LST"), "");
    }
};

TEST_F(RenewReports, StopsBeforeTheRenewalFileWhenSomethingIsMissing)
{
    struct Case
    {
        const char *what;
        std::function<void(PrintFolderHome &)> prepare;
        // A function rather than a string, because some messages contain the path of a home that
        // does not exist until the loop creates it.
        std::function<QString(PrintFolderHome &)> message;
    };
    // Each case breaks one precondition of an otherwise complete setup, so the single expected
    // message can be tied to that one fault.
    const QList<Case> cases = {
        {"no marker in OUT32", [](PrintFolderHome &h) { QFile::remove(h.print() + "OUT32/zilmor-jepupdate"); },
         [](PrintFolderHome &) { return kFailure + QStringLiteral("Не найден файл zilmor-jepupdate"); }},
        {"no installed updater",
         [](PrintFolderHome &h) { JepUpdater::setProgramFolder(h.home.filePath(QStringLiteral("nothing"))); },
         [](PrintFolderHome &h) {
             // The message names the full path in the program folder here, while the marker in
             // OUT32 is reported by its bare name.
             return kFailure + QStringLiteral("Не найден файл ") + h.home.filePath(QStringLiteral("nothing/zilmor-jepupdate"));
         }},
        {"no RENEW.JEP", [](PrintFolderHome &h) { QFile::remove(h.commonRenew() + "RENEW.JEP"); },
         [](PrintFolderHome &) { return kFailure + QStringLiteral("Не найден файл RENEW.JEP"); }},
        {"no renewal folder", [](PrintFolderHome &h) { QDir(h.commonRenew()).removeRecursively(); },
         [](PrintFolderHome &h) { return kFailure + QStringLiteral("Не найден каталог ") + h.commonRenew(); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        PrintFolderHome home;
        prepareRenewal(home);
        // The updater's first argument is the print folder, so a started script leaves the file
        // "ran" there. Its absence below proves the updater was not run.
        home.installUpdater("touch \"$1/ran\"");
        // This must follow installUpdater(), which sets the program folder; the second case
        // replaces that setting with a folder that has no updater.
        c.prepare(home);

        gReports->RenewReports();

        EXPECT_EQ(home.answers.texts(), QStringList {c.message(home)});
        // RENEW.INI is written by the renewal itself, so its absence shows that the checks stopped
        // the work before that step.
        EXPECT_FALSE(PrintFolderHome::exists(home.renew() + QStringLiteral("RENEW.INI")));
        EXPECT_FALSE(PrintFolderHome::exists(home.print() + QStringLiteral("ran")));
    }
}

TEST_F(RenewReports, RefusedWithoutAUsablePrintFolder)
{
    PrintFolderHome home;
    home.installUpdater("touch \"$1/ran\"");
    // The constructor set this flag to true. Clearing it alone causes the refusal, as the folders
    // on disk stay intact.
    gReports->setJEP_OK(false);

    gReports->RenewReports();

    EXPECT_EQ(home.answers.texts(), QStringList {kFailure + QStringLiteral("Неверен путь к каталогу JEP или нарушена "
                                                                           "структура его подкаталогов.")});
    EXPECT_FALSE(PrintFolderHome::exists(home.print() + QStringLiteral("ran")));
}

TEST_F(RenewReports, TheUpdaterGetsTheFoldersAndTheFilesItNeeds)
{
    PrintFolderHome home;
    prepareRenewal(home);
    const QString des = home.print() + QStringLiteral("OUT32/DES32.DLL");
    // This already names the designer's path in this print folder, which is the case where the
    // renewal must leave the file as it is.
    const QByteArray desDll = "Block(\r\n      Const('desdll',0,1,'" + des.toUtf8() + "')\r\n     )\r\n";
    PrintFolderHome::write(home.renew() + QStringLiteral("DESDLL.JEP"), desDll);
    // The first redirection creates the file with the working directory, the second appends one
    // line per argument. The result shows both where the updater ran and what it was given.
    home.installUpdater("pwd > \"$1/args\"; printf '%s\\n' \"$@\" >> \"$1/args\"");

    gReports->RenewReports();

    EXPECT_EQ(home.answers.texts(), QStringList {});
    const QString system = home.print() + QStringLiteral("RES/FJEPL/SYSTEM");
    const QString renew = home.print() + QStringLiteral("RES/RENEW");
    // Four lines are expected: the application's directory as working directory, then the print,
    // SYSTEM and RENEW folders, each without a trailing slash. An extra or missing argument would
    // change the text.
    EXPECT_EQ(QString::fromUtf8(PrintFolderHome::read(home.print() + QStringLiteral("args"))),
              QCoreApplication::applicationDirPath() + QLatin1Char('\n') + home.print().chopped(1) + QLatin1Char('\n')
                  + system + QLatin1Char('\n') + renew + QLatin1Char('\n'));
    const QString ini = renew + QStringLiteral("/RENEW.INI");
    // The INI repeats the folders passed as arguments, in the same form without a trailing slash.
    EXPECT_EQ(mdlINI::ReadIniString(QStringLiteral("Root"), QString(), QStringLiteral("Dir"), ini), renew);
    EXPECT_EQ(mdlINI::ReadIniString(QStringLiteral("System"), QString(), QStringLiteral("Dir"), ini), system);
    EXPECT_EQ(PrintFolderHome::read(renew + QStringLiteral("/DESDLL.JEP")), desDll) << "naming the designer: unchanged";
    const QByteArray dirJep = PrintFolderHome::read(home.print() + QStringLiteral("RES/FJEPL/RPT/DIR.JEP"));
    // Unlike the arguments and the INI, DIR.JEP holds the SYSTEM folder with its trailing slash.
    EXPECT_TRUE(dirJep.contains("Const('SystemDir',0,1,'" + system.toUtf8() + "/')")) << dirJep.constData();
    // The renewal folder receives an exact copy of the file in RPT, so the two must not drift
    // apart.
    EXPECT_EQ(PrintFolderHome::read(renew + QStringLiteral("/DIR.JEP")), dirJep);
}

TEST_F(RenewReports, AFailedFileStepIsRetriedIgnoredOrEndsTheRenewal)
{
    struct Case
    {
        int button;
        bool ran;
    };
    // Ignore does not mean going on without the file: like Abort it ends the renewal, and only
    // Retry leads to a run of the updater.
    const QList<Case> cases = {{MessageSeam::Retry, true}, {MessageSeam::Ignore, false}, {MessageSeam::Abort, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.button);
        PrintFolderHome home;
        prepareRenewal(home);
        home.installUpdater("touch \"$1/ran\"");
        // A folder where the copy of DIR.JEP is to go.
        const QString blocking = home.renew() + QStringLiteral("DIR.JEP");
        // A directory at the target path makes the file copy fail. The inner folder keeps it from
        // being empty, so a plain directory removal would not clear it either.
        QDir().mkpath(blocking + QStringLiteral("/inside"));
        QList<MessageSeam::Request> shown;
        // A scripted list of answers could not change the disk between the failure and the retry,
        // so this test installs its own answerer.
        MessageSeam::setAnswerer([&](const MessageSeam::Request &r) {
            shown.append(r);
            // The obstacle is removed before Retry is returned, so the repeated step succeeds and
            // no second question appears. That is why one request is expected for all three
            // buttons.
            if (c.button == MessageSeam::Retry)
                QDir(blocking).removeRecursively();
            return MessageSeam::Answer {c.button};
        });

        gReports->RenewReports();

        ASSERT_EQ(shown.size(), 1);
        EXPECT_EQ(shown[0].style, MessageSeam::AbortRetryIgnore + MessageSeam::Critical + MessageSeam::DefaultButton2);
        EXPECT_TRUE(shown[0].text.contains(QStringLiteral(" Ошибка при обновлении отчетов JEP. "))) << qPrintable(shown[0].text);
        EXPECT_EQ(PrintFolderHome::exists(home.print() + QStringLiteral("ran")), c.ran);
        // RENEW.INI and the updater's run go together: a renewal ended at the DIR.JEP step leaves
        // neither.
        EXPECT_EQ(PrintFolderHome::exists(home.renew() + QStringLiteral("RENEW.INI")), c.ran);
    }
}

TEST_F(RenewReports, TheRealUpdaterRenewsTheListedForms)
{
    PrintFolderHome home;
    prepareRenewal(home);
    // With no script the real updater is copied in, so this covers the whole path from the list to
    // the replaced form.
    home.installUpdater();

    gReports->RenewReports();

    EXPECT_EQ(home.answers.texts(), QStringList {});
    EXPECT_EQ(PrintFolderHome::read(home.forms() + QStringLiteral("TD1.LYD")), "<form>renewed TD1</form>");
}

TEST_F(RenewReports, AWorkplaceKeepsItsListOfOwnFormsButAdaptsIt)
{
    // Multi-user mode with workplace 01 makes forms() point at RES/LYD01 and renew() at
    // RES/RENEW01, apart from the common folders.
    PrintFolderHome home(true);
    prepareRenewal(home);
    PrintFolderHome::write(home.commonRenew() + QStringLiteral("TD2.LYD"), "<form>renewed TD2</form>");
    // The two entries use different separators on purpose, as both spellings have to be adapted.
    PrintFolderHome::write(home.commonRenew() + QStringLiteral("ZAVJEP.LST"), "RES/LYD/TD1.LYD\r\nRES\\LYD\\TD2.LYD\r\n");
    // COMMON.LYD is a tracer: if it turned up in the workplace's list, the common list would have
    // overwritten the workplace's own.
    PrintFolderHome::write(home.commonRenew() + QStringLiteral("USERJEP.LST"), "RES/LYD/COMMON.LYD\r\n");
    // One entry still has the common folder and one already has the workplace's, so the rewrite
    // has to change the first and leave the second.
    PrintFolderHome::write(home.renew() + QStringLiteral("USERJEP.LST"), "RES/LYD/TD2.LYD\r\nRES/LYD01/TD3.LYD\r\n");
    PrintFolderHome::write(home.forms() + QStringLiteral("TD2.LYD"), "<form>user's TD2</form>");
    home.installUpdater();

    gReports->RenewReports();

    EXPECT_EQ(home.answers.texts(), QStringList {});
    ASSERT_EQ(home.renew(), home.print() + QStringLiteral("RES/RENEW01/"));
    // RES/LYD became RES/LYD01 for TD2, while TD3 did not become LYD0101. COMMON.LYD is absent, so
    // the existing list was kept.
    EXPECT_EQ(PrintFolderHome::read(home.renew() + QStringLiteral("USERJEP.LST")),
              "RES/LYD01/TD2.LYD\r\nRES/LYD01/TD3.LYD\r\n");
    // The maker's list is copied from the common folder and adapted, and each entry keeps its own
    // kind of slash.
    EXPECT_EQ(PrintFolderHome::read(home.renew() + QStringLiteral("ZAVJEP.LST")),
              "RES/LYD01/TD1.LYD\r\nRES\\LYD01\\TD2.LYD\r\n");
    EXPECT_TRUE(PrintFolderHome::exists(home.renew() + QStringLiteral("RENEW.JEP")));
    EXPECT_EQ(PrintFolderHome::read(home.forms() + QStringLiteral("TD1.LYD")), "<form>renewed TD1</form>");
    // TD2 is in both lists, and the user's list wins: the form stays although a renewed one was
    // available. TD1 is only in the maker's list and is replaced.
    EXPECT_EQ(PrintFolderHome::read(home.forms() + QStringLiteral("TD2.LYD")), "<form>user's TD2</form>");
    EXPECT_EQ(PrintFolderHome::read(home.print() + QStringLiteral("RES/LYD/TD1.LYD")), PrintFolderHome::kWorkingForm)
        << "the common forms are not this workplace's";
}

TEST_F(RenewReports, AWorkplaceWithoutListsIsNotRenewed)
{
    PrintFolderHome home(true);
    // The user list exists, even if empty, so the missing ZAVJEP.LST is the one fault to report.
    PrintFolderHome::write(home.commonRenew() + QStringLiteral("USERJEP.LST"), "");
    home.installUpdater("touch \"$1/ran\"");

    gReports->RenewReports();

    EXPECT_EQ(home.answers.texts(), QStringList {kFailure + QStringLiteral("Не найден файл ZAVJEP.LST")});
    EXPECT_FALSE(PrintFolderHome::exists(home.print() + QStringLiteral("ran")));
}

TEST_F(RenewReports, AFailingUpdaterLeavesTheFormsAndResets)
{
    PrintFolderHome home;
    prepareRenewal(home);
    // The script fails with both a code and a line on the error stream, since the message has to
    // carry the two.
    home.installUpdater("echo 'Не найдена новая форма TD9.LYD' >&2; exit 3");

    gReports->RenewReports();

    ASSERT_EQ(home.answers.texts().size(), 1);
    // The error text follows the exit code after a line break, and the newline that echo added is
    // not part of the message.
    EXPECT_EQ(home.answers.texts()[0], kFailure + QStringLiteral("Программа обновления форм печати завершилась с кодом 3.\r\n"
                                                                 "Не найдена новая форма TD9.LYD"));
    EXPECT_EQ(home.answers.shown()[0].style, MessageSeam::Critical);
    EXPECT_EQ(PrintFolderHome::read(home.forms() + QStringLiteral("TD1.LYD")), PrintFolderHome::kWorkingForm);
}

TEST_F(RenewReports, AnUpdaterThatRunsOnIsStoppedWhenTheUserStopsWaiting)
{
    PrintFolderHome home;
    prepareRenewal(home);
    // exec replaces the shell with sleep, so stopping the updater's process stops the sleep itself
    // and leaves no child behind.
    home.installUpdater("exec sleep 30");
    // A short interval brings the question up long before the 30 second sleep ends. The destructor
    // of PrintFolderHome resets it to 0 for later tests.
    JepUpdater::setWaitInterval(100);
    // Retry waits one more interval and Cancel gives up, so the question is expected twice,
    // followed by the message that the renewal was broken off.
    home.answers.push(MessageSeam::Retry);
    home.answers.push(MessageSeam::Cancel);
    QElapsedTimer timer;
    timer.start();

    gReports->RenewReports();

    // The limit is 10000 ms against a 30 second sleep, so passing means the call did not wait for
    // the updater to end by itself.
    EXPECT_LT(timer.elapsed(), 10000) << "the updater was stopped";
    const QString question = QStringLiteral("Программа обновления форм печати еще работает. Ждать дальше?");
    EXPECT_EQ(home.answers.texts(),
              (QStringList {question, question,
                            kFailure + QStringLiteral("Обновление форм печати прервано, формы печати оставлены прежними.")}));
    EXPECT_EQ(home.answers.shown()[0].style, MessageSeam::RetryCancel + MessageSeam::Question);
    EXPECT_EQ(PrintFolderHome::read(home.forms() + QStringLiteral("TD1.LYD")), PrintFolderHome::kWorkingForm);
}

} // namespace
