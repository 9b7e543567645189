// The menu's moving decorations: a head that glances aside every 10 s, a texture that fades
// out 2 s after the menu opens, and a text that removes itself after 3 s. (The bear trap that
// snaps once is a button: clickBeartrapMenu.)
#pragma once
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class ScreenTexture;
template <class T> class ClassBuilder;
} // namespace engine

namespace frontend {

class movHead : public engine::Component {
public:
    /// Image names of the head looking right and left.
    std::string headR;
    std::string headL;
    engine::Ref<engine::ScreenTexture> head;
    /// Set at the end of each glance; the next frame clears it and starts the next glance.
    bool headMove = false;

    void start() override;
    void update() override;
    static void reflect(engine::ClassBuilder<movHead>& c);

private:
    engine::Sequence glance(bool first);
    void face(const std::string& texture);
};

/// Fades `text` from alpha 1 to 0, 2 s after it starts (t grows by frame time x speed).
class fadeText1 : public engine::Component {
public:
    engine::Ref<engine::ScreenTexture> text;
    float fadeTextSpeed = 1;

    void start() override;
    static void reflect(engine::ClassBuilder<fadeText1>& c);

private:
    engine::Sequence fade();
};

/// Destroys its own object 3 s after it starts.
class DestroyText : public engine::Component {
public:
    void start() override;
    static void reflect(engine::ClassBuilder<DestroyText>& c);
};

} // namespace frontend
