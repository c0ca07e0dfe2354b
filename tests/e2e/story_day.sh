#!/usr/bin/env bash
# End to end: the real game on SDL's dummy drivers with a fresh home folder plays story_day.txt
# (a new story; the lesson of day 0 and day 1 played by the game's newcomer to their ends; day 2
# left at once; the story button again); checks the screens it passed, that nothing was missing,
# every figure of both days' statistics against their log (check_day_log.py): day 1 is won before
# closing time, so it shows the goal, the early closing bonus and the takings so far; and the save
# slot it leaves: day 2 next ("Day 3" on the slot screen), medium, 3-minute days, the takings the
# statistics showed as the score.
#     story_day.sh DBD_EXECUTABLE SCRIPT SETTINGSDUMP
set -euo pipefail
DBD="$1"
SCRIPT="$2"
DUMP="$3"
source "$(dirname "$0")/e2e_lib.sh"

# A fixed seed: day 1 must reach its goal, which a day drawn afresh may not.
run_dbd "$DBD" "$SCRIPT" 300 DBD_FIXED_STEP=33 DBD_SEED=1

# The screens, in the order the script met them; the play mode's own dialogs may stand where
# the day is named.
modes="$(top_modes)"
for want in "SplashScreen IntroMode MenuFrame NewGameDlg InterLevelMode" "InterLevelMode" \
            "MenuFrame StoryModeDlg "; do
  grep -qF "$want" <<<"$modes" || fail "screens: got [$modes], missing [$want]"
done
[ "$(grep -o 'InterLevelMode' <<<"$modes" | wc -l)" -ge 3 ] || fail "no newspapers after days 0 and 1: [$modes]"
[ "$(grep -o 'GameStatsDlg' <<<"$modes" | wc -l)" -eq 2 ] || fail "not two days' statistics: [$modes]"
case "$modes" in
  *"StoryModeDlg ") ;;
  *) fail "the run did not end on the slot screen: [$modes]" ;;
esac
! grep -q 'Missing resource\|EXCEPTION\|not found' "$LOG" || fail "something was missing or failed"
# Days 0 and 1 against their log (check_day_log.py); day 2 was left, so it shows none. Day 1
# closed on its goal, with time left.
python3 "$(dirname "$0")/check_day_log.py" "$LOG" --days 2 ||
  fail "the statistics do not match what the days counted"
grep -q '^W: day .* s: closes (goal reached), [1-9][0-9]* s left$' "$LOG" ||
  fail "day 1 did not reach its goal before closing time"
grep -qx 'W: results: ResultSuccess' "$LOG" || fail "day 1 does not show its goal reached"
total="$(sed -n 's/^W: results: StatCashTotal //p' "$LOG" | tail -1)"
tail -2 "$LOG" | head -1 | grep -qx 'M: == END ==' || fail "the log does not end with END"

# The slot: day 2 next, time flag 0, difficulty 1, the score of days 0 and 1 (cash and bonus).
CFG="$DATA/dbdconfig.dat"
[ -f "$CFG" ] || fail "no settings file"
settings="$("$DUMP" "$CFG")" || fail "the settings file cannot be read"
player="$(sed -n 's/^PlayerUID=//p' <<<"$settings")"
[ -n "$player" ] || fail "no player selected"
slot="$(sed -n "s/^Savegame_${player}_0=//p" <<<"$settings")"
[[ "$slot" =~ ^2\ 0\ 1\ [0-9]+$ ]] || fail "slot 0 is [$slot], want day 2 of a medium 3-minute story"
[ "${slot##* }" = "$total" ] || fail "the slot's score is ${slot##* }, the statistics showed $total"
grep -qxF "LastInterlevel=2" <<<"$settings" || fail "the story viewer does not reach week 2"
# Only from day 4 on does the story count as known.
! grep -qxF "ShowStoryModeWarning=FALSE" <<<"$settings" || fail "the warning was dropped on day 2"
echo "story day: passed"
