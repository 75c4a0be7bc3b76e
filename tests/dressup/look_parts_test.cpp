// Every part a look controller looks up is an active object in every figure of the
// rig, so it can be found by name once the figure is shown.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/engine/game_object.h"
#include "platform/present/sprite_renderer.h"
#include "scenes/kit/character_manifest.h"
#include "scenes/kit/character_rig.h"
#include "tests/support/harness.h"

namespace {

TEST(LookParts, EveryLookedUpPartIsActiveInEachOfTheSixFigures) {
    testing_support::Harness h;
    engine::SceneManager::Register("parts.test", 1902, [](engine::Scene&) {});
    const char* girlOnly[] = {"SkirtSp", "RightLensSp", "LeftLensSp", "LipsSp", "EyeLashSp", "BlushOnSp",
                              "EaringSp", "EyeShadeSp", "NecklaceSp"};
    for (const char* gender : {"girl", "boy"})
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(testing::Message() << gender << " " << i);
            h.Load("parts.test");
            scenes::BuildCharacter({.gender = gender, .index = i});
            for (std::string_view part : scenes::kLookParts) {
                const bool boy = std::string_view(gender) == "boy";
                if (boy && std::find(std::begin(girlOnly), std::end(girlOnly), part) != std::end(girlOnly)) continue;
                if (!boy && part == "NikerSp") continue;
                engine::GameObject* g = engine::GameObject::Find(part);
                ASSERT_NE(g, nullptr) << part;
                EXPECT_NE(g->GetComponent<present::SpriteRenderer>(), nullptr) << part;
            }
            // Makeup the figure starts without shows nothing until chosen.
            if (std::string_view(gender) != "girl") continue;
            for (const char* hidden : {"LipsSp", "BlushOnSp", "EyeShadeSp", "NecklaceSp", "EaringSp", "CloseEye"}) {
                EXPECT_FALSE(engine::GameObject::Find(hidden)->GetComponent<present::SpriteRenderer>()->enabled())
                    << hidden;
            }
        }
}

}  // namespace
