#!/usr/bin/env python3
"""Writes the hiding places of the house: the beds, the coffins and the views from the beds,
the coffins and the car, the volumes the player hides in by walking in (the wardrobe, the
cellar hole, the cage, the crawl space, the duct), the volumes that show a hide button near
its place, and the six hide buttons.

    python3 tools/hiding/generate.py          writes the files below
    python3 tools/hiding/generate.py --check  exits 1 when a committed file differs

Outputs (under content/scenes/):
  Scene/hiding.json        furniture, views, lids, volumes, the points she pulls the player out to
  Scene/hide_buttons.json  the six buttons, grafted under "UI/AllBedButtons" (the player's UI)

Places come from tools/house/layout.py. Standard library only; byte-identical output.
"""
import math
import os
import sys

sys.dont_write_bytecode = True  # importing the house's layout leaves no cache in tools/
HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
sys.path.insert(0, os.path.join(HERE, "..", "house"))
sys.path.insert(0, os.path.join(HERE, "..", "pylib"))

import layout as L  # noqa: E402
from scene import comp, node, num, resolve, run, scene_file, vec  # noqa: E402

SCENE_FILE = "content/scenes/Scene/hiding.json"
BUTTONS_FILE = "content/scenes/Scene/hide_buttons.json"

PLAYER = "Player"
ENEMY = "HagwenParent"
EYES = ENEMY + "/HagwenEyes"
SOUNDS = "SoundEffects"
STICK = "UI/JoystickParent"
CROUCH = "UI/CrouchButtonParent/PlayerHukarSigButton"
BUTTONS = "UI/AllBedButtons"
# Hidden while the player hides, and not brought back by the buttons.
HAND_BUTTON = "UI/PickUpButton"
DOOR_BUTTON = "DoorUI/OpenDoorButton"
RING = "UI/mittenRing"
# The parents of the drop, crossbow and shotgun buttons, which the held item switches. None
# while the UI has no such parents: the field is left out.
BUTTON_HOLDERS = {"dropButtonHolder": "UI/DropButtonHolder", "shootButtonHolder": "UI/ShootButtonHolder",
                  "shootGunButtonHolder": "UI/ShootGunButtonHolder"}
CAUGHT_SOUND = "sfxCaught"  # content/sounds/ (tools/sounds/recipes.txt)
HIDE_IMAGE, LEAVE_IMAGE = "hide_lie", "crouch_stand"

WOOD = "rail_wood"
DARK_WOOD = (0.3, 0.2, 0.14, 1)
SHEET = (0.78, 0.76, 0.7, 1)
FRAME = (0.42, 0.3, 0.2, 1)


# ----------------------------------------------------------------------------- pieces
def box_col(size, center=(0, 0, 0), trigger=False):
    f = {"center": vec(center), "size": vec(size)}
    if trigger:
        f["isTrigger"] = True
    return comp("BoxCollider", **f)


def look(name, center, size, color, material=WOOD, solid=True, rot=None):
    """A box of furniture; solid ones are static colliders (she walks round them)."""
    comps = [box_col((1, 1, 1))] if solid else []
    comps.append(comp("MeshRenderer", mesh="box", material=material, color=vec(color), isStatic=True))
    return node(name, pos=center, rot=rot, scale=size, comps=comps)


def zone(name, center, size, comps, yaw=0):
    return node(name, pos=center, rot=(0, yaw, 0), comps=[box_col(size, trigger=True)] + comps)


def zone_from_layout(name, comps, volume=None):
    """A trigger filling one of the layout's fixture volumes (`volume`, else the zone's own name)."""
    for n, storey, x0, z0, x1, z1, h, _ in L.ZONES:
        if n == (volume or name):
            y = L.STOREYS[storey]["floor"]
            return zone(name, ((x0 + x1) / 2, y + h / 2, (z0 + z1) / 2), (x1 - x0, h, z1 - z0), comps)
    raise SystemExit("tools/house/layout.py has no zone %s" % (volume or name))


