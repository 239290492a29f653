/*
 * Checks the Jet functions and operators that JetFunctions adds to a SQLite connection, against
 * tables of expressions and expected results. Each fixture test gets its own in-memory database;
 * an expression goes through the Jet translator, is run by SQLite, and its value is compared as
 * text or its error searched for a message. Further tests run whole statements over small tables
 * to check pattern matching, collation and the First and Last aggregates. The clock tests change
 * the program's time and expect the functions to follow.
 */
#include "foundation/db/JetFunctions.h"

#include "foundation/db/JetSqlTranslator.h"
#include "support/TempHome.h"

#include <QSqlError>
#include <QSqlQuery>

#include <gtest/gtest.h>

namespace {

// The expected result of one Jet expression: a text, or nullptr for Null.
struct Case
{
    const char *jet;
    const char *expected;
};

// An error case: the expression and a piece of the SQL error it must give.
struct ErrorCase
{
    const char *jet;
    const char *message;
};

class JetFunctionsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Qt keeps connections in one registry for the whole process, so each test takes a name of
        // its own: jetfunctions-1, jetfunctions-2 and so on.
        m_name = QStringLiteral("jetfunctions-%1").arg(++s_counter);
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        // The database lives as long as the connection stays open, so tables made by one run()
        // call are there for the next and gone after the test.
        db.setDatabaseName(QStringLiteral(":memory:"));
        ASSERT_TRUE(db.open());
        ASSERT_TRUE(JetFunctions::registerOn(db));
    }

    void TearDown() override
    {
        // Only temporary handles are used, and the first is gone before the next statement; Qt
        // warns if a connection is removed while a handle to it is alive.
        QSqlDatabase::database(m_name).close();
        QSqlDatabase::removeDatabase(m_name);
    }

    // Looked up by name at each call, not kept as a member, so that no handle outlives a test and
    // hinders TearDown.
    QSqlDatabase db() const { return QSqlDatabase::database(m_name); }

    // Runs a Jet statement; the query is left on its first row.
    QSqlQuery run(const QString &jet, QString *error = nullptr) const
    {
        // Going through the translator means a case tests the translation and the function
        // together.
        const auto t = JetSql::translate(jet);
        EXPECT_TRUE(t.ok) << jet.toStdString() << ": " << t.error.toStdString();
        QSqlQuery q(db());
        // With an error pointer a failure is an expected result and is handed back; without one it
        // fails the test. A statement that succeeds leaves the caller's text empty.
        if (!q.exec(t.sql)) {
            if (error)
                *error = q.lastError().text();
            else
                ADD_FAILURE() << t.sql.toStdString() << ": " << q.lastError().text().toStdString();
        }
        // Callers can read value(0) at once, but must use do-while to walk the rows, or they would
        // skip the first.
        q.next();
        return q;
    }

    QVariant select(const char *expression) const
    {
        return run(QStringLiteral("SELECT ") + QString::fromUtf8(expression)).value(0);
    }

    void expectCases(std::initializer_list<Case> cases) const
    {
        for (const Case &c : cases) {
            const QVariant v = select(c.jet);
            // Null is checked apart, because toString() gives an empty text for it too. Other
            // values are compared as text, so a number shows a decimal point here, while a number
            // that Jet itself turned into text shows a comma.
            if (!c.expected)
                EXPECT_TRUE(v.isNull()) << c.jet << " gave " << v.toString().toStdString();
            else
                EXPECT_EQ(v.toString().toStdString(), c.expected) << c.jet;
        }
    }

    void expectErrors(std::initializer_list<ErrorCase> cases) const
    {
        for (const ErrorCase &c : cases) {
            QString error;
            // The row is ignored; only the error text matters. An expression that wrongly succeeds
            // leaves it empty, and the search below fails.
            run(QStringLiteral("SELECT ") + QString::fromUtf8(c.jet), &error);
            EXPECT_TRUE(error.contains(QString::fromUtf8(c.message))) << c.jet << " gave '"
                                                                      << error.toStdString() << "'";
        }
    }

private:
    // Shared by all tests of the fixture and never reset, so a name is not used twice.
    static inline int s_counter = 0;
    QString m_name;
};

