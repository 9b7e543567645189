/*
 * Switches the menu between the privacy box and its usual buttons, and stores the answer. Both
 * components go through one helper that asks for the box and the two menu objects in opposite
 * states. StartTheApp only reads the stored answer, while CheckingGDPR writes it.
 */
#include "frontend/privacyBox.h"

#include "core/checked.h"
#include "core/names.h"
#include "core/prefs.h"
#include "engine/core/reflection.h"
#include "engine/core/world.h"

namespace frontend {

namespace {
template <class T> void showBox(T& self, bool box) {
    core::show(self, self.GDPRmenu, box);
    core::show(self, self.menuButtons, !box);
    core::show(self, self.optionMenu, !box);
}
} // namespace

CheckingGDPR::~CheckingGDPR() {
    // The test keeps the end of an older instance from clearing the pointer after a newer one has
    // started.
    if (Instance == this) Instance = nullptr;
}

void CheckingGDPR::start() {
    Instance = this;
    AcceptGdprButton();
}

void CheckingGDPR::AcceptGdprButton() {
    showBox(*this, false);
    core::prefs::writeInt(world(), core::prefs::GDPRoption, 1);
}

void CheckingGDPR::RejectGdprButton() {
    showBox(*this, false);
    core::prefs::writeInt(world(), core::prefs::GDPRoption, 0);
}

void CheckingGDPR::reflect(engine::ClassBuilder<CheckingGDPR>& c) {
    ENGINE_FIELDS(c, GDPRmenu, menuButtons, optionMenu);
    ENGINE_OPS(c, AcceptGdprButton, RejectGdprButton);
}

void StartTheApp::start() {
    if (core::prefs::readInt(world(), core::prefs::ADSon) != 0) return;
    // A stored 0 shows the box and hides the menu; 1 does the reverse.
    showBox(*this, core::prefs::readInt(world(), core::prefs::GDPRoption) == 0);
}

void StartTheApp::reflect(engine::ClassBuilder<StartTheApp>& c) { ENGINE_FIELDS(c, GDPRmenu, menuButtons, optionMenu); }

} // namespace frontend
