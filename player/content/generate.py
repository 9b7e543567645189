#!/usr/bin/env python3
"""Writes the player's scene data: the rig, cameras, on-screen controls, overlays and sound
library (content/scenes/Scene/player.json), the house's items and their places
(content/scenes/Scene/items.json), the items' templates (content/templates/) and the head-bob
and shotgun clips (content/clips/).

    python3 player/content/generate.py          writes the files
    python3 player/content/generate.py --check  exits 1 when a committed file differs

Standard library only; the output is the same from run to run.
"""
import os
import sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
sys.path.insert(0, os.path.join(ROOT, "tools", "house"))
sys.path.insert(0, os.path.join(ROOT, "tools", "pylib"))
sys.dont_write_bytecode = True  # leave no cache in the tools folders

import layout as L  # noqa: E402  the house's places (beds, spawn)
from scene import clip_file, comp, compact_scene_file, node, num, object_file, run, vec  # noqa: E402

# The rig stands at the spawn point of the house (capsule centre 1.4 m above the bedroom floor).
SPAWN, SPAWN_YAW = L.place("PlayerSpawn")
STAND_HEIGHT = 2.76
HEAD = (0, 0.786, 0)
# Gravity is added to every step of the movement, so a jump must beat 9.81 to lift off:
# 13 gives a hop of about half a metre and 0.65 s in the air.
JUMP_SPEED = 13


def renderer(mesh, color):
    return comp("MeshRenderer", mesh=mesh, color=vec(color))


# ----------------------------------------------------------------------------- sounds
# Clip names under content/sounds/ (recipes in tools/sounds/recipes.txt).
FOOTSTEPS_FLOOR = ["footstep_wood1", "footstep_wood2", "footstep_wood3", "footstep_wood4"]
FOOTSTEPS_GRAVEL = ["footstep_gravel1", "footstep_gravel2", "footstep_gravel3", "footstep_gravel4"]
SOUND_LIBRARY = {
    "PCaught": "sfxCaught", "exitDoorOpen": "sfxExitDoorOpen", "playerHit": "sfxPlayerHit",
    "hukaSig": "sfxCrouch", "stand": "sfxStand", "bedNer": "sfxBedIn", "bedUpp": "sfxBedOut",
    "manakin": "sfxManikin", "crossbowShoot": "sfxCrossbowShoot", "crossbowLoad": "sfxCrossbowLoad",
    "inCoffin": "sfxCoffinIn", "OutCoffin": "sfxCoffinOut", "landSound": "sfxLand", "landBRSound": "sfxLandBR",
    "fallFloor": "sfxFallFloor", "placeTavelbit": "sfxPlaceTavelbit", "gunShot": "sfxGunShot", "inCar": "sfxCarIn",
    "outCar": "sfxCarOut", "shotgunLoad": "sfxShotgunLoad", "shotgunEmpty": "sfxShotgunEmpty",
    "pickUpLoaded": "sfxShotgunLoaded",
}
PICKUP_CLIPS = {"plockaUppObject": "pickObject", "plockaUppNyckel": "pickKey", "plockaUppCrossbow": "pickCrossbow",
                "pickUpTeddy": "pickTeddy"}
FALL_WIND = "fallWind"
# The crouch button's two images (content/textures/, tools/textures/generate.py).
CROUCH_IMAGES = {"standTexture": "crouch_stand", "crouchTexture": "crouch_crouched"}

# ----------------------------------------------------------------------------- items
def spot(name, dx=0.0, dz=0.0, yaw=None):
    """A place of the house (an item spot, a puzzle place or a root anchor): its surface."""
    pos, y = L.place(name)
    return (pos[0] + dx, pos[1], pos[2] + dz, y if yaw is None else yaw)


def floor(storey, x, z, yaw=0):
    return (x, L.STOREYS[storey]["floor"], z, yaw)