// Positions count from 1 and are characters, not bytes, as the Cyrillic cases show. Searches
// ignore case unless the last argument is 0.
TEST_F(JetFunctionsTest, TextFunctions)
{
    // A number is first turned into text: Len(1.5) is 3 and Mid(12345, 2, 2) is "23". Asc and Chr
    // work in the Windows Cyrillic code page, where А is 192 and ё is 184. Replace returns the
    // text from its start position on, so replacing b in 'abcabc' from position 3 gives "caXc",
    // without the first two letters. Trim removes spaces only: the tab from Chr(9) stays, and the
    // length is 2.
    expectCases({
        {"Mid('Привет', 2, 3)", "рив"},
        {"Mid('Привет', 4)", "вет"},
        {"Mid('abc', 5, 2)", ""},
        {"Mid(Null, 1, 2)", nullptr},
        {"Mid(12345, 2, 2)", "23"},
        {"Left('Привет', 2) & '|' & Right('Привет', 3)", "Пр|вет"},
        {"Left('ab', 10)", "ab"},
        {"Right(Null, 1)", nullptr},
        {"Len('Ёлка')", "4"},
        {"Len(Null)", nullptr},
        {"Len(1.5)", "3"},
        {"UCase('ёлка Abc')", "ЁЛКА ABC"},
        {"LCase('ПРИВЕТ Ёж')", "привет ёж"},
        {"Upper('щука') & Lower('ЩУКА')", "ЩУКАщука"},
        {"'[' & Trim('  a b  ') & '|' & LTrim('  a ') & '|' & RTrim(' a  ') & ']'", "[a b|a | a]"},
        {"Len(Trim(Chr(9) & 'a '))", "2"},
        {"InStr('Привет', 'ВЕТ')", "4"},
        {"InStr(5, 'abcabc', 'b')", "5"},
        {"InStr('abc', 'x')", "0"},
        {"InStr(1, 'aBc', 'b', 0)", "0"},
        {"InStr(10, 'abc', 'a')", "0"},
        {"InStr(Null, 'a')", nullptr},
        {"'[' & Space(3) & ']'", "[   ]"},
        // called by its SQL name: the translator reads Asc( as the ORDER BY keyword
        {"JET_ASC('А') & ' ' & JET_ASC('ёж') & ' ' & JET_ASC('z')", "192 184 122"},
        {"Chr(192) & Chr(185) & Chr(65)", "А№A"},
        {"StrComp('абв', 'АБВ')", "0"},
        {"StrComp('абв', 'АБВ', 0)", "1"},
        {"StrComp('е', 'ё') & StrComp('ё', 'Ж') & StrComp('b', 'a')", "-1-11"},
        {"StrComp(Null, 'a')", nullptr},
        {"Replace('Мама мыла', 'МА', 'па')", "папа мыла"},
        {"Replace('aaa', 'a', 'b', 1, 2)", "bba"},
        {"Replace('abcabc', 'b', 'X', 3)", "caXc"},
        {"Replace('aXa', 'x', '', 1, -1, 0)", "aXa"},
        {"Replace('abc', '', 'z')", "abc"},
        {"Replace(Null, 'a', 'b')", nullptr},
    });
}

TEST_F(JetFunctionsTest, ConcatenationTreatsNullAsEmpty)
{
    // Null disappears beside a value, but two Nulls stay Null. Numbers and dates join in their
    // Russian form, so 'a' & Null & 1.5 & 2 reads "a1,52".
    expectCases({
        {"'a' & Null & 1.5 & 2", "a1,52"},
        {"Null & Null", nullptr},
        {"Null & ''", ""},
        {"'от ' & #12/21/2026#", "от 21.12.2026"},
        {"'x' & -0.25", "x-0,25"},
    });
}

