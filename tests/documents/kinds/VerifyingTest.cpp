/*
 * Checks how a declaration is searched for empty boxes and columns, how the resulting list leads
 * the user back to a box, and which numbers are required before a document is written. The item
 * the form shows is judged by its boxes, and the other goods items by their rows in the archive.
 * TestDeclarationForm plays the form, with boxes bound to data fields and methods that are called
 * by name. Answerers set on frmListMessages and the message boxes act for the user. Much of the
 * state is global, so TearDown has to put it back.
 */
#include "foundation/ui/BoundBoxes.h"
#include "support/ScriptedAnswerer.h"
#include "support/TempHome.h"
#include "support/TestDocumentHost.h"

#include "documents/boxes/mdlVisibility.h"
#include "documents/kinds/CurrentDocument.h"
#include "documents/kinds/DocumentForms.h"
#include "documents/kinds/clsTdFormFormSetter.h"
#include "documents/kinds/mdlVerifying.h"
#include "documents/session/DocumentSession.h"
#include "foundation/db/Database.h"
#include "foundation/db/Recordset.h"
#include "foundation/registry/RegistryStore.h"
#include "foundation/ui/frmListMessages.h"
#include "shell/databases/ProgramDatabases.h"
#include "shell/settings/UtilitiesSettings.h"

#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>

namespace {

// The expected line for a field without a description. The field's name inside it is what later
// leads from a picked line to its box.
QString entry(const char *field) { return mdlVerifying::MessageEntry(QString(), QString::fromLatin1(field)); }

// A declaration form in small: header and goods boxes bound by data field, and
// the members the checks call by name.
class TestDeclarationForm : public QWidget
{
    Q_OBJECT
public:
    // Each spec is an object name and a data field with a colon between them. G33 has two boxes,
    // to show that a field is listed once, and txtFree has no field at all, so it isn't bound.
    TestDeclarationForm()
    {
        auto *layout = new QVBoxLayout(this);
        for (const char *spec : {"txtG011:G011", "txtG07:G07", "txtG33:G33", "txtG33_copy:G33", "txtG40:G40",
                                 "txtN_MDP:N_MDP", "txtW_LIST_NO:W_LIST_NO", "txtFree:"}) {
            const QStringList parts = QString::fromLatin1(spec).split(QLatin1Char(':'));
            auto *box = new QLineEdit(this);
            box->setObjectName(parts[0]);
            if (!parts[1].isEmpty())
                BoundBoxes::bind(box, parts[1]);
            layout->addWidget(box);
        }
        // A multi-line box takes its text through another class than a line edit, so the checks
        // have to handle both.
        auto *memo = new QPlainTextEdit(this);
        memo->setObjectName(QStringLiteral("txtG312"));
        BoundBoxes::bind(memo, QStringLiteral("G312"));
        layout->addWidget(memo);
    }
    QWidget *box(const char *name) { return findChild<QWidget *>(QString::fromLatin1(name)); }
    // Sets the text of either type of box. A name that isn't found gives a null pointer, both
    // casts fail and nothing happens.
    void fill(const char *name, const QString &text)
    {
        if (auto *line = qobject_cast<QLineEdit *>(box(name)))
            line->setText(text);
        else if (auto *memo = qobject_cast<QPlainTextEdit *>(box(name)))
            memo->setPlainText(text);
    }
    // Leaves txtFree empty on purpose: a box without a data field must not be reported, and a test
    // that expects an empty list would fail if it were.
    void fillAll()
    {
        for (const char *name :
             {"txtG011", "txtG07", "txtG33", "txtG33_copy", "txtG40", "txtN_MDP", "txtW_LIST_NO", "txtG312"})
            fill(name, QStringLiteral("x"));
    }

