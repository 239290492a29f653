/*
 * Checks how firms, persons and their bank accounts are recognised and stored in the directory
 * database gVrkDb. Rows are seeded with SQL, a FirmInfo or BankAccountInfo is filled and passed to
 * mdlFirmsService, and then the return value, the record as it was changed and the table are
 * compared. In SaveRusFirm the first flag separates a look-up (false) from a save (true), and the
 * second lets a save go ahead without a question. Questions take their replies from home.answers,
 * so a reply must be pushed before the call that asks. FirmBanks builds on the firm fixture and
 * adds helpers for account rows.
 */
#include "reference/firms/mdlFirmsService.h"

#include "reference/currency/CurrencyDb.h"
#include "reference/currency/CurrencyHome.h"

#include "shell/databases/ProgramDatabases.h"
#include "shell/settings/ARMUserClass.h"

#include "foundation/db/Database.h"

#include <QDateTime>

#include <gtest/gtest.h>

namespace {

// ARMUser() hands out state that outlives a single test, so the three details that a test here
// sets are cleared again; otherwise they would leak into the next one.
class FirmsService : public ::testing::Test
{
protected:
    void TearDown() override
    {
        ARMUser().sINN.clear();
        ARMUser().sOKPO.clear();
        ARMUser().sFirm.clear();
    }

    // Returns the key of the row just inserted by reading the highest RusFirmID, which holds as
    // long as new keys grow. kpp is a QVariant so that a caller can store a real Null and not just
    // empty text.
    qint32 rusFirm(const QString &name, const QString &inn, const QVariant &kpp, const QString &okpo = QString(),
                   const QString &street = QString(), int roles = 0)
    {
        EXPECT_TRUE(CurrencyDb::run(gVrkDb.get(),
                                    QStringLiteral("INSERT INTO RusFirm (Name, INN, KPP, OKPO, Street, WorkingID) "
                                                   "VALUES (?, ?, ?, ?, ?, ?)"),
                                    {name, inn, kpp, okpo, street, roles}));
        return home.value(QStringLiteral("SELECT MAX(RusFirmID) FROM RusFirm")).toInt();
    }

    // The text goes into the SELECT unbound, so an expression works as well as a name; the
    // territory test passes IFNULL(SOATO, '').
    QVariant column(const QString &column, qint32 id)
    {
        return home.value(QStringLiteral("SELECT %1 FROM RusFirm WHERE RusFirmID = ?").arg(column), {id});
    }

    int rows(const QString &table) { return home.value(QStringLiteral("SELECT COUNT(*) FROM ") + table).toInt(); }

