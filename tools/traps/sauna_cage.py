#!/usr/bin/env python3
"""Writes the sauna trap and the cage under the security camera.

    python3 tools/traps/sauna_cage.py          writes the files below
    python3 tools/traps/sauna_cage.py --check  exits 1 when a committed file differs

Outputs (all under content/):
  scenes/Scene/sauna_cage.json  "SaunaTrap": the heat switch, the bar across the sauna door,
                                the stove and its steam, the two steam zones;
                                "CageTrap": the cage with its bars, the cage door "prisonDoor",
                                its pins "Sprint1"/"Sprint2" and their sparkles, the camera
                                (tag "camera") and its broken look, the camera zone
  clips/*.json                  the switch, the bar, the cage door and the pins
  meshes/cage_door.obj          the cage door's collider, hinged at its own origin
  textures/cam_lamp_*.png       the camera lamp's red and grey
  materials/cam_lamp.json       the lamp's glass, grey until it blinks
The lamp "Kameralampa", the noise objects "NoiceObject1".."NoiceObject4", "NoiceObjectBastu"
and the enemy's zones stand in Scene/enemy.json (tools/enemy/make_content.py); the sauna door
in Scene/fixtures.json (tools/house/fixtures.py). Coordinates come from tools/house/layout.py.
Standard library only; byte-identical output.
"""
import json
import os
import sys
import tempfile

sys.dont_write_bytecode = True
HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
sys.path.insert(0, os.path.join(HERE, "..", "house"))
sys.path.insert(0, os.path.join(HERE, "..", "pylib"))

import layout as L  # noqa: E402
import png  # noqa: E402
from scene import clip_file, comp, node, num, scene_file, sync  # noqa: E402

HAGWEN = "HagwenParent"
SAUNA_DOOR = "Fixtures/Doors/SaunaDoor/Door"
ZONES = "HagwenZones"
CELLAR = L.STOREYS["cellar"]["floor"]
ATTIC = L.STOREYS["attic"]["floor"]
WOOD = "rail_wood"
METAL = "wall_metal"


# ----------------------------------------------------------------------------- helpers
def box(size, center=(0, 0, 0), trigger=False, enabled=True):
    f = {"size": list(map(num, size))}
    if any(center):
        f["center"] = list(map(num, center))
    if trigger:
        f["isTrigger"] = True
    return comp("BoxCollider", enabled, **f)


def look(name, pos, size, material, color=None, static=False, rot=None):
    f = {"mesh": "box", "material": material}
    if color:
        f["color"] = [num(c) for c in color]
    if static:
        f["isStatic"] = True
    return node(name, pos=pos, rot=rot, scale=size, comps=[comp("MeshRenderer", **f)])


def solid(name, pos, size, material, color=None):
    o = look(name, pos, size, material, color, static=True)
    o["components"].insert(0, box((1, 1, 1)))
    return o


def clip_player(names):
    return comp("ClipPlayer", clips=list(names), playAutomatically=False)


def source(volume=1.0, max_distance=25):
    f = {"playOnAwake": False, "spatialBlend": 1.0, "minDistance": 1.5, "maxDistance": max_distance}
    if volume != 1.0:
        f["volume"] = volume
    return comp("AudioSource", **f)


def zone(name, center, size, kind, **fields):
    return node(name, pos=center, comps=[box(size, trigger=True), comp(kind, **fields)])


def emitter(rate, lifetime, speed, size, color, spread, gravity, emitting=True):
    return comp("ParticleEmitter", rate=rate, lifetime=lifetime, speed=speed, size=size,
                color=[num(c) for c in color], emitting=emitting, spread=spread, gravity=gravity)


def at(name, dy=0.0):
    (x, y, z), yaw = L.place(name)
    return (x, y + dy, z), yaw


# ----------------------------------------------------------------------------- the sauna
BAR_LENGTH = 1.5
BAR_HEIGHT = 1.5  # above the cellar floor, across the door
BAR_X = 14.8      # on the hall side of the wall x = 15
BAR_PIVOT_Z = 2.75


