// Where the clicks of a saloon day on the game's packs go, and the record of what became of each:
// a click reaches the deepest spot whose rectangle holds the point, so a fighter is stopped
// through the spot over his seat and not through the rest of his standing picture, and a balloon
// over a neighbour's seat is a click on that seat; a click that does nothing draws nothing; a
// queued click whose place has nothing left is done, and the queue goes on one click a frame.
#include "play/kit/playkit.h"
#include "play/kit/stayingcustomer.h"
#include "play/spotpoint.h"

#include "world/chair.h"
#include "world/custspot.h"
#include "world/mugsourcespot.h"
#include "world/tablespot.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

namespace
{

// Statistics of the day: fights nobody stopped, fights stopped.
const int STAT_NOT_STOPPED = 3;
const int STAT_STOPPED = 4;

bool inside(const Rect& rect, int nX, int nY)
{
    return nX >= rect.left && nX < rect.right && nY >= rect.top && nY < rect.bottom;
}

class PlayAnswerTest : public ::testing::Test
{
protected:
    // A timed day of level 5, loaded, with nobody coming in by himself.
    PlayMode* startDay()
    {
        PlayMode* pDay = m_kit.startDay(GT_TIMED, 600, 1, 5);
        keepTheDoorShut(pDay);
        return pDay;
    }

    // A customer of the day's own making, in from the street at column 4; the chairs in lTaken
    // are held while he is made, so that he takes another one.
    RIR::SmartPtr<Customer> letIn(PlayMode* pDay, const RIR::List<RIR::SmartPtr<Chair>>& lTaken)
    {
        RIR::SmartPtr<StayingCustomer> pHolder = new StayingCustomer;
        pHolder->setBool(CP_ACCEPT_PARTNERS, true);
        for (int n = 0; n < lTaken.getLength(); ++n)
            lTaken.get(n)->setCustomer(RIR::SmartPtr<Character>(pHolder.get()));
        RIR::SmartPtr<Character> pNew = pDay->createCharacter(CC_CUSTOMER);
        for (int n = 0; n < lTaken.getLength(); ++n)
            lTaken.get(n)->setCustomer(RIR::SmartPtr<Character>());
        int nX = 0;
        int nY = 0;
        pDay->getScene()->squareToPixel(4, 0, &nX, &nY, 0x24);
        pNew->placeAt(nX, nY);
        pDay->addCharacter(pNew);
        return RIR::SmartPtr<Customer>(dynamic_cast<Customer*>(pNew.get()));
    }

    // A customer let in to chair nChair (every other chair is held while he is made); true once
    // he sits there.
    bool seatAt(PlayMode* pDay, int nChair, RIR::SmartPtr<Customer>* ppOut)
    {
        const RIR::List<RIR::SmartPtr<Chair>>& lChairs = pDay->getScene()->getChairs();
        RIR::List<RIR::SmartPtr<Chair>> lOthers;
        for (int n = 0; n < lChairs.getLength(); ++n)
            if (n != nChair && !lChairs.get(n)->getCustomer())
                lOthers.append(lChairs.get(n));
        *ppOut = letIn(pDay, lOthers);
        return m_kit.runUntil([&] { return (*ppOut)->getState() == Customer::ST_SEATED; }, 30.0f);
    }

    // Two customers face to face at the first table, both seated; the first waits long between
    // his asks and accepts fights.
    bool seatPair(PlayMode* pDay, RIR::SmartPtr<Customer>* ppA, RIR::SmartPtr<Customer>* ppB)
    {
        const RIR::List<RIR::SmartPtr<Chair>>& lChairs = pDay->getScene()->getChairs();
        RIR::List<RIR::SmartPtr<Chair>> lOthers;
        for (int n = 2; n < lChairs.getLength(); ++n)
            lOthers.append(lChairs.get(n));
        RIR::List<RIR::SmartPtr<Chair>> lNotFirst = lOthers;
        lNotFirst.append(lChairs.get(1));
        *ppA = letIn(pDay, lNotFirst);
        if (!m_kit.runUntil([&] { return (*ppA)->getState() == Customer::ST_SEATED; }, 30.0f))
            return false;
        for (const char* pszKey : {CP_TIME_ASK_0, CP_TIME_ASK_1, CP_TIME_ASK_2, CP_TIME_ASK_3})
            (*ppA)->setFloat(pszKey, 1000.0f);
        (*ppA)->setBool(CP_ACCEPT_FIGHTS, true);
        *ppB = letIn(pDay, lOthers);
        return m_kit.runUntil([&] { return (*ppB)->getState() == Customer::ST_SEATED; }, 30.0f);
    }

