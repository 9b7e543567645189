// A small reflection table per component class: its name, factory, fields and public
// operations. It serves scene loading, copies from templates, UI and animation bindings,
// timed calls by name, the state hash and debugging.
//
// A class declares its table once, beside its code, in a static `reflect`:
//
//   void pickUp::reflect(engine::ClassBuilder<pickUp>& c) {
//       ENGINE_FIELDS(c, PickUp, hammare, newHammare);    // scene name = member name
//       c.field("Hammare", &pickUp::hammareModel);         // where the scene name differs
//       ENGINE_OPS(c, dropItem);
//   }
//
// and its module only names it: `registry.add<pickUp>("pickUp");`.
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/component.h"
#include "engine/core/content.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace engine {

using Json = nlohmann::json;

/// What reading scene data needs: the world, where the file is, and the references that are
/// resolved once every object of the batch exists.
struct LoadContext {
    World* world = nullptr;
    std::string file;          ///< for error messages
    std::string objectPath;    ///< object being read, for error messages
    GameObject* root = nullptr; ///< root of a template copy; "./a/b" paths start here
    /// Scene loads resolve absolute paths among these roots only, never the old scene's objects.
    const std::vector<GameObject*>* sceneRoots = nullptr;
    std::vector<std::function<void()>> fixups;
    /// Objects of this batch by their path inside it ("Root/Child"), inactive included.
    GameObject* resolvePath(std::string_view path) const;
};

/// What writing needs: references inside `root`'s subtree are written relative ("./a/b").
struct SaveContext {
    const GameObject* root = nullptr;
};

/// Reads and writes one field type as JSON. Modules specialise it for their asset types.
template <class T, class Enable = void> struct FieldCodec;

struct FieldInfo {
    std::string name;
    /// The member's address inside `c`, so helpers can name a field from a reference to it.
    std::function<const void*(const Component& c)> address;
    std::function<bool(Component&, const Json&, LoadContext&, std::string& error)> read;
    std::function<Json(const Component&, const SaveContext&)> write;
};

struct OperationInfo {
    std::string name;
    std::function<void(Component&)> call;
};

struct ComponentClass {
    std::string name;
    std::type_index type = typeid(void);
    std::unique_ptr<Component> (*create)() = nullptr;
    std::vector<FieldInfo> fields;
    std::vector<OperationInfo> operations;
    /// Which per-frame hooks the class overrides; the frame loop skips the others.
    bool hasUpdate = true, hasFixedUpdate = true, hasGui = true;
    /// Which trigger calls it overrides; trigger events skip started components without them.
    bool hasTriggerEnter = true, hasTriggerStay = true, hasTriggerExit = true;
    const FieldInfo* field(std::string_view n) const;
    const OperationInfo* operation(std::string_view n) const;
};

template <class T> class ClassBuilder {
public:
    using Class = T;
    explicit ClassBuilder(ComponentClass& c) : c_(c) {}
    /// `member` may be inherited from any base, a component or not (settings structs).
    template <class F, class Owner> ClassBuilder& field(std::string name, F Owner::*inherited) {
        static_assert(std::is_base_of_v<Owner, T>);
        F T::*member = inherited;
        FieldInfo f;
        f.name = std::move(name);
        f.address = [member](const Component& c) -> const void* { return &(static_cast<const T&>(c).*member); };
        f.read = [member](Component& c, const Json& j, LoadContext& ctx, std::string& err) {
            return FieldCodec<F>::read(j, static_cast<T&>(c).*member, ctx, err);
        };
        f.write = [member](const Component& c, const SaveContext& ctx) {
            return FieldCodec<F>::write(static_cast<const T&>(c).*member, ctx);
        };
        replaceField(std::move(f));
        return *this;
    }
    /// The same table seen as a base class, so a class's reflect can start with its base's:
    /// `auto base = c.template base<Base>(); Base::reflect(base);`
    template <class Base> ClassBuilder<Base> base() {
        static_assert(std::is_base_of_v<Base, T>);
        return ClassBuilder<Base>(c_);
    }
    ClassBuilder& op(std::string name, void (T::*method)()) {
        OperationInfo o;
        o.name = std::move(name);
        o.call = [method](Component& c) { (static_cast<T&>(c).*method)(); };
        for (auto& existing : c_.operations)
            if (existing.name == o.name) { existing = std::move(o); return *this; }
        c_.operations.push_back(std::move(o));
        return *this;
    }

private:
    void replaceField(FieldInfo f) {
        for (auto& existing : c_.fields)
            if (existing.name == f.name) { existing = std::move(f); return; }
        c_.fields.push_back(std::move(f));
    }
    ComponentClass& c_;
};

