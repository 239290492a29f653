/*
 * Runs the zavUtilitiesDB helpers against a real database file made afresh for each test: writing
 * and reading fields, selecting values, stored queries, lock handling, relinking and relations.
 * The fixture leaves a recordset on table T in edit mode, so the field tests can write at once,
 * while the tests that run their own updates or change the schema first call cancelUpdate.
 * Questions to the user go through MessageSeam, where a scripted answerer replies and records what
 * was shown. The decimal separator, busy timeout and pending error are shared by the whole
 * process, so tests that change them put them back or clear them.
 */
#include "foundation/db/Database.h"
#include "foundation/db/Recordset.h"
#include "foundation/db/zavUtilitiesDBEngine.h"
#include "foundation/db/zavUtilitiesDBValues.h"
#include "foundation/errors/MessageSeam.h"
#include "foundation/errors/PendingError.h"
#include "foundation/text/DateUtilities.h"
#include "foundation/text/mdlDecimalInString.h"
#include "support/ScriptedAnswerer.h"
#include "support/TempHome.h"

#include <QLocale>

#include <gtest/gtest.h>

using namespace zavUtilitiesDB;

namespace {

class zavUtilitiesDBTest : public ::testing::Test
{
protected:
    // Table T has a column for each kind of field under test and a single row with Code 'x', A =
    // 1, B = 2, C = 3. The other columns are not given and start as NULL, which the reading tests
    // rely on.
    void SetUp() override
    {
        // A short wait makes the locked database test fail over to its question quickly; TearDown
        // sets 2000 for whatever runs next.
        Database::setBusyTimeoutMs(50);
        Database::Options create;
        create.create = true;
        ASSERT_TRUE(db.open(home.filePath(QStringLiteral("QEN.db")), create));
        ASSERT_TRUE(db.execute(QStringLiteral(
            "CREATE TABLE T (Counter INTEGER PRIMARY KEY, Code VARCHAR(5), Note TEXT, Flag BOOLEAN, "
            "Qty SMALLINT, Weight DOUBLE, Day DATETIME, A INTEGER, B INTEGER, C INTEGER)")));
        ASSERT_TRUE(db.execute(QStringLiteral("INSERT INTO T (Code, A, B, C) VALUES ('x', 1, 2, 3)")));
        rs = Recordset::open(db, QStringLiteral("T"));
        ASSERT_TRUE(rs && rs->edit());
    }
    void TearDown() override { Database::setBusyTimeoutMs(2000); }

    Field field(const char *name) { return Field(*rs, QLatin1String(name)); }

    // Members are destroyed in reverse order: the recordset goes before its database, and the
    // database before the folder that holds its file. Keep this order when adding members.
    TempHome home;
    Database db;
    std::unique_ptr<Recordset> rs;
};

} // namespace

TEST_F(zavUtilitiesDBTest, TextsAreConvertedToTheFieldsType)
{
    mdlDecimalInString::SetLocaleDecimalSeparator(QStringLiteral(","));
    struct Case { const char *field; const char *text; bool ok; QVariant stored; };
    // Code is VARCHAR(5), so "ABCDEFG" is cut to "ABCDE" and still counts as success, while Note
    // keeps the whole text. A fraction put into Qty loses its decimals: 12,7 is stored as 12. The
    // rows share one record, so their order matters: "abc" for Day returns false and also replaces
    // the date stored by the row before it with null.
    const Case cases[] = {
        {"Code", "ABCDEFG", true, QStringLiteral("ABCDE")},
        {"Note", "ABCDEFG", true, QStringLiteral("ABCDEFG")},
        {"Flag", "ДА", true, true}, {"Flag", "on", true, true}, {"Flag", "Истина", true, true},
        {"Flag", "2", true, true}, {"Flag", "abc", true, false},
        {"Qty", "12,7", true, 12}, {"Qty", "12.7", true, 12},
        {"Weight", "12,7", true, 12.7}, {"Weight", "12.7", true, 12.7},
        {"Day", "31.12.2015", true, QDateTime(QDate(2015, 12, 31), QTime(0, 0))},
        {"Day", "abc", false, DbTypes::null()},
        {"Day", "", true, DbTypes::null()},
    };
    ScriptedAnswerer answers;
    for (const Case &c : cases) {
        EXPECT_EQ(SetFieldText(field(c.field), QString::fromUtf8(c.text), false, false, false), c.ok) << c.text;
        const QVariant v = field(c.field).value();
        // Null is tested through DbTypes::isNull, since it is a state to recognise and not a value
        // to compare.
        if (DbTypes::isNull(c.stored))
            EXPECT_TRUE(DbTypes::isNull(v)) << c.text;
        else
            EXPECT_EQ(v, c.stored) << c.field << " " << c.text;
    }
    // Even the date that could not be read is reported only through the return value, without a
    // message.
    EXPECT_TRUE(answers.shown().isEmpty());
    // An empty separator ends the override, so later tests do not inherit the comma.
    mdlDecimalInString::SetLocaleDecimalSeparator(QString());
}

