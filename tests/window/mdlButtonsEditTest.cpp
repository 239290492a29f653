/*
 * Runs the box commands of mdlButtons against a small archive file and checks both the messages
 * shown and the rows left in the tables. EditCommands builds the archive, loads document CUR into
 * a form and shows EditDocument, whose boxes the commands find by their dataField property and
 * whose OnSave and AutoFill they call by name. Dialogs are replaced by answerers, and message
 * boxes take their answers from a queue filled before the command runs. Results are read back
 * through a fresh recordset, so the checks see what reached the file.
 */
#include "MainWindowTestHome.h"
#include "support/ClassifierDescriptors.h"

#include "foundation/db/Database.h"
#include "foundation/db/Recordset.h"
#include "documents/boxes/mdlVisibility.h"
#include "foundation/ui/BoundBoxes.h"
#include "shell/databases/ProgramDatabases.h"
#include "window/mdlButtons.h"
#include "reference/classifiers/VrkInfoForm.h"
#include "archive/chooser/frmSelectFormDataFields.h"

#include <QListWidget>
#include "reference/currency/mdlValuta.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// A document window with two header boxes, a goods box and a button.
class EditDocument : public QWidget
{
    Q_OBJECT
public:
    // G07 and G541 are bound to the data control, while G31 carries just the dataField property.
    // That difference decides what the copying test is offered: two boxes, not three.
    EditDocument()
    {
        auto *layout = new QVBoxLayout(this);
        header = addBox(QStringLiteral("G07"));
        other = addBox(QStringLiteral("G541"));
        goods = addBox(QStringLiteral("G31"));
        button = new QPushButton(QStringLiteral("..."), this);
        layout->addWidget(header);
        layout->addWidget(other);
        layout->addWidget(goods);
        layout->addWidget(button);
        data.database = gArchiveDb.get();
        data.recordSource = QStringLiteral("SELECT * FROM QENPRIM WHERE ND = 'CUR'");
        BoundBoxes::bind(header, QStringLiteral("G07"), &data);
        BoundBoxes::bind(other, QStringLiteral("G541"), &data);
    }
    // The window is the parent, so FindGrafa reaches the box through findChildren. The box is not
    // put into the layout here, and one created after the window is already visible stays hidden
    // until show() is called on it.
    QLineEdit *addBox(const QString &field)
    {
        auto *box = new QLineEdit(this);
        box->setProperty("dataField", field);
        return box;
    }
    // A widget gets keyboard focus only in the active window, hence the activation first.
    // Processing the events lets the focus change arrive before the command under test asks for
    // the focused box.
    void focus(QWidget *control)
    {
        activateWindow();
        control->setFocus();
        QApplication::processEvents();
    }
    // Names of the invoked members in call order, so a test can tell a missing save from a
    // repeated one.
    QStringList calls;
    // Saving writes the goods box into the current goods item, as a bound box would.
    Q_INVOKABLE void OnSave()
    {
        calls << QStringLiteral("OnSave");
        // The call is already recorded at this point, so a save without a current goods item still
        // counts as a save.
        if (!goodsRows || !goodsRows->hasCurrent())
            return;
        // The recordset has to be in edit mode before values are set, and update() below writes
        // them to the row.
        goodsRows->edit();
        // An empty box is stored as an empty variant rather than as empty text, so clearing a box
        // leaves no value in the item.
        goodsRows->setValue(QStringLiteral("G31"), goods->text().isEmpty() ? QVariant() : QVariant(goods->text()));
        // The basic QENDOP table has no InvcCostCode column. The lookup gives null unless a test
        // has added that box, and the cast passes the null on, so the field is touched only where
        // the box exists.
        if (auto *invoice = qobject_cast<QLineEdit *>(FindGrafa(QStringLiteral("InvcCostCode"))))
            goodsRows->setValue(QStringLiteral("InvcCostCode"), invoice->text());
        goodsRows->update();
    }
    Q_INVOKABLE void AutoFill() { calls << QStringLiteral("AutoFill"); }
    // The box finder: the box of the field among the window's boxes.
    Q_INVOKABLE QWidget *FindGrafa(const QString &FieldName)
    {
        // The comparison ignores case, and the first match wins. Nested children are searched too,
        // because findChildren descends by default.
        for (QLineEdit *box : findChildren<QLineEdit *>())
            if (box->property("dataField").toString().compare(FieldName, Qt::CaseInsensitive) == 0)
                return box;
        return nullptr;
    }

