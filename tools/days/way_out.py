"""The exit door and the escape, the game-over sequences, the in-game options and the ending scene.

The exit door stands in the front doorway with its five base locks (two cables, two planks on
hinges, the padlock on its bar), the lamps its cables turn green, and the three extra locks
that `CheckExitDoor` switches on by difficulty and option: the code padlock, the battery lock
and the lever lock. The code note and the battery wait at five places each (switched off); the
stored "randomNR" picks one when a lock is placed.
"""
import importlib.util
import os

import fixtures as FX  # tools/house: the openings and the fixture builders
import layout as L
from scene import clip_file, comp, node, vec

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))


def _player_items():
    """The item rows of the player's generator (their looks and templates)."""
    found = importlib.util.spec_from_file_location("player_content", os.path.join(ROOT, "player", "content", "generate.py"))
    m = importlib.util.module_from_spec(found)
    found.loader.exec_module(m)
    return m


ITEMS = _player_items()
DOOR = "ExitDoor"
CTRL = "GameController"
FULL_SCREEN = (-4000, -4000, 8000, 8000)

# The door's inside face, in the door frame's space (local +z points into the hall).
_POS, _NORMAL, THICK, _D = FX.opening("ExitDoor")
FACE = THICK / 2 + 0.04
WIDTH, HEIGHT = _D["width"], _D["height"]


def rigid(kinematic=True, mass=3.0):
    return comp("Rigidbody", isKinematic=kinematic, useGravity=True, mass=mass)


def lamp(name, x):
    return FX.look(name, (x, HEIGHT + 0.15, FACE - 0.02), (0.12, 0.12, 0.06), "stone", (0.8, 0.05, 0.05, 1))


def plank(name, y, tilt):
    # Hinged at its left end: knocked loose it swings down, the second blow breaks the hinge.
    length = WIDTH + 0.3
    return node(name, tag="planka", pos=(0, y, FACE + 0.03), rot=(0, 0, tilt), comps=[
        comp("BoxCollider", size=vec((length, 0.16, 0.05))), rigid(mass=4),
        comp("HingeJoint", anchor=vec((-length / 2 + 0.05, 0, 0)), axis=vec((0, 0, 1))),
    ], kids=[FX.look("Model", (0, 0, 0), (length, 0.16, 0.05), "rail_wood", (0.45, 0.32, 0.2, 1))])


def code_padlock():
    hasp = FX.look("Hasp", (0, 0.06, 0), (0.04, 0.12, 0.03), "wall_metal")
    lock = node("CodePadlock", tag="dpadlock", pos=(0, -0.06, 0.06), comps=[
        comp("BoxCollider", size=vec((0.14, 0.16, 0.06))), rigid(mass=0.5)],
        kids=[FX.look("Model", (0, 0, 0), (0.12, 0.14, 0.05), "wall_metal", (0.55, 0.5, 0.2, 1))])
    return node("ExtraLock", pos=(0.42, 1.45, FACE), active=False, comps=[FX.clips(["DlockAnim"])],
                kids=[node("HaspPivot", kids=[hasp]), lock])


def battery_lock():
    holder = node("BatteryHolder", tag="batteryholder", pos=(0, 0, 0.04), comps=[
        FX.clips(["BatteryLockOpen"]), comp("BoxCollider", size=vec((0.26, 0.3, 0.1)))],
        kids=[FX.look("Box", (0, 0, 0), (0.26, 0.3, 0.08), "wall_metal", (0.25, 0.25, 0.3, 1)),
              FX.look("Lid", (0, 0, 0.05), (0.24, 0.28, 0.02), "wall_metal", (0.35, 0.35, 0.4, 1))])
    spak = node("BatterySpak", pos=(0.22, 0, 0.05), comps=[FX.clips(["BattSpakOK", "BattSpakNotOK"])],
                kids=[FX.look("Handle", (0, 0.08, 0), (0.03, 0.16, 0.03), "wall_metal", (0.7, 0.1, 0.1, 1))])
    placed = node("BatteryOnPlace", pos=(0, 0, 0.06), active=False,
                  kids=[FX.look("Model", (0, 0, 0), (0.14, 0.13, 0.2), "wall_metal", (0.15, 0.15, 0.2, 1))])
    return node("ExtraLockHard", pos=(-0.35, 1.2, FACE), active=False, kids=[holder, spak, placed])


