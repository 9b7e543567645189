#!/usr/bin/env python3
"""Builds the house's fixtures: every door, drawer, cabinet and car part that opens, the one-time
use targets, the tunnel lock, the climb window with its zones and cameras, and the use ray.

    python3 tools/house/fixtures.py           writes content/scenes/Scene/fixtures.json and the
                                              fixtures' clips under content/clips/
    python3 tools/house/fixtures.py --check   exits 1 when a written file differs

Positions come from layout.py (the openings, the places), so the fixtures follow the house when
it changes. Standard library only; the output is byte-identical from run to run.

A fixture object sits at the local origin of a frame object that places and turns it: a door's
frame stands in its opening with local +z pointing to the side the door swings to, a drawer's
frame at its closed place with +z pointing out of the furniture. Clips write absolute local
poses, so every fixture of a kind shares its clips: doors hinge at their local origin and their
leaf runs along +x (right-hinged leaves along -x), drawers slide along +z.

Fixtures that the day-change restore closes (resetDay's fields and the close clip each gets):
    door1..door4   Fixtures/Doors/{HallToLivingRoom,HallToKitchen,UpperHallToBedroom2,UpperHallToChildRoom}/Door
                   "InnerdoorClose" (UpperHallToBedroom2 starts locked: the new day's doorRoom1;
                   UpperHallToChildRoom is doorRoom2)
    door5, door6   Fixtures/Doors/{CrawlSpaceEntrance,DuctFromBedroom3}/Door   "SmallDoorClose"
    door7..door9   Fixtures/Wardrobes/{WardrobeBedroom2,WardrobeBedroom1,WardrobeBedroom3}/DoorFrame/Door
                   "Garde1Close" (WardrobeBedroom2 is the hiding wardrobe at WardrobePos)
    door10         Fixtures/Doors/DuctFromStorage/Door   "SmallDoorClose"
    loda1, loda2   Fixtures/Furniture/DeskBedroom1/Drawer{1,2}/ByroLoda   "Loda1Close"
    loda3..loda6   Fixtures/Furniture/DresserBedroom2/Drawer{1..4}/Loda   "Loda2Close"
    loda7..loda10  Fixtures/Kitchen/Counter/Drawer{1..4}/Loda   "Loda2Close"
    loda11, loda12 Fixtures/Furniture/BureauChildRoom/Drawer{1,2}/ByroLoda   "Loda1Close"
    kylDoor        Fixtures/Kitchen/Fridge/DoorFrame/Door   "KylClose"
    kitchenDoor1..4  Fixtures/Kitchen/Counter/Cupboard{1..4}/Door   "KitchenDoor1Close"
    kitchenDoor5, 6  Fixtures/Kitchen/WallCupboard/Cupboard{1,2}/Door   "KitchenDoor2Close"
    vitrinDoor1..4 Fixtures/GlassCabinets/{GlassCabinetVR/DoorL,GlassCabinetVR/DoorR,
                   GlassCabinetHall/DoorL,GlassCabinetHall/DoorR}/Door
"""
import os
import sys

sys.dont_write_bytecode = True  # leave no cache in the tools folders

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, "..", "pylib"))

import layout as L  # noqa: E402
from scene import clip_file, comp, node, resolve, run, scene_file, vec  # noqa: E402

SCENE_FILE = "content/scenes/Scene/fixtures.json"
CLIP_DIR = "content/clips"

# Objects of other files the fixtures refer to.
PLAYER = "Player"
CAMERA = "Player/CameraShakeAnim/HeadBob/Main Camera"
HEAD_BOB = "Player/CameraShakeAnim/HeadBob"
CROUCH_BUTTON = "UI/CrouchButtonParent/PlayerHukarSigButton"  # carries playerCrawl
CAR_KEY_HINT = "UI/HintTexts/NeedcarKeyText"
BLOOD = "GameController"
HAGWEN = "HagwenParent"
# The ambience beds (tools/ambience/make_ambience.py) the climb fades: climbing out fades its
# SoundOut down and its SoundIn up, so SoundOut is the house's bed and SoundIn the outdoors'.
CLIMB_FADES_DOWN = "Ambience/Beds/HouseBed"
CLIMB_FADES_UP = "Ambience/Beds/OutdoorBed"

LEAF_GAP = 0.01  # between a leaf and its jamb


# ----------------------------------------------------------------------------- components
def box_col(center, size, trigger=False):
    f = {"center": vec(center), "size": vec(size)}
    if trigger:
        f["isTrigger"] = True
    return {"type": "BoxCollider", "fields": f}


def kinematic():
    return comp("Rigidbody", isKinematic=True, useGravity=False, mass=20)


def obstacle(center, size, carve=False):
    f = {"center": vec(center), "size": vec(size)}
    if carve:
        f["carve"] = True
    return {"type": "NavMeshObstacle", "fields": f}


def clips(names, auto=None):
    f = {"clips": list(names), "playAutomatically": bool(auto)}
    if auto:
        f["clip"] = auto
    return {"type": "ClipPlayer", "fields": f}


def source(clip=None, loop=False, awake=False, volume=1.0, spatial=1.0, max_distance=25):
    f = {"playOnAwake": awake, "spatialBlend": spatial, "minDistance": 1.5, "maxDistance": max_distance}
    if clip:
        f["clip"] = clip
    if loop:
        f["loop"] = True
    if volume != 1.0:
        f["volume"] = volume
    return {"type": "AudioSource", "fields": f}


def look(name, center, size, material, color=None, static=False):
    f = {"mesh": "box", "material": material}
    if color:
        f["color"] = list(color)
    if static:
        f["isStatic"] = True
    return node(name, pos=center, scale=size, comps=[{"type": "MeshRenderer", "fields": f}])


def solid(name, center, size, material, color=None):
    """A static piece of furniture: a collider and its look."""
    o = look(name, center, size, material, color, static=True)
    o["components"].insert(0, box_col((0, 0, 0), (1, 1, 1)))
    return o


# ----------------------------------------------------------------------------- the house
def floor_of(storey):
    return L.STOREYS[storey]["floor"]


ROOMS = {r["name"]: r for r in L.ROOMS}
DOORS = {d["name"]: d for d in L.DOORS + L.WINDOWS}


def opening(name):
    """Centre of an opening at floor level, the outward normal of its wall, its wall thickness."""
    d = DOORS[name]
    r = ROOMS[d["room"]]
    side = d["side"]
    x = {"W": r["x0"], "E": r["x1"]}.get(side, d["at"])
    z = {"S": r["z0"], "N": r["z1"]}.get(side, d["at"])
    normal = {"W": (-1, 0), "E": (1, 0), "S": (0, -1), "N": (0, 1)}[side]
    group = "house" if r["storey"] in ("cellar", "ground", "upper", "attic") else r["storey"]
    interior = False
    for o in L.ROOMS:
        og = "house" if o["storey"] in ("cellar", "ground", "upper", "attic") else o["storey"]
        if o is r or og != group or o["storey"] != r["storey"]:
            continue
        if side in "WE":
            edge = o["x1"] if side == "W" else o["x0"]
            if abs(edge - x) < 1e-6 and o["z0"] <= z <= o["z1"]:
                interior = True
        else:
            edge = o["z1"] if side == "S" else o["z0"]
            if abs(edge - z) < 1e-6 and o["x0"] <= x <= o["x1"]:
                interior = True
    thick = L.INTERIOR_WALL if interior else L.EXTERIOR_WALL
    return (x, floor_of(r["storey"]), z), normal, thick, d


