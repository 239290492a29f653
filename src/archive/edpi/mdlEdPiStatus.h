#pragma once

#include <QList>
#include <QPair>
#include <QString>

#include <memory>

class Database;
class EdPiStatus;

// The preliminary-information status of documents: found by archive number
// (a document that never had one gets its GUID and a status row), by GUID for
// the monitor's callbacks, and the texts and value lists of actions and steps.
namespace mdlEdPiStatus {

// The status of the document ND of kind journalId; null when the archive is
// not open or the document's GUID cannot be stored. db: the program's archive
// when none is given.
std::unique_ptr<EdPiStatus> GetDocEdPiStatus(const QString &nd, int journalId, Database *db = nullptr);
// The status row of that GUID; null when there is none.
std::unique_ptr<EdPiStatus> GetEdPiStatusByGuid(const QString &declGuid, Database *db = nullptr);
// Lets pending events (the monitor's callbacks among them) run once, then reads the row afresh.
void RefreshEdPiStatus(std::unique_ptr<EdPiStatus> &status);
bool IsFalseStartAfterRefresh(std::unique_ptr<EdPiStatus> &status);

// The GUID of a document, made and stored when it has none.
bool GetDocDeclGuid(const QString &nd, int journalId, QString &declGuid, Database *db = nullptr);

QString GetEdPiActionText(int actn);
QString GetEdPiStepText(int step);
// (code, text) pairs for the grid columns: 4 actions, 8 steps.
QList<QPair<int, QString>> GetEdPiActions();
QList<QPair<int, QString>> GetEdPiSteps();

} // namespace mdlEdPiStatus
