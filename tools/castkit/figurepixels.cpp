// FigurePixels: a character's body as the play screen draws it (figurepixels.h).
#include "figurepixels.h"

#include "rir2/calltrace.h"
#include "rir2/list_impl.h"

#include <algorithm>
#include <climits>
#include <set>

const PicturePixels& FigurePixels::pixelsOf(const RIR::SmartPtr<Image>& pImage)
{
    auto it = m_hPixels.find(pImage.get());
    if (it != m_hPixels.end())
        return it->second.second;
    auto& entry = m_hPixels[pImage.get()];
    entry.first = pImage;
    PicturePixels& px = entry.second;
    pImage->applyPendingChanges();
    px.nWidth = pImage->getWidth();
    px.nHeight = pImage->getHeight();
    px.abRgba.assign((size_t)px.nWidth * px.nHeight * 4, 0);
    int nOffX = 0;
    int nOffY = 0;
    pImage->getCanvasOffset(&nOffX, &nOffY);
    pImage->lock();
    for (int y = 0; y < pImage->getPhysicalHeight(); ++y)
        for (int x = 0; x < pImage->getPhysicalWidth(); ++x)
        {
            const int nX = x + nOffX;
            const int nY = y + nOffY;
            if (nX < 0 || nY < 0 || nX >= px.nWidth || nY >= px.nHeight)
                continue;
            const Color c = pImage->getPixel(x, y);
            uint8_t* p = &px.abRgba[((size_t)nY * px.nWidth + nX) * 4];
            p[0] = (uint8_t)c.r;
            p[1] = (uint8_t)c.g;
            p[2] = (uint8_t)c.b;
            p[3] = (uint8_t)c.a;
        }
    pImage->unlock();
    px.nLeft = px.nWidth;
    px.nTop = px.nHeight;
    for (int y = 0; y < px.nHeight; ++y)
        for (int x = 0; x < px.nWidth; ++x)
            if (px.alphaAt(x, y) != 0)
            {
                px.nLeft = std::min(px.nLeft, x);
                px.nTop = std::min(px.nTop, y);
                px.nRight = std::max(px.nRight, x + 1);
                px.nBottom = std::max(px.nBottom, y + 1);
            }
    return px;
}

Figure FigurePixels::compose(GameMode& screen, Character& character)
{
    RIR_TRACE("FigurePixels::compose");
    Figure figure;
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
        if (l.getLength() > 0 && !bShows)
            figure.lBlankParts.push_back(nPart);
    }
    int nLeft = INT_MAX;
    int nTop = INT_MAX;
    int nRight = INT_MIN;
    int nBottom = INT_MIN;
    const RIR::List<RIR::SmartPtr<Sprite>> lDrawn = screen.getSprites();
    for (int n = 0; n < lDrawn.getLength(); ++n)
    {
        auto it = partOf.find(lDrawn.get(n).get());
        if (it == partOf.end())
            continue;
        AnimSprite* pSprite = static_cast<AnimSprite*>(lDrawn.get(n).get());
        RIR::SmartPtr<Image> pImage = pSprite->getImage();
        if (!pImage || !pSprite->isVisible())
            continue;
        FigureLayer layer;
        layer.nPart = it->second;
        layer.bShadow = pSprite->hasFrameProp("isshadow");
        layer.sName = std::string(pSprite->getAnimation()->getName().c_str()) + ":" +
                      pSprite->getSequenceName().c_str();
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
    std::vector<uint8_t> ab((size_t)figure.nWidth * figure.nHeight * 4, 0);
    for (const FigureLayer& layer : figure.lLayers)
    {
        const PicturePixels& src = *layer.pPixels;
        const int nX0 = layer.nLeft - figure.nLeft;
        const int nY0 = layer.nTop - figure.nTop;
        for (int y = src.nTop; y < src.nBottom; ++y)
            for (int x = src.nLeft; x < src.nRight; ++x)
            {
                const uint8_t* s = &src.abRgba[((size_t)y * src.nWidth + x) * 4];
                if (s[3] == 0)
                    continue;
                uint8_t* d = &ab[((size_t)(y + nY0) * figure.nWidth + x + nX0) * 4];
                const int nSA = s[3];
                const int nDA = d[3] * (255 - nSA) / 255;
                const int nA = nSA + nDA;
                for (int c = 0; c < 3; ++c)
                    d[c] = (uint8_t)((s[c] * nSA + d[c] * nDA) / nA);
                d[3] = (uint8_t)nA;
            }
    }
    return ab;
}
