// A scene object: name, tag, layer, active flag, transform in a hierarchy, and its components.
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/ids.h"
#include "engine/core/kept_blocks.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace engine {

class World;
class Component;

class GameObject {
public:
    /// A list of an object's components; its storage is kept like the object's own.
    using ComponentList = std::vector<std::unique_ptr<Component>, kept::Allocator<std::unique_ptr<Component>>>;

    GameObject(World& world, ObjectId id, uint64_t serial, std::string name);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    /// Objects made mid-game (a sound's temporary source) take storage kept from freed ones.
    ENGINE_KEPT_STORAGE

    World& world() const { return *world_; }
    ObjectId id() const { return id_; }
    /// Creation order across the world; scene order of calls follows it.
    uint64_t serial() const { return serial_; }

    // --- identity ---
    const std::string& name() const { return name_; }
    void setName(std::string name);
    const std::string& tag() const { return tag_; }
    /// Writes the tag; a tag missing from the scene's tag list is logged (and still written).
    void setTag(std::string tag);
    bool compareTag(std::string_view tag) const { return tag_ == tag; }
    /// Physics layer 0..31.
    int layer() const { return layer_; }
    void setLayer(int layer);

    // --- activity ---
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    /// Switches the object; its subtree gets enable/disable calls and hosted sequences end when it goes off.
    void setActive(bool active);
    /// Marked for destruction at the end of the frame.
    bool destroyed() const { return destroyed_; }

    // --- transform (Euler angles in degrees, applied z, x, y) ---
    Vec3 localPosition() const { return localPosition_; }
    Quat localRotation() const { return localRotation_; }
    Vec3 localScale() const { return localScale_; }
    void setLocalPosition(Vec3 p);
    void setLocalRotation(Quat q);
    void setLocalScale(Vec3 s);
    Vec3 localEulerAngles() const { return toEulerDegrees(localRotation_); }
    void setLocalEulerAngles(Vec3 e) { setLocalRotation(eulerDegrees(e)); }

    Vec3 position() const;
    Quat rotation() const;
    void setPosition(Vec3 p);
    void setRotation(Quat q);
    Vec3 eulerAngles() const { return toEulerDegrees(rotation()); }
    void setEulerAngles(Vec3 e) { setRotation(eulerDegrees(e)); }
    /// Scale of the whole chain, multiplied component-wise (ignores skew).
    Vec3 lossyScale() const;
    Vec3 forward() const { return rotation() * kForward; }
    Vec3 right() const { return rotation() * kRight; }
    Vec3 up() const { return rotation() * kUp; }
    void translate(Vec3 delta) { setPosition(position() + delta); }
    /// Rotates to look at a world point, keeping `up` as the up hint.
    void lookAt(Vec3 target, Vec3 up = kUp);

    Mat4 localToWorld() const;
    Mat4 worldToLocal() const;
    Vec3 transformPoint(Vec3 p) const;
    Vec3 inverseTransformPoint(Vec3 p) const;
    Vec3 transformDirection(Vec3 d) const { return rotation() * d; }
    Vec3 inverseTransformDirection(Vec3 d) const { return glm::inverse(rotation()) * d; }

    // --- hierarchy ---
    GameObject* parent() const;
    /// Reparents; with keepWorldPose the world position, rotation and scale stay as they were.
    void setParent(GameObject* parent, bool keepWorldPose = true);
    const std::vector<ObjectId>& childIds() const { return children_; }
    int childCount() const { return int(children_.size()); }
    GameObject* child(int i) const;
    /// Child by a path of names below this object ("Head/Main Camera"); inactive ones included.
    GameObject* findChild(std::string_view path) const;
    GameObject* root();
    /// Path of names from the scene root, joined by '/'.
    std::string path() const;
    /// The same path appended to `out` (for lines built in a kept buffer).
    void appendPath(std::string& out) const;
    bool isDescendantOf(const GameObject& other) const;

    // --- components ---
    template <class T> T* getComponent() const;
    template <class T> std::vector<T*> getComponents() const;
    template <class T> T* getComponentInChildren(bool includeInactive = false) const;
    template <class T> std::vector<T*> getComponentsInChildren(bool includeInactive = false) const;
    template <class T> T* getComponentInParent() const;
    /// Component by its registered class name, as scene data and string look-ups name it.
    Component* getComponent(std::string_view className) const;
    /// Adds a component of a registered class; it gets its creation and enable calls at once
    /// when the object is active.
    template <class T> T* addComponent();
    Component* addComponent(std::string_view className);
    const ComponentList& components() const { return components_; }

    /// Calls a public operation by name on every component of this object that has it.
    /// Returns false (and logs) when none has it.
    bool sendMessage(std::string_view operation);

private:
    friend class World;
    friend class Component;
    friend struct SceneBuilderAccess;
    Component* attach(std::unique_ptr<Component> c);
    void markTransformChanged();
    /// Drops the cached world pose of this object and its subtree.
    void forgetWorldPose();
    const Mat4& worldMatrix() const;
    Component* addComponentOfType(std::type_index type, std::unique_ptr<Component> (*make)());

    World* world_;
    ObjectId id_;
    uint64_t serial_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false; // set when the world links the object in
    bool destroyed_ = false;
    bool persistent_ = false; // kept across scene loads
    bool created_ = false;    // creation calls done
    bool poseQueued_ = false; // in the world's queue of moved poses
    uint16_t poseWatchers_ = 0;
    Vec3 localPosition_{0};
    Quat localRotation_{1, 0, 0, 0};
    Vec3 localScale_{1};
    ObjectId parent_{};
    std::vector<ObjectId> children_;
    // World pose as last computed from the chain, each part valid while its bit is set. A part
    // is valid only while the parent's is, so a cleared object has a cleared subtree.
    enum : uint8_t { kWorldMatrix = 1, kWorldRotation = 2, kWorldScale = 4 };
    mutable uint8_t worldValid_ = 0;
    mutable Quat worldRotation_{1, 0, 0, 0};
    mutable Vec3 worldScale_{1};
    mutable Mat4 worldMatrix_{1};
    ComponentList components_;
};

} // namespace engine

#include "engine/core/component.h"

namespace engine {

template <class T> T* GameObject::getComponent() const {
    for (auto& c : components_)
        if (!c->destroyed())
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}

template <class T> T* GameObject::addComponent() {
    return static_cast<T*>(addComponentOfType(typeid(T), +[]() -> std::unique_ptr<Component> {
        return std::make_unique<T>();
    }));
}

template <class T> std::vector<T*> GameObject::getComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
        if (!c->destroyed())
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
}

template <class T> std::vector<T*> GameObject::getComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    if (!includeInactive && !activeInHierarchy_) return out;
    for (auto* t : getComponents<T>()) out.push_back(t);
    for (int i = 0; i < childCount(); ++i)
        if (auto* ch = child(i))
            for (auto* t : ch->getComponentsInChildren<T>(includeInactive)) out.push_back(t);
    return out;
}

template <class T> T* GameObject::getComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (auto* t = getComponent<T>()) return t;
    for (int i = 0; i < childCount(); ++i)
        if (auto* ch = child(i))
            if (auto* t = ch->getComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T> T* GameObject::getComponentInParent() const {
    for (const GameObject* o = this; o; o = o->parent())
        if (auto* t = o->getComponent<T>()) return t;
    return nullptr;
}

} // namespace engine
