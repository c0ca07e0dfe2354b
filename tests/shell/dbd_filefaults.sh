#!/usr/bin/env bash
# Nothing the player made is lost when the system fails: the real game on SDL's dummy drivers,
# with a fault shim (faultshim.c, through LD_PRELOAD) failing chosen calls on the settings file.
# - A read the system fails (open or read with EIO, EMFILE, ENOMEM, EACCES, or interrupted for
#   ever, or zlib without memory for its state or its window) is no damage: the file stays where it is, byte for byte and the same file, nothing is
#   written over it, renamed onto it or set aside, and standard error and the log say so. A call
#   interrupted a few times is made again and the file reads.
# - Damaged files are set aside, never deleted: after five damaged starts the five places are
#   taken (the first file, the player's, in the last place), and the sixth damaged file is left
#   where it is, with all five copies, and said so. A damaged file that cannot be moved aside is
#   not replaced either.
# - A file-size limit (ulimit -f), a write interrupted for ever and a folder that cannot be
#   synced make the save fail like any failing save: reported, the game goes on and ends with 0,
#   no temporary file is left; a save that succeeds syncs the folder after its rename.
# - A lock file that cannot be looked at is named with the system's reason; a racer that gives
#   the log's or the lock file's name to the settings file around the game's open gets nothing
#   written into it. A read of the lock file past the cache that the file system refuses is made
#   plainly; the frame loop reads it past the cache only for a save's check; five copies of odd
#   lock files kept aside stop no start where only lock files lock.
# - Whichever lock each game could take (a folder the file system will not lock, a folder lock
#   failing once, the lock file deleted under the running game), a second start ends with 1; the
#   folder moved away or deleted under a running game gets none of its saves, nor does the fresh
#   folder at its path; a second game that has been in the folder beside the first (where only
#   lock files lock, with the lock file deleted; through a FUSE mirror) keeps its saves, and the
#   first saves nothing more.
#     dbd_filefaults.sh DBD_EXECUTABLE SETTINGSDUMP FAULTSHIM
set -euo pipefail
DBD="$1"
DUMP="$2"
SHIM="$3"
# HOME_DIR, DATA, LOG and fail.
source "$(dirname "$0")/../e2e/e2e_lib.sh"
FIRST=""
MIRROR=""
trap '[ -z "$FIRST" ] || { kill -KILL "$FIRST" 2>/dev/null; wait "$FIRST" 2>/dev/null; } || true
      [ -z "$MIRROR" ] || umount "$MIRROR" 2>/dev/null || umount -l "$MIRROR" 2>/dev/null || true
      rm -rf "$HOME_DIR"' EXIT
CFG="$DATA/dbdconfig.dat"
ERR="$HOME_DIR/stderr.txt"
CALLS="$HOME_DIR/calls.txt"
SCRIPT="$HOME_DIR/script.txt"
# The top mode once the start-up is through: the message of a failed save is on top then.
printf '%s\n' "wait 200" "mode" >"$SCRIPT"

# Runs the game for a few frames with the fault rules in $1 (may be empty); its exit code in RC,
# its standard error in $ERR, the calls the shim saw in $CALLS. Further words go before the
# game's command (ulimit through bash, for one).
run_game() {
  local rules="$1"
  rm -f "$CALLS"
  set +e
  env -u XDG_DATA_HOME HOME="$HOME_DIR" SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
    DBD_FIXED_STEP=16 DBD_MAX_FRAMES=40 DBD_INPUT_SCRIPT="$SCRIPT" \
    timeout 120 env LD_PRELOAD="$SHIM" FAULT_SHIM="$rules" FAULT_SHIM_LOG="$CALLS" \
    "${@:2}" "$DBD" 2>"$ERR"
  RC=$?
  set -e
}

