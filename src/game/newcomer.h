// Newcomer: a player for the test driver, who plays the saloon day on the screen as a newcomer
// would: by what is drawn there, with the mouse, at a person's pace.
//
// An input script starts him ("newcomer MS", game/inputscript.h); he plays for MS milliseconds of
// game time or until the day on the screen closes, whichever comes first. Every click aims at a
// picture as it is drawn at that moment, never at a place worked out from the floor's squares:
// the middle of its drawn rectangle, but a seated customer, and a fighter standing at his seat, at
// a point of his picture inside the spot over his seat (a click reaches only the spots under the
// pointer, and that spot stays where he sat when he stands up to fight).
//
// His pace: he takes in each thing worth a click when it appears (and keeps watching while a
// click waits for its answer), and clicks it no sooner than a second later (REACTION_MS); he has
// at most one click in flight: after a click he waits until the day has answered it for good
// (the heroine did it, or it came to nothing) and a moment more before the next (NEXT_CLICK_MS),
// but for a visitor, whose click is answered at once, whom he clicks while she is on her way.
// What he clicks, the most urgent first:
// - a dialog over the day (the lesson's messages, a one-time tip): its button, or the dialog
//   itself when it has none;
// - in the lesson: exactly where the pointing glove points, once for each place it points at;
// - a visitor the pointer shows its sight over (the thief, the cow, the undertaker, the wanted
//   man: his body), again and again while he takes clicks;
// - the beer tap once more, when she has just drawn one beer there, has a hand free, and more
//   customers are thirsty than that;
// - a thirsty customer (his body where he sits), while she carries a full mug: one about to give
//   up (his red mark) first, then the nearest;
// - a fight (over in a few seconds): one of the fighters, where he sat;
// - the beer tap, while a hand is free, none holds an empty, and more customers are thirsty than
//   she carries full mugs: a beer for each, two at a time;
// - the sink, while a hand holds a mug that is not full;
// - the beer tap, while a hand is free and more customers sit than she carries full mugs;
// - a mug left on a table by someone who went, while a hand is free.
// He learns what became of each click from the day's record of clicks (play/clickanswers.h),
// since nothing on the screen says so. Each click is written to the log ("W: newcomer clicks
// ..."), and each click that came to nothing with what the record says of it ("W: newcomer: no
// effect ..."). At the end the summary of NewcomerTally (game/newcomertally.h) follows. Main
// thread only.
#ifndef DBD_GAME_NEWCOMER_H
#define DBD_GAME_NEWCOMER_H

#include "game/newcomertally.h"

#include <map>
#include <string>
#include <vector>

class Character;
class Customer;
class GameMode;
class PlayMode;
class Sprite;

class Newcomer
{
public:
    // A person's moment between seeing a thing and clicking it.
    static const unsigned int REACTION_MS = 1000;
    // The moment between the answer to one click and the next click.
    static const unsigned int NEXT_CLICK_MS = 400;

    // Starts playing at game time nNowMs for nMs milliseconds.
    void start(unsigned int nNowMs, int nMs);
    bool isPlaying() const { return m_bPlaying; }
    // One frame at game time nNowMs: true with the point of a click to make now (the screen's
    // 800 x 600 coordinates) and its button (SDL's number). Ends the play, writing its summary,
    // when the time is up or the day has closed.
    bool frame(unsigned int nNowMs, int* pX, int* pY, int* pButton);

private:
    // A thing worth a click: what it is (one name per thing, so that he knows it again), what
    // the log calls it, and where its picture is drawn now.
    struct Target
    {
        std::string sKey;
        std::string sWhat;
        int nX = 0;
        int nY = 0;
        bool bVisitor = false;  // a visitor: clicked even while she is busy
        bool bClickable = true; // false: only seen (for the moment he will click it)
    };
    // The click on the day he waits on: the day's number of it (0 until the day has taken it).
    struct Pending
    {
        bool bActive = false;
        int nClickBefore = 0;
        int nClick = 0;
        Target target;
        unsigned int nMs = 0;
    };

    void finish(const char* pszWhy, PlayMode* pDay);
    // Follows a click in flight; true while the day has not answered it for good. A click that
    // came to nothing is counted and logged with what the day's record says of it.
    bool follow(PlayMode& day, Pending& click, unsigned int nNowMs);
    // Ends a click in flight that came to nothing: counted and logged with the reason.
    void giveUp(Pending& click, unsigned int nNowMs, const std::string& sReason);
    // Every thing worth a click now, the most urgent first.
    void listDayTargets(PlayMode& day, std::vector<Target>* pTargets);
    void listVisitorTargets(PlayMode& day, std::vector<Target>* pTargets);
    void listDialogTargets(GameMode& dialog, std::vector<Target>* pTargets);
    void listGloveTargets(PlayMode& day, std::vector<Target>* pTargets);
    // The first target he has seen for REACTION_MS; remembers when each one was first seen.
    const Target* pickSeen(const std::vector<Target>& lTargets, unsigned int nNowMs);
    // The middle of what is drawn; false when nothing is.
    static bool aim(Sprite* const* ppSprites, int nCount, int* pX, int* pY);
    static bool aimAtBody(Character& character, int* pX, int* pY);
    // A point of the customer's picture inside the spot over his seat where a click reaches
    // that spot, the nearest such point to the middle of the largest part of his picture inside
    // the spot; false when there is none (he has no spot, or other spots cover it).
    static bool aimAtSeated(PlayMode& day, Customer& customer, int* pX, int* pY);
    // The picture of the day whose name begins with the prefix, nearest to Dolly.
    static bool aimAtPicture(PlayMode& day, const char* pszPrefix, int* pX, int* pY);

    bool m_bPlaying = false;
    unsigned int m_nEndMs = 0;
    unsigned int m_nNextMs = 0; // the next click no earlier
    bool m_bSawDay = false;
    bool m_bAtTap = false; // his last click done was on the tap: she stands there
    std::map<std::string, unsigned int> m_lSeen; // when each target was first seen
    Pending m_pending;                           // a click on a spot
    Pending m_quick; // a click on a visitor, made while she works on the one before
    NewcomerTally m_tally;
};

#endif
