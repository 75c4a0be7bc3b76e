// The floor for the game's cold start (see cold_start.cpp): a program that opens SDL as
// the game opens it for its first frame (video and events, a 1280 x 720 resizable
// window, an accelerated renderer else the software one: under SDL_VIDEODRIVER=dummy
// the offscreen software renderer), rasterises one SVG of the game's art at 256 x 256
// pixels with librsvg into a texture, presents one frame with it at that size, prints
// when on the steady clock ("first frame presented at <ms> ms", as the game does with
// --exit-after-first-frame), and exits.
//
//   build/bench/bench_bare_start [file.svg]   (default: assets/ui/icons/play.svg)
#include <SDL2/SDL.h>
#include <cairo.h>
#include <librsvg/rsvg.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int kSide = 256;  // pixels of the raster, drawn 1:1

// The SVG at its natural size as straight-alpha pixels in a static texture.
SDL_Texture* LoadSvg(SDL_Renderer* renderer, const std::string& path) {
    GError* error = nullptr;
    RsvgHandle* handle = rsvg_handle_new_from_file(path.c_str(), &error);
    if (!handle) {
        std::fprintf(stderr, "bare_start: %s: %s\n", path.c_str(), error ? error->message : "cannot read");
        if (error) g_error_free(error);
        return nullptr;
    }
    const int width = kSide, height = kSide;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(surface);
    const RsvgRectangle viewport{0, 0, double(width), double(height)};
    const bool ok = rsvg_handle_render_document(handle, cr, &viewport, nullptr);
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    SDL_Texture* texture = nullptr;
    if (ok) {
        // Cairo keeps premultiplied ARGB; the texture takes straight alpha.
        const auto* data = cairo_image_surface_get_data(surface);
        const int stride = cairo_image_surface_get_stride(surface);
        std::vector<uint32_t> pixels(size_t(width) * size_t(height));
        for (int y = 0; y < height; ++y) {
            const auto* row = reinterpret_cast<const uint32_t*>(data + size_t(y) * size_t(stride));
            for (int x = 0; x < width; ++x) {
                const uint32_t p = row[x], a = p >> 24;
                auto un = [a](uint32_t c) { return a ? std::min<uint32_t>(255, (c * 255 + a / 2) / a) : 0; };
                pixels[size_t(y) * size_t(width) + size_t(x)] =
                    a << 24 | un(p >> 16 & 0xFF) << 16 | un(p >> 8 & 0xFF) << 8 | un(p & 0xFF);
            }
        }
        texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, width, height);
        if (texture) {
            SDL_UpdateTexture(texture, nullptr, pixels.data(), width * 4);
            SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        }
    }
    cairo_surface_destroy(surface);
    g_object_unref(handle);
    return texture;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string svg = argc > 1 ? argv[1] : MAKEOVER_SOURCE_DIR "/assets/ui/icons/play.svg";
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "bare_start: SDL_Init: %s\n", SDL_GetError());
        return 1;
    }

    SDL_Window* window = SDL_CreateWindow("bare start", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 720,
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) {
        std::fprintf(stderr, "bare_start: SDL_CreateWindow: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) {
        std::fprintf(stderr, "bare_start: SDL_CreateRenderer: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Texture* texture = LoadSvg(renderer, svg);

    SDL_Event e;
    while (SDL_PollEvent(&e)) {
    }
    SDL_SetRenderDrawColor(renderer, 0xFF, 0xE4, 0xEF, 0xFF);
    SDL_RenderClear(renderer);
    if (texture) {
        const SDL_Rect centre{(1280 - kSide) / 2, (720 - kSide) / 2, kSide, kSide};
        SDL_RenderCopy(renderer, texture, nullptr, &centre);
    }
    SDL_RenderPresent(renderer);
    // As the game says it with --exit-after-first-frame (cold_start.cpp reads it).
    const auto up = std::chrono::steady_clock::now().time_since_epoch();
    std::printf("first frame presented at %.3f ms\n", std::chrono::duration<double, std::milli>(up).count());
    std::fflush(stdout);

    // Leaves as the game does: window and video closed.
    const bool drew = texture != nullptr;
    if (texture) SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return drew ? 0 : 1;
}
