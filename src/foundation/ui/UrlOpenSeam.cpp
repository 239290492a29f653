/*
 * Passes a valid URL to the installed opener or, without one, to the desktop; an invalid one is
 * refused before either sees it.
 */
#include "foundation/ui/UrlOpenSeam.h"

#include <QDesktopServices>
#include <QGuiApplication>

namespace UrlOpenSeam {
namespace {

Opener &opener()
{
    static Opener value;
    return value;
}

bool canOpen()
{
    // False also in a program that runs without a QGuiApplication.
    return qobject_cast<QGuiApplication *>(QCoreApplication::instance())
        && QGuiApplication::platformName() != QLatin1String("offscreen");
}

} // namespace

bool openUrl(const QUrl &url)
{
    if (!url.isValid())
        return false;
    if (opener())
        return opener()(url);
    return canOpen() && QDesktopServices::openUrl(url);
}

void setOpener(Opener value)
{
    opener() = std::move(value);
}

} // namespace UrlOpenSeam