// Numbers and dates copied into number and date fields skip their texts; the
// field must get what the way through the text gives, with a comma as the
// decimal separator too.
TEST_F(zavUtilitiesDBTest, CopiedValuesEndAsTheirTextsWould)
{
    // Chosen to strain the way through text: 0.1 + 0.2 and 1/3 have no short exact decimal form,
    // 1e20 is beyond any 64-bit integer, and -40000 is below the 16-bit minimum of -32768. The
    // dates cover early years, a time of day and a UTC value.
    const QVariant values[] = {0.1 + 0.2, 1.0 / 3.0, -2.75, 12.0, 123456789012345.0, 1e20, 2.5e-7, 7, qint64(-40000),
                               QDateTime(QDate(2024, 3, 15), QTime(13, 45)), QDate(1925, 6, 1), QDate(1931, 1, 31),
                               QDate(50, 1, 1), QDateTime(QDate(2099, 12, 31), QTime(0, 0), Qt::UTC)};
    ScriptedAnswerer answers;
    for (const QString &separator : {QStringLiteral("."), QStringLiteral(",")}) {
        mdlDecimalInString::SetLocaleDecimalSeparator(separator);
        for (const char *name : {"Qty", "Weight", "A", "Day", "Code"}) {
            for (const QVariant &value : values) {
                QString text;
                // The text is built by the type of the value: dates through FormatDateText,
                // doubles with the separator now in force, and integers through plain toString.
                if (value.typeId() == QMetaType::QDateTime || value.typeId() == QMetaType::QDate)
                    text = DateUtilities::FormatDateText(value, true);
                else if (value.typeId() == QMetaType::Double)
                    text = mdlDecimalInString::NumberToLocaleText(value.toDouble());
                else
                    text = value.toString();
                // The way through the text runs first and sets the standard. The direct copy must
                // then give the same success flag and the same stored value, so a value that does
                // not fit has to fail both ways.
                const bool throughText = SetFieldText(field(name), text, false, false, false);
                const QVariant expected = field(name).value();
                EXPECT_EQ(SetFieldValue(value, field(name), false, false, false), throughText) << name << " " << text.toStdString();
                EXPECT_EQ(field(name).value(), expected) << name << " " << text.toStdString();
                // A failure from this value must not stay pending while the next one is tried.
                PendingError::clear();
            }
        }
    }
    mdlDecimalInString::SetLocaleDecimalSeparator(QString());
}

// A number copied into a text column (a dBASE set's, the archive's) is written with the system's own
// separator, as it always was, whatever separator the boxes show.
TEST_F(zavUtilitiesDBTest, ANumberCopiedIntoATextColumnKeepsTheSystemsSeparator)
{
    ASSERT_TRUE(SetFieldValue(1250.5, field("Note"), false, false, false));
    // The expected text takes its separator from QLocale::system(), so the test does not depend on
    // the regional settings of the machine.
    EXPECT_EQ(field("Note").value().toString(), QStringLiteral("1250") + QLocale::system().decimalPoint() + QStringLiteral("5"));
}

