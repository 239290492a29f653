/*
 * Checks the requests by which a report reads and moves through its recordsets. A test fills
 * GOODS, binds a query to a number with bind and then sends requests with ask, giving that number
 * as the first argument; the returned FakeCall holds the type and value of the answer. The
 * position in a bound recordset lasts from one request to the next, so the order of the calls
 * within a test matters. Long texts are answered with the path of a file, whose lines
 * answerFileLines reads back, and errors are seen as the texts in boxes.
 */
#include "JepRequestsHome.h"

#include "foundation/db/Recordset.h"
#include "shell/settings/ConfigClass.h"
#include "shell/settings/UtilitiesSettings.h"

#include <QFile>

using Put = FakeCall::Put;

namespace {

// One column for each kind of answer: whole number, short text, long text, fraction, date and
// boolean. The G02 columns are the parts of an address, G023 is the same address as one text.
const char *const kGoods =
    "CREATE TABLE GOODS (N INTEGER, NAME VARCHAR(50), G31 TEXT, G33 DOUBLE, D DATETIME, OK BOOLEAN,"
    " G02_PostalCode VARCHAR(9), G02_CountryCode VARCHAR(2), G02_CountryName VARCHAR(40), G02_Region VARCHAR(40),"
    " G02_City VARCHAR(40), G02_StreetHouse VARCHAR(80), G023 VARCHAR(255));";

} // namespace

// Gives each test an empty GOODS table, so a test inserts just the rows it needs and can also use
// the table with none.
class JepRecordRequestsTest : public JepRequestsHome
{
protected:
    void SetUp() override
    {
        JepRequestsHome::SetUp();
        run(data, QLatin1String(kGoods));
    }

    // Ten rows with N from 1 to 10 and names 'Товар 1' to 'Товар 10'; the other columns stay NULL.
    void fillTen()
    {
        for (int i = 1; i <= 10; ++i)
            run(data, QStringLiteral("INSERT INTO GOODS (N, NAME) VALUES (%1, 'Товар %1')").arg(i));
    }
};

TEST_F(JepRecordRequestsTest, NamesAreComparedExactlyAndEveryRequestIsSignalledDone)
{
    bind(1, QStringLiteral("SELECT * FROM GOODS"));
    // The third name differs only by a blank at its end. It is refused as well, and the message
    // quotes the name as it came, so the blank shows.
    for (const char *name : {"getfieldval", "GETFIELDVAL", "GetFieldVal ", "NoSuchRequest"}) {
        const FakeCall call = ask(QLatin1String(name), {1, QStringLiteral("N")});
        EXPECT_EQ(call.kind, Put::None) << name;
    }
    EXPECT_EQ(boxes->texts(), QStringList({QStringLiteral("Не распознан запрос JEP 'getfieldval'"),
                                           QStringLiteral("Не распознан запрос JEP 'GETFIELDVAL'"),
                                           QStringLiteral("Не распознан запрос JEP 'GetFieldVal '"),
                                           QStringLiteral("Не распознан запрос JEP 'NoSuchRequest'")}));
}

TEST_F(JepRecordRequestsTest, AnEmptyRecordsetAnswersTheEmptyValueOfEachType)
{
    bind(1, QStringLiteral("SELECT * FROM GOODS"));
    struct Case { const char *field; Put kind; QVariant value; };
    // The type of the answer follows the column even when there is no row: zero for numbers and
    // booleans, an empty string for a short text or a date.
    const Case cases[] = {
        {"N", Put::Int, 0}, {"OK", Put::Int, 0}, {"G33", Put::Float, 0.0},
        {"NAME", Put::Str, QString()}, {"D", Put::Str, QString()},
    };
    for (const Case &c : cases) {
        const FakeCall call = ask(QStringLiteral("GetFieldVal"), {1, QLatin1String(c.field)});
        EXPECT_EQ(call.kind, c.kind) << c.field;
        EXPECT_EQ(call.value, c.value) << c.field;
    }
    // A long text is answered by a path also when it is empty. The file then has one line with a
    // single blank.
    const FakeCall memo = ask(QStringLiteral("GetFieldVal"), {1, QStringLiteral("G31")});
    ASSERT_EQ(memo.kind, Put::Str);
    EXPECT_EQ(memo.value.toString(), reports->GetJEPPath(QStringLiteral("RPT")) + QStringLiteral("MEMO01.INI"));
    EXPECT_EQ(answerFileLines(memo.value.toString()), QStringList({QStringLiteral(" ")}));
    EXPECT_TRUE(boxes->texts().isEmpty());
}