def yaw_toward(dx, dz):
    """Yaw whose local +z points along (dx, dz)."""
    return {(0, 1): 0, (1, 0): 90, (0, -1): 180, (-1, 0): -90}[(dx, dz)]


# ----------------------------------------------------------------------------- clips
CLIPS = {}


def clip(name, length, curves, wrap="once"):
    CLIPS[name] = {"name": name, "length": length, "wrap": wrap, "curves": curves}


def turn(axis_deg_from, axis_deg_to, length, path=""):
    return [{"path": path, "property": "rotation", "keys": [[0] + list(axis_deg_from), [length] + list(axis_deg_to)]}]


def slide(frm, to, length, path=""):
    return [{"path": path, "property": "position", "keys": [[0] + list(frm), [length] + list(to)]}]


def rattle(amplitude, path=""):
    keys = [[0, 0, 0, 0], [0.08, 0, -amplitude, 0], [0.16, 0, amplitude * 0.3, 0], [0.24, 0, -amplitude * 0.7, 0],
            [0.32, 0, 0, 0]]
    return [{"path": path, "property": "rotation", "keys": keys}]


def make_clips():
    # Hinged leaves along +x from the hinge open to -y yaw; right-hinged ones (along -x) to +y.
    clip("InnerdoorOpen", 1.0, turn((0, 0, 0), (0, -90, 0), 1.0))
    clip("InnerdoorClose", 1.0, turn((0, -90, 0), (0, 0, 0), 1.0))
    clip("InnerdoorLocked", 0.32, rattle(1.5))
    clip("SmallDoorOpen", 0.8, turn((0, 0, 0), (0, -95, 0), 0.8))
    clip("SmallDoorClose", 0.8, turn((0, -95, 0), (0, 0, 0), 0.8))
    clip("Garde1Open", 0.5, turn((0, 0, 0), (0, -100, 0), 0.5))
    clip("Garde1Close", 0.5, turn((0, -100, 0), (0, 0, 0), 0.5))
    clip("KitchenDoor1Open", 0.5, turn((0, 0, 0), (0, -100, 0), 0.5))
    clip("KitchenDoor1Close", 0.5, turn((0, -100, 0), (0, 0, 0), 0.5))
    clip("KitchenDoor2Open", 0.5, turn((0, 0, 0), (0, -100, 0), 0.5))
    clip("KitchenDoor2Close", 0.5, turn((0, -100, 0), (0, 0, 0), 0.5))
    clip("KylOpen", 0.5, turn((0, 0, 0), (0, -105, 0), 0.5))
    clip("KylClose", 0.5, turn((0, -105, 0), (0, 0, 0), 0.5))
    clip("Loda1Open", 0.45, slide((0, 0, 0), (0, 0, 0.36), 0.45))
    clip("Loda1Close", 0.45, slide((0, 0, 0.36), (0, 0, 0), 0.45))
    clip("Loda2Open", 0.45, slide((0, 0, 0), (0, 0, 0.32), 0.45))
    clip("Loda2Close", 0.45, slide((0, 0, 0.32), (0, 0, 0), 0.45))
    clip("VitrindoorVRLOpen", 0.9, turn((0, 0, 0), (0, -100, 0), 0.9))
    clip("VitrindoorVRLClose", 0.9, turn((0, -100, 0), (0, 0, 0), 0.9))
    clip("VitrindoorVRROpen", 0.9, turn((0, 0, 0), (0, 100, 0), 0.9))
    clip("VitrindoorVRRClose", 0.9, turn((0, 100, 0), (0, 0, 0), 0.9))
    clip("VitrindoorHallLOpen", 0.9, turn((0, 0, 0), (0, -100, 0), 0.9))
    clip("VitrindoorHallLClose", 0.9, turn((0, -100, 0), (0, 0, 0), 0.9))
    clip("VitrindoorHallOpen", 0.9, turn((0, 0, 0), (0, 100, 0), 0.9))
    clip("VitrindoorHallClose", 0.9, turn((0, 100, 0), (0, 0, 0), 0.9))
    # The car: the boot lid hinges at its front edge and runs back (-x), the bonnet at its back
    # edge and runs forward (+x); both lift about z.
    clip("bakluckaOpen", 1.0, turn((0, 0, 0), (0, 0, -70), 1.0))
    clip("bakluckaClose", 1.0, turn((0, 0, -70), (0, 0, 0), 1.0))
    clip("motorhuvOpen", 1.0, turn((0, 0, 0), (0, 0, 65), 1.0))
    clip("motorhuvClose", 1.0, turn((0, 0, 65), (0, 0, 0), 1.0))
    # One-time fixtures.
    clip("garageportOpen", 2.5, turn((0, 0, 0), (-90, 0, 0), 2.5))
    clip("MicroDoorOpen", 0.6, turn((0, 0, 0), (0, -100, 0), 0.6))
    clip("handskfackOpen", 0.5, turn((0, 0, 0), (70, 0, 0), 0.5))
    clip("SecretDoorOpenLittle", 0.8, turn((0, 0, 0), (0, -12, 0), 0.8))
    clip("SecretDoorOpen", 2.5, turn((0, -12, 0), (0, -90, 0), 2.5))
    clip("TunnelLock", 1.2, [{"path": "", "property": "rotation",
                              "keys": [[0, 0, 0, 0], [0.6, -60, 0, 0], [1.2, -95, 0, 0]]}])
    # Locked boxes: the door turns 110 degrees; the toy house's hatch lifts outward.
    clip("safeDoorOpen", 1.2, turn((0, 0, 0), (0, -110, 0), 1.2))
    clip("VapenDoorOpen", 1.2, turn((0, 0, 0), (0, -110, 0), 1.2))
    clip("openToyLock", 1.0, turn((0, 0, 0), (-100, 0, 0), 1.0))
    clip("FanSpinn", 0.36, [{"path": "Blades", "property": "rotation",
                             "keys": [[0, 0, 0, 0], [0.12, 0, 0, 120], [0.24, 0, 0, 240], [0.36, 0, 0, 360]]}],
         wrap="loop")
    # The climb window: the pane swings open, holds while the player climbs, swings shut.
    clip("WindowOpenClose", 2.1, [{"path": "", "property": "rotation",
                                   "keys": [[0, 0, 0, 0], [0.5, 0, -85, 0], [1.6, 0, -85, 0], [2.1, 0, 0, 0]]}])
    # The climb cameras, local to the window's frame (the wall plane is z = 0, inside is -z).
    eye = 1.19  # standing eye height above the sill's floor
    clip("CamInToOut", 2.1, [
        {"path": "", "property": "position", "keys": [[0, 0, eye, -1.1], [0.6, 0, 0.8, -0.35], [1.2, 0, 0.65, 0.45],
                                                      [1.6, 0, 0.95, 1.05], [2.1, 0, eye, 1.3]]},
        {"path": "", "property": "rotation", "keys": [[0, 12, 0, 0], [0.6, 22, 0, 0], [1.2, 10, 0, 0],
                                                      [1.6, 0, 90, 0], [2.1, 5, 180, 0]]}])
    clip("CamOutToIn", 1.75, [
        {"path": "", "property": "position", "keys": [[0, 0, eye, 1.3], [0.5, 0, 0.8, 0.35], [1.0, 0, 0.65, -0.45],
                                                      [1.35, 0, 0.95, -0.95], [1.75, 0, eye, -1.1]]},
        {"path": "", "property": "rotation", "keys": [[0, 12, 180, 0], [0.5, 22, 180, 0], [1.0, 10, 180, 0],
                                                      [1.35, 0, 90, 0], [1.75, 5, 0, 0]]}])


