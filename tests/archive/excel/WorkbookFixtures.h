#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

// Small .xlsx packages written part by part, as a spreadsheet program lays them out.
namespace WorkbookFixtures {

using Parts = std::vector<std::pair<QString, QByteArray>>; // name in the package, content

bool WritePackage(const QString &path, const Parts &parts);

// A package of sheets given as rows of cells; every text goes through the shared strings.
bool WriteSimpleXlsx(const QString &path, const std::vector<std::pair<QString, std::vector<QStringList>>> &sheets);

} // namespace WorkbookFixtures
