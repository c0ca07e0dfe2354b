#!/usr/bin/python3
"""No two of the story's pictures are the same picture: the chapter pages, the week cards, the
newspaper's engravings and the timed game's scene snapshots are read from the built packs, each
reduced to a small thumbnail of 8 x 6 colours whatever its size, and every pair is compared.
Two pictures whose thumbnails differ by less than the threshold (the mean difference of their
colour channels, 0..255) show the same scene, perhaps at another size or with a number in a
corner; each such pair is reported. The same scene drawn at two sizes (a chapter page and a week
card) differs by up to about 9.5 at this coarse size, different scenes in one saloon by 11 and
more.

    check_distinct.py RESPACK PACK.dat...     exit status 0, or 1 with one line per pair

The names checked are those of the pattern below; a pack without any of them is an error, so
that a renamed picture cannot make the check pass by checking nothing.
"""
import concurrent.futures
import io
import re
import subprocess
import sys

import cairo

NAMES = re.compile(r"^(h\d+_\w+|prelevel\w+|ep_\w+|snap_ch\d+)\.png$")
THUMB_W, THUMB_H = 8, 6
THRESHOLD = 10.0


def thumbnail(png):
    """The picture reduced to THUMB_W x THUMB_H, as a flat list of (r, g, b) values 0..255 laid
    over mid grey where it is transparent."""
    picture = cairo.ImageSurface.create_from_png(io.BytesIO(png))
    small = cairo.ImageSurface(cairo.FORMAT_ARGB32, THUMB_W, THUMB_H)
    ctx = cairo.Context(small)
    ctx.set_source_rgb(0.5, 0.5, 0.5)
    ctx.paint()
    ctx.scale(THUMB_W / float(picture.get_width()), THUMB_H / float(picture.get_height()))
    ctx.set_source_surface(picture, 0, 0)
    ctx.get_source().set_filter(cairo.FILTER_GOOD)
    ctx.paint()
    small.flush()
    data = small.get_data()
    stride = small.get_stride()
    values = []
    for y in range(THUMB_H):
        for x in range(THUMB_W):
            i = y * stride + x * 4
            values.extend((data[i + 2], data[i + 1], data[i]))
    return values


def distance(a, b):
    return sum(abs(p - q) for p, q in zip(a, b)) / float(len(a))


def pack_pictures(respack, pack):
    """The (name, thumbnail) of every story picture in the pack; the pictures are read by a few
    respack runs at a time."""
    listing = subprocess.run([respack, "list", pack], check=True, capture_output=True,
                             text=True).stdout.split()
    names = sorted(n for n in listing if NAMES.match(n))
    if not names:
        raise SystemExit("check_distinct: %s holds no story picture" % pack)

    def read(name):
        return subprocess.run([respack, "cat", pack, name], check=True,
                              capture_output=True).stdout
    with concurrent.futures.ThreadPoolExecutor(max_workers=6) as pool:
        pngs = list(pool.map(read, names))
    return [(name, thumbnail(png)) for name, png in zip(names, pngs)]


def main(argv):
    if len(argv) < 3:
        sys.stderr.write(__doc__)
        return 2
    respack = argv[1]
    pictures = []
    for pack in argv[2:]:
        pictures.extend(pack_pictures(respack, pack))
    failures = []
    for i, (name_a, thumb_a) in enumerate(pictures):
        for name_b, thumb_b in pictures[i + 1:]:
            d = distance(thumb_a, thumb_b)
            if d < THRESHOLD:
                failures.append("%s and %s are the same picture (difference %.1f)"
                                % (name_a, name_b, d))
    for line in failures:
        print(line)
    print("check_distinct: %d pictures, %d pairs alike" % (len(pictures), len(failures)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
