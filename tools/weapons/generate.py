#!/usr/bin/env python3
"""Writes the weapons' scene data and what is left of her after a knock-out.

    python3 tools/weapons/generate.py          writes the files below
    python3 tools/weapons/generate.py --check  exits 1 when a committed file differs

Outputs (under content/):
  scenes/Scene/weapons.json       the shotgun table in the garage: its volume that takes the
                                  three parts, the parts lying on it, the shells that come with
                                  the assembled gun
  templates/FlyingArrow.json      the arrow the crossbow shoots
  templates/ShotgunNoise.json     the noise object a shot leaves (she hears it)
  templates/HagwenRagdoll.json    her body, jointed, fading away
  templates/HagwenForceRagdoll.json  the same body thrown away from the player by the shot
  clips/Shoot.json, shootGun.json the gun's kick and the hand's recoil
Her figure's sizes and colours are tools/enemy/make_content.py's. Standard library only;
byte-identical output.
"""
import os
import sys

sys.dont_write_bytecode = True  # leave no cache in the tools folders
HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
sys.path.insert(0, os.path.join(HERE, "..", "house"))
sys.path.insert(0, os.path.join(HERE, "..", "pylib"))
sys.path.insert(0, os.path.join(HERE, "..", "enemy"))

import layout as L  # noqa: E402
import make_content as her  # noqa: E402  her figure's colours
from scene import clip_file, comp, compact_scene_file, node, num, object_file, run, vec  # noqa: E402


def renderer(mesh, color):
    return comp("MeshRenderer", mesh=mesh, color=vec(color))


def box(size, center=(0, 0, 0), trigger=False):
    f = {"size": vec(size)}
    if any(center):
        f["center"] = vec(center)
    if trigger:
        f["isTrigger"] = True
    return comp("BoxCollider", **f)


def source():
    return comp("AudioSource", playOnAwake=False, spatialBlend=1.0, minDistance=1.5, maxDistance=30)


# ----------------------------------------------------------------------------- the table
TABLE_POS, TABLE_YAW = L.place("ShotgunTablePos")  # the top's surface
TOP = (1.4, 0.06, 0.7)
WOOD = (0.4, 0.28, 0.17)
# The parts on the table, in the table's own frame: (name, offset, look of the hand model).
PARTS = [("GunDel1Table", (-0.45, 0, 0.05), (0.1, 0.1, 0.4), (0.25, 0.25, 0.25)),
         ("GunDel2Table", (0.0, 0, -0.1), (0.08, 0.08, 0.5), (0.3, 0.3, 0.3)),
         ("GunDel3Table", (0.45, 0, 0.1), (0.1, 0.14, 0.3), (0.35, 0.22, 0.12))]
HAND = "Player/CameraShakeAnim/HeadBob/Main Camera/HandAnchor/"
T = "ShotgunTable/"


def shotgun_table():
    x, y, z = TABLE_POS
    h = TOP[1]
    legs = [node("Leg%d" % (i + 1), (sx * (TOP[0] / 2 - 0.06), -y / 2, sz * (TOP[2] / 2 - 0.06)),
                 scale=(0.06, y - h, 0.06), comps=[renderer("box", WOOD)])
            for i, (sx, sz) in enumerate([(-1, -1), (1, -1), (-1, 1), (1, 1)])]
    top = node("Top", (0, -h / 2, 0), comps=[box((TOP[0], y, TOP[2]), center=(0, -y / 2 + h / 2, 0))],
               kids=[node("Model", scale=TOP, comps=[renderer("box", WOOD)])] + legs)
    parts = [node(name, (dx, size[1] / 2, dz), active=False, scale=size, comps=[renderer("box", color)])
             for name, (dx, _, dz), size, color in PARTS]
    # the shells that come with the assembled gun (the gun itself is the items' OldShotgun)
    ammo = node("MoreAmmo", (0.3, 0, -0.25), active=False, kids=[
        node("Ammo", (0, 0.05, 0), tag="ammo", comps=[box((0.31, 0.25, 0.25), center=(0, 0.075, 0))],
             kids=[node("Model", scale=(0.16, 0.1, 0.1), comps=[renderer("box", (0.7, 0.15, 0.1))])])])
    deliver = node("DeliverShotgunParts", (0, 0.4, 0), comps=[
        # reached standing at the table on either long side
        box((2.6, 2.4, 2.6), trigger=True),
        source(),
        comp("DeliverShotgunParts", Player="Player",
             shotgunPart1Table=T + "GunDel1Table", shotgunPart2Table=T + "GunDel2Table",
             shotgunPart3Table=T + "GunDel3Table", shotgunPart1Hand=HAND + "gunDel1",
             shotgunPart2Hand=HAND + "gunDel2", shotgunPart3Hand=HAND + "gunDel3",
             dropObjectButton="UI/DropButtonHolder/DropButton", Shotgun="Items/OldShotgunPlace",
             moreAmmo=T + "MoreAmmo", placeObjectSound="placePart"),
    ])
    return node("ShotgunTable", (x, y, z), (0, TABLE_YAW, 0), kids=[top] + parts + [ammo, deliver])


