/*
 * Tests the bank dialog frmBank against real rows of UsersBanks and, for passports, of Pasport and
 * Pasport_2. Some tests fill ID and call Load themselves. The others go through
 * mdlFirmsService::ShowBankAccounts, where an answerer set beforehand receives the dialog, plays
 * the user and presses OK. The outcome is then checked in the returned BankAccountInfo, in the
 * table, or in both. The answerers are static and outlive the dialog, so they have to be set
 * before the call and cleared after the test.
 */
#include "reference/firms/frmBank.h"

#include "reference/classifiers/VrkInfoForm.h"

#include "reference/currency/CurrencyDb.h"
#include "reference/currency/CurrencyHome.h"
#include "reference/firms/mdlFirmsService.h"

#include "shell/databases/ProgramDatabases.h"

#include "foundation/db/Database.h"
#include "foundation/db/Recordset.h"
#include "foundation/ui/mdlStatusLine.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

const QString kInn = QStringLiteral("7701000001");

class BankDialog : public ::testing::Test
{
protected:
    // The answerer belongs to the class and not to a dialog, so one left here would also answer
    // the dialogs of the next test.
    void TearDown() override { frmBank::setAnswerer({}); }

    // OKPO, address and currency are the same for each row. The fixed currency 643 is what makes a
    // later change to 840 visible. A failed ASSERT leaves just this helper, and the test itself
    // runs on.
    void account(const QString &bank, const QString &number, const QString &inn = kInn)
    {
        ASSERT_TRUE(CurrencyDb::run(gVrkDb.get(),
                                    QStringLiteral("INSERT INTO UsersBanks (UserINN, OKPO, Name, Address, Account, "
                                                   "CurrencyCode) VALUES (?, '09807684', ?, 'Москва', ?, '643')"),
                                    {inn, bank, number}));
    }

    // Counts the rows of all firms, so a row added or lost under a wrong INN shows up too.
    int accounts() { return home.value(QStringLiteral("SELECT COUNT(*) FROM UsersBanks")).toInt(); }

    CurrencyHome home;
};

// The table has an account, but the dialog has no ID, so Load must not offer that account for
// editing.
TEST_F(BankDialog, WithoutAFirmNothingCanBeEdited)
{
    account(QStringLiteral("Сбербанк"), QStringLiteral("40702810000000000001"));
    frmBank dialog;
    dialog.Load();
    EXPECT_FALSE(dialog.tBank.at(1)->isEnabled());
    EXPECT_FALSE(dialog.cmdDelete->isEnabled());
    // The handler is called directly, so it has to refuse by itself, whatever the state of the
    // button. The count stays at 1.
    dialog.cmdAdd_Click();
    EXPECT_EQ(accounts(), 1);
}

// The third account has another INN. If the rows were not limited to the firm, the second MoveNext
// would land on it instead of staying on the second bank.
TEST_F(BankDialog, AccountsAreBrowsedEditedAndChosen)
{
    account(QStringLiteral("Сбербанк"), QStringLiteral("40702810000000000001"));
    account(QStringLiteral("ВТБ"), QStringLiteral("40702810000000000002"));
    account(QStringLiteral("Чужой"), QStringLiteral("40702810000000000003"), QStringLiteral("7702000002"));
    frmBank::setAnswerer([](frmBank &dialog) {
        EXPECT_FALSE(dialog.passportMode()); // a passport asked, but the firm has none
        EXPECT_EQ(dialog.tBank.at(1)->text(), QStringLiteral("Сбербанк"));
        dialog.MoveNext();
        dialog.MoveNext(); // stays on the last of the firm's two
        EXPECT_EQ(dialog.tBank.at(1)->text(), QStringLiteral("ВТБ"));
        dialog.tBank.at(4)->setText(QStringLiteral("840"));
        // QLineEdit::setText clears the modified flag, so the flag is set after the text to make
        // the change look typed.
        dialog.tBank.at(4)->setModified(true);
        dialog.cmdOK_Click();
    });
    BankAccountInfo chosen;
    // The answerer runs inside this call, so its checks come before those on chosen.
    ASSERT_TRUE(mdlFirmsService::ShowBankAccounts(kInn, QStringLiteral("123"), chosen));
    EXPECT_EQ(chosen.BankName, QStringLiteral("ВТБ"));
    EXPECT_EQ(chosen.Account, QStringLiteral("40702810000000000002"));
    EXPECT_EQ(chosen.CurrencyCode, QStringLiteral("840"));
    EXPECT_GT(chosen.BankID, 0);
    EXPECT_EQ(chosen.NPassport, QString());
    // BankID is the Counter of the chosen row. Reading the row again proves that OK saved the new
    // currency and did not just return it.
    EXPECT_EQ(home.value(QStringLiteral("SELECT CurrencyCode FROM UsersBanks WHERE Counter = ?"), {chosen.BankID}),
              QStringLiteral("840"));
}

