/*
 * Keeps the objects and components of a running game, runs their life cycle callbacks and drives
 * each frame. Objects live in generational slots and are listed in creation order, with side
 * indexes by name, tag and frame hook that the link and hook functions must keep in step. step()
 * runs starts, fixed steps, updates, sequences, services and GUI in that order, then endOfFrame()
 * carries out queued destroys and a pending scene load. While inFrame is set, destroy() and
 * loadScene() only mark and queue; otherwise they drain the queues at once. Callbacks may change
 * the lists being walked, so many loops use indexes, re-check flags or resolve ids again.
 */
#include "engine/core/world.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <unordered_set>

#include "engine/core/content.h"
#include "engine/core/kept_blocks.h"
#include "engine/core/log.h"
#include "engine/core/preferences.h"
#include "engine/core/reflection.h"
#include "engine/core/scene_loader.h"
#include "engine/core/world_impl.h"

#ifndef HAGWEN_CONTENT_DIR
#define HAGWEN_CONTENT_DIR "content"
#endif

namespace engine {

// Runs inside the World constructor, so w may be stored here but its later members are not yet
// built.
World::Impl::Impl(World& w, const WorldConfig& config)
    : world(w),
      content(std::make_unique<Content>(config.contentDir.empty() ? std::string(HAGWEN_CONTENT_DIR) : config.contentDir)),
      scheduler(w) {}

World::World(WorldConfig config) : random(config.seed), impl_(std::make_unique<Impl>(*this, config)) {}

World::~World() {
    // Tear down in reverse scene order with the usual calls, before services go.
    Impl& I = *impl_;
    // With no frame running, a destroy() made by one of the callbacks below is carried out at once
    // instead of waiting for a frame end that will not come.
    I.inFrame = false;
    // Copies the ids because callbacks can change the order list; an id whose object has gone by
    // its turn resolves to null and is skipped.
    std::vector<ObjectId> ids(I.order.rbegin(), I.order.rend());
    for (ObjectId id : ids)
        if (GameObject* o = object(id); o && !o->parent()) I.destroyNow(*o);
    // Comes last so that onDisable and onDestroy above can still reach the services.
    I.services.clear();
}

size_t World::objectCount() const { return impl_->liveCount; }
uint64_t World::removals() const { return impl_->removals; }
const std::string& World::activeSceneName() const { return impl_->sceneName; }
int World::activeSceneBuildIndex() const { return impl_->sceneIndex; }
const std::vector<std::string>& World::tags() const { return impl_->tags; }
void World::setTags(std::vector<std::string> tags) { impl_->tags = std::move(tags); }
Content& World::content() const { return *impl_->content; }
SequenceScheduler& World::scheduler() { return impl_->scheduler; }
const SequenceScheduler& World::scheduler() const { return impl_->scheduler; }
Preferences* World::preferences() const { return impl_->prefs; }
void World::setPreferences(Preferences* prefs) { impl_->prefs = prefs; }

Service* World::findService(std::type_index type) const {
    auto it = impl_->serviceByType.find(type);
    return it == impl_->serviceByType.end() ? nullptr : it->second;
}

// The vector owns the service and sets the call order within each stage; the map holds a plain
// pointer for lookup, taken before the move empties s. Adding a second service of one type
// redirects findService() to it, while the earlier one stays in the vector and is still called.
void World::addService(std::type_index type, std::unique_ptr<Service> s) {
    impl_->serviceByType[type] = s.get();
    impl_->services.push_back(std::move(s));
}

// ---------------------------------------------------------------- objects
GameObject* World::Impl::allocate(std::string name) {
    // Serials only grow, so appending to the order list keeps it sorted by serial. A reused slot
    // gets a new serial, which is why scene order goes by serial and not by slot index.
    const auto key = slots.emplace([&](SlotPool<GameObject>::Key k) {
        return std::make_unique<GameObject>(world, ObjectId{k.index, k.generation}, ++objectSerial, std::move(name));
    });
    GameObject* o = slots.get(key.index, key.generation);
    order.push_back(o->id());
    ++liveCount;
    linkName(*o);
    linkTag(*o);
    return o;
}

// Final removal, with no life cycle callbacks: the caller has sent those that are due. The indexes
// are cleared first because they need the object's name, tag and id, and o is gone after
// release(). Its id stays in the order list, which the caller must sweep.
void World::Impl::freeSlot(GameObject& o) {
    ++removals;
    unlinkName(o, o.name());
    unlinkTag(o, o.tag());
    // Passing true forces the removal even for a component that still counts as callable;
    // otherwise the hook lists would keep a pointer to freed memory.
    for (auto& c : o.components_) hookOut(*c, true);
    while (!o.components_.empty()) o.components_.pop_back();
    slots.release(o.id().index);
    --liveCount;
}

GameObject* World::allocate(std::string name) { return impl_->allocate(std::move(name)); }

// Drops a batch of objects without calling onDisable or onDestroy. It runs from the back, so
// objects listed later, such as children after their parent, go first, and each is taken off its
// parent's child list before it is freed.
void World::discard(const std::vector<GameObject*>& batch) {
    Impl& I = *impl_;
    for (auto it = batch.rbegin(); it != batch.rend(); ++it) {
        GameObject* o = *it;
        if (GameObject* p = o->parent()) std::erase(p->children_, o->id());
        I.freeSlot(*o);
    }
    // One sweep for the whole batch, instead of a linear search of the order list per object.
    std::erase_if(I.order, [&I](ObjectId id) { return I.object(id) == nullptr; });
}

GameObject& World::createObject(std::string name, GameObject* parent) {
    GameObject* o = impl_->allocate(std::move(name));
    // created_ is still false here, so onReparented() returns early and no activation callbacks
    // run; the next line works out the active flag directly.
    if (parent) o->setParent(parent, false);
    o->activeInHierarchy_ = o->activeSelf_ && (!parent || parent->activeInHierarchy_);
    // From now on a component added to this object while it is active is created and enabled at
    // once by onComponentAdded().
    o->created_ = true;
    return *o;
}

GameObject* World::object(ObjectId id) const { return impl_->object(id); }

// The index is sorted by serial, so the oldest active match wins: with two objects named "Lamp"
// and the older one switched off, the newer one is returned.
GameObject* World::find(std::string_view name) const {
    auto it = impl_->byName.find(name);
    if (it == impl_->byName.end()) return nullptr;
    for (ObjectId id : it->second)
        if (GameObject* o = object(id); o && !o->destroyed_ && o->activeInHierarchy_) return o;
    return nullptr;
}

// Unlike find(), this also returns inactive objects, and the first part must name a root. For
// "UI/Panel/Title" the slash is at 2, the head is "UI" and "Panel/Title" goes to findChild(). If
// one root lacks that child, the next root of the same name is tried.
GameObject* World::findPath(std::string_view path) const {
    const size_t slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    auto it = impl_->byName.find(head);
    if (it == impl_->byName.end()) return nullptr;
    for (ObjectId id : it->second) {
        GameObject* o = object(id);
        if (!o || o->destroyed_ || !o->parent_.empty()) continue;
        if (slash == std::string_view::npos) return o;
        if (GameObject* c = o->findChild(path.substr(slash + 1))) return c;
    }
    return nullptr;
}

GameObject* World::findWithTag(std::string_view tag) const {
    auto it = impl_->byTag.find(tag);
    if (it == impl_->byTag.end()) return nullptr;
    for (ObjectId id : it->second)
        if (GameObject* o = object(id); o && !o->destroyed_ && o->activeInHierarchy_) return o;
    return nullptr;
}

std::vector<GameObject*> World::findAllWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    auto it = impl_->byTag.find(tag);
    if (it == impl_->byTag.end()) return out;
    for (ObjectId id : it->second)
        if (GameObject* o = object(id); o && !o->destroyed_ && o->activeInHierarchy_) out.push_back(o);
    return out;
}

