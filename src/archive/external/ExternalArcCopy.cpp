#include "archive/external/ExternalArcPump.h"
#include "archive/external/mdlExternalArc.h"

#include "archive/numbering/mdlArchiveDocNumCounter.h"
#include "documents/kinds/UtilitiesKinds.h"
#include "foundation/db/Database.h"
#include "foundation/db/SqliteStatement.h"
#include "foundation/db/TempDatabase.h"
#include "foundation/db/zavUtilitiesDBSql.h"
#include "foundation/errors/MessageSeam.h"
#include "foundation/errors/PendingError.h"
#include "foundation/ui/ProcessForm.h"
#include "shell/app/UtilitiesDatabaseFiles.h"
#include "shell/databases/ProgramDatabases.h"
#include "shell/settings/UtilitiesSettings.h"

#include <QApplication>
#include <QCursor>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QHash>
#include <QProgressBar>

namespace mdlExternalArc {
namespace {

const qsizetype kBatch = 100;
const qint64 kRedrawMs = 100;

QList<PumpTableEntry> ownTables(const QString &header, const QString &goods)
{
    return {{header, header, QStringLiteral("Counter")}, {goods, header, QString()}};
}

QString textLiteral(const QString &text)
{
    return zavUtilitiesDB::QuoteSqlText(text);
}

// The numbers of the earlier copies in the external archive of the batch's
// documents, by the documents' numbers, in one look-up.
QHash<QString, QString> earlierCopies(const QString &header, const QString &key, const QString &externalKey,
                                      const QStringList &nds)
{
    QHash<QString, QString> copies;
    QStringList marks;
    for (qsizetype i = 1; i <= nds.size(); ++i)
        marks << QStringLiteral("?%1").arg(i);
    SqliteStatement st(gExternalArchiveDb->handle(), QStringLiteral("SELECT %1, %2 FROM %3 WHERE %1 IN (%4)")
                                                         .arg(SqliteStatement::quotedName(externalKey),
                                                              SqliteStatement::quotedName(key),
                                                              SqliteStatement::quotedName(header),
                                                              marks.join(QLatin1Char(','))));
    QVariantList values;
    for (const QString &nd : nds)
        values << nd;
    if (st.isValid() && st.bindAll(values))
        while (st.step())
            copies.insert(st.value(0).toString(), st.value(1).toString());
    PendingError::clear();
    return copies;
}

bool hasColumn(Database &db, const QString &table, const QString &column)
{
    for (const auto &field : db.columns(table))
        if (field.name.compare(column, Qt::CaseInsensitive) == 0)
            return true;
    PendingError::clear();
    return false;
}

// Whether the table holds rows of any of the numbers; true when that cannot be told.
bool hasRows(Database &db, const QString &table, const QString &key, const QStringList &nds)
{
    {
        // most of a kind's tables are empty in most archives: told without the list of numbers
        SqliteStatement any(db.handle(), QStringLiteral("SELECT 1 FROM %1 LIMIT 1").arg(SqliteStatement::quotedName(table)));
        if (any.isValid() && !any.step() && !any.failed())
            return false;
    }
    QStringList marks;
    for (qsizetype i = 1; i <= nds.size(); ++i)
        marks << QStringLiteral("?%1").arg(i);
    SqliteStatement st(db.handle(), QStringLiteral("SELECT 1 FROM %1 WHERE %2 IN (%3) LIMIT 1")
                                        .arg(SqliteStatement::quotedName(table), SqliteStatement::quotedName(key),
                                             marks.join(QLatin1Char(','))));
    if (!st.isValid()) {
        PendingError::clear();
        return true;
    }
    QVariantList values;
    for (const QString &nd : nds)
        values << nd;
    st.bindAll(values);
    const bool found = st.step() || st.failed();
    PendingError::clear();
    return found;
}

bool continueAfterFailedPump()
{
    return MsgBox(QStringLiteral("Не все данные удаётся скопировать. Продолжать?"),
                  MessageSeam::YesNo | MessageSeam::Question | MessageSeam::DefaultButton2)
        == MessageSeam::Yes;
}

struct Staged
{
    QString table;
    QString scratch;
    bool header = false;
    QStringList leftOut;
};

// The scratch tables of one document, dropped when the copy ends.
struct StagedTables
{
    QList<Staged> list;
    ~StagedTables()
    {
        if (ScratchSession::discardsTables())
            return; // they go with the scratch file
        for (const Staged &s : list)
            TempDatabase::DropTempTable(s.scratch);
    }
};

struct WaitCursor
{
    WaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }
};

// Copies the batch's rows of every table that has some into scratch tables, in
// one transaction of the scratch file; a table that cannot be staged is
// passed over when the user goes on.
bool stageDocuments(Database &source, const QList<PumpTableEntry> &tables, const QString &key, const QStringList &nds,
                    StagedTables &staged)
{
    QStringList literals;
    for (const QString &nd : nds)
        literals << textLiteral(nd);
    const QString taken = SqliteStatement::quotedName(key) + QStringLiteral(" IN (") + literals.join(QLatin1Char(','))
                        + QLatin1Char(')');
    // Named after one free name of the scratch database, which none of the batch's tables takes.
    const QString stem = TempDatabase::MakeTempTableName(QStringLiteral("SaveAs_"));
    ScratchLink link(source, ScratchSession::current()->fileName());
    if (stem.isEmpty() || !link.attached())
        return false;
    link.relax();
    if (!source.beginTrans())
        return false;
    for (const PumpTableEntry &entry : tables) {
        if (!hasRows(source, entry.table, key, nds))
            continue; // nothing of the batch in this table
        const QString scratch = stem + QStringLiteral("_%1").arg(staged.list.size() + 1);
        // The columns left out stay in the scratch copy and are passed over when it is stored.
        if (link.stage(entry.table, taken, scratch)) {
            const QString leftOut = withOwnKeys(source, entry.table, entry.leftOut);
            staged.list.append({entry.table, scratch, entry.table == entry.master,
                                leftOut.split(QLatin1Char(','), Qt::SkipEmptyParts)});
            continue;
        }
        PendingError::clear();
        if (!continueAfterFailedPump()) {
            source.rollback();
            staged.list.clear();
            return false;
        }
    }
    if (source.commitTrans())
        return true;
    source.rollback();
    staged.list.clear();
    PendingError::clear();
    return false;
}

// Stores the staged rows into the receiving archive in one transaction, the
// earlier copies' headers (and with them their rows) deleted first; a pump the
// user does not go on after leaves the receiving archive as it was.
bool storeDocuments(Database &target, const StagedTables &staged, const QString &header, const QString &map,
                    const QString &key, const QString &externalKey, const QStringList &replaced)
{
    ScratchLink link(target, ScratchSession::current()->fileName());
    if (!link.attached() || !target.beginTrans())
        return false;
    for (const QString &nd : replaced)
        if (!target.executeScript(QStringLiteral("DELETE FROM %1 WHERE %2 = ?1")
                                      .arg(SqliteStatement::quotedName(header), SqliteStatement::quotedName(externalKey)),
                                  {nd})) {
            target.rollback();
            return false;
        }
    for (const Staged &s : staged.list) {
        const int code = link.storeRenumbered(s.scratch, s.table, map, key, s.header ? externalKey : QString(), s.leftOut);
        if (code == 0)
            continue;
        PumpErrorMessage(code, s.table);
        if (!continueAfterFailedPump()) {
            target.rollback();
            return false;
        }
    }
    if (target.commitTrans())
        return true;
    target.rollback();
    return false;
}

// The old and new numbers of a batch in a scratch table, by which the staged
// rows are renumbered as they are stored.
class NumberMap
{
public:
    NumberMap(const QStringList &from, const QStringList &to)
    {
        Database *db = ScratchSession::current();
        m_name = TempDatabase::MakeTempTableName(QStringLiteral("SaveAs_"));
        if (!db || m_name.isEmpty())
            return;
        m_ok = db->executeScript(QStringLiteral("CREATE TABLE %1 (OldND TEXT PRIMARY KEY, NewND TEXT)").arg(quoted()));
        db->beginTrans();
        {
            SqliteStatement insert(db->handle(), QStringLiteral("INSERT INTO %1 VALUES (?1, ?2)").arg(quoted()));
            m_ok = m_ok && insert.isValid();
            for (qsizetype i = 0; m_ok && i < from.size(); ++i) {
                m_ok = insert.reset() && insert.bind(1, from[i]) && insert.bind(2, to[i]);
                m_ok = m_ok && !insert.step() && !insert.failed();
            }
        }
        m_ok = db->commitTrans() && m_ok;
        PendingError::clear();
    }
    ~NumberMap()
    {
        if (ScratchSession::discardsTables())
            return; // it goes with the scratch file
        if (Database *db = ScratchSession::current())
            db->executeScript(QStringLiteral("DROP TABLE IF EXISTS %1").arg(quoted()));
        PendingError::clear();
    }
    NumberMap(const NumberMap &) = delete;
    NumberMap &operator=(const NumberMap &) = delete;
    bool ok() const { return m_ok; }
    QString name() const { return m_name; }

private:
    QString quoted() const { return SqliteStatement::quotedName(m_name); }
    QString m_name;
    bool m_ok = false;
};

// The working documents name their external copies; copies read in start with a clear status.
void afterCopy(bool writing, int kind, const QString &header, const QString &key, const QString &externalKey,
               const QStringList &nds, const QStringList &numbers)
{
    const bool linked = writing && hasColumn(*gArchiveDb, header, externalKey);
    const bool cleared = !writing && kind >= 0 && kind <= 3;
    if (!linked && !cleared)
        return;
    gArchiveDb->beginTrans();
    if (linked) {
        SqliteStatement update(gArchiveDb->handle(), QStringLiteral("UPDATE %1 SET %2 = ?1 WHERE %3 = ?2")
                                                         .arg(SqliteStatement::quotedName(header),
                                                              SqliteStatement::quotedName(externalKey),
                                                              SqliteStatement::quotedName(key)));
        for (qsizetype i = 0; update.isValid() && i < nds.size(); ++i) {
            update.reset();
            if (update.bind(1, numbers[i]) && update.bind(2, nds[i]))
                update.step();
        }
    } else {
        // one statement for the batch, and only the rows whose status is not clear already are written
        QStringList marks;
        QVariantList values;
        for (qsizetype i = 0; i < numbers.size(); ++i) {
            marks << QStringLiteral("?%1").arg(i + 1);
            values << numbers[i];
        }
        gArchiveDb->executeScript(QStringLiteral("UPDATE QENPRIM SET Status = 0 WHERE ND IN (%1) AND Status IS NOT 0")
                                      .arg(marks.join(QLatin1Char(','))),
                                  values);
    }
    gArchiveDb->commitTrans();
    PendingError::clear();
}

} // namespace

