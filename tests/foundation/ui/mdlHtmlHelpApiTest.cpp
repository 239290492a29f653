/*
 * Checks the help launcher through a replaced URL opener, so no real browser starts. The fixture
 * writes a small help file into a temporary home, records each URL passed to the opener and lets a
 * test choose the opener's answer. HtmlHelp is judged by its 1 or 0 result, by the recorded URLs
 * and by the messages that ScriptedAnswerer collects.
 */
#include "foundation/ui/mdlHtmlHelpApi.h"

#include "foundation/ui/UrlOpenSeam.h"
#include "support/ScriptedAnswerer.h"
#include "support/TempHome.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace mdlHtmlHelpApi;

namespace {

class HtmlHelpTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        helpFile = home.filePath(QStringLiteral("QEN.CHM"));
        QFile file(helpFile);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("<html></html>");
        // The lambda reads openAnswer at call time, so a test can switch between failure and
        // success midway. It captures this, so TearDown has to replace it before the fixture is
        // gone.
        UrlOpenSeam::setOpener([this](const QUrl &url) {
            opened.append(url);
            return openAnswer;
        });
    }
    void TearDown() override { UrlOpenSeam::setOpener({}); }

    TempHome home;
    QString helpFile;
    QList<QUrl> opened;
    bool openAnswer = true;
};

} // namespace

TEST_F(HtmlHelpTest, CommandsOpenThePageAtTheirPlace)
{
    struct Case { int command; QVariant data; const char *fragment; };
    // A numeric context becomes a fragment, so 93 gives "context-93", while the non-numeric "abc"
    // still opens the file but without a fragment.
    const Case cases[] = {
        {HH_DISPLAY_TOC, 0, ""},           {HH_DISPLAY_SEARCH, 0, "search"},
        {HH_HELP_CONTEXT, 93, "context-93"}, {HH_HELP_CONTEXT, QStringLiteral("abc"), ""},
        {HH_DISPLAY_TOPIC, 0, ""},
    };
    ScriptedAnswerer answers;
    for (const Case &c : cases) {
        opened.clear();
        EXPECT_EQ(HtmlHelp(nullptr, helpFile, c.command, c.data), 1);
        ASSERT_EQ(opened.size(), 1);
        EXPECT_EQ(opened.at(0).toLocalFile(), helpFile);
        EXPECT_EQ(opened.at(0).fragment(), QString::fromLatin1(c.fragment)) << c.command;
    }
    EXPECT_TRUE(HelpWasOpened());
    EXPECT_TRUE(answers.shown().isEmpty());
    CloseAllHelpWindows(nullptr);
}

TEST_F(HtmlHelpTest, MissingFileOpensNothing)
{
    ScriptedAnswerer answers;
    const QString missing = home.filePath(QStringLiteral("NONE.CHM"));
    EXPECT_EQ(HtmlHelp(nullptr, missing, HH_DISPLAY_TOC, 0), 0);
    // An empty path also returns 0 but adds no message, so the list below holds just the text for
    // NONE.CHM.
    EXPECT_EQ(HtmlHelp(nullptr, QString(), HH_DISPLAY_TOC, 0), 0);
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_EQ(answers.texts(), QStringList{QStringLiteral("Файл не найден: ") + missing});
}

TEST_F(HtmlHelpTest, WithoutAProgramToShowThePageItsPathIsToldOnce)
{
    ScriptedAnswerer answers;
    openAnswer = false;
    EXPECT_EQ(HtmlHelp(nullptr, helpFile, HH_HELP_CONTEXT, 35), 0);
    ASSERT_EQ(answers.shown().size(), 1);
    EXPECT_EQ(answers.shown().at(0).text,
              QStringLiteral("Не найдена программа для просмотра страницы справки. Страницу можно открыть в любом "
                             "браузере: ")
                  + helpFile);
    EXPECT_EQ(answers.shown().at(0).style, 48);
    // This second failure returns 0 again but leaves the message count at 1, and so does the later
    // success.
    EXPECT_EQ(HtmlHelp(nullptr, helpFile, HH_DISPLAY_TOC, 0), 0);
    HtmlHelpLastError(nullptr);
    EXPECT_EQ(answers.shown().size(), 1) << "told once";
    openAnswer = true;
    EXPECT_EQ(HtmlHelp(nullptr, helpFile, HH_HELP_CONTEXT, 35), 1);
    HtmlHelpLastError(nullptr);
    EXPECT_EQ(answers.shown().size(), 1);
}
