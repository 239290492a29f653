/*
 * Drives the IE015 window as a user would and checks what ends up on screen, in the messages shown
 * and in the archive. A test calls open(), types into boxes or grid rows, calls OnSave() and
 * compares the result with rows(). Answers to questions are queued in the fixture's answerer
 * before the action that asks them. The expected values rest on the rows the fixture inserts, so
 * changing those rows changes the results here.
 */
#include "IE15FormFixture.h"

#include "forms/ie15/IE15Form.h"
#include "forms/ie15/IE15Grid.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

#include "foundation/ui/mdlStatusLine.h"

#include <memory>

namespace {

class IE15FormTest : public IE15FormFixture
{
protected:
    // Form_Activate is called directly, so the activation step has run by the time this returns,
    // whether or not the platform activates the window by itself.
    IE15Form &open()
    {
        form = std::make_unique<IE15Form>();
        form->resize(900, 700);
        form->show();
        form->Form_Activate();
        return *form;
    }

    // Replaces the whole content of a box. With everything selected the first key overwrites the
    // old text; an empty text sends no key at all, so Delete has to remove the selection instead.
    void typeInto(const char *field, const QString &text)
    {
        QLineEdit *box = form->box(QString::fromLatin1(field));
        ASSERT_TRUE(box) << field;
        box->setFocus();
        box->selectAll();
        if (text.isEmpty())
            QTest::keyClick(box, Qt::Key_Delete);
        typeKeys(box, text);
    }

    TDBGrid *grid(IE15Form::Grid g) { return form->grid(g)->grid(); }

    void TearDown() override
    {
        // The form goes first, because the base TearDown closes the session and the archive it was
        // opened on.
        form.reset();
        IE15FormFixture::TearDown();
    }

