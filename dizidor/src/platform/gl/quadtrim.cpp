#include "platform/gl/quadtrim.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace
{

bool columnShows(const uint8_t* pTexels, int nWidth, int nHeight, int x)
{
    for (int y = 0; y < nHeight; ++y)
        if (pTexels[((size_t)y * (size_t)nWidth + (size_t)x) * 4 + 3] != 0)
            return true;
    return false;
}

bool rowShows(const uint8_t* pTexels, int nWidth, int y)
{
    const uint8_t* pRow = pTexels + (size_t)y * (size_t)nWidth * 4;
    for (int x = 0; x < nWidth; ++x)
        if (pRow[x * 4 + 3] != 0)
            return true;
    return false;
}

// Whether alpha 0 fails the alpha test "alpha FUNC reference".
bool alphaTestDropsZero(uint32_t nFunc, uint32_t nReference)
{
    switch (nFunc)
    {
    case CMP_NEVER:
    case CMP_GREATER:
        return true;
    case CMP_EQUAL:
    case CMP_GREATER_EQUAL:
        return nReference > 0;
    default:
        return false;
    }
}

// One side of the quad along one axis: the texture coordinates c0 (at the first corner) and c1
// (at the second) cut to [fLow, fHigh] of the texture. False when nothing is left.
bool cutRange(float c0, float c1, float fLow, float fHigh, float* pfNew0, float* pfNew1)
{
    const float fMin = std::min(c0, c1);
    const float fMax = std::max(c0, c1);
    const float fCutMin = std::max(fMin, fLow);
    const float fCutMax = std::min(fMax, fHigh);
    if (!(fCutMin < fCutMax))
        return false;
    *pfNew0 = c0 <= c1 ? fCutMin : fCutMax;
    *pfNew1 = c0 <= c1 ? fCutMax : fCutMin;
    return true;
}

// The position at texture coordinate c of the edge from p0 (at c0) to p1 (at c1); the ends stay
// exact.
float positionAt(float c, float c0, float c1, float p0, float p1)
{
    if (c == c0)
        return p0;
    if (c == c1)
        return p1;
    return p0 + (c - c0) / (c1 - c0) * (p1 - p0);
}

// A point of the texture in texels.
struct TexelPoint
{
    float x;
    float y;
};

// The polygon aIn (nIn corners) cut to the side of the line a x + b y = c where a x + b y >= c;
// returns the corners left, into aOut.
int clipPolygon(const TexelPoint* aIn, int nIn, float a, float b, float c, TexelPoint* aOut)
{
    int nOut = 0;
    for (int i = 0; i < nIn; ++i)
    {
        const TexelPoint& p = aIn[i];
        const TexelPoint& q = aIn[(i + 1) % nIn];
        const float fP = a * p.x + b * p.y - c;
        const float fQ = a * q.x + b * q.y - c;
        if (fP >= 0.0f)
            aOut[nOut++] = p;
        if ((fP >= 0.0f) != (fQ >= 0.0f))
        {
            const float t = fP / (fP - fQ);
            aOut[nOut++] = TexelPoint{p.x + t * (q.x - p.x), p.y + t * (q.y - p.y)};
        }
    }
    return nOut;
}

} // namespace

