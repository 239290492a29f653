/*
 * Runs the commodity code reference through its public functions, working on a private copy of the
 * data files. The fixture copies the files into a temporary folder and points gRJPath at it. A
 * test then calls LoadRJ and asks about codes, units, periods, the chooser or the document window.
 * Tests that need other data rewrite a file or move gRJPath and then call LoadRJ again, since the
 * change takes effect only with a new load. Messages are collected by a ScriptedAnswerer, and the
 * dialogs are driven by callbacks installed before the call that opens them.
 */
#include "reference/commodity/RJChooseCodeForm.h"
#include "reference/commodity/RJOrderTextForm.h"
#include "reference/commodity/mdlRJDeclarations.h"

#include "shell/settings/DirectorySettings.h"

#include "platform/commodity/CommodityReference.h"

#include "foundation/ui/DialogSeam.h"

#include "support/ScriptedAnswerer.h"
#include "support/TempHome.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMap>
#include <QPlainTextEdit>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <gtest/gtest.h>

namespace {

using namespace mdlRJDeclarations;

// GoogleTest builds a new fixture for each test, so home and the copied files are fresh every
// time. gSystemDir, gRJPath and the loaded reference are global and outlive the object, which is
// why SetUp assigns the paths again and TearDown unloads.
class CommodityReferenceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Both folders have to exist before the copying starts, because QFile::copy does not
        // create directories. The system folder is left empty.
        QDir(home.path()).mkpath(QStringLiteral("system"));
        QDir(home.path()).mkpath(QStringLiteral("telmir"));
        gSystemDir = home.filePath(QStringLiteral("system"));
        folder = home.filePath(QStringLiteral("telmir"));
        // The originals are Qt resources. QFile::copy refuses to overwrite, which is no obstacle
        // in a new folder. A failed ASSERT in SetUp keeps the test body from running on half a
        // reference.
        for (const QString &name : CommodityFiles::DataFileNames())
            ASSERT_TRUE(QFile::copy(QStringLiteral(":/data/TNVED/") + name, folder + QLatin1Char('/') + name));
        // This only names the folder. Nothing is loaded yet, so a test can still change the path
        // or the files before its first LoadRJ.
        gRJPath = folder;
    }

    void TearDown() override
    {
        // The chooser callbacks capture local variables of a test by reference, so one left
        // installed would point at variables that no longer exist.
        UnloadRJ();
        DialogSeam::Answerers<RJChooseCodeForm>::install({});
    }

    // Replaces the whole content of one data file. The file is closed and flushed when the helper
    // returns, so a LoadRJ placed after the call reads the new text. A failed ASSERT leaves only
    // this helper, not the test that called it.
    void rewrite(const QString &name, const QByteArray &text)
    {
        QFile file(folder + QLatin1Char('/') + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text);
    }

    TempHome home;
    QString folder;
};

TEST_F(CommodityReferenceTest, TheProgramsOwnCopyHoldsEverySectionAndChapterAndInstallsItself)
{
    // SetUp made this folder but put nothing in it, so whatever LoadRJ finds here must have been
    // installed by the program itself.
    gRJPath = gSystemDir;
    ScriptedAnswerer answers;
    LoadRJ(false);
    ASSERT_TRUE(RJLoaded());
    EXPECT_TRUE(CheckRJFiles(gSystemDir));
    EXPECT_TRUE(answers.shown().isEmpty());
    QStringList sections, chapters;
    for (const auto &e : Reference()->ChooserEntries()) {
        if (e.kind == CommodityReference::Entry::Section)
            sections << e.code;
        else if (e.kind == CommodityReference::Entry::Chapter)
            chapters << e.code;
    }
    EXPECT_EQ(sections.size(), 21);
    EXPECT_EQ(sections.last(), QStringLiteral("XXI"));
    // A fatal check, because the loop below indexes the list up to 96.
    ASSERT_EQ(chapters.size(), 97);
    // The number is padded to two digits, so i = 0 expects "01" and i = 96 expects "97". Comparing
    // by position also proves that the chapters come in order, with no gap and no duplicate.
    for (int i = 0; i < 97; ++i)
        EXPECT_EQ(chapters[i], QStringLiteral("%1").arg(i + 1, 2, 10, QLatin1Char('0')));
    // The own copy is no installed product: the chooser is not offered on it.
    EXPECT_FALSE(RJInstalled(false));
}

