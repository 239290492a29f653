#include "ProgramHome.h"

#include "shell/databases/ProgramDatabases.h"

#include "foundation/db/Database.h"

#include <QLineEdit>
#include <QTest>

// The numeric and the letter code of a country keep each other in step: the
// code typed and left fills its twin and the country's name, saved with the document.
TEST_F(ProgramHome, ACountryCodeLeftFillsItsTwinAndName)
{
    const QString nd = newDocument(0);
    ASSERT_TRUE(declarationForm());
    QWidget *code = control("tCountryCode_0"); // G15C
    type(code, QStringLiteral("156"));
    QTest::keyClick(code, Qt::Key_Tab);
    settle();
    EXPECT_EQ(box<QLineEdit>("tCountryCode_3")->text(), QStringLiteral("CN"));
    QWidget *letters = control("tCountryCode_2"); // G17C_ABC2
    type(letters, QStringLiteral("RU"));
    QTest::keyClick(letters, Qt::Key_Tab);
    settle();
    EXPECT_EQ(box<QLineEdit>("tCountryCode_1")->text(), QStringLiteral("643"));
    trigger("cmdSave");
    closeDocumentWindows();
    EXPECT_EQ(stored(QStringLiteral("SELECT G15C || '|' || G15C_ABC2 || '|' || G15 || '|' || G17C || '|' || G17B"
                                    " FROM QENPRIM WHERE ND=?"),
                     {nd})
                  .toString(),
              u("156|CN|Китай|643|Россия"));
}

// A document opened with a letter code missing shows it looked up, and writes
// it only with the user's first change.
TEST_F(ProgramHome, TwinsMissingAtOpeningAreWrittenOnlyWithAChange)
{
    const QString nd = newDocument(0);
    ASSERT_TRUE(declarationForm());
    trigger("cmdSave");
    closeDocumentWindows();
    ASSERT_TRUE(gArchiveDb->execute(QStringLiteral("UPDATE QENPRIM SET G15C='156', G15C_ABC2=NULL, MODIFIED_D=NULL WHERE ND=?"),
                                    {nd}));
    openFromJournal(nd);
    ASSERT_TRUE(declarationForm());
    EXPECT_EQ(box<QLineEdit>("tCountryCode_3")->text(), QStringLiteral("CN"));
    closeDocumentWindows();
    EXPECT_TRUE(stored(QStringLiteral("SELECT G15C_ABC2 FROM QENPRIM WHERE ND=?"), {nd}).isNull());
    EXPECT_TRUE(stored(QStringLiteral("SELECT MODIFIED_D FROM QENPRIM WHERE ND=?"), {nd}).isNull());

    openFromJournal(nd);
    ASSERT_TRUE(declarationForm());
    QWidget *code = control("tCountryCode_1"); // G17C
    type(code, QStringLiteral("643"));
    QTest::keyClick(code, Qt::Key_Tab);
    settle();
    trigger("cmdSave");
    closeDocumentWindows();
    EXPECT_EQ(stored(QStringLiteral("SELECT G15C_ABC2 || G17C_ABC2 FROM QENPRIM WHERE ND=?"), {nd}).toString(),
              QStringLiteral("CNRU"));
}
