// A walker on the navigation mesh. It plans at once (no pending paths), steers along the
// path corners with acceleration, stops within its stopping distance, and writes its
// object's position (and yaw) after the frame's scripts and sequences ran.
#pragma once
#include <memory>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class NavigationWorld;

class NavMeshAgent : public Component {
public:
    static void reflect(ClassBuilder<NavMeshAgent>& c);

    NavMeshAgent();
    ~NavMeshAgent() override;

    // --- fields (scene data and game code write them) ---
    float speed = 3.5f;             ///< top ground speed, m/s; 0 stands still with zero velocity
    float angularSpeed = 120.0f;    ///< yaw turn rate when updateRotation, degrees/s
    float acceleration = 8.0f;      ///< m/s²; <= 0 reaches the top speed at once
    float stoppingDistance = 0.0f;  ///< stops this far (along the path, flat) from the destination, m
    float radius = 0.35f;           ///< m; informative: the mesh is built for one radius
    float height = 1.8f;            ///< m; informative, like radius
    float baseOffset = 0.0f;        ///< object origin above the mesh surface, m
    bool updateRotation = true;     ///< turn the object towards where it walks
    bool autoBraking = true;        ///< slow down to stop at the destination instead of overshooting it
    bool isStopped = false;         ///< true: stays put (velocity zero) but keeps its path

    // --- operations ---
    /// Plans a path to the mesh point closest to `target`. False (the old path kept) when
    /// `target` is not near the mesh or the agent is not on it. A target that cannot be
    /// reached gives a path to the closest reachable point (pathComplete() false).
    bool setDestination(Vec3 target);
    /// The destination on the mesh; the agent's own position when it has none.
    Vec3 destination() const;
    /// Ground velocity (y is 0), m/s; exactly zero when stopped, arrived, blocked or at speed 0.
    Vec3 velocity() const { return velocity_; }
    /// Metres along the path to the destination, measured flat; 0 without a path.
    float remainingDistance() const;
    bool hasPath() const { return hasPath_; }
    /// Planning is synchronous, so never pending.
    bool pathPending() const { return false; }
    /// False when the last plan ended short of the requested target.
    bool pathComplete() const { return pathComplete_; }
    /// Forgets the destination and stands still.
    void resetPath();
    /// Moves to the mesh point closest to `position` at once; the destination is kept.
    bool warp(Vec3 position);
    /// Whether the agent stands on the mesh (false before the first build or off the mesh).
    bool isOnNavMesh() const;

    // --- lifecycle ---
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

    /// The navigate stage: one movement step of dt seconds.
    void navigationStep(NavigationWorld& nav, float dt);

    struct State;

private:
    NavigationWorld* service();
    float offset() const; // baseOffset, 0 when it is not a number
    bool place(NavigationWorld& nav, Vec3 at);
    /// Places the agent again when the mesh changed or its object was moved by someone else.
    bool keepPlaced(NavigationWorld& nav);
    bool plan(NavigationWorld& nav);
    void measure(NavigationWorld& nav);
    void writeTransform(float dt, Vec3 heading);
    NavigationWorld* nav_ = nullptr;
    std::unique_ptr<State> s_;
    Vec3 velocity_{0};
    bool hasPath_ = false;
    bool pathComplete_ = true;
};

} // namespace engine