# tag, pickUp's in-hand model field, template field, template name, look (mesh, scale, colour),
# where it lies: a surface point (x, y, z) and yaw; the item rests on it. The places are the
# house's item spots; the placement sets of the game start move them.
ITEMS = [
    # along the desk's width: its padded box stays on the top, clear of the drawer fronts below
    ("hammer", "hammare", "newHammare", "Hammare", ("box", (0.12, 0.12, 0.5), (0.45, 0.3, 0.2)), spot("ItemBedroom1Desk", 0.25, -0.05, 90)),
    ("vas", "vas", "newvas", "Vas", ("cylinder", (0.22, 0.16, 0.22), (0.3, 0.45, 0.6)), spot("ItemBedroom1Desk", -0.35, -0.1)),
    ("avbitare", "avbitare", "newAvbitare", "Avbitare", ("box", (0.1, 0.06, 0.4), (0.7, 0.1, 0.1)), spot("ItemKitchenTable")),
    ("vas2", "vas2", "newvas2", "Vas2", ("cylinder", (0.2, 0.18, 0.2), (0.6, 0.5, 0.3)), spot("ItemLivingTable")),
    ("safekey", "safeKey", "newsafeKey", "SafeKey", ("box", (0.05, 0.02, 0.16), (0.8, 0.7, 0.2)), spot("ItemBedroom2Dresser")),
    ("exitkey", "exitKey", "newexitKey", "ExitKey", ("box", (0.06, 0.02, 0.2), (0.75, 0.6, 0.25)), spot("ItemLivingShelf")),
    ("hanglockkey", "hanglockKey", "newhanglockKey", "HanglockKey", ("box", (0.05, 0.02, 0.14), (0.6, 0.6, 0.65)), spot("ItemBedroom3Table")),
    ("dpadlockCode", "padlockCode", "newpadlockCode", "PadlockCode", ("box", (0.2, 0.01, 0.14), (0.9, 0.88, 0.75)), spot("ItemUpperHallTable")),
    ("armborst", "armborst", "newarmborst", "Armborst", ("box", (0.45, 0.1, 0.6), (0.35, 0.22, 0.12)), spot("ItemPlayhouse")),
    ("weaponkey", "weaponKey", "newweaponKey", "WeaponKey", ("box", (0.05, 0.02, 0.16), (0.5, 0.5, 0.8)), None),
    ("screwdriver", "screwdriver", "newscrewdriver", "Screwdriver", ("box", (0.05, 0.05, 0.24), (0.9, 0.8, 0.1)), spot("ItemHallChest")),
    ("plankawalk", "planka", "newplanka", "Planka", ("box", (0.2, 0.04, 1.4), (0.55, 0.4, 0.25)), floor("attic", 13.0, 3.0, 90)),
    ("battery", "battery", "newbattery", "Battery", ("box", (0.2, 0.18, 0.3), (0.15, 0.15, 0.2)), spot("ItemStorageShelf")),
    ("tb1", "tb1", "newtb1", "Tb1", ("box", (0.3, 0.02, 0.3), (0.6, 0.2, 0.2)), floor("ground", 6.0, 2.0)),
    ("tb2", "tb2", "newtb2", "Tb2", ("box", (0.3, 0.02, 0.3), (0.2, 0.6, 0.2)), floor("upper", 20.0, 2.0)),
    ("tb3", "tb3", "newtb3", "Tb3", ("box", (0.3, 0.02, 0.3), (0.2, 0.2, 0.6)), floor("cellar", 11.0, 10.0)),
    ("tb4", "tb4", "newtb4", "Tb4", ("box", (0.3, 0.02, 0.3), (0.6, 0.6, 0.2)), floor("garage", 29.0, 7.0)),
    ("playhousekey", "playhouseKey", "newplayhouseKey", "PlayhouseKey", ("box", (0.05, 0.02, 0.14), (0.9, 0.4, 0.6)), spot("ItemAtticChest")),
    ("melon", "melon", "newmelon", "Melon", ("sphere", (0.3, 0.28, 0.3), (0.2, 0.5, 0.15)), spot("ItemKitchenBench")),
    ("teddy", "teddy", "newteddy", "Teddy", ("sphere", (0.3, 0.4, 0.25), (0.55, 0.38, 0.22)), spot("TeddyPos", yaw=180)),
    ("kugg1", "kugg1", "newkugg1", "Kugg1", ("cylinder", (0.3, 0.02, 0.3), (0.5, 0.5, 0.5)), spot("ItemChildShelf")),
    ("kugg2", "kugg2", "newkugg2", "Kugg2", ("cylinder", (0.22, 0.02, 0.22), (0.45, 0.45, 0.5)), spot("ItemCellarShelf")),
    ("message", "message", "newmessage", "Message", ("box", (0.2, 0.01, 0.28), (0.95, 0.95, 0.85)), floor("ground", 10.2, 13.0)),
    ("brunnsvevpickup", "brunnsvev", "newbrunnsvev", "Brunnsvev", ("box", (0.08, 0.35, 0.08), (0.3, 0.3, 0.32)), spot("ItemCellarWorkbench")),
    ("shotgun", "oldShotgun", "newoldShotgun", "OldShotgun", ("box", (0.1, 0.12, 0.9), (0.3, 0.2, 0.15)), spot("ShotgunTablePos")),
    ("shotgunp1", "gunDel1", "newgunDel1", "GunDel1", ("box", (0.1, 0.1, 0.4), (0.25, 0.25, 0.25)), spot("ItemSecretRoom")),
    ("shotgunp2", "gunDel2", "newgunDel2", "GunDel2", ("box", (0.08, 0.08, 0.5), (0.3, 0.3, 0.3)), spot("ItemAtticNook")),
    ("shotgunp3", "gunDel3", "newgunDel3", "GunDel3", ("box", (0.1, 0.14, 0.3), (0.35, 0.22, 0.12)), spot("ItemGarageBench")),
    ("carkey", "carKey", "newcarKey", "CarKey", ("box", (0.05, 0.02, 0.14), (0.2, 0.2, 0.2)), spot("ItemRumBVShelf")),
]
# Not held: the arrow loads the crossbow, the ammunition the shotgun.
ARROW = ("arrow", "Arrow", ("box", (0.03, 0.03, 0.6), (0.6, 0.55, 0.4)), floor("attic", 11.0, 12.0))
AMMO = ("ammo", "Ammo", ("box", (0.16, 0.1, 0.1), (0.7, 0.15, 0.1)), spot("ItemGarageBench", dz=1.0))
# The weapon-cabinet key lies at one of three places, drawn when the game starts.
KEY_PLACES = [spot("ItemOuthouse"), spot("ItemBackyardStump"), spot("ItemKitchenBench", dx=-1.0)]
# Props the other two placers put at one of their places.
DUNK_PLACES = [floor("ground", 2.0, 9.0), floor("ground", 16.5, 1.0), floor("upper", 20.0, 13.0),
               floor("cellar", 10.5, 8.0)]
KOFOT_PLACES = [floor("garage", 29.0, 9.0), floor("cellar", 1.0, 11.0), floor("attic", 14.0, 13.0)]

ITEM_COLLIDER_PAD = 0.15  # the use ray finds a small item a little around it


def extent(mesh, scale):
    """The model's size: the primitive cylinder is 2 high, the others 1."""
    return [scale[0], scale[1] * (2 if mesh == "cylinder" else 1), scale[2]]


