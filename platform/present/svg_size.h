// The natural size of an SVG read from its root element's attributes, without a
// rasteriser: the viewBox's width and height, else width and height in pixels (plain
// numbers or "px"). Other forms (percentages, physical units, no root found) give
// nothing, and the caller reads the whole document instead (RasteriseSvg without pixels).
#pragma once

#include <optional>
#include <string_view>

#include "platform/engine/math.h"

namespace present {

std::optional<engine::Vector2> SvgSizeFromText(std::string_view svg);

}  // namespace present
