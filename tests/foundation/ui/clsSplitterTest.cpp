/*
 * Checks a helper that moves two nested splitter bars in twips, refuses positions too near an edge
 * and stores them in the registry under a given key. SplitForm builds the panes, passes them to
 * Init and counts the reposition signals. Tests of storage destroy one form, reload the registry
 * store and build a second form, so a position can return only through saved settings. An empty
 * key turns the storing off.
 */
#include "foundation/ui/clsSplitter.h"

#include "foundation/registry/RegistryStore.h"
#include "foundation/registry/clsRegistry.h"
#include "foundation/ui/Twips.h"
#include "support/ScriptedAnswerer.h"
#include "support/TempHome.h"

#include <QApplication>
#include <QListWidget>
#include <QSplitter>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

const QString Key = QStringLiteral("Software\\ZAV\\QEN\\MAIN\\ExcelCopy");

// A form with a sheet above and settings below a horizontal bar, and two
// lists side by side with a vertical bar.
struct SplitForm
{
    explicit SplitForm(const QString &key)
    {
        auto *layout = new QVBoxLayout(&form);
        layout->setContentsMargins(0, 0, 0, 0);
        // QSplitter's orientation is the direction in which its panes are laid out, so the
        // horizontal bar needs Qt::Vertical and the vertical bar Qt::Horizontal.
        hBar = new QSplitter(Qt::Vertical, &form);
        vBar = new QSplitter(Qt::Horizontal);
        vBar->addWidget(new QListWidget);
        vBar->addWidget(new QListWidget);
        hBar->addWidget(vBar);
        hBar->addWidget(new QListWidget);
        layout->addWidget(hBar);
        form.resize(600, 400);
        splitter.Init(&form, vBar, hBar, 0, key);
        QObject::connect(&splitter, &clsSplitter::OnSplitterReposition, [this] { ++repositions; });
        form.show();
        QApplication::processEvents();
    }

    // Members are destroyed in reverse order, so the splitter helper goes before the form that
    // owns the widgets it was given.
    QWidget form;
    QSplitter *vBar = nullptr;
    QSplitter *hBar = nullptr;
    clsSplitter splitter;
    int repositions = 0;
};

class clsSplitterTest : public ::testing::Test
{
protected:
    void SetUp() override { RegistryStore::instance().reload(); }
    void TearDown() override { RegistryStore::instance().reload(); }

    TempHome home;
    ScriptedAnswerer answers;
};

// One pixel in twips: the tolerance of a position that went through pixels.
int onePixel()
{
    return qRound(Twips::perPixel());
}

} // namespace

TEST(clsSplitterRuleTest, BarKeepsRoomOnBothSides)
{
    struct Case { int position; bool valid; };
    // With 0, 9000 and 500 the valid range is 200 to 8300, both included: 200 is kept free at each
    // side and 500 more at the far end.
    for (const Case c : {Case{150, false}, Case{199, false}, Case{200, true}, Case{4000, true}, Case{8300, true},
                         Case{8301, false}, Case{-500, false}})
        EXPECT_EQ(clsSplitter::ValidPosition(c.position, 0, 9000, 500), c.valid) << c.position;
    EXPECT_FALSE(clsSplitter::ValidPosition(1200, 1100, 9000, 0));
    EXPECT_TRUE(clsSplitter::ValidPosition(1300, 1100, 9000, 0));
}

TEST_F(clsSplitterTest, MovesWithinTheContainerOnly)
{
    SplitForm f{QString()};
    const int before = f.splitter.VSplitterLeft();
    const int repositions = f.repositions;
    // 150 is below the 200 kept free, so the move must change neither the position nor the signal
    // count.
    EXPECT_FALSE(f.splitter.MoveVSplitter(150));
    EXPECT_EQ(f.splitter.VSplitterLeft(), before);
    EXPECT_EQ(f.repositions, repositions);
    ASSERT_TRUE(f.splitter.MoveVSplitter(3000));
    EXPECT_NEAR(f.splitter.VSplitterLeft(), 3000, onePixel());
    EXPECT_EQ(f.vBar->widget(0)->width(), Twips::toPixels(3000));
    EXPECT_EQ(f.repositions, repositions + 1);

    // The bar keeps its place when the form grows, and comes back inside when it shrinks.
    f.form.resize(800, 400);
    QApplication::processEvents();
    EXPECT_NEAR(f.splitter.VSplitterLeft(), 3000, onePixel());
    f.form.resize(150, 400);
    QApplication::processEvents();
    // At 96 DPI the 150 pixels are 2250 twips, so the bar, until now at 3000, has to come back to
    // 2050 or less.
    EXPECT_LE(f.splitter.VSplitterLeft(), Twips::fromPixels(f.vBar->width()) - 200);
}

TEST_F(clsSplitterTest, PositionsComeBackAfterTheSettingsAreReloaded)
{
    {
        SplitForm f(Key);
        ASSERT_TRUE(f.splitter.MoveVSplitter(2400));
        ASSERT_TRUE(f.splitter.MoveHSplitter(3300));
        f.form.close();
    }
    RegistryStore::instance().reload();
    // The default of -1 is far outside the tolerance, so a value that was never saved fails here.
    EXPECT_NEAR(Registry().GetValueAsNumber(HKEY_CURRENT_USER, Key, QStringLiteral("VSplitterLeft"), -1), 2400,
                onePixel());
    SplitForm again(Key);
    EXPECT_NEAR(again.splitter.VSplitterLeft(), 2400, onePixel());
    EXPECT_NEAR(again.splitter.HSplitterTop(), 3300, onePixel());
    EXPECT_TRUE(answers.texts().isEmpty());
}

TEST_F(clsSplitterTest, WithoutAKeyMovesAreForgotten)
{
    int designed = 0;
    {
        SplitForm f{QString()};
        designed = f.splitter.VSplitterLeft();
        ASSERT_TRUE(f.splitter.MoveVSplitter(designed + 1500)) << designed << " " << f.vBar->width();
        f.form.close();
    }
    RegistryStore::instance().reload();
    SplitForm again{QString()};
    EXPECT_EQ(again.splitter.VSplitterLeft(), designed);
    EXPECT_FALSE(Registry().KeyValueExists(HKEY_CURRENT_USER, Key, QStringLiteral("VSplitterLeft")));
}
