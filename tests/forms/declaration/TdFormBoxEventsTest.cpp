/*
 * Drives the declaration form as a user would, with keystrokes, focus moves and clicks, and checks
 * how its boxes react. The fixture adds a reference database and sets global flags that the form's
 * checks depend on. Most tests open an active form, type into a box, move the focus to Gr06 to
 * leave it, and compare the messages added since a remembered count. Replies to questions have to
 * be queued before the action that asks them, because the question comes up while that action is
 * still running.
 */
#include "foundation/ui/BoundBoxes.h"
#include "TdFormFixture.h"

#include "documents/boxes/GrafaUtilities.h"
#include "forms/declaration/TdFormBoxEvents.h"
#include "foundation/ui/mdlStatusLine.h"
#include "foundation/ui/FormOptions.h"
#include "foundation/ui/frmAskParams.h"
#include "reference/classifiers/VrkInfoForm.h"
#include "support/ClassifierDescriptors.h"
#include "shell/settings/DirectorySettings.h"
#include "window/QENMDIForm.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>

#include <utility>

namespace {

QString s(const char *text) { return QString::fromUtf8(text); }

// The declaration form over the reference database of the program's schema (countries, customs offices).
class TdFormBoxEventsTest : public TdFormFixture
{
protected:
    // The base fixture goes first because the home directory used here belongs to it. The database
    // is created from the NSI script and then opened as the global reference database. A failed
    // ASSERT in SetUp keeps the test body from running. The old checking flag is stored before
    // checking is turned on.
    void SetUp() override
    {
        TdFormFixture::SetUp();
        const QString reference = home.filePath(QStringLiteral("NSI.db"));
        ASSERT_TRUE(SchemaTemplates::createFromScript(QStringLiteral("NSI"), reference));
        gReferenceDb = std::make_unique<Database>();
        ASSERT_TRUE(gReferenceDb->open(reference));
        m_savedChecking = gChecking;
        checkingOn = true;
    }

    // The answerers are dropped first because they are lambdas that capture locals of the finished
    // test by reference. The global flags and the reference database are then reset, so that
    // nothing carries over into the next test, and the base fixture is torn down last.
    void TearDown() override
    {
        frmAskParams::setAnswerer({});
        VrkInfoForm::setAnswerer({});
        gChecking = m_savedChecking;
        gReferenceDb.reset();
        gChoiceInProgress = false;
        TdFormFixture::TearDown();
    }

    // The declaration has to exist before the form opens over it. The window is made active
    // because Qt gives the keyboard focus only within the active window, and without that the
    // focus moves in these tests would trigger nothing.
    TdFormGeneral &openActive(int goodsCount = 1)
    {
        addDeclaration(goodsCount);
        TdFormGeneral &f = open();
        QApplication::setActiveWindow(&f);
        f.activateWindow();
        return f;
    }

    QWidget *box(const char *name) { return form->control(QString::fromLatin1(name)); }

    // Types into the box of that name.
    void type(const char *name, const QString &keys)
    {
        // The failed check returns from this helper only, not from the calling test. The call
        // below needs its leading colons because this member hides the free function of the same
        // name.
        ASSERT_TRUE(box(name)) << name;
        ::type(box(name), keys);
    }
    // Moving the focus into one box also makes the previous box lose it, and that loss is what
    // starts most of the checks under test.
    void focus(const char *name) { box(name)->setFocus(); }
    void key(const char *name, Qt::Key k) { QTest::keyClick(box(name), k); }

    // Gives null for a box of several lines, which is a QPlainTextEdit; such boxes have to be cast
    // separately.
    QLineEdit *lineBox(const char *name) { return qobject_cast<QLineEdit *>(box(name)); }

    // A reference, not a copy: assigning to it changes the global flag that the form reads.
    bool &checkingOn = gChecking;

private:
    bool m_savedChecking = false;
};

} // namespace

// --- box 1 ---

