/*
 * Checks what happens to related boxes when a code is entered: a numeric country or currency code
 * fills its letter twin and the reverse, looked up in the reference database behind gReferenceDb.
 * The TwinCodes tests put bound boxes on a form whose DocId decides which box is the twin and
 * whether the country name follows, then call the lost-focus handler as if the user had left a
 * box. The remaining tests cover the field tables, copying the carrier into the principal's boxes,
 * and filling border point columns of a record. Questions are answered from a ScriptedAnswerer, so
 * replies are pushed beforehand.
 */
#include "rules/twins/HeaderFills.h"
#include "rules/twins/TwinCodes.h"

#include "shell/commands/SchemaTemplates.h"
#include "shell/databases/ProgramDatabases.h"
#include "shell/settings/UtilitiesSettings.h"

#include "documents/kinds/CurrentDocument.h"
#include "documents/session/DocumentSession.h"
#include "foundation/db/Database.h"
#include "foundation/db/Recordset.h"
#include "foundation/errors/MessageSeam.h"
#include "foundation/ui/BoundBoxes.h"

#include "support/ScriptedAnswerer.h"
#include "support/TempHome.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The shipped reference database in the test's home.
bool openReference(const TempHome &home)
{
    const QString file = home.filePath(QStringLiteral("NSI.db"));
    if (!SchemaTemplates::createFromScript(QStringLiteral("NSI"), file))
        return false;
    // The global is set even if opening then fails; the fixtures that call this reset it in
    // TearDown, which GoogleTest runs after a failed SetUp too.
    gReferenceDb = std::make_unique<Database>();
    return gReferenceDb->open(file);
}

// The shipped reference data: Russia is 643/RU, China 156/CN; the rouble 643/RUB, the dollar 840/USD.
class TwinCodes : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(openReference(home));
        // A plain QWidget has no such member, so the document kind is a dynamic property, which a
        // test can change halfway.
        form.setProperty("DocId", 1);
        // A widget takes the focus only when it is visible, and typeAndLeave() relies on the
        // focus.
        form.show();
    }
    void TearDown() override { gReferenceDb.reset(); }

    QLineEdit *box(const char *field, const QString &text = QString())
    {
        auto *line = new QLineEdit(text, &form);
        line->setObjectName(QLatin1String(field));
        BoundBoxes::bind(line, QLatin1String(field));
        // A child added to a form that is already shown stays hidden until it is shown itself.
        line->show();
        return line;
    }
    // The user types the text into the box and leaves it.
    void typeAndLeave(QLineEdit *line, const QString &text)
    {
        line->setFocus();
        // Delivers the pending focus events before the text changes, so they can't arrive in the
        // middle of the simulated typing.
        QApplication::processEvents();
        line->setText(text);
        // setText() isn't typing by the user, so the box is marked as changed by hand. The handler
        // passes over a box without this mark.
        BoundBoxes::setChanged(line, true);
        // The handler is called directly; the focus doesn't really move to another box.
        mdlEditAuto::OnLostFocusTwinCodes(line);
    }

    TempHome home;
    ScriptedAnswerer answers;
    QWidget form;
};

TEST_F(TwinCodes, ACodeLeftFillsItsTwinBothWays)
{
    struct Case { const char *field; const char *twin; const char *typed; const char *expected; };
    const Case cases[] {
        {"G15C", "G15C_ABC2", "156", "CN"},
        {"G15C_ABC2", "G15C", "RU", "643"},
        {"G221", "G221_BUK", "840", "USD"},
        {"G221_BUK", "G221", "RUB", "643"},
        {"G34", "G34_ABC2", "643", "RU"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.field);
        QLineEdit *left = box(c.field);
        QLineEdit *twin = box(c.twin);
        typeAndLeave(left, QLatin1String(c.typed));
        EXPECT_EQ(twin->text(), QLatin1String(c.expected));
        EXPECT_TRUE(BoundBoxes::changed(twin)); // saved with the document
        // G15C and G221 each appear in two cases, once on either side. Without the deletion, the
        // next case would find two boxes of the same field on the form.
        delete left;
        delete twin;
    }
    EXPECT_TRUE(answers.shown().isEmpty());
}

TEST_F(TwinCodes, OnTheDeclarationTheCountryNameFollowsAndElsewhereOnlyTheTwin)
{
    QLineEdit *letters = box("G17C_ABC2");
    QLineEdit *code = box("G17C");
    QLineEdit *name = box("G17B");
    typeAndLeave(letters, QStringLiteral("CN"));
    EXPECT_EQ(code->text(), QStringLiteral("156"));
    EXPECT_EQ(name->text(), QStringLiteral("Китай"));

    form.setProperty("DocId", 9);
    typeAndLeave(letters, QStringLiteral("RU"));
    EXPECT_EQ(code->text(), QStringLiteral("643"));
    // The letters now say RU, but the name written on the declaration remains: for this DocId only
    // the twin follows.
    EXPECT_EQ(name->text(), QStringLiteral("Китай"));
}

