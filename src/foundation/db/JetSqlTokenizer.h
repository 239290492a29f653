#pragma once

#include <QList>
#include <QString>

// Splits an SQL text in the Jet dialect into tokens. Nothing is lost: every
// character of the text belongs to one token (blanks become Space tokens).
namespace JetSqlTokenizer {

enum class Kind {
    Space,     // blanks, tabs, line breaks
    Word,      // names and keywords, letters of any script, may end in '$'
    Bracketed, // [name]; text holds the name without brackets
    String,    // '...' or "..."; text holds the value, quotes undoubled
    Date,      // #...#; text holds what stands between the hash signs
    Number,    // 12, 1.5, .5, 1E-3
    Operator,  // = <> < > <= >= != + - * / \ & ^ . ! ? : @
    LParen,
    RParen,
    Comma,
    Semicolon,
    Invalid    // an unterminated string, bracket or date: the rest of the text
};

struct Token
{
    Kind kind = Kind::Invalid;
    QString text;
};

QList<Token> tokenize(const QString &sql);

// Where a token stands in its text: [start, end).
struct Span
{
    qsizetype start = 0;
    qsizetype end = 0;
};

// Where the Number tokens of a text stand, read as tokenize reads it, in order.
QList<Span> numberSpans(const QString &sql);

} // namespace JetSqlTokenizer