TEST_F(JepRecordRequestsTest, AFieldIsAnsweredByItsType)
{
    // The text has an empty line in the middle, and the boolean is stored as -1, which must come
    // back as -1 and not as 1.
    run(data, QStringLiteral("INSERT INTO GOODS (N, NAME, G31, G33, D, OK) VALUES "
                             "(7, 'Сахар', 'Сахар-песок\r\n\r\nв мешках', 12.5, '2026-03-05 00:00:00', -1)"));
    bind(1, QStringLiteral("SELECT * FROM GOODS"));
    EXPECT_EQ(ask(QStringLiteral("GetFieldVal"), {1, QStringLiteral("N")}).value, 7);
    EXPECT_EQ(ask(QStringLiteral("GetFieldVal"), {1, QStringLiteral("OK")}).value, -1);
    EXPECT_EQ(ask(QStringLiteral("GetFieldVal"), {1, QStringLiteral("G33")}).value, 12.5);
    EXPECT_EQ(ask(QStringLiteral("GetFieldVal"), {1, QStringLiteral("D")}).value, QStringLiteral("05.03.26"));
    // The setting is read at each request: the same date changes from a two-digit to a four-digit
    // year without binding again.
    gFullYear = true;
    EXPECT_EQ(ask(QStringLiteral("GetFieldVal"), {1, QStringLiteral("D")}).value, QStringLiteral("05.03.2026"));
    // The empty middle line travels as one blank.
    const FakeCall memo = ask(QStringLiteral("GetMemoVal"), {1, QStringLiteral("G31"), 0});
    EXPECT_EQ(answerFileLines(memo.value.toString()),
              QStringList({QStringLiteral("Сахар-песок"), QStringLiteral(" "), QStringLiteral("в мешках")}));
    ConfigClass::AlwaysUpCase(true);
    EXPECT_EQ(ask(QStringLiteral("GetFieldVal"), {1, QStringLiteral("NAME")}).value, QStringLiteral("САХАР"));
    // Put back at once, because the setting is not held by the test object.
    ConfigClass::AlwaysUpCase(false);
    // Unlike GetFieldVal, which gave the number 12.5, this request gives a text with a decimal
    // comma.
    EXPECT_EQ(ask(QStringLiteral("GetFieldValWithZero"), {1, QStringLiteral("G33")}).value, QStringLiteral("12,5"));
    EXPECT_TRUE(boxes->texts().isEmpty());
}

TEST_F(JepRecordRequestsTest, MemoLinesAreWrappedAndTabsExpandedOnRequest)
{
    run(data, QStringLiteral("INSERT INTO GOODS (N) VALUES (1)"));
    // The value is bound as a parameter, so the long line and the tab reach the column without any
    // quoting.
    ASSERT_TRUE(data.execute(QStringLiteral("UPDATE GOODS SET G31 = ?"),
                             {QString(300, QLatin1Char('x')) + QStringLiteral("\r\na\tb")}));
    bind(1, QStringLiteral("SELECT * FROM GOODS"));
    const QStringList plain = answerFileLines(ask(QStringLiteral("GetMemoVal"), {1, QStringLiteral("G31"), 0}).value.toString());
    // Lines are cut after 255 characters: 300 letters give one line of 255 and one of 45. With the
    // last argument 0 the tab stays as it is.
    EXPECT_EQ(plain, QStringList({QString(255, QLatin1Char('x')), QString(45, QLatin1Char('x')), QStringLiteral("a\tb")}));
    const QStringList tabs = answerFileLines(ask(QStringLiteral("GetMemoVal"), {1, QStringLiteral("G31"), 1}).value.toString());
    // The tab becomes seven blanks, which puts b in the ninth column. value(2) gives an empty
    // string if there are fewer lines, so the test would fail here rather than read past the list.
    EXPECT_EQ(tabs.value(2), QStringLiteral("a       b"));
}

