"""The house and its grounds as data: storeys, rooms, openings, stairs, holes, places.

Coordinates in metres: x east, z north, y up. The house's south-west corner is the origin;
the front (exit door) faces south. A room is a rectangle between wall centre lines; walls are
derived from room edges (shared edges give one interior wall, lone edges an exterior wall).

Sizes follow the player: the standing capsule is 2.76 m high and the crouched one 1.8 m, so
ordinary door openings are 1.1 m x 3.0 m, rooms are 3.2 m high, crawl openings are 1.2 m x
2.0 m and crawl spaces 2.0 m high. Every stair rises 0.2 m per step.
"""

SLAB = 0.2            # floor and ceiling slab thickness
INTERIOR_WALL = 0.2
EXTERIOR_WALL = 0.3   # two skins of 0.15: room finish inside, facade outside
STEP_RISE = 0.2

DOOR = {"width": 1.1, "height": 3.0}
CRAWL = {"width": 1.2, "height": 2.0}
CRAWL_HEIGHT = 2.0

# Storeys: floor top, clear height to the slab above, output file, materials.
STOREYS = {
    "cellar": dict(floor=-3.4, height=3.2, file="cellar", interior="wall_concrete",
                   exterior="wall_concrete", floor_mat="floor_concrete", light=(0.6, 0.68, 0.58), intensity=1.05),
    "ground": dict(floor=0.0, height=3.2, file="ground_floor", interior="wall_paper",
                   exterior="wall_exterior", floor_mat="floor_wood", light=(1.0, 0.76, 0.5), intensity=1.0),
    "upper": dict(floor=3.4, height=3.2, file="upper_floor", interior="wall_paper_upper",
                  exterior="wall_exterior", floor_mat="floor_wood", light=(1.0, 0.74, 0.5), intensity=0.95),
    "attic": dict(floor=6.8, height=4.0, file="attic", interior="wall_wood", exterior="wall_exterior",
                  floor_mat="floor_boards", ceiling=True, light=(0.66, 0.7, 0.84), intensity=0.95),
    # stands on the attic floor: its facade does not reach down over a slab edge
    "playhouse": dict(floor=6.8, height=3.2, file="attic", interior="wall_playhouse", exterior="wall_playhouse",
                      floor_mat=None, ceiling=True, light=None, skirt=False),
    "garage": dict(floor=0.0, height=3.6, file="grounds", interior="wall_garage", exterior="wall_garage",
                   floor_mat="floor_concrete", ceiling=True, light=(0.8, 0.82, 0.7), intensity=0.95),
    "outhouse": dict(floor=0.0, height=3.2, file="grounds", interior="wall_wood", exterior="wall_wood",
                     floor_mat="floor_boards", ceiling=True, light=None),
}

# Area files under content/scenes/Scene/ and their root object names, in include order.
AREAS = [
    ("grounds", "Grounds"),
    ("cellar", "Cellar"),
    ("ground_floor", "GroundFloor"),
    ("upper_floor", "UpperFloor"),
    ("attic", "Attic"),
]


def room(name, storey, x0, z0, x1, z1, **opts):
    r = dict(name=name, storey=storey, x0=x0, z0=z0, x1=x1, z1=z1, kind="room")
    r.update(opts)
    return r


