/*
 * Plays the user in the currency windows and checks what they return, say and store. A window
 * opened modally calls a static answerer, and the callback types, clicks and closes in the user's
 * place, so it has to be installed before the window is opened and cleared afterwards.
 * CurrencyHome supplies the databases and settings, home.setLocal fills the workplace's list
 * (VAL_LOCAL) and home.archive the dated rates (VALUTA). ScriptedAnswerer replies to message boxes
 * and keeps their texts, so a test can also prove that no further question was asked.
 */
#include "reference/currency/CurrencyHome.h"

#include "reference/currency/CurrencyDb.h"
#include "reference/currency/ValDatesForm.h"
#include "reference/currency/ValutaForm.h"
#include "reference/currency/frmAddValuta.h"
#include "reference/currency/mdlValuta.h"
#include "reference/currency/mdlValutaAdd.h"

#include "foundation/db/Recordset.h"
#include "foundation/errors/MessageSeam.h"
#include "foundation/grid/TDBGrid.h"
#include "foundation/registry/clsRegistry.h"
#include "foundation/ui/frmAskParams.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace mdlValuta;

namespace {

// Gives an empty string when the form has no recordset or no current row, so a comparison with a
// code fails plainly instead of reading a missing row.
QString currentCode(ValutaForm &form)
{
    Recordset *rs = form.data().recordset.get();
    return rs && rs->hasCurrent() ? rs->value(QStringLiteral("Code")).toString() : QString();
}

// VAL_LOCAL keeps the lists of several workplaces in one table, so a count without WorkPlace would
// mix them.
int localRows(const CurrencyHome &home, const char *workPlace)
{
    return home.value(QStringLiteral("SELECT COUNT(*) FROM VAL_LOCAL WHERE WorkPlace = ?"), {QLatin1String(workPlace)}).toInt();
}

// Ties the form's static answerer to a scope. The destructor clears it even when a failed ASSERT
// leaves the test early, so a callback holding references to dead local variables is not left
// behind for the next test.
struct AnswerWith
{
    explicit AnswerWith(ValutaForm::Answerer answerer) { ValutaForm::setAnswerer(std::move(answerer)); }
    ~AnswerWith() { ValutaForm::setAnswerer({}); }
};

} // namespace

TEST(ValutaForm, OpensOnTheInitialCodeAndAnswersTheRowConfirmed)
{
    CurrencyHome home;
    home.setLocal(QStringLiteral("978"), 101.5, 0, QDate(2026, 12, 19)); // a nominal of 0 answers 1
    QString first;
    // The callback runs once for each ChooseValuta below, so the second call overwrites first.
    AnswerWith answer([&](ValutaForm &form) {
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Курсы Валют"));
        first = currentCode(form);
        form.Confirm();
    });
    ChosenValuta chosen;
    ASSERT_TRUE(ChooseValuta(QStringLiteral("978"), QDate(), chosen));
    EXPECT_EQ(first, QStringLiteral("978"));
    EXPECT_EQ(chosen.code, QStringLiteral("978"));
    EXPECT_EQ(chosen.abbr, QStringLiteral("EUR"));
    EXPECT_DOUBLE_EQ(chosen.cours, 101.5);
    EXPECT_EQ(chosen.kol, 1);
    EXPECT_EQ(chosen.date, QStringLiteral("19.12.2026"));
    // "97" is not a complete code and matches no currency, so the window opens at the top of the
    // list instead of failing.
    ASSERT_TRUE(ChooseValuta(QStringLiteral("97"), QDate(), chosen));
    EXPECT_EQ(first, QStringLiteral("000")); // the first row of the list
}

