// PlayMode: the record of what became of each click (playmode.h, play/clickanswers.h).
#include "play/playmode.h"

#include "rir2/calltrace.h"

void PlayMode::onActionEnded(ActionSpot* pSpot, int eEnd)
{
    RIR_TRACE("PlayMode::onActionEnded");
    (void)pSpot;
    const int nClick = m_answers.getActing();
    m_answers.setActing(0);
    switch (eEnd)
    {
    case ACTION_DONE:
        m_answers.answer(nClick, ClickAnswers::DONE);
        break;
    case ACTION_CALLED_OFF:
        m_answers.answer(nClick, ClickAnswers::CALLED_OFF);
        break;
    default:
        // The spot changed while she went there; the action ended quietly.
        m_answers.answer(nClick, ClickAnswers::CHANGED);
        break;
    }
}
