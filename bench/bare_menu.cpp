// The floor for the windowed idle menu (see window_menu.cpp): a bare SDL program that
// opens a window the way the game does and draws, every frame, what one frame of the
// game's menu drew: the same textures at the same sizes and places, with
// SDL_RenderCopyF (SDL_RenderCopyExF where the game turned or flipped one), fills and
// the few triangles the game drew as such, read from the draw list the game writes
// with `--draw-list` (platform/present/sdl/draw_list.h has the format).
//
// Each frame: events polled, the calls of the list made in order (a colour or alpha
// mod or a texture's blend mode is set only when it differs from the texture's last
// one, the draw blend mode only when it changes; a copy the game made unblended is
// unblended here too), presented, then paced to 60 fps by sleeping as the game does.
// It loads none of the game's libraries: SDL2 and SDL2_image (for the PNGs) only.
//
//   build/bench/bench_bare_menu DRAW_LIST_DIR FRAMES
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Call {
    enum Kind { Clear, Clip, Copy, Fill, Geometry } kind;
    SDL_Texture* texture = nullptr;
    SDL_Rect src{};   // copy source; clip rectangle
    SDL_FRect dst{};  // copy and fill
    Uint8 rgba[4] = {255, 255, 255, 255};
    double angle = 0;
    int flip = 0;
    bool blend = true;
    bool clipOn = false;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
};

struct Mod {
    Uint8 rgba[4] = {255, 255, 255, 255};
    bool blend = true;  // the texture's blend mode
};

SDL_Texture* LoadTexture(SDL_Renderer* renderer, const std::string& path, bool software) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) return nullptr;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    if (!argb) return nullptr;
    // As the game makes its textures: static ARGB8888, straight alpha, blended, nearest
    // on the software renderer and linear elsewhere.
    SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, argb->w, argb->h);
    if (t) {
        SDL_UpdateTexture(t, nullptr, argb->pixels, argb->pitch);
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(t, software ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    }
    SDL_FreeSurface(argb);
    return t;
}

