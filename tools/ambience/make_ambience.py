#!/usr/bin/env python3
"""Writes the house's sound bed: content/scenes/Scene/ambience.json.

    python3 tools/ambience/make_ambience.py          writes the file
    python3 tools/ambience/make_ambience.py --check  exits 1 when the committed file differs

What it places (coordinates from tools/house/layout.py):
  Ambience/Beds        the four ambience beds (backgroundSound): the house, the outdoors, the
                       cellar and the attic; only the house bed is up when the scene starts
  Ambience/NightSound  the night air (FadeNightSound), low indoors and high outdoors
  Ambience/Crickets    the crickets in the backyard (fadecrickers)
  Ambience/ForestEdge  the forest sound that the edge zones switch on for 30 s
  Ambience/Zones       a pair of cross-fade zones (fadeBGsounds) at every way between two beds,
                       night zones at every way out of the house, the forest edge zones, and the
                       fall through the rotten attic floor (fadeBGsoundsBR) with the landing
                       zone it arms
  Music/GameMusic      the game's music (fadeMusic); switched off: the game start switches it
                       on when the stored music option is on
  Generator, RecordPlayer  the garage generator (generatorSound) and the record player in the
                       child's room (playSkiva)

A cross-fade pair stands on both sides of a way through: walking through, the player touches the
zone of the side being left first (which changes nothing) and then that of the side entered.
The window climb fades the house and outdoor beds itself. Standard library only; byte-identical
output.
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

SCENE_FILE = "content/scenes/Scene/ambience.json"
SOUND_EFFECTS = "SoundEffects"  # the player's sound library (playerLandBR plays through it)
ZONE_HEIGHT = 2.6               # tall enough for the standing capsule, below every ceiling


# ----------------------------------------------------------------------------- components
def comp(kind, **fields):
    c = S.comp(kind, **fields)
    if not fields:
        del c["fields"]
    return c


def source(clip, volume, loop=True, awake=True, spatial=0.0, min_d=1.5, max_d=25):
    """A source; without a clip it only plays one-shots."""
    fields = dict(volume=num(volume), loop=loop, playOnAwake=awake, spatialBlend=num(spatial), minDistance=num(min_d),
                  maxDistance=num(max_d))
    if clip:
        fields = dict(clip=clip, **fields)
    return comp("AudioSource", **fields)


def floor(storey):
    return L.STOREYS[storey]["floor"]


def box(x0, y0, z0, x1, y1, z1):
    """Centre and size of a box given by its corners."""
    return ((x0 + x1) / 2, (y0 + y1) / 2, (z0 + z1) / 2), (x1 - x0, y1 - y0, z1 - z0)


def zone(name, extent, comps, active=True):
    centre, size = extent
    return node(name, pos=centre, active=active,
                comps=[comp("BoxCollider", center=(0, 0, 0), size=tuple(size), isTrigger=True)] + comps)


def on_storey(storey, x0, z0, x1, z1, h=ZONE_HEIGHT):
    y = floor(storey)
    return box(x0, y, z0, x1, y + h, z1)


def layout_zone(name):
    for n, storey, x0, z0, x1, z1, h, _ in L.ZONES:
        if n == name:
            return on_storey(storey, x0, z0, x1, z1, min(h, ZONE_HEIGHT))
    raise SystemExit("layout.py has no zone %s" % name)


def stair(name):
    for s in L.STAIRS:
        if s["name"] == name:
            return s
    raise SystemExit("layout.py has no stair %s" % name)


def hole(name):
    for h in L.HOLES:
        if h["name"] == name:
            return h
    raise SystemExit("layout.py has no hole %s" % name)


# ----------------------------------------------------------------------------- the beds
BEDS = {  # bed: (clip, volume when the scene starts)
    "HouseBed": ("ambient_house", 0.1),
    "OutdoorBed": ("wind", 0.0),
    "CellarBed": ("ambient_cellar", 0.0),
    "AtticBed": ("ambient_attic", 0.0),
}


def bed(name):
    return "Ambience/Beds/" + name


def beds():
    return node("Beds", kids=[node(n, comps=[source(clip, vol), comp("backgroundSound", knappLjud="menuClick")])
                              for n, (clip, vol) in BEDS.items()])


# ----------------------------------------------------------------------------- the zones
NIGHT = "Ambience/NightSound"


def crossing(name, leave, enter, extent, night=None):
    """One side of a way through: entering fades `leave` down and `enter` up; `night` "low" or
    "high" also sends the night air there."""
    comps = [comp("fadeBGsounds", Sound1=bed(leave), Sound2=bed(enter))]
    if night:
        comps.append(comp("TriggerNightSound" + night.capitalize(), nightSoundHolder=NIGHT))
    return zone(name, extent, comps)


def night_zone(name, level, extent):
    return zone(name, extent, [comp("TriggerNightSound" + level.capitalize(), nightSoundHolder=NIGHT)])


def door_pair(door, wall_z, inside):
    """The two sides of a door in a wall along x at `wall_z`; `inside` is +1 when the house lies
    north of the wall."""
    near = sorted((wall_z + inside * 0.3, wall_z + inside * 1.3))
    far = sorted((wall_z - inside * 0.3, wall_z - inside * 1.3))
    return [
        crossing(door + "Inside", "OutdoorBed", "HouseBed", on_storey("ground", 11.4, near[0], 12.6, near[1]), "low"),
        crossing(door + "Outside", "HouseBed", "OutdoorBed", on_storey("ground", 11.4, far[0], 12.6, far[1]), "high"),
    ]


def zones():
    out = door_pair("ExitDoor", 0.0, +1) + door_pair("BackDoor", 14.0, -1)

    # The climb window: the climb fades the beds; these zones, where the player reappears,
    # move the night air.
    out.append(night_zone("ClimbWindowInside", "low", layout_zone("CanJumpOutZone")))
    out.append(night_zone("ClimbWindowOutside", "high", layout_zone("CanJumpInZone")))

    # The cellar stair: its top in the hall's north end, its foot in the cellar hall.
    s = stair("StairsCellar")
    out.append(crossing("CellarStairTop", "CellarBed", "HouseBed",
                        on_storey("ground", s["x0"], s["z1"] + 0.1, s["x1"], s["z1"] + 1.1)))
    out.append(crossing("CellarStairFoot", "HouseBed", "CellarBed",
                        on_storey("cellar", s["x0"], s["z0"] - 1.4, s["x1"], s["z0"] - 0.1)))

    # The attic stair: its foot in the upper hall, its top where it arrives in the attic.
    s = stair("StairsAttic")
    out.append(crossing("AtticStairFoot", "AtticBed", "HouseBed",
                        on_storey("upper", s["x0"], s["z1"] + 0.1, s["x1"], s["z1"] + 1.1)))
    out.append(crossing("AtticStairTop", "HouseBed", "AtticBed", layout_zone("AtticAmbienceZone")))

    # The tunnel from the secret room to the garage: the cellar behind, the outdoors ahead.
    out.append(crossing("TunnelCellarSide", "OutdoorBed", "CellarBed", on_storey("cellar", 24.6, 11.3, 25.6, 12.7),
                        "low"))
    out.append(crossing("TunnelGarageSide", "CellarBed", "OutdoorBed", on_storey("cellar", 26.6, 11.3, 27.6, 12.7),
                        "high"))

    # The fall through the rotten attic floor into the storage room: a thin zone under the
    # ceiling, above a standing player's head, and the landing zone it arms on the floor below.
    h = hole("RottenFloorHole")
    top = floor("upper") + L.STOREYS["upper"]["height"]
    x0, x1, z0, z1 = h["x0"], h["x1"], h["z0"] + 0.1, h["z1"] - 0.1
    out.append(zone("RottenFloorFall", box(x0, top - 0.35, z0, x1, top - 0.05, z1),
                    [comp("fadeBGsoundsBR", Sound1=bed("AtticBed"), Sound2=bed("HouseBed"),
                          landSoundTrigger="Ambience/Zones/RottenFloorLanding")]))
    out.append(zone("RottenFloorLanding", on_storey("upper", x0, z0, x1, z1, 1.0),
                    [comp("playerLandBR", soundHolder=SOUND_EFFECTS)], active=False))

    # The forest edge: bands inside the fence on the three sides the forest closes in.
    fx0, fz0, fx1, fz1 = L.GROUNDS["fence"]
    forest = [comp("triggerForestSound", soundHolder="Ambience/ForestEdge")]
    out.append(zone("ForestEdgeNorth", on_storey("ground", fx0 + 0.5, fz1 - 4.5, fx1 - 0.5, fz1 - 0.5), forest))
    out.append(zone("ForestEdgeWest", on_storey("ground", fx0 + 0.5, fz0 + 0.5, fx0 + 4.0, fz1 - 4.5), forest))
    out.append(zone("ForestEdgeEast", on_storey("ground", fx1 - 4.0, fz0 + 0.5, fx1 - 0.5, fz1 - 4.5), forest))
    return node("Zones", kids=out)


# ----------------------------------------------------------------------------- the file
def objects():
    ambience = node("Ambience", kids=[
        beds(),
        node("NightSound", comps=[source("night_air", 0), comp("FadeNightSound", nightSound="night_air")]),
        node("Crickets", pos=(8, 0.5, 30),
             comps=[source("crickets", 0, spatial=1, min_d=4, max_d=30), comp("fadecrickers")]),
        node("ForestEdge", active=False, comps=[source("forest_edge", 0.35)]),
        zones(),
    ])
    music = node("Music", kids=[
        node("GameMusic", active=False,
             comps=[source("music_game", 0.3, awake=False), comp("fadeMusic", Music="music_game", playMusic=True)]),
    ])
    generator = node("Generator", pos=(29, 0.5, 7),
                     comps=[source("generatorRun", 1, awake=False, spatial=1, min_d=2, max_d=18),
                            comp("generatorSound", generatorStart="generatorStart", generatorRun="generatorRun")])
    record = node("RecordPlayer", pos=(8.3, floor("upper") + 0.8, 13.3),
                  comps=[source(None, 1, loop=False, awake=False, spatial=1, min_d=2, max_d=15),
                         comp("playSkiva", scarySound="recordScary")])
    return [ambience, music, generator, record]


def files():
    return {SCENE_FILE: scene_file(objects=objects())}


def main(argv):
    return run(ROOT, files(), argv, "tools/ambience/make_ambience.py")


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
