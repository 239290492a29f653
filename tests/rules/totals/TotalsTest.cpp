/*
 * Checks the totals worked out from the goods rows of a document: item counts, weights, places,
 * and values converted between currencies. The goods are inserted into a fresh database behind
 * gArchiveDb, a TotalsForm offers the bound boxes, and results are read back from those boxes or,
 * for a declaration without a form, from its QENPRIM row. Messages and questions go to
 * home.answers, where a reply has to be pushed before the call that asks for it. The rates stored
 * in SetUp, 90 for the dollar and 100 for the euro, carry the expected sums.
 */
#include "rules/filling/mdlEditAutoFill.h"
#include "rules/totals/mdlEditAutoTotals.h"
#include "rules/totals/mdlTotal.h"

#include "reference/classifiers/VrkInfoForm.h"
#include "reference/currency/CurrencyDb.h"
#include "reference/currency/CurrencyHome.h"

#include "documents/kinds/DocumentKinds.h"
#include "documents/kinds/mdlGoodsKinds.h"

#include "shell/commands/SchemaTemplates.h"
#include "shell/databases/ProgramDatabases.h"

#include "foundation/db/Database.h"
#include "foundation/db/Recordset.h"
#include "foundation/text/mdlDecimalInString.h"

#include "support/TestDocumentHost.h"

#include <gtest/gtest.h>
#include "documents/boxes/DocumentFormData.h"
#include "foundation/db/DataControl.h"
#include "foundation/ui/BoundBoxes.h"
#include <QCheckBox>
#include <QHash>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QWidget>

// A small document form for the totals: the boxes a test declares, bound to their columns, its goods
// rows in Data1, and the members the totals call by name.
class TotalsForm : public QWidget, public DocumentFormData
{
    Q_OBJECT
    Q_PROPERTY(int DocId MEMBER kind)
    Q_PROPERTY(QString ND MEMBER nd)
    Q_PROPERTY(bool IsActivated MEMBER activated)
    Q_PROPERTY(bool IsLoaded MEMBER loaded)

public:
    // The layout installs itself on the widget through its parent argument. box() and check() add
    // their widgets through layout(), which would be null without it.
    TotalsForm(int kind, const QString &nd) : kind(kind), nd(nd) { new QVBoxLayout(this); }

    int kind;
    QString nd;
    bool activated = true;
    bool loaded = true;
    int saves = 0;
    DataControl Data1;

    Q_INVOKABLE void OnSave() { ++saves; }

    QLineEdit *box(const QString &field)
    {
        // operator[] inserts a null entry on the first request, and the reference lets the new box
        // be stored straight into it. Nothing may be added to the hash before that assignment, as
        // a rehash would leave the reference dangling. The upper-case key makes g222 and G222 the
        // same box.
        QLineEdit *&line = m_boxes[field.toUpper()];
        if (!line) {
            line = new QLineEdit(this);
            line->setObjectName(QStringLiteral("txt") + field);
            layout()->addWidget(line);
            // A goods column is bound to the rows of Data1; a header column gets no data control.
            BoundBoxes::bind(line, field, isGoods(field) ? &Data1 : nullptr);
        }
        return line;
    }
    QLineEdit *box(const QString &field, const QString &text)
    {
        // Creates the box if it isn't there yet and replaces whatever text it held.
        QLineEdit *line = box(field);
        line->setText(text);
        return line;
    }
    // Gives an empty string for an undeclared box as well as for an empty one, so comparing with
    // an empty string doesn't prove that the box exists. value() is used because it adds no entry
    // to the hash.
    QString text(const QString &field) const { return m_boxes.value(field.toUpper()) ? m_boxes.value(field.toUpper())->text() : QString(); }
    QCheckBox *check(const QString &field, bool checked = false)
    {
        // Unlike box(), this keeps no record of what it made: a second call with the same field
        // adds a second check box.
        auto *c = new QCheckBox(this);
        c->setObjectName(QStringLiteral("chk") + field);
        layout()->addWidget(c);
        BoundBoxes::bind(c, field);
        c->setChecked(checked);
        return c;
    }
    // The goods columns of the fixtures.
    static bool isGoods(const QString &field)
    {
        // Matched as whole names without regard to case, so G42 counts as a goods column while its
        // total G222 belongs to the header.
        static const QStringList goods {QStringLiteral("N_RECEIVER"), QStringLiteral("G42"), QStringLiteral("G35"),
                                        QStringLiteral("G221"), QStringLiteral("InvcCostCode"), QStringLiteral("G45"),
                                        QStringLiteral("G311")};
        return goods.contains(field, Qt::CaseInsensitive);
    }

