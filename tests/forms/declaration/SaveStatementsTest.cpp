/*
 * Saves edits to a declaration and compares the SQL logged for the archive with the exact
 * statements expected. Edits are typed into form boxes, put into grid cells, or made directly on
 * the session's sub-tables; OnSave, UpdateRecords or session->save() then writes them, while
 * Delete and F5 in a grid write without a further call. A successful save runs from BEGIN to
 * COMMIT, and a save with nothing pending logs no writes. Grids and session normally share one set
 * of rows, so a change made through one shows in the other. Answers to message boxes are queued
 * before the step that asks.
 */
#include "TdFormFixture.h"

#include "documents/session/StatementLog.h"

#include "forms/declaration/TdFormGrids.h"
#include "foundation/grid/GridRecordModel.h"
#include "foundation/grid/TDBGrid.h"

#include <QRegularExpression>

namespace {

QString s(const char *text) { return QString::fromUtf8(text); }

// One statement per line, for reading the whole log in a failure message.
QString joined(const QStringList &list) { return list.join(QStringLiteral("\n")); }

} // namespace

// What one save writes: every changed row once, with the columns that
// changed and the modification stamp, inside one transaction.
TEST_F(TdFormFixture, ASaveWritesEachChangedRowOnceInOneTransaction)
{
    struct Case
    {
        const char *what;
        std::function<void()> change;
        // Order matters: a goods change is written to QENDOP first, and QENPRIM follows because
        // the modification stamp goes there.
        QStringList tables; // the rows updated, in order
    };
    // The changes are stored as lambdas because they must run later, once the loop has opened a
    // fresh form for the case.
    const QList<Case> cases {
        {"one header box", [this] { type(line("Gr06"), QStringLiteral("12")); }, {"QENPRIM"}},
        {"a header text of several lines and a date",
         [this] {
             type(text("tExporter_2"), s("Тверь"));
             type(line("tDate_1"), QStringLiteral("010125"));
         },
         {"QENPRIM"}},
        {"an emptied number", [this] {
             // Emptying the box in code does not by itself count as user input here, so the
             // modified flag is set by hand afterwards to make the save treat the box as edited.
             type(line("Gr06"), QString());
             line("Gr06")->clear();
             line("Gr06")->setModified(true);
         }, {"QENPRIM"}},
        {"one goods box", [this] { type(line("tTnvedCode"), QStringLiteral("8501")); },
         {"QENDOP", "QENPRIM"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from empty tables and a newly opened form, so an edit of one case
        // cannot add a column or a row to the next.
        run(QStringLiteral("DELETE FROM QENPRIM; DELETE FROM QENDOP"));
        addDeclaration(3);
        open();
        // Created after addDeclaration and open, so the statements that set up the data stay out
        // of the counts below.
        StatementLog log(*gArchiveDb);
        c.change();
        // Takes the focus away from the edited box before saving, as a user leaving the box would.
        line("RefNumber")->setFocus();
        form->OnSave();
        const QStringList writes = log.writes();
        const QStringList updates = log.updates();
        EXPECT_EQ(updates.size(), c.tables.size()) << joined(writes).toStdString();
        // The size check above does not stop the test, so the loop is bounded by the shorter list
        // to keep at(i) in range.
        for (int i = 0; i < std::min(updates.size(), c.tables.size()); ++i) {
            EXPECT_TRUE(updates.at(i).startsWith(QStringLiteral("UPDATE \"%1\" SET").arg(QLatin1String(c.tables.at(i).toLatin1()))))
                << updates.at(i).toStdString();
            // The pattern is anchored at the end: the row is addressed by its rowid and nothing
            // else, so an update can touch one row at most.
            EXPECT_TRUE(updates.at(i).contains(QRegularExpression(QStringLiteral("WHERE rowid = \\d+$"))))
                << updates.at(i).toStdString();
        }
        // The stamp travels in the last update. For a header box that is the same statement as the
        // changed column; for a goods box it is a separate QENPRIM update after the QENDOP one.
        EXPECT_TRUE(updates.last().contains(QStringLiteral("MODIFIED_D"))) << updates.last().toStdString();
        ASSERT_GE(writes.size(), 2);
        EXPECT_TRUE(writes.first().startsWith(QStringLiteral("BEGIN"))) << joined(writes).toStdString();
        EXPECT_EQ(writes.last(), QStringLiteral("COMMIT")) << joined(writes).toStdString();
        // BEGIN and COMMIT are the two extra writes, so nothing else was written. For the goods
        // box this means 2 updates + 2 = 4 statements.
        EXPECT_EQ(writes.size(), updates.size() + 2) << joined(writes).toStdString();
        form->close();
    }
    EXPECT_EQ(answers.unexpected(), 0) << answers.texts().join(QLatin1Char('|')).toStdString();
}

// Moving to another goods item and leaving and re-entering the form must not mark anything as
// changed. Even the modification stamp stays unwritten, since the log has to be empty after both
// saves.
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
    // The third document belongs to goods item 2. It is there to show that an edit on item 1
    // leaves other items' rows alone.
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
        const char *check;
    };
    // The inner SELECT of each check sorts the rows first, so that group_concat joins them in a
    // known order.
    const QList<Case> cases {
        {"grdPresDocs", DocumentSession::PresentedDocuments, "DocNum", "QenDopPresDocs",
         "SELECT group_concat(DocNum, ',') FROM (SELECT DocNum FROM QenDopPresDocs ORDER BY G32, NPP)"},
        {"grdCarrierDrivers", DocumentSession::CarrierDrivers, "PersonName", "QenCarrierDrivers",
         "SELECT group_concat(PersonName, ',') FROM (SELECT PersonName FROM QenCarrierDrivers ORDER BY NPP)"},
    };
    // The form is opened once for both cases; each case has its own log, so the second does not
    // see the first one's statements.
    open();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.grid);
        auto *grid = qobject_cast<TDBGrid *>(form->control(QString::fromLatin1(c.grid)));
        ASSERT_TRUE(grid && grid->recordset());
        Recordset *rows = session->subTable(c.table);
        ASSERT_TRUE(rows);
        EXPECT_TRUE(rows->sharesRowsWith(*grid->recordset())); // the grid reads no rows of its own
        // Grid columns are found by the field they show, not by a fixed position. If no column
        // shows the field, -1 remains and the assertion below stops the case before setCellText
        // gets a bad index.
        int column = -1;
        for (int i = 0; i < grid->ColumnCount(); ++i)
            if (grid->Columns(i).DataField() == QLatin1String(c.field))
                column = i;
        ASSERT_GE(column, 0);
        StatementLog log(*gArchiveDb);
        // Rows count from 0, so row 1 is the second one: 'договор' in the documents and 'Петров'
        // in the drivers. The cell text stays pending in the grid until UpdateRecords passes it on
        // to be saved.
        grid->setRow(1);
        grid->recordModel()->setCellText(1, column, QStringLiteral("новый"));
        form->Grids()->UpdateRecords();
        const QStringList writes = log.writes();
        // BEGIN, the changed cell, the stamp, COMMIT. This has to be an assertion that stops the
        // test, because the checks below index into the list.
        ASSERT_EQ(writes.size(), 4) << joined(writes).toStdString();
        EXPECT_TRUE(writes.first().startsWith(QStringLiteral("BEGIN"))) << joined(writes).toStdString();
        // Only the changed column of that row.
        const QRegularExpression update(QStringLiteral("^UPDATE \"%1\" SET \"%2\" = 'новый' WHERE rowid = \\d+$")
                                            .arg(QLatin1String(c.tableName), QLatin1String(c.field)));
        // The log holds statements with their values filled in, so the pattern can require the new
        // text and also rule out a second column in the SET list.
        EXPECT_TRUE(update.match(writes.at(1)).hasMatch()) << writes.at(1).toStdString();
        EXPECT_TRUE(writes.at(2).contains(QStringLiteral("MODIFIED_D"))) << writes.at(2).toStdString();
        EXPECT_EQ(writes.last(), QStringLiteral("COMMIT"));
        // The recordset was fetched before the edit, so it must show the saved value without being
        // asked for again.
        EXPECT_EQ(rows->valueAt(1, rows->fieldIndex(QString::fromLatin1(c.field))).toString(), QStringLiteral("новый"));
        EXPECT_FALSE(grid->DataChanged());
    }
    // Sorted by goods item and then number: item 1 gives 'инвойс' and the changed 'новый', item 2
    // its untouched 'чужой'.
    EXPECT_EQ(value(QString::fromLatin1(cases.at(0).check)).toString(), s("инвойс,новый,чужой"));
    EXPECT_EQ(value(QString::fromLatin1(cases.at(1).check)).toString(), s("Иванов,новый"));
    EXPECT_EQ(answers.unexpected(), 0) << answers.texts().join(QLatin1Char('|')).toStdString();
}

