/*
 * Checks clsZAVTools, which loads a tools library when it is first needed and turns its own calls
 * into library calls. A loader set by the fixture supplies RecordingTools, which writes each call
 * and its arguments as text into the fixture's Calls, or reports the library as missing or failed.
 * The tests compare that record, the returned values and the messages shown. The last test drops
 * the loader and works with the real local library.
 */
#include "shell/links/clsZAVTools.h"

#include "foundation/registry/mdlINI.h"
#include "foundation/system/ProgramTitle.h"
#include "platform/tools/LocalZavTools.h"
#include "support/ScriptedAnswerer.h"
#include "support/TempHome.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>

#include <gtest/gtest.h>

namespace {

// What the program handed to the library, call by call.
struct Calls
{
    // names and arguments grow together in note(), so the same index in both describes one call.
    QStringList names;
    QStringList arguments;
    // Counts each run of the loader, including those that end without a library.
    int loads = 0;
};

class RecordingTools : public ZavToolsLibrary
{
public:
    explicit RecordingTools(Calls &calls) : m_calls(calls) {}
    // Noting the destruction lets a test see when the library is released, and that nothing is
    // called after it. The Calls object must therefore outlive the library.
    ~RecordingTools() override { note("unloaded"); }

    void ZavSetApplicationHandle(QWidget *owner) override { note("ZavSetApplicationHandle", owner ? "window" : "0"); }
    void ZavSplashShow(const QString &title, int a, int b) override
    {
        note("ZavSplashShow", QStringLiteral("%1|%2|%3").arg(title).arg(a).arg(b));
    }
    void ZavSplashProgress(qint16 percent) override { note("ZavSplashProgress", QString::number(percent)); }
    void ZavSplashStatus(const QString &status) override { note("ZavSplashStatus", status); }
    void ZavSplashHide() override { note("ZavSplashHide"); }
    void ZavAboutBox(const QString &title, const QString &version, const QString &years, const QString &extra,
                     const QString &developers, quint32 flags) override
    {
        // The flags are recorded in hexadecimal, hence the 8000000a in the expected texts.
        note("ZavAboutBox", QStringList{title, version, years, extra, developers, QString::number(flags, 16)}.join(u'|'));
    }
    bool ZavFindProgram(const QString &program, QString &folder, int flags) override
    {
        note("ZavFindProgram", program + QLatin1Char('|') + QString::number(flags));
        folder = foundFolder;
        // A null foundFolder means that the program was not found, while an empty one means found
        // with an empty folder; the caller has to cope with both.
        return !foundFolder.isNull();
    }
    // The fixed result, like the 7 of ZavAutoRenewEx, shows that the caller passes the library's
    // answer on unchanged.
    quint32 ZavCrcFile(const QString &path) override { note("ZavCrcFile", path); return 0x1234; }
    void ZavAutoRenew(const QString &folder) override { note("ZavAutoRenew", folder); }
    qint32 ZavAutoRenewEx(const QString &folder, qint32 flags) override
    {
        note("ZavAutoRenewEx", folder + QLatin1Char('|') + QString::number(flags));
        return 7;
    }
    void ZavAutoRenewSetup() override { note("ZavAutoRenewSetup"); }
    void ZavAutoRenewSetupEx(const QString &folder, int mode, int a, int b, int c) override
    {
        note("ZavAutoRenewSetupEx", QStringLiteral("%1|%2|%3|%4|%5").arg(folder).arg(mode).arg(a).arg(b).arg(c));
    }
    void ZavOrderRenew(const QString &folder) override { note("ZavOrderRenew", folder); }
    void ZavNewsShow(const QString &path, const QString &caption, qint16 oem, qint16 *hide, quint32 color,
                     ShowDocumentProc) override
    {
        // Noted before *hide is changed, so the record holds the value that came in; "none" stands
        // for a null pointer.
        note("ZavNewsShow", QStringLiteral("%1|%2|%3|%4|%5").arg(path, caption).arg(oem)
                                .arg(hide ? QString::number(*hide) : QStringLiteral("none")).arg(color, 0, 16));
        // Acts like a user who switches the option off, so that a test can see the new value
        // arrive in the caller's variable.
        if (hide)
            *hide = 0;
    }
    void ZavSupportRequest(const QString &folder, const QString &files, quint32 color) override
    {
        note("ZavSupportRequest", QStringLiteral("%1|%2|%3").arg(folder, files).arg(color));
    }

