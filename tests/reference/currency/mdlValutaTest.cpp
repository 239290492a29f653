/*
 * Checks the currency functions against real tables: conversion, code lookups, the start-up fill
 * and the writing and reading of archived rates. Rates live in two places, the workplace's current
 * list (VAL_LOCAL, one row per currency) and the archive (VALUTA, one row per currency and date),
 * and ReadCurrencyCourses carries them from the archive to the list. CurrencyHome has to be
 * created first in a test, since the functions work on the databases and registry settings it
 * prepares. A rule that recurs here is that Saturday's rates also serve the Sunday and Monday
 * after it.
 */
#include "reference/currency/CurrencyHome.h"

#include "reference/currency/CurrencyDb.h"
#include "reference/currency/mdlValuta.h"
#include "reference/currency/mdlValutaAdd.h"

#include "shell/commands/StructureUpgrade.h"
#include "shell/databases/ProgramDatabases.h"

#include "foundation/db/Database.h"
#include "foundation/registry/clsRegistry.h"

#include <gtest/gtest.h>

using namespace mdlValuta;

namespace {

// The Monday comes two days after the Saturday below, so a rate archived on kSaturday is the one
// expected for kMonday.
const QDate kMonday(2026, 12, 21);
const QDate kSaturday(2026, 12, 19);

// Drops the two coefficients that ConvertValuta also returns. An empty date means the current
// rates of the list; a date given as text means the archive.
double convert(double sum, const QString &from, const QString &to, const QString &date = QString(), int digits = 2)
{
    double fromCoeff = 0;
    double toCoeff = 0;
    return ConvertValuta(sum, from, to, fromCoeff, toCoeff, digits, date);
}

} // namespace

TEST(mdlValutaAdd, RoubleCodesAndTheCodesOfTheSettings)
{
    CurrencyHome home;
    // An empty or too short code counts as the rouble, so a missing currency is treated as
    // roubles. The placeholder 000 does not.
    for (const auto &[code, rouble] : std::initializer_list<std::pair<const char *, bool>> {
             {"", true}, {"64", true}, {"643", true}, {"810", true}, {"840", false}, {"000", false}})
        EXPECT_EQ(mdlValutaAdd::IsRouble(QString::fromLatin1(code)), rouble) << code;
    const QString key = mdlValutaAdd::CurrencyKey();
    EXPECT_EQ(mdlValutaAdd::GetRubCode(), QStringLiteral("643"));
    Registry().PutString(HKEY_CURRENT_USER, key, QStringLiteral("RUB2"), QStringLiteral("810"));
    EXPECT_EQ(mdlValutaAdd::GetRubCode(), QStringLiteral("810"));
    // The setting is obeyed only while it holds a rouble code: 810 was taken above, but 978 is the
    // euro, so the answer falls back to 643.
    Registry().PutString(HKEY_CURRENT_USER, key, QStringLiteral("RUB2"), QStringLiteral("978"));
    EXPECT_EQ(mdlValutaAdd::GetRubCode(), QStringLiteral("643"));
    EXPECT_EQ(mdlValutaAdd::GetUsdCode(), QStringLiteral("840"));
    // The fallback passed here is empty, so 840 must really be stored in the registry.
    EXPECT_EQ(Registry().GetValueAsString(HKEY_CURRENT_USER, key, QStringLiteral("USD"), QString()), QStringLiteral("840"));
}

