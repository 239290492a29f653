/*
 * Holds the one registered factory and passes each request on to it; Create gives null until
 * SetFactory has been called.
 */
#include "foundation/ui/TabOrderService.h"

namespace TabOrderServices {
namespace {

Factory &factory()
{
    static Factory registered;
    return registered;
}

} // namespace

void SetFactory(Factory f)
{
    factory() = std::move(f);
}

std::unique_ptr<TabOrderService> Create(QWidget *ClientForm)
{
    if (!ClientForm || !factory())
        return nullptr;
    return factory()(ClientForm);
}

} // namespace TabOrderServices