    QString foundFolder;

private:
    void note(const char *name, const QString &arguments = QString())
    {
        m_calls.names.append(QString::fromLatin1(name));
        m_calls.arguments.append(arguments);
    }
    Calls &m_calls;
};

class clsZAVToolsTest : public ::testing::Test
{
protected:
    void SetUp() override { useLibrary(clsZAVTools::LoadStatus::Loaded); }
    void TearDown() override
    {
        // The object goes first: it may still hold a library, whose destructor writes to calls.
        // The loader captures the fixture and is dropped next, and the version belongs to the
        // whole application, so it is put back for other tests.
        tools.reset();
        clsZAVTools::setLoader({});
        QCoreApplication::setApplicationVersion(savedVersion);
    }

    // Only sets up the loader; nothing is loaded until tools needs the library. For a status other
    // than Loaded the result carries no library. A null found makes ZavFindProgram answer that
    // there is no such program.
    void useLibrary(clsZAVTools::LoadStatus status, QString found = QString())
    {
        clsZAVTools::setLoader([this, status, found] {
            ++calls.loads;
            clsZAVTools::LoadResult result;
            result.status = status;
            if (status == clsZAVTools::LoadStatus::Loaded) {
                auto library = std::make_unique<RecordingTools>(calls);
                // Set while the pointer still has the recording type; after the move the result
                // knows only the ZavToolsLibrary interface.
                library->foundFolder = found;
                result.library = std::move(library);
            }
            return result;
        });
    }

    // The calls other than the application handle, which precedes each.
    QStringList libraryCalls() const
    {
        QStringList out;
        for (int i = 0; i < calls.names.size(); ++i) {
            if (calls.names.at(i) != QLatin1String("ZavSetApplicationHandle"))
                out.append(calls.names.at(i) + QLatin1Char(' ') + calls.arguments.at(i));
        }
        return out;
    }

    TempHome home; // today is 21.12.2026
    Calls calls;
    // Declared after calls, so that it would also be destroyed before the record its library
    // writes to.
    std::unique_ptr<clsZAVTools> tools = std::make_unique<clsZAVTools>();
    // Taken when the fixture is built, before a test can set a version of its own.
    QString savedVersion = QCoreApplication::applicationVersion();
};

} // namespace

// With no splash there is nothing to hide, so neither HideSplash nor Terminate may load the
// library just to find that out.
TEST_F(clsZAVToolsTest, HidingBeforeAnySplashLoadsNothing)
{
    EXPECT_FALSE(tools->HideSplash());
    EXPECT_EQ(calls.loads, 0);
    EXPECT_FALSE(tools->IsLoaded());
    tools->Terminate();
    EXPECT_EQ(calls.loads, 0);
}

TEST_F(clsZAVToolsTest, SplashLifeAndTerminate)
{
    EXPECT_TRUE(tools->SplashProgress(10)); // the first call shows the splash too
    EXPECT_TRUE(tools->SplashShown());
    EXPECT_TRUE(tools->ShowSplash());
    EXPECT_TRUE(tools->SplashStatus(QStringLiteral("Проверка баз данных...")));
    EXPECT_TRUE(tools->HideSplash());
    // The splash is already hidden, so this returns false and adds nothing to the record.
    EXPECT_FALSE(tools->HideSplash());
    // This status is sent after the hiding, and the second ZavSplashHide in the list below is the
    // one that Terminate makes before it unloads the library.
    EXPECT_TRUE(tools->SplashStatus(QStringLiteral("ещё")));
    tools->Terminate();
    // The whole sequence works with one loaded library, however many calls it makes.
    EXPECT_EQ(calls.loads, 1);
    EXPECT_FALSE(tools->IsLoaded());
    EXPECT_EQ(libraryCalls(),
              (QStringList{QStringLiteral("ZavSplashProgress 10"),
                           QStringLiteral("ZavSplashShow ") + ProgramTitle() + QStringLiteral("|1|-1"),
                           QStringLiteral("ZavSplashStatus Проверка баз данных..."), QStringLiteral("ZavSplashHide "),
                           QStringLiteral("ZavSplashStatus ещё"), QStringLiteral("ZavSplashHide "),
                           QStringLiteral("unloaded ")}));
    // Every call is preceded by the application handle; the last one before unloading is 0 too.
    EXPECT_EQ(calls.names.first(), QStringLiteral("ZavSetApplicationHandle"));
    // The last entry is "unloaded", so the one before it is the final call the library received.
    EXPECT_EQ(calls.names.at(calls.names.size() - 2), QStringLiteral("ZavSetApplicationHandle"));
}

