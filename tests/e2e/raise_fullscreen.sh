#!/usr/bin/env bash
# End to end: a second start brings the running game to the front without hiding it. The first
# game runs full screen on an X server of this test's own (Xvfb) and shows its exit question;
# a second start ends with 1 and asks it to come to the front. In full screen SDL shows the game
# in a window over the whole screen; the managed window behind it is empty, and raising that one
# covered the game with black. The screen is read from the X server before and after.
#     raise_fullscreen.sh DBD_EXECUTABLE
set -euo pipefail
DBD="$1"
source "$(dirname "$0")/e2e_lib.sh"

if ! command -v Xvfb >/dev/null || ! command -v import >/dev/null; then
  [ -n "${DBD_REQUIRE_GL:-}" ] && fail "Xvfb and ImageMagick's import are needed"
  echo "skipped: no Xvfb or no import"
  exit 77
fi
FIRST=""
XVFB=""
cleanup() {
  if [ -n "$FIRST" ]; then kill -KILL "$FIRST" 2>/dev/null || true; fi
  if [ -n "$XVFB" ]; then kill "$XVFB" 2>/dev/null || true; fi
  rm -rf "$HOME_DIR"
}
trap cleanup EXIT
start_xvfb

GAME_ENV=(-u XDG_DATA_HOME HOME="$HOME_DIR" SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy
  DISPLAY="$X" LIBGL_ALWAYS_SOFTWARE=1)
# The mean brightness (0..1) of the game's 800 x 600 picture, centred on the screen.
brightness() {
  import -display "$X" -window root "$HOME_DIR/screen.png"
  convert "$HOME_DIR/screen.png" -crop 800x600+112+84 -format '%[fx:mean]' info:
}

SCRIPT="$HOME_DIR/exit_question.txt"
printf '%s\n' "wait 1000" "click 400 300" "wait 1500" "click 400 300" "wait 1000" "close" \
  "wait 500" "mode" >"$SCRIPT"
# Started through env directly, so that its process id is the game's.
env "${GAME_ENV[@]}" DBD_FIXED_STEP=16 DBD_INPUT_SCRIPT="$SCRIPT" "$DBD" &
FIRST=$!
for _ in $(seq 1 600); do
  grep -q "^W: top mode ExitConfirmMode" "$LOG" 2>/dev/null && break
  kill -0 "$FIRST" 2>/dev/null || fail "the first game ended"
  sleep 0.1
done
grep -q "^W: top mode ExitConfirmMode" "$LOG" || fail "the first game did not ask its exit question"
grep -q "^D: Got 800x600 Full" "$LOG" || fail "the first game is not full screen"
sleep 1
BEFORE="$(brightness)"

set +e
env "${GAME_ENV[@]}" "$DBD"; RC=$?
set -e
[ "$RC" -eq 1 ] || fail "the second start ended with $RC, not 1"
for _ in $(seq 1 100); do
  grep -q "^W: another start asked for the window" "$LOG" && break
  sleep 0.1
done
grep -q "^W: another start asked for the window" "$LOG" || fail "the first game was not asked"
sleep 1
AFTER="$(brightness)"
echo "brightness of the game's picture: $BEFORE before, $AFTER after the second start"
awk -v b="$BEFORE" -v a="$AFTER" 'BEGIN { exit !(b > 0.05 && a > b * 0.8) }' ||
  fail "the game's picture went dark when it was raised ($BEFORE, then $AFTER)"

kill -TERM "$FIRST"
set +e
wait "$FIRST"; RC=$?
set -e
FIRST=""
[ "$RC" -eq 0 ] || fail "the first game ended with $RC after SIGTERM"
echo "raise in full screen: passed"
