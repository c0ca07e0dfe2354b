// Scene things: what a player clicks on in a loaded saloon, and the lesson's glove
// (scenethings.h).
#include "scenethings.h"

#include "clickmap.h"
#include "findingnames.h"
#include "sceneguests.h"

#include "play/playmode.h"
#include "world/mugsinkspot.h"
#include "world/mugsourcespot.h"
#include "world/scene.h"
#include "world/tablespot.h"

#include "rir2/list_impl.h"

#include <map>
#include <set>

namespace
{

const int SQUARE_BOTTOM_CENTRE = 0x14;
const int SQUARE_CENTRE = 0x24;
// A glove pixel at least this opaque is the glove itself.
const int OPAQUE = 128;
// The lesson's steps that show the glove: at the tap, then above the first customer.
const int STEP_AT_TAP = 1;
const int STEP_AT_CUSTOMER = 2;

std::vector<Sprite*> spritesAt(PlayMode& day, int nX, int nY, int nDepth)
{
    std::vector<Sprite*> lFound;
    const RIR::List<RIR::SmartPtr<Sprite>> lSprites = day.getSprites();
    for (int n = 0; n < lSprites.getLength(); ++n)
    {
        Sprite* pSprite = lSprites.get(n).get();
        if (pSprite->getX() == nX && pSprite->getY() == nY && pSprite->getZOrder() == nDepth)
            lFound.push_back(pSprite);
    }
    return lFound;
}

std::vector<Sprite*> bodyOf(const Character& character)
{
    std::vector<Sprite*> lBody;
    const RIR::List<RIR::SmartPtr<AnimSprite>>& l = character.getSprites();
    for (int n = 0; n < l.getLength(); ++n)
        lBody.push_back(l.get(n).get());
    return lBody;
}

// The click target as a spot of the scene; null for a character or nothing.
ActionSpot* spotOf(const void* pTarget)
{
    const RIR::List<RIR::SmartPtr<ActionSpot>>& lSpots = Scene::getScene()->getSpots();
    for (int n = 0; n < lSpots.getLength(); ++n)
        if (lSpots.get(n).get() == pTarget)
            return lSpots.get(n).get();
    return nullptr;
}

// The name of what a click target is: a tap, a sink or a seat by its square, a character.
std::string targetName(const void* pTarget)
{
    ActionSpot* pSpot = spotOf(pTarget);
    MugSpotBase* pMugSpot = dynamic_cast<MugSpotBase*>(pSpot);
    if (pMugSpot == nullptr)
        return pTarget != nullptr ? "a character" : "nothing";
    const char* pszWhat = dynamic_cast<MugSourceSpot*>(pSpot) != nullptr ? "the tap"
                          : dynamic_cast<MugSinkSpot*>(pSpot) != nullptr ? "the sink"
                                                                         : "the seat";
    return squareName(pszWhat, pMugSpot->getSquareI(), pMugSpot->getSquareJ());
}

} // namespace

