/*
 * Cuts an SQL text into tokens by looking at one or two characters at the current position and
 * handing over to a reader for that kind of token. Each reader finds the end of its token and
 * moves the shared position past it, which is what keeps the loop going. The same scanner can run
 * for number positions alone, and asciiNumberSpans is a faster second reading for plain ASCII
 * texts. Both readings must agree with tokenize on every number, because the translator matches
 * number tokens and spans by their order.
 */
#include "foundation/db/JetSqlTokenizer.h"

#include <array>
#include <vector>

namespace JetSqlTokenizer {
namespace {

bool isWordStart(QChar c)
{
    return c.isLetter() || c == QLatin1Char('_');
}

bool isWordPart(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}

class Scanner
{
public:
    explicit Scanner(const QString &sql) : m_sql(sql) {}

    QList<Token> run()
    {
        // A guess at one token for three characters, which spares most regrowth of the list.
        m_tokens.reserve(m_sql.size() / 3 + 4);
        while (m_pos < m_sql.size())
            m_tokens.append(next());
        return m_tokens;
    }

    // Reads the text as run() does but keeps only where its numbers stand.
    QList<Span> numbers()
    {
        // With this flag most tokens are built without text; number() still notes each span, so
        // the result is the same as from a full run.
        m_spansOnly = true;
        while (m_pos < m_sql.size())
            next();
        return m_numbers;
    }

private:
    // Past the end this gives a null character, which is neither digit nor letter, so the readers
    // can look ahead without a bounds test.
    QChar at(qsizetype i) const { return i < m_sql.size() ? m_sql.at(i) : QChar(); }

    // Ends the current token at end and moves the position there. An end equal to the position
    // would leave the scanner standing still, so callers pass at least one character.
    Token take(Kind kind, qsizetype end)
    {
        Token t {kind, m_spansOnly ? QString() : end - m_pos == 1 ? oneCharacter(m_sql.at(m_pos)) : m_sql.mid(m_pos, end - m_pos)};
        m_pos = end;
        return t;
    }

    // A token of one ASCII character shares its text with every other such
    // token: blanks, brackets, commas and operators take no memory of their own.
    static QString oneCharacter(QChar c)
    {
        static const auto texts = [] {
            std::array<QString, 128> t;
            for (char16_t i = 0; i < 128; ++i)
                t[i] = QString(QChar(i));
            return t;
        }();
        return c.unicode() < 128 ? texts[c.unicode()] : QString(c);
    }

    Token next()
    {
        // The order of the tests matters: a point followed by a digit has to be taken as a number
        // (.5) before op() would take it as the point between two names.
        const QChar c = m_sql.at(m_pos);
        if (c.isSpace())
            return spaces();
        if (isWordStart(c))
            return word();
        if (c.isDigit() || (c == QLatin1Char('.') && at(m_pos + 1).isDigit()))
            return number();
        switch (c.unicode()) {
        case '\'':
        case '"':
            return quoted(c);
        case '[':
            return bracketed();
        case '#':
            return delimited(QLatin1Char('#'), Kind::Date);
        case '(':
            return take(Kind::LParen, m_pos + 1);
        case ')':
            return take(Kind::RParen, m_pos + 1);
        case ',':
            return take(Kind::Comma, m_pos + 1);
        case ';':
            return take(Kind::Semicolon, m_pos + 1);
        default:
            return op();
        }
    }

    Token spaces()
    {
        qsizetype end = m_pos;
        while (end < m_sql.size() && m_sql.at(end).isSpace())
            ++end;
        return take(Kind::Space, end);
    }

    Token word()
    {
        qsizetype end = m_pos;
        while (end < m_sql.size() && isWordPart(m_sql.at(end)))
            ++end;
        // A closing $ belongs to the word, as in Left$; the translator drops it when it looks up
        // the function.
        if (at(end) == QLatin1Char('$'))
            ++end;
        if (m_spansOnly)
            return take(Kind::Word, end);
        if (const QString *keyword = sharedKeyword(QStringView(m_sql).mid(m_pos, end - m_pos))) {
            m_pos = end;
            return Token {Kind::Word, *keyword};
        }
        return take(Kind::Word, end);
    }