namespace {

// The statements of a log that name a table, with the first word of each.
QStringList touching(const QStringList &writes, const char *table)
{
    QStringList out;
    // A statement counts if the table name occurs anywhere in it, in either case. BEGIN, COMMIT
    // and the stamp's update of QENPRIM name no sub-table and so drop out, and the order of the
    // rest is kept.
    for (const QString &sql : writes)
        if (sql.contains(QLatin1String(table), Qt::CaseInsensitive))
            out << sql.section(QLatin1Char(' '), 0, 0).toUpper();
    return out;
}

} // namespace

// New and deleted sub-table rows wait for the save, which writes them in its
// one transaction; a new row deleted before the save writes nothing.
TEST_F(TdFormFixture, NewAndDeletedSubTableRowsAreWrittenInsideTheSavesTransaction)
{
    const QString nd = QString::fromLatin1(Nd);
    addDeclaration(2);
    run(QStringLiteral("INSERT INTO QenDopPresDocs (ND, G32, NPP, LineNumber, DocNum) VALUES "
                       "(?, 1, 1, 2, 'a'), (?, 1, 2, 2, 'b'), (?, 1, 3, 7, 'c')"),
        {nd, nd, nd});
    run(QStringLiteral("INSERT INTO QenCarrierDrivers (ND, NPP, PersonName) VALUES (?, 1, 'Иванов'), (?, 2, 'Петров')"),
        {nd, nd});
    openGoods();
    struct Case
    {
        const char *what;
        DocumentSession::SubTable table;
        const char *tableName;
        QHash<QString, QVariant> added;
        // Counted from 0 among the rows held when the delete is made; the stored rows come before
        // the newly added ones.
        int deleted;           // position of the row deleted
        QStringList statements; // what the save writes to the table
        const char *check;
        const char *stored;
    };
    // The cases build on one another and must stay in this order. The first turns a, b, c into a,
    // b, d: 'd' takes number 3 from the deleted 'c', so no renumbering is needed. The second
    // deletes 'a' from that result and adds 'e' as 4, leaving 2, 3, 4, which become 1, 2, 3
    // through three updates. Drivers are not renumbered: after the first goes, 2 stays 2 and the
    // new one gets 3.
    const QList<Case> cases {
        {"the last presented document", DocumentSession::PresentedDocuments, "QenDopPresDocs",
         {{"ND", nd}, {"G32", 1}, {"NPP", 3}, {"LineNumber", 7}, {"DocNum", "d"}}, 2, {"DELETE", "INSERT"},
         "SELECT group_concat(NPP || DocNum, ',') FROM (SELECT * FROM QenDopPresDocs ORDER BY NPP)", "1a,2b,3d"},
        // A delete in the middle numbers the goods item's rows densely again in the same save.
        {"a presented document in the middle", DocumentSession::PresentedDocuments, "QenDopPresDocs",
         {{"ND", nd}, {"G32", 1}, {"NPP", 4}, {"LineNumber", 7}, {"DocNum", "e"}}, 0, {"DELETE", "INSERT", "UPDATE", "UPDATE", "UPDATE"},
         "SELECT group_concat(NPP || DocNum, ',') FROM (SELECT * FROM QenDopPresDocs ORDER BY NPP)", "1b,2d,3e"},
        // A driver without a number takes its counter, in the INSERT itself.
        {"a driver", DocumentSession::CarrierDrivers, "QenCarrierDrivers", {{"ND", nd}, {"PersonName", "Сидоров"}}, 0,
         {"DELETE", "INSERT"},
         "SELECT group_concat(NPP || ':' || Counter || PersonName, ',') FROM (SELECT * FROM QenCarrierDrivers ORDER BY Counter)",
         "2:2Петров,3:3Сидоров"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Recordset *rows = session->subTable(c.table);
        ASSERT_TRUE(rows);
        StatementLog log(*gArchiveDb);
        // The row to be discarded is added first and deleted last, so its bookmark has to stay
        // valid across another add and a delete.
        const Recordset::Bookmark dropped = session->addSubTableRow(c.table, {{QStringLiteral("ND"), nd}});
        session->addSubTableRow(c.table, c.added);
        session->deleteSubTableRow(c.table, rows->bookmarkAt(c.deleted));
        session->deleteSubTableRow(c.table, dropped);
        // The adds were requested before the delete, yet the save writes DELETE ahead of INSERT,
        // as the expected lists show.
        ASSERT_TRUE(session->save());
        const QStringList writes = log.writes();
        ASSERT_GE(writes.size(), 2);
        EXPECT_TRUE(writes.first().startsWith(QStringLiteral("BEGIN"))) << joined(writes).toStdString();
        EXPECT_EQ(writes.last(), QStringLiteral("COMMIT")) << joined(writes).toStdString();
        // The full list is compared, so a trace of the discarded row would show up as a second
        // INSERT or DELETE.
        EXPECT_EQ(touching(writes, c.tableName), c.statements) << joined(writes).toStdString();
        EXPECT_EQ(value(QString::fromLatin1(c.check)).toString(), QString::fromUtf8(c.stored));
        // The rows held show what the archive holds.
        EXPECT_EQ(rows->recordCount(), value(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(c.tableName))).toInt());
        // A second save must find nothing pending; otherwise the same rows would be inserted or
        // deleted twice.
        log.clear();
        ASSERT_TRUE(session->save());
        EXPECT_TRUE(log.writes().isEmpty()) << joined(log.writes()).toStdString();
    }
    EXPECT_EQ(answers.unexpected(), 0) << answers.texts().join(QLatin1Char('|')).toStdString();
}

