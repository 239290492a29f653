/*
 * Tests the dialog that asks for folder, format version and XML form before documents are written
 * to disk. The fixture fills the version tables, replaces the converter's lists with stubs and
 * sets the configuration; a test then creates the versions with initVersions and runs the dialog
 * through show. The answer passed to show acts as the user while the dialog is open, and the test
 * afterwards checks the returned parameters, the active and saved versions and the configuration.
 * Several of these are global, so SetUp and TearDown put them back.
 */
#include "archive/export/frmCustDbfParams.h"

#include "support/TestDocumentHost.h"

#include "archive/export/XmlConverterLists.h"
#include "foundation/ui/FileDialogSeam.h"
#include "foundation/ui/OptionsDialog.h"
#include "archive/export/CustDbfParamsDialog.h"
#include "shell/settings/ConfigClass.h"
#include "shell/settings/QENAndVRKUtils.h"
#include "shell/settings/VersionTableHome.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <functional>

namespace {

using Params = CustDbfParamsDialog::CustDbfParams;
using Answer = std::function<void(frmCustDbfParams &)>;

// Name under which the chosen XML version is saved; tests set it with putSaved and read it with
// saved.
const QString kXmlValue = QStringLiteral("Версия альбома XML");
// Titles as the version box shows them, made from the three numbers and the first date of a row in
// SetUp: 5, 13, 0 and 2011-07-01 give "5.13.0 от 01.07.11".
const QString kTitle12 = QStringLiteral("5.12.0 от 01.01.10");
const QString kTitle13 = QStringLiteral("5.13.0 от 01.07.11");
const QString kTitle14 = QStringLiteral("5.14.0 от 01.01.27");

// The XML album in versions 12 (before the 2011 rules), 13 (the default on
// the test's day) and 14 (the newest); the DBF format in 5.10 (the default)
// and 5.20. The converter offers two forms for version 13 and one for 14. The
// user's last choice of format was the customs XML.
class ExportDialog : public VersionTableHome
{
protected:
    // The base class goes first, since the rows below need its tables.
    void SetUp() override
    {
        VersionTableHome::SetUp();
        // The two dates of version 14 differ on purpose for its title: kTitle14 shows the first,
        // 2027-01-01, and not the last, 2027-06-01.
        fill(QStringLiteral("XML_VERSIONS"), {{1, "14", 5, 14, 0, "2027-01-01", nullptr, nullptr, nullptr, "2027-06-01"},
                                              {2, "13", 5, 13, 0, "2011-07-01", nullptr, nullptr, nullptr, "2011-07-01"},
                                              {3, "12", 5, 12, 0, "2010-01-01", nullptr, nullptr, nullptr, "2010-01-01"}});
        // These rows have no separate numbers; their title comes from the text and the first date,
        // as in "5.10 от 01.01.04".
        fill(QStringLiteral("DOST_VERSIONS"), {{1, "520", {}, {}, {}, nullptr, "5.20", "2027-06-01", nullptr, "2027-06-01"},
                                               {2, "510", {}, {}, {}, nullptr, "5.10", "2004-01-01", nullptr, "2026-01-01"}});
        fill(QStringLiteral("KALININGRAD_VERSIONS"), {{1, "100", {}, {}, {}, nullptr, "1.00", "2005-01-01", nullptr, "2005-01-01"}});
        fill(QStringLiteral("GtdOut_Versions_Valid"), {{1, "505", {}, {}, {}, nullptr, "5.05", "2005-01-01", nullptr, "2005-01-01"}});
        // The dialog accepts only a folder it can write to, so this one must exist before OK is
        // pressed.
        ASSERT_TRUE(QDir().mkpath(outDir()));
        // Journal 4 has no scheme; every other journal gets the same one.
        xmlConverterLists().schemeIdByJournal = [](int docId) {
            return docId == 4 ? QString() : QStringLiteral("qnaa");
        };
        // Records each request as scheme and version, such as "qnaa/13", so that tests can also
        // see when the converter was not asked. Versions other than 13 and 14 get an empty list.
        xmlConverterLists().transformationsFrom = [this](const QString &scheme, int version) {
            asked << scheme + QLatin1Char('/') + QString::number(version);
            QList<XmlConverterLists::Transformation> found;
            if (version == 13)
                found = {{QStringLiteral("a13.xsl"), QStringLiteral("Форма А")},
                         {QStringLiteral("b13.xsl"), QStringLiteral("Форма Б")}};
            if (version == 14)
                found = {{QStringLiteral("c14.xsl"), QStringLiteral("Форма 14")}};
            return found;
        };
        // The flag lasts as long as the program runs, and one test switches it on.
        frmCustDbfParams::NoVersionCheckFurther() = false;
        ConfigClass::CustomsXml(true); // the user has chosen the customs XML before
    }