def world(place, local):
    """A point `local` (x, y, z) in the frame of a layout place (its yaw turns x and z)."""
    (px, py, pz), yaw = L.place(place)
    a = math.radians(yaw)
    lx, ly, lz = local
    return (round(px + lx * math.cos(a) + lz * math.sin(a), 4), round(py + ly, 4),
            round(pz - lx * math.sin(a) + lz * math.cos(a), 4))


def camera(name, rot=None, active=True, kids=None, comps=()):
    # a view of its own: above the player's (depth 0), heard through its own listener
    return node(name, rot=rot, active=active, kids=kids, comps=[
        comp("Camera", fieldOfView=60, nearClipPlane=0.03, farClipPlane=35, depth=1, clearColor=[0.035, 0.04, 0.055]),
        comp("AudioListener")] + list(comps))


# ----------------------------------------------------------------------------- beds
# A bed: 1.4 wide, 2.0 long, the frame 0.35 above the floor (room to lie under), its head at
# the place's +z end. Its look-out side is the side the player leaves by (the hide buttons'
# leaving yaw), where she stands to look under it.
BED_W, BED_L, BED_UNDER = 1.4, 2.0, 0.35
# The mattress top, where the day cycle lays the blood of an under-bed end (Scene/days.json).
MATTRESS_TOP = 0.61
BEDS = [
    # (n, place, look-out yaw in the world, the camera's point in the bed's frame)
    (1, "Bed1Pos", 90, (0.05, 0.22, 0)),
    (2, "Bed2Pos", 0, (-0.05, 0.22, 0)),
    (3, "Bed3Pos", -90, (0, 0.22, -0.35)),
]
# Looks toward the player's bed camera turn at most this fast (radians per second) when she is found.
BED_EYES_SPEED = 2.0
# The look script on a bed camera turns its pivot; the camera itself holds the yaw the button
# and the bed eyes set (-90), so the pivot carries the rest of the look-out direction.
BED_CAM_YAW = -90


def bed(n, place):
    pos, yaw = L.place(place)
    w, l = BED_W, BED_L
    top = BED_UNDER
    mattress = MATTRESS_TOP - top - 0.12
    parts = [look("Frame", (0, top + 0.06, 0), (w, 0.12, l), FRAME),
             look("Mattress", (0, MATTRESS_TOP - mattress / 2, -0.02), (w - 0.08, mattress, l - 0.1), SHEET,
                  material="wall_plaster"),
             look("Pillow", (0, MATTRESS_TOP + 0.05, l / 2 - 0.3), (w - 0.4, 0.1, 0.35), (0.9, 0.9, 0.86, 1),
                  material="wall_plaster", solid=False),
             # folded down to the foot, clear of the middle
             look("Blanket", (0, MATTRESS_TOP + 0.02, -l / 2 + 0.35), (w - 0.04, 0.04, 0.6), (0.35, 0.16, 0.16, 1),
                  material="wall_plaster", solid=False),
             look("Headboard", (0, 0.55, l / 2 - 0.03), (w, 1.1, 0.06), DARK_WOOD),
             look("Footboard", (0, 0.35, -l / 2 + 0.03), (w, 0.7, 0.06), DARK_WOOD)]
    for i, (sx, sz) in enumerate([(-1, -1), (1, -1), (-1, 1), (1, 1)]):
        parts.append(look("Leg%d" % (i + 1), (sx * (w / 2 - 0.05), top / 2, sz * (l / 2 - 0.05)), (0.08, top, 0.08),
                          DARK_WOOD, solid=False))
    # her find plays the bed's capture sound here
    parts.append(node("CaughtSound", pos=(0, 0.3, 0), comps=[comp("soundEffectsBeds", PCaught=CAUGHT_SOUND)]))
    return node("Bed%d" % n, pos=pos, rot=(0, yaw, 0), kids=parts)


