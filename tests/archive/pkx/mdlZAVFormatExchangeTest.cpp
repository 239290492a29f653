/*
 * Carries documents from one archive to another and checks what arrives, under which number and
 * with which message. A test usually starts in the sending archive, writes a package into the out
 * folder with ToZAVFormat, switches to the receiving archive with use and reads the package with
 * FromZAVFormat. RunPkxExportTask copies straight into another archive folder and reports its end
 * by a signal, so its test has to wait before looking at the result. The current archive is global
 * state, so each query sees whichever archive was selected last. Other tests cover package names,
 * the wait for the report, refused packages and the registry switches.
 */
#include "archive/pkx/mdlZAVFormatExchange.h"

#include "archive/chooser/ChoiceDocForm.h"
#include "shell/app/UtilitiesDatabaseFiles.h"

#include "foundation/db/Database.h"
#include "foundation/db/zavUtilitiesDBEngine.h"
#include "foundation/registry/clsRegistry.h"
#include "foundation/registry/mdlRegistry.h"
#include "platform/pkx/PkxEngine.h"
#include "documents/kinds/mdlGoodsKinds.h"
#include "shell/commands/SchemaTemplates.h"
#include "shell/databases/ProgramDatabases.h"
#include "shell/links/clsPKX.h"
#include "shell/settings/DirectorySettings.h"
#include "support/ScriptedAnswerer.h"
#include "support/TempHome.h"

#include <QDir>
#include <QFile>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QThread>

#include <gtest/gtest.h>

#include <zip.h>

