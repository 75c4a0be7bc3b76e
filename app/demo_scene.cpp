/*
 * Builds a small scene in code: a camera, three sprites, one of them draggable, and a canvas with
 * a button that counts taps. RegisterDemoScene only hands buildDemo to the scene manager; the
 * objects are made when the builder runs.
 */
#include "app/demo_scene.h"

#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/scene.h"
#include "platform/present/camera.h"
#include "platform/present/input.h"
#include "platform/present/physics/box_collider_2d.h"
#include "platform/present/physics/pointer_handler.h"
#include "platform/present/sprite_renderer.h"
#include "platform/present/texture_cache.h"
#include "platform/present/ui/button.h"
#include "platform/present/ui/canvas.h"
#include "platform/present/ui/canvas_scaler.h"
#include "platform/present/ui/image.h"
#include "platform/present/ui/text.h"
#include "platform/store/prefs.h"

namespace app {
namespace {

using engine::GameObject;
using namespace present;

// Follows the pointer while pressed.
class DemoDragger : public engine::Component, public PointerHandler {
public:
    void OnMouseDrag() override {
        // Without a main camera the pointer cannot be mapped into the world, so the object stays
        // where it is.
        if (Camera* cam = Camera::main())
            transform().SetPosition(cam->ScreenToWorldPoint(Input::pointerPosition()));
    }
    void OnMouseUp() override { engine::Log::Line("Demo: Sponge dropped"); }
};

// Creates a named object with one sprite; the size is in world units and order decides which
// sprite lies on top.
GameObject* worldSprite(const char* name, const char* file, engine::Vector3 at, engine::Vector2 size, int order) {
    GameObject* g = GameObject::Create(name);
    g->transform().SetPosition(at);
    g->AddComponent<SpriteRenderer>(SpriteDef{.sprite = TextureCache::Load(file), .order = order, .size = size});
    return g;
}

void buildDemo(engine::Scene&) {
    GameObject::Create("Main Camera")->AddComponent<Camera>();
    worldSprite("Room", "spa/room_warm.svg", {0, 0, 0}, {17.8f, 10}, 0);
    worldSprite("Target", "spa/towel.svg", {4, -1.5f, 0}, {2.4f, 1.6f}, 5);
    // Orders 0, 5 and 10 keep the sponge above the towel and the towel above the room while it is
    // dragged.
    GameObject* sponge = worldSprite("Sponge", "spa/soap.svg", {-4, -1.5f, 0}, {1.6f, 1.2f}, 10);
    // The same size as the sprite, so the area that can be grabbed matches the picture; change
    // both together.
    sponge->AddComponent<BoxCollider2D>(BoxColliderDef{.size = {1.6f, 1.2f}});
    sponge->AddComponent<DemoDragger>();

    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<RectTransform>();
    canvas->AddComponent<CanvasScaler>()->matchWidthOrHeight = 0.5f;
    canvas->AddComponent<Canvas>();
    RectTransform* play = CreateRect("PlayBtn", canvas,
                                     {.anchorMin = {0.5f, 1}, .anchorMax = {0.5f, 1},
                                      .anchoredPosition = {0, -140}, .sizeDelta = {420, 150}});
    play->gameObject().AddComponent<Image>()->sprite = TextureCache::Load("ui/button_primary.svg");
    play->gameObject().AddComponent<Button>()->onClick.AddListener([] {
        // The count lives in the preferences, so it goes on from the stored value instead of
        // starting again with each scene.
        store::Prefs::SetInt("DemoTaps", store::Prefs::GetInt("DemoTaps") + 1);
        engine::Log::Line("Demo: PlayBtn clicked");
    });
    RectTransform* label = CreateRect("Label", &play->gameObject());
    // Fills the button's rectangle, so the centred text sits in the middle of the button.
    label->Stretch();
    auto* text = label->gameObject().AddComponent<Text>();
    text->text = "Tap me";
    text->fontSize = 56;
    text->bold = true;
    text->alignment = TextAnchor::MiddleCenter;
    // The label covers the button, so it must not catch the pointer itself; the taps are meant for
    // the button beneath.
    text->raycastTarget = false;
}

}  // namespace

void RegisterDemoScene() {
    // Makes repeated calls harmless and leaves a scene already registered under this name in
    // place.
    if (engine::SceneManager::IsRegistered("demo")) return;
    engine::SceneManager::Register("demo", 99, buildDemo);
}

}  // namespace app
