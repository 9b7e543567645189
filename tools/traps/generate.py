#!/usr/bin/env python3
"""Writes the house's traps and small mechanical puzzles: the guillotine with its lever, blade,
cut area and the melon with its key; the two screw plates and their screws; and the bear trap's
release button and bar (the trap itself is her template, tools/enemy/make_content.py).

    python3 tools/traps/generate.py          writes the files below
    python3 tools/traps/generate.py --check  exits 1 when a committed file differs

Outputs (under content/):
  scenes/Scene/traps.json  "Traps" (the guillotine in the GuillotineRoom, the inside screw plate
                           on the StoreRoom's west wall, the outside one on the east facade) and
                           "TrapUI" (the bear trap's release button and bar)
  clips/*.json             the screws turning out ("Screw1Open", "Screw2Open", "ELscrew")

What the code names: the use targets' tags ("screw1", "screw2", "screwout1".."screwout4",
"giljocutarea"), the lever's "giljotinspak", the blade's "giljotinklinga"; pickUp's and
openDoors' references point at the paths below. Coordinates come from the places of
tools/house/layout.py. Standard library only; byte-identical output.
"""
import os
import sys

sys.dont_write_bytecode = True  # importing the house's layout leaves no cache in tools/
HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
sys.path.insert(0, os.path.join(HERE, "..", "house"))
sys.path.insert(0, os.path.join(HERE, "..", "pylib"))

import layout as L  # noqa: E402
from scene import clip_file, comp, node, num, run, scene_file, vec  # noqa: E402

ROOT_NAME = "Traps"
UI_NAME = "TrapUI"
HAGWEN = "HagwenParent"
MARKER = "TempNavObjects"

IRON = (0.3, 0.3, 0.32)
STEEL = (0.62, 0.64, 0.66)
WOOD = (0.36, 0.25, 0.16)
DARK = (0.04, 0.04, 0.045)
MELON_RIND = (0.2, 0.5, 0.15)
MELON_FLESH = (0.85, 0.25, 0.25)
KEY = (0.8, 0.7, 0.2)


def renderer(mesh, color):
    return comp("MeshRenderer", mesh=mesh, color=vec(color))


def box(size, center=(0, 0, 0), trigger=False):
    f = {"size": vec(size)}
    if any(center):
        f["center"] = vec(center)
    if trigger:
        f["isTrigger"] = True
    return comp("BoxCollider", **f)


def source(volume=1.0, max_distance=30):
    return comp("AudioSource", playOnAwake=False, spatialBlend=1, minDistance=1.5, maxDistance=max_distance,
                volume=volume)


def mesh(name, shape, pos, scale, color, rot=None):
    return node(name, pos, rot, scale, comps=[renderer(shape, color)])


def place(name):
    pos, yaw = L.place(name)
    return pos, (0, yaw, 0)


# ----------------------------------------------------------------------------- the guillotine
# Local to its place (yaw 0): the blade runs in the plane z = -0.15 between two posts, falling
# from 2.2 to 0.35 ("giljotinOn" moves "Blade"), through the cut trigger above the block the
# melon lies on. The trigger is not under the clip player's object: colliders of one static
# subtree never meet, and the blade must meet it.
BLADE_Z = -0.15
BLOCK_TOP = 0.3


