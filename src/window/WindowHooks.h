#pragma once

#include <QDate>
#include <QMap>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>


// What the main window calls in the subsystems that are not built yet. Each
// of them fills its own entries in app/InstallSubsystems and marks itself
// built (SetBuilt); the window then calls it directly. Until then a step of
// the window's load, activation or caption whose entry is empty is skipped,
// and the subsystem's menu items stay disabled.
struct WindowHooks
{
    // --- the documents' inventory ---
    std::function<void()> OpenInventory;

    // --- electronic preliminary information: the sending needs the customs XML writer ---
    std::function<void()> EdPiSend;
    std::function<void()> EdPiSendAnnul;
    std::function<void()> EdPiPrint;
};

// The one set of the program.
WindowHooks &windowHooks();
