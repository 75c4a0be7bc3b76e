// The hub progress keys and the rule that they never drop.
#pragma once

namespace game {

namespace levels {

inline constexpr const char* kFemale = "FemaleLevels";
inline constexpr const char* kMale = "MaleLevels";

// Writes `level` under `key` only when the stored value is below it.
void Raise(const char* key, int level);
int Get(const char* key);

}  // namespace levels

}  // namespace game
