// Customer: the animation markers: sips, sitting and standing, the asking sound, the attached
// marker and the thrown bottle (customer.h).
#include "world/customer.h"

#include "world/headsitoffsets.h"
#include "world/iplaymode.h"

#include "app/gamemode.h"

#include "rir2/calltrace.h"
#include "rir2/exception.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace
{

// Sound ids and tutorial event ids that are passed to the play mode; BOTTLE_SPEED is handed to the
// FlyThing that carries the thrown bottle.
const int SOUND_MUG_DOWN = 2;
const int SOUND_BOTTLE = 3;
const int SOUND_CHAIR = 5;
const int SOUND_ASK = 6;
const int TUTORIAL_BOTTLE_LANDED = 8;
const float BOTTLE_SPEED = 1.5f;

// Reads an integer frame property of a named sequence; a value that is not a number reads as 0, so
// a throw offset that is not given adds nothing to the arm position.
int intProp(const Animation* pAnim, const RIR::String& sSequence, int nFrame, const char* pszKey)
{
    return std::atoi(pAnim->getFrameProp(sSequence.c_str(), nFrame, pszKey).c_str());
}

} // namespace

// True when the sprite moved to another frame or finished during this tick; a null sprite gives
// false, so callers may pass arm sprites that are not set.
bool Customer::advanced(const AnimSprite* pSprite)
{
    return pSprite && (pSprite->hasFrameChanged() || pSprite->isFinished());
}

// The base Character animation runs first so that the sprites have advanced before the marker
// scans below compare their previous and current frames. The throw update runs in every state
// because a bottle in flight and fading bottles must go on after the customer's state changes.
void Customer::animate(float fDt)
{
    RIR_TRACE("Customer::animate");
    Character::animate(fDt);
    if (m_nState == ST_DRINK && m_pMug && advanced(m_pDrinkArmSprite))
        updateDrinkMarkers();
    updateSitStand();
    updateAttachedMarker();
    updateThrow(fDt);
    if (m_nState == ST_ASK)
        updateAskSound();
    if (m_nState == ST_INSULT)
        updateFightTip(fDt);
}

// Scans every frame from the one after the previous frame up to the current one, so markers on
// frames skipped in a long tick still act: previous 3 and current 6 checks frames 4, 5 and 6.
// "take" hides the mug sprite and drinks one unit; "leave" shows it again and plays the mug-down
// sound. The visibility tests keep each marker from acting twice.
void Customer::updateDrinkMarkers()
{
    RIR_TRACE("Customer::updateDrinkMarkers");
    RIR::SmartPtr<Animation> pAnim = m_pDrinkArmSprite->getAnimation();
    const RIR::String sSequence = m_pDrinkArmSprite->getSequenceName();
    const RIR::SmartPtr<AnimSprite>& pMugSprite = m_pMug->getSprite();
    for (int nFrame = m_pDrinkArmSprite->getPreviousFrame() + 1;
         nFrame <= m_pDrinkArmSprite->getFrame(); ++nFrame)
    {
        if (pAnim->hasFrameProp(sSequence.c_str(), nFrame, "take") && pMugSprite->isVisible())
        {
            RIR_ASSERT(!getMug()->isEmpty());
            // A customer told to leave gulps the rest of the mug.
            m_pMug->setContents(m_bLeaveRequested ? 0 : m_pMug->getContents() - 1);
            pMugSprite->setVisible(false);
        }
        if (pAnim->hasFrameProp(sSequence.c_str(), nFrame, "leave") && !pMugSprite->isVisible())
        {
            pMugSprite->setVisible(true);
            m_pMug->showContents();
            IPlayMode::getPlayMode()->playSound(SOUND_MUG_DOWN, pMugSprite->getX());
        }
    }
}

