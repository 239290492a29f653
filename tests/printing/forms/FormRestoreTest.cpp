// Restoring form files from the distribution, with a backup of the replaced ones.
#include "printing/forms/PrintFolderHome.h"

#include "platform/printprocessor/DispJep.h"
#include "printing/catalogue/ReportCatalogue.h"
#include "printing/host/JEPReportClass.h"
#include "printing/host/mdlJEP.h"
#include "shell/settings/DirectorySettings.h"

#include <QDir>
#include <QFile>

#include <functional>
#include <optional>
#include <gtest/gtest.h>

namespace {

using MessageSeam::No;
using MessageSeam::Yes;

// Lends entry kIndex of the global catalogue to a made-up form backed by TD1.LYD and TD1.INI. What
// TearDown writes back is the copy in m_saved, so a test may change the entry freely.
class FormRestore : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A non-empty text is the reason why the needed folder layout is absent; the test is then
        // skipped, not failed.
        if (const QString why = PrintFolderHome::missingLayout(); !why.isEmpty())
            GTEST_SKIP() << qPrintable(why);
        m_saved = gReportCatalogue[kIndex];
        ReportInfo &entry = gReportCatalogue[kIndex];
        entry.Title = QStringLiteral("Транзитная декларация");
        entry.IsEnabled = true;
        entry.LYDName = QStringLiteral("TD1.LYD");
        entry.JEPName = QStringLiteral("TD1.INI");
    }
    void TearDown() override { gReportCatalogue[kIndex] = m_saved; }

    static constexpr int kIndex = 2;
    ReportInfo m_saved;
};

TEST_F(FormRestore, OneFormIsRestoredAndTheOldOneKept)
{
    PrintFolderHome home;
    // The content differs from the distributed form's, so the later reads can tell which of the
    // two files ended up where.
    PrintFolderHome::write(home.forms() + QStringLiteral("TD1.LYD"), "<form>adjusted</form>");
    // The answer must be queued before the call, because the question is asked inside
    // RestoreReportForm. The second message only reports the result, so one answer is enough.
    home.answers.push(Yes);

    mdlJEP::RestoreReportForm(kIndex);

    const QStringList texts = home.answers.texts();
    ASSERT_EQ(texts.size(), 2);
    EXPECT_EQ(texts[0], QStringLiteral("Восстановление файла печати 'Транзитная декларация' может потребовать его "
                                       "перенастройки.\r\nПродолжать ?"));
    // With YesNo, DefaultButton2 makes No the preselected button, so a hasty Enter keeps the
    // adjusted form.
    EXPECT_EQ(home.answers.shown()[0].style, MessageSeam::YesNo + MessageSeam::Question + MessageSeam::DefaultButton2);
    const QString backup = home.print() + QStringLiteral("RES/BAK_LYD/");
    EXPECT_EQ(texts[1], QStringLiteral("Файл печати 'Транзитная декларация' восстановлен.\r\nСтарый файл (TD1.LYD) "
                                       "сохранен в каталоге ") + backup);
    EXPECT_EQ(PrintFolderHome::read(home.forms() + QStringLiteral("TD1.LYD")), "<form>distributed TD1</form>");
    EXPECT_EQ(PrintFolderHome::read(backup + QStringLiteral("TD1.LYD")), "<form>adjusted</form>");
}

// With nothing to back up, the report is one sentence without the backup folder, and no backup
// file may appear.
TEST_F(FormRestore, AFormNotYetInTheFolderIsCopiedWithoutBackup)
{
    PrintFolderHome home;
    QFile::remove(home.forms() + QStringLiteral("TD1.LYD"));
    home.answers.push(Yes);

    mdlJEP::RestoreReportForm(kIndex);

    // value(1) yields an empty string when there is no second message, so the comparison fails
    // instead of indexing past the end.
    EXPECT_EQ(home.answers.texts().value(1), QStringLiteral("Файл печати 'Транзитная декларация' восстановлен."));
    EXPECT_EQ(PrintFolderHome::read(home.forms() + QStringLiteral("TD1.LYD")), "<form>distributed TD1</form>");
    EXPECT_FALSE(PrintFolderHome::exists(home.print() + QStringLiteral("RES/BAK_LYD/TD1.LYD")));
}

