#!/usr/bin/env bash
# End to end: the real game on SDL's dummy drivers with a fresh home folder plays
# campaign_turn.txt: a new campaign from the menu, one battle day and the turn's news. Checks the
# screens it passed, that nothing was missing, every figure of the day's statistics and of the
# turn against the day's log (check_day_log.py), and the campaign stored in slot 0 after the turn.
#     campaign_turn.sh DBD_EXECUTABLE SCRIPT SETTINGSDUMP
set -euo pipefail
DBD="$1"
SCRIPT="$2"
DUMP="$3"
source "$(dirname "$0")/e2e_lib.sh"
# A fixed seed: the battle day plays as it played when the script was aimed.
run_dbd "$DBD" "$SCRIPT" 600 DBD_SEED=1

# The screens, in the order the script met them: the battle day is the play mode, whose
# statistics are closed with their Continue before the turn's news; its OK shows the map again.
modes="$(grep '^W: top mode ' "$LOG" | sed 's/^W: top mode //' | tr '\n' ' ')"
want="SplashScreen MenuFrame DlgYesNo OpponentDlg PreLevelDlg CampaignMode PlayMode GameStatsDlg TurnResults CampaignMode "
[ "$modes" = "$want" ] || fail "screens: got [$modes], want [$want]"
! grep -q 'Missing resource\|EXCEPTION\|not found' "$LOG" || fail "something was missing"

# Every figure of the day's statistics against the day's own log, and the turn against the day:
# its takings, each order's success by its cash against the price of a star, the map's tallies.
python3 "$(dirname "$0")/check_day_log.py" "$LOG" --days 1 --turns 1 ||
  fail "the day's results or the turn do not match what the day counted"

# The campaign after one turn: stored in slot 0 of the current player at turn 2 against rival 0,
# the explanation seen once.
CFG="$DATA/dbdconfig.dat"
[ -f "$CFG" ] || fail "no settings file"
settings="$("$DUMP" "$CFG")" || fail "the settings file cannot be read"
uid="$(sed -n 's/^PlayerUID=//p' <<<"$settings")"
[ -n "$uid" ] || fail "no player"
value="$(sed -n "s/^CampaignData_0_${uid}=//p" <<<"$settings")"
[ "$(wc -w <<<"$value")" -eq 82 ] || fail "slot 0 holds [$value]"
[ "$(cut -d' ' -f1-2 <<<"$value")" = "2 0" ] || fail "slot 0 is not at turn 2 against rival 0: [$value]"
grep -qxF "FirstTimeCampaign=FALSE" <<<"$settings" || fail "the explanation was not noted"
echo "campaign turn: passed"
