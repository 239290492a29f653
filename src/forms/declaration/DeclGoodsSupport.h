#pragma once

#include "foundation/db/Database.h"
#include "foundation/db/DbTypes.h"
#include "foundation/errors/ErrorHandle.h"
#include "foundation/errors/PendingError.h"
#include "foundation/text/mdlDecimalInString.h"
#include "documents/kinds/DbSteps.h"
#include "shell/databases/ProgramDatabases.h"

#include <QString>
#include <QVariant>

#include <algorithm>
#include <cmath>
#include <functional>

// What the goods list's files share: its names, numbers as it reads them and
// its way of running a change of the archive.
namespace DeclGoodsSupport {

inline const QString kG32 = QStringLiteral("G32");

// A cell, label or field as a number: Null, empty and unreadable texts count as 0.
inline double number(const QVariant &value)
{
    if (DbTypes::isNullOrUnset(value))
        return 0;
    return mdlDecimalInString::ToDouble(value);
}

inline bool differs(double a, double b)
{
    return std::fabs(a - b) > 1e-9 * std::max({1.0, std::fabs(a), std::fabs(b)});
}

inline QString numberText(double value) { return mdlDecimalInString::NumberToLocaleText(value); }

inline Database *archive() { return gArchiveDb && gArchiveDb->isOpen() ? gArchiveDb.get() : nullptr; }

// Runs the steps in one transaction of the archive (foreign keys checked at the commit).
inline bool inTransaction(const QString &place, const std::function<bool(Database &)> &steps)
{
    Database *db = archive();
    if (!db)
        return false;
    DbSteps::Transaction transaction(*db, true);
    if (!transaction.isOpen()) {
        ErrorHandle::ShowPendingError(place);
        return false;
    }
    if (!steps(*db))
        return false;
    if (!transaction.commit()) {
        ErrorHandle::ShowPendingError(place);
        return false;
    }
    return true;
}

} // namespace DeclGoodsSupport
