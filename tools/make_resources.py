#!/usr/bin/env python3
"""Draws the plug-in's embedded images and builds its dot-matrix font into resources/, or into the
folder given as the one argument.

Everything is drawn from geometry and Debian's DejaVu fonts, so the same machine always
writes byte-identical files. The outputs are committed: a build never needs to run this.
"""

import math
import sys
from pathlib import Path

from fontTools.agl import UV2AGL
from fontTools.fontBuilder import FontBuilder
from fontTools.misc.timeTools import timestampSinceEpoch
from fontTools.pens.ttGlyphPen import TTGlyphPen
from fontTools.ttLib import newTable
from PIL import Image, ImageDraw, ImageFont

import led_glyphs

OUT = Path(__file__).resolve().parent.parent / "resources"
DEJAVU = Path("/usr/share/fonts/truetype/dejavu")
SANS_BOLD = DEJAVU / "DejaVuSans-Bold.ttf"
CONDENSED_BOLD = DEJAVU / "DejaVuSansCondensed-Bold.ttf"
SERIF_BOLD = DEJAVU / "DejaVuSerifCondensed-Bold.ttf"

SKIN_GREY = (31, 31, 31)
ICON_GREY = (38, 38, 40)


# ---------------------------------------------------------------------------------------------
# Drawing helpers


def bezier(p0, p1, p2, p3, steps=24):
    """Points of a cubic curve, without its start point."""
    points = []
    for i in range(1, steps + 1):
        t = i / steps
        u = 1.0 - t
        points.append((u * u * u * p0[0] + 3 * u * u * t * p1[0] + 3 * u * t * t * p2[0] + t * t * t * p3[0],
                       u * u * u * p0[1] + 3 * u * u * t * p1[1] + 3 * u * t * t * p2[1] + t * t * t * p3[1]))
    return points


def outline(*commands):
    """A closed outline from a start point, straight points (x, y) and cubic curves
    ((c1x, c1y), (c2x, c2y), (x, y))."""
    points = [commands[0]]
    for command in commands[1:]:
        if isinstance(command[0], tuple):
            points += bezier(points[-1], *command)
        else:
            points.append(command)
    return points


def rotated(points, degrees, centre):
    """Turns points clockwise on screen (y grows downwards) about a centre."""
    a = math.radians(degrees)
    c, s = math.cos(a), math.sin(a)
    cx, cy = centre
    return [(cx + (x - cx) * c - (y - cy) * s, cy + (x - cx) * s + (y - cy) * c) for x, y in points]


def mirrored(points, width):
    return [(width - x, y) for x, y in points]


def limb(spine):
    """A closed outline around a polyline of (x, y, width) points, as wide as each point says:
    legs, feathers and other tapering strips."""
    left, right = [], []
    for i, (x, y, w) in enumerate(spine):
        ax, ay, _ = spine[max(i - 1, 0)]
        bx, by, _ = spine[min(i + 1, len(spine) - 1)]
        length = math.hypot(bx - ax, by - ay)
        nx, ny = -(by - ay) / length, (bx - ax) / length
        left.append((x + nx * w / 2, y + ny * w / 2))
        right.append((x - nx * w / 2, y - ny * w / 2))
    return left + right[::-1]


def tapered(start, c1, c2, end, width_start, width_end, steps=24):
    """A strip along a cubic curve whose width changes evenly from start to end."""
    points = [start] + bezier(start, c1, c2, end, steps)
    widths = [width_start + (width_end - width_start) * i / steps for i in range(steps + 1)]
    return limb([(x, y, w) for (x, y), w in zip(points, widths)])


