#pragma once

#include "archive/excel/ExcelLinks.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <functional>
#include <utility>
#include <vector>

class Database;
class QObject;
class Recordset;

namespace ExcelCopy {

using FieldValues = std::vector<std::pair<QString, QVariant>>; // field name, value

// Where the rows of a sheet go: the table of a database and its open recordset.
struct ExcelTarget
{
    QObject *parentForm = nullptr; // its caption names the target; it receives the callbacks
    Database *db = nullptr;
    QString table;
    Recordset *outRs = nullptr;
    FieldValues deleteTestParams; // the old rows an overwrite removes (all rows when empty)
    FieldValues constParams;      // what every added row receives where the links left it empty
    QString excludedFields;       // ",ND,G32,": not offered for linking
    QString includedFields;       // offered even when excluded
    std::vector<ExcelFieldDescription> fieldsDsc;
};

// The texts of what the target lacks, joined by line breaks; "" when it is complete.
QString CheckDestination(const ExcelTarget &target);

// Removes the target's rows that an overwrite replaces: every row, or with test
// parameters those whose named fields all equal the values compared as text.
bool DeleteOldRows(const ExcelTarget &target);

enum class RowOutcome { Added, Aborted, NotAdded };

// Adds the current row of the sheet to the target: the linked columns present in the
// sheet in the order of the links, then the constants where the field is still empty;
// the parent form may refuse the row. Questions go through the message seam.
RowOutcome AddRecord(const ExcelTarget &target, const ExcelLinks &links, Recordset &sheet, bool alwaysUpCase);

struct TransferResult
{
    bool started = false; // the questions before it were answered Yes
    int added = 0;
    bool aborted = false;
};

// "Добавить" (overwrite false) or "Перезаписать" (overwrite true) of the marked sheet rows
// (their bookmarks in the sheet recordset, in marking order), with the questions and the
// closing message. status, when given, receives the progress texts.
TransferResult TransferRows(const ExcelTarget &target, ExcelLinks &links, const QStringList &sheetColumns,
                            Recordset &sheet, const QList<int> &markedRows, bool overwrite, bool alwaysUpCase,
                            const std::function<void(const QString &)> &status = {});

} // namespace ExcelCopy