# ----------------------------------------------------------------------------- sounds
S = {
    "doorOpen": "door_creak", "doorClose": "door_close", "doorLocked": "doorLockedRattle",
    "doorUnlocked": "doorUnlock", "smallOpen": "smallDoorOpen", "smallClose": "smallDoorClose",
    "wardrobeOpen": "wardrobeOpen", "wardrobeClose": "wardrobeClose", "cupboard": "cupboardDoor",
    "fridge": "fridgeDoor", "glass": "glassDoor", "drawerOut": "drawerOut", "drawerIn": "drawerIn",
    "lidOpen": "carLidOpen", "lidClose": "carLidClose",
}


def room_door_fields(extra=None):
    f = {"doorOpen": S["doorOpen"], "doorClose": S["doorClose"], "doorLockedLjud": S["doorLocked"],
         "doorUnLockedLjud": S["doorUnlocked"], "Innerdoor": "@self"}
    f.update(extra or {})
    return f


# ----------------------------------------------------------------------------- builders
def hinged(name, tag, reactor, fields, clip_names, width, height, thick, material, color=None, y0=0.0,
           right=False, trigger=None, carve_obstacle=True, body=True, z=0.0, key=None, extra_kids=()):
    """A leaf hinged at its local origin, running along +x (or -x when `right`)."""
    sx = -1 if right else 1
    center = (sx * width / 2, y0 + height / 2, z)
    size = (width, height, thick)
    comps = [clips(clip_names), source(), box_col(center, size)]
    if trigger:
        comps.append(box_col((sx * trigger[0][0], trigger[0][1], trigger[0][2]), trigger[1], trigger=True))
    if body:
        comps.append(kinematic())
    if carve_obstacle:
        comps.append(obstacle(center, (width, height, min(thick, 0.04))))
    if reactor:
        comps.append(comp(reactor, **fields))
    kids = [look("Leaf", center, size, material, color)] + list(extra_kids)
    return node(name, tag=tag, comps=comps, kids=kids, key=key)


def hang(opening_name, swing_out, make_leaf):
    """A leaf in an opening: make_leaf(width, height, hinge) builds it; its frame turns it to
    swing out of the opening's room (or into it)."""
    (x, y, z), (nx, nz), thick, d = opening(opening_name)
    if not swing_out:
        nx, nz = -nx, -nz
    # The hinge sits at the jamb on the swing side's face, so the open leaf lies along the wall.
    hinge = (-d["width"] / 2, 0, thick / 2 - 0.03)
    leaf = make_leaf(d["width"] - 2 * LEAF_GAP, d["height"] - LEAF_GAP, hinge)
    leaf["position"] = vec(hinge)
    return node(opening_name, pos=(x, y, z), rot=(0, yaw_toward(nx, nz), 0), kids=[leaf])


def room_door(opening_name, tag, reactor="OpenCloseDoors", swing_out=True, key=None, material="rail_wood",
              color=None):
    def leaf(width, height, hinge):
        return hinged("Door", tag, reactor, room_door_fields(), ["InnerdoorOpen", "InnerdoorClose", "InnerdoorLocked"],
                      width, height, 0.05, material, color,
                      trigger=((width / 2, 1.4, -hinge[2]), (1.6, 2.8, 2.6)), key=key,
                      extra_kids=[look("Handle", (width - 0.1, 1.05, 0.05), (0.12, 0.03, 0.04), "wall_metal")])
    return hang(opening_name, swing_out, leaf)


def small_door(opening_name, swing_out=True, key=None):
    def leaf(width, height, hinge):
        return hinged("Door", "smalldoorClosed", "OpenCloseSmallDoors",
                      {"doorOpen": S["smallOpen"], "doorClose": S["smallClose"], "Innerdoor": "@self"},
                      ["SmallDoorOpen", "SmallDoorClose"], width, height, 0.04, "wall_metal", (0.5, 0.5, 0.52, 1),
                      trigger=((width / 2, 1.0, -hinge[2]), (1.6, 2.0, 2.6)), key=key)
    return hang(opening_name, swing_out, leaf)


def wardrobe(name, pos, yaw, key=None):
    """A walk-in wardrobe: 1.4 wide, 1.1 deep, 2.95 tall; its door on the front (+z)."""
    w, dp, h, t = 1.4, 1.1, 2.95, 0.04
    wood = "rail_wood"
    body = [
        solid("Back", (0, h / 2, -dp / 2 + t / 2), (w, h, t), wood),
        solid("SideL", (-w / 2 + t / 2, h / 2, 0), (t, h, dp), wood),
        solid("SideR", (w / 2 - t / 2, h / 2, 0), (t, h, dp), wood),
        solid("Top", (0, h - t / 2, 0), (w, t, dp), wood),
        look("Bottom", (0, 0.01, 0), (w, 0.02, dp), wood, static=True),
    ]
    door = hinged("Door", "garde1Closed", "OpenCloseGarde1",
                  {"doorLjud": S["wardrobeOpen"], "doorLjud2": S["wardrobeClose"], "Innerdoor": "@self"},
                  ["Garde1Open", "Garde1Close"], w - 0.02, h - 0.06, t, wood, (0.38, 0.27, 0.19, 1), y0=0.03, key=key,
                  extra_kids=[look("Knob", (w - 0.14, 1.3, 0.04), (0.04, 0.12, 0.04), "wall_metal")])
    door_frame = node("DoorFrame", pos=(-w / 2, 0, dp / 2 + t / 2), kids=[door])
    return node(name, pos=pos, rot=(0, yaw, 0), kids=body + [door_frame])


def drawer(name, kind, width, height, depth, key=None, front_color=(0.42, 0.3, 0.2, 1), loose=None):
    """A drawer under its frame: the front at z = 0, the tray behind it."""
    reactor = "OpenCloseLoda1" if kind == 1 else "OpenCloseLoda2"
    obj_name = "ByroLoda" if kind == 1 else "Loda"
    c, o = ("Loda1Close", "Loda1Open") if kind == 1 else ("Loda2Close", "Loda2Open")
    tag = "loda1Closed" if kind == 1 else "loda2Closed"
    center = (0, height / 2, -depth / 2 + 0.01)
    comps = [clips([o, c]), source(), box_col(center, (width, height, depth)),
             comp(reactor, LodaUt=S["drawerOut"], LodaIn=S["drawerIn"])]
    kids = [look("Front", (0, height / 2, -0.01), (width, height, 0.02), "rail_wood", front_color),
            look("Tray", (0, 0.03, -depth / 2), (width - 0.04, 0.02, depth - 0.04), "rail_wood"),
            look("Pull", (0, height / 2, 0.015), (0.14, 0.025, 0.02), "wall_metal")]
    d = node(obj_name, tag=tag, comps=comps, kids=kids, key=key)
    frame_kids = [d]
    if loose:
        frame_kids.append(loose)
    return node(name, kids=frame_kids)


