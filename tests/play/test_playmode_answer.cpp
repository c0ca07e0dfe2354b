// Every click of a saloon day on the game's packs is answered: acted on, queued, or refused with
// its reason shown on a note where it was; a fight is stopped by a click anywhere the pointer
// shows its sight over a fighter; a customer's balloon and exclamation mark are clicks on him; a
// queued click whose customer has gone is refused and the next one runs.
#include "play/kit/playkit.h"
#include "play/kit/stayingcustomer.h"
#include "play/spotpoint.h"

#include "world/chair.h"
#include "world/custspot.h"
#include "world/mugsourcespot.h"
#include "world/tablespot.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace
{

// Statistics of the day: fights nobody stopped, fights stopped.
const int STAT_NOT_STOPPED = 3;
const int STAT_STOPPED = 4;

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

    // A customer of the day's own making, in from the street at column 4 and set up by pSetup
    // before he starts; the chairs in lTaken are held for him meanwhile, so that he takes
    // another one.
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

    // Two customers face to face at the first table: the first waits long without a mug; the
    // second, once served, starts a fight at his first sip. Runs until they fight.
    bool startFight(PlayMode* pDay, RIR::SmartPtr<Customer>* ppA, RIR::SmartPtr<Customer>* ppB)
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
        (*ppB)->setFloat(CP_START_FIGHT_PROB, 2.0f);
        if (!m_kit.runUntil([&] { return (*ppB)->getState() == Customer::ST_SEATED; }, 30.0f))
            return false;
        (*ppB)->getChair()->getTableSpot()->setMug(pDay->createMug());
        return m_kit.runUntil([&] { return (*ppA)->isFighting() && (*ppB)->isFighting(); }, 30.0f);
    }

    // The name of the picture the newest fade text shows ("" without one).
    static std::string lastFadeText(PlayMode* pDay)
    {
        const RIR::List<RIR::SmartPtr<FadeText>>& lTexts = pDay->getFadeTexts();
        return lTexts.isEmpty() ? "" : lTexts.get(lTexts.getLength() - 1)->sName.c_str();
    }
    static std::string noteOf(ClickRefusal eRefusal)
    {
        return "refusal_note_" + std::to_string((int)eRefusal);
    }

    PlayKit m_kit;
};

} // namespace

TEST_F(PlayAnswerTest, AClickAnywhereTheSightShowsOverAFighterStopsTheFight)
{
    PLAYKIT_REQUIRE_PACKS(m_kit);
    PlayMode* pDay = startDay();
    RIR::SmartPtr<Customer> pA;
    RIR::SmartPtr<Customer> pB;
    ASSERT_TRUE(startFight(pDay, &pA, &pB));
    // Every point where the pointer shows its sight over a fighter takes the click to his
    // fight; some of them lie over a seat of the table or over no spot at all.
    int nSight = 0;
    int nElsewhere = -1;
    int nElsewhereX = 0;
    int nElsewhereY = 0;
    for (int nY = 0; nY < 600; nY += 3)
        for (int nX = 0; nX < 800; nX += 3)
        {
            RIR::SmartPtr<Character> pUnder;
            int nDepth = -1;
            pDay->pickCharacterAt(nX, nY, pUnder, &nDepth, true);
            Customer* pFighter = dynamic_cast<Customer*>(pUnder.get());
            if (pFighter == nullptr || !pFighter->isFighting())
                continue;
            ++nSight;
            RIR::SmartPtr<ActionSpot> pSpot = pDay->findClickSpot(nX, nY);
            CustomerSpot* pHis = dynamic_cast<CustomerSpot*>(pSpot.get());
            ASSERT_TRUE(pHis != nullptr && pHis->getCustomer().get() == pFighter)
                << "(" << nX << ", " << nY << ")";
            RIR::SmartPtr<ActionSpot> pPlain = pDay->getScene()->getSpotAt(nX, nY);
            CustomerSpot* pPlainHis = dynamic_cast<CustomerSpot*>(pPlain.get());
            if (nElsewhere < 0 &&
                (pPlainHis == nullptr || pPlainHis->getCustomer().get() != pFighter))
            {
                nElsewhere = 1;
                nElsewhereX = nX;
                nElsewhereY = nY;
            }
        }
    ASSERT_GT(nSight, 0);
    ASSERT_EQ(1, nElsewhere) << "the sight shows beyond the fighter's own spot";
    // Clicked there, Dolly walks over and stops the fight.
    ASSERT_FALSE(pDay->getDolly()->isDoingAction());
    pDay->mouseDown(1, nElsewhereX, nElsewhereY);
    const int nClick = pDay->getClickAnswers().getLastClick();
    EXPECT_EQ(ClickAnswers::SET_OUT, pDay->getClickAnswers().find(nClick).eOutcome);
    ASSERT_TRUE(m_kit.runUntil([&] { return !pA->isFighting() && !pB->isFighting(); }, 30.0f));
    EXPECT_EQ(1, pDay->getStat(STAT_STOPPED));
    EXPECT_EQ(0, pDay->getStat(STAT_NOT_STOPPED));
    EXPECT_EQ(ClickAnswers::DONE, pDay->getClickAnswers().find(nClick).eOutcome);
}

