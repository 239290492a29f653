/*
 * Keeps the BANKLIST classifier and the firms' accounts in UsersBanks, working on the shared firms
 * database with plain SQL. SaveFirmBankAccount first passes the bank to AddBankToList, then
 * refreshes a matching account, fills an empty row or inserts a new one. FindFirmBankAccount reads
 * accounts back by currency. RefreshBankListFromTemplate copies the template's bank list into a
 * buffer table and lets UpdateBankListFromTable merge it. Most reads report failure through
 * PendingError, so it is cleared before a query or tested after it.
 */
#include "reference/firms/mdlFirmsService.h"

#include "reference/currency/CurrencyDb.h"
#include "reference/currency/mdlValutaAdd.h"

#include "shell/app/UtilitiesDatabaseFiles.h"
#include "shell/commands/DbRetry.h"
#include "shell/commands/SchemaTemplates.h"

#include "foundation/db/Database.h"
#include "foundation/db/zavUtilitiesDBEngine.h"
#include "foundation/errors/ErrorHandle.h"
#include "foundation/errors/MessageSeam.h"
#include "foundation/errors/PendingError.h"
#include "foundation/text/StringUtilities.h"
#include "foundation/ui/frmAskParams.h"

#include <QTemporaryDir>

namespace mdlFirmsService {

namespace {

const QString BanksPlace = QStringLiteral(" при обработке архива банков ");
const QString BankListPlace = QStringLiteral(" при пополнении классификатора BANKLIST ");
const QString RoubleCodes = QStringLiteral("('643', '810', 'RUB', 'RUR')");

Database *firms() { return CurrencyDb::firms(); }

QString trimmed(const QString &text) { return StringUtilities::TrimBlanks(text); }

// One step under the database error handler; false when the user gave up.
bool retried(const QString &place, const std::function<bool()> &step)
{
    // Every outcome except GaveUp counts as true, so the caller goes on after a step that was
    // passed over.
    return RunDbStepOrSkip(step, place) != DbStep::GaveUp;
}

bool askAddAccount()
{
    return MsgBox(QStringLiteral("Добавить информацию о банке и счете в архив?"),
                  MessageSeam::YesNo | MessageSeam::Question)
        == MessageSeam::Yes;
}

// An account without a currency asks for its code.
void askCurrency(BankAccountInfo &bank)
{
    // Nothing is asked when a currency is known or when there is no account number to give one to.
    // The answer goes into the caller's struct, so the caller sees the code as well.
    if (!trimmed(bank.CurrencyCode).isEmpty() || trimmed(bank.Account).isEmpty())
        return;
    QString code;
    if (!InputBox(code, QString(), QStringLiteral("Введите код валюты банковского счета:"), QString()))
        code.clear();
    // Longer input is cut to three characters: "6430" becomes "643", while "64" stays as typed.
    bank.CurrencyCode = code.size() >= 4 ? code.left(3) : code;
}

// The row's columns set to the values that are not empty; nothing when all are.
bool updateRow(Database &db, qint32 counter, const QList<QPair<QString, QString>> &values)
{
    // Each placeholder number is taken after its value is appended, so skipped values leave no
    // gaps. With Name and Address filled the result is SET Name = ?1, Address = ?2 WHERE Counter =
    // ?3. Column names go into the text as they are, so callers must pass fixed names.
    QStringList sets;
    QVariantList bound;
    for (const auto &[column, value] : values) {
        if (trimmed(value).isEmpty())
            continue;
        bound << trimmed(value);
        sets << QStringLiteral("%1 = ?%2").arg(column).arg(bound.size());
    }
    // With nothing to set, the SQL would be incomplete; the row is left alone and the step counts
    // as done.
    if (sets.isEmpty())
        return true;
    bound << counter;
    return CurrencyDb::run(&db,
                           QStringLiteral("UPDATE UsersBanks SET %1 WHERE Counter = ?%2").arg(sets.join(QStringLiteral(", "))).arg(bound.size()),
                           bound);
}

bool fillEmptyRow(Database &db, qint32 counter, const BankAccountInfo &bank)
{
    return updateRow(db, counter,
                     {{QStringLiteral("OKPO"), bank.OKPO},
                      {QStringLiteral("Name"), bank.BankName},
                      {QStringLiteral("Address"), bank.Address},
                      {QStringLiteral("CurrencyCode"), bank.CurrencyCode},
                      {QStringLiteral("Account"), bank.Account}});
}

bool refreshBank(Database &db, qint32 counter, const BankAccountInfo &bank)
{
    // Only name and address are renewed, because OKPO and account are what the row was matched by,
    // and its currency is kept.
    return updateRow(db, counter, {{QStringLiteral("Name"), bank.BankName}, {QStringLiteral("Address"), bank.Address}});
}

bool addAccount(Database &db, const QString &inn, const BankAccountInfo &bank)
{
    // UserOKPO is looked up from RusFirm by the INN; the remaining values are trimmed, so later
    // comparisons with trimmed text match.
    return CurrencyDb::run(&db,
                           QStringLiteral("INSERT INTO UsersBanks (UserOKPO, UserINN, OKPO, Name, Address, CurrencyCode, Account)"
                                          " VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)"),
                           {GetOkpoByInn(inn), inn, trimmed(bank.OKPO), trimmed(bank.BankName), trimmed(bank.Address),
                            trimmed(bank.CurrencyCode), trimmed(bank.Account)});
}

struct AccountRow
{
    qint32 counter = 0;
    QString okpo;
    QString account;
    // A row counts as empty by OKPO and account alone; a name, address or currency in it does not
    // matter.
    bool empty() const { return okpo.isEmpty() && account.isEmpty(); }
};

QList<AccountRow> accountsOf(Database &db, const QString &inn)
{
    QList<AccountRow> result;
    // Ordering by Counter makes SaveFirmBankAccount fill the empty row with the lowest Counter
    // first. OKPO and account are trimmed here because they are compared with trimmed values.
    const auto rows = CurrencyDb::rows(&db,
                                       QStringLiteral("SELECT Counter, OKPO, Account FROM UsersBanks WHERE UserINN = ?1 ORDER BY Counter"),
                                       {inn});
    for (const QVariantList &row : rows)
        result << AccountRow {row.value(0).toInt(), trimmed(row.value(1).toString()), trimmed(row.value(2).toString())};
    return result;
}

} // namespace

QString GetOkpoByInn(const QString &inn)
{
    Database *db = firms();
    if (inn.isEmpty() || !db)
        return QString();
    // Cleared first, so the test after the query reports this look-up and not an earlier error.
    PendingError::clear();
    const QVariant okpo = CurrencyDb::scalar(db, QStringLiteral("SELECT OKPO FROM RusFirm WHERE INN = ?1 LIMIT 1"), {inn});
    if (PendingError::isSet())
        ErrorHandle::ShowPendingError();
    return okpo.isNull() ? QString() : okpo.toString();
}

bool BoolByMode(int mode, bool flag, bool *ok)
{
    // Mode 2 and a refused mode both return false through the default branch; ok is what tells
    // them apart.
    if (ok)
        *ok = mode >= 0 && mode <= 3;
    switch (mode) {
    case 0:
        return flag;
    case 1:
        return !flag;
    case 3:
        return true;
    default:
        return false;
    }
}

void AddBankToList(const QString &okpo, const QString &fullName, const QString &address)
{
    Database *db = firms();
    if (okpo.isEmpty() || fullName.isEmpty() || !db)
        return;
    bool known = false;
    // The look-up result is valid only when a row exists. Giving up and finding the OKPO both end
    // here, so a bank already listed keeps its stored name and address.
    if (!retried(BankListPlace, [&] {
            known = CurrencyDb::scalar(db, QStringLiteral("SELECT 1 FROM BANKLIST WHERE OKPO = ?1"), {okpo}).isValid();
            return !PendingError::isSet();
        })
        || known)
        return;
    retried(BankListPlace, [&] {
        return CurrencyDb::run(db, QStringLiteral("INSERT INTO BANKLIST (OKPO, FULL_NAME, ADRESS) VALUES (?1, ?2, ?3)"),
                               {okpo, fullName, address});
    });
}

bool SaveFirmBankAccount(const QString &userInn, BankAccountInfo &bank, bool ask)
{
    const QString inn = trimmed(userInn);
    Database *db = firms();
    if (inn.isEmpty() || trimmed(bank.BankName).isEmpty() || !db)
        return false;
    zavUtilitiesDB::FreeDbLocks();
    // Done before the firm is checked, so the bank can join BANKLIST even when the firm turns out
    // to be unknown and no account is stored.
    AddBankToList(bank.OKPO, bank.BankName, bank.Address);
    bool firmKnown = false;
    // Accounts are stored only for a firm that has a row in RusFirm with this INN.
    if (!retried(BanksPlace, [&] {
            firmKnown = CurrencyDb::scalar(db, QStringLiteral("SELECT 1 FROM RusFirm WHERE INN = ?1 LIMIT 1"), {inn}).isValid();
            return !PendingError::isSet();
        })
        || !firmKnown) {
        zavUtilitiesDB::FreeDbLocks();
        return false;
    }
    QList<AccountRow> rows;
    bool changed = false;
    bool gaveUp = !retried(BanksPlace, [&] {
        rows = accountsOf(*db, inn);
        return !PendingError::isSet();
    });
    const QString okpo = trimmed(bank.OKPO);
    const QString account = trimmed(bank.Account);
    // a row already holding this account is only refreshed, never filled twice
    bool stored = false;
    // A row matches by OKPO and account, or by OKPO alone when no account number is given. Take an
    // empty row and a row A/1: saving A/1 skips the empty row and refreshes the second, while
    // saving B/2 fills the empty row, and no row is inserted in either case.
    for (const AccountRow &row : rows)
        stored = stored || (!row.empty() && row.okpo == okpo && (account.isEmpty() || row.account == account));
    bool noRowUsed = true;
    for (const AccountRow &row : rows) {
        if (gaveUp)
            break;
        if (row.empty()) {
            // At most one empty row is used, and none when a matching row exists.
            if (!noRowUsed || stored)
                continue;
            // Set before the question, so that a refusal also rules out the insert below and the
            // user is not asked twice.
            noRowUsed = false;
            if (ask && !askAddAccount())
                continue;
            askCurrency(bank);
            gaveUp = !retried(BanksPlace, [&] { return fillEmptyRow(*db, row.counter, bank); });
            changed = true;
        } else if (row.okpo == okpo && (account.isEmpty() || row.account == account)) {
            gaveUp = !retried(BanksPlace, [&] { return refreshBank(*db, row.counter, bank); });
            changed = true;
            noRowUsed = false;
        }
    }
    // Reached when the firm has neither a matching nor an empty row, for example when it has no
    // accounts yet.
    if (!gaveUp && noRowUsed && (!ask || askAddAccount())) {
        askCurrency(bank);
        retried(BanksPlace, [&] { return addAccount(*db, inn, bank); });
        changed = true;
    }
    zavUtilitiesDB::FreeDbLocks();
    return changed;
}

int FindFirmBankAccount(const QString &userInn, const QString &currencyCode, BankAccountInfo &found, bool nonRoubleOnly)
{
    found = BankAccountInfo {};
    const QString inn = trimmed(userInn);
    const QString code = trimmed(currencyCode);
    Database *db = firms();
    if (inn.isEmpty() || !db)
        return 0;
    QString condition;
    QVariantList values = {inn};
    // A three-character code decides the condition, and nonRoubleOnly is then ignored. Accounts
    // without a currency fit any such code. Only this branch uses ?2, so only here is a second
    // value bound.
    if (code.size() == 3 && !mdlValutaAdd::IsRouble(code)) {
        condition = QStringLiteral("(CurrencyCode = ?2 OR CurrencyCode IS NULL OR CurrencyCode = '')");
        values << code;
    } else if (code.size() == 3) {
        // All four rouble codes are treated as one currency, so an account stored with 810 is also
        // found when the declared code is 643.
        condition = QStringLiteral("(CurrencyCode IN %1 OR CurrencyCode IS NULL OR CurrencyCode = '')").arg(RoubleCodes);
    } else if (nonRoubleOnly) {
        // In SQL a NULL code does not satisfy NOT IN, so accounts with NULL as currency are left
        // out here, while those with an empty string are kept.
        condition = QStringLiteral("CurrencyCode NOT IN %1").arg(RoubleCodes);
    } else {
        // Without a usable code and without nonRoubleOnly there is nothing to select by, so no
        // account is offered.
        return 0;
    }
    PendingError::clear();
    const auto rows = CurrencyDb::rows(db,
                                       QStringLiteral("SELECT OKPO, Name, Address, Account, CurrencyCode, Counter FROM UsersBanks"
                                                      " WHERE UserINN = ?1 AND %1 ORDER BY Counter")
                                           .arg(condition),
                                       values);
    if (PendingError::isSet()) {
        ErrorHandle::ShowPendingError();
        return 0;
    }
    if (rows.isEmpty())
        return 0;
    // The rows are ordered by Counter, so the account with the lowest one is returned, while the
    // result tells how many fitted.
    const QVariantList &first = rows.first();
    auto text = [&](int column) { return first.value(column).isNull() ? QString() : first.value(column).toString(); };
    found.OKPO = text(0);
    found.BankName = text(1);
    found.Address = text(2);
    found.Account = text(3);
    found.CurrencyCode = text(4);
    found.BankID = first.value(5).toInt();
    return int(rows.size());
}

void UpdateBankListFromTable(const QString &table, bool ask)
{
    Database *db = firms();
    if (!db)
        return;
    const QString t = StringUtilities::TrimBlanks(table);
    // A table name cannot be bound as a value, so it is quoted as an SQL identifier with inner
    // quotes doubled: a"b becomes "a""b".
    const QString quoted = QLatin1Char('"') + QString(t).replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
    // The WHERE keeps banks that are missing from the source table out of the update; without it
    // the subqueries would give NULL and wipe their names and addresses.
    CurrencyDb::run(db,
                    QStringLiteral("UPDATE BANKLIST SET FULL_NAME = (SELECT s.FULL_NAME FROM %1 AS s WHERE s.OKPO = BANKLIST.OKPO),"
                                   " ADRESS = (SELECT s.ADRESS FROM %1 AS s WHERE s.OKPO = BANKLIST.OKPO)"
                                   " WHERE OKPO IN (SELECT OKPO FROM %1 WHERE OKPO IS NOT NULL)")
                        .arg(quoted));
    PendingError::clear();
    // The question concerns only the new banks; the known ones have already been refreshed by now.
    // Without ask the insert follows directly.
    if (ask
        && MsgBox(QStringLiteral("Пополнить классификатор банков данными о банках Санкт-Петербурга?"),
                  MessageSeam::YesNo | MessageSeam::Question)
               != MessageSeam::Yes)
        return;
    CurrencyDb::run(db,
                    QStringLiteral("INSERT INTO BANKLIST (OKPO, FULL_NAME, ADRESS) SELECT OKPO, FULL_NAME, ADRESS FROM %1"
                                   " WHERE OKPO IS NOT NULL AND OKPO NOT IN (SELECT OKPO FROM BANKLIST)")
                        .arg(quoted));
    PendingError::clear();
}

void RefreshBankListFromTemplate()
{
    Database *db = firms();
    const QString templatePath = Utilities::TemplatePath(QStringLiteral("VRK"));
    if (!db || !SchemaTemplates::exists(templatePath))
        return;
    QTemporaryDir folder;
    // The database built from the template lives in a temporary folder, which QTemporaryDir
    // removes when the function ends.
    const QString copy = folder.filePath(QStringLiteral("SMP_VRK.db"));
    const QString buffer = QStringLiteral("BANKLIST_SMP");
    auto dropBuffer = [&] {
        if (db->tableExists(buffer))
            CurrencyDb::run(db, QStringLiteral("DROP TABLE BANKLIST_SMP"));
        db->schemaChanged();
    };
    // A buffer table left from an earlier run would make the CREATE TABLE below fail, so it is
    // dropped first.
    dropBuffer();
    PendingError::clear();
    // The steps depend on each other and stop at the first failure: no folder means no copy, and
    // no copy means nothing is attached.
    const bool attached = folder.isValid() && SchemaTemplates::create(templatePath, copy)
        && CurrencyDb::run(db, QStringLiteral("ATTACH DATABASE ?1 AS smp_vrk"), {copy});
    const bool copied = attached
        && CurrencyDb::run(db, QStringLiteral("CREATE TABLE BANKLIST_SMP AS SELECT OKPO, FULL_NAME, ADRESS FROM smp_vrk.BANKLIST"));
    // The rows are in the buffer table by now, so the copy is detached before its folder is
    // deleted, whether or not the copying succeeded.
    if (attached)
        CurrencyDb::run(db, QStringLiteral("DETACH DATABASE smp_vrk"));
    if (copied) {
        db->schemaChanged();
        // The buffer has the same three columns as BANKLIST, which the merge relies on. Passing
        // true makes the user confirm the new banks.
        UpdateBankListFromTable(buffer, true);
    } else if (PendingError::isSet()) {
        // Shown before the clear below, which would otherwise discard the reason for the failure.
        ErrorHandle::ShowError(QStringLiteral("UpdateBANKLIST"));
    }
    PendingError::clear();
    // Runs after success and failure alike, so the buffer table does not stay in the firms
    // database.
    dropBuffer();
}

} // namespace mdlFirmsService