QList<PumpTableEntry> PumpTablesOf(int kind)
{
    const QString counter = QStringLiteral("Counter");
    const QString id = QStringLiteral("ID");
    if (kind >= 0 && kind <= 3) {
        const QString h = QStringLiteral("QENPRIM");
        const QString g = QStringLiteral("QENDOP");
        return {{h, h, QStringLiteral("Counter,Status")},
                {g, h, QString()},
                {QStringLiteral("GTD40"), h, counter},
                {QStringLiteral("GTD44"), h, QString()},
                {QStringLiteral("GTDDKD"), h, counter},
                {QStringLiteral("GTDAVTO"), h, QString()},
                {QStringLiteral("GTDBACK"), h, counter},
                {QStringLiteral("QenCarrierDrivers"), h, counter},
                {QStringLiteral("QenDopPresDocs"), g, counter},
                {QStringLiteral("QENDOPPACK"), g, counter}};
    }
    if (kind >= 5 && kind <= 8) {
        const QString h = QStringLiteral("jTIR_XX");
        return {{h, h, counter},
                {QStringLiteral("jGDS_XX"), h, QString()},
                {QStringLiteral("jTIR_XX_CSGNT"), h, counter},
                {QStringLiteral("jTIR_XX_DOCS"), h, counter}};
    }
    switch (kind) {
    case 9:
    case 14: return ownTables(QStringLiteral("jPRIL6"), QStringLiteral("jPGDS6"));
    case 10: return ownTables(QStringLiteral("jTIR6"), QStringLiteral("jGDS6"));
    case 11: return ownTables(QStringLiteral("jPRIL8"), QStringLiteral("jPGDS8"));
    case 15: {
        const QString h = QStringLiteral("I15_HEADER");
        const QString c = QStringLiteral("I15_CARGO");
        QList<PumpTableEntry> list {{h, h, id}, {c, h, QString()}};
        for (const char *name : {"I15_CUSTOMS", "I15_SEAL", "I15_GARANT"})
            list.append({QLatin1String(name), h, id});
        for (const char *name : {"I15_CONT", "I15_PACK", "I15_DOC", "I15_ADMIN_REF", "I15_SPEC_COND", "I15_CARGO_SENS"})
            list.append({QLatin1String(name), c, id});
        return list;
    }
    default: return {};
    }
}

