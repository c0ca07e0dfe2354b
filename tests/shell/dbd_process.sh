#!/usr/bin/env bash
# The game's process rules, on the real executable with SDL's dummy drivers and a fresh home:
# "-visit" opens the page and no window; a second start on the same data folder exits with 1,
# writes nothing to the log and asks the first to come to the front, whatever its window class
# ("--wndclass B", a trailing "--wndclass") and also once the lock file is deleted, which the
# first then makes again, and once the program file is replaced while the first runs; an id in
# the lock file that is not the game's is never signalled;
# SIGTERM and SIGINT end a running game without its exit question, its settings saved.
#     dbd_process.sh DBD_EXECUTABLE
set -euo pipefail
DBD="$1"
HOME_DIR="$(mktemp -d)"
FIRST=""
cleanup() {
  # A game that did not end on its signal (a failed check) is not left running.
  if [ -n "$FIRST" ]; then kill -KILL "$FIRST" 2>/dev/null || true; wait "$FIRST" 2>/dev/null || true; fi
  rm -rf "$HOME_DIR"
}
trap cleanup EXIT
LOG="$HOME_DIR/.local/share/Quillmoor/DustbowlDolly/dbd.log"
fail() { echo "FAIL: $*"; echo "----- log -----"; cat "$LOG" 2>/dev/null || true; exit 1; }
game() {
  env -u XDG_DATA_HOME HOME="$HOME_DIR" USER=tester SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
    DBD_OPENURL_LOG=1 DBD_FIXED_STEP=16 "$@"
}

# -visit: its lines, the page opened (as a log line here), no application and no window.
game "$DBD" -visit extra || fail "-visit ended with $?"
for line in "M: == STARTUP ==" "M: initSignals" "M: Have args" "M: After launch [-visit]" \
            "M: == END =="; do
  grep -qxF "$line" "$LOG" || fail "-visit: no [$line]"
done
grep -q "^U: openURL \[" "$LOG" || fail "-visit opened no page"
! grep -q "^G: Init\|^W: >oIA\|^D: " "$LOG" || fail "-visit started the game"
rm -f "$LOG"

# The log's lines that match the pattern (0 without a log).
count() {
  local n
  n="$(grep -c "$1" "$LOG" 2>/dev/null)" || true
  echo "${n:-0}"
}

# A game that keeps running, started in the background as FIRST; returns once the log has one
# more line matching the pattern (default: the end of start-up). Further words are environment
# settings. Started through env directly, so that its process id is the game's; with job control
# on, so that the shell does not start it with SIGINT ignored, as it would a background job.
start_running_game() {
  local pattern="${1:-^W: <oIA}" seen
  shift || true
  seen="$(count "$pattern")"
  set -m
  env -u XDG_DATA_HOME HOME="$HOME_DIR" USER=tester SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
    DBD_MAX_FRAMES=100000000 "$@" "$DBD" &
  FIRST=$!
  set +m
  for _ in $(seq 1 600); do
    [ "$(count "$pattern")" -gt "$seen" ] && return 0
    kill -0 "$FIRST" 2>/dev/null || fail "the game ended before [$pattern]"
    sleep 0.1
  done
  fail "the game did not reach [$pattern]"
}

# The lock held, its file still naming another program (a run that has not written its own id
# yet over an earlier run's, whose id now belongs to someone else): a second start gives up
# without signalling that program, which the raise request would end.
FOLDER="$HOME_DIR/.local/share/Quillmoor/DustbowlDolly"
LOCK="$FOLDER/dbd.lock"
sleep 60 &
BYSTANDER=$!
echo "$BYSTANDER" >"$LOCK"
python3 -c 'import fcntl, os, sys, time
fd = os.open(sys.argv[1], os.O_RDONLY | os.O_DIRECTORY)
fcntl.flock(fd, fcntl.LOCK_EX)
print("held", flush=True)
time.sleep(60)' "$FOLDER" >"$HOME_DIR/held" &
HOLDER=$!
for _ in $(seq 1 100); do
  grep -q held "$HOME_DIR/held" && break
  sleep 0.1
done
set +e
game DBD_MAX_FRAMES=5 "$DBD"; RC_LOCKED=$?
set -e
sleep 0.5
ALIVE=yes
kill -0 "$BYSTANDER" 2>/dev/null || ALIVE=no
kill "$HOLDER" "$BYSTANDER" 2>/dev/null || true
wait "$HOLDER" "$BYSTANDER" 2>/dev/null || true
[ "$RC_LOCKED" -eq 1 ] || fail "a start while the lock is held ended with $RC_LOCKED, not 1"
[ "$ALIVE" = yes ] || fail "a start signalled the program named by a stale lock file"

start_running_game
BEFORE="$(grep -c "== STARTUP ==" "$LOG")"

# Waits until the log holds $1 requests to come to the front in all; fails with $2 when it does
# not within 10 s.
asked() {
  for _ in $(seq 1 100); do
    [ "$(count "^W: another start asked for the window")" -ge "$1" ] && return 0
    sleep 0.1
  done
  fail "$2"
}

