/*
 * Answers whether the device is online: a forced answer wins if one is set, otherwise the system's
 * interface list is scanned on each call, with nothing cached.
 */
#include "platform/net/reachability.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

namespace net {
namespace {

std::optional<bool>& forced() {
    static std::optional<bool> f;
    return f;
}

bool anyNetwork() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return false;
    bool found = false;
    for (ifaddrs* i = list; i && !found; i = i->ifa_next) {
        if (!i->ifa_addr || (i->ifa_flags & IFF_LOOPBACK) || !(i->ifa_flags & IFF_UP) || !(i->ifa_flags & IFF_RUNNING))
            continue;
        // An address of another family, such as a link-layer one, does not count, so the scan goes
        // on.
        found = i->ifa_addr->sa_family == AF_INET || i->ifa_addr->sa_family == AF_INET6;
    }
    freeifaddrs(list);
    return found;
}

}  // namespace

NetworkReachability internetReachability() {
    bool online = forced() ? *forced() : anyNetwork();
    return online ? NetworkReachability::ReachableViaLocalAreaNetwork : NetworkReachability::NotReachable;
}

void SetReachabilityOverride(std::optional<bool> online) { forced() = online; }

}  // namespace net