    // The pair of seatPair; the second, once served, starts a fight at his first sip. Runs until
    // they fight.
    bool startFight(PlayMode* pDay, RIR::SmartPtr<Customer>* ppA, RIR::SmartPtr<Customer>* ppB)
    {
        if (!seatPair(pDay, ppA, ppB))
            return false;
        (*ppB)->setFloat(CP_START_FIGHT_PROB, 2.0f);
        (*ppB)->getChair()->getTableSpot()->setMug(pDay->createMug());
        return m_kit.runUntil([&] { return (*ppA)->isFighting() && (*ppB)->isFighting(); }, 30.0f);
    }

    // Sends the heroine to the tap and waits until she is back with a full mug.
    bool fetchBeer(PlayMode* pDay)
    {
        int nTapX = 0;
        int nTapY = 0;
        if (!spotCentre<MugSourceSpot>(pDay, &nTapX, &nTapY))
            return false;
        pDay->mouseDown(1, nTapX, nTapY);
        return m_kit.runUntil([&] { return !pDay->getDolly()->isDoingAction(); }, 20.0f) &&
               !pDay->getDolly()->isHandEmpty(0);
    }

    static ClickAnswers::Outcome lastAnswer(PlayMode* pDay)
    {
        const ClickAnswers& answers = pDay->getClickAnswers();
        return answers.find(answers.getLastClick()).eOutcome;
    }

    PlayKit m_kit;
};

} // namespace

TEST_F(PlayAnswerTest, AFighterIsStoppedThroughHisSeatsSpotNotTheRestOfHisPicture)
{
    PLAYKIT_REQUIRE_PACKS(m_kit);
    PlayMode* pDay = startDay();
    RIR::SmartPtr<Customer> pA;
    RIR::SmartPtr<Customer> pB;
    ASSERT_TRUE(startFight(pDay, &pA, &pB));
    // A point on a fighter's picture: outside the spot over his seat, where no spot takes her
    // (none there, or one that takes neither hand) when bInside is false; where the click
    // reaches that spot when it is true.
    Dolly* pDolly = pDay->getDolly();
    auto findPoint = [&](bool bInside, int* pX, int* pY) -> Customer*
    {
        for (int nY = 0; nY < 600; nY += 2)
            for (int nX = 0; nX < 800; nX += 2)
            {
                RIR::SmartPtr<Character> pUnder;
                int nDepth = -1;
                pDay->pickCharacterAt(nX, nY, pUnder, &nDepth, true);
                Customer* pFighter = dynamic_cast<Customer*>(pUnder.get());
                if (pFighter == nullptr || !pFighter->isFighting() ||
                    !pFighter->getCustomerSpot())
                    continue;
                RIR::SmartPtr<ActionSpot> pSpot = pDay->getScene()->getSpotAt(nX, nY);
                const bool bFound =
                    bInside ? pSpot && pSpot.get() == pFighter->getCustomerSpot().get()
                            : !inside(pFighter->getCustomerSpot()->getRect(), nX, nY) &&
                                  !(pSpot && (pSpot->canDoAction(pDolly, 0) ||
                                              pSpot->canDoAction(pDolly, 1)));
                if (bFound)
                {
                    *pX = nX;
                    *pY = nY;
                    return pFighter;
                }
            }
        return nullptr;
    };

    // Outside the seat's spot the click finds no fight to stop: she does not set out.
    int nX = 0;
    int nY = 0;
    ASSERT_TRUE(findPoint(false, &nX, &nY) != nullptr)
        << "his standing picture reaches beyond his seat's spot";
    ASSERT_FALSE(pDolly->isDoingAction());
    pDay->mouseDown(1, nX, nY);
    EXPECT_FALSE(pDolly->isDoingAction());
    EXPECT_NE(ClickAnswers::SET_OUT, lastAnswer(pDay));
    m_kit.run(0.2f);
    EXPECT_EQ(0, pDay->getStat(STAT_STOPPED));
    ASSERT_TRUE(pA->isFighting() && pB->isFighting());

    // Inside it she walks over and stops the fight.
    Customer* pFighter = findPoint(true, &nX, &nY);
    ASSERT_TRUE(pFighter != nullptr);
    pDay->mouseDown(1, nX, nY);
    const int nClick = pDay->getClickAnswers().getLastClick();
    EXPECT_EQ(ClickAnswers::SET_OUT, pDay->getClickAnswers().find(nClick).eOutcome);
    EXPECT_EQ(pFighter->getCustomerSpot().get(), pDolly->getQueuedSpot().get());
    ASSERT_TRUE(m_kit.runUntil([&] { return !pA->isFighting() && !pB->isFighting(); }, 30.0f));
    EXPECT_EQ(1, pDay->getStat(STAT_STOPPED));
    EXPECT_EQ(0, pDay->getStat(STAT_NOT_STOPPED));
    EXPECT_EQ(ClickAnswers::DONE, pDay->getClickAnswers().find(nClick).eOutcome);
}