TEST(ValutaForm, CurrenciesTheProgramUsesCannotBeDeleted)
{
    CurrencyHome home;
    // Making 756 the document's currency puts it among the codes in use, next to the four others
    // in the loop.
    gValutaDoc().setCode(QStringLiteral("756"));
    // Gives workplace 02 its own row for the yen, to show later that a deletion at workplace 01
    // leaves it alone.
    CurrencyDb::run(&home.vrk(), QStringLiteral("INSERT INTO VAL_LOCAL (WorkPlace, KOD, KRNAIM) VALUES ('02', '392', 'Иена')"));
    for (const char *code : {"643", "000", "978", "840", "756"}) {
        // A new answerer for each code keeps texts() down to the one message of that refusal.
        ScriptedAnswerer answers;
        DelCurrency(QLatin1String(code));
        EXPECT_EQ(answers.texts(), QStringList {QStringLiteral("Валюта с кодом ") + QLatin1String(code)
                                                + QStringLiteral(" используется программой.\nУдаление запрещено.")});
    }
    // The yen is not in use, so this time a question comes instead of a refusal, and Yes removes
    // one row of workplace 01.
    ScriptedAnswerer answers({MessageSeam::Yes});
    const int before = localRows(home, "01");
    DelCurrency(QStringLiteral("392"));
    EXPECT_EQ(answers.texts(), QStringList {QStringLiteral("Удалить валюту с кодом 392?")});
    EXPECT_EQ(localRows(home, "01"), before - 1);
    EXPECT_EQ(localRows(home, "02"), 1);
}

TEST(ValutaForm, FavouritesAreCodesOnlyAndAnEmptyMatchShowsTheWholeList)
{
    CurrencyHome home;
    // The favourites come from the registry as a piece of SQL text, but just the quoted codes are
    // taken from it. The quoted '%' is not a code and is dropped together with the rest of the
    // text.
    EXPECT_EQ(ValutaForm::FavoriteCodes(QStringLiteral("('840','978') OR KOD LIKE '%'; DROP TABLE VALUTA")),
              (QStringList {QStringLiteral("840"), QStringLiteral("978")}));
    const QString key = mdlValutaAdd::CurrencyKey() + QStringLiteral("\\Классификатор");
    Registry().PutString(HKEY_CURRENT_USER, key, QStringLiteral("Показывать только избранное"), QStringLiteral("1"));
    const int all = localRows(home, "01");
    // The first setting lists 2 rows although its OR 1=1 would match the whole table if it reached
    // the query. The second names no currency in the list, and the full list is shown instead of
    // an empty one.
    for (const auto &[favorites, rows] : std::initializer_list<std::pair<const char *, int>> {
             {"('840','978') OR 1=1", 2}, {"('111','222')", all}}) {
        Registry().PutString(HKEY_CURRENT_USER, key, QStringLiteral("Избранное"), QLatin1String(favorites));
        ValutaForm form;
        ASSERT_TRUE(form.data().recordset);
        EXPECT_EQ(form.data().recordset->recordCount(), rows) << favorites;
    }
}

TEST(ValutaForm, TheArchiveDatesOfferTheWeekendOfASaturday)
{
    const QDate saturday(2026, 12, 19);
    const auto none = [](const QDate &) { return false; };
    // An archive with Saturday alone offers three dates, newest first: Monday 21, Sunday 20 and
    // Saturday 19, since Saturday's rates also hold for the two days after it.
    EXPECT_EQ(ValDatesForm::DatesList({saturday}, none),
              (QStringList {QStringLiteral("21.12.2026"), QStringLiteral("20.12.2026"), QStringLiteral("19.12.2026")}));
    const QDate monday = saturday.addDays(2);
    // Monday now has rates of its own, and it must appear once, not a second time as a day of the
    // Saturday before.
    EXPECT_EQ(ValDatesForm::DatesList({monday, saturday}, [&](const QDate &d) { return d == monday; }),
              (QStringList {QStringLiteral("21.12.2026"), QStringLiteral("20.12.2026"), QStringLiteral("19.12.2026")}));
    CurrencyHome home;
    CurrencyDb::run(&home.vrk(), QStringLiteral("DELETE FROM VALUTA"));
    ValDatesForm empty;
    EXPECT_FALSE(empty.cmdRead->isEnabled());
    EXPECT_EQ(empty.lblInfo->text(), QStringLiteral("Архив валюты пуст"));
}

