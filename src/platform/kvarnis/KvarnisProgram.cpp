/*
 * Keeps the one product object the program talks to, made as a LocalKvarnis when first asked for
 * and replaceable through SetKvarnis.
 */
#include "platform/kvarnis/KvarnisProgram.h"

#include "platform/kvarnis/LocalKvarnis.h"

#include "foundation/errors/PendingError.h"
#include "platform/converter/ConvUnit.h"

namespace {
std::unique_ptr<KvarnisProgram> &current()
{
    static std::unique_ptr<KvarnisProgram> program;
    return program;
}
} // namespace

KvarnisProgram &Kvarnis()
{
    if (!current())
        current() = std::make_unique<LocalKvarnis>();
    return *current();
}

void SetKvarnis(std::unique_ptr<KvarnisProgram> program)
{
    // The previous object is destroyed here, so references got earlier from Kvarnis() must not be
    // used afterwards.
    current() = std::move(program);
}

std::unique_ptr<IConvApp> KvarnisProgram::CreateConvUnit()
{
    PendingError::set(LocalKvarnis::kCannotCreateObject, QStringLiteral("Компонент ActiveX не может создать объект"));
    return nullptr;
}
