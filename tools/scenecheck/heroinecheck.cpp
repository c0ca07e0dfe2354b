// The heroine at work: at every place she works in a saloon, whole on the screen
// (heroinecheck.h).
#include "heroinecheck.h"
#include "findingnames.h"
#include "ownerink.h"
#include "screenpicture.h"
#include "seenpixels.h"

#include "play/playmode.h"
#include "world/dolly.h"
#include "world/mugsinkspot.h"
#include "world/mugsourcespot.h"
#include "world/mugspot.h"
#include "world/scene.h"

#include "gfx/animsprite.h"

#include "rir2/calltrace.h"
#include "rir2/list_impl.h"

#include <cstring>
#include <set>
#include <string>
#include <tuple>

namespace
{

// The game's frame time at its usual 100 frames a second.
const float FRAME_SECONDS = 0.01f;
// Longer than any action of hers takes, her arm back at rest.
const float ACTION_LIMIT = 4.0f;
const int SQUARE_CENTRE = 0x24;

// What the acting hand holds as she starts.
enum HandLoad
{
    HL_EMPTY,
    HL_FULL_MUG,
    HL_EMPTY_MUG
};

const char* const SIDE_NAMES[] = {"from the left", "from the right", "from below", "from above"};

// A place she works on a spot from: the hand, where she stands, the side (her facing).
struct WorkPlace
{
    int nHand = 0;
    int nX = 0;
    int nY = 0;
    int nDir = 0;

    bool operator<(const WorkPlace& o) const
    {
        return std::tie(nHand, nX, nY, nDir) < std::tie(o.nHand, o.nX, o.nY, o.nDir);
    }
};

std::string spotName(MugSpotBase& spot)
{
    const char* pszWhat = dynamic_cast<MugSourceSpot*>(&spot) != nullptr ? "the tap"
                          : dynamic_cast<MugSinkSpot*>(&spot) != nullptr ? "the sink"
                                                                        : "the seat";
    return squareName(pszWhat, spot.getSquareI(), spot.getSquareJ());
}

// Every place the day sends her to for the spot: from each square of the floor, for each hand.
// The place the spot answers when no side of it can be used (its own square) is none: a walk
// there fails.
std::set<WorkPlace> workPlaces(Scene& scene, Dolly& dolly, MugSpotBase& spot)
{
    std::set<WorkPlace> places;
    const float fX0 = dolly.getX();
    const float fY0 = dolly.getY();
    for (int j = 0; j < Scene::ROWS; ++j)
        for (int i = 0; i < Scene::COLUMNS; ++i)
        {
            int nX = 0;
            int nY = 0;
            scene.squareToPixel(i, j, &nX, &nY, SQUARE_CENTRE);
            dolly.setRawPos((float)nX, (float)nY);
            for (int nHand = 0; nHand < Dolly::HAND_COUNT; ++nHand)
            {
                WorkPlace place;
                place.nHand = nHand;
                spot.getActionPos(&dolly, nHand, &place.nX, &place.nY, &place.nDir);
                int nI = 0;
                int nJ = 0;
                if (!scene.pixelToSquare(place.nX, place.nY, &nI, &nJ) ||
                    (nI == spot.getSquareI() && nJ == spot.getSquareJ()))
                    continue;
                places.insert(place);
            }
        }
    dolly.setRawPos(fX0, fY0);
    return places;
}

void emptyHands(Dolly& dolly)
{
    for (int nHand = 0; nHand < Dolly::HAND_COUNT; ++nHand)
        if (!dolly.isHandEmpty(nHand))
            dolly.removeHandMug(nHand);
}

// The worst frame of one piece of work: the most pixels of her body off the screen.
struct Cut
{
    SeenPixels seen;
    std::string sAnim;
};

// Her body's seen pixels now, and those off the screen; only counted when her body reaches past
// an edge.
void measure(ScreenPicture& probe, Dolly& dolly, Cut* pWorst)
{
    const std::vector<Sprite*> lBody = bodyOf(dolly.getSprites());
    const Rect ink = inkOfAll(probe, lBody);
    if (ink.isEmpty() || (ink.left >= 0 && ink.top >= 0 && ink.right <= ScreenPicture::WIDTH &&
                          ink.bottom <= ScreenPicture::HEIGHT))
        return;
    SeenPixels now;
    now.ink = ink;
    for (Sprite* pSprite : lBody)
    {
        const Rect part = probe.inkOf(*pSprite);
        for (int y = part.top; y < part.bottom; ++y)
            for (int x = part.left; x < part.right; ++x)
                if (probe.covers(*pSprite, x, y, ScreenPicture::VISIBLE_ALPHA))
                    now.count(!ScreenPicture::isOnScreen(x, y), nullptr);
    }
    if (now.nHidden > pWorst->seen.nHidden)
        pWorst->seen = now;
}

bool isActing(Dolly& dolly, int nHand)
{
    if (dolly.isDoingAction())
        return true;
    RIR::SmartPtr<AnimSprite> pArm = dolly.getPartSprite(nHand);
    const char* pszSeq = pArm ? pArm->getSequenceName().c_str() : "";
    return std::strstr(pszSeq, "take") != nullptr || std::strstr(pszSeq, "leave") != nullptr;
}

// She does the spot's work from the place with the hand loaded so; the worst frame. False when
// the spot does not take that hand.
bool work(PlayMode& day, ScreenPicture& probe, Dolly& dolly,
          const RIR::SmartPtr<ActionSpot>& pSpot, MugSpotBase& spot, const WorkPlace& place,
          HandLoad eLoad, Cut* pWorst)
{
    emptyHands(dolly);
    MugSpot* pSeat = dynamic_cast<MugSpot*>(&spot);
    if (eLoad != HL_EMPTY)
    {
        RIR::SmartPtr<Mug> pMug = day.createMug();
        if (eLoad == HL_EMPTY_MUG)
            pMug->setContents(0);
        dolly.putMugInHand(place.nHand, pMug);
    }
    else if (pSeat != nullptr && !pSeat->hasMug())
        pSeat->setMug(day.createMug());
    bool bWorked = false;
    if (spot.canDoAction(&dolly, place.nHand))
    {
        dolly.placeAt(place.nX, place.nY);
        dolly.startAction(pSpot, place.nHand);
        for (float t = 0.0f; t < ACTION_LIMIT && isActing(dolly, place.nHand); t += FRAME_SECONDS)
        {
            dolly.update(FRAME_SECONDS);
            const int nBefore = pWorst->seen.nHidden;
            measure(probe, dolly, pWorst);
            if (pWorst->seen.nHidden > nBefore)
            {
                RIR::SmartPtr<AnimSprite> pArm = dolly.getPartSprite(place.nHand);
                pWorst->sAnim = pArm ? pArm->getSequenceName().c_str() : "";
            }
        }
        bWorked = true;
    }
    // The seat as it was: without a mug.
    if (pSeat != nullptr && pSeat->hasMug())
    {
        RIR::SmartPtr<Mug> pMug;
        pSeat->takeMug(pMug);
    }
    emptyHands(dolly);
    return bWorked;
}

} // namespace

