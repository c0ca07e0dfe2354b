// Why a spot refuses the heroine: the tap, the sink, an empty seat, a seated customer (waiting,
// drinking, leaving), a seat with a mug flying to it, and the text keys of the reasons.
#include "world/clickrefusal.h"
#include "world/customer.h"
#include "world/custspot.h"
#include "world/mugsinkspot.h"
#include "world/mugsourcespot.h"
#include "world/tablespot.h"

#include "tabletest.h"

#include <functional>
#include <set>
#include <string>

namespace
{

// Update step for seatCustomer: 30 steps per simulated second, so its 3000-step limit lets a
// customer run for 100 seconds before the search gives up.
const float REFUSAL_STEP = 1.0f / 30.0f;

// What the heroine holds: 'e' an empty hand, 'f' a full mug, 'u' a mug with sips missing.
struct Hands
{
    char cFirst;
    char cSecond;
};

class ClickRefusalTest : public TableTest
{
protected:
    ClickRefusalTest() { buildTable(); }
    // The customer is unmarked from his squares and detached before the table is dropped; m_pCust
    // stays null in tests that never seat one, so the check skips that step.
    ~ClickRefusalTest() override
    {
        if (m_pCust)
        {
            m_pCust->unmarkSquares();
            m_pCust->detach();
        }
        dropTable();
    }

    // Each hand is emptied first, so mugs from an earlier case never carry over; an 'f' mug is
    // left as createMug makes it, and a 'u' mug has its contents set to 1.
    void hold(const Hands& hands)
    {
        for (int nHand = 0; nHand < 2; ++nHand)
        {
            if (!m_pDolly->isHandEmpty(nHand))
                m_pDolly->removeHandMug(nHand);
            const char c = nHand == 0 ? hands.cFirst : hands.cSecond;
            if (c == 'e')
                continue;
            RIR::SmartPtr<Mug> pMug = m_play.createMug();
            if (c == 'u')
                pMug->setContents(1);
            m_pDolly->putMugInHand(nHand, pMug);
        }
    }

    // A customer on the first chair, run until the condition holds.
    bool seatCustomer(const std::function<bool(Customer&)>& cond)
    {
        // Placed on square (1, 0) with CP_PICK_FIRST_CHAIR set, then started before the run loop.
        m_pCust = new SyntheticCustomer;
        m_pCust->setBool(CP_PICK_FIRST_CHAIR, true);
        int nX = 0;
        int nY = 0;
        m_pScene->squareToPixel(1, 0, &nX, &nY, 0x24);
        m_pCust->placeAt(nX, nY);
        m_pCust->start();
        // The condition is tested before each update, so one that already holds returns true
        // without moving him; false means 3000 steps passed without it.
        for (int n = 0; n < 3000; ++n)
        {
            if (cond(*m_pCust))
                return true;
            m_pCust->update(REFUSAL_STEP);
        }
        return false;
    }

    // Sets the hands, then turns the refusal into its text key; an accepted click gives "", as
    // refusalTextKey(CR_NONE) does.
    std::string reason(ActionSpot& spot, const Hands& hands)
    {
        hold(hands);
        return refusalTextKey(explainRefusal(spot, *m_pDolly));
    }

    RIR::SmartPtr<SyntheticCustomer> m_pCust;
};

} // namespace

TEST_F(ClickRefusalTest, TheTapAndTheSinkSayWhatTheHandsLack)
{
    RIR::SmartPtr<ActionSpot> pTap = new MugSourceSpot(Rect(0, 0, 50, 50), 8, 9);
    RIR::SmartPtr<ActionSpot> pSink = new MugSinkSpot(Rect(60, 0, 110, 50), 9, 9);
    struct Case
    {
        ActionSpot* pSpot;
        Hands hands;
        const char* pszReason;
    };
    // The tap only needs one free hand. The sink accepts as soon as a hand holds a used mug, even
    // beside a full one; empty hands give RefuseNothingToWash, and full mugs without a used one
    // give RefuseFullToSink.
    const Case aCases[] = {
        {pTap.get(), {'f', 'f'}, "RefuseHandsFull"},
        {pTap.get(), {'u', 'f'}, "RefuseHandsFull"},
        {pTap.get(), {'f', 'e'}, ""},
        {pSink.get(), {'e', 'e'}, "RefuseNothingToWash"},
        {pSink.get(), {'f', 'f'}, "RefuseFullToSink"},
        {pSink.get(), {'e', 'f'}, "RefuseFullToSink"},
        {pSink.get(), {'f', 'u'}, ""},
    };
    for (const Case& c : aCases)
        EXPECT_EQ(c.pszReason, reason(*c.pSpot, c.hands))
            << "hands " << c.hands.cFirst << c.hands.cSecond;
}

