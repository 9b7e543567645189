#include "enemy/EnemyEye.h"

#include "engine/core/log.h"
#include "engine/core/preferences.h"
#include "engine/core/world.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "enemy/EnemyAIHagwen.h"
#include "enemy/names.h"
#include "player/playerCrawl.h"

namespace enemy {

namespace {

EnemyAIHagwen* brain(const engine::Ref<engine::GameObject>& ref, const char* who) {
    engine::GameObject* o = ref.get();
    if (!o) {
        engine::logErrorOnce(who, ": hagwen", ref.empty() ? " is not set" : " was destroyed");
        return nullptr;
    }
    auto* e = o->getComponent<EnemyAIHagwen>();
    if (!e) engine::logErrorOnce(who, ": hagwen (", o->path(), ") has no EnemyAIHagwen");
    return e;
}

int difficulty(const engine::World& w) { return w.preferences() ? w.preferences()->getInt(names::DiffData) : 0; }

} // namespace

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
    layerMask = ~layerMask;
    seeRange = difficulty(world()) == 2 ? 250.0f : 200.0f;
    cam.reset(gameObject().getComponent<engine::Camera>());
    if (!cam) engine::logError("EnemyEye on ", gameObject().path(), ": no Camera on its own object");
}

void EnemyEye::update() {
    engine::Camera* c = cam.get();
    engine::GameObject* eye = myTransform.get();
    engine::GameObject* t = target.get();
    EnemyAIHagwen* e = brain(hagwen, "EnemyEye");
    if (!c || !eye || !t || !e) {
        if (!eye || !t) engine::logErrorOnce("EnemyEye on ", gameObject().path(), ": myTransform or target is not set");
        return;
    }
    const engine::Vec3 to = t->position(), from = eye->position();
    const engine::Vec3 view = c->worldToViewportPoint(to);
    const engine::Vec3 d = to - from;
    const float sqrDistance = glm::dot(d, d);

    bool crouched = false;
    if (engine::GameObject* pc = playerCrouch.get()) {
        if (auto* crawl = pc->getComponent<player::playerCrawl>()) crouched = crawl->PlayerHukarSig;
    } else {
        engine::logErrorOnce("EnemyEye on ", gameObject().path(), ": playerCrouch is not set");
    }
    seeRange = rangeFor(crouched, e->playerHiding, difficulty(world()));

    engine::RaycastHit hit;
    if (!engine::physics(world()).linecast(from, to, hit, uint32_t(layerMask)) || !hit.gameObject) return;
    if (hit.gameObject->name() != t->name()) {
        e->seePlayer = false;
        return;
    }
    if (sqrDistance >= seeRange) return;
    const bool inView = view.x > 0 && view.x < 1 && view.y > 0 && view.y < 1 && view.z > 0;
    if (!inView) {
        e->seePlayer = false;
        return;
    }
    if (e->playerInPrison || e->playerInHole) return;
    e->seePlayer = true;
}

void hagwenSeePlayerTrigger::seeIfNear(engine::Collider& other) {
    if (!other.gameObject().compareTag(names::TagPlayer)) return;
    if (EnemyAIHagwen* e = brain(hagwen, "hagwenSeePlayerTrigger"))
        if (e->playerNearHagwen) e->seePlayer = true;
}

void hagwenSeePlayerTrigger::onTriggerStay(engine::Collider& other) { seeIfNear(other); }
void hagwenSeePlayerTrigger::onTriggerExit(engine::Collider& other) { seeIfNear(other); }

} // namespace enemy