// A save the archive refuses leaves the sub-table rows as the file has them, in the file and in the rows held.
TEST_F(TdFormFixture, AFailedSaveLeavesTheSubTableRowsAsTheyWere)
{
    const QString nd = QString::fromLatin1(Nd);
    addDeclaration(1);
    run(QStringLiteral("INSERT INTO QenDopPresDocs (ND, G32, NPP, LineNumber, DocNum) VALUES (?, 1, 1, 2, 'a'), (?, 1, 2, 2, 'b')"),
        {nd, nd});
    // Created after the rows above are stored, since it refuses every later INSERT into the table.
    // The save deletes before it inserts, so the DELETE has already run when the refusal comes,
    // and the test shows that it is undone too.
    run(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON QenDopPresDocs BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    openGoods();
    Recordset *rows = session->subTable(DocumentSession::PresentedDocuments);
    ASSERT_TRUE(rows);
    session->deleteSubTableRow(DocumentSession::PresentedDocuments, rows->bookmarkAt(0));
    session->addSubTableRow(DocumentSession::PresentedDocuments, {{QStringLiteral("ND"), nd}, {QStringLiteral("G32"), 1},
                                                                  {QStringLiteral("NPP"), 3}, {QStringLiteral("DocNum"), QStringLiteral("c")}});
    // The refused save reports the error in one message box, which takes this answer.
    answers.push(MessageSeam::OK);
    EXPECT_FALSE(session->save());
    EXPECT_EQ(answers.texts().size(), 1);
    EXPECT_EQ(value(QStringLiteral("SELECT group_concat(NPP || DocNum, ',') FROM (SELECT * FROM QenDopPresDocs ORDER BY NPP)")).toString(),
              QStringLiteral("1a,2b"));
    // The sub-table is requested again, so the checks look at what the session holds after the
    // failure and not at the earlier pointer.
    rows = session->subTable(DocumentSession::PresentedDocuments);
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->recordCount(), 2);
    EXPECT_EQ(rows->valueAt(0, rows->fieldIndex(QStringLiteral("DocNum"))).toString(), QStringLiteral("a"));
    // The refused edits are dropped, not kept for another attempt: a following save would have
    // nothing to write.
    EXPECT_FALSE(session->hasChanges());
}

