// BusyLayout: the rules of a busy moment's layout (busylayout.h).
#include "busylayout.h"

#include <algorithm>
#include <cmath>

namespace
{

std::string rectText(const Rect& r)
{
    return "(" + std::to_string(r.left) + "," + std::to_string(r.top) + ")-(" +
           std::to_string(r.right) + "," + std::to_string(r.bottom) + ")";
}

int height(const Rect& r)
{
    return r.bottom - r.top;
}

} // namespace

// Each axis gap is zero when the rectangles overlap or touch on that axis, so the result is the
// straight-line distance between their nearest edges, and 0 when they overlap; e.g. a.right 10,
// b.left 13 with the rows overlapping gives 3.0.
double rectDistance(const Rect& a, const Rect& b)
{
    const int nGapX = std::max(0, std::max(a.left - b.right, b.left - a.right));
    const int nGapY = std::max(0, std::max(a.top - b.bottom, b.top - a.bottom));
    return std::sqrt((double)nGapX * nGapX + (double)nGapY * nGapY);
}

// The face is the lower two thirds of the skin rectangle, or of the head when no skin was found;
// e.g. a head from top 30 to bottom 60 gives a face from 40 to 60.
Rect faceOf(const LayoutOwner& owner)
{
    const Rect& head = owner.skin.isEmpty() ? owner.head : owner.skin;
    return Rect(head.left, head.top + height(head) / 3, head.right, head.bottom);
}

// Positive when the ink's foot lies above the head's top, negative when the ink reaches down into
// the head.
int markGap(const Rect& ink, const LayoutOwner& owner)
{
    return owner.head.top - ink.bottom;
}

// An empty string means whole; zero counted pixels reads as "not drawn" rather than as whole.
std::string checkWhole(int nPixels, int nHidden, const Rect& ink)
{
    if (nPixels == 0)
        return "not drawn";
    if (nHidden == 0)
        return "";
    return std::to_string(nHidden) + " of its " + std::to_string(nPixels) +
           " pixels lie off the screen or under its frame (drawn at " + rectText(ink) + ")";
}

// The rules are tried in order and the first one broken is the only one reported: too far from the
// body (more than the head's height), over the face, then, for marks alone, a foot below the
// head's top third or a gap above MARK_HEAD_GAP; e.g. with a head from 30 to 60 a mark's bottom
// may not pass 40.
std::string checkMarker(const LayoutMarker& marker, const LayoutOwner& owner)
{
    if (marker.ink.isEmpty())
        return "not drawn";
    const double fGap = rectDistance(marker.ink, owner.body);
    const int nHead = height(owner.head);
    if (fGap > nHead)
        return "drawn at " + rectText(marker.ink) + ", " + std::to_string((int)fGap) +
               " pixels from " + owner.sName + " (his body " + rectText(owner.body) +
               "), farther than his head is high (" + std::to_string(nHead) + ")";
    const Rect face = faceOf(owner);
    if (marker.ink.overlaps(face))
        return "drawn at " + rectText(marker.ink) + ", over the face of " + owner.sName +
               " (his head " + rectText(owner.head) + ")";
    const Rect& head = owner.head;
    if (marker.eKind == MK_MARK && marker.ink.bottom > head.top + height(head) / 3)
        return "drawn at " + rectText(marker.ink) + ", not over the head of " + owner.sName +
               " (his head " + rectText(owner.head) + ")";
    const int nGap = markGap(marker.ink, owner);
    if (marker.eKind == MK_MARK && nGap > MARK_HEAD_GAP)
        return "drawn at " + rectText(marker.ink) + ", its foot " + std::to_string(nGap) +
               " pixels above the head of " + owner.sName + " (his head " +
               rectText(owner.head) + "), more than " + std::to_string(MARK_HEAD_GAP);
    return "";
}

// Each pair is compared once (b after a), only between order balloons; an overlapping pair yields
// one finding, named after the earlier marker.
std::vector<LayoutFinding> checkOrderOverlaps(const std::vector<LayoutMarker>& lMarkers)
{
    std::vector<LayoutFinding> lFindings;
    for (size_t a = 0; a < lMarkers.size(); ++a)
        for (size_t b = a + 1; b < lMarkers.size(); ++b)
        {
            const LayoutMarker& first = lMarkers[a];
            const LayoutMarker& second = lMarkers[b];
            if (first.eKind != MK_ORDER || second.eKind != MK_ORDER)
                continue;
            if (first.ink.overlaps(second.ink))
                lFindings.push_back({first.sName, "overlaps " + second.sName + " (" +
                                                      rectText(first.ink) + " and " +
                                                      rectText(second.ink) + ")"});
        }
    return lFindings;
}

// Gives one finding for each target whose face the balloon or the pointer covers, plus one when
// the pointer lies beside no target.
std::vector<LayoutFinding> checkTip(const std::string& sName, const Rect& pointer,
                                    const Rect& balloon, const std::vector<LayoutOwner>& lTargets)
{
    std::vector<LayoutFinding> lFindings;
    for (const LayoutOwner& person : lTargets)
    {
        const Rect face = faceOf(person);
        if (balloon.overlaps(face) || pointer.overlaps(face))
            lFindings.push_back({sName, "hides the face of " + person.sName + " (his head " +
                                            rectText(person.head) + "; the tip's balloon " +
                                            rectText(balloon) + ", its pointer " +
                                            rectText(pointer) + ")"});
    }
    bool bBeside = false;
    // A target counts as pointed at when the pointer lies within his head's height of his body.
    for (const LayoutOwner& target : lTargets)
        bBeside = bBeside || rectDistance(pointer, target.body) <= height(target.head);
    // With no targets there is nobody to point at, so no pointer finding is made.
    if (!lTargets.empty() && !bBeside)
        lFindings.push_back({sName, "points from " + rectText(pointer) + ", farther from " +
                                        lTargets.front().sName + " than his head is high"});
    return lFindings;
}