# A settings file of the player's: a profile and a marker the defaults do not have.
player_file() {
  rm -rf "$DATA"
  mkdir -p "$DATA"
  printf '%s\n' "Profile0=ann" "Marker=the player's" "SoundVolume=120" | "$DUMP" --load "$CFG"
}
# The bytes and the file itself (inode), to tell a file left alone from one rewritten.
identity() { echo "$(stat -c %i "$1") $(md5sum <"$1")"; }
no_temporaries() {
  ! ls -A "$DATA" | grep -q '^dbdconfig\.dat\.tmp' || fail "$1: a temporary file was left: $(ls -A "$DATA")"
}
# The shim's lines of calls that wrote over, replaced, moved or deleted the settings file.
writes_to_file() {
  grep -E "^(open-write $CFG|rename .* $CFG|rename $CFG .*|unlink $CFG)$" "$CALLS" || true
}
last_top_mode() { grep '^W: top mode ' "$LOG" | tail -1 | sed 's/^W: top mode //'; }
KEPT="so that nothing in it is lost, it is kept as it is and the game saves nothing over it in this run"

# ---- a read the system fails is no damage ----------------------------------------------------
# rule | what the game says about it ("" : the file reads after all)
CASES=(
  "open:dbdconfig.dat:EIO|can't open $CFG (Input/output error)"
  "open:dbdconfig.dat:EMFILE|can't open $CFG (Too many open files)"
  "open:dbdconfig.dat:ENOMEM|can't open $CFG (Cannot allocate memory)"
  "open:dbdconfig.dat:EACCES|can't open $CFG (Permission denied)"
  "open:dbdconfig.dat:EINTR|can't open $CFG (Interrupted system call)"
  "read:dbdconfig.dat:EIO|can't read $CFG (Input/output error)"
  "read:dbdconfig.dat:EINTR|can't read $CFG (Interrupted system call)"
  "zalloc:0:ENOMEM:1|can't read $CFG (Cannot allocate memory)"
  "zalloc:1:ENOMEM:1|can't read $CFG (Cannot allocate memory)"
  "open:dbdconfig.dat:EINTR:3|"
  "read:dbdconfig.dat:EINTR:3|"
)
for CASE in "${CASES[@]}"; do
  RULE="${CASE%%|*}"
  WHY="${CASE#*|}"
  player_file
  BEFORE="$(identity "$CFG")"
  run_game "$RULE"
  [ "$RC" -eq 0 ] || fail "$RULE: the game ended with $RC: $(cat "$ERR")"
  [ -z "$(ls -A "$DATA" | grep '\.bad')" ] || fail "$RULE: something was set aside: $(ls -A "$DATA")"
  no_temporaries "$RULE"
  if [ -z "$WHY" ]; then
    "$DUMP" "$CFG" | grep -qx "Marker=the player's" || fail "$RULE: the player's file was not read"
    ! grep -q "Bad config\|Can't read config" "$LOG" || fail "$RULE: the file was taken for bad"
    echo "$RULE: read after the retries, rc 0"
    continue
  fi
  [ "$(identity "$CFG")" = "$BEFORE" ] || fail "$RULE: the player's file was changed or replaced"
  WRITES="$(writes_to_file)"
  [ -z "$WRITES" ] || fail "$RULE: calls on the player's file: $WRITES"
  LINE="dbd: the game could not be saved: GameApp::saveConfig : $WHY; $KEPT"
  grep -qxF "$LINE" "$ERR" || fail "$RULE: standard error lacks [$LINE]: $(cat "$ERR")"
  grep -qxF "G: ** Can't read config $CFG : SettingsFile::read : $WHY **" "$LOG" ||
    fail "$RULE: the log lacks the read failure"
  grep -qxF "G: ** Config $CFG kept as it is; nothing is saved over it in this run **" "$LOG" ||
    fail "$RULE: the log does not say the file is kept"
  [ "$(last_top_mode)" = "SaveFailedDlg" ] || fail "$RULE: the player was not told: $(last_top_mode)"
  # The fault hit the settings file's read: the first inflate stream of the run.
  if [ "${RULE%%:*}" = zalloc ]; then
    NUMBER="${RULE#zalloc:}"
    grep -qx "fault zalloc ${NUMBER%%:*}" "$CALLS" || fail "$RULE: zlib's allocation did not fail"
  fi
  echo "$RULE: file left in place, rc 0, 0 writes to it, stderr [$LINE]"
done

# ---- damaged files are set aside, never deleted ----------------------------------------------
player_file
printf 'the player'\''s file, damaged' >"$CFG"
for START in 1 2 3 4 5 6; do
  [ "$START" -eq 1 ] || printf 'damaged at start %d' "$START" >"$CFG"
  run_game ""
  [ "$RC" -eq 0 ] || fail "damaged start $START: the game ended with $RC"
