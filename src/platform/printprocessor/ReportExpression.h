#pragma once

#include <QString>
#include <QVariant>
#include <QVector>

#include <functional>
#include <memory>
#include <optional>

// A field's value in a report file: literals, request calls, the built-in
// functions and the operators "&" (join) and "=", "<>" (compare).
struct ReportExpression
{
    enum Kind { Text, Number, Call, Join, Equal, NotEqual };
    Kind kind = Text;
    QString text;   // Text: the literal; Call: the function's name
    double number = 0;
    QVector<ReportExpression> args;
};

namespace ReportExpressions {

// Parses one expression; on failure *error says why (Russian) and nothing is returned.
std::optional<ReportExpression> parse(const QString &source, QString *error);

// Built-ins, besides the request names: If(c, a, b), Not(x), Join(sep, a, ...)
// (the non-empty parts), FileText(path) (an answer file's lines), PageNo().
bool isBuiltIn(const QString &name);

// Evaluates an expression; call answers every request call (name, arguments)
// and every built-in the evaluator does not know itself (PageNo).
using Caller = std::function<QVariant(const QString &name, const QVariantList &args)>;
QVariant evaluate(const ReportExpression &e, const Caller &call);

QString toText(const QVariant &v);
bool isTrue(const QVariant &v);

} // namespace ReportExpressions