// Includes inactive roots, in creation order. unloadScene() relies on this to find what to tear
// down.
std::vector<GameObject*> World::roots() const {
    std::vector<GameObject*> out;
    for (ObjectId id : impl_->order)
        if (GameObject* o = object(id); o && !o->destroyed_ && o->parent_.empty()) out.push_back(o);
    return out;
}

// Also returns objects already marked destroyed but not yet freed, unlike roots() and
// visitObjects().
std::vector<GameObject*> World::allObjects() const {
    std::vector<GameObject*> out;
    out.reserve(impl_->liveCount);
    for (ObjectId id : impl_->order)
        if (GameObject* o = object(id)) out.push_back(o);
    return out;
}

// Watches are counted, so several watchers can share an object. The count per object and the total
// must move together; an unwatch at zero is ignored so neither falls below zero.
void World::watchPose(GameObject& o, bool watch) {
    if (watch) {
        ++o.poseWatchers_;
        ++impl_->poseWatchers;
    } else if (o.poseWatchers_ > 0) {
        --o.poseWatchers_;
        --impl_->poseWatchers;
    }
}

// The swap hands the caller's cleared buffer to the queue, so both keep their storage from call to
// call. Clearing poseQueued_ lets an object be queued again on its next move. Ids of objects that
// have gone stay in out, so the caller must resolve each one.
void World::takeMovedPoses(std::vector<ObjectId>& out) {
    out.clear();
    out.swap(impl_->movedPoses);
    for (ObjectId id : out)
        if (GameObject* o = object(id)) o->poseQueued_ = false;
}

// Walks the order list itself, so visit must not create objects or cause the list to be swept.
// Returning false from visit ends the walk.
void World::visitObjects(bool includeInactive, ObjectVisitor visit, void* context) const {
    for (ObjectId id : impl_->order) {
        GameObject* o = object(id);
        if (!o || o->destroyed_ || (!includeInactive && !o->activeInHierarchy_)) continue;
        if (!visit(*o, context)) return;
    }
}

constexpr size_t kPrefsKeyRoom = 8;      // preference keys that may be stored for the first time mid-game
constexpr size_t kActivationRoom = 1024; // objects one switch turns on or off, kept per nesting level