TEST_F(zavUtilitiesDBTest, AValueThatDoesNotFitIsWarnedAboutUntilSilenced)
{
    ScriptedAnswerer answers;
    answers.push(MessageSeam::OK, true); // the user ticks "Не показывать далее"
    bool dontShowAgain = false;
    // The flag works in both directions. The first call shows the message and sets it from the
    // tick, the second finds it set and fails silently, and the third passes no flag and is shown
    // again. Three failures therefore give two messages.
    EXPECT_FALSE(SetFieldText(field("Qty"), QStringLiteral("70000"), false, false, false, &dontShowAgain));
    EXPECT_TRUE(dontShowAgain);
    EXPECT_FALSE(SetFieldText(field("Qty"), QStringLiteral("80000"), false, false, false, &dontShowAgain));
    EXPECT_FALSE(SetFieldText(field("Qty"), QStringLiteral("90000"), false, false, false));
    ASSERT_EQ(answers.shown().size(), 2);
    EXPECT_EQ(answers.texts().at(0),
              QStringLiteral("Не помещается значение \"70000\" в поле \"Qty\". Это значение не записалось."));
    EXPECT_EQ(answers.shown().at(0).checkBoxCaption, QStringLiteral("Не показывать далее"));
    EXPECT_EQ(answers.shown().at(1).style, 48);
    // Qty was NULL from SetUp and stays so, because none of the refused numbers was stored.
    EXPECT_TRUE(DbTypes::isNull(field("Qty").value()));
    EXPECT_FALSE(PendingError::isSet());
}

TEST_F(zavUtilitiesDBTest, ReadingGivesTypedEmptyValues)
{
    // A NULL column is read as the empty value of its type: an empty text, false or 0.
    // GetFieldValueWithEmpty returns an invalid QVariant instead, so a caller can still tell that
    // nothing was stored.
    EXPECT_EQ(GetFieldValue(field("Note")), QVariant(QString()));
    EXPECT_EQ(GetFieldValue(field("Flag")), QVariant(false));
    EXPECT_EQ(GetFieldValue(field("Qty")).toInt(), 0);
    EXPECT_FALSE(GetFieldValueWithEmpty(field("Note")).isValid());
    SetFieldValue(true, field("Flag"), false, false, false);
    // With the first two flags set, "a\r\nb" is stored in capitals with the line break turned into
    // one space: "A B". The last flag in the next call appends to that text after a space, giving
    // "A B c".
    SetFieldText(field("Note"), QStringLiteral("a\r\nb"), true, true, false);
    SetFieldText(field("Note"), QStringLiteral("c"), false, false, true);
    EXPECT_EQ(field("Note").value().toString(), QStringLiteral("A B c"));
    EXPECT_EQ(GetFieldValue(field("Flag")), QVariant(true));
}

TEST_F(zavUtilitiesDBTest, SelectingValues)
{
    EXPECT_TRUE(DbTypes::isNull(SqlSelectValue(db, QStringLiteral("SELECT Code FROM T WHERE Code = 'none'"))));
    EXPECT_EQ(SqlSelectValue(db, QStringLiteral("SELECT Code FROM T")).toString(), QStringLiteral("x"));
    // The size of the list decides how many columns are read: the query returns five, and only the
    // first three are taken.
    QVariantList three(3);
    ASSERT_TRUE(SqlSelectValues(db, QStringLiteral("SELECT A, B, C, Counter, Code FROM T"), false, three));
    EXPECT_EQ(three, QVariantList({1, 2, 3}));
    // The result is ready to be put into another statement: a found text comes back in
    // apostrophes, and no matching row gives the word NULL.
    EXPECT_EQ(SelectSqlLiteral(db, QStringLiteral("T"), QStringLiteral("Code"), DbTypes::Text, QStringLiteral("A = 1")),
              QStringLiteral("'x'"));
    EXPECT_EQ(SelectSqlLiteral(db, QStringLiteral("T"), QStringLiteral("Code"), DbTypes::Text, QStringLiteral("A = 9")),
              QStringLiteral("NULL"));
    // SetUp opened QEN.db; it is found by that name without the extension and in either letter
    // case.
    EXPECT_EQ(FindOpenDatabase(QStringLiteral("qen")), &db);
    EXPECT_EQ(FindOpenDatabase(QStringLiteral("vrk")), nullptr);
}

