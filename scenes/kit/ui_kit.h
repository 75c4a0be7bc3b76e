// The game's interface pieces, drawn the way the art direction asks (docs/art.md,
// soft rounded shapes, the shared palette), for every scene builder.
//
// A scene is a world layer (background, characters) seen by one orthographic camera
// and an interface canvas above it. Both follow the screen's width: the camera fit
// (MultiRez) keeps 12.8 world units across at every aspect up to 16:9, and the canvas
// scaler keeps 1920 reference units across, so 150 canvas units are one world unit
// everywhere and a control placed by centre offsets stays over the figure it belongs
// to. Taller screens (4:3) get more room above and below; wider ones (2:1) letterbox
// the camera to 16:9 (MultiRez): the canvas lays out inside that view and the
// background covers the bars. A resized window fits all of it again at once.
//
//   kit::Frame f = kit::BuildFrame(kit::Theme::Warm);
//   auto* play = kit::PrimaryButton("PlayBtn", f.canvas, kit::At(380, -120, 480, 160), "Play", "play");
//   kit::OnClick(play, [obj] { obj->PlayBtn_Click(); });   // plays the click sound first
#pragma once

#include <functional>
#include <vector>
#include <utility>
#include <string>
#include <string_view>

#include "core/back_key.h"
#include "platform/engine/game_object.h"
#include "platform/engine/math.h"
#include "platform/present/texture_cache.h"
#include "platform/present/ui/button.h"
#include "platform/present/ui/canvas_scaler.h"
#include "platform/present/ui/image.h"
#include "platform/present/ui/rect_transform.h"
#include "platform/present/ui/text.h"

