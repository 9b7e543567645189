/*
 * Builds GameObject trees from JSON and writes them back under the same keys. buildObjects calls
 * buildOne for each root; buildOne creates the object, fills it, attaches its components and
 * recurses into its children, adding each object to a shared batch. References met on the way wait
 * in the LoadContext until all roots are built. If any object fails, the whole batch is discarded
 * and no fix-up runs.
 */
#include "engine/core/scene_loader.h"

#include "engine/core/log.h"
#include "engine/core/world.h"

namespace engine {

namespace {

// A missing key is a success and leaves v alone, so the caller's initial value serves as the
// default.
bool readVec3(const Json& o, const char* key, Vec3& v, std::string& err) {
    auto it = o.find(key);
    if (it == o.end()) return true;
    // The Vec3 codec ignores its context, so an empty one will do.
    LoadContext dummy;
    if (!FieldCodec<Vec3>::read(*it, v, dummy, err)) { err = std::string(key) + ": " + err; return false; }
    return true;
}

} // namespace

// Writes members such as tag_ and localPosition_ directly, so the bookkeeping that goes with them
// has to be done by hand here.
struct SceneBuilderAccess {
// On failure the half-built object stays in the batch and ctx.objectPath is not restored; the
// caller must discard the batch and drop the context.
static bool buildOne(World& world, const Json& j, GameObject* parent, LoadContext& ctx, std::vector<GameObject*>& batch,
              std::string& error) {
    if (!j.is_object()) { error = ctx.file + ": " + ctx.objectPath + ": an object must be a JSON object"; return false; }
    auto nameIt = j.find("name");
    if (nameIt == j.end() || !nameIt->is_string()) {
        error = ctx.file + ": " + (ctx.objectPath.empty() ? std::string("(root)") : ctx.objectPath) + ": object without a \"name\"";
        return false;
    }
    GameObject* o = world.allocate(nameIt->get<std::string>());
    // Added before anything below can fail, so a discard finds it. It also puts a parent ahead of
    // its children, which buildObjects relies on to find the root.
    batch.push_back(o);
    const std::string savedPath = ctx.objectPath;
    // A root gives "Player", and its child "Gun" gives "Player/Gun".
    ctx.objectPath = savedPath.empty() ? o->name() : savedPath + "/" + o->name();
    auto fail = [&](const std::string& what) {
        error = ctx.file + ": " + ctx.objectPath + ": " + what;
        return false;
    };
    if (parent) o->setParent(parent, false);
    std::string err;
    if (auto t = j.find("tag"); t != j.end()) {
        if (!t->is_string()) return fail("tag: expected a string");
        const std::string old = o->tag_;
        o->tag_ = t->get<std::string>();
        world.onRetagged(*o, old); // keep the tag index in step, or find-by-tag misses it
    }
    if (auto l = j.find("layer"); l != j.end()) {
        int layer = -1;
        if (!l->is_number_integer() || !readNumber(*l, layer, err) || layer < 0 || layer > 31)
            return fail("layer: expected 0..31");
        o->layer_ = layer;
    }
    if (auto a = j.find("active"); a != j.end()) {
        if (!a->is_boolean()) return fail("active: expected true or false");
        o->activeSelf_ = a->get<bool>();
    }
    // Defaults for absent keys: at the origin, unrotated, at full scale.
    Vec3 p(0), r(0), s(1);
    if (!readVec3(j, "position", p, err) || !readVec3(j, "rotation", r, err) || !readVec3(j, "scale", s, err))
        return fail(err);
    o->localPosition_ = p;
    o->localRotation_ = eulerDegrees(r);
    o->localScale_ = s;
    o->forgetWorldPose(); // written past the setters: no cached pose may outlive them
    if (auto cs = j.find("components"); cs != j.end()) {
        if (!cs->is_array()) return fail("components: expected an array");
        for (const Json& cj : *cs) {
            // Indexing a const Json with a missing key is undefined, so contains must come first.
            if (!cj.is_object() || !cj.contains("type") || !cj["type"].is_string())
                return fail("component without a \"type\"");
            const std::string type = cj["type"].get<std::string>();
            const ComponentClass* cls = ComponentRegistry::global().find(type);
            if (!cls || !cls->create) return fail("component \"" + type + "\": no such component class");
            auto c = cls->create();
            // Set before the fields are read, since readFields finds its table through the
            // component's class.
            c->class_ = cls;
            if (auto e = cj.find("enabled"); e != cj.end()) {
                if (!e->is_boolean()) return fail(type + ": enabled: expected true or false");
                c->enabled_ = e->get<bool>();
            }
            // Ownership passes to the object and c is empty from here on, so the fields are read
            // through raw.
            Component* raw = o->attach(std::move(c));
            if (auto f = cj.find("fields"); f != cj.end())
                if (!readFields(*raw, *f, ctx, err)) return fail(type + ": " + err);
        }
    }
    if (auto ch = j.find("children"); ch != j.end()) {
        if (!ch->is_array()) return fail("children: expected an array");
        for (const Json& cj : *ch)
            if (!buildOne(world, cj, o, ctx, batch, error)) return false;
    }
    // Restored so that the next sibling starts again from the parent's path, not from this
    // object's.
    ctx.objectPath = savedPath;
    return true;
}
};

bool buildObjects(World& world, const std::vector<std::pair<std::string, Json>>& objects, bool templateRoot,
                  std::vector<GameObject*>& batch, std::string& error) {
    LoadContext ctx;
    ctx.world = &world;
    // ctx.sceneRoots points at this local, which must therefore live until the fix-ups have run.
    std::vector<GameObject*> roots;
    // Template copies leave sceneRoots null, so their absolute paths are looked up in the world
    // instead.
    if (!templateRoot) ctx.sceneRoots = &roots;
    batch.clear();
    for (const auto& [file, j] : objects) {
        ctx.file = file;
        ctx.objectPath.clear();
        const size_t before = batch.size();
        if (!SceneBuilderAccess::buildOne(world, j, nullptr, ctx, batch, error)) {
            // Frees the roots built earlier in this call too. The queued fix-ups hold pointers
            // into those objects and must not run after this.
            world.discard(batch);
            batch.clear();
            return false;
        }
        // buildOne adds an object before its children, so the first new entry is the root of this
        // tree.
        if (batch.size() > before) roots.push_back(batch[before]);
        // With several template objects, "./" paths start at the first one.
        if (templateRoot && !ctx.root && batch.size() > before) ctx.root = batch[before];
    }
    // References resolve once every object of the batch exists.
    for (auto& f : ctx.fixups) f();
    return true;
}

Json saveObject(const GameObject& object) {
    // Making the object itself the root gives references inside the subtree "./" paths, which then
    // resolve within a copy.
    SaveContext ctx{&object};
    std::function<Json(const GameObject&)> save = [&](const GameObject& o) {
        Json j;
        j["name"] = o.name();
        j["tag"] = o.tag();
        j["layer"] = o.layer();
        j["active"] = o.activeSelf();
        j["position"] = FieldCodec<Vec3>::write(o.localPosition(), ctx);
        // Written as Euler degrees, the form buildOne passes to eulerDegrees.
        j["rotation"] = FieldCodec<Vec3>::write(o.localEulerAngles(), ctx);
        j["scale"] = FieldCodec<Vec3>::write(o.localScale(), ctx);
        Json comps = Json::array();
        for (auto& c : o.components()) {
            // A component without a class has no type name to write, and buildOne could not create
            // it again.
            if (c->destroyed() || !c->componentClass()) continue;
            // A list of pairs that each start with a string becomes one JSON object, not an array.
            comps.push_back({{"type", c->componentClass()->name}, {"enabled", c->enabled()}, {"fields", writeFields(*c, ctx)}});
        }
        j["components"] = comps;
        Json kids = Json::array();
        for (int i = 0; i < o.childCount(); ++i)
            if (GameObject* ch = o.child(i); ch && !ch->destroyed()) kids.push_back(save(*ch));
        j["children"] = kids;
        return j;
    };
    return save(object);
}

} // namespace engine
