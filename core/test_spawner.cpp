#include "core/test_spawner.h"

#include "platform/engine/random.h"
#include "platform/present/input.h"

namespace game {

namespace {

// Presses from the developer scene's on-screen Space button (touch screens have no key).
int pendingSpace = 0;

// Destroys its object when the delay is over; carried by each copy, so the copy goes
// even if the spawner went first.
class DestroyAfter : public engine::Component {
public:
    void Arm(float delay) {
        Invoke([this] { engine::GameObject::Destroy(&gameObject()); }, delay);
    }
};

}  // namespace

void Test::PressSpace() { ++pendingSpace; }

void Test::Update() {
    bool down = present::Input::GetKeyDown(present::Key::Space);
    if (pendingSpace > 0) {
        --pendingSpace;
        down = true;
    }
    if (down) Spawn();
}

engine::GameObject* Test::Spawn() {
    if (!testObject) return nullptr;
    int x = engine::Random::Range(-20, 20);
    int y = engine::Random::Range(-15, 15);
    int z = engine::Random::Range(0, 30);
    engine::GameObject* copy = engine::GameObject::Instantiate(testObject);
    if (!copy) return nullptr;
    copy->transform().SetPosition({float(x), float(y), float(z)});
    copy->transform().SetRotation(0);
    copy->AddComponent<DestroyAfter>()->Arm(kLifetime);
    return copy;
}

}  // namespace game