// A code of another journal's declarations offers to move the declaration there; the user may refuse.
TEST_F(TdFormBoxEventsTest, ProcedureAndTypeCodesOfAnotherJournalOfferTheMove)
{
    struct Case { const char *box; const char *typed; bool offered; };
    // The first two codes belong to the journal the declaration is already in, so they must not
    // offer a move; only the third one does.
    const Case cases[] {
        {"Gr01_2", "мтт", false}, // lower case still names the international transit: its own journal
        {"Gr01_2", "ВТТ", false},
        {"Gr01_0", "им", true},
    };
    Utilities::StoreRunningVersion();
    // the archive open is the working archive, which the main window's first activation checks
    const QString savedArchiveDir = std::exchange(gArchiveDir, home.path());
    // The guard puts the directory back on every way out of the test, including a failed ASSERT.
    const auto restoreArchiveDir = qScopeGuard([&] { gArchiveDir = savedArchiveDir; });
    QENMDIForm main; // the declaration is current in the main window, in the journal of kind 2
    makeCurrentIn(main);
    openActive();
    // A hidden widget cannot take the focus, so the box is shown before anything is typed into it.
    box("Gr01_2")->show();
    for (const Case &c : cases) {
        const qsizetype before = answers.texts().size();
        // A reply is queued only for the case that should ask. An unused one would stay in the
        // queue and could answer some later question.
        if (c.offered)
            answers.push(MessageSeam::Cancel);
        type(c.box, s(c.typed));
        focus("Gr06");
        const QString said = answers.texts().mid(before).join(QLatin1Char('|'));
        // Only the start of the text is compared, and against the flag, so the test fails both
        // when the offer is missing and when it appears without cause.
        EXPECT_EQ(said.startsWith(s("Указан тип декларации, соответствующий другому журналу.")), c.offered)
            << c.box << " " << c.typed << " " << said.toStdString();
    }
    EXPECT_EQ(value(QStringLiteral("SELECT TypeQEN FROM QENPRIM")).toString(), s("ТР")) << "refused: not moved";
    // Passing through after the save offers nothing.
    form->OnSave();
    const qsizetype before = answers.texts().size();
    focus("Gr01_0");
    focus("Gr06");
    EXPECT_EQ(answers.texts().size(), before);
    EXPECT_EQ(answers.unexpected(), 0) << answers.texts().join(QLatin1Char('|')).toStdString();
    form.reset(); // before the main window, which closes the document windows it leaves
}

// --- box 40 ---

TEST_F(TdFormBoxEventsTest, DocumentNumberWithoutTypeIsReportedUnlessTheTypeBoxIsNext)
{
    struct Case { const char *number; const char *type; const char *next; const char *message; };
    // Number and type have to be filled in together. With "123" and no type, going on to Gr40_3 is
    // silent because the user is about to enter the type, while going to Gr06 reports it missing.
    // With type "01" and no number, the number is reported instead, and with both filled nothing
    // is said.
    const Case cases[] {
        {"123", "", "Gr40_3", ""},
        {"123", "", "Gr06", "Не указан тип документа."},
        {"", "01", "Gr06", "Не указан номер документа."},
        {"123", "01", "Gr06", ""},
    };
    openActive();
    for (const Case &c : cases) {
        // The type is written directly, without entering its box, so that only the number box is
        // left in this loop.
        qobject_cast<QLineEdit *>(box("Gr40_3"))->setText(s(c.type));
        type("Gr40_0", s(c.number));
        // Writing the number again fixes the exact content whatever the typing left there. This
        // matters for the row with an empty number, which has no keys to press.
        qobject_cast<QLineEdit *>(box("Gr40_0"))->setText(s(c.number));
        const int before = int(answers.texts().size());
        focus(c.next);
        EXPECT_EQ(answers.texts().mid(before).join(QString()), s(c.message)) << c.number << "/" << c.type << "/" << c.next;
    }
    // Leaving a filled type box for anything but the number asks for the number.
    qobject_cast<QLineEdit *>(box("Gr40_0"))->clear();
    qobject_cast<QLineEdit *>(box("Gr40_3"))->setText(QStringLiteral("09"));
    focus("Gr40_3");
    const int before = int(answers.texts().size());
    focus("Gr06");
    // Comparing the whole list requires exactly one message, not just the presence of this one.
    EXPECT_EQ(answers.texts().mid(before), QStringList {s("Не указан номер документа.")});
    EXPECT_EQ(answers.shown().last().style, MessageSeam::Exclamation);
}

