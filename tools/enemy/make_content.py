#!/usr/bin/env python3
"""Writes the enemy's scene data: her rig, her zones and the noise objects of the house.

    python3 tools/enemy/make_content.py          writes the files below
    python3 tools/enemy/make_content.py --check  exits 1 when a committed file differs

Outputs (all under content/):
  scenes/Scene/enemy.json    "HagwenParent" (agent, body, trigger volumes, eye camera, the door
                             and ground rays, her figure with its clip player and animator,
                             her voice and footsteps), the sauna and cage-door zones and the
                             objects they name, the chase and hunt music, the gone messages
  scenes/Scene/noises.json   the 26 pieces of furniture the day change restores (named as
                             listed, each on its anchor), supports they stand on, a vase,
                             a loose plank, a box, and the bell with its zone
  templates/*.json           the noise marker "TempNavObjects", the bear trap "BearTrap" and
                             one template per listed piece (the same object as in the scene)
  clips/*.json               her clip-player clips, her animator's limb clips, the bell swing
                             and the trap's snap
Coordinates come from tools/house/layout.py. Standard library only; byte-identical output.
"""
import json
import os
import sys

sys.dont_write_bytecode = True  # importing the house's layout leaves no cache in tools/
HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
sys.path.insert(0, os.path.join(HERE, "..", "house"))
sys.path.insert(0, os.path.join(HERE, "..", "pylib"))

import layout as L  # noqa: E402
import scene as S  # noqa: E402
from scene import clip_file, node, num, object_file, run, scene_file  # noqa: E402

MARKER = "TempNavObjects"
HAGWEN = "HagwenParent"


# ----------------------------------------------------------------------------- places
def zone(name):
    for n, storey, x0, z0, x1, z1, h, _ in L.ZONES:
        if n == name:
            y = L.STOREYS[storey]["floor"]
            return ((x0 + x1) / 2, y + h / 2, (z0 + z1) / 2), (x1 - x0, h, z1 - z0)
    raise SystemExit("layout.py has no zone %s" % name)


def add(a, b):
    return tuple(x + y for x, y in zip(a, b))


# ----------------------------------------------------------------------------- components
def comp(type_, enabled=True, **fields):
    """Her files leave out an empty field list."""
    c = S.comp(type_, enabled, **fields)
    if not fields:
        del c["fields"]
    return c


def box(size, center=(0, 0, 0), trigger=False):
    f = {"size": size}
    if any(center):
        f["center"] = center
    if trigger:
        f["isTrigger"] = True
    return comp("BoxCollider", **f)


def renderer(mesh, color, static=False):
    f = {"mesh": mesh, "color": [num(c) for c in color]}
    if static:
        f["isStatic"] = True
    return comp("MeshRenderer", **f)


def source(clip=None, volume=1.0, loop=False, spatial=1.0, max_distance=30):
    f = {"playOnAwake": False, "spatialBlend": spatial, "minDistance": 1.5, "maxDistance": max_distance}
    if clip:
        f["clip"] = clip
    if volume != 1.0:
        f["volume"] = volume
    if loop:
        f["loop"] = True
    return comp("AudioSource", **f)


def mesh_only(name, mesh, pos, scale, color, rot=None):
    return node(name, pos=pos, rot=rot, scale=scale, comps=[renderer(mesh, color)])


# ----------------------------------------------------------------------------- her figure
SKIN = (0.72, 0.68, 0.62)
DRESS = (0.22, 0.2, 0.19)
DRESS_DARK = (0.15, 0.13, 0.12)
HAIR = (0.05, 0.045, 0.04)
GREY_EYES = (0.588, 0.588, 0.588)


def limb(name, pivot, length, thick, color, kids=None):
    """Hangs down from its pivot (shoulder or hip); animator clips turn the pivot about x."""
    return node(name, pos=pivot, kids=[node("Mesh", pos=(0, -length / 2, 0), scale=(thick, length, thick),
                                            comps=[renderer("box", color)])] + (kids or []))


def figure():
    head = node("Head", pos=(0, 2.27, 0.02), kids=[
        node("Skull", pos=(0, 0.17, 0), scale=(0.3, 0.36, 0.31), comps=[renderer("sphere", SKIN)]),
        node("Hair", pos=(0, 0.12, -0.07), scale=(0.34, 0.56, 0.22), comps=[renderer("box", HAIR)]),
        node("Fringe", pos=(0, 0.31, 0.06), scale=(0.32, 0.1, 0.2), comps=[renderer("box", HAIR)]),
        # one band across both eyes: its colour is her eye colour (grey, red while hunting the teddy)
        node("Eyes", pos=(0, 0.19, 0.15), scale=(0.2, 0.035, 0.02), comps=[renderer("box", GREY_EYES)]),
        node("Mouth", pos=(0, 0.07, 0.145), scale=(0.09, 0.02, 0.02), comps=[renderer("box", (0.25, 0.05, 0.05))]),
    ])
    return node("HagwenModel", comps=[
        comp("Animator", defaultState="HumanoidIdle", states=[
            {"name": "HumanoidIdle", "clip": "hagwenLimbsIdle", "loop": True},
            {"name": "Walk", "clip": "hagwenLimbsWalk", "loop": True},
            {"name": "Look", "clip": "hagwenLimbsLook", "loop": True},
            {"name": "Hit", "clip": "hagwenLimbsHit", "loop": False},
        ]),
        comp("HagwenModelScript"),
    ], kids=[
        limb("LegL", (-0.12, 1.12, 0), 1.1, 0.15, SKIN, [node("Shoe", pos=(0, -1.08, 0.05), scale=(0.16, 0.08, 0.28), comps=[renderer("box", HAIR)])]),
        limb("LegR", (0.12, 1.12, 0), 1.1, 0.15, SKIN, [node("Shoe", pos=(0, -1.08, 0.05), scale=(0.16, 0.08, 0.28), comps=[renderer("box", HAIR)])]),
        # the dress: a long skirt over the upper legs, a bodice, sleeves on the arms
        node("Skirt", pos=(0, 1.12, 0), scale=(0.62, 0.46, 0.46), comps=[renderer("cylinder", DRESS)]),
        node("SkirtHem", pos=(0, 0.7, 0), scale=(0.66, 0.04, 0.5), comps=[renderer("cylinder", DRESS_DARK)]),
        node("Torso", pos=(0, 1.86, 0), scale=(0.48, 0.62, 0.27), comps=[renderer("box", DRESS)]),
        node("Collar", pos=(0, 2.16, 0.01), scale=(0.3, 0.05, 0.2), comps=[renderer("box", DRESS_DARK)]),
        node("Neck", pos=(0, 2.22, 0.01), scale=(0.11, 0.1, 0.11), comps=[renderer("box", SKIN)]),
        limb("ArmL", (-0.3, 2.12, 0), 0.82, 0.12, DRESS, [node("Hand", pos=(0, -0.88, 0), scale=(0.1, 0.16, 0.07), comps=[renderer("box", SKIN)])]),
        limb("ArmR", (0.3, 2.12, 0), 0.82, 0.12, DRESS, [node("Hand", pos=(0, -0.88, 0), scale=(0.1, 0.16, 0.07), comps=[renderer("box", SKIN)])]),
        head,
    ])


