/*
 * Runs the calculator window with its currency and unit converters and can hand a number back to
 * the control the user came from. ShowCalculator notes the focused control, takes its number as
 * the sum to convert and, after "В графу", writes NumOut there. Changes in the boxes lead to
 * RecalcCurrency or RecalcUnits; both hold m_recalculating, because they rewrite boxes whose
 * signals call them again. m_lastArea remembers which part changed last, and cmdOK_Click takes its
 * result from there. One event filter on the child widgets handles keys and focus.
 */
#include "rules/calculator/frmCalculator.h"

#include "foundation/errors/ErrorHandle.h"
#include "foundation/errors/MessageSeam.h"
#include "foundation/errors/PendingError.h"
#include "foundation/grid/mdlGridRows.h"
#include "foundation/registry/clsRegistry.h"
#include "foundation/system/Clock.h"
#include "foundation/registry/mdlRegistry.h"
#include "foundation/text/DateUtilities.h"
#include "foundation/text/mdlDecimalInString.h"
#include "foundation/text/zavUtilitiesNumbers.h"
#include "foundation/ui/DialogSeam.h"
#include "foundation/ui/mdlCalendar.h"
#include "foundation/ui/zavUtilitiesForms.h"
#include "foundation/ui/zavUtilitiesLists.h"
#include "reference/currency/CalcWidgets.h"
#include "reference/currency/mdlValutaAdd.h"
#include "rules/calculator/CalculatorUnits.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {

const QString kBookmarks = QStringLiteral("MAIN\\ЗАКЛАДКИ");

const QString kTabCaptions[CalculatorUnits::GroupCount] = {QStringLiteral("Пересчет мер длины"),
                                                           QStringLiteral("Веса"), QStringLiteral("Объема")};

QString bookmarksKey()
{
    return mdlRegistry::GetProgramKeyPath(kBookmarks);
}

using CalcWidgets::button;
using CalcWidgets::indexed;
using CalcWidgets::lineEdit;

// The test given to the type-ahead search of the currency lists: exactly one printable character,
// so arrows, Enter and other control keys don't search.
bool isPrintable(const QString &text)
{
    return text.size() == 1 && text.at(0).isPrint();
}

// The number of a text box as a number: 0 for a text that is no number.
double boxNumber(const QLineEdit *box)
{
    double value = 0;
    return mdlDecimalInString::ReadNumericText(box->text(), &value) == mdlDecimalInString::NumericText::Number ? value
                                                                                                              : 0;
}

// The control's number and what it is, for the answer to go back into it.
struct ActiveBox
{
    // Null when the focus is in neither a text box nor a grid; ShowCalculator then leaves NumIn
    // alone and writes nothing back.
    QWidget *widget = nullptr;
    int selStart = 0;
    int selLength = 0;
};

// Must run before the calculator opens, since the modal window takes the focus. A text box is
// tested first, so an editor open inside a grid cell is used itself and not the grid.
ActiveBox activeBox()
{
    ActiveBox box;
    QWidget *focused = QApplication::focusWidget();
    if (auto *line = qobject_cast<QLineEdit *>(focused)) {
        box.widget = line;
        // selectionStart() is -1 without a selection, so the cursor position is stored instead.
        box.selStart = line->hasSelectedText() ? line->selectionStart() : line->cursorPosition();
        box.selLength = int(line->selectedText().size());
    } else if (auto *plain = qobject_cast<QPlainTextEdit *>(focused)) {
        box.widget = plain;
        const QTextCursor c = plain->textCursor();
        box.selStart = c.selectionStart();
        box.selLength = c.selectionEnd() - c.selectionStart();
    } else {
        // The focus may lie on a child of the grid, so the parents are searched up to the first
        // grid.
        for (QWidget *w = focused; w; w = w->parentWidget()) {
            if (mdlGrid::IsTDBGrid(w)) {
                box.widget = w;
                break;
            }
        }
    }
    return box;
}

// For a grid this is the displayed text of the current cell; with no control or no current cell it
// is empty.
QString activeText(const ActiveBox &box)
{
    if (auto *line = qobject_cast<QLineEdit *>(box.widget))
        return line->text();
    if (auto *plain = qobject_cast<QPlainTextEdit *>(box.widget))
        return plain->toPlainText();
    if (auto *view = qobject_cast<QAbstractItemView *>(box.widget))
        return view->currentIndex().data().toString();
    return QString();
}

