// Animators: bone binding, the state machine step, pose writing, and the one frame
// hook per engine that steps them all.
#include "platform/present/animator/animator.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/engine/check.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/time.h"

namespace present {
namespace {

// Each world's enabled animators and the hook that steps them (Engine::Local). The
// hook is added with the first animator and stays for the world's life.
struct Animators {
    std::vector<Animator*> list;
    std::vector<Animator*> batch;  // StepAll's copy, kept for its buffer
    int hook = 0;
};

void StepAll() {
    Animators& all = engine::CurrentLocal<Animators>();
    // Walk a copy: should a step ever disable an animator, the list changes under it.
    std::vector<Animator*> batch = std::move(all.batch);
    batch.assign(all.list.begin(), all.list.end());
    // An animator that left the list during this pass is skipped by comparing its pointer, without
    // touching the object; one that joined during it waits for the next frame.
    for (Animator* a : batch)
        if (std::find(all.list.begin(), all.list.end(), a) != all.list.end()) a->Step(engine::Time::deltaTime);
    batch.clear();
    engine::CurrentLocal<Animators>().batch = std::move(batch);
}

void Register(Animator* a) {
    engine::Engine& world = a->world();
    Animators& all = world.Local<Animators>();
    if (!all.hook) all.hook = world.AddHook(engine::Phase::Physics, StepAll);
    all.list.push_back(a);
}

void Unregister(Animator* a) { std::erase(a->world().Local<Animators>().list, a); }

float smooth(float u) { return u * u * (3 - 2 * u); }

}  // namespace

// Triggers and bindings survive a disable: triggers set earlier still wait, and the rest poses are
// not read again from a figure that may have stopped mid-move.
void Animator::OnEnable() {
    Register(this);
    // Like a figure coming on stage: it starts again from its default state.
    state_ = -1;
}

void Animator::OnDisable() { Unregister(this); }

void Animator::SetController(AnimatorControllerPtr controller) {
    if (!MAKEOVER_CHECK(!controller || controller->Valid(),
                        "Animator::SetController: a transition of '{}' names a state that was never added; "
                        "did you forget AddState?",
                        name()))
        controller = nullptr;  // stands still instead of following a broken transition
    controller_ = std::move(controller);
    // Waiting triggers and the state index belong to the old controller and would be misread
    // against the new one. bones_ stays, because Bind takes rest poses from it.
    triggers_.clear();
    state_ = -1;
    bound_ = false;
}

void Animator::SetTrigger(std::string_view trigger) {
    if (!controller_ || !controller_->UsesTrigger(trigger)) {
        engine::Log::Debug("Animator: '{}' has no transition on trigger '{}'", name(), trigger);
        return;
    }
    if (!IsTriggerSet(trigger)) triggers_.emplace_back(trigger);
}

void Animator::ResetTrigger(std::string_view trigger) {
    std::erase_if(triggers_, [&](const std::string& t) { return t == trigger; });
}

bool Animator::IsTriggerSet(std::string_view trigger) const {
    return std::find(triggers_.begin(), triggers_.end(), trigger) != triggers_.end();
}

// Cuts without a crossfade, restarts the state if it is already playing, and leaves waiting
// triggers alone. An unknown name changes nothing. Before the first step it replaces the default
// state as the start.
void Animator::Play(std::string_view state) {
    if (!controller_) return;
    if (int i = controller_->FindState(state); i >= 0) Enter(i, 0);
}

const std::string& Animator::currentStateName() const {
    static const std::string none;
    if (!controller_ || state_ < 0) return none;
    return controller_->states()[size_t(state_)].name;
}

float Animator::normalizedTime() const {
    if (!controller_ || state_ < 0) return 0;
    const AnimationClipPtr& clip = controller_->states()[size_t(state_)].clip;
    // A state without a clip or with no duration counts as finished, which also avoids dividing by
    // zero.
    if (!clip || clip->duration <= 0) return 1;
    return float(time_ / double(clip->duration));
}

int Animator::boundBones() const {
    return int(std::count_if(bones_.begin(), bones_.end(),
                             [](const Bone& b) { return bool(b.transform); }));
}

engine::Transform* Animator::Resolve(std::string_view path) const {
    engine::Transform* root = &transform();
    if (path.empty()) return root;
    if (path.find('/') != std::string_view::npos) {
        engine::Transform* t = root;
        // Each segment is looked up under the last one found: "body/arm_left" finds "body", then
        // "arm_left" from there. A missing segment ends the walk with null.
        while (t && !path.empty()) {
            size_t cut = path.find('/');
            t = t->Find(path.substr(0, cut));
            path = cut == std::string_view::npos ? std::string_view{} : path.substr(cut + 1);
        }
        return t;
    }
    // A plain name: the first bone of that name under the object, depth first.
    std::vector<engine::Transform*> stack(root->children().rbegin(), root->children().rend());
    // Children are pushed in reverse so the first one is popped first: with children A (holding
    // A1) and B the order is A, A1, B.
    while (!stack.empty()) {
        engine::Transform* t = stack.back();
        stack.pop_back();
        if (t->gameObject().name() == path) return t;
        stack.insert(stack.end(), t->children().rbegin(), t->children().rend());
    }
    // The object itself is tried last, so a descendant with the same name wins.
    return root->gameObject().name() == path ? root : nullptr;
}

// Gives each distinct path one entry in bones_ and maps the tracks of each state to these entries.
// bound_ is set even when bones are missing, so they are not searched for and logged again every
// frame.
void Animator::Bind() {
    bound_ = true;
    std::vector<Bone> old = std::move(bones_);
    bones_.clear();
    trackBones_.clear();
    std::string missing;
    for (const AnimatorState& s : controller_->states()) {
        // A state without a clip still gets an empty map, keeping trackBones_ in step with the
        // controller's state indexes.
        auto& map = trackBones_.emplace_back();
        if (!s.clip) continue;
        for (const AnimationTrack& track : s.clip->tracks) {
            auto it = std::find_if(bones_.begin(), bones_.end(),
                                   [&](const Bone& b) { return b.path == track.bone; });
            if (it != bones_.end()) {
                map.push_back(it->transform ? int(it - bones_.begin()) : -1);
                continue;
            }
            Bone bone{track.bone, Resolve(track.bone)};
            if (engine::Transform* t = bone.transform.Get()) {
                // A bone bound before keeps its rest pose: its current pose is animated.
                auto before = std::find_if(old.begin(), old.end(), [&](const Bone& b) {
                    return b.transform == bone.transform;
                });
                // Matching is by transform, not path, so a bone now reached by another path also
                // keeps its rest pose. Measuring it again would put offsets on top of an already
                // offset pose.
                if (before != old.end()) {
                    bone = *before;
                    bone.path = track.bone;
                } else {
                    engine::Vector3 p = t->localPosition(), sc = t->localScale();
                    float rest[] = {p.x, p.y, t->localRotation(), sc.x, sc.y};
                    std::copy(std::begin(rest), std::end(rest), bone.rest);
                    bone.restZ = p.z;
                    bone.restScaleZ = sc.z;
                }
            } else {
                missing += (missing.empty() ? "'" : ", '") + track.bone + "'";
            }
            map.push_back(bone.transform ? int(bones_.size()) : -1);
            bones_.push_back(std::move(bone));
        }
    }
    if (!missing.empty()) engine::Log::Warn("Animator: '{}' has no bone {}", name(), missing);
    pose_.assign(bones_.size() * kAnimChannelCount, 0);
    for (size_t b = 0; b < bones_.size(); ++b)
        std::copy(std::begin(bones_[b].rest), std::end(bones_[b].rest),
                  pose_.begin() + long(b * kAnimChannelCount));
}

void Animator::Enter(int state, float fade) {
    state_ = state;
    time_ = 0;
    fresh_ = true;
    fade_ = bound_ ? fade : 0;
    fadeTime_ = 0;
    // The start is the pose last shown, so a fade that interrupts another begins from the
    // half-blended pose without a jump.
    if (fade_ > 0) fadeFrom_ = pose_;
}

// Tries the triggers oldest first and takes at most one per call. One that the current state
// cannot use stays queued and does not block those behind it.
bool Animator::TakeTrigger() {
    const std::string& current = currentStateName();
    for (auto it = triggers_.begin(); it != triggers_.end(); ++it) {
        const AnimatorTransition* t = controller_->FindTransition(current, *it);
        if (!t) continue;
        int to = controller_->FindState(t->to);
        if (to < 0 || (to == state_ && !t->canTransitionToSelf)) continue;
        triggers_.erase(it);
        Enter(to, t->fade);
        return true;
    }
    return false;
}

void Animator::Step(float dt) {
    if (!controller_ || controller_->states().empty()) return;
    if (!bound_) Bind();
    if (state_ < 0) Enter(controller_->defaultState(), 0);
    float scaled = dt * speed;
    // A state just entered skips this block, so its first pose is written even while the animator
    // is frozen.
    if (!fresh_) {
        if (scaled <= 0) return;  // frozen: the pose stays and triggers wait
        if (!TakeTrigger()) {
            const AnimatorState& s = controller_->states()[size_t(state_)];
            // The state's own speed scales only the clip; the crossfade runs on the animator's
            // speed.
            time_ += double(scaled * s.speed);
            fadeTime_ += scaled;
            bool ended = s.clip && !s.clip->loop && time_ >= double(s.clip->duration);
            if (ended && s.exitToDefault && state_ != controller_->defaultState())
                Enter(controller_->defaultState(), s.exitFade);
        }
    }
    // Cleared even if Enter ran in this step: time 0 is shown now and the next step advances.
    fresh_ = false;
    ApplyPose();
}

void Animator::ApplyPose() {
    const AnimatorState& s = controller_->states()[size_t(state_)];
    std::vector<float>& target = target_;
    target.resize(pose_.size());
    for (size_t b = 0; b < bones_.size(); ++b)
        std::copy(std::begin(bones_[b].rest), std::end(bones_[b].rest),
                  target.begin() + long(b * kAnimChannelCount));
    if (const AnimationClip* clip = s.clip.get()) {
        float t = 0;
        // With a duration of 1, time 2.25 becomes 0.25 in a looping clip and 1 in one that does
        // not loop. A zero duration shows time 0.
        if (clip->duration > 0)
            t = clip->loop ? float(std::fmod(time_, double(clip->duration)))
                           : std::min(float(time_), clip->duration);
        const auto& map = trackBones_[size_t(state_)];
        for (size_t i = 0; i < clip->tracks.size(); ++i) {
            if (map[i] < 0) continue;
            const AnimationTrack& track = clip->tracks[i];
            int c = int(track.channel);
            // Pose values lie bone by bone: ScaleX (3) of bone 2 is at 2 * 5 + 3 = 13.
            float& out = target[size_t(map[i]) * kAnimChannelCount + size_t(c)];
            float v = track.Evaluate(t);
            bool scale =
                track.channel == AnimChannel::ScaleX || track.channel == AnimChannel::ScaleY;
            // With a rest value of 2 and a track value of 1.5, scale gives 3 and position or
            // rotation 3.5. Offset tracks on the same channel accumulate; of absolute ones the
            // last wins.
            out = clip->absolute ? v : scale ? out * v : out + v;
        }
    }
    // With a fade of 0.5 s and steps of 0.25 s, w is 0 on entry, then 0.5, then 1.
    float w = fade_ > 0 ? smooth(std::clamp(fadeTime_ / fade_, 0.f, 1.f)) : 1;
    for (size_t i = 0; i < pose_.size(); ++i)
        pose_[i] = w < 1 ? fadeFrom_[i] + (target[i] - fadeFrom_[i]) * w : target[i];
    for (size_t b = 0; b < bones_.size(); ++b) {
        engine::Transform* t = bones_[b].transform.Get();
        if (!t) continue;
        const float* p = &pose_[b * kAnimChannelCount];
        // Clips have no z channel, so the z values from binding are written back. Changes made
        // elsewhere to a bound bone are overwritten whenever a pose is applied.
        t->SetLocalPosition({p[0], p[1], bones_[b].restZ});
        t->SetLocalRotation(p[2]);
        t->SetLocalScale({p[3], p[4], bones_[b].restScaleZ});
    }
}

}  // namespace present
