// The remote-settings service stand-in: values by key with a default. Nothing is
// fetched; until a value is set (a play script's `set-remote`, a test) every key
// answers its default, as the service does before its first fetch.
#pragma once

#include <string>
#include <string_view>

namespace store {

class RemoteSettings {
public:
    static bool GetBool(std::string_view key, bool def = false);
    static int GetInt(std::string_view key, int def = 0);
    static std::string GetString(std::string_view key, std::string_view def = "");
    static bool HasKey(std::string_view key);
    // Stores a value as text: "true"/"false" read as booleans, numbers as numbers.
    static void Set(std::string_view key, std::string_view value);
    static void Clear();
};

}  // namespace store
