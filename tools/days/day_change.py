"""The capture, the end of day, the day-change restore and the new day.

On "GameController": the end of day `endDay`, the under-bed end `playerCaughtUnderBed` and the
door restore `resetDay`. The wake-up clips of the in-bed view and the death camera clip
"PlayerDie" are written here too.

The day hub `startNewDay` and the objects it fades belong to the game start (game_start.py).
Until that module brings them, this one writes a plain day hub and its objects, so that a
capture already leads to the next day; once game_start.py has its own, this stand-in drops out.
"""
from scene import comp, node, vec

import game_start
import way_out

GC = "GameController"
ENEMY = "HagwenParent"
CAM = "Player/Head/HeadBob/Main Camera"
# The controls a capture hides and the day brings back. The game start puts the stick, the
# crouch button and the bed buttons under "JoystickParent", "CrouchButtonParent" and
# "AllBedButtons" (the bear trap switches those off by name); until then the objects themselves.
JOYSTICK = "UI/Joystick"
JOYSTICK_RING = "UI/JoystickRing"
CROUCH = "UI/CrouchButton"
SWIPE = "UI/Swipe"
FULL_SCREEN = (-4000, -4000, 8000, 8000)

# The doors, drawers and cabinets the day change closes (Scene/fixtures.json), in the
# restore's field order.
FX = "Fixtures/"
RESET_ROWS = [
    ("door1", FX + "Doors/HallToLivingRoom/Door"),
    ("door2", FX + "Doors/HallToKitchen/Door"),
    ("door3", FX + "Doors/UpperHallToBedroom2/Door"),
    ("door4", FX + "Doors/UpperHallToChildRoom/Door"),
    ("door5", FX + "Doors/CrawlSpaceEntrance/Door"),
    ("door6", FX + "Doors/DuctFromBedroom3/Door"),
    ("door7", FX + "Wardrobes/WardrobeBedroom1/DoorFrame/Door"),
    ("door8", FX + "Wardrobes/WardrobeBedroom2/DoorFrame/Door"),
    ("door9", FX + "Wardrobes/WardrobeBedroom3/DoorFrame/Door"),
    ("door10", FX + "Doors/DuctFromStorage/Door"),
    ("loda1", FX + "Furniture/DeskBedroom1/Drawer1/ByroLoda"),
    ("loda2", FX + "Furniture/DeskBedroom1/Drawer2/ByroLoda"),
    ("loda3", FX + "Furniture/DresserBedroom2/Drawer1/Loda"),
    ("loda4", FX + "Furniture/DresserBedroom2/Drawer2/Loda"),
    ("loda5", FX + "Furniture/DresserBedroom2/Drawer3/Loda"),
    ("loda6", FX + "Furniture/DresserBedroom2/Drawer4/Loda"),
    ("loda7", FX + "Kitchen/Counter/Drawer1/Loda"),
    ("loda8", FX + "Kitchen/Counter/Drawer2/Loda"),
    ("loda9", FX + "Kitchen/Counter/Drawer3/Loda"),
    ("loda10", FX + "Kitchen/Counter/Drawer4/Loda"),
    ("loda11", FX + "Furniture/BureauChildRoom/Drawer1/ByroLoda"),
    ("loda12", FX + "Furniture/BureauChildRoom/Drawer2/ByroLoda"),
    ("kylDoor", FX + "Kitchen/Fridge/DoorFrame/Door"),
    ("kitchenDoor1", FX + "Kitchen/Counter/Cupboard1/Door"),
    ("kitchenDoor2", FX + "Kitchen/Counter/Cupboard2/Door"),
    ("kitchenDoor3", FX + "Kitchen/Counter/Cupboard3/Door"),
    ("kitchenDoor4", FX + "Kitchen/Counter/Cupboard4/Door"),
    ("kitchenDoor5", FX + "Kitchen/WallCupboard/Cupboard1/Door"),
    ("kitchenDoor6", FX + "Kitchen/WallCupboard/Cupboard2/Door"),
    ("vitrinDoor1", FX + "GlassCabinets/GlassCabinetVR/DoorL/Door"),
    ("vitrinDoor2", FX + "GlassCabinets/GlassCabinetVR/DoorR/Door"),
    ("vitrinDoor3", FX + "GlassCabinets/GlassCabinetHall/DoorL/Door"),
    ("vitrinDoor4", FX + "GlassCabinets/GlassCabinetHall/DoorR/Door"),
]

