#include "app/options.h"

#include <CLI/CLI.hpp>

#include "platform/services/device.h"
#include "platform/services/settings.h"
#include "platform/services/text_file.h"

#include <fmt/core.h>

#include <cstdio>

namespace app {
namespace {

// config/game.json of the working folder (a run from the source tree or an install
// folder), else the one of the source tree this binary was built from.
std::filesystem::path defaultConfig() {
    std::error_code ec;
    std::filesystem::path local = "config/game.json";
    if (std::filesystem::exists(local, ec)) return local;
    return std::filesystem::path(MAKEOVER_SOURCE_DIR) / "config/game.json";
}

}  // namespace

std::optional<int> ParseOptions(int argc, char** argv, Options& out) {
    CLI::App cli{"Makeover Star: a makeover game (spa, makeup, dress-up, stage)", "makeover"};
    std::string dataDir, config, screenshotDir, drawList;
    uint64_t seed = 0;

    cli.add_flag("--headless", out.headless, "Run without a window, on a fixed 1/60 s step");
    cli.add_option("--frames", out.frames, "Stop after N frames")->check(CLI::Range(1, 1 << 30));
    cli.add_option("--scene", out.scene, "First scene to load (default: the game's splash)");
    auto* seedOpt = cli.add_option("--seed", seed, "Seed of the random generator");
    cli.add_option("--data-dir", dataDir, "Persistent data folder (default $XDG_DATA_HOME/makeover)");
    cli.add_option("--config", config, "Settings file (default config/game.json)");
    cli.add_option("--screenshot-dir", screenshotDir, "Folder for the screenshots of a play script");
    cli.add_option("--script", out.script, "Play script to run (see docs/scripting.md)");
    cli.add_flag("--fullscreen", out.fullscreen, "Fill the desktop");
    auto* w = cli.add_option("--width", out.width, "Window width in pixels")->check(CLI::Range(160, 16384));
    auto* h = cli.add_option("--height", out.height, "Window height in pixels")->check(CLI::Range(120, 16384));
    cli.add_flag("--exit-after-first-frame", out.exitAfterFirstFrame,
                 "Stop once the first frame has been drawn and presented, printing when on the steady "
                 "clock (start-up measurements)");
    cli.add_option("--draw-list", drawList,
                   "Write the drawing calls of the last frame and their textures to DIR (benchmarks; needs --frames)")
        ->needs("--frames");
    cli.add_flag("--verbose", out.verbose, "Show every log line on the terminal (the log file always has them)");
    w->needs(h);
    h->needs(w);

    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // Help and version print and succeed; everything else is a usage error.
        return cli.exit(e) == 0 ? kExitOk : kExitUsage;
    }

    if (*seedOpt) out.seed = seed;
    out.dataDir = dataDir.empty() ? services::DefaultDataDir() : std::filesystem::path(dataDir);
    out.cacheDir = services::DefaultCacheDir();
    out.config = config.empty() ? defaultConfig() : std::filesystem::path(config);
    // A settings file named on the command line must be a file: a folder, a FIFO (that
    // would block the start for ever) or a device is refused. A missing one leaves
    // the defaults, with the settings' own log line.
    if (!config.empty()) {
        const std::string why = services::RefusedFileKind(out.config, services::Settings::kMaxFileBytes);
        if (!why.empty() && why != "no such file") {
            fmt::print(stderr, "makeover: --config {}: {}\n", config, why);
            return kExitUsage;
        }
    }
    out.screenshotDir = screenshotDir;
    out.drawList = drawList;
    return std::nullopt;
}

}  // namespace app