TEST(ValutaClass, ReloadsFromTheWorkplacesListAndFallsBackToTheClassifier)
{
    CurrencyHome home;
    home.setLocal(QStringLiteral("392"), 62.5, 100, kMonday);
    ValutaClass yen;
    yen.setCode(QStringLiteral("392"));
    // The coefficient is the rate for one unit: 62.5 / 100 = 0.625.
    EXPECT_DOUBLE_EQ(yen.Coeff(), 0.625);
    EXPECT_EQ(yen.CourseDate(), QStringLiteral("21.12.2026"));
    EXPECT_EQ(yen.ABR(false), QStringLiteral("JPY"));
    EXPECT_TRUE(yen.IsValidCode());
    yen.setCode(QStringLiteral("39")); // ignored
    EXPECT_EQ(yen.Code(), QStringLiteral("392"));
    ValutaClass other; // in the classifier, not in the list
    other.setCode(QStringLiteral("008"));
    // With no row in the list there is no rate, so the coefficient is 1. The letter code still
    // comes from the classifier, but IsValidCode asks for a row in the list.
    EXPECT_DOUBLE_EQ(other.Coeff(), 1);
    EXPECT_EQ(other.ABR(false), QStringLiteral("ALL"));
    EXPECT_FALSE(other.IsValidCode());
    ValutaClass rouble;
    rouble.setCode(QStringLiteral("643"));
    EXPECT_EQ(rouble.ABR(true), QStringLiteral("РУБ"));
}

TEST(mdlValuta, ConvertsAtTheCurrentRatesAndAtTheRatesOfADate)
{
    CurrencyHome home;
    home.setLocal(QStringLiteral("203"), 2500, 100, kMonday); // 25 roubles a crown
    home.setLocal(QStringLiteral("840"), 90, 1, kMonday);
    // The same currency on both sides, or two rouble codes as in the next line, gives the sum back
    // without using a rate.
    EXPECT_DOUBLE_EQ(convert(100, QStringLiteral("840"), QStringLiteral("840")), 100);
    EXPECT_DOUBLE_EQ(convert(100, QStringLiteral("643"), QStringLiteral("810")), 100);
    EXPECT_DOUBLE_EQ(convert(0, QStringLiteral("840"), QStringLiteral("643")), 0);
    EXPECT_DOUBLE_EQ(convert(10, QStringLiteral("203"), QStringLiteral("643")), 250);
    // Goes through roubles: 100 × 90 / 25 = 360.
    EXPECT_DOUBLE_EQ(convert(100, QStringLiteral("840"), QStringLiteral("203")), 360);
    EXPECT_DOUBLE_EQ(convert(7, QStringLiteral("999"), QStringLiteral("643")), 7); // not in the list: coefficient 1
    EXPECT_DOUBLE_EQ(convert(1, QStringLiteral("840"), QStringLiteral("643"), QString(), 0), 90);
    // The nearest double to 2.675 lies slightly below it, so plain rounding could give 2.67. The
    // line also shows that a sum is rounded even when no conversion takes place.
    EXPECT_DOUBLE_EQ(convert(2.675, QStringLiteral("643"), QStringLiteral("643")), 2.68); // half away from zero

    home.archive(QStringLiteral("978"), kSaturday, 100);
    home.archive(QStringLiteral("978"), QDate(2026, 12, 22), 101);
    home.archive(QStringLiteral("826"), QDate(2026, 12, 22), 120, 0); // a nominal of 0 counts as 1
    // Sunday 20 and Monday 21 have no rate of their own and take Saturday's 100, while Tuesday 22
    // uses its own 101.
    EXPECT_DOUBLE_EQ(convert(1, QStringLiteral("978"), QStringLiteral("643"), QStringLiteral("20.12.2026")), 100);
    EXPECT_DOUBLE_EQ(convert(1, QStringLiteral("978"), QStringLiteral("643"), QStringLiteral("21.12.2026")), 100);
    EXPECT_DOUBLE_EQ(convert(1, QStringLiteral("978"), QStringLiteral("643"), QStringLiteral("22.12.2026")), 101);
    EXPECT_DOUBLE_EQ(convert(1, QStringLiteral("826"), QStringLiteral("643"), QStringLiteral("22.12.2026")), 120);
    // Wednesday 23 does not borrow Tuesday's rate, as only the weekend is bridged. A missing rate
    // is reported as -1, a value no real rate can have.
    EXPECT_DOUBLE_EQ(GetCourseOnDate(QStringLiteral("978"), QDate(2026, 12, 23), false), -1);
}

