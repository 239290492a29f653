#pragma once

// The names under which the electronic-documents monitor "Сентал" is reached
// on the user's session bus, and those of the callback object it calls.
namespace SentalBus {

inline constexpr const char *kService = "SENTAL.clsSental";
inline constexpr const char *kPath = "/clsSental";
// Connecting, sending, versions, closing.
inline constexpr const char *kInterface = "SENTAL.ISental";
// Readiness and the exchange log.
inline constexpr const char *kPiInterface = "SENTAL.ISentalPI";
// What the monitor calls on the program's callback object.
inline constexpr const char *kEventsInterface = "SENTAL.ISentalPIEventsHandler";

// The monitor's action values, handed back to it with each file.
inline constexpr int kActionRegNew = 1;
inline constexpr int kActionUpdate = 2;
inline constexpr int kActionAnnul = 3;

} // namespace SentalBus