/// Every component class by name. Registration is explicit (each module has a
/// register function) so no class is lost to the linker and the order is fixed.
class ComponentRegistry {
public:
    static ComponentRegistry& global();

    template <class T> ClassBuilder<T> add(std::string name) {
        ComponentClass& c = slot(name, typeid(T));
        c.create = +[]() -> std::unique_ptr<Component> { return std::make_unique<T>(); };
        // &T::update has type void (Component::*)() exactly when no class below Component overrides it.
        c.hasUpdate = !std::is_same_v<decltype(&T::update), void (Component::*)()>;
        c.hasFixedUpdate = !std::is_same_v<decltype(&T::fixedUpdate), void (Component::*)()>;
        c.hasGui = !std::is_same_v<decltype(&T::onGui), void (Component::*)()>;
        using TriggerCall = void (Component::*)(Collider&);
        c.hasTriggerEnter = !std::is_same_v<decltype(&T::onTriggerEnter), TriggerCall>;
        c.hasTriggerStay = !std::is_same_v<decltype(&T::onTriggerStay), TriggerCall>;
        c.hasTriggerExit = !std::is_same_v<decltype(&T::onTriggerExit), TriggerCall>;
        ClassBuilder<T> b(c);
        if constexpr (requires { T::reflect(b); }) T::reflect(b);
        else static_assert(!requires { &T::reflect; },
                           "the class inherits its base's reflect: give it its own that calls its base's through c.base<Base>()");
        return b;
    }
    const ComponentClass* find(std::string_view name) const;
    const ComponentClass* find(std::type_index type) const;
    std::vector<const ComponentClass*> all() const;

private:
    ComponentClass& slot(const std::string& name, std::type_index type);
    std::map<std::string, std::unique_ptr<ComponentClass>, std::less<>> byName_;
    std::map<std::type_index, ComponentClass*> byType_;
};

/// The registered name of the field of `c` that lives at `member` (a reference to one of
/// c's own members), or "?" when it is not a registered field.
std::string_view fieldName(const Component& c, const void* member);

/// Serialises every registered field of a component.
Json writeFields(const Component& c, const SaveContext& ctx);
/// Reads the fields present in `fields`; unknown names are errors.
bool readFields(Component& c, const Json& fields, LoadContext& ctx, std::string& error);