// A row typed into the add-new row of either grid, a marked row deleted
// with the Delete key and one copied with F5 are saved by the session in the save's transaction;
// the grid shows the session's rows after both.
TEST_F(TdFormFixture, TheGridsAddAndDeleteRowsThroughTheSession)
{
    const QString nd = QString::fromLatin1(Nd);
    addDeclaration(1);
    run(QStringLiteral("INSERT INTO QenDopPresDocs (ND, G32, NPP, LineNumber, DocNum) VALUES (?, 1, 1, 2, 'a'), (?, 1, 2, 2, 'b')"),
        {nd, nd});
    run(QStringLiteral("INSERT INTO QenCarrierDrivers (ND, NPP, PersonName) VALUES (?, 1, 'Иванов'), (?, 2, 'Петров')"),
        {nd, nd});
    openGoods();
    struct Case
    {
        const char *grid;
        DocumentSession::SubTable table;
        const char *field;
        const char *tableName;
        const char *check;
        const char *added;   // after the new row
        const char *deleted; // after the first row is deleted
    };
    // Each %1 stands for the declaration's ND. In "3:%1:1новый" the typed row has received number
    // 3, the ND and goods item 1, though just one cell was filled in. After the first row is
    // deleted, the documents are numbered 1 and 2 again, while the drivers keep 2 and 3.
    const QList<Case> cases {
        {"grdPresDocs", DocumentSession::PresentedDocuments, "DocNum", "QenDopPresDocs",
         "SELECT group_concat(NPP || ':' || ND || ':' || G32 || DocNum, ',') FROM (SELECT * FROM QenDopPresDocs ORDER BY NPP)",
         "1:%1:1a,2:%1:1b,3:%1:1новый", "1:%1:1b,2:%1:1новый"},
        {"grdCarrierDrivers", DocumentSession::CarrierDrivers, "PersonName", "QenCarrierDrivers",
         "SELECT group_concat(NPP || ':' || ND || ':' || PersonName, ',') FROM (SELECT * FROM QenCarrierDrivers ORDER BY Counter)",
         "1:%1:Иванов,2:%1:Петров,3:%1:новый", "2:%1:Петров,3:%1:новый"},
    };
    open();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.grid);
        auto *grid = qobject_cast<TDBGrid *>(form->control(QString::fromLatin1(c.grid)));
        ASSERT_TRUE(grid && grid->recordset());
        Recordset *rows = session->subTable(c.table);
        ASSERT_TRUE(rows && rows->sharesRowsWith(*grid->recordset()));
        int column = -1;
        for (int i = 0; i < grid->ColumnCount(); ++i)
            if (grid->Columns(i).DataField() == QLatin1String(c.field))
                column = i;
        ASSERT_GE(column, 0);

        StatementLog log(*gArchiveDb);
        // Two rows are stored, at 0 and 1, so row 2 is the add-new row.
        grid->setRow(2);
        grid->recordModel()->setCellText(2, column, QStringLiteral("новый"));
        form->Grids()->UpdateRecords();
        QStringList writes = log.writes();
        EXPECT_EQ(touching(writes, c.tableName), QStringList {QStringLiteral("INSERT")}) << joined(writes).toStdString();
        ASSERT_FALSE(writes.isEmpty());
        EXPECT_TRUE(writes.first().startsWith(QStringLiteral("BEGIN"))) << joined(writes).toStdString();
        EXPECT_EQ(writes.last(), QStringLiteral("COMMIT"));
        // arg() replaces every %1 in the text with the same ND.
        EXPECT_EQ(value(QString::fromLatin1(c.check)).toString(), QString::fromUtf8(c.added).arg(nd));
        EXPECT_EQ(grid->recordset()->recordCount(), 3);
        EXPECT_FALSE(grid->DataChanged());

        log.clear();
        // Deleting asks for confirmation, so the answer has to be queued before the key is
        // pressed.
        answers.push(MessageSeam::Yes);
        grid->SelBookmarksAdd(grid->recordset()->bookmarkAt(0));
        QTest::keyClick(grid, Qt::Key_Delete);
        writes = log.writes();
        ASSERT_FALSE(writes.isEmpty());
        // Just the first statement is compared, because deleting a document is followed by updates
        // that renumber the rest, while deleting a driver is not. value(0) gives an empty string
        // if nothing touched the table, so the check fails without an out-of-range access.
        EXPECT_EQ(touching(writes, c.tableName).value(0), QStringLiteral("DELETE")) << joined(writes).toStdString();
        EXPECT_TRUE(writes.first().startsWith(QStringLiteral("BEGIN"))) << joined(writes).toStdString();
        EXPECT_EQ(writes.last(), QStringLiteral("COMMIT"));
        EXPECT_EQ(value(QString::fromLatin1(c.check)).toString(), QString::fromUtf8(c.deleted).arg(nd));
        EXPECT_EQ(grid->recordset()->recordCount(), 2);
        EXPECT_TRUE(session->subTable(c.table)->sharesRowsWith(*grid->recordset()));

        // F5 copies the marked row, through the session as well.
        log.clear();
        // After the delete two rows are left, so position 1 is the row typed in above. Its copy is
        // written on the key press, with no UpdateRecords and no question.
        grid->SelBookmarksAdd(grid->recordset()->bookmarkAt(1));
        QTest::keyClick(grid, Qt::Key_F5);
        writes = log.writes();
        EXPECT_EQ(touching(writes, c.tableName), QStringList {QStringLiteral("INSERT")}) << joined(writes).toStdString();
        EXPECT_EQ(grid->recordset()->recordCount(), 3);
        EXPECT_TRUE(session->subTable(c.table)->sharesRowsWith(*grid->recordset()));
    }
    // One question per grid, both from the Delete key; adding and copying ask nothing.
    EXPECT_EQ(answers.texts(), (QStringList {QStringLiteral("Удалить строку?"), QStringLiteral("Удалить строку?")}));
}

