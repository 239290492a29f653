#pragma once

#include <QDate>
#include <QList>
#include <QString>

// The report the warehouse stand-in exports, and its writing as the declaration program's files.
namespace MxrExport {

struct Item
{
    QString g33;
    QString g312;
    double g35 = 0;
};

struct Settings
{
    QString mode = QStringLiteral("normal");
    QString g071;
    QDate g072;
    QString g073;
    QString g022;
    QString g082;
    QString g15c;
    QString g17c;
    QList<Item> goods;
};

Settings readSettings(const QString &iniPath);
// The exported name of a configured file: "vrk" and its name from the fourth character, in the same folder.
QString exportedPath(const QString &configuredPath);
bool write(const Settings &settings, const QString &headerPath, const QString &goodsPath, QString *error);

} // namespace MxrExport
