// The spa scene of the girl ("3.FemaleSPA") and of the boy ("3.MaleSPA").
//
// Layout, in world units of the camera fit (12.8 across; 7.2 high at 16:9, 9.6 at 4:3):
// the chosen figure, 11 units tall, with its face centre at (0, 0.35), so the head and
// shoulders fill the middle; the tool strip in a white tray at the bottom (canvas);
// the stage bar at the top; the tool waiting at the right of the face, the fruit plate
// at its left; Next at the bottom right once the steamer is done, Home at the top left.
//
// Two roots carry the numbers the spa code works in. "ToolRoot" (scale 0.01, so one
// local unit is 1/100 world unit) holds the tools: scale 100 is their normal size and
// the work area box (-159..163 x -34..357 local) covers the face. "FaceRoot" (the face
// centre, scale 0.01) holds the face hit area, the marks, the water drops and the fruit
// slices: marks at scale 100 are about a finger wide, a jump of 40 is a small hop. The
// canvas transform has the scale of a camera-space canvas (1 / 150, as 150 canvas units
// are one world unit), so the tool buttons' bob of 0.25 world units reads right, and
// the strip's canvas units hold a page of three buttons per 1500.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "core/char_selection_obj.h"
#include "core/eye_blink_boy.h"
#include "core/indi_false.h"
#include "core/next_btn_obj.h"
#include "core/scale_effect.h"
#include "platform/engine/game_object.h"
#include "platform/engine/random.h"
#include "platform/engine/time.h"
#include "platform/present/audio/audio_source.h"
#include "sounds/synth_clips.h"
#include "platform/present/particle_system.h"
#include "platform/present/physics/box_collider_2d.h"
#include "platform/present/sprite_renderer.h"
#include "platform/present/texture_cache.h"
#include "platform/present/ui/canvas.h"
#include "platform/present/ui/rect_mask_2d.h"
#include "scenes/kit/character_manifest.h"
#include "scenes/kit/activity_exits.h"
#include "scenes/kit/character_rig.h"
#include "scenes/kit/look_items.h"
#include "scenes/kit/ui_kit.h"
#include "scenes/spa_scenes.h"
#include "spa/drag_hint.h"
#include "spa/female_spa_obj.h"
#include "spa/male_mask_over.h"
#include "spa/male_spa_obj.h"
#include "spa/mark_layer.h"
#include "spa/mask_over.h"
#include "spa/tool_jump.h"

using namespace game;