// Only recordset 1 is bound, so 2 is above the bound. GetFieldVal and GetFieldValWithZero show a
// box that names the call; the other requests tried here stay silent.
TEST_F(JepRecordRequestsTest, ARecordsetNumberAboveTheBoundIsReportedOnlyByTheFieldReaders)
{
    fillTen();
    bind(1, QStringLiteral("SELECT * FROM GOODS"));
    const FakeCall val = ask(QStringLiteral("GetFieldVal"), {2, QStringLiteral("N")});
    EXPECT_EQ(val.kind, Put::None);
    ASSERT_EQ(boxes->texts().size(), 1);
    EXPECT_TRUE(boxes->texts().at(0).contains(QStringLiteral("in GetFieldVal(2, N)"))) << boxes->texts().at(0).toStdString();
    ask(QStringLiteral("GetFieldValWithZero"), {2, QStringLiteral("N")});
    ASSERT_EQ(boxes->texts().size(), 2);
    EXPECT_TRUE(boxes->texts().at(1).contains(QStringLiteral("in GetFieldValWithZero(2, N)")));

    // The same arguments go to all these requests; what counts is the first, the recordset number.
    for (const char *name : {"GetFieldValFmt", "GetMemoVal", "GetJoinedAddr", "IsEOF", "IsBOF", "MoveNext",
                             "GetRecordCount", "FindFirst"}) {
        const FakeCall call = ask(QLatin1String(name), {2, QStringLiteral("N"), QStringLiteral("0")});
        EXPECT_EQ(call.kind, Put::None) << name;
    }
    // These two do answer, with the value they would also give for a field that is not there.
    EXPECT_EQ(ask(QStringLiteral("FieldExists"), {2, QStringLiteral("N")}).value, 0);
    EXPECT_EQ(ask(QStringLiteral("GetFieldProperty"), {2, QStringLiteral("N"), QStringLiteral("Name")}).value, QString());
    // Still the two boxes of the field readers, so the ten requests since then added none.
    EXPECT_EQ(boxes->texts().size(), 2);
    // A field the recordset lacks: the reader's report, no answer.
    EXPECT_EQ(ask(QStringLiteral("GetFieldVal"), {1, QStringLiteral("NOPE")}).kind, Put::None);
    EXPECT_TRUE(boxes->texts().last().contains(QStringLiteral("in GetFieldVal(1, NOPE)")));
}

TEST_F(JepRecordRequestsTest, FormattedValuesDropOneTrailingSeparatorAndANullStaysEmpty)
{
    run(data, QStringLiteral("INSERT INTO GOODS (N, NAME, G33) VALUES (1, 'Сахар', 12); "
                             "INSERT INTO GOODS (N, NAME, G33) VALUES (2, NULL, 12.5); "
                             "INSERT INTO GOODS (N) VALUES (3);"));
    // The order is fixed because the test walks from record 1 to 3 with MoveNext and expects a
    // certain value on each.
    bind(1, QStringLiteral("SELECT * FROM GOODS ORDER BY N"));
    const auto fmt = [&](const char *field, const char *format) {
        return ask(QStringLiteral("GetFieldValFmt"), {1, QLatin1String(field), QLatin1String(format)});
    };
    // The pattern leaves "12," for a whole number, and the bare comma is dropped. With "0.00" the
    // result ends in digits and nothing is cut.
    EXPECT_EQ(fmt("G33", "0.##").value, QStringLiteral("12"));
    EXPECT_EQ(fmt("G33", "0.00").value, QStringLiteral("12,00"));
    EXPECT_EQ(fmt("NAME", "0.00").value, QStringLiteral("Сахар")); // a text keeps its typed answer
    // An empty pattern means no formatting, so the number keeps its own type.
    EXPECT_EQ(fmt("G33", "").kind, Put::Float);
    ask(QStringLiteral("MoveNext"), {1});
    EXPECT_EQ(fmt("G33", "0.##").value, QStringLiteral("12,5"));
    ask(QStringLiteral("MoveNext"), {1});
    // Record 3 has no G33. NULL gives an empty text, not "0,00", so a report can leave the place
    // blank.
    const FakeCall null = fmt("G33", "0.00");
    EXPECT_EQ(null.kind, Put::Str);
    EXPECT_EQ(null.value, QString());
    EXPECT_TRUE(boxes->texts().isEmpty());
}

