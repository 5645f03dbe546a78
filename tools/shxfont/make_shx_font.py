#!/usr/bin/python3
"""Builds Ordax's own single-stroke text font as a compiled SHX font file.

    /usr/bin/python3 tools/shxfont/make_shx_font.py [OUTPUT]

OUTPUT defaults to resources/fonts/txt.shx of this repository. The file is
named txt.shx because "txt" is the font that the Standard text style of a new
or exported drawing names: such text then draws with these strokes.

The glyphs are drawn here on an integer grid: base line at y = 0, capitals
and digits 24 high, small letters 16 high, descenders down to -8. Each glyph
gives its drawn width and its strokes; the compiler adds a side bearing of 3
on both sides, so the pen advances by width + 6.

Stroke language (coordinates in the glyph's own frame, x from 0 to width):
    Mx,y         lift the pen and move to (x, y): starts a stroke
    Lx,y x,y ..  draw straight lines through the points
    Acx,cy,sweep draw an arc about (cx, cy) from the current point, turning
                 sweep degrees (positive counter-clockwise); the radius is the
                 distance to the centre. Start angle and sweep are multiples
                 of 45 degrees, as the octant arcs of the file format need.
An arc that ends at an odd multiple of 45 degrees ends off the grid; it must
end its stroke, and the compiler returns to the stroke's start through the
position stack, so that every later move stays exact.
"""

import math
import os
import sys
import tempfile

FONT_NAME = "Ordax sans single-stroke font"
CAP_HEIGHT = 24          # the "above" value: capitals and digits
DESCENT = 8              # the "below" value: descenders reach -8
SIDE_BEARING = 3
SPACE_ADVANCE = 14

# Shape byte code (the octant arcs and vectors of compiled shapes).
END, PEN_DOWN, PEN_UP, PUSH, POP, MOVE, OCTANT_ARC = 0, 1, 2, 5, 6, 8, 10
VECTOR_DIRECTIONS = [(1, 0), (1, 0.5), (1, 1), (0.5, 1), (0, 1), (-0.5, 1), (-1, 1), (-1, 0.5),
                     (-1, 0), (-1, -0.5), (-1, -1), (-0.5, -1), (0, -1), (0.5, -1), (1, -1), (1, -0.5)]

# Degree, plus/minus and diameter: the special codes %%d, %%p and %%c of
# SHX fonts, and again at their Latin-1 codes, where text that carries the
# characters themselves (decoded to codes 0 to 255) finds them.
DEGREE = (8, "M7,20 A4,20,360")
PLUS_MINUS = (16, "M8,8 L8,20 M0,14 L16,14 M0,3 L16,3")
DIAMETER = (16, "M16,12 A8,12,360 M2,2 L14,22")

