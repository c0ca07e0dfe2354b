// ClickAnswers: what became of each click (clickanswers.h).
#include "play/clickanswers.h"

// Pre-incremented from 0, so the first click is 1 and 0 never names a player's click.
int ClickAnswers::newClick()
{
    return ++m_nLastClick;
}

// A click already kept has its outcome replaced where it stands; a new one is appended, and once
// more than KEPT (32) are held the oldest is dropped, after which find gives NONE for it.
void ClickAnswers::answer(int nClick, Outcome eOutcome)
{
    if (nClick <= 0)
        return;
    for (Answer& kept : m_lAnswers)
    {
        if (kept.nClick == nClick)
        {
            kept.eOutcome = eOutcome;
            return;
        }
    }
    Answer fresh;
    fresh.nClick = nClick;
    fresh.eOutcome = eOutcome;
    m_lAnswers.push_back(fresh);
    if ((int)m_lAnswers.size() > KEPT)
        m_lAnswers.pop_front();
}

// Searches the at most 32 kept answers; a click not found comes back with its own number and
// outcome NONE.
ClickAnswers::Answer ClickAnswers::find(int nClick) const
{
    for (const Answer& kept : m_lAnswers)
        if (kept.nClick == nClick)
            return kept;
    Answer none;
    none.nClick = nClick;
    return none;
}

const char* ClickAnswers::outcomeName(Outcome eOutcome)
{
    switch (eOutcome)
    {
    case SET_OUT:
        return "set out";
    case QUEUED:
        return "queued";
    case DONE:
        return "done";
    case NOT_TAKEN:
        return "not taken by the spot";
    case DROPPED:
        return "dropped, four clicks waited";
    case CHANGED:
        return "the spot changed on her way";
    case CALLED_OFF:
        return "called off";
    case NOTHING:
        return "nothing there";
    case LOCKED:
        return "locked by the lesson";
    // NONE and any number outside the enum fall here.
    default:
        return "no answer";
    }
}
