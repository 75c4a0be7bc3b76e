// A headless scene with one figure of the rig, the sound service and a look
// controller whose lists come from the figure's palettes, as the game's scenes build
// them. Counts the clicks and completion sounds each call starts.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "core/game_manager.h"
#include "core/sound_manager_obj.h"
#include "dressup/female_controller.h"
#include "dressup/male_controller.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/services/device.h"
#include "scenes/kit/character_rig.h"
#include "scenes/kit/look_items.h"
#include "scenes/kit/sound_manager_prefab.h"
#include "tests/support/harness.h"

namespace testing_support {

using game::GameManager;
using game::SoundManagerObj;

struct Sounds {
    int clicks = 0, completions = 0;
    bool operator==(const Sounds&) const = default;
};

inline Sounds CountSounds(const SoundManagerObj& sm) {
    Sounds s;
    for (const auto& v : sm.A_Source->sounding()) {
        const bool anim = v.clip == "chime" || v.clip == "success" || v.clip == "sparkle";
        (anim ? s.completions : s.clicks)++;
    }
    return s;
}

template <typename Controller>
class LookFixture : public ::testing::Test {
protected:
    static constexpr bool kMale = std::is_same_v<Controller, game::MaleController>;

    void SetUp() override {
        GameManager::ResetForTests();
        services::Device::Reset();
        engine::Log::ClearHistory();
        engine::SceneManager::Register("look.test", 1901, [](engine::Scene&) {});
        h.Load("look.test");
        sound = scenes::BuildSoundManager()->GetComponent<SoundManagerObj>();
    }

    // Builds figure `index` and its controller; the controller starts in the next frame.
    Controller& Start(int index = 0) {
        BuildFigure(index);
        return AddController(index);
    }
    void BuildFigure(int index = 0) { scenes::BuildCharacter({.gender = kMale ? "boy" : "girl", .index = index}); }
    Controller& AddController(int index = 0) {
        engine::GameObject* g = engine::GameObject::Create("Look");
        auto* c = g->AddComponent<Controller>();
        if constexpr (kMale) scenes::kit::FillMaleLook(*c, {.character = index});
        else scenes::kit::FillFemaleLook(*c, {.character = index});
        h.Frames(1);
        return *c;
    }

    // The sounds one call starts (nothing else runs in between).
    template <typename Fn>
    Sounds SoundsOf(Fn fn) {
        const Sounds before = CountSounds(*sound);
        fn();
        const Sounds after = CountSounds(*sound);
        return {after.clicks - before.clicks, after.completions - before.completions};
    }

    static present::SpriteRenderer* Part(const char* name) {
        engine::GameObject* g = engine::GameObject::Find(name);
        return g ? g->GetComponent<present::SpriteRenderer>() : nullptr;
    }
    // The sprite a part shows now: its texture, or none when hidden or given nothing.
    static present::TextureId Shown(const char* name) {
        present::SpriteRenderer* r = Part(name);
        return r && r->enabled() && r->sprite ? r->sprite.texture : present::TextureId{};
    }

    Harness h;
    SoundManagerObj* sound = nullptr;
};

}  // namespace testing_support