GLYPHS = {
    # Punctuation and symbols.
    "!": (2, "M1,24 L1,7 M2,1 A1,1,360"),
    '"': (6, "M1,24 L1,18 M5,24 L5,18"),
    "#": (16, "M5,2 L5,22 M11,2 L11,22 M1,8 L15,8 M1,16 L15,16"),
    "$": (14, "M7,12 A7,17,-225 M7,12 A7,7,-225 M7,24 L7,0"),
    "%": (18, "M18,24 L0,0 M7,20 A4,20,360 M17,4 A14,4,360"),
    "&": (16, "M16,0 L3,19 A7,19,-270 L0,6 A6,6,180 L15,9"),
    "'": (2, "M1,24 L1,18"),
    "(": (6, "M6,24 L2,17 2,3 6,-4"),
    ")": (6, "M0,24 L4,17 4,3 0,-4"),
    "*": (12, "M6,24 L6,12 M1,21 L11,15 M1,15 L11,21"),
    "+": (16, "M8,4 L8,20 M0,12 L16,12"),
    ",": (2, "M2,2 L2,0 0,-4"),
    "-": (12, "M0,10 L12,10"),
    ".": (2, "M2,1 A1,1,360"),
    "/": (12, "M0,0 L12,24"),
    ":": (2, "M2,1 A1,1,360 M2,15 A1,15,360"),
    ";": (2, "M2,15 A1,15,360 M2,2 L2,0 0,-4"),
    "<": (14, "M14,22 L0,12 14,2"),
    "=": (16, "M0,9 L16,9 M0,15 L16,15"),
    ">": (14, "M0,22 L14,12 0,2"),
    "?": (12, "M0,18 A6,18,-270 L6,7 M7,1 A6,1,360"),
    "@": (22, "M15,11 A11,11,360 M15,15 L15,9 A18,9,180 L21,11 A11,11,315"),
    "[": (6, "M6,24 L0,24 0,-4 6,-4"),
    "\\": (12, "M0,24 L12,0"),
    "]": (6, "M0,24 L6,24 6,-4 0,-4"),
    "^": (12, "M0,16 L6,24 12,16"),
    "_": (16, "M0,-4 L16,-4"),
    "`": (4, "M0,24 L4,20"),
    "{": (8, "M8,24 L5,24 3,22 3,13 0,10 3,7 3,-2 5,-4 8,-4"),
    "|": (2, "M1,24 L1,-4"),
    "}": (8, "M0,24 L3,24 5,22 5,13 8,10 5,7 5,-2 3,-4 0,-4"),
    "~": (16, "M0,10 A4,10,-180 A12,10,180"),
    # Digits, all of one width so that columns of figures line up.
    "0": (14, "M0,7 L0,17 A7,17,-180 L14,7 A7,7,-180"),
    "1": (14, "M3,19 L8,24 8,0"),
    "2": (14, "M0,17 A7,17,-180 L0,0 14,0"),
    "3": (14, "M7,12 A7,18,225 M7,12 A7,6,-225"),
    "4": (14, "M10,0 L10,24 0,7 14,7"),
    "5": (14, "M13,24 L1,24 1,14 7,14 A7,7,-225"),
    "6": (14, "M0,7 A7,7,360 L0,16 A8,16,-135"),
    "7": (14, "M0,24 L14,24 4,0"),
    "8": (14, "M7,14 A7,19,360 A7,7,360"),
    "9": (14, "M14,17 A7,17,360 L14,8 A6,8,-135"),
    # Capitals.
    "A": (16, "M0,0 L8,24 16,0 M3,9 L13,9"),
    "B": (14, "M0,12 L7,12 M0,0 L0,24 7,24 A7,18,-180 L8,12 A8,6,-180 L0,0"),
    "C": (16, "M0,16 A8,16,-135 M0,16 L0,8 A8,8,135"),
    "D": (16, "M0,0 L0,24 8,24 A8,16,-90 L16,8 A8,8,-90 L0,0"),
    "E": (14, "M14,24 L0,24 0,0 14,0 M0,12 L10,12"),
    "F": (14, "M14,24 L0,24 0,0 M0,12 L10,12"),
    "G": (16, "M0,16 A8,16,-135 M0,16 L0,8 A8,8,180 L16,11 10,11"),
    "H": (16, "M0,0 L0,24 M16,0 L16,24 M0,12 L16,12"),
    "I": (0, "M0,0 L0,24"),
    "J": (12, "M12,24 L12,6 A6,6,-180"),
    "K": (15, "M0,0 L0,24 M15,24 L0,9 M5,14 L15,0"),
    "L": (13, "M0,24 L0,0 13,0"),
    "M": (18, "M0,0 L0,24 9,8 18,24 18,0"),
    "N": (16, "M0,0 L0,24 16,0 16,24"),
    "O": (16, "M0,8 L0,16 A8,16,-180 L16,8 A8,8,-180"),
    "P": (14, "M0,0 L0,24 8,24 A8,18,-180 L0,12"),
    "Q": (16, "M0,8 L0,16 A8,16,-180 L16,8 A8,8,-180 M9,6 L16,-1"),
    "R": (14, "M0,0 L0,24 8,24 A8,18,-180 L0,12 M8,12 L14,0"),
    "S": (14, "M7,12 A7,18,-225 M7,12 A7,6,-225"),
    "T": (16, "M0,24 L16,24 M8,24 L8,0"),
    "U": (16, "M0,24 L0,8 A8,8,180 L16,24"),
    "V": (16, "M0,24 L8,0 16,24"),
    "W": (22, "M0,24 L5,0 11,18 17,0 22,24"),
    "X": (16, "M0,24 L16,0 M16,24 L0,0"),
    "Y": (16, "M0,24 L8,12 16,24 M8,12 L8,0"),
    "Z": (16, "M0,24 L16,24 0,0 16,0"),
    # Small letters.
    "a": (16, "M16,16 L16,0 M16,8 A8,8,360"),
    "b": (16, "M0,24 L0,0 M0,8 A8,8,360"),
    "c": (16, "M0,8 A8,8,-135 M0,8 A8,8,135"),
    "d": (16, "M16,24 L16,0 M16,8 A8,8,360"),
    "e": (16, "M0,8 L16,8 A8,8,315"),
    "f": (10, "M3,0 L3,20 A7,20,-90 L10,24 M0,16 L10,16"),
    "g": (16, "M16,16 L16,-2 A10,-2,-180 M16,8 A8,8,360"),
    "h": (14, "M0,24 L0,0 M0,9 A7,9,-180 L14,0"),
    "i": (2, "M1,0 L1,16 M2,21 A1,21,360"),
    "j": (8, "M7,16 L7,-3 A2,-3,-90 L0,-8 M8,21 A7,21,360"),
    "k": (12, "M0,24 L0,0 M12,16 L0,4 M4,8 L12,0"),
    "l": (0, "M0,24 L0,0"),
    "m": (20, "M0,16 L0,0 M0,11 A5,11,-180 L10,0 M10,11 A15,11,-180 L20,0"),
    "n": (14, "M0,16 L0,0 M0,9 A7,9,-180 L14,0"),
    "o": (16, "M0,8 A8,8,360"),
    "p": (16, "M0,16 L0,-8 M0,8 A8,8,360"),
    "q": (16, "M16,16 L16,-8 M16,8 A8,8,360"),
    "r": (10, "M0,16 L0,0 M0,9 A7,9,-90 L10,16"),
    "s": (12, "M6,8 A6,12,-225 M6,8 A6,4,-225"),
    "t": (10, "M3,22 L3,4 A7,4,90 L10,0 M0,16 L10,16"),
    "u": (14, "M0,16 L0,7 A7,7,180 M14,16 L14,0"),
    "v": (16, "M0,16 L8,0 16,16"),
    "w": (20, "M0,16 L5,0 10,12 15,0 20,16"),
    "x": (14, "M0,16 L14,0 M14,16 L0,0"),
    "y": (16, "M0,16 L8,0 M16,16 L4,-8"),
    "z": (14, "M0,16 L14,16 0,0 14,0"),
    # Codes beyond ASCII.
    127: DEGREE,
    128: PLUS_MINUS,
    129: DIAMETER,
    176: DEGREE,
    177: PLUS_MINUS,
    178: (8, "M1,21 A4,21,-180 L1,12 7,12"),                 # superscript two
    179: (8, "M4,18 A4,21,225 M4,18 A4,15,-225"),             # superscript three
    181: (14, "M0,16 L0,-8 M0,7 A7,7,180 M14,16 L14,0"),       # micro sign
    215: (16, "M2,6 L14,18 M14,6 L2,18"),                      # multiplication sign
    216: DIAMETER,
}


