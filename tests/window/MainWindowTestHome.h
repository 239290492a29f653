#pragma once

#include "archive/chooser/ChoiceDocForm.h"
#include "archive/pkx/mdlZAVFormatExchange.h"
#include "foundation/system/AppFolders.h"
#include "foundation/ui/UrlOpenSeam.h"
#include "documents/kinds/CurrentDocument.h"
#include "foundation/registry/RegistryStore.h"
#include "platform/printprocessor/PrinterChoice.h"
#include "printing/dialogs/PrintForm.h"
#include "printing/dialogs/RPTAdjust1Form.h"
#include "window/mdlButtons.h"
#include "window/QENMDIForm.h"
#include "shell/app/mdlMain.h"
#include "shell/settings/UtilitiesSettings.h"
#include "support/ScriptedAnswerer.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

// A main-window test with its own settings store; message boxes are recorded,
// and the seams the tests answer are put back afterwards.
class MainWindowTestHome : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RegistryStore::instance().reload();
        // This version has run here before: no window opens the help page of a first start.
        Utilities::StoreRunningVersion();
    }
    void TearDown() override
    {
        mdlButtons::diskWriteSteps() = mdlButtons::DiskWriteSteps {};
        ChoiceDocForm::setAnswerer({});
        UrlOpenSeam::setOpener({});
        PrintForm::setAnswerer({});
        RPTAdjust1Form::setAnswerer({});
        PrinterChoice::setPrinters(nullptr);
        AppFolders::setProgramDir(QString());
        gUnlockInterval = 1000;
        gNetBase = false;
        gCurrentND.clear();
        RegistryStore::instance().reload();
    }

    TempHome home;
    ScriptedAnswerer answers;
};