// --- carrier and representative ---

TEST_F(TdFormBoxEventsTest, ShortCarrierCountryIsReportedOnlyWhileCheckingAndNoChoiceRuns)
{
    struct Case { bool checking; bool choosing; bool message; };
    // Only the first row, with checking on and no choice running, may report. The other two each
    // change one of these conditions, so either alone is enough to silence the message.
    const Case cases[] {{true, false, true}, {false, false, false}, {true, true, false}};
    openActive();
    for (const Case &c : cases) {
        checkingOn = c.checking;
        gChoiceInProgress = c.choosing;
        // The box is not empty here: a code of two characters is already reported as not filled
        // in. It is typed anew in each round so that every case leaves a freshly edited box.
        type("tTransporter_3", QStringLiteral("RU"));
        const int before = int(answers.texts().size());
        focus("Gr06");
        EXPECT_EQ(answers.texts().mid(before).join(QString()),
                  c.message ? s("Поле 'Код страны перевозчика' должно быть обязательно заполнено.") : QString())
            << c.checking << c.choosing;
    }
}

TEST_F(TdFormBoxEventsTest, CarrierInnIsConfirmedOnceAndAskedAgainAfterCancelOrMismatch)
{
    openActive();
    QStringList answersTyped; // "" cancels
    int asked = 0;
    // Plays the user in the confirmation dialog and counts how often it opens. An empty answer, or
    // an empty queue, presses Cancel; anything else is entered and accepted with OK.
    frmAskParams::setAnswerer([&](frmAskParams &f) {
        ++asked;
        const QString answer = answersTyped.isEmpty() ? QString() : answersTyped.takeFirst();
        if (answer.isEmpty()) {
            f.CancelButton->click();
        } else {
            f.Text1.at(1)->setText(answer);
            f.OKButton->click();
        }
    });
    // Enters the box and leaves it again without typing, to see whether the INN already there is
    // asked about once more.
    auto leaveInn = [this] {
        focus("tTransporter_0");
        focus("Gr06");
    };
    type("tTransporter_0", QStringLiteral("7701234567"));
    // The answer is queued before the focus moves because the dialog opens during that move.
    answersTyped << QStringLiteral("7701234567");
    focus("Gr06");
    EXPECT_EQ(asked, 1);
    leaveInn();
    EXPECT_EQ(asked, 1) << "a confirmed INN is not asked again";

    type("tTransporter_0", QStringLiteral("7709999999"));
    // The answer differs from the typed 7709999999, so the dialog is counted, the error is
    // reported and the INN stays unconfirmed.
    answersTyped << QStringLiteral("7700000000");
    focus("Gr06");
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(answers.texts().last(), s("При вводе кода ИНН допущена ошибка"));
    answersTyped << QString(); // cancel
    leaveInn();
    EXPECT_EQ(asked, 3) << "a mismatch asks again";
    // The queue is empty now, so this round is cancelled as well and the count goes from 3 to 4.
    leaveInn();
    EXPECT_EQ(asked, 4) << "a cancelled confirmation asks again";
    // After a cancelled confirmation no INN may be remembered as confirmed, or the next visit to
    // the box would not ask.
    EXPECT_EQ(form->findChild<TdFormBoxEvents *>()->carrierInnMemo(), QString());

    // The INN is still unconfirmed at this point, so only the switched-off checking can keep the
    // count at 4.
    checkingOn = false;
    leaveInn();
    EXPECT_EQ(asked, 4);
}

TEST_F(TdFormBoxEventsTest, TypingTheRepresentativeForgetsTheChosenForwarder)
{
    openActive();
    form->ExpeditorIdMemo = 42;
    // setPlainText also emits textChanged, so the form cannot rely on that signal alone to tell
    // the user's typing from its own writing.
    qobject_cast<QPlainTextEdit *>(box("tTransporter_8"))->setPlainText(QStringLiteral("из выбора"));
    EXPECT_EQ(form->ExpeditorIdMemo, 42) << "the program's own writing keeps it";
    type("tTransporter_8", QStringLiteral("ООО"));
    EXPECT_EQ(form->ExpeditorIdMemo, 0);
}