    DataControl data;
    // Not owned here. It comes from CurrentDocument::Goods() and is fetched again whenever a test
    // repeats SetMDIData.
    Recordset *goodsRows = nullptr;
    QLineEdit *header = nullptr;
    QLineEdit *other = nullptr;
    QLineEdit *goods = nullptr;
    QPushButton *button = nullptr;
};

// Common ground of the box tests: an archive with one filled source document, three receivers with
// empty boxes, and three goods items under the source.
class EditCommands : public MainWindowTestHome
{
protected:
    void SetUp() override
    {
        MainWindowTestHome::SetUp();
        gArchiveDb = std::make_unique<Database>();
        ASSERT_TRUE(gArchiveDb->open(home.filePath(QStringLiteral("QEN.db")), Database::Options {false, false, true}));
        ASSERT_TRUE(gArchiveDb->execute(QStringLiteral("CREATE TABLE QENPRIM (ND VARCHAR(50), G07 VARCHAR(50), G541 VARCHAR(50))")));
        ASSERT_TRUE(gArchiveDb->execute(QStringLiteral("CREATE TABLE QENDOP (ND VARCHAR(50), G32 SMALLINT, G31 VARCHAR(50))")));
        // CUR is the document being edited. D1, D2 and BAD start with empty boxes, so whatever is
        // found in them later was copied there.
        ASSERT_TRUE(gArchiveDb->execute(QStringLiteral("INSERT INTO QENPRIM VALUES ('CUR', 'рег', 'место'), ('D1', '', ''), "
                                                       "('D2', '', ''), ('BAD', '', '')")));
        // Three different contents, one of them NULL, so a spread that reached just some of the
        // items would show in the column.
        ASSERT_TRUE(gArchiveDb->execute(QStringLiteral("INSERT INTO QENDOP VALUES ('CUR', 1, 'сахар'), ('CUR', 2, 'соль'), "
                                                       "('CUR', 3, NULL)")));
        form = std::make_unique<QENMDIForm>();
        // Kind and number are set first, since SetMDIData loads the document they name; the goods
        // recordset is fetched after that.
        form->setDocId(0);
        form->setND(QStringLiteral("CUR"));
        form->SetMDIData();
        document.goodsRows = CurrentDocument::Goods();
        document.show();
    }
    void TearDown() override
    {
        // The form goes first, while the archive it was loaded from is still open.
        form.reset();
        gArchiveDb.reset();
        MainWindowTestHome::TearDown();
    }
    // Opens its own snapshot instead of reading goodsRows, so it shows the stored rows. G32 fixes
    // the order, and NULL comes back as an empty string: the initial column reads "сахар", "соль",
    // "". If the recordset cannot be opened the list is empty, which fails the comparison.
    QStringList goodsColumn()
    {
        QStringList values;
        auto rs = Recordset::open(*gArchiveDb, QStringLiteral("SELECT G31 FROM QENDOP ORDER BY G32"), Recordset::Snapshot);
        for (; rs && !rs->isEOF(); rs->moveNext())
            values << rs->value(0).toString();
        return values;
    }

    // Held by pointer so that it can be created after the archive is open and dropped before the
    // archive closes.
    std::unique_ptr<QENMDIForm> form;
    EditDocument document;
};

} // namespace