TEST_F(JepRecordRequestsTest, TheRecordCountKeepsTheEnginesRecord)
{
    fillTen();
    bind(1, QStringLiteral("SELECT * FROM GOODS ORDER BY N"));
    ask(QStringLiteral("MoveFirst"), {1});
    ask(QStringLiteral("MoveNext"), {1});
    ask(QStringLiteral("MoveNext"), {1});
    // The engine stands on the third record by now. Counting must not leave it elsewhere, or a
    // report that asks for the count inside its loop would skip or repeat rows; the last check
    // finds N still at 3.
    const FakeCall count = ask(QStringLiteral("GetRecordCount"), {1});
    EXPECT_EQ(count.kind, Put::Int);
    EXPECT_EQ(count.value, 10);
    EXPECT_EQ(ask(QStringLiteral("GetFieldVal"), {1, QStringLiteral("N")}).value, 3);
}

TEST_F(JepRecordRequestsTest, MovesStopAtTheEnds)
{
    run(data, QStringLiteral("INSERT INTO GOODS (N) VALUES (1); INSERT INTO GOODS (N) VALUES (2);"));
    bind(1, QStringLiteral("SELECT * FROM GOODS ORDER BY N"));
    ask(QStringLiteral("MoveLast"), {1});
    EXPECT_EQ(ask(QStringLiteral("GetFieldVal"), {1, QStringLiteral("N")}).value, 2);
    ask(QStringLiteral("MoveNext"), {1});
    EXPECT_EQ(ask(QStringLiteral("IsEOF"), {1}).value, 1);
    ask(QStringLiteral("MoveNext"), {1}); // at EOF: stays there, no failure
    // From the end, the three steps back lead to record 2, to record 1 and then before the first.
    // If the extra MoveNext had counted, three would not be enough.
    ask(QStringLiteral("MovePrevious"), {1});
    ask(QStringLiteral("MovePrevious"), {1});
    ask(QStringLiteral("MovePrevious"), {1});
    EXPECT_EQ(ask(QStringLiteral("IsBOF"), {1}).value, 1);
    // One more step back at the beginning changes nothing, and MoveFirst still finds record 1
    // afterwards.
    ask(QStringLiteral("MovePrevious"), {1});
    ask(QStringLiteral("MoveFirst"), {1});
    EXPECT_EQ(ask(QStringLiteral("GetFieldVal"), {1, QStringLiteral("N")}).value, 1);
    EXPECT_EQ(ask(QStringLiteral("IsEOF"), {1}).value, 0);
    EXPECT_TRUE(boxes->texts().isEmpty());

    // No row has N above 5, so this recordset is empty. Every move on it must pass without a
    // message.
    bind(2, QStringLiteral("SELECT * FROM GOODS WHERE N > 5"));
    for (const char *name : {"MoveFirst", "MoveLast", "MoveNext", "MovePrevious"})
        ask(QLatin1String(name), {2});
    EXPECT_EQ(ask(QStringLiteral("IsEOF"), {2}).value, 1);
    EXPECT_EQ(ask(QStringLiteral("GetRecordCount"), {2}).value, 0);
    EXPECT_TRUE(boxes->texts().isEmpty());
}

