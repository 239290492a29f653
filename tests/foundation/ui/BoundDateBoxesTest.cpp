/*
 * Checks that date handling follows the data a control is bound to as well as its name, and that
 * FixTwoDigitYears moves stored years into the century they belong to. A temporary database holds
 * one Head and one Goods record, and box() ties text boxes on a shared form to either of them. The
 * tests then change the bindings, the data controls passed in or the clock, and compare the texts
 * left in the controls.
 */
#include "foundation/db/DataControl.h"
#include "foundation/db/Database.h"
#include "foundation/db/Recordset.h"
#include "foundation/ui/BoundBoxes.h"
#include "foundation/system/Clock.h"
#include "foundation/text/DateUtilities.h"
#include "foundation/ui/DateControls.h"
#include "support/TempHome.h"

#include <QLabel>
#include <QLineEdit>

#include <gtest/gtest.h>

using namespace DateUtilities;

namespace {

// A header form and its goods row, each with a data control over one record.
class BoundDateBoxesTest : public ::testing::Test
{
protected:
    // The ASSERT checks abort the setup at the first failure, so a test body never runs on a
    // half-built database or a null recordset.
    void SetUp() override
    {
        Database::Options create;
        create.create = true;
        ASSERT_TRUE(db.open(home.filePath(QStringLiteral("QEN.db")), create));
        ASSERT_TRUE(db.execute(QStringLiteral("CREATE TABLE Head (ND TEXT, G54D DATETIME, G07 DATETIME, Name TEXT)")));
        ASSERT_TRUE(db.execute(QStringLiteral("CREATE TABLE Goods (ND TEXT, G07 DATETIME, G44D DATETIME)")));
        // G07 stays NULL here while the Goods row has a value for it, which lets the tests see a
        // box of the header filled from the other record.
        ASSERT_TRUE(db.execute(QStringLiteral("INSERT INTO Head VALUES ('D1', ?1, NULL, 'Рога')"),
                               {QDateTime(QDate(1923, 5, 1), QTime())}));
        // The two years fall on either side of the 2036 limit: 1935 becomes 2035, while 1987 would
        // become 2087 and is left alone.
        ASSERT_TRUE(db.execute(QStringLiteral("INSERT INTO Goods VALUES ('D1', ?1, ?2)"),
                               {QDateTime(QDate(1935, 2, 3), QTime()), QDateTime(QDate(1987, 3, 2), QTime())}));
        head.database = &db;
        head.recordset = Recordset::open(db, QStringLiteral("Head"));
        goods.database = &db;
        goods.recordset = Recordset::open(db, QStringLiteral("Goods"));
        ASSERT_TRUE(head.recordset && goods.recordset);
    }

    // The form owns the box and deletes it. Its name gets the prefix "txt", so it does not match
    // the names of date controls and whatever makes it a date box must come from the binding.
    QLineEdit *box(DataControl &data, const QString &field, const QString &text = QString())
    {
        auto *b = new QLineEdit(text, &form);
        b->setObjectName(QStringLiteral("txt") + field);
        BoundBoxes::bind(b, field, &data);
        return b;
    }

    TempHome home; // today is 21.12.2026: 20yy up to 2036 belongs to the 2000s
    // Members are destroyed in reverse order: the form with its bound boxes goes first, then the
    // data controls, then the database they read. Reordering them would leave bindings to dead
    // objects.
    Database db;
    DataControl head;
    DataControl goods;
    QWidget form;
};

} // namespace

TEST_F(BoundDateBoxesTest, ATextBoxBoundToADateFieldIsADateControl)
{
    EXPECT_TRUE(IsDateControl(box(head, QStringLiteral("G54D"))));
    EXPECT_FALSE(IsDateControl(box(head, QStringLiteral("Name"))));
    // Head has no field G99, and an unknown field gives no date control rather than an error.
    EXPECT_FALSE(IsDateControl(box(head, QStringLiteral("G99"))));
    auto *label = new QLabel(&form);
    BoundBoxes::bind(label, QStringLiteral("G54D"), &head);
    EXPECT_FALSE(IsDateControl(label)); // a label counts only by its name
    QLineEdit *closed = box(goods, QStringLiteral("G07"));
    EXPECT_TRUE(IsDateControl(closed));
    // The answer is worked out from the recordset at the time of the call: the same box stops
    // being a date control once its recordset is closed.
    goods.recordset->close();
    EXPECT_FALSE(IsDateControl(closed));
}

TEST_F(BoundDateBoxesTest, DatesOfTheNineteenHundredsWhoseYearBelongsToTheTwoThousandsAreShownThere)
{
    QLineEdit *g54d = box(head, QStringLiteral("G54D"), QStringLiteral("01.05.23"));
    // Eight characters fit 01.05.23 but not the corrected 01.05.2023; a QLineEdit would cut the
    // longer text, so the limit has to grow to 10 as well.
    g54d->setMaxLength(8);
    QLineEdit *g07 = box(head, QStringLiteral("G07"), QStringLiteral("as typed")); // Null in the header: the goods row has it
    QLineEdit *g44d = box(goods, QStringLiteral("G44D"), QStringLiteral("02.03.1987"));
    QLineEdit *name = box(head, QStringLiteral("Name"), QStringLiteral("Рога"));
    auto *lDate = new QLabel(QStringLiteral("01.05.1923"), &form);
    lDate->setObjectName(QStringLiteral("lDate"));
    // This label has both a date name and a binding, so unlike the unnamed one in the test above
    // it is corrected too.
    BoundBoxes::bind(lDate, QStringLiteral("G54D"), &head);

    // With no data control given, the ones bound to the form's controls are used; Goods is among
    // them through the G44D box.
    FixTwoDigitYears(&form);
    EXPECT_EQ(g54d->text(), QStringLiteral("01.05.2023"));
    EXPECT_EQ(g54d->maxLength(), 10);
    EXPECT_EQ(g07->text(), QStringLiteral("03.02.2035"));
    EXPECT_EQ(g44d->text(), QStringLiteral("02.03.1987")); // 2087 lies ahead: the date stays
    EXPECT_EQ(name->text(), QStringLiteral("Рога"));
    EXPECT_EQ(lDate->text(), QStringLiteral("01.05.2023"));
}

TEST_F(BoundDateBoxesTest, OneDataControlAloneAndTheYearsBeforeTheThreshold)
{
    QLineEdit *g07 = box(head, QStringLiteral("G07"), QStringLiteral("as typed"));
    FixTwoDigitYears(&form, &head); // the header alone has no G07
    EXPECT_EQ(g07->text(), QStringLiteral("as typed"));
    // The box is still bound to the header; naming the goods control is enough for its G07 of 1935
    // to be used.
    FixTwoDigitYears(&form, &goods);
    EXPECT_EQ(g07->text(), QStringLiteral("03.02.2035"));

    box(goods, QStringLiteral("G44D")); // the goods row is now one of the form's data controls
    // Seen from 1999, the date 08.07.2005 is not moved to another century but written with a
    // two-digit year.
    Clock::setFixedNow(QDateTime(QDate(1999, 6, 1), QTime(12, 0)));
    ASSERT_TRUE(db.execute(QStringLiteral("UPDATE Goods SET G07 = ?1"), {QDateTime(QDate(2005, 7, 8), QTime())}));
    // The UPDATE went straight to the database, so the open recordset must read its row again
    // before the new G07 can be seen.
    ASSERT_TRUE(goods.recordset->requery());
    FixTwoDigitYears(&form);
    EXPECT_EQ(g07->text(), QStringLiteral("08.07.05"));
}
