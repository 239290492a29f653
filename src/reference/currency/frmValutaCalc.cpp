/*
 * Converts a sum between two currencies while the user types, and lets calculator results become
 * that sum. Form_Load has to run before the window is shown: it reads the currencies, picks the
 * two sides and puts in the caller's sum. From then on changes of sum, rate, nominal or currency
 * end in Recalculate, which writes the result box, and the "В графу" button takes NumOut from
 * there. Key presses of the child widgets pass through the event filter, which offers them to the
 * calculator, then to Escape, then to the list search.
 */
#include "reference/currency/frmValutaCalc.h"

#include "foundation/errors/ErrorHandle.h"
#include "foundation/text/mdlDecimalInString.h"
#include "foundation/ui/DialogSeam.h"
#include "reference/currency/CalcWidgets.h"
#include "shell/app/UtilitiesShell.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// A number as the workstation writes it, or nothing.
std::optional<double> numberIn(const QString &text)
{
    // No number is reported as an empty optional instead of 0, so the callers choose their own
    // fallback: coefficient keeps the rate undivided, Recalculate tries a looser reading.
    double value = 0;
    if (mdlDecimalInString::ReadNumericText(mdlDecimalInString::NormaliseDecimal(text), &value)
        != mdlDecimalInString::NumericText::Number)
        return std::nullopt;
    return value;
}

// The characters that search a currency list: Latin, the typographic quotes,
// the no-break space and the Cyrillic letters.
bool searchesList(const QString &text)
{
    // Arrow and function keys carry no text and fail the length test. Backspace, Tab and Enter
    // carry control characters below 32 and fail the range test, so they do not search.
    if (text.size() != 1)
        return false;
    const char16_t c = text.at(0).unicode();
    return (c >= 32 && c <= 126) || c == u'‘' || c == u'’' || c == 0xA0 || (c >= 0x410 && c <= 0x44F);
}

} // namespace

frmValutaCalc::frmValutaCalc(QWidget *parent)
    : CalculatorWindow(parent, QStringLiteral("frmValutaCalc"), QStringLiteral("Калькулятор"),
                       CalculatorEngine::Style::Currency)
{
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(buildConverterFrame());
    layout->addWidget(buildCalculatorFrame(this, Buttons::OperationsLast));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    // The index is what Command1_Click receives, 1 for taking the result and 0 for cancelling; the
    // order on screen is the reverse.
    Command1[1] = CalcWidgets::button(this, QStringLiteral("В графу"), QStringLiteral("Command1_1"));
    Command1[0] = CalcWidgets::button(this, QStringLiteral("Отмена"), QStringLiteral("Command1_0"));
    buttons->addWidget(Command1[1]);
    buttons->addWidget(Command1[0]);
    layout->addLayout(buttons);
    connect(Command1[0], &QPushButton::clicked, this, [this] { Command1_Click(0); });
    connect(Command1[1], &QPushButton::clicked, this, [this] { Command1_Click(1); });
    // This must come after both frames and the buttons are built: a widget created later would
    // have no filter, and its keys would miss the calculator and the list search.
    for (QWidget *w : findChildren<QWidget *>())
        w->installEventFilter(this);
}

QWidget *frmValutaCalc::buildConverterFrame()
{
    auto *frame = new QGroupBox(QStringLiteral("Пересчёт валютной суммы"), this);
    auto *grid = new QGridLayout(frame);
    for (int i = 0; i < 2; ++i) {
        addCurrencySide(grid, i, 1, i, Combo1[i], "Combo1");
        grid->addWidget(new QLabel(i == 0 ? QStringLiteral("Из") : QStringLiteral("--->"), frame), i, 0);
        connect(Combo1[i], &QComboBox::currentIndexChanged, this, [this, i] { CurrencyChosen(i); });
    }
    // The result box tSumma[1] is left out because Recalculate writes it; connected, it would
    // start a new calculation from its own output.
    for (QLineEdit *box : {tSumma[0], tCours[0], tZa[0], tCours[1], tZa[1]})
        connect(box, &QLineEdit::textChanged, this, [this] { Recalculate(); });
    return frame;
}

// --- opening and closing ---

void frmValutaCalc::Form_Load()
{
    OK = false;
    const QString rememberedFrom = CalcCurrencies::remembered(true);
    const QString rememberedTo = CalcCurrencies::remembered(false);
    // An empty optional means the read failed. The error is shown and the window goes on with an
    // empty list and hidden currency boxes.
    std::optional<QList<CalcCurrency>> list = CalcCurrencies::read(CalcCurrencies::Rows::WithRates);
    if (!list) {
        ErrorHandle::ShowPendingError(QStringLiteral("frmValutaCalc"));
        list.emplace();
    }
    m_currencies = *list;
    const bool any = !m_currencies.isEmpty();
    for (int i = 0; i < 2; ++i) {
        Combo1[i]->setVisible(any);
        CalcCurrencies::fillList(Combo1[i], m_currencies);
    }
    if (any) {
        // The remembered currency comes first, then the one given by the caller, then the first
        // row when neither is in the list.
        const auto pick = [this](const QString &remembered, const QString &given) {
            const int index = CalcCurrencies::indexOf(m_currencies, remembered);
            return index >= 0 ? index : qMax(0, CalcCurrencies::indexOf(m_currencies, given));
        };
        Combo1[0]->setCurrentIndex(pick(rememberedFrom, CodeIn));
        Combo1[1]->setCurrentIndex(pick(rememberedTo, CodeOut));
        // setCurrentIndex sends no signal when the index stays the same, for example 0 in a
        // freshly filled list, so both sides are filled in explicitly.
        CurrencyChosen(0);
        CurrencyChosen(1);
    }
    tSumma[0]->setText(mdlDecimalInString::NumberToLocaleText(NumIn));
    Utilities::InitDialogForm(this);
    clearCalculator();
    m_loaded = true;
}

