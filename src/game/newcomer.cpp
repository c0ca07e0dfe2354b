// Newcomer: a player for the test driver who plays by what is drawn (game/newcomer.h).
#include "game/newcomer.h"

#include "play/playmode.h"
#include "world/customer.h"
#include "world/dolly.h"
#include "world/mug.h"
#include "world/scene.h"
#include "world/tablespot.h"

#include "app/gameapp.h"
#include "app/log.h"
#include "gfx/animsprite.h"
#include "ui/button.h"

#include "rir2/calltrace.h"
#include "rir2/list_impl.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace
{

// A person's moment between seeing and clicking, and between two clicks.
const unsigned int REACTION_MS = 300;
// After clicking where the glove points, a new click there only when nothing came of it; the
// same for a fight.
const unsigned int GLOVE_RETRY_MS = 3000;
const unsigned int FIGHT_RETRY_MS = 4000;
// Statistics of the day: drinks served, customers who came in, customers who gave up, fights
// nobody stopped.
const int STAT_SERVED = 0;
const int STAT_NEW_CUSTOMER = 1;
const int STAT_UNHAPPY = 2;
const int STAT_UNSTOPPED_FIGHT = 3;
// SDL's numbers of the mouse buttons.
const int LEFT_BUTTON = 1;
const int RIGHT_BUTTON = 3;
const char* const TAP_PICTURE = "grifo_";
const char* const SINK_PICTURE = "fregadero_";

bool isBodyLayer(AnimSprite* pSprite)
{
    // A layer lying on the floor (the shadow) is not the body.
    return !pSprite->hasFrameProp("isshadow");
}

// Whether the first customer should be served before the second: one who has had nothing yet
// before one who has, then the one who asked more often.
bool isMoreUrgent(const Customer& first, const Customer& second)
{
    const bool bFirstDry = first.getDrinks() == 0;
    const bool bSecondDry = second.getDrinks() == 0;
    if (bFirstDry != bSecondDry)
        return bFirstDry;
    return first.getAsks() > second.getAsks();
}

const char* visitorName(int eClass)
{
    switch (eClass)
    {
    case CC_THIEF:
        return "the thief";
    case CC_COW:
        return "the cow";
    case CC_UNDERTAKER:
        return "the undertaker";
    case CC_WANTED:
        return "the wanted man";
    default:
        return "a visitor who wants clicks";
    }
}

bool isWithoutDrink(Customer& customer)
{
    return customer.isSeated() && !customer.isFighting() && !customer.isLeaving() &&
           (!customer.hasMug() || customer.getMug()->isEmpty());
}

} // namespace

void Newcomer::start(unsigned int nNowMs, int nMs)
{
    m_bPlaying = true;
    m_nEndMs = nNowMs + (unsigned int)nMs;
    m_nNextMs = nNowMs;
    m_bSawDay = false;
    m_nClicks = 0;
    m_nGloveX = m_nGloveY = -1;
    m_lInside.clear();
    m_nAsked = m_nServed = 0;
    m_nDrinksAtStart = -1;
    logPrintf("W: newcomer starts playing for %d ms\n", nMs);
}

void Newcomer::finish(const char* pszWhy)
{
    for (const auto& entry : m_lInside)
    {
        m_nAsked += entry.second.bAsked ? 1 : 0;
        m_nServed += entry.second.bAsked && entry.second.bServed ? 1 : 0;
    }
    m_lInside.clear();
    PlayMode* pDay = PlayMode::findPlayMode();
    const int nDrinks =
        pDay && m_nDrinksAtStart >= 0 ? pDay->getStat(STAT_SERVED) - m_nDrinksAtStart : 0;
    logPrintf("W: newcomer stops: %s\n", pszWhy);
    if (pDay)
        logPrintf("W: newcomer: the day's customers %d, unhappy %d, fights not stopped %d\n",
                  pDay->getStat(STAT_NEW_CUSTOMER), pDay->getStat(STAT_UNHAPPY),
                  pDay->getStat(STAT_UNSTOPPED_FIGHT));
    logPrintf("W: newcomer: %d customers asked for a drink, %d of them were served (%d%%); "
              "%d drinks, %d clicks\n",
              m_nAsked, m_nServed, m_nAsked > 0 ? m_nServed * 100 / m_nAsked : 0, nDrinks,
              m_nClicks);
    m_bPlaying = false;
}

