// A headless game for the scene-flow tests: the harness (fixed clock, store in a
// temporary folder) with the game's scenes registered, the input hook installed and
// the in-memory game state back at its defaults. Taps go through the pointer at a
// control's screen centre, as a player's would.
#pragma once

#include <gtest/gtest.h>

#include <string_view>

#include "core/char_selection_obj.h"
#include "core/game_manager.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/time.h"
#include "platform/present/audio/audio.h"
#include "platform/present/input.h"
#include "platform/present/ui/event_system.h"
#include "platform/present/ui/rect_transform.h"
#include "platform/services/device.h"
#include "scenes/scene_registry.h"
#include "tests/support/game_script.h"
#include "tests/support/harness.h"

namespace flow_test {

class FlowFixture : public ::testing::Test {
protected:
    FlowFixture() { testing_support::FreshGame(); }
    ~FlowFixture() override { engine::Time::timeScale = 1; }

    engine::GameObject* Find(std::string_view name) const { return h.Find(name); }
    template <typename T>
    T* Get(std::string_view name) const {
        auto* g = Find(name);
        return g ? g->GetComponent<T>() : nullptr;
    }
    bool Active(std::string_view name) const { return Find(name) != nullptr; }
    std::string Scene() const {
        auto* s = engine::SceneManager::GetActiveScene();
        return s ? s->name() : std::string();
    }

    void Tap(std::string_view name) { testing_support::Tap(h, name); }
    void Type(std::string_view text) {
        present::Input::TextInput(text);
        h.Frames(1);
    }

    testing_support::Harness h;
};

}  // namespace flow_test
