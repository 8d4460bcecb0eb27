#!/usr/bin/env python3
"""Checks a frame the player wrote as a PNG on the default data folder: the title scene's background, its
buttons at rest (the title menu's five and the slot screen's four, as tools/datafolder/TitleScene.h places them
in the 768 world units of the view's height) in the kit sheet's blue cell beside their words (the disabled
debug entry in the grey cell of a disabled button), within llvmpipe's
rounding, and the words in white over the middles of the buttons (an empty slot's text on the slot buttons); the
debug entry's word is grey, as the debug overlay opens only in a development build.

With --field it checks a frame of the field scene "Road" at play instead: the field's background around the
view, the supply and status texts in white at their places in the view's upper right, and player one's actor
on the view's middle row in its left half (the view scrolls it there).

    frame-pixels.py [--field] <frame.png>
"""
import struct
import sys
import zlib

TOLERANCE = 3
BACKGROUND = (0.1, 0.15, 0.3)
VIEW_HEIGHT = 768.0
# The kit sheet's blue cell, which the buttons draw at rest, and a disabled button's grey cell.
BUTTON = (50 / 255.0, 90 / 255.0, 230 / 255.0)
DISABLED_BUTTON = (46 / 255.0, 48 / 255.0, 56 / 255.0)
WORD = (1.0, 1.0, 1.0)
DISABLED_WORD = (0.5, 0.5, 0.5)
# A button's word lies within this many world units of its centre; the cell shows beside it.
WORD_HALF_WIDTH = 70.0
WORD_HALF_HEIGHT = 12.0
CELL_BESIDE_WORD = 100.0
# World x and y of each button's centre, from the view's middle.
BUTTONS = {
    "Title Button 1": (-250.0, 200.0),
    "Title Button 2": (-250.0, 100.0),
    "Title Button 3": (-250.0, 0.0),
    "Title Button 4": (-250.0, -100.0),
    "Title Button 5": (-250.0, -200.0),
    "Slot 0": (150.0, 150.0),
    "Slot 1": (150.0, 50.0),
    "Slot 2": (150.0, -50.0),
    "Slot 3": (150.0, -150.0),
}
# The buttons whose words are not white and whose cells are not the blue one.
WORD_COLORS = {"Title Button 4": DISABLED_WORD}
BUTTON_COLORS = {"Title Button 4": DISABLED_BUTTON}

# The field's texts (world x from the view's middle, the top and bottom of their line), as
# tools/datafolder/FieldScene.cpp writes them at its controller, and the width their words reach.
FIELD_TEXTS = {"Supply Text": (250.0, 370.0, 345.0), "Status Text": (250.0, 340.0, 315.0)}
FIELD_TEXT_WIDTH = 100.0
# The middle row's half height in which player one's actor stands; the corners' points, of which the field's
# scattered pieces may cover one.
ACTOR_ROW_HALF_HEIGHT = 40.0
FIELD_CORNERS = ((0.05, 0.5), (0.95, 0.5), (0.5, 0.95), (0.05, 0.95))


def read_png(path):
    """The width, height, channel count and rows (top first, filters undone) of an 8-bit RGB or RGBA PNG."""
    with open(path, "rb") as file:
        data = file.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("not a PNG file")
    position = 8
    compressed = b""
    width = height = channels = 0
    while position < len(data):
        length, kind = struct.unpack(">I4s", data[position:position + 8])
        body = data[position + 8:position + 8 + length]
        position += 12 + length
        if kind == b"IHDR":
            width, height, depth, color_type, _, _, interlace = struct.unpack(">IIBBBBB", body)
            if depth != 8 or color_type not in (2, 6) or interlace != 0:
                raise ValueError("only 8-bit RGB or RGBA PNG files without interlacing are read")
            channels = 3 if color_type == 2 else 4
        elif kind == b"IDAT":
            compressed += body
        elif kind == b"IEND":
            break
    raw = zlib.decompress(compressed)
    stride = width * channels
    rows = []
    previous = bytearray(stride)
    for row in range(height):
        start = row * (stride + 1)
        kind = raw[start]
        line = bytearray(raw[start + 1:start + 1 + stride])
        for i in range(stride):
            left = line[i - channels] if i >= channels else 0
            up = previous[i]
            upper_left = previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + left) & 0xFF
            elif kind == 2:
                line[i] = (line[i] + up) & 0xFF
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 0xFF
            elif kind == 4:
                estimate = left + up - upper_left
                distances = (abs(estimate - left), abs(estimate - up), abs(estimate - upper_left))
                predictor = (left, up, upper_left)[distances.index(min(distances))]
                line[i] = (line[i] + predictor) & 0xFF
        rows.append(line)
        previous = line
    return width, height, channels, rows


