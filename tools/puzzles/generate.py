#!/usr/bin/env python3
"""Writes the house's puzzles: content/scenes/Scene/puzzles.json.

    python3 tools/puzzles/generate.py          writes the file
    python3 tools/puzzles/generate.py --check  exits 1 when the committed file differs

What it places (anchors from tools/house/layout.py):
  Puzzles/SlidingPlates  the frame of eight plates in nine slots on the vault's east wall; the
                         free slot starts top left, and the tranquilizer dart lies behind the
                         middle plate (two taps uncover it)
  Puzzles/PressurePlate  the plate in the pressure room, a second plate inside the vault (so a
                         player shut in can open the door again) and the parts display
  Puzzles/SlidingDoor    the vault's door, closed at x 20.60735, open at 16.31
  Puzzles/Well           the crank place (use target "brunn"), the crank that the fitting shows,
                         the winch, the bucket on its rope down at the water with a note in it,
                         and the stop at the rim the bucket comes up to
  Puzzles/RottenFloor    the four rotten boards over the gap, the zone on them, the zone at the
                         gap's west edge with the plank's highlight and the plank it lays, and
                         the fall timer in the gap: the first fall through the hole arms it,
                         and as its air time adds up, the next fall (or a few hops) kills
  Puzzles/AtticPlanks    "PlankaVind", "PlankaVind2", "PlankaVind3" on the beams over the attic
                         hall, and the zone where she knocks them down
  Puzzles/Painting       the frame (use target "tavelbitar") with its four pieces and the zone
  Puzzles/Cradle         the cradle with its zone and the ghost child
  Puzzles/ExitHint       the zone that shows the exit hint once, at the bedroom door
  PuzzleUI               the crank button, the hint texts and the book counter (switched off:
                         nothing counts books)

Standard library only; byte-identical output.
"""
import os
import sys

sys.dont_write_bytecode = True  # ctest runs this in the source tree
HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
sys.path.insert(0, os.path.join(HERE, "..", "house"))
sys.path.insert(0, os.path.join(HERE, "..", "pylib"))

import layout as L  # noqa: E402
import scene as S  # noqa: E402
from scene import node, num, run, scene_file, vec  # noqa: E402

SCENE_FILE = "content/scenes/Scene/puzzles.json"
PLAYER = "Player"
CAMERA = PLAYER + "/CameraShakeAnim/HeadBob/Main Camera"
HAND = CAMERA + "/HandAnchor"
SOUND_EFFECTS = "SoundEffects"
IGNORE_RAYCAST = 2  # the tap ray of the plates skips this layer


def comp(kind, **fields):
    c = S.comp(kind, **fields)
    if not fields:
        del c["fields"]
    return c


def place(group, name):
    for g, n, pos, yaw in L.PLACES:
        if g == group and n == name:
            return pos, yaw
    raise SystemExit("no place %s/%s" % (group, name))


def zone_box(name):
    for n, storey, x0, z0, x1, z1, h, _ in L.ZONES:
        if n == name:
            y = L.STOREYS[storey]["floor"]
            return (x0, y, z0, x1, y + h, z1)
    raise SystemExit("no zone %s" % name)


def box(size, center=(0, 0, 0), trigger=False):
    f = {"size": vec(size)}
    if any(abs(c) > 1e-9 for c in center):
        f["center"] = vec(center)
    if trigger:
        f["isTrigger"] = True
    return comp("BoxCollider", **f)


def look(name, size, color, pos=(0, 0, 0), mesh="box", rot=None, material=None):
    f = {"mesh": mesh}
    if material:
        f["material"] = material
    if color is not None:
        f["color"] = vec(color)
    return node(name, pos, rot=rot, scale=size, comps=[comp("MeshRenderer", **f)])


def kinematic(mass=2.0):
    return comp("Rigidbody", isKinematic=True, mass=num(mass))


