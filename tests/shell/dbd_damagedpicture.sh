#!/usr/bin/env bash
# A fault found mid-run loses nothing the player did: the game's folder moved to one of the test's
# own (the program, and its packs linked), with misc.dat rebuilt so that the timed game's second
# scene picture ("snap_ch2.png") has its pixel data (IDAT) cut short. The picture passes the load
# and fails at its first draw, when the second scene is chosen on the timed-game screen. The game
# ends through its fatal-error road with exit code 1: the settings are saved first (the choices
# made on the screen, which otherwise wait for a later save, are in the file), and standard
# error and the log say why it ended and where the settings are.
#     dbd_damagedpicture.sh DBD_EXECUTABLE RESPACK SETTINGSDUMP
set -euo pipefail
DBD="$1"
RESPACK="$2"
DUMP="$3"
# HOME_DIR, DATA, LOG and fail.
source "$(dirname "$0")/../e2e/e2e_lib.sh"
CFG="$DATA/dbdconfig.dat"
ERR="$HOME_DIR/stderr.txt"
SCRIPT="$HOME_DIR/script.txt"
GAME_DIR="$HOME_DIR/game"
PACK_DIR="$HOME_DIR/misc"

# The game's folder of the test's own: everything linked but the program (copied, so that the
# game finds its packs beside it here) and misc.dat (rebuilt below).
mkdir -p "$GAME_DIR"
for FILE in "$(dirname "$DBD")"/*; do
  case "$(basename "$FILE")" in
    "$(basename "$DBD")") cp "$FILE" "$GAME_DIR/" ;;
    misc.dat) ;;
    *) ln -s "$FILE" "$GAME_DIR/" ;;
  esac
done
MISC="$(dirname "$DBD")/misc.dat"
mkdir -p "$PACK_DIR"
# Every entry taken out, four at a time (each respack is a process of its own).
"$RESPACK" list "$MISC" | cut -f1 |
  xargs -d '\n' -P 4 -I '{}' sh -c 'mkdir -p "$(dirname "$3/$1")" && "$0" cat "$2" "$1" >"$3/$1"' \
    "$RESPACK" '{}' "$MISC" "$PACK_DIR"
[ "$(find "$PACK_DIR" -type f | wc -l)" -eq "$("$RESPACK" list "$MISC" | wc -l)" ] ||
  fail "misc.dat was not taken out whole"
[ -f "$PACK_DIR/snap_ch2.png" ] || fail "misc.dat holds no snap_ch2.png"
# The picture's pixel data cut in the middle of its first IDAT chunk: the header and the start of
# the data are whole, so it loads, and decoding fails.
python3 - "$PACK_DIR/snap_ch2.png" <<'PY'
import struct, sys
path = sys.argv[1]
data = open(path, "rb").read()
at = data.index(b"IDAT") - 4
length = struct.unpack(">I", data[at:at + 4])[0]
open(path, "wb").write(data[:at + 8 + length // 2])
PY
"$RESPACK" build "$GAME_DIR/misc.dat" "$PACK_DIR" >/dev/null

# Through the splash screen and the intro to the menu, the timed-game screen (its warning answered
# yes), Easy (the settings hold Medium), then the second scene, whose picture is drawn next.
printf '%s\n' "wait 1000" "click 400 300" "wait 1500" "click 400 300" "wait 1000" "mode" \
  "click 576 296" "wait 800" "key return" "wait 1000" "mode" \
  "click 312 161" "wait 300" "click 441 281" "wait 2000" "mode" "quit" >"$SCRIPT"
set +e
env -u XDG_DATA_HOME HOME="$HOME_DIR" SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
  DBD_FIXED_STEP=16 DBD_INPUT_SCRIPT="$SCRIPT" timeout 300 "$GAME_DIR/$(basename "$DBD")" 2>"$ERR"
RC=$?
set -e

[ "$RC" -eq 1 ] || fail "the game ended with $RC, not 1: $(cat "$ERR")"
grep -q '^W: top mode TimeAttackDlg$' "$LOG" || fail "the timed-game screen was not reached"
# The script's third "mode" comes after the picture's first draw: the game never got there.
[ "$(grep -c '^W: top mode ' "$LOG")" -eq 2 ] || fail "the game went on after the damaged picture"
grep -q "^M: Error : Surface::loadFromResource : Can't load snap_ch2" "$LOG" ||
  fail "the log does not name the picture"
grep -qx "M: Settings saved" "$LOG" || fail "the log does not say the settings were saved"
grep -q "^dbd: the game ended on an error: Surface::loadFromResource : Can't load snap_ch2" "$ERR" ||
  fail "standard error does not say why the game ended: $(cat "$ERR")"
grep -qxF "dbd: the settings are saved in $CFG" "$ERR" || fail "standard error does not say the settings are saved"
grep -qxF "dbd: the log $LOG tells more" "$ERR" || fail "standard error does not name the log"
settings="$("$DUMP" "$CFG")" || fail "the settings file cannot be read"
for PAIR in "TimedDifficulty=0" "TimedScene=1" "SavedPlayerNameDefault_0=TRUE"; do
  grep -qxF "$PAIR" <<<"$settings" || fail "the settings lack [$PAIR]: $settings"
done
[ -z "$(ls -A "$DATA" | grep '\.bad\|\.tmp')" ] || fail "files left beside the settings: $(ls -A "$DATA")"
echo "damaged picture: the game ended with 1 through its fatal-error road, the settings saved: $(head -1 "$ERR")"