EYE_PITCH = 10


# The capture's and the hiding checks' references (the day cycle's stretch of her brain): the
# points in front of the beds, the coffins and the car that she walks to and faces, the bed
# cameras, the crouch state, the player's sounds. The coffins' and the car's cameras, lids and
# pull-out points come with the hiding places.
HIDING_TARGETS = [("BedTarget1", "Bed1Pos", (1.6, 0)), ("BedTarget2", "Bed2Pos", (0, 1.6)),
                  ("BedTarget3", "Bed3Pos", (-1.6, 0)), ("CoffinTarget", "CoffinHousePos", (0, -1.6)),
                  ("CoffinTargetBY", "CoffinBackyardPos", (0, -1.6)), ("CarTarget", "CarPos", (-2.2, 0))]


# Where she pulls the player out of the coffins and the car, and the beds' capture sounds
# (tools/hiding/generate.py).
PULL_OUT = dict(PlayerCoffinPos="PullOutPoints/PlayerCoffinPos", PlayerCoffinBYPos="PullOutPoints/PlayerCoffinBYPos",
                PlayerCarPos="PullOutPoints/PlayerCarPos", coffinHead1="CoffinHouse/CoffinHead1",
                coffinHead2="CoffinBackyard/CoffinHead2", carHead="CarHead", coffinLock="CoffinHouse/Lid",
                coffinLockBY="CoffinBackyard/Lid", soundHolder1="Beds/Bed1/CaughtSound",
                soundHolder2="Beds/Bed2/CaughtSound", soundHolder3="Beds/Bed3/CaughtSound")


def capture_fields():
    t = "HidingTargets/"
    return dict(bedtargetTemp1=t + "BedTarget1", bedtargetTemp2=t + "BedTarget2", bedtargetTemp3=t + "BedTarget3",
                coffintargetTemp4=t + "CoffinTarget", coffintargetTempBY=t + "CoffinTargetBY",
                cartargetTemp=t + "CarTarget", bedCam1="BedCams/BedCam1Pivot/BedCam1",
                bedCam2="BedCams/BedCam2Pivot/BedCam2", bedCam3="BedCams/BedCam3Pivot/BedCam3",
                playerHukaKnapp="UI/CrouchButtonParent/PlayerHukarSigButton", playerHukaKnappParent="UI/CrouchButtonParent",
                allBedButtons="UI/AllBedButtons", optionButton="GameController/OptionButton",
                playerSounds="SoundEffects", **PULL_OUT)


def hiding_targets():
    kids = []
    for name, place, (dx, dz) in HIDING_TARGETS:
        (x, y, z), _ = L.place(place)
        kids.append(node(name, pos=(round(x + dx, 4), y, round(z + dz, 4))))
    return node("HidingTargets", kids=kids)