class Mask:
    """An 8-bit coverage mask drawn `scale` times larger than its final size. Callers work in
    final pixels; `result()` averages each block of samples, which gives exact anti-aliasing
    and keeps shapes on whole-pixel boundaries perfectly sharp."""

    def __init__(self, width, height, scale=4):
        self.width, self.height, self.scale = width, height, scale
        self.image = Image.new("L", (width * scale, height * scale), 0)
        self.draw = ImageDraw.Draw(self.image)

    def _scaled(self, points):
        return [(x * self.scale, y * self.scale) for x, y in points]

    def polygon(self, points, value=255):
        self.draw.polygon(self._scaled(points), fill=value)

    def rect(self, x0, y0, x1, y1, value=255):
        s = self.scale
        self.draw.rectangle((round(x0 * s), round(y0 * s), round(x1 * s) - 1, round(y1 * s) - 1), fill=value)

    def ellipse(self, cx, cy, rx, ry=None, value=255):
        ry = rx if ry is None else ry
        s = self.scale
        self.draw.ellipse(((cx - rx) * s, (cy - ry) * s, (cx + rx) * s - 1, (cy + ry) * s - 1), fill=value)

    def ring(self, cx, cy, radius, width, value=255):
        """A circle outline whose stroke is centred on `radius`."""
        s = self.scale
        r = radius + width / 2
        self.draw.ellipse(((cx - r) * s, (cy - r) * s, (cx + r) * s - 1, (cy + r) * s - 1),
                          outline=value, width=round(width * s))

    def line(self, points, width, value=255):
        """A polyline with round joints and caps."""
        s = self.scale
        scaled = self._scaled(points)
        self.draw.line(scaled, fill=value, width=round(width * s), joint="curve")
        for x, y in (scaled[0], scaled[-1]):
            r = width * s / 2
            self.draw.ellipse((x - r, y - r, x + r - 1, y + r - 1), fill=value)

    def _spaced(self, text, font_file, size, tracking):
        """The font at drawing scale, each letter's advance with `tracking` added between
        letters, and the width of the whole line, all in samples."""
        font = ImageFont.truetype(str(font_file), round(size * self.scale))
        advances = [font.getlength(ch) + tracking * self.scale for ch in text]
        return font, advances, sum(advances) - tracking * self.scale

    def text(self, x, cap_middle, text, font_file, size, tracking=0.0, align="centre", value=255):
        """Single-line text whose capitals are vertically centred on `cap_middle`; `x` is the
        left edge, centre or right edge as `align` says. Returns the width in pixels."""
        font, advances, total = self._spaced(text, font_file, size, tracking)
        s = self.scale
        left = x * s - {"left": 0, "centre": total / 2, "right": total}[align]
        baseline = cap_middle * s + cap_height(font) / 2
        for ch, advance in zip(text, advances):
            self.draw.text((left, baseline), ch, fill=value, font=font, anchor="ls")
            left += advance
        return total / s

    def arc_text(self, cx, cy, radius, text, font_file, size, tracking=0.0, bottom=False, value=255):
        """Text bent along a circle, centred on its top or its bottom, reading left to right.
        `radius` is where the middle of the capitals runs. Tops face outwards along the top
        and inwards along the bottom, so both read upright. Returns the angle it spans."""
        font, advances, total = self._spaced(text, font_file, size, tracking)
        s = self.scale
        r = radius * s
        cap = cap_height(font)
        box = round(size * s * 2)
        along = 0.0
        for ch, advance in zip(text, advances):
            theta = (along + font.getlength(ch) / 2 - total / 2) / r
            along += advance
            if ch == " ":
                continue
            glyph = Image.new("L", (box, box), 0)
            ImageDraw.Draw(glyph).text((box / 2, box / 2 + cap / 2), ch, fill=255, font=font, anchor="ms")
            turn = theta if bottom else -theta
            glyph = glyph.rotate(math.degrees(turn), resample=Image.BICUBIC)
            px = cx * s + r * math.sin(theta)
            py = cy * s + (r if bottom else -r) * math.cos(theta)
            self.image.paste(value, (round(px - box / 2), round(py - box / 2)), glyph)
        return math.degrees(total / r)

    def dots(self, x, top, text, pitch, dot):
        """Text in the dot-matrix face's own bitmaps, each lit dot a `dot`-sized square on a
        `pitch` grid, starting at (x, top)."""
        for ch in text:
            for row, bits in enumerate(led_glyphs.GLYPHS[ch]):
                for column, bit in enumerate(bits):
                    if bit == "#":
                        dx, dy = x + column * pitch, top + row * pitch
                        self.rect(dx, dy, dx + dot, dy + dot)
            x += (led_glyphs.COLUMNS + 1) * pitch

    def result(self):
        return self.image.resize((self.width, self.height), Image.BOX)


