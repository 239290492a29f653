/*
 * Keeps a cursor on one row of edpistatus and gives typed access to its fields. A search or an
 * append positions the recordset m_rs; getters then go through read(), and setters through
 * write(), which opens edit mode on the first change and lets later ones join it. RecordUpdate
 * stores the collected changes together. Opening, editing and storing run inside RunWithDbRetry,
 * so those steps must be repeatable. Without a positioned row the getters give empty values, so a
 * search or an append has to come first.
 */
#include "archive/edpi/EdPiRecord.h"

#include "foundation/db/Database.h"
#include "foundation/db/Recordset.h"
#include "foundation/errors/PendingError.h"
#include "foundation/ui/mdlAPIUtils.h"
#include "shell/commands/DbRetry.h"
#include "shell/databases/ProgramDatabases.h"

namespace {

QString s(const char *text)
{
    return QString::fromUtf8(text);
}

const QString kDeclGuid = QStringLiteral("DeclGuid");
const QString kAimDocId = QStringLiteral("AimDocId");
const QString kGoalDocId = QStringLiteral("GoalDocId");

} // namespace

EdPiRecord::EdPiRecord(Database *db)
    : m_db(db)
{
}

// Defined here because deleting m_rs needs the full Recordset type, which the header only
// declares.
EdPiRecord::~EdPiRecord() = default;

// The archive is looked up on each call, so a record made without a database follows the archive
// as it is closed or reopened. A database given to the constructor is not owned and must outlive
// the record.
Database *EdPiRecord::database() const
{
    if (m_db)
        return m_db;
    return gArchiveDb && gArchiveDb->isOpen() ? gArchiveDb.get() : nullptr;
}

QDateTime EdPiRecord::ZeroDate()
{
    return QDateTime(QDate(1899, 12, 30), QTime(0, 0));
}

QString EdPiRecord::NewGuid()
{
    return mdlAPIUtils::CreateGuidString(false).toUpper();
}

// False means no row or a failed query. After a query m_rs tells them apart: an empty recordset in
// the first case, null in the second. The field name goes into the SQL text as it is, so pass only
// the column constants above.
bool EdPiRecord::moveTo(const QString &field, const QString &value)
{
    Database *db = database();
    if (!db)
        return false;
    // the value is bound, never put into the text
    const QString sql = QStringLiteral("select * from edpistatus where ") + field + QStringLiteral("=?");
    const bool opened = RunWithDbRetry([&] {
        m_rs = Recordset::open(*db, sql, Recordset::Dynaset, {value});
        return m_rs != nullptr;
    }, s("при выборке записи о статусе ПИ ") + field + QStringLiteral("=") + value);
    return opened && m_rs->hasCurrent();
}

bool EdPiRecord::RecordMoveToDeclGuid(const QString &declGuid)
{
    return moveTo(kDeclGuid, declGuid);
}

bool EdPiRecord::RecordMoveToAimDocId(const QString &aimDocId)
{
    return moveTo(kAimDocId, aimDocId);
}

bool EdPiRecord::RecordAddNew(const QString &declGuid)
{
    // The empty recordset of a search that found nothing is enough to append to, so only a missing
    // one ends the call. A row already there does not stop the append; callers look for one first,
    // as EdPiStatus::InitAsSendingStatus does.
    if (!m_rs && !moveTo(kDeclGuid, declGuid) && !m_rs)
        return false;
    const bool added = RunWithDbRetry([&] {
        // A failed attempt may have left its new row open, so a retry drops it before adding
        // again.
        if (m_rs->editMode() != Recordset::EditNone)
            m_rs->cancelUpdate();
        // The bookmark of the last modified row makes the new row current, so that later reads and
        // writes reach it.
        return m_rs->addNew() && m_rs->setValue(kDeclGuid, declGuid) && m_rs->setValue(kAimDocId, NewGuid())
            && m_rs->update() && m_rs->setBookmark(m_rs->lastModified());
    }, s("при добавлении новой записи о статусе ПИ"));
    if (!added && m_rs->editMode() != Recordset::EditNone)
        m_rs->cancelUpdate();
    return added;
}

