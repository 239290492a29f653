/*
 * Writes values from the declaration form into the TRAINS_VAG rows of the current declaration,
 * tells the user what was written and has an open wagon form reload. The rows are opened once;
 * both columns go through that one recordset, a full pass for each. A value is named in the
 * closing message only when its whole pass succeeded. The database is closed again only when
 * EnsureTranspDatabase returned true.
 */
#include "forms/declaration/TdFormTransfer.h"

#include "documents/boxes/GrafaUtilities.h"
#include "documents/kinds/CurrentDocument.h"
#include "foundation/db/Database.h"
#include "foundation/db/QENDeclarations.h"
#include "foundation/db/Recordset.h"
#include "foundation/db/zavUtilitiesDBEngine.h"
#include "foundation/errors/ErrorHandle.h"
#include "foundation/errors/MessageSeam.h"
#include "foundation/errors/PendingError.h"
#include "foundation/ui/zavUtilitiesForms.h"

#include <QStringList>
#include <QWidget>

namespace TdFormTransfer {

namespace {

const QString kPlace = QStringLiteral("при изменении передаточной ведомости");

// The column of every wagon of the declaration.
bool writeColumn(Recordset &rs, const QString &column, const QVariant &value)
{
    // Each pass starts again from the first row, because an earlier pass leaves the recordset at
    // its end.
    for (rs.moveFirst(); !rs.isEOF(); rs.moveNext()) {
        if (rs.edit() && rs.setValue(column, value) && rs.update())
            continue;
        // The first row that fails ends the pass: its edit is dropped, the error shown, and false
        // keeps the column out of the message.
        rs.cancelUpdate();
        ErrorHandle::ShowPendingError(kPlace);
        return false;
    }
    return true;
}

} // namespace

void UpdateTrainTransferStatement(QWidget *form, qint32 expeditorId)
{
    const bool opened = QENDeclarations::EnsureTranspDatabase();
    Database *db = QENDeclarations::GetTranspDatabase();
    std::unique_ptr<Recordset> rs;
    // The order matters: db is tested before it is dereferenced, and the table must exist before
    // it is queried.
    if (db && !QENDeclarations::UsesVrkDatabase() && zavUtilitiesDB::TableExists(QStringLiteral("TRAINS_VAG"), *db)
        && zavUtilitiesDB::OpenRecordsetSafe(*db, rs, QStringLiteral("select * from TRAINS_VAG WHERE DKD_ID = ?"), kPlace,
                                             false, Recordset::Dynaset, false, {CurrentDocument::ND()})
        && rs && rs->recordCount() > 0) {
        QStringList items;
        const QString reference = GrafaUtilities::GetGrafaText(QStringLiteral("G07"), form).trimmed();
        if (!reference.isEmpty() && writeColumn(*rs, QStringLiteral("DKD_NO"), reference))
            items << QStringLiteral("справочный номер декларации");
        // Zero means there is no forwarder to hand over, so the question is not asked.
        if (expeditorId != 0
            && MsgBox(QStringLiteral("Был выбран другой экспедитор в декларации. Указать его в соответствующей "
                                     "передаточной ведомости?"),
                      MessageSeam::YesNo | MessageSeam::Question)
                == MessageSeam::Yes
            && writeColumn(*rs, QStringLiteral("ExpeditorId"), expeditorId))
            items << QStringLiteral("экспедитор (") + QString::number(expeditorId) + QLatin1Char(')');
        if (!items.isEmpty()) {
            QString list = items.join(QStringLiteral(", "));
            // Either item can come first, so the capital is set here: forwarder 12 alone gives
            // "Экспедитор (12)".
            list[0] = list[0].toUpper();
            MsgBox(list + QStringLiteral(": сведения из декларации внесены в соответствующую поездную передаточную "
                                         "ведомость (ППВ)")
                       + QStringLiteral(" (1)."),
                   MessageSeam::Information);
        }
        if (QWidget *wagons = zavUtilities::FindLoadedForm(QStringLiteral("TrainDocVagonsForm")))
            QMetaObject::invokeMethod(wagons, "InitData", Q_ARG(bool, true));
    }
    PendingError::clear();
    // The recordset is closed before the database it reads from.
    if (rs)
        rs->close();
    if (opened)
        QENDeclarations::CloseTranspDatabase();
}

} // namespace TdFormTransfer
