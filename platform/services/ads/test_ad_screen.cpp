/*
 * Shows one full-screen test ad as a component on its own root object and reports its progress
 * through the handlers in its Spec. Open builds the screen, pauses the game and calls opened;
 * Update then runs the countdown and plays the simulated viewer. The close button, the back key
 * and the viewer all end in Finish, which restores the game and calls closed. The static slot,
 * read together with finished_, limits the screen to one ad at a time. OnDestroy restores the game
 * if the object goes before Finish has run.
 */
#include "platform/services/ads/test_ad_screen.h"

#include <cmath>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/time.h"
#include "platform/present/audio/audio_listener.h"
#include "platform/present/input.h"
#include "platform/present/ui/button.h"
#include "platform/present/ui/canvas.h"
#include "platform/present/ui/canvas_scaler.h"
#include "platform/present/ui/image.h"
#include "platform/present/ui/rect_transform.h"
#include "platform/present/ui/text.h"

namespace services::ads {
namespace {

using engine::Color;
using present::RectLayout;

// The slot is not emptied when an ad closes; showing() also checks finished_, so a closed ad does
// not block the next one.
engine::Ref<TestAdScreen>& slot() {
    static engine::Ref<TestAdScreen> s;
    return s;
}

present::Text* AddText(const std::string& name, engine::GameObject* parent, const std::string& text,
                       const RectLayout& layout, int size, const char* color, bool bold = true) {
    auto* rect = present::CreateRect(name, parent, layout);
    auto* t = rect->gameObject().AddComponent<present::Text>();
    t->text = text;
    t->fontSize = size;
    t->bold = bold;
    t->color = Color::Hex(color);
    t->alignment = present::TextAnchor::MiddleCenter;
    // The close button's label covers the whole button, so a text that took taps would catch those
    // meant for the button.
    t->raycastTarget = false;
    return t;
}

present::Image* AddPanel(const std::string& name, engine::GameObject* parent, const RectLayout& layout,
                         const char* color, bool takesTaps) {
    auto* rect = present::CreateRect(name, parent, layout);
    auto* img = rect->gameObject().AddComponent<present::Image>();
    img->color = Color::Hex(color);
    img->raycastTarget = takesTaps;
    return img;
}

std::string kindTitle(AdKind kind) {
    return kind == AdKind::Rewarded ? "Rewarded video" : kind == AdKind::Interstitial ? "Interstitial" : "Banner";
}

}  // namespace

bool TestAdScreen::Open(Spec spec) {
    if (!engine::Engine::HasCurrent() || showing()) return false;
    engine::GameObject* root = engine::GameObject::Create("TestAd");
    engine::GameObject::DontDestroyOnLoad(root);
    auto* screen = root->AddComponent<TestAdScreen>();
    // The spec must be in place before Build, which takes the network title and the kind from it.
    screen->spec_ = std::move(spec);
    screen->remaining_ = screen->spec_.seconds;
    slot() = screen;
    screen->Build();
    // Pause the game under the ad: what it found is put back when it closes.
    screen->foundScale_ = engine::Time::timeScale;
    screen->foundVolume_ = present::AudioListener::volume();
    // The found values are saved before this point; zeroing first would make Restore put back a
    // silent, frozen game.
    engine::Time::timeScale = 0;
    present::AudioListener::SetVolume(0);
    screen->paused_ = true;
    engine::Log::Info("Ads: {} test ad ({}) opened, game paused (time scale {} and volume {} held)",
                      screen->spec_.network, KindName(screen->spec_.kind), screen->foundScale_, screen->foundVolume_);
    // Called last, so the handler runs with the game already paused and showing() already true.
    if (screen->spec_.handlers.opened) screen->spec_.handlers.opened();
    return true;
}

bool TestAdScreen::showing() {
    auto* s = slot().Get();
    return s && !s->finished_;
}

engine::Ref<TestAdScreen> TestAdScreen::current() { return slot(); }

// Sets countdown_ and closeLabel_, the two texts that Update rewrites as the time runs down.
void TestAdScreen::Build() {
    engine::GameObject* root = &gameObject();
    present::RectTransform::Of(*root);
    auto* scaler = root->AddComponent<present::CanvasScaler>();
    scaler->referenceResolution = {1920, 1080};
    scaler->matchWidthOrHeight = 0.5f;
    auto* canvas = root->AddComponent<present::Canvas>();
    canvas->coversWindow = true;  // bars included: nothing of the scene shows around the ad
    canvas->SetSortingOrder(kCanvasOrder);

    // The backdrop takes every tap, so nothing below the ad can be pressed.
    auto* back = AddPanel("AdBackdrop", root, {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .sizeDelta = {0, 0}},
                          "#241A33", true);
    engine::GameObject* b = &back->gameObject();
    AddPanel("AdCard", b, {.sizeDelta = {1100, 620}}, "#FFFFFF", false);
    AddPanel("AdStripe", b, {.anchoredPosition = {0, 250}, .sizeDelta = {1100, 120}}, "#7C5CFF", false);
    AddText("AdNetwork", b, spec_.network + " test ad", {.anchoredPosition = {0, 250}, .sizeDelta = {1000, 110}}, 64,
            "#FFFFFF");
    AddText("AdKind", b, kindTitle(spec_.kind), {.anchoredPosition = {0, 110}, .sizeDelta = {1000, 80}}, 52, "#3A2A4D");
    countdown_ = AddText("AdCountdown", b, "", {.anchoredPosition = {0, -40}, .sizeDelta = {400, 180}}, 150,
                         "#FF5C8A");
    AddText("AdNote", b, "A simulated ad: nothing is downloaded",
            {.anchoredPosition = {0, -200}, .sizeDelta = {1000, 60}}, 34, "#7A6A8D", false);

    auto* close = AddPanel("AdClose", b, {.anchorMin = {1, 1}, .anchorMax = {1, 1}, .anchoredPosition = {-120, -100},
                                          .sizeDelta = {150, 150}},
                           "#FF5C8A", true);
    auto* button = close->gameObject().AddComponent<present::Button>();
    // The listener holds a Ref rather than a bare this, and checks it before closing the ad.
    engine::Ref<TestAdScreen> self = this;
    button->onClick.AddListener([self] {
        if (auto* s = self.Get()) s->Close();
    });
    closeLabel_ = AddText("Label", &close->gameObject(), "X", {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .sizeDelta = {0, 0}},
                          72, "#FFFFFF");
}

void TestAdScreen::Update() {
    if (finished_) return;
    // The back key closes the ad, as it does on the phone (early, before the countdown ends).
    if (present::Input::TakeKeyDown(present::Key::Back)) {
        Close();
        return;
    }
    // The ad itself sets the time scale to 0, so scaled time would leave the countdown standing
    // still.
    float dt = engine::Time::unscaledDeltaTime;
    elapsed_ += dt;
    // remaining_ stops at 0 while elapsed_ keeps growing, which the watchdog of a stalled ad
    // relies on.
    remaining_ = std::max(0.f, remaining_ - dt);
    // Rounded up, so 4.2 seconds left reads 5 and 0.3 still reads 1.
    if (auto* t = countdown_.Get()) t->SetText(remaining_ > 0 ? std::to_string(int(std::ceil(remaining_))) : "");
    if (auto* t = closeLabel_.Get()) t->SetText(remaining_ > 0 ? "X" : "OK");
    // Stands before the switch so that, in the frame where the countdown ends, a watched ad calls
    // rewarded ahead of closed. rewarded_ keeps a stalled ad from granting again on later frames.
    if (remaining_ <= 0 && !rewarded_ && spec_.kind == AdKind::Rewarded) {
        rewarded_ = true;
        if (spec_.handlers.rewarded) spec_.handlers.rewarded();
    }
    switch (spec_.viewer) {
        case Viewer::Watches:
            if (remaining_ <= 0) Finish(ShowOutcome::Completed);
            break;
        case Viewer::ClosesEarly:
            // A 5 second ad closes once 2.5 seconds have passed.
            if (elapsed_ >= spec_.seconds / 2) Finish(ShowOutcome::ClosedEarly);
            break;
        case Viewer::Skips:
            if (elapsed_ >= 1) Finish(ShowOutcome::Skipped);
            break;
        case Viewer::Stalls:
            // With a 5 second ad this is reached after 15 seconds. A rewarded ad has granted its
            // reward by then and counts as completed; an interstitial is reported as closed early.
            if (elapsed_ >= spec_.seconds + kWatchdogSeconds) {
                engine::Log::Warn("Ads: {} test ad sent no close in {} s, closed by the watchdog", spec_.network,
                                  int(spec_.seconds + kWatchdogSeconds));
                Finish(rewarded_ ? ShowOutcome::Completed : ShowOutcome::ClosedEarly);
            }
            break;
    }
}

void TestAdScreen::Close() {
    if (finished_) return;
    Finish(remaining_ <= 0 ? ShowOutcome::Completed : ShowOutcome::ClosedEarly);
}

// Ends the ad once: finished_ is set before anything else, so later calls return at once and
// OnDestroy has nothing left to restore.
void TestAdScreen::Finish(ShowOutcome outcome) {
    if (finished_) return;
    finished_ = true;
    // Must come before closed is called: a handler that opens the next ad then saves the game's
    // own time scale and volume, not the zeros of this ad.
    Restore();
    engine::Log::Info("Ads: {} test ad ({}) {}, time scale {} and volume {} restored", spec_.network,
                      KindName(spec_.kind), OutcomeName(outcome), engine::Time::timeScale,
                      present::AudioListener::volume());
    // Moved into a local so that the call below does not read a member after the object has been
    // handed to Destroy.
    auto closed = std::move(spec_.handlers.closed);
    engine::GameObject::Destroy(&gameObject());
    if (closed) closed(outcome);
}

// paused_ lets this act once per ad; a second run would overwrite whatever the game has set since.
void TestAdScreen::Restore() {
    if (!paused_) return;
    paused_ = false;
    engine::Time::timeScale = foundScale_;
    present::AudioListener::SetVolume(foundVolume_);
}

void TestAdScreen::OnDestroy() {
    // Torn down without a close (the app stops): the game is not left paused.
    if (!finished_) {
        finished_ = true;
        Restore();
    }
}

}  // namespace services::ads
