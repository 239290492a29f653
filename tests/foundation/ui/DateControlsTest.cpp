/*
 * Checks how date controls are recognised by name when nothing is bound, and how whole-form passes
 * clear blank dates and set date widths. The form-wide test runs both passes over the same
 * controls, so one box with another name shows what they must leave alone.
 */
#include "foundation/text/DateUtilities.h"
#include "foundation/ui/DateControls.h"

#include <QLabel>
#include <QLineEdit>
#include <QWidget>

#include <gtest/gtest.h>

using namespace DateUtilities;

namespace {

// An unfilled date mask: ten characters of blanks and dots, the same length as dd.mm.yyyy.
const QString EmptyDate = QStringLiteral("  .  .    ");

} // namespace

TEST(DateControls, DateControlsByName)
{
    struct Case { const char *name; bool date; };
    // Case does not matter, and a suffix must be an underscore followed by digits: tDate_3 counts,
    // tDate_ and tDateX do not.
    const Case cases[] = {{"tDate", true}, {"LDATE", true}, {"tDate_3", true}, {"ldate_12", true},
                          {"tDateX", false}, {"txtG54D", false}, {"", false}, {"tDate_", false}};
    for (const Case &c : cases) {
        QLineEdit box;
        box.setObjectName(QString::fromLatin1(c.name));
        EXPECT_EQ(IsDateControl(&box), c.date) << c.name;
    }
    EXPECT_FALSE(IsDateControl(nullptr));
}


TEST(DateControls, FormWideClearingAndWidths)
{
    QWidget form;
    auto *tDate = new QLineEdit(EmptyDate, &form);
    tDate->setObjectName(QStringLiteral("tDate"));
    auto *tDate2 = new QLineEdit(QStringLiteral("05.03.2020"), &form);
    tDate2->setObjectName(QStringLiteral("tDate_2"));
    auto *other = new QLineEdit(EmptyDate, &form);
    other->setObjectName(QStringLiteral("txtG54"));
    auto *lDate = new QLabel(QStringLiteral(" .  . "), &form);
    lDate->setObjectName(QStringLiteral("lDate"));
    // A label keeps its width in the tag. In w_8_x the number is replaced and the rest dropped,
    // giving w_10; a tag without that form is replaced by a bare 10.
    lDate->setProperty(TagProperty, QStringLiteral("w_8_x"));
    auto *lDate1 = new QLabel(&form);
    lDate1->setObjectName(QStringLiteral("lDate_1"));
    lDate1->setProperty(TagProperty, QStringLiteral("plain"));
    tDate->setMaxLength(8);

    ClearEmptyDateControls(&form);
    EXPECT_EQ(tDate->text(), QString());
    EXPECT_EQ(tDate2->text(), QStringLiteral("05.03.2020"));
    EXPECT_EQ(other->text(), EmptyDate);
    EXPECT_EQ(lDate->text(), QString());

    SetDateControlsMaxLength(&form);
    EXPECT_EQ(tDate->maxLength(), 10);
    EXPECT_EQ(lDate->property(TagProperty).toString(), QStringLiteral("w_10"));
    EXPECT_EQ(lDate1->property(TagProperty).toString(), QStringLiteral("10"));
    // A null form must be accepted by both passes without a crash.
    ClearEmptyDateControls(nullptr);
    SetDateControlsMaxLength(nullptr);
}
