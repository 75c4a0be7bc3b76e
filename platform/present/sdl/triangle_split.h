// Large textured triangles cut into smaller ones for SDL's software renderer. Its
// triangle filler multiplies a vertex's texel coordinate by the triangle's doubled
// area (in half pixels) in 32-bit integers: a card a screen wide overflows there, and
// one of its triangles samples memory outside the texture.
#pragma once

#include <SDL.h>

#include <vector>

namespace present::sdl {

// Whether the filler's product for this triangle could pass 2^30 (half the range).
bool TriangleTooLarge(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, int texW, int texH);

// Cuts every such triangle at the middle of its longest edge until the pieces are
// small enough; new vertices go to the end, small triangles stay as they are. The
// pieces cover the same pixels with the same texture mapping.
void SplitLargeTriangles(std::vector<SDL_Vertex>& vertices, std::vector<int>& indices, int texW, int texH);

}  // namespace present::sdl
