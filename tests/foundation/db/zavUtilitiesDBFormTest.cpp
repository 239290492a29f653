/*
 * Checks how a document form's edit boxes are written back to their tables and cleaned up on the
 * way. Each test starts from one stored row per table, with bound boxes filled from two open
 * recordsets. A test types into the boxes, saves or commits, then compares the stored values, the
 * box texts and the messages caught by the scripted answerer. Stored values are read back with
 * separate SQL, so a box that merely looks right does not pass.
 */
#include "foundation/db/Database.h"
#include "foundation/db/DataControl.h"
#include "foundation/db/Recordset.h"
#include "foundation/db/zavUtilitiesDBEngine.h"
#include "foundation/db/zavUtilitiesDBForm.h"
#include "foundation/text/mdlDecimalInString.h"
#include "support/ScriptedAnswerer.h"
#include "support/TempHome.h"

#include <QLineEdit>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// A document form: header boxes over Head and one goods box over Goods; both
// tables have a column Qty, so a same-named column of the other control shows up.
class SaveFormDataFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The separator is set before any box is filled, because the tests expect 2.5 to appear as
        // "2,5".
        mdlDecimalInString::SetLocaleDecimalSeparator(QStringLiteral(","));
        Database::Options create;
        create.create = true;
        ASSERT_TRUE(db.open(home.filePath(QStringLiteral("ARC.db")), create));
        ASSERT_TRUE(db.execute(QStringLiteral("CREATE TABLE Head (Id INTEGER PRIMARY KEY, Qty DOUBLE, "
                                              "Places SMALLINT, Day DATETIME, Note VARCHAR(20))")));
        ASSERT_TRUE(db.execute(QStringLiteral("CREATE TABLE Goods (Id INTEGER PRIMARY KEY, Qty DOUBLE, "
                                              "Name VARCHAR(20))")));
        ASSERT_TRUE(db.execute(QStringLiteral("INSERT INTO Head (Qty, Places, Day, Note) "
                                              "VALUES (2.5, 7, '2024-03-05 00:00:00', 'old')")));
        ASSERT_TRUE(db.execute(QStringLiteral("INSERT INTO Goods (Qty, Name) VALUES (4, 'g')")));
        open(head, QStringLiteral("SELECT * FROM Head"));
        open(goods, QStringLiteral("SELECT * FROM Goods"));
        qty = box("tQty", &head, "Qty");
        places = box("tPlaces", &head, "Places");
        day = box("tDate_0", &head, "Day");
        note = box("tNote", &head, "Note");
        goodsQty = box("tGoodsQty", &goods, "Qty");
        // Filling comes after binding and opening: a box takes its text from the column it is
        // bound to in the given control's recordset.
        zavUtilitiesDB::UpdateControls(&form, head);
        zavUtilitiesDB::UpdateControls(&form, goods);
    }

    // The separator is process-wide, so the comma must not carry over into later tests.
    void TearDown() override { mdlDecimalInString::SetLocaleDecimalSeparator(QString()); }

    void open(DataControl &data, const QString &sql)
    {
        data.database = &db;
        data.recordSource = sql;
        data.recordset = Recordset::open(db, sql);
        ASSERT_TRUE(data.recordset);
    }

    QLineEdit *box(const char *name, DataControl *data, const char *field)
    {
        auto *edit = new QLineEdit(&form);
        edit->setObjectName(QString::fromLatin1(name));
        zavUtilitiesDB::BindBox(edit, data, QString::fromLatin1(field));
        return edit;
    }

    static void typeInto(QLineEdit *edit, const QString &text)
    {
        edit->setText(text);
        // QLineEdit::setText clears the modified flag, so it is set afterwards to make the text
        // look like the user's own typing.
        edit->setModified(true);
    }

    QVariant stored(const QString &sql) { return zavUtilitiesDB::SqlSelectValue(db, sql); }

    // The order of the list matters: head has index 0 and goods index 1, and that index appears in
    // the error message.
    void save() { zavUtilitiesDB::SaveFormData(&form, {&head, &goods}); }

    // Members are destroyed in reverse order: the form with its boxes goes first, then the data
    // controls, then the database, and last the folder holding its file.
    TempHome home;
    Database db;
    DataControl head;
    DataControl goods;
    QWidget form;
    QLineEdit *qty = nullptr;
    QLineEdit *places = nullptr;
    QLineEdit *day = nullptr;
    QLineEdit *note = nullptr;
    QLineEdit *goodsQty = nullptr;
};

} // namespace