done
# Newest first: the fifth damaged file in ".bad", the player's own in ".bad.4".
for PLACE in "bad:damaged at start 5" "bad.1:damaged at start 4" "bad.2:damaged at start 3" \
             "bad.3:damaged at start 2" "bad.4:the player's file, damaged"; do
  [ "$(cat "$CFG.${PLACE%%:*}")" = "${PLACE#*:}" ] || fail "$CFG.${PLACE%%:*} does not hold [${PLACE#*:}]"
done
[ "$(cat "$CFG")" = "damaged at start 6" ] || fail "the sixth damaged file was replaced"
FULL="every place for a copy is taken ($CFG.bad to $CFG.bad.4)"
grep -qxF "G: ** Bad config $CFG not kept aside : $FULL **" "$LOG" || fail "the full places are not logged"
LINE="dbd: the game could not be saved: GameApp::saveConfig : $CFG is damaged and cannot be kept aside: $FULL; $KEPT"
grep -qxF "$LINE" "$ERR" || fail "the full places are not on standard error: $(cat "$ERR")"
echo "six damaged starts: five copies kept in order, the sixth file left in place, rc 0"

# A damaged file that cannot be moved aside is not replaced.
player_file
printf 'damaged, cannot move' >"$CFG"
run_game "rename:dbdconfig.dat.bad:EIO"
[ "$RC" -eq 0 ] || fail "a failing move: the game ended with $RC"
[ "$(cat "$CFG")" = "damaged, cannot move" ] || fail "a file that could not be moved aside was replaced"
[ ! -e "$CFG.bad" ] || fail "a failing move left a copy"
grep -qxF "G: ** Bad config $CFG not kept aside : can't move $CFG to $CFG.bad (Input/output error) **" "$LOG" ||
  fail "the failing move is not logged"
echo "a move aside that fails: the file left in place, rc 0"

# ---- saves that fail on the way --------------------------------------------------------------
# A file-size limit: the player's file is larger than the limit, so its first save fails (the
# log, smaller, still fits).
player_file
head -c 40000 /dev/urandom | base64 -w0 | sed 's/^/Replay=/' | "$DUMP" --load "$CFG"
BEFORE="$(identity "$CFG")"
run_game "" bash -c 'ulimit -f 16 && exec "$@"' limit
[ "$RC" -eq 0 ] || fail "ulimit -f: the game ended with $RC"
[ "$(identity "$CFG")" = "$BEFORE" ] || fail "ulimit -f: the file changed"
no_temporaries "ulimit -f"
grep -qxF "dbd: the game could not be saved: SettingsFile::write : can't write $CFG (File too large)" "$ERR" ||
  fail "ulimit -f: the failed save is not on standard error: $(cat "$ERR")"
echo "ulimit -f: save failed with EFBIG, rc 0, no temporary file"

# A write interrupted for ever: the save fails, it does not hang.
player_file
run_game "write:dbdconfig.dat.tmp*:EINTR"
[ "$RC" -eq 0 ] || fail "writes interrupted for ever: the game ended with $RC"
no_temporaries "writes interrupted for ever"
grep -qxF "dbd: the game could not be saved: SettingsFile::write : can't write $CFG (Interrupted system call)" "$ERR" ||
  fail "writes interrupted for ever: no failed save on standard error: $(cat "$ERR")"
TRIES="$(grep -c "^fault write" "$CALLS" || true)"
FAILED="$(grep -c "^G: \*\* Can't save config : SettingsFile::write : can't write $CFG (Interrupted system call) \*\*$" "$LOG" || true)"
[ "$FAILED" -ge 1 ] || fail "writes interrupted for ever: no failed save in the log"
echo "writes interrupted for ever: $FAILED saves failed after $((TRIES / FAILED)) tries each, rc 0"

# The folder is synced after every rename of a save; a folder that cannot be synced fails it.
player_file
run_game ""
RENAMES="$(grep -c "^rename .*/dbdconfig\.dat\.tmp.* $CFG$" "$CALLS" || true)"
[ "$RENAMES" -ge 1 ] || fail "no save renamed its file"
UNSYNCED="$(awk -v cfg="$CFG" -v dir="$DATA" '
  $1 == "rename" && $3 == cfg { pending = 1 }
  $1 == "fsync" && $2 == dir { pending = 0 }
  END { print pending + 0 }' "$CALLS")"