def item_body(name, tag, look, place, dynamic):
    """An item in the house: its tag, a collider the use ray can hit, its look. Waiting at its
    place it rests on the surface there and the ray finds it a little around it and above it
    (not below: the pad would sink into the furniture and catch the ray meant for a drawer);
    put down, it falls to the floor on a collider of its own size."""
    mesh, scale, color = look
    size = extent(mesh, scale)
    pos, yaw = None, 0
    if place is not None:
        x, y, z, yaw = place
        pos = (x, y + size[1] / 2, z)
    if dynamic:
        comps = [comp("BoxCollider", size=vec(size)), comp("Rigidbody", mass=1)]
    else:
        padded = [v + ITEM_COLLIDER_PAD for v in size]
        comps = [comp("BoxCollider", size=vec(padded), center=(0, ITEM_COLLIDER_PAD / 2, 0))]
    kids = [node("Model", scale=scale, comps=[renderer(mesh, color)])]
    return node(name, pos, (0, yaw, 0), tag=tag, comps=comps, kids=kids)


# The noise an item makes when it lands after a drop (the enemy's noise sources, enemy/noises.h).
ITEM_LANDING = {"vas": "fallVase", "vas2": "fallVase", "plankawalk": "fallPlank", "teddy": "fallBox",
                "melon": "fallBox", "message": "fallBox", "arrow": "fallWood", "armborst": "fallWood"}


def fall_sensor(tag, look):
    """A trigger a little larger than the item: when it meets the floor the enemy hears it
    (an arrow has its own member of the family)."""
    mesh, scale, _ = look
    size = [v + 0.06 for v in extent(mesh, scale)]
    kind = "arrowFalls" if tag == "arrow" else "HandObjectFalls"
    return node("FallSensor", comps=[
        comp("BoxCollider", size=vec(size), isTrigger=True),
        comp("AudioSource", playOnAwake=False, spatialBlend=1.0, maxDistance=40),
        comp(kind, spawnObject="TempNavObjects", ParentObject=".", ObjectLjud=ITEM_LANDING.get(tag, "fallMetal")),
    ])


def template(name, tag, look):
    # Put back into the house at the drop point, it falls to the floor, and she hears it land.
    t = item_body(name, tag, look, None, dynamic=True)
    t.setdefault("children", []).append(fall_sensor(tag, look))
    return t


# ----------------------------------------------------------------------------- the rig
PLAYER = "Player"
HEAD_PATH = "Player/CameraShakeAnim"
BOB_PATH = "Player/CameraShakeAnim/HeadBob"
CAM_PATH = "Player/CameraShakeAnim/HeadBob/Main Camera"
HAND_PATH = CAM_PATH + "/HandAnchor"
UI = "UI"
STICK = UI + "/JoystickParent"
CROUCH = UI + "/CrouchButtonParent/PlayerHukarSigButton"
DROP_BUTTON = UI + "/DropButtonHolder/DropButton"
ARROW_BUTTON = UI + "/ShootButtonHolder/ArrowButton"
SHOOT_BUTTON = UI + "/ShootGunButtonHolder/ShootButton"
ENEMY = "HagwenParent"  # the enemy's object (Scene/enemy.json)


HAND_POSE = (-35, -20, 0)
HAND_SCALE = 0.6


def hand_model(field, look, extra_kids=None, comps=None, name=None):
    mesh, scale, color = look
    c = [comp("handObjectMoves", goFollow=HAND_PATH, speed=12)]
    if comps:
        c += comps
    # held a little smaller than life, tipped up and in, so it sits in the corner of the view
    kids = [node("Model", rot=HAND_POSE, scale=[v * HAND_SCALE for v in scale], comps=[renderer(mesh, color)])]
    return node(name or field, active=False, comps=c, kids=kids + (extra_kids or []))


def drawn_over_the_world(n):
    """Held models draw in their own pass after the world, so they never sink into a wall."""
    for c in n.get("components", []):
        if c["type"] == "MeshRenderer":
            c["fields"]["viewModel"] = True
    for k in n.get("children", []):
        drawn_over_the_world(k)
    return n


def hand_models():
    out = []
    for tag, model, _, _, look, _ in ITEMS:
        if tag == "armborst":
            crossbow = HAND_PATH + "/armborst"
            out.append(hand_model(model, look, comps=[comp(
                "ShootArrow", SeeRay=CAM_PATH + "/ShootArrowRay", arrow="FlyingArrow", bulletSpawn=crossbow + "/BulletSpawn",
                shootButton=ARROW_BUTTON, arrowCheckHolder=PLAYER, laddad=crossbow + "/Armborstladdad",
                Oladdad=crossbow + "/ArmborstOladdad", Arrow=crossbow + "/arrowArmborst", soundHolder="SoundEffects")],
                extra_kids=[
                node("BulletSpawn", (0, 0.07, 0.4)),
                node("arrowArmborst", (0, 0.07, 0.1), active=False, comps=[renderer("cylinder", (0.6, 0.55, 0.4))],
                     scale=(0.03, 0.3, 0.03)),
                node("Armborstladdad", (0, 0.06, -0.2), active=False, comps=[renderer("box", (0.8, 0.2, 0.1))],
                     scale=(0.3, 0.03, 0.05)),
                node("ArmborstOladdad", (0, 0.06, -0.2), comps=[renderer("box", (0.4, 0.4, 0.4))],
                     scale=(0.3, 0.03, 0.05)),
            ]))
        elif tag == "shotgun":
            out.append(hand_model(model, look, comps=[
                comp("ClipPlayer", clips=["Load", "OpenEmpty", "Shoot"], playAutomatically=False),
                # the shot is heard where the player stands: its noise object drops in front of him
                comp("shootGun", SeeRay1=CAM_PATH + "/ShootRay", Hagwen=ENEMY, playerShootAnim=HAND_PATH,
                     shootButton=SHOOT_BUTTON, power=500, ammoCheckHolder=PLAYER, shotgunAnim=HAND_PATH + "/oldShotgun",
                     soundHolder="SoundEffects", hagwenHearSound="ShotgunNoise", noiceDP=PLAYER + "/DropPoint"),
            ], extra_kids=[
                node("ammo", (0, 0.08, -0.2), active=False, comps=[renderer("box", (0.7, 0.15, 0.1))],
                     scale=(0.08, 0.05, 0.1)),
            ]))
        else:
            out.append(hand_model(model, look))
    return out


