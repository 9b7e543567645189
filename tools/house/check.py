#!/usr/bin/env python3
"""Checks the scene data without the engine: the generated files are current, names and tags
are there, assets exist, openings do not collide, patrol points stand in rooms, stairs are
climbable and every room can be reached. Run by ctest; exit code 1 lists the faults.

    python3 tools/house/check.py
"""
import json
import math
import os
import sys

sys.dont_write_bytecode = True  # ctest runs this in the source tree

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import fixtures as F  # noqa: E402
import generate as G  # noqa: E402
import layout as L  # noqa: E402

ROOT = G.ROOT
CONTENT = os.path.join(ROOT, "content")
EPS = 1e-6

# Component classes the scene data may use, with their fields (the engine's registered names).
COMPONENTS = {
    "BoxCollider": {"center", "size", "isTrigger"},
    "SphereCollider": {"center", "radius", "isTrigger"},
    "CapsuleCollider": {"center", "radius", "height", "direction", "isTrigger"},
    "MeshCollider": {"mesh", "convex", "isTrigger"},
    "Rigidbody": {"mass", "isKinematic", "useGravity", "drag", "angularDrag"},
    "CharacterController": {"height", "radius", "center", "stepOffset", "slopeLimit", "skinWidth"},
    "MeshRenderer": {"mesh", "material", "color", "isStatic", "castShadows", "lightmapIndex", "lightmapScaleOffset"},
    "Light": {"type", "color", "intensity", "range", "spotAngle"},
    "Camera": {"fieldOfView", "nearClipPlane", "farClipPlane", "depth", "clearColor", "clearFlags"},
    "AudioListener": set(),
    "AudioSource": {"clip", "volume", "pitch", "loop", "playOnAwake", "spatialBlend", "minDistance", "maxDistance",
                    "mute"},
    "NavMeshObstacle": {"center", "size", "carve"},
    "NavMeshAgent": {"speed", "angularSpeed", "acceleration", "stoppingDistance", "radius", "height", "baseOffset",
                     "updateRotation", "autoBraking", "isStopped"},
    "ClipPlayer": {"clips", "clip", "playAutomatically"},
}
PRIMITIVES = {"box", "sphere", "cylinder", "capsule", "plane", "quad"}

# The use ray and the enemy play these clips on whatever carries the tag (a room door is also
# locked and unlocked by tag writes, so both room-door tags need all three), and only these
# reactors follow them.
ROOM_DOOR_CLIPS = ("InnerdoorOpen", "InnerdoorClose", "InnerdoorLocked")
DOOR_TAGS = {
    "innerdoorClosed": (ROOM_DOOR_CLIPS, {"OpenCloseDoors", "OpenCloseDoorVind"}),
    "innerdoorLocked": (ROOM_DOOR_CLIPS, {"OpenCloseDoors", "OpenCloseDoorVind"}),
    "smalldoorClosed": (("SmallDoorOpen", "SmallDoorClose"), {"OpenCloseSmallDoors"}),
    "garde1Closed": (("Garde1Open", "Garde1Close"), {"OpenCloseGarde1"}),
}


class Faults:
    def __init__(self):
        self.items = []

    def __call__(self, msg):
        self.items.append(msg)


def read_json(path, fault):
    try:
        with open(path) as f:
            return json.load(f)
    except (OSError, ValueError) as e:
        fault("%s: %s" % (os.path.relpath(path, ROOT), e))
        return None


def walk(objs, parent_path="", parent_active=True):
    for o in objs:
        path = o["name"] if not parent_path else parent_path + "/" + o["name"]
        active = parent_active and o.get("active", True)
        yield path, o, active
        yield from walk(o.get("children", []), path, active)


