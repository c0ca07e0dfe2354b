// FigurePixels: a character's body as the play screen draws it (figurepixels.h).
#include "figurepixels.h"

#include "rir2/calltrace.h"
#include "rir2/exception.h"
#include "rir2/list_impl.h"

#include <algorithm>
#include <climits>
#include <set>

// Returns the cached entry when the picture was read before. On a miss the map entry is made
// before reading, so a picture with no visible pixels is also kept (blank) and never read again.
// The returned reference stays valid as more pictures are added, since std::map nodes do not move.
const PicturePixels& FigurePixels::pixelsOf(const RIR::SmartPtr<Image>& pImage)
{
    auto it = m_hPixels.find(pImage.get());
    if (it != m_hPixels.end())
        return it->second.second;
    auto& entry = m_hPixels[pImage.get()];
    // Holding the picture keeps its address, the map's key, from being reused while the pixels are
    // kept.
    entry.first = pImage;
    PicturePixels& px = entry.second;
    px.nWidth = pImage->getWidth();
    px.nHeight = pImage->getHeight();
    int nOffX = 0;
    int nOffY = 0;
    pImage->getCanvasOffset(&nOffX, &nOffY);
    const int nPhysW = pImage->getPhysicalWidth();
    const int nPhysH = pImage->getPhysicalHeight();
    // A pending mirror shows the stored pixels mirrored; they are read so, leaving the picture
    // (and the pixels it shares with its copies) as it is.
    bool bFlipX = false;
    bool bFlipY = false;
    pImage->getFlipFlags(&bFlipX, &bFlipY);
    // Scratch buffers span the whole physical picture; the RGB buffer is left empty unless colours
    // are kept.
    std::vector<uint8_t> abAlpha((size_t)nPhysW * nPhysH, 0);
    std::vector<uint8_t> abRgb(m_bColours ? (size_t)nPhysW * nPhysH * 3 : 0, 0);
    // The bounds start inverted (left at the width, right at 0), so the first visible pixel sets
    // all four; with none, nRight <= nLeft remains and the picture counts as blank.
    int nLeft = nPhysW, nTop = nPhysH, nRight = 0, nBottom = 0;
    pImage->lock();
    for (int y = 0; y < nPhysH; ++y)
        for (int x = 0; x < nPhysW; ++x)
        {
            // Reading through the flip leaves the stored pixels alone: with bFlipX on a picture 4
            // wide, x 0 reads stored column 3.
            const Color c =
                pImage->getPixel(bFlipX ? nPhysW - 1 - x : x, bFlipY ? nPhysH - 1 - y : y);
            if (c.a == 0)
                continue;
            const size_t n = (size_t)y * nPhysW + x;
            abAlpha[n] = (uint8_t)c.a;
            if (m_bColours)
            {
                abRgb[n * 3] = (uint8_t)c.r;
                abRgb[n * 3 + 1] = (uint8_t)c.g;
                abRgb[n * 3 + 2] = (uint8_t)c.b;
            }
            nLeft = std::min(nLeft, x);
            nTop = std::min(nTop, y);
            // Right and bottom are exclusive: a lone visible pixel at x 5 gives nLeft 5 and nRight
            // 6.
            nRight = std::max(nRight, x + 1);
            nBottom = std::max(nBottom, y + 1);
        }
    pImage->unlock();
    // Only the rectangle of visible pixels is kept, in canvas coordinates.
    if (nRight <= nLeft)
        return px;
    // The canvas offset moves physical coordinates onto the canvas: visible pixels from physical x
    // 2 with offset 10 give nLeft 12.
    px.nLeft = nLeft + nOffX;
    px.nTop = nTop + nOffY;
    px.nRight = nRight + nOffX;
    px.nBottom = nBottom + nOffY;
    const int nW = nRight - nLeft;
    px.abAlpha.resize((size_t)nW * (nBottom - nTop));
    if (m_bColours)
        px.abRgb.resize(px.abAlpha.size() * 3);
    for (int y = nTop; y < nBottom; ++y)
    {
        // Each row of the visible rectangle is copied from the full-width scratch buffer into a
        // buffer nW wide.
        std::copy_n(&abAlpha[(size_t)y * nPhysW + nLeft], nW, &px.abAlpha[(size_t)(y - nTop) * nW]);
        if (m_bColours)
            std::copy_n(&abRgb[((size_t)y * nPhysW + nLeft) * 3], (size_t)nW * 3,
                        &px.abRgb[(size_t)(y - nTop) * nW * 3]);
    }
    return px;
}

