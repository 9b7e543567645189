"""The exit door and the escape, the game-over sequences, the in-game options and the ending scene."""


def controller_components():
    return []


def controller_children():
    return []


def scene_objects():
    return []


def files():
    return {}
