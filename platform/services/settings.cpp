/*
 * Holds one JSON document and answers typed lookups in it by dotted path. Load reads the file and
 * hands its text to LoadText, which clears the old state, checks size and nesting, parses, and
 * stores the result just when every check has passed; after a failure the root is an empty object.
 * The getters go through Find: a missing path gives the default silently, a value of the wrong
 * type gives it with a warning from WrongType. Log lines about bad input give positions and type
 * names instead of the text itself.
 */
#include "platform/services/settings.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

#include "platform/engine/log.h"
#include "platform/services/text_file.h"

namespace services {
namespace {

using nlohmann::json;

// The next segment of a dotted path; advances `path` past it.
std::string_view nextSegment(std::string_view& path) {
    // For "a.b.c" this returns "a" and leaves "b.c". The last segment leaves `path` empty, which
    // ends the callers' loops.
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

// Every leaf path in document order, walked with an explicit stack (a deep document
// must not exhaust the call stack).
void collect(const json& root, std::vector<std::string>& out) {
    struct Item {
        const json* node;
        std::string prefix;
    };
    std::vector<Item> stack{{&root, ""}};
    while (!stack.empty()) {
        // Taken off the stack before any child is pushed, because a push may move the stack's
        // storage and the prefix is still needed for the children.
        Item item = std::move(stack.back());
        stack.pop_back();
        const json& node = *item.node;
        auto child = [&item](const std::string& seg) { return item.prefix.empty() ? seg : item.prefix + "." + seg; };
        if (node.is_object() && !node.empty()) {
            // Pushed in reverse, so they come off in document order.
            std::vector<Item> kids;
            for (auto it = node.begin(); it != node.end(); ++it) kids.push_back({&*it, child(it.key())});
            for (auto k = kids.rbegin(); k != kids.rend(); ++k) stack.push_back(std::move(*k));
        } else if (node.is_array() && !node.empty()) {
            // Counting down puts index 0 on top of the stack, so it comes off first.
            for (size_t i = node.size(); i-- > 0;) stack.push_back({&node[i], child(std::to_string(i))});
        } else if (!item.prefix.empty()) {
            out.push_back(std::move(item.prefix));
        }
    }
}

// How many leaf values the document holds (for the debug line), without paths.
size_t countLeaves(const json& root) {
    size_t n = 0;
    std::vector<const json*> stack{&root};
    while (!stack.empty()) {
        const json* node = stack.back();
        stack.pop_back();
        // The same rule for a leaf as in collect(): an empty container counts as one value, an
        // empty root as none.
        if ((node->is_object() || node->is_array()) && !node->empty()) {
            for (const json& child : *node) stack.push_back(&child);
        } else if (node != &root) {
            ++n;
        }
    }
    return n;
}

// Line and column (from 1) of byte `offset` of `text`.
std::string where(std::string_view text, size_t offset) {
    // An offset past the end is reported as the end of the text.
    offset = std::min(offset, text.size());
    size_t line = 1, column = 1;
    for (size_t i = 0; i < offset; ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return fmt::format("line {}, column {}", line, column);
}

// The byte where the nesting of objects and arrays first passes `limit`, if it does
// (strings skipped), found in one pass before the parser sees the text.
std::optional<size_t> tooDeep(std::string_view text, int limit) {
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // Skips the escaped character, so \" does not end the string.
            if (c == '\\') ++i;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '{' || c == '[') {
            // With a limit of 2, "[[[" gives offset 2, the bracket that goes one level too far.
            if (++depth > limit) return i;
        } else if (c == '}' || c == ']') {
            --depth;
        }
    }
    return std::nullopt;
}

const char* typeName(const json& v) {
    if (v.is_null()) return "null";
    if (v.is_boolean()) return "a boolean";
    if (v.is_number()) return "a number";
    if (v.is_string()) return "a string";
    if (v.is_array()) return "a list";
    return "an object";
}

}  // namespace

Settings& Settings::Get() {
    static Settings settings;
    return settings;
}

bool Settings::Load(const std::filesystem::path& file) {
    std::string text, why;
    if (!ReadTextFile(file, kMaxFileBytes, text, why)) {
        // Clear() also empties the origin, so the name is set after it, in time for the warning.
        Clear();
        origin_ = file.string();
        engine::Log::Warn("Settings: {}: {}, using defaults", origin_, why);
        return false;
    }
    return LoadText(text, file.string());
}

bool Settings::LoadText(std::string_view text, std::string_view origin) {
    // Clearing first means that each early return below leaves an empty document, and the getters
    // answer their defaults.
    Clear();
    origin_ = std::string(origin);
    // Load has already applied this cap, but text can also be passed in directly.
    if (text.size() > kMaxFileBytes) {
        engine::Log::Warn("Settings: {}: larger than {} bytes, using defaults", origin_, kMaxFileBytes);
        return false;
    }
    // Must come before the parse, so that overly nested text does not reach the parser.
    if (auto at = tooDeep(text, kMaxDepth)) {
        engine::Log::Warn("Settings: {}: nested deeper than {} levels at {}, using defaults", origin_, kMaxDepth,
                          where(text, *at));
        return false;
    }
    json parsed;
    try {
        parsed = json::parse(text, nullptr, /*allow_exceptions=*/true, /*ignore_comments=*/true);
    } catch (const json::parse_error& e) {
        // Only the position: the parser's own message quotes the text, which may be a key.
        engine::Log::Warn("Settings: {}: not valid JSON at {}, using defaults", origin_,
                          where(text, e.byte > 0 ? e.byte - 1 : 0));
        return false;
    } catch (const json::out_of_range& e) {
        // A number too large for any type: the message quotes it; find it in the text.
        const std::string message = e.what();
        // The library puts the number between single quotes in its message. It is cut out just to
        // search for its first occurrence in the text, and is not logged.
        const size_t open = message.find('\''), close = message.rfind('\'');
        std::string shown = "a number";
        size_t at = std::string_view::npos;
        if (open != std::string::npos && close > open) {
            const std::string number = message.substr(open + 1, close - open - 1);
            at = text.find(number);
        }
        if (at != std::string_view::npos)
            engine::Log::Warn("Settings: {}: number out of range at {}, using defaults", origin_, where(text, at));
        else engine::Log::Warn("Settings: {}: {} out of range, using defaults", origin_, shown);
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
    engine::Log::Debug("Settings: {}: {} values", origin_, countLeaves(root_));
    return true;
}

void Settings::Clear() {
    root_ = json::object();
    origin_.clear();
    loaded_ = false;
    // Forgetting the reported paths lets a newly loaded document warn about the same settings
    // again.
    warned_.clear();
}

void Settings::WrongType(std::string_view path, const json& v, const char* wanted) const {
    // Once per setting; the value itself is not shown (it may be a key).
    if (!warned_.insert(std::string(path)).second) return;
    engine::Log::Warn("Settings: {}: \"{}\" is {}, not {}; using the default", origin_, path, typeName(v), wanted);
}

// The pointer leads into root_ and is good until the next Load, LoadText or Clear. A value written
// as null is found, so Has() is true for it while the typed getters warn and give the default.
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
            // The whole segment must be a number inside the list: "1x" stops early, "-1" does not
            // parse as unsigned, and "2" is past the end of a two-item list.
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
    if (!v) return std::string(def);
    if (v->is_string()) return v->get<std::string>();
    WrongType(path, *v, "a string");
    return std::string(def);
}

int Settings::Int(std::string_view path, int def) const {
    const json* v = Find(path);
    if (!v) return def;
    if (v->is_number_integer()) {
        // Large unsigned values are capped before the cast. 18446744073709551615 would otherwise
        // turn into -1 and pass the range check below.
        const auto wide = v->is_number_unsigned() ? int64_t(std::min<uint64_t>(v->get<uint64_t>(), INT64_MAX))
                                                  : v->get<int64_t>();
        if (wide >= std::numeric_limits<int>::min() && wide <= std::numeric_limits<int>::max()) return int(wide);
        WrongType(path, *v, "a whole number in range");
        return def;
    }
    // A number written with a fraction part, even 3.0, is stored as floating point and lands here.
    WrongType(path, *v, "a whole number");
    return def;
}

float Settings::Float(std::string_view path, float def) const {
    const json* v = Find(path);
    if (!v) return def;
    if (v->is_number()) {
        const double d = v->get<double>();
        // Checked before narrowing, because converting a double beyond float's range is undefined.
        // 1e39 therefore gives the default.
        if (std::isfinite(d) && std::fabs(d) <= double(std::numeric_limits<float>::max())) return float(d);
        WrongType(path, *v, "a number in range");
        return def;
    }
    WrongType(path, *v, "a number");
    return def;
}

bool Settings::Bool(std::string_view path, bool def) const {
    const json* v = Find(path);
    if (!v) return def;
    // Just JSON true and false count; 1 and "true" give the default with a warning.
    if (v->is_boolean()) return v->get<bool>();
    WrongType(path, *v, "true or false");
    return def;
}

std::vector<std::string> Settings::Paths() const {
    std::vector<std::string> out;
    collect(root_, out);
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
    // dump() writes JSON, so a string appears with its quotes.
    return out + " = " + v->dump();
}

}  // namespace services
