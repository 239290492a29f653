#pragma once

#include <QByteArray>
#include <QString>

// The finance program's library "finance.dll" as this program knows it: one
// routine, FinanceCall, over the 32,768-byte name/value parameter block.
// Function 1 shows the program's window, where its contracts and accounts are
// entered (kept in FINANCE.db of its folder), and 100 (about to be unloaded)
// succeeds; both answer empty. 4 (contract) and 5 (account) show the chooser
// over them, standing on the caller's CONTRACT_NO or AccountNum, and answer
// CONTRACT_NO and CONTRACT_DATE, or ACCOUNTNUM; nothing chosen, no data, any
// other number or a block that does not hold a whole parameter list fails.
namespace FinanceLibrary {

constexpr int kBlockSize = 32768;

// folder is the program's folder, where it keeps its data.
qint32 FinanceCall(const QString &folder, qint32 functionNo, QByteArray *block);

} // namespace FinanceLibrary
