// Drives the simulated ad SDKs: once per frame it delivers the SDK notifications that
// are due (SdkQueue::Pump). It sits on the survivors' services object, so the SDKs
// answer in every scene. ResetSimulatedSdks() gives tests the SDKs of a fresh start.
#pragma once

#include "platform/engine/component.h"

namespace services::ads {

class SdkRunner : public engine::Component {
public:
    void Update() override;
};

void ResetSimulatedSdks();

}  // namespace services::ads
