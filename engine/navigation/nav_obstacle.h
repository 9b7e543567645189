// A box that cuts a hole in the navigation mesh while it is enabled and `carve` is set.
// Agents whose path crossed the hole re-plan in the same frame. Carving follows where the box
// rests: one that moves more than 0.1 m (a swinging door) carves nothing until it has stood
// still for half a second, so a moving door costs no rebuild per frame and never blocks the
// doorway it is swinging out of.
#pragma once
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class NavigationWorld;

class NavMeshObstacle : public Component {
public:
    static void reflect(ClassBuilder<NavMeshObstacle>& c);

    // --- fields (scene data and game code write them; polled every frame) ---
    Vec3 center{0};    ///< box centre in the object's local space, m
    Vec3 size{1};      ///< box size in the object's local space, m (scaled with the object)
    bool carve = false; ///< cut the box (grown by the agent radius) out of the mesh

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    NavigationWorld* nav_ = nullptr;
};

} // namespace engine
