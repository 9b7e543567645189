"""The game scene's start: the day hub "startNewDay" and what its start sequence switches: the
black screen, the day texts, the wake-up in bed, the painting frame and the creaking floors.
The item-placement sets and the painting places lie with the items (player/content/generate.py,
Items/Sets)."""
import layout as L
from scene import clip_file, comp, node, num, vec

from controller import FULL_SCREEN, screen_texture

GC = "GameController"
TEXTS = GC + "/AllTexts"
BED_VIEW = "PlayerInBed"
CAM = "Player/CameraShakeAnim/HeadBob/Main Camera"
ENEMY = "HagwenParent"
SETS = "Items/Sets/"
SET_FIELDS = ["OP1", "OP1_2", "OP1_5", "OP1_6", "OP1_7", "OP2", "OP2_3", "OP2_4",
              "OP3", "OP3_2", "OP3_3", "OP3_4", "OP3_5", "OP4", "OP4_2", "OP4_3", "OP4_4", "OP4_5",
              "OP5", "OP5_2", "OP5_3", "OP5_4"]
# (field of the texture, field of its object, object name, texture)
DAY_TEXTS = [("day%d" % d, "day%dText" % d, "Day%dText" % d, "day_text_%d" % d) for d in range(1, 7)]
DAY_TEXTS.append(("day5LastDay", "day5LastDayText", "Day5LastDayText", "day_text_5_last"))
TEXT_SIZE = {"day_text_5_last": (865, 81)}  # the others are 380 x 116

# The black screen fades out in 2 s; the day-1 text fades in in 2 s (its fade-out runs at 1).
FADE_BLACK_SPEED = 0.5
FADE_TEXT_SPEED = 0.5


def start_new_day():
    f = {
        "fadeBlackSpeed": FADE_BLACK_SPEED, "fadeTextSpeed": FADE_TEXT_SPEED,
        "blackScreen": GC + "/BlackScreen", "blackScreenTexture": GC + "/BlackScreen",
        "bloodscreen": GC + "/BloodScreen", "bloodOnBed": "BloodOnBed",
        "animationHolder": BED_VIEW, "playerInBed": BED_VIEW,
        "Player": "Player", "playerCam": CAM, "clipPlaneHolder": CAM, "playerHead": "Player/CameraShakeAnim",
        "joystick": "UI/JoystickParent", "joystickTexture": "UI/JoystickParent/Joystick",
        "joystickRingTexture": "UI/JoystickParent/JoystickRing",
        "crouchButton": "UI/CrouchButtonParent", "optionButton": GC + "/OptionButton",
        "allBedButtons": "UI/AllBedButtons", "mittPrick": "UI/MittPrick",
        "Hagwen": ENEMY, "HagwenEye": ENEMY + "/HagwenEyes", "HagwenEyeColor": ENEMY + "/HagwenAnim/HagwenModel/Head/Eyes",
        "doorRoom1": "Fixtures/Doors/HallToKitchen/Door", "doorRoom2": "Fixtures/Doors/HallToLivingRoom/Door",
        "doorklocka1": "Fixtures/Doors/UpperHallToBedroom2/Door", "doorklocka2": "Fixtures/Doors/UpperHallToChildRoom/Door",
        "gameController": GC, "soundHolder": GC + "/DayTextSound", "soundHolder2": "Ambience/Beds/HouseBed",
        "musicHolder": "Music/GameMusic", "kliverUrBedLjud": GC + "/OutOfBedSound",
        "haveToLeaveText": GC + "/HaveToLeaveText",
        "KnarrandeGolv": "CreakingFloors/KnarrandeGolv", "KnarrandeGolvExtreme": "CreakingFloors/KnarrandeGolvExtreme",
        "tavla": "Tavla", "tavelbitar": SETS + "tavelBitPlace1",
        "Teddy": "Teddy", "TeddyPos": "TeddyPos", "allTexts": TEXTS,
    }
    for tex, obj, name, _ in DAY_TEXTS:
        f[tex] = f[obj] = TEXTS + "/" + name
    for s in SET_FIELDS:
        f[s] = SETS + s
    for n in (1, 2, 3):
        f["tavelBitPlace%d" % n] = SETS + "tavelBitPlace%d" % n
    return comp("startNewDay", **f)


def controller_components():
    return [start_new_day()]


def day_text(name, texture):
    w, h = TEXT_SIZE.get(texture, (380, 116))
    # alpha 0 until its fade; only the first day's object starts on (the parent is off)
    return node(name, (0.5, 0.58, 0), active=name == "Day1Text",
                comps=[screen_texture((-w / 2, -h / 2, w, h), (0.5, 0.5, 0.5, 0), depth=41, texture=texture)])


def controller_children():
    return [
        # over everything but the day texts; alpha 0.5 is opaque
        node("BlackScreen", (0.5, 0.5, 0), comps=[screen_texture(FULL_SCREEN, (0, 0, 0, 0.5), depth=40)]),
        node("AllTexts", active=False, kids=[day_text(name, tex) for _, _, name, tex in DAY_TEXTS]),
        node("DayTextSound", comps=[comp("AudioSource", playOnAwake=False, volume=0.8),
                                    comp("SoundEffectsPlayerInBed", startText="bell")]),
        node("OutOfBedSound", active=False, comps=[comp("AudioSource", clip="sfxBedOut", playOnAwake=True, volume=0.8)]),
        # the in-game options (their menu comes with the options of the game scene)
        node("OptionButton", (0.95, 0.92, 0), active=False, comps=[
            screen_texture((-36, -36, 72, 72), (0.4, 0.4, 0.4, 0.3), depth=3)],
            kids=[node("OptionButtonLabel", (0, 0, 0.1), comps=[
                comp("ScreenText", text="II", fontSize=26, color=[1, 1, 1, 1], anchor=4, depth=4)])]),
        node("HaveToLeaveText", (0.5, 0.8, 0), active=False, comps=[
            comp("ScreenText", text="You have to get out of this house", fontSize=28, color=[1, 0.85, 0.7, 1],
                 anchor=4, depth=4)]),
    ]