// Keeps an index list in creation order even when an object joins late through a rename or a new
// tag: into serials 3, 7, 9 an object with serial 5 goes before 7. The lookups depend on this to
// return the oldest match.
static void insertBySerial(const World::Impl& w, std::vector<ObjectId>& v, GameObject& o) {
    auto pos = std::lower_bound(v.begin(), v.end(), o.serial(), [&w](ObjectId id, uint64_t serial) {
        GameObject* x = w.object(id);
        return x && x->serial() < serial;
    });
    v.insert(pos, o.id());
}

// Leaves an emptied list in the map so its storage can be used again; unloadScene() drops such
// entries. An unknown key is ignored.
static void unlinkFrom(World::Impl::Index& index, ObjectId id, const std::string& key) {
    auto it = index.find(key);
    if (it == index.end()) return;
    std::erase(it->second, id);
}

void World::Impl::linkName(GameObject& o) { insertBySerial(*this, byName[o.name()], o); }
void World::Impl::unlinkName(GameObject& o, const std::string& name) { unlinkFrom(byName, o.id(), name); }
void World::Impl::linkTag(GameObject& o) { insertBySerial(*this, byTag[o.tag()], o); }
void World::Impl::unlinkTag(GameObject& o, const std::string& tag) { unlinkFrom(byTag, o.id(), tag); }

// Needs the old name because o.name() already gives the new one, and the stale entry sits under
// the old key.
void World::Impl::onRenamed(GameObject& o, const std::string& oldName) {
    unlinkName(o, oldName);
    linkName(o);
}
void World::Impl::onRetagged(GameObject& o, const std::string& oldTag) {
    unlinkTag(o, oldTag);
    linkTag(o);
}
void World::onRetagged(GameObject& o, const std::string& oldTag) { impl_->onRetagged(o, oldTag); }

// "Untagged" is accepted even when the scene's tag list does not hold it.
bool World::isKnownTag(std::string_view tag) const {
    if (tag == "Untagged") return true;
    return std::find(impl_->tags.begin(), impl_->tags.end(), tag) != impl_->tags.end();
}

// Resolves a weak reference to a component. The serial is compared instead of a pointer, since a
// freed component's address can be used again. Null means the object or the component is gone or
// marked destroyed.
Component* World::componentBySerial(ObjectId id, uint64_t serial) const {
    GameObject* o = object(id);
    if (!o || o->destroyed_) return nullptr;
    for (auto& c : o->components_)
        if (c->serial_ == serial) return c->destroyed_ ? nullptr : c.get();
    return nullptr;
}

// ---------------------------------------------------------------- lifecycle
void World::Impl::setActiveRecursive(GameObject& o, bool parentActive, std::vector<GameObject*>& on,
                                     std::vector<GameObject*>& off) {
    // An object is active only if it and all its ancestors are switched on. Only those whose
    // result changes are listed, parents before children: switching off a parent lists a child
    // that was active, but not one that was already off by itself.
    const bool now = parentActive && o.activeSelf_;
    if (now != o.activeInHierarchy_) {
        o.activeInHierarchy_ = now;
        (now ? on : off).push_back(&o);
    }
    for (ObjectId id : o.children_)
        if (GameObject* c = object(id)) setActiveRecursive(*c, now, on, off);
}

// onCreate runs once in a component's life, onEnable on each activation. created_ is set before
// the call, so a nested activation does not create the component twice.
void World::Impl::createAndEnable(GameObject& o) {
    o.created_ = true;
    // Uses an index and reads the size each round, because a callback may add components and move
    // the vector's storage.
    for (size_t i = 0; i < o.components().size(); ++i) {
        Component* c = o.components()[i].get();
        if (c->destroyed() || !o.activeInHierarchy()) continue;
        if (!c->created_) {
            c->created_ = true;
            c->onCreate();
        }
        // Checked again because onCreate may have disabled or destroyed the component, or switched
        // its object off.
        if (c->enabled_ && !c->destroyed_ && o.activeInHierarchy()) {
            // Must precede onEnable: if that callback switches the component off again, hookOut()
            // then finds the entry to remove.
            noteEnabled(*c);
            c->onEnable();
        }
    }
}

// Brings a subtree's active flags up to date after a switch or a change of parent, then sends the
// callbacks for the objects that changed, all disables before all enables.
void World::Impl::onActivationChanged(GameObject& root) {
    if (!root.created_ && root.parent() && !root.parent()->created_) return; // still being built
    if (activationDepth == activationLists.size()) {
        activationLists.push_back(std::make_unique<ActivationLists>());
        activationLists.back()->on.reserve(kActivationRoom);
        activationLists.back()->off.reserve(kActivationRoom);
    }
    // Each nesting level has its own pair of lists, so a callback that switches another object
    // does not clear the lists this call is walking: the outer call uses entry 0, a switch made
    // inside it entry 1. The lists are held by pointer, so the reference survives growth of the
    // outer vector.
    ActivationLists& lists = *activationLists[activationDepth];
    // Restores the depth on each way out of the function, including an exception from a callback.
    struct Depth {
        size_t& d;
        ~Depth() { --d; }
    } depth{++activationDepth};
    std::vector<GameObject*>& on = lists.on;
    std::vector<GameObject*>& off = lists.off;
    on.clear();
    off.clear();
    GameObject* p = root.parent();
    // All flags in the subtree are final before the first callback, so none sees it half switched.
    // An object without a parent counts as having an active one.
    setActiveRecursive(root, p ? p->activeInHierarchy_ : true, on, off);
    for (GameObject* o : off) {
        // Sequences end now, even if the object is switched on again within this step.
        scheduler.stopHostedByObject(o->id());
        for (size_t i = 0; i < o->components_.size(); ++i) {
            Component* c = o->components_[i].get();
            if (c->created_ && c->enabled_ && !c->destroyed_) c->onDisable();
            hookOut(*c);
        }
    }
    for (GameObject* o : on) {
        if (!o->activeInHierarchy_) continue; // switched off again by an earlier call
        createAndEnable(*o);
    }
}