    // The methods below add their names here in the order they are called, so a test can see which
    // were called and which were not.
    QStringList calls;
    // The answers the two number checks give. A test sets one to false to play a refusal.
    bool blankOk = true;
    bool docNumOk = true;
    // Counts how often the form was told to show another goods item.
    int repositions = 0;
    // Q_INVOKABLE makes the methods reachable by name through the meta-object, so the checks need
    // no knowledge of this class.
    Q_INVOKABLE void Verify() { calls << QStringLiteral("Verify"); }
    Q_INVOKABLE void Goods_Reposition() { ++repositions; }
    Q_INVOKABLE bool CheckNBlank()
    {
        calls << QStringLiteral("CheckNBlank");
        return blankOk;
    }
    Q_INVOKABLE bool CheckDocNum()
    {
        calls << QStringLiteral("CheckDocNum");
        return docNumOk;
    }
};

// A declaration N1 of kind 0 with three goods items, every column filled
// unless a test empties it; G40 is hidden for the kind, G33 and G312 shown.
class VerifyingTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The registry store is one object for the whole process, so it is reloaded here and again
        // in TearDown to keep the tests apart.
        RegistryStore::instance().reload();
        gArchiveDb = std::make_unique<Database>();
        ASSERT_TRUE(gArchiveDb->open(home.filePath(QStringLiteral("QEN.db")), {false, false, true}));
        // Items 1 to 3 of N1 are complete. The row of N2 is empty throughout, so a check that
        // strayed into another declaration would report it.
        ASSERT_TRUE(gArchiveDb->executeScript(QStringLiteral(
            "CREATE TABLE QENPRIM (ND VARCHAR(50) PRIMARY KEY); INSERT INTO QENPRIM (ND) VALUES ('N1');"
            "CREATE TABLE QENDOP (Counter INTEGER PRIMARY KEY, ND VARCHAR(50), G32 SMALLINT, G33 VARCHAR(20),"
            " G312 TEXT, G35 DOUBLE, G40 VARCHAR(20));"
            "INSERT INTO QENDOP (ND, G32, G33, G312, G35, G40) VALUES"
            " ('N1', 1, 'a', 'a', 1, 'a'), ('N1', 2, 'b', 'b', 2, 'b'), ('N1', 3, 'c', 'c', 3, 'c'),"
            " ('N2', 1, NULL, NULL, NULL, NULL)")));
        // The second argument is the visibility: these three columns count in a check of the rows,
        // the four below don't. G35 has a flag but no box on the form, which makes it visible only
        // to the row check.
        for (const char *field : {"G33", "G312", "G35"})
            mdlVisibility::SaveVisibilityFlag(QString::fromLatin1(field), true, true);
        for (const char *field : {"Counter", "ND", "G32", "G40"})
            mdlVisibility::SaveVisibilityFlag(QString::fromLatin1(field), false, true);
        form.fillAll();
    }
    void TearDown() override
    {
        frmListMessages::setAnswerer({});
        DocumentForms::Register(QStringLiteral("TdFormGeneral"), {});
        // Going to setting 1 and back to 0 makes the form setter let go of the form a test has put
        // in use, after its factory was taken away above.
        clsTdFormFormSetter::instance().setActiveSetting(1);
        clsTdFormFormSetter::instance().setActiveSetting(0);
        gCheckFilled = false;
        gNoWriteWithoutBlankNo = false;
        // The session works on the archive, so it is closed before the database goes. shownGoods
        // points into the session and is cleared along with it.
        CurrentDocument::CloseSession();
        shownGoods = nullptr;
        gArchiveDb.reset();
        RegistryStore::instance().reload();
    }

    // Gives the rows in item order, which is also the order of the blocks in the list. Tests that
    // change rows do so first and then open a new recordset.
    std::unique_ptr<Recordset> goodsOf(const char *nd)
    {
        return Recordset::open(*gArchiveDb, QStringLiteral("SELECT * FROM QENDOP WHERE ND=? ORDER BY G32"),
                               Recordset::Snapshot, {QString::fromLatin1(nd)});
    }
    // The test form made the declaration form in use, shown; the test deletes it.
    TestDeclarationForm *useDeclarationForm()
    {
        // Once the factory is registered, the setting has to change for the setter to make a form
        // from it, hence the step to 1 and back.
        DocumentForms::Register(QStringLiteral("TdFormGeneral"), [] { return new TestDeclarationForm; });
        clsTdFormFormSetter::instance().setActiveSetting(1);
        clsTdFormFormSetter::instance().setActiveSetting(0);
        // The cast relies on the registration above, which makes this form a TestDeclarationForm.
        auto *declaration = static_cast<TestDeclarationForm *>(clsTdFormFormSetter::instance().form());
        declaration->show();
        return declaration;
    }
    // A failed ASSERT leaves only this helper. The test is marked as failed but goes on running.
    void run(const QString &sql) { ASSERT_TRUE(gArchiveDb->executeScript(sql)) << sql.toStdString(); }
    // The session's goods rows, positioned on the item the form shows.
    void showItem(int g32)
    {
        // Kind 0 and N1 are also what the host gives as the current document, so the checks find
        // this same session.
        DocumentSession *session = CurrentDocument::OpenSession(0, QStringLiteral("N1"));
        shownGoods = session->goods();
        ASSERT_TRUE(session->goToGoods(g32));
    }

    // Members are destroyed in reverse order, so the home directory goes last, after TearDown has
    // closed the database inside it.
    TempHome home;
    ScriptedAnswerer answers;
    TestDeclarationForm form;
    TestDocumentHost host {0, QStringLiteral("N1")}; // the main window: the current kind and number
    // Owned by the session and valid only until CloseSession.
    Recordset *shownGoods = nullptr;
};

} // namespace

