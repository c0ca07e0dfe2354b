#!/usr/bin/env python3
"""Checks every figure of the results a game's log shows against what the days counted.

The game writes, as a day goes, what it counts ("W: day ..." lines, src/play/daylog.h); the
statistics dialog writes each figure it leaves on the screen ("W: results: KEY VALUE"); the
campaign writes the turn it resolves ("W: campaign turn ..."), the news it shows ("W: turn
results: ...") and the tallies of its map ("W: campaign map: ..."). For every day of the log
that ended, the figures are worked out again from the day's own lines (the counters' steps, the
cash's changes, the seconds left at closing, the goal and the takings carried in) and compared
with the dialog's; for every campaign turn, the takings with its battle day's cash, the success
of each order with its cash against the price of a star, and the tallies after the turn with
those before it.

    check_day_log.py LOG [--days N] [--turns N]

--days and --turns give how many ended days and campaign turns the log must hold. Prints one
line per day and turn checked; exit status 1 with the disagreements listed.
"""
import re
import sys

STATS = ["drinks served", "customers", "unhappy customers", "fights not stopped",
         "fights stopped", "thieves", "thieves expelled", "wanted men", "wanted men caught"]
DAY = re.compile(r"^W: day (\d+\.\d+) s: (.*)$")
START = re.compile(r"starts: (TA|ST|CP) level (-?\d+), difficulty (\d+), (\d+) s, goal (\d+), "
                   r"takings so far (\d+)$")
CASH = re.compile(r"cash ([+-]\d+) = (\d+)$")
CLOSES = re.compile(r"closes \((goal reached|time up)\), (\d+) s left$")
ENDS = re.compile(r"ends: cash (\d+), time bonus (\d+), won (\d)$")
STAT = re.compile(r"(" + "|".join(STATS) + r") (\d+)$")
RESULT = re.compile(r"^W: results: (\w+)(?: (.*))?$")
TURN = re.compile(r"^W: campaign turn (\d+): takings (\d+) to (\w+) town (\d+) \(one star (\d+)\), "
                  r"rival (\d+) to (\w+) town (\d+) \(one star (\d+)\), succeeded (\d+)$")
MAP = re.compile(r"^W: campaign map: money \$(\d+) / \$(\d+), stars (\d+) / (\d+)$")


class Day:
    def __init__(self, kind, level, goal, so_far):
        self.kind, self.level, self.goal, self.so_far = kind, level, goal, so_far
        self.stats = [0] * len(STATS)
        self.cash = 0
        self.left = None
        self.end = None
        self.shown = {}
        self.problems = []

    def expected(self):
        """The figures the dialog must leave, by the key of their row."""
        s = self.stats
        want = {"StatBottlesSold": str(s[0]),
                "StatHappyCustomers": "%d of %d" % (s[1] - s[2], s[1]),
                "StatCashEarned": str(self.cash)}
        if s[3] + s[4] > 0:
            want["StatFightsStopped"] = "%d of %d" % (s[4], s[3] + s[4])
        if s[5] > 0:
            want["StatThievesExpelled"] = "%d of %d" % (s[6], s[5])
        if s[7] > 0:
            want["StatWantedCaptured"] = "%d of %d" % (s[8], s[7])
        if self.kind == "ST":  # a story day
            tutorial = self.level == 0
            won = tutorial or self.cash >= self.goal
            bonus = 10 * self.left if self.left else 0
            # With the goal met, bonus and cash move into the total: their rows end on 0.
            moved = self.cash >= self.goal
            if moved:
                want["StatCashEarned"] = "0"
            if self.goal > 0:
                want["StatCashGoal"] = str(self.goal)
                want["ResultSuccess" if won else "ResultFailure"] = ""
            if bonus > 0:
                want["StatTimeBonus"] = "0"
            want["StatCashTotal"] = str(self.so_far + (self.cash + bonus if moved else 0))
        return want