    // Null until open() is called; the helpers above use it unchecked.
    std::unique_ptr<IE15Form> form;
};

TEST_F(IE15FormTest, ShowsTheHeaderAndTheRowsOfTheDocumentAndSavesTypedBoxesThroughTheSession)
{
    open();
    EXPECT_EQ(form->box(QStringLiteral("IE015ID"))->text(), number());
    EXPECT_EQ(form->box(QStringLiteral("DPRTCUSTID"))->text(), QStringLiteral("10005020"));
    EXPECT_EQ(form->grid(IE15Form::Seals)->rowCount(), 2);
    EXPECT_EQ(form->grid(IE15Form::Guarantees)->rowCount(), 2);
    EXPECT_EQ(form->grid(IE15Form::CountryLimits)->rowCount(), 2) << "the limitations of the first guarantee";
    EXPECT_EQ(form->grid(IE15Form::CountryLimits)->frame()->title(), QStringLiteral("G-A"));

    typeInto("DSTNCUSTID", QStringLiteral("10216100"));
    typeInto("CNORNAME", QStringLiteral("Янтарь"));
    form->OnSave();
    // In SQL a NULL operand makes the whole || result NULL, so this match also proves that both
    // columns were written.
    EXPECT_EQ(rows(QStringLiteral("SELECT DSTNCUSTID || '|' || CNORNAME FROM I15_HEADER WHERE ID = 5")),
              QStringLiteral("10216100|Янтарь"));
    // A plain save asks and reports nothing; on failure the texts that did appear are printed.
    EXPECT_TRUE(answers.shown().isEmpty()) << answers.texts().join(QLatin1Char('\n')).toStdString();
}

TEST_F(IE15FormTest, TheNumberBoxRefusesAnEmptyOrTakenNumberAndTakesItsOwnBack)
{
    open();
    // The number ending in 6 is the fixture's second header and so is taken, the one ending in 5
    // is the document's own, and the one ending in 77 is unused.
    const struct
    {
        const char *typed;
        bool accepted;
        const char *message;
    } cases[] = {
        {"", false, "Заполните номер ТД!"},
        {"00000000000006", false, "Введенный номер ТД уже есть в архиве!"},
        {"00000000000005", true, nullptr},
        {"00000000000077", true, nullptr},
    };
    for (const auto &c : cases) {
        typeInto("IE015ID", QString::fromLatin1(c.typed));
        // The answerer keeps its messages across the cases, so only those past this mark belong to
        // the check just below.
        const int before = int(answers.shown().size());
        EXPECT_EQ(form->CheckDocNum(), c.accepted) << c.typed;
        const QStringList shown = answers.texts().mid(before);
        EXPECT_EQ(shown, c.message ? QStringList {QString::fromUtf8(c.message)} : QStringList()) << c.typed;
    }
    // A refused number is not saved: the window stays, nothing is written.
    typeInto("IE015ID", QString());
    form->OnSave();
    // The header is looked up by its ID, which would still find the row had its number been
    // overwritten.
    EXPECT_EQ(rows(QStringLiteral("SELECT IE015ID FROM I15_HEADER WHERE ID = 5")), number());
}

TEST_F(IE15FormTest, ANewNumberCarriesTheGoodsAndEveryRowAndTheWindowFollowsIt)
{
    open();
    const QString fresh = QStringLiteral("00000000000077");
    typeInto("IE015ID", fresh);
    form->OnSave();
    EXPECT_EQ(form->DocNum, fresh);
    EXPECT_EQ(host.nd, fresh);
    EXPECT_EQ(CurrentDocument::Session()->nd(), fresh);
    // A count of 0 means no row still carries the old number. The header table is left out because
    // header 6 rightly keeps a number of its own. Rows that were lost would also count as 0; the
    // seal count after the loop rules that out for the seals.
    for (const char *table : {"I15_CARGO", "I15_PACK", "I15_CONT", "I15_SEAL", "I15_GARANT", "I15_CNTRY_LIM"})
        EXPECT_EQ(rows(QStringLiteral("SELECT count(*) FROM %1 WHERE IE015ID <> ?1").arg(QLatin1String(table)), {fresh}),
                  QStringLiteral("0"))
            << table;
    EXPECT_EQ(form->grid(IE15Form::Seals)->rowCount(), 2);
    // a row typed now belongs to the new number
    typeNewRow(grid(IE15Form::Seals), {{QStringLiteral("SEALID"), QStringLiteral("S3")}});
    form->OnSave();
    EXPECT_EQ(rows(QStringLiteral("SELECT SEALID FROM I15_SEAL WHERE IE015ID = ?1 ORDER BY ID"), {fresh}),
              QStringLiteral("S1,S2,S3"));
}

TEST_F(IE15FormTest, AGuaranteeReferenceRepeatedInAnotherLetterCaseIsRefused)
{
    open();
    TDBGrid *guarantees = grid(IE15Form::Guarantees);
    const int column = columnOf(guarantees, QStringLiteral("GRNID"));
    const QModelIndex cell = guarantees->model()->index(1, column);
    // The click makes the second guarantee's reference the current cell and gives the grid the
    // focus, which the typing needs. It goes to the viewport, since that is where an item view
    // receives its mouse events.
    QTest::mouseClick(guarantees->viewport(), Qt::LeftButton, Qt::NoModifier, guarantees->visualRect(cell).center());
    settle();
    // The first key goes to the grid itself and opens the cell editor; the remaining ones go to
    // that editor. Together they give "g-a", which differs from the first row's "G-A" in letter
    // case only.
    typeKeys(guarantees, QStringLiteral("g"));
    QLineEdit *editor = guarantees->editorIn(column);
    ASSERT_TRUE(editor);
    typeKeys(editor, QStringLiteral("-a"));
    // Tab leaves the cell, and with that the repeated value is checked.
    QTest::keyClick(editor, Qt::Key_Tab);
    settle();
    settle();
    EXPECT_EQ(answers.texts(), QStringList {QStringLiteral("Значения в поле <№ ссылки> не должны повторяться")});
    // Saving afterwards must leave the stored reference as G-B: the refused text never reaches the
    // archive.
    form->OnSave();
    EXPECT_EQ(rows(QStringLiteral("SELECT GRNID FROM I15_GARANT ORDER BY ID")), QStringLiteral("G-A,G-B"));
}

TEST_F(IE15FormTest, ANewGuaranteeGetsItsTypeAndItsLimitationsTheirGuarantee)
{
    open();
    // Only the reference is typed. The type "2" and the document number expected below have to be
    // filled in by the form; the fixture's own guarantees have type 1.
    typeNewRow(grid(IE15Form::Guarantees), {{QStringLiteral("GRNID"), QStringLiteral("G-C")}});
    form->OnSave();
    EXPECT_EQ(rows(QStringLiteral("SELECT TYPECODE || '|' || IE015ID FROM I15_GARANT WHERE GRNID = 'G-C'")),
              QStringLiteral("2|") + number());
    // the second guarantee current: a limitation typed is its own, with its reference
    Recordset *guarantees = form->grid(IE15Form::Guarantees)->rows();
    ASSERT_TRUE(guarantees);
    // Row 1 is the guarantee with ID 41. Both stored limitations belong to ID 40, so the dependent
    // grid has to become empty and take G-B as its title.
    grid(IE15Form::Guarantees)->setRow(1);
    settle();
    EXPECT_EQ(form->grid(IE15Form::CountryLimits)->rowCount(), 0);
    EXPECT_EQ(form->grid(IE15Form::CountryLimits)->frame()->title(), QStringLiteral("G-B"));
    typeNewRow(grid(IE15Form::CountryLimits), {{QStringLiteral("COUNTRY"), QStringLiteral("AM")}});
    form->OnSave();
    EXPECT_EQ(rows(QStringLiteral("SELECT ID_GARANT || '|' || GRNID FROM I15_CNTRY_LIM WHERE COUNTRY = 'AM'")),
              QStringLiteral("41|G-B"));
}

TEST_F(IE15FormTest, DeletingAGuaranteeDeletesItsCountryLimitationsAndRecountsTheGuarantees)
{
    open();
    // Queued beforehand because the question comes up while the Delete key is being handled.
    answers.push(MessageSeam::Yes);
    TDBGrid *guarantees = grid(IE15Form::Guarantees);
    guarantees->SelBookmarksAdd(form->grid(IE15Form::Guarantees)->rows()->bookmarkAt(0));
    QTest::keyClick(guarantees, Qt::Key_Delete);
    settle();
    // Checked before OnSave: the guarantee and its limitations leave the archive at once, while
    // the new count stands only in its box until the header is saved.
    EXPECT_EQ(rows(QStringLiteral("SELECT GRNID FROM I15_GARANT")), QStringLiteral("G-B"));
    EXPECT_EQ(rows(QStringLiteral("SELECT count(*) FROM I15_CNTRY_LIM")), QStringLiteral("0"));
    EXPECT_EQ(form->box(QStringLiteral("GRNT_COUNT"))->text(), QStringLiteral("1"));
    EXPECT_EQ(form->grid(IE15Form::CountryLimits)->frame()->title(), QStringLiteral("G-B"));
    form->OnSave();
    EXPECT_EQ(rows(QStringLiteral("SELECT GRNT_COUNT FROM I15_HEADER WHERE ID = 5")), QStringLiteral("1"));
}

TEST_F(IE15FormTest, TheTotalsOfTheGoodsAndRowsAreFilledIntoTheirBoxes)
{
    open();
    // Gross is 10.5 + 21 + 31.5 = 63 and net 10 + 20 + 30 = 60. The remaining four are row counts:
    // 3 packages, 3 goods items, 2 guarantees and 2 seals.
    for (const char *field : {"DH_TTLGRSS", "TNETMASS", "DH_PCKTTL", "DH_TTLGOOD", "GRNT_COUNT", "NUMB_SEALS"})
        form->AutoFill(QString::fromLatin1(field));
    form->OnSave();
    EXPECT_EQ(rows(QStringLiteral("SELECT DH_TTLGRSS, TNETMASS, DH_PCKTTL, DH_TTLGOOD, GRNT_COUNT, NUMB_SEALS FROM I15_HEADER"
                                  " WHERE ID = 5")),
              QStringLiteral("63|60|3|3|2|2"));
}

// A document whose header row is gone: the window closes at its first activation and writes nothing.
TEST_F(IE15FormTest, AMissingHeaderRowClosesTheWindowAtItsFirstActivationAndSavesNothing)
{
    // With foreign keys off, no constraint can refuse the delete or cascade it to the goods and
    // seals, so rows without their header remain.
    run(QStringLiteral("PRAGMA foreign_keys = OFF; DELETE FROM I15_HEADER WHERE ID = 5; PRAGMA foreign_keys = ON"));
    // Opened anew after the delete, so that the session itself meets the missing header.
    ASSERT_TRUE(CurrentDocument::OpenSession(15, number()));
    // Two counts joined as text, here "32" for 3 goods items and 2 seals.
    const QString before = rows(QStringLiteral("SELECT count(*) FROM I15_CARGO")) + rows(QStringLiteral("SELECT count(*) FROM I15_SEAL"));
    open();
    EXPECT_FALSE(form->isVisible());
    EXPECT_FALSE(form->IsLoaded);
    EXPECT_EQ(rows(QStringLiteral("SELECT count(*) FROM I15_CARGO")) + rows(QStringLiteral("SELECT count(*) FROM I15_SEAL")),
              before);
    EXPECT_EQ(rows(QStringLiteral("SELECT count(*) FROM I15_HEADER WHERE IE015ID = ?1"), {number()}), QStringLiteral("0"));
    EXPECT_TRUE(answers.shown().isEmpty());
}

TEST_F(IE15FormTest, HidingTheOptionalFieldsHidesTheirBoxesAndGridsAndIsKept)
{
    open();
    form->chkHideOptionalFields->setChecked(true);
    // isHidden() tells whether the widget itself was hidden, whatever the state of its parents, so
    // it fits checks on single boxes and frames.
    EXPECT_TRUE(form->box(QStringLiteral("CNORINN"))->isHidden());
    EXPECT_TRUE(form->grid(IE15Form::Seals)->frame()->isHidden());
    EXPECT_FALSE(form->grid(IE15Form::Guarantees)->frame()->isHidden());
    form->close();
    // A second window shows that the choice outlives the first one, which is closed by now but not
    // yet destroyed.
    IE15Form again;
    again.show();
    EXPECT_TRUE(again.chkHideOptionalFields->isChecked());
    again.close();
}

} // namespace

