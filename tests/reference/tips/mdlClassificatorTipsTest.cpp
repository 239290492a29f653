/*
 * Tests the tips shown while a country or a customs office is typed: the search, the frame that
 * shows the match, and the writing of the match into the form's boxes. A tip has to be shown
 * first, by countryTip or officeTip, because AcceptTip and ResolveCustomsBox work from the tip
 * found last, which is kept outside the form. Offices add a further step: when several share the
 * tip's name, a choice window opens, and an answerer set by the test plays the user in it. Matches
 * come from the global reference database, which the fixture fills from the program's script.
 */
#include "reference/tips/frmCustomsChoice.h"
#include "reference/tips/mdlClassificatorTips.h"

#include "reference/currency/CurrencyDb.h"

#include "shell/commands/SchemaTemplates.h"
#include "shell/databases/ProgramDatabases.h"

#include "foundation/db/Database.h"
#include "foundation/errors/PendingError.h"
#include "foundation/ui/BoundBoxes.h"

#include "support/TempHome.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

using namespace mdlClassificatorTips;

// A form as the declaration forms offer it to the tips: the page Frame1 with
// the tips frame and its label, a country box with its two code boxes and the
// office boxes of box 53.
class TipsForm : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(bool IsLostFocus MEMBER IsLostFocus)
public:
    TipsForm()
    {
        // The size counts in the placement test, where a box near the foot leaves no room under
        // it.
        resize(800, 600);
        frame1 = new QWidget(this);
        // The tips code is handed just a QWidget form and its boxes, so the object names, and the
        // IsLostFocus property, are how it can reach the rest of a form whose class it does not
        // know.
        frame1->setObjectName(QStringLiteral("Frame1"));
        frame1->setGeometry(0, 0, 800, 600);
        tips = new QGroupBox(QStringLiteral("Enter, если:"), frame1);
        tips->setObjectName(QStringLiteral("FrameTips"));
        tips->resize(320, 60);
        label = new QLabel(tips);
        label->setObjectName(QStringLiteral("TipsLabel"));
        tips->hide();
        country = box(20);
        code = box(50);
        abc2 = box(80);
        office = box(110);
        officeCode = box(140);
    }

    QLineEdit *box(int top)
    {
        auto *b = new QLineEdit(frame1);
        b->setGeometry(10, top, 200, 20);
        return b;
    }

    // Stands at true in normal work; ResolveCustomsBox lowers it while the choice window is open
    // and must raise it again.
    bool IsLostFocus = true;
    QWidget *frame1;
    QGroupBox *tips;
    QLabel *label;
    QLineEdit *country, *code, *abc2, *office, *officeCode;
};

class mdlClassificatorTipsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const QString file = home.filePath(QStringLiteral("NSI.db"));
        ASSERT_TRUE(SchemaTemplates::createFromScript(QStringLiteral("NSI"), file));
        // The tips code has no database parameter, so the database is given to it through this
        // global.
        gReferenceDb = std::make_unique<Database>();
        ASSERT_TRUE(gReferenceDb->open(file));
    }
    void TearDown() override
    {
        HideTips(&form);
        // The answerers set by tests capture local variables by reference. Left in place, one
        // would be called later with those variables gone.
        frmCustomsChoice::setAnswerer({});
        gReferenceDb.reset();
        // Runs after each test, so an error that the tips code swallowed but left pending fails
        // the test that caused it.
        EXPECT_FALSE(PendingError::isSet());
    }

    static void run(const QString &sql, const QVariantList &values = {})
    {
        ASSERT_TRUE(CurrencyDb::run(gReferenceDb.get(), sql, values)) << sql.toStdString();
    }
    // Hides the earlier tip before searching, so the label read back belongs to this search; no
    // match gives an empty text.
    QString countryTip(const QString &typed)
    {
        form.country->setText(typed);
        HideTips(&form);
        ShowCountryTips(&form, form.country);
        return form.label->text();
    }
    QString officeTip(const QString &typed)
    {
        form.office->setText(typed);
        HideTips(&form);
        ShowCustomsTips(&form, form.office);
        // isHidden and not isVisible, because the test form itself is never shown and its children
        // would count as invisible in any case.
        return form.tips->isHidden() ? QStringLiteral("(hidden)") : form.label->text();
    }

    TempHome home;
    TipsForm form;
};

TEST_F(mdlClassificatorTipsTest, ACodeTypedBeforeANameInCapitalsIsSkipped)
{
    // "276ГЕРМ" has no space and "276 Г" just one letter after it, so both stay whole, while "276
    // ГЕРМ" loses its code. "DE Ёлка" keeps its code although "de Герм" does not. What is left
    // comes back in capitals.
    const struct { const char *typed, *search; } rows[] = {
        {"276 ГЕРМ", "ГЕРМ"}, {"276ГЕРМ", "276ГЕРМ"}, {"герм", "ГЕРМ"}, {"ГЕРМ", "ГЕРМ"},
        {"276 Г", "276 Г"}, {"DE Ёлка", "DE ЁЛКА"}, {"de Герм", "ГЕРМ"},
    };
    for (const auto &r : rows)
        EXPECT_EQ(SearchText(QString::fromUtf8(r.typed)), QString::fromUtf8(r.search)) << r.typed;
}

