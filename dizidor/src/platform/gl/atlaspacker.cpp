/*
 * Keeps the bookkeeping of one square atlas page: a sorted list of free horizontal bands, and
 * shelves sorted by y, each with sorted free x runs and sorted taken x runs. allocate first tries
 * each existing shelf of exactly the requested height, then cuts a new band from the free bands.
 * release accepts only a run that exactly matches one handed out, gives it back to its shelf, and
 * returns the shelf's band to the page once nothing in it is taken. takeRun and giveRun serve both
 * axes: x runs within a shelf and y bands of the page.
 */
#include "platform/gl/atlaspacker.h"

#include "rir2/calltrace.h"

#include <algorithm>

// Clamped so the first free band is never empty; a size of 0 gives a 1 x 1 page.
AtlasPacker::AtlasPacker(int nSize) : m_nSize(std::max(nSize, 1)), m_nUsedArea(0)
{
    RIR_TRACE("AtlasPacker::AtlasPacker");
    m_lFreeBands.push_back(Run{0, m_nSize});
}

bool AtlasPacker::takeRun(std::vector<Run>& lRuns, int nLength, int* pnStart)
{
    // First fit: with runs {0,10},{20,64} and length 12, the first run is skipped and the second
    // becomes {32,64} with start 20.
    for (size_t i = 0; i < lRuns.size(); ++i)
    {
        Run& run = lRuns[i];
        if (run.nEnd - run.nStart < nLength)
            continue;
        *pnStart = run.nStart;
        run.nStart += nLength;
        // A run used up exactly is erased, so the list never holds empty runs.
        if (run.nStart == run.nEnd)
            lRuns.erase(lRuns.begin() + (long)i);
        return true;
    }
    return false;
}

bool AtlasPacker::giveRun(std::vector<Run>& lRuns, int nStart, int nLength)
{
    const int nEnd = nStart + nLength;
    // The first run that ends after the stretch starts.
    auto it = std::lower_bound(lRuns.begin(), lRuns.end(), nStart,
                               [](const Run& run, int n) { return run.nEnd <= n; });
    // Because runs ascend and never touch, only this run can overlap; with runs {0,10},{20,30},
    // giving 10..20 finds {20,30} and merges all three into {0,30}.
    if (it != lRuns.end() && it->nStart < nEnd)
        return false; // part of it is free already
    const bool bJoinsNext = it != lRuns.end() && it->nStart == nEnd;
    const bool bJoinsPrevious = it != lRuns.begin() && (it - 1)->nEnd == nStart;
    if (bJoinsPrevious && bJoinsNext)
    {
        (it - 1)->nEnd = it->nEnd;
        lRuns.erase(it);
    }
    else if (bJoinsPrevious)
        (it - 1)->nEnd = nEnd;
    else if (bJoinsNext)
        it->nStart = nStart;
    else
        lRuns.insert(it, Run{nStart, nEnd});
    return true;
}

bool AtlasPacker::allocate(int nWidth, int nHeight, int* pnX, int* pnY)
{
    RIR_TRACE("AtlasPacker::allocate");
    if (nWidth < 1 || nHeight < 1 || nWidth > m_nSize || nHeight > m_nSize)
        return false;
    for (Shelf& shelf : m_lShelves)
    {
        // A shorter rectangle never goes into a taller shelf, even when that shelf has room.
        if (shelf.nHeight != nHeight || !takeRun(shelf.lFree, nWidth, pnX))
            continue;
        *pnY = shelf.nY;
        const Run taken = {*pnX, *pnX + nWidth};
        // Kept sorted by start so release can find the run by binary search.
        shelf.lTaken.insert(std::lower_bound(shelf.lTaken.begin(), shelf.lTaken.end(), taken,
                                             [](const Run& a, const Run& b)
                                             { return a.nStart < b.nStart; }),
                            taken);
        m_nUsedArea += (long long)nWidth * nHeight;
        return true;
    }
    int nY = 0;
    // A new shelf takes the first band, from the top, with nHeight free rows.
    if (!takeRun(m_lFreeBands, nHeight, &nY))
        return false;
    Shelf shelf;
    shelf.nY = nY;
    shelf.nHeight = nHeight;
    shelf.lFree.push_back(Run{nWidth, m_nSize});
    // A rectangle as wide as the page leaves no free run, not an empty one at m_nSize.
    if (nWidth == m_nSize)
        shelf.lFree.clear();
    shelf.lTaken.push_back(Run{0, nWidth});
    auto at = std::lower_bound(m_lShelves.begin(), m_lShelves.end(), nY,
                               [](const Shelf& s, int n) { return s.nY < n; });
    // Inserted in y order so release's binary search finds it.
    m_lShelves.insert(at, shelf);
    *pnX = 0;
    *pnY = nY;
    m_nUsedArea += (long long)nWidth * nHeight;
    return true;
}

bool AtlasPacker::release(int nX, int nY, int nWidth, int nHeight)
{
    RIR_TRACE("AtlasPacker::release");
    if (nWidth < 1 || nX < 0 || nX + nWidth > m_nSize)
        return false;
    auto it = std::lower_bound(m_lShelves.begin(), m_lShelves.end(), nY,
                               [](const Shelf& s, int n) { return s.nY < n; });
    if (it == m_lShelves.end() || it->nY != nY || it->nHeight != nHeight)
        return false;
    // Only a place as it was given out.
    auto taken = std::lower_bound(it->lTaken.begin(), it->lTaken.end(), nX,
                                  [](const Run& run, int n) { return run.nStart < n; });
    if (taken == it->lTaken.end() || taken->nStart != nX || taken->nEnd != nX + nWidth ||
        !giveRun(it->lFree, nX, nWidth))
        return false;
    it->lTaken.erase(taken);
    m_nUsedArea -= (long long)nWidth * nHeight;
    if (it->lTaken.empty())
    {
        // Its rows rejoin the neighbouring free bands, so later shelves of any height can use
        // them.
        giveRun(m_lFreeBands, it->nY, it->nHeight);
        m_lShelves.erase(it);
    }
    return true;
}