void World::Impl::onReparented(GameObject& o) {
    if (!o.created_) return;
    onActivationChanged(o);
}

// On an inactive or half-built object this does nothing; createAndEnable() wakes the component
// when the object first becomes active.
void World::Impl::onComponentAdded(Component& c) {
    GameObject& o = c.gameObject();
    if (!o.created_ || !o.activeInHierarchy_) return;
    c.created_ = true;
    c.onCreate();
    if (c.enabled_ && !c.destroyed_ && o.activeInHierarchy_) {
        noteEnabled(c);
        c.onEnable();
    }
}

// Needs parents listed before their children, because a child's flag is worked out from its
// parent's in the same pass. Callbacks wait for the second pass, so they see the whole batch with
// its flags set.
void World::Impl::awaken(const std::vector<GameObject*>& batch) {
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

// Gives each component its start() just before its first use, whichever pass reaches it first.
// started_ is set before the call so a nested pass cannot start it again, and the state is read
// afresh on return because start() may disable its own component.
bool World::ensureStarted(Component& c) {
    if (!c.isActiveAndEnabled()) return false;
    if (!c.started_) {
        c.started_ = true;
        c.start();
    }
    return c.isActiveAndEnabled();
}

template <class F> void World::Impl::forEachCallable(F&& f) {
    // Fixed at entry, so objects created by the callbacks are left out of this pass. Entries are
    // read by index, since appending may move the list.
    const size_t count = order.size();
    for (size_t i = 0; i < count; ++i) {
        GameObject* o = object(order[i]);
        if (!o || o->destroyed_ || !o->activeInHierarchy_) continue;
        for (size_t k = 0; k < o->components_.size(); ++k) {
            Component* c = o->components_[k].get();
            if (!c->enabled_ || c->destroyed_ || !c->created_) continue;
            if (!world.ensureStarted(*c)) continue;
            f(*c);
            // The callback may have switched off or destroyed the whole object, so its other
            // components are skipped.
            if (!o->activeInHierarchy_ || o->destroyed_) break;
        }
    }
}

namespace {
bool callable(const Component& c) {
    const GameObject& o = c.gameObject();
    return c.enabled() && !c.destroyed() && o.activeInHierarchy() && !o.destroyed();
}
// hookIn() and hookOut() both rely on this, so the answer must stay the same for as long as a
// component is listed.
bool hasHook(const Component& c, int hook) {
    const ComponentClass* cls = c.componentClass();
    if (!cls) return true; // an unregistered class may override anything
    switch (hook) {
    case World::Impl::FixedUpdate: return cls->hasFixedUpdate;
    case World::Impl::Update: return cls->hasUpdate;
    default: return cls->hasGui;
    }
}
} // namespace

// Inserts the component into the sorted list of each hook its class has; one already listed is
// left alone. Raising the version tells a running forEachHooked() that its position may be off.
void World::Impl::hookIn(Component& c) {
    const HookEntry e{c.gameObject().serial(), c.serial(), &c};
    for (int h = 0; h < HookCount; ++h) {
        if (!hasHook(c, h)) continue;
        auto& v = hooks[h].entries;
        auto pos = std::lower_bound(v.begin(), v.end(), e);
        if (pos != v.end() && pos->component == &c) continue;
        v.insert(pos, e);
        ++hooks[h].version;
    }
}

// gone is true when the component is about to be freed and must leave the lists whatever its
// state. Otherwise a component that is callable again keeps its place, and one that was never
// listed is ignored.
void World::Impl::hookOut(Component& c, bool gone) {
    if (!gone && callable(c)) return; // switched on again by the call that switched it off
    const HookEntry e{c.gameObject().serial(), c.serial(), &c};
    for (int h = 0; h < HookCount; ++h) {
        if (!hasHook(c, h)) continue;
        auto& v = hooks[h].entries;
        auto pos = std::lower_bound(v.begin(), v.end(), e);
        if (pos == v.end() || pos->component != &c) continue;
        v.erase(pos);
        ++hooks[h].version;
    }
}

// Walks a hook list that the callbacks may change. If A in A, B, C removes itself, the list
// becomes B, C and the version differs; upper_bound for A then gives 0, so B is next, where a
// plain step to 1 would skip it. An entry added before the current one does not cause a repeat
// either.
template <class F> void World::Impl::forEachHooked(Hook hook, F&& f) {
    HookList& list = hooks[hook];
    const uint64_t lastObject = objectSerial;
    uint64_t version = list.version;
    size_t i = 0;
    while (i < list.entries.size()) {
        // A copy, because an insertion during the call may move the list, and the entry is needed
        // afterwards to find the place again.
        const HookEntry e = list.entries[i];
        // Objects created during this pass wait for the next one. The list is sorted by object
        // serial, so the first newer entry ends the walk.
        if (e.objectSerial > lastObject) break;
        Component& c = *e.component;
        if (c.created_ && callable(c) && world.ensureStarted(c)) f(c);
        if (list.version == version) {
            ++i;
            continue;
        }
        // The call changed the list: carry on after this entry's place.
        version = list.version;
        i = size_t(std::upper_bound(list.entries.begin(), list.entries.end(), e) - list.entries.begin());
    }
}

void World::Impl::runStarts() {
    if (pendingStarts.empty()) return;
    // The outermost pass swaps with a kept buffer, so both keep their storage; starts that
    // enable more components queue them in the other one, as before.
    std::vector<PendingStart> local;
    // A nested pass uses the local buffer, since the outer one is still walking runningStarts.
    std::vector<PendingStart>& pending = startsRunning ? local : runningStarts;
    const bool outer = !startsRunning;
    startsRunning = true;
    struct Done {
        World::Impl& w;
        bool outer;
        ~Done() {
            if (!outer) return;
            w.startsRunning = false;
            w.runningStarts.clear();
        }
    } done{*this, outer};
    // The buffer must be empty before the swap, because it becomes the queue for starts requested
    // from here on.
    pending.clear();
    pending.swap(pendingStarts);
    // Scene order: by object, then by the component's place on it.
    std::sort(pending.begin(), pending.end(), [this](const PendingStart& a, const PendingStart& b) {
        GameObject* oa = object(a.object);
        GameObject* ob = object(b.object);
        const uint64_t sa = oa ? oa->serial() : 0, sb = ob ? ob->serial() : 0;
        return sa != sb ? sa < sb : a.component < b.component;
    });
    // Looked up by id and serial, because an earlier start may have destroyed a later component.
    // One that is disabled by now is passed over, and noteEnabled() queues it again when it is
    // next enabled.
    for (const PendingStart& p : pending)
        if (Component* c = world.componentBySerial(p.object, p.component)) world.ensureStarted(*c);
}

void World::Impl::reserveForScene() {
    // A day's end switches a few hundred objects at once, some from inside another switch.
    while (activationLists.size() < 4) {
        activationLists.push_back(std::make_unique<ActivationLists>());
        activationLists.back()->on.reserve(kActivationRoom);
        activationLists.back()->off.reserve(kActivationRoom);
    }
    // Room to grow into while the scene plays: objects switched on, tags changed, starts.
    for (auto& list : hooks) list.entries.reserve(std::max<size_t>(2 * list.entries.size(), 256));
    // Creates an empty list for each tag of the scene, so the first object to take a tag mid-game
    // does not have to add a map entry.
    for (const std::string& tag : tags) byTag[tag];
    // Doubles each list with a floor of 64: 10 objects get room for 64, 50 get room for 100.
    for (auto& [tag, v] : byTag) v.reserve(std::max<size_t>(2 * v.size(), 64));
    pendingStarts.reserve(std::max<size_t>(pendingStarts.capacity(), 256));
    runningStarts.reserve(std::max<size_t>(runningStarts.capacity(), 256));
    // Objects made and destroyed while it plays (sound sources, copies): their slots, their
    // place in scene order and the lists that take them away at a frame's end.
    constexpr size_t kObjectRoom = 256;
    slots.keepRoom(kObjectRoom);
    order.reserve(std::max(order.capacity(), order.size() + kObjectRoom));
    pendingDestroy.reserve(kObjectRoom);
    spareDestroy.reserve(kObjectRoom);
    pendingComponentDestroy.reserve(kObjectRoom);
    spareComponentDestroy.reserve(kObjectRoom);
    spareSubtree.reserve(kObjectRoom);
    // A key first stored mid-game (the game over's choice) and a first error line.
    if (prefs) prefs->keepRoomForNewKeys(kPrefsKeyRoom);
    keepLogRoom();
}

// A component switched off and on before its start is queued twice; started_ makes the second
// entry do nothing.
void World::Impl::noteEnabled(Component& c) {
    hookIn(c);
    if (!c.started_) pendingStarts.push_back({c.gameObject().id(), c.serial()});
}

// ---------------------------------------------------------------- frame
void World::Impl::fixedSteps(float scaled) {
    // Turns variable frame time into whole fixed steps and carries the rest over. With steps of
    // 0.02, a scaled time of 0.05 runs two steps and leaves 0.01; another 0.05 makes 0.06 and runs
    // three.
    Time& time = world.time;
    fixedAccumulator += scaled;
    // The small tolerance lets a sum that rounding left just short of a full step still count.
    // timeScale is read each round, so a fixed update that pauses the game also stops the
    // remaining steps of this frame.
    while (time.timeScale > 0 && fixedAccumulator >= time.fixedDeltaTime - 1e-7) {
        fixedAccumulator -= time.fixedDeltaTime;
        time.inFixedStep = true;
        time.deltaTime = time.fixedDeltaTime;
        forEachHooked(FixedUpdate, [](Component& c) { c.fixedUpdate(); });
        for (auto& s : services) s->fixedStep(world, time.fixedDeltaTime);
        time.inFixedStep = false;
    }
    // A pause drops the carried time, so play resumes with an empty accumulator.
    if (time.timeScale <= 0) fixedAccumulator = 0;
    // The steps overwrote deltaTime; the updates that follow need the frame's value.
    time.deltaTime = scaled;
}

void World::step(float dt, InputFrame inputFrame) {
    Impl& I = *impl_;
    // From here until the end of the frame, destroy() and loadScene() only queue, so objects are
    // not freed under the passes below.
    I.inFrame = true;
    time.frameCount += 1;
    time.unscaledDeltaTime = dt;
    time.realtimeSinceStartup += dt;
    // The cap applies before scaling: at timeScale 2 and the default maximum of 1/3, a frame of
    // 0.5 s gives about 0.667 s. A negative scale counts as 0. The real-time clock above takes the
    // full dt.
    const float scaled = std::min(dt, time.maximumDeltaTime) * std::max(0.0f, time.timeScale);
    time.deltaTime = scaled;
    time.time += scaled;

    input.beginFrame(std::move(inputFrame));
    for (auto& s : I.services) s->beginFrame(*this);

    // Runs before the fixed steps, so components enabled since the last frame are started before
    // their first update of either kind.
    I.runStarts();
    I.fixedSteps(scaled);

    I.forEachHooked(Impl::Update, [](Component& c) { c.update(); });
    I.scheduler.tick();
    for (auto& s : I.services) s->navigate(*this, scaled);
    for (auto& s : I.services) s->animate(*this, scaled);
    I.forEachHooked(Impl::Gui, [](Component& c) { c.onGui(); });
    for (auto& s : I.services) s->present(*this);

    // inFrame is still set, so a destroy() from an onDestroy joins the queue that endOfFrame() is
    // looping over instead of entering it again.
    I.endOfFrame();
    I.inFrame = false;
}

// The object stays allocated until endOfFrame(), but lookups skip it from the moment it is marked.
// A delay is measured on the scaled clock: 2 s requested at time 10 falls due at 12, and a pause
// holds it back.
void World::destroy(GameObject& o, float delaySeconds) {
    if (o.destroyed_) return;
    Impl& I = *impl_;
    if (delaySeconds > 0) {
        I.timedDestroys.push_back({o.id(), time.time + delaySeconds});
        return;
    }
    // Its sequences and timed calls end now, not at the end of the frame.
    ++I.removals;
    I.markDestroyed(o);
    I.pendingDestroy.push_back(o.id());
    if (!I.inFrame) I.endOfFrame();
}

// The component stops being updated at once, but its memory, onDisable and onDestroy wait for
// endOfFrame(). destroyed_ must be set before hookOut(), which would otherwise keep a component
// that is still callable.
void World::destroy(Component& c) {
    if (c.destroyed_) return;
    c.destroyed_ = true;
    ++impl_->removals;
    impl_->scheduler.dropHost(c);
    impl_->hookOut(c);
    impl_->pendingComponentDestroy.push_back(&c);
    if (!impl_->inFrame) impl_->endOfFrame();
}

// Marks the whole subtree, so children vanish from lookups together with their root even though
// only the root is queued. dropHost() is needed besides the object-wide stop because it also
// removes timed calls.
void World::Impl::markDestroyed(GameObject& x) {
    x.destroyed_ = true;
    scheduler.stopHostedByObject(x.id());
    for (auto& c : x.components_) {
        scheduler.dropHost(*c);
        hookOut(*c);
    }
    for (ObjectId id : x.children_)
        if (GameObject* c = object(id)) markDestroyed(*c);
}

// Lists parents before children; destroyNow() walks the result backwards to free children first.
void World::Impl::collectSubtree(GameObject& x, std::vector<GameObject*>& out) const {
    out.push_back(&x);
    for (ObjectId id : x.children_)
        if (GameObject* c = object(id)) collectSubtree(*c, out);
}

void World::keepNameRoom(std::string_view name, size_t count) {
    auto it = impl_->byName.find(name);
    if (it == impl_->byName.end()) it = impl_->byName.emplace(std::string(name), std::vector<ObjectId>{}).first;
    it->second.reserve(count);
}

// The mark goes on the root because unloadScene() looks at roots only.
void World::keepAcrossLoads(GameObject& o) {
    if (o.parent()) {
        logError("keepAcrossLoads: ", o.name(), " is not a root object; its root is kept");
    }
    o.root()->persistent_ = true;
}

// Sends onDisable to the whole subtree, then onDestroy, and only then frees anything, so each
// callback can still reach the other objects of the subtree. The order list is left for the caller
// to sweep.
void World::Impl::destroyNow(GameObject& o) {
    // Borrows the kept buffer. A destroyNow() nested in a callback finds the member empty and
    // fills a buffer of its own.
    std::vector<GameObject*> subtree = std::move(spareSubtree);
    subtree.clear();
    collectSubtree(o, subtree);
    ++removals;
    for (GameObject* x : subtree) {
        x->destroyed_ = true;
        if (x->activeInHierarchy_)
            for (auto& c : x->components_)
                if (c->created_ && c->enabled_ && !c->destroyed_) c->onDisable();
    }
    for (GameObject* x : subtree) {
        scheduler.stopHostedByObject(x->id());
        for (auto& c : x->components_) {
            scheduler.dropHost(*c);
            if (c->created_) c->onDestroy();
        }
    }
    // Only the top object has a parent that outlives this call; links inside the subtree go with
    // it.
    if (GameObject* p = o.parent()) std::erase(p->children_, o.id());
    for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) freeSlot(**it);
    subtree.clear();
    spareSubtree = std::move(subtree);
}

