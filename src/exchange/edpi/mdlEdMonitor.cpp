/*
 * Keeps the program's single EdPiClient in a function-local static, so it is made on the first
 * request, not at program start.
 */
#include "exchange/edpi/mdlEdMonitor.h"

#include "exchange/edpi/EdPiClient.h"

#include <memory>

namespace {

std::unique_ptr<EdPiClient> &gEdPiClient()
{
    static std::unique_ptr<EdPiClient> client;
    return client;
}

} // namespace

namespace mdlEdMonitor {

bool CreateEdPiClient()
{
    if (!gEdPiClient())
        gEdPiClient() = std::make_unique<EdPiClient>();
    return gEdPiClient() != nullptr;
}

EdPiClient *GetEdPiClient()
{
    CreateEdPiClient();
    return gEdPiClient().get();
}

bool CloseEdPiClient()
{
    if (!gEdPiClient())
        return true;
    const bool closed = gEdPiClient()->CloseMonitorLink();
    // A failed close keeps the client for another attempt; a successful one invalidates pointers
    // handed out earlier.
    if (closed)
        gEdPiClient().reset();
    return closed;
}

} // namespace mdlEdMonitor
