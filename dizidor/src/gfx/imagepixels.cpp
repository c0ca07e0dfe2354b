// The pixel operations Image implements on top of its back-end operations: transparency tests,
// whole-image colour operations and alpha masks. Inside lock / unlock they go over the rows of
// bytes the back-end offers (getPixelRows), and pixel by pixel through getPixel / setPixel on a
// back-end that offers none, with the same results: they run on every back-end.
#include "gfx/image.h"

#include "gfx/imagearith.h"
#include "gfx/imageenv.h"
#include "gfx/imagefactory.h"
#include "gfx/imagelock.h"
#include "gfx/pixelrows.h"
#include "rir2/calltrace.h"
#include "rir2/exception.h"

#include <algorithm>

namespace
{

uint8_t clampToByte(int64_t nValue)
{
    return (uint8_t)(nValue < 0 ? 0 : (nValue > 255 ? 255 : nValue));
}

// The pixel at p of the rows, alpha 255 without an alpha channel.
Color readPixel(const PixelRows& rows, const uint8_t* p)
{
    return Color(p[rows.nRed], p[rows.nGreen], p[rows.nBlue],
                 rows.nAlpha >= 0 ? p[rows.nAlpha] : (uint8_t)255);
}

// Writes the colour at p; its alpha only where there is an alpha channel.
void writePixel(const PixelRows& rows, uint8_t* p, const Color& c)
{
    p[rows.nRed] = c.r;
    p[rows.nGreen] = c.g;
    p[rows.nBlue] = c.b;
    if (rows.nAlpha >= 0)
        p[rows.nAlpha] = c.a;
}

// Applies op (Color& -> bool: whether to write the pixel back) to every stored pixel of the
// locked image: over its rows of bytes when it offers them, else pixel by pixel.
template <class Op> void transformPixels(Image& image, Op op)
{
    const int nWidth = image.getPhysicalWidth();
    const int nHeight = image.getPhysicalHeight();
    PixelRows rows;
    if (image.getPixelRows(&rows))
    {
        for (int y = 0; y < nHeight; ++y)
        {
            uint8_t* p = rows.row(y);
            for (int x = 0; x < nWidth; ++x, p += rows.nBytesPerPixel)
            {
                Color c = readPixel(rows, p);
                if (op(c))
                    writePixel(rows, p, c);
            }
        }
        return;
    }
    for (int y = 0; y < nHeight; ++y)
        for (int x = 0; x < nWidth; ++x)
        {
            Color c = image.getPixel(x, y);
            if (op(c))
                image.setPixel(x, y, c);
        }
}

// Whether every pixel of the stored line from (x, y) stepping (nDx, nDy) nCount times passes
// test (Color -> bool), over the rows when the locked image offers them.
template <class Test>
bool allPixels(Image& image, int x, int y, int nDx, int nDy, int nCount, Test test)
{
    PixelRows rows;
    if (image.getPixelRows(&rows))
    {
        const uint8_t* p = rows.row(y) + (intptr_t)x * rows.nBytesPerPixel;
        const intptr_t nStep = (intptr_t)nDy * rows.nPitch + (intptr_t)nDx * rows.nBytesPerPixel;
        for (int n = 0; n < nCount; ++n, p += nStep)
            if (!test(readPixel(rows, p)))
                return false;
        return true;
    }
    for (int n = 0; n < nCount; ++n)
        if (!test(image.getPixel(x + n * nDx, y + n * nDy)))
            return false;
    return true;
}

} // namespace

// ---- transparency ------------------------------------------------------------------------------

bool Image::isPixelTransparent(int x, int y, int nAlphaThreshold) const
{
    RIR_TRACE("Image::isPixelTransparent");
    if (hasAlpha())
        return getPixel(x, y).a <= nAlphaThreshold;
    if (hasColorKey())
        return getPixel(x, y) == getColorKey();
    return false;
}

bool Image::isRowTransparent(int y, int nAlphaThreshold)
{
    RIR_TRACE("Image::isRowTransparent");
    if (y < 0 || y >= m_nPhysHeight)
        return true;
    ImageLock lock(this);
    // isPixelTransparent for each pixel, with the image's kind of transparency asked once.
    if (hasAlpha())
        return allPixels(*this, 0, y, 1, 0, m_nPhysWidth,
                         [nAlphaThreshold](const Color& c) { return c.a <= nAlphaThreshold; });
    if (hasColorKey())
    {
        const Color key = getColorKey();
        return allPixels(*this, 0, y, 1, 0, m_nPhysWidth,
                         [&key](const Color& c) { return c == key; });
    }
    return m_nPhysWidth <= 0;
}

