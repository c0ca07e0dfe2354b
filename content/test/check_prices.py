#!/usr/bin/env python3
"""Every price a picture shows is one the saloon day pays, and no till shows a figure.

The day pays for a beer by how often its customer asked ("CP_PAY_0" .. "CP_PAY_3" of the
customer's setup in src/level/diffmanager.cpp). The pictures take their prices from
tools/content/prices.py. This check reads the pay table from the game's source, holds
prices.py against it, draws the menu's price slate and every saloon's till through their
generators while recording the texts and prices they write, and fails for a price that is not
the day's, for a slate that writes none, for a till that writes any text (its window is part of
a picture that cannot follow the day's takings, so a figure there would be wrong all day), and
for a cent sign in any generator or text table (the game counts whole dollars).

    check_prices.py SOURCE_DIR TOOLS_DIR CONTENT_DIR

Exit status 0 when every price agrees; 1 with one line per disagreement otherwise.
"""
import os
import re
import sys


def read_pay_table(source_dir):
    path = os.path.join(source_dir, "level", "diffmanager.cpp")
    with open(path, encoding="utf-8") as f:
        text = f.read()
    pay = {}
    for m in re.finditer(r"setFloat\(CP_PAY_(\d), ([0-9.]+)f?\)", text):
        pay[int(m.group(1))] = int(float(m.group(2)))
    return tuple(pay[n] for n in sorted(pay))


class Recorder:
    """Fake pack output: keeps nothing."""

    def save(self, surface, name):
        pass


def main():
    if len(sys.argv) != 4:
        print(__doc__)
        return 2
    source_dir, tools_dir, content_dir = sys.argv[1:]
    sys.path.insert(0, tools_dir)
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
        print("prices: the slate shows the day's prices (%s); %d tills show no figure"
              % (", ".join(sorted(allowed)), len(saloons.DESIGNS)))
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