// Nothing selected: the whole text becomes the number; else the selection is replaced.
void putIntoActive(const ActiveBox &box, const QString &text)
{
    if (auto *line = qobject_cast<QLineEdit *>(box.widget)) {
        line->setFocus();
        // The selection noted before the window opened is set again. With "12" selected in "12 кг"
        // the start is 0 and the length 2, so only "12" is replaced; with length 0 the whole text
        // is.
        if (box.selLength < 1) {
            line->selectAll();
        } else {
            line->setSelection(box.selStart, box.selLength);
        }
        line->insert(text); // typed as a user would, so the box's edit events run
    } else if (auto *plain = qobject_cast<QPlainTextEdit *>(box.widget)) {
        plain->setFocus();
        QTextCursor c = plain->textCursor();
        if (box.selLength < 1) {
            c.select(QTextCursor::Document);
        } else {
            c.setPosition(box.selStart);
            c.setPosition(box.selStart + box.selLength, QTextCursor::KeepAnchor);
        }
        c.insertText(text);
        plain->setTextCursor(c);
    } else if (auto *view = qobject_cast<QAbstractItemView *>(box.widget)) {
        // Without a valid current cell there is nowhere to write, and the result is dropped.
        if (view->currentIndex().isValid() && view->model())
            view->model()->setData(view->currentIndex(), text);
    }
}

} // namespace

frmCalculator::frmCalculator(QWidget *parent)
    : CalculatorWindow(parent, QStringLiteral("frmCalculator"), QStringLiteral("Калькулятор/конвертер"),
                       CalculatorEngine::Style::Converter)
{
    auto *layout = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    QGroupBox *calculator = buildCalculatorFrame(this, Buttons::OperationsFirst);
    calculator->setObjectName(QStringLiteral("fraCalculator"));
    lblHistory->setMinimumWidth(160);
    top->addWidget(calculator);
    top->addWidget(buildCurrencyFrame(), 1);
    layout->addLayout(top);
    layout->addWidget(buildUnitTabs());
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    cmdOK = button(this, QStringLiteral("В графу"), QStringLiteral("cmdOK"));
    cmdCancel = button(this, QStringLiteral("Отмена"), QStringLiteral("cmdCancel"));
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    layout->addLayout(buttons);
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });

    // Must follow the building of all frames and buttons: findChildren returns only widgets that
    // exist by now, and one added later would miss the key and focus handling.
    for (QWidget *w : findChildren<QWidget *>())
        w->installEventFilter(this);
    // These boxes accept numeric keys only and select their text on entry. The read-only result
    // boxes are in the list too; the boxes for decimal places are not.
    m_numberBoxes = {tSumma[0], tSumma[1], tCours[0], tCours[1], tZa[0], tZa[1]};
    for (QLineEdit *box : tUnitCount)
        m_numberBoxes << box;
}

// --- layout ---

QWidget *frmCalculator::buildCurrencyFrame()
{
    auto *frame = new QGroupBox(QStringLiteral("Пересчёт валютной суммы"), this);
    frame->setObjectName(QStringLiteral("fraCurrency"));
    auto *grid = new QGridLayout(frame);
    for (int i = 0; i < 2; ++i) {
        addCurrencySide(grid, i, 0, i, cmbCurrency[i], "cmbCurrency");
        connect(cmbCurrency[i], &QComboBox::currentIndexChanged, this, [this, i] { CurrencyChosen(i); });
    }
    // The result box tSumma[1] is left out, since RecalcCurrency writes it itself.
    for (QLineEdit *box : {tSumma[0], tCours[0], tZa[0], tCours[1], tZa[1]})
        connect(box, &QLineEdit::textChanged, this, [this] { RecalcCurrency(); });
    tSumma[1]->setReadOnly(true);
    grid->addWidget(new QLabel(QStringLiteral("Дата курсов:"), frame), 2, 0);
    lblCurrencyDate = new QLabel(frame);
    lblCurrencyDate->setObjectName(QStringLiteral("lblCurrencyDate"));
    grid->addWidget(lblCurrencyDate, 2, 1);
    cmdChangeCurrencyDate = button(frame, QStringLiteral("..."), QStringLiteral("cmdChangeCurrencyDate"));
    grid->addWidget(cmdChangeCurrencyDate, 2, 2);
    connect(cmdChangeCurrencyDate, &QPushButton::clicked, this, [this] { cmdChangeCurrencyDate_Click(); });
    return frame;
}

