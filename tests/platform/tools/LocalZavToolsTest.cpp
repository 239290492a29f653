/*
 * Exercises LocalZavTools in a temporary home: the splash window, the about box, the search for
 * installed programs, file checksums, update settings, letters and the news viewer, and then the
 * viewer's RTF conversion on its own. The tools would normally reach the desktop through seams,
 * and the tests replace these: opened links are collected in a list, message boxes are answered by
 * a ScriptedAnswerer, and dialogs go to a runner set by the test. Tests that need an installed
 * program first write its section into ZAV.INI and create its folder, then let the tools look it
 * up. The link and dialog seams outlive a single fixture, so TearDown empties them.
 */
#include "platform/tools/LocalZavTools.h"

#include "foundation/registry/mdlINI.h"
#include "foundation/text/CodePage.h"
#include "foundation/ui/UrlOpenSeam.h"
#include "platform/tools/FileCrc32.h"
#include "platform/tools/ZavDialogRunner.h"
#include "platform/tools/ZavMail.h"
#include "platform/tools/ZavTextViewer.h"
#include "support/ScriptedAnswerer.h"
#include "support/TempHome.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QScreen>
#include <QTextBrowser>
#include <QUrlQuery>

#include <gtest/gtest.h>

namespace {

// Counts the paints of a widget.
class PaintCounter : public QObject
{
public:
    int paints = 0;

protected:
    // The base implementation returns false, so the event goes on to the widget, which still
    // paints itself; the filter only counts.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return QObject::eventFilter(watched, event);
    }
};

// Creates missing parent folders, so a caller may name a path in a folder that does not exist yet.
// A failed ASSERT leaves only this helper: the test is marked as failed, but the caller carries
// on.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// FullyDecoded turns percent escapes back into characters, so the tests can compare with plain
// text. QUrlQuery does not read a plus sign as a space, so a plus comes back as a plus.
QString queryItem(const QUrl &url, const char *name)
{
    return QUrlQuery(url).queryItemValue(QString::fromLatin1(name), QUrl::FullyDecoded);
}

class LocalZavToolsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Returning true reports the link as opened, so no mail program starts. The lambda holds a
        // pointer to the fixture and must be taken out before the fixture is destroyed.
        UrlOpenSeam::setOpener([this](const QUrl &url) {
            opened.append(url);
            return true;
        });
    }
    void TearDown() override
    {
        // Both seams may still hold lambdas that refer to this fixture or to locals of the
        // finished test body.
        UrlOpenSeam::setOpener({});
        ZavDialogRunner::setRunner({});
    }

    // A program entry of ZAV.INI with its folder.
    QString install(const QString &section, const QString &id, const QString &version)
    {
        // The section name doubles as the folder name, so several copies of one product can stand
        // side by side.
        const QString folder = home.filePath(QStringLiteral("programs/") + section);
        QDir().mkpath(folder);
        const QString ini = home.path() + QStringLiteral("/config/zilmor/ZAV.INI");
        mdlINI::WriteIniString(QStringLiteral("ProductID"), id, section, ini);
        mdlINI::WriteIniString(QStringLiteral("InstallPath"), folder, section, ini);
        mdlINI::WriteIniString(QStringLiteral("Version"), version, section, ini);
        // InstallPath is stored without the final slash, but the returned path has one: callers
        // append file names to it directly, and it compares equal to what ZavFindProgram gives
        // back.
        return folder + QLatin1Char('/');
    }

    // Declared before the tools, so the temporary home exists when they are constructed and
    // outlives them.
    TempHome home;
    LocalZavTools tools;
    QList<QUrl> opened;
};

} // namespace