// An added account has an id before anything is typed. OK with empty boxes must leave no blank row
// behind, and the caller gets false.
TEST_F(BankDialog, AnAddedAccountLeftEmptyIsRemovedAndOkWithEmptyBoxesChoosesNothing)
{
    frmBank::setAnswerer([](frmBank &dialog) {
        EXPECT_FALSE(dialog.tBank.at(1)->isEnabled());
        dialog.cmdAdd_Click();
        EXPECT_TRUE(dialog.tBank.at(1)->isEnabled());
        EXPECT_FALSE(dialog.lblID->text().isEmpty());
        dialog.cmdOK_Click();
    });
    BankAccountInfo chosen;
    EXPECT_FALSE(mdlFirmsService::ShowBankAccounts(kInn, QString(), chosen));
    EXPECT_EQ(accounts(), 0);
}

TEST_F(BankDialog, ClosingClearsTheStatusLine)
{
    account(QStringLiteral("Сбербанк"), QStringLiteral("40702810000000000001"));
    QLabel statusLine;
    mdlStatusLine::setStatusLabel(&statusLine);
    frmBank::setAnswerer([](frmBank &dialog) {
        mdlStatusLine::SetStatusText(QStringLiteral("Счет фирмы"));
        dialog.cmdOK_Click();
    });
    BankAccountInfo chosen;
    // EXPECT is used and not ASSERT, so that a failure here still reaches the reset of the label
    // below.
    EXPECT_TRUE(mdlFirmsService::ShowBankAccounts(kInn, QString(), chosen));
    EXPECT_EQ(statusLine.text(), QString());
    // The module keeps a pointer to a label on this test's stack, so it has to be taken back
    // before the label goes.
    mdlStatusLine::setStatusLabel(nullptr);
}

TEST_F(BankDialog, DeletingTheOnlyAccountEmptiesAndDisablesTheBoxes)
{
    account(QStringLiteral("Сбербанк"), QStringLiteral("40702810000000000001"));
    frmBank dialog;
    // ID has to be set before Load, which picks the firm's accounts by it.
    dialog.ID = kInn;
    dialog.Load();
    ASSERT_TRUE(dialog.cmdDelete->isEnabled());
    dialog.cmdDelete_Click();
    EXPECT_EQ(accounts(), 0);
    EXPECT_EQ(dialog.tBank.at(1)->text(), QString());
    EXPECT_FALSE(dialog.tBank.at(1)->isEnabled());
    EXPECT_FALSE(dialog.cmdDelete->isEnabled());
}

