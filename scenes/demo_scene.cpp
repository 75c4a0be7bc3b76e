// The engine demo: one scene with every piece of the engine in use, laid out the way
// the game's scenes are (a world seen by an orthographic camera, an interface canvas
// above it). Object names are listed in docs/scripting.md; scripts/engine_demo.play taps and
// drags them.
//
//   world      the spa room, a towel and a soap bar (a BoxCollider2D dragged through a
//              PointerHandler), a dancing figure (character rig + Animator), sparkles
//              (ParticleSystem) and a mark layer (BakedLayer) that keeps a foam mark
//              wherever the soap is dropped
//   interface  a canvas with a CanvasScaler: a card of controls (filled images
//              animated horizontally, vertically and radially, a RawImage, wrapped
//              Text, an InputField, a ScrollRect), the "Tap me" Button (click sound
//              through an AudioSource, a Toast, a sparkle burst) and two buttons that
//              fire the figure's "Dance1" and "Dance2" triggers
#include "scenes/demo_scene.h"
#include "core/scene_names.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/time.h"
#include "platform/present/animator/animator.h"
#include "dances/dance_clips.h"
#include "platform/present/audio/audio_source.h"
#include "sounds/synth_clips.h"
#include "platform/present/baked_layer.h"
#include "platform/present/camera.h"
#include "platform/present/input.h"
#include "platform/present/particle_system.h"
#include "platform/present/physics/box_collider_2d.h"
#include "platform/present/physics/pointer_handler.h"
#include "platform/present/sprite_renderer.h"
#include "platform/present/texture_cache.h"
#include "platform/present/ui/button.h"
#include "platform/present/ui/canvas.h"
#include "platform/present/ui/canvas_scaler.h"
#include "platform/present/ui/image.h"
#include "platform/present/ui/input_field.h"
#include "platform/present/ui/raw_image.h"
#include "platform/present/ui/scroll_rect.h"
#include "platform/present/ui/text.h"
#include "platform/present/ui/toast.h"
#include "platform/present/wobble.h"
#include "platform/services/device.h"
#include "platform/store/prefs.h"
#include "scenes/kit/character_rig.h"
#include "scenes/kit/ui_kit.h"

namespace scenes {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using namespace present;
namespace kit = scenes::kit;

// The camera shows 12.8 x 7.2 world units at 16:9 (100 px a unit at 1280 x 720) and
// keeps the 12.8 across on narrower screens; the canvas follows the width at 1920
// reference units, so 150 canvas units are one world unit at every aspect.
constexpr float kHalfHeight = 3.6f;
constexpr float kHalfWidth = 6.4f;
constexpr int kRoomOrder = -1000, kMarkOrder = -500, kTowelOrder = 5, kSoapOrder = 10, kFigureOrder = 100,
              kSparkleOrder = 300;

// World sprites: the towel sits where the demo script drags the soap to (pixel 928,
// 468 at 1280 x 720).
constexpr Vector2 kTowelAt{2.88f, -1.08f};
constexpr Vector2 kSoapAt{4.0f, -2.1f};
constexpr Vector2 kSoapSize{1.15f, 0.86f};
// A smaller figure than the game's, rasterised to match so it stays sharp.
constexpr float kFigureHeight = 4.6f;
constexpr float kFigureRaster = scenes::kCharacterRasterScale * kFigureHeight / scenes::kCharacterHeight;
constexpr int kFigureIndex = 1;
constexpr float kRoomRaster = 0.7f;

// The art of the world, made on worker threads in one go before the scene takes it
// piece by piece from the cache.
void PrefetchArt() {
    std::vector<ArtRequest> art{
        {.file = "spa/room_warm.svg", .scale = kRoomRaster},
        {.file = "spa/towel.svg"},
        {.file = "spa/soap.svg"},
        {.file = "spa/particle_foam.svg"},
        {.file = "spa/particle_sparkle.svg"},
    };
    const scenes::CharacterManifest& m = scenes::CharacterManifest::Load();
    const scenes::ManifestGender* gender = m.FindGender("girl");
    const scenes::ManifestCharacter* girl = m.FindCharacter("girl", kFigureIndex);
    if (gender && girl)
        for (const scenes::ManifestPart& part : gender->parts) {
            scenes::PartArt p = scenes::ResolvePartArt(m, *girl, part);
            art.push_back({.file = std::move(p.file), .palette = std::move(p.palette), .scale = kFigureRaster});
        }
    TextureCache::Prefetch(art);
}

// Keeps 12.8 world units across on narrower screens and the room covering the view.
class DemoCameraFit : public engine::Component {
public:
    engine::Ref<SpriteRenderer> room;

