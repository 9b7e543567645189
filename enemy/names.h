// Names the enemy and the noise sources look up or write: objects, tags, clips, states.
#pragma once
#include <string_view>

namespace enemy::names {

// --- objects found by name ---
inline constexpr std::string_view HagwenParent = "HagwenParent";
inline constexpr std::string_view Player = "Player";
inline constexpr std::string_view MainCamera = "Main Camera";
inline constexpr std::string_view HagwenEyes = "HagwenEyes";
/// Patrol points are "Nav1".."Nav16".
inline constexpr std::string_view NavPrefix = "Nav";
inline constexpr int PatrolPoints = 16;
inline constexpr std::string_view ObjectResetPoint = "ObjectResetPoint";
/// What the ground ray reads: the stair ramp and the floor beyond it.
inline constexpr std::string_view StairCollider = "StairColliderC";
inline constexpr std::string_view FloorAfterStairs = "Golv";

// --- the noise marker protocol ---
/// Template of every noise marker.
inline constexpr std::string_view MarkerTemplate = "TempNavObjects";
/// A live marker: she walks to it.
inline constexpr std::string_view LiveMarker = "TempNavObjects(Clone)";
/// A marker a newer noise replaced; most sources remove it half a second later.
inline constexpr std::string_view RetiredMarker = "TempNavObjects(Clone)Old";
/// The player-noise marker and its retired form (scene data may use them; nothing creates them).
inline constexpr std::string_view PlayerNoiseMarker = "TempNav(Clone)";
inline constexpr std::string_view RetiredPlayerNoiseMarker = "TempNav(Clone)Old";
/// Appended to a settled fallen object's name, so the furniture restore finds it.
inline constexpr std::string_view FallenMark = "(Clone)";

// --- tags ---
inline constexpr std::string_view TagPlayer = "Player";
inline constexpr std::string_view TagHagwen = "hagwen";
inline constexpr std::string_view TagFloor = "golv";
inline constexpr std::string_view TagGravel = "grus";
inline constexpr std::string_view TagResetFloor = "resetfloor";
inline constexpr std::string_view TagArrow = "arrow";
inline constexpr std::string_view TagNoiseObject = "noiseobject";
inline constexpr std::string_view TagUntagged = "Untagged";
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

// --- preference keys ---
inline constexpr std::string_view DiffData = "DiffData";

} // namespace enemy::names
