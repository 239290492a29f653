#pragma once

#include <QList>
#include <QString>
#include <QVariant>

class Database;

// Questions to the archive before a document is opened or a unique value is
// accepted: does the document exist in its journal (and may this workplace
// take it), which journal holds a number, does another document hold a value.
namespace mdlGoods {

// True when nd exists in the journal of kind (-1 = current) and, with
// takeLock on the archive database, this workplace now holds it. ask shows
// the reasons of a refusal.
bool CanOpenDocument(Database &db, const QString &nd, bool ask, bool takeLock, int kind = -1);

// The exact kind of the journal that holds nd within the family of kind; -1 when not found.
int DetectDocumentJournalId(const QString &nd, int kind, bool ask);
int DetectDocumentJournalId(Database &db, const QString &nd, int kind, bool ask);

// True when no other document of the kind's header table has column = value.
// With message the report is handed back instead of shown. A failed search
// is reported and counts as not unique.
bool CheckUniqueInArchive(Database &db, int kind, const QString &nd, const QString &column, const QVariant &value,
                          const QString &caption, QString *message = nullptr);

struct UniqueColumn
{
    QString column;
    QVariant value;
    QString caption;
};
enum class Uniqueness { Unique, Clash, Failed };
// The same for all the columns at once, the values and the number bound. A
// clash is reported here; a failed search offers Retry and, given up, is
// Failed: the caller says that the value could not be checked. A column the
// kind's header table lacks makes the values unique.
Uniqueness CheckUniqueFieldsInArchive(Database &db, int kind, const QString &nd, const QList<UniqueColumn> &columns);

} // namespace mdlGoods
