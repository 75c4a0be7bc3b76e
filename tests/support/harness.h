// A headless game for tests: an engine on the fixed 1/60 s clock, a preference store
// in a fresh temporary folder committed at the end of every frame, and lookups by
// name. Nothing sleeps: stepping a minute of play takes milliseconds.
#pragma once

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string_view>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/random.h"
#include "platform/store/prefs.h"

namespace testing_support {

class Harness {
public:
    static constexpr float kStep = 1.f / 60.f;

    explicit Harness(uint64_t seed = 1) : dir_(MakeTempDir()) {
        store_.Open(dir_);
        store::Prefs::Use(&store_);
        StartEngine();
        engine::Random::InitState(seed);
    }
    ~Harness() {
        store::Prefs::Use(nullptr);
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    Harness(const Harness&) = delete;
    Harness& operator=(const Harness&) = delete;

    engine::Engine& engine() { return *engine_; }
    store::PrefStore& prefs() { return store_; }
    const std::filesystem::path& dataDir() const { return dir_; }

    void Load(std::string_view scene) { engine_->LoadSceneNow(scene); }
    void Frames(int n) { engine_->StepFrames(n, kStep); }
    void Seconds(float s) { engine_->StepSeconds(s, kStep); }
    engine::GameObject* Find(std::string_view name) const { return engine::GameObject::Find(name); }
    template <typename T>
    T* FindComponent(std::string_view name) const {
        auto* g = Find(name);
        return g ? g->GetComponent<T>() : nullptr;
    }
    // Closes and reopens the store, as an app restart would.
    void ReopenStore() {
        store_.Close();
        store_.Open(dir_);
        store::Prefs::Use(&store_);
    }

    // As the app's restart: the engine and its scenes torn down (their last writes
    // committed), the store reopened on the same folder, a new engine; nothing loaded.
    void RestartEngine() {
        uint64_t random[4];  // the random stream goes on, as in one process
        std::copy(std::begin(engine_->randomState()), std::end(engine_->randomState()), random);
        engine_.reset();
        store_.Commit();
        ReopenStore();
        StartEngine();
        std::copy(std::begin(random), std::end(random), engine_->randomState());
    }

private:
    void StartEngine() {
        engine_.emplace();
        engine_->AddHook(engine::Phase::EndOfFrame, [this] { store_.Commit(); });
    }

    static std::filesystem::path MakeTempDir() {
        auto base = std::filesystem::temp_directory_path();
        for (int i = 0;; ++i) {
            auto p = base / ("makeover-test-" + std::to_string(::getpid()) + "-" + std::to_string(i));
            if (std::filesystem::create_directory(p)) return p;
        }
    }

    std::filesystem::path dir_;
    store::PrefStore store_;
    std::optional<engine::Engine> engine_;  // after the store: torn down first
};

}  // namespace testing_support