def hagwen():
    pos, yaw = L.place("HagwenStartPos")
    me = HAGWEN
    brain = comp("EnemyAIHagwen", enabled=False,  # woken by the game start
                 hagwenEye=me + "/HagwenEyes",
                 # the pull-out presentation: a player hidden in a coffin or the car is pulled out
                 # (the plain hand-over would leave the switched-off rig where it lies)
                 playerCaughtLastTime=True,
                 animationHolder=me + "/HagwenAnim",
                 playerModel=me + "/HagwenAnim/HagwenModel",
                 doorRay=me + "/DoorRay",
                 checkGround=me + "/CheckGround",
                 hagwenSounds=me + "/HagwenSounds",
                 gameController="GameController",
                 bearTrap="BearTrap",
                 bearTrapSP=me + "/BearTrapSP",
                 hagwenEyeColor=me + "/HagwenAnim/HagwenModel/Head/Eyes",
                 teddyMusicHolder="HagwenMusic/TeddyMusic",
                 speed=2.5,
                 attackDistance=4,
                 Player="Player",
                 # the sauna door of the fixtures (Scene/fixtures.json) and its obstacle
                 bastuDoor="Fixtures/Doors/SaunaDoor/Door",
                 bastuDoorCarv="Fixtures/Doors/SaunaDoor/Door",
                 hagwenGoneText1="HagwenMessages/HagwenGoneText1",
                 hagwenGoneText2="HagwenMessages/HagwenGoneText2",
                 hagwenGoneText3="HagwenMessages/HagwenGoneText3",
                 hagwenGoneText4="HagwenMessages/HagwenGoneText4",
                 hagwenDisaper=me + "/HagwenAnim/HagwenModel",
                 hagwenRagdoll="HagwenRagdoll", hagwenForceRagdoll="HagwenForceRagdoll",  # tools/weapons
                 **capture_fields())
    steps = ["footstep_wood1", "footstep_wood2", "footstep_wood3", "footstep_wood4"]
    gravel = ["footstep_gravel1", "footstep_gravel2", "footstep_gravel3", "footstep_gravel4"]
    return node(me, pos=pos, rot=(0, yaw, 0), tag="hagwen", comps=[
        comp("NavMeshAgent", speed=1.2, angularSpeed=300, acceleration=10, stoppingDistance=0, radius=0.35, height=2.6),
        # her body: a kinematic body, so the navigation mesh does not bake her in and shots meet a body
        comp("Rigidbody", mass=60, isKinematic=True, useGravity=False),
        comp("CapsuleCollider", center=(0, 1.3, 0), radius=0.35, height=2.6),
        # her own trigger volume: a player inside it is near her
        box((3.2, 2.8, 3.6), center=(0, 1.4, 0.6), trigger=True),
        brain,
    ], kids=[
        # her eye looks a little down, so her view meets her reach in front of her
        node("HagwenEyes", pos=(0, 2.46, 0.16), rot=(EYE_PITCH, 0, 0), comps=[
            # her field of view; it never draws (switched off), it only projects
            comp("Camera", enabled=False, fieldOfView=60, nearClipPlane=0.1, farClipPlane=40, depth=-10),
            comp("EnemyEye", layerMask=1024, myTransform=me + "/HagwenEyes", target="Player", hagwen=me,
                 playerCrouch="UI/CrouchButtonParent/PlayerHukarSigButton", reach=me + "/HagwenSeeTrigger"),
        ]),
        node("DoorRay", pos=(0, 1.5, 0.2)),
        node("CheckGround", pos=(0, 0.5, 0)),
        node("BearTrapSP", pos=(0, 0.15, -0.7)),
        node("HagwenSounds", pos=(0, 2.3, 0), comps=[
            source(volume=0.9, max_distance=35),
            comp("HagwenSounds", Glaugh=["hagwenLaugh1", "hagwenLaugh2", "hagwenLaugh3"], skratt="hagwenLaughPrisoner"),
        ]),
        # sees a player who is already in her reach; kept inside her trigger volume
        node("HagwenSeeTrigger", comps=[box((2.0, 2.6, 2.2), center=(0, 1.4, 1.0), trigger=True),
                                         comp("hagwenSeePlayerTrigger", hagwen=me)]),
        node("HagwenAnim", comps=[
            comp("ClipPlayer", clips=["idle", "Walk", "Look", "arrowHit", "lookBed", "Hit"], clip="idle",
                 playAutomatically=True),
            source(volume=0.7, max_distance=20),
            comp("HagwenFootstep", footstepHagwen=steps, footstepGrusHagwen=gravel),
        ], kids=[figure()]),
    ])


# ----------------------------------------------------------------------------- her zones and seams
def noise_object(name, pos, active=False):
    """A noise object of the traps: falls when switched on, alerts her, goes 5 s later."""
    return node(name, pos=pos, active=active, comps=[
        comp("Rigidbody", mass=0.5),
        comp("SphereCollider", radius=0.08),
        comp("SphereCollider", radius=0.14, isTrigger=True),
        renderer("sphere", (0.5, 0.5, 0.45)),
        comp("noiceObjectFalls", spawnObject=MARKER),
    ], scale=(0.6, 0.6, 0.6))


def zones():
    sauna_c, sauna_s = zone("SaunaZone")
    door_c, door_s = zone("CageDoorZone")
    cam_pos, cam_yaw = L.place("SecurityCameraPos")
    cage_pos, _ = L.place("CagePos")
    stove, _ = L.place("SaunaStovePos")
    cage_noises = [noise_object("NoiceObject%d" % (i + 1), add(cage_pos, (-1.0 + i * 0.7, 2.9, 1.6))) for i in range(4)]
    return node("HagwenZones", kids=[
        node("BastuTrigger", pos=sauna_c, comps=[box(sauna_s, trigger=True), comp("BastuTrigger", hagwen=HAGWEN)]),
        # switched on by the camera trap when it springs (tools/traps/sauna_cage.py)
        node("HagwenClosePrisondoor", pos=door_c, active=False, comps=[
            box(door_s, trigger=True),
            comp("hagwenClosePrisondoor", hagwen=HAGWEN, noiceObjects="HagwenZones/CageNoiseObjects",
                 camSound="HagwenZones/Kameralampa"),
        ]),
        # the cage trap's four noise objects under the attic ceiling, switched on one by one
        node("CageNoiseObjects", kids=cage_noises),
        # the camera lamp over the cage: blinks while the player is locked in
        node("Kameralampa", pos=cam_pos, rot=(0, cam_yaw, 0), comps=[
            comp("MeshRenderer", mesh="sphere", material="cam_lamp"),  # tools/traps/sauna_cage.py
            source(clip="camBeep", volume=0.6, max_distance=25),
            comp("camLampBlink", red="cam_lamp_red", grey="cam_lamp_grey", pipljud="camBeep"),
        ], scale=(0.12, 0.12, 0.12)),
        # the noise object the sauna bar switches on when it drops on her
        noise_object("NoiceObjectBastu", add(stove, (-1.0, 2.4, 1.0))),
    ])


