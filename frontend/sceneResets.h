// Scene-start resets: a scene left while paused, or while an ad held the sound, must not start
// paused or silent. Each restores part of the global time and audio state.
#pragma once
#include "engine/core/component.h"

namespace engine {
template <class T> class ClassBuilder;
} // namespace engine

namespace frontend {

/// When it starts: time scale 1 and listener volume 1 (the listener's pause is left as it is).
class backToMenu : public engine::Component {
public:
    void start() override;
    static void reflect(engine::ClassBuilder<backToMenu>& c);
};

/// When it starts: listener volume 1 and the listener unpaused (time is left as it is).
class LoadVideos : public engine::Component {
public:
    void start() override;
    static void reflect(engine::ClassBuilder<LoadVideos>& c);
};

/// While enabled, each load of the start scene (build index 0) restores time scale 1 and an
/// unpaused listener at volume 1.
class PlayVideoAds : public engine::Component {
public:
    void onSceneLoaded(int buildIndex) override;
    static void reflect(engine::ClassBuilder<PlayVideoAds>& c);
};

} // namespace frontend
