#!/usr/bin/env python3
"""Builds the game scene "Scene" (split by area) and the ending scene "EndScene" from layout.py.

    python3 tools/house/generate.py           writes content/scenes/Scene.json, Scene/*.json,
                                              EndScene.json, docs/house-*.png and the generated
                                              tables in docs/house.md
    python3 tools/house/generate.py --check   exits 1 when a committed file differs
    python3 tools/house/generate.py --own-includes   Scene.json without the includes it did not make

Hand-made objects belong in their own files under content/scenes/Scene/: list them in
Scene.json's "include" and the generator keeps them. Objects that must live inside a generated
parent (the contents of an item-placement set, say) go in tools/house/attach/*.json as
{"attach": [{"parent": "Sets/OP1", "objects": [...]}]}; they are spliced in on every run.
Standard library only; the output is byte-identical from run to run.
"""
import glob
import json
import math
import os
import sys

sys.dont_write_bytecode = True  # ctest runs this in the source tree

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, "..", "pylib"))

import layout as L  # noqa: E402
from png import Canvas, text_width  # noqa: E402
from scene import node, num, scene_file, sync, vec  # noqa: E402

EPS = 1e-6
GLASS_LAYER = 10   # the enemy's sight line ignores layer 10: she sees through windows
RAIL_WALL = 0.15   # stair enclosures and rails
PLACEHOLDER_CAMERA = True  # a "Main Camera" until an included file (the player rig) brings its own


# ----------------------------------------------------------------------------- components
def box_collider(trigger=False, size=(1, 1, 1)):
    f = {"size": vec(size)}
    if trigger:
        f["isTrigger"] = True
    return {"type": "BoxCollider", "fields": f}


def mesh_renderer(mesh, material):
    return {"type": "MeshRenderer", "fields": {"mesh": mesh, "material": material, "isStatic": True}}


def audio_source(clip, volume, min_d, max_d, spatial=1):
    return {"type": "AudioSource", "fields": {"clip": clip, "volume": num(volume), "loop": True, "playOnAwake": True,
                                              "spatialBlend": num(spatial), "minDistance": num(min_d),
                                              "maxDistance": num(max_d)}}


def point_light(color, intensity, rng):
    return {"type": "Light", "fields": {"type": 1, "color": vec(color), "intensity": num(intensity), "range": num(rng)}}


def box(name, lo, hi, material=None, collider=True, tag=None, layer=None, trigger=False):
    c = [(lo[i] + hi[i]) / 2 for i in range(3)]
    s = [hi[i] - lo[i] for i in range(3)]
    if min(s) <= EPS:
        raise ValueError("%s: empty box %s %s" % (name, lo, hi))
    comps = []
    if collider:
        comps.append(box_collider(trigger))
    if material:
        comps.append(mesh_renderer("box", material))
    return node(name, c, None, s, tag, layer, comps=comps)


# ----------------------------------------------------------------------------- rectangles
def rect_minus(rect, holes):
    """rect and holes are (x0, z0, x1, z1); returns rectangles covering rect minus the holes,
    merged row by row (few pieces, stable order)."""
    x0, z0, x1, z1 = rect
    hs = [(max(h[0], x0), max(h[1], z0), min(h[2], x1), min(h[3], z1)) for h in holes]
    hs = [h for h in hs if h[0] < h[2] - EPS and h[1] < h[3] - EPS]
    if not hs:
        return [rect]
    xs = sorted({x0, x1, *[h[0] for h in hs], *[h[2] for h in hs]})
    zs = sorted({z0, z1, *[h[1] for h in hs], *[h[3] for h in hs]})

    def covered(cx, cz):
        return any(h[0] - EPS <= cx <= h[2] + EPS and h[1] - EPS <= cz <= h[3] + EPS for h in hs)

    rows = []
    for j in range(len(zs) - 1):
        cz = (zs[j] + zs[j + 1]) / 2
        runs, start = [], None
        for i in range(len(xs) - 1):
            cx = (xs[i] + xs[i + 1]) / 2
            free = not covered(cx, cz)
            if free and start is None:
                start = xs[i]
            if not free and start is not None:
                runs.append((start, xs[i]))
                start = None
        if start is not None:
            runs.append((start, xs[-1]))
        rows.append((zs[j], zs[j + 1], runs))
    # merge equal runs of neighbouring rows into taller rectangles
    out, open_ = [], {}
    for za, zb, runs in rows:
        nxt = {}
        for r in runs:
            if r in open_:
                nxt[r] = (open_[r][0], zb)
            else:
                nxt[r] = (za, zb)
        for r, (za0, zb0) in open_.items():
            if r not in nxt:
                out.append((r[0], za0, r[1], zb0))
        open_ = nxt
    for r, (za0, zb0) in open_.items():
        out.append((r[0], za0, r[1], zb0))
    return sorted(out, key=lambda q: (q[1], q[0]))


# ----------------------------------------------------------------------------- the plan record
class Plan:
    """2D shapes per storey for the pictures and the checks."""

    def __init__(self):
        self.shapes = {}  # storey -> list of (kind, x0, z0, x1, z1, label)

    def add(self, storey, kind, x0, z0, x1, z1, label=""):
        self.shapes.setdefault(storey, []).append((kind, min(x0, x1), min(z0, z1), max(x0, x1), max(z0, z1), label))


# ----------------------------------------------------------------------------- the house
def rooms_of(storey):
    return [r for r in L.ROOMS if r["storey"] == storey]


def room_named(name):
    for r in L.ROOMS:
        if r["name"] == name:
            return r
    raise KeyError("no room " + name)


def side_line(r, side):
    """(orientation, coordinate, start, end): "h" lines run along x at z = coordinate."""
    if side == "S":
        return ("h", r["z0"], r["x0"], r["x1"])
    if side == "N":
        return ("h", r["z1"], r["x0"], r["x1"])
    if side == "W":
        return ("v", r["x0"], r["z0"], r["z1"])
    if side == "E":
        return ("v", r["x1"], r["z0"], r["z1"])
    raise ValueError("bad side " + side)


def rooms_on_line(rooms, orient, c, p, q):
    """Rooms with an edge covering [p, q] on the line; side -1: the room lies below the line."""
    out = []
    for r in rooms:
        if orient == "h":
            a, b, lo, hi = r["x0"], r["x1"], r["z0"], r["z1"]
        else:
            a, b, lo, hi = r["z0"], r["z1"], r["x0"], r["x1"]
        if a <= p + EPS and q <= b + EPS:
            if abs(hi - c) < EPS:
                out.append((r, -1))
            elif abs(lo - c) < EPS:
                out.append((r, 1))
    return out


def wall_material(r):
    return r.get("walls") or L.STOREYS[r["storey"]]["interior"]