# The stand-in day hub's objects, under "GameController".
BLACK = GC + "/BlackScreen"
TEXTS = GC + "/AllTexts"
IN_BED = GC + "/PlayerInBed"
DAY_TEXTS = [("day1", "Day1Text", "Day 1"), ("day2", "Day2Text", "Day 2"), ("day3", "Day3Text", "Day 3"),
             ("day4", "Day4Text", "Day 4"), ("day5", "Day5Text", "Day 5"), ("day6", "Day6Text", "Day 6"),
             ("day5LastDay", "Day5LastDayText", "Day 5 - the last day")]


def has_day_hub():
    return any(c["type"] == "startNewDay" for c in game_start.controller_components())


def end_day():
    return comp("endDay",
                blackScreen=BLACK, blackScreenTexture=BLACK, fadeBlackSpeed=1, daysCountHolder=GC,
                playerBedAnim=IN_BED, playerInBedCam=IN_BED, Hagwen=ENEMY, Player="Player",
                PlayerStartPos="PlayerStartPos", HagwenStartPos="HagwenStartPos", playerCam=CAM,
                playerHead="Player/Head", joystick=JOYSTICK, joystickTexture=JOYSTICK,
                joystickRingTexture=JOYSTICK_RING, crouchButton=CROUCH, swipe=SWIPE, furnitureHolder=GC,
                DoorHolder="UseRay", PickUpHolder="Player", bloodScreen=GC + "/BloodScreen",
                bloodScreenTexture=GC + "/BloodScreen", soundHolder2="Ambience/Beds/HouseBed",
                Sound1="Ambience/Beds/OutdoorBed", Sound2="Ambience/Beds/HouseBed", Sound3="Ambience/Beds/CellarBed",
                teddyMusicHolder="HagwenMusic/TeddyMusic")


def under_bed_end():
    return comp("playerCaughtUnderBed",
                blackScreen=BLACK, blackScreenTexture=BLACK, fadeBlackSpeed2=1, daysCountHolder=GC,
                playerBedAnim=IN_BED, playerInBedCam=IN_BED, Hagwen=ENEMY, Player="Player",
                PlayerStartPos="PlayerStartPos", HagwenStartPos="HagwenStartPos", playerCam=CAM,
                playerHead="Player/Head", joystick=JOYSTICK, joystickTexture=JOYSTICK,
                joystickRingTexture=JOYSTICK_RING, crouchButton=CROUCH, furnitureHolder=GC,
                bloodScreen=GC + "/BloodScreen", bloodScreenTexture=GC + "/BloodScreen",
                bedCam1Holder="BedCams/BedCam1Pivot/BedCam1", bedCam2Holder="BedCams/BedCam2Pivot/BedCam2",
                bedCam3Holder="BedCams/BedCam3Pivot/BedCam3", bedCam1="BedCams/BedCam1Pivot/BedCam1",
                bedCam2="BedCams/BedCam2Pivot/BedCam2", bedCam3="BedCams/BedCam3Pivot/BedCam3",
                DoorHolder="UseRay", PickUpHolder="Player", dropButton="UI/DropButton",
                soundHolder2="Ambience/Beds/HouseBed", teddyMusicHolder="HagwenMusic/TeddyMusic")


def door_restore():
    return comp("resetDay", **dict(RESET_ROWS))


def day_hub():
    f = {"fadeBlackSpeed": 1, "fadeTextSpeed": 1, "blackScreen": BLACK, "blackScreenTexture": BLACK,
         "animationHolder": IN_BED, "playerInBed": IN_BED, "Player": "Player", "playerCam": CAM,
         "joystick": JOYSTICK, "joystickTexture": JOYSTICK, "joystickRingTexture": JOYSTICK_RING,
         "crouchButton": CROUCH, "Hagwen": ENEMY, "HagwenEye": ENEMY + "/HagwenEyes",
         "HagwenEyeColor": ENEMY + "/HagwenAnim/HagwenModel/Head/Eyes",
         "doorRoom1": FX + "Doors/HallToLivingRoom/Door", "doorRoom2": FX + "Doors/UpperHallToChildRoom/Door",
         "gameController": GC, "soundHolder": GC + "/DayTextSound", "soundHolder2": "Ambience/Beds/HouseBed",
         "kliverUrBedLjud": GC + "/KliverUrBedLjud", "haveToLeaveText": GC + "/HaveToLeaveText",
         "playerGetExtraDay": GC + "/ExtraDayMessage", "Teddy": "Teddy", "TeddyPos": "TeddyPos",
         "allTexts": TEXTS, "daysCounter": 1}
    for field, name, _ in DAY_TEXTS:
        f[field] = TEXTS + "/" + name
        f[field + "Text" if field != "day5LastDay" else "day5LastDayText"] = TEXTS + "/" + name
    return comp("startNewDay", **f)


