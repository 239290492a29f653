#pragma once

#include "archive/dbf/ConverterPair.h"
#include "archive/dbf/clsDbfFieldInfo.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class Recordset;

// Writing the chosen documents of the current journal into its DBF file set.
namespace mdlReadWrite {

// Asked between documents; true stops the write after the documents
// written so far. Empty: the main window's stop button is asked.
void setWriteStopProbe(std::function<bool()> probe);

// Writes the documents (archive numbers, in order) of the current kind into
// the folder; true when no error stopped it. Quiet leaves out the closing
// messages.
bool WriteDocsToDisk(const QStringList &numbers, const QString &folder, bool quiet = false);

// The registration number a document carries in its file: its G07 when at
// least 19 characters long, else the archive number; cut to width (0: no cut).
QString DbfRegNumber(const QString &g07, const QString &nd, int width);

// The statement that takes the documents being rewritten out of the
// working copies: "DELETE * FROM [FILENAME] WHERE " key " IN ('N1' ,'N2' )".
QString MakeDiskDeleteStatement(const QString &keyField, const QStringList &values);

// One document added to the working copies: file i takes the document's
// rows of archive table i. False when the document is not in the archive.
struct WriteContext
{
    int kind = 0;
    int count = 0;
    QString arcKey;
    QStringList arcTables;              // from 1; empty: the file takes no rows
    QStringList arcOrders;              // from 1; the columns that order a table's rows
    std::vector<Recordset *> diskSets; // from 1
    std::vector<QList<ConverterPair>> converters;
    std::vector<QList<clsDbfFieldInfo>> fieldsInfo;
    QStringList diskTitles;
    bool countGoods = false; // G05 of the main record = the document's goods rows
    Recordset *packages = nullptr; // the package rows of the goods items, when the format has them
};
bool WriteToDisk_Internal(const WriteContext &context, const QString &nd);

} // namespace mdlReadWrite