void Newcomer::watch(PlayMode& day)
{
    // Customers that left the saloon are counted out; the others are followed.
    std::map<const Character*, Guest> lNow;
    const RIR::List<RIR::SmartPtr<Character>>& lCharacters = day.getCharacters();
    for (int n = 0; n < lCharacters.getLength(); ++n)
    {
        Customer* pCustomer = dynamic_cast<Customer*>(lCharacters.get(n).get());
        if (pCustomer == nullptr)
            continue;
        Guest guest;
        auto it = m_lInside.find(pCustomer);
        if (it != m_lInside.end())
        {
            guest = it->second;
            m_lInside.erase(it);
        }
        guest.bAsked = guest.bAsked || pCustomer->getAsks() > 0;
        guest.bServed = guest.bServed || pCustomer->hasMug();
        lNow[pCustomer] = guest;
    }
    for (const auto& entry : m_lInside)
    {
        m_nAsked += entry.second.bAsked ? 1 : 0;
        m_nServed += entry.second.bAsked && entry.second.bServed ? 1 : 0;
    }
    m_lInside.swap(lNow);
}

bool Newcomer::frame(unsigned int nNowMs, int* pX, int* pY, int* pButton)
{
    RIR_TRACE("Newcomer::frame");
    *pButton = LEFT_BUTTON;
    if (!m_bPlaying)
        return false;
    GameApp* pApp = GameApp::getInstance();
    PlayMode* pDay = PlayMode::findPlayMode();
    if (pDay != nullptr && pDay->isLoaded())
    {
        if (!m_bSawDay)
            m_nDrinksAtStart = pDay->getStat(STAT_SERVED);
        m_bSawDay = true;
        watch(*pDay);
    }
    if (nNowMs >= m_nEndMs)
    {
        finish("the time is up");
        return false;
    }
    if (m_bSawDay && (pDay == nullptr || pDay->isClosed()))
    {
        finish("the saloon closed");
        return false;
    }
    if (pApp == nullptr || pDay == nullptr || !pDay->isLoaded() || nNowMs < m_nNextMs)
        return false;

    GameMode* pTop = pApp->getTopMode();
    bool bClick = false;
    if (pTop != pDay)
        bClick = pTop != nullptr && clickDialog(*pTop, pX, pY);
    else if (pDay->isInputLocked())
        bClick = false;
    else if (pDay->isTutorial())
        bClick = clickGlove(*pDay, nNowMs, pX, pY);
    else
        bClick = clickToServe(*pDay, nNowMs, pX, pY, pButton);
    if (!bClick)
        return false;
    ++m_nClicks;
    m_nNextMs = nNowMs + REACTION_MS;
    logPrintf("W: newcomer clicks (%d, %d)%s at %.1f s of the day: %s\n", *pX, *pY,
              *pButton == RIGHT_BUTTON ? " with the right button" : "", pDay->getElapsed(),
              m_sLastAim.c_str());
    return true;
}

bool Newcomer::aim(Sprite* const* ppSprites, int nCount, const char* pszWhat, int* pX, int* pY)
{
    int nLeft = INT_MAX;
    int nTop = INT_MAX;
    int nRight = INT_MIN;
    int nBottom = INT_MIN;
    for (int n = 0; n < nCount; ++n)
    {
        Sprite* pSprite = ppSprites[n];
        if (!pSprite->isVisible() || !pSprite->getImage())
            continue;
        const Rect r = pSprite->getBounds();
        if (r.right <= r.left || r.bottom <= r.top)
            continue;
        nLeft = std::min(nLeft, (int)r.left);
        nTop = std::min(nTop, (int)r.top);
        nRight = std::max(nRight, (int)r.right);
        nBottom = std::max(nBottom, (int)r.bottom);
    }
    if (nRight <= nLeft)
        return false;
    *pX = (nLeft + nRight) / 2;
    *pY = (nTop + nBottom) / 2;
    m_sLastAim = pszWhat;
    return true;
}

