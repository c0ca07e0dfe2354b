// ClickAnswers: the record of what became of each of the player's clicks in a saloon day.
//
// The play mode numbers every click it is given (1, 2, 3, ...) and notes what became of it: the
// heroine set out (the last answer follows when she is done), it waits in the queue, it was acted
// on, the spot under it took neither of her hands, it was dropped because four clicks waited
// already, the spot no longer took her when she got there, her walk was called off, or nothing
// there takes a click. Nothing of this is drawn: a click that does nothing does so silently. A
// click that waited or set out gets its last answer later, from the replay of the queue or from
// the end of her action. The last answers are kept for whoever watches the day (the test driver's
// newcomer, the tests); the play mode itself only keeps the numbers of the click she works for
// and of the one being replayed.
//
//     const int nClick = m_answers.newClick();
//     m_answers.answer(nClick, ClickAnswers::QUEUED);
//     ...
//     m_answers.answer(nClick, ClickAnswers::DONE);
//
// Main thread only.
#ifndef DBD_PLAY_CLICKANSWERS_H
#define DBD_PLAY_CLICKANSWERS_H

#include <deque>

class ClickAnswers
{
public:
    enum Outcome
    {
        NONE,       // no answer yet (or the click is too old to be kept)
        SET_OUT,    // the heroine set out; the last answer comes when she is done
        QUEUED,     // waits in the queue
        DONE,       // acted on: the spot did its work, or a character took the click
        NOT_TAKEN,  // the spot under it took neither of her hands
        DROPPED,    // four clicks waited already
        CHANGED,    // the spot no longer took her when she got there
        CALLED_OFF, // the walk it sent her on was called off before she acted
        NOTHING,    // nothing there takes a click (the floor, a visitor still in the street, the
                    // place of a queued click whose spot has gone)
        LOCKED      // the lesson takes only the click its glove points at
    };
    struct Answer
    {
        int nClick = 0;
        Outcome eOutcome = NONE;
    };

    // Numbers a new click of the player.
    int newClick();
    // The number of the last click given, 0 before the first.
    int getLastClick() const { return m_nLastClick; }
    // Answers click nClick (a later answer replaces an earlier one). Clicks of 0 or below are
    // not the player's and are not kept.
    void answer(int nClick, Outcome eOutcome);
    // The latest answer to click nClick: outcome NONE when it has none or is no longer kept.
    Answer find(int nClick) const;
    // Whether the answer is the last one its click will get.
    static bool isFinal(Outcome eOutcome)
    {
        return eOutcome != NONE && eOutcome != SET_OUT && eOutcome != QUEUED;
    }

    // The click whose action the heroine is doing now (0: none).
    void setActing(int nClick) { m_nActing = nClick; }
    int getActing() const { return m_nActing; }

    static const char* outcomeName(Outcome eOutcome);

private:
    // Answers of the last clicks, the oldest first; more than the queue can hold.
    static const int KEPT = 32;

    int m_nLastClick = 0;
    int m_nActing = 0;
    std::deque<Answer> m_lAnswers;
};

#endif
