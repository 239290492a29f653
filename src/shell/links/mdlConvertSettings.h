#pragma once

#include <QString>

// The settings file: the program's whole settings branch written into one
// REGEDIT4 text ("QEN.REG" in a folder the user chooses), and such a file
// loaded back in place of the branch. The login password's stored form
// ("Item6" of MAIN\USER) never leaves the program: it is not written into the
// file, and loading keeps the one the program has.
namespace mdlConvertSettings {

// "Записать настройки в файл...": asks for the folder, asks before replacing
// a file there, writes the branch and says where.
void SaveSettingsFile();

// Asks for the file and asks to go on; the file is read whole and checked to
// hold the program's branch with at least one value before anything changes;
// the current branch is written into the safety copy; then the branch is
// replaced by the file's contents in one write of the settings store. True
// when it was loaded: the caller then closes the program, since what it holds
// in memory is the old configuration; the settings store is no longer written
// until then. On any failure the settings stay as they were.
bool LoadSettingsFile();

// The older declaration product's settings file in the program's folder.
QString OldVrkSettingsFilePath();
bool OldVrkSettingsFileExists();

// The safety copy made before loading: "QEN.REG" + the workplace id in the
// user's config folder.
QString SafetyCopyPath();

} // namespace mdlConvertSettings