def music_and_messages():
    texts = [
        "She is gone. She will be back in 30 seconds.",
        "She is gone. She will be back in 90 seconds.",
        "She is gone, but not for long.",
        "She is gone, but not for long.",
    ]
    msgs = []
    for i, t in enumerate(texts):
        path = "HagwenMessages/HagwenGoneText%d" % (i + 1)
        msgs.append(node("HagwenGoneText%d" % (i + 1), pos=(0.5, 0.72, 0), comps=[
            comp("ScreenText", enabled=False, text=t, fontSize=30, color=[0.85, 0.1, 0.1, 1], anchor=4),
            comp("HagwenGoneText", text=path),
        ]))
    return [
        node("HagwenMusic", kids=[
            node("TeddyMusic", comps=[source(clip="teddyChase", volume=0, loop=True, spatial=0),
                                      comp("fadeUpDownTeddyMusic")]),
            node("HuntMusic", comps=[source(clip="huntMusic", volume=0, loop=True, spatial=0),
                                     comp("FadeHuntMusic", huntingMusic="huntMusic")]),
        ]),
        node("HagwenMessages", kids=msgs),
    ]


# ----------------------------------------------------------------------------- noise objects
FLOOR = "golv"
WOOD = (0.42, 0.3, 0.2)
DARK_WOOD = (0.28, 0.2, 0.14)
BRASS = (0.7, 0.58, 0.3)
CHINA = (0.85, 0.85, 0.8)
CANVAS = [(0.45, 0.15, 0.12), (0.15, 0.3, 0.35), (0.35, 0.32, 0.12), (0.2, 0.22, 0.3)]


def sensor(kind, center, size, parent, clip, **extra):
    """The noise source: a trigger on the falling object that reaches the floor only once it fell."""
    fields = dict(spawnObject=MARKER, ParentObject=parent)
    fields["ObjectLjud"] = clip
    fields.update(extra)
    return node("FallSensor", pos=center, comps=[box(size, trigger=True), source(volume=0.9, max_distance=40),
                                                 comp(kind, **fields)])


def scene_path(name):
    return "Noises/" + name


# Standing furniture is a dynamic body, which the navigation mesh leaves out: it carves its
# footprint (and, fallen, where it lies) with this much room around it, so her paths pass it by
# and only the player knocks it over.
CARVE_MARGIN = 0.15


def carving(body):
    f = body["fields"]
    size = [num(x + 2 * CARVE_MARGIN) for x in f["size"]]
    fields = dict(size=size, carve=True)
    if "center" in f:
        fields["center"] = f["center"]
    return comp("NavMeshObstacle", **fields)


def piece(name, pos, rot, body, mass, parts, sensor_center, sensor_size, kind, clip, stands=False):
    """A falling object: a dynamic body with its first collider, its parts and its sensor;
    one that `stands` on the floor keeps her paths off it."""
    comps = [body, comp("Rigidbody", mass=mass)] + ([carving(body)] if stands else [])
    return node(name, pos=pos, rot=rot, comps=comps,
                kids=parts + [sensor(kind, sensor_center, sensor_size, scene_path(name), clip)])


def table(name, pos, rot, top=(0.9, 0.06, 0.6), height=0.74):
    w, t, d = top
    legs = [mesh_only("Leg%d" % i, "box", (sx * (w / 2 - 0.05), height / 2, sz * (d / 2 - 0.05)), (0.05, height, 0.05), DARK_WOOD)
            for i, (sx, sz) in enumerate([(-1, -1), (1, -1), (-1, 1), (1, 1)])]
    parts = [mesh_only("Top", "box", (0, height - t / 2, 0), (w, t, d), WOOD)] + legs
    # the body stops short of the top: item spots float on table tops, and a static item
    # inside a moving body would shove it over
    body_h = height - 0.2
    return piece(name, pos, rot, box((w, body_h, d), center=(0, body_h / 2, 0)), 8, parts,
                 (0, height, 0), (w + 0.1, 0.08, d + 0.1), "objectFallFloor", "fallWood", stands=True)


def floor_lamp(name, pos, rot, height=1.6):
    parts = [mesh_only("Foot", "cylinder", (0, 0.02, 0), (0.34, 0.02, 0.34), DARK_WOOD),
             mesh_only("Pole", "cylinder", (0, height / 2, 0), (0.05, height / 2, 0.05), BRASS),
             mesh_only("Shade", "cylinder", (0, height - 0.12, 0), (0.44, 0.16, 0.44), (0.75, 0.68, 0.5))]
    return piece(name, pos, rot, box((0.4, height, 0.4), center=(0, height / 2, 0)), 4, parts,
                 (0, height - 0.12, 0), (0.5, 0.36, 0.5), "objectFallFloor", "fallLamp", stands=True)


def painting(name, pos, rot, colour, size=(0.8, 0.6)):
    w, h = size
    parts = [mesh_only("Frame", "box", (0, 0, 0), (w, h, 0.04), DARK_WOOD),
             mesh_only("Canvas", "box", (0, 0, 0.012), (w - 0.1, h - 0.1, 0.02), colour)]
    # it hangs (kinematic); the player or an arrow brushing it lets it go
    return node(name, pos=pos, rot=rot, comps=[
        box((w, h, 0.04)),
        comp("Rigidbody", mass=2, isKinematic=True),
        box((w + 0.2, h + 0.2, 0.45), center=(0, 0, 0.225), trigger=True),
        comp("rivNerTavla"),
    ], kids=parts + [node("FallSensor", comps=[
        box((w + 0.08, h + 0.08, 0.12), trigger=True), source(volume=0.9, max_distance=40),
        comp("objectsFallFloorTavla", spawnObject=MARKER, ParentObject=scene_path(name), ObjectLjud=["fallPainting1", "fallPainting2"]),
    ])])