bool Image::isColumnTransparent(int x, int nAlphaThreshold)
{
    RIR_TRACE("Image::isColumnTransparent");
    if (x < 0 || x >= m_nPhysWidth)
        return true;
    ImageLock lock(this);
    if (hasAlpha())
        return allPixels(*this, x, 0, 0, 1, m_nPhysHeight,
                         [nAlphaThreshold](const Color& c) { return c.a <= nAlphaThreshold; });
    if (hasColorKey())
    {
        const Color key = getColorKey();
        return allPixels(*this, x, 0, 0, 1, m_nPhysHeight,
                         [&key](const Color& c) { return c == key; });
    }
    return m_nPhysHeight <= 0;
}

namespace
{

// The stored pixels not transparent by isPixelTransparent with threshold 0: the first and last
// row and column holding one, in stored coordinates; left > right when there is none.
void findOpaqueBox(Image& image, int nWidth, int nHeight, int* pLeft, int* pTop, int* pRight,
                   int* pBottom)
{
    int nTop = 0;
    int nBottom = nHeight - 1;
    while (nTop <= nBottom && image.isRowTransparent(nTop, 0))
        ++nTop;
    if (nTop <= nBottom)
        while (nBottom >= nTop && image.isRowTransparent(nBottom, 0))
            --nBottom;
    int nLeft = 0;
    int nRight = nWidth - 1;
    while (nLeft <= nRight && image.isColumnTransparent(nLeft, 0))
        ++nLeft;
    if (nLeft <= nRight)
        while (nRight >= nLeft && image.isColumnTransparent(nRight, 0))
            --nRight;
    *pLeft = nLeft;
    *pTop = nTop;
    *pRight = nRight;
    *pBottom = nBottom;
}

} // namespace

void Image::autoTrim()
{
    RIR_TRACE("Image::autoTrim");
    int nLeft, nTop, nRight, nBottom;
    findOpaqueBox(*this, m_nPhysWidth, m_nPhysHeight, &nLeft, &nTop, &nRight, &nBottom);
    // The box is in stored coordinates and taken as canvas coordinates: the two agree for a
    // picture whose stored pixels start at the canvas origin, as loaded pictures do.
    setStoredArea(nLeft, nTop, std::max(nRight - nLeft + 1, 0), std::max(nBottom - nTop + 1, 0));
}

Rect Image::getDrawnRect()
{
    RIR_TRACE("Image::getDrawnRect");
    int nLeft, nTop, nRight, nBottom;
    findOpaqueBox(*this, m_nPhysWidth, m_nPhysHeight, &nLeft, &nTop, &nRight, &nBottom);
    if (nLeft > nRight || nTop > nBottom)
        return Rect();
    // A pending mirror shows stored column x at m_nPhysWidth - 1 - x (row y likewise).
    int nShownLeft = m_bHFlipPending ? m_nPhysWidth - 1 - nRight : nLeft;
    int nShownTop = m_bVFlipPending ? m_nPhysHeight - 1 - nBottom : nTop;
    const int nWidth = nRight - nLeft + 1;
    const int nHeight = nBottom - nTop + 1;
    nShownLeft += m_nCanvasX;
    nShownTop += m_nCanvasY;
    return Rect(nShownLeft, nShownTop, nShownLeft + nWidth, nShownTop + nHeight);
}

bool Image::isRowSpanTransparent(int y, int nFromX, int nToX) const
{
    RIR_TRACE("Image::isRowSpanTransparent");
    if (y < 0 || y >= m_nPhysHeight)
        return true;
    const int nFrom = std::max(nFromX, 0);
    const int nTo = std::min(nToX, (int)m_nPhysWidth);
    if (hasColorKey())
    {
        const Color key = getColorKey();
        for (int x = nFrom; x < nTo; ++x)
            if (getPixel(x, y) != key)
                return false;
        return true;
    }
    for (int x = nFrom; x < nTo; ++x)
        if (getPixel(x, y).a != 0)
            return false;
    return true;
}

bool Image::isColumnSpanTransparent(int x, int nFromY, int nToY) const
{
    RIR_TRACE("Image::isColumnSpanTransparent");
    if (x < 0 || x >= m_nPhysWidth)
        return true;
    const int nFrom = std::max(nFromY, 0);
    const int nTo = std::min(nToY, (int)m_nPhysHeight);
    if (hasColorKey())
    {
        const Color key = getColorKey();
        for (int y = nFrom; y < nTo; ++y)
            if (getPixel(x, y) != key)
                return false;
        return true;
    }
    for (int y = nFrom; y < nTo; ++y)
        if (getPixel(x, y).a != 0)
            return false;
    return true;
}

// ---- pixels by canvas coordinates --------------------------------------------------------------

