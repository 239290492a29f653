/*
 * Starts the whole program with its real main window and makes one document of each listed kind
 * through the menu. An answerer picks the journal in the dialog and presses OK; the window must
 * then show the new number as current, and the archive must hold exactly one header row for it.
 * Kinds that share a counter also share its sequence, so the cases run in a fixed order and each
 * expected number depends on those before it. A cancelled dialog at the end must change nothing.
 */
#include "archive/numbering/frmNewDoc.h"
#include "archive/numbering/mdlArchiveDocNumCounter.h"
#include "documents/kinds/UtilitiesKinds.h"
#include "documents/kinds/mdlGoodsKinds.h"
#include "documents/kinds/mdlGoodsSaveAs.h"
#include "foundation/db/Database.h"
#include "foundation/db/Recordset.h"
#include "foundation/registry/RegistryStore.h"
#include "foundation/registry/clsRegistry.h"
#include "foundation/registry/mdlRegistry.h"
#include "platform/tools/LocalZavTools.h"
#include "shell/databases/ProgramDatabases.h"
#include "window/QENMDIForm.h"
#include "shell/app/mdlMain.h"
#include "shell/links/clsZAVTools.h"
#include "shell/settings/UtilitiesSettings.h"
#include "support/ProgramRun.h"
#include "support/ScriptedAnswerer.h"
#include "support/TempHome.h"

#include <QAction>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace {

// The program started in a fresh home on 19 December 2026 at workplace "01"
// of customs post 10210000, with the documents' and the numbering's links in
// place as the composition root puts them.
class NewDocumentFromMainWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The home is a member and so exists already; reloading makes the registry start from this
        // home and not from the values of an earlier test. The workplace and post are written
        // before the program is prepared, because the expected numbers are built from them.
        RegistryStore::instance().reload();
        const QString user = mdlRegistry::GetProgramKeyPath(QStringLiteral("MAIN\\USER"));
        Registry().PutString(HKEY_CURRENT_USER, user, QStringLiteral("WorkPlace"), QStringLiteral("01"));
        Registry().PutString(HKEY_CURRENT_USER, user, QStringLiteral("CustomCode"), QStringLiteral("10210000"));
        // This version has run here before: the help page of a first start stays shut.
        Utilities::StoreRunningVersion();
        ProgramRun::prepare([] { return std::make_unique<LocalZavTools>(); });
    }
    void TearDown() override
    {
        // The answerer goes first, so that nothing of the test is called while the program shuts
        // down. The last reload drops the registry values written here.
        frmNewDoc::setAnswerer({});
        ProgramRun::finish();
        RegistryStore::instance().reload();
    }

    // The key and kind column of the kind's header row with the number, "" when there is none.
    QString headerRow(int kind, const QString &nd)
    {
        // Table, key and kind column come from the program's own lookups. A kind without such a
        // column selects an empty text instead, so its result is the number followed by one space,
        // just as the test builds it from an empty kindValue.
        const QString key = Utilities::KeyFieldName(kind);
        const QString kindColumn = mdlGoods::DocumentKindFieldName(kind);
        auto rs = Recordset::open(*gArchiveDb,
                                  QStringLiteral("SELECT ") + key + QLatin1Char(',')
                                      + (kindColumn.isEmpty() ? QStringLiteral("''") : kindColumn)
                                      + QStringLiteral(" FROM ") + Utilities::DocumentTableName(kind, false)
                                      + QStringLiteral(" WHERE ") + key + QStringLiteral("=?"),
                                  Recordset::Snapshot, {nd});
        // Two rows under one number are as wrong as none, so both give an empty result.
        if (!rs || rs->recordCount() != 1)
            return {};
        return rs->valueAt(0, 0).toString() + QLatin1Char(' ') + rs->valueAt(0, 1).toString();
    }

    TempHome home {QDateTime(QDate(2026, 12, 19), QTime(9, 45))};
};

} // namespace

TEST_F(NewDocumentFromMainWindow, NewMakesADocumentOfEveryKindAndMakesItCurrent)
{
    ScriptedAnswerer answers;
    QENMDIForm::installAsMainWindow();
    ASSERT_EQ(mdlMain::Main({}), -1);
    QENMDIForm *window = QENMDIForm::MainForm();
    ASSERT_TRUE(window && gArchiveDb);
    // Uneven starting values show which counter a kind draws on: 36 leads to 0100037 for the first
    // declaration, 9 to 0100010 for the first carnet.
    ASSERT_TRUE(gArchiveDb->executeScript(QStringLiteral(
        "UPDATE Config SET Last_QENPRIM = 36, Last_TIR_XX = 9, Last_PRIL6 = 0, Last_TIR6 = 0, Last_PRIL8 = 0")));

    struct Case
    {
        int kind;
        const char *number;
        const char *kindValue;
    };
    // The order matters. Kinds 0 to 3 take 37 to 40 from one counter, 5 to 8 take 10 to 13 from
    // another, and 14 follows 9 on a third with 2 after 1. Kinds 10 and 11 each start their own,
    // and 15 has a number of another form.
    const Case cases[] = {
        {0, "10210000/191226/0100037", "ЭК"}, {1, "10210000/191226/0100038", "ИМ"},
        {2, "10210000/191226/0100039", "ТР"}, {3, "10210000/191226/0100040", "ПР"},
        {5, "10210000/191226/0100010", "0"},  {6, "10210000/191226/0100011", "1"},
        {7, "10210000/191226/0100012", "2"},  {8, "10210000/191226/0100013", "3"},
        {9, "10210000/191226/0100001", "В"},  {14, "10210000/191226/0100002", "М"},
        {10, "10210000/191226/0100001", ""},  {11, "10210000/191226/0100001", ""},
        {15, "00000000000001", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.kind);
        // The kind is copied into the function, which replaces the answerer of the previous round.
        frmNewDoc::setAnswerer([kind = c.kind](frmNewDoc &dialog) {
            dialog.SetJournal(kind);
            dialog.cmdOK_Click();
        });
        window->item(QStringLiteral("mnuFileOpen_0"))->trigger();
        EXPECT_EQ(window->DocId(), c.kind);
        EXPECT_EQ(window->ND(), QString::fromLatin1(c.number));
        EXPECT_EQ(headerRow(c.kind, QString::fromLatin1(c.number)),
                  QString::fromLatin1(c.number) + QLatin1Char(' ') + QString::fromUtf8(c.kindValue));
    }
    // Checked once after the loop: no message may have come up in any round.
    EXPECT_TRUE(answers.shown().isEmpty()) << answers.texts().join(QLatin1Char('|')).toStdString();

    // a cancelled dialog leaves the current document as it was
    frmNewDoc::setAnswerer([](frmNewDoc &dialog) { dialog.cmdCancel_Click(); });
    // The last case was kind 15, so its number must still be the current one.
    window->item(QStringLiteral("mnuFileOpen_0"))->trigger();
    EXPECT_EQ(window->ND(), QStringLiteral("00000000000001"));
}
