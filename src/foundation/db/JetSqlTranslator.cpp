/*
 * Turns a Jet SQL text into SQL for SQLite or PostgreSQL. The tokens become a tree in which each
 * parenthesised group is one node; Translator::sequence walks a level of it, splits it at clause
 * keywords, commas and semicolons, and passes the stretches between them to an operator-precedence
 * parser. A stretch that the parser cannot read is converted token by token instead. Parameters
 * and external files are collected in the Translation while walking, so a parameter must be
 * declared before its use. Results are cached by text and by shape, and translate() is the entry
 * that ties these steps together.
 */
#include "foundation/db/JetSqlTranslator.h"

#include "foundation/db/DbTypes.h"
#include "foundation/db/JetSqlTokenizer.h"
#include "foundation/db/TextKey.h"

#include <QDateTime>
#include <QHash>

#include <algorithm>
#include <cstring>
#include <optional>
#include <unordered_map>

namespace JetSql {
namespace {

using JetSqlTokenizer::Kind;
using JetSqlTokenizer::Token;

// Either one token or a group: with isGroup set, children hold what stood between the parentheses
// and the token keeps its default kind. Code that looks at token.kind therefore tests isGroup
// first where a group may appear.
struct Node
{
    Token token;
    QList<Node> children; // for a parenthesised group
    bool isGroup = false;
};

// Thrown for whatever cannot be translated. expressionRun and orderingTerm catch it to try the
// simpler token-level reading; from anywhere else it travels up to translateTokens, which turns it
// into a failed Translation.
struct ParseError
{
    QString message;
};

// Whether a text is the ASCII keyword `upper` (given in capitals) in any case.
bool sameKeyword(QStringView text, const char *upper, qsizetype length)
{
    if (text.size() != length)
        return false;
    for (qsizetype i = 0; i < length; ++i) {
        char16_t c = text[i].unicode();
        if (c >= 0x80) // a letter of another script may still fold to an ASCII one
            return text.compare(QLatin1StringView(upper, length), Qt::CaseInsensitive) == 0;
        if (c >= 'a' && c <= 'z')
            c = char16_t(c - ('a' - 'A'));
        if (c != char16_t(upper[i]))
            return false;
    }
    return true;
}

// Accepts a null node and answers false, so the results of peek() and of a lookup past the end can
// be passed in without a test.
bool isWord(const Node *n, const char *word)
{
    return n && !n->isGroup && n->token.kind == Kind::Word
        && sameKeyword(n->token.text, word, qsizetype(std::strlen(word)));
}

bool isOp(const Node *n, const char *op)
{
    return n && !n->isGroup && n->token.kind == Kind::Operator && n->token.text == QLatin1String(op);
}

// Keeps one open list for each parenthesis not yet closed. An opening one pushes a list; a closing
// one pops it and appends it as a group to the list below, so f(a, (b)) gives f and a group whose
// last child is a group. Blanks are dropped, which lets later code take neighbours in a list as
// neighbours in the statement.
QList<Node> buildTree(QList<Token> tokens)
{
    QList<QList<Node>> stack(1);
    stack.first().reserve(tokens.size() / 2 + 1);
    for (Token &t : tokens) {
        switch (t.kind) {
        case Kind::Space:
            break;
        case Kind::Invalid:
            throw ParseError {QStringLiteral("незакрытая строка, имя или дата")};
        case Kind::LParen:
            stack.append(QList<Node>());
            break;
        case Kind::RParen: {
            // The bottom list is the statement itself, so a closing parenthesis with only that
            // list open has no partner.
            if (stack.size() < 2)
                throw ParseError {QStringLiteral("лишняя закрывающая скобка")};
            Node group;
            group.isGroup = true;
            group.children = stack.takeLast();
            stack.last().append(std::move(group));
            break;
        }
        default:
            stack.last().append(Node {std::move(t), {}, false});
        }
    }
    if (stack.size() != 1)
        throw ParseError {QStringLiteral("не закрыта скобка")};
    return stack.first();
}

QString quoteString(const QString &value)
{
    QString doubled = value;
    doubled.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + doubled + QLatin1Char('\'');
}

QString quoteName(const QString &name)
{
    QString doubled = name;
    doubled.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + doubled + QLatin1Char('"');
}

// Reads a date literal from left to right: blanks, numbers of so many
// digits, separators.
class DateReader
{
public:
    explicit DateReader(QStringView text) : m_text(text) {}

    bool atEnd() const { return m_pos == m_text.size(); }
    bool isDigitAt(qsizetype i) const { return i < m_text.size() && isDigit(m_text[i]); }
    bool blankHere() const { return m_pos < m_text.size() && isBlank(m_text[m_pos]); }
    static bool isBlank(QChar c) { return c == QLatin1Char(' ') || (c.unicode() >= '\t' && c.unicode() <= '\r'); }
    qsizetype pos() const { return m_pos; }
    void skipBlanks()
    {
        while (blankHere())
            ++m_pos;
    }
    bool take(char c)
    {
        if (m_pos >= m_text.size() || m_text[m_pos] != QLatin1Char(c))
            return false;
        ++m_pos;
        return true;
    }
    // A number of least..most digits followed by no further digit, else -1.
    int number(int least, int most, int *digits = nullptr)
    {
        int value = 0, count = 0;
        while (count < most && isDigitAt(m_pos)) {
            value = value * 10 + (m_text[m_pos++].unicode() - '0');
            ++count;
        }
        if (digits)
            *digits = count;
        // A digit still waiting means the number is longer than allowed, so it is refused and not
        // cut: with most = 2, "123" gives -1.
        return count < least || isDigitAt(m_pos) ? -1 : value;
    }
    // AM or PM in any case: 1 for PM, 0 for AM, -1 for neither (nothing taken).
    int meridiem()
    {
        if (m_pos + 1 >= m_text.size() || (m_text[m_pos + 1] != QLatin1Char('M') && m_text[m_pos + 1] != QLatin1Char('m')))
            return -1;
        const QChar c = m_text[m_pos];
        const int pm = c == QLatin1Char('P') || c == QLatin1Char('p') ? 1 : c == QLatin1Char('A') || c == QLatin1Char('a') ? 0 : -1;
        if (pm >= 0)
            m_pos += 2;
        return pm;
    }

private:
    static bool isDigit(QChar c) { return c.unicode() >= '0' && c.unicode() <= '9'; }

