#!/usr/bin/env python3
"""Writes the house's periphery: the scares and props placed in the house, and the small scene
of its own where the dormant second monster patrols.

    python3 tools/periphery/generate.py          writes the files below
    python3 tools/periphery/generate.py --check  exits 1 when a committed file differs

Outputs (all under content/):
  scenes/Scene/periphery.json  the ghost girl in the upper hall, the mannequin in the living
                               room, the bats in the attic, the mother's face in the cellar, the
                               shadow in the kitchen, the crates by the outhouse, the loose car
                               bumper in the garage, the dripping pipe in the tunnel
  scenes/SecondMonster.json    a one-storey test house: the maniac with its nineteen patrol
                               points "Nav1".."Nav19", its wardrobe, two old doors, teleport
                               zones, the bats trigger, the floor trackers and a player rig
  clips/*.json                 the ghost's sway, the flying head, the maniac's head, attack and
                               hurt, the wardrobe, left old door and locker clips
  materials/*.json             ghost, mannequin, water_flow
  textures/water_ripples.png   the scrolling water's texture (RGBA, tiles)

Every scare stands off the enemy's patrol lanes: nothing here adds a static collider to the
house (solid props ride kinematic bodies, volumes are triggers), so her navigation mesh stays
as it was. Coordinates come from tools/house/layout.py. Standard library only; byte-identical
output.
"""
import json
import math
import os
import sys
import tempfile

sys.dont_write_bytecode = True  # importing the house's layout leaves no cache in tools/
HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
sys.path.insert(0, os.path.join(HERE, "..", "house"))
sys.path.insert(0, os.path.join(HERE, "..", "pylib"))

import layout as L  # noqa: E402
import scene as S  # noqa: E402
from png import clamp8, write_png  # noqa: E402
from scene import clip_file, node, resolve, scene_file  # noqa: E402

SCENE_FILE = "content/scenes/Scene/periphery.json"
TEST_SCENE = "SecondMonster"


# ----------------------------------------------------------------------------- components
def comp(type_, **fields):
    """A component; an empty field list is left out."""
    c = S.comp(type_, **fields)
    if not fields:
        del c["fields"]
    return c


def color(c, a=1.0):
    return [S.num(x) for x in c] + ([S.num(a)] if len(c) == 3 else [])


def renderer(mesh=None, material=None, rgba=None):
    f = {}
    if mesh:
        f["mesh"] = mesh
    if material:
        f["material"] = material
    if rgba is not None:
        f["color"] = color(rgba)
    return comp("MeshRenderer", **f)


def part(name, pos, scale, mesh="box", material=None, rgba=None, rot=None, comps=(), kids=None, key=None, active=True):
    return node(name, pos=pos, rot=rot, scale=scale, comps=[renderer(mesh, material, rgba)] + list(comps), kids=kids,
                key=key, active=active)


def box_col(size, center=(0, 0, 0), trigger=False):
    f = {"size": tuple(size)}
    if any(center):
        f["center"] = tuple(center)
    if trigger:
        f["isTrigger"] = True
    return comp("BoxCollider", **f)


def sphere_trigger(radius, center=(0, 0, 0)):
    f = {"radius": radius, "isTrigger": True}
    if any(center):
        f["center"] = tuple(center)
    return comp("SphereCollider", **f)


def kinematic(mass=1.0):
    return comp("Rigidbody", isKinematic=True, mass=mass)


def source(clip=None, loop=False, awake=False, volume=1.0, spatial=1.0, max_distance=25):
    f = {"playOnAwake": awake, "spatialBlend": spatial, "minDistance": 1.5, "maxDistance": max_distance}
    if clip:
        f["clip"] = clip
    if loop:
        f["loop"] = True
    if volume != 1.0:
        f["volume"] = volume
    return comp("AudioSource", **f)


def clip_player(names, default=None, auto=False):
    f = {"clips": list(names), "playAutomatically": auto}
    if default:
        f["clip"] = default
    return comp("ClipPlayer", **f)


def volume(name, center, size, comps, key=None, active=True):
    """A trigger box at a world centre."""
    return node(name, pos=center, comps=[box_col(size, trigger=True)] + comps, key=key, active=active)


def on_floor(storey, x, z, h=0.0):
    return (x, round(L.STOREYS[storey]["floor"] + h, 4), z)


# ----------------------------------------------------------------------------- clips
CLIPS = {}


def clip(name, length, curves, wrap="once", events=None):
    c = {"name": name, "length": length, "wrap": wrap, "curves": curves}
    if events:
        c["events"] = events
    CLIPS[name] = c


def keys(path, prop, *k):
    return {"path": path, "property": prop, "keys": [list(x) for x in k]}