TEST(mdlValuta, LetterCodesShortNamesAndCodesByLetters)
{
    CurrencyHome home;
    // The first flag asks for the Russian letters of the rouble, and the second, used for 978
    // below, for those of the euro.
    EXPECT_EQ(GetValutaAbr(QStringLiteral("643"), true, false, false), QStringLiteral("РУБ"));
    EXPECT_EQ(GetValutaAbr(QStringLiteral("643"), false, false, false), QStringLiteral("RUB"));
    EXPECT_EQ(GetValutaAbr(QStringLiteral("978"), false, true, false), QStringLiteral("ЕВРО"));
    // An incomplete code gives an empty string, not the nearest match.
    EXPECT_EQ(GetValutaAbr(QStringLiteral("97"), false, false, false), QString());
    EXPECT_EQ(GetValutaAbr(QStringLiteral("974"), false, false, false), QString()); // no longer valid
    EXPECT_EQ(GetValutaAbr(QStringLiteral("756"), false, false, false), QStringLiteral("CHF"));
    EXPECT_EQ(GetValutaShortName(QStringLiteral("840")), QStringLiteral("ДОЛЛ.США"));
    // The short name can also be read from the registry, stored under the currency's code.
    EXPECT_EQ(Registry().GetValueAsString(HKEY_CURRENT_USER,
                                          mdlValutaAdd::CurrencyKey() + QStringLiteral("\\СОКРАЩЕННЫЕ НАИМЕНОВАНИЯ"),
                                          QStringLiteral("840"), QString()),
              QStringLiteral("ДОЛЛ.США"));
    // RUR is the rouble's former letter code and has to lead to 643 as well.
    EXPECT_EQ(GetCodeByAbr(QStringLiteral("RUR")), QStringLiteral("643"));
    EXPECT_EQ(GetCodeByAbr(QStringLiteral("EUR")), QStringLiteral("978"));
    EXPECT_EQ(GetCodeByAbr(QStringLiteral("CHF")), QStringLiteral("756"));
}

TEST(mdlValuta, TheStartUpFillsTheListOnceAndRestoresThePlaceholder)
{
    CurrencyHome home; // ran AddNewValuta once
    const int listed = home.value(QStringLiteral("SELECT COUNT(*) FROM VAL_LOCAL WHERE WorkPlace = '01'")).toInt();
    // Without a reference database the expected count is 0, so scalar is not called on a null
    // pointer. The check for more than 40 rows then keeps two empty lists from passing as equal.
    EXPECT_EQ(listed, gReferenceDb ? CurrencyDb::scalar(gReferenceDb.get(), QStringLiteral("SELECT COUNT(*) FROM VAL_KURS")).toInt() : 0);
    EXPECT_GT(listed, 40);
    const int archived = home.archiveRows();
    // Spoils the placeholder's rate. The second start-up must set it back to 1 and yet add no row
    // to the list or the archive.
    CurrencyDb::run(&home.vrk(), QStringLiteral("UPDATE VAL_LOCAL SET OKURS = 5 WHERE KOD = '000'"));
    AddNewValuta(false);
    EXPECT_EQ(home.value(QStringLiteral("SELECT COUNT(*) FROM VAL_LOCAL WHERE WorkPlace = '01'")).toInt(), listed);
    EXPECT_EQ(home.archiveRows(), archived);
    EXPECT_DOUBLE_EQ(home.value(QStringLiteral("SELECT OKURS FROM VAL_LOCAL WHERE KOD = '000'")).toDouble(), 1);
}

