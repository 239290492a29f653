#include "foundation/ui/DialogSeam.h"

#include <QDialog>
#include <QGuiApplication>

namespace DialogSeam {
namespace {

bool &modalRun()
{
    static bool run = false;
    return run;
}

} // namespace

bool noPersonToAnswer()
{
    return !modalRun() && QGuiApplication::platformName() == QLatin1String("offscreen");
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

ModalRun::ModalRun()
    : m_before(modalRun())
{
    modalRun() = true;
}

ModalRun::~ModalRun()
{
    modalRun() = m_before;
}

} // namespace DialogSeam
