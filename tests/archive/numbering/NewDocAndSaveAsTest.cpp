/*
 * Drives the new-document dialog and the save-as dialog without a user. Each test installs an
 * answerer, a function that receives the opened dialog, fills its boxes and clicks a button;
 * ShowModal then returns and the test looks at the form's fields, the registry or the archive
 * tables. The journal and number of the current document live in currentKind and currentNd, which
 * the dialogs both read and change. Answerers and services outlive a single dialog, so the
 * fixtures empty them in TearDown.
 */
#include "NumberingTestHome.h"

#include "archive/numbering/SaveAs.h"
#include "archive/numbering/frmNewDoc.h"
#include "foundation/db/Recordset.h"
#include "foundation/errors/MessageSeam.h"
#include "shell/commands/SchemaTemplates.h"
#include "reference/classifiers/VrkInfoForm.h"
#include "support/ClassifierDescriptors.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

// Reads the option from the registry itself and not from a form, which proves that it was really
// stored. "0" is handed over as the fallback, so an option never written counts as off.
bool storedFlag(const char *name)
{
    return Registry().GetValueAsString(HKEY_CURRENT_USER, mdlRegistry::GetProgramKeyPath(QStringLiteral("MAIN\\QENOptions")),
                                       QString::fromLatin1(name), QStringLiteral("0"))
        == QLatin1String("1");
}

class NewDocTest : public NumberingTestHome
{
protected:
    // The answerer and the services are shared by every frmNewDoc. Left in place, they would
    // answer the dialogs of the next test.
    void TearDown() override
    {
        frmNewDoc::setAnswerer({});
        frmNewDoc::services() = {};
        NumberingTestHome::TearDown();
    }
};

TEST_F(NewDocTest, WaysOfferedByJournalAndMainKind)
{
    // Conversion is offered for kind 0 alone. That is why ModeFromVrk is closed on journal 8 and
    // opens once the journal becomes 0.
    frmNewDoc::services().isConvAvailable = [](int kind) { return kind == 0; };
    frmNewDoc form;
    form.MxrInstalled = true;
    currentKind = 8;
    form.Load();
    EXPECT_TRUE(form.optFromType[frmNewDoc::ModeFromTir6]->isEnabled());
    EXPECT_TRUE(form.optFromType[frmNewDoc::ModeFromMxr]->isEnabled());
    EXPECT_FALSE(form.optFromType[frmNewDoc::ModeFromVrk]->isEnabled());
    // The chosen way is about to be closed by the change of journal. The form must then fall back
    // to ModeNewDoc instead of keeping a disabled choice.
    form.optFromType[frmNewDoc::ModeFromTir6]->click();
    form.SetJournal(0); // TIR6 is for TIR carnets of other regimes only
    EXPECT_FALSE(form.optFromType[frmNewDoc::ModeFromTir6]->isEnabled());
    EXPECT_TRUE(form.optFromType[frmNewDoc::ModeNewDoc]->isChecked());
    EXPECT_TRUE(form.optFromType[frmNewDoc::ModeFromVrk]->isEnabled());

    currentKind = 15; // on the IE015 journal the warehouse way is closed whatever the journal
    form.SetJournal(8);
    EXPECT_FALSE(form.optFromType[frmNewDoc::ModeFromMxr]->isEnabled());

    // The box for the goods items belongs to copying from the archive: it opens with ModeFromArc
    // and closes again with ModeNewDoc.
    form.optFromType[frmNewDoc::ModeFromArc]->click();
    EXPECT_TRUE(form.chkWithDop->isEnabled());
    EXPECT_FALSE(form.chkFilterDup->isEnabled());
    form.optFromType[frmNewDoc::ModeNewDoc]->click();
    EXPECT_FALSE(form.chkWithDop->isEnabled());
}

