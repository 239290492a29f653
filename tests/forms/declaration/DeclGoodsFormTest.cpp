#include "TdFormFixture.h"
#include "documents/session/StatementLog.h"

#include "forms/declaration/DeclGoodsForm.h"
#include "forms/declaration/TdFormInstall.h"
#include "documents/boxes/GrafaUtilities.h"
#include "documents/boxes/mdlVisibility.h"
#include "documents/kinds/mdlTdFormFormSetter.h"
#include "documents/kinds/DbSteps.h"
#include "rules/totals/FormGetTotals.h"
#include "shell/settings/UtilitiesSettings.h"
#include "platform/commodity/CommodityReference.h"
#include "reference/commodity/mdlRJDeclarations.h"
#include "shell/settings/DirectorySettings.h"

#include <QDir>
#include <QFile>
#include "foundation/text/mdlDecimalInString.h"
#include "foundation/errors/MessageSeam.h"
#include "foundation/grid/TDBGrid.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

using MessageSeam::Button;

// The program's own copy of the commodity reference and the reference database, for the length of a test.
class ReferenceData
{
public:
    explicit ReferenceData(const TempHome &home) : m_rjPath(gRJPath), m_referenceDir(gReferenceDir)
    {
        const QString folder = home.filePath(QStringLiteral("telmir"));
        QDir().mkpath(folder);
        for (const QString &name : CommodityFiles::DataFileNames())
            EXPECT_TRUE(QFile::copy(QStringLiteral(":/data/TNVED/") + name, folder + QLatin1Char('/') + name)) << name.toStdString();
        gRJPath = folder;
        mdlRJDeclarations::LoadRJ(false);
        gReferenceDir = home.path();
        EXPECT_TRUE(SchemaTemplates::createFromScript(QStringLiteral("NSI"), Utilities::NsiDatabasePath()));
        EXPECT_TRUE(Utilities::OpenNsiDatabase());
    }
    ~ReferenceData()
    {
        mdlRJDeclarations::UnloadRJ();
        gReferenceDb.reset();
        gRJPath = m_rjPath;
        gReferenceDir = m_referenceDir;
    }

private:
    QString m_rjPath;
    QString m_referenceDir;
};

class DeclGoodsFormTest : public TdFormFixture
{
protected:
    void TearDown() override
    {
        FormGetTotals::setAnswerer({});
        mdlDecimalInString::SetLocaleDecimalSeparator(QString());
        list.reset();
        TdFormFixture::TearDown();
    }

    QString nd() const { return QString::fromLatin1(Nd); }

    void header(const QString &extraColumns = {}, const QVariantList &extraValues = {})
    {
        run(QStringLiteral("INSERT INTO QENPRIM (ND, TypeQEN, G542, G221") + extraColumns
                + QStringLiteral(") VALUES (?, 'ТР', '2026-12-21 00:00:00', '978'")
                + QString(QStringLiteral(", ?")).repeated(extraValues.size()) + QStringLiteral(")"),
            QVariantList {nd()} + extraValues);
    }

