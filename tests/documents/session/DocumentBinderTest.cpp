#include "forms/declaration/TdFormFixture.h"
#include "StatementLog.h"

#include "documents/session/DocumentBinder.h"
#include "foundation/db/DataControl.h"
#include "foundation/ui/BoundBoxes.h"
#include "foundation/text/mdlDecimalInString.h"

#include <QCheckBox>
#include <QTest>

namespace {

// A small document form over the session of the fixture's declaration:
// header boxes over its header row and goods boxes over its first goods row.
class DocumentBinderTest : public TdFormFixture
{
protected:
    void SetUp() override
    {
        TdFormFixture::SetUp();
        mdlDecimalInString::SetLocaleDecimalSeparator(QStringLiteral(","));
        addDeclaration(2);
        head.recordset = session->header()->clone();
        head.recordset->moveFirst();
        goodsRow.recordset = goods->clone();
        goodsRow.recordset->moveFirst();
        places = box("tPlaces", &head, "G05");
        packages = box("tPackages", &head, "G06");
        day = box("tDate_1", &head, "G542");
        reference = box("tReference", &head, "G07");
        weight = box("tWeight", &goodsRow, "G35");
        code = box("tCode", &goodsRow, "G33");
        address = new QPlainTextEdit(&page);
        binder.addMapping(address, &head, QStringLiteral("G022"));
        binder.setForm(&page);
        binder.show(head);
        binder.show(goodsRow);
    }

    void TearDown() override
    {
        mdlDecimalInString::SetLocaleDecimalSeparator(QString());
        head.recordset.reset();
        goodsRow.recordset.reset();
        TdFormFixture::TearDown();
    }

    QLineEdit *box(const char *name, DataControl *data, const char *column)
    {
        auto *edit = new QLineEdit(&page);
        edit->setObjectName(QString::fromLatin1(name));
        binder.addMapping(edit, data, QString::fromLatin1(column));
        return edit;
    }

    static void typeInto(QLineEdit *edit, const QString &text)
    {
        edit->setText(text);
        edit->setModified(true);
    }

    void save(bool *refused = nullptr)
    {
        binder.submit(*session, {{&head, false, -1}, {&goodsRow, true, goodsRow.recordset->bookmark()}}, refused);
    }

    QWidget page;
    DataControl head;
    DataControl goodsRow;
    DocumentBinder binder;
    QLineEdit *places = nullptr;
    QLineEdit *packages = nullptr;
    QLineEdit *day = nullptr;
    QLineEdit *reference = nullptr;
    QLineEdit *weight = nullptr;
    QLineEdit *code = nullptr;
    QPlainTextEdit *address = nullptr;
};

} // namespace

TEST_F(DocumentBinderTest, ChangedBoxesAreWrittenAndEmptiedNumbersAndDatesBecomeNull)
{
    EXPECT_EQ(binder.column(packages), QStringLiteral("G06"));
    EXPECT_EQ(binder.source(weight), &goodsRow);
    EXPECT_EQ(binder.source(&page), nullptr);
    typeInto(reference, QStringLiteral("new"));
    typeInto(packages, QString());
    typeInto(day, QStringLiteral("  .  .    "));
    address->setPlainText(QStringLiteral("Тверь\nул. Мира"));
    address->document()->setModified(true);
    typeInto(weight, QStringLiteral("1,5"));
    EXPECT_TRUE(binder.changed(head));
    EXPECT_TRUE(binder.changed(goodsRow));
    save();
    EXPECT_TRUE(answers.shown().isEmpty());
    EXPECT_EQ(value(QStringLiteral("SELECT G07 FROM QENPRIM")).toString(), QStringLiteral("new"));
    EXPECT_TRUE(value(QStringLiteral("SELECT G06 FROM QENPRIM")).isNull());
    EXPECT_TRUE(value(QStringLiteral("SELECT G542 FROM QENPRIM")).isNull());
    EXPECT_EQ(value(QStringLiteral("SELECT G022 FROM QENPRIM")).toString(), QStringLiteral("Тверь\r\nул. Мира"));
    EXPECT_EQ(value(QStringLiteral("SELECT G35 FROM QENDOP WHERE G32=1")).toDouble(), 1.5);
    EXPECT_EQ(value(QStringLiteral("SELECT G35 FROM QENDOP WHERE G32=2")).toString(), QString());
    EXPECT_TRUE(packages->text().isEmpty());
    EXPECT_TRUE(day->text().isEmpty());
    EXPECT_FALSE(binder.changed(head));
    EXPECT_FALSE(binder.changed(goodsRow));
}

