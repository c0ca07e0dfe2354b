// CastDay: a saloon day on the game's packs, whose cast the cast tools pose and draw.
//
// The game's application (DBDApp, with no first screens) starts on the engine's fake platform
// with in-memory pictures, its log and settings file in a temporary folder of its own, and opens
// the packs of the game folder by name, as the game does from its own folder. A day is pushed and
// its loader run to the end, so that the clothes of every kind are built: by default a timed day
// of a late level, where every kind of guest comes; any kind of day and level on request. The day
// is never updated after that unless its user does so. Guests are made with
// the day's own PlayMode::createCharacter and the heroine as the loader makes her, so they are
// dressed exactly as in a game.
//
//     CastDay day(sGameDir);
//     if (!day.error().empty()) ...
//     RIR::SmartPtr<Character> pGuest = day.createGuest(CC_UNDERTAKER, 7);
//
// Only one CastDay may exist at a time (the application is a single instance). It changes the
// working folder while it lives and gives the old one back when it goes.
#ifndef DBD_TOOLS_CASTKIT_CASTDAY_H
#define DBD_TOOLS_CASTKIT_CASTDAY_H

#include "level/gametype.h"
#include "world/character.h"
#include "world/customer.h"

#include "rir2/refcount.h"

#include <memory>
#include <string>
#include <vector>

class DBDApp;
class PlayMode;
class SDLTTFFactory;

class CastDay
{
public:
    // The day every kind of guest comes to: a timed day of level 40.
    static constexpr int GAME_TYPE = GT_TIMED;
    static constexpr int LEVEL = 40;

    // Starts the application on the packs of sGameDir and loads the day (a GameType value and a
    // level); error() says why when either failed.
    explicit CastDay(const std::string& sGameDir, int nGameType = GAME_TYPE, int nLevel = LEVEL);
    ~CastDay();
    CastDay(const CastDay&) = delete;
    CastDay& operator=(const CastDay&) = delete;

    // "" when the day is loaded, else what went wrong.
    const std::string& error() const { return m_sError; }
    PlayMode* day() const { return m_pDay; }

    // A new guest of the class (a CharacterClass value) dressed by the day; the day's random
    // generators are seeded with nSeed first, so a seed always gives the same look. The guest
    // stands in the middle of the floor, facing right, outside the day's list of characters.
    RIR::SmartPtr<Character> createGuest(int eClass, unsigned int nSeed);
    // A new heroine in the outfit (0..8), as the day's loader dresses her, at the same place.
    RIR::SmartPtr<Character> createHeroine(int nOutfit);
    // Takes a guest or heroine made here out of the saloon (its sprites off the play screen, its
    // square and chair given back, a seated customer's seat at the table and clickable spot as
    // well); the character must not be used afterwards.
    void dismiss(const RIR::SmartPtr<Character>& pCharacter);

private:
    void placeOnFloor(Character* pCharacter);

    std::string m_sError;
    std::string m_sFolder;    // the temporary folder of the log and settings file
    std::string m_sOldFolder; // the working folder before
    RIR::SmartPtr<SDLTTFFactory> m_pFonts;
    std::unique_ptr<DBDApp> m_pApp;
    PlayMode* m_pDay;
    // The characters made here, kept until the day goes: a guest's end takes its chair's links
    // with it, which the later guests still need.
    std::vector<RIR::SmartPtr<Character>> m_lGuests;
};

// Sits the customer down at once on the first free chair the level offers, as the cast tools
// stage him: he gives up the chair the day chose for him, takes that one instead, welcomes a
// partner on the chair across the table and never gives up waiting ("CP_LEAVE_ON_ABANDON"
// false); the state that sits him down places him on the chair. False, seated nowhere, when no
// free chair has a stand square he can reach.
bool seatOnFirstFreeChair(Customer& customer);

#endif
