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
/// The views from under the three beds; each bed's eyes find their own camera by name.
inline constexpr std::string_view BedCam1 = "BedCam1";
inline constexpr std::string_view BedCam2 = "BedCam2";
inline constexpr std::string_view BedCam3 = "BedCam3";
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
// --- house: the cage trap looks these up before it touches them (any may be gone)
inline constexpr std::string_view PrisonDoor = "prisonDoor";
inline constexpr std::string_view Sprint1 = "Sprint1";
inline constexpr std::string_view Sprint2 = "Sprint2";
inline constexpr std::string_view Sparkle1 = "Sparkle1";
inline constexpr std::string_view Sparkle2 = "Sparkle2";
inline constexpr std::string_view Kameralampa = "Kameralampa";
inline constexpr std::string_view PlankaVind = "PlankaVind";
inline constexpr std::string_view PlankaVind2 = "PlankaVind2";
inline constexpr std::string_view PlankaVind3 = "PlankaVind3";
// --- house: what a bear trap looks up by name (it is made while the game runs)
inline constexpr std::string_view JoystickParent = "JoystickParent";
inline constexpr std::string_view CameraShakeAnim = "CameraShakeAnim";
inline constexpr std::string_view CrouchButtonParent = "CrouchButtonParent";
inline constexpr std::string_view PlayerHukarSigButton = "PlayerHukarSigButton";
inline constexpr std::string_view AllBedButtons = "AllBedButtons";
} // namespace core::objects

namespace core::tags {
inline constexpr std::string_view Untagged = "Untagged";

// ---------------------------------------------------------------- house
/// The player rig; every trigger zone of the house lets only it through.
inline constexpr std::string_view Player = "Player";
/// Door states. An openable fixture keeps its state in its tag and nowhere else: the use ray,
/// the enemy and the day-change restore read and rewrite them; a fixture in motion is Untagged.
inline constexpr std::string_view InnerdoorClosed = "innerdoorClosed";
inline constexpr std::string_view InnerdoorOpen = "innerdoorOpen";
inline constexpr std::string_view InnerdoorLocked = "innerdoorLocked";
inline constexpr std::string_view SmalldoorClosed = "smalldoorClosed";
inline constexpr std::string_view SmalldoorOpen = "smalldoorOpen";
inline constexpr std::string_view Garde1Closed = "garde1Closed";
inline constexpr std::string_view Garde1Open = "garde1Open";
inline constexpr std::string_view KitchenDoor1Closed = "kitchenDoor1Closed";
inline constexpr std::string_view KitchenDoor1Open = "kitchenDoor1Open";
inline constexpr std::string_view KitchenDoor2Closed = "kitchenDoor2Closed";
inline constexpr std::string_view KitchenDoor2Open = "kitchenDoor2Open";
inline constexpr std::string_view KylClosed = "kylClosed";
inline constexpr std::string_view KylOpen = "kylOpen";
inline constexpr std::string_view Loda1Closed = "loda1Closed";
inline constexpr std::string_view Loda1Open = "loda1Open";
inline constexpr std::string_view Loda2Closed = "loda2Closed";
inline constexpr std::string_view Loda2Open = "loda2Open";
inline constexpr std::string_view VitrindoorLclosed = "vitrindoorLclosed";
inline constexpr std::string_view VitrindoorLopen = "vitrindoorLopen";
inline constexpr std::string_view VitrindoorRclosed = "vitrindoorRclosed";
inline constexpr std::string_view VitrindoorRopen = "vitrindoorRopen";
inline constexpr std::string_view VitrindoorVRLclosed = "vitrindoorVRLclosed";
inline constexpr std::string_view VitrindoorVRLopen = "vitrindoorVRLopen";
inline constexpr std::string_view VitrindoorVRRclosed = "vitrindoorVRRclosed";
inline constexpr std::string_view VitrindoorVRRopen = "vitrindoorVRRopen";
inline constexpr std::string_view BakluckaClosed = "bakluckaClosed";
inline constexpr std::string_view BakluckaOpen = "bakluckaOpen";
inline constexpr std::string_view BakluckaLocked = "bakluckaLocked";
inline constexpr std::string_view MotorhuvClosed = "motorhuvClosed";
inline constexpr std::string_view MotorhuvOpen = "motorhuvOpen";
inline constexpr std::string_view InnerdoorHClosed = "innerdoorHClosed";
inline constexpr std::string_view InnerdoorHOpen = "innerdoorHOpen";
inline constexpr std::string_view InnerdoorVClosed = "innerdoorVClosed";
inline constexpr std::string_view InnerdoorVOpen = "innerdoorVOpen";
/// Use targets of the door ray that are not door states. "golv" is also the indoor floor.
inline constexpr std::string_view Golv = "golv";
inline constexpr std::string_view Window = "window";
inline constexpr std::string_view Garageport = "garageport";
inline constexpr std::string_view Microdoor = "microdoor";
inline constexpr std::string_view Prisondoorlocked = "prisondoorlocked";
inline constexpr std::string_view Fanhurt = "fanhurt";
inline constexpr std::string_view Giljotinspak = "giljotinspak";
inline constexpr std::string_view Secretdoorbutton = "secretdoorbutton";
inline constexpr std::string_view Brokencardoor = "brokencardoor";
inline constexpr std::string_view Handskfack = "handskfack";
/// The sauna: its heat switch and its bar (door-ray targets), the barred door, and what knocks
/// the bar off.
inline constexpr std::string_view BastuspakOff = "bastuspakOff";
inline constexpr std::string_view BastuspakOn = "bastuspakOn";
inline constexpr std::string_view BastubomUppe = "bastubomUppe";
inline constexpr std::string_view BastubomNere = "bastubomNere";
inline constexpr std::string_view BastudoorLocked = "bastudoorLocked";
inline constexpr std::string_view Bomdestroyer = "bomdestroyer";
/// The cage door's pins while the door is locked (item-ray targets).
inline constexpr std::string_view Sprint1 = "sprint1";
inline constexpr std::string_view Sprint2 = "sprint2";
/// Traps. An armed (or item-sprung, or shot) bear trap; one holding the player.
inline constexpr std::string_view Beartrap = "beartrap";
inline constexpr std::string_view BearTrapActivated = "BearTrapActivated";
/// The guillotine's blade: the one collider its cut area answers.
inline constexpr std::string_view Giljotinklinga = "giljotinklinga";

// ---------------------------------------------------------------- player
/// The ground tags under the rig (besides "golv").
inline constexpr std::string_view Grus = "grus";             ///< gravel
inline constexpr std::string_view Resetfloor = "resetfloor"; ///< safety floor below the map
/// Written on the planked door by the parts display; the old doors' closed state.
inline constexpr std::string_view DoorClosed = "doorClosed";

// ---------------------------------------------------------------- enemy
inline constexpr std::string_view Hagwen = "hagwen";
/// A crossbow arrow.
inline constexpr std::string_view Arrow = "arrow";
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
