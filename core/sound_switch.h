// The menu's sound switch, remembered between runs in the preference store (a key of
// our own, 1 = on, the default) and applied as the listener's volume at start.
#pragma once

namespace game::sound_switch {

inline constexpr const char* kKey = "SoundOn";

bool On();
// Stores the switch and sets the listener's volume (1 or 0).
void Set(bool on);
// The listener's volume from the stored switch (app start, the menu opening).
void Apply();

}  // namespace game::sound_switch
