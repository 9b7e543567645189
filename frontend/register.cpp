#include "frontend/register.h"

#include "engine/core/reflection.h"
#include "frontend/DURL.h"
#include "frontend/DiffEasyTextCheck.h"
#include "frontend/SensitivitySlider.h"
#include "frontend/dropDownOptions.h"
#include "frontend/iterstitial.h"
#include "frontend/optionToggles.h"
#include "frontend/rewardManager.h"

// Component fields of other modules' types need their codecs in sight.
#include "engine/screen/gui.h"
#include "engine/screen/screen_elements.h"
#include "engine/screen/ui.h"

namespace frontend {

// The sensitivity store is a plain class and needs no registration.
void registerFrontendComponents() {
    auto& r = engine::ComponentRegistry::global();
    // Options and stored preferences.
    r.add<dropDownOptions>("dropDownOptions");
    r.add<FogOnOff>("FogOnOff");
    r.add<LocksOnOff>("LocksOnOff");
    r.add<ClickOnOffMusic>("ClickOnOffMusic");
    r.add<stopMusik>("stopMusik");
    r.add<DiffEasyTextCheck>("DiffEasyTextCheck");
    r.add<SensitivitySlider>("SensitivitySlider");
    // Seams of the start scene's configuration and the rewarded hints.
    r.add<DURL>("DURL");
    r.add<rewardManager>("rewardManager");
    r.add<iterstitial>("iterstitial");
}

} // namespace frontend