TEST_F(clsZAVToolsTest, MissingLibraryIsReportedOncePerReportingCall)
{
    useLibrary(clsZAVTools::LoadStatus::Missing);
    ScriptedAnswerer answers;
    EXPECT_FALSE(tools->ShowAbout());
    EXPECT_FALSE(tools->ShowSplash());
    EXPECT_FALSE(tools->SplashProgress(5));
    EXPECT_FALSE(tools->SplashStatus(QStringLiteral("x")));
    EXPECT_FALSE(tools->HideSplash());
    const QString missing = QStringLiteral("Не найден файл ZAVTOOLS.DLL");
    // Five calls failed but only two messages appeared: the rest report the failure by returning
    // false alone.
    EXPECT_EQ(answers.texts(), (QStringList{missing, missing}));
    EXPECT_EQ(answers.shown().at(0).style, 16);

    // Without a library each of these three calls gives a value that stands for failure, an empty
    // text, 0 or -1, and together they bring the messages from 2 to 5.
    EXPECT_EQ(tools->FindProgram_(QStringLiteral("FINANCE")), QString());
    EXPECT_EQ(tools->CRC32(QStringLiteral("/etc/hostname")), 0u);
    EXPECT_EQ(tools->AutoRenewEx(QStringLiteral("/opt"), 1), -1);
    EXPECT_EQ(answers.texts().size(), 5);
    EXPECT_FALSE(tools->IsLoaded());

    // The same object is used on purpose: the different text shows that an earlier failure is not
    // remembered and the loader is asked again.
    useLibrary(clsZAVTools::LoadStatus::Failed);
    EXPECT_FALSE(tools->OrderRenew(QStringLiteral("/opt/qen/")));
    EXPECT_EQ(answers.texts().last(), QStringLiteral("Ошибка при загрузке библиотеки ZAVTOOLS.DLL"));
}

TEST_F(clsZAVToolsTest, VersionTextWithTheReleaseDate)
{
    QCoreApplication::setApplicationVersion(QStringLiteral("6.84.1"));
    QString name;
    // Only the first two parts of the version are shown, so 6.84.1 becomes 6.84.
    EXPECT_EQ(tools->AppVersionInfo(false, true, true, name), QStringLiteral("6.84"));
    EXPECT_TRUE(name.isEmpty());
    const QString exe = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName().toUpper();
    const QString setupIni = home.path() + QStringLiteral("/program/SETUP.INI");

    struct Case { const char *date; const char *text; };
    // Only a date that exists is added after the number. A word, 31 February and an empty text all
    // leave the plain 6.84.
    const Case cases[] = {{"23.12.2015", "6.84 от 23.12.2015"}, {"завтра", "6.84"}, {"31.02.2015", "6.84"}, {"", "6.84"}};
    for (const Case &c : cases) {
        // The date is stored in a section named after the running executable in upper case, the
        // same text that AppVersionInfo puts into the empty name.
        mdlINI::WriteIniString(QStringLiteral("VersionDate"), QString::fromUtf8(c.date), exe, setupIni);
        name.clear();
        EXPECT_EQ(tools->AppVersionInfo(true, false, false, name), QString::fromUtf8(c.text)) << c.date;
        EXPECT_EQ(name, exe);
    }
    QCoreApplication::setApplicationVersion(QStringLiteral("7.5"));
    QString other = QStringLiteral("OTHER");
    // The second part is padded to two digits, so 5 becomes 05, while the 84 above stays as it is.
    EXPECT_EQ(tools->AppVersionInfo(true, false, false, other), QStringLiteral("7.05"));
    EXPECT_FALSE(tools->IsLoaded());
}

TEST_F(clsZAVToolsTest, AboutBoxGetsItsMissingTexts)
{
    QCoreApplication::setApplicationVersion(QStringLiteral("6.84"));
    // Without arguments the title, version and years are filled in; the years end in 2026 because
    // that is the year of the test's date.
    EXPECT_TRUE(tools->ShowAbout());
    // Texts that are given go through unchanged. The fourth one arrives in the developers field,
    // and the extra field before it stays empty, hence the double bar in the record.
    EXPECT_TRUE(tools->ShowAbout(QStringLiteral("QEN"), QStringLiteral("1.0"), QStringLiteral("2000"),
                                 QStringLiteral("ЗАВ")));
    EXPECT_EQ(libraryCalls(),
              (QStringList{QStringLiteral("ZavAboutBox ") + ProgramTitle()
                               + QStringLiteral("|6.84|1994-2026|||8000000a"),
                           QStringLiteral("ZavAboutBox QEN|1.0|2000||ЗАВ|8000000a")}));
}

