#!/usr/bin/env python3
"""Every price a picture shows is one the saloon day pays, and no till shows a figure.

The day pays for a beer by how often its customer asked ("CP_PAY_0" .. "CP_PAY_3" of the
customer's setup in src/level/diffmanager.cpp), and the same reward for every wanted man caught
("LP_WANTED_REWARD"). The pictures take their prices from tools/content/prices.py. This check
reads the pay table and the reward from the game's source, holds prices.py against them, draws
the menu's price slate, a wanted poster and every saloon's till through their generators while
recording the texts and prices they write, and fails for a price that is not the day's, for a
slate that writes none, for a poster that offers another reward (one written into a generator's
call included), for a till that writes any text (its window is part of a picture that cannot
follow the day's takings, so a figure there would be wrong all day), for a dollar figure in a
text table that the day never pays, and for a cent sign in any generator or text table (the
game counts whole dollars).

    check_prices.py SOURCE_DIR TOOLS_DIR CONTENT_DIR

Exit status 0 when every price agrees; 1 with one line per disagreement otherwise.
"""
import os
import re
import sys

import checkargs


def read_pay_table(source_dir):
    path = os.path.join(source_dir, "level", "diffmanager.cpp")
    with open(path, encoding="utf-8") as f:
        text = f.read()
    pay = {}
    for m in re.finditer(r"setFloat\(CP_PAY_(\d), ([0-9.]+)f?\)", text):
        pay[int(m.group(1))] = int(float(m.group(2)))
    return tuple(pay[n] for n in sorted(pay))


def read_wanted_reward(source_dir):
    path = os.path.join(source_dir, "level", "diffmanager.cpp")
    with open(path, encoding="utf-8") as f:
        m = re.search(r"setFloat\(LP_WANTED_REWARD, ([0-9.]+)f?\)", f.read())
    return int(float(m.group(1))) if m else None


# A call of wanted_poster(...) in a generator, its arguments holding at most one level of
# brackets.
POSTER_CALL = re.compile(r"wanted_poster\((?:[^()]|\([^()]*\))*\)")


class Recorder:
    """Fake pack output: keeps nothing."""

    def save(self, surface, name):
        pass


def main():
    dirs = checkargs.source_tools_content(__doc__)
    if dirs is None:
        return 2
    source_dir, tools_dir, content_dir = dirs
    import cairo
    import prices
    import saloons
    import shellart

    problems = []
    pay = read_pay_table(source_dir)
    if len(pay) != 4:
        problems.append("the day's pay table has %d entries, want 4: %r" % (len(pay), pay))
    elif tuple(prices.PAY) != pay:
        problems.append("prices.py pays %r, the day pays %r" % (tuple(prices.PAY), pay))
    allowed = {prices.dollars(p) for p in pay} | {prices.dollars(max(pay) - min(pay))}
    reward = read_wanted_reward(source_dir)
    if reward is None:
        problems.append("the day's wanted reward (LP_WANTED_REWARD) is not found")
    elif prices.WANTED_REWARD != reward:
        problems.append("prices.py offers %d for a wanted man, the day pays %d"
                        % (prices.WANTED_REWARD, reward))
    offered = prices.dollars(reward if reward is not None else prices.WANTED_REWARD)

    written = []
    real_dollars = prices.dollars

    def recording_dollars(amount):
        text = real_dollars(amount)
        written.append(text)
        return text

    prices.dollars = recording_dollars
    real_plain_text = shellart.plain_text

    def recording_plain_text(ctx, text, *args, **kwargs):
        written.append(text)
        return real_plain_text(ctx, text, *args, **kwargs)

    shellart.plain_text = recording_plain_text
    surface = cairo.ImageSurface(cairo.FORMAT_ARGB32, 120, 140)
    shellart.price_board(cairo.Context(surface), 20, 20)
    slate = [t for t in written if "$" in t or "\u00a2" in t]
    if not slate:
        problems.append("the price slate writes no price")
    for text in slate:
        if not any(price in allowed for price in re.findall(r"\$\d+", text)):
            problems.append("the price slate writes %r, not a price of the day (%s)"
                            % (text, ", ".join(sorted(allowed))))

    written.clear()
    real_western_text = shellart.western_text

    def recording_western_text(ctx, text, *args, **kwargs):
        written.append(text)
        return real_western_text(ctx, text, *args, **kwargs)

    shellart.western_text = recording_western_text
    try:
        surface = cairo.ImageSurface(cairo.FORMAT_ARGB32, 160, 200)
        shellart.wanted_poster(cairo.Context(surface), 10, 10, 118, 150, 1, "Somebody")
    finally:
        shellart.western_text = real_western_text
    poster = sorted({t for t in written if "$" in t})
    if poster != [offered]:
        problems.append("a wanted poster offers %r, the day pays %s" % (poster, offered))

    class RecordingContext(cairo.Context):
        """Records every text drawn, filled or outlined."""

        def show_text(self, text):
            written.append(text)
            return super().show_text(text)

        def text_path(self, text):
            written.append(text)
            return super().text_path(text)

    real_context = saloons.cairo.Context
    saloons.cairo.Context = RecordingContext
    try:
        for design in sorted(saloons.DESIGNS):
            written.clear()
            saloons.register(Recorder(), design)
            for text in written:
                problems.append("the till of saloon %d shows %r: a till's window shows no figure"
                                % (design, text))
    finally:
        saloons.cairo.Context = real_context

    # Every poster a generator draws offers the day's reward.
    for name in sorted(os.listdir(tools_dir)):
        if not name.endswith(".py"):
            continue
        path = os.path.join(tools_dir, name)
        with open(path, encoding="utf-8") as f:
            source = f.read()
        for call in POSTER_CALL.finditer(source):
            for amount in re.findall(r"\$\d+", call.group(0)):
                if amount != offered:
                    line = source.count("\n", 0, call.start()) + 1
                    problems.append("%s:%d: a wanted poster offers %s, the day pays %s"
                                    % (path, line, amount, offered))

    # A dollar figure in a text table is one the day pays: a beer, the tips or the reward.
    for root, _, files in os.walk(content_dir):
        for name in files:
            if not (root.endswith("lang_en") and name.endswith(".txt")):
                continue
            path = os.path.join(root, name)
            with open(path, encoding="utf-8") as f:
                for number, line in enumerate(f, 1):
                    for amount in re.findall(r"\$\d+", line):
                        if amount not in allowed | {offered}:
                            problems.append("%s:%d writes %s, which the day never pays"
                                            % (path, number, amount))

    # The game counts whole dollars: no cent sign anywhere a player could read it.
    for folder in (tools_dir, content_dir):
        for root, _, files in os.walk(folder):
            for name in files:
                path = os.path.join(root, name)
                if not name.endswith((".py", ".txt")) or os.path.samefile(path, __file__):
                    continue
                with open(path, encoding="utf-8", errors="replace") as f:
                    for number, line in enumerate(f, 1):
                        if "\u00a2" in line or "\\u00a2" in line:
                            problems.append("%s:%d writes a cent sign" % (path, number))

    for line in problems:
        print(line)
    if not problems:
        print("prices: the slate shows the day's prices (%s), the posters its reward (%s); "
              "%d tills show no figure"
              % (", ".join(sorted(allowed)), offered, len(saloons.DESIGNS)))
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
