#include "engine/core/world.h"

#include <algorithm>
#include <cstring>
#include <unordered_set>

#include "engine/core/content.h"
#include "engine/core/log.h"
#include "engine/core/preferences.h"
#include "engine/core/reflection.h"
#include "engine/core/scene_loader.h"

#ifndef HAGWEN_CONTENT_DIR
#define HAGWEN_CONTENT_DIR "content"
#endif

namespace engine {

World::World(WorldConfig config)
    : random(config.seed),
      content_(std::make_unique<Content>(config.contentDir.empty() ? std::string(HAGWEN_CONTENT_DIR) : config.contentDir)),
      scheduler_(*this) {}

World::~World() {
    // Tear down in reverse scene order with the usual calls, before services go.
    inFrame_ = false;
    std::vector<ObjectId> ids(order_.rbegin(), order_.rend());
    for (ObjectId id : ids)
        if (GameObject* o = object(id); o && !o->parent()) destroyNow(*o);
    services_.clear();
}

// ---------------------------------------------------------------- objects
GameObject* World::allocate(std::string name) {
    uint32_t index;
    if (!freeSlots_.empty()) {
        index = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        index = uint32_t(slots_.size());
        slots_.emplace_back();
    }
    Slot& slot = slots_[index];
    const ObjectId id{index, slot.generation};
    slot.object = std::make_unique<GameObject>(*this, id, ++objectSerial_, std::move(name));
    GameObject* o = slot.object.get();
    order_.push_back(id);
    ++liveCount_;
    linkName(*o);
    linkTag(*o);
    return o;
}

void World::discard(const std::vector<GameObject*>& batch) {
    for (auto it = batch.rbegin(); it != batch.rend(); ++it) {
        GameObject* o = *it;
        if (GameObject* p = o->parent()) std::erase(p->children_, o->id());
        unlinkName(*o, o->name());
        unlinkTag(*o, o->tag());
        const ObjectId id = o->id();
        o->components_.clear();
        slots_[id.index].object.reset();
        if (++slots_[id.index].generation == 0) slots_[id.index].generation = 1;
        freeSlots_.push_back(id.index);
        --liveCount_;
    }
    std::erase_if(order_, [this](ObjectId id) { return object(id) == nullptr; });
}

GameObject& World::createObject(std::string name, GameObject* parent) {
    GameObject* o = allocate(std::move(name));
    if (parent) o->setParent(parent, false);
    o->activeInHierarchy_ = o->activeSelf_ && (!parent || parent->activeInHierarchy_);
    o->created_ = true;
    return *o;
}

GameObject* World::object(ObjectId id) const {
    if (id.empty() || id.index >= slots_.size()) return nullptr;
    const Slot& s = slots_[id.index];
    return s.generation == id.generation ? s.object.get() : nullptr;
}

GameObject* World::find(std::string_view name) const {
    auto it = byName_.find(std::string(name));
    if (it == byName_.end()) return nullptr;
    for (ObjectId id : it->second)
        if (GameObject* o = object(id); o && !o->destroyed_ && o->activeInHierarchy_) return o;
    return nullptr;
}

GameObject* World::findPath(std::string_view path) const {
    const size_t slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    auto it = byName_.find(std::string(head));
    if (it == byName_.end()) return nullptr;
    for (ObjectId id : it->second) {
        GameObject* o = object(id);
        if (!o || o->destroyed_ || !o->parent_.empty()) continue;
        if (slash == std::string_view::npos) return o;
        if (GameObject* c = o->findChild(path.substr(slash + 1))) return c;
    }
    return nullptr;
}

GameObject* World::findWithTag(std::string_view tag) const {
    auto it = byTag_.find(std::string(tag));
    if (it == byTag_.end()) return nullptr;
    for (ObjectId id : it->second)
        if (GameObject* o = object(id); o && !o->destroyed_ && o->activeInHierarchy_) return o;
    return nullptr;
}

std::vector<GameObject*> World::findAllWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    auto it = byTag_.find(std::string(tag));
    if (it == byTag_.end()) return out;
    for (ObjectId id : it->second)
        if (GameObject* o = object(id); o && !o->destroyed_ && o->activeInHierarchy_) out.push_back(o);
    return out;
}