ShownTexels findShownTexels(const uint8_t* pTexels, int nWidth, int nHeight, bool bAlpha)
{
    ShownTexels shown = {0, 0, nWidth, nHeight};
    if (!bAlpha || !pTexels || nWidth < 1 || nHeight < 1)
        return shown;
    int nTop = 0;
    while (nTop < nHeight && !rowShows(pTexels, nWidth, nTop))
        ++nTop;
    if (nTop == nHeight)
        return ShownTexels{0, 0, 0, 0};
    int nBottom = nHeight;
    while (!rowShows(pTexels, nWidth, nBottom - 1))
        --nBottom;
    int nLeft = 0;
    while (!columnShows(pTexels, nWidth, nHeight, nLeft))
        ++nLeft;
    int nRight = nWidth;
    while (!columnShows(pTexels, nWidth, nHeight, nRight - 1))
        --nRight;
    // One texel of margin for the filter.
    shown.nLeft = std::max(0, nLeft - 1);
    shown.nTop = std::max(0, nTop - 1);
    shown.nRight = std::min(nWidth, nRight + 1);
    shown.nBottom = std::min(nHeight, nBottom + 1);

    // The least distance sum from each corner of a texel that shows. A bilinear sample at
    // (x, y) reads texels i < x + 1/2, j < y + 1/2, so a sample whose sum lies below that least
    // sum less one reads none of them; the same holds mirrored for the other corners.
    int anLeast[CORNER_COUNT] = {INT32_MAX, INT32_MAX, INT32_MAX, INT32_MAX};
    for (int y = nTop; y < nBottom; ++y)
    {
        const uint8_t* pRow = pTexels + (size_t)y * (size_t)nWidth * 4;
        int nFirst = nLeft;
        while (nFirst < nRight && pRow[nFirst * 4 + 3] == 0)
            ++nFirst;
        if (nFirst == nRight)
            continue;
        int nLast = nRight - 1;
        while (pRow[nLast * 4 + 3] == 0)
            --nLast;
        const int nFromTop = y;
        const int nFromBottom = nHeight - 1 - y;
        const int nFromRight = nWidth - 1 - nLast;
        anLeast[CORNER_TOP_LEFT] = std::min(anLeast[CORNER_TOP_LEFT], nFirst + nFromTop);
        anLeast[CORNER_TOP_RIGHT] = std::min(anLeast[CORNER_TOP_RIGHT], nFromRight + nFromTop);
        anLeast[CORNER_BOTTOM_LEFT] = std::min(anLeast[CORNER_BOTTOM_LEFT], nFirst + nFromBottom);
        anLeast[CORNER_BOTTOM_RIGHT] =
            std::min(anLeast[CORNER_BOTTOM_RIGHT], nFromRight + nFromBottom);
    }
    for (int c = 0; c < CORNER_COUNT; ++c)
        shown.anCorner[c] = std::max(0, anLeast[c] - 1);
    return shown;
}

bool allTexelsOpaque(const uint8_t* pTexels, int nWidth, int nHeight)
{
    const size_t nCount = (size_t)nWidth * (size_t)nHeight;
    for (size_t i = 0; i < nCount; ++i)
        if (pTexels[i * 4 + 3] != 0xFF)
            return false;
    return true;
}

bool transparentTexelsChangeNothing(const RenderDeviceState& state)
{
    const uint32_t* anStage = state.anStageState;
    const uint32_t nAlphaOp = anStage[TS_ALPHA_OP];
    const bool bTextureAlpha =
        (nAlphaOp == TEXOP_MODULATE &&
         (anStage[TS_ALPHA_ARG1] == TEXARG_TEXTURE || anStage[TS_ALPHA_ARG2] == TEXARG_TEXTURE)) ||
        (nAlphaOp == TEXOP_SELECT_ARG1 && anStage[TS_ALPHA_ARG1] == TEXARG_TEXTURE) ||
        (nAlphaOp == TEXOP_SELECT_ARG2 && anStage[TS_ALPHA_ARG2] == TEXARG_TEXTURE);
    if (!bTextureAlpha || anStage[TS_COLOR_OP] == TEXOP_DISABLE)
        return false;
    const uint32_t* anRender = state.anRenderState;
    if (anRender[RS_DEPTH_TEST])
        return false;
    if (anRender[RS_ALPHA_TEST] &&
        alphaTestDropsZero(anRender[RS_ALPHA_TEST_FUNC], anRender[RS_ALPHA_TEST_REF]))
        return true;
    if (!anRender[RS_BLEND])
        return false;
    const uint32_t nSrc = anRender[RS_BLEND_SRC];
    const uint32_t nDest = anRender[RS_BLEND_DEST];
    if ((nSrc != BF_SRC_ALPHA && nSrc != BF_ZERO) || (nDest != BF_ONE && nDest != BF_INV_SRC_ALPHA))
        return false;
    return !anRender[RS_STENCIL_TEST] ||
           (anRender[RS_STENCIL_OP_FAIL] == SOP_KEEP &&
            anRender[RS_STENCIL_OP_DEPTH_FAIL] == SOP_KEEP && anRender[RS_STENCIL_OP_PASS] == SOP_KEEP);
}

