// NewcomerTally: what the newcomer (game/newcomer.h) saw of a saloon day, for its summary.
//
// Every frame the tally follows the customers inside: each time a customer without a drink (no
// mug, or an empty one) starts asking for one is an ask; the ask is served when he holds a drink
// again, and lost when he leaves without one. A customer who wants five mugs in a visit asks up
// to five times, so "served" counts mugs handed over in answer to an ask, not customers who ever
// had one; an ask still open when the saloon closes is neither served nor lost and is left out.
// It also notes every fight it sees start, and counts the newcomer's clicks and those that came
// to nothing, by reason. At the end it writes the summary to the log, with the day's own counts
// (customers, happy customers, drinks served, fights stopped and not stopped), for example:
//     W: newcomer: customers 25, happy 19, drinks 33, asks 42, served 30 (71%), fights
//         started 12, stopped 6, not stopped 5                      (one line in the log)
//     W: newcomer: asks lost 12, cut by closing time 2 (not counted)
//     W: newcomer: clicks 96, without effect 2: 2 not taken by the spot
// Main thread only.
#ifndef DBD_GAME_NEWCOMERTALLY_H
#define DBD_GAME_NEWCOMERTALLY_H

#include <map>
#include <set>
#include <string>

class Customer;
class PlayMode;

class NewcomerTally
{
public:
    void reset();
    // Follows the day's customers and fights.
    void watch(PlayMode& day);
    void countClick() { ++m_nClicks; }
    // A click that came to nothing, and what became of it ("not taken by the spot", ...).
    void countWithoutEffect(const std::string& sReason);
    // Writes the summary lines; the day's own counts only when a day is given.
    void writeSummary(PlayMode* pDay);

    // The asks the day answered or lost; those cut short by closing time are not counted.
    int getAsks() const { return m_nServed + m_nLost; }
    int getServed() const { return m_nServed; }
    // Served of the asks, in percent (0 without asks).
    int getServedShare() const { return getAsks() > 0 ? m_nServed * 100 / getAsks() : 0; }
    int getWithoutEffect() const { return m_nWithoutEffect; }

private:
    struct Guest
    {
        bool bAsking = false; // asked, and has had no drink since
    };

    // The asks still open.
    int countOpen() const;

    std::map<const Customer*, Guest> m_lInside;
    std::set<int> m_lFights;
    int m_nAsks = 0;          // every ask seen
    int m_nServed = 0;        // answered with a drink
    int m_nLost = 0;          // the customer left without one
    int m_nLostToClosing = 0; // sent out at closing time (or scared away) while asking
    int m_nClicks = 0;
    int m_nWithoutEffect = 0;
    std::map<std::string, int> m_lReasons;
};

#endif
