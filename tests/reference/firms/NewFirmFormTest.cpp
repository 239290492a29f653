/*
 * Drives the firm directory window as a user would. Rows are seeded in gVrkDb, the form's inputs
 * (kind, key, codes, name, role options) are set, and Load then picks the table, the filter and
 * the current row from them, so they have to be set before it. The outcome is read from the form's
 * recordset and widgets, from Response after cmdOK_Click, or from the tables. Kind 0 shows Russian
 * firms, 1 foreign firms and 2 individuals. Dialogs are replaced by callbacks that the fixture
 * removes after each test, and AddFirmRecord, which asks for a new firm's numbers, is tested the
 * same way.
 */
#include "reference/firms/NewFirmForm.h"

#include "reference/classifiers/ClfCardControl.h"
#include "reference/currency/CurrencyDb.h"
#include "reference/currency/CurrencyHome.h"
#include "reference/firms/mdlFirmsService.h"

#include "shell/databases/ProgramDatabases.h"

#include "foundation/db/Database.h"
#include "foundation/db/Recordset.h"
#include "foundation/db/SqliteStatement.h"
#include "foundation/db/zavUtilitiesDBRecords.h"
#include "foundation/grid/TDBGrid.h"
#include "foundation/grid/mdlGridFindFilter.h"
#include "foundation/ui/frmAskParams.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QAction>
#include <QPushButton>
#include <QTest>

#include <sqlite3.h>

#include <gtest/gtest.h>

namespace {

// The three callbacks are static and some capture local variables by reference. TearDown also runs
// after a failed ASSERT, so none of them is left pointing at a finished test.
class FirmWindow : public ::testing::Test
{
protected:
    void TearDown() override
    {
        NewFirmForm::setAnswerer({});
        frmAskParams::setAnswerer({});
        mdlGrid::SetFieldDialogOpener({});
    }

    // brokerCode defaults to Null, so a firm counts as a broker by its code only where a test
    // passes one.
    qint32 rusFirm(const QString &name, const QString &inn = QString(), const QString &okpo = QString(),
                   int roles = 0, const QVariant &brokerCode = QVariant())
    {
        EXPECT_TRUE(CurrencyDb::run(gVrkDb.get(),
                                    QStringLiteral("INSERT INTO RusFirm (Name, INN, OKPO, WorkingID, BrokerCode) "
                                                   "VALUES (?, ?, ?, ?, ?)"),
                                    {name, inn, okpo, roles, brokerCode}));
        return home.value(QStringLiteral("SELECT MAX(RusFirmID) FROM RusFirm")).toInt();
    }

    // partnerInn goes into the INN column, which holds the number of the linked Russian firm. The
    // foreign firm's own number is in FirmINN and is the same '12-345' for all rows.
    qint32 inoFirm(const QString &name, int roles = 0, const QString &partnerInn = QString())
    {
        EXPECT_TRUE(CurrencyDb::run(gVrkDb.get(),
                                    QStringLiteral("INSERT INTO InoFirm (Name, WorkingID, INN, FirmINN, CountryCode) "
                                                   "VALUES (?, ?, ?, '12-345', '276')"),
                                    {name, roles, partnerInn}));
        return home.value(QStringLiteral("SELECT MAX(InoFirmCode) FROM InoFirm")).toInt();
    }

    // The names the window lists, in order.
    static QStringList names(NewFirmForm &form)
    {
        // Rows are read by index without moving the recordset, so a test can list the names and
        // then still ask for the current one.
        QStringList list;
        Recordset *rs = form.data().recordset.get();
        for (int i = 0; rs && i < rs->recordCount(); ++i)
            list << rs->valueAt(i, rs->fieldIndex(QStringLiteral("Name"))).toString();
        return list;
    }

    // Gives an empty string both without a recordset and without a current row.
    static QString current(NewFirmForm &form)
    {
        Recordset *rs = form.data().recordset.get();
        return rs && rs->hasCurrent() ? rs->value(QStringLiteral("Name")).toString() : QString();
    }

    // Response is an ordered list of pairs, hence the search. A key that is not there gives an
    // invalid QVariant, which reads as empty text or 0.
    static QVariant answer(const NewFirmForm &form, const char *key)
    {
        for (const auto &item : form.Response)
            if (item.first == QLatin1String(key))
                return item.second;
        return {};
    }