TEST_F(LocalZavToolsTest, SplashShowsTitleProgressAndStatus)
{
    tools.ZavSplashShow(QStringLiteral("Таможенный транзит"), 1, -1);
    ASSERT_NE(tools.splash(), nullptr);
    EXPECT_TRUE(tools.splash()->isVisible());
    EXPECT_EQ(tools.splash()->title(), QStringLiteral("Таможенный транзит"));

    struct Case { qint16 percent; int shown; };
    // Values outside 0 to 100 are clamped to the nearer end: 150 shows as 100 and -5 as 0.
    const Case cases[] = {{0, 0}, {45, 45}, {100, 100}, {150, 100}, {-5, 0}};
    for (const Case &c : cases) {
        tools.ZavSplashProgress(c.percent);
        EXPECT_EQ(tools.splash()->progress(), c.shown) << c.percent;
    }
    tools.ZavSplashStatus(QStringLiteral("Открытие баз данных..."));
    EXPECT_EQ(tools.splash()->status(), QStringLiteral("Открытие баз данных..."));
    EXPECT_EQ(tools.splash()->title(), QStringLiteral("Таможенный транзит"));

    tools.ZavSplashHide();
    EXPECT_EQ(tools.splash(), nullptr);
    // Hiding twice must do no harm. The status call that follows has to bring up a new splash by
    // itself, without ZavSplashShow.
    tools.ZavSplashHide();
    tools.ZavSplashStatus(QStringLiteral("снова"));
    ASSERT_NE(tools.splash(), nullptr);
    EXPECT_EQ(tools.splash()->status(), QStringLiteral("снова"));
}

// A step that blocks the program runs no events: what the splash is told is painted at once, unless it
// would look the same.
TEST_F(LocalZavToolsTest, SplashPaintsAtOnceOnlyWhatLooksNew)
{
    tools.ZavSplashShow(QStringLiteral("Таможенный транзит"), 1, -1);
    // Paints still pending from showing the window are delivered here, before the counter is
    // attached; otherwise they could be counted in the first case.
    QCoreApplication::processEvents();
    PaintCounter counter;
    tools.splash()->installEventFilter(&counter);
    struct Case { const char *status; qint16 percent; int paints; };
    // The rows run in order on one splash, so each expectation depends on the row before it. A
    // repeated status paints nothing. 150 after 100 paints nothing either, because it is clamped
    // to 100 and the bar looks the same, while the following 0 paints once. A null status marks a
    // row that sets the percentage.
    const Case cases[] = {
        {"Открытие баз данных...", -1, 1}, {"Открытие баз данных...", -1, 0}, {"Проверка совместимости", -1, 1},
        {nullptr, 45, 1}, {nullptr, 45, 0}, {nullptr, 100, 1}, {nullptr, 150, 0}, {nullptr, 0, 1},
    };
    for (const Case &c : cases) {
        counter.paints = 0;
        if (c.status)
            tools.ZavSplashStatus(QString::fromUtf8(c.status));
        else
            tools.ZavSplashProgress(c.percent);
        // No events are processed between the call and this check, so a paint that was merely
        // scheduled would not be counted.
        EXPECT_EQ(counter.paints, c.paints) << (c.status ? c.status : "") << ' ' << c.percent;
    }
    tools.splash()->removeEventFilter(&counter);
}

// The splash stands in the middle of the screen, and a new title is painted at once over the old one,
// leaving the status line as it was.
TEST_F(LocalZavToolsTest, SplashIsCentredAndPaintsANewTitle)
{
    tools.ZavSplashShow(QStringLiteral("Таможенный транзит"), 1, -1);
    tools.ZavSplashStatus(QStringLiteral("Открытие баз данных..."));
    QCoreApplication::processEvents();
    ZavSplash *splash = tools.splash();
    ASSERT_NE(splash, nullptr);
    EXPECT_EQ(splash->size(), QSize(420, 220));
    EXPECT_EQ(splash->geometry().center(), splash->screen()->geometry().center());

    // grab() renders the widget through a paint event, so both pictures are taken outside the span
    // in which paints are counted.
    const QImage before = splash->grab().toImage();
    PaintCounter counter;
    splash->installEventFilter(&counter);
    // Showing an already visible splash keeps the same window and repaints it once within the
    // call.
    tools.ZavSplashShow(QStringLiteral("Другой заголовок"), 1, -1);
    splash->removeEventFilter(&counter);
    EXPECT_EQ(counter.paints, 1);
    const QImage after = splash->grab().toImage();
    // The title area must change and the status area must stay the same pixel for pixel. Both
    // leave a margin of 16 on either side of the 420 wide window: 16 + 388 = 404.
    const QRect title(16, 16, 388, 110), status(16, 150, 388, 18);
    EXPECT_NE(before.copy(title), after.copy(title));
    EXPECT_EQ(before.copy(status), after.copy(status));
}

