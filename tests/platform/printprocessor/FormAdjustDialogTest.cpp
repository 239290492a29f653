/*
 * Checks that form adjustments reach the FormFile itself, first through the dialog's buttons and
 * then through the FormAdjust functions. The dialog works on the form it is given, so the tests
 * read results straight from that object. One step is half a millimetre.
 */
#include "platform/printprocessor/FormAdjustDialog.h"

#include <gtest/gtest.h>

#include <QDoubleSpinBox>
#include <QListWidget>
#include <QPushButton>

namespace {

// One page with one field, so list row 0 is the page and row 1 is G011.
FormFile sample()
{
    FormFile form;
    FormPage page;
    page.name = QStringLiteral("MAIN");
    page.fields.append({QStringLiteral("G011"), QRectF(20, 15, 40, 5), FormText {}, 1, 0});
    form.pages.append(page);
    return form;
}

TEST(FormAdjustDialog, ArrowsMoveTheChosenFieldOrTheWholePageByHalfMillimetres)
{
    FormFile form = sample();
    FormAdjustDialog dialog(form);
    auto *fields = dialog.findChild<QListWidget *>(QStringLiteral("lstFields"));
    auto click = [&](const char *name, int times) {
        for (int i = 0; i < times; ++i)
            dialog.findChild<QPushButton *>(QLatin1String(name))->click();
    };
    // Four steps right take x from 20 to 22 and one step up takes y from 15 to 14.5; width and
    // height stay.
    fields->setCurrentRow(1);
    click("cmdRight", 4);
    click("cmdUp", 1);
    dialog.findChild<QDoubleSpinBox *>(QStringLiteral("txtSize"))->setValue(11.5);
    EXPECT_EQ(form.pages.first().fields.first().rect, QRectF(22, 14.5, 40, 5));
    EXPECT_EQ(form.pages.first().fields.first().style.size, 11.5);

    fields->setCurrentRow(0); // the whole page
    click("cmdDown", 3);
    click("cmdLeft", 1);
    // Moving the page changes only its offset; the field's own rectangle must not take the shift
    // as well.
    EXPECT_EQ(form.pages.first().offset, QPointF(-0.5, 1.5));
    EXPECT_EQ(form.pages.first().fields.first().rect, QRectF(22, 14.5, 40, 5));
}

// A box measured off the half-millimetre grid keeps its fraction: moved sideways it
// stays on its line, and many steps add up without drift.
TEST(FormAdjust, StepsKeepAMeasuredPlace)
{
    FormFile form = sample();
    form.pages.first().fields.first().rect = QRectF(131, 87.6, 18, 3.6);
    ASSERT_TRUE(FormAdjust::moveField(form, QStringLiteral("MAIN"), QStringLiteral("G011"), 4, 0));
    EXPECT_EQ(form.pages.first().fields.first().rect.topLeft(), QPointF(133, 87.6));
    for (int i = 0; i < 7; ++i)
        ASSERT_TRUE(FormAdjust::moveField(form, QStringLiteral("MAIN"), QStringLiteral("G011"), 0, 1));
    // Seven half steps add 3.5 to 87.6. Snapping to the grid would have lost the 0.1.
    EXPECT_EQ(form.pages.first().fields.first().rect.topLeft(), QPointF(133, 91.1));
}

TEST(FormAdjust, RefusesWhatTheFormDoesNotHave)
{
    FormFile form = sample();
    EXPECT_FALSE(FormAdjust::moveField(form, QStringLiteral("MAIN"), QStringLiteral("G999"), 1, 0));
    EXPECT_FALSE(FormAdjust::movePage(form, QStringLiteral("DOP"), 1, 0));
    // A refused size must leave the old one, here the default of 8, in place.
    EXPECT_FALSE(FormAdjust::setFontSize(form, QStringLiteral("MAIN"), QStringLiteral("G011"), 0));
    EXPECT_EQ(form.pages.first().fields.first().style.size, 8);
}

} // namespace
