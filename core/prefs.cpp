#include "core/prefs.h"

#include <array>
#include <climits>

#include "core/names.h"
#include "engine/core/log.h"
#include "engine/core/preferences.h"
#include "engine/core/world.h"

namespace core::prefs {

namespace {

constexpr Key intKey(std::string_view name) { return {name}; }
constexpr Key rangedKey(std::string_view name, int lo, int hi) {
    Key k{name};
    k.ranged = true;
    k.lo = lo;
    k.hi = hi;
    return k;
}

// Each default is what the key reads before anything is stored. Keys without a range are read
// as stored: their readers decide what an odd value does (a toggle ignores it).
constexpr std::array kTable{
    rangedKey(DiffData, 0, 3),       // 0 normal, 1 easy, 2 hard, 3 extreme
    intKey(FogOnExtreme),            // 1 while extreme is chosen (fog forced on, options greyed)
    intKey(FogOnOff),                // fog option, 1 on
    intKey(TwoLocksOnOff),           // extra-locks option, 1 on
    intKey(MusikOnOff),              // 0 music on, 1 off
    intKey(SlideData),               // look sensitivity; 0: none stored yet (reads as 150)
    intKey(ADSon),                   // 1 no ads
    intKey(GDPRoption),              // menu privacy box, 1 accepted
    intKey(Adsfreq),                 // 0: the next interstitial request shows an ad
    rangedKey(RewardedHint, 0, INT_MAX), // index of the next hint picture; a negative one reads 0
    intKey(Isfirstplay),             // starts of the difficulty dropdown, counted up to 2
    rangedKey(RandomNR, 0, 5),       // item-placement set of the next game, 1..5; 0 before any
    intKey(DiffGOsceneData),         // which game-over sequence comes next
    intKey(TeddyInPlace),            // 1 once the teddy lay in the cradle
    Key{SceneName, Kind::String},    // the scene seen by the last banner check
    Key{UserConsent, Kind::Int, 0, false, 0, 0, true},
    Key{CcpaConsent, Kind::Int, 0, false, 0, 0, true},
};

// A name the table lacks or a key used as the wrong kind is a slip in the code: logged once,
// and the store is used as asked.
const Key* checked(std::string_view key, Kind kind, const char* what) {
    const Key* k = find(key);
    if (!k) engine::logErrorOnce("prefs: ", what, " of \"", key, "\", which is not in the key table");
    else if (k->kind != kind)
        engine::logErrorOnce("prefs: ", what, " of \"", key, "\" as ", kind == Kind::Int ? "an integer" : "a string",
                             ", but it holds ", k->kind == Kind::Int ? "an integer" : "a string");
    return k;
}

} // namespace

std::span<const Key> table() { return kTable; }

const Key* find(std::string_view name) {
    for (const Key& k : kTable)
        if (k.name == name) return &k;
    return nullptr;
}

int readInt(const engine::World& world, std::string_view key) {
    const Key* k = checked(key, Kind::Int, "a read");
    const int fallback = k ? k->fallback : 0;
    const engine::Preferences* store = world.preferences();
    if (!store) {
        engine::logErrorOnce("prefs: the world has no preference store; \"", key, "\" reads ", fallback);
        return fallback;
    }
    const int v = store->getInt(key, fallback);
    if (k && k->ranged && (v < k->lo || v > k->hi)) {
        engine::logErrorOnce("prefs: \"", key, "\" holds ", v, ", outside ", k->lo, "..", k->hi, "; it reads ", fallback);
        return fallback;
    }
    return v;
}

void writeInt(engine::World& world, std::string_view key, int value) {
    checked(key, Kind::Int, "a write");
    if (engine::Preferences* store = world.preferences()) store->setInt(key, value);
    else engine::logErrorOnce("prefs: the world has no preference store; \"", key, "\" is not stored");
}

std::string readString(const engine::World& world, std::string_view key) {
    checked(key, Kind::String, "a read");
    if (const engine::Preferences* store = world.preferences()) return store->getString(key);
    engine::logErrorOnce("prefs: the world has no preference store; \"", key, "\" reads empty");
    return {};
}

void writeString(engine::World& world, std::string_view key, std::string_view value) {
    checked(key, Kind::String, "a write");
    if (engine::Preferences* store = world.preferences()) store->setString(key, value);
    else engine::logErrorOnce("prefs: the world has no preference store; \"", key, "\" is not stored");
}

bool has(const engine::World& world, std::string_view key) {
    if (!find(key)) engine::logErrorOnce("prefs: a look-up of \"", key, "\", which is not in the key table");
    const engine::Preferences* store = world.preferences();
    return store && store->hasKey(key);
}

} // namespace core::prefs
