/*
 * Edits one node of the scene tree and tells the world what changed. Parents and children are held
 * as ids and looked up in the world at each step, so a link whose target is gone reads as null.
 * World poses are computed on demand from the parent chain and cached in parts, and a write to the
 * local pose clears that cache down the subtree. Changes to name, tag, activity, parent and
 * components are stored first and then reported to the world, which sees the object in its new
 * state.
 */
#include "engine/core/game_object.h"

#include "engine/core/log.h"
#include "engine/core/reflection.h"
#include "engine/core/world.h"
#include "engine/core/world_impl.h"

namespace engine {

GameObject::GameObject(World& world, ObjectId id, uint64_t serial, std::string name)
    : world_(&world), id_(id), serial_(serial), name_(std::move(name)) {}

GameObject::~GameObject() = default;

// Writing the same name again returns early, so the world gets no rename call for it.
void GameObject::setName(std::string name) {
    if (name == name_) return;
    std::string old = std::move(name_);
    name_ = std::move(name);
    world_->impl_->onRenamed(*this, old);
}

void GameObject::setTag(std::string tag) {
    if (tag == tag_) return;
    // logErrorOnce rather than logError, as a script may write the same unknown tag over and over.
    if (!world_->isKnownTag(tag)) logErrorOnce("tag \"", tag, "\" is not in the scene's tag list (written on ", name_, ")");
    std::string old = std::move(tag_);
    tag_ = std::move(tag);
    world_->impl_->onRetagged(*this, old);
}

// An out-of-range layer, such as -1 or 32, is logged and the old layer stays.
void GameObject::setLayer(int layer) {
    if (layer < 0 || layer > 31) {
        logError("layer ", layer, " out of range on ", name_);
        return;
    }
    layer_ = layer;
}

void GameObject::setActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    // Only the object's own flag is written here; what it means for the subtree is left to this
    // call, which therefore has to come after the write.
    world_->impl_->onActivationChanged(*this);
}

// The watched objects of the subtree join the world's queue of moved poses, and the subtree's
// cached world poses go.
void GameObject::markTransformChanged() {
    // With no pose watcher in the world nothing needs queuing, so the cheaper walk that can stop
    // early is enough.
    if (world_->impl_->poseWatchers == 0) {
        forgetWorldPose();
        return;
    }
    worldValid_ = 0;
    // The flag keeps an object from being queued twice, however often it moves while it waits in
    // the queue.
    if (poseWatchers_ && !poseQueued_) {
        poseQueued_ = true;
        world_->impl_->movedPoses.push_back(id_);
    }
    // This walk may not stop at an object whose cache is already clear: a watched descendant below
    // it may still have to be queued.
    for (ObjectId id : children_)
        if (GameObject* c = world_->object(id)) c->markTransformChanged();
}

void GameObject::forgetWorldPose() {
    if (worldValid_ == 0) return; // its subtree holds nothing either
    worldValid_ = 0;
    for (ObjectId id : children_)
        if (GameObject* c = world_->object(id)) c->forgetWorldPose();
}

void GameObject::setLocalPosition(Vec3 p) {
    localPosition_ = p;
    markTransformChanged();
}
void GameObject::setLocalRotation(Quat q) {
    localRotation_ = glm::normalize(q);
    markTransformChanged();
}
void GameObject::setLocalScale(Vec3 s) {
    localScale_ = s;
    markTransformChanged();
}

// Scale applies first, then rotation, then translation, then the parent's matrix. With local
// position (1,0,0), scale 2 and no rotation, the point (1,0,0) goes to (3,0,0). Asking the parent
// first also validates its matrix, which keeps the rule that forgetWorldPose relies on to stop
// early.
const Mat4& GameObject::worldMatrix() const {
    if (!(worldValid_ & kWorldMatrix)) {
        const Mat4 m = glm::translate(Mat4(1), localPosition_) * glm::mat4_cast(localRotation_) * glm::scale(Mat4(1), localScale_);
        if (GameObject* p = parent()) worldMatrix_ = p->worldMatrix() * m;
        else worldMatrix_ = m;
        worldValid_ |= kWorldMatrix;
    }
    return worldMatrix_;
}