TEST_F(CommodityReferenceTest, AMissingFolderLoadsNothingAndSaysSoOnlyWhenAsked)
{
    // This folder is never created. The three parts below each use their own answerer, so that the
    // messages of one call are not counted with those of another.
    gRJPath = home.filePath(QStringLiteral("nowhere"));
    {
        ScriptedAnswerer answers;
        LoadRJ(false);
        EXPECT_FALSE(RJLoaded());
        EXPECT_TRUE(answers.shown().isEmpty()); // no complaint of the data files after a load that did not happen
        EXPECT_FALSE(RJAvailable(true));
        EXPECT_EQ(answers.texts(), QStringList {QStringLiteral("Не найден справочник 'Тельмир'. Проверьте настройки.")});
    }
    {
        ScriptedAnswerer answers;
        // The same failed load as above, but the argument true asks for the complaint about the
        // path.
        LoadRJ(true);
        EXPECT_EQ(answers.texts(), QStringList {QStringLiteral("Путь к справочнику Тельмир указан неверно.\nИзмените конфигурацию.")});
    }
    ScriptedAnswerer answers;
    // The code passed in is not handed back when there is no reference to choose from: the result
    // is empty, and one message tells the user what to install.
    EXPECT_EQ(GetTNVEDCode(nullptr, 0, QStringLiteral("0901210001")), QString());
    ASSERT_EQ(answers.shown().size(), 1);
    EXPECT_TRUE(answers.texts().first().contains(QStringLiteral("Необходимо установить программу")));
}

TEST_F(CommodityReferenceTest, DataFilesOutOfFormAreNotLoaded)
{
    // The line stops after four fields, while a complete one, as in TheFormOfACode, has six. One
    // such line is enough to refuse the load, and unlike a missing folder it is reported even with
    // LoadRJ(false).
    rewrite(QStringLiteral("TNVED1.REF"), "0901210001|01.01.2017|166|short line\n");
    ScriptedAnswerer answers;
    LoadRJ(false);
    EXPECT_FALSE(RJLoaded());
    EXPECT_EQ(answers.texts(), QStringList {QStringLiteral("Ошибка при выполнении функции RJLOADDATAFILES")});
}

// With a headings file the chooser shows each code under its heading; a code whose heading is not listed
// stays under its chapter, and a heading out of form keeps the whole reference from loading.
TEST_F(CommodityReferenceTest, CodesStandUnderTheirHeadingsInTheChooser)
{
    // Only two headings of chapter 84 are listed. A code finds its heading by its first four
    // digits, so 8471300000 goes under 8471.
    rewrite(CommodityFiles::HeadingsFileName(), "8471|Вычислительные машины\n8472|Прочее конторское оборудование\n");
    LoadRJ(false);
    ASSERT_TRUE(RJLoaded());
    QMap<QString, QString> parents;
    // The callback runs inside GetTNVEDCode, while the chooser is open. It walks the whole tree
    // and notes the parent of each item by its code; an item at the top level gets an empty
    // parent. Rejecting then closes the chooser without a choice, and the result of the call is
    // ignored.
    DialogSeam::Answerers<RJChooseCodeForm>::install([&parents](RJChooseCodeForm &chooser) {
        for (QTreeWidgetItemIterator it(chooser.tvCodes); *it; ++it)
            parents.insert((*it)->text(0), (*it)->parent() ? (*it)->parent()->text(0) : QString());
        chooser.reject();
    });
    GetTNVEDCode(nullptr, 0, QString());
    EXPECT_EQ(parents.value(QStringLiteral("8471")), QStringLiteral("84"));
    EXPECT_EQ(parents.value(QStringLiteral("8472")), QStringLiteral("84"));
    EXPECT_EQ(parents.value(QStringLiteral("8471300000")), QStringLiteral("8471"));
    EXPECT_EQ(parents.value(QStringLiteral("8703231940")), QStringLiteral("87")); // no heading 8703 listed
    EXPECT_EQ(parents.value(QStringLiteral("0901210001")), QStringLiteral("09"));
    // A heading of three digits is out of form. The answerer below takes whatever the failed load
    // shows; its text is not compared here.
    rewrite(CommodityFiles::HeadingsFileName(), "847|Вычислительные машины\n");
    ScriptedAnswerer answers;
    LoadRJ(false);
    EXPECT_FALSE(RJLoaded());
}