# ----------------------------------------------------------------------------- the wake-up
BED, _ = L.place("Bed1Pos")
START, START_YAW = L.place("PlayerStartPos")
EYE = (START[0], START[1] + 0.786, START[2])  # where the rig's camera will be


def wake_clip(name, length, turn):
    """Lying on the bed looking at the ceiling, sitting up with a look aside, standing at the
    start point facing the way the rig will face."""
    bx, by, bz = BED
    keys_pos = [[0, bx, by + 0.75, bz - 0.1], [num(length * 0.45), bx + 0.3, by + 1.2, bz - 0.2],
                [num(length * 0.8), num((bx + EYE[0]) / 2 + 0.3), num(EYE[1] - 0.3), num((bz + EYE[2]) / 2)],
                [num(length), EYE[0], num(EYE[1]), EYE[2]]]
    keys_rot = [[0, -75, START_YAW, 0], [num(length * 0.45), -25, START_YAW + turn, 0],
                [num(length * 0.8), 5, START_YAW - turn / 2, 0], [num(length), 0, START_YAW, 0]]
    return {"name": name, "wrap": "once", "length": num(length), "curves": [
        {"path": "BedView", "property": "position", "keys": keys_pos},
        {"path": "BedView", "property": "rotation", "keys": keys_rot}]}


WAKE_CLIPS = [wake_clip("PlayerInBed", 6.5, -30), wake_clip("PlayerInBed2", 6.5, 35), wake_clip("PlayerInBed3", 6.5, -50)]


def bed_view():
    bx, by, bz = BED
    return node(BED_VIEW, comps=[comp("ClipPlayer", clips=[c["name"] for c in WAKE_CLIPS], playAutomatically=False)],
                kids=[node("BedView", (bx, by + 0.75, bz - 0.1), (-75, START_YAW, 0), comps=[
                    comp("Camera", fieldOfView=60, nearClipPlane=0.05, farClipPlane=35, depth=2,
                         clearColor=[0.035, 0.04, 0.055]),
                    # the house is heard from the bed too: the rig's listener is off until the hand-over
                    comp("AudioListener"),
                ])])


# ----------------------------------------------------------------------------- difficulty objects
# Creaking boards she hears the player step on: (storey, x, z, width, depth). The extreme set
# adds boards on the stairs' landings and the cellar.
CREAKS = [("ground", 12.0, 9.0, 1.6, 1.0), ("upper", 12.0, 6.5, 1.6, 1.2), ("ground", 19.5, 11.0, 1.4, 1.4)]
CREAKS_EXTREME = CREAKS + [("ground", 12.0, 3.5, 1.6, 1.2), ("cellar", 12.0, 5.0, 1.6, 1.2),
                           ("attic", 12.0, 4.0, 1.6, 1.2)]


def creak(i, storey, x, z, w, d):
    y = L.STOREYS[storey]["floor"]
    return node("CreakingFloor%d" % (i + 1), (x, y + 0.4, z), comps=[
        comp("BoxCollider", size=[w, 0.8, d], isTrigger=True),
        comp("AudioSource", playOnAwake=False, spatialBlend=1.0, maxDistance=20),
        comp("HagwenHear", Hagwen=ENEMY, spawnObject="TempNavObjects", PlayerLjud="door_creak"),
    ])


def creaking_floors():
    return node("CreakingFloors", kids=[
        node("KnarrandeGolv", active=False, kids=[creak(i, *c) for i, c in enumerate(CREAKS)]),
        node("KnarrandeGolvExtreme", active=False, kids=[creak(i, *c) for i, c in enumerate(CREAKS_EXTREME)]),
    ])


def painting_frame():
    pos, yaw = L.place("PaintingFramePos")
    return node("Tavla", pos, (0, yaw, 0), active=False, comps=[comp("BoxCollider", size=[1.2, 0.9, 0.06])], kids=[
        node("Frame", scale=(1.2, 0.9, 0.05), comps=[comp("MeshRenderer", mesh="box", color=vec((0.3, 0.2, 0.12)))]),
        node("Canvas", (0, 0, 0.03), scale=(1.05, 0.75, 0.01),
             comps=[comp("MeshRenderer", mesh="box", color=vec((0.12, 0.1, 0.09)))]),
    ])


def blood_on_bed():
    bx, by, bz = BED
    return node("BloodOnBed", (bx, by + 0.62, bz), active=False, scale=(0.9, 0.01, 0.7),
                comps=[comp("MeshRenderer", mesh="box", color=vec((0.35, 0.02, 0.02)))])


def scene_objects():
    return [bed_view(), creaking_floors(), painting_frame(), blood_on_bed()]


def files():
    return {"content/clips/%s.json" % c["name"]: clip_file(c) for c in WAKE_CLIPS}
