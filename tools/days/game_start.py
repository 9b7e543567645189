"""The game scene's start: the day hub "startNewDay" and what its start sequence switches."""


def controller_components():
    return []


def controller_children():
    return []


def scene_objects():
    return []


def files():
    return {}
