/*
 * Asks for the amount, currency and inclusion of four extra expenses and, when wanted, for the
 * calculation mode. ShowModal fills the rows from Expenses and arranges the window by the Show
 * flags and DisabledExpModes, so these must be set before it. While the window is open, the
 * changes live in its boxes and in m_currency; CmdOK_Click copies them into Expenses. The event
 * filter on the row boxes leads keys and mouse clicks to ChooseCurrency. IsOK tells the caller how
 * the window was left.
 */
#include "rules/expenses/FormGetExpenses.h"

#include "rules/expenses/clsExtraExpenses.h"

#include "reference/classifiers/mdlClassificatorCommon.h"
#include "reference/currency/mdlValuta.h"

#include "documents/kinds/UtilitiesKinds.h"

#include "shell/app/UtilitiesShell.h"

#include "foundation/errors/MessageSeam.h"
#include "foundation/registry/clsRegistry.h"
#include "foundation/registry/mdlRegistry.h"
#include "foundation/text/mdlDecimalInString.h"
#include "foundation/text/zavUtilitiesNumbers.h"
#include "foundation/ui/Twips.h"
#include "foundation/ui/mdlStatusLine.h"
#include "foundation/ui/zavUtilitiesLists.h"

#include <QCheckBox>
#include <QEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