class GlyphError(Exception):
    pass


def signed_byte(value):
    if not -128 <= value <= 127:
        raise GlyphError("offset %d does not fit a byte" % value)
    return value & 0xFF


def displacement_code(dx, dy):
    """The shortest code that moves the pen by whole units (dx, dy)."""
    if dx == 0 and dy == 0:
        return []
    for direction, (ux, uy) in enumerate(VECTOR_DIRECTIONS):
        length = dx / ux if ux else dy / uy
        if length == int(length) and 1 <= length <= 15 and ux * length == dx and uy * length == dy:
            return [(int(length) << 4) | direction]
    code = []
    while abs(dx) > 127 or abs(dy) > 127:
        step_x = max(-127, min(127, dx))
        step_y = max(-127, min(127, dy))
        code += [MOVE, signed_byte(step_x), signed_byte(step_y)]
        dx -= step_x
        dy -= step_y
    return code + [MOVE, signed_byte(dx), signed_byte(dy)]


def parse_strokes(text):
    """Strokes as lists of commands ('M', x, y), ('L', x, y), ('A', cx, cy, sweep)."""
    strokes = []
    command = None
    for token in text.split():
        if token[0].isalpha():
            command, token = token[0], token[1:]
        elif command == "M":
            command = "L"
        if command not in ("M", "L", "A"):
            raise GlyphError("unknown stroke command in %r" % text)
        numbers = [int(n) for n in token.split(",")]
        if len(numbers) != (3 if command == "A" else 2):
            raise GlyphError("wrong number of values in %r" % token)
        if command == "M":
            strokes.append([])
        elif not strokes:
            raise GlyphError("a stroke must start with M: %r" % text)
        strokes[-1].append((command, *numbers))
    return strokes


