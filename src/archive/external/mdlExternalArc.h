#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class Database;

// The external archive: a second archive database of the same structure in
// the folder of the setting ExternalQEN. Documents are written into it and
// read back from it, each time as a copy under a number of the receiving
// database; the header's ExternalND of each copy names the other one.
namespace mdlExternalArc {

// The open external archive, between the opening and the closing step of an
// exchange; the journal chooser and the converter read it while it is open.
extern std::unique_ptr<Database> gExternalArchiveDb;

// --- the database itself ---
bool CheckExternalArcPath(bool forCreate);
void CreateExternalArc();
void UpdateExternalArc();
bool OpenExternalArc(bool readOnly);
void CloseExternalArc();

// --- one table of one document ---
// True when both archives have the table. With ask, the user is offered to
// abort; *ask is then true when the user chose to.
bool CheckTableBeforePump(const QString &table, bool *ask = nullptr);
// Copies the rows of table matching takenWhere from the source archive
// (direction 1: the external one) into the other, through a scratch table
// without leftOut (a comma-separated list) and changed there by setClause.
// storedWhere filters the scratch rows that are stored.
bool PumpTable(int direction, const QString &table, const QString &setClause, const QString &takenWhere,
               const QString &storedWhere, const QString &leftOut);
// Removes the header rows of the number (direction 1: in the working archive,
// else in the external one); the sub-table rows go with them.
void DeleteDocRows(const QString &table, const QString &nd, int direction);
// 0 for 0; else a message for the code (none for -1) and nonzero.
int PumpErrorMessage(int code, const QString &table);

// --- the copy of documents ---
struct PumpTableEntry
{
    QString table;
    QString master;
    QString leftOut;
};
// The tables of a kind in copy order; empty for a kind that is not copied.
QList<PumpTableEntry> PumpTablesOf(int kind);
bool InitPumpTables(int kind, QList<PumpTableEntry> &tables);
// The number of the copy in the receiving archive; empty when nothing was copied.
QString CopyDocument(int kind, const QString &nd, int direction);
// Copies documents whose tables were checked, in one transaction of the receiving
// archive; copies receives their numbers in order. False when nothing was copied.
bool CopyDocuments(int kind, const QStringList &nds, int direction, const QList<PumpTableEntry> &tables,
                   QStringList &copies);
bool CopySelectedDocuments(int direction, int kind, const QStringList &nds);
// The number of the last document a read copied into the working archive.
QString &lastCopied();

// --- the commands ---
// What a read from the external archive brought: the kind the documents went
// into and the last document read ("" when none was read).
struct ExchangeRead
{
    int kind = -1;
    QString lastNd;
};
// mode 0 writes into the external archive, 1 reads from it, 2 only checks and migrates it.
ExchangeRead ExternalArcExchange(int mode, const QStringList &nds = {}, bool messages = true);
// After a write for customs: writes the documents into the external archive
// when the settings say so; true when they were handed to the write.
bool WriteToExternalArc(QStringList &nds);

// The folder of the external archive and the file in it.
QString ExternalFolder();
QString ExternalFile();

} // namespace mdlExternalArc