// --- weights ---

TEST_F(TdFormBoxEventsTest, NetAboveGrossOffersASwapEvenWithoutAChange)
{
    openActive();
    auto *gross = qobject_cast<QLineEdit *>(box("tWeight_0"));
    auto *net = qobject_cast<QLineEdit *>(box("tWeight_1"));
    gross->setText(QStringLiteral("10"));
    net->setText(QStringLiteral("25"));
    // With neither box marked as edited, the question that follows can only come from passing
    // through the weight box.
    gross->setModified(false);
    net->setModified(false);
    // Answering No leaves the gross weight at 10 and the net weight at 25, although the net is
    // still the larger.
    answers.push(MessageSeam::No);
    focus("tWeight_0");
    focus("Gr06");
    EXPECT_EQ(answers.texts(), QStringList {s("Вес брутто меньше веса нетто!\nПоменять местами?")});
    EXPECT_EQ(gross->text(), QStringLiteral("10"));

    // With gross 5 and net 25, Yes swaps the two, so the boxes end up with 25 and 5.
    answers.push(MessageSeam::Yes);
    type("tWeight_0", QStringLiteral("5"));
    focus("Gr06");
    EXPECT_EQ(gross->text(), QStringLiteral("25"));
    EXPECT_EQ(net->text(), QStringLiteral("5"));
    EXPECT_EQ(answers.unexpected(), 0);
}

// --- one heaviest goods item ---

TEST_F(TdFormBoxEventsTest, OneHeaviestItemModeRemindsWithOneItemAndNeedsTheOthersDeleted)
{
    openActive(1);
    auto *check = qobject_cast<QCheckBox *>(box("chkOnlyOneGds"));
    ASSERT_TRUE(check);
    // click() sends the signals of a real click, whereas setChecked would not emit clicked.
    check->click();
    EXPECT_TRUE(check->isChecked());
    ASSERT_EQ(answers.texts().size(), 1);
    EXPECT_TRUE(answers.texts().first().startsWith(s("Не забудьте заполнить\n")));
    EXPECT_EQ(answers.shown().first().style, MessageSeam::Information);

    // Turning the mode off asks whether the totals should be recounted, and the question comes up
    // inside the click, so the reply has to be waiting.
    answers.push(MessageSeam::Yes);
    check->click();
    EXPECT_FALSE(check->isChecked());
    EXPECT_EQ(answers.texts().last(), s("Пересчитать итоги количества, стоимости и веса товаров?"));
}

// Several items, saved and counted first: the mode stays off while the user keeps them all.
TEST_F(TdFormBoxEventsTest, OneHeaviestItemModeStaysOffWhileSeveralItemsAreKept)
{
    openActive(3);
    auto *check = qobject_cast<QCheckBox *>(box("chkOnlyOneGds"));
    ASSERT_TRUE(check);
    answers.push(MessageSeam::No);
    check->click();
    // The click itself has already ticked the box, so refusing the deletion has to untick it
    // again.
    EXPECT_FALSE(check->isChecked());
    // Two messages are expected in order: the offer to delete the other items, answered with No,
    // and then the notice of what is needed before the mode can be turned on.
    ASSERT_EQ(answers.texts().size(), 2);
    EXPECT_EQ(answers.texts().first(), s("Автоматически удалить все товары, кроме одного - с наибольшим весом?"));
    EXPECT_TRUE(answers.texts().last().startsWith(s("Перед включением режима")));
    EXPECT_EQ(answers.shown().last().style, MessageSeam::Exclamation);
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM QENDOP")).toInt(), 3);
}

