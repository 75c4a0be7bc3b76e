// Device and system services the game asks of the phone, answered by the desktop:
// opening an address, vibration, quitting, keeping the screen awake, screen size,
// device model, operating system, package identifier and the app's folders.
//
// Run mode: the app calls SetHeadless(false) for a windowed run. Until then (and in
// every test) the device is headless: OpenURL only records and logs the address,
// nothing is started and nothing is fetched.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/math.h"

namespace services {

class Device {
public:
    static void SetHeadless(bool headless);
    static bool headless();

    // Opens an http or https address in the desktop's browser (windowed runs, through
    // xdg-open without a shell); headless runs record it in openedUrls() and log
    // "Device: would open <url>". Other schemes are logged and refused (false).
    static bool OpenURL(std::string_view url);
    static const std::vector<std::string>& openedUrls();
    static bool IsOpenableUrl(std::string_view url);
    // The address as the log shows it: control characters masked, cut at 200 bytes.
    static std::string MaskedForLog(std::string_view url);

    // One short vibration: logged and counted; a windowed run may shake the window
    // through the hook.
    static void Vibrate();
    static int vibrations();
    static void SetVibrateHook(std::function<void()> hook);

    // Asks the game loop to stop after the current frame.
    static void Quit();
    static bool quitRequested();

    static void KeepScreenAwake(bool on);
    static bool screenAwake();

    // Output size in pixels (present::Screen::size()).
    static engine::Vector2 screenSize();

    // "Desktop" when the firmware names no product.
    static std::string deviceModel();
    // "Linux 6.1.0-18-amd64 x86_64" style, from uname.
    static std::string operatingSystem();
    // The app's package identifier from the settings ("app.packageIdentifier").
    static std::string packageIdentifier();

    // The persistent data folder and the temporary cache folder (set by the app;
    // a folder under the system's temporary directory until then).
    static void SetFolders(std::filesystem::path data, std::filesystem::path cache);
    static std::filesystem::path persistentDataPath();
    static std::filesystem::path temporaryCachePath();

    // Clears the recorded state and hooks (tests; keeps the run mode headless).
    static void Reset();
};

// $XDG_DATA_HOME/makeover (else ~/.local/share/makeover) and
// $XDG_CACHE_HOME/makeover (else ~/.cache/makeover).
std::filesystem::path DefaultDataDir();
std::filesystem::path DefaultCacheDir();

}  // namespace services