TEST_F(mdlClassificatorTipsTest, ACountryTipIsTheFirstCountryInForceBeginningWithTheText)
{
    EXPECT_EQ(countryTip(QStringLiteral("герм")), QStringLiteral("Германия"));
    EXPECT_FALSE(form.tips->isHidden());
    EXPECT_EQ(countryTip(QStringLiteral("276 ГЕРМ")), QStringLiteral("Германия"));
    // The apostrophe is part of the name and must reach the query as data, not end a string in it.
    EXPECT_EQ(countryTip(QStringLiteral("Кот д'")), QStringLiteral("Кот д'Ивуар"));
    EXPECT_EQ(countryTip(QStringLiteral("ГЕРМЮ")), QString());
    // A typed "%" or "_" is a character, not a wildcard.
    EXPECT_EQ(countryTip(QStringLiteral("_ЕРМ")), QString());
    EXPECT_EQ(countryTip(QStringLiteral("%ания")), QString());
    // A country whose end of validity is today is no longer offered.
    run(QStringLiteral("INSERT INTO OKSMT (KOD, ABC2, KRNAIM, DATE_NIL) VALUES ('999', 'QQ', 'Ушедшая', ?)"),
        {QDateTime(QDate(2026, 12, 21), QTime())});
    // Ends one day after the program's today, 21 December 2026, so together with the row before it
    // this pins the limit: a country needs an end date later than today.
    run(QStringLiteral("INSERT INTO OKSMT (KOD, ABC2, KRNAIM, DATE_NIL) VALUES ('998', 'QR', 'Уходящая', ?)"),
        {QDateTime(QDate(2026, 12, 22), QTime())});
    EXPECT_EQ(countryTip(QStringLiteral("Ушед")), QString());
    EXPECT_EQ(countryTip(QStringLiteral("Уход")), QStringLiteral("Уходящая"));
}

TEST_F(mdlClassificatorTipsTest, ABlankBoxShowsNoTips)
{
    // Spaces alone count as blank. The frame is hidden from the start, so the check proves that
    // the call did not bring it up.
    form.country->setText(QStringLiteral("   "));
    ShowCountryTips(&form, form.country);
    EXPECT_TRUE(form.tips->isHidden());
    form.office->setText(QString());
    ShowCustomsTips(&form, form.office);
    EXPECT_TRUE(form.tips->isHidden());
}

TEST_F(mdlClassificatorTipsTest, TakingACountryTipWritesTheNameAndBothCodes)
{
    countryTip(QStringLiteral("ГЕРМ"));
    AcceptTip(&form, form.country, form.code, form.abc2);
    EXPECT_EQ(form.country->text(), QStringLiteral("Германия"));
    EXPECT_EQ(form.code->text(), QStringLiteral("276"));
    EXPECT_EQ(form.abc2->text(), QStringLiteral("DE"));
    // Text set by code has to be marked as changed like typed text, or the codes would be missing
    // from what is saved.
    EXPECT_TRUE(BoundBoxes::changed(form.code)) << "the written codes are saved with the document";
    // Without a tip the box keeps what was typed.
    countryTip(QStringLiteral("ГЕРМЮ"));
    AcceptTip(&form, form.country, form.code, form.abc2);
    EXPECT_EQ(form.country->text(), QStringLiteral("ГЕРМЮ"));
    // The code is still the one from Germany taken above: without a match nothing is written, and
    // nothing is cleared either.
    EXPECT_EQ(form.code->text(), QStringLiteral("276"));
}

TEST_F(mdlClassificatorTipsTest, AnOfficeTipShowsTheOfficesNameAndHidesWhenTypedInFull)
{
    EXPECT_EQ(officeTip(QStringLiteral("балт")), QStringLiteral("Балтийская таможня"));
    EXPECT_EQ(officeTip(QStringLiteral("Нет такой")), QStringLiteral("(hidden)"));
    // A name belonging to one office alone, so that typing it in full leaves nothing more to
    // offer.
    run(QStringLiteral("INSERT INTO KTAM1 (Counter, CODE, NAM1T, NamT) VALUES (900, '10999000', 'Особая таможня', "
                       "'Особая таможня')"));
    EXPECT_EQ(officeTip(QStringLiteral("Особая")), QStringLiteral("Особая таможня"));
    // The full name is recognised in small letters too, and the frame then stays hidden.
    EXPECT_EQ(officeTip(QStringLiteral("особая таможня")), QStringLiteral("(hidden)"));
    // An office whose end of validity is today is still offered; one that ended yesterday is not.
    run(QStringLiteral("INSERT INTO KTAM1 (Counter, CODE, NAM1T, NamT, DATAS) VALUES (901, '10998000', 'Сегодняшняя', "
                       "'Сегодняшняя таможня', ?)"),
        {QDateTime(QDate(2026, 12, 21), QTime())});
    run(QStringLiteral("INSERT INTO KTAM1 (Counter, CODE, NAM1T, NamT, DATAS) VALUES (902, '10997000', 'Вчерашняя', "
                       "'Вчерашняя таможня', ?)"),
        {QDateTime(QDate(2026, 12, 20), QTime())});
    // The limit differs from that of countries: DATAS is the last day an office is offered,
    // DATE_NIL the first day a country is not.
    EXPECT_EQ(officeTip(QStringLiteral("Сегодня")), QStringLiteral("Сегодняшняя таможня"));
    EXPECT_EQ(officeTip(QStringLiteral("Вчера")), QStringLiteral("(hidden)"));
    EXPECT_EQ(officeTip(QStringLiteral("_алт")), QStringLiteral("(hidden)"));
}