// ---------------------------------------------------------------- codecs
template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_arithmetic_v<T> && !std::is_same_v<T, bool>>> {
    static bool read(const Json& j, T& v, LoadContext&, std::string& err) { return readNumber(j, v, err); }
    static Json write(const T& v, const SaveContext&) { return v; }
};
template <> struct FieldCodec<bool> {
    static bool read(const Json& j, bool& v, LoadContext&, std::string& err) {
        if (j.is_boolean()) v = j.get<bool>();
        else if (j.is_number_unsigned()) v = j.get<uint64_t>() != 0;
        else if (j.is_number_integer()) v = j.get<int64_t>() != 0;
        else { err = "expected true or false"; return false; }
        return true;
    }
    static Json write(const bool& v, const SaveContext&) { return v; }
};
template <class T> struct FieldCodec<T, std::enable_if_t<std::is_enum_v<T>>> {
    static bool read(const Json& j, T& v, LoadContext&, std::string& err) {
        if (!j.is_number_integer()) { err = "expected an integer"; return false; }
        std::underlying_type_t<T> n{};
        if (!readNumber(j, n, err)) return false;
        v = T(n); // every enum we reflect is scoped, so any value of its type is valid
        return true;
    }
    static Json write(const T& v, const SaveContext&) { return int(v); }
};
template <> struct FieldCodec<std::string> {
    static bool read(const Json& j, std::string& v, LoadContext&, std::string& err) {
        if (!j.is_string()) { err = "expected a string"; return false; }
        v = j.get<std::string>();
        return true;
    }
    static Json write(const std::string& v, const SaveContext&) { return v; }
};
template <glm::length_t N> struct FieldCodec<glm::vec<N, float, glm::defaultp>> {
    using V = glm::vec<N, float, glm::defaultp>;
    static bool read(const Json& j, V& v, LoadContext&, std::string& err) {
        if (!j.is_array() || j.size() != size_t(N)) { err = "expected an array of " + std::to_string(N) + " numbers"; return false; }
        V out;
        for (glm::length_t i = 0; i < N; ++i)
            if (!readNumber(j[size_t(i)], out[i], err)) { err = "[" + std::to_string(i) + "]: " + err; return false; }
        v = out;
        return true;
    }
    static Json write(const V& v, const SaveContext&) {
        Json a = Json::array();
        for (glm::length_t i = 0; i < N; ++i) a.push_back(v[i]);
        return a;
    }
};
/// Rotations are written as Euler degrees [x, y, z].
template <> struct FieldCodec<Quat> {
    static bool read(const Json& j, Quat& v, LoadContext& ctx, std::string& err) {
        Vec3 e;
        if (!FieldCodec<Vec3>::read(j, e, ctx, err)) return false;
        v = eulerDegrees(e);
        return true;
    }
    static Json write(const Quat& v, const SaveContext& ctx) { return FieldCodec<Vec3>::write(toEulerDegrees(v), ctx); }
};
/// Colours are [r, g, b] or [r, g, b, a].
template <> struct FieldCodec<Color> {
    static bool read(const Json& j, Color& v, LoadContext&, std::string& err) {
        if (!j.is_array() || (j.size() != 3 && j.size() != 4)) { err = "expected [r, g, b(, a)]"; return false; }
        float c[4] = {0, 0, 0, 1};
        for (size_t i = 0; i < j.size(); ++i)
            if (!readNumber(j[i], c[i], err)) { err = "[" + std::to_string(i) + "]: " + err; return false; }
        v = {c[0], c[1], c[2], c[3]};
        return true;
    }
    static Json write(const Color& v, const SaveContext&) { return Json::array({v.r, v.g, v.b, v.a}); }
};
template <class T> struct FieldCodec<std::vector<T>> {
    static bool read(const Json& j, std::vector<T>& v, LoadContext& ctx, std::string& err) {
        if (!j.is_array()) { err = "expected an array"; return false; }
        v.clear();
        v.resize(j.size());
        for (size_t i = 0; i < j.size(); ++i)
            if (!FieldCodec<T>::read(j[i], v[i], ctx, err)) { err = "[" + std::to_string(i) + "]: " + err; return false; }
        return true;
    }
    static Json write(const std::vector<T>& v, const SaveContext& ctx) {
        Json a = Json::array();
        for (auto& x : v) a.push_back(FieldCodec<T>::write(x, ctx));
        return a;
    }
};

namespace detail {
/// Path written for a reference: relative ("./a") inside ctx.root's subtree, else absolute.
Json writeObjectPath(const GameObject* target, const SaveContext& ctx);
/// Reads a path and schedules the fix-up; an unknown path is an error at fix-up time.
bool readObjectRef(const Json& j, LoadContext& ctx, std::string& err,
                   std::function<void(GameObject*)> assign, std::string_view className);
void logMissingComponent(const std::string& objectPath);
} // namespace detail

