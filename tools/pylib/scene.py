"""Writing scene data: objects, components, the JSON layout of scene, template and clip files,
and keeping the written files in step with their generator. Standard library only.

The layout is one line per object with its components inline and its children indented below
it, so a change to one object is a change to one line of the diff.
"""
import json
import os

EPS = 1e-6  # a position or rotation closer to zero than this is left out

# Keys of an object in the order they are written, whatever order they were set in.
KEY_ORDER = ["name", "tag", "layer", "active", "position", "rotation", "scale", "components", "children"]


def num(v):
    """A number as written: 4 decimals, whole numbers as ints, no negative zero."""
    v = round(float(v), 4)
    if v == 0:
        return 0
    return int(v) if v == int(v) else v


def vec(v):
    return [num(x) for x in v]


def node(name, pos=None, rot=None, scale=None, tag=None, layer=None, active=True, comps=None, kids=None, key=None):
    """An object. A zero position or rotation is left out; `key` names it for resolve()."""
    o = {"name": name}
    if tag:
        o["tag"] = tag
    if layer:
        o["layer"] = layer
    if not active:
        o["active"] = False
    if pos is not None and any(abs(x) > EPS for x in pos):
        o["position"] = vec(pos)
    if rot is not None and any(abs(x) > EPS for x in rot):
        o["rotation"] = vec(rot)
    if scale is not None:
        o["scale"] = vec(scale)
    if comps:
        o["components"] = comps
    if kids:
        o["children"] = kids
    if key:
        o["_key"] = key
    return o


def comp(kind, enabled=True, **fields):
    """A component of a registered class; tuple fields are written as number lists."""
    c = {"type": kind}
    if not enabled:
        c["enabled"] = False
    c["fields"] = {k: (vec(v) if isinstance(v, tuple) else v) for k, v in fields.items()}
    return c


def resolve(roots):
    """Replaces "@self" and "@<key>" strings in component fields by object paths and drops the
    keys, so an object can name another before its place in the tree is known. Returns
    {key: path}."""
    paths = {}

    def path_of(o, parent):
        return o["name"] if not parent else parent + "/" + o["name"]

    def collect(o, parent):
        path = path_of(o, parent)
        if "_key" in o:
            if o["_key"] in paths:
                raise SystemExit("scene: key %s used twice" % o["_key"])
            paths[o["_key"]] = path
        for c in o.get("children", []):
            collect(c, path)

    def fix(o, parent):
        path = path_of(o, parent)
        o.pop("_key", None)
        for c in o.get("components", []):
            fields = c.get("fields", {})
            for k, v in list(fields.items()):
                if isinstance(v, str) and v.startswith("@"):
                    ref = v[1:]
                    if ref == "self":
                        fields[k] = path
                    elif ref in paths:
                        fields[k] = paths[ref]
                    else:
                        raise SystemExit("scene: unknown reference %s in %s" % (v, path))
        for c in o.get("children", []):
            fix(c, path)

    for r in roots:
        collect(r, "")
    for r in roots:
        fix(r, "")
    return paths


def ordered(o):
    rank = {k: i for i, k in enumerate(KEY_ORDER)}
    return {k: o[k] for k in sorted(o, key=lambda k: rank.get(k, len(KEY_ORDER)))}


def dump(value, indent=0):
    """An object on one line, its children indented one per line below it."""
    pad = " " * indent
    if isinstance(value, dict) and "name" in value:
        value = ordered(value)
    if isinstance(value, dict) and "children" in value:
        head = {k: v for k, v in value.items() if k != "children"}
        text = json.dumps(head, separators=(", ", ": "))
        kids = ",\n".join(dump(c, indent + 2) for c in value["children"])
        return pad + text[:-1] + ', "children": [\n' + kids + "\n" + pad + "]}"
    return pad + json.dumps(value, separators=(", ", ": "))


def scene_file(tags=None, settings=None, include=None, objects=()):
    """A scene file: its header entries on lines of their own, then its root objects."""
    lines = ["{"]
    if tags is not None:
        lines.append(' "tags": ' + json.dumps(tags) + ",")
    if settings is not None:
        lines.append(' "settings": ' + json.dumps(settings, separators=(", ", ": ")) + ",")
    if include is not None:
        lines.append(' "include": ' + json.dumps(include) + ",")
    lines.append(' "objects": [')
    lines.append(",\n".join(dump(o, 2) for o in objects))
    lines.append(" ]")
    lines.append("}")
    return "\n".join(lines) + "\n"


def compact_scene_file(objects):
    """A scene file of root objects only, the list opened on the first line (the player's)."""
    return '{"objects": [\n' + ",\n".join(dump(o, 1) for o in objects) + "\n]}\n"


def object_file(o):
    """A template: one object."""
    return dump(o) + "\n"


def clip_file(c):
    return json.dumps(c, indent=1) + "\n"


def sync(root, files, check):
    """Compares {path below root: text} with the files there and returns the paths that differ,
    sorted. Unless `check`, writes those."""
    stale = []
    for rel, text in sorted(files.items()):
        path = os.path.join(root, rel)
        old = None
        if os.path.exists(path):
            with open(path) as f:
                old = f.read()
        if old == text:
            continue
        stale.append(rel)
        if not check:
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "w") as f:
                f.write(text)
    return stale


def run(root, files, argv, tool):
    """A generator's command line: writes the files, or with --check lists the stale ones and
    exits 1. `tool` is the generator's path for the message."""
    check = "--check" in argv
    stale = sync(root, files, check)
    for rel in stale:
        print("stale: %s (run %s)" % (rel, tool) if check else "wrote %s" % rel)
    return 1 if check and stale else 0
