/*
 * Checks which palette mdlColors uses and how it paints boxes, labels, lines and frames from it.
 * The fixture lends the module pointers to its own switch and palette, so a test changes the
 * palette in force just by setting usersOn. Expected colours mostly come through entry(), which
 * reads the palette in force at that moment; usersOn must therefore be set before the colours are
 * applied and left alone until they are compared.
 */
#include "foundation/ui/mdlColors.h"

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// A user's palette unlike the built-in one in every entry.
mdlColors::Palette userPalette()
{
    mdlColors::Palette p{};
    // Entry 0 is 0x010203, entry 1 is 0x020406 and entry 10 is 0x0B1621. No byte overflows into
    // its neighbour, so the entries all differ.
    for (int i = 0; i < mdlColors::PaletteSize; ++i)
        p[size_t(i)] = 0x00010203 * (i + 1);
    return p;
}

class mdlColorsTest : public ::testing::Test
{
protected:
    // The module reads through these pointers at each lookup, which is why setting usersOn later
    // in a test takes effect without another call.
    void SetUp() override { mdlColors::UseUsersPalette(&usersOn, &users); }
    // The members die with the fixture, so the module must let go of them first.
    void TearDown() override { mdlColors::UseUsersPalette(nullptr, nullptr); }

    QColor entry(int index) const { return mdlColors::ToQColor(mdlColors::GetPaletteColor(index)); }

    QLineEdit *box(const QString &name, const QString &tag)
    {
        auto *edit = new QLineEdit(&form);
        edit->setObjectName(name);
        // The colours of a box are chosen by this property, not by its object name.
        edit->setProperty("Tag", tag);
        return edit;
    }

    bool usersOn = false;
    mdlColors::Palette users = userPalette();
    QWidget form;
};

// Asks for the role the widget itself uses for its background, so one helper serves edit boxes,
// labels, frames and buttons.
QColor back(const QWidget *w) { return w->palette().color(w->backgroundRole()); }
QColor fore(const QWidget *w) { return w->palette().color(w->foregroundRole()); }

} // namespace

TEST_F(mdlColorsTest, PaletteInForceAndItsBounds)
{
    EXPECT_EQ(mdlColors::GetPaletteColor(0), 0x00E1FFFF);
    EXPECT_EQ(mdlColors::GetPaletteColor(9), 0x008080FF);
    // Valid indexes run from 0 to 10. Outside them the colour is 0 whichever palette is in force,
    // and nothing is read past the end of the array.
    EXPECT_EQ(mdlColors::GetPaletteColor(-1), 0);
    EXPECT_EQ(mdlColors::GetPaletteColor(11), 0);
    usersOn = true;
    EXPECT_EQ(mdlColors::GetPaletteColor(0), users[0]);
    EXPECT_EQ(mdlColors::GetPaletteColor(10), users[10]);
    EXPECT_EQ(mdlColors::GetPaletteColor(11), 0);
}

TEST_F(mdlColorsTest, ColourValuesAndSystemColours)
{
    // The red part is in the lowest byte: 0x00E1FFFF gives red 0xFF, green 0xFF and blue 0xE1,
    // which is 225. Reading it as RRGGBB would swap red and blue.
    EXPECT_EQ(mdlColors::ToQColor(0x00E1FFFF), QColor(255, 255, 225));
    EXPECT_EQ(mdlColors::ToQColor(0x00C0E0FF), QColor(255, 224, 192));
    EXPECT_EQ(mdlColors::ToQColor(0x008080FF), QColor(255, 128, 128));
    // With the top bit set the value names a system colour by number instead of holding one, so it
    // follows the application's palette.
    EXPECT_EQ(mdlColors::ToQColor(qint32(0x80000005)), QApplication::palette().color(QPalette::Base));
    EXPECT_EQ(mdlColors::ToQColor(qint32(0x80000008)), QApplication::palette().color(QPalette::Text));
}

TEST_F(mdlColorsTest, BoxColoursFollowFocusAndTag)
{
    struct Case { const char *tag; bool users; bool active; int backEntry; int foreEntry; };
    // A focused box takes entries 0 and 1 whatever its tag. Without focus an F5 tag gives 4 and 5,
    // also when #Tovar# stands beside it; #Tovar# alone gives 6 and 7, and no tag gives 2 and 3.
    const Case cases[] = {
        {"F5", false, true, 0, 1},           {"F5", false, false, 4, 5},
        {"F5", true, false, 4, 5},           {"#Tovar#F5", false, false, 4, 5},
        {"#Tovar#", false, false, 6, 7},     {"#Tovar#", true, true, 0, 1},
        {"", false, false, 2, 3},            {"", true, false, 2, 3},
    };
    for (const Case &c : cases) {
        usersOn = c.users;
        // A new box for each case, so no colours are carried over from the one before.
        QLineEdit *edit = box(QStringLiteral("txtBox"), QString::fromLatin1(c.tag));
        mdlColors::ApplyControlStateColors(edit, c.active);
        SCOPED_TRACE(std::string(c.tag) + (c.active ? " active" : " inactive") + (c.users ? " users" : ""));
        EXPECT_EQ(back(edit), entry(c.backEntry));
        EXPECT_EQ(fore(edit), entry(c.foreEntry));
    }
}