def make_clips():
    # The ghost sways and floats; her moan and whisper are events of the loop.
    sway = [(0, 0, 0, 0), (1.5, 0, 0, 2.5), (3, 0, 0, 0), (4.5, 0, 0, -2.5), (6, 0, 0, 0)]
    bob = [(0, 0, 0, 0), (3, 0, 0.06, 0), (6, 0, 0, 0)]
    clip("GhostSway", 6.0, [keys("Body", "rotation", *sway), keys("Body", "position", *bob),
                            keys("Hair", "rotation", *sway), keys("Hair", "position", *bob)], wrap="loop",
         events=[{"time": 2.0, "function": "vorthainePain"}, {"time": 5.0, "function": "swordSwing"}])
    # The mother's head crosses the cellar hall (local to the scare's holder).
    clip("MomFly", 1.0, [keys("", "position", (0, -4.0, 1.8, -1.6), (1.0, 0.6, 2.05, -1.4)),
                         keys("", "rotation", (0, 0, -40, 0), (1.0, 0, 40, 0))])
    # The maniac: its head tilts while it lives, its right arm swings, it staggers when hurt.
    clip("ManiacHeadAnim", 6.0, [keys("", "rotation", (0, 0, 0, 0), (1.5, 4, 12, 6), (3, 0, 0, 0),
                                      (4.5, 4, -12, -6), (6, 0, 0, 0))], wrap="loop")
    clip("attack", 0.7, [keys("HagwenModel/ArmR", "rotation", (0, 0, 0, 0), (0.25, -150, 0, 0), (0.5, -40, 0, 0),
                              (0.7, 0, 0, 0))], wrap="loop")
    clip("hurt", 2.0, [keys("HagwenModel", "rotation", (0, 0, 0, 0), (0.3, -15, 0, 8), (1.2, -10, 0, 5),
                            (2.0, 0, 0, 0))])
    # Its wardrobe's two leaves swing out from the middle; the left old door opens the other way.
    for leaf, sign in (("V", 1), ("H", -1)):
        clip(leaf + "garderobDoorOpen", 0.5, [keys("", "rotation", (0, 0, 0, 0), (0.5, 0, sign * 100, 0))])
        clip(leaf + "garderobDoorClose", 0.5, [keys("", "rotation", (0, 0, sign * 100, 0), (0.5, 0, 0, 0))])
    clip("InnerdoorLeftOpen", 1.0, [keys("", "rotation", (0, 0, 0, 0), (1.0, 0, 90, 0))])
    clip("InnerdoorLeftClose", 1.0, [keys("", "rotation", (0, 0, 90, 0), (1.0, 0, 0, 0))])
    clip("LockerDoorOpen", 0.6, [keys("", "rotation", (0, 0, 0, 0), (0.6, 0, -100, 0))])
    clip("LockerDoorClose", 0.6, [keys("", "rotation", (0, 0, -100, 0), (0.6, 0, 0, 0))])


# ----------------------------------------------------------------------------- materials, texture
MATERIALS = {
    # her whole body fades on one colour's alpha
    "ghost": {"shader": "transparentVertexLit", "color": [0.82, 0.86, 0.9, 0]},
    "mannequin": {"shader": "opaque", "color": [0.78, 0.72, 0.64, 1]},
    "water_flow": {"shader": "transparent", "color": [0.55, 0.66, 0.72, 0.72], "texture": "water_ripples"},
}

RIPPLES = "content/textures/water_ripples.png"


def ripples_png():
    """64 x 64 RGBA ripples that tile: bands of two sine waves, alpha stronger on the crests."""
    n = 64
    rows = []
    for y in range(n):
        row = bytearray()
        for x in range(n):
            u, v = x / n, y / n
            w = 0.5 + 0.25 * math.sin(2 * math.pi * (2 * u + 3 * v)) + 0.25 * math.sin(2 * math.pi * (5 * v - u))
            row += bytes((clamp8(120 + 110 * w), clamp8(150 + 90 * w), clamp8(170 + 80 * w), clamp8(150 + 100 * w)))
        rows.append(row)
    with tempfile.TemporaryDirectory() as d:
        path = os.path.join(d, "ripples.png")
        write_png(path, n, n, rows, channels=4)
        with open(path, "rb") as f:
            return f.read()


# ----------------------------------------------------------------------------- the house's scares
GHOST = (0.82, 0.86, 0.9)
HAIR = (0.04, 0.04, 0.05)
DARK = (0.05, 0.05, 0.06)
PALE = (0.8, 0.76, 0.72)