TEST_F(PlayAnswerTest, ABalloonOverANeighboursSeatIsAClickOnThatSeat)
{
    PLAYKIT_REQUIRE_PACKS(m_kit);
    PlayMode* pDay = startDay();
    // A chair in a front row and the chair of the row behind whose customer's body lies nearest
    // to where a balloon of the front chair stands: over his head, towards his table.
    const RIR::List<RIR::SmartPtr<Chair>>& lChairs = pDay->getScene()->getChairs();
    int nAskerChair = -1;
    int nNeighbourChair = -1;
    int nNearest = 0;
    for (int a = 0; a < lChairs.getLength(); ++a)
        for (int b = 0; b < lChairs.getLength(); ++b)
        {
            int nAX = 0;
            int nAY = 0;
            int nBX = 0;
            int nBY = 0;
            lChairs.get(a)->getSitPos(&nAX, &nAY);
            lChairs.get(b)->getSitPos(&nBX, &nBY);
            if (nAY <= nBY)
                continue;
            const int nBalloonX = nAX + (lChairs.get(a)->isRight() ? -35 : 35);
            const int nDistance = std::abs(nBalloonX - nBX) + std::abs(nAY - 145 - (nBY - 50));
            if (nAskerChair < 0 || nDistance < nNearest)
            {
                nAskerChair = a;
                nNeighbourChair = b;
                nNearest = nDistance;
            }
        }
    ASSERT_GE(nAskerChair, 0);
    RIR::SmartPtr<Customer> pNeighbour;
    ASSERT_TRUE(seatAt(pDay, nNeighbourChair, &pNeighbour));
    for (const char* pszKey : {CP_TIME_ASK_0, CP_TIME_ASK_1, CP_TIME_ASK_2, CP_TIME_ASK_3})
        pNeighbour->setFloat(pszKey, 1000.0f);
    RIR::SmartPtr<Customer> pAsker;
    ASSERT_TRUE(seatAt(pDay, nAskerChair, &pAsker));
    for (const char* pszKey : {CP_TIME_ASK_1, CP_TIME_ASK_2, CP_TIME_ASK_3})
        pAsker->setFloat(pszKey, 1000.0f);
    ASSERT_TRUE(fetchBeer(pDay));
    // The asker speaks again; his balloon reaches over the table towards his neighbour.
    pAsker->setWaitTimeIfWaiting(0.0f);
    ASSERT_TRUE(m_kit.runUntil([&] { return pAsker->getBalloon()->isVisible(); }, 30.0f));
    const Rect drawn = pAsker->getBalloon()->getDrawnBounds();
    int nX = -1;
    int nY = -1;
    for (int y = drawn.top; y < drawn.bottom && nX < 0; ++y)
        for (int x = drawn.left; x < drawn.right && nX < 0; ++x)
        {
            RIR::SmartPtr<ActionSpot> pSpot = pDay->getScene()->getSpotAt(x, y);
            if (pSpot && pSpot.get() == pNeighbour->getCustomerSpot().get())
            {
                nX = x;
                nY = y;
            }
        }
    ASSERT_GE(nX, 0) << "the balloon lies over the neighbour's spot";

    // The click goes to the neighbour under the point: he is served, the asker is not.
    pDay->mouseDown(1, nX, nY);
    EXPECT_EQ(ClickAnswers::SET_OUT, lastAnswer(pDay));
    EXPECT_EQ(pNeighbour->getCustomerSpot().get(), pDay->getDolly()->getQueuedSpot().get());
    EXPECT_FALSE(inside(pAsker->getCustomerSpot()->getRect(), nX, nY));
    ASSERT_TRUE(m_kit.runUntil([&] { return !pDay->getDolly()->isDoingAction(); }, 20.0f));
    EXPECT_EQ(ClickAnswers::DONE, lastAnswer(pDay));
    EXPECT_TRUE(pNeighbour->hasMug());
    EXPECT_FALSE(pAsker->hasMug());
}

