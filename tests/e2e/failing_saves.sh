#!/usr/bin/env bash
# A save that fails never ends the game: the real game on SDL's dummy drivers plays a 3-minute
# timed day to its end while every save fails (a folder is put in the settings file's place as
# the day starts, which no save can replace), shows the message of the failed save after the day,
# takes the day's score through the name entry (the score, filed with the name, is saved at once:
# that save fails too and its message shows over the high-score screen) and the high-score screen
# back to the menu and runs on there; quitting then fails to save once more, which standard error reports, and the game
# still ends with 0. The day is played as timed_game.txt plays it (Dolly pours at the beer tap and
# offers the mugs at every seat of level 5; any click also closes the one-time tips that pause
# the day), so that it ends with a score.
#     failing_saves.sh DBD_EXECUTABLE
set -euo pipefail
DBD="$1"
source "$(dirname "$0")/e2e_lib.sh"
GAME=""
trap '[ -z "$GAME" ] || kill -KILL "$GAME" 2>/dev/null || true; rm -rf "$HOME_DIR"' EXIT
CFG="$DATA/dbdconfig.dat"
ERR="$HOME_DIR/stderr.txt"
SCRIPT="$HOME_DIR/failing_saves.txt"
{
  printf '%s\n' "wait 1000" "click 400 300" "wait 1500" "click 400 300" "wait 1000" "mode" \
    "click 576 296" "wait 800" "key return" "wait 1000" "mode" \
    "click 312 161" "click 311 223" "click 441 281" "wait 300" "click 553 530" "wait 2000"
  # 180 s of the day (longer while a tip holds it): rounds of 24 s, the tap twice and the ten
  # seats of level 5's five tables.
  for _ in $(seq 1 9); do
    for point in "616 448" "616 448" "154 213" "214 213" "586 213" "646 213" "82 333" "142 333" \
                 "370 303" "430 303" "658 333" "718 333"; do
      printf '%s\n' "click $point" "wait 2000"
    done
  done
  # Closing time: the statistics (Return continues), the message, the name entry (Return takes
  # the name), the message of the score's save, the high-score screen's Back, the timed-game
  # screen's Back, the quit question.
  printf '%s\n' "wait 11000" "mode" \
    "key return" "wait 1000" "mode" \
    "key return" "wait 1000" "mode" \
    "key return" "wait 1000" "mode" \
    "key return" "wait 1000" "mode" \
    "click 681 522" "wait 800" "mode" \
    "click 683 530" "wait 1000" "mode" \
    "close" "wait 800" "mode" "key return"
} >"$SCRIPT"

# The game plays in the background; the folder takes the settings file's place as the day starts.
# The day's seed is fixed, as in timed_game.sh, so that it ends with cash and a high score.
set +e
env -u XDG_DATA_HOME HOME="$HOME_DIR" SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
  DBD_FIXED_STEP=50 DBD_SEED=1 DBD_INPUT_SCRIPT="$SCRIPT" timeout 900 "$DBD" 2>"$ERR" &
GAME=$!
set -e
for _ in $(seq 1 6000); do
  grep -q '^W: >PM ' "$LOG" 2>/dev/null && break
  kill -0 "$GAME" 2>/dev/null || break
  sleep 0.05
done
grep -q '^W: >PM ' "$LOG" || fail "the day did not start"
rm -f "$CFG"
mkdir -p "$CFG/in the way"
set +e
wait "$GAME"
RC=$?
set -e
GAME=""
[ "$RC" -eq 0 ] || fail "dbd ended with $RC"
grep -q '^W: <PM' "$LOG" || fail "the day did not end"

# After the day: the message of the failed save over the name entry, read, then the name entry,
# the message of the score's failed save over the high-score screen, read, the high-score screen,
# the timed-game screen, the menu and the quit question; the game was running all along.
modes="$(sed -n '/^W: <PM/,$p' "$LOG" | grep '^W: top mode ' | sed 's/^W: top mode //' | tr '\n' ' ')"
want="SaveFailedDlg EditNameDlg SaveFailedDlg HighScoreDlg TimeAttackDlg MenuFrame ExitConfirmMode "
[ "$modes" = "$want" ] || fail "screens after the day: got [$modes], want [$want]"
REASON="SettingsFile::write : can't replace $CFG (Is a directory)"
SAVES="$(grep -cxF "G: ** Can't save config : $REASON **" "$LOG" || true)"
[ "$SAVES" -ge 3 ] || fail "the saves of the day's end, the score and the exit did not all fail: $SAVES"
grep -qxF "dbd: the game could not be saved: $REASON" "$ERR" || fail "standard error does not say it"
! grep -q 'EXCEPTION\|Missing resource' "$LOG" || fail "an exception or a missing text"
tail -2 "$LOG" | head -1 | grep -qx "M: == END ==" || fail "the log does not end with END"
[ -d "$CFG/in the way" ] || fail "the folder in the settings file's place was touched"
echo "failing saves: a day played to its end with $SAVES failed saves, the game ran on"