namespace {

// The layout in twips. The amounts frame holds the four rows, the include
// frame beside it one check box per row, the mode frame below them the three
// options; the buttons and "Проверка" stand in the column on the right.
const int kMargin = 120;
const int kRowTop = 240;
const int kRowPitch = 360;
const int kRowHeight = 315;
const int kAmountsWidth = 4200;
const int kIncludeWidth = 600;
const int kLeftWidth = kAmountsWidth + 60 + kIncludeWidth; // the whole left column
// With four rows this is 240 + 4 * 360 = 1680, so the mode frame starts at 120 + 1680 + 120 = 1920
// twips.
const int kFramesHeight = kRowTop + FormGetExpenses::Rows * kRowPitch;
const int kModeTop = kMargin + kFramesHeight + kMargin;
const int kOptionTop = 120;
const int kOptionHeight = 255;
const int kOptionGap = 35;
// Three options give 120 + 3 * 290 + 85 = 1075, and the form height comes to 1920 + 1075 + 120 =
// 3115. The step of 290, option height plus gap, is also what HideDisabledModes takes back for a
// hidden option.
const int kModeHeight = kOptionTop + FormGetExpenses::Modes * (kOptionHeight + kOptionGap) + 85;
const int kButtonsLeft = kMargin + kLeftWidth + 180;
const int kButtonWidth = 1200;
const int kFormWidth = kButtonsLeft + kButtonWidth + kMargin;
const int kFormHeight = kModeTop + kModeHeight + kMargin;

const char *const kRowLabels[FormGetExpenses::Rows] = {"Транспортировка", "Погрузка/выгрузка", "Страхование",
                                                       "Доставка после ввоза"};
const char *const kIncludeTips[FormGetExpenses::Rows] = {
    "Учитывать стоимость транспортировки", "Учитывать стоимость погрузки/выгрузки", "Учитывать стоимость страхования",
    "Учитывать стоимость доставки после ввоза"};
// The position is the mode number kept in m_selectedExpMode and looked up in DisabledExpModes, so
// the order matters beyond the display.
const char *const kModeCaptions[FormGetExpenses::Modes] = {
    "Расчет таможенной стоимости", "Расчет статистической стоимости", "Расчет фактурной стоимости"};

QString text(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

QString indexed(const char *name, int index)
{
    return QLatin1String(name) + QLatin1Char('_') + QString::number(index);
}

void place(QWidget *widget, int x, int y, int width, int height)
{
    widget->setGeometry(Twips::toPixels(QRect(x, y, width, height)));
}

QFrame *frame(QWidget *parent, const char *name)
{
    auto *f = new QFrame(parent);
    f->setObjectName(QLatin1String(name));
    f->setFrameShape(QFrame::StyledPanel);
    return f;
}

// Form_Load reads and done writes under this key and checkValueName, so both must go through these
// helpers to meet the same setting.
QString checkKey()
{
    return mdlRegistry::GetProgramKeyPath(QStringLiteral("MAIN\\Verifying"));
}

QString checkValueName()
{
    return QStringLiteral("Проверка доп. расходов после распределения");
}

// The letter code shown for a currency: roubles as "РУБ".
QString letterCode(const ValutaClass &currency)
{
    return currency.ABR(true);
}

// "0.00" with the workstation's decimal separator.
QString twoDecimals(double value)
{
    return mdlDecimalInString::DotToLocaleSeparator(QString::number(value, 'f', 2));
}

} // namespace

FormGetExpenses::FormGetExpenses(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FormGetExpenses"));
    setWindowTitle(QStringLiteral("Распределить расходы по товарам"));
    FrameExpenses = frame(this, "FrameExpenses");
    place(FrameExpenses, kMargin, kMargin, kAmountsWidth, kFramesHeight);
    FrameInclude = frame(this, "FrameInclude");
    place(FrameInclude, kMargin + kAmountsWidth + 60, kMargin, kIncludeWidth, kFramesHeight);
    // The include box that has the focus shows on navy blue.
    FrameInclude->setStyleSheet(QStringLiteral("QCheckBox:focus { background-color: rgb(0, 0, 128); }"));
    for (int i = 0; i < Rows; ++i) {
        const int y = kRowTop + i * kRowPitch;
        lblExpenses[i] = new QLabel(text(kRowLabels[i]), FrameExpenses);
        lblExpenses[i]->setObjectName(indexed("lblExpenses", i));
        place(lblExpenses[i], 120, y, 1900, kRowHeight);
        TextExpenses[i] = new QLineEdit(FrameExpenses);
        TextExpenses[i]->setObjectName(indexed("TextExpenses", i));
        place(TextExpenses[i], 2040, y, 1300, kRowHeight);
        TextExpenses[i]->installEventFilter(this);
        TextAbbr[i] = new QLineEdit(FrameExpenses);
        TextAbbr[i]->setObjectName(indexed("TextAbbr", i));
        TextAbbr[i]->setReadOnly(true);
        TextAbbr[i]->setToolTip(QStringLiteral("F4 - изменить валюту"));
        TextAbbr[i]->setContextMenuPolicy(Qt::NoContextMenu);
        place(TextAbbr[i], 3400, y, 700, kRowHeight);
        TextAbbr[i]->installEventFilter(this);
        chkInclude[i] = new QCheckBox(FrameInclude);
        chkInclude[i]->setObjectName(indexed("chkInclude", i));
        chkInclude[i]->setToolTip(text(kIncludeTips[i]));
        chkInclude[i]->setChecked(true);
        place(chkInclude[i], 180, y, 300, kRowHeight);
        // Clearing the box greys the amount of its row. The loop index is captured by value
        // because the slot runs long after the loop has ended.
        connect(chkInclude[i], &QCheckBox::stateChanged, this,
                [this, i](int state) { TextExpenses[i]->setEnabled(state != Qt::Unchecked); });
    }
    FrameExpMode = frame(this, "FrameExpMode");
    place(FrameExpMode, kMargin, kModeTop, kLeftWidth, kModeHeight);
    for (int n = 0; n < Modes; ++n) {
        optExpMode[n] = new QRadioButton(text(kModeCaptions[n]), FrameExpMode);
        optExpMode[n]->setObjectName(indexed("optExpMode", n));
        place(optExpMode[n], 120, kOptionTop + n * (kOptionHeight + kOptionGap), kLeftWidth - 240, kOptionHeight);
    }
    CmdOK = new QPushButton(QStringLiteral("OK"), this);
    CmdOK->setObjectName(QStringLiteral("CmdOK"));
    CmdOK->setDefault(true);
    place(CmdOK, kButtonsLeft, kMargin, kButtonWidth, 375);
    CmdCancel = new QPushButton(QStringLiteral("Отмена"), this);
    CmdCancel->setObjectName(QStringLiteral("CmdCancel"));
    place(CmdCancel, kButtonsLeft, kMargin + 480, kButtonWidth, 375);
    chkCheckAfterDistr = new QCheckBox(QStringLiteral("Проверка"), this);
    chkCheckAfterDistr->setObjectName(QStringLiteral("chkCheckAfterDistr"));
    chkCheckAfterDistr->setToolTip(QStringLiteral("Проверить общую сумму расходов после распределения"));
    place(chkCheckAfterDistr, kButtonsLeft, kMargin + 960, kButtonWidth, kRowHeight);
    setFixedSize(Twips::toPixels(QSize(kFormWidth, kFormHeight)));
    connect(CmdOK, &QPushButton::clicked, this, &FormGetExpenses::CmdOK_Click);
    connect(CmdCancel, &QPushButton::clicked, this, &FormGetExpenses::CmdCancel_Click);
}

void FormGetExpenses::ShowModal()
{
    Form_Load();
    DialogSeam::Answerers<FormGetExpenses>::run(*this);
}

void FormGetExpenses::Form_Load()
{
    FillRows();
    CurND = Utilities::CurrentND().toString();
    ArrangeModes();
    chkCheckAfterDistr->setVisible(ShowCheckAfterDistr);
    if (ShowCheckAfterDistr)
        chkCheckAfterDistr->setChecked(Registry().GetValueAsString(HKEY_CURRENT_USER, checkKey(), checkValueName(),
                                                                   QStringLiteral("0"))
                                       == QLatin1String("1"));
    mdlStatusLine::SetStatusText(QStringLiteral("F7 - пересчет валют"));
    Utilities::InitDialogForm(this);
    IsOK = false;
}

void FormGetExpenses::FillRows()
{
    if (!Expenses)
        return;
    for (int i = 0; i < Rows; ++i) {
        TextExpenses[i]->setText(mdlDecimalInString::NumberToLocaleText(Expenses->Amount(i)));
        TextExpenses[i]->selectAll();
        const QString code = Expenses->CurrencyCode(i);
        // A code that is not three characters long, an empty one for instance, is replaced by the
        // document currency, so that the row has a currency to recalculate from.
        m_currency[i].setCode(code.size() == 3 ? code : mdlValuta::gValutaDoc().Code());
        TextAbbr[i]->setText(letterCode(m_currency[i]));
    }
}

// Without the mode choice the include frame goes as well, and the amounts frame widens from 4200
// to the full 4860 twips to take its place. The form loses the height of the mode frame.
void FormGetExpenses::ArrangeModes()
{
    if (!ShowExpModeSelection) {
        FrameExpMode->hide();
        FrameInclude->hide();
        FrameExpenses->resize(Twips::toPixels(kLeftWidth), FrameExpenses->height());
        setFixedHeight(height() - FrameExpMode->height());
        return;
    }
    HideDisabledModes();
    SelectMode();
}

// Modes are named by their index as text. If 0 and 1 are disabled, option 2 moves up twice, and
// the frame and the form each lose two steps.
void FormGetExpenses::HideDisabledModes()
{
    if (DisabledExpModes.isEmpty())
        return;
    for (int n = 0; n < Modes; ++n) {
        if (!DisabledExpModes.contains(QString::number(n)))
            continue;
        QRadioButton *option = optExpMode[n];
        option->hide();
        // SelectMode judges by isEnabled, so hiding alone would leave the option open to
        // selection.
        option->setEnabled(false);
        const int lost = Twips::toPixels(Twips::fromPixels(option->height()) + kOptionGap);
        for (int later = n + 1; later < Modes; ++later)
            optExpMode[later]->move(optExpMode[later]->x(), optExpMode[later]->y() - lost);
        FrameExpMode->resize(FrameExpMode->width(), FrameExpMode->height() - lost);
        setFixedHeight(height() - lost);
    }
}

void FormGetExpenses::SelectMode()
{
    // The include boxes show the record's flags whichever option is taken, so
    // that OK never turns an excluded expense back on unasked.
    if (Expenses)
        for (int i = 0; i < Rows; ++i)
            chkInclude[i]->setChecked(!Expenses->Exclude(i));
    // An earlier mode is kept if it is in range and not disabled; otherwise the first enabled one
    // is taken and stored. If all are disabled, nothing is checked and m_selectedExpMode stays as
    // it was.
    const int selected = m_selectedExpMode;
    if (selected >= 0 && selected < Modes && optExpMode[selected]->isEnabled()) {
        optExpMode[selected]->setChecked(true);
        return;
    }
    for (int n = 0; n < Modes; ++n) {
        if (optExpMode[n]->isEnabled()) {
            optExpMode[n]->setChecked(true);
            m_selectedExpMode = qint16(n);
            return;
        }
    }
}

int FormGetExpenses::rowOf(const QObject *widget) const
{
    for (int i = 0; i < Rows; ++i)
        if (widget == TextExpenses[i] || widget == TextAbbr[i])
            return i;
    return -1;
}

// The keys are tested before the two boxes of a row part ways, because F7 works on both. Returning
// true stops the event; the focus events are passed on, so the line edit still does its own
// handling.
bool FormGetExpenses::eventFilter(QObject *watched, QEvent *event)
{
    const int i = rowOf(watched);
    if (i < 0)
        return QDialog::eventFilter(watched, event);
    if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        const bool shift = key->modifiers() & Qt::ShiftModifier;
        // F4 on the letter code, and F7 (named on the status line) on either box of the row.
        if (!shift && ((key->key() == Qt::Key_F4 && watched == TextAbbr[i]) || key->key() == Qt::Key_F7)) {
            ChooseCurrency(i);
            return true;
        }
    }
    if (watched == TextAbbr[i])
        return abbrEvent(i, event) || QDialog::eventFilter(watched, event);
    if (event->type() == QEvent::FocusIn) {
        // Put off until the event loop runs again: the line edit handles this event, and a mouse
        // press that may have caused it, only afterwards and could undo the selection.
        QTimer::singleShot(0, TextExpenses[i], &QLineEdit::selectAll);
    } else if (event->type() == QEvent::FocusOut) {
        bool changed = false;
        zavUtilities::NormaliseNumericControl(TextExpenses[i], false, changed);
    }
    return QDialog::eventFilter(watched, event);
}

