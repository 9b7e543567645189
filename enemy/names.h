// Names only the enemy looks up or writes: her patrol points, the ground she reads, the
// player-noise marker, the door tags and clips her door ray knows, her own clips and states.
// Names other parts share live in core/names.h.
#pragma once
#include <array>
#include <string_view>

namespace enemy::names {

// --- objects found by name ---
inline constexpr int PatrolPoints = 16;
/// The patrol points, in the order of her draw (index 0 is patrol point 1).
inline constexpr std::array<std::string_view, PatrolPoints> PatrolPointNames = {
    "Nav1", "Nav2", "Nav3", "Nav4", "Nav5", "Nav6", "Nav7", "Nav8",
    "Nav9", "Nav10", "Nav11", "Nav12", "Nav13", "Nav14", "Nav15", "Nav16"};
/// What the ground ray reads: the stair ramp and the floor beyond it.
inline constexpr std::string_view StairCollider = "StairColliderC";
inline constexpr std::string_view FloorAfterStairs = "Golv";
/// The player-noise marker and its retired form (scene data may use them; nothing creates them).
inline constexpr std::string_view PlayerNoiseMarker = "TempNav(Clone)";
inline constexpr std::string_view RetiredPlayerNoiseMarker = "TempNav(Clone)Old";

// --- tags ---
/// Objects her patrol removes when she hears nothing (the markers carry it).
inline constexpr std::string_view TagNoiseObject = "noiseobject";
// door states the door ray reads (and one it writes on the sauna door)
inline constexpr std::string_view TagDoorClosed = "innerdoorClosed";
inline constexpr std::string_view TagDoorLocked = "innerdoorLocked";
inline constexpr std::string_view TagSaunaBarred = "bastudoorLocked";
inline constexpr std::string_view TagSmallDoorClosed = "smalldoorClosed";
inline constexpr std::string_view TagWardrobeClosed = "garde1Closed";

// --- clips on the doors ---
inline constexpr std::string_view ClipDoorOpen = "InnerdoorOpen";
inline constexpr std::string_view ClipDoorLocked = "InnerdoorLocked";
inline constexpr std::string_view ClipSmallDoorOpen = "SmallDoorOpen";
inline constexpr std::string_view ClipWardrobeOpen = "Garde1Open";
inline constexpr std::string_view ClipBell = "Klocka";

// --- her poses: clip of the clip player / state of the animator ---
inline constexpr std::string_view ClipWalk = "Walk";
inline constexpr std::string_view ClipIdle = "idle";
inline constexpr std::string_view ClipLook = "Look";
inline constexpr std::string_view ClipHit = "Hit";
inline constexpr std::string_view ClipArrowHit = "arrowHit";
inline constexpr std::string_view ClipLookBed = "lookBed";
inline constexpr std::string_view StateWalk = "Walk";
inline constexpr std::string_view StateIdle = "HumanoidIdle";
inline constexpr std::string_view StateLook = "Look";
inline constexpr std::string_view StateHit = "Hit";

} // namespace enemy::names