TEST_F(PlayAnswerTest, AClickThatDoesNothingDrawsNothingAndIsNotedAsSuch)
{
    PLAYKIT_REQUIRE_PACKS(m_kit);
    PlayMode* pDay = startDay();
    RIR::SmartPtr<Customer> pThirsty = letIn(pDay, RIR::List<RIR::SmartPtr<Chair>>());
    ASSERT_TRUE(m_kit.runUntil([&] { return pThirsty->getState() == Customer::ST_SEATED; }, 30.0f));
    for (const char* pszKey : {CP_TIME_ASK_0, CP_TIME_ASK_1, CP_TIME_ASK_2, CP_TIME_ASK_3})
        pThirsty->setFloat(pszKey, 1000.0f);
    const Rect body = pThirsty->getCustomerSpot()->getRect();
    const int nX = (body.left + body.right) / 2;
    const int nY = (body.top + body.bottom) / 2;

    // Empty-handed on a thirsty customer, and on the bare floor above the tables: nothing is
    // added to the screen, and she stays where she is.
    struct Case
    {
        const char* pszWhat;
        int nX;
        int nY;
        ClickAnswers::Outcome eOutcome;
    };
    const Case aCases[] = {
        {"a thirsty customer, empty-handed", nX, nY, ClickAnswers::NOT_TAKEN},
        {"nothing there", 400, 10, ClickAnswers::NOTHING},
    };
    for (const Case& c : aCases)
    {
        const int nSprites = pDay->getSprites().getLength();
        const int nTexts = pDay->getFadeTexts().getLength();
        pDay->mouseDown(1, c.nX, c.nY);
        EXPECT_EQ(c.eOutcome, lastAnswer(pDay)) << c.pszWhat;
        EXPECT_EQ(nSprites, pDay->getSprites().getLength()) << c.pszWhat;
        EXPECT_EQ(nTexts, pDay->getFadeTexts().getLength()) << c.pszWhat;
        EXPECT_FALSE(pDay->getDolly()->isDoingAction()) << c.pszWhat;
    }

    // A beer from the tap, then he is served: set out, then done.
    int nTapX = 0;
    int nTapY = 0;
    ASSERT_TRUE(spotCentre<MugSourceSpot>(pDay, &nTapX, &nTapY));
    pDay->mouseDown(1, nTapX, nTapY);
    const int nTap = pDay->getClickAnswers().getLastClick();
    EXPECT_EQ(ClickAnswers::SET_OUT, pDay->getClickAnswers().find(nTap).eOutcome);
    ASSERT_TRUE(m_kit.runUntil([&] { return !pDay->getDolly()->isDoingAction(); }, 20.0f));
    EXPECT_EQ(ClickAnswers::DONE, pDay->getClickAnswers().find(nTap).eOutcome);
    pDay->mouseDown(1, nX, nY);
    const int nServe = pDay->getClickAnswers().getLastClick();
    ASSERT_TRUE(m_kit.runUntil([&] { return !pDay->getDolly()->isDoingAction(); }, 20.0f));
    EXPECT_EQ(ClickAnswers::DONE, pDay->getClickAnswers().find(nServe).eOutcome);
    EXPECT_TRUE(pThirsty->hasMug());
}

