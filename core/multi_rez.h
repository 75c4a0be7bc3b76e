// Fits the main camera to the screen's aspect ratio at start, and again each time the
// screen changes size (a resized window), from the values the scene gave it: every
// fit starts from the camera and canvas scalers as they were at start, so going from
// a wide screen back to 4:3 undoes the wide screen's letterbox and height match.
// r = width / height, rounded to two decimals with ties to even, picks the size:
//
//   r < 1.3          7.2   camera moved to (0, 0, -10)            log "1"
//   1.3 <= r < 1.4   4.8                                          "2"
//   1.4 <= r <= 1.5  4.2                                          "3"
//   1.5 < r <= 1.6   4                                            "4"
//   1.6 < r < 1.7    3.8                                          "5"
//   1.7 <= r < 1.8   3.6                                          "6"
//   1.8 <= r < 1.9   3.5                                          "7"
//   r >= 1.9, notstreach       size kept, blackLayer shown, canvases match height  "8"
//   r >= 1.9, not notstreach   3.6, aspect forced to 16:9, canvases match height   "9"
#pragma once

#include <optional>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/handle.h"
#include "platform/engine/math.h"
#include "platform/present/screen.h"
#include "platform/present/ui/canvas_scaler.h"

namespace present {
class Camera;
}

namespace game {

class MultiRez : public engine::Component {
public:
    engine::Ref<present::CanvasScaler> canvasObj1;  // optional
    engine::Ref<present::CanvasScaler> canvasObj2;  // optional
    bool notstreach = false;
    engine::Ref<engine::GameObject> blackLayer;  // optional

    // w / h rounded to two decimals, ties to even (1.125 -> 1.12, 1.775 -> 1.78).
    static float Ratio(engine::Vector2 screen);

    void Start() override;
    void Apply(float r);

private:
    // What the scene set before the first fit.
    struct Initial {
        engine::Ref<present::Camera> camera;
        float size = 5;
        engine::Vector3 position;
        std::optional<float> aspect;
        float match1 = 0, match2 = 0;
        bool blackLayerActive = false;
    };
    void Refit(engine::Vector2 screen);
    std::optional<Initial> initial_;
    present::Screen::Connection resized_;
};

}  // namespace game
