// CheckInternetConnectivity: whether the network is usable now, by a short ping to the
// configured target (network.pingTarget; 127.0.0.1 in the shipped settings).
//
// One check at a time: a request made while one runs is dropped without a callback
// (two requests in one frame give one callback). The check polls every 0.05 s of game
// time and adds the frame's duration to its counter, so it gives up once the counter
// reaches `timeOut` (about 3 s of game time at 60 fps). ok is: answered before giving
// up, and in at most 119 ms; an unanswered or failed ping is never ok.
//
// The callback is tied to its caller: when the caller is gone by the time the check
// ends, nothing is called.
#pragma once

#include <functional>
#include <memory>

#include "platform/engine/component.h"
#include "platform/engine/handle.h"
#include "platform/net/ping.h"

namespace game {

class CheckInternetConnectivity : public engine::Component {
public:
    using Callback = std::function<void(bool ok, const net::Ping& ping)>;
    static constexpr int kMaxOkMilliseconds = 119;

    static engine::Ref<CheckInternetConnectivity> _instance;

    float timeOut = 1;
    float tempTime = 0;
    bool busy = false;

    void Awake() override;
    void OnDisable() override;

    // `caller` may be null (the callback then always runs).
    void CheckInternetConnection(const engine::Component* caller, Callback action);

private:
    engine::Task Check(engine::Ref<engine::Component> caller, bool hasCaller, Callback action);
};

}  // namespace game
