// MXR.EXE EXPORT <header file> <goods file>
//
// The warehouse program "Борхан" as this system needs it: in export mode it says "READY" on its
// standard output (its export window is up), writes the report of its settings as the declaration
// program's files beside the two named (each as "vrk" and the named file's name from its fourth
// character: vrkHEAD.DBF, vrkTOVAR.DBF), and ends (the window is gone).
//
// MXR.INI beside the program holds the report: [Report] G071, G072 (dd.mm.yyyy), G073, G022, G082,
// G15C, G17C; [Goods] Count and for each item n G33_n, G312_n, G35_n. [Export] Mode: "normal", or
// "silent" (never says READY) or "hang" (never ends after READY), for the tests of the link.
#include "MxrExport.h"

#include <QCoreApplication>
#include <QDir>
#include <QStringList>
#include <QThread>

#include <cstdio>

namespace {

void say(const QString &text, FILE *stream)
{
    std::fputs((text + QLatin1Char('\n')).toUtf8().constData(), stream);
    std::fflush(stream);
}

[[noreturn]] void waitForever()
{
    for (;;)
        QThread::sleep(3600);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 4 || args.at(1).compare(QLatin1String("EXPORT"), Qt::CaseInsensitive) != 0) {
        say(QStringLiteral("Вызов: MXR.EXE EXPORT <файл заголовка> <файл товаров>"), stderr);
        return 2;
    }
    const MxrExport::Settings settings = MxrExport::readSettings(QDir(app.applicationDirPath()).filePath(QStringLiteral("MXR.INI")));
    if (settings.mode == QLatin1String("silent"))
        waitForever();
    say(QStringLiteral("READY"), stdout);
    QString error;
    if (!MxrExport::write(settings, args.at(2), args.at(3), &error)) {
        say(error, stderr);
        return 1;
    }
    if (settings.mode == QLatin1String("hang"))
        waitForever();
    return 0;
}