def wall_runs(storey):
    """Every wall run of a storey: dicts with orient, c, a, b, kind ("int"/"ext"), side, rooms."""
    rooms = rooms_of(storey)
    lines = {}
    for r in rooms:
        for side in "SNWE":
            o, c, a, b = side_line(r, side)
            lines.setdefault((o, num(c)), set()).update((a, b))
    runs = []
    for (o, c) in sorted(lines):
        pts = sorted(lines[(o, c)])
        cur = None
        for p, q in zip(pts, pts[1:]):
            rs = rooms_on_line(rooms, o, c, p, q)
            if not rs:
                cur = None
                continue
            sides = sorted(s for _, s in rs)
            if len(rs) > 2 or (len(rs) == 2 and sides != [-1, 1]):
                raise ValueError("%s: rooms overlap on line %s=%s at %s..%s" % (storey, o, c, p, q))
            if len(rs) == 2:
                kind, side = "int", 0
                faces = {sd: wall_material(r) for r, sd in rs}
                mat = faces[-1] if faces[-1] == faces[1] else None
            else:
                kind, side, mat = "ext", rs[0][1], wall_material(rs[0][0])
                faces = None
            names = tuple(sorted(r["name"] for r, _ in rs))
            # one run per pair of rooms: a wall box stays within the rooms it faces, where the
            # renderer lights it
            if cur and cur["kind"] == kind and cur["side"] == side and cur["rooms"] == names and abs(cur["b"] - p) < EPS:
                cur["b"] = q
            else:
                cur = dict(storey=storey, orient=o, c=c, a=p, b=q, kind=kind, side=side, mat=mat, faces=faces,
                           rooms=names)
                runs.append(cur)
    return runs


def openings_of(storey):
    """Doors and windows of a storey with their line and interval."""
    out = []
    for d in L.DOORS:
        r = room_named(d["room"])
        if r["storey"] != storey:
            continue
        o, c, _, _ = side_line(r, d["side"])
        out.append(dict(d, orient=o, c=c, o0=d["at"] - d["width"] / 2, o1=d["at"] + d["width"] / 2,
                        y0=0.0, y1=d["height"], window=False))
    for w in L.WINDOWS:
        r = room_named(w["room"])
        if r["storey"] != storey:
            continue
        o, c, _, _ = side_line(r, w["side"])
        out.append(dict(w, kind="window", orient=o, c=c, o0=w["at"] - w["width"] / 2, o1=w["at"] + w["width"] / 2,
                        y0=w["sill"], y1=w["sill"] + w["height"], window=True))
    return out


def run_openings(run, openings):
    return sorted([op for op in openings if op["orient"] == run["orient"] and abs(op["c"] - run["c"]) < EPS
                   and run["a"] - EPS <= op["o0"] and op["o1"] <= run["b"] + EPS], key=lambda op: op["o0"])


def wall_box(name, orient, c, p, q, t0, t1, y0, y1, material, collider=True, layer=None):
    """A box along a line: [p, q] along it, [c + t0, c + t1] across it, [y0, y1] up."""
    if orient == "h":
        return box(name, (p, y0, c + t0), (q, y1, c + t1), material, collider, layer=layer)
    return box(name, (c + t0, y0, p), (c + t1, y1, q), material, collider, layer=layer)


def plan_rect(orient, c, p, q, t0, t1):
    if orient == "h":
        return (p, c + t0, q, c + t1)
    return (c + t0, p, c + t1, q)


def build_walls(storey, plan):
    st = L.STOREYS[storey]
    floor, height = st["floor"], st["height"]
    ceiling = st.get("ceiling", False)
    objs = []
    openings = openings_of(storey)
    labels = {}
    for run in wall_runs(storey):
        o, c = run["orient"], run["c"]
        ops = run_openings(run, openings)
        def corner(x):
            """An outside corner: no other room touches the run's end (a tunnel meets a wall)."""
            return not any(r["name"] not in run["rooms"] and r["x0"] - EPS <= x <= r["x1"] + EPS
                           and r["z0"] - EPS <= c <= r["z1"] + EPS for r in rooms_of(storey))

        label = "_".join(run["rooms"]) if run["kind"] == "int" else run["rooms"][0] + "_" + \
            {("h", -1): "N", ("h", 1): "S", ("v", -1): "E", ("v", 1): "W"}[(o, run["side"])]
        labels[label] = labels.get(label, 0) + 1
        if labels[label] > 1:
            label += "_%d" % labels[label]
        # pieces: (p, q, y0, y1) relative to the floor
        pieces, cursor = [], run["a"]
        for op in ops:
            if op["o0"] > cursor + EPS:
                pieces.append((cursor, op["o0"], 0.0, height))
            if op["y0"] > EPS:
                pieces.append((op["o0"], op["o1"], 0.0, op["y0"]))
            if op["y1"] < height - EPS:
                pieces.append((op["o0"], op["o1"], op["y1"], height))
            cursor = op["o1"]
        if run["b"] > cursor + EPS:
            pieces.append((cursor, run["b"], 0.0, height))
        for i, (p, q, y0, y1) in enumerate(pieces):
            name = "Wall%s%s" % (label, "" if len(pieces) == 1 else ".%d" % (i + 1))
            if run["kind"] == "int":
                t = L.INTERIOR_WALL / 2
                if run["mat"]:
                    objs.append(wall_box(name, o, c, p, q, -t, t, floor + y0, floor + y1, run["mat"]))
                else:
                    # two rooms of different finish: a skin for each, so every room keeps its own
                    objs.append(wall_box(name, o, c, p, q, -t, 0, floor + y0, floor + y1, run["faces"][-1]))
                    objs.append(wall_box(name + "Back", o, c, p, q, 0, t, floor + y0, floor + y1, run["faces"][1]))
                plan.add(storey, "wall" if y0 < EPS else "lintel", *plan_rect(o, c, p, q, -t, t))
                continue
            half = L.EXTERIOR_WALL / 2
            inner = (-half, 0) if run["side"] == -1 else (0, half)
            outer = (0, half) if run["side"] == -1 else (-half, 0)
            objs.append(wall_box(name, o, c, p, q, inner[0], inner[1], floor + y0, floor + y1, run["mat"]))
            # the facade skin also covers the slab edge below and, under a roof, above; h-runs
            # close the corners
            lo = floor + y0 - (L.SLAB if y0 < EPS and st.get("skirt", True) else 0)
            hi = floor + y1 + (L.SLAB if ceiling and y1 > height - EPS else 0)
            pp = p - (half if o == "h" and abs(p - run["a"]) < EPS and corner(run["a"]) else 0)
            qq = q + (half if o == "h" and abs(q - run["b"]) < EPS and corner(run["b"]) else 0)
            objs.append(wall_box(name + "Out", o, c, pp, qq, outer[0], outer[1], lo, hi, st["exterior"]))
            plan.add(storey, "wall" if y0 < EPS else "lintel", *plan_rect(o, c, p, q, -half, half))
        for op in ops:
            t = (L.INTERIOR_WALL if run["kind"] == "int" else L.EXTERIOR_WALL) / 2
            plan.add(storey, OPENING_KINDS[op["kind"]], *plan_rect(o, c, op["o0"], op["o1"], -t, t), op["name"])
            if not op["window"]:
                objs += door_frame(op, o, c, t, floor, height)
            if op.get("glass"):
                objs.append(wall_box(op["name"] + "Glass", o, c, op["o0"], op["o1"], -0.02, 0.02,
                                     floor + op["y0"], floor + op["y1"], "glass", layer=GLASS_LAYER))
            if op.get("navblock"):
                size = [op["width"], op["height"], 0.8] if o == "h" else [0.8, op["height"], op["width"]]
                pos = (op["at"], floor + op["height"] / 2, c) if o == "h" else (c, floor + op["height"] / 2, op["at"])
                objs.append(node(op["name"] + "NavBlock", pos, comps=[
                    {"type": "NavMeshObstacle", "fields": {"size": vec(size), "carve": True}}]))
    return objs