def lever_lock():
    lever = node("Spak", tag="spak", pos=(0, 0, 0.06), comps=[
        FX.clips(["Spak"]), comp("BoxCollider", center=vec((0, 0.12, 0)), size=vec((0.1, 0.3, 0.1)))],
        kids=[FX.look("Handle", (0, 0.12, 0), (0.04, 0.26, 0.04), "wall_metal", (0.2, 0.2, 0.7, 1))])
    bolt_on = node("ExtremeLockOn", kids=[FX.look("Bolt", (0.2, 0, 0.03), (0.4, 0.06, 0.06), "wall_metal")])
    bolt_off = node("ExtremeLockOff", active=False,
                    kids=[FX.look("Bolt", (0.0, 0, 0.03), (0.2, 0.06, 0.06), "wall_metal")])
    return node("ExtraLockExtreme", pos=(-0.35, 0.55, FACE), active=False, kids=[lever, bolt_on, bolt_off])


def exit_door():
    (x, y, z), (nx, nz) = _POS, _NORMAL
    w, h = WIDTH - 2 * FX.LEAF_GAP, HEIGHT - FX.LEAF_GAP
    leaf = node("Door", tag="exitdoor", comps=[
        FX.source(), comp("BoxCollider", center=vec((0, h / 2, 0)), size=vec((w, h, 0.08))),
        FX.kinematic(), FX.obstacle((0, h / 2, 0), (w, h, 0.04), True)],
        kids=[FX.look("Leaf", (0, h / 2, 0), (w, h, 0.08), "rail_wood", (0.3, 0.2, 0.14, 1)),
              FX.look("Handle", (w / 2 - 0.12, 1.05, FACE - 0.02), (0.12, 0.03, 0.04), "wall_metal")])
    bar = node("Bom", pos=(0, 1.0, FACE + 0.03), comps=[comp("BoxCollider", size=vec((WIDTH + 0.2, 0.1, 0.06))),
                                                       rigid(mass=5)],
               kids=[FX.look("Model", (0, 0, 0), (WIDTH + 0.2, 0.1, 0.06), "wall_metal", (0.3, 0.3, 0.3, 1))])
    hanglock = node("HangLock", tag="hanglock", pos=(0.3, 0.9, FACE + 0.1), comps=[
        comp("BoxCollider", size=vec((0.12, 0.16, 0.05))), rigid(mass=0.5)],
        kids=[FX.look("Model", (0, 0, 0), (0.1, 0.14, 0.04), "wall_metal", (0.6, 0.6, 0.62, 1))])
    kids = [leaf, plank("Planka1", 1.75, 4), plank("Planka2", 0.45, -3), bar, hanglock,
            lamp("LampaDoor1", -0.3), lamp("LampaDoor2", 0.3), code_padlock(), battery_lock(), lever_lock()]
    return node(DOOR, pos=(x, y, z), rot=(0, FX.yaw_toward(-nx, -nz), 0), kids=kids)


def cable(name, tag, place, cut_name):
    """A cable along the wall at a place, and its cut look (switched off)."""
    (x, y, z), yaw = L.place(place)
    whole = node(name, tag=tag, comps=[comp("BoxCollider", size=vec((0.08, 0.8, 0.08)))],
                 kids=[FX.look("Model", (0, 0, 0), (0.03, 0.8, 0.03), "wall_metal", (0.1, 0.25, 0.85, 1))])
    cut = node(cut_name, active=False, kids=[
        FX.look("Upper", (0, 0.25, 0), (0.03, 0.3, 0.03), "wall_metal", (0.1, 0.25, 0.85, 1)),
        FX.look("Lower", (0.02, -0.3, 0), (0.03, 0.2, 0.03), "wall_metal", (0.1, 0.25, 0.85, 1))])
    return node(name + "Place", pos=(x, y, z), rot=(0, yaw, 0), kids=[whole, cut])


def cables():
    return node("ExitCables", kids=[
        cable("KabelDoor", "bluekabel", "ExitCablePos", "AvklipptKabel"),
        cable("KabelCellar", "bluekabelcellar", "CellarCablePos", "AvklipptKabelCellar"),
        cable("KabelVind", "bluekabelvind", "AtticCablePos", "AvklipptKabelVind"),
    ])


