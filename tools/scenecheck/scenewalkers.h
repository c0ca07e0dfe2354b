// Scene walkers: every kind of guest a saloon's days bring, each alone on his roads through the
// empty saloon, stepped frame by frame as the game steps him, so that every frame of every road
// can be looked at.
//
// A walk starts the guest as the day's spawning does (PlayMode::createCharacter dresses him and
// the entrance corridor is reserved for him) on the street: the street row lies behind the front
// wall, so he is placed on its square beside the door (the one left of it and the one right of it
// in turn) rather than at its end. Then his own states lead him, stepped by his own update at the
// game's frame time:
// - a customer of any kind (plain, wanted man, undertaker, patient, special) comes in by the
//   door and walks to the chair given him, sits down, asks for a drink (his order balloon shows),
//   waits with his "!" until every frame of it has shown, stands up and walks out by the door;
// - the thief walks to the till, robs it, is sent away and runs out;
// - the sheriff walks to the wanted poster, pins the next one and walks out;
// - the cow walks to the door and, when she is of the sitting kind, sits down in the doorway
//   until she is sent away.
// Every frame of a walk until he is back on the street is shown to the watcher with what the
// guest is doing then. The guest is none of the day's characters (no click and no other guest
// meets him); once he is out his sprites leave the play screen, his chair and the entrance
// corridor are free, and a tip his coming brought up over the day is closed.
//
//     SceneWalkers walkers(*pDay);
//     walkers.visitChair(CC_UNDERTAKER, pChair, true, [&](const WalkFrame& f) { ... }, &sError);
#ifndef DBD_TOOLS_SCENECHECK_SCENEWALKERS_H
#define DBD_TOOLS_SCENECHECK_SCENEWALKERS_H

#include "world/chair.h"
#include "world/character.h"

#include "rir2/refcount.h"

#include <functional>
#include <string>

class PlayMode;

// One frame of a walk.
struct WalkFrame
{
    Character* pGuest = nullptr;
    std::string sGuest; // "the undertaker"
    std::string sDoing; // "on his way to the chair (9,2)"
    // The sheriff pinning the poster: standing under it, or within a square of it on his way
    // there and back.
    bool bPinning = false;
};

using WalkWatch = std::function<void(const WalkFrame&)>;

class SceneWalkers
{
public:
    explicit SceneWalkers(PlayMode& day) : m_day(day) {}

    // A customer of the class (a CharacterClass value of a customer) visits the chair. A chair has
    // two squares to stand on before sitting down and after standing up, two rows below it and the
    // row above it: he comes by the one below with bBelowFirst, else by the one above, and leaves
    // by the other (when it is free). False with *psError set when he cannot take the chair or a
    // step of his visit does not come.
    bool visitChair(int eClass, const RIR::SmartPtr<Chair>& pChair, bool bBelowFirst,
                    const WalkWatch& fWatch, std::string* psError);
    // The thief robs the till and is sent away.
    bool robTill(const WalkWatch& fWatch, std::string* psError);
    // The sheriff pins a new poster.
    bool pinPoster(const WalkWatch& fWatch, std::string* psError);
    // The cow comes to the door and goes.
    bool visitDoor(const WalkWatch& fWatch, std::string* psError);

private:
    // The guest of the class, dressed, on the street beside the door, the entrance corridor his;
    // null with *psError set when the day makes none.
    RIR::SmartPtr<Character> arrive(int eClass, std::string* psError);
    // Steps the guest until fDone answers true (false after fLimit seconds), showing the watcher
    // every frame as sDoing.
    bool stepUntil(Character& guest, const std::string& sGuest, const std::string& sDoing,
                   float fLimit, const std::function<bool()>& fDone, const WalkWatch& fWatch);
    // Takes the guest who is out off the play screen and gives back the squares and the
    // corridor he holds, and closes what his walk brought up over the day.
    void dismiss(const RIR::SmartPtr<Character>& pGuest);

    PlayMode& m_day;
    unsigned int m_nSeed = 0;
    int m_nArrivals = 0;
};

#endif