    QStringView m_text;
    qsizetype m_pos = 0;
};

struct DateParts
{
    int y = 0, m = 0, d = 0, hh = 0, mm = 0, ss = 0;
};

// hh:mm[:ss]; false when it is not there in full.
bool readClock(DateReader &r, DateParts &p)
{
    if ((p.hh = r.number(1, 2)) < 0 || !r.take(':') || (p.mm = r.number(1, 2)) < 0)
        return false;
    // Once the second colon is taken, seconds must follow: 12:30 is complete, "12:30:" is refused.
    if (r.take(':') && (p.ss = r.number(1, 2)) < 0)
        return false;
    return true;
}

// m/d/yy[yy] [h:mm[:ss] [AM|PM]], two-digit years by Jet's own rule for literals.
bool readUsDate(QStringView raw, DateParts &p)
{
    DateReader r(raw);
    r.skipBlanks();
    int yearDigits = 0;
    if ((p.m = r.number(1, 2)) < 0 || !r.take('/') || (p.d = r.number(1, 2)) < 0 || !r.take('/')
        || (p.y = r.number(2, 4, &yearDigits)) < 0)
        return false;
    // Two digits below 30 fall in this century: 29 gives 2029 and 30 gives 1930. Longer years stay
    // as written.
    if (yearDigits <= 2)
        p.y += p.y < 30 ? 2000 : 1900;
    r.skipBlanks();
    if (!r.atEnd() && r.isDigitAt(r.pos())) {
        // skipBlanks has already run, so the character before the position tells whether a blank
        // parted the date from the time.
        if (!DateReader::isBlank(raw[r.pos() - 1]) || !readClock(r, p))
            return false;
        r.skipBlanks();
        const int pm = r.meridiem();
        // On the twelve-hour clock 12 is the odd one: 12 PM stays 12 and 12 AM becomes 0, while 3
        // PM becomes 15.
        if (pm == 1 && p.hh < 12)
            p.hh += 12;
        if (pm == 0 && p.hh == 12)
            p.hh = 0;
        r.skipBlanks();
    }
    return r.atEnd();
}

// yyyy-mm-dd[( |T)hh:mm[:ss]]
bool readIsoDate(QStringView raw, DateParts &p)
{
    DateReader r(raw);
    r.skipBlanks();
    if ((p.y = r.number(4, 4)) < 0 || !r.take('-') || (p.m = r.number(1, 2)) < 0 || !r.take('-')
        || (p.d = r.number(1, 2)) < 0)
        return false;
    // The separator is taken only when a digit follows it, so blanks at the end are not mistaken
    // for the start of a time; skipBlanks below removes them.
    if (r.isDigitAt(r.pos() + 1) && (r.take(' ') || r.take('T')) && !readClock(r, p))
        return false;
    r.skipBlanks();
    return r.atEnd();
}

// Reads month/day/year first and the ISO form second. A text that fits the first form is settled
// by it: #13/1/2024# has month 13 and is refused, not read as the 13th of January.
std::optional<QDateTime> parseJetDate(const QString &raw)
{
    DateParts p;
    if (!readUsDate(raw, p)) {
        // The failed attempt may have left some parts filled in, so the second one starts from
        // zeros.
        p = DateParts {};
        if (!readIsoDate(raw, p))
            return std::nullopt;
    }
    const QDate date(p.y, p.m, p.d);
    const QTime time(p.hh, p.mm, p.ss);
    if (!date.isValid() || !time.isValid())
        return std::nullopt;
    return QDateTime(date, time);
}

const QHash<QString, QString> &functionNames()
{
    // Maps the upper-case Jet name to the name registered in the database, such as MID to JET_MID.
    // Operators are not listed here, because parse() writes their function names itself. iif goes
    // to the database's own function of that name.
    static const QHash<QString, QString> names = [] {
        QHash<QString, QString> h;
        const char *const jet[] = {
            "NZ", "MID", "LEFT", "RIGHT", "LEN", "UCASE", "LCASE", "TRIM", "LTRIM", "RTRIM",
            "INSTR", "FORMAT", "VAL", "INT", "FIX", "CINT", "CLNG", "CDBL", "CSNG", "CCUR",
            "CSTR", "CBOOL", "CDATE", "STR", "DATE", "NOW", "TIME", "YEAR", "MONTH", "DAY",
            "HOUR", "MINUTE", "SECOND", "DATESERIAL", "DATEVALUE", "DATEADD", "DATEDIFF",
            "ISNULL", "ISNUMERIC", "ROUND", "SGN", "SPACE", "ASC", "CHR", "FIRST", "LAST",
            "STRCOMP", "REPLACE", "WEEKDAY",
        };
        for (const char *name : jet)
            h.insert(QLatin1String(name), QLatin1String("JET_") + QLatin1String(name));
        h.insert(QStringLiteral("IIF"), QStringLiteral("iif"));
        return h;
    }();
    return names;
}

QString functionName(const QString &jetName)
{
    // Left$ and LEFT both look up LEFT and give JET_LEFT. A name that is not in the table, such as
    // Sum, comes back exactly as written.
    QString key = jetName.toUpper();
    if (key.endsWith(QLatin1Char('$')))
        key.chop(1);
    return functionNames().value(key, jetName);
}

// Decides where sequence() cuts a statement. The node after the word is needed because some words
// are a keyword in one place and a function in another: LEFT JOIN is a clause, Left(a, 2) an
// expression.
bool isClauseKeyword(const Node &n, const Node *next)
{
    using namespace Qt::Literals::StringLiterals;
    static const QLatin1StringView keywords[] = {
        "SELECT"_L1, "FROM"_L1, "WHERE"_L1, "GROUP"_L1, "ORDER"_L1, "BY"_L1, "HAVING"_L1, "UNION"_L1, "ALL"_L1,
        "INSERT"_L1, "INTO"_L1, "VALUES"_L1, "UPDATE"_L1, "SET"_L1, "DELETE"_L1, "INNER"_L1, "OUTER"_L1, "JOIN"_L1,
        "ON"_L1, "AS"_L1, "ASC"_L1, "DESC"_L1, "DISTINCT"_L1, "DISTINCTROW"_L1, "TOP"_L1, "PARAMETERS"_L1,
        "TRANSFORM"_L1, "PIVOT"_L1, "WITH"_L1, "OWNERACCESS"_L1, "OPTION"_L1, "LIMIT"_L1, "CREATE"_L1, "TABLE"_L1,
        "DROP"_L1, "ALTER"_L1, "ADD"_L1, "COLUMN"_L1, "INDEX"_L1, "UNIQUE"_L1, "PRIMARY"_L1, "KEY"_L1,
        "CONSTRAINT"_L1, "REFERENCES"_L1, "VIEW"_L1, "EXCEPT"_L1, "INTERSECT"_L1,
    };
    if (n.isGroup || n.token.kind != Kind::Word)
        return false;
    const QString &word = n.token.text;
    auto is = [&word](QLatin1StringView keyword) { return sameKeyword(word, keyword.data(), keyword.size()); };
    if (is("LEFT"_L1) || is("RIGHT"_L1) || is("FULL"_L1) || is("ASC"_L1))
        return !(next && next->isGroup); // Left(...), Asc(...) are functions
    // IN followed by a text names another database file. IN followed by a group is the list
    // operator and stays in the expression for parse().
    if (is("IN"_L1))
        return next && !next->isGroup && next->token.kind == Kind::String;
    return std::any_of(std::begin(keywords), std::end(keywords), is);
}

// A translated piece of an expression with what its surroundings must know about it. An atomic
// piece can stand beside an operator as it is; any other one gets parentheses from wrap() or
// appendWrapped(). The flags describe the outermost operation, so a new operation builds a new
// Expr.
struct Expr
{
    QString sql;
    bool atomic = true;
    bool stringLiteral = false;
    QString chainOp; // AND or OR at the top of a chain, which needs no inner parentheses
    bool column = false; // a name alone: it compares by the collation of its column
};

Expr atom(const QString &sql) { return Expr {sql, true, false, QString()}; }
Expr literalAtom(const QString &sql) { return Expr {sql, true, true, QString()}; }
Expr compound(const QString &sql) { return Expr {sql, false, false, QString()}; }

QString wrap(const Expr &e)
{
    return e.atomic ? e.sql : QLatin1Char('(') + e.sql + QLatin1Char(')');
}

void appendWrapped(QString &out, const Expr &e)
{
    if (e.atomic) {
        out += e.sql;
        return;
    }
    out += QLatin1Char('(');
    out += e.sql;
    out += QLatin1Char(')');
}

// "left op right", each side in parentheses unless it is atomic, built in one buffer.
QString joinedWith(const Expr &left, const QString &op, const Expr &right, bool wrapLeft = true)
{
    QString out;
    // The six extra characters are two pairs of parentheses and two blanks.
    out.reserve(left.sql.size() + op.size() + right.sql.size() + 6);
    if (wrapLeft)
        appendWrapped(out, left);
    else
        out += left.sql;
    out += QLatin1Char(' ');
    out += op;
    out += QLatin1Char(' ');
    appendWrapped(out, right);
    return out;
}

Node wordNode(const QString &text)
{
    return Node {Token {Kind::Word, text}, {}, false};
}

Node operatorNode(const QString &text)
{
    return Node {Token {Kind::Operator, text}, {}, false};
}

bool isSemicolon(const Node &n)
{
    return !n.isGroup && n.token.kind == Kind::Semicolon;
}

bool containsJoin(const QList<Node> &nodes)
{
    // Looks into groups as well, since nested joins are written in parentheses.
    return std::any_of(nodes.begin(), nodes.end(),
                       [](const Node &n) { return n.isGroup ? containsJoin(n.children) : isWord(&n, "JOIN"); });
}

// UPDATE a INNER JOIN b ON ... SET ...: a join between UPDATE and SET.
bool updatesJoin(const QList<Node> &seq, qsizetype i)
{
    QList<Node> source;
    // Stops at SET, so a join in a subquery of the assignments or of WHERE does not count.
    for (qsizetype k = i + 1; k < seq.size() && !isWord(&seq.at(k), "SET") && !isSemicolon(seq.at(k)); ++k)
        source.append(seq.at(k));
    return containsJoin(source);
}

// DELETE [t.*] FROM a INNER JOIN b ON ...: a join between FROM and WHERE.
bool deletesOverJoin(const QList<Node> &seq, qsizetype i)
{
    qsizetype k = i + 1;
    while (k < seq.size() && !isWord(&seq.at(k), "FROM") && !isSemicolon(seq.at(k)))
        ++k;
    QList<Node> source;
    for (++k; k < seq.size() && !isWord(&seq.at(k), "WHERE") && !isSemicolon(seq.at(k)); ++k)
        source.append(seq.at(k));
    return containsJoin(source);
}

// The table a name of the join stands for: "p" of "QENPRIM AS p" is QENPRIM;
// a table without an alias stands for itself.
std::optional<Node> tableOfAlias(const QList<Node> &nodes, const QString &alias)
{
    static const char *const notAliases[] = {"INNER", "LEFT", "RIGHT", "FULL", "OUTER", "JOIN", "ON", "AS"};
    for (qsizetype k = 0; k < nodes.size(); ++k) {
        const Node &n = nodes.at(k);
        if (n.isGroup) {
            if (auto inner = tableOfAlias(n.children, alias))
                return inner;
            continue;
        }
        // A table name stands first in its list or right after JOIN; names elsewhere, such as
        // those of an ON condition, are passed over.
        const bool startsTable = k == 0 || isWord(&nodes.at(k - 1), "JOIN");
        if (!startsTable || (n.token.kind != Kind::Word && n.token.kind != Kind::Bracketed))
            continue;
        qsizetype a = k + 1;
        if (a < nodes.size() && isWord(&nodes.at(a), "AS"))
            ++a;
        const Node *aliasNode = a < nodes.size() ? &nodes.at(a) : nullptr;
        // The word behind a table is its alias unless it carries on the join: in "a INNER JOIN b"
        // INNER is no alias, while a bracketed name is taken as one whatever it says.
        const bool hasAlias = aliasNode && !aliasNode->isGroup
            && (aliasNode->token.kind == Kind::Bracketed
                || (aliasNode->token.kind == Kind::Word
                    && std::none_of(std::begin(notAliases), std::end(notAliases),
                                    [aliasNode](const char *w) { return isWord(aliasNode, w); })));
        const QString name = hasAlias ? aliasNode->token.text : n.token.text;
        // Once a table has an alias, the alias alone is compared, so its own name no longer finds
        // it.
        if (name.compare(alias, Qt::CaseInsensitive) == 0)
            return n;
    }
    return std::nullopt;
}

// The runs of a node list between its commas ("a, b" gives [a] and [b]); none for an empty list.
QList<QList<Node>> commaRuns(const QList<Node> &items)
{
    QList<QList<Node>> runs;
    if (items.isEmpty())
        return runs;
    runs.append(QList<Node>());
    for (const Node &n : items) {
        if (!n.isGroup && n.token.kind == Kind::Comma)
            runs.append(QList<Node>());
        else
            runs.last().append(n);
    }
    return runs;
}

// Holds the translation of one text. The statement level builds output pieces in a Statement, the
// expression level reads through the cursor m_run and m_pos, and both call each other for
// subqueries. Whoever sets the cursor to another list puts the former one back, because an outer
// expression may still be halfway through its own list.
class Translator
{
public:
    Translator(Dialect dialect, Translation &out) : m_dialect(dialect), m_out(out) {}

