/*
 * Builds the figure under the slot's transform on waking; blinking is added only if CloseEye is
 * found.
 */
#include "scenes/kit/figure_slot.h"

#include "core/eye_blink_boy.h"
#include "scenes/kit/ui_kit.h"

namespace scenes::kit {

void FigureSlot::Awake() {
    engine::GameObject* figure = BuildCharacter(spec, &transform());
    if (!blink) return;
    if (engine::GameObject* eyes = FindDeep(figure, "CloseEye")) eyes->AddComponent<game::EyeBlinkBoy>();
}

}  // namespace scenes::kit
