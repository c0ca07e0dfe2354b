#!/usr/bin/env bash
# End to end: the game's newcomer (game/newcomer.h) plays, in the real game on SDL's dummy drivers
# with fresh home folders, the lesson of story day 0 and a 3-minute timed game, clicking only
# where things are drawn at that moment. The lesson must play through to its end by clicks
# exactly where its glove points; the timed game must serve most of the customers who ask
# (MIN_SERVED percent), and the share is printed.
#     newcomer.sh DBD_EXECUTABLE SCRIPT_DIR SETTINGSDUMP
set -euo pipefail
DBD="$1"
SCRIPTS="$2"
DUMP="$3"
MIN_SERVED=60
source "$(dirname "$0")/e2e_lib.sh"

# The lesson: the glove shown at each step is clicked where it points, and the lesson closes the
# saloon itself and marks itself done.
run_dbd "$DBD" "$SCRIPTS/newcomer_lesson.txt" 300
! grep -q 'Missing resource\|EXCEPTION\|not found' "$LOG" || fail "lesson: something was missing or failed"
grep -q '^W: newcomer stops: the time is up' "$LOG" || fail "lesson: the newcomer at the menu did not stop"
grep -q '^W: newcomer stops: the saloon closed' "$LOG" || fail "lesson: the saloon did not close"
glove="$(grep -c '^W: newcomer clicks .*: where the glove points$' "$LOG" || true)"
[ "$glove" -ge 4 ] || fail "lesson: $glove clicks where the glove points, want the tap, the customer and the tap twice"
modes="$(top_modes)"
[[ "$modes" == *"GameStatsDlg"* ]] || fail "lesson: no statistics at its end: [$modes]"
settings="$("$DUMP" "$DATA/dbdconfig.dat")" || fail "lesson: the settings file cannot be read"
grep -qxF "DoneTutorial=TRUE" <<<"$settings" || fail "lesson: not marked done"
echo "newcomer: the lesson played through with $glove clicks where the glove pointed"

# The timed game, in a home of its own.
rm -rf "$HOME_DIR/.local"
run_dbd "$DBD" "$SCRIPTS/newcomer_timed.txt" 300
! grep -q 'Missing resource\|EXCEPTION\|not found' "$LOG" || fail "timed game: something was missing or failed"
grep -q '^W: newcomer stops: the saloon closed' "$LOG" || fail "timed game: the saloon did not close"
summary="$(grep '^W: newcomer: [0-9]* customers asked' "$LOG" | tail -1)"
[[ "$summary" =~ ([0-9]+)\ customers\ asked\ for\ a\ drink,\ ([0-9]+)\ of\ them\ were\ served ]] ||
  fail "timed game: no summary of the newcomer"
asked="${BASH_REMATCH[1]}"
served="${BASH_REMATCH[2]}"
[ "$asked" -gt 0 ] || fail "timed game: nobody asked for a drink"
share=$((served * 100 / asked))
echo "newcomer: the timed game served $served of the $asked customers who asked for a drink ($share%)"
grep '^W: newcomer: the day' "$LOG" | sed 's/^W: //'
[ "$share" -ge "$MIN_SERVED" ] || fail "timed game: $share% served, want at least $MIN_SERVED%"
echo "newcomer: passed"
