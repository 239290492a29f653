/*
 * Sends each message request to one of three places: an installed answerer, then the presenter,
 * then the error output with an automatic answer. MsgBox is the short way in and fills only text,
 * style and title. The two functions are shared by the whole process and can be replaced at any
 * time.
 */
#include "foundation/errors/MessageSeam.h"

#include <QGuiApplication>
#include <QList>
#include <QtGlobal>

#include <algorithm>

namespace MessageSeam {
namespace {

Answerer &answerer()
{
    static Answerer value;
    return value;
}

Presenter &presenter()
{
    static Presenter value;
    return value;
}

// The buttons of each button set, left to right.
const QList<Button> &buttonsOf(int set)
{
    static const QList<Button> sets[] = {
        {OK}, {OK, Cancel}, {Abort, Retry, Ignore}, {Yes, No, Cancel}, {Yes, No}, {Retry, Cancel},
    };
    return sets[set];
}

// A process that has no dialog to show (a helper program) writes the message
// to its error output and takes the box's default button; never Retry, which
// nobody would ever stop.
Answer answerWithoutDialog(const Request &request)
{
    qWarning("%s", qPrintable(request.text));
    const QList<Button> &buttons = buttonsOf(buttonSet(request.style));
    // The position is limited to the buttons present: OK and Cancel with the third as default
    // gives Cancel.
    const int position = std::min<int>(defaultButtonIndex(request.style), int(buttons.size()));
    Button button = buttons.at(position - 1);
    // Retry/Cancel thus answers Cancel, and Abort/Retry/Ignore with Retry as default answers
    // Abort.
    if (button == Retry)
        button = buttons.contains(Cancel) ? Cancel : Abort;
    return Answer {button, request.checkBoxState};
}

} // namespace

int buttonSet(int style)
{
    // Three bits can also hold 6 and 7; these become OkOnly, which keeps the index into the button
    // sets in range.
    const int set = style & 7;
    return set <= RetryCancel ? set : OkOnly;
}

int defaultButtonIndex(int style)
{
    if (style & DefaultButton3)
        return 3;
    if (style & DefaultButton2)
        return 2;
    return 1;
}

Answer ask(const Request &request)
{
    if (answerer())
        return answerer()(request);
    // On the offscreen platform nobody could press a button, so the process stops instead of
    // waiting.
    if (QGuiApplication::platformName() == QLatin1String("offscreen"))
        qFatal("A message box was shown without an answerer: %s", qPrintable(request.text));
    return presenter() ? presenter()(request) : answerWithoutDialog(request);
}

void setAnswerer(Answerer value)
{
    answerer() = std::move(value);
}

bool hasAnswerer()
{
    return static_cast<bool>(answerer());
}

void setPresenter(Presenter value)
{
    presenter() = std::move(value);
}

bool hasPresenter()
{
    return static_cast<bool>(presenter());
}

bool showsCheckBox(const Request &request)
{
    return request.checkBoxVisible || !request.checkBoxCaption.isEmpty();
}

} // namespace MessageSeam

int MsgBox(const QString &prompt, int style, const QString &title)
{
    MessageSeam::Request request;
    request.text = prompt;
    request.style = style;
    request.title = title;
    return MessageSeam::ask(request).button;
}
