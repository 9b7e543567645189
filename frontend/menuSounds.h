// The menu's click sounds. Buttons reach them on the object their `ljudHolder` names: a click
// is ButtonClicks.clickButton, a menu click soundEffectsMenu.buttonClick.
#pragma once
#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"

namespace engine {
template <class T> class ClassBuilder;
} // namespace engine

namespace frontend {

/// Plays its clips once at its own object's place on a temporary source.
class ButtonClicks : public engine::Component {
public:
    engine::AudioClipRef buttonclick;
    engine::AudioClipRef bearTrap;

    void clickButton();
    void beartrap();
    static void reflect(engine::ClassBuilder<ButtonClicks>& c);
};

/// Plays its clip once on the AudioSource of its own object. When it starts it restores time
/// scale 1 and an unpaused listener at full volume.
class soundEffectsMenu : public engine::Component {
public:
    engine::AudioClipRef knappLjud;

    void start() override;
    void buttonClick();
    static void reflect(engine::ClassBuilder<soundEffectsMenu>& c);
};

/// ButtonClicks.clickButton / soundEffectsMenu.buttonClick on the object `holder` names; a
/// missing holder or component is logged once (naming `self`) and nothing plays.
void click(const engine::Component& self, const engine::Ref<engine::GameObject>& holder);
void menuClick(const engine::Component& self, const engine::Ref<engine::GameObject>& holder);

} // namespace frontend
