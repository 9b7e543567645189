/*
 * Decides each update whether the enemy sees the player and writes the answer to the brain's
 * seePlayer flag. A line cast from eye to target comes first, then a close-range box, then squared
 * distance and the camera's view. Some outcomes set the flag, some clear it, and others return
 * with its last value standing, so the order of the tests matters. A separate trigger component
 * can also set the same flag, without any line cast.
 */
#include "enemy/EnemyEye.h"

#include <cmath>

#include "core/checked.h"
#include "core/names.h"
#include "core/prefs.h"
#include "engine/core/log.h"
#include "engine/core/preferences.h"
#include "engine/core/reflection.h"
#include "engine/core/world.h"
#include "engine/physics/colliders.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "enemy/EnemyAIHagwen.h"
#include "player/playerCrawl.h"

namespace enemy {

namespace {

int difficulty(const engine::World& w) { return core::prefs::readInt(w, core::prefs::DiffData); }

/// As Camera::worldToViewportPoint, at a fixed aspect.
engine::Vec3 viewportPoint(const engine::Camera& c, engine::Vec3 p, float aspect) {
    // View space looks down negative z, so the returned depth, -eye.z, is positive in front of the
    // camera.
    const engine::Vec4 eye = c.viewMatrix() * engine::Vec4(p, 1);
    const engine::Vec4 clip = c.projectionMatrix(aspect) * eye;
    // Guards the divide below; with w near zero the point counts as centred and only its depth can
    // reject it.
    if (std::fabs(clip.w) < 1e-8f) return {0.5f, 0.5f, -eye.z};
    return {clip.x / clip.w * 0.5f + 0.5f, clip.y / clip.w * 0.5f + 0.5f, -eye.z};
}

// Tests in the box's local space, so rotation and scale of its object are respected; points on a
// face count as inside.
bool inside(const engine::BoxCollider& box, engine::Vec3 p) {
    const engine::Vec3 local = box.gameObject().inverseTransformPoint(p) - box.center;
    return glm::all(glm::lessThanEqual(glm::abs(local), box.size * 0.5f));
}

} // namespace

void EnemyEye::reflect(engine::ClassBuilder<EnemyEye>& c) {
    ENGINE_FIELDS(c, layerMask, myTransform, target, cam, hagwen, seeRange, playerCrouch, reach);
}

// Limits are squared distances: crouched but not hiding at difficulty 0 gives posture 1, hence
// 500, about 22.4 m.
float EnemyEye::rangeFor(bool crouched, bool hiding, int diff) {
    const int posture = (crouched && hiding) ? 0 : (crouched || hiding) ? 1 : 2;
    static constexpr float normal[] = {300, 500, 700};
    static constexpr float hard[] = {400, 600, 800};
    static constexpr float easy[] = {100, 150, 200};
    if (diff == 0) return normal[posture];
    if (diff == 2 || diff == 3) return hard[posture];
    return easy[posture];
}

void EnemyEye::start() {
    // Inverted once, so the layers set in the scene data are the ones the line cast ignores.
    layerMask = ~layerMask;
    seeRange = difficulty(world()) == 2 ? 250.0f : 200.0f;
    cam.reset(gameObject().getComponent<engine::Camera>());
    core::need(*this, cam);
}

void EnemyEye::update() {
    engine::Camera* c = core::need(*this, cam);
    engine::GameObject* eye = core::need(*this, myTransform);
    engine::GameObject* t = core::need(*this, target);
    EnemyAIHagwen* e = core::need(*this, hagwen);
    if (!c || !eye || !t || !e) return;
    const engine::Vec3 to = t->position(), from = eye->position();
    const engine::Vec3 view = viewportPoint(*c, to, kAspect);
    const engine::Vec3 d = to - from;
    const float sqrDistance = glm::dot(d, d);

    const player::playerCrawl* crawl = core::need(*this, playerCrouch);
    seeRange = rangeFor(crawl && crawl->PlayerHukarSig, e->playerHiding, difficulty(world()));

    engine::RaycastHit hit;
    // A cast that hits nothing leaves seePlayer as it was.
    if (!engine::physics(world()).linecast(from, to, hit, uint32_t(layerMask)) || !hit.gameObject) return;
    if (hit.gameObject->name() != t->name()) {
        e->seePlayer = false;
        return;
    }
    // Right beside her the player is seen: her view starts above a standing player's head.
    const engine::BoxCollider* near = core::need(*this, reach);
    if (near && inside(*near, to)) {
        if (!e->playerInPrison && !e->playerInHole) e->seePlayer = true;
        return;
    }
    // Too far away neither sets nor clears the flag; only a blocked line or leaving the view
    // clears it here.
    if (sqrDistance >= seeRange) return;
    const bool inView = view.x > 0 && view.x < 1 && view.y > 0 && view.y < 1 && view.z > 0;
    if (!inView) {
        e->seePlayer = false;
        return;
    }
    if (e->playerInPrison || e->playerInHole) return;
    e->seePlayer = true;
}

void hagwenSeePlayerTrigger::reflect(engine::ClassBuilder<hagwenSeePlayerTrigger>& c) { ENGINE_FIELDS(c, hagwen); }

// Runs on stay and exit alike, and never clears the flag.
void hagwenSeePlayerTrigger::seeIfNear(engine::Collider& other) {
    if (!other.gameObject().compareTag(core::tags::Player)) return;
    if (EnemyAIHagwen* e = core::need(*this, hagwen))
        if (e->playerNearHagwen) e->seePlayer = true;
}

void hagwenSeePlayerTrigger::onTriggerStay(engine::Collider& other) { seeIfNear(other); }
void hagwenSeePlayerTrigger::onTriggerExit(engine::Collider& other) { seeIfNear(other); }

} // namespace enemy
