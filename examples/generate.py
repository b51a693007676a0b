#!/usr/bin/env python3
"""Writes the longer example scripts of this folder.

The turtle language has no loops, procedures or comments, so every repeated
shape is spelled out here and written as plain commands. Run it from any
folder; it rewrites the generated scripts beside itself:

    python3 examples/generate.py [FOLDER]

(FOLDER, when given, receives the scripts instead.) The short examples (01 to 04) are written by hand and left alone.
"""

import colorsys
import math
import pathlib
import sys

HERE = pathlib.Path(__file__).resolve().parent


class Script:
    """Turtle commands, with the turtle followed as the program moves it.

    The program keeps the turtle's place as whole pixels from the centre (y
    down) and its heading as whole degrees clockwise from facing right; a move
    on an axis heading is exact, any other one is truncated toward zero after
    adding the move's cosine and sine parts. Following it here lets a drawing
    head for exact points (go) and be centred on the picture.
    """

    def __init__(self):
        self.commands = []
        self.x, self.y, self.heading = 0, 0, -90
        self.pen_width = 0
        self.origin = (0, 0)  # where go() takes its (0, 0)
        self.box = None  # (left, top, right, bottom) of everything drawn

    # The five commands.
    def f(self, n):
        self.commands.append(f"f({n})")
        start = (self.x, self.y)
        if self.heading % 90 == 0 and -270 <= self.heading <= 270:
            quarter = (self.heading // 90) % 4
            self.x += (n, 0, -n, 0)[quarter]
            self.y += (0, n, 0, -n)[quarter]
        else:
            angle = math.radians(self.heading)
            self.x = math.trunc(self.x + n * math.cos(angle))
            self.y = math.trunc(self.y + n * math.sin(angle))
        if self.pen_width > 0:
            self._cover(*start)
            self._cover(self.x, self.y)

    def r(self, n):
        self.turn(n)

    def l(self, n):
        self.turn(-n)

    def pen(self, width):
        self.commands.append(f"p({width})")
        self.pen_width = width

    def colour(self, red, green, blue):
        self.commands.append(f"c({red},{green},{blue})")

    # Helpers built from them.
    def hue(self, h, saturation=1.0, value=1.0):
        red, green, blue = colorsys.hsv_to_rgb(h % 1.0, saturation, value)
        self.colour(round(red * 255), round(green * 255), round(blue * 255))

    def turn(self, degrees):
        """Turns clockwise by the degrees (counter-clockwise when negative).

        The program keeps the heading as the plain sum of all turns and moves
        exactly only on the axis headings from -270 to 270; past them a move
        on an axis goes through the cosine and sine and may lose a pixel to
        truncation. So the heading is kept from -180 to 179, turning the
        other way round where that is needed.
        """
        wanted = (self.heading + degrees + 180) % 360 - 180
        change = wanted - self.heading
        if change > 0:
            self.commands.append(f"r({change})")
        elif change < 0:
            self.commands.append(f"l({-change})")
        self.heading = wanted

    def face(self, heading):
        """Turns the shorter way round to the heading."""
        self.turn((heading - self.heading + 180) % 360 - 180)

    def go(self, x, y, draw=True, width=None):
        """Heads for the point (rounded to whole pixels, from the origin) and
        moves there."""
        dx = round(self.origin[0] + x) - self.x
        dy = round(self.origin[1] + y) - self.y
        if dx == 0 and dy == 0:
            return
        self.face(round(math.degrees(math.atan2(dy, dx))))
        if not draw and self.pen_width > 0:
            self.pen(0)
        elif draw and width is not None and self.pen_width != width:
            self.pen(width)
        self.f(round(math.hypot(dx, dy)))

    def _cover(self, x, y):
        if self.box is None:
            self.box = (x, y, x, y)
        left, top, right, bottom = self.box
        self.box = (min(left, x), min(top, y), max(right, x), max(bottom, y))

    def text(self, width=100):
        lines, line = [], ""
        for command in self.commands:
            if line and len(line) + 1 + len(command) > width:
                lines.append(line)
                line = command
            else:
                line = f"{line} {command}" if line else command
        lines.append(line)
        return "\n".join(lines) + "\n"

    def moves(self):
        return sum(1 for command in self.commands if command.startswith("f("))


def centred(draw):
    """Runs the drawing once to measure it, then again from the point that
    puts the middle of what it draws on the middle of the picture."""
    trial = Script()
    draw(trial)
    left, top, right, bottom = trial.box
    s = Script()
    s.go(-(left + right) / 2, -(top + bottom) / 2, draw=False)
    s.face(-90)
    s.origin = (round(-(left + right) / 2), round(-(top + bottom) / 2))
    draw(s)
    return s


def square_spiral(s):
    s.pen(2)
    for i in range(1, 110):
        s.hue(i / 110, 0.9, 0.8)
        s.f(5 * i)
        s.r(90)


def round_spiral(s):
    s.pen(1)
    s.colour(20, 60, 160)
    for i in range(1, 260):
        s.f(4 + i // 8)
        s.r(11)


def rosette(s):
    s.pen(1)
    for i in range(36):
        s.hue(i / 36, 0.8, 0.75)
        for _ in range(4):
            s.f(160)
            s.r(90)
        s.r(10)


def flower(s):
    s.pen(2)
    for petal in range(12):
        s.hue(0.9 + petal / 60, 0.7, 0.95)
        for _ in range(2):  # two arcs of 60 degrees close one petal
            for _ in range(6):
                s.f(30)
                s.r(10)
            s.r(120)
        s.r(30)
    s.colour(30, 130, 40)
    s.pen(4)
    s.r(180)
    s.f(300)


def rainbow_hexagons(s):
    s.pen(2)
    for i in range(1, 80):
        s.hue(i / 80)
        s.f(4 * i)
        s.r(59)


def tree(s):
    def branch(x, y, heading, length, depth):
        if depth < 0:
            return
        end_x = x + length * math.cos(math.radians(heading))
        end_y = y + length * math.sin(math.radians(heading))
        s.go(x, y, draw=False)
        if depth <= 2:
            s.colour(40, 150 + 25 * depth, 40)
        else:
            s.colour(110, 70, 30)
        s.go(end_x, end_y, width=max(1, depth))
        branch(end_x, end_y, heading - 25, length * 0.75, depth - 1)
        branch(end_x, end_y, heading + 20, length * 0.72, depth - 1)

    branch(0, 0, -90, 130, 10)


# Stroke letters 40 wide and 80 high: strokes of points, y up from the
# letter's bottom-left corner.
LETTERS = {
    "Z": [[(0, 80), (40, 80), (0, 0), (40, 0)]],
    "E": [[(40, 80), (0, 80), (0, 0), (40, 0)], [(0, 40), (30, 40)]],
    "L": [[(0, 80), (0, 0), (40, 0)]],
    "V": [[(0, 80), (20, 0), (40, 80)]],
    "A": [[(0, 0), (20, 80), (40, 0)], [(8, 32), (32, 32)]],
}


def lettering(s):
    left = 0
    for index, letter in enumerate("ZELVA"):
        s.hue(index / 5, 0.85, 0.8)
        for (x, y), *rest in LETTERS[letter]:
            s.go(left + x, -y, draw=False)
            for x, y in rest:
                s.go(left + x, -y, width=6)
        left += 70


def colour_wheel(s):
    for degree in range(0, 360, 2):
        s.hue(degree / 360)
        s.go(0, 0, draw=False)
        angle = math.radians(degree - 90)
        s.go(320 * math.cos(angle), 320 * math.sin(angle), width=4)


def koch_snowflake(s):
    points = [(0.0, 0.0)]
    heading = 0.0

    def side(length, depth):
        nonlocal heading
        if depth == 0:
            x, y = points[-1]
            points.append((x + length * math.cos(math.radians(heading)),
                           y + length * math.sin(math.radians(heading))))
            return
        for turn in (0, -60, 120, -60):
            heading += turn
            side(length / 3, depth - 1)

    for _ in range(3):
        side(480, 4)
        heading += 120
    s.pen(1)
    s.colour(0, 90, 170)
    for x, y in points:
        s.go(x, y, width=1)


def hilbert_curve(s):
    step = 10

    def curve(depth, angle):
        if depth == 0:
            return
        s.turn(angle)
        curve(depth - 1, -angle)
        s.f(step)
        s.turn(-angle)
        curve(depth - 1, angle)
        s.f(step)
        curve(depth - 1, angle)
        s.turn(-angle)
        s.f(step)
        curve(depth - 1, -angle)
        s.turn(angle)

    s.pen(2)
    s.colour(120, 0, 140)
    curve(6, 90)


def sierpinski_arrowhead(s):
    points = [(0.0, 0.0)]
    heading = 0.0

    def curve(depth, length, angle):
        nonlocal heading
        if depth == 0:
            x, y = points[-1]
            points.append((x + length * math.cos(math.radians(heading)),
                           y + length * math.sin(math.radians(heading))))
            return
        heading += angle
        curve(depth - 1, length, -angle)
        heading -= angle
        curve(depth - 1, length, angle)
        heading -= angle
        curve(depth - 1, length, -angle)
        heading += angle

    curve(7, 5, 60)
    s.pen(1)
    for index, (x, y) in enumerate(points):
        if index % 128 == 0:
            s.hue(0.02 + 0.12 * index / len(points), 0.9, 0.85)
        s.go(x, y, width=1)


def dragon_curve(depth, step, colour_every):
    def draw(s):
        s.pen(1)
        segments = 2**depth
        for i in range(segments):
            if i % colour_every == 0:
                s.hue(0.55 + 0.45 * i / segments, 0.85, 0.85)
            s.f(step)
            if i + 1 < segments:
                # The (i+1)-th turn of the paper-folding sequence.
                k = i + 1
                while k % 2 == 0:
                    k //= 2
                s.turn(90 if k % 4 == 1 else -90)

    return draw


GENERATED = {
    "05-square-spiral.txt": square_spiral,
    "06-round-spiral.txt": round_spiral,
    "07-rosette.txt": rosette,
    "08-flower.txt": flower,
    "09-rainbow-hexagons.txt": rainbow_hexagons,
    "10-tree.txt": tree,
    "11-lettering.txt": lettering,
    "12-colour-wheel.txt": colour_wheel,
    "13-koch-snowflake.txt": koch_snowflake,
    "14-hilbert-curve.txt": hilbert_curve,
    "15-sierpinski-arrowhead.txt": sierpinski_arrowhead,
    "16-dragon-curve.txt": dragon_curve(12, 6, 64),
    "17-dragon-galaxy.txt": dragon_curve(17, 1, 1024),
}


def main():
    folder = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else HERE
    for name, draw in GENERATED.items():
        script = centred(draw)
        (folder / name).write_text(script.text(), encoding="ascii", newline="\n")
        print(f"{name}: {script.moves()} moves")


if __name__ == "__main__":
    main()