def candlestick(name, pos, rot, off=(0, 0, 0)):
    """`off` shifts the candlestick inside its object, clear of an item spot beside the anchor."""
    ox, _, oz = off
    parts = [mesh_only("Base", "cylinder", (ox, 0.015, oz), (0.14, 0.015, 0.14), BRASS),
             mesh_only("Stem", "cylinder", (ox, 0.2, oz), (0.04, 0.18, 0.04), BRASS),
             mesh_only("Candle", "cylinder", (ox, 0.44, oz), (0.035, 0.06, 0.035), (0.9, 0.88, 0.8))]
    return node(name, pos=pos, rot=rot, comps=[
        comp("CapsuleCollider", center=(ox, 0.25, oz), radius=0.05, height=0.5),
        box((0.14, 0.03, 0.14), center=(ox, 0.015, oz)),
        comp("Rigidbody", mass=1),
    ], kids=parts + [sensor("ljusstakeFallFloar", (ox, 0.45, oz), (0.16, 0.16, 0.16), scene_path(name), "fallMetal")])


def plate(name, pos, rot):
    return piece(name, pos, rot, box((0.24, 0.03, 0.24), center=(0, 0.015, 0)), 0.4,
                 [mesh_only("Plate", "cylinder", (0, 0.01, 0), (0.24, 0.01, 0.24), CHINA)],
                 (0, 0.015, 0), (0.28, 0.07, 0.28), "objectFallFloor", "fallPlate")


def chair(name, pos, rot):
    parts = [mesh_only("Seat", "box", (0, 0.46, 0), (0.46, 0.05, 0.46), WOOD),
             mesh_only("Back", "box", (0, 0.78, -0.21), (0.46, 0.6, 0.05), WOOD)]
    parts += [mesh_only("Leg%d" % i, "box", (sx * 0.2, 0.22, sz * 0.2), (0.04, 0.44, 0.04), DARK_WOOD)
              for i, (sx, sz) in enumerate([(-1, -1), (1, -1), (-1, 1), (1, 1)])]
    return piece(name, pos, rot, box((0.46, 1.08, 0.46), center=(0, 0.54, 0)), 5, parts,
                 (0, 1.08, -0.18), (0.52, 0.08, 0.2), "ObjectFallFloorMultiple", "fallWood", stands=True)


def crate(name, pos, rot, size, colour, kind="objectFallFloor", clip="fallBox"):
    w, h, d = size
    return piece(name, pos, rot, box(size, center=(0, h / 2, 0)), 6,
                 [mesh_only("Box", "box", (0, h / 2, 0), size, colour)],
                 (0, h, 0), (w + 0.06, 0.08, d + 0.06), kind, clip, stands=True)


def statue(name, pos, rot, parts, height, width, clip, kind="objectFallFloor", mass=10):
    return piece(name, pos, rot, box((width, height, width), center=(0, height / 2, 0)), mass, parts,
                 (0, height, 0), (width + 0.1, 0.1, width + 0.1), kind, clip, stands=True)