[ "$UNSYNCED" -eq 0 ] || fail "a rename of the settings file was not followed by a sync of its folder"
SYNCS="$(awk -v cfg="$CFG" -v dir="$DATA" '
  $1 == "rename" && $3 == cfg { pending = 1 }
  $1 == "fsync" && $2 == dir && pending { synced++; pending = 0 }
  END { print synced + 0 }' "$CALLS")"
[ "$SYNCS" -eq "$RENAMES" ] || fail "$RENAMES renames, $SYNCS folder syncs after them"
player_file
run_game "fsync:DustbowlDolly:EIO"
[ "$RC" -eq 0 ] || fail "a folder that cannot be synced: the game ended with $RC"
grep -qxF "dbd: the game could not be saved: SettingsFile::write : can't sync the folder of $CFG (Input/output error)" "$ERR" ||
  fail "a folder that cannot be synced: the save was reported good: $(cat "$ERR")"
echo "folder sync: $SYNCS of $RENAMES renames followed by a sync of the folder; a failing sync fails the save"
# ---- the lock ----------------------------------------------------------------------------------
# A first game that keeps running, with the fault rules in $1 (may be empty), its standard error in
# $FIRST_ERR; returns once its start-up is through.
FIRST_ERR="$HOME_DIR/first.txt"
# FIRST_HOME (default: the test's home) is the home it plays from; FIRST_CALLS (default: none)
# the file for the calls the shim sees.
start_first() {
  set -m
  env -u XDG_DATA_HOME HOME="${FIRST_HOME:-$HOME_DIR}" SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
    DBD_MAX_FRAMES=100000000 LD_PRELOAD="$SHIM" FAULT_SHIM="$1" FAULT_SHIM_LOG="${FIRST_CALLS:-}" \
    "$DBD" >/dev/null 2>"$FIRST_ERR" &
  FIRST=$!
  set +m
  for _ in $(seq 1 600); do
    grep -q '^W: <oIA' "$LOG" 2>/dev/null && return 0
    kill -0 "$FIRST" 2>/dev/null || fail "[$1]: the first game ended: $(cat "$FIRST_ERR")"
    sleep 0.1
  done
  fail "[$1]: the first game did not start"
}
stop_first() {
  kill -TERM "$FIRST"
  wait "$FIRST" || fail "$1: the first game ended with $? on SIGTERM"
  FIRST=""
}

# Every game excludes every other, whichever lock it could take: the folder, where the file system
# locks one, and always the lock file (NFS locks only what is open for writing, which a folder
# cannot be; any lock may fail now and then). The lock file may be deleted under the first game,
# which makes it again within a second. A second start on the folder then ends with 1.
# the first's rules | what happens to the lock file | the second's rules
ROADS=(
  "||flock:DustbowlDolly:ENOLCK:1"
  "flock:DustbowlDolly:EBADF||flock:DustbowlDolly:EBADF"
  "flock:DustbowlDolly:EBADF||"
  "|deleted|flock:DustbowlDolly:ENOLCK:1"
  "flock:DustbowlDolly:EBADF|deleted|flock:DustbowlDolly:EBADF"
)
for ROAD in "${ROADS[@]}"; do
  IFS='|' read -r FIRST_RULES LOCK_FILE SECOND_RULES <<<"$ROAD"
  player_file
  start_first "$FIRST_RULES"
  if [ -n "$FIRST_RULES" ]; then
    grep -qxF "dbd: the folder $DATA/ cannot be locked (Bad file descriptor); $DATA/dbd.lock is locked instead" \
      "$FIRST_ERR" || fail "[$ROAD]: a folder that cannot be locked is not said: $(cat "$FIRST_ERR")"
  fi
  if [ "$LOCK_FILE" = deleted ]; then
    rm "$DATA/dbd.lock"
    for _ in $(seq 1 50); do
      [ "$(cat "$DATA/dbd.lock" 2>/dev/null)" = "$FIRST" ] && break
      sleep 0.1
    done
    [ "$(cat "$DATA/dbd.lock" 2>/dev/null)" = "$FIRST" ] || fail "[$ROAD]: the lock file was not made again"
    grep -qxF "W: $DATA/dbd.lock was deleted; made and locked again" "$LOG" ||
      fail "[$ROAD]: the lock file made again is not logged"
  fi
  run_game "$SECOND_RULES"
  stop_first "[$ROAD]"
  [ "$RC" -eq 1 ] || fail "[$ROAD]: a second start ended with $RC: $(cat "$ERR")"
  grep -qxF "dbd: a game already runs on $DATA/ (one game per data folder)" "$ERR" ||
    fail "[$ROAD]: the second start did not say why: $(cat "$ERR")"
  echo "[$ROAD]: a second start ends with 1"
