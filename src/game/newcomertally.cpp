// NewcomerTally: the newcomer's count of asks, serves, fights and clicks (newcomertally.h).
#include "game/newcomertally.h"

#include "play/playmode.h"
#include "shell/levelstats.h"
#include "world/customer.h"
#include "world/mug.h"

#include "app/log.h"

namespace
{

// A drink means a mug that is not empty, so a customer still holding his emptied mug counts as
// without one, and a refill into it answers his next ask.
bool hasDrink(const Customer& customer)
{
    return customer.hasMug() && !customer.getMug()->isEmpty();
}

} // namespace

// Assigning a fresh tally puts every count back to zero and empties the customers followed, the
// fights seen and the reasons.
void NewcomerTally::reset()
{
    *this = NewcomerTally();
}

void NewcomerTally::watch(PlayMode& day)
{
    // Built afresh each frame and swapped in at the end, so a customer who is no longer in the
    // day's list drops out of the tally with whatever he had open.
    std::map<const Customer*, Guest> lNow;
    const RIR::List<RIR::SmartPtr<Character>>& lCharacters = day.getCharacters();
    for (int n = 0; n < lCharacters.getLength(); ++n)
    {
        Customer* pCustomer = dynamic_cast<Customer*>(lCharacters.get(n).get());
        if (pCustomer == nullptr)
            continue;
        // Fight ids go into a set, so a fight seen over many frames, and through both of its
        // fighters, counts once.
        if (pCustomer->isFighting())
            m_lFights.insert(pCustomer->getFightId());
        Guest guest;
        auto it = m_lInside.find(pCustomer);
        if (it != m_lInside.end())
            guest = it->second;
        // At most one change per customer each frame, and being served is checked before leaving.
        // For example: seated, no drink, asks 2, so the ask count goes up by one; a later frame he
        // holds a full mug, so served goes up by one; when the mug is empty again and he still
        // asks, a second ask opens.
        if (guest.bAsking && hasDrink(*pCustomer))
        {
            guest.bAsking = false;
            ++m_nServed;
        }
        else if (guest.bAsking && pCustomer->isLeaving())
        {
            guest.bAsking = false;
            // A leave the day asked for (closing time asks every customer to leave) is counted
            // apart and left out of getAsks.
            if (pCustomer->isLeaveRequested())
                ++m_nLostToClosing;
            else
                ++m_nLost;
        }
        else if (!guest.bAsking && pCustomer->isSeated() && !pCustomer->isLeaving() &&
                 !hasDrink(*pCustomer) && pCustomer->getAsks() > 0)
        {
            guest.bAsking = true;
            ++m_nAsks;
        }
        lNow[pCustomer] = guest;
    }
    m_lInside.swap(lNow);
}

int NewcomerTally::countOpen() const
{
    int nOpen = 0;
    for (const auto& guest : m_lInside)
        nOpen += guest.second.bAsking ? 1 : 0;
    return nOpen;
}

void NewcomerTally::countWithoutEffect(const std::string& sReason)
{
    ++m_nWithoutEffect;
    ++m_lReasons[sReason];
}

void NewcomerTally::writeSummary(PlayMode* pDay)
{
    if (pDay != nullptr)
    {
        const int nCustomers = pDay->getStat(STAT_CUSTOMERS);
        const int nStopped = pDay->getStat(STAT_FIGHTS_STOPPED);
        const int nNotStopped = pDay->getStat(STAT_FIGHTS_NOT_STOPPED);
        // Happy is customers less unhappy ones, e.g. 25 - 6 = 19; the share is whole percent, 30 *
        // 100 / 42 = 71.
        logPrintf("W: newcomer: customers %d, happy %d, drinks %d, asks %d, served %d (%d%%), "
                  "fights started %d, stopped %d, not stopped %d\n",
                  nCustomers, nCustomers - pDay->getStat(STAT_UNHAPPY_CUSTOMERS),
                  pDay->getStat(STAT_BOTTLES_SOLD), getAsks(), m_nServed, getServedShare(),
                  (int)m_lFights.size(), nStopped, nNotStopped);
        logPrintf("W: newcomer: asks lost %d, cut by closing time %d (not counted)\n", m_nLost,
                  m_nLostToClosing + countOpen());
    }
    // Reasons come in the map's alphabetical order, the first after ": " and the rest after ", ";
    // with none the line ends at the count.
    std::string sReasons;
    for (const auto& reason : m_lReasons)
        sReasons +=
            (sReasons.empty() ? ": " : ", ") + std::to_string(reason.second) + " " + reason.first;
    logPrintf("W: newcomer: clicks %d, without effect %d%s\n", m_nClicks, m_nWithoutEffect,
              sReasons.c_str());
}