Mat4 GameObject::localToWorld() const { return worldMatrix(); }

Mat4 GameObject::worldToLocal() const { return glm::inverse(worldMatrix()); }

// Needs only the parent's matrix, so the object's own matrix is not built for it.
Vec3 GameObject::position() const {
    if (GameObject* p = parent()) return p->transformPoint(localPosition_);
    return localPosition_;
}

Quat GameObject::rotation() const {
    if (!(worldValid_ & kWorldRotation)) {
        if (GameObject* p = parent()) worldRotation_ = p->rotation() * localRotation_;
        else worldRotation_ = localRotation_;
        worldValid_ |= kWorldRotation;
    }
    return worldRotation_;
}

// A parent scale of (2,1,1) and a local scale of (3,1,1) give (6,1,1); rotations in between are
// not considered.
Vec3 GameObject::lossyScale() const {
    if (!(worldValid_ & kWorldScale)) {
        if (GameObject* p = parent()) worldScale_ = p->lossyScale() * localScale_;
        else worldScale_ = localScale_;
        worldValid_ |= kWorldScale;
    }
    return worldScale_;
}

void GameObject::setPosition(Vec3 p) {
    if (GameObject* par = parent()) localPosition_ = par->inverseTransformPoint(p);
    else localPosition_ = p;
    markTransformChanged();
}

void GameObject::setRotation(Quat q) {
    // Solves parent rotation * local = q for local; normalizing keeps rounding errors from
    // building up over repeated writes.
    if (GameObject* par = parent()) localRotation_ = glm::normalize(glm::inverse(par->rotation()) * q);
    else localRotation_ = glm::normalize(q);
    markTransformChanged();
}

void GameObject::lookAt(Vec3 target, Vec3 up) { setRotation(lookRotation(target - position(), up)); }

Vec3 GameObject::transformPoint(Vec3 p) const { return Vec3(worldMatrix() * Vec4(p, 1)); }
// The inverse is computed anew on each call, so for many points take worldToLocal() once.
Vec3 GameObject::inverseTransformPoint(Vec3 p) const { return Vec3(worldToLocal() * Vec4(p, 1)); }

GameObject* GameObject::parent() const { return parent_.empty() ? nullptr : world_->object(parent_); }

GameObject* GameObject::child(int i) const {
    if (i < 0 || i >= childCount()) return nullptr;
    return world_->object(children_[size_t(i)]);
}

// "Head/Main Camera" first looks for "Head" among the direct children, then for "Main Camera"
// among that child's. Of several children with the same name the first is followed, without trying
// the others later. An empty path returns this object, a missing step null.
GameObject* GameObject::findChild(std::string_view path) const {
    const GameObject* cur = this;
    while (!path.empty() && cur) {
        const size_t slash = path.find('/');
        const std::string_view head = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        const GameObject* next = nullptr;
        for (ObjectId id : cur->children_)
            if (GameObject* c = world_->object(id); c && !c->destroyed_ && c->name_ == head) { next = c; break; }
        cur = next;
    }
    return const_cast<GameObject*>(cur);
}

GameObject* GameObject::root() {
    GameObject* o = this;
    while (GameObject* p = o->parent()) o = p;
    return o;
}

std::string GameObject::path() const {
    std::string out;
    appendPath(out);
    return out;
}

void GameObject::appendPath(std::string& out) const {
    if (GameObject* p = parent()) {
        // Ancestors write themselves first, so the names come out from the root down.
        p->appendPath(out);
        out += '/';
    }
    out += name_;
}

// An object counts as its own descendant here, which is how setParent also refuses to put an
// object under itself.
bool GameObject::isDescendantOf(const GameObject& other) const {
    for (const GameObject* o = this; o; o = o->parent())
        if (o == &other) return true;
    return false;
}