TEST_F(LocalZavToolsTest, AboutBoxThroughTheMessageBox)
{
    ScriptedAnswerer answers;
    tools.ZavAboutBox(QStringLiteral("QEN"), QStringLiteral("6.84"), QStringLiteral("1994-2026"), QString(),
                      QStringLiteral("Разработчики: ЗАВ"), 0x8000000A);
    ASSERT_EQ(answers.shown().size(), 1);
    EXPECT_EQ(answers.shown().at(0).text,
              QStringLiteral("QEN\nВерсия 6.84\n© 1994-2026\nРазработчики: ЗАВ"));
    EXPECT_EQ(answers.shown().at(0).title, QStringLiteral("О программе"));
    EXPECT_EQ(answers.shown().at(0).style, 64);
}

TEST_F(LocalZavToolsTest, FindsTheNewestCopyWithAFolder)
{
    install(QStringLiteral("FIN1"), QStringLiteral("FINANCE"), QStringLiteral("6.84"));
    // 6.9 counts as newer than 6.84, so the digits after the point are not compared as whole
    // numbers, where 84 would beat 9.
    const QString newer = install(QStringLiteral("FIN2"), QStringLiteral("FINANCE"), QStringLiteral("6.9"));
    // Version 9 would win, but its folder is removed below, so the entry must be passed over. The
    // differing case of the ids shows that the search ignores case.
    const QString gone = install(QStringLiteral("FIN3"), QStringLiteral("finance"), QStringLiteral("9"));
    QDir(gone).removeRecursively();
    QString folder;
    EXPECT_TRUE(tools.ZavFindProgram(QStringLiteral("Finance"), folder, 3));
    EXPECT_EQ(folder, newer);
    // The variable still holds the path found before; a failed search has to empty it.
    EXPECT_FALSE(tools.ZavFindProgram(QStringLiteral("MXR"), folder, 3));
    EXPECT_TRUE(folder.isEmpty());
}

TEST_F(LocalZavToolsTest, Crc32OfFiles)
{
    writeFile(home.filePath(QStringLiteral("digits.txt")), "123456789");
    writeFile(home.filePath(QStringLiteral("empty.txt")), QByteArray());
    QByteArray big(200000, 'a');
    writeFile(home.filePath(QStringLiteral("big.bin")), big);
    // 0xCBF43926 is the standard check value of CRC-32 for the digits 1 to 9.
    EXPECT_EQ(tools.ZavCrcFile(home.filePath(QStringLiteral("digits.txt"))), 0xCBF43926u);
    EXPECT_EQ(tools.ZavCrcFile(home.filePath(QStringLiteral("empty.txt"))), 0u);
    // A missing file and an empty path give 0, the same as an empty file, so 0 alone does not tell
    // a caller that the file was read.
    EXPECT_EQ(tools.ZavCrcFile(home.filePath(QStringLiteral("none.txt"))), 0u);
    EXPECT_EQ(tools.ZavCrcFile(QString()), 0u);
    // Read in chunks, the checksum is that of the whole file.
    const quint32 whole = FileCrc32::OfFile(home.filePath(QStringLiteral("big.bin")));
    // The changed byte lies far from the start, so a checksum that stopped after a first, shorter
    // read would not notice it.
    big[150000] = 'b';
    writeFile(home.filePath(QStringLiteral("big.bin")), big);
    EXPECT_NE(FileCrc32::OfFile(home.filePath(QStringLiteral("big.bin"))), whole);
}

