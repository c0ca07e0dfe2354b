"""The saloon pictures' small drawing kit, shared by saloons.py and saloondoors.py: a picture
to draw on, lighter and darker shades, outlined rectangles and ellipses, and the two gradients.
"""

import math

import cairo

from art import fill_stroke, mix


def pic(w, h):
    s = cairo.ImageSurface(cairo.FORMAT_ARGB32, w, h)
    ctx = cairo.Context(s)
    ctx.set_antialias(cairo.ANTIALIAS_GOOD)
    return s, ctx


def shade(c, k=0.72):
    return mix((0, 0, 0), c, k)


def light(c, k=0.3):
    return mix(c, (1, 1, 1), k)


def rect(ctx, x, y, w, h, fill, line=2.0):
    ctx.rectangle(x, y, w, h)
    fill_stroke(ctx, fill, line=line)


def ellipse(ctx, cx, cy, rx, ry, fill, line=2.0):
    ctx.save()
    ctx.translate(cx, cy)
    ctx.scale(rx, ry)
    ctx.arc(0, 0, 1, 0, 2 * math.pi)
    ctx.restore()
    fill_stroke(ctx, fill, line=line)


def vgrad(y0, y1, top, bottom):
    g = cairo.LinearGradient(0, y0, 0, y1)
    g.add_color_stop_rgb(0, *top)
    g.add_color_stop_rgb(1, *bottom)
    return g


def hgrad(x0, x1, left, right):
    g = cairo.LinearGradient(x0, 0, x1, 0)
    g.add_color_stop_rgb(0, *left)
    g.add_color_stop_rgb(1, *right)
    return g