OPENING_KINDS = {"door": "door", "crawl": "crawldoor", "gate": "gate", "window": "window"}
FRAME = 0.1          # width of a door casing
FRAME_PROUD = 0.03   # how far it stands off the wall


def door_frame(op, o, c, t, floor, height):
    """Painted casings round a doorway on both faces of its wall, so the opening reads against
    the wall in the dark. Looks only: no collider narrows the way or changes the navigation."""
    out = []
    top = min(op["y1"] + FRAME, height)
    for face, (t0, t1) in (("A", (-t - FRAME_PROUD, -t)), ("B", (t, t + FRAME_PROUD))):
        name = "%sFrame%s" % (op["name"], face)
        out.append(wall_box(name + "L", o, c, op["o0"] - FRAME, op["o0"], t0, t1, floor, floor + top, "door_frame",
                            collider=False))
        out.append(wall_box(name + "R", o, c, op["o1"], op["o1"] + FRAME, t0, t1, floor, floor + top, "door_frame",
                            collider=False))
        if op["y1"] < height - EPS:
            out.append(wall_box(name + "Top", o, c, op["o0"], op["o1"], t0, t1, floor + op["y1"], floor + top,
                                "door_frame", collider=False))
    return out


def holes_of(storey):
    hs = [(s["x0"], s["z0"], s["x1"], s["z1"]) for s in L.STAIRS if s["upper"] == storey]
    hs += [(h["x0"], h["z0"], h["x1"], h["z1"]) for h in L.HOLES if h["storey"] == storey]
    return hs


def holes_of_above(floor_y):
    """Openings in any floor slab whose top is at floor_y."""
    return [h for name, st in L.STOREYS.items() if abs(st["floor"] - floor_y) < EPS for h in holes_of(name)]


def room_lights(r):
    st = L.STOREYS[r["storey"]]
    lights = r.get("light", {})
    if lights is None or st.get("light") is None and not r.get("light"):
        return []
    lamps = lights if isinstance(lights, list) else [lights]
    out = []
    w, d = r["x1"] - r["x0"], r["z1"] - r["z0"]
    for i, s in enumerate(lamps):
        x, z = s.get("at", ((r["x0"] + r["x1"]) / 2, (r["z0"] + r["z1"]) / 2))
        rng = s.get("range", max(w, d) * (0.55 if len(lamps) > 1 else 0.75) + 2.5)
        y = st["floor"] + (L.CRAWL_HEIGHT if r["kind"] == "crawl" else st["height"]) - (0.45 if r["kind"] == "crawl" else 0.7)
        # the lamp itself hangs on a cord from the ceiling: a light the player can see and head for
        top = st["floor"] + (L.CRAWL_HEIGHT if r["kind"] == "crawl" else st["height"])
        cord = top - y - 0.1
        # a glowing shade (a cylinder: a sphere costs ten times the triangles in every view)
        lamp = [node("Shade", (0, 0.02, 0), scale=(0.32, 0.08, 0.32),
                     comps=[{"type": "MeshRenderer", "fields": {"mesh": "cylinder", "material": "lamp_glow",
                                                                 "isStatic": True}}])]
        if cord > 0.05:
            lamp.append(node("Cord", (0, 0.1 + cord / 2, 0), scale=(0.02, cord, 0.02),
                             comps=[mesh_renderer("box", "silhouette")]))
        out.append(node("Light" if len(lamps) == 1 else "Light%d" % (i + 1), (x, y, z),
                        comps=[point_light(s.get("color", st["light"]), s.get("intensity", st["intensity"]), rng)],
                        kids=lamp))
    return out


def ceiling_veneers(r, y):
    """Under another storey's floor a room would see the boards' underside: a plaster skin
    below the slab, as light as a ceiling should be (looks only)."""
    out = []
    above = [(o["x0"], o["z0"], o["x1"], o["z1"]) for o in L.ROOMS
             if abs(L.STOREYS[o["storey"]]["floor"] - (y + L.SLAB)) < EPS and o.get("floor", True)]
    for a in above:
        q0 = (max(a[0], r["x0"]), max(a[1], r["z0"]), min(a[2], r["x1"]), min(a[3], r["z1"]))
        if q0[2] - q0[0] < 0.15 or q0[3] - q0[1] < 0.15:
            continue
        for q in rect_minus(q0, holes_of_above(y + L.SLAB)):
            if min(q[2] - q[0], q[3] - q[1]) < 0.15:
                continue
            out.append(box("CeilingSkin", (q[0], y - 0.01, q[1]), (q[2], y, q[3]), "ceiling_plaster", collider=False))
    return out


def build_room(r, plan):
    st = L.STOREYS[r["storey"]]
    floor = st["floor"]
    kids = []
    rect = (r["x0"], r["z0"], r["x1"], r["z1"])
    plan.add(r["storey"], "crawl" if r["kind"] == "crawl" else "room", *rect, r["name"])
    if r.get("floor", True):
        mat = r.get("floor_mat") or st["floor_mat"]
        for q in rect_minus(rect, holes_of(r["storey"])):
            if min(q[2] - q[0], q[3] - q[1]) < 0.15:
                continue  # a sliver under a wall
            kids.append(box("Golv", (q[0], floor - L.SLAB, q[1]), (q[2], floor, q[3]), mat, tag="golv"))
        for h in holes_of(r["storey"]):
            q = (max(h[0], rect[0]), max(h[1], rect[1]), min(h[2], rect[2]), min(h[3], rect[3]))
            if q[0] < q[2] - EPS and q[1] < q[3] - EPS:
                plan.add(r["storey"], "hole", *q)
    if r["kind"] == "crawl":
        # between the wall faces, so its underside meets no lintel face
        y, i = floor + L.CRAWL_HEIGHT, L.INTERIOR_WALL / 2
        kids.append(box("Ceiling", (rect[0] + i, y, rect[1] + i), (rect[2] - i, y + L.SLAB, rect[3] - i), wall_material(r)))
    elif st.get("ceiling"):
        y = floor + st["height"]
        kids.append(box("Ceiling", (rect[0], y, rect[1]), (rect[2], y + L.SLAB, rect[3]), st["interior"]))
    else:
        # where no room's floor slab lies above (the tunnel under the yard) the room gets its own
        # slab, hung under the ground's so their faces do not meet
        y = floor + st["height"]
        above = [(o["x0"], o["z0"], o["x1"], o["z1"]) for o in L.ROOMS
                 if abs(L.STOREYS[o["storey"]]["floor"] - (y + L.SLAB)) < EPS and o.get("floor", True)]
        for q in rect_minus(rect, above + holes_of_above(y + L.SLAB)):
            if min(q[2] - q[0], q[3] - q[1]) < 0.15:
                continue
            kids.append(box("Ceiling", (q[0], y - L.SLAB, q[1]), (q[2], y, q[3]), st["interior"]))
        kids += ceiling_veneers(r, y)
    kids += room_lights(r)
    return node(r["name"], kids=kids)