TEST_F(CommodityReferenceTest, TheFormOfACode)
{
    LoadRJ(false);
    ASSERT_TRUE(RJLoaded());
    // A null message means that nothing may be shown. The empty code counts as valid. "090121000"
    // has nine characters and fails on its length, while "12345678A9" has the full ten and so gets
    // as far as the check for digits.
    const struct { const char *code; bool valid; const char *message; } cases[] = {
        {"", true, nullptr},
        {"0901210001", true, nullptr},
        {"090121000", false, "Код товара должен содержать 10 символов!"},
        {"12345678A9", false, "Код товара должен содержать только цифры!"},
    };
    for (const auto &c : cases) {
        ScriptedAnswerer answers;
        EXPECT_EQ(IsTNVEDCodeValid(QString::fromUtf8(c.code), true), c.valid) << c.code;
        EXPECT_EQ(answers.texts(), c.message ? QStringList {QString::fromUtf8(c.message)} : QStringList()) << c.code;
    }
    // A reference of nine-digit codes.
    rewrite(QStringLiteral("RJ.REF"), "version|245\ncodelen|9\n");
    // The code length comes from the codelen line of RJ.REF, so the codes are replaced along with
    // it by one of nine digits. The message then names 9 instead of 10.
    rewrite(QStringLiteral("TNVED1.REF"), "090121000|||166|Кофе|Кофе\n");
    LoadRJ(false);
    ScriptedAnswerer answers;
    EXPECT_FALSE(IsTNVEDCodeValid(QStringLiteral("12345678"), true));
    EXPECT_EQ(answers.texts(), QStringList {QStringLiteral("Код товара должен содержать 9 символов!")});
    // With the nine-digit reference loaded, 4 turns into 2, while 0, 1 and 3 come back unchanged.
    EXPECT_EQ(CodeLengthMode(0), 0);
    EXPECT_EQ(CodeLengthMode(1), 1);
    EXPECT_EQ(CodeLengthMode(4), 2);
    EXPECT_EQ(CodeLengthMode(3), 3);
}

TEST_F(CommodityReferenceTest, ACodeIsValidOnlyWithinItsPeriod)
{
    LoadRJ(false);
    // The first two dates lie outside the period, one before its start and one on the very day
    // after its end, 31.12.2021. An unknown code gets a message of its own. A valid code also
    // shows a text, its description, so each case expects exactly one message.
    const struct { const char *code; QDate date; bool valid; const char *message; } cases[] = {
        {"0901210001", QDate(2016, 6, 15), false, "Код ТНВЭД 0901210001 действителен только c 01.01.2017"},
        {"8703231940", QDate(2022, 1, 1), false, "Код ТНВЭД 8703231940 действителен только по 31.12.2021"},
        {"1234567890", QDate(2026, 12, 21), false, "Код 1234567890 не найден в справочнике ТНВЭД"},
        {"0901210001", QDate(2026, 12, 21), true,
         "ТНВЭД 0901210001\r\n\r\nКофе жареный с кофеином, в упаковках не более 10 кг"},
    };
    for (const auto &c : cases) {
        ScriptedAnswerer answers;
        EXPECT_EQ(CheckTnvedCode(QString::fromUtf8(c.code), true, c.date), c.valid) << c.code;
        EXPECT_EQ(answers.texts(), QStringList {QString::fromUtf8(c.message)}) << c.code;
    }
    ScriptedAnswerer answers;
    // With false as the second argument the refusal is silent. The single text expected below
    // therefore comes from CheckTnvedExists alone, which words a missing code differently from
    // CheckTnvedCode.
    EXPECT_FALSE(CheckTnvedCode(QStringLiteral("0901210001"), false, QDate(2016, 6, 15)));
    EXPECT_FALSE(CheckTnvedExists(QStringLiteral("1234567890"), true, true));
    EXPECT_EQ(answers.texts(), QStringList {QStringLiteral("Код 1234567890 отсутствует в ТН ВЭД России")});
}

