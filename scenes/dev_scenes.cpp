// The developer test scene "DevTest": the Space spawner (`Test`), the ad test panel
// (`test`) with one button per handler, and each interface effect of the game running
// on its own piece: breathing and pulsing buttons, a blinking image, the hand hint,
// both scroll hints, the self-hiding hint, a blinking character, the camera fit and
// the sound service's celebration bursts.
#include "scenes/dev_scenes.h"
#include "core/scene_names.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

#include "ads/general_script.h"
#include "core/ad_test_panel.h"
#include "core/btn_anim.h"
#include "core/eye_blink_boy.h"
#include "core/eye_blink_img.h"
#include "core/hand_move.h"
#include "core/hori_scroll.h"
#include "core/indi_false.h"
#include "core/multi_rez.h"
#include "core/scale_effect.h"
#include "core/sound_manager_obj.h"
#include "core/test_spawner.h"
#include "core/verti_scroll.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/time.h"
#include "platform/engine/tween.h"
#include "platform/present/camera.h"
#include "platform/present/sprite_renderer.h"
#include "platform/present/texture_cache.h"
#include "platform/present/ui/button.h"
#include "platform/present/ui/canvas.h"
#include "platform/present/ui/rect_mask_2d.h"
#include "platform/present/ui/canvas_scaler.h"
#include "platform/present/ui/image.h"
#include "platform/present/ui/rect_transform.h"
#include "platform/present/ui/text.h"
#include "scenes/kit/character_rig.h"
#include "scenes/kit/sound_manager_prefab.h"

using namespace game;

namespace scenes {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using present::RectLayout;
using present::RectTransform;
using present::TextAnchor;

constexpr const char* kTextColor = "#3A2A4D";
// The index DevTest registers under. The AppLovin test scene registers with 91 and the engine demo
// with 99, so a new scene needs another number.
constexpr int kDevTestIndex = 90;

// Shows the ad panel's last log line, so a tap on an ad button shows what it did.
class LogTicker : public engine::Component {
public:
    engine::Ref<present::Text> label;
    // Reads only the log lines added since the last call, by walking seen_ up to the end of the
    // history. When several matching lines arrive between two calls, each overwrites the one
    // before, so the newest stays on the label. Lines with other prefixes are passed over but
    // still counted as seen, also when the label is gone.
    void Update() override {
        const auto& lines = engine::Log::History();
        for (; seen_ < lines.size(); ++seen_) {
            const std::string& line = lines[seen_];
            if (line.starts_with("test: ") || line.starts_with("Ad ") || line.starts_with("Share: "))
                if (auto* t = label.Get()) t->SetText(line);
        }
    }

private:
    // Index of the first unread history line. It starts at 0, so the first Update goes through the
    // whole history and may show a matching line logged before this scene was built.
    size_t seen_ = 0;
};

// A white card with rounded corners and a soft shadow below, painted once per size
// (the texture cache keeps it, on disk too).
present::Sprite CardSprite(int w, int h, int pad) {
    // The texture is larger than the card by pad on each side, to leave room for the shadow. The
    // shadow reaches 15 px below the card (drop 8 plus half the blur, 7), so the pad of 24 used by
    // Card holds it.
    const int W = w + 2 * pad, H = h + 2 * pad;
    // Fills only the rows from firstRow up to, not including, endRow, but indexes px from the
    // start of the whole image. It depends on nothing but its captured copies and its arguments,
    // so the rows can be painted in separate bands.
    auto paint = [w, h, W, H](uint8_t* px, int firstRow, int endRow) {
        const float radius = 32, blur = 14, drop = 8;
        // Negative inside the outline, zero on it, positive outside. For a 600 x 840 card with pad
        // 24, the middle of the right edge is (624, 444): qx = 300 - 268 = 32, qy = -388, so the
        // result is 32 + 0 - 32 = 0.
        auto dist = [&](float x, float y) {  // signed distance to the card's outline
            float qx = std::fabs(x - W / 2.f) - (w / 2.f - radius);
            float qy = std::fabs(y - H / 2.f) - (h / 2.f - radius);
            float ox = std::max(qx, 0.f), oy = std::max(qy, 0.f);
            // The square root measures the distance outside the inner rectangle, which gives the
            // round corners. The min term takes over inside it, where ox and oy are both 0.
            return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.f) - radius;
        };
        for (int y = firstRow; y < endRow; ++y)
            for (int x = 0; x < W; ++x) {
                float d = dist(x + 0.5f, y + 0.5f);
                // Coverage of the white card, sampled at the pixel's centre: it falls from 1 to 0
                // between half a pixel inside the outline and half a pixel outside, which smooths
                // the corners.
                float fill = std::clamp(0.5f - d, 0.f, 1.f);
                // Sampling 8 px higher moves the shadow's shape 8 px down.
                float ds = dist(x + 0.5f, y + 0.5f - drop);
                // Fades in a straight line from 0.18 at 7 px inside the shifted outline to 0 at 7
                // px outside it.
                float shadow = 0.18f * std::clamp(1 - (ds + blur / 2) / blur, 0.f, 1.f);
                // White card over a #3A2A4D shadow, straight alpha.
                float a = fill + shadow * (1 - fill);
                // White's share of the visible colour, needed because straight alpha stores colour
                // undivided by coverage. With fill 0.5 and shadow 0.18, a is 0.59 and k about
                // 0.85, so red becomes 225 and alpha 150. Fully clear pixels have a = 0 and must
                // skip the division.
                float k = a > 0 ? fill / a : 0;
                uint8_t* p = &px[(size_t(y) * size_t(W) + size_t(x)) * 4];
                p[0] = uint8_t(std::lround(255 * k + 0x3A * (1 - k)));
                p[1] = uint8_t(std::lround(255 * k + 0x2A * (1 - k)));
                p[2] = uint8_t(std::lround(255 * k + 0x4D * (1 - k)));
                p[3] = uint8_t(std::lround(255 * a));
            }
    };
    // The key must tell apart all pictures this function can paint: it holds the size, the pad,
    // and radius 32, blur 14 and drop 8 written out by hand. Change the key whenever those
    // constants or the colours change, or the cached picture would still be used.
    return present::TextureCache::Drawn(fmt::format("devtest/card/{}x{}/{}/r32b14d8", w, h, pad), W, H, paint);
}