TEST_F(SaveFormDataFixture, ChangedBoxesAreWrittenAndEmptiedNumbersAndDatesBecomeNull)
{
    ScriptedAnswerer answers;
    typeInto(note, QStringLiteral("new"));
    typeInto(places, QString());
    // A date mask with no digits, only blanks and points, counts as an emptied date and is stored
    // as Null.
    typeInto(day, QStringLiteral("  .  .    "));
    EXPECT_TRUE(zavUtilitiesDB::HasEmptiedNumberOrDate(&form));
    save();
    EXPECT_TRUE(answers.shown().isEmpty());
    EXPECT_EQ(stored(QStringLiteral("SELECT Note FROM Head")).toString(), QStringLiteral("new"));
    EXPECT_TRUE(stored(QStringLiteral("SELECT Places FROM Head")).isNull());
    EXPECT_TRUE(stored(QStringLiteral("SELECT Day FROM Head")).isNull());
    // Qty was not typed into, so its stored value must survive the save.
    EXPECT_EQ(stored(QStringLiteral("SELECT Qty FROM Head")).toDouble(), 2.5);
    EXPECT_TRUE(places->text().isEmpty());
    EXPECT_TRUE(day->text().isEmpty());
    EXPECT_FALSE(zavUtilitiesDB::HasEmptiedNumberOrDate(&form));
}

TEST_F(SaveFormDataFixture, ANumberWithAStrayCharacterIsCorrectedWithAMessage)
{
    ScriptedAnswerer answers;
    // Only the digits before the stray character are kept: "12a5" becomes 12, not 125. The message
    // names the column Places, not the box tPlaces.
    typeInto(places, QStringLiteral("12a5"));
    save();
    ASSERT_EQ(answers.texts().size(), 1);
    EXPECT_EQ(answers.texts().first(),
              QStringLiteral("При сохранении документа было откорректировано нечисловое значение в поле Places"));
    EXPECT_EQ(stored(QStringLiteral("SELECT Places FROM Head")).toInt(), 12);
    EXPECT_EQ(places->text(), QStringLiteral("12"));
}

TEST_F(SaveFormDataFixture, SavingWithoutChangesOrWithoutRecordsetsIsSilent)
{
    ScriptedAnswerer answers;
    save();
    EXPECT_TRUE(answers.shown().isEmpty());
    typeInto(note, QStringLiteral("kept"));
    // Without recordsets the save has nowhere to write: the typed text stays in the box and the
    // table keeps "old".
    head.recordset.reset();
    goods.recordset.reset();
    save();
    EXPECT_TRUE(answers.shown().isEmpty());
    EXPECT_EQ(note->text(), QStringLiteral("kept"));
    EXPECT_EQ(stored(QStringLiteral("SELECT Note FROM Head")).toString(), QStringLiteral("old"));
}

TEST_F(SaveFormDataFixture, AnEmptiedColumnIsNulledOnlyInItsOwnDataControl)
{
    ScriptedAnswerer answers;
    typeInto(goodsQty, QString());
    typeInto(places, QString()); // the header gets its own second pass
    save();
    EXPECT_TRUE(stored(QStringLiteral("SELECT Qty FROM Goods")).isNull());
    EXPECT_TRUE(stored(QStringLiteral("SELECT Places FROM Head")).isNull());
    // Head.Qty shares its name with the emptied Goods.Qty but must keep 2.5, even though Head is
    // nulling a column of its own in the same save.
    EXPECT_EQ(stored(QStringLiteral("SELECT Qty FROM Head")).toDouble(), 2.5);
    EXPECT_EQ(qty->text(), QStringLiteral("2,5"));
}

TEST_F(SaveFormDataFixture, AFailedWriteIsReportedWithTheIndexOfTheDataControl)
{
    ScriptedAnswerer answers({1});
    typeInto(goodsQty, QStringLiteral("3"));
    // The snapshot replaces the recordset after the box was filled, so the changed box meets a
    // recordset that refuses the write.
    goods.recordset = Recordset::open(db, QStringLiteral("SELECT * FROM Goods"), Recordset::Snapshot);
    save();
    ASSERT_EQ(answers.texts().size(), 1);
    EXPECT_TRUE(answers.texts().first().contains(
        QStringLiteral("при сохранении данных (вероятно, изменения не сохранены) (1)")));
}

TEST_F(SaveFormDataFixture, CommittingTheActiveBoxCleansItByItsColumnType)
{
    ScriptedAnswerer answers;
    struct Case { QLineEdit *box; QString typed; QString expected; };
    // The number loses its blanks and gets the locale separator, and the two-digit year 24 is
    // widened to 2024.
    const Case cases[] = {
        {qty, QStringLiteral(" 1.5 "), QStringLiteral("1,5")},
        {qty, QString(), QString()},
        {day, QStringLiteral("05.03.24"), QStringLiteral("05.03.2024")},
        {note, QStringLiteral(" 1.5 "), QStringLiteral(" 1.5 ")}, // a text column is left alone
    };
    for (const Case &c : cases) {
        typeInto(c.box, c.typed);
        QWidget *control = c.box;
        zavUtilitiesDB::CommitActiveControl(&form, control);
        EXPECT_EQ(c.box->text(), c.expected) << c.typed.toStdString();
    }
    // With neither a form nor an active control the call must do nothing and stay silent.
    QWidget *none = nullptr;
    zavUtilitiesDB::CommitActiveControl(nullptr, none);
    EXPECT_EQ(none, nullptr);
    EXPECT_TRUE(answers.shown().isEmpty());
}
