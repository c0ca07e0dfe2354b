// Fade, swinging alpha and blink controllers.
#include "gfx/scalpha.h"

#include "gfx/sprite.h"
#include "rir2/calltrace.h"
#include "rir2/exception.h"

#include <cmath>

// ---- SCLinearFade ------------------------------------------------------------------------------

SCLinearFade::SCLinearFade(float fFrom, float fTo, float fDuration, bool bAbsolute)
    : m_fFrom(fFrom), m_fTo(fTo), m_bAbsolute(bAbsolute)
{
    RIR_TRACE("SCLinearFade::SCLinearFade");
    m_pTimer->setDuration(fDuration, true);
    m_pTimer->setFlags(TIMER_CLAMP);
}

SCLinearFade::~SCLinearFade()
{
    RIR_TRACE("SCLinearFade::~SCLinearFade");
}

void SCLinearFade::onAttach(RIR::SmartPtr<Sprite> pSprite)
{
    RIR_TRACE("SCLinearFade::onAttach");
    // The sprite starts at m_fFrom at once, either as its alpha or as a factor of its current
    // alpha.
    pSprite->setAlpha(m_bAbsolute ? m_fFrom : pSprite->getAlpha() * m_fFrom);
}

bool SCLinearFade::apply(RIR::SmartPtr<Sprite> pSprite)
{
    RIR_TRACE("SCLinearFade::apply");
    // Progress runs from 0 to 1, so f goes from m_fFrom to m_fTo. Example: from 1 to 0 at progress
    // 0.25 gives 0.75.
    const float f = m_fFrom + m_pTimer->getProgress() * (m_fTo - m_fFrom);
    // In the relative form each call multiplies whatever alpha the last call left, so the factors
    // compound unless something else resets the alpha. Example: two calls at 0.5 leave a quarter.
    pSprite->setAlpha(m_bAbsolute ? f : pSprite->getAlpha() * f);
    // The fade finishes in the same call that sets the alpha for the timer's final progress.
    return m_pTimer->isDone();
}

// ---- SCSinusoidAlpha ---------------------------------------------------------------------------

SCSinusoidAlpha::SCSinusoidAlpha(float fFrequency, float fPhase)
    : m_fLow(0.0f), m_fHigh(1.0f), m_fFrequency(fFrequency), m_fPhase(fPhase)
{
    RIR_TRACE("SCSinusoidAlpha::SCSinusoidAlpha");
}

SCSinusoidAlpha::SCSinusoidAlpha(float fLow, float fHigh, float fFrequency, float fPhase)
    : m_fLow(fLow), m_fHigh(fHigh), m_fFrequency(fFrequency), m_fPhase(fPhase)
{
    RIR_TRACE("SCSinusoidAlpha::SCSinusoidAlpha");
}

SCSinusoidAlpha::~SCSinusoidAlpha()
{
    RIR_TRACE("SCSinusoidAlpha::~SCSinusoidAlpha");
}

bool SCSinusoidAlpha::apply(RIR::SmartPtr<Sprite> pSprite)
{
    RIR_TRACE("SCSinusoidAlpha::apply");
    // The angle is the elapsed time times FULL_TURN times the frequency, plus the phase.
    const float fAngle = m_pTimer->getElapsed() * FULL_TURN * m_fFrequency + m_fPhase;
    const float fWave = (float)std::sin((double)fAngle);
    // The sine's range of -1 .. 1 maps onto m_fLow .. m_fHigh. Example: low 0.2, high 1 and a wave
    // of 0 give 0.6.
    pSprite->setAlpha(m_fLow + (m_fHigh - m_fLow) * (fWave + 1.0f) * 0.5f);
    // The controller never finishes on its own.
    return false;
}

// ---- SCBlink -----------------------------------------------------------------------------------

SCBlink::SCBlink(float fOnTime, float fOffTime, float fTotalTime)
    : m_fOnTime(fOnTime), m_fOffTime(fOffTime), m_fTotalTime(fTotalTime)
{
    RIR_TRACE("SCBlink::SCBlink");
    // The phase divides by the cycle; a cycle of 0 would turn inf or nan into a count.
    RIR_ASSERT(fOnTime + fOffTime > 0.0f);
}

SCBlink::~SCBlink()
{
    RIR_TRACE("SCBlink::~SCBlink");
}

bool SCBlink::apply(RIR::SmartPtr<Sprite> pSprite)
{
    RIR_TRACE("SCBlink::apply");
    const float e = m_pTimer->getElapsed();
    // A total of 0 or less means blinking without end. Once the total has passed, the sprite is
    // left visible and the controller finishes.
    if (m_fTotalTime > 0.0f && e > m_fTotalTime)
    {
        pSprite->setVisible(true);
        return true;
    }
    // The whole cycles are counted in double precision and never as an int: the raw clock grows
    // without bound and a short cycle would soon overflow an int count.
    const double dCycle = (double)(m_fOnTime + m_fOffTime);
    const double dCycles = std::trunc((double)e / dCycle);
    const float fPhase = (float)((double)e - dCycle * dCycles);
    // The sprite is visible during the first m_fOnTime of each cycle. Example: on 0.3, off 0.2 and
    // elapsed 1.15 give a cycle of 0.5, 2 whole cycles and a phase of 0.15, so the sprite is
    // visible.
    pSprite->setVisible(m_fOnTime > fPhase);
    return false;
}
