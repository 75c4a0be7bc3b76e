// Texture memory of one figure: a girl built by BuildCharacter (parts trimmed to their
// visible box, as the game loads them) against the same parts loaded as whole
// 600 x 1000 frames (Trim::No), on the offscreen software device. Prints the bytes of
// pixels the device holds, the growth of the resident set and the load times.
//
//   build/bench/bench_texture_memory [girl|boy] [index]
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene_manager.h"
#include "platform/present/graphics.h"
#include "platform/present/sdl/sdl_render_device.h"
#include "platform/present/sprite_renderer.h"
#include "platform/present/texture_cache.h"
#include "scenes/kit/character_rig.h"

namespace {

using Clock = std::chrono::steady_clock;

// Resident set now, in bytes.
double ResidentBytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return double(resident) * double(sysconf(_SC_PAGESIZE));
}

double Ms(Clock::time_point since) { return std::chrono::duration<double, std::milli>(Clock::now() - since).count(); }
double MB(double bytes) { return bytes / (1024.0 * 1024.0); }

}  // namespace

int main(int argc, char** argv) {
    const std::string gender = argc > 1 ? argv[1] : "girl";
    const int index = argc > 2 ? std::atoi(argv[2]) : 0;

    engine::Engine engine;
    engine::SceneManager::Register("bench.texture_memory", 1391, [](engine::Scene&) {});
    engine.LoadSceneNow("bench.texture_memory");
    auto device = present::SdlRenderDevice::Offscreen(1280, 720);
    if (!device) return 1;
    present::Graphics::SetDevice(device.get());
    const scenes::CharacterManifest& manifest = scenes::CharacterManifest::Load();
    const scenes::ManifestCharacter* character = manifest.FindCharacter(gender, index);
    const scenes::ManifestGender* parts = manifest.FindGender(gender);
    if (!character || !parts) {
        std::fprintf(stderr, "no %s %d in the manifest\n", gender.c_str(), index);
        return 1;
    }

    // The libraries' first-use costs (librsvg, cairo, the heap) before measuring.
    present::TextureCache::Load("ui/icons/play.svg");
    const size_t baseBytes = device->textureBytes();
    const int baseTextures = device->liveTextures();

    // Trimmed, as the game builds a figure.
    const double rss0 = ResidentBytes();
    auto t0 = Clock::now();
    scenes::BuildCharacter({.gender = gender, .index = index});
    const double trimmedMs = Ms(t0);
    const size_t trimmedBytes = device->textureBytes() - baseBytes;
    const int trimmedTextures = device->liveTextures() - baseTextures;
    const double rss1 = ResidentBytes();

    // The same art as whole frames.
    t0 = Clock::now();
    for (const scenes::ManifestPart& part : parts->parts) {
        const scenes::PartArt art = scenes::ResolvePartArt(manifest, *character, part);
        present::TextureCache::Load(art.file, art.palette, scenes::kCharacterRasterScale, present::Trim::No);
    }
    const double wholeMs = Ms(t0);
    const size_t wholeBytes = device->textureBytes() - baseBytes - trimmedBytes;
    const int wholeTextures = device->liveTextures() - baseTextures - trimmedTextures;
    const double rss2 = ResidentBytes();

    std::printf("%s %d, %zu parts, raster scale %.2f\n", gender.c_str(), index, parts->parts.size(),
                double(scenes::kCharacterRasterScale));
    std::printf("%-14s %9s %12s %12s %10s\n", "", "textures", "pixels MB", "RSS grew MB", "load ms");
    std::printf("%-14s %9d %12.1f %12.1f %10.1f\n", "whole frames", wholeTextures, MB(double(wholeBytes)),
                MB(rss2 - rss1), wholeMs);
    std::printf("%-14s %9d %12.1f %12.1f %10.1f\n", "trimmed", trimmedTextures, MB(double(trimmedBytes)),
                MB(rss1 - rss0), trimmedMs);
    std::printf("trimmed / whole: %.1f%% of the pixels\n", 100.0 * double(trimmedBytes) / double(wholeBytes));
    present::Graphics::SetDevice(nullptr);
    return 0;
}
