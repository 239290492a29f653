#include "ProgramHome.h"

#include "documents/kinds/CurrentDocument.h"
#include "documents/session/DocumentSession.h"
#include "foundation/db/Database.h"
#include "foundation/db/Recordset.h"
#include "foundation/errors/MessageSeam.h"
#include "foundation/grid/TDBGrid.h"
#include "shell/databases/ProgramDatabases.h"

#include <QApplication>
#include <QTest>

namespace {

// The presented documents of a declaration as another program reading the archive file sees them.
QStringList documentsInTheFile(const QString &file, const QString &nd)
{
    Database db;
    if (!db.open(file))
        return {QStringLiteral("the file does not open")};
    auto rs = Recordset::open(db, QStringLiteral("SELECT G32, NPP, DocCode, DocNum FROM QenDopPresDocs WHERE ND=? ORDER BY G32, NPP"),
                              Recordset::Snapshot, {nd});
    QStringList rows;
    for (int row = 0; rs && row < rs->recordCount(); ++row)
        rows << QStringLiteral("%1/%2 %3 %4")
                    .arg(rs->valueAt(row, 0).toString(), rs->valueAt(row, 1).toString(), rs->valueAt(row, 2).toString(),
                         rs->valueAt(row, 3).toString());
    return rows;
}

} // namespace

// A user types two presented documents into the grid of box 44, saving after
// each from the toolbar and the menu, deletes the first with the Delete key
// and saves again: the document session holds the rows the grid shows, and
// the archive file has the second document, numbered 1.
TEST_F(ProgramHome, PresentedDocumentsTypedAndDeletedInTheGridAreInTheArchiveFile)
{
    const QString nd = newDocument(0);
    ASSERT_TRUE(declarationForm());
    auto *grid = box<TDBGrid>("grdPresDocs");
    typeGridRow(grid, {{QStringLiteral("DocCode"), QStringLiteral("02015")}, {QStringLiteral("DocNum"), u("CMR-1")}});
    trigger("cmdSave");
    typeGridRow(grid, {{QStringLiteral("DocCode"), QStringLiteral("04021")}, {QStringLiteral("DocNum"), u("ИНВ-7")}});
    trigger("mnuFileSave");
    EXPECT_EQ(documentsInTheFile(gArchiveDb->fileName(), nd), (QStringList {u("1/1 2015 CMR-1"), u("1/2 4021 ИНВ-7")}));
    DocumentSession *session = CurrentDocument::Session();
    ASSERT_TRUE(session && session->subTable(DocumentSession::PresentedDocuments));
    EXPECT_TRUE(session->subTable(DocumentSession::PresentedDocuments)->sharesRowsWith(*grid->recordset()));
    ASSERT_EQ(grid->recordset()->recordCount(), 2);

    answers.push(MessageSeam::Yes);
    grid->setFocus();
    grid->SelBookmarksAdd(grid->recordset()->bookmarkAt(0));
    QTest::keyClick(grid, Qt::Key_Delete);
    settle();
    ASSERT_TRUE(session->subTable(DocumentSession::PresentedDocuments));
    EXPECT_TRUE(session->subTable(DocumentSession::PresentedDocuments)->sharesRowsWith(*grid->recordset()));
    trigger("cmdSave");
    EXPECT_EQ(gridRows(grid, {QStringLiteral("NPP"), QStringLiteral("DocNum")}), QStringList {u("NPP=1 DocNum=ИНВ-7")});
    closeDocumentWindows();

    EXPECT_EQ(documentsInTheFile(gArchiveDb->fileName(), nd), QStringList {u("1/1 4021 ИНВ-7")});
    EXPECT_EQ(answers.texts(), QStringList {u("Удалить строку?")});
}

