/*
 * Answers the game's phone-style requests on a Linux desktop through static calls that share one
 * process-wide State. The headless flag, true at the start, decides how far a call goes: OpenURL
 * and KeepScreenAwake record the request in both modes, but start a process or call SDL just in a
 * windowed run. Vibrate and Quit pass their requests on through the same state, one by a count and
 * a hook, the other by a flag read back with quitRequested(). Nothing here takes a lock, so the
 * calls must not run on several threads at once.
 */
#include "platform/services/device.h"

#include <SDL.h>
#include <spawn.h>
#include <sys/utsname.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>

#include "platform/engine/log.h"
#include "platform/present/screen.h"
#include "platform/services/settings.h"

extern char** environ;

namespace services {
namespace {

// Reset() puts these fields back to their defaults except the two folders and the opener list,
// which keep their contents.
struct State {
    bool headless = true;
    std::vector<std::string> opened;
    int vibrations = 0;
    std::function<void()> vibrateHook;
    bool quit = false;
    bool awake = false;
    std::filesystem::path data, cache;
    std::vector<pid_t> openers;  // xdg-open children still to be reaped
};

State& state() {
    static State s;
    return s;
}

// Collects finished opener processes so they do not linger as zombies.
void reapOpeners() {
    auto& pids = state().openers;
    // With WNOHANG, waitpid gives 0 while the child still runs, so that pid stays listed. A
    // finished child gives its pid and a child that cannot be waited for gives -1; both are
    // dropped.
    std::erase_if(pids, [](pid_t pid) { return waitpid(pid, nullptr, WNOHANG) != 0; });
}

std::string trim(std::string s) {
    auto blank = [](unsigned char c) { return std::isspace(c) != 0; };
    s.erase(s.begin(), std::find_if_not(s.begin(), s.end(), blank));
    // The reverse search stops at the last non-blank character, and base() points one past it, so
    // just the tail goes. A string of blanks is already empty by now.
    s.erase(std::find_if_not(s.rbegin(), s.rend(), blank).base(), s.end());
    return s;
}

std::filesystem::path xdgDir(const char* var, const char* fallback) {
    const char* xdg = std::getenv(var);
    // A relative value is ignored, since the folder would then depend on the working directory.
    if (xdg && *xdg == '/') return std::filesystem::path(xdg) / "makeover";
    const char* home = std::getenv("HOME");
    // An unset or empty HOME falls back to the temporary directory. With HOME=/home/u and the
    // fallback ".cache" the result is /home/u/.cache/makeover.
    std::filesystem::path base = home && *home ? home : std::filesystem::temp_directory_path().string();
    return base / fallback / "makeover";
}

}  // namespace

void Device::SetHeadless(bool headless) { state().headless = headless; }
bool Device::headless() { return state().headless; }

bool Device::IsOpenableUrl(std::string_view url) {
    std::string lowered(url.substr(0, 8));
    std::transform(lowered.begin(), lowered.end(), lowered.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    size_t schemeLength = lowered.starts_with("https://") ? 8 : lowered.starts_with("http://") ? 7 : 0;
    if (schemeLength == 0 || url.size() == schemeLength) return false;
    // No blanks or control characters: they never belong in an address.
    return std::none_of(url.begin(), url.end(), [](unsigned char c) { return c <= 0x20 || c == 0x7f; });
}

std::string Device::MaskedForLog(std::string_view url) {
    // Control characters (C0, DEL and the C1 range as UTF-8 writes it) become '?', so an
    // address cannot forge or hide log lines; long ones are cut.
    std::string shown;
    // The cut counts input bytes, so the result can reach 203 bytes with the dots added below.
    const std::string_view head = url.substr(0, 200);
    for (size_t i = 0; i < head.size(); ++i) {
        const auto c = (unsigned char)head[i];
        if (c < 0x20 || c == 0x7f) {
            // U+0080 to U+009F are written in UTF-8 as C2 80 to C2 9F. Both bytes are consumed for
            // one '?', while C2 A0 and above pass unchanged.
            shown += '?';
        } else if (c == 0xC2 && i + 1 < head.size() && (unsigned char)head[i + 1] >= 0x80 &&
                   (unsigned char)head[i + 1] <= 0x9F) {
            shown += '?';
            ++i;
        } else {
            shown += char(c);
        }
    }
    if (url.size() > head.size()) shown += "...";
    return shown;
}

bool Device::OpenURL(std::string_view url) {
    if (!IsOpenableUrl(url)) {
        const std::string shown = MaskedForLog(url);
        // The scheme is worked out again here just to choose which of the three reasons the log
        // gives.
        std::string lowered(url.substr(0, 8));
        std::transform(lowered.begin(), lowered.end(), lowered.begin(),
                       [](unsigned char c) { return char(std::tolower(c)); });
        const size_t scheme = lowered.starts_with("https://") ? 8 : lowered.starts_with("http://") ? 7 : 0;
        if (scheme == 0) engine::Log::Warn("Device: refused to open \"{}\": only http and https addresses open", shown);
        else if (url.size() == scheme)
            engine::Log::Warn("Device: refused to open \"{}\": the address names no page", shown);
        else engine::Log::Warn("Device: refused to open \"{}\": an address holds no blanks or control characters", shown);
        return false;
    }
    auto& s = state();
    // Recorded before anything is started, so the list also holds addresses whose opener then
    // failed to start.
    s.opened.emplace_back(url);
    if (s.headless) {
        engine::Log::Info("Device: would open {}", MaskedForLog(url));
        return true;
    }
    // Finished openers are collected at the next windowed open, so the list does not grow with
    // each address.
    reapOpeners();
    // An argument vector, no shell: the address reaches the opener exactly as given.
    std::string arg(url);
    char program[] = "xdg-open";
    char* argv[] = {program, arg.data(), nullptr};
    pid_t pid = 0;
    // The error number comes back as the result, not through errno. Zero means that a process was
    // started, not that a page was shown.
    int rc = posix_spawnp(&pid, program, nullptr, nullptr, argv, environ);
    if (rc != 0) {
        engine::Log::Warn("Device: cannot start xdg-open for {} (error {})", MaskedForLog(url), rc);
        return false;
    }
    s.openers.push_back(pid);
    engine::Log::Info("Device: opening {}", MaskedForLog(url));
    return true;
}

const std::vector<std::string>& Device::openedUrls() { return state().opened; }

void Device::Vibrate() {
    auto& s = state();
    ++s.vibrations;
    engine::Log::Info("Device: vibrate");
    // Runs inside this call, after the count has gone up, so a hook that reads vibrations() sees
    // this one included.
    if (s.vibrateHook) s.vibrateHook();  // the window shakes (set by the game loop)
}

int Device::vibrations() { return state().vibrations; }
void Device::SetVibrateHook(std::function<void()> hook) { state().vibrateHook = std::move(hook); }

void Device::Quit() {
    state().quit = true;
    engine::Log::Info("Device: quit requested");
}

bool Device::quitRequested() { return state().quit; }

void Device::KeepScreenAwake(bool on) {
    auto& s = state();
    s.awake = on;
    engine::Log::Debug("Device: keep screen awake {}", on ? "on" : "off");
    // The wish is recorded above in both modes; a headless run stops before SDL.
    if (s.headless) return;
    if (on) SDL_DisableScreenSaver();
    else SDL_EnableScreenSaver();
}

bool Device::screenAwake() { return state().awake; }

engine::Vector2 Device::screenSize() { return present::Screen::size(); }

std::string Device::deviceModel() {
    std::ifstream in("/sys/devices/virtual/dmi/id/product_name");
    std::string name;
    if (in) std::getline(in, name);
    // A file that cannot be opened leaves the name empty, and a blank one becomes empty here; both
    // then read as "Desktop".
    name = trim(name);
    return name.empty() ? "Desktop" : name;
}

std::string Device::operatingSystem() {
    utsname u{};
    if (uname(&u) != 0) return "Linux";
    return std::string(u.sysname) + " " + u.release + " " + u.machine;
}

std::string Device::packageIdentifier() {
    return Settings::Get().String("app.packageIdentifier", "com.makeoverstar.game");
}

void Device::SetFolders(std::filesystem::path data, std::filesystem::path cache) {
    state().data = std::move(data);
    state().cache = std::move(cache);
}

std::filesystem::path Device::persistentDataPath() {
    auto& p = state().data;
    // An empty path means not set, so SetFolders with an empty path brings this fallback back. The
    // folder is named here, not created.
    return p.empty() ? std::filesystem::temp_directory_path() / "makeover-data" : p;
}

std::filesystem::path Device::temporaryCachePath() {
    auto& p = state().cache;
    return p.empty() ? std::filesystem::temp_directory_path() / "makeover-cache" : p;
}

void Device::Reset() {
    auto& s = state();
    s.opened.clear();
    s.vibrations = 0;
    s.vibrateHook = nullptr;
    s.quit = false;
    s.awake = false;
    s.headless = true;
}

std::filesystem::path DefaultDataDir() { return xdgDir("XDG_DATA_HOME", ".local/share"); }
std::filesystem::path DefaultCacheDir() { return xdgDir("XDG_CACHE_HOME", ".cache"); }

}  // namespace services