bool Newcomer::aimAtBody(Character& character, const char* pszWhat, int* pX, int* pY)
{
    std::vector<Sprite*> lBody;
    const RIR::List<RIR::SmartPtr<AnimSprite>>& lSprites = character.getSprites();
    for (int n = 0; n < lSprites.getLength(); ++n)
        if (isBodyLayer(lSprites.get(n).get()))
            lBody.push_back(lSprites.get(n).get());
    return aim(lBody.data(), (int)lBody.size(), pszWhat, pX, pY);
}

bool Newcomer::aimAtPicture(PlayMode& day, const char* pszPrefix, const char* pszWhat, int* pX,
                            int* pY)
{
    int nDollyX = 400;
    int nDollyY = 0;
    if (day.getDolly())
        day.getDolly()->getPos(&nDollyX, &nDollyY);
    Sprite* pBest = nullptr;
    int nBestDistance = INT_MAX;
    const RIR::List<RIR::SmartPtr<Sprite>> lSprites = day.getSprites();
    for (int n = 0; n < lSprites.getLength(); ++n)
    {
        Sprite* pSprite = lSprites.get(n).get();
        RIR::SmartPtr<Image> pImage = pSprite->getImage();
        if (!pImage || !pSprite->isVisible() ||
            std::strncmp(pImage->getName().c_str(), pszPrefix, std::strlen(pszPrefix)) != 0)
            continue;
        const int nDistance = std::abs(pSprite->getX() - nDollyX);
        if (nDistance < nBestDistance)
        {
            pBest = pSprite;
            nBestDistance = nDistance;
        }
    }
    return pBest != nullptr && aim(&pBest, 1, pszWhat, pX, pY);
}

bool Newcomer::clickDialog(GameMode& dialog, int* pX, int* pY)
{
    // Its first button that can be pressed; a dialog without one closes on any click on it.
    SpriteLayerList& lLayers = dialog.getControlLayers();
    for (int l = 0; l < lLayers.getLength(); ++l)
    {
        SpriteLayer* pLayer = lLayers.get(l);
        for (int n = 0; n < pLayer->getLength(); ++n)
        {
            Button* pButton = dynamic_cast<Button*>(pLayer->get(n).get());
            if (pButton == nullptr || !pButton->isVisible() || !pButton->isEnabled())
                continue;
            Sprite* pSprite = pButton;
            return aim(&pSprite, 1, "the dialog's button", pX, pY);
        }
    }
    std::vector<Sprite*> lDrawn;
    const RIR::List<RIR::SmartPtr<Sprite>> lSprites = dialog.getSprites();
    for (int n = 0; n < lSprites.getLength(); ++n)
        if (lSprites.get(n)->getZOrder() >= 0) // not the dimmed background
            lDrawn.push_back(lSprites.get(n).get());
    return aim(lDrawn.data(), (int)lDrawn.size(), "the dialog", pX, pY);
}

bool Newcomer::clickGlove(PlayMode& day, unsigned int nNowMs, int* pX, int* pY)
{
    const RIR::SmartPtr<Sprite>& pGlove = day.getTutorialPointer();
    if (!pGlove || day.getDolly() == nullptr || day.getDolly()->isDoingAction())
        return false;
    // The glove's insertion point is its fingertip: where it points is its position.
    const int nX = pGlove->getX();
    const int nY = pGlove->getY();
    if (nX == m_nGloveX && nY == m_nGloveY && nNowMs < m_nGloveMs + GLOVE_RETRY_MS)
        return false;
    m_nGloveX = nX;
    m_nGloveY = nY;
    m_nGloveMs = nNowMs;
    *pX = nX;
    *pY = nY;
    m_sLastAim = "where the glove points";
    return true;
}