bool InitPumpTables(int kind, QList<PumpTableEntry> &tables)
{
    tables = PumpTablesOf(kind);
    if (tables.isEmpty())
        return false;
    for (const PumpTableEntry &entry : tables)
        if (!CheckTableBeforePump(entry.table))
            return false;
    return true;
}

QString CopyDocument(int kind, const QString &nd, int direction)
{
    if (kind < 0 || nd.isEmpty() || !gArchiveDb || !gExternalArchiveDb)
        return QString();
    WaitCursor wait;
    QList<PumpTableEntry> tables;
    if (!InitPumpTables(kind, tables))
        return QString();
    ScratchSession session;
    QStringList copies;
    if (!session.ok() || !CopyDocuments(kind, {nd}, direction, tables, copies))
        return QString();
    return copies.value(0);
}

bool CopyDocuments(int kind, const QStringList &nds, int direction, const QList<PumpTableEntry> &tables,
                   QStringList &copies)
{
    copies.clear();
    if (nds.isEmpty() || tables.isEmpty() || !ScratchSession::current())
        return false;
    const bool writing = direction != 1;
    Database &source = writing ? *gArchiveDb : *gExternalArchiveDb;
    Database &target = writing ? *gExternalArchiveDb : *gArchiveDb;
    const QString key = Utilities::KeyFieldName(kind);
    const QString externalKey = QStringLiteral("External") + key;
    const QString header = tables.first().table;

    // The numbers of the copies: an earlier copy's when it is replaced, else new ones of the receiving archive.
    QStringList numbers;
    QStringList replaced;
    const QHash<QString, QString> earlier =
        writing && gExtArcDeleteOld ? earlierCopies(header, key, externalKey, nds) : QHash<QString, QString>();
    target.beginTrans(); // the counters of the whole batch in one write
    for (const QString &nd : nds) {
        QString number = earlier.value(nd);
        if (!number.isEmpty())
            replaced << nd;
        if (number.isEmpty()) {
            int numberKind = kind;
            number = mdlArchiveDocNumCounter::GetNewDocND(target, numberKind, writing && kind == 15 ? -1 : 0);
        }
        if (number.isEmpty())
            break;
        numbers << number;
    }
    target.commitTrans();
    PendingError::clear();
    if (numbers.size() != nds.size())
        return false;

    NumberMap map(nds, numbers);
    if (!map.ok())
        return false;
    StagedTables staged;
    if (!stageDocuments(source, tables, key, nds, staged))
        return false;
    if (!storeDocuments(target, staged, header, map.name(), key, externalKey, replaced)) {
        PendingError::clear();
        return false;
    }
    afterCopy(writing, kind, header, key, externalKey, nds, numbers);
    copies = numbers;
    return true;
}