// The request "x" matches neither passport number, yet the dialog opens in passport mode, as the
// firm has passports.
TEST_F(BankDialog, APassportIsChosenWithItsBank)
{
    // The two tables are tied by Counter, and the firm's INN is written out here, so it must stay
    // equal to kInn. Each passport has its own bank, account and currency, so a mix-up of the two
    // would show.
    ASSERT_TRUE(gVrkDb->executeScript(QStringLiteral(
        "INSERT INTO Pasport (Counter, G024C, P0) VALUES (1, '7701000001', 'PS-1'), (2, '7701000001', 'PS-2');"
        "INSERT INTO Pasport_2 (Counter, P01, P2, P3, P7, P14) VALUES (1, '111', 'Банк 1', 'Адрес 1', '4070001', "
        "'840'), (2, '222', 'Банк 2', 'Адрес 2', '4070002', '978');")));
    frmBank::setAnswerer([](frmBank &dialog) {
        ASSERT_TRUE(dialog.passportMode());
        EXPECT_EQ(dialog.Label2_0->text(), QStringLiteral("№ Паспорта сделки"));
        EXPECT_EQ(dialog.Combo1->currentText(), QStringLiteral("PS-2")); // the newest first
        // Passport 2 comes first in the list, so index 1 is PS-1. QComboBox emits activated just
        // for a user's choice, so the choice is also handed to the dialog by a direct call.
        dialog.Combo1->setCurrentIndex(1);
        dialog.ChoosePassport(1);
        dialog.cmdOK_Click();
    });
    BankAccountInfo chosen;
    ASSERT_TRUE(mdlFirmsService::ShowBankAccounts(kInn, QStringLiteral("x"), chosen));
    EXPECT_EQ(chosen.NPassport, QStringLiteral("PS-1"));
    EXPECT_EQ(chosen.BankName, QStringLiteral("Банк 1"));
    EXPECT_EQ(chosen.Account, QStringLiteral("4070001"));
    EXPECT_EQ(chosen.CurrencyCode, QStringLiteral("840"));
    EXPECT_EQ(chosen.DPassport, QStringLiteral("111"));
}

// F4 in the bank's boxes opens the bank list, and the chosen bank goes into the account.
TEST_F(BankDialog, F4ChoosesTheBankFromTheBankList)
{
    ASSERT_TRUE(CurrencyDb::run(gVrkDb.get(), QStringLiteral("INSERT INTO RusFirm (Name, INN) VALUES ('Ромашка', ?)"), {kInn}));
    ASSERT_TRUE(CurrencyDb::run(gVrkDb.get(),
                                QStringLiteral("INSERT INTO BANKLIST (OKPO, FULL_NAME, ADRESS) VALUES ('02812345', 'Альфа-Банк', 'Москва, ул. Каланчевская, 27')")));
    account(QStringLiteral("Сбербанк"), QStringLiteral("40702810000000000001"));
    QString caption;
    // Plays the user of the bank list: runs the query the form was given, takes its first row and
    // accepts it. The row goes into Response as pairs of upper-case column name and value.
    VrkInfoForm::setAnswerer([&caption](VrkInfoForm &form) {
        caption = form.FormCaption;
        std::unique_ptr<Recordset> rows = Recordset::open(*gVrkDb, form.SQLStmt, Recordset::Snapshot);
        ASSERT_TRUE(rows && rows->moveFirst());
        for (int i = 0; i < rows->fieldCount(); ++i)
            form.Response.append({rows->fieldInfo(i).name.toUpper(), rows->value(i)});
        form.OK = true;
    });
    frmBank::setAnswerer([](frmBank &dialog) {
        // Called on the name box, yet it fills three: OKPO in box 0, name in box 1 and address in
        // box 2.
        dialog.Classif(dialog.tBank.at(1));
        EXPECT_EQ(dialog.tBank.at(0)->text(), QStringLiteral("02812345"));
        EXPECT_EQ(dialog.tBank.at(1)->text(), QStringLiteral("Альфа-Банк"));
        EXPECT_EQ(dialog.tBank.at(2)->text(), QStringLiteral("Москва, ул. Каланчевская, 27"));
        dialog.cmdOK_Click();
    });
    BankAccountInfo chosen;
    ASSERT_TRUE(mdlFirmsService::ShowBankAccounts(kInn, QString(), chosen));
    // TearDown clears just the answerer of frmBank. This one holds a reference to the local
    // caption, so it must be gone before the test returns.
    VrkInfoForm::setAnswerer({});
    EXPECT_EQ(caption, QStringLiteral("Банки"));
    EXPECT_EQ(chosen.BankName, QStringLiteral("Альфа-Банк"));
    EXPECT_EQ(home.value(QStringLiteral("SELECT OKPO FROM UsersBanks WHERE Counter = ?"), {chosen.BankID}).toString(),
              QStringLiteral("02812345"));
}

} // namespace
