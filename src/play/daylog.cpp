// The day's log (play/daylog.h).
#include "play/daylog.h"

#include "level/diffmanager.h"
#include "level/gameresults.h"
#include "shell/levelstats.h"

#include "app/log.h"

namespace
{

// Indexed by the counter's number, so this order must follow the LevelStat values; there must be
// exactly STAT_COUNT names.
const char* const s_apszStatNames[STAT_COUNT] = {
    "drinks served",      "customers",      "unhappy customers",
    "fights not stopped", "fights stopped", "thieves",
    "thieves expelled",   "wanted men",     "wanted men caught"};

} // namespace

const char* dayStatName(int nIndex)
{
    // Any index outside 0..STAT_COUNT-1 gets the general word instead of reading past the table.
    if (nIndex < 0 || nIndex >= STAT_COUNT)
        return "counter";
    return s_apszStatNames[nIndex];
}

void logDayStart(const DifficultyManager& rules, int nScoreTotal)
{
    logPrintf("W: day 0.00 s: starts: %s level %d, difficulty %d, %d s, goal %d, "
              "takings so far %d\n",
              gameTypeShortName(rules.getGameType()), rules.getLevel(), rules.getDifficulty(),
              rules.getLevelLength(), rules.getCashGoal(), nScoreTotal);
}

void logDayStat(float fElapsed, int nIndex, int nValue)
{
    logPrintf("W: day %.2f s: %s %d\n", fElapsed, dayStatName(nIndex), nValue);
}

void logDayCash(float fElapsed, int nAmount, int nCash)
{
    // %+d always prints the sign of the change, e.g. "+110" or "-20".
    logPrintf("W: day %.2f s: cash %+d = %d\n", fElapsed, nAmount, nCash);
}

void logDayClosing(float fElapsed, bool bGoal, int nLeft)
{
    logPrintf("W: day %.2f s: closes (%s), %d s left\n", fElapsed,
              bGoal ? "goal reached" : "time up", nLeft);
}

void logDayEnd(float fElapsed, const GameResults& results)
{
    // Won is written as 1 or 0 so the tests can read it as a number.
    logPrintf("W: day %.2f s: ends: cash %d, time bonus %d, won %d\n", fElapsed, results.nCash,
              results.nTimeBonus, results.bWon ? 1 : 0);
}