bool Newcomer::clickToServe(PlayMode& day, unsigned int nNowMs, int* pX, int* pY, int* pButton)
{
    Dolly* pDolly = day.getDolly();
    if (pDolly == nullptr || !day.getActionQueue().isEmpty())
        return false;
    // While Dolly is busy only what cannot wait: a visitor takes the click at once, and a fight
    // is worth calling her walk off for.
    const bool bBusy = pDolly->isDoingAction();
    const RIR::List<RIR::SmartPtr<Character>>& lCharacters = day.getCharacters();
    // Of the customers without a drink, the most urgent.
    Customer* pThirsty = nullptr;
    int nWithoutDrink = 0;
    for (int n = 0; n < lCharacters.getLength(); ++n)
    {
        Character* pCharacter = lCharacters.get(n).get();
        const int eClass = pCharacter->getCharacterClass();
        // The visitors the tips tell to click out: the thief, the cow, the undertaker, the
        // wanted man, while they want clicks.
        if (pCharacter->wantsClicks() && !pCharacter->isLeaving() && eClass != CC_CUSTOMER)
            return aimAtBody(*pCharacter, visitorName(eClass), pX, pY);
        Customer* pCustomer = dynamic_cast<Customer*>(pCharacter);
        if (pCustomer == nullptr)
            continue;
        if (pCustomer->isFighting())
        {
            // Once for each fight, unless nothing came of it for a while.
            if (pCustomer->getFightId() == m_nFightClicked &&
                nNowMs < m_nFightClickMs + FIGHT_RETRY_MS)
                continue;
            // A walk elsewhere is called off first (the right button), so that she goes at once.
            if (bBusy && pDolly->isWalking())
            {
                *pButton = RIGHT_BUTTON;
                return aimAtBody(*pCustomer, "a fighting customer: the walk called off", pX, pY);
            }
            m_nFightClicked = pCustomer->getFightId();
            m_nFightClickMs = nNowMs;
            return aimAtBody(*pCustomer, "a fighting customer", pX, pY);
        }
        if (bBusy || !isWithoutDrink(*pCustomer))
            continue;
        ++nWithoutDrink;
        if (pThirsty == nullptr || isMoreUrgent(*pCustomer, *pThirsty))
            pThirsty = pCustomer;
    }
    if (bBusy)
        return false;

    int nFull = 0;
    bool bEmptyHand = false;
    bool bUsedMug = false;
    for (int nHand = 0; nHand < 2; ++nHand)
    {
        RIR::SmartPtr<Mug> pMug = pDolly->getHandMug(nHand);
        if (!pMug)
            bEmptyHand = true;
        else if (pMug->isFull())
            ++nFull;
        else
            bUsedMug = true;
    }
    if (bUsedMug)
        return aimAtPicture(day, SINK_PICTURE, "the sink", pX, pY);
    // A mug for each customer without a drink, two at most, then round the tables.
    if (bEmptyHand && nWithoutDrink > nFull)
        return aimAtPicture(day, TAP_PICTURE, "the beer tap", pX, pY);
    if (pThirsty != nullptr && nFull > 0)
        return aimAtBody(*pThirsty,
                         pThirsty->getAsks() > 0 ? "a customer who asked for a drink"
                                                 : "a customer without a drink",
                         pX, pY);
    // A mug left on a table by someone who went.
    if (bEmptyHand)
    {
        const RIR::List<RIR::SmartPtr<ActionSpot>>& lSpots = day.getScene()->getSpots();
        for (int n = 0; n < lSpots.getLength(); ++n)
        {
            TableSpot* pSeat = dynamic_cast<TableSpot*>(lSpots.get(n).get());
            if (pSeat == nullptr || pSeat->getCustomer() || !pSeat->MugSpot::hasMug())
                continue;
            Sprite* pMug = pSeat->MugSpot::getMug()->getSprite().get();
            return aim(&pMug, 1, "a mug left on a table", pX, pY);
        }
    }
    return false;
}
