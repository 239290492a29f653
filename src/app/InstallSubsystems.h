#pragma once

// Puts every subsystem's commands and services into the hooks of the
// subsystems below it, before start-up runs.
void InstallSubsystems();