ROOMS = [
    # --- cellar ---
    room("CellarHall", "cellar", 9, 0, 15, 14, label="cellar hall"),
    room("GuillotineRoom", "cellar", 0, 0, 9, 8, walls="wall_brick", floor_mat="floor_stone", label="guillotine"),
    room("CrawlSpace", "cellar", 0, 8, 9, 10.5, kind="crawl", light=None, label="crawl space"),
    room("StoreRoom", "cellar", 0, 10.5, 9, 14, walls="wall_wood", floor_mat="floor_boards", label="store room"),
    room("Sauna", "cellar", 15, 0, 19, 4, walls="wall_sauna", floor_mat="floor_boards",
         light=dict(color=(1.0, 0.55, 0.3), intensity=0.8), label="sauna"),
    room("Vault", "cellar", 19, 0, 24, 4, walls="wall_metal", label="vault (sliding door)"),
    room("PressureRoom", "cellar", 15, 4, 24, 10, floor_mat="floor_tiles", label="pressure plate"),
    room("SecretRoom", "cellar", 15, 10, 24, 14, walls="wall_brick", label="secret room"),
    room("Tunnel", "cellar", 24, 11.2, 33.6, 12.8, light=dict(at=(26.5, 12.0), range=6.0, intensity=0.6),
         label="tunnel to the garage"),
    # --- ground floor ---
    room("LivingRoom", "ground", 0, 0, 9, 8, walls="wall_paper_living", label="living room"),
    room("Bedroom1", "ground", 0, 8, 9, 14, walls="wall_paper_rose", floor_mat="floor_boards",
         label="bedroom 1 (wake-up)"),
    room("Hall", "ground", 9, 0, 15, 14, light=[dict(at=(12, 3.5)), dict(at=(12, 11))], label="hall"),
    room("Kitchen", "ground", 15, 0, 24, 8, walls="wall_paper_kitchen", floor_mat="floor_tiles", label="kitchen"),
    room("RumBV", "ground", 15, 8, 24, 14, walls="wall_panel", label="back room (coffin, window)"),
    # --- upper floor ---
    room("Bedroom2", "upper", 0, 0, 9, 7, walls="wall_paper_lilac", floor_mat="floor_boards", label="bedroom 2"),
    room("ChildRoom", "upper", 0, 7, 9, 14, walls="wall_paper_child", label="child's room"),
    room("UpperHall", "upper", 9, 0, 15, 14, light=[dict(at=(12, 3)), dict(at=(12, 12))], label="upper hall"),
    room("Bedroom3", "upper", 15, 0, 22.4, 7, walls="wall_paper_olive", label="bedroom 3"),
    room("StorageRoom", "upper", 15, 7, 22.4, 14, walls="wall_plaster", floor_mat="floor_boards",
         label="storage room"),
    room("Duct", "upper", 22.4, 0, 24, 14, kind="crawl", walls="wall_metal", light=None, label="ventilation duct"),
    # --- attic ---
    # the lamp hangs east of the playhouse: over its roof the roof would shade the whole room
    room("AtticWest", "attic", 0, 0, 9, 14, light=dict(at=(7.2, 7.0)), label="attic west (playhouse)"),
    room("AtticHall", "attic", 9, 0, 15, 14, light=[dict(at=(12, 3.5)), dict(at=(12, 11))], label="attic hall (planks)"),
    room("AtticEast", "attic", 15, 0, 24, 10.5, label="attic east (cage)"),
    room("RottenWalk", "attic", 15, 10.5, 19.5, 14, light=None, label="rotten floor"),
    room("AtticNook", "attic", 19.5, 10.5, 24, 14, light=dict(intensity=0.5), label="attic nook"),
    room("Playhouse", "playhouse", 2, 5, 5.4, 8.4, floor=False, label="playhouse"),
    # --- outbuildings ---
    room("Garage", "garage", 28, 6, 36, 15, label="garage"),
    room("Outhouse", "outhouse", 30, 24, 32.2, 26.2, label="outhouse"),
]


def door(name, room_name, side, at, **opts):
    d = dict(name=name, room=room_name, side=side, at=at, kind="door")
    d.update(DOOR)
    d.update(opts)
    return d


def crawl(name, room_name, side, at, **opts):
    return door(name, room_name, side, at, kind="crawl", navblock=True, **dict(CRAWL, **opts))


DOORS = [
    # cellar
    door("CellarHallToGuillotine", "CellarHall", "W", 4),
    door("CellarHallToStoreRoom", "CellarHall", "W", 12.25),
    door("SaunaDoor", "CellarHall", "E", 2),
    door("CellarHallToPressureRoom", "CellarHall", "E", 5.0),
    door("SlidingDoor", "Vault", "N", 20.60735, width=1.1),
    door("SecretDoor", "PressureRoom", "N", 21.5),
    door("TunnelEntrance", "SecretRoom", "E", 12.0, width=1.1),
    crawl("CrawlSpaceEntrance", "CrawlSpace", "S", 4.5),
    # ground floor
    door("ExitDoor", "Hall", "S", 12, width=1.2),
    door("BackDoor", "Hall", "N", 12),
    door("HallToLivingRoom", "Hall", "W", 4),
    door("HallToBedroom1", "Hall", "W", 11),
    door("HallToKitchen", "Hall", "E", 3),
    door("HallToRumBV", "Hall", "E", 12.8),
    door("KitchenToRumBV", "Kitchen", "N", 21),
    # upper floor
    door("UpperHallToBedroom2", "UpperHall", "W", 3),
    door("UpperHallToChildRoom", "UpperHall", "W", 12.5),
    door("UpperHallToBedroom3", "UpperHall", "E", 3),
    door("UpperHallToStorage", "UpperHall", "E", 12.8),
    crawl("DuctFromBedroom3", "Duct", "W", 2.0),
    crawl("DuctFromStorage", "Duct", "W", 12.0),
    # attic
    door("AtticHallToWest", "AtticHall", "W", 3),
    door("AtticHallToEast", "AtticHall", "E", 3),
    door("AtticHallToRottenWalk", "AtticHall", "E", 12.25),
    door("RottenWalkToNook", "RottenWalk", "E", 12.25),
    door("PlayhouseDoor", "Playhouse", "E", 6.7),
    # outbuildings
    door("GaragePort", "Garage", "S", 32, width=3.0, kind="gate"),
    door("GarageSideDoor", "Garage", "W", 9),
    door("OuthouseDoor", "Outhouse", "S", 31.1),
]


