// Cow (cow.h).
#include "world/cow.h"

#include "world/iplaymode.h"
#include "world/reward.h"
#include "world/scene.h"

#include "gfx/animsprite.h"

#include "rir2/calltrace.h"

#include <algorithm>

namespace
{

const int SOUND_MOO = 14;
// Each cycle of the sitting animation counts as one second more than its frame's time.
const float SIT_CYCLE = 1.0f;

} // namespace

Cow::Cow() : m_fSitTime(0.0f)
{
    setBodyOffsets(0, 0, -5);
}

Cow::~Cow() {}

void Cow::start()
{
    // Her first state is set before Character::start runs, so the base start begins with
    // ST_GO_TO_DOOR already in place.
    setState(ST_GO_TO_DOOR);
    Character::start();
}

void Cow::onClick(int nX, int nY)
{
    RIR_TRACE("Cow::onClick");
    showShot(nX, nY);
    // The count is kept as a float parameter: it is read as an int, lowered by one and written
    // back. With a count of 3, the third click brings it to 0 and carries on past the return.
    setFloat(CP_EXPELL_COUNT, (float)(getInt(CP_EXPELL_COUNT) - 1));
    if (getInt(CP_EXPELL_COUNT) > 0)
        return;
    if (hasAttachSprite())
        removeAttachSprite();
    setBool(CP_WANT_CLICKS, false);
    // A cow that is already getting up or leaving pays nothing. This includes a cow whose sit time
    // has run out. Any later click that brings the count to zero or below also stops here, so the
    // reward and expel happen once.
    if (isLeaving())
        return;
    IPlayMode* pPlay = IPlayMode::getPlayMode();
    const int nReward = pPlay->getDifficultyManager()->getInt(LP_COW_REWARD);
    const int nDepth = m_pScene->getRowDepth(0, 1) + 10;
    // The reward shows where the shot landed and rises 35 pixels. It is drawn 10 above the depth
    // that getRowDepth(0, 1) gives.
    showReward(nReward, nX, nY, nY - 35, nDepth);
    expel();
}

bool Cow::expel()
{
    RIR_TRACE("Cow::expel");
    // When the base expel returns false, her queued states are dropped and she gets up through
    // ST_GET_UP. The method returns true either way.
    if (!Character::expel())
    {
        clearQueuedStates();
        setState(ST_GET_UP);
    }
    // The entrance corridor is released only if she still holds it, which can happen only with
    // exclusive entry.
    if (getBool(CP_EXCLUSIVE_ENTER) && m_pScene->hasCorridorReservation(this, Scene::CORRIDOR_IN))
        m_pScene->unreserveCorridor(this, Scene::CORRIDOR_IN);
    // This runs on every expel, including the timed one from ST_SITTING, so any exit after expel
    // uses this speed.
    setSpeed(EXPEL_SPEED_X, EXPEL_SPEED_Y);
    return true;
}

bool Cow::isLeaving()
{
    // Queued states count too. A cow whose ST_GET_UP still waits in the queue already counts as
    // leaving.
    return Character::isLeaving() || m_nState == ST_LEAVE || m_nState == ST_GET_UP ||
           isStateQueued(ST_LEAVE) || isStateQueued(ST_GET_UP);
}

bool Cow::isSittingInDoorway() const
{
    return (m_nState == ST_COME_IN && getBool(CP_DO_SIT)) || m_nState == ST_SAT_DOWN ||
           m_nState == ST_SITTING || m_nState == ST_GET_UP;
}

int Cow::getDepth()
{
    const int nDepth = Character::getDepth();
    // The door square lies behind the wall; sitting there she is drawn in front of the door, so
    // that a closed door does not hide her.
    const RIR::SmartPtr<AnimSprite> pDoor = m_pScene ? m_pScene->getDoor() : nullptr;
    if (!pDoor || !isSittingInDoorway())
        return nDepth;
    // For example, a base depth of 300 and a door z-order of 320 give 321.
    return std::max(nDepth, pDoor->getZOrder() + 1);
}

bool Cow::getAnimNames(RIR::String& sPrefix, RIR::String& sSuffix)
{
    return Character::getAnimNames(sPrefix, sSuffix);
}

void Cow::updateState(float fDt)
{
    RIR_TRACE("Cow::updateState");
    switch (m_nState)
    {
    case ST_COME_IN:
        if (getBool(CP_DO_SIT))
        {
            // The doors stay as they are: she sits in front of them (getDepth).
            clearQueuedStates();
            playAnimOnce("sitdown_", "");
            queueState(ST_SAT_DOWN);
        }
        else
        {
            // When turning back, the entrance reservation is traded for a shared way-out
            // reservation before ST_LEAVE is set.
            m_pScene->unreserveCorridor(this, Scene::CORRIDOR_IN);
            m_pScene->reserveCorridor(this, Scene::CORRIDOR_OUT, false);
            setState(ST_LEAVE);
        }
        return; // the door square is her place: no walk inside
    case ST_SAT_DOWN:
        // From here on, clicks reach onClick and she can be stopped. Clicks made before she has
        // sat down do not count.
        setBool(CP_WANT_CLICKS, true);
        setBool(CP_CAN_BE_STOPPED, true);
        setState(ST_SITTING);
        IPlayMode::getPlayMode()->showFeatureTip("Cow", 400, 150, 2);
        break;
    case ST_SITTING:
        clearQueuedStates();
        playAnimOnce("sitting_", "");
        // Each cycle adds the frame time plus one second. With 0.5 s frames and a CP_COW_SIT_TIME
        // of 6, the fourth cycle reaches 6.0 and she is expelled.
        m_fSitTime += fDt + SIT_CYCLE;
        if (getFloat(CP_COW_SIT_TIME) <= m_fSitTime)
            expel();
        else
            queueState(ST_SITTING);
        break;
    case ST_GET_UP:
        clearQueuedStates();
        playAnimOnce("standup_", "");
        // This is the same corridor trade as at the door. ST_LEAVE is queued behind the stand-up
        // animation.
        m_pScene->unreserveCorridor(this, Scene::CORRIDOR_IN);
        m_pScene->reserveCorridor(this, Scene::CORRIDOR_OUT, false);
        queueState(ST_LEAVE);
        break;
    default:
        break;
    }
    // The base update runs for every state except ST_COME_IN, which returns early.
    Character::updateState(fDt);
}

void Cow::onStateChange(int nOld, int nNew)
{
    // She moos only on entering these two states, not on each sitting cycle.
    if (nNew == ST_LEAVE || nNew == ST_SAT_DOWN)
        IPlayMode::getPlayMode()->playSound(SOUND_MOO, 400);
    Character::onStateChange(nOld, nNew);
}