    // A keyword written in capitals shares its text with every other use of it.
    static const QString *sharedKeyword(QStringView word)
    {
        static const auto keywords = [] {
            static const char *const words[] = {
                "SELECT", "FROM", "WHERE", "AND", "OR", "NOT", "NULL", "IS", "IN", "LIKE", "BETWEEN", "AS", "ON",
                "ORDER", "GROUP", "BY", "HAVING", "DESC", "ASC", "INNER", "LEFT", "JOIN", "UPDATE", "SET", "INSERT",
                "INTO", "VALUES", "DELETE", "TOP", "DISTINCT", "TRUE", "FALSE", "UNION", "ALL", "COUNT", "SUM", "MAX",
                "MIN", "IIF", "NZ", "EXISTS", "CREATE", "TABLE", "INDEX", "DROP", "ALTER", "ADD", "COLUMN", "MOD",
            };
            std::vector<QString> texts;
            for (const char *w : words)
                texts.push_back(QString::fromLatin1(w));
            return texts;
        }();
        // No word of the list is longer than the 8 letters of DISTINCT, and all start with a
        // capital, so most names are turned away without walking the list.
        if (word.size() > 8 || word.isEmpty() || word.front().unicode() < 'A' || word.front().unicode() > 'Z')
            return nullptr;
        for (const QString &k : keywords)
            if (k.size() == word.size() && k == word)
                return &k;
        return nullptr;
    }

    Token number()
    {
        qsizetype end = m_pos;
        while (at(end).isDigit())
            ++end;
        if (at(end) == QLatin1Char('.')) {
            ++end;
            while (at(end).isDigit())
                ++end;
        }
        // The E counts as an exponent only when digits follow, with or without a sign: 1E-3 is one
        // number, while 1E is the number 1 and the word E.
        if ((at(end) == QLatin1Char('E') || at(end) == QLatin1Char('e'))
            && (at(end + 1).isDigit()
                || ((at(end + 1) == QLatin1Char('+') || at(end + 1) == QLatin1Char('-')) && at(end + 2).isDigit()))) {
            end += 2;
            while (at(end).isDigit())
                ++end;
        }
        // Every Number token passes here once, so the spans come in the order of the tokens.
        m_numbers.append(Span {m_pos, end});
        return take(Kind::Number, end);
    }

    Token quoted(QChar quote)
    {
        QString value;
        qsizetype i = m_pos + 1;
        while (i < m_sql.size()) {
            if (m_sql.at(i) == quote) {
                // A doubled quote stands for one quote character and does not close the text:
                // 'it''s' gives it's.
                if (at(i + 1) == quote) {
                    value.append(quote);
                    i += 2;
                    continue;
                }
                m_pos = i + 1;
                return Token {Kind::String, value};
            }
            value.append(m_sql.at(i++));
        }
        // Without a closing quote the rest of the text becomes one Invalid token, on which the
        // translator fails.
        return take(Kind::Invalid, m_sql.size());
    }

    // [name]; a "]" inside the name is written doubled.
    Token bracketed()
    {
        QString name;
        qsizetype i = m_pos + 1;
        while (i < m_sql.size()) {
            if (m_sql.at(i) == QLatin1Char(']')) {
                if (i + 1 < m_sql.size() && m_sql.at(i + 1) == QLatin1Char(']')) {
                    name += QLatin1Char(']');
                    i += 2;
                    continue;
                }
                m_pos = i + 1;
                return Token {Kind::Bracketed, name};
            }
            name += m_sql.at(i++);
        }
        return take(Kind::Invalid, m_sql.size());
    }

    Token delimited(QChar close, Kind kind)
    {
        // A date has no doubled closing sign, so it ends at the first # after its start.
        const qsizetype end = m_sql.indexOf(close, m_pos + 1);
        if (end < 0)
            return take(Kind::Invalid, m_sql.size());
        Token t {kind, m_spansOnly ? QString() : m_sql.mid(m_pos + 1, end - m_pos - 1)};
        m_pos = end + 1;
        return t;
    }

