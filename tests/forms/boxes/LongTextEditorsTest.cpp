/*
 * Tests two editors of long texts: the goods description dialog and the supplement rows that are
 * edited as one text. Each dialog is driven by a callback set beforehand through setAnswerer,
 * which reads the controls, types and clicks in place of the user; the call that opens the dialog
 * then returns its result. The description tests depend on the global path of the commodity
 * reference, while the supplement tests compare the archive's GTDBACK rows before and after a
 * save. Message boxes take their answers from a queue, so an answer has to be pushed before the
 * call that asks for it.
 */
#include "../declaration/TdFormFixture.h"

#include "forms/boxes/AppendixTableAsText.h"
#include "forms/boxes/frmGoodsDescription.h"
#include "support/CommodityReferenceCopy.h"

#include <QPlainTextEdit>
#include <QPushButton>

namespace {

// Adds to the form fixture the commodity reference and a readable view of the supplement rows, and
// undoes the global state the tests change.
class LongTextEditorsTest : public TdFormFixture
{
protected:
    // The callbacks capture locals of the test by reference, so they are cleared before anything
    // else can open a dialog. The reference is unloaded before its path is put back, so that data
    // loaded from the test's path does not stay behind under the old one.
    void TearDown() override
    {
        frmGoodsDescription::setAnswerer({});
        AppendixTableAsTextForm::setAnswerer({});
        mdlRJDeclarations::UnloadRJ();
        gRJPath = m_rjPath;
        TdFormFixture::TearDown();
    }

    void loadReference() { UseOwnCommodityReference(home.filePath(QStringLiteral("telmir"))); }

    QString nd() const { return QString::fromLatin1(Nd); }

    // One "G32|GRAPH_NO|RefFieldName|TEXT" string per row, in the order of Counter. A NULL
    // reference name and an empty one look the same here. A query that does not open gives an
    // empty list.
    QStringList backRows()
    {
        QStringList rows;
        auto rs = Recordset::open(*gArchiveDb,
                                  QStringLiteral("SELECT G32, GRAPH_NO, Nz(RefFieldName, ''), TEXT FROM GTDBACK "
                                                 "WHERE ND=? ORDER BY Counter"),
                                  Recordset::Snapshot, {nd()});
        for (int i = 0; rs && i < rs->recordCount(); ++i)
            rows << QStringLiteral("%1|%2|%3|%4").arg(rs->valueAt(i, 0).toString(), rs->valueAt(i, 1).toString(),
                                                     rs->valueAt(i, 2).toString(), rs->valueAt(i, 3).toString());
        return rows;
    }

    // Taken when the fixture is constructed, before SetUp and the test body can change the path.
    QString m_rjPath = gRJPath;
};

} // namespace

// The lines of the description dialog: with the defaults a 150-character text
// without breaks comes back as three lines of at most 60 characters; after
// SetupTextFormatting(300, 60) five lines and 300 characters are allowed.
TEST_F(LongTextEditorsTest, TheDescriptionDialogLaysTheTextOutInTheLinesOfBox31)
{
    loadReference();
    const QString word = QStringLiteral("болт ");
    const QString typed = word.repeated(30).trimmed(); // 149 characters
    QString shown;
    frmGoodsDescription::setAnswerer([&](frmGoodsDescription &dialog) {
        // Read before the text is replaced, to show that the dialog opened with a text already in
        // it.
        shown = dialog.Text1->toPlainText();
        dialog.Text1->setPlainText(typed);
        dialog.Command1_0->click();
    });
    frmGoodsDescription dialog;
    const QString result = dialog.GoodsDescription(QStringLiteral("0901210001"));
    EXPECT_TRUE(dialog.OK);
    EXPECT_FALSE(shown.isEmpty());
    const QStringList lines = result.split(QStringLiteral("\r\n"));
    // Twelve words fill 12 x 4 + 11 = 59 characters and a thirteenth would make 64, so 30 words
    // need at least three lines.
    EXPECT_EQ(lines.size(), 3) << result.toStdString();
    for (const QString &line : lines)
        EXPECT_LE(line.size(), 60);
    // Joining the lines with blanks gives the typed text again, so no word was split or lost.
    EXPECT_EQ(lines.join(QLatin1Char(' ')).simplified(), typed);

    frmGoodsDescription limited;
    limited.SetupTextFormatting(300, 60);
    // The line count is derived: 300 / 60 = 5.
    EXPECT_EQ(limited.G31_StrCount, 5);
    EXPECT_EQ(limited.G31_StrLen, 60);
    EXPECT_EQ(limited.G31_MaxLen, 300);
    frmGoodsDescription::setAnswerer([&](frmGoodsDescription &d) {
        // 500 characters, well over the limit of 300, so the text has to be cut.
        d.Text1->setPlainText(word.repeated(100));
        d.Command1_0->click();
    });
    const QString cut = limited.GoodsDescription(QStringLiteral("0901210001"));
    EXPECT_EQ(cut.split(QStringLiteral("\r\n")).size(), 5);
    // The size includes the line breaks. Five lines of 59 characters and four breaks of two would
    // make 303, so the limit holds for the text together with its breaks.
    EXPECT_LE(cut.size(), 300);
}