QWidget *frmCalculator::buildUnitTabs()
{
    TabUnits = new QTabWidget(this);
    TabUnits->setObjectName(QStringLiteral("TabUnits"));
    for (int g = 0; g < CalculatorUnits::GroupCount; ++g) {
        auto *page = new QWidget(TabUnits);
        auto *grid = new QGridLayout(page);
        for (int k = 0; k < 2; ++k) {
            // Tab g owns the boxes 2g (source) and 2g + 1 (result): tab 1 uses 2 and 3.
            // RecalcUnits, tabOf and cmdOK_Click count on the same numbering.
            const int i = 2 * g + k;
            tUnitCount[i] = lineEdit(page, indexed("tUnitCount", i));
            cmbUnit[i] = new QComboBox(page);
            cmbUnit[i]->setObjectName(indexed("cmbUnit", i));
        }
        tUnitCount[2 * g + 1]->setReadOnly(true);
        grid->addWidget(new QLabel(QStringLiteral("Из"), page), 0, 0);
        grid->addWidget(tUnitCount[2 * g], 0, 1);
        grid->addWidget(cmbUnit[2 * g], 0, 2);
        grid->addWidget(new QLabel(QStringLiteral("--->"), page), 0, 3);
        grid->addWidget(tUnitCount[2 * g + 1], 0, 4);
        grid->addWidget(cmbUnit[2 * g + 1], 0, 5);
        chkUnitRound[g] = new QCheckBox(QStringLiteral("Округление до"), page);
        chkUnitRound[g]->setObjectName(indexed("chkUnitRound", g));
        tUnitRound[g] = lineEdit(page, indexed("tUnitRound", g));
        tUnitRound[g]->setText(QStringLiteral("5"));
        grid->addWidget(chkUnitRound[g], 1, 0, 1, 2);
        grid->addWidget(tUnitRound[g], 1, 2);
        grid->addWidget(new QLabel(QStringLiteral("знака после запятой"), page), 1, 3, 1, 3);
        TabUnits->addTab(page, kTabCaptions[g]);

        connect(tUnitCount[2 * g], &QLineEdit::textChanged, this, [this, g] { RecalcUnits(g); });
        connect(cmbUnit[2 * g], &QComboBox::currentIndexChanged, this, [this, g] { RecalcUnits(g); });
        connect(cmbUnit[2 * g + 1], &QComboBox::currentIndexChanged, this, [this, g] { RecalcUnits(g); });
        // Switching rounding off locks the number of decimals and recalculates at once, as the
        // result changes with it.
        connect(chkUnitRound[g], &QCheckBox::toggled, this, [this, g](bool on) {
            tUnitRound[g]->setEnabled(on);
            RecalcUnits(g);
        });
        connect(tUnitRound[g], &QLineEdit::textChanged, this, [this, g] { RecalcUnits(g); });
    }
    // A click beside the tabs reports -1, hence the range check before the index is used.
    connect(TabUnits, &QTabWidget::tabBarClicked, this, [this](int g) {
        if (g >= 0 && g < CalculatorUnits::GroupCount)
            tUnitCount[2 * g]->setFocus();
    });
    return TabUnits;
}

// --- opening and closing ---

void frmCalculator::Form_Load()
{
    OK = false;
    FillCurrencyCombo();
    FillUnitTabs();
    // The button that returns a number is shown only while a child window is open to take it.
    cmdOK->setVisible(zavUtilities::IsMdiChildOpen());
    // From here on SaveSettings may write; before this the lists and boxes hold nothing worth
    // keeping.
    m_loaded = true;
    clearCalculator();
    // Reset last, because filling the boxes recalculates and so sets the area. With None, "В
    // графу" returns the converted sum.
    m_lastArea = Area::None;
}