std::vector<GameObject*> World::roots() const {
    std::vector<GameObject*> out;
    for (ObjectId id : order_)
        if (GameObject* o = object(id); o && !o->destroyed_ && o->parent_.empty()) out.push_back(o);
    return out;
}

std::vector<GameObject*> World::allObjects() const {
    std::vector<GameObject*> out;
    out.reserve(liveCount_);
    for (ObjectId id : order_)
        if (GameObject* o = object(id)) out.push_back(o);
    return out;
}

static void insertBySerial(World& w, std::vector<ObjectId>& v, GameObject& o) {
    auto pos = std::lower_bound(v.begin(), v.end(), o.serial(), [&w](ObjectId id, uint64_t serial) {
        GameObject* x = w.object(id);
        return x && x->serial() < serial;
    });
    v.insert(pos, o.id());
}

void World::linkName(GameObject& o) { insertBySerial(*this, byName_[o.name()], o); }
void World::unlinkName(GameObject& o, const std::string& name) {
    auto it = byName_.find(name);
    if (it == byName_.end()) return;
    std::erase(it->second, o.id());
    if (it->second.empty()) byName_.erase(it);
}
void World::linkTag(GameObject& o) { insertBySerial(*this, byTag_[o.tag()], o); }
void World::unlinkTag(GameObject& o, const std::string& tag) {
    auto it = byTag_.find(tag);
    if (it == byTag_.end()) return;
    std::erase(it->second, o.id());
    if (it->second.empty()) byTag_.erase(it);
}

void World::onRenamed(GameObject& o, const std::string& oldName) {
    unlinkName(o, oldName);
    linkName(o);
}
void World::onRetagged(GameObject& o, const std::string& oldTag) {
    unlinkTag(o, oldTag);
    linkTag(o);
}

bool World::isKnownTag(std::string_view tag) const {
    if (tag == "Untagged") return true;
    return std::find(tags_.begin(), tags_.end(), tag) != tags_.end();
}

Component* World::componentBySerial(ObjectId id, uint64_t serial) const {
    GameObject* o = object(id);
    if (!o || o->destroyed_) return nullptr;
    for (auto& c : o->components_)
        if (c->serial_ == serial) return c->destroyed_ ? nullptr : c.get();
    return nullptr;
}

// ---------------------------------------------------------------- lifecycle
void World::setActiveRecursive(GameObject& o, bool parentActive, std::vector<GameObject*>& on,
                               std::vector<GameObject*>& off) {
    const bool now = parentActive && o.activeSelf_;
    if (now != o.activeInHierarchy_) {
        o.activeInHierarchy_ = now;
        (now ? on : off).push_back(&o);
    }
    for (ObjectId id : o.children_)
        if (GameObject* c = object(id)) setActiveRecursive(*c, now, on, off);
}

void World::createAndEnable(GameObject& o) {
    o.created_ = true;
    for (size_t i = 0; i < o.components().size(); ++i) {
        Component* c = o.components()[i].get();
        if (c->destroyed() || !o.activeInHierarchy()) continue;
        if (!c->created_) {
            c->created_ = true;
            c->onCreate();
        }
        if (c->enabled_ && !c->destroyed_ && o.activeInHierarchy()) {
            noteEnabled(*c);
            c->onEnable();
        }
    }
}

void World::onActivationChanged(GameObject& root) {
    if (!root.created_ && root.parent() && !root.parent()->created_) return; // still being built
    std::vector<GameObject*> on, off;
    GameObject* p = root.parent();
    setActiveRecursive(root, p ? p->activeInHierarchy_ : true, on, off);
    for (GameObject* o : off) {
        // Sequences end now, even if the object is switched on again within this step.
        scheduler_.stopHostedByObject(o->id());
        for (size_t i = 0; i < o->components_.size(); ++i) {
            Component* c = o->components_[i].get();
            if (c->created_ && c->enabled_ && !c->destroyed_) c->onDisable();
        }
    }
    for (GameObject* o : on) {
        if (!o->activeInHierarchy_) continue; // switched off again by an earlier call
        createAndEnable(*o);
    }
}

void World::onReparented(GameObject& o) {
    if (!o.created_) return;
    onActivationChanged(o);
}

void World::onComponentAdded(Component& c) {
    GameObject& o = c.gameObject();
    if (!o.created_ || !o.activeInHierarchy_) return;
    c.created_ = true;
    c.onCreate();
    if (c.enabled_ && !c.destroyed_ && o.activeInHierarchy_) {
        noteEnabled(c);
        c.onEnable();
    }
}