def load_scene(name, fault):
    main = read_json(os.path.join(CONTENT, "scenes", name + ".json"), fault)
    if main is None:
        return None
    objs = [(name + ".json", o) for o in main.get("objects", [])]
    for inc in main.get("include", []):
        part = read_json(os.path.join(CONTENT, "scenes", inc), fault)
        if part is None:
            continue
        if "parent" not in part:
            objs += [(inc, o) for o in part.get("objects", [])]
            continue
        # grafted under an object of an earlier file, as the engine loads it
        target = find_object([o for _, o in objs], part["parent"])
        if target is None:
            fault("%s: parent %r is not declared before it" % (inc, part["parent"]))
            continue
        target.setdefault("children", []).extend(part.get("objects", []))
    return main, objs


def find_object(roots, path):
    names = path.split("/")
    for o in roots:
        if o["name"] == names[0]:
            if len(names) == 1:
                return o
            found = find_object(o.get("children", []), "/".join(names[1:]))
            if found is not None:
                return found
    return None


# ----------------------------------------------------------------------------- scene checks
def check_generated(fault):
    for tool, files in (("tools/house/generate.py", G.build()[0]), ("tools/house/fixtures.py", F.build())):
        for rel, text in sorted(files.items()):
            try:
                with open(os.path.join(ROOT, rel)) as f:
                    if f.read() != text:
                        fault("%s is stale: run %s" % (rel, tool))
            except OSError:
                fault("%s is missing: run %s" % (rel, tool))
    doc = os.path.join(ROOT, "docs", "house.md")
    if os.path.exists(doc):
        with open(doc) as f:
            text = f.read()
        if G.with_tables(text) != text:
            fault("docs/house.md tables are stale: run tools/house/generate.py")


def own_files():
    """Scene files this tool set writes or owns: their components are checked field by field."""
    files, _ = G.build()
    own = {os.path.relpath(os.path.join(ROOT, rel), os.path.join(CONTENT, "scenes")) for rel in files}
    # "first" and "Menu" are the front end's hand-written scenes now, full of its own components:
    # the engine-side contract test checks them.
    return own


def check_scene(name, names, fault, own=frozenset()):
    loaded = load_scene(name, fault)
    if loaded is None:
        return
    main, roots = loaded
    tags = main.get("tags", [])
    if len(set(tags)) != len(tags):
        fault("%s: duplicate tags in the tag list" % name)
    by_path, active_names = {}, {}
    for src, root in roots:
        for path, o, active in walk([root]):
            where = "%s: %s" % (src, path)
            by_path.setdefault(path, (o, active))
            if active:
                active_names[o["name"]] = active_names.get(o["name"], 0) + 1
            tag = o.get("tag")
            if tag and tag not in tags:
                fault("%s: tag %r is not in %s.json's tag list" % (where, tag, name))
            for comp in o.get("components", []):
                check_component(where, comp, fault, strict=src in own)
            if tag in DOOR_TAGS:
                check_door(where, o, DOOR_TAGS[tag], fault)
    want = names.get(name, {})
    for n in want.get("active", []):
        if n not in active_names:
            fault("%s: no active object named %r" % (name, n))
    for p in want.get("paths", []):
        if p not in by_path:
            fault("%s: no object at %r" % (name, p))
    for p in want.get("inactive", []):
        if p in by_path and by_path[p][1]:
            fault("%s: %r must start switched off" % (name, p))
    if name == "Scene":
        for i in range(1, 17):
            if active_names.get("Nav%d" % i, 0) != 1:
                fault("Scene: Nav%d must exist exactly once" % i)


