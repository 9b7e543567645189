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
// --- enemy: the noise marker protocol and the fallen mark (the traps and the day restore share them)
/// Where fallen items are put back from the safety floor.
inline constexpr std::string_view ObjectResetPoint = "ObjectResetPoint";
/// Template of every noise marker.
inline constexpr std::string_view MarkerTemplate = "TempNavObjects";
/// A live marker: she walks to it.
inline constexpr std::string_view LiveMarker = "TempNavObjects(Clone)";
/// A marker a newer noise replaced; most sources remove it half a second later.
inline constexpr std::string_view RetiredMarker = "TempNavObjects(Clone)Old";
/// Appended to a settled fallen object's name, so the furniture restore finds it.
inline constexpr std::string_view FallenMark = "(Clone)";
} // namespace core::objects

namespace core::tags {
inline constexpr std::string_view Untagged = "Untagged";
// --- enemy: tags she and her noise sources read, which other parts write or read too
inline constexpr std::string_view Player = "Player";
inline constexpr std::string_view Hagwen = "hagwen";
/// Floor and gravel colliders.
inline constexpr std::string_view Golv = "golv";
inline constexpr std::string_view Grus = "grus";
/// The safety trigger below the map.
inline constexpr std::string_view Resetfloor = "resetfloor";
/// A crossbow arrow.
inline constexpr std::string_view Arrow = "arrow";
} // namespace core::tags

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
