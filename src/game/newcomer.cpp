// Newcomer: a player for the test driver who plays by what is drawn (game/newcomer.h).
#include "game/newcomer.h"

#include "play/playmode.h"
#include "world/customer.h"
#include "world/custspot.h"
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
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace
{

// A click the day has not answered for good after this long is given up as without an answer.
const unsigned int ANSWER_WAIT_MS = 30000;
// A customer who has asked this often shows the red mark: his last wait before he gives up.
const int LAST_ASK = 3;
// SDL's number of the left mouse button.
const int LEFT_BUTTON = 1;
const char* const TAP_PICTURE = "grifo_";
const char* const SINK_PICTURE = "fregadero_";

bool isBodyLayer(AnimSprite* pSprite)
{
    // A layer lying on the floor (the shadow) is not the body.
    return !pSprite->hasFrameProp("isshadow");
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

// The thief, the cow, the undertaker, the wanted man: those the tips tell to click out, while
// they take clicks.
bool isVisitor(Character& character)
{
    return character.wantsClicks() && !character.isLeaving() &&
           character.getCharacterClass() != CC_CUSTOMER;
}

// Seated, staying, and without a drink: no mug, or an empty one.
bool isThirsty(Customer& customer)
{
    return customer.isSeated() && !customer.isFighting() && !customer.isLeaving() &&
           (!customer.hasMug() || customer.getMug()->isEmpty());
}

long area(const Rect& rect)
{
    return (long)(rect.right - rect.left) * (long)(rect.bottom - rect.top);
}

std::string keyOf(const char* pszKind, const void* pThing)
{
    char szKey[64];
    std::snprintf(szKey, sizeof(szKey), "%s %p", pszKind, pThing);
    return szKey;
}

} // namespace

void Newcomer::start(unsigned int nNowMs, int nMs)
{
    m_bPlaying = true;
    m_nEndMs = nNowMs + (unsigned int)nMs;
    m_nNextMs = nNowMs;
    m_bSawDay = false;
    m_bAtTap = false;
    m_lSeen.clear();
    m_pending = Pending();
    m_tally.reset();
    logPrintf("W: newcomer starts playing for %d ms\n", nMs);
}

void Newcomer::finish(const char* pszWhy, PlayMode* pDay)
{
    logPrintf("W: newcomer stops: %s\n", pszWhy);
    m_tally.writeSummary(m_bSawDay ? pDay : nullptr);
    m_bPlaying = false;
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
        m_bSawDay = true;
        m_tally.watch(*pDay);
    }
    if (nNowMs >= m_nEndMs)
    {
        finish("the time is up", pDay);
        return false;
    }
    if (m_bSawDay && (pDay == nullptr || pDay->isClosed()))
    {
        finish("the saloon closed", pDay);
        return false;
    }
    if (pApp == nullptr || pDay == nullptr || !pDay->isLoaded())
        return false;
    GameMode* pTop = pApp->getTopMode();
    const bool bDialog = pTop != pDay;
    std::vector<Target> lTargets;
    bool bVisitorsOnly = false;
    if (bDialog)
    {
        // A dialog over the day holds it: the clicks in flight wait, and the dialog is answered.
        // A click the day never took went to the dialog that came up in its moment.
        for (Pending* pClick : {&m_pending, &m_quick})
        {
            if (!pClick->bActive)
                continue;
            if (pClick->nClick == 0 &&
                pDay->getClickAnswers().getLastClick() > pClick->nClickBefore)
                pClick->nClick = pDay->getClickAnswers().getLastClick();
            if (pClick->nClick == 0)
                giveUp(*pClick, nNowMs, "taken by a dialog over the day");
            else
                pClick->nMs = nNowMs;
        }
        if (pTop != nullptr)
            listDialogTargets(*pTop, &lTargets);
    }
    else
    {
        const bool bInFlight = follow(*pDay, m_pending, nNowMs);
        const bool bQuickInFlight = follow(*pDay, m_quick, nNowMs);
        // A visitor's click is answered at once, never queued: he is clicked while she is still
        // at work on the click before, once the day has taken that one.
        bVisitorsOnly =
            bInFlight || pDay->getDolly() == nullptr || pDay->getDolly()->isDoingAction();
        // While a click waits for its answer he keeps watching: what he sees now he can click
        // as soon as the answer comes.
        const bool bWatchOnly =
            bQuickInFlight || (bInFlight && m_pending.nClick == 0) || pDay->isInputLocked();
        if (pDay->isTutorial())
        {
            listGloveTargets(*pDay, &lTargets);
        }
        else
        {
            listVisitorTargets(*pDay, &lTargets);
            listDayTargets(*pDay, &lTargets);
        }
        for (Target& target : lTargets)
            target.bClickable =
                target.bClickable && !bWatchOnly && (target.bVisitor || !bVisitorsOnly);
    }
    const Target* pTarget = pickSeen(lTargets, nNowMs);
    if (pTarget == nullptr || nNowMs < m_nNextMs)
        return false;

    *pX = pTarget->nX;
    *pY = pTarget->nY;
    m_tally.countClick();
    if (bDialog)
    {
        // A dialog answers by closing.
        m_nNextMs = nNowMs + NEXT_CLICK_MS;
    }
    else
    {
        Pending& click = bVisitorsOnly ? m_quick : m_pending;
        click = Pending();
        click.bActive = true;
        click.nClickBefore = pDay->getClickAnswers().getLastClick();
        click.target = *pTarget;
        click.nMs = nNowMs;
    }
    logPrintf("W: newcomer clicks (%d, %d) at %.1f s of the day: %s\n", *pX, *pY,
              pDay->getElapsed(), pTarget->sWhat.c_str());
    return true;
}

