// Numbers as the achievement texts show them: the shortest text that reads back as the
// same float, without a trailing ".0" (20 shows as 20, 12.5 as 12.5).
#pragma once

#include <string>

namespace game {

std::string GeneralNumber(float value);

}  // namespace game
