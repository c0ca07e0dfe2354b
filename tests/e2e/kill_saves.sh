#!/usr/bin/env bash
# Saves are never lost: the real game writes its settings file, which holds the profiles, every
# frame ("savestress" in its input script) and is killed with SIGKILL at a random moment, ROUNDS
# times. After every kill the file must read whole and hold one write: the counter no lower than
# before the kill and the profile renamed in the same write; nothing may have been kept aside as
# damaged. At the end the game starts on the file and keeps the values.
#     kill_saves.sh DBD_EXECUTABLE SETTINGSDUMP [ROUNDS]
set -euo pipefail
DBD="$1"
DUMP="$2"
ROUNDS="${3:-200}"
source "$(dirname "$0")/e2e_lib.sh"
CFG="$DATA/dbdconfig.dat"
STRESS="$HOME_DIR/stress.txt"
echo "savestress 100000000" >"$STRESS"

start_dbd() {
  env -u XDG_DATA_HOME HOME="$HOME_DIR" SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
    DBD_FIXED_STEP=16 DBD_INPUT_SCRIPT="$1" ASAN_OPTIONS=detect_leaks=0 "$DBD" >/dev/null 2>&1 &
  DBD_PID=$!
}

counter_of() { sed -n 's/^KillTestCounter=//p' <<<"$1"; }
now_ms() { echo $(($(date +%s%N) / 1000000)); }
# The settings file's modification time, to the nanosecond; empty while there is none.
stamp_of() { stat -c %y "$CFG" 2>/dev/null || true; }
sleep_ms() { sleep "$(($1 / 1000)).$(printf '%03d' $(($1 % 1000)))"; }
stop_dbd() {
  kill -KILL "$DBD_PID" 2>/dev/null || true
  wait "$DBD_PID" 2>/dev/null || true
}

# The moments to kill at are fitted to this machine, whose start-up is slow under the sanitizers
# or when it is busy: one start in the fresh home is watched until the start-up has written the
# file (FILE_MS) and then until the script has (the counter is set).
start_dbd "$STRESS"
started="$(now_ms)"
file_ms=""
while true; do
  if [ -z "$file_ms" ] && [ -e "$CFG" ]; then
    file_ms=$(($(now_ms) - started))
  fi
  if [ -n "$file_ms" ] && [ -n "$(counter_of "$("$DUMP" "$CFG" 2>/dev/null)")" ]; then
    break
  elif ! kill -0 "$DBD_PID" 2>/dev/null; then
    fail "the game ended before its script wrote the settings file"
  elif [ $(($(now_ms) - started)) -gt 120000 ]; then
    fail "the script wrote no settings file within 120 s"
  fi
  sleep 0.02
done
stop_dbd
out="$("$DUMP" "$CFG")" || fail "the settings file cannot be read after the first kill"
last="$(counter_of "$out")"
window=$((file_ms * 2 + 50))

# Three rounds in four kill the start-up at a random moment of a window twice as long as it took
# to read and rewrite the file: before, during or after that write. The fourth waits for the
# script's writes (the start-up logged its end, then the file changed twice) and kills at a random
# moment of the next 50 ms, while it writes every frame. The long part of the
# start-up, after its write and before the script's, touches no file and is not paid for the
# start-up's kills.
killed_writing=0
for round in $(seq 1 "$ROUNDS"); do
  # The fourth round's start writes a log of its own: it shows when the start-up ends.
  [ $((round % 4)) -ne 0 ] || rm -f "$LOG"
  start_dbd "$STRESS"
  if [ $((round % 4)) -ne 0 ]; then
    sleep_ms $(((RANDOM * 32768 + RANDOM) % window))
  else
    # The start-up's writes come before it logs "Init done"; after that, every change is the
    # script's.
    started="$(now_ms)"
    changes=0
    seen=""
    while [ "$changes" -lt 2 ]; do
      kill -0 "$DBD_PID" 2>/dev/null || fail "round $round: the game ended before its script wrote"
      [ $(($(now_ms) - started)) -lt 120000 ] || fail "round $round: the script wrote nothing within 120 s"
      if [ -z "$seen" ]; then
        if grep -qx 'G: Init done' "$LOG" 2>/dev/null; then
          seen="$(stamp_of)"
        fi
      elif [ "$(stamp_of)" != "$seen" ]; then
        changes=$((changes + 1))
        seen="$(stamp_of)"
      fi
      # Looked at 20 times a second: the game writes every frame, and each look costs processes.
      sleep 0.05
    done
    sleep_ms $((RANDOM % 50))
  fi
  stop_dbd

  # The reader's own leak check is left to its tests: here it only reads, 200 times.
  out="$(ASAN_OPTIONS=detect_leaks=0 "$DUMP" "$CFG")" ||
    fail "round $round: the settings file cannot be read after the kill"
  counter="$(counter_of "$out")"
  name="$(sed -n 's/^SavedPlayerName_9=//p' <<<"$out")"
  counter="${counter:-0}"
  [ "$counter" -ge "$last" ] || fail "round $round: counter [$counter] after [$last]: a write was lost"
  [ "$counter" -eq 0 ] || [ "$name" = "Saver $counter" ] ||
    fail "round $round: profile [$name] and counter [$counter] differ"
  [ ! -e "$CFG.bad" ] || fail "round $round: a damaged settings file was kept aside"
  [ "$counter" -eq "$last" ] || killed_writing=$((killed_writing + 1))
  last="$counter"
done
[ "$killed_writing" -gt 0 ] || fail "no kill landed while the game was writing"

# The next start loads the file as it is (and rewrites it with the same values).
QUIT="$HOME_DIR/quit.txt"
printf 'frames 5\nquit\n' >"$QUIT"
rm -f "$LOG"
run_dbd "$DBD" "$QUIT" 120
grep -qxF "W: CFG OK" "$LOG" || fail "the start after the kills did not load the settings file"
out="$("$DUMP" "$CFG")" || fail "the settings file cannot be read after the last start"
[ "$(counter_of "$out")" = "$last" ] || fail "the last start lost the counter $last"
echo "kill_saves: $ROUNDS kills ($killed_writing while writing every frame; the start-up's in a" \
  "window of $window ms), $last writes, none lost"
