#!/usr/bin/env python3
"""Writes the boundary prefabs of the free-ride environment scenes (Meadow, Snow, Canyon): the same hedge,
walls and land beyond as the campaign's environments, fitted to each scene's ground. The scenes themselves
are written by hand and take their boundary as one prefab reference, so the two never drift apart.

Usage: environment_bounds.py [output folder]   (default: content/prefabs)
"""
import json
import pathlib
import sys

from scene_builders import dump, node
from solid_world import boundary, fields_beyond, prefab_material

ROOT = pathlib.Path(__file__).resolve().parents[2]
# scene -> the material its hedge wears: the leaves of its trees, or the rock of its canyon walls
SCENES = {"Meadow": prefab_material("Tree"), "Snow": prefab_material("PineTree"), "Canyon": "CanyonRock"}


def bounds_prefab(scene):
    nodes = json.loads((ROOT / "content" / "scenes" / f"{scene}.json").read_text())["nodes"]
    ground = next(item for item in nodes if item["name"] == "Ground")
    return {"nodes": [node(f"{scene}Bounds", children=[boundary(ground, SCENES[scene]), fields_beyond(ground)])]}


def main():
    out = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else ROOT / "content" / "prefabs"
    for scene in SCENES:
        path = out / f"{scene}Bounds.json"
        path.write_text(dump(bounds_prefab(scene)) + "\n")
        print(f"wrote {path}")


if __name__ == "__main__":
    main()