def source(clip=None, loop=False, spatial=1.0, volume=1.0, max_d=20):
    f = dict(volume=num(volume), loop=loop, playOnAwake=False, spatialBlend=num(spatial), minDistance=1.5,
             maxDistance=max_d)
    if clip:
        f = dict(clip=clip, **f)
    return comp("AudioSource", **f)


def zone(name, x0, y0, z0, x1, y1, z1, comps, active=True, tag=None):
    """A trigger volume between two corners (world), its object at the centre."""
    c = ((x0 + x1) / 2, (y0 + y1) / 2, (z0 + z1) / 2)
    return node(name, c, tag=tag, active=active, comps=[box((x1 - x0, y1 - y0, z1 - z0), trigger=True)] + comps)


def screen_texture(inset, color, depth=3):
    return comp("ScreenTexture", pixelInset=vec(inset), color=vec(color), depth=depth)


def screen_text(text, size, anchor_=4, depth=4):
    return comp("ScreenText", text=text, fontSize=size, color=vec((1, 1, 1, 1)), anchor=anchor_, depth=depth)


# ----------------------------------------------------------------------------- sliding plates
PLATE_STEP = 0.5
PLATE_SIZE = 0.46
FREE_SLOT = (-1, -1)       # slot (column along local x, row along local z), top left seen from the vault
REWARD_SLOT = (0, 0)       # the dart lies behind the middle plate


def sliding_plates():
    pos, _ = place("Puzzles", "SlidingPlatesPos")
    # Local x runs north along the wall, local y out of it (west, toward the player), local z
    # down, so a plate's "Upp" (z minus) is up the wall and "H" (x minus) to the viewer's right.
    frame_pos = (pos[0] - 0.1, pos[1], pos[2])
    slots = [(c, r) for r in (-1, 0, 1) for c in (-1, 0, 1)]
    taken = [s for s in slots if s != FREE_SLOT]
    kids = [look("Backing", (1.9, 0.04, 1.9), (0.25, 0.22, 0.2), pos=(0, -0.08, 0))]
    # The frame's bars: tagged as plates so the side triggers see a wall, on a layer the tap
    # ray skips.
    for name, p, size in (("BarTop", (0, 0, -1.0), (2.3, 0.12, 0.3)), ("BarBottom", (0, 0, 1.0), (2.3, 0.12, 0.3)),
                          ("BarRight", (-1.0, 0, 0), (0.3, 0.12, 1.7)), ("BarLeft", (1.0, 0, 0), (0.3, 0.12, 1.7))):
        kids.append(node(name, p, tag="platta", layer=IGNORE_RAYCAST,
                         comps=[box(size)], kids=[look("Model", size, (0.3, 0.24, 0.18))]))
    sides = (("TriggerU", "plattaU", "Upp", (0, -1)), ("TriggerH", "plattaH", "H", (-1, 0)),
             ("TriggerN", "plattaN", "Ner", (0, 1)), ("TriggerV", "plattaV", "V", (1, 0)))
    for i, (c, r) in enumerate(taken):
        name = "Platta%d" % (i + 1)
        path = "Puzzles/SlidingPlates/" + name
        free = {flag: (c + dc, r + dr) == FREE_SLOT for _, _, flag, (dc, dr) in sides}
        shade = 0.45 + 0.05 * (i % 3)
        plate_kids = [look("Model", (PLATE_SIZE, 0.05, PLATE_SIZE), (shade, shade * 0.8, shade * 0.6))]
        for cls, field, _, (dc, dr) in sides:
            plate_kids.append(node(cls, (dc * PLATE_STEP, 0, dr * PLATE_STEP), layer=IGNORE_RAYCAST,
                                   comps=[box((0.2, 0.1, 0.2), trigger=True), comp(cls, **{field: path})]))
        kids.append(node(name, (c * PLATE_STEP, 0, r * PLATE_STEP), tag="platta",
                         # a body of its own, so its side triggers meet their neighbours from the start
                         comps=[box((PLATE_SIZE, 0.05, PLATE_SIZE)), kinematic(1),
                                comp("plattaflyttas", Upp=free["Upp"], H=free["H"], Ner=free["Ner"], V=free["V"],
                                     flyttaPlatta="drawerIn")],
                         kids=plate_kids))
    # Behind the middle plate, between it and the backing.
    c, r = REWARD_SLOT
    kids.append(node("Arrow", (c * PLATE_STEP, -0.045, r * PLATE_STEP), rot=(0, 0, 90), tag="arrow",
                     comps=[box((0.12, 0.03, 0.4))], kids=[look("Model", (0.03, 0.03, 0.36), (0.6, 0.55, 0.4))]))
    return node("SlidingPlates", frame_pos, rot=(90, -90, 0), comps=[comp("movePlatta")], kids=kids)


