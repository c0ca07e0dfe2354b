// Scene guests: the people scenecheck puts into a loaded day so that everything a player clicks
// on in a busy saloon is drawn: a customer asking for a drink on every chair that takes
// customers, and a thief robbing the till.
//
// The guests are made by the day's own PlayMode::createCharacter, so they are dressed as in a
// game, and are moved through their own states (a customer sits down on his chair and asks; the
// thief starts at the square in front of the till), stepped by their own update at the game's
// frame time. They join the day's list of characters, as a spawned guest does, so that the click
// path of the day finds them. The day itself is never updated.
//
//     SceneGuests guests(*pDay);
//     guests.seatCustomers();        // false when a chair could not be taken
//     guests.robTill();
//     guests.advance(0.5f);          // everybody on by half a second
#ifndef DBD_TOOLS_SCENECHECK_SCENEGUESTS_H
#define DBD_TOOLS_SCENECHECK_SCENEGUESTS_H

#include "world/customer.h"
#include "world/thief.h"

#include "rir2/refcount.h"

#include <string>
#include <vector>

class PlayMode;

class SceneGuests
{
public:
    explicit SceneGuests(PlayMode& day) : m_day(day) {}

    // A customer on every free chair, sat down and playing his first ask for a drink (his arm
    // up, his balloon over his head). False with *psError set when a chair was not taken or a
    // customer did not come to ask.
    bool seatCustomers(std::string* psError);
    // A thief in front of the till, robbing it. False with *psError set when he does not start.
    bool robTill(std::string* psError);
    // Steps every guest by fSeconds at the game's frame time.
    void advance(float fSeconds);

    const std::vector<RIR::SmartPtr<Customer>>& getCustomers() const { return m_lCustomers; }
    const RIR::SmartPtr<Thief>& getThief() const { return m_pThief; }

private:
    // Steps the guest until fDone answers true or fLimit seconds have passed; whether it did.
    template <typename Done> bool stepUntil(Character& guest, float fLimit, Done fDone);

    PlayMode& m_day;
    std::vector<RIR::SmartPtr<Customer>> m_lCustomers;
    RIR::SmartPtr<Thief> m_pThief;
};

#endif
