// ScreenPicture: a mode's screen drawn in software (screenpicture.h).
#include "screenpicture.h"

#include "app/pngwriter.h"
#include "gfx/animsprite.h"

#include "rir2/calltrace.h"
#include "rir2/exception.h"
#include "rir2/list_impl.h"

#include <algorithm>
#include <cmath>
#include <fstream>

// Wraps the single mode in a one-element list with no filter, so every visible sprite that has a
// picture is drawn.
ScreenPicture::ScreenPicture(FigurePixels& pixels, GameMode& screen)
    : ScreenPicture(pixels, std::vector<GameMode*>{&screen})
{
}

// The picture starts all black (800 × 600 × 3 zero bytes) and every pixel's top index starts at
// -1, so topAt answers null wherever no sprite ends up covering.
ScreenPicture::ScreenPicture(FigurePixels& pixels, const std::vector<GameMode*>& lScreens,
                             const std::function<bool(Sprite*)>& fDrawn)
    : m_pixels(pixels), m_abRgb((size_t)WIDTH * HEIGHT * 3, 0), m_anTop((size_t)WIDTH * HEIGHT, -1)
{
    RIR_TRACE("ScreenPicture::ScreenPicture");
    // Each mode draws onto the same buffers in list order, so a later mode's sprites blend over an
    // earlier one's and take over its covered pixels.
    for (GameMode* pScreen : lScreens)
        drawScreen(*pScreen, fDrawn);
}

void ScreenPicture::drawScreen(GameMode& screen, const std::function<bool(Sprite*)>& fDrawn)
{
    const RIR::List<RIR::SmartPtr<Sprite>> lSprites = screen.getSprites();
    for (int n = 0; n < lSprites.getLength(); ++n)
    {
        Sprite* pSprite = lSprites.get(n).get();
        // A hidden sprite, one without an image, or one the filter refuses never gets an index, so
        // m_lDrawn holds only sprites that reached draw.
        if (!pSprite->isVisible() || !pSprite->getImage() || (fDrawn && !fDrawn(pSprite)))
            continue;
        // The index is read before push_back, so it equals the sprite's position in m_lDrawn,
        // which is what m_anTop stores and topAt looks up.
        const int nIndex = (int)m_lDrawn.size();
        m_lDrawn.push_back(pSprite);
        m_hIndex[pSprite] = nIndex;
        draw(*pSprite, nIndex);
    }
}

bool ScreenPicture::localInk(Sprite& sprite, const PicturePixels** ppPixels)
{
    if (!sprite.isVisible() || !sprite.getImage())
        return false;
    // The pointer is set even for a blank picture, but callers only read it when true is returned.
    const PicturePixels& px = m_pixels.pixelsOf(sprite.getImage());
    *ppPixels = &px;
    return !px.isBlank();
}

Rect ScreenPicture::inkOf(Sprite& sprite)
{
    const PicturePixels* pPx = nullptr;
    if (!localInk(sprite, &pPx))
        return Rect();
    // The four corners of the visible rectangle, turned and scaled as the sprite draws them.
    const float afX[2] = {(float)pPx->nLeft, (float)pPx->nRight};
    const float afY[2] = {(float)pPx->nTop, (float)pPx->nBottom};
    // The extremes start far outside any screen, so the first corner replaces all four.
    float fLeft = 1e9f, fTop = 1e9f, fRight = -1e9f, fBottom = -1e9f;
    for (float fX : afX)
        for (float fY : afY)
        {
            // A turned sprite's screen box is the bounding box of all four mapped corners, not
            // only two opposite ones.
            const Point p = sprite.localToScreen(Point(fX, fY));
            fLeft = std::min(fLeft, p.x);
            fTop = std::min(fTop, p.y);
            fRight = std::max(fRight, p.x);
            fBottom = std::max(fBottom, p.y);
        }
    // Flooring the low edges and ceiling the high ones keeps partly touched pixels inside; corners
    // at x 10.3 and 49.6 give left 10 and right 50.
    return Rect((int)std::floor(fLeft), (int)std::floor(fTop), (int)std::ceil(fRight),
                (int)std::ceil(fBottom));
}

bool ScreenPicture::covers(Sprite& sprite, int nX, int nY, int nMinAlpha)
{
    const PicturePixels* pPx = nullptr;
    if (!localInk(sprite, &pPx))
        return false;
    // The screen point is mapped back into the picture and floored, so a local x of 3.7 reads
    // pixel column 3.
    const Point local = sprite.screenToLocal(Point((float)nX, (float)nY));
    const int lx = (int)std::floor(local.x);
    const int ly = (int)std::floor(local.y);
    if (lx < pPx->nLeft || ly < pPx->nTop || lx >= pPx->nRight || ly >= pPx->nBottom)
        return false;
    // Opacity combines the sprite's alpha with its tint's alpha; alpha 1.0 and tint alpha 128
    // roughly halve every stored alpha.
    const float fAlpha = sprite.getAlpha() * (float)sprite.getColor().a / 255.0f;
    // An additive sprite never covers, matching draw, which never records one as a pixel's top.
    // The +0.5 rounds: stored alpha 255 at half opacity gives 127.5 + 0.5 = 128, which meets
    // COVERING_ALPHA.
    return sprite.getBlendMode() != SBM_ADDITIVE &&
           pPx->alphaAt(lx, ly) * fAlpha + 0.5f >= nMinAlpha;
}

