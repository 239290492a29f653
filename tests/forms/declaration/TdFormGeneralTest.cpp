/*
 * Drives the transit declaration form against a real archive database and checks what its boxes
 * show, what reaches the QENPRIM header and the QENDOP goods rows, and which questions the user is
 * asked. Tests of the bare page construct a TdFormGeneral directly; tests with data call
 * addDeclaration(), which also opens the session, before open() or the main window shows the form.
 * Typed text is written by OnSave(), by Goods_Reposition() or on closing, and is then read back by
 * SQL. Replies to message boxes have to be queued in answers before the step that asks for them.
 */
#include "foundation/ui/BoundBoxes.h"
#include "TdFormFixture.h"

#include "forms/declaration/TdForm2011.h"
#include "forms/declaration/TdFormGrids.h"
#include "forms/declaration/TdFormInstall.h"
#include "forms/declaration/TdFormLayout.h"
#include "foundation/grid/TDBGrid.h"
#include "documents/kinds/DocumentForms.h"
#include "foundation/db/AppDatabases.h"
#include "foundation/db/QENDeclarations.h"
#include "foundation/registry/clsRegistry.h"
#include "shell/settings/UtilitiesSettings.h"

#include <QDir>
#include "window/QENMDIForm.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include "documents/kinds/mdlTdFormFormSetter.h"
#include "foundation/ui/FormOptions.h"
#include "foundation/ui/Twips.h"
#include "shell/settings/ConfigClass.h"
#include "shell/settings/clsCustProgVer.h"
#include "documents/boxes/clsFormExtTextBoxes.h"
#include "foundation/ui/MWheel.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QStyle>
#include <QTest>

namespace {

// Decodes as UTF-8, which the Cyrillic literals need; QString::fromLatin1 would turn each of their
// bytes into a separate character.
QString s(const char *text) { return QString::fromUtf8(text); }

} // namespace

// --- the page ---

TEST_F(TdFormFixture, PartsStandInTheOrderOfTheirDesignedTopsWithoutGaps)
{
    // The page is neither shown nor given a document, so the order and the heights below come from
    // the constructor alone.
    TdFormGeneral page;
    QStringList order;
    int top = 0;
    QList<QWidget *> parts;
    // Listed from top to bottom as expected on the page, which is not the order of the indexes;
    // there is no index 2 in the list.
    for (int i : {5, 6, 4, 3, 1, 0})
        parts << page.control(QStringLiteral("picFormPart_%1").arg(i));
    for (QWidget *part : parts) {
        ASSERT_TRUE(part);
        // Each part has to begin exactly where the heights before it add up to, so a gap, an
        // overlap or a wrong order fails here.
        EXPECT_EQ(part->y(), top) << part->objectName().toStdString();
        top += part->height();
    }
    EXPECT_EQ(page.frame1()->height(), top);
    // The expected height is in twips while the parts stand on whole pixels. The tolerance of six
    // pixels leaves one pixel of rounding for each of the six parts.
    EXPECT_NEAR(Twips::fromPixels(top), 32055, 6 * Twips::perPixel());

    // Moved in the designer: part 0 above all the others comes first.
    page.control(QStringLiteral("picFormPart_0"))->move(0, -5);
    // The layout sorts by where the parts stand now, not by a fixed list: part 0, moved to -5, is
    // put at 0 and part 5 follows directly below it.
    page.LayoutFormPartsDesign();
    EXPECT_EQ(page.control(QStringLiteral("picFormPart_0"))->y(), 0);
    EXPECT_EQ(page.control(QStringLiteral("picFormPart_5"))->y(), page.control(QStringLiteral("picFormPart_0"))->height());
}

TEST_F(TdFormFixture, CaptionsAreShownWholeOrKeepTheirTextInTheToolTip)
{
    // One pass over all the widgets covers labels and check boxes alike; a widget of another kind
    // leaves the text empty and is skipped.
    TdFormGeneral page;
    int shrunk = 0;
    int wrapped = 0;
    for (QWidget *w : page.findChildren<QWidget *>()) {
        QString text;
        QRect room = w->rect();
        // A first guess from the height, which stands for check boxes: one taller than a normal
        // box may wrap. For labels the word wrap property replaces it.
        bool severalLines = w->height() > Twips::toPixels(TdFormLayout::BoxHeightTwips);
        if (auto *label = qobject_cast<QLabel *>(w)) {
            text = label->text();
            room = label->contentsRect();
            severalLines = label->wordWrap();
        } else if (auto *check = qobject_cast<QCheckBox *>(w)) {
            text = check->text();
            // setLeft moves the left edge and leaves the right one in place, so the room shrinks
            // by the indicator: a box 100 pixels wide with an indicator of 13 has 87 left for its
            // caption.
            room.setLeft(check->style()->pixelMetric(QStyle::PM_IndicatorWidth));
        }
        if (text.isEmpty())
            continue;
        // Counted after the empty texts are skipped, so that only captions count as set smaller
        // than the font of the page.
        if (w->font().pointSizeF() < page.font().pointSizeF())
            ++shrunk;
        const QFontMetrics metrics(w->font());
        bool whole = metrics.horizontalAdvance(text) <= room.width();
        if (severalLines) {
            ++wrapped;
            // The text is wrapped at the width of the room and only its height can then be too
            // large; the single-line measure above would reject a caption that wraps properly.
            whole = metrics.boundingRect(room, Qt::TextWordWrap, text).height() <= room.height();
        }
        // A caption may be cut only if the tool tip holds exactly the same text, so the user can
        // still read it in full.
        EXPECT_TRUE(whole || w->toolTip() == text) << text.toStdString();
    }
    EXPECT_GT(shrunk, 0); // the long captions of the blank are set smaller, not cut
    EXPECT_GE(wrapped, 2); // the single-item check box and the drivers' note wrap at words
    // The caption of the single-item check box wraps beside its indicator and answers the mouse.
    auto *check = qobject_cast<QCheckBox *>(page.control(QStringLiteral("chkOnlyOneGds")));
    ASSERT_TRUE(check);
    EXPECT_TRUE(check->toolTip().isEmpty());
    // The click lands five pixels from the right edge, far from the indicator, so the box is
    // ticked only if its caption belongs to the area that answers the mouse.
    QTest::mouseClick(check, Qt::LeftButton, Qt::NoModifier, QPoint(check->width() - 5, check->height() / 2));
    EXPECT_TRUE(check->isChecked());
}

