/*
 * Turns letters to upper case on two paths. Key presses are caught by an event filter and sent
 * again with upper-case text; in a QLineEdit, text that came in otherwise, such as a paste, is
 * corrected after the edit by comparing it with the text before. The filter object lives as a
 * child of its box, and its presence there is the on/off state.
 */
#include "foundation/ui/UpperCaseFilter.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace {

UpperCaseFilter *filterOf(const QWidget *box)
{
    return box ? box->findChild<UpperCaseFilter *>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

// The text with what the user typed or pasted just before the caret
// upper-cased, never the text that stood in the box.
QString withInsertUpper(const QString &before, const QString &after, qsizetype caret)
{
    caret = qBound<qsizetype>(0, caret, after.size());
    // Text "abc" with "xy" pasted after the a: after is "axybc", caret 3, tail 2, headLimit 1,
    // head 1, so only "xy" changes and the result is "aXYbc".
    const qsizetype tail = qMin(after.size() - caret, before.size());
    const qsizetype headLimit = qMin(before.size() - tail, caret);
    qsizetype head = 0;
    while (head < headLimit && before.at(head) == after.at(head))
        ++head;
    return after.left(head) + UpperCaseFilter::upper(after.mid(head, caret - head)) + after.mid(caret);
}

} // namespace

UpperCaseFilter::UpperCaseFilter(QWidget *box) : QObject(box)
{
    box->installEventFilter(this);
    auto *line = qobject_cast<QLineEdit *>(box);
    if (!line)
        return;
    m_last = line->text();
    connect(line, &QLineEdit::textChanged, this, [this](const QString &text) {
        m_previous = m_last;
        m_last = text;
    });
    connect(line, &QLineEdit::textEdited, this, [this, line](const QString &text) { upperEdited(line, text); });
}

void UpperCaseFilter::upperEdited(QLineEdit *line, const QString &text)
{
    // Works whether or not textChanged has already moved the new text into m_last.
    const QString before = m_last == text ? m_previous : m_last;
    const int caret = line->cursorPosition();
    const QString up = withInsertUpper(before, text, caret);
    if (up == text)
        return;
    // setText puts the caret at the end, hence the next line; it raises textChanged but not
    // textEdited, so this method does not call itself.
    line->setText(up);
    line->setCursorPosition(caret);
}

bool UpperCaseFilter::isEditBox(const QWidget *widget)
{
    return qobject_cast<const QLineEdit *>(widget) || qobject_cast<const QPlainTextEdit *>(widget)
        || qobject_cast<const QTextEdit *>(widget);
}

bool UpperCaseFilter::set(QWidget *box, bool on)
{
    if (!isEditBox(box))
        return false;
    UpperCaseFilter *filter = filterOf(box);
    if (on && !filter)
        new UpperCaseFilter(box);
    else if (!on && filter)
        delete filter;
    return true;
}

bool UpperCaseFilter::isSet(const QWidget *box)
{
    return filterOf(box) != nullptr;
}

QString UpperCaseFilter::upper(const QString &text)
{
    QString out = text;
    for (QChar &ch : out)
        ch = ch.toUpper();
    return out;
}

bool UpperCaseFilter::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    const auto *key = static_cast<QKeyEvent *>(event);
    // Shortcuts such as Ctrl+C pass unchanged.
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    const QString up = upper(key->text());
    if (up == key->text())
        return false;
    QKeyEvent upperKey(QEvent::KeyPress, key->key(), key->modifiers(), up, key->isAutoRepeat(),
                       ushort(key->count()));
    // The new event comes through this filter again, finds its text already in upper case and goes
    // on to the box; the original is swallowed.
    QCoreApplication::sendEvent(watched, &upperKey);
    return true;
}