def chest_of_drawers(name, pos, yaw, kind, count, width, height, depth, keys, loose_in_first=None):
    """Carcass panels with `count` drawers stacked in its front (+z at z = depth / 2)."""
    t = 0.03
    body = [
        solid("Top", (0, height - t / 2, 0), (width + 0.04, t, depth + 0.02), "rail_wood"),
        solid("Back", (0, height / 2, -depth / 2 + t / 2), (width, height, t), "rail_wood"),
        solid("SideL", (-width / 2 + t / 2, (height - t) / 2, 0), (t, height - t, depth), "rail_wood"),
        solid("SideR", (width / 2 - t / 2, (height - t) / 2, 0), (t, height - t, depth), "rail_wood"),
        solid("Plinth", (0, 0.03, 0), (width - 2 * t, 0.06, depth), "rail_wood"),
    ]
    slot = (height - t - 0.06) / count
    drawers = []
    for i in range(count):
        y = height - t - slot * (i + 1)
        d = drawer("Drawer%d" % (i + 1), kind, width - 2 * t - 0.01, slot - 0.01, depth - t - 0.02, key=keys[i],
                   loose=loose_in_first if i == 0 else None)
        d["position"] = vec((0, y + 0.005, depth / 2))
        drawers.append(d)
    return node(name, pos=pos, rot=(0, yaw, 0), kids=body + drawers)


def cabinet_door(name, tag, reactor, clip_pair, width, height, y0, material="rail_wood", color=(0.5, 0.44, 0.36, 1),
                 right=False, carve=True, key=None, sound=None, glass=False):
    kids = [look("Knob", ((-1 if right else 1) * (width - 0.06), y0 + height / 2, 0.02), (0.03, 0.08, 0.03),
                 "wall_metal")]
    door = hinged("Door", tag, reactor, {"doorLjud": sound or S["cupboard"], **({"Innerdoor": "@self"} if carve else {})},
                  list(clip_pair), width, height, 0.025, "glass" if glass else material, None if glass else color,
                  y0=y0, right=right, carve_obstacle=carve, key=key, extra_kids=kids)
    return node(name, kids=[door])


# ----------------------------------------------------------------------------- the fixtures
def doors():
    kids = [
        room_door("HallToLivingRoom", "innerdoorClosed", key="door1"),
        room_door("HallToKitchen", "innerdoorClosed", key="door2"),
        room_door("UpperHallToBedroom2", "innerdoorLocked", key="door3"),
        room_door("UpperHallToChildRoom", "innerdoorClosed", key="door4"),
        room_door("SaunaDoor", "innerdoorClosed", key="bastuDoor", material="wall_sauna"),
        small_door("CrawlSpaceEntrance", key="door5"),
        small_door("DuctFromBedroom3", key="door6"),
        small_door("DuctFromStorage", key="door10"),
        room_door("GarageSideDoor", "innerdoorLocked", reactor="OpenCloseDoorVind", swing_out=False,
                  key="garageSideDoor", material="wall_garage"),
        # The use ray and the enemy play the room-door clips on anything tagged as a room door, so
        # the back door is a self-locking room door like the garage's: she rattles it, opens it,
        # and it shuts and locks again behind her.
        # Shut by its padlock until the toy-house key frees it (PlayhousePadlock).
        room_door("PlayhouseDoor", "innerdoorLocked", key="playhouseDoor"),
        room_door("BackDoor", "innerdoorLocked", reactor="OpenCloseDoorVind", swing_out=False, key="backDoor",
                  material="wall_exterior"),
    ]
    return node("Doors", kids=kids)


def wardrobes():
    (wx, wy, wz), wyaw = L.place("WardrobePos")
    return node("Wardrobes", kids=[
        wardrobe("WardrobeBedroom2", (wx, wy, wz), wyaw, key="door7"),
        wardrobe("WardrobeBedroom1", (4.0, floor_of("ground"), 8.1 + 0.56), 0, key="door8"),
        wardrobe("WardrobeBedroom3", (16.9, floor_of("upper"), 0.15 + 0.56), 0, key="door9"),
    ])


def furniture():
    g, u = floor_of("ground"), floor_of("upper")
    spool = node("Spool", pos=(0.25, 0.07, -0.2), comps=[box_col((0, 0, 0), (0.08, 0.08, 0.08), trigger=True),
                                                        comp("objectIsMoving")],
                 kids=[look("Model", (0, 0, 0), (0.06, 0.08, 0.06), "stone", (0.7, 0.2, 0.2, 1))])
    # The desk in the wake-up bedroom (its top carries the first note place), the dresser in
    # bedroom 2 and the bureau in the child's room.
    return node("Furniture", kids=[
        chest_of_drawers("DeskBedroom1", (7.5, g, 13.85 - 0.3), 180, 1, 2, 1.2, 0.8, 0.6, ["loda1", "loda2"],
                         loose_in_first=spool),
        chest_of_drawers("DresserBedroom2", (0.15 + 0.3, u, 5.0), 90, 2, 4, 1.2, 0.9, 0.6,
                         ["loda3", "loda4", "loda5", "loda6"]),
        chest_of_drawers("BureauChildRoom", (8.9 - 0.3, u, 8.2), -90, 1, 2, 1.2, 1.0, 0.6, ["loda11", "loda12"]),
    ])


