#!/usr/bin/env python3
"""Writes walk_take_swap_drop.jsonl: an input log for the game scene "Scene".

The player wakes in the first bedroom facing east, walks 3.7 m toward the desk by the north
wall, turns left and looks down at the hammer on it, takes it with the hand button, turns to the vase
beside it and takes that (the hammer goes back into the house), turns right and drops the vase
with the drop button. 60 frames a second; axes as the keyboard gives them, buttons as taps.

    python3 tests/player/data/make_walk_take_swap_drop.py
"""
import json
import os

SCREEN = (1280, 720)
HAND_BUTTON = (0.86, 0.34)   # UI/PickUpButton, viewport
DROP_BUTTON = (0.86, 0.62)   # UI/DropButton

frames = {}
t = 30  # let the rig settle


def axes(n, **a):
    global t
    for _ in range(n):
        t += 1
        frames.setdefault(t, {})["axes"] = dict(a)


def idle(n):
    global t
    t += n


def tap(button, finger=5):
    global t
    x, y = button[0] * SCREEN[0], button[1] * SCREEN[1]
    for phase in ("began", "ended"):
        t += 1
        frames.setdefault(t, {})["touches"] = [{"id": finger, "x": x, "y": y, "phase": phase, "taps": 1}]


axes(45, Vertical=1.0)                     # 3.7 m east, to x = 6.9
idle(10)
axes(20, **{"Mouse X": -0.96})             # from yaw 90 to 32.4: facing the hammer on the desk
axes(24, **{"Mouse Y": -1.0})              # 36 degrees down
idle(10)
tap(HAND_BUTTON)                           # take the hammer
idle(20)
axes(8, **{"Mouse X": -0.955})             # to yaw 9.5: the vase beside it
axes(3, **{"Mouse Y": -1.0})               # a little lower, 40.5 degrees
idle(10)
tap(HAND_BUTTON)                           # take the vase; the hammer goes back
idle(20)
axes(30, **{"Mouse X": 1.0})               # to yaw 99.5
idle(10)
tap(DROP_BUTTON)                           # drop the vase
idle(120)                                  # both copies come to rest

out = os.path.join(os.path.dirname(os.path.abspath(__file__)), "walk_take_swap_drop.jsonl")
with open(out, "w") as f:
    for frame in sorted(frames):
        f.write(json.dumps(dict(frame=frame, **frames[frame]), sort_keys=True) + "\n")
    f.write(json.dumps({"frame": t, "axes": {}}) + "\n")  # marks the last frame
print("wrote", os.path.relpath(out), "frames:", t)