// Yes keeps only the heaviest item and turns the mode on.
TEST_F(TdFormBoxEventsTest, OneHeaviestItemModeKeepsTheHeaviestItemOnYes)
{
    openActive(3);
    // Item 2 gets a weight of 40 and the others 5, so the heaviest is neither the first nor the
    // last item and cannot be picked by position alone.
    run(QStringLiteral("UPDATE QENDOP SET G35 = CASE G32 WHEN 2 THEN 40 ELSE 5 END"));
    auto *check = qobject_cast<QCheckBox *>(box("chkOnlyOneGds"));
    ASSERT_TRUE(check);
    answers.push(MessageSeam::Yes, false); // without counting the totals first
    check->click();
    EXPECT_TRUE(check->isChecked());
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM QENDOP")).toInt(), 1);
    // The surviving item is renumbered: it now has G32 = 1 but still carries 8400000002, the code
    // of the former item 2.
    EXPECT_EQ(value(QStringLiteral("SELECT G33 FROM QENDOP WHERE G32 = 1")).toString(), QStringLiteral("8400000002"));
    EXPECT_EQ(answers.unexpected(), 0) << answers.texts().join(QLatin1Char('|')).toStdString();
}

// --- F5 and double clicks ---

// F5 opens the sub-tables of the box rules, which are not part of the program yet: it changes nothing.
TEST_F(TdFormBoxEventsTest, F5ChangesNothingYet)
{
    openActive();
    for (const char *name : {"Gr18_1", "tTnvedCode"}) {
        const QString before = lineBox(name)->text();
        // The box gets the focus first, so that the key arrives as it would when the user works in
        // that box.
        focus(name);
        key(name, Qt::Key_F5);
        EXPECT_EQ(lineBox(name)->text(), before) << name;
    }
    EXPECT_TRUE(answers.texts().isEmpty());
}

// A double click opens the box's classifier, with a choice in progress for the carrier's boxes; the boxes
// whose sub-table editors belong to the box rules open nothing yet.
TEST_F(TdFormBoxEventsTest, DoubleClicksOpenTheClassifierOfTheBox)
{
    // The expected text is the field whose classifier opened, followed by "+choosing" if a choice
    // was in progress at that moment; an empty text means that nothing opened.
    struct Case { const char *box; const char *opened; };
    const Case cases[] {
        {"Gr06", "G06"},
        {"tTransporter_1", "G501+choosing"},
        {"tTransporter_8", "FAGENTNAME+choosing"}, // a box of several lines
        {"tExporter_1", "G022"},
        {"Gr18_0", ""},
        {"tGoods_1", ""},
        {"tGoods_18", ""},
        {"RefNumber", ""},
    };
    QList<ClassifierDescriptors::Row> rows;
    // Descriptors are also supplied for fields that no case expects, such as G181 and G07, so an
    // opening that should not happen has an entry to find. Each query names its field as the
    // column alias, which the answerer reads back.
    for (const char *field : {"G06", "G501", "FAGENTNAME", "G022", "G181", "G318", "AddG312", "G07"})
        rows.append({QStringLiteral("QENPRIMFORMNEW"), QString::fromLatin1(field),
                     QStringLiteral("SELECT KOD AS %1 FROM EDIZM").arg(QString::fromLatin1(field)), QString()});
    const ClassifierDescriptors descriptors(home.filePath(QStringLiteral("SYSQEN.db")), rows);
    QString opened;
    VrkInfoForm::setAnswerer([&opened](VrkInfoForm &browser) {
        // Splitting "SELECT KOD AS G06 FROM EDIZM" at spaces and counting from zero makes part 3
        // the alias, G06. The flag is read here, while the classifier is open, because it is
        // lowered again afterwards.
        opened = browser.SQLStmt.section(QLatin1Char(' '), 3, 3) + (gChoiceInProgress ? "+choosing" : "");
    });
    openActive();
    for (const Case &c : cases) {
        // Cleared for each case, or a box that should open nothing would show the result of the
        // previous one.
        opened.clear();
        focus(c.box);
        auto *lines = qobject_cast<QPlainTextEdit *>(box(c.box));
        // A QPlainTextEdit receives its mouse events through its viewport, so the double click is
        // sent there for a box of several lines.
        QTest::mouseDClick(lines ? lines->viewport() : box(c.box), Qt::LeftButton);
        EXPECT_EQ(opened, QString::fromLatin1(c.opened)) << c.box;
    }
    EXPECT_FALSE(gChoiceInProgress);
}

// --- dates ---