    // A goods row: its number, code, description, places and weights.
    void item(int g32, const QString &code, const QString &description, const QVariant &places = {},
              const QVariant &gross = {}, const QVariant &invoice = {})
    {
        run(QStringLiteral("INSERT INTO QENDOP (ND, G32, G33, G312, G311, G35, NETTO, G42, G45) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {nd(), g32, code, description, places, gross, gross, invoice, invoice});
    }

    DeclGoodsForm &open()
    {
        list = std::make_unique<DeclGoodsForm>();
        list->CurND = nd();
        EXPECT_TRUE(list->Form_Load());
        return *list;
    }

    // "G32:column" of the document's goods rows in order.
    QString goodsRows(const QString &column)
    {
        QStringList out;
        auto rs = Recordset::open(*gArchiveDb, QStringLiteral("SELECT G32, ") + column
                                      + QStringLiteral(" FROM QENDOP WHERE ND=? ORDER BY G32"),
                                  Recordset::Snapshot, {nd()});
        for (int i = 0; rs && i < rs->recordCount(); ++i)
            out << rs->valueAt(i, 0).toString() + QLatin1Char(':') + rs->valueAt(i, 1).toString();
        return out.join(QLatin1Char(' '));
    }

    void mark(std::initializer_list<int> positions)
    {
        for (int p : positions)
            list->GridGoods->SelBookmarksAdd(list->goods()->bookmarkAt(p));
    }

    std::unique_ptr<DeclGoodsForm> list;
};

} // namespace

// Gaps in the numbers close when the window opens, the sheets follow the
// numbers, box 44 documents stay with their item, and descriptions lose their
// line breaks and runs of blanks.
TEST_F(DeclGoodsFormTest, OpeningNumbersTheItemsDenselyOnTheirSheetsAndTidiesDescriptions)
{
    header();
    item(2, QStringLiteral("1111"), QStringLiteral("Болты\r\nстальные   М8  "));
    item(5, QStringLiteral("2222"), QStringLiteral("Гайки"));
    item(9, QStringLiteral("3333"), QStringLiteral("Шайбы"));
    for (int i = 10; i <= 13; ++i)
        item(i, QStringLiteral("4444"), QStringLiteral("Винты %1").arg(i));
    run(QStringLiteral("INSERT INTO GTD44 (ND, G32, G441) VALUES (?, 5, 'CMR')"), {nd()});

    open();
    EXPECT_EQ(goodsRows(QStringLiteral("G031")), QStringLiteral("1:1 2:2 3:2 4:2 5:3 6:3 7:3"));
    EXPECT_EQ(goodsRows(QStringLiteral("G33")).section(QLatin1Char(' '), 0, 2), QStringLiteral("1:1111 2:2222 3:3333"));
    EXPECT_EQ(value(QStringLiteral("SELECT G32 FROM GTD44 WHERE ND=?"), {nd()}).toInt(), 2);
    EXPECT_EQ(value(QStringLiteral("SELECT G312 FROM QENDOP WHERE ND=? AND G32=1"), {nd()}).toString(),
              QStringLiteral("Болты стальные М8"));
    EXPECT_EQ(list->GridGoods->recordset()->recordCount(), 7);

    // Closing: the goods count and the sheets go into the header and every row.
    EXPECT_TRUE(list->Form_Unload());
    EXPECT_EQ(value(QStringLiteral("SELECT G05 FROM QENPRIM WHERE ND=?"), {nd()}).toInt(), 7);
    EXPECT_EQ(value(QStringLiteral("SELECT G032 FROM QENPRIM WHERE ND=?"), {nd()}).toInt(), 3);
    EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM QENDOP WHERE ND=? AND G032=3"), {nd()}).toInt(), 7);
}

TEST_F(DeclGoodsFormTest, ADocumentWithoutGoodsGetsItemOneAndAMissingHeaderRefusesTheWindow)
{
    list = std::make_unique<DeclGoodsForm>();
    list->CurND = nd();
    EXPECT_FALSE(list->Form_Load());
    EXPECT_EQ(answers.texts(), QStringList {QStringLiteral(
                                   "Список товаров не готов к работе, пока не готова основная форма заполнения документа.")});

    header();
    open();
    EXPECT_EQ(goodsRows(QStringLiteral("G031")), QStringLiteral("1:1"));
}

// The totals question is asked only when the running totals differ from the
// header; "Отмена" keeps the window open and writes nothing, "Да" writes the
// values as edited in the question.
TEST_F(DeclGoodsFormTest, ClosingConfirmsChangedTotalsBeforeWritingThemIntoTheHeader)
{
    header(QStringLiteral(", G06, G222"), {3, 100});
    item(1, QStringLiteral("1111"), QStringLiteral("Болты"), QStringLiteral("3"), 10, 100);
    int asked = 0;
    int answer = Button::Cancel;
    FormGetTotals::setAnswerer([&](FormGetTotals &question) {
        ++asked;
        EXPECT_EQ(question.TextTotal[0]->text(), QStringLiteral("5"));
        EXPECT_EQ(question.TextTotal[1]->text(), QStringLiteral("100"));
        question.TextTotal[0]->setText(QStringLiteral("6"));
        (answer == Button::Yes ? question.CmdOK : question.CmdCancel)->click();
    });
    open();
    EXPECT_TRUE(list->Form_Unload()); // totals equal the header: no question
    EXPECT_EQ(asked, 0);

    run(QStringLiteral("UPDATE QENDOP SET G311='5 мест' WHERE ND=?"), {nd()});
    open();
    EXPECT_FALSE(list->Form_Unload());
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(value(QStringLiteral("SELECT G06 FROM QENPRIM WHERE ND=?"), {nd()}).toDouble(), 3);

    answer = Button::Yes;
    EXPECT_TRUE(list->Form_Unload());
    EXPECT_EQ(value(QStringLiteral("SELECT G06 FROM QENPRIM WHERE ND=?"), {nd()}).toDouble(), 6);
    EXPECT_EQ(value(QStringLiteral("SELECT G221 FROM QENPRIM WHERE ND=?"), {nd()}).toString(), QStringLiteral("978"));
}

TEST_F(DeclGoodsFormTest, ASingleGoodsDeclarationOffersNoNewItemsAndKeepsItsHeader)
{
    header(QStringLiteral(", G05, G06, OnlyOneGds"), {1, 0, 1});
    item(1, QStringLiteral("1111"), QStringLiteral("Болты"), QStringLiteral("5"));
    item(2, QStringLiteral("2222"), QStringLiteral("Гайки"), QStringLiteral("5"));
    bool asked = false;
    FormGetTotals::setAnswerer([&](FormGetTotals &question) {
        asked = true;
        question.CmdOK->click();
    });
    open();
    EXPECT_FALSE(list->GridGoods->AllowAddNew());
    EXPECT_FALSE(list->action(QStringLiteral("mnuEditAdd"))->isEnabled());
    EXPECT_FALSE(list->action(QStringLiteral("mnuEditFromExcel"))->isEnabled());
    EXPECT_TRUE(list->Form_Unload());
    EXPECT_FALSE(asked);
    EXPECT_EQ(value(QStringLiteral("SELECT G05 FROM QENPRIM WHERE ND=?"), {nd()}).toInt(), 1);
}

// Removing marked items renumbers the rest, whose box 44 rows follow them;
// the removed items' rows go with them. Removing the last item leaves item 1.
TEST_F(DeclGoodsFormTest, RemovedItemsTakeTheirRowsAlongAndTheRestIsRenumbered)
{
    header();
    for (int i = 1; i <= 4; ++i) {
        item(i, QStringLiteral("C%1").arg(i), QStringLiteral("Товар %1").arg(i));
        run(QStringLiteral("INSERT INTO GTD44 (ND, G32, G441) VALUES (?, ?, ?)"), {nd(), i, QStringLiteral("doc%1").arg(i)});
    }
    open();
    mark({1, 2});
    answers.push(Button::Yes);
    list->RemoveGoods();
    EXPECT_EQ(answers.texts(), QStringList {QStringLiteral("Удалить товар(ы)?")});
    EXPECT_EQ(goodsRows(QStringLiteral("G33")), QStringLiteral("1:C1 2:C4"));
    EXPECT_EQ(goodsRows(QStringLiteral("G031")), QStringLiteral("1:1 2:2"));
    QStringList docs;
    auto rs = Recordset::open(*gArchiveDb, QStringLiteral("SELECT G32, G441 FROM GTD44 WHERE ND=? ORDER BY G32"),
                              Recordset::Snapshot, {nd()});
    for (int i = 0; i < rs->recordCount(); ++i)
        docs << rs->valueAt(i, 0).toString() + QLatin1Char(':') + rs->valueAt(i, 1).toString();
    EXPECT_EQ(docs, (QStringList {QStringLiteral("1:doc1"), QStringLiteral("2:doc4")}));
    EXPECT_EQ(list->goods()->recordCount(), 2);

    mark({0, 1});
    answers.push(Button::Yes);
    list->RemoveGoods();
    EXPECT_EQ(goodsRows(QStringLiteral("G33")), QStringLiteral("1:"));
}

TEST_F(DeclGoodsFormTest, JoiningByCodesKeepsTheFirstItemWithAllDescriptionsAndTheSums)
{
    header();
    item(1, QStringLiteral("7318"), QStringLiteral("A"), QStringLiteral("1"), 10, 100);
    item(2, QStringLiteral("8471"), QStringLiteral("X"), QStringLiteral("4"), 7, 70);
    item(3, QStringLiteral("7318"), QStringLiteral("B"), QStringLiteral("2"), 20, 200);
    item(4, QStringLiteral("7318"), QStringLiteral("C"), QStringLiteral("3"), 30, 300);
    open();
    answers.push(Button::Yes);
    list->JoinGoods();
    EXPECT_EQ(answers.texts(), QStringList {QStringLiteral("Объединить все товары с одинаковыми кодами в один товар?")});
    EXPECT_EQ(goodsRows(QStringLiteral("G312")), QStringLiteral("1:A B C 2:X"));
    EXPECT_EQ(goodsRows(QStringLiteral("G311 || '/' || G35 || '/' || G45")), QStringLiteral("1:6/60.0/600.0 2:4/7.0/70.0"));
    EXPECT_EQ(list->goods()->recordCount(), 2);
}

TEST_F(DeclGoodsFormTest, JoiningMarkedItemsAddsThemIntoTheCurrentOneAndKeepsItsDescription)
{
    header();
    item(1, QStringLiteral("7318"), QStringLiteral("A"), QStringLiteral("1"), 10, 100);
    item(2, QStringLiteral("8471"), QStringLiteral("B"), QStringLiteral("2"), 20, 200);
    item(3, QStringLiteral("9999"), QStringLiteral("C"), QStringLiteral("3"), 30, 300);
    open();
    list->GridGoods->setRow(1);
    mark({0, 2});
    answers.push(Button::Yes);
    list->JoinGoods();
    EXPECT_EQ(answers.texts(), QStringList {QStringLiteral("Объединить выделенные товары в один товар?")});
    EXPECT_EQ(goodsRows(QStringLiteral("G312 || '/' || G311 || '/' || NETTO || '/' || G42")),
              QStringLiteral("1:B/6/60.0/600.0"));
}

// Typing a gross weight into a row without weights fills the net weight with
// it and raises both totals; an edit from 10 to 12 raises the total by 2, an
// old value that is no number counting as 0.
TEST_F(DeclGoodsFormTest, CellEditsMoveTheRunningTotalsByWhatTheyChanged)
{
    header();
    item(1, QStringLiteral("7318"), QStringLiteral("A"), QStringLiteral("1"), 10, 100);
    run(QStringLiteral("UPDATE QENDOP SET NETTO=NULL WHERE ND=?"), {nd()});
    open();
    TDBGrid *grid = list->GridGoods;
    const auto edit = [&](int row, int column, const QString &text) {
        grid->setRow(row);
        grid->setCol(column);
        int key = 0;
        bool cancel = false;
        Q_EMIT grid->BeforeColEdit(column, key, cancel);
        grid->Columns(column).setText(text);
        Q_EMIT grid->AfterColEdit(column);
    };
    EXPECT_EQ(list->LblTotal[1]->text(), QStringLiteral("10"));
    edit(0, 7, QStringLiteral("12"));
    EXPECT_EQ(list->LblTotal[1]->text(), QStringLiteral("12"));
    EXPECT_EQ(grid->Columns(8).Text(), QStringLiteral("12"));
    EXPECT_EQ(list->LblTotal[2]->text(), QStringLiteral("12"));
    edit(0, 6, QStringLiteral("4"));
    EXPECT_EQ(list->LblTotal[0]->text(), QStringLiteral("4"));
    list->LblTotal[3]->setText(QStringLiteral("нет"));
    edit(0, 9, QStringLiteral("150"));
    EXPECT_EQ(list->LblTotal[3]->text(), QStringLiteral("50"));

    // The typed row is written with the cell texts; the new row typed next is the next item on its sheet.
    ASSERT_TRUE(grid->Update());
    EXPECT_EQ(goodsRows(QStringLiteral("G35 || '/' || NETTO || '/' || G311")), QStringLiteral("1:12.0/12.0/4"));
    // A commodity code brings its supplementary unit from the commodity reference, named by the reference data.
    const ReferenceData reference(home);
    edit(1, 1, QStringLiteral("2204"));
    EXPECT_EQ(grid->Columns(5).Text() + QLatin1Char('/') + grid->Columns(4).Text(), QStringLiteral("112/Л"));
    ASSERT_TRUE(grid->Update());
    EXPECT_EQ(goodsRows(QStringLiteral("G031 || '/' || G33 || '/' || Nz(G41A, '')")), QStringLiteral("1:1/7318/ 2:2/2204/112"));
}

// A declaration of 999 items with gaps and untidy descriptions: the goods are
// read once, the renumbering and the tidying write each changed row once, and
// closing writes the header and the sheets in one statement each.
TEST_F(DeclGoodsFormTest, ALargeDeclarationIsReadOnceAndClosedInAFewStatements)
{
    header();
    {
        DbSteps::Transaction t(*gArchiveDb);
        for (int i = 1; i <= 999; ++i)
            item(i * 2, QStringLiteral("C%1").arg(i), QStringLiteral("Товар\r\n%1").arg(i), QStringLiteral("1"), 1, 1);
        t.commit();
    }
    FormGetTotals::setAnswerer([](FormGetTotals &question) { question.cmdNo->click(); }); // the header keeps its totals
    StatementLog log(*gArchiveDb);
    open();
    const QStringList reads = log.readsOf(QStringLiteral("QENDOP"));
    EXPECT_EQ(reads.filter(QRegularExpression(QStringLiteral("^SELECT \\S+rowid AS __rowid__, \\* FROM QENDOP"))).size(), 1)
        << reads.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(list->goods()->recordCount(), 999);
    // Each item moves once to a free number and once back; each description is written once.
    // (SQLite traces a statement again for each cascade it runs: one run counts once.)
    QStringList goodsUpdates = log.updates().filter(QRegularExpression(QStringLiteral("^UPDATE \"?QENDOP\\b")));
    goodsUpdates.erase(std::unique(goodsUpdates.begin(), goodsUpdates.end()), goodsUpdates.end());
    EXPECT_LE(goodsUpdates.size(), 2 * 999 + 1);
    log.clear();
    EXPECT_TRUE(list->Form_Unload());
    EXPECT_EQ(log.updates().size(), 2);
    EXPECT_EQ(value(QStringLiteral("SELECT G032 FROM QENPRIM WHERE ND=?"), {nd()}).toInt(), 334);
    EXPECT_EQ(goodsRows(QStringLiteral("G312")).section(QLatin1Char(' '), 0, 1), QStringLiteral("1:Товар 1"));

    // Opened again, numbered and tidy, it is read once and nothing is written.
    log.clear();
    open();
    EXPECT_EQ(log.readsOf(QStringLiteral("QENDOP")).filter(QStringLiteral("Counter")).size(), 0);
    EXPECT_EQ(log.updates(), QStringList {});
}

// The currency box shows the currency's name and rate; a code of two
// characters empties it and the document keeps its currency.
TEST_F(DeclGoodsFormTest, TheCurrencyBoxNamesTheCurrencyAndOnlyAWholeCodeChangesIt)
{
    header();
    openFirmsDatabase();
    for (const QVariantList &row : {QVariantList {"978", "Евро", 95.5, 1, "EUR"}, QVariantList {"643", "Российский рубль", 1, 1, "RUB"}})
        ASSERT_TRUE(gVrkDb->execute(QStringLiteral("INSERT INTO VAL_LOCAL (WorkPlace, KOD, KRNAIM, OKURS, KOL, ABR) "
                                                   "VALUES ('07', ?, ?, ?, ?, ?)"),
                                    row));
    mdlDecimalInString::SetLocaleDecimalSeparator(QStringLiteral(","));
    open();
    EXPECT_EQ(list->LblValName->text(), QStringLiteral("Евро   (95,5р. за 1 EUR)"));
    list->TextValCode->setText(QStringLiteral("643"));
    EXPECT_EQ(list->LblValName->text(), QStringLiteral("Российский рубль"));
    list->TextValCode->setText(QStringLiteral("97"));
    EXPECT_EQ(list->LblValName->text(), QString());
    EXPECT_TRUE(list->Form_Unload());
    EXPECT_EQ(value(QStringLiteral("SELECT G221 FROM QENPRIM WHERE ND=?"), {nd()}).toString(), QStringLiteral("643"));
}

// Weights typed into the grid and rows written by the Excel copy are rounded
// by the rule of the declaration's date.
TEST_F(DeclGoodsFormTest, WeightsAreRoundedByTheRuleOfTheDeclarationDate)
{
    header();
    item(1, QStringLiteral("7318"), QStringLiteral("A"), QStringLiteral("1"), 10.4, 100);
    run(QStringLiteral("UPDATE QENPRIM SET G542 = '2011-06-30 00:00:00'")); // before the finer rule of July 2011
    const bool rounding = gRoundWeight;
    gRoundWeight = true;
    open();
    list->goods()->moveFirst();
    list->AutoCheckCurrentRecord();
    EXPECT_EQ(goodsRows(QStringLiteral("G35 || '/' || NETTO")), QStringLiteral("1:10.0/10.0"));

    TDBGrid *grid = list->GridGoods;
    grid->setRow(0);
    grid->setCol(8);
    int key = 0;
    bool cancel = false;
    Q_EMIT grid->BeforeColEdit(8, key, cancel);
    grid->Columns(8).setText(QStringLiteral("7.6"));
    Q_EMIT grid->AfterColEdit(8);
    gRoundWeight = rounding;
    EXPECT_EQ(grid->Columns(8).Text(), QStringLiteral("8"));
}

// "Добавить товар" takes over item 1's inherited boxes, its box 40 and 44
// documents, its box 31 supplement (marked "ДОП") and its presented documents.
TEST_F(DeclGoodsFormTest, AnAddedItemTakesOverWhatItemOneGivesItsSuccessors)
{
    header();
    item(1, QStringLiteral("7318"), QStringLiteral("A"));
    run(QStringLiteral("UPDATE QENDOP SET G40='ДТ-1', G3161='см. ДОП. лист' WHERE ND=?"), {nd()});
    run(QStringLiteral("INSERT INTO GTD44 (ND, G32, G441) VALUES (?, 1, 'CMR')"), {nd()});
    run(QStringLiteral("INSERT INTO GTD40 (ND, G32, G401) VALUES (?, 1, 'ДТ')"), {nd()});
    run(QStringLiteral("INSERT INTO GTDBACK (ND, G32, GRAPH_NO, TEXT) VALUES (?, 1, '31', 'продолжение'),"
                       " (?, 1, '44', 'другое')"),
        {nd(), nd()});
    run(QStringLiteral("INSERT INTO QenDopPresDocs (ND, G32, NPP, DocNum) VALUES (?, 1, 1, 'ИНВ-7')"), {nd()});
    open();
    answers.push(Button::No);
    list->AddGoods();
    EXPECT_EQ(list->goods()->recordCount(), 1);
    answers.push(Button::Yes);
    list->AddGoods();
    EXPECT_EQ(answers.texts(), QStringList(2, QStringLiteral("Добавить товар?")));
    EXPECT_EQ(goodsRows(QStringLiteral("G40 || '/' || G031")), QStringLiteral("1:ДТ-1/1 2:ДТ-1/2"));
    for (const char *table : {"GTD44", "GTD40", "QenDopPresDocs"})
        EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM %1 WHERE ND=? AND G32=2").arg(QLatin1String(table)), {nd()}).toInt(), 1)
            << table;
    EXPECT_EQ(value(QStringLiteral("SELECT group_concat(GRAPH_NO) FROM GTDBACK WHERE ND=? AND G32=2"), {nd()}).toString(),
              QStringLiteral("31"));
    EXPECT_EQ(list->GridGoods->Row(), 1);
}

// An archive without the box 40 and box 44 tables and without presented
// documents: an added item takes over none of item one's other rows.
TEST_F(DeclGoodsFormTest, AnAddedItemTakesNoOtherRowsWhenItemOneHasNoneToGive)
{
    header();
    item(1, QStringLiteral("7318"), QStringLiteral("A"));
    for (const char *table : {"GTD44", "GTD40", "QenDopPresDocs"})
        run(QStringLiteral("DROP TABLE %1").arg(QLatin1String(table)));
    run(QStringLiteral("INSERT INTO GTDBACK (ND, G32, GRAPH_NO, TEXT) VALUES (?, 1, '31', 'продолжение'),"
                       " (?, 1, '44', 'другое')"),
        {nd(), nd()});
    open();
    answers.push(Button::Yes);
    list->AddGoods();
    EXPECT_EQ(list->goods()->recordCount(), 2);
    EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM GTDBACK WHERE ND=? AND G32=2"), {nd()}).toInt(), 0);
}

// The declaration form shows no net weight box by default: the list hides
// its net weight column, and closing keeps every stored net weight.
TEST_F(DeclGoodsFormTest, ClosingWithTheNetWeightBoxHiddenKeepsEveryNetWeight)
{
    header();
    item(1, QStringLiteral("7318"), QStringLiteral("A"), QStringLiteral("1"), 10, 100);
    item(2, QStringLiteral("8471"), QStringLiteral("B"), QStringLiteral("1"), 20, 200);
    FormGetTotals::setAnswerer([](FormGetTotals &question) { question.cmdNo->click(); });
    installTdFormGeneral();
    QWidget *declaration = mdlTdFormFormSetter::GetTdForm();
    ASSERT_TRUE(declaration);
    mdlVisibility::ApplyVisibility(declaration); // the kind's visibility, as the form sets up its boxes
    ASSERT_FALSE(GrafaUtilities::IsGrafaAvailable(QStringLiteral("NETTO"), declaration, false));
    open();
    EXPECT_EQ(list->GridGoods->Columns(8).DataField(), QStringLiteral("NETTO"));
    EXPECT_FALSE(list->GridGoods->Columns(8).Visible());
    EXPECT_TRUE(list->Form_Unload());
    EXPECT_EQ(goodsRows(QStringLiteral("NETTO")), QStringLiteral("1:10 2:20"));
}

// A closing the archive refuses and the user gives up: nothing of it is
// written, the user is told so, and the window closes.
TEST_F(DeclGoodsFormTest, AClosingGivenUpAfterADatabaseFailureSaysNothingWasWrittenAndCloses)
{
    header(QStringLiteral(", G05"), {4});
    item(1, QStringLiteral("7318"), QStringLiteral("A"));
    item(2, QStringLiteral("8471"), QStringLiteral("B"));
    run(QStringLiteral("UPDATE QENDOP SET G031=NULL, G032=NULL WHERE ND=?"), {nd()});
    FormGetTotals::setAnswerer([](FormGetTotals &question) { question.cmdNo->click(); });
    open();
    run(QStringLiteral("CREATE TRIGGER refuse_sheets BEFORE UPDATE OF G032 ON QENDOP "
                       "BEGIN SELECT RAISE(ABORT, 'диск недоступен'); END"));
    answers.push(Button::Cancel);
    answers.push(Button::OK);
    EXPECT_TRUE(list->Form_Unload());
    ASSERT_EQ(answers.shown().size(), 2) << answers.texts().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(answers.texts().last(),
              QStringLiteral("Запись в декларацию отменена: число товаров, листов, валюта и итоги в декларации "
                             "остались прежними."));
    EXPECT_EQ(value(QStringLiteral("SELECT G05 FROM QENPRIM WHERE ND=?"), {nd()}).toInt(), 4);
    EXPECT_EQ(value(QStringLiteral("SELECT count(G032) FROM QENDOP WHERE ND=?"), {nd()}).toInt(), 0);
}
