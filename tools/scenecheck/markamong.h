// Mark among: whether a waiting customer's "!" stands over what his head wears or among it.
//
// A "!" stands over his head: above his hair, on the crown of his hat. Where parts of his head
// rise past its foot on its left and on its right but not under the whole of its foot (a pair of
// feelers, the two points of a hat), the "!" stands between them and reads as one more of them,
// not as his mark.
// His head is taken as its skyline: the topmost drawn row of his head (hair, hat and all it
// wears) in each column.
//
//     HeadSkyline sky = headSkylineOf(picture, *pCustomer, markInk.bottom);    // ownerink.h
//     std::string sProblem = checkMarkAmong(markInk, sky, "the customer on (2,6)");
#ifndef DBD_TOOLS_SCENECHECK_MARKAMONG_H
#define DBD_TOOLS_SCENECHECK_MARKAMONG_H

#include "gfx/rect.h"

#include <string>
#include <vector>

struct HeadSkyline
{
    int nLeft = 0;          // the screen column of anTop[0]
    std::vector<int> anTop; // per column: the topmost row drawn, NO_HEAD where none is
    static constexpr int NO_HEAD = 1 << 30;

    // The topmost row drawn in the screen column; NO_HEAD off the head.
    int topAt(int x) const
    {
        const int n = x - nLeft;
        return n >= 0 && n < (int)anTop.size() ? anTop[n] : NO_HEAD;
    }
};

// "" unless the mark drawn at ink stands among the parts of the head (named sOwner) that rise
// past its foot: some on its left and some on its right, and not in every column of its own.
std::string checkMarkAmong(const Rect& ink, const HeadSkyline& head, const std::string& sOwner);

#endif