void World::Impl::endOfFrame() {
    const Time& time = world.time;
    for (auto& td : timedDestroys)
        if (time.time >= td.due - 1e-9)
            if (GameObject* o = object(td.id); o && !o->destroyed_) world.destroy(*o);
    // Also drops entries whose object was destroyed some other way before its time was up.
    std::erase_if(timedDestroys, [this](const TimedDestroy& td) {
        GameObject* o = object(td.id);
        return !o || o->destroyed_;
    });

    // Loop: an onDestroy may destroy more.
    while (!pendingComponentDestroy.empty() || !pendingDestroy.empty()) {
        // Takes the queue and puts the spare buffer in its place, so requests made by the
        // callbacks land in a separate list and are handled by the next round of the loop.
        auto comps = std::move(pendingComponentDestroy);
        pendingComponentDestroy = std::move(spareComponentDestroy);
        pendingComponentDestroy.clear();
        for (Component* c : comps) {
            GameObject& o = c->gameObject();
            if (o.destroyed_ && object(o.id()) == nullptr) continue;
            // destroyed_ is already set by the request, so it is not tested here; what matters is
            // whether the component was enabled on an active object.
            if (c->created_ && c->enabled_ && o.activeInHierarchy_) c->onDisable();
            scheduler.dropHost(*c);
            if (c->created_) c->onDestroy();
            hookOut(*c, true);
            ++removals;
            auto& v = o.components_;
            // Erasing the owning pointer frees the component, so c must not be used after this.
            v.erase(std::remove_if(v.begin(), v.end(), [c](auto& p) { return p.get() == c; }), v.end());
        }
        comps.clear();
        spareComponentDestroy = std::move(comps);
        auto objs = std::move(pendingDestroy);
        pendingDestroy = std::move(spareDestroy);
        pendingDestroy.clear();
        for (ObjectId id : objs)
            if (GameObject* o = object(id)) destroyNow(*o);
        objs.clear();
        spareDestroy = std::move(objs);
    }
    // Freed objects leave their ids behind; this single sweep removes them after the loop is done.
    std::erase_if(order, [this](ObjectId id) { return object(id) == nullptr; });

    // Stored preferences reach the disk within the frame that changed them.
    if (prefs && prefs->dirty()) prefs->flushIfDue();

    // Comes after the destroys, so the old scene's queued removals are finished first. The flag
    // and name are taken before loading, so a loadScene() made during the load is kept as a new
    // request and not lost.
    if (hasPendingScene) {
        hasPendingScene = false;
        const std::string name = std::move(pendingScene);
        world.loadSceneNow(name);
    }
}

