#include "MainWindowTestHome.h"

#include "foundation/db/Database.h"
#include "foundation/db/Recordset.h"
#include "documents/boxes/mdlVisibility.h"
#include "foundation/ui/BoundBoxes.h"
#include "shell/app/UtilitiesDatabaseFiles.h"
#include "window/mdlButtons.h"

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
    QLineEdit *addBox(const QString &field)
    {
        auto *box = new QLineEdit(this);
        box->setProperty("dataField", field);
        return box;
    }
    void focus(QWidget *control)
    {
        activateWindow();
        control->setFocus();
        QApplication::processEvents();
    }
    QStringList calls;
    // Saving writes the goods box into the current goods item, as a bound box would.
    Q_INVOKABLE void OnSave()
    {
        calls << QStringLiteral("OnSave");
        if (!goodsRows || !goodsRows->hasCurrent())
            return;
        goodsRows->edit();
        goodsRows->setValue(QStringLiteral("G31"), goods->text().isEmpty() ? QVariant() : QVariant(goods->text()));
        if (auto *invoice = qobject_cast<QLineEdit *>(FindGrafa(QStringLiteral("InvcCostCode"))))
            goodsRows->setValue(QStringLiteral("InvcCostCode"), invoice->text());
        goodsRows->update();
    }
    Q_INVOKABLE void AutoFill() { calls << QStringLiteral("AutoFill"); }
    // The box finder: the box of the field among the window's boxes.
    Q_INVOKABLE QWidget *FindGrafa(const QString &FieldName)
    {
        for (QLineEdit *box : findChildren<QLineEdit *>())
            if (box->property("dataField").toString().compare(FieldName, Qt::CaseInsensitive) == 0)
                return box;
        return nullptr;
    }

    DataControl data;
    Recordset *goodsRows = nullptr;
    QLineEdit *header = nullptr;
    QLineEdit *other = nullptr;
    QLineEdit *goods = nullptr;
    QPushButton *button = nullptr;
};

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
        ASSERT_TRUE(gArchiveDb->execute(QStringLiteral("INSERT INTO QENPRIM VALUES ('CUR', 'рег', 'место'), ('D1', '', ''), "
                                                       "('D2', '', ''), ('BAD', '', '')")));
        ASSERT_TRUE(gArchiveDb->execute(QStringLiteral("INSERT INTO QENDOP VALUES ('CUR', 1, 'сахар'), ('CUR', 2, 'соль'), "
                                                       "('CUR', 3, NULL)")));
        BoxRuleHooks &s = boxRuleHooks();
        s.ChooseForDeclarationBox = [this](QWidget *, const QString &) { log << QStringLiteral("declaration choice"); };
        s.ChooseForPageBox = [this](QWidget *, const QString &) { log << QStringLiteral("page choice"); };
        s.AutoFillGrafa = [this](QWidget *, const QString &field, int) { log << QStringLiteral("fill ") + field; };
        s.EditInTextualList = [this](QWidget *) { log << QStringLiteral("list"); };
        s.GrafaTableDialog = [this](QWidget *, int goods) { log << QStringLiteral("table %1").arg(goods); };
        s.FillGrafa18_21 = [this](QWidget *) { log << QStringLiteral("texts 18 21"); };
        form = std::make_unique<QENMDIForm>();
        form->setDocId(0);
        form->setND(QStringLiteral("CUR"));
        form->SetMDIData();
        document.goodsRows = CurrentDocument::Goods();
        document.show();
    }
    void TearDown() override
    {
        form.reset();
        gArchiveDb.reset();
        MainWindowTestHome::TearDown();
    }
    QStringList goodsColumn()
    {
        QStringList values;
        auto rs = Recordset::open(*gArchiveDb, QStringLiteral("SELECT G31 FROM QENDOP ORDER BY G32"), Recordset::Snapshot);
        for (; rs && !rs->isEOF(); rs->moveNext())
            values << rs->value(0).toString();
        return values;
    }

    std::unique_ptr<QENMDIForm> form;
    EditDocument document;
    QStringList log;
};

} // namespace

