#!/usr/bin/env python3
"""Writes content/scenes/Gameplay.json, the campaign scene: ten levels over three environments, the player
horse, the HUD, the dialogs and the play controls. The scene is long and regular, so it is kept here as code;
edit this file and run it (python3 tools/scenes/gameplay_scene.py) rather than editing the JSON by hand.

Level node layout (the level controller addresses children by index; the names come from levels.json, the
level table the game shares with this file):
  0 Start    hidden when play begins
  1 Targets  its child count is the kill target; enemy groups, rivals, pickups, tutorial steps
  2 Course   coins, checkpoints and finish triggers that do not count as targets
  3 Scenery  the level's own props
  4 Route (level 3: race route points) or Destination (level 4: shown after the third ghost)
"""
import json
import math
import pathlib
import sys

import hud_lines
import pickup_feedback
from scene_builders import dump, mesh, node
import solid_world

ROOT = pathlib.Path(__file__).resolve().parents[2]
OUT = ROOT / "content" / "scenes" / "Gameplay.json"
TABLE = json.loads((pathlib.Path(__file__).resolve().parent / "levels.json").read_text())
PARTS = TABLE["parts"]
LEVELS = {row["level"]: row for row in TABLE["levels"]}


def goal(n):
    return LEVELS[n]["goal"]

CONTROLLER = "/GameManager"
HANDLER = "GameplayHandlerScript"
WATER_SCROLL = 0.01  # texture offset units a second: ripples drift slowly across the water


# --- small builders -------------------------------------------------------------------------------------