def listed_pieces():
    """The 26 pieces the day-change restore knows, each named as listed, at its anchor."""
    out = []

    def at(anchor, lift=0.0):
        p, yaw = L.place(anchor)
        return add(p, (0, lift, 0)), (0, yaw, 0)

    def add_piece(name, anchor, make, lift=0.0, **kw):
        pos, rot = at(anchor, lift)
        out.append(make(name, pos, rot, **kw))

    add_piece("LitetBordVR", "LitetBordVRPos", table, top=(0.8, 0.05, 0.55), height=0.7)
    add_piece("LampaVR", "LampaVRPos", floor_lamp)
    add_piece("TavlaVR", "TavlaVRPos", painting, colour=CANVAS[0], size=(1.0, 0.7))
    add_piece("RumBVTavla", "RumBVTavlaPos", painting, colour=CANVAS[1])
    add_piece("RumBVLampa", "RumBVLampaPos", floor_lamp, height=1.5)
    add_piece("LjusstakeHall", "LjusstakeHallPos", candlestick, off=(0, 0, 0.2))  # the hall chest's item spot
    add_piece("LjusstakeHall2", "LjusstakeHallPos2", candlestick)
    add_piece("LjusstakeCellar", "LjusstakeCellarPos", candlestick)
    add_piece("LitenTavla1", "LitenTavla1Pos", painting, colour=CANVAS[2], size=(0.45, 0.35))
    add_piece("LitenTavla2", "LitenTavla2Pos", painting, colour=CANVAS[3], size=(0.45, 0.35))
    add_piece("LitenTavla3", "LitenTavla3Pos", painting, colour=CANVAS[0], size=(0.45, 0.35))
    add_piece("TavlaSR1", "TavlaSR1Pos", painting, colour=CANVAS[1], size=(0.9, 0.6))
    add_piece("ChairSR1", "ChairSR1Pos", chair)
    # the hanger hangs on a rail in the wardrobe; it falls when knocked off it
    pos, rot = at("GalgePos")
    out.append(piece("Galge", pos, rot, box((0.44, 0.2, 0.04), center=(0, -0.1, 0)), 0.3,
                     [mesh_only("Bar", "box", (0, -0.18, 0), (0.44, 0.02, 0.02), WOOD),
                      mesh_only("Hook", "box", (0, -0.04, 0), (0.02, 0.1, 0.02), BRASS)],
                     (0, -0.1, 0), (0.5, 0.26, 0.1), "ObjectFallFloorMultiple", "fallWood"))
    add_piece("LampaSR2", "LampaSR2Pos", floor_lamp, height=1.4)
    add_piece("LitetBordSR3", "LitetBordSR3Pos", table, top=(0.6, 0.05, 0.6), height=0.6)
    add_piece("TavlaSR3", "TavlaSR3Pos", painting, colour=CANVAS[2], size=(0.7, 0.5))
    add_piece("TavlaKitchen", "TavlaKitchenPos", painting, colour=CANVAS[3], size=(0.6, 0.45))
    add_piece("Tallrik1", "Tallrik1Pos", plate)
    add_piece("Tallrik2", "Tallrik2Pos", plate)
    add_piece("Tallrik3", "Tallrik3Pos", plate)
    pos, rot = at("GallerDoorPos")
    out.append(piece("GallerDoor", pos, rot, box((1.0, 2.0, 0.06), center=(0, 1.0, 0)), 12,
                     [mesh_only("Bar%d" % i, "box", (-0.4 + i * 0.2, 1.0, 0), (0.04, 2.0, 0.04), (0.3, 0.3, 0.32)) for i in range(5)]
                     + [mesh_only("Rail%d" % i, "box", (0, 0.2 + i * 1.6, 0), (1.0, 0.06, 0.05), (0.3, 0.3, 0.32)) for i in range(2)],
                     (0, 2.0, 0), (1.06, 0.1, 0.12), "ObjectFallFloorMultiple", "fallMetal", stands=True))
    add_piece("WoodenBox", "WoodenBoxPos", crate, size=(0.7, 0.6, 0.7), colour=WOOD, clip="fallWood")
    add_piece("Pedistal", "PedistalPos", statue, height=1.0, width=0.4, clip="fallWood",
              parts=[mesh_only("Column", "box", (0, 0.5, 0), (0.3, 1.0, 0.3), (0.6, 0.58, 0.55)),
                     mesh_only("Cap", "box", (0, 0.98, 0), (0.4, 0.04, 0.4), (0.65, 0.62, 0.6))])
    add_piece("ManikinDoll", "ManikinPos", statue, height=1.75, width=0.45, clip="fallWood", mass=8,
              parts=[mesh_only("Stand", "cylinder", (0, 0.02, 0), (0.4, 0.02, 0.4), DARK_WOOD),
                     mesh_only("Pole", "cylinder", (0, 0.45, 0), (0.04, 0.45, 0.04), DARK_WOOD),
                     mesh_only("Body", "box", (0, 1.2, 0), (0.4, 0.6, 0.24), (0.8, 0.76, 0.7)),
                     mesh_only("Head", "sphere", (0, 1.62, 0), (0.22, 0.26, 0.22), (0.8, 0.76, 0.7))])
    add_piece("MetalCanOuthouse", "BurkOHPos", crate, size=(0.32, 0.45, 0.32), colour=(0.45, 0.47, 0.48), clip="fallMetal")
    return out


def templates_of(pieces):
    """Each listed piece as its own template: references point inside the copy ("." is its root)."""
    def relink(o, name):
        for c in o.get("components", []):
            f = c.get("fields", {})
            if f.get("ParentObject") == scene_path(name):
                f["ParentObject"] = "."
        for k in o.get("children", []):
            relink(k, name)
        return o

    return {p["name"]: relink(json.loads(json.dumps(p)), p["name"]) for p in pieces}


def static_box(name, pos, rot, size):
    """A plain board or block: the scale sizes the drawn box and its unit collider alike."""
    return node(name, pos=pos, rot=rot, scale=size,
                comps=[box((1, 1, 1)), renderer("box", DARK_WOOD, static=True)])


def supports():
    """What the raised pieces stand or hang on: static and untagged, so a piece on it stays armed."""
    out = []

    def shelf(name, anchor, size, drop=0.0, toward=(0, 0, 0)):
        p, yaw = L.place(anchor)
        out.append(static_box(name, add(p, (toward[0], -size[1] / 2 - drop, toward[2])), (0, yaw, 0), size))

    # beside the hall chest's item spot: only under the candlestick
    shelf("ShelfLjusstakeHall", "LjusstakeHallPos", (0.3, 0.04, 0.26), toward=(0, 0, 0.22))
    shelf("ShelfLjusstakeHall2", "LjusstakeHallPos2", (0.5, 0.04, 0.3))
    shelf("ShelfLjusstakeCellar", "LjusstakeCellarPos", (0.3, 0.04, 0.4))
    # the kitchen table under the plates (and an item spot)
    p, _ = L.place("Tallrik2Pos")
    out.append(node("KitchenTable", pos=(p[0], 0, p[2] + 0.2), comps=[
        box((1.8, 0.8, 0.9), center=(0, 0.4, 0))], kids=[
        mesh_only("Top", "box", (0, 0.78, 0), (1.8, 0.04, 0.9), WOOD)] + [
        mesh_only("Leg%d" % i, "box", (sx * 0.84, 0.38, sz * 0.39), (0.06, 0.76, 0.06), DARK_WOOD)
        for i, (sx, sz) in enumerate([(-1, -1), (1, -1), (-1, 1), (1, 1)])]))
    # the wardrobe's hat shelf the hanger lies on
    p, yaw = L.place("GalgePos")
    out.append(static_box("GalgeShelf", add(p, (0, -0.215, 0)), (0, yaw, 0), (0.6, 0.03, 0.45)))
    return out


