// The ad log, "<data folder>/ads.log": one line per request, availability answer,
// show and outcome, per network, with a UTC time stamp and never an identifier or key:
//
//   2026-03-07T09:05:30Z admob rewarded request
//   2026-03-07T09:05:31Z admob rewarded available: no
//   2026-03-07T09:05:36Z applovin rewarded outcome: closed early, no reward
//
// so "why did no video come?" can be read from it. Appended; past kCapBytes the file
// moves to ads.log.1 and a new one starts.
#pragma once

#include <cstdint>
#include <string_view>

namespace game {

class AdLog {
public:
    static constexpr uint64_t kCapBytes = 16ull << 20;
    static void Write(std::string_view network, std::string_view kind, std::string_view what);
};

}  // namespace game