def screen_texture(inset, color, depth=1, texture=""):
    f = {"pixelInset": vec(inset), "color": vec(color), "depth": depth}
    if texture:
        f["texture"] = texture
    return comp("ScreenTexture", **f)


def screen_text(text, size, color=(1, 1, 1, 1), anchor=4, depth=2):
    return comp("ScreenText", text=text, fontSize=size, color=vec(color), anchor=anchor, depth=depth)


def button(name, vx, vy, size, color, label, comps=(), active=True):
    half = size / 2
    return node(name, (vx, vy, 0), active=active,
                comps=[screen_texture((-half, -half, size, size), color, depth=3)] + list(comps),
                kids=[node(name + "Label", (0, 0, 0.1), comps=[screen_text(label, 18, depth=4)])])


AIM_TEXTS = [
    ("hangLockKeyText", "Padlock key"), ("hammerText", "Hammer"), ("safeKeyText", "Safe key"),
    ("AvbitarTongText", "Wire cutter"), ("HusnyckelText", "House key"), ("padlockCodeText", "A note with a code"),
    ("CrossbowText", "Crossbow"), ("TranquilizerDartText", "Tranquilizer dart"), ("weaponKeyText", "Cabinet key"),
    ("screwdriverText", "Screwdriver"), ("plankText", "Plank"), ("batteryText", "Battery"),
    ("tavelbitText", "Piece of a painting"), ("playhouseKeyText", "Small key"), ("melonText", "Melon"),
    ("teddyText", "Teddy bear"), ("cogwheelText", "Cogwheel"), ("winchhandleText", "Winch handle"),
    ("PartOfShotgunText", "Part of a shotgun"), ("ShotgunText", "Shotgun"), ("AmmoText", "Shotgun shells"),
    ("carKeyText", "Car key"),
]
HINT_TEXTS = [
    ("ShotgunLoadedText", "The shotgun is already loaded"), ("NeedShotgunText", "You need a shotgun"),
    ("NeedhangLockKeyText", "You need a key for the padlock"), ("NeedpadlockCodeText", "You need the code"),
    ("NeedhammerText", "You need a hammer"), ("NeedsafeKeyText", "You need the safe key"),
    ("NeedAvbitarTongText", "You need a wire cutter"), ("NeedHusnyckelText", "You need the house key"),
    ("NeedCrossbowText", "You need a crossbow"), ("NeedweaponKeyText", "You need the cabinet key"),
    ("NeedscrewdriverText", "You need a screwdriver"), ("NeedbatteryText", "You need a battery"),
    ("NeedplayhouseKeyText", "You need a small key"), ("cutThingsHereText", "Something could be cut here"),
    ("NeedWinchhandleText", "You need a winch handle"), ("NeedFindSwitchText", "Find the switch first"),
    ("missinTavelbitarText", "Pieces of the painting are missing"), ("NeedcarKeyText", "You need the car key"),
    ("CantopenDoorYetText", "The door does not open yet"), ("somethingInsideMelonText", "Something is inside the melon"),
    ("SomethingMissingHereText", "Something is missing here"),
]


def ui():
    kids = []
    # The movement stick: the knob and ring (Joystick lays them over the touch-controls stick's
    # ring on every screen size) and the stick, whose zone is that ring: one finger drives both.
    # The stick, the crouch button and the bed buttons hang under parents the day cycle
    # switches; the stick and the crouch button stay off until the wake-up hands over.
    kids.append(node("JoystickParent", active=False, kids=[
        node("Joystick", (0, 0, 0.2), comps=[
            screen_texture((0, 0, 64, 64), (0.4, 0.4, 0.4, 0.2), depth=6, texture="stick_knob"),
            comp("Joystick", joystickRing=STICK + "/JoystickRing"),
            comp("TouchStick", zone=[0, 0, 0, 0], center=[198.4, 176.8], radius=83.2, visible=False),
        ]),
        node("JoystickRing", comps=[screen_texture((0, 0, 64, 64), (0.4, 0.4, 0.4, 0.2), depth=5,
                                                   texture="stick_ring")]),
    ]))
    # The look swipe: the right half of the screen.
    kids.append(node("Swipe", comps=[comp("TouchLookPad", zone=[0.5, 0, 0.5, 1], scale=60)]))
    kids.append(button("PickUpButton", 0.86, 0.34, 120, (0.45, 0.45, 0.4, 0.3), "Take",
                       [comp("SeeObjects", handHolder=PLAYER)], active=False))
    # The drop button and the two fire buttons hang under holders that the hiding places and
    # the day cycle switch; the item hub switches the buttons themselves.
    kids.append(node("DropButtonHolder", kids=[button("DropButton", 0.86, 0.62, 100, (0.45, 0.3, 0.3, 0.3), "Drop",
                                                      [comp("dropObjects", handHolder=PLAYER)], active=False)]))
    kids.append(node("CrouchButtonParent", active=False, kids=[
        button("PlayerHukarSigButton", 0.93, 0.12, 100, (0.35, 0.35, 0.45, 0.3), "Crouch",
               [comp("playerCrawl", player=PLAYER, playerHead=HEAD_PATH, hagwenParent=ENEMY, hagwen=ENEMY,
                     soundHolder="SoundEffects", button=CROUCH, **CROUCH_IMAGES)])]))
    kids.append(node("AllBedButtons"))  # the hide buttons (tools/hiding/generate.py)
    # the crosshair, shown once the player has control
    kids.append(node("MittPrick", (0.5, 0.5, 0), active=False,
                     comps=[screen_texture((-3, -3, 6, 6), (0.45, 0.45, 0.45, 0.25), depth=1)]))
    kids.append(button("PlaceObjectButton", 0.72, 0.34, 100, (0.4, 0.35, 0.3, 0.3), "Lay plank", active=False,
                       comps=[comp("placePlankaHole", handHolder=PLAYER)]))
    kids.append(node("ShootButtonHolder", kids=[
        button("ArrowButton", 0.72, 0.55, 100, (0.5, 0.35, 0.2, 0.3), "Shoot",
               [comp("shootArrowButton", shootHolder=HAND_PATH + "/armborst")], active=False)]))
    kids.append(node("ShootGunButtonHolder", kids=[
        button("ShootButton", 0.72, 0.55, 100, (0.5, 0.2, 0.2, 0.3), "Fire",
               [comp("shootGunButton", shootHolder=HAND_PATH + "/oldShotgun")], active=False)]))
    kids.append(node("mittenRing", (0.5, 0.5, 0), active=False,
                     comps=[screen_texture((-9, -9, 18, 18), (0.5, 0.5, 0.5, 0.35), depth=2)]))
    kids.append(node("AimTexts", kids=[node(n, (0.5, 0.42, 0), active=False, comps=[screen_text(t, 22)])
                                       for n, t in AIM_TEXTS]))
    kids.append(node("HintTexts", kids=[node(n, (0.5, 0.8, 0), active=False,
                                             comps=[screen_text(t, 26, (1, 0.85, 0.7, 1))]) for n, t in HINT_TEXTS]))
    return node(UI, kids=kids)


