/*
 * Covers the samples a user keeps for boxes: texts saved in the registry and later put back into
 * forms or into database records. A value is named by a prefix, the table of the box's data
 * control and the field, as in QENPRIM&DOP#Head.G021, so header and goods boxes of the same field
 * do not mix. Some fields form a group that is saved and inserted together, depending on the kind
 * of document. The tests write through one routine, often restart, and then read through another
 * or directly from the registry. The last test checks the move from older names that lack the
 * table part.
 */
#include "foundation/ui/BoundBoxes.h"
#include "BoxTestHome.h"

#include "documents/boxes/BoxControl.h"
#include "documents/boxes/BoxServices.h"
#include "documents/boxes/mdlGrafaTemplates.h"
#include "foundation/db/DataControl.h"
#include "foundation/db/Database.h"
#include "foundation/db/Recordset.h"
#include "foundation/db/zavUtilitiesDBEngine.h"
#include "foundation/registry/clsRegistry.h"

#include <QStringList>

namespace {

const QString SamplesKey = QStringLiteral("Software\\ZAV\\QEN\\MAIN\\Defaults QEN");

class mdlGrafaTemplatesTest : public BoxTestHome
{
protected:
    void SetUp() override
    {
        BoxTestHome::SetUp();
        // The table named after FROM becomes the part after # in the sample names, here Head and
        // Goods.
        head.recordSource = "SELECT * FROM Head WHERE ND = '1'";
        goods.recordSource = "SELECT * FROM Goods ORDER BY G32";
        form->setProperty("DocId", 0);
    }
    void TearDown() override
    {
        BoxTestHome::TearDown();
    }

    // The suffix _g keeps object names apart when a test has the same field in both tables. The
    // data controls are told apart by address, so pass the fixture's own members.
    template <typename Box = QLineEdit>
    Box *bound(const QString &field, DataControl &data, const QString &text = QString())
    {
        Box *b = box<Box>("txt" + field + (&data == &goods ? "_g" : ""), field);
        BoundBoxes::bind(b, field, &data);
        BoxControl::setText(b, text);
        return b;
    }

    static QString stored(const QString &name)
    {
        // The marker stands for a value that is absent, which lets the tests tell it from a sample
        // stored as an empty text.
        return Registry().GetValueAsString(HKEY_CURRENT_USER, SamplesKey, name, "<none>");
    }
    static void store(const QString &name, const QString &text)
    {
        // ASSERT leaves just this function, which is why it returns void; the calling test records
        // the failure but goes on.
        ASSERT_TRUE(Registry().PutString(HKEY_CURRENT_USER, SamplesKey, name, text));
    }
    static QStringList names()
    {
        QStringList list;
        Registry().EnumValues(HKEY_CURRENT_USER, SamplesKey, list);
        return list;
    }

