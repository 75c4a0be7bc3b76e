// Fixtures of the spa tests.
//
// SpaScene: the game's spa scene ("3.FemaleSPA" / "3.MaleSPA") on the harness, with
// the input hook, taps at a control's screen centre and drags in screen pixels.
//
// SpaBench: a small spa of its own where one world unit is one screen pixel (camera
// of orthographic size 360 over 1280 x 720, centred) and the tools hang on an
// unscaled root, so a pointer at pixel (640 + x, 360 - y) puts a tool that caught up
// at local (x, y) exactly. The face hit area covers x -150..150, y 0..300; the tools
// wait at (400, 100), outside the work area.
#pragma once

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "core/char_selection_obj.h"
#include "core/eye_blink_boy.h"
#include "core/game_manager.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/scene_manager.h"
#include "platform/present/audio/audio_source.h"
#include "sounds/synth_clips.h"
#include "platform/present/camera.h"
#include "platform/present/input.h"
#include "platform/present/physics/box_collider_2d.h"
#include "platform/present/screen.h"
#include "platform/present/sprite_renderer.h"
#include "platform/present/ui/button.h"
#include "platform/present/ui/event_system.h"
#include "platform/present/ui/image.h"
#include "platform/present/ui/rect_transform.h"
#include "platform/services/device.h"
#include "scenes/scene_registry.h"
#include "spa/female_spa_obj.h"
#include "spa/male_mask_over.h"
#include "spa/male_spa_obj.h"
#include "spa/mark_layer.h"
#include "spa/mask_over.h"
#include "spa/spa_drag.h"
#include "tests/support/game_script.h"
#include "tests/support/harness.h"

namespace spa_test {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

// The game's spa scene.
class SpaScene : public ::testing::Test {
protected:
    // The harness member is built before this body runs, so the reset happens with a harness in
    // place. No scene is loaded here, which leaves a test free to set records and prefs before it
    // calls Load.
    SpaScene() { testing_support::FreshGame(); }

    // Writes both flags on each call, as opposites, so a test can load the girl's and the boy's
    // scene in turn without a flag left from the pass before. SelectedChar is not touched: set it
    // before the call.
    void Load(bool male) {
        game::CharSelectionObj::record.Male_Bool = male;
        game::CharSelectionObj::record.Female_Bool = !male;
        h.Load(male ? "3.MaleSPA" : "3.FemaleSPA");
        h.Frames(2);
    }
    // The girl's controller wins if both instances are set, so a test that goes from girl to boy
    // depends on her instance reading null once her scene is gone. Returns null when neither scene
    // is up.
    game::SpaObj* Spa() const {
        if (auto* f = game::FemaleSPAObj::instance.Get()) return f;
        return game::MaleSPAObj::instance.Get();
    }
    GameObject* Find(std::string_view name) const { return h.Find(name); }
    // Null means either that no object has this name or that the object carries no Button.
    present::Button* ButtonOf(std::string_view name) const {
        GameObject* g = Find(name);
        return g ? g->GetComponent<present::Button>() : nullptr;
    }
    void Tap(std::string_view name) { testing_support::Tap(h, name); }

    testing_support::Harness h;
};

// The small spa described above.
class SpaBench : public ::testing::Test {
protected:
    // In screen pixels this is (1040, 260).
    static constexpr Vector2 kHome{400, 100};
    static constexpr float kCoarseStep = 0.05f;  // 20 frames a second: a tool lands on the finger

    // Opens the bench in a fixed order: screen, game state, scene registration, load. The load
    // runs Build, which fills in spa, so a derived fixture can use spa from its own constructor
    // on.
    explicit SpaBench(bool male = false) : male_(male) {
        // The pixel mapping above needs the 1280 x 720 screen, whatever ran before.
        present::Screen::Reset();
        testing_support::FreshGame();
        // The builder captures this fixture and writes to its members, so the scene can be built
        // only while the fixture lives.
        engine::SceneManager::Register("spa.bench", 980, [this](engine::Scene&) { Build(); });
        h.Load("spa.bench");
        h.Frames(1);
    }

    // Screen pixel of a world point.
    static Vector2 Screen(Vector2 world) { return {640 + world.x, 360 - world.y}; }