// Sets only offset and size; anchors and pivot keep RectLayout's defaults.
RectLayout At(float x, float y, float w, float h) { return {.anchoredPosition = {x, y}, .sizeDelta = {w, h}}; }

// Fits the art inside the layout without distorting it, and keeps it out of pointer hit tests so
// that it can't take a tap meant for something behind it.
present::Image* Picture(std::string name, GameObject* parent, const std::string& art, const RectLayout& layout,
                        const present::Palette& palette = {}) {
    auto* rect = present::CreateRect(std::move(name), parent, layout);
    auto* img = rect->gameObject().AddComponent<present::Image>();
    img->sprite = present::TextureCache::Load(art, palette);
    img->preserveAspect = true;
    img->raycastTarget = false;
    return img;
}

// Returns the text component so that callers can go on with it: Pill turns wrapping off, and the
// ad card hands its status line to LogTicker.
present::Text* Label(std::string name, GameObject* parent, std::string text, const RectLayout& layout, int size,
                     bool bold = false, const char* color = kTextColor, bool shadow = false) {
    auto* rect = present::CreateRect(std::move(name), parent, layout);
    auto* t = rect->gameObject().AddComponent<present::Text>();
    t->text = std::move(text);
    t->fontSize = size;
    t->bold = bold;
    t->color = Color::Hex(color);
    t->alignment = TextAnchor::MiddleCenter;
    t->shadow = shadow;
    t->raycastTarget = false;
    return t;
}

