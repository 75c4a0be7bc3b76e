#include "platform/services/settings.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <fstream>
#include <sstream>

#include "platform/engine/log.h"

namespace services {
namespace {

using nlohmann::json;

// The next segment of a dotted path; advances `path` past it.
std::string_view nextSegment(std::string_view& path) {
    size_t dot = path.find('.');
    std::string_view seg = path.substr(0, dot);
    path = dot == std::string_view::npos ? std::string_view{} : path.substr(dot + 1);
    return seg;
}

std::string lower(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return out;
}

void collect(const json& node, const std::string& prefix, std::vector<std::string>& out) {
    if (node.is_object() && !node.empty()) {
        for (auto it = node.begin(); it != node.end(); ++it)
            collect(*it, prefix.empty() ? it.key() : prefix + "." + it.key(), out);
    } else if (node.is_array() && !node.empty()) {
        for (size_t i = 0; i < node.size(); ++i)
            collect(node[i], prefix.empty() ? std::to_string(i) : prefix + "." + std::to_string(i), out);
    } else if (!prefix.empty()) {
        out.push_back(prefix);
    }
}

}  // namespace

Settings& Settings::Get() {
    static Settings settings;
    return settings;
}

bool Settings::Load(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Clear();
        origin_ = file.string();
        std::error_code ec;
        const char* reason = std::filesystem::exists(file, ec) ? "cannot be read" : "no such file";
        engine::Log::Warn("Settings: {}: {}, using defaults", origin_, reason);
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return LoadText(text.str(), file.string());
}

bool Settings::LoadText(std::string_view text, std::string_view origin) {
    Clear();
    origin_ = std::string(origin);
    json parsed;
    try {
        parsed = json::parse(text, nullptr, /*allow_exceptions=*/true, /*ignore_comments=*/true);
    } catch (const json::parse_error& e) {
        // Only the position: the parser's own message quotes the text, which may be a key.
        engine::Log::Warn("Settings: {}: not valid JSON (byte {}), using defaults", origin_, e.byte);
        return false;
    } catch (const json::exception&) {
        engine::Log::Warn("Settings: {}: not valid JSON, using defaults", origin_);
        return false;
    }
    if (!parsed.is_object()) {
        engine::Log::Warn("Settings: {}: top level is not an object, using defaults", origin_);
        return false;
    }
    root_ = std::move(parsed);
    loaded_ = true;
    engine::Log::Debug("Settings: {}: {} values", origin_, Paths().size());
    return true;
}

void Settings::Clear() {
    root_ = json::object();
    origin_.clear();
    loaded_ = false;
}

const json* Settings::Find(std::string_view path) const {
    // Empty segments ("a..b", "a.", ".a") name nothing.
    if (path.empty() || path.front() == '.' || path.back() == '.' || path.find("..") != std::string_view::npos)
        return nullptr;
    const json* node = &root_;
    while (!path.empty()) {
        std::string_view seg = nextSegment(path);
        if (node->is_object()) {
            auto it = node->find(seg);
            if (it == node->end()) return nullptr;
            node = &*it;
        } else if (node->is_array()) {
            size_t index = 0;
            auto [end, ec] = std::from_chars(seg.data(), seg.data() + seg.size(), index);
            if (ec != std::errc{} || end != seg.data() + seg.size() || index >= node->size()) return nullptr;
            node = &(*node)[index];
        } else {
            return nullptr;
        }
    }
    return node;
}

bool Settings::Has(std::string_view path) const { return Find(path) != nullptr; }

std::string Settings::String(std::string_view path, std::string_view def) const {
    const json* v = Find(path);
    return v && v->is_string() ? v->get<std::string>() : std::string(def);
}

int Settings::Int(std::string_view path, int def) const {
    const json* v = Find(path);
    return v && v->is_number_integer() ? v->get<int>() : def;
}

float Settings::Float(std::string_view path, float def) const {
    const json* v = Find(path);
    return v && v->is_number() ? v->get<float>() : def;
}

bool Settings::Bool(std::string_view path, bool def) const {
    const json* v = Find(path);
    return v && v->is_boolean() ? v->get<bool>() : def;
}

std::vector<std::string> Settings::Paths() const {
    std::vector<std::string> out;
    collect(root_, "", out);
    return out;
}

bool Settings::IsSecretName(std::string_view path) {
    // The whole ads section: ad unit ids, app keys, SDK keys and game ids, whatever
    // their key is called.
    if (path == "ads" || path.starts_with("ads.")) return true;
    while (!path.empty()) {
        std::string seg = lower(nextSegment(path));
        for (const char* word : {"key", "secret", "token", "id"})
            if (seg.find(word) != std::string::npos) return true;
    }
    return false;
}

std::string Settings::Describe(std::string_view path) const {
    const json* v = Find(path);
    std::string out(path);
    if (!v) return out + " (not set)";
    if (IsSecretName(path)) return out + " = <hidden>";
    return out + " = " + v->dump();
}

}  // namespace services