QuadTrim trimQuad(const RenderVertex aQuad[4], const ShownTexels& shown, int nTexWidth,
                  int nTexHeight, RenderVertex aTrimmed[4])
{
    const RenderVertex& tl = aQuad[0];
    const RenderVertex& tr = aQuad[1];
    const RenderVertex& bl = aQuad[2];
    const RenderVertex& br = aQuad[3];
    const bool bRectangle = tl.x == bl.x && tr.x == br.x && tl.y == tr.y && bl.y == br.y &&
                            tl.u == bl.u && tr.u == br.u && tl.v == tr.v && bl.v == br.v &&
                            tl.x != tr.x && tl.y != bl.y && tl.u != tr.u && tl.v != bl.v;
    const bool bUniform = tl.nColor == tr.nColor && tl.nColor == bl.nColor &&
                          tl.nColor == br.nColor && tl.z == tr.z && tl.z == bl.z && tl.z == br.z;
    if (!bRectangle || !bUniform || nTexWidth < 1 || nTexHeight < 1)
        return QUAD_UNCHANGED;
    if (shown.isEmpty())
        return QUAD_HIDDEN;
    // Sides that reach the texture's edge are not cut: clamping repeats the edge beyond it.
    const float fHuge = 1e30f;
    const float fLowU = shown.nLeft > 0 ? (float)shown.nLeft / (float)nTexWidth : -fHuge;
    const float fHighU = shown.nRight < nTexWidth ? (float)shown.nRight / (float)nTexWidth : fHuge;
    const float fLowV = shown.nTop > 0 ? (float)shown.nTop / (float)nTexHeight : -fHuge;
    const float fHighV =
        shown.nBottom < nTexHeight ? (float)shown.nBottom / (float)nTexHeight : fHuge;
    float fU0 = 0.0f;
    float fU1 = 0.0f;
    float fV0 = 0.0f;
    float fV1 = 0.0f;
    if (!cutRange(tl.u, tr.u, fLowU, fHighU, &fU0, &fU1) ||
        !cutRange(tl.v, bl.v, fLowV, fHighV, &fV0, &fV1))
        return QUAD_HIDDEN;
    if (fU0 == tl.u && fU1 == tr.u && fV0 == tl.v && fV1 == bl.v)
        return QUAD_UNCHANGED;
    const float fX0 = positionAt(fU0, tl.u, tr.u, tl.x, tr.x);
    const float fX1 = positionAt(fU1, tl.u, tr.u, tl.x, tr.x);
    const float fY0 = positionAt(fV0, tl.v, bl.v, tl.y, bl.y);
    const float fY1 = positionAt(fV1, tl.v, bl.v, tl.y, bl.y);
    for (int c = 0; c < 4; ++c)
    {
        RenderVertex& out = aTrimmed[c];
        out = aQuad[c];
        const bool bRight = (c & 1) != 0;
        const bool bBottom = (c & 2) != 0;
        out.x = bRight ? fX1 : fX0;
        out.u = bRight ? fU1 : fU0;
        out.y = bBottom ? fY1 : fY0;
        out.v = bBottom ? fV1 : fV0;
    }
    return QUAD_TRIMMED;
}

