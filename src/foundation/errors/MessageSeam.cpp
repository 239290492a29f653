#include "foundation/errors/MessageSeam.h"

#include <QGuiApplication>
#include <QMessageBox>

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

Answer presentWithQMessageBox(const Request &request)
{
    static const QMessageBox::StandardButtons sets[] = {
        QMessageBox::Ok,
        QMessageBox::Ok | QMessageBox::Cancel,
        QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore,
        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
        QMessageBox::Yes | QMessageBox::No,
        QMessageBox::Retry | QMessageBox::Cancel,
    };
    QMessageBox box;
    box.setWindowTitle(request.title);
    box.setText(request.text);
    box.setStandardButtons(sets[buttonSet(request.style)]);
    switch (request.style & 0x70) {
    case Critical: box.setIcon(QMessageBox::Critical); break;
    case Question: box.setIcon(QMessageBox::Question); break;
    case Exclamation: box.setIcon(QMessageBox::Warning); break;
    case Information: box.setIcon(QMessageBox::Information); break;
    default: break;
    }
    switch (box.exec()) {
    case QMessageBox::Ok: return {OK, false};
    case QMessageBox::Abort: return {Abort, false};
    case QMessageBox::Retry: return {Retry, false};
    case QMessageBox::Ignore: return {Ignore, false};
    case QMessageBox::Yes: return {Yes, false};
    case QMessageBox::No: return {No, false};
    default: return {Cancel, false};
    }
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
    return presenter() ? presenter()(request) : presentWithQMessageBox(request);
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