// Spaces count as empty. The two G33 boxes give one entry, and the hidden G40 box gives none
// although it is empty.
TEST_F(VerifyingTest, FormBoxesListEachEmptyVisibleBoxOnce)
{
    form.fill("txtG33", QString());
    form.fill("txtG33_copy", QStringLiteral("  "));
    form.fill("txtG312", QString());
    form.fill("txtG40", QString());
    form.box("txtG40")->setVisible(false);
    QStringList messages;
    EXPECT_TRUE(mdlVerifying::CheckFormBoxes(&form, messages));
    // The first element is the place for the heading, left empty here for the caller to fill. It
    // is added only when something is missing, as the empty second list shows.
    EXPECT_EQ(messages, QStringList({QString(), entry("G33"), entry("G312")}));
    EXPECT_EQ(entry("G33"), QStringLiteral(" <Имя=G33>          "));

    form.fillAll();
    QStringList none;
    EXPECT_FALSE(mdlVerifying::CheckFormBoxes(&form, none));
    EXPECT_TRUE(none.isEmpty());
}

// Covers the ways a column can be empty: spaces in G33 and NULL in G312 count, while the 0 in G35
// doesn't.
TEST_F(VerifyingTest, RecordFieldsListEmptyColumnsVisibleForTheKind)
{
    run(QStringLiteral("UPDATE QENDOP SET G33 = '   ', G312 = NULL, G35 = 0, G40 = NULL WHERE G32 = 2"));
    auto goods = goodsOf("N1");
    goods->moveFirst();
    QStringList messages;
    // Item 1 is complete, so the list stays untouched and the heading place is added only with
    // item 2.
    EXPECT_FALSE(mdlVerifying::CheckRecordFields(*goods, messages));
    goods->moveNext();
    // The function turns a column name into the description put before the mark, here "Графа G33".
    EXPECT_TRUE(mdlVerifying::CheckRecordFields(*goods, messages, [](const QString &c) { return QStringLiteral("Графа ") + c; }));
    // a number 0 is a value; the hidden G40 never counts
    // each entry is the description, then the field's name marked for the jump to its box
    EXPECT_EQ(messages, QStringList({QString(), QStringLiteral("Графа G33 <Имя=G33>          "),
                                     QStringLiteral("Графа G312 <Имя=G312>          ")}));
}

// The number is read after the first 16 characters and compared as a number, so 8 comes before
// 12.5 and 31. An entry without a number goes first, and the two entries with 8 keep their order.
TEST_F(VerifyingTest, SortOrdersEntriesByTheirNumberAndKeepsTheHeading)
{
    // The padding brings the number to the place where the sort reads it. Dots are used, so the
    // text before it is plainly not blank.
    const QString pad(16, QLatin1Char('.'));
    QStringList messages {QStringLiteral("heading 99"), pad + QStringLiteral("31 a"), pad + QStringLiteral("8 b"),
                          pad + QStringLiteral("text"), pad + QStringLiteral(" 12.5 c"), pad + QStringLiteral("8 d")};
    mdlVerifying::SortMessages(messages);
    EXPECT_EQ(messages, QStringList({QStringLiteral("heading 99"), pad + QStringLiteral("text"), pad + QStringLiteral("8 b"),
                                     pad + QStringLiteral("8 d"), pad + QStringLiteral(" 12.5 c"),
                                     pad + QStringLiteral("31 a")}));
}

