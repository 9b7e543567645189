// Base of every behaviour. Public fields of a component are its interface; the lifecycle
// calls below are made by the world in scene order.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/ids.h"
#include "engine/core/kept_blocks.h"
#include "engine/core/ref.h"
#include "engine/core/sequence.h"

namespace engine {

class World;
class GameObject;
class Collider;          // physics
struct ControllerHit;    // physics
struct ComponentClass;   // reflection
template <class T> class ClassBuilder; // reflection

class Component {
public:
    Component() = default;
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    /// Components added mid-game take storage kept from freed ones of their size.
    ENGINE_KEPT_STORAGE

    GameObject& gameObject() const { return *object_; }
    World& world() const;
    /// Unique for the life of the world; weak component references use it.
    uint64_t serial() const { return serial_; }
    /// The registered class (name, fields, operations); null for an unregistered class.
    const ComponentClass* componentClass() const { return class_; }
    std::string_view className() const;

    bool enabled() const { return enabled_; }
    /// Switches this component; onEnable/onDisable follow when its object is active.
    void setEnabled(bool enabled);
    bool isActiveAndEnabled() const;
    bool started() const { return started_; }
    bool destroyed() const { return destroyed_; }

    // --- lifecycle hooks (override what the behaviour needs) ---
    /// Once, when the object is first active after creation (or load, or copy from a template).
    virtual void onCreate() {}
    virtual void onEnable() {}
    virtual void onDisable() {}
    /// Once, the first time the component is active and enabled, before any other call reaches it.
    virtual void start() {}
    virtual void update() {}
    virtual void fixedUpdate() {}
    /// Immediate-mode GUI pass, once a frame after the updates.
    virtual void onGui() {}
    virtual void onTriggerEnter(Collider&) {}
    virtual void onTriggerStay(Collider&) {}
    virtual void onTriggerExit(Collider&) {}
    /// The character controller on this object touched a collider during a move.
    virtual void onControllerHit(const ControllerHit&) {}
    /// A particle of an emitter hit this object (or this emitter hit `other`).
    virtual void onParticleCollision(GameObject&) {}
    /// After a scene has loaded, with its build index; also reaches objects kept across loads.
    virtual void onSceneLoaded(int /*buildIndex*/) {}
    virtual void onDestroy() {}

    // --- timed step sequences hosted by this component ---
    /// Starts a sequence: it runs at once up to its first wait. It ends when this component's
    /// object is switched off or destroyed; disabling the component does not end it.
    SequenceHandle startSequence(Sequence sequence, std::string_view debugName = {});
    void stopSequence(SequenceHandle handle);
    void stopAllSequences();

    // --- timed calls of a public operation by name ---
    void invoke(std::string_view operation, float delaySeconds);
    void invokeRepeating(std::string_view operation, float delaySeconds, float repeatSeconds);
    /// Cancels the timed calls of one operation, or all of this component's when empty.
    void cancelInvoke(std::string_view operation = {});
    bool isInvoking(std::string_view operation = {}) const;

    /// Destroys this component at the end of the frame.
    void destroySelf();
    ObjectId objectIdForRef() const;

private:
    friend class GameObject;
    friend class World;
    friend struct SceneBuilderAccess;
    GameObject* object_ = nullptr;
    const ComponentClass* class_ = nullptr;
    uint64_t serial_ = 0;
    bool enabled_ = true;
    bool created_ = false;
    bool started_ = false;
    bool destroyed_ = false;
};

template <class T> void Ref<T>::reset(T* target) {
    if (!target) {
        *this = Ref();
        return;
    }
    const Component& c = *target;
    world_ = &c.world();
    id_ = c.objectIdForRef();
    serial_ = c.serial();
}

} // namespace engine
