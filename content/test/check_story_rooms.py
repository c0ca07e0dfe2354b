#!/usr/bin/env python3
"""Every story picture that shows Dolly's saloon shows the saloon the game opens around it.

A story day (level L, day L + 1) is played in the scene file "scene<L>.scene" of the scenes pack,
or in the one resource-alias.txt names for it; the saloon design of that day is the file's wall
type. The story's pictures are drawn through their generators while the two sets every saloon
is drawn with record the design they are asked for: storysets.room (the saloon inside; the
livery stable is design 3) and storysets.facade (a front seen from the street, counted when it
has a design or carries the Last Chance's sign). Then:

- the pre-level card of a day (prelevel<L>) shows the saloon of that day only;
- a chapter's pages (the chapter scripts of src/shell/chapterscripts.cpp; chapter n opens day
  5n + 1) show the saloon of the day before the chapter or of its first day: the pages tell what
  happened between the two (the fire takes the old saloon, the stable opens);
- a newspaper's engraving (an "IMAGE:" line of EpitaphText<n>, read before day n + 1) shows the
  saloon of the day before the paper or of the day after it;
- a front with the Last Chance's sign is drawn in a saloon design.

The page shown after a lost day (in the script of a lost story only) may show any day's saloon.

    check_story_rooms.py SOURCE_DIR TOOLS_DIR CONTENT_DIR

Exit status 0 when every picture agrees; 1 with one line per disagreement otherwise.
"""
import inspect
import os
import re
import sys

import checkargs

STORY_LEVELS = 45
STABLE_DESIGN = 3


def read_scene_designs(scenes_dir):
    """The saloon design (wall type) of every story level, through the alias file."""
    aliases = {}
    with open(os.path.join(scenes_dir, "resource-alias.txt"), encoding="utf-8") as f:
        for line in f:
            words = line.split("#", 1)[0].split()
            if len(words) == 2:
                aliases[words[0]] = words[1]
    designs = {}
    for level in range(STORY_LEVELS):
        name = "scene%d.scene" % level
        name = aliases.get(name, name)
        with open(os.path.join(scenes_dir, name), encoding="utf-8") as f:
            m = re.search(r"^walltype\s+(\d+)", f.read(), re.M)
        designs[level] = int(m.group(1)) if m else None
    return designs


def read_chapter_pages(source_dir):
    """{page name: chapter} of the chapter scripts; the lost story's pages are not in it."""
    with open(os.path.join(source_dir, "shell", "chapterscripts.cpp"), encoding="utf-8") as f:
        text = f.read()
    pages = {}
    for m in re.finditer(r"const ChapterStep CHAPTER(\d+)\[\] = \{(.*?)\};", text, re.S):
        for name in re.findall(r"PAGE(?:_SH)?\(\"(\w+)\"", m.group(2)):
            pages.setdefault(name, int(m.group(1)))
    return pages


def read_engraving_papers(story_text):
    """{engraving name: the paper's number n} of every "IMAGE:" line of EpitaphText<n>."""
    papers = {}
    with open(story_text, encoding="utf-8") as f:
        for line in f:
            m = re.match(r"EpitaphText(\d+)\s+(.*)", line)
            if m:
                for name in re.findall(r"IMAGE:(\w+)", m.group(2)):
                    papers[name] = int(m.group(1))
    return papers


class Sets:
    """storysets.room and storysets.facade replaced, in every module that drew with them, by
    recorders of the saloon designs asked for; nothing is drawn."""

    def __init__(self, modules):
        import storysets
        self.drawn = []
        self.modules = modules
        self.real = {"room": storysets.room, "facade": storysets.facade}

        def recorder(kind):
            signature = inspect.signature(self.real[kind])

            def record(*args, **kwargs):
                bound = signature.bind(*args, **kwargs)
                bound.apply_defaults()
                values = bound.arguments
                if kind == "room":
                    design = STABLE_DESIGN if values.get("stable") else values.get("design")
                    self.drawn.append(("room", design, None))
                else:
                    self.drawn.append(("front", values.get("design"), values.get("sign")))
            return record

        for module in modules + [storysets]:
            for kind in self.real:
                if hasattr(module, kind):
                    setattr(module, kind, recorder(kind))

    def saloons(self, draw, w, h):
        """[(what, design)] of the saloons the drawing shows; a front with the Last Chance's
        sign and no design is ("front", None)."""
        import cairo
        self.drawn = []
        surface = cairo.ImageSurface(cairo.FORMAT_ARGB32, int(w), int(h))
        draw(cairo.Context(surface), w, h)
        shown = []
        for what, design, sign in self.drawn:
            if what == "room" or design is not None or (sign and "LAST CHANCE" in sign):
                shown.append((what, design))
        return shown


def describe(level):
    return "day %d" % (level + 1)


def main():
    dirs = checkargs.source_tools_content(__doc__)
    if dirs is None:
        return 2
    source_dir, _, content_dir = dirs
    import storyart
    import storycards
    import storypages

    designs = read_scene_designs(os.path.join(content_dir, "scenes"))
    chapter_of = read_chapter_pages(source_dir)
    paper_of = read_engraving_papers(os.path.join(content_dir, "lang_en", "story.txt"))
    sets = Sets([storyart, storycards, storypages])
    problems = []
    looked_at = 0

    def check(name, draw, w, h, levels, when):
        allowed = {designs[l] for l in levels if 0 <= l < STORY_LEVELS}
        for what, design in sets.saloons(draw, w, h):
            if design is None:
                problems.append("%s (%s): a front with the Last Chance's sign in no saloon "
                                "design" % (name, when))
            elif design not in allowed:
                problems.append("%s (%s): %s of saloon design %d, but the game opens design %s"
                                % (name, when, "the room" if what == "room" else "the front",
                                   design, " or ".join(str(d) for d in sorted(allowed))))

    for level, draw in enumerate(storycards.WEEK_CARDS):
        check("prelevel%d" % level, draw, storycards.BIG_W, storycards.BIG_H, [level],
              "the card before %s" % describe(level))
        looked_at += 1
    for name, (w, h, draw) in sorted(storypages.PAGES.items()):
        if name not in chapter_of:
            continue
        first = 5 * chapter_of[name]
        check(name, draw, w, h, [first - 1, first],
              "chapter %d, between %s and %s" % (chapter_of[name] + 1, describe(first - 1),
                                                 describe(first)))
        looked_at += 1
    for name, draw in sorted(storyart.ENGRAVINGS.items()):
        if name not in paper_of:
            problems.append("%s: no newspaper shows the engraving" % name)
            continue
        n = paper_of[name]
        check(name, draw, 340, 225, [n - 1, n],
              "the newspaper between %s and %s" % (describe(n - 1), describe(n)))
        looked_at += 1
    if len(storycards.WEEK_CARDS) != STORY_LEVELS or looked_at < STORY_LEVELS + 30:
        problems.append("only %d pictures looked at" % looked_at)

    for line in problems:
        print(line)
    print("%d story pictures looked at, %d disagreements" % (looked_at, len(problems)))
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