# ----------------------------------------------------------------------------- pressure plate and door
def pressure_plate():
    pos, _ = place("Puzzles", "PressurePlatePos")
    door = "Puzzles/SlidingDoor"
    parts = "Puzzles/PressurePlate/PartsDisplay"

    def plate(name, p):
        return node(name, p, comps=[box((1.1, 1.2, 1.1), center=(0, 0.6, 0), trigger=True),
                                    comp("tryckplatta", slideDoor=door, standOnPlatta=parts,
                                         tryckplattaLjud="secretDoorButton", soundHolder=door, bildVit="",
                                         bildGreen="")],
                    kids=[look("Model", (1.0, 0.03, 1.0), (0.35, 0.33, 0.3), pos=(0, 0.015, 0))])

    # Inside the vault, just before the door: stepping on it opens the way out again.
    inner = (20.6, L.STOREYS["cellar"]["floor"], 3.1)
    return node("PressurePlate", kids=[
        plate("Plate", pos),
        plate("InnerPlate", inner),
        node("PartsDisplay", comps=[comp("haveObjects", handleBild=parts + "/HandleBild",
                                         ironKlumpBild=parts + "/IronKlumpBild")],
             kids=[node("HandleBild", (0.5, 0.9, 0)), node("IronKlumpBild", (0.5, 0.9, 0))]),
    ])


def sliding_door():
    pos, _ = place("Puzzles", "SlidingDoorPos")
    size = (1.3, 3.0, 0.1)
    return node("SlidingDoor", pos, comps=[
        source("secretDoorSlide", loop=True, max_d=18),
        box(size), kinematic(40),
        comp("NavMeshObstacle", size=vec(size), carve=True),
        comp("doorSlide", slidingDoor="secretDoorSlide"),
    ], kids=[look("Model", size, None, material="wall_metal")])


# ----------------------------------------------------------------------------- the well
WATER_Y = -2.4      # the bucket waits on the water
RIM_Y = 0.95        # and comes up to the rim
ROPE_END = 0.35     # the rope's end marker, above the bucket