    DataControl *dataControlNamed(const QString &name) override
    {
        // The name is compared without regard to case; an unknown name gives null.
        // nameOfDataControl() is the reverse lookup.
        return name.compare(QStringLiteral("Data1"), Qt::CaseInsensitive) == 0 ? &Data1 : nullptr;
    }
    QString nameOfDataControl(const DataControl *data) const override
    {
        return data == &Data1 ? QStringLiteral("Data1") : QString();
    }
    clsFormExtTextBoxes *boxClassTextBoxes() override { return nullptr; }

private:
    // Keyed by the upper-case field name. The pointers don't own the boxes: each has the form as
    // its Qt parent and goes with it.
    QHash<QString, QLineEdit *> m_boxes;
};

namespace {

QString u(const char *text) { return QString::fromUtf8(text); }

// Base fixture: a new archive database for each test, the comma as decimal separator, and exchange
// rates for one day. The database is reached through the global gArchiveDb, so it has to be open
// before run(), value() or declaration() is used, and TearDown closes it again.
class Totals : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const QString qen = home.filePath(QStringLiteral("QEN.db"));
        ASSERT_TRUE(SchemaTemplates::createFromScript(QStringLiteral("QEN"), qen));
        gArchiveDb = std::make_unique<Database>();
        ASSERT_TRUE(gArchiveDb->open(qen));
        mdlDecimalInString::SetLocaleDecimalSeparator(QStringLiteral(","));
        // Both rates are dated 17.12.2026, the same day the forms carry in G542. Changing one date
        // without the other would leave the conversions without these rates.
        home.archive(QStringLiteral("840"), QDate(2026, 12, 17), 90);
        home.archive(QStringLiteral("978"), QDate(2026, 12, 17), 100);
    }
    void TearDown() override
    {
        // An answerer left in place could hold references to locals of a finished test.
        VrkInfoForm::setAnswerer({});
        mdlDecimalInString::SetLocaleDecimalSeparator(QString());
        gArchiveDb.reset();
    }

    void run(const QString &sql, const QVariantList &values = {})
    {
        // A failed assertion ends only this helper, not the test that called it; the SQL text is
        // added to the failure to show which statement it was.
        ASSERT_TRUE(CurrencyDb::run(gArchiveDb.get(), sql, values)) << sql.toStdString();
    }
    QVariant value(const QString &sql, const QVariantList &values = {})
    {
        return CurrencyDb::scalar(gArchiveDb.get(), sql, values);
    }

    // A declaration of kind 0 with goods (G32, value, invoice currency, gross, places).
    struct Item
    {
        // One goods row to insert. A member given as {} is an invalid QVariant and is stored as
        // NULL, which is how the tests make goods without a weight, value or currency.
        int g32;
        QVariant g42;
        QVariant currency;
        QVariant g35;
        QVariant places;
    };
    void declaration(const QString &nd, const QList<Item> &items)
    {
        // A column name can't be a bound parameter, so the column that marks the document kind and
        // its value are formatted into the statement, while the number is bound and may hold an
        // apostrophe.
        run(QStringLiteral("INSERT INTO QENPRIM (ND, %1) VALUES (?, %2)")
                .arg(mdlGoods::DocumentKindFieldName(0), mdlGoods::KindFilterValue(0)),
            {nd});
        for (const Item &i : items)
            run(QStringLiteral("INSERT INTO QENDOP (ND, G32, G42, InvcCostCode, G35, G311) VALUES (?, ?, ?, ?, ?, ?)"),
                {nd, i.g32, i.g42, i.currency, i.g35, i.places});
    }
    // The value boxes of a declaration form: box 22 with its currency, the goods value and currency.
    std::unique_ptr<TotalsForm> declarationForm(const QString &nd, const QString &currency)
    {
        auto form = std::make_unique<TotalsForm>(gcDeclEx, nd);
        form->box(QStringLiteral("G542"), QStringLiteral("17.12.2026"));
        form->box(QStringLiteral("G221_BUK"), currency);
        // Box 22 starts at 1 and not empty, so a computed total such as 140 is a change of an
        // existing value and leads to the question about it.
        form->box(QStringLiteral("G222"), QStringLiteral("1"));
        form->box(QStringLiteral("G42"));
        form->box(QStringLiteral("InvcCostCode"));
        // Left unticked, so totals are computed unless a test ticks it.
        form->check(QStringLiteral("OnlyOneGds"));
        return form;
    }

    CurrencyHome home;
};

