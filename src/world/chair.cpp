// Chair: placement, partner, pull-out and occupancy (chair.h).
#include "world/chair.h"

#include "world/paramholder.h"
#include "world/scene.h"

#include "rir2/calltrace.h"
#include "rir2/exception.h"

#include <cstdlib>

namespace
{

// How far a fully pulled-out chair stands from its place at the table, in pixels.
const float PULL_OUT_PIXELS = 23.0f;
// How far a seated customer sits in from the outer edge of the chair's square.
const int SIT_INSET = 25;

} // namespace

Chair::Chair(int nI, int nJ, int nDepth, bool bRight, const RIR::SmartPtr<Sprite>& pFront,
             const RIR::SmartPtr<Sprite>& pBack, const RIR::SmartPtr<Sprite>& pShadow,
             const RIR::SmartPtr<TableSpot>& pTableSpot)
    : m_nI(nI), m_nJ(nJ), m_bRight(bRight), m_nBaseX(0), m_nDepth(nDepth), m_fPullOut(0.0f),
      m_pTableSpot(pTableSpot)
{
    RIR_TRACE("Chair::Chair");
    RIR_ASSERT_TEXT(validSquare(nI, nJ), "Scene::getScene()->validSquare(nI, nJ)");
    RIR_ASSERT(pFront);
    m_lSprites.append(pFront);
    if (pBack)
        m_lSprites.append(pBack);
    if (pShadow)
        m_lSprites.append(pShadow);
    // The front sprite's x when the chair is built is taken as the pushed-in position, and every
    // later pull-out is measured from it. The back and shadow sprites are then moved to the same
    // x.
    m_nBaseX = pFront->getX();
    updateSprites();
}

Chair::~Chair() {}

void Chair::setPullOut(float fPullOut)
{
    RIR_TRACE("Chair::setPullOut");
    // Values are clamped to 0..1, where 0 stands at the table and 1 is fully out.
    if (fPullOut < 0.0f)
        fPullOut = 0.0f;
    if (fPullOut > 1.0f)
        fPullOut = 1.0f;
    m_fPullOut = fPullOut;
    updateSprites();
}

void Chair::updateSprites()
{
    const float fSign = m_bRight ? -1.0f : 1.0f;
    // A left chair moves by -23 px at full pull-out and a right chair by +23 px. For example, with
    // base 100 and pull-out 0.5, a left chair goes to 88.5 and a right chair to 111.5; the cast
    // truncates these to 88 and 111.
    const int nX = (int)((float)m_nBaseX - m_fPullOut * PULL_OUT_PIXELS * fSign);
    for (int n = 0; n < m_lSprites.getLength(); ++n)
    {
        Sprite* pSprite = m_lSprites.get(n).get();
        // A sprite is only moved when its x differs, and its y is always kept.
        if (pSprite->getX() != nX)
            pSprite->setPos(nX, pSprite->getY());
    }
}

void Chair::getSitPos(int* pX, int* pY) const
{
    RIR_TRACE("Chair::getSitPos");
    Scene* pScene = Scene::getScene();
    int nX = 0;
    int nY = 0;
    pScene->squareToPixel(m_nI, m_nJ, &nX, &nY, 0);
    // For example, with a square at x 200 that is 64 wide, a right chair's customer sits at x 225
    // and a left chair's at 200+63-25 = 238. y is the square's bottom edge.
    if (m_bRight)
        nX += SIT_INSET;
    else
        nX = nX + pScene->getSquareWidth() - 1 - SIT_INSET;
    *pX = nX;
    *pY = nY + pScene->getSquareHeight();
}

bool Chair::findStandPos(int* pX, int* pY, bool bAllowOccupied) const
{
    RIR_TRACE("Chair::findStandPos");
    Scene* pScene = Scene::getScene();
    // The order of the two candidate rows (two below, one above) is random, so both sides get
    // used.
    const bool bBelowFirst = (std::rand() & 1) == 0;
    const int anOffsets[2] = {bBelowFirst ? 2 : -1, bBelowFirst ? -1 : 2};
    for (int nOffset : anOffsets)
    {
        const int nJ = m_nJ + nOffset;
        if (!validSquare(m_nI, nJ))
            continue;
        RIR::SmartPtr<SquareData> pSq = pScene->getSquare(m_nI, nJ);
        if (!pSq->bWalkable)
            continue;
        if (!bAllowOccupied && pSq->pWalkObj)
            continue;
        int nX = 0;
        int nY = 0;
        pScene->squareToPixel(m_nI, nJ, &nX, &nY, 0);
        if (!m_bRight)
            nX += pScene->getSquareWidth() - 1;
        // In the row above, the stand point is on that square's bottom edge, nearest the chair.
        if (nOffset == -1)
            nY += pScene->getSquareHeight() - 1;
        *pX = nX;
        *pY = nY;
        return true;
    }
    return false;
}

bool Chair::isFreeForNewcomer() const
{
    if (m_pCustomer)
        return false;
    // A newcomer is also turned away when the customer in the opposite chair does not accept
    // partners.
    if (m_pOpposite && m_pOpposite->m_pCustomer &&
        !m_pOpposite->m_pCustomer->getBool(CP_ACCEPT_PARTNERS))
        return false;
    return true;
}

void Chair::detach()
{
    m_pOpposite.release();
    m_pCustomer.release();
    m_pTableSpot.release();
}
