#!/usr/bin/env python3
"""Checks that every source file compiles on its own.

    compilecheck.py BUILD_FOLDER [JOBS]

BUILD_FOLDER is a build configured without unity batches, as scripts/play.sh configures the
game (each source compiled by its own command); it need not be built. Every command of its
compile database runs again with -fsyntax-only (the compiler reads and checks the source,
instantiates its templates and writes no object) and -Werror, JOBS at a time (default: the
cores this process may use). A source that leans on an include or a declaration that only a
unity batch gave it fails, and so does one the game's build would warn about.

The commands run through Ninja, from BUILD_FOLDER/compilecheck/build.ninja, which this writes:
with the dependency files the compiler writes, a later check runs again only for the sources
that changed, or whose headers or commands did. Exits with 1 when a source fails, naming every
failing one after the compiler's messages. Sources that the build makes itself (inside
BUILD_FOLDER) are left out: they do not exist before their generator is built.
"""

import json
import os
import re
import shlex
import subprocess
import sys


def ninja_path(path):
    return path.replace("$", "$$").replace(" ", "$ ").replace(":", "$:")


def main():
    if len(sys.argv) not in (2, 3):
        sys.exit(__doc__)
    build = os.path.realpath(sys.argv[1])
    jobs = sys.argv[2] if len(sys.argv) == 3 else str(len(os.sched_getaffinity(0)))
    source = os.path.realpath(os.path.join(os.path.dirname(__file__), ".."))
    with open(os.path.join(build, "compile_commands.json")) as f:
        entries = json.load(f)
    check = os.path.join(build, "compilecheck")
    os.makedirs(check, exist_ok=True)

    # One stamp per compile command (a source built into two targets with other flags is
    # checked with each), standing where the command's object would be.
    lines = [
        "# Written by scripts/compilecheck.py: one syntax check per compile command.",
        "builddir = " + ninja_path(check),
        "rule check",
        "  command = cd $dir && $cmd -fsyntax-only -Werror -MD -MT $out -MF $out.d && : > $out",
        "  depfile = $out.d",
        "  deps = gcc",
        "  description = Checking $src",
    ]
    sources = {}
    for e in entries:
        name = os.path.realpath(os.path.join(e["directory"], e["file"]))
        if name.startswith(build + os.sep):
            continue
        args = e["arguments"] if "arguments" in e else shlex.split(e["command"])
        at = args.index("-o")
        stamp = os.path.join(check, os.path.relpath(os.path.join(e["directory"], args[at + 1]),
                                                    build))
        del args[at:at + 2]
        os.makedirs(os.path.dirname(stamp), exist_ok=True)
        shown = os.path.relpath(name, source)
        sources[stamp] = shown
        lines += [
            f"build {ninja_path(stamp)}: check {ninja_path(name)}",
            "  dir = " + shlex.quote(e["directory"]).replace("$", "$$"),
            "  cmd = " + shlex.join(args).replace("$", "$$"),
            "  src = " + shown.replace("$", "$$"),
        ]
    ninja_file = os.path.join(check, "build.ninja")
    with open(ninja_file + ".new", "w") as f:
        f.write("\n".join(lines) + "\n")
    os.replace(ninja_file + ".new", ninja_file)

    # -k 0: every source is checked, not only those before the first that fails.
    proc = subprocess.Popen(["ninja", "-f", ninja_file, "-k", "0", "-j", jobs],
                            cwd=check, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                            text=True)
    failed = []
    for line in proc.stdout:
        sys.stdout.write(line)
        m = re.match(r"FAILED: (.+?) *$", line)
        if m:
            failed.append(sources.get(os.path.join(check, m.group(1)), m.group(1)))
    proc.wait()

    if proc.returncode != 0:
        print(f"compile check FAILED: {len(failed)} of {len(sources)} sources do not compile "
              "cleanly on their own as scripts/play.sh builds them (one unit per source, g++): "
              "an include or a declaration that a unity batch of the test build brings is "
              "missing, or the compiler warns:")
        for name in failed:
            print(f"  {name}")
        return 1
    print(f"compile check: all {len(sources)} sources compile on their own")
    return 0


if __name__ == "__main__":
    sys.exit(main())