void addSceneThings(PlayMode& day, const SceneGuests& guests, ClickMap* pMap)
{
    Scene& scene = *day.getScene();
    const RIR::List<RIR::SmartPtr<ActionSpot>>& lSpots = scene.getSpots();
    std::map<std::pair<int, int>, std::vector<const void*>> seatsOfTable;
    for (int n = 0; n < lSpots.getLength(); ++n)
    {
        ActionSpot* pSpot = lSpots.get(n).get();
        // Proxies stand for these spots; they draw nothing of their own.
        MugSpotBase* pMugSpot = dynamic_cast<MugSpotBase*>(pSpot);
        if (pMugSpot == nullptr)
            continue;
        const int nI = pMugSpot->getSquareI();
        const int nJ = pMugSpot->getSquareJ();
        if (dynamic_cast<TableSpot*>(pSpot) != nullptr)
        {
            seatsOfTable[{nI, nJ}].push_back(pSpot);
            continue;
        }
        // A tap's or sink's picture stands on the bottom centre of its square, at its row depth.
        const bool bTap = dynamic_cast<MugSourceSpot*>(pSpot) != nullptr;
        int nX = 0;
        int nY = 0;
        scene.squareToPixel(nI, nJ, &nX, &nY, SQUARE_BOTTOM_CENTRE);
        pMap->addThing(squareName(bTap ? "tap" : "sink", nI, nJ),
                       spritesAt(day, nX, nY, scene.getRowDepth(nI, nJ)), {pSpot});
    }
    // A table's two pictures stand on the centre square its seats share.
    for (const auto& table : seatsOfTable)
    {
        int nX = 0;
        int nY = 0;
        scene.squareToPixel(table.first.first, table.first.second, &nX, &nY, SQUARE_CENTRE);
        std::vector<Sprite*> lSprites;
        const RIR::List<RIR::SmartPtr<Sprite>> lAll = day.getSprites();
        for (int n = 0; n < lAll.getLength(); ++n)
        {
            Sprite* pSprite = lAll.get(n).get();
            const bool bTable = pSprite->getImage() == scene.getTableImage(0) ||
                                pSprite->getImage() == scene.getTableImage(1);
            if (bTable && pSprite->getX() == nX && pSprite->getY() == nY)
                lSprites.push_back(pSprite);
        }
        pMap->addThing(squareName("table", table.first.first, table.first.second), lSprites,
                       table.second);
    }
    for (const RIR::SmartPtr<Customer>& pCustomer : guests.getCustomers())
    {
        const RIR::SmartPtr<Chair> pChair = pCustomer->getChair();
        pMap->addThing(squareName("customer on", pChair->getI(), pChair->getJ()), bodyOf(*pCustomer),
                       {pChair->getTableSpot().get()});
    }
    const RIR::SmartPtr<Thief>& pThief = guests.getThief();
    if (!pThief)
        return;
    // The till is drawn two above the depth of its square's row; its square lies beside the
    // stand square, in the row above, the same row or the row below.
    int nI = 0;
    int nJ = 0;
    int nHeading = 0;
    scene.getRegisterPlace(&nI, &nJ, &nHeading);
    std::set<int> tillDepths;
    for (int nRow = nJ - 1; nRow <= nJ + 1; ++nRow)
        tillDepths.insert(scene.getRowDepth(nI, nRow) + 2);
    std::set<Sprite*> bodies;
    const RIR::List<RIR::SmartPtr<Character>>& lCharacters = day.getCharacters();
    for (int c = 0; c < lCharacters.getLength(); ++c)
        for (Sprite* pSprite : bodyOf(*lCharacters.get(c)))
            bodies.insert(pSprite);
    std::vector<Sprite*> lTill;
    const RIR::List<RIR::SmartPtr<Sprite>> lAll = day.getSprites();
    for (int n = 0; n < lAll.getLength(); ++n)
        if (tillDepths.count(lAll.get(n)->getZOrder()) > 0 && bodies.count(lAll.get(n).get()) == 0)
            lTill.push_back(lAll.get(n).get());
    pMap->addThing("till", lTill, {pThief.get()});
    pMap->addThing("thief", bodyOf(*pThief), {pThief.get()});
}

std::vector<GloveStep> checkLessonGlove(PlayMode& day, ClickMap& map)
{
    std::vector<GloveStep> lSteps;
    const RIR::List<RIR::SmartPtr<Character>>& lCharacters = day.getCharacters();
    Customer* pFirst =
        lCharacters.isEmpty() ? nullptr : dynamic_cast<Customer*>(lCharacters.get(0).get());
    if (pFirst == nullptr || !pFirst->getChair())
        return {{"no customer sits for the glove to point at", false}};

    day.runTutorialStep(STEP_AT_TAP);
    const RIR::SmartPtr<Sprite>& pGlove = day.getTutorialPointer();
    if (!pGlove || !pGlove->getImage())
        return {{"the lesson shows no glove", false}};
    // Where the glove points is its position: its picture's insertion point, on the fingertip.
    RIR::SmartPtr<Image> pPicture = pGlove->getImage();
    const Color tip = pPicture->getPixelAt(pPicture->getInsPointX(), pPicture->getInsPointY());
    lSteps.push_back({"its insertion point lies on its fingertip", tip.a >= OPAQUE});

    const void* pTarget = map.clickTarget(pGlove->getX(), pGlove->getY());
    lSteps.push_back({"at " + pointName(pGlove->getX(), pGlove->getY()) +
                          ", on the tap, a click reaches " + targetName(pTarget),
                      dynamic_cast<MugSourceSpot*>(spotOf(pTarget)) != nullptr});

    day.runTutorialStep(STEP_AT_CUSTOMER);
    const RIR::SmartPtr<Sprite>& pAbove = day.getTutorialPointer();
    const RIR::SmartPtr<Chair> pChair = pFirst->getChair();
    pTarget = map.clickTarget(pAbove->getX(), pAbove->getY());
    lSteps.push_back({"at " + pointName(pAbove->getX(), pAbove->getY()) + ", " +
                          squareName("above the customer on", pChair->getI(), pChair->getJ()) +
                          ", a click reaches " + targetName(pTarget),
                      pTarget == pChair->getTableSpot().get()});
    day.hideTutorialPointer();
    return lSteps;
}