def apparition():
    """The ghost girl at the south end of the upper hall, before its window. Walking south past
    the attic stair switches her on: she fades in and out for 21 s and vanishes, at once when
    the player comes close."""
    x, y, z = on_floor("upper", 12.0, 1.8)
    body = [part("Dress", (0, 0.75, 0), (0.55, 0.75, 0.45), "cylinder", "ghost", GHOST + (0,)),
            part("Torso", (0, 1.7, 0), (0.36, 0.5, 0.22), "box", "ghost", GHOST + (0,)),
            part("ArmL", (-0.24, 1.45, 0.06), (0.08, 0.62, 0.08), "box", "ghost", GHOST + (0,), rot=(-12, 0, 4)),
            part("ArmR", (0.24, 1.45, 0.06), (0.08, 0.62, 0.08), "box", "ghost", GHOST + (0,), rot=(-12, 0, -4)),
            part("Neck", (0, 2.0, 0), (0.09, 0.1, 0.09), "box", "ghost", GHOST + (0,)),
            part("Head", (0, 2.16, 0), (0.23, 0.28, 0.24), "sphere", "ghost", GHOST + (0,))]
    hair = [part("Back", (0, 1.95, -0.08), (0.3, 0.72, 0.14), "box", "ghost", HAIR + (0,)),
            part("Crown", (0, 2.28, 0), (0.27, 0.1, 0.27), "box", "ghost", HAIR + (0,)),
            part("OverFace", (0, 2.03, 0.12), (0.24, 0.42, 0.04), "box", "ghost", HAIR + (0,))]
    # The body and the hair are one mesh each, so each fades on its own renderer's colour.
    model = node("Model", key="ghostModel", comps=[
        clip_player(["GhostSway"], "GhostSway", auto=True), source(max_distance=18),
        comp("soundEffects2", sword="ghostWhisper", pain="ghostMoan", die="ghostSigh")], kids=[
        node("Body", key="ghostBody", comps=[renderer(material="ghost", rgba=GHOST + (0,)), comp("CombineMesh2")],
             kids=body),
        node("Hair", key="ghostHair", comps=[renderer(material="ghost", rgba=HAIR + (0,)), comp("CombineMesh2")],
             kids=hair)])
    mist = node("Mist", pos=(0, 0.1, 0), rot=(-90, 0, 0), key="ghostMist", comps=[
        comp("ParticleEmitter", rate=14, lifetime=3.5, speed=0.25, size=0.5, color=[0.75, 0.8, 0.85, 0.22], spread=70,
             gravity=-0.05, maxParticles=80)])
    near = node("NearZone", comps=[box_col((2.8, 2.8, 2.8), (0, 1.4, 0), trigger=True),
                                   comp("deactivateVorthaine", vorthaine="@ghost")])
    ghost = node("Vorthaine", pos=(x, y, z), active=False, key="ghost", comps=[
        comp("vorthaineAppear", fadeSpeed=20, vorthaineTexture="@ghostBody", vorthaineHairTexture="@ghostHair",
             particleSys="@ghostMist"),
        comp("AnimationSpeed", animationTarget="@ghostModel", speed=0.6)], kids=[model, mist, near])
    trigger = volume("AppearZone", on_floor("upper", 12.0, 8.6, 1.4), (3.0, 2.8, 1.0),
                     [comp("resetFloorTrigger", bats="@ghost", triggerHolder="@self")])
    return node("Apparition", kids=[trigger, ghost])


def mannequin():
    """The mannequin in the living room's south-east corner: it turns after the player each
    time they come in, sounds the first time, and is gone 35 s after that."""
    x, y, z = on_floor("ground", 7.9, 1.1)
    m = "mannequin"
    parts = [part("Base", (0, 0.03, 0), (0.5, 0.03, 0.5), "cylinder", m),
             part("Pole", (0, 0.45, 0), (0.05, 0.42, 0.05), "cylinder", m),
             part("Hips", (0, 1.0, 0), (0.36, 0.22, 0.22), "box", m),
             part("Torso", (0, 1.36, 0), (0.4, 0.52, 0.24), "box", m),
             part("Neck", (0, 1.68, 0), (0.1, 0.12, 0.1), "box", m),
             part("Head", (0, 1.86, 0.01), (0.22, 0.28, 0.24), "sphere", m),
             part("ArmL", (-0.27, 1.3, 0.05), (0.09, 0.62, 0.09), "box", m, rot=(-10, 0, 8)),
             part("ArmR", (0.27, 1.3, 0.05), (0.09, 0.62, 0.09), "box", m, rot=(-10, 0, -8))]
    figure = node("Figure", comps=[renderer(material=m), comp("CombineMesh2")], kids=parts)
    return node("Mannequin", pos=(x, y, z), rot=(0, -45, 0), comps=[
        box_col((0.55, 1.95, 0.45), (0, 0.98, 0)), sphere_trigger(3.6, (0, 1.4, 0)), kinematic(20),
        comp("manikinMove", damping=2)], kids=[figure])


def bats():
    """Bats under the attic's roof that fly at the player stepping into the west room; they show
    for 2 s."""
    swarm = node("BatSwarm", pos=on_floor("attic", 4.6, 3.0, 2.7), rot=(12, 90, 0), active=False, key="bats", comps=[
        comp("ParticleEmitter", rate=80, lifetime=1.3, speed=5.5, size=0.17, color=[0.02, 0.02, 0.02, 1], spread=28,
             gravity=-0.4, maxParticles=160),
        source("batsFlutter", awake=True, volume=0.9)])
    keeper = node("BatKeeper", comps=[comp("destroyBats", bats="@bats")])
    trigger = volume("BatsZone", on_floor("attic", 8.0, 3.0, 1.4), (1.4, 2.8, 2.4),
                     [comp("resetFloorTrigger", bats="@bats", triggerHolder="@self")])
    return node("Bats", kids=[trigger, swarm, keeper])


