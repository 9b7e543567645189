// The world: every object of the running scene (and those kept across loads), the frame
// loop, the clock, the random generator, input, the scheduler and the services.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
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
    /// Object by path of names from a root ("Player/Head"), inactive ones included.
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
    size_t objectCount() const { return liveCount_; }

    /// A copy of a template under content/templates, named template + "(Clone)", at a pose.
    GameObject* instantiate(std::string_view templateName, Vec3 position, Quat rotation);
    /// A copy of an existing object (and its subtree), named original + "(Clone)".
    GameObject* instantiate(const GameObject& original, Vec3 position, Quat rotation);
    /// Marks the object and its subtree; they go at the end of this frame, or after delay seconds.
    void destroy(GameObject& object, float delaySeconds = 0);
    void destroy(Component& component);
    /// Keeps a root object (and its subtree) across scene loads.
    void keepAcrossLoads(GameObject& object);

    // --- scenes ---
    /// Loads a scene at the end of this frame; the code after the call still runs.
    void loadScene(std::string_view name);
    /// Loads at once (the runner's first scene, tests). False, with a logged error, on failure.
    bool loadSceneNow(std::string_view name);
    const std::string& activeSceneName() const { return sceneName_; }
    int activeSceneBuildIndex() const { return sceneIndex_; }
    /// Tags the active scene declares.
    const std::vector<std::string>& tags() const { return tags_; }
    bool isKnownTag(std::string_view tag) const;
    void setTags(std::vector<std::string> tags) { tags_ = std::move(tags); }
    Content& content() const { return *content_; }

    // --- time, random, input ---
    Time time;
    Random random;
    Input input;

    // --- frame ---
    /// Runs one frame of `dt` unscaled seconds, in the frame order of the engine contract.
    void step(float dt, InputFrame input = {});
    SequenceScheduler& scheduler() { return scheduler_; }
    const SequenceScheduler& scheduler() const { return scheduler_; }

    // --- services ---
    template <class S> S* service() const;
    template <class S> S& addService(std::unique_ptr<S> s);
    Preferences* preferences() const { return prefs_; }
    void setPreferences(Preferences* prefs) { prefs_ = prefs; }

    /// Hash of every object's identity, transform and registered fields, plus the clock and
    /// the random generator: equal hashes mean equal runs.
    uint64_t stateHash() const;

    // --- used by GameObject and Component ---
    void onActivationChanged(GameObject& root);
    void onComponentAdded(Component& c);
    void onRenamed(GameObject& o, const std::string& oldName);
    void onRetagged(GameObject& o, const std::string& oldTag);
    void onReparented(GameObject& o);
    Component* componentBySerial(ObjectId id, uint64_t serial) const;
    /// Calls start if due; returns whether the component may receive calls now.
    bool ensureStarted(Component& c);
    /// Runs creation and enable calls for a batch of freshly built objects (scene order).
    void awaken(const std::vector<GameObject*>& batch);
    uint64_t nextComponentSerial() { return ++componentSerial_; }
    /// A component became active and enabled; it starts before its next call.
    void noteEnabled(Component& c);
    GameObject* allocate(std::string name);
    /// Frees freshly built objects that never got a lifecycle call (a failed load).
    void discard(const std::vector<GameObject*>& batch);

private:
    struct Slot {
        std::unique_ptr<GameObject> object;
        uint32_t generation = 1;
    };
    template <class F> void forEachCallable(F&& f, bool ComponentClass::*hook = nullptr);
    void runStarts();
    void createAndEnable(GameObject& o);
    void fixedSteps();
    void endOfFrame();
    void destroyNow(GameObject& o);
    void unloadScene(const std::vector<GameObject*>& keep);
    void linkName(GameObject& o);
    void unlinkName(GameObject& o, const std::string& name);
    void linkTag(GameObject& o);
    void unlinkTag(GameObject& o, const std::string& tag);
    void setActiveRecursive(GameObject& o, bool parentActive, std::vector<GameObject*>& on,
                            std::vector<GameObject*>& off);
    GameObject* instantiateJson(const Json& objectJson, const std::string& name, Vec3 position, Quat rotation,
                                const std::string& source);

    std::vector<Slot> slots_;
    std::vector<uint32_t> freeSlots_;
    std::vector<ObjectId> order_; // scene order; destroyed ones compacted at frame end
    size_t liveCount_ = 0;
    uint64_t objectSerial_ = 0;
    uint64_t componentSerial_ = 0;
    std::unordered_map<std::string, std::vector<ObjectId>> byName_;
    std::unordered_map<std::string, std::vector<ObjectId>> byTag_;
    std::vector<ObjectId> pendingDestroy_;
    struct PendingStart {
        ObjectId object;
        uint64_t component;
    };
    std::vector<PendingStart> pendingStarts_;
    struct TimedDestroy {
        ObjectId id;
        double due;
    };
    std::vector<TimedDestroy> timedDestroys_;
    std::vector<Component*> pendingComponentDestroy_;
    std::string pendingScene_;
    bool hasPendingScene_ = false;
    std::string sceneName_;
    int sceneIndex_ = -1;
    std::vector<std::string> tags_;
    std::unique_ptr<Content> content_;
    SequenceScheduler scheduler_;
    std::vector<std::unique_ptr<Service>> services_;
    std::unordered_map<std::type_index, Service*> serviceByType_;
    Preferences* prefs_ = nullptr;
    double fixedAccumulator_ = 0;
    bool inFrame_ = false;
};

template <class T> std::vector<T*> World::findComponents(bool includeInactive) const {
    std::vector<T*> out;
    for (ObjectId id : order_) {
        GameObject* o = object(id);
        if (!o || o->destroyed() || (!includeInactive && !o->activeInHierarchy())) continue;
        for (auto* t : o->getComponents<T>()) out.push_back(t);
    }
    return out;
}

template <class T> T* World::findComponent(bool includeInactive) const {
    for (ObjectId id : order_) {
        GameObject* o = object(id);
        if (!o || o->destroyed() || (!includeInactive && !o->activeInHierarchy())) continue;
        if (auto* t = o->getComponent<T>()) return t;
    }
    return nullptr;
}

template <class S> S* World::service() const {
    auto it = serviceByType_.find(typeid(S));
    return it == serviceByType_.end() ? nullptr : static_cast<S*>(it->second);
}

template <class S> S& World::addService(std::unique_ptr<S> s) {
    S& ref = *s;
    serviceByType_[typeid(S)] = s.get();
    services_.push_back(std::move(s));
    return ref;
}

} // namespace engine