TEST_F(TdFormBoxEventsTest, TwoDigitYearsOfEveryDateBoxAreShownAndSavedInThisCentury)
{
    const char *const dateBoxes[] {"tDate_1", "tDate_17", "tDate_4", "tDate_13", "tDate_5"};
    openActive();
    for (const char *name : dateBoxes) {
        // Six digits are read as day, month and two-digit year: 150324 becomes 15.03.2024 when the
        // box is left.
        type(name, QStringLiteral("150324"));
        focus("Gr06");
        EXPECT_EQ(qobject_cast<QLineEdit *>(box(name))->text(), QStringLiteral("15.03.2024")) << name;
    }
    form->OnSave();
    for (const char *column : {"G542", "D50_DATE", "A_DLIC", "DeclContractDate"})
        EXPECT_EQ(value(QStringLiteral("SELECT %1 FROM QENPRIM").arg(QString::fromLatin1(column))).toDate(),
                  QDate(2024, 3, 15))
            << column;
    // Four of the five dates are saved with the declaration in QENPRIM; the fifth belongs to the
    // goods item and is looked up in QENDOP.
    EXPECT_EQ(value(QStringLiteral("SELECT G441D FROM QENDOP WHERE G32=1")).toDate(), QDate(2024, 3, 15));

    // A year written out as 19yy that the century rule puts in this century is shown as it will be saved.
    type("tDate_17", QStringLiteral("01022030"));
    focus("Gr06");
    EXPECT_EQ(qobject_cast<QLineEdit *>(box("tDate_17"))->text(), QStringLiteral("01.02.2030"));
    // 1930 is shown as 2030 while 1950 below stays as typed, so the rule's dividing year lies
    // after 30 and no later than 50.
    type("tDate_17", QStringLiteral("01021930"));
    focus("Gr06");
    EXPECT_EQ(qobject_cast<QLineEdit *>(box("tDate_17"))->text(), QStringLiteral("01.02.2030"));
    type("tDate_17", QStringLiteral("01021950"));
    focus("Gr06");
    EXPECT_EQ(qobject_cast<QLineEdit *>(box("tDate_17"))->text(), QStringLiteral("01.02.1950"));

    // 31 February does not exist, so leaving the box has to report the date instead of changing it
    // into another one.
    type("tDate_1", QStringLiteral("310299"));
    focus("Gr06");
    EXPECT_TRUE(answers.texts().join(QString()).contains(s("Неверная дата")));
}

// --- look-ups on leaving ---

// The office code of box 53 brings the office's name from the reference data; an unknown code leaves it.
TEST_F(TdFormBoxEventsTest, OfficeCodeBringsItsName)
{
    openActive();
    // The code is looked up in the reference database that SetUp created, so the expected name
    // comes from the NSI script and not from this test.
    type("Gr53_1", QStringLiteral("10005000"));
    focus("Gr06");
    EXPECT_EQ(GrafaUtilities::GetGrafaText(QStringLiteral("G53"), form.get()), s("Шереметьевская таможня"));
    type("Gr53_1", QStringLiteral("99999999"));
    focus("Gr06");
    EXPECT_EQ(GrafaUtilities::GetGrafaText(QStringLiteral("G53"), form.get()), s("Шереметьевская таможня"));
}

// Typing a country's name shows the tip of the reference data under the box; Enter takes it with its codes.
TEST_F(TdFormBoxEventsTest, CountryTipsFollowTypingAndEnterTakesTheTipWithItsCode)
{
    openActive();
    // Four lower-case letters are enough to find the country, so the match ignores case and works
    // on part of the name.
    type("tCountry_1", s("герм"));
    // isHidden() looks at the frame's own state, while isVisible() would also depend on whether
    // its parents are shown.
    EXPECT_FALSE(box("FrameTips")->isHidden());
    key("tCountry_1", Qt::Key_Return);
    // The name and both codes are joined so that one comparison covers all three boxes that Enter
    // fills.
    EXPECT_EQ(lineBox("tCountry_1")->text() + QLatin1Char('/') + GrafaUtilities::GetGrafaText(QStringLiteral("G17C"), form.get())
                  + QLatin1Char('/') + GrafaUtilities::GetGrafaText(QStringLiteral("G17C_ABC2"), form.get()),
              s("Германия/276/DE"));
    EXPECT_TRUE(box("FrameTips")->isHidden());

    // The frame is shown by hand, without typing, so that the check below tests only the leaving
    // of the box.
    box("FrameTips")->show();
    focus("tCountry_1");
    focus("Gr06");
    EXPECT_TRUE(box("FrameTips")->isHidden()) << "leaving the box hides the tips";
}

