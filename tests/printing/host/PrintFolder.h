#pragma once

#include "foundation/text/CodePage.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

// A print folder for the report object's tests: the engine's descriptor, the
// SYSTEM, RPT and LYD folders, and one report T.RPT with its form T.LYD (one
// sheet with the field T, filled from GetFieldVal(1, "T")).
namespace PrintFolder {

inline void write(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(bytes);
}

inline QByteArray read(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<нет файла>");
}

inline const char *formXml()
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<form>\n <page name=\"MAIN\" width=\"210\" height=\"297\">\n"
           "  <field name=\"T\" x=\"10\" y=\"10\" w=\"80\" h=\"5\"/>\n </page>\n</form>\n";
}

// root ends with "/".
inline void make(const QString &root)
{
    write(root + QStringLiteral("OUT32/JEP32.DLL"), "[Engine]\nVersion=1\nUpdater=zilmor-jepupdate\n");
    QDir().mkpath(root + QStringLiteral("RES/FJEPL/SYSTEM"));
    write(root + QStringLiteral("RES/FJEPL/RPT/T.RPT"),
          CodePage::toCp1251(QStringLiteral("; тест\r\n[Dir]\r\nRoot=\r\n\r\n[Report]\r\nBands=Main\r\n\r\n[Band Main]\r\n"
                                            "Page=MAIN\r\nField.T=GetFieldVal(1,\"T\")\r\n")));
    write(root + QStringLiteral("RES/LYD/T.LYD"), formXml());
}

} // namespace PrintFolder