def window(name, room_name, side, at, width=1.2, sill=1.0, height=1.3, glass=True):
    return dict(name=name, room=room_name, side=side, at=at, width=width, sill=sill, height=height, glass=glass)


WINDOWS = [
    window("LivingRoomSouth", "LivingRoom", "S", 4.5, width=1.6),
    window("LivingRoomWest", "LivingRoom", "W", 4),
    window("Bedroom1West", "Bedroom1", "W", 11),
    window("Bedroom1North", "Bedroom1", "N", 5.5),
    window("KitchenSouth", "Kitchen", "S", 19.5, width=1.6),
    window("KitchenEast", "Kitchen", "E", 4),
    window("RumBVEast", "RumBV", "E", 11),
    # the window the player climbs through; its frame and pane are a fixture
    window("ClimbWindow", "RumBV", "N", 20, width=1.2, sill=1.0, height=1.3, glass=False),
    window("Bedroom2South", "Bedroom2", "S", 4.5),
    window("Bedroom2West", "Bedroom2", "W", 3.5),
    window("ChildRoomWest", "ChildRoom", "W", 10.5),
    window("ChildRoomNorth", "ChildRoom", "N", 4.5),
    window("UpperHallSouth", "UpperHall", "S", 12),
    window("UpperHallNorth", "UpperHall", "N", 12),
    window("Bedroom3South", "Bedroom3", "S", 18.7),
    window("StorageNorth", "StorageRoom", "N", 18.7),
    window("AtticWestGable", "AtticWest", "W", 7, sill=1.4),
    window("AtticEastGable", "AtticEast", "E", 5, sill=1.4),
    window("AtticNookGable", "AtticNook", "E", 12.25, sill=1.4, width=0.9),
    window("GarageWest", "Garage", "W", 12.5, sill=1.4),
    window("GarageEast", "Garage", "E", 10.5, sill=1.4),
    window("PlayhouseHatch", "Playhouse", "S", 3.7, width=0.6, sill=1.0, height=0.6, glass=False),
]

# Stairs: a ramp collider "StairColliderC" under visual steps, from the lower storey's floor
# (low end) to the upper storey's floor (high end). `rise` is the compass direction of the climb.
# The footprint is cut out of the upper storey's floors. `walls`: (storey, side, height) for
# enclosure walls (height None = full storey height; low values are rails).
STAIRS = [
    dict(name="StairsUp", lower="ground", upper="upper", x0=13.5, z0=6.0, x1=14.9, z1=11.1, rise="N",
         walls=[("ground", "W", None), ("upper", "W", 1.1), ("upper", "S", 1.1)]),
    # the cellar stair runs below the main stair, entered from the hall's north end
    dict(name="StairsCellar", lower="cellar", upper="ground", x0=13.5, z0=6.0, x1=14.9, z1=11.1, rise="N",
         walls=[("cellar", "W", None), ("cellar", "N", None)]),
    dict(name="StairsAttic", lower="upper", upper="attic", x0=9.1, z0=5.9, x1=10.5, z1=11.0, rise="S",
         walls=[("upper", "E", None), ("upper", "S", None), ("attic", "E", 1.1), ("attic", "N", 1.1)]),
    dict(name="StairsTunnel", lower="cellar", upper="garage", x0=28.5, z0=11.35, x1=33.6, z1=12.65, rise="E",
         walls=[("garage", "N", 1.1), ("garage", "S", 1.1), ("garage", "W", 1.1)]),
]

# Floor openings that are not stairs. The rotten boards that cover this hole are a fixture.
HOLES = [
    dict(name="RottenFloorHole", storey="attic", x0=16.5, z0=10.5, x1=18.1, z1=14.0),
]

ROOFS = [
    dict(name="HouseRoof", x0=0, z0=0, x1=24, z1=14, base=6.8 + 4.0 + SLAB, rise=5.0, ridge="x", overhang=0.5),
    dict(name="PlayhouseRoof", x0=2, z0=5, x1=5.4, z1=8.4, base=6.8 + 3.2 + SLAB, rise=0.5, ridge="z", overhang=0.2),
]