bool Newcomer::follow(PlayMode& day, Pending& click, unsigned int nNowMs)
{
    if (!click.bActive)
        return false;
    const ClickAnswers& answers = day.getClickAnswers();
    if (click.nClick == 0 && answers.getLastClick() > click.nClickBefore)
        click.nClick = answers.getLastClick();
    const ClickAnswers::Answer answer = answers.find(click.nClick);
    const bool bAnswered = click.nClick != 0 && ClickAnswers::isFinal(answer.eOutcome);
    if (!bAnswered && nNowMs < click.nMs + ANSWER_WAIT_MS)
        return true;
    click.bActive = false;
    m_nNextMs = nNowMs + NEXT_CLICK_MS;
    // A beer drawn leaves her standing at the tap (a visitor's click does not move her).
    if (!click.target.bVisitor)
        m_bAtTap = bAnswered && answer.eOutcome == ClickAnswers::DONE && click.target.sKey == "tap";
    if (bAnswered && answer.eOutcome == ClickAnswers::DONE)
        return false;
    // Nothing came of it: what the day's record says, or none when the day never answered.
    giveUp(click, nNowMs, bAnswered ? ClickAnswers::outcomeName(answer.eOutcome) : "no answer");
    return false;
}

void Newcomer::giveUp(Pending& click, unsigned int nNowMs, const std::string& sReason)
{
    click.bActive = false;
    m_nNextMs = nNowMs + NEXT_CLICK_MS;
    m_tally.countWithoutEffect(sReason);
    logPrintf("W: newcomer: no effect of the click at (%d, %d) on %s: %s\n", click.target.nX,
              click.target.nY, click.target.sWhat.c_str(), sReason.c_str());
}

const Newcomer::Target* Newcomer::pickSeen(const std::vector<Target>& lTargets, unsigned int nNowMs)
{
    // What is no longer there is forgotten; what is new is taken in now.
    std::map<std::string, unsigned int> lSeen;
    for (const Target& target : lTargets)
    {
        auto it = m_lSeen.find(target.sKey);
        lSeen[target.sKey] = it != m_lSeen.end() ? it->second : nNowMs;
    }
    m_lSeen.swap(lSeen);
    for (const Target& target : lTargets)
        if (target.bClickable && nNowMs >= m_lSeen[target.sKey] + REACTION_MS)
            return &target;
    return nullptr;
}

void Newcomer::listDialogTargets(GameMode& dialog, std::vector<Target>* pTargets)
{
    Target target;
    target.sKey = keyOf("dialog", &dialog);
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
            target.sWhat = "the dialog's button";
            if (aim(&pSprite, 1, &target.nX, &target.nY))
                pTargets->push_back(target);
            return;
        }
    }
    std::vector<Sprite*> lDrawn;
    const RIR::List<RIR::SmartPtr<Sprite>> lSprites = dialog.getSprites();
    for (int n = 0; n < lSprites.getLength(); ++n)
        if (lSprites.get(n)->getZOrder() >= 0) // not the dimmed background
            lDrawn.push_back(lSprites.get(n).get());
    target.sWhat = "the dialog";
    if (aim(lDrawn.data(), (int)lDrawn.size(), &target.nX, &target.nY))
        pTargets->push_back(target);
}

