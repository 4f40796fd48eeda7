"""The campaign scene's solid world, applied to the finished node tree by gameplay_scene.py.

The props carry their own solid boxes (their prefabs: trunks, rocks, fences, hay), so the horse and the rivals
already stop at them. What the scene adds here:
  - each environment's boundary: a hedge along the edges of its ground, and over it walls too high to jump,
    so neither the horse nor a rival can leave the level; past it, the land goes on for the eye only;
  - room to play: no scattered tree or rock stands on or next to what a level of that environment asks the
    horse to reach (its spawn, pickups, checkpoints, finishes), nor across a rival's line from its start
    through its route, where a rival that steers straight at its next point would be held.
"""
import json
import math
import pathlib

from scene_builders import mesh, node

PREFABS = pathlib.Path(__file__).resolve().parents[2] / "content" / "prefabs"

WALL_HEIGHT = 8.0    # far above any jump, so the edge cannot be jumped
WALL_THICKNESS = 4.0  # past the ground's rim
HEDGE_WIDTH = 1.4     # on the ground, inside its rim
HEDGE_HEIGHT = 1.8
FIELDS_BEYOND = 80.0  # how far the land shown past the hedge reaches
GOAL_CLEARANCE = 4.0  # open ground kept round every place a level sends the horse to
ROUTE_CLEARANCE = 3.0  # open ground kept either side of a rival's line
SCATTERED = ("Trees", "Rocks")  # the environment groups whose props are strewn rather than laid out
GOAL_TAGS = {"Coin", "Checkpoint", "Complete", "Tutorial", "Ghost", "power", "Plant", "JumpStop"}


def boundary(ground, leaves):
    """The walls round `ground` (a plane node of scale [width, 1, depth] centred on its position): along
    each edge a hedge of `leaves` on the ground's rim, so the edge shows, and over it and past the rim
    a solid wall far higher than any jump."""
    gx, gy, gz = ground.get("position", [0, 0, 0])
    width, _, depth = ground["scale"]
    # Across each wall: from the hedge's inner face to WALL_THICKNESS past the rim; its middle, from the rim.
    across = HEDGE_WIDTH + WALL_THICKNESS
    middle = (WALL_THICKNESS - HEDGE_WIDTH) / 2
    hedge_at = -middle - HEDGE_WIDTH / 2  # the hedge's middle, from the wall's
    walls = []
    for name, (dx, dz), along in [("North", (0, 1), width), ("South", (0, -1), width),
                                  ("East", (1, 0), depth), ("West", (-1, 0), depth)]:
        rim = (depth if dz else width) / 2
        length = along + 2 * WALL_THICKNESS if dz else along  # the north and south walls close the corners
        size = [length, WALL_HEIGHT, across] if dz else [across, WALL_HEIGHT, length]
        hedge_size = [along, HEDGE_HEIGHT, HEDGE_WIDTH] if dz else [HEDGE_WIDTH, HEDGE_HEIGHT, along]
        hedge = node("Hedge", [mesh(shape="cube", material=leaves)],
                     position=[dx * hedge_at + 0.0, HEDGE_HEIGHT / 2, dz * hedge_at + 0.0], scale=hedge_size)
        walls.append(node(name, [{"type": "BoxCollider", "center": [0, WALL_HEIGHT / 2, 0], "size": size}],
                          [hedge], position=[gx + dx * (rim + middle), gy, gz + dz * (rim + middle)]))
    return node("Bounds", children=walls)


def fields_beyond(ground):
    """Strips of the ground's own surface round it, past the hedge, with nothing solid: where the camera
    looks over the hedge or swings out past it, the land goes on into the haze instead of ending."""
    gx, gy, gz = ground.get("position", [0, 0, 0])
    width, _, depth = ground["scale"]
    surface = next(c["material"] for c in ground["components"] if c["type"] == "MeshRenderer")
    strips = []
    for name, (dx, dz) in [("North", (0, 1)), ("South", (0, -1)), ("East", (1, 0)), ("West", (-1, 0))]:
        rim = (depth if dz else width) / 2
        scale = [width + 2 * FIELDS_BEYOND, 1, FIELDS_BEYOND] if dz else [FIELDS_BEYOND, 1, depth]
        at = rim + FIELDS_BEYOND / 2
        strips.append(node(name, [mesh(shape="plane", material=surface)],
                           position=[gx + dx * at, gy, gz + dz * at], scale=scale))
    return node("FieldsBeyond", children=strips)


