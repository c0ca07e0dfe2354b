#!/usr/bin/env bash
# End to end: the game's newcomer (game/newcomer.h) plays, in the real game on SDL's dummy drivers
# with fresh home folders and seeded days, at a person's pace (a second between seeing a thing and
# clicking it, one click in flight), clicking only where things are drawn at that moment:
# - the story: the lesson, which must play through to its end by clicks exactly where its glove
#   points, and day 2;
# - a 3-minute timed game at Medium in the first saloon, which must serve at least MIN_SERVED
#   percent of the asks for a drink and stop at least half of the fights started.
# For both days the newcomer's summary is printed: customers, happy customers, drinks, asks and
# those served, fights started, stopped and not stopped, clicks and those without effect by what
# the day's record of clicks says became of them. Every click without effect must have an
# answer in that record.
#     newcomer.sh DBD_EXECUTABLE SCRIPT_DIR SETTINGSDUMP
set -euo pipefail
DBD="$1"
SCRIPTS="$2"
DUMP="$3"
MIN_SERVED=70
SEED=1
source "$(dirname "$0")/e2e_lib.sh"

# The summary of the day the newcomer played last but $1 (0: the last), checked, and printed
# under the name $2.
check_day() {
  local back="$1" name="$2" day clicks
  day="$(grep '^W: newcomer: customers ' "$LOG" | tail -n $((back + 1)) | head -n 1)"
  clicks="$(grep '^W: newcomer: clicks ' "$LOG" | tail -n $((back + 1)) | head -n 1)"
  [[ "$day" =~ customers\ ([0-9]+),\ happy\ ([0-9]+),\ drinks\ ([0-9]+),\ asks\ ([0-9]+),\ served\ ([0-9]+)\ \(([0-9]+)%\),\ fights\ started\ ([0-9]+),\ stopped\ ([0-9]+) ]] ||
    fail "$name: no summary of the newcomer"
  DAY_ASKS="${BASH_REMATCH[4]}"
  DAY_SHARE="${BASH_REMATCH[6]}"
  DAY_FIGHTS="${BASH_REMATCH[7]}"
  DAY_STOPPED="${BASH_REMATCH[8]}"
  echo "newcomer, $name: ${day#W: newcomer: }"
  echo "newcomer, $name: ${clicks#W: newcomer: }"
  [[ "$clicks" != *"no answer"* ]] || fail "$name: a click without effect and without an answer"
}

# The story: the lesson, then day 2.
run_dbd "$DBD" "$SCRIPTS/newcomer_story.txt" 300 DBD_SEED="$SEED"
! grep -q 'Missing resource\|EXCEPTION\|not found' "$LOG" || fail "story: something was missing or failed"
grep -q '^W: newcomer stops: the time is up' "$LOG" || fail "story: the newcomer at the menu did not stop"
[ "$(grep -c '^W: newcomer stops: the saloon closed' "$LOG")" -eq 2 ] ||
  fail "story: the lesson and day 2 did not both close"
glove="$(grep -c '^W: newcomer clicks .*: where the glove points$' "$LOG" || true)"
[ "$glove" -ge 4 ] || fail "lesson: $glove clicks where the glove points, want the tap, the customer and the tap twice"
modes="$(top_modes)"
[[ "$modes" == *"GameStatsDlg InterLevelMode"* ]] || fail "lesson: no statistics and newspaper at its end: [$modes]"
[[ "$modes" == *"PlayMode GameStatsDlg " ]] || fail "day 2: no statistics at its end: [$modes]"
settings="$("$DUMP" "$DATA/dbdconfig.dat")" || fail "story: the settings file cannot be read"
grep -qxF "DoneTutorial=TRUE" <<<"$settings" || fail "lesson: not marked done"
echo "newcomer: the lesson played through with $glove clicks where the glove pointed"
check_day 0 "story day 2"
[ "$DAY_ASKS" -gt 0 ] || fail "story day 2: nobody asked for a drink"

# The timed game, in a home of its own.
rm -rf "$HOME_DIR/.local"
run_dbd "$DBD" "$SCRIPTS/newcomer_timed.txt" 300 DBD_SEED="$SEED"
! grep -q 'Missing resource\|EXCEPTION\|not found' "$LOG" || fail "timed game: something was missing or failed"
grep -q '^W: newcomer stops: the saloon closed' "$LOG" || fail "timed game: the saloon did not close"
check_day 0 "timed game at Medium"
[ "$DAY_ASKS" -gt 0 ] || fail "timed game: nobody asked for a drink"
[ "$DAY_SHARE" -ge "$MIN_SERVED" ] || fail "timed game: $DAY_SHARE% of the asks served, want at least $MIN_SERVED%"
[ "$DAY_FIGHTS" -gt 0 ] || fail "timed game: no fight started"
[ $((2 * DAY_STOPPED)) -ge "$DAY_FIGHTS" ] ||
  fail "timed game: $DAY_STOPPED of $DAY_FIGHTS fights stopped, want at least half"
echo "newcomer: passed"
