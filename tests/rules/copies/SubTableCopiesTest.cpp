/*
 * Checks that copying the sub-table rows of one goods item to another replaces the target's rows,
 * and that a failed copy changes nothing. The fixture opens a fresh archive behind gArchiveDb with
 * two declarations, and the host names "D'1" as the open one, on which copies without a document
 * number work. The tests insert rows through the helpers, call a copy function and read the target
 * back as a list of strings. Messages go to answers, so an unexpected error shows up there.
 */
#include "rules/copies/SubTableCopies.h"

#include "shell/commands/SchemaTemplates.h"
#include "shell/databases/ProgramDatabases.h"

#include "foundation/db/Database.h"
#include "foundation/db/Recordset.h"
#include "foundation/errors/MessageSeam.h"

#include "support/ScriptedAnswerer.h"
#include "support/TempHome.h"
#include "support/TestDocumentHost.h"

#include <gtest/gtest.h>

namespace {

// Declarations "D'1" (an apostrophe in its number) with five goods items and "D2" with two, open is "D'1".
class SubTableCopies : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const QString qen = home.filePath(QStringLiteral("QEN.db"));
        ASSERT_TRUE(SchemaTemplates::createFromScript(QStringLiteral("QEN"), qen));
        gArchiveDb = std::make_unique<Database>();
        ASSERT_TRUE(gArchiveDb->open(qen));
        // The number is bound because its apostrophe would end a quoted literal. The same number
        // in every test shows that the copy functions cope with it too.
        run("INSERT INTO QENPRIM (ND) VALUES (?), ('D2')", {d1});
        for (int g32 = 1; g32 <= 5; ++g32)
            run("INSERT INTO QENDOP (ND, G32) VALUES (?, ?)", {d1, g32});
        run("INSERT INTO QENDOP (ND, G32) VALUES ('D2', 1), ('D2', 2)");
    }
    // The database is closed before home, a member of the fixture, is destroyed.
    void TearDown() override { gArchiveDb.reset(); }

    static void run(const char *sql, const QVariantList &values = {})
    {
        ASSERT_TRUE(gArchiveDb->execute(QString::fromUtf8(sql), values)) << sql;
    }
    // The rows of an item as "column value|..." in the order given.
    static QStringList rows(const char *sql, const QVariantList &values)
    {
        QStringList out;
        auto rs = Recordset::open(*gArchiveDb, QString::fromUtf8(sql), Recordset::Snapshot, values);
        EXPECT_TRUE(rs && rs->isOpen()) << sql;
        for (int i = 0; rs && i < rs->recordCount(); ++i)
            out << rs->valueAt(i, 0).toString();
        return out;
    }
    QStringList box44(const QString &nd, int g32) const
    {
        return rows("SELECT DOC_NUM || ':' || G441 FROM GTD44 WHERE ND=? AND G32=? ORDER BY DOC_NUM, G441", {nd, g32});
    }
    // Counter follows the order of insertion and not NPP, so this list shows the order in which a
    // copy wrote its rows.
    QStringList presented(const QString &nd, int g32) const
    {
        return rows("SELECT DocNum FROM QenDopPresDocs WHERE ND=? AND G32=? ORDER BY Counter", {nd, g32});
    }
    void box44Row(const QString &nd, int g32, const char *docNum, const char *code)
    {
        run("INSERT INTO GTD44 (ND, G32, DOC_NUM, G441) VALUES (?, ?, ?, ?)", {nd, g32, docNum, code});
    }
    // Rows go to the open declaration only. npp is given separately from the order of the calls,
    // so a test can make the two differ.
    void presentedRow(int g32, int npp, const char *number)
    {
        run("INSERT INTO QenDopPresDocs (ND, G32, NPP, LineNumber, DocNum) VALUES (?, ?, ?, 1, ?)", {d1, g32, npp, number});
    }

    // Stays declared before host, which is initialised from it; members are built in the order of
    // their declaration.
    const QString d1 = QStringLiteral("D'1");
    TempHome home;
    ScriptedAnswerer answers;
    TestDocumentHost host {0, d1};
};

TEST_F(SubTableCopies, AnItemsBox44RowsAreReplacedWhollyOrByOneDocument)
{
    box44Row(d1, 1, "1", "02015");
    box44Row(d1, 1, "2", "04021");
    box44Row(d1, 2, "1", "09999");
    box44Row(d1, 2, "3", "03011");
    box44Row(d1, 4, "1", "01111");

    // One document: the other rows of the target stay.
    ASSERT_TRUE(mdlEditAuto::CopyGTD44(d1, 1, d1, 2, QStringLiteral("1")));
    EXPECT_EQ(box44(d1, 2), (QStringList {QStringLiteral("1:02015"), QStringLiteral("3:03011")}));
    // All of them, and to another document.
    ASSERT_TRUE(mdlEditAuto::CopyGTD44(d1, 1, QStringLiteral("D2"), 2));
    EXPECT_EQ(box44(QStringLiteral("D2"), 2), (QStringList {QStringLiteral("1:02015"), QStringLiteral("2:04021")}));
    // A source without rows leaves the target without rows; an item onto itself changes nothing.
    ASSERT_TRUE(mdlEditAuto::CopyGTD44(d1, 3, d1, 4));
    EXPECT_TRUE(box44(d1, 4).isEmpty());
    // Replacing begins with a delete, so a copy onto itself has to stop before that or the rows
    // would be lost.
    ASSERT_TRUE(mdlEditAuto::CopyGTD44(d1, 1, d1, 1));
    EXPECT_EQ(box44(d1, 1).size(), 2);
    EXPECT_EQ(box44(d1, 5), QStringList()) << "no other item was touched";
    EXPECT_TRUE(answers.texts().isEmpty()) << answers.texts().join(QLatin1Char('|')).toStdString();
}

