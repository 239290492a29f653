/*
 * Drives the goods window of an IE15 document, where the upper grid of goods decides what the
 * package and container grids and the party boxes show. The tests move the goods row, type, copy
 * or delete rows, and compare the window with the I15_ tables. Renumbering and counts may arrive
 * only after events have been processed, so some checks wait for them first. The last test enters
 * through the header form, which recomputes its totals once the goods window is closed.
 */
#include "IE15FormFixture.h"

#include "forms/ie15/IE15CargoForm.h"
#include "forms/ie15/IE15Form.h"
#include "forms/ie15/IE15Grid.h"

#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <memory>

namespace {

class IE15CargoFormTest : public IE15FormFixture
{
protected:
    // The new window is constructed before the assignment destroys the old one, so a test that
    // opens twice resets form in between.
    IE15CargoForm &open()
    {
        form = std::make_unique<IE15CargoForm>(number(), false);
        form->resize(1000, 800);
        form->show();
        settle();
        return *form;
    }

    TDBGrid *grid(IE15CargoForm::Grid g) { return form->grid(g)->grid(); }

    void moveToItem(int item)
    {
        TDBGrid *goods = grid(IE15CargoForm::Goods);
        // Setting the row that is already current would be no move, so the cursor steps away
        // first. Items count from 1 and rows from 0: for item 1 on row 0 it goes to row 1 and
        // back.
        if (goods->Row() == item - 1)
            goods->setRow(item == 1 ? 1 : 0);
        goods->setRow(item - 1);
        settle();
        ASSERT_EQ(form->shownItem(), item);
    }

    void TearDown() override
    {
        // The window goes before the base fixture takes down what it works on.
        form.reset();
        IE15FormFixture::TearDown();
    }

    // The rows of the item tables as "item:value" in item order.
    QString itemRows(const char *table, const char *column)
    {
        // Table and column are put in as text, while the document number is bound as ?1. The rowid
        // keeps rows of the same item in a fixed order.
        return rows(QStringLiteral("SELECT ITEMNUMBER || ':' || %2 FROM %1 WHERE IE015ID = ?1 ORDER BY ITEMNUMBER, rowid")
                        .arg(QLatin1String(table), QLatin1String(column)),
                    {number()});
    }

