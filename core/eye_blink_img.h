// Blinking of an interface image: while enabled, forever: wait 0.7..2 s, show the
// image, wait 0.1..0.5 s, hide it. The loop ends when the object is disabled.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/handle.h"
#include "platform/present/ui/image.h"

namespace game {

class EyeBlinkImg : public engine::Component {
public:
    void Awake() override;
    void OnEnable() override;

private:
    engine::Task Blink();
    engine::Ref<present::Image> image_;
};

}  // namespace game
