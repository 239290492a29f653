/*
 * Runs the presented-documents and drivers grids of a declaration form against a database made
 * from the schema script. SetUp seeds two declarations, opens the goods recordset of one of them
 * and gives it to TdFormGrids through a small host; a test moves that recordset and then reports
 * the move with Data1_Reposition. Results are read in two places: from the recordset behind the
 * grid and by SQL from the archive, so a row that is only shown or only stored is noticed. Message
 * boxes are answered from a queue, which a test has to fill before the action that asks.
 */
#include "foundation/ui/BoundBoxes.h"
#include "documents/kinds/CurrentDocumentFixture.h"
#include "support/ScriptedAnswerer.h"
#include "support/TempHome.h"

#include "forms/declaration/TdFormGrids.h"
#include "foundation/db/Database.h"
#include "foundation/db/Recordset.h"
#include "foundation/errors/MessageSeam.h"
#include "foundation/db/zavUtilitiesDBEngine.h"
#include "foundation/grid/GridRecordModel.h"
#include "foundation/grid/MainGridClass.h"
#include "foundation/grid/TDBGrid.h"
#include "foundation/registry/RegistryStore.h"
#include "shell/commands/SchemaTemplates.h"
#include "shell/databases/ProgramDatabases.h"
#include "window/QENMDIForm.h"
#include "shell/app/mdlMain.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>

namespace {

// The two numbers differ in the last digit only, and both declarations are seeded with the same
// goods item numbers, so a query that filters by G32 without ND would bring in foreign rows.
const QString kNd = QStringLiteral("10005000/211226/07/00001");
const QString kOtherNd = QStringLiteral("10005000/211226/07/00002");

// A declaration form with the two grids over an archive made from the
// program's schema: three goods items, the presented documents of items 1
// and 2 (item 2's numbers with gaps, one document of item 1 in the
// supplement), one driver, and rows of another declaration that must never show.
// The form's part of the grids: the fixture's number and its goods row's item.
class GridsHost : public TdFormGrids::Host
{
public:
    // Takes the fixture's pointer by reference, not the recordset itself: the host is constructed
    // before SetUp has opened the goods.
    explicit GridsHost(std::unique_ptr<Recordset> &goods) : m_goods(goods) {}
    QString gridsNd() const override { return kNd; }
    // Read from the cursor at each call, so moving the goods recordset changes the answer at once.
    // Without a recordset, before SetUp opens it or after TearDown drops it, the number is 0.
    int gridsGoodsNumber() const override { return m_goods ? m_goods->value(QStringLiteral("G32")).toInt() : 0; }

private:
    std::unique_ptr<Recordset> &m_goods;
};

class TdFormGridsTest : public ::testing::Test
{
protected:
    // The members are constructed by now, so the temporary home exists before the registry is
    // reloaded and the database file is placed in it. The archive must be open before the rows are
    // inserted, and the goods recordset must stand on a row before the grids ask the host for the
    // item.
    void SetUp() override
    {
        RegistryStore::instance().reload();
        const QString file = home.filePath(QStringLiteral("QEN.db"));
        ASSERT_TRUE(SchemaTemplates::createFromScript(QStringLiteral("QEN"), file));
        gArchiveDb = std::make_unique<Database>();
        ASSERT_TRUE(gArchiveDb->open(file));
        for (const QString &nd : {kNd, kOtherNd}) {
            run(QStringLiteral("INSERT INTO QENPRIM (ND, TypeQEN) VALUES (?, 'ЭК')"), {nd});
            // Item 3 gets no documents below and serves as the empty case.
            for (int g32 = 1; g32 <= 3; ++g32)
                run(QStringLiteral("INSERT INTO QENDOP (ND, G32) VALUES (?, ?)"), {nd, g32});
        }
        // Of the seeded documents only a1 has Appendixed set.
        addDoc(kNd, 1, 1, 2, 2011, "a1", true);
        addDoc(kNd, 1, 2, 2, 2012, "a2");
        addDoc(kNd, 1, 3, 7, 9013, "a3");
        // Item 2: stored numbers 9, 5, 2 with gaps; the line comes first in the order.
        addDoc(kNd, 2, 9, 2, 2011, "b-line2-npp9");
        addDoc(kNd, 2, 5, 7, 9999, "b-line7-npp5");
        addDoc(kNd, 2, 2, 4, 4021, "b-line4-npp2");
        // Shares item number 2 with the rows above but belongs to the other declaration, so both
        // the display and the renumbering must pass it by.
        addDoc(kOtherNd, 2, 1, 2, 2011, "other");
        run(QStringLiteral("INSERT INTO QenCarrierDrivers (ND, NPP, PersonName) VALUES (?, 1, 'Иванов')"), {kNd});
        run(QStringLiteral("INSERT INTO QenCarrierDrivers (ND, NPP, PersonName) VALUES (?, 1, 'Чужой')"), {kOtherNd});

        // Ordered by G32 and placed on the first row, so the first refresh shows the documents of
        // item 1.
        goods = Recordset::open(*gArchiveDb, QStringLiteral("SELECT * FROM QENDOP WHERE ND='") + kNd
                                                  + QStringLiteral("' ORDER BY G32"));
        ASSERT_TRUE(goods && goods->moveFirst());

        form.setObjectName(QStringLiteral("TdFormGeneral"));
        auto *layout = new QVBoxLayout(&form);
        presDocs = new TDBGrid(&form);
        presDocs->setObjectName(QStringLiteral("grdPresDocs"));
        drivers = new TDBGrid(&form);
        drivers->setObjectName(QStringLiteral("grdCarrierDrivers"));
        otherBox = new QLineEdit(&form);
        supplementBox = new QLineEdit(&form);
        otherBox->setObjectName(QStringLiteral("tGoods_14"));
        supplementBox->setObjectName(QStringLiteral("tGoods_27"));
        BoundBoxes::bind(supplementBox, QStringLiteral("G446Add"));
        for (QWidget *w : QList<QWidget *> {presDocs, drivers, otherBox, supplementBox})
            layout->addWidget(w);
        form.resize(800, 600);

        grids = std::make_unique<TdFormGrids>(&form, presDocs, drivers, host);
        // The grid objects are set up first; the two refreshes then fill datPresDocs and
        // datCarrierDrivers, which the tests read directly.
        grids->CreateGridObjects();
        grids->RefreshDataPresDocs();
        grids->RefreshDataCarrierDrivers();
    }