# ----------------------------------------------------------------------------- templates
def flying_arrow():
    # Tagged as the arrow item, so a miss lying in the house can be taken again.
    return node("FlyingArrow", tag="arrow", comps=[
        box((0.12, 0.12, 0.7), trigger=True),
        box((0.04, 0.04, 0.6)),
        comp("Rigidbody", mass=0.1),
        comp("arrowHit", depth=0.25, arrow="Arrow"),
    ], kids=[node("Model", scale=(0.03, 0.03, 0.6), comps=[renderer("box", (0.6, 0.55, 0.4))])])


def shotgun_noise():
    return node("ShotgunNoise", comps=[
        comp("Rigidbody", mass=0.5),
        comp("SphereCollider", radius=0.05),
        comp("SphereCollider", radius=0.1, isTrigger=True),
        comp("noiceObjectFalls", spawnObject="TempNavObjects"),
    ])


# Her body in pieces, each a rigid body hinged to the torso, placed where her figure has them.
# (name, body centre, collider size, mass, hinge anchor in the body's frame or None, limits,
#  visible parts: (name, offset, scale, mesh, colour)); the slight tilt of the legs makes her
# fold instead of standing on them.
SKIN, DRESS, DRESS_DARK, HAIR = her.SKIN, her.DRESS, her.DRESS_DARK, her.HAIR
BODIES = [
    ("Torso", (0, 1.5, 0), (0.5, 1.3, 0.4), 30, None, None, (6, 0, 0), [
        ("Mesh", (0, 0.36, 0), (0.48, 0.62, 0.27), "box", DRESS),
        ("Skirt", (0, -0.38, 0), (0.62, 0.46, 0.46), "cylinder", DRESS),
        ("Collar", (0, 0.66, 0.01), (0.3, 0.05, 0.2), "box", DRESS_DARK),
        ("Neck", (0, 0.72, 0.01), (0.11, 0.1, 0.11), "box", SKIN)]),
    ("Head", (0, 2.44, 0.02), (0.3, 0.36, 0.31), 5, (0, -0.17, 0), (-40, 40), (0, 0, 0), [
        ("Skull", (0, 0, 0), (0.3, 0.36, 0.31), "sphere", SKIN),
        ("Hair", (0, -0.05, -0.07), (0.34, 0.56, 0.22), "box", HAIR),
        ("Fringe", (0, 0.14, 0.06), (0.32, 0.1, 0.2), "box", HAIR),
        ("Eyes", (0, 0.02, 0.15), (0.2, 0.035, 0.02), "box", her.GREY_EYES),
        ("Mouth", (0, -0.1, 0.145), (0.09, 0.02, 0.02), "box", (0.25, 0.05, 0.05))]),
    ("ArmL", (-0.3, 1.71, 0), (0.14, 0.9, 0.14), 3, (0, 0.41, 0), (-90, 90), (0, 0, 0), [
        ("Mesh", (0, 0, 0), (0.12, 0.82, 0.12), "box", DRESS),
        ("Hand", (0, -0.47, 0), (0.1, 0.16, 0.07), "box", SKIN)]),
    ("ArmR", (0.3, 1.71, 0), (0.14, 0.9, 0.14), 3, (0, 0.41, 0), (-90, 90), (0, 0, 0), [
        ("Mesh", (0, 0, 0), (0.12, 0.82, 0.12), "box", DRESS),
        ("Hand", (0, -0.47, 0), (0.1, 0.16, 0.07), "box", SKIN)]),
    ("LegL", (-0.12, 0.57, 0.06), (0.16, 1.1, 0.16), 8, (0, 0.55, 0), (-75, 10), (12, 0, 0), [
        ("Mesh", (0, 0, 0), (0.15, 1.1, 0.15), "box", SKIN),
        ("Shoe", (0, -0.53, 0.05), (0.16, 0.08, 0.28), "box", HAIR)]),
    ("LegR", (0.12, 0.57, -0.04), (0.16, 1.1, 0.16), 8, (0, 0.55, 0), (-75, 10), (-8, 0, 0), [
        ("Mesh", (0, 0, 0), (0.15, 1.1, 0.15), "box", SKIN),
        ("Shoe", (0, -0.53, 0.05), (0.16, 0.08, 0.28), "box", HAIR)]),
]
FALL_SOUND = "fallBox"


