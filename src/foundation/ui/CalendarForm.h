#pragma once

#include <QDialog>
#include <QString>

#include <array>
#include <functional>

class QCalendarWidget;
class QGroupBox;
class QLabel;
class QPushButton;

// The calendar: the user picks a day of a month with the mouse or the keys
// and confirms it; DateResult is then the day as dd.mm.yy (empty until a
// day is confirmed).
class CalendarForm : public QDialog
{
public:
    explicit CalendarForm(QWidget *parent = nullptr);
    ~CalendarForm() override;

    QString DateResult;

    QGroupBox *FrameCalendar = nullptr;
    QCalendarWidget *Calendar = nullptr;
    QLabel *LblDate = nullptr;
    std::array<QPushButton *, 3> Command1{}; // Сегодня, ОК, Отмена
    std::array<QPushButton *, 4> cmdArrow{}; // year back, month back, month on, year on

    int year() const { return m_year; }
    int month() const { return m_month; }
    int day() const { return m_day; }

    void ShowModal();
    void Command1_Click(int index);
    void cmdArrow_Click(int index);
    // A day of the shown month chosen; confirm also closes as "ОК".
    void ChooseDay(int day, bool confirm = false);
    // The calendar's keys (Qt key, modifiers); True when the key was used.
    bool CalendarKey(int key, Qt::KeyboardModifiers modifiers);

    using Answerer = std::function<void(CalendarForm &)>;
    static void setAnswerer(Answerer answerer);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildLayout();
    void setToday();
    void showMonth();
    void moveMonths(int months);
    void moveDays(int days);
    void confirm();

    int m_year = 0;
    int m_month = 0;
    int m_day = 0;
};