# ----------------------------------------------------------------------------- use targets
# What the use targets name: the exit door's parts (tools/days/way_out.py) and the house's
# fixtures (tools/house/fixtures.py), and the clips the uses play.
USE_TARGET_REFS = {
    "gameController": "GameController",
    "LampaDoor1": "ExitDoor/LampaDoor1", "LampaDoor2": "ExitDoor/LampaDoor2",
    "avklipptKabel": "ExitCables/KabelDoorPlace/AvklipptKabel",
    "avklipptKabelCellar": "ExitCables/KabelCellarPlace/AvklipptKabelCellar",
    "avklipptKabelVind": "ExitCables/KabelVindPlace/AvklipptKabelVind",
    "KabelVind": "ExitCables/KabelVindPlace/KabelVind",
    "fan": "Fixtures/DuctFan", "fanCollider": "Fixtures/DuctFan/FanCollider",
    "Bom": "ExitDoor/Bom", "DdoorLock": "ExitDoor/ExtraLock",
    "batteryOnPlace": "ExitDoor/ExtraLockHard/BatteryOnPlace", "batterySpak": "ExitDoor/ExtraLockHard/BatterySpak",
    "extremeLockOn": "ExitDoor/ExtraLockExtreme/ExtremeLockOn",
    "extremeLockOff": "ExitDoor/ExtraLockExtreme/ExtremeLockOff",
    "playhouseDoor": "Fixtures/Doors/PlayhouseDoor/Door",
    "playHouseLucka": "Fixtures/LockedFixtures/ToyLock/PlayHouseLucka",
    "kugg1inPlace": "Fixtures/LockedFixtures/ToyLock/Stortkugg/Kugg1InPlace",
    "kugg2inPlace": "Fixtures/LockedFixtures/ToyLock/Stortkugg/Kugg2InPlace",
    # the screw plates and the guillotine (tools/traps/generate.py)
    "skruvPlatta": "Traps/ScrewPlate/Plate", "skruvPlattaOutside": "Traps/ScrewPlateOutside/Plate",
    "giljoCutArea": "Traps/Guillotine/GiljoCutArea", "melonInPlace": "Traps/Guillotine/MelonInPlace",
    "giljotin": "Traps/Guillotine/CutTrigger",
    # the cage under the camera (tools/traps/sauna_cage.py)
    "kamera": "CageTrap/Kamera", "kameraBroken": "CageTrap/KameraBroken",
    "kameraSeeTrigger": "CageTrap/CameraSeeTrigger", "galler": "CageTrap/Cage/Galler",
    "gallerColliders": "CageTrap/Cage/GallerColliders", "prisonDoor": "CageTrap/CageDoor/prisonDoor",
    # the puzzles (tools/puzzles/generate.py): the well's crank, the plank over the attic hole
    "brunnsvevsHolder": "Player", "brunnsvevInPlace": "Puzzles/Well/Crank",
    "highlightedPlanka": "Puzzles/RottenFloor/PlankHighlight",
    "highlightedPlankaTrigger": "Puzzles/RottenFloor/PlankHole", "plankaHole": "Puzzles/RottenFloor/LaidPlank",
}
USE_TARGET_CLIPS = {
    "klippKabel": "cutCable", "taBortPlanka": "plankOff", "doorLocked": "doorLockedRattle",
    "safeDoordoorLocked": "doorLockedRattle", "safeDoorOpen": "safeOpen", "vapenDoorOpen": "safeOpen",
    "hitCam": "hitCam", "placeBattery": "placeBattery", "placebrunnsvev": "placePart", "placeMelon": "placePart",
    "drarIspak": "leverPull",
}
# The code note and the battery wait at the exit door's own places (tools/days/way_out.py).
EXIT_DOOR_ITEMS = ("dpadlockCode", "battery")