TEST_F(Totals, TheMapsNameTheSummedAndTheTotalColumnsAndTheOffices)
{
    using namespace mdlEditAuto;
    // From a summed column and an office letter to the total column. G42 is summed into G222, so
    // the name changes as well as the suffix; a column without a total, such as NETTO, gives an
    // empty name.
    EXPECT_EQ(TotalFieldName(QStringLiteral("G222"), QString()), QStringLiteral("G222"));
    EXPECT_EQ(TotalFieldName(QStringLiteral("G42"), QStringLiteral("S")), QStringLiteral("G222_NTFS"));
    EXPECT_EQ(TotalFieldName(QStringLiteral("G05"), QStringLiteral("T")), QStringLiteral("G05_NTFT"));
    EXPECT_EQ(TotalFieldName(QStringLiteral("g35"), QStringLiteral("R")), QStringLiteral("G35_NTFR"));
    EXPECT_EQ(TotalFieldName(QStringLiteral("NETTO"), QString()), QString());
    // The opposite direction: the suffix is dropped and the column to be summed is returned. G05
    // has none, its totals being numbers of goods rows.
    EXPECT_EQ(SummandField(QStringLiteral("G38_NTF")), QStringLiteral("G38"));
    EXPECT_EQ(SummandField(QStringLiteral("G222_NTFT")), QStringLiteral("G42"));
    EXPECT_EQ(SummandField(QStringLiteral("G222_CNF")), QStringLiteral("G42_DELIV"));
    EXPECT_EQ(SummandField(QStringLiteral("G05")), QString());
    // R, S and T stand for offices 1, 2 and 3, and 0 means the total of the whole document.
    // Numbers beyond 3 give empty names.
    EXPECT_EQ(ReceiverOfTotalField(QStringLiteral("G35_NTFS")), 2);
    EXPECT_EQ(ReceiverOfTotalField(QStringLiteral("G222")), 0);
    EXPECT_EQ(ReceiverSuffix(3), QStringLiteral("T"));
    EXPECT_EQ(ReceiverSuffix(4), QString());
    EXPECT_EQ(OnlyOneGdsBoxName(0), QStringLiteral("Onlyonegds"));
    EXPECT_EQ(OnlyOneGdsBoxName(3), QStringLiteral("Onlyonegd3"));
    EXPECT_EQ(OnlyOneGdsBoxName(4), QString());
    EXPECT_EQ(mdlTotal::TotalNaturalName(QStringLiteral("G35_NTFR")), u("Общий вес товаров"));
    EXPECT_EQ(mdlTotal::TotalNaturalName(QStringLiteral("G312")), QString());
    // Office 0 adds no condition, so nothing restricts the goods to one office.
    EXPECT_EQ(mdlTotal::ReceiverCondition(0), QString());
}

// --- a TIR carnet with three offices of destination ---

