#pragma once

#include <QString>

#include <functional>

// The one road of every message box and question of the program. A box is
// described by a request; the seam shows it (or hands it to the answerer that
// a test installed) and returns the number of the pressed button.
//
// Style word, as the Windows message box numbers it:
//   bits 0-2 button set: 0 OK; 1 OK, Cancel; 2 Abort, Retry, Ignore;
//                        3 Yes, No, Cancel; 4 Yes, No; 5 Retry, Cancel
//   bits 4-6 icon: 16 critical, 32 question, 48 exclamation, 64 information
//   256 second button default, 512 third button default.
// Pressed buttons: 1 OK, 2 Cancel, 3 Abort, 4 Retry, 5 Ignore, 6 Yes, 7 No.
namespace MessageSeam {

enum Button { OK = 1, Cancel = 2, Abort = 3, Retry = 4, Ignore = 5, Yes = 6, No = 7 };

enum Style {
    OkOnly = 0, OkCancel = 1, AbortRetryIgnore = 2, YesNoCancel = 3, YesNo = 4, RetryCancel = 5,
    Critical = 16, Question = 32, Exclamation = 48, Information = 64,
    DefaultButton2 = 256, DefaultButton3 = 512,
};

struct Request
{
    QString text;          // the main text
    int style = 0;
    QString title;         // empty: the program's title
    QString details;       // text behind the details button, if any
    bool noDetails = true; // true: no details button
    QString detailsCaption; // empty: the standard caption
    bool checkBoxVisible = false; // also shown when checkBoxCaption is not empty
    QString checkBoxCaption; // empty: the standard caption
    bool checkBoxState = false;
};

struct Answer
{
    int button = OK;
    bool checkBoxState = false;
};

using Answerer = std::function<Answer(const Request &)>;
using Presenter = std::function<Answer(const Request &)>;

// Shows the box and returns the pressed button.
Answer ask(const Request &request);

// A test's scripted answerer; an empty function removes it.
void setAnswerer(Answerer answerer);
bool hasAnswerer();

// The dialog that shows the boxes (the program sets MsgBoxForm at start-up).
// Without one the text goes to the error output and the default button is
// the answer.
void setPresenter(Presenter presenter);
bool hasPresenter();

// True when the request's box shows the check box.
bool showsCheckBox(const Request &request);

// The button sets of a style, and the default button (1-based position).
int buttonSet(int style);
int defaultButtonIndex(int style);

} // namespace MessageSeam

// The plain message box of the program: prompt, style, title.
int MsgBox(const QString &prompt, int style = 0, const QString &title = QString());