void frmCalculator::FillCurrencyCombo()
{
    // A code given by the caller counts only when it has three characters; otherwise the currency
    // remembered from an earlier use is taken.
    const QString from = CodeIn.size() == 3 ? CodeIn : CalcCurrencies::remembered(true);
    const QString to = CodeOut.size() == 3 ? CodeOut : CalcCurrencies::remembered(false);
    std::optional<QList<CalcCurrency>> list = CalcCurrencies::read(CalcCurrencies::Rows::Rated);
    // A failed read is reported and replaced by an empty list. The window still opens, with the
    // currency lists hidden.
    if (!list) {
        ErrorHandle::ShowPendingError(QStringLiteral("FillCurrencyCombo"));
        list.emplace();
    }
    m_currencies = *list;
    // The date shown is that of currency 840; if it is not in the list or has no valid date, today
    // is shown.
    const int usd = CalcCurrencies::indexOf(m_currencies, QStringLiteral("840"));
    m_ratesDate = usd >= 0 && m_currencies.at(usd).date.isValid() ? m_currencies.at(usd).date
                                                                   : Clock::today();
    lblCurrencyDate->setText(m_ratesDate.toString(QStringLiteral("dd.MM.yyyy")));
    const bool any = !m_currencies.isEmpty();
    for (int i = 0; i < 2; ++i) {
        cmbCurrency[i]->setVisible(any);
        CalcCurrencies::fillList(cmbCurrency[i], m_currencies);
    }
    if (any) {
        const int fromIndex = CalcCurrencies::indexOf(m_currencies, from);
        const int toIndex = CalcCurrencies::indexOf(m_currencies, to);
        // A code not in the list has index -1, and qMax turns it into the first currency.
        cmbCurrency[0]->setCurrentIndex(qMax(0, fromIndex));
        cmbCurrency[1]->setCurrentIndex(qMax(0, toIndex));
        // Called directly, because setCurrentIndex emits no signal when the index is already the
        // current one, and the rate would then not be shown.
        CurrencyChosen(0);
        CurrencyChosen(1);
    }
    // Set after the rates, so that the recalculation it starts uses the chosen currencies.
    tSumma[0]->setText(mdlDecimalInString::NumberToLocaleText(NumIn));
}

void frmCalculator::FillUnitTabs()
{
    clsRegistry &reg = Registry();
    const bool keyExists = reg.SubKeyExists(HKEY_CURRENT_USER, bookmarksKey());
    for (int g = 0; g < CalculatorUnits::GroupCount; ++g) {
        for (int k = 0; k < 2; ++k) {
            QComboBox *list = cmbUnit[2 * g + k];
            // Without the block, clearing and filling would start recalculations on half-filled
            // lists.
            const QSignalBlocker block(list);
            list->clear();
            for (const CalculatorUnits::Unit &unit : CalculatorUnits::units(g))
                list->addItem(unit.name);
            list->setCurrentIndex(0);
        }
        bool round = true;
        QString decimals = QStringLiteral("5");
        if (keyExists) {
            // Any stored value other than "0" means rounding is on. Without the key or the value
            // it is on, with 5 places.
            round = reg.GetValueAsString(HKEY_CURRENT_USER, bookmarksKey(), kTabCaptions[g] + QStringLiteral(": округлять"),
                                         QStringLiteral("1"))
                != QStringLiteral("0");
            decimals = reg.GetValueAsString(HKEY_CURRENT_USER, bookmarksKey(),
                                            kTabCaptions[g] + QStringLiteral(": округлять до"), QStringLiteral("5"));
        }
        {
            const QSignalBlocker blockCheck(chkUnitRound[g]);
            const QSignalBlocker blockDecimals(tUnitRound[g]);
            chkUnitRound[g]->setChecked(round);
            tUnitRound[g]->setText(decimals);
        }
        // The toggled signal was blocked above, so the box is enabled or locked here by hand.
        tUnitRound[g]->setEnabled(round);
    }
    TabUnits->setCurrentIndex(0);
}

// accept() and reject() both end here, so the settings are saved however the window is closed.
void frmCalculator::done(int result)
{
    SaveSettings();
    QDialog::done(result);
}

