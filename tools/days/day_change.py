"""The capture, the end of day, the day-change restore and the new day.

On "GameController": the end of day `endDay`, the under-bed end `playerCaughtUnderBed` and the
door restore `resetDay`; the death camera clip "PlayerDie". The day hub, the black screen and the
in-bed view are the game start's (game_start.py).
"""
from scene import comp, node, vec


GC = "GameController"
ENEMY = "HagwenParent"
CAM = "Player/CameraShakeAnim/HeadBob/Main Camera"
# The controls a capture hides and the day brings back: the parents the bear trap switches off
# by name, so the day's restore brings back what a capture or a trap took.
JOYSTICK = "UI/JoystickParent"
JOYSTICK_KNOB = "UI/JoystickParent/Joystick"
JOYSTICK_RING = "UI/JoystickParent/JoystickRing"
CROUCH = "UI/CrouchButtonParent"
BED_BUTTONS = "UI/AllBedButtons"
OPTION = GC + "/OptionButton"
CROSSHAIR = "UI/MittPrick"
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

# The hide buttons (tools/hiding/generate.py).
HIDE = BED_BUTTONS + "/"
BED_HIDE_BUTTONS = dict(bedButton1=HIDE + "BedButton1", bedButton2=HIDE + "BedButton2", bedButton3=HIDE + "BedButton3")
BLACK = GC + "/BlackScreen"
IN_BED = "PlayerInBed"


def end_day():
    return comp("endDay",
                blackScreen=BLACK, blackScreenTexture=BLACK, fadeBlackSpeed=1, daysCountHolder=GC,
                playerBedAnim=IN_BED, playerInBedCam=IN_BED, Hagwen=ENEMY, Player="Player",
                PlayerStartPos="PlayerStartPos", HagwenStartPos="HagwenStartPos", playerCam=CAM,
                playerHead="Player/CameraShakeAnim", joystick=JOYSTICK, joystickTexture=JOYSTICK_KNOB,
                joystickRingTexture=JOYSTICK_RING, crouchButton=CROUCH, optionButton=OPTION, mittPrick=CROSSHAIR,
                swipe=SWIPE, furnitureHolder=GC,
                DoorHolder="UseRay", PickUpHolder="Player", bloodScreen=GC + "/BloodScreen",
                bloodScreenTexture=GC + "/BloodScreen", soundHolder2="Ambience/Beds/HouseBed",
                Sound1="Ambience/Beds/OutdoorBed", Sound2="Ambience/Beds/HouseBed", Sound3="Ambience/Beds/CellarBed",
                teddyMusicHolder="HagwenMusic/TeddyMusic", coffinButton1=HIDE + "CoffinButton",
                coffinButton2=HIDE + "CoffinButtonBackyard", carButton=HIDE + "CarButton", **BED_HIDE_BUTTONS,
                # the cage and the sauna steam (tools/traps/sauna_cage.py)
                cameraSee="CageTrap/CameraSeeTrigger", prisonDoorTrigger="HagwenZones/HagwenClosePrisondoor",
                prisonDoor="CageTrap/CageDoor/prisonDoor", prisonGaller="CageTrap/Cage/Galler",
                prisonGallerColliders="CageTrap/Cage/GallerColliders", bastuSteamHolder="SaunaTrap/BastuSteam",
                dropButtonHolder="UI/DropButtonHolder", shootButtonHolder="UI/ShootButtonHolder")


def under_bed_end():
    return comp("playerCaughtUnderBed",
                blackScreen=BLACK, blackScreenTexture=BLACK, fadeBlackSpeed2=1, daysCountHolder=GC,
                playerBedAnim=IN_BED, playerInBedCam=IN_BED, Hagwen=ENEMY, Player="Player",
                PlayerStartPos="PlayerStartPos", HagwenStartPos="HagwenStartPos", playerCam=CAM,
                playerHead="Player/CameraShakeAnim", joystick=JOYSTICK, joystickTexture=JOYSTICK_KNOB,
                joystickRingTexture=JOYSTICK_RING, crouchButton=CROUCH, optionButton=OPTION, mittPrick=CROSSHAIR,
                furnitureHolder=GC, allBedButtons=BED_BUTTONS,
                bloodScreen=GC + "/BloodScreen", bloodScreenTexture=GC + "/BloodScreen",
                bedCam1Holder="BedCams/BedCam1Pivot/BedCam1", bedCam2Holder="BedCams/BedCam2Pivot/BedCam2",
                bedCam3Holder="BedCams/BedCam3Pivot/BedCam3", bedCam1="BedCams/BedCam1Pivot/BedCam1",
                bedCam2="BedCams/BedCam2Pivot/BedCam2", bedCam3="BedCams/BedCam3Pivot/BedCam3",
                DoorHolder="UseRay", PickUpHolder="Player", dropButton="UI/DropButtonHolder/DropButton",
                soundHolder2="Ambience/Beds/HouseBed", teddyMusicHolder="HagwenMusic/TeddyMusic", **BED_HIDE_BUTTONS,
                dropButtonHolder="UI/DropButtonHolder", shootButtonHolder="UI/ShootButtonHolder",
                bastuSteamHolder="SaunaTrap/BastuSteam")


def door_restore():
    return comp("resetDay", **dict(RESET_ROWS))


def controller_components():
    return [end_day(), under_bed_end(), door_restore()]


def controller_children():
    return []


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
    }
    return {"content/clips/%s.json" % n: json.dumps(c, indent=1) + "\n" for n, c in clips.items()}
