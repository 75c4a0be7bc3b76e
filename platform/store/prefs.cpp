/*
 * Passes static preference calls to the store last given to Use, or to an in-memory fallback while
 * there is none.
 */
#include "platform/store/prefs.h"

namespace store {
namespace {

// Built on first use; values set here are not carried over when Use later names another store.
PrefStore& inMemory() {
    static PrefStore store;
    return store;
}

}  // namespace

void Prefs::Use(PrefStore* store) { current_ = store; }

PrefStore& Prefs::Current() { return current_ ? *current_ : inMemory(); }

// The PrefStore destructor calls this; the comparison keeps the end of some other store from
// detaching the one in use.
void Prefs::Forget(const PrefStore* store) {
    if (current_ == store) current_ = nullptr;
}

int Prefs::GetInt(std::string_view key, int def) { return Current().GetInt(key, def); }
float Prefs::GetFloat(std::string_view key, float def) { return Current().GetFloat(key, def); }
std::string Prefs::GetString(std::string_view key, std::string_view def) {
    return Current().GetString(key, def);
}
bool Prefs::HasKey(std::string_view key) { return Current().HasKey(key); }

void Prefs::SetInt(std::string_view key, int value) { Current().SetInt(key, value); }
void Prefs::SetFloat(std::string_view key, float value) { Current().SetFloat(key, value); }
void Prefs::SetString(std::string_view key, std::string_view value) {
    Current().SetString(key, value);
}
void Prefs::DeleteKey(std::string_view key) { Current().DeleteKey(key); }
void Prefs::DeleteAll() { Current().DeleteAll(); }
// With no file behind the store, Commit returns at once and the changes stay queued.
void Prefs::Save() { Current().Commit(); }

}  // namespace store
