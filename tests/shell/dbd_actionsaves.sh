#!/usr/bin/env bash
# A profile made, renamed or deleted is in the settings file at once: the real game on SDL's dummy
# drivers plays each change on the player screen and is killed (SIGKILL) on the screen it ends on;
# the file read afterwards holds the change, whole (nothing set aside, no temporary left), and a
# second start reads it. The same changes with every save after the start-up failing on a full
# disk (a fault shim, faultshim.c, failing writes of the temporary file with ENOSPC): the message
# of the failed save is on the screen right after the change, standard error says why, and the
# file is the one the start-up wrote.
#     dbd_actionsaves.sh DBD_EXECUTABLE SETTINGSDUMP FAULTSHIM
set -euo pipefail
DBD="$1"
DUMP="$2"
SHIM="$3"
# HOME_DIR, DATA, LOG and fail.
source "$(dirname "$0")/../e2e/e2e_lib.sh"
GAME=""
trap '[ -z "$GAME" ] || kill -KILL "$GAME" 2>/dev/null || true; rm -rf "$HOME_DIR"' EXIT
CFG="$DATA/dbdconfig.dat"
ERR="$HOME_DIR/stderr.txt"
SCRIPT="$HOME_DIR/script.txt"

# Two players, Ann (current) and Bob; windowed, so that the start-up saves once (its read).
player_file() {
  rm -rf "$DATA"
  mkdir -p "$DATA"
  printf '%s\n' "Fullscreen=FALSE" "SavedPlayerName_0=Ann" "SavedPlayerUID_0=00000000000000A1" \
    "SavedPlayerNameDefault_0=FALSE" "SavedPlayerName_1=Bob" "SavedPlayerUID_1=00000000000000B2" \
    "SavedPlayerNameDefault_1=FALSE" "PlayerName=Ann" "PlayerUID=00000000000000A1" |
    "$DUMP" --load "$CFG"
}

# The script: through the splash screen and the intro to the menu, the player screen, the change
# (its steps, ";"-separated), then the screen it ends on, where the game stays until killed.
write_script() {
  {
    printf '%s\n' "wait 1000" "click 400 300" "wait 1500" "click 400 300" "wait 1000" "mode" \
      "click 120 262" "wait 800" "mode"
    tr ';' '\n' <<<"$1"
    printf '%s\n' "wait 1000" "mode" "wait 3600000"
  } >"$SCRIPT"
}

# Plays the script with the fault rules in $1 (may be empty) until its last "mode" line is in
# the log, then kills the game.
play_and_kill() {
  local rules="$1" modes
  modes="$(grep -c '^mode$' "$SCRIPT")"
  rm -f "$LOG"
  env -u XDG_DATA_HOME HOME="$HOME_DIR" SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
    DBD_FIXED_STEP=16 DBD_INPUT_SCRIPT="$SCRIPT" LD_PRELOAD="$SHIM" FAULT_SHIM="$rules" \
    ASAN_OPTIONS=detect_leaks=0 "$DBD" >/dev/null 2>"$ERR" &
  GAME=$!
  kill_at_modes "$GAME" "$modes"
  GAME=""
}

last_top_mode() { grep '^W: top mode ' "$LOG" | tail -1 | sed 's/^W: top mode //'; }
identity() { echo "$(stat -c %i "$1") $(md5sum <"$1")"; }

# name | the change on the player screen (the slots' radio buttons at y = 251 + 27 x slot; select,
# new, delete and rename below them) | pairs the file holds after it | the screen it ends on
CASES=(
  "made|click 213 305;wait 200;click 340 410;wait 800;key W;key i;key l;key m;key a;key return|SavedPlayerName_2=Wilma SavedPlayerName_0=Ann SavedPlayerName_1=Bob PlayerName=Wilma|MenuFrame"
  "renamed|click 213 278;wait 200;click 543 410;wait 800;key backspace;key backspace;key backspace;key B;key e;key a;key return|SavedPlayerName_1=Bea SavedPlayerUID_1=00000000000000B2 SavedPlayerName_0=Ann|PlayerDlg"
  "deleted|click 213 251;wait 200;click 432 410;wait 800;key return|SavedPlayerName_0=Bob SavedPlayerUID_0=00000000000000B2 SavedPlayerName_1=|PlayerDlg"
)
for CASE in "${CASES[@]}"; do
  IFS='|' read -r NAME STEPS PAIRS SCREEN <<<"$CASE"
  write_script "$STEPS"

  # Killed on the screen the change ends on: the file holds the change.
  player_file
  play_and_kill ""
  [ "$(last_top_mode)" = "$SCREEN" ] || fail "$NAME: the change ended on $(last_top_mode), not $SCREEN"
  settings="$("$DUMP" "$CFG")" || fail "$NAME: the file cannot be read after the kill"
  for PAIR in $PAIRS; do
    grep -qxF "$PAIR" <<<"$settings" || fail "$NAME: after the kill the file lacks [$PAIR]: $settings"
  done
  [ -z "$(ls -A "$DATA" | grep '\.bad\|\.tmp')" ] || fail "$NAME: files left: $(ls -A "$DATA")"
  # A second start reads the file as it is: nothing set aside, the change kept.
  set +e
  env -u XDG_DATA_HOME HOME="$HOME_DIR" SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
    DBD_FIXED_STEP=16 DBD_MAX_FRAMES=40 timeout 120 "$DBD" 2>"$ERR"
  RC=$?
  set -e
  [ "$RC" -eq 0 ] || fail "$NAME: the second start ended with $RC: $(cat "$ERR")"
  ! grep -q "Bad config\|Can't read config" "$LOG" || fail "$NAME: the second start took the file for bad"
  settings="$("$DUMP" "$CFG")"
  for PAIR in $PAIRS; do
    grep -qxF "$PAIR" <<<"$settings" || fail "$NAME: after the second start the file lacks [$PAIR]"
  done
  echo "$NAME: killed on $SCREEN, the file holds [$PAIRS], a second start keeps it"

  # A full disk after the start-up's save: the change is told as a failed save at once.
  player_file
  play_and_kill "write:dbdconfig.dat.tmp*:ENOSPC:-1:1"
  [ "$(last_top_mode)" = "SaveFailedDlg" ] || fail "$NAME: a full disk was not told: $(last_top_mode)"
  LINE="dbd: the game could not be saved: SettingsFile::write : can't write $CFG (No space left on device)"
  grep -qxF "$LINE" "$ERR" || fail "$NAME: standard error lacks [$LINE]: $(cat "$ERR")"
  settings="$("$DUMP" "$CFG")"
  grep -qxF "SavedPlayerName_0=Ann" <<<"$settings" && grep -qxF "SavedPlayerName_1=Bob" <<<"$settings" ||
    fail "$NAME: the file the start-up wrote was changed: $settings"
  [ -z "$(ls -A "$DATA" | grep '\.tmp')" ] || fail "$NAME: a temporary file was left: $(ls -A "$DATA")"
  echo "$NAME: a full disk is told on the screen (SaveFailedDlg) and on standard error"
done
echo "dbd action saves: passed"
