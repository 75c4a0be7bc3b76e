// A component that writes its lifecycle calls into a shared journal, for tests.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"

namespace testing_support {

// Each lifecycle call appends its tag and name, such as "a.Awake" for tag "a", so recorders
// sharing one journal leave their calls interleaved in the order they ran.
struct Journal {
    std::vector<std::string> lines;
    void Add(std::string s) { lines.push_back(std::move(s)); }
    void Clear() { lines.clear(); }
};

class Recorder : public engine::Component {
public:
    Recorder(Journal& j, std::string tag) : journal(j), tag(std::move(tag)) {}
    // Held by reference: the journal must outlive the recorder, since even OnDestroy writes to it.
    Journal& journal;
    std::string tag;
    // Keeps counting across Journal::Clear, which empties only the lines.
    int updates = 0;

    void Awake() override { journal.Add(tag + ".Awake"); }
    void OnEnable() override { journal.Add(tag + ".OnEnable"); }
    void Start() override { journal.Add(tag + ".Start"); }
    void Update() override {
        ++updates;
        journal.Add(tag + ".Update");
    }
    void OnDisable() override { journal.Add(tag + ".OnDisable"); }
    void OnDestroy() override { journal.Add(tag + ".OnDestroy"); }
};

}  // namespace testing_support
