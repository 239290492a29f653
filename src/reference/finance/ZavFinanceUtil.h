#pragma once

#include "shell/links/clsZAVProgram.h"

#include <QList>
#include <QString>

#include <memory>

class Recordset;

// A document handed to the finance program and what the user chose there
// (a contract, an account) written back into it.
namespace ZavFinanceUtil {

// One parameter of the finance program and the document column it travels
// from or into; with a separator the column of every goods row, joined.
struct MapEntry
{
    QString parameter;
    QString column;
    QString separator;
};

// The header of a transit declaration with each of its goods rows (the goods' G442 and G446).
std::unique_ptr<Recordset> DocumentRecord(const QString &nd);

// The map of what is sent (answer false) or, for a function, of what comes back.
QList<MapEntry> FinanceParamMap(int functionNo, bool answer);

// The parameters of the current record by the map (empty values left out); their count.
int ParamsFromRecord(Recordset &record, const QList<MapEntry> &map, ZAVProgramParams &params);
// The returned parameters written into the current record by the map (names compared without
// regard to case); the number of columns written.
int ParamsToRecord(const ZAVProgramParams &params, const QList<MapEntry> &map, Recordset &record);

// Function 4: the contract chosen in the finance program, starting from the one given.
bool SelectContract(QString &contractNo, QString &contractDate, bool noMsg);
// Function 5: the account chosen there.
bool SelectAccounts(QString &accountNum, bool noMsg);
// The transit declaration (the current one when nd is empty) handed over with function
// functionNo; true when a chosen value was written into it.
bool FinanceSelect_doc(int functionNo, const QString &nd = QString(), int docId = -1, bool noMsg = false);
// The same for the current record of a recordset.
bool FinanceSelect_rs(int functionNo, Recordset &record);

} // namespace ZavFinanceUtil
