/*
 * Gives archive documents their numbers and keeps the counters behind them in CONFIG. GetNewDocND
 * runs the whole path: it settles the kind, GetDocCounter takes and stores the next counter,
 * GetNewNDModified turns it into text, NumberTaken looks for it in the archive, and GetAnyFreeND
 * searches for another one when it is in use. Kind 15 leaves this path at once and is served by
 * mdlIE15. The database work of the public entry points runs in lambdas under RunWithDbRetry, so a
 * lambda may run more than once and has to start afresh each time.
 */
#include "archive/numbering/mdlArchiveDocNumCounter.h"

#include "documents/ie15/mdlIE15.h"
#include "documents/kinds/CurrentDocument.h"
#include "documents/kinds/UtilitiesKinds.h"
#include "foundation/db/Database.h"
#include "foundation/db/DbTypes.h"
#include "foundation/db/SqliteStatement.h"
#include "foundation/errors/MessageSeam.h"
#include "foundation/errors/PendingError.h"
#include "foundation/system/Clock.h"
#include "shell/commands/ArchiveNumberText.h"
#include "shell/commands/DbRetry.h"
#include "shell/databases/ProgramDatabases.h"
#include "shell/settings/UtilitiesSettings.h"

#include <QSet>
#include <QVersionNumber>

#include <limits>
#include <optional>