def well():
    well_pos, _ = place("Puzzles", "WellPos")
    crank_pos, _ = place("Puzzles", "WellCrankPos")
    x, _, z = well_pos
    axle_y = crank_pos[1]
    crank = "Puzzles/Well/Crank"
    sound = "Puzzles/Well/Sound"
    ui = "PuzzleUI/BrunnsVevButton"
    return node("Well", kids=[
        node("CrankPlace", crank_pos, tag="brunn", comps=[box((0.3, 0.3, 0.25))],
             kids=[look("Model", (0.1, 0.1, 0.12), (0.2, 0.2, 0.22))]),
        # Fitted by the use ray; it turns about its own z axis (north, along the winch).
        node("Crank", (crank_pos[0], crank_pos[1], crank_pos[2] - 0.05), tag="brunnsvev", active=False,
             comps=[box((0.5, 0.5, 0.15))],
             kids=[look("Arm", (0.05, 0.35, 0.05), (0.35, 0.3, 0.28), pos=(0, -0.17, 0)),
                   look("Grip", (0.06, 0.06, 0.18), (0.4, 0.25, 0.15), pos=(0, -0.33, -0.08))]),
        node("Winch", (x, axle_y, z),
             kids=[look("Drum", (0.22, 0.75, 0.22), (0.45, 0.33, 0.2), mesh="cylinder", rot=(90, 0, 0))]),
        look("RopeFixed", (0.025, axle_y - WATER_Y, 0.025), (0.6, 0.5, 0.35), pos=(x, (axle_y + WATER_Y) / 2, z + 0.25)),
        # The rope's forward axis points down: winding moves it along its negative forward, up.
        node("Rope", (x, WATER_Y, z + 0.25), rot=(90, 0, 0), kids=[
            look("Bucket", (0.34, 0.17, 0.34), (0.35, 0.3, 0.25), mesh="cylinder", pos=(0, 0, 0), rot=(-90, 0, 0)),
            node("RopeEnd", (0, 0, -ROPE_END), tag="stoprope", comps=[box((0.08, 0.08, 0.08))]),
            node("Message", (0, 0, -0.2), rot=(-90, 0, 0), tag="message",
                 comps=[box((0.3, 0.12, 0.3))], kids=[look("Model", (0.18, 0.01, 0.24), (0.95, 0.95, 0.85))]),
        ]),
        node("RopeStop", (x, RIM_Y + ROPE_END, z + 0.25),
             comps=[box((0.4, 0.2, 0.4), trigger=True),
                    comp("stopRopeTrigger", vevaHolder=PLAYER, vev=crank, vevButton=ui, brunnsLjud=sound)]),
        node("Sound", (x, axle_y, z), comps=[source(None, loop=True, max_d=15), comp("vevarBrunnLjud", vevLjud="leverPull")]),
    ])


# ----------------------------------------------------------------------------- the rotten floor
def rotten_floor():
    hole = next(h for h in L.HOLES if h["name"] == "RottenFloorHole")
    y = L.STOREYS["attic"]["floor"]
    x0, x1 = hole["x0"], hole["x1"]
    z0, z1 = hole["z0"] + 0.1, hole["z1"] - 0.1
    zc = (z0 + z1) / 2
    root = "Puzzles/RottenFloor/"
    boards = []
    for i in range(1, 5):
        p, _ = place("Puzzles", "RottenBoard%dPos" % i)
        boards.append(node("Board%d" % i, (p[0], y - 0.025, zc), tag="golv",
                           comps=[box((0.39, 0.05, z1 - z0)), kinematic(3)],
                           kids=[look("Model", (0.39, 0.05, z1 - z0), (0.42, 0.33, 0.22))]))
    span = (x1 - x0) + 0.6
    return node("RottenFloor", kids=boards + [
        # Over the boards: the first step onto them brings them down.
        zone("FallZone", x0, y - 0.02, z0, x1, y + 1.0, z1,
             [comp("triggerFallFloor", bit1=root + "Board1", bit2=root + "Board2", bit3=root + "Board3",
                   bit4=root + "Board4", soundHolder=SOUND_EFFECTS, placePlankTrigger=root + "PlankHole")]),
        zone("PlankHole", 15.1, y, z0, x0 - 0.05, y + 2.6, z1,
             [comp("placePlanka", holdingPlanka=PLAYER, highlightPlanka=root + "PlankHighlight",
                   PlaceButton="UI/PlaceObjectButton", text="PuzzleUI/Hints/PlankHoleText")]),
        look("PlankHighlight", (span, 0.05, 0.9), None, pos=((x0 + x1) / 2, y + 0.03, zc), material="window_glow")
        | {"active": False},
        node("LaidPlank", ((x0 + x1) / 2, y + 0.02, zc), tag="golv", active=False,
             comps=[box((span, 0.06, 0.9))],
             kids=[look("Model", (span, 0.06, 0.9), (0.55, 0.4, 0.25)),
                   node("HitSpot", (0, 0.3, 0), comps=[box((span, 0.5, 0.9), trigger=True), comp("plankaHitSpot")])]),
        # In the gap under the boards: a fall through the hole arms the movement's fall timer.
        zone("FallTimer", x0, y - 0.2, z0, x1, y - 0.07, z1,
             [comp("stratFallTimer", player=PLAYER, Sound1="Ambience/Beds/AtticBed", Sound2="Ambience/Beds/HouseBed")]),
    ])


