// The rules that the exchange applies to a record after its mapped columns.
#include "DiskExchangeHome.h"

#include "archive/disk/mdlReadWriteFieldRules.h"
#include "foundation/db/Recordset.h"
#include "shell/databases/ProgramDatabases.h"
#include "shell/settings/UtilitiesSettings.h"
#include "shell/settings/clsCustProgVer.h"

#include <QScopedValueRollback>

using namespace mdlReadWrite;

namespace {

// Runs the field rules one at a time on two unsaved records, archive from table A and file from
// table F, without a whole exchange. A test fills the source with set(), calls a rule and reads
// the result from the pending target with written(), so values left by an earlier call stay
// visible to the next one. Rules that look beyond the record get further tables or databases made
// within their test. Several rules also depend on the current kind, the format version or global
// settings, which the tests change between calls.
class FieldRulesTest : public DiskExchangeHome
{
protected:
    void SetUp() override
    {
        DiskExchangeHome::SetUp();
        gUpperCase = false;
        openScratch(db, QStringLiteral("rules.db"));
        ASSERT_TRUE(db.executeScript(QStringLiteral(
            "CREATE TABLE A (ND VARCHAR(50), G07 VARCHAR(50), G011 VARCHAR(9), G022 TEXT, G023 TEXT, G082 TEXT, "
            "G083 TEXT, G251 VARCHAR(2), G26 VARCHAR(2), FIO_DRIVER VARCHAR(50), PASS_DRIVER VARCHAR(50), "
            "ONCE_ADM BOOLEAN, G3160 VARCHAR(5), G3161 TEXT, G32 SMALLINT, G318 VARCHAR(50), G311 VARCHAR(9), "
            "G313 VARCHAR(50), G315A DOUBLE, G442REGNU VARCHAR(30))")));
        // Several columns are narrower than in A, so that cutting shows: G022 holds 12 characters
        // and G313 holds 6. Some names differ as well, FIO_DRIVER in A being DRIVER_FIO here.
        ASSERT_TRUE(db.executeScript(QStringLiteral(
            "CREATE TABLE F (G07 VARCHAR(21), G011 VARCHAR(2), G022 VARCHAR(12), G023 VARCHAR(30), "
            "DRIVER_FIO VARCHAR(20), DRIVERPASS VARCHAR(20), ONCE_ADM DOUBLE, G3161 VARCHAR(30), "
            "G318 VARCHAR(10), G314 VARCHAR(10), G313 VARCHAR(6), G315 DOUBLE, G442REGNU VARCHAR(10))")));
        // G lacks G022, which makes it the target that takes no sender texts.
        ASSERT_TRUE(db.executeScript(QStringLiteral("CREATE TABLE G (G07 VARCHAR(30), G023 VARCHAR(30))")));
        archive = Recordset::open(db, QStringLiteral("SELECT * FROM A"));
        file = Recordset::open(db, QStringLiteral("SELECT * FROM F"));
        ASSERT_TRUE(archive && file);
        ASSERT_TRUE(archive->addNew());
        ASSERT_TRUE(file->addNew());
    }

    void TearDown() override
    {
        // The containers test turns this on. Putting it back here also works when a failed
        // assertion ends that test early.
        gUpperCase = false;
        DiskExchangeHome::TearDown();
    }

    void set(const char *name, const QVariant &value) { ASSERT_TRUE(archive->setValue(QLatin1String(name), value)); }
    QVariant written(const char *name) { return file->value(QLatin1String(name)); }

    Database db;
    std::unique_ptr<Recordset> archive;
    std::unique_ptr<Recordset> file;
};

TEST_F(FieldRulesTest, AnIncompleteRegistrationNumberGivesWayToTheDefault)
{
    const struct
    {
        const char *g07;
        const char *expected;
    } cases[] = {
        {"10005020/010125/001", "10005020/010125/001"},     // 19 characters: complete
        {"10005020/010125/01", "DEFAULT"},                  // 18: replaced
        {"", "DEFAULT"},
        {"10005020/010125/00123", "10005020/010125/00123"}, // a longer one as it is
    };
    // The limit is 19 characters, 8 + 6 + 3 digits and two slashes. A shorter number is taken as
    // incomplete and gives way to the default, an empty one too.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.g07);
        ASSERT_TRUE(file->setValue("G07", QString::fromLatin1(c.g07)));
        EXPECT_EQ(GetDiskRegNumber(*file, QStringLiteral("DEFAULT")), QLatin1String(c.expected));
    }
    // G07 still holds the last case, 21 characters long, so the complete number stays and the
    // default is not written over it.
    SetDiskRegNumber(*file, QStringLiteral("DEFAULT"));
    EXPECT_EQ(written("G07").toString(), "10005020/010125/00123");

