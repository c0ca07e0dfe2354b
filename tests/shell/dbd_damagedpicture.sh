#!/usr/bin/env bash
# A fault found mid-run loses nothing the player did, and whoever started the game reads what
# failed: the game's folder moved to one of the test's own (the program, and its packs linked),
# with misc.dat rebuilt, and the timed game's second scene picture ("snap_ch2.png") damaged:
# - its pixel data (IDAT) cut short: the picture passes the load and fails at its first draw,
#   when the second scene is chosen on the timed-game screen;
# - its pack entry's compressed data damaged (the zlib check fails): the pack refuses the entry
#   when the picture is loaded, on the timed-game screen;
# - every read of misc.dat interrupted by a signal (the fault shim): the pack gives each read up
#   after 64 tries, and the first entry the game loads is refused while it starts;
# - misc.dat missing, or there but its open failing (an I/O error, too many open files: the fault
#   shim): the pack is refused as the game adds it, naming the file and the system's reason
#   ("not found" only for the missing one);
# - the third-party logo in the "3rdparty" folder a GIF of 35 bytes claiming 16000 x 16000 pixels
#   under the logo's PNG name: refused as no picture of the formats the game reads before anything
#   decodes it, as the splash screen loads it.
# Each time the game ends through its fatal-error road with exit code 1: the settings are saved
# first (the choices made on the screen, which otherwise wait for a later save, are in the file),
# inside the exception's report, which the log closes with its banner; then the platform's
# shutdown line and "M: == END ==". Standard error says why the game ended, the step that failed
# (for a pack entry: the entry, the pack and the reason), where the settings are and that the log
# tells more.
#     dbd_damagedpicture.sh DBD_EXECUTABLE RESPACK SETTINGSDUMP FAULTSHIM
set -euo pipefail
DBD="$1"
RESPACK="$2"
DUMP="$3"
SHIM="$4"
# HOME_DIR, DATA, LOG and fail.
source "$(dirname "$0")/../e2e/e2e_lib.sh"
CFG="$DATA/dbdconfig.dat"
ERR="$HOME_DIR/stderr.txt"
SCRIPT="$HOME_DIR/script.txt"
GAME_DIR="$HOME_DIR/game"
PACK_DIR="$HOME_DIR/misc"
MISC="$(dirname "$DBD")/misc.dat"
LOGO="$GAME_DIR/3rdparty/3p_splash.png"
BANNER="M: ***************************************************"