TEST_F(zavUtilitiesDBTest, StoredQueriesRunOnlyWithAllTheirParameters)
{
    // Ends the edit begun in SetUp, so that the record is not held in edit mode while the query
    // updates the same table.
    rs->cancelUpdate();
    ASSERT_TRUE(db.setQuerySql(QStringLiteral("SetCode"),
                               QStringLiteral("PARAMETERS pCode Text, pA Long; UPDATE T SET Code = pCode WHERE A = pA")));
    ScriptedAnswerer answers;
    // One value for two declared parameters: the call is refused before anything changes, and Code
    // is still 'x'.
    EXPECT_FALSE(ExecuteQueryDef(db, QStringLiteral("SetCode"), QStringLiteral("Test"), {QStringLiteral("y")}));
    EXPECT_EQ(SqlSelectValue(db, QStringLiteral("SELECT Code FROM T")).toString(), QStringLiteral("x"));
    // Values are matched in the order of the PARAMETERS list, so pCode is 'y' and pA is 1, which
    // selects the only row. The query name is found regardless of letter case.
    EXPECT_TRUE(ExecuteQueryDef(db, QStringLiteral("setcode"), QStringLiteral("Test"), {QStringLiteral("y"), 1}));
    EXPECT_EQ(SqlSelectValue(db, QStringLiteral("SELECT Code FROM T")).toString(), QStringLiteral("y"));
    EXPECT_TRUE(answers.shown().isEmpty());
}

TEST_F(zavUtilitiesDBTest, ALockedDatabaseAsksAndRetrySucceedsOnceTheLockIsGone)
{
    rs->cancelUpdate();
    // A second connection to the same file plays the other workstation. Its uncommitted UPDATE
    // keeps the database locked for writing until it commits or rolls back.
    Database other;
    ASSERT_TRUE(other.open(db.fileName()));
    ASSERT_TRUE(other.beginTrans());
    ASSERT_TRUE(other.execute(QStringLiteral("UPDATE T SET A = 5")));

    QList<MessageSeam::Request> shown;
    // The lock is released from inside the question, so the statement fails once, asks once, and
    // succeeds when Retry runs it again.
    MessageSeam::setAnswerer([&](const MessageSeam::Request &r) {
        shown << r;
        other.commitTrans(); // the other workstation finishes
        return MessageSeam::Answer {MessageSeam::Retry, false};
    });
    EXPECT_TRUE(ExecuteSqlSafe(db, QStringLiteral("UPDATE T SET B = 7"), QStringLiteral("при сохранении")));
    EXPECT_FALSE(PendingError::isSet()); // the failure that was retried is over
    // The lambda refers to local variables of this test, so it is removed before they go out of
    // scope.
    MessageSeam::setAnswerer({});
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown.at(0).text, QStringLiteral("В данный момент нужная Вам таблица занята другим пользователем"));
    EXPECT_TRUE(shown.at(0).details.startsWith(QStringLiteral("Ошибка 3260 при сохранении:")));
    // Both updates must have survived: A = 5 from the other connection plus B = 7 from the retried
    // statement gives 12.
    EXPECT_EQ(SqlSelectValue(db, QStringLiteral("SELECT A + B FROM T")).toInt(), 12);

    ASSERT_TRUE(other.beginTrans());
    ASSERT_TRUE(other.execute(QStringLiteral("UPDATE T SET A = 6")));
    ScriptedAnswerer cancel({MessageSeam::Cancel});
    // This time the lock stays and the answer is Cancel: the call returns false, and the failure
    // is not left pending.
    EXPECT_FALSE(ExecuteSqlSafe(db, QStringLiteral("UPDATE T SET B = 8")));
    EXPECT_FALSE(PendingError::isSet());
    other.rollback();
}