# ----------------------------------------------------------------------------- grounds
GROUNDS = dict(
    terrain=(-60, -60, 84, 96),          # x0, z0, x1, z1 of the grass, top at y = 0
    fence=(-12, -14, 46, 38),            # the boundary the player cannot leave
    fence_height=1.6,
    wall_height=8.0,                     # invisible boundary colliders
    gravel=[
        ("FrontPath", 11, -14, 13, -0.15),
        ("FrontYard", 13, -7, 30, -5),
        ("Drive", 30, -14, 34, 5.85),
        ("SidePath", 24.15, -5, 27.85, 20),
        ("BackPath", 11, 14.15, 13, 20),
        ("YardPath", 6, 20, 31.7, 22),
        ("OuthousePath", 30.5, 22, 31.7, 23.85),
    ],
    well=dict(x=6, z=28, inner=1.2, wall=0.3, height=0.9, depth=3.0),
    trees_inside=[(-6, 30), (-3, 20), (40, 30), (38, 18), (-7, -8), (41, -9), (20, 33), (2, 34)],
    forest=dict(seed=1931, count=90, inner=2.0, outer=22.0),
    porch_lights=[("FrontPorchLight", (12, 2.8, -0.9)), ("BackPorchLight", (12, 2.8, 14.9)),
                  ("GarageLight", (32, 3.3, 5.1))],
)

# ----------------------------------------------------------------------------- tags
# Every tag the scene or the game's code uses. The game changes fixture tags at run time
# (door states, spent use targets), so all of them are declared here.
TAGS = [
    "Untagged", "Player", "hagwen", "noiseobject", "MainCamera",
    # ground
    "golv", "grus", "Terrain", "floor", "resetfloor",
    # door states
    "innerdoorClosed", "innerdoorOpen", "innerdoorLocked", "smalldoorClosed", "smalldoorOpen",
    "garde1Closed", "garde1Open", "kitchenDoor1Closed", "kitchenDoor1Open", "kitchenDoor2Closed",
    "kitchenDoor2Open", "kylClosed", "kylOpen", "loda1Closed", "loda1Open", "loda2Closed", "loda2Open",
    "vitrindoorLclosed", "vitrindoorLopen", "vitrindoorRclosed", "vitrindoorRopen",
    "vitrindoorVRLclosed", "vitrindoorVRLopen", "vitrindoorVRRclosed", "vitrindoorVRRopen",
    "bakluckaClosed", "bakluckaOpen", "bakluckaLocked", "motorhuvClosed", "motorhuvOpen",
    "innerdoorHClosed", "innerdoorHOpen", "innerdoorVClosed", "innerdoorVOpen",
    "bastudoorLocked", "prisondoorlocked", "doorOpen", "doorClosed", "doorLeftOpen", "doorLeftClosed",
    "doorLockedNoKey",
    # items
    "avbitare", "hammer", "vas", "vas2", "safekey", "exitkey", "hanglockkey", "dpadlockCode", "armborst",
    "arrow", "weaponkey", "screwdriver", "plankawalk", "battery", "tb1", "tb2", "tb3", "tb4",
    "playhousekey", "melon", "teddy", "kugg1", "kugg2", "message", "brunnsvevpickup", "shotgun", "ammo",
    "shotgunp1", "shotgunp2", "shotgunp3", "carkey",
    # use targets of the item ray
    "bluekabel", "bluekabelcellar", "bluekabelvind", "planka", "plankavind", "exitdoor", "hanglock",
    "dpadlock", "batteryholder", "safedoor", "vapenskopdoor", "screw1", "screw2", "camera", "giljocutarea",
    "stortkugg", "brunn", "screwout1", "screwout2", "screwout3", "screwout4", "spak", "lockmotor",
    "sprint1", "sprint2", "tavelbitar", "phpadlock",
    # use targets of the door ray
    "window", "garageport", "microdoor", "fanhurt", "secretdoorbutton", "brokencardoor", "handskfack",
    "giljotinspak", "bastuspakOff", "bastuspakOn", "bastubomUppe", "bastubomNere",
    # puzzles, traps, the dormant cluster
    "platta", "brunnsvev", "stoprope", "bomdestroyer", "giljotinklinga", "beartrap", "BearTrapActivated",
    "Maniac", "dooropener", "garderobDoorV", "garderobDoorH",
]

# ----------------------------------------------------------------------------- places
# Empty named objects. Root anchors are looked up by name at run time; the rest sit under
# "Places/<group>" for fixtures to be placed at. Heights: anchors for the player rig are at
# the capsule centre (1.4 m above the floor), the enemy's at floor level.
RIG_HEIGHT = 1.4


