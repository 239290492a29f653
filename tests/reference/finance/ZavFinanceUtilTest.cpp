/*
 * Runs the exchange between a declaration in an archive database and the finance window in both
 * directions: parameters are built from the stored record, a scripted callback makes the choice in
 * the window, and the chosen contract or account is written back to the header row. The fixture
 * points the globals gArchiveDb and gFinanceDir at its own files before a test and releases them
 * afterwards. Results are read straight from QENPRIM with SQL, so a value passes only if it
 * reached the table.
 */
#include "reference/finance/ZavFinanceUtil.h"

#include "reference/currency/CurrencyDb.h"
#include "reference/currency/CurrencyHome.h"

#include "platform/finance/FinanceData.h"
#include "platform/finance/FinanceWindow.h"

#include "shell/commands/SchemaTemplates.h"
#include "shell/databases/ProgramDatabases.h"
#include "shell/links/clsZAVFinance.h"
#include "shell/settings/DirectorySettings.h"

#include "foundation/db/Database.h"
#include "foundation/db/Recordset.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

QString s(const char *text) { return QString::fromUtf8(text); }

class FinanceLink : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const QString qen = home.filePath(s("QEN.db"));
        ASSERT_TRUE(SchemaTemplates::createFromScript(s("QEN"), qen));
        gArchiveDb = std::make_unique<Database>();
        ASSERT_TRUE(gArchiveDb->open(qen));
        gFinanceDir = home.filePath(s("fin"));
        QDir().mkpath(gFinanceDir);
        // WriteOnly creates the file empty and the temporary QFile closes it at once, so the tests
        // run with a finance.dll that exists but holds no code.
        QFile(gFinanceDir + s("/finance.dll")).open(QIODevice::WriteOnly);
        FinanceData::Book book;
        book.contracts = {{s("Д-17"), QDate(2026, 2, 1), s("ООО Ромашка")}};
        book.accounts = {{s("40702810000000000001"), s("Сбербанк"), s("643")}};
        ASSERT_TRUE(FinanceData::write(gFinanceDir, book));
        // The callback stands in for the user. It captures the fixture, which is why TearDown has
        // to remove it.
        FinanceWindow::setAnswerer([this](FinanceWindow &w) {
            sent = w.windowTitle();
            w.choose();
        });
        ASSERT_TRUE(CurrencyDb::run(gArchiveDb.get(), s("INSERT INTO QENPRIM (ND, TypeQEN, G022, DeclAccountsNum) VALUES ('N1', 'ЭК', 'ООО Вектор', '111')")));
        // Two goods rows under one declaration: A gets G32 = 1 and B gets G32 = 2, which is what
        // the joined value "A,B" is later built from.
        for (const char *g442 : {"A", "B"})
            ASSERT_TRUE(CurrencyDb::run(gArchiveDb.get(), s("INSERT INTO QENDOP (ND, G32, G442) VALUES ('N1', ?, ?)"),
                                        {QString::fromLatin1(g442) == s("A") ? 1 : 2, QString::fromLatin1(g442)}));
    }
    void TearDown() override
    {
        // The callback goes first because it points at this fixture; the archive is closed last,
        // after the finance link has been freed.
        FinanceWindow::setAnswerer({});
        ZAVFinance().FreeFinance();
        gFinanceDir.clear();
        gArchiveDb.reset();
    }

    QVariant header(const char *column)
    {
        // A column name cannot be bound as an SQL parameter, so it is pasted into the text; pass
        // plain column names.
        return CurrencyDb::scalar(gArchiveDb.get(), s("SELECT %1 FROM QENPRIM WHERE ND = 'N1'").arg(QLatin1String(column)));
    }

    CurrencyHome home;
    QString sent;
};

TEST_F(FinanceLink, TheDeclarationGoesOverWithItsGoodsJoinedAndTheChosenAccountComesBack)
{
    std::unique_ptr<Recordset> record = ZavFinanceUtil::DocumentRecord(s("N1"));
    ASSERT_TRUE(record && record->moveFirst());
    ZAVProgramParams params;
    ZavFinanceUtil::ParamsFromRecord(*record, ZavFinanceUtil::FinanceParamMap(5, false), params);
    QStringList names;
    for (const auto &p : params)
        names << p->Name + s("=") + p->Value;
    EXPECT_TRUE(names.contains(s("TDECL_G442=A,B"))) << names.join(s("|")).toStdString();
    EXPECT_TRUE(names.contains(s("AccountNum=111")));
    EXPECT_TRUE(names.contains(s("TDECL_G022=ООО Вектор")))
        << names.join(s("|")).toStdString();
    EXPECT_EQ(names.filter(s("TDECL_G022")).size(), 1) << "the header's box, once";
    EXPECT_TRUE(names.filter(s("TDECL_G446")).isEmpty()) << "nothing to join, nothing sent";

    // the answer comes back as ACCOUNTNUM and still lands in the account box
    EXPECT_TRUE(ZavFinanceUtil::FinanceSelect_doc(5, s("N1"), 0, false));
    // SetUp stored 111 here, so the new number proves that the account was overwritten.
    EXPECT_EQ(header("DeclAccountsNum").toString(), s("40702810000000000001"));
    EXPECT_TRUE(header("DeclContractNum").isNull()) << "function 5 writes only the account";
}

TEST_F(FinanceLink, AContractIsChosenAndAnotherKindGetsNothingBack)
{
    EXPECT_TRUE(ZavFinanceUtil::FinanceSelect_doc(4, s("N1"), 0, false));
    EXPECT_EQ(header("DeclContractNum").toString(), s("Д-17"));
    EXPECT_EQ(header("DeclContractDate").toDateTime().date(), QDate(2026, 2, 1));

    // The first choice filled the number; it is emptied so that a Null after the next call shows
    // that nothing was written.
    ASSERT_TRUE(CurrencyDb::run(gArchiveDb.get(), s("UPDATE QENPRIM SET DeclContractNum = NULL")));
    EXPECT_FALSE(ZavFinanceUtil::FinanceSelect_doc(4, s("N1"), 15, false)) << "the program is asked, nothing written";
    EXPECT_FALSE(sent.isEmpty());
    EXPECT_TRUE(header("DeclContractNum").isNull());

    QString number, date;
    EXPECT_TRUE(ZavFinanceUtil::SelectContract(number, date, true));
    EXPECT_EQ(number, s("Д-17"));
    // The date comes back as day.month.year text, so 2026-02-01 reads 01.02.2026.
    EXPECT_EQ(date, s("01.02.2026"));
    EXPECT_TRUE(home.answers.shown().isEmpty());
}

} // namespace