void frmCalculator::SaveSettings()
{
    // Saves once per load: the flag is cleared at the end, so a repeated close writes nothing, and
    // a window closed before Form_Load can't overwrite the stored settings with empty ones.
    if (!m_loaded)
        return;
    clsRegistry &reg = Registry();
    const QString key = bookmarksKey();
    rememberCurrencies(cmbCurrency[0], cmbCurrency[1]);
    for (int g = 0; g < CalculatorUnits::GroupCount; ++g) {
        reg.PutString(HKEY_CURRENT_USER, key, kTabCaptions[g] + QStringLiteral(": округлять"),
                      chkUnitRound[g]->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
        reg.PutString(HKEY_CURRENT_USER, key, kTabCaptions[g] + QStringLiteral(": округлять до"),
                      tUnitRound[g]->text());
    }
    m_loaded = false;
}

void frmCalculator::ShowCalculator()
{
    // The order matters: control and selection are noted first, then the window runs, then the
    // number goes back. The control is kept as a plain pointer and must still exist when the
    // window closes.
    const ActiveBox box = activeBox();
    if (box.widget)
        NumIn = mdlDecimalInString::ExtractNumber(activeText(box));
    ShowModal();
    if (OK && box.widget)
        putIntoActive(box, mdlDecimalInString::NumberToLocaleText(NumOut));
}

// Takes the number from the part used last: the display, the result box of the last converter tab
// (tab 2 gives box 5) or the converted sum, which also serves when nothing was used. NumOut and OK
// are set before accept() because ShowCalculator reads them once the window is closed.
void frmCalculator::cmdOK_Click()
{
    QString text;
    switch (m_lastArea) {
    case Area::Display:
        text = tNumeric->text();
        break;
    case Area::Units:
        text = tUnitCount[2 * m_lastTab + 1]->text();
        break;
    case Area::None:
    case Area::Sum:
        text = tSumma[1]->text();
        break;
    }
    NumOut = mdlDecimalInString::ExtractNumber(text);
    OK = true;
    accept();
}

void frmCalculator::cmdCancel_Click()
{
    OK = false;
    reject();
}

// --- calculator ---

void frmCalculator::afterEvaluation(CalculatorEngine::Outcome outcome)
{
    if (outcome == CalculatorEngine::Outcome::DivideByZero)
        MsgBox(QStringLiteral("Нельзя делить на ноль"), MessageSeam::Exclamation);
    // A finished result becomes the sum to convert. If the text differs from the present one,
    // textChanged runs RecalcCurrency, which moves m_lastArea to Sum.
    if (outcome == CalculatorEngine::Outcome::Done)
        tSumma[0]->setText(engine().display());
}

// Once the display has been written, "В графу" returns its number until a converter recalculates.
void frmCalculator::engineShown()
{
    m_lastArea = Area::Display;
}

bool frmCalculator::previewKey(QObject *watched, int key, const QString &text)
{
    // The calculator gets each key first; only a key it doesn't take can close the window below.
    if (calculatorKey(watched, key, text))
        return true;
    if (key == Qt::Key_Escape) {
        // Esc outside the display closes the window and writes nothing.
        cmdCancel_Click();
        return true;
    }
    return false;
}

// True swallows the key, false lets the box handle it. Ctrl+V passes only when the clipboard text,
// with its decimal separator normalised, is a number, so a paste can't bring letters in. Keys
// without text, such as the arrows, pass.
bool frmCalculator::numberBoxKey(QLineEdit *box, int key, const QString &text, Qt::KeyboardModifiers modifiers)
{
    if (modifiers.testFlag(Qt::ControlModifier) && key == Qt::Key_V) {
        const QString clip = QApplication::clipboard()->text();
        return !mdlDecimalInString::IsNumericText(mdlDecimalInString::NormaliseDecimal(clip));
    }
    if (text.isEmpty())
        return false;
    if (!zavUtilities::IsNumericKey(text.at(0).unicode()))
        return true;
    // A typed character replaces a value of 0 instead of joining it: "7" typed into "0" gives "7",
    // not "07". Codes below 32, such as Backspace, leave the selection alone.
    if (text.at(0).unicode() >= 32 && boxNumber(box) == 0)
        box->selectAll();
    return false;
}

// The converter tab a control belongs to, or -1 for a control outside the tabs.
int frmCalculator::tabOf(QObject *widget) const
{
    for (int g = 0; g < CalculatorUnits::GroupCount; ++g) {
        if (widget == tUnitCount[2 * g] || widget == tUnitCount[2 * g + 1] || widget == cmbUnit[2 * g]
            || widget == cmbUnit[2 * g + 1] || widget == chkUnitRound[g] || widget == tUnitRound[g])
            return g;
    }
    return -1;
}

bool frmCalculator::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress: {
        auto *key = static_cast<QKeyEvent *>(event);
        // Keys are tried in a fixed order: calculator and Esc, then the number boxes, then the
        // search in the currency lists. What none of them takes goes to the default handling.
        if (previewKey(watched, key->key(), key->text()))
            return true;
        if (auto *box = qobject_cast<QLineEdit *>(watched); box && m_numberBoxes.contains(box))
            return numberBoxKey(box, key->key(), key->text(), key->modifiers());
        if (watched == cmbCurrency[0] || watched == cmbCurrency[1])
            return searchList(static_cast<QComboBox *>(watched), key->text(), isPrintable);
        break;
    }
    case QEvent::FocusIn: {
        // Entering a list, leaving it or clicking it drops the letters typed so far, so the next
        // key starts a new search.
        if (watched == cmbCurrency[0] || watched == cmbCurrency[1])
            m_search.clear();
        // Brings forward the page of the control that got the focus.
        if (const int g = tabOf(watched); g >= 0)
            TabUnits->setCurrentIndex(g);
        // The number boxes select their whole text on entry, the display only while it shows "0".
        auto *box = qobject_cast<QLineEdit *>(watched);
        const bool isDecimals = box == tUnitRound[0] || box == tUnitRound[1] || box == tUnitRound[2];
        const bool wholeText = box == tNumeric ? box->text() == QStringLiteral("0")
                                               : box && (m_numberBoxes.contains(box) || isDecimals);
        // Selecting is put off until the current event is done, because a mouse press that gave
        // the focus would otherwise clear the selection again. With the box as context, the call
        // is dropped if the box is destroyed first.
        if (wholeText)
            QTimer::singleShot(0, box, [box] { box->selectAll(); });
        break;
    }
    case QEvent::FocusOut:
    case QEvent::MouseButtonPress:
        if (watched == cmbCurrency[0] || watched == cmbCurrency[1])
            m_search.clear();
        break;
    default:
        break;
    }
    return QDialog::eventFilter(watched, event);
}