def attic_planks():
    zx0, zy0, zz0, zx1, zy1, zz1 = zone_box("AtticPlankZone")
    planks = []
    for i, name in enumerate(("PlankaVind", "PlankaVind2", "PlankaVind3")):
        p, _ = place("Puzzles", name + "Pos")
        planks.append(node(name, p, tag="plankavind", comps=[box((0.3, 0.05, 1.5)), kinematic(3)],
                           kids=[look("Model", (0.26, 0.04, 1.45), (0.5, 0.38, 0.24))]))
    beams = [look("Beam%d" % k, (3.2, 0.12, 0.12), (0.32, 0.24, 0.16), pos=(13.0, planks[0]["position"][1] - 0.085, bz))
             for k, bz in ((1, 7.95), (2, 9.05))]
    root = "Puzzles/AtticPlanks/"
    return node("AtticPlanks", kids=planks + beams + [
        zone("PlankZone", zx0, zy0, zz0, zx1, zy1, zz1,
             [source(None, max_d=20), comp("stopHagwen", planka1=root + "PlankaVind", planka2=root + "PlankaVind2",
                                           planka3=root + "PlankaVind3", taBortPlanka="plankOff")]),
    ])


# ----------------------------------------------------------------------------- painting and cradle
PIECE_COLORS = [(0.5, 0.3, 0.25), (0.3, 0.4, 0.5), (0.35, 0.45, 0.3), (0.55, 0.5, 0.3)]


def painting():
    pos, yaw = place("Puzzles", "PaintingFramePos")
    root = "Puzzles/Painting/Frame/"
    pieces = []
    for i, (px, py) in enumerate(((-0.26, 0.19), (0.26, 0.19), (-0.26, -0.19), (0.26, -0.19))):
        pieces.append(look("tb%dRam" % (i + 1), (0.5, 0.36, 0.02), PIECE_COLORS[i], pos=(px, py, 0.04))
                      | {"active": False})
    frame = node("Frame", (pos[0] + 0.05, pos[1], pos[2]), rot=(0, yaw, 0), tag="tavelbitar",
                 comps=[box((1.2, 0.9, 0.08))],
                 kids=[look("Border", (1.2, 0.9, 0.04), (0.35, 0.25, 0.12))] + pieces)
    fields = dict(checkTavelbitar=PLAYER, checkTavla="GameController", dropObjectButton="UI/DropButtonHolder/DropButton",
                  mittenRing="UI/mittenRing", soundHolder=SOUND_EFFECTS)
    for i in range(1, 5):
        fields["tb%dRam" % i] = root + "tb%dRam" % i
        fields["tb%dHand" % i] = HAND + "/tb%d" % i
    y = L.STOREYS["upper"]["floor"]
    return node("Painting", kids=[
        frame,
        zone("PaintingZone", 0.2, y, pos[2] - 1.0, 2.2, y + 2.6, pos[2] + 1.0, [comp("tavelbitTrigger", **fields)]),
    ])