namespace {

// The literals hold Cyrillic text in UTF-8, which fromLatin1 would garble.
QString s(const char *text) { return QString::fromUtf8(text); }

// Lets queued signals arrive until the spy has seen count of them; an application loop told to
// end by an earlier test would end a nested loop at once, so events are processed by hand.
bool waitFor(QSignalSpy &spy, int count)
{
    QElapsedTimer clock;
    clock.start();
    // Gives up after ten seconds, so a signal that never comes fails the test instead of hanging
    // it. The short sleep keeps the loop from using up the processor.
    while (spy.size() < count && clock.elapsed() < 10000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
    return spy.size() >= count;
}

const QString kSent = s("10000/211226/0000001");
// SetUp inserts no document with this number, so it stands for one that was chosen but no longer
// exists.
const QString kGone = s("10000/211226/0000009");

// Two archives on one machine: the sending one and the receiving one, each its own folder.
class PackageHome : public ::testing::Test
{
protected:
    void SetUp() override
    {
        gSystemDir = home.filePath(s("sys"));
        QDir().mkpath(gSystemDir);
        QDir().mkpath(home.filePath(s("out")));
        for (const char *name : {"send", "recv"}) {
            QDir().mkpath(home.filePath(s(name)));
            ASSERT_TRUE(SchemaTemplates::createFromScript(s("QEN"), home.filePath(s(name) + s("/QEN.db"))));
        }
        // Takes the delay out of the repeated looks for the report, which would otherwise slow the
        // test that runs through all of them. TearDown sets it back to 1.
        mdlZAVFormatExchange::setReportWait(0);
        // The looks cannot be seen from outside, so they are counted by the status text that goes
        // with each pause.
        Utilities::SetStatusSink([this](const QString &text) {
            if (text.startsWith(s("Обработка результатов конвертации")))
                ++pauses;
        });
        use(s("send"));
        run(s("INSERT INTO QENPRIM (ND, TypeQEN) VALUES ('%1', 'ИМ')").arg(kSent));
        run(s("INSERT INTO QENDOP (ND, G32, G312) VALUES ('%1', 1, 'чай'), ('%1', 2, 'кофе')").arg(kSent));
        // This second document is not chosen by the tests. It is here so that a package carrying
        // more than it was asked for shows up in the row counts.
        run(s("INSERT INTO QENPRIM (ND, TypeQEN) VALUES ('10000/211226/0000002', 'ИМ')"));
    }

    void TearDown() override
    {
        // Closed first, while the home folder still exists. The answerer and the status sink are
        // static and would outlive this fixture, and the sink holds a pointer to it.
        gArchiveDb.reset();
        ChoiceDocForm::setAnswerer({});
        mdlZAVFormatExchange::setReportWait(1);
        Utilities::SetStatusSink({});
    }

    void use(const QString &archive)
    {
        // The old database is closed before another is opened, and the folder and the database
        // change together, since the two globals have to name the same archive.
        gArchiveDb.reset();
        gArchiveDir = home.filePath(archive);
        gArchiveDb = std::make_unique<Database>();
        ASSERT_TRUE(gArchiveDb->open(gArchiveDir + s("/QEN.db")));
    }

    void run(const QString &sql) { ASSERT_TRUE(gArchiveDb->executeScript(sql)) << sql.toStdString(); }

    // Asks the archive chosen by the last call of use, so the same query can give different
    // answers on the two sides.
    QVariant value(const QString &sql) { return zavUtilitiesDB::SqlSelectValue(*gArchiveDb, sql); }

    QString writePackage(const QStringList &nds = {kSent})
    {
        int kind = 0;
        QString file;
        QString error;
        // EXPECT and not ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value. After a failure the test goes on with whatever path was set.
        EXPECT_TRUE(mdlZAVFormatExchange::ToZAVFormat(kind, nds, home.filePath(s("out")), true, file, error))
            << error.toStdString();
        return file;
    }

    TempHome home;
    int pauses = 0; // the looks for the report after the first, as the status line tells them
};

TEST_F(PackageHome, WrittenPackageArrivesUnderANewNumberWithItsGoodsAndIsListed)
{
    // The second number names no document of the sending archive: it is listed but never arrives.
    const QString file = writePackage({kSent, kGone});
    EXPECT_TRUE(file.endsWith(s("/out/ZAV00001.QEN"))) << file.toStdString();
    EXPECT_EQ(value(s("SELECT COUNT(*) FROM PKX_REPORT")).toInt(), 0); // the run's report rows are gone
    EXPECT_FALSE(QFile::exists(gSystemDir + s("/TQEN00.db")));          // the task copy is removed by the engine

    use(s("recv"));
    // An older document of the receiving archive that once came with the number that does not arrive keeps it,
    // and is not reported as arrived.
    run(s("INSERT INTO QENPRIM (ND, TypeQEN, ExternalND) VALUES ('OLD/0000007', 'ИМ', '%1')").arg(kGone));
    ScriptedAnswerer answers({MessageSeam::OK});
    ASSERT_TRUE(mdlZAVFormatExchange::FromZAVFormat(file)) << answers.texts().join(s(" | ")).toStdString();

    // Two rows are expected here, and the older one is left out by its number, so what remains is
    // the document that has just arrived.
    const QString arrived = value(s("SELECT ND FROM QENPRIM WHERE ND <> 'OLD/0000007'")).toString();
    EXPECT_EQ(arrived, s("10000/211226/0000001")) << "the sender's prefix with the receiving counter 1";
    EXPECT_EQ(value(s("SELECT COUNT(*) FROM QENDOP WHERE ND = '%1'").arg(arrived)).toInt(), 2);
    EXPECT_EQ(value(s("SELECT COUNT(*) FROM QENPRIM")).toInt(), 2) << "only the chosen document travels";
    // The arrived document must not be left with the sender's number in ExternalND, while the
    // older row keeps the one it already had.
    EXPECT_TRUE(value(s("SELECT ExternalND FROM QENPRIM WHERE ND = '%1'").arg(arrived)).isNull());
    EXPECT_EQ(value(s("SELECT ExternalND FROM QENPRIM WHERE ND = 'OLD/0000007'")).toString(), kGone);
    EXPECT_EQ(value(s("SELECT COUNT(*) FROM PKX_REPORT")).toInt(), 0);
    EXPECT_EQ(pauses, 0) << "the report is there at the first look";
    // The last row of the report found nothing, so no document is offered for opening.
    EXPECT_EQ(answers.texts(), QStringList {s("Документы записаны в архив под номерами:\r\n") + mdlGoods::DocumentKindTitle(0) + s(" ") + arrived});
}

TEST_F(PackageHome, DirectCopyRunsOnItsThreadAndReplacesTheOlderCopyWhole)
{
    use(s("recv"));
    // The older copy differs in its type and has three goods rows against the sender's two. If the
    // rows were merged and not replaced, the third one or the type ЭК would still be there.
    run(s("INSERT INTO QENPRIM (ND, TypeQEN) VALUES ('%1', 'ЭК')").arg(kSent));
    run(s("INSERT INTO QENDOP (ND, G32) VALUES ('%1', 1), ('%1', 2), ('%1', 3)").arg(kSent));
    use(s("send"));
    // The spy has to exist before the task starts, or the signal could be missed. Argument 0 of
    // the signal tells success and argument 3 holds the error text.
    QSignalSpy done(&PKX().events(), &clsPKXEventsHandler::PKXExecuteTaskCompleted);
    QString error;
    ASSERT_TRUE(mdlZAVFormatExchange::RunPkxExportTask(0, {kSent}, false, false, QString(), QString(), home.filePath(s("recv")),
                                                       true, true, error));
    ASSERT_TRUE(waitFor(done, 1));
    EXPECT_TRUE(done.first().at(0).toBool()) << done.first().at(3).toString().toStdString();
    // The engine has to be released by the time the end of the task is reported, since a second
    // task is started further down.
    EXPECT_FALSE(PKX().holdsEngine());

    use(s("recv"));
    EXPECT_EQ(value(s("SELECT TypeQEN FROM QENPRIM WHERE ND = '%1'").arg(kSent)).toString(), s("ИМ"));
    EXPECT_EQ(value(s("SELECT COUNT(*) FROM QENDOP WHERE ND = '%1'").arg(kSent)).toInt(), 2);

    // A destination without an archive: the run fails and says why.
    use(s("send"));
    // The out folder exists but holds no QEN.db. Starting the task still succeeds, and the failure
    // is told only by the signal, so the return value alone does not show that a copy was made.
    ASSERT_TRUE(mdlZAVFormatExchange::RunPkxExportTask(0, {kSent}, false, false, QString(), QString(), home.filePath(s("out")),
                                                       true, true, error));
    // The spy still holds the signal of the first run, so two are awaited and the last one is
    // read.
    ASSERT_TRUE(waitFor(done, 2));
    EXPECT_FALSE(done.last().at(0).toBool());
    EXPECT_TRUE(done.last().at(3).toString().startsWith(s("Не найдена БД назначения")));
}

TEST_F(PackageHome, QuotesInANumberStayInsideTheValue)
{
    // Were the number spliced into the row condition, every document would travel.
    const QString hostile = s("X\") OR ND<>(\"");
    // No document has this number, so the package travels without documents. Writing and reading
    // it still succeed.
    QString file = writePackage({hostile});
    use(s("recv"));
    ScriptedAnswerer answers({MessageSeam::OK});
    ASSERT_TRUE(mdlZAVFormatExchange::FromZAVFormat(file)) << answers.texts().join(s(" | ")).toStdString();
    EXPECT_EQ(value(s("SELECT COUNT(*) FROM QENPRIM")).toInt(), 0);
    // Nothing arrived, so the message ends without a list of numbers.
    EXPECT_EQ(answers.texts(), QStringList {s("Документы записаны в архив.")});
}

TEST_F(PackageHome, PackageNamesCountInBaseThirtySix)
{
    for (int i = 1; i <= 9; ++i)
        QFile(home.filePath(s("out/") + mdlZAVFormatExchange::PackageFileName(i))).open(QIODevice::WriteOnly);
    // The names for 1 to 9 are taken by the empty files above, so the next one is 10, which is A
    // in base 36.
    EXPECT_TRUE(writePackage().endsWith(s("ZAV0000A.QEN")));
    // Four digits of base 36 are available after the leading zero, so 1679615 gives ZZZZ and is
    // the last number with a name. One more gives an empty text instead of a longer name.
    EXPECT_EQ(mdlZAVFormatExchange::PackageFileName(36 * 36 * 36 * 36 - 1), s("ZAV0ZZZZ.QEN"));
    EXPECT_TRUE(mdlZAVFormatExchange::PackageFileName(36 * 36 * 36 * 36).isEmpty());
}

TEST_F(PackageHome, AReportNeverSeenIsLookedForTwentyTimesThenNoNumbersAreListed)
{
    int kind = 0;
    QString last;
    EXPECT_TRUE(mdlZAVFormatExchange::BuildLoadedDocumentList(s("ZAV00001.QEN"), s("\r\n"), kind, last).isEmpty());
    EXPECT_EQ(pauses, 20);
    // Starts as 0, which is a real kind, so -1 shows that the call itself marked that there is no
    // document to open.
    EXPECT_EQ(kind, -1);
}

TEST_F(PackageHome, EmptyJournalChoiceCallsNoEngine)
{
    int engines = 0;
    // The count shows whether an engine was ever asked for. The null pointer it returns is never
    // used, because the empty choice ends the export earlier.
    clsPKX::setEngineFactory([&](const QString &) { ++engines; return std::unique_ptr<PkxEngine>(); });
    ChoiceDocForm::setAnswerer([](ChoiceDocForm &chooser) { chooser.Choice = kSent; }); // chosen, none marked
    ScriptedAnswerer answers({MessageSeam::OK});
    int kind = 0;
    QString file;
    QString error;
    EXPECT_FALSE(mdlZAVFormatExchange::ToZAVFormat(kind, {}, home.filePath(s("out")), true, file, error));
    EXPECT_EQ(answers.texts(), QStringList {s("Не выбраны документы.")});
    EXPECT_EQ(engines, 0);
    // The factory holds a reference to the local counter and TearDown does not reset it, so it has
    // to be removed before this test returns.
    clsPKX::setEngineFactory({});
}

// A zip made as a hostile sender would make it.
void writeZip(const QString &path, const char *entry, const QByteArray &data, bool link = false)
{
    int err = 0;
    // Truncating lets the cases write to the same path in turn without keeping entries of the
    // package before.
    zip_t *z = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    ASSERT_NE(z, nullptr);
    // The last argument 0 leaves the buffer with the caller. libzip reads it only when the archive
    // is closed, so data has to live until zip_close returns.
    zip_source_t *src = zip_source_buffer(z, data.constData(), zip_uint64_t(data.size()), 0);
    const zip_int64_t index = zip_file_add(z, entry, src, ZIP_FL_OVERWRITE);
    ASSERT_GE(index, 0);
    // The upper 16 bits hold the Unix file mode, and 0120777 marks a symbolic link, so the data of
    // the entry becomes the target of the link.
    if (link)
        zip_file_set_external_attributes(z, zip_uint64_t(index), 0, ZIP_OPSYS_UNIX, zip_uint32_t(0120777) << 16);
    ASSERT_EQ(zip_close(z), 0);
}

TEST_F(PackageHome, HostileOrBrokenPackagesAreRefusedAndTheArchiveStaysAsItWas)
{
    const QString db = QDir(home.filePath(s("send"))).filePath(s("QEN.db"));
    QFile f(db);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray archive = f.readAll();
    struct Case
    {
        const char *entry;
        QByteArray data;
        bool link = false;
    };
    // The first three cases hold a real archive, so only the name of the entry can be the reason
    // for refusing them. The fourth has the right name but broken contents, and the fifth has the
    // right name but is a link and not a file.
    const QList<Case> cases = {
        {"../QEN.db", archive},
        {"/tmp/QEN.db", archive},
        {"OTHER.db", archive},
        {"QEN.db", QByteArray("SQLite format 3") + QByteArray(5000, 'x')},
        {"QEN.db", QByteArray("/etc/passwd"), true},
    };
    use(s("recv"));
    for (const Case &c : cases) {
        const QString file = home.filePath(s("out/ZAV00001.QEN"));
        writeZip(file, c.entry, c.data, c.link);
        // A new answerer for each case starts with no messages, so exactly one message per package
        // can be checked.
        ScriptedAnswerer answers({MessageSeam::OK});
        EXPECT_FALSE(mdlZAVFormatExchange::FromZAVFormat(file)) << c.entry;
        ASSERT_EQ(answers.texts().size(), 1);
        EXPECT_TRUE(answers.texts().first().startsWith(s("Файл "))) << answers.texts().first().toStdString();
        EXPECT_EQ(value(s("SELECT COUNT(*) FROM QENPRIM")).toInt(), 0);
        // This is where "../QEN.db" would land if it were unpacked from a folder directly under
        // home, such as sys, out or recv.
        EXPECT_FALSE(QFile::exists(home.filePath(s("QEN.db"))));
    }
}

TEST(PkxExchangeFlags, FirstDigitSwitchesTheEngineOnAndTheSecondThePackage)
{
    TempHome home;
    const QString key = mdlRegistry::GetProgramKeyPath(s("MAIN\\PKX_QEN"));
    struct Case
    {
        bool on;
        const char *value;
        bool result;
        bool second;
    };
    // The result needs both the switch and a first digit of 1. The second digit is read on its
    // own, so "0;1" gives false but still sets second. A value without its second part, or a
    // switch that is off, makes both false.
    const Case cases[] = {
        {true, "1;0", true, false}, {true, "1;1", true, true}, {true, "0;1", false, true},
        {true, "1", false, false},  {true, "", false, false},  {false, "1;1", false, false},
    };
    for (const Case &c : cases) {
        Registry().PutBoolean(HKEY_CURRENT_USER, key, s("Включить"), c.on);
        Registry().PutString(HKEY_CURRENT_USER, key, s("Создание копии БД"), s(c.value));
        // Starts as the opposite of the expected value, so the check below fails if the call
        // leaves it untouched.
        bool second = !c.second;
        EXPECT_EQ(mdlZAVFormatExchange::GetPkxExchangeFlags(s("Создание копии БД"), second), c.result) << c.value;
        EXPECT_EQ(second, c.second) << c.value;
    }
}

} // namespace
