// AdsInitilizer: when its scene starts, starts the vendor network, AppLovin and AdMob,
// in that order. (IronSource starts itself.) An adapter that does not exist is skipped.
#pragma once

#include "platform/engine/component.h"

namespace game {

class AdsInitilizer : public engine::Component {
public:
    void Start() override;
};

}  // namespace game