class TirTotals : public Totals
{
protected:
    void SetUp() override
    {
        // Has to come first: the inserts below need the open gArchiveDb.
        Totals::SetUp();
        run(QStringLiteral("INSERT INTO jTIR_XX (ND) VALUES (?)"), {nd});
        // office: none, 1 and 4 count for office 1; then 2 and 3
        const QList<QVariantList> goods {
            {1, QVariant(), 10.5, 100, QStringLiteral("840")}, {2, 1, 20, 50, QStringLiteral("978")},
            {3, 4, 1, 0, QStringLiteral("840")},               {4, 2, 7, 10, QStringLiteral("840")},
            {5, 3, 3.25, 200, QStringLiteral("643")},
        };
        for (const QVariantList &g : goods)
            run(QStringLiteral("INSERT INTO jGDS_XX (ND, G32, N_RECEIVER, G35, G42, G221) VALUES (?, ?, ?, ?, ?, ?)"),
                {nd, g[0], g[1], g[2], g[3], g[4]});
        // Declares the office totals and grand totals as well as the goods boxes. They start
        // empty, so text found in a total box later was put there by the code under test or by the
        // test itself.
        for (const char *field : {"G05", "G05_NTFR", "G05_NTFS", "G05_NTFT", "G35_NTF", "G35_NTFR", "G35_NTFS", "G35_NTFT",
                                  "G222", "G222_NTFR", "G222_NTFS", "G222_NTFT", "N_RECEIVER", "G42", "G221", "G542"})
            form.box(QString::fromLatin1(field));
        form.box(QStringLiteral("G542"), QStringLiteral("17.12.2026"));
        form.check(QStringLiteral("Onlyonegds"));
        office2 = form.check(QStringLiteral("Onlyonegd2"));
        form.check(QStringLiteral("Onlyonegd3"));
        // Opened after the inserts and not with the form, because the members are constructed
        // before SetUp opens the database.
        form.Data1.recordset = Recordset::open(*gArchiveDb, QStringLiteral("SELECT * FROM jGDS_XX WHERE ND = ? ORDER BY G32"),
                                               Recordset::Dynaset, {nd});
    }
    bool total(const char *field)
    {
        // The sum itself is dropped; the tests read the boxes that the call fills. The result only
        // tells whether a total was made, and it is false for a column such as G42 that is no
        // total.
        double sum = 0;
        return mdlTotal::AutoTotalReceivers(&form, form.box(QString::fromLatin1(field)), sum);
    }
    // Makes the given goods row the current one of Data1, from which the value boxes take their
    // office.
    void goTo(int g32) { ASSERT_TRUE(form.Data1.recordset->findFirst(QStringLiteral("G32 = %1").arg(g32))); }

    const QString nd = QStringLiteral("TIR'1"); // an apostrophe in the number changes nothing
    // The host and the form both take nd in their initialisers, so nd has to stay declared above
    // them.
    TestDocumentHost host {gcTirEx, nd};
    TotalsForm form {gcTirEx, nd};
    QCheckBox *office2 = nullptr;
};

