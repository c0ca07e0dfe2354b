// FigureCheck: whether a composed body holds together (figurecheck.h).
#include "figurecheck.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <map>
#include <set>

namespace
{

// A pixel belongs to the figure when its alpha is at least 128 on the 0..255 scale, so at least
// about half opaque.
const uint8_t OPAQUE = 128;
// Pieces of at most this many pixels are specks of a soft edge, not parts.
const int SPECK = 8;

// Indexed by part number, both from FigureLayer::nPart and from lBlankParts, so the order follows
// the Character part numbers.
const char* const PART_NAMES[5] = {"right arm", "left arm", "torso", "legs", "head"};

// Calls fn(x, y) for every pixel of the layer that counts as the figure's, in figure
// coordinates.
template <class Fn> void forEachOpaque(const FigureLayer& layer, const Figure& figure, Fn fn)
{
    // Only the pixel box nLeft..nRight by nTop..nBottom (ends excluded) is scanned; adding the
    // layer's offset turns picture coordinates into figure ones, e.g. a layer at nLeft 12 in a
    // figure at nLeft 10 puts picture x 3 at figure x 5.
    const PicturePixels& px = *layer.pPixels;
    const int nX0 = layer.nLeft - figure.nLeft;
    const int nY0 = layer.nTop - figure.nTop;
    for (int y = px.nTop; y < px.nBottom; ++y)
        for (int x = px.nLeft; x < px.nRight; ++x)
            if (px.alphaAt(x, y) >= OPAQUE)
                fn(x + nX0, y + nY0);
}

// A figure-sized grid of flags.
class Mask
{
public:
    // One flag byte per pixel, row by row, all cleared.
    Mask(int nWidth, int nHeight)
        : m_nWidth(nWidth), m_nHeight(nHeight), m_ab((size_t)nWidth * nHeight, 0)
    {
    }