def sauna():
    (sx, sy, sz), _ = L.place("SaunaSwitchPos")
    (kx, ky, kz), _ = L.place("SaunaStovePos")
    # The heat switch on the hall wall: a plate and a lever that tips up (on) or down (off).
    switch = node("BastuSpak", pos=(14.87, sy, sz), tag="bastuspakOff", comps=[
        box((0.06, 0.3, 0.2)),
        clip_player(["BastuSpakOn", "BastuSpakOff"]),
    ], kids=[
        look("Plate", (0, 0, 0), (0.06, 0.3, 0.2), METAL, (0.55, 0.55, 0.5)),
        node("Lever", pos=(-0.04, 0, 0), rot=(0, 0, -30),
             kids=[look("Handle", (0, 0.07, 0), (0.04, 0.14, 0.04), WOOD, (0.6, 0.12, 0.1))]),
    ])
    # The bar turns on a pivot at its north end: standing up beside the door, or lying across it
    # in two brackets. Its kinematic body follows the clips; knocked off, it falls.
    bar = node("BastuBom", pos=(BAR_X, CELLAR + BAR_HEIGHT, BAR_PIVOT_Z), rot=(90, 0, 0), tag="bastubomUppe", comps=[
        box((0.1, 0.12, BAR_LENGTH), center=(0, 0, -BAR_LENGTH / 2)),
        box((0.2, 0.24, BAR_LENGTH + 0.1), center=(0, 0, -BAR_LENGTH / 2), trigger=True),
        comp("Rigidbody", mass=8, isKinematic=True, useGravity=True),
        clip_player(["BastuBomNer", "BastuBomUpp"]),
        source(volume=0.9),
        comp("bomDestroyTrigger", taBortPlanka="fallPlank", hagwen=HAGWEN, bastuDoor=SAUNA_DOOR),
    ], kids=[look("Beam", (0, 0, -BAR_LENGTH / 2), (0.1, 0.12, BAR_LENGTH), WOOD, (0.45, 0.3, 0.18))])
    brackets = [look("Bracket%d" % (i + 1), (BAR_X + 0.04, CELLAR + BAR_HEIGHT - 0.07, z), (0.16, 0.04, 0.08),
                     METAL, static=True) for i, z in enumerate((1.35, 2.65))]
    stove = look("Stove", (kx, CELLAR + 0.45, kz), (0.7, 0.9, 0.7), "stone", (0.4, 0.38, 0.36), static=True)
    # Steam over the stove, rising; emits while the heat is on, seen only from near the sauna.
    steam = node("BastuSteam", pos=(kx, CELLAR + 1.0, kz), rot=(-90, 0, 0), active=False, comps=[
        emitter(14, 3.0, 0.45, 0.7, (1, 1, 1, 0.3), 35, -0.05, emitting=False)])
    steam_on = zone("TriggerBastuOn", (13.7, CELLAR + 1.5, 2.0), (2.3, 3.0, 3.6), "TriggerBastuOn",
                    bastuSteam="SaunaTrap/BastuSteam")
    # across the hall at the foot of the cellar stair: the way out of the cellar
    steam_off = zone("TriggerBastuOff", (12.0, CELLAR + 1.5, 6.4), (5.8, 3.0, 1.0), "TriggerBastuOff",
                     bastuSteam="SaunaTrap/BastuSteam")
    return node("SaunaTrap", kids=[switch, bar] + brackets + [stove, steam, steam_on, steam_off])


# ----------------------------------------------------------------------------- the cage
CAGE_X0, CAGE_X1 = 20.0, 23.0
CAGE_Z0, CAGE_Z1 = 1.0, 4.0
CAGE_H = 3.0
DOOR_W = 1.1
DOOR_H = 2.95
HINGE_X = 21.5 - DOOR_W / 2  # the door's west jamb; the opening is centred on the cage door anchor
BAR_STEP = 0.3
BARS = (0.3, 0.32, 0.34)


def bars_along(prefix, a, b, fixed, along_x, y0, h):
    out = []
    n = int(round((b - a) / BAR_STEP))
    for i in range(n + 1):
        t = a + (b - a) * i / n
        pos = (t, y0 + h / 2, fixed) if along_x else (fixed, y0 + h / 2, t)
        out.append(look("%s%d" % (prefix, i + 1), pos, (0.04, h, 0.04), METAL, BARS, static=True))
    return out