TEST_F(SubTableCopies, Box40SupplementAndPackageRowsAreReplacedAndNarrowedByTheirBox)
{
    run("INSERT INTO GTD40 (ND, G32, DocCode) VALUES (?, 1, 'A'), (?, 3, 'old')", {d1, d1});
    run("INSERT INTO GTDBACK (ND, G32, GRAPH_NO, Text) VALUES (?, 1, '31', 'доп'), (?, 1, '18', 'вагоны'),"
        " (?, 3, '18', 'прежние')", {d1, d1, d1});
    run("INSERT INTO QenDopPack (ND, G32, NPP) VALUES (?, 2, 7)", {d1});
    ASSERT_TRUE(mdlEditAuto::CopyGTD40(d1, 1, d1, 3));
    // The box number narrows both sides: the target keeps its own row for box 18, and the source's
    // row for box 18 stays behind.
    ASSERT_TRUE(mdlEditAuto::CopyGTDBACK(d1, 1, d1, 3, QStringLiteral("31")));
    // Takes item numbers only; the document is the open one, supplied by host.
    ASSERT_TRUE(mdlEditAuto::CopyQenDopPack(2, 5));
    EXPECT_EQ(rows("SELECT DocCode FROM GTD40 WHERE ND=? AND G32=3", {d1}), QStringList {QStringLiteral("A")});
    EXPECT_EQ(rows("SELECT GRAPH_NO || Text FROM GTDBACK WHERE ND=? AND G32=3 ORDER BY GRAPH_NO", {d1}),
              (QStringList {QString::fromUtf8("18прежние"), QString::fromUtf8("31доп")}));
    EXPECT_EQ(rows("SELECT NPP FROM QenDopPack WHERE ND=? AND G32=5", {d1}), QStringList {QStringLiteral("7")});
}

TEST_F(SubTableCopies, PresentedDocumentsGoToEveryOtherItemInTheirOrder)
{
    // Inserted against their NPP order, so that a copy in NPP order can be told from one in stored
    // order.
    presentedRow(2, 2, "второй");
    presentedRow(2, 1, "первый");
    presentedRow(1, 1, "прежний");
    presentedRow(4, 1, "прежний");
    // Target item 0 stands for every other item of the document. Items 1 and 4 lose their old row,
    // and 3 and 5 had none.
    ASSERT_TRUE(mdlEditAuto::Copy_QenDopPresDocs(d1, 2, d1, 0));
    const QStringList copied {QString::fromUtf8("первый"), QString::fromUtf8("второй")};
    for (int g32 : {1, 3, 4, 5})
        EXPECT_EQ(presented(d1, g32), copied) << g32;
    // In stored order the source still reads second, first, so it was neither rewritten nor
    // sorted.
    EXPECT_EQ(presented(d1, 2), (QStringList {QString::fromUtf8("второй"), QString::fromUtf8("первый")}))
        << "the source keeps its rows";
    // Within the same document an item onto itself changes nothing.
    ASSERT_TRUE(mdlEditAuto::Copy_QenDopPresDocs(d1, 3, d1, 3));
    EXPECT_EQ(presented(d1, 3), copied);
}

// A copy that fails halfway leaves every target item with the rows it had.
TEST_F(SubTableCopies, ACopyFailingHalfwayLeavesTheTargetsOldRows)
{
    presentedRow(1, 1, "новый");
    presentedRow(3, 1, "прежний 3");
    presentedRow(4, 1, "прежний 4");
    // Only rows for item 4 are refused, so other targets may already have been rewritten when the
    // copy fails.
    run("CREATE TRIGGER refuse BEFORE INSERT ON QenDopPresDocs WHEN NEW.G32 = 4 "
        "BEGIN SELECT RAISE(ABORT, 'строка занята'); END");
    // Queued before the call, because the error message appears during the copy and needs an
    // answer.
    answers.push(MessageSeam::Cancel);
    EXPECT_FALSE(mdlEditAuto::Copy_QenDopPresDocs(d1, 1, d1, 0));
    // One message for the whole copy, not one for each item. ASSERT is used since first() below
    // needs an entry.
    ASSERT_EQ(answers.shown().size(), 1);
    EXPECT_TRUE(answers.texts().first().contains(QStringLiteral("строка занята"))) << answers.texts().first().toStdString();
    // Item 2 had no rows and must not keep any from the attempt: the undo covers all the targets,
    // not just the refused one.
    EXPECT_EQ(presented(d1, 2), QStringList());
    EXPECT_EQ(presented(d1, 3), QStringList {QString::fromUtf8("прежний 3")});
    EXPECT_EQ(presented(d1, 4), QStringList {QString::fromUtf8("прежний 4")});

    box44Row(d1, 1, "1", "02015");
    box44Row(d1, 5, "1", "прежний");
    // Refuses every insert into GTD44, so it is created only after the two rows above are in
    // place.
    run("CREATE TRIGGER refuse44 BEFORE INSERT ON GTD44 BEGIN SELECT RAISE(ABORT, 'нет места'); END");
    answers.push(MessageSeam::Cancel);
    EXPECT_FALSE(mdlEditAuto::CopyGTD44(d1, 1, d1, 5));
    EXPECT_EQ(box44(d1, 5), QStringList {QString::fromUtf8("1:прежний")}) << "the delete was rolled back";
}

} // namespace
