"""The scene generators' shared builders: nodes and mesh renderers as scene-file JSON, and a compact
JSON writer whose files stay readable and diff small."""
import json

def node(name, components=None, children=None, **extra):
    out = {"name": name}
    out.update(extra)
    if components:
        out["components"] = components
    if children:
        out["children"] = children
    return out


def mesh(model=None, shape=None, material=None, color=None):
    out = {"type": "MeshRenderer"}
    if model:
        out["model"] = model
    if shape:
        out["shape"] = shape
    if material:
        out["material"] = material
    if color:
        out["color"] = color
    return out


def dump(value, indent=0, width=110):
    """JSON with each value on one line when it fits, so the file stays readable and diffs stay small."""
    flat = json.dumps(value, separators=(", ", ": "))
    if len(flat) + indent <= width or not isinstance(value, (dict, list)) or not value:
        return flat
    pad, inner = " " * indent, " " * (indent + 2)
    if isinstance(value, list):
        items = [inner + dump(item, indent + 2, width) for item in value]
        return "[\n" + ",\n".join(items) + "\n" + pad + "]"
    items = [f"{inner}{json.dumps(k)}: {dump(v, indent + 2, width - len(json.dumps(k)) - 2)}"
             for k, v in value.items()]
    return "{\n" + ",\n".join(items) + "\n" + pad + "}"
