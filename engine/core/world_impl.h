// Private to engine/core: the world's state and the helpers of its frame loop. GameObject and
// Component reach it through World::impl_; nothing outside engine/core includes this header.
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/content.h"
#include "engine/core/slot_pool.h"
#include "engine/core/world.h"

namespace engine {

struct World::Impl {
    Impl(World& world, const WorldConfig& config);

    World& world;

    // --- objects ---
    SlotPool<GameObject> slots;
    std::vector<ObjectId> order; // scene order; destroyed ones compacted at frame end
    size_t liveCount = 0;
    uint64_t objectSerial = 0;
    uint64_t componentSerial = 0;
    /// Looked up by string_view without a temporary string (same hash as std::string's).
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
    };
    /// Objects by name and by tag. An emptied entry stays with its storage, so objects that
    /// come back under the same name or tag (doors, copies) allocate nothing.
    using Index = std::unordered_map<std::string, std::vector<ObjectId>, NameHash, std::equal_to<>>;
    Index byName;
    Index byTag;

    GameObject* object(ObjectId id) const { return slots.get(id.index, id.generation); }
    GameObject* allocate(std::string name);
    void freeSlot(GameObject& o);
    void linkName(GameObject& o);
    void unlinkName(GameObject& o, const std::string& name);
    void linkTag(GameObject& o);
    void unlinkTag(GameObject& o, const std::string& tag);
    void onRenamed(GameObject& o, const std::string& oldName);
    void onRetagged(GameObject& o, const std::string& oldTag);

    // --- lifecycle ---
    struct PendingStart {
        ObjectId object;
        uint64_t component;
    };
    std::vector<PendingStart> pendingStarts;
    std::vector<PendingStart> runningStarts; ///< the pass being run (kept storage)
    bool startsRunning = false;
    struct TimedDestroy {
        ObjectId id;
        double due;
    };
    std::vector<TimedDestroy> timedDestroys;
    std::vector<ObjectId> pendingDestroy;
    std::vector<Component*> pendingComponentDestroy;
    /// Storage of the lists above, handed back after each frame's end takes them; and of the
    /// subtree one destruction walks. Empty while in use, so a nested call makes its own.
    std::vector<ObjectId> spareDestroy;
    std::vector<Component*> spareComponentDestroy;
    std::vector<GameObject*> spareSubtree;
    uint64_t removals = 0; ///< see World::removals
    bool inFrame = false;

    void onActivationChanged(GameObject& root);
    /// The on/off lists of onActivationChanged, one pair per nesting level (an onEnable may
    /// switch other objects), kept so a switch allocates nothing.
    struct ActivationLists {
        std::vector<GameObject*> on, off;
    };
    std::vector<std::unique_ptr<ActivationLists>> activationLists;
    size_t activationDepth = 0;
    void onComponentAdded(Component& c);
    void onReparented(GameObject& o);
    /// A component became active and enabled; it starts before its next call.
    void noteEnabled(Component& c);
    /// Runs creation and enable calls for a batch of freshly built objects (scene order).
    void awaken(const std::vector<GameObject*>& batch);
    void setActiveRecursive(GameObject& o, bool parentActive, std::vector<GameObject*>& on,
                            std::vector<GameObject*>& off);
    void createAndEnable(GameObject& o);
    /// Every callable component in scene order (the scene-loaded call).
    template <class F> void forEachCallable(F&& f);

    // Per-frame hooks: for each, the components whose class has it and that are enabled in
    // the world (onEnable came, onDisable did not), in scene order, so a pass skips the rest.
    enum Hook { FixedUpdate, Update, Gui, HookCount };
    struct HookEntry {
        uint64_t objectSerial;
        uint64_t componentSerial;
        Component* component;
        bool operator<(const HookEntry& o) const {
            return objectSerial != o.objectSerial ? objectSerial < o.objectSerial : componentSerial < o.componentSerial;
        }
    };
    struct HookList {
        std::vector<HookEntry> entries;
        uint64_t version = 0; ///< bumped on every change, so a pass finds its place again
    };
    HookList hooks[HookCount];
    void hookIn(Component& c);
    /// Leaves the lists once the component cannot be called (or at once, when `gone`).
    void hookOut(Component& c, bool gone = false);
    /// Calls f on each callable component of the hook's list, in scene order; objects made
    /// during the pass wait for the next one.
    template <class F> void forEachHooked(Hook hook, F&& f);
    void runStarts();
    /// Reserves the lists a playing scene grows (after a load).
    void reserveForScene();
    void fixedSteps(float scaled);
    void endOfFrame();
    void destroyNow(GameObject& o);
    /// Marks x and its subtree destroyed; their sequences, calls and hooks end now.
    void markDestroyed(GameObject& x);
    void collectSubtree(GameObject& x, std::vector<GameObject*>& out) const;

    // --- scenes ---
    std::string pendingScene;
    bool hasPendingScene = false;
    std::string sceneName;
    int sceneIndex = -1;
    std::vector<std::string> tags;
    std::unique_ptr<Content> content;
    void unloadScene(const std::vector<GameObject*>& keep);
    GameObject* instantiateJson(const Json& objectJson, const std::string& name, Vec3 position, Quat rotation,
                                const std::string& source);

    // --- poses mirrored by a service (physics) ---
    std::vector<ObjectId> movedPoses;
    size_t poseWatchers = 0; ///< watches over all objects; none: moves queue nothing

    // --- frame ---
    SequenceScheduler scheduler;
    std::vector<std::unique_ptr<Service>> services;
    std::unordered_map<std::type_index, Service*> serviceByType;
    Preferences* prefs = nullptr;
    double fixedAccumulator = 0;
};

} // namespace engine