QString &lastCopied()
{
    static QString nd;
    return nd;
}

bool CopySelectedDocuments(int direction, int kind, const QStringList &chosen)
{
    QStringList nds = chosen;
    nds.removeDuplicates(); // a document marked twice is copied once
    if (nds.isEmpty())
        return false;
    const bool writing = direction != 1;
    const QString title = writing ? QStringLiteral("Запись во внешний архив") : QStringLiteral("Чтение из внешнего архива");
    Utilities::ShowStatus(title + QStringLiteral("..."));
    const int total = int(nds.size());
    const int step = qMax(1, total / 100);
    std::unique_ptr<ProcessForm> progress;
    if (step > 1) {
        progress = std::make_unique<ProcessForm>(QApplication::activeWindow());
        progress->chkStop->setChecked(false);
        progress->fraIndicator->setTitle(title);
        progress->ProgressBar1->setMaximum(total);
        progress->ProgressBar1->setValue(0);
        progress->show();
    }
    QStringList copies;
    QList<PumpTableEntry> tables;
    if (InitPumpTables(kind, tables)) {
        WaitCursor wait;
        ScratchSession session;
        QElapsedTimer sinceDrawn;
        // A hundred documents at a time: one staged copy and one transaction of the receiving archive each.
        for (qsizetype at = 0; session.ok() && at < nds.size(); at += kBatch) {
            QStringList batch;
            if (!CopyDocuments(kind, nds.mid(at, kBatch), direction, tables, batch))
                break;
            copies << batch;
            if (progress) {
                // A batch takes some hundredths of a second: the bar moves at most ten
                // times a second, drawn by the window's next paint, not at once and then
                // again with it; the stop box is looked at after every batch.
                if (!sinceDrawn.isValid() || sinceDrawn.hasExpired(kRedrawMs)) {
                    progress->ProgressBar1->setUpdatesEnabled(false);
                    progress->ProgressBar1->setValue(int(copies.size()));
                    progress->ProgressBar1->setUpdatesEnabled(true);
                    sinceDrawn.start();
                }
                QCoreApplication::processEvents();
                if (progress->chkStop->isChecked())
                    break;
            }
            // every hundred copies the scratch file is thrown away; after the last none follow
            if (at + kBatch < nds.size() && !session.renew())
                break;
        }
    }
    progress.reset();
    if (copies.isEmpty()) {
        MsgBox(QStringLiteral("Копирование деклараций не выполнено."), MessageSeam::Information);
        Utilities::ShowStatus(QString());
        return false;
    }
    if (!writing)
        lastCopied() = copies.last();
    QString text = QStringLiteral("Декларации ");
    if (copies.size() < total)
        text += QStringLiteral("(%1 из %2) ").arg(copies.size()).arg(total);
    text += QStringLiteral("записаны в") + (writing ? QStringLiteral("о внешний") : QString()) + QStringLiteral(" архив");
    const QString list = copies.join(QStringLiteral(",\n"));
    if (list.size() < 100)
        text += QStringLiteral(" под номерами:") + QLatin1Char('\n') + list;
    MsgBox(text, MessageSeam::Information);
    Utilities::ShowStatus(QString());
    return true;
}

} // namespace mdlExternalArc
