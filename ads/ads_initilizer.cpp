/*
 * Starts three ad adapters through their static handles, read once at Start, so an adapter
 * registered later is not started from here.
 */
#include "ads/ads_initilizer.h"

#include "ads/intiize_lovin.h"
#include "ads/intitialize_admob_ads.h"
#include "ads/intitialize_vendor_ads.h"

namespace game {

void AdsInitilizer::Start() {
    if (auto* vendor = IntitializeVendorAds::instance.Get()) vendor->CallAds();
    if (auto* lovin = IntiizeLovin::instance.Get()) lovin->CallAds();
    if (auto* admob = IntitializeAdmobAds::_instance.Get()) admob->CallAds();
}

}  // namespace game
