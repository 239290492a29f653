/*
 * Lets the user move a chosen day about and returns it as text. The year, month and day fields
 * hold the state; mouse, arrow buttons and keys change them, and showMonth then copies them to the
 * calendar widget and the label. Confirming takes the label's text as DateResult, so showMonth has
 * to run after each change and before confirm. The constructor builds the layout first because
 * showMonth writes to its widgets.
 */
#include "foundation/ui/CalendarForm.h"

#include "foundation/system/Clock.h"
#include "foundation/text/DateUtilities.h"
#include "foundation/ui/DialogSeam.h"

#include <QCalendarWidget>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTextCharFormat>
#include <QVBoxLayout>

namespace {

// Colours of the 16-colour palette: 9 light blue, 12 light red, 14 light yellow.
const QColor kLightBlue(0, 0, 255);
const QColor kLightRed(255, 0, 0);
const QColor kLightYellow(255, 255, 0);

QPushButton *button(QWidget *parent, const QString &name, const QString &caption)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(name);
    // In a dialog an auto-default button is clicked by Enter when it has the focus; with this off,
    // Enter does not press it.
    b->setAutoDefault(false);
    return b;
}

} // namespace

CalendarForm::CalendarForm(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("CalendarForm"));
    setModal(true);
    buildLayout();
    setToday();
    showMonth();
}

CalendarForm::~CalendarForm() = default;

void CalendarForm::setAnswerer(Answerer answerer)
{
    DialogSeam::Answerers<CalendarForm>::install(std::move(answerer));
}

void CalendarForm::buildLayout()
{
    setWindowTitle(QStringLiteral("Календарь"));
    auto *layout = new QVBoxLayout(this);
    FrameCalendar = new QGroupBox(this);
    FrameCalendar->setObjectName(QStringLiteral("FrameCalendar"));
    auto *frameLayout = new QVBoxLayout(FrameCalendar);
    Calendar = new QCalendarWidget(FrameCalendar);
    Calendar->setObjectName(QStringLiteral("Calendar"));
    Calendar->setLocale(QLocale(QLocale::Russian, QLocale::Russia));
    Calendar->setFirstDayOfWeek(Qt::Monday);
    // Month and year are changed by the form's own arrows, which keep m_year and m_month in step
    // with the page shown.
    Calendar->setNavigationBarVisible(false);
    // Typing digits would otherwise open the widget's own date editor, which knows nothing of the
    // form's fields.
    Calendar->setDateEditEnabled(false);
    Calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    Calendar->setHorizontalHeaderFormat(QCalendarWidget::NoHorizontalHeader);
    QTextCharFormat weekend;
    weekend.setForeground(kLightRed);
    Calendar->setWeekdayTextFormat(Qt::Saturday, weekend);
    Calendar->setWeekdayTextFormat(Qt::Sunday, weekend);
    QPalette chosen = Calendar->palette();
    chosen.setColor(QPalette::Highlight, kLightBlue);
    chosen.setColor(QPalette::HighlightedText, kLightYellow);
    Calendar->setPalette(chosen);
    auto *heads = new QHBoxLayout;
    for (const char *head : {"ПН", "ВТ", "СР", "ЧТ", "ПТ", "СБ", "ВС"}) {
        auto *label = new QLabel(QString::fromUtf8(head), FrameCalendar);
        label->setAlignment(Qt::AlignCenter);
        heads->addWidget(label, 1);
    }
    frameLayout->addLayout(heads);
    frameLayout->addWidget(Calendar);
    layout->addWidget(FrameCalendar);

    auto *arrows = new QHBoxLayout;
    const char *arrowCaptions[] = {"<<", "<", ">", ">>"};
    for (int i = 0; i < 4; ++i) {
        cmdArrow[i] = button(this, QStringLiteral("cmdArrow_%1").arg(i), QString::fromLatin1(arrowCaptions[i]));
        connect(cmdArrow[i], &QPushButton::clicked, this, [this, i] { cmdArrow_Click(i); });
        arrows->addWidget(cmdArrow[i]);
        // The date label goes in after the second button, so it stands between the two back arrows
        // and the two forward ones.
        if (i == 1) {
            LblDate = new QLabel(this);
            LblDate->setObjectName(QStringLiteral("LblDate"));
            LblDate->setAlignment(Qt::AlignCenter);
            arrows->addWidget(LblDate, 1);
        }
    }
    layout->addLayout(arrows);

    auto *buttons = new QHBoxLayout;
    const QString captions[] = {QStringLiteral("Сегодня"), QStringLiteral("ОК"), QStringLiteral("Отмена")};
    for (int i = 0; i < 3; ++i) {
        Command1[i] = button(this, QStringLiteral("Command1_%1").arg(i), captions[i]);
        connect(Command1[i], &QPushButton::clicked, this, [this, i] { Command1_Click(i); });
        buttons->addWidget(Command1[i]);
    }
    layout->addLayout(buttons);

    connect(Calendar, &QCalendarWidget::clicked, this, [this](QDate date) {
        // The grid also shows days of the neighbouring months. A click on one is not taken as a
        // choice: showMonth puts the page and the selection back to the form's own date.
        if (date.year() == m_year && date.month() == m_month)
            ChooseDay(date.day());
        else
            showMonth();
    });
    // A double click on a day of the shown month chooses it and closes the form in one go.
    connect(Calendar, &QCalendarWidget::activated, this, [this](QDate date) {
        if (date.year() == m_year && date.month() == m_month)
            ChooseDay(date.day(), true);
    });
    // The keyboard focus lies in the table view inside the calendar, so the filter has to sit
    // there too; otherwise the view's own arrow keys would move the selection without changing
    // m_day.
    Calendar->installEventFilter(this);
    if (auto *view = Calendar->findChild<QTableView *>())
        view->installEventFilter(this);
}