TEST_F(VerifyingTest, EveryGoodsItemIsCheckedWhicheverTheFormShows)
{
    run(QStringLiteral("UPDATE QENDOP SET G33 = NULL WHERE G32 = 1; UPDATE QENDOP SET G312 = '' WHERE G32 = 3;"
                       "UPDATE QENDOP SET G35 = NULL WHERE G32 = 2"));
    auto goods = goodsOf("N1");
    // the form shows item 2: its box values are the form's, item 1 and item 3 are read from their rows
    const QStringList list = mdlVerifying::CompletenessList(&form, *goods, 2, QStringLiteral("N1"));
    // Item 2 has no G35 in its row but isn't listed, since the form shows it and the form's boxes
    // are all filled. The first element is empty because the declaration's own block has no
    // entries.
    EXPECT_EQ(list, QStringList({QString(), QStringLiteral("Товар № 1. Возможно не заполнены:"), entry("G33"),
                                 QStringLiteral("Товар № 3. Возможно не заполнены:"), entry("G312")}));

    form.fill("txtG07", QString());
    // Now the form shows item 1, so its missing G33 is hidden by the filled box, while item 2 is
    // read from its row and G35 turns up. The empty G07 box gives the first block its heading.
    const QStringList withHeader = mdlVerifying::CompletenessList(&form, *goods, 1, QStringLiteral("N1"));
    EXPECT_EQ(withHeader, QStringList({QStringLiteral("Декларация № N1. Возможно не заполнены:"), entry("G07"),
                                       QStringLiteral("Товар № 2. Возможно не заполнены:"), entry("G35"),
                                       QStringLiteral("Товар № 3. Возможно не заполнены:"), entry("G312")}));

    // Without a condition this fills the items of both declarations.
    run(QStringLiteral("UPDATE QENDOP SET G33 = 'a', G312 = 'c', G35 = 1"));
    form.fillAll();
    auto complete = goodsOf("N1");
    // With nothing missing the list has no elements at all, not even an empty heading.
    EXPECT_TRUE(mdlVerifying::CompletenessList(&form, *complete, 1, QStringLiteral("N1")).isEmpty());
}

// A column without a flag of its own counts for the other goods items exactly
// when the form shows a box of it.
TEST_F(VerifyingTest, OtherItemsAreCheckedOverUnflaggedColumnsTheFormShows)
{
    // Both new columns are NULL in all the rows and have no visibility flag. Only G37 gets a box,
    // so G36 must not be listed.
    run(QStringLiteral("ALTER TABLE QENDOP ADD COLUMN G37 VARCHAR(5); ALTER TABLE QENDOP ADD COLUMN G36 VARCHAR(5)"));
    auto *g37 = new QLineEdit(QStringLiteral("x"), &form);
    g37->setObjectName(QStringLiteral("txtG37"));
    BoundBoxes::bind(g37, QStringLiteral("G37"));
    auto goods = goodsOf("N1");
    // Item 1 isn't listed: the form shows it, and its G37 box holds "x".
    EXPECT_EQ(mdlVerifying::CompletenessList(&form, *goods, 1, QStringLiteral("N1")),
              QStringList({QString(), QStringLiteral("Товар № 2. Возможно не заполнены:"), entry("G37"),
                           QStringLiteral("Товар № 3. Возможно не заполнены:"), entry("G37")}));
    // Hiding the box takes the column out of the check for the other items too.
    g37->setVisible(false);
    EXPECT_TRUE(mdlVerifying::CompletenessList(&form, *goods, 1, QStringLiteral("N1")).isEmpty());
}