// F4 opens the classifier of the focused box: a declaration's row under its form, a page form's among the
// shared rows "DOST", then under its form when nothing was chosen there. F9 of a declaration box without a
// rule and Shift+F9 change nothing; the IE015 form fills itself on F9 and takes no F5.
TEST_F(EditCommands, KeysReachTheClassifierOfTheKindAndTheFocusedBoxOnly)
{
    // Both rows describe the same field but select different columns, so the recorded statement
    // tells which row was used.
    const ClassifierDescriptors rows(home.filePath(QStringLiteral("SYSQEN.db")),
                                     {{QStringLiteral("EDITFORM"), QStringLiteral("G07"), QStringLiteral("SELECT KOD FROM EDIZM"), {}},
                                      {QStringLiteral("DOST"), QStringLiteral("G07"), QStringLiteral("SELECT KRNAIM FROM EDIZM"), {}}});
    QStringList opened;
    // The answerer records the statement and chooses nothing. That keeps the text of the box
    // unchanged and, for the page form, leads on to the second row.
    VrkInfoForm::setAnswerer([&opened](VrkInfoForm &browser) { opened << browser.SQLStmt; });
    document.setObjectName(QStringLiteral("EditForm"));
    document.header->setText(QStringLiteral("рег"));
    document.focus(document.button);
    mdlButtons::EditAutoCommand(&document, 0);
    EXPECT_TRUE(opened.isEmpty()); // a command button takes no choice

    document.focus(document.header);
    // Three keys leave one recorded statement, so two of them opened no classifier.
    for (const int key : {0, 2, 3})
        mdlButtons::EditAutoCommand(&document, key);
    EXPECT_EQ(opened, QStringList {"SELECT KOD FROM EDIZM"});
    EXPECT_EQ(document.header->text(), QStringLiteral("рег"));
    // The flag must be down again once a command has returned.
    EXPECT_FALSE(gEditAutoActive);

    opened.clear();
    form->setDocId(15);
    mdlButtons::EditAutoCommand(&document, 0);
    mdlButtons::EditAutoCommand(&document, 1); // F5 only on declarations
    mdlButtons::EditAutoCommand(&document, 2);
    // The answerer refers to the local list, so it is removed before that list goes out of scope.
    VrkInfoForm::setAnswerer({});
    // The shared row left without a choice, the form's own row is offered.
    EXPECT_EQ(opened, (QStringList {"SELECT KRNAIM FROM EDIZM", "SELECT KOD FROM EDIZM"}));
    // The list covers the whole test: one AutoFill from the kind 15 keys, and neither a save nor a
    // fill from the declaration keys before them.
    EXPECT_EQ(document.calls, QStringList {"AutoFill"});
    EXPECT_TRUE(answers.texts().isEmpty()) << answers.texts().join(QLatin1Char('|')).toStdString();
}

TEST_F(EditCommands, CopyingIntoAllGoodsItemsAsksAndCountsOrRefusesHeaderBoxes)
{
    QWidget *box = document.header;
    // The refusal is a message with a single button, so one OK is queued and no question follows
    // it.
    answers.push(MessageSeam::OK);
    mdlButtons::SpreadToAllGoods(&document, box, false);
    EXPECT_EQ(answers.texts().last(),
              QStringLiteral("Значение должно принадлежать отдельному товару; например, описание или вес товара."));

    document.goods->setText(QStringLiteral("сахар"));
    box = document.goods;
    // Answering No must stop the command before the save, so both the column and the list of calls
    // stay as they were.
    answers.push(MessageSeam::No);
    mdlButtons::SpreadToAllGoods(&document, box, false);
    EXPECT_EQ(goodsColumn(), (QStringList {"сахар", "соль", ""}));
    EXPECT_TRUE(document.calls.isEmpty());

    // Two answers in the order they are used up: Yes for the question, OK for the closing count.
    answers.push(MessageSeam::Yes);
    answers.push(MessageSeam::OK);
    mdlButtons::SpreadToAllGoods(&document, box, false);
    // One save serves all three items; the window is not asked to save per item.
    EXPECT_EQ(document.calls, QStringList {"OnSave"});
    EXPECT_EQ(goodsColumn(), (QStringList {"сахар", "сахар", "сахар"}));
    const QStringList texts = answers.texts();
    // By now four messages have been shown: the refusal, the question answered No, the question
    // answered Yes and the count. The index 4 - 2 = 2 picks the question of the last round.
    EXPECT_EQ(texts.at(texts.size() - 2), QStringLiteral("Значение сахар будет скопировано во все товары. Продолжать?"));
    EXPECT_EQ(texts.last(), QStringLiteral("Значение скопировано во все товары (3)."));
}

TEST_F(EditCommands, ClosingABoxAnsweredNoChangesNothingYesEmptiesItEverywhere)
{
    // CloseGrafa is given the window but no box, so the focus has to be on the box that is to be
    // closed. It is set again before the second attempt.
    document.focus(document.goods);
    answers.push(MessageSeam::No);
    mdlButtons::CloseGrafa(&document, true);
    EXPECT_TRUE(document.goods->isVisible());

    answers.push(MessageSeam::Yes);
    document.focus(document.goods);
    mdlButtons::CloseGrafa(&document, true);
    EXPECT_FALSE(document.goods->isVisible());
    // The user flag of the field changes along with the widget. Its first argument is false for
    // the closed box and becomes true once the box is reopened below.
    EXPECT_EQ(mdlVisibility::GetUserFlag(QStringLiteral("G31"), 0), mdlVisibility::FlagLetter(false, true));
    EXPECT_EQ(goodsColumn(), (QStringList {"", "", ""}));
    EXPECT_EQ(answers.texts().size(), 2); // no further question
    EXPECT_TRUE(answers.texts().last().startsWith(QStringLiteral("Закрыть графу ")));
    EXPECT_TRUE(answers.texts().last().endsWith(QStringLiteral(" (G31)?\r\n\r\nГрафа будет очищена и скрыта от заполнения.")));

    // A right click over the hidden box offers to open it again.
    answers.push(MessageSeam::Yes);
    document.goods->setParent(&document); // keep it inside the window, which is the container here
    document.setObjectName(QStringLiteral("Frame"));
    // The geometry of a child is relative to its parent, so this centre is already in the
    // coordinates of the window that receives the click. A hidden box gets no mouse events itself,
    // which is why the container handles them.
    const QPoint at = document.goods->geometry().center();
    mdlButtons::DocFormMouseUp(2, 0, at.x(), at.y(), &document, QStringLiteral("Frame"), -1);
    EXPECT_TRUE(answers.texts().last().startsWith(QStringLiteral("Открыть графу ")));
    EXPECT_EQ(mdlVisibility::GetUserFlag(QStringLiteral("G31"), 0), mdlVisibility::FlagLetter(true, true));
    EXPECT_TRUE(document.goods->isVisible());
}

