"""Turns one compact room layout into a scene: the room controller, the shared prefabs, floors, walls, cover,
trigger lines, boss points, enemies, weapon stands and the finish door.

A layout's start hall reaches across x -width/2 .. width/2 and along z from -START_DEPTH to `length`; the
soldier starts at the origin. More floor joins it as `areas` (x0, z0, x1, z1), side by side, never
overlapping, so a room can turn, widen, split into lanes or open into a courtyard. Walls follow the outline
of all floors, with the door's gap cut into the wall it stands in. Everything a room holds stays out of the
start area, which the start booth fills at the start of every room.
"""

START_DEPTH = 5       # the start area reaches from z -START_DEPTH to the exit line at z +START_DEPTH
WALL_HEIGHT = 3
WALL_THICKNESS = 0.5
DOOR_GAP = 3.2
# The start booth's stands and door get a clear 6 x 4 patch behind the soldier's start: x -3 .. 3,
# z -4.5 .. -0.5. Nothing authored may reach into the start area (z below START_DEPTH) at all.
BOOTH_AREA = (-3, -4.5, 3, -0.5)

# Prefabs every room holds once, each as an object named after its file (level_screens.json:
# LevelScreens): the heads-up display with the pause screen, and the level's closing screens; the
# ability screen and the ability holder (the first room's holder stays for the run).
SCREEN_PREFABS = ["prefabs/ui/game_ui.json", "prefabs/ui/level_screens.json",
                  "prefabs/ui/ability_screen.json", "prefabs/abilities/abilities_holder.json"]

# Every box stops bullets and takes the bullet holes of its material; the templates in DecalType order.
DECALS = [f"@prefabs/props/decal_{m}.json" for m in ("glass", "metal", "stone", "wood")]
DECAL_TYPES = {"wall": "Stone", "cover": "Wood", "crate": "Wood"}


def r(v):
    return round(float(v), 3)


def vec(*v):
    return [r(x) for x in v]


def box(name, center, size, layer, material, nav_obstacle=True, tag=None):
    """A solid box: drawn, colliding, and carved out of the navigation mesh."""
    components = [
        {"type": "MeshRenderer", "shape": "Box", "size": vec(*size), "materials": [f"materials/rooms/{material}.json"]},
        {"type": "BoxCollider", "size": vec(*size)},
        {"type": "SolidWall", "_type": DECAL_TYPES[material], "_decals": DECALS},
    ]
    if nav_obstacle:
        components.append({"type": "NavMeshSource", "walkable": False, "size": vec(*size)})
    obj = {"name": name, "layer": layer, "position": vec(*center), "components": components}
    if tag:
        obj["tag"] = tag
    return obj


def floor(name, center, width, depth):
    """Walkable for the navigation mesh, solid for bodies that fall."""
    return {"name": name, "layer": "Ground", "position": vec(*center), "components": [
        {"type": "MeshRenderer", "shape": "Plane", "size": vec(width, 1, depth), "materials": ["materials/floor.json"],
         "castShadow": False},
        {"type": "BoxCollider", "size": vec(width, 0.2, depth), "center": vec(0, -0.1, 0)},
        {"type": "NavMeshSource", "walkable": True, "size": vec(width, 0.2, depth), "center": vec(0, -0.1, 0)},
    ]}


def zone(name, tag, x, z, sx, sz):
    """A trigger volume on the floor that the soldier's trigger volume walks into."""
    return {"name": name, "tag": tag, "layer": "Trigger", "position": vec(x, 0, z),
            "components": [{"type": "BoxCollider", "isTrigger": True, "size": vec(sx, 2.5, sz),
                            "center": vec(0, 1.25, 0)}]}


def line(name, tag, z, width, depth=0.6, x=0):
    """A trigger across the room that the soldier crosses."""
    return zone(name, tag, x, z, width, depth)