// True is -1 and False 0, so several answers joined by & read as one string: "-100" is -1, 0, 0.
TEST_F(JetFunctionsTest, ValuesAndNumbers)
{
    expectCases({
        {"Nz(Null)", ""},
        {"Nz(Null, 0)", "0"},
        {"Nz(5, 0)", "5"},
        {"Nz('a', 'b')", "a"},
        {"IsNull(Null) & IsNull(0) & IsNull('')", "-100"},
        {"IsNumeric('1,5') & IsNumeric(' -3 ') & IsNumeric('1.5e3') & IsNumeric(7)", "-1-1-1-1"},
        {"IsNumeric('12a') & IsNumeric('') & IsNumeric(Null) & IsNumeric('1,2,3')", "0000"},
        {"Val('  12 34abc')", "1234"},
        {"Val('1.5e2x')", "150"},
        {"Val('1,5')", "1"},
        {"Val('abc')", "0"},
        {"Val('&HFF') + Val('&O17')", "270"},
        {"Val('-.5')", "-0.5"},
        {"Int(-2.5) & ' ' & Fix(-2.5) & ' ' & Int(2.9) & ' ' & Int(7)", "-3 -2 2 7"},
        {"Int(Null)", nullptr},
        {"CStr(Fix(#03/15/2026 10:20#)) & '|' & Fix(Null)", "15.03.2026|"},
        {"Int('2,7')", "2"},
        {"CInt(2.5) & ' ' & CInt(3.5) & ' ' & CInt(-2.5) & ' ' & CInt('-3,5')", "2 4 -2 -4"},
        {"CLng(1999999999.5)", "2000000000"},
        {"CDbl('1,25') * 2", "2.5"},
        {"CSng(1.1)", "1.1"},
        {"CCur(1.23456) & ' ' & CCur(0.00005) & ' ' & CCur(0.00015)", "1,2346 0 0,0002"},
        {"CStr(1.5) & '|' & CStr(-3) & '|' & CStr(1e20) & '|' & CStr(0.00001) & '|' & CStr(0.0001)",
         "1,5|-3|1E+20|1E-05|0,0001"},
        {"CStr(1.0 / 3)", "0,333333333333333"},
        {"CStr(#12/21/2026#) & '|' & CStr(#12/21/2026 10:30#)", "21.12.2026|21.12.2026 10:30:00"},
        {"CStr(True) & CStr(False)", "-10"},
        {"CBool(5) & CBool(0) & CBool('True') & CBool('false') & CBool('0,5')", "-10-10-1"},
        {"'[' & Str(5) & '|' & Str(-1.5) & '|' & Str(0.25) & ']'", "[ 5|-1.5| 0.25]"},
        {"Str(Null)", nullptr},
        {"Round(2.5) & ' ' & Round(3.5) & ' ' & Round(-2.5) & ' ' & Round(2.4)", "2 4 -2 2"},
        {"Round(2.675, 2) & ' ' & Round(0.125, 2) & ' ' & Round(1.005, 2) & ' ' & Round(7, 2)",
         "2,68 0,12 1 7"},
        {"Round(Null, 1)", nullptr},
        {"Sgn(-3) & Sgn(0) & Sgn(0.1)", "-101"},
        {"(7 \\ 2) & ' ' & (-7 \\ 2) & ' ' & (7.5 \\ 2) & ' ' & (6.5 \\ 2)", "3 -3 4 3"},
        {"(7 Mod 3) & ' ' & (-7 Mod 3) & ' ' & (10.5 Mod 3) & ' ' & (7 Mod -3)", "1 -1 1 1"},
        {"Null \\ 2", nullptr},
        {"5 Mod Null", nullptr},
        {"2 ^ 10", "1024"},
    });
}

