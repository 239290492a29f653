#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

// Small workbooks written byte by byte, as a spreadsheet program lays them out.
namespace WorkbookFixtures {

using Parts = std::vector<std::pair<QString, QByteArray>>; // name in the package, content

bool WritePackage(const QString &path, const Parts &parts);

// A package of sheets given as rows of cells; every text goes through the shared strings.
bool WriteSimpleXlsx(const QString &path, const std::vector<std::pair<QString, std::vector<QStringList>>> &sheets);

// The same sheets as a binary .xls workbook (BIFF8 in a compound document): a cell that
// reads as a number is written as a number, any other through the shared strings.
bool WriteSimpleXls(const QString &path, const std::vector<std::pair<QString, std::vector<QStringList>>> &sheets);

} // namespace WorkbookFixtures
