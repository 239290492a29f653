/*
 * Looks for the product's named event and its start window by asking the system, while a request
 * for the automation object fails with the pending failure 429.
 */
#include "platform/kvarnis/LocalKvarnis.h"

#include "foundation/errors/PendingError.h"
#include "foundation/ui/mdlAPIUtils.h"

bool LocalKvarnis::IsRunning()
{
    return mdlAPIUtils::NamedEventExists(QStringLiteral("VRK_ISWORK"));
}

std::unique_ptr<KvarnisVrk> LocalKvarnis::CreateVrk()
{
    PendingError::set(kCannotCreateObject, QStringLiteral("Компонент ActiveX не может создать объект"));
    return nullptr;
}

void LocalKvarnis::ActivateStartWindow()
{
    mdlAPIUtils::ActivateWindowByClass(QStringLiteral("TZavSplashDialog"), QStringLiteral("Кварнис"));
}
