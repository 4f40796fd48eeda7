#!/usr/bin/env python3
"""Writes the stable's prefabs into content/prefabs/: what the player's horse wears, and the two stages of the
stable (the five horses, and the customization setup). They are long and regular, so they are kept here as
code; edit this file and run it (python3 tools/scenes/stable_prefabs.py) rather than editing the JSON.

  HorseItems           the blanket, face and leg items on a horse, shown by its GameplayCustomization
  HorseHair            a mane and tail that take the selected horse's hair material (HorseHairScript)
  StableStage          the stable's five horses, each in its stall, with the stable camera and its poses
  StableCustomization  the customization horse with every item, its camera and the four views
"""
import json
import pathlib
import sys

from scene_builders import dump, mesh, node

ROOT = pathlib.Path(__file__).resolve().parents[2]
PREFABS = ROOT / "content" / "prefabs"

# Horse n's coat and hair (entry n-1); TextureChangeScript and HorseHairScript take these lists.
COATS = ["CoatChestnut", "CoatPalomino", "CoatBlack", "CoatGrey", "CoatBay"]
HAIRS = ["HairChestnut", "HairFlaxen", "HairBlack", "HairWhite", "HairBlack"]
LEGS = [("frontLefttLeg", "FL", "fl"), ("frontRightLeg", "FR", "fr"), ("backLeftLeg", "BL", "bl"),
        ("backRightLeg", "BR", "br")]




def item_nodes():
    """The item nodes of one horse, named for the lists that hold them; item 1 of each kind shows."""
    nodes = [node(f"Blanket{n}", [mesh(model=f"horse_blanket{n}")], active=n == 1) for n in range(1, 5)]
    nodes += [node(f"Face{n}", [mesh(model=f"horse_face{n}")], active=n == 1) for n in range(1, 5)]
    for _, short, suffix in LEGS:
        nodes += [node(f"Leg{short}{n}", [mesh(model=f"horse_legs{n}_{suffix}")], active=n == 1)
                  for n in range(1, 5)]
    return nodes


def item_lists(base):
    """The six item lists as fields, with paths below `base`."""
    fields = {"horseBlanket": [f"{base}/Blanket{n}" for n in range(1, 5)],
              "horseMouth": [f"{base}/Face{n}" for n in range(1, 5)]}
    for field, short, _ in LEGS:
        fields[field] = [f"{base}/Leg{short}{n}" for n in range(1, 5)]
    return fields


def horse_items():
    # A plain group at the horse's origin: the window poses the items with the horse's animator.
    return node("Items", [dict({"type": "GameplayCustomization"}, **item_lists(""))], item_nodes())


def horse_hair():
    return node("Hair", [mesh(model="horse_hair", material=HAIRS[0]),
                         {"type": "HorseHairScript", "mat": HAIRS, "newMat": HAIRS}])


def camera(name, position, euler, fov=50):
    return node(name, [{"type": "Camera", "isMain": True, "fieldOfView": fov, "nearClip": 0.1, "farClip": 120,
                        "clearColor": "#3a2a1e"}], position=position, euler=euler)


def barn_room(width, depth, x0):
    """Floor, walls and a few props of the stable room, `width` along x from x0, `depth` along z."""
    cx = x0 + width / 2
    parts = [
        node("Floor", [mesh(shape="plane", material="Dirt")], position=[cx, 0.01, 1], scale=[width + 8, 1, depth]),
        node("BackWall", [mesh(shape="cube", material="BarnRed")], position=[cx, 2.5, 4.5], scale=[width + 8, 5, 0.3]),
        node("LeftWall", [mesh(shape="cube", material="BarnRed")], position=[x0 - 4, 2.5, 0],
             scale=[0.3, 5, 9]),
        node("RightWall", [mesh(shape="cube", material="BarnRed")], position=[x0 + width + 4, 2.5, 0],
             scale=[0.3, 5, 9]),
        node("Beam", [mesh(shape="cube", material="Wood")], position=[cx, 4.2, 2], scale=[width + 8, 0.3, 0.3]),
    ]
    return parts


def stable_stage():
    horses, points, stalls = [], [], []
    for n in range(1, 6):
        x = (n - 1) * 4.0
        horse = node(f"Horse{n}", [mesh(model="horse", material=COATS[n - 1]),
                                   {"type": "Animator", "parameters": ["isRelax"]}],
                     [{"prefab": "HorseItems"}, node("Hair", [mesh(model="horse_hair", material=HAIRS[n - 1])])],
                     position=[x, 0, 0.6], euler=[0, -150, 0])
        horses.append(horse)
        points.append(node(f"Horse{n}", position=[x + 1.3, 1.75, -4.3], euler=[9, -16, 0]))
        stalls.append(node(f"Divider{n}", [mesh(shape="cube", material="Wood")], position=[x + 2, 0.7, 2.2],
                           scale=[0.15, 1.4, 4]))
        stalls.append(node(f"Hay{n}", [mesh(model="hay", material="Hay")], position=[x - 1.2, 0, 3.4],
                           euler=[0, 10 * n, 0]))
    room = barn_room(16, 10, 0)
    return node("StableStage", children=[
        camera("StableCam", [1.3, 1.75, -4.3], [9, -16, 0]),
        node("CamPoints", children=points),
        node("Room", children=room + stalls),
        node("Horses", children=horses),
    ], position=[140, 0, 0], active=False)


def stable_customization():
    views = [("Blanket", [0, 3.1, -2.9], [30, 0, 0]), ("Face", [3.4, 2.05, -2.4], [3, -44, 0]),
             ("Legs", [0.3, 0.75, -3.1], [6, 0, 0]), ("Whole", [0.2, 1.6, -5.4], [5, 0, 0])]
    horse = node("Horse", [mesh(model="horse", material=COATS[0]), {"type": "TextureChangeScript", "mat": COATS},
                           {"type": "Animator", "parameters": ["isRelax"]}],
                 [{"prefab": "HorseItems"}, {"prefab": "HorseHair"}], euler=[0, 90, 0])
    platform = node("Platform", [mesh(shape="cylinder", material="Wood")], position=[0, -0.1, 0],
                    scale=[4.4, 0.2, 4.4])
    room = barn_room(6, 10, -3)
    return node("StableCustomization", children=[
        camera("CustoCam", [0.6, 1.8, -6.2], [6, -5, 0]),
        node("OriginalPos", position=[0.6, 1.8, -6.2], euler=[6, -5, 0]),
        node("CamPoints", children=[node(name, position=p, euler=e) for name, p, e in views]),
        node("Room", children=room + [platform]),
        horse,
    ], position=[140, 0, 40], active=False)



PREFAB_BUILDERS = {"HorseItems": horse_items, "HorseHair": horse_hair, "StableStage": stable_stage,
                   "StableCustomization": stable_customization}

if __name__ == "__main__":
    # An argument writes into another folder: the tests compare that with the committed files.
    folder = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else PREFABS
    folder.mkdir(parents=True, exist_ok=True)
    for name, build in PREFAB_BUILDERS.items():
        (folder / f"{name}.json").write_text(dump({"nodes": [build()]}) + "\n")
        print(f"wrote {folder / (name + '.json')}")
