/*
 * Turns the text of a report value into a tree of nodes and computes the tree's value. The parser
 * works by recursive descent over one string with a shared position: comparison calls join, join
 * calls term, and term returns to comparison for brackets and arguments, so & binds tighter than =
 * and <>. Parsing gives either a whole tree or an error text. Evaluation walks the tree, works out
 * the built-ins it knows and passes other names with their computed arguments to the caller's
 * function.
 */
#include "platform/printprocessor/ReportExpression.h"

#include "foundation/text/CodePage.h"
#include "platform/printprocessor/PrintRequests.h"

#include <QFile>

#include <cmath>

namespace ReportExpressions {
namespace {

// Keeps a reference to the source, so the string must outlive the parser. One object serves one
// parse, since the position, depth and error are not reset.
class Parser
{
public:
    explicit Parser(const QString &s) : m_s(s) {}

    std::optional<ReportExpression> whole(QString *error)
    {
        auto e = comparison();
        skipBlanks();
        // Text left after a full expression is an error: for "1 2" the parse stops before the 2 at
        // index 2 and the message names position 3.
        if (e && m_pos < m_s.size())
            fail(QStringLiteral("лишний текст с позиции %1").arg(m_pos + 1));
        if (!m_error.isEmpty()) {
            *error = m_error;
            return std::nullopt;
        }
        return e;
    }

private:
    void fail(const QString &why)
    {
        // The first error stays, so a later failure cannot replace the message nearest to the
        // cause.
        if (m_error.isEmpty())
            m_error = why;
    }
    void skipBlanks()
    {
        while (m_pos < m_s.size() && m_s.at(m_pos).isSpace())
            ++m_pos;
    }
    // Blanks are skipped even when the token is absent, but nothing else is consumed then, so
    // callers can try one token after another.
    bool take(const QString &token)
    {
        skipBlanks();
        if (!m_s.mid(m_pos).startsWith(token))
            return false;
        m_pos += int(token.size());
        return true;
    }

    // Takes at most one comparison sign. In 1 = 1 = 1 the second sign is left over and whole
    // reports it; comparing a result needs brackets.
    std::optional<ReportExpression> comparison()
    {
        auto left = join();
        if (!left)
            return std::nullopt;
        ReportExpression::Kind kind;
        if (take(QStringLiteral("<>")))
            kind = ReportExpression::NotEqual;
        else if (take(QStringLiteral("=")))
            kind = ReportExpression::Equal;
        else
            return left;
        auto right = join();
        if (!right)
            return std::nullopt;
        ReportExpression e;
        e.kind = kind;
        e.args = {*left, *right};
        return e;
    }

    std::optional<ReportExpression> join()
    {
        auto first = term();
        if (!first)
            return std::nullopt;
        // A lone term is returned without a Join node, so a number keeps its type instead of
        // becoming text.
        if (!take(QStringLiteral("&")))
            return first;
        ReportExpression e;
        e.kind = ReportExpression::Join;
        e.args.append(*first);
        do {
            auto next = term();
            if (!next)
                return std::nullopt;
            e.args.append(*next);
        } while (take(QStringLiteral("&")));
        return e;
    }

    std::optional<ReportExpression> term()
    {
        // Brackets and call arguments nest through this method, so the limit of 64 bounds the
        // recursion here and in evaluating the parsed tree. The early return leaves the depth
        // raised, which is harmless because the failure ends the parse.
        if (++m_depth > 64) {
            fail(QStringLiteral("слишком глубокая вложенность"));
            return std::nullopt;
        }
        auto e = plainTerm();
        --m_depth;
        return e;
    }