    // The stubs refer to this fixture and to local variables of the tests, so they are removed
    // before those can be used again.
    void TearDown() override
    {
        frmCustDbfParams::setAnswerer({});
        OptionsDialog::setAnswerer({});
        FileDialogSeam::setFolderPicker({});
        xmlConverterLists() = {};
        VersionTableHome::TearDown();
    }

    // The versions as the program makes them at start-up (no questions).
    void initVersions() { QENAndVRKUtils::InitCustProgVersions(true); }

    // The folder that SetUp creates; a test that needs an unwritable path uses another name.
    QString outDir() const { return home.filePath(QStringLiteral("out")); }

    // Runs the main window's write dialog with the given answer.
    bool show(const Answer &answer, Params &params)
    {
        // The answer stays installed until the next call or TearDown. The return value tells OK
        // from Cancel, and params is both the starting state and the result.
        frmCustDbfParams::setAnswerer(answer);
        return CustDbfParamsDialog::ShowCustDbfParams(QStringLiteral("Записать на диск"), params);
    }

    // Lists the captions in order and adds a plus sign to the checked ones, so one comparison
    // covers texts and marks.
    static QStringList items(const QListWidget *list)
    {
        QStringList texts;
        for (int i = 0; i < list->count(); ++i)
            texts << list->item(i)->text() + (list->item(i)->checkState() == Qt::Checked ? QStringLiteral("+") : QString());
        return texts;
    }

    // Answers the "remember the version" question with the option and records it.
    void answerOptions(int option)
    {
        // Option 0 keeps the former version for next time, option 1 saves the new one. Captions
        // are appended to optionCaptions, so a test that asks repeatedly has to clear it in
        // between; an empty list means that the question was not shown.
        OptionsDialog::setAnswerer([this, option](OptionsDialog &d) {
            optionsTitle = d.windowTitle();
            optionsProlog = d.lblProlog->text();
            for (QRadioButton *o : d.Option1)
                optionCaptions << o->text();
            d.Option1.at(option)->setChecked(true);
            d.OKButton->click();
        });
    }

    TestDocumentHost host {0}; // the main window: the current kind
    // Refers to a member of host and must therefore be declared after it. Setting kind changes the
    // journal that the dialog sees.
    int &kind = host.kind;
    // Requests made to the converter stub, in order.
    QStringList asked;
    QString optionsTitle, optionsProlog;
    QStringList optionCaptions;
};

} // namespace