TEST_F(NewDocTest, OkTakesTheBoxesAndStoresTheOptions)
{
    currentKind = 8;
    // ShowModal hands the form to this function in place of the user; the click on OK ends the
    // dialog with true.
    frmNewDoc::setAnswerer([](frmNewDoc &f) {
        f.SetJournal(5);
        f.cmdOK->click();
    });
    {
        frmNewDoc form;
        ASSERT_TRUE(form.ShowModal());
        EXPECT_EQ(currentKind, 5); // OK switches the main window to the chosen journal
    }
    frmNewDoc::setAnswerer([](frmNewDoc &f) {
        // Both boxes are filled with unusable input. A code of blanks gives way to the
        // workstation's post 10210000, and 31 February to today's date.
        f.txtCustCode->setText(QStringLiteral("  "));
        f.tDate->setText(QStringLiteral("31.02.2026"));
        f.optFromType[frmNewDoc::ModeFromArc]->click();
        f.chkWithDop->setChecked(true);
        f.chkUseRefNum->setChecked(true);
        // setChecked works on a disabled box too, while click would do nothing there. The one box
        // stands for two options, FilterDup44 and FilterDup40, which are stored under separate
        // names.
        f.chkFilterDup->setChecked(true);
        f.cmdOK->click();
    });
    {
        frmNewDoc form;
        ASSERT_TRUE(form.ShowModal());
        EXPECT_EQ(form.FromType, frmNewDoc::ModeFromArc);
        EXPECT_EQ(form.NewNDCustCode, QStringLiteral("10210000"));
        EXPECT_EQ(form.NewDate, QDate(2026, 12, 21)); // no valid date: today
        EXPECT_TRUE(form.IsWithDop);
        EXPECT_TRUE(form.FilterDup44 && form.FilterDup40);
    }
    EXPECT_TRUE(storedFlag("UseRefNumFromSample"));
    EXPECT_TRUE(storedFlag("NewDocFilterDup44"));
    EXPECT_TRUE(storedFlag("NewDocFilterDup40"));
    EXPECT_FALSE(storedFlag("NewDocGroupTnved"));

    frmNewDoc::setAnswerer([](frmNewDoc &f) {
        EXPECT_TRUE(f.chkUseRefNum->isChecked()); // shown as stored
        // The boxes are changed before Cancel on purpose: the stored flags must still be on
        // afterwards, so only OK may write them.
        f.chkUseRefNum->setChecked(false);
        f.chkFilterDup->setChecked(false);
        f.cmdCancel->click();
    });
    {
        frmNewDoc form;
        EXPECT_FALSE(form.ShowModal());
    }
    EXPECT_TRUE(storedFlag("UseRefNumFromSample")); // cancelling keeps them
    EXPECT_TRUE(storedFlag("NewDocFilterDup40"));
}

TEST_F(NewDocTest, CodeBoxKeysOpenTheCustomsOfficeClassifierOrPutThePostBack)
{
    // The row ties the box CUSTCODE of FRMNEWDOC to a query. The browser opened from the box must
    // carry exactly this query.
    const ClassifierDescriptors rows(home.filePath(QStringLiteral("SYSQEN.db")),
                                     {{QStringLiteral("FRMNEWDOC"), QStringLiteral("CUSTCODE"),
                                       QStringLiteral("SELECT CODE FROM CUSTOMS"), {}}});
    QStringList opened;
    // The function holds a reference to the local list, so it has to be taken out again before the
    // test returns.
    VrkInfoForm::setAnswerer([&opened](VrkInfoForm &browser) { opened << browser.SQLStmt; });
    frmNewDoc form;
    form.Load();
    form.txtCustCode->setText(QStringLiteral("10130000"));
    QTest::keyClick(form.txtCustCode, Qt::Key_F4);
    EXPECT_EQ(opened, QStringList {QStringLiteral("SELECT CODE FROM CUSTOMS")});
    // F9 drops the typed 10130000 and restores the post of the workstation.
    QTest::keyClick(form.txtCustCode, Qt::Key_F9);
    EXPECT_EQ(form.txtCustCode->text(), QStringLiteral("10210000"));
    QTest::keyClick(form.txtCustCode, Qt::Key_F4, Qt::ShiftModifier);
    QTest::mouseDClick(form.txtCustCode, Qt::LeftButton);
    VrkInfoForm::setAnswerer({});
    EXPECT_EQ(opened.size(), 2); // the double click, not Shift+F4
}

