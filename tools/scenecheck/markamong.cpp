// Mark among: a "!" standing among what its customer's head wears (markamong.h).
#include "markamong.h"

#include <algorithm>

namespace
{

// The topmost row of the head in the columns [nFrom, nTo).
int topBetween(const HeadSkyline& head, int nFrom, int nTo)
{
    int nTop = HeadSkyline::NO_HEAD;
    for (int x = nFrom; x < nTo; ++x)
        nTop = std::min(nTop, head.topAt(x));
    return nTop;
}

// How many of the columns [nFrom, nTo) the head rises in above row nRow.
int columnsAbove(const HeadSkyline& head, int nFrom, int nTo, int nRow)
{
    int nCount = 0;
    for (int x = nFrom; x < nTo; ++x)
        nCount += head.topAt(x) < nRow ? 1 : 0;
    return nCount;
}

} // namespace

std::string checkMarkAmong(const Rect& ink, const HeadSkyline& head, const std::string& sOwner)
{
    if (ink.isEmpty() || head.anTop.empty())
        return "";
    const int nHeadRight = head.nLeft + (int)head.anTop.size();
    const int nLeftTop = topBetween(head, head.nLeft, ink.left);
    const int nRightTop = topBetween(head, ink.right, nHeadRight);
    // Standing on the head (a crown under the whole of its foot) is standing over it.
    const int nUnder = columnsAbove(head, ink.left, ink.right, ink.bottom);
    if (nLeftTop >= ink.bottom || nRightTop >= ink.bottom || nUnder == ink.right - ink.left)
        return "";
    return "its foot (row " + std::to_string(ink.bottom) +
           ") stands between parts of the head of " + sOwner + " that rise past it (to row " +
           std::to_string(nLeftTop) + " on its left and " + std::to_string(nRightTop) +
           " on its right; under it in " + std::to_string(nUnder) + " of its " +
           std::to_string(ink.right - ink.left) +
           " columns): it reads as one of them, not over them";
}