bool EdPiRecord::RecordUpdate()
{
    // With no edit open there is nothing to store, and the answer is just whether a row is
    // current.
    if (!m_rs || m_rs->editMode() == Recordset::EditNone)
        return m_rs && m_rs->hasCurrent();
    const bool saved = RunWithDbRetry([&] { return m_rs->update(); }, s("при сохранении статуса ПИ"));
    // Dropping the changes leaves edit mode, so the next write starts from the stored row.
    if (!saved)
        m_rs->cancelUpdate();
    return saved;
}

QVariant EdPiRecord::read(const QString &field) const
{
    // A row being added may be read in edit mode although it is not current yet. Otherwise the
    // invalid QVariant converts to an empty text or 0 in the getters.
    if (!m_rs || (!m_rs->hasCurrent() && m_rs->editMode() == Recordset::EditNone))
        return QVariant();
    const QVariant value = m_rs->value(field);
    PendingError::clear();
    return value;
}

void EdPiRecord::write(const QString &field, const QVariant &value)
{
    if (!m_rs)
        return;
    if (m_rs->editMode() == Recordset::EditNone
        && !RunWithDbRetry([&] { return m_rs->edit(); }, s("при изменении записи о статусе ПИ")))
        return;
    m_rs->setValue(field, value);
}

QString EdPiRecord::DeclGuid() const { return read(kDeclGuid).toString(); }
QString EdPiRecord::AimDocId() const { return read(kAimDocId).toString(); }
QString EdPiRecord::GoalDocId() const { return read(kGoalDocId).toString(); }
QString EdPiRecord::RegId() const { return read(QStringLiteral("RegId")).toString(); }
void EdPiRecord::setRegId(const QString &value) { write(QStringLiteral("RegId"), value); }
int EdPiRecord::Actn() const { return read(QStringLiteral("Actn")).toInt(); }
void EdPiRecord::setActn(int value) { write(QStringLiteral("Actn"), value); }
int EdPiRecord::Step() const { return read(QStringLiteral("Step")).toInt(); }
void EdPiRecord::setStep(int value) { write(QStringLiteral("Step"), value); }
QString EdPiRecord::ResultText() const { return read(QStringLiteral("ResultText")).toString(); }
void EdPiRecord::setResultText(const QString &value) { write(QStringLiteral("ResultText"), value); }

namespace {

// Null converts to an invalid QDateTime; the zero date gives callers a valid value to compare.
QDateTime dateOrZero(const QVariant &value)
{
    const QDateTime date = value.toDateTime();
    return date.isValid() ? date : EdPiRecord::ZeroDate();
}

} // namespace

QDateTime EdPiRecord::DateStart() const { return dateOrZero(read(QStringLiteral("DateStart"))); }
void EdPiRecord::setDateStart(const QDateTime &value) { write(QStringLiteral("DateStart"), value); }
QDateTime EdPiRecord::DateLastActn() const { return dateOrZero(read(QStringLiteral("DateLastActn"))); }
void EdPiRecord::setDateLastActn(const QDateTime &value) { write(QStringLiteral("DateLastActn"), value); }
QDateTime EdPiRecord::DateLastStep() const { return dateOrZero(read(QStringLiteral("DateLastStep"))); }
void EdPiRecord::setDateLastStep(const QDateTime &value) { write(QStringLiteral("DateLastStep"), value); }

bool EdPiRecord::NewAimDocId(bool statusChecked)
{
    if (!statusChecked)
        return false;
    write(kAimDocId, NewGuid());
    return true;
}

bool EdPiRecord::NewGoalDocId(bool statusChecked)
{
    if (!statusChecked)
        return false;
    // GoalDocId thus keeps the GUID of the message that reached its goal, even when a later action
    // puts a new one into AimDocId.
    write(kGoalDocId, AimDocId());
    return true;
}