def enemy(e, index):
    """`patrol` is the patrol's far end in the enemy's own frame (facing the start, local -x is room +x); the
    raider carries its own end point, any other bandit gets one added."""
    name = f"Enemy{index}"
    obj = {"prefab": f"prefabs/enemies/{e['prefab']}.json", "name": name, "position": vec(*e["at"]),
           "rotation": vec(0, e.get("heading", 180), 0)}
    overrides = {}
    if "state" in e:
        overrides["#EnemyMovementSystem"] = {"State": e["state"]}
    if "patrol" in e:
        if e["prefab"] == "bandit_raider":
            overrides["PatrolEnd"] = {"position": vec(*e["patrol"])}
        else:
            obj["children"] = [{"name": "PatrolEnd", "position": vec(*e["patrol"])}]
            overrides["#EnemyMovementSystem"] = {"State": "Patrol", "_targetPoint": f"{name}/PatrolEnd"}
    if "health" in e:
        overrides["#EnemyHealthSystem"] = {"_health": e["health"]}
    if "boss" in e:
        overrides["#EnemyMovementSystem"] = {"State": "BossPatrol", "_pathsContainer": "BossPath",
                                             "_hidePointsContainer": "HidePoints"}
        overrides["#EnemyBossBehaviourSystem"] = {"_currentBossSkinNumber": e["boss"]}
    if overrides:
        obj["overrides"] = overrides
    return obj


def weapon_stand(stand, index):
    """A stand in the room (x, z, weapon prefab, behind a rewarded video) hanging that weapon from the start."""
    x, z, weapon, rewarded = stand
    return {"prefab": "prefabs/level/weapon_stand.json", "name": f"WeaponStand{index}", "position": vec(x, 0, z),
            "overrides": {"#WeaponStand": {"_levelWeapon": f"@prefabs/weapons/{weapon}.json#Weapon",
                                           "_levelWeaponRewarded": rewarded}}}


def points(name, positions):
    return {"name": name, "children": [{"name": f"Point{i + 1}", "position": vec(*p)}
                                       for i, p in enumerate(positions)]}


def floor_areas(layout):
    """Every floor rectangle (x0, z0, x1, z1), the start hall first."""
    half = layout["width"] / 2
    return [(-half, -START_DEPTH, half, layout["length"])] + [tuple(a) for a in layout.get("areas", [])]


class Outline:
    """The floor as cells between every x and z at which a floor rectangle starts or ends."""

    def __init__(self, areas):
        self.areas = areas
        self.xs = sorted({v for a in areas for v in (a[0], a[2])})
        self.zs = sorted({v for a in areas for v in (a[1], a[3])})

    def inside(self, x, z):
        return any(a[0] < x < a[2] and a[1] < z < a[3] for a in self.areas)

    def cell(self, i, j):
        """Whether cell i, j (between xs[i] .. xs[i + 1], zs[j] .. zs[j + 1]) is floor; outside is not."""
        if not (0 <= i < len(self.xs) - 1 and 0 <= j < len(self.zs) - 1):
            return False
        return self.inside((self.xs[i] + self.xs[i + 1]) / 2, (self.zs[j] + self.zs[j + 1]) / 2)

    def edges(self, across, along, filled):
        """Runs of cell borders at each line of `across` where floor meets no floor: (line, start, end,
        floor_before), the floor lying below the line when floor_before is true."""
        runs = []
        for i in range(len(across)):
            run = None
            for j in range(len(along) - 1):
                before, after = filled(i - 1, j), filled(i, j)
                side = before if before != after else None
                if run and side == run[3] and run[2] == along[j]:
                    run[2] = along[j + 1]
                    continue
                if run:
                    runs.append(tuple(run))
                run = [across[i], along[j], along[j + 1], side] if side is not None else None
            if run:
                runs.append(tuple(run))
        return runs


