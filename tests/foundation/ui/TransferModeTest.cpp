/*
 * Checks AskTransferMode, which offers transfer modes as radio buttons, returns the chosen mode
 * and remembers it for the next call. OptionAnswer plays the user: it notes the captions and the
 * option selected at the start, then picks by tag or cancels. The registry store is a shared
 * instance, so the fixture reloads it before and after each test.
 */
#include "foundation/registry/RegistryStore.h"
#include "foundation/ui/OptionsDialog.h"
#include "foundation/ui/TransferMode.h"
#include "support/TempHome.h"

#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

using namespace zavUtilitiesDB;

namespace {

// Answers the option dialog: remembers what it showed, then picks the option with tag (Cancel when empty).
struct OptionAnswer
{
    QString pick;
    QStringList captions;
    QString initialTag;
    void install()
    {
        // The lambda holds a pointer to this object, so the OptionAnswer must outlive the dialog
        // call that follows.
        OptionsDialog::setAnswerer([this](OptionsDialog &d) {
            captions.clear();
            for (QRadioButton *option : d.Option1) {
                captions << option->text();
                if (option->isChecked())
                    initialTag = d.sOptionTags.split(QLatin1Char('\t')).value(d.Option1.indexOf(option));
            }
            if (pick.isEmpty()) {
                d.CancelButton->click();
                return;
            }
            // The tag must be among those offered, since a failed indexOf gives -1, which at()
            // does not accept.
            d.Option1.at(d.sOptionTags.split(QLatin1Char('\t')).indexOf(pick))->setChecked(true);
            d.OKButton->click();
        });
    }
};

} // namespace

namespace {

class TransferModeTest : public ::testing::Test
{
protected:
    void SetUp() override { RegistryStore::instance().reload(); }
    void TearDown() override
    {
        OptionsDialog::setAnswerer({});
        RegistryStore::instance().reload();
    }
    TempHome home;
};

} // namespace

TEST_F(TransferModeTest, AskTransferModeOffersTheModesAndRemembersTheChoice)
{
    EXPECT_EQ(AskTransferMode(false, 0, 5), TransferNone); // no dialog
    // The remembered choice is selected at start; the first option when it is not offered.
    struct Case { bool allowEdit; int source, target; const char *initial; const char *pick; int mode; int options; };
    // Rows depend on their order, as each starts from the choice left by the one before. Row 2
    // starts at "1", picked in row 1; row 3 does not offer the remembered "3" and falls back to
    // "1". The last row cancels, which returns -1 and leaves "2" remembered.
    const Case cases[] = {
        {false, 1, 1, "2", "1", 1, 2}, {true, 1, 5, "1", "3", 3, 3}, {true, 3, 1, "1", "4", 4, 3},
        {true, 3, 3, "1", "2", 2, 2}, {false, 2, 2, "2", "", -1, 2},
    };
    QString remembered = QStringLiteral("2");
    for (const Case &c : cases) {
        OptionAnswer answer {QLatin1String(c.pick), {}, {}};
        answer.install();
        EXPECT_EQ(AskTransferMode(c.allowEdit, c.source, c.target), c.mode) << c.pick;
        EXPECT_EQ(answer.captions.size(), c.options) << c.pick;
        EXPECT_EQ(answer.initialTag, QLatin1String(c.initial)) << c.pick;
        if (c.mode > 0)
            remembered = QLatin1String(c.pick);
        EXPECT_EQ(LastTransferModeTag(), remembered);
    }
    OptionAnswer answer {QStringLiteral("1"), {}, {}};
    answer.install();
    AskTransferMode(true, 1, 1);
    EXPECT_EQ(answer.captions, (QStringList {QStringLiteral("Добавление"), QStringLiteral("Перезапись"),
                                             QStringLiteral("Редактирование")}));
}