Color Image::getPixelAt(int x, int y)
{
    RIR_TRACE("Image::getPixelAt");
    const int64_t nX = (int64_t)x - m_nCanvasX;
    const int64_t nY = (int64_t)y - m_nCanvasY;
    if (nX < 0 || nY < 0 || nX >= m_nPhysWidth || nY >= m_nPhysHeight)
        return Color(0, 0, 0, 255);
    ImageLock lock(this);
    return getPixel((int)nX, (int)nY);
}

void Image::setPixelAt(int x, int y, const Color& color)
{
    RIR_TRACE("Image::setPixelAt");
    const int64_t nX = (int64_t)x - m_nCanvasX;
    const int64_t nY = (int64_t)y - m_nCanvasY;
    if (nX < 0 || nY < 0 || nX >= m_nPhysWidth || nY >= m_nPhysHeight)
        return;
    ImageLock lock(this);
    setPixel((int)nX, (int)nY, color);
}

bool Image::isTransparentAt(int x, int y, int nAlphaThreshold)
{
    RIR_TRACE("Image::isTransparentAt");
    const int64_t nX = (int64_t)x - m_nCanvasX;
    const int64_t nY = (int64_t)y - m_nCanvasY;
    if (nX < 0 || nY < 0 || nX >= m_nPhysWidth || nY >= m_nPhysHeight)
        return true;
    if (!hasAlpha() && !hasColorKey())
        return false;
    ImageLock lock(this);
    return isPixelTransparent((int)nX, (int)nY, nAlphaThreshold);
}

bool Image::isTransparentAt(const Point& pt, int nAlphaThreshold)
{
    RIR_TRACE("Image::isTransparentAt");
    return isTransparentAt(truncateToInt32(pt.x), truncateToInt32(pt.y), nAlphaThreshold);
}

// ---- whole-image colour operations -------------------------------------------------------------

void Image::remapChannels(int nR, int nG, int nB)
{
    RIR_TRACE("Image::remapChannels");
    if (nR < 0 || nR > 2 || nG < 0 || nG > 2 || nB < 0 || nB > 2)
    {
        RIR::String sMessage = RIR::String::format(
            "Image::remapChannels : channel index out of range (%d, %d, %d)", nR, nG, nB);
        RIR_THROW(BadParmException, sMessage.c_str());
    }
    if (remapChannelsLater(nR, nG, nB))
        return;
    makePixelsOwnIfShared();
    {
        ImageLock lock(this);
        PixelRows rows;
        if (getPixelRows(&rows))
            remapRowChannels(rows, getPhysicalWidth(), getPhysicalHeight(), nR, nG, nB);
        else
            transformPixels(*this,
                            [nR, nG, nB](Color& c)
                            {
                                const uint8_t aChannels[3] = {c.r, c.g, c.b};
                                c.r = aChannels[nR];
                                c.g = aChannels[nG];
                                c.b = aChannels[nB];
                                return true;
                            });
    }
    notifyChannelsRemapped(nR, nG, nB);
}

void Image::multiplyColor(const Color& tint)
{
    RIR_TRACE("Image::multiplyColor");
    makePixelsOwnIfShared();
    {
        ImageLock lock(this);
        transformPixels(*this,
                        [&tint](Color& c)
                        {
                            c.r = (uint8_t)(c.r * tint.r >> 8);
                            c.g = (uint8_t)(c.g * tint.g >> 8);
                            c.b = (uint8_t)(c.b * tint.b >> 8);
                            return true;
                        });
    }
    notifyChanged();
}

void Image::recolor(const Color& color)
{
    RIR_TRACE("Image::recolor");
    makePixelsOwnIfShared();
    {
        ImageLock lock(this);
        PixelRows rows;
        if (getPixelRows(&rows))
            paintRowColor(rows, getPhysicalWidth(), getPhysicalHeight(), color.r, color.g, color.b);
        else
            transformPixels(*this,
                            [&color](Color& c)
                            {
                                c.r = color.r;
                                c.g = color.g;
                                c.b = color.b;
                                return true;
                            });
    }
    notifyChanged();
}

void Image::multiplyAlpha(int nFactor)
{
    RIR_TRACE("Image::multiplyAlpha");
    if (nFactor == 255)
        return;
    makePixelsOwnIfShared();
    {
        ImageLock lock(this);
        transformPixels(*this,
                        [nFactor](Color& c)
                        {
                            if (c.a == 0)
                                return false;
                            // A factor outside 0 .. 255 would carry the product out of the alpha
                            // byte.
                            const int64_t nProduct = (int64_t)c.a * nFactor;
                            c.a = clampToByte(nProduct < 0 ? 0 : nProduct >> 8);
                            return true;
                        });
    }
    notifyChanged();
}