def bed_camera(n, place, out_yaw, local):
    pivot = "BedCam%dPivot" % n
    cam = "BedCam%d" % n
    lens = cam + "Lens"
    return node(pivot, pos=world(place, local), rot=(0, out_yaw - BED_CAM_YAW, 0), kids=[
        node(cam, rot=(0, BED_CAM_YAW, 0), active=False, comps=[
            comp("CameraFollowExample", player="BedCams/" + pivot, playerHead="BedCams/%s/%s/%s" % (pivot, cam, lens),
                 playerActive=PLAYER),
            comp("bedEyes" if n == 1 else "bedEyes%d" % n, hagwen=ENEMY, speed=BED_EYES_SPEED),
        ], kids=[camera(lens)])])


def bed_zone(n):
    return zone_from_layout("Bed%dZone" % n, [comp("bedTrigger", button="%s/BedButton%d" % (BUTTONS, n))])


# ----------------------------------------------------------------------------- coffins
# A coffin: 0.8 wide, 2.1 long, 0.7 high, along the place's z axis. Its lid turns about its
# hinge's x axis: 0 closed over the player, the open angle the angle she throws it open to.
COF_W, COF_L, COF_H = 0.8, 2.1, 0.7
COFFINS = [
    # (name, place, view, camera, lid hinge end (+1 head, -1 foot), open angle, pull-out point)
    ("CoffinHouse", "CoffinHousePos", "CoffinHead1", "CoffinCam1", -1, -153.846, "PlayerCoffinPos"),
    ("CoffinBackyard", "CoffinBackyardPos", "CoffinHead2", "CoffinCam2", 1, 165.669, "PlayerCoffinBYPos"),
]
LID_CLOSED = 0


def coffin(name, place, view, cam, hinge, open_angle):
    pos, yaw = L.place(place)
    w, l, h, t = COF_W, COF_L, COF_H, 0.05
    body = [look("Bottom", (0, 0.05, 0), (w, 0.1, l), DARK_WOOD),
            look("SideL", (-w / 2 + t / 2, h / 2, 0), (t, h, l), DARK_WOOD),
            look("SideR", (w / 2 - t / 2, h / 2, 0), (t, h, l), DARK_WOOD),
            look("Head", (0, h / 2, l / 2 - t / 2), (w, h, t), DARK_WOOD),
            look("Foot", (0, h / 2, -l / 2 + t / 2), (w, h, t), DARK_WOOD),
            look("Lining", (0, 0.11, 0), (w - 0.1, 0.02, l - 0.1), (0.45, 0.08, 0.1, 1), material="wall_plaster",
                 solid=False)]
    # the lid hangs from its hinge and reaches over the coffin toward the other end
    lid = node("Lid", pos=(0, h, hinge * l / 2), rot=(open_angle, 0, 0), kids=[
        look("Board", (0, 0.025, -hinge * l / 2), (w + 0.04, 0.05, l), (0.36, 0.24, 0.16, 1), solid=False),
        look("Cross", (0, 0.055, -hinge * l / 2 + 0.3 * hinge), (0.1, 0.02, 0.7), (0.7, 0.65, 0.5, 1), solid=False),
        look("CrossBar", (0, 0.055, -hinge * l / 2 + 0.45 * hinge), (0.4, 0.02, 0.1), (0.7, 0.65, 0.5, 1),
             solid=False)])
    # Lying inside, head at the head end, looking up at the lid toward the feet: the camera
    # takes yaw -180 from the button, so the view object faces the head end.
    head = node(view, pos=(0, 0.3, l / 2 - 0.35), active=False, kids=[
        node(cam, comps=[comp("coffinEyes")], kids=[camera(cam + "View", rot=(-70, 0, 0))])])
    return node(name, pos=pos, rot=(0, yaw, 0), kids=body + [lid, head])


def near_zone(name, place, local_center, size, button):
    yaw = L.place(place)[1]
    c = world(place, local_center)
    return node(name, pos=c, rot=(0, yaw, 0),
                comps=[box_col(size, trigger=True), comp("bedTrigger", button="%s/%s" % (BUTTONS, button))])