def cap_height(font):
    return -font.getbbox("H", anchor="ls")[1]


def dots_width(text, pitch, dot):
    return len(text) * (led_glyphs.COLUMNS + 1) * pitch - pitch + dot


def logo(mask, cx, cy, radius, value=255):
    """The maker's mark: a ring around a geometric capital T."""
    r = radius
    mask.ring(cx, cy, r * 0.9, r * 0.2, value)
    mask.rect(cx - r * 0.5, cy - r * 0.5, cx + r * 0.5, cy - r * 0.26, value)
    mask.rect(cx - r * 0.13, cy - r * 0.5, cx + r * 0.13, cy + r * 0.56, value)


def black_on_clear(mask):
    """An RGBA image: black wherever the mask covers, fully transparent elsewhere."""
    image = Image.new("RGBA", (mask.width, mask.height), (0, 0, 0, 0))
    image.putalpha(mask.result())
    return image


def save_png(image, name, mode):
    assert image.mode == mode
    image.save(OUT / name, "PNG", optimize=True)


# ---------------------------------------------------------------------------------------------
# The editor's skin


def corner_arrow(mask, cx, cy, radius, degrees, clockwise):
    """A small right-angled arrow standing on the circle at `degrees` (0 at the top, turning
    clockwise): a short stem from outside meets the circle and bends along it, pointing
    round the circle: anticlockwise on the left side, clockwise on the right."""
    theta = math.radians(degrees)
    outward = (math.sin(theta), -math.cos(theta))
    tangent = (math.cos(theta), math.sin(theta)) if clockwise else (-math.cos(theta), -math.sin(theta))
    at = (cx + radius * outward[0], cy + radius * outward[1])

    def local(t, n):
        return (at[0] + t * tangent[0] + n * outward[0], at[1] + t * tangent[1] + n * outward[1])

    mask.line([local(0, 6), local(0, 0), local(8, 0)], 1.5)
    mask.polygon([local(12.5, 0), local(7.5, -3.4), local(7.5, 3.4)])


def make_editor_skin():
    m = Mask(400, 400)

    m.text(200, 30, "QEL", SANS_BOLD, 38, tracking=9)

    m.arc_text(65.5, 113.5, 63, "INPUT", CONDENSED_BOLD, 13, tracking=2.2)
    m.arc_text(337.5, 113.5, 63, "DRIVE", CONDENSED_BOLD, 13, tracking=2.2)
    m.text(337.5, 221, "OUT", CONDENSED_BOLD, 13, tracking=2.2)

    # The centre knob's title runs round it; the left and right stay free for the curve.
    ring = 114
    top = m.arc_text(200, 200, ring, "WAVE", CONDENSED_BOLD, 16, tracking=4)
    bottom = m.arc_text(200, 200, ring, "SHAPER", CONDENSED_BOLD, 16, tracking=4, bottom=True)
    gap = 6
    # Arrows on the left point anticlockwise and those on the right clockwise: down and up.
    corner_arrow(m, 200, 200, ring, -(top / 2 + gap), clockwise=False)
    corner_arrow(m, 200, 200, ring, top / 2 + gap, clockwise=True)
    corner_arrow(m, 200, 200, ring, 180 + bottom / 2 + gap, clockwise=False)
    corner_arrow(m, 200, 200, ring, 180 - (bottom / 2 + gap), clockwise=True)

    m.rect(12, 350, 388, 351)
    logo(m, 31, 372, 14)
    m.text(53, 368, "TOBRIN", CONDENSED_BOLD, 12, tracking=2.5, align="left")
    m.text(53, 381, "DESIGNED AND BUILT BY TOBRIN", CONDENSED_BOLD, 7.5, tracking=1.2, align="left")
    m.text(388, 372, "VERSION 0.1", CONDENSED_BOLD, 9, tracking=1.5, align="right")

    field = Image.new("RGB", (400, 400), SKIN_GREY)
    white = Image.new("RGB", (400, 400), (255, 255, 255))
    save_png(Image.composite(white, field, m.result()).convert("RGB"), "QEL Skin.png", "RGB")