// Every control and group of the page lies inside its part or group and none covers another,
// in both editions; the scroll hiders lie over the bars of the boxes of several lines by design.
TEST_F(TdFormFixture, EveryControlOfBothEditionsLiesInsideItsHolderAndNoneOverlaps)
{
    TdFormGeneral general;
    TdForm2011 simplified;
    // The cast gives both pointers one type; a braced list of TdFormGeneral * and TdForm2011 *
    // would not compile in a range for.
    for (TdFormGeneral *page : {&general, static_cast<TdFormGeneral *>(&simplified)}) {
        int holders = 0;
        // The search goes through all levels, so nested groups get their own turn as holders.
        // QLabel is a QFrame too, hence a named label passes the filter and is counted as well.
        for (QFrame *holder : page->frame1()->findChildren<QFrame *>()) {
            if (holder->objectName().isEmpty() || holder->inherits("QAbstractScrollArea"))
                continue;
            ++holders;
            QList<QWidget *> children;
            // Direct children only: their geometry is in the coordinates of this holder and can be
            // compared with its rect, which is not true of deeper descendants.
            for (QWidget *w : holder->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
                if (!w->objectName().startsWith(QLatin1String("ScrollHider")))
                    children << w;
            // Used for the failure texts only: captions without an object name are told apart by
            // what they say.
            const auto name = [](QWidget *w) {
                const auto *label = qobject_cast<QLabel *>(w);
                return (w->objectName().isEmpty() && label ? label->text() : w->objectName()).toStdString();
            };
            for (int i = 0; i < children.size(); ++i) {
                EXPECT_TRUE(holder->rect().contains(children[i]->geometry()))
                    << page->objectName().toStdString() << " " << name(children[i]) << " leaves "
                    << holder->objectName().toStdString();
                // Starting at i + 1 takes each pair once, so four children give six comparisons.
                // Boxes that merely touch pass: two boxes 10 pixels wide at x = 0 and x = 10 share
                // no pixel.
                for (int j = i + 1; j < children.size(); ++j)
                    EXPECT_FALSE(children[i]->geometry().intersects(children[j]->geometry()))
                        << page->objectName().toStdString() << " " << name(children[i]) << " / " << name(children[j]);
            }
        }
        // Guards against an empty run: if the search found no holders, the loops above would pass
        // without checking anything.
        EXPECT_GT(holders, 20);
    }
}

TEST_F(TdFormFixture, EveryBoxIsInItsControlArrayAndBoundToAColumnOfItsTable)
{
    // The column names come from the tables of the archive that SetUp made from the schema, so a
    // field renamed on one side only is noticed below.
    const QStringList header = Recordset::open(*gArchiveDb, QStringLiteral("QENPRIM"), Recordset::Table)->fieldNames();
    const QStringList goodsColumns = Recordset::open(*gArchiveDb, QStringLiteral("QENDOP"), Recordset::Table)->fieldNames();
    TdFormGeneral page;
    QSet<QString> names;
    int boxes = 0;
    for (const TdFormLayout::Cell &cell : TdFormLayout::cells()) {
        // A cell without an array name has no control name to look up.
        if (!cell.array)
            continue;
        const QString name = TdFormLayout::controlName(cell.array, cell.index);
        EXPECT_FALSE(names.contains(name)) << "twice: " << name.toStdString();
        names.insert(name);
        QWidget *w = page.control(name);
        ASSERT_TRUE(w) << name.toStdString();
        // The same widget has to be reachable by its full name and through its array by index,
        // because callers use both ways.
        EXPECT_EQ(page.controlArray(QString::fromLatin1(cell.array)).value(cell.index), w);
        EXPECT_TRUE(page.frame1()->isAncestorOf(w));
        // Boxes without a field still had to exist under their name; only the binding checks are
        // left out for them.
        if (!cell.field)
            continue;
        ++boxes;
        const QStringList &columns = cell.goods ? goodsColumns : header;
        EXPECT_TRUE(columns.contains(QString::fromLatin1(cell.field), Qt::CaseInsensitive))
            << name.toStdString() << " " << cell.field;
        // Goods cells hang on Data1, which follows the goods item, and header cells on DataMain.
        // The addresses are compared as plain pointers, so an equal but different data object
        // would fail.
        EXPECT_EQ(static_cast<void *>(BoundBoxes::data(w)), cell.goods ? &page.Data1 : &page.DataMain);
    }
    EXPECT_GT(boxes, 230);
    // Groups of the XML fragments sit in their parts.
    EXPECT_TRUE(page.control(QStringLiteral("picFormPart_5"))->isAncestorOf(page.control(QStringLiteral("tDate_16"))));
    // isAncestorOf looks through all levels, so these checks hold however deep a box sits inside
    // its group.
    EXPECT_TRUE(page.control(QStringLiteral("picXmlConsigneePerson_1"))->isAncestorOf(page.control(QStringLiteral("tImporter_19"))));
    EXPECT_TRUE(page.control(QStringLiteral("ScrollHider_6"))->isAncestorOf(page.control(QStringLiteral("tGoods_29"))));
    EXPECT_EQ(qobject_cast<QCheckBox *>(page.control(QStringLiteral("Check1_2")))->text(), s("Разовое допущение ТС"));
    EXPECT_EQ(qobject_cast<QCheckBox *>(page.control(QStringLiteral("chkXmlView_50")))->text(), s("для XML"));
    EXPECT_EQ(qobject_cast<QLabel *>(page.control(QStringLiteral("GName_18")))->text(), s("ОГРН"));
    // Multi-line boxes are text boxes of several lines.
    for (const char *name : {"tExporter_1", "tExporter_2", "tImporter_1", "tImporter_2", "tGoods_0", "tTransporter_2"})
        EXPECT_TRUE(qobject_cast<QPlainTextEdit *>(page.control(QString::fromLatin1(name)))) << name;
}

// --- loading and showing ---

TEST_F(TdFormFixture, OpeningShowsTheHeaderAndTheFirstGoodsItem)
{
    // With three items the sheet total is (3 + 4) / 3 = 2 in whole numbers, the value tList_1
    // shows below; item 1 itself stands on sheet (1 + 4) / 3 = 1.
    addDeclaration(3);
    TdFormGeneral &f = open();
    EXPECT_TRUE(f.IsLoaded);
    EXPECT_TRUE(f.IsActivated);
    EXPECT_EQ(f.ND(), QString::fromLatin1(Nd));
    EXPECT_EQ(f.DocId(), 2);
    EXPECT_EQ(line("RefNumber")->text(), QStringLiteral("10005000/211226/0000001"));
    EXPECT_EQ(line("tDate_1")->text(), QStringLiteral("21.12.2026"));
    EXPECT_EQ(line("Gr06")->text(), QStringLiteral("5"));
    // The column holds the lines parted by \r\n, but QPlainTextEdit returns them parted by \n
    // alone.
    EXPECT_EQ(text("tExporter_1")->toPlainText(), s("ООО Ромашка\nМосква"));
    EXPECT_TRUE(qobject_cast<QCheckBox *>(f.control(QStringLiteral("Check1_2")))->isChecked());
    EXPECT_EQ(line("tTnvedCode")->text(), QStringLiteral("8400000001"));
    EXPECT_EQ(text("tGoods_0")->toPlainText(), s("Товар 1"));
    EXPECT_EQ(qobject_cast<QLabel *>(f.control(QStringLiteral("Label3")))->text(), QStringLiteral("1"));
    EXPECT_EQ(line("tList_1")->text(), QStringLiteral("2"));
    EXPECT_EQ(f.TovNumber(), 1);
    // Nothing was queued in answers, so a question asked while opening would be counted as
    // unexpected.
    EXPECT_EQ(answers.unexpected(), 0) << answers.texts().join(QLatin1Char('|')).toStdString();
}

TEST_F(TdFormFixture, MovingToAnotherItemShowsItsRowAndActivationGoesBackToItemOne)
{
    addDeclaration(5);
    TdFormGeneral &f = open();
    // The box values below belong to row 4, whose code is built from 84 and the item number padded
    // to eight digits.
    moveToItem(4);
    EXPECT_EQ(line("tTnvedCode")->text(), QStringLiteral("8400000004"));
    EXPECT_EQ(text("tGoods_0")->toPlainText(), s("Товар 4"));
    EXPECT_EQ(line("tList_0")->text(), QStringLiteral("2")); // item 4 stands on sheet 2
    EXPECT_EQ(f.TovNumber(), 4);
    // Leaving and entering the window again is enough to lose the place: activation takes the
    // goods rows back to the first item, so code that needs the current item must not count on it
    // across an activation.
    f.Form_Deactivate();
    f.Form_Activate();
    EXPECT_EQ(f.TovNumber(), 1);
    EXPECT_EQ(line("tTnvedCode")->text(), QStringLiteral("8400000001"));
}

TEST_F(TdFormFixture, ViewingWithoutChangesWritesNothing)
{
    addDeclaration(3);
    // One string stands for all the goods rows. A null in one of the joined columns makes the
    // whole row null and group_concat leaves it out, so an emptied column changes the string just
    // as an edited one does.
    const QString before = value(QStringLiteral("SELECT group_concat(G33 || G312 || G031, ',') FROM QENDOP")).toString();
    TdFormGeneral &f = open();
    moveToItem(2);
    moveToItem(3);
    f.Form_Deactivate();
    f.Form_Activate();
    form->close();
    // close() unloads the form but does not destroy it, since the fixture owns it, so f may still
    // be read here.
    EXPECT_FALSE(f.IsLoaded);
    // addDeclaration leaves this column null and a save of changes fills it, so null shows that no
    // write of the header took place.
    EXPECT_TRUE(value(QStringLiteral("SELECT MODIFIED_D FROM QENPRIM")).isNull());
    EXPECT_EQ(value(QStringLiteral("SELECT group_concat(G33 || G312 || G031, ',') FROM QENDOP")).toString(), before);
    EXPECT_EQ(value(QStringLiteral("SELECT G022 FROM QENPRIM")).toString(), s("ООО Ромашка\r\nМосква"));
    EXPECT_TRUE(answers.shown().isEmpty());
}

// The boxes of groups closed for the kind are emptied as the form loads the
// document, in every goods item; the session reads the rows as they stand.
TEST_F(TdFormFixture, LoadingEmptiesTheGoodsBoxesClosedForTheKind)
{
    // Has to be written before open(), because the visibility of the groups takes effect while the
    // form loads.
    ASSERT_TRUE(Registry().PutString(HKEY_CURRENT_USER, QStringLiteral("Software\\ZAV\\QEN\\VIS\\QEN Visibility"),
                                     QStringLiteral("G312"), QString(15, QLatin1Char('F'))));
    addDeclaration(3);
    const QString filled = QStringLiteral("SELECT count(*) FROM QENDOP WHERE G312 IS NOT NULL");
    // addDeclaration has already opened the session here, so the count of 3 shows that opening the
    // session empties nothing; it drops to 0 only once the form is loaded.
    EXPECT_EQ(value(filled).toInt(), 3);
    open();
    EXPECT_EQ(value(filled).toInt(), 0);
    // The neighbouring column keeps its values in all three rows, so only the closed box was
    // emptied and no row was lost.
    EXPECT_EQ(value(QStringLiteral("SELECT group_concat(G33, ',') FROM QENDOP")).toString(),
              QStringLiteral("8400000001,8400000002,8400000003"));
    EXPECT_TRUE(text("tGoods_0")->toPlainText().isEmpty());
    EXPECT_TRUE(answers.shown().isEmpty());
}

TEST_F(TdFormFixture, ADeclarationWithoutGoodsGetsItsFirstItemOnlyWhenSaved)
{
    // With a count of 0 the header is written and the session opened, but there is no goods row to
    // stand on.
    addDeclaration(0);
    TdFormGeneral &f = open();
    // Activation moves to the first item, which must not create one when there is none.
    f.Form_Deactivate();
    f.Form_Activate();
    EXPECT_EQ(value(QStringLiteral("SELECT Count(*) FROM QENDOP")).toInt(), 0);
    EXPECT_TRUE(line("tTnvedCode")->text().isEmpty());

    // A typed value is what the save needs to add the row; the new row gets item number 1.
    type(line("tTnvedCode"), QStringLiteral("8703"));
    f.OnSave();
    EXPECT_EQ(value(QStringLiteral("SELECT Count(*) FROM QENDOP")).toInt(), 1);
    EXPECT_EQ(value(QStringLiteral("SELECT G33 FROM QENDOP WHERE G32=1")).toString(), QStringLiteral("8703"));
    EXPECT_EQ(f.TovNumber(), 1);
}

// --- typing and saving ---

TEST_F(TdFormFixture, TypedBoxesOfSeveralPartsAreSavedAndShownAgainOnReopening)
{
    addDeclaration(3);
    open();
    type(line("tDate_1"), QStringLiteral("010125"));        // part 1: box 54 date, two-digit year
    type(line("Gr06"), QStringLiteral("12"));               // part 5: a number
    type(text("tExporter_2"), QStringLiteral("Тверь"));     // part 5: consignor's address, several lines
    // type() leaves the caret behind the last letter, so Return starts a second line there.
    QTest::keyClick(text("tExporter_2"), Qt::Key_Return);
    text("tExporter_2")->moveCursor(QTextCursor::End);
    // type() cannot be used for the second line: it selects everything first and would replace the
    // first one.
    for (const QChar ch : s("ул. Мира")) {
        QTest::sendKeyEvent(QTest::Press, text("tExporter_2"), Qt::Key_unknown, QString(ch), Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, text("tExporter_2"), Qt::Key_unknown, QString(ch), Qt::NoModifier);
    }
    type(line("tGoods_21"), QStringLiteral("ПЛ-7"));        // part 0: seals
    type(text("tGoods_0"), QStringLiteral("Станки"));       // part 4: goods description of item 1
    type(line("tDate_5"), QStringLiteral("050325"));        // part 3: box 44 date of item 1
    // Saves before it moves, so the description and the box 44 date typed above go to item 1 and
    // not to item 2.
    moveToItem(2);
    EXPECT_EQ(text("tGoods_0")->toPlainText(), s("Товар 2"));
    type(line("tTnvedCode"), QStringLiteral("8501"));       // item 2's commodity code
    form->OnSave();
    form->close();

    EXPECT_EQ(value(QStringLiteral("SELECT G542 FROM QENPRIM")).toDateTime(), QDateTime(QDate(2025, 1, 1), QTime(0, 0)));
    EXPECT_EQ(value(QStringLiteral("SELECT MODIFIED_D FROM QENPRIM")).toDateTime(),
              QDateTime(QDate(2026, 12, 21), QTime(0, 0)));
    EXPECT_EQ(value(QStringLiteral("SELECT G441D FROM QENDOP WHERE G32=1")).toDateTime(),
              QDateTime(QDate(2025, 3, 5), QTime(0, 0)));

    // goods is taken from the session again before the second form is made; open() then destroys
    // the closed form, so the boxes read below can only show what was stored.
    openGoods();
    open();
    EXPECT_EQ(line("tDate_1")->text(), QStringLiteral("01.01.2025"));
    EXPECT_EQ(line("Gr06")->text(), QStringLiteral("12"));
    EXPECT_EQ(text("tExporter_2")->toPlainText(), s("Тверь\nул. Мира"));
    // The box shows \n while the column has \r\n again: line ends are converted both on loading
    // and on saving.
    EXPECT_EQ(value(QStringLiteral("SELECT G023 FROM QENPRIM")).toString(), s("Тверь\r\nул. Мира"));
    EXPECT_EQ(line("tGoods_21")->text(), s("ПЛ-7"));
    EXPECT_EQ(text("tGoods_0")->toPlainText(), s("Станки"));
    EXPECT_EQ(line("tDate_5")->text(), QStringLiteral("05.03.2025"));
    moveToItem(2);
    EXPECT_EQ(line("tTnvedCode")->text(), QStringLiteral("8501"));
    // Item 3 was never shown, so neither the typing in items 1 and 2 nor the moves between them
    // may reach it.
    EXPECT_EQ(value(QStringLiteral("SELECT G33 FROM QENDOP WHERE G32=3")).toString(), QStringLiteral("8400000003"));
}

TEST_F(TdFormFixture, ChangesOfTheShownItemAreKeptWhenTheMainWindowMovesWithoutSaving)
{
    addDeclaration(3);
    open();
    type(line("tTnvedCode"), QStringLiteral("7308"));
    goods->moveNext(); // the goods list's jump does not save first
    // The goods rows already stand on item 2, yet the typed code must go to the item the boxes
    // were showing. Writing it to the current row would overwrite item 2 and lose the edit of item
    // 1.
    form->Goods_Reposition();
    EXPECT_EQ(value(QStringLiteral("SELECT G33 FROM QENDOP WHERE G32=1")).toString(), QStringLiteral("7308"));
    EXPECT_EQ(line("tTnvedCode")->text(), QStringLiteral("8400000002"));
}

TEST_F(TdFormFixture, EmptiedAndMistypedNumbersAreStoredAsNullAndAsTheirNumber)
{
    addDeclaration(1);
    open();
    // An empty string sends no keys, so this only takes the focus and selects; clear() removes the
    // text, and the modified flag is set by hand so that the emptied box surely counts as edited.
    type(line("Gr06"), QString());
    line("Gr06")->clear();
    line("Gr06")->setModified(true);
    type(line("tList_2"), s("7шт"));
    line("RefNumber")->setFocus();
    form->OnSave();
    // Null and not 0: an emptied number means that no value is given. The mistyped 7шт keeps its
    // leading digits and is stored as 7.
    EXPECT_TRUE(value(QStringLiteral("SELECT G06 FROM QENPRIM")).isNull());
    EXPECT_EQ(value(QStringLiteral("SELECT G05 FROM QENPRIM")).toInt(), 7);
    // The texts are joined because only the presence of this message matters, not its place among
    // the others.
    EXPECT_TRUE(answers.texts().join(QLatin1Char('|')).contains(
        s("При сохранении документа было откорректировано нечисловое значение в поле G05")));
}

TEST_F(TdFormFixture, AValueItsColumnCannotHoldKeepsTheFormOpenUntilTheSaveIsGivenUp)
{
    addDeclaration(1);
    open();
    // The box itself accepts 40000, as nothing but the later save has to fit the column, so the
    // refusal comes at closing.
    type(line("tList_2"), QStringLiteral("40000")); // box 5 holds at most 32767
    type(line("Gr06"), QStringLiteral("12"));
    line("RefNumber")->setFocus();

    answers.push(MessageSeam::OK); // back to the form
    EXPECT_FALSE(form->close());
    ASSERT_EQ(answers.shown().size(), 1);
    EXPECT_TRUE(answers.texts().first().startsWith(
        s("Невозможно сохранить документ. Проверьте, корректно ли заполнены графы \r\n")));
    EXPECT_TRUE(answers.texts().first().contains(QStringLiteral("(G05)")));
    // G06 is named as well, although its 12 fits and is stored further down: the message covers
    // more than the one value that was refused.
    EXPECT_TRUE(answers.texts().first().contains(QStringLiteral("(G06)")));
    // The style is a sum of flags for icon and buttons, so the critical bit is picked out instead
    // of comparing the whole value.
    EXPECT_EQ(answers.shown().first().style & MessageSeam::Critical, MessageSeam::Critical);

    // Two questions follow each other and take the replies in this order: Cancel for the refusal,
    // then No for giving the changes up.
    answers.push(MessageSeam::Cancel);
    answers.push(MessageSeam::No); // not given up: still open
    EXPECT_FALSE(form->close());
    // Index 2 counts from the start of the test: 0 is the refusal of the first close, 1 that of
    // the second, and 2 the question whether to give up.
    EXPECT_EQ(answers.texts().at(2), s("Действительно отменить сохранение?"));

    // Typing is still possible because the refused close left the form loaded with its edits; this
    // time no reply is queued and none may be needed.
    type(line("tList_2"), QStringLiteral("4")); // corrected: saved and closed
    EXPECT_TRUE(form->close());
    EXPECT_EQ(value(QStringLiteral("SELECT G05 FROM QENPRIM")).toInt(), 4);
    EXPECT_EQ(value(QStringLiteral("SELECT G06 FROM QENPRIM")).toInt(), 12);
    EXPECT_EQ(answers.unexpected(), 0);
}

TEST_F(TdFormFixture, GivingTheRefusedSaveUpClosesTheFormWithoutTheChanges)
{
    addDeclaration(1);
    open();
    type(line("tList_2"), QStringLiteral("40000"));
    type(line("Gr06"), QStringLiteral("12"));
    line("RefNumber")->setFocus();
    answers.push(MessageSeam::Cancel);
    // Yes confirms that the changes are dropped, which lets close() succeed although the value
    // still does not fit.
    answers.push(MessageSeam::Yes);
    EXPECT_TRUE(form->close());
    // The 5 is the value from addDeclaration: the valid 12 is dropped together with the refused
    // 40000, so the header is not half saved.
    EXPECT_EQ(value(QStringLiteral("SELECT G06 FROM QENPRIM")).toInt(), 5);
    EXPECT_EQ(answers.unexpected(), 0);
}

TEST_F(TdFormFixture, AStoredDateOfThisCenturyReadAs19yyIsShownIn2000s)
{
    addDeclaration(1);
    // Changed by SQL before the form exists, so that it loads the year 1925 as stored; a date
    // typed into the box would go through the form's own reading of years.
    run(QStringLiteral("UPDATE QENPRIM SET G542='1925-04-01 00:00:00'"));
    open();
    EXPECT_EQ(line("tDate_1")->text(), QStringLiteral("01.04.2025"));
    form->close(); // shown, not written behind the user's back
    EXPECT_EQ(value(QStringLiteral("SELECT G542 FROM QENPRIM")).toDateTime().date().year(), 1925);
}

// --- members other parts call ---

TEST_F(TdFormFixture, TheBlankNumberIsRequiredFromVersion381)
{
    addDeclaration(1);
    TdFormGeneral &f = open();
    // Moves the global version object out, which leaves the pointer empty for the first check;
    // kept holds it until the end of the test.
    auto kept = std::move(gCustVerDost);
    EXPECT_TRUE(f.CheckNBlankNoMsg()); // no version: not required
    struct Case { const char *version; bool required; };
    // 380 and 381 stand on both sides of the limit, and 400 shows that the number stays required
    // above it.
    for (const Case c : {Case {"380", false}, Case {"381", true}, Case {"400", true}}) {
        gCustVerDost = std::make_unique<clsCustProgVer>();
        gCustVerDost->Initialize(s("ДОСТ"), QStringLiteral("DOST_VERSIONS"), QString::fromLatin1(c.version),
                                 QStringLiteral("DostTest"));
        // Makes sure the version was really taken over; otherwise the check below would judge some
        // other number.
        ASSERT_EQ(gCustVerDost->VersionValue(), QString::fromLatin1(c.version).toInt());
        EXPECT_EQ(f.CheckNBlankNoMsg(), !c.required) << c.version;
    }
    // The version is still 400 from the last round. CheckNBlank has to give the same verdict as
    // CheckNBlankNoMsg and add exactly one message, hence the count before it.
    const int before = int(answers.shown().size());
    EXPECT_FALSE(f.CheckNBlank());
    ASSERT_EQ(int(answers.shown().size()), before + 1);
    EXPECT_EQ(answers.texts().last(), s("Требуется заполнить номер бланка декларации."));
    // No save comes between typing and checking, so a number just entered is enough.
    type(line("tExporter_4"), QStringLiteral("123456"));
    EXPECT_TRUE(f.CheckNBlank());
    gCustVerDost = std::move(kept);
}

TEST_F(TdFormFixture, GridDataSourcesAreFoundByNameWithoutRegardToCase)
{
    addDeclaration(1);
    TdFormGeneral &f = open();
    QWidget *grid = f.control(QStringLiteral("grdPresDocs"));
    EXPECT_EQ(f.GetGridDataSource(grid), &f.Grids()->datPresDocs);
    // The grid was fetched before the renaming, so the same widget is now looked up under a name
    // that differs in case only.
    grid->setObjectName(QStringLiteral("GRDpresdocs"));
    EXPECT_EQ(f.GetGridDataSource(grid), &f.Grids()->datPresDocs);
    EXPECT_EQ(f.GetGridDataSource(f.control(QStringLiteral("grdCarrierDrivers"))), &f.Grids()->datCarrierDrivers);
    TdFormGeneral other;
    // Another form has a grid of the same name, but its data must not be mixed with this form's: a
    // matching name alone is not enough, and a control that is no grid gives null as well.
    EXPECT_EQ(f.GetGridDataSource(other.control(QStringLiteral("grdPresDocs"))), nullptr);
    EXPECT_EQ(f.GetGridDataSource(f.control(QStringLiteral("tGoods_0"))), nullptr);
    EXPECT_EQ(f.clsClassifCaller_CallerName(), QStringLiteral("QENPrimFormNew"));
}

TEST_F(TdFormFixture, MultiLineBoxesAreUnderTheLineManagerUnlessBox31IsSwitchedOff)
{
    addDeclaration(1);
    TdFormGeneral &f = open();
    // Five boxes are managed here and four after box 31, column G312, is switched off, so exactly
    // that one leaves.
    EXPECT_EQ(f.clsExtTextBoxes()->activeCount(), 5);
    EXPECT_TRUE(f.clsExtTextBoxes()->IsTextBoxInClass(QStringLiteral("G312")));
    EXPECT_TRUE(f.control(QStringLiteral("ScrollHider_6"))->isVisible());
    form->close();

    const bool kept = ConfigClass::DeclG312DisableExtTextBox();
    // Set before the next form is made, as the form takes it over while it is built and loaded.
    // The first form is destroyed by open(), so f must not be used from there on.
    ConfigClass::DeclG312DisableExtTextBox(true);
    TdFormGeneral &g = open();
    EXPECT_EQ(g.clsExtTextBoxes()->activeCount(), 4);
    EXPECT_FALSE(g.clsExtTextBoxes()->IsTextBoxInClass(QStringLiteral("G312")));
    // The hider covers the scroll bar of the managed box; without the manager it has to go, or the
    // user could not reach the bar.
    EXPECT_FALSE(g.control(QStringLiteral("ScrollHider_6"))->isVisible());
    ConfigClass::DeclG312DisableExtTextBox(kept);
}

TEST_F(TdFormFixture, TheWheelAndPageKeysScrollThePage)
{
    addDeclaration(1);
    TdFormGeneral &f = open();
    QScrollBar *bar = f.findChild<QScrollBar *>(QStringLiteral("VScrollMain"));
    ASSERT_TRUE(bar);
    // The window is only 500 pixels high and the page much taller; without this range the
    // scrolling below could not be seen.
    EXPECT_GT(bar->maximum(), 0);
    EXPECT_EQ(bar->value(), 0);
    // The signal is raised directly, without a wheel event of the system; -120 is one notch toward
    // the user and must move the page down, that is, raise the value.
    Q_EMIT f.findChild<MWheel *>(QStringLiteral("MWheel1"))->WheelScroll(0, -120, 0, 0);
    const int afterWheel = bar->value();
    EXPECT_GT(afterWheel, 0);
    line("RefNumber")->setFocus();
    // The key goes to a single-line box that has the focus, so the form has to take it from its
    // boxes to scroll the page.
    QTest::keyClick(line("RefNumber"), Qt::Key_PageDown);
    EXPECT_GT(bar->value(), afterWheel);
}

TEST_F(TdFormFixture, TheInstalledFormIsTheDeclarationFormOfTheSetter)
{
    // Installing registers the form under its name; this comes first, since the setter is then
    // asked for the form.
    installTdFormGeneral();
    EXPECT_TRUE(DocumentForms::IsRegistered(QStringLiteral("TdFormGeneral")));
    mdlTdFormFormSetter::SetActiveTdForm(0);
    QWidget *w = mdlTdFormFormSetter::GetTdForm();
    EXPECT_TRUE(qobject_cast<TdFormGeneral *>(w));
    // The cast above would also accept the simplified edition, which derives from this class; the
    // name settles which of them was made.
    EXPECT_EQ(mdlTdFormFormSetter::GetTdFormName(), QStringLiteral("TdFormGeneral"));
}

TEST_F(TdFormFixture, InTheMainWindowTheFormIsADocumentWindowThatFollowsTheGoodsButtons)
{
    addDeclaration(3);
    installTdFormGeneral();
    mdlTdFormFormSetter::SetActiveTdForm(0);
    {
        // The inner block destroys the main window before TearDown closes the databases it works
        // with.
        QENMDIForm main;
        showInMainWindow(main);
        // A QPointer turns null by itself if the window deletes the form on closing. The fixture's
        // form stays empty in this test, so line() and text(), which go through it, cannot be
        // used.
        QPointer<TdFormGeneral> f = qobject_cast<TdFormGeneral *>(mdlTdFormFormSetter::GetTdForm());
        ASSERT_TRUE(f);
        EXPECT_TRUE(f->IsLoaded);
        ASSERT_EQ(main.mdiArea()->subWindowList().size(), 1);
        EXPECT_EQ(main.mdiArea()->subWindowList().first()->widget(), f);
        // Activating the subwindow has to reach the form as its own activation; no test code calls
        // Form_Activate here.
        main.mdiArea()->setActiveSubWindow(main.mdiArea()->subWindowList().first());
        EXPECT_TRUE(f->IsActivated);

        main.item(QStringLiteral("cmdTovar_3"))->trigger(); // next goods item
        EXPECT_EQ(f->TovNumber(), 2);
        EXPECT_EQ(qobject_cast<QLineEdit *>(f->control(QStringLiteral("tTnvedCode")))->text(), QStringLiteral("8400000002"));
        qobject_cast<QLineEdit *>(f->control(QStringLiteral("RefNumber")))->setText(QStringLiteral("R-2"));
        // setText resets the modified flag, so without this line the new text would not look like
        // an edit by the user.
        qobject_cast<QLineEdit *>(f->control(QStringLiteral("RefNumber")))->setModified(true);
        main.item(QStringLiteral("cmdSave"))->trigger();
        EXPECT_EQ(value(QStringLiteral("SELECT G07 FROM QENPRIM")).toString(), QStringLiteral("R-2"));
        main.mdiArea()->closeAllSubWindows();
        // Both outcomes are accepted: the form is deleted, or it is still there but unloaded.
        EXPECT_FALSE(f && f->IsLoaded);
    }
}

TEST_F(TdFormFixture, ARightClickOnAGroupOffersOnlyTheHiddenBoxesOfThatGroup)
{
    addDeclaration(1);
    TdFormGeneral &f = open();
    // The consignor's and the consignee's card groups have their boxes at the same places.
    QWidget *consignee = f.control(QStringLiteral("tImporter_19"));
    QWidget *consignor = f.control(QStringLiteral("tExporter_42"));
    // The two rectangles are equal, each within its own group, so a search by position alone would
    // find both boxes and offer the wrong one too.
    ASSERT_EQ(consignee->geometry(), consignor->geometry());
    consignee->hide();
    consignor->hide();
    answers.push(MessageSeam::Yes);
    QWidget *group = f.control(QStringLiteral("picXmlConsigneePerson_1"));
    // The click goes to the group, as a hidden box gets no mouse events, and the point is given in
    // the coordinates of the group, which are those of the box's geometry.
    QTest::mouseClick(group, Qt::RightButton, Qt::NoModifier, consignee->geometry().center());
    ASSERT_EQ(answers.shown().size(), 1);
    EXPECT_TRUE(answers.texts().first().contains(QStringLiteral("G08_PersCardSeries")));
    // isVisible() also needs every ancestor to be shown, which open() has seen to.
    EXPECT_TRUE(consignee->isVisible());
    EXPECT_FALSE(consignor->isVisible());
}

TEST_F(TdFormFixture, UnloadingWritesTheReferenceNumberAndTheChosenForwarderIntoTheTransferStatement)
{
    addDeclaration(1);
    QDir().mkpath(home.filePath(QStringLiteral("transp")));
    {
        // The inner block closes this connection before the form works with the same file.
        Database transp;
        ASSERT_TRUE(transp.open(home.filePath(QStringLiteral("transp/TRANSP.db")), {false, false, true}));
        ASSERT_TRUE(transp.executeScript(QStringLiteral(
            "CREATE TABLE TRAINS_VAG (Counter INTEGER PRIMARY KEY, DKD_ID VARCHAR(50), DKD_NO VARCHAR(50), "
            "ExpeditorId INTEGER)")));
        // The row is tied to the declaration by DKD_ID; the number and the forwarder stay null and
        // have to be filled on unloading.
        ASSERT_TRUE(transp.executeScript(QStringLiteral("INSERT INTO TRAINS_VAG (DKD_ID) VALUES (?)"),
                                         {QString::fromLatin1(Nd)}));
    }
    // A global that the form uses on closing, so it is set before and emptied right after.
    gTranspDir = home.filePath(QStringLiteral("transp"));
    TdFormGeneral &f = open();
    f.ExpeditorIdMemo = 77;
    answers.push(MessageSeam::Yes);  // carry the forwarder over
    answers.push(MessageSeam::OK);   // what was carried over
    form->close();
    gTranspDir.clear();
    ASSERT_EQ(answers.shown().size(), 2);
    EXPECT_EQ(answers.texts().at(1), s("Справочный номер декларации, экспедитор (77): сведения из декларации внесены в "
                                       "соответствующую поездную передаточную ведомость (ППВ) (1)."));
    // Opened anew after the form has closed, so the values read are those that were stored in the
    // file.
    Database transp;
    ASSERT_TRUE(transp.open(home.filePath(QStringLiteral("transp/TRANSP.db")), {false, false, true}));
    auto row = Recordset::open(transp, QStringLiteral("SELECT DKD_NO, ExpeditorId FROM TRAINS_VAG"), Recordset::Snapshot);
    EXPECT_EQ(row->value(0).toString(), QStringLiteral("10005000/211226/0000001"));
    EXPECT_EQ(row->value(1).toInt(), 77);
    EXPECT_EQ(QENDeclarations::UsesVrkDatabase(), true); // closed again
}

// With the setting on, closing the form offers its consignor to the firms directory; ticking "Не проверять
// архив фирм" in the question turns the offer off until the program starts again.
TEST_F(TdFormFixture, TheFirmsArchiveIsOfferedAtUnloadOnlyWhenTheSettingIsOn)
{
    addDeclaration(1);
    // The directory has to be there before the form closes, since the offer compares the consignor
    // with it.
    openFirmsDatabase();
    const bool kept = gProcessFirmsOnUnload;
    // The order matters twice: the texts add up over the rounds, so the name must be missing
    // before it may appear, and the ticked answer of the second round switches the setting off.
    for (const bool on : {false, true}) {
        gProcessFirmsOnUnload = on;
        if (on)
            answers.push(MessageSeam::No, true); // not added, and the directory no longer checked
        open();
        form->close();
        const QString asked = answers.texts().join(QLatin1Char('|'));
        EXPECT_EQ(asked.contains(QStringLiteral("ООО Ромашка")), on) << asked.toStdString();
    }
    EXPECT_EQ(answers.unexpected(), 0);
    EXPECT_FALSE(gProcessFirmsOnUnload); // off until the program starts again
    gProcessFirmsOnUnload = kept;
}

TEST_F(TdFormFixture, TheGridsOfThePageShowTheirColumnCaptionsWholeInRowsOfTheBlanksLines)
{
    addDeclaration(1);
    TdFormGeneral &f = open();
    for (const char *name : {"grdPresDocs", "grdCarrierDrivers"}) {
        auto *grid = qobject_cast<TDBGrid *>(f.control(QString::fromLatin1(name)));
        ASSERT_TRUE(grid) << name;
        EXPECT_EQ(grid->RowHeight(), Twips::toPixels(TdFormLayout::RowTwips)) << name;
        const QFontMetrics metrics(grid->horizontalHeader()->font());
        int shown = 0;
        for (int c = 0; c < grid->ColumnCount(); ++c) {
            const TDBColumn column = grid->Columns(c);
            if (!column.Visible())
                continue;
            ++shown;
            // The width is measured in the font of the header itself, with 8 pixels added so that
            // the caption does not touch the edges.
            EXPECT_GE(column.Width(), metrics.horizontalAdvance(column.Caption()) + 8)
                << name << " " << column.Caption().toStdString();
        }
        // Hidden columns are skipped above, so a grid with all of them hidden would pass without
        // this count.
        EXPECT_GE(shown, 5) << name;
    }
}

TEST_F(TdFormFixture, TextsOfSeveralLinesShowAsManyWholeLinesAsTheirPlaceOnTheBlank)
{
    TdFormGeneral page;
    int checked = 0;
    for (const TdFormLayout::Cell &cell : TdFormLayout::cells()) {
        if (cell.kind != TdFormLayout::Kind::LongText)
            continue;
        auto *text = qobject_cast<QPlainTextEdit *>(page.control(TdFormLayout::controlName(cell.array, cell.index)));
        ASSERT_TRUE(text) << cell.field;
        ++checked;
        // Only the space for text counts: the inside of the frame less the margin of the document
        // above and below. With 60 pixels inside and a margin of 4, 52 remain.
        const int room = text->contentsRect().height() - 2 * int(text->document()->documentMargin());
        // Whole-number division drops a line that is cut: 52 pixels at a spacing of 17 give 3
        // lines.
        EXPECT_GE(room / text->fontMetrics().lineSpacing(), cell.lines) << cell.field;
        if (cell.lines == 1) { // no bar over the one line
            EXPECT_EQ(text->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff) << cell.field;
            EXPECT_EQ(text->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff) << cell.field;
        }
    }
    EXPECT_GE(checked, 10);
}

TEST_F(TdFormFixture, ALongTextPutIntoABoxIsShownFromItsStartAndATypedOneKeepsItsCaret)
{
    addDeclaration(1);
    TdFormGeneral &f = open();
    auto *box = qobject_cast<QLineEdit *>(f.control(QStringLiteral("tGoods_17")));
    ASSERT_TRUE(box);
    const QString longText = s("ВОДИТЕЛЬ ПЕТРОВ ИВАН СЕРГЕЕВИЧ, ПАСПОРТ 45 12 345678");
    for (int time = 0; time < 2; ++time) { // the same text put again moves the caret too
        // QLineEdit leaves the caret at the end after setText, which would show the tail of a long
        // text; the form has to bring it back to 0.
        box->setText(longText);
        EXPECT_EQ(box->cursorPosition(), 0) << time;
    }
    type(box, QStringLiteral("12"));
    EXPECT_EQ(box->text(), QStringLiteral("12"));
    // The caret stays behind the second digit; if typing also sent it back to 0, the next key
    // would go in front of the text.
    EXPECT_EQ(box->cursorPosition(), 2);
}

// The page grows once to the user's step: a form unloaded and loaded again keeps
// its grown page instead of growing a second time.
TEST_F(TdFormFixture, APageLoadedAgainIsNotScaledTwice)
{
    addDeclaration(1);
    // Set before open(), because the page is scaled while it is loaded.
    gUserScale = 6;
    TdFormGeneral &f = open();
    QWidget *box = f.control(QStringLiteral("RefNumber"));
    ASSERT_TRUE(box);
    const QRect grown = box->geometry();
    const double points = box->font().pointSizeF();
    // Unloads without destroying the form, so the same boxes, already grown, go through the
    // loading again when the form is shown.
    ASSERT_TRUE(f.Form_Unload());
    f.hide();
    f.show();
    gUserScale = 0;
    EXPECT_TRUE(f.IsLoaded);
    // Scaling that started from the present size would make the box and its font larger here; both
    // have to match what was noted after the first load.
    EXPECT_EQ(box->geometry(), grown);
    EXPECT_DOUBLE_EQ(box->font().pointSizeF(), points);
}
