#!/usr/bin/env python3
"""How the career's layouts in content/levels/ were made.

    python3 tools/forge/levels/design_levels.py content/levels

Every level is a named design: a ground plan drawn from one of the shape families below (pyramids,
pagodas, bridges, flowers, dragons, fortresses, stairs ...), raised layer by layer with that
design's stacking steps, sized to the tile count its place in the career asks for, then given its
special-tile candidates (buried deeper as the career goes on), bonus tiles and suits. The result is
written as readable sources; the forge turns them into level files. The tasks written here are
placeholders: `levelcheck --calibrate` replaces them with values measured by simulated play.
Running the script again rewrites every source (and so the calibrated tasks): calibrate again after.

Coordinates are the level files' half-tile grid: tile centres (x, y) with x in 1..31 and y in 1..17
on the 16 x 9 tile board; whole tiles side by side are 2 apart. The ground plans are mirror
symmetric about x = 16 (and many about y = 9 too).
"""
import math
import os
import sys

CX, CY = 16, 9
XMIN, XMAX, YMIN, YMAX = 1, 31, 1, 17

# ---------------------------------------------------------------- ground plans (layer 0)


def _row(y, width, cells, shift=0):
    """width tiles centred on the axis at row y (shift in half tiles)."""
    x0 = CX - (width - 1) + shift
    for k in range(width):
        cells.add((x0 + 2 * k, y))


def _mirror(cells):
    return cells | {(2 * CX - x, y) for x, y in cells}


def rect(s):  # a block: the classic base
    w, h = 4 + s, 2 + (s + 1) // 2
    cells = set()
    for j in range(h):
        _row(CY - (h - 1) + 2 * j, w, cells)
    return cells


def wide_rect(s):
    w, h = 6 + s, 2 + s // 3
    cells = set()
    for j in range(h):
        _row(CY - (h - 1) + 2 * j, w, cells)
    return cells


def diamond(s):
    r = 1 + s
    cells = set()
    for j in range(-r, r + 1):
        if abs(2 * j) > 8:
            continue
        _row(CY + 2 * j, 2 * (r - abs(j)) + 1, cells)
    return cells


def hexagon(s):
    r = 1 + s // 2
    w = 3 + s
    cells = set()
    for j in range(-r, r + 1):
        if abs(2 * j) > 8:
            continue
        _row(CY + 2 * j, w + 2 * (r - abs(j)) - 2 * r + r, cells)
    return cells


def triangle(s):  # stairs seen from the front: the ziggurat
    h = 2 + s // 2
    cells = set()
    for j in range(h):
        _row(CY - (h - 1) + 2 * j, 2 * j + 1 + (s % 2) * 2, cells)
    return cells


def cross(s):
    a, t = 2 + s // 2, 1 + (s % 2)
    cells = set()
    for j in range(-a, a + 1):
        if abs(2 * j) > 8:
            continue
        _row(CY + 2 * j, (2 * a + 1) if abs(j) < t else 2 * t - 1, cells)
    return cells


def ring(s):  # the fortress wall with its towers
    w, h = 5 + s, 3 + s // 2
    h = min(h, 5)
    cells = set()
    top, bottom = CY - (h - 1), CY + (h - 1)
    _row(top, w, cells)
    _row(bottom, w, cells)
    left, right = CX - (w - 1), CX + (w - 1)
    for y in range(top, bottom + 1, 2):
        cells |= {(left, y), (right, y)}
    # corner towers a tile wider
    for x, y in [(left - 2, top), (right + 2, top), (left - 2, bottom), (right + 2, bottom)]:
        cells.add((x, y))
    cells.add((CX, CY))  # the keep
    return cells


def bridge(s):
    span = 7 + s
    cells = set()
    _row(CY - 2, span, cells)  # the deck
    _row(CY - 4, span - 4, cells)  # the railing
    for side in (-1, 1):  # two piers of two tiles, standing in the water
        px = CX + side * (span - 3)
        for y in (CY, CY + 2, CY + 4):
            cells |= {(px - 1, y), (px + 1, y)}
    if s >= 3:  # the middle arch
        cells |= {(CX - 1, CY + 2), (CX + 1, CY + 2)}
    return _mirror(cells)