def cage():
    y = ATTIC
    walls = []
    # The three closed sides and the two pieces of the door side; colliders of their own.
    sides = [
        ("South", (21.5, CAGE_Z0), (CAGE_X1 - CAGE_X0, 0.06)),
        ("West", (CAGE_X0, 2.5), (0.06, CAGE_Z1 - CAGE_Z0)),
        ("East", (CAGE_X1, 2.5), (0.06, CAGE_Z1 - CAGE_Z0)),
        ("NorthW", ((CAGE_X0 + HINGE_X) / 2, CAGE_Z1), (HINGE_X - CAGE_X0, 0.06)),
        ("NorthE", ((HINGE_X + DOOR_W + CAGE_X1) / 2, CAGE_Z1), (CAGE_X1 - HINGE_X - DOOR_W, 0.06)),
    ]
    # On layer 8, which both use rays look through: between the bars the player still reaches
    # the pins and the camera.
    for name, (cx, cz), (w, d) in sides:
        walls.append(node("Wall" + name, pos=(cx, y + CAGE_H / 2, cz), layer=8, comps=[box((w, CAGE_H, d))]))
    looks = []
    looks += bars_along("BarS", CAGE_X0, CAGE_X1, CAGE_Z0, True, y, CAGE_H)
    looks += bars_along("BarW", CAGE_Z0 + BAR_STEP, CAGE_Z1, CAGE_X0, False, y, CAGE_H)
    looks += bars_along("BarE", CAGE_Z0 + BAR_STEP, CAGE_Z1, CAGE_X1, False, y, CAGE_H)
    looks += bars_along("BarNW", CAGE_X0 + BAR_STEP, HINGE_X - 0.05, CAGE_Z1, True, y, CAGE_H)
    looks += bars_along("BarNE", HINGE_X + DOOR_W + 0.05, CAGE_X1 - BAR_STEP, CAGE_Z1, True, y, CAGE_H)
    for name, cz in (("RailS", CAGE_Z0), ("RailN", CAGE_Z1)):
        looks.append(look(name, (21.5, y + CAGE_H, cz), (CAGE_X1 - CAGE_X0 + 0.06, 0.06, 0.06), METAL, BARS,
                          static=True))
    for name, cx in (("RailW", CAGE_X0), ("RailE", CAGE_X1)):
        looks.append(look(name, (cx, y + CAGE_H, 2.5), (0.06, 0.06, CAGE_Z1 - CAGE_Z0), METAL, BARS, static=True))
    roof = ((21.5, y + CAGE_H + 0.02, 2.5), (CAGE_X1 - CAGE_X0, 0.04, CAGE_Z1 - CAGE_Z0))
    # The bars' own collider (the grille on top) comes on when the cage is released; until then
    # the extra one stands in for it.
    galler = node("Galler", pos=roof[0], layer=8, comps=[box(roof[1], enabled=False)])
    galler_colliders = node("GallerColliders", pos=roof[0], layer=8, comps=[box(roof[1])])
    body = node("Cage", kids=walls + [node("Bars", kids=looks), galler, galler_colliders])

    # The door: hinged at its west jamb, opening outward (north). It starts open.
    door_bars = [look("DoorBar%d" % (i + 1), (0.05 + i * (DOOR_W - 0.1) / 3, DOOR_H / 2, 0), (0.04, DOOR_H, 0.04),
                      METAL, BARS) for i in range(4)]
    door_bars += [look(n, (DOOR_W / 2, h, 0), (DOOR_W, 0.06, 0.05), METAL, BARS)
                  for n, h in (("DoorRailLow", 0.1), ("DoorRailMid", 1.5), ("DoorRailTop", DOOR_H - 0.05))]
    door = node("prisonDoor", rot=(0, -90, 0), comps=[
        comp("MeshCollider", mesh="cage_door"),
        # narrower than her zone at the door (HagwenZones/HagwenClosePrisondoor), so she meets that first
        box((1.5, 2.9, 1.4), center=(DOOR_W / 2, 1.45, 0), trigger=True),
        clip_player(["prisondoorClose", "prisondoorOpen", "prisondoorLocked"]),
        source(volume=0.9),
        comp("prisonDoorOpenClose", doorOpen="door_creak", doorClose="door_close", doorLockedLjud="cageDoorLocked",
             sprint1="CageTrap/PinMount1/Sprint1", sprint2="CageTrap/PinMount2/Sprint2",
             sparcle1="CageTrap/Sparkle1", sparcle2="CageTrap/Sparkle2",
             galler="CageTrap/Cage/Galler", gallerColliders="CageTrap/Cage/GallerColliders",
             doorTrigger=ZONES + "/HagwenClosePrisondoor", camSeeTrigger="CageTrap/CameraSeeTrigger",
             camSound=ZONES + "/Kameralampa", bottomCollider="CageTrap/Cage/WallSouth", hagwen=HAGWEN),
    ], kids=door_bars)
    hinge = node("CageDoor", pos=(HINGE_X, y, CAGE_Z1), kids=[door])

    # The two hinge pins, on the inside of the hinge post; pulled, they drop.
    pins, sparkles = [], []
    for i, h in enumerate((1.1, 2.2)):
        n = i + 1
        pos = (HINGE_X + 0.07, y + h, CAGE_Z1 - 0.09)
        pins.append(node("PinMount%d" % n, pos=pos, kids=[node("Sprint%d" % n, comps=[
            box((0.07, 0.24, 0.07)),
            comp("Rigidbody", mass=0.3, isKinematic=True, useGravity=True),
            clip_player(["sprintAnim"]),
            comp("sprintScript", sparcle1="CageTrap/Sparkle%d" % n),
        ], kids=[look("Pin", (0, 0, 0), (0.05, 0.24, 0.05), METAL, (0.75, 0.7, 0.45))])]))
        sparkles.append(node("Sparkle%d" % n, pos=(pos[0], pos[1] + 0.05, pos[2] - 0.06), active=False, comps=[
            emitter(10, 0.6, 0.5, 0.05, (1, 0.9, 0.5, 1), 80, 0.8)]))

    (cx, cy, cz), cyaw = L.place("SecurityCameraPos")
    cam_body = (cx, cy - 0.2, cz)
    kamera = node("Kamera", pos=cam_body, rot=(0, cyaw, 0), tag="camera", comps=[box((0.22, 0.2, 0.36))], kids=[
        look("Housing", (0, 0, 0), (0.22, 0.2, 0.36), METAL, (0.2, 0.2, 0.22)),
        look("Lens", (0, 0, 0.2), (0.1, 0.1, 0.06), "glass", (0.1, 0.1, 0.12)),
    ])
    broken = node("KameraBroken", pos=(cx, cy - 0.32, cz), rot=(25, cyaw, 40), active=False, kids=[
        look("Housing", (0, 0, 0), (0.22, 0.2, 0.36), METAL, (0.18, 0.18, 0.2)),
        look("Shard", (0.05, -0.12, 0.1), (0.06, 0.03, 0.08), "glass", (0.15, 0.15, 0.17)),
    ])
    (zc, zs) = cage_zone()
    see = zone("CameraSeeTrigger", zc, zs, "cameraSeeTrigger",
               noiceObject1=ZONES + "/CageNoiseObjects/NoiceObject1",
               noiceObject2=ZONES + "/CageNoiseObjects/NoiceObject2",
               noiceObject3=ZONES + "/CageNoiseObjects/NoiceObject3",
               noiceObject4=ZONES + "/CageNoiseObjects/NoiceObject4",
               Hagwen=HAGWEN, player="Player", doorTrigger=ZONES + "/HagwenClosePrisondoor",
               cameraAlarm=ZONES + "/Kameralampa", prisonDoor="CageTrap/CageDoor/prisonDoor",
               galler="CageTrap/Cage/Galler", gallerColliders="CageTrap/Cage/GallerColliders",
               # the attic planks (tools/puzzles/generate.py)
               planka1="Puzzles/AtticPlanks/PlankaVind", planka2="Puzzles/AtticPlanks/PlankaVind2",
               planka3="Puzzles/AtticPlanks/PlankaVind3")
    return node("CageTrap", kids=[body, hinge] + pins + sparkles + [kamera, broken, see])