def kitchen():
    g = floor_of("ground")
    depth, height = 0.6, 0.9
    x_west, x_east = 15.1, 20.35
    length = x_east - x_west
    cx = (x_west + x_east) / 2
    back_z = 7.9
    # The counter's frame faces south (local +z = -z world, local +x = west).
    frame_pos = (cx, g, back_z - depth / 2)
    t = 0.03
    body = [
        solid("Worktop", (0, height - 0.02, 0.01), (length, 0.04, depth + 0.02), "stone", (0.75, 0.74, 0.7, 1)),
        solid("Back", (0, (height - 0.04) / 2, -depth / 2 + t / 2), (length, height - 0.04, t), "rail_wood"),
        solid("Plinth", (0, 0.04, 0), (length, 0.08, depth - 0.06), "rail_wood", (0.25, 0.2, 0.16, 1)),
        solid("Shelf", (0, 0.45, -0.02), (length - 0.04, 0.02, depth - 0.1), "rail_wood"),
    ]
    # Unit fronts from the west end (local +x) eastwards, 0.6 each.
    units = []
    unit_w = 0.6
    left = length / 2
    plan = ["cup", "cup", "drawers", "cup", "cup", "panel", "panel", "panel", "panel"]
    cup_keys = iter(["kitchenDoor1", "kitchenDoor2", "kitchenDoor3", "kitchenDoor4"])
    drawer_keys = ["loda7", "loda8", "loda9", "loda10"]
    cup_no = 0
    for i, kind in enumerate(plan):
        x1 = left - unit_w * i
        x0 = max(x1 - unit_w, -length / 2)
        if x1 <= -length / 2 + 1e-6:
            break
        w = x1 - x0
        mid = (x0 + x1) / 2
        if kind == "cup":
            cup_no += 1
            # Every cupboard door of a kind shares its clips: hinged at the unit's -x edge.
            c = cabinet_door("Cupboard%d" % cup_no, "kitchenDoor1Closed", "OpenCloseKitchenDoor1",
                             ("KitchenDoor1Open", "KitchenDoor1Close"), w - 0.01, height - 0.14, 0.08, key=next(cup_keys))
            c["position"] = vec((x0 + 0.005, 0, depth / 2 + 0.0125))
            units.append(c)
        elif kind == "drawers":
            slot = (height - 0.14) / 4
            for j in range(4):
                d = drawer("Drawer%d" % (j + 1), 2, w - 0.01, slot - 0.01, depth - 0.06, key=drawer_keys[j])
                d["position"] = vec((mid, height - 0.06 - slot * (j + 1) + 0.005, depth / 2 + 0.02))
                units.append(d)
        else:
            units.append(solid("Panel%d" % (i + 1), (mid, 0.08 + (height - 0.14) / 2, depth / 2 + 0.01),
                               (w - 0.01, height - 0.14, 0.02), "rail_wood", (0.5, 0.44, 0.36, 1)))
    counter = node("Counter", pos=frame_pos, rot=(0, 180, 0), kids=body + units)

    # The wall cupboard above the two west-most lower cupboards on the east side of the drawers.
    wc_w, wc_h, wc_d, wc_y = 1.2, 0.8, 0.35, 1.5
    wc_x = left - unit_w * 3 - wc_w / 2  # over cupboards 3 and 4
    wall = [
        solid("Back", (0, wc_y + wc_h / 2, -wc_d / 2 + 0.015), (wc_w, wc_h, 0.03), "rail_wood"),
        solid("Top", (0, wc_y + wc_h - 0.015, 0), (wc_w, 0.03, wc_d), "rail_wood"),
        solid("Bottom", (0, wc_y + 0.015, 0), (wc_w, 0.03, wc_d), "rail_wood"),
        solid("SideL", (-wc_w / 2 + 0.015, wc_y + wc_h / 2, 0), (0.03, wc_h, wc_d), "rail_wood"),
        solid("SideR", (wc_w / 2 - 0.015, wc_y + wc_h / 2, 0), (0.03, wc_h, wc_d), "rail_wood"),
    ]
    for n, k, x in ((1, "kitchenDoor5", 0.0), (2, "kitchenDoor6", -wc_w / 2)):
        c = cabinet_door("Cupboard%d" % n, "kitchenDoor2Closed", "OpenCloseKitchenDoor2",
                         ("KitchenDoor2Open", "KitchenDoor2Close"), wc_w / 2 - 0.01, wc_h - 0.02, wc_y + 0.01,
                         carve=False, key=k)
        c["position"] = vec((x + 0.005, 0, wc_d / 2 + 0.0125))
        wall.append(c)
    # Both frames turn the same way, so the counter's local x maps to world x = cx - x.
    wall_cupboard = node("WallCupboard", pos=(cx - wc_x, g, back_z - wc_d / 2), rot=(0, 180, 0), kids=wall)

    # The fridge in the north-east corner, its door hinged on the east.
    (fx, fy, fz), fyaw = L.place("FridgePos")
    fw, fd, fh = 0.85, 0.75, 1.9
    fridge_pos = (23.85 - fw / 2 - 0.01, g, 7.9 - fd / 2 - 0.01)
    white = (0.86, 0.87, 0.85, 1)
    fridge_body = [solid("Body", (0, fh / 2, -0.02), (fw, fh, fd - 0.04), "wall_metal", white)]
    fdoor = hinged("Door", "kylClosed", "OpenCloseKyl", {"doorLjud": S["fridge"], "Innerdoor": "@self"},
                   ["KylOpen", "KylClose"], fw - 0.01, fh - 0.04, 0.05, "wall_metal", white, y0=0.02, key="kylDoor",
                   extra_kids=[look("Handle", (fw - 0.08, 1.2, 0.04), (0.03, 0.4, 0.03), "wall_metal")])
    fridge = node("Fridge", pos=fridge_pos, rot=(0, fyaw, 0),
                  kids=fridge_body + [node("DoorFrame", pos=(-fw / 2, 0, fd / 2 - 0.015), kids=[fdoor])])

    # The microwave on the worktop, its door hinged on the left; sparks inside when it opens.
    (mx, my, mz), myaw = L.place("MicrowavePos")
    mw, mh, md = 0.5, 0.3, 0.36
    mpos = (mx, g + height, back_z - md / 2 - 0.04)
    sparks = node("MicroSparks", pos=(0.08, 0.15, 0), active=False, key="microSparks",
                  comps=[comp("ParticleEmitter", rate=40, lifetime=0.35, speed=0.9, size=0.025,
                              color=[1, 0.85, 0.3, 1], spread=70, gravity=3),
                         source("microSparks", loop=True, awake=True, volume=0.6, max_distance=12)])
    mdoor = node("Door", tag="microdoor", key="microDoor",
                 comps=[clips(["MicroDoorOpen"]), box_col((0.17, mh / 2, 0), (0.34, mh - 0.03, 0.02))],
                 kids=[look("Glass", (0.17, mh / 2, 0), (0.34, mh - 0.03, 0.02), "glass"),
                       look("Handle", (0.31, mh / 2, 0.02), (0.02, 0.18, 0.02), "wall_metal")])
    microwave = node("Microwave", pos=mpos, rot=(0, myaw, 0), kids=[
        solid("Body", (0, mh / 2, -0.01), (mw, mh, md - 0.02), "wall_metal", (0.3, 0.3, 0.32, 1)),
        node("DoorFrame", pos=(-mw / 2 + 0.005, 0, md / 2), kids=[mdoor]),
        sparks,
    ])
    return node("Kitchen", kids=[counter, wall_cupboard, fridge, microwave])


def glass_cabinets():
    out = []
    specs = [("GlassCabinetVR", "GlassCabinetVRPos", ("VitrindoorVRLOpen", "VitrindoorVRLClose"),
              ("VitrindoorVRROpen", "VitrindoorVRRClose"), ("openCloseVitrindoorVRL", "openCloseVitrindoorVRR"),
              ("vitrindoorVRLclosed", "vitrindoorVRRclosed"), ("vitrinDoor1", "vitrinDoor2")),
             ("GlassCabinetHall", "GlassCabinetHallPos", ("VitrindoorHallLOpen", "VitrindoorHallLClose"),
              ("VitrindoorHallOpen", "VitrindoorHallClose"), ("openCloseVitrindoorL", "openCloseVitrindoorR"),
              ("vitrindoorLclosed", "vitrindoorRclosed"), ("vitrinDoor3", "vitrinDoor4"))]
    w, d, h = 1.0, 0.45, 1.9
    for name, place, lclips, rclips, reactors, tags, keys in specs:
        (px, py, pz), yaw = L.place(place)
        body = [
            solid("Back", (0, h / 2, -d / 2 + 0.015), (w, h, 0.03), "rail_wood"),
            solid("SideL", (-w / 2 + 0.015, h / 2, 0), (0.03, h, d), "rail_wood"),
            solid("SideR", (w / 2 - 0.015, h / 2, 0), (0.03, h, d), "rail_wood"),
            solid("Top", (0, h - 0.015, 0), (w, 0.03, d), "rail_wood"),
            solid("Base", (0, 0.05, 0), (w, 0.1, d), "rail_wood"),
            look("Shelf1", (0, 0.7, 0), (w - 0.06, 0.02, d - 0.04), "glass"),
            look("Shelf2", (0, 1.25, 0), (w - 0.06, 0.02, d - 0.04), "glass"),
        ]
        half = w / 2 - 0.02
        left = cabinet_door("DoorL", tags[0], reactors[0], lclips, half - 0.005, h - 0.14, 0.11, key=keys[0],
                            sound=S["glass"], glass=True)
        left["position"] = vec((-w / 2 + 0.02, 0, d / 2 + 0.0125))
        right = cabinet_door("DoorR", tags[1], reactors[1], rclips, half - 0.005, h - 0.14, 0.11, key=keys[1],
                             sound=S["glass"], glass=True, right=True)
        right["position"] = vec((w / 2 - 0.02, 0, d / 2 + 0.0125))
        # The cabinet stands with its back to the wall the place is against.
        out.append(node(name, pos=(px, py, pz), rot=(0, yaw, 0), kids=body + [left, right]))
    return node("GlassCabinets", kids=out)


