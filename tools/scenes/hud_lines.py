"""The campaign HUD's goal lines and race countdown, the pace button's label, the tutorial's hints and the
dialog texts that say why a run failed and where the complete dialog's button leads. gameplay_scene.py calls
apply() on its top-level nodes once they are built; this module adds to them and rewires a few fields."""

CONTROLLER = "/GameManager"
HUD = "/Canvas/HUD"
# The behaviours sit on a node of their own: on a widget's node a behaviour makes the widget catch the pointer.
LOGIC = "/CampaignHud"
LINES = 3  # the most goal lines a level shows (level 7: coins and checkpoints; a spare)


def _rect(position, size, anchor=(0, 0), pivot=None):
    return {"type": "UiRect", "anchorMin": list(anchor), "anchorMax": list(anchor),
            "pivot": list(pivot if pivot is not None else anchor), "position": list(position), "size": list(size)}


def _text(words, size, color="#ffffff"):
    return {"type": "Text", "text": words, "fontSize": size, "color": color}


def _label(name, words, position, size, font, color="#ffffff", anchor=(0, 0), pivot=None, active=True):
    out = {"name": name, "components": [_rect(position, size, anchor, pivot), _text(words, font, color)]}
    if not active:
        out["active"] = False
    return out


def _find(nodes, path):
    """The node at `path` ("/A/B") among the top-level nodes; KeyError when the scene lacks it."""
    parts = path.strip("/").split("/")
    here = {"children": nodes}
    for part in parts:
        here = next((c for c in here.get("children", []) if c.get("name") == part), None)
        if here is None:
            raise KeyError(path)
    return here


def _component(node, kind):
    return next(c for c in node["components"] if c["type"] == kind)


def _goal_line(i):
    """One line of the goal panel under the top bar: caption and value; LevelHud fills and shows it."""
    return {"name": f"Line{i}", "active": False,
            "components": [_rect((0, 40 * i), (300, 36)), {"type": "Image", "color": "#1c2333d0",
                                                           "raycastTarget": False}],
            "children": [_label("Caption", "", (10, 0), (140, 36), 20, "#c8d2e6"),
                         _label("Value", "", (150, 0), (140, 36), 24)]}


def _logic(nodes):
    """The components of the node that carries this module's behaviours, made on first use."""
    name = LOGIC.strip("/")
    holder = next((n for n in nodes if n.get("name") == name), None)
    if holder is None:
        holder = {"name": name, "components": []}
        nodes.append(holder)
    return holder["components"]


def _hud(nodes):
    hud = _find(nodes, HUD)
    # The kill counter shows only on the hunts, where its count is of animals.
    _component(_find(nodes, f"{HUD}/Kills/Caption"), "Text")["text"] = "Animals"
    hud["children"].append({"name": "GoalLines", "components": [_rect((40, 104), (300, 40 * LINES))],
                            "children": [_goal_line(i) for i in range(LINES)]})
    # The race count, big in the middle of the view while it runs; above the fade the level opens with.
    canvas = _find(nodes, "/Canvas")["children"]
    fade = next(i for i, child in enumerate(canvas) if child["name"] == "BlackImg")
    canvas.insert(fade + 1, _label("Countdown", "", (0, -60), (400, 200), 120, "#f2c230", anchor=(0.5, 0.5),
                                   active=False))
    _logic(nodes).extend([
        {"type": "LevelHud", "Handler": CONTROLLER, "Player": "/Player", "killPanel": f"{HUD}/Kills",
         "lines": [f"{HUD}/GoalLines/Line{i}" for i in range(LINES)]},
        {"type": "RaceCountdown", "Handler": CONTROLLER, "countText": "/Canvas/Countdown", "horse": "/Player"}])


def _pace_button(nodes):
    button = _find(nodes, "/Canvas/GameplayButtons/RunBtn")
    path = "/Canvas/GameplayButtons/RunBtn"
    # Levels open at a trot or a gallop: the first press always walks.
    _component(_find(nodes, f"{path}/Label"), "Text")["text"] = "Walk"
    button["children"].append(_label("Gait", "", (0, -10), (150, 28), 18, "#dfe8ff", anchor=(0.5, 1),
                                     pivot=(0.5, 1)))
    button["components"].append({"type": "RunButtonLabel", "Handler": CONTROLLER, "label": f"{path}/Label",
                                 "gait": f"{path}/Gait"})


def _tutorial(nodes):
    path = "/Canvas/Tutorial"
    _component(_find(nodes, f"{path}/Hint2"), "Text")["text"] = "Press Walk (Shift) to slow down"
    # The power is the tutorial's last step: its button waits for the text that asks for it.
    _find(nodes, f"{path}/PowerBtn")["active"] = False
    _logic(nodes).append(
        {"type": "TutorialHints", "walkHint": f"{path}/Hint1", "runHint": f"{path}/Hint2",
         "jumpHint": f"{path}/Hint3", "powerButton": f"{path}/PowerBtn", "text": f"{path}/TutorialText"})


def _dialogs(nodes):
    panel = _find(nodes, "/Canvas/FailDialog/Panel")
    hint = _find(nodes, "/Canvas/FailDialog/Panel/Hint")
    _component(hint, "UiRect")["position"] = [0, 196]
    _component(hint, "Text").update({"fontSize": 26, "color": "#c8d2e6"})
    panel["children"].insert(1, _label("Reason", "", (0, 116), (580, 70), 32, anchor=(0.5, 0), pivot=(0.5, 0)))
    controller = _component(_find(nodes, CONTROLLER), "GameplayHandlerScript")
    controller["FailReasonText"] = "/Canvas/FailDialog/Panel/Reason"
    controller["NextBtnText"] = "/Canvas/CompleteDialog/Panel/NextBtn/Label"


def _rivals(nodes):
    """Every race rival waits for the countdown."""
    def walk(node):
        for component in node.get("components", []):
            if component.get("type") == "RivalRunner":
                component["countdown"] = LOGIC
        for child in node.get("children", []):
            walk(child)
    for top in nodes:
        walk(top)


def apply(nodes):
    _hud(nodes)
    _pace_button(nodes)
    _tutorial(nodes)
    _dialogs(nodes)
    _rivals(nodes)
