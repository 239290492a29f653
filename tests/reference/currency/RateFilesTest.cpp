/*
 * Checks how currency rate files are named, dated, parsed and written to the archive. The helpers
 * build input files with a chosen modification date in the folder of a CurrencyHome, which also
 * fixes what counts as today and collects the messages shown to the user. The parsers fill a
 * RateTable passed by the caller and return the number of rates read, so the tests compare that
 * count first and index rows afterwards. Bulletins are matched against the currency name table,
 * which is why LoadValutaBin comes before direct calls of ReadBulletin. Later tests follow the
 * rates further, into the VALUTA table and the global course values.
 */
#include "reference/currency/CurrencyHome.h"

#include "reference/currency/CurrencyDb.h"
#include "reference/currency/mdlValuta.h"
#include "reference/currency/mdlValutaBulletin.h"

#include "foundation/text/CodePage.h"
#include "foundation/ui/FileDialogSeam.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace mdlValuta;

namespace {

// A missing fixture is reported without ending the test: the function then returns empty bytes,
// and the checks on what was parsed fail as well.
QByteArray fixture(const char *name)
{
    QFile file(QStringLiteral(ZILMOR_CURRENCY_TEST_DATA "/") + QLatin1String(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return file.readAll();
}

// A file of the home with the bytes and the modification date given.
QString writeFile(const CurrencyHome &home, const QString &name, const QByteArray &bytes, const QDate &saved)
{
    const QString path = home.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    // QFile buffers writes, so the bytes must reach the disk before the time is set; written at
    // close() instead, they would move the modification time to the present. The time can be set
    // only while the file is open.
    file.flush();
    file.setFileTime(QDateTime(saved, QTime(9, 0)), QFileDevice::FileModificationTime);
    file.close();
    return path;
}

// Keying by currency code makes two readings comparable whatever the order of their rows. The
// count must be the one the reader returned; should a code occur twice, the later row wins.
QMap<int, QPair<double, double>> ratesOf(const RateTable &table, int count)
{
    QMap<int, QPair<double, double>> rates;
    for (int i = 0; i < count; ++i)
        rates.insert(table.at(i).NumCode, {table.at(i).Nominal, table.at(i).Okurs});
    return rates;
}

// The bytes are converted to the code page the XML declaration names, since a mismatch would
// garble Cyrillic text. The date is written as day.month.year.
QByteArray cbrXml(const QString &date, const QString &valutes)
{
    return CodePage::toCp1251(QStringLiteral("<?xml version=\"1.0\" encoding=\"windows-1251\"?>\n<ValCurs Date=\"")
                              + date + QStringLiteral("\" name=\"Foreign Currency Market\">") + valutes
                              + QStringLiteral("</ValCurs>"));
}

// Numbers are taken as text so that a test can pass malformed ones. Nothing is escaped either, so
// a value such as "&x;" arrives in the XML as an entity reference.
QString valute(const char *num, const char *chr, const char *nominal, const char *value)
{
    return QStringLiteral("<Valute><NumCode>%1</NumCode><CharCode>%2</CharCode><Nominal>%3</Nominal>"
                          "<Name>x</Name><Value>%4</Value></Valute>")
        .arg(QLatin1String(num), QLatin1String(chr), QLatin1String(nominal), QLatin1String(value));
}

} // namespace

TEST(RateFiles, NamesOfRateFilesAndTheDatesTheyHold)
{
    CurrencyHome home(QDate(2022, 3, 16));
    // The short name carries the day before the rates' date: for Tuesday 15 March it is 1403. For
    // Monday the 14th the day before is a Sunday, so the name goes back to Friday, 1103; passing
    // true switches that weekend step off and gives 1303.
    EXPECT_EQ(ShortRateFileName(QDate(2022, 3, 15), false), QStringLiteral("val1403.txt"));
    EXPECT_EQ(ShortRateFileName(QDate(2022, 3, 14), false), QStringLiteral("val1103.txt"));
    EXPECT_EQ(ShortRateFileName(QDate(2022, 3, 14), true), QStringLiteral("val1303.txt"));
    // The long name carries the rates' date itself, not the day before. Sunday 13 March goes back
    // to Friday the 11th, unless true is passed.
    EXPECT_EQ(RateFileName(QDate(2022, 3, 13), false), QStringLiteral("val22-03-11.txt"));
    EXPECT_EQ(RateFileName(QDate(2022, 3, 13), true), QStringLiteral("val22-03-13.txt"));
    EXPECT_EQ(RateFileDate(home.filePath(QStringLiteral("val22-03-11.txt"))), QDate(2022, 3, 11));
    // Reading a short name reverses the shift of a day: 1103 gives 12 March. The name has no year,
    // so the file's modification date has to supply it, which is why these files are really
    // written.
    EXPECT_EQ(RateFileDate(writeFile(home, QStringLiteral("val1103.txt"), "x", QDate(2022, 3, 11))), QDate(2022, 3, 12));
    // a December bulletin saved in January holds the rates of the new year's first day, not a year later
    EXPECT_EQ(RateFileDate(writeFile(home, QStringLiteral("val3112.txt"), "x", QDate(2023, 1, 2))), QDate(2023, 1, 1));
    home.setToday(QDate(2022, 3, 14)); // a Monday: the Saturday's file stands for today
    EXPECT_EQ(RateFileDate(home.filePath(QStringLiteral("val22-03-12.txt"))), QDate(2022, 3, 14));
}

TEST(RateFiles, TheInstalledNameTableKeepsItsColumns)
{
    QFile file(QStringLiteral(ZILMOR_RESOURCES "/data/VALUTA.BIN"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    ASSERT_TRUE(bytes.endsWith("\r\n"));
    // The final line break is cut off first, otherwise split() would add an empty last line that
    // fails the width check.
    const QList<QByteArray> lines = bytes.left(bytes.size() - 2).split('\n');
    QSet<QByteArray> codes;
    for (QByteArray line : lines) {
        // Splitting at '\n' leaves a '\r' on the lines except the last, whose own was cut off
        // above. One that remains after this is a stray inside the line.
        if (line.endsWith('\r'))
            line.chop(1);
        ASSERT_FALSE(line.contains('\r'));
        // The code page uses one byte per character, so 80 bytes are 80 columns. This must be an
        // ASSERT, because the fixed positions read below need the full width.
        ASSERT_EQ(line.size(), 80) << line.toStdString();
        EXPECT_TRUE(line.left(3).toInt() > 0 && line.at(3) == ' ') << line.left(3).toStdString();
        EXPECT_NE(line.at(4), ' ');  // the name starts in column 5
        EXPECT_NE(line.at(39), ' '); // the first word in column 40
        EXPECT_TRUE(line.at(58) == ' ' && line.at(68) == ' ');
        // A code may stand in the table only once.
        EXPECT_FALSE(codes.contains(line.left(3)));
        codes.insert(line.left(3));
        // every word of the line is in its name, so a bulletin that writes the name finds it
        const QString name = CodePage::fromCp1251(line.mid(4, 35)).trimmed().toUpper();
        // The three slices cover columns 40 to 59, 60 to 69 and 70 to 80. A blank slice trims to
        // an empty string, which any name contains, so unused word columns pass.
        for (const QByteArray &word : {line.mid(39, 20), line.mid(59, 10), line.mid(69)})
            EXPECT_TRUE(name.contains(CodePage::fromCp1251(word).trimmed())) << name.toStdString();
    }
    // Equal sizes show that the parser skips none of the installed lines.
    EXPECT_EQ(ParseValutaBin(bytes).size(), lines.size());
    for (const char *code : {"840", "978", "826", "756", "392", "156"})
        EXPECT_TRUE(codes.contains(code)) << code;
}

TEST(RateFiles, NameTableLinesOfSixtyCharactersOrFewerAreSkipped)
{
    // The fields are padded to 39 and 21 characters, 60 together. The letter added below lands in
    // column 61, within the second word's field that starts at column 60, so the 61-character line
    // is the shortest one accepted and yields that letter as Text2.
    const QString sixty = QStringLiteral("840 ДОЛЛАР США").leftJustified(39, QLatin1Char(' '))
        + QStringLiteral("ДОЛЛАР").leftJustified(21, QLatin1Char(' '));
    ASSERT_EQ(sixty.size(), 60);
    EXPECT_TRUE(ParseValutaBin(CodePage::toCp1251(sixty)).isEmpty());
    const auto entries = ParseValutaBin(CodePage::toCp1251(sixty + QStringLiteral("С")));
    ASSERT_EQ(entries.size(), 1);
    EXPECT_EQ(entries.first().Text1, QStringLiteral("ДОЛЛАР"));
    EXPECT_EQ(entries.first().Text2, QStringLiteral("С"));
}

TEST(RateFiles, TheRateOfABulletinLine)
{
    // Comma and point both serve as the decimal sign. A blank between two numbers separates
    // roubles from kopecks, so "92 50 К" gives 92.50 and the trailing letter is ignored.
    for (const auto &[text, rate] : std::initializer_list<std::pair<const char *, double>> {
             {"31,0567", 31.0567}, {"92,5", 92.5}, {"92.5058", 92.5058}, {"92 50 К", 92.50}, {"45", 45}, {"1,05", 1.05}})
        EXPECT_NEAR(mdlValutaBulletin::MainFormRate(QString::fromUtf8(text)), rate, 1e-9) << text;
}

TEST(RateFiles, ABulletinReadsAlikeInEitherCodePage)
{
    CurrencyHome home;
    ASSERT_TRUE(LoadValutaBin()); // installed from the program's own table
    const QByteArray dos = fixture("bulletin-866.txt");
    const QByteArray win = fixture("bulletin-1251.txt");
    EXPECT_FALSE(mdlValutaBulletin::IsWindowsText(dos));
    EXPECT_TRUE(mdlValutaBulletin::IsWindowsText(win));
    RateTable fromDos;
    RateTable fromWin;
    // The DOS reading sets the count, and the Windows reading must match it before the two sets of
    // rates are compared.
    const int count = mdlValutaBulletin::ReadBulletin(dos, ValutaBinEntries(), QDate(2026, 12, 19), fromDos);
    EXPECT_EQ(mdlValutaBulletin::ReadBulletin(win, ValutaBinEntries(), QDate(2026, 12, 19), fromWin), count);
    const auto rates = ratesOf(fromDos, count);
    EXPECT_EQ(rates, ratesOf(fromWin, count));
    // The pairs hold the nominal and the rate for that whole nominal: 100 yen cost 60.0123, not
    // one yen.
    const QMap<int, QPair<double, double>> expected {
        {840, {1, 90.5058}}, {978, {1, 100.1234}}, {392, {100, 60.0123}}, {826, {1, 120.5}}, {756, {1, 95.75}}, {203, {10, 35.5}}};
    // The keys must agree before the values are compared, because QMap::value() returns a pair of
    // zeros for a missing code and would hide the real cause.
    ASSERT_EQ(rates.keys(), expected.keys());
    for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
        EXPECT_DOUBLE_EQ(rates.value(it.key()).first, it.value().first) << it.key();
        EXPECT_NEAR(rates.value(it.key()).second, it.value().second, 1e-9) << it.key();
    }
}

TEST(RateFiles, TheCentralBanksListIsReadWithoutEntitiesOrTheNetwork)
{
    CurrencyHome home;
    const QString path = writeFile(home, QStringLiteral("daily.xml"),
                                   cbrXml(QStringLiteral("19.12.2026"),
                                          valute("840", "USD", "1", "90,1234") + valute("392", "JPY", "100", "60.5")),
                                   QDate(2026, 12, 19));
    // The two entries differ in decimal sign and in nominal, so both forms are covered; the rate
    // stays as given for 100 yen and is not divided.
    RateTable table;
    const int count = LoadCbrXml(path, table);
    ASSERT_EQ(count, 2);
    EXPECT_EQ(table.at(0).NumCode, 840);
    EXPECT_DOUBLE_EQ(table.at(0).Okurs, 90.1234);
    EXPECT_EQ(table.at(0).Data, QDate(2026, 12, 19));
    EXPECT_DOUBLE_EQ(table.at(1).Nominal, 100);
    EXPECT_DOUBLE_EQ(table.at(1).Okurs, 60.5);
    EXPECT_TRUE(home.answers.texts().isEmpty());

    // The entity refers to a real file whose content, 77, would be a valid rate. Were the
    // reference expanded, the count would be 1 and the rate 77, so a zero count and an untouched
    // row show that it was not.
    const QString secret = writeFile(home, QStringLiteral("secret.txt"), "77", QDate(2026, 12, 19));
    const QByteArray hostile = "<?xml version=\"1.0\"?><!DOCTYPE ValCurs [<!ENTITY x SYSTEM \"file://"
        + secret.toUtf8() + "\">]><ValCurs Date=\"19.12.2026\">"
        + valute("840", "USD", "1", "&x;").toUtf8() + "</ValCurs>";
    RateTable none;
    EXPECT_EQ(LoadCbrXml(writeFile(home, QStringLiteral("monthly.xml"), hostile, QDate(2026, 12, 19)), none), 0);
    EXPECT_EQ(none.at(0).NumCode, 0);
    EXPECT_NE(none.at(0).Okurs, 77);
}

TEST(RateFiles, AListEntryWithABadCodeNominalOrRateIsLeftOutAndNamed)
{
    CurrencyHome home;
    // The nominal is at fault for JPY, CNY, HKD and PLN, the code for AMD, and the rate for the
    // others. Forms a lenient number parser might take are refused too: "5e1", "inf", "nan", a
    // blank between thousands and text after the digits.
    const QString path = writeFile(
        home, QStringLiteral("daily.xml"),
        cbrXml(QStringLiteral("19.12.2026"),
               valute("392", "JPY", "abc", "60,5") + valute("156", "CNY", "0", "11,5") + valute("344", "HKD", "-100", "10")
                   + valute("840", "USD", "1", "90,1234") + valute("978", "EUR", "1", "inf")
                   + valute("826", "GBP", "1", "78,12abc") + valute("756", "CHF", "1", "78,12,34")
                   + valute("949", "TRY", "1", "1 078,12") + valute("203", "CZK", "10", "0")
                   + valute("abc", "AMD", "100", "20") + valute("124", "CAD", "1", "nan")
                   + valute("036", "AUD", "1", "5e1") + valute("985", "PLN", "1,5", "20")
                   + valute("752", "SEK", "10", "9999999")),
        QDate(2026, 12, 19));
    RateTable table;
    // The sound entry comes fourth in the file yet must be row 0, so refused entries leave no gaps
    // in the table.
    ASSERT_EQ(LoadCbrXml(path, table), 1) << "the sound entry is read";
    EXPECT_EQ(table.at(0).NumCode, 840);
    EXPECT_DOUBLE_EQ(table.at(0).Okurs, 90.1234);
    // All thirteen refusals are gathered into one message instead of one each.
    ASSERT_EQ(home.answers.texts().size(), 1);
    const QString told = home.answers.texts().first();
    EXPECT_TRUE(told.contains(QStringLiteral("daily.xml"))) << told.toStdString();
    for (const char *code : {"JPY", "CNY", "HKD", "EUR", "GBP", "CHF", "TRY", "CZK", "AMD", "CAD", "AUD", "PLN", "SEK"})
        EXPECT_TRUE(told.contains(QLatin1String(code))) << code;
    EXPECT_FALSE(told.contains(QLatin1String("USD")));
}

TEST(RateFiles, AFileThatIsNoRateListIsToldAndReadsNothing)
{
    CurrencyHome home;
    const struct
    {
        const char *name;
        QByteArray bytes;
        const char *told;
    } cases[] = {
        {"daily.xml", "<ValCurs Date=\"19.12.2026\"><Valute><NumCode>840</Num", "повреждён или загружен не полностью"},
        {"daily.xml", "\x89PNG\r\n\x1a\n\0\0garbage", "повреждён или загружен не полностью"},
        {"daily.xml", "<Other>" + valute("840", "USD", "1", "90,1").toUtf8() + "</Other>", "не является списком курсов"},
        {"daily.xml", "<!DOCTYPE html><html><body>Сервис недоступен</body></html>", "веб-страницей"},
        {"val1812.txt", "<html><head><title>502 Bad Gateway</title></head></html>", "веб-страницей"},
        {"val1812.txt", "КУРСЫ ВАЛЮТ\r\n", "не содержит курсов валют"},
        {"daily.xml", QByteArray(int(kMostRateFileSize) + 1, ' '), "слишком велик"},
    };
    // The name table is loaded before the loop, so the bulletin cases fail on their content and
    // not for want of currency names.
    ASSERT_TRUE(LoadValutaBin());
    for (const auto &c : cases) {
        SCOPED_TRACE(c.told);
        // A new answerer for each case keeps the messages apart, so the count of one below refers
        // to this file alone.
        ScriptedAnswerer answers;
        RateTable table;
        // Cases share file names; opening for writing truncates, so nothing of the previous case
        // remains.
        const QString path = writeFile(home, QLatin1String(c.name), c.bytes, QDate(2026, 12, 19));
        EXPECT_EQ(ReadRatesFromTextFile(path, table), 0);
        ASSERT_EQ(answers.texts().size(), 1);
        EXPECT_TRUE(answers.texts().first().contains(QString::fromUtf8(c.told))) << answers.texts().first().toStdString();
        EXPECT_TRUE(answers.texts().first().contains(QLatin1String(c.name)));
    }
}

TEST(RateFiles, ABulletinLineWithoutAFiniteRateIsLeftOutAndNamed)
{
    CurrencyHome home(QDate(2026, 12, 22));
    // The archive may already hold rows, so the test measures the growth and not the total.
    const int rows = home.archiveRows();
    const QByteArray digits(400, '9'); // beyond any double: an infinite rate
    const QString path = writeFile(home, QStringLiteral("val1812.txt"),
                                   CodePage::toCp1251(QStringLiteral("КУРСЫ ВАЛЮТ\r\n840  1    Доллар США   ")) + digits
                                       + CodePage::toCp1251(QStringLiteral("\r\n978  1    Евро   100,1234\r\n"
                                                                           "392  -100  Японских иен   60,0123\r\n")),
                                   QDate(2026, 12, 18));
    EXPECT_EQ(ReadValutaFromFile(path, QDate(2026, 12, 21)), 1);
    EXPECT_EQ(home.archiveRows(), rows + 1) << "only the euro is written";
    ASSERT_EQ(home.answers.texts().size(), 1);
    const QString told = home.answers.texts().first();
    EXPECT_TRUE(told.contains(QStringLiteral("val1812.txt")));
    // The yen's name shows that the message takes names from the table: the line says "Японских
    // иен", the message "ЯПОНСКАЯ ИЕНА".
    EXPECT_TRUE(told.contains(QStringLiteral("ДОЛЛАР США"))) << told.toStdString();
    EXPECT_TRUE(told.contains(QStringLiteral("ЯПОНСКАЯ ИЕНА"))) << told.toStdString();
}

TEST(RateFiles, ReadingFilesCountsTheRatesOfEveryFileAndRedatesOnlyAcrossTheWeekend)
{
    CurrencyHome home(QDate(2026, 12, 22)); // a Tuesday
    const QString saturday = writeFile(home, QStringLiteral("val1812.txt"), fixture("bulletin-1251.txt"), QDate(2026, 12, 18));
    // The name 1812, a Friday, means rates for Saturday the 19th. Asked for on Monday the 21st
    // they are stored under Monday, as no newer rates come between.
    EXPECT_EQ(ReadValutaFromFile(saturday, QDate(2026, 12, 21)), 6);
    EXPECT_EQ(CurrencyDb::toDate(home.value(QStringLiteral("SELECT MAX(DATA) FROM VALUTA WHERE KOD = '840'"))),
              QDate(2026, 12, 21));
    // a Saturday's bulletin for the Tuesday: the central bank set new rates on the Tuesday, the file keeps its date
    CurrencyDb::run(&home.vrk(), QStringLiteral("DELETE FROM VALUTA WHERE DATA > '2001-01-01'"));
    // The rows just stored under the 21st had to be deleted, or MAX(DATA) would still return that
    // date and hide the 19th.
    EXPECT_EQ(ReadValutaFromFile(saturday, QDate(2026, 12, 22)), 6);
    EXPECT_EQ(CurrencyDb::toDate(home.value(QStringLiteral("SELECT MAX(DATA) FROM VALUTA WHERE KOD = '840'"))),
              QDate(2026, 12, 19));
    EXPECT_EQ(gCoursesDate, QDate(2026, 12, 19));

    // two files picked, the last without a rate: the rates of the first still count and reach the list
    const QString empty = writeFile(home, QStringLiteral("val2112.txt"), "КУРСЫ ВАЛЮТ\r\n", QDate(2026, 12, 21));
    // The picker stands in for the file dialog and captures local variables by reference, so it
    // has to be removed before the test ends.
    FileDialogSeam::setFilesPicker([&](const QString &, const QString &, const QString &, bool multi) {
        EXPECT_TRUE(multi);
        return QStringList {saturday, empty};
    });
    EXPECT_TRUE(LoadCoursesFromFile(QString(), QDate(2026, 12, 22)));
    FileDialogSeam::setFilesPicker({});
    EXPECT_DOUBLE_EQ(gValutaUSD().Coeff(), 90.5058);
    EXPECT_EQ(ReadValutaFromFile(home.filePath(QStringLiteral("val0101.txt")), QDate()), 0); // no such file
}
