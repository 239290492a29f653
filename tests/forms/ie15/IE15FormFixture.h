/*
 * Builds a throwaway archive from the schema script, fills it with one declaration and opens a
 * session on it, so that a form test starts from known rows. Tests then drive widgets through the
 * typing helpers and read the outcome straight from the archive with rows(). The archive has to be
 * open and filled before the session opens, and the session is closed before the archive goes.
 * Forms built on this session belong to the derived fixture, which has to destroy them before
 * calling this TearDown.
 */
#pragma once

#include "support/ScriptedAnswerer.h"
#include "support/TempHome.h"
#include "support/TestDocumentHost.h"

#include "documents/kinds/CurrentDocument.h"
#include "documents/session/DocumentSession.h"
#include "foundation/db/Database.h"
#include "foundation/db/SqliteStatement.h"
#include "foundation/grid/GridRecordModel.h"
#include "foundation/grid/TDBGrid.h"
#include "shell/commands/SchemaTemplates.h"
#include "shell/databases/ProgramDatabases.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

// A working archive of the program's schema holding the IE015 declaration
// 00000000000005: three goods items with a package each, two seals, two
// guarantees (the first with two country limitations); its session is open
// as the main window opens it.
class IE15FormFixture : public ::testing::Test
{
protected:
    static constexpr const char *Number = "00000000000005";

    void SetUp() override
    {
        const QString path = home.filePath(QStringLiteral("QEN.db"));
        ASSERT_TRUE(SchemaTemplates::createFromScript(QStringLiteral("QEN"), path));
        gArchiveDb = std::make_unique<Database>();
        ASSERT_TRUE(gArchiveDb->open(path, {false, false, true}));
        QString script = QStringLiteral("INSERT INTO I15_HEADER (ID, IE015ID, DPRTCUSTID, DH_TTLGOOD) VALUES (5, ?1, '10005020', 3);");
        // Each pass appends its own statements. arg() replaces each %1 with the item number, while
        // ?1 stays a parameter bound later in run(). Item 2, for instance, weighs 21 gross and 20
        // net, so the three items add up to 63 gross and 60 net, the sums the totals test expects.
        for (int item = 1; item <= 3; ++item)
            script += QStringLiteral("INSERT INTO I15_CARGO (IE015ID, ITEMNUMBER, GOODSDESC, GROSSMASS, NETMASS) VALUES"
                                     " (?1, %1, 'товар %1', %1 * 10.5, %1 * 10);"
                                     "INSERT INTO I15_PACK (IE015ID, ITEMNUMBER, MARKS) VALUES (?1, %1, 'п%1');"
                                     "INSERT INTO I15_CONT (IE015ID, ITEMNUMBER, CONTNUM) VALUES (?1, %1, 'MSKU%1');")
                          .arg(item);
        // The guarantees get fixed IDs, 40 and 41, because the country limitations point at their
        // guarantee through ID_GARANT. Header 6 exists only to make its number a taken one.
        script += QStringLiteral("INSERT INTO I15_SEAL (IE015ID, SEALID) VALUES (?1, 'S1'), (?1, 'S2');"
                                 "INSERT INTO I15_GARANT (ID, IE015ID, TYPECODE, GRNID) VALUES (40, ?1, '1', 'G-A'), (41, ?1, '1', 'G-B');"
                                 "INSERT INTO I15_CNTRY_LIM (IE015ID, ID_GARANT, GRNID, COUNTRY) VALUES (?1, 40, 'G-A', 'BY'),"
                                 " (?1, 40, 'G-A', 'KZ');"
                                 "INSERT INTO I15_HEADER (ID, IE015ID) VALUES (6, '00000000000006')");
        // One value serves the whole script, since each statement names the same ?1.
        run(script, {number()});
        ASSERT_TRUE(CurrentDocument::OpenSession(15, number()));
    }

    void TearDown() override
    {
        CurrentDocument::CloseSession();
        gArchiveDb.reset();
    }

    static QString number() { return QString::fromLatin1(Number); }

    // A failing ASSERT here returns from this helper only; the calling test carries on with its
    // next line.
    void run(const QString &sql, const QVariantList &values = {})
    {
        ASSERT_TRUE(gArchiveDb->executeScript(sql, values)) << sql.toStdString();
    }

    // The rows of a query as "a|b,c|d".
    QString rows(const QString &sql, const QVariantList &values = {})
    {
        // SQLite numbers parameters from 1, hence i + 1 below. A query without rows gives an empty
        // string, the same text as one row with a single empty column.
        SqliteStatement st(gArchiveDb->handle(), sql);
        for (int i = 0; i < values.size(); ++i)
            st.bind(i + 1, values.at(i));
        QStringList out;
        while (st.step()) {
            QStringList row;
            for (int c = 0; c < st.columnCount(); ++c)
                row << st.value(c).toString();
            out << row.join(QLatin1Char('|'));
        }
        return out.join(QLatin1Char(','));
    }

    // Finds a column by its bound field, matched with exact letter case, so tests don't depend on
    // column order. Gives -1 when no column is bound to the field.
    static int columnOf(TDBGrid *grid, const QString &field)
    {
        for (int c = 0; c < grid->ColumnCount(); ++c)
            if (grid->Columns(c).DataField() == field)
                return c;
        return -1;
    }

    // Types the cells of a new row into the grid's add-new row and commits it, as leaving the row does.
    static void typeNewRow(TDBGrid *grid, const QList<QPair<QString, QString>> &cells)
    {
        // Rows count from 0, so the record count is the index just past the last record: with two
        // seals the new row is row 2. Without a recordset it is row 0.
        grid->setRow(grid->recordset() ? grid->recordset()->recordCount() : 0);
        for (const auto &[field, text] : cells)
            grid->recordModel()->setCellText(grid->Row(), columnOf(grid, field), text);
        ASSERT_TRUE(grid->DataChanged());
    }

    // Keys as the user types them, any letters.
    static void typeKeys(QWidget *target, const QString &text)
    {
        for (const QChar ch : text) {
            // Qt key codes for A to Z, 0 to 9 and the minus equal their Latin-1 codes, so 'g' is
            // sent as Key_G with the text "g". A Cyrillic letter has no Latin-1 code, gives 0 and
            // goes out as Key_unknown; its text still reaches the box.
            const char latin = ch.toUpper().toLatin1();
            const Qt::Key key = (latin >= 'A' && latin <= 'Z') || (latin >= '0' && latin <= '9') || latin == '-'
                ? Qt::Key(latin)
                : Qt::Key_unknown;
            QTest::sendKeyEvent(QTest::Press, target, key, QString(ch), Qt::NoModifier);
            QTest::sendKeyEvent(QTest::Release, target, key, QString(ch), Qt::NoModifier);
        }
    }

    // Several passes, because handling one event may post another that is only reached in the next
    // pass.
    static void settle()
    {
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
    }

    // Members are built before SetUp runs and destroyed after TearDown in reverse order, so the
    // home directory is there before the archive file is made and outlasts it.
    TempHome home;
    ScriptedAnswerer answers;
    TestDocumentHost host {15, number()};
};