    void add(const FigureLayer& layer, const Figure& figure)
    {
        // Layers only ever set flags, so adding several masks together their union.
        forEachOpaque(layer, figure, [this](int x, int y) { m_ab[(size_t)y * m_nWidth + x] = 1; });
    }
    bool at(int x, int y) const
    {
        // Coordinates outside the grid read as empty, which lets near() and the labelling look one
        // pixel past the edges without their own checks.
        return x >= 0 && y >= 0 && x < m_nWidth && y < m_nHeight && m_ab[(size_t)y * m_nWidth + x];
    }
    // True when the pixel or any of its eight neighbours is set, so a head meeting the torso only
    // diagonally still counts as touching.
    bool near(int x, int y) const
    {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (at(x + dx, y + dy))
                    return true;
        return false;
    }
    bool empty() const { return std::find(m_ab.begin(), m_ab.end(), 1) == m_ab.end(); }
    int width() const { return m_nWidth; }
    int height() const { return m_nHeight; }

private:
    int m_nWidth;
    int m_nHeight;
    std::vector<uint8_t> m_ab;
};

// Every message has one or two int placeholders; b defaults to 0 and an unused extra argument is
// ignored by snprintf, which also cuts a message at 159 characters.
std::string format(const char* pszFormat, int a, int b = 0)
{
    char sz[160];
    std::snprintf(sz, sizeof sz, pszFormat, a, b);
    return sz;
}

void checkHead(const Figure& figure, std::vector<std::string>* pFaults)
{
    // Shadow layers are left out; with no head layer, or a head with no opaque pixel, there is no
    // fault to report.
    Mask head(figure.nWidth, figure.nHeight);
    Mask torso(figure.nWidth, figure.nHeight);
    bool bHead = false;
    for (const FigureLayer& layer : figure.lLayers)
    {
        if (layer.bShadow)
            continue;
        if (layer.nPart == Character::PART_HEAD)
        {
            head.add(layer, figure);
            bHead = true;
        }
        else if (layer.nPart == Character::PART_TORSO)
            torso.add(layer, figure);
    }
    if (!bHead || head.empty())
        return;
    int nBottom = -1;
    int nMinX = INT_MAX;
    int nMaxX = INT_MIN;
    // Row by row, any head pixel next to a torso pixel ends the check with no fault; otherwise the
    // lowest head row and its leftmost and rightmost pixels are kept.
    for (int y = 0; y < head.height(); ++y)
        for (int x = 0; x < head.width(); ++x)
            if (head.at(x, y))
            {
                if (torso.near(x, y))
                    return;
                if (y > nBottom)
                {
                    nBottom = y;
                    nMinX = nMaxX = x;
                }
                else if (y == nBottom)
                {
                    nMinX = std::min(nMinX, x);
                    nMaxX = std::max(nMaxX, x);
                }
            }
    // The top of the torso under the head's lowest row.
    int nTorsoTop = INT_MAX;
    // For each column under the head's lowest row, the topmost torso pixel; the smallest of these
    // is taken as the torso's top there.
    for (int x = nMinX; x <= nMaxX; ++x)
        for (int y = 0; y < torso.height(); ++y)
            if (torso.at(x, y))
            {
                nTorsoTop = std::min(nTorsoTop, y);
                break;
            }
    // Three outcomes: no torso in those columns; a torso top below the head, e.g. head bottom at y
    // 20 and torso top at y 24 reports 3 px; or overlapping rows without any pixel within one of
    // the other.
    if (nTorsoTop == INT_MAX)
        pFaults->push_back("the head is beside the torso, not on it");
    else if (nTorsoTop > nBottom)
        pFaults->push_back(
            format("the head floats %d px above the torso", nTorsoTop - nBottom - 1));
    else
        pFaults->push_back(format("the head does not touch the torso (its neck is %d px below the "
                                  "torso's top)",
                                  nBottom - nTorsoTop));
}

void checkPieces(const Figure& figure, std::vector<std::string>* pFaults)
{
    const int nW = figure.nWidth;
    const int nH = figure.nHeight;
    Mask all(nW, nH);
    for (const FigureLayer& layer : figure.lLayers)
        if (!layer.bShadow)
            all.add(layer, figure);
    // Label the pieces (8-connected).
    std::vector<int> anLabel((size_t)nW * nH, 0);
    // Entry 0 stands for unlabelled, so real labels start at 1 and index anSize directly.
    std::vector<int> anSize(1, 0);
    // Each piece is filled with an explicit stack rather than recursion, so a large piece does not
    // deepen the call stack.
    std::vector<std::pair<int, int>> lStack;
    for (int y0 = 0; y0 < nH; ++y0)
        for (int x0 = 0; x0 < nW; ++x0)
        {
            if (!all.at(x0, y0) || anLabel[(size_t)y0 * nW + x0])
                continue;
            const int nLabel = (int)anSize.size();
            anSize.push_back(0);
            lStack.assign(1, {x0, y0});
            // A pixel is labelled when pushed, not when popped, so it enters the stack once and is
            // counted once in anSize.
            anLabel[(size_t)y0 * nW + x0] = nLabel;
            while (!lStack.empty())
            {
                const auto p = lStack.back();
                lStack.pop_back();
                ++anSize[nLabel];
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx)
                    {
                        const int x = p.first + dx;
                        const int y = p.second + dy;
                        if (all.at(x, y) && !anLabel[(size_t)y * nW + x])
                        {
                            anLabel[(size_t)y * nW + x] = nLabel;
                            lStack.push_back({x, y});
                        }
                    }
            }
        }
    // The largest piece is the figure's body; on a tie the lower label, whose first pixel comes
    // first row by row, wins, and nMain stays 0 only when no pixel is opaque.
    int nMain = 0;
    for (int n = 1; n < (int)anSize.size(); ++n)
        if (anSize[n] > anSize[nMain])
            nMain = n;
    if (nMain == 0)
        return;
    for (const FigureLayer& layer : figure.lLayers)
    {
        if (layer.bShadow)
            continue;
        // The pixels of the layer in pieces other than the main one, by piece.
        std::map<int, int> hAway;
        forEachOpaque(layer, figure,
                      [&](int x, int y)
                      {
                          const int nLabel = anLabel[(size_t)y * nW + x];
                          // Pixels of the main piece and of specks of at most SPECK pixels are
                          // skipped, so a layer's 9-pixel piece apart from the body is reported as
                          // 9 px.
                          if (nLabel != nMain && anSize[nLabel] > SPECK)
                              ++hAway[nLabel];
                      });
        int nAway = 0;
        for (const auto& a : hAway)
            nAway += a.second;
        // One fault per layer, naming the layer and its part, with the total over all of its
        // detached pieces.
        if (nAway > 0)
            pFaults->push_back(layer.sName + " (" + PART_NAMES[layer.nPart] +
                               "): " + format("%d px lie off the figure", nAway));
    }
}

} // namespace

std::vector<std::string> checkFigure(const Figure& figure)
{
    std::vector<std::string> lFaults;
    // Faults come in this order: blank parts, then the head, then detached pieces.
    for (int nPart : figure.lBlankParts)
        lFaults.push_back(std::string("the ") + PART_NAMES[nPart] + " shows nothing");
    checkHead(figure, &lFaults);
    checkPieces(figure, &lFaults);
    return lFaults;
}

const std::vector<std::string>& FigureChecker::check(const Figure& figure)
{
    // The key holds each layer's pixels pointer, its place relative to the figure's anchor, its
    // part and shadow flag, so the same pictures at the same relative places reuse the stored
    // result wherever the figure stands; pixels are compared by pointer, not by content.
    Key key;
    for (const FigureLayer& layer : figure.lLayers)
        key.emplace_back(layer.pPixels, layer.nLeft - figure.nAnchorX, layer.nTop - figure.nAnchorY,
                         layer.nPart, layer.bShadow);
    auto it = m_hChecked.find(key);
    if (it == m_hChecked.end())
        it = m_hChecked.emplace(key, checkFigure(figure)).first;
    return it->second;
}
