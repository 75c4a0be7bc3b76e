/*
 * Builds the one object that carries the ad and analytics services, guarded by the hub's instance
 * pointer so a second call adds nothing.
 */
#include "scenes/kit/services_prefab.h"

#include "ads/ads_initilizer.h"
#include "ads/assign_ad_ids.h"
#include "ads/check_internet_connectivity.h"
#include "ads/general_script.h"
#include "ads/initialize_iron_source.h"
#include "ads/intiize_lovin.h"
#include "ads/intitialize_admob_ads.h"
#include "ads/intitialize_vendor_ads.h"
#include "analytics/start_game_analytics.h"
#include "platform/services/ads/sdk_runner.h"

namespace scenes {

engine::GameObject* BuildServices() {
    if (game::AssignAdIds::instance) return nullptr;
    engine::GameObject* root = engine::GameObject::Create("AdsManager");
    // The order counts on a live object, where each component wakes as it is added: runner and
    // settings hub before the four adapters, AdsInitilizer after them.
    root->AddComponent<services::ads::SdkRunner>();
    root->AddComponent<game::AssignAdIds>();
    root->AddComponent<game::GeneralScript>();
    root->AddComponent<game::CheckInternetConnectivity>();
    root->AddComponent<game::IntitializeAdmobAds>();
    root->AddComponent<game::IntitializeVendorAds>();
    root->AddComponent<game::InitializeIronSource>();
    root->AddComponent<game::IntiizeLovin>();
    root->AddComponent<game::AdsInitilizer>();
    root->AddComponent<game::StartGameAnalytics>();
    return root;
}

}  // namespace scenes