// Acts only while the legs play a "sitdown_" or "standup_" sequence, and only once per frame
// because m_nLastSitFrame remembers the last frame handled. A "chairpos" marker sets how far the
// chair is pulled out; a "playsound" marker plays the chair sound once, guarded by
// m_bSitSoundPlayed.
void Customer::updateSitStand()
{
    if (!m_pChair || !m_pLegsSprite)
        return;
    const RIR::String& sSequence = m_pLegsSprite->getSequenceName();
    if (!std::strstr(sSequence.c_str(), "sitdown_") && !std::strstr(sSequence.c_str(), "standup_"))
        return;
    const int nFrame = m_pLegsSprite->getFrame();
    if (nFrame == m_nLastSitFrame)
        return;
    m_nLastSitFrame = nFrame;
    RIR::SmartPtr<Animation> pAnim = m_pLegsSprite->getAnimation();
    if (pAnim->hasFrameProp(sSequence.c_str(), nFrame, "chairpos"))
    {
        const float fPull =
            (float)std::atof(pAnim->getFrameProp(sSequence.c_str(), nFrame, "chairpos").c_str());
        // The pull-out is set only when the frame's value differs from the chair's current one.
        if (fPull != m_pChair->getPullOut())
            m_pChair->setPullOut(fPull);
    }
    if (pAnim->hasFrameProp(sSequence.c_str(), nFrame, "playsound") && !m_bSitSoundPlayed)
    {
        m_bSitSoundPlayed = true;
        IPlayMode::getPlayMode()->playSound(SOUND_CHAIR, (int)getX());
    }
    const bool bStandingUp = m_nState == ST_STAND_UP || m_nState == ST_FIGHT_STAND_UP;
    // Prints a diagnostic when the sequence plays in a state other than sitting down, standing up
    // or the leave delay; the heads are placed all the same.
    if (!bStandingUp && m_nState != ST_SIT_DOWN && m_nState != ST_LEAVE_DELAY)
        std::printf("-----> Sit/stand animation in state %d\n", m_nState);
    HeadSitOffsets::placeHeads(getPartSprites(PART_HEAD), *m_pLegsSprite,
                               HeadSitOffsets::indexOfFrame(nFrame, bStandingUp),
                               m_pChair->isRight());
}

// Keeps the attached marker on the legs' position, shifted down by the frame's "ydelta"; on frames
// that did not change or carry no "ydelta" the marker keeps its last position.
void Customer::updateAttachedMarker()
{
    RIR::SmartPtr<AnimSprite> pMark = getAttachSprite();
    if (!pMark || !m_pLegsSprite || !pMark->hasFrameChanged() || !pMark->hasFrameProp("ydelta"))
        return;
    pMark->setPos(m_pLegsSprite->getX(),
                  m_pLegsSprite->getY() + std::atoi(pMark->getFrameProp("ydelta").c_str()));
}

// Plays the asking sound once for each "sound" marker crossed since the other arm's previous
// frame, at that arm's x.
void Customer::updateAskSound()
{
    if (!advanced(m_pOtherArmSprite))
        return;
    RIR::SmartPtr<Animation> pAnim = m_pOtherArmSprite->getAnimation();
    const RIR::String sSequence = m_pOtherArmSprite->getSequenceName();
    for (int nFrame = m_pOtherArmSprite->getPreviousFrame() + 1;
         nFrame <= m_pOtherArmSprite->getFrame(); ++nFrame)
        if (pAnim->hasFrameProp(sSequence.c_str(), nFrame, "sound"))
            IPlayMode::getPlayMode()->playSound(SOUND_ASK, m_pOtherArmSprite->getX());
}

