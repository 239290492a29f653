/*
 * Reads the values of one declaration from an INI file and writes them as two DBF tables, one for
 * the header and one for the goods. readSettings() fills a Settings object and write() turns it
 * into tables. The rows of both tables begin with the same three number columns, which tie the
 * goods to their header. Both tables are filled in memory before either is saved, so a value that
 * is refused leaves no file written.
 */
#include "MxrExport.h"

#include "foundation/registry/mdlINI.h"
#include "platform/dbf/DbfColumn.h"
#include "platform/dbf/DbfFile.h"

#include <QDir>
#include <QFileInfo>

namespace MxrExport {

namespace {

QString read(const QString &ini, const char *section, const QString &key, const QString &defaultValue = QString())
{
    return mdlINI::ReadIniString(key, defaultValue, QLatin1String(section), ini).trimmed();
}

DbfColumn column(const char *name, char type, int width, int decimals = 0)
{
    DbfColumn c;
    c.name = QLatin1String(name);
    c.type = type;
    c.width = width;
    c.decimals = decimals;
    return c;
}

// The columns that say which declaration a row belongs to.
QList<DbfColumn> numberColumns()
{
    // setNumber() writes these by position as columns 0 to 2, so a table's own columns start at 3.
    // A change of order or count here must be followed in setNumber() and write().
    return {column("G071", 'C', 8), column("G072", 'D', 8), column("G073", 'C', 7)};
}

bool setNumber(DbfFile &file, int row, const Settings &s, QString *error)
{
    return file.setValue(row, 0, s.g071, error) && file.setValue(row, 1, s.g072, error) && file.setValue(row, 2, s.g073, error);
}

// Supplies the message for a failed save. It writes through error without a test, so the pointer
// must not be null.
bool save(const DbfFile &file, const QString &path, QString *error)
{
    if (file.save(path))
        return true;
    *error = QStringLiteral("Не удалось записать файл ") + path;
    return false;
}

} // namespace

Settings readSettings(const QString &ini)
{
    Settings s;
    // The value that Settings starts with serves as the default when the key is missing.
    s.mode = read(ini, "Export", QStringLiteral("Mode"), s.mode).toLower();
    s.g071 = read(ini, "Report", QStringLiteral("G071"));
    // Text that does not fit day, month and four-digit year gives an invalid QDate, not an error.
    s.g072 = QDate::fromString(read(ini, "Report", QStringLiteral("G072")), QStringLiteral("dd.MM.yyyy"));
    s.g073 = read(ini, "Report", QStringLiteral("G073"));
    s.g022 = read(ini, "Report", QStringLiteral("G022"));
    s.g082 = read(ini, "Report", QStringLiteral("G082"));
    s.g15c = read(ini, "Report", QStringLiteral("G15C"));
    s.g17c = read(ini, "Report", QStringLiteral("G17C"));
    // Text that is not a number gives 0, and so no goods.
    const int count = read(ini, "Goods", QStringLiteral("Count"), QStringLiteral("0")).toInt();
    for (int n = 1; n <= count; ++n)
        s.goods << Item {read(ini, "Goods", QStringLiteral("G33_%1").arg(n)), read(ini, "Goods", QStringLiteral("G312_%1").arg(n)),
                         read(ini, "Goods", QStringLiteral("G35_%1").arg(n)).toDouble()};
    return s;
}

QString exportedPath(const QString &configuredPath)
{
    const QFileInfo info(configuredPath);
    // Replaces the first three characters of the file name and keeps the folder: "abcgoods.dbf"
    // becomes "vrkgoods.dbf". A name of three characters or fewer becomes just "vrk".
    return info.dir().filePath(QStringLiteral("vrk") + info.fileName().mid(3));
}

bool write(const Settings &s, const QString &headerPath, const QString &goodsPath, QString *error)
{
    QList<DbfColumn> head = numberColumns();
    head << column("G022", 'C', 254) << column("G082", 'C', 254) << column("G05", 'N', 3) << column("G15C", 'C', 3)
         << column("G17C", 'C', 3);
    DbfFile header = DbfFile::create(head, CodePage::Page::Cp866);
    // Without G073 neither table gets a row, but both files are still written with their columns.
    if (!s.g073.isEmpty()) {
        const int row = header.appendBlankRecord();
        if (!setNumber(header, row, s, error) || !header.setValue(row, 3, s.g022, error) || !header.setValue(row, 4, s.g082, error)
            || !header.setValue(row, 5, int(s.goods.size()), error) || !header.setValue(row, 6, s.g15c, error)
            || !header.setValue(row, 7, s.g17c, error))
            return false;
    }
    QList<DbfColumn> items = numberColumns();
    items << column("G32", 'N', 3) << column("G33", 'C', 10) << column("G312", 'C', 254) << column("G35", 'N', 15, 3);
    DbfFile goods = DbfFile::create(items, CodePage::Page::Cp866);
    for (qsizetype n = 0; n < s.goods.size() && !s.g073.isEmpty(); ++n) {
        const int row = goods.appendBlankRecord();
        const Item &item = s.goods.at(n);
        // Column 3 numbers the goods from 1, while n counts from 0.
        if (!setNumber(goods, row, s, error) || !goods.setValue(row, 3, int(n + 1), error) || !goods.setValue(row, 4, item.g33, error)
            || !goods.setValue(row, 5, item.g312, error) || !goods.setValue(row, 6, item.g35, error))
            return false;
    }
    // The header is saved first; if that fails, the goods file is not attempted.
    return save(header, exportedPath(headerPath), error) && save(goods, exportedPath(goodsPath), error);
}

} // namespace MxrExport
