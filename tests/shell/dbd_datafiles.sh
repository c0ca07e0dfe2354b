#!/usr/bin/env bash
# The game's per-user files, on the real executable with SDL's dummy drivers and a fresh home:
# - a FIFO, a symbolic link or a folder in the place of the settings file, the log or the lock
#   file never holds the start and is never followed: the game starts and ends, reports what it
#   found and sets it aside as "<name>.bad"; the targets of the links are untouched;
# - a hard link to the settings file in the place of the log and of the lock file, which are
#   written in place, is set aside the same way; the settings file keeps its bytes and is read;
# - a per-user folder that cannot be made (a file where it belongs) is reported by name on
#   standard error and the game does not start: nothing is written to the home folder nor beside
#   the program;
# - a relative HOME or XDG_DATA_HOME is passed over, never taken from the folder the game starts
#   in: the game plays from the account's home folder (the password database);
# - a termination signal during the start ends the game.
#     dbd_datafiles.sh DBD_EXECUTABLE SETTINGSDUMP
set -euo pipefail
DBD="$1"
DUMP="$2"
# HOME_DIR, DATA, LOG and fail.
source "$(dirname "$0")/../e2e/e2e_lib.sh"
GAME=""
trap '[ -z "$GAME" ] || kill -KILL "$GAME" 2>/dev/null || true; rm -rf "$HOME_DIR"' EXIT
CFG="$DATA/dbdconfig.dat"
LOCK="$DATA/dbd.lock"
ERR="$HOME_DIR/stderr.txt"

# Runs the game for a few frames; its exit code in RC, its standard error in $ERR. A start that
# waited on something would run into the time-out (exit code 124).
run_game() {
  set +e
  env -u XDG_DATA_HOME HOME="$HOME_DIR" SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
    DBD_FIXED_STEP=16 DBD_MAX_FRAMES=5 timeout 120 "$DBD" 2>"$ERR"
  RC=$?
  set -e
}

mkdir -p "$DATA"
TARGET="$HOME_DIR/somebody-else.txt"
echo "somebody's file" >"$TARGET"
# The places as a start finds them: each file's place holds a FIFO, a link or a folder in turn.
for KIND in fifo link folder; do
  rm -rf "$DATA"
  mkdir -p "$DATA"
  for FILE in "$CFG" "$LOG" "$LOCK"; do
    case "$KIND" in
      fifo) mkfifo "$FILE" ;;
      link) ln -s "$TARGET" "$FILE" ;;
      folder) mkdir -p "$FILE/inside" ;;
    esac
  done
  run_game
  [ "$RC" -eq 0 ] || fail "$KIND: the game ended with $RC: $(cat "$ERR")"
  [ "$(cat "$TARGET")" = "somebody's file" ] || fail "$KIND: a link's target was written"
  case "$KIND" in
    fifo) WHAT="a FIFO"; TEST_KIND="-p" ;;
    link) WHAT="a symbolic link"; TEST_KIND="-L" ;;
    folder) WHAT="a folder"; TEST_KIND="-d" ;;
  esac
  for FILE in "$CFG" "$LOG" "$LOCK"; do
    [ "$TEST_KIND" "$FILE.bad" ] || fail "$KIND: $FILE was not kept aside as $FILE.bad"
    [ -f "$FILE" ] && [ ! -L "$FILE" ] || fail "$KIND: no regular $FILE in its place"
  done
  # Reported: the log and the lock on standard error (and the log's in the new log), the
  # settings file in the log as a bad file.
  grep -qF "dbd: $LOG was $WHAT; kept aside as $LOG.bad" "$ERR" || fail "$KIND: the log's place not reported"
  grep -qxF "M: $LOG was $WHAT; kept aside as $LOG.bad" "$LOG" || fail "$KIND: the log's place not logged"
  grep -qF "dbd: $LOCK was $WHAT; kept aside as $LOCK.bad" "$ERR" || fail "$KIND: the lock's place not reported"
  grep -qxF "G: ** Bad config file $CFG : SettingsFile::read : $CFG is $WHAT, not a regular file **" "$LOG" ||
    fail "$KIND: the settings file's place not logged"
  "$DUMP" "$CFG" | grep -qx "SoundVolume=255" || fail "$KIND: the new settings file lacks the defaults"
done

# Hard links: the log and the lock file as second names of the player's settings file. Both are
# written in place (appended to, the process id written over), so each is reported and set aside
# like the odd files above and a fresh one made; the settings file itself is written by a rename,
# so its read is no different: the player's settings are read, not taken for damaged, and the
# file the links named keeps its bytes.
rm -rf "$DATA"
mkdir -p "$DATA"
printf '%s\n' "Profile0=ann" "Marker=the player's" | "$DUMP" --load "$CFG"
PLAYERS="$(md5sum <"$CFG")"
ln "$CFG" "$LOG"
ln "$CFG" "$LOCK"
run_game
[ "$RC" -eq 0 ] || fail "hard links: the game ended with $RC: $(cat "$ERR")"
for FILE in "$LOG" "$LOCK"; do
  grep -qF "dbd: $FILE was a hard link; kept aside as $FILE.bad" "$ERR" ||
    fail "hard links: $FILE not reported: $(cat "$ERR")"
  [ "$(md5sum <"$FILE.bad")" = "$PLAYERS" ] || fail "hard links: $FILE.bad was written through"
  [ "$(stat -c %h "$FILE")" -eq 1 ] || fail "hard links: no file of its own at $FILE"
