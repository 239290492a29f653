#include "platform/kvarnis/KvarnisProgram.h"

#include "platform/kvarnis/LocalKvarnis.h"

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
    current() = std::move(program);
}
