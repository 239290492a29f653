/*
 * Turns the bytes of a rate bulletin into a table of currency rates. ReadBulletin settles the code
 * page once for the whole text, then decodes and uppercases a line at a time, matches it against
 * the VALUTA.BIN entries and hands it to one of two layout readers. A reference heading raises a
 * flag that switches the layout for that line and the rest of the text. Figures outside the bounds
 * go to the refused list instead of the table.
 */
#include "reference/currency/mdlValutaBulletin.h"

#include "foundation/text/CodePage.h"
#include "foundation/text/mdlDecimalInString.h"
#include "foundation/text/zavUtilitiesStrings.h"

#include <QRegularExpression>
#include <QSet>
#include <cmath>

namespace mdlValutaBulletin {
namespace {

QList<QByteArray> linesOf(const QByteArray &bytes)
{
    QList<QByteArray> lines = bytes.split('\n');
    for (QByteArray &line : lines)
        if (line.endsWith('\r'))
            line.chop(1);
    return lines;
}

bool hasCurrencyWord(const QString &text)
{
    return text.contains(QStringLiteral("валют"), Qt::CaseInsensitive);
}

bool startsWithDigit(const QString &text)
{
    return !text.isEmpty() && text.at(0).isDigit();
}

// The rest of the text after its first blank, blanks after it dropped; empty when there is no blank.
bool dropWord(QString &text)
{
    const qsizetype blank = text.indexOf(QLatin1Char(' '));
    if (blank < 0)
        return false;
    text = text.mid(blank + 1);
    qsizetype i = 0;
    while (i < text.size() && text.at(i) == QLatin1Char(' '))
        ++i;
    text = text.mid(i);
    return true;
}

// A bulletin line without a nominal stands for one unit.
double nominalOf(double value)
{
    // Other values are rounded to a whole number, so 99.6 gives 100. A value of 0.4 gives 0, which
    // ReadBulletin then refuses.
    return value == 0 ? 1 : std::floor(value + 0.5);
}

const mdlValuta::ValutaBinEntry *matchEntry(QString &line, const QVector<mdlValuta::ValutaBinEntry> &names)
{
    for (const mdlValuta::ValutaBinEntry &entry : names) {
        // The code is compared as three digits and a blank, so code 36 is looked for as "036 ". On
        // a match it is cut off the line, because the layout readers expect the nominal or the
        // name in front. Code 100 can be matched by its words alone.
        const QString code = QStringLiteral("%1 ").arg(entry.Code, 3, 10, QLatin1Char('0'));
        if (entry.Code != 100 && line.startsWith(code)) {
            line = line.mid(4);
            return &entry;
        }
        // An empty Text2 or Text3 is contained in any line, so an entry with fewer words can still
        // match. The first fitting entry in list order wins.
        if (line.contains(entry.Text1) && line.contains(entry.Text2) && line.contains(entry.Text3))
            return &entry;
    }
    return nullptr;
}

bool readMainForm(QString text, double &nominal, double &rate)
{
    nominal = nominalOf(mdlDecimalInString::LeadingNumber(text));
    if (!dropWord(text))
        return false;
    // "1 ДОЛЛАР США 92,5058" has lost its "1" above and loses "ДОЛЛАР" and "США" here, which
    // leaves "92,5058". Running out of blanks first means the line holds no rate.
    do {
        if (!dropWord(text))
            return false;
    } while (!startsWithDigit(text));
    rate = MainFormRate(text);
    return true;
}

bool readReferenceForm(QString text, double &nominal, double &rate)
{
    // The leading digits and tabs are a code that matchEntry did not cut off. "840", tab,
    // "ДОЛЛАР", tab, "1", tab, "92,5" is reduced to "1", tab, "92,5", which gives nominal 1 and
    // rate 92.5.
    qsizetype i = 0;
    while (i < text.size() && (text.at(i).isDigit() || text.at(i) == QLatin1Char('\t')))
        ++i;
    while (i < text.size() && !text.at(i).isDigit())
        ++i;
    text = text.mid(i);
    qsizetype end = text.indexOf(QLatin1Char(' '));
    if (end < 0)
        end = text.indexOf(QLatin1Char('\t'));
    if (end < 0)
        return false;
    nominal = nominalOf(text.left(end).toDouble());
    // the nominal and what separates it from the rate; a tab after the nominal does not join it to the rate
    const QString number = text.mid(end).trimmed().replace(QLatin1Char(','), QLatin1Char('.'));
    rate = mdlDecimalInString::LeadingNumber(number);
    return true;
}

} // namespace

double MainFormRate(const QString &text)
{
    static const QRegularExpression whole(QStringLiteral("^[0-9]+(\\.[0-9]+)?"));
    const QRegularExpressionMatch m = whole.match(text);
    if (!m.hasMatch())
        return 0;
    double rate = m.captured(0).toDouble();
    qsizetype at = m.capturedLength(0) + 1; // one separator character
    QString fraction;
    while (at < text.size() && (text.at(at).isDigit() || text.at(at) == QLatin1Char(',') || text.at(at) == QLatin1Char('.')))
        fraction += text.at(at++);
    if (m.capturedLength(0) >= text.size() || fraction.isEmpty())
        return rate;
    // With a "К" after the number, or a separator inside the fraction, the digits count as
    // hundredths: "92 5 К" gives 92.05. Otherwise their number sets the power, so "92,5" gives
    // 92.5.
    const bool kopecks = fraction.contains(QLatin1Char(',')) || fraction.contains(QLatin1Char('.'))
        || text.mid(at).contains(QStringLiteral("К"));
    QString digits = fraction;
    digits.remove(QLatin1Char(',')).remove(QLatin1Char('.'));
    const int power = kopecks ? 2 : int(fraction.size());
    return rate + digits.toDouble() / std::pow(10.0, power);
}

bool IsWindowsText(const QByteArray &bytes)
{
    for (const QByteArray &raw : linesOf(bytes)) {
        if (raw.trimmed().isEmpty())
            continue;
        if (hasCurrencyWord(CodePage::fromCp1251(raw)))
            return true;
        if (hasCurrencyWord(CodePage::fromCp866(raw)))
            return false;
    }
    return false;
}

int ReadBulletin(const QByteArray &bytes, const QVector<mdlValuta::ValutaBinEntry> &names, const QDate &date,
                 mdlValuta::RateTable &table, QStringList *refused)
{
    table = mdlValuta::RateTable(mdlValuta::kRateTableSize);
    const bool windows = IsWindowsText(bytes);
    bool reference = false;
    int count = 0;
    QSet<int> seen;
    for (const QByteArray &raw : linesOf(bytes)) {
        if (count >= mdlValuta::kRateTableSize)
            break;
        QString line = windows ? CodePage::fromCp1251(raw) : CodePage::fromCp866(raw);
        line = zavUtilities::LatinToCyrillicLookalikes(line).trimmed().toUpper();
        if (line.contains(QStringLiteral("СПРАВОЧНАЯ ИНФОРМАЦИЯ")) || line.contains(QStringLiteral("СПРАВОЧНЫЕ КУРСЫ")))
            reference = true;
        const mdlValuta::ValutaBinEntry *entry = matchEntry(line, names);
        if (!entry || seen.contains(entry->Code))
            continue;
        double nominal = 1;
        double rate = 0;
        if (!(reference ? readReferenceForm(line, nominal, rate) : readMainForm(line, nominal, rate)))
            continue;
        // Marked before the bounds check, so a refused currency is not filled in from a later
        // line. A line skipped above for having no rate leaves its currency open for a later one.
        seen.insert(entry->Code);
        if (!(nominal >= 1 && nominal <= mdlValuta::kMostNominal) || !mdlValuta::IsSaneRate(rate)) {
            if (refused)
                refused->append(entry->Name + QStringLiteral(": «") + line.left(60) + QStringLiteral("»"));
            continue;
        }
        mdlValuta::XmlRateRecord &record = table[count++];
        record.Name = entry->Name.leftJustified(40, QLatin1Char(' '), true);
        record.NumCode = entry->Code;
        record.Okurs = rate;
        record.Nominal = nominal;
        record.Data = date;
    }
    return count;
}

} // namespace mdlValutaBulletin