def rect(position=(0, 0), size=(0, 0), anchor=(0, 0), pivot=None, stretch=False):
    if stretch:
        return {"type": "UiRect", "anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]}
    return {"type": "UiRect", "anchorMin": list(anchor), "anchorMax": list(anchor),
            "pivot": list(pivot if pivot is not None else anchor), "position": list(position), "size": list(size)}


def image(color, raycast=True, fill=None, sprite=None):
    out = {"type": "Image", "color": color}
    if not raycast:
        out["raycastTarget"] = False
    if fill is not None:
        out["fillAmount"] = fill
    if sprite:
        out["sprite"] = sprite
    return out


def text(words, size=28, color="#ffffff"):
    return {"type": "Text", "text": words, "fontSize": size, "color": color}


def call(operation, *args, target=CONTROLLER, cls=HANDLER):
    return {"target": target, "class": cls, "operation": operation, "args": list(args)}


def set_active(path, shown):
    return {"target": path, "class": "Node", "operation": "SetActive", "args": [shown]}


def button(name, words, position, size, color, clicks, anchor=(0, 0), pivot=None, font=30, active=True):
    out = node(name, [rect(position, size, anchor, pivot), image(color), {"type": "Button", "onClick": clicks}],
               [node("Label", [rect(stretch=True), text(words, font)])])
    if not active:
        out["active"] = False
    return out


def label(name, words, position, size, font=28, color="#ffffff", anchor=(0, 0), pivot=None):
    return node(name, [rect(position, size, anchor, pivot), text(words, font, color)])



def box(size, center=(0, 0, 0), trigger=False, enabled=True):
    out = {"type": "BoxCollider", "center": list(center), "size": list(size)}
    if trigger:
        out["isTrigger"] = True
    if not enabled:
        out["enabled"] = False
    return out


def marker(color, enabled=False, icon="dot"):
    return {"type": "MinimapMarker", "enabled": enabled, "color": color, "icon": icon}


def at(position, y=0.0):
    return [position[0], y, position[1]]


def prop(prefab, name, position, yaw=0.0, scale=None):
    out = {"prefab": prefab, "name": name, "position": at(position)}
    if yaw:
        out["euler"] = [0, yaw, 0]
    if scale:
        out["scale"] = [scale, scale, scale]
    return out


# --- pickups and triggers -------------------------------------------------------------------------------

def coin(name, position):
    return node(name, [mesh(model="coin", material="CoinGlow"), box((1.2, 1.6, 1.2), (0, 0.2, 0), trigger=True)],
                tag="Coin", position=at(position, 1.0), layer=6)


def checkpoint(name, position, yaw=0.0):
    return node(name, [mesh(model="checkpoint", material="CheckpointGlow"),
                       box((4.0, 3.0, 1.0), (0, 1.5, 0), trigger=True), marker("#35d0e8", True, "ring")],
                tag="Checkpoint", position=at(position), euler=[0, yaw, 0], layer=6)


def finish(name, position, yaw=0.0, active=True):
    out = node(name, [mesh(model="finish_gate", material="FinishBanner"),
                      box((6.0, 4.0, 1.5), (0, 2.0, 0), trigger=True), marker("#f2c230", True, "flag")],
               tag="Complete", position=at(position), euler=[0, yaw, 0], layer=6)
    if not active:
        out["active"] = False
    return out


def pickup(name, tag, model, material, position, active=True):
    out = node(name, [mesh(model=model, material=material), box((2.0, 2.0, 2.0), (0, 0.8, 0), trigger=True),
                      marker("#b28cff", True, "star")],
               tag=tag, position=at(position, 0.2), layer=6)
    if not active:
        out["active"] = False
    return out


def beacon(name, position, color="#f2c230"):
    """A tall glowing post that shows the player where a level begins."""
    return node(name, [mesh(shape="cylinder", color=color)], position=at(position, 2.0), scale=[0.4, 4.0, 0.4])


# --- enemy animals (the level's wanderers; each group: child 0 the animal, child 1 its waypoints) -------------

ENEMY_LOOK = {
    "Rabbit": ("rabbit", "FurRabbit", 0.8),
    "Fox": ("fox", "FurFox", 1.0),
    "Deer": ("deer", "FurDeer", 1.0),
    "Ibex": ("ibex", "FurIbex", 1.0),
    "Sheep": ("sheep", "FurSheep", 1.0),
    "Bear": ("bear", "FurBear", 1.2),
    "Moose": ("moose", "FurMoose", 1.2),
    "Pig": ("pig", "FurPig", 0.9),
}


ENEMY_KINDS = ["Rabbit", "Fox", "Deer", "Ibex", "Sheep", "Bear", "Moose", "Pig"]  # the AnimalTyp numbers


def enemy_group(parent, name, kind, home, spread=6.0):
    """An enemy animal under `parent` (a path): child 0 the animal, child 1 its waypoints."""
    model, material, scale = ENEMY_LOOK[kind]
    points = [node(f"P{i}", [mesh(shape="sphere", color="#ffffff80")],
                   position=at((home[0] + spread * math.cos(i * 2.1), home[1] + spread * math.sin(i * 2.1))),
                   scale=[0.3, 0.3, 0.3])
              for i in range(3)]
    animal = node(kind, [mesh(model=model, material=material),
                         {"type": "Animator", "parameters": ["Moving", "Fighting", "Attack", "Dead"]},
                         box((1.4, 1.6, 2.2), (0, 0.8, 0)),
                         {"type": "EnemyScript", "AnimalTyp": ENEMY_KINDS.index(kind),
                          "HealthBar": f"{parent}/{name}/{kind}/HealthBar"},
                         {"type": "AnimalAttack", "kind": kind}],
                  [node("HealthBar", [image("#d64545", raycast=False)], position=[0, 2.4, 0])],
                  position=at(home), scale=[scale, scale, scale], layer=9)
    return node(name, [marker("#e85a4a", False, "paw")], [animal, node("Waypoints", children=points, active=False)])


# --- environments ---------------------------------------------------------------------------------------

def scatter(prefab, prefix, count, radius, seed, inner=25.0):
    """Props spread over a ring; none within 10 of a spawn point, so no level opens behind a tree."""
    out = []
    for i in range(count):
        angle = (i * 137.508 + seed * 31) * math.pi / 180.0
        r = inner + (radius - inner) * (((i * 7919 + seed * 104729) % 1000) / 1000.0)
        x, z = round(r * math.cos(angle), 2), round(r * math.sin(angle), 2)
        if any(math.hypot(x - sx, z - sz) < 10 for sx, sz, _ in SPAWNS):
            continue
        out.append(prop(prefab, f"{prefix}{i + 1}", (x, z), yaw=(i * 53) % 360,
                        scale=round(0.8 + ((i * 37) % 60) / 100.0, 2)))
    return out


def environment(name, ground, trees, tree_prefab, rocks, seed, extras=()):
    children = [node("Ground", [mesh(shape="plane", material=ground), box((1, 0.1, 1), (0, -0.05, 0))],
                     scale=[240, 1, 240])]
    # The courses lie within about 60 of the centre: the woods ring them, a few trees stand inside.
    children.append(node("Trees", children=scatter(tree_prefab, "Tree", trees, 115, seed, inner=62) +
                         scatter(tree_prefab, "Grove", 8, 55, seed + 7, inner=30)))
    children.append(node("Rocks", children=scatter("Rock", "Rock", rocks, 100, seed + 3, inner=18)))
    children.extend(extras)
    return node(name, children=children, active=False)


def water_surface():
    """The behaviours of an open water surface: its ripples drift, and it raises the water event."""
    return [{"type": "textureoffset", "scrollSpeed": WATER_SCROLL}, {"type": "WaterHandlerScript"}]


def meadow():
    flowers = [node(f"Flowers{i}", [mesh(shape="sphere", color=c)], position=at(p, 0.12), scale=[0.6, 0.25, 0.6])
               for i, (p, c) in enumerate([((12, 8), "#f2d94e"), ((-14, 10), "#e86fa0"), ((20, -16), "#ffffff"),
                                           ((-22, -12), "#f2d94e"), ((30, 24), "#e86fa0"), ((-6, 34), "#ffffff")])]
    pond = node("Pond", [mesh(shape="cylinder", material="Water"), *water_surface()], position=[-30, 0.02, 28],
                scale=[14, 0.04, 10])
    hay = [prop("HayBale", f"Hay{i}", p) for i, p in enumerate([(16, -30), (18, -28), (-34, -20)])]
    return environment("Meadow", "GrassMeadow", 36, "Tree", 14, 1, [node("Flowers", children=flowers), pond,
                                                                 node("Hay", children=hay)])


def snowfield():
    drifts = [node(f"Drift{i}", [mesh(shape="sphere", material="SnowField")], position=at(p, -0.4),
                   scale=[s, 1.4, s * 0.7]) for i, (p, s) in enumerate([((20, 30), 9), ((-26, 18), 12),
                                                                         ((34, -22), 10), ((-18, -36), 8)])]
    ice = node("FrozenLake", [mesh(shape="cylinder", material="Ice")], position=[28, 0.02, 6], scale=[16, 0.04, 12])
    return environment("Snowfield", "SnowField", 40, "PineTree", 18, 5, [node("Drifts", children=drifts), ice])


def forest():
    logs = [node(f"Log{i}", [mesh(shape="cylinder", material="Wood"), box((1, 1, 1))], position=at(p, 0.35),
                 euler=[90, yaw, 0], scale=[0.7, 3.0, 0.7])
            for i, (p, yaw) in enumerate([((14, 22), 30), ((-20, 26), 80), ((26, -18), 140), ((-30, -8), 10)])]
    leaves = [node(f"Leaves{i}", [mesh(shape="sphere", material="LeavesAutumn")], position=at(p, 0.05),
                   scale=[5, 0.1, 4]) for i, p in enumerate([(8, 12), (-12, -16), (24, 4), (-4, 30), (30, -30)])]
    return environment("Forest", "ForestFloor", 48, "AutumnTree", 16, 9, [node("Logs", children=logs),
                                                                        node("FallenLeaves", children=leaves)])


# --- the ten levels -------------------------------------------------------------------------------------

SPAWNS = [  # (x, z, yaw): where the horse stands as each level opens
    (0, -40, 0), (-10, -36, 20), (-40, -40, 45), (0, -30, 0), (-30, -30, 30),
    (0, -40, 0), (20, -40, -20), (-40, -40, 45), (0, -30, 0), (-40, -40, 45),
]

OBJECTIVES = [
    "Learn the ropes: follow the glowing markers, jump through the checkpoint and finish the tutorial.",
    "Collect 5 coins or reach the checkpoint - or pick up the power stone hidden in the meadow.",
    "Race the rival horse through the meadow. Reach the finish line before it does!",
    "Find the 3 lost spirits in the snow, carry them in your jaw, then reach the glowing shrine.",
    "Gallop through 5 checkpoints in the snow, or reach the finish line.",
    "Defend the snowfield: defeat the two foxes, the ibex and the moose - or pass 2 checkpoints.",
    "Collect 10 coins or pass 4 checkpoints (coins count toward them too) - or defeat the deer, the pig and "
    "the rabbit.",
    "Race your rival through the autumn forest and reach the finish first!",
    "Pass 3 checkpoints while the bear, the wild sheep and the pig defend the forest - or defeat them all.",
    "The final race across the meadow: beat the champion horse to the finish line!",
]


def level_start_group(n):
    sx, sz, _ = SPAWNS[n - 1]
    return node(PARTS[0], [], [beacon("Beacon", (sx + 4, sz + 4)), beacon("Beacon2", (sx - 4, sz + 4))])


def rival(position, yaw, route):
    """The race rival: a horse named "AI" whose child 0 is the marker over it during the race."""
    return node("AI", [mesh(model="horse", material="CoatGrey"),
                       {"type": "Animator", "parameters": ["Walk", "Trot", "Gallop", "Jump"]},
                       {"type": "AnimalLocomotion", "walkSpeed": 1.6, "trotSpeed": 4.0, "gallopSpeed": 7.4,
                        "playerInput": False},
                       {"type": "PlayerHandlerScript", "Handler": CONTROLLER},
                       {"type": "RivalRunner", "Handler": CONTROLLER, "route": route},
                       box((0.8, 1.8, 2.2), (0, 0.9, 0))],
                [node("Marker", [mesh(shape="sphere", color="#e85a4a")], position=[0, 3.0, 0],
                      scale=[0.4, 0.4, 0.4], active=False)],
                position=at(position), euler=[0, yaw, 0], layer=10)


def race_route(points, name="Route"):
    return node(name, children=[node(f"R{i}", position=at(p)) for i, p in enumerate(points)])


# Wanderers that are not the level's targets: they can hurt the horse on every level. On levels that count
# kills they sit at the end of the target group, which then holds more children than animals, so killing them
# never completes the level by itself; on levels 2 and 4, which never complete from kills, they are scenery.
EXTRA_ENEMIES = {1: ("Rabbit", (14, -12)), 2: ("Fox", (26, -6)), 3: ("Deer", (-6, -2)), 4: ("Ibex", (-20, 24)),
                 5: ("Moose", (10, 16)), 8: ("Pig", (10, -6)), 10: ("Sheep", (-10, 4))}


def level_children(n):
    sx, sz, _ = SPAWNS[n - 1]
    T = f"/Levels/Level{n}/{PARTS[1]}"
    targets, course, scenery, extra = [], [], [], None
    if n == 1:
        steps = [(0, -32), (8, -22), (0, -10), (-8, 2)]
        crates = [node(f"Crate{i}", [mesh(shape="cube", material="Wood"), box((1, 1, 1)),
                                     {"type": "Rigidbody", "isKinematic": True, "mass": 2}],
                       position=at((-8 + (i % 2) * 1.1, 6), 0.5 + (i // 2) * 1.05)) for i in range(4)]
        targets = [node("Step1", children=[pickup("1", "Tutorial", "checkpoint", "CheckpointGlow", steps[0])]),
                   node("Step2", children=[pickup("2", "Tutorial", "checkpoint", "CheckpointGlow", steps[1])],
                        active=False),
                   node("Step3", children=[pickup("3", "Tutorial", "checkpoint", "CheckpointGlow", steps[2])],
                        active=False),
                   node("Step4", children=[node("Crates", children=crates),
                                           pickup("4", "Tutorial", "finish_gate", "FinishBanner", steps[3])],
                        active=False)]
        scenery = [prop("Fence", f"Fence{i}", (-6 + 3 * i, -26)) for i in range(5)]
    elif n == 2:
        targets = [node("Coins", children=[coin(f"Coin{i}", (-10 + 4 * i, -24 + 3 * i)) for i in range(5)]),
                   pickup("PowerStone", "power", "power", "PowerGlow", (24, 10), active=False),
                   checkpoint("Checkpoint", (-4, 20))]
        scenery = [prop("HayBale", "Hay1", (6, -30)), prop("HayBale", "Hay2", (-16, -14))]
    elif goal(n) == "Race":
        route = {3: [(-20, -20), (0, 0), (20, 20), (40, 40)], 8: [(-20, -24), (0, -4), (16, 20), (36, 42)],
                 10: [(-22, -18), (0, 6), (24, 22), (44, 44)]}[n]
        route_path = f"/Levels/Level{n}/{PARTS[4]}" if n == 3 else f"/Levels/Level{n}/{PARTS[2]}/RivalRoute"
        targets = [rival((sx + 3, sz), SPAWNS[n - 1][2], route_path)]
        course = [finish("Finish", route[-1], yaw=45)]
        if n != 3:
            course.append(race_route(route, "RivalRoute"))
        scenery = [prop("Fence", f"Rail{i}", (route[i][0] - 4, route[i][1] + 4), yaw=45) for i in range(len(route))]
        if n == 3:
            extra = race_route(route, PARTS[4])
    elif n == 4:
        spirits = [pickup(f"Ghost{i}", "Ghost", "ghost", "GhostGlow", p) for i, p in
                   enumerate([(-24, 10), (22, 4), (4, 30)])]
        targets = [node("Spirits", children=[node("Glow", [mesh(shape="sphere", color="#b28cff40")],
                                                  position=[0, 8, 0], scale=[2, 2, 2]),
                                             node("Ghosts", children=spirits, active=False)])]
        extra = node("Destination", children=[
            node("Shrine", [mesh(model="power", material="GhostGlow")], position=[0, 0, 44]),
            finish("Finish", (0, 46), active=False)], active=False)
    elif n == 5:
        targets = [node("Checkpoints", children=[checkpoint(f"Checkpoint{i}", (-24 + 12 * i, -14 + 10 * i), 20)
                                                 for i in range(5)]),
                   finish("Finish", (36, 40), yaw=30, active=False)]
    elif n == 6:
        targets = [enemy_group(T, "FoxPack", "Fox", (-20, 0)), enemy_group(T, "FoxPack2", "Fox", (18, -6)),
                   enemy_group(T, "IbexRidge", "Ibex", (-14, 24)), enemy_group(T, "MooseBog", "Moose", (22, 26))]
        course = [checkpoint("Checkpoint1", (0, -12)), checkpoint("Checkpoint2", (0, 18))]
        # A ledge at the far end of the snowfield: jumping down it swaps the horse's model.
        scenery = [node("JumpStop", [box((4, 2, 2), (0, 1, 0), trigger=True)], tag="JumpStop", position=[40, 0, 40]),
                   node("Ledge", [mesh(shape="cube", material="SnowField"), box((1, 1, 1))], position=[44, 0.6, 44],
                        scale=[6, 1.2, 6])]
    elif n == 7:
        targets = [enemy_group(T, "DeerGlade", "Deer", (-22, 6)), enemy_group(T, "PigWallow", "Pig", (20, 0)),
                   enemy_group(T, "RabbitWarren", "Rabbit", (0, 26))]
        course = ([coin(f"Coin{i}", (20 + 2 * (i % 5) - 26, -28 + 6 * i)) for i in range(10)] +
                  [checkpoint(f"Checkpoint{i}", p) for i, p in enumerate([(-12, -10), (12, 6), (-8, 20), (14, 34)])])
        # Herbs of the forest floor, picked into the jaw; they are no goal.
        scenery = [pickup(f"Plant{i}", "Plant", "plant", "PlantGreen", p) for i, p in enumerate([(-18, -20), (24, 14)])]
    elif n == 9:
        targets = [enemy_group(T, "BearDen", "Bear", (-18, 12)), enemy_group(T, "SheepFold", "Sheep", (20, 4)),
                   enemy_group(T, "PigWallow", "Pig", (4, 30))]
        course = [checkpoint(f"Checkpoint{i}", p) for i, p in enumerate([(0, -14), (-10, 8), (12, 22)])]
    if n in EXTRA_ENEMIES:
        kind, home = EXTRA_ENEMIES[n]
        if not LEVELS[n]["kills_complete"]:
            scenery.append(enemy_group(f"/Levels/Level{n}/{PARTS[3]}", "Wild" + kind, kind, home))
        else:
            targets.append(enemy_group(T, "Wild" + kind, kind, home))
    children = [level_start_group(n), node(PARTS[1], children=targets), node(PARTS[2], children=course),
                node(PARTS[3], children=scenery)]
    if extra is not None:
        children.append(extra)
    if goal(n) in ("Tutorial", "CoinsOrCheckpoints", "Hunt"):
        children[1]["active"] = False  # shown when play begins; the other levels show parts of theirs
    if n == 2:
        children[1]["components"] = [marker("#b28cff", False, "star")]
    return node(f"Level{n}", children=children, active=False)


# --- the player horse -------------------------------------------------------------------------------------

# The selected horse's coat (entry n-1 for horse n), as in the stable.
COATS = ["CoatChestnut", "CoatPalomino", "CoatBlack", "CoatGrey", "CoatBay"]


def dressed(name, components, **extra):
    """A model of the player's horse: the selected coat, and the chosen items and hair from the stable."""
    return node(name, components + [{"type": "TextureChangeScript", "mat": COATS}],
                [{"prefab": "HorseItems"}, {"prefab": "HorseHair"}], **extra)


def player():
    body = dressed("Foal", [mesh(model="horse", material="CoatChestnut"),
                            {"type": "Animator", "parameters": ["Walk", "Trot", "Gallop", "Jump", "Food", "isRelax",
                                                                "Fighting", "Attack"]}])
    jaw = node("Jaw", children=[
        node("GhostinJaw", [mesh(model="ghost", material="GhostGlow")], position=[0, 1.4, 1.3],
             scale=[0.4, 0.4, 0.4], active=False),
        node("PlantinJaw", [mesh(model="plant", material="PlantGreen")], position=[0, 1.4, 1.3],
             scale=[0.5, 0.5, 0.5], active=False)])
    grown = dressed("Yearling", [mesh(model="horse", material="CoatChestnut"),
                                 {"type": "Animator", "parameters": ["Walk", "Trot", "Gallop", "Jump"]}],
                    scale=[1.15, 1.15, 1.15], active=False)
    reach = node("Reach", [box((2.4, 2.0, 2.6), (0, 1.0, 1.4), trigger=True)], tag="Player")
    skill = node("Skill", [box((7.0, 2.4, 7.0), (0, 1.2, 0), trigger=True, enabled=False)], tag="SkillCollider")
    return node("Player", [{"type": "AnimalLocomotion", "camera": "/Cam", "gallopSpeed": 9.0},
                           {"type": "PlayerHandlerScript", "PickBtn": "/Canvas/GameplayButtons/PickBtn",
                            "GhostinJaw": "/Player/Jaw/GhostinJaw", "PlantinJaw": "/Player/Jaw/PlantinJaw",
                            "Handler": CONTROLLER, "BlackImg": "/Canvas/BlackImg"},
                           {"type": "PlayerAttack", "Reach": "/Player/Reach", "Skill": "/Player/Skill",
                            "HorseAnimator": "/Player/Foal"},
                           box((0.8, 1.8, 2.2), (0, 0.9, 0)),
                           marker("#3fae49", True, "arrow")],
                [body, jaw, grown, reach, skill], tag="Horse", active=False, layer=10)


def growth_scene():
    """Shown after the intro of levels 2 to 4: the young horse grows on a lit stage, away from the course."""
    model = node("Model", [mesh(model="horse", material="CoatChestnut"), {"type": "UpgradeScript"},
                           {"type": "Animator", "parameters": ["isRelax"]}], scale=[0.5, 0.5, 0.5])
    stage = node("Stage", [mesh(shape="cylinder", material="GrassMeadow")], position=[0, -0.1, 0],
                 scale=[6, 0.2, 6])
    # Turned so that the horse stands left of the objective dialog that is shown over the stage.
    view = node("StageCam", [{"type": "Camera", "isMain": True, "fieldOfView": 40, "farClip": 60,
                              "clearColor": "#2b3a55"}], position=[4.6, 1.5, -4.6], euler=[8, -68, 0])
    return node("UpgradeScene", children=[model, stage, view], position=[500, 0, 500], active=False)


# --- the canvas -----------------------------------------------------------------------------------------

def bar(name, position, color, icon_color, icon_words):
    return node(name, [rect(position, (300, 40)), image("#1c2333d0", raycast=False)], [
        node("Fill", [rect((4, 4), (292, 32)), image(color, raycast=False, fill=1.0)]),
        node("Icon", [rect((-18, -4), (48, 48)), image(icon_color, raycast=False, sprite="round")],
             [node("Glyph", [rect(stretch=True), text(icon_words, 26)])]),
        node("Value", [rect((40, 0), (256, 40)), text("0 / 0", 22)])])


def counter(name, position, icon_color, icon_words, sprite="coin"):
    return node(name, [rect(position, (190, 52)), image("#1c2333d0", raycast=False)], [
        node("Icon", [rect((6, 4), (44, 44)), image(icon_color, raycast=False, sprite=sprite)],
             [node("Glyph", [rect(stretch=True), text(icon_words, 24, "#5a3d00")])]),
        node("Value", [rect((56, 0), (128, 52)), text("0", 30)])])


def hud():
    return node("HUD", [rect(stretch=True)], [
        node("TopBar", [rect((0, 0), (1280, 96)), image("#0e1424a0", raycast=False)]),
        bar("HealthBar", (40, 12), "#e04848", "#e04848", "+"),
        bar("StaminaBar", (40, 56), "#f2c230", "#f2a830", "S"),
        bar("ExperienceBar", (380, 12), "#5aa0f0", "#3a7bd5", "XP"),
        counter("Cash", (720, 20), "#f2c230", "$"),
        counter("Diamond", (920, 20), "#7fe0ff", "D", sprite="diamond"),
        node("Kills", [rect((380, 56), (300, 36)), image("#1c2333d0", raycast=False)], [
            label("Caption", "Targets", (10, 0), (120, 36), 20, "#c8d2e6"),
            label("TargetCount", "0 / 0", (130, 0), (160, 36), 24)]),
        node("Age", [rect((-20, 110), (220, 48), anchor=(1, 0), pivot=(1, 0)), image("#3fae49e0", raycast=False)],
             [label("AgeText", "Foal", (0, 0), (220, 48), 28, anchor=(0, 0))]),
        label("RankText", "", (0, 110), (240, 64), 52, "#f2c230", anchor=(0.5, 0), pivot=(0.5, 0)),
        node("Minimap", [rect((-20, 170), (180, 180), anchor=(1, 0), pivot=(1, 0)), image("#0e1424b0", False,
                                                                                     sprite="round"),
                         {"type": "Minimap", "player": "/Player", "range": 90}]),
    ])


def play_controls():
    return node("GameplayButtons", [rect(stretch=True)], [
        node("Joystick", [rect((170, -170), (240, 240), anchor=(0, 1), pivot=(0.5, 0.5)),
                          image("#ffffff40", sprite="round"),
                          {"type": "OnScreenJoystick", "target": "/Player", "radius": 80}],
             [node("Stick", [rect((120, 120), (100, 100), pivot=(0.5, 0.5)),
                             image("#ffffffa0", raycast=False, sprite="round")])], tag="Joystick"),
        button("RunBtn", "Run", (-40, -40), (150, 150), "#3a7bd5", [call("Run")], anchor=(1, 1), font=34),
        button("JumpBtn", "Jump", (-210, -60), (130, 130), "#3fae49",
               [call("Jump", target="/Player", cls="AnimalLocomotion")], anchor=(1, 1), font=32),
        button("AttackBtn", "Attack", (-60, -210), (130, 130), "#d64545",
               [call("Attack", target="/Player", cls="PlayerAttack")], anchor=(1, 1), font=28),
        button("SkillBtn", "Skill", (-210, -210), (110, 110), "#8a4fd6",
               [call("SkillAttack", target="/Player", cls="PlayerAttack")], anchor=(1, 1), font=26),
        button("PickBtn", "Pick", (-360, -230), (130, 90), "#b28cff",
               [call("PickBtnClicked", target="/Player", cls="PlayerHandlerScript")], anchor=(1, 1), font=30,
               active=False),
        button("PauseBtn", "II", (-20, 22), (84, 52), "#1c2333", [call("PauseBtnClicked")], anchor=(1, 0),
               font=32),
    ], active=False)


def dim(name="Dim"):
    return node(name, [rect(stretch=True), image("#000000a8")])


def dialog(name, title, title_color, body, buttons, panel_color="#1f2a44", active=False):
    panel = node("Panel", [rect((0, 0), (640, 420), anchor=(0.5, 0.5), pivot=(0.5, 0.5)),
                           image(panel_color, sprite="rounded")],
                 [label("Title", title, (0, 24), (600, 64), 48, title_color, anchor=(0.5, 0), pivot=(0.5, 0))] +
                 body + buttons)
    out = node(name, [rect(stretch=True)], [dim(), panel])
    if not active:
        out["active"] = False
    return out


def dialog_button(name, words, x, color, clicks, y=-36, width=240):
    return button(name, words, (x, y), (width, 84), color, clicks, anchor=(0.5, 1), pivot=(0.5, 1), font=34)


def dialogs():
    objective = dialog("ObjectiveDialog", "Your goal", "#f2c230",
                       [label("ObjectiveText", "", (0, 110), (560, 180), 30, anchor=(0.5, 0), pivot=(0.5, 0))],
                       [dialog_button("OkBtn", "Let's go!", 0, "#3fae49", [call("ObjectiveOkBtnClicked")])],
                       active=True)
    # The intro's child 0 carries the intro line; the controller writes it.
    intro = node("Intro", [rect(stretch=True), image("#0a0f1cf2")], [
        node("Line", [rect((0, -40), (760, 260), anchor=(0.5, 0.5), pivot=(0.5, 0.5)), image("#24304e", sprite="rounded"),
                      text("Hello little foal! Your journey begins today.", 36)]),
        button("OkBtn", "OK", (0, 150), (240, 84), "#3fae49",
               [call("IntroOkBtnClicked"), set_active("/Canvas/Intro", False)], anchor=(0.5, 0.5), pivot=(0.5, 0.5),
               font=34)], active=False)
    pause = dialog("PauseDialog", "Paused", "#ffffff", [
        button("QuestsBtn", "Daily Quests", (0, 110), (300, 70), "#f2a830", [set_active("/Canvas/QuestBoard/Panel", True)],
               anchor=(0.5, 0), pivot=(0.5, 0), font=30)], [
        dialog_button("ResumeBtn", "Resume", -150, "#3fae49", [call("ResumeBtnClicked")], y=-150),
        dialog_button("RestartBtn", "Restart", 150, "#3a7bd5", [call("RestartBtnClicked")], y=-150),
        dialog_button("HomeBtn", "Home", 0, "#e8833a", [call("HomeBtnClicked")])])
    complete = dialog("CompleteDialog", "Level Complete!", "#7ee07e", [
        label("RewardCaption", "Reward", (0, 110), (300, 40), 28, "#c8d2e6", anchor=(0.5, 0), pivot=(0.5, 0)),
        node("Reward", [rect((0, 160), (280, 84), anchor=(0.5, 0), pivot=(0.5, 0)), image("#0e1424c0", False)], [
            node("Coin", [rect((16, 14), (56, 56)), image("#f2c230", raycast=False, sprite="coin")]),
            label("RewardText", "0", (84, 0), (180, 84), 44, "#f2c230")])],
        [dialog_button("NextBtn", "Next", 150, "#3fae49", [call("RestartBtnClicked")]),
         dialog_button("HomeBtn", "Home", -150, "#e8833a", [call("HomeBtnClicked")])])
    fail = dialog("FailDialog", "Level Failed", "#ff7a6a", [
        label("Hint", "Don't give up - try again!", (0, 130), (560, 60), 30, anchor=(0.5, 0), pivot=(0.5, 0))],
        [dialog_button("RetryBtn", "Retry", 150, "#3fae49", [call("RestartBtnClicked")]),
         dialog_button("HomeBtn", "Home", -150, "#e8833a", [call("HomeBtnClicked")])])
    return [objective, intro, pause, complete, fail]


def tutorial():
    """Level 1's overlay; child 2 is the jump hint and child 4 carries the tutorial text."""
    return node("Tutorial", [rect(stretch=True)], [
        label("Hint1", "Drag the stick to walk", (170, -320), (300, 40), 24, anchor=(0, 1), pivot=(0.5, 0.5)),
        label("Hint2", "Press Run to change pace", (0, -120), (400, 40), 24, anchor=(0.5, 1), pivot=(0.5, 0.5)),
        dict(label("Hint3", "Press Jump!", (0, -170), (300, 40), 28, "#f2c230", anchor=(0.5, 1), pivot=(0.5, 0.5)),
             active=False),
        node("Panel", [rect((0, 180), (760, 64), anchor=(0.5, 0), pivot=(0.5, 0)), image("#0e1424c0", False)]),
        label("TutorialText", "Follow the glowing marker.", (0, 180), (760, 64), 30, anchor=(0.5, 0),
              pivot=(0.5, 0)),
        button("PowerBtn", "Power", (0, 260), (170, 84), "#b28cff",
               [call("PowerBtnTutorialClicked", target="/Player", cls="PlayerHandlerScript")], anchor=(0.5, 0),
               pivot=(0.5, 0), font=30),
    ], active=False)


def canvas():
    hit = node("DamageEffect", [rect(stretch=True), image("#d6202040", raycast=False)], active=False)
    black = node("BlackImg", [rect(stretch=True), image("#000000ff", raycast=False)], active=False)
    snow = node("SnowParticals", [mesh(model="snowfall", color="#ffffff")], active=False)
    # The quest board counts kills and distances while it is active; only its panel opens and closes.
    board = {"prefab": "QuestBoard"}
    # The fade darkens the view and its controls; dialogs stay readable above it.
    return node("Canvas", children=[hit, hud(), play_controls(), tutorial(), black] + dialogs() + [board],
                layer=5), snow


# --- sounds ---------------------------------------------------------------------------------------------

SOUNDS = [
    ("GPSound", "gameplay_music", True), ("AngrySound", "angry", False), ("CompleteSound", "success", False),
    ("FailSound", "failure", False), ("CoinSound", "coin", False),
    ("BearAttackSound", "bear_attack", False), ("BearDieSound", "bear_die", False),
    ("DeerAttackSound", "deer_attack", False), ("DeerDieSound", "deer_die", False),
    ("PigAttackSound", "pig_attack", False), ("PigDieSound", "pig_die", False),
    ("FoxAttackSound", "fox_attack", False), ("FoxDieSound", "fox_die", False),
]


def sounds():
    out = []
    for name, clip, loop in SOUNDS:
        source = {"type": "AudioSource", "clip": clip}
        if loop:
            source.update({"loop": True, "playOnAwake": True, "volume": 0.6})
        out.append(node(name, [source]))
    return node("Sounds", children=out)


# --- the controller -------------------------------------------------------------------------------------

def controller():
    fields = {
        "type": HANDLER,
        "Env": ["/Environments/Meadow", "/Environments/Snowfield", "/Environments/Forest"],
        "PauseDialog": "/Canvas/PauseDialog",
        "CompleteDialog": "/Canvas/CompleteDialog",
        "FailDialog": "/Canvas/FailDialog",
        "ObjectiveDialog": "/Canvas/ObjectiveDialog",
        "GameplayButtons": "/Canvas/GameplayButtons",
        "Objectives": OBJECTIVES,
        "HealthText": "/Canvas/HUD/HealthBar/Value",
        "StaminaText": "/Canvas/HUD/StaminaBar/Value",
        "ExpereienceText": "/Canvas/HUD/ExperienceBar/Value",
        "TargetCount": "/Canvas/HUD/Kills/TargetCount",
        "HealthBar": "/Canvas/HUD/HealthBar/Fill",
        "StaminaBar": "/Canvas/HUD/StaminaBar/Fill",
        "ExpereinceBar": "/Canvas/HUD/ExperienceBar/Fill",
        "stamina": 40,
        "CashText": "/Canvas/HUD/Cash/Value",
        "DiamondText": "/Canvas/HUD/Diamond/Value",
        "ObjectiveText": "/Canvas/ObjectiveDialog/Panel/ObjectiveText",
        "RankText": "/Canvas/HUD/RankText",
        "RewardText": "/Canvas/CompleteDialog/Panel/Reward/RewardText",
        "AgeText": "/Canvas/HUD/Age/AgeText",
        "cam": "/MinimapCam",
        "Player": "/Player",
        "LevelsObject": "/Levels",
        "PlayerPos": [f"/SpawnPoints/Spawn{n}" for n in range(1, 11)],
        "ManinCamera": "/Cam",
        "DamageEffect": "/Canvas/DamageEffect",
        "Intro": "/Canvas/Intro",
        "UpgradeScene": "/UpgradeScene",
        "Mat": ["SkyWinter", "SkyDay"],
        "Tutorial": "/Canvas/Tutorial",
        "SnowParticals": "/SnowParticals",
    }
    for name, _, _ in SOUNDS:
        fields[name] = f"/Sounds/{name}"
    return node("GameManager", [fields])


def scene():
    ui, snow = canvas()
    spawns = [node(f"Spawn{n}", position=at((x, z)), euler=[0, yaw, 0]) for n, (x, z, yaw) in enumerate(SPAWNS, 1)]
    # The growth stage comes first so that its camera is the main one while it is shown.
    nodes = [
        growth_scene(),
        node("Cam", [{"type": "Camera", "isMain": True, "fieldOfView": 60, "farClip": 400, "clearColor": "#9cc8ee"},
                     {"type": "OrbitCameraRig", "target": "/Player", "distance": 7, "height": 3,
                      "lookHeight": 1.2}], tag="MainCamera", position=[0, 4, -48]),
        node("MinimapCam", [{"type": "Camera", "fieldOfView": 50, "farClip": 200}], position=[0, 90, 0],
             euler=[90, 0, 0], active=False),
        controller(),
        sounds(),
        node("Environments", children=[meadow(), snowfield(), forest()]),
        snow,
        node("SpawnPoints", children=spawns),
        node("Levels", children=[level_children(n) for n in range(1, 11)]),
        player(),
        ui,
    ]
    solid_world.apply(nodes, TABLE, SPAWNS)  # the world's edges, and room round what the levels ask for
    hud_lines.apply(nodes)
    pickup_feedback.add(nodes)
    return {"render": {"skybox": "SkyDay", "fogColor": [0.8, 0.87, 0.95], "fogDensity": 0.005,
                       "lightDirection": [-0.4, -1, -0.3], "ambient": [0.5, 0.52, 0.55]},
            "nodes": nodes}



if __name__ == "__main__":
    # An argument writes elsewhere: the tests compare that with the committed file.
    target = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else OUT
    target.write_text(dump(scene()) + "\n")
    print(f"wrote {target}")
