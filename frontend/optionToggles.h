// The option screen's on/off toggles and the menu music. Each toggle sits on its own screen
// texture and counts every touch that begins over it this frame (two fingers landing together
// flip it twice); the texture named by OnOffButton shows the state.
#pragma once
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class ScreenTexture;
template <class T> class ClassBuilder;
} // namespace engine

namespace frontend {

/// The fog option, stored under "fogOnOff" (1 on).
class FogOnOff : public engine::Component {
public:
    bool fogOnOff = false;
    /// The texture that shows the state (usually the toggle's own).
    engine::Ref<engine::ScreenTexture> OnOffButton;
    /// Image names under content/textures/.
    std::string OnTexture;
    std::string OffTexture;

    void start() override;
    void update() override;
    static void reflect(engine::ClassBuilder<FogOnOff>& c);
};

/// The extra-locks option, stored under "twoLocksOnOff" (1 on); the fog toggle's twin.
class LocksOnOff : public engine::Component {
public:
    bool twoLocksOnOff = false;
    engine::Ref<engine::ScreenTexture> OnOffButton;
    std::string OnTexture;
    std::string OffTexture;

    void start() override;
    void update() override;
    static void reflect(engine::ClassBuilder<LocksOnOff>& c);
};

/// The menu music player: plays the AudioSource on its own object unless "musikOnOff" is 1.
class stopMusik : public engine::Component {
public:
    bool musicOnOff = true;

    void start() override;
    /// Music on: stores "musikOnOff" 0 and plays.
    void turnOn();
    /// Music off: stores "musikOnOff" 1 and stops.
    void turnOff();
    static void reflect(engine::ClassBuilder<stopMusik>& c);
};

/// The music toggle: shows the state of "musikOnOff" (0 on) and switches the stopMusik on
/// musicOnOffHolder.
class ClickOnOffMusic : public engine::Component {
public:
    bool musicOnOff = true;
    engine::Ref<engine::ScreenTexture> OnOffButton;
    std::string OnTexture;
    std::string OffTexture;
    /// The object carrying the menu's stopMusik.
    engine::Ref<engine::GameObject> musicOnOffHolder;

    void start() override;
    void update() override;
    static void reflect(engine::ClassBuilder<ClickOnOffMusic>& c);
};

} // namespace frontend