    std::optional<ReportExpression> plainTerm()
    {
        skipBlanks();
        if (m_pos >= m_s.size()) {
            fail(QStringLiteral("выражение оборвано"));
            return std::nullopt;
        }
        const QChar c = m_s.at(m_pos);
        if (c == u'"')
            return literal();
        // A minus is only the sign of a number; -(1) fails, because number() then reads a bare
        // minus.
        if (c.isDigit() || c == u'-')
            return number();
        if (c == u'(') {
            ++m_pos;
            auto inner = comparison();
            if (inner && !take(QStringLiteral(")")))
                fail(QStringLiteral("нет закрывающей скобки"));
            return m_error.isEmpty() ? inner : std::nullopt;
        }
        if (c.isLetter())
            return call();
        fail(QStringLiteral("неожиданный знак '%1' в позиции %2").arg(c).arg(m_pos + 1));
        return std::nullopt;
    }

    std::optional<ReportExpression> literal()
    {
        // The node keeps its default kind, Text. The source "a""b" gives a"b: a doubled quote adds
        // one quote, a single one ends the literal.
        ReportExpression e;
        ++m_pos;
        while (m_pos < m_s.size()) {
            const QChar c = m_s.at(m_pos++);
            if (c != u'"') {
                e.text += c;
                continue;
            }
            if (m_pos < m_s.size() && m_s.at(m_pos) == u'"') {
                e.text += c; // "" stands for one quote
                ++m_pos;
                continue;
            }
            return e;
        }
        fail(QStringLiteral("не закрыты кавычки"));
        return std::nullopt;
    }

    std::optional<ReportExpression> number()
    {
        const int start = m_pos++;
        while (m_pos < m_s.size() && (m_s.at(m_pos).isDigit() || m_s.at(m_pos) == u'.'))
            ++m_pos;
        bool ok = false;
        ReportExpression e;
        e.kind = ReportExpression::Number;
        e.number = m_s.mid(start, m_pos - start).toDouble(&ok);
        if (!ok) {
            fail(QStringLiteral("неверное число '%1'").arg(m_s.mid(start, m_pos - start)));
            return std::nullopt;
        }
        return e;
    }

    std::optional<ReportExpression> call()
    {
        const int start = m_pos;
        while (m_pos < m_s.size() && (m_s.at(m_pos).isLetterOrNumber() || m_s.at(m_pos) == u'_'))
            ++m_pos;
        ReportExpression e;
        e.kind = ReportExpression::Call;
        e.text = m_s.mid(start, m_pos - start);
        // Checking names here reports a misspelt request when the report is parsed, before
        // anything is evaluated. The comparison is case-sensitive.
        if (!PrintRequestNames::isRequest(e.text) && !isBuiltIn(e.text)) {
            fail(QStringLiteral("неизвестный запрос '%1'").arg(e.text));
            return std::nullopt;
        }
        if (!take(QStringLiteral("("))) {
            fail(QStringLiteral("после '%1' нет скобки").arg(e.text));
            return std::nullopt;
        }
        // Empty brackets are handled before the loop, which requires an expression on each pass.
        if (take(QStringLiteral(")")))
            return e;
        do {
            auto arg = comparison();
            if (!arg)
                return std::nullopt;
            e.args.append(*arg);
        } while (take(QStringLiteral(",")));
        if (!take(QStringLiteral(")"))) {
            fail(QStringLiteral("нет закрывающей скобки после аргументов '%1'").arg(e.text));
            return std::nullopt;
        }
        return e;
    }

    const QString &m_s;
    int m_pos = 0;
    int m_depth = 0;
    QString m_error;
};

QString readAnswerFile(const QString &path)
{
    QFile f(path);
    if (path.isEmpty() || !f.open(QIODevice::ReadOnly))
        return {};
    // code page 1251, or UTF-8 after its byte order mark
    const QByteArray bytes = f.readAll();
    const QByteArray utf8Mark = QByteArrayLiteral("\xEF\xBB\xBF");
    QStringList lines = (bytes.startsWith(utf8Mark) ? QString::fromUtf8(bytes.mid(utf8Mark.size()))
                                                    : CodePage::fromCp1251(bytes))
                            .split(u'\n');
    // A final line break leaves one empty part after the split. Only that one is dropped, so two
    // breaks after "a" still give "a" and an empty line.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    for (QString &line : lines) {
        // The carriage return goes first, so that a blank followed by one also matches the test
        // below.
        if (line.endsWith(u'\r'))
            line.chop(1);
        if (line == QLatin1String(" "))
            line.clear(); // the host writes an empty line as one blank
    }
    return lines.join(u'\n');
}

} // namespace

