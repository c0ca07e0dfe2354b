// Scene guests: the people scenecheck puts into a loaded day so that everything a player clicks
// on in a busy saloon is drawn: a customer asking for a drink on every chair that takes
// customers, and a thief robbing the till.
//
// The guests are made by the day's own PlayMode::createCharacter, so they are dressed as in a
// game, and are moved through their own states (a customer sits down on his chair and asks, then
// waits with his "!" mark; two customers at a table quarrel; the thief starts at the square in
// front of the till), stepped by their own update at the game's frame time. They join the day's
// list of characters, as a spawned guest does, so that the click path of the day finds them. The
// day itself is never updated.
//
//     SceneGuests guests(*pDay);
//     guests.seatCustomers();        // false when a chair could not be taken
//     guests.robTill();
//     guests.waitWithMarks(&sError);  // every customer back on his chair, his "!" over him
//     guests.advance(0.5f);          // everybody on by half a second
#ifndef DBD_TOOLS_SCENECHECK_SCENEGUESTS_H
#define DBD_TOOLS_SCENECHECK_SCENEGUESTS_H

#include "world/customer.h"
#include "world/thief.h"

#include "rir2/refcount.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

class PlayMode;

class SceneGuests
{
public:
    explicit SceneGuests(PlayMode& day) : m_day(day) {}

    // A customer on every free chair, sat down and playing his first ask for a drink (his arm
    // going up, his balloon over his head). False with *psError set when a chair was not taken or a
    // customer did not come to ask.
    bool seatCustomers(std::string* psError);
    // A thief in front of the till, robbing it. False with *psError set when he does not start.
    bool robTill(std::string* psError);
    // Every customer has finished his ask and waits on his chair with his "!" mark over him, and
    // has waited long enough for every frame of his mark to show. fEachStep, when given, is
    // called before the first step and after every step on the way, so that every frame drawn
    // from the end of the asks on can be looked at. False with *psError set when one did not
    // come to wait.
    bool waitWithMarks(std::string* psError, const std::function<void()>& fEachStep = nullptr);
    // The customers sitting face to face at a table: the one on the right chair, then the one
    // opposite him.
    std::vector<std::pair<Customer*, Customer*>> getTablePairs() const;
    // The customer on the right chair picks a fight with the one opposite (both waiting on their
    // chairs), and both are stepped until the speaker's insult balloon shows: the starter's
    // first insult, or, with bAnswer, his opponent's answer after it. The tip about the fight
    // comes then (its first showing, once per feature); with bTip the tip is asked for again,
    // and both are stepped until it shows too. False with *psError set when the fight or the
    // insult did not come.
    bool quarrel(Customer& starter, bool bAnswer, bool bTip, std::string* psError);
    // Ends the starter's fight as the heroine does when the fighter is clicked (the reward
    // rises over him): both sit down and wait again.
    void makePeace(Customer& starter);
    // Steps every guest by fSeconds at the game's frame time.
    void advance(float fSeconds);

    const std::vector<RIR::SmartPtr<Customer>>& getCustomers() const { return m_lCustomers; }
    const RIR::SmartPtr<Thief>& getThief() const { return m_pThief; }

private:
    // Steps the guest until fDone answers true or fLimit seconds have passed; whether it did.
    template <typename Done> bool stepUntil(Character& guest, float fLimit, Done fDone);
    // The same for several guests stepped together.
    template <typename Done>
    bool stepUntil(const std::vector<Character*>& lGuests, float fLimit, Done fDone,
                   const std::function<void()>& fEachStep = nullptr);

    PlayMode& m_day;
    std::vector<RIR::SmartPtr<Customer>> m_lCustomers;
    RIR::SmartPtr<Thief> m_pThief;
};

#endif
