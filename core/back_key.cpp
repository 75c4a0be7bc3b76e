#include "core/back_key.h"

#include <algorithm>

#include "platform/engine/game_object.h"
#include "platform/present/input.h"
#include "platform/present/ui/button.h"
#include "platform/services/ads/test_ad_screen.h"

namespace game {
namespace {
std::vector<BackKey*>& live() {
    static std::vector<BackKey*> list;
    return list;
}
unsigned long nextSerial = 1;
}  // namespace

void BackKey::OnEnable() {
    serial_ = nextSerial++;
    live().push_back(this);
}

void BackKey::OnDisable() { std::erase(live(), this); }
BackKey::~BackKey() { std::erase(live(), this); }

present::Button* BackKey::Target() {
    BackKey* best = nullptr;
    for (BackKey* k : live()) {
        auto* button = k->GetComponent<present::Button>();
        if (!button || !button->isActiveAndEnabled() || !button->interactable) continue;
        auto rank = [](const BackKey* b) { return b->role == Role::ClosesPopup ? 1 : 0; };
        if (!best || rank(k) > rank(best) || (rank(k) == rank(best) && k->serial_ > best->serial_)) best = k;
    }
    return best ? best->GetComponent<present::Button>() : nullptr;
}

void BackKey::Update() {
    // A full-screen ad on top answers the key itself (it closes).
    if (services::ads::TestAdScreen::showing()) return;
    // Every live BackKey sees the key; the first to run this frame answers for all.
    if (!present::Input::TakeKeyDown(present::Key::Back)) return;
    if (present::Button* b = Target()) b->Click();
}

}  // namespace game