done

# The folder moved away or deleted under a running game, and a fresh one made at its path holding
# a second game's file: the first game's saves (its exit save here) land in neither folder, and it
# says so.
for HOW in moved deleted; do
  player_file
  start_first ""
  if [ "$HOW" = moved ]; then mv "$DATA" "$DATA.moved"; else rm -r "$DATA"; fi
  mkdir -p "$DATA"
  printf '%s\n' "Profile0=bob" "Marker=the second game's" | "$DUMP" --load "$CFG"
  BEFORE="$(identity "$CFG")"
  [ "$HOW" = deleted ] || MOVED_BEFORE="$(identity "$DATA.moved/dbdconfig.dat")"
  stop_first "$HOW"
  [ "$(identity "$CFG")" = "$BEFORE" ] || fail "$HOW: the first game saved into the fresh folder"
  [ "$HOW" = deleted ] || [ "$(identity "$DATA.moved/dbdconfig.dat")" = "$MOVED_BEFORE" ] ||
    fail "$HOW: the first game saved into the folder moved away"
  [ ! -e "$DATA/dbd.lock" ] || fail "$HOW: a lock file was made in the fresh folder"
  grep -qxF "dbd: the game could not be saved: GameApp::saveConfig : the folder $DATA/ was moved or deleted while the game ran" \
    "$FIRST_ERR" || fail "$HOW: the lost folder is not said: $(cat "$FIRST_ERR")"
  rm -rf "$DATA.moved"
  echo "the folder $HOW under a running game: its saves land nowhere, and it says so"
done
# Writing the process id into the lock file (emptying it first) is made again when a signal
# interrupts it: a few times, and nothing is said; for ever, the game says what that costs until
# its id is in (a second start cannot raise it, a game through another path may go unseen), and
# plays and saves on, the earlier run's id still in the file.
# rule | what standard error says ("": nothing)
NO_RAISE="a second start cannot bring this game to the front"
UNTIL_WRITTEN="until this game's id is in it, $NO_RAISE"
UNTIL_WRITTEN="$UNTIL_WRITTEN and another game on the folder by another path may go unseen"
NOT_WRITTEN="dbd: can't write $DATA/dbd.lock (Interrupted system call); $UNTIL_WRITTEN"
for CASE in "ftruncate:dbd.lock:EINTR:3|" "ftruncate:dbd.lock:EINTR|$NOT_WRITTEN"; do
  RULE="${CASE%%|*}"
  SAID="${CASE#*|}"
  player_file
  echo "4194304" >"$DATA/dbd.lock"
  run_game "$RULE"
  [ "$RC" -eq 0 ] || fail "$RULE: the game ended with $RC: $(cat "$ERR")"
  if [ -z "$SAID" ]; then
    ! grep -q "dbd.lock" "$ERR" || fail "$RULE: $(cat "$ERR")"
    [ "$(cat "$DATA/dbd.lock")" != 4194304 ] || fail "$RULE: the process id was not written"
  else
    grep -qxF "$SAID" "$ERR" || fail "$RULE: standard error lacks [$SAID]: $(cat "$ERR")"
    [ "$(cat "$DATA/dbd.lock")" = 4194304 ] || fail "$RULE: the lock file changed"
  fi
  ! grep -q "could not be saved" "$ERR" || fail "$RULE: a save failed: $(cat "$ERR")"
  echo "$RULE: $(grep -c '^fault ftruncate' "$CALLS" || true) interruptions, rc 0, the saves go on"
done