TEST_F(EditCommands, CopyingBoxesIntoOtherDocumentsCountsFailedStatements)
{
    // Refuses one particular change: G541 of BAD. Its G07 still goes through, so the failure hits
    // a single statement and not the whole document.
    ASSERT_TRUE(gArchiveDb->execute(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON QENPRIM WHEN OLD.ND = 'BAD' AND "
                                                   "NEW.G541 <> OLD.G541 BEGIN SELECT RAISE(ABORT, 'refused'); END")));
    QStringList offered;
    // Selects whatever is offered and notes the captions, so the number of offered boxes can be
    // checked afterwards.
    frmSelectFormDataFields::setAnswerer([&offered](frmSelectFormDataFields &chooser) {
        for (int i = 0; i < chooser.List1->count(); ++i) {
            offered << chooser.List1->item(i)->text();
            chooser.List1->item(i)->setSelected(true);
        }
        chooser.cmdOK->click();
    });
    // Reacts only when the chooser was opened to pick receivers; for another purpose it leaves the
    // fields of the chooser untouched.
    ChoiceDocForm::setAnswerer([](ChoiceDocForm &chooser) {
        if (chooser.PurposeOfSelection != ChoiceDocForm::PurposeChooseReceivers)
            return;
        chooser.Choice = QStringLiteral("D1");
        chooser.SelectedND = QStringList {"D1", "D2", "BAD"};
    });
    QWidget *box = nullptr;
    mdlButtons::OnPunchData(&document, box);
    ChoiceDocForm::setAnswerer({});
    frmSelectFormDataFields::setAnswerer({});
    EXPECT_EQ(offered.size(), 2) << offered.join(QLatin1Char('|')).toStdString(); // the two bound boxes
    // Three receivers times two boxes make 6 statements, and the trigger aborts one of them.
    EXPECT_EQ(answers.texts().last(), QStringLiteral("Не выполнено 1 из 6."));
    auto rs = Recordset::open(*gArchiveDb, QStringLiteral("SELECT ND, G07, G541 FROM QENPRIM ORDER BY ND"), Recordset::Snapshot);
    QStringList rows;
    for (; rs && !rs->isEOF(); rs->moveNext())
        rows << rs->value(0).toString() + QLatin1Char(':') + rs->value(1).toString() + QLatin1Char(':') + rs->value(2).toString();
    // BAD keeps the G07 it received although its G541 was refused, and the documents after it are
    // still filled: one failure neither undoes nor stops the rest.
    EXPECT_EQ(rows, (QStringList {"BAD:рег:", "CUR:рег:место", "D1:рег:место", "D2:рег:место"}));
    EXPECT_EQ(document.calls, QStringList {"OnSave"});
}