class GlyphCompiler:
    """Turns one glyph's strokes into shape byte code, tracking the pen as the
    shape decoder will, so that every straight move lands exactly."""

    def __init__(self, advance):
        self.advance = advance
        self.code = [PEN_UP]
        self.pen_down = False
        self.x, self.y = 0.0, 0.0
        self.on_grid = True
        self.pushed = None
        self.points = []   # every position the pen reaches, for the box check

    def set_pen(self, down):
        if down != self.pen_down:
            self.code.append(PEN_DOWN if down else PEN_UP)
            self.pen_down = down

    def go(self, x, y, draw):
        if not self.on_grid:
            raise GlyphError("a straight move cannot start at the open end of an arc")
        self.set_pen(draw)
        self.code += displacement_code(int(round(x - self.x)), int(round(y - self.y)))
        self.x, self.y = float(x), float(y)
        self.points.append((self.x, self.y))

    def arc(self, cx, cy, sweep):
        radius = math.hypot(self.x - cx, self.y - cy)
        start = math.degrees(math.atan2(self.y - cy, self.x - cx))
        if abs(radius - round(radius)) > 1e-9 or not 1 <= round(radius) <= 255:
            raise GlyphError("arc radius %.3f is not a whole number from 1 to 255" % radius)
        if abs(start / 45 - round(start / 45)) > 1e-9:
            raise GlyphError("arc starts at %.3f degrees, not a multiple of 45" % start)
        if sweep == 0 or sweep % 45 or abs(sweep) > 360:
            raise GlyphError("arc sweep %d is not a multiple of 45 up to 360" % sweep)
        radius, start = int(round(radius)), int(round(start)) % 360
        octants = abs(sweep) // 45
        flags = (0x80 if sweep < 0 else 0) | ((start // 45) << 4) | (octants % 8)
        self.code += [OCTANT_ARC, radius, flags]
        for step in range(1, 4 * octants + 1):
            angle = math.radians(start + sweep * step / (4 * octants))
            self.points.append((cx + radius * math.cos(angle), cy + radius * math.sin(angle)))
        end = math.radians(start + sweep)
        self.x, self.y = cx + radius * math.cos(end), cy + radius * math.sin(end)
        self.on_grid = (start + sweep) % 90 == 0
        if self.on_grid:
            self.x, self.y = float(round(self.x)), float(round(self.y))

    def back_on_grid(self):
        if not self.on_grid:
            self.code.append(POP)
            self.pen_down = False
            self.x, self.y = self.pushed
            self.on_grid = True

    def stroke(self, commands, offset):
        ends_off_grid = commands[-1][0] == "A" and (self.end_angle(commands) % 90) != 0
        self.back_on_grid()
        _, x, y = commands[0]
        self.go(x + offset, y, draw=False)
        if ends_off_grid:
            self.code.append(PUSH)
            self.pushed = (self.x, self.y)
        self.set_pen(True)
        for command in commands[1:]:
            if command[0] == "L":
                self.go(command[1] + offset, command[2], draw=True)
            elif command[0] == "A":
                self.arc(command[1] + offset, command[2], command[3])
            else:
                raise GlyphError("M inside a stroke")

    @staticmethod
    def end_angle(commands):
        """The end angle of a stroke's last arc, by replaying the stroke."""
        x, y, angle = commands[0][1], commands[0][2], 0
        for command in commands[1:]:
            if command[0] == "L":
                x, y = command[1], command[2]
            else:
                cx, cy, sweep = command[1:]
                radius = math.hypot(x - cx, y - cy)
                angle = round(math.degrees(math.atan2(y - cy, x - cx))) + sweep
                x, y = cx + radius * math.cos(math.radians(angle)), cy + radius * math.sin(math.radians(angle))
        return angle

    def finish(self):
        self.back_on_grid()
        self.go(self.advance, 0, draw=False)
        self.code.append(END)
        return self.code


def compile_glyph(width, strokes):
    advance = width + 2 * SIDE_BEARING
    compiler = GlyphCompiler(advance)
    for commands in parse_strokes(strokes):
        compiler.stroke(commands, SIDE_BEARING)
    code = compiler.finish()
    for x, y in compiler.points:
        if not (-1e-9 <= x <= advance + 1e-9 and -DESCENT - 1e-9 <= y <= CAP_HEIGHT + 1e-9):
            raise GlyphError("point (%.2f, %.2f) lies outside the glyph box" % (x, y))
    return code


def build_shapes():
    """(number, definition bytes) of every shape, shape 0 (font information) first."""
    shapes = [(0, FONT_NAME.encode("ascii") + bytes([0, CAP_HEIGHT, DESCENT, 0, 0]))]
    shapes.append((32, bytes([0] + [PEN_UP] + displacement_code(SPACE_ADVANCE, 0) + [END])))
    for key, (width, strokes) in sorted(GLYPHS.items(), key=lambda item: code_of(item[0])):
        try:
            code = compile_glyph(width, strokes)
        except GlyphError as error:
            raise GlyphError("glyph %r: %s" % (key, error)) from None
        shapes.append((code_of(key), bytes([0] + code)))
    return shapes


def code_of(key):
    return key if isinstance(key, int) else ord(key)


def font_file_bytes(shapes):
    """A compiled shape file: header, first and last number and count, an
    index of number and byte count, then the definitions in index order."""
    def word(value):
        return bytes([value & 0xFF, (value >> 8) & 0xFF])

    data = bytearray(b"AutoCAD-86 shapes 1.0\r\n\x1a")
    data += word(shapes[0][0]) + word(shapes[-1][0]) + word(len(shapes))
    for number, definition in shapes:
        data += word(number) + word(len(definition))
    for _, definition in shapes:
        data += definition
    return bytes(data)


def write_replacing(path, data):
    """Writes beside the target and renames over it, so that a reader never
    sees half a font."""
    folder = os.path.dirname(os.path.abspath(path))
    os.makedirs(folder, exist_ok=True)
    handle, temporary = tempfile.mkstemp(dir=folder, prefix=".shxfont-")
    try:
        with os.fdopen(handle, "wb") as out:
            out.write(data)
        os.chmod(temporary, 0o644)
        os.replace(temporary, path)
    except BaseException:
        os.unlink(temporary)
        raise


def main(arguments):
    if len(arguments) > 1:
        sys.stderr.write("usage: make_shx_font.py [OUTPUT]\n")
        return 2
    repository = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    output = arguments[0] if arguments else os.path.join(repository, "resources", "fonts", "txt.shx")
    try:
        data = font_file_bytes(build_shapes())
    except GlyphError as error:
        sys.stderr.write("make_shx_font.py: %s\n" % error)
        return 1
    write_replacing(output, data)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