TEST_F(DocumentBinderTest, NumbersTypedWithStrayCharactersAreCorrectedOrRefusedWithAMessage)
{
    typeInto(places, QStringLiteral("12a5"));
    typeInto(packages, QStringLiteral("шт"));
    save();
    ASSERT_EQ(answers.texts().size(), 2) << answers.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(answers.texts().contains(
        QStringLiteral("При сохранении документа было откорректировано нечисловое значение в поле G05")));
    EXPECT_TRUE(answers.texts().contains(QStringLiteral("Должно быть число в поле 'G06'!")));
    EXPECT_EQ(value(QStringLiteral("SELECT G05 FROM QENPRIM")).toInt(), 12);
    EXPECT_EQ(places->text(), QStringLiteral("12"));
    // A typo is never stored: the column keeps its value, the box what was typed, still to save.
    EXPECT_EQ(value(QStringLiteral("SELECT G06 FROM QENPRIM")).toInt(), 5);
    EXPECT_EQ(packages->text(), QStringLiteral("шт"));
    EXPECT_TRUE(BoundBoxes::changed(packages));
}

TEST_F(DocumentBinderTest, ARowWithAValueItsColumnCannotHoldKeepsItsChangesAndTheOtherRowIsSaved)
{
    typeInto(places, QStringLiteral("40000")); // box 5 holds at most 32767
    typeInto(reference, QStringLiteral("REF"));
    typeInto(code, QStringLiteral("8501"));
    bool refused = false;
    save(&refused);
    EXPECT_TRUE(refused);
    EXPECT_TRUE(answers.shown().isEmpty());
    EXPECT_EQ(value(QStringLiteral("SELECT G07 FROM QENPRIM")).toString(), QStringLiteral("10005000/211226/0000001"));
    EXPECT_EQ(value(QStringLiteral("SELECT G33 FROM QENDOP WHERE G32=1")).toString(), QStringLiteral("8501"));
    EXPECT_TRUE(binder.changed(head));
    EXPECT_FALSE(binder.changed(goodsRow));

    typeInto(places, QStringLiteral("4")); // corrected: the header's changes go in now
    save(&refused);
    EXPECT_FALSE(refused);
    EXPECT_EQ(value(QStringLiteral("SELECT G07 || G05 FROM QENPRIM")).toString(), QStringLiteral("REF4"));
}

TEST_F(DocumentBinderTest, NothingChangedOrNoRowsWritesNothing)
{
    StatementLog log(*gArchiveDb);
    save();
    typeInto(reference, QStringLiteral("kept"));
    head.recordset.reset();
    goodsRow.recordset.reset();
    binder.submit(*session, {{&head, false, -1}, {&goodsRow, true, 0}});
    EXPECT_TRUE(log.writes().isEmpty()) << log.writes().join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(answers.shown().isEmpty());
    EXPECT_EQ(reference->text(), QStringLiteral("kept"));
}

TEST_F(DocumentBinderTest, TheFormsBoxesAreAnsweredForByItsBinderWhileItLives)
{
    auto *frame = new QWidget(&page);
    auto *inFrame = new QLineEdit(frame);
    binder.addMapping(inFrame, &head, QStringLiteral("G08"));
    EXPECT_EQ(DocumentBinder::of(inFrame), &binder);
    EXPECT_EQ(BoundBoxes::column(inFrame), QStringLiteral("G08"));
    EXPECT_EQ(BoundBoxes::data(weight), &goodsRow);
    EXPECT_TRUE(BoundBoxes::column(frame).isEmpty());

    // A dialog's box names its column without a binder.
    QWidget dialog;
    auto *plain = new QLineEdit(&dialog);
    BoundBoxes::bind(plain, QStringLiteral("CUSTCODE"));
    EXPECT_EQ(BoundBoxes::column(plain), QStringLiteral("CUSTCODE"));
    EXPECT_EQ(BoundBoxes::data(plain), nullptr);
    EXPECT_EQ(DocumentBinder::of(plain), nullptr);

    // A binder that goes before its form leaves no answer behind.
    {
        DocumentBinder passing;
        passing.setForm(&dialog);
        passing.addMapping(plain, &head, QStringLiteral("G07"));
        EXPECT_EQ(BoundBoxes::column(plain), QStringLiteral("G07"));
    }
    EXPECT_EQ(BoxBindings::of(plain), nullptr);
    EXPECT_EQ(BoundBoxes::column(plain), QStringLiteral("CUSTCODE"));
}