def pull_out_point(name, place, local):
    x, y, z = world(place, local)
    return node(name, pos=(x, y + L.RIG_HEIGHT, z))


# ----------------------------------------------------------------------------- the car
# The car stands along x, its front to +x (Scene/fixtures.json); the player climbs in by the
# broken door on its -z side and sits in the front seat looking out through the windscreen.
def car_view():
    (px, py, pz), _ = L.place("CarPos")
    return node("CarHead", pos=(px + 0.2, py + 1.2, pz + 0.3), rot=(0, 90, 0), active=False, kids=[
        node("CarCam", comps=[comp("coffinEyes")], kids=[camera("CarCamView", rot=(8, 0, 0))])])


# ----------------------------------------------------------------------------- walk-in places
# Where tools/house/fixtures.py stands the wardrobes: (room, floor point, yaw).
WARDROBES = [("Bedroom2", L.place("WardrobePos")[0], L.place("WardrobePos")[1]),
             ("Bedroom1", (4.0, L.STOREYS["ground"]["floor"], 8.66), 0),
             ("Bedroom3", (16.9, L.STOREYS["upper"]["floor"], 0.71), 0)]
def walk_in_zones():
    # The walk-in wardrobes (Scene/fixtures.json): the room inside each, behind its door. The
    # floor plan's one is bedroom 2's; the other two hide as well.
    ward = [zone("WardrobeHideZone" + room, (x, y + 1.45, z), (1.2, 2.8, 0.9), [comp("gardeTrigger", hagwen=ENEMY)],
                 yaw=yaw) for room, (x, y, z), yaw in WARDROBES]
    # The cellar hole: a low recess under the store room's shelf, which only a crouched
    # player fits under; it also keeps the crouch button away, so the player cannot stand up.
    hole = zone("HideHoleZone", world("HideHoleCellarPos", (0, 0.9, 0.15)), (1.2, 1.8, 1.1),
                [comp("hideTrigger", hagwen=ENEMY, hagwenEye=EYES), comp("hideCrouchButton", crouchButton=CROUCH)])
    # inside the cage (the camera trap watches the same volume)
    cage = zone_from_layout("CageHideZone", [comp("closePrisonDoorSimple", hagwen=ENEMY)], volume="CageZone")
    crawl = zone_from_layout("CrawlSpaceZone", [comp("crawlHoleTrigger", hagwen=ENEMY, hagwenEyes=EYES,
                                                     crouchButton=CROUCH)])
    duct = zone_from_layout("DuctZone", [comp("crawlVentilTrumma", hagwen=ENEMY, hagwenEyes=EYES,
                                              crouchButton=CROUCH)])
    return ward + [hole, cage, crawl, duct]


def cellar_hole():
    """The recess's shelf: boards on two sides and on top, 1.9 m up."""
    top = 1.9
    return node("HideHole", pos=L.place("HideHoleCellarPos")[0], kids=[
        look("Shelf", (0, top + 0.04, 0.25), (1.5, 0.08, 1.3), DARK_WOOD),
        look("SideW", (-0.72, top / 2, 0.25), (0.06, top, 1.3), DARK_WOOD),
        look("SideE", (0.72, top / 2, 0.25), (0.06, top, 1.3), DARK_WOOD),
        look("Crate1", (-0.3, top + 0.3, 0.4), (0.5, 0.45, 0.5), (0.45, 0.36, 0.24, 1), solid=False),
        look("Crate2", (0.35, top + 0.25, 0.5), (0.4, 0.35, 0.4), (0.4, 0.32, 0.22, 1), solid=False),
    ])


