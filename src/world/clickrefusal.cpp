// ClickRefusal: the reason a spot gives for refusing the heroine (clickrefusal.h).
#include "world/clickrefusal.h"

#include "world/customer.h"
#include "world/custspot.h"
#include "world/dolly.h"
#include "world/mugsinkspot.h"
#include "world/mugsourcespot.h"
#include "world/proxyspot.h"
#include "world/tablespot.h"

#include "rir2/calltrace.h"

namespace
{

// What the heroine holds: empty hands, full mugs and mugs with sips missing.
struct Hands
{
    // Each of the two hands counts in exactly one field, so the three fields always add up to 2.
    int nEmpty = 0;
    int nFull = 0;
    int nUsed = 0;
};

Hands countHands(Dolly& dolly)
{
    Hands hands;
    for (int nHand = 0; nHand < 2; ++nHand)
    {
        // A hand holding a mug that is not full counts as used.
        if (dolly.isHandEmpty(nHand))
            ++hands.nEmpty;
        else if (dolly.getHandMug(nHand)->isFull())
            ++hands.nFull;
        else
            ++hands.nUsed;
    }
    return hands;
}

ClickRefusal explainSeated(Customer& customer, const Hands& hands)
{
    // The checks run in order: leaving, still drinking, not ready, then carrying a full mug, then
    // what she holds. For example, two used mugs give CR_EMPTIES_FIRST, while one used mug and one
    // empty hand give CR_NEED_BEER.
    if (customer.isLeaving())
        return CR_LEAVING;
    if (customer.hasMug() && !customer.getMug()->isEmpty())
        return CR_STILL_DRINKING;
    // Thirsty: no mug, or an empty one to swap.
    if (customer.hasMug() ? !customer.canTakeMug() : !customer.canServeMug())
        return CR_NOT_NOW;
    if (hands.nFull > 0)
        return CR_NOT_NOW;
    return hands.nUsed == 2 ? CR_EMPTIES_FIRST : CR_NEED_BEER;
}

} // namespace

ClickRefusal explainRefusal(ActionSpot& spot, Dolly& dolly)
{
    RIR_TRACE("explainRefusal");
    // If either of the two actions is possible, there is nothing to explain.
    if (spot.canDoAction(&dolly, 0) || spot.canDoAction(&dolly, 1))
        return CR_NONE;
    // A reserved spot is explained before anything else.
    if (spot.isReserved())
        return CR_MUG_ON_ITS_WAY;
    const Hands hands = countHands(dolly);
    // A customer's own spot speaks for him, even once he has left his seat.
    CustomerSpot* pCustomerSpot = dynamic_cast<CustomerSpot*>(&spot);
    if (pCustomerSpot != nullptr && pCustomerSpot->getCustomer())
        return explainSeated(*pCustomerSpot->getCustomer(), hands);
    ActionSpot* pTarget = &spot;
    // Proxy chains are followed to their end, so the refusal speaks for the spot they stand for.
    while (ProxyActionSpot* pProxy = dynamic_cast<ProxyActionSpot*>(pTarget))
        pTarget = pProxy->getTarget().get();
    if (dynamic_cast<MugSourceSpot*>(pTarget) != nullptr)
        return CR_HANDS_FULL;
    // At a sink, two empty hands mean there is nothing to wash; anything else gives the
    // full-to-sink refusal.
    if (dynamic_cast<MugSinkSpot*>(pTarget) != nullptr)
        return hands.nEmpty == 2 ? CR_NOTHING_TO_WASH : CR_FULL_TO_SINK;
    if (TableSpot* pSeat = dynamic_cast<TableSpot*>(pTarget))
    {
        RIR::SmartPtr<Customer> pCustomer = pSeat->getCustomer();
        if (pCustomer)
            return explainSeated(*pCustomer, hands);
    }
    // At any other mug spot that holds a mug, she is refused as having full hands when no hand is
    // empty, and told "not now" otherwise.
    if (MugSpot* pPlace = dynamic_cast<MugSpot*>(pTarget))
    {
        if (pPlace->hasMug())
            return hands.nEmpty == 0 ? CR_HANDS_FULL : CR_NOT_NOW;
        return CR_EMPTY_SEAT;
    }
    return CR_NOT_NOW;
}

const char* refusalTextKey(ClickRefusal eRefusal)
{
    static const char* const s_apszKeys[CR_COUNT] = {"",
                                                     "RefuseNeedBeer",
                                                     "RefuseEmptiesFirst",
                                                     "RefuseStillDrinking",
                                                     "RefuseNotNow",
                                                     "RefuseLeaving",
                                                     "RefuseHandsFull",
                                                     "RefuseFullToSink",
                                                     "RefuseNothingToWash",
                                                     "RefuseEmptySeat",
                                                     "RefuseMugOnItsWay",
                                                     "RefuseQueueFull",
                                                     "RefuseGone"};
    // The entries follow the enum's order. Values outside CR_NONE..CR_COUNT-1 get an empty key
    // instead of an index past the table.
    if (eRefusal < CR_NONE || eRefusal >= CR_COUNT)
        return "";
    return s_apszKeys[eRefusal];
}