def car():
    (cx, cy, cz), yaw = L.place("CarPos")
    L_, W, hb, hr = 3.8, 1.8, 0.95, 1.62
    paint = (0.22, 0.3, 0.36, 1)
    dark = (0.08, 0.08, 0.09, 1)
    half = L_ / 2
    # Body pieces: the cabin (x -0.9..1.05) is hollow so the use ray reaches the glove compartment
    # once the passenger door is off.
    body = [
        solid("FloorPan", (0, 0.38, 0), (L_, 0.16, W), "wall_metal", paint),
        solid("EngineBay", (half - 0.45, 0.7, 0), (0.9, 0.5, W), "wall_metal", paint),
        solid("BootWell", (-half + 0.5, 0.7, 0), (1.0, 0.5, W), "wall_metal", paint),
        solid("SideDriver", (0.07, 0.72, W / 2 - 0.04), (1.96, 0.5, 0.08), "wall_metal", paint),
        solid("SideRear", (-0.675, 0.72, -W / 2 + 0.04), (0.45, 0.5, 0.08), "wall_metal", paint),
        solid("Dashboard", (0.95, 0.75, 0), (0.2, 0.4, W - 0.16), "wall_metal", dark),
        solid("SeatFront", (0.2, 0.6, 0), (0.5, 0.3, W - 0.2), "wall_metal", dark),
        solid("SeatBack", (-0.05, 0.95, 0), (0.12, 0.6, W - 0.2), "wall_metal", dark),
        solid("SeatRear", (-0.65, 0.6, 0), (0.45, 0.3, W - 0.2), "wall_metal", dark),
        solid("Roof", (0.05, hr, 0), (1.7, 0.06, W - 0.1), "wall_metal", paint),
        solid("PillarFL", (0.85, (hb + hr) / 2, W / 2 - 0.07), (0.06, hr - hb, 0.06), "wall_metal", paint),
        solid("PillarFR", (0.85, (hb + hr) / 2, -W / 2 + 0.07), (0.06, hr - hb, 0.06), "wall_metal", paint),
        solid("PillarRL", (-0.8, (hb + hr) / 2, W / 2 - 0.07), (0.06, hr - hb, 0.06), "wall_metal", paint),
        solid("PillarRR", (-0.8, (hb + hr) / 2, -W / 2 + 0.07), (0.06, hr - hb, 0.06), "wall_metal", paint),
        look("Windscreen", (0.9, (hb + hr) / 2, 0), (0.02, hr - hb - 0.02, W - 0.2), "glass"),
    ]
    for i, (wx, wz) in enumerate(((1.25, 0.8), (1.25, -0.8), (-1.25, 0.8), (-1.25, -0.8))):
        body.append(look("Wheel%d" % (i + 1), (wx, 0.3, wz), (0.6, 0.6, 0.2), "wall_metal", dark))
    lid_fields = {"doorOpen": S["lidOpen"], "doorClose": S["lidClose"], "doorLockedLjud": S["doorLocked"],
                  "doorUnLockedLjud": S["doorUnlocked"]}
    # The boot lid hinges at the rear window line and runs back; it starts locked (the car key).
    boot = hinged("BootLid", "bakluckaLocked", "openCloseBaklucka", lid_fields, ["bakluckaOpen", "bakluckaClose"],
                  1.0, 0.04, W - 0.04, "wall_metal", paint, right=True, carve_obstacle=False, key="bootLid",
                  trigger=((0.5, 0.2, 0), (2.0, 2.0, 3.0)))
    boot["position"] = vec((-half + 1.0, hb, 0))
    bonnet = hinged("Bonnet", "motorhuvClosed", "openCloseMotorhuv", lid_fields, ["motorhuvOpen", "motorhuvClose"],
                    0.9, 0.04, W - 0.04, "wall_metal", paint, carve_obstacle=False, key="bonnet",
                    trigger=((0.45, 0.2, 0), (2.0, 2.0, 3.0)))
    bonnet["position"] = vec((half - 0.9, hb, 0))
    # The passenger door falls off when used; 20 s later it is gone.
    broken = node("BrokenCarDoor", tag="brokencardoor", pos=(0.05, 0.48, -W / 2 + 0.03), key="brokenCarDoor",
                  comps=[box_col((0, 0.5, 0), (1.0, 1.0, 0.06)), kinematic(), comp("destroyCarDoor")],
                  kids=[look("Panel", (0, 0.3, 0), (1.0, 0.5, 0.06), "wall_metal", paint),
                        look("Window", (0, 0.78, 0), (0.9, 0.42, 0.02), "glass")])
    # Mass matters once it falls.
    broken["components"][1]["fields"]["mass"] = 25
    broken["components"][1]["fields"]["useGravity"] = True
    glove = node("GloveCompartment", tag="handskfack", key="gloveCompartment",
                 comps=[clips(["handskfackOpen"]), box_col((0, 0.11, -0.02), (0.36, 0.22, 0.04))],
                 kids=[look("Lid", (0, 0.11, -0.02), (0.36, 0.22, 0.04), "wall_metal", (0.15, 0.15, 0.16, 1))])
    # Hinged at its bottom edge on the dashboard's cabin face, it falls open toward the seats.
    glove_frame = node("GloveFrame", pos=(0.83, 0.6, -0.45), rot=(0, -90, 0), kids=[glove])
    return node("Car", pos=(cx, cy, cz), rot=(0, yaw, 0), kids=body + [boot, bonnet, broken, glove_frame])


def garage_port():
    (x, y, z), (nx, nz), thick, d = opening("GaragePort")
    # The frame faces into the garage; the gate hinges at its top edge and swings up under the
    # ceiling. Its obstacle carves the gateway while it hangs closed; raised, it is too high to.
    w, h = d["width"] - 0.04, d["height"] - 0.02
    gate = node("Gate", key="garagePort",
                comps=[clips(["garageportOpen"]),
                       box_col((0, -h / 2, 0), (w, h, 0.08)), kinematic(), obstacle((0, -h / 2, 0), (w, h, 0.08), True)],
                kids=[look("Panel", (0, -h / 2, 0), (w, h, 0.08), "wall_garage", (0.55, 0.55, 0.5, 1))])
    gate["position"] = vec((0, h + 0.01, 0))
    handle = node("GaragePortHandle", tag="garageport", pos=(0, 0, 0.07), key="garagePortHandle",
                  comps=[box_col((0, 1.4, 0), (w - 0.1, 2.6, 0.02))],
                  kids=[look("Bar", (0, 1.0, 0.02), (0.6, 0.05, 0.05), "wall_metal")])
    return node("GaragePort", pos=(x, y, z), rot=(0, yaw_toward(-nx, -nz), 0), kids=[gate, handle])