# A lock file the system will not let the game look at (lstat or fstat failing) is named with the
# system's reason: where the folder is locked, the game runs without it (only the raise is lost);
# where only lock files lock, it does not start.
# the first's rules | exit code | what standard error says
LOCK="$DATA/dbd.lock"
UNSEEN="can't look at $LOCK (Input/output error)"
NO_LOCKS="dbd: can't start, no lock on the game's folder: can't lock $DATA/ (Bad file descriptor)"
for CASE in "lstat:dbd.lock:EIO|0|dbd: $UNSEEN; $NO_RAISE" \
            "fstat:dbd.lock:EIO|0|dbd: $UNSEEN; $NO_RAISE" \
            "flock:DustbowlDolly:EBADF;lstat:dbd.lock:EIO|1|$NO_LOCKS, $UNSEEN"; do
  IFS='|' read -r RULES WANT_RC SAID <<<"$CASE"
  player_file
  run_game "$RULES"
  [ "$RC" -eq "$WANT_RC" ] || fail "$RULES: the game ended with $RC, not $WANT_RC: $(cat "$ERR")"
  grep -qxF "$SAID" "$ERR" || fail "$RULES: standard error lacks [$SAID]: $(cat "$ERR")"
  echo "$RULES: rc $RC, [$SAID]"
done

# A read of the lock file past the cache that the file system refuses (EOPNOTSUPP, as some
# drivers answer for some files; a passing EIO) is made plainly: the game's own lock file is
# taken for one and nothing is set aside, where the folder is locked and where only lock files
# lock (which needs the lock file to start).
for RULES in "pread-direct:dbd.lock:EOPNOTSUPP" \
             "flock:DustbowlDolly:EBADF;pread-direct:dbd.lock:EOPNOTSUPP" \
             "flock:DustbowlDolly:EBADF;pread-direct:dbd.lock:EIO"; do
  player_file
  run_game "$RULES"
  [ "$RC" -eq 0 ] || fail "$RULES: the game ended with $RC: $(cat "$ERR")"
  REFUSED="$(grep -c "^fault pread-direct $DATA/dbd.lock " "$CALLS" || true)"
  [ "$REFUSED" -ge 1 ] || fail "$RULES: no read past the cache was refused"
  ! ls -A "$DATA" | grep -q '^dbd\.lock\.bad' ||
    fail "$RULES: something was set aside: $(ls -A "$DATA")"
  ! grep -q "held no process id" "$ERR" || fail "$RULES: $(cat "$ERR")"
  grep -qx '[0-9][0-9]*' "$DATA/dbd.lock" ||
    fail "$RULES: the lock file holds no id: $(cat "$DATA/dbd.lock")"
  echo "$RULES: rc 0, nothing set aside, $REFUSED reads past the cache refused and made plainly"
done

# The look at the lock file once a second, on the frame's thread, reads it through the cache: over
# 4 s of frames at the menu the lock file is read past the cache only at the start and for each
# save's check, never once a second.
player_file
FIRST_CALLS="$HOME_DIR/first-calls.txt"
start_first ""
sleep 4
stop_first "4 s at the menu"
DIRECT="$(grep -c "^pread-direct $DATA/dbd.lock$" "$FIRST_CALLS" || true)"
SAVES="$(grep -c "^rename .*/dbdconfig\.dat\.tmp.* $CFG$" "$FIRST_CALLS" || true)"
FIRST_CALLS=""
[ "$SAVES" -ge 1 ] || fail "4 s at the menu: not even the exit save was made"
[ "$DIRECT" -le $((SAVES + 1)) ] ||
  fail "4 s at the menu: $DIRECT reads of the lock file past the cache for $SAVES saves"
echo "4 s at the menu: $DIRECT reads of the lock file past the cache (the start, $SAVES saves)"

# Where only lock files lock, five copies of odd lock files kept aside (here the game's own files,
# each holding an id) stop no start: the oldest is deleted to make room, the others move on one
# place in their order, and the settings file's copies are not touched.
player_file
for I in 0 1 2 3 4; do
  PLACE=".bad.$I"
  [ "$I" -ne 0 ] || PLACE=".bad"
  echo "$((1000 + I))" >"$DATA/dbd.lock$PLACE"
  printf 'settings copy %d' "$I" >"$CFG$PLACE"
