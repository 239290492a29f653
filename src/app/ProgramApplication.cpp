#include "ProgramApplication.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

QTranslator *PrepareApplication()
{
    QCoreApplication::setApplicationName(QStringLiteral("zilmor"));
    QCoreApplication::setApplicationVersion(QStringLiteral(ZILMOR_VERSION));
    // No display name: the desktop would add it to every window's caption, the main window's
    // already beginning with the program's title.
    return LoadQtTranslation();
}

QTranslator *LoadQtTranslation()
{
    auto *translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load(QLocale(QLocale::Russian, QLocale::Russia), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))
        || !QCoreApplication::installTranslator(translator)) {
        delete translator;
        return nullptr;
    }
    return translator;
}
