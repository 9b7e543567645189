"""The capture, the end of day, the day-change restore and the new day."""


def controller_components():
    return []


def controller_children():
    return []


def scene_objects():
    return []


def files():
    return {}
