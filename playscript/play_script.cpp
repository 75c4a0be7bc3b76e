/*
 * Turns script text into a list of PlayCommand values, or into one error message that names the
 * place. LoadPlayScript() reads the file and passes its text to ParsePlayScript(), which trims
 * each line, splits off the first word and gives the rest to a LineParser. The parser looks the
 * word up in kOps and fills the fields that command uses. Its methods return a message, and an
 * empty one means success. The first bad line ends the parse and drops the commands before it.
 */
#include "playscript/play_script.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/scene.h"
#include "platform/present/graphics.h"
#include "platform/services/text_file.h"
#include "platform/store/prefs.h"

namespace playscript {
namespace {

using engine::Vector2;

// Serves both directions: Parse() goes from word to op, PlayOpName() from op to word. The size is
// written out, so a new PlayOp needs an entry here and a larger count. An op without an entry
// cannot be written in a script and prints as "?".
constexpr std::array<std::pair<PlayOp, std::string_view>, 26> kOps{{
    {PlayOp::Tap, "tap"}, {PlayOp::Press, "press"}, {PlayOp::Move, "move"},
    {PlayOp::Release, "release"}, {PlayOp::Drag, "drag"}, {PlayOp::Hold, "hold"},
    {PlayOp::Wait, "wait"}, {PlayOp::Key, "key"}, {PlayOp::Type, "type"},
    {PlayOp::SetPref, "set-pref"}, {PlayOp::Screenshot, "screenshot"},
    {PlayOp::ExpectScene, "expect-scene"}, {PlayOp::ExpectActive, "expect-active"},
    {PlayOp::ExpectPref, "expect-pref"}, {PlayOp::ExpectLog, "expect-log"},
    {PlayOp::ExpectInactive, "expect-inactive"}, {PlayOp::ExpectText, "expect-text"},
    {PlayOp::ExpectNoPref, "expect-no-pref"}, {PlayOp::Restart, "restart"},
    {PlayOp::Resize, "resize"}, {PlayOp::DumpUi, "dump-ui"},
    {PlayOp::SetRemote, "set-remote"}, {PlayOp::SetNet, "set-net"}, {PlayOp::SetPing, "set-ping"},
    {PlayOp::SetAd, "set-ad"}, {PlayOp::ExpectFile, "expect-file"},
}};

// The message in Key() repeats these names by hand, so the two lists have to change together.
constexpr std::array<std::pair<present::Key, std::string_view>, 9> kKeys{{
    {present::Key::Back, "back"}, {present::Key::Backspace, "backspace"},
    {present::Key::Enter, "enter"}, {present::Key::Left, "left"}, {present::Key::Right, "right"},
    {present::Key::Home, "home"}, {present::Key::End, "end"}, {present::Key::Delete, "delete"},
    {present::Key::Space, "space"},
}};

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// Only the end is checked for '\r', which lets files with CRLF line ends parse like the rest. The
// result points into the same text as s.
std::string_view trim(std::string_view s) {
    while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && (isBlank(s.back()) || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

// The size test keeps a single quote mark from counting as both the opening and the closing one.
bool isQuoted(std::string_view s) { return s.size() >= 2 && s.front() == '"' && s.back() == '"'; }
std::string_view unquote(std::string_view s) { return isQuoted(s) ? s.substr(1, s.size() - 2) : s; }

// Gives nullopt unless all of s is one finite number: "1.5" is read, while "1.5s", "+2", "inf" and
// an empty string are refused.
std::optional<float> parseFloat(std::string_view s) {
    float v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (s.empty() || ec != std::errc{} || end != s.data() + s.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

// Splits off the last blank-separated word of `s` (s keeps the rest, trimmed).
std::string_view popLast(std::string_view& s) {
    // With "10 20" this returns "20" and leaves "10"; a single word is returned whole and leaves s
    // empty. It relies on s having no blanks at its end, or the last word would come out empty.
    size_t cut = s.find_last_of(" \t");
    std::string_view last = cut == std::string_view::npos ? s : s.substr(cut + 1);
    s = cut == std::string_view::npos ? std::string_view{} : trim(s.substr(0, cut));
    return last;
}

// The rest is trimmed, so several blanks between words count as one gap and the next call starts
// on a word.
std::string_view popFirst(std::string_view& s) {
    size_t cut = s.find_first_of(" \t");
    std::string_view first = s.substr(0, cut);
    s = cut == std::string_view::npos ? std::string_view{} : trim(s.substr(cut));
    return first;
}

// One line's parse: fills `c` or returns the message.
class LineParser {
public:
    // Both views point into the script text and c is filled in place, so a parser must not outlive
    // either of them.
    LineParser(std::string_view word, std::string_view rest, PlayCommand& c) : word_(word), rest_(rest), c_(c) {}

    std::string Parse() {
        auto op = std::find_if(kOps.begin(), kOps.end(), [&](auto& p) { return p.second == word_; });
        if (op == kOps.end()) return "unknown command \"" + std::string(word_) + "\"";
        c_.op = op->first;
        switch (c_.op) {
            case PlayOp::Tap:
            case PlayOp::Press: return Target();
            case PlayOp::Move: return Move();
            case PlayOp::Release:
            case PlayOp::Restart:
                return rest_.empty() ? "" : std::string(word_) + ": takes no arguments";
            case PlayOp::Drag: return Drag();
            case PlayOp::Hold: return Hold();
            case PlayOp::Wait: return Seconds(rest_);
            case PlayOp::Key: return Key();
            case PlayOp::SetPref:
            case PlayOp::SetRemote:
            case PlayOp::ExpectPref: return KeyValue();
            case PlayOp::SetNet:
                c_.text = std::string(rest_);
                return c_.text == "online" || c_.text == "offline" ? "" : Usage("online|offline");
            // The text is checked here but kept as text, and the runner reads the number again
            // when the command starts. "120" and "0" pass; "-1" and "12.5" do not.
            case PlayOp::SetPing: {
                c_.text = std::string(rest_);
                int ms = 0;
                auto [end, ec] = std::from_chars(c_.text.data(), c_.text.data() + c_.text.size(), ms);
                bool number = !c_.text.empty() && ec == std::errc{} && end == c_.text.data() + c_.text.size() && ms >= 0;
                return number || c_.text == "none" ? "" : Usage("MS|none");
            }
            case PlayOp::SetAd: return Ad();
            case PlayOp::ExpectFile:
                c_.text = std::string(unquote(rest_));
                if (c_.text.empty()) return Usage("PATH");
                // Two dots are refused wherever they stand in the path, so a plain name like
                // "a..b" fails too.
                return std::filesystem::path(c_.text).is_absolute() || c_.text.find("..") != std::string::npos
                           ? "expect-file: PATH is relative to the data folder and stays inside it"
                           : "";
            case PlayOp::ExpectText: return NameText();
            case PlayOp::ExpectNoPref:
                c_.key = std::string(rest_);
                return c_.key.empty() || c_.key.find_first_of(" \t") != std::string::npos ? Usage("KEY") : "";
            case PlayOp::Type:
                // Typed text is taken as written: quotes are part of it.
                c_.text = std::string(rest_);
                // The line was trimmed before it came here, so typed text cannot begin or end with
                // a blank.
                return c_.text.empty() ? Usage("TEXT") : "";
            case PlayOp::Resize: return Size();
            case PlayOp::DumpUi:
            case PlayOp::Screenshot:
            case PlayOp::ExpectScene:
            case PlayOp::ExpectActive:
            case PlayOp::ExpectInactive:
            case PlayOp::ExpectLog:
                c_.text = std::string(unquote(rest_));
                return c_.text.empty() ? Usage(c_.op == PlayOp::Screenshot || c_.op == PlayOp::DumpUi ? "FILE"
                                               : c_.op == PlayOp::ExpectLog ? "TEXT" : "NAME")
                                       : "";
        }
        return "";
    }

private:
    std::string Usage(std::string_view args) const {
        return std::string(word_) + ": expected " + std::string(word_) + " " + std::string(args);
    }

    // Zero is allowed and makes a timed part end at its first check.
    std::string Seconds(std::string_view s) {
        if (s.empty()) return Usage("SECONDS");
        auto v = parseFloat(s);
        if (!v || *v < 0) return std::string(word_) + ": \"" + std::string(s) + "\" is not a number of seconds";
        c_.seconds = *v;
        return "";
    }

    std::string Name(std::string_view s) {
        c_.name = std::string(unquote(s));
        return c_.name.empty() ? Usage("NAME ...") : "";
    }

    // NAME, or X Y when the argument is exactly two numbers.
    std::string Target() {
        if (rest_.empty()) return Usage("NAME or " + std::string(word_) + " X Y");
        if (!isQuoted(rest_)) {
            std::string_view s = rest_;
            // "Slot 1 2" leaves "Slot 1" after the last word is taken, which is not a number, so
            // the whole argument stays a name. A lone "7" leaves nothing for x and is a name as
            // well.
            auto y = parseFloat(popLast(s));
            auto x = parseFloat(s);
            if (x && y) {
                c_.point = {*x, *y};
                return "";
            }
        }
        return Name(rest_);
    }

    // Takes y and then x off the end of s and leaves what stands before them for the caller. The
    // message only signals failure; Move() and Drag() put their own usage text in its place.
    std::string Point(std::string_view& s) {
        auto y = parseFloat(popLast(s));
        auto x = parseFloat(popLast(s));
        if (!x || !y) return "bad point";
        c_.point = {*x, *y};
        return "";
    }

    // W H: whole pixels, at least 1 each and at most 16384.
    std::string Size() {
        std::string_view s = rest_;
        auto h = parseFloat(popLast(s));
        // Everything left must be the width, so a third word makes this fail instead of being
        // ignored.
        auto w = parseFloat(s);
        auto whole = [](std::optional<float> v) { return v && *v >= 1 && *v <= 16384 && std::floor(*v) == *v; };
        if (!whole(w) || !whole(h)) return Usage("W H") + " (whole pixels, 1 to 16384)";
        c_.point = {*w, *h};
        return "";
    }

    std::string Move() {
        std::string_view s = rest_;
        std::string_view secs = popLast(s);
        // Point() shortens s, so the test for leftovers has to come after it. Here a leftover is a
        // word too many.
        if (!Point(s).empty() || !s.empty()) return Usage("X Y SECONDS");
        return Seconds(secs);
    }

    std::string Drag() {
        std::string_view s = rest_;
        std::string_view secs = popLast(s);
        // Reading from the end lets the name hold blanks: "Big Slot 100 200 0.5" gives 0.5
        // seconds, the point 100, 200 and the name "Big Slot".
        if (!Point(s).empty() || s.empty()) return Usage("NAME X Y SECONDS");
        if (auto e = Seconds(secs); !e.empty()) return e;
        return Name(s);
    }

    std::string Hold() {
        std::string_view s = rest_;
        std::string_view secs = popLast(s);
        // "hold Play" ends here, because "Play" was taken as the seconds and no name is left.
        if (s.empty()) return Usage("NAME SECONDS");
        if (auto e = Seconds(secs); !e.empty()) return e;
        return Name(s);
    }

    std::string Key() {
        auto k = std::find_if(kKeys.begin(), kKeys.end(), [&](auto& p) { return p.second == rest_; });
        if (k == kKeys.end()) return "key: unknown key \"" + std::string(rest_) + "\" (back, enter, backspace, left, right, home, end, delete, space)";
        c_.keyCode = k->first;
        return "";
    }

    std::string KeyValue() {
        std::string_view s = rest_;
        c_.key = std::string(popFirst(s));
        if (c_.key.empty() || s.empty()) return Usage("KEY VALUE");
        // Must be noted before the quotes are removed: it is what later tells the string "5" from
        // the number 5. A value of two quote marks is accepted and stands for empty text.
        c_.quoted = isQuoted(s);
        c_.text = std::string(unquote(s));
        return "";
    }

    // NAME TEXT: the name is the first word, or everything up to the closing quote when
    // it starts with one; the text is the rest (quotes around it optional, blanks kept).
    std::string NameText() {
        std::string_view s = rest_;
        std::string_view name;
        if (!s.empty() && s.front() == '"') {
            // The search starts at 1 to pass over the opening quote. For "Big Title" Hello the
            // name becomes Big Title and the text Hello.
            size_t close = s.find('"', 1);
            if (close == std::string_view::npos) return Usage("NAME TEXT");
            name = s.substr(1, close - 1);
            s = trim(s.substr(close + 1));
        } else {
            name = popFirst(s);
        }
        // s is tested with its quotes still on, so a text of two quote marks passes and checks for
        // an empty label.
        if (name.empty() || s.empty()) return Usage("NAME TEXT");
        c_.name = std::string(name);
        c_.text = std::string(unquote(s));
        return "";
    }

    // NETWORK [fill F] [viewer V]
    std::string Ad() {
        std::string_view s = rest_;
        c_.key = std::string(popFirst(s));
        static constexpr std::string_view kNetworks[] = {"admob", "vendor", "ironsource", "applovin"};
        if (std::find(std::begin(kNetworks), std::end(kNetworks), c_.key) == std::end(kNetworks))
            return Usage("NETWORK [fill F] [viewer V]") + " (NETWORK: admob, vendor, ironsource, applovin)";
        // Options come in pairs and in either order, and a repeated one overrides the earlier. A
        // missing value arrives as an empty view, which neither option accepts.
        while (!s.empty()) {
            std::string_view what = popFirst(s);
            std::string_view value = popFirst(s);
            if (what == "fill") {
                auto f = parseFloat(value);
                if (!f || *f < 0 || *f > 1) return "set-ad: fill is a number from 0 to 1";
                c_.fill = *f;
            } else if (what == "viewer" && (value == "watches" || value == "closes-early" || value == "skips")) {
                c_.text = std::string(value);
            } else {
                return Usage("NETWORK [fill F] [viewer watches|closes-early|skips]");
            }
        }
        return "";
    }

    std::string_view word_, rest_;
    PlayCommand& c_;
};

std::string where(const PlayScript& s, int line) { return s.file + ":" + std::to_string(line) + ": "; }

}  // namespace

std::string_view PlayOpName(PlayOp op) {
    for (auto& [o, name] : kOps)
        if (o == op) return name;
    return "?";
}

PlayParseResult ParsePlayScript(std::string_view text, std::string file) {
    PlayParseResult result;
    result.script.file = std::move(file);
    int lineNo = 0;
    while (!text.empty()) {
        size_t eol = text.find('\n');
        // Without a newline eol is npos and substr() runs to the end, so the last line needs no
        // line end.
        std::string_view line = trim(text.substr(0, eol));
        text = eol == std::string_view::npos ? std::string_view{} : text.substr(eol + 1);
        // Counted before blank and comment lines are skipped, which keeps the numbers in messages
        // equal to those in the file.
        ++lineNo;
        if (line.empty() || line.front() == '#') continue;
        std::string_view rest = line;
        std::string_view word = popFirst(rest);
        PlayCommand c;
        c.line = lineNo;
        if (std::string e = LineParser(word, rest, c).Parse(); !e.empty()) {
            result.error = where(result.script, lineNo) + e;
            // A caller that overlooks the error gets an empty script rather than the first half of
            // one. The file name stays.
            result.script.commands.clear();
            return result;
        }
        result.script.commands.push_back(std::move(c));
    }
    return result;
}

PlayParseResult LoadPlayScript(const std::string& path) {
    std::string text, why;
    // A refused file has no line to point at, so its message carries only the path and the reason,
    // and the unreadable flag sets it apart from a syntax error.
    if (!services::ReadTextFile(path, kMaxScriptBytes, text, why)) {
        PlayParseResult r;
        r.script.file = path;
        r.error = path + ": " + why;
        r.unreadable = true;
        return r;
    }
    return ParsePlayScript(text, path);
}

}  // namespace playscript