TEST_F(EditCommands, KeysReachTheRuleOfTheKindAndTheFocusedBoxOnly)
{
    document.focus(document.button);
    mdlButtons::EditAutoCommand(&document, 0);
    EXPECT_TRUE(log.isEmpty()); // a command button takes no choice

    document.focus(document.goods);
    mdlButtons::EditAutoCommand(&document, 0);
    document.goods->setProperty("dataField", QStringLiteral("DTC_VOLUME"));
    mdlButtons::EditAutoCommand(&document, 1);
    document.goods->setProperty("dataField", QStringLiteral("G18_1"));
    mdlButtons::EditAutoCommand(&document, 1);
    document.goods->setProperty("dataField", QStringLiteral("G31"));
    mdlButtons::EditAutoCommand(&document, 1);
    mdlButtons::EditAutoCommand(&document, 2);
    EXPECT_EQ(log, (QStringList {"declaration choice", "list", "table 1", "fill G183", "texts 18 21", "table 1", "fill G31"}));
    EXPECT_FALSE(gEditAutoActive);

    log.clear();
    form->setDocId(15);
    mdlButtons::EditAutoCommand(&document, 0);
    mdlButtons::EditAutoCommand(&document, 1); // F5 only on declarations
    mdlButtons::EditAutoCommand(&document, 2);
    EXPECT_EQ(log, QStringList {"page choice"});
    EXPECT_EQ(document.calls, QStringList {"AutoFill"});
}

TEST_F(EditCommands, CopyingIntoAllGoodsItemsAsksAndCountsOrRefusesHeaderBoxes)
{
    QWidget *box = document.header;
    answers.push(MessageSeam::OK);
    mdlButtons::SpreadToAllGoods(&document, box, false);
    EXPECT_EQ(answers.texts().last(),
              QStringLiteral("Значение должно принадлежать отдельному товару; например, описание или вес товара."));

    document.goods->setText(QStringLiteral("сахар"));
    box = document.goods;
    answers.push(MessageSeam::No);
    mdlButtons::SpreadToAllGoods(&document, box, false);
    EXPECT_EQ(goodsColumn(), (QStringList {"сахар", "соль", ""}));
    EXPECT_TRUE(document.calls.isEmpty());

    answers.push(MessageSeam::Yes);
    answers.push(MessageSeam::OK);
    mdlButtons::SpreadToAllGoods(&document, box, false);
    EXPECT_EQ(document.calls, QStringList {"OnSave"});
    EXPECT_EQ(goodsColumn(), (QStringList {"сахар", "сахар", "сахар"}));
    const QStringList texts = answers.texts();
    EXPECT_EQ(texts.at(texts.size() - 2), QStringLiteral("Значение сахар будет скопировано во все товары. Продолжать?"));
    EXPECT_EQ(texts.last(), QStringLiteral("Значение скопировано во все товары (3)."));
}

TEST_F(EditCommands, ClosingABoxAnsweredNoChangesNothingYesEmptiesItEverywhere)
{
    document.focus(document.goods);
    answers.push(MessageSeam::No);
    mdlButtons::CloseGrafa(&document, true);
    EXPECT_TRUE(document.goods->isVisible());
    EXPECT_TRUE(log.isEmpty());

    answers.push(MessageSeam::Yes);
    document.focus(document.goods);
    mdlButtons::CloseGrafa(&document, true);
    EXPECT_FALSE(document.goods->isVisible());
    EXPECT_TRUE(log.isEmpty());
    EXPECT_EQ(mdlVisibility::GetUserFlag(QStringLiteral("G31"), 0), mdlVisibility::FlagLetter(false, true));
    EXPECT_EQ(goodsColumn(), (QStringList {"", "", ""}));
    EXPECT_EQ(answers.texts().size(), 2); // no further question
    EXPECT_TRUE(answers.texts().last().startsWith(QStringLiteral("Закрыть графу ")));
    EXPECT_TRUE(answers.texts().last().endsWith(QStringLiteral(" (G31)?\r\n\r\nГрафа будет очищена и скрыта от заполнения.")));

    // A right click over the hidden box offers to open it again.
    answers.push(MessageSeam::Yes);
    document.goods->setParent(&document); // keep it inside the window, which is the container here
    document.setObjectName(QStringLiteral("Frame"));
    const QPoint at = document.goods->geometry().center();
    mdlButtons::DocFormMouseUp(2, 0, at.x(), at.y(), &document, QStringLiteral("Frame"), -1);
    EXPECT_TRUE(answers.texts().last().startsWith(QStringLiteral("Открыть графу ")));
    EXPECT_EQ(mdlVisibility::GetUserFlag(QStringLiteral("G31"), 0), mdlVisibility::FlagLetter(true, true));
    EXPECT_TRUE(document.goods->isVisible());
}