def check_component(where, comp, fault, strict=True):
    t = comp.get("type")
    if t not in COMPONENTS:
        if strict:
            fault("%s: unknown component %r" % (where, t))
        return  # a game component: the engine-side contract test checks that it is registered
    fields = comp.get("fields", {})
    for f in fields:
        if strict and f not in COMPONENTS[t]:
            fault("%s: %s has no field %r" % (where, t, f))
    if t == "MeshRenderer":
        mesh = fields.get("mesh", "box")
        if mesh not in PRIMITIVES and not os.path.exists(os.path.join(CONTENT, "meshes", mesh + ".obj")):
            fault("%s: mesh %r does not exist" % (where, mesh))
        mat = fields.get("material")
        if mat:
            check_material(where, mat, fault)
    if t == "AudioSource" and fields.get("clip"):
        clip = fields["clip"]
        if not any(os.path.exists(os.path.join(CONTENT, "sounds", clip + ext)) for ext in (".wav", ".ogg")):
            fault("%s: sound %r does not exist under content/sounds" % (where, clip))
    if t == "ClipPlayer":
        for clip in list(fields.get("clips", [])) + ([fields["clip"]] if fields.get("clip") else []):
            if not os.path.exists(os.path.join(CONTENT, "clips", clip + ".json")):
                fault("%s: clip %r does not exist under content/clips" % (where, clip))


def check_door(where, o, rule, fault):
    clips, reactors = rule
    comps = o.get("components", [])
    held = set()
    for c in comps:
        if c.get("type") == "ClipPlayer":
            held.update(c.get("fields", {}).get("clips", []))
    for clip in clips:
        if clip not in held:
            fault("%s: tagged %r but its clip player has no %r" % (where, o["tag"], clip))
    if not any(c.get("type") in reactors for c in comps):
        fault("%s: tagged %r but none of %s follows its clips" % (where, o["tag"], ", ".join(sorted(reactors))))


_materials = {}


def check_material(where, mat, fault):
    if mat not in _materials:
        path = os.path.join(CONTENT, "materials", mat + ".json")
        _materials[mat] = read_json(path, fault) if os.path.exists(path) else None
        m = _materials[mat]
        if m is None:
            fault("%s: material %r does not exist under content/materials" % (where, mat))
        elif m.get("texture") and not os.path.exists(os.path.join(CONTENT, "textures", m["texture"] + ".png")):
            fault("material %s: texture %r does not exist under content/textures" % (mat, m["texture"]))


# ----------------------------------------------------------------------------- layout checks
def room_at(storey, x, z):
    for r in G.rooms_of(storey):
        if r["x0"] < x < r["x1"] and r["z0"] < z < r["z1"]:
            return r
    return None


def inside_clear(r, x, z, margin):
    return r["x0"] + margin <= x <= r["x1"] - margin and r["z0"] + margin <= z <= r["z1"] - margin


def storey_at_height(y):
    for name in ("cellar", "ground", "upper", "attic"):
        if abs(L.STOREYS[name]["floor"] - y) < 0.01:
            return name
    return None


def outdoors_ok(x, z):
    fx0, fz0, fx1, fz1 = L.GROUNDS["fence"]
    if not (fx0 + 1 < x < fx1 - 1 and fz0 + 1 < z < fz1 - 1):
        return False
    return not any(f[1] <= x <= f[3] and f[2] <= z <= f[4] for f in G.building_footprints())


def check_nav_points(fault):
    for name, (x, y, z) in L.NAV_POINTS:
        storey = storey_at_height(y)
        if storey is None:
            fault("%s: y %g is no floor height" % (name, y))
            continue
        r = room_at(storey, x, z)
        if r is None:
            if not (storey == "ground" and outdoors_ok(x, z)):
                fault("%s at (%g, %g, %g) is in no room and not on the grounds" % (name, x, y, z))
            continue
        if r["kind"] == "crawl":
            fault("%s lies in the crawl space %s, where the enemy cannot go" % (name, r["name"]))
        elif not inside_clear(r, x, z, 0.6):
            fault("%s lies within 0.6 m of a wall of %s" % (name, r["name"]))
        elif any(h[0] <= x <= h[2] and h[1] <= z <= h[3] for h in G.holes_of(storey)):
            fault("%s lies over a floor opening" % name)