std::vector<LayoutFinding> checkHeroineAtWork(PlayMode& day, FigurePixels& pixels)
{
    RIR_TRACE("checkHeroineAtWork");
    std::vector<LayoutFinding> lFindings;
    Dolly* pDolly = day.getDolly();
    if (pDolly == nullptr)
        return lFindings;
    Scene& scene = *day.getScene();
    ScreenPicture probe(pixels, std::vector<GameMode*>{&day}, [](Sprite*) { return false; });
    int nX0 = 0;
    int nY0 = 0;
    pDolly->getPos(&nX0, &nY0);
    const int nDir0 = pDolly->getDirection();
    const bool bTelekinesis = pDolly->isTelekinesisMode();
    pDolly->setTelekinesisMode(false);

    // The spots as the saloon opens: those the work adds (a mug's own spot on a seat) come and go.
    std::vector<RIR::SmartPtr<ActionSpot>> lSpots;
    for (int n = 0; n < scene.getSpots().getLength(); ++n)
        lSpots.push_back(scene.getSpots().get(n));
    for (const RIR::SmartPtr<ActionSpot>& pSpot : lSpots)
    {
        MugSpotBase* pMugSpot = dynamic_cast<MugSpotBase*>(pSpot.get());
        if (pMugSpot == nullptr)
            continue;
        for (const WorkPlace& place : workPlaces(scene, *pDolly, *pMugSpot))
        {
            Cut worst;
            for (HandLoad eLoad : {HL_EMPTY, HL_FULL_MUG, HL_EMPTY_MUG})
                work(day, probe, *pDolly, pSpot, *pMugSpot, place, eLoad, &worst);
            if (worst.seen.nHidden == 0)
                continue;
            lFindings.push_back(
                {"the heroine at " + spotName(*pMugSpot) + ", " + SIDE_NAMES[place.nDir & 3] +
                     " with hand " + std::to_string(place.nHand) + " at " +
                     pointName(place.nX, place.nY),
                 worst.seen.problem() + ", as \"" + worst.sAnim + "\" plays"});
        }
    }

    pDolly->placeAt(nX0, nY0);
    pDolly->setDirection(nDir0);
    pDolly->setTelekinesisMode(bTelekinesis);
    return lFindings;
}