    QString sequence(const QList<Node> &seq);

private:
    // statement level
    struct Statement
    {
        QStringList pieces;
        QList<Node> run;
        // The number of TOP, kept until the end of the statement, where it is written as LIMIT.
        QString limit;
        // The table of SELECT ... INTO; finishStatement turns the statement into CREATE TABLE ...
        // AS when it is set.
        QString intoTarget;
        bool isSelect = false;
        bool sawFrom = false;
        bool ordering = false; // within the terms of ORDER BY or GROUP BY
        bool distinct = false; // SELECT DISTINCT, until FROM
        QStringList expressionAliases; // names given by AS to what is not a column alone
    };
    void flushRun(Statement &st);
    void finishStatement(Statement &st, QStringList &done);
    qsizetype keyword(const QList<Node> &seq, qsizetype i, Statement &st);
    qsizetype parameters(const QList<Node> &seq, qsizetype i);
    qsizetype createTable(const QList<Node> &seq, qsizetype i, Statement &st);
    qsizetype addColumn(const QList<Node> &seq, qsizetype i, Statement &st);
    QString columnDefinitions(const QList<Node> &items);
    QString columnDefinition(const QList<Node> &def);
    qsizetype updateOverJoin(const QList<Node> &seq, qsizetype i, Statement &st);
    qsizetype deleteOverJoin(const QList<Node> &seq, qsizetype i, Statement &st);
    QString parameterMark(const QString &name) const;
    QString tableName(const Node &n) const;

    // expression level
    QString expressionRun(const QList<Node> &run);
    QString orderingTerm(const QList<Node> &run, const QStringList &expressionAliases);
    QString extremeArgument(const QList<Node> &run);
    QString distinctItem(const QList<Node> &run);
    Expr collated(const Expr &e) const;
    QString tokenLevel(const QList<Node> &run);
    Expr parse(int minPrec);
    Expr prefix();
    Expr primary();
    Expr group(const Node &g);
    Expr word(const Node &n);
    Expr name(const QString &first);
    Expr binary(const Expr &l, const QString &op, const Expr &r) const;
    QString list(const QList<Node> &items);
    const Node *peek(qsizetype ahead = 0) const;
    const Node &take();
    int infixPrecedence(const Node *n) const;

    QString literal(const Node &n);
    QString dateLiteral(const QString &raw) const;
    QString booleanLiteral(bool value) const;