QuadTrim cutQuadCorners(const RenderVertex aQuad[4], const ShownTexels& shown, int nTexWidth,
                        int nTexHeight, RenderVertex aCut[MAX_CUT_CORNERS], int* pnCorners)
{
    const RenderVertex& tl = aQuad[0];
    const RenderVertex& tr = aQuad[1];
    const RenderVertex& bl = aQuad[2];
    const RenderVertex& br = aQuad[3];
    const bool bTexRectangle = tl.u == bl.u && tr.u == br.u && tl.v == tr.v && bl.v == br.v &&
                               tl.u != tr.u && tl.v != bl.v;
    const bool bUniform = tl.nColor == tr.nColor && tl.nColor == bl.nColor &&
                          tl.nColor == br.nColor && tl.z == tr.z && tl.z == bl.z && tl.z == br.z;
    // Within the texture: beyond its edges clamping repeats texels the corner cuts do not see.
    const bool bInside = std::min(tl.u, tr.u) >= 0.0f && std::max(tl.u, tr.u) <= 1.0f &&
                         std::min(tl.v, bl.v) >= 0.0f && std::max(tl.v, bl.v) <= 1.0f;
    // A parallelogram (to a thousandth of a pixel): positions are then an affine function of the
    // texture coordinates, the same over both of the quad's triangles.
    const bool bParallelogram = std::fabs(tl.x + br.x - tr.x - bl.x) < 1e-3f &&
                                std::fabs(tl.y + br.y - tr.y - bl.y) < 1e-3f;
    if (!bTexRectangle || !bUniform || !bInside || !bParallelogram || nTexWidth < 1 ||
        nTexHeight < 1)
        return QUAD_UNCHANGED;
    if (shown.isEmpty())
        return QUAD_HIDDEN;

    const float fW = (float)nTexWidth;
    const float fH = (float)nTexHeight;
    // The quad in texels, in fan order round it (top left, top right, bottom right, bottom
    // left), cut to the shown rectangle and then to each corner's line.
    TexelPoint aPolygon[2][MAX_CUT_CORNERS + 4];
    int nCorners = 4;
    aPolygon[0][0] = TexelPoint{tl.u * fW, tl.v * fH};
    aPolygon[0][1] = TexelPoint{tr.u * fW, tr.v * fH};
    aPolygon[0][2] = TexelPoint{br.u * fW, br.v * fH};
    aPolygon[0][3] = TexelPoint{bl.u * fW, bl.v * fH};
    const struct
    {
        float a, b, c;
    } aLines[4 + CORNER_COUNT] = {
        {1.0f, 0.0f, (float)shown.nLeft},
        {0.0f, 1.0f, (float)shown.nTop},
        {-1.0f, 0.0f, -(float)shown.nRight},
        {0.0f, -1.0f, -(float)shown.nBottom},
        {1.0f, 1.0f, (float)shown.anCorner[CORNER_TOP_LEFT]},
        {-1.0f, 1.0f, (float)shown.anCorner[CORNER_TOP_RIGHT] - fW},
        {1.0f, -1.0f, (float)shown.anCorner[CORNER_BOTTOM_LEFT] - fH},
        {-1.0f, -1.0f, (float)shown.anCorner[CORNER_BOTTOM_RIGHT] - fW - fH},
    };
    int nCurrent = 0;
    bool bCornerCut = false;
    for (int nLine = 0; nLine < 4 + CORNER_COUNT; ++nLine)
    {
        const auto& line = aLines[nLine];
        bool bAllInside = true;
        for (int i = 0; i < nCorners; ++i)
            bAllInside = bAllInside && line.a * aPolygon[nCurrent][i].x +
                                               line.b * aPolygon[nCurrent][i].y >=
                                           line.c;
        if (bAllInside)
            continue;
        const int nNext = clipPolygon(aPolygon[nCurrent], nCorners, line.a, line.b, line.c,
                                      aPolygon[1 - nCurrent]);
        nCurrent = 1 - nCurrent;
        nCorners = nNext;
        bCornerCut = bCornerCut || nLine >= 4;
        if (nCorners < 3)
            return QUAD_HIDDEN;
        if (nCorners > MAX_CUT_CORNERS)
            return QUAD_UNCHANGED;
    }
    if (!bCornerCut)
        return QUAD_UNCHANGED;

    // Positions from texture coordinates: p = tl + (u - tl.u) / (tr.u - tl.u) (tr - tl)
    // + (v - tl.v) / (bl.v - tl.v) (bl - tl).
    for (int i = 0; i < nCorners; ++i)
    {
        const float u = aPolygon[nCurrent][i].x / fW;
        const float v = aPolygon[nCurrent][i].y / fH;
        const float s = (u - tl.u) / (tr.u - tl.u);
        const float t = (v - tl.v) / (bl.v - tl.v);
        RenderVertex& out = aCut[i];
        out = tl;
        out.x = tl.x + s * (tr.x - tl.x) + t * (bl.x - tl.x);
        out.y = tl.y + s * (tr.y - tl.y) + t * (bl.y - tl.y);
        out.u = u;
        out.v = v;
    }
    *pnCorners = nCorners;
    return QUAD_TRIMMED;
}