// --- currencies ---

void frmCalculator::CurrencyChosen(int side)
{
    // Null for an index without a currency, such as -1 for an empty list; the old rate then stays.
    const CalcCurrency *currency = currencyAt(cmbCurrency[side]->currentIndex());
    if (!currency)
        return;
    showRate(side, *currency);
    lblABR[side]->setText(mdlValutaAdd::IsRouble(currency->code.trimmed()) ? QStringLiteral("РУБ") : currency->abr);
    // Called outright, because setText emits textChanged only for a different text, and two
    // currencies may share the same rate.
    RecalcCurrency();
}

void frmCalculator::RecalcCurrency()
{
    if (m_recalculating)
        return;
    // The loop below rewrites boxes whose textChanged leads back here; the flag stops that
    // recursion. It must be cleared on every way out, or the converter would stay still.
    m_recalculating = true;
    for (QLineEdit *box : {tCours[0], tZa[0], tCours[1], tZa[1], tSumma[0]}) {
        const int caret = box->cursorPosition();
        bool changed = false;
        zavUtilities::NormaliseNumericControl(box, true, changed);
        // The rate is given per this number of units, so 0 or a text that is no number becomes "1"
        // before it is used as a divisor.
        if ((box == tZa[0] || box == tZa[1]) && boxNumber(box) == 0)
            box->setText(QStringLiteral("1"));
        // Normalising can shorten the text, so the old cursor position is limited to the new
        // length.
        box->setCursorPosition(qMin(caret, int(box->text().size())));
    }
    double coefficient[2];
    // The value of one unit is the rate divided by its nominal, and a value of 0 counts as 1,
    // which also keeps the division below from dividing by 0. A sum of 100 at 60 per 100 into a
    // currency at 3 per 1 gives 100 * 0.6 / 3 = 20, rounded to 2 places.
    for (int i = 0; i < 2; ++i) {
        const double nominal = boxNumber(tZa[i]);
        const double c = nominal != 0 ? boxNumber(tCours[i]) / nominal : 0;
        coefficient[i] = c == 0 ? 1 : c;
    }
    const QVariant sum = mdlDecimalInString::RoundTo(boxNumber(tSumma[0]) * coefficient[0] / coefficient[1], 2);
    tSumma[1]->setText(mdlDecimalInString::NumberToLocaleText(sum.toDouble()));
    m_lastArea = Area::Sum;
    m_recalculating = false;
}