def pick_up():
    f = {
        "Hagwen": ENEMY,
        "SeeRay": CAM_PATH + "/SeeRay",
        "pickUpButton": UI + "/PickUpButton",
        "dropPoint": PLAYER + "/DropPoint",
        "dropPointPlanka": PLAYER + "/DropPointPlanka",
        "dropObjectButton": DROP_BUTTON,
        "placeObjectButton": UI + "/PlaceObjectButton",
        "soundHolder": "SoundEffects",
        "mittenRing": UI + "/mittenRing",
        "arrowButton": ARROW_BUTTON,
        "arrowArmborst": HAND_PATH + "/armborst/arrowArmborst",
        "Armborstladdad": HAND_PATH + "/armborst/Armborstladdad",
        "ArmborstOladdad": HAND_PATH + "/armborst/ArmborstOladdad",
        "shootArrowRay": CAM_PATH + "/ShootArrowRay",
        "oldShotgunAnim": HAND_PATH + "/oldShotgun",
        "shootButton": SHOOT_BUTTON,
        "shootRay": CAM_PATH + "/ShootRay",
        "ammo": HAND_PATH + "/oldShotgun/ammo",
        "newArrow": ARROW[1],
    }
    for field, clip in PICKUP_CLIPS.items():
        f[field] = clip
    f.update(USE_TARGET_REFS)
    f.update(USE_TARGET_CLIPS)
    for tag, model, templ_field, templ, _, _ in ITEMS:
        f[model] = HAND_PATH + "/" + model
        f[templ_field] = templ
    for n, _ in AIM_TEXTS:
        f[n] = UI + "/AimTexts/" + n
    for n, _ in HINT_TEXTS:
        f[n] = UI + "/HintTexts/" + n
    return comp("pickUp", **dict(sorted(f.items())))


# The six hide buttons (tools/hiding/generate.py), which a capture switches off.
HIDE_BUTTONS = {"bedButton1": "UI/AllBedButtons/BedButton1", "bedButton2": "UI/AllBedButtons/BedButton2",
                "bedButton3": "UI/AllBedButtons/BedButton3", "CoffinButton1": "UI/AllBedButtons/CoffinButton",
                "CoffinButton2": "UI/AllBedButtons/CoffinButtonBackyard", "CarButton": "UI/AllBedButtons/CarButton"}


def player_caught():
    # The player's side of a capture (the day cycle's): the view turns to her eye, the
    # controls go, the end of day follows.
    return comp("playerCaught", hagwen=ENEMY, hagwenEye=ENEMY + "/HagwenEyes", playerEye=CAM_PATH, speed=3,
                joystick=STICK, swipe=UI + "/Swipe", duckaKnapp=UI + "/CrouchButtonParent", playerHukaKnapp=CROUCH,
                optionButton="GameController/OptionButton", footstepScriptHolder=CAM_PATH, player=PLAYER,
                dooropener="UseRay", seeHolder=PLAYER, MainCam=CAM_PATH, soundHolder="SoundEffects",
                gameController="GameController", **HIDE_BUTTONS)


def player_rig():
    cam = node("Main Camera", tag="MainCamera", comps=[
        # the sky is the fog's colour (Scene.json's settings)
        comp("Camera", fieldOfView=60, nearClipPlane=0.05, farClipPlane=35, depth=0, clearColor=[0.035, 0.04, 0.055]),
        comp("AudioListener"),
        comp("AudioSource", playOnAwake=False, volume=0.7),
        comp("Footsteps", footstepConcrete=FOOTSTEPS_FLOOR, footstepGrus=FOOTSTEPS_GRAVEL, headBob=BOB_PATH),
        comp("CameraFollowExample", player=PLAYER, playerHead=CAM_PATH, playerActive=PLAYER),
        # the death camera of a capture or a fall (the day cycle plays it and rewinds it)
        comp("ClipPlayer", clips=["PlayerDie"], playAutomatically=False),
    ], kids=[
        node("SeeRay"),
        node("ShootArrowRay", active=False),
        node("ShootRay", active=False),
        node("HandAnchor", (0.3, -0.22, 0.6), comps=[comp("ClipPlayer", clips=["shootGun"], playAutomatically=False)],
             kids=[drawn_over_the_world(m) for m in hand_models()]),
    ])
    bob = node("HeadBob", comps=[
        comp("ClipPlayer", clips=["HeadBobAnimation", "HeadBobAnimation2", "HeadBobAnimation3", "playerHurt"],
             playAutomatically=False),
        comp("headBobStep", footstepScriptHolder=CAM_PATH),
    ], kids=[cam])
    # off until the wake-up in bed hands over (the game start switches it on)
    return node(PLAYER, SPAWN, (0, SPAWN_YAW, 0), tag="Player", active=False, comps=[
        comp("CharacterController", height=STAND_HEIGHT, radius=0.4, stepOffset=0.3, slopeLimit=45),
        comp("FPSControllerNEW", moveTouchPad=STICK + "/Joystick", cameraPivot=HEAD_PATH, forwardSpeed=5,
             backwardSpeed=4, sidestepSpeed=5, jumpSpeed=JUMP_SPEED, footstepScriptHolder=CAM_PATH,
             headBobAnimHolder=BOB_PATH, soundHolder="SoundEffects", FallsoundHolder=PLAYER + "/FallSound",
             hagwen=ENEMY, Player=PLAYER, checkGround=PLAYER + "/CheckGround"),
        comp("pushRigidbody", pushPower=2),
        comp("playerResetFloor", player=PLAYER, playerResetPos="PlayerResetPos"),
        pick_up(),
        player_caught(),
        # the well's crank ray (the puzzles' objects, tools/puzzles/generate.py)
        comp("playerVevar", brunnsVevButton="PuzzleUI/BrunnsVevButton", doorRay=CAM_PATH + "/SeeRay",
             rope="Puzzles/Well/Rope", winch="Puzzles/Well/Winch", brunnsLjud="Puzzles/Well/Sound"),
        comp("AudioSource", playOnAwake=False),
        comp("InputController", footstepScriptHolder=CAM_PATH),
    ], kids=[
        # Inside the capsule in either posture (crouched it reaches 0.9 below the centre), so the
        # ground ray never starts under the floor it should read.
        node("CheckGround", (0, -0.8, 0)),
        node("CameraShakeAnim", HEAD, kids=[bob]),
        node("DropPoint", (0, -0.4, 0.9)),
        node("DropPointPlanka", (0, -0.4, 1.6)),
        node("FallSound", comps=[
            comp("AudioSource", clip=FALL_WIND, loop=True, playOnAwake=False, volume=0),
            comp("playerFallingSound", fallWindSound=FALL_WIND),
        ]),
    ])


