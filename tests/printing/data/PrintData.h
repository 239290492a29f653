#pragma once

// The goods lists, the inspection act and the TIR carnet voucher as they ship: their files in the
// print tree, their catalogue rows and stored queries, an archive made from the template with a
// transit declaration and a TIR carnet in it, and the bound values of the entry's stored queries.

#include "foundation/db/Database.h"

#include <QHash>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariantList>

namespace PrintData {

// resources/ of the source tree.
QString resources();
QString reportFolder();
QString formFolder();

// A catalogue row of SYSQEN (entry = ReportId - 200) with its queries in QueryId order.
struct Entry
{
    bool found = false;
    QString title, report, form, keyField;
    bool toArc = false;
    QStringList queries;
};
Entry catalogueEntry(int entry);

// Runs a fill query of the archive as the print code does: each placeholder ([WP],
// [DclNumber], [G15C], [G17C], [G317C]) a bound parameter holding its value.
bool runFill(Database &db, const QString &queryName, const QMap<QString, QString> &placeholders);

// An archive from the template in folder, with a declaration of `goods` items, a TIR carnet of two
// and an IE015 declaration of two.
class Archive
{
public:
    Archive(const QString &folder, int goods);
    Database db;
    bool ok = false;
    static QString declarationNd() { return QStringLiteral("01-000001-01"); }
    static QString carnetNd() { return QStringLiteral("01-000002-01"); }
    static QString ie015Id() { return QStringLiteral("IE015-000003"); }
};

// The values of a stored query's parameters as the catalogue binds them: WP the
// workplace, any other the archive number.
QVariantList queryValues(Database &db, const QString &query, const QString &nd, const QString &workplace);

} // namespace PrintData
