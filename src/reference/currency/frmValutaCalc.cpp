#include "reference/currency/frmValutaCalc.h"

#include "foundation/errors/ErrorHandle.h"
#include "foundation/text/mdlDecimalInString.h"
#include "foundation/ui/DialogSeam.h"
#include "foundation/ui/zavUtilitiesLists.h"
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

frmValutaCalc::Answerer &installedAnswerer()
{
    static frmValutaCalc::Answerer answerer;
    return answerer;
}

QString indexed(const char *name, int index)
{
    return QString::fromLatin1(name) + QLatin1Char('_') + QString::number(index);
}

QLineEdit *lineEdit(QWidget *parent, const QString &name)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(name);
    return box;
}

QPushButton *button(QWidget *parent, const QString &caption, const QString &name)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    return b;
}

// A number as the workstation writes it, or nothing.
std::optional<double> numberIn(const QString &text)
{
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
    if (text.size() != 1)
        return false;
    const char16_t c = text.at(0).unicode();
    return (c >= 32 && c <= 126) || c == u'‘' || c == u'’' || c == 0xA0 || (c >= 0x410 && c <= 0x44F);
}

} // namespace

frmValutaCalc::frmValutaCalc(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmValutaCalc"));
    setModal(true);
    buildLayout();
    m_calc.reset();
    showEngine();
}

frmValutaCalc::~frmValutaCalc() = default;

void frmValutaCalc::setAnswerer(Answerer answerer)
{
    installedAnswerer() = std::move(answerer);
}

