/*
 * Runs the settings form with scripted input and checks that picking a DBF format version switches
 * the delivery group and the export controls. The fixture fills DOST_VERSIONS and sets
 * gCustVerDost up on that table with 511 active. The answerer has to be registered before
 * ShowModal, since it holds the picks and the expectations; once the form has closed, the test
 * looks at gCustVerDost again.
 */
#include "VersionTableHome.h"

#include "shell/app/ConfigForm.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

namespace {

// The DBF format versions of the customs program in the system database.
class ConfigFormVersions : public VersionTableHome
{
protected:
    void SetUp() override
    {
        VersionTableHome::SetUp();
        fill(QStringLiteral("DOST_VERSIONS"),
             {{1, "520", {}, {}, {}, nullptr, "5.20", "2027-06-01", nullptr, "2027-06-01"},
              {2, "511", {}, {}, {}, nullptr, "5.11", "2004-01-01", nullptr, "2026-01-01"},
              {3, "440", {}, {}, {}, nullptr, "4.40", "2003-01-01", nullptr, "2003-01-01"}});
        gCustVerDost = std::make_unique<clsCustProgVer>();
        gCustVerDost->Initialize(QStringLiteral("КПС \"Транзит\" (DBF)"), QStringLiteral("DOST_VERSIONS"),
                                 QStringLiteral("511"), QStringLiteral("Dost"));
    }
    void TearDown() override
    {
        // The answerer refers to local variables of the test body, so it is dropped before another
        // form could call it.
        ConfigForm::setAnswerer({});
        VersionTableHome::TearDown();
    }
};

} // namespace

TEST_F(ConfigFormVersions, TheChosenFormatVersionDecidesDeliveryPlaceAndExportControls)
{
    // The two switches are independent: 520 turns delivery off and shows export, 440 does the
    // reverse, and 511 has both.
    const struct
    {
        const char *version;
        bool delivery;
        bool exportShown;
    } cases[] = {{"520", false, true}, {"511", true, true}, {"440", true, false}};
    ConfigForm::setAnswerer([&](ConfigForm &f) {
        ASSERT_EQ(f.DostCombo->count(), 3);
        EXPECT_FALSE(f.fraDelivery->isEnabled()); // until a version is chosen
        for (const auto &c : cases) {
            const QString title = gCustVerDost->GetVersionTitle(QString::fromLatin1(c.version), true);
            // A title missing from the list gives -1, which would leave the combo without a
            // choice.
            f.DostCombo->setCurrentIndex(f.DostCombo->findText(title));
            f.DostCombo_Click();
            EXPECT_EQ(f.fraDelivery->isEnabled(), c.delivery) << c.version;
            for (QRadioButton *option : f.optCBX)
                EXPECT_EQ(option->isEnabled(), c.delivery) << c.version;
            EXPECT_EQ(f.VyvozCombo->isVisibleTo(&f), c.exportShown) << c.version;
            EXPECT_EQ(f.optGTD_OUT_ARM[1]->isVisibleTo(&f), c.exportShown) << c.version;
        }
        // Ends on 520, not on the active 511, so the last check can tell a mere choice from an
        // accepted one.
        f.DostCombo->setCurrentIndex(f.DostCombo->findText(gCustVerDost->GetVersionTitle(QStringLiteral("520"), true)));
    });
    ConfigForm form;
    form.OnlyTabMode = true;
    form.OnlyTabIndex = ConfigForm::TabSettings;
    form.ShowModal();
    EXPECT_EQ(gCustVerDost->ActiveVersion(), QStringLiteral("511")); // taken over only on OK
}
