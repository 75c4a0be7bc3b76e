// The full-screen "test ad" a simulated network shows: the network's name, the kind of
// ad, a countdown and a close button ("AdClose"), over a backdrop that takes every tap,
// so the scene below gets no input while it shows. It lives in the survivors scene, so
// a scene change under it does not cut it short.
//
// While it shows, game time stands still and audio is muted; when it closes (or is
// destroyed) it puts back the time scale and the volume it found, so a scale of 4 set
// before the ad is 4 again after it. The countdown runs in real time.
//
// The simulated viewer: "watches" lets the countdown run out (a rewarded ad then
// grants its reward) and closes; "closesEarly" closes at half time; "skips" skips after
// one second; "stalls" never closes, and the watchdog closes the ad kWatchdogSeconds
// after its countdown would have ended. A tap on "AdClose" closes it at once: after the
// countdown that is a completed ad, before it an early close. The back key does the
// same (the scene below does not see it).
#pragma once

#include <string>

#include "platform/engine/component.h"
#include "platform/engine/handle.h"
#include "platform/services/ads/sim_network.h"

namespace present {
class Text;
}

namespace services::ads {

class TestAdScreen : public engine::Component {
public:
    static constexpr float kWatchdogSeconds = 10;
    static constexpr int kCanvasOrder = 32000;  // above every scene canvas and the banner

    struct Spec {
        std::string network;  // "AdMob"
        AdKind kind = AdKind::Interstitial;
        float seconds = 5;
        Viewer viewer = Viewer::Watches;
        ShowHandlers handlers;
    };

    // Opens a test ad; false while another one shows (or without an engine).
    static bool Open(Spec spec);
    static bool showing();
    static engine::Ref<TestAdScreen> current();

    // Closes the ad now (the close button; the viewer).
    void Close();
    float remaining() const { return remaining_; }
    const Spec& spec() const { return spec_; }

    void Update() override;
    void OnDestroy() override;

private:
    void Build();
    void Finish(ShowOutcome outcome);
    void Restore();

    Spec spec_;
    float remaining_ = 0;
    float elapsed_ = 0;
    bool rewarded_ = false;
    bool finished_ = false;
    bool paused_ = false;
    float foundScale_ = 1;
    float foundVolume_ = 1;
    engine::Ref<present::Text> countdown_;
    engine::Ref<present::Text> closeLabel_;
};

}  // namespace services::ads