    std::unique_ptr<IE15CargoForm> form;
};

TEST_F(IE15CargoFormTest, TheLowerGridsAndPartyBoxesShowTheGoodsItemCurrentInTheUpperGrid)
{
    // Done before the session and the window are opened, so what they read already has a different
    // sender for each item.
    run(QStringLiteral("UPDATE I15_CARGO SET CNORNAME = 'Отправитель ' || ITEMNUMBER"));
    ASSERT_TRUE(CurrentDocument::OpenSession(15, number()));
    open();
    EXPECT_EQ(form->grid(IE15CargoForm::Goods)->rowCount(), 3);
    EXPECT_EQ(form->shownItem(), 1);
    moveToItem(3);
    EXPECT_EQ(form->grid(IE15CargoForm::Packages)->rowCount(), 1);
    EXPECT_EQ(form->grid(IE15CargoForm::Packages)->rows()->value(QStringLiteral("MARKS")).toString(), QStringLiteral("п3"));
    EXPECT_EQ(form->grid(IE15CargoForm::Containers)->frame()->title(), QStringLiteral("Контейнеры товара № 3"));
    EXPECT_EQ(form->box(QStringLiteral("CNORNAME"))->text(), QStringLiteral("Отправитель 3"));

    // a container typed now is item 3's, and its count goes to the goods row
    typeNewRow(grid(IE15CargoForm::Containers), {{QStringLiteral("CONTNUM"), QStringLiteral("TGHU0000001")}});
    form->grid(IE15CargoForm::Containers)->commit();
    EXPECT_EQ(rows(QStringLiteral("SELECT ITEMNUMBER || '|' || IE015ID FROM I15_CONT WHERE CONTNUM = 'TGHU0000001'")),
              QStringLiteral("3|") + number());
    // Item 3 has one container already, so the typed one makes 2. The count reaches the goods row
    // some time after the commit, which is why the test waits for it.
    const QString countOfItem3 = QStringLiteral("SELECT CNT_COUNT FROM I15_CARGO WHERE ITEMNUMBER = 3");
    (void)QTest::qWaitFor([&] { return rows(countOfItem3) == QStringLiteral("2"); });
    EXPECT_EQ(rows(countOfItem3), QStringLiteral("2"));
    // F9 in the goods grid's column of packages writes their count
    TDBGrid *goods = grid(IE15CargoForm::Goods);
    goods->setFocus();
    goods->setCol(columnOf(goods, QStringLiteral("PACK_COUNT")));
    // Called directly instead of through the key; the goods cursor is still on item 3, which has
    // one package.
    form->WriteCount(QStringLiteral("PACK_COUNT"));
    EXPECT_EQ(rows(QStringLiteral("SELECT PACK_COUNT FROM I15_CARGO WHERE ITEMNUMBER = 3")), QStringLiteral("1"));

    // a party box changed is written to the item it was typed for
    QLineEdit *name = form->box(QStringLiteral("CNEENAME"));
    name->setFocus();
    typeKeys(name, QStringLiteral("Получатель"));
    // No commit is called: the move itself must write the box, and to item 3, which is being left,
    // not to item 1.
    moveToItem(1);
    EXPECT_EQ(rows(QStringLiteral("SELECT ITEMNUMBER FROM I15_CARGO WHERE CNEENAME = 'Получатель'")), QStringLiteral("3"));
}

// The lower grids keep their cells' places from item to item: what they show and what is
// typed after a move are the new item's, and a column the user widened stays as wide.
TEST_F(IE15CargoFormTest, AfterAMoveTheLowerGridsShowAndWriteTheNewItemsRowsAndKeepTheirWidths)
{
    open();
    TDBGrid *packages = grid(IE15CargoForm::Packages);
    const int marks = columnOf(packages, QStringLiteral("MARKS"));
    // Reads through the grid's model, not its recordset, so cells left over from the previous item
    // would be seen.
    const auto shownMarks = [&] { return packages->recordModel()->index(0, marks).data().toString(); };
    EXPECT_EQ(shownMarks(), QStringLiteral("п1"));
    packages->horizontalHeader()->resizeSection(marks, 211);
    moveToItem(2);
    EXPECT_EQ(shownMarks(), QStringLiteral("п2"));
    EXPECT_EQ(packages->horizontalHeader()->sectionSize(marks), 211);

    packages->setRow(0);
    packages->recordModel()->setCellText(0, marks, QStringLiteral("правка"));
    // The edit must land in item 2's row, the one shown after the move; the rows of items 1 and 3
    // stay as they were.
    ASSERT_TRUE(form->grid(IE15CargoForm::Packages)->commit());
    EXPECT_EQ(itemRows("I15_PACK", "MARKS"), QStringLiteral("1:п1,2:правка,3:п3"));
    moveToItem(3);
    EXPECT_EQ(shownMarks(), QStringLiteral("п3"));
    moveToItem(2);
    EXPECT_EQ(shownMarks(), QStringLiteral("правка"));
    EXPECT_EQ(packages->horizontalHeader()->sectionSize(marks), 211);
}

TEST_F(IE15CargoFormTest, DeletingTheSecondOfThreeGoodsTakesItsRowsAndNumbersTheThirdTwoWithItsRows)
{
    open();
    answers.push(MessageSeam::Yes);
    TDBGrid *goods = grid(IE15CargoForm::Goods);
    goods->SelBookmarksAdd(form->grid(IE15CargoForm::Goods)->rows()->bookmarkAt(1));
    QTest::keyClick(goods, Qt::Key_Delete);
    // the grid shows the goods as the session read them again
    const auto lastItem = [this] {
        // Fetched anew at each poll, because the goods are read again after the deletion and an
        // earlier pointer need not be the one shown.
        Recordset *shown = form->grid(IE15CargoForm::Goods)->rows();
        return shown->valueAt(shown->recordCount() - 1, shown->fieldIndex(QStringLiteral("ITEMNUMBER"))).toInt();
    };
    (void)QTest::qWaitFor([&] { return lastItem() == 2; });
    // The last item was 3 before. Removing the second row alone would leave it at 3, so a 2 means
    // that the renumbering has been done as well.
    EXPECT_EQ(lastItem(), 2);
    EXPECT_EQ(form->grid(IE15CargoForm::Goods)->rowCount(), 2);
    EXPECT_EQ(itemRows("I15_CARGO", "GOODSDESC"), QStringLiteral("1:товар 1,2:товар 3"));
    // The packages and containers follow their goods: those of the old item 2 are gone and those
    // of item 3 now carry number 2.
    EXPECT_EQ(itemRows("I15_PACK", "MARKS"), QStringLiteral("1:п1,2:п3"));
    EXPECT_EQ(itemRows("I15_CONT", "CONTNUM"), QStringLiteral("1:MSKU1,2:MSKU3"));
    moveToItem(2);
    EXPECT_EQ(form->grid(IE15CargoForm::Packages)->rows()->value(QStringLiteral("MARKS")).toString(), QStringLiteral("п3"));
}

TEST_F(IE15CargoFormTest, CopyingWithF5CopiesNoGoodsButSubRows)
{
    open();
    TDBGrid *goods = grid(IE15CargoForm::Goods);
    goods->SelBookmarksAdd(form->grid(IE15CargoForm::Goods)->rows()->bookmarkAt(0));
    QTest::keyClick(goods, Qt::Key_F5);
    settle();
    // F5 on a marked goods row adds nothing, while on a package below it makes a second row under
    // the same item.
    EXPECT_EQ(rows(QStringLiteral("SELECT count(*) FROM I15_CARGO")), QStringLiteral("3"));
    TDBGrid *packages = grid(IE15CargoForm::Packages);
    packages->SelBookmarksAdd(form->grid(IE15CargoForm::Packages)->rows()->bookmarkAt(0));
    QTest::keyClick(packages, Qt::Key_F5);
    settle();
    EXPECT_EQ(itemRows("I15_PACK", "MARKS"), QStringLiteral("1:п1,1:п1,2:п2,3:п3"));
}

// The close box commits the rows typed into the grids as "Закрыть" does.
TEST_F(IE15CargoFormTest, ClosingByTheCloseBoxOrByCloseCommitsTheTypedRows)
{
    for (const bool closeBox : {true, false}) {
        SCOPED_TRACE(closeBox ? "close box" : "Закрыть");
        open();
        const QString seal = closeBox ? QStringLiteral("BOX") : QStringLiteral("BUTTON");
        // Typed while item 1 is current and left pending. The next line takes the goods cursor to
        // its add-new row, yet the package must still be stored under item 1.
        typeNewRow(grid(IE15CargoForm::Packages), {{QStringLiteral("MARKS"), seal}});
        typeNewRow(grid(IE15CargoForm::Goods), {{QStringLiteral("GOODSDESC"), QStringLiteral("новый ") + seal}});
        if (closeBox)
            form->close();
        else
            QTest::mouseClick(form->cmdClose, Qt::LeftButton);
        settle();
        EXPECT_EQ(rows(QStringLiteral("SELECT ITEMNUMBER FROM I15_PACK WHERE MARKS = ?1"), {seal}), QStringLiteral("1"));
        EXPECT_NE(rows(QStringLiteral("SELECT ITEMNUMBER FROM I15_CARGO WHERE GOODSDESC = ?1"), {QStringLiteral("новый ") + seal}),
                  QString());
        // Destroys the closed window before the second round opens its own.
        form.reset();
    }
    // Three goods to begin with and one more from each round; their numbers go on without a gap.
    EXPECT_EQ(rows(QStringLiteral("SELECT ITEMNUMBER FROM I15_CARGO ORDER BY ITEMNUMBER")), QStringLiteral("1,2,3,4,5"));
}

// The header form opens the goods window and, once it is closed, recomputes the four totals.
TEST_F(IE15CargoFormTest, ClosingTheGoodsWindowRecomputesTheFourTotalsOfTheHeader)
{
    IE15Form header;
    header.show();
    header.Form_Activate();
    // Stands in for the user while OpenCargo has the window open. It must close the window itself,
    // because the totals are recomputed only after that.
    IE15CargoForm::setAnswerer([this](IE15CargoForm &cargo) {
        cargo.show();
        // the first item deleted in the goods window
        answers.push(MessageSeam::Yes);
        TDBGrid *goods = cargo.grid(IE15CargoForm::Goods)->grid();
        goods->SelBookmarksAdd(cargo.grid(IE15CargoForm::Goods)->rows()->bookmarkAt(0));
        QTest::keyClick(goods, Qt::Key_Delete);
        (void)QTest::qWaitFor([&cargo] { return cargo.grid(IE15CargoForm::Goods)->rowCount() == 2; });
        EXPECT_EQ(cargo.grid(IE15CargoForm::Goods)->rowCount(), 2);
        QTest::mouseClick(cargo.cmdClose, Qt::LeftButton);
    });
    header.OpenCargo();
    // The function captures this test and is set on the class, so it is cleared before the test
    // object goes away.
    IE15CargoForm::setAnswerer({});
    // Two of the three goods remain, which gives the 2 in DH_TTLGOOD; all four values must be in
    // the table without a save being called here.
    EXPECT_EQ(rows(QStringLiteral("SELECT DH_TTLGRSS, TNETMASS, DH_TTLGOOD, DH_PCKTTL FROM I15_HEADER WHERE ID = 5")),
              QStringLiteral("52.5|50|2|2"));
    header.close();
}

} // namespace