def _prefab_components(name):
    return json.loads((PREFABS / f"{name}.json").read_text())["nodes"][0]["components"]


def prefab_material(name):
    """The material of the prefab's mesh."""
    return next(c["material"] for c in _prefab_components(name) if c["type"] == "MeshRenderer")


def prefab_reach(name):
    """How far the prefab's solid boxes reach sideways from its centre, at scale 1 (half their diagonal)."""
    return max((math.hypot(c["size"][0], c["size"][2]) / 2 + math.hypot(c.get("center", [0, 0, 0])[0],
                                                                       c.get("center", [0, 0, 0])[2])
                for c in _prefab_components(name) if c["type"] == "BoxCollider" and not c.get("isTrigger")),
               default=0.0)


def _yaw_turn(yaw, x, z):
    """(x, z) turned by a yaw of `yaw` degrees about the up axis."""
    c, s = math.cos(math.radians(yaw)), math.sin(math.radians(yaw))
    return x * c + z * s, -x * s + z * c


def _places(tree, at=(0.0, 0.0), yaw=0.0, path=""):
    """(path, node, world x, z) for every node below `tree`, placed through its parents' positions and yaws
    (the level trees hold no scaled parents)."""
    for child in tree.get("children", []):
        px, _, pz = child.get("position", [0, 0, 0])
        dx, dz = _yaw_turn(yaw, px, pz)
        here = (at[0] + dx, at[1] + dz)
        turn = yaw + child.get("euler", [0, 0, 0])[1]
        child_path = f"{path}/{child.get('name', '')}"
        yield child_path, child, here
        yield from _places(child, here, turn, child_path)


def _segment_distance(p, a, b):
    ax, az = b[0] - a[0], b[1] - a[1]
    length = ax * ax + az * az
    t = 0.0 if length == 0 else max(0.0, min(1.0, ((p[0] - a[0]) * ax + (p[1] - a[1]) * az) / length))
    return math.hypot(p[0] - a[0] - t * ax, p[1] - a[1] - t * az)


def _keep_clear(level, spawn):
    """The points and the rival lines of one level that strewn props must leave open."""
    points, lines = [spawn], []
    routes, rivals = {}, []
    for path, item, where in _places(level):
        if item.get("tag") in GOAL_TAGS:
            points.append(where)
        if item.get("name") == "AI":
            rivals.append(where)
        parent = path.rsplit("/", 1)[0]
        if parent.endswith(("/Route", "/RivalRoute")):
            routes.setdefault(parent, []).append(where)
            points.append(where)
    for start in rivals:
        for route in routes.values():
            line = [start] + route
            lines.extend(zip(line, line[1:]))
    return points, lines


def _in_the_way(prop, where, points, lines):
    scale = prop.get("scale", [1, 1, 1])[0]
    reach = prefab_reach(prop["prefab"]) * scale
    if any(math.hypot(where[0] - p[0], where[1] - p[1]) < GOAL_CLEARANCE + reach for p in points):
        return True
    return any(_segment_distance(where, a, b) < ROUTE_CLEARANCE + reach for a, b in lines)


def apply(nodes, table, spawns):
    """Adds the boundaries and clears the strewn props from the levels' ways, in the scene's node list.
    `table` is the level table (levels.json), `spawns` the (x, z, yaw) spawn of each level."""
    top = {item["name"]: item for item in nodes}
    environments = top["Environments"]["children"]
    levels = top["Levels"]["children"]
    for index, environment in enumerate(environments):
        name = table["environments"][index]
        clear = [_keep_clear(levels[row["level"] - 1], spawns[row["level"] - 1][:2])
                 for row in table["levels"] if row["environment"] == name]
        points = [p for level_points, _ in clear for p in level_points]
        lines = [line for _, level_lines in clear for line in level_lines]
        groups = {child["name"]: child for child in environment["children"]}
        for group in SCATTERED:
            props = groups[group]["children"]
            groups[group]["children"] = [
                prop for prop in props
                if not _in_the_way(prop, (prop["position"][0], prop["position"][2]), points, lines)]
        # The hedge wears the leaves of the environment's trees.
        leaves = prefab_material(groups["Trees"]["children"][0]["prefab"])
        environment["children"].append(boundary(groups["Ground"], leaves))
        environment["children"].append(fields_beyond(groups["Ground"]))
