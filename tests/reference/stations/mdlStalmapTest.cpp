/*
 * Checks what a user gets when asking for a station on the map in three states: map not installed,
 * installed, and installed with its server marked unavailable. The state is made from an installed
 * program folder and its STALMAP.INI, which names the reference database to read stations from.
 * Results are read from the messages shown and from the map's one shared window, which stays null
 * unless a station was really shown.
 */
#include "foundation/errors/MessageSeam.h"
#include "foundation/registry/mdlINI.h"
#include "foundation/system/ProgramTitle.h"
#include "platform/stalmap/StalmapApplication.h"
#include "reference/stations/mdlStalmap.h"
#include "shell/commands/SchemaTemplates.h"
#include "support/ScriptedAnswerer.h"
#include "support/TempHome.h"
#include "support/ZavIni.h"

#include <gtest/gtest.h>

namespace {

QString s(const char *text)
{
    return QString::fromUtf8(text);
}

class StationMap : public ::testing::Test
{
protected:
    // The window belongs to the application object, not to the fixture, and would be met by the
    // next test. Deleting a null pointer does nothing, so tests that open no window need no check.
    void TearDown() override { delete Stalmap::Application::window(); }

    // The map installed over a reference database of the program's own script.
    void install(bool serverAvailable = true)
    {
        const QString folder = home.filePath(s("stalmap"));
        InstallMakerProgram(s("Stalmap"), folder);
        const QString data = home.filePath(s("NSI.db"));
        ASSERT_TRUE(SchemaTemplates::createFromScript(s("NSI"), data));
        // The map gets its data path from this file, so it reads the database just created from
        // the script.
        mdlINI::WriteIniString(s("Path"), data, s("Data"), folder + s("/STALMAP.INI"));
        mdlINI::WriteIniString(s("Available"), serverAvailable ? s("1") : s("0"), s("Server"), folder + s("/STALMAP.INI"));
    }

    TempHome home;
};

TEST_F(StationMap, NotInstalledItSaysOnceThatTheMapIsToBeInstalled)
{
    ScriptedAnswerer answers;
    mdlStalmap::ShowStationOnMap(s("196800"));
    EXPECT_EQ(answers.texts(), QStringList {s("Для работы необходимо дополнительно установить программу Стальмап.")});
    // The mask keeps the icon bits of the style and drops the button bits in the low four.
    EXPECT_EQ(answers.shown().at(0).style & 0xF0, int(MessageSeam::Critical));
    EXPECT_EQ(Stalmap::Application::window(), nullptr);
}

TEST_F(StationMap, TheStationsRecordIsShownInTheMapsWindow)
{
    install();
    ScriptedAnswerer answers;
    mdlStalmap::ShowStationOnMap(s("196800"));
    Stalmap::StationWindow *window = Stalmap::Application::window();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(QStringList({window->code(), window->name(), window->railway(), window->country()}),
              QStringList({s("196800"), s("Москва-Товарная-Павелецкая"), s("Московская"), s("RU")}));
    // The same window shows the next station; an empty code is passed on as it is.
    mdlStalmap::ShowStationOnMap(QString());
    EXPECT_EQ(Stalmap::Application::window(), window);
    // An unknown station is told in the window's name field, not by a message, hence the empty
    // answerer below.
    EXPECT_EQ(window->code(), QString());
    EXPECT_EQ(window->name(), s("Станция не найдена"));
    EXPECT_TRUE(answers.shown().isEmpty());
}

// A map whose server cannot be reached is said so, and its object is not asked to show anything.
TEST_F(StationMap, AnUnreachableServerIsSaidOnceAndNotUsed)
{
    install(false);
    ScriptedAnswerer answers;
    mdlStalmap::ShowStationOnMap(s("196800"));
    EXPECT_EQ(answers.texts(), QStringList {s("Стальмап недоступен.\r\nПопробуйте перезапустить ") + ProgramTitle() + s(".")});
    EXPECT_EQ(Stalmap::Application::window(), nullptr);
}

} // namespace
