#include "foundation/errors/MessageSeam.h"

#include "foundation/errors/MsgBoxForm.h"

#include <QGuiApplication>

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

} // namespace

int buttonSet(int style)
{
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
    if (QGuiApplication::platformName() == QLatin1String("offscreen"))
        qFatal("A message box was shown without an answerer: %s", qPrintable(request.text));
    return presenter() ? presenter()(request) : MsgBoxForm::present(request);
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
