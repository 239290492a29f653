/*
 * Checks how Utilities opens help pages, finds the help topic of the focused box and starts remote
 * support. Nothing leaves the test: an opener given to UrlOpenSeam collects file names in opened,
 * a program starter notes its argument in starterSaw, and a ScriptedAnswerer holds the messages
 * shown. Each test calls Utilities and compares these records with what the input should give. The
 * replacements are set for the whole process, so the fixture takes them out again after every
 * test.
 */
#include "shell/links/UtilitiesHelp.h"

#include "foundation/registry/clsRegistry.h"
#include "foundation/registry/mdlRegistry.h"
#include "foundation/system/AppFolders.h"
#include "foundation/ui/UrlOpenSeam.h"
#include "support/ScriptedAnswerer.h"
#include "support/TempHome.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>

#include <gtest/gtest.h>

namespace {

QString s(const char *text) { return QString::fromUtf8(text); }

class HelpHome : public ::testing::Test
{
protected:
    void SetUp() override
    {
        AppFolders::setProgramDir(s(ZILMOR_RESOURCES_DIR));
        // Only the last part of the address is kept, which lets the tests compare page names
        // without knowing the resource folder. Returning true reports the address as opened.
        UrlOpenSeam::setOpener([this](const QUrl &url) {
            opened << url.fileName();
            return true;
        });
    }
    void TearDown() override
    {
        // The opener captures this, so it has to be removed before the fixture object is
        // destroyed.
        UrlOpenSeam::setOpener({});
        AppFolders::setProgramDir(QString());
        Utilities::setProgramStarter(nullptr);
    }

    TempHome home;
    QStringList opened;
};

TEST_F(HelpHome, EveryHelpItemOpensItsOwnPage)
{
    ScriptedAnswerer answers;
    for (int kind : {0, 1, 2, 3, 4, 5, 6, 8})
        Utilities::ShowHelp(kind);
    EXPECT_EQ(opened, (QStringList {s("index.html"), s("search.html"), s("topic-93.html"), s("topic-35.html"),
                                    s("topic-33.html"), s("topic-100.html")}));
    EXPECT_TRUE(answers.texts().isEmpty());
}

TEST_F(HelpHome, AMissingPageIsNamedAndNothingOpens)
{
    // The program folder moves to the temporary home, which has no help/topic-93.html, so kind 2
    // can only end in the message.
    AppFolders::setProgramDir(home.path());
    ScriptedAnswerer answers({MessageSeam::OK});
    Utilities::ShowHelp(2);
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_EQ(answers.texts(), QStringList {s("Файл не найден: ") + QDir::toNativeSeparators(home.path() + s("/help/topic-93.html"))});
}

TEST_F(HelpHome, TheFocusedBoxOfADocumentWindowGivesItsTopicAndNoIdGivesTheGeneralOne)
{
    QMdiArea area;
    auto *inner = new QWidget;
    auto *box = new QLineEdit(inner);
    area.addSubWindow(inner);
    area.show();
    // QApplication::focusWidget() reports a widget of the active window only, so the area must be
    // active before the box gets the focus.
    QApplication::setActiveWindow(&area);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&area));
    box->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), box);
    EXPECT_EQ(Utilities::FocusedBoxTopic(), 100);
    box->setProperty("HelpContextID", 27);
    EXPECT_EQ(Utilities::FocusedBoxTopic(), 27);

    QLineEdit outside;
    // The box gets the same id 27 that was accepted above, so the answer 100 can only come from
    // its place outside the QMdiArea.
    outside.setProperty("HelpContextID", 27);
    outside.show();
    QApplication::setActiveWindow(&outside);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&outside));
    outside.setFocus();
    EXPECT_EQ(Utilities::FocusedBoxTopic(), 100) << "a box outside the document windows has the general topic";
}

// Written by recordStart, a plain function that has no fixture object to write to; the loop clears
// it before each case.
QString starterSaw;
bool recordStart(const QString &program)
{
    starterSaw = program;
    return true;
}

TEST_F(HelpHome, RemoteSupportStartsOnlyAnInstalledProgramOrOpensAnHttpsPage)
{
    Utilities::setProgramStarter(&recordStart);
    const QString key = mdlRegistry::GetProgramKeyPath(s("MAIN\\SUPPORT"));
    const QString tool = home.filePath(s("support-tool"));
    QFile file(tool);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("#!/bin/sh\n");
    file.close();
    // The first case expects this file to be started, so it needs the owner's execute permission
    // and not just existence.
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    struct Case
    {
        QString program;
        QString page;
        QString started;
        QString opened;
        bool told;
    };
    const QList<Case> cases = {
        {tool, QString(), tool, QString(), false},
        {s("sh -c 'rm -rf ~'"), QString(), QString(), QString(), true},
        {home.filePath(s("absent")), QString(), QString(), QString(), true},
        {QString(), s("https://support.example.ru/zilmor"), QString(), s("zilmor"), false},
        {QString(), s("http://support.example.ru/zilmor"), QString(), QString(), true},
        {QString(), s("file:///etc/passwd"), QString(), QString(), true},
        {QString(), QString(), QString(), QString(), true},
    };
    for (const Case &c : cases) {
        // Both values are written in each round, empty ones too, so that nothing from the previous
        // case stays in the registry.
        Registry().PutString(HKEY_CURRENT_USER, key, s("Program"), c.program);
        Registry().PutString(HKEY_CURRENT_USER, key, s("Page"), c.page);
        starterSaw.clear();
        opened.clear();
        ScriptedAnswerer answers({MessageSeam::OK});
        Utilities::RunRemoteSupport();
        EXPECT_EQ(starterSaw, c.started) << c.program.toStdString() << c.page.toStdString();
        // value(0) gives an empty string for an empty list, which matches the cases where no page
        // is expected.
        EXPECT_EQ(opened.value(0), c.opened) << c.page.toStdString();
        EXPECT_EQ(answers.texts().size(), c.told ? 1 : 0) << c.program.toStdString() << c.page.toStdString();
    }
}

} // namespace