TEST_F(CommodityReferenceTest, UnitsNamesAndDescriptions)
{
    LoadRJ(false);
    EXPECT_EQ(RJUnits(QStringLiteral("0901210001")), QStringLiteral("166"));
    // A partial code gets a unit only when the codes that begin with it agree on one. RJUnits does
    // no such search and wants the complete code.
    EXPECT_EQ(RJUnitsByPartialCode(QStringLiteral("2204")), QStringLiteral("112"));
    EXPECT_EQ(RJUnitsByPartialCode(QStringLiteral("0")), QString()); // codes of different units
    EXPECT_EQ(RJUnits(QStringLiteral("09012")), QString());          // not a whole code
    EXPECT_EQ(GetRJDescription(QStringLiteral("4901990000")), QStringLiteral("Книги печатные прочие"));
    // The tail keeps the leading dashes of the name, whereas the full description above reads as
    // running text without them.
    EXPECT_EQ(GetTnvedDescriptionTail(QStringLiteral("4901990000"), 2), QStringLiteral("-- прочие"));
    EXPECT_EQ(GetRJDate(), QDate(2026, 12, 1));
    QString group;
    // The copied files give no answer for country group 276 or for taxes on this date, and both
    // calls report that through their results.
    EXPECT_EQ(GetRJCountryGroup(QStringLiteral("276"), group), CommodityReference::NotFound);
    EXPECT_FALSE(LoadTaxesOnDate(QDate(2026, 12, 21)));
}

TEST_F(CommodityReferenceTest, TheModeParameterIsSetOnlyOnAReferenceThatKnowsIt)
{
    LoadRJ(false);
    {
        ScriptedAnswerer answers;
        // The copied reference takes the parameter without a message, and the value can be read
        // back.
        SetRJLParam(834);
        EXPECT_TRUE(answers.shown().isEmpty());
        EXPECT_EQ(GetRJLParam(), 834);
    }
    // An older version number is enough to have the parameter refused. The 834 accepted before the
    // reload does not survive either: after the refusal the parameter reads 1.
    rewrite(QStringLiteral("RJ.REF"), "version|244\n");
    LoadRJ(false);
    ScriptedAnswerer answers;
    SetRJLParam(834);
    ASSERT_EQ(answers.shown().size(), 1);
    EXPECT_TRUE(answers.texts().first().startsWith(QStringLiteral("ВНИМАНИЕ! Файлы Кварнис повреждены")));
    EXPECT_EQ(GetRJLParam(), 1);
}

TEST_F(CommodityReferenceTest, AnInstalledReferenceIsOldFromTheTenthDayAfterItsFile)
{
    const QString telmir = folder + QStringLiteral("/Telmir.REF");
    {
        // An empty file will do, since the test varies only its modification time. It is in place
        // before LoadRJ runs.
        QFile file(telmir);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    LoadRJ(false);
    // The two cases sit on either side of the limit, counted back from 21 December 2026: a file of
    // 12 December is 9 days old and still fresh, one of 11 December is 10 days old and gives true
    // with one message.
    const struct { int daysBefore; bool old; } cases[] = {{9, false}, {10, true}};
    for (const auto &c : cases) {
        QFile file(telmir);
        // QFile can set a file time only while the file is open. It is closed again before the
        // check looks at the file.
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(QDateTime(QDate(2026, 12, 21).addDays(-c.daysBefore), QTime(12, 0)), QFileDevice::FileModificationTime));
        file.close();
        ScriptedAnswerer answers;
        EXPECT_EQ(CheckRJFreshness(true), c.old) << c.daysBefore;
        EXPECT_EQ(answers.shown().size(), c.old ? 1 : 0) << c.daysBefore;
    }
    // The program's own copy is not looked at: it answers true and says nothing.
    gRJPath = gSystemDir;
    LoadRJ(false);
    ScriptedAnswerer answers;
    EXPECT_TRUE(CheckRJFreshness(true));
    EXPECT_TRUE(answers.shown().isEmpty());
}

