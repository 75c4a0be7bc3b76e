// Writing one frame's drawing calls and their textures to a folder.
#include "platform/present/sdl/draw_list.h"

#include <fmt/format.h>

#include <fstream>
#include <set>

#include "platform/engine/log.h"
#include "platform/present/screenshot.h"

namespace present::sdl {

// Empties the calls together with both pools, because a geometry call holds offsets into the pools
// and would point at another call's points if only one of them were cleared.
void DrawList::Reset(int w, int h) {
    width = w, height = h;
    calls.clear();
    vertices.clear();
    indices.clear();
}

// The call keeps offsets instead of pointers, since the pools move as they grow. Indices are
// stored as given, counted from the call's own first point: after a call of 4 points, the next has
// firstVertex 4 and its index 0 means vertices[4].
void DrawList::AddGeometry(uint32_t texture, std::span<const Point> points, std::span<const int> idx) {
    DrawCall c{.kind = DrawCall::Kind::Geometry, .texture = texture};
    // Both offsets are the pool sizes before this call's data is appended, so they must be read
    // ahead of the inserts below.
    c.firstVertex = vertices.size(), c.vertexCount = points.size();
    c.firstIndex = indices.size(), c.indexCount = idx.size();
    vertices.insert(vertices.end(), points.begin(), points.end());
    indices.insert(indices.end(), idx.begin(), idx.end());
    calls.push_back(c);
}

bool DrawList::Write(const std::filesystem::path& dir, const TextureReader& read) const {
    std::error_code ec;
    // The error code is not looked at here: a folder that cannot be made shows up when the first
    // file in it fails to open.
    std::filesystem::create_directories(dir, ec);
    std::string text = fmt::format("makeover-draw-list 1\noutput {} {}\n", width, height);
    // A set, so a texture drawn by many calls is read back and saved once, in rising id order.
    std::set<uint32_t> ids;
    for (const DrawCall& c : calls)
        if (c.texture && (c.kind == DrawCall::Kind::Copy || c.kind == DrawCall::Kind::Geometry)) ids.insert(c.texture);
    std::vector<uint32_t> argb;
    std::vector<uint8_t> rgba;
    for (uint32_t id : ids) {
        int w = 0, h = 0;
        if (!read(id, argb, w, h)) {
            engine::Log::Error("Render: cannot read texture {} back for the draw list", id);
            return false;
        }
        rgba.resize(argb.size() * 4);
        for (size_t i = 0; i < argb.size(); ++i) {
            const uint32_t p = argb[i];
            // PNG rows want the bytes R, G, B, A, while the word has alpha on top: 0x80FF4020
            // becomes FF 40 20 80. Shifting gives this on either byte order.
            rgba[i * 4] = uint8_t(p >> 16), rgba[i * 4 + 1] = uint8_t(p >> 8), rgba[i * 4 + 2] = uint8_t(p);
            rgba[i * 4 + 3] = uint8_t(p >> 24);
        }
        const std::string file = fmt::format("texture-{}.png", id);
        if (!SavePng((dir / file).string(), rgba, w, h)) return false;
        // Only the bare file name is listed, so the folder can be moved as a whole.
        text += fmt::format("texture {} {} {} {}\n", id, w, h, file);
    }
    for (const DrawCall& c : calls) {
        const uint8_t* k = c.rgba;
        switch (c.kind) {
            case DrawCall::Kind::Clear:
                text += fmt::format("clear {} {} {} {}\n", k[0], k[1], k[2], k[3]);
                break;
            case DrawCall::Kind::Clip:
                text += c.clipOn ? fmt::format("clip {} {} {} {}\n", c.src[0], c.src[1], c.src[2], c.src[3])
                                 : std::string("clip none\n");
                break;
            case DrawCall::Kind::Copy:
                text += fmt::format("copy {} {} {} {} {} {} {} {} {} {} {} {} {} {} {} {}\n", c.texture, c.src[0],
                                    c.src[1], c.src[2], c.src[3], c.dst[0], c.dst[1], c.dst[2], c.dst[3], k[0], k[1],
                                    k[2], k[3], c.angle, c.flip, c.blend ? 1 : 0);
                break;
            case DrawCall::Kind::Fill:
                text += fmt::format("fill {} {} {} {} {} {} {} {} {}\n", c.dst[0], c.dst[1], c.dst[2], c.dst[3], k[0],
                                    k[1], k[2], k[3], c.blend ? 1 : 0);
                break;
            case DrawCall::Kind::Geometry: {
                text += fmt::format("geometry {} {} {}", c.texture, c.vertexCount, c.indexCount);
                for (size_t i = 0; i < c.vertexCount; ++i) {
                    // Points come from the shared pool at the call's offset, but the indices below
                    // are written unshifted, because they already count from this call's first
                    // point.
                    const Point& p = vertices[c.firstVertex + i];
                    text += fmt::format(" {} {} {} {} {} {} {} {}", p.x, p.y, p.r, p.g, p.b, p.a, p.u, p.v);
                }
                for (size_t i = 0; i < c.indexCount; ++i) text += fmt::format(" {}", indices[c.firstIndex + i]);
                text += '\n';
                break;
            }
        }
    }
    // Binary keeps each line end a single byte on every platform.
    std::ofstream out(dir / "draw_list.txt", std::ios::binary | std::ios::trunc);
    out << text;
    // A failed open also lands here, since writing to such a stream leaves it failed.
    if (!out) {
        engine::Log::Error("Render: cannot write the draw list to {}", (dir / "draw_list.txt").string());
        return false;
    }
    engine::Log::Info("Render: draw list of {} calls and {} textures written to {}", calls.size(), ids.size(),
                      dir.string());
    return true;
}

}  // namespace present::sdl
