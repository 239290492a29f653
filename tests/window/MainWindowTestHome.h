#pragma once

#include "archive/chooser/ChoiceDocForm.h"
#include "documents/kinds/CurrentDocument.h"
#include "foundation/registry/RegistryStore.h"
#include "shell/app/MainWindowServices.h"
#include "window/QENMDIForm.h"
#include "shell/settings/UtilitiesSettings.h"
#include "support/ScriptedAnswerer.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

// A main-window test with its own settings store; message boxes are recorded,
// and the services the window calls are put back empty afterwards.
class MainWindowTestHome : public ::testing::Test
{
protected:
    void SetUp() override { RegistryStore::instance().reload(); }
    void TearDown() override
    {
        MainServices() = MainWindowServices {};
        gUnlockInterval = 1000;
        gNetBase = false;
        gCurrentND.clear();
        RegistryStore::instance().reload();
    }

    TempHome home;
    ScriptedAnswerer answers;
};
