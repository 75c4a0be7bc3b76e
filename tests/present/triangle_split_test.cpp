// Large triangles cut for the software renderer: small ones untouched, large ones in
// pieces that each fit, covering the same area, and a card a screen wide drawn right.
#include "platform/present/sdl/triangle_split.h"

#include <gtest/gtest.h>

#include <cmath>

namespace present::sdl {
namespace {

// A w x h quad at (x, y) with uv 0..1 but for a third of a texel (so SDL keeps it as triangles).
void Quad(std::vector<SDL_Vertex>& v, std::vector<int>& idx, float x, float y, float w, float h, int texW, int texH) {
    const float du = 0.3f / float(texW), dv = 0.3f / float(texH);
    const SDL_Color c{255, 255, 255, 255};
    const int base = int(v.size());
    v.push_back({{x, y}, c, {du, dv}});
    v.push_back({{x + w, y}, c, {1 - du, dv}});
    v.push_back({{x + w, y + h}, c, {1 - du, 1 - dv}});
    v.push_back({{x, y + h}, c, {du, 1 - dv}});
    for (int i : {0, 1, 2, 0, 2, 3}) idx.push_back(base + i);
}

double SignedArea(const std::vector<SDL_Vertex>& v, const std::vector<int>& idx, size_t t) {
    const SDL_FPoint a = v[size_t(idx[t])].position, b = v[size_t(idx[t + 1])].position, c = v[size_t(idx[t + 2])].position;
    return (double(b.x) - a.x) * (double(c.y) - a.y) - (double(c.x) - a.x) * (double(b.y) - a.y);
}

TEST(TriangleSplit, SmallTrianglesStayAndLargeOnesAreCutIntoFittingPiecesOfTheSameArea) {
    std::vector<SDL_Vertex> v;
    std::vector<int> idx;
    Quad(v, idx, 10, 10, 200, 100, 200, 100);  // a button: left alone
    const auto small = idx;
    SplitLargeTriangles(v, idx, 200, 100);
    EXPECT_EQ(idx, small);
    EXPECT_EQ(v.size(), 4u);

    Quad(v, idx, 20, 30, 1800, 900, 1344, 756);  // a card at 2400 x 1080
    double before = 0;
    for (size_t t = 6; t < idx.size(); t += 3) before += SignedArea(v, idx, t);
    SplitLargeTriangles(v, idx, 1344, 756);
    EXPECT_GT(idx.size(), 12u);
    double after = 0;
    for (size_t t = 6; t < idx.size(); t += 3) {
        EXPECT_FALSE(TriangleTooLarge(v[size_t(idx[t])], v[size_t(idx[t + 1])], v[size_t(idx[t + 2])], 1344, 756));
        EXPECT_GT(SignedArea(v, idx, t) * SignedArea(v, idx, 6), 0) << "winding kept";
        after += SignedArea(v, idx, t);
    }
    EXPECT_NEAR(after, before, 1e-3 * std::fabs(before));
    EXPECT_EQ(std::vector<int>(idx.begin(), idx.begin() + 6), small);
}

TEST(TriangleSplit, ACardAScreenWideSamplesOnlyItsTexture) {
    // SDL's software renderer on a surface: every pixel of a 1200 x 700 card is a texel
    // of its texture (blue channel 0x40), with and without the cut; without it one
    // triangle reads outside the texture.
    constexpr int kW = 1200, kH = 700;
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 1300, 800, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Surface* art = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_TRUE(target && art);
    auto* px = static_cast<Uint32*>(art->pixels);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) px[y * (art->pitch / 4) + x] = 0xff000000u | Uint32(x & 255) << 16 | Uint32(y & 255) << 8 | 0x40;
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(target);
    ASSERT_TRUE(r);
    SDL_Texture* t = SDL_CreateTextureFromSurface(r, art);
    std::vector<SDL_Vertex> v;
    std::vector<int> idx;
    Quad(v, idx, 10, 10, kW, kH, kW, kH);
    v[2].position.x += 0.5f;  // not quite a rectangle: SDL does not make a copy of it
    v[3].position.x += 0.5f;
    SplitLargeTriangles(v, idx, kW, kH);
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    SDL_RenderGeometry(r, t, v.data(), int(v.size()), idx.data(), int(idx.size()));
    SDL_RenderPresent(r);
    int wrong = 0;
    const auto* out = static_cast<const Uint32*>(target->pixels);
    for (int y = 12; y < 10 + kH - 2; ++y)
        for (int x = 12; x < 10 + kW - 2; ++x) wrong += (out[y * (target->pitch / 4) + x] & 0xff) != 0x40;
    EXPECT_EQ(wrong, 0);
    SDL_DestroyTexture(t);
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(art);
    SDL_FreeSurface(target);
}

}  // namespace
}  // namespace present::sdl