Figure FigurePixels::compose(GameMode& screen, Character& character)
{
    RIR_TRACE("FigurePixels::compose");
    Figure figure;
    // Maps each body sprite's address to its part, so the screen's sprites can be recognised as
    // the character's.
    std::map<const Sprite*, int> partOf;
    for (int nPart = 0; nPart < Character::PART_COUNT; ++nPart)
    {
        const RIR::List<RIR::SmartPtr<AnimSprite>>& l = character.getPartSprites(nPart);
        bool bShows = false;
        for (int n = 0; n < l.getLength(); ++n)
        {
            partOf[l.get(n).get()] = nPart;
            bShows = bShows || !l.get(n)->getImage().isNull();
        }
        // A part with no sprites at all is not reported as blank; only one whose sprites all lack
        // a picture is.
        if (l.getLength() > 0 && !bShows)
            figure.lBlankParts.push_back(nPart);
    }
    int nLeft = INT_MAX;
    int nTop = INT_MAX;
    int nRight = INT_MIN;
    int nBottom = INT_MIN;
    // The layers keep the screen's drawing order, which paint relies on for stacking.
    const RIR::List<RIR::SmartPtr<Sprite>> lDrawn = screen.getSprites();
    for (int n = 0; n < lDrawn.getLength(); ++n)
    {
        auto it = partOf.find(lDrawn.get(n).get());
        if (it == partOf.end())
            continue;
        // Only sprites found in partOf reach this point, and those came from the character's
        // AnimSprite lists.
        AnimSprite* pSprite = static_cast<AnimSprite*>(lDrawn.get(n).get());
        RIR::SmartPtr<Image> pImage = pSprite->getImage();
        if (!pImage || !pSprite->isVisible())
            continue;
        FigureLayer layer;
        layer.nPart = it->second;
        layer.bShadow = pSprite->hasFrameProp("isshadow");
        layer.sName = std::string(pSprite->getAnimation()->getName().c_str()) + ":" +
                      pSprite->getSequenceName().c_str();
        // A sprite at x 100 whose picture has its insertion point at 20 puts the picture's left
        // edge at 80.
        layer.nLeft = pSprite->getX() - pImage->getInsPointX();
        layer.nTop = pSprite->getY() - pImage->getInsPointY();
        layer.pPixels = &pixelsOf(pImage);
        if (layer.pPixels->isBlank())
            continue;
        nLeft = std::min(nLeft, layer.nLeft + layer.pPixels->nLeft);
        nTop = std::min(nTop, layer.nTop + layer.pPixels->nTop);
        nRight = std::max(nRight, layer.nLeft + layer.pPixels->nRight);
        nBottom = std::max(nBottom, layer.nTop + layer.pPixels->nBottom);
        figure.lLayers.push_back(layer);
    }
    int nX = 0;
    int nY = 0;
    character.getPos(&nX, &nY);
    figure.nAnchorX = nX;
    figure.nAnchorY = nY;
    // With no layers the rectangle collapses onto the character's position, and the max(1) below
    // makes it 1 x 1.
    if (figure.lLayers.empty())
    {
        nLeft = nRight = nX;
        nTop = nBottom = nY;
    }
    figure.nLeft = nLeft;
    figure.nTop = nTop;
    figure.nWidth = std::max(1, nRight - nLeft);
    figure.nHeight = std::max(1, nBottom - nTop);
    return figure;
}

std::vector<uint8_t> FigurePixels::paint(const Figure& figure) const
{
    RIR_ASSERT(m_bColours);
    std::vector<uint8_t> ab((size_t)figure.nWidth * figure.nHeight * 4, 0);
    for (const FigureLayer& layer : figure.lLayers)
    {
        const PicturePixels& src = *layer.pPixels;
        // These are the offsets from the figure's rectangle to this layer's canvas, which are
        // added to canvas coordinates.
        const int nX0 = layer.nLeft - figure.nLeft;
        const int nY0 = layer.nTop - figure.nTop;
        for (int y = src.nTop; y < src.nBottom; ++y)
            for (int x = src.nLeft; x < src.nRight; ++x)
            {
                const int nSA = src.alphaAt(x, y);
                if (nSA == 0)
                    continue;
                const uint8_t* s = src.rgbAt(x, y);
                uint8_t* d = &ab[((size_t)(y + nY0) * figure.nWidth + x + nX0) * 4];
                // Source-over in straight alpha: with source alpha 128 over destination alpha 255,
                // nDA is 127 and nA is 255, so the colours are mixed 128:127. nA is never 0,
                // because nSA is positive.
                const int nDA = d[3] * (255 - nSA) / 255;
                const int nA = nSA + nDA;
                for (int c = 0; c < 3; ++c)
                    d[c] = (uint8_t)((s[c] * nSA + d[c] * nDA) / nA);
                d[3] = (uint8_t)nA;
            }
    }
    return ab;
}