// Goes through four journals that are not declarations. XML is switched on everywhere beforehand,
// so the test shows that the dialog turns it off for the write and leaves the user's settings
// alone.
TEST_F(ExportDialog, OtherJournalsOfferTheFolderAndTheirFormatVersionAndAlwaysWriteDbf)
{
    initVersions();
    ConfigClass::CustomsXml(true);
    ConfigClass::ModeAskResultFileTitle(true);
    struct Case
    {
        int kind;
        clsCustProgVer *versions;
        const char *frame; // nullptr: the frame is hidden
    };
    // Takes pointers from the global versions, so it has to come after initVersions.
    const Case cases[] = {{9, gCustVerDost.get(), "Версия КПС \"Транзит\" (DBF)"},
                          {11, gCustVerGtdOut.get(), "Версия КПС \"Вывоз ГТД\""},
                          {15, gCustVerKaliningrad.get(), "Версия КПС \"Калининградский Транзит\""},
                          {4, nullptr, nullptr}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.kind);
        kind = c.kind;
        Params params;
        params.FilesDir = outDir();
        // Starts as true to prove that the dialog overwrites it.
        params.XmlSelected = true;
        const bool ok = show([&](frmCustDbfParams &d) {
            EXPECT_EQ(d.windowTitle(), QStringLiteral("Записать на диск"));
            EXPECT_TRUE(d.chkUseOldBeforeXML->isHidden());
            EXPECT_TRUE(d.chkModeAskResultFileTitle->isHidden());
            EXPECT_EQ(d.fraFormatVersion->isHidden(), c.frame == nullptr);
            EXPECT_EQ(d.fraFormatVersion->title(),
                      c.frame ? QString::fromUtf8(c.frame) : QStringLiteral("Версия таможенного формата"));
            // The version table of kind 9 has two rows, those of 11 and 15 have one; kind 4 has no
            // versions and an empty box.
            EXPECT_EQ(d.cmbVersion->count(), c.frame ? 1 + (c.kind == 9) : 0);
            EXPECT_FALSE(d.fraXmlSchema->isEnabled());
            EXPECT_EQ(d.lstSchemes->count(), 0);
            EXPECT_EQ(d.txtDir->text(), outDir());
            d.cmdOkCancel[0]->click();
        }, params);
        EXPECT_TRUE(ok);
        EXPECT_FALSE(params.XmlSelected);
        // For kind 4 this expects a null pointer, so a caller must be ready to get no versions.
        EXPECT_EQ(params.SelectedFormatVersions, c.versions);
        EXPECT_FALSE(params.ModeAskResultFileTitle);
    }
    // The format of the declarations stays the user's.
    EXPECT_TRUE(ConfigClass::CustomsXml());
    EXPECT_TRUE(ConfigClass::ModeAskResultFileTitle());
    // Without XML there is no reason to look for forms, so the converter is not asked at all.
    EXPECT_TRUE(asked.isEmpty());
    EXPECT_TRUE(answers.shown().isEmpty());
}

// Opens in XML with version 13 and then switches to the old format while the dialog stays open.
// Everything that depends on the format has to follow at once: title, versions, forms and the
// check boxes.
TEST_F(ExportDialog, ADeclarationInXmlOffersTheFormsOfItsVersionAndTheOldFormatSwitchesToDbf)
{
    initVersions();
    ConfigClass::CustomsXml(true);
    ConfigClass::ModeAskResultFileTitle(true);
    Params params;
    params.FilesDir = outDir();
    const bool ok = show([&](frmCustDbfParams &d) {
        EXPECT_FALSE(d.chkUseOldBeforeXML->isHidden());
        EXPECT_FALSE(d.chkUseOldBeforeXML->isChecked());
        EXPECT_FALSE(d.chkUseOldBeforeXML->font().bold());
        EXPECT_FALSE(d.chkModeAskResultFileTitle->isHidden());
        EXPECT_TRUE(d.chkModeAskResultFileTitle->isChecked());
        EXPECT_EQ(d.fraFormatVersion->title(), QStringLiteral("Версия XML таможни"));
        EXPECT_EQ(d.cmbVersion->currentText(), kTitle13);
        EXPECT_TRUE(d.fraXmlSchema->isEnabled());
        // The first form is checked and current from the start, so OK works without a choice.
        EXPECT_EQ(items(d.lstSchemes), (QStringList {QStringLiteral("Форма А+"), QStringLiteral("Форма Б")}));
        EXPECT_EQ(d.lstSchemes->currentRow(), 0);
        EXPECT_EQ(d.XslSchemesSelection(), QStringList {QStringLiteral("a13.xsl")});
        EXPECT_EQ(d.SelectedFormatVersions(), gCustVerXml.get());

        // A checked box means DBF. The red colour and bold type warn the user that the old format
        // is in use.
        d.chkUseOldBeforeXML->click();
        EXPECT_FALSE(d.XmlSelected());
        EXPECT_EQ(d.chkUseOldBeforeXML->palette().color(QPalette::WindowText), QColor(255, 0, 0));
        EXPECT_TRUE(d.chkUseOldBeforeXML->font().bold());
        EXPECT_TRUE(d.chkModeAskResultFileTitle->isHidden());
        EXPECT_EQ(d.SelectedFormatVersions(), gCustVerDost.get());
        EXPECT_EQ(d.fraFormatVersion->title(), QStringLiteral("Версия КПС \"Транзит\" (DBF)"));
        EXPECT_EQ(d.cmbVersion->currentText(), QStringLiteral("5.10 от 01.01.04"));
        EXPECT_FALSE(d.fraXmlSchema->isEnabled());
        EXPECT_EQ(d.lstSchemes->count(), 0);
        EXPECT_TRUE(d.XslSchemesSelection().isEmpty());
        d.cmdOkCancel[0]->click();
    }, params);
    ASSERT_TRUE(ok);
    EXPECT_FALSE(params.XmlSelected);
    EXPECT_EQ(params.SelectedFormatVersions, gCustVerDost.get());
    EXPECT_TRUE(params.XslSchemesSelection.isEmpty());
    // OK stores the format for declarations. The file title setting stays as it was, although its
    // box was hidden at that moment.
    EXPECT_FALSE(ConfigClass::CustomsXml());
    EXPECT_TRUE(ConfigClass::ModeAskResultFileTitle());
    // One request in all: the forms were fetched on opening, and the switch to DBF did not ask
    // again.
    EXPECT_EQ(asked, QStringList {QStringLiteral("qnaa/13")});
}

