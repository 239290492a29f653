#pragma once

#include <QList>
#include <QString>

class Database;
class ProcessForm;

// The one-time migration of the journals of archives made before the 2005
// structure: the old tables, one row per goods item, are copied through the
// "миграция ..." converters into the header and goods tables of the current
// journals, and Config.Migration2005 is set to 1.
namespace mdlReadWrite {

struct MigrationJournal
{
    int kind;
    QString oldTable;
    QString headerConverter;
    QString goodsConverter;
};
// The journals in migration order; destination pages come from PRIL61 in the
// declaration program's database, which has that table instead of PRIL6.
QList<MigrationJournal> MigrationJournals(Database &db);

// Migrates one database; true when it is migrated now or was before (and not
// asked again, or the user chose not to repeat it). askAgain: from the menu.
bool MigrateArchive2005(const QString &path, bool askAgain);

// Copies the old table of the journal into db. tirCounter is the TIR counter
// given out last (kinds 5 to 8 number their documents from it on); renumber
// gives every document a new number of the journal instead. A document whose
// header is already in the journal is passed over with its goods.
bool MigrateJournal2005(Database &db, const MigrationJournal &journal, const QString &title, ProcessForm *progress,
                        const QString &restriction, bool renumber, qint32 &tirCounter);

} // namespace mdlReadWrite