TEST_F(NewDocTest, OkWithoutAJournalAsksForOne)
{
    // With -1 no journal is current, so OK has to ask for one. The first request is cancelled,
    // which leaves IsOK false; the second picks a journal and lets the same OK succeed.
    currentKind = -1;
    int asked = 0;
    OptionsDialog::setAnswerer([&asked](OptionsDialog &journals) {
        if (++asked == 1) {
            journals.CancelButton->click();
            return;
        }
        journals.Option1[8]->setChecked(true); // the ninth of the twelve journals: kind 9
        journals.OKButton->click();
    });
    frmNewDoc form;
    form.Load();
    form.cmdOK_Click();
    EXPECT_FALSE(form.IsOK); // still none: the dialog stays
    form.cmdOK_Click();
    EXPECT_TRUE(form.IsOK);
    EXPECT_EQ(form.Journal(), 9);
    EXPECT_EQ(form.FromType, frmNewDoc::ModeNewDoc);
}

// Saves the current document under another number. It swaps the small archive of the base fixture
// for one with the full structure, as a copy touches the header and its goods items.
class SaveAsTest : public NumberingTestHome
{
protected:
    void SetUp() override
    {
        NumberingTestHome::SetUp();
        // The copy needs the archive's whole structure: the program's schema, with the declaration
        // in front (counter 1, so the next number ends in 2) and its two goods items.
        gArchiveDb.reset();
        const QString file = home.filePath(QStringLiteral("QENWHOLE.db"));
        ASSERT_TRUE(SchemaTemplates::createFromScript(QStringLiteral("QEN"), file));
        gArchiveDb = std::make_unique<Database>();
        ASSERT_TRUE(gArchiveDb->open(file, Database::Options {false, false, true}));
        currentNd = QStringLiteral("10210000/011226/0100005");
        // ?1 is the same value in all statements of the script, so the header and both goods items
        // get the number in currentNd.
        ASSERT_TRUE(gArchiveDb->executeScript(
            QStringLiteral("INSERT INTO QENPRIM (ND, TypeQEN) VALUES (?1, 'ЭК');"
                           "INSERT INTO QENDOP (ND, G32) VALUES (?1, 1), (?1, 2);"
                           "UPDATE Config SET Last_QENPRIM = NULL;"),
            {currentNd}));
    }
    void TearDown() override
    {
        SaveAs::setAnswerer({});
        NumberingTestHome::TearDown();
    }
    // The numbers of the documents in the table, with the count of their goods items when it has them.
    QStringList copies(const QString &table = QStringLiteral("QENPRIM"))
    {
        // Only QENPRIM is counted together with QENDOP, giving "number:count"; for other tables
        // the bare number is listed.
        const bool goods = table == QLatin1String("QENPRIM");
        auto rs = Recordset::open(*gArchiveDb,
                                  goods ? QStringLiteral("SELECT ND, (SELECT count(*) FROM QENDOP d WHERE d.ND = h.ND) "
                                                         "FROM QENPRIM h ORDER BY ND")
                                        : QStringLiteral("SELECT ND, 0 FROM %1 ORDER BY ND").arg(table),
                                  Recordset::Snapshot);
        QStringList rows;
        // A recordset that could not be opened gives an empty list, which fails the comparison
        // instead of crashing.
        for (; rs && !rs->isEOF(); rs->moveNext())
            rows << rs->value(0).toString() + (goods ? QStringLiteral(":") + rs->value(1).toString() : QString());
        return rows;
    }
};

