/*
 * Adds, removes, renumbers and joins goods items in a real SQLite archive, then reads the tables
 * back with SQL. A typical case builds a declaration whose items carry the tags i1, i2 and so on,
 * makes it the current document, calls mdlGoods and compares strings of number:tag pairs, so a row
 * left under a wrong number shows up at once. The GoodsItems cases run twice, with foreign keys in
 * the schema and without, because sub-table rows must follow their item either way. Message boxes
 * and dialogs are answered by scripted answerers, and the texts shown are compared too.
 */
#include "ArchiveFixture.h"

#include "documents/kinds/DbSteps.h"
#include "documents/kinds/DelGoodsForm.h"
#include "documents/kinds/DocumentKinds.h"
#include "documents/kinds/GoodsTables.h"
#include "documents/kinds/mdlGoodsItems.h"
#include "foundation/ui/OptionsDialog.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

// A table added here needs an entry in kTagColumn as well: a missing key in a const QMap gives an
// empty column name, not an error.
const QStringList kItemTables {QStringLiteral("GTD40"),      QStringLiteral("GTD44"),         QStringLiteral("GTDBACK"),
                               QStringLiteral("QENDOPPACK"), QStringLiteral("QenDopPresDocs"), QStringLiteral("GTDAVTO")};
// For each sub-table, the column that holds the tag of the item a row was first made for. The tag
// stays with the row while G32 changes, which is how a test tells a renumbered row from a wrong
// one.
const QMap<QString, QString> kTagColumn {{QStringLiteral("GTD40"), QStringLiteral("G401")},
                                         {QStringLiteral("GTD44"), QStringLiteral("G441")},
                                         {QStringLiteral("GTDBACK"), QStringLiteral("TEXT")},
                                         {QStringLiteral("QENDOPPACK"), QStringLiteral("PACK")},
                                         {QStringLiteral("QenDopPresDocs"), QStringLiteral("DOC")},
                                         {QStringLiteral("GTDAVTO"), QStringLiteral("VIN")}};

// The parameter chooses the schema: true keeps the foreign keys, false builds the archive without
// them, so that the code under test has to carry the sub-table rows itself.
class GoodsItems : public ArchiveFixture, public ::testing::WithParamInterface<bool>
{
protected:
    bool withCascades() const override { return GetParam(); }