TEST_F(TirTotals, EveryOfficeGetsItsGoodsAndTheGrandTotalIsTheirSum)
{
    ASSERT_TRUE(total("G35_NTF"));
    // Rows 1, 2 and 3 count for office 1: 10.5 + 20 + 1 = 31.5. With 7 for office 2 and 3.25 for
    // office 3 the grand total is 41.75.
    EXPECT_EQ(form.text(QStringLiteral("G35_NTFR")), QStringLiteral("31,5"));
    EXPECT_EQ(form.text(QStringLiteral("G35_NTFS")), QStringLiteral("7"));
    EXPECT_EQ(form.text(QStringLiteral("G35_NTFT")), QStringLiteral("3,25"));
    EXPECT_EQ(form.text(QStringLiteral("G35_NTF")), QStringLiteral("41,75"));
    ASSERT_TRUE(total("G05"));
    // G05 counts rows and adds up no column: three for office 1 and one each for the other two
    // make 5.
    EXPECT_EQ(form.text(QStringLiteral("G05_NTFR")), QStringLiteral("3"));
    EXPECT_EQ(form.text(QStringLiteral("G05")), QStringLiteral("5"));
    // the value in US dollars: office 1 has 100 USD and 50 EUR (5000 roubles); a zero value is left out
    ASSERT_TRUE(total("G222"));
    // (100 * 90 + 50 * 100) / 90 = 14000 / 90, rounded to two decimals.
    EXPECT_EQ(form.text(QStringLiteral("G222_NTFR")), QStringLiteral("155,56"));
    // 200 roubles / 90 = 2.22. Office 2 has 10 dollars, so the grand total is 155.56 + 10 + 2.22 =
    // 167.78.
    EXPECT_EQ(form.text(QStringLiteral("G222_NTFT")), QStringLiteral("2,22"));
    EXPECT_EQ(form.text(QStringLiteral("G222")), QStringLiteral("167,78"));
    EXPECT_FALSE(total("G42"));
    EXPECT_TRUE(home.answers.shown().isEmpty());
}

TEST_F(TirTotals, AnOfficeDeclaredAsOneItemKeepsItsHandTotalAndIsNamed)
{
    office2->setChecked(true);
    // The goods of office 2 weigh 7, so 100 can only be the hand-entered figure.
    form.box(QStringLiteral("G35_NTFS"), QStringLiteral("100"));
    ASSERT_TRUE(total("G35_NTF"));
    // 31.5 + 100 + 3.25: the hand-entered total of office 2 takes part in the grand total in place
    // of its computed 7.
    EXPECT_EQ(form.text(QStringLiteral("G35_NTF")), QStringLiteral("134,75"));
    ASSERT_EQ(home.answers.texts().size(), 1);
    EXPECT_EQ(home.answers.texts().first(),
              u("Общий вес товаров для таможни назначения №2 в МДП не вычисляется.\n"
                "При декларировании партии одним товаром с наибольшим весом\n"
                "указывается общий вес товаров партии таможни назначения."));
}

TEST_F(TirTotals, AValueBoxOfAGoodsRowWritesItsOfficeAndThenTheGrandTotal)
{
    // Row 5 belongs to office 3, whose only goods are worth 200 roubles, or 2.22 dollars. The old
    // 9 in G222 is replaced by the sum over the three offices, although the boxes of the other two
    // started empty.
    goTo(5);
    form.box(QStringLiteral("G222"), QStringLiteral("9"));
    EXPECT_TRUE(mdlEditAuto::AutoTotalCost(&form, form.box(QStringLiteral("G42")), false));
    EXPECT_EQ(form.text(QStringLiteral("G222_NTFT")), QStringLiteral("2,22"));
    EXPECT_EQ(form.text(QStringLiteral("G222")), QStringLiteral("167,78"));

    // a row without its office names it and writes nothing
    goTo(1);
    form.box(QStringLiteral("G222_NTFR"), QStringLiteral("1"));
    // Two replies, because two messages follow one another: first the missing office number, then
    // the total that could not be worked out.
    home.answers.push(MessageSeam::OK);
    home.answers.push(MessageSeam::OK);
    run(QStringLiteral("UPDATE jGDS_XX SET N_RECEIVER = NULL WHERE G32 = 1"));
    // The update went past the open recordset, so it is read again, and the cursor then has to be
    // put back on row 1.
    form.Data1.recordset->requery();
    goTo(1);
    // This differs from the office totals, where a row without an office counts for office 1. Here
    // the box belongs to one goods row, and without its office there is no total to write to.
    EXPECT_FALSE(mdlEditAuto::AutoTotalCost(&form, form.box(QStringLiteral("G42")), false));
    EXPECT_EQ(home.answers.texts(), (QStringList {u("Не указан номер таможни назначения в сведениях о товаре"),
                                                  u("Общая стоимость товаров: значение не вычислилось.")}));
    EXPECT_EQ(form.text(QStringLiteral("G222_NTFR")), QStringLiteral("1"));
}