TEST_F(ExportDialog, XmlWithAVersionBeforeThe2011RulesOffersNoFormUntilANewerVersionIsChosen)
{
    // Saved before initVersions, so that version 12 is the active one when the dialog opens.
    putSaved(kXmlValue, QStringLiteral("12"));
    initVersions();
    // Overrides the choice made in SetUp; the dialog now opens in DBF with the box checked, and
    // the click below leads to XML.
    ConfigClass::CustomsXml(false);
    kind = 6;
    Params params;
    params.FilesDir = outDir();
    const bool ok = show([&](frmCustDbfParams &d) {
        EXPECT_TRUE(d.chkUseOldBeforeXML->isChecked());
        EXPECT_TRUE(d.chkModeAskResultFileTitle->isHidden());
        d.chkUseOldBeforeXML->click();
        EXPECT_TRUE(d.XmlSelected());
        EXPECT_EQ(d.chkUseOldBeforeXML->palette().color(QPalette::WindowText), QColor(0, 0, 0));
        EXPECT_FALSE(d.chkUseOldBeforeXML->font().bold());
        EXPECT_FALSE(d.chkModeAskResultFileTitle->isHidden());
        EXPECT_EQ(d.cmbVersion->currentText(), kTitle12);
        EXPECT_FALSE(d.fraXmlSchema->isEnabled());
        EXPECT_EQ(d.lstSchemes->count(), 0);
        // For version 12 the form list is empty because the converter is not even asked, not
        // because it found nothing.
        EXPECT_TRUE(asked.isEmpty());

        d.cmbVersion->setCurrentIndex(d.cmbVersion->findText(kTitle13));
        // The handler is called directly, so the test does not rely on a change made in code
        // counting as the user's choice.
        d.cmbVersion_Click();
        // The choice takes effect at once, before OK; this is why Cancel has to restore the saved
        // version.
        EXPECT_EQ(gCustVerXml->ActiveVersion(), QStringLiteral("13"));
        EXPECT_TRUE(d.fraXmlSchema->isEnabled());
        EXPECT_EQ(d.lstSchemes->count(), 2);
        d.cmdOkCancel[1]->click();
    }, params);
    EXPECT_FALSE(ok);
    EXPECT_EQ(gCustVerXml->ActiveVersion(), QStringLiteral("12")); // Cancel goes back to the saved version
    // The switch to XML inside the dialog is dropped as well when it is cancelled.
    EXPECT_FALSE(ConfigClass::CustomsXml());
}

// The check boxes act like radio buttons tied to the current row, with one exception in the middle
// of the test.
TEST_F(ExportDialog, TheFormListIsASingleChoiceWhoseCurrentItemStaysChecked)
{
    initVersions();
    Params params;
    params.FilesDir = outDir();
    const bool ok = show([&](frmCustDbfParams &d) {
        QListWidget *list = d.lstSchemes;
        // Unchecking the current form has no lasting effect, since one form must remain chosen.
        list->item(0)->setCheckState(Qt::Unchecked);
        EXPECT_EQ(items(list), (QStringList {QStringLiteral("Форма А+"), QStringLiteral("Форма Б")}));
        // Moving to another row moves the check mark with it.
        list->setCurrentRow(1);
        EXPECT_EQ(items(list), (QStringList {QStringLiteral("Форма А"), QStringLiteral("Форма Б+")}));
        // A box can be checked without making its row current; until the next click both forms
        // count as selected.
        list->item(0)->setCheckState(Qt::Checked); // a second check box beside the current one
        EXPECT_EQ(d.XslSchemesSelection(), (QStringList {QStringLiteral("a13.xsl"), QStringLiteral("b13.xsl")}));
        list->setCurrentItem(nullptr);
        EXPECT_EQ(list->currentRow(), 1); // the last checked item becomes current
        // A click on the list reduces the selection to the current row again.
        d.lstSchemes_Click();
        EXPECT_EQ(d.XslSchemesSelection(), QStringList {QStringLiteral("b13.xsl")});
        d.cmdOkCancel[0]->click();
    }, params);
    ASSERT_TRUE(ok);
    EXPECT_EQ(params.XslSchemesSelection, QStringList {QStringLiteral("b13.xsl")});
    EXPECT_TRUE(params.XmlSelected);
}

