// The play-script runner: one command at a time, a few frames each (see play_script.h).
#include <charconv>
#include <cmath>
#include <filesystem>
#include <system_error>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/scene_manager.h"
#include "platform/present/graphics.h"
#include "platform/present/input.h"
#include "platform/present/screen.h"
#include "platform/present/ui/text.h"
#include "platform/services/ui_dump.h"
#include "playscript/play_script.h"
#include "platform/net/ping.h"
#include "platform/net/reachability.h"
#include "platform/services/ads/sim_network.h"
#include "platform/services/device.h"
#include "platform/store/prefs.h"
#include "platform/store/remote_settings.h"

namespace playscript {
namespace {

using engine::Vector2;
using present::Input;
using store::Prefs;

// Timed parts end once their seconds are reached; the slack absorbs float steps.
constexpr double kSlack = 1e-5;

// The whole string has to be an int in range. "5" is one; "5.0" and "99999999999" are not, and
// set-pref then tries them as floats.
std::optional<int> asInt(const std::string& s) {
    int v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (s.empty() || ec != std::errc{} || end != s.data() + s.size()) return std::nullopt;
    return v;
}

// Infinities and NaN are refused, so set-pref stores such a word as a string.
std::optional<float> asFloat(const std::string& s) {
    float v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (s.empty() || ec != std::errc{} || end != s.data() + s.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

std::string quote(std::string_view s) { return "\"" + std::string(s) + "\""; }

std::string activeSceneName() {
    engine::Scene* s = engine::SceneManager::GetActiveScene();
    return s ? quote(s->name()) : std::string("none");
}

// Called once the lookup of an active object has failed, so a hit means the object is there but
// inactive. It only chooses the wording of a message.
bool existsInactive(std::string_view name) {
    if (!engine::Engine::HasCurrent()) return false;
    for (auto& s : engine::Engine::Current().scenes())
        if (s->Find(name, true)) return true;
    return engine::Engine::Current().survivors().Find(name, true) != nullptr;
}

}  // namespace

PlayScriptRunner::PlayScriptRunner(PlayScript script) : PlayScriptRunner(std::move(script), Hooks{}) {}

// Empty hooks get their defaults here, so the rest of the class calls them without a test. The
// exception is restart, which stays empty and is tested where it is used.
PlayScriptRunner::PlayScriptRunner(PlayScript script, Hooks hooks)
    : script_(std::move(script)), hooks_(std::move(hooks)) {
    if (!hooks_.resolve) hooks_.resolve = ResolveScreenPoint;
    if (!hooks_.screenshot)
        hooks_.screenshot = [](const std::string& path) { present::Graphics::RequestScreenshot(path); };
    if (!hooks_.resize)
        hooks_.resize = [](int w, int h) {
            present::Screen::Set({float(w), float(h)});
            return true;
        };
    if (!hooks_.dumpUi) hooks_.dumpUi = [](const std::string& path, std::string* why) { return services::WriteUiDump(path, why); };
}

std::string PlayScriptRunner::OutputPath(const std::string& file) const {
    std::filesystem::path path = file;
    // With the folder "out", "shots/a.png" becomes "out/shots/a.png"; an absolute path is left
    // alone.
    if (!hooks_.screenshotDir.empty() && path.is_relative()) path = hooks_.screenshotDir / path;
    std::error_code ec;
    // The error code keeps a folder that cannot be made from throwing out of the frame loop; the
    // path is returned all the same.
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    return path.string();
}

// Each call handles one frame and at most one command. A release takes two calls: the first does
// the work and moves to Settle, the second advances the index. A tap takes three, as its pointer
// goes up in the second.
void PlayScriptRunner::Tick(float dt) {
    switch (state_) {
        case State::Done:
        case State::Failed: return;
        case State::Settle:
            // The frame that passes after each command.
            state_ = State::Begin;
            // The index moves only here, so current() still names the finished command during its
            // settling frame.
            ++index_;
            return;
        case State::Begin: {
            // Done is reached one call after the last command has settled, and at once for an
            // empty script.
            if (index_ >= script_.commands.size()) {
                state_ = State::Done;
                return;
            }
            const PlayCommand& c = script_.commands[index_];
            engine::Log::Debug("Script: {}:{}: {}", script_.file, c.line, PlayOpName(c.op));
            // Progress is cleared for each command, but at_ and held_ carry over, because a press,
            // a move and a release are separate commands that share one pointer.
            step_ = 0;
            elapsed_ = 0;
            glided_ = false;
            // Has to be set before Begin(): a failing command sets Failed in there, and a later
            // assignment would undo it and let the run go on.
            state_ = State::Running;
            if (!Begin(c)) return;
            // The first frame counts toward the command's time, so "wait 0" is complete within
            // this call.
            if (Continue(c, dt)) state_ = State::Settle;
            return;
        }
        case State::Running:
            if (Continue(script_.commands[index_], dt)) state_ = State::Settle;
            return;
    }
}

// The command's first frame: the instant part (a press, a check, a setting).
bool PlayScriptRunner::Begin(const PlayCommand& c) {
    auto press = [&]() -> bool {
        // On nullopt, Resolve() has already recorded the failure, so returning false is enough.
        auto p = Resolve(c);
        if (!p) return false;
        at_ = from_ = *p;
        Input::PointerDown(at_);
        held_ = true;
        return true;
    };
    switch (c.op) {
        case PlayOp::Tap:
        case PlayOp::Press:
        case PlayOp::Drag:
        case PlayOp::Hold: return press();
        // The glide starts wherever the previous commands left the pointer.
        case PlayOp::Move: from_ = at_; return true;
        case PlayOp::Release:
            Input::PointerUp(at_);
            held_ = false;
            return true;
        case PlayOp::Key: Input::KeyPress(c.keyCode); return true;
        case PlayOp::Type: Input::TextInput(c.text); return true;
        case PlayOp::SetPref:
            // The int has to be tried before the float, since asFloat() would accept "5" too. The
            // key would then hold a float and GetInt() would be the wrong read for it.
            if (c.quoted) Prefs::SetString(c.key, c.text);
            else if (auto i = asInt(c.text)) Prefs::SetInt(c.key, *i);
            else if (auto f = asFloat(c.text)) Prefs::SetFloat(c.key, *f);
            else Prefs::SetString(c.key, c.text);
            return true;
        case PlayOp::Screenshot: hooks_.screenshot(OutputPath(c.text)); return true;
        case PlayOp::Resize:
            // The parser let through only whole numbers from 1 to 16384, so these casts lose
            // nothing.
            if (hooks_.resize(int(c.point.x), int(c.point.y))) return true;
            return Fail(c, fmt::format("the output cannot be {} x {}", c.point.x, c.point.y));
        case PlayOp::DumpUi: {
            const std::string path = OutputPath(c.text);
            std::string why;
            if (hooks_.dumpUi(path, &why)) return true;
            return Fail(c, path + ": " + why);
        }
        case PlayOp::Wait: return true;
        case PlayOp::Restart:
            if (!hooks_.restart) return Fail(c, "this run cannot restart the game");
            // A held pointer belongs to the game that goes.
            held_ = false;
            hooks_.restart();
            return true;
        case PlayOp::SetRemote: store::RemoteSettings::Set(c.key, c.text); return true;
        // The parser admits just the two words, so whatever is not "online" is "offline".
        case PlayOp::SetNet: net::SetReachabilityOverride(c.text == "online"); return true;
        case PlayOp::SetPing:
            // nullopt stands for a ping that is not answered. The number was checked in the
            // parser, so the fallback of 0 is only there to satisfy the optional.
            if (c.text == "none") net::SetPingAnswer(std::nullopt);
            else net::SetPingAnswer(asInt(c.text).value_or(0));
            return true;
        case PlayOp::SetAd: {
            services::ads::Viewer viewer{};
            // The text is empty when the script named no viewer. The override then gets nullopt
            // for it rather than the default-made value.
            bool hasViewer = services::ads::ParseViewer(c.text, viewer);
            services::ads::SimNetwork::SetOverride(c.key, c.fill, hasViewer ? std::optional(viewer) : std::nullopt);
            return true;
        }
        case PlayOp::ExpectScene:
        case PlayOp::ExpectActive:
        case PlayOp::ExpectInactive:
        case PlayOp::ExpectText:
        case PlayOp::ExpectPref:
        case PlayOp::ExpectNoPref:
        case PlayOp::ExpectFile:
        case PlayOp::ExpectLog: return Expect(c);
    }
    return true;
}

// Whether `pattern` (relative, '*' wildcards in its last part) names a file in `dir`.
static bool dataFileExists(const std::filesystem::path& dir, const std::string& pattern) {
    std::filesystem::path p = pattern;
    // Only the last part may hold a wildcard: "Shots/Img*.png" looks in the folder Shots for names
    // that fit "Img*.png", and a '*' in the folder part is taken literally.
    std::string name = p.filename().string();
    std::filesystem::path folder = dir / p.parent_path();
    std::error_code ec;
    // A folder of that name does not count, and a missing path answers false through ec instead of
    // throwing.
    if (name.find('*') == std::string::npos) return std::filesystem::is_regular_file(folder / name, ec);
    auto matches = [](std::string_view pat, std::string_view s) {
        // '*' matches any run of characters; everything else matches itself.
        size_t pi = 0, si = 0, star = std::string_view::npos, mark = 0;
        // star is the last '*' seen and mark the place in s where its run ends. On a mismatch the
        // run grows by one character and the pattern resumes after the star. With "a*c" and
        // "abcc", the first c uses up the pattern too early, so the run grows to "bc" and the last
        // c matches. Earlier stars need not be revisited.
        while (si < s.size()) {
            if (pi < pat.size() && pat[pi] == '*') star = pi++, mark = si;
            else if (pi < pat.size() && pat[pi] == s[si]) ++pi, ++si;
            else if (star != std::string_view::npos) pi = star + 1, si = ++mark;
            else return false;
        }
        while (pi < pat.size() && pat[pi] == '*') ++pi;
        // Stars at the end may match nothing; any other character left over means the name was too
        // short.
        return pi == pat.size();
    };
    // A folder that is missing or cannot be listed ends the loop through ec, and the answer is
    // false.
    for (auto it = std::filesystem::directory_iterator(folder, ec); !ec && it != std::filesystem::directory_iterator();
         it.increment(ec))
        if (it->is_regular_file(ec) && matches(name, it->path().filename().string())) return true;
    return false;
}

// Every frame of the command, the first included; true once it is complete.
bool PlayScriptRunner::Continue(const PlayCommand& c, float dt) {
    auto glide = [&]() -> bool {
        elapsed_ += dt;
        bool done = elapsed_ + kSlack >= c.seconds;
        // The last step uses exactly 1, so the pointer lands on the target whatever the rounding.
        // For 1 second at 0.25 a frame, t is 0.25, 0.5, 0.75 and 1. The test for zero seconds also
        // avoids a division by zero.
        float t = done || c.seconds <= 0 ? 1.f : float(elapsed_ / c.seconds);
        at_ = Vector2::Lerp(from_, c.point, t);
        Input::PointerMove(at_);
        return done;
    };
    // step is 0 in the frame in which Begin() ran.
    int step = step_++;
    switch (c.op) {
        case PlayOp::Tap:
            // Down in the first frame, up in the next.
            if (step == 0) return false;
            Input::PointerUp(at_);
            held_ = false;
            return true;
        // Unlike a drag, a move has no press of its own and glides from its first frame.
        case PlayOp::Move: return glide();
        case PlayOp::Drag:
            // Down; glide over the frames that follow; up in the frame after the glide.
            if (step == 0) return false;
            // At 0.25 a frame, a drag of 0.5 seconds takes four frames: down, halfway, at the
            // target, up. The release gets its own frame, so the game sees the pointer at the
            // target while it is still held.
            if (!glided_) {
                glided_ = glide();
                return false;
            }
            Input::PointerUp(at_);
            held_ = false;
            return true;
        case PlayOp::Hold:
            // The press frame counts as held time; up in the first later frame that
            // finds the time reached.
            if (step == 0 || elapsed_ + kSlack < c.seconds) {
                // At 0.25 a frame, a hold of 0.5 seconds adds time in two frames and lets go in
                // the third. The test on step keeps the pointer down for one frame even when the
                // time is zero.
                elapsed_ += dt;
                return false;
            }
            Input::PointerUp(at_);
            held_ = false;
            return true;
        case PlayOp::Wait:
            elapsed_ += dt;
            return elapsed_ + kSlack >= c.seconds;
        // The other commands did all their work in Begin() and are complete in the same frame.
        default: return true;
    }
}

// The result is false in every case, so callers can fail and leave in one return statement.
bool PlayScriptRunner::Fail(const PlayCommand& c, const std::string& message) {
    error_ = script_.file + ":" + std::to_string(c.line) + ": " + std::string(PlayOpName(c.op)) + ": " + message;
    state_ = State::Failed;
    engine::Log::Error("Script: {}", error_);
    return false;
}

// An empty name means the script gave a point, since the parser refuses empty names. A nullopt
// also means that the run has been marked as failed.
std::optional<Vector2> PlayScriptRunner::Resolve(const PlayCommand& c) {
    if (c.name.empty()) return c.point;
    if (auto p = hooks_.resolve(c.name)) return p;
    std::string why = existsInactive(c.name) ? " is not active" : " does not exist";
    Fail(c, "object or control " + quote(c.name) + why + " (scene " + activeSceneName() + ")");
    return std::nullopt;
}

bool PlayScriptRunner::Expect(const PlayCommand& c) {
    switch (c.op) {
        case PlayOp::ExpectScene: {
            engine::Scene* s = engine::SceneManager::GetActiveScene();
            if (s && s->name() == c.text) return true;
            return Fail(c, "expected " + quote(c.text) + ", current scene is " + activeSceneName());
        }
        case PlayOp::ExpectActive:
            if (engine::GameObject::Find(c.text)) return true;
            return Fail(c, "expected " + quote(c.text) + " active, but it" +
                               (existsInactive(c.text) ? " is inactive" : " does not exist") + " (scene " +
                               activeSceneName() + ")");
        case PlayOp::ExpectInactive:
            if (!engine::GameObject::Find(c.text)) return true;
            return Fail(c, "expected " + quote(c.text) + " inactive or absent, but it is active (scene " +
                               activeSceneName() + ")");
        case PlayOp::ExpectText: {
            engine::GameObject* g = engine::GameObject::Find(c.name);
            if (!g)
                return Fail(c, "text control " + quote(c.name) +
                                   (existsInactive(c.name) ? " is not active" : " does not exist") + " (scene " +
                                   activeSceneName() + ")");
            // A text control, or the label inside a button or card.
            present::Text* t = g->GetComponentInChildren<present::Text>();
            if (!t) return Fail(c, quote(c.name) + " shows no text");
            // The comparison is exact, with letter case and blanks included.
            if (t->text == c.text) return true;
            return Fail(c, "expected " + quote(c.name) + " to show " + quote(c.text) + ", it shows " + quote(t->text));
        }
        case PlayOp::ExpectNoPref:
            if (!Prefs::HasKey(c.key)) return true;
            return Fail(c, "expected " + quote(c.key) + " not stored, but it is set");
        case PlayOp::ExpectFile:
            if (dataFileExists(services::Device::persistentDataPath(), c.text)) return true;
            return Fail(c, "no file " + quote(c.text) + " in the data folder");
        case PlayOp::ExpectLog:
            if (engine::Log::Contains(c.text)) return true;
            return Fail(c, "no log line contains " + quote(c.text));
        case PlayOp::ExpectPref: {
            std::string head = "expected " + quote(c.key) + " = " + (c.quoted ? quote(c.text) : c.text);
            if (!Prefs::HasKey(c.key)) return Fail(c, head + ", the key is not set");
            // The store keeps one type per key: a read under its own type ignores the default.
            const std::string& k = c.key;
            bool match = false;
            std::string stored;
            // Two reads with different defaults reveal the type. A stored int of 7 gives 7 both
            // times; for a key of another type the defaults 0 and 1 come back and differ. The
            // float test below works the same way, and what passes neither is read as a string.
            if (Prefs::GetInt(k, 0) == Prefs::GetInt(k, 1)) {
                int v = Prefs::GetInt(k);
                stored = std::to_string(v);
                // Text that is no int gives nullopt, which equals no number, so "7.0" does not
                // match a stored 7. A quoted value asks for a string and fails here as well.
                match = !c.quoted && asInt(c.text) == v;
            } else if (Prefs::GetFloat(k, 0) == Prefs::GetFloat(k, 1)) {
                float v = Prefs::GetFloat(k);
                stored = fmt::format("{}", v);
                auto want = asFloat(c.text);
                // The tolerance grows with the stored value but not below 1e-5: for 1000 it is
                // 0.01, for 0.5 it is 0.00001.
                match = !c.quoted && want && std::fabs(*want - v) <= 1e-5f * std::max(1.f, std::fabs(v));
            } else {
                std::string v = Prefs::GetString(k);
                stored = quote(v);
                // Quotes make no difference for a stored string, as they were removed in the
                // parser.
                match = v == c.text;
            }
            return match ? true : Fail(c, head + ", stored value is " + stored);
        }
        default: return true;
    }
}

}  // namespace playscript