// Date literals between # signs are written month first, date texts day first; both forms stand
// for the same day here.
TEST_F(JetFunctionsTest, FormatOfDates)
{
    // The letters mm mean minutes after hours and the month elsewhere, so 'hh:mm' gives 10:05 and
    // 'yyyymmdd' gives 20261221. A slash prints the Russian separator, a point. Long Date uses the
    // genitive month name, mmmm the nominative. The joined q, y and w read 4, 355 and 2: fourth
    // quarter, day 355, Monday in a week that begins on Sunday. A text that is no date comes back
    // unchanged.
    expectCases({
        {"Format(#12/21/2026#, 'dd.mm.yyyy')", "21.12.2026"},
        {"Format(#12/21/2026 10:05:09#, 'hh:nn:ss')", "10:05:09"},
        {"Format(#12/21/2026 10:05:09#, 'hh:mm')", "10:05"},
        {"Format(#12/21/2026 10:05:09#, 'hh:nn')", "10:05"},
        {"Format(#12/21/2026#, 'yyyymmdd')", "20261221"},
        {"Format(#12/21/2026#, 'yyyy') & Format(#12/21/2026#, 'mm') & Format(#3/1/2026#, 'dd')", "20261201"},
        {"Format(#3/5/2026#, 'd.m.yy')", "5.3.26"},
        {"Format(#12/21/2026#, 'dd/mm/yyyy')", "21.12.2026"},
        {"Format(#12/21/2026#, 'Short Date')", "21.12.2026"},
        {"Format(#12/21/2026#, 'Long Date')", "21 декабря 2026 г."},
        {"Format(#12/21/2026#, 'd mmmm yyyy, dddd')", "21 Декабрь 2026, понедельник"},
        {"Format(#12/21/2026#, 'Medium Date')", "21-дек-26"},
        {"Format(#12/21/2026 15:05#, 'h:nn AM/PM')", "3:05 PM"},
        {"Format(#12/21/2026 15:05:07#, 'Long Time') & '|' & Format(#12/21/2026 15:05:07#, 'Short Time')",
         "15:05:07|15:05"},
        {"Format(#12/21/2026#, '\"Дата: \"dd \\y')", "Дата: 21 y"},
        {"Format(#12/21/2026#, 'q') & Format(#12/21/2026#, 'y') & Format(#12/21/2026#, 'w')", "43552"},
        {"Format('2026-12-21 10:30:00', 'dd.mm.yyyy hh:nn')", "21.12.2026 10:30"},
        {"Format('21.12.2026', 'yyyymmdd')", "20261221"},
        {"Format(46377.4375, 'dd.mm.yyyy hh:nn')", "21.12.2026 10:30"},
        {"Format(#12/21/2026#)", "21.12.2026"},
        {"Format(#12/21/2026 10:30#, 'General Date')", "21.12.2026 10:30:00"},
        {"Format('не дата', 'dd.mm.yyyy')", "не дата"},
        {"Format(Null, 'dd.mm.yyyy')", nullptr},
    });
}

// Unlike Round, Format takes halves away from zero: 2.5 gives 3, -2.5 gives -3, and 0.125 with two
// places gives 0,13 where Round gives 0,12.
TEST_F(JetFunctionsTest, FormatOfNumbers)
{
    // Up to four sections, split by semicolons, serve positive, negative, zero and Null values;
    // without the fourth, Null stays Null. A negative section writes its own sign, so -5 with
    // '0;(0)' is "(5)". Digits fill a mask from the right: 1234567 in '000-00-00' gives 123-45-67.
    // A value that rounds to zero loses its minus.
    expectCases({
        {"Format(1234.5, '0.00')", "1234,50"},
        {"Format(1234.5, '#,##0.00')", "1 234,50"},
        {"Format(1234567.891, 'Standard')", "1 234 567,89"},
        {"Format(1234567, '#,##0') & '|' & Format(999, '#,##0') & '|' & Format(0, '#,##0')", "1 234 567|999|0"},
        {"Format(-1234.5, 'Standard')", "-1 234,50"},
        {"Format(0.5, 'Fixed') & '|' & Format(-1234.555, 'Fixed')", "0,50|-1234,56"},
        {"Format(0.125, 'Percent')", "12,50%"},
        {"Format(1234, 'Scientific')", "1,23E+03"},
        {"Format(2.5, '0') & Format(3.5, '0') & Format(-2.5, '0')", "34-3"},
        {"Format(5, '00') & ' ' & Format(7, '000') & ' ' & Format(1234, '00')", "05 007 1234"},
        {"Format(0.125, '0.00')", "0,13"},
        {"Format(-0.001, '0.00')", "0,00"},
        {"Format(0.5, '#.##')", ",5"},
        {"Format(-5, '0;(0)')", "(5)"},
        {"Format(0, '0.00;-0.00;\"ноль\"')", "ноль"},
        {"Format(12, '0\" шт.\"')", "12 шт."},
        {"Format(1234567, '000-00-00')", "123-45-67"},
        {"Format(Null, '0.00')", nullptr},
        {"Format(Null, '0;0;0;\"пусто\"')", "пусто"},
        {"Format(1.5)", "1,5"},
        {"Format(1.5, 'General Number')", "1,5"},
        {"Format('12,5', '0.00')", "12,50"},
        {"Format('abc', '0.00')", "abc"},
        {"Len(Format(10 ^ 300, '0'))", "301"},
    });
}

