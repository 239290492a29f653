#pragma once

#include <QString>
#include <QStringList>

#include <vector>

class Database;

// The links of the Excel copy: one entry per field of the target table that is
// offered for linking, with the sheet columns linked to it.
struct ExcelLinkEntry
{
    QString field;
    QString description;   // what the user sees
    QStringList columns;   // the linked sheet columns, in the order they were linked
    QStringList states;    // parallel to columns: "1" the shown sheet has it, "0" it has not
};

using ExcelLinks = std::vector<ExcelLinkEntry>;

// Field names and the descriptions shown for them (the later of two entries of one name wins).
struct ExcelFieldDescription
{
    QString field;
    QString description;
};

namespace ExcelCopy {

// The description a column of a table carries in the database: the comment after its
// definition in the table's CREATE text ("G31 TEXT, -- Описание товара"), else the one
// in the program's own script of that database; "" for none.
QString FieldDescription(Database &db, const QString &table, const QString &field);

// The entries in the order of the table's fields: a field is offered when it is named in
// included or not named in excluded (",ND,G32," forms, compared upper-cased) and it has a
// description, the last of descriptions for it, else its own in the database.
ExcelLinks FillTargetFields(Database &db, const QString &table, const QString &excluded, const QString &included,
                            const std::vector<ExcelFieldDescription> &descriptions);

// Links the column to the entry's field; False when it was linked there already.
bool AddLink(ExcelLinkEntry &entry, const QString &column);
// Removes the link of the field shown with this description to the column.
bool RemoveLink(ExcelLinks &links, const QString &description, const QString &column);

struct SchemePresence
{
    bool anyPresent = false; // at least one linked column is in the sheet
    bool allPresent = true;  // no linked column is missing
};

// Marks every linked column "1" or "0" by whether the sheet has a column of that name.
SchemePresence MarkPresentColumns(ExcelLinks &links, const QStringList &sheetColumns);

} // namespace ExcelCopy
