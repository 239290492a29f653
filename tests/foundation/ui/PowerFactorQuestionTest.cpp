/*
 * Checks that AskPowerFactor shows its dialog when asked to, stores a usable answer in the
 * registry, and later returns the stored factor without asking.
 */
#include "foundation/registry/RegistryStore.h"
#include "foundation/registry/clsRegistry.h"
#include "foundation/ui/PowerFactorQuestion.h"
#include "foundation/ui/frmAskParams.h"
#include "support/TempHome.h"

#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

TEST(PowerFactor, AskPowerFactorProposesAsksAndStoresTheFactor)
{
    TempHome home;
    // Follows TempHome, so the store is read again with the temporary home in place.
    RegistryStore::instance().reload();
    const QString key = QStringLiteral("Software\\ZAV\\QEN\\MAIN\\Units");
    struct Case { const char *typed; bool ok; double factor; };
    // Unreadable text and Cancel both give the proposed 0.75.
    const Case cases[] = {{"0,736", true, 0.736}, {"abc", true, 0.75}, {"0.8", false, 0.75}};
    for (const Case &c : cases) {
        frmAskParams::setAnswerer([&](frmAskParams &f) {
            f.Text1.at(1)->setText(QString::fromUtf8(c.typed));
            (c.ok ? f.OKButton : f.CancelButton)->click();
        });
        EXPECT_DOUBLE_EQ(mdlCargoUnitsConversion::AskPowerFactor(true, key, QStringLiteral("K"), 0.75), c.factor) << c.typed;
    }
    frmAskParams::setAnswerer({});
    // Neither of the last two cases replaced the first answer.
    EXPECT_EQ(Registry().GetValueAsString(HKEY_CURRENT_USER, key, QStringLiteral("K"), QString()), QStringLiteral("0,736"));
    EXPECT_DOUBLE_EQ(mdlCargoUnitsConversion::AskPowerFactor(false, key, QStringLiteral("K"), 0.75), 0.736);
}
