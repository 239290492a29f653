/*
 * Checks the rules that fill a form's boxes from its other boxes, from stored goods rows and from
 * the station reference. The fixture creates fresh databases in a temporary folder and puts them
 * into the global pointers, so they must be open before a rule is called. A typical test inserts
 * rows for kNd, builds a FillForm with just the boxes it needs, asks a rule for a field by name
 * and compares the box texts. The form counts the callbacks it receives, and ScriptedAnswerer
 * supplies the replies to message boxes and records their texts.
 */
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

#include "support/ScriptedAnswerer.h"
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
        // Constructing the layout with the form as parent installs it and gives the form its
        // ownership. box() calls layout() without a null check and depends on this.
        new QVBoxLayout(this);
    }

    // The MEMBER properties DocId and ND read and write these two fields directly, so a lookup by
    // property name and a direct access see the same value.
    int kind;
    QString nd;
    // Raised only by OnSave, so a test can tell how many times a rule asked the form to save.
    int saves = 0;
    int presDocsRefreshes = 0;
    // The form's only data control, handed out below whatever name is asked for.
    DataControl Data1;

    // Q_INVOKABLE registers the method with the meta-object, so it can be called by its name as a
    // string. Without it such a call finds nothing and the counter stays at 0.
    Q_INVOKABLE void OnSave() { ++saves; }
    Q_INVOKABLE void RefreshDataPresDocs() { ++presDocsRefreshes; }

    // Returns the box of a field and creates it on first use. A test therefore decides which boxes
    // the form has simply by naming them, and a mistyped field adds a new box instead of failing.
    QLineEdit *box(const QString &field)
    {
        // The hash inserts a null pointer for an unknown field, and the reference lets the
        // assignment below fill that entry. Nothing else may be inserted into m_boxes while the
        // reference is in use, since a rehash would invalidate it.
        QLineEdit *&line = m_boxes[field];
        if (!line) {
            line = new QLineEdit(this);
            // Field G183 gives the object name txtG183. The name and the binding below are the two
            // links between the widget and its field.
            line->setObjectName(QStringLiteral("txt") + field);
            layout()->addWidget(line);
            BoundBoxes::bind(line, field);
        }
        return line;
    }
    // Replaces the text of an existing box too, which is how tests change the item number or the
    // station halfway through.
    QLineEdit *box(const QString &field, const QString &text)
    {
        QLineEdit *line = box(field);
        line->setText(text);
        return line;
    }
    // The text of the box, or "(none)" for a box the form lacks.
    QString text(const QString &field) const
    {
        // The check has to come first: for a missing field value() returns a null pointer, which
        // must not be dereferenced. Reading a text never creates a box, unlike box().
        return m_boxes.contains(field) ? m_boxes.value(field)->text() : QStringLiteral("(none)");
    }

    DataControl *dataControlNamed(const QString &) override { return &Data1; }
    QString nameOfDataControl(const DataControl *) const override { return QStringLiteral("Data1"); }
    clsFormExtTextBoxes *boxClassTextBoxes() override { return nullptr; }

private:
    // Holds plain pointers without owning them. The line edits are children of the form, and Qt
    // deletes them with it.
    QHash<QString, QLineEdit *> m_boxes;
};

