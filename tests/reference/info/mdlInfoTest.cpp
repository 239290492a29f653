/*
 * Tests the look-ups of customs offices, countries, currencies, units and stations in mdlInfo, and
 * the customs code masks in mdlEditAuto. Each test gets a new database built from the NSI script
 * and opened as the global gReferenceDb, and adds or changes rows where the script's own are not
 * enough. The date set on the home decides whether customs codes have five or eight characters.
 * Questions to the user are answered from a prepared queue, which also records what was shown.
 * After each test the database is closed and no failure may be left pending.
 */
#include "reference/info/CustomsCodeMasks.h"
#include "reference/info/mdlInfo.h"

#include "reference/currency/CurrencyDb.h"

#include "shell/commands/SchemaTemplates.h"
#include "shell/databases/ProgramDatabases.h"

#include "foundation/db/Database.h"
#include "foundation/errors/PendingError.h"

#include "support/ScriptedAnswerer.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

namespace {

// The program's reference database, fresh from its script, as the look-ups' gReferenceDb.
class mdlInfoTest : public ::testing::Test
{
protected:
    // The file must be created before it is opened, and the global must be set before a test runs
    // a look-up or an insert.
    void SetUp() override
    {
        const QString file = home.filePath(QStringLiteral("NSI.db"));
        ASSERT_TRUE(SchemaTemplates::createFromScript(QStringLiteral("NSI"), file));
        gReferenceDb = std::make_unique<Database>();
        ASSERT_TRUE(gReferenceDb->open(file));
        // The answer to the conversion question is remembered outside the fixture, so without this
        // a ticked answer of one test would silence the question in another.
        mdlInfo::ResetConvertCustomsCodeAnswer();
    }
    void TearDown() override
    {
        // Closed here, while home still exists, because the database file lies in its folder.
        gReferenceDb.reset();
        // Look-ups that fail on a missing table or a broken condition are part of these tests, and
        // they have to clear their own error.
        EXPECT_FALSE(PendingError::isSet()) << "a look-up left a failure behind";
    }

    // A failed ASSERT returns from this helper alone. The test goes on, with the SQL text in the
    // failure message.
    static void run(const QString &sql, const QVariantList &values = {})
    {
        ASSERT_TRUE(CurrencyDb::run(gReferenceDb.get(), sql, values)) << sql.toStdString();
    }
    // Ties one more office to a station. The station's name is the same in each row, since the
    // tests don't compare it.
    static void addStationOffice(const QString &station, const QString &code)
    {
        run(QStringLiteral("INSERT INTO gd_stan (KODSTAN, NAMESTAN, CODE) VALUES (?, 'Станция', ?)"), {station, code});
    }

