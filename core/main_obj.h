// The main menu: the privacy popup on a fresh install, the sound toggle, the privacy
// and rate-us popups, Play, and the dancing menu character.
//
// Created (Awake): once "Privacy_Lock" is 1 the backdrop and the privacy popup are
// hidden (the scene shows them, so they greet a fresh install); the sound switch is
// read back from the store (core/sound_switch.h) and its sprite shown. Start: the
// dance loop (trigger "Dance3" every 2.7 s for as long as the menu is open) and the
// banner.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/handle.h"
#include "platform/present/animator/animator.h"
#include "platform/present/texture_cache.h"
#include "platform/present/ui/image.h"

namespace game {

class MainObj : public engine::Component {
public:
    static constexpr const char* kPrivacyLock = "Privacy_Lock";
    static constexpr const char* kDanceTrigger = "Dance3";
    static constexpr float kDanceEvery = 2.7f;
    static constexpr float kPopupScale = 1.1f;
    static constexpr float kPopupTween = 0.3f;

    engine::Ref<present::Animator> Char_Anim;
    engine::Ref<engine::GameObject> MainPanel;      // dimmed backdrop behind the popups
    engine::Ref<engine::GameObject> PrivacyPolicy;  // privacy popup
    engine::Ref<engine::GameObject> RateUSPop;      // rate-us popup
    engine::Ref<present::Image> SoundBtn;           // image of the sound toggle
    present::Sprite SoundOff;
    present::Sprite SOundOn;

    void Awake() override;
    void Start() override;

    // Stores "1.CharacterSelection" as the next scene and opens the loading scene.
    void PlayBtn_Click();
    void Accept_Click();
    // Opens the privacy policy (settings "urls.privacyPolicy") and accepts it.
    void VisitSite_Click();
    void SoundControl();
    void PrivacyClick();
    void RAteBtnClick();

private:
    engine::Task Dance();
    void ClosePrivacy();
    void OpenPopup(engine::GameObject* popup);
};

}  // namespace game