def cellar_scare():
    """At the foot of the cellar stair the mother's face flashes up before the player; 5 s
    later her head flies across the hall, and the whole scare is gone after 10 s."""
    hx, hy, hz = on_floor("cellar", 14.2, 3.4)
    face = node("MomFace", pos=(0, 1.6, 0), active=False, key="momFace", kids=[
        part("Skull", (0, 0, 0), (0.34, 0.42, 0.34), "sphere", rgba=PALE),
        part("Hair", (0, 0.1, -0.05), (0.42, 0.42, 0.36), "box", rgba=(0.2, 0.19, 0.18)),
        part("EyeL", (-0.07, 0.04, 0.16), (0.06, 0.05, 0.03), "box", rgba=DARK),
        part("EyeR", (0.07, 0.04, 0.16), (0.06, 0.05, 0.03), "box", rgba=DARK),
        part("Mouth", (0, -0.1, 0.16), (0.12, 0.1, 0.03), "box", rgba=(0.25, 0.03, 0.03))])
    fly = node("FlyingHead", pos=(-4.0, 1.8, -1.6), active=False, key="momFly", comps=[
        clip_player(["MomFly"], "MomFly", auto=True), comp("selfDestructMomFly", head="@self"),
        source("momWhoosh", awake=True)], kids=[
        part("Skull", (0, 0, 0), (0.32, 0.4, 0.32), "sphere", rgba=PALE),
        part("Hair", (0, 0.08, -0.12), (0.4, 0.5, 0.3), "box", rgba=(0.2, 0.19, 0.18))])
    scare = node("MomScare", pos=(hx, hy, hz), active=False, key="momScare", comps=[
        source("momScream", awake=True), comp("MomHead", momFaceScare="@momFace", faceReady=True),
        comp("startMomHead", head="@momFly"), comp("destroyObjects", object="@self", timer=10),
        comp("AnimationSpeed", animationTarget="@momFly", speed=1.2)], kids=[face, fly])
    trigger = volume("StairFootZone", on_floor("cellar", 14.2, 5.2, 1.4), (1.5, 2.8, 1.2),
                     [comp("resetFloorTrigger", bats="@momScare", triggerHolder="@self")])
    return node("CellarScare", kids=[trigger, scare])


def kitchen_shadow():
    """A shadow stands before the kitchen's east window as the player comes in, and is gone
    1.3 s later."""
    sil = "silhouette"
    figure = node("ShadowFigure", pos=on_floor("ground", 23.2, 4.0), rot=(0, -90, 0), active=False, key="shadow",
                  comps=[comp("destroyInSeconds"), source("shadowBreath", awake=True)], kids=[
        part("Body", (0, 0.95, 0), (0.5, 1.5, 0.3), "box", sil),
        part("Shoulders", (0, 1.66, 0), (0.62, 0.18, 0.3), "box", sil),
        part("Head", (0, 1.98, 0), (0.3, 0.36, 0.3), "sphere", sil)])
    trigger = volume("KitchenDoorZone", on_floor("ground", 15.9, 3.0, 1.4), (1.4, 2.8, 1.6),
                     [comp("resetFloorTrigger", bats="@shadow", triggerHolder="@self")])
    return node("KitchenShadow", kids=[trigger, figure])


def crate(name, pos, rot, loose, key=None):
    look = part("Look", (0, 0, 0), (0.6, 0.6, 0.6), "box", "fence_wood", (0.5, 0.38, 0.26))
    comps = [box_col((0.6, 0.6, 0.6))]
    if loose:
        # A flat volume: the player beside the stack is in it, the grass only once it has fallen.
        comps += [box_col((4.6, 0.7, 4.6), trigger=True), kinematic(6), source(max_distance=30),
                  comp("disableKinematic", sound="crateLoose"), comp("boxFall", boxLjud="fallBox")]
    else:
        comps.append(kinematic(6))
    return node(name, pos=pos, rot=rot, comps=comps, kids=[look], key=key)


def crates():
    """Crates stacked against the outhouse's west wall, on the grass: the upper two overhang and
    come down when the player passes on the way to the outhouse door."""
    return node("OuthouseCrates", kids=[
        crate("CrateBase", on_floor("ground", 29.5, 24.4, 0.3), None, False),
        crate("CrateMiddle", on_floor("ground", 29.0, 24.4, 0.9), (0, 8, 0), True),
        crate("CrateTop", on_floor("ground", 28.75, 24.42, 1.5), (0, -6, 0), True)])


def car_bumper():
    """The car's rear bumper hangs loose before the garage's side door; the first touch drops it
    and it is gone 30 s later."""
    (cx, _, cz), _ = L.place("CarPos")
    rear = cx - 1.9  # the car is 3.8 m long along x
    return node("CarBumper", pos=on_floor("garage", rear - 0.15, cz, 0.35), rot=(0, 0, 4), comps=[
        box_col((0.15, 0.2, 1.7)), box_col((2.0, 1.8, 2.6), (-1.05, 0.55, 0), trigger=True), kinematic(8),
        comp("carbumberTrigger")], kids=[part("Look", (0, 0, 0), (0.15, 0.2, 1.7), "box", "wall_metal",
                                              (0.55, 0.56, 0.58))])


def tunnel_water():
    """A pipe under the tunnel's ceiling leaks down its north wall into a puddle; both waters
    scroll."""
    x, floor, z = on_floor("cellar", 26.6, 12.1)
    return node("TunnelWater", comps=[comp("WaterMovement", waterSurface="@puddle", pipeWater="@stream")], kids=[
        part("Pipe", (x, floor + 2.85, 12.62), (0.07, 1.3, 0.07), "cylinder", "wall_metal", (0.35, 0.22, 0.15),
             rot=(0, 0, 90)),
        part("Stream", (x, floor + 1.4, 12.64), (0.07, 2.8, 1), "quad", "water_flow", key="stream",
             comps=[source("waterDrip", loop=True, awake=True, volume=0.6, max_distance=12)]),
        part("Puddle", (x, floor + 0.005, z), (0.14, 1, 0.1), "plane", "water_flow", key="puddle")])