def guillotine():
    pos, rot = place("GuillotinePos")
    lever_pos, lever_rot = place("GuillotineLeverPos")
    me = ROOT_NAME + "/Guillotine"
    frame = node("Frame", kids=[
        mesh("PostL", "box", (-0.45, 1.35, BLADE_Z), (0.1, 2.7, 0.12), WOOD),
        mesh("PostR", "box", (0.45, 1.35, BLADE_Z), (0.1, 2.7, 0.12), WOOD),
        mesh("Beam", "box", (0, 2.75, BLADE_Z), (1.1, 0.12, 0.16), WOOD),
    ])
    block = node("Block", comps=[box((0.9, BLOCK_TOP, 0.6), (0, BLOCK_TOP / 2, BLADE_Z))], kids=[
        mesh("Model", "box", (0, BLOCK_TOP / 2, BLADE_Z), (0.9, BLOCK_TOP, 0.6), WOOD),
    ])
    blade = node("Giljotin", comps=[comp("ClipPlayer", clips=["giljotinOn"], playAutomatically=False)], kids=[
        node("Blade", (0, 2.2, BLADE_Z), tag="giljotinklinga", comps=[box((0.78, 0.3, 0.04))], kids=[
            mesh("Model", "box", (0, 0, 0), (0.78, 0.3, 0.03), STEEL),
            mesh("Weight", "box", (0, 0.2, 0), (0.8, 0.1, 0.06), IRON),
        ]),
    ])
    # the blade passes through this on every fall
    cut = node("CutTrigger", (0, 0.6, BLADE_Z), comps=[
        box((0.7, 0.6, 0.3), trigger=True),
        source(),
        comp("giljotinTrigger", melon=me + "/MelonInPlace", deladMelon=me + "/DeladMelon", keyShow=me + "/KeyShow",
             Hagwen=HAGWEN, spawnObject=MARKER, ObjectLjud="giljotinCut", spak=ROOT_NAME + "/GuillotineLever/Spak",
             ParentObject=me),
    ])
    # the use target: a melon laid here hides it (solid, so the use ray meets it; it stands
    # out in front of the blade's plane so the ray finds it with the blade down)
    cut_area = node("GiljoCutArea", tag="giljocutarea",
                    comps=[box((0.6, 0.25, 0.5), (0, BLOCK_TOP + 0.125, BLADE_Z + 0.05))])
    melon = node("MelonInPlace", (0, BLOCK_TOP + 0.14, BLADE_Z), active=False, kids=[
        mesh("Model", "sphere", (0, 0, 0), (0.3, 0.28, 0.3), MELON_RIND),
    ])
    split = node("DeladMelon", (0, BLOCK_TOP + 0.07, BLADE_Z), active=False, kids=[
        mesh("HalfL", "sphere", (-0.12, 0, 0), (0.13, 0.16, 0.3), MELON_RIND),
        mesh("FleshL", "box", (-0.055, 0, 0), (0.01, 0.13, 0.24), MELON_FLESH),
        mesh("HalfR", "sphere", (0.12, 0, 0), (0.13, 0.16, 0.3), MELON_RIND),
        mesh("FleshR", "box", (0.055, 0, 0), (0.01, 0.13, 0.24), MELON_FLESH),
    ])
    # The key the melon held: the safe's key, taken like any item (its own collider, its tag).
    key = node("KeyShow", (0, BLOCK_TOP + 0.03, BLADE_Z + 0.2), tag="safekey", active=False,
               comps=[box((0.31, 0.12, 0.2))], kids=[mesh("Model", "box", (0, 0, 0), (0.16, 0.02, 0.05), KEY)])
    fixture = node("Guillotine", pos, rot, kids=[frame, block, blade, cut, cut_area, melon, split, key])
    # the lever on its post, pulled through the door ray
    lever = node("GuillotineLever", lever_pos, lever_rot, kids=[
        mesh("Post", "box", (0, -0.6, 0), (0.12, 1.2, 0.12), WOOD),
        node("Spak", (0, 0.15, 0), tag="giljotinspak", comps=[box((0.12, 0.4, 0.12))], kids=[
            mesh("Model", "cylinder", (0, 0, 0), (0.04, 0.2, 0.04), IRON),
            mesh("Grip", "sphere", (0, 0.2, 0), (0.08, 0.08, 0.08), (0.5, 0.1, 0.1)),
        ]),
    ])
    return [fixture, lever]


# ----------------------------------------------------------------------------- screw plates
# A plate stands 0.05 off its wall on a kinematic body, facing out along local +z; its screws
# are beside it, not under it (so the plate's body carries none of them), each with its clip
# player and its tag for the use ray. A screw's clip backs its model out.
PLATE = (0.6, 0.6, 0.04)


def screw(name, tag, x, y, clip):
    return node(name, (x, y, PLATE[2] / 2 + 0.02), tag=tag, comps=[
        box((0.09, 0.09, 0.05)),
        comp("ClipPlayer", clips=[clip], playAutomatically=False),
    ], kids=[mesh("Model", "cylinder", (0, 0, 0), (0.05, 0.015, 0.05), STEEL, rot=(90, 0, 0))])