    CurrencyHome home;
};

// With no row to choose, OK must leave both the flag and Response untouched, so a caller can test
// OK alone.
TEST_F(FirmWindow, OkOnAnEmptyListChoosesNothing)
{
    NewFirmForm form;
    form.Load();
    EXPECT_EQ(form.countLabel()->text(), QStringLiteral("Таблица не содержит записей"));
    form.cmdOK_Click();
    EXPECT_FALSE(form.OK);
    EXPECT_TRUE(form.Response.isEmpty());
}

// The key is tried first, then OKPO, then INN, then the name. INN is used only when no OKPO was
// given: an OKPO that is not found goes straight to the name. Foreign firms are matched by key or
// name.
TEST_F(FirmWindow, TheKeyDecidesThePositionThenTheCodesThenTheName)
{
    const qint32 alpha = rusFirm(QStringLiteral("Альфа"), QStringLiteral("7701000001"), QStringLiteral("11111111"));
    rusFirm(QStringLiteral("Бета"), QStringLiteral("7702000002"), QStringLiteral("22222222"));
    rusFirm(QStringLiteral("Гамма"), QStringLiteral("7703000003"));
    inoFirm(QStringLiteral("Delta"));
    inoFirm(QStringLiteral("Epsilon"));
    struct Case
    {
        const char *what;
        int kind;
        qint32 id;
        const char *okpo, *inn, *name, *expected;
    };
    // In the fourth case OKPO 99999999 is unknown and the INN belongs to "Гамма", yet "Бета" is
    // expected because the name is what follows a failed OKPO.
    const Case cases[] = {
        {"the key wins over codes and name", 0, alpha, "22222222", "7703000003", "Гамма", "Альфа"},
        {"a gone key, then the OKPO", 0, 9999, "22222222", "7703000003", "Альфа", "Бета"},
        {"no OKPO, then the INN", 0, 0, "", "7703000003", "Альфа", "Гамма"},
        {"an OKPO not found tries the name, not the INN", 0, 0, "99999999", "7703000003", "Бета", "Бета"},
        {"foreign firms: codes are passed over", 1, 0, "22222222", "7702000002", "Epsilon", "Epsilon"},
    };
    for (const Case &c : cases) {
        NewFirmForm form;
        form.MainMode = c.kind;
        form.FirmID = c.id;
        form.OKPO = QString::fromUtf8(c.okpo);
        form.INN = QString::fromUtf8(c.inn);
        form.FirmName = QString::fromUtf8(c.name);
        form.Load();
        EXPECT_EQ(current(form), QString::fromUtf8(c.expected)) << c.what;
    }
}

// When several role filters are offered, one is chosen by a fixed order and the others are not
// tried, even if it selects nobody. The list then stays complete and the check box is hidden and
// unticked.
TEST_F(FirmWindow, TheFirstOfferedRoleFilterDecidesAndOneThatSelectsNobodyFiltersNothing)
{
    // The shift binds before the OR, so the value is 2 | 16 = 18 and the firm has the carrier bit.
    rusFirm(QStringLiteral("Перевозчик"), QString(), QString(), 2 | 1 << 4);
    rusFirm(QStringLiteral("Прочий"), QString(), QString(), 16);
    {
        NewFirmForm form;
        form.ModeOptions = 2 | 4; // broker first: nobody is a broker, the carriers are not tried
        form.Load();
        EXPECT_EQ(names(form).size(), 2);
        EXPECT_FALSE(form.modeFilterBox()->isVisibleTo(&form));
        EXPECT_FALSE(form.modeFilterBox()->isChecked());
    }
    // One broker is known by its code with no roles at all, the other by roles 1 | 4 = 5 with no
    // code. Both must pass the same filter.
    rusFirm(QStringLiteral("Брокер по коду"), QString(), QString(), 0, QStringLiteral("0001"));
    rusFirm(QStringLiteral("Брокер по роли"), QString(), QString(), 1 | 4);
    NewFirmForm form;
    form.ModeOptions = 2 | 4;
    form.Load();
    EXPECT_EQ(names(form), (QStringList {QStringLiteral("Брокер по коду"), QStringLiteral("Брокер по роли")}));
    EXPECT_EQ(form.modeFilterBox()->text(), QStringLiteral("Только таможенные брокеры"));
    EXPECT_TRUE(form.modeFilterBox()->isVisibleTo(&form));
    // The box works on the loaded window: unticked it shows all four firms, ticked again the two
    // brokers.
    form.modeFilterBox()->click(); // off: everybody
    EXPECT_EQ(names(form).size(), 4);
    form.modeFilterBox()->click(); // on again
    EXPECT_EQ(names(form).size(), 2);
}

// The bit has to be tested with a mask, not by comparing the whole value. 35 is 32 + 2 + 1 and
// belongs in the list, while 33 is 32 + 1 and does not.
TEST_F(FirmWindow, TheCarrierBitIsTestedOnEveryWorkingId)
{
    // Role values with the carrier bit (2), odd ones included, and without it.
    for (int roles : {2, 3, 6, 7, 35})
        inoFirm(QStringLiteral("C%1").arg(roles, 2, 10, QLatin1Char('0')), roles);
    // Two digits in the name make alphabetical order agree with numeric order, so the expected
    // list can be written down directly.
    for (int roles : {0, 1, 5, 33})
        inoFirm(QStringLiteral("N%1").arg(roles, 2, 10, QLatin1Char('0')), roles);
    // The foreign rows above serve kind 1; the Russian ones are added in the first pass. The same
    // option has to work on both tables.
    for (int kind : {0, 1}) {
        if (kind == 0)
            for (int roles : {3, 7, 1})
                rusFirm(QStringLiteral("R%1").arg(roles), QString(), QString(), roles);
        NewFirmForm form;
        form.MainMode = kind;
        form.ModeOptions = 4;
        form.Load();
        const QStringList expected = kind == 0 ? QStringList {QStringLiteral("R3"), QStringLiteral("R7")}
                                               : QStringList {QStringLiteral("C02"), QStringLiteral("C03"),
                                                              QStringLiteral("C06"), QStringLiteral("C07"),
                                                              QStringLiteral("C35")};
        EXPECT_EQ(names(form), expected) << kind;
        EXPECT_EQ(form.modeFilterBox()->text(), QStringLiteral("Только перевозчики"));
    }
}

// For foreign firms the INN is not a code to position by. It narrows the list to firms whose INN
// column names that Russian partner, even though no role option is set.
TEST_F(FirmWindow, ForeignFirmsCanBeFilteredByTheirRussianPartner)
{
    inoFirm(QStringLiteral("Partner"), 0, QStringLiteral("7701000001"));
    inoFirm(QStringLiteral("Stranger"), 0, QStringLiteral("7702000002"));
    NewFirmForm form;
    form.MainMode = 1;
    form.INN = QStringLiteral("7701000001");
    form.Load();
    EXPECT_EQ(names(form), QStringList {QStringLiteral("Partner")});
    EXPECT_TRUE(form.modeFilterBox()->text().startsWith(QStringLiteral("Только предприятия, связанные с текущим ")));
}

// Load moves the HOME column into Street, with a comma between them when there already is a
// street. HOME is cleared only in rows where the move took place, so no house number is lost.
TEST_F(FirmWindow, TheHouseJoinsTheStreetAndIsClearedOnlyWhereTheStreetTookIt)
{
    struct Case
    {
        QVariant street, home, expectedStreet, expectedHome;
    };
    // With ", " and the seven characters of the house this would come to 259 characters. Such a
    // row must keep both columns as they were.
    const QString longStreet(250, QLatin1Char('x'));
    const QList<Case> cases = {
        {QVariant(), QStringLiteral("5"), QStringLiteral("5"), QVariant()},
        {QString(), QStringLiteral("5"), QStringLiteral("5"), QVariant()},
        {QStringLiteral("Ленина"), QStringLiteral("д. 5"), QStringLiteral("Ленина, д. 5"), QVariant()},
        {QStringLiteral("Мира 1"), QVariant(), QStringLiteral("Мира 1"), QVariant()},
        {longStreet, QStringLiteral("кв. 100"), longStreet, QStringLiteral("кв. 100")}, // would not fit
    };
    for (const Case &c : cases)
        ASSERT_TRUE(CurrencyDb::run(gVrkDb.get(), QStringLiteral("INSERT INTO RusFirm (Name, Street, HOME) VALUES ('a', ?, ?)"),
                                    {c.street, c.home}));
    NewFirmForm form;
    form.Load();
    // Read from the table after Load, because the merge has to be stored and not just shown.
    const QList<QVariantList> rows = CurrencyDb::rows(gVrkDb.get(), QStringLiteral("SELECT Street, HOME FROM RusFirm ORDER BY RusFirmID"));
    ASSERT_EQ(rows.size(), cases.size());
    for (qsizetype i = 0; i < cases.size(); ++i) {
        // Null and empty streets compare equal as text here, while for the house the next check
        // looks at whether it is Null.
        EXPECT_EQ(rows[i][0].toString(), cases[i].expectedStreet.toString()) << i;
        EXPECT_EQ(rows[i][1].isNull(), cases[i].expectedHome.isNull()) << i;
    }
}

// The window looks for houses to merge at opening: a directory of any size
// answers that through an index, not by reading every firm.
TEST_F(FirmWindow, TheHousesToMergeAreFoundThroughAnIndex)
{
    for (const char *table : {"RusFirm", "InoFirm", "Individuals"}) {
        // SQLite explains the plan without running the query. COVERING INDEX in a step means the
        // index alone answers it and no table row is read.
        SqliteStatement plan(gVrkDb->handle(), QStringLiteral("EXPLAIN QUERY PLAN SELECT 1 FROM %1 WHERE HOME <> '' LIMIT 1")
                                                   .arg(QLatin1String(table)));
        QString steps;
        // The fourth column of a plan row is its readable description; the steps are joined so
        // that one search covers them all.
        while (plan.step())
            steps += plan.value(3).toString() + QLatin1Char(';');
        EXPECT_TRUE(steps.contains(QStringLiteral("COVERING INDEX %1_Home").arg(QLatin1String(table)))) << table << ": " << steps.toStdString();
    }
}

// With no house waiting to be merged, opening the window runs no write on the directory.
TEST_F(FirmWindow, OpeningWithoutHousesToMergeWritesNothing)
{
    rusFirm(QStringLiteral("Альфа"));
    QStringList statements;
    // SQLite calls this as a statement starts to run and passes the list back as context. The
    // lambda captures nothing because the C interface takes a plain function pointer.
    sqlite3_trace_v2(gVrkDb->handle(), SQLITE_TRACE_STMT, [](unsigned, void *context, void *statement, void *) {
        static_cast<QStringList *>(context)->append(QString::fromUtf8(sqlite3_sql(static_cast<sqlite3_stmt *>(statement))));
        return 0;
    }, &statements);
    NewFirmForm form;
    form.Load();
    // Tracing stops before the list goes out of scope, since the connection lives on and would
    // still hold its address.
    sqlite3_trace_v2(gVrkDb->handle(), 0, nullptr, nullptr);
    // Shows that the trace was really attached; with an empty list the loop below would pass
    // without checking anything.
    EXPECT_FALSE(statements.isEmpty());
    for (const QString &sql : std::as_const(statements))
        EXPECT_FALSE(sql.trimmed().startsWith(QStringLiteral("UPDATE"), Qt::CaseInsensitive)) << sql.toStdString();
}

// Opening the window empties the old table and the person appears in the new list. The old row had
// no OKPO, and the answer gives 00000001 for it. PERSONID is filled and RUSFIRMID is 0, so the
// caller can tell a person from a firm.
TEST_F(FirmWindow, TheOldIndividualsTableMovesIntoIndividuals)
{
    ASSERT_TRUE(gVrkDb->executeScript(QStringLiteral(
        "CREATE TABLE [Физические Лица] (Код INTEGER PRIMARY KEY, Name TEXT, Address TEXT, PassportNumber TEXT);"
        "INSERT INTO [Физические Лица] VALUES (7, 'Иванов И.И.', 'Москва', '123456');")));
    NewFirmForm form;
    form.MainMode = 2;
    form.FirmName = QStringLiteral("Иванов И.И.");
    form.Load();
    EXPECT_EQ(home.value(QStringLiteral("SELECT COUNT(*) FROM [Физические Лица]")).toInt(), 0);
    EXPECT_EQ(names(form), QStringList {QStringLiteral("Иванов И.И.")});
    form.cmdOK_Click();
    ASSERT_TRUE(form.OK);
    EXPECT_EQ(answer(form, "OKPO").toString(), QStringLiteral("00000001"));
    EXPECT_EQ(answer(form, "KPP").toString(), QString());
    EXPECT_EQ(answer(form, "DOCNUMBER").toString(), QStringLiteral("123456"));
    EXPECT_GT(answer(form, "PERSONID").toInt(), 0);
    EXPECT_EQ(answer(form, "RUSFIRMID").toInt(), 0);
}

// A region without a word for its kind gets "обл.", and a street without one gets "ул."; a kind
// already written, in front or behind, is left alone. Empty parts disappear together with their
// comma, so a region alone gives just "Тверская обл.".
TEST_F(FirmWindow, TheComposedAddressNamesTheRegionKindOnlyWhereItHasNone)
{
    struct Case
    {
        const char *index, *region, *city, *street, *expected;
    };
    const Case cases[] = {
        {"", "Московская", "Москва", "Тверская 1", "Московская обл., Москва, ул. Тверская 1"},
        {"101000", "Московская", "Москва", "Ленина 5", "101000, Московская обл., Москва, ул. Ленина 5"},
        {"", "Московская обл.", "", "пр-кт Мира 1", "Московская обл., пр-кт Мира 1"},
        {"101000", "", "", "пр. Мира 1", "101000, пр. Мира 1"},
        {"", "Республика Татарстан", "Казань", "улица Баумана 1", "Республика Татарстан, Казань, улица Баумана 1"},
        {"", "Краснодарский край", "", "", "Краснодарский край"},
        {"", "Ханты-Мансийский АО", "", "", "Ханты-Мансийский АО"},
        {"", "г. Санкт-Петербург", "", "Невский 1", "г. Санкт-Петербург, ул. Невский 1"},
        {"", "Тверская", "", "", "Тверская обл."},
    };
    for (const Case &c : cases)
        EXPECT_EQ(NewFirmForm::ComposeAddress(QString::fromUtf8(c.index), QString::fromUtf8(c.region),
                                              QString::fromUtf8(c.city), QString::fromUtf8(c.street)),
                  QString::fromUtf8(c.expected))
            << c.region;
}

// The same action does nothing while browsing and fills the current row while editing. The column
// caption carries the F9 hint during editing and loses it once the row is committed.
TEST_F(FirmWindow, F9PutsTheComposedAddressIntoTheRowWhileEditing)
{
    ASSERT_TRUE(CurrencyDb::run(gVrkDb.get(), QStringLiteral("INSERT INTO RusFirm (Name, Region, City, Street) "
                                                              "VALUES ('Альфа', 'Московская', 'Москва', 'Тверская 1')")));
    NewFirmForm form;
    form.Load();
    TDBGrid *grid = form.grid();
    // The column is found by its field name, so the test does not depend on the column order.
    // "Adress" is how the table spells it.
    int address = -1;
    for (int c = 0; c < grid->ColumnCount(); ++c)
        if (grid->Columns(c).DataField() == QLatin1String("Adress"))
            address = c;
    ASSERT_GE(address, 0);
    grid->setCol(address);
    form.FillComposedAddress(); // not while browsing
    EXPECT_EQ(grid->Columns(address).Text(), QString());
    // The button toggles: this click starts editing, and the next one ends it and stores the row.
    form.cmdEdit_Click();
    EXPECT_TRUE(grid->Columns(address).Caption().endsWith(QStringLiteral(" (F9 - сформировать)")));
    form.FillComposedAddress();
    form.cmdEdit_Click(); // commits the row
    EXPECT_EQ(home.value(QStringLiteral("SELECT Adress FROM RusFirm")).toString(),
              QStringLiteral("Московская обл., Москва, ул. Тверская 1"));
    EXPECT_EQ(grid->Columns(address).Caption(), QStringLiteral("Адрес"));
}

// Cancelling has to drop the stored criteria as well as show all rows. If the filter came back
// after the deletion, the list would hold "Гамма" alone and not "Бета" and "Гамма".
TEST_F(FirmWindow, CancellingTheFilterForgetsItsCriteriaForTheNextDeletion)
{
    rusFirm(QStringLiteral("Альфа"));
    rusFirm(QStringLiteral("Бета"));
    rusFirm(QStringLiteral("Гамма"));
    // Replaces the filter dialog. It has to apply the criteria to the data itself, and it returns
    // the same text for the window to remember.
    mdlGrid::SetFieldDialogOpener([](const FindFilterRequest &request) -> std::optional<QString> {
        const QString criteria = QStringLiteral("Name <> 'Бета'");
        zavUtilitiesDB::FilterDataControl(*request.FindData, criteria);
        return criteria;
    });
    NewFirmForm form;
    form.Load();
    form.grid()->setCol(0);
    form.action(QStringLiteral("mnuFilter"))->trigger();
    EXPECT_EQ(names(form).size(), 2);
    EXPECT_TRUE(form.filterLabel()->isVisibleTo(&form));
    form.action(QStringLiteral("mnuCancelFilter"))->trigger();
    EXPECT_EQ(form.filterCriteria(), QString());
    EXPECT_FALSE(form.filterLabel()->isVisibleTo(&form));
    // The deletion takes the current row, so the test makes sure which one that is before going
    // on.
    ASSERT_EQ(current(form), QStringLiteral("Альфа"));
    home.answers.push(MessageSeam::Yes); // "Удалить запись (записи)?": no row marked, the current one goes
    form.DeleteRows();
    EXPECT_EQ(home.answers.texts(), QStringList {QStringLiteral("Удалить запись (записи)?")});
    EXPECT_EQ(names(form), (QStringList {QStringLiteral("Бета"), QStringLiteral("Гамма")}));
}

// Callers receive an ordered list of pairs, so the order of keys is checked along with the values.
// The same keys are read for both kinds, with the key of the other table set to 0.
TEST_F(FirmWindow, TheAnswerCarriesTheChosenPartyInItsOrderOfKeys)
{
    // The country name is taken from the reference database so that the expected text follows its
    // data. It must not be empty, or the comparison at the end would prove nothing.
    const QString germany = CurrencyDb::scalar(gReferenceDb.get(), QStringLiteral("SELECT KRNAIM FROM OKSMT WHERE KOD = '276'")).toString();
    ASSERT_FALSE(germany.isEmpty());
    ASSERT_TRUE(CurrencyDb::run(gVrkDb.get(), QStringLiteral("INSERT INTO RusFirm (Name, Adress, INN, OKPO, OKATO, KPP) "
                                                              "VALUES ('Альфа  \n ООО', 'Москва', '7701000001', "
                                                              "'11111111', '45286555000', '770101001')")));
    const qint32 foreign = inoFirm(QStringLiteral("Delta GmbH"), 0, QStringLiteral("7701000001"));
    NewFirmForm rus;
    rus.Load();
    rus.cmdOK_Click();
    ASSERT_TRUE(rus.OK);
    QStringList keys;
    for (const auto &item : rus.Response)
        keys << item.first;
    EXPECT_EQ(keys.join(QLatin1Char(',')),
              QStringLiteral("NAME,ADDRESS,OKPO,INN,CODE,OKATO,OGRN,BROKERCODE,BROKERDATE,REG_CARD_N,REG_CARD_D,ISREG,"
                             "KPP,INOFIRMID,COUNTRYCODE,COUNTRYNAME,DOCCODE,DOCNAME,DOCSERIA,DOCNUMBER,DOCORG,DOCDATE,"
                             "ITN,TRANSPLICNO,TRANSPLICDATE,POSTINDEX,REGION,CITY,STREET,HOME,STREETANDHOME,SOATO,"
                             "RUSFIRMID,PERSONID,RAILSTATIONCODE"));
    // The stored name has a run of blanks and a line break in it; the answer brings these down to
    // one blank.
    EXPECT_EQ(answer(rus, "NAME").toString(), QStringLiteral("Альфа ООО"));
    // Eleven digits are stored, and the answer carries the first five.
    EXPECT_EQ(answer(rus, "OKATO").toString(), QStringLiteral("45286"));
    EXPECT_EQ(answer(rus, "COUNTRYCODE").toString(), QStringLiteral("RU"));
    EXPECT_EQ(answer(rus, "ISREG").toInt(), 0);
    EXPECT_GT(answer(rus, "RUSFIRMID").toInt(), 0);

    NewFirmForm ino;
    ino.MainMode = 1;
    ino.ModeOptions = 1; // no kind selector
    ino.Load();
    ino.cmdOK_Click();
    ASSERT_TRUE(ino.OK);
    // This is the firm's own number from FirmINN. The INN column holds 7701000001, the partner's
    // number, and must not be given out as the foreign firm's.
    EXPECT_EQ(answer(ino, "INN").toString(), QStringLiteral("12-345"));
    EXPECT_EQ(answer(ino, "OKPO").toString(), QString());
    EXPECT_EQ(answer(ino, "INOFIRMID").toInt(), foreign);
    EXPECT_EQ(answer(ino, "RUSFIRMID").toInt(), 0);
    // The row stores the numeric code 276, while the answer gives the two-letter one.
    EXPECT_EQ(answer(ino, "COUNTRYCODE").toString(), QStringLiteral("DE"));
    EXPECT_EQ(answer(ino, "COUNTRYNAME").toString(), germany);
}

// ShowFirmPicker creates the window itself, so the test reaches it through the callback. The role
// ticks are collected there, while the window and its card still exist.
TEST_F(FirmWindow, ThePickerAnswersThroughTheSeamAndTheCardShowsTheRoles)
{
    const qint32 id = rusFirm(QStringLiteral("Альфа"), QString(), QString(), 2 | 8);
    rusFirm(QStringLiteral("Бета"));
    QList<bool> ticks;
    NewFirmForm::setAnswerer([&ticks](NewFirmForm &form) {
        for (const ClfCardControl::Shown &shown : form.card()->shownFields())
            if (shown.checkBox)
                ticks << static_cast<QCheckBox *>(shown.box)->isChecked();
        QTest::keyClick(form.grid(), Qt::Key_Return); // Enter chooses the row
    });
    NewFirmForm::Answer response;
    // The start values are passed as text pairs, the key included. NAME is the first key of the
    // answer, which is why the check below can use position 0.
    ASSERT_TRUE(ShowFirmPicker(0, 0, {{QStringLiteral("FIRMID"), QString::number(id)}}, response));
    EXPECT_EQ(response.value(0).second.toString(), QStringLiteral("Альфа"));
    // Перевозчик, Доверитель, Экспедитор, Отправитель, Получатель
    EXPECT_EQ(ticks, (QList<bool> {true, false, true, false, false}));
}

// A tick on the card changes one bit of WorkingID. Starting from 2 | 8, ticking the receiver adds
// 32 and unticking the carrier removes 2, which gives 40; bit 8 was not touched and must survive.
TEST_F(FirmWindow, ARoleTickedOnTheCardIsStoredInTheRow)
{
    const qint32 id = rusFirm(QStringLiteral("Альфа"), QString(), QString(), 2 | 8);
    NewFirmForm form;
    form.Load();
    form.cmdEdit_Click();
    QCheckBox *receiver = nullptr, *carrier = nullptr;
    for (const ClfCardControl::Shown &shown : form.card()->shownFields()) {
        if (shown.dataField == QLatin1String("IsReceiver"))
            receiver = static_cast<QCheckBox *>(shown.box);
        if (shown.dataField == QLatin1String("IsTransporter"))
            carrier = static_cast<QCheckBox *>(shown.box);
    }
    // Both boxes are found by field name, so a renamed field stops the test here and not with a
    // null pointer below.
    ASSERT_TRUE(receiver && carrier);
    ASSERT_TRUE(receiver->isEnabled());
    receiver->click();
    carrier->click();
    form.cmdEdit_Click(); // commits the row
    EXPECT_EQ(home.value(QStringLiteral("SELECT WorkingID FROM RusFirm WHERE RusFirmID = ?"), {id}).toInt(), 8 | 32);
}

// Switching on a loaded window has to replace the title, the rows and the set of visible columns,
// without a second call to Load by the caller.
TEST_F(FirmWindow, SwitchingTheKindShowsTheOtherTable)
{
    rusFirm(QStringLiteral("Альфа"));
    inoFirm(QStringLiteral("Delta"));
    NewFirmForm form;
    form.Load();
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Российские предприятия"));
    form.SwitchKind(1);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Иностранные предприятия"));
    EXPECT_EQ(names(form), QStringList {QStringLiteral("Delta")});
    int visible = 0;
    for (int c = 0; c < form.grid()->ColumnCount(); ++c)
        visible += form.grid()->Columns(c).Visible() ? 1 : 0;
    EXPECT_EQ(visible, 11); // 15 columns, 4 hidden
}

// A Russian firm needs an INN or a KPP, and a KPP already in the directory is refused. A foreign
// firm is entered by the INN of its Russian partner, and several may share one.
TEST_F(FirmWindow, AddingAFirmByItsNumbers)
{
    rusFirm(QStringLiteral("Альфа"), QStringLiteral("7701000001"));
    ASSERT_TRUE(CurrencyDb::run(gVrkDb.get(), QStringLiteral("UPDATE RusFirm SET KPP = '770101001', OKPO = '11111111'")));
    // One string for each dialog that will open, with its fields separated by "|". takeFirst needs
    // an entry, so the list must be as long as the number of dialogs expected.
    QStringList typed;
    frmAskParams::setAnswerer([&typed](frmAskParams &ask) {
        const QStringList values = typed.takeFirst().split(QLatin1Char('|'));
        // The fields to type into start at index 1, so the first typed value belongs to Text1[1].
        for (int i = 1; i < ask.Text1.size(); ++i)
            ask.Text1.at(i)->setText(values.value(i - 1));
        ask.OKButton->click();
    });
    auto rows = Recordset::open(*gVrkDb, QStringLiteral("SELECT * FROM RusFirm"), Recordset::Dynaset);
    // The first dialog returns two empty fields and is repeated after a message; the second
    // returns the KPP that "Альфа" already has, which ends the call with false.
    typed = {QStringLiteral("|"), QStringLiteral("|770101001")}; // both empty: asked again
    home.answers.push(MessageSeam::OK);
    home.answers.push(MessageSeam::OK);
    EXPECT_FALSE(mdlFirmsService::AddFirmRecord(0, *rows));
    EXPECT_EQ(home.answers.texts(),
              (QStringList {QStringLiteral("Необходимо ввести ИНН или КПП"),
                            QStringLiteral("Фирма с КПП 770101001 уже есть, и не может быть добавлена повторно.")}));
    typed = {QStringLiteral("7702000002|")};
    EXPECT_TRUE(mdlFirmsService::AddFirmRecord(0, *rows));
    // After a successful call the recordset stands on the new row, so its values can be read
    // straight away.
    EXPECT_EQ(rows->value(QStringLiteral("INN")).toString(), QStringLiteral("7702000002"));

    auto foreign = Recordset::open(*gVrkDb, QStringLiteral("SELECT * FROM InoFirm"), Recordset::Dynaset);
    typed = {QStringLiteral("7701000001"), QStringLiteral("7709999999"), QStringLiteral("7701000001")};
    // The partner's OKPO is looked up by the typed INN: 7701000001 gives 11111111. The unknown INN
    // between the two known ones must leave it empty and not repeat the previous value.
    for (const char *okpo : {"11111111", "", "11111111"}) {
        EXPECT_TRUE(mdlFirmsService::AddFirmRecord(1, *foreign));
        EXPECT_EQ(foreign->value(QStringLiteral("OKPO")).toString(), QString::fromUtf8(okpo));
    }
    EXPECT_EQ(home.value(QStringLiteral("SELECT COUNT(*) FROM InoFirm")).toInt(), 3);
}

} // namespace

// The way to a firm's bank accounts stays in the window but ends hidden after
// every load, in every kind of firm.
TEST_F(FirmWindow, TheAccountListEndsHiddenInEveryKind)
{
    rusFirm(QStringLiteral("Альфа"), QStringLiteral("7701234567"));
    NewFirmForm form;
    form.Load();
    // isVisible is false for any widget in a window that is not shown, so without this call the
    // checks below could not fail.
    form.show();
    auto *button = form.findChild<QPushButton *>(QStringLiteral("cmdAccount"));
    auto *item = form.findChild<QAction *>(QStringLiteral("mnuAccount"));
    ASSERT_TRUE(button && item);
    EXPECT_EQ(button->text(), QStringLiteral("Список счетов"));
    // Kind 0 comes twice, so the switch back to Russian firms is covered as well as the first
    // load.
    for (int kind : {0, 1, 2, 0}) {
        // Adds the kind to any failure message inside the loop.
        SCOPED_TRACE(kind);
        form.SwitchKind(kind);
        EXPECT_FALSE(button->isVisible());
        EXPECT_FALSE(item->isVisible());
    }
}
