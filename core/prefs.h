// Everything the game remembers between launches: the one table of preference keys, what an
// absent key reads, which values are valid, and the one reader and writer every component
// uses. The key names themselves are in core/names.h (core::prefs).
//
//   const int diff = core::prefs::readInt(world(), core::prefs::DiffData);  // 0..3, never else
//   core::prefs::writeInt(world(), core::prefs::FogOnOff, 1);
#pragma once
#include <span>
#include <string>
#include <string_view>

namespace engine {
class World;
} // namespace engine

namespace core::prefs {

enum class Kind { Int, String };

/// One stored key.
struct Key {
    std::string_view name;
    Kind kind = Kind::Int;
    /// What an absent key reads.
    int fallback = 0;
    /// When `ranged`, a stored value outside lo..hi reads as `fallback` (logged once): a value
    /// the game never writes would otherwise leave every branch on it untaken.
    bool ranged = false;
    int lo = 0, hi = 0;
    /// Kept by the ad-mediation package; the game never reads or writes it.
    bool adPackage = false;
};

/// Every key, in the order of the design table.
std::span<const Key> table();
/// The row of a key, or null for a name the table lacks.
const Key* find(std::string_view name);

/// The stored integer under `key`, or the table's default when absent; a ranged key out of
/// its range reads as its default (logged once). A world without a preference store reads the
/// default. A name the table lacks, or a string key, is logged once and read as asked.
int readInt(const engine::World& world, std::string_view key);
/// Stores `value` under `key` (logged and dropped without a store).
void writeInt(engine::World& world, std::string_view key, int value);
/// The string key's value, empty when absent.
std::string readString(const engine::World& world, std::string_view key);
void writeString(engine::World& world, std::string_view key, std::string_view value);
/// Whether anything is stored under `key` (the consent keys count as set when present).
bool has(const engine::World& world, std::string_view key);

/// "slideData" holds 0 until a sensitivity is stored; the look then uses this.
inline constexpr int kDefaultSensitivity = 150;

} // namespace core::prefs