def at(storey, x, z, h=0.0):
    return (x, round(STOREYS[storey]["floor"] + h, 4), z)


ROOT_ANCHORS = [
    # (name, position, yaw degrees)
    ("PlayerSpawn", at("ground", 3.2, 12.0, RIG_HEIGHT), 90),
    ("PlayerStartPos", at("ground", 3.2, 12.0, RIG_HEIGHT), 90),
    ("PlayerResetPos", at("ground", 12, 2.5, RIG_HEIGHT), 0),
    ("ObjectResetPoint", at("ground", 12, 4.0, 1.0), 0),
    ("HagwenStartPos", at("cellar", 11.0, 2.5), 0),
    ("HagwenStartPos1", at("cellar", 19.5, 7.5), 0),
    ("HagwenStartPos2", at("upper", 12, 2.0), 0),
    ("HagwenStartPos3", at("attic", 12, 2.5), 0),
    ("HagwenStartPos4", at("ground", 19, 21.0), 180),
    ("TeddyPos", at("upper", 1.2, 13.2, 0.6), 0),
]

# Patrol points, spread over every floor and the grounds (at floor level).
NAV_POINTS = [
    ("Nav1", at("cellar", 11.5, 3.0)),
    ("Nav2", at("cellar", 4.5, 4.0)),
    ("Nav3", at("cellar", 19.5, 7.0)),
    ("Nav4", at("ground", 4.5, 4.0)),
    ("Nav5", at("ground", 11.5, 2.5)),
    ("Nav6", at("ground", 17.5, 4.0)),
    ("Nav7", at("ground", 5.5, 11.0)),
    ("Nav8", at("ground", 19.5, 11.0)),
    ("Nav9", at("upper", 12.0, 2.5)),
    ("Nav10", at("upper", 5.0, 4.5)),
    ("Nav11", at("upper", 4.5, 10.5)),
    ("Nav12", at("upper", 18.0, 3.5)),
    ("Nav13", at("upper", 18.5, 10.5)),
    ("Nav14", at("attic", 12.0, 2.5)),
    ("Nav15", at("attic", 18.0, 6.0)),
    ("Nav16", at("ground", 18.0, 22.0)),
]

