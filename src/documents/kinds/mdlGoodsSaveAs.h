#pragma once

#include <QString>
#include <QVariant>

#include <optional>

class Database;

// Copies of documents inside their journal under a new archive number, and
// the new TIR carnet made from a TIR carnet at the office of destination.
// Each copy is one transaction: the whole document or nothing.
namespace mdlGoods {

// True when no document of the kind's header table has the number; a failed
// look-up is reported and counts as taken.
bool IsArchiveNumberFree(Database &db, int kind, const QString &nd);

// Copies document nd of the current journal as newNd (the caller takes it from the archive
// numbering); the new number, or "" when nothing was copied (always for an empty newNd).
// With dateMode the date column gets newDate (today when unset).
QString SaveDocumentAs(const QString &nd, const QString &newNd, bool withGoods, std::optional<bool> dateMode = {},
                       const QVariant &newDate = {}, bool clearG07 = false);

// Parts of the copy, each inside the caller's transaction.
bool CopyDeclarationGoods(Database &db, const QString &nd, const QString &newNd, bool withGoods);
bool CopyTableRows(Database &db, const QString &table, const QString &nd, const QString &newNd,
                   const QString &dropColumns = {});
bool CopyIe015Tables(Database &db, const QString &id, const QString &newId);

// The new TIR carnet (kind 8) numbered newNd of destination carnet nd; its number, or "" when none.
QString ConvertTir6ToTirPr(const QString &nd, const QString &newNd, bool asNew = true, const QVariant &newDate = {});

} // namespace mdlGoods