def cage_zone():
    for n, storey, x0, z0, x1, z1, h, _ in L.ZONES:
        if n == "CageZone":
            y = L.STOREYS[storey]["floor"]
            return ((x0 + x1) / 2, y + h / 2, (z0 + z1) / 2), (x1 - x0, h, z1 - z0)
    raise SystemExit("layout.py has no zone CageZone")


# ----------------------------------------------------------------------------- clips
def curve(path, prop, keys):
    return {"path": path, "property": prop, "keys": [[num(x) for x in k] for k in keys]}


def clip(name, length, curves):
    return {"name": name, "length": length, "wrap": "once", "curves": curves}


def clips():
    return {
        "BastuSpakOn": clip("BastuSpakOn", 0.3, [curve("Lever", "rotation", [(0, 0, 0, -30), (0.3, 0, 0, 30)])]),
        "BastuSpakOff": clip("BastuSpakOff", 0.3, [curve("Lever", "rotation", [(0, 0, 0, 30), (0.3, 0, 0, -30)])]),
        # the bar swings down into its brackets, or back up beside the door (1 s: its tag follows)
        "BastuBomNer": clip("BastuBomNer", 1.0, [curve("", "rotation", [(0, 90, 0, 0), (0.8, 0, 0, 0)])]),
        "BastuBomUpp": clip("BastuBomUpp", 1.0, [curve("", "rotation", [(0, 0, 0, 0), (0.8, 90, 0, 0)])]),
        "prisondoorClose": clip("prisondoorClose", 0.8, [curve("", "rotation", [(0, 0, -90, 0), (0.8, 0, 0, 0)])]),
        "prisondoorOpen": clip("prisondoorOpen", 1.0, [curve("", "rotation", [(0, 0, 0, 0), (1.0, 0, -90, 0)])]),
        "prisondoorLocked": clip("prisondoorLocked", 0.3, [curve("", "rotation", [
            (0, 0, 0, 0), (0.08, 0, -1.5, 0), (0.16, 0, 0.5, 0), (0.24, 0, -0.5, 0), (0.3, 0, 0, 0)])]),
        "sprintAnim": clip("sprintAnim", 0.6, [curve("", "position", [(0, 0, 0, 0), (0.6, 0, 0.22, 0)])]),
    }