    Dialect m_dialect;
    Translation &m_out;
    bool m_lastRunWasColumn = false; // the last expression read was a name alone
    // Points at a list owned by the tree or by a caller, which must live as long as the reading
    // goes on.
    const QList<Node> *m_run = nullptr;
    qsizetype m_pos = 0;
};

const Node *Translator::peek(qsizetype ahead) const
{
    const qsizetype i = m_pos + ahead;
    return (m_run && i < m_run->size()) ? &m_run->at(i) : nullptr;
}

const Node &Translator::take()
{
    // Running out of nodes throws, so parse functions can take what they need without testing for
    // the end each time.
    if (!peek())
        throw ParseError {QStringLiteral("неожиданный конец выражения")};
    return m_run->at(m_pos++);
}

QString Translator::booleanLiteral(bool value) const
{
    if (m_dialect == Dialect::PostgreSQL)
        return value ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    return value ? QStringLiteral("-1") : QStringLiteral("0");
}

QString Translator::dateLiteral(const QString &raw) const
{
    bool ok = false;
    // A date that cannot be read throws here. The token-level reading comes through here as well,
    // so such a date makes the whole translation fail.
    const QString text = storedDateText(raw, &ok);
    if (!ok)
        throw ParseError {QStringLiteral("неверная дата #") + raw + QLatin1Char('#')};
    return m_dialect == Dialect::PostgreSQL ? QStringLiteral("TIMESTAMP ") + text : text;
}

// "?n" for a name declared by PARAMETERS (names compare in any case), else "".
QString Translator::parameterMark(const QString &name) const
{
    // Positions count from 1, so the second declared name becomes ?2.
    for (qsizetype i = 0; i < m_out.parameters.size(); ++i)
        if (m_out.parameters.at(i).compare(name, Qt::CaseInsensitive) == 0)
            return QLatin1Char('?') + QString::number(i + 1);
    return QString();
}

QString Translator::literal(const Node &n)
{
    switch (n.token.kind) {
    case Kind::String: return quoteString(n.token.text);
    case Kind::Date: return dateLiteral(n.token.text);
    case Kind::Bracketed: {
        const QString parameter = parameterMark(n.token.text);
        return parameter.isEmpty() ? quoteName(n.token.text) : parameter;
    }
    default: return n.token.text;
    }
}

// ---- statements ----------------------------------------------------------

QString Translator::sequence(const QList<Node> &seq)
{
    // Gathers nodes in st.run until something ends the stretch, then flushes it as one piece. A
    // subquery gets a Statement of its own through the recursive call, so its TOP and its ORDER BY
    // do not mix with those of the outer statement.
    QStringList done;
    Statement st;
    for (qsizetype i = 0; i < seq.size(); ++i) {
        const Node &n = seq.at(i);
        const Node *next = i + 1 < seq.size() ? &seq.at(i + 1) : nullptr;
        if (isClauseKeyword(n, next)) {
            flushRun(st);
            // keyword() returns the index of the last node it has used up, and the loop steps on
            // from there.
            i = keyword(seq, i, st);
        } else if (!n.isGroup && n.token.kind == Kind::Comma) {
            flushRun(st);
            st.pieces.append(QStringLiteral(","));
        } else if (!n.isGroup && n.token.kind == Kind::Semicolon) {
            flushRun(st);
            finishStatement(st, done);
        } else {
            st.run.append(n);
        }
    }
    flushRun(st);
    // After a closing semicolon there is nothing left, and no empty statement is added.
    if (!st.pieces.isEmpty())
        finishStatement(st, done);
    return done.join(QStringLiteral("; "));
}

void Translator::flushRun(Statement &st)
{
    if (st.run.isEmpty())
        return;
    // The place in the statement decides how texts compare: terms of ORDER BY and GROUP BY and the
    // items of SELECT DISTINCT need the text collation on expressions, other stretches go straight
    // to the expression parser.
    if (st.ordering)
        st.pieces.append(orderingTerm(st.run, st.expressionAliases));
    else if (st.distinct && !st.sawFrom)
        st.pieces.append(distinctItem(st.run));
    else
        st.pieces.append(expressionRun(st.run));
    st.run.clear();
}

void Translator::finishStatement(Statement &st, QStringList &done)
{
    QString text;
    qsizetype size = st.pieces.size();
    for (const QString &piece : std::as_const(st.pieces))
        size += piece.size();
    text.reserve(size);
    for (const QString &piece : std::as_const(st.pieces)) {
        // No blank goes before a comma, so the pieces a , b give "a, b".
        if (piece != QLatin1String(",") && !text.isEmpty())
            text += QLatin1Char(' ');
        text += piece;
    }
    // Jet names the number of rows at the front, the target dialects at the end: SELECT TOP 5 a
    // FROM t becomes SELECT a FROM t LIMIT 5.
    if (!st.limit.isEmpty())
        text += QStringLiteral(" LIMIT ") + st.limit;
    if (!st.intoTarget.isEmpty())
        text = QStringLiteral("CREATE TABLE ") + st.intoTarget + QStringLiteral(" AS ") + text;
    done.append(text);
    // Flags such as sawFrom and ordering must not reach the next statement of the same text.
    st = Statement {};
}

QString Translator::tableName(const Node &n) const
{
    if (n.isGroup)
        throw ParseError {QStringLiteral("ожидалось имя таблицы")};
    return n.token.kind == Kind::Bracketed ? quoteName(n.token.text) : n.token.text;
}

qsizetype Translator::keyword(const QList<Node> &seq, qsizetype i, Statement &st)
{
    // Handles the keyword at i and whatever belongs to it, and returns the index of the last node
    // used. sequence() has flushed the stretch before it, so the last piece is what stood directly
    // in front of the keyword. What no branch claims is passed on in capitals at the end.
    const QString kw = seq.at(i).token.text.toUpper();
    // ASC and DESC stand between two terms, so they leave the flag alone: in ORDER BY a DESC, b
    // the b is still a term. Any other keyword ends the list of terms, and BY opens one only
    // directly after ORDER or GROUP.
    if (kw != QLatin1String("ASC") && kw != QLatin1String("DESC"))
        st.ordering = kw == QLatin1String("BY") && !st.pieces.isEmpty()
            && (st.pieces.last() == QLatin1String("ORDER") || st.pieces.last() == QLatin1String("GROUP"));
    auto at = [&](qsizetype k) -> const Node * { return k < seq.size() ? &seq.at(k) : nullptr; };

    if (kw == QLatin1String("PARAMETERS"))
        return parameters(seq, i);
    if (kw == QLatin1String("DISTINCTROW"))
        return i; // rows of one table are distinct anyway
    if (kw == QLatin1String("SELECT")) {
        // Set when SELECT opens the statement. INSERT INTO t SELECT ... leaves it false, so its
        // INTO is not taken for the creation of a table.
        if (st.pieces.isEmpty())
            st.isSelect = true;
        st.pieces.append(QStringLiteral("SELECT"));
        qsizetype k = i + 1;
        // DISTINCT, ALL, DISTINCTROW and TOP n may follow in any order; the loop ends at the first
        // node that is none of them.
        for (;; ++k) {
            if (isWord(at(k), "DISTINCTROW"))
                continue;
            if (isWord(at(k), "DISTINCT") || isWord(at(k), "ALL")) {
                st.distinct = st.distinct || isWord(at(k), "DISTINCT");
                st.pieces.append(at(k)->token.text.toUpper());
                continue;
            }
            if (isWord(at(k), "TOP") && at(k + 1) && at(k + 1)->token.kind == Kind::Number && !at(k + 1)->isGroup) {
                if (isWord(at(k + 2), "PERCENT"))
                    throw ParseError {QStringLiteral("TOP ... PERCENT не поддерживается")};
                st.limit = at(k + 1)->token.text;
                ++k;
                continue;
            }
            break;
        }
        // The node at k has not been used, so the walk resumes on it.
        return k - 1;
    }
    if (kw == QLatin1String("DELETE") && st.pieces.isEmpty() && deletesOverJoin(seq, i))
        return deleteOverJoin(seq, i, st);
    if (kw == QLatin1String("DELETE")) {
        st.pieces.append(QStringLiteral("DELETE"));
        qsizetype k = i + 1;
        // Jet allows DELETE * FROM t and DELETE t.* FROM t; what stands before FROM is dropped, as
        // the target dialects expect FROM right after DELETE.
        while (at(k) && !isWord(at(k), "FROM")) {
            const bool star = isOp(at(k), "*") || isOp(at(k), ".") || (!at(k)->isGroup
                && (at(k)->token.kind == Kind::Word || at(k)->token.kind == Kind::Bracketed));
            if (!star)
                break;
            ++k;
        }
        return k - 1;
    }
    if (kw == QLatin1String("INTO") && st.isSelect && !st.sawFrom) {
        if (!at(i + 1))
            throw ParseError {QStringLiteral("нет имени таблицы после INTO")};
        // SELECT a INTO t FROM b ends as CREATE TABLE t AS SELECT a FROM b.
        st.intoTarget = tableName(*at(i + 1));
        qsizetype k = i + 1;
        if (isWord(at(k + 1), "IN") && at(k + 2) && at(k + 2)->token.kind == Kind::String) {
            m_out.externalFiles.append(at(k + 2)->token.text);
            // The number of the alias is the size of the list after the append, so the first file
            // is ext1 and its table ext1.t.
            st.intoTarget = externalAlias(int(m_out.externalFiles.size())) + QLatin1Char('.') + st.intoTarget;
            k += 2;
        }
        return k;
    }
    if (kw == QLatin1String("IN")) {
        // a table of another database file: FROM t IN 'file', INSERT INTO t IN 'file'
        if (st.pieces.isEmpty())
            throw ParseError {QStringLiteral("IN без имени таблицы")};
        m_out.externalFiles.append(seq.at(i + 1).token.text);
        // flushRun has just written the table name as the last piece, so the alias can be put in
        // front of it: t becomes ext1.t.
        st.pieces.last() = externalAlias(int(m_out.externalFiles.size())) + QLatin1Char('.') + st.pieces.last();
        qsizetype k = i + 1;
        if (at(k + 1) && !at(k + 1)->isGroup && at(k + 1)->token.kind == Kind::String)
            ++k; // the connect text of the file, such as ''
        return k;
    }
    if (kw == QLatin1String("TRANSFORM") || kw == QLatin1String("PIVOT"))
        throw ParseError {QStringLiteral("перекрёстные запросы (TRANSFORM ... PIVOT) не поддерживаются")};
    if (kw == QLatin1String("UPDATE") && st.pieces.isEmpty() && updatesJoin(seq, i))
        return updateOverJoin(seq, i, st);
    if (kw == QLatin1String("CREATE") && isWord(at(i + 1), "TABLE") && m_dialect == Dialect::SQLite)
        return createTable(seq, i, st);
    if (kw == QLatin1String("ADD") && !st.pieces.isEmpty() && st.pieces.first() == QLatin1String("ALTER")
        && m_dialect == Dialect::SQLite)
        return addColumn(seq, i, st);
    // Remembers a name such as u in SELECT UCase(a) AS u, for which orderingTerm has to add the
    // collation later. This relies on sequence() having flushed the expression just before, which
    // set m_lastRunWasColumn.
    if (kw == QLatin1String("AS") && st.isSelect && !st.sawFrom && !m_lastRunWasColumn && at(i + 1) && !at(i + 1)->isGroup)
        st.expressionAliases.append(at(i + 1)->token.text);
    if (kw == QLatin1String("FROM"))
        st.sawFrom = true;
    if (kw == QLatin1String("WITH") && isWord(at(i + 1), "OWNERACCESS") && isWord(at(i + 2), "OPTION"))
        return i + 2;
    st.pieces.append(kw);
    return i;
}

// CREATE TABLE [IF NOT EXISTS] name (definitions): every text column gets
// the collation of texts, so that it compares and sorts as Jet does.
qsizetype Translator::createTable(const QList<Node> &seq, qsizetype i, Statement &st)
{
    QStringList head {QStringLiteral("CREATE TABLE")};
    qsizetype k = i + 2;
    QString name;
    // IF, NOT and EXISTS go to the head only while no name has been read. A qualified name is
    // joined again from its parts, with ! written as a point.
    for (; k < seq.size() && !seq.at(k).isGroup; ++k) {
        const Node &n = seq.at(k);
        if (n.token.kind == Kind::Word && name.isEmpty() && (isWord(&n, "IF") || isWord(&n, "NOT") || isWord(&n, "EXISTS")))
            head.append(n.token.text.toUpper());
        else if (isOp(&n, ".") || isOp(&n, "!"))
            name += QLatin1Char('.');
        else if ((n.token.kind == Kind::Word && !isClauseKeyword(n, nullptr)) || n.token.kind == Kind::Bracketed)
            name += tableName(n);
        else
            break;
    }
    if (name.isEmpty() || k >= seq.size() || !seq.at(k).isGroup) {
        st.pieces.append(QStringLiteral("CREATE")); // CREATE TABLE ... AS SELECT: read as it stands
        // Nothing beyond CREATE has been used, so TABLE and the rest are read next as ordinary
        // keywords and stretches.
        return i;
    }
    st.pieces.append(head.join(QLatin1Char(' ')));
    st.pieces.append(name);
    st.pieces.append(QLatin1Char('(') + columnDefinitions(seq.at(k).children) + QLatin1Char(')'));
    return k;
}

// ALTER TABLE name ADD [COLUMN] definition
qsizetype Translator::addColumn(const QList<Node> &seq, qsizetype i, Statement &st)
{
    st.pieces.append(QStringLiteral("ADD"));
    qsizetype k = i + 1;
    if (isWord(k < seq.size() ? &seq.at(k) : nullptr, "COLUMN")) {
        st.pieces.append(QStringLiteral("COLUMN"));
        ++k;
    }
    QList<Node> def;
    // The definition is taken whole up to the semicolon, so words in it such as CONSTRAINT or
    // PRIMARY are not cut out as clause keywords.
    for (; k < seq.size() && !(!seq.at(k).isGroup && seq.at(k).token.kind == Kind::Semicolon); ++k)
        def.append(seq.at(k));
    if (def.isEmpty())
        throw ParseError {QStringLiteral("нет описания поля после ADD")};
    st.pieces.append(columnDefinition(def));
    // The semicolon is left for sequence(), which closes the statement on it.
    return k - 1;
}

QString Translator::columnDefinitions(const QList<Node> &items)
{
    QList<QList<Node>> runs = commaRuns(items);
    if (runs.isEmpty())
        runs.append(QList<Node>());
    QStringList out;
    for (const QList<Node> &run : runs)
        out.append(columnDefinition(run));
    return out.join(QStringLiteral(", "));
}

// name type[(size)] constraints: the collation follows the type of a text column.
QString Translator::columnDefinition(const QList<Node> &def)
{
    if (def.isEmpty())
        throw ParseError {QStringLiteral("пустое описание поля")};
    static const char *const tableConstraints[] = {"CONSTRAINT", "PRIMARY", "UNIQUE", "FOREIGN", "CHECK"};
    // Such an item starts with the constraint and not with a column name, so it has no type to
    // look for.
    for (const char *word : tableConstraints)
        if (isWord(&def.first(), word))
            return tokenLevel(def);
    static const char *const columnConstraints[] = {"NOT", "NULL", "PRIMARY", "UNIQUE", "DEFAULT", "REFERENCES",
                                                    "CHECK", "COLLATE", "CONSTRAINT", "GENERATED", "AS"};
    // The type starts after the name and takes words until a constraint begins; a group right
    // behind it is its size. Name TEXT(50) NOT NULL is split into Name, TEXT(50) and NOT NULL.
    qsizetype end = 1;
    QString type;
    for (; end < def.size() && !def.at(end).isGroup && def.at(end).token.kind == Kind::Word; ++end) {
        const Node *n = &def.at(end);
        if (std::any_of(std::begin(columnConstraints), std::end(columnConstraints),
                        [n](const char *word) { return isWord(n, word); }))
            break;
        type += (type.isEmpty() ? QString() : QStringLiteral(" ")) + n->token.text;
    }
    if (end < def.size() && def.at(end).isGroup && !type.isEmpty())
        type += QLatin1Char('(') + tokenLevel(def.at(end++).children) + QLatin1Char(')');
    // A collation written in the definition is kept and none is added to it.
    const bool collated = std::any_of(def.begin(), def.end(), [](const Node &n) { return isWord(&n, "COLLATE"); });
    QString out = tokenLevel(def.mid(0, 1)) + (type.isEmpty() ? QString() : QLatin1Char(' ') + type);
    // The collation goes between the type and the constraints, and DbTypes::holdsText decides by
    // the type whether the column needs it.
    if (!collated && DbTypes::holdsText(type))
        out += QStringLiteral(" COLLATE ") + QLatin1String(DbTypes::textCollation);
    if (end < def.size())
        out += QLatin1Char(' ') + tokenLevel(def.mid(end));
    return out;
}

// UPDATE <join> SET t.X = e1, t.Y = e2 WHERE w becomes
//   UPDATE T SET X = j.v1, Y = j.v2
//   FROM (SELECT t.rowid AS r, e1 AS v1, e2 AS v2 FROM <join> WHERE w) AS j
//   WHERE T.rowid = j.r
// so that INNER and LEFT joins, aliases and nested joins keep their meaning.
qsizetype Translator::updateOverJoin(const QList<Node> &seq, qsizetype i, Statement &st)
{
    QList<Node> source;
    qsizetype k = i + 1;
    // Everything between UPDATE and SET is the join; it is copied unchanged into the inner SELECT
    // below.
    for (; k < seq.size() && !isWord(&seq.at(k), "SET"); ++k)
        if (!isWord(&seq.at(k), "DISTINCTROW"))
            source.append(seq.at(k));
    if (k >= seq.size())
        throw ParseError {QStringLiteral("нет SET в инструкции UPDATE")};
    if (std::any_of(source.begin(), source.end(), [](const Node &n) { return isWord(&n, "RIGHT") || isWord(&n, "FULL"); }))
        throw ParseError {QStringLiteral("UPDATE поддерживает только INNER JOIN и LEFT JOIN")};
    QList<QList<Node>> assignments(1);
    QList<Node> where;
    // Only commas of this level part the assignments, since those of function arguments lie inside
    // group nodes.
    for (++k; k < seq.size() && !isSemicolon(seq.at(k)); ++k) {
        const Node &n = seq.at(k);
        if (isWord(&n, "WHERE")) {
            for (++k; k < seq.size() && !isSemicolon(seq.at(k)); ++k)
                where.append(seq.at(k));
            break;
        }
        if (!n.isGroup && n.token.kind == Kind::Comma)
            assignments.append(QList<Node>());
        else
            assignments.last().append(n);
    }
    QString targetAlias;
    QStringList columns;
    QList<Node> select {wordNode(QStringLiteral("SELECT"))};
    for (qsizetype a = 0; a < assignments.size(); ++a) {
        const QList<Node> &set = assignments.at(a);
        // t.X = e, t!X = e or X = e
        const bool qualified = set.size() > 3 && (isOp(&set.at(1), ".") || isOp(&set.at(1), "!"));
        // The equals sign stands at index 3 in t.X = e and at index 1 in X = e, so the column name
        // is directly before it in both forms.
        const qsizetype equals = qualified ? 3 : 1;
        if (set.size() <= equals || !isOp(&set.at(equals), "=") || set.at(0).isGroup)
            throw ParseError {QStringLiteral("неверное присваивание в SET")};
        const QString alias = qualified ? set.at(0).token.text : QString();
        // The first assignment settles the table, and every later one has to name it the same way.
        // SET t.X = 1, Y = 2 is refused because the second one has no qualifier.
        if (a == 0)
            targetAlias = alias;
        else if (alias.compare(targetAlias, Qt::CaseInsensitive) != 0)
            throw ParseError {QStringLiteral("одна инструкция UPDATE меняет поля одной таблицы")};
        columns << literal(set.at(equals - 1));
        // Each value becomes a numbered column of the inner SELECT. The list starts with a comma
        // because the rowid column is put in front of it afterwards.
        select << Node {Token {Kind::Comma, QStringLiteral(",")}, {}, false} << set.mid(equals + 1)
               << wordNode(QStringLiteral("AS")) << wordNode(QStringLiteral("zilmor_v%1").arg(a + 1));
    }
    // Without a qualifier the first table of the join is the one changed. A first element in
    // parentheses gives no single table and is refused below.
    const std::optional<Node> target = targetAlias.isEmpty() ? std::optional<Node>(source.first())
                                                             : tableOfAlias(source, targetAlias);
    if (!target || target->isGroup)
        throw ParseError {QStringLiteral("не найдена изменяемая таблица ") + targetAlias};
    const QString rowOf = targetAlias.isEmpty() ? target->token.text : targetAlias;
    // Each insert at index 1 pushes the earlier ones to the right, so the nodes are added last to
    // first and read SELECT [t] . rowid AS zilmor_rowid, followed by the comma of the first value.
    select.insert(1, wordNode(QStringLiteral("zilmor_rowid")));
    select.insert(1, wordNode(QStringLiteral("AS")));
    select.insert(1, wordNode(QStringLiteral("rowid")));
    select.insert(1, operatorNode(QStringLiteral(".")));
    select.insert(1, Node {Token {Kind::Bracketed, rowOf}, {}, false});
    select << wordNode(QStringLiteral("FROM")) << source;
    if (!where.isEmpty())
        select << wordNode(QStringLiteral("WHERE")) << where;
    // Inside the join the rows go by their alias, but the outer UPDATE needs the real table,
    // because the alias exists only in the inner SELECT.
    const QString table = tableName(*target);
    QStringList sets;
    for (qsizetype c = 0; c < columns.size(); ++c)
        sets << columns.at(c) + QStringLiteral(" = zilmor_join.zilmor_v") + QString::number(c + 1);
    // UPDATE a INNER JOIN b ON a.id = b.id SET a.x = b.y gives UPDATE a SET x =
    // zilmor_join.zilmor_v1 FROM (SELECT "a".rowid AS zilmor_rowid, b.y AS zilmor_v1 FROM a INNER
    // JOIN b ON a.id = b.id) AS zilmor_join WHERE a.rowid = zilmor_join.zilmor_rowid. A row that a
    // LEFT JOIN leaves empty has a Null rowid and changes nothing.
    st.pieces.append(QStringLiteral("UPDATE ") + table + QStringLiteral(" SET ") + sets.join(QStringLiteral(", "))
                     + QStringLiteral(" FROM (") + sequence(select) + QStringLiteral(") AS zilmor_join WHERE ") + table
                     + QStringLiteral(".rowid = zilmor_join.zilmor_rowid"));
    return k - 1;
}

// DELETE t.* FROM <join> WHERE w becomes
//   DELETE FROM T WHERE rowid IN (SELECT t.rowid FROM <join> WHERE w)
// the rows of the named table (of the first one when none is named) that the join meets.
qsizetype Translator::deleteOverJoin(const QList<Node> &seq, qsizetype i, Statement &st)
{
    qsizetype k = i + 1;
    QString alias;
    // Collects the table named before FROM. The * and the point are operators and are passed over,
    // so DELETE * leaves the alias empty and the first table is meant.
    for (; k < seq.size() && !isWord(&seq.at(k), "FROM"); ++k) {
        const Node &n = seq.at(k);
        if (!n.isGroup && (n.token.kind == Kind::Word || n.token.kind == Kind::Bracketed)) {
            if (!alias.isEmpty() && alias.compare(n.token.text, Qt::CaseInsensitive) != 0)
                throw ParseError {QStringLiteral("одна инструкция DELETE удаляет записи одной таблицы")};
            alias = n.token.text;
        }
    }
    QList<Node> source, where;
    for (++k; k < seq.size() && !isWord(&seq.at(k), "WHERE") && !isSemicolon(seq.at(k)); ++k)
        source.append(seq.at(k));
    if (k < seq.size() && isWord(&seq.at(k), "WHERE"))
        for (++k; k < seq.size() && !isSemicolon(seq.at(k)); ++k)
            where.append(seq.at(k));
    if (source.isEmpty())
        throw ParseError {QStringLiteral("нет таблиц после FROM")};
    const std::optional<Node> target = alias.isEmpty() ? std::optional<Node>(source.first()) : tableOfAlias(source, alias);
    if (!target || target->isGroup)
        throw ParseError {QStringLiteral("не найдена таблица ") + alias};
    // The inner SELECT is built as nodes and not as text, so that sequence() translates its
    // conditions like those of any other statement.
    QList<Node> select {wordNode(QStringLiteral("SELECT")), Node {Token {Kind::Bracketed, alias.isEmpty() ? target->token.text : alias}, {}, false},
                        operatorNode(QStringLiteral(".")), wordNode(QStringLiteral("rowid")), wordNode(QStringLiteral("FROM"))};
    select << source;
    if (!where.isEmpty())
        select << wordNode(QStringLiteral("WHERE")) << where;
    // DELETE p.* FROM T AS p INNER JOIN b ON p.id = b.id gives DELETE FROM T WHERE rowid IN
    // (SELECT "p".rowid FROM T AS p INNER JOIN b ON p.id = b.id). A row met several times by the
    // join is still deleted once.
    st.pieces.append(QStringLiteral("DELETE FROM ") + tableName(*target) + QStringLiteral(" WHERE rowid IN (")
                     + sequence(select) + QLatin1Char(')'));
    return k - 1;
}

qsizetype Translator::parameters(const QList<Node> &seq, qsizetype i)
{
    // PARAMETERS name type[(size)], ...;  The declaration goes; uses become ?n.
    qsizetype k = i + 1;
    // After each comma the next name is the parameter; the type and size that follow it are
    // ignored.
    bool expectName = true;
    for (; k < seq.size(); ++k) {
        const Node &n = seq.at(k);
        if (!n.isGroup && n.token.kind == Kind::Semicolon)
            break;
        if (!n.isGroup && n.token.kind == Kind::Comma) {
            expectName = true;
            continue;
        }
        if (expectName && !n.isGroup && (n.token.kind == Kind::Bracketed || n.token.kind == Kind::Word)) {
            m_out.parameters.append(n.token.text);
            expectName = false;
        }
    }
    // This is the index of the semicolon itself, so sequence() steps over it. Left in place, it
    // would close an empty statement in front of the real one.
    return k;
}

// ---- expressions ---------------------------------------------------------

QString Translator::expressionRun(const QList<Node> &run)
{
    // The cursor is saved because this runs again for the arguments and subqueries of an
    // expression that is still being read.
    const QList<Node> *savedRun = m_run;
    const qsizetype savedPos = m_pos;
    m_run = &run;
    m_pos = 0;
    QString result;
    try {
        const Expr e = parse(0);
        // Nodes left over mean that the stretch was not one expression, for example a INNER JOIN b
        // inside parentheses, where parse() stops after a.
        if (peek())
            throw ParseError {QStringLiteral("лишнее в выражении")};
        result = e.sql;
        m_lastRunWasColumn = e.column;
    } catch (const ParseError &) {
        // Starts again from the first node in the simpler reading. An error thrown from there is
        // not caught here and goes on to the caller.
        result = tokenLevel(run);
        m_lastRunWasColumn = false;
    }
    m_run = savedRun;
    m_pos = savedPos;
    return result;
}

// Texts of an expression compare as those of a text column do; a column keeps
// its own collation, so that its index still serves.
Expr Translator::collated(const Expr &e) const
{
    if (m_dialect != Dialect::SQLite)
        return e;
    // The result is not atomic, so it gets parentheses when another operator takes it up.
    return compound(wrap(e) + QStringLiteral(" COLLATE ") + QLatin1String(DbTypes::textCollation));
}

// A term of ORDER BY or GROUP BY: a column or a position stays as it is, an
// expression sorts its texts as a column does.
QString Translator::orderingTerm(const QList<Node> &run, const QStringList &expressionAliases)
{
    if (m_dialect != Dialect::SQLite || (run.size() == 1 && !run.first().isGroup && run.first().token.kind == Kind::Number))
        return expressionRun(run);
    const QList<Node> *savedRun = m_run;
    const qsizetype savedPos = m_pos;
    m_run = &run;
    m_pos = 0;
    QString result;
    try {
        const Expr e = parse(0);
        if (peek())
            throw ParseError {QStringLiteral("лишнее в выражении")};
        // The alias of an expression parses like a column but has no collation of its own. For
        // SELECT UCase(a) AS u ... ORDER BY u the term is therefore written with COLLATE, while a
        // real column stays bare.
        const bool alias = run.size() == 1 && expressionAliases.contains(run.first().token.text, Qt::CaseInsensitive);
        result = e.column && !alias ? e.sql : collated(e).sql;
    } catch (const ParseError &) {
        result = tokenLevel(run);
    }
    m_run = savedRun;
    m_pos = savedPos;
    return result;
}

// Min and Max of an expression pick the extreme text as a column's would.
QString Translator::extremeArgument(const QList<Node> &run)
{
    const bool single = std::none_of(run.begin(), run.end(),
                                     [](const Node &n) { return !n.isGroup && n.token.kind == Kind::Comma; });
    // With several arguments these are the scalar Min and Max of SQLite, whose arguments are
    // translated as an ordinary list.
    if (!single)
        return list(run);
    QString sql = expressionRun(run);
    // expressionRun has just set m_lastRunWasColumn for this argument. A column is left alone, and
    // the star is no value that could take a collation.
    if (!m_lastRunWasColumn && !run.isEmpty() && !(run.size() == 1 && isOp(&run.first(), "*")))
        sql = QLatin1Char('(') + sql + QStringLiteral(") COLLATE ") + QLatin1String(DbTypes::textCollation);
    return sql;
}

// An item of SELECT DISTINCT: texts of an expression that differ only in case are one value.
QString Translator::distinctItem(const QList<Node> &run)
{
    QString sql = expressionRun(run);
    // A star, alone or after a table name, stands for many columns and cannot carry a COLLATE.
    const bool star = sql == QLatin1String("*") || sql.endsWith(QLatin1String(".*"));
    if (!m_lastRunWasColumn && !star && m_dialect == Dialect::SQLite)
        sql = QLatin1Char('(') + sql + QStringLiteral(") COLLATE ") + QLatin1String(DbTypes::textCollation);
    return sql;
}

// What cannot be read as one expression (a column definition, a join with
// its own syntax) still gets its literals, names and functions converted.
QString Translator::tokenLevel(const QList<Node> &run)
{
    QStringList parts;
    for (qsizetype i = 0; i < run.size(); ++i) {
        const Node &n = run.at(i);
        const Node *next = i + 1 < run.size() ? &run.at(i + 1) : nullptr;
        if (n.isGroup) {
            // A group that starts with SELECT is a subquery and goes back to the statement level;
            // any other group is read as a comma list, whose items may again be proper
            // expressions.
            const bool sub = !n.children.isEmpty() && isWord(&n.children.first(), "SELECT");
            parts.append(QLatin1Char('(') + (sub ? sequence(n.children) : list(n.children)) + QLatin1Char(')'));
        } else if (n.token.kind == Kind::Word) {
            if (isWord(&n, "TRUE") || isWord(&n, "FALSE"))
                parts.append(booleanLiteral(isWord(&n, "TRUE")));
            else if (isWord(&n, "MOD"))
                parts.append(QStringLiteral("%"));
            else
                parts.append(next && next->isGroup ? functionName(n.token.text) : n.token.text);
        } else if (isOp(&n, "&")) {
            parts.append(QStringLiteral("||"));
        } else if (isOp(&n, "!")) {
            parts.append(QStringLiteral("."));
        } else {
            parts.append(literal(n));
        }
    }
    return parts.join(QLatin1Char(' '));
}

QString Translator::list(const QList<Node> &items)
{
    QStringList out;
    // An empty list gives an empty text, so Now() becomes JET_NOW().
    for (const QList<Node> &run : commaRuns(items))
        out.append(expressionRun(run));
    return out.join(QStringLiteral(", "));
}

// Jet's order, low to high: OR/XOR, AND, NOT, comparisons, &, + -, Mod, \, * /, unary -, ^
int Translator::infixPrecedence(const Node *n) const
{
    // Returns -1 for whatever cannot stand between two operands, which makes parse() stop there.
    if (!n || n->isGroup)
        return -1;
    if (n->token.kind == Kind::Word) {
        if (isWord(n, "OR"))
            return 1;
        if (isWord(n, "AND"))
            return 2;
        if (isWord(n, "LIKE") || isWord(n, "IS") || isWord(n, "IN") || isWord(n, "BETWEEN"))
            return 4;
        // NOT between operands is valid only before LIKE, IN or BETWEEN. peek(1) is the node after
        // n, so n has to be the current node of the cursor.
        if (isWord(n, "NOT")) {
            const Node *after = peek(1);
            return (isWord(after, "LIKE") || isWord(after, "IN") || isWord(after, "BETWEEN")) ? 4 : -1;
        }
        if (isWord(n, "MOD"))
            return 7;
        if (isWord(n, "BAND"))
            return 5;
        return -1;
    }
    if (n->token.kind != Kind::Operator)
        return -1;
    const QString &t = n->token.text;
    // Other pairs such as == and || are no operators to the parser, so a stretch holding one falls
    // back to the token-level reading and passes them through.
    if (t.size() == 2)
        return t == QLatin1String("<>") || t == QLatin1String("!=") || t == QLatin1String("<=")
                || t == QLatin1String(">=")
            ? 4
            : -1;
    if (t.size() != 1)
        return -1;
    switch (t.at(0).unicode()) {
    case '=': case '<': case '>': return 4;
    case '&': return 5;
    case '+': case '-': return 6;
    case '\\': return 8;
    case '*': case '/': return 9;
    case '^': return 11;
    default: return -1;
    }
}

Expr Translator::binary(const Expr &l, const QString &op, const Expr &r) const
{
    return compound(joinedWith(l, op, r));
}

Expr Translator::parse(int minPrec)
{
    // Reads one operand, then takes operators as long as they bind at least as tightly as minPrec.
    // The right side is read with a higher minimum, which makes equal operators group to the left:
    // a - b - c gives (a - b) - c, and a + b * c gives a + (b * c).
    Expr left = prefix();
    for (;;) {
        const Node *n = peek();
        const int prec = infixPrecedence(n);
        if (prec < 0 || prec < minPrec)
            return left;
        // operators have no case; only words are raised
        const QString op = n->token.kind == Kind::Word ? n->token.text.toUpper() : n->token.text;
        take();
        if (n->token.kind == Kind::Operator && op == QLatin1String("&")) {
            // Operands stand between commas and need no parentheses. The whole chain goes into one
            // call: a & b & c gives JET_CONCAT(a, b, c). The minimum of 6 leaves further & signs
            // to this loop.
            QStringList parts {left.sql, parse(6).sql};
            while (isOp(peek(), "&")) {
                take();
                parts.append(parse(6).sql);
            }
            left = atom(QStringLiteral("JET_CONCAT(") + parts.join(QStringLiteral(", ")) + QLatin1Char(')'));
            continue;
        }
        if (op == QLatin1String("IS")) {
            const bool negated = isWord(peek(), "NOT");
            if (negated)
                take();
            if (!isWord(peek(), "NULL"))
                throw ParseError {QStringLiteral("ожидалось NULL после IS")};
            take();
            left = compound(wrap(left) + (negated ? QStringLiteral(" IS NOT NULL") : QStringLiteral(" IS NULL")));
            continue;
        }
        bool negated = false;
        QString word = op;
        if (op == QLatin1String("NOT")) {
            negated = true;
            // infixPrecedence has checked that LIKE, IN or BETWEEN follows, so this take() finds
            // one of them.
            word = take().token.text.toUpper();
        }
        const QString notText = negated ? QStringLiteral("NOT ") : QString();
        // The collation of these tests comes from their left side, so an expression there gets it
        // written out: UCase(a) IN ('x') gives (JET_UCASE(a) COLLATE ...) IN ('x').
        if ((word == QLatin1String("IN") || word == QLatin1String("BETWEEN")) && !left.column)
            left = collated(left);
        if (word == QLatin1String("IN")) {
            const Node &g = take();
            if (!g.isGroup)
                throw ParseError {QStringLiteral("ожидался список после IN")};
            left = compound(wrap(left) + QLatin1Char(' ') + notText + QStringLiteral("IN ") + group(g).sql);
        } else if (word == QLatin1String("BETWEEN")) {
            // AND has precedence 2, so a minimum of 5 stops the bound in front of it. In x BETWEEN
            // 1 AND 5 AND y = 2 the first AND belongs to BETWEEN and the second is left for the
            // loop.
            const Expr low = parse(5);
            if (!isWord(peek(), "AND"))
                throw ParseError {QStringLiteral("ожидалось AND в BETWEEN")};
            take();
            const Expr high = parse(5);
            left = compound(wrap(left) + QLatin1Char(' ') + notText + QStringLiteral("BETWEEN ") + wrap(low)
                            + QStringLiteral(" AND ") + wrap(high));
        } else if (word == QLatin1String("LIKE")) {
            const Expr pattern = parse(5);
            if (m_dialect == Dialect::PostgreSQL)
            {
                // PostgreSQL gets a call with the pattern first and the text second. SQLite keeps
                // the operator, since its LIKE calls the function like() that the program
                // registers.
                const QString call = QStringLiteral("JET_LIKE(") + pattern.sql + QStringLiteral(", ") + left.sql + QLatin1Char(')');
                left = negated ? compound(notText + call) : atom(call);
            }
            else
                left = compound(wrap(left) + QLatin1Char(' ') + notText + QStringLiteral("LIKE ") + wrap(pattern));
        } else if (word == QLatin1String("OR") || word == QLatin1String("AND")) {
            // a long chain stays flat: SQLite limits the depth of nested expressions
            const bool chained = left.chainOp == word;
            // The left side loses its parentheses only when it was built by the same operator: x =
            // 1 OR y = 2 OR z = 3 gives (x = 1) OR (y = 2) OR (z = 3). With AND and OR mixed, the
            // inner chain keeps them.
            left = Expr {joinedWith(left, word, parse(prec + 1), !chained), false, false, word};
        } else if (word == QLatin1String("MOD") || word == QLatin1String("\\") || word == QLatin1String("^")) {
            // The higher minimum makes ^ group to the left: 2 ^ 3 ^ 2 gives JET_POW(JET_POW(2, 3),
            // 2).
            const Expr right = parse(prec + 1);
            const QString fn = word == QLatin1String("MOD") ? QStringLiteral("JET_MOD")
                : word == QLatin1String("\\") ? QStringLiteral("JET_IDIV") : QStringLiteral("JET_POW");
            left = atom(fn + QLatin1Char('(') + left.sql + QStringLiteral(", ") + right.sql + QLatin1Char(')'));
        } else {
            const Expr right = parse(prec + 1);
            QString sqlOp = word == QLatin1String("!=") ? QStringLiteral("<>")
                : word == QLatin1String("BAND")    ? QStringLiteral("&") // the bitwise And of role bits
                                                   : word;
            if (sqlOp == QLatin1String("+") && (left.stringLiteral || right.stringLiteral))
                sqlOp = QStringLiteral("||"); // Jet's + joins texts, Null giving Null
            static const QStringList comparisons {"=", "<>", "<", ">", "<=", ">="};
            // SQLite would give 0 for 1 / 2; with the left side as REAL the result is 0.5.
            if (sqlOp == QLatin1String("/")) // Jet divides whole numbers without cutting the fraction
                left = binary(atom(QStringLiteral("CAST(") + left.sql + QStringLiteral(" AS REAL)")), sqlOp, right);
            else if (comparisons.contains(sqlOp) && !left.column && !right.column)
                left = binary(collated(left), sqlOp, right);
            else
                left = binary(left, sqlOp, right);
        }
    }
}

Expr Translator::prefix()
{
    const Node *n = peek();
    if (isWord(n, "NOT")) {
        take();
        // A minimum of 3 takes in comparisons but not AND: NOT a = 1 AND b = 2 gives (NOT (a = 1))
        // AND (b = 2).
        return compound(QStringLiteral("NOT ") + wrap(parse(3)));
    }
    if (isOp(n, "-") || isOp(n, "+")) {
        const QString sign = take().token.text;
        // The minimum of 10 lies between * and ^, so -2 ^ 2 gives -JET_POW(2, 2), while in -a * b
        // the sign belongs to a alone. A plus sign is dropped.
        const Expr operand = parse(10);
        return atom((sign == QLatin1String("-") ? QStringLiteral("-") : QString()) + wrap(operand));
    }
    return primary();
}

Expr Translator::primary()
{
    const Node &n = take();
    if (n.isGroup)
        return group(n);
    switch (n.token.kind) {
    case Kind::Number:
        return atom(n.token.text);
    case Kind::String:
        return literalAtom(quoteString(n.token.text));
    case Kind::Date:
        return atom(dateLiteral(n.token.text));
    case Kind::Bracketed:
        return name(literal(n));
    case Kind::Word:
        return word(n);
    case Kind::Operator:
        if (n.token.text == QLatin1String("*"))
            return atom(QStringLiteral("*"));
        // A numbered parameter such as ?1 is passed through with its number.
        if (n.token.text.startsWith(QLatin1Char('?')))
            return atom(n.token.text);
        break;
    default:
        break;
    }
    throw ParseError {QStringLiteral("неожиданное ") + n.token.text};
}

Expr Translator::group(const Node &g)
{
    // In both branches the parentheses become part of the text, so the result is atomic and gets
    // no second pair.
    if (!g.children.isEmpty() && isWord(&g.children.first(), "SELECT"))
        return atom(QLatin1Char('(') + sequence(g.children) + QLatin1Char(')'));
    return atom(QLatin1Char('(') + list(g.children) + QLatin1Char(')'));
}

Expr Translator::word(const Node &n)
{
    // The order decides what a word means: constants first, then EXISTS, then a call when a group
    // follows, then a declared parameter, and last a plain name. EXISTS has to come before the
    // call, or its subquery would be read as function arguments.
    if (isWord(&n, "TRUE") || isWord(&n, "FALSE"))
        return atom(booleanLiteral(isWord(&n, "TRUE")));
    if (isWord(&n, "NULL"))
        return atom(QStringLiteral("NULL"));
    if (isWord(&n, "EXISTS") && peek() && peek()->isGroup)
        return atom(QStringLiteral("EXISTS ") + group(take()).sql);
    if (peek() && peek()->isGroup) {
        const Node &args = take();
        if ((isWord(&n, "MIN") || isWord(&n, "MAX")) && m_dialect == Dialect::SQLite)
            return atom(n.token.text + QLatin1Char('(') + extremeArgument(args.children) + QLatin1Char(')'));
        return atom(functionName(n.token.text) + QLatin1Char('(') + list(args.children) + QLatin1Char(')'));
    }
    // A word followed by a point is a table name, even when a parameter has the same name.
    if (const QString parameter = parameterMark(n.token.text); !parameter.isEmpty() && !isOp(peek(), "."))
        return atom(parameter);
    return name(n.token.text);
}

// A name, qualified by table names with "." or Jet's "!".
Expr Translator::name(const QString &first)
{
    QString out = first;
    while (isOp(peek(), ".") || isOp(peek(), "!")) {
        const Node *after = peek(1);
        // A point without a name behind it stays unread; expressionRun then finds it left over and
        // turns to the token-level reading.
        if (!after || after->isGroup)
            break;
        take();
        const Node &part = take();
        if (part.token.kind == Kind::Operator && part.token.text == QLatin1String("*"))
            out += QStringLiteral(".*");
        else if (part.token.kind == Kind::Word || part.token.kind == Kind::Bracketed)
            out += QLatin1Char('.') + literal(part);
        else
            throw ParseError {QStringLiteral("неверное имя после ") + out};
    }
    Expr e = atom(out);
    // Spares the name a COLLATE in comparisons, sorting, Min, Max and DISTINCT, so the collation
    // of the column itself applies there.
    e.column = true;
    return e;
}

// Translations kept by their texts, one cache for each dialect; emptied when full.
class Translations
{
public:
    const Translation *find(const TextKey &key) const
    {
        const auto it = m_kept.find(key);
        return it == m_kept.end() ? nullptr : &it->second;
    }
    const Translation &keep(TextKey &&key, Translation &&t)
    {
        // Clearing everything at 2000 entries bounds the memory without any record of use. It also
        // ends the life of pointers and references given out before.
        if (m_kept.size() >= 2000)
            m_kept.clear();
        return m_kept.insert_or_assign(std::move(key), std::move(t)).first->second;
    }
    // The translations of whole texts, or of shapes (texts with their numbers marked).
    enum Use { Texts, Shapes };
    static Translations &of(Use use, Dialect dialect);

private:
    std::unordered_map<TextKey, Translation, TextKey::Hash> m_kept;
};

Translations &Translations::of(Use use, Dialect dialect)
{
    // Each thread has its own four caches, by use and by dialect, so no lock is needed; a text is
    // translated anew in each thread that uses it.
    static thread_local Translations kept[2][2];
    return kept[use][dialect == Dialect::SQLite ? 0 : 1];
}

Translation translateTokens(const QString &jetSql, QList<Token> tokens, Dialect dialect)
{
    Translation out;
    try {
        // The translator fills out.parameters and out.externalFiles as it goes, so an error
        // halfway would leave part of them behind. The reset below drops them, and the caller gets
        // the text as written together with the message.
        const QList<Node> tree = buildTree(std::move(tokens));
        Translator translator(dialect, out);
        out.sql = translator.sequence(tree);
    } catch (const ParseError &e) {
        out = Translation {};
        out.sql = jetSql;
        out.ok = false;
        out.error = e.message;
    }
    return out;
}

// Numbers pass through the translator as they stand, so texts that differ
// only in their numbers (a statement built in a loop: ... WHERE Counter = 17)
// translate alike. Such a text is parsed once for its shape, its numbers
// replaced by marks (a mark, then the number's place); the numbers of each
// text go back in place of the marks. Column definitions read their sizes,
// so texts that may hold one are parsed whole.
namespace shape {

using JetSqlTokenizer::Span;

const QChar mark(0xFFFF); // a noncharacter: no text of the program holds it
constexpr char16_t firstPlace = 0xE000;
// At most 4096 places from 0xE000 on end at 0xEFFF, inside Unicode's private use area and well
// away from the mark.
constexpr qsizetype mostNumbers = 0x1000;

// Whether the text holds the mark, or CREATE or ALTER in any case.
bool mayDefineColumns(const QString &sql)
{
    const QStringView text(sql);
    for (qsizetype i = 0; i < text.size(); ++i) {
        // The search ignores word boundaries, so a name like Created also counts. That costs such
        // a text the short cut through the shape but does not change its translation.
        const char16_t c = text[i].unicode() | 0x20; // ASCII letters in small
        if ((c == 'c' && sameKeyword(text.mid(i, 6), "CREATE", 6)) || (c == 'a' && sameKeyword(text.mid(i, 5), "ALTER", 5))
            || text[i] == mark)
            return true;
    }
    return false;
}

bool applies(const QString &sql, const QList<Span> &numbers)
{
    // Without numbers the shape would equal the text itself and spare nothing.
    return !numbers.isEmpty() && numbers.size() <= mostNumbers && !mayDefineColumns(sql);
}

QString key(const QString &sql, const QList<Span> &numbers)
{
    QString out;
    out.reserve(sql.size());
    qsizetype from = 0;
    for (const Span &n : numbers) {
        // Copies the text up to each number and writes a bare mark in its place: both a = 1 and a
        // = 25 give the key "a = " and the mark. The spans must be in order and must not overlap.
        out += QStringView(sql).mid(from, n.start - from);
        out += mark;
        from = n.end;
    }
    out += QStringView(sql).mid(from);
    return out;
}

// The shape's translation, or one that is not ok when the shape does not translate.
Translation translated(const QString &sql, Dialect dialect)
{
    QList<Token> tokens = JetSqlTokenizer::tokenize(sql);
    char16_t place = firstPlace;
    // The first number gets place 0, the next place 1, and so on, matching the order of
    // numberSpans(). The kind stays Number, so the translator treats a mark as it treats a written
    // number, for instance after TOP.
    for (Token &t : tokens)
        if (t.kind == Kind::Number)
            t.text = QString(mark) + QChar(place++);
    return translateTokens(sql, std::move(tokens), dialect);
}

QString filled(const QString &shapeSql, const QString &sql, const QList<Span> &numbers)
{
    QString out;
    out.reserve(shapeSql.size() + sql.size() / 4);
    qsizetype from = 0;
    for (qsizetype at = shapeSql.indexOf(mark); at >= 0 && at + 1 < shapeSql.size(); at = shapeSql.indexOf(mark, from)) {
        // The place says which number belongs here, since the translation may move them: SELECT
        // TOP 5 a FROM t WHERE b = 7 has number 1 in front of number 0, and filling it gives ... b
        // = 7 LIMIT 5.
        const Span &n = numbers.at(shapeSql.at(at + 1).unicode() - firstPlace);
        out += QStringView(shapeSql).mid(from, at - from);
        out += QStringView(sql).mid(n.start, n.end - n.start);
        // Steps over two characters, the mark and its place.
        from = at + 2;
    }
    out += QStringView(shapeSql).mid(from);
    return out;
}

} // namespace shape

// The translation of a text that differs from one translated before only in its numbers.
std::optional<Translation> translateByShape(const QString &jetSql, Dialect dialect)
{
    const QList<JetSqlTokenizer::Span> numbers = JetSqlTokenizer::numberSpans(jetSql);
    // A refused text goes back to translate(), which parses it whole.
    if (!shape::applies(jetSql, numbers))
        return std::nullopt;
    Translations &shapes = Translations::of(Translations::Shapes, dialect);
    TextKey key(shape::key(jetSql, numbers));
    const Translation *found = shapes.find(key);
    // A shape that fails is kept as well, so later texts of that shape skip this attempt and go
    // straight to the full parse.
    if (!found)
        found = &shapes.keep(std::move(key), shape::translated(jetSql, dialect));
    if (!found->ok)
        return std::nullopt; // its message names the text as written
    Translation out = *found;
    // Texts with the same key agree in everything but their numbers, so the parameters and
    // external files of the shape hold for this text too; just the SQL has to be filled in.
    out.sql = shape::filled(found->sql, jetSql, numbers);
    return out;
}

} // namespace

QString externalAlias(int n)
{
    // The number is the place of the file in Translation::externalFiles counted from 1, so the
    // first file is ext1.
    return QStringLiteral("ext") + QString::number(n);
}

QString storedDateText(const QString &jetDateLiteral, bool *ok)
{
    const auto dt = parseJetDate(jetDateLiteral);
    if (ok)
        *ok = dt.has_value();
    // The result is empty on failure; ok may be null for a caller that tests for the empty text
    // instead.
    if (!dt)
        return QString();
    return QLatin1Char('\'') + DbTypes::storedDate(*dt) + QLatin1Char('\'');
}

Translation translate(const QString &jetSql, Dialect dialect)
{
    // Looks for the whole text first, then for its shape, and parses the text itself only when
    // neither helps. Whatever comes out is kept under the whole text, failures included, so a
    // statement repeated word for word costs one lookup. The caller receives a copy that later
    // changes to the cache do not touch.
    Translations &texts = Translations::of(Translations::Texts, dialect);
    TextKey key(jetSql);
    if (const Translation *found = texts.find(key))
        return *found;
    std::optional<Translation> byShape = translateByShape(jetSql, dialect);
    return texts.keep(std::move(key), byShape ? std::move(*byShape)
                                               : translateTokens(jetSql, JetSqlTokenizer::tokenize(jetSql), dialect));
}

} // namespace JetSql