def extras():
    """Noise objects beyond the listed furniture: a vase that breaks, a loose plank, a box, the bell."""
    out = []
    p, _ = L.place("PedistalPos")
    out.append(piece("Kruka", add(p, (0, 1.0, 0)), (0, 0, 0), box((0.2, 0.4, 0.2), center=(0, 0.2, 0)),
                     0.8, [mesh_only("Body", "sphere", (0, 0.16, 0), (0.22, 0.3, 0.22), (0.3, 0.42, 0.5)),
                           mesh_only("Neck", "cylinder", (0, 0.34, 0), (0.1, 0.05, 0.1), (0.3, 0.42, 0.5))],
                     (0, 0.2, 0), (0.3, 0.46, 0.3), "ObjectFallFloorDestroys", "fallVase"))
    # a loose plank on two trestles in the attic hall, and a box on a storage shelf
    x, y, z = L.at("attic", 11.2, 1.2)
    out.append(node("PlankTrestles", pos=(x, y, z), comps=[box((1.6, 0.8, 0.3), center=(0, 0.4, 0))], kids=[
        mesh_only("TrestleW", "box", (-0.6, 0.4, 0), (0.08, 0.8, 0.3), DARK_WOOD),
        mesh_only("TrestleE", "box", (0.6, 0.4, 0), (0.08, 0.8, 0.3), DARK_WOOD)]))
    out.append(piece("LosPlanka", (x, y + 0.82, z), (0, 0, 0), box((2.0, 0.04, 0.18)), 3,
                     [mesh_only("Board", "box", (0, 0, 0), (2.0, 0.04, 0.18), WOOD)],
                     (0, 0, 0), (2.04, 0.1, 0.24), "PlanksMakesSound", "fallPlank"))
    x, y, z = L.at("upper", 16.2, 8.0)
    out.append(static_box("StorageShelf", (x, y + 0.5, z), (0, 0, 0), (1.2, 1.0, 0.45)))
    out.append(piece("Kartong", (x, y + 1.0, z), (0, 20, 0), box((0.5, 0.4, 0.4), center=(0, 0.2, 0)), 2,
                     [mesh_only("Box", "box", (0, 0.2, 0), (0.5, 0.4, 0.4), (0.6, 0.48, 0.3))],
                     (0, 0.4, 0), (0.56, 0.08, 0.46), "KartongMakeSound", "fallBox"))
    # the bell over the back door and the zone in front of it
    x, y, z = L.at("ground", 12.0, 13.55)
    out.append(node("Klocka", pos=(x + 0.75, 2.6, z), comps=[
        comp("ClipPlayer", clips=["Klocka"], playAutomatically=False),
        source(volume=1.0, max_distance=60),
        comp("klockaRinger", klockljud="bell"),
    ], kids=[mesh_only("Bell", "sphere", (0, -0.1, 0), (0.16, 0.2, 0.16), BRASS),
             mesh_only("Hanger", "box", (0, 0.02, 0), (0.03, 0.1, 0.03), DARK_WOOD)]))
    out.append(node("KlockaTrigger", pos=(x, 1.4, z - 0.4), comps=[
        box((1.4, 2.8, 0.9), trigger=True),
        comp("klockaTrigger", Hagwen=HAGWEN, spawnObject=MARKER, ljudHolder="Noises/Klocka"),
    ]))
    return out


def marker_template():
    # tagged "noiseobject": her patrol removes markers she no longer cares about
    return node(MARKER, tag="noiseobject")


def bear_trap_template():
    jaw = (0.45, 0.45, 0.48)
    return node("BearTrap", tag="beartrap", comps=[
        box((0.5, 0.06, 0.5), center=(0, 0.03, 0)),
        comp("Rigidbody", mass=4),
        box((0.56, 0.3, 0.56), center=(0, 0.15, 0), trigger=True),
        comp("ClipPlayer", clips=["Beartrap"], playAutomatically=False),
        source(volume=1.0, max_distance=40),
        comp("BearTrap", spawnObject=MARKER, ObjectLjud="trapSnap", BeartrapOnFloor="fallMetal"),
    ], kids=[
        mesh_only("Plate", "cylinder", (0, 0.015, 0), (0.22, 0.015, 0.22), (0.35, 0.33, 0.3)),
        mesh_only("Ring", "cylinder", (0, 0.03, 0), (0.5, 0.01, 0.5), jaw),
        node("JawL", pos=(-0.25, 0.03, 0), kids=[mesh_only("Teeth", "box", (0, 0.02, 0), (0.02, 0.05, 0.46), jaw)]),
        node("JawR", pos=(0.25, 0.03, 0), kids=[mesh_only("Teeth", "box", (0, 0.02, 0), (0.02, 0.05, 0.46), jaw)]),
    ])


# ----------------------------------------------------------------------------- clips
def clip(name, length, wrap, curves, events=None):
    c = {"name": name, "length": length, "wrap": wrap, "curves": curves}
    if events:
        c["events"] = events
    return c


def curve(path, prop, keys):
    return {"path": path, "property": prop, "keys": [[num(x) for x in k] for k in keys]}