    DataControl head;
    DataControl goods;
};

TEST_F(mdlGrafaTemplatesTest, LineBreaksAreStoredAsTheCurrencySignAndReadBackAsCrLf)
{
    auto *memo = bound<QPlainTextEdit>("G31", head, "первая\r\nвторая");
    mdlGrafaTemplates::SaveSampleValue(form.get(), memo, false);
    // The two characters CR LF become one sign, U+00A4, so the sample stays on a single line.
    EXPECT_EQ(stored("QENPRIM&DOP#Head.G31"), QString("первая") + QChar(0xA4) + "вторая");

    restart();
    // The box is emptied first, so the text seen afterwards can only come from the stored sample.
    memo->clear();
    mdlGrafaTemplates::PutSampleValue(form.get(), memo, false);
    // The widget shows the break as a lone LF, while ReadSampleString returns the full CR LF.
    EXPECT_EQ(memo->toPlainText(), "первая\nвторая");
    EXPECT_EQ(mdlGrafaTemplates::ReadSampleString("QENPRIM&DOP#Head", "G31"), "первая\r\nвторая");
}

TEST_F(mdlGrafaTemplatesTest, GroupsOfBoxes)
{
    // The kind decides the group: G023 brings four fields for kind 0, two for 5 and 11, and just
    // itself for 12. A field can also lead to a group that does not contain it, as G315 and
    // REG_TIME do, and a field without a group comes back alone.
    const struct
    {
        int kind;
        const char *field;
        const char *group;
    } cases[] = {
        {0, "G023", "G021,G022,G023,M021"},
        {3, "M021", "G021,G022,G023,M021"},
        {0, "G315", "G311,G312,G313,G314,G318,G3160,G3161"},
        {2, "REG_TIME", "G541,G503,G504,G505,DeliverTo"},
        {2, "G54", "G541,G503,G504,G505,DeliverTo"}, // that row takes any part of its names
        {0, "G501", "INN_DRIVER,CNTRYDRIVE,G501,G502"},
        {0, "g023", "g023"},                          // names are compared exactly
        {5, "G023", "G022,G023"},
        {11, "G023", "OTPRAV,G023"},
        {12, "G023", "G023"},
        {5, "G021", "G021"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(mdlGrafaTemplates::SampleGroup(c.kind, c.field).join(','), c.group) << c.kind << " " << c.field;
    }
}

TEST_F(mdlGrafaTemplatesTest, RememberAndInsertRoundTripAGroupOfTheActiveBox)
{
    QLineEdit *g021 = bound("G021", head, "ООО Отправитель");
    QLineEdit *g022 = bound("G022", head, "Москва");
    QLineEdit *g023 = bound("G023", head, "ул. Лесная, 1");
    QLineEdit *m021 = bound("M021", head, "7701");
    QLineEdit *other = bound("G33", head, "8703");
    form->show();
    // ActiveControlSample works from the focused box, so G023 selects the group; G33 is filled as
    // well but lies outside it.
    g023->setFocus();

    mdlGrafaTemplates::ActiveControlSample(0, form.get()); // "Запомнить как образец"
    EXPECT_EQ(stored("QENPRIM&DOP#Head.G021"), "ООО Отправитель");
    EXPECT_EQ(stored("QENPRIM&DOP#Head.M021"), "7701");
    EXPECT_EQ(stored("QENPRIM&DOP#Head.G33"), "<none>");

    restart();
    for (QLineEdit *b : {g021, g022, g023, m021, other})
        b->clear();
    // A hidden member of the group has a stored sample but must stay empty, while its visible
    // neighbours are filled.
    m021->hide();
    mdlGrafaTemplates::ActiveControlSample(1, form.get()); // "Вставить образец"
    EXPECT_EQ(g021->text(), "ООО Отправитель");
    EXPECT_EQ(g022->text(), "Москва");
    EXPECT_EQ(g023->text(), "ул. Лесная, 1");
    EXPECT_EQ(m021->text(), ""); // hidden boxes are not written
    EXPECT_EQ(other->text(), "");
    EXPECT_EQ(answers.shown().size(), 0);
}

TEST_F(mdlGrafaTemplatesTest, StoringFromBox315StoresTheGroupOfBox31WithoutIt)
{
    for (const char *field : {"G311", "G312", "G313", "G314", "G315", "G318", "G3160", "G3161"})
        bound(field, goods, QString(field).toLower());
    // The third argument asks for the whole group and not just for the given box.
    mdlGrafaTemplates::SaveSampleValue(form.get(), form->findChild<QWidget *>("txtG315_g"), true);
    QStringList expected;
    for (const char *field : {"G311", "G312", "G313", "G314", "G318", "G3160", "G3161"})
        expected << QString("QENPRIM&DOP#Goods.") + field;
    // The complete list of stored names is compared, so a sample for G315 itself or for any other
    // field would fail the test.
    EXPECT_EQ(names(), expected);
}

TEST_F(mdlGrafaTemplatesTest, AFieldTheFormLacksKeepsItsStoredSample)
{
    store("QENPRIM&DOP#Head.M021", "7701");
    store("QENPRIM&DOP#Head.G022", "Тверь");
    QLineEdit *g021 = bound("G021", head, "ООО Новое");
    bound("G022", head, "");
    bound("G023", head, "");
    // Saving the group treats its members differently: G021 is replaced by the new text, G022 by
    // its empty text, and M021, which has no box here, keeps the old sample.
    mdlGrafaTemplates::SaveSampleValue(form.get(), g021, true);
    EXPECT_EQ(stored("QENPRIM&DOP#Head.G021"), "ООО Новое");
    EXPECT_EQ(stored("QENPRIM&DOP#Head.M021"), "7701"); // no box on this form
    EXPECT_EQ(stored("QENPRIM&DOP#Head.G022"), "");     // an emptied box replaces the sample
}

TEST_F(mdlGrafaTemplatesTest, HeaderAndGoodsColumnsHaveTheirOwnSamplesAndEmptyOnesAreNeverWritten)
{
    QLineEdit *inHead = bound("G33", head, "head");
    QLineEdit *inGoods = bound("G33", goods, "goods");
    mdlGrafaTemplates::SaveSampleValue(form.get(), inHead, false);
    mdlGrafaTemplates::SaveSampleValue(form.get(), inGoods, false);
    // One box holds a different text and the other is empty. Both get their sample, so filling a
    // form replaces what was typed.
    inHead->setText("typed");
    inGoods->clear();
    mdlGrafaTemplates::PutSamplesIntoForm(form.get());
    EXPECT_EQ(inHead->text(), "head");
    EXPECT_EQ(inGoods->text(), "goods");

    // A stored empty sample is treated as no sample when inserting, so the typed text survives.
    store("QENPRIM&DOP#Head.G33", "");
    inHead->setText("kept");
    mdlGrafaTemplates::PutSampleValue(form.get(), inHead, true);
    EXPECT_EQ(inHead->text(), "kept");

    // A box without a data control stores under the prefix alone.
    QLineEdit *free = box("txtFree", "NOTE");
    free->setText("x");
    mdlGrafaTemplates::SaveSampleValue(form.get(), free, false);
    EXPECT_EQ(stored("QENPRIM&DOP.NOTE"), "x");
}

class SampleRecordsTest : public mdlGrafaTemplatesTest
{
protected:
    void SetUp() override
    {
        mdlGrafaTemplatesTest::SetUp();
        Database::Options create;
        create.create = true;
        ASSERT_TRUE(db.open(home.filePath("ARC.db"), create));
        ASSERT_TRUE(db.execute("CREATE TABLE Goods (Id INTEGER PRIMARY KEY, G32 SMALLINT, G31 VARCHAR(40), "
                               "G33 VARCHAR(10), G35 DOUBLE)"));
        // The two records cover the different states of a field: filled, NULL and empty text. NULL
        // and empty text must both count as empty.
        ASSERT_TRUE(db.execute("INSERT INTO Goods (G32, G31, G33) VALUES (1, 'есть', NULL)"));
        ASSERT_TRUE(db.execute("INSERT INTO Goods (G32, G31, G33) VALUES (2, NULL, '')"));
        store("QENPRIM&DOP#Goods.G31", QString("строка") + QChar(0xA4) + "вторая");
        store("QENPRIM&DOP#Goods.G33", "8703");
        // The sample is text with a decimal comma, but the column is numeric, so it must arrive as
        // 12.5.
        store("QENPRIM&DOP#Goods.G35", "12,5");
        // A header sample for a field that Goods also has; it must not get into the goods records.
        store("QENPRIM&DOP#Head.G33", "header sample");
        // Opened after the inserts so that both records are in the set, ordered by G32.
        rs = Recordset::open(db, "SELECT * FROM Goods ORDER BY G32");
        ASSERT_TRUE(rs);
    }

    // Asks the database with a query of its own, so a value that was set in the recordset but not
    // saved would not be seen.
    QVariant value(int g32, const QString &field)
    {
        return zavUtilitiesDB::SqlSelectValue(db, "SELECT " + field + " FROM Goods WHERE G32 = " + QString::number(g32));
    }

    Database db;
    // Declared after db and therefore destroyed before it, so the recordset does not outlive its
    // database.
    std::unique_ptr<Recordset> rs;
};

TEST_F(SampleRecordsTest, OnlyEmptyKeepsFilledFieldsAndOtherwiseEverySampleIsWritten)
{
    // Goes through all records by itself. With true, G31 of record 1 keeps its text, while the
    // NULL in record 2 is filled.
    mdlGrafaTemplates::FillRecordsetFromSamples(11, *rs, true);
    EXPECT_EQ(value(1, "G31").toString(), "есть");
    EXPECT_EQ(value(2, "G31").toString(), "строка\r\nвторая");
    EXPECT_EQ(value(1, "G33").toString(), "8703");
    EXPECT_EQ(value(2, "G33").toString(), "8703");
    EXPECT_DOUBLE_EQ(value(1, "G35").toDouble(), 12.5);

    // The pass over all records has moved the position, so the set is put back on record 1 for the
    // call that fills a single record.
    ASSERT_TRUE(rs->moveFirst());
    // With false the filled G31 is overwritten too. The query below finds the new text, so an
    // existing record is saved by the call itself.
    mdlGrafaTemplates::FillRecordFromSamples(11, *rs, false);
    EXPECT_EQ(value(1, "G31").toString(), "строка\r\nвторая");
    EXPECT_EQ(value(1, "G32").toInt(), 1); // no sample, untouched
    EXPECT_EQ(answers.shown().size(), 0);
}

TEST_F(SampleRecordsTest, ARecordBeingAddedIsLeftForTheCallerToUpdate)
{
    ASSERT_TRUE(rs->addNew());
    rs->setValue("G32", 3);
    mdlGrafaTemplates::FillRecordFromSamples(0, *rs, false);
    // The new record is still being added: its fields are filled, but storing it is left to the
    // update() below.
    EXPECT_EQ(rs->editMode(), Recordset::EditAdd);
    EXPECT_EQ(rs->value("G33").toString(), "8703");
    ASSERT_TRUE(rs->update());
    EXPECT_EQ(value(3, "G33").toString(), "8703");
}

TEST_F(mdlGrafaTemplatesTest, TheOldNamingIsMigratedOnceUnderEachKindsHeaderTable)
{
    // Nothing stored yet: nothing to do, and no key is made.
    EXPECT_TRUE(mdlGrafaTemplates::MigrateSamples2009());
    EXPECT_FALSE(Registry().SubKeyExists(HKEY_CURRENT_USER, SamplesKey));

    // The old names have no table part. OTHER is a foreign prefix and has to stay as it is.
    store("QENPRIM&DOP.G021", "отправитель");
    store("QENPRIM&DOP.G022", "адрес");
    store("OTHER.G021", "чужое");

    EXPECT_TRUE(mdlGrafaTemplates::MigrateSamples2009());
    EXPECT_EQ(stored("QENPRIM&DOP#QENPRIM.G021"), "отправитель");
    EXPECT_EQ(stored("QENPRIM&DOP#QENPRIM.G022"), "адрес");
    EXPECT_EQ(stored("QENPRIM&DOP.G021"), "<none>");
    EXPECT_EQ(stored("OTHER.G021"), "чужое");
    EXPECT_EQ(stored("QENPRIM&DOP#JTIR_XX.G021"), "<none>"); // moved once, not copied empty
    // This flag is what makes the migration run once; later calls look at it and leave the names
    // alone.
    EXPECT_TRUE(Registry().GetValueAsBoolean(HKEY_CURRENT_USER, SamplesKey, "Migrated2009", false));

    restart();
    // An old-style name that turns up after the migration stays where it is, because the flag is
    // already set, and the call still reports success.
    store("QENPRIM&DOP.G023", "later");
    EXPECT_TRUE(mdlGrafaTemplates::MigrateSamples2009());
    EXPECT_EQ(stored("QENPRIM&DOP.G023"), "later");
    EXPECT_EQ(stored("QENPRIM&DOP#QENPRIM.G021"), "отправитель");
}

} // namespace