namespace {

// An archive number with an apostrophe: a statement that pasted it would fail or read another document.
const QString kNd = QStringLiteral("10005020/281226/0'000001");

// Every test gets its own folder and databases, so rows inserted by one test cannot be seen by the
// next.
class AutoFill : public ::testing::Test
{
protected:
    // A failed ASSERT leaves SetUp at once. GoogleTest then skips the test body but still runs
    // TearDown, so the pointers that were already set are released.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        const QString qen = dir.filePath(QStringLiteral("QEN.db"));
        // The file is built from its schema script before it is opened, so the tests find the
        // tables in place and insert only rows.
        ASSERT_TRUE(SchemaTemplates::createFromScript(QStringLiteral("QEN"), qen));
        gArchiveDb = std::make_unique<Database>();
        ASSERT_TRUE(gArchiveDb->open(qen));
        const QString sys = dir.filePath(QStringLiteral("SYSQEN.db"));
        ASSERT_TRUE(SchemaTemplates::createFromScript(QStringLiteral("SYSQEN"), sys));
        gSystemDb = std::make_unique<Database>();
        ASSERT_TRUE(gSystemDb->open(sys));
    }
    // The databases are closed while the folder still exists, because dir removes it later in its
    // destructor and an open file can block that on Windows. Resetting gReferenceDb does nothing
    // in tests that never opened it.
    void TearDown() override
    {
        gReferenceDb.reset();
        gArchiveDb.reset();
        gSystemDb.reset();
    }
    // ASSERT_TRUE returns only from this helper. After a failed statement the test is marked as
    // failed but carries on with its next line.
    void run(const QString &sql, const QVariantList &values = {})
    {
        ASSERT_TRUE(CurrencyDb::run(gArchiveDb.get(), sql, values)) << sql.toStdString();
    }
    QVariant value(const QString &sql, const QVariantList &values = {})
    {
        return CurrencyDb::scalar(gArchiveDb.get(), sql, values);
    }
    // Stores a header row and items numbered from 1, with values that show their origin:
    // declaration(2) gives item 1 the pair 40-1 and T1, and item 2 the pair 40-2 and T2. G405
    // stays empty on all items, which the inheritance test needs.
    void declaration(int items)
    {
        // A column name cannot be bound, so the kind's column and value are put into the text,
        // while the number with its apostrophe goes in as a bound value.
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
        // The two items have different weights, 120 and 80, so an expected 120 proves that the
        // value came from item 1.
        run(QStringLiteral("INSERT INTO jGDS6 (ND, G32, A_NLIC, A_DLIC, G40, N_KU, G35) VALUES (?, 1, ?, ?, ?, ?, 120)"),
            {kNd, QStringLiteral("LIC-7"), QDate(2026, 12, 1), QStringLiteral("PD-1"), QStringLiteral("KU-1")});
        run(QStringLiteral("INSERT INTO jGDS6 (ND, G32, G35) VALUES (?, 2, 80)"), {kNd});
    }
    // The named box may be created here, after the form is shown. A layout shows such a late child
    // through a queued call, so the events must be processed before a rule looks for the focused
    // box.
    void showWithFocus(FillForm &form, const QString &field)
    {
        form.show();
        QApplication::setActiveWindow(&form);
        form.box(field)->setFocus();
        QApplication::processEvents();
    }

    // Kept out of SetUp because only the station tests need it, and they must call it before the
    // rule. The office codes and names they expect come from the NSI script, not from rows
    // inserted here.
    void openReference()
    {
        const QString nsi = dir.filePath(QStringLiteral("NSI.db"));
        ASSERT_TRUE(SchemaTemplates::createFromScript(QStringLiteral("NSI"), nsi));
        gReferenceDb = std::make_unique<Database>();
        ASSERT_TRUE(gReferenceDb->open(nsi));
    }

    QTemporaryDir dir;
    // All tests run under this one host for gcDeclEx and kNd, including those whose form has
    // another kind or number.
    TestDocumentHost host {gcDeclEx, kNd};
};