void World::awaken(const std::vector<GameObject*>& batch) {
    for (GameObject* o : batch) {
        GameObject* p = o->parent();
        o->activeInHierarchy_ = o->activeSelf_ && (!p || p->activeInHierarchy_);
    }
    for (GameObject* o : batch) {
        if (o->destroyed_) continue;
        if (o->activeInHierarchy_) createAndEnable(*o);
        else o->created_ = true; // its components wake on first activation
    }
}

bool World::ensureStarted(Component& c) {
    if (!c.isActiveAndEnabled()) return false;
    if (!c.started_) {
        c.started_ = true;
        c.start();
    }
    return c.isActiveAndEnabled();
}

template <class F> void World::forEachCallable(F&& f, bool ComponentClass::*hook) {
    const size_t count = order_.size();
    for (size_t i = 0; i < count; ++i) {
        GameObject* o = object(order_[i]);
        if (!o || o->destroyed_ || !o->activeInHierarchy_) continue;
        for (size_t k = 0; k < o->components_.size(); ++k) {
            Component* c = o->components_[k].get();
            if (!c->enabled_ || c->destroyed_ || !c->created_) continue;
            if (hook && c->class_ && !(c->class_->*hook)) continue;
            if (!ensureStarted(*c)) continue;
            f(*c);
            if (!o->activeInHierarchy_ || o->destroyed_) break;
        }
    }
}

void World::runStarts() {
    if (pendingStarts_.empty()) return;
    auto pending = std::move(pendingStarts_);
    pendingStarts_.clear();
    // Scene order: by object, then by the component's place on it.
    std::sort(pending.begin(), pending.end(), [this](const PendingStart& a, const PendingStart& b) {
        GameObject* oa = object(a.object);
        GameObject* ob = object(b.object);
        const uint64_t sa = oa ? oa->serial() : 0, sb = ob ? ob->serial() : 0;
        return sa != sb ? sa < sb : a.component < b.component;
    });
    for (const PendingStart& p : pending)
        if (Component* c = componentBySerial(p.object, p.component)) ensureStarted(*c);
}

void World::noteEnabled(Component& c) {
    if (!c.started_) pendingStarts_.push_back({c.gameObject().id(), c.serial()});
}

// ---------------------------------------------------------------- frame
void World::step(float dt, InputFrame inputFrame) {
    inFrame_ = true;
    time.frameCount += 1;
    time.unscaledDeltaTime = dt;
    time.realtimeSinceStartup += dt;
    const float scaled = std::min(dt, time.maximumDeltaTime) * std::max(0.0f, time.timeScale);
    time.deltaTime = scaled;
    time.time += scaled;

    input.beginFrame(std::move(inputFrame));
    for (auto& s : services_) s->beginFrame(*this);

    runStarts();

    fixedAccumulator_ += scaled;
    while (time.timeScale > 0 && fixedAccumulator_ >= time.fixedDeltaTime - 1e-7) {
        fixedAccumulator_ -= time.fixedDeltaTime;
        time.inFixedStep = true;
        time.deltaTime = time.fixedDeltaTime;
        forEachCallable([](Component& c) { c.fixedUpdate(); }, &ComponentClass::hasFixedUpdate);
        for (auto& s : services_) s->fixedStep(*this, time.fixedDeltaTime);
        time.inFixedStep = false;
    }
    if (time.timeScale <= 0) fixedAccumulator_ = 0;
    time.deltaTime = scaled;

    forEachCallable([](Component& c) { c.update(); }, &ComponentClass::hasUpdate);
    scheduler_.tick();
    for (auto& s : services_) s->navigate(*this, scaled);
    for (auto& s : services_) s->animate(*this, scaled);
    forEachCallable([](Component& c) { c.onGui(); }, &ComponentClass::hasGui);
    for (auto& s : services_) s->present(*this);

    endOfFrame();
    inFrame_ = false;
}

void World::destroy(GameObject& o, float delaySeconds) {
    if (o.destroyed_) return;
    if (delaySeconds > 0) {
        timedDestroys_.push_back({o.id(), time.time + delaySeconds});
        return;
    }
    std::function<void(GameObject&)> mark = [&](GameObject& x) {
        x.destroyed_ = true;
        for (ObjectId id : x.children_)
            if (GameObject* c = object(id)) mark(*c);
    };
    mark(o);
    pendingDestroy_.push_back(o.id());
    if (!inFrame_) endOfFrame();
}