    // The tool of button i, as its button opens it (scale-in, then the drag component).
    GameObject* Open(int i) {
        // Calls the controller directly, so button i need not be interactable. The index also
        // picks from AllObjs, which holds five tools for seven buttons, so i must be 0 to 4.
        spa->BtnClick(i);
        // Steps past the scale-in, so that the tool handed back is at size and can be dragged.
        h.Seconds(0.3f);
        return spa->AllObjs[size_t(i)].Get();
    }
    // Puts the pointer down and runs one frame to let the tools see it. Press({0, 150}) lands on
    // pixel (640, 210), the middle of the face area. A larger step gives the tool more time to
    // catch up within that frame.
    void Press(Vector2 world, float step = testing_support::Harness::kStep) {
        present::Input::PointerDown(Screen(world));
        h.engine().StepFrames(1, step);
    }
    // The pointer jumps to the point in one event, with nothing in between. A stroke that has to
    // pass over the points on its way needs one call for each of them.
    void MoveTo(Vector2 world, float step = testing_support::Harness::kStep) {
        present::Input::PointerMove(Screen(world));
        h.engine().StepFrames(1, step);
    }
    // Sends no pointer event, so the pointer stays where the last call left it, pressed or not.
    void Hold(int frames, float step = testing_support::Harness::kStep) { h.engine().StepFrames(frames, step); }
    // Lifts at the pointer's current position, so the release adds no movement of its own. It runs
    // one frame at the harness's normal step, even after coarse moves.
    void Release() {
        present::Input::PointerUp(present::Input::pointerPosition());
        h.Frames(1);
    }
    float Alpha(const engine::Ref<GameObject>& g) const { return game::SpriteAlpha(g.Get()); }
    // Build gives this same object to the painter as its MaskPlace and puts nothing under it, so
    // the count starts at 0 and foam and mask marks both add to it.
    int Marks() const { return spa->MaskPlace->transform().childCount(); }
    // Null for a null tool and for a tool without the drag component, so a test can check that a
    // tool is not draggable.
    game::SpaDrag* DragOf(GameObject* tool) const { return tool ? tool->GetComponent<game::SpaDrag>() : nullptr; }