    // With no G07 column in the record set the answer is an empty text, not the default.
    auto noNumber = Recordset::open(db, QStringLiteral("SELECT G023 FROM G"));
    EXPECT_EQ(GetDiskRegNumber(*noNumber, QStringLiteral("DEFAULT")), "");
}

TEST_F(FieldRulesTest, TheSenderOfAnImportIsItsReceiverInOneLineCutToTheColumn)
{
    set("G011", "ИМ");
    set("G022", "Отправитель");
    set("G082", "ООО  \"Получатель\"\r\nфилиал");
    set("G083", "г. Москва,\nул. Ленина");
    // For "ИМ" the texts come from G082 and G083, and the G022 set above is passed over. Double
    // spaces and line breaks become one space before the cut, so the 12 characters of G022 end
    // within the name: ООО, a space, the quote and seven letters. This call passes true and gets
    // upper case.
    WriteSenderFields(*archive, *file, true);
    EXPECT_EQ(written("G022").toString(), "ООО \"ПОЛУЧАТ");
    EXPECT_EQ(written("G023").toString(), "Г. МОСКВА, УЛ. ЛЕНИНА");

    set("G011", "ЭК");
    set("G023", "Адрес");
    // For "ЭК" the sender's own G022 and G023 are taken. The last argument is left out and the
    // letters keep their case.
    WriteSenderFields(*archive, *file);
    EXPECT_EQ(written("G022").toString(), "Отправитель");
    EXPECT_EQ(written("G023").toString(), "Адрес");

    // A target without G022 gets no sender texts.
    auto goods = Recordset::open(db, QStringLiteral("SELECT * FROM G"));
    ASSERT_TRUE(goods->addNew());
    WriteSenderFields(*archive, *goods);
    EXPECT_TRUE(goods->value("G023").isNull());
    EXPECT_TRUE(answers.shown().isEmpty()) << answers.texts().join('\n').toStdString();
}