// Stored rows win over the text of G181. Asking for G181 or for G183 leads to the same count.
TEST_F(AutoFill, Box18CountsTheVehicleRowsElseTheItemsOfItsText)
{
    declaration(1);
    FillForm form(QStringLiteral("TdFormGeneral"), gcDeclEx, kNd);
    form.box(QStringLiteral("G181"), QStringLiteral("A123BC, B456DE"));
    form.box(QStringLiteral("G183"), QStringLiteral("9"));
    form.show();
    // GTDDKD is still empty, so the two names in G181 are counted and the typed 9 gives way to 2.
    mdlEditAuto::AutoFillGrafa(&form, QStringLiteral("G181"), false);
    EXPECT_EQ(form.text(QStringLiteral("G183")), QStringLiteral("2"));

    // Four rows go in for box 18, one of them with an empty number. Together with the box 21 row
    // below, five rows exist and three count.
    for (const char *vehicle : {"T1", "T2", "T3", ""})
        run(QStringLiteral("INSERT INTO GTDDKD (ND, NGR, NTRANS) VALUES (?, '18', ?)"), {kNd, QString::fromLatin1(vehicle)});
    run(QStringLiteral("INSERT INTO GTDDKD (ND, NGR, NTRANS) VALUES (?, '21', 'X')"), {kNd});
    mdlEditAuto::AutoFillGrafa(&form, QStringLiteral("G183"), false);
    EXPECT_EQ(form.text(QStringLiteral("G183")), QStringLiteral("3")) << "rows without a number and of box 21 do not count";
}

// When G211 is blank or refers to box 18, the whole of box 21 is taken from there, even over
// filled boxes. Otherwise the box that was asked for is treated on its own.
TEST_F(AutoFill, Box21FollowsBox18WhenEmptyOrReferringToIt)
{
    // The g texts are in the boxes before the call and the want texts are expected after it. All
    // three are compared in every case, so a write to a neighbouring box shows up as well.
    struct Case
    {
        int kind;
        const char *field;
        const char *g211, *g212, *g213;
        const char *want211, *want212, *want213;
    };
    // Box 18 holds the vehicles "A1, B2" (box group count 3) and the country "CN".
    const Case cases[] = {
        {gcDeclEx, "G211", "", "", "", "См. графу 18", "CN", "3"},
        {gcDeclTr, "G211", "  ", "old", "", "См. графу 18", "CN", "3"},
        {gcDeclIm, "G211", "", "", "", "A1, B2", "CN", "3"},
        {gcDeclEx, "G211", "См. гр.18", "filled", "7", "См. гр.18", "CN", "3"},
        {gcDeclIm, "G213", "см. графу 18", "filled", "", "A1, B2", "CN", "3"},
        {gcDeclEx, "G211", "X1, X2", "RU", "", "X1, X2", "RU", "2"},
        {gcDeclEx, "G212", "X1", "", "1", "X1", "CN", "1"},
        {gcDeclEx, "G212", "X1", "RU", "1", "X1", "RU", "1"},
        {gcDeclEx, "G213", "X1", "RU", " ", "X1", "RU", "3"},
        {gcDeclEx, "G213", "X1, X2", "RU", "5", "X1, X2", "RU", "2"},
    };
    // For gcDeclEx and gcDeclTr an empty G211 gets the reference text, for gcDeclIm the vehicles
    // themselves. With its own vehicles "X1, X2" in G211, a count of 5 is corrected to 2, while a
    // blank count asked for through G213 takes the 3 of box 18. An empty G212 takes CN, but a
    // typed RU stays.
    for (const Case &c : cases) {
        FillForm form(QStringLiteral("TdFormGeneral"), c.kind, kNd);
        form.box(QStringLiteral("G181"), QStringLiteral("A1, B2"));
        form.box(QStringLiteral("G182"), QStringLiteral("CN"));
        form.box(QStringLiteral("G183"), QStringLiteral("3"));
        form.box(QStringLiteral("G211"), QString::fromUtf8(c.g211));
        form.box(QStringLiteral("G212"), QString::fromUtf8(c.g212));
        form.box(QStringLiteral("G213"), QString::fromUtf8(c.g213));
        form.show();
        mdlEditAuto::AutoFillGrafa(&form, QString::fromLatin1(c.field), false);
        // All cases share the same three checks, so this label is what identifies the failing one.
        const std::string what = std::string(c.field) + " on \"" + c.g211 + "\", kind " + std::to_string(c.kind);
        EXPECT_EQ(form.text(QStringLiteral("G211")), QString::fromUtf8(c.want211)) << what;
        EXPECT_EQ(form.text(QStringLiteral("G212")), QString::fromUtf8(c.want212)) << what;
        EXPECT_EQ(form.text(QStringLiteral("G213")), QString::fromUtf8(c.want213)) << what;
    }
}