// Returns the card's root, to which callers add their controls. The background is created first so
// that it lies behind the heading and those controls. The layout must carry its real size in
// sizeDelta, since the sprite is painted from those numbers; a stretched layout would not do.
GameObject* Card(std::string name, GameObject* parent, const RectLayout& layout, std::string title) {
    auto* card = present::CreateRect(std::move(name), parent, layout);
    const int pad = 24;
    auto* bg = present::CreateRect("Card", &card->gameObject());
    bg->Stretch();
    // On a stretched rectangle sizeDelta is added to the parent's size, so a 600-wide card gets a
    // 648-wide image, the same as its texture with the shadow margin.
    bg->sizeDelta = {2.f * pad, 2.f * pad};
    auto* img = bg->gameObject().AddComponent<present::Image>();
    img->sprite = CardSprite(int(layout.sizeDelta.x), int(layout.sizeDelta.y), pad);
    img->raycastTarget = false;
    Label("Heading", &card->gameObject(), std::move(title),
          {.anchorMin = {0.5f, 1}, .anchorMax = {0.5f, 1}, .anchoredPosition = {0, -58}, .sizeDelta = {500, 70}},
          50, true);
    return &card->gameObject();
}

// A pill button (violet unless `primary`), named after the handler it calls.
present::Button* Pill(std::string name, GameObject* parent, const RectLayout& layout, std::string label,
                      std::function<void()> onClick, bool primary = false) {
    auto* rect = present::CreateRect(std::move(name), parent, layout);
    auto* img = rect->gameObject().AddComponent<present::Image>();
    img->sprite = present::TextureCache::Load(primary ? "ui/button_primary.svg" : "ui/button_secondary.svg");
    auto* button = rect->gameObject().AddComponent<present::Button>();
    // The label fills the pill less 24 units of width. Its size comes from the pill's height, cut
    // to a whole number: 96 gives 32 and 108 gives 36. The pill's layout therefore needs its real
    // height in sizeDelta.
    Label("Label", &rect->gameObject(), std::move(label),
          {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .anchoredPosition = {0, 3}, .sizeDelta = {-24, 0}},
          int(layout.sizeDelta.y * 0.34f), true, "#FFFFFF", true)
        ->wrap = false;
    // The listener owns the handler and calls it without a check, so pills that do nothing pass an
    // empty lambda; an empty std::function would throw here. The click sound is started before the
    // handler runs.
    button->onClick.AddListener([fn = std::move(onClick)] {
        SoundManagerObj::PlayClick();
        fn();
    });
    return button;
}

void Caption(GameObject* parent, std::string text, float x, float y) {
    // The text serves as both object name and caption. It is copied, not moved, because the order
    // in which arguments are evaluated isn't fixed and a move could empty it before the name is
    // built.
    Label(text + "Caption", parent, text, At(x, y, 270, 40), 26, false, "#7A6A8D");
}

// A masked strip of item icons that a scroll hint slides.
GameObject* IconStrip(std::string name, GameObject* parent, const RectLayout& viewport, bool horizontal) {
    // The viewport stays put and clips; the strip inside it is what moves. Its name is taken here,
    // before the strip's creation moves the string away.
    auto* view = present::CreateRect(name + "View", parent, viewport);
    view->gameObject().AddComponent<present::RectMask2D>();
    auto* tint = view->gameObject().AddComponent<present::Image>();
    tint->color = Color::Hex("#EFEAFF");
    tint->raycastTarget = false;
    const char* icons[] = {"play", "rate", "video", "settings", "home", "next", "confirm", "lock"};
    const float step = 110;
    // Must match the number of icons. Eight steps of 110 make the strip 880 units long.
    const int n = 8;
    Vector2 size = horizontal ? Vector2{step * n, viewport.sizeDelta.y} : Vector2{viewport.sizeDelta.x, step * n};
    // Pinned to the viewport's left (or bottom) edge, so sliding shows what lies beyond.
    RectLayout content = horizontal ? RectLayout{.anchorMin = {0, 0.5f}, .anchorMax = {0, 0.5f}, .pivot = {0, 0.5f},
                                                 .sizeDelta = size}
                                    : RectLayout{.anchorMin = {0.5f, 1}, .anchorMax = {0.5f, 1}, .pivot = {0.5f, 1},
                                                 .sizeDelta = size};
    // The vertical strip has its anchor and pivot at y = 1, the top, so it hangs down from there
    // and its items step through negative y.
    auto* strip = present::CreateRect(std::move(name), &view->gameObject(), content);
    for (int i = 0; i < n; ++i) {
        // Centres each item in its step: 55 for the first and 825 for the last, negated when
        // vertical. An 86-unit item leaves a gap of 24.
        Vector2 at = horizontal ? Vector2{step * (float(i) + 0.5f), 0} : Vector2{0, -step * (float(i) + 0.5f)};
        RectLayout slot{.anchorMin = horizontal ? Vector2{0, 0.5f} : Vector2{0.5f, 1},
                        .anchorMax = horizontal ? Vector2{0, 0.5f} : Vector2{0.5f, 1},
                        .anchoredPosition = at,
                        .sizeDelta = {86, 86}};
        auto* bubble = present::CreateRect("Item" + std::to_string(i), &strip->gameObject(), slot);
        auto* disc = bubble->gameObject().AddComponent<present::Image>();
        disc->sprite = present::TextureCache::Load("ui/button_circle_secondary.svg");
        disc->raycastTarget = false;
        Picture("Icon", &bubble->gameObject(), std::string("ui/icons/") + icons[i] + ".svg", At(0, 4, 46, 46));
    }
    // The strip, not the viewport, is returned, so a scroll hint added to it slides the icons
    // under a fixed mask.
    return &strip->gameObject();
}