/// Object references are paths ("Player/CameraShakeAnim" from the scene root, "./Child" inside a template),
/// or null. A component reference names the object holding it.
template <class T> struct FieldCodec<Ref<T>> {
    static bool read(const Json& j, Ref<T>& v, LoadContext& ctx, std::string& err) {
        Ref<T>* slot = &v;
        return detail::readObjectRef(j, ctx, err, [slot](GameObject* o) {
            if constexpr (std::is_same_v<T, GameObject>) {
                slot->reset(o);
            } else {
                T* c = o ? o->template getComponent<T>() : nullptr;
                if (o && !c) detail::logMissingComponent(o->path());
                slot->reset(c);
            }
        }, std::is_same_v<T, GameObject> ? std::string_view{} : std::string_view{typeid(T).name()});
    }
    static Json write(const Ref<T>& v, const SaveContext& ctx) {
        T* t = v.get();
        if constexpr (std::is_same_v<T, GameObject>) return detail::writeObjectPath(t, ctx);
        else return detail::writeObjectPath(t ? &t->gameObject() : nullptr, ctx);
    }
};

} // namespace engine

// ---------------------------------------------------------------- declaring a table
// ENGINE_FIELDS(c, a, b, ...) registers each member under its own name;
// ENGINE_OPS(c, f, g, ...) each public operation. `c` is the ClassBuilder handed to reflect.
#define ENGINE_DETAIL_PARENS ()
#define ENGINE_DETAIL_EXPAND(...) ENGINE_DETAIL_EXPAND4(ENGINE_DETAIL_EXPAND4(ENGINE_DETAIL_EXPAND4(ENGINE_DETAIL_EXPAND4(__VA_ARGS__))))
#define ENGINE_DETAIL_EXPAND4(...) ENGINE_DETAIL_EXPAND3(ENGINE_DETAIL_EXPAND3(ENGINE_DETAIL_EXPAND3(ENGINE_DETAIL_EXPAND3(__VA_ARGS__))))
#define ENGINE_DETAIL_EXPAND3(...) ENGINE_DETAIL_EXPAND2(ENGINE_DETAIL_EXPAND2(ENGINE_DETAIL_EXPAND2(ENGINE_DETAIL_EXPAND2(__VA_ARGS__))))
#define ENGINE_DETAIL_EXPAND2(...) ENGINE_DETAIL_EXPAND1(ENGINE_DETAIL_EXPAND1(ENGINE_DETAIL_EXPAND1(ENGINE_DETAIL_EXPAND1(__VA_ARGS__))))
#define ENGINE_DETAIL_EXPAND1(...) __VA_ARGS__
#define ENGINE_DETAIL_FOR_EACH(macro, b, ...) __VA_OPT__(ENGINE_DETAIL_EXPAND(ENGINE_DETAIL_FOR_EACH_HELPER(macro, b, __VA_ARGS__)))
#define ENGINE_DETAIL_FOR_EACH_HELPER(macro, b, a1, ...) \
    macro(b, a1) __VA_OPT__(ENGINE_DETAIL_FOR_EACH_AGAIN ENGINE_DETAIL_PARENS(macro, b, __VA_ARGS__))
#define ENGINE_DETAIL_FOR_EACH_AGAIN() ENGINE_DETAIL_FOR_EACH_HELPER
#define ENGINE_DETAIL_FIELD(b, m) b.field(#m, &std::remove_reference_t<decltype(b)>::Class::m);
#define ENGINE_DETAIL_OP(b, m) b.op(#m, &std::remove_reference_t<decltype(b)>::Class::m);
#define ENGINE_DETAIL_ADD(r, T) r.add<T>(#T);
#define ENGINE_FIELDS(b, ...) ENGINE_DETAIL_FOR_EACH(ENGINE_DETAIL_FIELD, b, __VA_ARGS__)
/// ENGINE_ADD(registry, A, B, ...) adds each class under its own name.
#define ENGINE_ADD(r, ...) ENGINE_DETAIL_FOR_EACH(ENGINE_DETAIL_ADD, r, __VA_ARGS__)
#define ENGINE_OPS(b, ...) ENGINE_DETAIL_FOR_EACH(ENGINE_DETAIL_OP, b, __VA_ARGS__)