TEST_F(AutoFill, TheOfficeOfDestinationAndThePlaceOfDeliveryComeFromTheStation)
{
    openReference();
    // No replies are scripted, because no message is expected. The last check of the test confirms
    // that none was shown.
    ScriptedAnswerer answers;
    FillForm form(QStringLiteral("TdFormGeneral"), gcDeclEx, kNd);
    form.box(QStringLiteral("G17C_ABC2"), QStringLiteral("RU"));
    form.box(QStringLiteral("RAILWAYST"), QStringLiteral("984708"));
    form.box(QStringLiteral("G531"));
    form.box(QStringLiteral("G53"));
    form.box(QStringLiteral("GA3"));
    form.box(QStringLiteral("GA1"), QStringLiteral("Склад СВХ"));
    form.box(QStringLiteral("GA2"));
    form.show();
    // Grodekovo is served by one office, a customs house itself: nothing to ask.
    EXPECT_FALSE(mdlEditAuto::FillOfficeFromStation(&form, QStringLiteral("G531")));
    // The code goes to the box that was asked for, and the office's name to its companion G53.
    EXPECT_EQ(form.text(QStringLiteral("G531")), QStringLiteral("10716000"));
    EXPECT_EQ(form.text(QStringLiteral("G53")), QString::fromUtf8("Уссурийская таможня"));
    // Zabaykalsk: the house and its post serve it; the place of delivery leaves the house out, and a filled
    // GA1 takes no name.
    form.box(QStringLiteral("RAILWAYST"), QStringLiteral("94150"));
    // With the house left out a single post remains, so its code can be written without a
    // question. The same station is ambiguous for G531, as the next test shows.
    mdlEditAuto::AutoFillGrafa(&form, QStringLiteral("GA3"), true);
    EXPECT_EQ(form.text(QStringLiteral("GA3")), QStringLiteral("10612050"));
    EXPECT_EQ(form.text(QStringLiteral("GA1")), QString::fromUtf8("Склад СВХ"));
    // With GA1 emptied, the same request now writes the post's name there. The result is still
    // false, as after the first successful fill.
    form.box(QStringLiteral("GA1"), QString());
    EXPECT_FALSE(mdlEditAuto::FillOfficeFromStation(&form, QStringLiteral("GA3")));
    EXPECT_EQ(form.text(QStringLiteral("GA1")), QString::fromUtf8("Таможенный пост Забайкальский ЖДПП"));
    EXPECT_TRUE(answers.shown().isEmpty()) << answers.texts().join(QLatin1Char('|')).toStdString();
}

// The result is true only when several offices fit. A missing station also gives a message but
// returns false, so false alone does not mean that a box was filled.
TEST_F(AutoFill, AStationWithoutOneOfficeIsReportedAndNothingIsWritten)
{
    openReference();
    // One OK for each of the two messages expected below.
    ScriptedAnswerer answers {{MessageSeam::OK, MessageSeam::OK}};
    FillForm form(QStringLiteral("TdFormGeneral"), gcDeclEx, kNd);
    form.box(QStringLiteral("G17C_ABC2"), QStringLiteral("RU"));
    form.box(QStringLiteral("RAILWAYST"));
    form.box(QStringLiteral("G531"), QStringLiteral("typed"));
    form.box(QStringLiteral("G53"));
    form.show();
    EXPECT_FALSE(mdlEditAuto::FillOfficeFromStation(&form, QStringLiteral("G531")));
    form.box(QStringLiteral("RAILWAYST"), QStringLiteral("94150"));
    EXPECT_TRUE(mdlEditAuto::FillOfficeFromStation(&form, QStringLiteral("G531")));
    // Must be an ASSERT, since the texts at 0 and 1 are read next and would be out of range if a
    // message were missing.
    ASSERT_EQ(answers.shown().size(), 2);
    EXPECT_EQ(answers.texts().at(0), QString::fromUtf8("Станция назначения не указана."));
    EXPECT_TRUE(answers.texts().at(1).contains(QString::fromUtf8("Несколько таможенных органов (2)")))
        << answers.texts().at(1).toStdString();
    EXPECT_EQ(form.text(QStringLiteral("G531")), QStringLiteral("typed"));
    EXPECT_EQ(form.text(QStringLiteral("G53")), QString());
}

