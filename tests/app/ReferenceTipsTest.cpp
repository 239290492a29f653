#include "ProgramHome.h"

#include "reference/tips/frmCustomsChoice.h"

#include "forms/declaration/TdFormGeneral.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

namespace {

class ReferenceTips : public ProgramHome
{
protected:
    void TearDown() override
    {
        frmCustomsChoice::setAnswerer({});
        ProgramHome::TearDown();
    }

    bool tipsShown() const { return control("FrameTips") && !control("FrameTips")->isHidden(); }
    QString tip() const { return box<QLabel>("TipsLabel") ? box<QLabel>("TipsLabel")->text() : QString(); }

    static void enter(QWidget *box)
    {
        QTest::keyClick(box, Qt::Key_Return);
        settle();
    }

    // Saves and reads the header column of the document back from the archive.
    QString savedHeader(const QString &nd, const char *column)
    {
        return stored(QStringLiteral("SELECT %1 FROM QENPRIM WHERE ND=?").arg(QLatin1String(column)), {nd}).toString();
    }
};

} // namespace

// Typing the start of a country's name shows it under the box; Enter writes the
// name, its numeric code and its letters, which the archive keeps.
TEST_F(ReferenceTips, TypedCountryNameIsTakenFromTheTipWithItsCodes)
{
    const QString nd = newDocument(0);
    ASSERT_TRUE(declarationForm());
    QWidget *country = control("tCountry_1");
    ASSERT_TRUE(country);
    type(country, u("ГЕРМ"));
    ASSERT_TRUE(tipsShown());
    EXPECT_EQ(tip(), u("Германия"));
    QLabel *label = box<QLabel>("TipsLabel");
    EXPECT_TRUE(QRect(QPoint(0, 0), control("FrameTips")->size()).contains(label->geometry()))
        << "the frame shows the whole tip";
    EXPECT_GE(label->width(), label->sizeHint().width());
    enter(country);
    EXPECT_FALSE(tipsShown());
    EXPECT_EQ(box<QLineEdit>("tCountry_1")->text(), u("Германия"));
    EXPECT_EQ(box<QLineEdit>("tCountryCode_1")->text(), QStringLiteral("276"));
    EXPECT_EQ(box<QLineEdit>("tCountryCode_2")->text(), QStringLiteral("DE"));
    trigger("cmdSave");
    EXPECT_EQ(savedHeader(nd, "G17B"), u("Германия"));
    EXPECT_EQ(savedHeader(nd, "G17C"), QStringLiteral("276"));
    EXPECT_EQ(savedHeader(nd, "G17C_ABC2"), QStringLiteral("DE"));
    EXPECT_TRUE(answers.shown().isEmpty()) << answers.texts().join(QLatin1Char('|')).toStdString();
}

// Three offices share the short name "Шереметьевская": Enter on the tip of box 53
// lists them in "Выбор таможен", and the chosen post goes into the box with its code.
TEST_F(ReferenceTips, EnterOnAnOfficeTipSharedByThreeOfficesOffersTheChoice)
{
    QStringList lines;
    frmCustomsChoice::setAnswerer([&lines](frmCustomsChoice &choice) {
        for (int i = 0; i < choice.TipsList->count(); ++i)
            lines << choice.TipsList->item(i)->text();
        choice.TipsList->setCurrentRow(1);
        choice.Command1->click();
    });
    const QString nd = newDocument(0);
    ASSERT_TRUE(declarationForm());
    QWidget *office = control("Gr53_0");
    ASSERT_TRUE(office);
    type(office, u("Шер"));
    ASSERT_TRUE(tipsShown());
    EXPECT_EQ(tip(), u("Шереметьевская таможня"));
    enter(office);
    EXPECT_EQ(lines, (QStringList {u("Шереметьевская таможня (10005000)"),
                                   u("Таможенный пост Аэропорт Шереметьево (грузовой) (10005020) таможни "
                                     "Шереметьевская таможня (10005000)"),
                                   u("Таможенный пост Аэропорт Шереметьево (пассажирский) (10005030) таможни "
                                     "Шереметьевская таможня (10005000)")}));
    EXPECT_FALSE(tipsShown());
    EXPECT_EQ(box<QLineEdit>("Gr53_1")->text(), QStringLiteral("10005020"));
    EXPECT_TRUE(u("Таможенный пост Аэропорт Шереметьево (грузовой)").startsWith(box<QLineEdit>("Gr53_0")->text()));
    EXPECT_FALSE(box<QLineEdit>("Gr53_0")->text().isEmpty());
    trigger("cmdSave");
    EXPECT_EQ(savedHeader(nd, "G531"), QStringLiteral("10005020"));
    EXPECT_EQ(savedHeader(nd, "G53"), box<QLineEdit>("Gr53_0")->text());
    EXPECT_TRUE(answers.shown().isEmpty()) << answers.texts().join(QLatin1Char('|')).toStdString();
}

// The office's name that leaving its code puts into box 53 is the document's: saved with
// it and shown again when the declaration is opened.
TEST_F(ReferenceTips, TheOfficeNameOfATypedCodeIsSavedAndShownOnReopening)
{
    const QString nd = newDocument(0);
    ASSERT_TRUE(declarationForm());
    QLineEdit *code = box<QLineEdit>("Gr53_1");
    ASSERT_TRUE(code);
    type(code, QStringLiteral("10206000"));
    QTest::keyClick(code, Qt::Key_Tab);
    settle();
    EXPECT_EQ(box<QLineEdit>("Gr53_0")->text(), u("Выборгская таможня"));
    trigger("cmdSave");
    EXPECT_EQ(savedHeader(nd, "G531"), QStringLiteral("10206000"));
    EXPECT_EQ(savedHeader(nd, "G53"), u("Выборгская таможня"));
    closeDocumentWindows();
    openFromJournal(nd);
    ASSERT_TRUE(declarationForm());
    EXPECT_EQ(box<QLineEdit>("Gr53_0")->text(), u("Выборгская таможня"));
    EXPECT_TRUE(answers.shown().isEmpty()) << answers.texts().join(QLatin1Char('|')).toStdString();
}