TEST_F(DocumentBinderTest, ABoxMarkedByTheProgramCountsAndShowingARecordAgainClearsTheMarks)
{
    EXPECT_FALSE(binder.changed(head));
    // Marked without a change of its text (a rule decided the shown value is to be saved).
    BoundBoxes::setChanged(reference, true);
    EXPECT_TRUE(binder.changed(head));
    typeInto(weight, QStringLiteral("3"));
    binder.show(goodsRow);
    binder.show(head);
    EXPECT_FALSE(binder.changed(head));
    EXPECT_FALSE(binder.changed(goodsRow));

    typeInto(reference, QStringLiteral("R1"));
    StatementLog log(*gArchiveDb);
    save();
    EXPECT_EQ(value(QStringLiteral("SELECT G07 FROM QENPRIM")).toString(), QStringLiteral("R1"));
    EXPECT_FALSE(binder.changed(head));
    const qsizetype afterFirst = log.writes().size();
    save(); // the saved box is no longer among the changed ones
    EXPECT_EQ(log.writes().size(), afterFirst) << log.writes().join(QLatin1Char('\n')).toStdString();
}

// Showing a record leaves each box as setting its text would, whether or not
// the text differs: what was typed is undone for good, the cursor stands at
// the end, nothing is selected, and a record of other fields shows its own.
TEST_F(DocumentBinderTest, ShowingARecordAgainLeavesEachBoxAsSettingItsTextWould)
{
    const QString shown = packages->text();
    ASSERT_EQ(shown, QStringLiteral("5"));
    QTest::keyClicks(packages, QStringLiteral("7"));
    QTest::keyClick(packages, Qt::Key_Backspace); // the text as shown, an undo step behind it
    ASSERT_EQ(packages->text(), shown);
    ASSERT_TRUE(packages->isUndoAvailable());
    reference->setSelection(0, 3);
    binder.show(head);
    EXPECT_EQ(packages->text(), shown);
    EXPECT_FALSE(packages->isUndoAvailable());
    EXPECT_FALSE(packages->isModified());
    EXPECT_FALSE(reference->hasSelectedText());
    reference->setCursorPosition(0);
    binder.show(head);
    EXPECT_EQ(reference->cursorPosition(), reference->text().size());

    // Another recordset with the columns elsewhere: each box finds its own.
    run(QStringLiteral("UPDATE QENPRIM SET G06 = 9"));
    head.recordset = Recordset::open(*gArchiveDb, QStringLiteral("SELECT G07, G06, ND FROM QENPRIM"));
    ASSERT_TRUE(head.recordset && head.recordset->hasCurrent());
    binder.show(head);
    EXPECT_EQ(packages->text(), QStringLiteral("9"));
    EXPECT_EQ(reference->text(), QStringLiteral("10005000/211226/0000001"));
}

// The boxes changed since shown are kept apart from the rest of the form: a box whose record is
// shown again leaves them while a box of another record stays, and it comes back when typed into
// again, as often as that happens.
TEST_F(DocumentBinderTest, TheChangedBoxesStayRightAcrossShowsAndTypingAgain)
{
    typeInto(reference, QStringLiteral("A"));
    typeInto(weight, QStringLiteral("2"));
    binder.show(head); // the reference leaves the changed boxes, the weight stays
    EXPECT_FALSE(binder.changed(head));
    EXPECT_TRUE(binder.changed(goodsRow));
    for (const char *text : {"B", "C"}) {
        typeInto(reference, QString::fromLatin1(text));
        typeInto(places, QStringLiteral("7"));
        binder.show(head);
        typeInto(reference, QString::fromLatin1(text));
    }
    EXPECT_TRUE(binder.changed(head));
    save();
    EXPECT_EQ(value(QStringLiteral("SELECT G07 FROM QENPRIM")).toString(), QStringLiteral("C"));
    EXPECT_NE(value(QStringLiteral("SELECT G05 FROM QENPRIM")).toInt(), 7); // shown again before the save
    EXPECT_EQ(value(QStringLiteral("SELECT G35 FROM QENDOP WHERE G32=1")).toDouble(), 2.0);
    EXPECT_FALSE(binder.changed(head));
    EXPECT_FALSE(binder.changed(goodsRow));

    StatementLog log(*gArchiveDb);
    save();
    EXPECT_TRUE(log.writes().isEmpty()) << log.writes().join(QLatin1Char('\n')).toStdString();
    typeInto(reference, QStringLiteral("D"));
    save();
    EXPECT_EQ(value(QStringLiteral("SELECT G07 FROM QENPRIM")).toString(), QStringLiteral("D"));
}
