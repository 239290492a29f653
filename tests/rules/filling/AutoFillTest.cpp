#include "rules/filling/mdlEditAutoFill.h"
#include "rules/filling/mdlEditAutoRequest.h"

#include "documents/boxes/DocumentFormData.h"
#include "documents/kinds/DocumentKinds.h"
#include "documents/kinds/mdlGoodsKinds.h"

#include "reference/currency/CurrencyDb.h"

#include "shell/commands/SchemaTemplates.h"
#include "shell/databases/ProgramDatabases.h"

#include "foundation/db/DataControl.h"
#include "foundation/db/Database.h"
#include "foundation/ui/BoundBoxes.h"

#include "support/TestDocumentHost.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDate>
#include <QHash>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QWidget>

// A document form of the boxes a test gives it, each bound to its column, with the members the
// rules call by name.
class FillForm : public QWidget, public DocumentFormData
{
    Q_OBJECT
    Q_PROPERTY(int DocId MEMBER kind)
    Q_PROPERTY(QString ND MEMBER nd)

public:
    FillForm(const QString &name, int kind, const QString &nd) : kind(kind), nd(nd)
    {
        setObjectName(name);
        new QVBoxLayout(this);
    }

    int kind;
    QString nd;
    int saves = 0;
    int presDocsRefreshes = 0;
    DataControl Data1;

    Q_INVOKABLE void OnSave() { ++saves; }
    Q_INVOKABLE void RefreshDataPresDocs() { ++presDocsRefreshes; }

    QLineEdit *box(const QString &field)
    {
        QLineEdit *&line = m_boxes[field];
        if (!line) {
            line = new QLineEdit(this);
            line->setObjectName(QStringLiteral("txt") + field);
            layout()->addWidget(line);
            BoundBoxes::bind(line, field);
        }
        return line;
    }
    QLineEdit *box(const QString &field, const QString &text)
    {
        QLineEdit *line = box(field);
        line->setText(text);
        return line;
    }
    // The text of the box, or "(none)" for a box the form lacks.
    QString text(const QString &field) const
    {
        return m_boxes.contains(field) ? m_boxes.value(field)->text() : QStringLiteral("(none)");
    }

    DataControl *dataControlNamed(const QString &) override { return &Data1; }
    QString nameOfDataControl(const DataControl *) const override { return QStringLiteral("Data1"); }
    clsFormExtTextBoxes *boxClassTextBoxes() override { return nullptr; }

private:
    QHash<QString, QLineEdit *> m_boxes;
};

namespace {

// An archive number with an apostrophe: a statement that pasted it would fail or read another document.
const QString kNd = QStringLiteral("10005020/281226/0'000001");

class AutoFill : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        const QString qen = dir.filePath(QStringLiteral("QEN.db"));
        ASSERT_TRUE(SchemaTemplates::createFromScript(QStringLiteral("QEN"), qen));
        gArchiveDb = std::make_unique<Database>();
        ASSERT_TRUE(gArchiveDb->open(qen));
        const QString sys = dir.filePath(QStringLiteral("SYSQEN.db"));
        ASSERT_TRUE(SchemaTemplates::createFromScript(QStringLiteral("SYSQEN"), sys));
        gSystemDb = std::make_unique<Database>();
        ASSERT_TRUE(gSystemDb->open(sys));
    }
    void TearDown() override
    {
        gArchiveDb.reset();
        gSystemDb.reset();
    }
    void run(const QString &sql, const QVariantList &values = {})
    {
        ASSERT_TRUE(CurrencyDb::run(gArchiveDb.get(), sql, values)) << sql.toStdString();
    }
    QVariant value(const QString &sql, const QVariantList &values = {})
    {
        return CurrencyDb::scalar(gArchiveDb.get(), sql, values);
    }
    void declaration(int items)
    {
        run(QStringLiteral("INSERT INTO QENPRIM (ND, %1) VALUES (?, %2)")
                .arg(mdlGoods::DocumentKindFieldName(0), mdlGoods::KindFilterValue(0)),
            {kNd});
        for (int g32 = 1; g32 <= items; ++g32)
            run(QStringLiteral("INSERT INTO QENDOP (ND, G32, G40, G40T, G405) VALUES (?, ?, ?, ?, ?)"),
                {kNd, g32, QStringLiteral("40-%1").arg(g32), QStringLiteral("T%1").arg(g32), QString()});
    }
    // A TIR carnet at its office of destination: item 1 with a warehouse licence, item 2 without.
    void tirCarnet()
    {
        run(QStringLiteral("INSERT INTO jTIR6 (ND) VALUES (?)"), {kNd});
        run(QStringLiteral("INSERT INTO jGDS6 (ND, G32, A_NLIC, A_DLIC, G40, N_KU, G35) VALUES (?, 1, ?, ?, ?, ?, 120)"),
            {kNd, QStringLiteral("LIC-7"), QDate(2026, 12, 1), QStringLiteral("PD-1"), QStringLiteral("KU-1")});
        run(QStringLiteral("INSERT INTO jGDS6 (ND, G32, G35) VALUES (?, 2, 80)"), {kNd});
    }
    void showWithFocus(FillForm &form, const QString &field)
    {
        form.show();
        QApplication::setActiveWindow(&form);
        form.box(field)->setFocus();
        QApplication::processEvents();
    }

    QTemporaryDir dir;
    TestDocumentHost host {gcDeclEx, kNd};
};

