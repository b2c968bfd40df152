"""Colour measures for pictures read back from a screen: WCAG's contrast ratio and the CIEDE2000
colour difference of two sRGB colours (checked against Sharma, Wu and Dalal's published pairs in
the test of this module), and the reading of a high-contrast graph: its fill, each curve's pixels,
and how many pixels across a curve is in every row and column it crosses."""

import itertools
import math


def _linear(channel):
    value = channel / 255
    return value / 12.92 if value <= 0.04045 else ((value + 0.055) / 1.055) ** 2.4


def luminance(rgb):
    r, g, b = (_linear(c) for c in rgb)
    return 0.2126 * r + 0.7152 * g + 0.0722 * b


def contrast(first, second):
    a, b = sorted((luminance(first) + 0.05, luminance(second) + 0.05))
    return b / a


def lab(rgb):
    r, g, b = (_linear(c) for c in rgb)
    x = (0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047
    y = 0.2126 * r + 0.7152 * g + 0.0722 * b
    z = (0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883

    def f(t):
        return t ** (1 / 3) if t > 216 / 24389 else (24389 / 27 * t + 16) / 116
    return 116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))


def ciede2000(lab1, lab2):
    (l1, a1, b1), (l2, a2, b2) = lab1, lab2
    c_mean = (math.hypot(a1, b1) + math.hypot(a2, b2)) / 2
    g = 0.5 * (1 - math.sqrt(c_mean ** 7 / (c_mean ** 7 + 25 ** 7)))
    a1p, a2p = (1 + g) * a1, (1 + g) * a2
    c1p, c2p = math.hypot(a1p, b1), math.hypot(a2p, b2)
    h1 = math.degrees(math.atan2(b1, a1p)) % 360 if c1p else 0
    h2 = math.degrees(math.atan2(b2, a2p)) % 360 if c2p else 0
    dh = 0 if c1p * c2p == 0 else (h2 - h1 + 180) % 360 - 180
    if c1p * c2p != 0 and h2 - h1 == -180:
        dh = -180
    d_hue = 2 * math.sqrt(c1p * c2p) * math.sin(math.radians(dh / 2))
    l_mean, cp_mean = (l1 + l2) / 2, (c1p + c2p) / 2
    if c1p * c2p == 0:
        h_mean = h1 + h2
    elif abs(h1 - h2) <= 180:
        h_mean = (h1 + h2) / 2
    else:
        h_mean = (h1 + h2 + 360) / 2 if h1 + h2 < 360 else (h1 + h2 - 360) / 2
    t = (1 - 0.17 * math.cos(math.radians(h_mean - 30)) + 0.24 * math.cos(math.radians(2 * h_mean))
         + 0.32 * math.cos(math.radians(3 * h_mean + 6)) - 0.20 * math.cos(math.radians(4 * h_mean - 63)))
    rotation = 30 * math.exp(-((h_mean - 275) / 25) ** 2)
    rc = 2 * math.sqrt(cp_mean ** 7 / (cp_mean ** 7 + 25 ** 7))
    sl = 1 + 0.015 * (l_mean - 50) ** 2 / math.sqrt(20 + (l_mean - 50) ** 2)
    sc, sh = 1 + 0.045 * cp_mean, 1 + 0.015 * cp_mean * t
    rt = -math.sin(math.radians(2 * rotation)) * rc
    dl, dc, dhh = (l2 - l1) / sl, (c2p - c1p) / sc, d_hue / sh
    return math.sqrt(dl * dl + dc * dc + dhh * dhh + rt * dc * dhh)


def difference(first, second):
    """CIEDE2000 between two sRGB colours."""
    return ciede2000(lab(first), lab(second))


def hex_colour(rgb):
    return "#%02x%02x%02x" % tuple(rgb)


def colour_counts(image, rows):
    counts = {}
    for y in rows:
        for x in range(image.width):
            rgb = image.pixel(x, y)
            counts[rgb] = counts.get(rgb, 0) + 1
    return counts


def narrowest_crossing(image, colour, rows):
    """The fewest pixels of `colour` in any row, and in any column, that holds one (within `rows`),
    leaving out the first and last of each: a line's ends are as narrow as its pen's corner."""
    by_row, by_column = {}, {}
    for y in rows:
        for x in range(image.width):
            if image.pixel(x, y) == colour:
                by_row[y] = by_row.get(y, 0) + 1
                by_column[x] = by_column.get(x, 0) + 1

    def inner(counts):
        keys = sorted(counts)[1:-1]
        return min((counts[key] for key in keys), default=0)
    return inner(by_row), inner(by_column)


def is_blend(rgb, fill, foreground):
    """Whether `rgb` lies between the two colours of a pair, as a smoothed letter's edge does."""
    shares = [(c - f) / (g - f) for c, f, g in zip(rgb, fill, foreground) if g != f]
    same = all(c == f for c, f, g in zip(rgb, fill, foreground) if g == f)
    return same and all(-0.01 <= share <= 1.01 for share in shares) and max(shares) - min(shares) <= 0.02


def curve_colours(image, rows, fill, foreground):
    """The colours within `rows` that are neither the pair nor a blend of it, most pixels first."""
    counts = colour_counts(image, rows)
    others = [rgb for rgb in counts if not is_blend(rgb, fill, foreground)]
    return sorted(others, key=lambda rgb: -counts[rgb])


def closest_pair(colours):
    """The two colours of `colours` least apart, with their CIEDE2000."""
    return min(((difference(a, b), a, b) for a, b in itertools.combinations(colours, 2)), default=None)
