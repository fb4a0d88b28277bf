"""A small model of the play field's rules, used to estimate how many moves a level needs.

It follows the game's rules where they decide how fast artefact pieces come down: lines of
three or more, locks and ice that turn into ordinary chips in place, fixed chips (stones and
non-falling locks) that stop what falls onto them, holes that falling chips pass, pieces and
pick-ups that are collected on the bottom cell of their column, refills that avoid ready-made
lines. Bonuses, the sun and trash are left out: they only help the player, or do not appear in
the first cycle. The player model prefers the move that brings pieces down furthest, and now and
then makes a plain move instead, as people do.
"""

import random

HOLE = 0
EMPTY = -1

LOCKED, DOUBLE, STONE, BONUS, PIECE, ICE, FIXED, FIXED2 = 0x10, 0x20, 0x30, 0x40, 0x50, 0xA0, 0xB0, 0xC0

LETTER_CELL = {
    '0': 0, '*': STONE, '+': DOUBLE, '-': LOCKED, 'A': PIECE,
    'L': 0x40, 'T': 0x41, 'R': 0x42, 'B': 0x43, 'V': 0x4C, 'S': 0x48, 'D': 0x49,
    'I': ICE, 'Z': FIXED, 'X': FIXED2,
}


def matchable(k):
    return 0 <= k < 48 or 160 <= k < 208


def falls(k):
    return k >= 0 and (k & 0xF0) != STONE and not (FIXED <= k < 0xD0)


def collectable(k):
    return 64 <= k < 160


def piece(k):
    return 80 <= k < 160


def fixed_family(k):
    return (k & 0xF0) in (LOCKED, DOUBLE, STONE, ICE, FIXED, FIXED2)


def swappable(k):
    return k >= 0 and not fixed_family(k)


