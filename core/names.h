// Names the game looks up at run time: objects, tags, preference keys, scenes.
// One place, so the scene contract test and the code agree.
#pragma once
#include <string_view>

namespace core::scenes {
inline constexpr std::string_view First = "first";
inline constexpr std::string_view Menu = "Menu";
inline constexpr std::string_view Game = "Scene";
inline constexpr std::string_view End = "EndScene";
} // namespace core::scenes

namespace core::objects {
inline constexpr std::string_view GameController = "GameController";
inline constexpr std::string_view HagwenParent = "HagwenParent";
inline constexpr std::string_view Player = "Player";
inline constexpr std::string_view MainCamera = "Main Camera";
inline constexpr std::string_view HagwenEyes = "HagwenEyes";
// --- player ---
inline constexpr std::string_view PlayerSpawn = "PlayerSpawn";
} // namespace core::objects

namespace core::tags {
inline constexpr std::string_view Untagged = "Untagged";
// --- player: the rig, and the ground tags under it ---
inline constexpr std::string_view Player = "Player";
inline constexpr std::string_view Golv = "golv";             ///< floor
inline constexpr std::string_view Grus = "grus";             ///< gravel
inline constexpr std::string_view Resetfloor = "resetfloor"; ///< safety floor below the map
/// Written on the planked door by the parts display; the old doors' closed state.
inline constexpr std::string_view DoorClosed = "doorClosed";
} // namespace core::tags

// Preference keys. Their defaults, valid ranges and the one reader live in core/prefs.h.
namespace core::prefs {
inline constexpr std::string_view DiffData = "DiffData";
inline constexpr std::string_view FogOnExtreme = "fogOnExtreme";
inline constexpr std::string_view FogOnOff = "fogOnOff";
inline constexpr std::string_view TwoLocksOnOff = "twoLocksOnOff";
inline constexpr std::string_view MusikOnOff = "musikOnOff";
inline constexpr std::string_view SlideData = "slideData";
inline constexpr std::string_view ADSon = "ADSon";
inline constexpr std::string_view GDPRoption = "GDPRoption";
inline constexpr std::string_view Adsfreq = "adsfreq";
inline constexpr std::string_view RewardedHint = "rewardedHint";
inline constexpr std::string_view Isfirstplay = "isfirstplay";
inline constexpr std::string_view RandomNR = "randomNR";
inline constexpr std::string_view DiffGOsceneData = "DiffGOsceneData";
inline constexpr std::string_view TeddyInPlace = "teddyInPlace";
inline constexpr std::string_view SceneName = "SceneName";
inline constexpr std::string_view UserConsent = "UserConsent";
inline constexpr std::string_view CcpaConsent = "CcpaConsent";
} // namespace core::prefs

namespace core::clips {
// --- player ---
/// On the head-bob object: while it plays, walking neither starts nor stops the bob.
inline constexpr std::string_view PlayerHurt = "playerHurt";
} // namespace core::clips