// ---------------------------------------------------------------- scenes
void World::loadScene(std::string_view name) {
    // A second request before the end of the frame replaces the first.
    impl_->pendingScene = std::string(name);
    impl_->hasPendingScene = true;
    if (!impl_->inFrame) impl_->endOfFrame();
}

void World::Impl::unloadScene(const std::vector<GameObject*>& keep) {
    for (auto& s : services) s->sceneUnloading(world);
    const std::unordered_set<const GameObject*> kept(keep.begin(), keep.end());
    std::vector<GameObject*> doomed;
    // Only roots are chosen, as destroyNow() takes their children along. Persistent roots and
    // those of the new scene stay.
    for (GameObject* r : world.roots())
        if (!r->persistent_ && !kept.contains(r)) doomed.push_back(r);
    for (auto it = doomed.rbegin(); it != doomed.rend(); ++it) destroyNow(**it);
    std::erase_if(order, [this](ObjectId id) { return object(id) == nullptr; });
    timedDestroys.clear();
    // The old scene's names and tags go; within a scene emptied entries keep their storage.
    std::erase_if(byName, [](const auto& e) { return e.second.empty(); });
    std::erase_if(byTag, [](const auto& e) { return e.second.empty(); });
}

namespace {
// Destroys requested while no frame runs happen when the outermost scope closes, so a batch
// being woken is never freed under the loop that wakes it.
struct FrameScope {
    World::Impl& world;
    // Remembers the state at entry, so a nested scope, or one opened inside step(), leaves the
    // queues to whoever set inFrame first.
    bool was;
    explicit FrameScope(World::Impl& w) : world(w), was(w.inFrame) { world.inFrame = true; }
    ~FrameScope() {
        world.inFrame = was;
        if (!was) world.endOfFrame();
    }
};
} // namespace