// Results are the stored date text, so a time alone carries day zero, 1899-12-30.
TEST_F(JetFunctionsTest, Dates)
{
    // A date number counts days from day zero, and its fraction runs forward even below zero:
    // -1.25 is one day back, then a quarter of a day on, 1899-12-29 06:00. DateSerial carries
    // parts out of range, so month 13 is the next January and day 0 the last day of the month
    // before. DateAdd stops at the month's end: 31 January plus a month is 29 February 2024.
    // DateDiff counts boundaries crossed, not time passed: 10:59 to 11:01 is one hour. Its 'w'
    // counts full weeks, so 13 days give 1.
    expectCases({
        {"CDate('21.12.2026')", "2026-12-21 00:00:00"},
        {"CDate('21.12.26 10:30')", "2026-12-21 10:30:00"},
        {"CDate('1.2.85')", "1985-02-01 00:00:00"},
        {"CDate(46377.4375)", "2026-12-21 10:30:00"},
        {"CDate(-1.25)", "1899-12-29 06:00:00"},
        {"CDate('10:30')", "1899-12-30 10:30:00"},
        {"CDate('2026-12-21 10:30:00')", "2026-12-21 10:30:00"},
        {"Year(#12/21/2026#) & '-' & Month(#12/21/2026#) & '-' & Day(#12/21/2026#)", "2026-12-21"},
        {"Hour(#12/21/2026 10:30:15#) & ':' & Minute(#12/21/2026 10:30:15#) & ':' & Second(#12/21/2026 10:30:15#)",
         "10:30:15"},
        {"Year(Null)", nullptr},
        {"Year(46377)", "2026"},
        {"DateSerial(2026, 13, 1)", "2027-01-01 00:00:00"},
        {"DateSerial(2026, 3, 0)", "2026-02-28 00:00:00"},
        {"DateSerial(2026, 0, 1)", "2025-12-01 00:00:00"},
        {"DateSerial(2024, 2, 30)", "2024-03-01 00:00:00"},
        {"DateSerial(26, 1, -1)", "2025-12-30 00:00:00"},
        {"DateSerial(85, 1, 1)", "1985-01-01 00:00:00"},
        {"DateValue('21.12.2026 10:30')", "2026-12-21 00:00:00"},
        {"DateAdd('m', 1, #1/31/2024#)", "2024-02-29 00:00:00"},
        {"DateAdd('yyyy', -1, #2/29/2024#)", "2023-02-28 00:00:00"},
        {"DateAdd('q', 1, #11/30/2026#)", "2027-02-28 00:00:00"},
        {"DateAdd('d', 10, #12/25/2026#)", "2027-01-04 00:00:00"},
        {"DateAdd('ww', 2, #12/21/2026#)", "2027-01-04 00:00:00"},
        {"DateAdd('h', 15, #12/21/2026 10:30#)", "2026-12-22 01:30:00"},
        {"DateAdd('n', -31, #12/21/2026 00:10#)", "2026-12-20 23:39:00"},
        {"DateAdd('s', 30, '2026-12-21 23:59:45')", "2026-12-22 00:00:15"},
        {"DateAdd('d', 1.9, #12/21/2026#)", "2026-12-22 00:00:00"},
        {"DateAdd('d', 1, Null)", nullptr},
        {"DateDiff('d', #12/31/2026 23:00#, #1/1/2027 01:00#)", "1"},
        {"DateDiff('d', #1/10/2027#, #1/1/2027#)", "-9"},
        {"DateDiff('yyyy', #12/31/2026#, #1/1/2027#)", "1"},
        {"DateDiff('q', #3/31/2026#, #4/1/2026#)", "1"},
        {"DateDiff('m', #1/31/2026#, #2/1/2026#)", "1"},
        {"DateDiff('h', #12/21/2026 10:59#, #12/21/2026 11:01#)", "1"},
        {"DateDiff('n', #12/21/2026 10:59:59#, #12/21/2026 11:00:01#)", "1"},
        {"DateDiff('s', #12/21/2026 10:00#, #12/21/2026 10:01#)", "60"},
        {"DateDiff('w', #12/1/2026#, #12/14/2026#)", "1"},
        {"DateDiff('ww', #12/19/2026#, #12/20/2026#) & DateDiff('ww', #12/19/2026#, #12/20/2026#, 2)", "10"},
        {"DateDiff('d', Null, #1/1/2027#)", nullptr},
        {"Weekday(#12/21/2026#) & Weekday(#12/21/2026#, 2) & Weekday(#12/20/2026#, 0)", "217"},
        {"Weekday(Null)", nullptr},
    });
}

