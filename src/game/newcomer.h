// Newcomer: a player for the test driver, who plays the saloon day on the screen as a newcomer
// would: by what is drawn there, with the mouse.
//
// An input script starts him ("newcomer MS", game/inputscript.h); he plays for MS milliseconds of
// game time or until the day on the screen closes, whichever comes first. Every click aims at a
// picture as it is drawn at that moment, at the middle of its drawn rectangle, never at a place
// worked out from the floor's squares:
// - a dialog over the day (the lesson's messages, a one-time tip): its button, or the dialog
//   itself when it has none;
// - in the lesson: exactly where the pointing glove points, once for each place it points at;
// - otherwise the first of: a visitor who wants clicks (the thief, the cow, the undertaker, the
//   wanted man: his body) and a fighting customer (his body), both also while Dolly is busy (a
//   visitor's click acts at once; for a fight her walk is called off with the right button
//   first); then, while she stands idle: the sink (a mug that is not full in hand), the beer tap
//   (a hand free while more customers sit without a drink than she holds full mugs), a seated
//   customer without a drink (his body, while she holds a full mug: first one who has had
//   nothing yet, then the one who asked most), a mug left on a table (the mug).
// He waits a moment after each click, as a person does. Each click is written to the log ("W:
// newcomer clicks ..."), and at the end what came of the day: the day's own counts, how many
// customers asked for a drink and how many of those had one, in the lines
//     W: newcomer: the day's customers 21, unhappy 3, fights not stopped 0
//     W: newcomer: 19 customers asked for a drink, 17 of them were served (89%); 31 drinks, 96 clicks
// Main thread only.
#ifndef DBD_GAME_NEWCOMER_H
#define DBD_GAME_NEWCOMER_H

#include <map>
#include <string>

class Character;
class GameMode;
class PlayMode;
class Sprite;

class Newcomer
{
public:
    // Starts playing at game time nNowMs for nMs milliseconds.
    void start(unsigned int nNowMs, int nMs);
    bool isPlaying() const { return m_bPlaying; }
    // One frame at game time nNowMs: true with the point of a click to make now (the screen's
    // 800 x 600 coordinates) and its button (SDL's number). Ends the play, writing its summary,
    // when the time is up or the day has closed.
    bool frame(unsigned int nNowMs, int* pX, int* pY, int* pButton);

private:
    struct Guest
    {
        bool bAsked = false;
        bool bServed = false;
    };

    void finish(const char* pszWhy);
    // Follows the customers of the day: who asked, who got a drink.
    void watch(PlayMode& day);
    bool clickDialog(GameMode& dialog, int* pX, int* pY);
    bool clickGlove(PlayMode& day, unsigned int nNowMs, int* pX, int* pY);
    bool clickToServe(PlayMode& day, unsigned int nNowMs, int* pX, int* pY, int* pButton);
    // Aims at the middle of what is drawn; false when nothing is.
    bool aim(Sprite* const* ppSprites, int nCount, const char* pszWhat, int* pX, int* pY);
    bool aimAtBody(Character& character, const char* pszWhat, int* pX, int* pY);
    // The picture of the day whose name begins with the prefix, nearest to Dolly.
    bool aimAtPicture(PlayMode& day, const char* pszPrefix, const char* pszWhat, int* pX, int* pY);

    bool m_bPlaying = false;
    unsigned int m_nEndMs = 0;
    unsigned int m_nNextMs = 0; // the next click no earlier
    bool m_bSawDay = false;
    int m_nClicks = 0;
    int m_nGloveX = -1; // where the glove pointed when last clicked
    int m_nGloveY = -1;
    unsigned int m_nGloveMs = 0;
    int m_nFightClicked = -1; // the fight last clicked, and when
    unsigned int m_nFightClickMs = 0;
    std::string m_sLastAim;
    std::map<const Character*, Guest> m_lInside;
    int m_nAsked = 0;
    int m_nServed = 0;
    int m_nDrinksAtStart = -1;
};

#endif