// Builds the new scene beside the old one and unloads the old one only once that has worked, so a
// missing or broken scene leaves the current one running.
bool World::loadSceneNow(std::string_view name) {
    Impl& I = *impl_;
    FrameScope scope(I);
    SceneData data;
    std::string error;
    if (!I.content->readScene(name, data, error)) {
        logError("scene ", name, " not loaded: ", error);
        return false;
    }
    // The new tags are in force during the build, and a failed build puts the old scene's list
    // back.
    auto oldTags = I.tags;
    I.tags = data.tags;
    std::vector<GameObject*> batch;
    if (!buildObjects(*this, data.objects, false, batch, error)) {
        I.tags = std::move(oldTags);
        logError("scene ", name, " not loaded: ", error);
        return false;
    }
    I.unloadScene(batch); // the new objects stay out of the old scene's teardown
    I.sceneName = data.name;
    I.sceneIndex = data.buildIndex;
    I.content->setSceneSettings(data.settings);
    // Waking comes after the unload, so onCreate and onEnable in the new scene do not find objects
    // of the old one.
    I.awaken(batch);
    // Runs after waking, because the room is worked out from the sizes the lists have reached.
    I.reserveForScene();
    for (auto& s : I.services) s->sceneLoaded(*this);
    // forEachCallable() starts each component first, so start() has run before its
    // onSceneLoaded(). The entries still queued for runStarts() then do nothing.
    I.forEachCallable([&I](Component& c) { c.onSceneLoaded(I.sceneIndex); });
    kept::keepSpare(); // spare blocks for the objects, components and coroutine frames made mid-game
    logInfo("scene ", I.sceneName, " (", I.sceneIndex, ") loaded: ", I.liveCount, " objects");
    return true;
}