namespace scenes {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Rect;
using engine::Ref;
using engine::Transform;
using engine::Vector2;
using engine::Vector3;
using present::Button;
using present::Image;
using present::RectTransform;
using present::Sprite;
using present::SpriteDef;
using present::SpriteRenderer;
using present::TextureCache;

// --- numbers of the layout -----------------------------------------------------------

constexpr float kFigureHeight = 11;
constexpr float kFrameToWorld = kFigureHeight / 1000;  // the rig's 600 x 1000 frame
constexpr float kFigureRaster = 1.1f;                  // sharp at 720p, the figure's size on screen
constexpr Vector2 kFaceCentre{0, 0.35f};
constexpr float kLocalUnit = 0.01f;                    // ToolRoot and FaceRoot
constexpr float kToolRootBelowFace = 1.78f;            // centres the work area on the face
constexpr Vector2 kToolHome{3.85f, -0.55f};            // world
constexpr Vector2 kPlateAt{-3.95f, -0.75f};
constexpr float kPlateSize = 2.5f;
constexpr float kToolSize = 2.0f;                      // world, at scale 100
constexpr float kFoamSize = 0.62f;
constexpr float kMaskMarkSize = 0.5f;
// The opaque middle of each mark's art (its radius over the art's width): the bubble
// of particle_foam.svg with its outline, the body of mask_mark.svg.
constexpr float kFoamCore = 0.40f;
constexpr float kMaskMarkCore = 0.32f;
constexpr float kSliceSize = 0.98f;
constexpr float kDropSize = 0.5f;
constexpr Vector2 kSteamerAt{3.05f, -1.05f};           // right of the chin, where the tools wait
constexpr float kSteamerSize = 1.7f;

// Sorting orders: the figure's parts take base + part index (a girl 31, a boy 21);
// the shared face overlays sit in their part's slot; tools stay under 50, the order a
// held tool takes.
constexpr int kFigureOrder = 10;
constexpr int kPlateOrder = 43;
constexpr int kSliceOrder = 44;
constexpr int kToolOrder = 45;
constexpr int kSteamOrder = 46;
constexpr int kJetOrder = 52;
constexpr int kHintOrder = 60;

// Canvas (1920 reference units across).
constexpr float kCanvasPerWorld = kit::kUnitsPerWorld;
constexpr float kButtonGap = 360;  // between the buttons of a page
constexpr float kButtonSize = 200;
constexpr float kTrayWidth = 1060;
constexpr float kTrayHeight = 250;
constexpr float kTrayY = 150;  // above the bottom edge

struct ToolDef {
    const char* name;    // object name (scripts press it)
    const char* art;     // assets/spa/...
    Vector2 pivot;       // the point that follows the finger, 0..1, y up
    bool jet = false;    // a shower: water jet as first child
};

// AllObjs, by the index the buttons Btn0..Btn4 pass.
const std::array<ToolDef, 5> kTools{{
    {"Soap", "spa/soap.svg", {0.5f, 0.46f}},
    {"Shower", "spa/shower.svg", {0.69f, 0.70f}, true},
    {"Towel", "spa/towel.svg", {0.5f, 0.5f}},
    {"MaskBrush", "spa/mask_brush.svg", {0.87f, 0.85f}},
    {"Shower2", "spa/rinse_shower.svg", {0.69f, 0.70f}, true},
}};

struct Look {
    bool male;
    const char* gender;
    int maskVariant;  // of the "mask" palette: green for her, blue for him
};

// --- scene-only behaviours --------------------------------------------------------------

// A character slot of AllChrctrs: the figure is built the first time the slot is shown,
// so only the chosen one is ever rasterised.
class LazyFigure : public engine::Component {
public:
    std::string gender;
    int index = 0;

    void Awake() override {
        GameObject* figure = BuildCharacter({.gender = gender,
                                             .index = index,
                                             .height = kFigureHeight,
                                             .sortingOrder = kFigureOrder,
                                             .rasterScale = kFigureRaster},
                                            &transform());
        if (GameObject* eyes = kit::FindDeep(figure, "CloseEye")) eyes->AddComponent<EyeBlinkBoy>();
    }
};

// How a tool button looks for its stage: the current one gold and bright, finished
// ones with a tick, the ones to come faded. The fruit button shows the plate of this
// visit.
class ToolButtonLook : public engine::Component {
public:
    Ref<SpaObj> spa;
    int stage = 0;
    Ref<Image> back;
    Ref<Image> icon;
    Ref<GameObject> tick;
    std::vector<Ref<GameObject>> fruitIcons;  // by FruitsNum
    Sprite current, done, waiting;

    void Update() override {
        const SpaObj* s = spa.Get();
        Image* bg = back.Get();
        if (!s || !bg) return;
        // The steamer never hands over to a next stage: it is finished once all are.
        const bool finished = stage < s->BtnCount || s->allDone();
        const bool now = stage == s->BtnCount && !finished;
        bg->sprite = now ? current : finished ? done : waiting;
        if (Image* i = icon.Get()) i->color.a = now || finished ? 1.f : 0.55f;
        if (GameObject* t = tick.Get()) t->SetActive(finished);
        for (size_t k = 0; k < fruitIcons.size(); ++k)
            if (GameObject* f = fruitIcons[k].Get()) {
                f->SetActive(int(k) == s->FruitsNum);
                if (auto* img = f->GetComponent<Image>()) img->color.a = now || finished ? 1.f : 0.55f;
            }
    }
};

// Fades the steamer in while its steam plays and out once the steam is gone.
class ShownWhileSteaming : public engine::Component {
public:
    Ref<present::ParticleSystem> steam;
    static constexpr float kFadePerSecond = 4;