TEST_F(clsZAVToolsTest, ArgumentsHandedToTheLibrary)
{
    // The spaces around the folder must be trimmed from the result, while the slash at its end is
    // kept.
    useLibrary(clsZAVTools::LoadStatus::Loaded, QStringLiteral(" /opt/finance/ "));
    EXPECT_EQ(tools->FindProgram_(QStringLiteral("FINANCE")), QStringLiteral("/opt/finance/"));
    EXPECT_EQ(tools->CRC32(QStringLiteral("/data/st.dbf")), 0x1234u);
    EXPECT_EQ(tools->AutoRenewEx(QStringLiteral("/opt/qen/"), 5), 7);
    EXPECT_TRUE(tools->AutoRenewSetup(true, QStringLiteral("NOTINSTALLED")));
    // An empty folder is replaced by the program folder with a slash at its end, as the expected
    // list shows.
    EXPECT_TRUE(tools->SupportRequest(QString(), 0));

    // true reaches the library as -1 and the library sets it to 0, so hide comes back as false.
    bool hide = true;
    EXPECT_TRUE(tools->ViewRtfFileEx(QStringLiteral("/n.rtf"), QStringLiteral("Новости"), hide, true));
    EXPECT_FALSE(hide);
    // With false the library gets no pointer at all, recorded as "none", so it cannot change the
    // option. The colour is given here as well; the call above leaves it out and gets the default
    // dec4be.
    bool keep = false;
    EXPECT_TRUE(tools->ViewRtfFileEx(QStringLiteral("/n.txt"), QString(), keep, false, 0xFFu));
    EXPECT_FALSE(keep);

    EXPECT_EQ(libraryCalls(),
              (QStringList{QStringLiteral("ZavFindProgram FINANCE|3"), QStringLiteral("ZavCrcFile /data/st.dbf"),
                           QStringLiteral("ZavAutoRenewEx /opt/qen/|5"), QStringLiteral("ZavAutoRenewSetup "),
                           QStringLiteral("ZavSupportRequest ") + home.path() + QStringLiteral("/program/||0"),
                           QStringLiteral("ZavNewsShow /n.rtf|Новости|-1|-1|dec4be"),
                           QStringLiteral("ZavNewsShow /n.txt||0|none|ff")}));
}

TEST_F(clsZAVToolsTest, EmptyOrMissingFolderFromTheLibrary)
{
    // The three answers are not found, found with an empty folder and found with a lone slash.
    // None of them names a usable folder, so each has to give an empty text.
    for (const QString &found : {QString(), QStringLiteral(""), QStringLiteral("/")}) {
        useLibrary(clsZAVTools::LoadStatus::Loaded, found);
        // A new object is needed in each round, because one that already holds a library would go
        // on using the earlier answer.
        tools = std::make_unique<clsZAVTools>();
        EXPECT_EQ(tools->FindProgram_(QStringLiteral("X")), QString()) << found.toStdString();
    }
}

TEST_F(clsZAVToolsTest, TheLocalLibraryShowsTheSplash)
{
    // An empty loader brings back the program's own way of loading, which gives LocalZavTools.
    clsZAVTools::setLoader({});
    ASSERT_TRUE(tools->ShowSplash());
    ASSERT_TRUE(tools->SplashProgress(30));
    ASSERT_TRUE(tools->SplashStatus(QStringLiteral("Загрузка настроек...")));
    auto *local = dynamic_cast<LocalZavTools *>(tools->Library());
    ASSERT_NE(local, nullptr);
    ASSERT_NE(local->splash(), nullptr);
    EXPECT_EQ(local->splash()->progress(), 30);
    EXPECT_EQ(local->splash()->status(), QStringLiteral("Загрузка настроек..."));
    tools->HideSplash();
    // Only the splash is gone: the library stays loaded after HideSplash, so local can still be
    // asked.
    EXPECT_EQ(local->splash(), nullptr);
}