TEST_F(PlayAnswerTest, ARefusedClickShowsItsReasonWhereItWas)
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

    // Empty-handed on a thirsty customer: nothing to serve him with.
    pDay->mouseDown(1, nX, nY);
    ClickAnswers::Answer answer =
        pDay->getClickAnswers().find(pDay->getClickAnswers().getLastClick());
    EXPECT_EQ(ClickAnswers::REFUSED, answer.eOutcome);
    EXPECT_EQ(CR_NEED_BEER, answer.eRefusal);
    EXPECT_FALSE(pDay->getDolly()->isDoingAction());
    ASSERT_EQ(noteOf(CR_NEED_BEER), lastFadeText(pDay));
    const RIR::SmartPtr<Sprite> pNote =
        pDay->getFadeTexts().get(pDay->getFadeTexts().getLength() - 1)->pSprite;
    const Rect drawn = pNote->getBounds();
    EXPECT_GE(drawn.left, 0);
    EXPECT_LE(drawn.right, 800);
    EXPECT_GE(drawn.top, 0);
    EXPECT_LT(drawn.top, nY) << "above the click";
    EXPECT_GT(drawn.bottom, nY - 80);

    // A second refusal replaces the note: one reason at a time.
    const int nNotes = pDay->getFadeTexts().getLength();
    pDay->mouseDown(1, nX, nY);
    EXPECT_EQ(nNotes, pDay->getFadeTexts().getLength());

    // Clicks on nothing that takes one are answered as such, with no note.
    pDay->mouseDown(1, 400, 10);
    EXPECT_EQ(ClickAnswers::NOTHING,
              pDay->getClickAnswers().find(pDay->getClickAnswers().getLastClick()).eOutcome);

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
    // Now he drinks: a full mug in the hand is refused with that reason.
    pDay->mouseDown(1, nTapX, nTapY);
    ASSERT_TRUE(m_kit.runUntil([&] { return !pDay->getDolly()->isDoingAction(); }, 20.0f));
    pDay->mouseDown(1, nX, nY);
    answer = pDay->getClickAnswers().find(pDay->getClickAnswers().getLastClick());
    EXPECT_EQ(ClickAnswers::REFUSED, answer.eOutcome);
    EXPECT_EQ(CR_STILL_DRINKING, answer.eRefusal);
    EXPECT_EQ(noteOf(CR_STILL_DRINKING), lastFadeText(pDay));
}

TEST_F(PlayAnswerTest, HisBalloonAndHisMarkAreClicksOnHim)
{
    PLAYKIT_REQUIRE_PACKS(m_kit);
    PlayMode* pDay = startDay();
    RIR::SmartPtr<Customer> pThirsty = letIn(pDay, RIR::List<RIR::SmartPtr<Chair>>());
    ASSERT_TRUE(m_kit.runUntil([&] { return pThirsty->getBalloon()->isVisible(); }, 30.0f));
    for (const char* pszKey : {CP_TIME_ASK_1, CP_TIME_ASK_2, CP_TIME_ASK_3})
        pThirsty->setFloat(pszKey, 1000.0f);
    const RIR::SmartPtr<ActionSpot> pHim(pThirsty->getCustomerSpot().get());
    for (int nPicture = 0; nPicture < 2; ++nPicture)
    {
        if (nPicture == 1)
        {
            ASSERT_TRUE(m_kit.runUntil([&] { return pThirsty->hasAttachSprite(); }, 30.0f));
        }
        const RIR::SmartPtr<AnimSprite> pMark =
            nPicture == 0 ? pThirsty->getBalloon() : pThirsty->getAttachSprite();
        ASSERT_TRUE(pMark && pMark->isVisible());
        // A point on the picture beyond his body's spot when there is one (the balloon stands
        // beside his head), else its middle.
        const Rect drawn = pMark->getDrawnBounds();
        const Rect spot = pThirsty->getCustomerSpot()->getRect();
        int nX = (drawn.left + drawn.right) / 2;
        int nY = (drawn.top + drawn.bottom) / 2;
        bool bBeyond = false;
        for (int y = drawn.top; y < drawn.bottom && !bBeyond; ++y)
            for (int x = drawn.left; x < drawn.right && !bBeyond; ++x)
                if (x < spot.left || x >= spot.right || y < spot.top || y >= spot.bottom)
                {
                    nX = x;
                    nY = y;
                    bBeyond = true;
                }
        EXPECT_TRUE(bBeyond || nPicture == 1) << "the balloon reaches beyond his body";
        RIR::SmartPtr<ActionSpot> pFound = pDay->findClickSpot(nX, nY);
        CustomerSpot* pHis = dynamic_cast<CustomerSpot*>(pFound.get());
        ASSERT_TRUE(pHis != nullptr) << "picture " << nPicture;
        EXPECT_EQ(pThirsty.get(), pHis->getCustomer().get()) << "picture " << nPicture;
    }
}

