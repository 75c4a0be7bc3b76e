#include "ads/check_internet_connectivity.h"

#include "ads/ad_log.h"
#include "platform/services/settings.h"

namespace game {

engine::Ref<CheckInternetConnectivity> CheckInternetConnectivity::_instance;

void CheckInternetConnectivity::Awake() {
    if (!_instance) _instance = this;  // a later copy does not replace the first
}

void CheckInternetConnectivity::OnDisable() {
    // Its sequence stops with it: the next request must not find it busy forever.
    busy = false;
    tempTime = 0;
}

void CheckInternetConnectivity::CheckInternetConnection(const engine::Component* caller, Callback action) {
    if (busy) return;
    busy = true;
    StartCoroutine(Check(caller, caller != nullptr, std::move(action)), "CheckInternetConnectivity.Check");
}

engine::Task CheckInternetConnectivity::Check(engine::Ref<engine::Component> caller, bool hasCaller, Callback action) {
    std::unique_ptr<net::Ping> ping =
        net::CreatePing(services::Settings::Get().String("network.pingTarget", "127.0.0.1"));
    for (;;) {
        if (ping->isDone()) break;
        if (tempTime >= timeOut) break;
        tempTime += engine::Time::deltaTime;
        co_await engine::Wait(0.05f);
    }
    busy = false;
    bool ok = tempTime < timeOut && ping->answered() && ping->time() <= kMaxOkMilliseconds;
    tempTime = 0;
    AdLog::Write("network", "ping", ok ? "ok" : ping->answered() ? "too slow" : "no answer");
    if (hasCaller && !caller) co_return;  // the caller is gone: nothing to tell
    if (action) action(ok, *ping);
}

}  // namespace game