void World::destroy(Component& c) {
    if (c.destroyed_) return;
    c.destroyed_ = true;
    pendingComponentDestroy_.push_back(&c);
    if (!inFrame_) endOfFrame();
}

void World::keepAcrossLoads(GameObject& o) {
    if (o.parent()) {
        logError("keepAcrossLoads: ", o.name(), " is not a root object; its root is kept");
    }
    o.root()->persistent_ = true;
}

void World::destroyNow(GameObject& o) {
    std::vector<GameObject*> subtree;
    std::function<void(GameObject&)> collect = [&](GameObject& x) {
        subtree.push_back(&x);
        for (ObjectId id : x.children_)
            if (GameObject* c = object(id)) collect(*c);
    };
    collect(o);
    for (GameObject* x : subtree) {
        x->destroyed_ = true;
        if (x->activeInHierarchy_)
            for (auto& c : x->components_)
                if (c->created_ && c->enabled_ && !c->destroyed_) c->onDisable();
    }
    for (GameObject* x : subtree) {
        scheduler_.stopHostedByObject(x->id());
        for (auto& c : x->components_) {
            scheduler_.dropHost(*c);
            if (c->created_) c->onDestroy();
        }
    }
    if (GameObject* p = o.parent()) std::erase(p->children_, o.id());
    for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) {
        GameObject* x = *it;
        unlinkName(*x, x->name());
        unlinkTag(*x, x->tag());
        while (!x->components_.empty()) x->components_.pop_back();
        const ObjectId id = x->id();
        slots_[id.index].object.reset();
        if (++slots_[id.index].generation == 0) slots_[id.index].generation = 1;
        freeSlots_.push_back(id.index);
        --liveCount_;
    }
}

void World::endOfFrame() {
    for (auto& td : timedDestroys_)
        if (time.time >= td.due - 1e-9)
            if (GameObject* o = object(td.id); o && !o->destroyed_) destroy(*o);
    std::erase_if(timedDestroys_, [this](const TimedDestroy& td) {
        GameObject* o = object(td.id);
        return !o || o->destroyed_;
    });

    // Loop: an onDestroy may destroy more.
    while (!pendingComponentDestroy_.empty() || !pendingDestroy_.empty()) {
        auto comps = std::move(pendingComponentDestroy_);
        pendingComponentDestroy_.clear();
        for (Component* c : comps) {
            GameObject& o = c->gameObject();
            if (o.destroyed_ && object(o.id()) == nullptr) continue;
            if (c->created_ && c->enabled_ && o.activeInHierarchy_) c->onDisable();
            scheduler_.dropHost(*c);
            if (c->created_) c->onDestroy();
            auto& v = o.components_;
            v.erase(std::remove_if(v.begin(), v.end(), [c](auto& p) { return p.get() == c; }), v.end());
        }
        auto objs = std::move(pendingDestroy_);
        pendingDestroy_.clear();
        for (ObjectId id : objs)
            if (GameObject* o = object(id)) destroyNow(*o);
    }
    std::erase_if(order_, [this](ObjectId id) { return object(id) == nullptr; });

    // Stored preferences reach the disk within the frame that changed them.
    if (prefs_ && prefs_->dirty()) prefs_->flushIfDue();

    if (hasPendingScene_) {
        hasPendingScene_ = false;
        const std::string name = std::move(pendingScene_);
        loadSceneNow(name);
    }
}

// ---------------------------------------------------------------- scenes
void World::loadScene(std::string_view name) {
    pendingScene_ = std::string(name);
    hasPendingScene_ = true;
    if (!inFrame_) endOfFrame();
}

void World::unloadScene(const std::vector<GameObject*>& keep) {
    for (auto& s : services_) s->sceneUnloading(*this);
    const std::unordered_set<const GameObject*> kept(keep.begin(), keep.end());
    std::vector<GameObject*> doomed;
    for (GameObject* r : roots())
        if (!r->persistent_ && !kept.contains(r)) doomed.push_back(r);
    for (auto it = doomed.rbegin(); it != doomed.rend(); ++it) destroyNow(**it);
    std::erase_if(order_, [this](ObjectId id) { return object(id) == nullptr; });
    timedDestroys_.clear();
}