    void TearDown() override
    {
        // The order matters: grids holds recordsets of its own and a host that reads goods, so it
        // goes first, then goods, and the database they were opened on goes last.
        grids.reset();
        goods.reset();
        gArchiveDb.reset();
        RegistryStore::instance().reload();
    }

    void run(const QString &sql, const QVariantList &values = {})
    {
        // A failed ASSERT leaves only this helper, not the test that called it; the test runs on
        // with the failure recorded, and the SQL text in the message tells which statement it was.
        ASSERT_TRUE(gArchiveDb->executeScript(sql, values)) << sql.toStdString();
    }

    void addDoc(const QString &nd, int g32, int npp, int line, int code, const char *num, bool appendixed = false)
    {
        // Appendixed is stored as -1 for true and 0 for false, not as 1.
        run(QStringLiteral("INSERT INTO QenDopPresDocs (ND, G32, NPP, LineNumber, DocCode, DocNum, Appendixed) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?)"),
            {nd, g32, npp, line, code, QString::fromUtf8(num), appendixed ? -1 : 0});
    }

    // Asks the archive itself and not the grid's recordset, so a row still waiting in the grid's
    // buffer is not found.
    QVariant stored(const QString &sql) { return zavUtilitiesDB::SqlSelectValue(*gArchiveDb, sql, true); }

