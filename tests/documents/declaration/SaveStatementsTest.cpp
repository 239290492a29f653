/*
 * Checks the SQL that saving a declaration form sends to the archive. Each test adds a
 * declaration, opens the form and only then starts a StatementLog, so statements from the setup
 * and the opening are not counted. Changes go in through the form's boxes or its sub-table grids,
 * and the log is compared with the expected sequence: BEGIN, the updates of the changed rows, the
 * update with the modification stamp, COMMIT. The sub-table test also checks that grid and session
 * work on the same rows.
 */
#include "TdFormFixture.h"

#include "../session/StatementLog.h"

#include "documents/declaration/TdFormGrids.h"
#include "foundation/grid/GridRecordModel.h"
#include "foundation/grid/TDBGrid.h"

#include <QRegularExpression>

namespace {

QString s(const char *text) { return QString::fromUtf8(text); }

// Puts the logged statements on separate lines for failure messages.
QString joined(const QStringList &list) { return list.join(QStringLiteral("\n")); }

} // namespace

// What one save writes: every changed row once, with the columns that
// changed and the modification stamp, inside one transaction.
TEST_F(TdFormFixture, ASaveWritesEachChangedRowOnceInOneTransaction)
{
    struct Case
    {
        const char *what;
        // Runs after the form is open and the log has started, so it must act through the form's
        // boxes.
        std::function<void()> change;
        // Order counts. A goods change lists QENDOP first and then QENPRIM, because the header row
        // is written too, to take the stamp.
        QStringList tables; // the rows updated, in order
    };
    const QList<Case> cases {
        {"one header box", [this] { type(line("Gr06"), QStringLiteral("12")); }, {"QENPRIM"}},
        {"a header text of several lines and a date",
         [this] {
             type(text("tExporter_2"), s("Тверь"));
             type(line("tDate_1"), QStringLiteral("010125"));
         },
         {"QENPRIM"}},
        {"an emptied number", [this] {
             type(line("Gr06"), QString());
             line("Gr06")->clear();
             // The text was removed by code, so the mark of a user's edit is set by hand.
             line("Gr06")->setModified(true);
         }, {"QENPRIM"}},
        {"one goods box", [this] { type(line("tTnvedCode"), QStringLiteral("8501")); },
         {"QENDOP", "QENPRIM"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one archive, so the previous case's rows go before the same declaration
        // is added again.
        run(QStringLiteral("DELETE FROM QENPRIM; DELETE FROM QENDOP"));
        addDeclaration(3);
        open();
        StatementLog log(*gArchiveDb);
        c.change();
        // Takes the focus off the box just typed in before the save, as when a user leaves the
        // box.
        line("RefNumber")->setFocus();
        form->OnSave();
        const QStringList writes = log.writes();
        const QStringList updates = log.updates();
        EXPECT_EQ(updates.size(), c.tables.size()) << joined(writes).toStdString();
        // EXPECT_EQ does not stop the test, so the loop is bounded by the shorter list and a wrong
        // count cannot index past either end.
        for (int i = 0; i < std::min(updates.size(), c.tables.size()); ++i) {
            EXPECT_TRUE(updates.at(i).startsWith(QStringLiteral("UPDATE \"%1\" SET").arg(QLatin1String(c.tables.at(i).toLatin1()))))
                << updates.at(i).toStdString();
            // Addressing by rowid at the end of the statement limits each update to a single row.
            EXPECT_TRUE(updates.at(i).contains(QRegularExpression(QStringLiteral("WHERE rowid = \\d+$"))))
                << updates.at(i).toStdString();
        }
        // The stamp belongs to the header, which is written last; for a header change it travels
        // in the same update.
        EXPECT_TRUE(updates.last().contains(QStringLiteral("MODIFIED_D"))) << updates.last().toStdString();
        ASSERT_GE(writes.size(), 2);
        EXPECT_TRUE(writes.first().startsWith(QStringLiteral("BEGIN"))) << joined(writes).toStdString();
        EXPECT_EQ(writes.last(), QStringLiteral("COMMIT")) << joined(writes).toStdString();
        // Leaves room for nothing besides BEGIN, COMMIT and the updates. One goods box therefore
        // gives four statements: BEGIN, QENDOP, QENPRIM, COMMIT.
        EXPECT_EQ(writes.size(), updates.size() + 2) << joined(writes).toStdString();
        form->close();
    }
    EXPECT_EQ(answers.unexpected(), 0) << answers.texts().join(QLatin1Char('|')).toStdString();
}

// Moving to another item and leaving and re-entering the form must not mark anything as changed.
// As writes() also reports BEGIN and COMMIT, even an empty transaction or a lone stamp would fail
// here.
TEST_F(TdFormFixture, ASaveWithNothingChangedWritesNothing)
{
    addDeclaration(3);
    open();
    StatementLog log(*gArchiveDb);
    form->OnSave();
    moveToItem(2);
    form->Form_Deactivate();
    form->Form_Activate();
    form->OnSave();
    EXPECT_TRUE(log.writes().isEmpty()) << joined(log.writes()).toStdString();
}

// The grids of the form show the session's sub-table rows: a cell changed in
// an existing row is saved by the session, that row once, in the save's transaction.
TEST_F(TdFormFixture, AChangedSubTableCellIsWrittenOnceInsideTheSavesTransaction)
{
    addDeclaration(2);
    // Item 1 gets two documents and item 2 gets one. The third row is there to show that an edit
    // made under item 1 does not reach another item's rows.
    run(QStringLiteral("INSERT INTO QenDopPresDocs (ND, G32, NPP, LineNumber, DocCode, DocNum) VALUES "
                       "(?, 1, 1, 2, 2011, 'инвойс'), (?, 1, 2, 7, 9013, 'договор'), (?, 2, 1, 2, 2011, 'чужой')"),
        {QString::fromLatin1(Nd), QString::fromLatin1(Nd), QString::fromLatin1(Nd)});
    run(QStringLiteral("INSERT INTO QenCarrierDrivers (ND, NPP, PersonName) VALUES (?, 1, 'Иванов'), (?, 2, 'Петров')"),
        {QString::fromLatin1(Nd), QString::fromLatin1(Nd)});
    struct Case
    {
        const char *grid;
        DocumentSession::SubTable table;
        const char *field;
        const char *tableName;
        // Reads the column back as one string. The inner select fixes the row order, so a value
        // written to the wrong row shows up.
        const char *check;
    };
    const QList<Case> cases {
        {"grdPresDocs", DocumentSession::PresentedDocuments, "DocNum", "QenDopPresDocs",
         "SELECT group_concat(DocNum, ',') FROM (SELECT DocNum FROM QenDopPresDocs ORDER BY G32, NPP)"},
        {"grdCarrierDrivers", DocumentSession::CarrierDrivers, "PersonName", "QenCarrierDrivers",
         "SELECT group_concat(PersonName, ',') FROM (SELECT PersonName FROM QenCarrierDrivers ORDER BY NPP)"},
    };
    open();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.grid);
        auto *grid = qobject_cast<TDBGrid *>(form->control(QString::fromLatin1(c.grid)));
        ASSERT_TRUE(grid && grid->recordset());
        Recordset *rows = session->subTable(c.table);
        ASSERT_TRUE(rows);
        EXPECT_TRUE(rows->sharesRowsWith(*grid->recordset())); // the grid reads no rows of its own
        // The column is looked up by its field, so the test does not depend on the grid's layout;
        // -1 means the field is not in the grid.
        int column = -1;
        for (int i = 0; i < grid->ColumnCount(); ++i)
            if (grid->Columns(i).DataField() == QLatin1String(c.field))
                column = i;
        ASSERT_GE(column, 0);
        StatementLog log(*gArchiveDb);
        // Rows count from 0, so this is the second one: 'договор' in the first case and 'Петров'
        // in the second.
        grid->setRow(1);
        grid->recordModel()->setCellText(1, column, QStringLiteral("новый"));
        form->Grids()->UpdateRecords();
        const QStringList writes = log.writes();
        // BEGIN, the sub-table row, the header's stamp and COMMIT.
        ASSERT_EQ(writes.size(), 4) << joined(writes).toStdString();
        EXPECT_TRUE(writes.first().startsWith(QStringLiteral("BEGIN"))) << joined(writes).toStdString();
        // Only the changed column of that row.
        const QRegularExpression update(QStringLiteral("^UPDATE \"%1\" SET \"%2\" = 'новый' WHERE rowid = \\d+$")
                                            .arg(QLatin1String(c.tableName), QLatin1String(c.field)));
        EXPECT_TRUE(update.match(writes.at(1)).hasMatch()) << writes.at(1).toStdString();
        EXPECT_TRUE(writes.at(2).contains(QStringLiteral("MODIFIED_D"))) << writes.at(2).toStdString();
        EXPECT_EQ(writes.last(), QStringLiteral("COMMIT"));
        // The session's recordset holds the value typed into the grid without being read again,
        // since the two share their rows.
        EXPECT_EQ(rows->valueAt(1, rows->fieldIndex(QString::fromLatin1(c.field))).toString(), QStringLiteral("новый"));
        EXPECT_FALSE(grid->DataChanged());
    }
    EXPECT_EQ(value(QString::fromLatin1(cases.at(0).check)).toString(), s("инвойс,новый,чужой"));
    EXPECT_EQ(value(QString::fromLatin1(cases.at(1).check)).toString(), s("Иванов,новый"));
    EXPECT_EQ(answers.unexpected(), 0) << answers.texts().join(QLatin1Char('|')).toStdString();
}
