#!/usr/bin/env bash
# End to end: the real game on SDL's dummy drivers with a fresh home folder plays story_quit.txt
# (a 10-minute timed game that ranks and its high scores, left for the main menu; a new story
# from the menu, day 0 won, day 1 lost, "Save and quit", the lost-game scene cut short by a
# click) and checks the whole stack of screens the script wrote at each "mode": the timed-game
# screen leaves the stack when the player goes back from it, and the lost-game scene returns to
# the main menu alone. A click on the same point within the menu's 0.5 s lock opens nothing;
# one after it opens the timed-game signboard that lies there, a new timed-game screen.
#     story_quit.sh DBD_EXECUTABLE SCRIPT
set -euo pipefail
DBD="$1"
SCRIPT="$2"
source "$(dirname "$0")/e2e_lib.sh"

# A fixed seed: the timed day ends with cash, so that it ranks.
run_dbd "$DBD" "$SCRIPT" 600 DBD_FIXED_STEP=33 DBD_SEED=1

mapfile -t stacks < <(sed -n 's/^W: mode stack //p' "$LOG")
want=("TimeAttackDlg[0x1F] MenuFrame[0x03]"
      "GameStatsDlg[0x07] PlayMode[0x03] TimeAttackDlg[0x1F] MenuFrame[0x03]"
      "EditNameDlg[0x07] TimeAttackDlg[0x1F] MenuFrame[0x03]"
      "HighScoreDlg[0x1F] TimeAttackDlg[0x1E] MenuFrame[0x03]"
      "TimeAttackDlg[0x1F] MenuFrame[0x03]"
      "MenuFrame[0x03]"
      "NewGameDlg[0x07] MenuFrame[0x03]"
      "PlayMode[0x03] InterLevelMode[0x03] StoryManager[0x07] MenuFrame[0x03]"
      "GameStatsDlg[0x07] PlayMode[0x03] InterLevelMode[0x03] StoryManager[0x07] MenuFrame[0x03]"
      "InterLevelMode[0x03] StoryManager[0x07] MenuFrame[0x03]"
      "MenuFrame[0x03]"
      "TimeAttackDlg[0x1F] MenuFrame[0x03]")
[ "${#stacks[@]}" -eq "${#want[@]}" ] ||
  fail "${#stacks[@]} stacks written, want ${#want[@]}: $(printf '[%s] ' "${stacks[@]}")"
for i in "${!want[@]}"; do
  [ "${stacks[$i]}" = "${want[$i]}" ] ||
    fail "stack $((i + 1)): got [${stacks[$i]}], want [${want[$i]}]"
done
! grep -q 'Missing resource\|EXCEPTION\|not found' "$LOG" || fail "something was missing or failed"
# The timed day ranked; story day 1 was lost.
grep -q '^W: day 600\.[0-9]* s: ends: cash [1-9][0-9]*,' "$LOG" || fail "the timed day made no cash"
grep -q '^W: day 180\.[0-9]* s: ends: cash [0-9]*, time bonus 0, won 0$' "$LOG" ||
  fail "story day 1 was not lost"
echo "story quit: the lost-game scene returns to the main menu alone; passed"