std::optional<ReportExpression> parse(const QString &source, QString *error)
{
    return Parser(source).whole(error);
}

bool isBuiltIn(const QString &name)
{
    static const QStringList names = {QStringLiteral("If"), QStringLiteral("Not"), QStringLiteral("Join"),
                                      QStringLiteral("FileText"), QStringLiteral("PageNo")};
    return names.contains(name);
}

QString toText(const QVariant &v)
{
    // Fifteen significant digits hide binary rounding: a sum of 0.1 and 0.2 prints as 0.3.
    if (v.typeId() == QMetaType::Double)
        return QString::number(v.toDouble(), 'g', 15);
    return v.toString();
}

bool isTrue(const QVariant &v)
{
    // Text is false only when empty or exactly "0", so the text "0.0" is true while the number 0.0
    // is false.
    if (v.typeId() == QMetaType::QString) {
        const QString s = v.toString();
        return !s.isEmpty() && s != QLatin1String("0");
    }
    return v.isValid() && v.toDouble() != 0;
}

QVariant evaluate(const ReportExpression &e, const Caller &call)
{
    switch (e.kind) {
    case ReportExpression::Text:
        return e.text;
    // A literal 2.0 becomes the integer 2. The size limit also keeps the cast within the range of
    // qint64.
    case ReportExpression::Number:
        // whole numbers of up to 15 digits print without a decimal part
        if (std::abs(e.number) < 1e15 && e.number == std::trunc(e.number))
            return QVariant(qint64(e.number));
        return QVariant(e.number);
    case ReportExpression::Join: {
        QString s;
        for (const ReportExpression &a : e.args)
            s += toText(evaluate(a, call));
        return s;
    }
    case ReportExpression::Equal:
    case ReportExpression::NotEqual: {
        // Both sides are compared as text with case: the number 1 equals "1" but not "1.0".
        const bool same = toText(evaluate(e.args.at(0), call)) == toText(evaluate(e.args.at(1), call));
        // For <> with different sides both operands of == are false, which gives 1.
        return qint64(same == (e.kind == ReportExpression::Equal) ? 1 : 0);
    }
    case ReportExpression::Call:
        break;
    }
    if (e.text == QLatin1String("If")) {
        if (e.args.size() != 3)
            return QString();
        // Only the chosen branch is evaluated, so requests in the other one are not sent.
        return evaluate(e.args.at(isTrue(evaluate(e.args.at(0), call)) ? 1 : 2), call);
    }
    if (e.text == QLatin1String("Not"))
        return qint64(e.args.isEmpty() || !isTrue(evaluate(e.args.at(0), call)) ? 1 : 0);
    if (e.text == QLatin1String("Join")) {
        if (e.args.isEmpty())
            return QString();
        const QString sep = toText(evaluate(e.args.at(0), call));
        QStringList parts;
        // Empty parts are left out together with their separator: Join("-", "a", "", "b") gives
        // a-b.
        for (int i = 1; i < e.args.size(); ++i) {
            const QString part = toText(evaluate(e.args.at(i), call));
            if (!part.isEmpty())
                parts.append(part);
        }
        return parts.join(sep);
    }
    if (e.text == QLatin1String("FileText"))
        return readAnswerFile(e.args.isEmpty() ? QString() : toText(evaluate(e.args.at(0), call)));
    // Arguments are evaluated from left to right before the call itself, so nested requests are
    // answered first.
    QVariantList args;
    for (const ReportExpression &a : e.args)
        args.append(evaluate(a, call));
    return call(e.text, args);
}

} // namespace ReportExpressions
