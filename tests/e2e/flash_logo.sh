#!/usr/bin/env bash
# End to end: the real game's splash screen plays a Flash logo movie through the game's own Flash
# logo player. A small SWF movie (400 x 300, a sea-green background, 40 frames at 10 per second)
# is made here and handed to the splash by flash_logo.txt; the splash must stay for the movie's
# timeline and then give way to the intro, without a failure in the log. With an X display
# (DBD_GL_DISPLAY, as the test command provides, or DISPLAY) the run is in a window and the
# screenshot taken during the movie must show its background in the movie's corner.
#     flash_logo.sh DBD_EXECUTABLE SCRIPT
set -euo pipefail
DBD="$1"
SCRIPT="$2"
source "$(dirname "$0")/e2e_lib.sh"

WORK="$HOME_DIR/flash"
mkdir -p "$WORK"
MOVIE="$WORK/logo.flv"
/usr/bin/python3 - "$MOVIE" <<'PY'
import struct, sys
def tag(code, body=b""):
    return struct.pack("<H", (code << 6) | len(body)) + body
# Frame RECT: Nbits 15, Xmin 0, Xmax 400 px, Ymin 0, Ymax 300 px (in twips), padded to bytes.
bits = "{:05b}".format(15) + "".join("{:015b}".format(v) for v in (0, 400 * 20, 0, 300 * 20))
bits += "0" * (-len(bits) % 8)
rect = bytes(int(bits[i:i + 8], 2) for i in range(0, len(bits), 8))
frames = 40
body = rect + struct.pack("<BBH", 0, 10, frames) + tag(9, bytes((0x2E, 0x8B, 0x57)))
body += tag(1) * frames + tag(0)
with open(sys.argv[1], "wb") as f:
    f.write(b"FWS" + bytes((6,)) + struct.pack("<I", len(body) + 8) + body)
PY

SHOTS="$WORK/shots"
mkdir -p "$SHOTS"
script="$WORK/flash_logo.txt"
sed -e "s|@MOVIE@|$MOVIE|g" -e "s|@SHOTS@|$SHOTS|g" "$SCRIPT" >"$script"
X_DISPLAY="${DBD_GL_DISPLAY:-${DISPLAY:-}}"
video=(SDL_VIDEODRIVER=dummy)
if [ -n "$X_DISPLAY" ]; then
  video=(SDL_VIDEODRIVER=x11 DISPLAY="$X_DISPLAY" LIBGL_ALWAYS_SOFTWARE=1)
fi
run_dbd "$DBD" "$script" 600 "${video[@]}"

modes="$(top_modes)"
[ "$modes" = "SplashScreen IntroMode " ] || fail "screens: got [$modes], want [SplashScreen IntroMode ]"
! grep -q 'No Flash player\|EXCEPTION\|not found\|no splash screen' "$LOG" ||
  fail "the movie did not play"
tail -2 "$LOG" | head -1 | grep -qx 'M: == END ==' || fail "the log does not end with END"
if [ "${video[0]}" != SDL_VIDEODRIVER=dummy ]; then
  SHOT="$SHOTS/flash_logo.png"
  [ -f "$SHOT" ] || fail "no screenshot during the movie"
  pixel="$(convert "$SHOT" -format '%[fx:int(255*p{20,20}.r)],%[fx:int(255*p{20,20}.g)],%[fx:int(255*p{20,20}.b)]' info:)"
  [ "$pixel" = "46,139,87" ] || fail "the movie's corner shows $pixel, not its background 46,139,87"
fi
echo "flash logo: passed"
