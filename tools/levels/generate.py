#!/usr/bin/env python3
"""Writes the game's level data: data/level.xml, data/LevelMap.xml and data/Artefact.xml.

The first three levels of each country are drawn by hand (designs.py). Levels 4 to 15 take a
hand-drawn shape of their country and get their pieces, obstacles and pick-ups here, from a
fixed seed, so the same script always writes the same files. Every level is then played a
dozen times by the rules model of sim.py; its time limit follows the moves the model needed, so a
level that needs more moves also gets more time.

    python3 tools/levels/generate.py            # rewrite the three files
    python3 tools/levels/generate.py --report   # also print the table of levels
"""

import argparse
import json
import math
import os
import random
import statistics
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import check  # noqa: E402
import designs  # noqa: E402
import sim  # noqa: E402

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
LEVELS_PER_COUNTRY = 15
GAMES_PER_LEVEL = 12
SECONDS_PER_MOVE = 3.2  # a player's look, swap and the falls that follow

# Obstacles each country uses, in the order they join its levels.
OBSTACLES = {
    "Phoenicia": "-",
    "Babylon": "-*+",
    "Egypt": "I-+",
    "Carthage": "Z-I",
    "Rome": "-X+Z",
    "Greece": "I-X+",
    "Troy": "-*I+XZ",
}
# Pick-ups a country hides, in the order they join.
PICKUPS = {
    "Phoenicia": "TL",
    "Babylon": "RTL",
    "Egypt": "BRT",
    "Carthage": "VLB",
    "Rome": "TBR",
    "Greece": "LVT",
    "Troy": "BVRT",
}


def level_name(country, number):
    return "%s_%d" % (country, number)


def colour_count(c, l):
    """Five colours at first, a sixth late in Rome and Greece and all through Troy, a
    seventh for Troy's last levels. A level that no variant makes winnable with them drops
    one (see make_levels)."""
    if c <= 3:
        return 5
    if c == 4:
        return 5 if l < 11 else 6
    if c == 5:
        return 5 if l < 6 else 6
    return 6 if l < 12 else 7


def target_moves(c, l):
    """The model's median moves a level aims at: rising through a country and the game."""
    start = 16 + 6 * c
    end = 45 + 10 * c
    return start + (end - start) * l / (LEVELS_PER_COUNTRY - 1)


def progress(c, l):
    return (c * LEVELS_PER_COUNTRY + l) / (7 * LEVELS_PER_COUNTRY - 1)


# ---- building a level from a shape ----

def column_cells(grid, x):
    return [k for k in range(len(grid)) if grid[k][x] != '0']


def below(grid, x, k):
    return [grid[j][x] for j in range(k + 1, len(grid))]


def bottom_run(grid, x):
    """Width of the run of cells around the bottom cell of column x."""
    cells = column_cells(grid, x)
    if not cells:
        return 0
    k = cells[-1]
    row = grid[k]
    a = x
    while a > 0 and row[a - 1] != '0':
        a -= 1
    b = x
    while b + 1 < len(row) and row[b + 1] != '0':
        b += 1
    return b - a + 1


def mirror(shape):
    return [line[::-1] for line in shape]


def place_pieces(grid, count, rng, depth):
    """Pieces near the top of columns that fall through wide ground; spread over the width."""
    cols = len(grid[0])
    candidates = []
    for x in range(cols):
        cells = column_cells(grid, x)
        if len(cells) < 4 or '*' in [grid[k][x] for k in cells]:
            continue
        if bottom_run(grid, x) < 3 or x in (0, cols - 1):
            continue  # edge columns and narrow pockets offer few lines
        k = cells[min(depth, len(cells) - 4)]
        if grid[k][x] == '1':
            candidates.append((x, k))
    # Wide ground under a piece gives many lines that can clear its last cells; narrow pockets
    # only when the shape has too few wide columns.
    wide = [(x, k) for x, k in candidates if bottom_run(grid, x) >= 5]
    if len(wide) >= count:
        candidates = wide
    if len(candidates) < count:
        return False
    # Evenly spread choice with a little jitter, never two in neighbouring columns if avoidable.
    chosen = []
    step = len(candidates) / count
    for i in range(count):
        j = int(step * i + step / 2 + rng.uniform(-step / 4, step / 4))
        j = max(0, min(len(candidates) - 1, j))
        while candidates[j] in chosen:
            j = (j + 1) % len(candidates)
        chosen.append(candidates[j])
    for x, k in chosen:
        grid[k][x] = 'A'
    return True


