/*
 * Relies on fmt's default format for float, so 0.1f prints as 0.1 and not with the extra digits of
 * a double.
 */
#include "achievements/number_text.h"

#include <fmt/format.h>

namespace game {

std::string GeneralNumber(float value) { return fmt::format("{}", value); }

}  // namespace game
