// The ease table and names; the curves themselves are inline in ease.h.
#include "platform/engine/ease.h"

namespace engine {
namespace {

// Two parallel arrays turn an Ease into its printable name and its curve function, so both must
// keep the exact order of the enum. EaseName guards its index, while Evaluate reads kEaseTable
// without a range test.
constexpr const char* kNames[kEaseCount] = {
    "Linear",
    "InSine", "OutSine", "InOutSine",
    "InQuad", "OutQuad", "InOutQuad",
    "InCubic", "OutCubic", "InOutCubic",
    "InQuart", "OutQuart", "InOutQuart",
    "InQuint", "OutQuint", "InOutQuint",
    "InExpo", "OutExpo", "InOutExpo",
    "InCirc", "OutCirc", "InOutCirc",
    "InBack", "OutBack", "InOutBack",
    "InElastic", "OutElastic", "InOutElastic",
    "InBounce", "OutBounce", "InOutBounce",
    "Spring",
};

}  // namespace

using namespace curves;

// Quad to Quint are the power templates with N from 2 to 5: Ease::InOutCubic is 9, and entry 9 is
// InOutPow<3>. A list that is too short still compiles and leaves null pointers at its end.
const EaseFn kEaseTable[kEaseCount] = {
    Linear,
    InSine, OutSine, InOutSine,
    InPow<2>, OutPow<2>, InOutPow<2>,
    InPow<3>, OutPow<3>, InOutPow<3>,
    InPow<4>, OutPow<4>, InOutPow<4>,
    InPow<5>, OutPow<5>, InOutPow<5>,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
    Spring,
};

const char* EaseName(Ease e) {
    int i = int(e);
    return i >= 0 && i < kEaseCount ? kNames[i] : "?";
}

}  // namespace engine