def check(lines, want_days, want_turns):
    days, turns, problems = [], [], []
    day = None
    maps = []
    for number, line in enumerate(lines, 1):
        m = DAY.match(line)
        if m:
            what = m.group(2)
            start = START.match(what)
            if start:
                day = Day(start.group(1), int(start.group(2)), int(start.group(5)),
                          int(start.group(6)))
                days.append(day)
                continue
            if day is None:
                problems.append("line %d: a day's line before its start: %s" % (number, line))
                continue
            stat, cash, closes, ends = (STAT.match(what), CASH.match(what), CLOSES.match(what),
                                        ENDS.match(what))
            if stat:
                index = STATS.index(stat.group(1))
                day.stats[index] += 1
                if day.stats[index] != int(stat.group(2)):
                    day.problems.append("line %d: %s counted to %s, its steps make %d"
                                        % (number, stat.group(1), stat.group(2),
                                           day.stats[index]))
            elif cash:
                day.cash += int(cash.group(1))
                if day.cash != int(cash.group(2)):
                    day.problems.append("line %d: cash %s, its changes add up to %d"
                                        % (number, cash.group(2), day.cash))
            elif closes:
                day.left = int(closes.group(2))
            elif ends:
                day.end = (int(ends.group(1)), int(ends.group(2)), int(ends.group(3)))
            continue
        m = RESULT.match(line)
        if m and day is not None:
            if m.group(1) in day.shown:
                day.problems.append("line %d: %s shown twice" % (number, m.group(1)))
            day.shown[m.group(1)] = m.group(2) or ""
            continue
        m = MAP.match(line)
        if m:
            maps.append(tuple(int(g) for g in m.groups()))
            continue
        m = TURN.match(line)
        if m:
            turns.append((number, m, days[-1] if days else None, maps[-1] if maps else None,
                          len(maps)))

    ended = [d for d in days if d.end is not None]
    for i, d in enumerate(ended):
        if d.end[0] != d.cash:
            d.problems.append("the results hand over cash %d, the day's changes add up to %d"
                              % (d.end[0], d.cash))
        bonus = 10 * d.left if d.left else 0
        if d.end[1] != bonus:
            d.problems.append("the results hand over a time bonus of %d, %s s were left"
                              % (d.end[1], d.left))
        want = d.expected()
        for key in sorted(set(want) | set(d.shown)):
            if want.get(key) != d.shown.get(key):
                d.problems.append("%s: shown %r, the day counted %r"
                                  % (key, d.shown.get(key), want.get(key)))
        print("day %d (%s level %d): %s" % (i + 1, d.kind, d.level,
                                            ", ".join("%s %s" % (k, v) if v else k
                                                      for k, v in sorted(d.shown.items()))))
        problems += ["day %d: %s" % (i + 1, p) for p in d.problems]

    for number, m, battle, before, maps_before in turns:
        (turn, takings, kind, town, star, rival, rival_kind, rival_town, rival_star,
         bits) = m.groups()
        takings, star, rival, rival_star, bits = (int(takings), int(star), int(rival),
                                                  int(rival_star), int(bits))
        where = "turn %s" % turn
        if battle is None or battle.end is None:
            problems.append("%s: no battle day before it" % where)
        elif battle.cash != takings:
            problems.append("%s: takings %d, the battle day made %d" % (where, takings, battle.cash))
        if town != rival_town:
            if bool(bits & 1) != (takings > star):
                problems.append("%s: takings %d against %d a star, succeeded %d"
                                % (where, takings, star, bits))
            if bool(bits & 2) != (rival > rival_star):
                problems.append("%s: rival's %d against %d a star, succeeded %d"
                                % (where, rival, rival_star, bits))
        after = [t for t in maps[maps_before:]][:1]
        if before is None or not after:
            problems.append("%s: the map's tallies before and after it are not in the log" % where)
        else:
            after = after[0]
            gained = takings // star if bits & 1 else 0
            if kind in ("found", "grow") and not (bits & 2 and rival_kind == "attack"):
                money = before[0] + (takings if bits & 1 else 0)
                if after[0] != money:
                    problems.append("%s: the map shows $%d invested, want $%d"
                                    % (where, after[0], money))
                if kind == "found" and after[2] != before[2] + min(gained, 5):
                    problems.append("%s: the map shows %d stars, want %d"
                                    % (where, after[2], before[2] + min(gained, 5)))
            if rival_kind in ("found", "grow") and not (bits & 1 and kind == "attack"):
                money = before[1] + (rival if bits & 2 else 0)
                if after[1] != money:
                    problems.append("%s: the map shows the rival's $%d invested, want $%d"
                                    % (where, after[1], money))
        print("%s: takings %d to %s town %s at %d a star, rival %d to %s town %s at %d, "
              "succeeded %d; map %s -> %s" % (where, takings, kind, town, star, rival, rival_kind,
                                              rival_town, rival_star, bits, before, after))

    if want_days is not None and len(ended) != want_days:
        problems.append("%d days ended, want %d" % (len(ended), want_days))
    if want_turns is not None and len(turns) != want_turns:
        problems.append("%d campaign turns, want %d" % (len(turns), want_turns))
    return problems


def main():
    args = sys.argv[1:]
    if not args:
        print(__doc__)
        return 2
    log, want_days, want_turns = args[0], None, None
    rest = args[1:]
    while rest:
        flag, value = rest[0], int(rest[1])
        rest = rest[2:]
        if flag == "--days":
            want_days = value
        elif flag == "--turns":
            want_turns = value
        else:
            print("unknown argument %s" % flag)
            return 2
    with open(log, encoding="utf-8", errors="replace") as f:
        lines = f.read().splitlines()
    problems = check(lines, want_days, want_turns)
    for p in problems:
        print("FAIL: " + p)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