    void Awake() override { camera_ = GetComponent<Camera>(); }
    void Update() override {
        Camera* cam = camera_.Get();
        if (!cam) return;
        cam->orthographicSize = std::max(kHalfHeight, kHalfWidth / cam->aspect());
        SpriteRenderer* r = room.Get();
        if (!r || !(r->sprite.size.y > 0)) return;
        const Vector2 view{2 * cam->orthographicSize * cam->aspect(), 2 * cam->orthographicSize};
        const Vector2 art = r->sprite.size;
        const float k = std::max(view.x / art.x, view.y / art.y);
        r->size = Vector2{art.x * k, art.y * k};
    }

private:
    engine::Ref<Camera> camera_;
};

// Follows the pointer while pressed; on release it wobbles and leaves a foam mark in
// the mark layer.
class DemoDragger : public engine::Component, public PointerHandler {
public:
    engine::Ref<BakedLayer> marks;
    Sprite foam;

    void OnMouseDown() override {
        if (Camera* cam = Camera::main()) grab_ = transform().position().xy() - cam->ScreenToWorldPoint(Input::pointerPosition());
    }
    void OnMouseDrag() override {
        if (Camera* cam = Camera::main()) transform().SetPosition(cam->ScreenToWorldPoint(Input::pointerPosition()) + grab_);
    }
    void OnMouseUp() override {
        engine::Log::Line("Demo: Sponge dropped");
        if (auto* w = GetComponent<Wobble>()) w->Kick(0.12f);
        BakedLayer* layer = marks.Get();
        if (!layer || !foam) return;
        // A stamp made for the bake and gone after it: the layer keeps its pixels.
        GameObject* stamp = GameObject::Create("Stamp");
        stamp->transform().SetPosition(transform().position() + Vector3{0, -0.25f, 0});
        stamp->transform().SetLocalRotation(float(++drops_ * 47 % 360));
        auto* sr = stamp->AddComponent<SpriteRenderer>(
            SpriteDef{.sprite = foam, .color = Color::Hex("#B9D3FFE0"), .size = Vector2{0.9f, 0.9f}});
        sr->SetEnabled(false);  // drawn into the layer only, not in this frame's world pass
        layer->Bake(*sr);
        GameObject::Destroy(stamp);
    }

private:
    Vector2 grab_;
    int drops_ = 0;
};

// Keeps the filled images and the raw image moving.
class DemoAnimate : public engine::Component {
public:
    engine::Ref<Image> bar, star, ring;
    engine::Ref<RawImage> raw;
    engine::Ref<Text> barLabel;