TEST_F(AutoFill, ThePrincipalsBoxesOfferTheSampleValues)
{
    // Both questions are answered No. The second field has no box on this form, yet its question
    // is still asked.
    ScriptedAnswerer answers {{MessageSeam::No, MessageSeam::No}};
    FillForm form(QStringLiteral("TdFormGeneral"), gcDeclEx, kNd);
    form.box(QStringLiteral("FA_INN"));
    form.show();
    for (const char *field : {"FA_INN", "FA_PersCardOrg", "fa_inn"})
        mdlEditAuto::AutoFillGrafa(&form, QString::fromLatin1(field), false);
    EXPECT_EQ(answers.shown().size(), 2) << "field names are compared exactly";
    EXPECT_EQ(answers.texts().value(0), QString::fromUtf8("Принципал: вставить образцовые сведения о принципале?"));
}

// The expected numbers fit one item on the first sheet and three on each further one. Four items
// need 1 + 1 = 2 sheets; the fifth opens sheet 3.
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
        // All cases share one archive, so the rows of the previous case must go first or its items
        // would be counted too.
        run(QStringLiteral("DELETE FROM QENPRIM"));
        run(QStringLiteral("DELETE FROM QENDOP"));
        declaration(c.items);
        FillForm form(QStringLiteral("TdFormGeneral"), gcDeclEx, kNd);
        form.box(QStringLiteral("G031"));
        form.box(QStringLiteral("G032"));
        form.box(QStringLiteral("G32"), QString::number(c.current));
        form.show();
        // Only G032 is requested, yet G031 is filled as well: the total follows the stored items,
        // the current sheet the number in G32.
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
    // Item 2 serves two rules: it lies on sheet 2, and unlike item 1 it can inherit from another
    // item.
    form.box(QStringLiteral("G32"), QStringLiteral("2"));
    form.box(QStringLiteral("G40T"));
    form.box(QStringLiteral("G405"), QStringLiteral("kept"));
    form.show();
    // G0131, REG_TIME, G031 and G40T are filled although the boxes named in these calls do not
    // exist, so a failed step must not end the rule.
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
    // Only item 1 has a row in GTD40. A row for item 2 can therefore appear only through the
    // copying tested below.
    run(QStringLiteral("INSERT INTO GTD40 (ND, G32, G401) VALUES (?, 1, 'first')"), {kNd});
    FillForm form(QStringLiteral("TdFormGeneral"), gcDeclEx, kNd);
    form.box(QStringLiteral("G32"), QStringLiteral("1"));
    form.box(QStringLiteral("G40"), QStringLiteral("typed"));
    form.show();
    // Item 1 is the source of the inheritance, so asking on it must leave the typed text alone.
    mdlEditAuto::AutoFillGrafa(&form, QStringLiteral("G40"), false);
    EXPECT_EQ(form.text(QStringLiteral("G40")), QStringLiteral("typed"));
    mdlEditAuto::AutoFillGrafa(&form, QStringLiteral("G441"), false);
    EXPECT_EQ(form.presDocsRefreshes, 1) << "box 44 on item 1 still refreshes the presented documents";

    form.box(QStringLiteral("G32"), QStringLiteral("2"));
    mdlEditAuto::AutoFillGrafa(&form, QStringLiteral("G40"), false);
    // On item 2 the typed text is replaced, so inheritance does not wait for an empty box.
    EXPECT_EQ(form.text(QStringLiteral("G40")), QStringLiteral("40-1"));
    // The copied row keeps G401 but carries item number 2 instead of 1.
    EXPECT_EQ(value(QStringLiteral("SELECT G401 FROM GTD40 WHERE ND = ? AND G32 = 2"), {kNd}).toString(),
              QStringLiteral("first"));
}