// Leaving box 22: the document currency, then for a changed code the offer to take it
// as the invoice currency of every goods item, asked only when that box can be filled.
TEST_F(EditCommands, LeavingBox22OffersItsCurrencyForTheInvoiceValueOfAllGoods)
{
    // The column is added after SetUp has loaded the document, so SetMDIData runs again and the
    // goods recordset is fetched anew to include it.
    ASSERT_TRUE(gArchiveDb->execute(QStringLiteral("ALTER TABLE QENDOP ADD COLUMN InvcCostCode VARCHAR(3)")));
    form->SetMDIData();
    document.goodsRows = CurrentDocument::Goods();
    ValutaClass &documentCurrency = mdlValuta::gValutaDoc();
    QLineEdit *currency = document.addBox(QStringLiteral("G221"));
    QLineEdit *invoice = document.addBox(QStringLiteral("InvcCostCode"));
    currency->show();
    invoice->show();
    QApplication::setActiveWindow(&document);
    auto invoiceColumn = [&] {
        QStringList values;
        auto rs = Recordset::open(*gArchiveDb, QStringLiteral("SELECT InvcCostCode FROM QENDOP ORDER BY G32"), Recordset::Snapshot);
        for (; rs && !rs->isEOF(); rs->moveNext())
            values << rs->value(0).toString();
        return values;
    };
    enum Invoice { Editable, Hidden, ReadOnly };
    // One round of the loop: what the left box holds and whether it changed, the state of the
    // invoice box, then the expected question, document currency and column. The answer is queued
    // only where a question is expected.
    struct Case { const char *field; bool changed; Invoice invoice; int answer; bool asked; const char *currency; const char *column; };
    // The document starts each round at 978. In the first row " 840" turns it into 840 and Yes
    // fills three items. With G221_BUK the letters USD go to the items while the document stays at
    // 978. An unchanged G221 still sets the currency but asks nothing, and G222 has no effect.
    const Case cases[] = {
        {"G221", true, Editable, MessageSeam::Yes, true, "840", "840,840,840"},
        {"G221", true, Editable, MessageSeam::No, true, "840", ",,"},
        {"G221_BUK", true, Editable, MessageSeam::Yes, true, "978", "USD,USD,USD"},
        {"G221", false, Editable, MessageSeam::Yes, false, "840", ",,"},
        {"G221", true, Hidden, MessageSeam::Yes, false, "840", ",,"},
        {"G221", true, ReadOnly, MessageSeam::Yes, false, "840", ",,"},
        {"G222", true, Editable, MessageSeam::Yes, false, "978", ",,"},
    };
    for (const Case &c : cases) {
        ASSERT_TRUE(gArchiveDb->execute(QStringLiteral("UPDATE QENDOP SET InvcCostCode = NULL")));
        // The update went past the open goods recordset, so it is read again; otherwise it could
        // still hold the codes of the previous round.
        CurrentDocument::Goods()->requery();
        documentCurrency.setCode(QStringLiteral("978"));
        // The messages pile up over the rounds, so the check below looks at those added after this
        // point.
        const qsizetype before = answers.texts().size();
        const QString field = QString::fromUtf8(c.field);
        currency->setProperty("dataField", field);
        // The leading space makes the normalisation visible: the box must end up with "840".
        currency->setText(field == QLatin1String("G221_BUK") ? QStringLiteral("USD") : QStringLiteral(" 840"));
        BoundBoxes::setChanged(currency, c.changed);
        invoice->clear();
        invoice->setVisible(c.invoice != Hidden);
        invoice->setReadOnly(c.invoice == ReadOnly);
        // An answer queued for a question that is not asked would be left over for a later round.
        if (c.asked)
            answers.push(c.answer);
        document.focus(document.other); // the box has been left for another box of the form
        mdlButtons::OnLostFocusG221(currency);
        EXPECT_EQ(documentCurrency.Code(), QString::fromUtf8(c.currency)) << c.field << c.invoice;
        EXPECT_EQ(answers.texts().mid(before),
                  c.asked ? QStringList {"Заполнить во всех товарах одинаковый код валюты стоимости?"} : QStringList {})
            << c.field << c.changed << c.invoice;
        EXPECT_EQ(answers.unexpected(), 0);
        EXPECT_EQ(invoiceColumn().join(QLatin1Char(',')), QString::fromUtf8(c.column)) << c.field << c.invoice;
        if (field == QLatin1String("G221")) {
            EXPECT_EQ(currency->text(), QStringLiteral("840")); // normalised as a number
        }
        EXPECT_FALSE(gEditAutoActive);
    }

    // Left towards another window: nothing runs.
    documentCurrency.setCode(QStringLiteral("978"));
    // The box still holds a changed code other than 978, the same situation as the first row of
    // the table. The document staying at 978 therefore comes from the focus being in another
    // window.
    currency->setProperty("dataField", QStringLiteral("G221"));
    BoundBoxes::setChanged(currency, true);
    QWidget elsewhere;
    auto *box = new QLineEdit(&elsewhere);
    elsewhere.show();
    QApplication::setActiveWindow(&elsewhere);
    box->setFocus();
    QApplication::processEvents();
    mdlButtons::OnLostFocusG221(currency);
    EXPECT_EQ(documentCurrency.Code(), QStringLiteral("978"));
}

#include "mdlButtonsEditTest.moc"