def ragdoll(name, force):
    kids = []
    for body, at, size, mass, anchor, limits, rot, parts in BODIES:
        # the torso rounded below, so she does not come to sit on it
        shape = comp("CapsuleCollider", radius=0.25, height=size[1]) if body == "Torso" else box(size)
        comps = [shape, comp("Rigidbody", mass=mass, angularDrag=0.5)]
        if anchor is not None:
            comps.append(comp("HingeJoint", connectedBody="./Torso", anchor=vec(anchor), axis=[1, 0, 0],
                              useLimits=True, minAngle=limits[0], maxAngle=limits[1]))
        if body in ("Torso", "Head"):
            # the thud on the floor: a volume a little larger than the body
            comps += [box([s + 0.1 for s in size], trigger=True), source(),
                      comp("ragdollFallSound", ObjectLjud=FALL_SOUND)]
        if force:
            comps.append(comp("adForceToBody"))
        kids.append(node(body, at, rot, comps=comps, kids=[
            node(p, off, scale=scale, comps=[renderer(mesh, color)]) for p, off, scale, mesh, color in parts]))
    if force:
        root = [comp("spawnRagdoll", hagwenRagdoll="HagwenRagdoll")]
    else:
        root = [comp("RagdollFade", ragdollFade=False, fadeStartTime=5, timerCount=5, rend="./Torso/Mesh",
                     ragdollTexture="./Torso/Mesh", Hair="./Head/Hair", leg1Texture="./LegL", leg2Texture="./LegR",
                     Eyes="./Head/Eyes", Tand="./Head/Mouth", Bat="./Torso/Collar")]
    return node(name, comps=root, kids=kids)


# ----------------------------------------------------------------------------- clips
def clips():
    return {
        # the gun kicks up and settles
        "Shoot": {"name": "Shoot", "wrap": "once", "length": 0.35, "curves": [
            {"path": "Model", "property": "rotation", "keys": [[0, 0, 0, 0], [0.05, -18, 0, 0], [0.35, 0, 0, 0]]}]},
        # the hand jumps back toward the player
        "shootGun": {"name": "shootGun", "wrap": "once", "length": 0.3, "curves": [
            {"path": "", "property": "position", "keys": [[0, 0.3, -0.22, 0.6], [0.04, 0.3, -0.18, 0.48],
                                                          [0.3, 0.3, -0.22, 0.6]]}]},
    }


def outputs():
    out = {"content/scenes/Scene/weapons.json": compact_scene_file([shotgun_table()])}
    for t in (flying_arrow(), shotgun_noise(), ragdoll("HagwenRagdoll", False), ragdoll("HagwenForceRagdoll", True)):
        out["content/templates/%s.json" % t["name"]] = object_file(t)
    for name, c in clips().items():
        out["content/clips/%s.json" % name] = clip_file(c)
    return out


def main(argv):
    return run(ROOT, outputs(), argv, "tools/weapons/generate.py")


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