void frmValutaCalc::done(int result)
{
    // Accepting and rejecting both end here, so the currencies are remembered after a cancel too.
    // The flag keeps a window that was not loaded from storing its choice, and a second call from
    // storing it again.
    if (m_loaded)
        rememberCurrencies(Combo1[0], Combo1[1]);
    m_loaded = false;
    QDialog::done(result);
}

void frmValutaCalc::Command1_Click(int index)
{
    if (index == 1) {
        // NumOut is read from the displayed text, so the caller gets the sum rounded to two
        // decimals.
        NumOut = mdlDecimalInString::ExtractNumber(tSumma[1]->text());
        OK = true;
        accept();
    } else {
        OK = false;
        reject();
    }
}

// --- converter ---

void frmValutaCalc::CurrencyChosen(int side)
{
    const CalcCurrency *currency = currencyAt(Combo1[side]->currentIndex());
    if (!currency)
        return;
    showRate(side, *currency);
    lblABR[side]->setText(currency->abr);
    // Rate boxes whose text does not change send no textChanged, so the result is brought up to
    // date here in any case.
    Recalculate();
}

// Roubles per unit of a side. A rate box without a number (while it is
// retyped) counts as 1, as does a rate of 0; a nominal that is no number or 0
// leaves the rate undivided.
double frmValutaCalc::coefficient(int side) const
{
    // A rate of 12.5 for 10 units gives 1.25. The result is not 0, which Recalculate relies on
    // when it divides by the target side.
    double c = numberIn(tCours[side]->text()).value_or(0);
    const std::optional<double> nominal = numberIn(tZa[side]->text());
    if (nominal && *nominal != 0)
        c /= *nominal;
    return c == 0 ? 1 : c;
}

void frmValutaCalc::Recalculate()
{
    const QString sumText = tSumma[0]->text();
    const double sum = numberIn(sumText).value_or(mdlDecimalInString::ToDouble(sumText));
    // The sum goes through roubles: 100 units at 90 roubles, into a currency at 12.5 for 10 units,
    // is 100 * 90 / 1.25 = 7200.
    const double result =
        mdlDecimalInString::RoundTo(sum * coefficient(0) / coefficient(1), 2).toDouble();
    // QString::number writes a dot whatever the locale, so the separator is replaced to match what
    // the user types.
    QString text = QString::number(result, 'f', 2);
    text.replace(u'.', mdlDecimalInString::LocaleDecimalSeparator());
    tSumma[1]->setText(text);
}

// --- calculator ---

void frmValutaCalc::afterEvaluation(CalculatorEngine::Outcome outcome)
{
    // Setting the sum fires textChanged and so converts at once. Other outcomes leave the sum as
    // it was.
    if (outcome == CalculatorEngine::Outcome::Done)
        tSumma[0]->setText(engine().display());
}

bool frmValutaCalc::windowKey(QObject *watched, int key, const QString &text)
{
    // The calculator has the first claim on a key. An Escape it does not take follows the same
    // path as the cancel button, which also clears OK.
    if (calculatorKey(watched, key, text))
        return true;
    if (key == Qt::Key_Escape) {
        Command1_Click(0);
        return true;
    }
    return false;
}

bool frmValutaCalc::eventFilter(QObject *watched, QEvent *event)
{
    const bool isList = watched == Combo1[0] || watched == Combo1[1];
    switch (event->type()) {
    case QEvent::KeyPress: {
        auto *key = static_cast<QKeyEvent *>(event);
        if (windowKey(watched, key->key(), key->text()))
            return true;
        // On a currency list the answer of the search is final, and the key does not go on to the
        // base class filter.
        if (isList)
            return searchList(static_cast<QComboBox *>(watched), key->text(), searchesList);
        break;
    }
    case QEvent::FocusIn: {
        if (isList)
            m_search.clear();
        auto *box = qobject_cast<QLineEdit *>(watched);
        // The filter runs before the box handles its own focus event, so selecting now could be
        // undone by it or by the mouse click that follows. The zero timer selects afterwards. The
        // calculator box is selected only while it shows 0, so a number being entered is not
        // overwritten by the next digit.
        if (box && (box == tSumma[0] || box == tSumma[1] || (box == tNumeric && box->text() == QStringLiteral("0"))))
            QTimer::singleShot(0, box, [box] { box->selectAll(); });
        break;
    }
    case QEvent::FocusOut:
    case QEvent::MouseButtonPress:
        // Leaving or clicking the list ends the typed search, so the next character starts a new
        // one.
        if (isList)
            m_search.clear();
        break;
    default:
        break;
    }
    return QDialog::eventFilter(watched, event);
}
