/*
 * Bobs a tool button from a coroutine and keeps the ids of running tweens in one list that all
 * instances share. Start records the rest position and launches Bob, which tracks both of its
 * moves. OnDisable ends the loop, stops the tracked tweens and only then starts the move back.
 */
#include "spa/tool_jump.h"

#include <algorithm>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"

namespace game {

using engine::Tween;

namespace {

struct Tracked {
    engine::TweenId id;
    engine::Ref<engine::Object> target;  // an id is only trusted while its target lives
};

std::vector<Tracked>& registry() {
    static std::vector<Tracked> list;
    return list;
}

}  // namespace

void ToolJump::Track(engine::TweenId id, const engine::Object* target) {
    auto& list = registry();
    // Pruning on each add keeps finished tweens from piling up in the list.
    std::erase_if(list, [](const Tracked& t) { return !t.target || !Tween::IsActive(t.id); });
    list.push_back({id, target});
}

void ToolJump::StopAllBobsAndPulses() {
    // Emptied before the kills, so a Track call made during one cannot disturb this loop.
    auto list = std::move(registry());
    registry().clear();
    for (const Tracked& t : list)
        if (t.target) Tween::Kill(t.id);
}

size_t ToolJump::trackedCount() { return registry().size(); }

void ToolJump::Start() {
    aa = true;
    started_ = true;
    val = transform().position();
    StartCoroutine(Bob(), "ToolJump.Bob");
}

engine::Task ToolJump::Bob() {
    do {
        engine::Vector3 p = transform().position();
        Track(Tween::Move(this, {p.x, p.y + kRise, p.z}, kMoveTime).Ease(engine::Ease::Linear), &gameObject());
        co_await engine::Wait(kPause);
        p = transform().position();
        Track(Tween::Move(this, {p.x, p.y - kRise, p.z}, kMoveTime).Ease(engine::Ease::Spring), &gameObject());
        co_await engine::Wait(kPause);
    } while (aa);
}

// Removal runs OnDisable first, so this covers both.
void ToolJump::OnDisable() {
    aa = false;
    if (!engine::Engine::HasCurrent()) return;
    StopAllBobsAndPulses();
    // Not tracked, so a later StopAllBobsAndPulses leaves the return running. Before Start, val
    // holds no recorded position.
    if (started_) Tween::Move(this, val, kReturnTime);
}

}  // namespace game
