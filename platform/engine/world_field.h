// A setting kept per world that reads and writes like a plain static field:
//
//   struct InputSettings { bool multiTouchEnabled = true; };
//   static constexpr engine::WorldField<InputSettings, bool, &InputSettings::multiTouchEnabled>
//       multiTouchEnabled{};
//   Input::multiTouchEnabled = false;  // the current world's; a new world starts at the default
//
// The settings struct is the world's (Engine::Local); with no engine, reads give the
// default and writes go nowhere.
#pragma once

#include "platform/engine/engine.h"

namespace engine {

template <typename S, typename T, T S::*Field>
struct WorldField {
    operator T() const { return CurrentLocal<S>().*Field; }
    const WorldField& operator=(T value) const {
        CurrentLocal<S>().*Field = value;
        return *this;
    }
    T get() const { return *this; }
};

}  // namespace engine
