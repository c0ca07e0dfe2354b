// WalkingObject: planning a walk, walking it square by square, and free steps. Placing and the
// occupancy rules are in walkingobj.cpp.
#include "world/walkingobj.h"

#include "world/scene.h"

#include "rir2/calltrace.h"
#include "rir2/exception.h"

#include <algorithm>
#include <cstdlib>

namespace
{

// Direction vectors of free steps: right, left, up, down, none.
const int DIR_DX[5] = {1, -1, 0, 0, 0};
const int DIR_DY[5] = {0, 0, -1, 1, 0};

} // namespace

void WalkingObject::update(float fDt)
{
    RIR_TRACE("WalkingObject::update");
    if (m_bWalking)
        walkStep(fDt);
}

bool WalkingObject::walkTo(int nX, int nY)
{
    RIR_TRACE("WalkingObject::walkTo");
    if (nX == (int)m_fX && nY == (int)m_fY)
        return false;
    int nI = 0;
    int nJ = 0;
    m_pScene->pixelToSquare((int)m_fX, (int)m_fY, &nI, &nJ);
    RIR::SmartPtr<SquareData> pSrc = m_pScene->getSquare(nI, nJ);
    if (!pSrc->bWalkable)
    {
        leaveBlockedSquare(false);
        m_pScene->pixelToSquare((int)m_fX, (int)m_fY, &nI, &nJ);
        pSrc = m_pScene->getSquare(nI, nJ);
        if (!pSrc->bWalkable)
            RIR_THROW(AssertFailException, "Assertion failed : false");
    }
    int nDI = 0;
    int nDJ = 0;
    if (!m_pScene->pixelToSquare(nX, nY, &nDI, &nDJ))
        return false;
    RIR::SmartPtr<SquareData> pDst = m_pScene->getSquare(nDI, nDJ);
    if (!pDst->bWalkable)
        return false;
    if (m_bWalking)
    {
        stopWalking();
        // Stopping may have stepped the walker off a taken square: plan from where it stands.
        m_pScene->pixelToSquare((int)m_fX, (int)m_fY, &nI, &nJ);
        pSrc = m_pScene->getSquare(nI, nJ);
    }
    RIR_TRACE_LINE();
    chooseBestPath(pSrc, pDst);
    m_nTargetX = nX;
    m_nTargetY = nY;
    m_nLegDX = 0;
    m_nLegDY = 0;
    m_bWalking = true;
    m_bBlocked = false;
    m_fPassWait = 0.0f;
    m_nWaypointX = (int)m_fX;
    m_nWaypointY = (int)m_fY;
    return true;
}

void WalkingObject::chooseBestPath(const RIR::SmartPtr<SquareData>& pSrc,
                                   const RIR::SmartPtr<SquareData>& pDst)
{
    RIR_TRACE("WalkingObject::chooseBestPath");
    m_lPath = m_pScene->findPath(pSrc->nIndex, pDst->nIndex, false);
    if (m_lPath.isEmpty())
    {
        // Through as few occupied squares as possible: admit the squares of the best path one
        // by one from the goal end until a path is found.
        RIR::List<RIR::SmartPtr<SquareData>> lBestPath =
            m_pScene->findPath(pSrc->nIndex, pDst->nIndex, true);
        RIR_ASSERT(!lBestPath.isEmpty());
        RIR::List<RIR::SmartPtr<SquareData>> lAllowed;
        for (int k = lBestPath.getLength() - 1; k >= 0 && m_lPath.isEmpty(); --k)
        {
            lAllowed.append(lBestPath.get(k));
            m_lPath = m_pScene->findPath(pSrc->nIndex, pDst->nIndex, lAllowed);
        }
        RIR_ASSERT(!m_lPath.isEmpty());
    }
    if (pSrc != pDst)
        m_lPath.takeFirst();
}

void WalkingObject::endWalk()
{
    RIR_TRACE("WalkingObject::endWalk");
    setRawPos((float)m_nTargetX, (float)m_nTargetY);
    stopWalking();
}

