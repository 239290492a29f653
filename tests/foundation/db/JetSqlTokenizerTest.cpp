#include "foundation/db/JetSqlTokenizer.h"

#include <QRandomGenerator>

#include <gtest/gtest.h>

namespace {

// The numbers as the spans name them, and as the tokens hold them.
QStringList spanTexts(const QString &sql)
{
    QStringList out;
    for (const JetSqlTokenizer::Span &s : JetSqlTokenizer::numberSpans(sql))
        out << sql.mid(s.start, s.end - s.start);
    return out;
}

QStringList tokenTexts(const QString &sql)
{
    QStringList out;
    for (const JetSqlTokenizer::Token &t : JetSqlTokenizer::tokenize(sql))
        if (t.kind == JetSqlTokenizer::Kind::Number)
            out << t.text;
    return out;
}

} // namespace

TEST(JetSqlTokenizer, NumberSpansNameTheNumberTokens)
{
    const char *const texts[] = {
        "UPDATE [QENPRIM] SET G35 = Nz(G35, 0) + 1 WHERE Counter = 17 AND G07 < #12/31/2030# AND G221 Like 'RU*'",
        "SELECT TOP 5 a FROM t WHERE b = 1.5 AND c > .25 AND d < 1E-3 AND e = 2e+10 AND f = 3E AND g = 4E+",
        "SELECT t.5, 1..2, 1.e5, 12abc, G07, _x1, Left$(a, 3)9 FROM t",
        "SELECT * FROM t WHERE a = ?1 AND b = ?22x AND c = '1''2' AND d = \"3\"\"4\" AND [e]]5] = 6",
        "SELECT * FROM t WHERE a = 'открыто 7' AND [Поле 8] = 9 AND d = #01/02/2026#",
        "SELECT Сумма1 + 2, ж3, 4ж, 5 FROM t",         // names and a number in Cyrillic
        "SELECT \u0663 + 1, 2\u0663, .\u0663, 1E\u0663, 1E+\u0663, x\u00A012 FROM t", // digits and blanks of other scripts
        "SELECT 1 FROM t WHERE a = 'open 2",           // an unterminated text swallows the rest
        "SELECT 1 FROM t WHERE [open 2", "SELECT 1 FROM t WHERE #open 2", "", "7", ".5", "?", "1E",
    };
    for (const char *text : texts) {
        const QString sql = QString::fromUtf8(text);
        EXPECT_EQ(spanTexts(sql), tokenTexts(sql)) << text;
    }
    // Texts of the characters that start or end tokens, in any order.
    const QString alphabet = QString::fromUtf8("0123456789.eE+-?'\"[]#$_ aZ(),жЖ\u0663\u00A0");
    QRandomGenerator random(22);
    for (int n = 0; n < 20000; ++n) {
        QString sql;
        const int length = random.bounded(1, 16);
        for (int i = 0; i < length; ++i)
            sql += alphabet.at(random.bounded(int(alphabet.size())));
        ASSERT_EQ(spanTexts(sql), tokenTexts(sql)) << sql.toStdString();
    }
}
