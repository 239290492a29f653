#pragma once

#include <QString>

#include <optional>

// Copies of a goods item's sub-table rows in the archive: the target item's
// rows are replaced by copies of the source item's, in one transaction, so that
// a failure leaves the target with its old rows. Copying an item onto itself
// does nothing. False when a failure was offered to the user and given up.
namespace mdlEditAuto {

// Box 40 documents.
bool CopyGTD40(const QString &ndFrom, int g32From, const QString &ndTo, int g32To);
// Box 44 documents; with docNum only the rows of that document, on both sides.
bool CopyGTD44(const QString &ndFrom, int g32From, const QString &ndTo, int g32To,
               const std::optional<QString> &docNum = std::nullopt);
// The reverse-page texts; with graphNo only those of that box.
bool CopyGTDBACK(const QString &ndFrom, int g32From, const QString &ndTo, int g32To,
                 const std::optional<QString> &graphNo = std::nullopt);
// The packages, between two items of the open document.
bool CopyQenDopPack(int g32From, int g32To);
// The presented documents, in their order; g32To 0 or less copies them to every other item of ndTo.
bool Copy_QenDopPresDocs(const QString &ndFrom, int g32From, const QString &ndTo, int g32To);

} // namespace mdlEditAuto