TEST_F(mdlColorsTest, FocusedF5BoxIgnoresTheStoredPaletteWhenItIsOff)
{
    QLineEdit *edit = box(QStringLiteral("txtF5"), QStringLiteral("F5"));
    mdlColors::ApplyControlStateColors(edit, true);
    // Written out rather than taken through entry(), so that a mix-up of palettes cannot hide: the
    // stored palette would give (3, 2, 1) here.
    EXPECT_EQ(back(edit), QColor(255, 255, 225));
    mdlColors::ApplyControlStateColors(edit, false);
    EXPECT_EQ(back(edit), QColor(255, 224, 192));
}

TEST_F(mdlColorsTest, CheckBoxTakesItsContainersBackgroundWhenLeft)
{
    usersOn = true;
    auto *group = new QFrame(&form);
    group->setObjectName(QStringLiteral("fraGroup"));
    QPalette p = group->palette();
    // A colour found in neither the checks' entries nor the default look, so the check box can
    // only have got it from its container.
    p.setColor(QPalette::Window, QColor(10, 20, 30));
    group->setPalette(p);
    auto *check = new QCheckBox(group);
    check->setObjectName(QStringLiteral("chkBox"));

    mdlColors::ApplyControlStateColors(check, true);
    EXPECT_EQ(back(check), entry(0));
    EXPECT_EQ(fore(check), entry(1));
    mdlColors::ApplyControlStateColors(check, false);
    EXPECT_EQ(back(check), QColor(10, 20, 30));
    EXPECT_NE(back(check), entry(8));
    // Only the background follows the container; the text colour still comes from the palette.
    EXPECT_EQ(fore(check), entry(10));
}

TEST_F(mdlColorsTest, FormLoadWithTheBuiltInPaletteChangesOnlyF5Boxes)
{
    QLineEdit *f5 = box(QStringLiteral("txtF5"), QStringLiteral("F5"));
    QLineEdit *goods = box(QStringLiteral("txtGoods"), QStringLiteral("#Tovar#"));
    auto *label = new QLabel(QStringLiteral("Графа"), &form);
    label->setObjectName(QStringLiteral("lblBox"));
    // Taken before the colours are applied, to show that a box with another tag is left as it was.
    const QColor goodsBack = back(goods);
    const QPalette labelPalette = label->palette();

    mdlColors::ApplyFormColors(&form);

    // No box has the focus in this sense, so the F5 box gets its inactive colours.
    EXPECT_EQ(back(f5), entry(4));
    EXPECT_EQ(back(goods), goodsBack);
    EXPECT_EQ(label->palette(), labelPalette);
}

TEST_F(mdlColorsTest, FormLoadWithTheUsersPalette)
{
    usersOn = true;
    form.setObjectName(QStringLiteral("frmKTC"));
    auto *frame = new QFrame(&form);
    frame->setObjectName(QStringLiteral("Frame"));
    QLineEdit *goods = box(QStringLiteral("txtGoods"), QStringLiteral("#Tovar#"));
    // box() puts the new edit on the form itself, so it is moved to the frame here.
    goods->setParent(frame);
    auto *plain = new QLabel(QStringLiteral("a"), frame);
    plain->setObjectName(QStringLiteral("tLabel"));
    auto *lined = new QLabel(QStringLiteral("b"), frame);
    lined->setObjectName(QStringLiteral("lblLined"));
    QPalette p = lined->palette();
    // This is the colour 0x008080FF, entry 9 of the built-in palette. Such a label gets the user's
    // entry 9 and no border, whereas the plain label gets entry 10 and a box around it.
    p.setColor(QPalette::WindowText, QColor(255, 128, 128));
    lined->setPalette(p);
    auto *line = new QFrame(&form); // outside Frame, so nothing is inherited
    line->setObjectName(QStringLiteral("linOne"));
    line->setFrameShape(QFrame::HLine);
    auto *button = new QPushButton(QStringLiteral("OK"), frame);
    button->setObjectName(QStringLiteral("cmdOK"));
    // Read beforehand, because buttons must come through with the colours they had.
    const QColor buttonBack = back(button);
    const QColor buttonFore = fore(button);

    mdlColors::ApplyFormColors(&form);

    EXPECT_EQ(back(goods), entry(2));
    EXPECT_EQ(fore(goods), entry(3));
    EXPECT_EQ(back(plain), entry(8));
    EXPECT_EQ(fore(plain), entry(10));
    EXPECT_EQ(plain->frameShape(), QFrame::Box);
    EXPECT_EQ(fore(lined), entry(9));
    EXPECT_EQ(lined->frameShape(), QFrame::NoFrame);
    // A line frame is drawn in its WindowText colour, so that role is checked directly.
    EXPECT_EQ(line->palette().color(QPalette::WindowText), entry(9));
    EXPECT_EQ(back(button), buttonBack);
    EXPECT_EQ(fore(button), buttonFore);
    EXPECT_EQ(back(frame), entry(8));
    EXPECT_EQ(fore(frame), entry(9));
}

TEST_F(mdlColorsTest, GroupFramesTakeTheUsersColoursOnlyWhenOn)
{
    auto *group = new QFrame(&form);
    const QPalette before = group->palette();
    // The null stands for a control that does not exist and must be skipped.
    mdlColors::ApplyUserColorsToControls({group, nullptr});
    EXPECT_EQ(group->palette(), before);
    usersOn = true;
    mdlColors::ApplyUserColorsToControls({group});
    EXPECT_EQ(back(group), mdlColors::ToQColor(users[8]));
    EXPECT_EQ(fore(group), mdlColors::ToQColor(users[10]));
}
