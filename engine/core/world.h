// The world: every object of the running scene (and those kept across loads), the frame
// loop, the clock, the random generator, input, the scheduler and the services.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/game_object.h"
#include "engine/core/input.h"
#include "engine/core/random.h"
#include "engine/core/scheduler.h"
#include "engine/core/service.h"
#include "engine/core/time.h"

namespace engine {

class Preferences;
class Content;
struct ComponentClass;
using Json = nlohmann::json;

struct WorldConfig {
    uint64_t seed = 1;
    /// Where scenes and templates live; empty means the build's content directory.
    std::string contentDir;
};

class World {
public:
    explicit World(WorldConfig config = {});
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // --- objects ---
    /// A new, active, empty object at the root (or under parent). Its creation calls run
    /// when components are added.
    GameObject& createObject(std::string name, GameObject* parent = nullptr);
    GameObject* object(ObjectId id) const;
    /// First active object with exactly this name, in scene order.
    GameObject* find(std::string_view name) const;
    /// Object by path of names from a root ("Player/CameraShakeAnim"), inactive ones included.
    GameObject* findPath(std::string_view path) const;
    GameObject* findWithTag(std::string_view tag) const;
    std::vector<GameObject*> findAllWithTag(std::string_view tag) const;
    /// Every component of class T on active objects (or all, when includeInactive), scene order.
    template <class T> std::vector<T*> findComponents(bool includeInactive = false) const;
    template <class T> T* findComponent(bool includeInactive = false) const;
    /// Root objects in scene order.
    std::vector<GameObject*> roots() const;
    /// Every live object in scene order.
    std::vector<GameObject*> allObjects() const;
    size_t objectCount() const;
    /// Calls `visit(object, context)` on each live object in scene order (active ones only unless
    /// includeInactive) until it returns false.
    using ObjectVisitor = bool (*)(GameObject&, void*);
    void visitObjects(bool includeInactive, ObjectVisitor visit, void* context) const;

    /// A copy of a template under content/templates, named template + "(Clone)", at a pose.
    GameObject* instantiate(std::string_view templateName, Vec3 position, Quat rotation);
    /// A copy of an existing object (and its subtree), named original + "(Clone)".
    GameObject* instantiate(const GameObject& original, Vec3 position, Quat rotation);
    /// Marks the object and its subtree; they go at the end of this frame, or after delay seconds.
    void destroy(GameObject& object, float delaySeconds = 0);
    void destroy(Component& component);
    /// Keeps a root object (and its subtree) across scene loads.
    void keepAcrossLoads(GameObject& object);
    /// Keeps the name index's entry for `name` with room for `count` objects until the next
    /// load, so objects made later under that name (a sound's temporary source) add no entry.
    void keepNameRoom(std::string_view name, size_t count);

    // --- scenes ---
    /// Loads a scene at the end of this frame; the code after the call still runs.
    void loadScene(std::string_view name);
    /// Loads at once (the runner's first scene, tests). False, with a logged error, on failure.
    bool loadSceneNow(std::string_view name);
    const std::string& activeSceneName() const;
    int activeSceneBuildIndex() const;
    /// Tags the active scene declares.
    const std::vector<std::string>& tags() const;
    bool isKnownTag(std::string_view tag) const;
    void setTags(std::vector<std::string> tags);
    Content& content() const;

    // --- time, random, input ---
    Time time;
    Random random;
    Input input;

    // --- frame ---
    /// Runs one frame of `dt` unscaled seconds, in the frame order of the engine contract.
    void step(float dt, InputFrame input = {});
    SequenceScheduler& scheduler();
    const SequenceScheduler& scheduler() const;

    // --- services ---
    template <class S> S* service() const { return static_cast<S*>(findService(typeid(S))); }
    template <class S> S& addService(std::unique_ptr<S> s) {
        S& ref = *s;
        addService(typeid(S), std::move(s));
        return ref;
    }
    Preferences* preferences() const;
    void setPreferences(Preferences* prefs);

    /// Hash of every object's identity, transform and registered fields, plus the clock and
    /// the random generator: equal hashes mean equal runs.
    uint64_t stateHash() const;

    // --- used by the engine's modules ---
    /// A live component by its object and serial; null once it is destroyed.
    Component* componentBySerial(ObjectId id, uint64_t serial) const;
    /// Counts destructions (marked or done) of objects and components: while it stays the
    /// same, a component or object found before is still found, and nothing has been freed.
    uint64_t removals() const;
    /// Calls start if due; returns whether the component may receive calls now.
    bool ensureStarted(Component& c);
    /// A service that mirrors poses (physics) watches objects: a watched object whose world
    /// pose may have changed (it or an ancestor moved, scaled or was reparented) is queued
    /// once until the queue is taken. One service takes it.
    void watchPose(GameObject& object, bool watch);
    /// Swaps the queue of moved watched objects into `out` (its old content dropped).
    void takeMovedPoses(std::vector<ObjectId>& out);
    // the scene loader's
    GameObject* allocate(std::string name);
    /// Frees freshly built objects that never got a lifecycle call (a failed load).
    void discard(const std::vector<GameObject*>& batch);
    /// Starts the life of freshly built objects (their creation and enable calls).
    void awaken(const std::vector<GameObject*>& batch);
    void onRetagged(GameObject& o, const std::string& oldTag);

    /// The state behind the world; defined in engine/core only.
    struct Impl;

private:
    friend class GameObject;
    friend class Component;
    Service* findService(std::type_index type) const;
    void addService(std::type_index type, std::unique_ptr<Service> s);
    std::unique_ptr<Impl> impl_;
};

template <class T> std::vector<T*> World::findComponents(bool includeInactive) const {
    std::vector<T*> out;
    visitObjects(includeInactive, [](GameObject& o, void* out) {
        for (auto* t : o.getComponents<T>()) static_cast<std::vector<T*>*>(out)->push_back(t);
        return true;
    }, &out);
    return out;
}

template <class T> T* World::findComponent(bool includeInactive) const {
    T* found = nullptr;
    visitObjects(includeInactive, [](GameObject& o, void* found) {
        *static_cast<T**>(found) = o.getComponent<T>();
        return *static_cast<T**>(found) == nullptr;
    }, &found);
    return found;
}

} // namespace engine