# ----------------------------------------------------------------------------- the buttons
def button_node(name, vx, vy, cls, fields):
    size = 100
    f = dict(player=PLAYER, hagwen=ENEMY, joystick=STICK, crouchButton="UI/CrouchButtonParent", soundHolder=SOUNDS,
             pickupButton=HAND_BUTTON, openDoorButton=DOOR_BUTTON, mittenRing=RING, hideTexture=HIDE_IMAGE,
             UnhideTexture=LEAVE_IMAGE, button="%s/%s" % (BUTTONS, name))
    f.update({k: v for k, v in BUTTON_HOLDERS.items() if v})
    f.update(fields)
    return node(name, (vx, vy, 0), active=False, comps=[
        comp("ScreenTexture", pixelInset=vec((-size / 2, -size / 2, size, size)), color=vec((0.4, 0.4, 0.48, 0.35)),
             depth=3, texture=HIDE_IMAGE),
        comp(cls, **dict(sorted(f.items())))])


HIDE_AT = (0.6, 0.12)


def buttons():
    out = []
    for n, _, _, _ in BEDS:
        cam = "BedCams/BedCam%dPivot/BedCam%d" % (n, n)
        out.append(button_node("BedButton%d" % n, *HIDE_AT, "bedButton" if n == 1 else "bedButton%d" % n,
                               dict(underBed=cam, underBedCam=cam)))
    lids = {"CoffinHouse": "CoffinHouse/Lid", "CoffinBackyard": "CoffinBackyard/Lid"}
    for (name, _, view, cam, _, open_angle, _), (bname, cls) in zip(
            COFFINS, [("CoffinButton", "coffinButton"), ("CoffinButtonBackyard", "coffinButtonBackyard")]):
        out.append(button_node(bname, *HIDE_AT, cls, dict(
            inCoffin="%s/%s" % (name, view), underBedCam="%s/%s/%s" % (name, view, cam), coffinLock=lids[name],
            lockRotXNer=LID_CLOSED, lockRotXUpp=num(open_angle))))
    out.append(button_node("CarButton", *HIDE_AT, "insideCarButton", dict(
        inCoffin="CarHead", underBedCam="CarHead/CarCam", lockRotXNer=0, lockRotXUpp=0)))
    return out


# ----------------------------------------------------------------------------- files
def scene_objects():
    beds = node("Beds", kids=[bed(n, place) for n, place, _, _ in BEDS])
    cams = node("BedCams", kids=[bed_camera(n, place, yaw, local) for n, place, yaw, local in BEDS])
    coffins = [coffin(name, place, view, cam, hinge, angle)
               for name, place, view, cam, hinge, angle, _ in COFFINS]
    near = node("HideButtonZones", kids=[bed_zone(n) for n, _, _, _ in BEDS] + [
        near_zone("CoffinHouseZone", "CoffinHousePos", (0, 1.2, 0), (2.6, 2.4, 3.0), "CoffinButton"),
        near_zone("CoffinBackyardZone", "CoffinBackyardPos", (0, 1.2, 0), (2.6, 2.4, 3.0), "CoffinButtonBackyard"),
        # by the broken door, on the car's -z side
        zone("CarZone", world("CarPos", (0.1, 1.2, -1.5)), (2.2, 2.4, 1.6),
             [comp("bedTrigger", button="%s/CarButton" % BUTTONS)], yaw=L.place("CarPos")[1]),
    ])
    walk_in = node("HidingZones", kids=walk_in_zones())
    pull = node("PullOutPoints", kids=[
        pull_out_point("PlayerCoffinPos", "CoffinHousePos", (-1.0, 0, 0)),
        pull_out_point("PlayerCoffinBYPos", "CoffinBackyardPos", (-1.0, 0, 0)),
        pull_out_point("PlayerCarPos", "CarPos", (0.1, 0, -1.6)),
    ])
    return [beds, cams] + coffins + [car_view(), cellar_hole(), near, walk_in, pull]


def files():
    roots = scene_objects()
    resolve(roots)
    kids = buttons()
    resolve(kids)
    buttons_text = '{\n "parent": "%s",\n' % BUTTONS + scene_file(objects=kids)[2:]
    return {SCENE_FILE: scene_file(objects=roots), BUTTONS_FILE: buttons_text}


if __name__ == "__main__":
    sys.exit(run(ROOT, files(), sys.argv[1:], "tools/hiding/generate.py"))
