/*
 * Gives the dialog to the runner set by setRunner, if there is one, before looking at the
 * platform; an empty function passed to setRunner removes it.
 */
#include "platform/tools/ZavDialogRunner.h"

#include <QDialog>
#include <QGuiApplication>

namespace ZavDialogRunner {
namespace {

Runner &runner()
{
    static Runner value;
    return value;
}

} // namespace

int exec(QDialog &dialog)
{
    if (runner())
        return runner()(dialog);
    if (QGuiApplication::platformName() == QLatin1String("offscreen"))
        return QDialog::Rejected;
    return dialog.exec();
}

void setRunner(Runner value)
{
    runner() = std::move(value);
}

} // namespace ZavDialogRunner
