#pragma once

#include "reference/firms/FirmInfo.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <map>
#include <memory>

class Database;
class Recordset;

namespace mdlReadWrite {

// The recordsets a run of train conversions adds its new rows through, each
// opened once (a recordset of every column of its table and no rows) for all
// the declarations of the run.
class TrainAdders
{
public:
    TrainAdders();
    ~TrainAdders();
    // Null when it could not be opened or the user cancelled at a lock (then cancelled()).
    Recordset *of(const QString &table);
    bool cancelled() const { return m_cancelled; }

    // The stored sample values of kind into the empty fields of the header being added: read
    // from the samples for the first header of the run, then taken again from what they gave it.
    void fillFromSamples(int kind, Recordset &header);

    // The widths of the archive table's columns by their upper-cased names (0 for a memo), read
    // once for the run.
    const QHash<QString, int> &columnWidths(const QString &table);

    // The firm of db that a party as the wagons give it (name, address, codes) stands for, as
    // mdlFirmsService::SaveFirm finds it (nothing stored): looked up once for the run for each
    // such party. False when the look-up failed (never kept, so the next one asks again).
    bool findFirm(FirmInfo &firm, Database *db);

private:
    QHash<QStringList, FirmInfo> m_firms; // by the party's texts
    QHash<QString, QHash<QString, int>> m_widths; // by table
    QHash<int, QList<QPair<int, QVariant>>> m_samples; // by kind: field index and sample value
    std::map<QString, std::unique_ptr<Recordset>> m_adders;
    bool m_cancelled = false;
};

// ConvertTrainDocPartyToQEN finding its firm through adders (null: looked up each time).
void ConvertTrainDocPartyToQEN(int kind, bool isConsignor, const Recordset &wagons, const Recordset *packageSmgs,
                               Recordset &header, TrainAdders *adders);

// ConvertTrainDocVagonsToQEN adding its goods rows through adders.
bool ConvertTrainDocVagonsToQEN(Recordset &wagons, const QString &nd, bool sample, bool perWagon, bool keepGoods, int kind,
                                TrainAdders &adders);

} // namespace mdlReadWrite