void Image::applyAlphaMask(Image* pMask, int nMode)
{
    RIR_TRACE("Image::applyAlphaMask");
    RIR_ASSERT(pMask);
    // Both images are addressed by canvas position, so both need their pixels where their
    // geometry says: mirrored by their pending flips, and this one private before it changes.
    applyPendingChanges();
    if (pMask != this)
        pMask->applyPendingChanges();
    if (!hasAlpha())
        toDisplayFormatAlpha();

    // The canvas points where both images have stored pixels.
    const int64_t nLeft = std::max<int64_t>(m_nCanvasX, pMask->m_nCanvasX);
    const int64_t nTop = std::max<int64_t>(m_nCanvasY, pMask->m_nCanvasY);
    const int64_t nRight = std::min<int64_t>((int64_t)m_nCanvasX + m_nPhysWidth,
                                             (int64_t)pMask->m_nCanvasX + pMask->m_nPhysWidth);
    const int64_t nBottom = std::min<int64_t>((int64_t)m_nCanvasY + m_nPhysHeight,
                                              (int64_t)pMask->m_nCanvasY + pMask->m_nPhysHeight);
    if (nMode == 0 || nMode == 1)
    {
        ImageLock lock(this);
        ImageLock maskLock(pMask != this ? pMask : nullptr);
        const bool bMaskAlpha = pMask->hasAlpha();
        PixelRows rows;
        PixelRows maskRows;
        // This image has an alpha channel now; the mask's value is its alpha or its red.
        if (getPixelRows(&rows) && rows.nAlpha >= 0 && pMask->getPixelRows(&maskRows) &&
            (!bMaskAlpha || maskRows.nAlpha >= 0))
        {
            const int nMaskByte = bMaskAlpha ? maskRows.nAlpha : maskRows.nRed;
            for (int64_t y = nTop; y < nBottom; ++y)
            {
                const uint8_t* pM = maskRows.row((int)(y - pMask->m_nCanvasY)) +
                                    (intptr_t)(nLeft - pMask->m_nCanvasX) * maskRows.nBytesPerPixel;
                uint8_t* p = rows.row((int)(y - m_nCanvasY)) +
                             (intptr_t)(nLeft - m_nCanvasX) * rows.nBytesPerPixel;
                for (int64_t x = nLeft; x < nRight;
                     ++x, pM += maskRows.nBytesPerPixel, p += rows.nBytesPerPixel)
                {
                    const int nValue = pM[nMaskByte];
                    p[rows.nAlpha] =
                        (uint8_t)(nMode == 0 ? nValue : (p[rows.nAlpha] * nValue) >> 8);
                }
            }
        }
        else
        {
            for (int64_t y = nTop; y < nBottom; ++y)
                for (int64_t x = nLeft; x < nRight; ++x)
                {
                    const Color m = pMask->getPixel((int)(x - pMask->m_nCanvasX),
                                                    (int)(y - pMask->m_nCanvasY));
                    const int nValue = bMaskAlpha ? m.a : m.r;
                    const int nX = (int)(x - m_nCanvasX);
                    const int nY = (int)(y - m_nCanvasY);
                    Color c = getPixel(nX, nY);
                    c.a = (uint8_t)(nMode == 0 ? nValue : (c.a * nValue) >> 8);
                    setPixel(nX, nY, c);
                }
        }
    }
    onChanged();
    // The pixels differ from what the picture's resource would give: the back-end must keep and
    // re-upload them.
    notifyChanged();
}

RIR::SmartPtr<Image> Image::createAlphaImage()
{
    RIR_TRACE("Image::createAlphaImage");
    ImageFactory* pFactory = getImageEnvironment()->getImageFactory();
    RIR::SmartPtr<Image> pAlpha = pFactory->createBlank(m_nPhysWidth, m_nPhysHeight, true);
    RIR_ASSERT(pAlpha);
    ImageLock lock(this);
    ImageLock alphaLock(pAlpha.get());
    PixelRows rows;
    PixelRows alphaRows;
    if (getPixelRows(&rows) && pAlpha->getPixelRows(&alphaRows))
    {
        for (int y = 0; y < m_nPhysHeight; ++y)
        {
            const uint8_t* p = rows.row(y);
            uint8_t* pTo = alphaRows.row(y);
            for (int x = 0; x < m_nPhysWidth;
                 ++x, p += rows.nBytesPerPixel, pTo += alphaRows.nBytesPerPixel)
            {
                const uint8_t a = rows.nAlpha >= 0 ? p[rows.nAlpha] : (uint8_t)255;
                writePixel(alphaRows, pTo, Color(a, a, a, 255));
            }
        }
        return pAlpha;
    }
    for (int y = 0; y < m_nPhysHeight; ++y)
        for (int x = 0; x < m_nPhysWidth; ++x)
        {
            const uint8_t a = getPixel(x, y).a;
            pAlpha->setPixel(x, y, Color(a, a, a, 255));
        }
    return pAlpha;
}
