#!/usr/bin/env bash
# End to end: the real game on SDL's dummy drivers with a fresh home folder plays a 3-minute
# timed game by timed_game.txt; checks the screens it passed, every figure of the statistics at
# closing time against the day's log (check_day_log.py), and that the typed name is the player and
# holds a local high score of that game: the day's cash.
#     timed_game.sh DBD_EXECUTABLE SCRIPT SETTINGSDUMP
set -euo pipefail
DBD="$1"
SCRIPT="$2"
DUMP="$3"
source "$(dirname "$0")/e2e_lib.sh"

# A 33 ms step: the day plays the same, in half the frames. A fixed seed: the day's customers,
# thieves and outlaws come as they came when the script was aimed, so that it ends with cash to
# file (a day drawn afresh can end with none: a thief no one stops empties the till, and there
# is then no high score and no high-score screen).
run_dbd "$DBD" "$SCRIPT" 600 DBD_FIXED_STEP=33 DBD_SEED=1

# The screens in the order met: the name entry stays through Escape, then the result shows.
modes="$(top_modes)"
for want in "MenuFrame DlgYesNo TimeAttackDlg" "EditNameDlg EditNameDlg HighScoreDlg TimeAttackDlg MenuFrame"; do
  grep -qF "$want" <<<"$modes" || fail "screens: got [$modes], want [... $want ...]"
done
! grep -q 'Missing resource\|EXCEPTION\|not found' "$LOG" || fail "something was missing"
python3 "$(dirname "$0")/check_day_log.py" "$LOG" --days 1 ||
  fail "the statistics do not match what the day counted"
cash="$(sed -n 's/^W: day .* s: ends: cash \([0-9]*\),.*/\1/p' "$LOG")"

# The settings: the typed name is the player's, its default flag is gone, and the 3-minute easy
# table holds its score at rank 0 under that name.
CFG="$DATA/dbdconfig.dat"
[ -f "$CFG" ] || fail "no settings file"
settings="$("$DUMP" "$CFG")" || fail "the settings file cannot be read"
for pair in "PlayerName=Dolly" "SavedPlayerName_0=Dolly" "SavedPlayerNameDefault_0=FALSE" \
            "TimedTime=0" "TimedDifficulty=0" "CachedHighScore_0_0_0_0_Name=Dolly"; do
  grep -qxF "$pair" <<<"$settings" || fail "settings lack $pair"
done
score="$(sed -n 's/^CachedHighScore_0_0_0_0_Score=//p' <<<"$settings")"
[ -n "$score" ] && [ "$score" -gt 0 ] || fail "no score filed: [$score]"
[ "$score" = "$cash" ] || fail "the score filed is $score, the day's cash $cash"
echo "timed game: passed"
