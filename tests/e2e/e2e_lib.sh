# The common part of the end-to-end scripts, sourced after their arguments are read: a fresh
# home folder (removed at exit), the game's data folder in it, fail, and run_dbd, which plays an
# input script in the real game on SDL's dummy drivers and fails unless it ends with 0.
#     source "$(dirname "$0")/e2e_lib.sh"
#     run_dbd "$DBD" "$SCRIPT" 240 DBD_LIST_RESOURCES=TRUE
HOME_DIR="$(mktemp -d)"
trap 'rm -rf "$HOME_DIR"' EXIT
DATA="$HOME_DIR/.local/share/Quillmoor/DustbowlDolly"
LOG="$DATA/dbd.log"

fail() { echo "FAIL: $*"; echo "----- log -----"; cat "$LOG" 2>/dev/null || true; exit 1; }

# run_dbd DBD SCRIPT SECONDS [NAME=VALUE ...]: the extra settings go into the environment.
run_dbd() {
  local dbd="$1" script="$2" seconds="$3"
  shift 3
  local rc
  set +e
  env -u XDG_DATA_HOME HOME="$HOME_DIR" SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
    DBD_FIXED_STEP=16 DBD_INPUT_SCRIPT="$script" DBD_OPENURL_LOG=1 "$@" \
    timeout "$seconds" "$dbd"
  rc=$?
  set -e
  [ "$rc" -eq 0 ] || fail "dbd ended with $rc"
  [ -f "$LOG" ] || fail "no log"
}

# The classes of the top modes the script wrote ("mode"), space-separated in order.
top_modes() { grep '^W: top mode ' "$LOG" | sed 's/^W: top mode //' | tr '\n' ' '; }

# start_xvfb: an X server of the test's own (Xvfb, 1024 x 768) in the background, kept alive
# between clients; X is its display (":N"), XVFB its process id, which the caller stops at exit.
# Fails when it does not come up.
start_xvfb() {
  local fd_file="$HOME_DIR/xvfb.fd" number=""
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$fd_file" >/dev/null 2>&1 &
  XVFB=$!
  for _ in $(seq 1 100); do
    number="$(tr -dc '0-9' <"$fd_file")"
    [ -n "$number" ] && [ -S "/tmp/.X11-unix/X$number" ] && break
    number=""
    sleep 0.1
  done
  [ -n "$number" ] || fail "Xvfb did not start"
  X=":$number"
}

# How many top modes the script has written so far (0 before the log exists).
top_mode_count() {
  local count
  count="$(grep -c '^W: top mode ' "$LOG" 2>/dev/null || true)"
  echo "${count:-0}"
}

# kill_at_modes PID COUNT: once the game's script has written COUNT top modes ("mode"), kills the
# game with SIGKILL, as a crash or a power cut would end it, and reaps it; fails when the game
# ends before that or does not get there within ten minutes.
kill_at_modes() {
  local pid="$1" count="$2"
  for _ in $(seq 1 6000); do
    [ "$(top_mode_count)" -ge "$count" ] && break
    kill -0 "$pid" 2>/dev/null || fail "the game ended before its script did"
    sleep 0.1
  done
  [ "$(top_mode_count)" -ge "$count" ] || fail "the script did not get through"
  kill -KILL "$pid"
  wait "$pid" 2>/dev/null || true
}