    testing_support::Harness h;
    // Owned by the scene; Build sets it during the load in the constructor.
    game::SpaObj* spa = nullptr;

private:
    // A null parent makes a root object. Only the alpha varies, since the tests read fades through
    // it.
    GameObject* Sprite(const char* name, GameObject* parent, float alpha) {
        GameObject* g = GameObject::Create(name, parent ? &parent->transform() : nullptr);
        g->AddComponent<present::SpriteRenderer>()->color = {1, 1, 1, alpha};
        return g;
    }
    // Play on awake is off, so a source is silent until the spa starts it.
    present::AudioSource* Sound(const char* name, const char* clip, bool loop) {
        auto* s = GameObject::Create(name)->AddComponent<present::AudioSource>();
        s->clip = game::SynthClips::Get(clip);
        s->loop = loop;
        s->playOnAwake = false;
        return s;
    }
    // Wires by hand the references the controller works with. All of them are set within this one
    // call, before the first frame runs.
    void Build() {
        GameObject* cam = GameObject::Create("Main Camera");
        cam->transform().SetPosition({0, 0, -10});
        // The orthographic size is half the view's height: 2 x 360 units over 720 pixels gives one
        // unit per pixel.
        cam->AddComponent<present::Camera>()->orthographicSize = 360;
        GameObject* root = GameObject::Create("Spa");
        // The casts to the shared base are needed because the two controller pointers have no
        // common type for the conditional.
        spa = male_ ? static_cast<game::SpaObj*>(root->AddComponent<game::MaleSPAObj>())
                    : static_cast<game::SpaObj*>(root->AddComponent<game::FemaleSPAObj>());

        GameObject* eyes = Sprite("CloseEye", nullptr, 1);
        // An enabled renderer here means shut eyes, so the figure starts with its eyes open.
        eyes->GetComponent<present::SpriteRenderer>()->SetEnabled(false);
        eyes->AddComponent<game::EyeBlinkBoy>();

        spa->FaceDust = Sprite("FaceDust", nullptr, 1);
        spa->FaceMask = Sprite("FaceMask", nullptr, 1);
        spa->FaceMask->SetActive(false);
        spa->DarkCircles = Sprite("DarkCircles", nullptr, 1);
        GameObject* drops = GameObject::Create("WaterDrops");
        for (const char* d : {"Drop0", "Drop1", "Drop2"}) Sprite(d, drops, 0);
        spa->WaterDrops = drops;

        GameObject* place = GameObject::Create("MaskPlace");
        place->AddComponent<game::MarkLayer>();
        spa->MaskPlace = place;
        GameObject* face = GameObject::Create("FaceCol");
        // The offset lifts the 300-unit square by half its height, so its lower edge lies at y = 0
        // instead of -150.
        face->AddComponent<present::BoxCollider2D>(
            present::BoxColliderDef{.size = {300, 300}, .offset = {0, 150}, .isTrigger = true, .order = -10});
        game::MaskOverBase* painter = male_ ? static_cast<game::MaskOverBase*>(face->AddComponent<game::MaleMaskOver>())
                                      : static_cast<game::MaskOverBase*>(face->AddComponent<game::MaskOver>());
        painter->MaskPlace = &place->transform();
        painter->FoamTemplate = {"Mark", {}, 1, 0};
        painter->MaskTemplate = {"Mark", {}, 1, 0};
        face->SetActive(false);
        spa->FaceCol = face;

        GameObject* bar = &present::CreateRect("BarObj", nullptr)->gameObject();
        spa->FillBar = present::CreateRect("Fill", bar)->gameObject().AddComponent<present::Image>();
        spa->FillBar->fillAmount = 0;
        bar->SetActive(false);
        spa->BarObj = bar;
        spa->Indi = Sprite("Indi", nullptr, 1);
        spa->Indi->SetActive(false);

        spa->SoapSound = Sound("SoapSound", "scrub", false);
        spa->ShowerSound = Sound("ShowerSound", "shower", true);
        spa->TowelSound = Sound("TowelSound", "towel", false);
        spa->MaskSound = Sound("MaskSound", "scrub", false);
        spa->ClockSound = Sound("ClockSound", "tick", true);
        spa->SteamerSound = Sound("SteamerSound", "steam", true);

        present::RectTransform* strip = present::CreateRect("_Container", nullptr);
        spa->Container_ = strip;
        for (int i = 0; i < 7; ++i) {
            auto* b = present::CreateRect("Btn" + std::to_string(i), &strip->gameObject())
                          ->gameObject()
                          .AddComponent<present::Button>();
            // Only the first stage is open at the start, as in the game's scene.
            b->interactable = i == 0;
            spa->AllButtons.push_back(b);
        }

        // The root stays at the origin with scale 1, which makes a tool's local position equal its
        // world position.
        GameObject* tools = GameObject::Create("ToolRoot");
        for (const char* name : {"Soap", "Shower", "Towel", "MaskBrush", "Shower2"}) {
            GameObject* tool = Sprite(name, tools, 1);
            tool->GetComponent<present::SpriteRenderer>()->sortingOrder = 45;
            tool->transform().SetLocalPosition({kHome.x, kHome.y, 0});
            // Tools start at zero size because opening one scales it in.
            tool->transform().SetLocalScale({0, 0, 0});
            // The size is in the tool's local units and grows with its scale: at a scale of 100 it
            // covers 60 x 60 pixels.
            tool->AddComponent<present::BoxCollider2D>(present::BoxColliderDef{.size = {0.6f, 0.6f}});
            tool->SetActive(false);
            spa->AllObjs.push_back(tool);
        }
        // The named references point at the same objects as the list, so the order of the names
        // above must match these indexes and the button numbers.
        spa->SoapObj = spa->AllObjs[0];
        spa->ShowerObj = spa->AllObjs[1];
        spa->TowelObj = spa->AllObjs[2];
        spa->MaskBrush = spa->AllObjs[3];
        spa->Shower2Obj = spa->AllObjs[4];
    }

    // Set in the initialiser list, before the constructor body loads the scene, because Build
    // reads it.
    bool male_;
};

}  // namespace spa_test