TEST_F(ExportDialog, AFolderThatCannotBeWrittenKeepsTheDialogOpen)
{
    initVersions();
    Params params;
    // This folder is never created, so writing to it has to fail.
    params.FilesDir = home.filePath(QStringLiteral("missing"));
    const bool ok = show([&](frmCustDbfParams &d) {
        d.cmdOkCancel[0]->click();
        ASSERT_EQ(answers.shown().size(), 1);
        EXPECT_TRUE(answers.texts().first().contains(QStringLiteral("нет доступа на запись")));
        // The dialog is still running here: OK has only brought up the message, and the user can
        // correct the folder.
        EXPECT_NE(d.result(), int(QDialog::Accepted));
        EXPECT_EQ(d.FilesDir, home.filePath(QStringLiteral("missing")));
        d.txtDir->setText(outDir());
        d.cmdOkCancel[0]->click();
    }, params);
    EXPECT_TRUE(ok);
    EXPECT_EQ(params.FilesDir, outDir());
    // Still the one message from the first attempt; the second OK went through without a question.
    EXPECT_EQ(answers.shown().size(), 1);
}

TEST_F(ExportDialog, TheFolderChooserOpensFromTheButtonAndFromATypedCharacter)
{
    initVersions();
    QStringList picks;
    // The picker reads this variable at each call, so the test can change the user's reply
    // halfway. An empty reply is a cancelled chooser.
    QString answer = outDir();
    FileDialogSeam::setFolderPicker([&](const QString &title, const QString &start) {
        picks << title + QLatin1Char('|') + start;
        return answer;
    });
    Params params;
    params.FilesDir = home.path();
    show([&](frmCustDbfParams &d) {
        d.cmdDir->click();
        // The dialog appends a slash to the chosen folder.
        EXPECT_EQ(d.txtDir->text(), outDir() + QLatin1Char('/'));
        answer.clear();
        // Typing a character opens the chooser instead of editing the text. It is cancelled here,
        // so the former folder stays.
        QTest::keyClick(d.txtDir, Qt::Key_X);
        EXPECT_EQ(d.txtDir->text(), outDir() + QLatin1Char('/')); // the key itself is not typed
        // An arrow key types nothing and must not open the chooser, which is why two picks are
        // expected below and not three.
        QTest::keyClick(d.txtDir, Qt::Key_Left);
        d.cmdOkCancel[1]->click();
    }, params);
    // Each pick starts from the folder that stood in the field at that moment.
    EXPECT_EQ(picks, (QStringList {QStringLiteral("Выберите каталог|") + home.path(),
                                   QStringLiteral("Выберите каталог|") + outDir() + QLatin1Char('/')}));
}

