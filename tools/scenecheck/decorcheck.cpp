// Decorations: the scene file's wall and floor pictures and decoration sprites, whole in the
// player's view (decorcheck.h).
#include "decorcheck.h"
#include "findingnames.h"

#include "play/playmode.h"
#include "world/scene.h"

#include "app/gameapp.h"

#include "rir2/calltrace.h"
#include "rir2/list_impl.h"
#include "rir2/resource.h"
#include "rir2/tokenfilereader.h"

#include <cstdlib>

namespace
{

// A pixel this opaque (of 255) is seen.
const int VISIBLE_ALPHA = 16;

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

int numberOf(const RIR::List<RIR::String>& lTokens, int n)
{
    return std::atoi(lTokens.get(n).c_str());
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

// The seen pixels of one decoration, and those of them cut off or under the frame, with the
// names of the frame's pictures over them.
struct Seen
{
    int nPixels = 0;
    int nHidden = 0;
    Rect ink;
    std::set<std::string> hiders;
};

// Whether the screen pixel, seen of a picture drawn as the nIndex-th (or pasted into the
// backdrop: -1), lies under a picture of the frame; notes the frame's picture. What hangs from
// the ceiling may go up behind the frame's pieces along the screen's top.
bool underFrame(ScreenPicture& picture, const std::set<Sprite*>& frame, int nX, int nY,
                int nIndex, bool bHangs, Seen* pSeen)
{
    Sprite* pTop = picture.topAt(nX, nY);
    if (pTop == nullptr || frame.count(pTop) == 0 || picture.drawIndexOf(pTop) <= nIndex)
        return false;
    if (bHangs && picture.inkOf(*pTop).top <= 0)
        return false;
    const RIR::String sHider = pTop->getImage()->getName();
    pSeen->hiders.insert(sHider.length() > 0 ? sHider.c_str() : "the screen's border");
    return true;
}

// A picture pasted into the backdrop with its canvas's top-left corner at (nX, nY), inside the
// rows nBandTop .. nBandBottom - 1 of the screen (the wall's or the floor's).
Seen seenPasted(ScreenPicture& picture, const std::set<Sprite*>& frame, const PicturePixels& pp,
                int nX, int nY, int nBandTop, int nBandBottom)
{
    Seen seen;
    if (pp.isBlank())
        return seen;
    seen.ink = Rect(nX + pp.nLeft, nY + pp.nTop, nX + pp.nRight, nY + pp.nBottom);
    for (int cy = pp.nTop; cy < pp.nBottom; ++cy)
        for (int cx = pp.nLeft; cx < pp.nRight; ++cx)
        {
            if (pp.alphaAt(cx, cy) < VISIBLE_ALPHA)
                continue;
            ++seen.nPixels;
            const int x = nX + cx;
            const int y = nY + cy;
            if (x < 0 || x >= ScreenPicture::WIDTH || y < nBandTop || y >= nBandBottom)
                ++seen.nHidden;
            else if (underFrame(picture, frame, x, y, -1, false, &seen))
                ++seen.nHidden;
        }
    return seen;
}

Seen seenSprite(ScreenPicture& picture, const std::set<Sprite*>& frame, Sprite& sprite,
                bool bHangs)
{
    Seen seen;
    seen.ink = picture.inkOf(sprite);
    const int nIndex = picture.drawIndexOf(&sprite);
    for (int y = seen.ink.top; y < seen.ink.bottom; ++y)
        for (int x = seen.ink.left; x < seen.ink.right; ++x)
        {
            if (!picture.covers(sprite, x, y, VISIBLE_ALPHA))
                continue;
            ++seen.nPixels;
            if (y < 0 && bHangs)
                continue;
            if (x < 0 || y < 0 || x >= ScreenPicture::WIDTH || y >= ScreenPicture::HEIGHT)
                ++seen.nHidden;
            else if (underFrame(picture, frame, x, y, nIndex, bHangs, &seen))
                ++seen.nHidden;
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
        Seen seen;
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
        std::string sProblem = checkWhole(seen.nPixels, seen.nHidden, seen.ink);
        if (sProblem.empty())
            continue;
        if (!seen.hiders.empty())
        {
            sProblem += ", under";
            for (const std::string& sHider : seen.hiders)
                sProblem += " " + sHider;
        }
        lFindings.push_back({decoration.name(), sProblem});
    }
    return lFindings;
}
