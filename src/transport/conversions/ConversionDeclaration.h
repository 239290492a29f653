#pragma once

#include <QString>

#include <memory>

class Database;
class Recordset;

// The new declaration a conversion builds: its number, its header and its
// first goods row, each written as a new document of its kind has them.
namespace mdlReadWrite {

// A new archive number in the journal of kind; "" when none could be had.
QString NewDeclarationNumber(int kind);
// Whether the archive holds the header of nd.
bool DeclarationExists(const QString &nd);
// The header of nd with the defaults of a new document of kind (a new
// DeclGuid), with samples the kind's stored sample values too, and
// LetterName when one is given; nothing when nd has a header already. False
// when it could not be written.
bool EnsureDeclarationHeader(const QString &nd, int kind, bool samples, const QString &letterName = QString());
// One goods row (item 1 with the kind fields of kind) when nd has none.
bool EnsureOneGoodsRow(const QString &nd, int kind);
// The header of nd being edited; null when it is missing or the user cancelled at a lock.
std::unique_ptr<Recordset> EditDeclarationHeader(const QString &nd);
// The row of a document table (keyed by DOC_ID) of the transport-documents database; null when none.
std::unique_ptr<Recordset> ReadSourceDocument(Database &transp, const QString &table, qint32 docId);
// The number of goods rows of nd.
int GoodsRowCount(const QString &nd);

} // namespace mdlReadWrite
