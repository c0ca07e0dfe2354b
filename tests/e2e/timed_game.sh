#!/usr/bin/env bash
# End to end: the real game on SDL's dummy drivers with a fresh home folder plays a 3-minute
# timed game by timed_game.txt and is killed (SIGKILL) on the timed-game screen it comes back to
# after the high scores; checks the screens it passed, every figure of the statistics at closing
# time against the day's log (check_day_log.py), and that the settings file, as the kill left it,
# holds the typed name as the player and a local high score of that game: the day's cash; a
# second start keeps them.
#     timed_game.sh DBD_EXECUTABLE SCRIPT SETTINGSDUMP
set -euo pipefail
DBD="$1"
SCRIPT="$2"
DUMP="$3"
source "$(dirname "$0")/e2e_lib.sh"
GAME=""
trap '[ -z "$GAME" ] || kill -KILL "$GAME" 2>/dev/null || true; rm -rf "$HOME_DIR"' EXIT

# A 33 ms step: the day plays the same, in half the frames. A fixed seed: the day's customers,
# thieves and outlaws come as they came when the script was aimed, so that it ends with cash to
# file (a day drawn afresh can end with none: a thief no one stops empties the till, and there
# is then no high score and no high-score screen). The script's last "mode" is the timed-game
# screen, where the game waits for the kill.
MODES="$(grep -c '^mode' "$SCRIPT")"
env -u XDG_DATA_HOME HOME="$HOME_DIR" SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
  DBD_FIXED_STEP=33 DBD_SEED=1 DBD_INPUT_SCRIPT="$SCRIPT" ASAN_OPTIONS=detect_leaks=0 \
  "$DBD" >/dev/null &
GAME=$!
kill_at_modes "$GAME" "$MODES"
GAME=""

# The screens in the order met: the name entry stays through Escape, then the result shows.
modes="$(top_modes)"
for want in "MenuFrame DlgYesNo TimeAttackDlg" "EditNameDlg EditNameDlg HighScoreDlg TimeAttackDlg"; do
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
[ -z "$(ls -A "$DATA" | grep '\.bad\|\.tmp')" ] || fail "files left beside the settings: $(ls -A "$DATA")"

# A second start reads the file the kill left: nothing set aside, the score still there.
run_dbd "$DBD" /dev/null 120 DBD_MAX_FRAMES=40
! grep -q "Bad config\|Can't read config" "$LOG" || fail "the second start took the file for bad"
settings="$("$DUMP" "$CFG")" || fail "the settings file cannot be read after the second start"
grep -qxF "CachedHighScore_0_0_0_0_Score=$score" <<<"$settings" || fail "the second start lost the score"
echo "timed game: killed on the timed-game screen, the file holds the score $score; passed"
