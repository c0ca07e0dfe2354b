#!/usr/bin/env bash
# End to end: the real game on SDL's dummy drivers, started with a settings file whose player
# names and high-score names are 100000 characters long, plays hostile_names.txt against a
# loopback high-score service whose well-formed reply carries names of 3000 and 100000
# characters. Every screen opens, the day starts, nothing fails, the settings file is not set
# aside, and the names the game writes are cut to the 16 characters a player can type (a saved
# name the game did not write again stays as it was).
#     hostile_names.sh DBD_EXECUTABLE SCRIPT SETTINGSDUMP
set -euo pipefail
DBD="$1"
SCRIPT="$2"
DUMP="$3"
source "$(dirname "$0")/e2e_lib.sh"

SERVER_PID=""
trap '[ -z "$SERVER_PID" ] || kill "$SERVER_PID" 2>/dev/null; rm -rf "$HOME_DIR"' EXIT

# The service: one reply for every request, on a free loopback port.
REPLY="$HOME_DIR/reply.txt"
PORT_FILE="$HOME_DIR/port"
python3 - "$REPLY" <<'PY'
import sys
lines = ['DustbowlDollyHighScores']
for t in range(2):
    for d in range(3):
        for r in range(10):
            name = ('Bartholomew' * 300)[:3000] if r % 2 == 0 else 'W' * 3000
            if (t, d, r) == (0, 1, 1):
                name = 'X' * 100000
            lines.append('%s_!#!_%d_!#!_K%d%d%d' % (name, 9000 - r, t, d, r))
        lines.append('---')
lines.append('===')
open(sys.argv[1], 'w').write('\n'.join(lines) + '\n')
PY
python3 - "$REPLY" "$PORT_FILE" <<'PY' &
import http.server, sys
body = open(sys.argv[1], 'rb').read()
class Reply(http.server.BaseHTTPRequestHandler):
    def do_GET(self):
        self.send_response(200)
        self.send_header('Content-Length', str(len(body)))
        self.end_headers()
        self.wfile.write(body)
    def log_message(self, *args):
        pass
server = http.server.HTTPServer(('127.0.0.1', 0), Reply)
open(sys.argv[2], 'w').write(str(server.server_address[1]))
server.serve_forever()
PY
SERVER_PID=$!
for _ in $(seq 1 100); do
  [ -s "$PORT_FILE" ] && break
  sleep 0.1
done
[ -s "$PORT_FILE" ] || fail "the loopback service did not start"
PORT="$(cat "$PORT_FILE")"

# The settings file: a current player, two saved players and a local table with huge names.
CFG="$DATA/dbdconfig.dat"
mkdir -p "$DATA"
HUGE="$(printf 'Bartholomew%.0s' $(seq 1 9100) | head -c 100000)"
WIDE="$(printf 'W%.0s' $(seq 1 100000))"
{
  echo "PlayerName=$HUGE"
  echo "PlayerUID=0000000100000000"
  echo "SavedPlayerName_0=$HUGE"
  echo "SavedPlayerUID_0=0000000100000000"
  echo "SavedPlayerNameDefault_0=FALSE"
  echo "SavedPlayerName_1=$WIDE"
  echo "SavedPlayerUID_1=0000000200000000"
  echo "SavedPlayerNameDefault_1=FALSE"
  echo "ShowStoryModeWarning=FALSE"
  echo "HighscoreURL=http://127.0.0.1:$PORT/dbd_highscore.php"
  for r in 0 1 2 3 4 5 6 7 8 9; do
    echo "CachedHighScore_0_0_1_${r}_Name=$WIDE"
    echo "CachedHighScore_0_0_1_${r}_Score=$((100 - r))"
    echo "CachedHighScore_0_0_1_${r}_Key=K$r"
  done
} | "$DUMP" --load "$CFG" || fail "the settings file could not be written"

run_dbd "$DBD" "$SCRIPT" 300 NO_PROXY=127.0.0.1 no_proxy=127.0.0.1

modes="$(top_modes)"
want="MenuFrame PlayerDlg MenuFrame TimeAttackDlg HighScoreDlg HighScoreDlg PlayMode PlayMode "
[ "$modes" = "$want" ] || fail "screens: got [$modes], want [$want]"
grep -q '^W: Download done' "$LOG" || fail "the reply never came in"
! grep -q 'EXCEPTION' "$LOG" || fail "something failed"
[ ! -e "$CFG.bad" ] || fail "the settings file was set aside"

settings="$("$DUMP" "$CFG")" || fail "the settings file cannot be read"
W16="WWWWWWWWWWWWWWWW"
for pair in "PlayerName=$W16" "PlayerUID=0000000200000000" "SavedPlayerName_1=$WIDE" \
            "CachedHighScore_1_0_1_0_Name=BartholomewBarth" \
            "CachedHighScore_1_0_1_1_Name=XXXXXXXXXXXXXXXX" \
            "CachedHighScore_1_0_1_1_Score=8999" "CachedHighScore_0_0_1_0_Score=100"; do
  grep -qxF "$pair" <<<"$settings" || fail "settings lack $pair"
done
echo "hostile names: passed"