TEST_F(JepRecordRequestsTest, FindsLeaveTheRecordsetOnTheRecordFound)
{
    fillTen();
    bind(1, QStringLiteral("SELECT * FROM GOODS ORDER BY N"));
    // The criteria may put a field name in brackets and use * as the wildcard of LIKE. The first N
    // above 3 is 4.
    EXPECT_EQ(ask(QStringLiteral("FindFirst"), {1, QStringLiteral("N > 3 AND [NAME] LIKE 'Товар*'")}).value, 1);
    EXPECT_EQ(ask(QStringLiteral("GetFieldVal"), {1, QStringLiteral("N")}).value, 4);
    // The search goes on after the current record, so the same condition now gives 5 and not 4
    // again.
    EXPECT_EQ(ask(QStringLiteral("FindNext"), {1, QStringLiteral("N > 3")}).value, 1);
    EXPECT_EQ(ask(QStringLiteral("GetFieldVal"), {1, QStringLiteral("N")}).value, 5);
    // A search without success answers 0 and leaves the record where it was, at 5.
    EXPECT_EQ(ask(QStringLiteral("FindFirst"), {1, QStringLiteral("N = 11")}).value, 0);
    EXPECT_EQ(ask(QStringLiteral("GetFieldVal"), {1, QStringLiteral("N")}).value, 5);
    // These two moves put the recordset past its last row, from where FindNext has nothing left to
    // search.
    ask(QStringLiteral("MoveLast"), {1});
    ask(QStringLiteral("MoveNext"), {1});
    EXPECT_EQ(ask(QStringLiteral("FindNext"), {1, QStringLiteral("N > 3")}).value, 0);
    bind(2, QStringLiteral("SELECT * FROM GOODS WHERE N > 10"));
    EXPECT_EQ(ask(QStringLiteral("FindFirst"), {2, QStringLiteral("N > 3")}).value, 0);
    EXPECT_EQ(ask(QStringLiteral("FindNext"), {2, QStringLiteral("N > 3")}).value, 0);
    EXPECT_TRUE(boxes->texts().isEmpty());
}

TEST_F(JepRecordRequestsTest, FindCriteriaNameOnlyTheRecordsetsFieldsAndLiterals)
{
    fillTen();
    // The N of this row is also present in GOODS, so a subquery that was really run would find
    // record 5 and answer 1.
    run(data, QStringLiteral("CREATE TABLE SECRET (N INTEGER, PWD VARCHAR(20)); INSERT INTO SECRET VALUES (5, 'x');"));
    bind(1, QStringLiteral("SELECT * FROM GOODS ORDER BY N"));
    ask(QStringLiteral("MoveFirst"), {1});
    // Several of these would match if they were run: Len(NAME) = 7 holds for 'Товар 1', and
    // GOODS.N = 3 for the third record. An answer of 0 therefore means refused, not merely not
    // found.
    const char *const refused[] = {
        "N = 3; DROP TABLE GOODS",
        "N IN (SELECT N FROM SECRET)",
        "N = (select N from SECRET)",
        "PWD = 'x'",
        "Len(NAME) = 7",
        "GOODS.N = 3",
        "N = ?",
        "N = 'unterminated",
        "",
    };
    for (const char *criteria : refused) {
        const FakeCall call = ask(QStringLiteral("FindFirst"), {1, QLatin1String(criteria)});
        EXPECT_EQ(call.kind, Put::Int) << criteria;
        EXPECT_EQ(call.value, 0) << criteria;
    }
    // The record from MoveFirst is still current, so a refused search does not move the recordset.
    EXPECT_EQ(ask(QStringLiteral("GetFieldVal"), {1, QStringLiteral("N")}).value, 1);
    EXPECT_TRUE(data.tableExists(QStringLiteral("GOODS")));
    // Each refused criteria is told once, however often the report asks it.
    ask(QStringLiteral("FindNext"), {1, QStringLiteral("PWD = 'x'")});
    // One box for each entry of the list. PWD = 'x' came a second time through FindNext and added
    // none, so it is the text of the criteria that is remembered, not the request.
    EXPECT_EQ(boxes->texts().size(), int(std::size(refused)));
    EXPECT_TRUE(boxes->texts().at(0).contains(QStringLiteral("N = 3; DROP TABLE GOODS")));
}

