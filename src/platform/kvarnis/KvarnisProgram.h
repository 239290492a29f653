#pragma once

#include "platform/kvarnis/KvarnisVrk.h"

class IConvApp;

#include <memory>

// The maker's customs declaration product (Кварнис) as this program sees it:
// whether it runs, its automation object "Kvarnis.clsZAV_Vrk" and its start
// window.
class KvarnisProgram
{
public:
    virtual ~KvarnisProgram() = default;

    // True while the product runs (its named event "VRK_ISWORK" exists).
    virtual bool IsRunning() = 0;
    // A new automation object; none, with the pending failure set, when it
    // cannot be made (429 when the product is not installed).
    virtual std::unique_ptr<KvarnisVrk> CreateVrk() = 0;
    // Brings the product's start window to the front.
    virtual void ActivateStartWindow() = 0;
    // Its converter unit "Kvarnis.clsXMLConverterService"; none, with the
    // pending failure 429 set, when the product is not installed.
    virtual std::unique_ptr<IConvApp> CreateConvUnit();
};

// The product in use: the one set here, else the local one.
KvarnisProgram &Kvarnis();
// Puts another product in place (a test's fake); none restores the local one.
void SetKvarnis(std::unique_ptr<KvarnisProgram> program);
