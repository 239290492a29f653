#pragma once

#include "platform/kvarnis/KvarnisProgram.h"

// The declaration product on this system: it is not installed. It never
// runs, its automation object cannot be made (failure 429) and it has no
// start window to bring forward.
class LocalKvarnis : public KvarnisProgram
{
public:
    static const qint32 kCannotCreateObject = 429;

    bool IsRunning() override;
    std::unique_ptr<KvarnisVrk> CreateVrk() override;
    void ActivateStartWindow() override;
};