TEST_F(LocalZavToolsTest, UpdateCheckAndSettings)
{
    const QString folder = install(QStringLiteral("QEN"), QStringLiteral("QEN"), QStringLiteral("6.84"));
    EXPECT_EQ(tools.ZavAutoRenewEx(folder, 0), 0);
    // The default is false, so this passes only if the check has left its mark. The mark goes to
    // instcfg2.ini, while the user's choice tested below is kept in instcfg.ini.
    EXPECT_TRUE(mdlINI::ReadIniBoolean(false, QStringLiteral("Checked"), QStringLiteral("AutoRenew"),
                                       folder + QStringLiteral("instcfg2.ini")));
    EXPECT_EQ(tools.ZavAutoRenewEx(home.filePath(QStringLiteral("nowhere")), 0), -1);

    ScriptedAnswerer answers({MessageSeam::Yes, MessageSeam::No, MessageSeam::Cancel});
    const QString settings = folder + QStringLiteral("instcfg.ini");
    auto active = [&] {
        // The default "-" differs from both stored values, so a missing entry cannot pass for "0"
        // or "1".
        return mdlINI::ReadIniString(QStringLiteral("Active"), QStringLiteral("-"), QStringLiteral("AutoRenew"), settings);
    };
    // The three calls use up the answers in order. Yes to the offer to switch updates on stores 1,
    // No to keeping them on stores 0, and Cancel leaves that 0 alone.
    tools.ZavAutoRenewSetupEx(folder, 3, 0, 0, 0);
    EXPECT_EQ(active(), QStringLiteral("1"));
    tools.ZavAutoRenewSetupEx(folder, 3, 0, 0, 0);
    EXPECT_EQ(active(), QStringLiteral("0"));
    tools.ZavAutoRenewSetupEx(folder, 3, 0, 0, 0);
    EXPECT_EQ(active(), QStringLiteral("0"));
    EXPECT_EQ(answers.texts().at(0), QStringLiteral("Автоматическое обновление выключено. Включить его?"));
    EXPECT_EQ(answers.texts().at(1), QStringLiteral("Автоматическое обновление включено. Оставить его включённым?"));
}

TEST_F(LocalZavToolsTest, LettersAreMailtoAddresses)
{
    const QString folder = install(QStringLiteral("QEN"), QStringLiteral("QEN"), QStringLiteral("6.84"));
    tools.ZavOrderRenew(folder);
    tools.ZavSupportRequest(folder, QStringLiteral("journal.txt"), 0);
    tools.ZavSupportRequest(home.filePath(QStringLiteral("unknown")), QString(), 0);
    ASSERT_EQ(opened.size(), 3);
    // The letters name no recipient, hence the empty path, and must not give away where the home
    // folder lies.
    for (const QUrl &url : opened) {
        EXPECT_EQ(url.scheme(), QStringLiteral("mailto"));
        EXPECT_TRUE(url.path().isEmpty());
        EXPECT_FALSE(url.toString().contains(home.path())) << url.toString().toStdString();
    }
    EXPECT_EQ(queryItem(opened.at(0), "subject"), QStringLiteral("Заказ обновления"));
    EXPECT_EQ(queryItem(opened.at(0), "body"),
              QStringLiteral("Прошу выслать обновление программы.\r\nПрограмма: QEN\r\nВерсия: 6.84"));
    EXPECT_EQ(queryItem(opened.at(1), "subject"), QStringLiteral("Запрос в службу технической поддержки"));
    EXPECT_TRUE(queryItem(opened.at(1), "body").startsWith(
        QStringLiteral("Программа: QEN\r\nВерсия: 6.84\r\nФайлы: journal.txt\r\n")));
    // A folder without an entry in ZAV.INI still gets its letter, just without the lines on the
    // program.
    EXPECT_FALSE(queryItem(opened.at(2), "body").contains(QStringLiteral("Программа")));

    // These characters have a meaning of their own in an address. Unescaped, the ampersand would
    // end the subject after "a", the hash would cut off the body, and the typed "%20" would come
    // back as a space.
    const QUrl tricky = ZavMail::ComposeMail(QStringLiteral("a&b=c"), QStringLiteral("x+y %20 #z"));
    EXPECT_EQ(queryItem(tricky, "subject"), QStringLiteral("a&b=c"));
    EXPECT_EQ(queryItem(tricky, "body"), QStringLiteral("x+y %20 #z"));
}

