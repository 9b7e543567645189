/*
 * Binds scene fields to mesh renderers, lights, particle emitters and static batches, and
 * registers the first three with the render service while they exist. Materials and meshes are
 * looked up on first use and then held, so writing a name field afterwards changes nothing by
 * itself. Recoloured materials come from one cache shared by all renderers, while material() gives
 * a renderer a private copy. Emitters step their own simulation from update(), and a static batch
 * hands its child renderers to the service for merging.
 */
#include "engine/render/renderers.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/reflection.h"
#include "engine/core/world.h"
#include "engine/render/render_service.h"

namespace engine {

void MeshRenderer::reflect(ClassBuilder<MeshRenderer>& c) {
    c.field("mesh", &MeshRenderer::meshName);
    c.field("material", &MeshRenderer::materialName);
    c.field("color", &MeshRenderer::colorOverride);
    ENGINE_FIELDS(c, castShadows, lightmapIndex, lightmapScaleOffset, isStatic);
    c.field("static", &MeshRenderer::isStatic);
    ENGINE_FIELDS(c, viewModel);
}

void Light::reflect(ClassBuilder<Light>& c) { ENGINE_FIELDS(c, type, color, intensity, range, spotAngle); }

void ParticleEmitter::reflect(ClassBuilder<ParticleEmitter>& c) {
    ENGINE_FIELDS(c, rate, lifetime, speed, size, color, emitting, spread, gravity, maxParticles, texture);
    ENGINE_OPS(c, play, stop);
}

void StaticBatch::reflect(ClassBuilder<StaticBatch>& c) {
    ENGINE_FIELDS(c, combineOnStart);
    ENGINE_OPS(c, combineChildren);
}

// ---------------------------------------------------------------- MeshRenderer
namespace {
/// The material in another colour, one per material and colour while someone holds it, so
/// renderers that only set a colour still share a material (and batch and draw together).
std::shared_ptr<const Material> recoloured(const std::shared_ptr<const Material>& base, Color c) {
    struct Key {
        const Material* base;
        float r, g, b, a;
        auto operator<=>(const Key&) const = default;
    };
    // Weak pointers on both sides, so the cache never keeps a material alive.
    struct Entry {
        std::weak_ptr<const Material> base; // the key's pointer means this material only while it lives
        std::weak_ptr<const Material> made;
    };
    static std::map<Key, Entry> made;
    const Key key{base.get(), c.r, c.g, c.b, c.a};
    if (auto it = made.find(key); it != made.end()) {
        auto m = it->second.made.lock();
        // A new material can land at a freed one's address and match its key; comparing the locked
        // base rejects that stale entry, which is then overwritten below.
        if (m && it->second.base.lock() == base) return m;
    }
    // Sweeps dead entries only. Live ones stay, so the map can grow past 512.
    if (made.size() > 512)
        std::erase_if(made, [](auto& e) { return e.second.made.expired() || e.second.base.expired(); });
    auto m = std::make_shared<Material>(*base);
    m->color = c;
    // Points at the root material, never at a recoloured one: recolouring A to B and B to C leaves
    // C naming A.
    m->recolouredFrom = base->recolouredFrom ? base->recolouredFrom : base;
    made[key] = {base, m};
    return m;
}
} // namespace

// Applies colorOverride once, at lookup; a later change to it shows only after setMaterialName()
// clears the flag.
void MeshRenderer::resolve() {
    if (resolved_) return;
    resolved_ = true;
    material_ = findMaterial(world().content(), materialName);
    if (colorOverride.set) material_ = recoloured(material_, colorOverride.value);
}

Material& MeshRenderer::material() {
    resolve();
    if (!ownMaterial_) {
        ownMaterial_ = std::make_shared<Material>(*material_);
        ownMaterial_->name += " (Instance)";
        ownMaterial_->recolouredFrom.reset(); // its own now, and written
        // sharedMaterial() now returns the copy too, and drawnByBatch() turns false because the
        // pointer no longer equals the one the batch baked.
        material_ = ownMaterial_;
    }
    return *ownMaterial_;
}

std::shared_ptr<const Material> MeshRenderer::sharedMaterial() {
    resolve();
    return material_;
}

// Marking it resolved stops a later resolve() from putting the named material back. colorOverride
// is not applied to a material given here.
void MeshRenderer::setSharedMaterial(std::shared_ptr<const Material> m) {
    resolved_ = true;
    ownMaterial_.reset();
    material_ = m ? std::move(m) : findMaterial(world().content(), "");
}

// Drops the private copy with whatever was written to it, then looks up again, colorOverride
// included.
void MeshRenderer::setMaterialName(std::string name) {
    materialName = std::move(name);
    resolved_ = false;
    ownMaterial_.reset();
    material_.reset();
    resolve();
}

std::shared_ptr<const Mesh> MeshRenderer::mesh() {
    if (!meshResolved_) {
        // Set before the lookup, so a missing name or failed lookup is not tried again on each
        // call.
        meshResolved_ = true;
        if (!meshName.empty()) mesh_ = findMesh(world().content(), meshName);
        else logErrorOnce("MeshRenderer on ", gameObject().path(), " names no mesh");
    }
    return mesh_;
}

void MeshRenderer::setMesh(std::shared_ptr<const Mesh> m) {
    meshResolved_ = true;
    mesh_ = std::move(m);
}

Aabb MeshRenderer::worldBounds() {
    auto m = mesh();
    return m ? m->bounds.transformed(gameObject().localToWorld()) : Aabb{};
}

void MeshRenderer::onCreate() {
    if (auto* s = world().service<RenderService>()) s->add(this);
}

void MeshRenderer::onDestroy() {
    // The service holds raw pointers, so each component must leave its list before it dies.
    if (auto* s = world().service<RenderService>()) s->remove(this);
}

// ---------------------------------------------------------------- Light
void Light::onCreate() {
    if (auto* s = world().service<RenderService>()) s->add(this);
}

void Light::onDestroy() {
    if (auto* s = world().service<RenderService>()) s->remove(this);
}

// ---------------------------------------------------------------- ParticleEmitter
void ParticleEmitter::play() { emitting = true; }

void ParticleEmitter::stop() { emitting = false; }

float ParticleEmitter::nextRandom() {
    // xorshift64*: a generator of its own, so particles never move the game's random stream.
    rng_ ^= rng_ >> 12;
    rng_ ^= rng_ << 25;
    rng_ ^= rng_ >> 27;
    // Keeps the top 24 bits, which a float holds exactly, so the result is at least 0 and below 1.
    return float((rng_ * 2685821657736338717ULL) >> 40) / float(1 << 24);
}

// Live particles move and expire before births, so a newborn is not aged twice in one step.
void ParticleEmitter::simulate(float dt) {
    if (dt <= 0) return;
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity.y -= gravity * dt;
        p.position += p.velocity * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
    if (!emitting || rate <= 0 || lifetime <= 0) {
        carry_ = 0;
        return;
    }
    // Whole births counted once: a float counter stepped down by one stalls past 2^24.
    carry_ += std::fmin(rate, kMostRate) * dt;
    // At rate 10 and dt 0.016 each step adds 0.16; the seventh reaches 1.12, one particle is born
    // and 0.12 carries over.
    const float whole = std::floor(carry_);
    carry_ -= whole;
    // Zero when maxParticles was lowered below the live count. Births that find no room are
    // dropped, not owed: with 498 of 500 alive and 5 due, 2 appear.
    const int room = std::clamp(std::min(maxParticles, kMostParticles) - int(particles_.size()), 0, kMostParticles);
    // The minimum is taken as floats, so a huge count is cut down before the conversion to int.
    const int births = int(std::fmin(whole, float(room)));
    const GameObject& o = gameObject();
    const Vec3 origin = o.position();
    const Quat rot = o.rotation();
    const float maxSpread = glm::radians(std::fmin(std::fabs(spread), 180.0f));
    for (int b = 0; b < births; ++b) {
        // Uniform over the cone's cap.
        const float cosA = 1 - nextRandom() * (1 - std::cos(maxSpread));
        // Rounding can push the difference slightly below zero, which would make the root NaN.
        const float sinA = std::sqrt(std::fmax(0.0f, 1 - cosA * cosA));
        const float phi = nextRandom() * 6.2831853f;
        const Vec3 dir = rot * Vec3(sinA * std::cos(phi), sinA * std::sin(phi), cosA);
        // Spread births over the frame so a slow frame does not emit a clump.
        const float born = nextRandom() * dt;
        particles_.push_back({origin + dir * speed * born, dir * speed, born, lifetime});
    }
}

void ParticleEmitter::onCreate() {
    auto clampField = [&](auto& v, auto lo, auto hi, const char* name) {
        if (v >= lo && v <= hi) return;
        const auto was = v;
        // NaN fails both range comparisons and ends up at the upper bound.
        v = v < lo ? lo : hi;
        logError("ParticleEmitter on ", gameObject().path(), ": ", name, " ", was, " clamped to ", v);
    };
    clampField(maxParticles, 0, kMostParticles, "maxParticles");
    clampField(rate, 0.0f, kMostRate, "rate");
    clampField(size, 0.0f, kMostSize, "size");
    // Seeded from the serial alone, so the same serial repeats the same sequence.
    rng_ = 0x9E3779B97F4A7C15ULL ^ (serial() * 0xBF58476D1CE4E5B9ULL);
    // Xorshift never leaves a zero state: every draw would be 0.
    if (rng_ == 0) rng_ = 1;
    if (auto* s = world().service<RenderService>()) s->add(this);
}

void ParticleEmitter::onDestroy() {
    if (auto* s = world().service<RenderService>()) s->remove(this);
}

void ParticleEmitter::update() { simulate(world().time.deltaTime); }

// ---------------------------------------------------------------- StaticBatch
void StaticBatch::combineChildren() {
    auto* s = world().service<RenderService>();
    if (!s) {
        logErrorOnce("StaticBatch on ", gameObject().path(), ": no render service");
        return;
    }
    s->combine(gameObject().getComponentsInChildren<MeshRenderer>(true));
}

void StaticBatch::start() {
    if (combineOnStart) combineChildren();
}

} // namespace engine