void Customer::updateThrow(float fDt)
{
    IPlayMode* pPlay = IPlayMode::getPlayMode();
    if (m_pThrowMug)
    {
        m_pThrowMug->update(fDt);
        AnimSprite* pBottle = static_cast<AnimSprite*>(m_pThrowMug->getSprite().get());
        // The cash value of the flying bottle serves as a flag: 0 until the landing sound has
        // played, then 1, and the break stops the scan so the sound plays only once.
        if (m_pThrowMug->getCashValue() == 0 && advanced(pBottle))
        {
            RIR::SmartPtr<Animation> pAnim = pBottle->getAnimation();
            const RIR::String sSequence = pBottle->getSequenceName();
            for (int nFrame = pBottle->getPreviousFrame() + 1; nFrame <= pBottle->getFrame();
                 ++nFrame)
            {
                if (pAnim->hasFrameProp(sSequence.c_str(), nFrame, "playsound"))
                {
                    pPlay->playSound(SOUND_BOTTLE, pBottle->getX());
                    m_pThrowMug->setCashValue(1); // the sound has been played
                    break;
                }
            }
        }
        // A finished flight switches the bottle to the fade sequence of its side ("_r" in the
        // sequence name picks "fade_r"), moves it to the fading list and frees m_pThrowMug so that
        // a later throw can start.
        if (m_pThrowMug->isDone())
        {
            const bool bRight = std::strstr(pBottle->getSequenceName().c_str(), "_r") != nullptr;
            pBottle->play(bRight ? "fade_r" : "fade_l", 0, -1);
            m_lFadingBottles.append(RIR::SmartPtr<AnimSprite>(pBottle));
            m_pThrowMug.release();
            pPlay->tutorialEvent(TUTORIAL_BOTTLE_LANDED);
        }
    }

    // A throw can start only in ST_THROW, with a mug and no bottle in flight. m_bThrowing is set
    // around the scan so that canTakeMug, which refuses a mug during a throw, lets takeMug below
    // pass.
    if (m_nState == ST_THROW && m_pMug && !m_pThrowMug && advanced(m_pDrinkArmSprite))
    {
        m_bThrowing = true;
        RIR::SmartPtr<Animation> pAnim = m_pDrinkArmSprite->getAnimation();
        const RIR::String sSequence = m_pDrinkArmSprite->getSequenceName();
        // The arm position is read once; every path offset below is added to it.
        const int nAX = m_pDrinkArmSprite->getX();
        const int nAY = m_pDrinkArmSprite->getY();
        for (int nFrame = m_pDrinkArmSprite->getPreviousFrame() + 1;
             nFrame <= m_pDrinkArmSprite->getFrame(); ++nFrame)
        {
            if (pAnim->hasFrameProp(sSequence.c_str(), nFrame, "doaction") && m_pMug)
            {
                // Only one bottle can fly at a time, so a second "doaction" in the same scan
                // throws AssertFailException.
                if (m_pThrowMug)
                    RIR_THROW(AssertFailException, "Assertion failed : isNULL(m_pThrowMug)");
                // The mug leaves the customer and is hidden; a new bottle sprite takes its place,
                // drawn 10 above the customer's depth.
                RIR::SmartPtr<Mug> pMug = takeMug();
                pMug->getSprite()->setVisible(false);
                const bool bRight = m_pChair && m_pChair->isRight();
                RIR::SmartPtr<AnimSprite> pBottle =
                    new AnimSprite(loadAnimation("botella_trash.anim"), nAX, nAY, getDepth() + 10);
                pBottle->play(bRight ? "throw_r" : "throw_l", 0, -1);
                GameMode* pScreen = pPlay->getPlayScreen();
                if (pScreen)
                    pScreen->addSprite(pBottle);
                m_pThrowMug = new FlyThing(pBottle, BOTTLE_SPEED);
                m_pThrowMug->setCashValue(0);
                // The path offsets come from the "doaction" frame and are relative to the arm: an
                // arm at (300, 200) with mugx 20 and landx 150 starts the bottle at x 320 and
                // lands it at x 450; miny is likewise added to the arm's y.
                m_pThrowMug->setPath(nAX + intProp(pAnim.get(), sSequence, nFrame, "mugx"),
                                     nAY + intProp(pAnim.get(), sSequence, nFrame, "mugy"),
                                     nAX + intProp(pAnim.get(), sSequence, nFrame, "landx"),
                                     nAY + intProp(pAnim.get(), sSequence, nFrame, "landy"),
                                     nAY + intProp(pAnim.get(), sSequence, nFrame, "miny"));
            }
            // A "take" marker during the throw hides the mug sprite while the customer still holds
            // the mug.
            if (pAnim->hasFrameProp(sSequence.c_str(), nFrame, "take") && m_pMug &&
                m_pMug->getSprite()->isVisible())
                m_pMug->getSprite()->setVisible(false);
        }
        m_bThrowing = false;
    }

    // Walks the list backwards so that removeAt does not skip the next bottle; a bottle whose fade
    // has stopped is removed from its mode and from the list.
    for (int n = m_lFadingBottles.getLength() - 1; n >= 0; --n)
    {
        RIR::SmartPtr<AnimSprite> pBottle = m_lFadingBottles.get(n);
        pBottle->update(fDt);
        if (!pBottle->isPlaying())
        {
            if (pBottle->getMode())
                pBottle->getMode()->removeObject(pBottle);
            m_lFadingBottles.removeAt(n);
        }
    }
}
