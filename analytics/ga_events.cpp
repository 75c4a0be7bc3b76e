/*
 * Builds event names from the scene, panel and button and sends them as design events. Panels
 * report when enabled and disabled, buttons when clicked. GetEventString also stores the panel
 * name it used, and buttons further down the hierarchy read it from there.
 */
#include "analytics/ga_events.h"

#include "platform/engine/game_object.h"
#include "platform/engine/scene_manager.h"
#include "platform/present/ui/button.h"
#include "platform/services/analytics_service.h"

namespace game {
namespace {

constexpr const char* kMainScene = "Main Scene";

void Send(const std::string& name) {
    if (services::Analytics::initialisationRequested()) services::Analytics::DesignEvent(name);
}

}  // namespace

std::string GAEvents::GetEventString() {
    std::string scene = CustomSceenName;
    if (!customSceen) {
        engine::Scene* active = engine::SceneManager::GetActiveScene();
        scene = active ? active->name() : std::string();
    }
    // Each custom flag replaces just its own part of the name; the others are still worked out.
    std::string button = customButton ? customButtonName : gameObject().name();
    std::string panel;
    if (GetComponent<present::Button>()) {
        if (customPanel) {
            panel = customPanelName;
        } else {
            panel = kMainScene;
            // Starts at the parent, so a button never takes its own stored name, and stops at the
            // nearest GAEvents. That one's name is empty until it has built an event string.
            for (engine::Transform* t = transform().parent(); t; t = t->parent())
                if (auto* above = t->gameObject().GetComponent<GAEvents>()) {
                    panel = above->TempPanelname;
                    break;
                }
        }
        // Scene "Shop", panel "Offers" and button "Buy" give "UI: Shop: Offers: Buy_", to which
        // ButtonEvent adds clickString.
        EventString = "UI: " + scene + ": " + panel + ": " + button + "_";
    } else {
        panel = customPanel ? customPanelName
                : gameObject().name().find("Canvas") != std::string::npos ? std::string(kMainScene)
                                                                          : gameObject().name();
        EventString = "UI: " + scene + ": " + panel + ": ";
    }
    TempPanelname = panel;
    return EventString;
}

void GAEvents::OnEnable() {
    if (auto* button = GetComponent<present::Button>()) {
        if (!click_.connected()) {
            // The listener holds a handle and tests it on each click instead of relying on a raw
            // this.
            engine::Ref<GAEvents> self = this;
            click_ = button->onClick.AddListener([self] {
                if (auto* e = self.Get()) e->ButtonEvent();
            });
        }
        return;
    }
    // Tested before the name is built, so EventString and TempPanelname also stay unchanged until
    // initialisation has been requested.
    if (services::Analytics::initialisationRequested()) Send(GetEventString() + OpenString);
}

void GAEvents::OnDisable() {
    if (GetComponent<present::Button>()) return;
    if (services::Analytics::initialisationRequested()) Send(GetEventString() + closeString);
}

void GAEvents::ButtonEvent() {
    if (services::Analytics::initialisationRequested()) Send(GetEventString() + clickString);
}

}  // namespace game