# Each second start on the folder, whatever its window class, ends with 1, says so, writes
# nothing to the log and asks the first to the front; one with the lock file deleted too, and the
# one after it again.
SECOND_ERR="$HOME_DIR/second.txt"
ASKED=0
for ARGS in "" "--wndclass" "--wndclass Other::class" "delete --wndclass B" "--wndclass C"; do
  DELETED=no
  if [ "${ARGS%% *}" = delete ]; then
    rm -f "$LOCK"
    ARGS="${ARGS#delete }"
    DELETED=yes
  fi
  set +e
  # shellcheck disable=SC2086
  game DBD_MAX_FRAMES=5 "$DBD" $ARGS 2>"$SECOND_ERR"; RC_SECOND=$?
  set -e
  [ "$RC_SECOND" -eq 1 ] || fail "a second start [$ARGS] ended with $RC_SECOND, not 1"
  grep -qxF "dbd: a game already runs on $FOLDER/ (one game per data folder)" "$SECOND_ERR" ||
    fail "a second start [$ARGS] did not say why: $(cat "$SECOND_ERR")"
  [ "$(grep -c "== STARTUP ==" "$LOG")" = "$BEFORE" ] || fail "a second start [$ARGS] wrote to the log"
  if [ "$DELETED" = yes ]; then
    # Nobody to ask; the first game makes its lock file again within a second, so the next start
    # asks it once more.
    for _ in $(seq 1 50); do
      [ "$(cat "$LOCK" 2>/dev/null)" = "$FIRST" ] && break
      sleep 0.1
    done
    [ "$(cat "$LOCK" 2>/dev/null)" = "$FIRST" ] || fail "the first game did not make its lock file again"
    continue
  fi
  ASKED=$((ASKED + 1))
  asked "$ASKED" "the first instance was not asked by [$ARGS]"
done

# The program file replaced while the game runs (an update, a rebuild): the running game's program
# now shows as "<path> (deleted)", and a second start from the path still asks it to the front.
# The game runs from a folder of the test's own (the packs linked there), whose program file the
# test replaces with a copy.
kill -KILL "$FIRST" 2>/dev/null || true
wait "$FIRST" 2>/dev/null || true
PROGRAM_DIR="$HOME_DIR/program"
mkdir -p "$PROGRAM_DIR"
for ENTRY in "$(cd "$(dirname "$DBD")" && pwd)"/*; do
  [ "$(basename "$ENTRY")" = "$(basename "$DBD")" ] || ln -s "$ENTRY" "$PROGRAM_DIR/"
done
BUILT="$DBD"
DBD="$PROGRAM_DIR/$(basename "$BUILT")"
cp "$BUILT" "$DBD"
start_running_game
cp "$BUILT" "$DBD.new"
mv -f "$DBD.new" "$DBD"
case "$(readlink "/proc/$FIRST/exe")" in
  *" (deleted)") ;;
  *) fail "the running game's program file was not replaced: $(readlink "/proc/$FIRST/exe")" ;;
esac
ASKED="$(count "^W: another start asked for the window")"
set +e
game DBD_MAX_FRAMES=5 "$DBD" 2>"$SECOND_ERR"; RC_SECOND=$?
set -e
[ "$RC_SECOND" -eq 1 ] || fail "a second start after the program was replaced ended with $RC_SECOND"
asked $((ASKED + 1)) "a second start after the program was replaced did not raise the game"
DBD="$BUILT"
echo "the program file replaced while the game runs: a second start still asks it to the front"

# A termination signal quits at once, without the exit question nobody would answer: the game
# ends with 0 within a second (10 allowed for a loaded machine), its settings saved on the way
# out (the file is removed first), the log closed as on every exit. SIGTERM comes while the main
# menu is up, where a window close would ask; SIGINT while the exit question is already shown.
# The script clicks through the splash and the intro on the game's own clock.
kill -KILL "$FIRST" 2>/dev/null || true
wait "$FIRST" 2>/dev/null || true
SETTINGS="$HOME_DIR/.local/share/Quillmoor/DustbowlDolly/dbdconfig.dat"
SCRIPT="$HOME_DIR/to_the_menu.txt"
printf '%s\n' "wait 1000" "click 400 300" "wait 1500" "click 400 300" "wait 1000" "mode" >"$SCRIPT"
for SIG in TERM INT; do
  if [ "$SIG" = TERM ]; then
    start_running_game "^W: top mode MenuFrame" DBD_FIXED_STEP=16 DBD_INPUT_SCRIPT="$SCRIPT"
  else
    printf '%s\n' "close" "wait 500" "mode" >>"$SCRIPT"
    start_running_game "^W: top mode ExitConfirmMode" DBD_FIXED_STEP=16 DBD_INPUT_SCRIPT="$SCRIPT"
  fi
  SIGNALLED="$(count "^G: Signal [0-9]*, quitting")"
  rm -f "$SETTINGS"
  kill -"$SIG" "$FIRST"
  for _ in $(seq 1 100); do
    kill -0 "$FIRST" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$FIRST" 2>/dev/null && fail "SIG$SIG: the game still runs after 10 s"
  set +e
  wait "$FIRST"; RC=$?
  set -e
  FIRST=""
  [ "$RC" -eq 0 ] || fail "SIG$SIG: the game ended with $RC"
  [ -s "$SETTINGS" ] || fail "SIG$SIG: the settings were not saved"
  [ "$(count "^G: Signal [0-9]*, quitting")" -gt "$SIGNALLED" ] || fail "SIG$SIG: no signal line"
  tail -2 "$LOG" | head -1 | grep -qx "M: == END ==" || fail "SIG$SIG: the log does not end with END"
done
echo "dbd process rules: passed"