void frmCalculator::cmdChangeCurrencyDate_Click()
{
    const QDate day = DateUtilities::DateFromText(mdlCalendar::ShowCalendar());
    // Text from the calendar that gives no valid date, or the date already in use, changes
    // nothing.
    if (!day.isValid() || day == m_ratesDate)
        return;
    // Without rates for that day the user is told, and the shown date stays as it was.
    if (!CalcCurrencies::takeArchiveRates(m_currencies, day)) {
        PendingError::clear();
        MsgBox(QStringLiteral("В архиве не найдены курсы валют на выбранную дату."), MessageSeam::Exclamation);
        return;
    }
    m_ratesDate = day;
    lblCurrencyDate->setText(day.toString(QStringLiteral("dd.MM.yyyy")));
    // Both sides are shown again, since the rates behind both lists may have changed.
    CurrencyChosen(0);
    CurrencyChosen(1);
}

// --- units ---

double frmCalculator::RecalcUnit(int IdUnitGroup, double dFrom, int IdUnitFrom, int IdUnitTo, int iRoundTo) const
{
    // A place without a unit, such as -1 from an empty list, gives 0.
    if (UnitName(IdUnitGroup, IdUnitFrom).isEmpty() || UnitName(IdUnitGroup, IdUnitTo).isEmpty())
        return 0;
    return CalculatorUnits::convert(IdUnitGroup, dFrom, IdUnitFrom, IdUnitTo, iRoundTo);
}

QString frmCalculator::UnitName(int IdUnitGroup, int IdUnit) const
{
    return CalculatorUnits::unitName(IdUnitGroup, IdUnit);
}

void frmCalculator::RecalcUnits(int tab)
{
    // Setting the count or the decimals below fires textChanged, which calls this method again;
    // the flag makes those calls return.
    if (m_recalculating)
        return;
    m_recalculating = true;
    QLineEdit *count = tUnitCount[2 * tab];
    const int caret = count->cursorPosition();
    const QString normalised = mdlDecimalInString::NormaliseDecimal(count->text());
    // Written back only when it differs, so that ordinary typing doesn't disturb the cursor or the
    // undo history.
    if (normalised != count->text()) {
        count->setText(normalised);
        count->setCursorPosition(caret);
    }
    double result = 0;
    double value = 0;
    // A text that is no number leaves the result at 0, so the result box never shows the value of
    // an earlier input.
    if (mdlDecimalInString::ReadNumericText(normalised, &value) == mdlDecimalInString::NumericText::Number) {
        QLineEdit *decimalsBox = tUnitRound[tab];
        const QString decimalsText = decimalsBox->text().trimmed();
        // Other text is replaced by "5", but an emptied box is left empty so that a new number can
        // be typed.
        if (!decimalsText.isEmpty() && !mdlDecimalInString::IsNumericText(decimalsText))
            decimalsBox->setText(QStringLiteral("5"));
        // The places are held between 0 and 15: "20" counts as 15. With rounding off, -1 makes
        // convert use its 9 places.
        const int decimals = chkUnitRound[tab]->isChecked()
            ? qBound(0, int(mdlDecimalInString::LeadingNumber(decimalsBox->text())), 15)
            : -1;
        result = RecalcUnit(tab, value, cmbUnit[2 * tab]->currentIndex(), cmbUnit[2 * tab + 1]->currentIndex(), decimals);
    }
    tUnitCount[2 * tab + 1]->setText(mdlDecimalInString::NumberToLocaleText(result));
    // Both values are needed by cmdOK_Click: the area says that a unit result is wanted, the tab
    // says which box holds it.
    m_lastArea = Area::Units;
    m_lastTab = tab;
    m_recalculating = false;
}
