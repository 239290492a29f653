#pragma once

#include <QList>
#include <QString>

#include <optional>

class Recordset;

// Transit declarations from the wagons of train transfer statements
// (TRAINS, TRAINS_VAG of the transport-documents database): the header from
// the first wagon, one goods row per kind of cargo, the wagon list and the
// totals. Each declaration is written in one archive transaction; its wagons
// are marked passed with its number only after it is committed.
namespace mdlReadWrite {

// One declaration for the wagons ids (TRAINS_VAG.ID), or one per wagon; the
// wagons chosen by ids, or by the package packageId when ids is empty, or by
// both. sampleNd: a declaration copied under a new number for each one made.
// True when the last declaration attempted ran to its end; without perWagon
// it is opened.
bool ConvertTRainDocToQen(const QList<qint32> &ids, const QString &postPackageId, const QString &sampleNd,
                          bool perWagon);

// The header of nd (a new number when nd is empty, also into gLastAddedNd)
// from the current wagon row: countries, kind, parties, customs offices,
// transport modes. With sample the header copied from the sample stays as it
// is. True when the header row was saved (at once with sample).
bool ConvertTrainDocMainToQEN(Recordset &wagons, QString &nd, bool sample);

// One party of the header being edited from the wagon row, or from the
// package SMGS when one is given; saved into the firms directory.
void ConvertTrainDocPartyToQEN(int kind, bool isConsignor, const Recordset &wagons, const Recordset *packageSmgs,
                               Recordset &header);

// Goods, wagon list and totals of declaration nd from the wagon rows (only
// the current one with perWagon). Goods rows match by the wagon's code as a
// prefix of theirs, then by description; weights and packages add up,
// containers and waybills are listed once each. kind: the journal of the
// declaration (-1: the main window's). False when the user cancelled at a lock.
bool ConvertTrainDocVagonsToQEN(Recordset &wagons, const QString &nd, bool sample, bool perWagon, bool keepGoods,
                                int kind = -1);

// A country's numeric code and name from a wagon row: by the code when it
// is above 0, else by the name, else the alternative code of the same name.
void ConvertCountry(QString &outCode, QString &outName, const Recordset &row, const QString &codeField,
                    const QString &nameField, const QString &altCodeField = QString(),
                    const QString &altNameField = QString());

// Whether the transport-documents database holds trains; none when there is
// no separate transport-documents database or it has no wagon table.
std::optional<bool> TrainDataExists();

} // namespace mdlReadWrite
