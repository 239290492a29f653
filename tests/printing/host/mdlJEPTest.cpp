/*
 * Starts the print engine in a temporary home and checks what becomes of the print folder: the
 * default one is filled from the distribution when it is missing, while an existing folder or
 * another path set by the user is left alone. Input travels through globals: gJepDirectory and
 * gMultiUserPrint are set before InitPrintEngine, which leaves the report object in gReports, and
 * FreePrintEngine sets that back to null.
 */
#include "PrintFolder.h"
#include "support/ScriptedAnswerer.h"
#include "support/TempHome.h"

#include "printing/host/JEPReportClass.h"
#include "printing/host/mdlJEP.h"
#include "shell/app/UtilitiesDatabaseFiles.h"
#include "shell/settings/DirectorySettings.h"
#include "shell/settings/UtilitiesSettings.h"

#include <gtest/gtest.h>

#include <QDir>

namespace {

// The start-up step on a fresh home: the print folder setting at its default.
class PrintEngineStart : public ::testing::Test
{
protected:
    void SetUp() override
    {
        savedFolder = gJepDirectory;
        savedMultiUser = gMultiUserPrint;
        gJepDirectory = Utilities::DefaultJepDirectory();
        gMultiUserPrint = false;
    }

    void TearDown() override
    {
        // The engine goes first, while the settings it was started with are still in place.
        mdlJEP::FreePrintEngine();
        gJepDirectory = savedFolder;
        gMultiUserPrint = savedMultiUser;
    }

    QString distrJep() const { return home.filePath(QStringLiteral("program/DISTR/JEP/")); }

    TempHome home;
    QString savedFolder;
    bool savedMultiUser = false;
};

TEST_F(PrintEngineStart, TheDefaultPrintFolderIsFilledFromTheDistribution)
{
    PrintFolder::make(distrJep());
    ScriptedAnswerer answers;
    mdlJEP::InitPrintEngine();
    ASSERT_NE(gReports, nullptr);
    EXPECT_EQ(gJepDirectory, home.filePath(QStringLiteral("data/zilmor/JEP/")));
    EXPECT_EQ(gReports->extJEPDirectory(), gJepDirectory);
    EXPECT_TRUE(gReports->JEP_OK());
    EXPECT_EQ(PrintFolder::read(gJepDirectory + QStringLiteral("RES/LYD/T.LYD")), PrintFolder::formXml());
    EXPECT_FALSE(QFileInfo(home.filePath(QStringLiteral("data/zilmor/JEP.part"))).exists());
    EXPECT_TRUE(answers.texts().isEmpty()) << answers.texts().join(u'\n').toStdString();
    mdlJEP::FreePrintEngine();
    EXPECT_EQ(gReports, nullptr);

    // A print folder that exists is never filled again.
    PrintFolder::write(gJepDirectory + QStringLiteral("RES/LYD/T.LYD"), "changed");
    mdlJEP::InitPrintEngine();
    EXPECT_EQ(PrintFolder::read(gJepDirectory + QStringLiteral("RES/LYD/T.LYD")), "changed");
}

TEST_F(PrintEngineStart, WithoutTheDistributionPrintingStaysOffUntilTheUserAsks)
{
    ScriptedAnswerer answers;
    mdlJEP::InitPrintEngine();
    // The report object is made even without a usable folder, so a non-null gReports does not mean
    // that printing can start; JEP_OK tells that.
    ASSERT_NE(gReports, nullptr);
    EXPECT_FALSE(gReports->JEP_OK());
    EXPECT_FALSE(QFileInfo(gJepDirectory).exists());
    EXPECT_TRUE(answers.texts().isEmpty()) << answers.texts().join(u'\n').toStdString();
    // The answer is queued only after start-up was seen to show no box; it is PrintReport that
    // raises the message.
    answers.push(MessageSeam::OK);
    PrintJob job;
    EXPECT_EQ(gReports->PrintReport(job), PrintOutcome::Refused);
    EXPECT_EQ(answers.texts(), QStringList {QStringLiteral("Неверно указан путь к каталогу JEP или нарушена структура его подкаталогов.")});
}

TEST_F(PrintEngineStart, AFolderTheUserChoseIsNotMadeAndTheSettingsAreTaken)
{
    PrintFolder::make(distrJep());
    gJepDirectory = home.filePath(QStringLiteral("share/JEP/"));
    gMultiUserPrint = true;
    ScriptedAnswerer answers;
    mdlJEP::InitPrintEngine();
    // The distribution is present here, so the folder is missing because its path is not the
    // default one, not for want of a source.
    EXPECT_FALSE(QFileInfo(gJepDirectory).exists());
    EXPECT_FALSE(gReports->JEP_OK());
    EXPECT_TRUE(gReports->extMultyUserMode());
    EXPECT_EQ(gReports->extJEPDirectory(), gJepDirectory);
}

} // namespace