def clips():
    m = "HagwenModel"
    out = {
        # her body on the clip player: a bob and sway in step, footsteps on the events
        "Walk": clip("Walk", 1.0, "loop", [
            curve(m, "position", [[0, 0, 0, 0], [0.25, 0, 0.05, 0], [0.5, 0, 0, 0], [0.75, 0, 0.05, 0], [1, 0, 0, 0]]),
            curve(m, "rotation", [[0, 0, 0, -2], [0.5, 0, 0, 2], [1, 0, 0, -2]]),
        ], [{"time": 0.25, "function": "step"}, {"time": 0.75, "function": "step"}]),
        "idle": clip("idle", 3.0, "loop", [
            curve(m, "position", [[0, 0, 0, 0], [1.5, 0, -0.012, 0], [3, 0, 0, 0]]),
            curve(m, "rotation", [[0, 1, 0, 0], [1.5, 2.5, 0, 0], [3, 1, 0, 0]]),
        ]),
        "Look": clip("Look", 2.4, "loop", [
            curve(m, "position", [[0, 0, 0, 0], [2.4, 0, 0, 0]]),
            curve(m, "rotation", [[0, 4, -20, 0], [1.2, 4, 20, 0], [2.4, 4, -20, 0]]),
        ]),
        "arrowHit": clip("arrowHit", 1.4, "clamp", [
            curve(m, "rotation", [[0, 0, 0, 0], [0.3, -12, 0, 0], [1.4, 85, 0, 8]]),
            curve(m, "position", [[0, 0, 0, 0], [1.4, 0, -0.15, 0.3]]),
        ]),
        "lookBed": clip("lookBed", 1.2, "clamp", [
            curve(m, "rotation", [[0, 0, 0, 0], [1.2, 55, 0, 0]]),
            curve(m, "position", [[0, 0, 0, 0], [1.2, 0, -0.85, 0.1]]),
        ]),
        "Hit": clip("Hit", 0.6, "once", [
            curve(m, "rotation", [[0, 0, 0, 0], [0.15, -10, 0, 0], [0.35, 18, 0, 0], [0.6, 0, 0, 0]]),
        ]),
        # her limbs on the animator
        "hagwenLimbsIdle": clip("hagwenLimbsIdle", 3.0, "loop", [
            curve("ArmL", "rotation", [[0, 0, 0, -4], [1.5, 3, 0, -6], [3, 0, 0, -4]]),
            curve("ArmR", "rotation", [[0, 0, 0, 4], [1.5, 3, 0, 6], [3, 0, 0, 4]]),
            curve("LegL", "rotation", [[0, 0, 0, 0], [3, 0, 0, 0]]),
            curve("LegR", "rotation", [[0, 0, 0, 0], [3, 0, 0, 0]]),
            curve("Head", "rotation", [[0, 6, 0, 3], [1.5, 9, 0, -3], [3, 6, 0, 3]]),
        ]),
        "hagwenLimbsWalk": clip("hagwenLimbsWalk", 1.0, "loop", [
            curve("LegL", "rotation", [[0, -24, 0, 0], [0.5, 24, 0, 0], [1, -24, 0, 0]]),
            curve("LegR", "rotation", [[0, 24, 0, 0], [0.5, -24, 0, 0], [1, 24, 0, 0]]),
            curve("ArmL", "rotation", [[0, 20, 0, -4], [0.5, -20, 0, -4], [1, 20, 0, -4]]),
            curve("ArmR", "rotation", [[0, -20, 0, 4], [0.5, 20, 0, 4], [1, -20, 0, 4]]),
            curve("Head", "rotation", [[0, 8, 0, 2], [0.5, 8, 0, -2], [1, 8, 0, 2]]),
        ]),
        "hagwenLimbsLook": clip("hagwenLimbsLook", 2.4, "loop", [
            curve("Head", "rotation", [[0, 5, -45, 0], [1.2, 5, 45, 0], [2.4, 5, -45, 0]]),
            curve("ArmL", "rotation", [[0, -25, 0, -8], [2.4, -25, 0, -8]]),
            curve("ArmR", "rotation", [[0, -25, 0, 8], [2.4, -25, 0, 8]]),
            curve("LegL", "rotation", [[0, 0, 0, 0], [2.4, 0, 0, 0]]),
            curve("LegR", "rotation", [[0, 0, 0, 0], [2.4, 0, 0, 0]]),
        ]),
        "hagwenLimbsHit": clip("hagwenLimbsHit", 0.6, "once", [
            curve("ArmL", "rotation", [[0, 0, 0, 0], [0.2, -150, 0, 0], [0.45, -70, 0, 0], [0.6, -80, 0, 0]]),
            curve("ArmR", "rotation", [[0, 0, 0, 0], [0.2, -150, 0, 0], [0.45, -70, 0, 0], [0.6, -80, 0, 0]]),
            curve("Head", "rotation", [[0, 0, 0, 0], [0.3, 15, 0, 0], [0.6, 10, 0, 0]]),
        ]),
        # the bell swings; the trap's jaws shut
        "Klocka": clip("Klocka", 1.6, "once", [
            curve("", "rotation", [[0, 0, 0, 0], [0.2, 0, 0, 25], [0.6, 0, 0, -20], [1.0, 0, 0, 12], [1.3, 0, 0, -6], [1.6, 0, 0, 0]]),
        ]),
        "Beartrap": clip("Beartrap", 0.15, "clamp", [
            curve("JawL", "rotation", [[0, 0, 0, 0], [0.15, 0, 0, -80]]),
            curve("JawR", "rotation", [[0, 0, 0, 0], [0.15, 0, 0, 80]]),
        ]),
    }
    return out


# ----------------------------------------------------------------------------- output
def files():
    pieces = listed_pieces()
    out = {}
    enemy = [hagwen(), zones()] + music_and_messages() + [hiding_targets()]
    out["content/scenes/Scene/enemy.json"] = scene_file(objects=enemy)
    noises = node("Noises", kids=pieces + supports() + extras())
    out["content/scenes/Scene/noises.json"] = scene_file(objects=[noises])
    for name, t in templates_of(pieces).items():
        out["content/templates/%s.json" % name] = object_file(t)
    out["content/templates/%s.json" % MARKER] = object_file(marker_template())
    out["content/templates/BearTrap.json"] = object_file(bear_trap_template())
    for name, c in clips().items():
        out["content/clips/%s.json" % name] = clip_file(c)
    return out


def main(argv):
    return run(ROOT, files(), argv, "tools/enemy/make_content.py")


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
