#include "foundation/ui/DialogSeam.h"

#include "foundation/ui/mdlFormUtilities.h"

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
    // Qt centres a dialog on its parent; one without a parent, not placed by its form, goes on
    // the window it belongs to rather than on the middle of the screen.
    if (!dialog.parentWidget() && !dialog.testAttribute(Qt::WA_Moved))
        mdlFormUtilities::CentreOnOwner(&dialog);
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
