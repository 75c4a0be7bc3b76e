// The game's settings file (config/game.json): ad identifiers and keys, addresses,
// switches and the simulated ad networks. Read once at start into one process-wide
// object; game code asks for values by dotted path with a default:
//
//     services::Settings::Get().String("ads.admob.banner", "")
//     services::Settings::Get().Float("ads.simulated.admob.fillRate", 1.f)
//
// A path walks objects by key and arrays by index ("promo.items.0.title"). A missing
// path gives the default; a value of another type (or out of the type's range) gives
// the default with one log line naming the setting and what it holds. A missing,
// broken, oversized (over 1 MiB) or too deeply nested (over 64 levels) file, or one
// that is not a regular file, logs one line, "Settings: <file>: <reason>, using
// defaults" (with the line and column where that applies), and every getter then
// answers its default, so the game still runs.
//
// Sections of the shipped file: "app" (packageIdentifier, title), "switches"
// (TestingInEditor, IsForFamily, IsTestModeForVendorAds, wantToSkipFirstAd), "ads"
// (admob, vendor, ironsource, applovin identifiers and keys; "simulated.<network>":
// fillRate, loadLatencySeconds, viewer "watches" | "closesEarly", adSeconds), "urls"
// (moreGames, privacyPolicy, storePage, the three promotion descriptors), "network"
// (pingTarget, pingTimeoutSeconds) and "share" (text).
//
// Secrets: values of keys whose name contains "key", "secret", "token" or "id"
// (any case), and every value of the "ads" section, are never logged; Describe()
// prints them as "<hidden>".
#pragma once

#include <filesystem>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace services {

class Settings {
public:
    static constexpr size_t kMaxFileBytes = size_t(1) << 20;
    static constexpr int kMaxDepth = 64;

    // The process-wide settings (empty until Load).
    static Settings& Get();

    // Replaces the settings with the file's; false (one log line, defaults) on failure.
    bool Load(const std::filesystem::path& file);
    // The same from text; `origin` names the source in the log line.
    bool LoadText(std::string_view text, std::string_view origin);
    void Clear();

    bool loaded() const { return loaded_; }
    const std::string& origin() const { return origin_; }

    bool Has(std::string_view path) const;
    std::string String(std::string_view path, std::string_view def = "") const;
    int Int(std::string_view path, int def = 0) const;
    float Float(std::string_view path, float def = 0.f) const;  // ints read as floats too
    bool Bool(std::string_view path, bool def = false) const;
    // The raw value, or nullptr.
    const nlohmann::json* Find(std::string_view path) const;

    // Every leaf path in document order (for diagnostics).
    std::vector<std::string> Paths() const;
    // "path = value" for logs, with the value hidden for secret key names.
    std::string Describe(std::string_view path) const;
    // True when a segment of the path names a key, secret, token or id.
    static bool IsSecretName(std::string_view path);

private:
    void WrongType(std::string_view path, const nlohmann::json& v, const char* wanted) const;

    nlohmann::json root_ = nlohmann::json::object();
    mutable std::set<std::string> warned_;  // settings already reported as mistyped
    std::string origin_;
    bool loaded_ = false;
};

}  // namespace services