// A grid still showing rows the session has read again since adds and deletes
// where its rows were read, and box 44 is numbered densely all the same.
TEST_F(TdFormFixture, AGridShowingRowsTheSessionReadAgainWritesWhereItReadThem)
{
    const QString nd = QString::fromLatin1(Nd);
    addDeclaration(1);
    run(QStringLiteral("INSERT INTO QenDopPresDocs (ND, G32, NPP, LineNumber, DocNum) VALUES "
                       "(?, 1, 1, 2, 'a'), (?, 1, 2, 2, 'b'), (?, 1, 3, 2, 'c')"),
        {nd, nd, nd});
    openGoods();
    open();
    auto *grid = qobject_cast<TDBGrid *>(form->control(QStringLiteral("grdPresDocs")));
    ASSERT_TRUE(grid && grid->recordset());
    // No value changes, but the statement still counts as a write to the archive. That makes the
    // next read fetch new rows, leaving the grid with the earlier set; the assertion on
    // sharesRowsWith below confirms the split.
    run(QStringLiteral("UPDATE QenDopPresDocs SET DocNum = DocNum WHERE ND = ?"), {nd}); // the archive was written since
    ASSERT_TRUE(session->readPresentedDocuments(1));
    ASSERT_FALSE(session->subTable(DocumentSession::PresentedDocuments)->sharesRowsWith(*grid->recordset()));

    answers.push(MessageSeam::Yes);
    grid->SelBookmarksAdd(grid->recordset()->bookmarkAt(0));
    QTest::keyClick(grid, Qt::Key_Delete);
    const QString check = QStringLiteral("SELECT group_concat(NPP || DocNum, ',') FROM (SELECT * FROM QenDopPresDocs ORDER BY NPP)");
    // 'a' was number 1, so 'b' and 'c' move from 2 and 3 to 1 and 2, although the delete came from
    // the grid's older rows.
    EXPECT_EQ(value(check).toString(), QStringLiteral("1b,2c"));
    EXPECT_EQ(grid->recordset()->recordCount(), 2);

    int column = -1;
    for (int i = 0; i < grid->ColumnCount(); ++i)
        if (grid->Columns(i).DataField() == QLatin1String("DocNum"))
            column = i;
    ASSERT_GE(column, 0);
    // The delete left two rows, so row 2 is the add-new row again, and the new document continues
    // the numbering with 3.
    grid->setRow(2);
    grid->recordModel()->setCellText(2, column, QStringLiteral("d"));
    form->Grids()->UpdateRecords();
    EXPECT_EQ(value(check).toString(), QStringLiteral("1b,2c,3d"));
    EXPECT_EQ(answers.texts(), QStringList {QStringLiteral("Удалить строку?")});
}