# Places under "Places/<group>": (group, name, position, yaw)
PLACES = [
    # beds: centre of the mattress footprint; the player leaves bed 1 facing +x, bed 2 +z, bed 3 -x
    ("Beds", "Bed1Pos", at("ground", 1.75, 12.8), 0),
    ("Beds", "Bed2Pos", at("upper", 3.6, 1.2), 90),
    ("Beds", "Bed3Pos", at("upper", 21.2, 4.1), 90),
    # hiding places
    ("Hiding", "CoffinHousePos", at("ground", 21.0, 11.5), 90),
    ("Hiding", "CoffinBackyardPos", at("ground", 17.0, 29.0), 90),
    ("Hiding", "CarPos", at("garage", 32.6, 8.8), 0),
    ("Hiding", "WardrobePos", at("upper", 8.3, 5.8), -90),
    ("Hiding", "HideHoleCellarPos", at("cellar", 7.8, 12.9), 0),
    ("Hiding", "CrawlSpacePos", at("cellar", 4.5, 9.25), 90),
    ("Hiding", "DuctPos", at("upper", 23.2, 7.0), 0),
    # puzzles and traps
    ("Puzzles", "GuillotinePos", at("cellar", 4.5, 2.0), 0),
    ("Puzzles", "GuillotineLeverPos", at("cellar", 6.6, 1.0, 1.2), 0),
    ("Puzzles", "SaunaStovePos", at("cellar", 17.8, 1.0), 0),
    ("Puzzles", "SaunaSwitchPos", at("cellar", 14.7, 3.3, 1.4), -90),
    ("Puzzles", "SaunaBarPos", at("cellar", 14.8, 2.0, 1.5), -90),
    ("Puzzles", "PressurePlatePos", at("cellar", 18.0, 6.5), 0),
    ("Puzzles", "SlidingDoorPos", at("cellar", 20.60735, 4.25, 1.5), 0),
    ("Puzzles", "SlidingPlatesPos", at("cellar", 23.8, 2.0, 1.5), -90),
    ("Puzzles", "SafePos", at("cellar", 21.5, 0.5, 0.0), 0),
    ("Puzzles", "SecretDoorButtonPos", at("cellar", 20.4, 9.85, 1.3), 180),
    ("Puzzles", "TunnelLockPos", at("garage", 33.0, 12.0, -0.6), 90),
    ("Puzzles", "ScrewPlatePos", at("cellar", 0.2, 12.0, 1.2), 90),
    ("Puzzles", "ScrewPlateOutsidePos", at("ground", 24.2, 3.0, 1.0), 90),
    ("Puzzles", "WellPos", at("ground", 6.0, 28.0), 0),
    ("Puzzles", "WellCrankPos", at("ground", 6.0, 27.1, 1.3), 0),
    ("Puzzles", "CagePos", at("attic", 21.5, 2.5), 0),
    ("Puzzles", "CageDoorPos", at("attic", 21.5, 4.0), 0),
    ("Puzzles", "SecurityCameraPos", at("attic", 23.6, 5.5, 3.2), -90),
    ("Puzzles", "PlayhouseHatchPos", at("attic", 3.7, 5.0, 1.3), 180),
    ("Puzzles", "PlankaVindPos", at("attic", 12.4, 8.5, 2.6), 0),
    ("Puzzles", "PlankaVind2Pos", at("attic", 13.0, 8.5, 2.6), 0),
    ("Puzzles", "PlankaVind3Pos", at("attic", 13.6, 8.5, 2.6), 0),
    ("Puzzles", "RottenBoard1Pos", at("attic", 16.7, 12.25), 0),
    ("Puzzles", "RottenBoard2Pos", at("attic", 17.1, 12.25), 0),
    ("Puzzles", "RottenBoard3Pos", at("attic", 17.5, 12.25), 0),
    ("Puzzles", "RottenBoard4Pos", at("attic", 17.9, 12.25), 0),
    ("Puzzles", "DuctFanPos", at("upper", 23.2, 7.0, 1.0), 0),
    ("Puzzles", "AtticCablePos", at("attic", 23.7, 8.0, 1.5), -90),
    ("Puzzles", "CellarCablePos", at("cellar", 9.2, 7.0, 1.8), 90),
    ("Puzzles", "ExitCablePos", at("ground", 13.2, 0.2, 2.0), 0),
    ("Puzzles", "PaintingFramePos", at("upper", 0.2, 9.0, 1.6), 90),
    ("Puzzles", "CradlePos", at("upper", 6.0, 12.3), 0),
    ("Puzzles", "GhostChildPos", at("upper", 7.0, 11.0), 180),
    ("Puzzles", "WeaponCabinetPos", at("upper", 18.8, 13.55, 0.0), 180),
    ("Puzzles", "ShotgunTablePos", at("garage", 35.2, 13.5, 0.9), -90),
    ("Puzzles", "MicrowavePos", at("ground", 16.0, 7.6, 1.0), 180),
    ("Puzzles", "FridgePos", at("ground", 23.4, 7.4), 180),
    ("Puzzles", "KitchenCupboardsPos", at("ground", 19.0, 7.6, 0.0), 180),
    ("Puzzles", "GlassCabinetVRPos", at("ground", 0.45, 2.5), 90),
    ("Puzzles", "GlassCabinetHallPos", at("ground", 9.45, 12.6), 90),
    # the window climb
    ("Window", "ClimbWindowPos", at("ground", 20, 14.0, 1.65), 0),
    ("Window", "PlayerInPos", at("ground", 20, 12.9, RIG_HEIGHT), 0),
    ("Window", "PlayerOutPos", at("ground", 20, 15.3, RIG_HEIGHT), 180),
    # furniture the day change puts back (anchors named after their listed pieces)
    ("Furniture", "LitetBordVRPos", at("ground", 4.5, 5.5), 0),
    ("Furniture", "LampaVRPos", at("ground", 8.2, 7.2), 0),
    ("Furniture", "TavlaVRPos", at("ground", 4.5, 7.8, 1.7), 180),
    ("Furniture", "RumBVTavlaPos", at("ground", 23.8, 9.5, 1.7), -90),
    ("Furniture", "RumBVLampaPos", at("ground", 16.0, 13.2), 0),
    ("Furniture", "LjusstakeHallPos", at("ground", 9.4, 1.0, 1.0), 0),
    ("Furniture", "LjusstakeHallPos2", at("ground", 14.6, 13.6, 1.0), 0),
    ("Furniture", "LjusstakeCellarPos", at("cellar", 9.4, 0.6, 1.0), 0),
    ("Furniture", "LitenTavla1Pos", at("ground", 9.15, 8.0, 1.6), 90),
    ("Furniture", "LitenTavla2Pos", at("upper", 9.15, 1.5, 1.6), 90),
    ("Furniture", "LitenTavla3Pos", at("upper", 14.85, 1.5, 1.6), -90),
    ("Furniture", "TavlaSR1Pos", at("ground", 1.75, 13.8, 1.9), 180),
    ("Furniture", "ChairSR1Pos", at("ground", 6.5, 10.0), 0),
    ("Furniture", "GalgePos", at("upper", 8.3, 5.8, 2.3), -90),
    ("Furniture", "LampaSR2Pos", at("upper", 1.0, 6.2), 0),
    ("Furniture", "LitetBordSR3Pos", at("upper", 19.8, 5.6), 0),
    ("Furniture", "TavlaSR3Pos", at("upper", 18.7, 6.85, 1.7), 180),
    ("Furniture", "TavlaKitchenPos", at("ground", 15.2, 6.0, 1.7), 90),
    ("Furniture", "Tallrik1Pos", at("ground", 19.6, 4.0, 0.82), 0),
    ("Furniture", "Tallrik2Pos", at("ground", 20.1, 4.0, 0.82), 0),
    ("Furniture", "Tallrik3Pos", at("ground", 20.6, 4.0, 0.82), 0),
    ("Furniture", "GallerDoorPos", at("cellar", 8.35, 6.5), 0),  # clear of the hall wall (face at x 8.9)
    ("Furniture", "WoodenBoxPos", at("garage", 29.2, 14.2), 0),
    ("Furniture", "PedistalPos", at("ground", 10.2, 6.5), 0),
    ("Furniture", "ManikinPos", at("attic", 20.0, 8.5), 180),
    ("Furniture", "BurkOHPos", at("outhouse", 31.6, 25.6), 0),
    # item spots (table and shelf tops); the five placement sets draw on them
    ("Items", "ItemLivingTable", at("ground", 4.5, 5.5, 0.75), 0),
    ("Items", "ItemLivingShelf", at("ground", 0.4, 6.5, 1.2), 90),
    ("Items", "ItemHallChest", at("ground", 9.5, 0.8, 0.9), 0),
    ("Items", "ItemKitchenBench", at("ground", 17.5, 7.6, 0.9), 0),
    ("Items", "ItemKitchenTable", at("ground", 20.1, 4.4, 0.82), 0),
    ("Items", "ItemBedroom1Desk", at("ground", 7.5, 13.6, 0.8), 0),
    ("Items", "ItemRumBVShelf", at("ground", 23.6, 12.8, 1.1), -90),
    ("Items", "ItemBedroom2Dresser", at("upper", 0.5, 5.0, 0.9), 90),
    ("Items", "ItemChildShelf", at("upper", 8.6, 8.2, 1.0), -90),
    ("Items", "ItemBedroom3Table", at("upper", 19.8, 5.6, 0.6), 0),
    ("Items", "ItemStorageShelf", at("upper", 16.0, 13.6, 1.2), 0),
    ("Items", "ItemUpperHallTable", at("upper", 12.0, 0.6, 0.8), 0),
    ("Items", "ItemCellarShelf", at("cellar", 0.5, 12.0, 1.0), 90),
    ("Items", "ItemCellarWorkbench", at("cellar", 8.5, 1.0, 0.9), 0),
    ("Items", "ItemVaultShelf", at("cellar", 22.0, 0.5, 1.0), 180),
    ("Items", "ItemSecretRoom", at("cellar", 16.0, 13.5, 0.8), 0),
    ("Items", "ItemAtticChest", at("attic", 1.0, 1.0, 0.6), 0),
    ("Items", "ItemAtticNook", at("attic", 23.0, 13.0, 0.0), 0),
    ("Items", "ItemPlayhouse", at("playhouse", 2.6, 7.8, 0.5), 0),
    ("Items", "ItemGarageBench", at("garage", 35.3, 8.0, 0.9), -90),
    ("Items", "ItemOuthouse", at("outhouse", 30.6, 25.7, 0.6), 0),
    ("Items", "ItemBackyardStump", at("ground", -6.0, 24.0, 0.4), 0),
    ("Items", "NotePlace1", at("ground", 7.5, 13.6, 0.82), 0),
    ("Items", "NotePlace2", at("upper", 0.5, 5.0, 0.92), 0),
    ("Items", "NotePlace3", at("cellar", 8.5, 1.0, 0.92), 0),
    ("Items", "NotePlace4", at("attic", 1.0, 1.0, 0.62), 0),
    ("Items", "NotePlace5", at("garage", 35.3, 8.0, 0.92), 0),
    ("Items", "BatteryPlace1", at("ground", 17.5, 7.6, 0.92), 0),
    ("Items", "BatteryPlace2", at("upper", 16.0, 13.6, 1.22), 0),
    ("Items", "BatteryPlace3", at("cellar", 16.0, 13.5, 0.82), 0),
    ("Items", "BatteryPlace4", at("attic", 23.0, 13.0, 0.02), 0),
    ("Items", "BatteryPlace5", at("outhouse", 30.6, 25.7, 0.62), 0),
]