def check_anchors(fault):
    for name, (x, y, z), _ in L.ROOT_ANCHORS:
        if name.startswith("Hagwen") or name == "TeddyPos" or name == "ObjectResetPoint":
            h = 0.0
        else:
            h = L.RIG_HEIGHT
        floor = [s for s in ("cellar", "ground", "upper", "attic") if -0.01 <= y - L.STOREYS[s]["floor"] <= 1.5]
        if not floor:
            fault("%s: y %g is not just above a floor" % (name, y))
            continue
        storey = floor[0]
        if h and abs(y - L.STOREYS[storey]["floor"] - h) > 0.01:
            fault("%s: the rig anchor must be %g m above the floor" % (name, h))
        r = room_at(storey, x, z)
        if r is None and not (storey == "ground" and outdoors_ok(x, z)):
            fault("%s at (%g, %g, %g) is in no room" % (name, x, y, z))


def check_openings(fault):
    for storey in L.STOREYS:
        runs = G.wall_runs(storey)
        ops = G.openings_of(storey)
        for op in ops:
            hosts = [r for r in runs if r["orient"] == op["orient"] and abs(r["c"] - op["c"]) < EPS
                     and r["a"] - EPS <= op["o0"] and op["o1"] <= r["b"] + EPS]
            if len(hosts) != 1:
                fault("%s: opening %s is not inside one wall" % (storey, op["name"]))
                continue
            run = hosts[0]
            # wall junctions on this line: the run's ends and every wall that meets or crosses it
            # (coordinate along the line, half thickness of the wall standing there)
            junctions = [(run["a"], 0.15), (run["b"], 0.15)] + [
                (r["c"], (L.INTERIOR_WALL if r["kind"] == "int" else L.EXTERIOR_WALL) / 2) for r in runs
                if r["orient"] != op["orient"] and r["a"] - EPS <= op["c"] <= r["b"] + EPS]
            if any(op["o0"] - half - 0.05 < j < op["o1"] + half + 0.05 for j, half in junctions):
                fault("%s: opening %s is closer than 5 cm to a wall that meets its wall" % (storey, op["name"]))
            height = L.STOREYS[storey]["height"]
            if op["y1"] > height - 0.1:
                fault("%s: opening %s reaches the ceiling" % (storey, op["name"]))
            if op["kind"] in ("door", "gate") and (op["width"] < 1.1 - EPS or op["height"] < 3.0 - EPS):
                fault("%s: door %s is smaller than 1.1 x 3.0 m (the standing player is 2.76 m)" % (storey, op["name"]))
            if op["kind"] == "crawl" and (op["width"] < 1.2 - EPS or op["height"] < 2.0 - EPS):
                fault("%s: crawl opening %s is smaller than 1.2 x 2.0 m" % (storey, op["name"]))
        for i, a in enumerate(ops):
            for b in ops[i + 1:]:
                if a["orient"] == b["orient"] and abs(a["c"] - b["c"]) < EPS and \
                        a["o0"] < b["o1"] + 0.3 and b["o0"] < a["o1"] + 0.3:
                    fault("%s: openings %s and %s overlap or stand closer than 0.3 m" % (storey, a["name"], b["name"]))
    for r in L.ROOMS:
        h = L.CRAWL_HEIGHT if r["kind"] == "crawl" else L.STOREYS[r["storey"]]["height"]
        need = 1.9 if r["kind"] == "crawl" else 2.9
        if h < need:
            fault("%s is only %g m high" % (r["name"], h))


def check_stairs(fault):
    for s in L.STAIRS:
        rise = L.STOREYS[s["upper"]]["floor"] - L.STOREYS[s["lower"]]["floor"]
        run = (s["z1"] - s["z0"]) if s["rise"] in "NS" else (s["x1"] - s["x0"])
        width = (s["x1"] - s["x0"]) if s["rise"] in "NS" else (s["z1"] - s["z0"])
        steps = round(rise / L.STEP_RISE)
        if abs(steps * L.STEP_RISE - rise) > 1e-6:
            fault("%s: rise %g is not a whole number of 0.2 m steps" % (s["name"], rise))
        if run / steps < 0.25:
            fault("%s: treads of %.2f m are too short" % (s["name"], run / steps))
        if math.degrees(math.atan2(rise, run)) > 40:
            fault("%s: steeper than 40 degrees" % s["name"])
        if width < 1.2:
            fault("%s: narrower than 1.2 m" % s["name"])