def cradle():
    pos, _ = place("Puzzles", "CradlePos")
    ghost, gyaw = place("Puzzles", "GhostChildPos")
    x, y, z = pos
    wall = (0.45, 0.35, 0.2)
    return node("Cradle", pos, kids=[
        node("Bed", (0, 0.3, 0), comps=[box((1.0, 0.08, 0.55))], kids=[look("Model", (1.0, 0.08, 0.55), wall)]),
        node("SideN", (0, 0.5, 0.3), comps=[box((1.0, 0.35, 0.05))], kids=[look("Model", (1.0, 0.35, 0.05), wall)]),
        node("SideS", (0, 0.5, -0.3), comps=[box((1.0, 0.35, 0.05))], kids=[look("Model", (1.0, 0.35, 0.05), wall)]),
        node("EndW", (-0.5, 0.55, 0), comps=[box((0.05, 0.45, 0.6))], kids=[look("Model", (0.05, 0.45, 0.6), wall)]),
        node("EndE", (0.5, 0.55, 0), comps=[box((0.05, 0.45, 0.6))], kids=[look("Model", (0.05, 0.45, 0.6), wall)]),
        look("RockerW", (0.06, 0.1, 0.7), wall, pos=(-0.4, 0.1, 0)),
        look("RockerE", (0.06, 0.1, 0.7), wall, pos=(0.4, 0.1, 0)),
        node("CradleZone", (0, 0.9, -0.2), comps=[
            box((1.4, 1.3, 1.3), trigger=True),
            comp("teddyInVagga", vorthaine="Puzzles/GhostChild", gameController="GameController",
                 hagwen="HagwenParent", HagwenStartPos="HagwenStartPos"),
        ]),
    ])


GHOST = (0.82, 0.86, 0.9, 0.55)  # the ghost material fades from nothing; the child stays seen


def ghost_child():
    pos, yaw = place("Puzzles", "GhostChildPos")
    return node("GhostChild", pos, rot=(0, yaw, 0), active=False, kids=[
        look("Body", (0.45, 0.6, 0.35), GHOST, pos=(0, 0.6, 0), mesh="capsule", material="ghost"),
        look("Head", (0.3, 0.3, 0.3), GHOST, pos=(0, 1.35, 0), mesh="sphere", material="ghost"),
    ])


def exit_hint():
    y = L.STOREYS["ground"]["floor"]
    return zone("ExitHint", 9.2, y, 10.2, 10.8, y + 2.6, 11.8,
                [comp("NeedToGetOuttrigger", needToGetOutText="PuzzleUI/Hints/NeedToGetOutText")])


# ----------------------------------------------------------------------------- screen
def puzzle_ui():
    # The hint texts rest at local heights 14.15 and 14.27 under a parent that maps them onto
    # the upper screen.
    hints = node("Hints", (0.5, 0, 0), scale=(1, 0.05, 1), kids=[
        node("NeedToGetOutText", (0, 14.15, 0), active=False,
             comps=[screen_text("I have to find a way out of this house.", 22), comp("TextInactivate")]),
        node("AllBooksText", (0, 14.27, 0), active=False,
             comps=[screen_text("You found all the books.", 22), comp("TextInactive2")]),
        node("PlankHoleText", (0, 14.15, 0), active=False,
             comps=[screen_text("The floor gave way. A plank could bridge the hole.", 22)]),
    ])
    half = 55
    crank = node("BrunnsVevButton", (0.86, 0.34, 0), active=False,
                 comps=[screen_texture((-half, -half, 2 * half, 2 * half), (0.35, 0.4, 0.45, 0.3)),
                        comp("vevaBrunnsVev", brunnsVevScriptHolder=PLAYER, brunnsLjud="Puzzles/Well/Sound")],
                 kids=[node("BrunnsVevButtonLabel", (0, 0, 0.1), comps=[screen_text("Turn", 18)])])
    books = node("BookCounter", (0.08, 0.9, 0), active=False,
                 comps=[screen_text("", 20, anchor_=3),
                        comp("CountBooks", bookText="PuzzleUI/BookCounter", allaBooksSkylt="PuzzleUI/Hints/AllBooksText")])
    return node("PuzzleUI", kids=[crank, hints, books])


def objects():
    return [
        node("Puzzles", kids=[sliding_plates(), pressure_plate(), sliding_door(), well(), rotten_floor(),
                              attic_planks(), painting(), cradle(), ghost_child(), exit_hint()]),
        puzzle_ui(),
    ]


def files():
    return {SCENE_FILE: scene_file(objects=objects())}


def main(argv):
    return run(ROOT, files(), argv, "tools/puzzles/generate.py")


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