// "Отмена", an empty code and a missing reference give "" (the last two without a dialog).
TEST_F(LongTextEditorsTest, TheDescriptionDialogGivesNothingWhenCancelledOrWithoutAReference)
{
    int shown = 0;
    frmGoodsDescription::setAnswerer([&](frmGoodsDescription &dialog) {
        ++shown;
        dialog.frgGoodsDescription_1->click();
    });
    frmGoodsDescription dialog;
    // The path leads nowhere, and the reload makes the missing reference take effect before the
    // call.
    gRJPath = home.filePath(QStringLiteral("no-telmir"));
    mdlRJDeclarations::LoadRJ(false);
    answers.push(MessageSeam::OK);
    EXPECT_EQ(dialog.GoodsDescription(QStringLiteral("0901210001")), QString());
    EXPECT_EQ(shown, 0);
    // With the reference back, the empty code is the only reason left for the dialog not to open.
    loadReference();
    EXPECT_EQ(dialog.GoodsDescription(QString()), QString());
    EXPECT_EQ(shown, 0);
    EXPECT_EQ(dialog.GoodsDescription(QStringLiteral("0901210001")), QString());
    EXPECT_EQ(shown, 1);
    EXPECT_FALSE(dialog.OK);
}

// Two rows A and B of one key read as A CR LF B; the editor's closing leaves
// one row with its text, the rows of other keys untouched. An empty text
// still leaves one row.
TEST_F(LongTextEditorsTest, SupplementRowsReadAsOneTextAndAreSavedAsOneRow)
{
    addDeclaration(2);
    // The first two rows have a NULL and an empty reference name; both belong to the text without
    // a reference. The other two differ in item or in reference name and must stay out of it.
    run(QStringLiteral("INSERT INTO GTDBACK (ND, G32, GRAPH_NO, RefFieldName, TEXT) VALUES "
                       "(?, 1, '31', NULL, 'A'), (?, 1, '31', '', 'B'), (?, 2, '31', NULL, 'другой товар'), "
                       "(?, 1, '31', 'G3161', 'ссылка')"),
        {nd(), nd(), nd(), nd()});
    AppendixTableAsText text(*gArchiveDb, nd(), 1, QStringLiteral("31"), QString());
    ASSERT_TRUE(text.isOpen());
    EXPECT_EQ(text.TextData(), QStringLiteral("A\r\nB"));
    QString shown;
    AppendixTableAsTextForm::setAnswerer([&](AppendixTableAsTextForm &form) {
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Дополнение"));
        shown = form.txtData->toPlainText();
        form.txtData->appendPlainText(QStringLiteral("C"));
        form.cmdClose->click();
    });
    EXPECT_TRUE(text.EditorShow());
    // The edit control separates lines with a bare LF; the saved text has CR LF again.
    EXPECT_EQ(shown, QStringLiteral("A\nB"));
    // The saved row comes last because it was deleted and inserted anew, which gives it a later
    // Counter than the untouched rows.
    EXPECT_EQ(backRows(), (QStringList {QStringLiteral("2|31||другой товар"), QStringLiteral("1|31|G3161|ссылка"),
                                        QStringLiteral("1|31||A\r\nB\r\nC")}));
    EXPECT_EQ(text.TextData(), QStringLiteral("A\r\nB\r\nC"));

    AppendixTableAsText reference(*gArchiveDb, nd(), 1, QStringLiteral("31"), QStringLiteral("G3161"));
    EXPECT_EQ(reference.TextData(), QStringLiteral("ссылка"));
    EXPECT_TRUE(reference.setTextData(QString()));
    EXPECT_EQ(backRows().last(), QStringLiteral("1|31|G3161|"));
}

// A write the archive refuses leaves the rows as they were: the delete and the insert are one transaction.
TEST_F(LongTextEditorsTest, ARefusedSupplementWriteLeavesTheRowsAsTheyWere)
{
    addDeclaration(1);
    run(QStringLiteral("INSERT INTO GTDBACK (ND, G32, GRAPH_NO, TEXT) VALUES (?, 1, '31', 'A'), (?, 1, '31', 'B')"),
        {nd(), nd()});
    AppendixTableAsText text(*gArchiveDb, nd(), 1, QStringLiteral("31"), QString());
    // Created after the two rows are in, and only for inserts: the delete of the save would
    // succeed, so the rows survive only if it is rolled back.
    run(QStringLiteral("CREATE TRIGGER refuse_text BEFORE INSERT ON GTDBACK BEGIN SELECT RAISE(ABORT, 'нет места'); END"));
    answers.push(MessageSeam::Cancel);
    EXPECT_FALSE(text.setTextData(QStringLiteral("новый")));
    EXPECT_EQ(backRows(), (QStringList {QStringLiteral("1|31||A"), QStringLiteral("1|31||B")}));
    // The object also still gives the old text, not the refused one.
    EXPECT_EQ(text.TextData(), QStringLiteral("A\r\nB"));
}