    void SetUp() override
    {
        ArchiveFixture::SetUp();
        if (!withCascades()) {
            // Proves that the schema really has no foreign keys. If one were left, the keyless run
            // could pass on the database's own cascades. A fatal failure here also keeps the test
            // body from running.
            ASSERT_EQ(count(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE sql LIKE '%REFERENCES%'")), 0);
        }
    }
    void TearDown() override
    {
        // The add method is remembered outside the fixture and adding an item changes it, so it
        // goes back to 0 here. Otherwise a test that expects the state before the first choice
        // would depend on the order of the tests.
        mdlGoods::SetAddMethod(0);
        ArchiveFixture::TearDown();
    }

    // Every per-item sub-table shows the items' original tags under their present numbers.
    void expectSubRows(const QString &nd, const QString &expected)
    {
        for (const QString &table : kItemTables)
            EXPECT_EQ(rows(table, nd, kTagColumn[table]), expected) << table.toStdString();
    }
};

TEST_P(GoodsItems, RemovingARangeTakesTheSubTableRowsAndRenumbersTheRest)
{
    addDeclaration(QStringLiteral("D1"), QStringLiteral("ЭК"), 5);
    addDeclaration(QStringLiteral("D2"), QStringLiteral("ЭК"), 2);
    CurrentDocumentScope current(gcDeclEx, QStringLiteral("D1"));
    ScriptedAnswerer answers;
    // RemoveCargo takes no document number and works on the current document. Its arguments are
    // whether to show the dialog, the two ends of the range, and an item to keep, with 0 for none.
    EXPECT_TRUE(mdlGoods::RemoveCargo(false, 3, 2, 0)); // backwards: items 2-3
    EXPECT_TRUE(answers.shown().isEmpty());              // a declaration renumbers without asking
    EXPECT_EQ(rows(QStringLiteral("QENDOP"), QStringLiteral("D1"), QStringLiteral("G312")), QStringLiteral("1:i1 2:i4 3:i5"));
    // Sheets are worked out again from the new positions: of the three items left, the first is on
    // sheet 1 and the other two on sheet 2. The old item 5 was on sheet 3, so a stale value would
    // show.
    EXPECT_EQ(rows(QStringLiteral("QENDOP"), QStringLiteral("D1"), QStringLiteral("G031")), QStringLiteral("1:1 2:2 3:2"));
    expectSubRows(QStringLiteral("D1"), QStringLiteral("1:i1 2:i4 3:i5"));
    // The sheet total is repeated in each item row as G032 and stands in the QENPRIM row too,
    // where G05 holds the number of items. Both copies have to change together.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM QENDOP WHERE ND='D1' AND G032=2")), 3);
    EXPECT_EQ(value(QStringLiteral("SELECT G032 FROM QENPRIM WHERE ND='D1'")).toInt(), 2);
    EXPECT_EQ(value(QStringLiteral("SELECT G05 FROM QENPRIM WHERE ND='D1'")).toInt(), 3);
    // The other document and the rows of the whole document are untouched.
    expectSubRows(QStringLiteral("D2"), QStringLiteral("1:i1 2:i2"));
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM GTDDKD WHERE ND='D1'")), 1);
}

TEST_P(GoodsItems, RemovingRefusals)
{
    addDeclaration(QStringLiteral("ONE"), QStringLiteral("ЭК"), 1);
    addDeclaration(QStringLiteral("D1"), QStringLiteral("ЭК"), 3);
    CurrentDocumentScope current(gcDeclEx, QStringLiteral("ONE"));
    ScriptedAnswerer answers;
    EXPECT_FALSE(mdlGoods::RemoveCargo(false, 1, 1, 0));
    current.set(gcDeclEx, QStringLiteral("D1"));
    EXPECT_FALSE(mdlGoods::RemoveCargo(false, 1, 3, 0)); // every item
    EXPECT_FALSE(mdlGoods::RemoveCargo(false, 2, 9, 0)); // a missing end
    current.set(gcNoDoc, QStringLiteral("D1"));
    // With no document kind set the call is refused silently, so four refusals leave only three
    // messages below.
    EXPECT_FALSE(mdlGoods::RemoveCargo(false, 1, 1, 0));
    EXPECT_EQ(answers.texts(), (QStringList {QStringLiteral("Нельзя удалить единственный товар"),
                                             QStringLiteral("Нельзя удалить все товары документа."),
                                             QStringLiteral("Товар с номером 9 отсутствует.")}));
    // Four is one item of ONE plus three of D1: none of the refused calls has removed a row.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM QENDOP")), 4);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM GTD44")), 4);
}

TEST_P(GoodsItems, KeepingOneItemRemovesAllOthers)
{
    addDeclaration(QStringLiteral("D1"), QStringLiteral("ИМ"), 4);
    CurrentDocumentScope current(gcDeclIm, QStringLiteral("D1"));
    // A last argument other than 0 means keep that item and drop the others; the range is then
    // given as zeros. The kept item 3 becomes number 1.
    EXPECT_TRUE(mdlGoods::RemoveCargo(false, 0, 0, 3));
    EXPECT_EQ(rows(QStringLiteral("QENDOP"), QStringLiteral("D1"), QStringLiteral("G312")), QStringLiteral("1:i3"));
    expectSubRows(QStringLiteral("D1"), QStringLiteral("1:i3"));
    EXPECT_EQ(value(QStringLiteral("SELECT G032 FROM QENPRIM WHERE ND='D1'")).toInt(), 1);
}

TEST_P(GoodsItems, ARemovalThatFailsHalfwayChangesNothing)
{
    addDeclaration(QStringLiteral("D1"), QStringLiteral("ЭК"), 4);
    // The trigger makes SQLite abort the delete in one sub-table, so the removal breaks off after
    // it has begun. Items and sub-rows must then read as before, which holds only if the whole
    // removal is one transaction.
    run(QStringLiteral("CREATE TRIGGER no_vehicle_delete BEFORE DELETE ON GTDAVTO BEGIN SELECT RAISE(ABORT, 'held'); END"));
    CurrentDocumentScope current(gcDeclEx, QStringLiteral("D1"));
    // One answer is enough: the failure is reported in a single message, and Cancel ends the
    // attempt with false.
    ScriptedAnswerer answers {{MessageSeam::Cancel}};
    EXPECT_FALSE(mdlGoods::RemoveCargo(false, 2, 3, 0));
    EXPECT_EQ(answers.shown().size(), 1);
    EXPECT_EQ(rows(QStringLiteral("QENDOP"), QStringLiteral("D1"), QStringLiteral("G312")),
              QStringLiteral("1:i1 2:i2 3:i3 4:i4"));
    expectSubRows(QStringLiteral("D1"), QStringLiteral("1:i1 2:i2 3:i3 4:i4"));
}

TEST_P(GoodsItems, ATirCarnetAsksBeforeRenumbering)
{
    run(QStringLiteral("INSERT INTO jTIR_XX (ND, JournalType) VALUES ('T1', 0);"
                       "INSERT INTO jGDS_XX (ND, G32, G312) VALUES ('T1', 1, 'a'), ('T1', 2, 'b'), ('T1', 3, 'c'),"
                       " ('T1', 4, 'd')"));
    CurrentDocumentScope current(gcTirEx, QStringLiteral("T1"));
    // The first removal is answered No and leaves a gap, 1 3 4. The second therefore has to name
    // the item by its present number 3, not by its position 2, and the Yes then closes both gaps,
    // so d goes from 4 to 2.
    ScriptedAnswerer answers {{MessageSeam::No, MessageSeam::Yes}};
    EXPECT_TRUE(mdlGoods::RemoveCargo(false, 2, 2, 0));
    EXPECT_EQ(rows(QStringLiteral("jGDS_XX"), QStringLiteral("T1"), QStringLiteral("G312")), QStringLiteral("1:a 3:c 4:d"));
    EXPECT_TRUE(mdlGoods::RemoveCargo(false, 3, 3, 0));
    EXPECT_EQ(rows(QStringLiteral("jGDS_XX"), QStringLiteral("T1"), QStringLiteral("G312")), QStringLiteral("1:a 2:d"));
    EXPECT_EQ(answers.texts(), QStringList(2, QStringLiteral("Перенумеровать товары?")));
}

TEST_P(GoodsItems, TheRemovalDialogTakesARangeTypedBackwards)
{
    addDeclaration(QStringLiteral("D1"), QStringLiteral("ЭК"), 6);
    CurrentDocumentScope current(gcDeclEx, QStringLiteral("D1"));
    ScriptedAnswerer answers;
    // The answerer stands in for the user and runs while RemoveCargo has the dialog open. It is
    // set back to empty after each use, since it is static and would otherwise answer dialogs in
    // later tests.
    DelGoodsForm::setAnswerer([](DelGoodsForm &form) {
        form.optGoods_1->setChecked(true);
        EXPECT_TRUE(form.txtFrom->isEnabled());
        form.txtFrom->setText(QStringLiteral("0"));
        form.Command1_0->click(); // refused, the dialog stays
        // Only the leading whole number counts, so this text reads as 5. With 2 in the other box
        // the range is 2 to 5, and of six items i1 and i6 remain.
        form.txtFrom->setText(QStringLiteral("5,2 шт"));
        form.txtTo->setText(QStringLiteral("2"));
        form.Command1_0->click();
    });
    EXPECT_TRUE(mdlGoods::RemoveCargo(true, 0, 0, 0));
    DelGoodsForm::setAnswerer({});
    EXPECT_EQ(answers.texts(), QStringList(QStringLiteral("Некорректные номера товаров")));
    EXPECT_EQ(rows(QStringLiteral("QENDOP"), QStringLiteral("D1"), QStringLiteral("G312")), QStringLiteral("1:i1 2:i6"));

    // The second button closes the dialog without removing anything, and RemoveCargo returns
    // false.
    DelGoodsForm::setAnswerer([](DelGoodsForm &form) { form.Command1_1->click(); });
    EXPECT_FALSE(mdlGoods::RemoveCargo(true, 0, 0, 0));
    DelGoodsForm::setAnswerer({});
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM QENDOP WHERE ND='D1'")), 2);
}

TEST_P(GoodsItems, NewItemsAreNumberedAfterTheHighestAndPlacedOnSheets)
{
    addDeclaration(QStringLiteral("D1"), QStringLiteral("ЭК"), 3);
    CurrentDocumentScope current(gcDeclEx, QStringLiteral("D1"));
    ASSERT_TRUE(mdlGoods::AddBlankGoodsItem());
    // Item 4 gets sheet 2 by calculation, while the older rows keep the G031 they had: adding
    // places only the new item. The sheet total is renewed in the existing rows too, as the G032
    // count further down shows.
    EXPECT_EQ(rows(QStringLiteral("QENDOP"), QStringLiteral("D1"), QStringLiteral("G031")), QStringLiteral("1:1 2:1 3:1 4:2"));
    EXPECT_EQ(value(QStringLiteral("SELECT G032 FROM QENPRIM WHERE ND='D1'")).toInt(), 2);
    ASSERT_TRUE(mdlGoods::AddBlankGoodsItem());
    EXPECT_EQ(value(QStringLiteral("SELECT G031 FROM QENDOP WHERE ND='D1' AND G32=5")).toInt(), 3);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM QENDOP WHERE ND='D1' AND G032=3")), 5);
    EXPECT_EQ(value(QStringLiteral("SELECT G05 FROM QENPRIM WHERE ND='D1'")).toInt(), 5);
    // Adding a blank item also records method 1 as the last one used.
    EXPECT_EQ(mdlGoods::AddMethod(), 1);

    // Leaves items 1, 2 and 7, so that number and position differ. The next item takes number 8,
    // one above the highest, but is fourth in order and so belongs on sheet 2; counting from its
    // number would give sheet 4.
    run(QStringLiteral("DELETE FROM QENDOP WHERE ND='D1' AND G32 > 2; UPDATE QENDOP SET G32=7 WHERE ND='D1' AND G32=2;"
                       "INSERT INTO QENDOP (ND, G32) VALUES ('D1', 2)"));
    ASSERT_TRUE(mdlGoods::AddBlankGoodsItem()); // items 1, 2, 7
    EXPECT_EQ(value(QStringLiteral("SELECT G031 FROM QENDOP WHERE ND='D1' AND G32=8")).toInt(), 2);
}

TEST_P(GoodsItems, TheConsigneeOfAnImportDeclarationGoesToTheNewItem)
{
    addDeclaration(QStringLiteral("D1"), QStringLiteral("ИМ"), 1);
    // The kind is written in small letters on purpose: the import rule must still apply, taking
    // G022 and G023 of the new item from G082 and G083 of the document. For any other kind, as the
    // end of the test shows, G022 comes from the document's own G022.
    run(QStringLiteral("UPDATE QENPRIM SET G011='им', G022='sender', G082='ПОЛУЧАТЕЛЬ ДЛИННЫЙ', G083='адрес'"));
    CurrentDocumentScope current(gcDeclIm, QStringLiteral("D1"));
    ASSERT_TRUE(mdlGoods::AddBlankGoodsItem());
    EXPECT_EQ(rows(QStringLiteral("QENDOP"), QStringLiteral("D1 ' OR 1=1"), QStringLiteral("G022")), QString());
    EXPECT_EQ(value(QStringLiteral("SELECT G022 FROM QENDOP WHERE G32=2")).toString(), QStringLiteral("ПОЛУЧАТЕЛЬ")); // cut to 10
    EXPECT_EQ(value(QStringLiteral("SELECT G023 FROM QENDOP WHERE G32=2")).toString(), QStringLiteral("адрес"));
    run(QStringLiteral("UPDATE QENPRIM SET G011='ЭК'"));
    ASSERT_TRUE(mdlGoods::AddBlankGoodsItem());
    EXPECT_EQ(value(QStringLiteral("SELECT G022 FROM QENDOP WHERE G32=3")).toString(), QStringLiteral("sender"));
}

TEST_P(GoodsItems, AFullCopyTakesTheSampleAndItsDocumentRows)
{
    addDeclaration(QStringLiteral("D1"), QStringLiteral("ЭК"), 4);
    // Item 2 gets values that differ from those of its neighbours, and a sheet number of 2 that
    // the copy must not take over. The text in G3161 refers to a supplement, whose row is put into
    // GTDBACK.
    run(QStringLiteral("UPDATE QENDOP SET G3161='см. доп. лист', G35=12.5, G031=2 WHERE G32=2;"
                       "INSERT INTO GTDBACK (ND, G32, GRAPH_NO, TEXT) VALUES ('D1', 2, '31', 'supplement')"));
    CurrentDocumentScope current(gcDeclEx, QStringLiteral("D1"));
    OptionsDialog::setAnswerer([](OptionsDialog &dialog) {
        EXPECT_TRUE(dialog.Option1[1]->isChecked()); // by sample before the first choice
        // The method is the index of the option plus one: option 1 is method 2, by sample, and
        // option 2 is method 3, the full copy.
        dialog.Option1[2]->setChecked(true);
        dialog.OKButton->click();
    });
    qint32 method = 0;
    ASSERT_TRUE(mdlGoods::ChooseAddMethod(true, false, method));
    OptionsDialog::setAnswerer({});
    EXPECT_EQ(method, 3);
    EXPECT_EQ(mdlGoods::AddMethod(), 3);
    EXPECT_TRUE(mdlGoods::MakeSampleRequest(0, QStringLiteral("D1")).currentSql.contains(QStringLiteral("QENPRIM.ND='D1'")));
    // The sample is an item number and a document number. The copy becomes item 5, so its sheet is
    // 3 although the sample says 2.
    ASSERT_TRUE(mdlGoods::AddGoodsItemBy(method, {2, QStringLiteral("D1")}));
    EXPECT_EQ(value(QStringLiteral("SELECT G312 FROM QENDOP WHERE G32=5")).toString(), QStringLiteral("i2"));
    EXPECT_DOUBLE_EQ(value(QStringLiteral("SELECT G35 FROM QENDOP WHERE G32=5")).toDouble(), 12.5);
    EXPECT_EQ(value(QStringLiteral("SELECT G031 FROM QENDOP WHERE G32=5")).toInt(), 3); // by its position
    for (const char *table : {"GTD40", "GTD44", "QenDopPresDocs"})
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM %1 WHERE ND='D1' AND G32=5").arg(QLatin1String(table))), 1)
            << table;
    EXPECT_EQ(rows(QStringLiteral("GTDBACK"), QStringLiteral("D1"), QStringLiteral("TEXT")).count(QStringLiteral("5:")), 1);
    EXPECT_EQ(value(QStringLiteral("SELECT TEXT FROM GTDBACK WHERE G32=5")).toString(), QStringLiteral("supplement"));
    // Vehicle rows stay with the sample: a full copy does not take the rows of GTDAVTO.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM GTDAVTO WHERE G32=5")), 0);
}

TEST_P(GoodsItems, ASampleGivesOnlyTheInheritedColumnsAndClearsTheOneGoodsMark)
{
    addDeclaration(QStringLiteral("D1"), QStringLiteral("ЭК"), 2);
    // The mark says that the goods are declared as a single item, which stops being true once
    // another is added. The call therefore sets it to 0 and tells the user.
    run(QStringLiteral("UPDATE QENPRIM SET OnlyOneGds=-1"));
    CurrentDocumentScope current(gcDeclEx, QStringLiteral("D1"));
    ScriptedAnswerer answers;
    // An empty document number in the sample stands for the current document. Method 2 fills only
    // the inherited columns, so G3160 and G441 arrive while G312 stays NULL.
    ASSERT_TRUE(mdlGoods::AddGoodsItemBy(2, {1, QString()})); // the sample of the current document
    EXPECT_EQ(value(QStringLiteral("SELECT G3160 FROM QENDOP WHERE G32=3")).toString(), QStringLiteral("inh31"));
    EXPECT_EQ(value(QStringLiteral("SELECT G441 FROM QENDOP WHERE G32=3")).toString(), QStringLiteral("inh44"));
    EXPECT_TRUE(value(QStringLiteral("SELECT G312 FROM QENDOP WHERE G32=3")).isNull());
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM GTD40 WHERE G32=3")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM GTDBACK WHERE G32=3")), 0); // no "ДОП" in box 31
    EXPECT_EQ(value(QStringLiteral("SELECT OnlyOneGds FROM QENPRIM")).toInt(), 0);
    EXPECT_EQ(answers.texts(), QStringList(QStringLiteral("При добавлении товара автоматически снята отметка\r\n"
                                                          "о декларировании партии одним товаром с наибольшим весом.")));
    // By sample without a sample nothing is added.
    EXPECT_FALSE(mdlGoods::AddGoodsItemBy(2, {}));
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM QENDOP")), 3);
}

