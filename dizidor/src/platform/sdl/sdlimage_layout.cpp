// SDLImage: re-laying the stored pixels (sharing, loading, a new stored area, trimming, private
// copies) and mirroring them.
#include "platform/sdl/sdlimage.h"

#include "gfx/imagelock.h"
#include "rir2/calltrace.h"
#include "rir2/exception.h"

#include <algorithm>
#include <cstring>
#include <vector>

// ---- re-laying the pixels ----------------------------------------------------------------------

void SDLImage::sharePixels(Image* pOther)
{
    // Only the store is taken: this image's surface offset, stored size and canvas stay as they
    // were, so they now address the other image's store, and this image's reference to its old
    // store is dropped.
    RIR_TRACE("SDLImage::sharePixels");
    m_pSurface = asSDLImage(pOther, "sharePixels")->m_pSurface;
}

void SDLImage::loadFromFile(const char* pszName, bool bConvert, bool bAlphaMask)
{
    RIR_TRACE("SDLImage::loadFromFile");
    // The Surface is built before setSurface runs, so a constructor that throws leaves this image
    // with its old store and geometry.
    setSurface(RIR::SmartPtr<Surface>(new Surface(pszName, bConvert, bAlphaMask)));
}

void SDLImage::setStoredArea(int x, int y, int w, int h)
{
    RIR_TRACE("SDLImage::setStoredArea");
    // A zero width or height passes this check; only negative sizes are refused.
    if (w < 0 || h < 0)
    {
        RIR::String sMessage =
            RIR::String::format("SDLImage::setStoredArea : bad size %dx%d", w, h);
        RIR_THROW(BadParmException, sMessage.c_str());
    }
    // The new store takes the format getDisplayPixelFormat gives for whether this image has alpha,
    // not the old store's format.
    SDLSurfaceHolder pNew(createSurfaceInFormat(w, h, getDisplayPixelFormat(hasAlpha())));

    // The old pixels keep their canvas places; what falls outside the new area is dropped.
    const int64_t nLeft = std::max<int64_t>(m_nCanvasX, x);
    const int64_t nTop = std::max<int64_t>(m_nCanvasY, y);
    // The overlap of the old stored area and the new one is taken in 64 bits so that x + w cannot
    // overflow; for old pixels at canvas x 10 with stored width 20 and a new area at x 15 with
    // width 30, nLeft is 15 and nRight min(30, 45) = 30, so 15 columns are read from surface x
    // m_nSurfaceX + 5 and written to new x 0.
    const int64_t nRight = std::min<int64_t>((int64_t)m_nCanvasX + m_nPhysWidth, (int64_t)x + w);
    const int64_t nBottom = std::min<int64_t>((int64_t)m_nCanvasY + m_nPhysHeight, (int64_t)y + h);
    // Without a store or an overlap nothing is copied and the new store keeps the pixels
    // createSurfaceInFormat gave it.
    if (m_pSurface && nLeft < nRight && nTop < nBottom)
        copyPixelsRaw(getSDLSurface(), pNew.get(),
                      toSDLCoord((int)(m_nSurfaceX + (nLeft - m_nCanvasX))),
                      toSDLCoord((int)(m_nSurfaceY + (nTop - m_nCanvasY))),
                      toSDLSize((int)(nRight - nLeft)), toSDLSize((int)(nBottom - nTop)),
                      toSDLCoord((int)(nLeft - x)), toSDLCoord((int)(nTop - y)));

    // The canvas size is saved first because setSDLSurface resets the canvas to the new store's
    // size.
    const int nWidth = m_nWidth;
    const int nHeight = m_nHeight;
    setSDLSurface(pNew.release());
    // The canvas is put back at the new area's origin with its old size.
    setVirtualCanvas(x, y, nWidth, nHeight);
}