# ---------------------------------------------------------------------------------------------
# The slot machine's skin


def bird(m, x, y, tilt, facing_left=True):
    """A 44 x 42 bird in flight with raised wings, its top-left corner at (x, y), turned by
    `tilt` degrees clockwise and then mirrored if it is to face right."""

    def placed(points):
        points = rotated(points, tilt, (22, 21))
        if not facing_left:
            points = mirrored(points, 44)
        return [(x + px, y + py) for px, py in points]

    body = outline((1, 25.5), ((3, 23), (5, 21.5), (8, 21.5)), ((14, 21.5), (22, 24), (33, 26)),
                   (43.5, 21.5), (41, 29), (43, 35.5), (33, 30.5), ((24, 33), (13, 33), (7, 29)),
                   ((5, 27.5), (3.5, 26.5), (1, 25.5)))
    far_wing = outline((12, 24), ((10, 17), (8, 10), (5, 3.5)), ((10, 6.5), (15, 12), (21, 23)))
    near_wing = outline((13, 25), ((13, 15), (19, 6), (31, 0.5)), (28.5, 5.5), (34.5, 5), (30, 10),
                        (35.5, 11), (30, 15), (34, 17), ((29, 20), (27, 23), (25, 27)))
    for points in (far_wing, body, near_wing):
        m.polygon(placed(points))
    eye_x, eye_y = placed([(6.5, 24)])[0]
    m.ellipse(eye_x, eye_y, 0.9, value=0)


