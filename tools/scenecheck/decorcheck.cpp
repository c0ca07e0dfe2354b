// Decorations: the scene file's wall and floor pictures and decoration sprites, whole in the
// player's view (decorcheck.h).
#include "decorcheck.h"
#include "findingnames.h"
#include "seenpixels.h"

#include "play/playmode.h"
#include "world/scene.h"

#include "app/gameapp.h"

#include "rir2/calltrace.h"
#include "rir2/list_impl.h"
#include "rir2/resource.h"
#include "rir2/tokenfilereader.h"

namespace
{

enum DecorationKind
{
    DK_WALL,   // pasted into the wall picture, above the floor line
    DK_FLOOR,  // pasted into the floor picture, below it
    DK_SPRITE  // a sprite of its own, placed by its insertion point
};

struct Decoration
{
    DecorationKind eKind = DK_SPRITE;
    std::string sPicture;
    int nX = 0;
    int nY = 0;
    int nDepth = 0; // sprites only

    // Placed above the screen's top, it hangs from the ceiling (a chandelier on its chain): its
    // top goes up behind the frame's top pieces, as it should.
    bool hangs() const { return nY < 0; }

    std::string name() const
    {
        const char* pszKind = eKind == DK_WALL    ? "the wall picture "
                              : eKind == DK_FLOOR ? "the floor picture "
                                                  : "the decoration ";
        return pszKind + sPicture + " at " + pointName(nX, nY);
    }
};

// A number of the line, read as the day reads it.
int numberOf(const RIR::List<RIR::String>& lTokens, int n)
{
    return Scene::readFileNumber(lTokens.get(n));
}

// The decoration lines of the scene file, in file order.
std::vector<Decoration> readDecorations(const std::string& sSceneFile)
{
    RIR::SmartPtr<RIR::Resource> pResource =
        GameApp::getInstance()->getResource(sSceneFile.c_str());
    const RIR::String sText = pResource->asString();
    RIR::TokenFileReader reader(sText.c_str());
    std::vector<Decoration> lOut;
    while (!reader.isEmpty())
    {
        reader.nextLine();
        const RIR::List<RIR::String>& lTokens = reader.getTokens();
        if (lTokens.isEmpty())
            continue;
        const RIR::String sKey = lTokens.get(0).toLower();
        Decoration decoration;
        if ((sKey == "wallimage" || sKey == "floorimage") && lTokens.getLength() >= 4)
            decoration.eKind = sKey == "wallimage" ? DK_WALL : DK_FLOOR;
        else if (sKey == "sprite" && lTokens.getLength() >= 6)
            decoration.nDepth = Scene::parseDepth(lTokens.get(4)) + numberOf(lTokens, 5);
        else
            continue;
        decoration.sPicture = lTokens.get(1).c_str();
        decoration.nX = numberOf(lTokens, 2);
        decoration.nY = numberOf(lTokens, 3);
        lOut.push_back(decoration);
    }
    return lOut;
}

// The picture of the frame over the screen pixel (on the screen), seen of a picture drawn as the
// nIndex-th (or pasted into the backdrop: -1); null when none lies over it. What hangs from the
// ceiling may go up behind the frame's pieces along the screen's top.
Sprite* frameOver(ScreenPicture& picture, const std::set<Sprite*>& frame, int nX, int nY,
                  int nIndex, bool bHangs)
{
    Sprite* pTop = picture.topAt(nX, nY);
    if (pTop == nullptr || frame.count(pTop) == 0 || picture.drawIndexOf(pTop) <= nIndex)
        return nullptr;
    if (bHangs && picture.inkOf(*pTop).top <= 0)
        return nullptr;
    return pTop;
}

// A picture pasted into the backdrop with its canvas's top-left corner at (nX, nY), inside the
// rows nBandTop .. nBandBottom - 1 of the screen (the wall's or the floor's).
SeenPixels seenPasted(ScreenPicture& picture, const std::set<Sprite*>& frame,
                      const PicturePixels& pp, int nX, int nY, int nBandTop, int nBandBottom)
{
    SeenPixels seen;
    if (pp.isBlank())
        return seen;
    seen.ink = Rect(nX + pp.nLeft, nY + pp.nTop, nX + pp.nRight, nY + pp.nBottom);
    for (int cy = pp.nTop; cy < pp.nBottom; ++cy)
        for (int cx = pp.nLeft; cx < pp.nRight; ++cx)
        {
            if (pp.alphaAt(cx, cy) < ScreenPicture::VISIBLE_ALPHA)
                continue;
            const int x = nX + cx;
            const int y = nY + cy;
            const bool bOff =
                x < 0 || x >= ScreenPicture::WIDTH || y < nBandTop || y >= nBandBottom;
            seen.count(bOff, bOff ? nullptr : frameOver(picture, frame, x, y, -1, false));
        }
    return seen;
}

SeenPixels seenSprite(ScreenPicture& picture, const std::set<Sprite*>& frame, Sprite& sprite,
                      bool bHangs)
{
    SeenPixels seen;
    seen.ink = picture.inkOf(sprite);
    const int nIndex = picture.drawIndexOf(&sprite);
    for (int y = seen.ink.top; y < seen.ink.bottom; ++y)
        for (int x = seen.ink.left; x < seen.ink.right; ++x)
        {
            if (!picture.covers(sprite, x, y, ScreenPicture::VISIBLE_ALPHA))
                continue;
            // Above the screen's top a hanging picture's chain goes up out of sight, as it should.
            if (y < 0 && bHangs)
                seen.count(false, nullptr);
            else if (!ScreenPicture::isOnScreen(x, y))
                seen.count(true, nullptr);
            else
                seen.count(false, frameOver(picture, frame, x, y, nIndex, bHangs));
        }
    return seen;
}

// The drawn sprite the decoration line made: its picture, place and depth.
Sprite* findSprite(ScreenPicture& picture, const Decoration& decoration)
{
    for (Sprite* pSprite : picture.getDrawn())
        if (pSprite->getX() == decoration.nX && pSprite->getY() == decoration.nY &&
            pSprite->getZOrder() == decoration.nDepth && pSprite->getImage() &&
            decoration.sPicture == pSprite->getImage()->getName().c_str())
            return pSprite;
    return nullptr;
}

} // namespace

std::vector<LayoutFinding> checkDecorations(PlayMode& day, const std::string& sSceneFile,
                                            ScreenPicture& picture, FigurePixels& pixels,
                                            const std::set<Sprite*>& frame)
{
    RIR_TRACE("checkDecorations");
    const int nFloorStart = day.getScene()->getFloorStart();
    std::vector<LayoutFinding> lFindings;
    for (const Decoration& decoration : readDecorations(sSceneFile))
    {
        SeenPixels seen;
        if (decoration.eKind == DK_SPRITE)
        {
            Sprite* pSprite = findSprite(picture, decoration);
            if (pSprite == nullptr)
            {
                lFindings.push_back({decoration.name(), "not shown by the day"});
                continue;
            }
            seen = seenSprite(picture, frame, *pSprite, decoration.hangs());
        }
        else
        {
            const PicturePixels& pp =
                pixels.pixelsOf(GameApp::getInstance()->getImage(decoration.sPicture.c_str()));
            const bool bWall = decoration.eKind == DK_WALL;
            seen = seenPasted(picture, frame, pp, decoration.nX, decoration.nY,
                              bWall ? 0 : nFloorStart,
                              bWall ? nFloorStart : ScreenPicture::HEIGHT);
        }
        const std::string sProblem = seen.problem();
        if (!sProblem.empty())
            lFindings.push_back({decoration.name(), sProblem});
    }
    return lFindings;
}