TEST_F(TwinCodes, UnknownOrUnchangedCodesLeaveTheTwinAsItIs)
{
    QLineEdit *code = box("G15C");
    QLineEdit *letters = box("G15C_ABC2", QStringLiteral("RU"));
    typeAndLeave(code, QStringLiteral("999"));
    // 999 isn't found in the reference data. The twin is neither cleared nor overwritten, and no
    // message is shown.
    EXPECT_EQ(letters->text(), QStringLiteral("RU"));

    // Left without a change: nothing happens even with the twin empty.
    letters->clear();
    code->setText(QStringLiteral("643"));
    // Takes back any mark the box may carry, so that only the missing change stops the handler;
    // 643 itself is a code it would find.
    BoundBoxes::setChanged(code, false);
    code->setFocus();
    mdlEditAuto::OnLostFocusTwinCodes(code);
    EXPECT_TRUE(letters->text().isEmpty());
    EXPECT_TRUE(answers.shown().isEmpty());
}

TEST_F(TwinCodes, ClearingALetterCodeAsksBeforeClearingTheNumber)
{
    QLineEdit *code = box("G221", QStringLiteral("840"));
    QLineEdit *letters = box("G221_BUK", QStringLiteral("USD"));
    answers.push(MessageSeam::Cancel);
    typeAndLeave(letters, QString());
    ASSERT_EQ(answers.texts(), QStringList {QStringLiteral("Очистить Цифровой код валюты?")});
    // After Cancel the number stays, although its letter twin is already empty.
    EXPECT_EQ(code->text(), QStringLiteral("840"));
    answers.push(MessageSeam::OK);
    // The box is already empty, but typeAndLeave() marks it as changed again, so the question
    // returns and is answered with OK this time.
    typeAndLeave(letters, QString());
    EXPECT_TRUE(code->text().isEmpty());
}

TEST_F(TwinCodes, TheDestinationPagesPairTheVehicleCountryWithTheCombinedBox)
{
    form.setProperty("DocId", 9);
    QLineEdit *letters = box("G182_ABC2");
    QLineEdit *combined = box("G182_212");
    typeAndLeave(letters, QStringLiteral("CN"));
    // With this DocId the twin is the combined box G182_212, whereas for DocId 1 the field table
    // pairs G182_ABC2 with G182.
    EXPECT_EQ(combined->text(), QStringLiteral("156"));
    typeAndLeave(combined, QStringLiteral("643"));
    EXPECT_EQ(letters->text(), QStringLiteral("RU"));
}

TEST_F(TwinCodes, ABoxTheFormLacksFailsAloneAndTheNameStillFollows)
{
    // No letter box on this form: the name of the country is still written.
    QLineEdit *code = box("G15C");
    QLineEdit *name = box("G15");
    // G15C_ABC2 would be the twin here. Its absence must not end the handler early, because the
    // name is still to be written.
    typeAndLeave(code, QStringLiteral("156"));
    EXPECT_EQ(name->text(), QStringLiteral("Китай"));
    EXPECT_TRUE(answers.shown().isEmpty());
}

TEST(TwinCodeFields, LookUpsTakeTheFirstRowHoldingTheField)
{
    // Starts as true so that the false checked below has to be written by the call.
    bool currency = true;
    EXPECT_EQ(mdlEditAuto::TwinFieldOf(QStringLiteral("G182_ABC2"), 1, currency), QStringLiteral("G182"));
    EXPECT_FALSE(currency);
    EXPECT_EQ(mdlEditAuto::TwinFieldOf(QStringLiteral("G212_ABC2"), 14, currency), QStringLiteral("G182_212"));
    // Field names are matched without regard to case, and a currency field turns the flag to true
    // again.
    EXPECT_EQ(mdlEditAuto::TwinFieldOf(QStringLiteral("G221_dbuk"), 1, currency), QStringLiteral("G221_DELIV"));
    EXPECT_TRUE(currency);
    EXPECT_EQ(mdlEditAuto::TwinFieldOf(QStringLiteral("G501"), 1, currency), QString());
    // The flag passed second reverses the roles: G34_ABC2 is 2 without it and 1 with it. A field
    // outside the table gives 0.
    EXPECT_EQ(mdlEditAuto::TwinCodeRole(QStringLiteral("G34_ABC2"), false, currency), 2);
    EXPECT_EQ(mdlEditAuto::TwinCodeRole(QStringLiteral("G34_ABC2"), true, currency), 1);
    EXPECT_EQ(mdlEditAuto::TwinCodeRole(QStringLiteral("G501"), false, currency), 0);
    EXPECT_FALSE(currency);
}

// --- the principal ---

class Principal : public ::testing::Test
{
protected:
    QLineEdit *box(const char *field, const QString &text = QString())
    {
        auto *line = new QLineEdit(text, &form);
        line->setObjectName(QLatin1String(field));
        // These boxes are not shown, since nothing here depends on the focus.
        BoundBoxes::bind(line, QLatin1String(field));
        return line;
    }