TEST_F(AutoFill, SheetsFollowTheNumberOfItemsAndTheCurrentItem)
{
    struct Case
    {
        int items;
        int current;
        QString sheets;
        QString sheet;
    };
    for (const Case &c : {Case {1, 1, "1", "1"}, Case {4, 2, "2", "2"}, Case {5, 5, "3", "3"}}) {
        run(QStringLiteral("DELETE FROM QENPRIM"));
        run(QStringLiteral("DELETE FROM QENDOP"));
        declaration(c.items);
        FillForm form(QStringLiteral("TdFormGeneral"), gcDeclEx, kNd);
        form.box(QStringLiteral("G031"));
        form.box(QStringLiteral("G032"));
        form.box(QStringLiteral("G32"), QString::number(c.current));
        form.show();
        mdlEditAuto::AutoFillGrafa(&form, QStringLiteral("G032"), false);
        EXPECT_EQ(form.text(QStringLiteral("G032")), c.sheets) << c.items;
        EXPECT_EQ(form.text(QStringLiteral("G031")), c.sheet) << c.current;
    }
}

TEST_F(AutoFill, AStepWhoseBoxTheFormLacksFailsAloneAndTheRuleGoesOn)
{
    declaration(2);
    // Each rule writes two boxes; the form has only the second one of each.
    FillForm form(QStringLiteral("TdFormGeneral"), gcDeclEx, kNd);
    form.box(QStringLiteral("G0131"));
    form.box(QStringLiteral("REG_TIME"));
    form.box(QStringLiteral("G031"));
    form.box(QStringLiteral("G32"), QStringLiteral("2"));
    form.box(QStringLiteral("G40T"));
    form.box(QStringLiteral("G405"), QStringLiteral("kept"));
    form.show();
    mdlEditAuto::AutoFillGrafa(&form, QStringLiteral("G011"), false);
    mdlEditAuto::AutoFillGrafa(&form, QStringLiteral("G542"), false);
    mdlEditAuto::AutoFillGrafa(&form, QStringLiteral("G032"), false);
    mdlEditAuto::AutoFillGrafa(&form, QStringLiteral("G40"), false);
    EXPECT_EQ(form.text(QStringLiteral("G0131")), QString::fromUtf8("ВТТ"));
    EXPECT_EQ(form.text(QStringLiteral("REG_TIME")).size(), 5);
    EXPECT_EQ(form.text(QStringLiteral("G031")), QStringLiteral("2"));
    // Box 40 of item 2 takes item 1's: the type is copied, an empty value of item 1 empties the box.
    EXPECT_EQ(form.text(QStringLiteral("G40T")), QStringLiteral("T1"));
    EXPECT_EQ(form.text(QStringLiteral("G405")), QString());
}

TEST_F(AutoFill, InheritanceCopiesTheSubTableRowsOfItemOneAndNothingOnItemOne)
{
    declaration(2);
    run(QStringLiteral("INSERT INTO GTD40 (ND, G32, G401) VALUES (?, 1, 'first')"), {kNd});
    FillForm form(QStringLiteral("TdFormGeneral"), gcDeclEx, kNd);
    form.box(QStringLiteral("G32"), QStringLiteral("1"));
    form.box(QStringLiteral("G40"), QStringLiteral("typed"));
    form.show();
    mdlEditAuto::AutoFillGrafa(&form, QStringLiteral("G40"), false);
    EXPECT_EQ(form.text(QStringLiteral("G40")), QStringLiteral("typed"));
    mdlEditAuto::AutoFillGrafa(&form, QStringLiteral("G441"), false);
    EXPECT_EQ(form.presDocsRefreshes, 1) << "box 44 on item 1 still refreshes the presented documents";

    form.box(QStringLiteral("G32"), QStringLiteral("2"));
    mdlEditAuto::AutoFillGrafa(&form, QStringLiteral("G40"), false);
    EXPECT_EQ(form.text(QStringLiteral("G40")), QStringLiteral("40-1"));
    EXPECT_EQ(value(QStringLiteral("SELECT G401 FROM GTD40 WHERE ND = ? AND G32 = 2"), {kNd}).toString(),
              QStringLiteral("first"));
}

TEST_F(AutoFill, GoodsAreCountedByTheBoundNumberWithTheCallersCondition)
{
    declaration(3);
    run(QStringLiteral("INSERT INTO QENPRIM (ND, %1) VALUES ('other', %2)")
            .arg(mdlGoods::DocumentKindFieldName(0), mdlGoods::KindFilterValue(0)));
    run(QStringLiteral("INSERT INTO QENDOP (ND, G32) VALUES ('other', 1)"));
    FillForm form(QStringLiteral("TdFormGeneral"), gcDeclEx, kNd);
    EXPECT_EQ(mdlEditAuto::SaveAndCountGoods(&form), 3);
    EXPECT_EQ(mdlEditAuto::SaveAndCountGoods(&form, QStringLiteral("G32 > 1")), 2);
    EXPECT_EQ(form.saves, 2);
}