namespace scenes::kit {

using engine::Color;
using engine::GameObject;
using engine::Vector2;

// Palette of the art direction.
namespace colors {
inline constexpr const char* kPrimary = "#FF5C8A";
inline constexpr const char* kSecondary = "#7C5CFF";
inline constexpr const char* kGold = "#FFC93C";
inline constexpr const char* kGoldOutline = "#D99A00";
inline constexpr const char* kText = "#3A2A4D";
inline constexpr const char* kBackdrop = "#3A2A4D99";
inline constexpr const char* kWarmTop = "#FFE4EF";
inline constexpr const char* kCoolTop = "#DDEBFF";
}  // namespace colors

// Canvas reference units per world unit (see the header comment).
inline constexpr float kUnitsPerWorld = 150;
inline constexpr Vector2 kReference{1920, 1080};

// Type sizes at the reference resolution.
inline constexpr int kTitleSize = 72;
inline constexpr int kButtonSize = 46;
inline constexpr int kBodySize = 36;

enum class Theme { Warm, Cool };

// The frame every scene starts from.
struct Frame {
    GameObject* camera = nullptr;      // "Main Camera": Camera + MultiRez
    GameObject* background = nullptr;  // world sprite covering the camera's view
    GameObject* canvas = nullptr;      // "Canvas": the interface root
    present::CanvasScaler* scaler = nullptr;
    GameObject* sound = nullptr;       // the sound service
};
// `backgroundArt` replaces the theme's gradient (a spa room, ...).
Frame BuildFrame(Theme theme, const char* backgroundArt = nullptr);
// The art BuildFrame draws behind the scene, and the art a Picture of `size` shows,
// as requests for TextureCache::Prefetch (a scene's biggest pieces made at once).
present::ArtRequest BackgroundArt(Theme theme, const char* backgroundArt = nullptr);
present::ArtRequest PictureArt(const std::string& art, Vector2 size);
// The art of controls, added to `art` for a builder's Prefetch of many small pieces at
// once (the controls ask for the same when they are built): pill and round buttons
// (see below), a card's close button, a progress bar.
void PillButtonArt(std::vector<present::ArtRequest>& art, const present::RectLayout& layout, const char* icon,
                   bool primary);
void RoundButtonArt(std::vector<present::ArtRequest>& art, const present::RectLayout& layout, const char* icon,
                    bool primary = true);
void CardCloseArt(std::vector<present::ArtRequest>& art);
void ProgressArt(std::vector<present::ArtRequest>& art, const present::RectLayout& layout);
void StarsArt(std::vector<present::ArtRequest>& art, const present::RectLayout& layout, int count);
// An icon's art as Icon loads it.
present::ArtRequest IconArt(const char* icon, float size = 96);

// The gentle background loop on the frame's sound service (menu, selection, hubs).
void BackgroundMusic(const Frame& frame);

// Placement: centred on the parent, offsets in canvas units (y up).
present::RectLayout At(float x, float y, float w, float h);
// Anchored to a point of the parent (0,0 bottom left .. 1,1 top right).
present::RectLayout Anchored(Vector2 anchor, float x, float y, float w, float h);

// Plain interface object, no graphic.
present::RectTransform* Group(std::string name, GameObject* parent, const present::RectLayout& layout);
present::RectTransform* FullScreen(std::string name, GameObject* parent);

struct TextStyle {
    int size = kBodySize;
    bool bold = false;
    const char* color = colors::kText;
    present::TextAnchor alignment = present::TextAnchor::MiddleCenter;
    bool shadow = false;  // white text on colour
};
present::Text* Label(std::string name, GameObject* parent, std::string text, const present::RectLayout& layout,
                     const TextStyle& style = {});
// A title on a white pill, top centre unless placed otherwise.
present::Text* Title(std::string name, GameObject* parent, std::string text,
                     const present::RectLayout& layout = Anchored({0.5f, 1}, 0, -96, 980, 130));

present::Image* Picture(std::string name, GameObject* parent, const std::string& art,
                        const present::RectLayout& layout, bool preserveAspect = true);

// A rounded rectangle made at run time (white cards, fields, pills), with an optional
// outline and a soft drop shadow, cached by its parameters.
struct RoundedRectDef {
    Vector2 size{400, 300};  // canvas units
    float radius = 32;
    const char* fill = "#FFFFFF";
    const char* outline = nullptr;
    float outlineWidth = 4;
    bool shadow = true;
};
// The sprite and how far (canvas units) its shadow reaches past the rectangle.
struct RoundedSprite {
    present::Sprite sprite;
    float pad = 0;
};
RoundedSprite RoundedRect(const RoundedRectDef& def);
// An image of that rectangle filling `parent` (the shadow hangs outside it).
present::Image* RoundedFill(std::string name, GameObject* parent, const RoundedRectDef& def);

// Pill buttons: the art's 3:1 shape, an icon (name of ui/icons/<icon>.svg, may be
// empty) and a bold label with a shadow. Primary is pink, secondary violet.
present::Button* PrimaryButton(std::string name, GameObject* parent, const present::RectLayout& layout,
                               std::string label, const char* icon = nullptr);
present::Button* SecondaryButton(std::string name, GameObject* parent, const present::RectLayout& layout,
                                 std::string label, const char* icon = nullptr);
// Round buttons with a white icon.
present::Button* RoundButton(std::string name, GameObject* parent, const present::RectLayout& layout,
                             const char* icon, bool primary = true);
// The round button's icon image (the sound toggle swaps its sprite).
present::Image* IconOf(present::Button* button);
present::Sprite Icon(const char* icon, float size = 96);

// Runs `fn` after the click sound.
void OnClick(present::Button* button, std::function<void()> fn);
// Calls a handler of a behaviour (held by handle, so a gone target is skipped):
//   kit::OnClick(play, menu, &MainObj::PlayBtn_Click);
//   kit::OnClick(girl, selection, [i](CharSelectionObj* s) { s->FemaleClick(i); });
template <typename T, typename Fn>
void OnClick(present::Button* button, T* target, Fn fn) {
    engine::Ref<T> ref = target;
    OnClick(button, [ref, fn] {
        if (T* t = ref.Get()) std::invoke(fn, t);
    });
}

// The back key clicks `button`: a popup's close or cancel button (ClosesPopup; the
// popup opened last goes first) or the scene's Home button (GoesHome). A card made
// with a close button answers it by itself.
void AnswersBack(present::Button* button, game::BackKey::Role role);

// A modal popup: a dimmed backdrop over the whole screen, a white card, a title and
// (when `closeName` is given) a round close button at the card's top right.
struct Popup {
    GameObject* root = nullptr;        // the whole popup (backdrop and card)
    present::RectTransform* card = nullptr;
    present::Button* close = nullptr;
};
Popup CardPopup(std::string name, GameObject* parent, Vector2 cardSize, std::string title,
                const char* closeName = nullptr, bool withBackdrop = true);
// The dimmed backdrop alone (it takes every tap behind it).
present::Image* Backdrop(std::string name, GameObject* parent);
// A card without backdrop (non-modal panels).
Popup Card(std::string name, GameObject* parent, const present::RectLayout& layout, std::string title,
           const char* closeName = nullptr, int titleSize = 64);

// A row of gold stars (filled: `lit` of them; the others pale).
GameObject* Stars(std::string name, GameObject* parent, const present::RectLayout& layout, int count, int lit);

// The lock of a locked item: a dim veil in the item's shape and the gold padlock badge.
// Added as the item's last child, so hiding the last child unlocks it.
GameObject* LockBadge(GameObject* item, const present::Sprite& itemShape, float badgeSize = 132);

// The progress bar of the art: frame and a horizontally filled track.
struct ProgressBar {
    present::RectTransform* frame = nullptr;
    present::Image* fill = nullptr;
};
ProgressBar Progress(std::string name, GameObject* parent, const present::RectLayout& layout);

// An activity card of a hub (ui/cards/card_<kind>.svg), locked and not interactable
// as the scene starts; the hub unlocks it.
present::Button* ActivityCard(std::string name, GameObject* parent, const present::RectLayout& layout,
                              const char* kind);

// A character of the rig at a world position (feet centre), blinking (EyeBlinkBoy on
// "CloseEye") and breathing in the idle of the dance controller.
GameObject* Character(std::string_view gender, int index, Vector2 feet, float height, int sortingOrder,
                      engine::Transform* parent = nullptr);
// A pedestal under a character's feet, in world units.
GameObject* Pedestal(Vector2 feet, float width, int sortingOrder);
// Their art, added to `art` (see PillButtonArt).
void CharacterArt(std::vector<present::ArtRequest>& art, std::string_view gender, int index, float height);
void PedestalArt(std::vector<present::ArtRequest>& art);

// Gentle pulse of an important button (scaleEffect).
void Pulse(present::Button* button, float range = 0.05f, float seconds = 0.6f);

// Depth-first search below `root` by object name, inactive objects included.
GameObject* FindDeep(GameObject* root, std::string_view name);

}  // namespace scenes::kit