done
mkfifo "$DATA/dbd.lock"
run_game "flock:DustbowlDolly:EBADF"
[ "$RC" -eq 0 ] || fail "five copies of lock files: the game ended with $RC: $(cat "$ERR")"
[ -p "$DATA/dbd.lock.bad" ] || fail "five copies of lock files: the FIFO was not kept aside"
for PLACE in "bad.1:1000" "bad.2:1001" "bad.3:1002" "bad.4:1003"; do
  [ "$(cat "$DATA/dbd.lock.${PLACE%%:*}")" = "${PLACE#*:}" ] ||
    fail "five copies of lock files: dbd.lock.${PLACE%%:*} does not hold ${PLACE#*:}"
done
for I in 0 1 2 3 4; do
  PLACE=".bad.$I"
  [ "$I" -ne 0 ] || PLACE=".bad"
  [ "$(cat "$CFG$PLACE")" = "settings copy $I" ] ||
    fail "the settings file's copy $CFG$PLACE changed"
done
SAID="$DATA/dbd.lock was a FIFO; kept aside as $DATA/dbd.lock.bad ($DATA/dbd.lock.bad.4,"
SAID="$SAID which held nothing to keep, was deleted to make room)"
grep -qF "$SAID" "$ERR" ||
  fail "five copies of lock files: standard error lacks [$SAID]: $(cat "$ERR")"
echo "five copies of lock files where only lock files lock: rc 0, the oldest made room, the rest" \
  "in order"

# A process of the player's own races the game's open of the log and of the lock file, both
# written in place: it gives the name to the settings file (a second name) just before the open,
# takes it away just after (the file opened then counts one name), and tears the looks at the path
# that follow (the shim's "link" rule): each finds the settings file there, with one name. Nothing
# is written into the settings file: the game reads the player's settings, not a damaged file.
for NAME in dbd.lock dbd.log; do
  player_file
  run_game "link:$NAME:dbdconfig.dat:1"
  [ "$RC" -eq 0 ] || fail "a racer at $NAME: the game ended with $RC: $(cat "$ERR")"
  [ "$(grep -c "^racer link $DATA/$NAME$" "$CALLS")" -ge 2 ] ||
    fail "a racer at $NAME: the racer did not run"
  [ ! -e "$CFG.bad" ] || fail "a racer at $NAME: the settings were taken for damaged"
  "$DUMP" "$CFG" | grep -qx "Marker=the player's" ||
    fail "a racer at $NAME: the player's settings are lost"
  echo "a racer at $NAME: the player's settings read and kept, rc 0"
done

# ---- another game has been in the folder ----------------------------------------------------
# A second game gets into the folder beside the first and saves 100 times ("savestress"), and the
# first learns of it from the lock file at its next look: it saves nothing more in that run (its
# exit save here), says so, and the second game's saves stay.
# - Where only lock files lock (the folder's lock fails with EBADF, as on NFS), the lock file is
#   deleted under the first game and a second start makes it, saves and ends, all before the
#   first looks again (the first is stopped meanwhile): the first then finds another file at the
#   path, free, and must not take it.
# - The same folder through a second path, a FUSE mirror (bindfs) whose locks are its own: both
#   games run, the second writes its id into the one lock file, and the first reads it there, in
#   both orders (the first game on the real path, or on the mirror, whose cache holds the first
#   game's own id). Skipped, and said so, where bindfs is missing or cannot mount (no FUSE, no
#   root).
# The second game's saves: 100 of the stress and its exit save, counted by the shim's renames.
STRESS="$HOME_DIR/stress.txt"
printf '%s\n' "savestress 100" >"$STRESS"
# Runs a second game on the folder of the home $1 with the fault rules in $2 until its saves are
# through; its saves onto the settings file in SAVES.
run_saving_game() {
  rm -f "$CALLS"
  env -u XDG_DATA_HOME HOME="$1" SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy DBD_FIXED_STEP=16 \
    DBD_MAX_FRAMES=150 DBD_INPUT_SCRIPT="$STRESS" \
    timeout 120 env LD_PRELOAD="$SHIM" FAULT_SHIM="$2" FAULT_SHIM_LOG="$CALLS" "$DBD" 2>"$ERR" ||
    fail "the second game ended with $?: $(cat "$ERR")"
  SAVES="$(grep -c "^rename .*/dbdconfig\.dat\.tmp.* .*/dbdconfig\.dat$" "$CALLS" || true)"
}
# The first game, told that another game has been in the folder ($1: why; FIRST_DATA, default
# DATA, the folder as the first game reaches it), ends: nothing saved over the second game's file,
# which still holds its 100 saves. Its look once a second, which reads through the cache, is
# waited for up to LOOK_WAIT tenths of a second (default 100); its exit save's check must see the
# other game in any case.
first_gives_up() {
  local folder="${FIRST_DATA:-$DATA}"
  local why="another game has been in the folder $folder/: $folder/dbd.lock $1"
  for _ in $(seq 1 "${LOOK_WAIT:-100}"); do
    grep -qxF "W: ** $why; nothing more is saved in this run **" "$LOG" && break
    sleep 0.1
  done
  local second
  second="$(identity "$CFG")"
  stop_first "$2"
  [ "$(identity "$CFG")" = "$second" ] || fail "$2: the first game saved over the second's file"
  "$DUMP" "$CFG" | grep -qx "KillTestCounter=100" || fail "$2: the second game's saves are lost"
  grep -qxF "dbd: the game could not be saved: GameApp::saveConfig : $why" "$FIRST_ERR" ||
    fail "$2: the first game does not say why it saves nothing: $(cat "$FIRST_ERR")"
}

