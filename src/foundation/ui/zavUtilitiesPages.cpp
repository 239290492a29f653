/*
 * Turns the text of a page list into numbers, tells whether a page is among them, and adds a page
 * to such a text. walkPageList cuts the text into ranges, readBound checks both ends, and a
 * visitor from ExpandPageList or PageInList decides what happens with a range. The outcome travels
 * as a Failure whose code stays PageListOk until something is refused. AddPageToList asks
 * PageInList first and then edits the text itself, so existing ranges stay ranges.
 */
#include "foundation/ui/zavUtilitiesPages.h"

#include "foundation/errors/MessageSeam.h"
#include "foundation/text/mdlDecimalInString.h"

#include <QStringList>

#include <cmath>
#include <functional>

namespace zavUtilities {

namespace {

constexpr int LowestPage = -32768;
constexpr int HighestPage = 32767;

struct PageRules
{
    int maxPage = 0;
    bool allowZero = false;
    bool allowNegative = false;
};

struct Failure
{
    int code = PageListOk;
    QString text;
};

bool readBound(const QString &bound, const PageRules &rules, int &number, Failure &failure)
{
    double value = 0;
    // The limits are tested before the cast to int below, so an oversized value is never
    // converted; 2.5 fails the floor test.
    const bool whole = mdlDecimalInString::ReadNumericText(bound, &value) == mdlDecimalInString::NumericText::Number
        && std::floor(value) == value && value >= LowestPage && value <= HighestPage;
    number = whole ? int(value) : 0;
    if (whole && (number != 0 || rules.allowZero) && (number >= 0 || rules.allowNegative))
        return true;
    failure = {PageNumberWrong, QStringLiteral("Номер '") + bound + QStringLiteral("' указан неверно.")};
    return false;
}

// Reads every piece of the list and hands each range of numbers to visit;
// the first failure stops the walk.
Failure walkPageList(const QString &pages, const PageRules &rules,
                     const std::function<bool(int from, int to, Failure &)> &visit)
{
    Failure failure;
    for (const QString &piece : pages.trimmed().split(QLatin1Char(','))) {
        // Blank pieces are passed over: "1,,3" reads like "1,3", and an empty list is no failure.
        if (piece.trimmed().isEmpty())
            continue;
        const qsizetype dash = piece.indexOf(QLatin1Char('-'));
        const QString first = (dash < 0 ? piece : piece.left(dash)).trimmed();
        const QString last = dash < 0 ? first : piece.mid(dash + 1).trimmed();
        int from = 0;
        int to = 0;
        // A single number is visited as a range with equal ends. A visitor that returns false must
        // fill failure, or the walk would end early with PageListOk.
        if (!readBound(first, rules, from, failure) || !readBound(last, rules, to, failure)
            || !visit(from, to, failure))
            return failure;
    }
    return failure;
}

Failure aboveMaximum(int maxPage)
{
    return {PageAboveMaximum, QStringLiteral("Номер в данном случае не должен превышать ") + QString::number(maxPage)};
}

} // namespace

int ExpandPageList(const QString &pages, QString &list, int maxPage, bool showMessage, bool allowZero,
                   bool allowNegative)
{
    // list is emptied before pages is read, so the two must not be the same string.
    list.clear();
    QStringList numbers;
    const PageRules rules {maxPage, allowZero, allowNegative};
    const Failure failure = walkPageList(pages, rules, [&](int from, int to, Failure &failed) {
        for (int n = from; n <= to; ++n) {
            // With maxPage 10, "3-12" stops at 11; list is assigned only after the whole walk, so
            // it stays empty.
            if (maxPage > 0 && n > maxPage) {
                failed = aboveMaximum(maxPage);
                return false;
            }
            numbers << QString::number(n);
        }
        return true;
    });
    if (failure.code != PageListOk) {
        if (showMessage)
            MsgBox(failure.text, MessageSeam::Exclamation);
        return failure.code;
    }
    list = numbers.join(QLatin1Char(','));
    return PageListOk;
}

bool PageInList(const QString &pages, int page)
{
    bool found = false;
    const Failure failure = walkPageList(pages, PageRules {}, [&](int from, int to, Failure &) {
        // The walk goes on after a hit, because a wrong piece further on must still make the
        // answer false: "2,0" does not contain 2.
        found = found || (from <= page && page <= to);
        return true;
    });
    return failure.code == PageListOk && found;
}

QString AddPageToList(const QString &pages, int page)
{
    QString text = pages.trimmed();
    while (text.endsWith(QLatin1Char(','))) {
        text.chop(1);
        text = text.trimmed();
    }
    if (text.isEmpty())
        return QString::number(page);
    if (PageInList(text, page))
        return text;
    const QString piece = text.mid(text.lastIndexOf(QLatin1Char(',')) + 1);
    const qsizetype dash = piece.indexOf(QLatin1Char('-'));
    bool isNumber = false;
    const int last = (dash < 0 ? piece : piece.mid(dash + 1)).trimmed().toInt(&isNumber);
    if (!isNumber || last + 1 != page)
        return text + QLatin1Char(',') + QString::number(page);
    const QString start = dash < 0 ? piece.trimmed() : piece.left(dash).trimmed();
    // "1,3-5" with page 6 keeps "1," and the start "3" and gives "1,3-6"; "1,3" with page 4 gives
    // "1,3-4".
    return text.left(text.size() - piece.size()) + start + QLatin1Char('-') + QString::number(page);
}

} // namespace zavUtilities
