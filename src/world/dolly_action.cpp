// Dolly: starting an action, arriving at the spot, acting, and cancelling the walk.
#include "world/dolly.h"

#include "world/iplaymode.h"
#include "world/mugspot.h"
#include "world/proxyspot.h"

#include "rir2/calltrace.h"
#include "rir2/exception.h"

#include <cstdlib>

// She counts as busy while an action is flagged or while either hand still has a flying mug, so a
// thrown mug keeps her busy until it lands.
bool Dolly::isDoingAction() const
{
    return m_bDoingAction || m_pFlyMug[0] != nullptr || m_pFlyMug[1] != nullptr;
}

// An empty hand can always fetch by telekinesis. A proxy spot is unwrapped to its target before
// the test, so a proxy for a seat that holds a mug refuses a throw as well.
bool Dolly::canThrowTo(ActionSpot* pSpot, int nHand) const
{
    if (isHandEmpty(nHand))
        return true;
    // A mug thrown at a seat that holds a mug would have to swap with it on landing, which a
    // flight cannot do: she walks there and swaps by hand.
    ActionSpot* pTarget = pSpot;
    if (ProxyActionSpot* pProxy = dynamic_cast<ProxyActionSpot*>(pSpot))
        pTarget = pProxy->getTarget().get();
    MugSpot* pMugSpot = dynamic_cast<MugSpot*>(pTarget);
    return !pMugSpot || !pMugSpot->hasMug();
}

// Chooses between telekinesis and walking. Telekinesis needs the telekinesis flag, a spot that
// accepts thrown mugs, a distance of at least TK_MIN_DISTANCE and a target that canThrowTo allows.
// Returns true only when telekinesis is used.
bool Dolly::startAction(const RIR::SmartPtr<ActionSpot>& pSpot, int eHand)
{
    RIR_TRACE("Dolly::startAction");
    RIR_ASSERT(eHand >= 0 && eHand < HAND_COUNT);
    RIR_ASSERT(!isDoingAction());
    RIR_ASSERT(pSpot->canDoAction(this, eHand));
    clearQueuedStates();
    setState(ST_STAND);
    m_bDoingAction = true;
    m_nActionParts = 0;

    int nAX = 0;
    int nAY = 0;
    int nDir = 0;
    pSpot->getActionPos(this, eHand, &nAX, &nAY, &nDir);
    int nX = 0;
    int nY = 0;
    getPos(&nX, &nY);
    // The distance is the sum of the x and y gaps: standing at (100, 300) with the action at (160,
    // 340) gives 60 + 40 = 100, which is then compared with TK_MIN_DISTANCE.
    const bool bNear = std::abs(nAX - nX) + std::abs(nAY - nY) < TK_MIN_DISTANCE;
    const bool bTelekinesis =
        m_bTelekinesis && pSpot->acceptsThrownMug() && !bNear && canThrowTo(pSpot.get(), eHand);
    bool bAnimFailed = false;
    if (bTelekinesis)
    {
        RIR_ASSERT(m_pFlyMug[eHand] == NULL);
        FlyMug* pFly = new FlyMug;
        m_pFlyMug[eHand] = pFly;
        // When the x values are equal she keeps her current direction.
        if (nAX > nX)
            setDirection(DIR_RIGHT);
        else if (nAX < nX)
            setDirection(DIR_LEFT);
        RIR::String sAnim;
        pSpot->getActionAnim(sAnim, this, eHand);
        bAnimFailed = !startActionAnim(eHand, sAnim, "");
        // With an empty hand the mug comes from the spot into her hand, and the flight starts at
        // the mug's sprite. Otherwise the mug leaves her hand hidden, waits until performAction
        // shows it, starts at her hand point and flies to the spot, which stays reserved
        // meanwhile.
        if (isHandEmpty(eHand))
        {
            pSpot->takeMugTK(m_pTKMug);
            m_bTKToHand = true;
            m_pTKMug->getSprite()->getPos(&pFly->nStartX, &pFly->nStartY);
        }
        else
        {
            pFly->pTarget = pSpot;
            pFly->bWaiting = true;
            m_pTKMug = removeHandMug(eHand);
            m_pTKMug->getSprite()->setVisible(false);
            m_bTKToHand = false;
            getHandPoint(&pFly->nStartX, &pFly->nStartY);
            pSpot->setReserved(true);
        }
        pFly->pMug = m_pTKMug;
        IPlayMode::getPlayMode()->playSound(TK_SOUND, nX);
    }
    else
    {
        m_pTKMug.release();
        pSpot->getActionPos(this, eHand, &nAX, &nAY, &nDir);
        // When walkTo reports a walk, ST_GO_TO_ACTION is queued to follow it; otherwise that state
        // is entered at once.
        if (walkTo(nAX, nAY))
            queueState(ST_GO_TO_ACTION);
        else
            setState(ST_GO_TO_ACTION);
    }
    m_eActionDir = nDir;
    m_pQueuedSpot = pSpot;
    m_eQueuedHand = eHand;
    // Hand 1 uses the second hand sprite; every other hand uses the first.
    m_pActionSprite = m_pHandSprite[eHand == 1 ? 1 : 0];
    // When the telekinesis animation could not start, the action is performed at once and she
    // stands again, instead of waiting for the animation to end.
    if (bTelekinesis && bAnimFailed)
    {
        performAction();
        clearQueuedStates();
        setState(ST_STAND);
    }
    return bTelekinesis;
}

