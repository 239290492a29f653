/*
 * Rewrites the SQL of a warehouse list before it is opened. ApplyStoresFilter works on the
 * caller's strings in place: it names the warehouse database and, when the setting asks for it,
 * passes the statements through WrapWithCondition. That splits the text into tokens, puts all but
 * the trailing ORDER BY into a subquery, and adds the condition and the order outside. Working on
 * tokens keeps words inside strings and parentheses from being taken for clauses.
 */
#include "reference/classifiers/VrkInfoFormStoresFilter.h"

#include "foundation/db/JetSqlTokenizer.h"
#include "foundation/db/zavUtilitiesDBSql.h"
#include "foundation/system/Clock.h"
#include "shell/app/UtilitiesDatabaseFiles.h"
#include "shell/settings/UtilitiesSettings.h"

#include <QDir>

namespace mdlClassificatorCommon {
namespace {

using JetSqlTokenizer::Kind;
using JetSqlTokenizer::Token;

bool isWord(const Token &t, const char *word)
{
    return t.kind == Kind::Word && t.text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
}

QString tokenText(const Token &t)
{
    switch (t.kind) {
    case Kind::Bracketed: return QLatin1Char('[') + t.text + QLatin1Char(']');
    case Kind::String: return QLatin1Char('\'') + QString(t.text).replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
    case Kind::Date: return QLatin1Char('#') + t.text + QLatin1Char('#');
    default: return t.text;
    }
}

// The terms of an ORDER BY as the outer query sees them: a table's name
// before a column ("S.NAME") no longer stands outside the subquery.
QString outerOrderTerms(const QList<Token> &terms)
{
    QString text;
    for (qsizetype i = 0; i < terms.size(); ++i) {
        const Token &t = terms.at(i);
        const bool name = t.kind == Kind::Word || t.kind == Kind::Bracketed;
        // For S.NAME the loop stands on S, steps over the dot and goes on at NAME; for A.S.NAME
        // the step is taken twice, leaving NAME.
        if (name && i + 2 < terms.size() && terms.at(i + 1).kind == Kind::Operator && terms.at(i + 1).text == QLatin1String(".") &&
            (terms.at(i + 2).kind == Kind::Word || terms.at(i + 2).kind == Kind::Bracketed)) {
            ++i; // the qualifier and its dot go
            continue;
        }
        text += tokenText(t);
    }
    return text.trimmed();
}

} // namespace

QString WrapWithCondition(const QString &sql, const QString &condition)
{
    const QList<Token> tokens = JetSqlTokenizer::tokenize(sql);
    qsizetype orderAt = -1;
    // Parenthesis depth keeps an ORDER BY of a nested query out of the search; only one at the
    // outer level, with no UNION or SELECT after it, is moved.
    int depth = 0;
    for (qsizetype i = 0; i < tokens.size(); ++i) {
        const Token &t = tokens.at(i);
        if (t.kind == Kind::LParen)
            ++depth;
        else if (t.kind == Kind::RParen)
            --depth;
        else if (depth == 0 && isWord(t, "ORDER"))
            orderAt = i;
        else if (depth == 0 && orderAt >= 0 && (isWord(t, "UNION") || isWord(t, "SELECT")))
            orderAt = -1; // an ORDER BY inside a union's part stays where it is
    }
    QString body;
    QList<Token> order;
    for (qsizetype i = 0; i < tokens.size(); ++i) {
        const Token &t = tokens.at(i);
        // A semicolon would end the statement inside the subquery. With balanced parentheses depth
        // is back at zero here.
        if (t.kind == Kind::Semicolon && depth == 0)
            continue;
        if (orderAt >= 0 && i >= orderAt)
            order << t;
        else
            body += tokenText(t);
    }
    // ORDER BY: drop the two words themselves.
    while (!order.isEmpty() && (order.first().kind == Kind::Space || isWord(order.first(), "ORDER") || isWord(order.first(), "BY")))
        order.removeFirst();
    while (!order.isEmpty() && (order.last().kind == Kind::Space || order.last().kind == Kind::Semicolon))
        order.removeLast();
    QString wrapped = QStringLiteral("SELECT * FROM (") + body.trimmed() + QStringLiteral(") AS StoresList WHERE (") +
                      condition + QLatin1Char(')');
    if (!order.isEmpty())
        wrapped += QStringLiteral(" ORDER BY ") + outerOrderTerms(order);
    return wrapped;
}

void ApplyStoresFilter(QString &sql, QString &altSql, QString &altDbName)
{
    if (!sql.contains(QLatin1String("STORES"), Qt::CaseInsensitive))
        return;
    altDbName = QDir(Utilities::SystemDataDirectory()).filePath(QStringLiteral("STORE.db"));
    // The database is switched even when the setting is off; only the condition depends on it.
    if (!gActiveStoresOnly)
        return;
    // The >= keeps a warehouse whose DEND is today.
    const QString condition = QStringLiteral("DEND>=") + zavUtilitiesDB::FormatSqlDate(Clock::today()) +
                              QStringLiteral(" OR ") + zavUtilitiesDB::MakeIsNullCondition(QStringLiteral("DEND"), true);
    sql = WrapWithCondition(sql, condition);
    // Wrapping a blank alternative would produce a subquery with nothing in it, so it stays blank.
    if (!altSql.trimmed().isEmpty())
        altSql = WrapWithCondition(altSql, condition);
}

} // namespace mdlClassificatorCommon