TEST_F(PlayAnswerTest, TheQueueAnswersEveryClickItDropsOrReplays)
{
    PLAYKIT_REQUIRE_PACKS(m_kit);
    PlayMode* pDay = startDay();
    RIR::SmartPtr<Customer> pGoing = letIn(pDay, RIR::List<RIR::SmartPtr<Chair>>());
    ASSERT_TRUE(m_kit.runUntil([&] { return pGoing->getState() == Customer::ST_SEATED; }, 30.0f));
    const Rect body = pGoing->getCustomerSpot()->getRect();
    const int nX = (body.left + body.right) / 2;
    const int nY = body.top + 2; // his head: no seat of the table lies there
    int nTapX = 0;
    int nTapY = 0;
    ASSERT_TRUE(spotCentre<MugSourceSpot>(pDay, &nTapX, &nTapY));
    ASSERT_TRUE(pDay->getScene()->getSpotAt(nX, nY));

    // Busy at the tap: a click on him waits, then three more at the tap; the fifth is refused.
    pDay->mouseDown(1, nTapX, nTapY);
    pDay->mouseDown(1, nX, nY);
    const int nOnHim = pDay->getClickAnswers().getLastClick();
    EXPECT_EQ(ClickAnswers::QUEUED, pDay->getClickAnswers().find(nOnHim).eOutcome);
    for (int n = 0; n < 3; ++n)
        pDay->mouseDown(1, nTapX, nTapY);
    const int nLastQueued = pDay->getClickAnswers().getLastClick();
    pDay->mouseDown(1, nTapX, nTapY);
    ClickAnswers::Answer fifth =
        pDay->getClickAnswers().find(pDay->getClickAnswers().getLastClick());
    EXPECT_EQ(ClickAnswers::REFUSED, fifth.eOutcome);
    EXPECT_EQ(CR_QUEUE_FULL, fifth.eRefusal);
    EXPECT_EQ(noteOf(CR_QUEUE_FULL), lastFadeText(pDay));
    EXPECT_EQ(4, pDay->getActionQueue().getLength());

    // He leaves before her turn: his click is refused as gone, and the next one runs.
    pGoing->requestLeave();
    ASSERT_TRUE(m_kit.runUntil([&] { return !pGoing->getCustomerSpot(); }, 30.0f));
    ASSERT_TRUE(m_kit.runUntil(
        [&] { return pDay->getClickAnswers().find(nOnHim).eOutcome != ClickAnswers::QUEUED; },
        30.0f));
    const ClickAnswers::Answer gone = pDay->getClickAnswers().find(nOnHim);
    EXPECT_EQ(ClickAnswers::REFUSED, gone.eOutcome);
    EXPECT_EQ(CR_GONE, gone.eRefusal);
    ASSERT_TRUE(m_kit.runUntil([&] { return pDay->getActionQueue().isEmpty(); }, 30.0f));
    // The next click at the tap ran: she holds two mugs, and the two clicks after it found her
    // hands full.
    ASSERT_TRUE(m_kit.runUntil([&] { return !pDay->getDolly()->isDoingAction(); }, 30.0f));
    EXPECT_FALSE(pDay->getDolly()->isHandEmpty(0));
    EXPECT_FALSE(pDay->getDolly()->isHandEmpty(1));
    const ClickAnswers::Answer last = pDay->getClickAnswers().find(nLastQueued);
    EXPECT_EQ(ClickAnswers::REFUSED, last.eOutcome);
    EXPECT_EQ(CR_HANDS_FULL, last.eRefusal);
}