void GameObject::setParent(GameObject* newParent, bool keepWorldPose) {
    if (newParent == parent()) return;
    if (newParent && newParent->isDescendantOf(*this)) {
        logError("cannot parent ", name_, " under its own descendant ", newParent->name_);
        return;
    }
    // The world pose has to be read before the links change, since afterwards the same calls would
    // go through the new parent.
    const Vec3 wp = position();
    const Quat wr = rotation();
    const Vec3 ws = lossyScale();
    // The link is stored on both sides, parent_ here and children_ in the parent, and the two must
    // change together.
    if (GameObject* old = parent()) std::erase(old->children_, id_);
    parent_ = newParent ? newParent->id_ : ObjectId{};
    if (newParent) newParent->children_.push_back(id_);
    if (keepWorldPose) {
        setPosition(wp);
        setRotation(wr);
        const Vec3 ps = newParent ? newParent->lossyScale() : Vec3(1);
        // Undoes the new parent's scale per axis: a world scale of 6 under a parent scale of 2
        // gives a local 3. Where the parent's scale is 0 the world scale is taken as it is,
        // avoiding a division by zero.
        localScale_ = Vec3(ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y, ps.z != 0 ? ws.z / ps.z : ws.z);
    }
    // Needed even after the setters above: localScale_ was written directly, and without
    // keepWorldPose nothing has cleared the old parent's pose yet.
    markTransformChanged();
    world_->impl_->onReparented(*this);
}

Component* GameObject::getComponent(std::string_view className) const {
    for (auto& c : components_)
        if (!c->destroyed() && c->className() == className) return c.get();
    return nullptr;
}

// Takes ownership and fills in owner, serial and class, but does not tell the world; callers do
// that once the component is in the list. The returned pointer survives growth of the list, as the
// list holds pointers.
Component* GameObject::attach(std::unique_ptr<Component> c) {
    c->object_ = this;
    c->serial_ = ++world_->impl_->componentSerial;
    if (!c->class_) c->class_ = ComponentRegistry::global().find(typeid(*c));
    components_.push_back(std::move(c));
    return components_.back().get();
}

Component* GameObject::addComponentOfType(std::type_index type, std::unique_ptr<Component> (*make)()) {
    const ComponentClass* cls = ComponentRegistry::global().find(type);
    // An unregistered class is only logged: the component is still made and added, with a null
    // class, and sendMessage passes over it.
    if (!cls) logErrorOnce("component class ", type.name(), " is not registered");
    auto c = make();
    c->class_ = cls;
    Component* raw = attach(std::move(c));
    world_->impl_->onComponentAdded(*raw);
    return raw;
}

// Unlike the typed version this one needs the registered factory, so an unknown name, or a class
// without one, returns null and adds nothing.
Component* GameObject::addComponent(std::string_view className) {
    const ComponentClass* cls = ComponentRegistry::global().find(className);
    if (!cls || !cls->create) {
        logError("no component class named \"", className, "\"");
        return nullptr;
    }
    auto c = cls->create();
    c->class_ = cls;
    Component* raw = attach(std::move(c));
    world_->impl_->onComponentAdded(*raw);
    return raw;
}

bool GameObject::sendMessage(std::string_view operation) {
    bool any = false;
    // Goes by index and reads the size anew each round, because an operation may add components
    // and so move the list's storage. Components added that way are reached too.
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (c->destroyed() || !c->componentClass()) continue;
        if (auto* op = c->componentClass()->operation(operation)) {
            any = true;
            op->call(*c);
        }
    }
    if (!any) logErrorOnce("no component on ", name_, " has an operation \"", operation, "\"");
    return any;
}

// --- weak references ---
namespace detail {
// An object marked for destruction can still be in the table, so the flag is checked as well as
// the id.
GameObject* resolveObject(const World* world, ObjectId id) {
    GameObject* o = world->object(id);
    return o && !o->destroyed() ? o : nullptr;
}
Component* resolveComponent(const World* world, ObjectId id, uint64_t serial) {
    return world->componentBySerial(id, serial);
}
void logEmptyRef(const char* what, bool stale) {
    logErrorOnce(what, stale ? ": the referenced object was destroyed; skipped" : ": reference not set; skipped");
}
} // namespace detail

template <> void Ref<GameObject>::reset(GameObject* target) {
    if (!target) { world_ = nullptr; id_ = {}; serial_ = 0; return; }
    world_ = &target->world();
    id_ = target->id();
    // resolveObject goes by world and id alone, so the serial that resolveComponent takes stays 0
    // for objects.
    serial_ = 0;
}

} // namespace engine