void World::awaken(const std::vector<GameObject*>& batch) { impl_->awaken(batch); }

// ---------------------------------------------------------------- copies
GameObject* World::Impl::instantiateJson(const Json& objectJson, const std::string& name, Vec3 position, Quat rotation,
                                         const std::string& source) {
    // Holds back destroys requested by the new components while the batch is being woken.
    FrameScope scope(*this);
    std::vector<GameObject*> batch;
    std::string error;
    if (!buildObjects(world, {{source, objectJson}}, true, batch, error) || batch.empty()) {
        logError("instantiate ", name, ": ", error);
        return nullptr;
    }
    GameObject* root = batch.front();
    // A copy of "Lamp" is named "Lamp(Clone)", so find("Lamp") does not return it.
    root->setName(name + "(Clone)");
    // The placement is set before awaken(), so onCreate and onEnable already see the final
    // position and rotation.
    root->localPosition_ = position;
    root->localRotation_ = glm::normalize(rotation);
    root->markTransformChanged();
    awaken(batch);
    return root;
}

GameObject* World::instantiate(std::string_view templateName, Vec3 position, Quat rotation) {
    std::string error;
    const Json* j = impl_->content->templateJson(templateName, error);
    if (!j) {
        logErrorOnce("instantiate: ", error);
        return nullptr;
    }
    return impl_->instantiateJson(*j, std::string(templateName), position, rotation,
                                  "templates/" + std::string(templateName));
}

// Copies by saving the original to JSON and building from that, the same path templates take, so
// the copy starts with its own onCreate and start(). An original marked destroyed is refused.
GameObject* World::instantiate(const GameObject& original, Vec3 position, Quat rotation) {
    if (original.destroyed_) {
        logError("instantiate: ", original.name(), " is being destroyed");
        return nullptr;
    }
    return impl_->instantiateJson(saveObject(original), original.name(), position, rotation,
                                  "copy of " + original.path());
}

// ---------------------------------------------------------------- state hash
namespace {
struct Fnv {
    uint64_t h = 1469598103934665603ull;
    // Mixes in one byte at a time, xor before multiply, so the order of the bytes affects the
    // result.
    void bytes(const void* p, size_t n) {
        auto* b = static_cast<const unsigned char*>(p);
        for (size_t i = 0; i < n; ++i) { h ^= b[i]; h *= 1099511628211ull; }
    }
    // Hashes the raw bytes, so use it only with types that have no padding or pointers; those
    // could differ between equal states.
    template <class T> void pod(const T& v) { bytes(&v, sizeof v); }
    // The length goes in first, so "ab" followed by "c" does not feed the same bytes as "a"
    // followed by "bc".
    void str(const std::string& s) { pod(s.size()); bytes(s.data(), s.size()); }
};
} // namespace

// Folds clock, random state and each object, inactive ones included, into one number for comparing
// two runs. Objects go in scene order and the frame count is part of it, so runs match only at the
// same frame with the same creation order.
uint64_t World::stateHash() const {
    Fnv f;
    f.pod(time.frameCount);
    f.pod(time.time);
    f.pod(random.stateHash());
    for (ObjectId id : impl_->order) {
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
            // Fields are hashed through their saved JSON text, so a field that writeFields() does
            // not write has no effect on the hash.
            f.str(writeFields(*c, ctx).dump());
        }
    }
    return f.h;
}

} // namespace engine
