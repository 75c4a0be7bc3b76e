// SDL's software blends, exactly: channels are bytes, products are divided by 255
// and truncated, colour is premultiplied by alpha before it is blended, and a scaled
// copy samples texel ((i * step + step / 2) >> 16) for step = (source << 16) / dest.
#include "platform/present/sdl/soft_blend.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

namespace present::sdl {

namespace {

using Table = std::array<uint8_t, 256>;

// x * k / 255 for every byte x.
Table Scaled(unsigned k) {
    Table t;
    for (unsigned x = 0; x < 256; ++x) t[x] = uint8_t(x * k / 255);
    return t;
}

// The four channels of a pixel in 16-bit lanes (blue first), and back.
using Lanes = uint16_t __attribute__((vector_size(8)));
using Channels = uint8_t __attribute__((vector_size(4)));

inline Lanes Spread(uint32_t p) {
    Channels c;
    std::memcpy(&c, &p, 4);
    return __builtin_convertvector(c, Lanes);
}

inline uint32_t Gather(Lanes v) {
    const Channels c = __builtin_convertvector(v, Channels);
    uint32_t p;
    std::memcpy(&p, &c, 4);
    return p;
}

// Every lane (at most 255 * 255) divided by 255: (v + 1 + (v >> 8)) >> 8 is exact there.
inline Lanes Div255(Lanes v) { return (v + 1 + (v >> 8)) >> 8; }

// 0x00RRGGBB at alpha `a` over `d`: colour premultiplied, then what shows of `d` added.
inline __attribute__((always_inline)) uint32_t Blend(uint32_t d, uint32_t rgb, unsigned a) {
    Lanes s = Div255(Spread(rgb) * uint16_t(a));
    s[3] = uint16_t(a);
    return Gather(s + Div255(Spread(d) * uint16_t(255 - a)));
}

// SDL's blend of a pixel of a copy without mods and without scaling (what a copy
// through a stretched stand-in ends with): products shifted down by 8, the alpha
// channel's own taken at 255.
uint32_t BlendUnscaled(uint32_t d, uint32_t s) {
    const unsigned a = s >> 24, keep = 255 - a;
    auto channel = [&](int shift, unsigned weight) {
        return std::min(255u, ((s >> shift & 0xFF) * weight >> 8) + ((d >> shift & 0xFF) * keep >> 8)) << shift;
    };
    return channel(24, 255) | channel(16, a) | channel(8, a) | channel(0, a);
}

// How a copy's texels meet the frame: SDL's scaled blend, its unscaled one (after a
// stand-in), or no blending at all (opaque art at full alpha).
enum class Meet { kScaledBlend, kUnscaledBlend, kOverwrite };

template <Meet kMeet>
void Copy(const PixelRows& texture, PixelRect src, const PixelRows& frame, PixelRect dst, PixelRect part,
          const uint8_t mod[4]) {
    if (src.w <= 0 || src.h <= 0 || dst.w <= 0 || dst.h <= 0 || part.w <= 0 || part.h <= 0) return;
    // Texels as if the whole of `dst` were drawn; only `part` of it is.
    const uint32_t stepX = (uint32_t(src.w) << 16) / uint32_t(dst.w), stepY = (uint32_t(src.h) << 16) / uint32_t(dst.h);
    thread_local std::vector<uint32_t> columns;
    columns.resize(std::size_t(part.w));
    uint32_t pos = stepX / 2 + uint32_t(part.x - dst.x) * stepX;
    for (int i = 0; i < part.w; ++i, pos += stepX) columns[std::size_t(i)] = uint32_t(src.x) + (pos >> 16);
    const bool tinted = (mod[0] & mod[1] & mod[2] & mod[3]) != 255;
    Table r{}, g{}, b{}, a{};
    if (tinted) r = Scaled(mod[0]), g = Scaled(mod[1]), b = Scaled(mod[2]), a = Scaled(mod[3]);
    uint32_t posY = stepY / 2 + uint32_t(part.y - dst.y) * stepY;
    for (int y = 0; y < part.h; ++y, posY += stepY) {
        const uint32_t* from = texture.row(src.y + int(posY >> 16));
        uint32_t* to = frame.row(part.y + y) + part.x;
        if constexpr (kMeet == Meet::kOverwrite) {
            for (int x = 0; x < part.w; ++x) {
                const uint32_t p = from[columns[std::size_t(x)]];
                to[x] = tinted ? (p & 0xFF000000u) | uint32_t(r[p >> 16 & 0xFF]) << 16 | uint32_t(g[p >> 8 & 0xFF]) << 8 |
                                     b[p & 0xFF]
                               : p;
            }
            continue;
        }
        if (!tinted) {
            for (int x = 0; x < part.w; ++x) {
                const uint32_t p = from[columns[std::size_t(x)]], alpha = p >> 24;
                if (alpha == 255) to[x] = p;
                else if (alpha != 0) to[x] = kMeet == Meet::kUnscaledBlend ? BlendUnscaled(to[x], p) : Blend(to[x], p & 0xFFFFFFu, alpha);
            }
            continue;
        }
        for (int x = 0; x < part.w; ++x) {
            const uint32_t p = from[columns[std::size_t(x)]], alpha = a[p >> 24];
            if (alpha == 0) continue;
            const uint32_t rgb = uint32_t(r[p >> 16 & 0xFF]) << 16 | uint32_t(g[p >> 8 & 0xFF]) << 8 | b[p & 0xFF];
            to[x] = alpha == 255 ? 0xFF000000u | rgb : Blend(to[x], rgb, alpha);
        }
    }
}

}  // namespace

void BlendScaledCopy(const PixelRows& texture, PixelRect src, const PixelRows& frame, PixelRect dst,
                     const uint8_t mod[4]) {
    Copy<Meet::kScaledBlend>(texture, src, frame, dst, dst, mod);
}

namespace {
PixelRect Within(PixelRect r, PixelRect visible) {
    const int x0 = std::max(r.x, visible.x), y0 = std::max(r.y, visible.y);
    const int x1 = std::min(r.x + r.w, visible.x + visible.w), y1 = std::min(r.y + r.h, visible.y + visible.h);
    return x1 > x0 && y1 > y0 ? PixelRect{x0, y0, x1 - x0, y1 - y0} : PixelRect{};
}
}  // namespace

void BlendStretchedCopy(const PixelRows& texture, PixelRect src, const PixelRows& frame, PixelRect dst,
                        PixelRect visible, const uint8_t mod[4]) {
    Copy<Meet::kUnscaledBlend>(texture, src, frame, dst, Within(dst, visible), mod);
}

void OpaqueScaledCopy(const PixelRows& texture, PixelRect src, const PixelRows& frame, PixelRect dst,
                      PixelRect visible, const uint8_t mod[4]) {
    Copy<Meet::kOverwrite>(texture, src, frame, dst, Within(dst, visible), mod);
}

void BlendFill(const PixelRows& frame, PixelRect rect, const uint8_t rgba[4]) {
    if (rect.w <= 0 || rect.h <= 0) return;
    const uint16_t a = rgba[3], keep = uint16_t(255 - a);
    // Four pixels at a time, a channel in each 16-bit lane: x * keep fits, and
    // (v + 1 + (v >> 8)) >> 8 is v / 255 for every such product.
    using Bytes = uint8_t __attribute__((vector_size(16)));
    using Lanes = uint16_t __attribute__((vector_size(32)));
    const uint16_t add[4] = {uint16_t(rgba[2] * a / 255), uint16_t(rgba[1] * a / 255), uint16_t(rgba[0] * a / 255), a};
    Lanes plus;
    for (int i = 0; i < 16; ++i) plus[i] = add[i % 4];
    for (int y = 0; y < rect.h; ++y) {
        uint8_t* to = reinterpret_cast<uint8_t*>(frame.row(rect.y + y) + rect.x);
        int x = 0;
        for (; x + 4 <= rect.w; x += 4) {
            Bytes p;
            std::memcpy(&p, to + x * 4, sizeof p);
            Lanes v = __builtin_convertvector(p, Lanes) * keep;
            v = ((v + 1 + (v >> 8)) >> 8) + plus;
            const Bytes q = __builtin_convertvector(v, Bytes);
            std::memcpy(to + x * 4, &q, sizeof q);
        }
        for (; x < rect.w; ++x)
            for (int c = 0; c < 4; ++c) {
                const unsigned v = unsigned(to[x * 4 + c]) * keep;
                to[x * 4 + c] = uint8_t(v / 255 + add[c]);
            }
    }
}

}  // namespace present::sdl
