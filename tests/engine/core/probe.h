// A component that writes every call it gets into a shared journal, for lifecycle tests.
#pragma once
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "tests/support/support.h"

namespace test {

struct Journal {
    std::vector<std::string> lines;
    void add(const std::string& s) { lines.push_back(s); }
    int count(const std::string& s) const {
        int n = 0;
        for (auto& l : lines) n += l == s;
        return n;
    }
    size_t indexOf(const std::string& s) const {
        for (size_t i = 0; i < lines.size(); ++i)
            if (lines[i] == s) return i;
        return size_t(-1);
    }
};

inline Journal& journal() {
    static Journal j;
    return j;
}

class Probe : public engine::Component {
public:
    std::string label = "new";      ///< prefix of journal lines (set after creation calls)
    int value = 0;                  ///< a plain field for reflection tests
    engine::Ref<engine::GameObject> target;
    void onCreate() override { journal().add(label + ".create"); }
    void onEnable() override { journal().add(label + ".enable"); }
    void onDisable() override { journal().add(label + ".disable"); }
    void start() override { journal().add(label + ".start"); }
    void update() override { journal().add(label + ".update"); }
    void fixedUpdate() override { journal().add(label + ".fixed"); }
    void onDestroy() override { journal().add(label + ".destroy"); }
    void onSceneLoaded(int index) override { journal().add(label + ".loaded" + std::to_string(index)); }
    void ping() { journal().add(label + ".ping"); }
};

inline void registerProbe() {
    engine::ComponentRegistry::global()
        .add<Probe>("Probe")
        .field("label", &Probe::label)
        .field("value", &Probe::value)
        .field("target", &Probe::target)
        .op("ping", &Probe::ping);
}

/// A world on the test content folder, with the probe registered and the journal cleared.
inline engine::WorldConfig testConfig(uint64_t seed = 1) {
    registerProbe();
    journal().lines.clear();
    return {seed, std::string(HAGWEN_TEST_DATA) + "/core"};
}

using support::kFrame;

} // namespace test