namespace mdlArchiveDocNumCounter {

namespace {

const QString kConfig = QStringLiteral("CONFIG");
constexpr int kIE015Kind = 15;


// Pads first and cuts afterwards, so the result always has five characters: 42 gives "00042" and
// 123456 gives "23456".
QString counterText(qint64 counter)
{
    return QString::number(counter).rightJustified(kCounterDigits, QLatin1Char('0')).right(kCounterDigits);
}

QString formattedCode(const QString &code)
{
    // Only plain ASCII digits count, as isDigit alone also accepts the digits of other scripts. An
    // empty code or one with any other character is returned unchanged, without zeros in front.
    bool digits = !code.isEmpty();
    for (QChar ch : code)
        digits = digits && ch.isDigit() && ch.unicode() < 128;
    return digits ? code.rightJustified(Utilities::CustomsCodeLength(), QLatin1Char('0')) : code;
}

// Returns true when the call must fail, with error 5 pending. Kind 15 is numbered through
// ie015Number and must not touch the CONFIG counters.
bool refuseIE015(int kind)
{
    if (kind != kIE015Kind)
        return false;
    PendingError::set(5, QStringLiteral("Недопустимый вызов процедуры или недопустимый аргумент"));
    return true;
}

// The kind's counter column, quoted; "" (with the failure pending) for a kind without one.
QString counterColumn(int kind)
{
    // The name is tested before it is quoted, because callers recognise a kind without a counter
    // by the empty result.
    const QString name = Utilities::LastNumberValueName(kind);
    if (name.isEmpty()) {
        PendingError::set(5, QStringLiteral("Недопустимый вызов процедуры или недопустимый аргумент"));
        return QString();
    }
    return SqliteStatement::quotedName(name);
}

// The first column of the first row; nothing on a failure, Null when there is no row.
// Kept prepared: a batch of copies asks the same questions for every document.
std::optional<QVariant> selectValue(Database &db, const QString &sql, const QVariantList &values = {})
{
    StatementCache::Lease st(db.statements(), db.handle(), sql);
    if (!st->isValid() || !st->bindAll(values))
        return std::nullopt;
    if (st->step())
        return st->value(0);
    // step() gives false both at the end of the rows and on an error; only failed() tells the two
    // apart. Callers rely on this: nullopt is a failure, Null means no row.
    if (st->failed())
        return std::nullopt;
    return DbTypes::null();
}

// The number of rows of CONFIG; nullopt (the failure pending) when the table cannot be read.
std::optional<int> counterRows(Database &db)
{
    if (!db.tableExists(kConfig)) {
        PendingError::set(3078, QStringLiteral("Таблица 'CONFIG' не найдена."));
        return std::nullopt;
    }
    const std::optional<QVariant> rows = selectValue(db, QStringLiteral("SELECT count(*) FROM CONFIG"));
    if (!rows)
        return std::nullopt;
    return rows->toInt();
}

bool addCounterRow(Database &db)
{
    // Only the version columns are named. The counter columns get their defaults, and
    // storedCounter reads a Null there as 0.
    const QVersionNumber version = QVersionNumber::fromString(QStringLiteral(ZILMOR_VERSION));
    return db.executeScript(QStringLiteral("INSERT INTO CONFIG (Major, Minor) VALUES (?1, ?2)"),
                            {version.majorVersion(), version.minorVersion()});
}

// Has to run before a counter is stored: an UPDATE on an empty CONFIG succeeds without changing a
// row, and the counter would be lost unnoticed.
bool ensureCounterRow(Database &db)
{
    const std::optional<int> rows = counterRows(db);
    return rows && (*rows > 0 || addCounterRow(db));
}

// The stored counter of the kind; Null reads as 0.
std::optional<qint64> storedCounter(Database &db, const QString &column)
{
    // The column comes in already quoted from counterColumn; a column name cannot be bound as a
    // parameter, so it is put into the text.
    const std::optional<QVariant> value = selectValue(db, QStringLiteral("SELECT %1 FROM CONFIG LIMIT 1").arg(column));
    if (!value)
        return std::nullopt;
    return value->isNull() ? 0 : value->toLongLong();
}

// The greatest Counter of the kind's header table, 0 when it has no rows.
std::optional<qint64> greatestDocumentCounter(Database &db, int kind)
{
    const QString table = Utilities::DocumentTableName(kind, false);
    const std::optional<QVariant> value =
        selectValue(db, QStringLiteral("SELECT max(Counter) FROM %1").arg(SqliteStatement::quotedName(table)));
    if (!value)
        return std::nullopt;
    // max() over an empty table still returns one row, holding Null, which becomes 0 here.
    return value->isNull() ? 0 : value->toLongLong();
}

// Works out the next counter without storing it. A stored 41 gives 42; a negative value gives 1; a
// stored 0 goes by the documents, so a greatest Counter of 17 gives 18 and an empty table gives 1.
// The limit is not applied here: a stored 99999 gives 100000.
std::optional<qint64> nextCounter(Database &db, int kind, const QString &column)
{
    const std::optional<qint64> stored = storedCounter(db, column);
    if (!stored)
        return std::nullopt;
    if (*stored < 0)
        return 1; // restarted by the shift dialog
    if (*stored > 0)
        return *stored + 1;
    const std::optional<qint64> greatest = greatestDocumentCounter(db, kind);
    if (!greatest)
        return std::nullopt;
    return *greatest + 1;
}

// Always returns false, so that callers can return its result directly. The pending error is saved
// around the rollback, which could otherwise replace the real cause; if none was pending, 3000 is
// set, so a rollback never ends without an error.
bool rollBackKeepingFailure(Database &db)
{
    if (db.inTransaction()) {
        const qint32 number = PendingError::number();
        const QString description = PendingError::description();
        db.rollback();
        PendingError::set(number ? number : 3000, description);
    }
    return false;
}

// Takes the next counter and stores it, in one transaction so that two
// workplaces never take the same counter.
bool takeCounter(Database &db, int kind, qint32 &value, bool &wrapped)
{
    // A kind without a column fails before the transaction begins, so this exit has nothing to
    // roll back.
    const QString column = counterColumn(kind);
    if (column.isEmpty() || !db.beginTrans())
        return false;
    if (!ensureCounterRow(db))
        return rollBackKeepingFailure(db);
    const std::optional<qint64> next = nextCounter(db, kind, column);
    if (!next)
        return rollBackKeepingFailure(db);
    // Limited to the qint32 range before the cast, so that a huge stored value cannot turn
    // negative.
    qint32 counter = qint32(qMin<qint64>(*next, std::numeric_limits<qint32>::max()));
    // With 99999 stored, the next value 100000 becomes 1 here and wrapped turns true; the wrapped
    // value is the one written to CONFIG.
    wrapped = WrapCounter(counter);
    if (!db.executeScript(QStringLiteral("UPDATE CONFIG SET %1 = ?1").arg(column), {counter}) || !db.commitTrans())
        return rollBackKeepingFailure(db);
    // Handed out only after the commit, so a failed attempt leaves the caller's value as it was.
    value = counter;
    return true;
}

void warnOverflow()
{
    MsgBox(QStringLiteral("Обратите внимание, что архивный номер превысил допустимый предел (%1) и начался снова с 1.\r\n"
                          "Рекомендуется завести новый архив.\r\n"
                          "Также можно сдвинуть новый номер (через меню Архив) на свободный диапазон номеров, если "
                          "необходимо именно так сделать.")
               .arg(kMaxCounter),
           MessageSeam::Exclamation);
}

QString ie015Number(Database &db, int ie15Selector, const QString &wanted)
{
    // The passed database is used for selector -1 or when no archive is open, otherwise the open
    // archive. The check of the wanted number and the search for the next one must use the same
    // database.
    Database *target = ie15Selector == -1 || !gArchiveDb ? &db : gArchiveDb.get();
    if (!wanted.isEmpty() && !mdlIE15::IE015NumberTaken(*target, wanted, 0))
        return wanted;
    return mdlIE15::NextIE015Number(*target);
}

} // namespace

std::optional<bool> NumberTaken(Database &db, int kind, const QString &number)
{
    const QString table = Utilities::DocumentTableName(kind, false);
    const QString key = Utilities::KeyFieldName(kind);
    const std::optional<QVariant> found =
        selectValue(db,
                    QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ?1 LIMIT 1")
                        .arg(SqliteStatement::quotedName(table), SqliteStatement::quotedName(key)),
                    {number});
    if (!found)
        return std::nullopt;
    // The query selects the constant 1, so Null can only mean that no row has the number.
    return !found->isNull();
}

// The limit itself is still valid: 99999 stays, 100000 becomes 1 and 100005 becomes 6.
bool WrapCounter(qint32 &value)
{
    if (value <= kMaxCounter)
        return false;
    value -= kMaxCounter;
    return true;
}

QString GetNewNDModified(qint32 counter, const QString &templateNd, QString &customsCode)
{
    const QString counterPart = counterText(counter);
    if (templateNd.isEmpty()) {
        const QString workPlace = Utilities::ReadWorkPlace();
        // customsCode is also an output: an empty one is filled with gCustomCode, so the caller
        // learns which code was used. The padding goes only into the number text.
        if (customsCode.isEmpty())
            customsCode = gCustomCode;
        return formattedCode(customsCode) + QLatin1Char('/') + Clock::today().toString(QStringLiteral("ddMMyy"))
            + QLatin1Char('/') + workPlace + counterPart;
    }
    const qsizetype lastSlash = templateNd.lastIndexOf(QLatin1Char('/'));
    // Keeps the template up to two characters past its last slash, its date included. With counter
    // 42, "12345678/010203/AB00017" becomes "12345678/010203/AB00042"; without a slash just the
    // first two characters stay.
    QString number = templateNd.left(lastSlash + 1 + 2) + counterPart;
    const qsizetype firstSlash = number.indexOf(QLatin1Char('/'));
    // Everything before the first slash is exchanged for the given code, which is used as it
    // stands, without padding. A number without a slash has no code part to replace.
    if (!customsCode.isEmpty() && firstSlash >= 0)
        number = customsCode + number.mid(firstSlash);
    return number;
}

bool OpenCounterRecord(Database &db)
{
    std::optional<int> rows;
    if (!RunWithDbRetry([&] { return (rows = counterRows(db)).has_value(); },
                        QStringLiteral("при открытии Config ради счётчика")))
        return false;
    // Adding the row is a second retried step with its own place text, so repeating the insert
    // does not count the rows again.
    return *rows > 0
           || RunWithDbRetry([&] { return addCounterRow(db); }, QStringLiteral("при инициализации записи в Config"));
}

qint32 GetDocCounter(Database &db, int &kind, bool readOnly)
{
    kind = CurrentDocument::Resolve(kind);
    const QString place = QStringLiteral("при получении счётчика документа");
    qint32 value = 0;
    // A read-only call takes no number, but still adds a missing CONFIG row. It does not wrap
    // either, so 100000 can be returned when 99999 is stored.
    if (readOnly) {
        RunWithDbRetry(
            [&] {
                if (refuseIE015(kind) || !ensureCounterRow(db))
                    return false;
                const QString column = counterColumn(kind);
                const std::optional<qint64> next =
                    column.isEmpty() ? std::nullopt : nextCounter(db, kind, column);
                if (next)
                    value = qint32(qMin<qint64>(*next, std::numeric_limits<qint32>::max()));
                return next.has_value();
            },
            place);
        return value;
    }
    bool wrapped = false;
    if (!RunWithDbRetry([&] { return !refuseIE015(kind) && takeCounter(db, kind, value, wrapped); }, place))
        return 0;
    // Shown after takeCounter has committed, so the transaction is not held open while the message
    // waits for the user.
    if (wrapped)
        warnOverflow();
    return value;
}

// The value is the last counter given out: storing 41 makes the next one 42. Storing 0 does not
// restart at 1 but makes nextCounter go on after the greatest document; kRestartAtOne is there for
// the restart.
bool SaveDocCounter(Database &db, qint32 value, bool keepHigher, int &kind)
{
    kind = CurrentDocument::Resolve(kind);
    return RunWithDbRetry(
        [&] {
            if (refuseIE015(kind))
                return false;
            const QString column = counterColumn(kind);
            if (column.isEmpty() || !db.beginTrans())
                return false;
            if (!ensureCounterRow(db))
                return rollBackKeepingFailure(db);
            const std::optional<qint64> stored = storedCounter(db, column);
            if (!stored)
                return rollBackKeepingFailure(db);
            // With keepHigher, a stored 50 survives a value of 41. Reading and writing share one
            // transaction, so the comparison holds until the commit.
            if (!(keepHigher && *stored > value)
                && !db.executeScript(QStringLiteral("UPDATE CONFIG SET %1 = ?1").arg(column), {value}))
                return rollBackKeepingFailure(db);
            // Committed even when the counter stayed as it was, because ensureCounterRow may have
            // added the row.
            return db.commitTrans() || rollBackKeepingFailure(db);
        },
        QStringLiteral("при сохранении счётчика документа"));
}

QString GetAnyFreeND(Database &db, const QString &takenNd, int &kind)
{
    kind = CurrentDocument::Resolve(kind);
    // A number shorter than the counter part has no prefix to search by.
    if (takenNd.isEmpty() || takenNd.size() < kCounterDigits)
        return QString();
    const QString prefix = takenNd.left(takenNd.size() - kCounterDigits);
    QSet<QString> used;
    QString greatest;
    const bool read = RunWithDbRetry(
        [&] {
            // A retry runs the whole lambda again, so rows gathered by a broken attempt must go
            // first.
            used.clear();
            greatest.clear();
            const QString table = Utilities::DocumentTableName(kind, false);
            const QString key = SqliteStatement::quotedName(Utilities::KeyFieldName(kind));
            SqliteStatement st(db.handle(), QStringLiteral("SELECT %1 FROM %2 WHERE substr(%1, 1, ?2) = ?1")
                                                .arg(key, SqliteStatement::quotedName(table)));
            if (!st.isValid())
                return false;
            st.bind(1, prefix);
            st.bind(2, prefix.size());
            while (st.step()) {
                const QString number = st.value(0).toString();
                used.insert(number);
                // Comparing as text gives the numeric order as long as the numbers share the
                // prefix and have five padded digits after it.
                if (number > greatest)
                    greatest = number;
            }
            return !st.failed();
        },
        QStringLiteral("при получении любого свободного номера для нового документа"));
    if (!read)
        return QString();
    const QString tail = ArchiveNumberText::Serial(greatest).right(kCounterDigits);
    // Documents with the prefix exist but their greatest number yields no serial, so there is no
    // point to count on from.
    if (tail.isEmpty() && !greatest.isEmpty())
        return QString();
    // After the greatest number; past 99999, or where that is taken, the lowest free one.
    qint64 candidate = tail.toLongLong() + 1;
    // One pass over the range is enough: after a greatest tail of 00041 it starts at 42, climbs to
    // 99999, goes on at 1 and ends after 99999 tries. Each try is looked up in the set, not in the
    // database.
    for (int tries = 0; tries < kMaxCounter; ++tries) {
        if (candidate > kMaxCounter || candidate < 1)
            candidate = 1;
        const QString number = prefix + counterText(candidate);
        if (!used.contains(number))
            return number;
        ++candidate;
    }
    return QString();
}

QString GetNewDocND(Database &db, int &kind, int ie15Selector, const QString &ie015Wanted, const QString &templateNd,
                    const QString &customsCode)
{
    kind = CurrentDocument::Resolve(kind);
    if (kind == kIE015Kind)
        return ie015Number(db, ie15Selector, ie015Wanted);
    // The counter is stored by this call and stays used even if the number made from it turns out
    // to be taken. GetAnyFreeND below does not change CONFIG.
    const qint32 counter = GetDocCounter(db, kind, false);
    if (counter < 1)
        return QString();
    // A copy, because GetNewNDModified writes the code it used into its argument.
    QString code = customsCode;
    const QString number = GetNewNDModified(counter, templateNd, code);
    std::optional<bool> taken;
    if (!RunWithDbRetry([&] { return (taken = NumberTaken(db, kind, number)).has_value(); },
                        QStringLiteral("при получении номера нового документа")))
        return QString();
    if (!*taken)
        return number;
    MsgBox(QStringLiteral("Очередной архивный номер ") + number + QStringLiteral(" уже занят существующим документом.\r\n")
               + QStringLiteral("Очистите архив или проверьте по архиву с какого номера можно продолжить и выполните "
                                "\"Сдвинуть новые номера\" в меню Архив."),
           MessageSeam::Exclamation);
    return GetAnyFreeND(db, number, kind);
}


} // namespace mdlArchiveDocNumCounter