// Jet's wildcards are * for any run, ? for one character, # for a digit and brackets for a set; %
// and _ are ordinary characters.
TEST_F(JetFunctionsTest, LikeUsesJetPatterns)
{
    // Ranges follow the alphabet with ё right after е, so ё lies within [а-я] but Ё outside [а-е].
    // Inside brackets a wildcard stands for itself, an empty pair matches nothing at all, and a
    // lone ! is literal. JET_LIKE takes the pattern first and the text second, the reverse of the
    // operator. The long last case has no b to find: a matcher that tried every split among the
    // stars would practically never finish.
    expectCases({
        {"'ёлка' Like 'Ё*'", "-1"},
        {"'Ёлка' Like 'ё?ка'", "-1"},
        {"'елка' Like 'ё*'", "0"},
        {"'abc' Like 'A?C'", "-1"},
        {"('a1' Like 'a#') & ('ab' Like 'a#')", "-10"},
        {"('b' Like '[a-c]') & ('B' Like '[a-c]') & ('d' Like '[a-c]')", "-1-10"},
        {"('d' Like '[!a-c]') & ('a' Like '[!a-c]')", "-10"},
        {"('ё' Like '[а-я]') & ('Ё' Like '[а-е]') & ('ж' Like '[а-е]')", "-100"},
        {"('a*c' Like 'a[*]c') & ('abc' Like 'a[*]c') & ('a?' Like 'a[?]')", "-10-1"},
        {"('' Like '*') & ('' Like '?') & ('abcabc' Like '*bc') & ('abcabd' Like '*bc')", "-10-10"},
        {"('a%' Like 'a%') & ('ab' Like 'a%') & ('a_' Like 'a_') & ('ab' Like 'a_')", "-10-10"},
        {"('ab' Like 'a[]b') & ('a-' Like 'a[-z]') & ('x!' Like 'x[!]')", "-1-1-1"},
        {"(5 Like '5') & (1.5 Like '1,5')", "-1-1"},
        {"'Приказ 20/2026' Like '*20*'", "-1"},
        {"Null Like 'a'", nullptr},
        {"'a' Like Null", nullptr},
        {"JET_LIKE('ab*', 'ABC')", "-1"},
        {"'aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa'"
         " Like '*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*b'", "0"},
    });
}

// Texts are read for Like without a copy where they are ASCII or two-byte
// characters; every other text, and a broken one, still reads as Qt reads it.
TEST_F(JetFunctionsTest, LikeReadsTextsOfEveryWidth)
{
    // Quotes are part of the string, so it can be pasted into an expression as a literal: 300
    // times я, then one Ф.
    const std::string longText = "'" + QString(300, QChar(u'я')).toStdString() + "Ф'";
    // Kept in named variables because the cases hold plain pointers, which must stay valid until
    // the check has run.
    const std::string longer = longText + " Like '*ф'";
    const std::string notLonger = longText + " Like '*я'";
    expectCases({
        {"('ÄÖß' Like 'äö*') & ('Straße' Like '*SSE')", "-10"},
        {"('Цена €5' Like '*€#') & ('a𝄞b' Like 'a?b') & ('a𝄞b' Like 'a??b') & ('𝄞' Like '*€*')", "-10-10"},
        {"('ΑΒΓ' Like 'αβγ') & ('Ёж' Like 'ё[ж]')", "-1-1"},
        {longer.c_str(), "-1"},
        {notLonger.c_str(), "0"},
    });
}

// The pattern comes from a column and changes between rows, so a pattern prepared for one row must
// not be applied to the next.
TEST_F(JetFunctionsTest, LikeFiltersRowsWithChangingPatterns)
{
    run(QStringLiteral("CREATE TABLE t (p TEXT, s TEXT)"));
    // Only банан against А* fails, which leaves 3 matches and 1 miss.
    run(QStringLiteral("INSERT INTO t VALUES ('А*', 'арбуз'), ('А*', 'банан'), ('?а*', 'банан'), ('#', '7')"));
    const QVariant matches = run(QStringLiteral("SELECT Count(*) FROM t WHERE s Like p")).value(0);
    EXPECT_EQ(matches.toInt(), 3);
    const QVariant misses = run(QStringLiteral("SELECT Count(*) FROM t WHERE NOT s Like p")).value(0);
    EXPECT_EQ(misses.toInt(), 1);
}

