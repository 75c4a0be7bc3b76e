// PNG files of frames and the share picture capture.
#include "platform/present/screenshot.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "platform/engine/log.h"
#include "platform/present/graphics.h"
#include "platform/present/png_encode.h"

namespace present {

bool SavePng(const std::string& path, const uint8_t* rgba, int width, int height) {
    if (!rgba || width <= 0 || height <= 0) {
        engine::Log::Error("Graphics: cannot save {}: empty image", path);
        return false;
    }
    std::error_code ec;
    auto folder = std::filesystem::path(path).parent_path();
    if (!folder.empty()) std::filesystem::create_directories(folder, ec);
    const std::vector<uint8_t> png = EncodePng(rgba, width, height, size_t(width) * 4);
    if (png.empty()) {
        engine::Log::Error("Graphics: cannot save {}: cannot compress the image", path);
        return false;
    }
    std::FILE* f = std::fopen(path.c_str(), "wb");
    bool ok = f && std::fwrite(png.data(), 1, png.size(), f) == png.size();
    if (f && std::fclose(f) != 0) ok = false;
    if (!ok) engine::Log::Error("Graphics: cannot save {}: {}", path, std::strerror(errno));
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
