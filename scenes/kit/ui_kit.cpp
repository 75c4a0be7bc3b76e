/*
 * Builds the scenes' shared frame (camera, backdrop, canvas, sound) and the pieces placed in it,
 * from labels and buttons to popups, progress bars and figures. The interface builders create a
 * rect under a parent, load art at a scale derived from the layout and return what the caller goes
 * on to set up. The functions ending in Art list the same art requests without building anything,
 * and share the size helpers with the builders so that both ask the texture cache for the same
 * raster. Plain panels are painted in code by RoundedRect.
 */
#include "scenes/kit/ui_kit.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include <fmt/format.h>

#include "analytics/ga_events.h"
#include "core/back_key.h"
#include "core/background_music.h"
#include "core/eye_blink_boy.h"
#include "core/multi_rez.h"
#include "core/scale_effect.h"
#include "core/sound_manager_obj.h"
#include "platform/engine/log.h"
#include "platform/present/animator/animator.h"
#include "dances/dance_clips.h"
#include "platform/present/camera.h"
#include "platform/present/graphics.h"
#include "platform/present/screen.h"
#include "platform/present/sprite_renderer.h"
#include "platform/present/svg_raster.h"
#include "platform/present/ui/canvas.h"
#include "platform/present/ui/text_disk_cache.h"
#include "platform/present/ui/text_raster.h"
#include "scenes/kit/character_rig.h"
#include "scenes/kit/sharpen_art.h"
#include "scenes/kit/sound_manager_prefab.h"
#include "sounds/synth_clips.h"

using namespace game;

namespace scenes::kit {
namespace {

using present::Button;
using present::Image;
using present::RectLayout;
using present::RectTransform;
using present::Sprite;
using present::TextureCache;

constexpr int kBackgroundOrder = -1000;
constexpr const char* kPedestalArt = "ui/pedestal.svg";
// Generated rectangles are drawn at this many pixels per canvas unit: sharp up to a
// 1440-pixel-wide output, soft only a little above.
constexpr float kRasterScale = 0.75f;
constexpr float kShadowOffset = 6;   // canvas units down
constexpr float kShadowBlur = 14;    // canvas units
constexpr float kShadowAlpha = 0.19f;  // #00000030

// Without a window size (or the art's) the backdrop is rasterised at this scale.
constexpr float kBackdropFallbackScale = 0.75f;
// Frames a new window size must last before the backdrop is rasterised for it, so a
// resize dragged across many sizes rasterises once, at the end.
constexpr int kBackdropSettleFrames = 8;

// The raster scale at which `art` covers `screen` pixel for pixel.
float CoverScale(Vector2 art, Vector2 screen) {
    // A window or art without a size would give a zero or endless scale, so the fallback steps in.
    if (art.x <= 0 || art.y <= 0 || screen.x < 1 || screen.y < 1) return kBackdropFallbackScale;
    // The larger ratio covers both sides: art of 1600 x 900 in a 1200 x 900 window gives max(0.75,
    // 1) = 1, so the sides are cropped and no gap is left.
    return std::max(screen.x / art.x, screen.y / art.y);
}

// Keeps a world sprite covering the whole window (its art's aspect kept), letterbox
// bars included, so a background fills every screen shape without stretching. The art
// is rasterised at the size it is drawn, so drawing it is a plain copy, not a scaled one.
// On a first start the backdrop may show soft at first (TextureCache::PrefetchSoftFirst):
// its full raster replaces it once made.
class CoverView : public engine::Component {
public:
    // The request behind the sprite now shown. Its scale has to follow each reload, because Update
    // compares it with the wanted one and asks for the full raster by it.
    present::ArtRequest art;
    bool soft = false;