    void Update() override {
        auto* sr = GetComponent<SpriteRenderer>();
        const present::ParticleSystem* ps = steam.Get();
        if (!sr || !ps) return;
        const float target = ps->isPlaying() ? 1.f : 0.f;
        const float step = kFadePerSecond * engine::Time::deltaTime;
        sr->color.a = sr->color.a < target ? std::min(target, sr->color.a + step) : std::max(target, sr->color.a - step);
    }
};

// --- builders ------------------------------------------------------------------------

const ManifestGender& GenderOf(const Look& look) {
    static const ManifestGender none;
    const ManifestGender* g = CharacterManifest::Load().FindGender(look.gender);
    return g ? *g : none;
}

int PartOrder(const Look& look, std::string_view part) {
    const auto& parts = GenderOf(look).parts;
    for (size_t i = 0; i < parts.size(); ++i)
        if (parts[i].object == part) return kFigureOrder + int(i);
    return kFigureOrder + int(parts.size());
}

// A frame point of the figure in the world.
Vector2 FrameToWorld(Vector2 frame) {
    return {kFaceCentre.x + (frame.x - 300) * kFrameToWorld, kFaceCentre.y + (250 - frame.y) * kFrameToWorld};
}

// A point in world units as a local position under FaceRoot / ToolRoot.
Vector3 Local(Vector2 world, Vector2 root) { return {(world.x - root.x) / kLocalUnit, (world.y - root.y) / kLocalUnit, 0}; }

GameObject* WorldSprite(std::string name, Transform* parent, Sprite sprite, Vector2 size, int order) {
    GameObject* g = GameObject::Create(std::move(name), parent);
    g->AddComponent<SpriteRenderer>(SpriteDef{.sprite = sprite, .order = order, .size = size});
    return g;
}

// A whole-frame overlay of the rig (dirt, dark circles, the finished mask), shared by
// the three figures: these parts carry no skin or hair colour.
GameObject* FaceOverlay(const Look& look, const char* part, int variant) {
    auto sprites = VariantSprites(look.gender, part, 0, kFigureHeight, kFigureRaster);
    Sprite sprite = sprites.empty() ? Sprite{} : sprites[size_t(std::min<int>(variant, int(sprites.size()) - 1))];
    GameObject* g = GameObject::Create(part);
    const ManifestPart* p = GenderOf(look).FindPart(part);
    const Vector2 joint = FrameToWorld(p ? p->pivot : Vector2{300, 410});
    g->transform().SetPosition({joint.x, joint.y, 0});
    g->AddComponent<SpriteRenderer>(SpriteDef{.sprite = sprite, .order = PartOrder(look, part)});
    return g;
}

// "#RRGGBB" mixed with white by `amount` (0..1).
std::string Lighten(const std::string& hex, float amount) {
    const engine::Color c = engine::Color::Hex(hex.c_str());
    auto mix = [amount](float v) { return int(std::lround((v + (1 - v) * amount) * 255)); };
    return fmt::format("#{:02X}{:02X}{:02X}", mix(c.r), mix(c.g), mix(c.b));
}

constexpr const char* kMarkCentre = "#B4E09B";  // mask_mark.svg's lightest stop

// The clay's colours: body, shade, and the light centre of a mark's gradient (the art
// lightens the body by a quarter there), so a recoloured mark has no green left in it.
present::Palette MaskPalette(const Look& look) {
    const auto* variants = CharacterManifest::Load().FindPalette("mask");
    if (!variants || variants->empty()) return {};
    const auto& c = (*variants)[size_t(std::min<int>(look.maskVariant, int(variants->size()) - 1))];
    return {{"#9BD67A", c.first}, {"#7FBF5E", c.second}, {kMarkCentre, Lighten(c.first, 0.25f)}};
}

// A mark of lather or clay: each copy turned and sized a little differently, so a
// stroke reads as foam rather than a row of stamps.
present::AudioSource* Sound(const char* name, GameObject* parent, const char* clip, bool loop) {
    GameObject* g = GameObject::Create(name, &parent->transform());
    auto* s = g->AddComponent<present::AudioSource>();
    s->clip = game::SynthClips::Get(clip);
    s->loop = loop;
    s->playOnAwake = false;
    return s;
}

present::ParticleSystem* WaterJet(GameObject* tool) {
    GameObject* g = GameObject::Create("Jet", &tool->transform());
    auto* ps = g->AddComponent<present::ParticleSystem>();
    ps->sprite = TextureCache::Load("spa/particle_drop.svg");
    ps->playOnAwake = false;
    ps->looping = true;
    ps->rateOverTime = 70;
    ps->startLifetime = {0.3f, 0.5f};
    ps->startSpeed = {2.4f, 3.4f};
    ps->startSize = {0.16f, 0.26f};
    ps->endSizeFactor = 0.7f;
    ps->direction = 292;
    ps->spread = 30;
    ps->gravity = {0, -6};
    ps->startColor = {1, 1, 1, 1};
    ps->sortingOrder = kJetOrder;
    return ps;
}

present::ParticleSystem* Steam(GameObject* button) {
    GameObject* g = GameObject::Create("Steam", &button->transform());
    g->transform().SetPosition({kSteamerAt.x - 0.42f, kSteamerAt.y + 0.45f, 0});  // the nozzle
    auto* ps = g->AddComponent<present::ParticleSystem>();
    ps->sprite = TextureCache::Load("spa/particle_steam.svg", {}, 2);
    ps->playOnAwake = false;
    ps->looping = true;
    ps->rateOverTime = 22;
    ps->startLifetime = {1.5f, 2.1f};
    ps->startSpeed = {1.5f, 2.3f};
    ps->startSize = {0.6f, 1.0f};
    ps->endSizeFactor = 2.4f;
    ps->direction = 152;
    ps->spread = 24;
    ps->gravity = {0, 0.4f};
    ps->startColor = {1, 1, 1, 0.8f};
    ps->sortingOrder = kSteamOrder;

    // The steamer itself, beside the face while it steams.
    GameObject* device = WorldSprite("SteamerDevice", nullptr, TextureCache::Load("spa/steamer.svg", {}, 1.2f),
                                     {kSteamerSize, kSteamerSize}, kSteamOrder - 1);
    device->transform().SetPosition({kSteamerAt.x, kSteamerAt.y, 0});
    auto* sr = device->GetComponent<SpriteRenderer>();
    sr->flipX = true;  // the nozzle towards the face
    sr->color = Color::clear();
    device->AddComponent<ShownWhileSteaming>()->steam = ps;
    return ps;
}

Button* ToolButton(std::string name, GameObject* container, int stage, const char* art, SpaObj* spa,
                   bool lastAlone = false, const present::Palette& palette = {}) {
    // Three to a page, side by side; the steamer, alone on the last page, in its middle.
    const int page = stage / SpaObj::kButtonsPerPage;
    const int slot = lastAlone ? 1 : stage % SpaObj::kButtonsPerPage;
    const float x = float(page) * SpaObj::kPageWidth + float(slot - 1) * kButtonGap;
    RectTransform* r = present::CreateRect(std::move(name), container, kit::At(x, 0, kButtonSize, kButtonSize));
    auto* back = r->gameObject().AddComponent<Image>();
    auto* button = r->gameObject().AddComponent<Button>();
    button->colors.disabledColor = Color::white();  // the look below shows the state
    button->interactable = stage == 0;

    auto* look = r->gameObject().AddComponent<ToolButtonLook>();
    look->spa = spa;
    look->stage = stage;
    look->back = back;
    look->current = TextureCache::Load("spa/tool_button_active.svg");
    look->done = TextureCache::Load("spa/tool_button_normal.svg");
    look->waiting = TextureCache::Load("spa/tool_button_disabled.svg");
    back->sprite = stage == 0 ? look->current : look->waiting;
    if (art) {
        Image* icon = kit::Picture("Icon", &r->gameObject(), art, kit::At(0, 0, 150, 150));
        if (!palette.empty()) icon->sprite = TextureCache::Load(art, palette, 1.5f);
        icon->raycastTarget = false;
        look->icon = icon;
    }

    RectTransform* tick = present::CreateRect("Tick", &r->gameObject(), kit::At(70, 70, 70, 70));
    auto* badge = tick->gameObject().AddComponent<Image>();
    badge->sprite = TextureCache::Load("ui/button_circle_primary.svg");
    badge->raycastTarget = false;
    kit::Picture("Icon", &tick->gameObject(), "ui/icons/confirm.svg", kit::At(0, 2, 46, 46))->raycastTarget = false;
    tick->gameObject().SetActive(false);
    look->tick = &tick->gameObject();
    return button;
}

void Build(const Look& look) {
    kit::Frame f = kit::BuildFrame(look.male ? kit::Theme::Cool : kit::Theme::Warm,
                                   look.male ? "spa/room_cool.svg" : "spa/room_warm.svg");
    f.canvas->transform().SetLocalScale({1 / kCanvasPerWorld, 1 / kCanvasPerWorld, 1});
    GameObject* canvas = f.canvas;

    GameObject* controller = GameObject::Create("SpaController");
    SpaObj* spa = look.male ? static_cast<SpaObj*>(controller->AddComponent<MaleSPAObj>())
                            : static_cast<SpaObj*>(controller->AddComponent<FemaleSPAObj>());

    // The figures, built when shown.
    GameObject* figures = GameObject::Create("Characters");
    const Vector2 feet = FrameToWorld({300, 1000});
    const int count = std::max(1, CharacterManifest::Load().CharacterCount(look.gender));
    for (int i = 0; i < count; ++i) {
        GameObject* slot = GameObject::Create(std::string(look.male ? "Boy" : "Girl") + std::to_string(i),
                                              &figures->transform());
        slot->transform().SetPosition({feet.x, feet.y, 0});
        auto* lazy = slot->AddComponent<LazyFigure>();
        lazy->gender = look.gender;
        lazy->index = i;
        // The stored look, put on once the figure is there.
        const kit::LookArt art{.character = i, .height = kFigureHeight, .rasterScale = kFigureRaster};
        if (look.male) kit::FillMaleLook(*slot->AddComponent<game::MaleController>(), art);
        else kit::FillFemaleLook(*slot->AddComponent<game::FemaleController>(), art);
        slot->SetActive(false);
        spa->AllChrctrs.push_back(slot);
    }

    // What the treatment changes on the face.
    GameObject* dust = FaceOverlay(look, "FaceDust", 0);
    GameObject* circles = FaceOverlay(look, "DarkCircles", 0);
    GameObject* mask = FaceOverlay(look, "FaceMask", look.maskVariant);
    mask->SetActive(false);
    spa->FaceDust = dust;
    spa->DarkCircles = circles;
    spa->FaceMask = mask;

    GameObject* face = GameObject::Create("FaceRoot");
    face->transform().SetPosition({kFaceCentre.x, kFaceCentre.y, 0});
    face->transform().SetLocalScale({kLocalUnit, kLocalUnit, 1});
    const ManifestAnchors& anchors = GenderOf(look).anchors;

    GameObject* drops = GameObject::Create("WaterDrops", &face->transform());
    for (size_t i = 0; i < anchors.waterDrops.size(); ++i) {
        const Vector3 d = anchors.waterDrops[i];
        GameObject* drop = WorldSprite("Drop" + std::to_string(i), &drops->transform(),
                                       TextureCache::Load("spa/particle_drop.svg"),
                                       {kDropSize * d.z, kDropSize * d.z}, PartOrder(look, "WaterDrops"));
        drop->transform().SetLocalPosition(Local(FrameToWorld(d.xy()), kFaceCentre));
        drop->transform().SetLocalScale({1 / kLocalUnit, 1 / kLocalUnit, 1});
        drop->GetComponent<SpriteRenderer>()->color = Color::clear();
    }
    spa->WaterDrops = drops;

    // The marks and the hit area that makes them, over the face box.
    const Rect box = anchors.faceBox;  // frame units, top-left corner, y down
    const Vector2 boxMin = FrameToWorld({box.x, box.y + box.height});
    const Vector2 boxMax = FrameToWorld({box.x + box.width, box.y});
    const Vector3 lo = Local(boxMin, kFaceCentre), hi = Local(boxMax, kFaceCentre);

    GameObject* place = GameObject::Create("MaskPlace", &face->transform());
    auto* layer = place->AddComponent<MarkLayer>();
    const float margin = std::max(kFoamSize, kMaskMarkSize * MaskOverBase::kMaskScale / 100) / kLocalUnit;
    layer->area = {lo.x - margin, lo.y - margin, hi.x - lo.x + 2 * margin, hi.y - lo.y + 2 * margin};
    layer->sortingOrder = PartOrder(look, "Foam");
    spa->MaskPlace = place;

    GameObject* faceCol = GameObject::Create("FaceCol", &face->transform());
    faceCol->AddComponent<present::BoxCollider2D>(present::BoxColliderDef{
        .size = {hi.x - lo.x, hi.y - lo.y}, .offset = {(lo.x + hi.x) / 2, (lo.y + hi.y) / 2}, .isTrigger = true,
        .order = -10});
    MaskOverBase* painter = look.male ? static_cast<MaskOverBase*>(faceCol->AddComponent<MaleMaskOver>())
                                      : static_cast<MaskOverBase*>(faceCol->AddComponent<MaskOver>());
    painter->MaskPlace = &place->transform();
    // Marks are drawn over their whole frame by the mark layer: load them untrimmed.
    painter->FoamTemplate = {"Foam", TextureCache::Load("spa/particle_foam.svg", {}, 1.6f, present::Trim::No),
                             kFoamSize, kFoamCore};
    painter->MaskTemplate = {"MaskMark",
                             TextureCache::Load(std::string("characters/") + look.gender + "/mask_mark.svg",
                                                MaskPalette(look), 1.6f, present::Trim::No),
                             kMaskMarkSize, kMaskMarkCore};
    painter->ReserveMarks();
    faceCol->SetActive(false);
    spa->FaceCol = faceCol;

    // Fruit: a plate at the side and its slices on the eyes.
    const std::array<std::pair<const char*, const char*>, 2> fruits{{{"Cucumber", "cucumber"}, {"Orange", "orange"}}};
    for (auto [name, file] : fruits) {
        GameObject* plate = WorldSprite(std::string(name) + "Plate", nullptr,
                                        TextureCache::Load(std::string("spa/plate_") + file + ".svg", {}, 1.2f),
                                        {kPlateSize, kPlateSize}, kPlateOrder);
        plate->transform().SetPosition({kPlateAt.x, kPlateAt.y, 0});
        plate->SetActive(false);
        spa->FruitsPlate.push_back(plate);

        GameObject* slices = GameObject::Create(std::string(name) + "Slices", &face->transform());
        slices->transform().SetLocalScale({1 / kLocalUnit, 1 / kLocalUnit, 1});
        const Sprite slice = TextureCache::Load(std::string("spa/") + file + "_slice.svg");
        for (auto [side, eye] : {std::pair{"SliceLeft", anchors.eyeLeft}, std::pair{"SliceRight", anchors.eyeRight}}) {
            GameObject* s = WorldSprite(side, &slices->transform(), slice, {kSliceSize, kSliceSize}, kSliceOrder);
            const Vector2 at = FrameToWorld(eye);
            s->transform().SetLocalPosition({at.x - kFaceCentre.x, at.y - kFaceCentre.y, 0});
        }
        slices->SetActive(false);
        spa->FruitsFace.push_back(slices);
    }

    // The tools, waiting at the right of the face.
    const Vector2 toolRootAt{kFaceCentre.x, kFaceCentre.y - kToolRootBelowFace};
    GameObject* tools = GameObject::Create("ToolRoot");
    tools->transform().SetPosition({toolRootAt.x, toolRootAt.y, 0});
    tools->transform().SetLocalScale({kLocalUnit, kLocalUnit, 1});
    for (const ToolDef& def : kTools) {
        // The brush carries this spa's clay colour.
        const bool brush = std::string_view(def.name) == "MaskBrush";
        Sprite sprite = TextureCache::Load(def.art, brush ? MaskPalette(look) : present::Palette{}, 1.3f);
        sprite.pivot = def.pivot;
        GameObject* tool = WorldSprite(def.name, &tools->transform(), sprite, {kToolSize, kToolSize}, kToolOrder);
        tool->transform().SetLocalPosition(Local(kToolHome, toolRootAt));
        tool->transform().SetLocalScale({0, 0, 0});
        const Vector2 centre{(0.5f - def.pivot.x) * kToolSize, (0.5f - def.pivot.y) * kToolSize};
        tool->AddComponent<present::BoxCollider2D>(
            present::BoxColliderDef{.size = {kToolSize * 0.8f, kToolSize * 0.8f}, .offset = centre});
        if (def.jet) WaterJet(tool);
        tool->SetActive(false);
        spa->AllObjs.push_back(tool);
    }
    spa->SoapObj = spa->AllObjs[0];
    spa->ShowerObj = spa->AllObjs[1];
    spa->TowelObj = spa->AllObjs[2];
    spa->MaskBrush = spa->AllObjs[3];
    spa->Shower2Obj = spa->AllObjs[4];

    // The hint: a hand at the chin, pointing up at the face.
    GameObject* hint = WorldSprite("Indi", nullptr, TextureCache::Load("ui/hand.svg", {}, 1.2f), {1.0f, 1.12f}, kHintOrder);
    hint->transform().SetPosition({kFaceCentre.x + 1.55f, kFaceCentre.y - 1.75f, 0});
    hint->AddComponent<IndiFalse>();
    auto* bounce = hint->AddComponent<scaleEffect>();
    bounce->RangeEffect = 0.1f;
    bounce->Time_ = 0.35f;
    hint->SetActive(false);
    spa->Indi = hint;

    // The drag hint: a hand gliding from a tool left untouched to the face.
    GameObject* guide = WorldSprite("DragHand", nullptr, TextureCache::Load("ui/hand.svg", {}, 1.2f), {1.0f, 1.12f}, kHintOrder);
    guide->SetActive(false);
    auto* dragHint = controller->AddComponent<game::DragHint>();
    dragHint->Spa = spa;
    dragHint->Hand = guide;
    dragHint->Face = spa->FaceCol;

    // Sounds of the stages.
    GameObject* audio = GameObject::Create("SpaSounds");
    spa->SoapSound = Sound("SoapSound", audio, "scrub", false);
    spa->ShowerSound = Sound("ShowerSound", audio, "shower", true);
    spa->TowelSound = Sound("TowelSound", audio, "towel", false);
    spa->MaskSound = Sound("MaskSound", audio, "scrub", false);
    spa->ClockSound = Sound("ClockSound", audio, "tick", true);
    spa->SteamerSound = Sound("SteamerSound", audio, "steam", true);

    // The stage bar above the face.
    kit::ProgressBar bar = kit::Progress("BarObj", canvas, kit::Anchored({0.5f, 1}, 0, -72, 660, 72));
    bar.frame->gameObject().GetComponent<Image>()->raycastTarget = false;
    bar.frame->gameObject().SetActive(false);
    spa->BarObj = &bar.frame->gameObject();
    spa->FillBar = bar.fill;

    // The tool strip: a white tray, a masked window on it and the sliding strip.
    RectTransform* tray = kit::Group("ToolTray", canvas, kit::Anchored({0.5f, 0}, 0, kTrayY, kTrayWidth, kTrayHeight));
    kit::RoundedFill("TrayBack", &tray->gameObject(), {.size = {kTrayWidth, kTrayHeight}, .radius = 64})->color.a = 0.9f;
    // Taller than the tray so the bob is not cut off at the top.
    RectTransform* window = kit::Group("StripWindow", &tray->gameObject(), kit::At(0, 50, kTrayWidth, kTrayHeight + 100));
    window->gameObject().AddComponent<present::RectMask2D>();
    RectTransform* strip = kit::Group("_Container", &window->gameObject(),
                                      kit::At(0, -50, 3 * SpaObj::kPageWidth, kTrayHeight));
    spa->Container_ = strip;

    auto bindTool = [spa](Button* b, auto handler) {
        Ref<SpaObj> ref = spa;
        kit::OnClick(b, [ref, handler] {
            if (SpaObj* s = ref.Get()) {
                handler(*s);
                s->Soundfunc();
            }
        });
        spa->AllButtons.push_back(b);
    };
    const std::array<const char*, 5> toolIcons{"spa/soap.svg", "spa/shower.svg", "spa/towel.svg", "spa/mask_brush.svg",
                                               "spa/rinse_shower.svg"};
    for (int i = 0; i < 5; ++i)
        bindTool(ToolButton("Btn" + std::to_string(i), &strip->gameObject(), i, toolIcons[size_t(i)], spa, false,
                            i == 3 ? MaskPalette(look) : present::Palette{}),
                 [i](SpaObj& s) { s.BtnClick(i); });

    Button* fruitsButton = ToolButton("Fruits", &strip->gameObject(), 5, nullptr, spa);
    std::vector<Ref<GameObject>> fruitIcons;
    for (auto [name, file] : fruits) {
        Image* icon = kit::Picture(std::string(name) + "Icon", &fruitsButton->gameObject(),
                                   std::string("spa/plate_") + file + ".svg", kit::At(0, 0, 160, 160));
        icon->raycastTarget = false;
        // Below the tick badge.
        icon->transform().SetSiblingIndex(0);
        fruitIcons.push_back(&icon->gameObject());
    }
    fruitsButton->GetComponent<ToolButtonLook>()->fruitIcons = fruitIcons;
    bindTool(fruitsButton, [](SpaObj& s) { s.FruitsClick(); });

    Button* steamer = ToolButton("Steamer", &strip->gameObject(), 6, "spa/steamer.svg", spa, true);
    // The steam is the button's first child.
    Steam(&steamer->gameObject())->transform().SetSiblingIndex(0);
    bindTool(steamer, [](SpaObj& s) { s.SteamerClick(); });
    spa->AllButtons.front()->gameObject().AddComponent<ToolJump>();

    // Home and Next; Next scales in when the steamer is done.
    present::Button* next = kit::BuildActivityExits(canvas, {.next = kit::Anchored({1, 0}, -205, 125, 340, 124),
                                                             .panelTitle = "Spa done!",
                                                             .panelBody = "Fresh and glowing!"})
                                .next;
    next->transform().SetLocalScale({0, 0, 0});
    spa->NextBtn = &next->gameObject();
}

}  // namespace

void BuildSpaScene(engine::Scene&, bool male) {
    Build(male ? Look{true, "boy", 2} : Look{false, "girl", 0});
}

}  // namespace scenes
