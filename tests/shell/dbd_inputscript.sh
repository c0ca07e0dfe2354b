#!/usr/bin/env bash
# The input script of a scripted run (DBD_INPUT_SCRIPT), on the real game: nothing in it holds
# the game or makes a number run over.
# - Waits (or frames) in a row that add up to more than a day, an endless file (/dev/zero), a
#   file longer than the game reads and a missing file are refused at the start, with a line on
#   standard error that says why (exit code 2).
# - A screenshot into a FIFO that nobody reads, or into a hard link (a second name of another
#   file), is not taken and the log says so, the FIFO and the other file left as they were; the
#   run goes on to its end and its next screenshot. A screenshot needs a display with pixels: the
#   X server of the tests (DBD_GL_DISPLAY) or one of this test's own (Xvfb); without either, that
#   part is skipped.
#     dbd_inputscript.sh DBD_EXECUTABLE
set -euo pipefail
DBD="$1"
# HOME_DIR, DATA, LOG, fail and start_xvfb.
source "$(dirname "$0")/../e2e/e2e_lib.sh"
XVFB=""
cleanup() {
  if [ -n "$XVFB" ]; then kill "$XVFB" 2>/dev/null || true; fi
  rm -rf "$HOME_DIR"
}
trap cleanup EXIT
ERR="$HOME_DIR/stderr.txt"

WAITS="$HOME_DIR/waits.txt"
{ echo "# 600 hours of waits"; for _ in $(seq 1 600); do echo "wait 3600000"; done; echo "quit"; } >"$WAITS"
FRAMES="$HOME_DIR/frames.txt"
{ for _ in $(seq 1 600); do echo "frames 3600000"; done; echo "quit"; } >"$FRAMES"
LONG="$HOME_DIR/long.txt"
head -c 2000000 /dev/zero | tr '\0' '#' >"$LONG"
MISSING="$HOME_DIR/missing.txt"

# script | what standard error says
CASES=(
  "$WAITS|dbd: $WAITS, line 26: the waits in a row add up to more than 86400000 ms"
  "$FRAMES|dbd: $FRAMES, line 25: the frames in a row add up to more than 86400000"
  "/dev/zero|dbd: the input script /dev/zero is longer than 1048576 bytes"
  "$LONG|dbd: the input script $LONG is longer than 1048576 bytes"
  "$MISSING|dbd: can't read the input script $MISSING (No such file or directory)"
)
for CASE in "${CASES[@]}"; do
  SCRIPT="${CASE%%|*}"
  WANT="${CASE#*|}"
  set +e
  env -u XDG_DATA_HOME HOME="$HOME_DIR" SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
    DBD_FIXED_STEP=16 DBD_MAX_FRAMES=100 DBD_INPUT_SCRIPT="$SCRIPT" timeout 60 "$DBD" 2>"$ERR"
  RC=$?
  set -e
  [ "$RC" -ne 124 ] || fail "$SCRIPT: the game was still reading it after 60 s"
  [ "$RC" -eq 2 ] || fail "$SCRIPT: the game ended with $RC, not 2: $(cat "$ERR")"
  grep -qxF "$WANT" "$ERR" || fail "$SCRIPT: not said [$WANT]: $(cat "$ERR")"
done
echo "scripts refused at the start: passed"

# ---- a screenshot into a FIFO and into a hard link -------------------------------------------
if [ -n "${DBD_GL_DISPLAY:-}" ]; then
  X="$DBD_GL_DISPLAY"
elif command -v Xvfb >/dev/null; then
  start_xvfb
else
  [ -z "${DBD_REQUIRE_GL:-}" ] || fail "an X server is needed for the screenshots"
  echo "a screenshot into a FIFO and into a hard link: skipped, no X server (Xvfb) to take one on"
  exit 0
fi
FIFO="$HOME_DIR/shot.fifo"
HARD="$HOME_DIR/hard.png"
OTHER="$HOME_DIR/other.txt"
SHOT="$HOME_DIR/shot.png"
mkfifo "$FIFO"
echo "somebody's file" >"$OTHER"
ln "$OTHER" "$HARD"
SCRIPT="$HOME_DIR/fifo.txt"
printf '%s\n' "wait 500" "screenshot $FIFO" "wait 300" "screenshot $HARD" "wait 500" \
  "screenshot $SHOT" "wait 300" "quit" >"$SCRIPT"
set +e
env -u XDG_DATA_HOME HOME="$HOME_DIR" SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy DISPLAY="$X" \
  LIBGL_ALWAYS_SOFTWARE=1 DBD_FIXED_STEP=16 DBD_INPUT_SCRIPT="$SCRIPT" timeout 300 "$DBD" 2>"$ERR"
RC=$?
set -e
[ "$RC" -ne 124 ] || fail "screenshots into a FIFO and a hard link: the game hung"
[ "$RC" -eq 0 ] ||
  fail "screenshots into a FIFO and a hard link: the game ended with $RC: $(cat "$ERR")"
grep -qxF "W: screenshot $FIFO: cannot be written: $FIFO is a FIFO, not a regular file" "$LOG" ||
  fail "the screenshot into the FIFO is not reported"
[ -p "$FIFO" ] || fail "the FIFO is gone"
grep -qxF "W: screenshot $HARD: cannot be written: $HARD is a hard link, not a file of its own" \
  "$LOG" || fail "the screenshot into the hard link is not reported"
[ "$(cat "$OTHER")" = "somebody's file" ] || fail "the screenshot was written through the hard link"
grep -qxF "W: screenshot $SHOT" "$LOG" || fail "the next screenshot is not taken"
[ "$(head -c 8 "$SHOT" | od -An -tx1 | tr -d ' \n')" = "89504e470d0a1a0a" ] ||
  fail "$SHOT is no PNG"
echo "a screenshot into a FIFO and into a hard link: passed"
