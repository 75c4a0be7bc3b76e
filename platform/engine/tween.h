// Placeholder until the tween engine lands.
#pragma once
namespace engine {
class TweenEngine {
public:
    void Step() {}
    void KillOrphans() {}
};
}  // namespace engine