TEST_F(mdlClassificatorTipsTest, TheFrameStandsUnderTheBoxOrAboveItAtTheFormsFoot)
{
    countryTip(QStringLiteral("ГЕРМ"));
    // The box starts at 20 and is 20 high, so its last row is 39 and the frame has to start below
    // that.
    EXPECT_GT(form.tips->y(), form.country->geometry().bottom());
    // From 560 the box ends at 580; the frame, 60 high, would reach 640 on a page of 600, so it
    // has to go above.
    form.country->move(10, 560);
    countryTip(QStringLiteral("ГЕРМ"));
    EXPECT_LT(form.tips->geometry().bottom(), form.country->y());
}

TEST_F(mdlClassificatorTipsTest, OfficesSharingTheTipsNameAreChosenInTheChoiceWindow)
{
    QStringList lines;
    QString caption;
    // Runs in place of the user while ResolveCustomsBox waits for the window, so lines and caption
    // are filled by the time that call returns.
    frmCustomsChoice::setAnswerer([&](frmCustomsChoice &choice) {
        caption = choice.windowTitle();
        for (int i = 0; i < choice.TipsList->count(); ++i)
            lines << choice.TipsList->item(i)->text();
        EXPECT_FALSE(form.IsLostFocus) << "the form's own leaving of the box does not run meanwhile";
        // The third line is the post 10216110, neither the first line nor the office the tip
        // found, so the codes checked below can come from this choice alone.
        choice.TipsList->setCurrentRow(2);
        choice.Command1->click();
    });
    officeTip(QStringLiteral("Балт"));
    ResolveCustomsBox(&form, form.office, form.officeCode);
    EXPECT_EQ(caption, QStringLiteral("Выбор таможен"));
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines.at(0), QStringLiteral("Балтийская таможня (10216000)"));
    // The customs house of a post is its code with the three post places zeroed, not the last two.
    EXPECT_TRUE(lines.at(2).startsWith(QStringLiteral("Таможенный пост Морской порт Б")));
    EXPECT_TRUE(lines.at(2).endsWith(QStringLiteral("(10216110) таможни Балтийская таможня (10216000)")))
        << lines.at(2).toStdString();
    // Raised again once the window is closed; otherwise the form would go on ignoring that its
    // boxes are left.
    EXPECT_TRUE(form.IsLostFocus);
    EXPECT_EQ(form.officeCode->text(), QStringLiteral("10216110"));
    EXPECT_TRUE(form.office->text().startsWith(QStringLiteral("Таможенный пост Морской порт Б")));
    // The current tip follows the choice, so later readers of it get the post and not the customs
    // house first found.
    EXPECT_EQ(CurrentTip().value(QStringLiteral("CODE")).toString(), QStringLiteral("10216110"));
}

TEST_F(mdlClassificatorTipsTest, ASingleOfficeIsTakenAtOnceAndCutToTheBox)
{
    // Counts openings of the window; a name held by one office must be settled without it.
    int shown = 0;
    frmCustomsChoice::setAnswerer([&](frmCustomsChoice &) { ++shown; });
    // "Алтайская" has nine letters, so the cut at ten keeps the space after it. The code box has
    // its own limit and gets the code whole.
    form.office->setMaxLength(10);
    officeTip(QStringLiteral("Алтай"));
    ResolveCustomsBox(&form, form.office, form.officeCode);
    EXPECT_EQ(shown, 0);
    EXPECT_EQ(form.office->text(), QStringLiteral("Алтайская "));
    EXPECT_EQ(form.officeCode->text(), QStringLiteral("10605000"));
}

TEST_F(mdlClassificatorTipsTest, AChoiceClosedWithoutOkKeepsTheTipsOwnOffice)
{
    frmCustomsChoice::setAnswerer([](frmCustomsChoice &choice) {
        // Another line is selected before the window is closed, to show that a selection without
        // OK does not count.
        choice.TipsList->setCurrentRow(1);
        choice.reject();
    });
    officeTip(QStringLiteral("Шер"));
    ResolveCustomsBox(&form, form.office, form.officeCode);
    // The office found by the tip itself is written, so closing the window still fills both boxes.
    EXPECT_EQ(form.officeCode->text(), QStringLiteral("10005000"));
    EXPECT_EQ(form.office->text(), QStringLiteral("Шереметьевская таможня"));
}

} // namespace

#include "mdlClassificatorTipsTest.moc"
