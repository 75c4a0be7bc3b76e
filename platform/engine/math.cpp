/*
 * Turns a colour string into floats from 0 to 1, falling back to opaque white instead of reporting
 * an error.
 */
#include "platform/engine/math.h"

#include <cstring>

namespace engine {

Color Color::Hex(const char* hex) {
    if (!hex || hex[0] != '#') return white();
    size_t n = std::strlen(hex + 1);
    if (n != 6 && n != 8) return white();
    auto nib = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    // Alpha starts at 1, so six digits, which fill only three channels, give an opaque colour.
    float v[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < n / 2; ++i) {
        int hi = nib(hex[1 + i * 2]), lo = nib(hex[2 + i * 2]);
        if (hi < 0 || lo < 0) return white();
        v[i] = float(hi * 16 + lo) / 255.f;
    }
    return {v[0], v[1], v[2], v[3]};
}

}  // namespace engine