TEST(mdlValuta, TheArchiveHoldsOneRatePerCurrencyAndDate)
{
    CurrencyHome home;
    // Fixes the currency and the day, so the calls below differ just in rate, nominal and letter
    // code.
    const auto write = [&](double rate, int kol, const QString &abr) {
        return WriteRateToArchive(&home.vrk(), RateRecord {QStringLiteral("756"), abr, kol, rate, kMonday});
    };
    EXPECT_TRUE(write(95.5, 1, QString()));
    // Writing the same rate again succeeds but adds no row.
    EXPECT_TRUE(write(95.5, 1, QString()));
    EXPECT_EQ(home.archiveRows(QStringLiteral("756")), 2); // the placeholder row of 2000 and this one
    // The record came without a letter code, and the stored row has one all the same.
    EXPECT_EQ(home.value(QStringLiteral("SELECT BUK FROM VALUTA WHERE KOD = '756' AND DATA = ?"), {kMonday}).toString(),
              QStringLiteral("CHF"));
    // A different rate for the same day corrects the row in place. Its nominal stays 1, although
    // this record gives 10.
    EXPECT_TRUE(write(96, 10, QStringLiteral("CHF")));
    EXPECT_DOUBLE_EQ(home.value(QStringLiteral("SELECT OKURS FROM VALUTA WHERE KOD = '756' AND DATA = ?"), {kMonday}).toDouble(), 96);
    EXPECT_EQ(home.value(QStringLiteral("SELECT KOL FROM VALUTA WHERE KOD = '756' AND DATA = ?"), {kMonday}).toInt(), 1);
    // an empty letter code is filled even when the rate is the same
    home.archive(QStringLiteral("208"), kMonday, 14);
    EXPECT_TRUE(WriteRateToArchive(&home.vrk(), RateRecord {QStringLiteral("208"), QStringLiteral("DKK"), 1, 14, kMonday}));
    EXPECT_EQ(home.value(QStringLiteral("SELECT BUK FROM VALUTA WHERE KOD = '208' AND DATA = ?"), {kMonday}).toString(),
              QStringLiteral("DKK"));
    const int before = home.archiveRows();
    // Five records that must be refused: the rouble itself, the placeholder, a zero rate, a zero
    // nominal and an empty code. The row count afterwards proves that a refusal writes nothing.
    for (const RateRecord &bad : {RateRecord {QStringLiteral("643"), {}, 1, 1, kMonday},
                                  RateRecord {QStringLiteral("000"), {}, 1, 1, kMonday},
                                  RateRecord {QStringLiteral("840"), {}, 1, 0, kMonday},
                                  RateRecord {QStringLiteral("840"), {}, 0, 90, kMonday},
                                  RateRecord {QString(), {}, 1, 90, kMonday}})
        EXPECT_FALSE(WriteRateToArchive(&home.vrk(), bad)) << bad.Code.toStdString();
    EXPECT_EQ(home.archiveRows(), before);
}

TEST(mdlValuta, TwoWorkstationsSavingTheSameRatesAddOneRow)
{
    CurrencyHome home;
    // A second connection to the same file stands for the other workstation. It has to notice the
    // row written through the first one and still report success.
    Database other;
    ASSERT_TRUE(other.open(home.vrk().fileName()));
    const RateRecord rate {QStringLiteral("840"), QStringLiteral("USD"), 1, 90.1, kMonday};
    EXPECT_TRUE(WriteRateToArchive(&home.vrk(), rate));
    EXPECT_TRUE(WriteRateToArchive(&other, rate));
    EXPECT_EQ(home.value(QStringLiteral("SELECT COUNT(*) FROM VALUTA WHERE KOD = '840' AND DATA = ?"), {kMonday}).toInt(), 1);
}

TEST(mdlValuta, TheRatesOfAMondayAreFoundOnTheSaturdayBefore)
{
    CurrencyHome home;
    EXPECT_FALSE(CheckCoursesOnDate(kMonday));
    // Without a code the check wants the dollar, the euro and the pound together; with a code,
    // that one currency is enough.
    for (const char *code : {"840", "978"})
        home.archive(QLatin1String(code), kSaturday, 90);
    EXPECT_FALSE(CheckCoursesOnDate(kMonday)); // the pound is still missing
    EXPECT_TRUE(CheckCoursesOnDate(kMonday, QStringLiteral("840")));
    home.archive(QStringLiteral("826"), kSaturday, 120);
    EXPECT_TRUE(CheckCoursesOnDate(kMonday));
    EXPECT_TRUE(CheckCoursesOnDate(QDate(2026, 12, 20)));
    // Tuesday is too far from the Saturday and needs rates of its own.
    EXPECT_FALSE(CheckCoursesOnDate(QDate(2026, 12, 22)));
}