// The home built with true has a form folder for workplace 01. Its backup goes to BK_LYD01 instead
// of BAK_LYD, and the common RES/LYD form must keep its content although the same file name is
// restored.
TEST_F(FormRestore, EachWorkplaceKeepsItsOwnBackup)
{
    PrintFolderHome home(true);
    PrintFolderHome::write(home.forms() + QStringLiteral("TD1.LYD"), "<form>workplace 01</form>");
    home.answers.push(Yes);

    mdlJEP::RestoreReportForm(kIndex);

    EXPECT_EQ(PrintFolderHome::read(home.print() + QStringLiteral("RES/BK_LYD01/TD1.LYD")), "<form>workplace 01</form>");
    EXPECT_EQ(PrintFolderHome::read(home.forms() + QStringLiteral("TD1.LYD")), "<form>distributed TD1</form>");
    EXPECT_EQ(PrintFolderHome::read(home.print() + QStringLiteral("RES/LYD/TD1.LYD")), PrintFolderHome::kWorkingForm);
}

TEST_F(FormRestore, RefusalsAndMissingFilesChangeNothing)
{
    struct Case
    {
        const char *what;
        std::function<void(PrintFolderHome &)> prepare;
        QList<int> answers;
        QString lastText; // "" : only the question was asked
        // 0 marks a case where nothing follows the question. Any other value is the style of the
        // second message.
        int lastStyle;
    };
    const QList<Case> cases = {
        {"No keeps the form", [](PrintFolderHome &) {}, {No}, QString(), 0},
        {"no print folder", [](PrintFolderHome &) { gJepDirectory = QStringLiteral("/nowhere/JEP/"); }, {Yes},
         QStringLiteral("Каталог Процессора Печати указан неверно. Проверьте конфигурацию рабочего места"),
         MessageSeam::Information},
        {"no distribution", [](PrintFolderHome &h) { QDir(h.distribution()).removeRecursively(); },
         {Yes}, QStringLiteral("Невозможно восстановить файл печати. Не найден служебный каталог DISTR"),
         MessageSeam::Critical},
        {"form not distributed", [](PrintFolderHome &h) { QFile::remove(h.distributionForms() + "TD1.LYD"); }, {Yes},
         QString(), MessageSeam::Information},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets its own home, because prepare may delete whole folders or redirect
        // gJepDirectory.
        PrintFolderHome home;
        PrintFolderHome::write(home.forms() + QStringLiteral("TD1.LYD"), "<form>adjusted</form>");
        // Runs after the adjusted form is written and before the restore, so every refusal has a
        // form on disk that it could have damaged.
        c.prepare(home);
        for (int a : c.answers)
            home.answers.push(a);

        mdlJEP::RestoreReportForm(kIndex);

        EXPECT_EQ(PrintFolderHome::read(home.forms() + QStringLiteral("TD1.LYD")), "<form>adjusted</form>");
        const QStringList texts = home.answers.texts();
        if (c.lastStyle == 0) {
            EXPECT_EQ(texts.size(), 1);
            continue;
        }
        ASSERT_EQ(texts.size(), 2);
        // An empty lastText with a non-zero style means the text contains the distribution path.
        // That path belongs to the home of this round and is unknown when the table is built, so
        // the text is put together here.
        const QString expected = c.lastText.isEmpty()
            ? QStringLiteral("Невозможно восстановить файл печати TD1.LYD. В каталоге ") + home.distributionForms()
                + QStringLiteral(" он отсутствует.")
            : c.lastText;
        EXPECT_EQ(texts[1], expected);
        EXPECT_EQ(home.answers.shown()[1].style, c.lastStyle);
    }
}

// Restores all forms twice into the same backup folder. TD1 is changed before each run, TD2 is
// not, which shows that a backup holds whatever stood in the form folder just before the latest
// run.
TEST(FormRestoreAll, TheSecondRestoreOverwritesTheFirstBackup)
{
    if (const QString why = PrintFolderHome::missingLayout(); !why.isEmpty())
        GTEST_SKIP() << qPrintable(why);
    PrintFolderHome home;
    const QString backup = home.print() + QStringLiteral("RES/BAK_LYD/");
    PrintFolderHome::write(home.forms() + QStringLiteral("TD1.LYD"), "<form>first change</form>");
    home.answers.push(Yes);
    mdlJEP::RestorePrintFiles();
    EXPECT_EQ(home.answers.texts().value(0),
              QStringLiteral("Восстановление файлов печати может потребовать их перенастройки.\r\nПродолжать ?"));
    EXPECT_EQ(home.answers.texts().value(1),
              QStringLiteral("Файлы печати восстановлены.\r\nСтарые файлы сохранены в каталоге ") + backup);
    EXPECT_EQ(PrintFolderHome::read(backup + QStringLiteral("TD1.LYD")), "<form>first change</form>");
    EXPECT_EQ(PrintFolderHome::read(home.forms() + QStringLiteral("TD2.LYD")), "<form>distributed TD2</form>");

    PrintFolderHome::write(home.forms() + QStringLiteral("TD1.LYD"), "<form>second change</form>");
    home.answers.push(Yes);
    mdlJEP::RestorePrintFiles();

    EXPECT_EQ(PrintFolderHome::read(backup + QStringLiteral("TD1.LYD")), "<form>second change</form>");
    // The first run put the distributed TD2 into the form folder, and the second run backed that
    // file up in turn, so the backup no longer holds the TD2 that was there at the start.
    EXPECT_EQ(PrintFolderHome::read(backup + QStringLiteral("TD2.LYD")), "<form>distributed TD2</form>");
    EXPECT_EQ(PrintFolderHome::read(home.forms() + QStringLiteral("TD1.LYD")), "<form>distributed TD1</form>");
    EXPECT_EQ(home.answers.texts().size(), 4) << "two questions, two reports, nothing else";
}