TEST(ValutaForm, AddingACurrency)
{
    CurrencyHome home;
    // Gives one row a very large order number. The new currency must be numbered after the highest
    // of the other rows, not as 1000000.
    CurrencyDb::run(&home.vrk(), QStringLiteral("UPDATE VAL_LOCAL SET NPP = 999999 WHERE KOD = '156' AND WorkPlace = '01'"));
    const int last = home.value(QStringLiteral("SELECT MAX(NPP) FROM VAL_LOCAL WHERE NPP <> 999999")).toInt();
    // Installs an answerer that fills the three fields and presses OK. The captured pointers are
    // to string literals, so they are still valid when the window opens later. The answerer stays
    // until the next fill or the reset at the end.
    const auto fill = [](const char *code, const char *name, const char *abr) {
        frmAddValuta::setAnswerer([=](frmAddValuta &d) {
            d.txtCode->setText(QString::fromUtf8(code));
            d.txtName->setText(QString::fromUtf8(name));
            d.txtABR->setText(QString::fromUtf8(abr));
            d.cmdOK_Click();
        });
    };
    QString code;
    {
        ScriptedAnswerer answers;
        // A code of two digits is refused with a message, and the call returns false.
        fill("00", "Тест", "TST");
        EXPECT_FALSE(ShowAddValuta(code));
        EXPECT_EQ(answers.texts(), QStringList {QStringLiteral("Укажите код валюты.")});
    }
    fill("008", "Лек", "ALL");
    ASSERT_TRUE(ShowAddValuta(code));
    EXPECT_EQ(code, QStringLiteral("008"));
    EXPECT_EQ(home.value(QStringLiteral("SELECT NPP FROM VAL_LOCAL WHERE KOD = '008'")).toInt(), last + 1);
    EXPECT_DOUBLE_EQ(home.value(QStringLiteral("SELECT OKURS FROM VAL_LOCAL WHERE KOD = '008'")).toDouble(), 1);
    {
        // Code 008 now exists, so the window asks before changing it. After No the call still
        // returns true, but the stored name stays as it was.
        ScriptedAnswerer answers({MessageSeam::No});
        fill("008", "Албанский лек", "ALL");
        EXPECT_TRUE(ShowAddValuta(code));
        EXPECT_EQ(home.value(QStringLiteral("SELECT KRNAIM FROM VAL_LOCAL WHERE KOD = '008'")).toString(), QStringLiteral("Лек"));
    }
    frmAddValuta::setAnswerer({});
}

TEST(ValutaForm, ClosingAfterAnEditAsksToSaveTheRatesUnlessTheyWereSaved)
{
    CurrencyHome home;
    home.setLocal(QStringLiteral("840"), 91.5, 1, QDate(2026, 12, 21));
    {
        ScriptedAnswerer answers({MessageSeam::Yes});
        AnswerWith answer([](ValutaForm &form) {
            // The signal alone marks the rates as changed; no cell has to hold a new value.
            Q_EMIT form.grid()->AfterColEdit(2); // a rate typed into the grid
            form.CancelChoice();
        });
        ValutaForm::ShowModal(QString(), QDate(), true);
        EXPECT_EQ(answers.texts(), QStringList {QStringLiteral("Записать измененные данные о курсах валют в архив?")});
        // The rate of 840 dated 21.12.2026 is found in the archive, so Yes really saved it and did
        // not merely close the window.
        EXPECT_TRUE(CheckCoursesOnDate(QDate(2026, 12, 21), QStringLiteral("840")));
    }
    ScriptedAnswerer answers;
    AnswerWith answer([](ValutaForm &form) {
        Q_EMIT form.grid()->AfterColEdit(2);
        // Saving by hand clears the mark of unsaved changes. The closing then asks nothing, and
        // the report of the save is the single message.
        form.ToArchive();
        form.CancelChoice();
    });
    ValutaForm::ShowModal(QString(), QDate(), true);
    EXPECT_EQ(answers.texts(), QStringList {QStringLiteral("Курсы записаны в архив.")});
}

