// The command line of the makeover binary.
//
//   makeover [--headless] [--frames N] [--scene NAME] [--seed N] [--data-dir DIR]
//            [--config FILE] [--screenshot-dir DIR] [--script FILE] [--fullscreen]
//            [--width W --height H] [--exit-after-first-frame] [--draw-list DIR] [--verbose]
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace app {

// Exit codes of the binary.
constexpr int kExitOk = 0;
constexpr int kExitFailed = 1;   // a failed expectation or script error
constexpr int kExitUsage = 2;    // bad arguments

struct Options {
    bool headless = false;
    int frames = 0;                    // 0: no limit
    std::string scene;                 // empty: the game's first scene
    std::optional<uint64_t> seed;      // empty: headless runs use 1, windowed a random seed
    std::filesystem::path dataDir;     // persistent data (preference store, caches of the game)
    std::filesystem::path cacheDir;    // temporary cache
    std::filesystem::path config;      // the settings file
    std::filesystem::path screenshotDir;
    std::string script;                // play script, as given (messages name it so)
    bool fullscreen = false;
    int width = 1280;
    int height = 720;
    bool exitAfterFirstFrame = false;  // stop once a frame has been drawn, saying when (start-up benchmark)
    std::filesystem::path drawList;    // the last frame's drawing calls go here (window benchmark)
    bool verbose = false;              // every log line on the terminal, not only warnings
};

// Fills `out` from the arguments, with the folders and the settings file resolved.
// Returns an exit code when the program should stop now (--help: 0, bad arguments:
// 2, with the message printed), nullopt to run.
std::optional<int> ParseOptions(int argc, char** argv, Options& out);

}  // namespace app