    ScriptedAnswerer answers;
    QWidget form;
};

TEST_F(Principal, TheCarrierIsCopiedAfterTheQuestionAndBoxesTheFormLacksArePassedOver)
{
    auto *check = new QCheckBox(&form);
    check->setObjectName(QStringLiteral("Check1_1"));
    BoundBoxes::bind(check, QStringLiteral("FAGENTDRIV"));
    // The ticked box is what asks for the carrier to be taken as the principal.
    check->setChecked(true);
    box("G501", QStringLiteral("ООО Перевозчик"));
    box("INN_DRIVER", QStringLiteral("7701234567"));
    QLineEdit *name = box("FAGENTNAME");
    QLineEdit *inn = box("FA_INN");
    answers.push(MessageSeam::Yes);
    mdlEditAuto::FillPrincipal(&form);
    EXPECT_EQ(answers.texts(), QStringList {QStringLiteral("Дублировать сведения о перевозчике в графе принципала?")});
    EXPECT_EQ(name->text(), QStringLiteral("ООО Перевозчик"));
    EXPECT_EQ(inn->text(), QStringLiteral("7701234567"));
    // The copied box is marked as changed, just as if it had been typed into.
    EXPECT_TRUE(BoundBoxes::changed(inn));
}

TEST_F(Principal, NoCarrierNameAsksNothingAndNoCopiesNothing)
{
    auto *check = new QCheckBox(&form);
    check->setObjectName(QStringLiteral("Check1_1"));
    BoundBoxes::bind(check, QStringLiteral("FAGENTDRIV"));
    check->setChecked(true);
    QLineEdit *name = box("FAGENTNAME");
    // The form has no G501 box yet, so there is no carrier name to copy and the ticked box alone
    // leads to no question.
    mdlEditAuto::FillPrincipal(&form);
    EXPECT_TRUE(answers.shown().isEmpty());

    box("G501", QStringLiteral("ООО Перевозчик"));
    answers.push(MessageSeam::No);
    mdlEditAuto::FillPrincipal(&form);
    EXPECT_EQ(answers.shown().size(), 1);
    EXPECT_TRUE(name->text().isEmpty());
}

// --- the border point and the twins of a loaded row ---

class HeaderRow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(openReference(home));
        Database::Options create;
        // The file doesn't exist yet, and this option has it created.
        create.create = true;
        ASSERT_TRUE(db.open(home.filePath(QStringLiteral("rows.db")), create));
        ASSERT_TRUE(db.execute(QStringLiteral("CREATE TABLE T (ND VARCHAR(20), DESIGN_PPP VARCHAR(10), ID_PPP VARCHAR(10),"
                                              " G15C VARCHAR(3), G15C_ABC2 VARCHAR(2), G221 VARCHAR(3), G221_BUK VARCHAR(3))")));
    }
    void TearDown() override { gReferenceDb.reset(); }

    TempHome home;
    ScriptedAnswerer answers;
    Database db;
};

TEST_F(HeaderRow, TheBorderPointFillsOnlyEmptyColumns)
{
    // Puts the former global value back when the test ends, also when a failed ASSERT leaves it
    // early.
    const QScopedValueRollback<QString> point(gBorderPointId, QStringLiteral("10612"));
    // DESIGN_PPP gets a value of its own and ID_PPP stays NULL, so one row shows both the kept and
    // the filled column.
    ASSERT_TRUE(db.execute(QStringLiteral("INSERT INTO T (ND, DESIGN_PPP) VALUES ('1', '10702')")));
    auto rs = Recordset::open(db, QStringLiteral("SELECT * FROM T"), Recordset::Dynaset);
    ASSERT_TRUE(rs && rs->hasCurrent());
    // The fields are written into the open edit, and only update() stores them.
    ASSERT_TRUE(rs->edit());
    mdlEditAuto::FillBorderPointFields(*rs);
    ASSERT_TRUE(rs->update());
    // In SQL, joining with NULL gives NULL, so this single value also fails the comparison if
    // ID_PPP was left unfilled.
    auto back = Recordset::open(db, QStringLiteral("SELECT DESIGN_PPP || '|' || ID_PPP FROM T"), Recordset::Snapshot);
    EXPECT_EQ(back->value(0).toString(), QStringLiteral("10702|10612"));

    // A record without the columns is passed over.
    ASSERT_TRUE(db.execute(QStringLiteral("CREATE TABLE U (ND VARCHAR(20))")));
    ASSERT_TRUE(db.execute(QStringLiteral("INSERT INTO U (ND) VALUES ('1')")));
    auto other = Recordset::open(db, QStringLiteral("SELECT * FROM U"), Recordset::Dynaset);
    ASSERT_TRUE(other->edit());
    mdlEditAuto::FillBorderPointFields(*other);
    EXPECT_TRUE(answers.shown().isEmpty());
}

} // namespace