def walls(layout, door_x, door_z):
    """Walls around the outline. Walls along z reach over the outer corners; walls along x run between
    them. The door's gap is cut into the +z wall it stands in."""
    outline = Outline(floor_areas(layout))
    t, y, h = WALL_THICKNESS, WALL_HEIGHT / 2, WALL_HEIGHT
    eps = 1e-3
    pieces = []  # side, part of the door's wall ("" for a whole wall), centre, size
    for x, z0, z1, floor_left in outline.edges(outline.xs, outline.zs, outline.cell):
        out = x + eps if floor_left else x - eps  # just behind the wall
        if not outline.inside(out, z0 - eps):
            z0 -= t
        if not outline.inside(out, z1 + eps):
            z1 += t
        pieces.append(("Right" if floor_left else "Left", "",
                       (x + t / 2 if floor_left else x - t / 2, y, (z0 + z1) / 2), (t, h, z1 - z0)))
    for z, x0, x1, floor_below in outline.edges(outline.zs, outline.xs, lambda j, i: outline.cell(i, j)):
        wall_z = z + t / 2 if floor_below else z - t / 2
        if floor_below and z == door_z and x0 < door_x < x1:
            left, right = door_x - DOOR_GAP / 2 - x0, x1 - door_x - DOOR_GAP / 2
            pieces.append(("Front", "Left", (x0 + left / 2, y, wall_z), (left, h, t)))
            pieces.append(("Front", "Right", (x1 - right / 2, y, wall_z), (right, h, t)))
        else:
            pieces.append(("Front" if floor_below else "Back", "", ((x0 + x1) / 2, y, wall_z), (x1 - x0, h, t)))
    if not any(part for _, part, _, _ in pieces):
        raise ValueError(f"the door at x {door_x}, z {door_z} stands in no wall facing +z")
    objects = []
    for side in ("Left", "Right", "Back", "Front"):
        mine = [p for p in pieces if p[0] == side]
        whole = sum(1 for p in mine if not p[1])
        number = 0
        for _, part, center, size in mine:
            if not part:
                number += 1
                part = str(number) if whole > 1 else ""
            objects.append(box(f"Wall{side}{part}", center, size, "Wall", "wall"))
    return objects


def door_stop(door_x, door_z):
    """An unseen wall just outside the door's gap: bullets that fly out through it stop there too. The
    soldier stops at the finish line before the door, so nothing else ever reaches it."""
    t = WALL_THICKNESS
    size = (DOOR_GAP + 2 * t, WALL_HEIGHT, t)
    return {"name": "DoorStop", "layer": "Wall", "position": vec(door_x, WALL_HEIGHT / 2, door_z + 1.5 * t),
            "components": [{"type": "BoxCollider", "size": vec(*size)},
                           {"type": "SolidWall", "_type": "Stone", "_decals": DECALS}]}


def check(layout):
    """Authoring mistakes stop the script: floors that overlap, anything in the start area or off the floor,
    an enemy inside a box."""
    areas = floor_areas(layout)
    for i, a in enumerate(areas):
        if a[1] < START_DEPTH and i > 0:
            raise ValueError(f"floor {a} reaches into the start area")
        for b in areas[:i]:
            if a[0] < b[2] and b[0] < a[2] and a[1] < b[3] and b[1] < a[3]:
                raise ValueError(f"floors {b} and {a} overlap")
    things = [(c[0], c[1]) for key in ("cover", "blocks") for c in layout.get(key, [])]
    things += list(layout.get("crates", [])) + [(e["at"][0], e["at"][2]) for e in layout["enemies"]]
    things += [(s[0], s[1]) for s in layout.get("stands", [])]
    outline = Outline(areas)
    for x, z in things:
        if z < START_DEPTH + 1:
            raise ValueError(f"something at x {x}, z {z} stands in the start area")
        if not outline.inside(x, z):
            raise ValueError(f"something at x {x}, z {z} stands off the floor")
    # Enemies and the boss's points stand clear of every box, by a body's width.
    boxes = [c for key in ("cover", "blocks") for c in layout.get(key, [])]
    boxes += [(x, z, 1, 1) for x, z in layout.get("crates", [])]
    spots = [(e["at"][0], e["at"][2]) for e in layout["enemies"]]
    spots += [(p[0], p[2]) for key in ("boss_path", "hide_points") for p in layout.get(key, [])]
    for x, z in spots:
        for bx, bz, sx, sz in boxes:
            if abs(x - bx) < sx / 2 + 0.5 and abs(z - bz) < sz / 2 + 0.5:
                raise ValueError(f"the enemy or boss point at x {x}, z {z} stands inside the box at x {bx}, z {bz}")
    check_props(layout)