// Two documents typed into the grid one after the other, with no save between them, are both in
// the archive file when the window closes: by clicks into the new row, and by the keys alone (Tab to
// the next cell, Down from the last row into the new one) in a document that has no goods item yet.
TEST_F(ProgramHome, PresentedDocumentsTypedOneAfterTheOtherAreAllKeptWithoutASaveBetween)
{
    for (const bool byKeys : {false, true}) {
        SCOPED_TRACE(byKeys ? "keys" : "clicks");
        const QString nd = newDocument(0);
        ASSERT_TRUE(declarationForm());
        if (!byKeys)
            trigger("cmdSave"); // the first goods item; by the keys the document has none yet
        auto *grid = box<TDBGrid>("grdPresDocs");
        typeGridRow(grid, {{QStringLiteral("DocCode"), QStringLiteral("02015")}, {QStringLiteral("DocNum"), u("CMR-1")}});
        if (!byKeys) {
            typeGridRow(grid, {{QStringLiteral("DocCode"), QStringLiteral("04021")}, {QStringLiteral("DocNum"), u("ИНВ-7")}});
        } else {
            int code = -1;
            for (int c = 0; c < grid->ColumnCount(); ++c)
                if (grid->Columns(c).DataField() == QLatin1String("DocCode"))
                    code = c;
            ASSERT_GE(code, 0);
            const QModelIndex first = grid->model()->index(0, code);
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, grid->visualRect(first).center());
            settle();
            QTest::keyClick(grid, Qt::Key_Down);
            settle();
            ASSERT_EQ(grid->currentIndex().row(), 1);
            for (const QString &text : {QStringLiteral("04021"), u("ИНВ-7")}) {
                for (const QChar ch : text) {
                    QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : grid;
                    QTest::sendKeyEvent(QTest::Press, target, keyOf(ch), QString(ch), Qt::NoModifier);
                    QTest::sendKeyEvent(QTest::Release, target, keyOf(ch), QString(ch), Qt::NoModifier);
                }
                QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : grid, Qt::Key_Tab);
                settle();
            }
        }
        // The row left is written; the one typed last is written as the window closes.
        EXPECT_EQ(documentsInTheFile(gArchiveDb->fileName(), nd), QStringList {u("1/1 2015 CMR-1")});
        closeDocumentWindows();
        EXPECT_EQ(documentsInTheFile(gArchiveDb->fileName(), nd), (QStringList {u("1/1 2015 CMR-1"), u("1/2 4021 ИНВ-7")}));
        EXPECT_EQ(answers.texts(), QStringList());
    }
}

// Shift+F5 on the presented-documents grid copies the documents of the item on show to every other
// item, in their order, replacing what those items had; the item's own rows stay.
TEST_F(ProgramHome, ShiftF5OnThePresentedDocumentsCopiesThemToEveryOtherItem)
{
    const QString nd = newDocument(0);
    ASSERT_TRUE(declarationForm());
    addGoodsItem();
    auto *grid = box<TDBGrid>("grdPresDocs");
    typeGridRow(grid, {{QStringLiteral("DocCode"), QStringLiteral("09999")}, {QStringLiteral("DocNum"), u("СТАРЫЙ")}});
    addGoodsItem();
    trigger("cmdTovar_4"); // back to item 1
    typeGridRow(grid, {{QStringLiteral("DocCode"), QStringLiteral("02015")}, {QStringLiteral("DocNum"), u("CMR-1")}});
    trigger("cmdSave");
    typeGridRow(grid, {{QStringLiteral("DocCode"), QStringLiteral("04021")}, {QStringLiteral("DocNum"), u("ИНВ-7")}});
    grid->setFocus();
    settle();
    QTest::keyClick(grid, Qt::Key_F5, Qt::ShiftModifier);
    settle();
    EXPECT_EQ(gridRows(grid, {QStringLiteral("NPP"), QStringLiteral("DocNum")}),
              (QStringList {u("NPP=1 DocNum=CMR-1"), u("NPP=2 DocNum=ИНВ-7")}));
    closeDocumentWindows();
    EXPECT_EQ(documentsInTheFile(gArchiveDb->fileName(), nd),
              (QStringList {u("1/1 2015 CMR-1"), u("1/2 4021 ИНВ-7"), u("2/1 2015 CMR-1"), u("2/2 4021 ИНВ-7"),
                            u("3/1 2015 CMR-1"), u("3/2 4021 ИНВ-7")}));
    EXPECT_TRUE(answers.shown().isEmpty()) << answers.texts().join(QLatin1Char('|')).toStdString();
}
