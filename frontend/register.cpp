#include "frontend/register.h"

#include "engine/core/reflection.h"
#include "frontend/AlphaButtonClickMask.h"
#include "frontend/DURL.h"
#include "frontend/DiffEasyTextCheck.h"
#include "frontend/FetchAds.h"
#include "frontend/SensitivitySlider.h"
#include "frontend/adPacing.h"
#include "frontend/dropDownOptions.h"
#include "frontend/leftovers.h"
#include "frontend/menuButtons.h"
#include "frontend/menuDecorations.h"
#include "frontend/menuSounds.h"
#include "frontend/olderMenu.h"
#include "frontend/inGameOptions.h"
#include "frontend/optionToggles.h"
#include "frontend/privacyBox.h"
#include "frontend/rewardManager.h"
#include "frontend/sceneResets.h"

// Component fields of other modules' types need their codecs in sight.
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/screen/gui.h"
#include "engine/screen/screen_elements.h"
#include "engine/screen/ui.h"

namespace frontend {

// The sensitivity store is a plain class and needs no registration.
void registerFrontendComponents() {
    auto& r = engine::ComponentRegistry::global();
    // Options and stored preferences.
    ENGINE_ADD(r, dropDownOptions, FogOnOff, LocksOnOff, ClickOnOffMusic, stopMusik, DiffEasyTextCheck,
               SensitivitySlider);
    // The start scene, ad pacing and rewarded hints.
    ENGINE_ADD(r, DURL, iterstitial, banner, enabledisablebanner, downloadingScript, NoMoreAds, InterScript,
               rewardManager, rewardedVideoAds);
    // The main menu.
    ENGINE_ADD(r, ButtonClicks, soundEffectsMenu, ClickPlayButton, clickQuitButton, ClickMoregamesButton,
               ClickOptionButton, ClickCloseButton, ClickBackButton, ClickContinueButton, ClickContinueButton2,
               clickRemoveAdsButton, clickPrivacyOption, clickMoreInfo, clickBeartrapMenu, CheckingGDPR,
               StartTheApp, movHead, fadeText1, DestroyText, fadeText, checkIfEnabled, PressCloseButton,
               pressHelpButton, pressBackButtonHelpmenu, QuitApp, AlphaButtonClickMask);
    // Developer leftovers the scene data may place.
    ENGINE_ADD(r, PlayMusic, StopAllSound, SlowMotion, StartTrailer, DestroyInMainScene, BetweenScenesValues,
               DownloadScript, FPS, SwipeScript, seeDoors, turnOffGeyes, particleCollider, OrbGizmo,
               CalculatePathTest, HashIDs, LastPlayerSighting, OpenMetalBox, PlayHouseLock, PlayerHealthOwn,
               PressBackButton, PressNoThanks, SetRotationHead, ExtraLockPlaceLjud, AdManager, turnOffFog);
    // In-game options, pause and the return to the menu.
    ENGINE_ADD(r, clickOptionButtonIG, closeOptionMenuIG, BackToMenu, FetchAds, PressOptionButton,
               CloseOptionButton, backToMenu, LoadVideos, PlayVideoAds);
}

} // namespace frontend
