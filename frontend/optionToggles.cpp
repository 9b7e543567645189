/*
 * Drives the option screen's fog, extra-locks and music switches from touches and keeps them in
 * step with the stored preferences. The fog and locks components share two templates: one reads
 * the stored value at start, the other flips, redraws and stores on each tap. The music toggle
 * changes just its own flag and face and leaves storing and playback to the stopMusik on its
 * holder object.
 */
#include "frontend/optionToggles.h"

#include "core/buttons.h"
#include "core/checked.h"
#include "core/names.h"
#include "core/prefs.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/reflection.h"
#include "engine/core/world.h"
#include "engine/screen/screen_elements.h"

namespace frontend {

namespace {

void showFace(const engine::Component& self, const engine::Ref<engine::ScreenTexture>& button, const std::string& face) {
    // When the reference yields no texture, only the picture is skipped; the caller's flag and the
    // stored value still change.
    if (engine::ScreenTexture* b = core::need(self, button)) b->texture = face;
}

/// Touches that begin over the toggle's own texture this frame.
int taps(const engine::Component& self) {
    const auto* own = self.gameObject().getComponent<engine::ScreenTexture>();
    if (!own) {
        engine::logErrorOnce(self.className(), " on ", self.gameObject().path(), ": the object has no ScreenTexture");
        // Zero makes the callers' loops end at once, so a toggle without a texture ignores touches
        // instead of reading through a null pointer.
        return 0;
    }
    return core::beganTouchesOver(*own);
}

// The fog and extra-locks toggles: a stored 1 is on, 0 is off, anything else leaves the
// toggle as the scene has it.
template <class T> void startOption(T& self, bool& flag, std::string_view key) {
    const int stored = core::prefs::readInt(self.world(), key);
    if (stored != 0 && stored != 1) return;
    flag = stored == 1;
    showFace(self, self.OnOffButton, flag ? self.OnTexture : self.OffTexture);
}

template <class T> void tapOption(T& self, bool& flag, std::string_view key) {
    // Applies the touches one at a time. With the flag false and two touches it goes true, then
    // false, and the key is written 1, then 0, so flag, face and preference agree after each step.
    for (int n = taps(self); n > 0; --n) {
        flag = !flag;
        showFace(self, self.OnOffButton, flag ? self.OnTexture : self.OffTexture);
        core::prefs::writeInt(self.world(), key, flag ? 1 : 0);
    }
}

engine::AudioSource* music(const stopMusik& self) {
    auto* s = self.gameObject().getComponent<engine::AudioSource>();
    if (!s) engine::logErrorOnce("stopMusik on ", self.gameObject().path(), ": the object has no AudioSource");
    return s;
}

} // namespace

void FogOnOff::start() { startOption(*this, fogOnOff, core::prefs::FogOnOff); }
void FogOnOff::update() { tapOption(*this, fogOnOff, core::prefs::FogOnOff); }
void FogOnOff::reflect(engine::ClassBuilder<FogOnOff>& c) { ENGINE_FIELDS(c, fogOnOff, OnOffButton, OnTexture, OffTexture); }

void LocksOnOff::start() { startOption(*this, twoLocksOnOff, core::prefs::TwoLocksOnOff); }
void LocksOnOff::update() { tapOption(*this, twoLocksOnOff, core::prefs::TwoLocksOnOff); }
void LocksOnOff::reflect(engine::ClassBuilder<LocksOnOff>& c) {
    ENGINE_FIELDS(c, twoLocksOnOff, OnOffButton, OnTexture, OffTexture);
}

void stopMusik::start() {
    if (engine::AudioSource* s = music(*this)) {
        // Any stored value other than 0 stops the source, not just 1.
        if (core::prefs::readInt(world(), core::prefs::MusikOnOff) == 0) s->play();
        else s->stop();
    }
}

void stopMusik::turnOn() {
    musicOnOff = true;
    // Stored before the AudioSource is looked up, so the choice is kept even when the object has
    // none to play.
    core::prefs::writeInt(world(), core::prefs::MusikOnOff, 0);
    if (engine::AudioSource* s = music(*this)) s->play();
}

void stopMusik::turnOff() {
    musicOnOff = false;
    core::prefs::writeInt(world(), core::prefs::MusikOnOff, 1);
    if (engine::AudioSource* s = music(*this)) s->stop();
}

void stopMusik::reflect(engine::ClassBuilder<stopMusik>& c) {
    ENGINE_FIELDS(c, musicOnOff);
    ENGINE_OPS(c, turnOn, turnOff);
}

// The music key counts the other way round: 0 is on.
void ClickOnOffMusic::start() {
    const int stored = core::prefs::readInt(world(), core::prefs::MusikOnOff);
    if (stored != 0 && stored != 1) return;
    // A stored 0 gives true and the on picture; a stored 1 gives false and the off picture.
    musicOnOff = stored == 0;
    showFace(*this, OnOffButton, musicOnOff ? OnTexture : OffTexture);
}

void ClickOnOffMusic::update() {
    for (int n = taps(*this); n > 0; --n) {
        musicOnOff = !musicOnOff;
        showFace(*this, OnOffButton, musicOnOff ? OnTexture : OffTexture);
        // This toggle never writes the key itself, because turnOn and turnOff do. A tap that takes
        // the flag from true to false calls turnOff, which stores 1 and stops the source.
        if (stopMusik* player = core::on<stopMusik>(*this, musicOnOffHolder)) {
            if (musicOnOff) player->turnOn();
            else player->turnOff();
        }
    }
}

void ClickOnOffMusic::reflect(engine::ClassBuilder<ClickOnOffMusic>& c) {
    ENGINE_FIELDS(c, musicOnOff, OnOffButton, OnTexture, OffTexture, musicOnOffHolder);
}

} // namespace frontend