void frmValutaCalc::buildLayout()
{
    setWindowTitle(QStringLiteral("Калькулятор"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(buildConverterFrame());
    layout->addWidget(buildCalculatorFrame());
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    Command1[1] = button(this, QStringLiteral("В графу"), QStringLiteral("Command1_1"));
    Command1[0] = button(this, QStringLiteral("Отмена"), QStringLiteral("Command1_0"));
    buttons->addWidget(Command1[1]);
    buttons->addWidget(Command1[0]);
    layout->addLayout(buttons);
    connect(Command1[0], &QPushButton::clicked, this, [this] { Command1_Click(0); });
    connect(Command1[1], &QPushButton::clicked, this, [this] { Command1_Click(1); });
    for (QWidget *w : findChildren<QWidget *>())
        w->installEventFilter(this);
}

QWidget *frmValutaCalc::buildConverterFrame()
{
    auto *frame = new QGroupBox(QStringLiteral("Пересчёт валютной суммы"), this);
    auto *grid = new QGridLayout(frame);
    for (int i = 0; i < 2; ++i) {
        tSumma[i] = lineEdit(frame, indexed("tSumma", i));
        Combo1[i] = new QComboBox(frame);
        Combo1[i]->setObjectName(indexed("Combo1", i));
        tCours[i] = lineEdit(frame, indexed("tCours", i));
        tZa[i] = lineEdit(frame, indexed("tZa", i));
        lblABR[i] = new QLabel(frame);
        lblABR[i]->setObjectName(indexed("lblABR", i));
        grid->addWidget(new QLabel(i == 0 ? QStringLiteral("Из") : QStringLiteral("--->"), frame), i, 0);
        grid->addWidget(tSumma[i], i, 1);
        grid->addWidget(Combo1[i], i, 2);
        grid->addWidget(tCours[i], i, 3);
        grid->addWidget(new QLabel(QStringLiteral("РУБ"), frame), i, 4);
        grid->addWidget(new QLabel(QStringLiteral("за"), frame), i, 5);
        grid->addWidget(tZa[i], i, 6);
        grid->addWidget(lblABR[i], i, 7);
        connect(Combo1[i], &QComboBox::currentIndexChanged, this, [this, i] { CurrencyChosen(i); });
    }
    for (QLineEdit *box : {tSumma[0], tCours[0], tZa[0], tCours[1], tZa[1]})
        connect(box, &QLineEdit::textChanged, this, [this] { Recalculate(); });
    return frame;
}

QWidget *frmValutaCalc::buildCalculatorFrame()
{
    auto *frame = new QGroupBox(QStringLiteral("Калькулятор"), this);
    auto *grid = new QGridLayout(frame);
    lblHistory = new QLabel(frame);
    lblHistory->setObjectName(QStringLiteral("lblHistory"));
    tNumeric = lineEdit(frame, QStringLiteral("tNumeric"));
    tNumeric->setAlignment(Qt::AlignRight);
    grid->addWidget(lblHistory, 0, 0, 1, 4);
    grid->addWidget(tNumeric, 1, 0, 1, 4);
    cmdInvert = button(frame, QStringLiteral("+/-"), QStringLiteral("cmdInvert"));
    cmdReset = button(frame, QStringLiteral("С"), QStringLiteral("cmdReset"));
    cmdCalc[1] = button(frame, QStringLiteral("%"), QStringLiteral("cmdCalc_1"));
    cmdCalc[0] = button(frame, QStringLiteral("="), QStringLiteral("cmdCalc_0"));
    grid->addWidget(cmdInvert, 2, 0);
    grid->addWidget(cmdReset, 2, 1);
    grid->addWidget(cmdCalc[1], 2, 2);
    grid->addWidget(cmdCalc[0], 2, 3);
    for (int i = 3; i >= 0; --i) {
        cmdAction[i] = button(frame, CalculatorEngine::caption(CalculatorEngine::Operation(i)), indexed("cmdAction", i));
        grid->addWidget(cmdAction[i], 3, 3 - i);
        connect(cmdAction[i], &QPushButton::clicked, this, [this, i] { cmdAction_Click(i); });
    }
    connect(cmdInvert, &QPushButton::clicked, this, [this] { cmdInvert_Click(); });
    connect(cmdReset, &QPushButton::clicked, this, [this] { cmdReset_Click(); });
    connect(cmdCalc[0], &QPushButton::clicked, this, [this] { cmdCalc_Click(0); });
    connect(cmdCalc[1], &QPushButton::clicked, this, [this] { cmdCalc_Click(1); });
    connect(tNumeric, &QLineEdit::textEdited, this, [this](const QString &text) {
        m_calc.setDisplay(text);
        showEngine();
    });
    return frame;
}

// --- opening and closing ---

void frmValutaCalc::ShowModal()
{
    Form_Load();
    std::function<void(QDialog &)> answerer;
    if (const Answerer installed = installedAnswerer())
        answerer = [installed](QDialog &d) { installed(static_cast<frmValutaCalc &>(d)); };
    DialogSeam::run(*this, answerer);
}

void frmValutaCalc::Form_Load()
{
    OK = false;
    const QString rememberedFrom = CalcCurrencies::remembered(true);
    const QString rememberedTo = CalcCurrencies::remembered(false);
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
        const auto pick = [this](const QString &remembered, const QString &given) {
            const int index = CalcCurrencies::indexOf(m_currencies, remembered);
            return index >= 0 ? index : qMax(0, CalcCurrencies::indexOf(m_currencies, given));
        };
        Combo1[0]->setCurrentIndex(pick(rememberedFrom, CodeIn));
        Combo1[1]->setCurrentIndex(pick(rememberedTo, CodeOut));
        CurrencyChosen(0);
        CurrencyChosen(1);
    }
    tSumma[0]->setText(mdlDecimalInString::NumberToLocaleText(NumIn));
    Utilities::InitDialogForm(this);
    m_calc.reset();
    showEngine();
    m_loaded = true;
}

void frmValutaCalc::done(int result)
{
    if (m_loaded && !Combo1[0]->isHidden() && !Combo1[1]->isHidden()) {
        const int from = Combo1[0]->currentIndex();
        const int to = Combo1[1]->currentIndex();
        if (from >= 0 && to >= 0 && from < m_currencies.size() && to < m_currencies.size())
            CalcCurrencies::remember(m_currencies.at(from).code, m_currencies.at(to).code);
    }
    m_loaded = false;
    QDialog::done(result);
}

void frmValutaCalc::Command1_Click(int index)
{
    if (index == 1) {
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
    const int index = Combo1[side]->currentIndex();
    if (index < 0 || index >= m_currencies.size())
        return;
    const CalcCurrency &c = m_currencies.at(index);
    {
        const QSignalBlocker blockRate(tCours[side]);
        const QSignalBlocker blockNominal(tZa[side]);
        tCours[side]->setText(mdlDecimalInString::NumberToLocaleText(c.rate));
        tZa[side]->setText(mdlDecimalInString::NumberToLocaleText(c.nominal));
    }
    lblABR[side]->setText(c.abr);
    Recalculate();
}

// Roubles per unit of a side. A rate box without a number (while it is
// retyped) counts as 1, as does a rate of 0; a nominal that is no number or 0
// leaves the rate undivided.
double frmValutaCalc::coefficient(int side) const
{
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
    const double result =
        mdlDecimalInString::RoundTo(sum * coefficient(0) / coefficient(1), 2).toDouble();
    QString text = QString::number(result, 'f', 2);
    text.replace(u'.', mdlDecimalInString::LocaleDecimalSeparator());
    tSumma[1]->setText(text);
}

// --- calculator ---

void frmValutaCalc::showEngine()
{
    tNumeric->setText(m_calc.display());
    tNumeric->setCursorPosition(m_calc.caret());
    lblHistory->setText(m_calc.history());
    lblHistory->setToolTip(m_calc.history());
}

void frmValutaCalc::afterCompute(CalculatorEngine::Outcome outcome)
{
    if (outcome == CalculatorEngine::Outcome::Done)
        tSumma[0]->setText(m_calc.display());
    showEngine();
    tNumeric->setFocus();
}

void frmValutaCalc::cmdAction_Click(int index)
{
    afterCompute(m_calc.pressOperation(CalculatorEngine::Operation(index)));
}

void frmValutaCalc::cmdCalc_Click(int index)
{
    afterCompute(m_calc.pressEquals(index == 1));
}

void frmValutaCalc::cmdReset_Click()
{
    m_calc.reset();
    showEngine();
    tNumeric->setFocus();
}

void frmValutaCalc::cmdInvert_Click()
{
    m_calc.invert(tNumeric->cursorPosition());
    showEngine();
    tNumeric->setFocus();
}

bool frmValutaCalc::displayKey(int key, const QString &text)
{
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        cmdCalc_Click(0);
        return true;
    case Qt::Key_Escape:
        cmdReset_Click();
        return true;
    case Qt::Key_Backspace:
        if (m_calc.backspace(tNumeric->hasSelectedText() ? tNumeric->selectionStart() : tNumeric->cursorPosition(),
                             int(tNumeric->selectedText().size())))
            showEngine();
        return true;
    default:
        break;
    }
    if (text.size() != 1 || !text.at(0).isPrint())
        return false;
    const int start = tNumeric->hasSelectedText() ? tNumeric->selectionStart() : tNumeric->cursorPosition();
    if (m_calc.type(text.at(0), start, int(tNumeric->selectedText().size())))
        showEngine();
    return true;
}

bool frmValutaCalc::windowKey(QObject *watched, int key, const QString &text)
{
    static const QString operations = QStringLiteral("+-*/");
    if (text.size() == 1 && operations.contains(text.at(0))) {
        cmdAction_Click(int(operations.indexOf(text.at(0))));
        return true;
    }
    if (text == QStringLiteral("=") || text == QStringLiteral("%")) {
        cmdCalc_Click(text == QStringLiteral("%") ? 1 : 0);
        return true;
    }
    if (watched == tNumeric)
        return displayKey(key, text);
    if (key == Qt::Key_Escape) {
        Command1_Click(0);
        return true;
    }
    return false;
}

bool frmValutaCalc::listKey(QComboBox *list, const QString &text)
{
    if (!searchesList(text))
        return false;
    m_search += text.toUpper();
    const int index = zavUtilities::FindListIndexByItemText(list, m_search, false, 0);
    if (index >= 0)
        list->setCurrentIndex(index);
    else
        m_search.clear();
    return true;
}

bool frmValutaCalc::eventFilter(QObject *watched, QEvent *event)
{
    const bool isList = watched == Combo1[0] || watched == Combo1[1];
    switch (event->type()) {
    case QEvent::KeyPress: {
        auto *key = static_cast<QKeyEvent *>(event);
        if (windowKey(watched, key->key(), key->text()))
            return true;
        if (isList)
            return listKey(static_cast<QComboBox *>(watched), key->text());
        break;
    }
    case QEvent::FocusIn: {
        if (isList)
            m_search.clear();
        auto *box = qobject_cast<QLineEdit *>(watched);
        if (box && (box == tSumma[0] || box == tSumma[1] || (box == tNumeric && box->text() == QStringLiteral("0"))))
            QTimer::singleShot(0, box, [box] { box->selectAll(); });
        break;
    }
    case QEvent::FocusOut:
    case QEvent::MouseButtonPress:
        if (isList)
            m_search.clear();
        break;
    default:
        break;
    }
    return QDialog::eventFilter(watched, event);
}
