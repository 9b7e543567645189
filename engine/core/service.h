// An engine service (physics, navigation, animation, audio, rendering, ...) that the world
// calls at its stage of the frame. Services are added once and kept across scene loads.
#pragma once

namespace engine {

class World;

class Service {
public:
    virtual ~Service() = default;
    /// Before the frame's pending starts: input devices, touch controls.
    virtual void beginFrame(World&) {}
    /// Each fixed step, after the components' fixed updates: physics step, trigger events.
    virtual void fixedStep(World&, float /*dt*/) {}
    /// After the updates and the sequences: navigation agents.
    virtual void navigate(World&, float /*dt*/) {}
    /// After navigation: animation sampling, so a speed set this frame applies.
    virtual void animate(World&, float /*dt*/) {}
    /// After the GUI pass: drawing and sound output.
    virtual void present(World&) {}
    /// Before a scene's objects are torn down / after a new one is built (e.g. the nav mesh).
    virtual void sceneUnloading(World&) {}
    virtual void sceneLoaded(World&) {}
};

} // namespace engine