// A picked entry of another item's block shows that item before its box gets the focus.
TEST_F(VerifyingTest, APickedEntryOfAnotherItemShowsThatItem)
{
    TestDeclarationForm *declaration = useDeclarationForm();
    showItem(1);
    frmListMessages::setAnswerer([](frmListMessages &list) {
        // Block 4 is the last line of the list below: two lines for the declaration, the heading
        // of item 3, G312 and then G33.
        list.Text1->setTextCursor(QTextCursor(list.Text1->document()->findBlockByNumber(4)));
        list.cmdOK_Click();
    });
    // The G33 entry stands in two blocks with the same text, so only the heading above the picked
    // line tells which item is meant.
    const QStringList list {QStringLiteral("Декларация № N1. Возможно не заполнены:"), entry("G33"),
                            QStringLiteral("Товар № 3. Возможно не заполнены:"), entry("G312"), entry("G33")};
    mdlVerifying::ShowCompletenessList(declaration, list);
    EXPECT_EQ(shownGoods->value(QStringLiteral("G32")).toInt(), 3);
    // Moving the goods rows isn't enough; the form has to be told once to show the new item.
    EXPECT_EQ(declaration->repositions, 1);

    // the same entry in the declaration's block leaves the item as it is
    frmListMessages::setAnswerer([](frmListMessages &list) {
        // Block 1 is the G33 entry under the declaration's heading. Item 3 was shown before, and
        // neither the item nor the count may change.
        list.Text1->setTextCursor(QTextCursor(list.Text1->document()->findBlockByNumber(1)));
        list.cmdOK_Click();
    });
    mdlVerifying::ShowCompletenessList(declaration, list);
    EXPECT_EQ(shownGoods->value(QStringLiteral("G32")).toInt(), 3);
    EXPECT_EQ(declaration->repositions, 1);
    // Nothing else in the test owns the form, so it is deleted here, after its last use.
    delete declaration;
}

TEST_F(VerifyingTest, APickedLineFocusesItsBoxWhenItCanTakeTheFocus)
{
    form.show();
    // Qt reports a focus widget only for the active window, so the form has to be shown and
    // activated first.
    QApplication::setActiveWindow(&form);
    QString picked;
    frmListMessages::setAnswerer([&picked](frmListMessages &list) {
        const QTextBlock block = list.Text1->document()->findBlockByNumber(2);
        QTextCursor cursor(block);
        list.Text1->setTextCursor(cursor);
        picked = block.text();
        list.cmdOK_Click();
    });
    const QStringList list {QStringLiteral("head"), entry("G07"), entry("G33")};
    // The focus starts on another box, otherwise it couldn't be seen whether it moved.
    form.box("txtG011")->setFocus();
    mdlVerifying::ShowCompletenessList(&form, list);
    EXPECT_EQ(picked, entry("G33"));
    EXPECT_EQ(QApplication::focusWidget(), form.box("txtG33"));

    // The same line is picked twice more, with the box first disabled and then hidden. Both times
    // the focus has to stay where it was.
    form.box("txtG011")->setFocus();
    form.box("txtG33")->setEnabled(false);
    mdlVerifying::ShowCompletenessList(&form, list);
    EXPECT_EQ(QApplication::focusWidget(), form.box("txtG011"));
    // Enabled again, so that being hidden is the only thing that can keep the focus away.
    form.box("txtG33")->setEnabled(true);
    form.box("txtG33")->setVisible(false);
    mdlVerifying::ShowCompletenessList(&form, list);
    EXPECT_EQ(QApplication::focusWidget(), form.box("txtG011"));
}

// Runs the check as the program does, without arguments: the form comes from the form setter and
// the goods from the open session.
TEST_F(VerifyingTest, TheCheckOfTheOpenDeclarationFollowsTheSetting)
{
    TestDeclarationForm *declaration = useDeclarationForm();
    declaration->fillAll();
    // The row of item 3 has G312 filled while its box is empty. As the form shows item 3, the box
    // counts and G312 goes into the declaration's block.
    declaration->fill("txtG312", QString());
    run(QStringLiteral("UPDATE QENDOP SET G33 = NULL WHERE G32 = 1"));
    showItem(3);
    QStringList shown;
    frmListMessages::setAnswerer([&shown](frmListMessages &list) {
        shown = list.Text1->toPlainText().split(QLatin1Char('\n'));
        list.cmdOK_Click();
    });

    // The answerer fills the list as soon as the window opens, so an empty list means that no
    // window was shown.
    mdlVerifying::CheckCompleteness(); // the setting is off: no list
    EXPECT_TRUE(shown.isEmpty());

    gCheckFilled = true;
    mdlVerifying::CheckCompleteness();
    EXPECT_EQ(shown, QStringList({QStringLiteral("Декларация № N1. Возможно не заполнены:"), entry("G312"),
                                  QStringLiteral("Товар № 1. Возможно не заполнены:"), entry("G33")}));
    EXPECT_TRUE(answers.shown().isEmpty());
    delete declaration;
}