TEST_F(SaveAsTest, TheCopyGoesUnderTheNewNumber)
{
    SaveAs::setAnswerer([](SaveAs &f) {
        // The proposal joins the post, today's date as 211226 and the workplace with the counter.
        // The 5 in the existing number plays no part in it.
        EXPECT_EQ(f.txtNewND->text(), QStringLiteral("10210000/211226/0100002"));
        // isHidden asks for the box's own state, whether or not the dialog is on the screen.
        EXPECT_FALSE(f.chkSaveDop->isHidden());
        f.chkSaveDop->setChecked(true);
        f.cmdOK->click();
    });
    SaveAs form;
    EXPECT_TRUE(form.ShowModal());
    EXPECT_FALSE(form.NoSaveAs);
    EXPECT_EQ(copies(), QStringList({QStringLiteral("10210000/011226/0100005:2"), QStringLiteral("10210000/211226/0100002:2")}));
    EXPECT_EQ(currentNd, QStringLiteral("10210000/211226/0100002"));
}

TEST_F(SaveAsTest, ATypedNumberMustBeFree)
{
    addDocument(QStringLiteral("jTIR_XX"), QStringLiteral("10210000/011226/0100005"), 5);
    // Kind 5 goes with JournalType 0, so the row has to be brought into line with currentKind
    // before it is copied.
    ASSERT_TRUE(gArchiveDb->execute(QStringLiteral("UPDATE jTIR_XX SET JournalType = 0"))); // an export carnet
    currentKind = 5;
    SaveAs::setAnswerer([](SaveAs &f) {
        EXPECT_TRUE(f.chkSaveDop->isHidden()); // no extra sheets for a TIR carnet
        // The number of the document itself is the nearest taken one. OK must refuse it with a
        // message and leave the dialog open for another try.
        f.txtNewND->setText(QStringLiteral("10210000/011226/0100005"));
        f.cmdOK->click();
        EXPECT_TRUE(f.isVisible() || f.result() != QDialog::Accepted);
        // The apostrophe is also the SQL quote, so this number gets through only if the copy
        // treats it as data and not as part of a statement.
        f.txtNewND->setText(QStringLiteral("10210000/011226/01'0006"));
        f.cmdOK->click();
    });
    SaveAs form;
    EXPECT_TRUE(form.ShowModal());
    EXPECT_EQ(answers.texts(),
              QStringList {QStringLiteral("Номер 10210000/011226/0100005 уже занят существующим документом.")});
    // The copy is listed first because an apostrophe sorts before the digit 0.
    EXPECT_EQ(copies(QStringLiteral("jTIR_XX")),
              QStringList({QStringLiteral("10210000/011226/01'0006"), QStringLiteral("10210000/011226/0100005")}));
    EXPECT_EQ(currentNd, QStringLiteral("10210000/011226/01'0006"));
}

TEST_F(SaveAsTest, CancellingLeavesAGapAndTheIE015JournalNumbersFromItsHeaders)
{
    bool shown = false;
    SaveAs::setAnswerer([&](SaveAs &f) {
        shown = true;
        f.cmdCancel->click();
    });
    {
        SaveAs form;
        EXPECT_FALSE(form.ShowModal());
        EXPECT_TRUE(form.NoSaveAs);
    }
    EXPECT_TRUE(shown);
    EXPECT_EQ(stored(QStringLiteral("Last_QENPRIM")).toInt(), 2); // the number was taken all the same
    EXPECT_EQ(copies(), QStringList {QStringLiteral("10210000/011226/0100005:2")});

    shown = false;
    currentKind = 15; // the first IE015 number, as no header holds one yet
    SaveAs form;
    // Cancelled again, but the proposal was already in the box and can be read from the form
    // afterwards.
    EXPECT_FALSE(form.ShowModal());
    EXPECT_TRUE(form.NoSaveAs);
    EXPECT_TRUE(shown);
    EXPECT_EQ(form.txtNewND->text(), QStringLiteral("00000000000001"));
}

} // namespace