TEST_P(GoodsItems, RenumberingARecordsetInItsOrderCarriesTheSubTableRows)
{
    addDeclaration(QStringLiteral("D1"), QStringLiteral("ЭК"), 3);
    // The order of the recordset decides the new numbers: the first row read becomes 1. Descending
    // order swaps 1 and 3, the hard case, since sub-rows moved from 3 to 1 while those of 1 still
    // stood there could no longer be told apart.
    auto goods = Recordset::open(db(), QStringLiteral("SELECT * FROM QENDOP WHERE ND='D1' ORDER BY G32 DESC"));
    ASSERT_TRUE(mdlGoods::RenumberGoods(*goods, gcDeclEx));
    EXPECT_EQ(rows(QStringLiteral("QENDOP"), QStringLiteral("D1"), QStringLiteral("G312")), QStringLiteral("1:i3 2:i2 3:i1"));
    expectSubRows(QStringLiteral("D1"), QStringLiteral("1:i3 2:i2 3:i1"));
    EXPECT_EQ(rows(QStringLiteral("QENDOP"), QStringLiteral("D1"), QStringLiteral("G031")), QStringLiteral("1:1 2:2 3:2"));
}

TEST_P(GoodsItems, JoiningByCodeKeepsTheFirstItemOfEachCode)
{
    addDeclaration(QStringLiteral("D1"), QStringLiteral("ЭК"), 6); // codes 1 2 0 1 2 0
    // G35 and G311 get the item's number, so the sums are easy to follow. Item 6 loses its code,
    // which leaves item 3 without a partner.
    run(QStringLiteral("UPDATE QENDOP SET G35=G32, G311=G32 || ' шт'; UPDATE QENDOP SET G33=NULL WHERE G32=6"));
    // JoinByCode works inside the caller's transaction, and its changes are kept only by the
    // commit below.
    DbSteps::Transaction transaction(db(), true);
    const GoodsTables::JoinResult result = GoodsTables::JoinByCode(db(), gcDeclEx, QStringLiteral("D1"), QString());
    ASSERT_TRUE(result.ok);
    ASSERT_TRUE(transaction.commit());
    EXPECT_EQ(result.removed, 2);
    // Items 1 and 4 share a code, as do 2 and 5, so four items remain. G35 adds up to 1+4=5 and
    // 2+5=7, and G312 strings the texts together. G311 is summed as well but loses its unit, while
    // the items that were not joined keep theirs.
    EXPECT_EQ(rows(QStringLiteral("QENDOP"), QStringLiteral("D1"), QStringLiteral("G312")),
              QStringLiteral("1:i1 i4 2:i2 i5 3:i3 4:i6"));
    EXPECT_EQ(rows(QStringLiteral("QENDOP"), QStringLiteral("D1"), QStringLiteral("G35")), QStringLiteral("1:5 2:7 3:3 4:6"));
    EXPECT_EQ(rows(QStringLiteral("QENDOP"), QStringLiteral("D1"), QStringLiteral("G311")),
              QStringLiteral("1:5 2:7 3:3 шт 4:6 шт"));
    // The sub-rows of the joined items 4 and 5 are dropped, not moved to the item that stays.
    expectSubRows(QStringLiteral("D1"), QStringLiteral("1:i1 2:i2 3:i3 4:i6"));
    EXPECT_EQ(value(QStringLiteral("SELECT G032 FROM QENPRIM")).toInt(), 2);
}