TEST_F(AutoFill, GoodsAreCountedByTheBoundNumberWithTheCallersCondition)
{
    declaration(3);
    // A second document with an item of its own: a count that ignored the number would give 4
    // instead of 3.
    run(QStringLiteral("INSERT INTO QENPRIM (ND, %1) VALUES ('other', %2)")
            .arg(mdlGoods::DocumentKindFieldName(0), mdlGoods::KindFilterValue(0)));
    run(QStringLiteral("INSERT INTO QENDOP (ND, G32) VALUES ('other', 1)"));
    FillForm form(QStringLiteral("TdFormGeneral"), gcDeclEx, kNd);
    EXPECT_EQ(mdlEditAuto::SaveAndCountGoods(&form), 3);
    // The condition narrows the count within the document, leaving items 2 and 3.
    EXPECT_EQ(mdlEditAuto::SaveAndCountGoods(&form, QStringLiteral("G32 > 1")), 2);
    // Each of the two counts called OnSave once.
    EXPECT_EQ(form.saves, 2);
}

TEST_F(AutoFill, FirstGoodsValueReadsOnlyColumnsOfTheGoodsTable)
{
    tirCarnet();
    FillForm form(QStringLiteral("Tir6Form"), gcTir6, kNd);
    // The lower-case name still finds the column N_KU, so names are matched without regard to
    // case.
    EXPECT_EQ(mdlEditAuto::FirstGoodsValue(&form, QStringLiteral("n_ku")).toString(), QStringLiteral("KU-1"));
    // A column name cannot be bound like the document number, so it has to match a real column
    // first. Anything else gives an invalid QVariant.
    for (const char *name : {"NO_SUCH", "G32 FROM jGDS6; --", "", "ND, (SELECT 1)"})
        EXPECT_FALSE(mdlEditAuto::FirstGoodsValue(&form, QString::fromLatin1(name)).isValid()) << name;
    // A document without goods: the column's empty value.
    FillForm empty(QStringLiteral("Tir6Form"), gcTir6, QStringLiteral("none"));
    // A valid but empty value means that the column exists and there is no row; an invalid one
    // means that the column is unknown.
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
    // A_NLIC is created and focused here. FillLicenceGrafas gets no field name, so the focus
    // decides which box it fills.
    showWithFocus(form, QStringLiteral("A_NLIC"));
    mdlEditAuto::FillLicenceGrafas(&form);
    EXPECT_EQ(form.text(QStringLiteral("A_NLIC")), QStringLiteral("LIC-7"));
    // The date was stored as 1 December 2026 and is shown with the day first. Only the number was
    // focused, so its date came along by itself.
    EXPECT_EQ(form.text(QStringLiteral("A_DLIC")), QStringLiteral("01.12.2026"));

    // An office missing from the reference: the rule stands, nothing is written, item 1 is not tried.
    form.box(QStringLiteral("G53"))->setFocus();
    // True means that a rule took the request, even though it wrote nothing. This is what keeps
    // the fallback to item 1 from running.
    EXPECT_TRUE(mdlEditAuto::AutoFillOnRequest(&form));
    EXPECT_EQ(form.text(QStringLiteral("G53")), QStringLiteral("as typed"));
    // A box the goods table has no column for: nothing happens.
    form.box(QStringLiteral("HEADER_ONLY"))->setFocus();
    mdlEditAuto::FillLicenceGrafas(&form);
    EXPECT_EQ(form.text(QStringLiteral("HEADER_ONLY")), QStringLiteral("typed"));
    // A field without a box on the form is refused with false.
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
    // Neither a field nor the focus matters here: the rule goes through the boxes listed for the
    // form and fills those that are empty.
    mdlEditAuto::AutoFillListedGrafas(&form);
    EXPECT_EQ(form.text(QStringLiteral("G40")), QStringLiteral("PD-1"));
    EXPECT_EQ(form.text(QStringLiteral("N_KU")), QStringLiteral("KU-2"));
    EXPECT_EQ(form.text(QStringLiteral("A_DLIC")), QStringLiteral("01.12.2026"));
    EXPECT_EQ(form.text(QStringLiteral("G35")), QString()) << "the weight is no listed box";

    // Same kind and number as before, only the object name differs. The list is looked up by that
    // name, so G40 stays empty.
    FillForm unlisted(QStringLiteral("UnlistedForm"), gcTir6, kNd);
    unlisted.box(QStringLiteral("G40"));
    unlisted.show();
    mdlEditAuto::AutoFillListedGrafas(&unlisted);
    EXPECT_EQ(unlisted.text(QStringLiteral("G40")), QString());
}

