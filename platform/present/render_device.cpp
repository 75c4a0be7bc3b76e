// Quad and rectangle helpers of the drawing device, built on DrawGeometry so every
// device (SDL, recording test devices) gets them for free.
#include "platform/present/render_device.h"

#include <array>
#include <vector>

namespace present {

namespace {
// Corners in the order top-left, top-right, bottom-right, bottom-left of the unit square.
constexpr std::array<int, 6> kQuadIndices{0, 1, 2, 0, 2, 3};
}  // namespace

void RenderDevice::DrawQuad(TextureId texture, const engine::Affine& toScreen, Color tint, Rect uv) {
    const float u0 = uv.x, v0 = uv.y, u1 = uv.x + uv.width, v1 = uv.y + uv.height;
    const std::array<Vertex, 4> quad{{
        {toScreen.Apply({0, 0}), tint, {u0, v0}},
        {toScreen.Apply({1, 0}), tint, {u1, v0}},
        {toScreen.Apply({1, 1}), tint, {u1, v1}},
        {toScreen.Apply({0, 1}), tint, {u0, v1}},
    }};
    DrawGeometry(texture, quad, kQuadIndices);
}

TextureId RenderDevice::CreateTextureArgb(int width, int height, const uint32_t* argb) {
    if (width <= 0 || height <= 0 || !argb) return {};
    std::vector<uint8_t> rgba(size_t(width) * size_t(height) * 4);
    for (size_t i = 0, n = size_t(width) * size_t(height); i < n; ++i) {
        const uint32_t p = argb[i];
        rgba[i * 4] = uint8_t(p >> 16), rgba[i * 4 + 1] = uint8_t(p >> 8), rgba[i * 4 + 2] = uint8_t(p),
                 rgba[i * 4 + 3] = uint8_t(p >> 24);
    }
    return CreateTexture(width, height, rgba.data());
}

bool RenderDevice::RefillTextureWith(TextureId texture, const PixelFill& fill) {
    if (!texture || texture.width <= 0 || texture.height <= 0) return false;
    std::vector<uint32_t> argb(size_t(texture.width) * size_t(texture.height));
    return fill(argb.data(), size_t(texture.width)) && RefillTexture(texture, argb.data());
}

void RenderDevice::FillRect(Rect screen, Color color) {
    DrawQuad({}, {screen.width, 0, 0, screen.height, screen.x, screen.y}, color);
}

}  // namespace present