TEST_F(PlayAnswerTest, AQueuedClickWithNothingLeftUnderItIsDoneAndTheNextWaitsForTheNextFrame)
{
    PLAYKIT_REQUIRE_PACKS(m_kit);
    PlayMode* pDay = startDay();
    RIR::SmartPtr<Customer> pGoing = letIn(pDay, RIR::List<RIR::SmartPtr<Chair>>());
    ASSERT_TRUE(m_kit.runUntil([&] { return pGoing->getState() == Customer::ST_SEATED; }, 30.0f));
    // He sits waiting, not asking, so that a request to leave takes his spot away at once.
    for (const char* pszKey : {CP_TIME_ASK_0, CP_TIME_ASK_1, CP_TIME_ASK_2, CP_TIME_ASK_3})
        pGoing->setFloat(pszKey, 1000.0f);
    pGoing->setWaitTimeIfWaiting(1000.0f);
    // A point of his spot that no other spot holds.
    const RIR::List<RIR::SmartPtr<ActionSpot>>& lSpots = pDay->getScene()->getSpots();
    const Rect body = pGoing->getCustomerSpot()->getRect();
    int nX = -1;
    int nY = -1;
    for (int y = body.top; y < body.bottom && nX < 0; ++y)
        for (int x = body.left; x < body.right && nX < 0; ++x)
        {
            bool bOthers = false;
            for (int n = 0; n < lSpots.getLength() && !bOthers; ++n)
                bOthers = lSpots.get(n).get() != pGoing->getCustomerSpot().get() &&
                          lSpots.get(n)->contains(x, y);
            if (!bOthers)
            {
                nX = x;
                nY = y;
            }
        }
    ASSERT_GE(nX, 0);
    int nTapX = 0;
    int nTapY = 0;
    ASSERT_TRUE(spotCentre<MugSourceSpot>(pDay, &nTapX, &nTapY));

    // Busy at the tap: a click on him waits, then one more at the tap.
    pDay->mouseDown(1, nTapX, nTapY);
    pDay->mouseDown(1, nX, nY);
    const int nOnHim = pDay->getClickAnswers().getLastClick();
    pDay->mouseDown(1, nTapX, nTapY);
    const int nAtTap = pDay->getClickAnswers().getLastClick();
    EXPECT_EQ(ClickAnswers::QUEUED, pDay->getClickAnswers().find(nOnHim).eOutcome);
    EXPECT_EQ(ClickAnswers::QUEUED, pDay->getClickAnswers().find(nAtTap).eOutcome);

    // He leaves before her turn: nothing is left under his click.
    pGoing->requestLeave();
    ASSERT_FALSE(pGoing->getCustomerSpot());
    ASSERT_FALSE(pDay->getScene()->getSpotAt(nX, nY));
    ASSERT_TRUE(pDay->getDolly()->isDoingAction());
    // The frame that replays it answers it as done with nothing there, draws nothing, and leaves
    // the click at the tap for a later frame.
    bool bReplayed = false;
    for (int nFrame = 0; nFrame < 3000 && !bReplayed; ++nFrame)
    {
        const int nTexts = pDay->getFadeTexts().getLength();
        m_kit.frame(0.01f);
        if (pDay->getClickAnswers().find(nOnHim).eOutcome == ClickAnswers::QUEUED)
            continue;
        bReplayed = true;
        EXPECT_EQ(ClickAnswers::NOTHING, pDay->getClickAnswers().find(nOnHim).eOutcome);
        EXPECT_EQ(nTexts, pDay->getFadeTexts().getLength());
        EXPECT_EQ(1, pDay->getActionQueue().getLength());
        EXPECT_EQ(ClickAnswers::QUEUED, pDay->getClickAnswers().find(nAtTap).eOutcome);
    }
    ASSERT_TRUE(bReplayed);
    m_kit.frame(0.01f);
    EXPECT_TRUE(pDay->getActionQueue().isEmpty());
    EXPECT_EQ(ClickAnswers::SET_OUT, pDay->getClickAnswers().find(nAtTap).eOutcome);
    ASSERT_TRUE(m_kit.runUntil([&] { return !pDay->getDolly()->isDoingAction(); }, 30.0f));
    EXPECT_EQ(ClickAnswers::DONE, pDay->getClickAnswers().find(nAtTap).eOutcome);
    EXPECT_FALSE(pDay->getDolly()->isHandEmpty(1)) << "a second mug from the tap";
}