TEST_F(FieldRulesTest, PackageTextsFoldIntoKindsCountsAndMarks)
{
    // A part such as "CT-10" splits at the dash into kind and count. A kind without a count takes
    // the number of places ("CT" with 7 gives 7), a count that is no number gives 0, and blank
    // parts are skipped. "CTN-12шт" shows that the kind is cut to two letters and that the digits
    // at the start of the count are used. Goods without packing give "NE" and 0 when a code
    // follows the slash, and three empty texts when none does. Commas in the marks become
    // semicolons, except beside "NE".
    const struct
    {
        const char *text;
        int places;
        const char *marks;
        const char *kinds;
        const char *counts;
        const char *outMarks;
    } cases[] = {
        {"CT-10, PK-5", 15, "A, B", "CT;PK", "10;5", "A; B"},
        {"без упаковки/NE", 3, "м1,м2", "NE", "0", "м1,м2"},
        {"БЕЗ УПАКОВКИ/NE", 3, "м", "NE", "0", "м"},
        {"без упаковки", 3, "м", "", "", ""},
        {"CT", 7, "", "CT", "7", ""},
        {"CTN-12шт, ,PK-x", 2, "", "CT;PK", "12;0", ""},
        {"", 4, "z,", "", "", "z;"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        // The outputs start as "old" so that a result left unwritten fails, also where an empty
        // text is expected.
        QString kinds = "old", counts = "old", marks = "old";
        ParsePackagesText(QString::fromUtf8(c.text), c.places, QString::fromUtf8(c.marks), kinds, counts, marks);
        EXPECT_EQ(kinds, QString::fromUtf8(c.kinds));
        EXPECT_EQ(counts, QString::fromUtf8(c.counts));
        EXPECT_EQ(marks, QString::fromUtf8(c.outMarks));
    }
}

TEST_F(FieldRulesTest, PackageColumnsComeFromThePackageRowsOrTheGoodsTexts)
{
    gSystemDb = std::make_unique<Database>();
    ASSERT_TRUE(gSystemDb->open(home.filePath(QStringLiteral("SYSQEN.db"))));
    // Version 518 is added to the version table first, so that the version object made below can
    // be switched to it. The fixture itself works with format 400.
    ASSERT_TRUE(gSystemDb->executeScript(QStringLiteral("INSERT INTO DOST_VERSIONS (ID, VER_TMPL, VER_NAME) VALUES (2, '518', '518')")));
    gCustVerDost = std::make_unique<clsCustProgVer>();
    gCustVerDost->Initialize(QStringLiteral("Доставка"), QStringLiteral("DOST_VERSIONS"), QStringLiteral("518"),
                             QStringLiteral("Версия АРМ Доставка"));
    gCustVerDost->setActiveVersion(QStringLiteral("518"));
    // The package columns depend on the format, so the test stops here if 518 did not become the
    // active version.
    ASSERT_EQ(gCustVerDost->VersionValue(), 518);
    // Item 2 has two rows to be joined and item 3 has one that must stay out. The document number
    // contains a quote, which a lookup has to survive.
    ASSERT_TRUE(db.executeScript(QStringLiteral(
        "CREATE TABLE P (ND VARCHAR(50), G32 SMALLINT, NPP SMALLINT, G318 VARCHAR(9), G314 VARCHAR(9), G313 VARCHAR(9));"
        "INSERT INTO P VALUES ('N''1', 2, 1, 'ct', '10', 'a');"
        "INSERT INTO P VALUES ('N''1', 2, 2, 'pk', '5', 'bbbbb');"
        "INSERT INTO P VALUES ('N''1', 3, 1, 'xx', '1', 'c');")));
    auto packages = Recordset::open(db, QStringLiteral("SELECT * FROM P ORDER BY ND, G32, NPP"));
    set("G32", 2);
    // The rows of item 2 are joined with semicolons in NPP order and put in upper case. The marks
    // come to "A;BBBBB", seven characters for a column of six.
    WritePackagesFields(*file, packages.get(), *archive, QStringLiteral("N'1"), true);
    EXPECT_EQ(written("G318").toString(), "CT;PK");
    EXPECT_EQ(written("G314").toString(), "10;5");
    EXPECT_EQ(written("G313").toString(), "A;BBBB");  // cut to the column

    set("G32", 4);
    set("G318", "без упаковки/NE");
    set("G311", "3");
    set("G313", "m1,m2");
    // Item 4 has no rows in P, so the columns are parsed from the goods texts in G318, G311 and
    // G313, by the rules of the previous test.
    WritePackagesFields(*file, packages.get(), *archive, QStringLiteral("N'1"), false);
    EXPECT_EQ(written("G318").toString(), "NE");
    EXPECT_EQ(written("G314").toString(), "0");
    EXPECT_EQ(written("G313").toString(), "m1,m2");

    // Other kinds and older formats keep the mapped columns.
    kind = 5;
    set("G318", "CT-1");
    // "NE" is left from the call before. Had kind 5 been handled, "CT-1" would have given "CT".
    WritePackagesFields(*file, nullptr, *archive, QStringLiteral("N'1"), false);
    EXPECT_EQ(written("G318").toString(), "NE");
    EXPECT_TRUE(answers.shown().isEmpty());
    gCustVerDost.reset();
    gSystemDb.reset();
}

TEST_F(FieldRulesTest, OnceAdmIsACodeInTheFile)
{
    const struct
    {
        QVariant archive;
        int code;
    } writing[] = {{true, 1}, {false, 2}, {DbTypes::null(), 2}};
    // Null is written as 2 just like false, so it comes back from the file as false and not as
    // null.
    for (const auto &c : writing) {
        set("ONCE_ADM", c.archive);
        ConvertOnceAdm(true, *archive, *file);
        EXPECT_EQ(written("ONCE_ADM").toInt(), c.code);
    }
    const struct
    {
        QVariant code;
        bool value;
    } reading[] = {{1, true}, {2, false}, {0, false}, {DbTypes::null(), false}};
    // Code 1 alone reads as true; 2, 0 and null all give false. The source record comes first in
    // the call, so the two records change places with the direction.
    for (const auto &c : reading) {
        ASSERT_TRUE(file->setValue("ONCE_ADM", c.code));
        ConvertOnceAdm(false, *file, *archive);
        EXPECT_EQ(archive->value("ONCE_ADM").toBool(), c.value);
    }
}

TEST_F(FieldRulesTest, DriversAreCopiedForRoadTransportOnly)
{
    set("FIO_DRIVER", "Иванов");
    set("PASS_DRIVER", "");
    set("G251", "20");
    set("G26", "30");
    // G251 decides when it is filled: its 20 stops the copy although G26 holds 30.
    ConvertDriverFields(*archive, *file, true);
    EXPECT_TRUE(written("DRIVER_FIO").isNull());

    set("G251", "");
    // With G251 empty, G26 is used instead, and its 30 counts as road transport.
    ConvertDriverFields(*archive, *file, true);
    EXPECT_EQ(written("DRIVER_FIO").toString(), "Иванов");
    EXPECT_TRUE(written("DRIVERPASS").isNull()); // an empty passport is not copied

    kind = 9;
    ASSERT_TRUE(file->setValue("DRIVER_FIO", "Петров"));
    // Kind 9 leaves the columns alone, so the name put into the file beforehand survives.
    ConvertDriverFields(*archive, *file, true);
    EXPECT_EQ(written("DRIVER_FIO").toString(), "Петров");
}

TEST_F(FieldRulesTest, ContainersAndTheBox44NumberAreComposedForTheFile)
{
    gUpperCase = true;
    set("G3160", "2");
    set("G3161", "abcu1234567, abcu7654321");
    // The count comes from G3160 and the list from G3161. The heading takes 23 of the column's 30
    // characters, which leaves room for seven characters of the first number.
    WriteContainersText(*archive, *file);
    EXPECT_EQ(written("G3161").toString(), "КОНТЕЙНЕРОВ-2. НОМЕРА: ABCU123");

    set("ND", "N'1");
    set("G32", 1);
    set("G442REGNU", "10005/1");
    // Saves the pending record, so that table A really holds item 1 of document N'1 when the
    // number is copied.
    ASSERT_TRUE(archive->update());
    const struct
    {
        QVariant g011;
        const char *expected;
    } cases[] = {{"ЭК", ""}, {"тр", "10005/1"}, {DbTypes::null(), "10005/1"}};
    for (const auto &c : cases) {
        // Emptied before each case, or a number copied earlier could pass for the result of the
        // next one.
        ASSERT_TRUE(file->setValue("G442REGNU", DbTypes::null()));
        ASSERT_TRUE(file->setValue("G011", c.g011));
        CopyBox44RegNumber(*archive, *file, QStringLiteral("N'1"));
        EXPECT_EQ(file->value("G442REGNU").toString(), QLatin1String(c.expected));
    }
    EXPECT_TRUE(answers.shown().isEmpty());
}

TEST_F(FieldRulesTest, TransportMeansTextsFillTheirColumnsOrADashWhenAsked)
{
    ASSERT_TRUE(db.executeScript(QStringLiteral("CREATE TABLE T (GB1 VARCHAR(20), GB21 VARCHAR(20), G183 VARCHAR(5), G213 VARCHAR(5))")));
    auto means = Recordset::open(db, QStringLiteral("SELECT * FROM T"));
    ASSERT_TRUE(means->addNew());
    // Box 18 of the document counts one vehicle, whose number is a row of the transport means.
    gArchiveDb = std::make_unique<Database>();
    openFromScript(*gArchiveDb, "QEN");
    ASSERT_TRUE(gArchiveDb->executeScript(QStringLiteral(
        "INSERT INTO QENPRIM (ND, G183, G213) VALUES ('N/1', '1', NULL);"
        "INSERT INTO GTDDKD (ND, NGR, NTRANS) VALUES ('N/1', '18', ' А123ВС ')")));
    set("ND", "N/1");
    kind = 1;
    // The number arrives without the spaces stored around it. No transport row for box 21 exists
    // and G213 is null, so GB21 repeats the number of box 18.
    WriteTransportMeansTexts(*archive, *means);
    EXPECT_EQ(means->value("GB1").toString(), "А123ВС");
    EXPECT_EQ(means->value("GB21").toString(), "А123ВС"); // an import's box 21 falls back on box 18

    // Without a count in G183 the vehicle's row, which is still there, is not used. GB1 then gets
    // the dash, as the setting is on and the target's own G183 is filled.
    ASSERT_TRUE(gArchiveDb->executeScript(QStringLiteral("UPDATE QENPRIM SET G183 = NULL")));
    ASSERT_TRUE(means->setValue("GB1", DbTypes::null()));
    ASSERT_TRUE(means->setValue("GB21", DbTypes::null()));
    ASSERT_TRUE(means->setValue("G183", "x"));
    gAlwaysFillGB18 = true;
    WriteTransportMeansTexts(*archive, *means);
    gAlwaysFillGB18 = false;
    EXPECT_EQ(means->value("GB1").toString(), "-");
    EXPECT_TRUE(means->value("GB21").isNull()); // no box 21 value to stand for
    gArchiveDb.reset();
}

TEST_F(FieldRulesTest, DeliveryColumnsFollowTheJournalAndTheSetting)
{
    ASSERT_TRUE(db.executeScript(QStringLiteral(
        "CREATE TABLE D (G35 DOUBLE, VES_T DOUBLE, G33_DELIV VARCHAR(9), G35_DELIV DOUBLE, G221_DELIV VARCHAR(3))")));
    auto rows = Recordset::open(db, QStringLiteral("SELECT * FROM D"));
    auto target = Recordset::open(db, QStringLiteral("SELECT * FROM D"));
    ASSERT_TRUE(rows->addNew() && target->addNew());
    ASSERT_TRUE(rows->setValue("G35", 12.5) && rows->setValue("VES_T", 7.25));
    // Puts known values in the target before a call, so that a kept, a cleared and an overwritten
    // column can be told apart.
    const auto reset = [&] {
        ASSERT_TRUE(target->setValue("G33_DELIV", "code") && target->setValue("G35_DELIV", 1.0));
    };
    kind = 6;
    reset();
    gDelivInMdpTo = true;
    // For kind 6 the setting decides. When on, G35_DELIV takes G35 and the code stays; when off,
    // both columns are cleared.
    SetDeliveryFields(*rows, *target);
    EXPECT_DOUBLE_EQ(target->value("G35_DELIV").toDouble(), 12.5);
    EXPECT_EQ(target->value("G33_DELIV").toString(), "code");
    gDelivInMdpTo = false;
    SetDeliveryFields(*rows, *target);
    EXPECT_TRUE(target->value("G35_DELIV").isNull());
    EXPECT_TRUE(target->value("G33_DELIV").isNull());
    kind = 14;
    reset();
    // Kind 14 takes the weight from VES_T, 7.25 instead of 12.5, although the setting is still
    // off.
    SetDeliveryFields(*rows, *target);
    EXPECT_DOUBLE_EQ(target->value("G35_DELIV").toDouble(), 7.25);
    kind = 0;
    reset();
    // Kind 0 has no delivery columns to fill, so the 1.0 from reset() remains.
    SetDeliveryFields(*rows, *target);
    EXPECT_DOUBLE_EQ(target->value("G35_DELIV").toDouble(), 1.0);
}

} // namespace

// A record read from disk takes its kind columns and, where empty, the workstation's border point.
TEST_F(FieldRulesTest, TheKindColumnsOfARecordReadFromDiskBringTheBorderPoint)
{
    // The guard restores the border point when the test ends, also after a failed assertion.
    const QScopedValueRollback<QString> point(gBorderPointId, QStringLiteral("10612"));
    ASSERT_TRUE(db.executeScript(QStringLiteral("CREATE TABLE P (ND VARCHAR(20), TransitCase VARCHAR(1), "
                                                "DESIGN_PPP VARCHAR(10))")));
    auto page = Recordset::open(db, QStringLiteral("SELECT * FROM P"));
    // The new record has no DESIGN_PPP yet, which is the condition for the border point to be
    // filled in.
    ASSERT_TRUE(page && page->addNew());
    SetJournalTypeFields(*page, 9);
    EXPECT_EQ(page->value("TransitCase").toString(), QStringLiteral("В"));
    EXPECT_EQ(page->value("DESIGN_PPP").toString(), QStringLiteral("10612"));
}