void WalkingObject::walkStep(float fDt)
{
    RIR_TRACE("WalkingObject::walkStep");
    fDt = std::min(fDt, MAX_STEP);
    m_fDelay -= fDt;
    if (m_fDelay > 0.0f)
        return;
    m_fPlanTime += fDt;
    if (m_fPlanTime > REPLAN_TIME)
    {
        m_fPlanTime = 0.0f;
        stopWalking();
        walkTo(m_nTargetX, m_nTargetY); // through the override, so a character's state follows
        return;
    }

    int nDX = (int)((float)m_nWaypointX - m_fX);
    int nDY = (int)((float)m_nWaypointY - m_fY);
    m_nHeadingX = nDX;
    m_nHeadingY = nDY;

    // Half-way along the leg the square left behind is freed and the next one becomes the own.
    if (std::abs(nDX) <= std::abs(m_nLegDX / 2) && std::abs(nDY) <= std::abs(m_nLegDY / 2) &&
        m_pNextSquare && m_pNextSquare != m_pSquare)
    {
        if (m_pSquare)
            unmarkSquare(m_pSquare);
        m_pSquare = m_pNextSquare;
        m_pNextSquare.release();
    }

    // A waypoint passed on an axis: that axis is done.
    if (nDX * m_nLegDX < 0)
    {
        m_fX = (float)m_nWaypointX;
        nDX = 0;
    }
    if (nDY * m_nLegDY < 0)
    {
        m_fY = (float)m_nWaypointY;
        nDY = 0;
    }

    if (std::abs(nDX) < 2 && std::abs(nDY) < 2)
    {
        if (m_lPath.isEmpty())
        {
            endWalk();
            return;
        }
        RIR::SmartPtr<SquareData> pSq = m_lPath.takeFirst();
        if (pSq->pWalkObj && pSq->pWalkObj.get() != this && isWaitingRing(pSq->pWalkObj.get()))
        {
            // Waiting here would wait for ever: step aside and let the others through.
            RIR::SmartPtr<SquareData> pAside = takeSideStep(pSq, pSq->pWalkObj.get());
            if (pAside)
                pSq = pAside;
        }
        if (m_lPath.isEmpty())
        {
            m_nWaypointX = m_nTargetX;
            m_nWaypointY = m_nTargetY;
        }
        else
        {
            m_pScene->squareToPixel(pSq->nI, pSq->nJ, &m_nWaypointX, &m_nWaypointY, 0x24);
        }
        nDX = (int)((float)m_nWaypointX - m_fX);
        nDY = (int)((float)m_nWaypointY - m_fY);
        m_nLegDX = nDX;
        m_nLegDY = nDY;
        m_nHeadingX = nDX;
        m_nHeadingY = nDY;
        if (m_pNextSquare)
        {
            // Never reached half-way: give it back (unless it is the own square).
            if (m_pNextSquare != m_pSquare && m_pNextSquare->pWalkObj.get() == this)
                unmarkSquare(m_pNextSquare);
            m_pNextSquare.release();
        }
        m_pNextSquare = pSq;
        if (pSq->pWalkObj && pSq->pWalkObj.get() != this)
        {
            m_bBlocked = true;
            m_fDelay = BLOCKED_DELAY;
            m_nHeadingX = 0;
            m_nHeadingY = 0;
            if (isPassingBy(pSq->pWalkObj.get()) && m_fPassWait < PASS_WAIT)
            {
                // He is on his way and frees the square in a moment: wait for him, and try the
                // same square again. Planning round him at once took the long way round the
                // tables, where he, held up the same way, would meet her again.
                m_fPassWait += BLOCKED_DELAY;
                m_lPath.prepend(pSq);
                m_pNextSquare.release();
                m_nWaypointX = (int)m_fX;
                m_nWaypointY = (int)m_fY;
                m_nLegDX = 0;
                m_nLegDY = 0;
                return;
            }
            m_fPlanTime = REPLAN_TIME + 1.0f;
            return;
        }
        // The way is open again.
        m_bBlocked = false;
        m_fPassWait = 0.0f;
        if (pSq->pWalkObj.get() != this)
            markSquare(pSq);
    }

    if (nDX == 0 && nDY == 0)
    {
        endWalk();
        return;
    }
    if (nDX > 0)
        m_fX += fDt * (float)m_nSpeedX;
    else if (nDX < 0)
        m_fX -= fDt * (float)m_nSpeedX;
    if (nDY > 0)
        m_fY += fDt * (float)m_nSpeedY;
    else if (nDY < 0)
        m_fY -= fDt * (float)m_nSpeedY;
}

bool WalkingObject::isPassingBy(const WalkingObject* pHolder) const
{
    // Walking, not held up himself, and not coming for this walker's own square.
    return pHolder->m_bWalking && !pHolder->m_bBlocked && pHolder->getAwaitedSquare() == nullptr &&
           pHolder->m_pNextSquare != m_pSquare;
}

SquareData* WalkingObject::getAwaitedSquare() const
{
    if (!m_bWalking)
        return nullptr;
    SquareData* pNext = nullptr;
    if (m_bBlocked && m_pNextSquare)
        pNext = m_pNextSquare.get();
    else if (!m_pNextSquare && !m_lPath.isEmpty() && std::abs(m_nWaypointX - (int)m_fX) < 2 &&
             std::abs(m_nWaypointY - (int)m_fY) < 2)
        pNext = m_lPath.get(0).get(); // planned afresh, about to take its first square
    if (!pNext || !pNext->pWalkObj || pNext->pWalkObj.get() == this)
        return nullptr;
    return pNext;
}