TEST_F(TirTotals, TheTotalsQuestionRecountsItemsWeightAndValueOfEveryOffice)
{
    home.answers.push(MessageSeam::No);
    mdlEditAuto::AskRecalcTotals(&form);
    // After No the count stays empty, so the figures checked below come from the second call.
    EXPECT_EQ(form.text(QStringLiteral("G05")), QString());
    home.answers.push(MessageSeam::Yes);
    mdlEditAuto::AskRecalcTotals(&form);
    // This constructor makes a list of two equal strings: the same question was asked in both
    // calls.
    EXPECT_EQ(home.answers.texts(), QStringList(2, u("Пересчитать итоги количества, стоимости и веса товаров?")));
    EXPECT_EQ(form.text(QStringLiteral("G05_NTFS")), QStringLiteral("1"));
    EXPECT_EQ(form.text(QStringLiteral("G05")), QStringLiteral("5"));
    EXPECT_EQ(form.text(QStringLiteral("G35_NTF")), QStringLiteral("41,75"));
    EXPECT_EQ(form.text(QStringLiteral("G222")), QStringLiteral("167,78"));
    // a goods row written meanwhile is counted at the next total
    run(QStringLiteral("UPDATE jGDS_XX SET G35 = 8 WHERE G32 = 4"));
    home.answers.push(MessageSeam::Yes);
    mdlEditAuto::AskRecalcTotals(&form);
    EXPECT_EQ(form.text(QStringLiteral("G35_NTFS")), QStringLiteral("8"));
    // 31.5 + 8 + 3.25: only the share of office 2 has changed, from 7 to 8.
    EXPECT_EQ(form.text(QStringLiteral("G35_NTF")), QStringLiteral("42,75"));
}

// --- the value of a declaration in the currency of box 22 ---

TEST_F(Totals, TheValueOfGoodsInSeveralCurrenciesIsConvertedIntoTheCurrencyOfBox22)
{
    TestDocumentHost host(gcDeclEx, QStringLiteral("D1"));
    // The rows with a zero and with a NULL value add nothing to the sum, and they cause no message
    // of their own.
    declaration(QStringLiteral("D1"), {{1, 100, QStringLiteral("USD"), 1, {}},
                                       {2, 50, QStringLiteral("EUR"), 1, {}},
                                       {3, 0, QStringLiteral("USD"), 1, {}},
                                       {4, {}, QStringLiteral("USD"), 1, {}}});
    const auto form = declarationForm(QStringLiteral("D1"), QStringLiteral("EUR"));
    const QString twoCurrencies = u("Необходимо проставить одинаковые коды валют в товарах, чтобы автоматически вычислялась общая валюта.");
    // The replies are used in order: OK for the notice about differing currencies, then Yes to
    // replacing the 1 in box 22.
    home.answers.push(MessageSeam::OK);
    home.answers.push(MessageSeam::Yes);
    mdlEditAuto::AutoFillGrafa(form.get(), QStringLiteral("G222"), true);
    // 100 dollars at 90 roubles are 90 euros at 100 roubles
    EXPECT_EQ(form->text(QStringLiteral("G222")), QStringLiteral("140"));
    EXPECT_EQ(home.answers.texts(), (QStringList {twoCurrencies, u("Изменить общую стоимость?")}));

    // the same value again: no question, nothing written
    home.answers.push(MessageSeam::OK);
    mdlEditAuto::AutoFillGrafa(form.get(), QStringLiteral("G222"), true);
    // The third text is the notice about the currencies again. The total is still 140, so the
    // question about changing it isn't repeated.
    EXPECT_EQ(home.answers.texts().size(), 3);
    EXPECT_EQ(home.answers.unexpected(), 0);

    // in roubles every group at its rate
    form->box(QStringLiteral("G221_BUK"), QStringLiteral("RUB"));
    mdlEditAuto::AutoTotalCost(form.get(), form->box(QStringLiteral("G222")), false);
    // 100 * 90 + 50 * 100 = 14000, with no division because the target is the rouble itself.
    EXPECT_EQ(form->text(QStringLiteral("G222")), QStringLiteral("14000"));
}