TEST_F(EditCommands, CopyingBoxesIntoOtherDocumentsCountsFailedStatements)
{
    ASSERT_TRUE(gArchiveDb->execute(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON QENPRIM WHEN OLD.ND = 'BAD' AND "
                                                   "NEW.G541 <> OLD.G541 BEGIN SELECT RAISE(ABORT, 'refused'); END")));
    auto &s = documentChooserHooks();
    s.SelectFormDataFields = [this](QWidget *, QList<QWidget *> &boxes) {
        boxes = {document.header, document.other};
        return true;
    };
    s.ChooseDocumentNds = [](int purpose, int, bool) {
        return purpose == 11 ? QStringList {"D1", "D2", "BAD"} : QStringList {};
    };
    QWidget *box = nullptr;
    mdlButtons::OnPunchData(&document, box);
    EXPECT_EQ(answers.texts().last(), QStringLiteral("Не выполнено 1 из 6."));
    auto rs = Recordset::open(*gArchiveDb, QStringLiteral("SELECT ND, G07, G541 FROM QENPRIM ORDER BY ND"), Recordset::Snapshot);
    QStringList rows;
    for (; rs && !rs->isEOF(); rs->moveNext())
        rows << rs->value(0).toString() + QLatin1Char(':') + rs->value(1).toString() + QLatin1Char(':') + rs->value(2).toString();
    EXPECT_EQ(rows, (QStringList {"BAD:рег:", "CUR:рег:место", "D1:рег:место", "D2:рег:место"}));
    EXPECT_EQ(document.calls, QStringList {"OnSave"});
}

// Leaving box 22: twin code and document currency, then for a changed code the offer to take it
// as the invoice currency of every goods item, asked only when that box can be filled.
TEST_F(EditCommands, LeavingBox22OffersItsCurrencyForTheInvoiceValueOfAllGoods)
{
    ASSERT_TRUE(gArchiveDb->execute(QStringLiteral("ALTER TABLE QENDOP ADD COLUMN InvcCostCode VARCHAR(3)")));
    form->SetMDIData();
    document.goodsRows = CurrentDocument::Goods();
    QStringList rules;
    auto &s = boxRuleHooks();
    s.OnLostFocusTwinCodes = [&](QWidget *box) { rules << QStringLiteral("twin ") + box->property("dataField").toString(); };
    s.SetDocumentCurrency = [&](const QString &code) { rules << QStringLiteral("currency ") + code; };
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
    struct Case { const char *field; bool changed; Invoice invoice; int answer; bool asked; const char *rules; const char *column; };
    const Case cases[] = {
        {"G221", true, Editable, MessageSeam::Yes, true, "twin G221|currency 840", "840,840,840"},
        {"G221", true, Editable, MessageSeam::No, true, "twin G221|currency 840", ",,"},
        {"G221_BUK", true, Editable, MessageSeam::Yes, true, "twin G221_BUK", "USD,USD,USD"},
        {"G221", false, Editable, MessageSeam::Yes, false, "twin G221|currency 840", ",,"},
        {"G221", true, Hidden, MessageSeam::Yes, false, "twin G221|currency 840", ",,"},
        {"G221", true, ReadOnly, MessageSeam::Yes, false, "twin G221|currency 840", ",,"},
        {"G222", true, Editable, MessageSeam::Yes, false, "twin G222", ",,"},
    };
    for (const Case &c : cases) {
        ASSERT_TRUE(gArchiveDb->execute(QStringLiteral("UPDATE QENDOP SET InvcCostCode = NULL")));
        CurrentDocument::Goods()->requery();
        rules.clear();
        const qsizetype before = answers.texts().size();
        const QString field = QString::fromUtf8(c.field);
        currency->setProperty("dataField", field);
        currency->setText(field == QLatin1String("G221_BUK") ? QStringLiteral("USD") : QStringLiteral(" 840"));
        BoundBoxes::setChanged(currency, c.changed);
        invoice->clear();
        invoice->setVisible(c.invoice != Hidden);
        invoice->setReadOnly(c.invoice == ReadOnly);
        if (c.asked)
            answers.push(c.answer);
        document.focus(document.other); // the box has been left for another box of the form
        mdlButtons::OnLostFocusG221(currency);
        EXPECT_EQ(rules.join(QLatin1Char('|')), QString::fromUtf8(c.rules)) << c.field << c.invoice;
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
    rules.clear();
    currency->setProperty("dataField", QStringLiteral("G221"));
    BoundBoxes::setChanged(currency, true);
    QWidget elsewhere;
    auto *box = new QLineEdit(&elsewhere);
    elsewhere.show();
    QApplication::setActiveWindow(&elsewhere);
    box->setFocus();
    QApplication::processEvents();
    mdlButtons::OnLostFocusG221(currency);
    EXPECT_TRUE(rules.isEmpty());
    s.OnLostFocusTwinCodes = {};
    s.SetDocumentCurrency = {};
}

#include "mdlButtonsEditTest.moc"
