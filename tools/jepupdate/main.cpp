// zilmor-jepupdate <print folder> <SYSTEM folder> <renewal folder>
//
// Renews the form files of the print folder from the renewal folder, as its
// lists say (resources/print/README.md, "Renewal"). Exit code 0 when every
// form was renewed; otherwise a message on the error output and a code other
// than 0, with the forms left as they were.
#include "FormRenewal.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>

namespace {
void say(const QString &text)
{
    std::fputs((text + QLatin1Char('\n')).toUtf8().constData(), stderr);
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 4) {
        say(QStringLiteral("Вызов: zilmor-jepupdate <каталог печати> <каталог SYSTEM> <каталог обновления>"));
        return 2;
    }
    FormRenewal renewal(args.at(1), args.at(2), args.at(3));
    if (!renewal.run()) {
        say(renewal.error());
        return 1;
    }
    return 0;
}