TEST_F(LocalZavToolsTest, NewsViewerShowsTheFileReadOnly)
{
    const QString news = home.filePath(QStringLiteral("NEWS.TXT"));
    // Written in code page 866. The first call below reads the text back exactly; the later one,
    // with 0 as its third argument, does not.
    writeFile(news, CodePage::toCp866(QStringLiteral("Новости версии\nСтрока 2")));
    QString shownText;
    QString shownCaption;
    bool boxShown = false;
    bool readOnly = false;
    // Stands in for the modal loop and gets the finished dialog. The cast holds because
    // ZavNewsShow is the one call here that opens a dialog. What the checks need is copied out
    // while the dialog exists.
    ZavDialogRunner::setRunner([&](QDialog &dialog) {
        auto &viewer = static_cast<ZavTextViewer &>(dialog);
        shownText = viewer.text();
        shownCaption = viewer.windowTitle();
        boxShown = viewer.hideBoxShown();
        readOnly = viewer.findChild<QTextBrowser *>(QStringLiteral("txtText"))->isReadOnly();
        // Unticking the box is what turns hide from -1 into 0 once the viewer has closed.
        viewer.findChild<QCheckBox *>(QStringLiteral("chkHide"))->setChecked(false);
        return int(QDialog::Accepted);
    });
    qint16 hide = -1;
    tools.ZavNewsShow(news, QStringLiteral("Что нового"), -1, &hide, 0xDEC4BE, {});
    EXPECT_EQ(shownText, QStringLiteral("Новости версии\nСтрока 2"));
    EXPECT_EQ(shownCaption, QStringLiteral("Что нового"));
    EXPECT_TRUE(boxShown);
    EXPECT_TRUE(readOnly);
    EXPECT_EQ(hide, 0);

    // Without a pointer for the answer the box is not offered. The checkbox must exist all the
    // same, because the runner looks it up and unticks it.
    tools.ZavNewsShow(news, QString(), 0, nullptr, 0, {});
    EXPECT_FALSE(boxShown);
    EXPECT_NE(shownText, QStringLiteral("Новости версии\nСтрока 2")); // read as code page 1251

    ScriptedAnswerer answers;
    // Emptied so that the check after the call shows the runner was not entered: a missing file
    // brings a message instead of a viewer.
    shownText.clear();
    tools.ZavNewsShow(home.filePath(QStringLiteral("NONE.TXT")), QString(), 0, nullptr, 0, {});
    EXPECT_TRUE(shownText.isEmpty());
    EXPECT_EQ(answers.texts(), QStringList{QStringLiteral("Не найден файл ") + home.filePath(QStringLiteral("NONE.TXT"))});
}

// Font and colour tables, document info and groups marked with \* give no text. Broken input is
// read as far as it goes: surplus closing braces and a lone final backslash are dropped, and an
// escape without two hex digits loses just its backslash and quote, so \'zz\'4 becomes "zz4".
TEST(ZavTextViewerTest, RtfBecomesPlainText)
{
    struct Case { const char *rtf; const char *text; };
    const Case cases[] = {
        {R"({\rtf1\ansi{\fonttbl{\f0 Arial;}}\f0 Hello\par World})", "Hello\nWorld"},
        {R"({\rtf1{\*\generator Writer;}\'cf\'f0\'e8\'e2\'e5\'f2})", "Привет"},
        {R"({\rtf1 a\tab b\~c\_d \{x\}})", "a\tb\u00A0c-d {x}"},
        {R"({\rtf1\uc1\u1044?\u-3913? ok})", "Д\uF0B7 ok"},
        {R"({\rtf1{\colortbl;\red0\green0\blue0;}{\info{\title T}}Text}}})", "Text"},
        {R"({\rtf1 cut \)", "cut "},
        {R"({\rtf1 \'zz\'4)", "zz4"},
        {"", ""},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(ZavTextViewer::rtfToPlainText(QString::fromUtf8(c.rtf)), QString::fromUtf8(c.text)) << c.rtf;
    }
}