bool ReadList(const std::string& dir, SDL_Renderer* renderer, bool software, std::vector<Call>& calls) {
    std::ifstream in(dir + "/draw_list.txt");
    std::string line, word;
    if (!std::getline(in, line) || line != "makeover-draw-list 1") return false;
    std::map<unsigned, SDL_Texture*> textures;
    while (std::getline(in, line)) {
        std::istringstream s(line);
        s >> word;
        Call c{};
        int v[4];
        if (word == "output") continue;
        if (word == "texture") {
            unsigned id = 0;
            int w = 0, h = 0;
            std::string file;
            s >> id >> w >> h >> file;
            textures[id] = LoadTexture(renderer, dir + "/" + file, software);
            if (!textures[id]) return false;
            continue;
        }
        if (word == "clear") {
            c.kind = Call::Clear;
            s >> v[0] >> v[1] >> v[2] >> v[3];
        } else if (word == "clip") {
            c.kind = Call::Clip;
            std::string first;
            s >> first;
            c.clipOn = first != "none";
            if (c.clipOn) {
                c.src.x = std::atoi(first.c_str());
                s >> c.src.y >> c.src.w >> c.src.h;
            }
        } else if (word == "copy") {
            c.kind = Call::Copy;
            unsigned id = 0;
            s >> id >> c.src.x >> c.src.y >> c.src.w >> c.src.h >> c.dst.x >> c.dst.y >> c.dst.w >> c.dst.h >> v[0] >>
                v[1] >> v[2] >> v[3] >> c.angle >> c.flip;
            int blend = 1;
            if (!(s >> blend)) s.clear();  // lists of before blending was written
            c.blend = blend != 0;
            c.texture = textures[id];
        } else if (word == "fill") {
            c.kind = Call::Fill;
            int blend = 1;
            s >> c.dst.x >> c.dst.y >> c.dst.w >> c.dst.h >> v[0] >> v[1] >> v[2] >> v[3] >> blend;
            c.blend = blend != 0;
        } else if (word == "geometry") {
            c.kind = Call::Geometry;
            unsigned id = 0;
            size_t nv = 0, ni = 0;
            s >> id >> nv >> ni;
            c.texture = id ? textures[id] : nullptr;
            for (size_t i = 0; i < nv; ++i) {
                SDL_Vertex p{};
                int r, g, b, a;
                s >> p.position.x >> p.position.y >> r >> g >> b >> a >> p.tex_coord.x >> p.tex_coord.y;
                p.color = {Uint8(r), Uint8(g), Uint8(b), Uint8(a)};
                c.vertices.push_back(p);
            }
            c.indices.resize(ni);
            for (int& i : c.indices) s >> i;
        } else {
            continue;
        }
        if (c.kind == Call::Clear || c.kind == Call::Copy || c.kind == Call::Fill)
            for (int i = 0; i < 4; ++i) c.rgba[i] = Uint8(v[i]);
        if (!s) return false;
        calls.push_back(std::move(c));
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: bench_bare_menu DRAW_LIST_DIR FRAMES\n");
        return 2;
    }
    const std::string dir = argv[1];
    const int frames = std::max(1, std::atoi(argv[2]));
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "bare_menu: SDL_Init: %s\n", SDL_GetError());
        return 1;
    }
    IMG_Init(IMG_INIT_PNG);
    // The game's hints: linear scaling where the renderer has it, and SDL's queue of
    // draws kept even when a renderer is named by SDL_RENDER_DRIVER.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    SDL_Window* window = SDL_CreateWindow("bare menu", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 720,
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) {
        std::fprintf(stderr, "bare_menu: SDL_CreateWindow: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) {
        std::fprintf(stderr, "bare_menu: SDL_CreateRenderer: %s\n", SDL_GetError());
        return 1;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);
    const bool software = info.flags & SDL_RENDERER_SOFTWARE;
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    std::vector<Call> calls;
    if (!ReadList(dir, renderer, software, calls)) {
        std::fprintf(stderr, "bare_menu: cannot read the draw list in %s\n", dir.c_str());
        return 1;
    }

    std::map<SDL_Texture*, Mod> mods;
    bool blend = true;
    const double period = 1.0 / 60.0, freq = double(SDL_GetPerformanceFrequency());
    double deadline = double(SDL_GetPerformanceCounter()) / freq;
    for (int frame = 0; frame < frames; ++frame) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
        }
        for (const Call& c : calls) {
            switch (c.kind) {
                case Call::Clear:
                    SDL_SetRenderDrawColor(renderer, c.rgba[0], c.rgba[1], c.rgba[2], c.rgba[3]);
                    SDL_RenderClear(renderer);
                    break;
                case Call::Clip:
                    SDL_RenderSetClipRect(renderer, c.clipOn ? &c.src : nullptr);
                    break;
                case Call::Copy: {
                    Mod& m = mods[c.texture];
                    if (m.rgba[0] != c.rgba[0] || m.rgba[1] != c.rgba[1] || m.rgba[2] != c.rgba[2])
                        SDL_SetTextureColorMod(c.texture, c.rgba[0], c.rgba[1], c.rgba[2]);
                    if (m.rgba[3] != c.rgba[3]) SDL_SetTextureAlphaMod(c.texture, c.rgba[3]);
                    std::copy(c.rgba, c.rgba + 4, m.rgba);
                    if (m.blend != c.blend) {
                        SDL_SetTextureBlendMode(c.texture, c.blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
                        m.blend = c.blend;
                    }
                    if (c.angle == 0 && c.flip == 0) SDL_RenderCopyF(renderer, c.texture, &c.src, &c.dst);
                    else
                        SDL_RenderCopyExF(renderer, c.texture, &c.src, &c.dst, c.angle, nullptr,
                                          SDL_RendererFlip(c.flip));
                    break;
                }
                case Call::Fill:
                    if (c.blend != blend) {
                        SDL_SetRenderDrawBlendMode(renderer, c.blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
                        blend = c.blend;
                    }
                    SDL_SetRenderDrawColor(renderer, c.rgba[0], c.rgba[1], c.rgba[2], c.rgba[3]);
                    SDL_RenderFillRectF(renderer, &c.dst);
                    break;
                case Call::Geometry:
                    if (c.texture) {
                        Mod& m = mods[c.texture];
                        // Triangles draw untinted and blended, as the game's do.
                        if (m.rgba[0] != 255 || m.rgba[1] != 255 || m.rgba[2] != 255)
                            SDL_SetTextureColorMod(c.texture, 255, 255, 255);
                        if (m.rgba[3] != 255) SDL_SetTextureAlphaMod(c.texture, 255);
                        if (!m.blend) SDL_SetTextureBlendMode(c.texture, SDL_BLENDMODE_BLEND);
                        m = {};
                    }
                    if (!blend) {
                        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
                        blend = true;
                    }
                    SDL_RenderGeometry(renderer, c.texture, c.vertices.data(), int(c.vertices.size()), c.indices.data(),
                                       int(c.indices.size()));
                    break;
            }
        }
        SDL_RenderPresent(renderer);
        // 60 fps as the game holds it: sleep whole milliseconds to the next deadline.
        deadline += period;
        const double now = double(SDL_GetPerformanceCounter()) / freq;
        if (now > deadline + period) deadline = now;
        if (const double wait = deadline - now; wait > 0.001) SDL_Delay(Uint32(wait * 1000.0));
    }
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
