#pragma once

#include <QObject>

class QLineEdit;
class QWidget;

// Makes an edit box take every typed (and, in a one-line box, pasted)
// letter in upper case. The filter is a child of the box; one per box.
class UpperCaseFilter : public QObject
{
    Q_OBJECT
public:
    // Switches the rule on or off for an edit box (QLineEdit, QPlainTextEdit,
    // QTextEdit); other widgets are left alone. True for an edit box.
    static bool set(QWidget *box, bool on);
    static bool isSet(const QWidget *box);
    static bool isEditBox(const QWidget *widget);

    // Each character in upper case where it has a single upper-case form, so
    // the text keeps its length and the caret its place.
    static QString upper(const QString &text);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit UpperCaseFilter(QWidget *box);
    void upperEdited(QLineEdit *line, const QString &text);

    QString m_last;     // a one-line box's text as it stands
    QString m_previous; // and as it stood before its last change
};