def secret_door():
    (x, y, z), (nx, nz), thick, d = opening("SecretDoor")
    width, height = d["width"] - 2 * LEAF_GAP, d["height"] - LEAF_GAP
    door = node("SecretDoor", key="secretDoor",
                comps=[clips(["SecretDoorOpenLittle", "SecretDoorOpen"]), box_col((width / 2, height / 2, 0), (width, height, 0.1)),
                       kinematic(), obstacle((width / 2, height / 2, 0), (width, height, 0.04), True)],
                kids=[look("Leaf", (width / 2, height / 2, 0), (width, height, 0.1), "wall_concrete")])
    door["position"] = vec((-d["width"] / 2, 0, thick / 2 - 0.05))
    sound = node("SecretDoorSound", pos=(0, 1.5, 0), active=False, key="secretDoorSound",
                 comps=[source("secretDoorSlide", awake=True)])
    frame = node("SecretDoor", pos=(x, y, z), rot=(0, yaw_toward(nx, nz), 0), kids=[door, sound])
    # The button on the pressure room's side, and the zone in front of the door it arms.
    (bx, by, bz), byaw = L.place("SecretDoorButtonPos")
    button = node("SecretDoorButton", tag="secretdoorbutton", pos=(bx, by, bz), rot=(0, byaw, 0),
                  comps=[box_col((0, 0, 0), (0.14, 0.14, 0.06))],
                  kids=[look("Model", (0, 0, 0), (0.14, 0.14, 0.06), "stone", (0.5, 0.46, 0.4, 1))])
    zone = node("SecretDoorTrigger", pos=(x, y + 1.2, z - nz * 0.55 - nx * 0.55), active=False, key="secretDoorTrigger",
                comps=[box_col((0, 0, 0), (1.2, 2.4, 1.0), trigger=True),
                       comp("openSecretDoorTrigger", door="@secretDoor", doorljud="@secretDoorSound",
                            doorTrigger="@self")])
    return node("SecretDoorGroup", kids=[frame, button, zone])


def tunnel_lock():
    (x, y, z), yaw = L.place("TunnelLockPos")
    top = 2.8  # the grate hangs from a hinge 2.8 m above its place
    w = 1.26
    lock = node("TunnelLock", key="tunnelLock",
                comps=[clips(["TunnelLock"]), source(), box_col((0, -top / 2, 0), (w, top, 0.06)),
                       box_col((0, -top / 2 + 0.3, -0.5), (w + 0.2, top - 0.6, 1.0), trigger=True), kinematic(),
                       obstacle((0, -top / 2, 0), (w, top, 0.06), True), comp("moveTunnellock", ObjectLjud="tunnelLock")],
                kids=[look("Bar%d" % i, (-w / 2 + 0.06 + i * (w - 0.12) / 6, -top / 2, 0), (0.03, top, 0.03), "wall_metal")
                      for i in range(7)] +
                     [look("Rail%d" % i, (0, -top + 0.25 + i * 1.2, 0), (w, 0.05, 0.04), "wall_metal") for i in range(3)])
    lock["position"] = vec((0, top, 0))
    return node("TunnelLockFrame", pos=(x, y, z), rot=(0, yaw, 0), kids=[lock])


def duct_fan():
    (x, y, z), yaw = L.place("DuctFanPos")
    blades = node("Blades", kids=[node("Blade%d" % (i + 1), rot=(0, 0, a),
                                       kids=[look("Model", (0, 0, 0), (0.12, 1.2, 0.02), "wall_metal", (0.4, 0.4, 0.42, 1))])
                                  for i, a in enumerate((0, 60, -60))])
    # The duct runs along z; the fan fills its section at the place's height. The collider that
    # blocks the duct carries the "fanhurt" use target; cutting the attic cable hides it.
    fan_collider = node("FanCollider", tag="fanhurt", key="fanCollider",
                        comps=[box_col((0, -0.02, 0), (1.33, 1.95, 0.12))])
    hub = look("Hub", (0, 0, 0.05), (0.25, 0.25, 0.1), "wall_metal", (0.2, 0.2, 0.2, 1))
    ring = look("Ring", (0, 0, -0.03), (1.3, 0.04, 1.3), "wall_metal", (0.3, 0.3, 0.3, 1))
    ring["components"][0]["fields"]["mesh"] = "cylinder"
    ring["rotation"] = [90, 0, 0]
    return node("DuctFan", pos=(x, y, z), rot=(0, yaw, 0), key="fan",
                comps=[clips(["FanSpinn"], auto="FanSpinn")], kids=[blades, hub, fan_collider])


def climb_window():
    (x, y, z), (nx, nz), thick, d = opening("ClimbWindow")
    sill = d["sill"]
    w, h = d["width"], d["height"]
    base = (x, y + sill, z)
    pane = node("Pane", tag="window", key="window",
                comps=[clips(["WindowOpenClose"]), box_col(((w - 0.02) / 2, h / 2, 0), (w - 0.02, h - 0.02, 0.04))],
                kids=[look("Glass", ((w - 0.02) / 2, h / 2, 0), (w - 0.1, h - 0.1, 0.01), "glass"),
                      look("SashTop", ((w - 0.02) / 2, h - 0.04, 0), (w - 0.02, 0.06, 0.05), "rail_wood"),
                      look("SashBottom", ((w - 0.02) / 2, 0.04, 0), (w - 0.02, 0.06, 0.05), "rail_wood")])
    pane["position"] = vec((-w / 2 + 0.01, 0, thick / 2 - 0.04))
    hole = node("HoleCollider", active=False, key="holeCollider",
                comps=[box_col((0, h / 2, 0), (w, h, thick))])
    # its top stands 1.5 cm proud of the wall below, whose top is the sill: level faces flicker
    sill_board = look("SillBoard", (0, -0.005, -0.05), (w + 0.1, 0.04, thick + 0.12), "rail_wood", static=True)
    cams = []
    for name, clipname in (("CamIndoor", "CamInToOut"), ("CamOutdoor", "CamOutToIn")):
        start = (0, 1.19, -1.1) if name == "CamIndoor" else (0, 1.19, 1.3)
        cams.append(node(name, pos=start, active=False, key=name,
                         comps=[comp("Camera", fieldOfView=60, nearClipPlane=0.05, farClipPlane=35, depth=10),
                                comp("AudioListener"), clips([clipname])]))
    frame = node("ClimbWindow", pos=base, rot=(0, yaw_toward(nx, nz), 0), kids=[sill_board, pane, hole] + cams)

    def zone(name, cls, z0, z1):
        cz = (z0 + z1) / 2
        return node(name, pos=(x, y + 1.25, cz), comps=[box_col((0, 0, 0), (1.6, 2.5, z1 - z0), trigger=True),
                                                         comp(cls, player="@doorRay")])
    inside = zone("CanJumpOutZone", "CanJumpOut", 12.6, 13.85)
    outside = zone("CanJumpInZone", "CanJumpIn", 14.15, 15.6)
    climb = node("WindowClimb", key="winController",
                 comps=[comp("PlayerWindowController", player=PLAYER, hagwen=HAGWEN, window="@window",
                             camIndoor="@CamIndoor", camOutdoor="@CamOutdoor",
                             PlayerOutPos="Places/Window/PlayerOutPos", PlayerInPos="Places/Window/PlayerInPos",
                             crouchButton=CROUCH_BUTTON, holeCollider="@holeCollider",
                             SoundOut=CLIMB_FADES_DOWN, SoundIn=CLIMB_FADES_UP)])
    return [frame, inside, outside, climb]