def sound_effects():
    # The player's own sounds: played on this plain (2D) source, so they are heard at full
    # volume wherever the player is.
    return node("SoundEffects", (12, 1.5, 7), comps=[comp("AudioSource", playOnAwake=False),
                                                     comp("soundEffects", **SOUND_LIBRARY)])


def player_scene():
    return [player_rig(), sound_effects(), ui()]


# ----------------------------------------------------------------------------- items.json
# The game start switches on one of five item-placement sets (Items/Sets/OP1 .. OP5_4, named
# after the start's fields, each set split over its fields by area) and, on normal and easy,
# one of three places of the painting pieces. Every set holds every item the way out needs;
# none lies in the vault behind the pressure-plate door, and each holds the loose plank that
# bridges the gap to the attic nook (not one of the attic's own planks, which the camera trap
# switches off).
SET_FIELDS = [["OP1", "OP1_2", "OP1_5", "OP1_6", "OP1_7"], ["OP2", "OP2_3", "OP2_4"],
              ["OP3", "OP3_2", "OP3_3", "OP3_4", "OP3_5"], ["OP4", "OP4_2", "OP4_3", "OP4_4", "OP4_5"],
              ["OP5", "OP5_2", "OP5_3", "OP5_4"]]
# Areas, and which field of a set of three, four or five fields holds each.
AREAS = ["ground", "upper", "cellar", "attic", "outside"]
AREA_FIELD = {3: [0, 1, 2, 1, 0], 4: [0, 1, 2, 3, 3], 5: [0, 1, 2, 3, 4]}
# The spots the rotating items move over; set 1 is the order of ROTATING, set k shifts it.
ROTATION_SPOTS = ["ItemKitchenTable", "ItemLivingTable", "ItemBedroom2Dresser", "ItemLivingShelf",
                  "ItemBedroom3Table", "ItemUpperHallTable", "ItemHallChest", "ItemStorageShelf",
                  "ItemAtticChest", "ItemKitchenBench", "ItemChildShelf", "ItemCellarShelf",
                  "ItemCellarWorkbench", "ItemSecretRoom", "ItemAtticNook", "ItemGarageBench", "ItemRumBVShelf"]
ROTATING = ["avbitare", "vas2", "safekey", "exitkey", "hanglockkey", "dpadlockCode", "screwdriver", "battery",
            "playhousekey", "melon", "kugg1", "kugg2", "brunnsvevpickup", "shotgunp1", "shotgunp2", "shotgunp3",
            "carkey"]
SET_SHIFT = [0, 5, 9, 13, 3]
# Lying outside the sets: the teddy (the new day puts it back), the shotgun (appears once
# assembled) and the painting pieces (their own three places).
OUTSIDE_SETS = {"teddy", "shotgun"}
PAINTING_PIECES = ["tb1", "tb2", "tb3", "tb4"]
PAINTING_PLACES = [
    [floor("ground", 6.0, 2.0), floor("upper", 20.0, 2.0), floor("cellar", 11.0, 10.0), floor("garage", 29.0, 7.0)],
    [floor("ground", 22.0, 10.0), floor("upper", 2.0, 12.5), floor("attic", 20.0, 6.0), floor("ground", 30.0, 25.0)],
    [floor("ground", 12.0, 12.5), floor("upper", 12.0, 12.0), floor("cellar", 4.0, 12.5), floor("attic", 6.0, 12.0)],
]


def area_of(place):
    x, y, z, _ = place
    if x >= 25 or z >= 15 or x < 0:
        return "outside"
    if y < -1:
        return "cellar"
    if y < 3:
        return "ground"
    if y < 6.5:
        return "upper"
    return "attic"


def set_places(k):
    """{tag: place} of set k (0-based)."""
    out = {}
    # the code note and the battery lie at the exit door's own places for the stored set
    for i, tag in enumerate(t for t in ROTATING if t not in EXIT_DOOR_ITEMS):
        out[tag] = spot(ROTATION_SPOTS[(i + SET_SHIFT[k]) % len(ROTATION_SPOTS)])
    for tag, _, _, _, _, place in ITEMS:
        if tag not in out and place is not None and tag not in OUTSIDE_SETS and tag not in PAINTING_PIECES \
                and tag not in EXIT_DOOR_ITEMS:
            out[tag] = place
    return out


def item_sets():
    by_tag = {i[0]: i for i in ITEMS}
    sets = []
    for k, fields in enumerate(SET_FIELDS):
        groups = [[] for _ in fields]
        places = set_places(k)
        for tag, _, _, _, _, _ in ITEMS:
            if tag not in places:
                continue
            _, _, _, templ, look, _ = by_tag[tag]
            groups[AREA_FIELD[len(fields)][AREAS.index(area_of(places[tag]))]].append(
                item_body(templ, tag, look, places[tag], dynamic=False))
        sets += [node(f, active=False, kids=g) for f, g in zip(fields, groups)]
    for n, places in enumerate(PAINTING_PLACES):
        sets.append(node("tavelBitPlace%d" % (n + 1), active=False, kids=[
            item_body(by_tag[t][3], t, by_tag[t][4], p, dynamic=False) for t, p in zip(PAINTING_PIECES, places)]))
    return node("Sets", kids=sets)