# ----------------------------------------------------------------------------- mesh and textures
def door_mesh():
    x0, x1, y0, y1, z0, z1 = 0, DOOR_W, 0, DOOR_H, -0.03, 0.03
    v = [(x, y, z) for x in (x0, x1) for y in (y0, y1) for z in (z0, z1)]
    faces = [(1, 2, 4, 3), (5, 7, 8, 6), (1, 5, 6, 2), (3, 4, 8, 7), (1, 3, 7, 5), (2, 6, 8, 4)]
    lines = ["# the cage door, hinged at its origin (x along the leaf)"]
    lines += ["v %s %s %s" % tuple(num(c) for c in p) for p in v]
    lines += ["f %d %d %d %d" % f for f in faces]
    return "\n".join(lines) + "\n"


def flat_png(rgb):
    with tempfile.TemporaryDirectory() as d:
        p = os.path.join(d, "t.png")
        png.write_png(p, 4, 4, [bytearray(rgb * 4) for _ in range(4)])
        with open(p, "rb") as f:
            return f.read()


TEXTURES = {"cam_lamp_red": (230, 30, 25), "cam_lamp_grey": (110, 110, 110)}


def main(argv):
    check = "--check" in argv
    files = {"scenes/Scene/sauna_cage.json": scene_file(objects=[sauna(), cage()]),
             "meshes/cage_door.obj": door_mesh(),
             # unlit: the red shows in the dark attic
             "materials/cam_lamp.json": json.dumps({"shader": "unlit", "texture": "cam_lamp_grey"}) + "\n"}
    for name, c in clips().items():
        files["clips/%s.json" % name] = clip_file(c)
    stale = sync(os.path.join(ROOT, "content"), files, check)
    for name, rgb in TEXTURES.items():
        rel = "textures/%s.png" % name
        path = os.path.join(ROOT, "content", rel)
        data = flat_png(rgb)
        old = open(path, "rb").read() if os.path.exists(path) else None
        if old != data:
            stale.append(rel)
            if not check:
                with open(path, "wb") as f:
                    f.write(data)
    for rel in sorted(stale):
        print("stale: %s (run tools/traps/sauna_cage.py)" % rel if check else "wrote %s" % rel)
    return 1 if check and stale else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
