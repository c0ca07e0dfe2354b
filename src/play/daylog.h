// The day's log: what a saloon day counted, written to the game's log as it happens, so that the
// figures its results show can be checked against it afterwards (the end-to-end tests do).
//
// Every line starts with "W: day " and the level time in seconds:
//     W: day 0.00 s: starts: ST level 1, difficulty 1, 180 s, goal 1500, takings so far 410
//     W: day 42.17 s: drinks served 12
//     W: day 42.50 s: cash +110 = 1340
//     W: day 163.40 s: closes (goal reached), 16 s left
//     W: day 170.20 s: ends: cash 1500, time bonus 160, won 1
// A counter line gives the counter's new value (its name from dayStatName); a cash line the
// change and the new cash. Main thread only.
#ifndef DBD_PLAY_DAYLOG_H
#define DBD_PLAY_DAYLOG_H

class DifficultyManager;
struct GameResults;

// The name of day counter nIndex (a LevelStat, 0..8) in the log; "counter" for any other.
const char* dayStatName(int nIndex);

void logDayStart(const DifficultyManager& rules, int nScoreTotal);
void logDayStat(float fElapsed, int nIndex, int nValue);
void logDayCash(float fElapsed, int nAmount, int nCash);
// bGoal: the story's goal closed the day, else the time ran out; nLeft: whole seconds left.
void logDayClosing(float fElapsed, bool bGoal, int nLeft);
void logDayEnd(float fElapsed, const GameResults& results);

#endif
