// Routing of the pointer to interface controls, and the selected control.
//
// Press: the topmost raycast-target graphic under the pointer is hit (canvases from
// the highest sorting order down, later-drawn controls first, clip rectangles
// respected). A hit takes the pointer from the world even when no control handles
// it. The press handler and the drag handler are looked up from the hit object
// upward. Moving the pointer pixelDragThreshold pixels starts the drag; a drag
// handler on another object (a scroll view above a button) cancels the click.
// Release over the same press handler with no such drag is a click.
//
// Selection: pressing a control that selects itself (Button, InputField) makes it
// currentSelectedGameObject; pressing anything else clears it.
#pragma once

#include <vector>

#include "platform/engine/game_object.h"
#include "platform/engine/math.h"
#include "platform/engine/world_field.h"

namespace present {

using engine::Vector2;

class Graphic;

// The event system's settings, the world's own.
struct EventSystemSettings {
    float pixelDragThreshold = 10;
};

class EventSystem {
public:
    static engine::GameObject* currentSelectedGameObject();
    static void SetSelectedGameObject(engine::GameObject* object);
    static constexpr engine::WorldField<EventSystemSettings, float, &EventSystemSettings::pixelDragThreshold>
        pixelDragThreshold{};

    // Raycast-target graphics under a screen point, topmost first.
    static std::vector<Graphic*> RaycastAll(Vector2 screen);
    static Graphic* RaycastTop(Vector2 screen);
    // True when the current pointer position is over an interface graphic.
    static bool IsPointerOverGameObject();

    // Fed by the input phase. PointerDown returns true when the interface took it.
    static bool PointerDown(Vector2 screen);
    static void PointerMove(Vector2 screen);
    static void PointerUp(Vector2 screen);
    // The pointer was pressed on the interface and is still held.
    static bool pressInProgress();
    // The object whose press handler got the current press (null after a drag took it).
    static engine::GameObject* pressedObject();
    static bool dragging();
    static void Reset();
};

}  // namespace present