namespace {
// Destroys requested while no frame runs happen when the outermost scope closes, so a batch
// being woken is never freed under the loop that wakes it.
struct FrameScope {
    bool& flag;
    bool was;
    World& world;
    std::function<void()> flush;
    FrameScope(bool& f, World& w, std::function<void()> fl) : flag(f), was(f), world(w), flush(std::move(fl)) { flag = true; }
    ~FrameScope() {
        flag = was;
        if (!was) flush();
    }
};
} // namespace

bool World::loadSceneNow(std::string_view name) {
    FrameScope scope(inFrame_, *this, [this] { endOfFrame(); });
    SceneData data;
    std::string error;
    if (!content_->readScene(name, data, error)) {
        logError("scene ", name, " not loaded: ", error);
        return false;
    }
    auto oldTags = tags_;
    tags_ = data.tags;
    std::vector<GameObject*> batch;
    if (!buildObjects(*this, data.objects, false, batch, error)) {
        tags_ = std::move(oldTags);
        logError("scene ", name, " not loaded: ", error);
        return false;
    }
    unloadScene(batch); // the new objects stay out of the old scene's teardown
    sceneName_ = data.name;
    sceneIndex_ = data.buildIndex;
    content_->setSceneSettings(data.settings);
    awaken(batch);
    for (auto& s : services_) s->sceneLoaded(*this);
    forEachCallable([this](Component& c) { c.onSceneLoaded(sceneIndex_); });
    logInfo("scene ", sceneName_, " (", sceneIndex_, ") loaded: ", liveCount_, " objects");
    return true;
}

// ---------------------------------------------------------------- copies
GameObject* World::instantiateJson(const Json& objectJson, const std::string& name, Vec3 position, Quat rotation,
                                   const std::string& source) {
    FrameScope scope(inFrame_, *this, [this] { endOfFrame(); });
    std::vector<GameObject*> batch;
    std::string error;
    if (!buildObjects(*this, {{source, objectJson}}, true, batch, error) || batch.empty()) {
        logError("instantiate ", name, ": ", error);
        return nullptr;
    }
    GameObject* root = batch.front();
    root->setName(name + "(Clone)");
    root->localPosition_ = position;
    root->localRotation_ = glm::normalize(rotation);
    awaken(batch);
    return root;
}

GameObject* World::instantiate(std::string_view templateName, Vec3 position, Quat rotation) {
    std::string error;
    const Json* j = content_->templateJson(templateName, error);
    if (!j) {
        logErrorOnce("instantiate: ", error);
        return nullptr;
    }
    return instantiateJson(*j, std::string(templateName), position, rotation, "templates/" + std::string(templateName));
}

GameObject* World::instantiate(const GameObject& original, Vec3 position, Quat rotation) {
    if (original.destroyed_) {
        logError("instantiate: ", original.name(), " is being destroyed");
        return nullptr;
    }
    return instantiateJson(saveObject(original), original.name(), position, rotation, "copy of " + original.path());
}

// ---------------------------------------------------------------- state hash
namespace {
struct Fnv {
    uint64_t h = 1469598103934665603ull;
    void bytes(const void* p, size_t n) {
        auto* b = static_cast<const unsigned char*>(p);
        for (size_t i = 0; i < n; ++i) { h ^= b[i]; h *= 1099511628211ull; }
    }
    template <class T> void pod(const T& v) { bytes(&v, sizeof v); }
    void str(const std::string& s) { pod(s.size()); bytes(s.data(), s.size()); }
};
} // namespace

uint64_t World::stateHash() const {
    Fnv f;
    f.pod(time.frameCount);
    f.pod(time.time);
    f.pod(random.stateHash());
    for (ObjectId id : order_) {
        GameObject* o = object(id);
        if (!o) continue;
        f.str(o->name());
        f.str(o->tag());
        f.pod(o->layer());
        f.pod(o->activeSelf());
        f.pod(o->localPosition_);
        f.pod(o->localRotation_);
        f.pod(o->localScale_);
        SaveContext ctx{o};
        for (auto& c : o->components_) {
            f.str(std::string(c->className()));
            f.pod(c->enabled_);
            f.str(writeFields(*c, ctx).dump());
        }
    }
    return f.h;
}

} // namespace engine