TEST_P(GoodsItems, RepeatedCommodityCodes)
{
    addDeclaration(QStringLiteral("D1"), QStringLiteral("ЭК"), 4); // CODE1 CODE2 CODE0 CODE1
    CurrentDocumentScope current(gcDeclEx, QStringLiteral("D1"));
    ScriptedAnswerer answers;
    // The first argument is the item being edited, which is left out of the search, so item 1
    // finds item 4. The last argument suppresses the message, and 0 means no other item has the
    // code.
    EXPECT_EQ(mdlGoods::FindGoodsWithCode(1, QStringLiteral("CODE1"), true), 4);
    EXPECT_EQ(mdlGoods::FindGoodsWithCode(2, QStringLiteral("CODE2")), 0);
    EXPECT_EQ(mdlGoods::FindGoodsWithCode(2, QStringLiteral(" CODE1 ")), 0); // looked up as typed
    EXPECT_EQ(mdlGoods::FindGoodsWithCode(2, QStringLiteral("  ")), 0);
    // The only call that both finds a repeat and may report it, hence the single message expected
    // below.
    EXPECT_EQ(mdlGoods::FindGoodsWithCode(4, QStringLiteral("CODE1")), 1);
    EXPECT_EQ(answers.texts(), QStringList(QStringLiteral("Код CODE1 уже присутствует в документе (см. товар 1)")));
}

