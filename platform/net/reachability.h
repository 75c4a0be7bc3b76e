// Network reachability: whether the device has a network other than loopback. The
// answer comes from the interfaces that are up; tests and play scripts may fix it
// (`set-net online|offline`).
#pragma once

#include <optional>

namespace net {

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

NetworkReachability internetReachability();
void SetReachabilityOverride(std::optional<bool> online);

}  // namespace net