// On arrival she turns to the stored direction and checks the spot again. Returns false only when
// the spot refuses the action, after the action has been dropped and the refusal reported.
bool Dolly::arriveAtAction()
{
    RIR_TRACE("Dolly::arriveAtAction");
    if (m_pQueuedSpot.isNull())
        RIR_THROW(AssertFailException, "Assertion failed : notNULL(m_pQueuedSpot)");
    setDirection(m_eActionDir);
    setState(ST_STAND);
    if (!m_pQueuedSpot->canDoAction(this, m_eQueuedHand))
    {
        // The spot changed while she walked (someone took the mug): the action ends quietly;
        // the play mode only notes it in its record of clicks.
        RIR::SmartPtr<ActionSpot> pSpot = m_pQueuedSpot;
        dropAction();
        IPlayMode::getPlayMode()->onActionEnded(pSpot.get(), IPlayMode::ACTION_REFUSED);
        return false;
    }
    RIR::String sAnim;
    m_pQueuedSpot->getActionAnim(sAnim, this, m_eQueuedHand);
    bool bStarted = startActionAnim(m_eQueuedHand, sAnim, "");
    // A "stopfight" animation also drives her other hand and her legs. Each start call comes
    // before "|| bStarted", so every animation is started even when an earlier one already did.
    if (sAnim.find("stopfight") == 0)
    {
        const int nOther = 1 - m_eQueuedHand;
        RIR::String sOther;
        m_pQueuedSpot->getActionAnim(sOther, this, nOther);
        bStarted = startActionAnim(nOther, sOther, "") || bStarted;
        bStarted = startActionAnim(PART_LEGS, "stopfight_", "") || bStarted;
    }
    // When an animation runs, the action waits for its end; when none starts, the action is done
    // now.
    if (bStarted)
        setPlayToEnd();
    else
        performAction();
    return true;
}

// Three cases: no telekinesis mug means a walked action, done on the spot if it still allows it; a
// mug fetched to the hand is put there hidden; a thrown mug's waiting flight is released and its
// mug shown.
void Dolly::performAction()
{
    RIR_TRACE("Dolly::performAction");
    if (m_pTKMug.isNull())
    {
        m_bDoingAction = false;
        // The spot may go with the handle: keep it while it acts.
        RIR::SmartPtr<ActionSpot> pSpot = m_pQueuedSpot;
        m_pQueuedSpot.release();
        if (pSpot && pSpot->canDoAction(this, m_eQueuedHand))
        {
            pSpot->doAction(this, m_eQueuedHand);
            IPlayMode::getPlayMode()->onActionEnded(pSpot.get(), IPlayMode::ACTION_DONE);
        }
        else if (pSpot)
        {
            IPlayMode::getPlayMode()->onActionEnded(pSpot.get(), IPlayMode::ACTION_REFUSED);
        }
    }
    else if (m_bTKToHand)
    {
        RIR::SmartPtr<Mug> pMug = m_pTKMug;
        RIR::SmartPtr<ActionSpot> pSpot = m_pQueuedSpot;
        m_pTKMug.release();
        m_pQueuedSpot.release();
        putMugInHand(m_eQueuedHand, pMug);
        pMug->getSprite()->setVisible(false);
        m_bDoingAction = false;
        IPlayMode::getPlayMode()->onActionEnded(pSpot.get(), IPlayMode::ACTION_DONE);
    }
    else
    {
        FlyMug* pFly = m_pFlyMug[m_eQueuedHand];
        if (pFly == NULL)
            RIR_THROW(AssertFailException, "Assertion failed : m_pFlyMug[m_eQueuedHand] != NULL");
        pFly->bWaiting = false;
        pFly->pMug->getSprite()->setVisible(true);
        // Busy until the mug lands.
        IPlayMode::getPlayMode()->onActionEnded(m_pQueuedSpot.get(), IPlayMode::ACTION_DONE);
    }
    // Both handles are cleared in every branch; in the throw branch the FlyMug keeps the mug and
    // the target it needs until landing.
    m_pQueuedSpot.release();
    m_pTKMug.release();
}

// Resets only the action fields; flying mugs and the walk are left to the caller.
void Dolly::dropAction()
{
    m_bDoingAction = false;
    m_pQueuedSpot.release();
    m_pTKMug.release();
    m_nActionParts = 0;
}

// Returns true when no action is pending or the walk was called off; returns false while she is
// already acting rather than walking or held up, and the action then goes on.
bool Dolly::cancelWalk()
{
    RIR_TRACE("Dolly::cancelWalk");
    if (!m_bDoingAction)
        return true;
    if (m_nState != ST_WALKING && m_nState != ST_HELD_UP)
        return false;
    RIR::SmartPtr<ActionSpot> pSpot = m_pQueuedSpot;
    dropAction();
    stopWalking();
    clearQueuedStates();
    IPlayMode::getPlayMode()->onActionEnded(pSpot.get(), IPlayMode::ACTION_CALLED_OFF);
    return true;
}