bool WalkingObject::isWaitingRing(const WalkingObject* pHolder) const
{
    RIR_TRACE("WalkingObject::isWaitingRing");
    // A chain of waiting walkers is at most as long as there are squares.
    for (int n = 0; pHolder && n < Scene::COLUMNS * Scene::ROWS; ++n)
    {
        const SquareData* pAwaited = pHolder->getAwaitedSquare();
        if (!pAwaited)
            return false;
        pHolder = pAwaited->pWalkObj.get();
        if (pHolder == this)
            return true;
    }
    return false;
}

bool WalkingObject::isFreeAside(const SquareData* pSq, const WalkingObject* pHolder) const
{
    if (!pSq || !pSq->bWalkable || pSq->pWalkObj)
        return false;
    // Never through the door: the street (row 0) and the floor are passed only by walkers that
    // hold the entrance corridor.
    if ((pSq->nJ == 0) != (m_pSquare->nJ == 0))
        return false;
    if (!pHolder)
        return true;
    if (pSq == pHolder->m_pNextSquare.get())
        return false;
    for (int n = 0; n < pHolder->m_lPath.getLength(); ++n)
        if (pHolder->m_lPath.get(n).get() == pSq)
            return false;
    return true;
}

RIR::SmartPtr<SquareData> WalkingObject::takeSideStep(const RIR::SmartPtr<SquareData>& pBlocked,
                                                      const WalkingObject* pHolder)
{
    RIR_TRACE("WalkingObject::takeSideStep");
    int nGoalI = 0;
    int nGoalJ = 0;
    if (!m_pSquare || !m_pScene->pixelToSquare(m_nTargetX, m_nTargetY, &nGoalI, &nGoalJ))
        return nullptr;
    // Best a free neighbour off the way of the walker it makes room for. Else one on that way
    // with such a square beside it: backing up along a narrow way to where there is room. A step
    // back into a dead end the other wants to leave would only swap the two back and forth.
    RIR::SmartPtr<SquareData> pAside;
    bool bAsideClear = false;
    int nBest = 0;
    for (int k = 0; k < SquareData::MAX_LINKS; ++k)
    {
        const RIR::SmartPtr<SquareData>& pLinked = m_pSquare->apLinks[k];
        if (pLinked == pBlocked || !isFreeAside(pLinked.get(), nullptr))
            continue;
        const bool bClear = isFreeAside(pLinked.get(), pHolder);
        bool bRoom = bClear;
        for (int m = 0; m < SquareData::MAX_LINKS && !bRoom; ++m)
        {
            const SquareData* pBeyond = pLinked->apLinks[m].get();
            bRoom = pBeyond != m_pSquare.get() && isFreeAside(pBeyond, pHolder);
        }
        if (!bRoom || (bAsideClear && !bClear))
            continue;
        const int nDistance =
            std::max(std::abs(pLinked->nI - nGoalI), std::abs(pLinked->nJ - nGoalJ));
        if (!pAside || (bClear && !bAsideClear) || nDistance < nBest)
        {
            pAside = pLinked;
            bAsideClear = bClear;
            nBest = nDistance;
        }
    }
    if (!pAside)
        return nullptr;
    RIR::SmartPtr<SquareData> pGoal = m_pScene->getSquare(nGoalI, nGoalJ);
    if (pAside == pGoal)
        m_lPath.clear();
    else
        chooseBestPath(pAside, pGoal);
    return pAside;
}

bool WalkingObject::moveStraight(int nDir, int nSideDir, float fDt)
{
    RIR_TRACE("WalkingObject::moveStraight");
    RIR_ASSERT(nDir >= 0 && nDir <= DIR_NONE && nSideDir >= 0 && nSideDir <= DIR_NONE);
    if (m_bWalking)
        stopWalking();
    m_nHeadingX = DIR_DX[nDir];
    m_nHeadingY = DIR_DY[nDir];
    const float fVX = (float)m_nSpeedX * ((float)DIR_DX[nDir] + 0.5f * (float)DIR_DX[nSideDir]);
    const float fVY = (float)m_nSpeedY * ((float)DIR_DY[nDir] + 0.5f * (float)DIR_DY[nSideDir]);
    const float fNX = m_fX + fVX * fDt;
    const float fNY = m_fY + fVY * fDt;
    int nI = 0;
    int nJ = 0;
    if (!m_pScene->pixelToSquare((int)fNX, (int)fNY, &nI, &nJ) || !isUsableSquare(nI, nJ))
        return false;
    int nCI = 0;
    int nCJ = 0;
    m_pScene->pixelToSquare((int)m_fX, (int)m_fY, &nCI, &nCJ);
    if ((nCI != nI || nCJ != nJ) && !m_pScene->hasLink(nCI, nCJ, nI, nJ))
        return false;
    setPos(fNX, fNY);
    return true;
}