void Newcomer::listGloveTargets(PlayMode& day, std::vector<Target>* pTargets)
{
    const RIR::SmartPtr<Sprite>& pGlove = day.getTutorialPointer();
    if (!pGlove)
        return;
    // The glove's insertion point is its fingertip: where it points is its position.
    Target target;
    target.nX = pGlove->getX();
    target.nY = pGlove->getY();
    target.sKey = "glove " + std::to_string(target.nX) + " " + std::to_string(target.nY);
    target.sWhat = "where the glove points";
    pTargets->push_back(target);
}

void Newcomer::listVisitorTargets(PlayMode& day, std::vector<Target>* pTargets)
{
    const RIR::List<RIR::SmartPtr<Character>>& lCharacters = day.getCharacters();
    for (int n = 0; n < lCharacters.getLength(); ++n)
    {
        Character* pCharacter = lCharacters.get(n).get();
        Target target;
        if (!isVisitor(*pCharacter) || !aimAtBody(*pCharacter, &target.nX, &target.nY))
            continue;
        // Only where the pointer shows its sight over him: not yet out in the street.
        RIR::SmartPtr<Character> pUnder;
        int nDepth = -1;
        day.pickCharacterAt(target.nX, target.nY, pUnder, &nDepth, false);
        if (pUnder.get() != pCharacter)
            continue;
        target.sKey = keyOf("visitor", pCharacter);
        target.bVisitor = true;
        target.sWhat = visitorName(pCharacter->getCharacterClass());
        pTargets->push_back(target);
    }
}

void Newcomer::listDayTargets(PlayMode& day, std::vector<Target>* pTargets)
{
    Dolly* pDolly = day.getDolly();
    const RIR::List<RIR::SmartPtr<Character>>& lCharacters = day.getCharacters();
    std::vector<Target> lFights;
    std::vector<Customer*> lThirsty;
    int nSeated = 0;
    for (int n = 0; n < lCharacters.getLength(); ++n)
    {
        Character* pCharacter = lCharacters.get(n).get();
        Target target;
        Customer* pCustomer = dynamic_cast<Customer*>(pCharacter);
        if (isVisitor(*pCharacter) || pCustomer == nullptr)
            continue;
        if (pCustomer->isFighting())
        {
            if (aimAtSeated(day, *pCustomer, &target.nX, &target.nY))
            {
                target.sKey = "fight " + std::to_string(pCustomer->getFightId());
                target.sWhat = "a fighting customer";
                lFights.push_back(target);
            }
            continue;
        }
        if (pCustomer->isSeated() && !pCustomer->isLeaving())
            ++nSeated;
        if (isThirsty(*pCustomer))
            lThirsty.push_back(pCustomer);
    }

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
    // With a full mug at hand, the thirsty: one about to give up (his red mark) first, then the
    // nearest, so that a round of the tables is short.
    int nDollyX = 0;
    int nDollyY = 0;
    pDolly->getPos(&nDollyX, &nDollyY);
    auto distance = [&](Customer* pCustomer)
    {
        int nX = 0;
        int nY = 0;
        pCustomer->getPos(&nX, &nY);
        return std::abs(nX - nDollyX) + std::abs(nY - nDollyY);
    };
    std::stable_sort(lThirsty.begin(), lThirsty.end(),
                     [&](Customer* pA, Customer* pB)
                     {
                         const bool bALast = pA->getAsks() >= LAST_ASK;
                         const bool bBLast = pB->getAsks() >= LAST_ASK;
                         if (bALast != bBLast)
                             return bALast;
                         return distance(pA) < distance(pB);
                     });
    Target tap;
    tap.sKey = "tap";
    tap.sWhat = "the beer tap";
    const bool bTap = aimAtPicture(day, TAP_PICTURE, &tap.nX, &tap.nY);
    // Standing at the tap with one beer, a free hand and more thirsty customers than that: the
    // second beer before the round.
    if (bTap && m_bAtTap && nFull == 1 && bEmptyHand && (int)lThirsty.size() > nFull)
        pTargets->push_back(tap);
    Target target;
    // The beer she carries to the thirsty: one about to give up (his red mark) first, then the
    // nearest. Seen already while she has no beer for them: clicked once she has.
    for (Customer* pCustomer : lThirsty)
    {
        if (!aimAtSeated(day, *pCustomer, &target.nX, &target.nY))
            continue;
        target.sKey = keyOf("thirsty", pCustomer);
        target.sWhat = pCustomer->getAsks() > 0 ? "a customer who asked for a drink"
                                                : "a customer without a drink";
        target.bClickable = nFull > 0;
        pTargets->push_back(target);
    }
    target.bClickable = true;
    // Then a fight, before a new round from the tap: a fight is over in a few seconds.
    pTargets->insert(pTargets->end(), lFights.begin(), lFights.end());
    // A beer for each thirsty customer, two at a time: with a hand free and more of them thirsty
    // than she carries full mugs, the tap before the round of the tables.
    if (bTap && bEmptyHand && !bUsedMug && (int)lThirsty.size() > nFull)
        pTargets->push_back(tap);
    // Then the sink, then the tap: both hands full of beer while anybody sits drinking, for he
    // asks soon.
    if (bUsedMug && aimAtPicture(day, SINK_PICTURE, &target.nX, &target.nY))
    {
        target.sKey = "sink";
        target.sWhat = "the sink";
        pTargets->push_back(target);
    }
    if (bTap && bEmptyHand && nSeated > nFull)
        pTargets->push_back(tap);
    // The tap and the sink stay where they are: known from the first look.
    tap.bClickable = false;
    if (bTap)
        pTargets->push_back(tap);
    target.bClickable = false;
    if (aimAtPicture(day, SINK_PICTURE, &target.nX, &target.nY))
    {
        target.sKey = "sink";
        target.sWhat = "the sink";
        pTargets->push_back(target);
    }
    target.bClickable = true;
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
            if (!aim(&pMug, 1, &target.nX, &target.nY))
                continue;
            target.sKey = keyOf("left mug", pSeat);
            target.sWhat = "a mug left on a table";
            pTargets->push_back(target);
        }
    }
}