def main():
    field = sys.argv[1] == "--field"
    width, height, channels, rows = read_png(sys.argv[2] if field else sys.argv[1])
    pixels_per_unit = height / VIEW_HEIGHT

    def pixel(x, y):
        return tuple(rows[y][x * channels:x * channels + 3])

    def expected(color):
        return tuple(round(component * 255.0) for component in color)

    def at(x, y):
        return int(width / 2 + x * pixels_per_unit), int(height / 2 - y * pixels_per_unit)

    def near(actual, color):
        return all(abs(a - b) <= TOLERANCE for a, b in zip(actual, expected(color)))

    if field:
        return check_field(width, height, pixel, at, near)
    checks = [("background", (width // 10, height // 10), BACKGROUND)]
    for name, (x, y) in BUTTONS.items():
        checks.append((name, at(x - CELL_BESIDE_WORD, y), BUTTON_COLORS.get(name, BUTTON)))
    failed = False
    for name, (x, y), color in checks:
        actual = pixel(x, y)
        if not near(actual, color):
            print(f"{name} at ({x}, {y}) is {actual}, not {expected(color)}", file=sys.stderr)
            failed = True
    for name, (x, y) in BUTTONS.items():
        left, top = at(x - WORD_HALF_WIDTH, y + WORD_HALF_HEIGHT)
        right, bottom = at(x + WORD_HALF_WIDTH, y - WORD_HALF_HEIGHT)
        word = WORD_COLORS.get(name, WORD)
        if not any(near(pixel(px, py), word) for py in range(top, bottom + 1) for px in range(left, right + 1)):
            print(f"{name} shows no word in {expected(word)} between ({left}, {top}) and ({right}, {bottom})",
                  file=sys.stderr)
            failed = True
    return 1 if failed else 0


def check_field(width, height, pixel, at, near):
    """The checks of a field frame: 0 when they hold, else 1 with each failure printed."""
    failed = False
    corners = [(int(width * u), int(height * v)) for u, v in FIELD_CORNERS]
    covered = [point for point in corners if not near(pixel(*point), BACKGROUND)]
    if len(covered) > 1:
        print(f"the field's background is missing at {covered}", file=sys.stderr)
        failed = True

    def shows(left, top, right, bottom, test):
        return any(test(pixel(x, y)) for y in range(max(top, 0), min(bottom, height - 1) + 1)
                   for x in range(max(left, 0), min(right, width - 1) + 1))

    for name, (x, top, bottom) in FIELD_TEXTS.items():
        left, upper = at(x, top)
        right, lower = at(x + FIELD_TEXT_WIDTH, bottom)
        if not shows(left, upper, right, lower, lambda colour: near(colour, WORD)):
            print(f"{name} shows no white word between ({left}, {upper}) and ({right}, {lower})", file=sys.stderr)
            failed = True
    left, upper = 0, at(0.0, ACTOR_ROW_HALF_HEIGHT)[1]
    right, lower = width // 2, at(0.0, -ACTOR_ROW_HALF_HEIGHT)[1]
    if not shows(left, upper, right, lower, lambda colour: not near(colour, BACKGROUND)):
        print(f"no actor stands on the middle row between ({left}, {upper}) and ({right}, {lower})", file=sys.stderr)
        failed = True
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
