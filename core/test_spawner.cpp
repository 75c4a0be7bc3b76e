#include "core/test_spawner.h"

#include "platform/engine/random.h"
#include "platform/present/input.h"

namespace {

int pendingSpace = 0;

// The input layer has no Space key yet; once present::Key gains one, it is read here
// without a change to this file. Until then presses come through Test::PressSpace.
template <typename K>
bool KeySpaceDown() {
    if constexpr (requires { K::Space; }) return present::Input::GetKeyDown(K::Space);
    else return false;
}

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
    bool down = KeySpaceDown<present::Key>();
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