TEST_F(TdFormBoxEventsTest, CommodityCodeWarnsOfATwinItemWhileChecking)
{
    openActive(2);
    // This is the code the second of the two items already carries, so the warning has to name it.
    type("tTnvedCode", QStringLiteral("8400000002"));
    focus("Gr06");
    EXPECT_TRUE(answers.texts().join(QString()).contains(QStringLiteral("8400000002"))) << answers.texts().join(QString()).toStdString();

    // Without checking, even a changed code must add no message when the box is left.
    checkingOn = false;
    const qsizetype before = answers.texts().size();
    type("tTnvedCode", QStringLiteral("8400000001"));
    focus("Gr06");
    EXPECT_EQ(answers.texts().size(), before);
}

// Typing an office's name shows the tip; Enter writes the office's name and code, Escape closes the tips.
TEST_F(TdFormBoxEventsTest, CustomsTipsResolveOnEnterAndCloseOnEscape)
{
    openActive();
    // The office is found by its abbreviation, and Enter then replaces the typed letters with the
    // full name.
    type("Gr53_0", s("фтс"));
    EXPECT_FALSE(box("FrameTips")->isHidden());
    key("Gr53_0", Qt::Key_Left); // no letter: nothing is looked up, the tips stay
    EXPECT_FALSE(box("FrameTips")->isHidden());
    key("Gr53_0", Qt::Key_Return);
    EXPECT_TRUE(box("FrameTips")->isHidden());
    EXPECT_EQ(lineBox("Gr53_0")->text(), s("Федеральная таможенная служба"));
    EXPECT_TRUE(GrafaUtilities::GetGrafaText(QStringLiteral("G531"), form.get()).startsWith(QStringLiteral("10000")));

    // The code box is emptied so that a code written by the next Enter would be noticed.
    lineBox("Gr53_1")->clear();
    key("Gr53_0", Qt::Key_Return); // tips closed: Enter resolves nothing
    EXPECT_EQ(GrafaUtilities::GetGrafaText(QStringLiteral("G531"), form.get()), QString());
    type("Gr53_0", s("шер"));
    EXPECT_FALSE(box("FrameTips")->isHidden());
    key("Gr53_0", Qt::Key_Escape);
    EXPECT_TRUE(box("FrameTips")->isHidden());
    // Escape only closes the tips: the code emptied above has to stay empty, so no office was
    // taken.
    EXPECT_EQ(GrafaUtilities::GetGrafaText(QStringLiteral("G531"), form.get()), QString());
}

TEST_F(TdFormBoxEventsTest, BoxAOffersAutoFillOnTheStatusLineWhenTheLicenceBoxIsClosed)
{
    QLabel status;
    // The status line keeps a pointer to this local label, so it has to be detached on the last
    // line before the label is destroyed.
    mdlStatusLine::setStatusLabel(&status);
    openActive();
    qobject_cast<QLineEdit *>(box("GrA_3"))->setText(QStringLiteral("10005020"));
    struct Case { bool licenceHidden; const char *box; bool hint; };
    // The hint needs both a closed GrA_1 and the focus in GrA_4 or GrA_0. The third row opens
    // GrA_1 and the last one enters GrA_3, and neither may show it.
    const Case cases[] {{true, "GrA_4", true}, {true, "GrA_0", true}, {false, "GrA_4", false}, {true, "GrA_3", false}};
    for (const Case &c : cases) {
        box("GrA_1")->setVisible(!c.licenceHidden);
        // Leaving for Gr06 first makes the next focus move a real entry into the box. The status
        // text is then written anew, so a hint from the previous case cannot remain.
        focus("Gr06");
        mdlStatusLine::SetStatusText(QStringLiteral("Графа А"));
        focus(c.box);
        EXPECT_EQ(status.text().endsWith(s(", F9 - автозаполнение")), c.hint) << c.box;
    }
    mdlStatusLine::setStatusLabel(nullptr);
}