    // "NPP:DocNum" of the rows the grid shows, in their order.
    QString shownPresDocs() const
    {
        // A missing recordset gives the same empty string as one without rows; a test that must
        // tell them apart has to look at the recordset as well.
        QStringList out;
        Recordset *rs = grids->datPresDocs.recordset.get();
        for (int row = 0; rs && row < rs->recordCount(); ++row)
            out << rs->valueAt(row, rs->fieldIndex(QStringLiteral("NPP"))).toString() + QLatin1Char(':')
                    + rs->valueAt(row, rs->fieldIndex(QStringLiteral("DocNum"))).toString();
        return out.join(QLatin1Char(' '));
    }

    void moveToGoods(int g32)
    {
        // The cursor is moved first and the grids are told afterwards, because the host answers
        // with the item under the cursor at the time of the call.
        ASSERT_TRUE(goods->findFirst(QStringLiteral("G32=%1").arg(g32)));
        grids->Data1_Reposition();
    }

    // Puts the cursor on the add-new row of a grid and types the cells into its buffer.
    static void typeNewRow(TDBGrid *grid, const QList<QPair<QString, QString>> &cells)
    {
        // Rows count from 0, so the row equal to recordCount is the one after the last: with three
        // documents it is row 3, with none row 0.
        grid->setRow(grid->recordset()->recordCount());
        ASSERT_NE(grid->AddNewMode(), 0);
        // Cells are matched to columns by DataField. A field that no column has is passed over
        // silently; the DataChanged check only shows that the row as a whole was changed.
        for (const auto &[field, text] : cells)
            for (int c = 0; c < grid->ColumnCount(); ++c)
                if (grid->Columns(c).DataField() == field)
                    grid->recordModel()->setCellText(grid->Row(), c, text);
        ASSERT_TRUE(grid->DataChanged());
    }

    // Focus events reach the widgets only in an active window, so tests that depend on entering or
    // leaving a grid call this first.
    void showActive()
    {
        form.show();
        form.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    }

    void settle()
    {
        // Several passes, because handling one event can queue further work that is then run in a
        // later pass.
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
    }