    // Takes the full raster if one is due, reloads the art after a settled resize, then sizes the
    // sprite and centres it on the camera.
    void Update() override {
        auto* cam = present::Camera::main();
        auto* sr = GetComponent<present::SpriteRenderer>();
        if (!cam || !sr || !sr->sprite) return;
        if (soft)
            if (std::optional<Sprite> sharp = TextureCache::Sharp(art)) {
                // An answer of either kind ends the polling; an empty sprite means no full raster
                // came, and the soft one stays.
                soft = false;
                if (*sharp) sr->sprite = *sharp;
            }
        const float ppu = cam->pixelsPerWorldUnit();
        if (ppu <= 0) return;
        const Vector2 screen = present::Screen::size();
        const Vector2 natural = sr->sprite.size;
        const float want = CoverScale(natural, screen);
        if (want != art.scale && !art.file.empty()) {
            // A different size restarts the count, so a window that keeps changing never gets to
            // the reload. The frame that first sees a size sets 0 and the following ones raise it,
            // so the reload comes on the eighth repeat.
            if (screen.x != pending_.x || screen.y != pending_.y) {
                pending_ = screen;
                settled_ = 0;
            } else if (++settled_ >= kBackdropSettleFrames) {
                art.scale = want;
                sr->sprite = present::TextureCache::Load(art.file, art.palette, art.scale);
                // The new scale is a new request that may itself show soft at first, so polling
                // starts over when needed.
                soft = TextureCache::IsSoft(art);
            }
        }
        // The raster's whole pixels, stretched only while a new size settles.
        const float stretch = want / art.scale;
        // Worked from whole raster pixels so that one texel lands on one screen pixel once stretch
        // is 1. While a resize from scale 1 to 1.5 settles, the old raster is drawn 1.5 times
        // larger.
        Vector2 size{present::SvgFramePixels(natural.x, art.scale) * stretch / ppu,
                     present::SvgFramePixels(natural.y, art.scale) * stretch / ppu};
        if (!sr->size || std::abs(sr->size->x - size.x) > 1e-4f || std::abs(sr->size->y - size.y) > 1e-4f)
            sr->size = size;
        engine::Vector3 c = cam->transform().position();
        transform().SetPosition({c.x, c.y, 0});
    }

private:
    Vector2 pending_{};
    int settled_ = 0;
};

float Smooth(float edge0, float edge1, float x) {
    float t = std::clamp((x - edge0) / (edge1 - edge0), 0.f, 1.f);
    return t * t * (3 - 2 * t);
}

// Signed distance from p to a rounded box centred at the origin.
float RoundedBoxDistance(float px, float py, float hw, float hh, float r) {
    // Measures to a box drawn in by r, then takes r off again. With hw 50, hh 20 and r 10, the
    // centre gives -10 - 10 = -20 and the point (50, 0) gives 10 - 10 = 0: inside is negative, the
    // edge is 0. r must not exceed hw or hh, which RoundedRect sees to.
    float qx = std::abs(px) - (hw - r);
    float qy = std::abs(py) - (hh - r);
    float ox = std::max(qx, 0.f), oy = std::max(qy, 0.f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.f) - r;
}

std::string IconFile(const char* icon) { return fmt::format("ui/icons/{}.svg", icon); }

// A card's close button, at its top right.
RectLayout CloseAt() { return Anchored({1, 1}, -28, -28, 112, 112); }
// The bar's art is taken as it is up to 600 units wide and enlarged beyond that: 900 gives 1.5.
float ProgressScale(const RectLayout& layout) { return std::max(1.f, layout.sizeDelta.x / 600.f); }

const char* PillArt(bool primary) { return primary ? "ui/button_primary.svg" : "ui/button_secondary.svg"; }
const char* RoundArt(bool primary) {
    return primary ? "ui/button_circle_primary.svg" : "ui/button_circle_secondary.svg";
}
// The icon of a pill button and of a round one, square, from the button's height.
float PillIconSize(const RectLayout& layout) { return layout.sizeDelta.y * 0.62f; }
float RoundIconSize(const RectLayout& layout) { return layout.sizeDelta.y * 0.6f; }
// Button and art list both call this, so the prefetched raster is the one the button loads. A
// width of 540 gives scale 1.5; up to 360 it stays at 1, never smaller.
present::ArtRequest PillFace(const RectLayout& layout, bool primary) {
    return {PillArt(primary), {}, std::max(1.f, layout.sizeDelta.x / 360.f)};
}
present::ArtRequest RoundFace(const RectLayout& layout, bool primary) {
    return {RoundArt(primary), {}, std::max(1.f, layout.sizeDelta.x / 140.f)};
}

Button* PillButton(std::string name, GameObject* parent, const RectLayout& layout, std::string label,
                   const char* icon, bool primary) {
    RectTransform* r = present::CreateRect(std::move(name), parent, layout);
    const present::ArtRequest face = PillFace(layout, primary);
    auto* img = r->gameObject().AddComponent<Image>();
    img->sprite = TextureCache::Load(face.file, face.palette, face.scale);
    auto* button = r->gameObject().AddComponent<Button>();
    r->gameObject().AddComponent<game::GAEvents>();  // a design event per click
    Vector2 size = layout.sizeDelta;
    float iconSize = PillIconSize(layout);
    float textLeft = 0;
    // The icon is inset by 0.22 of the height: at height 100 it is 62 wide, centred at 22 + 31 =
    // 53, and the label's room starts at 84. Without an icon textLeft stays 0 and the label is
    // centred on the button.
    if (icon) {
        Picture("Icon", &r->gameObject(), IconFile(icon),
                Anchored({0, 0.5f}, size.y * 0.22f + iconSize / 2, 3, iconSize, iconSize))
            ->raycastTarget = false;
        textLeft = size.y * 0.22f + iconSize;
    }
    // Follows the button's height within limits: 120 gives 43, while 80 would give 28 and is
    // raised to 34.
    int textSize = std::clamp(int(size.y * 0.36f), 34, 60);
    // Narrowing the stretched label by textLeft + 24 and moving it right by half of textLeft
    // leaves 12 units free at both ends of its room.
    auto* text = Label("Label", &r->gameObject(), std::move(label),
                       {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .anchoredPosition = {textLeft / 2, 4},
                        .sizeDelta = {-textLeft - 24, 0}},
                       {.size = textSize, .bold = true, .color = "#FFFFFF", .shadow = true});
    text->raycastTarget = false;
    return button;
}

}  // namespace

present::ArtRequest BackgroundArt(Theme theme, const char* backgroundArt) {
    const char* art = backgroundArt ? backgroundArt
                                    : (theme == Theme::Warm ? "ui/background_warm.svg" : "ui/background_cool.svg");
    // Uses the window's size at the time of the call; CoverView takes over when the window
    // changes.
    const std::optional<Vector2> natural = TextureCache::Measure(art);
    return {art, {}, natural ? CoverScale(*natural, present::Screen::size()) : kBackdropFallbackScale};
}

Frame BuildFrame(Theme theme, const char* backgroundArt) {
    Frame f;
    f.camera = GameObject::Create("Main Camera");
    f.camera->transform().SetPosition({0, 0, -10});
    auto* cam = f.camera->AddComponent<present::Camera>();
    // Half the view's height: 7.2 world units from top to bottom, the view the sound manager's
    // bursts are placed for.
    cam->orthographicSize = 3.6f;
    cam->background = Color::Hex(theme == Theme::Warm ? colors::kWarmTop : colors::kCoolTop);

    const present::ArtRequest art = BackgroundArt(theme, backgroundArt);
    f.background = GameObject::Create("Background");
    // The size here is a starting value; CoverView sets the real one once it runs.
    f.background->AddComponent<present::SpriteRenderer>(present::SpriteDef{
        .sprite = TextureCache::Load(art.file, art.palette, art.scale),
        .order = kBackgroundOrder,
        .size = Vector2{12.8f * 16 / 9, 12.8f}});
    f.background->GetComponent<present::SpriteRenderer>()->backdrop = true;
    auto* cover = f.background->AddComponent<CoverView>();
    // The cover must hold the very request just loaded, or its Update would compare against a
    // scale the sprite does not have.
    cover->art = art;
    cover->soft = TextureCache::IsSoft(art);

    f.canvas = GameObject::Create("Canvas");
    f.canvas->AddComponent<RectTransform>();
    f.scaler = f.canvas->AddComponent<present::CanvasScaler>();
    f.scaler->referenceResolution = kReference;
    f.scaler->matchWidthOrHeight = 0;  // follow the width, as the camera fit does
    f.canvas->AddComponent<present::Canvas>();
    f.canvas->AddComponent<game::GAEvents>();  // the scene's "Main Scene" panel

    // Added after the canvas because the fit is handed its scaler.
    auto* fit = f.camera->AddComponent<MultiRez>();
    fit->canvasObj1 = f.scaler;

    f.sound = BuildSoundManager();
    return f;
}

void BackgroundMusic(const Frame& frame) {
    if (!frame.sound) return;
    frame.sound->AddComponent<game::BackgroundMusic>()->clip = game::SynthClips::Get("music");
}

// Leaves the anchors at RectLayout's defaults; use Anchored to hang a rect on an edge or corner.
RectLayout At(float x, float y, float w, float h) { return {.anchoredPosition = {x, y}, .sizeDelta = {w, h}}; }

// Both anchors are one point, so sizeDelta is the rect's full size and not a change to the
// parent's. Anchor {1, 1} with x -28 puts the centre 28 units in from the parent's right edge.
RectLayout Anchored(Vector2 anchor, float x, float y, float w, float h) {
    return {.anchorMin = anchor, .anchorMax = anchor, .anchoredPosition = {x, y}, .sizeDelta = {w, h}};
}

RectTransform* Group(std::string name, GameObject* parent, const RectLayout& layout) {
    return present::CreateRect(std::move(name), parent, layout);
}

RectTransform* FullScreen(std::string name, GameObject* parent) {
    RectTransform* r = present::CreateRect(std::move(name), parent);
    r->Stretch();
    return r;
}

present::Text* Label(std::string name, GameObject* parent, std::string text, const RectLayout& layout,
                     const TextStyle& style) {
    RectTransform* r = present::CreateRect(std::move(name), parent, layout);
    auto* t = r->gameObject().AddComponent<present::Text>();
    t->text = std::move(text);
    t->fontSize = style.size;
    t->bold = style.bold;
    t->color = Color::Hex(style.color);
    t->alignment = style.alignment;
    t->shadow = style.shadow;
    // Text lets presses through, so a label lying on a button does not take its clicks.
    t->raycastTarget = false;
    return t;
}

present::Text* Title(std::string name, GameObject* parent, std::string text, const RectLayout& layout) {
    // The plain name goes to the text and the pill around it gets the suffix, so a lookup by name
    // finds the label.
    RectTransform* pill = present::CreateRect(name + "Pill", parent, layout);
    RoundedFill("Bg", &pill->gameObject(),
                {.size = layout.sizeDelta, .radius = layout.sizeDelta.y / 2, .fill = "#FFFFFF"})
        ->color.a = 0.92f;
    // A long title (a long name in it) gets smaller type rather than a second line.
    int size = kTitleSize;
    // Measured in bold, as it is drawn, and before text is moved into the label. Each step takes
    // off 4 until the line fits or the size is 44 or less; a title still too long then keeps that
    // size.
    float room = layout.sizeDelta.x - 60;
    while (size > 44 && float(present::MeasureTextWidthKept(text, size, true)) > room) size -= 4;
    auto* t = Label(std::move(name), &pill->gameObject(), std::move(text),
                    {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .anchoredPosition = {0, 2}, .sizeDelta = {-40, 0}},
                    {.size = size, .bold = true, .color = colors::kPrimary});
    return t;
}

present::ArtRequest PictureArt(const std::string& art, Vector2 size) {
    // Sharp at the size it shows: the raster scale from the SVG's own size.
    std::optional<Vector2> natural = TextureCache::Measure(art);
    // The larger ratio keeps both sides sharp: a 100 x 100 drawing shown at 150 x 120 is
    // rasterised at 1.5. Small pictures stay at 1, and so does art that cannot be measured or has
    // no size.
    float scale = natural && natural->x > 0 && natural->y > 0
                      ? std::max(1.f, std::max(size.x / natural->x, size.y / natural->y))
                      : 1.f;
    return {art, {}, scale};
}

// Has to mirror PillButton: a null icon draws none there, so none is asked for here.
void PillButtonArt(std::vector<present::ArtRequest>& art, const RectLayout& layout, const char* icon, bool primary) {
    art.push_back(PillFace(layout, primary));
    if (icon) art.push_back(PictureArt(IconFile(icon), Vector2{PillIconSize(layout), PillIconSize(layout)}));
}

// icon must be a name, since the round button draws one in every case.
void RoundButtonArt(std::vector<present::ArtRequest>& art, const RectLayout& layout, const char* icon, bool primary) {
    art.push_back(RoundFace(layout, primary));
    art.push_back(PictureArt(IconFile(icon), Vector2{RoundIconSize(layout), RoundIconSize(layout)}));
}

void CardCloseArt(std::vector<present::ArtRequest>& art) { RoundButtonArt(art, CloseAt(), "close", true); }

void ProgressArt(std::vector<present::ArtRequest>& art, const RectLayout& layout) {
    art.push_back({"ui/progress_frame.svg", {}, ProgressScale(layout)});
    art.push_back({"ui/progress_fill.svg", {}, ProgressScale(layout)});
}

present::Image* Picture(std::string name, GameObject* parent, const std::string& art, const RectLayout& layout,
                        bool preserveAspect) {
    RectTransform* r = present::CreateRect(std::move(name), parent, layout);
    auto* img = r->gameObject().AddComponent<Image>();
    const present::ArtRequest request = PictureArt(art, layout.sizeDelta);
    img->sprite = TextureCache::Load(request.file, request.palette, request.scale);
    img->preserveAspect = preserveAspect;
    SharpenWhenSoft(&r->gameObject(), request);
    return img;
}

RoundedSprite RoundedRect(const RoundedRectDef& d) {
    // The key names each field the painting uses. A new field that changes the look must be added
    // here, or two different panels would share one texture.
    std::string key = fmt::format("kit/rr/{}x{}/{}/{}/{}/{}/{}", d.size.x, d.size.y, d.radius, d.fill,
                                  d.outline ? d.outline : "-", d.outlineWidth, d.shadow);
    // The margin holds what spills over the face: 6 down plus 14 of blur is 20 with a shadow, and
    // 2 leaves room for the smoothed edge without one. A 200 x 80 panel with a shadow becomes 240
    // x 120 units, or 180 x 90 pixels.
    float pad = d.shadow ? kShadowOffset + kShadowBlur : 2;
    int w = int(std::ceil((d.size.x + 2 * pad) * kRasterScale));
    int h = int(std::ceil((d.size.y + 2 * pad) * kRasterScale));
    // Painted once per look (the texture cache keeps it, on disk too): a second upload
    // under the same key would replace the texture that earlier controls still show.
    auto paint = [d, pad, w, h](uint8_t* px, int firstRow, int endRow) {
        Color fill = Color::Hex(d.fill);
        Color line = d.outline ? Color::Hex(d.outline) : fill;
        float hw = d.size.x / 2, hh = d.size.y / 2;
        // A radius above half the shorter side is cut back to it, which gives a pill shape and
        // keeps RoundedBoxDistance valid.
        float r = std::min({d.radius, hw, hh});
        // One raster pixel in canvas units, about 1.33: the width over which edges fade.
        const float aa = 1 / kRasterScale;
        // Paints one pixel; true where every edge term is settled (inside the face,
        // the outline and the shadow's core), where all pixels come out the same.
        auto paintAt = [&](int x, int y) {
            // Canvas units from the centre, y down like the texture.
            float cx = (float(x) + 0.5f) / kRasterScale - (d.size.x / 2 + pad);
            float cy = (float(y) + 0.5f) / kRasterScale - (d.size.y / 2 + pad);
            float dist = RoundedBoxDistance(cx, cy, hw, hh, r);
            // The fade is centred on the edge: a dist of -0.67 or less is full face, 0 is half,
            // 0.67 or more is none.
            float face = 1 - Smooth(-aa / 2, aa / 2, dist);
            // 1 where the fill shows, 0 in the outline band: with outlineWidth 4, a dist of -2
            // gives the line's colour and -6 the fill.
            float inner = d.outline ? 1 - Smooth(-d.outlineWidth - aa / 2, -d.outlineWidth + aa / 2, dist) : 1;
            Color c = Color::Lerp(line, fill, inner);
            float shadow = 0;
            bool settled = dist <= -aa / 2 && (!d.outline || dist <= -d.outlineWidth - aa / 2);
            if (d.shadow) {
                float sd = RoundedBoxDistance(cx, cy - kShadowOffset, hw, hh, r);
                // Full strength from 7 units inside the shadow's own box, nothing from 14 outside
                // it. Shifted 6 down, it ends 20 below the face, right at the raster's edge.
                shadow = kShadowAlpha * (1 - Smooth(-kShadowBlur / 2, kShadowBlur, sd));
                settled = settled && sd <= -kShadowBlur / 2;
            }
            // Face over shadow (black), straight alpha.
            float a = face * c.a + shadow * (1 - face * c.a);
            // The colour is stored unmultiplied, so k is the face's share against the black
            // shadow: an opaque fill at face 0.5 over shadow 0.19 gives a = 0.595 and k = 0.84.
            // Fully clear pixels take 0 to avoid dividing by zero.
            float k = a > 0 ? face * c.a / a : 0;
            // y counts from the top of the whole raster, so px must be its start even when a call
            // paints only the rows from firstRow to endRow.
            uint8_t* p = &px[(size_t(y) * size_t(w) + size_t(x)) * 4];
            p[0] = uint8_t(std::lround(255 * c.r * k));
            p[1] = uint8_t(std::lround(255 * c.g * k));
            p[2] = uint8_t(std::lround(255 * c.b * k));
            p[3] = uint8_t(std::lround(255 * a));
            return settled;
        };
        // The settled part of a row is one run (the box and its shadow are convex): its
        // edges are painted pixel by pixel from both ends, the run between copied.
        for (int y = firstRow; y < endRow; ++y) {
            int left = 0;
            while (left < w && !paintAt(left, y)) ++left;
            // No settled pixel in this row, so the scan from the left has already painted all of
            // it.
            if (left >= w) continue;
            int right = w - 1;
            while (right > left && !paintAt(right, y)) --right;
            uint8_t* row = &px[size_t(y) * size_t(w) * 4];
            // Both ends of the run are painted already; only the pixels strictly between them are
            // copied.
            for (int x = left + 1; x < right; ++x) std::memcpy(row + size_t(x) * 4, row + size_t(left) * 4, 4);
        }
    };
    return {TextureCache::Drawn(key, w, h, paint), pad};
}

present::Image* RoundedFill(std::string name, GameObject* parent, const RoundedRectDef& def) {
    RoundedSprite rs = RoundedRect(def);
    // The image reaches pad beyond the parent on every side, so the painted face, not its margin,
    // lines up with the parent. For that, def.size has to be the parent's own size.
    RectTransform* r = present::CreateRect(std::move(name), parent,
                                           {.anchorMin = {0, 0}, .anchorMax = {1, 1},
                                            .sizeDelta = {2 * rs.pad, 2 * rs.pad}});
    auto* img = r->gameObject().AddComponent<Image>();
    img->sprite = rs.sprite;
    return img;
}

Button* PrimaryButton(std::string name, GameObject* parent, const RectLayout& layout, std::string label,
                      const char* icon) {
    return PillButton(std::move(name), parent, layout, std::move(label), icon, true);
}

Button* SecondaryButton(std::string name, GameObject* parent, const RectLayout& layout, std::string label,
                        const char* icon) {
    return PillButton(std::move(name), parent, layout, std::move(label), icon, false);
}

Button* RoundButton(std::string name, GameObject* parent, const RectLayout& layout, const char* icon, bool primary) {
    RectTransform* r = present::CreateRect(std::move(name), parent, layout);
    const present::ArtRequest face = RoundFace(layout, primary);
    auto* img = r->gameObject().AddComponent<Image>();
    img->sprite = TextureCache::Load(face.file, face.palette, face.scale);
    auto* button = r->gameObject().AddComponent<Button>();
    r->gameObject().AddComponent<game::GAEvents>();
    float s = RoundIconSize(layout);
    Picture("Icon", &r->gameObject(), IconFile(icon), At(0, 3, s, s))->raycastTarget = false;
    return button;
}

present::Image* IconOf(Button* button) {
    if (!button) return nullptr;
    // Relies on the child name "Icon" that PillButton and RoundButton give; a pill made without an
    // icon yields null.
    engine::Transform* icon = button->transform().Find("Icon");
    return icon ? icon->gameObject().GetComponent<Image>() : nullptr;
}

// Takes the drawing as 96 units across: a size of 192 gives scale 2, and 96 or less gives 1.
// Unlike PictureArt it does not measure the file.
present::ArtRequest IconArt(const char* icon, float size) { return {IconFile(icon), {}, std::max(1.f, size / 96)}; }

Sprite Icon(const char* icon, float size) {
    const present::ArtRequest r = IconArt(icon, size);
    return TextureCache::Load(r.file, r.palette, r.scale);
}

void OnClick(Button* button, std::function<void()> fn) {
    if (!button) return;
    // The sound comes before the action, and an empty fn still clicks. Each call adds one more
    // listener, so calling twice on a button plays and acts twice.
    button->onClick.AddListener([fn = std::move(fn)] {
        SoundManagerObj::PlayClick();
        if (fn) fn();
    });
}

void AnswersBack(present::Button* button, game::BackKey::Role role) {
    if (!button) return;
    button->gameObject().AddComponent<game::BackKey>()->role = role;
}

present::Image* Backdrop(std::string name, GameObject* parent) {
    RectTransform* r = FullScreen(std::move(name), parent);
    // Past the world's rectangle on every side: letterbox bars are dimmed too, and a
    // tap on them stays with the popup.
    r->sizeDelta = {kReference.x * 4, kReference.y * 4};
    auto* img = r->gameObject().AddComponent<Image>();
    img->color = Color::Hex(colors::kBackdrop);
    return img;
}

Popup Card(std::string name, GameObject* parent, const RectLayout& layout, std::string title, const char* closeName,
           int titleSize) {
    Popup p;
    p.card = present::CreateRect(std::move(name), parent, layout);
    p.root = &p.card->gameObject();
    RoundedFill("Bg", p.root, {.size = layout.sizeDelta, .radius = 32});
    // An empty title makes no label. With titleSize 60 the line's centre is 20 + 54 = 74 below the
    // card's top; on a card 900 wide it gets 660 beside a close button and 840 without one.
    if (!title.empty())
        Label("Title", p.root, std::move(title),
              Anchored({0.5f, 1}, 0, -20 - float(titleSize) * 0.9f, layout.sizeDelta.x - (closeName ? 240 : 60),
                       float(titleSize) * 1.5f),
              {.size = titleSize, .bold = true, .color = colors::kPrimary});
    if (closeName) {
        p.close = RoundButton(closeName, p.root, CloseAt(), "close", true);
        AnswersBack(p.close, game::BackKey::Role::ClosesPopup);
    }
    return p;
}

Popup CardPopup(std::string name, GameObject* parent, Vector2 cardSize, std::string title, const char* closeName,
                bool withBackdrop) {
    RectTransform* root = FullScreen(name, parent);
    root->gameObject().AddComponent<game::GAEvents>();  // "Opens" / "close" as it shows and hides
    // Made before the card so that it lies beneath it.
    if (withBackdrop) Backdrop("Backdrop", &root->gameObject());
    Popup p = Card("Card", &root->gameObject(), At(0, 0, cardSize.x, cardSize.y), std::move(title), closeName);
    // Card set root to the card itself. The popup's root has to be the full-screen group, so that
    // showing or hiding it takes the backdrop along.
    p.root = &root->gameObject();
    return p;
}

namespace {
// The lower limit of 1 keeps the division valid for a count of 0, for which Stars builds an empty
// row.
float StarStep(const RectLayout& layout, int count) { return layout.sizeDelta.x / float(std::max(1, count)); }
float StarSize(const RectLayout& layout, int count) { return std::min(StarStep(layout, count) * 0.9f, layout.sizeDelta.y); }
}  // namespace

void StarsArt(std::vector<present::ArtRequest>& art, const RectLayout& layout, int count) {
    art.push_back(PictureArt(IconFile("rate"), Vector2{StarSize(layout, count), StarSize(layout, count)}));
}

GameObject* Stars(std::string name, GameObject* parent, const RectLayout& layout, int count, int lit) {
    RectTransform* row = present::CreateRect(std::move(name), parent, layout);
    float step = StarStep(layout, count);
    float size = StarSize(layout, count);
    for (int i = 0; i < count; ++i) {
        // Centres each star in its own step: a row 300 wide with three stars has steps of 100 and
        // centres at -100, 0 and 100.
        auto* star = Picture(fmt::format("Star{}", i), &row->gameObject(), IconFile("rate"),
                             At(-layout.sizeDelta.x / 2 + step * (float(i) + 0.5f), 0, size, size));
        // lit may lie past either end: 0 or less lights none, count or more lights them all.
        star->color = i < lit ? Color::Hex(colors::kGold) : Color::Hex("#E9E1F2");
        star->raycastTarget = false;
    }
    return &row->gameObject();
}

GameObject* LockBadge(GameObject* item, const Sprite& itemShape, float badgeSize) {
    RectTransform* lock = FullScreen("Lock", item);
    auto* veil = lock->gameObject().AddComponent<Image>();
    // With the item's own sprite as its shape, the veil darkens only where the item is drawn, not
    // its whole rect.
    veil->sprite = itemShape;
    veil->color = Color::Hex("#3A2A4D");
    veil->color.a = 0.5f;
    auto* badge = Picture("Badge", &lock->gameObject(), IconFile("lock"), At(0, 30, badgeSize, badgeSize));
    badge->raycastTarget = false;
    return &lock->gameObject();
}

ProgressBar Progress(std::string name, GameObject* parent, const RectLayout& layout) {
    ProgressBar bar;
    float scale = ProgressScale(layout);
    bar.frame = present::CreateRect(std::move(name), parent, layout);
    bar.frame->gameObject().AddComponent<Image>()->sprite = TextureCache::Load("ui/progress_frame.svg", {}, scale);
    RectTransform* fillRect = FullScreen("Fill", &bar.frame->gameObject());
    bar.fill = fillRect->gameObject().AddComponent<Image>();
    bar.fill->sprite = TextureCache::Load("ui/progress_fill.svg", {}, scale);
    // A filled image shows the share given by fillAmount, so progress is one number from 0 to 1:
    // 0.25 uncovers a quarter of the width.
    bar.fill->type = present::ImageType::Filled;
    bar.fill->fillMethod = present::FillMethod::Horizontal;
    bar.fill->fillAmount = 0;
    bar.fill->raycastTarget = false;
    return bar;
}

Button* ActivityCard(std::string name, GameObject* parent, const RectLayout& layout, const char* kind) {
    std::string art = fmt::format("ui/cards/card_{}.svg", kind);
    auto* img = Picture(std::move(name), parent, art, layout, false);
    auto* button = img->gameObject().AddComponent<Button>();
    img->gameObject().AddComponent<game::GAEvents>();
    // The card starts locked in two places, here and in the "Lock" child added below; unlocking
    // has to undo both.
    button->interactable = false;
    // Locked cards keep their colours under the veil, not the button's grey.
    button->colors.disabledColor = Color::white();
    LockBadge(&img->gameObject(), img->sprite);
    return button;
}

GameObject* Character(std::string_view gender, int index, Vector2 feet, float height, int sortingOrder,
                      engine::Transform* parent) {
    GameObject* figure = BuildCharacter(
        {.gender = std::string(gender), .index = index, .height = height, .sortingOrder = sortingOrder,
         .rasterScale = CharacterRaster(height)},
        parent);
    // Local to the parent when there is one, so feet are world units only for a figure without a
    // parent or under one at the origin.
    figure->transform().SetLocalPosition({feet.x, feet.y, 0});
    if (GameObject* eyes = FindDeep(figure, "CloseEye")) eyes->AddComponent<EyeBlinkBoy>();
    figure->AddComponent<present::Animator>()->SetController(game::dances::CharacterController());
    return figure;
}

void CharacterArt(std::vector<present::ArtRequest>& art, std::string_view gender, int index, float height) {
    // Gender, index, height and raster have to match what Character passes, or the prefetch makes
    // art the figure never loads. The sorting order is left out because it changes no raster.
    scenes::CharacterArt(CharacterManifest::Load(),
                         {.gender = std::string(gender), .index = index, .height = height,
                          .rasterScale = CharacterRaster(height)},
                         art);
}

void PedestalArt(std::vector<present::ArtRequest>& art) { art.push_back({kPedestalArt}); }

GameObject* Pedestal(Vector2 feet, float width, int sortingOrder) {
    GameObject* g = GameObject::Create("Pedestal");
    // The figure's feet stand at (260, 80) of the 520 x 220 art.
    float h = width * 220.f / 520.f;
    // The art's centre is at y 110 and the feet at 80, so the sprite goes down by 30/220 of its
    // height: width 2.6 gives h = 1.1 and a shift of 0.15.
    g->transform().SetPosition({feet.x, feet.y - h * (0.5f - 80.f / 220.f), 0});
    g->AddComponent<present::SpriteRenderer>(present::SpriteDef{
        .sprite = TextureCache::Load(kPedestalArt), .order = sortingOrder, .size = Vector2{width, h}});
    return g;
}

void Pulse(Button* button, float range, float seconds) {
    if (!button) return;
    auto* pulse = button->gameObject().AddComponent<scaleEffect>();
    pulse->RangeEffect = range;
    pulse->Time_ = seconds;
}

GameObject* FindDeep(GameObject* root, std::string_view name) {
    if (!root) return nullptr;
    // Searches depth first, an object before its children, and the first match wins, so a name
    // used twice gives the one met first. root itself can be the match.
    if (root->name() == name) return root;
    for (engine::Transform* child : root->transform().children())
        if (GameObject* hit = FindDeep(&child->gameObject(), name)) return hit;
    return nullptr;
}

}  // namespace scenes::kit