class Board:
    """Cells [x][y], y = 0 at the bottom, as the level file gives them."""

    def __init__(self, lines, colours, rng):
        self.rows = len(lines)
        self.cols = len(lines[0])
        self.colours = colours
        self.rng = rng
        self.layout = [[0] * self.rows for _ in range(self.cols)]
        piece_no = 0
        for k, line in enumerate(lines):
            y = self.rows - 1 - k
            for x in range(self.cols):
                ch = line[x] if x < len(line) else '0'
                g = LETTER_CELL.get(ch, 1)
                if g == PIECE:
                    g = PIECE + piece_no
                    piece_no += 1
                self.layout[x][y] = g
        self.exists = [[self.layout[x][y] != 0 for y in range(self.rows)] for x in range(self.cols)]
        self.top = []
        self.bottom = []
        for x in range(self.cols):
            ys = [y for y in range(self.rows) if self.exists[x][y]]
            self.top.append(ys[-1] + 1 if ys else 0)
            self.bottom.append(ys[0] if ys else self.rows)
        self.last_index = -1
        self.g = None
        self.fill()

    # ---- lines ----
    def colour(self, x, y):
        if 0 <= x < self.cols and 0 <= y < self.rows:
            k = self.g[x][y]
            if k >= 0 and matchable(k):
                return k & 0x0F
        return None

    def line_at(self, x, y):
        c = self.colour(x, y)
        if c is None:
            return False
        for dx, dy in ((1, 0), (0, 1)):
            run = 0
            for i in range(-2, 3):
                if self.colour(x + dx * i, y + dy * i) == c:
                    run += 1
                    if run >= 3:
                        return True
                else:
                    run = 0
        return False

    def runs(self):
        """Cells on lines of three or more."""
        grid, w = self.colour_grid()
        marked = set()
        cols, rows = self.cols, self.rows
        for x in range(cols):
            base = (x + 2) * w + 2
            y = 0
            while y < rows:
                c = grid[base + y]
                end = y + 1
                if c >= 0:
                    while end < rows and grid[base + end] == c:
                        end += 1
                    if end - y >= 3:
                        marked.update((x, yy) for yy in range(y, end))
                y = end
        for y in range(rows):
            x = 0
            while x < cols:
                c = grid[(x + 2) * w + 2 + y]
                end = x + 1
                if c >= 0:
                    while end < cols and grid[(end + 2) * w + 2 + y] == c:
                        end += 1
                    if end - x >= 3:
                        marked.update((xx, y) for xx in range(x, end))
                x = end
        return marked

    # ---- filling ----
    def fill(self):
        for _ in range(200):
            self.g = [[EMPTY] * self.rows for _ in range(self.cols)]
            for x in range(self.cols):
                for y in range(self.rows):
                    gl = self.layout[x][y]
                    if gl <= 0:
                        continue
                    for _ in range(100):
                        c = self.rng.choice(self.colours)
                        if 0x10 <= gl <= 0x2F or (gl & 0xF0) in (ICE, FIXED, FIXED2):
                            self.g[x][y] = (gl & 0xF0) + c
                        elif gl == 1:
                            self.g[x][y] = c
                        else:
                            self.g[x][y] = gl
                        if not self.line_at(x, y):
                            break
            if self.moves():
                return True
        return False

    def colour_grid(self):
        """Colours with a border of two: -1 where nothing matchable stands."""
        w = self.rows + 4
        grid = [-1] * ((self.cols + 4) * w)
        for x in range(self.cols):
            col = self.g[x]
            base = (x + 2) * w + 2
            for y in range(self.rows):
                k = col[y]
                if k >= 0 and (k < 48 or 160 <= k < 208):
                    grid[base + y] = k & 0x0F
        return grid, w

    @staticmethod
    def _line(grid, w, i):
        c = grid[i]
        if c < 0:
            return False
        for step in (w, 1):
            run = 0
            for j in (i - 2 * step, i - step, i, i + step, i + 2 * step):
                if grid[j] == c:
                    run += 1
                    if run >= 3:
                        return True
                else:
                    run = 0
        return False

    def moves(self):
        grid, w = self.colour_grid()
        found = []
        g = self.g
        line = Board._line
        for x in range(self.cols):
            for y in range(self.rows):
                a = g[x][y]
                if not swappable(a):
                    continue
                i = (x + 2) * w + y + 2
                for x2, y2, j in ((x + 1, y, i + w), (x, y + 1, i + 1)):
                    if x2 >= self.cols or y2 >= self.rows or not swappable(g[x2][y2]):
                        continue
                    if grid[i] == grid[j]:
                        continue  # exchanging equal colours changes nothing
                    grid[i], grid[j] = grid[j], grid[i]
                    if line(grid, w, i) or line(grid, w, j):
                        found.append((x, y, x2, y2))
                    grid[i], grid[j] = grid[j], grid[i]
        return found

    def reshuffle(self):
        """New colours for every matchable chip, families kept, until no line and a move."""
        keep = [col[:] for col in self.g]
        for _ in range(200):
            for x in range(self.cols):
                for y in range(self.rows):
                    k = keep[x][y]
                    if k >= 0 and matchable(k):
                        for _ in range(100):
                            self.g[x][y] = (k & 0xF0) + self.rng.choice(self.colours)
                            if not self.line_at(x, y):
                                break
            if not self.runs() and self.moves():
                return

    def pieces_left(self):
        return sum(1 for col in self.g for k in col if piece(k))

    def piece_height(self):
        """Existing cells below every piece, summed."""
        total = 0
        for x in range(self.cols):
            for y in range(self.rows):
                if piece(self.g[x][y]):
                    total += sum(1 for yy in range(y) if self.exists[x][yy])
        return total

    # ---- resolving ----
    def hit(self, cells):
        for x, y in cells:
            k = self.g[x][y]
            fam = k & 0xF0
            if fam in (LOCKED, DOUBLE):
                self.g[x][y] = k - 16
            elif fam == ICE or fam == FIXED:
                self.g[x][y] = k & 0x0F
            elif fam == FIXED2:
                self.g[x][y] = k - 16
            else:
                self.g[x][y] = EMPTY

    def collect_bottom(self):
        got = 0
        for x in range(self.cols):
            b = self.bottom[x]
            if b < self.rows and collectable(self.g[x][b]):
                self.g[x][b] = EMPTY
                got += 1
        return got

    def new_colour(self):
        n = len(self.colours)
        i = self.rng.randrange(n)
        while n >= 2 and i == self.last_index:
            i = self.rng.randrange(n)
        self.last_index = i
        return self.colours[i]

    def fall(self):
        to_fill = []
        for x in range(self.cols):
            col = self.g[x]
            w, r = 0, 0
            while r < self.top[x]:
                if w <= r and w < self.rows and not self.exists[x][w]:
                    w += 1
                    continue
                k = col[r]
                if k < 0:
                    r += 1
                    continue
                if not falls(k):
                    w = r + 1
                    while w < self.rows and not (self.exists[x][w] and col[w] < 0):
                        w += 1
                    r += 1
                    continue
                if r > w:
                    col[w], col[r] = k, EMPTY
                    w += 1
                elif r == w:
                    w += 1
                r += 1
            for y in range(w, self.top[x]):
                if self.exists[x][y] and col[y] < 0:
                    to_fill.append((x, y))
        # The refill avoids ready-made lines, up to five tries.
        for attempt in range(5):
            for x, y in to_fill:
                self.g[x][y] = self.new_colour()
            if attempt == 4 or not self.runs():
                break

    def settle(self):
        """Runs the fall, collection and match checks of one move; returns collected pieces."""
        collected = 0
        while True:
            before = self.pieces_left()
            self.fall()
            while self.collect_bottom():
                self.fall()
            collected += before - self.pieces_left()
            marked = self.runs()
            if not marked:
                before = self.pieces_left()
                if self.collect_bottom():
                    collected += before - self.pieces_left()
                    continue
                return collected
            self.hit(marked)
            before = self.pieces_left()
            self.collect_bottom()
            collected += before - self.pieces_left()

    def play(self, move):
        x, y, x2, y2 = move
        self.g[x][y], self.g[x2][y2] = self.g[x2][y2], self.g[x][y]
        marked = self.runs()
        self.hit(marked)
        self.collect_bottom()
        self.settle()

    def value(self, move, grid, w, pieces):
        """How much a move brings the pieces down, judged from the lines it makes."""
        x, y, x2, y2 = move
        i = (x + 2) * w + y + 2
        j = (x2 + 2) * w + y2 + 2
        grid[i], grid[j] = grid[j], grid[i]
        marked = []
        for cx, cy, ci in ((x, y, i), (x2, y2, j)):
            c = grid[ci]
            if c < 0:
                continue
            for step, dx, dy in ((w, 1, 0), (1, 0, 1)):
                lo = 0
                while grid[ci - step * (lo + 1)] == c:
                    lo += 1
                hi = 0
                while grid[ci + step * (hi + 1)] == c:
                    hi += 1
                if lo + hi + 1 >= 3:
                    marked.extend((cx + dx * k, cy + dy * k) for k in range(-lo, hi + 1))
        grid[i], grid[j] = grid[j], grid[i]
        score = 0.0
        g = self.g
        for px, py in pieces:
            for mx, my in marked:
                if mx == px and my < py:
                    score += 10 if g[mx][my] < 16 else 3
        if (x2, y2) in pieces and y < y2 or (x, y) in pieces and y2 < y:
            score += 10  # the piece itself went down
        if marked:
            score += 0.1 * len(marked) + 0.01 * (self.rows - min(my for _, my in marked))
        return score + self.rng.random() * 0.001


def moves_to_win(lines, colours, seed, careless=0.2, limit=400):
    """Moves (and reshuffles) a player needs to bring every piece down; None past the limit."""
    rng = random.Random(seed)
    board = Board(lines, colours, rng)
    moves = 0
    reshuffles = 0
    board.settle()  # a piece placed on its bottom cell is collected after the first move anyway
    while board.pieces_left() > 0:
        if moves >= limit:
            return None, reshuffles
        found = board.moves()
        if not found:
            reshuffles += 1
            board.reshuffle()
            if reshuffles > 50:
                return None, reshuffles
            continue
        if rng.random() < careless:
            move = rng.choice(found)
        else:
            grid, w = board.colour_grid()
            pieces = [(x, y) for x in range(board.cols) for y in range(board.rows) if piece(board.g[x][y])]
            move = max(found, key=lambda m: board.value(m, grid, w, pieces))
        board.play(move)
        moves += 1
    return moves, reshuffles