TEST_F(ClickRefusalTest, AnEmptySeatTakesNoMugAndAMugOnItsWayHoldsTheSeat)
{
    RIR::SmartPtr<TableSpot> pSeat = m_pScene->getChairs().get(0)->getTableSpot();
    EXPECT_EQ("RefuseEmptySeat", reason(*pSeat, {'f', 'e'}));
    EXPECT_EQ("RefuseEmptySeat", reason(*pSeat, {'e', 'e'}));
    // A mug left there: the hands must have room for it.
    hold({'e', 'e'});
    // With a mug on the seat it is no longer an empty seat: a used mug plus a full one leaves no
    // room, while one empty hand is enough.
    pSeat->MugSpot::setMug(m_play.createMug());
    EXPECT_EQ("RefuseHandsFull", reason(*pSeat, {'u', 'f'}));
    EXPECT_EQ("", reason(*pSeat, {'e', 'f'}));
    // Reserving the seat turns the same accepted hands into RefuseMugOnItsWay.
    pSeat->setReserved(true);
    EXPECT_EQ("RefuseMugOnItsWay", reason(*pSeat, {'e', 'f'}));
}

TEST_F(ClickRefusalTest, ASeatedCustomerSaysWhetherHeWantsABeerIsDrinkingOrGoes)
{
    ASSERT_TRUE(seatCustomer([](Customer& c)
                             { return c.getState() == Customer::ST_SEATED && c.getAsks() == 1; }));
    RIR::SmartPtr<CustomerSpot> pHim = m_pCust->getCustomerSpot();
    ASSERT_TRUE(pHim);
    // Thirsty.
    EXPECT_EQ("RefuseNeedBeer", reason(*pHim, {'e', 'e'}));
    EXPECT_EQ("RefuseNeedBeer", reason(*pHim, {'u', 'e'}));
    // Two used mugs must be cleared first, but a single used mug beside an empty hand still reads
    // as him needing a beer.
    EXPECT_EQ("RefuseEmptiesFirst", reason(*pHim, {'u', 'u'}));
    EXPECT_EQ("", reason(*pHim, {'e', 'f'}));
    // Served: he drinks.
    hold({'f', 'e'});
    // Hand 0 holds the full mug that serves him; the spot is then fetched again before asking.
    pHim->doAction(m_pDolly.get(), 0);
    ASSERT_TRUE(m_pCust->hasMug());
    pHim = m_pCust->getCustomerSpot();
    EXPECT_EQ("RefuseStillDrinking", reason(*pHim, {'f', 'f'}));
    EXPECT_EQ("RefuseStillDrinking", reason(*pHim, {'e', 'e'}));
    // Sent out: his spot, kept by a click that went to him, says he is going.
    m_play.setCharacterIndex(0);
    m_pCust->requestLeave();
    ASSERT_TRUE(m_pCust->isLeaving());
    EXPECT_EQ("RefuseLeaving", reason(*pHim, {'f', 'f'}));
    // pHim is the spot fetched before he was sent out; it keeps answering RefuseLeaving after he
    // gives up his chair.
    for (int n = 0; n < 3000 && m_pCust->getChair(); ++n)
        m_pCust->update(REFUSAL_STEP);
    ASSERT_FALSE(m_pCust->getChair()) << "he has left the table";
    EXPECT_EQ("RefuseLeaving", reason(*pHim, {'e', 'e'}));
}

TEST(ClickRefusalKeys, EveryReasonHasATextKeyOfItsOwn)
{
    std::set<std::string> keys;
    // Every reason between CR_NONE and CR_COUNT must give a key starting with "Refuse", and a set
    // size equal to the number of reasons shows no two share a key; both ends of the range map to
    // "".
    for (int n = CR_NONE + 1; n < CR_COUNT; ++n)
    {
        const std::string sKey = refusalTextKey((ClickRefusal)n);
        EXPECT_EQ(0u, sKey.find("Refuse")) << n;
        keys.insert(sKey);
    }
    EXPECT_EQ((size_t)(CR_COUNT - 1), keys.size());
    EXPECT_EQ(std::string(""), refusalTextKey(CR_NONE));
    EXPECT_EQ(std::string(""), refusalTextKey(CR_COUNT));
}