TEST_F(Totals, AGroupWithoutARateIsNamedAndTheBoxKeepsItsValue)
{
    TestDocumentHost host(gcDeclEx, QStringLiteral("D2"));
    declaration(QStringLiteral("D2"), {{1, 100, QStringLiteral("USD"), 1, {}}, {2, 10, QStringLiteral("XXX"), 1, {}}});
    const auto form = declarationForm(QStringLiteral("D2"), QStringLiteral("EUR"));
    form->box(QStringLiteral("G222"), QStringLiteral("5"));
    home.answers.push(MessageSeam::OK);
    // The dollar row could be converted, but one group without a rate gives up the whole total:
    // the call returns false and no partial sum reaches the box.
    EXPECT_FALSE(mdlEditAuto::AutoTotalCost(form.get(), form->box(QStringLiteral("G222"), QStringLiteral("5")), false));
    EXPECT_EQ(home.answers.texts(), QStringList {u("Расчет общей стоимости: не найден курс валюты \"XXX\" на 17.12.2026")});
    EXPECT_EQ(form->text(QStringLiteral("G222")), QStringLiteral("5"));
}

TEST_F(Totals, TheCurrencyOfBox22FollowsTheGoodsWhenTheyShareOne)
{
    TestDocumentHost host(gcDeclEx, QStringLiteral("D3"));
    declaration(QStringLiteral("D3"), {{1, 100, QStringLiteral("USD"), 1, {}}, {2, 10, QStringLiteral("USD"), 1, {}}});
    const auto form = declarationForm(QStringLiteral("D3"), QString());
    // Box 22 has no currency yet and both goods are in dollars, so USD is taken over without a
    // message.
    mdlEditAuto::AutoFillGrafa(form.get(), QStringLiteral("G221_BUK"), true);
    EXPECT_EQ(form->text(QStringLiteral("G221_BUK")), QStringLiteral("USD"));
    run(QStringLiteral("UPDATE QENDOP SET InvcCostCode = 'EUR' WHERE G32 = 2"));
    home.answers.push(MessageSeam::OK);
    mdlEditAuto::AutoFillGrafa(form.get(), QStringLiteral("G221_BUK"), true);
    // With a dollar row and a euro row there is no shared currency. The box keeps USD and one
    // notice is shown.
    EXPECT_EQ(form->text(QStringLiteral("G221_BUK")), QStringLiteral("USD"));
    EXPECT_EQ(home.answers.texts().size(), 1);
    mdlEditAuto::AutoFillGrafa(form.get(), QStringLiteral("G221_BUK"), false); // no question, nothing said
    EXPECT_EQ(home.answers.texts().size(), 1);
}

TEST_F(Totals, OneItemModeComputesNoTotal)
{
    TestDocumentHost host(gcDeclEx, QStringLiteral("D4"));
    declaration(QStringLiteral("D4"), {{1, 100, QStringLiteral("USD"), 1, {}}});
    const auto form = declarationForm(QStringLiteral("D4"), QStringLiteral("USD"));
    form->box(QStringLiteral("G05"), QStringLiteral("7"));
    // The form has a single check box, OnlyOneGds, so the search by type finds that one.
    form->findChild<QCheckBox *>()->setChecked(true);
    form->activated = false; // the notice only on an activated form
    mdlEditAuto::AutoFillGrafa(form.get(), QStringLiteral("G05"), true);
    mdlEditAuto::AutoFillGrafa(form.get(), QStringLiteral("G222"), true);
    // One row worth 100 dollars would give 1 and 100; the 7 and the 1 that remain show that
    // neither box was computed.
    EXPECT_EQ(form->text(QStringLiteral("G05")), QStringLiteral("7"));
    EXPECT_EQ(form->text(QStringLiteral("G222")), QStringLiteral("1"));
    EXPECT_TRUE(home.answers.shown().isEmpty());
}

// --- boxes 6, 35 and 38 straight into the header row ---

