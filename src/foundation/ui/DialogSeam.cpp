#include "foundation/ui/DialogSeam.h"

#include <QDialog>
#include <QGuiApplication>

namespace DialogSeam {

bool noPersonToAnswer()
{
    return QGuiApplication::platformName() == QLatin1String("offscreen");
}

void run(QDialog &dialog, const std::function<void(QDialog &)> &answerer)
{
    if (answerer) {
        answerer(dialog);
        return;
    }
    if (noPersonToAnswer())
        return;
    dialog.exec();
}

} // namespace DialogSeam