bool Newcomer::aim(Sprite* const* ppSprites, int nCount, int* pX, int* pY)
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
        const Rect r = pSprite->getDrawnBounds();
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
    return true;
}

bool Newcomer::aimAtBody(Character& character, int* pX, int* pY)
{
    std::vector<Sprite*> lBody;
    const RIR::List<RIR::SmartPtr<AnimSprite>>& lSprites = character.getSprites();
    for (int n = 0; n < lSprites.getLength(); ++n)
        if (isBodyLayer(lSprites.get(n).get()))
            lBody.push_back(lSprites.get(n).get());
    return aim(lBody.data(), (int)lBody.size(), pX, pY);
}

bool Newcomer::aimAtSeated(PlayMode& day, Customer& customer, int* pX, int* pY)
{
    const RIR::SmartPtr<CustomerSpot> pSpot = customer.getCustomerSpot();
    if (!pSpot)
        return false;
    const Rect spot = pSpot->getRect();
    // The largest part of a layer of his picture that lies inside the spot.
    Rect best;
    const RIR::List<RIR::SmartPtr<AnimSprite>>& lSprites = customer.getSprites();
    for (int n = 0; n < lSprites.getLength(); ++n)
    {
        AnimSprite* pSprite = lSprites.get(n).get();
        if (!isBodyLayer(pSprite) || !pSprite->isVisible() || !pSprite->getImage())
            continue;
        const Rect part = pSprite->getDrawnBounds().intersect(spot);
        if (area(part) > area(best))
            best = part;
    }
    if (best.isEmpty())
        return false;
    // Of its points, the nearest to its middle where the click reaches his spot (another spot
    // lying deeper over the same place would take it).
    const int nMidX = (best.left + best.right) / 2;
    const int nMidY = (best.top + best.bottom) / 2;
    if (day.getScene()->getSpotAt(nMidX, nMidY).get() == pSpot.get())
    {
        *pX = nMidX;
        *pY = nMidY;
        return true;
    }
    const int STEP = 3;
    int nBestDistance = INT_MAX;
    for (int nY = best.top; nY < best.bottom; nY += STEP)
        for (int nX = best.left; nX < best.right; nX += STEP)
        {
            const int nDistance = std::abs(nX - nMidX) + std::abs(nY - nMidY);
            if (nDistance >= nBestDistance ||
                day.getScene()->getSpotAt(nX, nY).get() != pSpot.get())
                continue;
            nBestDistance = nDistance;
            *pX = nX;
            *pY = nY;
        }
    return nBestDistance != INT_MAX;
}

bool Newcomer::aimAtPicture(PlayMode& day, const char* pszPrefix, int* pX, int* pY)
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
    return pBest != nullptr && aim(&pBest, 1, pX, pY);
}
