/*
 * Keeps text values by key in one map shared by the whole process and converts them when they are
 * read. The getters answer the caller's default when the key is missing, and GetBool() and
 * GetInt() also when the text does not fit the type.
 */
#include "platform/store/remote_settings.h"

#include <charconv>
#include <map>

namespace store {
namespace {

std::map<std::string, std::string, std::less<>>& values() {
    static std::map<std::string, std::string, std::less<>> v;
    return v;
}

// The pointer leads into the map itself, so Clear() ends its life.
const std::string* find(std::string_view key) {
    auto it = values().find(key);
    return it == values().end() ? nullptr : &it->second;
}

}  // namespace

bool RemoteSettings::GetBool(std::string_view key, bool def) {
    const std::string* v = find(key);
    if (!v) return def;
    if (*v == "true" || *v == "1") return true;
    if (*v == "false" || *v == "0") return false;
    return def;
}

int RemoteSettings::GetInt(std::string_view key, int def) {
    const std::string* v = find(key);
    int out = 0;
    if (!v) return def;
    // The whole text must be the number: "12" gives 12, while "12px" and "+5" give def.
    auto [end, ec] = std::from_chars(v->data(), v->data() + v->size(), out);
    return ec == std::errc{} && end == v->data() + v->size() ? out : def;
}

std::string RemoteSettings::GetString(std::string_view key, std::string_view def) {
    const std::string* v = find(key);
    return v ? *v : std::string(def);
}

bool RemoteSettings::HasKey(std::string_view key) { return find(key) != nullptr; }

void RemoteSettings::Set(std::string_view key, std::string_view value) { values()[std::string(key)] = value; }

void RemoteSettings::Clear() { values().clear(); }

}  // namespace store
