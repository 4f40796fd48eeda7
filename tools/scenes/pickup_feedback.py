"""The gameplay scene's feedback on pick-ups and hits: a pop and a sound where an item is taken, numbers that
fly to the HUD text whose total changed, and a flash on an animal the horse hits. None of it changes a
level's progress; the behaviours only answer events the level raises.

gameplay_scene.py calls add(nodes) once, on the scene's top-level nodes:
  /PickupFeedback/Pops     inactive pop templates (a copy of the item's look that grows and fades)
  /PickupFeedback/Sounds   the pick-up and hit sounds
  /PickupFeedback/Cues     one PickupCue per kind of item, one StatCue per stat of the HUD
  /Canvas/FlyingNumbers    inactive number templates, just above the HUD and below the dialogs
and every enemy animal gets a HitFlash, every HUD text a number flies to a HudPulse.
"""
from scene_builders import mesh, node

CONTROLLER = "GameplayHandlerScript"
POPS = "/PickupFeedback/Pops"
SOUNDS = "/PickupFeedback/Sounds"
NUMBERS = "/Canvas/FlyingNumbers"

# kind (as the level names it), pop look (model, material, scale, spark colour, growth: big things grow less),
# sound clip (None: the level's own coin sound already plays), number template and words (None: no number)
PICKUPS = [
    ("Coin", ("coin", "CoinGlow", 1.0, "#ffe27a", 2.0), None, ("Goal", "+1")),
    ("Checkpoint", ("checkpoint", "CheckpointGlow", 1.0, "#9ff4ff", 1.5), None, ("Goal", "+1")),
    ("Ghost", ("ghost", "GhostGlow", 1.0, "#e2d4ff", 1.5), "ghost_pick", ("Goal", "+1")),
    ("Plant", ("plant", "PlantGreen", 1.2, "#b8f58a", 2.0), "plant_pick", None),
    ("power", ("power", "PowerGlow", 1.0, "#ffb0f4", 1.8), "power_pick", None),
    ("Tutorial", ("checkpoint", "CheckpointGlow", 1.0, "#9ff4ff", 1.5), "step", ("Goal", "+1")),
]

# The HUD's goal lines a pick-up's "+1" flies to: the first one shown. A level's first line counts its coins,
# spirits or markers; where coins and checkpoints both show, the checkpoints are the second. Lines the scene
# does not have are left out; with none shown the number floats up over the item.
GOAL_LINE = "/Canvas/HUD/GoalLines/Line{}/Value"
GOAL_TARGETS = {"Coin": [0], "Checkpoint": [1, 0], "Ghost": [0], "Tutorial": [0]}

# stat, number template, the controller's field that names its HUD text, suffix, canvas offset from the horse
STATS = [
    ("Health", "Health", "HealthText", "", (-120, 10)),
    ("Stamina", "Stamina", "StaminaText", "", (-60, 50)),
    ("Experience", "Experience", "ExpereienceText", " XP", (0, -20)),
    ("Cash", "Cash", "CashText", "", (60, 50)),
    ("Diamond", "Diamond", "DiamondText", "", (120, 10)),
]

# Strong colours, each its HUD line's own, so that a number reads on snow as on grass.
NUMBER_COLOURS = {"Goal": "#ffe14d", "Health": "#ff4f4f", "Stamina": "#ff9f1a", "Experience": "#3d8bff",
                  "Cash": "#ffc21a", "Diamond": "#1fd0f0"}


def pop_template(kind, look):
    """A copy of the item's look with a burst of sparks round it, growing and fading as one."""
    model, material, scale, sparks, growth = look
    return node(f"{kind}Pop", [{"type": "PickupPop", "seconds": 0.5, "growth": growth, "rise": 0.5}], [
        node("Look", [mesh(model=model, material=material)], scale=[scale, scale, scale], layer=6),
        node("Sparks", [mesh(model="sparkle_burst", material="SparkGlow", color=sparks)], layer=6)],
        active=False, layer=6)


def number_template(name):
    return node(f"{name}Number", [
        {"type": "UiRect", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0.5, 0.5], "position": [0, 0],
         "size": [220, 64]},
        {"type": "Text", "text": "+1", "fontSize": 40, "color": NUMBER_COLOURS[name]},
        {"type": "FlyingNumber", "seconds": 0.9}], active=False)


def cues(controller, paths):
    out = []
    for kind, _, clip, number in PICKUPS:
        cue = {"type": "PickupCue", "kind": kind, "pop": f"{POPS}/{kind}Pop"}
        if clip:
            cue["sound"] = f"{SOUNDS}/{kind}Sound"
        if number:
            cue.update({"number": f"{NUMBERS}/{number[0]}Number", "label": number[1]})
            targets = [GOAL_LINE.format(i) for i in GOAL_TARGETS.get(kind, []) if GOAL_LINE.format(i) in paths]
            if targets:
                cue["targets"] = targets
        out.append(node(f"{kind}Cue", [cue]))
    for stat, template, field, suffix, offset in STATS:
        cue = {"type": "StatCue", "stat": stat, "number": f"{NUMBERS}/{template}Number", "origin": "/Player",
               "target": controller[field], "offset": list(offset)}
        if suffix:
            cue["suffix"] = suffix
        out.append(node(f"{stat}Cue", [cue]))
    return out


def sounds():
    out = [node(f"{kind}Sound", [{"type": "AudioSource", "clip": clip}]) for kind, _, clip, _ in PICKUPS if clip]
    out.append(node("HitSound", [{"type": "AudioSource", "clip": "hit", "volume": 0.8}]))
    return out


def walk(item, path=""):
    """Every node below item, with its scene path."""
    for child in item.get("children", []):
        at = f"{path}/{child['name']}" if "name" in child else path
        yield child, at
        yield from walk(child, at)


def add(nodes):
    """Adds the feedback to the scene's top-level nodes, in place."""
    top = {n["name"]: n for n in nodes}
    controller = next(c for c in top["GameManager"]["components"] if c["type"] == CONTROLLER)
    paths = {path for _, path in walk({"children": nodes})}
    nodes.append(node("PickupFeedback", children=[
        node("Pops", children=[pop_template(kind, look) for kind, look, _, _ in PICKUPS]),
        node("Sounds", children=sounds()),
        node("Cues", children=cues(controller, paths))]))

    layer = node("FlyingNumbers", [{"type": "UiRect", "anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]}],
                 [number_template(name) for name in NUMBER_COLOURS])
    canvas = top["Canvas"]["children"]
    names = [c.get("name") for c in canvas]
    canvas.insert(names.index("HUD") + 1 if "HUD" in names else len(canvas), layer)

    targets = {controller[field] for _, _, field, _, _ in STATS}
    targets |= {GOAL_LINE.format(i) for lines in GOAL_TARGETS.values() for i in lines}
    for item, path in walk({"children": nodes}):
        types = [c.get("type") for c in item.get("components", [])]
        if "EnemyScript" in types:
            item["components"].append({"type": "HitFlash", "sound": f"{SOUNDS}/HitSound"})
        if path in targets and "Text" in types:
            item["components"].append({"type": "HudPulse"})
    return nodes