TEST(mdlValuta, ReadingTheArchiveRatesOfADate)
{
    CurrencyHome home;
    // Each currency below is a separate case for the read of Monday 21. The pound gets no rate at
    // all, and the read still succeeds, although CheckCoursesOnDate would want it.
    home.archive(QStringLiteral("840"), kSaturday, 90, 1, QStringLiteral("USD"));
    home.archive(QStringLiteral("978"), kSaturday, 100);
    home.archive(QStringLiteral("392"), QDate(2026, 12, 10), 60, 100);  // since the month began
    home.archive(QStringLiteral("756"), QDate(2026, 12, 10), 95);
    home.setLocal(QStringLiteral("756"), 97, 2, QDate(2026, 12, 18));   // its own rate is good and recent
    home.archive(QStringLiteral("208"), QDate(2026, 12, 24), 15);       // set after the date: never taken
    home.archive(QStringLiteral("124"), QDate(2026, 11, 20), 66);       // before the month: not taken
    ASSERT_TRUE(ReadCurrencyCourses(kMonday, false));
    const auto local = [&](const char *code, const char *column) {
        return home.value(QStringLiteral("SELECT ") + QLatin1String(column)
                              + QStringLiteral(" FROM VAL_LOCAL WHERE WorkPlace = '01' AND KOD = ?"),
                          {QLatin1String(code)});
    };
    // The rate archived on Saturday 19 enters the list dated Monday 21, the day that was asked
    // for.
    EXPECT_DOUBLE_EQ(local("840", "OKURS").toDouble(), 90);
    EXPECT_EQ(CurrencyDb::toDate(local("840", "DATA")), kMonday);
    EXPECT_DOUBLE_EQ(local("392", "OKURS").toDouble(), 60);
    // The nominal has to travel with the rate: 60 without its 100 would make the yen a hundred
    // times dearer.
    EXPECT_DOUBLE_EQ(local("392", "KOL").toDouble(), 100);
    // The list's 97 of 18 December is newer than the archived 95 of the 10th, so it stays and only
    // its date moves to Monday.
    EXPECT_DOUBLE_EQ(local("756", "OKURS").toDouble(), 97);
    EXPECT_EQ(CurrencyDb::toDate(local("756", "DATA")), kMonday);
    // Nothing suitable was found for 208 and 124, so both keep the rate of 1 they started with.
    EXPECT_DOUBLE_EQ(local("208", "OKURS").toDouble(), 1);
    EXPECT_DOUBLE_EQ(local("124", "OKURS").toDouble(), 1);
    // The rouble has no archived rate, but its row is dated with the others.
    EXPECT_EQ(CurrencyDb::toDate(local("643", "DATA")), kMonday);
    // The shared dollar object is refreshed by the read, so later conversions do not use its old
    // rate.
    EXPECT_DOUBLE_EQ(gValutaUSD().Coeff(), 90);
    // Thursday 17 lies before the archived dollar and euro rates, and a later rate is not used for
    // an earlier day.
    EXPECT_FALSE(ReadCurrencyCourses(QDate(2026, 12, 17), false));
}

TEST(mdlValuta, MonthlyRatesAreThereWhenEveryUnloadedCurrencyHasARateThisMonth)
{
    CurrencyHome home;
    // Cuts the list down so that the crown (203) and the yen (392) are the two currencies whose
    // monthly rates are still in question.
    CurrencyDb::run(&home.vrk(), QStringLiteral("DELETE FROM VAL_LOCAL WHERE KOD NOT IN ('000','643','840','978','203','392')"));
    EXPECT_FALSE(MonthlyCoursesLoaded(kMonday));
    // A rate of the 1st is enough for the whole month.
    home.archive(QStringLiteral("203"), QDate(2026, 12, 1), 3.5);
    EXPECT_FALSE(MonthlyCoursesLoaded(kMonday)); // the yen still has its placeholder
    // The last day of November counts for December too, so the month's rates may be set one day
    // ahead.
    home.archive(QStringLiteral("392"), QDate(2026, 11, 30), 60, 100);
    EXPECT_TRUE(MonthlyCoursesLoaded(kMonday));
}

