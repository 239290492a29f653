// The one-time migration of the journals of a pre-2005 archive.
#include "ExternalArchiveHome.h"

#include "archive/backup/mdlReserv.h"
#include "archive/disk/mdlReadWriteMigrate2005.h"

#include <QRegularExpression>

using namespace mdlReadWrite;

namespace {

// Both texts are looked for with contains, so the rest of the question's wording may change
// without breaking the tests. kFirst belongs to an archive that was not migrated yet, kAgain to
// one that already carries the mark.
const QString kFirst = QStringLiteral("Чтобы начать работу, необходимо выполнить перенос данных (миграцию) в этой базе данных.");
const QString kAgain = QStringLiteral("Миграция этой базы данных уже была выполнена.");

// The working archive with the old journals of a pre-2005 archive: TIR carnets
// A (two goods items) and B at departure, C at import, destination page P.
class Migration2005Test : public ExternalArchiveHome
{
protected:
    // Lays the old journals beside the tables of the ready working archive. The six rows stand for
    // four documents: three carnets with four goods items between them, and P-1 with two.
    void SetUp() override
    {
        ExternalArchiveHome::SetUp();
        mdlReserv::setPacker([](const QString &, const QStringList &, bool) { return 0; });
        QString script = SchemaTemplates::scriptFor(QStringLiteral("QEN_2004"));
        ASSERT_FALSE(script.isEmpty());
        // Of the 2004 script only the stretch from the first old journal table up to the first
        // insert into Config is run. The working archive keeps its own Config row, which the next
        // update relies on.
        script = script.mid(script.indexOf(QStringLiteral("CREATE TABLE TIR_EK")));
        script = script.left(script.indexOf(QStringLiteral("INSERT INTO Config")));
        ASSERT_TRUE(db().executeScript(script));
        // A mark of 0 makes the archive count as not migrated; a finished migration leaves 1
        // there.
        ASSERT_TRUE(db().executeScript(QStringLiteral("UPDATE Config SET Migration2005 = 0")));
        addOld("TIR_EK", "10210000/010104/0100012", 1, "ЧАЙ");
        addOld("TIR_EK", "10210000/010104/0100012", 2, "КОФЕ");
        addOld("TIR_EK", "10210000/020104/0100013", 1, "САХАР");
        addOld("TIR_IM", "10210000/030104/0100002", 1, "СОЛЬ");
        addOld("PRIL6", "P-1", 1, "ЛЕС");
        addOld("PRIL6", "P-1", 2, "УГОЛЬ");
        // The tables were added by plain scripts, so the open Database has to be told that its
        // structure is no longer what it was.
        db().schemaChanged();
    }
    void TearDown() override
    {
        mdlReserv::setPacker({});
        ExternalArchiveHome::TearDown();
    }
    Database &db() { return *gArchiveDb; }
    // An old journal has one row per goods item, and header values such as G022 are repeated in
    // each. A failed assertion here leaves only this helper: SetUp goes on to the next row, but
    // the test is marked as failed.
    void addOld(const char *table, const char *nd, int item, const char *goods)
    {
        ASSERT_TRUE(db().executeScript(QStringLiteral("INSERT INTO %1 (ND, G32, G312, G022) VALUES (?1, ?2, ?3, 'ОДИН')")
                                           .arg(QLatin1String(table)),
                                       {QString::fromUtf8(nd), item, QString::fromUtf8(goods)}));
    }
    int rows(const char *table) { return count(db(), QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(table)); }
    QStringList tirNumbers()
    {
        QStringList list;
        SqliteStatement st(db().handle(), QStringLiteral("SELECT ND, JournalType FROM jTIR_XX ORDER BY ND"));
        while (st.step())
            list << st.value(0).toString() + QLatin1Char(':') + st.value(1).toString();
        return list;
    }
    bool migrate(bool askAgain) { return MigrateArchive2005(Utilities::WorkingArchivePath(), askAgain); }
    // The serial the next database opened gets, less one: the openings so far.
    quint64 openingsSoFar()
    {
        // The probe uses up a serial by being opened. Two calls with no other opening between them
        // therefore differ by exactly 1.
        Database probe;
        Database::Options create;
        create.create = true;
        EXPECT_TRUE(probe.open(home.filePath(QStringLiteral("probe.db")), create));
        return probe.serial();
    }
};

TEST_F(Migration2005Test, TheOldJournalsBecomeDocumentsOnceAndTheTirCarnetsAreNumberedFromOne)
{
    // One answer for each message in its order: the question, the notice of the backup, the notice
    // of the end.
    ScriptedAnswerer answer({MessageSeam::OK, MessageSeam::OK, MessageSeam::OK});
    ASSERT_TRUE(migrate(false));
    ASSERT_EQ(answer.texts().size(), 3) << answer.texts().join('|').toStdString();
    EXPECT_TRUE(answer.texts()[0].contains(kFirst));
    // always after a backup
    EXPECT_TRUE(answer.texts()[1].startsWith(QStringLiteral("Резервная копия создана в каталоге ")));
    EXPECT_EQ(answer.texts()[2], QStringLiteral("Рабочий архив.\nМиграция завершена."));
    // Post and date stay, only the counter part is new: 0100012, 0100013 and 0100002 become
    // 0100001, 0100002 and 0100003. The digit after the colon is the journal: 0 for the rows of
    // TIR_EK, 1 for those of TIR_IM.
    EXPECT_EQ(tirNumbers(), QStringList({QStringLiteral("10210000/010104/0100001:0"),
                                         QStringLiteral("10210000/020104/0100002:0"),
                                         QStringLiteral("10210000/030104/0100003:1")}));
    EXPECT_EQ(rows("jGDS_XX"), 4);
    EXPECT_EQ(count(db(), QStringLiteral("SELECT COUNT(*) FROM jGDS_XX WHERE ND = '10210000/010104/0100001'"
                                         " AND G312 IN ('ЧАЙ', 'КОФЕ')")),
              2);
    EXPECT_EQ(text(db(), QStringLiteral("SELECT G022 FROM jTIR_XX WHERE ND = '10210000/030104/0100003'")), QStringLiteral("ОДИН"));
    // The two old rows of P-1 fold into one header with two goods items, and unlike the carnets it
    // keeps its number.
    EXPECT_EQ(count(db(), QStringLiteral("SELECT COUNT(*) FROM jPRIL6 WHERE ND = 'P-1'")), 1);
    EXPECT_EQ(rows("jPGDS6"), 2);
    // The counter stands at the last number given out, so that the next new carnet cannot collide
    // with a migrated one.
    EXPECT_EQ(count(db(), QStringLiteral("SELECT Last_TIR_XX FROM Config")), 3);
    EXPECT_EQ(count(db(), QStringLiteral("SELECT Migration2005 FROM Config")), 1);

    // at the next start nothing is asked
    ScriptedAnswerer quiet;
    EXPECT_TRUE(migrate(false));
    EXPECT_TRUE(quiet.texts().isEmpty());
}

// Repeated from the menu: documents still there get no second header and no
// goods added again; a deleted one comes back under its number; the counter
// is not reset.
TEST_F(Migration2005Test, ARepeatedMigrationAddsOnlyWhatWasDeleted)
{
    {
        ScriptedAnswerer answer({MessageSeam::OK, MessageSeam::OK, MessageSeam::OK});
        ASSERT_TRUE(migrate(false));
    }
    // Only the header goes; its goods item stays in jGDS_XX. The count of 4 further down thus
    // shows that the returning header did not bring a second copy of it.
    ASSERT_TRUE(db().executeScript(QStringLiteral("DELETE FROM jTIR_XX WHERE ND = '10210000/020104/0100002'")));
    {
        ScriptedAnswerer answer({MessageSeam::No});
        // Declining still returns true, because the archive is migrated already. The second button
        // is the default, so a careless Enter does not repeat the migration.
        EXPECT_TRUE(migrate(true));
        ASSERT_EQ(answer.texts().size(), 1);
        EXPECT_TRUE(answer.texts()[0].contains(kAgain));
        EXPECT_TRUE(answer.shown()[0].style & MessageSeam::DefaultButton2);
        EXPECT_EQ(rows("jTIR_XX"), 2);
    }
    ScriptedAnswerer answer({MessageSeam::Yes, MessageSeam::OK, MessageSeam::OK});
    EXPECT_TRUE(migrate(true));
    EXPECT_EQ(tirNumbers().size(), 3);
    EXPECT_TRUE(tirNumbers().contains(QStringLiteral("10210000/020104/0100002:0")));
    EXPECT_EQ(rows("jGDS_XX"), 4);
    EXPECT_EQ(rows("jPRIL6"), 1);
    EXPECT_EQ(rows("jPGDS6"), 2);
    EXPECT_EQ(count(db(), QStringLiteral("SELECT Last_TIR_XX FROM Config")), 3);
}

TEST_F(Migration2005Test, CancelLeavesTheArchiveUnmigratedAndAMissingMarkIsWarnedOf)
{
    // Without the column there is no mark to read. The user is first warned and then asked all the
    // same, and only Cancel makes the result false.
    ASSERT_TRUE(db().executeScript(QStringLiteral("ALTER TABLE Config DROP COLUMN Migration2005")));
    db().schemaChanged();
    ScriptedAnswerer answer({MessageSeam::OK, MessageSeam::Cancel});
    EXPECT_FALSE(migrate(false));
    ASSERT_EQ(answer.texts().size(), 2);
    EXPECT_TRUE(answer.texts()[0].startsWith(
        QStringLiteral("Внимание! Для успешной миграции необходимо прежде выполнить обновление структуры Рабочий архив.")));
    EXPECT_TRUE(answer.texts()[1].contains(kFirst));
    EXPECT_EQ(rows("jTIR_XX"), 0);
}

TEST_F(Migration2005Test, AnArchiveWithoutOldJournalsIsMarkedWithoutAQuestion)
{
    // With all seven old tables gone there is nothing to carry over, so the mark is set without a
    // message or a backup notice.
    for (const char *table : {"TIR_EK", "TIR_IM", "TIR_TR", "TIR_PR", "TIR6", "PRIL6", "PRIL8"})
        ASSERT_TRUE(db().executeScript(QStringLiteral("DROP TABLE ") + QLatin1String(table)));
    db().schemaChanged();
    ScriptedAnswerer answer;
    const quint64 before = openingsSoFar();
    EXPECT_TRUE(migrate(false));
    EXPECT_EQ(openingsSoFar() - before, 1u); // the probe alone: the program's own connection looked at it
    EXPECT_TRUE(answer.texts().isEmpty());
    EXPECT_EQ(count(db(), QStringLiteral("SELECT Migration2005 FROM Config")), 1);
    // Marked already: the next start leaves it as it is.
    EXPECT_TRUE(migrate(false));
    EXPECT_EQ(count(db(), QStringLiteral("SELECT Migration2005 FROM Config")), 1);
}

} // namespace