// The form's boxes are found once and kept: whether a box is shown or empty is asked at each
// request, and a field listed since is looked for.
TEST_F(AutoFill, ListedBoxesKeptForTheFormFollowWhatIsShownAndWhatIsListed)
{
    tirCarnet();
    FillForm form(QStringLiteral("Tir6Form"), gcTir6, kNd);
    form.box(QStringLiteral("G40"));
    form.box(QStringLiteral("N_KU"));
    form.box(QStringLiteral("G35"));
    form.show();
    // Hidden before the first request, so the box is found and remembered while it may not be
    // filled.
    form.box(QStringLiteral("N_KU"))->hide();
    mdlEditAuto::AutoFillListedGrafas(&form);
    EXPECT_EQ(form.text(QStringLiteral("G40")), QStringLiteral("PD-1"));
    EXPECT_EQ(form.text(QStringLiteral("N_KU")), QString()) << "a hidden box takes nothing";

    form.box(QStringLiteral("N_KU"))->show();
    form.box(QStringLiteral("G40"))->clear();
    // Goes straight to gSystemDb because run() writes to the archive. The row is added between two
    // requests on the same form, so a list read only once would miss G35.
    ASSERT_TRUE(CurrencyDb::run(gSystemDb.get(), QStringLiteral("INSERT INTO AutoGrafaPrilTir1 (FormName, FieldName) VALUES ('Tir6Form', 'G35')")));
    // One call covers three changes: the emptied G40 is filled again, N_KU is filled now that it
    // is shown, and the newly listed G35 takes 120.
    mdlEditAuto::AutoFillListedGrafas(&form);
    EXPECT_EQ(form.text(QStringLiteral("G40")), QStringLiteral("PD-1"));
    EXPECT_EQ(form.text(QStringLiteral("N_KU")), QStringLiteral("KU-1"));
    EXPECT_EQ(form.text(QStringLiteral("G35")), QStringLiteral("120"));
}

TEST_F(AutoFill, FieldListExceptLeavesOutOnlyNamesBetweenCommas)
{
    // Counter comes last in the table, so the results also show that the columns keep their table
    // order.
    run(QStringLiteral("CREATE TABLE T (ND TEXT, G32 INTEGER, G401 TEXT, Counter INTEGER)"));
    EXPECT_EQ(mdlEditAuto::FieldListExcept(*gArchiveDb, QStringLiteral("T"), QStringLiteral(",ND,Counter,")),
              QStringLiteral("G32,G401"));
    // Without the outer commas only G32 stands between two commas, so ND and Counter stay in the
    // list. Callers must write the exceptions as ",A,B,".
    EXPECT_EQ(mdlEditAuto::FieldListExcept(*gArchiveDb, QStringLiteral("T"), QStringLiteral("ND,G32,Counter")),
              QStringLiteral("ND,G401,Counter"));
    // An unknown table gives an empty list instead of an error.
    EXPECT_EQ(mdlEditAuto::FieldListExcept(*gArchiveDb, QStringLiteral("NO_TABLE"), QString()), QString());
}

} // namespace

#include "AutoFillTest.moc"