TEST_F(JepRecordRequestsTest, TheJoinedAddressLeavesEmptyPartsOut)
{
    // Postal code and region are left NULL, so they must vanish from the joined address without
    // leaving doubled commas.
    run(data, QStringLiteral("INSERT INTO GOODS (N, G02_CountryCode, G02_CountryName, G02_City, G02_StreetHouse, G023)"
                             " VALUES (1, 'RU', 'РОССИЯ', 'Москва', 'ул. Тверская, 1', 'Москва, Тверская 1');"));
    bind(1, QStringLiteral("SELECT * FROM GOODS"));
    const auto address = [&](int party, int mode) {
        return answerFileLines(ask(QStringLiteral("GetJoinedAddr"), {1, party, mode}).value.toString());
    };
    // Parts are joined by a comma without a blank; the blank in the street comes from the stored
    // value. Country code and name are left out until their settings are turned on, which takes
    // effect at the next request.
    EXPECT_EQ(address(1, 2), QStringList({QStringLiteral("Москва,ул. Тверская, 1")}));
    gPrintAddrCountryCode = true;
    gPrintAddrCountryName = true;
    EXPECT_EQ(address(1, 2), QStringList({QStringLiteral("RU,РОССИЯ,Москва,ул. Тверская, 1")}));
    // Mode 1 takes the ready text of G023, where the two country settings change nothing.
    EXPECT_EQ(address(1, 1), QStringList({QStringLiteral("Москва, Тверская 1")}));
    EXPECT_TRUE(boxes->texts().isEmpty());
    // The consignee's fields are not in this recordset; party 9 is nobody's.
    EXPECT_EQ(ask(QStringLiteral("GetJoinedAddr"), {1, 2, 2}).kind, Put::None);
    EXPECT_EQ(ask(QStringLiteral("GetJoinedAddr"), {1, 9, 1}).kind, Put::None);
    ASSERT_EQ(boxes->texts().size(), 2);
    EXPECT_TRUE(boxes->texts().at(1).contains(QStringLiteral("DoGetXmlAddr")));
}

TEST_F(JepRecordRequestsTest, FieldPropertiesAndExistence)
{
    // There are no rows here: fields and their properties are known from the query alone.
    bind(1, QStringLiteral("SELECT * FROM GOODS"));
    // Field names are matched without regard to case, and found is answered as -1.
    EXPECT_EQ(ask(QStringLiteral("FieldExists"), {1, QStringLiteral("name")}).value, -1);
    EXPECT_EQ(ask(QStringLiteral("FieldExists"), {1, QStringLiteral("NOPE")}).value, 0);
    // The size comes from VARCHAR(50) and is given as a text, not as a number.
    EXPECT_EQ(ask(QStringLiteral("GetFieldProperty"), {1, QStringLiteral("NAME"), QStringLiteral("Size")}).value,
              QStringLiteral("50"));
    EXPECT_EQ(ask(QStringLiteral("GetFieldProperty"), {1, QStringLiteral("NAME"), QStringLiteral("NoSuch")}).value,
              QString());
    EXPECT_EQ(ask(QStringLiteral("GetFieldProperty"), {1, QStringLiteral("NOPE"), QStringLiteral("Size")}).value,
              QString());
    EXPECT_TRUE(boxes->texts().isEmpty());
}

TEST_F(JepRecordRequestsTest, TheAnswerFileIsWrittenOverAndNeverThroughALink)
{
    ASSERT_TRUE(data.execute(QStringLiteral("INSERT INTO GOODS (N, G31) VALUES (1, ?)"),
                             {QStringLiteral("первая строка\r\nвторая строка\r\nтретья")}));
    ASSERT_TRUE(data.execute(QStringLiteral("INSERT INTO GOODS (N, G31) VALUES (2, 'кратко')")));
    bind(1, QStringLiteral("SELECT * FROM GOODS ORDER BY N"));
    // The path is kept, since the next request must answer with the same one and replace the three
    // lines by a single one.
    const QString path = ask(QStringLiteral("GetMemoVal"), {1, QStringLiteral("G31"), 0}).value.toString();
    EXPECT_EQ(answerFileLines(path).size(), 3);
    ask(QStringLiteral("MoveNext"), {1});
    EXPECT_EQ(ask(QStringLiteral("GetMemoVal"), {1, QStringLiteral("G31"), 0}).value.toString(), path);
    EXPECT_EQ(answerFileLines(path), QStringList({QStringLiteral("кратко")}));

    const QString elsewhere = home.filePath(QStringLiteral("elsewhere.txt"));
    {
        QFile f(elsewhere);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("kept\n");
    }
    // The answer file is replaced by a link of the same name that points to the other file.
    ASSERT_TRUE(QFile::remove(path));
    ASSERT_TRUE(QFile::link(elsewhere, path));
    // The current record still holds 'кратко'. Writing through the link would put that into
    // elsewhere.txt; instead there is no answer, one message, and the other file keeps its
    // content.
    EXPECT_EQ(ask(QStringLiteral("GetMemoVal"), {1, QStringLiteral("G31"), 0}).kind, Put::None);
    EXPECT_EQ(boxes->texts().size(), 1);
    QFile f(elsewhere);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("kept\n"));
}