namespace {

// The archive refuses the header's write: the save is offered again, and after
// Cancel the typed boxes keep their texts and the archive holds none of them.
TEST_F(IE15FormTest, ASaveTheArchiveRefusesIsOfferedAgainAndCancelKeepsWhatWasTyped)
{
    open();
    // A TEMP trigger belongs to the connection that creates it and leaves the archive's schema
    // alone. ABORT undoes the UPDATE that fired it and hands the message back as an error.
    run(QStringLiteral("CREATE TEMP TRIGGER refuse BEFORE UPDATE ON I15_HEADER BEGIN SELECT RAISE(ABORT, 'disk I/O error'); END"));
    typeInto("DSTNCUSTID", QStringLiteral("10216100"));
    typeInto("REPR_NAME", QStringLiteral("Брокер"));
    // Retry leads to a second attempt, which the trigger refuses too; Cancel then ends the save.
    // Hence exactly two questions.
    answers.push(MessageSeam::Retry);
    answers.push(MessageSeam::Cancel);
    form->OnSave();
    ASSERT_EQ(answers.shown().size(), 2) << answers.texts().join(QLatin1Char('\n')).toStdString();
    // The low three bits of the style hold the choice of buttons; masking them keeps other bits,
    // such as an icon, out of the comparison.
    for (const MessageSeam::Request &asked : answers.shown())
        EXPECT_EQ(asked.style & 7, int(MessageSeam::RetryCancel));
    EXPECT_EQ(form->box(QStringLiteral("DSTNCUSTID"))->text(), QStringLiteral("10216100"));
    EXPECT_EQ(form->box(QStringLiteral("REPR_NAME"))->text(), QStringLiteral("Брокер"));
    // IFNULL turns each unwritten column into a dash; a bare NULL would blank the whole
    // expression.
    EXPECT_EQ(rows(QStringLiteral("SELECT IFNULL(DSTNCUSTID, '-') || IFNULL(REPR_NAME, '-') FROM I15_HEADER WHERE ID = 5")),
              QStringLiteral("--"));

    // once the archive takes it, the next save writes what was typed
    run(QStringLiteral("DROP TRIGGER refuse"));
    form->OnSave();
    EXPECT_EQ(rows(QStringLiteral("SELECT DSTNCUSTID || REPR_NAME FROM I15_HEADER WHERE ID = 5")), QStringLiteral("10216100Брокер"));
    // Still the two questions from before, so the last save went through without asking.
    EXPECT_EQ(answers.shown().size(), 2);
}

} // namespace

namespace {

TEST_F(IE15FormTest, AGridWithTheFocusNamesItselfInTheStatusLine)
{
    QLabel status;
    mdlStatusLine::setStatusLabel(&status);
    open();
    form->activateWindow();
    // Qt gives a widget the focus only in an active window, so the focus changes below have to
    // wait for the activation.
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    grid(IE15Form::Seals)->setFocus();
    settle();
    EXPECT_EQ(status.text(), QStringLiteral("Печати. По приказу не заполняется. F5 - копировать отмеченные записи"));
    grid(IE15Form::Guarantees)->setFocus();
    settle();
    EXPECT_EQ(status.text(), QStringLiteral("Гарантии"));
    // The label lives on this test's stack while the form lasts until TearDown, so a later focus
    // change must not find the label still registered.
    mdlStatusLine::setStatusLabel(nullptr);
}

} // namespace