# Props a layout places with its "props" key, (kind, x, z[, heading]): the prefab of each kind and its
# footprint across x and along z when unturned.
PROPS = {"crate": (1.2, 1.2), "barrel": (0.8, 0.8), "glass": (4, 0.2), "health": (1.2, 1.2), "armor": (1.2, 1.2)}


def placed_props(layout):
    """Each prop as (kind, x, z, heading, footprint x, footprint z)."""
    out = []
    for kind, x, z, *turn in layout.get("props", []):
        heading = turn[0] if turn else 0
        if kind not in PROPS:
            raise ValueError(f"no prop of kind {kind!r}")
        if heading % 90:
            raise ValueError(f"the {kind} at x {x}, z {z} is turned {heading} degrees: props turn by quarters")
        sx, sz = PROPS[kind]
        out.append((kind, x, z, heading) + ((sz, sx) if heading % 180 else (sx, sz)))
    return out


def check_props(layout):
    """Props stand wholly on the floor, clear of the start area, of every box, of each other and of every
    enemy and boss point."""
    outline = Outline(floor_areas(layout))
    boxes = [c for key in ("cover", "blocks") for c in layout.get(key, [])]
    boxes += [(x, z, 1, 1) for x, z in layout.get("crates", [])]
    spots = [(e["at"][0], e["at"][2]) for e in layout["enemies"]]
    spots += [(p[0], p[2]) for key in ("boss_path", "hide_points") for p in layout.get(key, [])]
    placed = placed_props(layout)
    for i, (kind, x, z, _, sx, sz) in enumerate(placed):
        where = f"the {kind} at x {x}, z {z}"
        if z - sz / 2 < START_DEPTH + 1:
            raise ValueError(f"{where} stands in the start area")
        if not all(outline.inside(x + dx * sx / 2, z + dz * sz / 2) for dx in (-1, 1) for dz in (-1, 1)):
            raise ValueError(f"{where} stands off the floor or inside a wall")
        for bx, bz, bsx, bsz in boxes + [p[1:3] + p[4:6] for p in placed[:i]]:
            if abs(x - bx) < (sx + bsx) / 2 and abs(z - bz) < (sz + bsz) / 2:
                raise ValueError(f"{where} overlaps the box or prop at x {bx}, z {bz}")
        for ex, ez in spots:
            if abs(ex - x) < sx / 2 + 0.5 and abs(ez - z) < sz / 2 + 0.5:
                raise ValueError(f"the enemy or boss point at x {ex}, z {ez} stands inside {where}")


def props(layout):
    return [{"prefab": f"prefabs/props/{kind}.json", "name": f"{kind.capitalize()}Prop{i}",
             "position": vec(x, 0, z), "rotation": vec(0, heading, 0)}
            for i, (kind, x, z, heading, _, _) in enumerate(placed_props(layout), start=1)]


