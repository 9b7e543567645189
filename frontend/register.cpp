/*
 * Adds the front end's component classes to the engine's global registry, each under a string
 * equal to its C++ class name. A single function does it in one straight run, grouped by the part
 * of the front end a class serves, and keeps no state of its own. The includes matter as much as
 * the calls, since each class is passed as a template argument and must be declared here.
 */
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
    // Bound by reference so that the additions reach the global registry itself; a local copy
    // would be lost on return.
    auto& r = engine::ComponentRegistry::global();
    // Options and stored preferences.
    r.add<dropDownOptions>("dropDownOptions");
    // FogOnOff and LocksOnOff behave alike through shared templates but stay two classes, since
    // each has its own flag field and its own preference key.
    r.add<FogOnOff>("FogOnOff");
    r.add<LocksOnOff>("LocksOnOff");
    // ClickOnOffMusic and stopMusik work as a pair: the toggle looks for a stopMusik on its holder
    // object and calls turnOn or turnOff there.
    r.add<ClickOnOffMusic>("ClickOnOffMusic");
    r.add<stopMusik>("stopMusik");
    r.add<DiffEasyTextCheck>("DiffEasyTextCheck");
    r.add<SensitivitySlider>("SensitivitySlider");
    // The start scene, ad pacing and rewarded hints.
    r.add<DURL>("DURL");
    r.add<iterstitial>("iterstitial");
    r.add<banner>("banner");
    r.add<enabledisablebanner>("enabledisablebanner");
    r.add<downloadingScript>("downloadingScript");
    r.add<NoMoreAds>("NoMoreAds");
    r.add<InterScript>("InterScript");
    // These two reach each other through their static Instance pointers. rewardManager goes with
    // its scene, while rewardedVideoAds is kept across scene loads.
    r.add<rewardManager>("rewardManager");
    r.add<rewardedVideoAds>("rewardedVideoAds");
    // The main menu.
    r.add<ButtonClicks>("ButtonClicks");
    r.add<soundEffectsMenu>("soundEffectsMenu");
    r.add<ClickPlayButton>("ClickPlayButton");
    r.add<clickQuitButton>("clickQuitButton");
    r.add<ClickMoregamesButton>("ClickMoregamesButton");
    r.add<ClickOptionButton>("ClickOptionButton");
    r.add<ClickCloseButton>("ClickCloseButton");
    r.add<ClickBackButton>("ClickBackButton");
    r.add<ClickContinueButton>("ClickContinueButton");
    r.add<ClickContinueButton2>("ClickContinueButton2");
    r.add<clickRemoveAdsButton>("clickRemoveAdsButton");
    r.add<clickPrivacyOption>("clickPrivacyOption");
    r.add<clickMoreInfo>("clickMoreInfo");
    r.add<clickBeartrapMenu>("clickBeartrapMenu");
    // CheckingGDPR and StartTheApp have the same three object fields, but only CheckingGDPR also
    // lists operations, its accept and reject methods.
    r.add<CheckingGDPR>("CheckingGDPR");
    r.add<StartTheApp>("StartTheApp");
    r.add<movHead>("movHead");
    // fadeText1 and the fadeText below are separate classes, so type and string must be changed
    // together.
    r.add<fadeText1>("fadeText1");
    r.add<DestroyText>("DestroyText");
    r.add<fadeText>("fadeText");
    r.add<checkIfEnabled>("checkIfEnabled");
    r.add<PressCloseButton>("PressCloseButton");
    r.add<pressHelpButton>("pressHelpButton");
    r.add<pressBackButtonHelpmenu>("pressBackButtonHelpmenu");
    r.add<QuitApp>("QuitApp");
    r.add<AlphaButtonClickMask>("AlphaButtonClickMask");
    // Developer leftovers the scene data may place.
    r.add<PlayMusic>("PlayMusic");
    r.add<StopAllSound>("StopAllSound");
    r.add<SlowMotion>("SlowMotion");
    r.add<StartTrailer>("StartTrailer");
    r.add<DestroyInMainScene>("DestroyInMainScene");
    r.add<BetweenScenesValues>("BetweenScenesValues");
    r.add<DownloadScript>("DownloadScript");
    r.add<FPS>("FPS");
    r.add<SwipeScript>("SwipeScript");
    r.add<seeDoors>("seeDoors");
    r.add<turnOffGeyes>("turnOffGeyes");
    r.add<particleCollider>("particleCollider");
    r.add<OrbGizmo>("OrbGizmo");
    r.add<CalculatePathTest>("CalculatePathTest");
    r.add<HashIDs>("HashIDs");
    r.add<LastPlayerSighting>("LastPlayerSighting");
    r.add<OpenMetalBox>("OpenMetalBox");
    r.add<PlayHouseLock>("PlayHouseLock");
    r.add<PlayerHealthOwn>("PlayerHealthOwn");
    r.add<PressBackButton>("PressBackButton");
    r.add<PressNoThanks>("PressNoThanks");
    r.add<SetRotationHead>("SetRotationHead");
    r.add<ExtraLockPlaceLjud>("ExtraLockPlaceLjud");
    r.add<AdManager>("AdManager");
    r.add<turnOffFog>("turnOffFog");
    // In-game options, pause and the return to the menu.
    r.add<clickOptionButtonIG>("clickOptionButtonIG");
    r.add<closeOptionMenuIG>("closeOptionMenuIG");
    // BackToMenu and the backToMenu below are distinct classes whose names differ only in the case
    // of the first letter, so the case matters in both the type and the string. The lower-case one
    // resets the time scale and listener volume when it starts.
    r.add<BackToMenu>("BackToMenu");
    r.add<FetchAds>("FetchAds");
    r.add<PressOptionButton>("PressOptionButton");
    r.add<CloseOptionButton>("CloseOptionButton");
    r.add<backToMenu>("backToMenu");
    // By their code these two reset global state and play no video: LoadVideos restores the
    // listener when it starts, PlayVideoAds the listener and the time scale on a load of build
    // index 0.
    r.add<LoadVideos>("LoadVideos");
    r.add<PlayVideoAds>("PlayVideoAds");
}

} // namespace frontend