TEST(FormRestoreAll, AnEmptyDistributionSaysSoAndKeepsTheForms)
{
    if (const QString why = PrintFolderHome::missingLayout(); !why.isEmpty())
        GTEST_SKIP() << qPrintable(why);
    PrintFolderHome home;
    QDir(home.distributionForms()).removeRecursively();
    // The folder is made again so that it exists but is empty. This is a different refusal from a
    // missing DISTR folder, with a different message.
    QDir().mkpath(home.distributionForms());
    PrintFolderHome::write(home.forms() + QStringLiteral("TD1.LYD"), "<form>adjusted</form>");
    home.answers.push(Yes);

    mdlJEP::RestorePrintFiles();

    EXPECT_EQ(home.answers.texts().value(1), QStringLiteral("Невозможно восстановить файлы печати. В каталоге ")
                                                 + home.distributionForms() + QStringLiteral(" они отсутствуют."));
    EXPECT_EQ(PrintFolderHome::read(home.forms() + QStringLiteral("TD1.LYD")), "<form>adjusted</form>");
}

TEST(FormAdjust, TheEntrysFormGoesToTheAdjustmentReport)
{
    PrintFolderHome home;
    QString adjusted;
    // The job the adjustment ran, as the engine's requests saw it.
    struct Seen
    {
        short id = -1;
        QString report;
        QString form;
        int count = -1;
        bool keepsViews = true;
    };
    // Stays empty until the runner is called, which is how the test tells "not adjusted" from
    // "adjusted with odd values".
    std::optional<Seen> seen;
    if (DispJep *engine = gReports->engine())
        engine->setAdjustRunner([&](FormFile &form) {
            adjusted = form.path;
            // The job has to be copied here, while the adjustment runs: once AdjustReportForm
            // returns, its ReportId is -1 again.
            const PrintJob &job = gReports->job();
            seen = Seen {job.ReportId, job.ReportFile, job.FormFile, job.count(), job.KeepsViews};
            return false;
        });
    const ReportInfo saved = gReportCatalogue[5];
    gReportCatalogue[5].LYDName = QStringLiteral("TD1.LYD");
    gReportCatalogue[5].ToArc = true;
    // The disabled entry goes first, while seen is still empty; the same entry is then enabled and
    // adjusted, so IsEnabled is what makes the difference.
    gReportCatalogue[5].IsEnabled = false;
    mdlJEP::AdjustReportForm(5);
    EXPECT_FALSE(seen) << "a disabled entry is not adjusted";

    gReportCatalogue[5].IsEnabled = true;
    mdlJEP::AdjustReportForm(5);
    // The global entry is put back before the checks, so a failing ASSERT cannot leave it changed
    // for later tests.
    gReportCatalogue[5] = saved;

    EXPECT_EQ(gReports->job().ReportId, -1); // the adjustment is over
    // The details are checked only with a started engine; without one the runner may never have
    // been called and seen may be empty.
    if (gReports->engine() && gReports->engine()->isStarted()) {
        EXPECT_TRUE(adjusted.endsWith(QStringLiteral("/TD1.LYD"))) << qPrintable(adjusted);
        ASSERT_TRUE(seen);
        EXPECT_EQ(seen->id, 999);
        EXPECT_EQ(seen->report, QStringLiteral("VIEWJEP.INI"));
        EXPECT_EQ(seen->form, QStringLiteral("TD1.LYD"));
        EXPECT_EQ(seen->count, 0);
        EXPECT_FALSE(seen->keepsViews);
    }
}

} // namespace