done
grep -qxF "M: $LOG was a hard link; kept aside as $LOG.bad" "$LOG" || fail "hard links: the log's place not logged"
! grep -q "Bad config" "$LOG" || fail "hard links: the settings were taken for damaged"
[ ! -e "$CFG.bad" ] || fail "hard links: the settings file was set aside"
"$DUMP" "$CFG" | grep -qx "Marker=the player's" || fail "hard links: the player's settings are lost"
echo "hard links to the settings file at the log and the lock file: both set aside, the settings kept"

# A per-user folder that cannot be made: reported by name, nothing started or written anywhere.
rm -rf "$HOME_DIR/.local"
mkdir -p "$HOME_DIR/.local/share/Quillmoor"
echo "not a folder" >"$HOME_DIR/.local/share/Quillmoor/DustbowlDolly"
PROGRAM_DIR="$(dirname "$DBD")"
# The files a game would write: its log, its settings, the engine's fall-back log, a lock.
game_files() { ls -A "$1" | grep -E '^(dbd|dizidor|config\.dat|.*\.lock$)' || true; }
BEFORE="$(game_files "$PROGRAM_DIR")"
run_game
[ "$RC" -eq 1 ] || fail "an unusable folder: the game ended with $RC, not 1"
WANT="the folder $DATA/ cannot be made: its path is taken by something that is not a folder"
grep -qF "dbd: can't start: $WANT." "$ERR" ||
  fail "an unusable folder is not reported by name"
[ "$BEFORE" = "$(game_files "$PROGRAM_DIR")" ] || fail "files appeared beside the program"
[ -z "$(game_files "$HOME_DIR")" ] || fail "the game played from the home folder"
[ "$(cat "$HOME_DIR/.local/share/Quillmoor/DustbowlDolly")" = "not a folder" ] ||
  fail "the file in the folder's place was changed"

# A relative HOME (and XDG_DATA_HOME): passed over, never taken from the folder the game starts
# in nor from the root; the game plays from the account's home folder in the password database.
# The game reads a password file of the test's own, mounted over /etc/passwd in a mount namespace
# of the game's own, in which the account's home folder is one of the test's: nothing lands in the
# real one, and nothing in it is hidden from the game (the checkout, and the game with it, may
# stand there). This needs root (skipped otherwise).
if [ "$(id -u)" -ne 0 ] || ! getent passwd "$(id -u)" >/dev/null || ! unshare -m true 2>/dev/null; then
  echo "a relative HOME: skipped, the account's home folder cannot be replaced here (needs root)"
else
  START_DIR="$HOME_DIR/start"
  MOVED="$HOME_DIR/account"
  PASSWD="$HOME_DIR/passwd"
  REL="relhome-$$"
  awk -F: -v OFS=: -v uid="$(id -u)" -v home="$MOVED" '$3 == uid { $6 = home } { print }' \
    /etc/passwd >"$PASSWD"
  grep -q ":$(id -u):[^:]*:[^:]*:$MOVED:" "$PASSWD" || fail "the account is not in /etc/passwd"
  for XDG in "" "relxdg-$$"; do
    rm -rf "$START_DIR" "$MOVED"
    mkdir -p "$START_DIR" "$MOVED"
    set +e
    unshare -m bash -c 'mount --make-rprivate / && mount --bind "$1" /etc/passwd && cd "$2" &&
      exec env XDG_DATA_HOME="$3" HOME="$4" SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
        DBD_FIXED_STEP=16 DBD_MAX_FRAMES=5 timeout 120 "$5"' \
      _ "$PASSWD" "$START_DIR" "$XDG" "$REL" "$DBD" 2>"$ERR"
    RC=$?
    set -e
    WHAT="HOME=$REL XDG_DATA_HOME=$XDG"
    [ "$RC" -eq 0 ] || fail "$WHAT: the game ended with $RC: $(cat "$ERR")"
    MOVED_DATA="$MOVED/.local/share/Quillmoor/DustbowlDolly"
    grep -qxF "M: == STARTUP ==" "$MOVED_DATA/dbd.log" 2>/dev/null ||
      fail "$WHAT: no log in the account's home folder: $(find "$MOVED" | tr '\n' ' ')"
    [ -z "$(ls -A "$START_DIR")" ] || fail "$WHAT: folders made where the game started"
    for NAME in "$REL" "$XDG"; do
      [ -z "$NAME" ] || [ ! -e "/$NAME" ] || { rm -rf "/${NAME:?}"; fail "$WHAT: /$NAME made"; }
    done
  done
fi

# A termination signal while the game starts: it ends, whether a frame takes the signal or not.
rm -rf "$HOME_DIR/.local"
set -m
env -u XDG_DATA_HOME HOME="$HOME_DIR" SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
  DBD_MAX_FRAMES=100000000 "$DBD" 2>"$ERR" &
GAME=$!
set +m
for _ in $(seq 1 100); do
  [ -e "$LOG" ] && break
  sleep 0.05
done
kill -TERM "$GAME"
for _ in $(seq 1 100); do
  kill -0 "$GAME" 2>/dev/null || break
  sleep 0.1
done
kill -0 "$GAME" 2>/dev/null && fail "SIGTERM during the start: the game still runs after 10 s"
GAME=""
echo "dbd per-user files: passed"