    void Update() override {
        const float t = float(engine::Time::time);
        if (Image* b = bar.Get()) {
            b->fillAmount = 0.5f + 0.45f * std::sin(t * 1.2f - 0.6f);
            if (Text* l = barLabel.Get()) l->text = fmt::format("{}%", int(std::lround(b->fillAmount * 100)));
        }
        if (Image* s = star.Get()) s->fillAmount = std::fmod(0.15f + t * 0.2f, 1.f);
        if (Image* r = ring.Get()) r->fillAmount = std::fmod(0.25f + t * 0.3f, 1.f);
        // The raw image pans along the shelves.
        if (RawImage* r = raw.Get()) r->uvRect.x = 0.72f + 0.06f * std::sin(t * 0.8f);
    }
};

kit::TextStyle Small(const char* colour = kit::colors::kText) { return {.size = 26, .color = colour}; }

GameObject* WorldSprite(const char* name, const Sprite& sprite, Vector2 at, Vector2 size, int order) {
    GameObject* g = GameObject::Create(name);
    g->transform().SetPosition(at);
    g->AddComponent<SpriteRenderer>(SpriteDef{.sprite = sprite, .order = order, .size = size});
    return g;
}

// The world: room, mark layer, towel, soap, figure, sparkles.
struct World {
    Animator* figure = nullptr;
    ParticleSystem* sparkles = nullptr;
};

World BuildWorld() {
    World w;
    GameObject* camera = GameObject::Create("Main Camera");
    camera->transform().SetPosition({0, 0, -10});
    auto* cam = camera->AddComponent<Camera>();
    cam->orthographicSize = kHalfHeight;
    cam->background = Color::Hex(kit::colors::kWarmTop);
    GameObject* room = WorldSprite("Room", TextureCache::Load("spa/room_warm.svg", {}, kRoomRaster), {0, 0},
                                   {2 * kHalfWidth, 2 * kHalfHeight}, kRoomOrder);
    camera->AddComponent<DemoCameraFit>()->room = room->GetComponent<SpriteRenderer>();
    auto* marks = GameObject::Create("Marks")->AddComponent<BakedLayer>(
        BakedLayerDef{.area = {-kHalfWidth, -kHalfHeight, 2 * kHalfWidth, 4}, .pixelsPerUnit = 100, .order = kMarkOrder});
    WorldSprite("Target", TextureCache::Load("spa/towel.svg"), kTowelAt, {1.7f, 1.15f}, kTowelOrder);

    GameObject* soap = WorldSprite("Sponge", TextureCache::Load("spa/soap.svg"), kSoapAt, kSoapSize, kSoapOrder);
    soap->AddComponent<BoxCollider2D>(BoxColliderDef{.size = kSoapSize});
    auto* wobble = soap->AddComponent<Wobble>();
    wobble->amplitude = 0.04f;
    wobble->damping = 1.5f;
    auto* drag = soap->AddComponent<DemoDragger>();
    drag->marks = marks;
    drag->foam = TextureCache::Load("spa/particle_foam.svg");

    GameObject* girl = scenes::BuildCharacter({.gender = "girl",
                                               .index = kFigureIndex,
                                               .height = kFigureHeight,
                                               .sortingOrder = kFigureOrder,
                                               .rasterScale = kFigureRaster});
    girl->transform().SetPosition({0.1f, -3.25f});
    w.figure = girl->AddComponent<Animator>();
    w.figure->SetController(game::dances::CharacterController());

    GameObject* sparkles = GameObject::Create("Sparkles");
    w.sparkles = sparkles->AddComponent<ParticleSystem>();
    ParticleSystem& ps = *w.sparkles;
    ps.sprite = TextureCache::Load("spa/particle_sparkle.svg");
    ps.playOnAwake = false;
    ps.looping = false;
    ps.rateOverTime = 0;
    ps.startLifetime = {0.6f, 1.1f};
    ps.startSpeed = {1.5f, 3.5f};
    ps.startSize = {0.16f, 0.34f};
    ps.endSizeFactor = 0.3f;
    ps.gravity = {0, -4};
    ps.sortingOrder = kSparkleOrder;
    return w;
}

// The card of interface controls on the left.
void BuildControlsCard(GameObject* canvas) {
    const float w = 560, h = 1000;
    kit::Popup card = kit::Card("Controls", canvas, kit::Anchored({0, 0.5f}, 36 + w / 2, 0, w, h), "");
    GameObject* c = card.root;
    kit::Label("Title", c, "Interface", kit::Anchored({0.5f, 1}, 0, -56, w - 80, 70),
               {.size = 48, .bold = true, .color = kit::colors::kSecondary});
    auto* animate = canvas->AddComponent<DemoAnimate>();

    // Horizontal fill: the progress bar of the art, with its percentage.
    kit::ProgressBar bar = kit::Progress("Bar", c, kit::Anchored({0.5f, 1}, -40, -150, 400, 52));
    animate->bar = bar.fill;
    animate->barLabel = kit::Label("BarValue", c, "", kit::Anchored({0.5f, 1}, 200, -150, 100, 52),
                                   {.size = 30, .bold = true, .color = kit::colors::kPrimary});

    // Vertical fill (a star filling up), radial fill (a ring sweeping) and a raw image.
    const float row = -300, cell = 150;
    Image* starBack = kit::Picture("StarBack", c, "ui/icons/rate.svg", kit::Anchored({0.5f, 1}, -170, row, cell, cell));
    starBack->color = Color::Hex("#E9E1F2");
    starBack->raycastTarget = false;
    Image* star = kit::Picture("Star", c, "ui/icons/rate.svg", kit::Anchored({0.5f, 1}, -170, row, cell, cell));
    star->color = Color::Hex(kit::colors::kGold);
    star->type = ImageType::Filled;
    star->fillMethod = FillMethod::Vertical;
    star->fillOrigin = FillOrigin::Bottom;
    star->raycastTarget = false;
    animate->star = star;

    // A disc made at run time, pale behind, violet sweeping over it.
    const Sprite disc = kit::RoundedRect({.size = {cell - 20, cell - 20}, .radius = (cell - 20) / 2, .shadow = false}).sprite;
    auto discImage = [&](const char* name, const char* colour) {
        auto* img = CreateRect(name, c, kit::Anchored({0.5f, 1}, 0, row, cell - 20, cell - 20))
                        ->gameObject()
                        .AddComponent<Image>();
        img->sprite = disc;
        img->color = Color::Hex(colour);
        img->raycastTarget = false;
        return img;
    };
    discImage("RingBack", "#E9E1F2");
    Image* ring = discImage("Ring", kit::colors::kSecondary);
    ring->type = ImageType::Filled;
    ring->fillMethod = FillMethod::Radial360;
    ring->fillOrigin = FillOrigin::Radial::Top;
    animate->ring = ring;

    RectTransform* rawRect = CreateRect("Raw", c, kit::Anchored({0.5f, 1}, 170, row, cell, cell));
    auto* raw = rawRect->gameObject().AddComponent<RawImage>();
    // A close-up of the room's shelves: any texture will do (the room has no border to
    // trim, so its texture is the whole frame, as a raw image expects).
    raw->texture = TextureCache::Load("spa/room_warm.svg", {}, kRoomRaster).texture;
    raw->uvRect = {0.72f, 0.08f, 0.2f, 0.36f};
    raw->raycastTarget = false;
    animate->raw = raw;
    const char* names[] = {"vertical", "radial", "raw image"};
    for (int i = 0; i < 3; ++i)
        kit::Label(fmt::format("Caption{}", i), c, names[i],
                   kit::Anchored({0.5f, 1}, -170 + 170 * float(i), row - 100, 160, 40), Small());

    kit::Label("About", c,
               "Text wraps inside its rectangle and stays sharp at every screen size.",
               kit::Anchored({0.5f, 1}, 0, -500, w - 90, 110), {.size = 30, .alignment = TextAnchor::MiddleLeft});

    // A name field: tap it and type.
    RectTransform* field = CreateRect("NameField", c, kit::Anchored({0.5f, 1}, 0, -630, w - 90, 100));
    kit::RoundedFill("Bg", &field->gameObject(),
                     {.size = {w - 90, 100}, .radius = 30, .outline = "#C9B8E8", .outlineWidth = 3, .shadow = false});
    auto* input = field->gameObject().AddComponent<InputField>();
    input->characterLimit = 16;
    const present::RectLayout inside{.anchorMin = {0, 0}, .anchorMax = {1, 1}, .sizeDelta = {-56, 0}};
    input->textComponent = kit::Label("Text", &field->gameObject(), "", inside,
                                      {.size = 34, .alignment = TextAnchor::MiddleLeft});
    Text* hint = kit::Label("Placeholder", &field->gameObject(), "Type a name...", inside,
                            {.size = 34, .alignment = TextAnchor::MiddleLeft});
    hint->color.a = 0.45f;
    input->placeholder = hint;
    input->onEndEdit.AddListener([](const std::string& name) { engine::Log::Line(fmt::format("Demo: name \"{}\"", name)); });

    // A strip of swatches wider than its view: drag it sideways.
    kit::Label("ScrollHint", c, "Drag the swatches", kit::Anchored({0.5f, 1}, 0, -735, w - 90, 40), Small());
    RectTransform* view = CreateRect("Swatches", c, kit::Anchored({0.5f, 1}, 0, -850, w - 90, 150));
    kit::RoundedFill("Bg", &view->gameObject(), {.size = {w - 90, 150}, .radius = 30, .fill = "#F6F1FC", .shadow = false});
    auto* scroll = view->gameObject().AddComponent<ScrollRect>();
    scroll->vertical = false;
    const char* swatches[] = {"#FF5C8A", "#7C5CFF", "#FFC93C", "#5CC8A8", "#FF9F5C",
                              "#5CA8FF", "#C95CFF", "#FFE0C8", "#8D5524", "#3A2A4D"};
    const float step = 120, span = step * float(std::size(swatches)) + 20;
    RectTransform* content = CreateRect("Content", &view->gameObject(),
                                        {.anchorMin = {0, 0.5f}, .anchorMax = {0, 0.5f}, .pivot = {0, 0.5f},
                                         .sizeDelta = {span, 150}});
    scroll->content = content;
    for (size_t i = 0; i < std::size(swatches); ++i) {
        RectTransform* dot = CreateRect(fmt::format("Swatch{}", i), &content->gameObject(),
                                        {.anchorMin = {0, 0.5f}, .anchorMax = {0, 0.5f},
                                         .anchoredPosition = {20 + step * float(i) + 50, 0}, .sizeDelta = {100, 100}});
        Image* img = kit::RoundedFill("Dot", &dot->gameObject(),
                                      {.size = {100, 100}, .radius = 50, .outline = kit::colors::kText, .outlineWidth = 3,
                                       .shadow = false});
        img->color = Color::Hex(swatches[i]);
    }
}

void buildDemo(engine::Scene&) {
    PrefetchArt();
    World world = BuildWorld();

    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<RectTransform>();
    auto* scaler = canvas->AddComponent<CanvasScaler>();
    scaler->referenceResolution = kit::kReference;
    scaler->matchWidthOrHeight = 0;
    canvas->AddComponent<Canvas>();
    auto* sound = canvas->AddComponent<AudioSource>();
    sound->playOnAwake = false;
    BuildControlsCard(canvas);

    // "Tap me": a click sound, a toast, sparkles from the button, a count in the prefs.
    Button* play = kit::PrimaryButton("PlayBtn", canvas, kit::Anchored({0.5f, 1}, 0, -110, 420, 140), "Tap me", "play");
    engine::Ref<AudioSource> soundRef = sound;
    engine::Ref<ParticleSystem> sparkles = world.sparkles;
    engine::Ref<RectTransform> playRect = play->GetComponent<RectTransform>();
    play->onClick.AddListener([soundRef, sparkles, playRect] {
        const int taps = store::Prefs::GetInt("DemoTaps") + 1;
        store::Prefs::SetInt("DemoTaps", taps);
        engine::Log::Line("Demo: PlayBtn clicked");
        // The clip is made at the first click, not at start.
        if (AudioSource* s = soundRef.Get()) s->PlayOneShot(game::SynthClips::Get("click"));
        Toast::Show(taps == 1 ? "Tapped once" : fmt::format("Tapped {} times", taps));
        ParticleSystem* ps = sparkles.Get();
        Camera* cam = Camera::main();
        RectTransform* r = playRect.Get();
        if (!ps || !cam || !r) return;
        ps->transform().SetPosition(cam->ScreenToWorldPoint(r->screenRect().center()));
        ps->Emit(28);
    });

    // The figure's card: two dances.
    const float cw = 560, ch = 300;
    kit::Popup card = kit::Card("FigureCard", canvas, kit::Anchored({1, 1}, -36 - cw / 2, -36 - ch / 2, cw, ch), "");
    kit::Label("Title", card.root, "Figure", kit::Anchored({0.5f, 1}, 0, -56, cw - 80, 70),
               {.size = 48, .bold = true, .color = kit::colors::kSecondary});
    engine::Ref<Animator> figure = world.figure;
    const char* dances[] = {"Dance1", "Dance2"};
    for (int i = 0; i < 2; ++i) {
        Button* b = kit::SecondaryButton(dances[i], card.root, kit::Anchored({0.5f, 0}, -125 + 250 * float(i), 95, 230, 100),
                                         fmt::format("Dance {}", i + 1));
        b->onClick.AddListener([figure, soundRef, trigger = std::string(dances[i])] {
            if (Animator* a = figure.Get()) a->SetTrigger(trigger);
            if (AudioSource* s = soundRef.Get()) s->PlayOneShot(game::SynthClips::Get("tap"));
            engine::Log::Line("Demo: " + trigger);
        });
    }

    // What to do with the world objects, over the floor on the right.
    RectTransform* hint = CreateRect("DragHintPill", canvas, kit::Anchored({1, 0.5f}, -36 - cw / 2, -40, cw, 76));
    kit::RoundedFill("Bg", &hint->gameObject(), {.size = {cw, 76}, .radius = 38})->color.a = 0.92f;
    kit::Label("DragHint", &hint->gameObject(), "Drag the soap onto the towel",
               {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .sizeDelta = {-40, 0}}, {.size = 32, .bold = true})
        ->wrap = false;
}

}  // namespace

void RegisterDemoScene() {
    if (engine::SceneManager::IsRegistered(game::SceneName::EngineDemo)) return;
    engine::SceneManager::Register(game::SceneName::EngineDemo, 99, buildDemo);
}

}  // namespace scenes
