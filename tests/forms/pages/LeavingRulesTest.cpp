// The rules that run as the user leaves a box of a page form, on a small page of the destination kind.
#include "PageFormFixture.h"

#include "documents/kinds/DocumentKinds.h"
#include "forms/commands/mdlButtonsEdit.h"
#include "forms/pages/PageLayout.h"
#include "foundation/ui/FormOptions.h"
#include "foundation/ui/frmAskParams.h"
#include "reference/currency/CurrencyDb.h"

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace {

const QString kNd = QStringLiteral("10005000/231226/0000002");
// Passed to openDocument and returned by DocId(), so that the open document and the form agree on
// its kind.
constexpr int kTirAtDestination = 10;

// A cut-down page with just the boxes the rules read or fill. It is a function static, built on
// first use, so the reference stays valid for each form made from it. The rules find boxes by
// field name, so renaming a field here takes its rule out of the test.
const PageLayout::Page &rulesPage()
{
    static const PageLayout::Page page = PageLayout::make({
        {"Frame2", 13, "Frame1", "Таможня назначения",
         {{"UNLOADSIGN", "tQen", 11, false, "Признак разгрузки"}, {"PRIM", "tQen", 0, false, "Примечание"}}},
        {"Frame2", 0, "Frame1", "Перевозчик",
         {{"CNTRYDRIVE", "tTransporter", 15, false, "Страна"}, {"INN_DRIVER", "tTransporter", 6, false, "ИНН"}}},
        {"Frame2", 14, "Frame1", "Доставка",
         {{"GA3", "tCustom", 5, false, "Код поста места"}, {"GA1", "tCustom", 7, false, "Адрес места"},
          {"KODT_OTPR", "tCustom", 14, false, "Код таможенного органа"}}},
        {"Frame2", 3, "Frame1", "Товар",
         {{"TA_DOC", "tCarrier", 2, true, "тип:"}, {"N_GTD", "tQen", 15, true, "Документ: номер:"},
          {"G221", "tGoods", 41, true, "Валюта"}, {"G42", "tGoods", 42, true, "Стоимость"},
          {"G35", "tGoods", 43, true, "Вес брутто"}, {"N_RECEIVER", "tGoods", 44, true, "Таможня назначения"}}},
        {"Frame2", 5, "Frame1", "Итоги",
         {{"G222", "tQen", 41, false, "Общая стоимость"}, {"G222_NTFR", "tQen", 42, false, "Стоимость получателя 1"},
          {"G35_NTF", "tQen", 43, false, "Общий вес"}}},
    });
    return page;
}

class RulesPageForm : public PageDocForm
{
public:
    RulesPageForm() : PageDocForm(QStringLiteral("RulesPageForm"), QStringLiteral("МДП"), rulesPage().table())
    {
        // Stands in the frame of UNLOADSIGN, whose control name joins the frame name and its index
        // 13. The frame owns the list as its Qt parent. It is not a box of the page, so leave()
        // finds it by the object name set below.
        auto *list = new QListWidget(control(QStringLiteral("Frame2_13")));
        list->setObjectName(QStringLiteral("List1"));
        list->setGeometry(400, 4, 60, 20);
    }
    int DocId() const override { return kTirAtDestination; }
    using PageDocForm::Form_Activate;
};

class LeavingRulesTest : public PageFormFixture
{
protected:
    void SetUp() override
    {
        PageFormFixture::SetUp();
        // Rows go in before the document is opened, so that the form loads them. This INN is the
        // loaded value against which a typed one counts as changed.
        run(QStringLiteral("INSERT INTO jTIR6 (ND, INN_DRIVER) VALUES (?, '7701000000')"), {kNd});
        run(QStringLiteral("INSERT INTO jGDS6 (ND, G32) VALUES (?, 1)"), {kNd});
        openDocument(kTirAtDestination, kNd);
        // gChecking is a global shared with other tests: its value is kept here and put back in
        // TearDown. It is switched on before the form appears, so the rules see it from the first
        // focus change.
        m_checking = gChecking;
        gChecking = true;
        form = showActive<RulesPageForm>();
    }
    void TearDown() override
    {
        // An answerer set by a test captures that test's locals by reference, and those are gone
        // by now, so it is dropped before the form is destroyed.
        frmAskParams::setAnswerer({});
        gChecking = m_checking;
        form.reset();
        gReferenceDb.reset();
        PageFormFixture::TearDown();
    }

    // Types the text into the box of the field and leaves it for the box of next.
    void leave(const char *field, const QString &text, const char *next = "PRIM")
    {
        type(box(*form, field), text);
        if (text.isEmpty())
            QTest::keyClick(box(*form, field), Qt::Key_Delete); // the whole text is selected
        // The cast gives both branches of the conditional the same pointer type.
        QWidget *target = std::string(next) == "List1" ? form->findChild<QWidget *>(QStringLiteral("List1"))
                                                        : static_cast<QWidget *>(box(*form, next));
        // Moving the focus is what runs the rule of the box being left; the target matters too,
        // since some rules look at where the user goes.
        target->setFocus();
    }

    std::unique_ptr<RulesPageForm> form;
    bool m_checking = false;
};

TEST_F(LeavingRulesTest, UnloadSignTakesOnlyItsCodesUnlessTheListIsChosen)
{
    const QString wrong = QStringLiteral("Неверное значение в поле 'Признак разгрузки'. Воспользуйтесь классификатором (F4).");
    // A lower-case p passes like a capital would, and so does an empty box. The same wrong X warns
    // on the way to PRIM but not on the way to List1, where the user is about to pick a code.
    const struct { const char *text; const char *next; bool warns; } cases[] {
        {"X", "PRIM", true}, {"p", "PRIM", false}, {"N", "PRIM", false}, {"", "PRIM", false}, {"X", "List1", false},
    };
    for (const auto &c : cases) {
        // A new answerer for each case, so its texts hold the messages of that case alone.
        ScriptedAnswerer answers;
        leave("UNLOADSIGN", QString::fromUtf8(c.text), c.next);
        EXPECT_EQ(answers.texts(), c.warns ? QStringList {wrong} : QStringList {}) << c.text << " " << c.next;
        if (c.warns) {
            EXPECT_EQ(answers.shown().value(0).style, 48);
        }
        // Empties the box so that the next case doesn't start from this one's text.
        box(*form, "UNLOADSIGN")->clear();
    }
}

TEST_F(LeavingRulesTest, DocumentTypeAndNumberAreNamedInPairs)
{
    const QString noNumber = QStringLiteral("Не указан номер документа.");
    const QString noType = QStringLiteral("Не указан тип документа.");
    // One answerer serves the whole test, so its list grows and each comparison covers the
    // messages so far.
    ScriptedAnswerer answers;
    leave("TA_DOC", QStringLiteral("02011"), "N_GTD"); // on into the number box: no word yet
    EXPECT_TRUE(answers.texts().isEmpty());
    leave("N_GTD", QString(), "PRIM");                  // the number left empty
    EXPECT_EQ(answers.texts(), QStringList {noNumber});
    // Both boxes are empty after this step, which calls for no message; the exact list checked
    // after the next step confirms it.
    leave("TA_DOC", QString(), "PRIM");
    leave("N_GTD", QStringLiteral("12345"), "PRIM");    // a number without its type
    EXPECT_EQ(answers.texts(), (QStringList {noNumber, noType}));
    leave("TA_DOC", QStringLiteral("02011"), "PRIM");   // both filled
    EXPECT_EQ(answers.texts().size(), 2);
}

// Leaving the INN box with a changed value opens a dialog in which it is typed a second time. A
// repeat that differs gives an error and leaves the value unconfirmed; a matching one is accepted
// and not asked for again.
TEST_F(LeavingRulesTest, ChangedDriverInnIsTypedAgain)
{
    QStringList asked;
    QString answer = QStringLiteral("7701999999");
    // Takes the user's place in the dialog: records its label texts, fills the second entry and
    // presses OK. It captures answer by reference, so assigning a new value further down changes
    // what the next dialog receives.
    frmAskParams::setAnswerer([&](frmAskParams &dialog) {
        QStringList texts;
        for (const QLabel *label : dialog.findChildren<QLabel *>())
            texts << label->text();
        asked << texts.join(QLatin1Char('|'));
        dialog.Text1.at(1)->setText(answer);
        dialog.OKButton->click();
    });
    ScriptedAnswerer answers;
    leave("INN_DRIVER", QStringLiteral("7701000000")); // as loaded: nothing asked
    EXPECT_TRUE(asked.isEmpty());
    // The dialog repeats 7701999999, one digit off from what was typed, so the error is shown.
    leave("INN_DRIVER", QStringLiteral("7701999990"));
    EXPECT_EQ(answers.texts(), QStringList {QStringLiteral("При вводе кода ИНН допущена ошибка")});
    answer = QStringLiteral("7701999990");
    // Typing the same INN again opens the dialog a second time, because the first attempt was
    // never confirmed. Now the repeat matches.
    leave("INN_DRIVER", QStringLiteral("7701999990"));
    EXPECT_EQ(asked.size(), 2);
    EXPECT_TRUE(asked.value(0).contains(QStringLiteral("Подтвердите, пожалуйста, введенный код ИНН"))) << asked.value(0).toStdString();
    leave("INN_DRIVER", QStringLiteral("7701999990")); // confirmed: not asked again
    EXPECT_EQ(asked.size(), 2);
    // Still just the one error from the mismatch.
    EXPECT_EQ(answers.texts().size(), 1);
}

TEST_F(LeavingRulesTest, CarriersCountryIsRequiredOnlyWhileChecking)
{
    ScriptedAnswerer answers;
    leave("CNTRYDRIVE", QStringLiteral("RU"));
    // The message names the field by a title of its own, not by the caption "Страна" that the page
    // gives the box.
    EXPECT_EQ(answers.texts(), QStringList {QStringLiteral("Поле 'Код страны перевозчика' должно быть обязательно заполнено.")});
    // With the global off, leaving the same box adds no message, so the count stays at 1. TearDown
    // puts the earlier value back.
    gChecking = false;
    leave("CNTRYDRIVE", QStringLiteral("BY"));
    EXPECT_EQ(answers.texts().size(), 1);
}

TEST_F(LeavingRulesTest, OfficeAddressComesFromTheClassifierAskingOverAnotherText)
{
    const QString file = home.filePath(QStringLiteral("NSI.db"));
    ASSERT_TRUE(SchemaTemplates::createFromScript(QStringLiteral("NSI"), file));
    // The classifier is opened from the temporary home through the global that the lookup uses;
    // TearDown releases it after the form.
    gReferenceDb = std::make_unique<Database>();
    ASSERT_TRUE(gReferenceDb->open(file));
    ASSERT_TRUE(CurrencyDb::run(gReferenceDb.get(),
                                QStringLiteral("INSERT INTO KTAM1 (CODE, NamT, ADRTAM, STRANA2) VALUES "
                                               "('10130090', 'Московский т/п', 'г. Москва, ул. Ткацкая, 1', 'RU')")));
    box(*form, "GA3")->setFocus();
    // The two answers are for the second and third calls. The first finds an empty box and asks
    // nothing, so it must not use up the No.
    ScriptedAnswerer answers {{MessageSeam::No, MessageSeam::Yes}};
    mdlButtons::FillDestCustomsAddress(form.get(), QStringLiteral("10130090"), QString(), QStringLiteral("GA1"));
    EXPECT_EQ(box(*form, "GA1")->text(), QStringLiteral("г. Москва, ул. Ткацкая, 1")); // empty: filled at once
    EXPECT_TRUE(answers.shown().isEmpty());

    box(*form, "GA1")->setText(QStringLiteral("склад"));
    mdlButtons::FillDestCustomsAddress(form.get(), QStringLiteral("10130090"), QString(), QStringLiteral("GA1"));
    EXPECT_EQ(box(*form, "GA1")->text(), QStringLiteral("склад")); // No keeps it
    // The same call with the box still holding "склад"; this time the queued Yes lets the
    // classifier's address replace it.
    mdlButtons::FillDestCustomsAddress(form.get(), QStringLiteral("10130090"), QString(), QStringLiteral("GA1"));
    EXPECT_EQ(box(*form, "GA1")->text(), QStringLiteral("г. Москва, ул. Ткацкая, 1"));
    // Three calls, two questions. Each quotes the office code and the address it would put in, as
    // the full text below shows.
    ASSERT_EQ(answers.shown().size(), 2);
    EXPECT_EQ(answers.shown().at(0).text,
              QStringLiteral("Заполнить \"адрес таможни\"\r\nзначением из классификатора\r\nпо коду поста 10130090?"
                             "\r\n\r\nг. Москва, ул. Ткацкая, 1"));
    EXPECT_EQ(answers.shown().at(0).style, 36);
    // The address set by code has to be saved like typed text.
    form->OnSave();
    EXPECT_EQ(value(QStringLiteral("SELECT GA1 FROM jTIR6")).toString(), QStringLiteral("г. Москва, ул. Ткацкая, 1"));
}

// A changed value, weight, currency or office of a goods item, or a consignee's total, offers the
// total it adds to; Yes computes it into its box, No leaves the box as it is.
TEST_F(LeavingRulesTest, ChangedGoodsValuesOfferTheirTotals)
{
    const QString cost = QStringLiteral("Пересчитать \"Общая стоимость товаров\"?");
    const QString weight = QStringLiteral("Пересчитать \"Общий вес товаров\"?");
    const QString all = QStringLiteral("Пересчитать итоги количества, стоимости и веса товаров?");
    // The form is not reset between cases, so order matters. Accepting the offer for G42 = 100
    // puts 100 into G222, and the No after G222_NTFR leaves it there. Accepting the one for G35 =
    // 50 fills G35_NTF. Currency 84, unlike 840, brings no question, and N_RECEIVER offers to
    // recompute all totals together.
    const struct { const char *field; const char *text; int answer; QString asked; } cases[] {
        {"G221", "840", MessageSeam::No, cost},        {"G221", "84", MessageSeam::No, QString()},
        {"G42", "100", MessageSeam::Yes, cost},        {"G222_NTFR", "5", MessageSeam::No, cost},
        {"G35", "50", MessageSeam::Yes, weight},       {"N_RECEIVER", "2", MessageSeam::No, all},
        {"G35", "50", MessageSeam::Yes, QString()}, // not changed: nothing asked
    };
    for (const auto &c : cases) {
        ScriptedAnswerer answers {{c.answer}};
        // For the repeated G35 case the box already holds 50. The focus only passes through it
        // without a key being typed, so nothing has changed and the queued Yes goes unused.
        if (box(*form, c.field)->text() == QString::fromLatin1(c.text)) {
            box(*form, c.field)->setFocus();
            box(*form, "PRIM")->setFocus();
        } else {
            leave(c.field, QString::fromLatin1(c.text));
        }
        EXPECT_EQ(answers.texts(), c.asked.isEmpty() ? QStringList {} : QStringList {c.asked}) << c.field << " " << c.text;
    }
    // Only the two accepted offers have touched the totals: 100 from G42 and 50 from G35.
    EXPECT_EQ(box(*form, "G222")->text(), QStringLiteral("100"));
    EXPECT_EQ(box(*form, "G35_NTF")->text(), QStringLiteral("50"));
}

// --- box 7 of the export page: the date of the registration number; its container box ---

const QString kPageNd = QStringLiteral("10005000/231226/0000003");

// Holds the number box G07, its date box G542, PRIM as a neutral place to move to, and a goods
// frame with the container box.
const PageLayout::Page &numberPage()
{
    static const PageLayout::Page page = PageLayout::make({
        {"Frame2", 1, "Frame1", "Транзитная декларация",
         {{"G07", "tQen", 1, false, "№"}, {"G542", "tDate", 2, false, "Дата оформления:"},
          {"PRIM", "tQen", 0, false, "Примечание"}}},
        {"Frame2", 3, "Frame1", "Товар", {{"G3161", "tGoods", 0, true, "Контейнеры"}}},
    });
    return page;
}

class NumberPageForm : public PageDocForm
{
public:
    NumberPageForm() : PageDocForm(QStringLiteral("NumberPageForm"), QStringLiteral("ВТТ"), numberPage().table()) {}
    // The same kind as SetUp passes to openDocument.
    int DocId() const override { return gcPril8; }
    using PageDocForm::Form_Activate;
};

class NumberDateTest : public PageFormFixture
{
protected:
    void SetUp() override
    {
        PageFormFixture::SetUp();
        // The document and one goods item have to exist before it is opened; the container box
        // belongs to that item.
        run(QStringLiteral("INSERT INTO jPRIL8 (ND) VALUES (?)"), {kPageNd});
        run(QStringLiteral("INSERT INTO jPGDS8 (ND, G32) VALUES (?, 1)"), {kPageNd});
        openDocument(gcPril8, kPageNd);
        m_checking = gChecking;
        gChecking = true;
        form = showActive<NumberPageForm>();
    }
    void TearDown() override
    {
        // Puts the global back, then destroys the form before the base fixture ends what the form
        // was opened on.
        gChecking = m_checking;
        form.reset();
        PageFormFixture::TearDown();
    }
    std::unique_ptr<NumberPageForm> form;
    bool m_checking = false;
};

// Leaving a changed box 7 writes the date of its number into an empty G542 or one the user goes
// into, asks before replacing another date and leaves the same date alone; a two-digit year is
// of this century.
TEST_F(NumberDateTest, TheDateOfTheNumberGoesIntoTheDateBox)
{
    const QString asked = QStringLiteral("Заполнить автоматически дату оформления 01.01.2024?");
    // The date is the middle part of the number. 0101 has no year, so G542 stays empty; 010124 is
    // read as day, month and year; 20240101 is read with the year first. With 05.05.2025 in the
    // box, going to PRIM asks and follows the answer, while going into G542 replaces it unasked,
    // so the queued No is unused. The numbers all differ in their last part, so each case really
    // changes G07.
    const struct { const char *number; const char *before; const char *next; int answer; const char *after; bool asks; } cases[] {
        {"10005000/0101/0000007", "", "PRIM", MessageSeam::No, "", false},
        {"10005000/010124/0000001", "", "PRIM", MessageSeam::No, "01.01.2024", false},
        {"10005000/010124/0000002", "01.01.2024", "PRIM", MessageSeam::No, "01.01.2024", false},
        {"10005000/010124/0000003", "05.05.2025", "PRIM", MessageSeam::No, "05.05.2025", true},
        {"10005000/010124/0000004", "05.05.2025", "PRIM", MessageSeam::Yes, "01.01.2024", true},
        {"10005000/010124/0000005", "05.05.2025", "G542", MessageSeam::No, "01.01.2024", false},
        {"10005000/20240101/0000006", "", "PRIM", MessageSeam::No, "01.01.2024", false},
    };
    for (const auto &c : cases) {
        ScriptedAnswerer answers {{c.answer}};
        // Set before the number is typed, because the rule compares against the date that stands
        // in the box when G07 is left.
        box(*form, "G542")->setText(QString::fromLatin1(c.before));
        type(box(*form, "G07"), QString::fromLatin1(c.number));
        box(*form, c.next)->setFocus();
        EXPECT_EQ(box(*form, "G542")->text(), QString::fromLatin1(c.after)) << c.number;
        EXPECT_EQ(answers.texts(), c.asks ? QStringList {asked} : QStringList {}) << c.number;
    }
    form->OnSave();
    // The last case leaves 01.01.2024 in the box, and it is stored as a date and time at midnight.
    EXPECT_EQ(value(QStringLiteral("SELECT G542 FROM jPRIL8")).toDateTime(), QDateTime(QDate(2024, 1, 1), QTime(0, 0)));
}

// A container number with a wrong check digit is warned of on leaving and kept as typed.
TEST_F(NumberDateTest, AWrongContainerNumberIsWarnedOfAndKept)
{
    // The last digit is the check digit. Letters count as C=13, S=30, Q=28, U=32, and positions
    // weigh 1, 2, 4 up to 512, so CSQU305438 sums to 6185. Its remainder by 11 is 3, so the first
    // number is right and the one ending in 4 is wrong.
    for (const char *number : {"CSQU3054383", "CSQU3054384"}) {
        ScriptedAnswerer answers;
        type(box(*form, "G3161"), QString::fromLatin1(number));
        box(*form, "PRIM")->setFocus();
        // Of the two numbers only the wrong one ends in 4.
        const bool wrong = QByteArray(number).endsWith('4');
        EXPECT_EQ(answers.texts().size(), wrong ? 1 : 0) << number;
        if (wrong) {
            // Just the prefix is compared, which leaves the rest of the wording free to change.
            EXPECT_TRUE(answers.texts().value(0).startsWith(QStringLiteral("Проверка: ")))
                << answers.texts().value(0).toStdString();
        }
        // Holds for both numbers: the warning informs the user and never alters the text.
        EXPECT_EQ(box(*form, "G3161")->text(), QString::fromLatin1(number));
    }
}

} // namespace
