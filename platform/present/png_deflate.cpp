// Greedy matching against two fixed distances, then dynamic Huffman blocks (RFC 1951).
#include "platform/present/png_deflate.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <utility>

namespace present {

namespace {

constexpr size_t kWindow = 32768;
constexpr size_t kMinMatch = 3, kMaxMatch = 258;
// Symbols per block: the codes follow the picture as it changes down the frame.
constexpr size_t kBlockSymbols = 1 << 16;
constexpr int kLitLenCodes = 286, kDistCodes = 30, kLengthCodes = 19;
constexpr int kEndOfBlock = 256;

// A literal (dist 0, litLen the byte) or a match (litLen its length, dist its distance).
struct Symbol {
    uint16_t litLen;
    uint16_t dist;
};

// Deflate's length and distance codes: the code, how many extra bits, their value.
struct Coded {
    uint16_t code;
    uint8_t extraBits;
    uint16_t extra;
};

Coded LengthCode(size_t length) {
    const uint32_t v = uint32_t(length - kMinMatch);
    if (length == kMaxMatch) return {285, 0, 0};
    if (v < 8) return {uint16_t(257 + v), 0, 0};
    const int top = std::bit_width(v) - 1;  // 3 .. 7
    return {uint16_t(257 + 4 * (top - 1) + ((v >> (top - 2)) & 3)), uint8_t(top - 2),
            uint16_t(v & ((1u << (top - 2)) - 1))};
}

Coded DistanceCode(size_t distance) {
    const uint32_t v = uint32_t(distance - 1);
    if (v < 4) return {uint16_t(v), 0, 0};
    const int top = std::bit_width(v) - 1;  // 2 .. 14
    return {uint16_t(2 * top + ((v >> (top - 1)) & 1)), uint8_t(top - 1), uint16_t(v & ((1u << (top - 1)) - 1))};
}

// Length codes of every match length, worked out once.
const std::array<Coded, kMaxMatch + 1>& LengthCodes() {
    static const auto table = [] {
        std::array<Coded, kMaxMatch + 1> t{};
        for (size_t l = kMinMatch; l <= kMaxMatch; ++l) t[l] = LengthCode(l);
        return t;
    }();
    return table;
}

// How many bytes from `a` equal those from `b`, at most `limit`.
size_t MatchLength(const uint8_t* a, const uint8_t* b, size_t limit) {
    size_t n = 0;
    for (; n + 8 <= limit; n += 8) {
        uint64_t x, y;
        std::memcpy(&x, a + n, 8);
        std::memcpy(&y, b + n, 8);
        if (x != y) {
            static_assert(std::endian::native == std::endian::little, "the first differing byte is the lowest");
            return n + size_t(std::countr_zero(x ^ y)) / 8;
        }
    }
    while (n < limit && a[n] == b[n]) ++n;
    return n;
}

// Bits out, least significant first, into a buffer grown ahead of each block.
class BitWriter {
public:
    explicit BitWriter(std::vector<uint8_t>& out) : out_(out) {}
    void Reserve(size_t bytes) {
        if (out_.size() < used_ + bytes + 8) out_.resize(std::max(out_.size() * 2, used_ + bytes + 8));
    }
    void Put(uint32_t value, int count) {
        bits_ |= uint64_t(value) << filled_;
        filled_ += count;
        if (filled_ >= 32) {
            const uint32_t word = uint32_t(bits_);
            std::memcpy(out_.data() + used_, &word, 4);
            used_ += 4;
            bits_ >>= 32;
            filled_ -= 32;
        }
    }
    // To the next byte boundary (zero bits), then everything out.
    void Align() {
        Reserve(8);
        while (filled_ > 0) {
            out_[used_++] = uint8_t(bits_);
            bits_ >>= 8;
            filled_ = std::max(0, filled_ - 8);
        }
        bits_ = 0;
    }
    void Byte(uint8_t b) { out_[used_++] = b; }  // only when aligned, after a Reserve
    size_t size() const { return used_; }

private:
    std::vector<uint8_t>& out_;
    size_t used_ = 0;
    uint64_t bits_ = 0;
    int filled_ = 0;
};

// Huffman code lengths, none longer than `maxLength`, for `freq`; every symbol with a
// frequency gets a code, and at least two get one (a code of one symbol is not complete).
void CodeLengths(const uint32_t* freq, int count, int maxLength, uint8_t* lengths) {
    std::fill(lengths, lengths + count, uint8_t(0));
    std::vector<int> used;
    for (int s = 0; s < count; ++s)
        if (freq[s]) used.push_back(s);
    for (int s = 0; used.size() < 2; ++s)
        if (std::find(used.begin(), used.end(), s) == used.end()) used.push_back(s);
    // Least frequent first; the tree is built with two queues (leaves, then the
    // internal nodes in the order they are made, which is by weight too).
    std::stable_sort(used.begin(), used.end(), [&](int a, int b) { return freq[a] < freq[b]; });
    const size_t n = used.size();
    std::vector<uint64_t> weight(2 * n - 1);
    std::vector<int> parent(2 * n - 1, -1);
    for (size_t i = 0; i < n; ++i) weight[i] = std::max<uint64_t>(1, freq[used[i]]);
    size_t leaf = 0, inner = n, made = n;
    auto take = [&] { return (leaf < n && (inner >= made || weight[leaf] <= weight[inner])) ? leaf++ : inner++; };
    for (; made < 2 * n - 1; ++made) {
        const size_t a = take(), b = take();
        weight[made] = weight[a] + weight[b];
        parent[a] = parent[b] = int(made);
    }
    // Depths from the root down (parents come after their children).
    std::vector<int> depth(2 * n - 1, 0);
    std::array<int, 64> perLength{};
    for (size_t i = 2 * n - 1; i-- > 0;)
        if (parent[i] >= 0) depth[i] = depth[size_t(parent[i])] + 1;
    for (size_t i = 0; i < n; ++i) ++perLength[size_t(std::min(depth[i], 63))];
    // Codes longer than allowed become the longest allowed; then codes are lengthened,
    // from the longest below the limit, until the lengths fit a complete code.
    for (int l = maxLength + 1; l < 64; ++l) perLength[size_t(maxLength)] += std::exchange(perLength[size_t(l)], 0);
    uint64_t total = 0;
    for (int l = 1; l <= maxLength; ++l) total += uint64_t(perLength[size_t(l)]) << (maxLength - l);
    while (total > (uint64_t(1) << maxLength)) {
        --perLength[size_t(maxLength)];
        for (int l = maxLength - 1; l > 0; --l)
            if (perLength[size_t(l)]) {
                --perLength[size_t(l)];
                perLength[size_t(l) + 1] += 2;
                break;
            }
        --total;
    }
    // The most frequent symbols take the shortest codes.
    size_t next = n;
    for (int l = 1; l <= maxLength; ++l)
        for (int k = 0; k < perLength[size_t(l)]; ++k) lengths[used[--next]] = uint8_t(l);
}

// Canonical codes for the lengths, bit-reversed for writing least significant first.
void Codes(const uint8_t* lengths, int count, uint16_t* codes) {
    std::array<uint16_t, 16> perLength{}, next{};
    for (int s = 0; s < count; ++s) ++perLength[lengths[s]];
    perLength[0] = 0;
    for (int l = 1, code = 0; l < 16; ++l) {
        code = (code + perLength[size_t(l) - 1]) << 1;
        next[size_t(l)] = uint16_t(code);
    }
    for (int s = 0; s < count; ++s) {
        const int l = lengths[s];
        if (!l) continue;
        const uint16_t c = next[size_t(l)]++;
        uint16_t reversed = 0;
        for (int b = 0; b < l; ++b) reversed = uint16_t(reversed | ((c >> b) & 1) << (l - 1 - b));
        codes[s] = reversed;
    }
}

// One block of `symbols` with its own codes.
void WriteBlock(BitWriter& out, const std::vector<Symbol>& symbols, bool final) {
    const auto& lengthCodes = LengthCodes();
    // A band has two distances: their codes worked out once each.
    uint16_t lastDistance = 0;
    Coded lastCode{};
    auto distanceCode = [&](uint16_t d) -> const Coded& {
        if (d != lastDistance) lastDistance = d, lastCode = DistanceCode(d);
        return lastCode;
    };
    std::array<uint32_t, kLitLenCodes> litFreq{};
    std::array<uint32_t, kDistCodes> distFreq{};
    for (const Symbol& s : symbols) {
        if (!s.dist) {
            ++litFreq[s.litLen];
        } else {
            ++litFreq[lengthCodes[s.litLen].code];
            ++distFreq[distanceCode(s.dist).code];
        }
    }
    litFreq[kEndOfBlock] = 1;
    std::array<uint8_t, kLitLenCodes + kDistCodes> lengths{};
    uint8_t* litLengths = lengths.data();
    uint8_t* distLengths = lengths.data() + kLitLenCodes;
    CodeLengths(litFreq.data(), kLitLenCodes, 15, litLengths);
    CodeLengths(distFreq.data(), kDistCodes, 15, distLengths);
    int lits = kLitLenCodes, dists = kDistCodes;
    while (lits > 257 && !litLengths[lits - 1]) --lits;
    while (dists > 1 && !distLengths[dists - 1]) --dists;
    // The lengths of both codes as one run-length coded sequence.
    std::array<uint8_t, kLitLenCodes + kDistCodes> seq{};
    std::copy(litLengths, litLengths + lits, seq.begin());
    std::copy(distLengths, distLengths + dists, seq.begin() + lits);
    const int seqLength = lits + dists;
    struct Run {
        uint8_t symbol, extra;
    };
    std::vector<Run> runs;
    std::array<uint32_t, kLengthCodes> runFreq{};
    for (int i = 0; i < seqLength;) {
        const uint8_t l = seq[size_t(i)];
        int same = 1;
        while (i + same < seqLength && seq[size_t(i + same)] == l) ++same;
        int left = same;
        if (l == 0) {
            while (left >= 11) {
                const int take = std::min(left, 138);
                runs.push_back({18, uint8_t(take - 11)});
                left -= take;
            }
            if (left >= 3) {
                runs.push_back({17, uint8_t(left - 3)});
                left = 0;
            }
        } else {
            runs.push_back({l, 0});
            --left;
            while (left >= 3) {
                const int take = std::min(left, 6);
                runs.push_back({16, uint8_t(take - 3)});
                left -= take;
            }
        }
        for (; left > 0; --left) runs.push_back({l, 0});
        i += same;
    }
    for (const Run& r : runs) ++runFreq[r.symbol];
    std::array<uint8_t, kLengthCodes> runLengths{};
    CodeLengths(runFreq.data(), kLengthCodes, 7, runLengths.data());
    std::array<uint16_t, kLengthCodes> runCodes{};
    Codes(runLengths.data(), kLengthCodes, runCodes.data());
    static constexpr uint8_t kOrder[kLengthCodes] = {16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15};
    int orderCount = kLengthCodes;
    while (orderCount > 4 && !runLengths[kOrder[orderCount - 1]]) --orderCount;

    std::array<uint16_t, kLitLenCodes> litCodes{};
    std::array<uint16_t, kDistCodes> distCodes{};
    Codes(litLengths, kLitLenCodes, litCodes.data());
    Codes(distLengths, kDistCodes, distCodes.data());

    out.Reserve(symbols.size() * 6 + runs.size() * 2 + 64);
    out.Put(final ? 1 : 0, 1);
    out.Put(2, 2);  // dynamic Huffman codes
    out.Put(uint32_t(lits - 257), 5);
    out.Put(uint32_t(dists - 1), 5);
    out.Put(uint32_t(orderCount - 4), 4);
    for (int i = 0; i < orderCount; ++i) out.Put(runLengths[kOrder[i]], 3);
    static constexpr uint8_t kRunExtra[3] = {2, 3, 7};
    for (const Run& r : runs) {
        out.Put(runCodes[r.symbol], runLengths[r.symbol]);
        if (r.symbol >= 16) out.Put(r.extra, kRunExtra[r.symbol - 16]);
    }
    for (const Symbol& s : symbols) {
        if (!s.dist) {
            out.Put(litCodes[s.litLen], litLengths[s.litLen]);
            continue;
        }
        const Coded& len = lengthCodes[s.litLen];
        out.Put(litCodes[len.code], litLengths[len.code]);
        if (len.extraBits) out.Put(len.extra, len.extraBits);
        const Coded& dist = distanceCode(s.dist);
        out.Put(distCodes[dist.code], distLengths[dist.code]);
        if (dist.extraBits) out.Put(dist.extra, dist.extraBits);
    }
    out.Put(litCodes[kEndOfBlock], litLengths[kEndOfBlock]);
}

}  // namespace

std::vector<uint8_t> DeflateScanlines(const uint8_t* stream, size_t begin, size_t end, size_t pixelBytes,
                                      size_t rowBytes, bool last) {
    std::vector<uint8_t> bytes;
    BitWriter out(bytes);
    // The pixel to the left and the pixel above, where the window reaches.
    const size_t distances[2] = {pixelBytes, rowBytes};
    const size_t candidates = rowBytes <= kWindow ? 2 : pixelBytes <= kWindow ? 1 : 0;
    std::vector<Symbol> symbols;
    symbols.reserve(kBlockSymbols);
    size_t i = begin;
    do {
        symbols.clear();
        while (i < end && symbols.size() < kBlockSymbols) {
            const size_t limit = std::min(kMaxMatch, end - i);
            size_t best = 0, bestDistance = 0;
            for (size_t c = 0; c < candidates; ++c) {
                const size_t d = distances[c];
                // Longer than the best so far only if the byte after that one matches.
                if (d > i || (best && (best == limit || stream[i + best] != stream[i + best - d]))) continue;
                const size_t n = MatchLength(stream + i, stream + i - d, limit);
                if (n > best) best = n, bestDistance = d;
            }
            if (best >= kMinMatch) {
                symbols.push_back({uint16_t(best), uint16_t(bestDistance)});
                i += best;
            } else {
                symbols.push_back({stream[i], 0});
                ++i;
            }
        }
        WriteBlock(out, symbols, last && i >= end);
    } while (i < end);
    if (!last) {
        // An empty stored block: the band ends on a byte boundary, the stream goes on.
        out.Put(0, 3);
        out.Align();
        for (uint8_t b : {0x00, 0x00, 0xFF, 0xFF}) out.Byte(b);
    } else {
        out.Align();
    }
    bytes.resize(out.size());
    return bytes;
}

}  // namespace present
