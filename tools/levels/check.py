"""House rules of a level layout (see designs.py); returns the faults found, empty when sound."""

MAX_COLUMNS = 12
MAX_ROWS = 11
MAX_ROWS_CARTHAGE = 10  # Carthage's field sits 40 units higher on the screen
MIN_FALL = 2  # cells a piece falls through at least


def cells_below(lines, x, k):
    """Letters below line k in column x, nearest first (holes included)."""
    return [lines[j][x] for j in range(k + 1, len(lines))]


def faults(lines, country=None):
    found = []
    width = len(lines[0])
    for k, line in enumerate(lines):
        if len(line) != width:
            found.append("line %d is %d long, not %d" % (k + 1, len(line), width))
    if found:
        return found
    max_rows = MAX_ROWS_CARTHAGE if country == "Carthage" else MAX_ROWS
    if width > MAX_COLUMNS or len(lines) > max_rows:
        found.append("%d x %d does not fit the play area" % (width, len(lines)))
    for k, line in enumerate(lines):
        for x, ch in enumerate(line):
            below = cells_below(lines, x, k)
            if ch == '*' and any(c not in '*0' for c in below):
                found.append("stone at line %d column %d has cells under it" % (k + 1, x))
            if ch in 'ALTRBV':
                if '*' in below:
                    found.append("'%s' at line %d column %d sits above a stone" % (ch, k + 1, x))
                if ch == 'A' and sum(1 for c in below if c != '0') < MIN_FALL:
                    found.append("piece at line %d column %d is too near the bottom" % (k + 1, x))
    if not any('A' in line for line in lines):
        found.append("no artefact piece: the level would be won at once")
    return found
