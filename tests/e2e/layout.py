"""Where the dialog's tab stops lie in client pixels, worked out by hand from the dialog template.

The template is in dialog units; with the dialog's base units of 6 x 13 pixels one horizontal unit
is 6/4 = 1.5 pixels and one vertical unit 13/8 = 1.625 pixels. A rectangle here is widened to whole
pixels outwards (left, top, right, bottom; right and bottom exclusive), so that it holds the
control whatever way the layer rounds.
"""

import math

# The eighteen tab stops in the template's order: (name, x, y, width, height) in dialog units.
TAB_STOPS = [
    ("a1", 36, 183, 27, 12), ("b1", 72, 179, 15, 12), ("button1", 8, 184, 10, 10),
    ("a2", 36, 194, 27, 12), ("b2", 72, 190, 15, 12), ("button2", 8, 195, 10, 10),
    ("a3", 36, 205, 27, 12), ("b3", 72, 201, 15, 12), ("button3", 8, 207, 10, 10),
    ("a4", 126, 183, 27, 12), ("b4", 162, 179, 15, 12), ("button4", 98, 184, 10, 10),
    ("a5", 126, 194, 27, 12), ("b5", 162, 190, 15, 12), ("button5", 98, 195, 10, 10),
    ("a6", 126, 205, 27, 12), ("b6", 162, 201, 15, 12), ("button6", 98, 207, 10, 10),
]

STOP_NAMES = [stop[0] for stop in TAB_STOPS]


def pixel_rect(x, y, width, height):
    return (math.floor(x * 1.5), math.floor(y * 1.625),
            math.ceil((x + width) * 1.5), math.ceil((y + height) * 1.625))


RECTS = {name: pixel_rect(x, y, w, h) for name, x, y, w, h in TAB_STOPS}


def centre(name):
    left, top, right, bottom = RECTS[name]
    return (left + right) // 2, (top + bottom) // 2


def control_at(box):
    """The tab stop whose rectangle holds the middle of `box`; of several, the one nearest to it."""
    x, y = (box[0] + box[2]) / 2, (box[1] + box[3]) / 2
    holding = [name for name, (l, t, r, b) in RECTS.items() if l <= x < r and t <= y < b]
    if not holding:
        return None
    return min(holding, key=lambda name: (centre(name)[0] - x) ** 2 + (centre(name)[1] - y) ** 2)


def inside(box, name, margin=2):
    left, top, right, bottom = RECTS[name]
    return (box[0] >= left - margin and box[1] >= top - margin and
            box[2] <= right + margin and box[3] <= bottom + margin)
