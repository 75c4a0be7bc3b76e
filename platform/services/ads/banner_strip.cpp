/*
 * Builds a banner as a root object holding the canvas, the scaler and the BannerStrip component,
 * with the coloured strip and its label beneath. Showing and hiding switch the root's children
 * only, so the root stays active and Update keeps adapting the scale to the screen.
 */
#include "platform/services/ads/banner_strip.h"

#include "platform/engine/game_object.h"
#include "platform/present/screen.h"
#include "platform/present/ui/canvas.h"
#include "platform/present/ui/canvas_scaler.h"
#include "platform/present/ui/image.h"
#include "platform/present/ui/rect_transform.h"
#include "platform/present/ui/text.h"

namespace services::ads {
namespace {

// Anchors run from 0 to 1 with y pointing up, so 2 gives {0, 1}, the top left. Position 1 and
// unknown numbers fall to the bottom centre.
engine::Vector2 anchorFor(int position) {
    switch (position) {
        case 0: return {0.5f, 1};
        case 2: return {0, 1};
        case 3: return {1, 1};
        case 4: return {0, 0};
        case 5: return {1, 0};
        case 6: return {0.5f, 0.5f};
        default: return {0.5f, 0};
    }
}

}  // namespace

BannerStrip* BannerStrip::Create(const std::string& network, int position, bool smart) {
    engine::GameObject* root = engine::GameObject::Create("AdBanner");
    engine::GameObject::DontDestroyOnLoad(root);
    present::RectTransform::Of(*root);
    auto* scaler = root->AddComponent<present::CanvasScaler>();
    scaler->referenceResolution = {1920, 1080};
    scaler->matchWidthOrHeight = 0.5f;
    root->AddComponent<present::Canvas>()->SetSortingOrder(kCanvasOrder);
    auto* strip = root->AddComponent<BannerStrip>();
    // Sets the scale for the current screen at once instead of leaving the provisional 0.5 until
    // the first frame.
    strip->Update();

    engine::Vector2 a = anchorFor(position);
    // Using the anchor as pivot keeps the strip flush with its edge or corner. In smart mode the
    // anchors span x from 0 to 1, so a width delta of 0 means full width.
    present::RectLayout layout{.anchorMin = smart ? engine::Vector2{0, a.y} : a,
                               .anchorMax = smart ? engine::Vector2{1, a.y} : a,
                               .pivot = a,
                               .sizeDelta = {smart ? 0.f : kStandardWidth, kHeight}};
    auto* rect = present::CreateRect("BannerStrip", root, layout);
    auto* img = rect->gameObject().AddComponent<present::Image>();
    img->color = engine::Color::Hex("#2E2440");
    auto* label = present::CreateRect("BannerText", &rect->gameObject(),
                                      {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .sizeDelta = {0, 0}});
    auto* t = label->gameObject().AddComponent<present::Text>();
    t->text = network + " test banner";
    t->fontSize = 22;
    t->bold = true;
    t->color = engine::Color::Hex("#FFC93C");
    t->alignment = present::TextAnchor::MiddleCenter;
    t->raycastTarget = false;
    rect->gameObject().SetActive(false);
    return strip;
}

void BannerStrip::Update() {
    // The smaller of the two ratios: follow the height on wide screens, the width on tall ones.
    auto* scaler = GetComponent<present::CanvasScaler>();
    engine::Vector2 screen = present::Screen::size();
    // 1 follows the height, 0 the width. A 2400 x 1080 screen has ratio 2.22 and gets 1; 1080 x
    // 1920 has 0.56 and gets 0, scaling by 1080 / 1920. The height check avoids dividing by zero.
    if (scaler && screen.y > 0) scaler->matchWidthOrHeight = screen.x / screen.y >= 16.f / 9.f ? 1.f : 0.f;
}

void BannerStrip::SetVisible(bool on) {
    for (engine::Transform* c : transform().children()) c->gameObject().SetActive(on);
}

bool BannerStrip::visible() const {
    for (engine::Transform* c : transform().children())
        if (c->gameObject().activeSelf()) return true;
    return false;
}

}  // namespace services::ads