// A bad argument must stop the statement with Jet's message, some of them preceded by the
// function's name, and not pass as Null or as a value.
TEST_F(JetFunctionsTest, FailuresAreSqlErrors)
{
    // Limits are those of Jet's types: CInt(40000) overflows a 16-bit integer. The divisor is
    // rounded before it is checked, so 5 Mod 0.4 divides by zero. 1e999 is infinity to SQLite,
    // which Format refuses. An unclosed set and a range that runs backwards are both bad patterns.
    expectErrors({
        {"Mid('abc', 0)", "Invalid procedure call"},
        {"Mid('abc', 1, -1)", "Invalid procedure call"},
        {"Mid('abc', 'x')", "Type mismatch"},
        {"Mid('abc', 3000000000)", "Overflow"},
        {"Mid('abc')", "wrong number of arguments"},
        {"Left('abc', -1)", "Left: Invalid procedure call"},
        {"Space(1000000000)", "Out of string space"},
        {"Space(-1)", "Invalid procedure call"},
        {"Replace(Space(60000), ' ', 'abc')", "Replace: Out of string space"},
        {"JET_ASC('')", "Asc: Invalid procedure call"},
        {"JET_ASC(Null)", "Invalid use of Null"},
        {"Chr(256)", "Invalid procedure call"},
        {"'a' Like '[a'", "Invalid pattern string"},
        {"'a' Like '[z-a]'", "Invalid pattern string"},
        {"5 \\ 0", "Division by zero"},
        {"5 Mod 0.4", "Division by zero"},
        {"CInt(40000)", "Overflow"},
        {"CLng('1e10')", "Overflow"},
        {"CStr(Null)", "Invalid use of Null"},
        {"CInt('abc')", "Type mismatch"},
        {"CDate('31.02.2026')", "Type mismatch"},
        {"Year('abc')", "Type mismatch"},
        {"DateAdd('x', 1, #1/1/2020#)", "Invalid procedure call"},
        {"DateAdd('yyyy', 9000, #1/1/2020#)", "Invalid procedure call"},
        {"DateSerial(2026, 1, 1000000000)", "Invalid procedure call"},
        {"InStr(0, 'abc', 'a')", "Invalid procedure call"},
        {"StrComp('a', 'b', 7)", "Invalid procedure call"},
        {"Weekday(#1/1/2020#, 9)", "Invalid procedure call"},
        {"Round(1.5, -1)", "Invalid procedure call"},
        {"10 ^ 400", "Overflow"},
        {"(-8) ^ 0.5", "Invalid procedure call"},
        {"Val('1e999')", "Overflow"},
        {"Format(1e999, '0.00')", "Format: Overflow"},
        {"Format(-1e999, 'Scientific')", "Format: Overflow"},
    });
}

TEST_F(JetFunctionsTest, GarbageAndHugeInputsDoNotBreak)
{
    // 200000 letters, which take 400000 bytes in UTF-8, so a length counted in bytes would show.
    const QString huge(200000, QChar(u'ж'));
    QSqlQuery q(db());
    // Prepared with parameters, which run() does not offer; all six placeholders get the same
    // text.
    ASSERT_TRUE(q.prepare(JetSql::translate(QStringLiteral(
        "SELECT Len(UCase(?)), InStr(?, 'x'), Format(?, '0.00'), IsNumeric(?), Val(?), ? Like '*ж*я'")).sql));
    for (int i = 0; i < 6; ++i)
        q.bindValue(i, huge);
    ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 200000);
    EXPECT_EQ(q.value(1).toInt(), 0);
    // Not a number, so Format has to hand the text back whole.
    EXPECT_EQ(q.value(2).toString(), huge);
    EXPECT_EQ(q.value(3).toInt(), 0);
    EXPECT_EQ(q.value(4).toDouble(), 0.0);
    // The text has no я, so the pattern must fail after searching through the whole of it.
    EXPECT_EQ(q.value(5).toInt(), 0);
}

