#pragma once

#include "reference/firms/FirmInfo.h"

#include <QList>
#include <QString>

// How each of the three directory tables holds a FirmInfo: which columns
// carry which fields, how a row is recognised and what the user is asked.
namespace FirmTables {

enum class Kind { Russian, Foreign, Individual };

enum class Special { None, Date, TerritoryCode, Roles };

// One field of the record and its column.
struct Link
{
    QString FirmInfo::*member;
    const char *column;
    Special special = Special::None;
};

struct Table
{
    Kind kind;
    const char *name;
    const char *key;
    qint32 FirmInfo::*id;
    QList<Link> lookupCopies;             // copied into the record by a look-up
    QList<QString FirmInfo::*> filled;    // empty fields the found row fills before the comparison
    QList<QString FirmInfo::*> compared;  // a difference asks before the row is written
    QList<QString FirmInfo::*> addressParts; // the address shown in the update question
    QList<Link> written;                  // the columns a save writes
    QString updateQuestion;
    QString checkBoxCaption;
    QString addQuestionHead;
    QString addQuestionTail;
    QString errorPlace;
};

const Table &table(Kind kind);

// The column of one field in this table; nullptr when the table has none.
const char *columnOf(const Table &table, QString FirmInfo::*member);

} // namespace FirmTables