def periphery_scene():
    roots = [node("Periphery", kids=[apparition(), mannequin(), bats(), cellar_scare(), kitchen_shadow(), crates(),
                                     car_bumper(), tunnel_water()])]
    resolve(roots)
    return scene_file(objects=roots)


# ----------------------------------------------------------------------------- the monster's scene
TEST_TAGS = ["Untagged", "Player", "MainCamera", "golv", "Maniac", "dooropener", "garderobDoorV", "garderobDoorH",
             "doorOpen", "doorClosed", "doorLeftOpen", "doorLeftClosed", "doorLockedNoKey"]
HALL = (36.0, 24.0)  # x, z: one storey, split by a wall along x = 18 with two old doors
WALL_H = 3.0
DOOR_W = 1.4
DOOR_A, DOOR_B = 6.0, 18.0  # door centres along the middle wall

NAV = [(4, 4), (10, 3), (14, 10), (4, 12), (9, 20), (15, 21), (23, 4), (30, 3), (33, 9), (25, 10),
       (22, 15), (29, 16), (34, 15), (24, 21), (29, 21), (3, 18), (7, 8), (12, 15), (20, 12)]


def wall(name, lo, hi):
    size = tuple(h - l for l, h in zip(lo, hi))
    center = tuple((l + h) / 2 for l, h in zip(lo, hi))
    return node(name, pos=center, scale=size, comps=[box_col((1, 1, 1)), renderer("box", "wall_paper")])


def hall():
    w, d = HALL
    t = 0.2
    kids = [node("Floor", tag="golv", pos=(w / 2, -0.1, d / 2), scale=(w + 2 * t, 0.2, d + 2 * t),
                 comps=[box_col((1, 1, 1)), renderer("box", "floor_wood")]),
            wall("WallSouth", (-t, 0, -t), (w + t, WALL_H, 0)),
            wall("WallNorth", (-t, 0, d), (w + t, WALL_H, d + t)),
            wall("WallWest", (-t, 0, 0), (0, WALL_H, d)),
            wall("WallEast", (w, 0, 0), (w + t, WALL_H, d))]
    # the middle wall, broken by the two doorways
    x0, x1 = w / 2 - t / 2, w / 2 + t / 2
    cuts = [0, DOOR_A - DOOR_W / 2, DOOR_A + DOOR_W / 2, DOOR_B - DOOR_W / 2, DOOR_B + DOOR_W / 2, d]
    for i, (z0, z1) in enumerate(((cuts[0], cuts[1]), (cuts[2], cuts[3]), (cuts[4], cuts[5]))):
        kids.append(wall("WallMiddle%d" % (i + 1), (x0, 0, z0), (x1, WALL_H, z1)))
    for zc in (DOOR_A, DOOR_B):
        kids.append(wall("Lintel%g" % zc, (x0, WALL_H - 0.2, zc - DOOR_W / 2), (x1, WALL_H, zc + DOOR_W / 2)))
    return node("Hall", kids=kids)


def old_door(name, z_hinge, yaw, reactor, tag, open_clip, close_clip, stop_key):
    """A leaf hinged at the doorway's edge in the middle wall; its door stop carves where the
    open leaf lies, across the west room's floor."""
    width = DOOR_W - 0.04
    leaf = node("Door", tag=tag, comps=[
        clip_player([open_clip, close_clip]), box_col((width, WALL_H - 0.25, 0.06), (width / 2, (WALL_H - 0.25) / 2, 0)),
        kinematic(), comp(reactor, doorStop="@" + stop_key)], kids=[
        part("Leaf", (width / 2, (WALL_H - 0.25) / 2, 0), (width, WALL_H - 0.25, 0.06), "box", "rail_wood",
             (0.36, 0.26, 0.18))])
    stop = node("DoorStop", pos=(HALL[0] / 2 - 0.75, 0, z_hinge), key=stop_key, comps=[
        comp("NavMeshObstacle", center=(0, 1.2, 0), size=(1.4, 2.4, 0.2), carve=False), comp("enableDisableCarve")])
    return node(name, kids=[node("Frame", pos=(HALL[0] / 2, 0, z_hinge), rot=(0, yaw, 0), kids=[leaf]), stop])


