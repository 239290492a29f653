#pragma once

#include <QString>

#include <memory>

namespace Stalmap {
class Application;
}

// The link to the railway-station map "Стальмап": each call makes the map's object, shows the
// station and releases it. No failure reaches the caller; each is said once.
namespace mdlStalmap {

// The map's object, or none once its message was shown (not installed, another failure, or a
// server that cannot be reached: such an object is never used).
std::unique_ptr<Stalmap::Application> ConnectStationMap();
// Shows the station of the code (passed on as it is, empty too) on the map.
void ShowStationOnMap(const QString &stationCode);

} // namespace mdlStalmap