TEST_F(CommodityReferenceTest, TheChooserStandsOnTheCodeAndGivesTheChosenOneBack)
{
    LoadRJ(false);
    QString stoodOn;
    // Plays the user inside GetTNVEDCode. The order matters: the starting code is read before
    // anything is touched, then the search is tried, then an answer that must be refused, and last
    // the one that is accepted.
    DialogSeam::Answerers<RJChooseCodeForm>::install([&](RJChooseCodeForm &form) {
        stoodOn = form.currentCode();
        // The search text is in lower case, yet it must find "Книги печатные прочие". Codes that
        // do not match stay in the tree and are only hidden, which is why the coffee code can
        // still be looked up.
        form.txtSearch->setText(QStringLiteral("книги"));
        // The search has to be recursive because the codes lie below the top level of the tree.
        // value(0) gives a null pointer when nothing is found, and the ASSERT then leaves only the
        // callback.
        QTreeWidgetItem *book = form.tvCodes->findItems(QStringLiteral("4901990000"), Qt::MatchExactly | Qt::MatchRecursive).value(0);
        ASSERT_NE(book, nullptr);
        EXPECT_FALSE(book->isHidden());
        EXPECT_TRUE(form.tvCodes->findItems(QStringLiteral("0901210001"), Qt::MatchExactly | Qt::MatchRecursive).value(0)->isHidden());
        form.tvCodes->setCurrentItem(book->parent()); // a chapter is no answer
        form.accept();
        EXPECT_EQ(form.result(), QDialog::Rejected);
        form.tvCodes->setCurrentItem(book);
        form.accept();
    });
    EXPECT_EQ(GetTNVEDCode(nullptr, 0, QStringLiteral("0901210001")), QStringLiteral("4901990000"));
    EXPECT_EQ(stoodOn, QStringLiteral("0901210001"));

    // Blanks alone or a letter in the code give an empty result. A trailing null character is cut
    // off, and a partial code of six digits is let through as it is.
    const struct { QString answer; QString code; } answers[] = {
        {QStringLiteral("           "), QString()},
        {QStringLiteral("A901210001"), QString()},
        {QStringLiteral("0901210001") + QChar(0), QStringLiteral("0901210001")},
        {QStringLiteral("090121"), QStringLiteral("090121")},
    };
    for (const auto &a : answers)
        EXPECT_EQ(CleanChooserAnswer(a.answer), a.code) << qPrintable(a.answer);
}

// The reference's documents on a code: its description and validity, or the word that it is missing.
TEST_F(CommodityReferenceTest, TheDocumentsOfACodeShowWhatTheReferenceSaysOfIt)
{
    LoadRJ(false);
    QStringList shown;
    // Joins title and text with a bar, so that one string per window is enough for the checks on
    // both.
    RJOrderTextForm::setAnswerer([&shown](RJOrderTextForm &form) { shown << form.windowTitle() + QLatin1Char('|') + form.txtDocuments->toPlainText(); });
    // The blanks around the code must be gone from the window title, as the check on the first
    // string shows.
    ShowOrderText(QStringLiteral(" 0901210001 "));
    ShowOrderText(QStringLiteral("9999999999"));
    // The fixture's TearDown resets only the chooser, so this callback, which refers to the local
    // list, has to be removed here.
    RJOrderTextForm::setAnswerer({});
    ASSERT_EQ(shown.size(), 2);
    EXPECT_TRUE(shown.at(0).startsWith(QStringLiteral("Документы ТН ВЭД: 0901210001|"))) << qPrintable(shown.at(0));
    EXPECT_TRUE(shown.at(0).contains(QStringLiteral("Действует с"))) << qPrintable(shown.at(0));
    EXPECT_TRUE(shown.at(1).endsWith(QStringLiteral("Код 9999999999 в справочнике не найден."))) << qPrintable(shown.at(1));
}

} // namespace
