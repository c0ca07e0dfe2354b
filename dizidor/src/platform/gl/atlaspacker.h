// AtlasPacker: where rectangles go in one square page of a texture atlas.
//
// The page is cut into shelves: horizontal bands as high as the rectangles they hold, laid from
// the top down wherever a band of the page is free. A rectangle goes into the first shelf of its
// own height with a free run wide enough, else into a new shelf. Freed rectangles give their run
// back to the shelf (joined with free neighbours); a shelf left empty gives its band back to the
// page (joined likewise), so that pictures coming and going over a long run reuse the same room.
// Rectangles of one height share shelves; the device's textures have sides of powers of two
// (plus their border), so few heights occur and little room is lost.
//
// Pure bookkeeping: no pixels, no OpenGL.
//
//     AtlasPacker packer(2048);
//     int x, y;
//     if (packer.allocate(66, 66, &x, &y)) ...   // the rectangle (x, y, 66, 66) is ours
//     packer.release(x, y, 66, 66);
//
// Main thread only.
#ifndef DIZIDOR_PLATFORM_GL_ATLASPACKER_H
#define DIZIDOR_PLATFORM_GL_ATLASPACKER_H

#include <vector>

class AtlasPacker
{
public:
    // An empty page of nSize x nSize (at least 1).
    explicit AtlasPacker(int nSize);

    int getSize() const { return m_nSize; }
    // A free place for a nWidth x nHeight rectangle (both at least 1): its top-left corner in
    // *pnX, *pnY; false, with nothing taken, when the page has no such room.
    bool allocate(int nWidth, int nHeight, int* pnX, int* pnY);
    // Gives back a rectangle that allocate gave out, with its size; anything else is ignored
    // (false).
    bool release(int nX, int nY, int nWidth, int nHeight);
    // No rectangle is taken.
    bool isEmpty() const { return m_lShelves.empty(); }
    // The area of the rectangles taken.
    long long getUsedArea() const { return m_nUsedArea; }

private:
    // A free stretch [nStart, nEnd) of one axis.
    struct Run
    {
        int nStart;
        int nEnd;
    };
    struct Shelf
    {
        int nY;
        int nHeight;
        std::vector<Run> lFree;  // ascending, never touching
        std::vector<Run> lTaken; // the places given out, ascending
    };

    // Takes nLength from the first run of lRuns long enough; its start in *pnStart.
    static bool takeRun(std::vector<Run>& lRuns, int nLength, int* pnStart);
    // Puts [nStart, nStart + nLength) back into lRuns, joined with its neighbours; false when it
    // overlaps a free run (it was not taken).
    static bool giveRun(std::vector<Run>& lRuns, int nStart, int nLength);

    int m_nSize;
    std::vector<Shelf> m_lShelves;  // ascending by y
    std::vector<Run> m_lFreeBands;  // the rows of the page no shelf holds
    long long m_nUsedArea;
};

#endif
