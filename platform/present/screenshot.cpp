// PNG writing through SDL2_image and the share picture capture.
#include "platform/present/screenshot.h"

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>

#include "platform/engine/log.h"
#include "platform/present/graphics.h"

namespace present {

bool SavePng(const std::string& path, const uint8_t* rgba, int width, int height) {
    if (!rgba || width <= 0 || height <= 0) {
        engine::Log::Error("Graphics: cannot save {}: empty image", path);
        return false;
    }
    std::error_code ec;
    auto folder = std::filesystem::path(path).parent_path();
    if (!folder.empty()) std::filesystem::create_directories(folder, ec);
    // SDL only reads the pixels here, the cast does not lead to writes.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(rgba), width, height, 32, width * 4,
                                                        SDL_PIXELFORMAT_RGBA32);
    if (!s) {
        engine::Log::Error("Graphics: cannot save {}: {}", path, SDL_GetError());
        return false;
    }
    bool ok = IMG_SavePNG(s, path.c_str()) == 0;
    if (!ok) engine::Log::Error("Graphics: cannot save {}: {}", path, IMG_GetError());
    SDL_FreeSurface(s);
    return ok;
}

std::vector<uint8_t> CaptureScreen(int& width, int& height) {
    width = height = 0;
    std::vector<uint8_t> rgba;
    RenderDevice* d = Graphics::device();
    if (!d) return rgba;
    d->RetainFrame(true);
    Graphics::DrawFrame();
    d->RetainFrame(false);
    if (!d->ReadPixels(rgba, width, height)) {
        width = height = 0;
        rgba.clear();
    }
    return rgba;
}

}  // namespace present
