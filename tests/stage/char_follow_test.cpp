// The spotlight: it moves towards the hip bone + offset at 4 units a second at most,
// keeps the bone it found at start, changes its look every 2 to 4 s, and stays put
// (one log line) when there is no bone.
#include "stage/char_follow.h"

#include <cmath>

#include "tests/core/flow_fixture.h"

namespace {

using engine::GameObject;

void BuildLight(engine::Scene&) {
    GameObject* bone = GameObject::Create("Hip_Bone");
    bone->transform().SetPosition({10, 0, 0});
    GameObject* light = GameObject::Create("Light");
    light->AddComponent<present::SpriteRenderer>();
    auto* follow = light->AddComponent<game::CharFollow>();
    follow->YVal = 1;
    for (uint32_t i = 1; i <= 4; ++i) {
        present::Sprite s;
        s.texture.id = i;
        follow->Lights.push_back(s);
    }
}

void BuildLightAlone(engine::Scene&) { GameObject::Create("Light")->AddComponent<game::CharFollow>(); }

class Spotlight : public flow_test::FlowFixture {
protected:
    Spotlight() {
        engine::SceneManager::Register("light.scene", 930, BuildLight);
        engine::SceneManager::Register("light.alone", 931, BuildLightAlone);
    }
};

TEST_F(Spotlight, MovesAtFourUnitsASecondAndStopsOnTheBone) {
    h.Load("light.scene");
    h.Frames(1);
    GameObject* light = Find("Light");
    const float start = light->transform().position().x;
    h.Seconds(1);
    const engine::Vector3 at = light->transform().position();
    const float moved = std::hypot(at.x - start, at.y);
    EXPECT_NEAR(moved, 4, 0.1f);
    EXPECT_EQ(at.z, 0);
    h.Seconds(3);
    EXPECT_NEAR(light->transform().position().x, 10, 1e-3f);
    EXPECT_NEAR(light->transform().position().y, 1, 1e-3f) << "the offset above the bone";
    // A new bone named the same does not take over: the light keeps the one it found.
    Find("Hip_Bone")->SetActive(false);
    GameObject::Create("Hip_Bone")->transform().SetPosition({-10, 0, 0});
    h.Seconds(1);
    EXPECT_NEAR(light->transform().position().x, 10, 1e-3f);
}

TEST_F(Spotlight, ChangesItsLookEveryTwoToFourSeconds) {
    h.Load("light.scene");
    h.Frames(1);
    auto* renderer = Find("Light")->GetComponent<present::SpriteRenderer>();
    int changes = 0;
    uint32_t last = renderer->sprite.texture.id;
    for (int f = 0; f < 60 * 30; ++f) {
        h.Frames(1);
        // A draw may repeat the look; count the moments the id changes.
        if (renderer->sprite.texture.id != last) {
            last = renderer->sprite.texture.id;
            ++changes;
        }
    }
    // 30 s at a change every 2 to 4 s: 7 to 15 draws, a few of them repeats.
    EXPECT_GE(changes, 5);
    EXPECT_LE(changes, 15);
}

TEST_F(Spotlight, WithoutAHipBoneItStaysPut) {
    h.Load("light.alone");
    h.Frames(1);
    EXPECT_TRUE(engine::Log::Contains("no active Hip_Bone"));
    h.Seconds(1);
    EXPECT_EQ(Find("Light")->transform().position().x, 0);
}

}  // namespace
