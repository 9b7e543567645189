/*
 * Looks up component classes by name or type and moves their fields to and from JSON through the
 * closures stored in each FieldInfo. Reading goes from a JSON key to its table entry and on to
 * that entry's read. An object reference is not followed at that point: readObjectRef queues a
 * fix-up in the LoadContext, and resolvePath turns the path into an object when the fix-up runs.
 * Writing does the reverse, with writeObjectPath choosing a relative or an absolute path.
 */
#include "engine/core/reflection.h"

#include "engine/core/log.h"
#include "engine/core/world.h"

namespace engine {

// The result points into the fields vector, so it holds only until that vector grows.
const FieldInfo* ComponentClass::field(std::string_view n) const {
    for (auto& f : fields)
        if (f.name == n) return &f;
    return nullptr;
}

const OperationInfo* ComponentClass::operation(std::string_view n) const {
    for (auto& o : operations)
        if (o.name == n) return &o;
    return nullptr;
}

ComponentRegistry& ComponentRegistry::global() {
    static ComponentRegistry r;
    return r;
}

// Registering a name again reuses the same heap-allocated entry, so pointers handed out earlier
// stay valid.
ComponentClass& ComponentRegistry::slot(const std::string& name, std::type_index type) {
    auto it = byName_.find(name);
    if (it == byName_.end()) {
        auto c = std::make_unique<ComponentClass>();
        c->name = name;
        it = byName_.emplace(name, std::move(c)).first;
    }
    it->second->type = type;
    byType_[type] = it->second.get();
    return *it->second;
}

const ComponentClass* ComponentRegistry::find(std::string_view name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second.get();
}

const ComponentClass* ComponentRegistry::find(std::type_index type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}

std::vector<const ComponentClass*> ComponentRegistry::all() const {
    std::vector<const ComponentClass*> out;
    for (auto& [n, c] : byName_) out.push_back(c.get());
    return out;
}

std::string_view fieldName(const Component& c, const void* member) {
    if (const ComponentClass* cls = c.componentClass())
        for (const auto& f : cls->fields)
            if (f.address && f.address(c) == member) return f.name;
    return "?";
}

Json writeFields(const Component& c, const SaveContext& ctx) {
    Json j = Json::object();
    if (const ComponentClass* cls = c.componentClass())
        for (const auto& f : cls->fields) j[f.name] = f.write(c, ctx);
    return j;
}

// Stops at the first error, and fields read before it keep their new values. Fields absent from
// the JSON are left as they were.
bool readFields(Component& c, const Json& fields, LoadContext& ctx, std::string& error) {
    if (!fields.is_object()) { error = "fields: expected an object"; return false; }
    const ComponentClass* cls = c.componentClass();
    for (auto& [name, value] : fields.items()) {
        // A component without a class table has no known fields, so the first key is reported as
        // an error.
        const FieldInfo* f = cls ? cls->field(name) : nullptr;
        if (!f) { error = "field \"" + name + "\": " + std::string(c.className()) + " has no such field"; return false; }
        std::string err;
        if (!f->read(c, value, ctx, err)) { error = "field \"" + name + "\": " + err; return false; }
    }
    return true;
}

GameObject* LoadContext::resolvePath(std::string_view path) const {
    if (path == ".") return root;
    if (path.rfind("./", 0) == 0) return root ? root->findChild(path.substr(2)) : nullptr;
    if (sceneRoots) {
        const size_t slash = path.find('/');
        // For "Player/Gun" slash is 6, the head is "Player" and the rest is "Gun". Without a slash
        // the head is the whole path.
        const std::string_view head = path.substr(0, slash);
        for (GameObject* r : *sceneRoots) {
            if (r->name() != head) continue;
            if (slash == std::string_view::npos) return r;
            // Roots may share a name: if this one has no such child, the search goes on to the
            // next root of that name.
            if (GameObject* o = r->findChild(path.substr(slash + 1))) return o;
        }
        return nullptr;
    }
    return world ? world->findPath(path) : nullptr;
}

namespace detail {
Json writeObjectPath(const GameObject* target, const SaveContext& ctx) {
    if (!target) return nullptr;
    if (ctx.root && target->isDescendantOf(*ctx.root)) {
        if (target == ctx.root) return ".";
        std::string rel;
        // Climbs from the target to the root, putting names in front: "B", then "A/B", which is
        // returned as "./A/B".
        for (const GameObject* o = target; o && o != ctx.root; o = o->parent())
            rel = rel.empty() ? o->name() : o->name() + "/" + rel;
        return "./" + rel;
    }
    return target->path();
}

bool readObjectRef(const Json& j, LoadContext& ctx, std::string& err, std::function<void(GameObject*)> assign,
                   std::string_view componentType) {
    if (j.is_null()) { assign(nullptr); return true; }
    if (!j.is_string()) { err = "expected an object path or null"; return false; }
    std::string path = j.get<std::string>();
    // Copied because ctx.file and ctx.objectPath move on to other objects before the fix-up runs.
    std::string file = ctx.file, where = ctx.objectPath;
    LoadContext* c = &ctx;
    std::string type(componentType);
    // The fix-up keeps a pointer to ctx, so ctx must outlive it. It also reads ctx.root at that
    // time, which lets the root be set after the fields are read.
    ctx.fixups.push_back([c, path, file, where, assign, type]() {
        GameObject* o = c->resolvePath(path);
        if (!o) logError(file, ": ", where, ": reference \"", path, "\" names no object; left empty");
        assign(o);
    });
    return true;
}
void logMissingComponent(const std::string& objectPath) {
    logError("reference to ", objectPath, ": the object lacks the component the field expects; left empty");
}
} // namespace detail

} // namespace engine