def wardrobe():
    """The wardrobe in the north-east corner: two leaves open from the middle, the hiding zone
    behind them closes them on the player."""
    cx, front, back = 33.0, HALL[1] - 1.1, HALL[1]
    w, h, t = 1.8, 2.95, 0.04
    wood, stain = "rail_wood", (0.4, 0.29, 0.2)
    body = [node("Back", pos=(cx, h / 2, back - t / 2), scale=(w, h, t), comps=[box_col((1, 1, 1)), renderer("box", wood, stain)]),
            node("SideL", pos=(cx - w / 2 + t / 2, h / 2, (front + back) / 2), scale=(t, h, back - front),
                 comps=[box_col((1, 1, 1)), renderer("box", wood, stain)]),
            node("SideR", pos=(cx + w / 2 - t / 2, h / 2, (front + back) / 2), scale=(t, h, back - front),
                 comps=[box_col((1, 1, 1)), renderer("box", wood, stain)]),
            node("Top", pos=(cx, h - t / 2, (front + back) / 2), scale=(w, t, back - front),
                 comps=[box_col((1, 1, 1)), renderer("box", wood, stain)])]
    leaf_w = w / 2 - 0.02

    def leaf(name, key, hinge_x, yaw, open_yaw, comps_extra):
        door = node("Door", key=key, rot=(0, open_yaw, 0), comps=[
            clip_player([name + "garderobDoorOpen", name + "garderobDoorClose"]),
            box_col((leaf_w, h - 0.06, t), (leaf_w / 2, (h - 0.06) / 2 + 0.03, 0)), kinematic()] + comps_extra, kids=[
            part("Leaf", (leaf_w / 2, (h - 0.06) / 2 + 0.03, 0), (leaf_w, h - 0.06, t), "box", wood, (0.36, 0.26, 0.18))])
        return node("Leaf" + name, pos=(hinge_x, 0, front), rot=(0, yaw, 0), kids=[door])

    common = dict(doorButton="@doorButton", nos="@maniac", doorV="@doorV", doorH="@doorH", player="@player",
                  doorsClosed=False)
    v = leaf("V", "doorV", cx - w / 2, 0, 100,
             [comp("IfgarderobDoorOpens", gardeDoorH="@doorH", gardeDoorsOpen="wardrobeOpen", **common)])
    hh = leaf("H", "doorH", cx + w / 2, 180, -100, [comp("IfHgarderobDoorOpens", gardeDoorV="@doorV", **common)])
    hide = volume("HideZone", (cx, 1.4, (front + back) / 2), (1.5, 2.8, 0.7), [
        comp("triggerCloseGarderobdoor", doorV="@doorV", doorH="@doorH", doorButton="@doorButton", nos="@maniac",
             player="@player", gardeDoorsClose="wardrobeClose")])
    button = part("DoorButton", (cx, 2.7, front - 0.3), (0.2, 0.2, 0.05), "box", rgba=(0.9, 0.8, 0.2), key="doorButton",
                  active=False)
    return node("Wardrobe", kids=body + [v, hh, hide, button])


def locker():
    """A locker on the south wall of the west room: its door answers the player's door-button ray
    (it stands taller than the rig's eye)."""
    x, h = 12.0, 2.4
    door = node("Door", tag="dooropener", comps=[
        clip_player(["LockerDoorOpen", "LockerDoorClose"]), box_col((0.58, h - 0.05, 0.03), (0.29, h / 2, 0)),
        kinematic(), comp("lockerdoorscript")], kids=[
        part("Leaf", (0.29, h / 2, 0), (0.58, h - 0.05, 0.03), "box", "wall_metal", (0.4, 0.45, 0.42))])
    return node("Locker", kids=[
        node("Body", pos=(x, h / 2, 0.3), scale=(0.6, h, 0.6),
             comps=[box_col((1, 1, 1)), renderer("box", "wall_metal", (0.32, 0.36, 0.34))]),
        node("Frame", pos=(x - 0.29, 0, 0.615), kids=[door]),
        part("DoorOpenerButton", (x, h + 0.4, 0.7), (0.15, 0.15, 0.15), "sphere", rgba=(0.3, 0.9, 0.4),
             key="doorOpenerButton", active=False)])


