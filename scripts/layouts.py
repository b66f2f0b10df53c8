"""Screen-layout pieces for the generators in this folder that write UI prefabs: texts, images and
positioned objects on the 1080 x 1920 canvas, as the content loader reads them."""


def text(value, size, color=(1, 1, 1, 1), align=None):
    t = {"type": "Text", "text": value, "fontSize": size, "color": list(color), "raycastTarget": False}
    if align:
        t["alignment"] = align
    return t


def image(color, sprite=None, raycast=False):
    i = {"type": "Image", "color": list(color), "raycastTarget": raycast}
    if sprite:
        i["sprite"] = sprite
    return i


def ui(name, position, components, children=(), active=True):
    """An object at a canvas position (x, y) with its components and children."""
    o = {"name": name, "position": [position[0], position[1], 0], "components": components}
    if children:
        o["children"] = list(children)
    if not active:
        o["active"] = False
    return o