void CalendarForm::setToday()
{
    const QDate today = Clock::today();
    m_year = today.year();
    m_month = today.month();
    m_day = today.day();
}

void CalendarForm::showMonth()
{
    const QDate chosen(m_year, m_month, m_day);
    FrameCalendar->setTitle(DateUtilities::MonthName(m_month, false) + QStringLiteral(", ") + QString::number(m_year));
    const QSignalBlocker blocker(Calendar);
    Calendar->setCurrentPage(m_year, m_month);
    Calendar->setSelectedDate(chosen);
    // This text is also what confirm returns: 5 March 2024 gives "05.03.24".
    LblDate->setText(chosen.toString(QStringLiteral("dd.MM.yy")));
}

void CalendarForm::ShowModal()
{
    DialogSeam::Answerers<CalendarForm>::run(*this);
}

void CalendarForm::ChooseDay(int day, bool confirmNow)
{
    // A day outside the shown month is ignored altogether, so the form is not closed even when
    // confirmNow is set.
    if (day < 1 || day > DateUtilities::DaysInMonth(m_month, m_year))
        return;
    m_day = day;
    showMonth();
    if (confirmNow)
        confirm();
}

void CalendarForm::Command1_Click(int index)
{
    switch (index) {
    case 0:
        // The order matters: showMonth must put today's date in the label before confirm reads it.
        setToday();
        showMonth();
        confirm();
        return;
    case 1:
        confirm();
        return;
    default:
        DateResult.clear();
        reject();
        return;
    }
}

void CalendarForm::cmdArrow_Click(int index)
{
    const int months[] = {-12, -1, 1, 12};
    // In year 1 the year-back arrow does nothing, not even passing the focus on.
    if (index < 0 || index > 3 || (index == 0 && m_year <= 1))
        return;
    moveMonths(months[index]);
    focusNextChild();
}

void CalendarForm::moveMonths(int months)
{
    // Months are counted from zero across years, so a step over New Year needs no special case:
    // December 2024 plus 1 is 2024 * 12 + 11 + 1 = 24300, which gives year 2025 and remainder 0,
    // January. A result outside years 1 to 9999 leaves the date as it was.
    const int total = m_year * 12 + (m_month - 1) + months;
    if (total / 12 < 1 || total / 12 > 9999)
        return;
    m_year = total / 12;
    m_month = total % 12 + 1;
    // The day is cut to the length of the new month, so 31 January plus one month is the last day
    // of February. The earlier day is not remembered: going on to March keeps the shortened one.
    m_day = std::min(m_day, DateUtilities::DaysInMonth(m_month, m_year));
    showMonth();
}

void CalendarForm::moveDays(int days)
{
    // Day steps never leave the month: a week down from the 28th gives 35, which is ignored.
    const int day = m_day + days;
    if (day >= 1 && day <= DateUtilities::DaysInMonth(m_month, m_year))
        ChooseDay(day);
}

bool CalendarForm::CalendarKey(int key, Qt::KeyboardModifiers modifiers)
{
    const bool keypad = modifiers & Qt::KeypadModifier;
    // The keypad flag is masked out, so Ctrl with the keypad's 9 or 3 still moves by a year, while
    // Ctrl+Shift moves by a month only.
    const bool ctrlAlone = (modifiers & ~Qt::KeypadModifier) == Qt::ControlModifier;
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        confirm();
        return true;
    }
    // Page Up goes forward in time and Page Down goes back.
    if (key == Qt::Key_PageUp || (keypad && key == Qt::Key_9)) {
        moveMonths(ctrlAlone ? 12 : 1);
        return true;
    }
    if (key == Qt::Key_PageDown || (keypad && key == Qt::Key_3)) {
        moveMonths(ctrlAlone ? -12 : -1);
        return true;
    }
    const std::pair<int, int> dayKeys[] = {{Qt::Key_Left, -1}, {Qt::Key_Up, -7}, {Qt::Key_Right, 1}, {Qt::Key_Down, 7}};
    // Must stay in the same order as dayKeys, since the loop takes the step from dayKeys for both
    // tables. The digits count only on the keypad, not in the top row.
    const std::pair<int, int> padKeys[] = {{Qt::Key_4, -1}, {Qt::Key_8, -7}, {Qt::Key_6, 1}, {Qt::Key_2, 7}};
    for (int i = 0; i < 4; ++i) {
        if (key == dayKeys[i].first || (keypad && key == padKeys[i].first)) {
            moveDays(dayKeys[i].second);
            return true;
        }
    }
    return false;
}

bool CalendarForm::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // A used key stops here, so the calendar does not act on it a second time.
        if (CalendarKey(key->key(), key->modifiers()))
            return true;
    }
    return QDialog::eventFilter(watched, event);
}

void CalendarForm::confirm()
{
    DateResult = LblDate->text();
    accept();
}