def butterfly(s):
    r = 2 + s // 2
    cells = set()
    for j in range(-r, r + 1):
        if abs(2 * j) > 8:
            continue
        wing = 1 + abs(j) + (s % 2)
        for k in range(wing):
            cells.add((CX - 3 - 2 * k, CY + 2 * j))
    cells |= {(CX, CY - 2), (CX, CY), (CX, CY + 2)}  # the body
    return _mirror(cells)


def hourglass(s):
    r = 2 + s // 2
    cells = set()
    for j in range(-r, r + 1):
        if abs(2 * j) > 8:
            continue
        _row(CY + 2 * j, 2 * abs(j) + 1 + 2 * (s % 2), cells)
    return cells


def heart(s):
    r = 2 + s // 2
    cells = set()
    for j in range(-1, r + 1):
        if CY + 2 * j > 17:
            continue
        _row(CY + 2 * j, max(1, 2 * (r - j) + 1 + (s % 2) * 2), cells)
    lobe = r + (s % 2)
    for k in range(lobe):  # the two lobes
        cells |= {(CX - 2 - 2 * k, CY - 4), (CX + 2 + 2 * k, CY - 4)}
    return cells


def chevron(s):  # wings or an arrow head
    r = min(7, 4 + s // 3)
    th = 1 + s % 3
    cells = set()
    for k in range(r):
        y = CY - 6 + 2 * k
        d = 2 * (r - 1 - k) + 2
        for t in range(th):
            cells.add((CX + d + 2 * t, y))
    cells |= {(CX, CY - 6), (CX, CY - 4), (CX, CY - 2)}
    return _mirror(cells)


def flower(s):  # a heart and petals around it
    cells = set()
    _row(CY - 1, 2, cells)
    _row(CY + 1, 2, cells)
    petal = 1 + s // 2
    for dx, dy in [(0, -5), (0, 5), (-6, 0), (6, 0)] + ([(-5, -4), (5, -4), (-5, 4), (5, 4)] if s >= 2 else []):
        for k in range(petal):
            sx = (1 if dx > 0 else -1 if dx < 0 else 0) * 2 * k
            sy = (1 if dy > 0 else -1 if dy < 0 else 0) * 2 * k if dx == 0 else 0
            cells |= {(CX + dx + sx - 1, CY + dy + sy), (CX + dx + sx + 1, CY + dy + sy)} if dx == 0 else {(CX + dx + sx, CY + dy - 1 + sy), (CX + dx + sx, CY + dy + 1 + sy)}
    return {(x, y) for x, y in cells if YMIN <= y <= YMAX}


def snake(s):  # the dragon's body winding across the board
    cells = set()
    n = min(7, 3 + s)
    amp = 2
    for k in range(-n, n + 1):
        x = CX + 2 * k
        y = CY + 2 * round(amp * math.sin(k * math.pi / 4) / 2) * 1
        cells |= {(x, y - 1), (x, y + 1)}
    return _mirror({(x, y) for x, y in cells if x <= CX}) if True else cells


def crown(s):
    w = 7 + s
    cells = set()
    _row(CY + 2, w, cells)
    _row(CY + 4, w, cells)
    _row(CY, w - 2, cells)
    spikes = [0, w - 1] + ([(w - 1) // 2] if w % 2 else [])
    x0 = CX - (w - 1)
    for k in spikes:
        cells |= {(x0 + 2 * k, CY - 2), (x0 + 2 * k, CY - 4)}
    return _mirror(cells)


def disc(s):
    r = 2.2 + s * 0.6
    cells = set()
    for y in range(CY - 8, CY + 9, 2):
        for x in range(CX - 14, CX + 15, 2):
            if ((x - CX) / 2) ** 2 + ((y - CY) / 2) ** 2 * 1.25 <= r * r:
                cells.add((x, y))
    return cells


def moon(s):  # a crescent
    r = 3.2 + s * 0.5
    cells = set()
    for y in range(CY - 8, CY + 9, 2):
        for x in range(CX - 14, CX + 15, 2):
            dx, dy = (x - CX) / 2, (y - CY) / 2
            if dx * dx + dy * dy * 1.5 <= r * r and dx * dx + (dy + 2.2) ** 2 * 1.5 > (r - 0.8) ** 2:
                cells.add((x, y))
    return cells


def gate(s):  # the torii: two posts under two beams
    w = 9 + s
    cells = set()
    _row(CY - 6, w, cells)
    _row(CY - 4, w - 2, cells)
    _row(CY - 2, 3, cells)  # the tablet
    for y in range(CY, CY + 8, 2):
        cells |= {(CX - 4 - s // 2 * 2, y), (CX - 6 - s // 2 * 2, y)}
    return _mirror(cells)


def tree(s):
    h = 3 + s // 2
    cells = set()
    for j in range(h):
        _row(CY - 6 + 2 * j, 2 * j + 1 + 2 * (s % 2), cells)
    for y in range(CY - 6 + 2 * h, CY + 8 + 1, 2):
        _row(y, 1 + 2 * (s % 2), cells)
    return {(x, y) for x, y in cells if y <= YMAX}


def pagoda(s):  # eaves wider than the floors between them
    cells = set()
    floors = 3 + s // 3
    widths = []
    for f in range(floors):
        widths += [3 + 2 * f + s % 3, 1 + 2 * f + s % 3]
    y = CY + 8
    for w in reversed(widths[: 9]):
        pass
    rows = []
    for f in range(floors):
        rows.append(3 + 2 * f + (s % 3))  # eave
        rows.append(1 + 2 * f + (s % 3))  # floor
    rows = rows[: 9]
    for j, w in enumerate(rows):
        _row(CY - 8 + 2 * j, w, cells)
    return cells


def fan(s):
    r = 5 + s // 2
    cells = set()
    for y in range(CY - 8, CY + 9, 2):
        for x in range(CX - 14, CX + 15, 2):
            dx, dy = (x - CX) / 2, (CY + 6 - y) / 2
            d = math.hypot(dx, dy)
            if dy >= -0.1 and d <= r and (d >= 2.5 or abs(dx) <= 0.1):
                cells.add((x, y))
    return cells


def twin_towers(s):
    cells = set()
    for side in (-1, 1):
        cx = CX + side * (6 + 2 * (s // 2))
        for y in range(CY - 6, CY + 8 + 1, 2):
            cells |= {(cx - 1, y), (cx + 1, y)}
    _row(CY, 3 + 2 * (s // 2), cells)  # the walkway between
    return cells


def xshape(s):  # two crossing diagonals, thicker as the plan grows
    r = 4
    th = 1 + s % 4
    cells = set()
    for k in range(-r, r + 1):
        y = CY + 2 * k
        for t in range(th):
            cells |= {(CX + 2 * k + 2 * t - (th - 1), y), (CX - 2 * k - 2 * t + (th - 1), y)}
    return {(x, y) for x, y in cells if XMIN <= x <= XMAX}


def wave(s):
    n = min(7, 3 + s)
    cells = set()
    for k in range(-n, n + 1):
        x = CX + 2 * k
        for base in (CY - 4, CY + 3):
            y = base + round(2 * math.sin(abs(k) * math.pi / 3))
            cells |= {(x, y), (x, y + 2)}
    return {(x, y) for x, y in cells if YMIN <= y <= YMAX}


def steps(s):  # stairs climbing to the middle from both sides
    cells = set()
    n = 3 + s // 2
    for k in range(n):
        for y in range(CY + 6 - 2 * k, CY + 8, 2):
            cells |= {(CX - 2 * (n - k) - 1 - (s % 2) * 2, y), (CX + 2 * (n - k) + 1 + (s % 2) * 2, y)}
    for y in range(CY + 6 - 2 * n, CY + 8, 2):
        _row(y, 2 + (s % 2) * 2, cells)
    return {(x, y) for x, y in cells if YMIN <= y <= YMAX}


def turtle(s):
    cells = set()
    w = 8 + s
    for j, ww in enumerate([w - 4, w - 2, w, w, w - 2, w - 4]):
        _row(CY - 5 + 2 * j, ww, cells)
    cells |= {(CX - 1, CY - 7), (CX + 1, CY - 7)}  # head
    cells |= {(CX - w - 1, CY - 3), (CX + w + 1, CY - 3), (CX - w - 1, CY + 5), (CX + w + 1, CY + 5)}  # feet
    return {(x, y) for x, y in cells if XMIN <= x <= XMAX and YMIN <= y <= YMAX}


SHAPES = {f.__name__: f for f in [rect, wide_rect, diamond, hexagon, triangle, cross, ring, bridge, butterfly, hourglass,
                                  heart, chevron, flower, snake, crown, disc, moon, gate, tree, pagoda, fan, twin_towers,
                                  xshape, wave, steps, turtle]}

# ---------------------------------------------------------------- raising the layers


def _covers(a, b):
    """a one level up rests on b (within half a tile both ways)."""
    return abs(a[0] - b[0]) <= 1 and abs(a[1] - b[1]) <= 1


def raise_layer(below, step):
    """The next layer from the one below by a stacking step; every tile rests fully on the layer below."""
    b = set(below)
    if step == "stack":  # straight up, keeping tiles with a neighbour on both sides
        return {(x, y) for x, y in b if (x - 2, y) in b and (x + 2, y) in b}
    if step == "core":  # straight up, the interior only
        return {(x, y) for x, y in b if (x - 2, y) in b and (x + 2, y) in b and (x, y - 2) in b and (x, y + 2) in b}
    if step == "tower":  # straight up, everything
        return set(b)
    if step == "stagger":  # on the meeting point of four tiles
        return {(x + 1, y + 1) for x, y in b if {(x + 2, y), (x, y + 2), (x + 2, y + 2)} <= b}
    if step == "bridge":  # across two tiles side by side
        return {(x + 1, y) for x, y in b if (x + 2, y) in b}
    if step == "ridge":  # across two tiles, only where a row runs on both sides
        return {(x + 1, y) for x, y in b if (x + 2, y) in b and (x - 2, y) in b and (x + 4, y) in b}
    if step == "column":  # straight up on the middle column and the middle row
        return {(x, y) for x, y in b if abs(x - CX) <= 1 or abs(y - CY) <= 1}
    raise ValueError(step)


def _supported(t, below):
    x, y = t
    cells = [(x - 1, y - 1), (x, y - 1), (x - 1, y), (x, y)]
    return all(any(bx - 1 <= cx <= bx and by - 1 <= cy <= by for bx, by in below) for cx, cy in cells)


def build(shape, size, steps, layers):
    base = SHAPES[shape](size)
    if not base or any(not (XMIN <= x <= XMAX and YMIN <= y <= YMAX) for x, y in base):
        return None
    stack = [sorted(base)]
    for k in range(layers - 1):
        up = raise_layer(stack[-1], steps[k % len(steps)])
        up = {t for t in up if _supported(t, stack[-1])}
        if not up:
            return stack if len(stack) >= 2 else None
        stack.append(sorted(up))
    return stack


def count(stack):
    return sum(len(l) for l in stack)


def make_even(stack):
    """An odd layout loses its highest uncovered tile nearest the axis, so the mirror stays as whole as it can."""
    if count(stack) % 2 == 0:
        return stack
    for level in range(len(stack) - 1, -1, -1):
        above = stack[level + 1] if level + 1 < len(stack) else []
        free = [t for t in stack[level] if not any(_covers(a, t) for a in above)]
        if free:
            victim = min(free, key=lambda t: (abs(t[0] - CX), abs(t[1] - CY), t))
            stack[level] = [t for t in stack[level] if t != victim]
            return [l for l in stack if l]
    return stack


# ---------------------------------------------------------------- burial, specials and bonus tiles


def dig_pairs(stack):
    """For each tile, about how many pairs must go before it is free: everything resting on it, and the
    shorter side of its row with everything resting on that, counted in pairs."""
    tiles = [(x, y, l) for l, layer in enumerate(stack) for x, y in layer]
    above = {}
    for x, y, l in sorted(tiles, key=lambda t: -t[2]):
        found = set()
        if l + 1 < len(stack):
            for a in stack[l + 1]:
                if _covers(a, (x, y)):
                    found.add((a[0], a[1], l + 1))
                    found |= above[(a[0], a[1], l + 1)]
        above[(x, y, l)] = found
    pairs = {}
    for x, y, l in tiles:
        band = [(tx, ty, l) for tx, ty in stack[l] if abs(ty - y) <= 1 and (tx, ty) != (x, y)]
        sides = [[t for t in band if t[0] < x], [t for t in band if t[0] > x]]
        best = None
        for side in sides:
            need = set(above[(x, y, l)])
            for t in side:
                need |= {t} | above[t]
            best = len(need) if best is None else min(best, len(need))
        pairs[(x, y, l)] = best / 2
    return pairs


def mirror_of(t):
    return (2 * CX - t[0], t[1], t[2])


def pick_marks(stack, target, wanted, exclude=()):
    """wanted tiles that need about target pairs taken before they are free, in mirror pairs where the
    layout allows, nearer the middle first among equals."""
    depth = dig_pairs(stack)
    ranked = sorted((t for t in depth if t not in exclude),
                    key=lambda t: (abs(depth[t] - target), abs(t[0] - CX) + abs(t[1] - CY), -t[2], t))
    chosen = []
    for t in ranked:
        if t in chosen:
            continue
        m = mirror_of(t)
        pair = [t] if m == t or m not in depth or m in exclude else [t, m]
        if len(chosen) + len(pair) > wanted:
            continue
        chosen += pair
        if len(chosen) >= wanted:
            break
    # An odd count with no tile on the axis near the depth: the best single tile completes it.
    chosen += [t for t in ranked if t not in chosen][: wanted - len(chosen)]
    return chosen


# ---------------------------------------------------------------- the career

# Per pack: tile counts from the first to the last level, the most layers, the suits, the special
# count, and how many pairs must go before a special candidate is free, from the first to the last level.
PACKS = {
    1: dict(tiles=(36, 72), layers=(2, 3), specs=(1, 2), dig=(0, 2),
            suits=["digits dots dragons", "digits dots bamboo dragons"]),
    2: dict(tiles=(48, 88), layers=(2, 4), specs=(2, 3), dig=(1, 4),
            suits=["digits dots bamboo dragons", "digits dots bamboo dragons winds"]),
    3: dict(tiles=(60, 104), layers=(3, 4), specs=(2, 3), dig=(2, 5),
            suits=["digits dots bamboo dragons winds", "digits dots bamboo dragons winds flowers"]),
    4: dict(tiles=(72, 120), layers=(3, 5), specs=(3, 4), dig=(3, 7),
            suits=["digits dots bamboo dragons winds flowers", "digits dots bamboo dragons winds flowers seasons"]),
    5: dict(tiles=(84, 136), layers=(4, 5), specs=(3, 4), dig=(4, 8),
            suits=["digits dots bamboo dragons winds flowers seasons"] * 2),
    6: dict(tiles=(96, 144), layers=(4, 6), specs=(4, 5), dig=(5, 10),
            suits=["digits dots bamboo dragons winds flowers seasons"] * 2),
}

# Twenty named designs per pack: (name, ground plan, stacking steps). The names follow the pack's
# theme: lotus pond, the golden shadoof at dusk, the bamboo grove, the red phoenix, the cherry
# branch, the azure dragon.
DESIGNS = {
    1: [("Lotus Bud", "diamond", ["stack"]), ("Stepping Stones", "steps", ["tower"]),
        ("Lily Pad", "disc", ["core"]), ("Dragonfly", "butterfly", ["bridge"]),
        ("Pond Bridge", "bridge", ["bridge"]), ("Twin Lanterns", "twin_towers", ["tower"]),
        ("Koi Pond", "rect", ["stagger"]), ("Reed Gate", "gate", ["bridge"]),
        ("Open Lotus", "flower", ["tower"]), ("Water Ripple", "wave", ["bridge"]),
        ("Heron", "chevron", ["tower"]), ("Pond Pavilion", "pagoda", ["stack"]),
        ("Frog Prince", "turtle", ["core"]), ("Half Moon", "moon", ["bridge"]),
        ("Willow", "tree", ["stack"]), ("Lotus Throne", "crown", ["stack", "bridge"]),
        ("Tea Cup", "hourglass", ["bridge"]), ("Still Water", "wide_rect", ["stagger", "stack"]),
        ("Pond Keeper", "ring", ["tower", "bridge"]), ("Lotus Heart", "heart", ["stack", "bridge"])],
    2: [("Well Sweep", "cross", ["stack"]), ("Dusk Dunes", "wave", ["bridge", "stack"]),
        ("Water Wheel", "disc", ["stagger"]), ("Sluice Gate", "gate", ["stack"]),
        ("Granary", "rect", ["core", "stagger"]), ("Canal Bridge", "bridge", ["bridge", "stack"]),
        ("Palm Grove", "tree", ["bridge"]), ("Amber Pyramid", "triangle", ["stack"]),
        ("Scarab", "butterfly", ["stagger", "bridge"]), ("Clay Jars", "twin_towers", ["tower", "stack"]),
        ("Sun Boat", "moon", ["stack", "bridge"]), ("Shadoof Frame", "xshape", ["bridge", "tower"]),
        ("Mud Brick Wall", "wide_rect", ["stagger", "bridge"]), ("Oasis", "flower", ["bridge", "tower"]),
        ("Sand Clock", "hourglass", ["stack", "bridge"]), ("Terraces", "steps", ["tower", "bridge"]),
        ("Ibis", "chevron", ["tower", "bridge"]), ("Harvest Crown", "crown", ["stagger", "stack"]),
        ("Desert Fort", "ring", ["tower", "stack", "bridge"]), ("Golden Hour", "hexagon", ["stagger", "stack"])],
    3: [("Bamboo Gate", "gate", ["tower", "bridge"]), ("Young Shoots", "steps", ["tower", "stack"]),
        ("Grove Path", "wave", ["stack", "bridge"]), ("Panda", "turtle", ["stagger", "stack"]),
        ("Tea House", "pagoda", ["stack", "bridge"]), ("Woven Mat", "wide_rect", ["stagger", "stagger"]),
        ("Flute", "snake", ["bridge", "stack"]), ("Forest Shrine", "triangle", ["stack", "bridge"]),
        ("Rain Hat", "fan", ["bridge", "stack"]), ("Cricket Cage", "ring", ["tower", "tower", "bridge"]),
        ("Brush Stand", "twin_towers", ["tower", "bridge"]), ("Jade Leaf", "diamond", ["stagger", "stack"]),
        ("Bamboo Raft", "rect", ["stagger", "core"]), ("Grove Spirit", "butterfly", ["bridge", "stack"]),
        ("Monk's Bell", "hourglass", ["stagger", "stack"]), ("Green Crown", "crown", ["bridge", "stack"]),
        ("Cross Paths", "cross", ["stagger", "tower"]), ("Moonlit Grove", "moon", ["tower", "bridge"]),
        ("Hermit's Hut", "heart", ["stagger", "bridge"]), ("Coppice Keep", "hexagon", ["stack", "stagger", "bridge"])],
    4: [("Phoenix Wings", "chevron", ["tower", "bridge"]), ("Ember", "diamond", ["stack", "stagger"]),
        ("Flame Tower", "twin_towers", ["tower", "tower", "bridge"]), ("Sun Disc", "disc", ["stagger", "stack"]),
        ("Red Lacquer Box", "rect", ["stagger", "stack", "stagger"]), ("Feather Fan", "fan", ["stack", "bridge"]),
        ("Fire Bridge", "bridge", ["stack", "bridge", "tower"]), ("Crimson Gate", "gate", ["stack", "tower"]),
        ("Burning Heart", "heart", ["stack", "stagger"]), ("Firebird", "butterfly", ["stagger", "bridge", "tower"]),
        ("Lantern Festival", "hourglass", ["bridge", "stack", "tower"]), ("Phoenix Nest", "ring", ["tower", "bridge", "stack"]),
        ("Cinder Steps", "steps", ["tower", "bridge", "stack"]), ("Rising Sparks", "xshape", ["tower", "bridge", "tower"]),
        ("Altar of Fire", "pagoda", ["stack", "stagger"]), ("Flame Crown", "crown", ["tower", "bridge", "stack"]),
        ("Vermilion Hall", "wide_rect", ["stagger", "stack", "stagger"]), ("Burning Tree", "tree", ["stack", "bridge", "tower"]),
        ("Solar Wheel", "cross", ["stack", "stagger", "tower"]), ("Phoenix Reborn", "hexagon", ["stagger", "stagger", "stack"])],
    5: [("First Blossom", "flower", ["tower", "bridge", "stack"]), ("Petal Rain", "wave", ["stack", "bridge", "tower"]),
        ("Hanami", "fan", ["stagger", "stack"]), ("Torii at Dawn", "gate", ["tower", "bridge", "tower"]),
        ("Castle Keep", "ring", ["tower", "stack", "bridge", "tower"]), ("Spring Moon", "moon", ["stack", "bridge", "tower"]),
        ("Paper Lantern", "hourglass", ["stagger", "bridge", "stack"]), ("Sakura Tree", "tree", ["tower", "stack", "bridge"]),
        ("Garden Bridge", "bridge", ["tower", "bridge", "stack"]), ("Silk Kimono", "butterfly", ["stack", "stagger", "bridge"]),
        ("Stone Garden", "rect", ["stagger", "stagger", "stack"]), ("Blossom Heart", "heart", ["stagger", "stack", "tower"]),
        ("Five Storeys", "pagoda", ["stack", "bridge", "stack"]), ("Tea Ceremony", "hexagon", ["stagger", "stack", "bridge"]),
        ("Temple Stairs", "steps", ["tower", "stack", "bridge"]), ("Swallowtail", "chevron", ["tower", "bridge", "tower"]),
        ("Blossom Shrine", "diamond", ["stagger", "stack", "bridge", "stack"]), ("Falling Petals", "xshape", ["tower", "bridge", "tower"]),
        ("Snow Viewing", "disc", ["stagger", "stagger", "stack"]), ("Full Bloom", "wide_rect", ["stagger", "stack", "stagger", "stack"])],
    6: [("Dragon Coil", "snake", ["tower", "bridge", "stack"]), ("Pearl of Wisdom", "disc", ["stack", "stagger", "stack"]),
        ("Storm Clouds", "wave", ["tower", "stack", "bridge"]), ("Sea Palace", "pagoda", ["stagger", "stack", "bridge"]),
        ("Sky Fortress", "ring", ["tower", "tower", "bridge", "stack"]), ("Dragon Gate", "gate", ["tower", "stack", "bridge"]),
        ("Azure Scales", "wide_rect", ["stagger", "stagger", "stack", "stagger"]), ("Twin Dragons", "twin_towers", ["tower", "tower", "bridge", "tower"]),
        ("Thunder Bridge", "bridge", ["tower", "stack", "bridge", "tower"]), ("Dragon's Eye", "diamond", ["stagger", "stack", "stagger"]),
        ("Wind Temple", "cross", ["stagger", "stack", "tower", "stack"]), ("Celestial Stairs", "steps", ["tower", "stack", "bridge", "tower"]),
        ("Jade Emperor", "crown", ["tower", "stack", "bridge", "stack"]), ("Cloud Serpent", "xshape", ["tower", "bridge", "tower", "tower"]),
        ("Moon Dragon", "moon", ["stack", "bridge", "tower", "stack"]), ("Dragon Wings", "butterfly", ["tower", "stagger", "bridge", "stack"]),
        ("Tide Turtle", "turtle", ["stagger", "stack", "stagger", "stack"]), ("Heaven's Fan", "fan", ["stagger", "stack", "bridge", "stack"]),
        ("Azure Throne", "hexagon", ["stagger", "stack", "stagger", "stack"]), ("The Dragon's Hoard", "rect", ["stagger", "stack", "stagger", "stack"])],
}


def lerp(a, b, t):
    return a + (b - a) * t


def trim(stack, target):
    """Takes uncovered tiles off, from the top layer down and farthest from the middle first, in mirror
    pairs, down to target: the ground plan, which carries the design's outline, is touched last."""
    stack = [list(l) for l in stack]
    while count(stack) > target:
        free = []
        for level, layer in enumerate(stack):
            above = stack[level + 1] if level + 1 < len(stack) else []
            free += [(x, y, level) for x, y in layer if not any(_covers(a, (x, y)) for a in above)]
        victim = max(free, key=lambda t: (t[2], ((t[0] - CX) / 2) ** 2 + ((t[1] - CY) / 2) ** 2 * 2.5, t[1], -t[0]))
        for x, y, level in {victim, mirror_of(victim)}:
            if (x, y, level) in free:
                stack[level].remove((x, y))
        stack = [l for l in stack if l]
    return stack


def design_level(pack, level, name, shape, steps, seen):
    spec = PACKS[pack]
    t = (level - 1) / 19
    target = round(lerp(*spec["tiles"], t))
    target += target % 2
    hi_layers = spec["layers"][0] + round((spec["layers"][1] - spec["layers"][0]) * min(1, t * 1.5))
    if pack == 1 and level <= 5:
        hi_layers = 2
    best = None
    for layers in range(hi_layers, 1, -1):
        for size in range(0, 14):
            stack = build(shape, size, steps, layers)
            if not stack:
                continue
            n = count(stack)
            if n < target * 0.8:
                continue
            excess = max(0, n - max(target * 1.35, target + 12))
            stack = make_even(trim(stack, target))
            key = tuple(tuple(l) for l in stack)
            if key in seen:
                continue
            score = (hi_layers - len(stack)) * 10 + abs(count(stack) - target) + size * 0.01 + excess * 3
            if best is None or score < best[0]:
                best = (score, stack, key)
        if best is not None and best[0] < 10:
            break
    if best is None or best[0] >= 30:
        print(f"warning pk{pack}lv{level} {name}: {shape} fits badly ({best[0] if best else None})")
    if best is None:
        raise SystemExit(f"pk{pack}lv{level} {name}: the {shape} plan fits no size")
    _, stack, key = best
    seen.add(key)
    specs = spec["specs"][0] + (1 if level > 10 else 0)
    specs = min(specs, spec["specs"][1])
    candidates = specs + (1 if level % 3 == 0 else 2)
    dig = lerp(*spec["dig"], t)
    special = pick_marks(stack, dig, candidates)
    bonus_count = 0 if (pack == 1 and level <= 3) else 2 if pack < 4 else 4
    bonus = pick_marks(stack, dig / 2, bonus_count, exclude=set(special))
    suits = spec["suits"][0 if level <= 10 else 1]
    return stack, specs, special, bonus, suits


def render(pack, level, name, stack, specs, special, bonus, suits):
    lines = [f"# {name}: pack {pack}, level {level}. Made by tools/forge/levels/design_levels.py; tasks by levelcheck --calibrate.",
             f"name {name}", f"suits {suits}", f"specials {specs}", "task moves 0", "task time 9.59"]
    special, bonus = set(special), set(bonus)
    for l, layer in enumerate(stack):
        lines.append(f"layer {l}")
        cells = set(layer)
        for y in range(0, YMAX + 2):
            row = []
            for x in range(0, XMAX + 2):
                if (x, y) not in cells:
                    row.append(".")
                elif (x, y, l) in special:
                    row.append("S")
                elif (x, y, l) in bonus:
                    row.append("B")
                else:
                    row.append("o")
            lines.append("".join(row))
    return "\n".join(lines) + "\n"


# Sources set by hand after the design and kept when the script runs again: the first level carries
# the tutorial, which needs seasons, flowers, bonus tiles and deeply buried special tiles.
HAND_SET = {(1, 1)}


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else "content/levels"
    os.makedirs(out, exist_ok=True)
    seen = set()
    for pack in range(1, 7):
        assert len(DESIGNS[pack]) == 20, pack
        for level, (name, shape, steps) in enumerate(DESIGNS[pack], start=1):
            stack, specs, special, bonus, suits = design_level(pack, level, name, shape, steps, seen)
            path = os.path.join(out, f"pk{pack}lv{level}.layout")
            if (pack, level) in HAND_SET and os.path.exists(path):
                continue
            with open(os.path.join(out, f"pk{pack}lv{level}.layout"), "w") as f:
                f.write(render(pack, level, name, stack, specs, special, bonus, suits))
            print(f"pk{pack}lv{level:<2} {count(stack):4} tiles {len(stack)} layers  {name}")


if __name__ == "__main__":
    main()