# Switched-off parents that the game switches on: the five item-placement sets (set 1 is
# OP1 + OP1_2 + OP1_5 + OP1_6 + OP1_7 ...), the three painting-piece places and the two
# creaking-floor sets. They start inactive; their contents are fixtures.
SWITCHED_SETS = (
    ["OP1", "OP1_2", "OP1_5", "OP1_6", "OP1_7", "OP2", "OP2_3", "OP2_4",
     "OP3", "OP3_2", "OP3_3", "OP3_4", "OP3_5", "OP4", "OP4_2", "OP4_3", "OP4_4", "OP4_5",
     "OP5", "OP5_2", "OP5_3", "OP5_4",
     "tavelBitPlace1", "tavelBitPlace2", "tavelBitPlace3", "KnarrandeGolv", "KnarrandeGolvExtreme"]
)

# Volumes for fixtures to put their trigger zones in (documented, not generated):
# (name, storey, x0, z0, x1, z1, height, what for)
ZONES = [
    ("CrawlSpaceZone", "cellar", 0.2, 8.1, 8.9, 10.4, 2.0, "crawl space hiding zone"),
    ("DuctZone", "upper", 22.5, 0.2, 23.85, 13.8, 2.0, "ventilation duct hiding zone"),
    ("SaunaZone", "cellar", 15.1, 0.1, 18.9, 3.9, 3.2, "sauna room zone (enemy and player)"),
    ("PressurePlateZone", "cellar", 17.5, 6.0, 18.5, 7.0, 0.5, "pressure plate"),
    ("FallFloorZone", "attic", 16.5, 10.6, 18.1, 13.9, 1.0, "rotten boards give way"),
    ("PlankHoleZone", "attic", 15.2, 10.6, 16.5, 13.9, 2.5, "stand here to lay the plank"),
    ("AtticPlankZone", "attic", 11.0, 7.5, 15.0, 10.0, 3.0, "enemy walks in: attic planks drop"),
    ("CanJumpOutZone", "ground", 19.2, 12.6, 20.8, 13.85, 2.5, "inside the climb window"),
    ("CanJumpInZone", "ground", 19.2, 14.15, 20.8, 15.6, 2.5, "outside the climb window"),
    ("CageZone", "attic", 20.1, 1.1, 22.9, 3.9, 2.8, "camera sees the player in the cage"),
    ("CageDoorZone", "attic", 20.5, 4.0, 22.5, 5.2, 3.0, "the enemy at the cage door"),
    ("Bed1Zone", "ground", 0.2, 11.0, 3.6, 13.85, 2.5, "bed 1 hide button"),
    ("Bed2Zone", "upper", 2.0, 0.2, 5.2, 3.0, 2.5, "bed 2 hide button"),
    ("Bed3Zone", "upper", 19.2, 2.6, 22.3, 5.6, 2.5, "bed 3 hide button"),
    ("CellarAmbienceZone", "cellar", 13.5, 11.2, 14.9, 13.9, 3.2, "ambience: ground floor to cellar"),
    ("AtticAmbienceZone", "attic", 9.1, 4.0, 10.5, 5.8, 3.2, "ambience: upper floor to attic"),
]

# Room tone: quiet looping 3D sources (area file, name, clip, position, volume, min, max distance).
# The ambience beds that fade between areas are fixtures of their own.
SOUNDS = [
    ("cellar", "CellarTone", "ambient_cellar", at("cellar", 12, 7, 2.0), 0.35, 4, 18),
    ("ground_floor", "HouseTone", "ambient_house", at("ground", 12, 7, 2.0), 0.25, 5, 20),
    ("attic", "AtticWind", "ambient_attic", at("attic", 12, 7, 3.0), 0.4, 4, 18),
    ("grounds", "NightCrickets", "night_outside", at("ground", 0, 26, 0.5), 0.3, 6, 30),
    ("grounds", "NightCrickets2", "night_outside", at("ground", 38, -8, 0.5), 0.3, 6, 30),
    ("grounds", "ForestWind", "wind", at("ground", 17, 40, 5.0), 0.5, 10, 45),
]


def place(name):
    """(position, yaw) of a place or a root anchor, by name."""
    for n, pos, yaw in ROOT_ANCHORS:
        if n == name:
            return pos, yaw
    for _, n, pos, yaw in PLACES:
        if n == name:
            return pos, yaw
    raise SystemExit("tools/house/layout.py has no place %s" % name)