def build_stair(s, plan):
    lo, hi = L.STOREYS[s["lower"]], L.STOREYS[s["upper"]]
    rise = hi["floor"] - lo["floor"]
    steps = int(round(rise / L.STEP_RISE))
    along_z = s["rise"] in "NS"
    a0, a1 = (s["z0"], s["z1"]) if along_z else (s["x0"], s["x1"])
    w0, w1 = (s["x0"], s["x1"]) if along_z else (s["z0"], s["z1"])
    run, width = a1 - a0, w1 - w0
    forward = s["rise"] in "NE"          # climbing toward +z / +x
    tread, riser = run / steps, rise / steps
    kids = []

    def along(t):                         # distance from the low end -> coordinate
        return a0 + t if forward else a1 - t

    def span_box(name, t0, t1, y0, y1, material, collider):
        p, q = sorted((along(t0), along(t1)))
        if along_z:
            return box(name, (w0, y0, p), (w1, y1, q), material, collider)
        return box(name, (p, y0, w0), (q, y1, w1), material, collider)

    for i in range(steps):
        top = lo["floor"] + (i + 1) * riser
        kids.append(span_box("Step%d" % (i + 1), i * tread, (i + 1) * tread, top - riser, top, "stairs_wood", False))
    # the ramp under the steps: its top passes through the low and the high end
    theta = math.atan2(rise, run)
    th = 0.2
    length = math.hypot(run, rise)
    mid_t, mid_y = run / 2 + math.sin(theta) * th / 2, lo["floor"] + rise / 2 - math.cos(theta) * th / 2
    yaw = {"N": 0, "S": 180, "E": 90, "W": -90}[s["rise"]]
    if along_z:
        pos = ((w0 + w1) / 2, mid_y, along(mid_t))
    else:
        pos = (along(mid_t), mid_y, (w0 + w1) / 2)
    kids.append(node("StairColliderC", pos, (-math.degrees(theta), yaw, 0), (width, th, length), tag="golv",
                     comps=[box_collider()]))
    for storey, side, h in s["walls"]:
        st = L.STOREYS[storey]
        wall_h = h if h is not None else st["height"]
        o, c, p, q = side_line(s, side)
        # just outside the footprint: rails stand on the floor, not over the hole, and the
        # walls keep clear of the steps; side walls run on to close the corners
        t0, t1 = (-RAIL_WALL, 0) if side in "SW" else (0, RAIL_WALL)
        if (side in "WE") == along_z:
            p, q = p - RAIL_WALL, q + RAIL_WALL
        mat = "rail_wood" if h is not None else st["interior"]
        kids.append(wall_box("%s%s%s" % ("Rail" if h is not None else "StairWall", storey.capitalize(), side),
                             o, c, p, q, t0, t1, st["floor"], st["floor"] + wall_h, mat))
        plan.add(storey, "rail" if h is not None else "wall", *plan_rect(o, c, p, q, t0, t1))
    for storey in (s["lower"], s["upper"]):
        plan.add(storey, "stair", s["x0"], s["z0"], s["x1"], s["z1"], "%s %s" % (s["name"], s["rise"]))
    return node(s["name"], kids=kids)


def roof(shape, material):
    """A gable roof of two slabs over shape's rectangle plus stepped gable ends."""
    x0, z0, x1, z1 = shape["x0"], shape["z0"], shape["x1"], shape["z1"]
    ov, base, rise, th = shape["overhang"], shape["base"], shape["rise"], 0.2
    along_x = shape["ridge"] == "x"
    half = (z1 - z0) / 2 if along_x else (x1 - x0) / 2
    phi = math.atan2(rise, half)
    ye = base - ov * math.tan(phi)
    span = half + ov
    length = math.hypot(span, rise + ov * math.tan(phi))
    kids = []
    for k, sign in enumerate((1, -1)):
        # slab from the eave on the low side (sign 1: south or west) up to the ridge
        mid_h = span / 2 - math.sin(phi) * th / 2 * -1
        mid_y = (ye + base + rise) / 2 - math.cos(phi) * th / 2
        if along_x:
            zc = (z0 - ov + mid_h) if sign == 1 else (z1 + ov - mid_h)
            pos = ((x0 + x1) / 2, mid_y, zc)
            rot = (-math.degrees(phi), 0 if sign == 1 else 180, 0)
            scale = (x1 - x0 + 2 * ov, th, length)
        else:
            xc = (x0 - ov + mid_h) if sign == 1 else (x1 + ov - mid_h)
            pos = (xc, mid_y, (z0 + z1) / 2)
            rot = (-math.degrees(phi), 90 if sign == 1 else -90, 0)
            scale = (z1 - z0 + 2 * ov, th, length)
        kids.append(node("RoofSlab%d" % (k + 1), pos, rot, scale, comps=[mesh_renderer("box", material)]))
    bands = 12
    for end, e in (("A", x0 if along_x else z0), ("B", x1 if along_x else z1)):
        for b in range(bands):
            y0 = base + b * rise / bands
            y1 = base + (b + 1) * rise / bands
            w = half * (1 - (b + 0.5) / bands)
            mid = (z0 + z1) / 2 if along_x else (x0 + x1) / 2
            if along_x:
                lo_, hi_ = (e - 0.15, y0, mid - w), (e + 0.15, y1, mid + w)
            else:
                lo_, hi_ = (mid - w, y0, e - 0.15), (mid + w, y1, e + 0.15)
            kids.append(box("Gable%s%d" % (end, b + 1), lo_, hi_, shape.get("gable", "wall_exterior"), collider=False))
    return node(shape["name"], kids=kids)


# ----------------------------------------------------------------------------- grounds
class Lcg:
    """A fixed pseudo-random sequence (the tree scatter must not change between Python versions)."""

    def __init__(self, seed):
        self.s = seed & 0xFFFFFFFF

    def next(self):
        self.s = (1664525 * self.s + 1013904223) & 0xFFFFFFFF
        return self.s / 4294967296.0


