#!/usr/bin/env python3
"""Draws a play-testing result file as an SVG chart: per enemy armour step, the share of attempts won
and the accuracy (hits per shot), with the recommended armour marked.

    scripts/plot_playtest.py RESULTS.csv [--out PLOT.svg]

A result line holds nine fields: weapon, lost ("True"/"False"), kills, enemies, enemy health, enemy
armour, shots, hits, the soldier's health left. The recommended armour follows the game's own rule: the
last armour step whose attempts came out even, wins and losses differing by at most one. Standard library
only.
"""

import argparse
import sys
from xml.sax.saxutils import escape

W, H = 820, 460
LEFT, RIGHT, TOP, BOTTOM = 70, 30, 60, 70


def read(path):
    steps = {}  # armour -> [attempts, wins, shots, hits]
    weapons = set()
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, start=1):
            fields = line.rstrip("\n").split(",")
            if len(fields) != 9:
                sys.exit(f"{path}:{number}: expected 9 fields, found {len(fields)}")
            weapon, lost, _, _, _, armour, shots, hits, _ = fields
            s = steps.setdefault(int(armour), [0, 0, 0, 0])
            s[0] += 1
            s[1] += lost == "False"
            s[2] += int(shots)
            s[3] += int(hits)
            weapons.add(weapon)
    if not steps:
        sys.exit(f"{path}: no attempts to draw")
    return steps, sorted(weapons)


def recommended(steps):
    even = [a for a, (n, wins, _, _) in sorted(steps.items()) if abs(wins - (n - wins)) <= 1]
    return even[-1] if even else None


def svg(steps, weapons, title):
    armours = sorted(steps)
    lo, hi = armours[0], max(armours[-1], armours[0] + 1)
    x = lambda a: LEFT + (a - lo) / (hi - lo) * (W - LEFT - RIGHT)  # noqa: E731
    y = lambda share: TOP + (1 - share) * (H - TOP - BOTTOM)  # noqa: E731
    win = [(x(a), y(steps[a][1] / steps[a][0])) for a in armours]
    acc = [(x(a), y(steps[a][3] / steps[a][2] if steps[a][2] else 0)) for a in armours]
    out = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{W}" height="{H}" viewBox="0 0 {W} {H}" '
           'font-family="sans-serif" font-size="13">',
           f'<rect width="{W}" height="{H}" fill="#ffffff"/>',
           f'<text x="{W / 2}" y="28" text-anchor="middle" font-size="16">{escape(title)}</text>']
    for share in (0, 0.25, 0.5, 0.75, 1):
        out.append(f'<line x1="{LEFT}" y1="{y(share):.1f}" x2="{W - RIGHT}" y2="{y(share):.1f}" stroke="#dddddd"/>')
        out.append(f'<text x="{LEFT - 8}" y="{y(share) + 4:.1f}" text-anchor="end">{int(share * 100)}%</text>')
    step = max(1, (hi - lo) // 15)
    for a in range(lo, hi + 1, step):
        out.append(f'<text x="{x(a):.1f}" y="{H - BOTTOM + 20}" text-anchor="middle">{a}</text>')
    out.append(f'<text x="{W / 2}" y="{H - 22}" text-anchor="middle">enemy armour</text>')
    out.append(f'<line x1="{LEFT}" y1="{H - BOTTOM}" x2="{W - RIGHT}" y2="{H - BOTTOM}" stroke="#444444"/>')
    out.append(f'<line x1="{LEFT}" y1="{TOP}" x2="{LEFT}" y2="{H - BOTTOM}" stroke="#444444"/>')
    best = recommended(steps)
    if best is not None:
        out.append(f'<line x1="{x(best):.1f}" y1="{TOP}" x2="{x(best):.1f}" y2="{H - BOTTOM}" stroke="#2a9d3a" '
                   'stroke-width="2" stroke-dasharray="6 4"/>')
        out.append(f'<text x="{x(best) + 6:.1f}" y="{H - BOTTOM - 8}" fill="#2a9d3a">recommended armour {best}</text>')
    for points, colour in ((win, "#1f5fbf"), (acc, "#e07b00")):
        path = " ".join(f"{px:.1f},{py:.1f}" for px, py in points)
        out.append(f'<polyline points="{path}" fill="none" stroke="{colour}" stroke-width="2"/>')
        out += [f'<circle cx="{px:.1f}" cy="{py:.1f}" r="3" fill="{colour}"/>' for px, py in points]
    for i, (label, colour) in enumerate((("wins", "#1f5fbf"), ("accuracy", "#e07b00"))):
        lx = W - RIGHT - 200 + i * 100
        out.append(f'<rect x="{lx}" y="{TOP - 22}" width="14" height="4" fill="{colour}"/>')
        out.append(f'<text x="{lx + 20}" y="{TOP - 16}">{label}</text>')
    out.append("</svg>")
    return "\n".join(out) + "\n", best


def main():
    parser = argparse.ArgumentParser(description="Draw a play-testing result file as an SVG chart.")
    parser.add_argument("results")
    parser.add_argument("--out", help="the SVG to write (default: RESULTS with .svg)")
    args = parser.parse_args()
    steps, weapons = read(args.results)
    attempts = sum(s[0] for s in steps.values())
    text, best = svg(steps, weapons, f"Play-testing {', '.join(weapons)}: {attempts} attempts")
    out = args.out or (args.results.rsplit(".", 1)[0] + ".svg")
    with open(out, "w", encoding="utf-8") as f:
        f.write(text)
    print(f"{out}: {len(steps)} armour steps, recommended armour "
          f"{best if best is not None else 'none (no step came out even)'}")


if __name__ == "__main__":
    main()