def _item(tag):
    for row in ITEMS.ITEMS:
        if row[0] == tag:
            return row
    raise SystemExit("player/content/generate.py has no item %s" % tag)


def lock_items():
    """The code note's and the battery's five places, switched off until a lock is placed."""
    out = []
    for tag, group, prefix, place in (("dpadlockCode", "CodeNotes", "PadlockCodePL", "NotePlace"),
                                      ("battery", "Batteries", "BatteryPL", "BatteryPlace")):
        row = _item(tag)
        places = []
        for i in range(1, 6):
            body = ITEMS.item_body(row[3], tag, row[4], ITEMS.spot(place + str(i)), dynamic=False)
            places.append(node(prefix + str(i), active=False, kids=[body]))
        out.append(node(group, kids=places))
    return node("ExitDoorItems", kids=out)


# ----------------------------------------------------------------------------- the controller
def check_exit_door():
    cd = DOOR + "/"
    f = dict(
        blackScreen=CTRL + "/EscapeBlackScreen", blackScreenTexture=CTRL + "/EscapeBlackScreen",
        Hagwen="HagwenParent", player="Player", swipe="UI/Swipe",
        footstepScriptHolder="Player/CameraShakeAnim/HeadBob/Main Camera", joystick="UI/JoystickParent", crouchButton="UI/CrouchButtonParent",
        dooropener="UseRay", seeHolder="Player", soundHolder="SoundEffects", fadeBlackSpeed=0.5,
        CantopenDoorYetText="UI/HintTexts/CantopenDoorYetText", gameController=CTRL,
        extraLock=cd + "ExtraLock", extraLockHard=cd + "ExtraLockHard", extraLockExtreme=cd + "ExtraLockExtreme",
        ExtraLockOnDoorText=CTRL + "/ExtraLockOnDoorText",
    )
    for i in range(1, 6):
        f["padlockCodePL%d" % i] = "ExitDoorItems/CodeNotes/PadlockCodePL%d" % i
        f["battery%d" % i] = "ExitDoorItems/Batteries/BatteryPL%d" % i
    return comp("CheckExitDoor", **f)


def controller_components():
    return [check_exit_door()]


def controller_children():
    black = node("EscapeBlackScreen", (0.5, 0.5, 0), active=False, comps=[
        comp("ScreenTexture", pixelInset=vec(FULL_SCREEN), color=[0, 0, 0, 0], depth=40)])
    notice = node("ExtraLockOnDoorText", (0.5, 0.72, 0), comps=[
        comp("ScreenText", enabled=False, text="You hear a new lock snap shut on the front door", fontSize=28,
             color=[0.85, 0.1, 0.1, 1], anchor=4),
        comp("HagwenGoneText", text=CTRL + "/ExtraLockOnDoorText")])
    return [black, notice]


def scene_objects():
    return [exit_door(), cables(), lock_items()]


# ----------------------------------------------------------------------------- clips
def _turn(path, frm, to, length):
    return [{"path": path, "property": "rotation", "keys": [[0] + list(frm), [length] + list(to)]}]


CLIPS = {
    "DlockAnim": (0.5, _turn("HaspPivot", (0, 0, 0), (0, 0, -80), 0.5)),
    "BatteryLockOpen": (0.6, [{"path": "Lid", "property": "position", "keys": [[0, 0, 0, 0.05], [0.6, 0, 0.25, 0.05]]}]),
    "BattSpakOK": (0.5, _turn("Handle", (0, 0, 0), (0, 0, -70), 0.5)),
    "BattSpakNotOK": (0.4, [{"path": "Handle", "property": "rotation",
                             "keys": [[0, 0, 0, 0], [0.2, 0, 0, -25], [0.4, 0, 0, 0]]}]),
    "Spak": (0.8, _turn("Handle", (0, 0, 0), (-75, 0, 0), 0.8)),
}


def files():
    out = {}
    for name, (length, curves) in sorted(CLIPS.items()):
        out["content/clips/%s.json" % name] = clip_file({"name": name, "length": length, "wrap": "once",
                                                         "curves": curves})
    return out
