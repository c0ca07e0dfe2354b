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

Chandeliers come with the refit the day cards tell of: the first pre-level card whose text
(prelevel<L> in messages.txt) names them opens the first day they hang in. No scene file of an
earlier day hangs a "deco_chandelier" sprite, and no story picture that shows only earlier days
draws the game's chandelier picture (storysets.decoration) in its saloon.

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


def read_scene_designs(files):
    """The saloon design (wall type) of every story level's scene file."""
    designs = {}
    for level, (_, text) in files.items():
        m = re.search(r"^walltype\s+(\d+)", text, re.M)
        designs[level] = int(m.group(1)) if m else None
    return designs


def read_scene_files(scenes_dir):
    """{level: (scene file name, its text)} of every story level, through the alias file."""
    aliases = {}
    with open(os.path.join(scenes_dir, "resource-alias.txt"), encoding="utf-8") as f:
        for line in f:
            words = line.split("#", 1)[0].split()
            if len(words) == 2:
                aliases[words[0]] = words[1]
    files = {}
    for level in range(STORY_LEVELS):
        name = "scene%d.scene" % level
        name = aliases.get(name, name)
        with open(os.path.join(scenes_dir, name), encoding="utf-8") as f:
            files[level] = (name, f.read())
    return files


def first_chandelier_level(messages_text):
    """The level of the first pre-level card whose text names chandeliers (the refit that
    buys them), and the card's key; (STORY_LEVELS, None) when no card does."""
    texts = {}
    key = None
    with open(messages_text, encoding="utf-8") as f:
        for line in f:
            m = re.match(r"(\w+)\s+(.*)", line)
            if m and not line.startswith("#"):
                key = m.group(1)
                texts[key] = m.group(2)
            elif line.startswith(".") and key:
                texts[key] += " " + line[1:].strip()
    for level in range(STORY_LEVELS):
        if "chandelier" in texts.get("prelevel%d" % level, "").lower():
            return level, "prelevel%d" % level
    return STORY_LEVELS, None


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
    recorders of the saloon designs asked for; a room is then drawn by the real one, recording
    the game's decoration pictures it paints (storysets.decoration); a front is not drawn."""

    def __init__(self, modules):
        import storysets
        self.drawn = []
        self.decorations = set()
        self.modules = modules
        self.real = {"room": storysets.room, "facade": storysets.facade}
        real_decoration = storysets.decoration

        def decoration(name):
            self.decorations.add(name)
            return real_decoration(name)
        storysets.decoration = decoration

        def recorder(kind):
            signature = inspect.signature(self.real[kind])

            def record(*args, **kwargs):
                bound = signature.bind(*args, **kwargs)
                bound.apply_defaults()
                values = bound.arguments
                if kind == "room":
                    design = STABLE_DESIGN if values.get("stable") else values.get("design")
                    self.drawn.append(("room", design, None))
                    self.real["room"](*args, **kwargs)
                else:
                    self.drawn.append(("front", values.get("design"), values.get("sign")))
            return record

        for module in modules + [storysets]:
            for kind in self.real:
                if hasattr(module, kind):
                    setattr(module, kind, recorder(kind))

    def saloons(self, draw, w, h):
        """[(what, design)] of the saloons the drawing shows; a front with the Last Chance's
        sign and no design is ("front", None). The decoration pictures its rooms painted are
        in self.decorations afterwards."""
        import cairo
        self.drawn = []
        self.decorations = set()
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

    files = read_scene_files(os.path.join(content_dir, "scenes"))
    designs = read_scene_designs(files)
    refit, refit_card = first_chandelier_level(os.path.join(content_dir, "lang_en",
                                                            "messages.txt"))
    refit_text = ("the card %s tells of their refit before %s" % (refit_card, describe(refit))
                  if refit_card else "no day card tells of chandeliers")
    chapter_of = read_chapter_pages(source_dir)
    paper_of = read_engraving_papers(os.path.join(content_dir, "lang_en", "story.txt"))
    sets = Sets([storyart, storycards, storypages])
    problems = []
    looked_at = 0

    early = {}
    for level in range(min(refit, STORY_LEVELS)):
        name, text = files[level]
        if re.search(r"^sprite\s+deco_chandelier\b", text, re.M):
            early.setdefault(name, []).append(level)
    for name, levels in sorted(early.items()):
        days = describe(levels[0]) if len(levels) == 1 else "days %d to %d" % (
            levels[0] + 1, levels[-1] + 1)
        problems.append("%s (%s): hangs deco_chandelier, but %s" % (name, days, refit_text))

    def check(name, draw, w, h, levels, when):
        allowed = {designs[l] for l in levels if 0 <= l < STORY_LEVELS}
        shown = sets.saloons(draw, w, h)
        if "deco_chandelier" in sets.decorations and max(levels) < refit:
            problems.append("%s (%s): the saloon hangs chandeliers, but %s"
                            % (name, when, refit_text))
        for what, design in shown:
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