def items_scene():
    places = []
    for tag, _, _, templ, look, place in ITEMS:
        if tag not in OUTSIDE_SETS:
            continue
        body = item_body(templ, tag, look, place, dynamic=False)
        if tag == "teddy":
            body["components"].append(comp("teddyFalls", ParentObject="Items/TeddyPlace/Teddy"))
        places.append(node(templ + "Place", kids=[body], active=tag != "shotgun"))  # the shotgun appears once assembled
    for tag, templ, look, place in (ARROW, AMMO):
        places.append(node(templ + "Place", kids=[item_body(templ, tag, look, place, dynamic=False)]))
    key = next(i for i in ITEMS if i[0] == "weaponkey")
    key_places = [node("WeaponKeyPlace%d" % (i + 1), active=False,
                       kids=[item_body(key[3], key[0], key[4], p, dynamic=False)]) for i, p in enumerate(KEY_PLACES)]
    dunk = [node("DunkPlace%d" % (i + 1), active=False, kids=[
        node("Dunk", p[:3], comps=[comp("BoxCollider", size=[0.3, 0.45, 0.3], center=[0, 0.225, 0])],
             kids=[node("Model", (0, 0.225, 0), scale=(0.3, 0.45, 0.3), comps=[renderer("cylinder", (0.35, 0.4, 0.35))])])])
        for i, p in enumerate(DUNK_PLACES)]
    kofot = [node("KofotPlace%d" % (i + 1), active=False, kids=[
        node("Kofot", p[:3], (0, 30 * i, 0), kids=[node("Model", (0, 0.03, 0), scale=(0.05, 0.05, 0.8),
                                                     comps=[renderer("box", (0.5, 0.1, 0.08))])])])
        for i, p in enumerate(KOFOT_PLACES)]
    placers = node("RandomPlaces", comps=[
        comp("RandomKeyPlace", **{"keyPlace%d" % (i + 1): "Items/RandomPlaces/WeaponKeyPlace%d" % (i + 1) for i in range(3)}),
        comp("RandomDunkPlace", **{"dunkPlace%d" % (i + 1): "Items/RandomPlaces/DunkPlace%d" % (i + 1) for i in range(4)}),
        comp("RandomKofotPlace", **{"kofotPlace%d" % (i + 1): "Items/RandomPlaces/KofotPlace%d" % (i + 1) for i in range(3)}),
    ], kids=key_places + dunk + kofot)
    return [node("Items", kids=[item_sets()] + places + [placers])]


def templates():
    out = {}
    for tag, _, _, templ, look, _ in ITEMS:
        out[templ] = template(templ, tag, look)
    out["Teddy"]["components"].append(comp("teddyFalls", ParentObject="."))
    for tag, templ, look, _ in (ARROW, AMMO):
        out[templ] = template(templ, tag, look)
    return out


# ----------------------------------------------------------------------------- clips
def bob_clip(name, depth, sway, length):
    """A looping bob of the head-bob object with a step event at each low point."""
    h = length / 2
    q = length / 4
    return {
        "name": name, "wrap": "loop", "length": num(length),
        "curves": [{"path": "", "property": "position", "keys": [
            [0, 0, 0, 0], [num(q), num(sway), num(-depth), 0], [num(h), 0, 0, 0],
            [num(h + q), num(-sway), num(-depth), 0], [num(length), 0, 0, 0]]}],
        "events": [{"time": num(q), "function": "step"}, {"time": num(h + q), "function": "step"}],
    }


def clips():
    return {
        "HeadBobAnimation": bob_clip("HeadBobAnimation", 0.05, 0.02, 0.8),
        # later days walk heavier: a deeper, slower bob
        "HeadBobAnimation2": bob_clip("HeadBobAnimation2", 0.07, 0.03, 0.9),
        "HeadBobAnimation3": bob_clip("HeadBobAnimation3", 0.09, 0.035, 1.0),
        "playerHurt": {"name": "playerHurt", "wrap": "once", "length": 0.5, "curves": [
            {"path": "", "property": "rotation",
             "keys": [[0, 0, 0, 0], [0.08, 6, -4, 3], [0.2, -3, 3, -2], [0.35, 1, -1, 1], [0.5, 0, 0, 0]]}]},
        # the shotgun in the hand: breaks open and closes on a shell, or stays open when empty
        "Load": {"name": "Load", "wrap": "once", "length": 0.6, "curves": [
            {"path": "Model", "property": "rotation", "keys": [[0, 0, 0, 0], [0.2, 25, 0, 0], [0.6, 0, 0, 0]]}]},
        "OpenEmpty": {"name": "OpenEmpty", "wrap": "once", "length": 0.3, "curves": [
            {"path": "Model", "property": "rotation", "keys": [[0, 0, 0, 0], [0.3, 25, 0, 0]]}]},
    }


# ----------------------------------------------------------------------------- output
def outputs():
    out = {
        "content/scenes/Scene/player.json": compact_scene_file(player_scene()),
        "content/scenes/Scene/items.json": compact_scene_file(items_scene()),
    }
    for name, t in templates().items():
        out["content/templates/%s.json" % name] = object_file(t)
    for name, c in clips().items():
        out["content/clips/%s.json" % name] = clip_file(c)
    return out


def main(argv):
    return run(ROOT, outputs(), argv, "player/content/generate.py")


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