# The game's folder of the test's own: everything linked but the program (copied, so that the
# game finds its packs beside it here), misc.dat (made by each case) and the "3rdparty" folder
# (a folder of its own, its files linked, where a case puts the logo).
mkdir -p "$GAME_DIR/3rdparty"
for FILE in "$(dirname "$DBD")"/*; do
  case "$(basename "$FILE")" in
    "$(basename "$DBD")") cp "$FILE" "$GAME_DIR/" ;;
    misc.dat) ;;
    3rdparty) find "$FILE" -mindepth 1 -maxdepth 1 -exec ln -s '{}' "$GAME_DIR/3rdparty/" ';' ;;
    *) ln -s "$FILE" "$GAME_DIR/" ;;
  esac
done
# Every entry taken out, four at a time (each respack is a process of its own).
mkdir -p "$PACK_DIR"
"$RESPACK" list "$MISC" | cut -f1 |
  xargs -d '\n' -P 4 -I '{}' sh -c 'mkdir -p "$(dirname "$3/$1")" && "$0" cat "$2" "$1" >"$3/$1"' \
    "$RESPACK" '{}' "$MISC" "$PACK_DIR"
[ "$(find "$PACK_DIR" -type f | wc -l)" -eq "$("$RESPACK" list "$MISC" | wc -l)" ] ||
  fail "misc.dat was not taken out whole"
[ -f "$PACK_DIR/snap_ch2.png" ] || fail "misc.dat holds no snap_ch2.png"

# misc.dat rebuilt with the picture's pixel data cut in the middle of its first IDAT chunk: the
# header and the start of the data are whole, so it loads, and decoding fails.
cut_pixels() {
  python3 - "$PACK_DIR/snap_ch2.png" "$HOME_DIR/snap_ch2.png" <<'PY'
import struct, sys
data = open(sys.argv[1], "rb").read()
at = data.index(b"IDAT") - 4
length = struct.unpack(">I", data[at:at + 4])[0]
open(sys.argv[2], "wb").write(data[:at + 8 + length // 2])
PY
  cp "$PACK_DIR/snap_ch2.png" "$HOME_DIR/whole.png"
  cp "$HOME_DIR/snap_ch2.png" "$PACK_DIR/snap_ch2.png"
  "$RESPACK" build "$GAME_DIR/misc.dat" "$PACK_DIR" >/dev/null
  cp "$HOME_DIR/whole.png" "$PACK_DIR/snap_ch2.png"
}
# misc.dat as built, with the last byte of the picture's zlib stream (its check) flipped.
damage_entry() {
  cp "$MISC" "$GAME_DIR/misc.dat"
  python3 - "$GAME_DIR/misc.dat" snap_ch2.png <<'PY'
import struct, sys, zlib
path, name = sys.argv[1], sys.argv[2].encode()
data = bytearray(open(path, "rb").read())
index = struct.unpack("<i", data[8:12])[0]
records = zlib.decompress(bytes(data[index:]))
at = records.index(b"\x12" + bytes([len(name)]) + name) + 2 + len(name)
start = struct.unpack("<i", records[at:at + 4])[0]
stream = zlib.decompressobj()
stream.decompress(bytes(data[start:index]))
end = index - len(stream.unused_data)
data[end - 1] ^= 0x80
open(path, "wb").write(data)
PY
}
# misc.dat as built; the shim interrupts its reads or fails its open.
whole_pack() { cp "$MISC" "$GAME_DIR/misc.dat"; }
no_pack() { rm -f "$GAME_DIR/misc.dat"; }
# misc.dat as built, and the third-party logo a GIF: its header and one image, each claiming
# 16000 x 16000 pixels, a few bytes of pixel codes, its end.
gif_logo() {
  whole_pack
  printf 'GIF89a\x80\x3e\x80\x3e\0\0\0\x2c\0\0\0\0\x80\x3e\x80\x3e\0\x02\x08\x44\x01\0\0\0\0\0\0\0\x3b' >"$LOGO"
  [ "$(stat -c %s "$LOGO")" -eq 35 ] || fail "the GIF is not 35 bytes"
}

# Through the splash screen and the intro to the menu, the timed-game screen (its warning answered
# yes), Easy (the settings hold Medium), then the second scene, whose picture is drawn next.
printf '%s\n' "wait 1000" "click 400 300" "wait 1500" "click 400 300" "wait 1000" "mode" \
  "click 576 296" "wait 800" "key return" "wait 1000" "mode" \
  "click 312 161" "wait 300" "click 441 281" "wait 2000" "mode" "quit" >"$SCRIPT"

# case | how misc.dat is made | shim rules ("" for none) | where the game ends (mid-run: on the
# timed-game screen; start: before the menu; packs: as it adds its packs, before its platform
# starts) | the error | the step that failed (a pattern)
CASES=(
  "pixel data cut short|cut_pixels||mid-run|Surface::loadFromResource : Can't load snap_ch2.png [the picture data ends early]|Surface::decodeResource"
  "entry's compressed data damaged|damage_entry||mid-run|Assertion failed : nRead == nSize|ResourceFile::load - snap_ch2.png in misc.dat : the compressed data is damaged (incorrect data check)*"
  "reads interrupted for ever|whole_pack|pread:misc.dat:EINTR|start|Assertion failed : nRead == nSize|ResourceFile::load - *.* in misc.dat : read 0 of * bytes (Interrupted system call)*"
  "pack missing|no_pack||packs|Resource file misc.dat not found [2] (No such file or directory)|GameApp::addResourceFile - misc.dat"
  "pack's open fails|whole_pack|open:misc.dat:EIO|packs|Resource file misc.dat cannot be read (Input/output error)|GameApp::addResourceFile - misc.dat"
  "too many open files|whole_pack|open:misc.dat:EMFILE|packs|Resource file misc.dat cannot be read (Too many open files)|GameApp::addResourceFile - misc.dat"
  "third-party logo a GIF|gif_logo||start|Surface::loadFromResource : Can't load 3rdparty/3p_splash.png [not a JPG, PNG or TGA picture]|Image::load - 3p_splash"
)
TABLE="$(printf '%-32s %-8s %s' case "ended" "the step that failed")"
for CASE in "${CASES[@]}"; do
  IFS='|' read -r NAME MAKE RULES WHERE WHY STEP <<<"$CASE"
  rm -rf "$DATA"
  rm -f "$LOGO"
  "$MAKE"
  SHIMMED=()
  [ -z "$RULES" ] || SHIMMED=(LD_PRELOAD="$SHIM" FAULT_SHIM="$RULES")
  set +e
  env -u XDG_DATA_HOME HOME="$HOME_DIR" SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
    DBD_FIXED_STEP=16 DBD_INPUT_SCRIPT="$SCRIPT" "${SHIMMED[@]}" \
    timeout 300 "$GAME_DIR/$(basename "$DBD")" 2>"$ERR"
  RC=$?
  set -e

  [ "$RC" -eq 1 ] || fail "$NAME: the game ended with $RC, not 1: $(cat "$ERR")"
  if [ "$WHERE" = mid-run ]; then
    grep -q '^W: top mode TimeAttackDlg$' "$LOG" || fail "$NAME: the timed-game screen was not reached"
    # The script's third "mode" comes after the picture's first draw: the game never got there.
    [ "$(grep -c '^W: top mode ' "$LOG")" -eq 2 ] || fail "$NAME: the game went on after the damaged picture"
  else
    ! grep -q '^W: top mode ' "$LOG" || fail "$NAME: the game got to its menu"
  fi
  grep -qF "M: Error : $WHY [" "$LOG" || fail "$NAME: the log does not give the error"
  # The end of the log: the save inside the report, its closing banner, the platform's shutdown
  # (when it was started).
  if [ "$WHERE" = packs ]; then
    mapfile -t TAIL < <(tail -n 4 "$LOG")
    [ "${TAIL[0]}" = "M: Settings saved" ] && [ "${TAIL[1]}" = "$BANNER" ] &&
      [ "${TAIL[2]}" = "M: == END ==" ] && [ -z "${TAIL[3]}" ] ||
      fail "$NAME: the log does not end with the save, the banner and the end"
  else
    mapfile -t TAIL < <(tail -n 5 "$LOG")
    [ "${TAIL[0]}" = "M: Settings saved" ] && [ "${TAIL[1]}" = "$BANNER" ] &&
      [[ "${TAIL[2]}" == "S: Font cache : "* ]] && [ "${TAIL[3]}" = "M: == END ==" ] &&
      [ -z "${TAIL[4]}" ] ||
      fail "$NAME: the log does not end with the save, the banner and the end"
  fi
  mapfile -t LINES <"$ERR"
  [ "${#LINES[@]}" -eq 4 ] || fail "$NAME: standard error is not 4 lines: $(cat "$ERR")"
  [ "${LINES[0]}" = "dbd: the game ended on an error: $WHY" ] ||
    fail "$NAME: standard error does not say why the game ended: ${LINES[0]}"
  # shellcheck disable=SC2053 # STEP is a pattern
  [[ "${LINES[1]}" == "dbd: the step that failed: "$STEP ]] ||
    fail "$NAME: standard error does not name the step that failed: ${LINES[1]}"
  [ "${LINES[2]}" = "dbd: the settings are saved in $CFG" ] ||
    fail "$NAME: standard error does not say the settings are saved: ${LINES[2]}"
  [ "${LINES[3]}" = "dbd: the log $LOG tells more" ] || fail "$NAME: standard error does not name the log"
  settings="$("$DUMP" "$CFG")" || fail "$NAME: the settings file cannot be read"
  if [ "$WHERE" = mid-run ]; then
    for PAIR in "TimedDifficulty=0" "TimedScene=1" "SavedPlayerNameDefault_0=TRUE"; do
      grep -qxF "$PAIR" <<<"$settings" || fail "$NAME: the settings lack [$PAIR]: $settings"
    done
  fi
  [ -z "$(ls -A "$DATA" | grep '\.bad\|\.tmp')" ] || fail "$NAME: files left beside the settings: $(ls -A "$DATA")"
  TABLE+="$(printf '\n%-32s %-8s %s' "$NAME" "$WHERE" "${LINES[1]#dbd: the step that failed: }")"
done
echo "$TABLE"
echo "PASS: each time the game ended with 1 through its fatal-error road, the settings saved first"