// Plays the same choice of version 14 twice, once without and once with keeping it. Both writes
// use version 14; they differ in what is saved and offered next time.
TEST_F(ExportDialog, AChosenVersionServesThisWriteAndIsKeptOnlyWhenTheUserSaysSo)
{
    initVersions();
    for (int option : {0, 1}) {
        SCOPED_TRACE(option);
        // The first pass leaves its traces in global objects, so each pass starts again from
        // version 13, both saved and active.
        putSaved(kXmlValue, QStringLiteral("13"));
        gCustVerXml->Load();
        optionCaptions.clear();
        answerOptions(option);
        Params params;
        params.FilesDir = outDir();
        const bool ok = show([&](frmCustDbfParams &d) {
            d.cmbVersion->setCurrentIndex(d.cmbVersion->findText(kTitle14));
            d.cmbVersion_Click();
            d.cmdOkCancel[0]->click();
        }, params);
        ASSERT_TRUE(ok);
        EXPECT_EQ(optionsTitle, QStringLiteral("Настройка"));
        EXPECT_EQ(optionsProlog, QStringLiteral("Была выбрана другая таможенная версия"));
        EXPECT_EQ(optionCaptions,
                  (QStringList {QStringLiteral("Не нужно запоминать выбор, в следующий раз предложить прежнюю версию ") + kTitle13,
                                QStringLiteral("Запомнить выбор, в следующий раз и всегда предлагать выбранную версию ") + kTitle14}));
        ASSERT_EQ(params.SelectedFormatVersions, gCustVerXml.get());
        EXPECT_EQ(params.SelectedFormatVersions->ActiveVersion(), QStringLiteral("14")); // the write uses it
        // The form list followed the new version, and its only form was selected by itself.
        EXPECT_EQ(params.XslSchemesSelection, QStringList {QStringLiteral("c14.xsl")});
        EXPECT_EQ(saved(kXmlValue), option == 1 ? QStringLiteral("14") : QStringLiteral("13"));

        // The write command goes back to the saved version after the write.
        if (!params.SelectedFormatVersions->ActiveVersionIsSaved())
            params.SelectedFormatVersions->Load();
        QString offered;
        // Opens the dialog a second time just to read the version it offers.
        show([&](frmCustDbfParams &d) {
            offered = d.cmbVersion->currentText();
            d.reject(); // the close box
        }, params);
        EXPECT_EQ(offered, option == 1 ? kTitle14 : kTitle13);
    }
    EXPECT_TRUE(answers.shown().isEmpty());
}

// The first OK leads to a question and a change of version, and a second OK is needed to write. A
// later run in the same program skips the check.
TEST_F(ExportDialog, AnOutdatedVersionIsOfferedForChangeAtOkAndTheDialogStaysOpen)
{
    putSaved(kXmlValue, QStringLiteral("12"));
    initVersions();
    // Queued before the dialog opens; the message takes it at the first OK.
    answers.push(MessageSeam::Yes, true); // change, and do not check again
    answerOptions(0);
    Params params;
    params.FilesDir = outDir();
    bool ok = show([&](frmCustDbfParams &d) {
        EXPECT_EQ(d.lstSchemes->count(), 0);
        d.cmdOkCancel[0]->click();
        ASSERT_EQ(answers.shown().size(), 1);
        EXPECT_NE(d.result(), int(QDialog::Accepted));
        // Answering Yes selects version 13, the default, and its forms appear at once.
        EXPECT_EQ(d.cmbVersion->currentText(), kTitle13);
        EXPECT_EQ(items(d.lstSchemes), (QStringList {QStringLiteral("Форма А+"), QStringLiteral("Форма Б")}));
        // The question whether to keep the version waits for the OK that really closes the dialog.
        EXPECT_TRUE(optionCaptions.isEmpty());
        d.cmdOkCancel[0]->click(); // now only whether to keep the change is asked
    }, params);
    ASSERT_TRUE(ok);
    EXPECT_EQ(optionCaptions.size(), 2);
    EXPECT_EQ(gCustVerXml->ActiveVersion(), QStringLiteral("13"));
    // Option 0 was chosen, so the change holds for this write alone and 12 remains saved.
    EXPECT_EQ(saved(kXmlValue), QStringLiteral("12"));
    EXPECT_TRUE(frmCustDbfParams::NoVersionCheckFurther());

    // Returns to the saved version 12, so that the next run starts out with the outdated version
    // again.
    gCustVerXml->Load();
    optionCaptions.clear();
    // OK now closes the dialog at once: the check is switched off, and with the version unchanged
    // there is nothing to remember. The write uses version 12.
    ok = show([&](frmCustDbfParams &d) { d.cmdOkCancel[0]->click(); }, params);
    EXPECT_TRUE(ok);
    EXPECT_EQ(answers.shown().size(), 1); // not asked again in this run
    EXPECT_TRUE(optionCaptions.isEmpty());
    EXPECT_EQ(params.SelectedFormatVersions->ActiveVersion(), QStringLiteral("12"));
}
