// Cutting large triangles for the software renderer's fixed-point filler.
#include "platform/present/sdl/triangle_split.h"

#include <algorithm>
#include <cmath>

namespace present::sdl {

namespace {
constexpr double kLimit = double(1 << 30);

float DistanceSquared(const SDL_Vertex& a, const SDL_Vertex& b) {
    const float dx = a.position.x - b.position.x, dy = a.position.y - b.position.y;
    return dx * dx + dy * dy;
}

SDL_Vertex Middle(const SDL_Vertex& a, const SDL_Vertex& b) {
    auto mid = [](Uint8 x, Uint8 y) { return Uint8((int(x) + int(y) + 1) / 2); };
    return {{(a.position.x + b.position.x) / 2, (a.position.y + b.position.y) / 2},
            {mid(a.color.r, b.color.r), mid(a.color.g, b.color.g), mid(a.color.b, b.color.b), mid(a.color.a, b.color.a)},
            {(a.tex_coord.x + b.tex_coord.x) / 2, (a.tex_coord.y + b.tex_coord.y) / 2}};
}
}  // namespace

bool TriangleTooLarge(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, int texW, int texH) {
    // Doubled area in half pixels: four times the doubled area in pixels.
    const double area2 = std::fabs(double(b.position.x - a.position.x) * (c.position.y - a.position.y) -
                                   double(c.position.x - a.position.x) * (b.position.y - a.position.y));
    double texel = 0;
    for (const SDL_Vertex* v : {&a, &b, &c})
        texel = std::max({texel, std::fabs(double(v->tex_coord.x) * texW), std::fabs(double(v->tex_coord.y) * texH)});
    return area2 * 4 * (texel + 1) >= kLimit;
}

void SplitLargeTriangles(std::vector<SDL_Vertex>& vertices, std::vector<int>& indices, int texW, int texH) {
    // Indices grow at the end as triangles are cut; each piece is looked at again.
    for (size_t t = 0; t + 2 < indices.size();) {
        int i[3] = {indices[t], indices[t + 1], indices[t + 2]};
        if (!TriangleTooLarge(vertices[size_t(i[0])], vertices[size_t(i[1])], vertices[size_t(i[2])], texW, texH)) {
            t += 3;
            continue;
        }
        // Turn the corners so the longest edge runs from i[0] to i[1].
        int longest = 0;
        float best = -1;
        for (int e = 0; e < 3; ++e) {
            const float d = DistanceSquared(vertices[size_t(i[e])], vertices[size_t(i[(e + 1) % 3])]);
            if (d > best) best = d, longest = e;
        }
        std::rotate(i, i + longest, i + 3);
        const int m = int(vertices.size());
        vertices.push_back(Middle(vertices[size_t(i[0])], vertices[size_t(i[1])]));
        // Same winding for both halves: (i0, m, i2) here, (m, i1, i2) at the end.
        indices[t] = i[0], indices[t + 1] = m, indices[t + 2] = i[2];
        indices.insert(indices.end(), {m, i[1], i[2]});
    }
}

}  // namespace present::sdl