TEST_F(zavUtilitiesDBTest, ExternalQueriesFollowTheirFolders)
{
    rs->cancelUpdate();
    ASSERT_TRUE(db.setQuerySql(QStringLiteral("fromin_transp_Lists"), QStringLiteral("SELECT * FROM Lists IN 'C:\\DATA\\TRANSP.MDB'")));
    ASSERT_TRUE(db.setQuerySql(QStringLiteral("FROMIN_NSI_Codes"), QStringLiteral("SELECT * FROM Codes IN '/old/NSI.db'")));
    ASSERT_TRUE(db.setQuerySql(QStringLiteral("fromin_other_x"), QStringLiteral("SELECT * FROM X IN '/old/X.db'")));
    ASSERT_TRUE(db.setQuerySql(QStringLiteral("fromin_qen_plain"), QStringLiteral("SELECT * FROM T")));
    // The apostrophe in the folder name would end the SQL text early, so the relinked query must
    // contain it doubled.
    const QString folder = home.filePath(QStringLiteral("it's here"));
    // The callback gets the second part of the query name in lower case, so FROMIN_NSI_Codes asks
    // for "nsi". Only the folder is replaced and the file name is kept, for backslash and slash
    // paths alike. An empty answer leaves the query as it was, and so does a query without an IN
    // path, even when a folder is given.
    RelinkExternalQueries(db, [&](const QString &word) {
        return word == QLatin1String("transp") || word == QLatin1String("nsi") || word == QLatin1String("qen") ? folder
                                                                                                                : QString();
    });
    const QString quoted = QString(folder).replace(QLatin1Char('\''), QLatin1String("''"));
    EXPECT_EQ(db.querySql(QStringLiteral("fromin_transp_Lists")), QStringLiteral("SELECT * FROM Lists IN '") + quoted + QStringLiteral("/TRANSP.MDB'"));
    EXPECT_EQ(db.querySql(QStringLiteral("fromin_nsi_codes")), QStringLiteral("SELECT * FROM Codes IN '") + quoted + QStringLiteral("/NSI.db'"));
    EXPECT_EQ(db.querySql(QStringLiteral("fromin_other_x")), QStringLiteral("SELECT * FROM X IN '/old/X.db'"));
    EXPECT_EQ(db.querySql(QStringLiteral("fromin_qen_plain")), QStringLiteral("SELECT * FROM T"));
}

TEST_F(zavUtilitiesDBTest, RelationsAreNamedForeignKeys)
{
    rs->cancelUpdate();
    ASSERT_TRUE(db.executeScript(QStringLiteral(
        "CREATE TABLE Goods (Counter INTEGER PRIMARY KEY, Head INTEGER, "
        "CONSTRAINT \"T_Goods\" FOREIGN KEY (Head) REFERENCES T (Counter) ON DELETE CASCADE)")));
    // The name sought is that of the foreign key constraint. Letter case is ignored, but the whole
    // name must match: the beginning "T_Go" is not enough, and the table name Goods is not a
    // relation.
    EXPECT_TRUE(RelationExists(QStringLiteral("t_goods"), db));
    EXPECT_FALSE(RelationExists(QStringLiteral("T_Go"), db));
    EXPECT_FALSE(RelationExists(QStringLiteral("Goods"), db));
    // the child rows go with their header
    ASSERT_TRUE(db.execute(QStringLiteral("INSERT INTO Goods (Head) SELECT Counter FROM T")));
    // T has one row, so Goods received one child; the cascade must remove it and bring the count
    // to 0.
    ASSERT_TRUE(db.execute(QStringLiteral("DELETE * FROM T")));
    EXPECT_EQ(SqlSelectValue(db, QStringLiteral("SELECT Count(*) FROM Goods")).toInt(), 0);
}