    TempHome home;
    ScriptedAnswerer answers;
    CurrentDocumentScope current {0, kNd};
    // Declared ahead of host, which binds a reference to it. Members are destroyed in reverse
    // order, so form, host and goods outlive grids, the last one.
    std::unique_ptr<Recordset> goods;
    GridsHost host {goods};
    QWidget form;
    // The grids and boxes are children of form, which deletes them; these pointers own nothing.
    TDBGrid *presDocs = nullptr;
    TDBGrid *drivers = nullptr;
    QLineEdit *otherBox = nullptr;
    QLineEdit *supplementBox = nullptr;
    std::unique_ptr<TdFormGrids> grids;
};

TEST_F(TdFormGridsTest, EachGoodsItemShowsItsOwnRowsInLineOrderNumberedDensely)
{
    EXPECT_EQ(shownPresDocs(), QStringLiteral("1:a1 2:a2 3:a3"));
    moveToGoods(2);
    EXPECT_EQ(shownPresDocs(), QStringLiteral("1:b-line2-npp9 2:b-line4-npp2 3:b-line7-npp5"));
    // The dense numbers must be in the archive too, not just in the grid: 9 has become 1 and 5 has
    // become 3.
    EXPECT_EQ(stored(QStringLiteral("SELECT NPP FROM QenDopPresDocs WHERE DocNum='b-line2-npp9'")).toInt(), 1);
    EXPECT_EQ(stored(QStringLiteral("SELECT NPP FROM QenDopPresDocs WHERE DocNum='b-line7-npp5'")).toInt(), 3);
    EXPECT_EQ(stored(QStringLiteral("SELECT NPP FROM QenDopPresDocs WHERE DocNum='other'")).toInt(), 1);
    moveToGoods(3);
    EXPECT_EQ(shownPresDocs(), QString());
    // Tells an empty recordset from a missing one, which shownPresDocs cannot do.
    EXPECT_EQ(grids->GetGridDataSource(presDocs)->recordset->recordCount(), 0);
    EXPECT_TRUE(answers.texts().isEmpty());
}

struct NewDocCase
{
    const char *code;
    const char *typedLine;
    const char *line; // as stored; "" for Null
};

TEST_F(TdFormGridsTest, NewPresentedDocumentGetsKeysNextNumberAndLineOfItsCode)
{
    // Without a typed line the code decides it: 02011 gives 2, 4021 gives 4, 09013 gives 7. So the
    // line is not simply the first digit. An empty code and "0" leave it Null, and in the last
    // case the typed 5 wins over the 2 that the code would give.
    const NewDocCase cases[] = {
        {"02011", "", "2"}, {"4021", "", "4"}, {"09013", "", "7"}, {"", "", ""},
        {"0", "", ""},      {"02011", "5", "5"},
    };
    // Item 1 already has three documents, so the first new one is number 4. The cases add to the
    // same item without clearing up, which takes the sixth to 9 and also makes each DocNum unique.
    int expectedNpp = 4;
    for (const NewDocCase &c : cases) {
        const QString num = QStringLiteral("new-%1").arg(expectedNpp);
        typeNewRow(presDocs, {{QStringLiteral("DocNum"), num},
                              {QStringLiteral("DocCode"), QString::fromUtf8(c.code)},
                              {QStringLiteral("LineNumber"), QString::fromUtf8(c.typedLine)}});
        ASSERT_TRUE(presDocs->Update()) << c.code;
        const QString where = QStringLiteral(" FROM QenDopPresDocs WHERE DocNum='") + num + QLatin1Char('\'');
        EXPECT_EQ(stored(QStringLiteral("SELECT ND") + where).toString(), kNd) << c.code;
        EXPECT_EQ(stored(QStringLiteral("SELECT G32") + where).toInt(), 1) << c.code;
        EXPECT_EQ(stored(QStringLiteral("SELECT NPP") + where).toInt(), expectedNpp) << c.code;
        // A Null turns into an empty string here, which is how the "" cases check that no line was
        // stored.
        EXPECT_EQ(stored(QStringLiteral("SELECT LineNumber") + where).toString(), QString::fromUtf8(c.line)) << c.code;
        ++expectedNpp;
    }
    EXPECT_TRUE(answers.texts().isEmpty()) << answers.texts().join(QLatin1Char('|')).toStdString();
}

TEST_F(TdFormGridsTest, RowTypedForOneGoodsItemStaysWithItWhenTheItemChanges)
{
    moveToGoods(2);
    typeNewRow(presDocs, {{QStringLiteral("DocNum"), QStringLiteral("typed-for-2")}});
    // Nothing has written the typed row yet; the move has to do it. By the time Data1_Reposition
    // runs the host already answers 3, so the row must keep item 2 from before the move.
    moveToGoods(3);
    EXPECT_EQ(stored(QStringLiteral("SELECT G32 FROM QenDopPresDocs WHERE DocNum='typed-for-2'")).toInt(), 2);
    // Item 2 has three documents, so the row that follows them is number 4.
    EXPECT_EQ(stored(QStringLiteral("SELECT NPP FROM QenDopPresDocs WHERE DocNum='typed-for-2'")).toInt(), 4);
    EXPECT_EQ(shownPresDocs(), QString());
}

TEST_F(TdFormGridsTest, NewDriverIsNumberedWithItsOwnCounter)
{
    Recordset *rs = grids->datCarrierDrivers.recordset.get();
    // Two drivers are seeded, one for each declaration; only the one of this declaration may be
    // loaded.
    ASSERT_EQ(rs->recordCount(), 1);
    EXPECT_EQ(rs->valueAt(0, rs->fieldIndex(QStringLiteral("PersonName"))).toString(), QStringLiteral("Иванов"));

    // Through the grid's own row write, and through the form's save.
    typeNewRow(drivers, {{QStringLiteral("PersonName"), QStringLiteral("Петров")}});
    ASSERT_TRUE(drivers->Update());
    typeNewRow(drivers, {{QStringLiteral("PersonName"), QStringLiteral("Сидоров")}});
    // No Update for this row: UpdateRecords must write what is still pending in the grid.
    grids->UpdateRecords();
    for (const char *name : {"Петров", "Сидоров"}) {
        const QString where = QStringLiteral(" FROM QenCarrierDrivers WHERE PersonName='") + QString::fromUtf8(name)
            + QLatin1Char('\'');
        const int counter = stored(QStringLiteral("SELECT Counter") + where).toInt();
        // The two seeded drivers have taken counters already, so a new one lies above 2. NPP must
        // equal that counter and not the driver's place in the list, which would be 2 or 3.
        ASSERT_GT(counter, 2) << name;
        EXPECT_EQ(stored(QStringLiteral("SELECT NPP") + where).toInt(), counter) << name;
        EXPECT_EQ(stored(QStringLiteral("SELECT ND") + where).toString(), kNd) << name;
    }
    EXPECT_TRUE(answers.texts().isEmpty()) << answers.texts().join(QLatin1Char('|')).toStdString();
}

// The reverse page of the declaration is rebuilt from the documents in the supplement: item 1's.
TEST_F(TdFormGridsTest, LeavingPresentedDocumentsForAnotherBoxCommitsAndRebuildsTheReversePage)
{
    Utilities::StoreRunningVersion();
    QENMDIForm main; // the declaration is current in the main window
    main.setDocId(0);
    main.setND(kNd);
    // Page 9 is a marker: a rebuild replaces it with pages numbered from 1, so the page number
    // alone tells whether one took place.
    run(QStringLiteral("INSERT INTO BACKSIDE (ND, PageNum, Text1) VALUES (?, 9, 'old')"), {kNd});
    showActive();
    // Item 2 has no document in the supplement; leaving the grid there must still commit the row,
    // and the page must still come out right.
    for (const int g32 : {1, 2}) {
        moveToGoods(g32);
        presDocs->setFocus();
        settle();
        typeNewRow(presDocs, {{QStringLiteral("DocNum"), QStringLiteral("left-%1").arg(g32)}});
        // The focus goes to a box of the same form. That alone has to commit the typed row, as no
        // Update is called.
        otherBox->setFocus();
        settle();
        EXPECT_EQ(stored(QStringLiteral("SELECT G32 FROM QenDopPresDocs WHERE DocNum='left-%1'").arg(g32)).toInt(), g32);
    }
    // One page numbered 1: the marker is gone, and the second rebuild has replaced the first one's
    // page instead of adding to it.
    EXPECT_EQ(stored(QStringLiteral("SELECT COUNT(*) FROM BACKSIDE WHERE ND='%1'").arg(kNd)).toInt(), 1);
    EXPECT_EQ(stored(QStringLiteral("SELECT PageNum FROM BACKSIDE WHERE ND='%1'").arg(kNd)).toInt(), 1);
    EXPECT_EQ(stored(QStringLiteral("SELECT COUNT(*) FROM BACKSIDE WHERE ND='%1'").arg(kOtherNd)).toInt(), 0);
}

// The counterpart of the test above: the focus is lost to another top-level window, so the marker
// page 9 must survive, although the typed row does reach the archive.
TEST_F(TdFormGridsTest, LeavingForAnotherWindowNeitherSavesNorRebuildsTheReversePage)
{
    Utilities::StoreRunningVersion();
    QENMDIForm main;
    main.setDocId(0);
    main.setND(kNd);
    run(QStringLiteral("INSERT INTO BACKSIDE (ND, PageNum, Text1) VALUES (?, 9, 'old')"), {kNd});
    showActive();
    presDocs->setFocus();
    settle();
    typeNewRow(presDocs, {{QStringLiteral("DocNum"), QStringLiteral("pending")}});
    QWidget other;
    auto *box = new QLineEdit(&other);
    other.show();
    other.activateWindow();
    // Waiting for the activation makes the grid lose its focus through the change of window,
    // before the box in that window is given it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    box->setFocus();
    settle();
    // The typed row is kept all the same.
    EXPECT_EQ(stored(QStringLiteral("SELECT NPP FROM QenDopPresDocs WHERE DocNum='pending'")).toInt(), 4);
    EXPECT_EQ(stored(QStringLiteral("SELECT PageNum FROM BACKSIDE WHERE ND='%1'").arg(kNd)).toInt(), 9);
}

TEST_F(TdFormGridsTest, DeletingMarkedPresentedDocumentsRenumbersTheRest)
{
    // Queued before the key press, since the question comes up while the deletion is being
    // handled.
    answers.push(MessageSeam::Yes);
    Recordset *rs = grids->datPresDocs.recordset.get();
    presDocs->SelBookmarksAdd(rs->bookmarkAt(0));
    QTest::keyClick(presDocs, Qt::Key_Delete);
    settle();
    EXPECT_EQ(answers.texts(), QStringList {QStringLiteral("Удалить строку?")});
    // With a1 gone, a2 and a3 move from 2 and 3 to 1 and 2, on the screen and in the archive.
    EXPECT_EQ(shownPresDocs(), QStringLiteral("1:a2 2:a3"));
    EXPECT_EQ(stored(QStringLiteral("SELECT NPP FROM QenDopPresDocs WHERE DocNum='a3'")).toInt(), 2);
}

TEST_F(TdFormGridsTest, KeysTypedIntoEitherGridAreFilteredByTheirField)
{
    showActive();
    for (TDBGrid *grid : {presDocs, drivers}) {
        grid->setFocus();
        grid->setCurrentIndex(grid->model()->index(0, 0)); // NPP, a whole number
        settle();
        // The letter comes first, so it must be refused even with nothing typed yet; the digit
        // after it must still get through, leaving just "7".
        QTest::keyClick(grid, Qt::Key_X);
        QTest::keyClick(grid, Qt::Key_7);
        settle();
        QLineEdit *editor = grid->editorIn(0);
        ASSERT_NE(editor, nullptr) << grid->objectName().toStdString();
        EXPECT_EQ(editor->text(), QStringLiteral("7")) << grid->objectName().toStdString();
        grid->Close();
    }
}

TEST_F(TdFormGridsTest, DataSourceIsFoundByGridNameOfThisFormOnly)
{
    // A second widget, not the drivers grid itself: finding the drivers source for it shows that
    // the lookup goes by name and ignores case.
    TDBGrid upper(&form);
    upper.setObjectName(QStringLiteral("GRDCARRIERDRIVERS"));
    EXPECT_EQ(grids->GetGridDataSource(&upper), &grids->datCarrierDrivers);
    EXPECT_EQ(grids->GetGridDataSource(presDocs), &grids->datPresDocs);
    QWidget otherForm;
    TDBGrid foreign(&otherForm);
    // Has the right name but sits in another form, so the lookup must give nullptr, as it does for
    // a widget that is no grid.
    foreign.setObjectName(QStringLiteral("grdPresDocs"));
    EXPECT_EQ(grids->GetGridDataSource(&foreign), nullptr);
    EXPECT_EQ(grids->GetGridDataSource(otherBox), nullptr);
}

TEST_F(TdFormGridsTest, RefreshWithoutArchiveReportsAndLeavesGridEmpty)
{
    // The Database object stays in place and is only closed, so the refresh fails on its query,
    // not on a missing archive pointer.
    gArchiveDb->close();
    grids->RefreshDataPresDocs();
    ASSERT_EQ(answers.shown().size(), 1);
    EXPECT_TRUE(answers.texts().at(0).contains(QStringLiteral("RefreshDataPresDocs")))
        << answers.texts().at(0).toStdString();
    // After a failure the recordset is null, unlike item 3's, which exists with no rows. The three
    // documents shown before must not stay in the grid.
    EXPECT_EQ(grids->datPresDocs.recordset, nullptr);
    EXPECT_EQ(presDocs->model()->rowCount(), 0);
}

} // namespace
