#!/usr/bin/env python3
"""Writes the day cycle's scene data: content/scenes/Scene/days.json, the game controller
"GameController" with every component the day cycle hangs on it, and the objects the day cycle
switches (the screens, the texts, the in-bed view, the placement sets, the endings' objects).

    python3 tools/days/make_content.py          writes the files
    python3 tools/days/make_content.py --check  exits 1 when a committed file differs

Each stretch of the day cycle keeps its own module beside this file, so they can be worked on
side by side; every module offers
    controller_components()  components on "GameController", in order
    controller_children()    objects under "GameController"
    scene_objects()          further root objects of the game scene
    files()                  further generated files {path below the root: text}
and this file only puts them together. Standard library only; byte-identical output.
"""
import os
import sys

sys.dont_write_bytecode = True  # ctest runs this in the source tree
HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, "..", "house"))
sys.path.insert(0, os.path.join(HERE, "..", "pylib"))

from scene import compact_scene_file, node, run  # noqa: E402

import controller  # noqa: E402  what the player and the enemy hang on the controller
import game_start  # noqa: E402  the start sequence: screens, texts, wake-up, placement sets
import day_change  # noqa: E402  capture, end of day, restore, new day
import way_out  # noqa: E402  exit door, game over, in-game options, the ending scene
import game_over  # noqa: E402  the game over and the return to the menu

MODULES = [controller, game_start, day_change, way_out, game_over]
SCENE_FILE = "content/scenes/Scene/days.json"


def scene():
    comps, kids, roots = [], [], []
    for m in MODULES:
        comps += m.controller_components()
        kids += m.controller_children()
        roots += m.scene_objects()
    return [node("GameController", comps=comps, kids=kids)] + roots


def outputs():
    out = {SCENE_FILE: compact_scene_file(scene())}
    for m in MODULES:
        out.update(m.files())
    return out


def main(argv):
    return run(ROOT, outputs(), argv, "tools/days/make_content.py")


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