def floor_cell(grid, x, k):
    """A cell with nothing but holes, stones or fixed chips beneath it."""
    return all(c in '0*ZX' for c in below(grid, x, k))


def piece_columns(grid):
    return {x for row in grid for x, ch in enumerate(row) if ch == 'A'}


def place_obstacles(grid, country, l, rng, density):
    kinds = OBSTACLES[country][: 1 + l // 5 + (1 if l >= 8 else 0)]
    rows, cols = len(grid), len(grid[0])
    guarded = piece_columns(grid)
    cells = sum(1 for row in grid for ch in row if ch != '0')
    wanted = int(round(cells * density))
    placed = 0
    tries = 0
    while placed < wanted and tries < 400:
        tries += 1
        kind = rng.choice(kinds)
        x = rng.randrange(cols)
        k = rng.randrange(2, rows)  # the top two rows stay open for the pieces to move
        spots = {(x, k), (cols - 1 - x, k)}  # keep the picture symmetric
        ok = True
        for sx, sk in spots:
            ch = grid[sk][sx]
            if ch != '1':
                ok = False
            elif kind in '*ZX' and not floor_cell(grid, sx, sk):
                ok = False  # fixed contents stand on the floor
            elif sx in guarded and (kind == '*' or l < 8):
                ok = False  # never a stone under a piece; early levels keep the way clear
        if not ok:
            continue
        for sx, sk in spots:
            grid[sk][sx] = kind
            placed += 1


def place_pickups(grid, country, l, rng):
    letters = PICKUPS[country][: 1 + l // 4]
    count = 1 if l % 3 else 2
    rows, cols = len(grid), len(grid[0])
    for _ in range(count):
        for _ in range(50):
            x = rng.randrange(cols)
            k = rng.randrange(0, min(3, rows))
            if grid[k][x] == '1' and '*' not in below(grid, x, k) and \
                    sum(1 for c in below(grid, x, k) if c != '0') >= 2:
                grid[k][x] = rng.choice(letters)
                break


def build(country, l, variant):
    c = designs.COUNTRIES.index(country)
    shapes = designs.SHAPES[country]
    n = l - 3
    shape = shapes[n % len(shapes)]
    if (n // len(shapes)) % 2 == 1:
        shape = mirror(shape)
    rng = random.Random("%s-%d-%d" % (country, l, variant))
    grid = [list(line) for line in shape]
    v = variant % 100
    # Variants 0-7: pieces at the top or one below, obstacles from full to a quarter; 8-11:
    # pieces two or three cells lower, obstacles halved, then none.
    depth = v % 2 if v < 8 else 2 + v % 2
    if not place_pieces(grid, designs.PIECES[country][l], rng, depth):
        return None
    scale = 1.0 - 0.25 * (v // 2) if v < 8 else (0.5 if v < 10 else 0.0)
    density = (0.04 + 0.10 * l / 14 + 0.01 * c) * scale
    place_obstacles(grid, country, l, rng, max(0.0, density))
    place_pickups(grid, country, l, rng)
    return ["".join(row) for row in grid]


# ---- playing the levels ----

def chips_of(country, c, l):
    return designs.PALETTES[country][: colour_count(c, l)]


def play(lines, chips, cache):
    key = "|".join(lines) + "#" + chips
    if key not in cache:
        colours = [int(ch, 16) for ch in chips]
        results = [sim.moves_to_win(lines, colours, seed, limit=400)[0] for seed in range(GAMES_PER_LEVEL)]
        cache[key] = results
    results = cache[key]
    done = [r for r in results if r is not None]
    if len(done) < len(results) * 3 // 4:
        return None
    # The mean of the middle half: steadier than the median over a dozen games, and the
    # lucky and the hopeless games count for nothing.
    done.sort()
    quarter = len(done) // 4
    return statistics.mean(done[quarter: len(done) - quarter])


def timing(median, c, l):
    p = progress(c, l)
    slack = 1.5 - 0.35 * p  # early levels forgive more
    time = 30 + median * SECONDS_PER_MOVE * slack
    return max(60, int(5 * round(time / 5)))


def make_levels(cache, report, save=lambda: None):
    levels = []
    for c, country in enumerate(designs.COUNTRIES):
        begin = 0
        for l in range(LEVELS_PER_COUNTRY):
            chips = chips_of(country, c, l)
            target = target_moves(c, l)
            if l < 3 and c == 6:
                chips = chips[:5]  # Troy's gates open gently too
            if l < 3:
                lines = designs.OPENING[country][l]
                median = play(lines, chips, cache)
                if median is None:
                    raise SystemExit("%s %d: the hand-drawn level cannot be won" % (country, l + 1))
            else:
                best = None
                for variant in list(range(12)) + [100 + v for v in range(12)]:
                    if variant >= 100:
                        if best is not None and best[0] < 10:
                            break
                        # Nothing fair yet: one colour fewer.
                        chips = chips_of(country, c, l)[:colour_count(c, l) - 1]
                    lines = build(country, l, variant)
                    if lines is None or check.faults(lines, country):
                        continue
                    median = play(lines, chips, cache)
                    if median is None:
                        continue
                    # Far harder than meant counts as a miss even when nothing is closer.
                    unfair = median > 2.0 * target or timing(median, c, l) > 540
                    miss = abs(median - target) / target + (10 if unfair else 0)
                    if best is None or miss < best[0]:
                        best = (miss, lines, median, chips)
                    if miss < 0.25:
                        break
                if best is None:
                    raise SystemExit("%s %d: no variant can be won" % (country, l + 1))
                _, lines, median, chips = best
            faults = check.faults(lines, country)
            if faults:
                raise SystemExit("%s %d: %s" % (country, l + 1, "; ".join(faults)))
            pieces = sum(line.count('A') for line in lines)
            if pieces != designs.PIECES[country][l]:
                raise SystemExit("%s %d: %d pieces, planned %d" % (country, l + 1, pieces,
                                                                   designs.PIECES[country][l]))
            p = progress(c, l)
            level = {
                "name": level_name(country, l + 1),
                "time": timing(median, c, l),
                "tip_time": int(round(8 + 12 * p)),
                "qMusor": int(round(14 - 8 * p)),
                "sun_inc4": round(0.25 - 0.1 * p, 2),
                "sun_inc5": round(0.5 - 0.15 * p, 2),
                "sun_inc6": round(1.0 - 0.3 * p, 2),
                "chips": chips,
                "artefact_begin": begin,
                "lines": lines,
                "median": median,
                "target": target,
            }
            begin += pieces
            levels.append(level)
            save()
            if report:
                print("%-12s %2d  %2dx%-2d pieces %d colours %d  moves %5.1f (aim %4.1f)  time %3d"
                      % (country, l + 1, len(lines[0]), len(lines), pieces, len(chips), median, target,
                         level["time"]), flush=True)
    return levels


# ---- writing ----

HEADER = '<?xml version="1.0" encoding="utf-8"?>\n'


def write(path, text):
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write(text)


def level_xml(levels):
    out = [HEADER,
           "<!-- The levels of the seven countries, written by tools/levels/generate.py.\n"
           "     Levels 1-3 of each country are drawn by hand in tools/levels/designs.py; the\n"
           "     others take a drawn shape of their country. Times follow the moves a rules\n"
           "     model needed to bring every piece down (the middle half of a dozen games). -->\n",
           "<Levels>\n"]
    country = None
    for level in levels:
        this = level["name"].rsplit("_", 1)[0]
        if this != country:
            country = this
            out.append("\n  <!-- %s -->\n" % country)
        out.append('  <Level name="%s" time="%d" tip_time="%d" qMusor="%d" sun_inc4="%s" sun_inc5="%s" '
                   'sun_inc6="%s" chips="%s" artefact_begin="%d">\n'
                   % (level["name"], level["time"], level["tip_time"], level["qMusor"], level["sun_inc4"],
                      level["sun_inc5"], level["sun_inc6"], level["chips"], level["artefact_begin"]))
        for line in level["lines"]:
            out.append("    <Line>%s</Line>\n" % line)
        out.append("  </Level>\n")
    out.append("</Levels>\n")
    return "".join(out)


def map_positions():
    """Markers of a voyage from west to east: each country a band of the map, its fifteen
    levels winding up or down it in turn, so the way runs on from one country to the next.
    Coordinates are the map's drawing space: 800 x 600, y upward."""
    stages = []
    for c, country in enumerate(designs.COUNTRIES):
        cx = 150 + 100 * c
        upward = c % 2 == 0
        levels = []
        for l in range(LEVELS_PER_COUNTRY):
            t = l / (LEVELS_PER_COUNTRY - 1)
            y = 120 + 330 * (t if upward else 1 - t)
            # A gentle S within the band: out and back once per country.
            x = cx + 24 * math.sin(2 * math.pi * t + (0 if upward else math.pi))
            levels.append((int(round(x)), int(round(y)), 32 if l == 0 else 24))
        # The country's plate sits just outside its first marker, away from the way.
        x_t = -30 if c == 6 else 0  # keeps Troy's plate on the screen
        y_t = -52 if upward else 20
        stages.append((country, x_t, y_t, levels))
    return stages


def level_map_xml():
    out = [HEADER,
           "<!-- The voyage: seven countries of fifteen levels, west to east. Level markers at\n"
           "     (x, y) in the map's 800 x 600 drawing space, y upward; size is the marker's size\n"
           "     in units (the first level of a country is larger). x_t, y_t move the country's\n"
           "     name plate from its place above the first marker. -->\n",
           "<LevelMap>\n"]
    for country, x_t, y_t, levels in map_positions():
        out.append('  <Stage name="%s" x_t="%d" y_t="%d">\n' % (country, x_t, y_t))
        for l, (x, y, size) in enumerate(levels):
            out.append('    <Level name="%s" x="%d" y="%d" size="%d"/>\n'
                       % (level_name(country, l + 1), x, y, size))
        out.append("  </Stage>\n")
    out.append("</LevelMap>\n")
    return "".join(out)


# Each artefact's pieces cut a 256 x 256 picture in a grid of columns x rows over the part the
# artefact covers; the cuts wander a little so that no two pieces are the same.
ARTEFACTS = [
    # country, folder, what it is, columns, rows, box (x, y, width, height)
    ("Phoenicia", "phoenicia", "a golden ship's prow", 5, 6, (38, 18, 180, 220)),
    ("Babylon", "babylon", "a lapis-lazuli lion tile", 6, 6, (22, 22, 212, 212)),
    ("Egypt", "egypt", "the winged sun disc", 7, 6, (12, 34, 232, 188)),
    ("Carthage", "carthage", "the sign of Tanit on a sea-green stele", 6, 7, (28, 10, 200, 236)),
    ("Rome", "rome", "a legion's eagle and sword", 7, 7, (16, 16, 224, 224)),
    ("Greece", "greece", "a laurel wreath round an owl", 8, 6, (8, 32, 240, 192)),
    ("Troy", "troy", "the fire-bronze horse", 8, 7, (8, 12, 240, 232)),
]


def cuts(start, length, parts, rng):
    edges = [start]
    for i in range(1, parts):
        edges.append(int(round(start + length * i / parts + rng.uniform(-3, 3))))
    edges.append(start + length)
    return edges


def artefact_xml():
    out = [HEADER,
           "<!-- The seven artefacts, one per country in playing order. Each is a 256 x 256\n"
           "     picture (path + \"full.png\") cut into pieces (path + n + \".png\", n from 1), one\n"
           "     element per piece in piece order: its rectangle in the full picture. A country's\n"
           "     levels place exactly as many artefact pieces as its artefact has elements. -->\n",
           "<Artefacts>\n"]
    for country, folder, what, columns, rows, (bx, by, bw, bh) in ARTEFACTS:
        count = columns * rows
        assert count == sum(designs.PIECES[country]), country
        rng = random.Random("artefact-" + country)
        xs = cuts(bx, bw, columns, rng)
        ys = cuts(by, bh, rows, rng)
        out.append('\n  <!-- %s: %s, %d pieces -->\n' % (country, what, count))
        out.append('  <Artefact path="textures\\artefacts\\%s\\">\n' % folder)
        for r in range(rows):
            for col in range(columns):
                out.append('    <element x="%d" y="%d" width="%d" height="%d"/>\n'
                           % (xs[col], ys[r], xs[col + 1] - xs[col], ys[r + 1] - ys[r]))
        out.append("  </Artefact>\n")
    out.append("</Artefacts>\n")
    return "".join(out)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--report", action="store_true", help="print the table of levels")
    parser.add_argument("--cache", default=os.path.join(ROOT, "build", "levels-sim-cache.json"),
                        help="where the games played are remembered between runs")
    args = parser.parse_args()
    cache = {}
    if os.path.exists(args.cache):
        with open(args.cache) as f:
            cache = json.load(f)
    def save():
        os.makedirs(os.path.dirname(args.cache), exist_ok=True)
        with open(args.cache, "w") as f:
            json.dump(cache, f)

    levels = make_levels(cache, args.report, save)
    data = os.path.join(ROOT, "data")
    write(os.path.join(data, "level.xml"), level_xml(levels))
    write(os.path.join(data, "LevelMap.xml"), level_map_xml())
    write(os.path.join(data, "Artefact.xml"), artefact_xml())


if __name__ == "__main__":
    main()