def screw_plate(name, place_name, kind, screws, behind):
    pos, rot = place(place_name)
    me = ROOT_NAME + "/" + name
    refs = {"Screw%d" % (i + 1): me + "/" + s["name"] for i, s in enumerate(screws)}
    plate = node("Plate", comps=[
        box(PLATE),
        comp("Rigidbody", mass=3, isKinematic=True),
        comp(kind, **refs),
    ], kids=[mesh("Model", "box", (0, 0, 0), PLATE, IRON)])
    return node(name, pos, rot, kids=[plate] + screws + behind)


def screw_plates():
    corners = [(-0.24, 0.24), (0.24, -0.24), (0.24, 0.24), (-0.24, -0.24)]
    inside = [screw("Screw%d" % (i + 1), "screw%d" % (i + 1), x, y, "Screw%dOpen" % (i + 1))
              for i, (x, y) in enumerate(corners[:2])]
    outside = [screw("Screw%d" % (i + 1), "screwout%d" % (i + 1), x, y, "ELscrew") for i, (x, y) in enumerate(corners)]
    # the dark hole behind the inside plate; the fuse box behind the outside one
    hole = [mesh("Hole", "box", (0, 0, -0.035), (0.5, 0.5, 0.01), DARK)]
    fuses = [mesh("FuseBox", "box", (0, 0, -0.035), (0.5, 0.5, 0.01), DARK),
             mesh("Fuses", "box", (0, 0.05, -0.028), (0.3, 0.08, 0.01), (0.6, 0.5, 0.1))]
    return [screw_plate("ScrewPlate", "ScrewPlatePos", "skruvplatta", inside, hole),
            screw_plate("ScrewPlateOutside", "ScrewPlateOutsidePos", "skruvplattaOutside", outside, fuses)]


# ----------------------------------------------------------------------------- the release button
# A screen button (as the player's UI makes them): switched on by the look at a trap that holds
# the player, held until the bar above it is full.
BUTTON_AT = (0.5, 0.3)
BUTTON_SIZE = 130


def trap_ui():
    half = BUTTON_SIZE / 2
    button = node("RemoveBeartrapButton", (BUTTON_AT[0], BUTTON_AT[1], 0), comps=[
        comp("ScreenTexture", enabled=False, pixelInset=vec((-half, -half, BUTTON_SIZE, BUTTON_SIZE)),
             color=vec((0.55, 0.12, 0.1, 0.35)), depth=3),
        comp("removeBeartrap", removeBar=UI_NAME + "/RemoveBar", rayHolder=UI_NAME),
    ])
    # reference pixels of the 1280 x 720 canvas, above the button
    bar = node("RemoveBar", comps=[
        comp("UIImage", rect=[540, 330, 200, 14], color=[0.8, 0.1, 0.08, 1], fillAmount=0),
    ])
    # The look ray rides the rig's use ray and is idle while the rig is off, as a part of it
    # would be; it sits here so the rig carries no trap class of its own.
    look = [
        comp("seeBearTrap", button=UI_NAME + "/RemoveBeartrapButton", removeBar=UI_NAME + "/RemoveBar",
             SeeRay="Player/CameraShakeAnim/HeadBob/Main Camera/SeeRay", player="Player", joystick="UI/JoystickParent",
             crawlButton="UI/CrouchButtonParent", allBedButtons="UI/AllBedButtons", removeBeartrapSound="trapRelease"),
        comp("AudioSource", playOnAwake=False, spatialBlend=0),
    ]
    return node(UI_NAME, comps=look, kids=[button, bar])


# ----------------------------------------------------------------------------- clips
def screw_clip(name):
    return {"name": name, "length": 0.8, "wrap": "clamp", "curves": [
        {"path": "Model", "property": "position", "keys": [[0, 0, 0, 0], [num(0.8), 0, 0, num(0.07)]]},
    ]}


def files():
    objects = [node(ROOT_NAME, kids=guillotine() + screw_plates()), trap_ui()]
    out = {"content/scenes/Scene/traps.json": scene_file(objects=objects)}
    for name in ("Screw1Open", "Screw2Open", "ELscrew"):
        out["content/clips/%s.json" % name] = clip_file(screw_clip(name))
    return out


def main(argv):
    return run(ROOT, files(), argv, "tools/traps/generate.py")


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