def building_footprints():
    """Outer faces of every building standing on the ground (house, garage, outhouse)."""
    out = []
    groups = {"house": [r for r in L.ROOMS if r["storey"] in ("ground",)],
              "garage": rooms_of("garage"), "outhouse": rooms_of("outhouse")}
    h = L.EXTERIOR_WALL / 2
    for name in ("house", "garage", "outhouse"):
        rs = groups[name]
        out.append((name, min(r["x0"] for r in rs) - h, min(r["z0"] for r in rs) - h,
                    max(r["x1"] for r in rs) + h, max(r["z1"] for r in rs) + h))
    return out


def tree(name, x, z, scale, collider):
    h = 4.0 * scale
    trunk = node("Trunk", (x, h / 2, z), None, (0.45 * scale, h / 2, 0.45 * scale),
                 comps=([box_collider(size=(1, 2, 1))] if collider else []) + [mesh_renderer("cylinder", "tree_bark")])
    crown = node("Crown", (x, h + 1.2 * scale, z), None, (3.2 * scale, 3.8 * scale, 3.2 * scale),
                 comps=[mesh_renderer("sphere", "tree_leaves")])
    return node(name, kids=[trunk, crown])


def build_grounds(plan):
    g = L.GROUNDS
    kids = []
    foot = building_footprints()
    well = g["well"]
    wi = well["inner"] / 2
    shaft = (well["x"] - wi, well["z"] - wi, well["x"] + wi, well["z"] + wi)
    gravel = [(x0, z0, x1, z1) for _, x0, z0, x1, z1 in g["gravel"]]
    holes = [f[1:] for f in foot] + gravel + [shaft]
    terrain = node("TerrainPieces", kids=[
        box("Terrain", (q[0], -L.SLAB, q[1]), (q[2], 0, q[3]), "grass", tag="Terrain")
        for q in rect_minus(g["terrain"], holes)])
    kids.append(terrain)
    kids.append(node("Gravel", kids=[box(n, (x0, -L.SLAB, z0), (x1, 0, z1), "gravel", tag="grus")
                                     for n, x0, z0, x1, z1 in g["gravel"]]))
    for n, x0, z0, x1, z1 in g["gravel"]:
        plan.add("grounds", "gravel", x0, z0, x1, z1, n)
    for name, x0, z0, x1, z1 in foot:
        plan.add("grounds", "building", x0, z0, x1, z1, name)
    # the well: a square stone ring over a shaft
    x, z, t, hgt, depth = well["x"], well["z"], well["wall"], well["height"], well["depth"]
    ring = []
    for i, (lo, hi) in enumerate([((x - wi - t, 0, z - wi - t), (x + wi + t, hgt, z - wi)),
                                  ((x - wi - t, 0, z + wi), (x + wi + t, hgt, z + wi + t)),
                                  ((x - wi - t, 0, z - wi), (x - wi, hgt, z + wi)),
                                  ((x + wi, 0, z - wi), (x + wi + t, hgt, z + wi))]):
        ring.append(box("WellWall%d" % (i + 1), lo, hi, "stone"))
        ring.append(box("WellShaft%d" % (i + 1), (lo[0], -depth, lo[2]), (hi[0], -L.SLAB, hi[2]), "stone"))
    ring.append(box("WellBottom", (x - wi, -depth - L.SLAB, z - wi), (x + wi, -depth, z + wi), "stone"))
    ring.append(box("WellWater", (x - wi, -depth + 0.4, z - wi), (x + wi, -depth + 0.45, z + wi), "water", collider=False))
    # nobody falls in: an invisible lid at the rim
    ring.append(box("WellLid", (x - wi, hgt - 0.05, z - wi), (x + wi, hgt + 0.05, z + wi)))
    for i, sx in enumerate((-1, 1)):
        ring.append(box("WellPost%d" % (i + 1), (x + sx * (wi + t / 2) - 0.08, hgt, z - 0.08),
                        (x + sx * (wi + t / 2) + 0.08, hgt + 1.5, z + 0.08), "fence_wood"))
    ring.append(box("WellRoof", (x - wi - t - 0.2, hgt + 1.5, z - wi - t - 0.2), (x + wi + t + 0.2, hgt + 1.62, z + wi + t + 0.2),
                    "roof", collider=False))
    kids.append(node("Well", kids=ring))
    plan.add("grounds", "well", x - wi - t, z - wi - t, x + wi + t, z + wi + t, "WELL")
    # the boundary: a low fence the eye reads and a tall wall the player meets
    fx0, fz0, fx1, fz1 = g["fence"]
    fence, walls = [], []
    sides = [("South", (fx0, fz0), (fx1, fz0)), ("North", (fx0, fz1), (fx1, fz1)),
             ("West", (fx0, fz0), (fx0, fz1)), ("East", (fx1, fz0), (fx1, fz1))]
    for n, (ax, az), (bx, bz) in sides:
        t = 0.04
        if az == bz:
            fence.append(box("Fence" + n, (ax, 0, az - t), (bx, g["fence_height"], az + t), "fence_wood", collider=False))
            walls.append(box("Boundary" + n, (ax - 0.5, 0, az - 0.25), (bx + 0.5, g["wall_height"], az + 0.25)))
        else:
            fence.append(box("Fence" + n, (ax - t, 0, az + t), (ax + t, g["fence_height"], bz - t), "fence_wood", collider=False))
            walls.append(box("Boundary" + n, (ax - 0.25, 0, az + 0.25), (ax + 0.25, g["wall_height"], bz - 0.25)))
        length = math.hypot(bx - ax, bz - az)
        count = int(length // 3)
        # the south and north runs carry the corner posts
        for k in range(0 if az == bz else 1, count + 1 if az == bz else count):
            f = min(1.0, k * 3 / length)
            px, pz = ax + (bx - ax) * f, az + (bz - az) * f
            fence.append(box("Post", (px - 0.07, 0, pz - 0.07), (px + 0.07, g["fence_height"] + 0.15, pz + 0.07),
                             "fence_wood", collider=False))
    kids.append(node("Fence", kids=fence))
    kids.append(node("Boundary", kids=walls))
    plan.add("grounds", "fence", fx0, fz0, fx1, fz1)
    # trees: a few in the yard (solid trunks), the forest edge outside the fence (looks only)
    yard = [tree("YardTree%d" % (i + 1), tx, tz, 1.0 + 0.1 * (i % 3), True) for i, (tx, tz) in enumerate(g["trees_inside"])]
    for tx, tz in g["trees_inside"]:
        plan.add("grounds", "tree", tx - 0.4, tz - 0.4, tx + 0.4, tz + 0.4)
    kids.append(node("YardTrees", kids=yard))
    rnd = Lcg(g["forest"]["seed"])
    forest = []
    fi, fo = g["forest"]["inner"], g["forest"]["outer"]
    while len(forest) < g["forest"]["count"]:
        tx = fx0 - fo + rnd.next() * (fx1 - fx0 + 2 * fo)
        tz = fz0 - fo + rnd.next() * (fz1 - fz0 + 2 * fo)
        s = 0.9 + 0.6 * rnd.next()
        if fx0 - fi < tx < fx1 + fi and fz0 - fi < tz < fz1 + fi:
            continue
        forest.append(tree("Tree%d" % (len(forest) + 1), tx, tz, s, False))
        plan.add("grounds", "tree", tx - 0.4, tz - 0.4, tx + 0.4, tz + 0.4)
    kids.append(node("Forest", kids=forest))
    kids.append(node("Lights", kids=[node(n, p, comps=[point_light((1.0, 0.72, 0.42), 0.8, 7.0)])
                                     for n, p in g["porch_lights"]]))
    return kids


# ----------------------------------------------------------------------------- scene assembly
def area_of_storey(storey):
    return L.STOREYS[storey]["file"]


def anchors():
    objs = []
    for name, pos, yaw in L.ROOT_ANCHORS:
        objs.append(node(name, pos, (0, yaw, 0)))
    for name, pos in L.NAV_POINTS:
        objs.append(node(name, pos))
    groups = {}
    for group, name, pos, yaw in L.PLACES:
        groups.setdefault(group, []).append(node(name, pos, (0, yaw, 0)))
    door_anchors = []
    for d in L.DOORS:
        r = room_named(d["room"])
        o, c, _, _ = side_line(r, d["side"])
        y = L.STOREYS[r["storey"]]["floor"]
        pos = (d["at"], y, c) if o == "h" else (c, y, d["at"])
        door_anchors.append(node(d["name"] + "Pos", pos, (0, 0 if o == "h" else 90, 0)))
    groups["Doors"] = door_anchors
    places = node("Places", kids=[node(g, kids=groups[g]) for g in groups])
    sets = node("Sets", kids=[node(n, active=False) for n in L.SWITCHED_SETS])
    return objs + [places, sets]


def scene_globals(with_camera=True):
    objs = anchors()
    big = L.GROUNDS["terrain"]
    objs.append(box("resetfloor", (big[0] - 10, -32, big[1] - 10), (big[2] + 10, -30, big[3] + 10),
                    tag="resetfloor", trigger=True))
    objs.append(node("Moonlight", (12, 30, 7), (38, -35, 0),
                     comps=[{"type": "Light", "fields": {"type": 0, "color": [0.42, 0.5, 0.76], "intensity": 0.45}}]))
    if PLACEHOLDER_CAMERA and with_camera:
        start = dict((n, (p, y)) for n, p, y in L.ROOT_ANCHORS)["PlayerStartPos"]
        (px, py, pz), yaw = start
        objs.append(node("Main Camera", (px, py + 0.8, pz), (8, yaw, 0), tag="MainCamera", comps=[
            {"type": "Camera", "fields": {"fieldOfView": 60, "nearClipPlane": 0.1, "farClipPlane": 35, "depth": 0,
                                          "clearColor": SCENE_SETTINGS["fog"]["color"]}},
            {"type": "AudioListener", "fields": {}}]))
    return objs


def load_attachments():
    out = []
    for path in sorted(glob.glob(os.path.join(HERE, "attach", "*.json"))):
        with open(path) as f:
            data = json.load(f)
        for a in data.get("attach", []):
            out.append((os.path.relpath(path, ROOT), a["parent"], a["objects"]))
    return out


def splice(roots, attachments):
    def find(objs, parts):
        for o in objs:
            if o["name"] == parts[0]:
                return o if len(parts) == 1 else find(o.get("children", []), parts[1:])
        return None

    for src, parent, objects in attachments:
        target = find(roots, parent.split("/"))
        if target is None:
            raise SystemExit("%s: no generated object %s" % (src, parent))
        target.setdefault("children", []).extend(objects)


def build_house(plan):
    """Returns {area file: [root object]} and the global objects."""
    parts = {area: [] for area, _ in L.AREAS}
    for storey in L.STOREYS:
        f = area_of_storey(storey)
        rooms = [build_room(r, plan) for r in rooms_of(storey)]
        parts[f].append(node(storey.capitalize() + "Rooms" if storey in ("playhouse", "garage", "outhouse")
                             else "Rooms", kids=rooms))
        parts[f].append(node(storey.capitalize() + "Walls" if storey in ("playhouse", "garage", "outhouse")
                             else "Walls", kids=build_walls(storey, plan)))
    for s in L.STAIRS:
        parts[area_of_storey(s["lower"])].append(build_stair(s, plan))
    for shape in L.ROOFS:
        parts["attic"].append(roof(shape, "roof"))
    parts["grounds"] += build_grounds(plan)
    for area, name, clip, pos, vol, dmin, dmax in L.SOUNDS:
        parts[area].append(node(name, pos, comps=[audio_source(clip, vol, dmin, dmax)]))
    files = {}
    for area, root in L.AREAS:
        files[area] = [node(root, kids=parts[area])]
    return files


# ----------------------------------------------------------------------------- EndScene
DAWN_FOG = [0.56, 0.48, 0.52]  # the sky is the fog's colour, so the far edge melts into it


def build_endscene():
    kids = []
    kids.append(box("Terrain", (-90, -L.SLAB, -90), (110, 0, 120), "grass", tag="Terrain"))
    kids.append(box("Drive", (30, -L.SLAB + 0.01, -40), (34, 0.01, 6), "gravel", tag="grus"))
    kids.append(box("FrontPath", (11, -L.SLAB + 0.01, -40), (13, 0.01, 0), "gravel", tag="grus"))
    sil = [box("HouseBody", (0, 0, 0), (24, 10.8 + L.SLAB, 14), "silhouette", collider=False),
           box("Garage", (28, 0, 6), (36, 3.8, 15), "silhouette", collider=False),
           box("Chimney", (16, 10, 5), (17, 17.4, 6), "silhouette", collider=False)]
    house_roof = dict(L.ROOFS[0])
    house_roof.update(name="Roof", gable="silhouette")
    sil.append(roof(house_roof, "silhouette"))
    for i, (x, y, z) in enumerate([(4.5, 1.6, -0.05), (19.5, 1.6, -0.05), (12, 5.0, -0.05)]):
        sil.append(box("Window%d" % (i + 1), (x - 0.6, y - 0.6, z - 0.02), (x + 0.6, y + 0.6, z), "window_glow", collider=False))
    kids.append(node("HouseSilhouette", kids=sil))
    rnd = Lcg(77)
    trees = []
    while len(trees) < 60:
        tx, tz = -70 + rnd.next() * 170, 20 + rnd.next() * 60
        trees.append(tree("Tree%d" % (len(trees) + 1), tx, tz, 1.0 + 0.7 * rnd.next(), False))
    for i in range(16):
        tx = -60 + i * 8 + rnd.next() * 3
        if -6 < tx < 40:
            continue
        trees.append(tree("Tree%d" % (len(trees) + 1), tx, -6 - rnd.next() * 20, 1.0 + 0.5 * rnd.next(), False))
    kids.append(node("Forest", kids=trees))
    kids.append(node("Sun", (60, 8, -20), (6, -70, 0),
                     comps=[{"type": "Light", "fields": {"type": 0, "color": [1.0, 0.66, 0.5], "intensity": 0.55}}]))
    kids.append(node("Cam1", (12, 1.7, -24), (-4, 0, 0), tag="MainCamera", comps=[
        {"type": "Camera", "fields": {"fieldOfView": 55, "nearClipPlane": 0.1, "farClipPlane": 200, "depth": 0,
                                      "clearColor": DAWN_FOG}},
        {"type": "AudioListener", "fields": {}}]))
    kids.append(node("Cam2", (-9, 1.6, -15), (-6, 32, 0), active=False, comps=[
        {"type": "Camera", "fields": {"fieldOfView": 55, "nearClipPlane": 0.1, "farClipPlane": 200, "depth": 0,
                                      "clearColor": DAWN_FOG}},
        {"type": "AudioListener", "fields": {}}]))
    kids.append(node("DawnWind", (12, 3, -10), comps=[audio_source("wind", 0.25, 1, 50, spatial=0)]))
    kids.append(node("Hagwen1Pos", (12, 0, -1.5), (0, 180, 0)))
    kids.append(node("Hagwen2Pos", (4.5, 0, -2.0), (0, 150, 0)))
    return {
        "tags": ["Untagged", "MainCamera", "Terrain", "grus"],
        "settings": {"fog": {"enabled": True, "color": DAWN_FOG, "start": 4, "end": 70},
                     "ambient": [0.3, 0.26, 0.29]},
        "objects": kids,
    }


# ----------------------------------------------------------------------------- output
def defines_object(include, name):
    """Whether a scene file under content/scenes defines an object of that name anywhere."""
    try:
        with open(os.path.join(ROOT, "content", "scenes", include)) as f:
            data = json.load(f)
    except (OSError, ValueError):
        return False

    def walk(objs):
        return any(o.get("name") == name or walk(o.get("children", [])) for o in objs)

    return walk(data.get("objects", []))


def kept_includes(generated):
    path = os.path.join(ROOT, "content", "scenes", "Scene.json")
    try:
        with open(path) as f:
            old = json.load(f).get("include", [])
    except (OSError, ValueError):
        return []
    return [i for i in old if i not in generated]


# A moonlit night: the sky (the fog's colour) is light enough that the trees, the fence and the
# roofs stand dark against it, and the ambient keeps unlit corners just readable.
SCENE_SETTINGS = {"fog": {"enabled": True, "color": [0.085, 0.1, 0.14], "start": 0, "end": 25},
                  "ambient": [0.08, 0.08, 0.11],
                  # height bands of the top-down plan pictures (hagwen --plan-picture)
                  "storeys": [{"name": "cellar", "minY": -3.65, "maxY": -0.5},
                              {"name": "ground", "minY": -0.25, "maxY": 2.9},
                              {"name": "upper", "minY": 3.15, "maxY": 6.3},
                              {"name": "attic", "minY": 6.55, "maxY": 10.0}]}


def build(keep_includes=True):
    """Everything the generator writes: ({relative path: text}, plan)."""
    plan = Plan()
    areas = build_house(plan)
    includes = ["Scene/%s.json" % area for area, _ in L.AREAS]
    includes.append("Scene/periphery.json")  # scares and props: tools/periphery/generate.py
    kept = kept_includes(includes) if keep_includes else []
    # find-by-name takes the first match in scene order, so the placeholder goes once a rig is in
    globals_ = scene_globals(with_camera=not any(defines_object(i, "Main Camera") for i in kept))
    attachments = load_attachments()
    roots = [r for objs in areas.values() for r in objs] + globals_
    splice(roots, attachments)
    out = {}
    for area, _ in L.AREAS:
        out["content/scenes/Scene/%s.json" % area] = scene_file(objects=areas[area])
    out["content/scenes/Scene.json"] = scene_file(L.TAGS, SCENE_SETTINGS, includes + kept, globals_)
    end = build_endscene()
    # The ending's own objects (its component, figures, clips) are hand-written beside it.
    out["content/scenes/EndScene.json"] = scene_file(end["tags"], end["settings"], ["EndScene/ending.json"], end["objects"])
    return out, plan


# ----------------------------------------------------------------------------- pictures
COLORS = {
    "room": (74, 70, 64), "crawl": (96, 78, 52), "hole": (22, 22, 26), "stair": (120, 104, 80),
    "wall": (235, 230, 220), "lintel": (150, 146, 140), "rail": (200, 170, 120), "door": (220, 60, 50),
    "crawldoor": (230, 150, 40), "gate": (220, 60, 50), "window": (90, 150, 230), "gravel": (120, 118, 110),
    "building": (74, 70, 64), "fence": (150, 120, 80), "tree": (40, 90, 50), "well": (150, 150, 160),
}


def draw_plan(plan, storeys, title, bounds, scale, markers, path):
    x0, z0, x1, z1 = bounds
    W, H = int((x1 - x0) * scale), int((z1 - z0) * scale) + 16
    c = Canvas(W, H, (30, 40, 30) if "grounds" in storeys else (16, 16, 20))
    shapes = [s for st in storeys for s in plan.shapes.get(st, [])]

    def px(x, z):
        return (x - x0) * scale, 16 + (z1 - z) * scale

    def each(kind):
        for k, a, b, cc, d, label in shapes:
            if k == kind:
                ax, ay = px(a, d)
                bx, by = px(cc, b)
                yield ax, ay, bx, by, label, (cc - a) > (d - b)

    for kind in ("gravel", "building", "room", "crawl", "hole", "tree", "well"):
        for ax, ay, bx, by, _, _ in each(kind):
            c.rect(ax, ay, bx, by, COLORS[kind])
    for ax, ay, bx, by, _, horizontal in each("stair"):
        c.rect(ax, ay, bx, by, COLORS["stair"])
        for i in range(18):
            if horizontal:
                xx = ax + (bx - ax) * i / 17
                c.rect(xx, ay, xx + 1, by, (60, 50, 40))
            else:
                yy = ay + (by - ay) * i / 17
                c.rect(ax, yy, bx, yy + 1, (60, 50, 40))
    for ax, ay, bx, by, _, _ in each("fence"):
        c.outline(ax, ay, bx, by, COLORS["fence"])
    for kind in ("wall", "lintel", "rail"):
        for ax, ay, bx, by, _, _ in each(kind):
            c.rect(ax, ay, bx, by, COLORS[kind])
    for kind in ("door", "crawldoor", "gate", "window"):
        for ax, ay, bx, by, _, _ in each(kind):
            c.rect(ax - 1, ay - 1, bx + 1, by + 1, COLORS[kind])
    for kind in ("room", "crawl", "building"):
        for ax, ay, bx, by, label, _ in each(kind):
            c.text((ax + bx) / 2 - text_width(label) / 2, (ay + by) / 2 - 14, label, (200, 196, 186))
    for name, (x, _, z), color in markers:
        mx, my = px(x, z)
        c.dot(mx, my, 3, color)
        c.text(mx + 5, my - 3, name, color)
    c.rect(0, 0, W, 14, (0, 0, 0))
    c.text(4, 4, title, (255, 255, 255))
    c.save(path)


MARKED_ANCHORS = {"PlayerStartPos", "HagwenStartPos", "HagwenStartPos1", "HagwenStartPos2", "HagwenStartPos3",
                  "HagwenStartPos4", "TeddyPos", "ObjectResetPoint"}


def pictures(plan, outdir):
    nav = {n: p for n, p in L.NAV_POINTS}
    roots = {n: p for n, p, _ in L.ROOT_ANCHORS}

    def marks(storey_floors, outdoors=False):
        out = []
        for n, p in sorted(nav.items(), key=lambda kv: int(kv[0][3:])):
            if any(abs(p[1] - f) < 0.01 for f in storey_floors) and (outdoors == is_outdoors(p)):
                out.append((n.upper(), p, (90, 220, 110)))
        for n, p in roots.items():
            if n not in MARKED_ANCHORS:
                continue
            if any(-0.01 < p[1] - f < 1.6 for f in storey_floors) and (outdoors == is_outdoors(p)):
                out.append((n.upper(), p, (240, 90, 80)))
        return out

    def is_outdoors(p):
        return not any(f[1] <= p[0] <= f[3] and f[2] <= p[2] <= f[4] for f in building_footprints())

    written = []
    lamps = [
        ("cellar", ["cellar"], "CELLAR  Y -3.4", (-1.5, -1.5, 35.5, 15.5), 24, marks([-3.4])),
        ("ground", ["ground"], "GROUND FLOOR  Y 0", (-1.5, -1.5, 25.5, 16.5), 28, marks([0.0])),
        ("upper", ["upper"], "UPPER FLOOR  Y 3.4", (-1.5, -1.5, 25.5, 15.5), 28, marks([3.4])),
        ("attic", ["attic", "playhouse"], "ATTIC  Y 6.8", (-1.5, -1.5, 25.5, 15.5), 28, marks([6.8])),
        ("grounds", ["grounds", "garage", "outhouse"], "GROUNDS", (-16, -18, 50, 42), 10, marks([0.0], True)),
    ]
    for key, storeys, title, bounds, scale, mk in lamps:
        path = os.path.join(outdir, "house-%s.png" % key)
        draw_plan(plan, storeys, title, bounds, scale, mk, path)
        written.append(path)
    return written


# ----------------------------------------------------------------------------- docs tables
def fmt(p):
    return "(%s)" % ", ".join("%g" % num(v) for v in p)


def docs_tables():
    lines = ["<!-- generated by tools/house/generate.py: do not edit between these markers -->", ""]
    lines += ["### Rooms", "", "| room | storey | x | z | size (m) | note |", "|---|---|---|---|---|---|"]
    for r in L.ROOMS:
        lines.append("| %s | %s | %g..%g | %g..%g | %g x %g | %s |" % (
            r["name"], r["storey"], r["x0"], r["x1"], r["z0"], r["z1"], r["x1"] - r["x0"], r["z1"] - r["z0"],
            r.get("label", "") + (" (2.0 m high)" if r["kind"] == "crawl" else "")))
    lines += ["", "### Openings", "", "| opening | room, side | centre along the wall | width x height | kind |",
              "|---|---|---|---|---|"]
    for d in L.DOORS:
        lines.append("| %s | %s %s | %g | %g x %g | %s |" % (d["name"], d["room"], d["side"], d["at"], d["width"],
                                                            d["height"], d["kind"]))
    for w in L.WINDOWS:
        lines.append("| %s | %s %s | %g | %g x %g, sill %g | window%s |" % (
            w["name"], w["room"], w["side"], w["at"], w["width"], w["height"], w["sill"], "" if w["glass"] else " (open)"))
    lines += ["", "### Stairs", "", "| stair | from | to | footprint x, z | climbs | enclosure |", "|---|---|---|---|---|---|"]
    for s in L.STAIRS:
        enc = ", ".join("%s %s%s" % (st, side, "" if h is None else " rail %g" % h) for st, side, h in s["walls"])
        lines.append("| %s | %s | %s | %g..%g, %g..%g | %s | %s |" % (s["name"], s["lower"], s["upper"], s["x0"], s["x1"],
                                                                   s["z0"], s["z1"], s["rise"], enc))
    lines += ["", "### Named anchors (root objects)", "", "| name | position | yaw |", "|---|---|---|"]
    for n, p, y in L.ROOT_ANCHORS:
        lines.append("| %s | %s | %g |" % (n, fmt(p), y))
    for n, p in L.NAV_POINTS:
        lines.append("| %s | %s | |" % (n, fmt(p)))
    lines += ["", "### Places (under `Places/<group>/`)", "", "| group | name | position | yaw |", "|---|---|---|---|"]
    for g, n, p, y in L.PLACES:
        lines.append("| %s | %s | %s | %g |" % (g, n, fmt(p), y))
    lines.append("| Doors | <opening>Pos for every opening above | floor level at the opening centre | 0 or 90 |")
    lines += ["", "### Zones for fixtures (not generated)", "", "| zone | storey | x | z | height | for |",
              "|---|---|---|---|---|---|"]
    for n, st, x0, z0, x1, z1, h, what in L.ZONES:
        lines.append("| %s | %s | %g..%g | %g..%g | %g | %s |" % (n, st, x0, x1, z0, z1, h, what))
    lines += ["", "<!-- end of generated tables -->"]
    return "\n".join(lines)


def with_tables(doc):
    begin, end = "<!-- generated by tools/house/generate.py", "<!-- end of generated tables -->"
    i, j = doc.find(begin), doc.find(end)
    if i < 0 or j < 0:
        return doc
    return doc[:i] + docs_tables() + doc[j + len(end):]


def main(argv):
    check = "--check" in argv
    # --own-includes: drop the includes of other people's files (a commit made before theirs)
    files, plan = build(keep_includes="--own-includes" not in argv)
    doc_path = os.path.join(ROOT, "docs", "house.md")
    if os.path.exists(doc_path):
        with open(doc_path) as f:
            doc = f.read()
        files["docs/house.md"] = with_tables(doc)
    stale = sync(ROOT, files, check)
    if check:
        for rel in stale:
            print("stale: %s (run tools/house/generate.py)" % rel)
        return 1 if stale else 0
    if "--no-pictures" not in argv:
        pictures(plan, os.path.join(ROOT, "docs"))
    for rel in stale:
        print("wrote", rel)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