def reach_graph():
    """Room graph: (edges the enemy can walk, edges only the player can use)."""
    walk, player_only = {}, {}

    def link(graph, a, b):
        graph.setdefault(a, set()).add(b)
        graph.setdefault(b, set()).add(a)

    for d in L.DOORS:
        r = G.room_named(d["room"])
        o, c, _, _ = G.side_line(r, d["side"])
        step = 0.3 if d["side"] in "NE" else -0.3
        x, z = (d["at"], c + step) if o == "h" else (c + step, d["at"])
        other = room_at(r["storey"], x, z)
        # the playhouse stands inside the attic's west room
        if other is None and r["storey"] == "playhouse":
            other = room_at("attic", x, z)
        b = other["name"] if other else "outside"
        link(walk if d["kind"] != "crawl" else player_only, r["name"], b)
    for s in L.STAIRS:
        fwd = s["rise"] in "NE"
        if s["rise"] in "NS":
            x, z_lo, z_hi = (s["x0"] + s["x1"]) / 2, (s["z0"] - 0.3 if fwd else s["z1"] + 0.3), \
                (s["z1"] + 0.3 if fwd else s["z0"] - 0.3)
            lo, hi = room_at(s["lower"], x, z_lo), room_at(s["upper"], x, z_hi)
        else:
            z, x_lo, x_hi = (s["z0"] + s["z1"]) / 2, (s["x0"] - 0.3 if fwd else s["x1"] + 0.3), \
                (s["x1"] + 0.3 if fwd else s["x0"] - 0.3)
            lo, hi = room_at(s["lower"], x_lo, z), room_at(s["upper"], x_hi, z)
        if lo and hi:
            link(walk, lo["name"], hi["name"])
    for w in L.WINDOWS:
        if w["name"] == "ClimbWindow":
            link(player_only, w["room"], "outside")
    return walk, player_only


def reachable(graph, start, extra=None):
    seen, todo = {start}, [start]
    while todo:
        n = todo.pop()
        for m in graph.get(n, set()) | (extra.get(n, set()) if extra else set()):
            if m not in seen:
                seen.add(m)
                todo.append(m)
    return seen


def check_reach(fault):
    walk, player_only = reach_graph()
    start = G.room_named("Bedroom1")["name"]
    player = reachable(walk, start, player_only)
    enemy = reachable(walk, "CellarHall")
    for r in L.ROOMS:
        if r["name"] not in player:
            fault("the player cannot reach %s" % r["name"])
        if r["kind"] != "crawl" and r["name"] not in enemy:
            fault("the enemy cannot reach %s" % r["name"])
    if "outside" not in enemy:
        fault("the enemy cannot reach the grounds")


def main():
    fault = Faults()
    names = read_json(os.path.join(ROOT, "tests", "content", "scene_names.json"), fault) or {}
    check_generated(fault)
    build = read_json(os.path.join(CONTENT, "build.json"), fault) or {}
    if build.get("scenes") != ["first", "Menu", "Scene", "EndScene"]:
        fault("content/build.json must list first, Menu, Scene, EndScene")
    own = own_files()
    for scene in build.get("scenes", []):
        check_scene(scene, names, fault, own)
    check_nav_points(fault)
    check_anchors(fault)
    check_openings(fault)
    check_stairs(fault)
    check_reach(fault)
    for f in fault.items:
        print("check.py:", f)
    print("check.py: %s" % ("%d fault(s)" % len(fault.items) if fault.items else "scene data is consistent"))
    return 1 if fault.items else 0


if __name__ == "__main__":
    sys.exit(main())
