// The misuse lane: each misuse fails the running test, writes one line with its file
// and line (once per place), and the call returns its safe value.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/tween.h"
#include "platform/present/animator/animator.h"
#include "platform/present/renderer.h"

using engine::GameObject;
using engine::Log;
using engine::Tween;
using engine::TweenKind;

namespace {

struct Idle : engine::Component {
    engine::Task Run() { co_return; }
};

// Overrides OnEnable and forgets the base: it would never join the draw list.
struct ForgetfulRenderer : present::Renderer {
    void Draw(present::WorldView&) override {}
    void OnEnable() override {}
};

long MisuseLines(const std::string& text) {
    return std::count_if(Log::History().begin(), Log::History().end(), [&](const std::string& l) {
        return l.starts_with("Misuse at ") && l.find(text) != std::string::npos;
    });
}

TEST(Misuse, EachMisuseFailsTheTestAndReturnsTheSafeValue) {
    engine::Engine engine;
    auto* obj = GameObject::Create("Owner");
    auto* idle = obj->AddComponent<Idle>();
    engine.Step(1.f / 60);

    obj->SetActive(false);
    engine::Coroutine c;
    EXPECT_NONFATAL_FAILURE(c = idle->StartCoroutine(idle->Run(), "intro"), "StartCoroutine: 'Owner' (intro)");
    EXPECT_FALSE(c.id());  // nothing started
    obj->SetActive(true);

    float v = 0;
    auto set = [](engine::Object*, const float*) {};
    Tween t;
    EXPECT_NONFATAL_FAILURE(t = Tween::Value(idle->handle(), &v, &v, 1, 1, set, TweenKind::Scale),
                            "Tween::Value: kind 0 is a transform kind");
    EXPECT_FALSE(t.Id());

    Tween zero = Tween::Scale(obj, 2.f, 0);
    EXPECT_NONFATAL_FAILURE(zero.Loops(3), "Tween::Loops: a tween of zero length cannot loop");
    engine.Step(1.f / 60);
    EXPECT_FALSE(Tween::IsActive(zero));  // played once and ended

    auto* art = GameObject::Create("Art");
    art->SetActive(false);
    art->AddComponent<ForgetfulRenderer>();
    EXPECT_NONFATAL_FAILURE(art->SetActive(true), "'Art': ForgetfulRenderer overrides OnEnable without calling the base");
    art->SetActive(false);  // OnDisable is not overridden: the base runs, nothing to report
}

TEST(Misuse, OnePlaceWritesItsLineOnceWithFileAndLine) {
    engine::Engine engine;
    auto* animator = GameObject::Create("Dancer")->AddComponent<present::Animator>();
    auto broken = std::make_shared<present::AnimatorController>();
    broken->AddTransition({.trigger = "Go", .to = "Nowhere"});
    Log::ClearHistory();
    for (int i = 0; i < 2; ++i)  // fails each time, logs once
        EXPECT_NONFATAL_FAILURE(animator->SetController(broken), "a transition of 'Dancer' names a state");
    EXPECT_EQ(MisuseLines("platform/present/animator/animator.cpp:"), 1);
    EXPECT_EQ(animator->controller(), nullptr);  // the safe value: no controller
}

}  // namespace
