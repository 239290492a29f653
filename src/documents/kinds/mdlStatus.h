#pragma once

#include <QDate>
#include <QString>

#include <optional>

// The status byte of a document row in the current journal's header table:
// bits 0-1 count how often the document was written to disk, bits 2-3 how
// often it was printed (each stops at 3); bits 4-7 are kept as they are. The
// column ExternalND holds the document's number in the external archive.
// A missing ND means the main window's current document.
namespace mdlStatus {

// Kind 0 clears the byte; 1 / -1 adds one to / clears the written count;
// 2 / -2 the same for the printed count. A missing row changes nothing; any
// failure leaves the byte as it was.
void UpdateDocStatus(int Kind, const QString &ND = QString());

// The new byte for one update of the status old.
int NextStatus(int old, int Kind);

// The Status value, or -1 when the document row is missing.
int GetDocStatus(const QString &ND = QString());
// Bits 0-1 of the status (read when not given); -1 for a negative status.
int GetWrittenCount(const QString &ND = QString(), std::optional<int> Status = std::nullopt);
// Bits 2-3 of the status shifted down; -1 for a negative status.
int GetPrintedCount(const QString &ND = QString(), std::optional<int> Status = std::nullopt);
// The written count once the document was printed at least once; else the printed count (0 or -1).
int GetPrintedWrittenCount(const QString &ND, std::optional<int> Status = std::nullopt);
// The trimmed ExternalND of the document; "" when the row is missing.
QString GetExternalNd(const QString &ND = QString());

// The documents of one workplace dated DateFrom to DateTo (today when not
// given) that were printed and written to disk but are missing from the
// external archive: "('nd1','nd2')", or "" when none is missing. Unless
// Quiet, the list is shown.
QString CheckExternalArchive(bool Quiet, const QString &WorkPlace = QString(), QDate DateFrom = QDate(),
                             QDate DateTo = QDate());

} // namespace mdlStatus