// Depth-first search that tests the starting object itself, then its children in order, and
// returns the first match or null.
GameObject* FindBelow(engine::Transform& at, std::string_view name) {
    if (at.gameObject().name() == name) return &at.gameObject();
    for (engine::Transform* c : at.children())
        if (GameObject* g = FindBelow(*c, name)) return g;
    return nullptr;
}

void BuildDevTest(engine::Scene&) {
    // World: camera fitted to the screen, a cool backdrop and a blinking boy.
    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->transform().SetPosition({0, 0, -10});
    auto* camera = cameraObject->AddComponent<present::Camera>();
    camera->background = Color::Hex("#DDEBFF");
    auto* fit = cameraObject->AddComponent<MultiRez>();

    GameObject* room = GameObject::Create("Background");
    // Sorting orders in this scene run from the backdrop at -100 through the pedestal at -10 and
    // the boy at 10 to the spawned sparkles at 400.
    room->AddComponent<present::SpriteRenderer>(present::SpriteDef{
        .sprite = present::TextureCache::Load("ui/background_cool.svg"), .order = -100, .size = Vector2{19.2f, 14.4f}});

    GameObject* pedestal = GameObject::Create("Pedestal");
    pedestal->transform().SetPosition({0, -3.05f, 0});
    pedestal->AddComponent<present::SpriteRenderer>(present::SpriteDef{
        .sprite = present::TextureCache::Load("ui/pedestal.svg"), .order = -10, .size = Vector2{3.2f, 1.0f}});
    GameObject* boy = BuildCharacter({.gender = "boy", .index = 0, .height = 5.6f, .sortingOrder = 10});
    boy->transform().SetPosition({0, -3.0f, 0});
    // A figure without a part of this name is still built; it just doesn't blink.
    if (GameObject* eyes = FindBelow(boy->transform(), "CloseEye")) eyes->AddComponent<EyeBlinkBoy>();

    BuildSoundManager();

    // The Space spawner: sparkles at random integer places (most land off screen).
    auto* spawner = GameObject::Create("Test")->AddComponent<Test>();
    // A factory in place of a prefab: each call makes a new sparkle under the parent it is given.
    spawner->testObject = [](engine::Transform* parent) {
        GameObject* g = GameObject::Create("TestObject", parent);
        g->AddComponent<present::SpriteRenderer>(present::SpriteDef{
            .sprite = present::TextureCache::Load("spa/particle_sparkle.svg"), .order = 400, .size = Vector2{0.6f, 0.6f}});
        return g;
    };

    // Interface.
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<RectTransform>();
    auto* scaler = canvas->AddComponent<present::CanvasScaler>();
    scaler->referenceResolution = {1920, 1080};
    // Matching the width alone keeps the canvas 1920 units across, so the cards, which reach 930
    // units either side of the centre, fit at every aspect. The height varies: 1440 units at 4:3.
    scaler->matchWidthOrHeight = 0;
    canvas->AddComponent<present::Canvas>();
    // Set this late because the camera and its fit are created before the canvas exists.
    fit->canvasObj1 = scaler;

    Label("Title", canvas, "Developer Test",
          {.anchorMin = {0.5f, 1}, .anchorMax = {0.5f, 1}, .anchoredPosition = {0, -70}, .sizeDelta = {900, 100}}, 64,
          true);

    // Effects card.
    GameObject* fx = Card("Effects", canvas, At(-630, -40, 600, 840), "Effects");
    Pill("BtnAnim", fx, At(-140, 250, 250, 108), "Breathe", [] {})->gameObject().AddComponent<BtnAnim>()->val = 0.08f;
    Caption(fx, "BtnAnim", -140, 180);
    Pill("scaleEffect", fx, At(140, 250, 250, 108), "Pulse", [] {}, true)->gameObject().AddComponent<scaleEffect>();
    Caption(fx, "scaleEffect", 140, 180);

    Picture("BlinkStar", fx, "spa/particle_sparkle.svg", At(-140, 80, 110, 110))->gameObject().AddComponent<EyeBlinkImg>();
    Caption(fx, "EyeBlinkImg", -140, 5);
    Picture("Hand", fx, "ui/hand.svg", At(140, 80, 110, 123))->gameObject().AddComponent<handMove>()->Val = {-25, 25};
    Caption(fx, "handMove", 140, 5);

    GameObject* hori = IconStrip("HoriScroll", fx, At(-70, -110, 380, 110), true);
    // Three icon steps of 110. The strip is 500 units longer than its 380-unit viewport.
    hori->AddComponent<HoriScroll>()->FinalVal = 330;
    Caption(fx, "HoriScroll", -70, -190);
    GameObject* verti = IconStrip("VertiScroll", fx, At(200, -110, 110, 110), false);
    verti->AddComponent<VertiScroll>()->FinalVal = 440;
    Caption(fx, "VertiScroll", 200, -190);

    auto* hint = present::CreateRect("IndiFalse", fx, At(0, -262, 300, 90));
    auto* hintPill = hint->gameObject().AddComponent<present::Image>();
    hintPill->sprite = present::TextureCache::Load("ui/button_primary.svg");
    hintPill->raycastTarget = false;
    Label("Label", &hint->gameObject(), "Hides in 1.8 s", At(0, 3, 270, 80), 28, true, "#FFFFFF", true);
    hint->gameObject().AddComponent<IndiFalse>();

    // The listener outlives this function, so it holds references that it can check at each click
    // instead of plain pointers.
    engine::Ref<GameObject> horiRef = hori, vertiRef = verti, hintRef = &hint->gameObject();
    // Shows the hints again; the strips go back to their start first, since a scroll
    // hint slides on from wherever its list stands.
    Pill("ReplayHints", fx, At(-140, -358, 250, 96), "Replay", [horiRef, vertiRef, hintRef] {
        for (const auto& ref : {horiRef, vertiRef, hintRef})
            if (auto* g = ref.Get()) {
                // Only the strips go back to zero, their place at the viewport's edge. The hint
                // pill sits at (0, -262) and would lose that place.
                if (ref != hintRef) {
                    auto* rect = g->GetComponent<RectTransform>();
                    // A slide still running has to be stopped first, or it would write its own
                    // position over the reset.
                    engine::Tween::KillTarget(rect, present::channels::AnchoredPosition);
                    rect->anchoredPosition = {0, 0};
                }
                // Switching off and then on gives each object a fresh activation whatever its
                // state: the strips may still be active while the hint has already hidden itself.
                g->SetActive(false);
                g->SetActive(true);
            }
    });
    Pill("PlayCompletion", fx, At(140, -358, 250, 96), "Celebrate", [] { SoundManagerObj::PlayCompletion(); }, true);

    // Fourfold game time, as the stage's skip button sets it: a shown ad must give it back.
    Pill("TimeScale", canvas, At(800, 470, 240, 96), "Time x4", [] {
        // Any value other than 4 becomes 4, and 4 becomes 1. The "test: " prefix of the next line
        // makes LogTicker show the result.
        engine::Time::timeScale = engine::Time::timeScale == 4 ? 1.f : 4.f;
        engine::Log::Line(fmt::format("test: time scale {}", engine::Time::timeScale));
    });

    // Ad test card: one button per handler of `test`, named after the handler.
    GameObject* ads = Card("AdTest", canvas, At(630, -40, 600, 840), "Ad test");
    auto* panel = ads->AddComponent<test>();
    engine::Ref<test> p = panel;
    // One row per button: the object's name, the text on it, and the method of the panel to call.
    struct Handler {
        const char* name;
        const char* label;
        void (test::*fn)();
    };
    const Handler handlers[] = {
        {"TestInterstitial", "Interstitial", &test::TestInterstitial},
        {"interadmob", "AdMob Int.", &test::interadmob},
        {"rewardAdmob", "AdMob Rew.", &test::rewardAdmob},
        {"CallBaner", "Banner", &test::CallBaner},
        {"CallApplovinInt", "AppLovin Int.", &test::CallApplovinInt},
        {"CallApplovinRew", "AppLovin Rew.", &test::CallApplovinRew},
        {"ShowDefaultAd", "Vendor Ad", &test::ShowDefaultAd},
        {"ShowRewardedAd", "Vendor Rew.", &test::ShowRewardedAd},
    };
    // The count must match the table. Even entries go left and odd ones right, with a new row
    // every two: entry 5 lands at x = 140, y = 250 - 2 * 108 = 34. The last row is at -74, and the
    // Share row at -182 keeps the same spacing.
    for (int i = 0; i < 8; ++i) {
        const Handler& hd = handlers[i];
        float x = i % 2 == 0 ? -140.f : 140.f;
        float y = 250.f - float(i / 2) * 108.f;
        // The method pointer is copied into the lambda, because the table is local and gone by the
        // time a button is tapped.
        Pill(hd.name, ads, At(x, y, 270, 96), hd.label, [p, fn = hd.fn] {
            if (auto* t = p.Get()) (t->*fn)();
        });
    }
    // The share button saves a screenshot and opens the share sheet; the AppLovin
    // button opens AppLovin's own test screen.
    Pill("ShareBtn", ads, At(-140, -182, 270, 96), "Share", [] {
        // Without a live GeneralScript the tap only logs a line, whose prefix brings it to the
        // status label.
        if (auto* g = GeneralScript::_instance.Get()) g->TakeScreenShot();
        else engine::Log::Line("test: no screenshot service");
    });
    Pill("OpenAppLovin", ads, At(140, -182, 270, 96), "AppLovin", [] {
        engine::SceneManager::LoadScene(SceneName::AppLovinTest);
    });
    // Stands in for the interstitial placement caller: shows whether it is on.
    auto* callerLabel = Label("InterstitialCaller", ads, "Interstitial caller: on", At(0, -248, 520, 36), 26, true,
                              "#FF5C8A");
    auto* caller = callerLabel->rectTransform();
    // The text is fixed, so being visible is itself the signal; it starts hidden, and the panel is
    // given the object to switch.
    caller->gameObject().SetActive(false);
    panel->adCaller = &caller->gameObject();

    Pill("PressSpace", ads, At(0, -310, 360, 96), "Spawn (Space)", [] { Test::PressSpace(); }, true);
    auto* status = Label("LastLog", ads, "Tap a button", At(0, -392, 540, 46), 26, false, "#7A6A8D");
    // "Tap a button" stays on the label until the log holds a line with one of the ticker's
    // prefixes.
    ads->AddComponent<LogTicker>()->label = status;
}

}  // namespace

// Registers both scenes together, since the "AppLovin" pill loads the second by name and needs it
// to be registered by then.
void RegisterDevScenes() {
    engine::SceneManager::Register(SceneName::DevTest, kDevTestIndex, BuildDevTest);
    RegisterAppLovinTestScene();
}

}  // namespace scenes