    Token op()
    {
        // Two-character operators are tried first, or <= would come out as < and =.
        static const char twoChar[][3] = {"<=", ">=", "<>", "!=", "==", "||"};
        const QChar first = m_sql.at(m_pos), second = at(m_pos + 1);
        for (const char *candidate : twoChar) {
            if (first == QLatin1Char(candidate[0]) && second == QLatin1Char(candidate[1]))
                return take(Kind::Operator, m_pos + 2);
        }
        // The digits after ? stay in the operator, so the 1 of ?1 is not reported as a number.
        // Only ASCII digits are taken here.
        if (m_sql.at(m_pos) == QLatin1Char('?')) { // a numbered parameter: ?1
            qsizetype end = m_pos + 1;
            while (end < m_sql.size() && m_sql.at(end).isDigit() && m_sql.at(end).unicode() < 128)
                ++end;
            return take(Kind::Operator, end);
        }
        return take(Kind::Operator, m_pos + 1);
    }

    const QString &m_sql;
    qsizetype m_pos = 0;
    QList<Token> m_tokens;
    bool m_spansOnly = false;
    QList<Span> m_numbers;
};

bool isAsciiDigit(char16_t c)
{
    return c >= '0' && c <= '9';
}

bool isAsciiWordPart(char16_t c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || isAsciiDigit(c) || c == '_';
}

// Where the numbers of a text stand, read as the scanner reads it, for a text
// whose words, numbers and blanks are all ASCII (texts, names and dates may
// hold anything); false for any other text, which the scanner reads.
bool asciiNumberSpans(QStringView sql, QList<Span> &numbers)
{
    const qsizetype size = sql.size();
    // Returns 0 past the end, which ends each of the loops below.
    auto at = [&](qsizetype i) { return i < size ? sql[i].unicode() : char16_t(0); };
    // the end of a text, name or date opened at i, or -1 when it is not closed
    auto closing = [&](qsizetype i, char16_t close, bool doubled) -> qsizetype {
        for (qsizetype j = i + 1; j < size; ++j) {
            if (sql[j].unicode() != close)
                continue;
            if (doubled && at(j + 1) == close) {
                ++j;
                continue;
            }
            return j + 1;
        }
        return -1;
    };
    qsizetype i = 0;
    while (i < size) {
        const char16_t c = sql[i].unicode();
        // Outside quotes and brackets a non-ASCII character may be a letter, digit or blank, which
        // only the scanner's Unicode tests can tell.
        if (c >= 0x80)
            return false;
        if (isAsciiWordPart(c) && !isAsciiDigit(c)) {
            // Digits within a word are passed over with it, so the 1 of a1 gives no span.
            while (isAsciiWordPart(at(i)))
                ++i;
            // The word may go on in another script, and digits after that would still be part of
            // it.
            if (at(i) >= 0x80)
                return false;
            if (at(i) == '$')
                ++i;
        } else if (isAsciiDigit(c) || (c == '.' && isAsciiDigit(at(i + 1)))) {
            const qsizetype start = i;
            while (isAsciiDigit(at(i)))
                ++i;
            if (at(i) == '.') {
                ++i;
                while (isAsciiDigit(at(i)))
                    ++i;
            }
            // The same rule for the exponent as in Scanner::number(); a change in one needs the
            // same change in the other.
            if ((at(i) == 'E' || at(i) == 'e')
                && (isAsciiDigit(at(i + 1)) || ((at(i + 1) == '+' || at(i + 1) == '-') && isAsciiDigit(at(i + 2))))) {
                i += 2;
                while (isAsciiDigit(at(i)))
                    ++i;
            }
            if (at(i) >= 0x80)
                return false; // a digit of another script may go on
            numbers.append(Span {start, i});
        } else if (c == '\'' || c == '"' || c == '[' || c == '#') {
            // Texts and bracketed names may hold their closing sign doubled, dates may not, just
            // as the scanner reads them.
            const qsizetype end = closing(i, c == '[' ? char16_t(']') : c, c != '#');
            if (end < 0)
                return true; // the rest of the text is one unterminated token
            i = end;
        } else if (c == '?') {
            ++i;
            while (isAsciiDigit(at(i)))
                ++i;
        } else {
            ++i;
        }
    }
    return true;
}

} // namespace

QList<Token> tokenize(const QString &sql)
{
    return Scanner(sql).run();
}

QList<Span> numberSpans(const QString &sql)
{
    QList<Span> numbers;
    // On false the list may already hold some spans; it is dropped and the scanner starts afresh.
    if (asciiNumberSpans(sql, numbers))
        return numbers;
    return Scanner(sql).numbers();
}

} // namespace JetSqlTokenizer
