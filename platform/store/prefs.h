// The preference calls game code makes: static functions that forward to the
// current PrefStore. The app opens a PrefStore on the data folder, hands it to
// Use() and commits it at the end of every frame. When no store is set (tests,
// tools, early start-up), a process-wide in-memory store answers, so a call never
// crashes; it saves nothing.
//
// A store that is destroyed while current stops being current by itself, so
// Current() never returns a dangling store.
#pragma once

#include <string>
#include <string_view>

#include "platform/store/pref_store.h"

namespace store {

class Prefs {
public:
    // nullptr goes back to the in-memory store.
    static void Use(PrefStore* store);
    static PrefStore& Current();

    static int GetInt(std::string_view key, int def = 0);
    static float GetFloat(std::string_view key, float def = 0.0f);
    static std::string GetString(std::string_view key, std::string_view def = "");
    static bool HasKey(std::string_view key);

    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    // Commits the current store now (the frame end also does).
    static void Save();

private:
    friend class PrefStore;
    static void Forget(const PrefStore* store);

    static inline PrefStore* current_ = nullptr;
};

}  // namespace store