TEST_F(JetFunctionsTest, NoCaseCollationSortsYoAfterYe)
{
    // The collation is declared on the column, so a plain ORDER BY name uses it.
    run(QStringLiteral("CREATE TABLE w (name TEXT COLLATE JETNOCASE)"));
    run(QStringLiteral("INSERT INTO w VALUES ('жук'), ('ёж'), ('ель'), ('Ёлка'), ('Енот'), ('ящик'), ('Арбуз'), ('ёрш'), ('Жаба'), ('еж')"));
    QSqlQuery q = run(QStringLiteral("SELECT name FROM w ORDER BY name"));
    QStringList order;
    // run() already stands on the first row, so it is read before next() is called.
    do
        order << q.value(0).toString();
    while (q.next());
    // ё is a letter of its own here: every word in е comes first, even ель and Енот before ёж, and
    // upper case makes no difference.
    EXPECT_EQ(order.join(QLatin1Char(' ')),
              QStringLiteral("Арбуз еж ель Енот ёж Ёлка ёрш Жаба жук ящик"));
    // A comparison gives SQLite's 1 or 0, not the -1 that functions such as IsNull give for true.
    expectCases({
        {"'Ель' = 'ель' COLLATE JETNOCASE", "1"},
        {"'ель' = 'ёль' COLLATE JETNOCASE", "0"},
        {"'ЯБЛОКО' > 'ёж' COLLATE JETNOCASE", "1"},
    });
}

TEST_F(JetFunctionsTest, FirstAndLastFollowRowOrderWithNulls)
{
    run(QStringLiteral("CREATE TABLE r (g TEXT, v INTEGER)"));
    // Lets SQLite read the groups through the index, where rows with the same g still follow each
    // other by rowid, that is, in the order of insertion.
    run(QStringLiteral("CREATE INDEX rg ON r (g)"));
    run(QStringLiteral("INSERT INTO r VALUES ('a', NULL), ('b', 5), ('a', 2), ('b', NULL), ('a', 3), ('c', 7)"));
    // Nz makes a Null visible, since & would drop it.
    QSqlQuery q = run(QStringLiteral(
        "SELECT g & ':' & Nz(First(v), 'N') & ',' & Nz(Last(v), 'N') FROM r GROUP BY g ORDER BY g"));
    QStringList rows;
    do
        rows << q.value(0).toString();
    while (q.next());
    // Null counts as a value: group a holds Null, 2, 3, so its first is N and its last 3; group b
    // holds 5, Null and gives 5 and N.
    EXPECT_EQ(rows.join(QLatin1Char(' ')), QStringLiteral("a:N,3 b:5,N c:7,7"));
    // Without GROUP BY an aggregate returns one row even when no row matches, and its value is
    // Null.
    EXPECT_TRUE(run(QStringLiteral("SELECT First(v) FROM r WHERE g = 'z'")).value(0).isNull());
}

TEST_F(JetFunctionsTest, ClockFunctionsFollowTheProgramClock)
{
    // While this object lives the program's clock stands at 21 December 2026, 10:30, as the first
    // set of cases shows.
    TempHome home;
    expectCases({
        {"Now()", "2026-12-21 10:30:00"},
        {"Date()", "2026-12-21 00:00:00"},
        {"Time()", "1899-12-30 10:30:00"},
        {"DateDiff('d', Date(), #12/31/2026#)", "10"},
    });
    // The functions were registered before this change, so they must ask for the time at each
    // call. The 900 milliseconds are dropped: 42 seconds, not 43.
    home.setNow(QDateTime(QDate(2027, 1, 2), QTime(8, 15, 42, 900)));
    expectCases({
        {"Now()", "2027-01-02 08:15:42"},
        {"Format(Now(), 'dd.mm.yyyy hh:nn:ss')", "02.01.2027 08:15:42"},
        {"Time()", "1899-12-30 08:15:42"},
    });
}

// Uses no fixture, because the fixture's connection is already open and registered.
TEST(JetFunctions, RefusesConnectionsThatAreNotOpenSqlite)
{
    // A default handle has no driver behind it; the second one has the right driver but was never
    // opened. Both must be refused with false.
    QSqlDatabase none;
    EXPECT_FALSE(JetFunctions::registerOn(none));
    {
        QSqlDatabase closed = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("jet-closed"));
        EXPECT_FALSE(JetFunctions::registerOn(closed));
    }
    // Called after the block, when the handle to the connection is gone.
    QSqlDatabase::removeDatabase(QStringLiteral("jet-closed"));
}

} // namespace