// Returns true when the event is used up. The context menu event is swallowed because the right
// button already brings up the question about the currency.
bool FormGetExpenses::abbrEvent(int i, QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonDblClick:
        if (static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
            ChooseCurrency(i);
            return true;
        }
        return false;
    case QEvent::MouseButtonPress:
        if (static_cast<QMouseEvent *>(event)->button() == Qt::RightButton) {
            AskAndChooseCurrency(i);
            return true;
        }
        return false;
    case QEvent::ContextMenu:
        return true;
    default:
        return false;
    }
}

void FormGetExpenses::AskAndChooseCurrency(int i)
{
    QLineEdit *box = TextAbbr[i];
    box->setEnabled(false);
    // With updates off the box is not painted grey while the question is open. It has to be
    // enabled again before setFocus, as a disabled widget cannot take the focus.
    box->setUpdatesEnabled(false);
    const int answer = MsgBox(QStringLiteral("Изменить валюту?"), MessageSeam::YesNo | MessageSeam::Question);
    box->setUpdatesEnabled(true);
    box->setEnabled(true);
    box->setFocus();
    if (answer == MessageSeam::Yes)
        ChooseCurrency(i);
}

void FormGetExpenses::ChooseCurrency(int i)
{
    if (i < 0 || i >= Rows)
        return;
    ClfDescriptor currencies;
    currencies.ClfBody = QStringLiteral("@ВАЛЮТА");
    // The response is read only after a successful call that left something in it, and its item 1
    // is taken as the currency code. The focus goes to the amount whether or not a currency was
    // chosen.
    if (mdlClassificatorCommon::CallClassifByDescr(false, false, currencies) && !gClfResponse.isEmpty())
        ApplyCurrency(i, gClfResponse.item(1).toString());
    TextExpenses[i]->setFocus();
}