    CurrencyHome home;
    // Passed by reference to the save calls, which can change it. GoogleTest builds a new fixture
    // for each test, so it starts as false.
    bool dontCheck = false;
};

// A stored id is tried before INN with KPP. OKPO and the name find a firm where those two give
// nothing.
TEST_F(FirmsService, ALookUpRecognisesTheFirmByItsCodesInTheirOrder)
{
    // The two branches have the same name and codes, so the returned key alone tells them apart,
    // and the later one is expected.
    const qint32 branchOld = rusFirm(QStringLiteral("Ромашка"), QStringLiteral("7701000001"), QStringLiteral("770101001"));
    const qint32 branchNew = rusFirm(QStringLiteral("Ромашка"), QStringLiteral("7701000001"), QStringLiteral("770101001"));
    // The head office shares the INN but has a Null KPP. A record with that INN and an empty KPP
    // must reach this row and not one of the branches.
    const qint32 head = rusFirm(QStringLiteral("Ромашка, головная"), QStringLiteral("7701000001"), QVariant());
    const qint32 byOkpo = rusFirm(QStringLiteral("Лютик"), QString(), QVariant(), QStringLiteral("12345678"));
    const qint32 named = rusFirm(QStringLiteral("ООО \"Василёк\""), QStringLiteral("7702000002"), QStringLiteral("1"));
    struct Case
    {
        const char *what;
        FirmInfo firm;
        qint32 expected;
    };
    auto firm = [](const char *name, const char *inn, const char *kpp, const char *okpo = "", qint32 id = 0) {
        FirmInfo f;
        f.Name = QString::fromUtf8(name);
        f.INN = QString::fromUtf8(inn);
        f.KPP = QString::fromUtf8(kpp);
        f.OKPO = QString::fromUtf8(okpo);
        f.RusFirmId = id;
        return f;
    };
    // Two cases expect 0 because every step fails. KPP 770102001 fits none of the three rows with
    // that INN, and no row is called "Нет такой"; an OKPO of seven characters is passed over, and
    // "Другое имя" is no stored name either.
    const QList<Case> cases = {
        {"INN and KPP: the newest of two", firm("Другое имя", "7701000001", "770101001"), branchNew},
        {"an empty KPP matches a Null one", firm("Другое имя", "7701000001", ""), head},
        {"another KPP is another firm, then the name decides", firm("Нет такой", "7701000001", "770102001"), 0},
        {"OKPO of eight characters", firm("Другое имя", "", "", "12345678"), byOkpo},
        {"OKPO of seven characters is not searched", firm("Другое имя", "", "", "1234567"), 0},
        {"the name without case, blanks and quotes", firm("ооо  василёк", "", ""), named},
        {"a stored id first", firm("Другое имя", "7701000001", "770101001", "", branchOld), branchOld},
        {"a gone id is searched further", firm("Другое имя", "7701000001", "770101001", "", 9999), branchNew},
    };
    // The case is copied because the call writes into its firm while the list is const.
    for (Case c : cases) {
        EXPECT_EQ(mdlFirmsService::SaveRusFirm(c.firm, false, false, dontCheck), c.expected) << c.what;
        // The key must also end up in the record. On a miss that means 0, and for the gone id 9999
        // it means the key of the row that was found instead.
        EXPECT_EQ(c.firm.RusFirmId, c.expected) << c.what;
    }
    // None of the eight look-ups may show a message.
    EXPECT_TRUE(home.answers.shown().isEmpty());
}

// The row found by INN and KPP overrides what the caller had: the city changes to the stored one
// and the empty name is filled. OKATO 45286 arrives in the SOATO field, and the country comes back
// as 643 although the seeded row names no country.
TEST_F(FirmsService, ALookUpCopiesTheRowAsRussianWithItsTerritoryCode)
{
    const qint32 id = rusFirm(QStringLiteral("Ромашка"), QStringLiteral("7701000001"), QStringLiteral("770101001"));
    ASSERT_TRUE(CurrencyDb::run(gVrkDb.get(),
                                QStringLiteral("UPDATE RusFirm SET OKATO = '45286', City = 'Москва', BrokerDate = ? WHERE RusFirmID = ?"),
                                {QDateTime(QDate(2025, 3, 4), QTime(0, 0)), id}));
    FirmInfo firm;
    firm.INN = QStringLiteral("7701000001");
    firm.KPP = QStringLiteral("770101001");
    firm.City = QStringLiteral("Тверь");
    EXPECT_EQ(mdlFirmsService::SaveRusFirm(firm, false, false, dontCheck), id);
    EXPECT_EQ(firm.Name, QStringLiteral("Ромашка"));
    EXPECT_EQ(firm.City, QStringLiteral("Москва"));
    EXPECT_EQ(firm.SOATO, QStringLiteral("45286"));
    EXPECT_EQ(firm.CountryCode, QStringLiteral("643"));
    EXPECT_EQ(firm.Country, QStringLiteral("РОССИЯ"));
    // The column holds a date with a time, while the record carries day.month.year text.
    EXPECT_EQ(firm.BrokerDate, QStringLiteral("04.03.2025"));
}

// The stored street differs from the record's, so the save asks and shows both name and street
// pairs. A refusal still returns the key of the found firm, but leaves the whole row alone: OGRN
// stays Null although it had no stored value to protect.
TEST_F(FirmsService, SavingAsksBeforeAnotherAddressAndKeepsTheRowOnNo)
{
    const qint32 id = rusFirm(QStringLiteral("Ромашка"), QStringLiteral("7701000001"), QStringLiteral("770101001"),
                              QString(), QStringLiteral("ул. Ленина, 1"));
    FirmInfo firm;
    firm.Name = QStringLiteral("Ромашка");
    firm.INN = QStringLiteral("7701000001");
    firm.KPP = QStringLiteral("770101001");
    firm.Street = QStringLiteral("ул. Мира, 5");
    firm.OGRN = QStringLiteral("1027700000001");
    // The second argument leaves the check box ticked, and that tick must come back through
    // dontCheck.
    home.answers.push(MessageSeam::No, true);
    EXPECT_EQ(mdlFirmsService::SaveRusFirm(firm, true, false, dontCheck), id);
    ASSERT_EQ(home.answers.shown().size(), 1);
    EXPECT_EQ(home.answers.texts().at(0), QStringLiteral("Сохранить в архиве предприятий?\r\n\r\nРомашка\r\nул. Мира, 5\r\n\r\n"
                                                         "вместо\r\n\r\nРомашка\r\nул. Ленина, 1"));
    EXPECT_EQ(home.answers.shown().at(0).checkBoxCaption, QStringLiteral("Не проверять архив фирм"));
    EXPECT_TRUE(dontCheck); // the check box's state comes back
    EXPECT_EQ(column(QStringLiteral("Street"), id).toString(), QStringLiteral("ул. Ленина, 1"));
    EXPECT_TRUE(column(QStringLiteral("OGRN"), id).isNull());

    home.answers.push(MessageSeam::Yes);
    EXPECT_EQ(mdlFirmsService::SaveRusFirm(firm, true, false, dontCheck), id);
    EXPECT_EQ(column(QStringLiteral("Street"), id).toString(), QStringLiteral("ул. Мира, 5"));
    EXPECT_EQ(column(QStringLiteral("OGRN"), id).toString(), QStringLiteral("1027700000001"));
}

// With no address in the record there is nothing to compare, so the found row is updated silently.
// Empty fields are skipped, which keeps the stored OKPO, and the blanks around the name do not
// reach the table.
TEST_F(FirmsService, AFoundRowIsWrittenWithoutAQuestionWhenTheRecordHasNoAddressAndNeverEmptied)
{
    const qint32 id = rusFirm(QStringLiteral("Ромашка"), QStringLiteral("7701000001"), QStringLiteral("770101001"),
                              QStringLiteral("11111111"), QStringLiteral("ул. Ленина, 1"), 32);
    FirmInfo firm;
    firm.Name = QStringLiteral("  Ромашка ");
    firm.INN = QStringLiteral("7701000001");
    firm.KPP = QStringLiteral("770101001");
    // Roles are merged into the stored ones and do not replace them: 32 | 16 gives 48.
    firm.WorkingId = 16;
    EXPECT_EQ(mdlFirmsService::SaveRusFirm(firm, true, false, dontCheck), id);
    EXPECT_TRUE(home.answers.shown().isEmpty());
    EXPECT_EQ(column(QStringLiteral("WorkingID"), id).toInt(), 48);
    EXPECT_EQ(column(QStringLiteral("OKPO"), id).toString(), QStringLiteral("11111111")); // the empty field wrote nothing
    EXPECT_EQ(column(QStringLiteral("Name"), id).toString(), QStringLiteral("Ромашка"));
}

// A refused addition returns 0 and leaves the table empty. The same record can then be saved with
// the third argument true, which adds the row without asking.
TEST_F(FirmsService, ANewFirmIsAddedAfterTheQuestionOrWithoutOne)
{
    FirmInfo firm;
    firm.Name = QStringLiteral("Лютик");
    firm.INN = QStringLiteral("7703000003");
    home.answers.push(MessageSeam::No);
    EXPECT_EQ(mdlFirmsService::SaveRusFirm(firm, true, false, dontCheck), 0);
    EXPECT_EQ(home.answers.texts().value(0), QStringLiteral("Добавить фирму\nЛютик\nв архив Российских Предприятий?"));
    EXPECT_EQ(rows(QStringLiteral("RusFirm")), 0);

    const qint32 id = mdlFirmsService::SaveRusFirm(firm, true, true, dontCheck);
    EXPECT_GT(id, 0);
    EXPECT_EQ(firm.RusFirmId, id);
    EXPECT_EQ(column(QStringLiteral("INN"), id).toString(), QStringLiteral("7703000003"));
    // The count is still 1 from the refused attempt, so the second save showed nothing.
    EXPECT_EQ(home.answers.shown().size(), 1);
}

// A name of blanks counts as no name, even when saving without questions. The record keeps its key
// 7, unlike a look-up that finds nothing, which sets the key to 0.
TEST_F(FirmsService, ABlankNameSavesNothingAndLeavesTheRecord)
{
    FirmInfo firm;
    firm.Name = QStringLiteral("   ");
    firm.RusFirmId = 7;
    EXPECT_EQ(mdlFirmsService::SaveRusFirm(firm, true, true, dontCheck), 0);
    EXPECT_EQ(firm.RusFirmId, 7);
    EXPECT_EQ(rows(QStringLiteral("RusFirm")), 0);
}

// FirmInfo has one field for the code, but the table has two columns. A code of four characters is
// stored in SOATO, one of five or eleven in OKATO, and the other column stays empty.
TEST_F(FirmsService, TheTerritoryCodeGoesByItsLength)
{
    struct Case
    {
        const char *code;
        const char *soato;
        const char *okato;
    };
    for (const Case c : {Case {"4528", "4528", ""}, Case {"45286", "", "45286"}, Case {"45286560000", "", "45286560000"}}) {
        FirmInfo firm;
        // The code is part of the name so that each case adds its own firm; with one shared name
        // the later cases could find the first row.
        firm.Name = QStringLiteral("Фирма ") + QString::fromUtf8(c.code);
        firm.SOATO = QString::fromUtf8(c.code);
        const qint32 id = mdlFirmsService::SaveRusFirm(firm, true, true, dontCheck);
        // IFNULL makes an unset column compare equal to the empty text in the case table.
        EXPECT_EQ(column(QStringLiteral("IFNULL(SOATO, '')"), id).toString(), QString::fromUtf8(c.soato)) << c.code;
        EXPECT_EQ(column(QStringLiteral("IFNULL(OKATO, '')"), id).toString(), QString::fromUtf8(c.okato)) << c.code;
    }
}

// The row has the workstation's INN and the record asks for that INN. The name that comes back is
// the row's own, neither the caller's text nor the workstation's sFirm.
TEST_F(FirmsService, TheWorkstationsOwnFirmTakesTheWorkstationsDetails)
{
    ARMUser().sINN = QStringLiteral("7704000004");
    ARMUser().sOKPO.clear();
    ARMUser().sFirm = QStringLiteral("Наша фирма");
    const qint32 own = rusFirm(QStringLiteral("Старое имя"), QStringLiteral("7704000004"), QStringLiteral(""),
                               QStringLiteral("99999999"));
    FirmInfo firm;
    firm.Name = QStringLiteral("Как в графе");
    firm.INN = QStringLiteral("7704000004");
    firm.OKPO = QStringLiteral("99999999");
    EXPECT_EQ(mdlFirmsService::SaveRusFirm(firm, false, false, dontCheck), own);
    EXPECT_EQ(firm.Name, QStringLiteral("Старое имя")); // copied back from the row found by INN
}

// A record with passport details and no INN is stored in Individuals even though it goes through
// SaveRusFirm. The key then lands in PersonId and RusFirmId stays 0, so a caller has to look at
// both to learn which table was used.
TEST_F(FirmsService, APersonGoesToTheIndividualsAndIsKnownByTheDocument)
{
    FirmInfo person;
    person.Name = QStringLiteral("Иванов Иван Иванович");
    person.PassportNumber = QStringLiteral("123456");
    person.PassportSeries = QStringLiteral("45 01");
    const qint32 id = mdlFirmsService::SaveRusFirm(person, true, true, dontCheck);
    EXPECT_GT(id, 0);
    EXPECT_EQ(person.PersonId, id);
    EXPECT_EQ(person.RusFirmId, 0);
    EXPECT_EQ(rows(QStringLiteral("Individuals")), 1);
    EXPECT_EQ(rows(QStringLiteral("RusFirm")), 0);

    // The name differs here, so the document has to decide. The series "45 01" and "4501" count as
    // the same, which means blanks in it are ignored.
    FirmInfo renamed;
    renamed.Name = QStringLiteral("Иванов И.И.");
    renamed.PassportNumber = QStringLiteral("123456");
    renamed.PassportSeries = QStringLiteral("4501");
    EXPECT_EQ(mdlFirmsService::SaveIndividual(renamed, false, false, dontCheck), id);

    // Without a document the full name is enough, whatever its case, and the stored passport
    // number is copied into the record.
    FirmInfo byName;
    byName.Name = QStringLiteral("иванов иван иванович");
    EXPECT_EQ(mdlFirmsService::SaveIndividual(byName, false, false, dontCheck), id);
    EXPECT_EQ(byName.PassportNumber, QStringLiteral("123456"));
}

// The seeded row has no city and no OGRN. Finding it must set the key without wiping what the
// caller already had in those two fields.
TEST_F(FirmsService, SaveFirmKeepsTheCallersValuesWhereTheDirectoryHasNone)
{
    const qint32 id = rusFirm(QStringLiteral("Ромашка"), QStringLiteral("7701000001"), QString());
    FirmInfo firm;
    firm.Name = QStringLiteral("Ромашка");
    firm.INN = QStringLiteral("7701000001");
    firm.OGRN = QStringLiteral("1027700000001");
    firm.City = QStringLiteral("Тверь");
    EXPECT_TRUE(mdlFirmsService::SaveFirm(firm, true));
    EXPECT_EQ(firm.RusFirmId, id);
    EXPECT_EQ(firm.City, QStringLiteral("Тверь"));
    EXPECT_EQ(firm.OGRN, QStringLiteral("1027700000001"));
}

// A locked database leads to a question and not to a silent failure. Giving up returns 0 with no
// row stored, and the same record can be saved once the lock is gone.
TEST_F(FirmsService, ALockedDirectoryAsksToRetryAndGivingUpStoresNothing)
{
    // The timeout is set through a static function, so it outlasts this test and is put back to
    // 2000 at the end. 50 ms keeps the wait on the lock short.
    Database::setBusyTimeoutMs(50);
    Database other;
    ASSERT_TRUE(other.open(gVrkDb->fileName()));
    // BEGIN IMMEDIATE takes SQLite's write lock at once, before any change is made, so the other
    // connection cannot write until the COMMIT below.
    ASSERT_TRUE(other.executeScript(QStringLiteral("BEGIN IMMEDIATE")));
    FirmInfo firm;
    firm.Name = QStringLiteral("Лютик");
    {
        // The block limits this answerer to the save that meets the lock.
        ScriptedAnswerer answers({MessageSeam::Abort});
        EXPECT_EQ(mdlFirmsService::SaveRusFirm(firm, true, true, dontCheck), 0);
        ASSERT_EQ(answers.shown().size(), 1);
        EXPECT_TRUE(answers.texts().at(0).contains(QStringLiteral("занята другим пользователем")))
            << answers.texts().at(0).toStdString();
    }
    // The lock must be released before the save is repeated, or the retry would be blocked as
    // well.
    other.executeScript(QStringLiteral("COMMIT"));
    EXPECT_EQ(rows(QStringLiteral("RusFirm")), 0);
    EXPECT_GT(mdlFirmsService::SaveRusFirm(firm, true, true, dontCheck), 0);
    Database::setBusyTimeoutMs(2000);
}

// A leading word for a sole trader, short or written out, is dropped before the split. Initials
// are separated at their dots, so "И.И." gives "И" and "И". Missing parts come back empty, and the
// call still returns true for a bare surname.
TEST(FirmsServiceNames, APersonsNameSplitsIntoItsParts)
{
    struct Case
    {
        const char *full, *surname, *first, *patronymic;
    };
    const Case cases[] = {
        {"ИП Иванов И.И.", "Иванов", "И", "И"},
        {"Петров Пётр Петрович", "Петров", "Пётр", "Петрович"},
        {"Сидоров", "Сидоров", "", ""},
        {"Филиппов Сергей", "Филиппов", "Сергей", ""}, // "ИП" inside a word stays
        {"индивидуальный предприниматель Смирнова Анна", "Смирнова", "Анна", ""},
    };
    for (const Case &c : cases) {
        QString surname, first, patronymic;
        EXPECT_TRUE(mdlFirmsService::SplitPersonName(QString::fromUtf8(c.full), surname, first, patronymic)) << c.full;
        EXPECT_EQ(surname, QString::fromUtf8(c.surname)) << c.full;
        EXPECT_EQ(first, QString::fromUtf8(c.first)) << c.full;
        EXPECT_EQ(patronymic, QString::fromUtf8(c.patronymic)) << c.full;
    }
}

// Mode 0 passes true through, 1 and 2 turn true into false, and 3 gives true for false. These
// modes leave ok set; mode 4 is refused by clearing ok, so a caller has to check it before using
// the result.
TEST(FirmsServiceNames, BoolByModeAndItsRefusal)
{
    bool ok = true;
    EXPECT_TRUE(mdlFirmsService::BoolByMode(0, true, &ok));
    EXPECT_FALSE(mdlFirmsService::BoolByMode(1, true, &ok));
    EXPECT_FALSE(mdlFirmsService::BoolByMode(2, true, &ok));
    EXPECT_TRUE(mdlFirmsService::BoolByMode(3, false, &ok));
    EXPECT_TRUE(ok);
    mdlFirmsService::BoolByMode(4, true, &ok);
    EXPECT_FALSE(ok);
}

// Account rows are tied to a firm through UserINN, fixed here at 7701000001. A test that expects
// an account to be stored must first add a firm with that INN.
class FirmBanks : public FirmsService
{
public:
    // The bank name is fixed as 'Банк', so a row that was filled or refreshed can be recognised by
    // its changed name.
    void account(const char *okpo, const char *account, const QVariant &currency = QVariant())
    {
        EXPECT_TRUE(CurrencyDb::run(gVrkDb.get(),
                                    QStringLiteral("INSERT INTO UsersBanks (UserINN, OKPO, Name, Account, CurrencyCode) "
                                                   "VALUES ('7701000001', ?, 'Банк', ?, ?)"),
                                    {QString::fromUtf8(okpo), QString::fromUtf8(account), currency}));
    }
    // Turns each row into "OKPO/account/name" in the order of Counter, so one list comparison
    // covers both content and position. An empty row reads "//Банк".
    QStringList accounts()
    {
        QStringList result;
        for (const QVariantList &row : CurrencyDb::rows(gVrkDb.get(),
                                                        QStringLiteral("SELECT IFNULL(OKPO, ''), IFNULL(Account, ''), IFNULL(Name, '') "
                                                                       "FROM UsersBanks ORDER BY Counter")))
            result << row.value(0).toString() + QLatin1Char('/') + row.value(1).toString() + QLatin1Char('/')
                    + row.value(2).toString();
        return result;
    }
    BankAccountInfo bank(const char *account = "40702810000000000001")
    {
        BankAccountInfo b;
        b.OKPO = QStringLiteral("09807684");
        b.BankName = QStringLiteral("Сбербанк");
        b.Address = QStringLiteral("Москва");
        b.Account = QString::fromUtf8(account);
        b.CurrencyCode = QStringLiteral("643");
        return b;
    }
};

// Without a firm for the INN there is nobody to attach the account to, so the call returns false.
// The bank itself is still entered in BANKLIST, which means false does not mean that nothing was
// written.
TEST_F(FirmBanks, AnUnknownFirmStoresNoAccountButTheBankIsListed)
{
    BankAccountInfo b = bank();
    EXPECT_FALSE(mdlFirmsService::SaveFirmBankAccount(QStringLiteral("7701000001"), b));
    EXPECT_EQ(rows(QStringLiteral("UsersBanks")), 0);
    EXPECT_EQ(home.value(QStringLiteral("SELECT FULL_NAME FROM BANKLIST WHERE OKPO = '09807684'")).toString(),
              QStringLiteral("Сбербанк"));
}

// The firm's own matching account comes first, then an empty row, then a new one. In the last case
// the empty row stands before the matching one and must still read "//Банк" afterwards.
TEST_F(FirmBanks, AnAccountFillsTheFirstEmptyRowAddsOneOrRefreshesItsOwn)
{
    rusFirm(QStringLiteral("Ромашка"), QStringLiteral("7701000001"), QString(), QStringLiteral("11111111"));
    struct Case
    {
        const char *what;
        // Seeds the table for one case. The fixture is passed in because account() is one of its
        // members.
        std::function<void(FirmBanks &)> rows;
        QStringList expected;
    };
    const QList<Case> cases = {
        {"no rows: one is added", [](FirmBanks &) {}, {QStringLiteral("09807684/40702810000000000001/Сбербанк")}},
        {"an empty row after another bank is filled",
         [](FirmBanks &f) {
             f.account("04444444", "40702810999");
             f.account("", "");
         },
         {QStringLiteral("04444444/40702810999/Банк"), QStringLiteral("09807684/40702810000000000001/Сбербанк")}},
        {"the stored account is refreshed and an empty row before it stays empty",
         [](FirmBanks &f) {
             f.account("", "");
             f.account("09807684", "40702810000000000001");
         },
         {QStringLiteral("//Банк"), QStringLiteral("09807684/40702810000000000001/Сбербанк")}},
    };
    for (const Case &c : cases) {
        // The account rows are cleared between cases, while the firm stays because the save needs
        // it.
        ASSERT_TRUE(CurrencyDb::run(gVrkDb.get(), QStringLiteral("DELETE FROM UsersBanks")));
        c.rows(*this);
        BankAccountInfo b = bank();
        EXPECT_TRUE(mdlFirmsService::SaveFirmBankAccount(QStringLiteral("7701000001"), b)) << c.what;
        EXPECT_EQ(accounts(), c.expected) << c.what;
    }
}

// A refusal returns false and adds no row. After a Yes, UserOKPO holds the firm's code 11111111
// and not the bank's own 09807684, so the two codes must not be swapped.
TEST_F(FirmBanks, AskingMayRefuseAndTheAddedRowCarriesTheFirmsOkpo)
{
    rusFirm(QStringLiteral("Ромашка"), QStringLiteral("7701000001"), QString(), QStringLiteral("11111111"));
    BankAccountInfo b = bank();
    home.answers.push(MessageSeam::No);
    EXPECT_FALSE(mdlFirmsService::SaveFirmBankAccount(QStringLiteral("7701000001"), b, true));
    EXPECT_EQ(rows(QStringLiteral("UsersBanks")), 0);
    EXPECT_EQ(home.answers.texts().value(0), QStringLiteral("Добавить информацию о банке и счете в архив?"));

    home.answers.push(MessageSeam::Yes);
    EXPECT_TRUE(mdlFirmsService::SaveFirmBankAccount(QStringLiteral("7701000001"), b, true));
    EXPECT_EQ(home.value(QStringLiteral("SELECT UserOKPO FROM UsersBanks")).toString(), QStringLiteral("11111111"));
}

// Rows without a currency count as a match for a given code. For 840 the rouble row R1 drops out
// and R2, D1 and N1 remain, so three are found and R2 comes first. Code 643 also finds the row
// stored as "RUB". An empty code without the non-rouble flag finds nothing.
TEST_F(FirmBanks, FindingAnAccountByCurrency)
{
    account("1", "R1", QStringLiteral("RUB"));
    account("2", "R2", QString());
    account("3", "D1", QStringLiteral("840"));
    account("4", "N1", QVariant());
    struct Case
    {
        const char *code;
        bool nonRouble;
        int count;
        const char *first;
    };
    for (const Case c : {Case {"643", false, 3, "R1"}, Case {"840", false, 3, "R2"}, Case {"", true, 2, "R2"},
                         Case {"", false, 0, ""}, Case {"97", false, 0, ""}}) {
        BankAccountInfo found;
        // The old value shows that a search without a match clears the result: for code 97 the
        // account must come back empty.
        found.Account = QStringLiteral("stale");
        // The blanks around the INN are deliberate; they must not prevent a match.
        EXPECT_EQ(mdlFirmsService::FindFirmBankAccount(QStringLiteral(" 7701000001 "), QString::fromUtf8(c.code), found,
                                                       c.nonRouble),
                  c.count)
            << c.code;
        EXPECT_EQ(found.Account, QString::fromUtf8(c.first)) << c.code;
    }
}

} // namespace