def make_casino_skin():
    m = Mask(400, 400)

    # Title block between the top logos; the X button later sits over the right one.
    logo(m, 22.5, 22.5, 15)
    logo(m, 377.5, 22.5, 15)
    title_width = m.text(200, 21, "LAS VEGAS", SERIF_BOLD, 29, tracking=3.5)
    inner = title_width / 2 + 14
    for side in (-1, 1):
        near, far = 200 + side * inner, 200 + side * 152
        rule_end = near + side * 7
        m.rect(min(rule_end, far), 17.5, max(rule_end, far), 19.5)
        m.rect(min(rule_end, far), 22, max(rule_end, far), 23)
        m.polygon([(near, 16), (near + 4.2, 20.25), (near, 24.5), (near - 4.2, 20.25)])
    pitch, dot = 3, 2
    text = "CASINO MODE"
    m.dots(200 - dots_width(text, pitch, dot) // 2, 46, text, pitch, dot)

    # Bars closing the gaps between the three reel boxes.
    m.rect(130, 141, 150, 149)
    m.rect(250, 141, 270, 149)

    # "CONNECT 3" on the line of the two cash displays, kept to the middle between them.
    words_width = m.text(200, 225.5, "CONNECT 3", CONDENSED_BOLD, 17.5, tracking=2)
    for side in (-1, 1):
        m.text(200 + side * (words_width / 2 + 13), 225.5, "$", SERIF_BOLD, 19)

    # Birds beside the SPIN button, flying towards it.
    bird(m, 3, 267, 14, facing_left=False)
    bird(m, 353, 267, 14)

    logo(m, 22.5, 377, 15)
    logo(m, 377.5, 377, 15)

    save_png(black_on_clear(m), "casinomodeskin.png", "RGBA")


# ---------------------------------------------------------------------------------------------
# Reel symbols: black silhouettes facing left, drawn eight times larger and averaged down.


def make_fish():
    m = Mask(75, 75, 8)
    m.polygon(outline((4, 39), ((9, 29), (21, 23), (34, 23)), ((46, 23), (54, 29), (59, 35)),
                      (71, 21.5), ((68, 29), (66, 34), (65, 38.5)), ((66, 43), (68, 48), (71, 55.5)),
                      (59, 42), ((54, 48), (46, 54), (34, 54)), ((21, 54), (9, 49), (4, 39))))
    m.polygon(outline((24, 25), ((28, 15), (36, 10.5), (48, 10.5)), ((44.5, 14.5), (44.5, 20), (48.5, 26))))
    m.polygon(outline((40, 53), ((43, 58), (47, 61), (53, 62)), ((51, 58), (51, 54), (52, 49.5))))
    m.polygon(outline((24, 53), ((25, 57), (27, 60), (30.5, 61)), ((30, 58), (30.5, 55.5), (32, 53.5))))
    # Eye, gill and mouth cut out of the silhouette.
    m.ellipse(14.5, 36, 3.5, value=0)
    m.ellipse(14.5, 36, 1.6)
    m.line(outline((24.5, 29), ((21, 34), (21, 43), (24.5, 48)))[::2] + [(24.5, 48)], 1.7, value=0)
    m.line([(4.5, 40.5), (9.5, 41.5)], 1.3, value=0)
    save_png(black_on_clear(m), "fishslot.png", "RGBA")


def hoof(x, y, width):
    """A hoof under a leg ending at (x, y), its toe to the left."""
    half = width / 2
    return [(x - half, y), (x + half, y), (x + half + 0.6, y + 3), (x - half - 1.4, y + 3)]


def make_horse():
    m = Mask(75, 75, 8)
    body = outline((20, 34), ((24, 29), (29, 27), (34, 27.5)), ((42, 29.5), (50, 29), (57, 27)),
                   ((62, 26.5), (66, 31), (65.5, 37)), ((65, 43), (61, 47), (57, 48)),
                   ((48, 48.5), (38, 49.5), (28, 48)), ((22, 47), (18.5, 43), (20, 34)))
    head = outline((20.5, 42), ((18.5, 33), (17, 26), (16.5, 21)), ((15, 23), (12.5, 25.5), (9, 27.5)),
                   ((6.5, 28.5), (3, 27), (3, 23.5)), (10.5, 8.5), (13.5, 5), (15, 0.8), (17.5, 5.5),
                   ((22.5, 7), (28, 13), (33, 28)), (26, 36))
    tail = outline((62, 29), ((68, 30), (71, 37), (70.5, 46)), ((70, 54), (67.5, 60), (65, 64)),
                   ((64.5, 56), (65, 47), (62, 37)))
    legs = (
        [(22.5, 42, 7), (21.5, 52, 4.6), (20.5, 57, 4.2), (20.5, 67, 3.2), (21, 69.5, 3.4)],
        [(28, 44, 6), (28.5, 52, 4.2), (29, 57, 3.8), (29.5, 67, 3), (30, 69.5, 3.2)],
        [(51, 44, 8), (50, 52, 5), (51.5, 57, 3.8), (50.5, 67, 3), (50.5, 69.5, 3.2)],
        [(58, 40, 11), (57, 51, 6), (59.5, 57, 4), (59, 67, 3.2), (59.5, 69.5, 3.4)],
    )
    for points in (body, head, tail):
        m.polygon(points)
    for spine in legs:
        m.polygon(limb(spine))
        m.polygon(hoof(*spine[-1]))
    m.ellipse(10.5, 13.5, 1.2, value=0)
    m.ellipse(4.8, 23.5, 0.8, value=0)
    save_png(black_on_clear(m), "horseslot.png", "RGBA")


def make_rooster():
    m = Mask(75, 75, 8)
    # Sickle feathers arching back over the tail, from the longest down.
    for start, c1, c2, end, width in (((42, 40), (41, 10), (70, -1), (71.5, 29), 7),
                                      ((45, 42), (47, 17), (67, 11), (67.5, 37), 6),
                                      ((48, 44), (53, 27), (65, 26), (64, 46), 5.5),
                                      ((50, 47), (58, 38), (67, 40), (69.5, 50), 5)):
        m.polygon(tapered(start, c1, c2, end, width, 1.2))
    body = outline((20, 37), ((20, 30), (24, 27), (28, 27)), ((34, 30), (38, 35), (46, 38)),
                   ((56, 40), (64, 41), (67, 44)), ((66, 51), (59, 57), (50, 59)),
                   ((40, 61), (27, 59), (21, 51)), ((18, 46), (18, 41), (20, 37)))
    neck = outline((17, 16), ((21, 12), (26, 13), (28, 18)), ((31, 24), (31, 31), (33, 36)),
                   (22, 42), ((19, 34), (18, 26), (17, 21)))
    comb = outline((15.5, 15), ((13, 11), (14, 7), (17, 8)), ((17, 4), (21, 3), (22, 7)),
                   ((24, 4), (28, 6), (27, 10)), ((29.5, 11), (29, 14), (26, 15)))
    beak = [(8, 17.5), (16.5, 14.5), (16.5, 20.5)]
    wattle = outline((14, 20), ((13, 25), (14, 28), (16.5, 28)), ((19, 27), (19, 23), (18, 20)))
    for points in (body, neck, comb, beak, wattle):
        m.polygon(points)
    for x in (33, 43):
        m.line([(x, 57), (x - 1, 68)], 2.2)
        m.line([(x - 7.5, 70.5), (x - 1, 68), (x + 4, 70.5)], 1.7)
    m.ellipse(20.5, 16, 1.5, value=0)
    # A wing line cut into the body.
    m.line(outline((30, 44), ((36, 50), (46, 51), (55, 46)))[::3] + [(55, 46)], 1.4, value=0)
    save_png(black_on_clear(m), "roosterslot.png", "RGBA")


# ---------------------------------------------------------------------------------------------
# Icons


def make_icon(size, name, wordmark):
    """The maker's mark, white on a dark grey rounded square; large icons also spell the name."""
    scale = 8 if size < 64 else 2
    ground = Mask(size, size, scale)
    ground.draw.rounded_rectangle((0, 0, size * scale - 1, size * scale - 1), radius=size * 0.19 * scale,
                                  fill=255)
    mark = Mask(size, size, scale)
    if wordmark:
        logo(mark, size / 2, size * 0.41, size * 0.27)
        mark.text(size / 2, size * 0.8, "TOBRIN", SANS_BOLD, size * 0.13, tracking=size * 0.025)
    else:
        logo(mark, size / 2, size / 2, size * 0.42)
    icon = Image.new("RGBA", (size, size), ICON_GREY + (255,))
    icon = Image.composite(Image.new("RGBA", (size, size), (255, 255, 255, 255)), icon, mark.result())
    icon.putalpha(ground.result())
    save_png(icon, name, "RGBA")


# ---------------------------------------------------------------------------------------------
# The dot-matrix font

UNITS_PER_EM = 1000
PITCH = 100
DOT = 86
# Columns are narrower than rows are tall: ten characters at height 14 (the game's "Cash $1004")
# fit the 71 pixels between the right-hand balance's x of 329 and the window's edge.
COLUMN_PITCH = 80
DOT_WIDTH = 68
ADVANCE = (led_glyphs.COLUMNS + 1) * COLUMN_PITCH
ASCENT = 800
DESCENT = 200
# Dots sit centred in their cells; the lowest capital row rests on the baseline.
FIRST_DOT_X = COLUMN_PITCH // 2 + (COLUMN_PITCH - DOT_WIDTH) // 2
BASELINE_ROW = led_glyphs.CAP_ROWS - 1
BUILD_TIME = timestampSinceEpoch(1704067200)  # fixed, so every build is byte-identical


def dot_glyph(rows):
    pen = TTGlyphPen(None)
    for row, bits in enumerate(rows):
        y = (BASELINE_ROW - row) * PITCH + (PITCH - DOT) // 2
        for column, bit in enumerate(bits):
            if bit != "#":
                continue
            x = FIRST_DOT_X + column * COLUMN_PITCH
            # Clockwise, as TrueType wants outer contours; dots never touch.
            pen.moveTo((x, y))
            pen.lineTo((x, y + DOT))
            pen.lineTo((x + DOT_WIDTH, y + DOT))
            pen.lineTo((x + DOT_WIDTH, y))
            pen.closePath()
    return pen.glyph()


def make_led_font():
    chars = sorted(led_glyphs.GLYPHS, key=ord)
    names = {ch: UV2AGL[ord(ch)] for ch in chars}
    glyph_order = [".notdef"] + [names[ch] for ch in chars]

    fb = FontBuilder(UNITS_PER_EM, isTTF=True)
    fb.setupGlyphOrder(glyph_order)
    fb.setupCharacterMap({ord(ch): names[ch] for ch in chars})
    glyphs = {".notdef": dot_glyph(led_glyphs.NOTDEF)}
    glyphs.update({names[ch]: dot_glyph(led_glyphs.GLYPHS[ch]) for ch in chars})
    fb.setupGlyf(glyphs)
    glyf = fb.font["glyf"]
    fb.setupHorizontalMetrics({name: (ADVANCE, getattr(glyf[name], "xMin", 0)) for name in glyph_order})
    fb.setupHorizontalHeader(ascent=ASCENT, descent=-DESCENT)
    family = "Tobrin Dots"
    fb.setupNameTable({
        "copyright": "Copyright Tobrin. Generated by the QEL resource tool.",
        "familyName": family,
        "styleName": "Regular",
        "uniqueFontIdentifier": "Tobrin: " + family + " Regular: 1.000",
        "fullName": family + " Regular",
        "version": "Version 1.000",
        "psName": "TobrinDots-Regular",
        "manufacturer": "Tobrin",
    })
    fb.setupOS2(achVendID="TBRN", usWeightClass=400, usWidthClass=3, fsType=0, fsSelection=0x40,
                sTypoAscender=ASCENT, sTypoDescender=-DESCENT, sTypoLineGap=0,
                usWinAscent=ASCENT, usWinDescent=DESCENT,
                sxHeight=(led_glyphs.CAP_ROWS - 2) * PITCH - (PITCH - DOT) // 2,
                sCapHeight=led_glyphs.CAP_ROWS * PITCH - (PITCH - DOT) // 2,
                ulCodePageRange1=1, ulCodePageRange2=0, usDefaultChar=0, usBreakChar=32,
                usMaxContext=0, version=4)
    fb.setupPost(isFixedPitch=1, underlinePosition=-150, underlineThickness=DOT)
    fb.updateHead(created=BUILD_TIME, modified=BUILD_TIME, fontRevision=1.0)
    gasp = newTable("gasp")
    gasp.version = 1
    gasp.gaspRange = {0xFFFF: 0x000F}
    fb.font["gasp"] = gasp
    fb.save(str(OUT / "LEDCALCULATOR.TTF"))


def main():
    global OUT
    if len(sys.argv) > 1:
        OUT = Path(sys.argv[1])
    OUT.mkdir(parents=True, exist_ok=True)
    make_editor_skin()
    make_casino_skin()
    make_fish()
    make_horse()
    make_rooster()
    make_icon(16, "favicon-16x16.png", wordmark=False)
    make_icon(512, "android-chrome-512x512.png", wordmark=True)
    make_led_font()


if __name__ == "__main__":
    main()
