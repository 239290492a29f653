/*
 * Checks that committing the active box rewrites its text according to the type of the database
 * column it is bound to. The fixture creates two small tables, opens a recordset on each through a
 * DataControl, and binds line edits to their columns. A test then types into a box, hands it to
 * DocumentBinder::commitActiveControl and compares the text left in it. The decimal separator is
 * shared state, so it is set before each test and reset afterwards.
 */
#include "foundation/db/Database.h"
#include "foundation/db/DataControl.h"
#include "foundation/db/Recordset.h"
#include "foundation/db/zavUtilitiesDBEngine.h"
#include "documents/session/DocumentBinder.h"
#include "foundation/ui/BoundBoxes.h"
#include "foundation/text/mdlDecimalInString.h"
#include "support/ScriptedAnswerer.h"
#include "support/TempHome.h"

#include <QLineEdit>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// A form with boxes over Head and one box over Goods, bound by their columns.
class ActiveControlCommitTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A comma makes the conversion visible: a typed 1.5 has to come out as 1,5, which a point
        // as separator would not show.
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
    }

    // The separator is set through a static call and would otherwise carry the comma over into
    // later tests.
    void TearDown() override { mdlDecimalInString::SetLocaleDecimalSeparator(QString()); }

    // The tables must exist and hold their rows by now. A failed assertion here leaves only this
    // helper, so SetUp goes on, but the test body is then skipped.
    void open(DataControl &data, const QString &sql)
    {
        data.database = &db;
        data.recordSource = sql;
        data.recordset = Recordset::open(db, sql);
        ASSERT_TRUE(data.recordset);
    }

    // The form owns the box as its parent, so the pointers kept in the fixture are never deleted
    // by hand.
    QLineEdit *box(const char *name, DataControl *data, const char *field)
    {
        auto *edit = new QLineEdit(&form);
        edit->setObjectName(QString::fromLatin1(name));
        BoundBoxes::bind(edit, QString::fromLatin1(field), data);
        return edit;
    }

    // The order matters: setText clears the modified mark, so it has to be set afterwards for the
    // box to look edited by the user.
    static void typeInto(QLineEdit *edit, const QString &text)
    {
        edit->setText(text);
        edit->setModified(true);
    }

    // Members are destroyed in reverse order: the form with its boxes goes before the DataControls
    // they are bound to, those before the database, and the database before the folder its file
    // lies in.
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

TEST_F(ActiveControlCommitTest, CommittingTheActiveBoxCleansItByItsColumnType)
{
    ScriptedAnswerer answers;
    struct Case { QLineEdit *box; QString typed; QString expected; };
    // An emptied number stays empty instead of turning into 0, and a two-digit year is completed
    // to four digits.
    const Case cases[] = {
        {qty, QStringLiteral(" 1.5 "), QStringLiteral("1,5")},
        {qty, QString(), QString()},
        {day, QStringLiteral("05.03.24"), QStringLiteral("05.03.2024")},
        {note, QStringLiteral(" 1.5 "), QStringLiteral(" 1.5 ")}, // a text column is left alone
    };
    for (const Case &c : cases) {
        typeInto(c.box, c.typed);
        QWidget *control = c.box;
        DocumentBinder::commitActiveControl(&form, control);
        EXPECT_EQ(c.box->text(), c.expected) << c.typed.toStdString();
    }
    // Without a form or an active control the call has to return quietly and leave the pointer
    // null.
    QWidget *none = nullptr;
    DocumentBinder::commitActiveControl(nullptr, none);
    EXPECT_EQ(none, nullptr);
    EXPECT_TRUE(answers.shown().isEmpty());
}