def use_ray():
    ray = node("UseRay", key="doorRay", comps=[
        source(spatial=0),
        comp("openDoors", layerMask=256, doorRay=CAMERA, openDoorButton="@openDoorButton",
             checkPcrouch=CROUCH_BUTTON, winController="@winController", objectsHolder=PLAYER,
             needCarkeyText=CAR_KEY_HINT, bakluckaLocked="carBootLocked", doorLockedLjud="cageDoorLocked",
             garageportAnimHolder="@garagePort", garagePortSound="garagePort", microDoor="microDoor",
             microSparks="@microSparks", footstepScriptHolder=HEAD_BOB, bloodScreenHolder=BLOOD,
             fingerFan="fingerFan", giljotin="Traps/Guillotine/Giljotin", giljotinLjud="giljotinLever",
             secretDoor="@secretDoor",
             secretDoorTrigger="@secretDoorTrigger", secretDoorButton="secretDoorButton",
             brokenCarDoor="brokenCarDoor",
             # the sauna trap (tools/traps/sauna_cage.py) and the enemy's sauna noise object
             hagwen=HAGWEN, bastuSpak="SaunaTrap/BastuSpak", bastuSteam="SaunaTrap/BastuSteam",
             bastuBom="SaunaTrap/BastuBom", bastuDoor="@bastuDoor", bastuDoorCarv="@bastuDoor",
             noiceObjectBastu="HagwenZones/NoiceObjectBastu", switchOnOff="saunaSwitch", bastuBomNer="saunaBarDown"),
    ])
    button = node("OpenDoorButton", pos=(0.74, 0.14, 0), active=False, key="openDoorButton",
                  comps=[comp("ScreenTexture", pixelInset=[-60, -60, 120, 120], color=[0.4, 0.42, 0.5, 0.3], depth=3),
                         comp("pressOpenDoor", doorScriptHolder="@doorRay")],
                  kids=[node("OpenDoorButtonLabel", pos=(0, 0, 0.1),
                             comps=[comp("ScreenText", text="Use", fontSize=18, color=[1, 1, 1, 1], anchor=4,
                                         depth=4)])])
    return [ray, node("DoorUI", kids=[button])]


def strongbox(name, place, tag, clip_name, w, h, d, material, color):
    """A locked box against a wall: a hinged door that only the use ray's held key opens (its clip
    and retag; no door reactor, it never closes again)."""
    (px, py, pz), yaw = L.place(place)
    t = 0.04
    body = [
        solid("Back", (0, h / 2, -d / 2 + t / 2), (w, h, t), material, color),
        solid("SideL", (-w / 2 + t / 2, h / 2, 0), (t, h, d), material, color),
        solid("SideR", (w / 2 - t / 2, h / 2, 0), (t, h, d), material, color),
        solid("Top", (0, h - t / 2, 0), (w, t, d), material, color),
        solid("Base", (0, t / 2, 0), (w, t, d), material, color),
        look("Shelf", (0, h / 2, 0), (w - 2 * t, 0.02, d - 2 * t), material, color),
    ]
    dw, dh = w - 0.02, h - 0.02
    knob = look("Handle", (dw - 0.08, dh / 2, 0.04), (0.04, 0.12, 0.04), "wall_metal", (0.7, 0.7, 0.72, 1))
    door = hinged("Door", tag, None, {}, [clip_name], dw, dh, 0.04, material, color, y0=0.01,
                  carve_obstacle=False, extra_kids=[knob])
    door["position"] = vec((-w / 2 + 0.01, 0, d / 2 + 0.02))
    return node(name, pos=(px, py, pz), rot=(0, yaw, 0), kids=body + [door])


def playhouse_padlock():
    """The padlock on the toy house's door: the toy-house key frees it and the door becomes a
    plain inner door. It hangs on the frame, not the leaf, so it falls where it was."""
    (x, y, z), (nx, nz), thick, d = opening("PlayhouseDoor")
    free_edge = d["width"] / 2 - 0.15
    hasp = look("Hasp", (free_edge, 1.2, thick / 2 + 0.02), (0.2, 0.05, 0.02), "wall_metal")
    lock = node("PadlockPH", tag="phpadlock", pos=(free_edge, 1.1, thick / 2 + 0.07), comps=[
        box_col((0, 0, 0), (0.12, 0.16, 0.05)), {"type": "Rigidbody", "fields": {"isKinematic": True, "useGravity": True,
                                                                                  "mass": 0.5}}],
        kids=[look("Model", (0, 0, 0), (0.1, 0.14, 0.04), "wall_metal", (0.55, 0.5, 0.2, 1))])
    return node("PlayhousePadlock", pos=(x, y, z), rot=(0, yaw_toward(nx, nz), 0), kids=[hasp, lock])


def toy_lock():
    """The toy house's hatch, held shut by a gear train: both cogs fitted open it."""
    (x, y, z), yaw = L.place("PlayhouseHatchPos")
    face = opening("PlayhouseHatch")[2] / 2  # the wall's outer face
    size = 0.64
    # The hatch hinges on its top edge and swings out (local +z is outside the toy house).
    hatch = node("PlayHouseLucka", pos=(0, size / 2, face + 0.02), comps=[clips(["openToyLock"]), source()],
                 kids=[solid("Panel", (0, -size / 2, 0), (size, size, 0.03), "rail_wood", (0.6, 0.25, 0.2, 1))])
    cog_place = (size / 2 + 0.35, 0, face + 0.04)
    holder = node("Stortkugg", tag="stortkugg", pos=cog_place, comps=[box_col((0, 0, 0), (0.5, 0.5, 0.08))], kids=[
        look("Plate", (0, 0, 0), (0.5, 0.5, 0.04), "wall_metal", (0.35, 0.3, 0.25, 1)),
        look("Axle1", (-0.11, 0.08, 0.04), (0.03, 0.03, 0.06), "wall_metal"),
        look("Axle2", (0.12, -0.09, 0.04), (0.03, 0.03, 0.06), "wall_metal"),
    ])
    for i, (cx, cy, r) in enumerate(((-0.11, 0.08, 0.3), (0.12, -0.09, 0.22))):
        cog = look("Model", (0, 0, 0), (r, 0.02, r), "wall_metal", (0.5, 0.5, 0.5, 1))
        cog["components"][0]["fields"]["mesh"] = "cylinder"
        cog["rotation"] = [90, 0, 0]
        holder["children"].append(node("Kugg%dInPlace" % (i + 1), pos=(cx, cy, 0.06), active=False, kids=[cog]))
    return node("ToyLock", pos=(x, y, z), rot=(0, yaw, 0), kids=[hatch, holder])


def use_fixtures():
    return node("LockedFixtures", kids=[
        strongbox("Safe", "SafePos", "safedoor", "safeDoorOpen", 0.7, 0.8, 0.6, "wall_metal", (0.22, 0.24, 0.26, 1)),
        strongbox("WeaponCabinet", "WeaponCabinetPos", "vapenskopdoor", "VapenDoorOpen", 1.0, 1.9, 0.5, "rail_wood",
                  (0.3, 0.34, 0.28, 1)),
        playhouse_padlock(), toy_lock(),
    ])


def build():
    CLIPS.clear()
    make_clips()
    fixtures = node("Fixtures", kids=[
        doors(), wardrobes(), furniture(), kitchen(), glass_cabinets(), car(), garage_port(), secret_door(),
        tunnel_lock(), duct_fan(), use_fixtures(),
    ])
    roots = [fixtures] + climb_window() + use_ray()
    resolve(roots)
    out = {SCENE_FILE: scene_file(objects=roots)}
    for name, c in sorted(CLIPS.items()):
        out["%s/%s.json" % (CLIP_DIR, name)] = clip_file(c)
    return out


def main(argv):
    return run(ROOT, build(), argv, "tools/house/fixtures.py")


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
