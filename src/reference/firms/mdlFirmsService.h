#pragma once

#include "reference/firms/FirmInfo.h"

#include <QString>

class Database;
class Recordset;

// The firms directory of VRK.db: Russian firms, foreign firms, individuals,
// their bank accounts and the bank classifier.
namespace mdlFirmsService {

// What a save may change in a row it found: everything the record holds, or (for the parties of a
// received file, stored without questions) only the columns the row holds nothing in, so that no
// stored name or address is ever replaced.
enum class Overwrite { Allowed, EmptyOnly };

// Recognise the party in its table and, with save, store it: the matching
// row is updated (asking first when name or address differ, unless
// noQuestions) or a row is added (asking first, unless noQuestions). Without
// save the matching row is only copied into firm. The row's id, 0 for none,
// is the result and is stored in firm's id field. dontCheck is the state of
// the questions' check box, passed in and back. db: the firms database when null.
qint32 SaveRusFirm(FirmInfo &firm, bool save, bool noQuestions, bool &dontCheck, Database *db = nullptr,
                  Overwrite overwrite = Overwrite::Allowed);
qint32 SaveInoFirm(FirmInfo &firm, bool save, bool noQuestions, bool &dontCheck, Database *db = nullptr,
                  Overwrite overwrite = Overwrite::Allowed);
qint32 SaveIndividual(FirmInfo &firm, bool save, bool noQuestions, bool &dontCheck, Database *db = nullptr,
                  Overwrite overwrite = Overwrite::Allowed);

// Looks the party up (Russian when isRus, else foreign) and keeps the caller's
// values where the directory has none. False when the look-up failed.
bool SaveFirm(FirmInfo &firm, bool isRus, Database *db = nullptr);

// The OKPO of the Russian firm with that INN; "" when there is none.
QString GetOkpoByInn(const QString &inn);

// Mode 0 gives flag, 1 its negation, 2 false, 3 true; another mode is refused
// (ok false).
bool BoolByMode(int mode, bool flag, bool *ok = nullptr);

// The bank accounts dialog for the firm with that INN (the deal passports
// when passport is not empty); true with the chosen account in account.
bool ShowBankAccounts(const QString &inn, const QString &passport, BankAccountInfo &account);

// Asks the INN (and, for a Russian firm, KPP) of a new firm of kind 0 or 1
// and adds its row to rows, refusing a Russian firm already there; another
// kind adds an empty row. True with rows on the new row.
bool AddFirmRecord(int kind, Recordset &rows);

// The bank joins BANKLIST when its OKPO is new.
void AddBankToList(const QString &okpo, const QString &fullName, const QString &address);
// BANKLIST refreshed from table (same columns) and, after the question when
// ask, extended by its new banks.
void UpdateBankListFromTable(const QString &table, bool ask);
// BANKLIST refreshed from the bank list of the program's firms template.
void RefreshBankListFromTemplate();

// Stores the account of the Russian firm with that INN; true when a row of
// UsersBanks was added or changed. ask: question before adding or filling.
bool SaveFirmBankAccount(const QString &userInn, BankAccountInfo &bank, bool ask = false);
// The number of the firm's accounts that fit the currency; found: the first.
int FindFirmBankAccount(const QString &userInn, const QString &currencyCode, BankAccountInfo &found,
                        bool nonRoubleOnly = false);

// Splits a person's name into surname, first name and patronymic ("Иванов
// И.И." or "Петров Пётр Петрович"); the words of a business form ("ИП",
// "ЧП", "ИНДИВИДУАЛЬНЫЙ ПРЕДПРИНИМАТЕЛЬ"...) are dropped. True when a
// surname is left.
bool SplitPersonName(const QString &fullName, QString &surname, QString &firstName, QString &patronymic);

// The codes of party box number box of the open declaration.
struct PartyCodes
{
    QString INN, OKPO, Code7, Code0, Name, Address;
};
PartyCodes ReadPartyCodesFromSheet(int box, bool oneLine);

} // namespace mdlFirmsService