// The row's m_currency keeps the old currency until the last line, since its Coeff is needed for
// the recalculation. Choosing the same currency again changes nothing and asks nothing.
void FormGetExpenses::ApplyCurrency(int i, const QString &c)
{
    if (c == m_currency[i].Code())
        return;
    ValutaClass chosen;
    chosen.setCode(c);
    const QString oldAbbr = TextAbbr[i]->text();
    TextAbbr[i]->setText(letterCode(chosen));
    const QString amountText = TextExpenses[i]->text().trimmed();
    // Text that is not a number counts as 0, and for 0 the question is skipped and only the
    // currency changes.
    const double amount =
        mdlDecimalInString::IsNumericText(amountText) ? mdlDecimalInString::ToDouble(amountText) : 0.0;
    if (amount != 0
        && MsgBox(QStringLiteral("Пересчитать сумму из ") + oldAbbr + QStringLiteral(" в ") + TextAbbr[i]->text()
                      + QStringLiteral(" ?"),
                  MessageSeam::YesNo | MessageSeam::Question)
            == MessageSeam::Yes) {
        // With an amount of 200, an old Coeff of 90 and a new one of 100 the result is 200 * 90 /
        // 100 = 180.00. If the answer is No, the figure stays and is from then on in the new
        // currency.
        const double recalculated = amount * m_currency[i].Coeff() / chosen.Coeff();
        TextExpenses[i]->setText(twoDecimals(mdlDecimalInString::RoundTo(recalculated, 2).toDouble()));
    }
    m_currency[i].setCode(c);
}

void FormGetExpenses::CmdOK_Click()
{
    if (Expenses) {
        for (int i = 0; i < Rows; ++i) {
            const QString amount = mdlDecimalInString::NormaliseDecimal(TextExpenses[i]->text()).trimmed();
            // Text that is not a number leaves the record's former amount, while the currency and
            // the Exclude flag are written all the same.
            if (mdlDecimalInString::IsNumericText(amount))
                Expenses->Amount(i) = mdlDecimalInString::ToDouble(amount);
            Expenses->CurrencyCode(i) = m_currency[i].Code();
            Expenses->Exclude(i) = chkInclude[i]->checkState() == Qt::Unchecked;
        }
    }
    // When ArrangeModes has hidden the frame, no option was offered, so the mode set before stays.
    if (!FrameExpMode->isHidden())
        m_selectedExpMode = qint16(zavUtilities::CheckedOptionIndex(
            {optExpMode[0], optExpMode[1], optExpMode[2]}));
    IsOK = true;
    accept();
}

void FormGetExpenses::CmdCancel_Click()
{
    reject();
}

// QDialog brings accept, reject and the Escape key here, so the state of the check box is
// remembered on Cancel as well as on OK. The base call must stay, as it closes the window and ends
// the modal loop.
void FormGetExpenses::done(int result)
{
    if (ShowCheckAfterDistr)
        Registry().PutString(HKEY_CURRENT_USER, checkKey(), checkValueName(),
                             chkCheckAfterDistr->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    QDialog::done(result);
}