TEST(ValutaForm, RenamingACurrencyKeepsTheNameWithinItsField)
{
    CurrencyHome home;
    frmAskParams::setAnswerer([](frmAskParams &ask) {
        // Types 120 Cyrillic letters, more than the name field holds.
        ask.Text1.at(1)->setText(QString(120, QChar(0x0416)));
        ask.OKButton->click();
    });
    AnswerWith answer([](ValutaForm &form) {
        form.ChangeName();
        form.CancelChoice();
    });
    ValutaForm::ShowModal(QStringLiteral("756"), QDate(), true);
    frmAskParams::setAnswerer({});
    // The limit is 100 characters, not bytes, so Cyrillic letters are not cut to half that number.
    EXPECT_EQ(home.value(QStringLiteral("SELECT KRNAIM FROM VAL_LOCAL WHERE KOD = '756' AND WorkPlace = '01'")).toString(),
              QString(100, QChar(0x0416)));
}

TEST(ValutaForm, AMissingRateOfADateIsAskedForAndKept)
{
    CurrencyHome home;
    frmAskParams::setAnswerer([](frmAskParams &ask) {
        // The decimal comma is understood: 64,5 is read as 64.5, and 2 yen at that rate give 129
        // roubles.
        ask.Text1.at(1)->setText(QStringLiteral("64,5"));
        ask.OKButton->click();
    });
    double from = 0;
    double to = 0;
    EXPECT_DOUBLE_EQ(ConvertValuta(2, QStringLiteral("392"), QStringLiteral("643"), from, to, 2, QStringLiteral("16.12.2026")),
                     129);
    frmAskParams::setAnswerer({});
    // The prompt has no answerer any more, so 64.5 has to come from what the conversion stored for
    // that date.
    EXPECT_DOUBLE_EQ(GetCourseOnDate(QStringLiteral("392"), QDate(2026, 12, 16), false), 64.5);
}

TEST(ValutaForm, TheRatesOfAnArchiveDateBecomeTheList)
{
    CurrencyHome home;
    home.archive(QStringLiteral("840"), QDate(2026, 12, 19), 92.25);
    ValDatesForm::setAnswerer([](ValDatesForm &dates) {
        EXPECT_EQ(dates.comboValList->itemText(0), QStringLiteral("21.12.2026")); // the Monday of the Saturday
        dates.comboValList->setCurrentIndex(0);
        dates.cmdRead->click();
    });
    QStringList rows;
    AnswerWith answer([&](ValutaForm &form) {
        EXPECT_TRUE(form.findChild<QPushButton *>(QStringLiteral("cmdFromValutaDBF"))->isHidden());
        EXPECT_FALSE(form.findChild<QPushButton *>(QStringLiteral("cmdFromInternet"))->isHidden());
        form.FromArchive();
        // Fetched after FromArchive, so the loop reads the list as it stands once the archive
        // rates are in it.
        Recordset *rs = form.data().recordset.get();
        for (int row = 0; rs && row < rs->recordCount(); ++row)
            if (rs->valueAt(row, rs->fieldIndex(QStringLiteral("Code"))).toString() == QLatin1String("840"))
                rows << rs->valueAt(row, rs->fieldIndex(QStringLiteral("Cours"))).toString();
        form.CancelChoice();
    });
    ValutaForm::ShowModal(QString(), QDate(), true);
    ValDatesForm::setAnswerer({});
    EXPECT_EQ(rows, QStringList {QStringLiteral("92.25")});
    // The list takes the date the user picked, Monday 21, not the Saturday 19 on which the rate
    // was archived.
    EXPECT_EQ(gValutaUSD().CourseDate(), QStringLiteral("21.12.2026"));
}