    TempHome home;
    ScriptedAnswerer answers;
};

// CustomsPrefixLength gives the number of places at the end that make up the post, not the length
// of what stands before them. For KG it is 4, so 10216100 keeps 1021 and gets ####, and without a
// code the template for houses is ####0000. With AM's 8 nothing of the code is kept. An empty
// country counts as RU.
TEST_F(mdlInfoTest, CustomsCodesHaveTheTrailingPostPlacesOfTheirCountry)
{
    using namespace mdlEditAuto;
    const struct { const char *country; int prefix; const char *mask; const char *withCode; const char *houses; } rows[] = {
        {"RU", 3, "########", "10216###", "#####000"},
        {"", 3, "########", "10216###", "#####000"},
        {"BY", 3, "112#####", "10216###", "#####000"},
        {"KZ", 2, "398#####", "102161##", "######00"},
        {"KG", 4, "4#####00", "1021####", "####0000"},
        {"AM", 8, "########", "########", "00000000"},
    };
    for (const auto &r : rows) {
        const QString country = QString::fromLatin1(r.country);
        EXPECT_EQ(CustomsPrefixLength(country), r.prefix) << r.country;
        EXPECT_EQ(CustomsCodeMask(country), QString::fromLatin1(r.mask)) << r.country;
        EXPECT_EQ(CustomsCodeTemplate(country, QStringLiteral("10216100")), QString::fromLatin1(r.withCode)) << r.country;
        EXPECT_EQ(CustomsCodeTemplate(country, QString()), QString::fromLatin1(r.houses)) << r.country;
    }
}

// The length follows the current date, with the border between 31.12.2001 and 1.1.2002. The field
// name and the mask have to change with it: five characters go with KODT, eight with CODE.
TEST_F(mdlInfoTest, CodesHaveFiveCharactersUpTo2001)
{
    home.setNow(QDateTime(QDate(2001, 12, 31), QTime(12, 0)));
    EXPECT_EQ(mdlInfo::CustomsCodeLen(), 5);
    EXPECT_EQ(mdlInfo::CustomsCodeField(), QStringLiteral("KODT"));
    EXPECT_EQ(mdlEditAuto::CustomsCodeMask(QStringLiteral("RU")), QStringLiteral("#####"));
    home.setNow(QDateTime(QDate(2002, 1, 1), QTime(12, 0)));
    EXPECT_EQ(mdlInfo::CustomsCodeLen(), 8);
    EXPECT_EQ(mdlInfo::CustomsCodeField(), QStringLiteral("CODE"));
}

// The post places are replaced by zeros, and the result counts only if such an office exists:
// 10216100 becomes 10216000, but 10999100 comes back unchanged. A code that is already a house, or
// is empty, stays as it is.
TEST_F(mdlInfoTest, TheHeadOfAPostIsItsCustomsHouseWhenTheClassifierKnowsIt)
{
    using mdlEditAuto::HeadCustomsCode;
    EXPECT_EQ(HeadCustomsCode(QStringLiteral("RU"), QStringLiteral("10216100")), QStringLiteral("10216000"));
    EXPECT_EQ(HeadCustomsCode(QString(), QStringLiteral("10005020")), QStringLiteral("10005000"));
    EXPECT_EQ(HeadCustomsCode(QStringLiteral("RU"), QStringLiteral("10216000")), QStringLiteral("10216000"));
    EXPECT_EQ(HeadCustomsCode(QStringLiteral("RU"), QStringLiteral("10999100")), QStringLiteral("10999100"))
        << "no office 10999000";
    EXPECT_EQ(HeadCustomsCode(QStringLiteral("RU"), QString()), QString());
    // Kazakh posts keep two places, Kyrgyz four: the house of the same code differs by country.
    run(QStringLiteral("INSERT INTO KTAM1 (Counter, CODE, NamT, STRANA2) VALUES (900, '39851000', 'Таможня КЗ', 'KZ')"));
    // Both offices are needed in the table, because a head that isn't found would return 39851234
    // itself and hide the difference between the countries.
    run(QStringLiteral("INSERT INTO KTAM1 (Counter, CODE, NamT, STRANA2) VALUES (901, '39851200', 'Пост КЗ', 'KZ')"));
    // With no country given, the code itself decides. 398 at the start means Kazakhstan, so two
    // places are zeroed and the head is 39851200. Told RU, the same code loses three places and
    // gives 39851000.
    EXPECT_EQ(HeadCustomsCode(QString(), QStringLiteral("39851234")), QStringLiteral("39851200"));
    EXPECT_EQ(HeadCustomsCode(QStringLiteral("RU"), QStringLiteral("39851234")), QStringLiteral("39851000"));
}

// The guess follows the masks of the countries: 112 at the start is BY, 398 is KZ, and a 4 at the
// start with 00 at the end is KG. So 41234500 is KG but 41234567 falls back to RU, as do an
// unknown code and an empty one.
TEST_F(mdlInfoTest, AnOfficeCountryIsTheClassifiersOrGuessedFromTheCodesForm)
{
    const struct { const char *code; const char *country; } rows[] = {
        {"10216000", "RU"}, {"11200000", "BY"}, {"11299999", "BY"}, {"39812345", "KZ"},
        {"41234500", "KG"}, {"41234567", "RU"}, {"10999999", "RU"}, {"", "RU"},
    };
    for (const auto &r : rows)
        EXPECT_EQ(mdlInfo::GetCustomsCountry(QString::fromLatin1(r.code)), QString::fromLatin1(r.country)) << r.code;
    EXPECT_EQ(mdlInfo::GetCustomsName(QStringLiteral("10216000")), QStringLiteral("Балтийская таможня"));
    // The name is found whatever the case of its Cyrillic letters.
    EXPECT_EQ(mdlInfo::GetCustomsCode(QStringLiteral("балтийская ТАМОЖНЯ")), QStringLiteral("10216000"));
    EXPECT_TRUE(answers.shown().isEmpty());
}

TEST_F(mdlInfoTest, OneValueIsReadByItsKeyFromTheUnionsEditionWhereThereIsOne)
{
    using mdlInfo::GetNsiValue;
    // The new name is written to [EDIZM New] alone, so it can come back for EDIZM only if the
    // look-up turns to that edition.
    run(QStringLiteral("UPDATE [EDIZM New] SET KRNAIM = 'ШТУКА' WHERE KOD = '796'"));
    EXPECT_EQ(GetNsiValue(QStringLiteral("EDIZM"), QStringLiteral("KOD"), QStringLiteral("796"), QStringLiteral("KRNAIM")),
              QStringLiteral("ШТУКА"));
    EXPECT_EQ(mdlInfo::GetUnitName(QStringLiteral("796")), QStringLiteral("ШТУКА"));
    // A table name in brackets and small letters has to be understood as well.
    EXPECT_EQ(GetNsiValue(QStringLiteral("[oksmt now]"), QStringLiteral("ABC2"), QStringLiteral("DE"),
                          QStringLiteral("KRNAIM")),
              QStringLiteral("Германия"));
    // The apostrophe in the key must reach the query as part of the value and not end the text
    // there.
    EXPECT_EQ(GetNsiValue(QStringLiteral("OKSMT"), QStringLiteral("KRNAIM"), QStringLiteral("Кот д'Ивуар"),
                          QStringLiteral("ABC2")),
              QStringLiteral("CI"));
    // The comma is taken as the decimal sign, so 1,0 finds the row with Counter 1.
    EXPECT_EQ(GetNsiValue(QStringLiteral("KTAM1"), QStringLiteral("Counter"), QStringLiteral("1,0"),
                          QStringLiteral("CODE")),
              QStringLiteral("10000000")) << "a numeric key is read as a number";
    // The last argument is a further condition on the row besides the key, here ruling out office
    // 10005000.
    EXPECT_EQ(GetNsiValue(QStringLiteral("KTAM1"), QStringLiteral("NAM1T"), QStringLiteral("Шереметьевская"),
                          QStringLiteral("CODE"), QStringLiteral("CODE <> '10005000'")),
              QStringLiteral("10005020"));
    // Further fields are read from the same row and stored in the order they were asked for, so
    // the list is given one place for each of the two.
    QVariantList values(2);
    EXPECT_EQ(GetNsiValue(QStringLiteral("OKSMT"), QStringLiteral("ABC2"), QStringLiteral("BY"), QStringLiteral("KOD"),
                          QString(), nullptr, {QStringLiteral("ABC3"), QStringLiteral("KRNAIM")}, &values),
              QStringLiteral("112"));
    EXPECT_EQ(values, (QVariantList {QStringLiteral("BLR"), QStringLiteral("Беларусь")}));
    // Nothing to find, or nothing to read: the empty text and no message.
    EXPECT_EQ(GetNsiValue(QStringLiteral("OKSMT"), QStringLiteral("ABC2"), QStringLiteral("  "), QStringLiteral("KOD")), QString());
    // A missing table, a missing field and a broken condition all look the same to the caller as a
    // value that isn't there, so an empty result doesn't tell why.
    EXPECT_EQ(GetNsiValue(QStringLiteral("NOSUCH"), QStringLiteral("ABC2"), QStringLiteral("DE"), QStringLiteral("KOD")), QString());
    EXPECT_EQ(GetNsiValue(QStringLiteral("OKSMT"), QStringLiteral("NOSUCH"), QStringLiteral("DE"), QStringLiteral("KOD")), QString());
    EXPECT_EQ(GetNsiValue(QStringLiteral("OKSMT"), QStringLiteral("ABC2"), QStringLiteral("DE"), QStringLiteral("KOD"),
                          QStringLiteral("broken (")),
              QString());
    EXPECT_TRUE(answers.shown().isEmpty());
}

// One code is brought in line with the other. Preference 1 lets the letters win, 2 the number, and
// 0 just fills whichever is empty. The result names the side that won, so 643 with DE and
// preference 1 gives 276 and returns 1. With preference 0 two filled codes are left alone even if
// they disagree, and unknown letters such as QQ change nothing and return 0.
TEST_F(mdlInfoTest, CountryCodesAreKeptInStep)
{
    QString abc2, name;
    EXPECT_EQ(mdlInfo::GetCountryByName(QStringLiteral("Кот д'Ивуар"), abc2), QStringLiteral("384"));
    EXPECT_EQ(abc2, QStringLiteral("CI"));
    // The letters are an output here: abc2 still holds CI from the call before and must be
    // replaced by DE.
    EXPECT_EQ(mdlInfo::GetCountryName(QStringLiteral("276"), false, abc2), QStringLiteral("Германия"));
    EXPECT_EQ(abc2, QStringLiteral("DE"));
    const struct { const char *kod, *abc2; int prefer; int result; const char *kodAfter, *abc2After; } rows[] = {
        {"", "DE", 0, 1, "276", "DE"},
        {"643", "", 0, 2, "643", "RU"},
        {"643", "DE", 1, 1, "276", "DE"},
        {"643", "DE", 2, 2, "643", "RU"},
        {"643", "DE", 0, 0, "643", "DE"},
        {"643", "QQ", 1, 0, "643", "QQ"},
        {"", "QQ", 0, 0, "", "QQ"},
    };
    for (const auto &r : rows) {
        QString kod = QString::fromLatin1(r.kod), letters = QString::fromLatin1(r.abc2);
        EXPECT_EQ(mdlInfo::SyncCountryCodes(kod, letters, r.prefer), r.result) << r.kod << "/" << r.abc2;
        EXPECT_EQ(kod, QString::fromLatin1(r.kodAfter)) << r.kod << "/" << r.abc2;
        EXPECT_EQ(letters, QString::fromLatin1(r.abc2After)) << r.kod << "/" << r.abc2;
    }
    QString code = QStringLiteral("643"), letters = QStringLiteral("RU");
    // Unlike SyncCountryCodes, this one tells whether a code has changed. RU already fits 643, so
    // the result is false.
    EXPECT_FALSE(mdlInfo::SyncCodeAndAbc(code, letters, 2, false)) << "the letters did not change";
    letters = QStringLiteral("DE");
    // The letters win with 1, so the number moves from 643 to 276 and the result is true. The last
    // argument is false for countries and true for currencies.
    EXPECT_TRUE(mdlInfo::SyncCodeAndAbc(code, letters, 1, false));
    EXPECT_EQ(code, QStringLiteral("276"));
}

TEST_F(mdlInfoTest, CurrencyCodesAreKeptInStep)
{
    EXPECT_EQ(mdlInfo::GetValutaBuk(QStringLiteral("840")), QStringLiteral("USD"));
    EXPECT_EQ(mdlInfo::GetValutaBuk(QString()), QString());
    QString kod = QStringLiteral("999"), buk = QStringLiteral("XYZ");
    // A result of 2 doesn't prove that the letters were rewritten: 999 brings no new ones, XYZ
    // stays, and the call still returns 2.
    EXPECT_EQ(mdlInfo::SyncValutaCodes(kod, buk, 2), 2) << "the letters stay, and are there";
    EXPECT_EQ(buk, QStringLiteral("XYZ"));
    kod.clear();
    buk = QStringLiteral("EUR");
    // Without a preference the empty number is filled from the letters.
    EXPECT_EQ(mdlInfo::SyncValutaCodes(kod, buk), 1);
    EXPECT_EQ(kod, QStringLiteral("978"));
    QString code = QStringLiteral("978"), letters;
    EXPECT_TRUE(mdlInfo::SyncCodeAndAbc(code, letters, 2, true));
    EXPECT_EQ(letters, QStringLiteral("EUR"));
}

// Six digits lose the last one, five stay, and four get a zero in front, so 034406, 03440 and 3440
// share the key 03440. Other lengths give an empty key.
TEST_F(mdlInfoTest, StationsAreLookedUpByTheirFirstFiveDigits)
{
    const struct { const char *code, *code5; } keys[] = {
        {"034406", "03440"}, {"03440", "03440"}, {"3440", "03440"}, {"344", ""}, {"0344061", ""},
    };
    for (const auto &k : keys)
        EXPECT_EQ(mdlInfo::StationCode5(QString::fromLatin1(k.code)), QString::fromLatin1(k.code5)) << k.code;
    EXPECT_EQ(mdlInfo::GetStationName(QStringLiteral("034406")), QStringLiteral("Бусловская"));
    EXPECT_EQ(mdlInfo::GetStationName(QStringLiteral("3440")), QString()) << "four digits are looked up as they are";
    // The country look-up does pad four digits, so 3440 has a country here although it had no name
    // above.
    EXPECT_EQ(mdlInfo::GetStationCountry(QStringLiteral("3440")), QStringLiteral("RU"));
    EXPECT_EQ(mdlInfo::GetStationCountry(QStringLiteral("130001")), QStringLiteral("BY"));
    EXPECT_EQ(mdlInfo::GetStationCountry(QStringLiteral("0344061")), QString());
    EXPECT_EQ(mdlInfo::GetStationRoad(QStringLiteral("034406"), true), QStringLiteral("ОКТ"));
    EXPECT_EQ(mdlInfo::GetStationRoad(QStringLiteral("034406"), false), QStringLiteral("Октябрьская"));
    EXPECT_EQ(mdlInfo::GetStationRoad(QStringLiteral("999999"), true), QString());
    // With no border table in the database, a six-digit code is returned as it came, while one of
    // seven digits gives nothing.
    EXPECT_EQ(mdlInfo::GetStationCodeOnBorder(QStringLiteral("034406")), QStringLiteral("034406"));
    EXPECT_EQ(mdlInfo::GetStationCodeOnBorder(QStringLiteral("0344061")), QString());
    run(QStringLiteral("CREATE TABLE fromin_qen_StationsOnBorder (StationCodeCust5 VARCHAR(5), StationCodeBrd VARCHAR(6))"));
    run(QStringLiteral("INSERT INTO fromin_qen_StationsOnBorder VALUES ('03440', '034406')"));
    // The look-ups above ran while the border table didn't exist, so the database object has to be
    // told that its tables have changed. After that 3440 is found through its key 03440.
    gReferenceDb->schemaChanged();
    EXPECT_EQ(mdlInfo::GetStationCodeOnBorder(QStringLiteral("3440")), QStringLiteral("034406"));
}

// A code is returned only when a single one fits. With several the result is empty, and count
// tells that case from the one where nothing fits.
TEST_F(mdlInfoTest, TheOfficesServingAStationAreCountedAndNarrowed)
{
    // Adds post 10012010 to the station, which makes three offices with the ones from the script.
    addStationOffice(QStringLiteral("101105"), QStringLiteral("10012010"));
    // No search can give -1, so a call that forgets to write count is noticed.
    int count = -1;
    // Чернышевское: the house 10012000 and its posts 10012010 and 10012020.
    EXPECT_EQ(mdlInfo::GetStationCustoms(QStringLiteral("RU"), QStringLiteral("101105"), false, QString(), QString(), count),
              QString());
    EXPECT_EQ(count, 3);
    EXPECT_EQ(mdlInfo::GetStationCustoms(QStringLiteral("RU"), QStringLiteral("101105"), true, QString(), QString(), count),
              QString());
    EXPECT_EQ(count, 2) << "the customs house is left out";
    // Five digits of the station are enough and the country may be empty. Naming the office
    // narrows the three to one, so its code is returned.
    EXPECT_EQ(mdlInfo::GetStationCustoms(QString(), QStringLiteral("10110"), false, QStringLiteral("10012020"), QString(),
                                         count),
              QStringLiteral("10012020"));
    EXPECT_EQ(count, 1);
    // The typed part 10012 begins all three codes, yet it comes back itself with a count of 1, so
    // the result can be shorter than a full code.
    EXPECT_EQ(mdlInfo::GetStationCustoms(QStringLiteral("RU"), QStringLiteral("101105"), false, QString(),
                                         QStringLiteral("10012"), count),
              QStringLiteral("10012"));
    EXPECT_EQ(count, 1);
    EXPECT_EQ(mdlInfo::GetStationCustoms(QStringLiteral("BY"), QStringLiteral("101105"), false, QString(), QString(), count),
              QString());
    EXPECT_EQ(count, 0) << "no Belarusian office serves the station";
    EXPECT_EQ(mdlInfo::GetStationCustoms(QStringLiteral("RU"), QStringLiteral("034406"), false, QString(), QString(), count),
              QStringLiteral("10206000"));
    EXPECT_EQ(count, 1);
    // A typed part with pattern characters matches only itself.
    EXPECT_EQ(mdlInfo::GetStationCustoms(QStringLiteral("RU"), QStringLiteral("101105"), false, QString(),
                                         QStringLiteral("1001*"), count),
              QString());
    EXPECT_EQ(count, 0);
}

TEST_F(mdlInfoTest, CodesOfTheOtherLengthAreConvertedAfterAskingOnce)
{
    // Five characters get 000 at the end, and 10702000 goes back to 10702. Other lengths, such as
    // the six of 107020, give an empty text.
    EXPECT_EQ(mdlInfo::ConvertCustomsCode(QStringLiteral("10702")), QStringLiteral("10702000"));
    EXPECT_EQ(mdlInfo::ConvertCustomsCode(QStringLiteral("10702000")), QStringLiteral("10702"));
    EXPECT_EQ(mdlInfo::ConvertCustomsCode(QString()), QString());
    EXPECT_EQ(mdlInfo::ConvertCustomsCode(QStringLiteral("107020")), QString());

    QString code;
    // False means that there was nothing to convert. The code has the wanted five characters
    // already, and in the next call the value is null, so neither may raise a question.
    EXPECT_FALSE(mdlInfo::ConvertCustomsCodeLen(QStringLiteral("10702"), QStringLiteral("G531"), 5, code, "1", true));
    EXPECT_FALSE(mdlInfo::ConvertCustomsCodeLen(QVariant(), QStringLiteral("G531"), 8, code, "1", true));
    EXPECT_TRUE(answers.shown().isEmpty()) << "a code that fits is not asked about";

    // The second value is the tick that makes the answer hold for later codes as well.
    answers.push(MessageSeam::Yes, true);
    EXPECT_TRUE(mdlInfo::ConvertCustomsCodeLen(QStringLiteral("10702"), QStringLiteral("G531"), 8, code, "ДОК-1", true));
    EXPECT_EQ(code, QStringLiteral("10702000"));
    ASSERT_EQ(answers.shown().size(), 1);
    EXPECT_TRUE(answers.texts().first().contains(QStringLiteral("Поле код таможенного поста (G531) в документе 'ДОК-1' "
                                                                "содержит 5 знаков. В файле на диске должно быть 8 знаков.")));
    code.clear();
    // No answer is queued for this call. The ticked Yes covers it, even though the conversion now
    // goes the other way, from eight characters to five.
    EXPECT_TRUE(mdlInfo::ConvertCustomsCodeLen(QStringLiteral("10702000"), QStringLiteral("G531"), 5, code, "2", true));
    EXPECT_EQ(code, QStringLiteral("10702"));
    EXPECT_EQ(answers.shown().size(), 1) << "converted always without asking again";

    // Forgets the ticked Yes, which would otherwise convert the next code without a question and
    // leave the queued No unused.
    mdlInfo::ResetConvertCustomsCodeAnswer();
    answers.push(MessageSeam::No, true);
    EXPECT_FALSE(mdlInfo::ConvertCustomsCodeLen(QStringLiteral("10702"), QStringLiteral("G531"), 8, code, "3", true));
    // The ticked No holds for this call too, so shown ends at 2: one question for the Yes and one
    // for the No.
    EXPECT_FALSE(mdlInfo::ConvertCustomsCodeLen(QStringLiteral("10702"), QStringLiteral("G531"), 8, code, "3", false));
    EXPECT_EQ(answers.shown().size(), 2) << "never converted after the ticked No";
}

} // namespace
