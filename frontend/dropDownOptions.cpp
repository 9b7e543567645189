/*
 * Keeps the option screen's dropdown and the stored difficulty in step, in both directions. On
 * start the store sets the dropdown's index; a change of index comes back through diffOptions into
 * choose, which writes the store and switches the fog and extra-locks marks. The offer link is
 * independent of this and needs a DURL instance.
 */
#include "frontend/dropDownOptions.h"

#include "core/checked.h"
#include "core/names.h"
#include "core/prefs.h"
#include "engine/core/log.h"
#include "engine/core/reflection.h"
#include "engine/core/world.h"
#include "engine/screen/ui.h"
#include "engine/services/browser.h"
#include "frontend/DURL.h"

namespace frontend {

void dropDownOptions::start() {
    // The reader maps a value outside 0..3 to normal, so the index always follows the store.
    // A changed index notifies diffOptions, which writes back what was read: the marks follow.
    const int difficulty = core::prefs::readInt(world(), core::prefs::DiffData);
    if (engine::UIDropdown* d = core::need(*this, dropdownOptions); d && difficulty >= 0 && difficulty < 4)
        d->setValue(kIndexOfDifficulty[difficulty]);
    const int starts = core::prefs::readInt(world(), core::prefs::Isfirstplay);
    // Counts 0, 1, 2 and then stays, so 2 stands for the second start and all later ones.
    if (starts <= 1) core::prefs::writeInt(world(), core::prefs::Isfirstplay, starts + 1);
}

void dropDownOptions::diffOptions() {
    engine::UIDropdown* d = core::need(*this, dropdownOptions);
    if (!d) return;
    // Searches the table backwards: index 3 equals entry 1, so easy is chosen. An index that
    // matches no entry leaves the store and the marks as they were.
    for (int difficulty = 0; difficulty < 4; ++difficulty)
        if (kIndexOfDifficulty[difficulty] == d->value()) return choose(difficulty);
}

void dropDownOptions::choose(int difficulty) {
    normalModeOn = difficulty == 0;
    easyModeOn = difficulty == 1;
    hardModeOn = difficulty == 2;
    extremeModeOn = difficulty == 3;
    core::prefs::writeInt(world(), core::prefs::DiffData, difficulty);
    const bool extreme = extremeModeOn;
    core::show(*this, grayedBock, extreme);
    core::show(*this, twoLocksgrayedBock, extreme);
    core::show(*this, originalBock, !extreme);
    core::show(*this, twoLocksoriginalBock, !extreme);
    // Written with each choice, not just for extreme, so that going from extreme to another
    // difficulty puts the flag back to 0.
    core::prefs::writeInt(world(), core::prefs::FogOnExtreme, extreme ? 1 : 0);
}

void dropDownOptions::CPALink() {
    const DURL* config = DURL::instance;
    if (!config) {
        engine::logErrorOnce("dropDownOptions on ", gameObject().path(),
                             ": there is no DURL instance, so there is no offer link to open");
        return;
    }
    if (config->cpaLink.empty()) return;
    engine::openUrl(world(), config->cpaLink);
}

void dropDownOptions::reflect(engine::ClassBuilder<dropDownOptions>& c) {
    ENGINE_FIELDS(c, easyModeOn, normalModeOn, hardModeOn, extremeModeOn, dropdownOptions, grayedBock, originalBock,
                  twoLocksgrayedBock, twoLocksoriginalBock);
    ENGINE_OPS(c, diffOptions, CPALink);
}

} // namespace frontend