def screen_texture(inset, color, depth):
    return comp("ScreenTexture", pixelInset=vec(inset), color=vec(color), depth=depth)


def day_hub_objects():
    texts = [node(name, (0.5, 0.5, 0), comps=[
        screen_texture((-220, -40, 440, 80), (0, 0, 0, 0), 31),
        comp("ScreenText", text=label, fontSize=48, color=vec((0.8, 0.1, 0.1, 1)), anchor=4, depth=32),
    ]) for _, name, label in DAY_TEXTS]
    return [
        node("BlackScreen", (0.5, 0.5, 0), active=False, comps=[screen_texture(FULL_SCREEN, (0, 0, 0, 0.5), 30)]),
        node("AllTexts", active=False, kids=texts),
        node("DayTextSound", comps=[comp("AudioSource", playOnAwake=False),
                                    comp("SoundEffectsPlayerInBed", startText="sfxBedOut")]),
        node("KliverUrBedLjud", active=False, comps=[comp("AudioSource", clip="sfxBedOut", playOnAwake=True)]),
        node("HaveToLeaveText", (0.5, 0.8, 0), active=False, comps=[
            comp("ScreenText", text="You have to get out of here", fontSize=26, color=vec((1, 0.85, 0.7, 1)),
                 anchor=4)]),
        node("ExtraDayMessage", (0.5, 0.72, 0), comps=[
            comp("ScreenText", enabled=False, text="You got an extra day", fontSize=30,
                 color=vec((0.85, 0.1, 0.1, 1)), anchor=4),
            comp("HagwenGoneText", text=GC + "/ExtraDayMessage")]),
    ]


def in_bed_view():
    # Lies in bed and sits up: the wake-up clips turn this view, the end of day rewinds them.
    return node("PlayerInBed", (3.2, 1.0, 12.0), (0, 90, 0), active=False, comps=[
        comp("Camera", fieldOfView=60, nearClipPlane=0.05, farClipPlane=35, depth=2,
             clearColor=[0.035, 0.04, 0.055]),
        comp("AudioListener"),
        comp("ClipPlayer", clips=["PlayerInBed", "PlayerInBed2", "PlayerInBed3"], playAutomatically=False),
    ])


def controller_components():
    comps = [end_day(), under_bed_end(), door_restore()]
    if not has_day_hub():
        comps.append(day_hub())
    # The game-over sequences' component comes with the game over (way_out.py); until then a
    # plain one, so the new day's choice between them has something to start.
    if not any(c["type"] == "playerDead" for c in way_out.controller_components()):
        comps.append(comp("playerDead"))
    return comps


def controller_children():
    if has_day_hub():
        return []
    return day_hub_objects() + [in_bed_view()]


def scene_objects():
    return []


def clip(name, length, keys):
    return {"name": name, "length": length, "wrap": "once",
            "curves": [{"path": "", "property": "rotation", "keys": keys}]}


def files():
    import json
    clips = {
        # the death camera: the view tips over sideways and down
        "PlayerDie": clip("PlayerDie", 1.0, [[0, 0, 0, 0], [1.0, 35, 0, 70]]),
        # the wake-ups: from lying on the back to sitting up, slower on the later days
        "PlayerInBed": clip("PlayerInBed", 4.0, [[0, -80, 90, 0], [4.0, 0, 90, 0]]),
        "PlayerInBed2": clip("PlayerInBed2", 4.0, [[0, -80, 90, 10], [2.0, -30, 90, -5], [4.0, 0, 90, 0]]),
        "PlayerInBed3": clip("PlayerInBed3", 5.0, [[0, -80, 90, 0], [3.0, -40, 120, 0], [5.0, 0, 90, 0]]),
    }
    return {"content/clips/%s.json" % n: json.dumps(c, indent=1) + "\n" for n, c in clips.items()}
