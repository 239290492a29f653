#pragma once

#include <QList>
#include <QString>

// A pattern of Jet's Like, compiled once: * any run of characters, ? one
// character, # one digit, [abc] [a-z] [!a-z] one character of (or not of) a
// set, everything else itself. Letters match without regard to case, Latin
// and Cyrillic alike; ranges follow the Russian alphabet (ё lies between е
// and ж). A "[" without its "]" or a descending range makes the pattern invalid.
// Compared Binary, characters match only themselves and ranges follow the
// character codes.
class JetLikePattern
{
public:
    enum class Compare { Text, Binary };
    explicit JetLikePattern(const QString &pattern, Compare compare = Compare::Text);

    bool isValid() const { return m_valid; }
    const QString &source() const { return m_source; }
    bool matches(QStringView text) const;

private:
    enum class Kind { Literal, AnyRun, AnyOne, Digit, Set };
    struct Range
    {
        uint low, high; // sort weights
    };
    struct Item
    {
        explicit Item(Kind k, uint w = 0) : kind(k), weight(w) {}
        Kind kind;
        uint weight = 0; // a literal's sort weight
        bool negated = false;
        QList<Range> ranges;
    };

    qsizetype parseSet(qsizetype i);
    bool matchesOne(const Item &item, QChar c) const;
    uint weight(QChar c) const;

    QString m_source;
    QList<Item> m_items;
    bool m_valid = true;
    bool m_binary = false;
};
