"""The game over and the return to the menu: "FetchAds" and "playerDead" on the game controller,
the black covers, the game-over text and blood, and the staging of both game-over sequences
(the enemy over the player in the bedroom, the guillotine in the cellar), with their clips."""
from scene import clip_file, comp, node, vec

from game_start import BED_VIEW

FULL_SCREEN = (-4000, -4000, 8000, 8000)
# The first bed on the ground floor, where the enemy stands over the player.
BED = (1.75, 0, 12.8)
# The guillotine room in the cellar (x 0..9, z 0..8, floor at -3.4).
GILJO = (3, -3.4, 4)


def screen_texture(inset, color, depth):
    return comp("ScreenTexture", pixelInset=vec(inset), color=vec(color), depth=depth)


def camera(name, pos, rot, active=False):
    """A staging camera. Each hears while it shows: the player rig is already off when an
    ending starts and the in-bed view goes off with it, and the staging cameras show one at a time."""
    comps = [comp("Camera", fieldOfView=60, nearClipPlane=0.05, farClipPlane=40, depth=20), comp("AudioListener")]
    return node(name, pos, rot, active=active, comps=comps)


def figure(name, clips, active=True, pos=None, rot=None):
    """A greybox of the enemy: body, head and two arms; the arms are what the clips move."""
    grey = [0.72, 0.68, 0.62]
    part = lambda n, p, s, mesh="box": node(n, p, scale=s, comps=[comp("MeshRenderer", mesh=mesh, color=grey)])
    return node(name, pos, rot, active=active, comps=[comp("ClipPlayer", clips=clips, playAutomatically=False)], kids=[
        part("Body", (0, 1.3, 0), (0.5, 1.2, 0.3)),
        part("Head", (0, 2.15, 0), (0.32, 0.36, 0.3), "sphere"),
        node("ArmL", (-0.34, 1.85, 0), kids=[part("Mesh", (0, -0.45, 0), (0.12, 0.9, 0.12))]),
        node("ArmR", (0.34, 1.85, 0), kids=[part("Mesh", (0, -0.45, 0), (0.12, 0.9, 0.12))]),
    ])


def controller_components():
    return [
        comp("FetchAds", blackScreen="GameController/MenuBlackScreen", optionMenu="OptionMenu",
             hagwen="HagwenParent"),
        comp("playerDead",
             blackScreen="GameController/GameOverBlackScreen", blackScreenTexture="GameController/GameOverBlackScreen",
             fadeBlackSpeed=1, cam1="GameOver/Cam1", cam2="GameOver/Cam2", endScene2="GameOver/EndScene2",
             player="Player", hagwen="HagwenParent", hagwenOverPlayer="GameOver/HagwenOverPlayer",
             hagwenOverPlayerAnim="GameOver/HagwenOverPlayer", HagwenEndPos="GameOver/HagwenEndPos",
             gameController="GameController", bloodscreenEnd="GameController/BloodscreenEnd",
             gameOverText="GameController/GameOverText", gameOverTexture="GameController/GameOverText",
             soundHolder="GameOver/EndSound", musicHolder="Music/GameMusic", BGnoiceHolder="Ambience/Beds",
             giljoAnimHolder="GameOver/EndScene2/Giljotin", giljoSoundHolder="GameOver/EndScene2/GiljoSound",
             hagwenAnimHolder="GameOver/EndScene2/Hagwen",
             # the in-bed view the day's start shows; its listener goes off with it
             playerInBed=BED_VIEW),
    ]


