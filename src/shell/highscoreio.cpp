// High-score tables in the settings store (see highscoreio.h).
#include "shell/highscoreio.h"

#include "shell/appstore.h"
#include "shell/playerio.h"

#include "rir2/calltrace.h"
#include "rir2/exception.h"

#include <algorithm>
#include <charconv>

namespace
{

// The store key of one field of an entry, written into a buffer of its own: a walk through the
// table's 360 keys allocates none of them.
class EntryKey
{
public:
    // "CachedHighScore_%d_%d_%d_%d_%s" of the four numbers and the field, put together without
    // a formatter: the screens read hundreds of these for every look at the tables.
    EntryKey(int nList, int nTime, int nDifficulty, int nRank, const char* pszField)
    {
        static const char PREFIX[] = "CachedHighScore_";
        char* p = m_szKey;
        // pEnd stops one byte short of the buffer so that the terminating zero always fits.
        char* const pEnd = m_szKey + sizeof(m_szKey) - 1;
        // The prefix is copied without its terminating zero.
        p = std::copy(PREFIX, PREFIX + sizeof(PREFIX) - 1, p);
        // Each number is followed by '_'. Example: list 1, time 0, difficulty 2, rank 7 and
        // "Score" give "CachedHighScore_1_0_2_7_Score".
        for (int nNumber : {nList, nTime, nDifficulty, nRank})
        {
            p = std::to_chars(p, pEnd, nNumber).ptr;
            *p++ = '_';
        }
        // Copying stops at pEnd, so an overlong field name is cut rather than written past the
        // buffer.
        for (const char* q = pszField; *q && p < pEnd; ++q)
            *p++ = *q;
        *p = 0;
    }
    const char* c_str() const { return m_szKey; }

private:
    char m_szKey[96]; // room for four full-width ints and the longest field name
};

} // namespace

int highScoreIndex(int nList, int nTime, int nDifficulty, int nRank)
{
    RIR_ASSERT(nList >= 0 && nList < HS_LISTS);
    RIR_ASSERT(nTime >= 0 && nTime < HS_TIMES);
    RIR_ASSERT(nDifficulty >= 0 && nDifficulty < HS_DIFFICULTIES);
    RIR_ASSERT(nRank >= 0 && nRank < HS_RANKS);
    // Rank varies fastest, so the ranks of one list, time and difficulty are contiguous.
    // insertHighScore relies on this through nBase + r.
    return ((nList * HS_TIMES + nTime) * HS_DIFFICULTIES + nDifficulty) * HS_RANKS + nRank;
}

HighScoreEntry loadHighScoreEntry(int nList, int nTime, int nDifficulty, int nRank)
{
    RIR_TRACE("loadHighScoreEntry");
    // Called only for its range asserts; the index itself is not used.
    highScoreIndex(nList, nTime, nDifficulty, nRank); // the ranges
    HighScoreEntry entry;
    entry.sName =
        boundPlayerName(getStoredValue(EntryKey(nList, nTime, nDifficulty, nRank, "Name").c_str()));
    entry.nScore = RIR::String::toInt(
        getStoredValue(EntryKey(nList, nTime, nDifficulty, nRank, "Score").c_str()).c_str());
    entry.sKey = getStoredValue(EntryKey(nList, nTime, nDifficulty, nRank, "Key").c_str());
    return entry;
}

void loadHighScores(HighScoreTable& table)
{
    RIR_TRACE("loadHighScores");
    for (int l = 0; l < HS_LISTS; ++l)
        for (int t = 0; t < HS_TIMES; ++t)
            for (int d = 0; d < HS_DIFFICULTIES; ++d)
                for (int r = 0; r < HS_RANKS; ++r)
                {
                    const int i = highScoreIndex(l, t, d, r);
                    HighScoreEntry entry = loadHighScoreEntry(l, t, d, r);
                    table.sName[i] = entry.sName;
                    table.nScore[i] = entry.nScore;
                    table.sKey[i] = entry.sKey;
                }
}

void saveHighScores(const HighScoreTable& table)
{
    RIR_TRACE("saveHighScores");
    for (int l = 0; l < HS_LISTS; ++l)
        for (int t = 0; t < HS_TIMES; ++t)
            for (int d = 0; d < HS_DIFFICULTIES; ++d)
                for (int r = 0; r < HS_RANKS; ++r)
                {
                    const int i = highScoreIndex(l, t, d, r);
                    setStoredValue(EntryKey(l, t, d, r, "Name").c_str(), table.sName[i].c_str());
                    char szScore[16];
                    *std::to_chars(szScore, szScore + sizeof(szScore) - 1, (int)table.nScore[i])
                         .ptr = 0;
                    setStoredValue(EntryKey(l, t, d, r, "Score").c_str(), szScore);
                    setStoredValue(EntryKey(l, t, d, r, "Key").c_str(), table.sKey[i].c_str());
                }
}

void clearLocalHighScores()
{
    RIR_TRACE("clearLocalHighScores");
    // Only the local list is emptied, and nothing is saved here; the caller saves the store.
    for (int t = 0; t < HS_TIMES; ++t)
        for (int d = 0; d < HS_DIFFICULTIES; ++d)
            for (int r = 0; r < HS_RANKS; ++r)
            {
                setStoredValue(EntryKey(HS_LOCAL, t, d, r, "Name").c_str(), "");
                setStoredValue(EntryKey(HS_LOCAL, t, d, r, "Score").c_str(), "");
                setStoredValue(EntryKey(HS_LOCAL, t, d, r, "Key").c_str(), "");
            }
}

int insertHighScore(RIR::String sName, int nTime, int nDifficulty, int nScore)
{
    RIR_TRACE("insertHighScore");
    // Any non-zero time becomes 1, and the difficulty is clamped into range, so a bad caller value
    // still lands in a real table.
    nTime = nTime != 0 ? 1 : 0;
    if (nDifficulty < 0)
        nDifficulty = 0;
    if (nDifficulty >= HS_DIFFICULTIES)
        nDifficulty = HS_DIFFICULTIES - 1;

    HighScoreTable table;
    loadHighScores(table);
    const int nBase = highScoreIndex(HS_LOCAL, nTime, nDifficulty, 0);
    int nRank = -1;
    // Takes the first rank whose score is strictly lower, so ties stay behind older entries.
    // Example: scores 500, 400, 400, 300 and a new 400 give rank 3. No lower score returns -1, and
    // nothing is saved.
    for (int r = 0; r < HS_RANKS && nRank == -1; ++r)
        if (table.nScore[nBase + r] < nScore)
            nRank = r;
    if (nRank == -1)
        return -1;

    // Shifts from the bottom up, dropping the last entry, so that each copy reads a slot not yet
    // overwritten.
    for (int r = HS_RANKS - 1; r > nRank; --r)
    {
        table.sName[nBase + r] = table.sName[nBase + r - 1];
        table.nScore[nBase + r] = table.nScore[nBase + r - 1];
        table.sKey[nBase + r] = table.sKey[nBase + r - 1];
    }
    table.sName[nBase + nRank] = boundPlayerName(sName);
    table.nScore[nBase + nRank] = nScore;
    table.sKey[nBase + nRank] = makeTimeId();
    // The whole table is written back, online lists included, as loaded above.
    saveHighScores(table);
    return nRank;
}
