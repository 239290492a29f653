/*
 * Moves rates between two tables of the firms database: VALUTA, the archive with one row per code
 * and date, and VAL_LOCAL, the current list of each workplace. The list is first filled from
 * VAL_KURS of the reference database, which is attached for that time. Loaded or listed rates go
 * into the archive through WriteRatesToArchive, and ReadCurrencyCourses brings the rates of a date
 * back into the list. AddNewValuta, CheckValutaOnWorkPlace and a successful ReadCurrencyCourses
 * end with RefreshCurrencies, after their table changes are done.
 */
#include "reference/currency/mdlValuta.h"

#include "reference/currency/CurrencyDb.h"
#include "reference/currency/mdlValutaAdd.h"

#include "shell/app/UtilitiesDatabaseFiles.h"

#include "foundation/db/Database.h"
#include "foundation/db/Recordset.h"
#include "foundation/errors/ErrorHandle.h"
#include "foundation/errors/MessageSeam.h"
#include "foundation/system/Clock.h"

#include <QApplication>
#include <QFileInfo>

namespace mdlValuta {
namespace {

// Pasted as it stands after IN or NOT IN, so it must stay a complete SQL list in brackets; letter
// codes are included beside the numeric ones.
const QString kRoubleList = QStringLiteral("('643','810','RUB','RUR')");

// Both forms number their parameters alike, so writeRate can bind the same five values to either;
// the short one leaves ?2 unused. IS NOT also compares NULLs, and a row whose rate is unchanged is
// not touched. The one exception is a blank BUK: a stored 90.5 without letters, met by 90.5 with
// "USD", gets the letters. An incoming NULL never wipes the letters stored.
QString upsertSql(bool withBuk)
{
    if (!withBuk)
        return QStringLiteral("INSERT INTO VALUTA (KOD, KOL, OKURS, DATA) VALUES (?1, ?3, ?4, ?5) "
                              "ON CONFLICT (KOD, DATA) DO UPDATE SET OKURS = excluded.OKURS "
                              "WHERE VALUTA.OKURS IS NOT excluded.OKURS");
    return QStringLiteral(
        "INSERT INTO VALUTA (KOD, BUK, KOL, OKURS, DATA) VALUES (?1, ?2, ?3, ?4, ?5) "
        "ON CONFLICT (KOD, DATA) DO UPDATE SET OKURS = excluded.OKURS, "
        "BUK = CASE WHEN excluded.BUK IS NOT NULL AND (VALUTA.OKURS IS NOT excluded.OKURS "
        "OR TRIM(COALESCE(VALUTA.BUK, '')) = '') THEN excluded.BUK ELSE VALUTA.BUK END "
        "WHERE VALUTA.OKURS IS NOT excluded.OKURS OR (TRIM(COALESCE(VALUTA.BUK, '')) = '' AND excluded.BUK IS NOT NULL)");
}

// Runs statements over the reference database's file attached under the name refdb; nothing
// when there is no such file (attaching would make an empty one).
bool withReferenceAttached(Database *db, const std::function<void()> &work)
{
    // The file of the open reference database goes first; the configured path serves only when
    // that database is not open.
    Database *nsi = CurrencyDb::reference();
    const QString path = nsi ? nsi->fileName() : Utilities::NsiDatabasePath();
    if (!db || path.isEmpty() || !QFileInfo(path).isFile())
        return false;
    if (!CurrencyDb::run(db, QStringLiteral("ATTACH DATABASE ? AS refdb"), {path})) {
        ErrorHandle::ShowPendingError();
        return false;
    }
    // The result true means that the work was run, not that its statements succeeded; a caller
    // that needs to know must carry its own flag out of the lambda. SQLite refuses DETACH inside a
    // transaction, so neither the caller nor the work may leave one open here.
    work();
    CurrencyDb::run(db, QStringLiteral("DETACH DATABASE refdb"));
    return true;
}

// A failure is shown but not returned, so the caller goes on with its next statement.
void runOrReport(Database *db, const QString &sql, const QVariantList &values = {})
{
    if (!CurrencyDb::run(db, sql, values))
        ErrorHandle::ShowPendingError();
}

} // namespace

// Without a database the answer is true, so that nobody is told that rates are missing;
// MonthlyCoursesLoaded answers false in the same case.
bool CheckCoursesOnDate(const QDate &date, const QString &code)
{
    Database *db = CurrencyDb::firms();
    if (!db)
        return true;
    // gEuroCode is empty until RefreshEuro has filled it, hence the fallback to the setting.
    const QStringList codes = code.isEmpty()
        ? QStringList {gValutaUSD().Code(), gEuroCode.isEmpty() ? mdlValutaAdd::GetEuroCode() : gEuroCode, QStringLiteral("826")}
        : QStringList {code};
    // One missing code is enough for false. The window lets earlier days stand in: for a Monday, a
    // row of the Saturday, the Sunday or the Monday itself will do.
    for (const QString &c : codes) {
        const QVariant found = CurrencyDb::scalar(
            db, QStringLiteral("SELECT 1 FROM VALUTA WHERE KOD = ? AND DATA >= ? AND DATA <= ? LIMIT 1"),
            {c, CourseWindowStart(date), date});
        if (!found.isValid())
            return false;
    }
    return true;
}

// With reset the workplace's list is emptied and built anew from the reference database, and the
// archive gets no new codes. Without it, existing rows stay as they are and only the codes lacking
// are added, to the archive as well as to the list.
void AddNewValuta(bool reset)
{
    Database *db = CurrencyDb::firms();
    const QString wp = CurrencyDb::workPlace();
    if (reset)
        runOrReport(db, QStringLiteral("DELETE FROM VAL_LOCAL WHERE WorkPlace = ?"), {wp});
    // The reference database is attached once for both (each start runs this).
    withReferenceAttached(db, [&] {
        // A code with an archive row of whatever date is passed over, so this only gives a first
        // rate to codes the archive has never held.
        if (!reset)
            runOrReport(db, QStringLiteral("INSERT INTO VALUTA (KOD, KOL, OKURS, DATA) "
                                           "SELECT k.KOD, k.KOL, k.OKURS, k.DATA FROM refdb.VAL_KURS k "
                                           "WHERE k.DATA IS NOT NULL AND NOT EXISTS (SELECT 1 FROM VALUTA v WHERE v.KOD = k.KOD)"));
        // ?1 is used twice but bound once: it is both the workplace written and the one searched
        // for rows already there.
        runOrReport(db, QStringLiteral("INSERT INTO VAL_LOCAL (WorkPlace, KOD, KRNAIM, ABR, NPP, KOL, OKURS, DATA) "
                                       "SELECT ?1, k.KOD, k.KRNAIM, k.ABR, k.NPP, k.KOL, k.OKURS, k.DATA FROM refdb.VAL_KURS k "
                                       "WHERE NOT EXISTS (SELECT 1 FROM VAL_LOCAL l WHERE l.WorkPlace = ?1 AND l.KOD = k.KOD)"),
                    {wp});
    });
    // The placeholder "000" is held at rate 1 for nominal 1 in both tables, whatever the reference
    // database gave for it.
    runOrReport(db, QStringLiteral("UPDATE VALUTA SET KOL = 1, OKURS = 1 WHERE KOD = '000'"));
    runOrReport(db, QStringLiteral("UPDATE VAL_LOCAL SET KOL = 1, OKURS = 1 WHERE KOD = '000' AND WorkPlace = ?"), {wp});
    RefreshCurrencies();
}

// Fills the list only when the workplace has no row at all; a list that is merely incomplete is
// left to AddNewValuta.
bool CheckValutaOnWorkPlace()
{
    Database *db = CurrencyDb::firms();
    const QString wp = CurrencyDb::workPlace();
    bool ok = true;
    if (!CurrencyDb::scalar(db, QStringLiteral("SELECT 1 FROM VAL_LOCAL WHERE WorkPlace = ? LIMIT 1"), {wp}).isValid()) {
        // The lambda sets ok before the right side of && reads it, so the result is false both
        // when the file could not be attached and when the insert failed.
        ok = withReferenceAttached(db, [&] {
            ok = CurrencyDb::run(db, QStringLiteral("INSERT INTO VAL_LOCAL (WorkPlace, KOD, KRNAIM, KOL, OKURS, DATA, NPP, ABR) "
                                                    "SELECT ?, KOD, KRNAIM, KOL, OKURS, DATA, NPP, ABR FROM refdb.VAL_KURS"),
                                 {wp});
            if (!ok)
                ErrorHandle::ShowPendingError(QStringLiteral("CheckValutaOnWorkPlace"));
        }) && ok;
    }
    // The rouble rows take the date of the dollar in this list, or today's when the dollar has no
    // valid date.
    QDate date = CurrencyDb::toDate(CurrencyDb::scalar(
        db, QStringLiteral("SELECT DATA FROM VAL_LOCAL WHERE WorkPlace = ? AND KOD = ?"), {wp, mdlValutaAdd::GetUsdCode()}));
    CorrectRubCurrentDate(date.isValid() ? date : Clock::today());
    RefreshCurrencies();
    return ok;
}

// There is no WorkPlace condition, so the rouble rows of all workplaces receive the date. A
// failure is not passed on to the caller.
void CorrectRubCurrentDate(const QDate &date)
{
    CurrencyDb::run(CurrencyDb::firms(), QStringLiteral("UPDATE VAL_LOCAL SET DATA = ? WHERE KOD IN ") + kRoubleList,
                    {date});
}

// The rows of the other workplace are renamed, not copied, so that workplace is left without a
// list. This workplace's own rows go first, otherwise both sets would end up under one name with
// codes doubled.
bool ChangeWorkPlaceInValuta(const QString &otherWorkPlace)
{
    Database *db = CurrencyDb::firms();
    const QString wp = CurrencyDb::workPlace();
    if (!CurrencyDb::run(db, QStringLiteral("DELETE FROM VAL_LOCAL WHERE WorkPlace = ?"), {wp}))
        return false;
    return CurrencyDb::run(db, QStringLiteral("UPDATE VAL_LOCAL SET WorkPlace = ? WHERE WorkPlace = ?"),
                           {wp, otherWorkPlace});
}

// The statement is handed over as plain text without bound values, so the workplace name is quoted
// here and its apostrophes doubled: A'B becomes 'A''B'.
QString CurrencyListSql()
{
    return QStringLiteral("SELECT KOD AS Code, KRNAIM AS Name, OKURS AS Cours, DATA AS Last_Data, ABR, KOL AS Za "
                          "FROM VAL_LOCAL WHERE WorkPlace = ")
        + QLatin1Char('\'') + QString(CurrencyDb::workPlace()).replace(QLatin1Char('\''), QStringLiteral("''"))
        + QStringLiteral("' ORDER BY NPP");
}

namespace {

// Roubles, the placeholder "000", an empty code and a rate or nominal that is not positive are never archived.
bool archivable(const RateRecord &record)
{
    // IsRouble is also true for codes shorter than three characters, so "36" is refused here just
    // as "643" is.
    return !record.Code.isEmpty() && record.Kol > 0 && IsSaneRate(record.Okurs) && record.Data.isValid()
        && !mdlValutaAdd::IsRouble(record.Code) && record.Code != QLatin1String("000");
}

// False stands for a refused record as well as for a failed statement; WriteRatesToArchive
// therefore filters with archivable first, so that a rouble among the records does not undo the
// whole batch.
bool writeRate(Database *db, const RateRecord &record, bool withBuk)
{
    if (!db || !archivable(record))
        return false;
    // Stays NULL when no letters are known, which makes the statement keep those already stored.
    QVariant letters;
    if (withBuk) {
        const QString abr = record.Abr.isEmpty() ? GetValutaAbr(record.Code, false, false, false) : record.Abr;
        if (!abr.trimmed().isEmpty())
            letters = abr.trimmed();
    }
    return CurrencyDb::run(db, upsertSql(withBuk), {record.Code, letters, record.Kol, record.Okurs, record.Data});
}

// The column BUK is not taken for granted. A batch asks once before its loop, while
// WriteRateToArchive asks for each record.
bool hasBuk(Database *db)
{
    return CurrencyDb::hasColumn(db, QStringLiteral("VALUTA"), QStringLiteral("BUK"));
}

} // namespace

bool WriteRateToArchive(Database *db, const RateRecord &record)
{
    return db && writeRate(db, record, hasBuk(db));
}

// Updates first and inserts only when no row matched, so it does not depend on a unique index in
// the other database. Its conditions are looser than those of archivable: roubles and "000" are
// accepted too.
bool CurrencyToValutaDatabase(Database *db, const RateRecord &record)
{
    if (!db || !db->isOpen() || record.Code.isEmpty() || !(record.Kol > 0) || !IsSaneRate(record.Okurs)
        || !record.Data.isValid())
        return false;
    QVariant letters;
    if (CurrencyDb::hasColumn(db, QStringLiteral("VALUTA"), QStringLiteral("BUK"))) {
        const QString abr = record.Abr.isEmpty() ? GetValutaAbr(record.Code, false, false, false) : record.Abr;
        if (!abr.isEmpty())
            letters = abr;
    }
    // Without letters BUK is left out of both statements, so an update keeps the stored ones. The
    // value lists below must follow the order of the question marks in the chosen form.
    const bool withBuk = letters.isValid();
    if (!CurrencyDb::run(db,
                         QStringLiteral("UPDATE VALUTA SET ") + (withBuk ? QStringLiteral("BUK = ?, ") : QString())
                             + QStringLiteral("KOL = ?, OKURS = ? WHERE UPPER(KOD) = ? AND DATA = ?"),
                         withBuk ? QVariantList {letters, record.Kol, record.Okurs, record.Code.toUpper(), record.Data}
                                 : QVariantList {record.Kol, record.Okurs, record.Code.toUpper(), record.Data}))
        return false;
    // A matched row means the rate of that code and date was there and is now corrected; inserting
    // as well would double it.
    if (db->recordsAffected() > 0)
        return true;
    return CurrencyDb::run(db,
                           withBuk ? QStringLiteral("INSERT INTO VALUTA (KOD, BUK, KOL, OKURS, DATA) VALUES (?, ?, ?, ?, ?)")
                                   : QStringLiteral("INSERT INTO VALUTA (KOD, KOL, OKURS, DATA) VALUES (?, ?, ?, ?)"),
                           withBuk ? QVariantList {record.Code, letters, record.Kol, record.Okurs, record.Data}
                                   : QVariantList {record.Code, record.Kol, record.Okurs, record.Data});
}

// Whatever the caller's pointer held is replaced, and after a failure it is null, so the result
// and the pointer agree.
bool OpenCurrencyList(std::unique_ptr<Recordset> &list)
{
    Database *db = CurrencyDb::firms();
    list = db ? Recordset::open(*db, CurrencyListSql(), Recordset::Dynaset) : nullptr;
    if (list && !list->isOpen())
        list.reset();
    return bool(list);
}

// All or nothing: the first failed write rolls back the whole batch. Records that cannot be
// archived are skipped without counting, so three records with one rouble among them give 2. A
// result of 0 means there was nothing fit to write, as opposed to -1 for a failure.
int WriteRatesToArchive(const QVector<RateRecord> &records)
{
    Database *db = CurrencyDb::firms();
    if (!db || !db->beginTrans())
        return -1;
    const bool withBuk = hasBuk(db);
    int written = 0;
    for (const RateRecord &record : records) {
        if (!archivable(record))
            continue;
        if (!writeRate(db, record, withBuk)) {
            db->rollback(); // the archive keeps what it held
            return -1;
        }
        // Counts a record even if the archive already held the same rate and the statement changed
        // nothing.
        ++written;
    }
    if (!db->commitTrans()) {
        db->rollback();
        return -1;
    }
    return written;
}

bool SaveCoursesToArchive()
{
    // Rows without a date, a name or a rate are left out by the query; the comparison with ''
    // drops NULL names too.
    const QList<QVariantList> rows = CurrencyDb::rows(
        CurrencyDb::firms(),
        QStringLiteral("SELECT KOD, ABR, KOL, OKURS, DATA FROM VAL_LOCAL WHERE WorkPlace = ? AND DATA IS NOT NULL "
                       "AND KRNAIM <> '' AND OKURS IS NOT NULL AND OKURS <> 0 ORDER BY DATA, NPP"),
        {CurrencyDb::workPlace()});
    if (rows.isEmpty())
        return false;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    Utilities::ShowStatus(QStringLiteral("Открытие архива валют ..."));
    QVector<RateRecord> records;
    // The nominal is rounded to a whole number, so a NULL or 0.4 becomes 0 and archivable then
    // refuses the record.
    for (const QVariantList &row : rows)
        records.append({row.value(0).toString(), row.value(1).toString(), int(qRound(row.value(2).toDouble())),
                        row.value(3).toDouble(), CurrencyDb::toDate(row.value(4))});
    Utilities::ShowStatus(QStringLiteral("Запись в архив валют ..."));
    const int written = WriteRatesToArchive(records);
    Utilities::ShowStatus(QString());
    QApplication::restoreOverrideCursor();
    // False covers both a failed batch and one in which no record was fit for the archive.
    return written > 0;
}

// Works in stages inside one transaction: the archive's newest day within the window is copied
// into the list, its rows are moved to the date asked for, the roubles are dated, and the
// currencies still lacking a rate get one from the current month. On failure the list keeps what
// it held.
bool ReadCurrencyCourses(const QDate &date, bool ask, const QString &prompt, bool showDone)
{
    if (!date.isValid())
        return false;
    if (ask) {
        const QString question = prompt.isEmpty() ? QStringLiteral("Прочитать из архива курсы валют на ")
                + date.toString(QStringLiteral("dd.MM.yyyy")) + QStringLiteral(" ? ")
                                                  : prompt;
        if (MsgBox(question, MessageSeam::YesNo | MessageSeam::Question) != MessageSeam::Yes)
            return false;
    }
    Database *db = CurrencyDb::firms();
    // The newest archive date in the window decides for the whole list; currencies that have no
    // rate on that very day are dealt with further down.
    const QDate archived = CurrencyDb::toDate(CurrencyDb::scalar(
        db, QStringLiteral("SELECT DATA FROM VALUTA WHERE DATA >= ? AND DATA <= ? ORDER BY DATA DESC LIMIT 1"),
        {CourseWindowStart(date), date}));
    if (!archived.isValid())
        return false;
    const QString wp = CurrencyDb::workPlace();
    if (!db->beginTrans())
        return false;
    bool ok = CurrencyDb::run(db, QStringLiteral("UPDATE VAL_LOCAL SET DATA = v.DATA, OKURS = v.OKURS, KOL = v.KOL "
                                                 "FROM VALUTA v WHERE v.KOD = VAL_LOCAL.KOD AND v.DATA = ? "
                                                 "AND VAL_LOCAL.WorkPlace = ?"),
                              {archived, wp});
    // For a Monday served by Saturday's rates, the rows just copied carry Saturday's date and are
    // moved to Monday here. This must come before the search for pending rows, which would
    // otherwise take them for not updated.
    if (ok && archived != date)
        ok = CurrencyDb::run(db, QStringLiteral("UPDATE VAL_LOCAL SET DATA = ? WHERE DATA = ? AND WorkPlace = ?"),
                             {date, archived, wp});
    if (ok)
        ok = CurrencyDb::run(db, QStringLiteral("UPDATE VAL_LOCAL SET DATA = ? WHERE KOD IN ") + kRoubleList, {date});
    // The last day of the previous month is included, so for 15 March a rate of the end of
    // February still counts.
    const QDate monthStart = LastDayOfPrevMonth(date);
    // What remains are rows not dated with the date asked for, and rows whose rate or nominal is
    // NULL or not positive, or both equal to 1, the state of a currency that was never given a
    // rate.
    const QList<QVariantList> pending = ok ? CurrencyDb::rows(
        db,
        QStringLiteral("SELECT KOD, DATA, OKURS, KOL FROM VAL_LOCAL WHERE KOD <> '' AND KOD <> '000' AND KOD NOT IN ")
            + kRoubleList
            + QStringLiteral(" AND WorkPlace = ? AND (DATA IS NULL OR DATA <> ? OR (OKURS = 1 AND KOL = 1) "
                             "OR OKURS IS NULL OR OKURS <= 0 OR KOL IS NULL OR KOL <= 0)"),
        {wp, date}) : QList<QVariantList>();
    for (const QVariantList &row : pending) {
        if (!ok)
            break;
        // the newest rate since the month began, never one set after the date asked for
        const QList<QVariantList> latest = CurrencyDb::rows(
            db, QStringLiteral("SELECT OKURS, KOL FROM VALUTA WHERE KOD = ? AND DATA >= ? AND DATA <= ? "
                               "ORDER BY DATA DESC LIMIT 1"),
            {row.value(0), monthStart, date});
        // No rate since the month began: the row keeps its old rate and date, and this is not a
        // failure.
        if (latest.isEmpty())
            continue;
        // A row keeps its own rate only if it is dated since the month began and both rate and
        // nominal are above 1: 12.5 for 100 from earlier in the month just gets the new date. A
        // nominal of 1 always leads to copying from the archive.
        const QDate own = CurrencyDb::toDate(row.value(1));
        const bool copy = !own.isValid() || own < monthStart || !(row.value(2).toDouble() > 1)
            || !(row.value(3).toDouble() > 1);
        ok = copy ? CurrencyDb::run(db, QStringLiteral("UPDATE VAL_LOCAL SET OKURS = ?, KOL = ?, DATA = ? "
                                                       "WHERE KOD = ? AND WorkPlace = ?"),
                                    {latest.first().value(0), latest.first().value(1), date, row.value(0), wp})
                  : CurrencyDb::run(db, QStringLiteral("UPDATE VAL_LOCAL SET DATA = ? WHERE KOD = ? AND WorkPlace = ?"),
                                    {date, row.value(0), wp});
    }
    // A failed statement above ends up here as well, since the loop stops once ok is false.
    if (!ok || !db->commitTrans()) {
        db->rollback();
        ErrorHandle::ShowPendingError(QStringLiteral("ReadCurrencyCourses"));
        return false;
    }
    // Called after the commit, so that it works from the final rows.
    RefreshCurrencies();
    if (showDone)
        MsgBox(QStringLiteral("Курсы валют загружены."), MessageSeam::Information);
    return true;
}

// Values of DATA that do not convert to a valid date are dropped rather than returned as invalid
// dates.
QList<QDate> ArchiveDates()
{
    QList<QDate> dates;
    for (const QVariantList &row : CurrencyDb::rows(CurrencyDb::firms(),
                                                    QStringLiteral("SELECT DISTINCT DATA FROM VALUTA ORDER BY DATA DESC")))
        if (const QDate d = CurrencyDb::toDate(row.value(0)); d.isValid())
            dates << d;
    return dates;
}

bool ArchiveHasDate(const QDate &date)
{
    return CurrencyDb::scalar(CurrencyDb::firms(), QStringLiteral("SELECT 1 FROM VALUTA WHERE DATA = ? LIMIT 1"), {date})
        .isValid();
}

// Removes the currency from this workplace's list only; its rates in the archive stay. Codes the
// program itself relies on are refused before the user is asked anything.
void DelCurrency(const QString &rawCode)
{
    const QString code = rawCode.trimmed();
    if (code.size() != 3)
        return;
    if (mdlValutaAdd::IsRouble(code) || code == gEuroCode || code == mdlValutaAdd::GetUsdCode()
        || code == QLatin1String("000") || code == gValutaDoc().Code()) {
        MsgBox(QStringLiteral("Валюта с кодом ") + code + QStringLiteral(" используется программой.") + QLatin1Char('\n')
                   + QStringLiteral("Удаление запрещено."),
               MessageSeam::Exclamation);
        return;
    }
    // The second button, No, is the default, so pressing Enter by habit deletes nothing.
    if (MsgBox(QStringLiteral("Удалить валюту с кодом ") + code + QLatin1Char('?'),
               MessageSeam::YesNo | MessageSeam::Question | MessageSeam::DefaultButton2)
        != MessageSeam::Yes)
        return;
    if (!CurrencyDb::run(CurrencyDb::firms(), QStringLiteral("DELETE FROM VAL_LOCAL WHERE WorkPlace = ? AND KOD = ?"),
                         {CurrencyDb::workPlace(), code}))
        ErrorHandle::ShowPendingError(QStringLiteral("DelCurrency"));
}

// Checks the code "203" in any case, plus the listed currencies still at 1 for 1, that is, without
// a real rate. The dollar, the euro and the document's currency are kept out of that query.
bool MonthlyCoursesLoaded(const QDate &date)
{
    Database *db = CurrencyDb::firms();
    if (!db)
        return false;
    QStringList codes {QStringLiteral("203")};
    const QList<QVariantList> rows = CurrencyDb::rows(
        db, QStringLiteral("SELECT KOD FROM VAL_LOCAL WHERE WorkPlace = ? AND DATA IS NOT NULL AND KRNAIM <> '' "
                           "AND OKURS = 1 AND KOL = 1 AND KOD NOT IN ") + kRoubleList
                + QStringLiteral(" AND KOD NOT IN ('000', '', ?, ?, ?)"),
        {CurrencyDb::workPlace(), gValutaUSD().Code(), gEuroCode, gValutaDoc().Code()});
    for (const QVariantList &row : rows)
        codes << row.value(0).toString();
    // One archive row dated on the last day of the previous month or later is enough for a code;
    // the first code without one settles the answer.
    for (const QString &code : std::as_const(codes))
        if (!CurrencyDb::scalar(db, QStringLiteral("SELECT 1 FROM VALUTA WHERE KOD = ? AND DATA >= ? LIMIT 1"),
                                {code, LastDayOfPrevMonth(date)})
                 .isValid())
            return false;
    return true;
}

} // namespace mdlValuta
