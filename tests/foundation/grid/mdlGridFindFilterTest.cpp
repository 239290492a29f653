/*
 * Runs the column find and filter dialogs and the grid filter dialog with callbacks in place of
 * windows, so a test can read the request and script the reply. The grid calls go through a real
 * table with one row, and criteria that are accepted arrive in a list on the host form. The
 * openers are shared state outside the fixture, so each test sets them before a call and the
 * teardown clears them.
 */
#include "foundation/db/Database.h"
#include "foundation/db/DataControl.h"
#include "foundation/db/Recordset.h"
#include "foundation/grid/TDBGrid.h"
#include "foundation/grid/mdlGridFindFilter.h"
#include "support/ScriptedAnswerer.h"
#include "support/TempHome.h"

#include <QWidget>

#include <gtest/gtest.h>

namespace {

// Q_INVOKABLE lets SetFilterCriteria be called by name through the meta-object, so the code under
// test needs no knowledge of this class.
class HostForm : public QWidget
{
    Q_OBJECT
public:
    QStringList filters;
    Q_INVOKABLE void SetFilterCriteria(const QString &criteria) { filters << criteria; }
};

class FindFilterFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Database::Options create;
        create.create = true;
        ASSERT_TRUE(db.open(home.filePath(QStringLiteral("ARC.db")), create));
        ASSERT_TRUE(db.execute(QStringLiteral("CREATE TABLE Docs (Id INTEGER PRIMARY KEY, Name VARCHAR(40))")));
        // The outer blanks and the inner line break are deliberate: the dialog must receive
        // "Рыба*морская", trimmed and with the break turned into a wildcard.
        ASSERT_TRUE(db.execute(QStringLiteral("INSERT INTO Docs (Name) VALUES (?1)"),
                               {QStringLiteral("  Рыба\r\nморская  ")}));
        grid = new TDBGrid(&form);
        grid->addColumn(QStringLiteral("Name"), QStringLiteral("Наименование"));
        grid->addColumn(QString(), QStringLiteral("Расчёт"));
        data.database = &db;
        data.recordset = Recordset::open(db, QStringLiteral("SELECT * FROM Docs"));
        ASSERT_TRUE(data.recordset);
        grid->setDataSource(&data);
        // The lambda captures this fixture, so it must not stay installed after the test ends.
        mdlGrid::SetFieldDialogOpener([this](const FindFilterRequest &r) -> std::optional<QString> {
            requests.push_back(r);
            return answer;
        });
    }

    void TearDown() override
    {
        mdlGrid::SetFieldDialogOpener(nullptr);
        mdlGrid::SetGridFilterDialogOpener(nullptr);
    }

    TempHome home;
    Database db;
    DataControl data;
    HostForm form;
    // Owned by form as its parent. The form is declared after db and data, so it and the grid are
    // destroyed before them.
    TDBGrid *grid = nullptr;
    std::vector<FindFilterRequest> requests;
    std::optional<QString> answer = QStringLiteral("[Name] Like 'Р*'");
};

} // namespace

TEST(mdlGridFindFilterTest, InitialTextDropsBitmapMarksAndJoinsLines)
{
    // The line break becomes "*", and the mark goes together with the dot after it. The second
    // check shows that selected text wins over the cell text.
    EXPECT_EQ(mdlGrid::InitialFindText(QString(), QStringLiteral("a\r\nb<BITMAP>.c")), QStringLiteral("a*bc"));
    EXPECT_EQ(mdlGrid::InitialFindText(QStringLiteral("sel"), QStringLiteral("cell")), QStringLiteral("sel"));
}

TEST_F(FindFilterFixture, AFilterOnABoundColumnHandsTheCellToTheDialogAndTheCriteriaToTheForm)
{
    grid->setCol(0);
    mdlGrid::ShowColumnFindFilter(&form, *grid, &data, true);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].NameField, QStringLiteral("Name"));
    EXPECT_EQ(requests[0].SearchText, QStringLiteral("Рыба*морская"));
    EXPECT_EQ(requests[0].Caption, QStringLiteral("Фильтр по полю Наименование"));
    EXPECT_EQ(requests[0].FindData, &data);
    EXPECT_EQ(form.filters, QStringList {QStringLiteral("[Name] Like 'Р*'")});
    answer.reset(); // closed without a choice: the filter stays
    mdlGrid::ShowColumnFindFilter(&form, *grid, &data, true);
    EXPECT_EQ(form.filters.size(), 1);
    mdlGrid::ShowColumnFindFilter(&form, *grid, &data, false);
    EXPECT_EQ(requests.back().Caption, QStringLiteral("Поиск по полю Наименование"));
    EXPECT_EQ(form.filters.size(), 1);
}

TEST_F(FindFilterFixture, AnUnboundColumnRefusesAFilterAndSearchesInItsOwnMode)
{
    ScriptedAnswerer answers;
    grid->setCol(1);
    // An unbound column has no field name to build criteria on, so the user gets a message and the
    // dialog is not opened. Searching the same column still works.
    mdlGrid::ShowColumnFindFilter(&form, *grid, &data, true);
    EXPECT_EQ(answers.texts(), QStringList {QStringLiteral("Нет возможности фильтра по этому столбцу.")});
    EXPECT_TRUE(requests.empty());
    mdlGrid::ShowColumnFindFilter(&form, *grid, &data, false);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_TRUE(requests[0].UnboundFieldMode);
    EXPECT_FALSE(requests[0].isFilter);
    EXPECT_EQ(requests[0].Caption, QStringLiteral("Поиск в Расчёт"));
    EXPECT_EQ(grid->Col(), 1);
}

TEST_F(FindFilterFixture, TheGridFilterDialogsValueGoesBackAndToTheForm)
{
    mdlGrid::SetGridFilterDialogOpener([](const FindFilterRequest &r) -> std::optional<QString> {
        // Building the reply from the context id proves that "Jrn" reached the request.
        return r.RegistryContextId + QStringLiteral(":chosen");
    });
    QString value;
    EXPECT_EQ(mdlGrid::ShowFilterGridDialog(&form, *grid, &data, QStringLiteral("Jrn"), true, value),
              QStringLiteral("Jrn:chosen"));
    EXPECT_EQ(value, QStringLiteral("Jrn:chosen"));
    EXPECT_EQ(form.filters, QStringList {QStringLiteral("Jrn:chosen")});
    // With the filter flag off the form is not called, so its list stays at one entry.
    mdlGrid::ShowFilterGridDialog(&form, *grid, &data, QStringLiteral("Jrn"), false, value);
    EXPECT_EQ(form.filters.size(), 1);
}

#include "mdlGridFindFilterTest.moc"