TEST_P(GoodsItems, ItemNumberChecks)
{
    addDeclaration(QStringLiteral("D1"), QStringLiteral("ЭК"), 2);
    auto goods = Recordset::open(db(), QStringLiteral("SELECT * FROM QENDOP WHERE ND='D1'"));
    ScriptedAnswerer answers;
    // The two checks are opposites: one wants the number present, the other wants it free. Each
    // shows a message only when it returns false.
    EXPECT_TRUE(mdlGoods::CheckGoodsNumberExists(2, *goods));
    EXPECT_FALSE(mdlGoods::CheckGoodsNumberExists(3, *goods));
    EXPECT_TRUE(mdlGoods::CheckGoodsNumberUnique(3, *goods));
    EXPECT_FALSE(mdlGoods::CheckGoodsNumberUnique(1, *goods));
    EXPECT_EQ(answers.texts(), (QStringList {QStringLiteral("Товар с номером 3 отсутствует."),
                                             QStringLiteral("Товар с номером 1 уже есть. Введите правильный номер.")}));
}

// Readable suffixes replace the default parameter names, so a failure tells at once which schema
// it came from. GoogleTest allows only letters, digits and underscores in them.
INSTANTIATE_TEST_SUITE_P(Keys, GoodsItems, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool> &info) {
                             return info.param ? std::string("WithCascades") : std::string("WithoutKeys");
                         });

TEST(GoodsSheets, SheetOfEachItem)
{
    // One item fits on the first sheet and three on each later one, so the pairs sit on the
    // borders: 4 is the last on sheet 2 and 5 the first on sheet 3. In whole numbers the sheet is
    // (position + 1) / 3 + 1, which gives 334 for 999.
    const std::pair<int, int> rows[] = {{1, 1}, {2, 2}, {4, 2}, {5, 3}, {7, 3}, {8, 4}, {999, 334}};
    for (const auto &[position, sheet] : rows)
        EXPECT_EQ(GoodsTables::SheetOfItem(position), sheet) << position;
    // The size, both ends and one place in the middle are checked, so a column added, lost or
    // moved across these points is noticed.
    QStringList inherited;
    mdlGoods::BuildInheritedFieldsList(inherited);
    EXPECT_EQ(inherited.size(), 28);
    EXPECT_EQ(inherited.first(), QStringLiteral("G022"));
    EXPECT_EQ(inherited.indexOf(QStringLiteral("InvcCostCode")), 8);
    EXPECT_EQ(inherited.last(), QStringLiteral("AddG44"));
}

} // namespace