TEST(mdlValuta, ARateWrittenIntoAnotherDatabaseCorrectsItsRowOrAddsOne)
{
    CurrencyHome home;
    Database other;
    ASSERT_TRUE(other.open(home.filePath(QStringLiteral("OTHER.db")), Database::Options {false, false, true}));
    // This table has no column for the letter code, so the function must manage with these four.
    ASSERT_TRUE(other.executeScript(QStringLiteral("CREATE TABLE VALUTA (KOD VARCHAR(3), KOL DOUBLE, OKURS DOUBLE, DATA DATETIME)")));
    const RateRecord rate {QStringLiteral("840"), QString(), 1, 90, kMonday};
    EXPECT_TRUE(CurrencyToValutaDatabase(&other, rate));
    EXPECT_TRUE(CurrencyToValutaDatabase(&other, RateRecord {QStringLiteral("840"), QString(), 1, 91, kMonday}));
    // A zero rate is refused, and the 91 written before it stays.
    EXPECT_FALSE(CurrencyToValutaDatabase(&other, RateRecord {QStringLiteral("840"), QString(), 1, 0, kMonday}));
    // One string checks both facts: a single row, holding the corrected rate.
    EXPECT_EQ(CurrencyDb::scalar(&other, QStringLiteral("SELECT COUNT(*) || '/' || MAX(OKURS) FROM VALUTA")).toString(),
              QStringLiteral("1/91.0"));
}

TEST(mdlValuta, AnOlderReferenceDatabaseGetsTheCurrencyTablesWithTheirRows)
{
    CurrencyHome home;
    for (const char *name : {"NSI", "VRK"}) {
        const QString path = home.filePath(QLatin1String(name) + QStringLiteral("_OLD.db"));
        {
            // The block ends the connection before StructureUpgrade works on the same file.
            Database old;
            ASSERT_TRUE(old.open(path, Database::Options {false, false, true}));
            ASSERT_TRUE(old.executeScript(QStringLiteral(
                "CREATE TABLE Config (Major SMALLINT, Minor SMALLINT, Revision SMALLINT); INSERT INTO Config VALUES (1, 0, 0)")));
        }
        // The database from the home folder serves as the model, and the old file, which holds
        // nothing but its version table, is brought up to it.
        ASSERT_TRUE(StructureUpgrade::run(home.filePath(QStringLiteral("SMP_") + QLatin1String(name) + QStringLiteral(".MDB")),
                                          path).ok) << name;
    }
    Database nsi;
    ASSERT_TRUE(nsi.open(home.filePath(QStringLiteral("NSI_OLD.db"))));
    EXPECT_EQ(CurrencyDb::scalar(&nsi, QStringLiteral("SELECT BUK FROM VALNAME WHERE KOD = '840'")).toString(), QStringLiteral("USD"));
    // The upgrade brings the rows as well as the tables; an empty VAL_KURS would leave the
    // start-up with no currencies to list.
    EXPECT_GT(CurrencyDb::scalar(&nsi, QStringLiteral("SELECT COUNT(*) FROM VAL_KURS")).toInt(), 40);
    Database vrk;
    ASSERT_TRUE(vrk.open(home.filePath(QStringLiteral("VRK_OLD.db"))));
    EXPECT_TRUE(vrk.indexNames(QStringLiteral("VALUTA")).contains(QStringLiteral("VALUTA_KOD_DATA"), Qt::CaseInsensitive));
    // The first insert succeeds and the identical second one fails, so the index is unique on code
    // and date. That lets the database itself keep to one rate per currency and day.
    EXPECT_TRUE(CurrencyDb::run(&vrk, QStringLiteral("INSERT INTO VALUTA (KOD, DATA) VALUES ('840', '2026-12-21 00:00:00')")));
    EXPECT_FALSE(CurrencyDb::run(&vrk, QStringLiteral("INSERT INTO VALUTA (KOD, DATA) VALUES ('840', '2026-12-21 00:00:00')")));
}
