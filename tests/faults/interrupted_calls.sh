#!/usr/bin/env bash
# Interrupted system calls (EINTR) are made again a bounded number of times by every caller: the
# log's writes, the packs' reads, the crash handler's writes, the registry's reads and writes, the
# settings file's writes and reads, and the opening of a per-user file. Each caller runs in a
# process of its own (interruptedcalls.cpp) with the fault shim (LD_PRELOAD) interrupting its calls
# on one file:
# - a few times (3): the calls are made again and the caller does its work;
# - for ever: the caller gives up, says so and returns (a caller that retried for ever would run
#   into the time-out); every call given up was made exactly 64 times (RIR::callUninterrupted);
#   no file in the folder changed.
# The table printed at the end gives each caller's interruptions.
#     interrupted_calls.sh INTERRUPTEDCALLS FAULTSHIM
set -euo pipefail
DRIVER="$1"
SHIM="$2"
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
TRIES=64
CALLS="$WORK/calls.txt"
fail() { echo "FAIL: $*"; exit 1; }

# caller | the calls interrupted | what it says after a few | what it says when they never end
# ("@" stands for the caller's folder)
CASES=(
  "log|write:dbd.log|wrote 21 of 21 bytes|wrote 0 of 21 bytes"
  "pack|pread:misc.dat|loaded: hello from the pack|not loaded: Assertion failed : nRead == nSize (greeting.txt in @/misc.dat : read 0 of 27 bytes (Interrupted system call))"
  "crash|write:dbd.log|ended with 1, the trace is in the log|ended with 1, no trace in the log"
  "registry|read:registry.txt|Home is https://home.invalid/, key made|no value, key not made"
  "registry-write|write:registry.txt.tmp*|key made|key not made"
  "settings-write|write:dbdconfig.dat.tmp*|saved|not saved: SettingsFile::write : can't write @/dbdconfig.dat (Interrupted system call)"
  "settings-read|read:dbdconfig.dat|read: Marker is the player's|not read: SettingsFile::read : can't read @/dbdconfig.dat (Interrupted system call)"
  "userfile|open:dbd.lock|opened|not opened: can't open @/dbd.lock (Interrupted system call)"
)

# The files of a folder with their bytes.
snapshot() { (cd "$1" && find . -type f -print0 | sort -z | xargs -0 md5sum); }

TABLE="$(printf '%-15s %-9s %13s  %s' caller calls interruptions "what came of it")"
for CASE in "${CASES[@]}"; do
  IFS='|' read -r CALLER RULE AFTER_FEW FOREVER <<<"$CASE"
  for MODE in "a few" "for ever"; do
    DIR="$WORK/$CALLER-${MODE// /-}"
    mkdir -p "$DIR"
    "$DRIVER" prepare "$DIR"
    BEFORE="$(snapshot "$DIR")"
    if [ "$MODE" = "a few" ]; then
      RULES="$RULE:EINTR:3"
      WANT="$AFTER_FEW"
    else
      RULES="$RULE:EINTR"
      WANT="${FOREVER//@/$DIR}"
    fi
    WHAT="$CALLER, interrupted $MODE"
    rm -f "$CALLS"
    set +e
    OUT="$(timeout 60 env LD_PRELOAD="$SHIM" FAULT_SHIM="$RULES" FAULT_SHIM_LOG="$CALLS" \
      "$DRIVER" "$CALLER" "$DIR" 2>"$WORK/stderr.txt")"
    RC=$?
    set -e
    [ "$RC" -ne 124 ] || fail "$WHAT: still at it after 60 s (retried for ever)"
    [ "$RC" -eq 0 ] || fail "$WHAT: ended with $RC: $(cat "$WORK/stderr.txt")"
    [ "$OUT" = "$WANT" ] || fail "$WHAT: said [$OUT], not [$WANT]"
    FAULTS="$(grep -c '^fault ' "$CALLS" 2>/dev/null || true)"
    FAULTS="${FAULTS:-0}"
    if [ "$MODE" = "a few" ]; then
      [ "$FAULTS" -eq 3 ] || fail "$WHAT: $FAULTS calls interrupted, not 3"
    else
      [ "$FAULTS" -gt 0 ] && [ $((FAULTS % TRIES)) -eq 0 ] ||
        fail "$WHAT: $FAULTS calls interrupted, not $TRIES for each call given up"
      [ "$(snapshot "$DIR")" = "$BEFORE" ] || fail "$WHAT: the folder changed: $(ls -A "$DIR")"
    fi
    TABLE+="$(printf '\n%-15s %-9s %13s  %s' "$CALLER" "$MODE" "$FAULTS" "${OUT//$DIR/@}")"
  done
done
echo "$TABLE"
echo "PASS"
