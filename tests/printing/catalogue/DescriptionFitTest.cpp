#include "printing/catalogue/DescriptionFit.h"

#include "platform/printprocessor/FormFile.h"
#include "platform/printprocessor/PageDrawing.h"
#include "platform/printprocessor/PageModel.h"

#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

namespace {

// Box 31 of the main sheet: five lines of 118 mm at 8 points.
FormField box31()
{
    FormField field;
    field.name = QStringLiteral("G312_1");
    field.rect = QRectF(11, 87.8, 118, 17);
    field.style.size = 8;
    field.lines = 5;
    field.step = 3.4;
    return field;
}

QStringList words(const QString &text)
{
    return text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
}

// The words the field shows of text on a sheet made at dpi.
QStringList shownWords(const FormField &field, const QString &text, double dpi)
{
    PrintedField printed;
    printed.rect = field.rect;
    printed.style = field.style;
    printed.lines = field.lines;
    printed.text = text;
    return words(PageDrawing::fieldLines(printed, dpi).join(u' '));
}

QString numberedWords(int count)
{
    QStringList list;
    for (int i = 1; i <= count; ++i)
        list << QStringLiteral("СЛОВО%1").arg(i);
    return list.join(u' ');
}

} // namespace

// What box 31 cannot hold is given back whole: on every printer the words the box shows and
// the rest together hold every word of the description, and the rest is its end.
TEST(DescriptionFit, TheRestOfABoxHoldsEveryWordTheBoxCannotShow)
{
    const FormField field = box31();
    EXPECT_EQ(DescriptionFit::RestOfField(field, QStringLiteral("СТАНКИ ТОКАРНЫЕ\n2 ШТ.")), QString());
    EXPECT_EQ(DescriptionFit::RestOfField(field, QString()), QString());

    const struct { const char *name; QString text; } cases[] = {
        {"one long paragraph", numberedWords(80)},
        {"lines of the user's", numberedWords(6) + u'\n' + numberedWords(3) + QStringLiteral("\n\n\nПЯТАЯ\nШЕСТАЯ\nСЕДЬМАЯ")},
        {"a paragraph after the cut", numberedWords(60) + QStringLiteral("\nКОНЕЦ ОПИСАНИЯ")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString rest = DescriptionFit::RestOfField(field, c.text);
        ASSERT_FALSE(rest.isEmpty());
        const QStringList all = words(c.text);
        EXPECT_TRUE(all.join(u' ').endsWith(words(rest).join(u' '))) << rest.toStdString();
        for (double dpi : {300.0, 600.0, 1200.0}) {
            const QStringList shown = shownWords(field, c.text, dpi);
            QSet<QString> onPaper(shown.cbegin(), shown.cend());
            for (const QString &w : words(rest))
                onPaper.insert(w);
            for (const QString &w : all)
                EXPECT_TRUE(onPaper.contains(w)) << dpi << " loses " << w.toStdString();
        }
    }
    // The user's own line breaks after the cut stay in the rest.
    EXPECT_TRUE(DescriptionFit::RestOfField(field, numberedWords(60) + QStringLiteral("\nКОНЕЦ ОПИСАНИЯ"))
                    .endsWith(QStringLiteral("\nКОНЕЦ ОПИСАНИЯ")));
}