def controller_children():
    return [
        node("GameOverBlackScreen", (0.5, 0.5, 0), active=False,
             comps=[screen_texture(FULL_SCREEN, (0, 0, 0, 0.5), 30)]),
        node("BloodscreenEnd", (0.5, 0.5, 0), active=False,
             comps=[screen_texture(FULL_SCREEN, (0.4, 0, 0, 0.25), 29)]),
        node("GameOverText", (0.5, 0.55, 0), active=False,
             comps=[screen_texture((-300, -60, 600, 120), (0.25, 0, 0, 0.5), 31)],
             kids=[node("Label", comps=[comp("ScreenText", text="GAME OVER", fontSize=64,
                                             color=vec((0.85, 0.1, 0.08, 1)), anchor=4, depth=32)])]),
        node("MenuBlackScreen", (0.5, 0.5, 0), active=False,
             comps=[screen_texture(FULL_SCREEN, (0, 0, 0, 0.5), 40)]),
    ]


def scene_objects():
    bx, by, bz = BED
    gx, gy, gz = GILJO
    return [node("GameOverScenes", comps=[comp("gameOverScenes")]), node("GameOver", kids=[
        # Seen from the door, then from above the pillow.
        camera("Cam1", (bx + 2.6, by + 1.6, bz - 2.2), (12, -50, 0)),
        camera("Cam2", (bx, by + 2.4, bz - 0.2), (80, 0, 0)),
        node("HagwenEndPos", (bx + 1.2, by, bz - 1.2), (0, -45, 0)),
        figure("HagwenOverPlayer", ["HagwenEnd"], active=False, pos=(bx + 0.6, by, bz - 0.3), rot=(0, -90, 0)),
        node("EndSound", (bx, by + 1, bz), active=False, comps=[comp("endSound", playerEnd="hagwenLaugh1")]),
        node("EndScene2", active=False, kids=[
            camera("Cam", (gx + 3.2, gy + 1.7, gz - 2.6), (15, -50, 0), active=True),
            node("Giljotin", (gx, gy, gz), comps=[comp("ClipPlayer", clips=["giljotinOn"], playAutomatically=False)],
                 kids=[node("Frame", (0, 1.2, 0), scale=(1.2, 2.4, 0.2),
                            comps=[comp("MeshRenderer", mesh="box", material="rail_wood")]),
                       node("Blade", (0, 2.2, -0.15), scale=(1, 0.3, 0.05),
                            comps=[comp("MeshRenderer", mesh="box", material="wall_metal")])]),
            node("GiljoSound", (gx, gy + 1.5, gz), active=False,
                 comps=[comp("AudioSource", clip="giljotinLever", playOnAwake=True, spatialBlend=1)]),
            figure("Hagwen", ["HagwenLooking", "HagwenPullGiljotin"], pos=(gx + 1.2, gy, gz), rot=(0, -90, 0)),
        ]),
    ])]


def arm_clip(name, length, keys_l, keys_r, wrap="clamp"):
    curve = lambda path, keys: {"path": path, "property": "rotation", "keys": keys}
    return {"name": name, "length": length, "wrap": wrap,
            "curves": [curve("ArmL", keys_l), curve("ArmR", keys_r)]}


def files():
    clips = [
        # Arms rise over the player, at three times speed in the sequence.
        arm_clip("HagwenEnd", 3, [[0, 0, 0, 0], [3, -150, 0, 0]], [[0, 0, 0, 0], [3, -150, 0, 0]]),
        arm_clip("HagwenLooking", 2, [[0, 0, 0, 0], [1, -20, 0, 10], [2, 0, 0, 0]],
                 [[0, 0, 0, 0], [1, -20, 0, -10], [2, 0, 0, 0]], wrap="loop"),
        arm_clip("HagwenPullGiljotin", 0.9, [[0, -120, 0, 0], [0.9, -20, 0, 0]], [[0, -120, 0, 0], [0.9, -20, 0, 0]]),
        # once, not clamp: the house's guillotine plays it on every pull of its lever, and a clip
        # still playing is not rewound; the blade rests where the fall left it
        {"name": "giljotinOn", "length": 0.4, "wrap": "once",
         "curves": [{"path": "Blade", "property": "position", "keys": [[0, 0, 2.2, -0.15], [0.4, 0, 0.35, -0.15]]}]},
    ]
    return {"content/clips/%s.json" % c["name"]: clip_file(c) for c in clips}
