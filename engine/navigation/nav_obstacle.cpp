/*
 * Keeps an obstacle registered with the navigation service while it is enabled; the service reads
 * its box and does the carving.
 */
#include "engine/navigation/nav_obstacle.h"

#include "engine/core/log.h"
#include "engine/core/reflection.h"
#include "engine/core/world.h"
#include "engine/navigation/navigation.h"

namespace engine {

void NavMeshObstacle::reflect(ClassBuilder<NavMeshObstacle>& c) { ENGINE_FIELDS(c, center, size, carve); }

void NavMeshObstacle::onEnable() {
    if (!nav_) nav_ = world().service<NavigationWorld>();
    if (nav_) nav_->addObstacle(*this);
    else logErrorOnce("NavMeshObstacle on ", gameObject().path(), ": no navigation service");
}

void NavMeshObstacle::onDisable() {
    if (nav_) nav_->removeObstacle(*this);
}

// Harmless after onDisable: removing an obstacle that is no longer listed does nothing.
void NavMeshObstacle::onDestroy() {
    if (nav_) nav_->removeObstacle(*this);
}

} // namespace engine
