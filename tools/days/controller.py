"""What other subsystems hang on "GameController": the blood overlays of the bear trap, the
furniture restore the enemy starts after a noise and her respawn after a knock-out."""
from scene import comp, node, vec

FULL_SCREEN = (-4000, -4000, 8000, 8000)


def screen_texture(inset, color, depth=1, texture=""):
    f = {"pixelInset": vec(inset), "color": vec(color), "depth": depth}
    if texture:
        f["texture"] = texture
    return comp("ScreenTexture", **f)


# The restore's rows: field, template, anchor under Places/Furniture. The enemy asks the game
# controller for this component when she starts the clean-up after a noise.
FURNITURE_ROWS = [
    ("bordVR", "bordVRPos", "LitetBordVR", "LitetBordVRPos"),
    ("lampaVR", "lampaVRPos", "LampaVR", "LampaVRPos"),
    ("TavlaVR", "TavlaVRPos", "TavlaVR", "TavlaVRPos"),
    ("TavlaRumBV", "TavlaRumBVPos", "RumBVTavla", "RumBVTavlaPos"),
    ("LampaRumBV", "LampaRumBVPos", "RumBVLampa", "RumBVLampaPos"),
    ("LjusstakeHall", "LjusstakeHallPos", "LjusstakeHall", "LjusstakeHallPos"),
    ("LjusstakeHall2", "LjusstakeHallPos2", "LjusstakeHall2", "LjusstakeHallPos2"),
    ("LjusstakeCellar", "LjusstakeCellarPos", "LjusstakeCellar", "LjusstakeCellarPos"),
    ("LitenTavla1", "LitenTavla1Pos", "LitenTavla1", "LitenTavla1Pos"),
    ("LitenTavla2", "LitenTavla2Pos", "LitenTavla2", "LitenTavla2Pos"),
    ("LitenTavla3", "LitenTavla3Pos", "LitenTavla3", "LitenTavla3Pos"),
    ("TavlaSR1", "TavlaSR1Pos", "TavlaSR1", "TavlaSR1Pos"),
    ("ChairSR1", "ChairSR1Pos", "ChairSR1", "ChairSR1Pos"),
    ("Galge", "GalgePos", "Galge", "GalgePos"),
    ("LampaSR2", "LampaSR2Pos", "LampaSR2", "LampaSR2Pos"),
    ("LitetBordSR3", "LitetBordSR3Pos", "LitetBordSR3", "LitetBordSR3Pos"),
    ("TavlaSR3", "TavlaSR3Pos", "TavlaSR3", "TavlaSR3Pos"),
    ("TavlaKitchen", "TavlaKitchenPos", "TavlaKitchen", "TavlaKitchenPos"),
    ("Tallrik1", "Tallrik1Pos", "Tallrik1", "Tallrik1Pos"),
    ("Tallrik2", "Tallrik2Pos", "Tallrik2", "Tallrik2Pos"),
    ("Tallrik3", "Tallrik3Pos", "Tallrik3", "Tallrik3Pos"),
    ("GallerDoor", "GallerDoorPos", "GallerDoor", "GallerDoorPos"),
    ("WoodenBox", "WoodenBoxPos", "WoodenBox", "WoodenBoxPos"),
    ("Pedistal", "PedistalPos", "Pedistal", "PedistalPos"),
    ("Manikin", "ManikinPos", "ManikinDoll", "ManikinPos"),
    ("BurkOH", "BurkOHPos", "MetalCanOuthouse", "BurkOHPos"),
]


def furniture_restore():
    fields = {}
    for field, pos_field, template, anchor in FURNITURE_ROWS:
        fields[field] = template
        fields[pos_field] = "Places/Furniture/" + anchor
    return comp("furnitureControlls", **fields)


def controller_components():
    return [
        comp("playerInBeartrap", bloodScreen="GameController/BloodScreen",
             bloodScreenHit="GameController/BloodScreenHit", bloodScreenTexture="GameController/BloodScreen",
             bloodScreenHitTexture="GameController/BloodScreenHit"),
        furniture_restore(),
        # her respawn after a knock-out, at one of her four start points
        comp("hagwenRestart", Hagwen="HagwenParent", HagwenBody="HagwenParent/HagwenAnim/HagwenModel",
             HagwenStartPos1="HagwenStartPos1", HagwenStartPos2="HagwenStartPos2",
             HagwenStartPos3="HagwenStartPos3", HagwenStartPos4="HagwenStartPos4"),
    ]


def controller_children():
    return [
        node("BloodScreen", (0.5, 0.5, 0), active=False, comps=[screen_texture(FULL_SCREEN, (0.45, 0.0, 0.0, 0.5), depth=20)]),
        node("BloodScreenHit", (0.5, 0.5, 0), active=False,
             comps=[screen_texture(FULL_SCREEN, (0.5, 0.02, 0.02, 0.5), depth=21)]),
    ]


def scene_objects():
    return []


def files():
    return {}