TEST_F(Totals, PlacesAndWeightsOfADeclarationWithoutAFormGoIntoItsHeaderRow)
{
    const QString nd = QStringLiteral("D'5");
    TestDocumentHost host(gcDeclEx, nd);
    // Places are stored as text, and the leading number counts: 10 + 5 + 0 + 0.5 = 15.5, the empty
    // text adding nothing.
    declaration(nd, {{1, 1, {}, 10.25, QStringLiteral("10")},
                     {2, 1, {}, 2.25, u("5 ящиков")},
                     {3, 1, {}, {}, QString()},
                     {4, 1, {}, {}, QStringLiteral("0.5")}});
    // These calls receive neither a form nor a number, so the document has to come from the host
    // set up above.
    mdlEditAuto::AutoGrafa06(false);
    mdlEditAuto::AutoGrafaTotalWeight(false);
    // 15.5 places are 16: half away from zero
    EXPECT_EQ(value(QStringLiteral("SELECT G06 FROM QENPRIM WHERE ND = ?"), {nd}).toDouble(), 16);
    // 10.25 + 2.25 = 12.5; the two rows with a NULL weight are passed over.
    EXPECT_EQ(value(QStringLiteral("SELECT G35_NTF FROM QENPRIM WHERE ND = ?"), {nd}).toDouble(), 12.5);
    // declaration() doesn't fill G38, and a total without any weight stays NULL and doesn't become
    // 0.
    EXPECT_TRUE(value(QStringLiteral("SELECT G38_NTF FROM QENPRIM WHERE ND = ?"), {nd}).isNull());
    EXPECT_TRUE(home.answers.shown().isEmpty());

    run(QStringLiteral("UPDATE QENPRIM SET OnlyOneGds = 1, G06 = 3 WHERE ND = ?"), {nd});
    home.answers.push(MessageSeam::OK);
    // In one-item mode the 3 entered by hand is kept where the goods would give 16, and one
    // message is shown.
    mdlEditAuto::AutoGrafa06(true);
    EXPECT_EQ(value(QStringLiteral("SELECT G06 FROM QENPRIM WHERE ND = ?"), {nd}).toDouble(), 3);
    EXPECT_EQ(home.answers.texts().size(), 1);
}

TEST_F(Totals, TheHeaviestItemIsTakenAloneOrChosenAmongEqualOnes)
{
    TestDocumentHost host(gcDeclEx, QStringLiteral("D6"));
    declaration(QStringLiteral("D6"), {{1, 1, {}, 5, {}}, {2, 1, {}, 9, {}}, {3, 1, {}, 2, {}}});
    int windows = 0;
    // Set although no window is expected, so that a window opened for a single heaviest item would
    // be counted.
    VrkInfoForm::setAnswerer([&](VrkInfoForm &) { ++windows; });
    EXPECT_EQ(mdlEditAuto::HeaviestGoodsNumber(), 2);
    EXPECT_EQ(windows, 0);

    // Rows 2 and 3 now both weigh 9, so the choice is left to the window.
    run(QStringLiteral("UPDATE QENDOP SET G35 = 9 WHERE G32 = 3"));
    QString caption;
    VrkInfoForm::setAnswerer([&](VrkInfoForm &w) {
        ++windows;
        caption = w.FormCaption;
        w.OK = true;
        // The chosen row is handed back by its G32 column, and that number becomes the result.
        w.Response = {{QStringLiteral("G32"), 3}};
    });
    EXPECT_EQ(mdlEditAuto::HeaviestGoodsNumber(), 3);
    EXPECT_EQ(windows, 1);
    EXPECT_EQ(caption, u("Товары с наибольшим весом: выберите один"));
    VrkInfoForm::setAnswerer([](VrkInfoForm &w) { w.OK = false; });
    // 0 means that no item was chosen, since the window was left without OK.
    EXPECT_EQ(mdlEditAuto::HeaviestGoodsNumber(), 0);
}

} // namespace

#include "TotalsTest.moc"
