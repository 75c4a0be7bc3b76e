// The gentle background loop under the menu, character selection and the hubs: the
// sound service's looping main sound, started with the scene. It follows the sound
// switch (the listener's volume) and stops with the scene, so the activities' own
// sounds play alone.
#pragma once

#include "platform/engine/component.h"
#include "platform/present/audio/audio_clip.h"

namespace game {

class BackgroundMusic : public engine::Component {
public:
    present::AudioClipPtr clip;

    void Start() override;
};

}  // namespace game
