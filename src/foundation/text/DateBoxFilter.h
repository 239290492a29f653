#pragma once

#include <QObject>

class QKeyEvent;
class QLineEdit;

// Sends the keys of a date box to the date-box handlers: first as a key
// down (Windows key code and shift state), then as a typed character
// (Windows-1251 code); a key the handlers swallow never reaches the box.
class DateBoxFilter : public QObject
{
    Q_OBJECT
public:
    explicit DateBoxFilter(QObject *parent = nullptr);

    // Installs a filter owned by the box.
    static DateBoxFilter *install(QLineEdit *box);

    // The Windows key code of a key (0 when the date box has no use for it),
    // its shift state, and the character code it types (0 for none).
    static int keyCodeOf(const QKeyEvent *event);
    static int shiftOf(const QKeyEvent *event);
    static int keyAsciiOf(const QKeyEvent *event);

    // An empty box (blank, or the empty mask) gets its caret at the first place of the date.
    static void caretToFirstPlace(QLineEdit *box);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};