TEST_F(AutoFill, FirstGoodsValueReadsOnlyColumnsOfTheGoodsTable)
{
    tirCarnet();
    FillForm form(QStringLiteral("Tir6Form"), gcTir6, kNd);
    EXPECT_EQ(mdlEditAuto::FirstGoodsValue(&form, QStringLiteral("n_ku")).toString(), QStringLiteral("KU-1"));
    for (const char *name : {"NO_SUCH", "G32 FROM jGDS6; --", "", "ND, (SELECT 1)"})
        EXPECT_FALSE(mdlEditAuto::FirstGoodsValue(&form, QString::fromLatin1(name)).isValid()) << name;
    // A document without goods: the column's empty value.
    FillForm empty(QStringLiteral("Tir6Form"), gcTir6, QStringLiteral("none"));
    const QVariant none = mdlEditAuto::FirstGoodsValue(&empty, QStringLiteral("N_KU"));
    EXPECT_TRUE(none.isValid());
    EXPECT_EQ(none.toString(), QString());
}

TEST_F(AutoFill, F9OnAPageFormTakesItemOneAndTheLicenceDateGoesWithItsNumber)
{
    tirCarnet();
    FillForm form(QStringLiteral("Tir6Form"), gcTir6, kNd);
    form.box(QStringLiteral("A_DLIC"));
    form.box(QStringLiteral("G53"), QStringLiteral("as typed"));
    form.box(QStringLiteral("G531"), QStringLiteral("99999999"));
    form.box(QStringLiteral("HEADER_ONLY"), QStringLiteral("typed"));
    showWithFocus(form, QStringLiteral("A_NLIC"));
    mdlEditAuto::FillLicenceGrafas(&form);
    EXPECT_EQ(form.text(QStringLiteral("A_NLIC")), QStringLiteral("LIC-7"));
    EXPECT_EQ(form.text(QStringLiteral("A_DLIC")), QStringLiteral("01.12.2026"));

    // An office missing from the reference: the rule stands, nothing is written, item 1 is not tried.
    form.box(QStringLiteral("G53"))->setFocus();
    EXPECT_TRUE(mdlEditAuto::AutoFillOnRequest(&form));
    EXPECT_EQ(form.text(QStringLiteral("G53")), QStringLiteral("as typed"));
    // A box the goods table has no column for: nothing happens.
    form.box(QStringLiteral("HEADER_ONLY"))->setFocus();
    mdlEditAuto::FillLicenceGrafas(&form);
    EXPECT_EQ(form.text(QStringLiteral("HEADER_ONLY")), QStringLiteral("typed"));
    EXPECT_FALSE(mdlEditAuto::AutoFillOnRequest(&form, QStringLiteral("NO_BOX")));
}

TEST_F(AutoFill, ListedBoxesTakeItemOneWhenEmptyAndOthersStay)
{
    tirCarnet();
    FillForm form(QStringLiteral("Tir6Form"), gcTir6, kNd);
    form.box(QStringLiteral("G40"));
    form.box(QStringLiteral("N_KU"), QStringLiteral("KU-2"));
    form.box(QStringLiteral("A_DLIC"));
    form.box(QStringLiteral("G35"));
    form.show();
    mdlEditAuto::AutoFillListedGrafas(&form);
    EXPECT_EQ(form.text(QStringLiteral("G40")), QStringLiteral("PD-1"));
    EXPECT_EQ(form.text(QStringLiteral("N_KU")), QStringLiteral("KU-2"));
    EXPECT_EQ(form.text(QStringLiteral("A_DLIC")), QStringLiteral("01.12.2026"));
    EXPECT_EQ(form.text(QStringLiteral("G35")), QString()) << "the weight is no listed box";

    FillForm unlisted(QStringLiteral("UnlistedForm"), gcTir6, kNd);
    unlisted.box(QStringLiteral("G40"));
    unlisted.show();
    mdlEditAuto::AutoFillListedGrafas(&unlisted);
    EXPECT_EQ(unlisted.text(QStringLiteral("G40")), QString());
}

TEST_F(AutoFill, FieldListExceptLeavesOutOnlyNamesBetweenCommas)
{
    run(QStringLiteral("CREATE TABLE T (ND TEXT, G32 INTEGER, G401 TEXT, Counter INTEGER)"));
    EXPECT_EQ(mdlEditAuto::FieldListExcept(*gArchiveDb, QStringLiteral("T"), QStringLiteral(",ND,Counter,")),
              QStringLiteral("G32,G401"));
    EXPECT_EQ(mdlEditAuto::FieldListExcept(*gArchiveDb, QStringLiteral("T"), QStringLiteral("ND,G32,Counter")),
              QStringLiteral("ND,G401,Counter"));
    EXPECT_EQ(mdlEditAuto::FieldListExcept(*gArchiveDb, QStringLiteral("NO_TABLE"), QString()), QString());
}

} // namespace

#include "AutoFillTest.moc"
