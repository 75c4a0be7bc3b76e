/*
 * Delivers due SDK notifications once per frame and gives tests one call that empties the queue,
 * drops the network overrides and resets each simulated SDK.
 */
#include "platform/services/ads/sdk_runner.h"

#include "platform/services/ads/admob_sdk.h"
#include "platform/services/ads/applovin_sdk.h"
#include "platform/services/ads/ironsource_sdk.h"
#include "platform/services/ads/sdk_events.h"
#include "platform/services/ads/vendor_sdk.h"

namespace services::ads {

void SdkRunner::Update() { SdkQueue::Pump(); }

void ResetSimulatedSdks() {
    SdkQueue::Clear();
    SimNetwork::ClearOverrides();
    admob::MobileAds::Reset();
    vendor::Advertisement::Reset();
    ironsource::IronSource::Agent().Reset();
    applovin::AppLovin::Reset();
}

}  // namespace services::ads
