#pragma once

#include <QString>

#include <memory>

namespace Rolvex {

class TrainState;
class DocumentFactory;

// The border-station program "Мерилан" counts as installed when the maker's shared settings
// (ZAV.INI, section Rolvex, InstallPath) name an existing folder. Its own settings file there,
// ROLVEX.INI, names in [Database] Path the transport-documents database it works on.
QString InstallFolder();
bool IsInstalled();
QString ConfiguredDatabasePath();

// Error numbers the objects report through the pending failure.
inline constexpr int kCannotCreate = 429;             // the program is not installed
inline constexpr int kFail = qint32(0x80004005);      // E_FAIL: its database path is wrong

// A new object of the program, or none with the pending failure 429 when it is not installed.
std::unique_ptr<TrainState> CreateTrainState();
std::unique_ptr<DocumentFactory> CreateDocumentFactory();

} // namespace Rolvex
