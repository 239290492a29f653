/*
 * Holds the open train's wagons in memory, together with a current wagon id and a position among
 * the train's waybills. OpenState must succeed before a train can be opened, and Refresh is where
 * wagons are loaded. Marking wagons writes to the database first and then refreshes, so the list
 * is not edited in place. Waybills are derived from the wagons on each call, which is why their
 * position is checked again after a reload. Listeners learn of a changed list through
 * wagonsChanged.
 */
#include "platform/rolvex/TrainState.h"

#include "foundation/db/Database.h"
#include "foundation/db/Recordset.h"
#include "foundation/errors/PendingError.h"
#include "foundation/system/Clock.h"
#include "platform/rolvex/RolvexProgram.h"

#include <QFileInfo>

namespace Rolvex {

TrainState::TrainState(const QString &databasePath, QObject *parent) : QObject(parent), m_path(databasePath) {}

// Defined here, where Database is a complete type, as the unique_ptr needs it to delete the
// object.
TrainState::~TrainState() = default;

bool TrainState::OpenState()
{
    if (m_db)
        return true;
    // The database stays local until the checks pass, so a non-null m_db means an opened file with
    // the wagon table in it.
    auto db = std::make_unique<Database>();
    if (m_path.isEmpty() || !QFileInfo(m_path).isFile()) {
        PendingError::set(kFail, QStringLiteral("Неверный путь к базе данных: ") + m_path);
        return false;
    }
    if (!db->open(m_path))
        return false; // the database layer's failure (a damaged or locked file) is pending
    if (!db->tableExists(QStringLiteral("TRAINS_VAG"))) {
        PendingError::set(kFail, QStringLiteral("В базе данных нет таблиц поездов: ") + m_path);
        return false;
    }
    m_db = std::move(db);
    return true;
}

void TrainState::CloseState()
{
    CloseTrain();
    m_db.reset();
}

bool TrainState::IsStateOpen() const
{
    return m_db != nullptr;
}

bool TrainState::requireOpen() const
{
    if (m_db)
        return true;
    PendingError::set(91, QStringLiteral("Состояние поезда не открыто."));
    return false;
}

QList<TrainState::Train> TrainState::Trains() const
{
    QList<Train> out;
    if (!requireOpen())
        return out;
    auto rs = Recordset::open(*m_db, QStringLiteral("SELECT DOC_ID, DOC_N, TRAIN, TRAIN_D FROM TRAINS ORDER BY DOC_ID DESC"),
                              Recordset::Snapshot);
    // A failed query also ends in an empty list, so emptiness alone does not prove that there are
    // no trains.
    for (; rs && !rs->isEOF(); rs->moveNext())
        out << Train {rs->value(0).toInt(), rs->value(1).toString(), rs->value(2).toString(), rs->value(3).toDate()};
    return out;
}

bool TrainState::OpenTrain(int trainId)
{
    if (!requireOpen())
        return false;
    auto rs = Recordset::open(*m_db, QStringLiteral("SELECT TRAIN FROM TRAINS WHERE DOC_ID = ?"), Recordset::Snapshot, {trainId});
    if (!rs || rs->isEOF()) {
        PendingError::set(3021, QStringLiteral("Поезд %1 не найден.").arg(trainId));
        return false;
    }
    // The fields change only after the row is found, so an unknown id leaves the previously open
    // train in place.
    m_trainId = trainId;
    m_trainNumber = rs->value(0).toString().trimmed();
    m_waybill = 0;
    return Refresh();
}

void TrainState::CloseTrain()
{
    m_trainId = 0;
    m_trainNumber.clear();
    m_wagons.clear();
    m_currentWagon = 0;
    m_waybill = 0;
    Q_EMIT wagonsChanged();
}

QString TrainState::TrainNumber() const
{
    // An open train whose stored number is blank gets the same text as no train at all.
    return !IsTrainOpened() || m_trainNumber.isEmpty() ? QStringLiteral("Без номера") : m_trainNumber;
}

bool TrainState::Refresh()
{
    if (!requireOpen())
        return false;
    // Read into a local list first, so a failed query leaves the old wagons untouched; with no
    // train open the list becomes empty.
    QList<Wagon> wagons;
    if (m_trainId > 0) {
        auto rs = Recordset::open(*m_db, QStringLiteral("SELECT ID, VAGON, DKD_ID, G442, DocPackageId, VAGON_STATUS FROM TRAINS_VAG "
                                                        "WHERE DOC_ID = ? ORDER BY ID"),
                                  Recordset::Snapshot, {m_trainId});
        if (!rs)
            return false;
        for (; !rs->isEOF(); rs->moveNext())
            wagons << Wagon {rs->value(0).toInt(), rs->value(1).toString(), rs->value(2).toString(), rs->value(3).toString(),
                             rs->value(4).toInt(), rs->value(5).toInt()};
    }
    m_wagons = wagons;
    // The current wagon is followed by id, not by position; if it has gone, the first wagon takes
    // over, or 0 when there are none.
    const bool kept = std::any_of(m_wagons.begin(), m_wagons.end(), [this](const Wagon &w) { return w.id == m_currentWagon; });
    if (!kept)
        m_currentWagon = m_wagons.isEmpty() ? 0 : m_wagons.first().id;
    // Keeps the position inside the new list: position 2 with two waybills left becomes 1, and
    // with none left it becomes 0.
    m_waybill = std::min<int>(m_waybill, std::max<int>(0, int(waybills().size()) - 1));
    Q_EMIT wagonsChanged();
    return true;
}

// Emits nothing on purpose of order: the control calls this from within reload, and wagonsChanged
// here would start that reload again.
void TrainState::SetCurrentWagonId(int id)
{
    m_currentWagon = id;
}

// Trimmed, distinct and without blanks: wagons with "A1", " A1 ", "" and "B2" give "A1", "B2".
QStringList TrainState::waybills() const
{
    QStringList out;
    for (const Wagon &w : m_wagons)
        if (!w.g442.trimmed().isEmpty() && !out.contains(w.g442.trimmed()))
            out << w.g442.trimmed();
    return out;
}

QString TrainState::CurrentWaybill() const
{
    // value() yields an empty string when the train has no waybills.
    return waybills().value(m_waybill);
}

bool TrainState::NextWaybill()
{
    if (m_waybill + 1 >= waybills().size())
        return false;
    ++m_waybill;
    return true;
}

void TrainState::AfterLastWaybill()
{
    m_waybill = 0;
}

bool TrainState::SetCurrentWaybill(const QString &number)
{
    const qsizetype index = waybills().indexOf(number.trimmed());
    if (number.trimmed().isEmpty() || index < 0)
        return false;
    m_waybill = int(index);
    return true;
}

QList<int> TrainState::CurrentWaybillWagonIds() const
{
    QList<int> ids;
    const QString waybill = CurrentWaybill();
    // The emptiness check keeps wagons without a waybill from matching when there is no current
    // one.
    for (const Wagon &w : m_wagons)
        if (!waybill.isEmpty() && w.g442.trimmed() == waybill)
            ids << w.id;
    return ids;
}

// The text in where continues the SET list, so it may begin with a further ", column = ?" before
// its WHERE. Values must follow the order of the placeholders.
bool TrainState::markPassed(const QString &where, QVariantList values)
{
    if (!requireOpen())
        return false;
    // The time goes first because ModifiedDate holds the first placeholder.
    values.prepend(Clock::now());
    const bool done = m_db->execute(QStringLiteral("UPDATE TRAINS_VAG SET VAGON_STATUS = 1, ModifiedDate = ? ") + where, values);
    return done && Refresh();
}

bool TrainState::MarkWaybillPassed(const QString &declarationNumber)
{
    const QList<int> ids = CurrentWaybillWagonIds();
    // No wagons means nothing to write, and an empty IN list is avoided; this counts as success.
    if (ids.isEmpty())
        return true;
    QStringList marks;
    QVariantList values {declarationNumber};
    // Wagons 7 and 9 give "IN (?, ?)" with the values time, declaration, 7, 9.
    for (int id : ids) {
        marks << QStringLiteral("?");
        values << id;
    }
    // the waybill's wagons in one statement: all of them passed, or none
    return markPassed(QStringLiteral(", DKD_ID = ? WHERE ID IN (") + marks.join(QStringLiteral(", ")) + QLatin1Char(')'), values);
}

bool TrainState::MarkWagonPassed(int wagonId, const QString &declarationNumber)
{
    return markPassed(QStringLiteral(", DKD_ID = ? WHERE ID = ?"), {declarationNumber, wagonId});
}

bool TrainState::MarkDeclarationPassed(const QString &declarationNumber)
{
    // A blank number would otherwise be compared with the wagons that name no declaration.
    if (declarationNumber.trimmed().isEmpty())
        return true;
    // Not limited to the open train: the declaration's wagons are matched in the whole table, and
    // a NULL status counts as unprocessed like 0.
    return markPassed(QStringLiteral("WHERE DKD_ID = ? AND (VAGON_STATUS = 0 OR VAGON_STATUS IS NULL)"), {declarationNumber});
}

void TrainState::StartTrain(int trainId)
{
    // OpenTrain has already emitted wagonsChanged by then, so OnStartTrain finds the wagons
    // loaded; a failed opening emits no start.
    if (OpenTrain(trainId))
        Q_EMIT OnStartTrain();
}

void TrainState::CommitTrain()
{
    if (!IsTrainOpened())
        return;
    // Emitted before closing, so that directly connected handlers can still read the train and its
    // wagons.
    Q_EMIT OnCommitTrain();
    CloseTrain();
}

} // namespace Rolvex