player_file
start_first "flock:DustbowlDolly:EBADF"
kill -STOP "$FIRST"
rm "$DATA/dbd.lock"
run_saving_game "$HOME_DIR" "flock:DustbowlDolly:EBADF"
kill -CONT "$FIRST"
first_gives_up "was replaced while this game ran" "only lock files, a second game in and out"
echo "only lock files: a second game made the deleted lock file, saved $SAVES times and ended; the first saved nothing over it"

# Both orders: the game on the real path first and the one through the mirror second, and the
# other way round. The mirror's game reads the lock file through FUSE, whose cache still holds
# what that game wrote there itself: the check before its exit save must read what the file holds
# now (its look once a second, through the cache, may not see it: it is not waited for).
MIRROR_HOME="$HOME_DIR/mirror-home"
MIRROR_DATA="$MIRROR_HOME/.local/share/Quillmoor/DustbowlDolly"
# The home from which a game reaches the folder by the path named (real, mirror).
home_of() { if [ "$1" = mirror ]; then echo "$MIRROR_HOME"; else echo "$HOME_DIR"; fi; }
for ORDER in "real mirror" "mirror real"; do
  read -r FIRST_SIDE SECOND_SIDE <<<"$ORDER"
  player_file
  mkdir -p "$MIRROR_DATA"
  if ! command -v bindfs >/dev/null 2>&1; then
    echo "a FUSE mirror of the folder ($ORDER): skipped, bindfs is not installed"
    continue
  fi
  # Mounted afresh each time: the player's folder is made anew.
  if ! MOUNT_ERR="$(bindfs "$DATA" "$MIRROR_DATA" 2>&1)"; then
    echo "a FUSE mirror of the folder ($ORDER): skipped, bindfs cannot mount here: $MOUNT_ERR"
    continue
  fi
  MIRROR="$MIRROR_DATA"
  FIRST_HOME="$(home_of "$FIRST_SIDE")"
  FIRST_DATA="$FIRST_HOME/.local/share/Quillmoor/DustbowlDolly"
  start_first ""
  run_saving_game "$(home_of "$SECOND_SIDE")" ""
  LOOK_WAIT=100
  [ "$FIRST_SIDE" = real ] || LOOK_WAIT=0
  # The second game's id, which it wrote into the lock file.
  first_gives_up "names process $(tr -d '\n' <"$DATA/dbd.lock"), not this game" \
    "a FUSE mirror, the first game on the $FIRST_SIDE path"
  LOOK_WAIT=""
  FIRST_HOME=""
  FIRST_DATA=""
  umount "$MIRROR"
  MIRROR=""
  echo "a FUSE mirror, the first game on the $FIRST_SIDE path: the second wrote its id," \
    "saved $SAVES times; the first saved nothing over it"
done
echo "dbd file faults: passed"
