// BusyLayout: the rules that everything a saloon day draws keeps at a busy moment, judged from
// the screen rectangles of what is drawn.
//
// Owners are the people on the floor, each with the rectangle of his drawn body and of his head
// (hat included). What the day draws for one of them stands beside him: his "!" mark over his
// head, the balloon with his order or his insult beside it, a tip that points at him. The rules:
// - a picture is whole: none of its pixels lies off the screen or under the frame drawn over
//   the saloon (the screen's borders, the corner boards, the clock, the counter ledge); the
//   caller counts those pixels;
// - a marker (mark, order balloon, insult balloon) lies no farther from its owner's drawn body
//   than his head is high;
// - a marker hides no part of its owner's face (his bare head below its top third, where the
//   hair is; without it, his head below its top third), and a mark stands just over his head
//   (its foot no lower than his head's top third: on the crown of a hat at most; and no higher
//   than MARK_HEAD_GAP pixels above the top of his head, hat included);
// - no two order balloons overlap;
// - a tip hides the face of none of those it is about, and its pointer lies no farther from the
//   body of one of them than his head is high.
//
//     LayoutOwner owner{"customer on (2,6)", body, head};
//     std::string sProblem = checkMarker(LayoutMarker{"his balloon", ink, MK_ORDER}, owner);
#ifndef DBD_TOOLS_SCENECHECK_BUSYLAYOUT_H
#define DBD_TOOLS_SCENECHECK_BUSYLAYOUT_H

#include "gfx/rect.h"

#include <string>
#include <vector>

struct LayoutOwner
{
    std::string sName;
    Rect body; // his drawn body, head included, shadow left out
    Rect head; // hair and hat included
    Rect skin; // the bare head under hair and hat (empty when not known)
};

// The most a "!" may stand above its customer's head: its foot this many pixels over the top of
// his head (hat included) at most, so that it is plainly his.
const int MARK_HEAD_GAP = 15;

enum MarkerKind
{
    MK_MARK,  // the "!" of a customer who waits for his drink
    MK_ORDER, // the balloon of a customer asking for a drink
    MK_INSULT // the balloon of a fighter's insult
};

struct LayoutMarker
{
    std::string sName;
    Rect ink;
    MarkerKind eKind = MK_MARK;
};

struct LayoutFinding
{
    std::string sSubject;
    std::string sProblem;
};

// The gap between two rectangles in pixels: 0 when they touch or overlap, else the straight
// distance between their nearest edges.
double rectDistance(const Rect& a, const Rect& b);

// The face a marker must leave free: the bare head below its top third, else the head's.
Rect faceOf(const LayoutOwner& owner);

// The highest "!" looked at: how far its foot stood above its customer's head, and which mark
// that was.
struct MarkGapRecord
{
    bool bAny = false;
    int nLargest = 0;
    std::string sMark;

    void note(int nGap, const std::string& sWhich)
    {
        if (!bAny || nGap > nLargest)
        {
            bAny = true;
            nLargest = nGap;
            sMark = sWhich;
        }
    }
};

// How many pixels the foot of a mark drawn at ink stands above the top of the owner's head;
// negative when it lies lower.
int markGap(const Rect& ink, const LayoutOwner& owner);

// "" when a picture with nPixels visible pixels, nHidden of them off the screen or under the
// frame, is whole; else what is wrong.
std::string checkWhole(int nPixels, int nHidden, const Rect& ink);

// "" when the marker keeps the rules above towards its owner; else what is wrong.
std::string checkMarker(const LayoutMarker& marker, const LayoutOwner& owner);

// One finding for each pair of order balloons that overlap.
std::vector<LayoutFinding> checkOrderOverlaps(const std::vector<LayoutMarker>& lMarkers);

// The tip (its pointer and its balloon) about the owners lTargets: findings for every face of
// theirs it hides and for a pointer far from all of them.
std::vector<LayoutFinding> checkTip(const std::string& sName, const Rect& pointer,
                                    const Rect& balloon, const std::vector<LayoutOwner>& lTargets);

#endif