// One form is taken through several kinds, each with its own required numbers. Fields left empty
// for one kind show that the next doesn't ask for them.
TEST_F(VerifyingTest, WritingNeedsTheNumbersOfTheKind)
{
    // A reference into the host, so assigning to it changes the current kind that the checks see.
    int &kind = host.kind;
    kind = 8; // a TIR carnet: its number and its sheet number

    // The carnet number is empty, yet writing is allowed, since the numbers are only asked for in
    // an open document window. The form's own Verify runs all the same.
    form.fill("txtN_MDP", QString());
    EXPECT_TRUE(mdlVerifying::VerifyBeforeWrite(&form)); // no document window is open
    EXPECT_EQ(form.calls, QStringList {QStringLiteral("Verify")});
    EXPECT_TRUE(answers.shown().isEmpty());

    // An MDI area with an active main window gives the check the open document window that was
    // absent before.
    QWidget mainWindow;
    auto *area = new QMdiArea(&mainWindow);
    auto *window = new TestDeclarationForm;
    window->fillAll();
    area->addSubWindow(window)->show();
    mainWindow.show();
    QApplication::setActiveWindow(&mainWindow);
    EXPECT_TRUE(mdlVerifying::VerifyBeforeWrite(window));

    // A single space counts as empty. The refusal names the field and puts the focus into its box.
    window->fill("txtW_LIST_NO", QStringLiteral(" "));
    EXPECT_FALSE(mdlVerifying::VerifyBeforeWrite(window));
    EXPECT_EQ(answers.texts(), QStringList {QStringLiteral("Требуется заполнить W_LIST_NO")});
    EXPECT_EQ(QApplication::focusWidget(), window->box("txtW_LIST_NO"));

    kind = 9; // the registration number alone
    // W_LIST_NO is still blank from the step before, which shows that this kind doesn't need it.
    EXPECT_TRUE(mdlVerifying::VerifyBeforeWrite(window));
    window->fill("txtG07", QString());
    EXPECT_FALSE(mdlVerifying::VerifyBeforeWrite(window));
    EXPECT_EQ(answers.texts().last(), QStringLiteral("Требуется заполнить G07"));
    window->fill("txtG07", QStringLiteral("x"));

    // For this kind the decision is left to the form's CheckDocNum, so no box needs to be emptied
    // to get a refusal.
    kind = 15;
    EXPECT_TRUE(mdlVerifying::VerifyBeforeWrite(window));
    window->docNumOk = false;
    EXPECT_FALSE(mdlVerifying::VerifyBeforeWrite(window));
    // The area has no CheckDocNum to call, and a check that can't be made refuses the writing.
    EXPECT_FALSE(mdlVerifying::VerifyBeforeWrite(area)); // a form without the number check

    kind = 0; // the blank number, when the setting asks for it
    // The blank number is asked of the declaration form in use, not of the window passed in: the
    // window would agree, as its blankOk is still true.
    TestDeclarationForm *declaration = useDeclarationForm();
    declaration->blankOk = false;
    EXPECT_TRUE(mdlVerifying::VerifyBeforeWrite(window));
    gNoWriteWithoutBlankNo = true;
    EXPECT_FALSE(mdlVerifying::VerifyBeforeWrite(window));
    // One call in all: with the setting off CheckNBlank wasn't asked, and Verify went to the
    // window passed in, not to this form.
    EXPECT_EQ(declaration->calls, QStringList({QStringLiteral("CheckNBlank")}));
    delete declaration;
}

#include "VerifyingTest.moc"
