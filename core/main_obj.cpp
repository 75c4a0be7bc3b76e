/*
 * Runs the menu screen: Awake settles what is visible from the stored settings, Start begins the
 * dance loop and the banner, and the click handlers take over from there. Both answers to the
 * privacy popup store the same flag and close it through ClosePrivacy, while the privacy and
 * rate-us buttons share OpenPopup. Play leaves its target scene in GameManager for the loading
 * scene to pick up.
 */
#include "core/main_obj.h"
#include "core/scene_names.h"

#include "ads/assign_ad_ids.h"
#include "ads/intitialize_admob_ads.h"
#include "core/game_manager.h"
#include "core/sound_switch.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/tween.h"
#include "platform/present/audio/audio.h"
#include "platform/present/ui/toast.h"
#include "platform/services/device.h"
#include "platform/services/settings.h"
#include "platform/store/prefs.h"

namespace game {

namespace {
constexpr const char* kDefaultPrivacyUrl = "https://makeoverstar.example/privacy";
constexpr const char* kNoBrowser = "No web browser could be opened for the privacy policy.";

// A reference that resolves to null is skipped, so callers need no check of their own.
void SetActive(const engine::Ref<engine::GameObject>& g, bool on) {
    if (auto* o = g.Get()) o->SetActive(on);
}
}  // namespace

void MainObj::Awake() {
    // A missing key reads as 0, so until an acceptance is stored both objects stay as the scene
    // set them.
    if (store::Prefs::GetInt(kPrivacyLock, 0) == 1) {
        SetActive(MainPanel, false);
        SetActive(PrivacyPolicy, false);
    }
    // The switch as the player left it last time.
    sound_switch::Apply();
    if (auto* img = SoundBtn.Get()) img->sprite = sound_switch::On() ? SOundOn : SoundOff;
}

void MainObj::Start() {
    StartCoroutine(Dance(), "MainObj.Dance");
    // The AdMob adapter's banner sequence (it ends at once when a banner exists).
    if (auto* admob = IntitializeAdmobAds::_instance.Get()) admob->StartBannerSequence();
    AssignAdIds::ShowBannerIfAny();
}

engine::Task MainObj::Dance() {
    for (;;) {
        // Resolved on every pass, so the loop holds no raw pointer across the wait.
        if (auto* anim = Char_Anim.Get()) anim->SetTrigger(kDanceTrigger);
        co_await engine::Wait(kDanceEvery);
    }
}

void MainObj::PlayBtn_Click() {
    // Needed before the tap on the loading screen: GifLoading::Click opens the name stored here
    // and only logs a warning when there is none.
    GameManager::Instance().SceneNameLoading = SceneName::CharacterSelection;
    engine::SceneManager::LoadScene(SceneName::Loading);
}

void MainObj::Accept_Click() {
    store::Prefs::SetInt(kPrivacyLock, 1);
    ClosePrivacy();
}

void MainObj::VisitSite_Click() {
    // No browser to open it in: the player is told instead of left wondering.
    if (!services::Device::OpenURL(services::Settings::Get().String("urls.privacyPolicy", kDefaultPrivacyUrl)))
        present::Toast::Show(kNoBrowser);
    // Reached whether or not the page opened, so the popup stays hidden on later starts too.
    store::Prefs::SetInt(kPrivacyLock, 1);
    ClosePrivacy();
}

void MainObj::ClosePrivacy() {
    SetActive(MainPanel, false);
    SetActive(PrivacyPolicy, false);
}

void MainObj::SoundControl() {
    auto* img = SoundBtn.Get();
    if (!img) return;
    // The sprite on show serves as the current state: if it has the off texture, this tap turns
    // the sound on. The two sprites therefore need different textures to be told apart.
    const bool on = img->sprite.texture == SoundOff.texture;
    img->sprite = on ? SOundOn : SoundOff;
    sound_switch::Set(on);
}

void MainObj::PrivacyClick() { OpenPopup(PrivacyPolicy.Get()); }

void MainObj::RAteBtnClick() { OpenPopup(RateUSPop.Get()); }

void MainObj::OpenPopup(engine::GameObject* popup) {
    if (auto* panel = MainPanel.Get()) {
        panel->SetActive(true);
        engine::Tween::Scale(panel, {kPopupScale, kPopupScale, 0}, kPopupTween);
    }
    if (popup) popup->SetActive(true);
}

}  // namespace game