def room(layout):
    width, length = layout["width"], layout["length"]
    half = width / 2
    far = length
    near = -START_DEPTH
    mid = (near + far) / 2
    depth = far - near
    door_x, door_z = layout.get("door", (0, far))
    objects = []

    objects.append({
        "name": "GameManager",
        "components": [
            {"type": "GameManager", "State": layout.get("state", "Default"),
             "UseAbilities": layout.get("abilities", True),
             "_weaponKoef": layout["weapon_koef"],
             "CameraShakeX": 0.6, "CameraShakeY": 0.6, "CameraShakeTimer": 0.15,
             "_audiosource": "GameManager#AudioSource",
             "_finishLevelSound": "sounds/finish_level.wav", "_gameOverSound": "sounds/game_over.wav",
             "_buttonSound": "sounds/button_click.wav",
             "killEnemySounds": [f"sounds/enemy_death_{i}.wav" for i in (1, 2, 3)],
             "_finishDoor": "FinishDoor#FinishDoor", "LevelContainer": "LevelContainer",
             "_finishScreen": "LevelScreens/FinishScreen", "_gameOverScreen": "LevelScreens/GameOverScreen"},
            {"type": "AudioSource"},
        ],
    })
    objects.append({"name": "LevelContainer"})
    objects.append({"prefab": "prefabs/player/camera_rig.json", "name": "CameraRig"})
    objects.append({"prefab": "prefabs/player/joystick.json", "name": "Joystick"})
    objects.append({"prefab": "prefabs/player/player.json", "name": "Player", "position": [0, 0, 0]})
    for path in SCREEN_PREFABS:
        stem = path.rsplit("/", 1)[-1].removesuffix(".json")
        objects.append({"prefab": path, "name": "".join(w.capitalize() for w in stem.split("_"))})
    if layout.get("booth", True):
        objects.append({"prefab": "prefabs/level/start_booth.json", "name": "StartBooth"})  # fills BOOTH_AREA

    objects.append(floor("Floor", (0, 0, mid), width, depth))
    for i, (x0, z0, x1, z1) in enumerate(layout.get("areas", []), start=2):
        objects.append(floor(f"Floor{i}", ((x0 + x1) / 2, 0, (z0 + z1) / 2), x1 - x0, z1 - z0))
    objects.append({"name": "StartArea", "position": vec(0, 0.01, near / 2), "components": [
        {"type": "MeshRenderer", "shape": "Plane", "size": vec(width - 1, 1, START_DEPTH - 0.5),
         "materials": ["materials/rooms/start.json"], "castShadow": False}]})
    objects += walls(layout, door_x, door_z)
    objects.append(door_stop(door_x, door_z))

    for i, (x, z, sx, sz) in enumerate(layout["cover"], start=1):
        objects.append(box(f"Cover{i}", (x, 0.6, z), (sx, 1.2, sz), "Wall", "cover"))
    for i, (x, z) in enumerate(layout.get("crates", []), start=1):
        objects.append(box(f"Crate{i}", (x, 0.5, z), (1, 1, 1), "Wall", "crate"))
    for i, (x, z, sx, sz) in enumerate(layout.get("blocks", []), start=1):
        objects.append(box(f"Block{i}", (x, WALL_HEIGHT / 2, z), (sx, WALL_HEIGHT, sz), "Wall", "wall"))

    objects.append(line("ExitOnStart", "ExitOnStart", START_DEPTH, width))
    for i, (x, z, sx, sz) in enumerate(layout.get("camera_zones", []), start=1):
        objects.append(zone(f"CameraSwitch{i}", "CameraSwitch", x, z, sx, sz))
    if "boss_line" in layout:
        boss_line = layout["boss_line"]
        x, z, w = boss_line if isinstance(boss_line, tuple) else (0, boss_line, width)
        objects.append(line("BossScene", "BossScene", z, w, x=x))
    if "boss_path" in layout:
        objects.append(points("BossPath", layout["boss_path"]))
        objects.append(points("HidePoints", layout["hide_points"]))

    objects += props(layout)
    for i, e in enumerate(layout["enemies"], start=1):
        objects.append(enemy(e, i))
    for i, s in enumerate(layout.get("stands", []), start=1):
        objects.append(weapon_stand(s, i))

    objects.append({"prefab": "prefabs/level/finish_door.json", "name": "FinishDoor",
                    "position": vec(door_x, 0, door_z)})
    return {"objects": objects}