def maniac():
    skin, coat, dark, mask = (0.62, 0.55, 0.5), (0.25, 0.22, 0.2), (0.08, 0.07, 0.07), (0.88, 0.86, 0.8)

    def arm(name, x, kids=()):
        return node(name, pos=(x, 1.78, 0), kids=[part("Mesh", (0, -0.4, 0), (0.14, 0.8, 0.14), "box", rgba=coat)]
                    + list(kids))

    hand = node("Hand", pos=(0, -0.86, 0.02), key="hand", comps=[box_col((0.14, 0.2, 0.12), trigger=True)], kids=[
        part("Mesh", (0, 0, 0), (0.12, 0.18, 0.1), "box", rgba=skin)])
    blade = part("HandSmash", (0, -0.95, 0.35), (0.05, 0.06, 0.7), "box", "wall_metal", (0.7, 0.7, 0.72),
                 key="handSmash", active=False)
    head = node("Head", pos=(0, 2.0, 0), key="maniacHead", comps=[clip_player(["ManiacHeadAnim"])], kids=[
        part("Skull", (0, 0.12, 0), (0.3, 0.34, 0.3), "sphere", rgba=skin),
        part("Mask", (0, 0.12, 0.13), (0.24, 0.28, 0.05), "box", rgba=mask),
        part("EyeL", (-0.06, 0.16, 0.16), (0.04, 0.03, 0.02), "box", rgba=dark),
        part("EyeR", (0.06, 0.16, 0.16), (0.04, 0.03, 0.02), "box", rgba=dark)])
    # Named so for the shared "idle" and "Walk" clips, which bob the child of that name.
    figure = node("HagwenModel", kids=[
        part("LegL", (-0.12, 0.5, 0), (0.16, 1.0, 0.18), "box", rgba=dark),
        part("LegR", (0.12, 0.5, 0), (0.16, 1.0, 0.18), "box", rgba=dark),
        part("Coat", (0, 1.4, 0), (0.56, 0.9, 0.3), "box", rgba=coat),
        arm("ArmL", -0.36), arm("ArmR", 0.36, [hand, blade]), head])
    # HagwenFootstep takes the shared "Walk" clip's step events; with no clips of its own it
    # stays silent (the maniac's footsteps are a loop of their own).
    anim = node("ManiacAnim", key="maniacAnim", comps=[clip_player(["idle", "Walk", "attack", "hurt"], "idle", auto=True),
                                                      comp("HagwenFootstep")], kids=[figure])
    brain = comp("AIfollow", animationHolder="@maniacAnim", yellowRay1="@maniacEye", yellowRay2="@maniacDoorRay",
                 yellowRayLenght=14, playerVisibleTimer=10, maniacHandSmash="@handSmash", monsterHeadAnim="@maniacHead",
                 maniacFootstepsWalk="maniacStepsWalk", maniacFootstepsFollow="maniacStepsRun",
                 breathSoundHolder="@breath", screamSoundHolder="@scream", monsterHand="@hand",
                 myTransform="@maniac", gameController="@gameController")
    return node("Maniac", tag="Maniac", pos=(26, 0, 12), key="maniac", comps=[
        comp("NavMeshAgent", speed=3.8, angularSpeed=240, acceleration=8, stoppingDistance=0.5, radius=0.4, height=2.2),
        source(loop=True, max_distance=30),
        comp("CapsuleCollider", radius=0.4, height=2.2, center=(0, 1.1, 0)), kinematic(90), brain,
        comp("ManiacArmSmash", smashSound="maniacSwordHit"), comp("NPCMovement")], kids=[
        anim,
        node("Eye", pos=(0, 2.05, 0.2), key="maniacEye"),
        node("DoorRay", pos=(0, 1.2, 0.2), key="maniacDoorRay"),
        node("Breath", pos=(0, 2.0, 0), key="breath", comps=[
            source(loop=True, max_distance=20),
            comp("maniacBreath", breathSlow="maniacBreathSlow", breathFast="maniacBreathFast", hurt="maniacHurt",
                 freezed="maniacFrozen")]),
        node("Scream", pos=(0, 2.0, 0), key="scream", comps=[
            source(max_distance=40),
            comp("maniacScream", seePlayerSound="maniacSeePlayer", hitSword="maniacSwordHit", scream="maniacScream")])])


def player_rig():
    """The player's rig, cut down to what its movement controller reaches: the stick, the head
    bob with its steps, the falling wind and the ground probe."""
    steps = ["footstep_wood1", "footstep_wood2", "footstep_wood3", "footstep_wood4"]
    gravel = ["footstep_gravel1", "footstep_gravel2", "footstep_gravel3", "footstep_gravel4"]
    # The rig's own camera; the overview camera (a higher depth) is the view of this scene.
    eye = node("Main Camera", key="playerEye", comps=[
        comp("Camera", fieldOfView=60, nearClipPlane=0.05, farClipPlane=60, depth=0), source(volume=0.7, spatial=0), comp("Footsteps", footstepConcrete=steps, footstepGrus=gravel, headBob="@headBob")])
    head = node("Head", pos=(0, 0.786, 0), key="playerHead", kids=[
        node("HeadBob", key="headBob", comps=[
            clip_player(["HeadBobAnimation", "HeadBobAnimation2", "HeadBobAnimation3", "playerHurt"]),
            comp("headBobStep", footstepScriptHolder="@playerEye")], kids=[eye])])
    rig = node("Player", tag="Player", pos=(6, 1.39, 3), key="player", comps=[
        comp("CharacterController", height=2.76, radius=0.4, stepOffset=0.3, slopeLimit=45),
        comp("FPSControllerNEW", moveTouchPad="@joystick", cameraPivot="@playerHead", forwardSpeed=5, backwardSpeed=4,
             sidestepSpeed=5, footstepScriptHolder="@playerEye", headBobAnimHolder="@headBob",
             FallsoundHolder="@fallSound", checkGround="@checkGround"),
        comp("SeeDooropener", yellowRay1="@playerEye", hitDoorButton="@doorOpenerButton")], kids=[
        node("CheckGround", pos=(0, -1.2, 0), key="checkGround"),
        node("FallSound", key="fallSound", comps=[
            comp("AudioSource", clip="fallWind", loop=True, playOnAwake=False, volume=0),
            comp("playerFallingSound", fallWindSound="fallWind")]),
        part("Body", (0, 0, 0), (0.8, 1.38, 0.8), "capsule", rgba=(0.2, 0.35, 0.6)),
        head])
    ui = node("UI", kids=[
        node("Joystick", pos=(0, 0, 0.2), key="joystick", comps=[
            comp("ScreenTexture", pixelInset=[0, 0, 64, 64], color=[0.4, 0.4, 0.4, 0.2], depth=6, texture="stick_knob"),
            comp("Joystick", joystickRing="@joystickRing"),
            comp("TouchStick", zone=[0.09, 0.13, 0.13, 0.2311], center=[0.155, 0.2456], radius=0.065, visible=False)]),
        node("JoystickRing", key="joystickRing", comps=[
            comp("ScreenTexture", pixelInset=[0, 0, 64, 64], color=[0.4, 0.4, 0.4, 0.2], depth=5,
                 texture="stick_ring")])])
    return [rig, ui]


