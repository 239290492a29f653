#include "ProgramHome.h"

#include "platform/finance/FinanceData.h"
#include "platform/finance/FinanceWindow.h"

#include "shell/links/clsZAVFinance.h"
#include "shell/settings/DirectorySettings.h"

#include <QDir>
#include <QFile>
#include <QTableWidget>

using FinanceProgram = ProgramHome;

// "Zav-Финансы" opens the finance program, where a contract is entered; a new declaration
// of the declarations' journal then takes the contract chosen there.
TEST_F(FinanceProgram, AContractEnteredThereLandsInANewDeclaration)
{
    gFinanceDir = home.filePath(QStringLiteral("finance"));
    QDir().mkpath(gFinanceDir);
    QFile(gFinanceDir + QStringLiteral("/finance.dll")).open(QIODevice::WriteOnly); // the program is installed there
    int chosen = 0;
    FinanceWindow::setAnswerer([&chosen](FinanceWindow &w) {
        if (w.windowTitle() == u("Zav-Финансы")) {
            w.addRow();
            w.contracts()->item(0, 0)->setText(u("Д-2026/7"));
            w.contracts()->item(0, 1)->setText(QStringLiteral("15.01.2026"));
            w.contracts()->item(0, 2)->setText(u("ООО Вектор"));
            ASSERT_TRUE(w.saveBook());
            w.accept();
        } else {
            ++chosen;
            w.choose();
        }
    });
    trigger("mnuFinance");
    FinanceData::Book book;
    ASSERT_TRUE(FinanceData::read(gFinanceDir, book));
    ASSERT_EQ(book.contracts.size(), 1);

    // the first declaration chooses the journal; the contract is asked from the next one on
    ASSERT_FALSE(newDocument(0).isEmpty());
    closeDocumentWindows();
    const QString nd = newDocument(0);
    ASSERT_FALSE(nd.isEmpty());
    closeDocumentWindows();
    EXPECT_EQ(chosen, 1);
    EXPECT_EQ(stored(QStringLiteral("SELECT DeclContractNum FROM QENPRIM WHERE ND=?"), {nd}).toString(), u("Д-2026/7"));
    EXPECT_EQ(stored(QStringLiteral("SELECT DeclContractDate FROM QENPRIM WHERE ND=?"), {nd}).toDateTime().date(),
              QDate(2026, 1, 15));
    FinanceWindow::setAnswerer({});
    ZAVFinance().FreeFinance();
    gFinanceDir.clear();
}