void SDLImage::makePixelsOwn()
{
    RIR_TRACE("SDLImage::makePixelsOwn");
    if (!m_pSurface)
        return;
    SDL_Surface* pOld = getSDLSurface();
    // The private surface has the old surface's format and only the stored size; a zero width or
    // height skips the copy.
    SDLSurfaceHolder pNew(createSurfaceLike(pOld, m_nPhysWidth, m_nPhysHeight));
    if (m_nPhysWidth > 0 && m_nPhysHeight > 0)
        copyPixelsRaw(pOld, pNew.get(), toSDLCoord(m_nSurfaceX), toSDLCoord(m_nSurfaceY),
                      toSDLSize(m_nPhysWidth), toSDLSize(m_nPhysHeight), 0, 0);
    // Blending is set on with the Surface's alpha value; the colour key is carried over only when
    // the old surface uses one.
    SDL_SetAlpha(pNew.get(), SDL_SRCALPHA, (Uint8)m_pSurface->getAlpha());
    if (pOld->flags & SDL_SRCCOLORKEY)
        SDL_SetColorKey(pNew.get(), SDL_SRCCOLORKEY, pOld->format->colorkey);

    // A copy of part of a picture can be made again from the picture, as the picture can.
    RIR::SmartPtr<Surface> pStore(new Surface(pNew.release()));
    // The part is passed as its left, top, right and bottom edges in store coordinates: offset (8,
    // 4) with stored size 16 x 10 gives Rect(8, 4, 24, 14).
    pStore->cutFrom(*m_pSurface, Rect(m_nSurfaceX, m_nSurfaceY, m_nSurfaceX + m_nPhysWidth,
                                      m_nSurfaceY + m_nPhysHeight));

    // setSurface resets the surface offset and canvas, so the canvas place and size are saved here
    // and restored after it.
    const int nCanvasX = m_nCanvasX;
    const int nCanvasY = m_nCanvasY;
    const int nWidth = m_nWidth;
    const int nHeight = m_nHeight;
    setSurface(pStore);
    setVirtualCanvas(nCanvasX, nCanvasY, nWidth, nHeight);
}

void SDLImage::applyHorizontalFlip()
{
    RIR_TRACE("SDLImage::applyHorizontalFlip");
    if (!m_pSurface)
        return;
    {
        ImageLock lock(this);
        // An SDL pixel takes 1 to 4 bytes, which abPixel holds while two pixels trade places.
        const int nBytes = m_pLockedStore->getFormat()->BytesPerPixel;
        uint8_t abPixel[4];
        for (int y = 0; y < m_nPhysHeight; ++y)
        {
            // Rows start at m_pPixels, this image's first stored pixel, and step by the store's
            // pitch, so only the stored area is mirrored.
            uint8_t* pRow = m_pPixels + (size_t)m_nPitch * y;
            // For width 5, columns 0 and 4 and then 1 and 3 are swapped; the middle column 2
            // stays.
            for (int i = 0; i < m_nPhysWidth / 2; ++i)
            {
                uint8_t* pLeft = pRow + (size_t)nBytes * i;
                uint8_t* pRight = pRow + (size_t)nBytes * (m_nPhysWidth - 1 - i);
                std::memcpy(abPixel, pLeft, nBytes);
                std::memcpy(pLeft, pRight, nBytes);
                std::memcpy(pRight, abPixel, nBytes);
            }
        }
    }
    // The change is marked after the lock's scope has ended and the store is unlocked.
    m_pSurface->markChanged();
}

void SDLImage::applyVerticalFlip()
{
    RIR_TRACE("SDLImage::applyVerticalFlip");
    if (!m_pSurface)
        return;
    {
        ImageLock lock(this);
        const size_t nRowBytes =
            (size_t)m_pLockedStore->getFormat()->BytesPerPixel * (size_t)m_nPhysWidth;
        // One row of the stored width is buffered; for height 5, rows 0 and 4 and then 1 and 3
        // trade places and row 2 stays.
        std::vector<uint8_t> abRow(nRowBytes);
        for (int i = 0; i < m_nPhysHeight / 2; ++i)
        {
            uint8_t* pTop = m_pPixels + (size_t)m_nPitch * i;
            uint8_t* pBottom = m_pPixels + (size_t)m_nPitch * (m_nPhysHeight - 1 - i);
            std::memcpy(abRow.data(), pTop, nRowBytes);
            std::memcpy(pTop, pBottom, nRowBytes);
            std::memcpy(pBottom, abRow.data(), nRowBytes);
        }
    }
    m_pSurface->markChanged();
}