def zones():
    kids = [
        node("TeleportPointA", pos=(16, 0, 2), key="pointA"),
        node("TeleportPointB", pos=(34, 0, 2), key="pointB"),
        volume("TeleportZone", (2.0, 1.4, 22.0), (2.5, 2.8, 2.5),
               [comp("TeleportMonster", monster="@maniac", teleportPoint="@pointA")]),
        volume("MomTeleportZone", (20.5, 1.4, 2.0), (2.5, 2.8, 2.5),
               [comp("MomTeleport", mom="@maniac", teleportPoint="@pointB")], key="momTeleportZone", active=False),
        volume("TeleportAwayZone", (35.0, 1.4, 20.5), (1.6, 2.8, 2.0),
               [comp("teleportAwayTrigger", teleportPointNOS="@pointA", NOS="@maniac")]),
        volume("BatsZone", (27.0, 1.4, 6.0), (2.0, 2.8, 2.0),
               [comp("batsTrigger", NOS="@maniac", nextTrigger="@momTeleportZone", bats="@batCloud")]),
        node("BatCloud", pos=(27, 2.6, 8), rot=(-60, 180, 0), active=False, key="batCloud", comps=[
            comp("ParticleEmitter", rate=60, lifetime=1.5, speed=4, size=0.16, color=[0.02, 0.02, 0.02, 1], spread=40,
                 maxParticles=120), comp("destroyBats", bats="@self")]),
        volume("Floor1Zone", (8.0, 1.4, 12.0), (3, 2.8, 3), [comp("floor1Trigger", gameController="@gameController")]),
        volume("Floor2Zone", (27.0, 1.4, 18.0), (3, 2.8, 3), [comp("floor2Trigger", gameController="@gameController")]),
        volume("Floor3Zone", (33.0, 1.4, 21.2), (2, 2.8, 1.2), [comp("floor3Trigger", gameController="@gameController")]),
    ]
    return node("Zones", kids=kids)


def test_scene():
    w, d = HALL
    navs = [node("Nav%d" % (i + 1), pos=(x, 0, z)) for i, (x, z) in enumerate(NAV)]
    roots = [
        hall(),
        old_door("OldDoor", DOOR_A - DOOR_W / 2, -90, "OpenCloseOldDoor", "doorClosed", "InnerdoorOpen",
                 "InnerdoorClose", "stopA"),
        old_door("OldDoorLeft", DOOR_B + DOOR_W / 2, 90, "OpenCloseLeftOldDoor", "doorLeftClosed",
                 "InnerdoorLeftOpen", "InnerdoorLeftClose", "stopB"),
        wardrobe(), locker(), zones(), maniac()] + player_rig() + [
        node("GameController", key="gameController", comps=[comp("checkMapFloor"), comp("checkplayerPos", player="@player")]),
        node("PatrolPoints", kids=navs),
        node("Sun", pos=(18, 20, 12), rot=(55, 35, 0), comps=[comp("Light", type=0, color=[1.0, 0.95, 0.88], intensity=0.9)]),
        node("OverviewCamera", pos=(w / 2, 23, -6), rot=(55, 0, 0), tag="MainCamera", comps=[
            comp("Camera", fieldOfView=60, nearClipPlane=0.3, farClipPlane=120, depth=1, clearColor=[0.1, 0.11, 0.13]),
            comp("AudioListener")]),
    ]
    resolve(roots)
    settings = {"fog": {"enabled": False}, "ambient": [0.34, 0.34, 0.37]}
    return scene_file(TEST_TAGS, settings, None, roots)


# ----------------------------------------------------------------------------- output
def build():
    """{relative path: text or bytes} of every file this tool writes."""
    CLIPS.clear()
    make_clips()
    out = {SCENE_FILE: periphery_scene(), "content/scenes/%s.json" % TEST_SCENE: test_scene()}
    for name, c in sorted(CLIPS.items()):
        out["content/clips/%s.json" % name] = clip_file(c)
    for name, m in sorted(MATERIALS.items()):
        out["content/materials/%s.json" % name] = json.dumps(m) + "\n"
    out[RIPPLES] = ripples_png()
    return out


def main(argv):
    files = build()
    check = "--check" in argv
    texts = {k: v for k, v in files.items() if isinstance(v, str)}
    stale = S.sync(ROOT, texts, check)
    for rel, data in sorted(files.items()):
        if isinstance(data, str):
            continue
        path = os.path.join(ROOT, rel)
        old = open(path, "rb").read() if os.path.exists(path) else None
        if old != data:
            stale.append(rel)
            if not check:
                os.makedirs(os.path.dirname(path), exist_ok=True)
                with open(path, "wb") as f:
                    f.write(data)
    for rel in sorted(stale):
        print("stale: %s (run tools/periphery/generate.py)" % rel if check else "wrote %s" % rel)
    return 1 if check and stale else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
