// PlayMode: what became of each click, and the note that tells the player why a click was
// refused (playmode.h).
//
// A refused click shows a small note rising from where it was: the picture "refusal_note" with
// the reason's text of the string table written on it (in the theme's insult font), made once per
// run and kept in the image cache, shown as a fade text over everything of the day. One note is
// shown at a time, so a player who clicks on and on reads the last reason.
#include "play/playmode.h"

#include "app/gameapp.h"
#include "gfx/alignflags.h"
#include "gfx/font.h"

#include "rir2/calltrace.h"

namespace
{

const int SCREEN_W = 800;
const int SCREEN_H = 600;
// Over the markers, the balloons and the big texts.
const int NOTE_DEPTH = 10003;
// The note stands this far above the click, rises slowly and fades out.
const int NOTE_ABOVE = 34;
const float NOTE_RISE = 12.0f;
const float NOTE_SECONDS = 2.2f;
// Where the text goes on the note: right of its mark, with a margin.
const int TEXT_LEFT = 36;
const int TEXT_TOP = 3;
const int TEXT_RIGHT_MARGIN = 6;
const int TEXT_BOTTOM_MARGIN = 3;

int clampInt(int nValue, int nLow, int nHigh)
{
    return nValue < nLow ? nLow : nValue > nHigh ? nHigh : nValue;
}

} // namespace

void PlayMode::onActionEnded(ActionSpot* pSpot, int eEnd)
{
    RIR_TRACE("PlayMode::onActionEnded");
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
    {
        // The spot changed while she went there: what it would say now is the reason.
        refuseClick(nClick, refusalFor(pSpot, true), m_nLastClickX, m_nLastClickY);
        break;
    }
    }
}

ClickRefusal PlayMode::refusalFor(ActionSpot* pSpot, bool bWaited) const
{
    if (pSpot == nullptr || !m_pDolly)
        return CR_GONE;
    const ClickRefusal eRefusal = explainRefusal(*pSpot, *m_pDolly);
    if (eRefusal == CR_NONE)
        return CR_NOT_NOW;
    // A click that waited (queued, or walked for) and finds an empty seat: the customer it was
    // meant for has gone.
    if (bWaited && eRefusal == CR_EMPTY_SEAT)
        return CR_GONE;
    return eRefusal;
}

void PlayMode::refuseClick(int nClick, ClickRefusal eRefusal, int nX, int nY)
{
    RIR_TRACE("PlayMode::refuseClick");
    m_answers.answer(nClick, ClickAnswers::REFUSED, eRefusal);
    const RIR::String sNote = makeRefusalNote(eRefusal);
    if (sNote.length() == 0)
        return;
    if (m_pRefusalNote)
    {
        // The last reason is the one to read.
        const int nIndex = m_lFadeTexts.indexOf(m_pRefusalNote);
        if (nIndex >= 0)
        {
            removeObject(m_pRefusalNote->pSprite);
            m_lFadeTexts.removeAt(nIndex);
        }
        m_pRefusalNote.release();
    }
    RIR::SmartPtr<Image> pNote = getImage(sNote.c_str());
    const int nHalfW = pNote->getWidth() / 2;
    const int nHalfH = pNote->getHeight() / 2;
    // Whole on the screen for all its rise.
    const int nRise = (int)(NOTE_RISE * NOTE_SECONDS) + 1;
    const int nNoteX = clampInt(nX, nHalfW, SCREEN_W - nHalfW);
    const int nNoteY = clampInt(nY - NOTE_ABOVE, nHalfH + nRise, SCREEN_H - nHalfH);
    m_pRefusalNote =
        addFadeText(sNote.c_str(), nNoteX, nNoteY, NOTE_DEPTH, NOTE_RISE, NOTE_SECONDS);
}

RIR::String PlayMode::makeRefusalNote(ClickRefusal eRefusal)
{
    RIR_TRACE("PlayMode::makeRefusalNote");
    const char* pszKey = refusalTextKey(eRefusal);
    if (*pszKey == '\0')
        return "";
    const RIR::String sName = RIR::String::format("refusal_note_%d", (int)eRefusal);
    GameApp* pApp = getApp();
    if (pApp->canLoadImage(sName.c_str()))
        return sName;
    RIR::SmartPtr<Image> pNote = getImage("refusal_note")->clone(true);
    RIR::SmartPtr<Font> pFont = getFont("Dolly::Insult");
    pFont->setAlignment(ALIGN_HCENTER | ALIGN_VCENTER);
    const Rect area(TEXT_LEFT, TEXT_TOP, pNote->getWidth() - TEXT_RIGHT_MARGIN,
                    pNote->getHeight() - TEXT_BOTTOM_MARGIN);
    pFont->drawText(pNote, area, getString(pszKey));
    pApp->addImage(sName.c_str(), pNote, true);
    return sName;
}