void ScreenPicture::eachCovered(Sprite& sprite, const Rect& area, int nMinAlpha,
                                const std::function<void(int, int)>& fEach)
{
    const PicturePixels* pPx = nullptr;
    if (!localInk(sprite, &pPx) || sprite.getBlendMode() == SBM_ADDITIVE)
        return;
    const float fAlpha = sprite.getAlpha() * (float)sprite.getColor().a / 255.0f;
    // The sprite places its picture by a turn, a scale and a shift: a step of one pixel on the
    // screen is the same step in the picture everywhere.
    const Point origin = sprite.screenToLocal(Point((float)area.left, (float)area.top));
    // Because the mapping is a turn, a scale and a shift, each pixel's local point is the origin
    // plus whole steps along x and y, so screenToLocal is called three times instead of once per
    // pixel.
    const Point stepX = sprite.screenToLocal(Point((float)area.left + 1, (float)area.top)) - origin;
    const Point stepY = sprite.screenToLocal(Point((float)area.left, (float)area.top + 1)) - origin;
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x)
        {
            const float fDX = (float)(x - area.left);
            const float fDY = (float)(y - area.top);
            const int lx = (int)std::floor(origin.x + stepX.x * fDX + stepY.x * fDY);
            const int ly = (int)std::floor(origin.y + stepX.y * fDX + stepY.y * fDY);
            // The bounds and threshold test match covers, so both answer alike for the same pixel.
            if (lx >= pPx->nLeft && ly >= pPx->nTop && lx < pPx->nRight && ly < pPx->nBottom &&
                pPx->alphaAt(lx, ly) * fAlpha + 0.5f >= nMinAlpha)
                fEach(x, y);
        }
}

Sprite* ScreenPicture::topAt(int nX, int nY) const
{
    // Points off the screen answer null instead of reading past the buffer.
    if (nX < 0 || nY < 0 || nX >= WIDTH || nY >= HEIGHT)
        return nullptr;
    const int nIndex = m_anTop[(size_t)nY * WIDTH + nX];
    return nIndex < 0 ? nullptr : m_lDrawn[nIndex];
}

int ScreenPicture::drawIndexOf(Sprite* pSprite) const
{
    auto it = m_hIndex.find(pSprite);
    // -1 for a sprite that was filtered out, hidden, without an image, or on none of the screens.
    return it == m_hIndex.end() ? -1 : it->second;
}

void ScreenPicture::draw(Sprite& sprite, int nIndex)
{
    const PicturePixels* pPx = nullptr;
    if (!localInk(sprite, &pPx))
        return;
    const PicturePixels& px = *pPx;
    const Color tint = sprite.getColor();
    const float fAlpha = sprite.getAlpha() * (float)tint.a / 255.0f;
    const bool bAdditive = sprite.getBlendMode() == SBM_ADDITIVE;
    // Only the ink rectangle, clipped to the screen, is scanned; pixels off the screen are neither
    // drawn nor covered.
    const Rect ink = inkOf(sprite);
    const int nX0 = std::max(0, (int)ink.left);
    const int nY0 = std::max(0, (int)ink.top);
    const int nX1 = std::min(WIDTH, (int)ink.right);
    const int nY1 = std::min(HEIGHT, (int)ink.bottom);
    const int anTint[3] = {tint.r, tint.g, tint.b};
    for (int y = nY0; y < nY1; ++y)
        for (int x = nX0; x < nX1; ++x)
        {
            const Point local = sprite.screenToLocal(Point((float)x, (float)y));
            const int lx = (int)std::floor(local.x);
            const int ly = (int)std::floor(local.y);
            if (lx < px.nLeft || ly < px.nTop || lx >= px.nRight || ly >= px.nBottom)
                continue;
            // A pixel whose scaled alpha rounds to zero changes nothing and is skipped.
            const int nAlpha = (int)(px.alphaAt(lx, ly) * fAlpha + 0.5f);
            if (nAlpha <= 0)
                continue;
            const uint8_t* pSrc = px.rgbAt(lx, ly);
            uint8_t* pDst = &m_abRgb[((size_t)y * WIDTH + x) * 3];
            for (int c = 0; c < 3; ++c)
            {
                // The tint scales each channel: 255 leaves the source as it is, and 128 about
                // halves it.
                const int nSrc = pSrc[c] * anTint[c] / 255;
                // Additive blending adds the weighted source to what is there, clipped to 255
                // below; normal blending takes the weighted mean, so source 200 over black at
                // alpha 128 gives 25600 / 255 = 100.
                const int nOut = bAdditive ? pDst[c] + nSrc * nAlpha / 255
                                           : (nSrc * nAlpha + pDst[c] * (255 - nAlpha)) / 255;
                pDst[c] = (uint8_t)std::min(255, nOut);
            }
            // Only a normal pixel at least half opaque becomes the pixel's top; a fainter later
            // sprite still tints the colour but leaves the earlier cover recorded.
            if (nAlpha >= COVERING_ALPHA && !bAdditive)
                m_anTop[(size_t)y * WIDTH + x] = nIndex;
        }
}

bool ScreenPicture::isFloorShadow(Sprite* pSprite)
{
    // Only animated sprites carry frame properties, so any other sprite is never a floor shadow.
    AnimSprite* pAnim = dynamic_cast<AnimSprite*>(pSprite);
    return pAnim != nullptr && pAnim->hasFrameProp("isshadow");
}

void ScreenPicture::writePng(const std::string& sPath, const std::vector<uint8_t>& abRgb)
{
    RIR_TRACE("ScreenPicture::writePng");
    const std::vector<uint8_t> abPng = encodePng(WIDTH, HEIGHT, 3, abRgb.data());
    std::ofstream out(sPath, std::ios::binary);
    out.write((const char*)abPng.data(), (std::streamsize)abPng.size());
    // Failing either to open or to write the file leaves the stream failed, and both throw with
    // the path.
    if (!out)
        RIR_THROW(FileAccessException, sPath.c_str());
}
