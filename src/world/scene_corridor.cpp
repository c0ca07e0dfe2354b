// Scene: the entrance corridor, the reservation that keeps walkers coming in and walkers going
// out of the one door apart.
#include "world/scene.h"

#include "app/log.h"

#include "rir2/address.h"
#include "rir2/calltrace.h"
#include "rir2/exception.h"

// Free for nMode when nobody holds the corridor, or when every holder shares that mode and none
// asked for exclusive use. Two walkers coming in may share it, but a walker going out is refused
// while anyone is coming in.
bool Scene::isCorridorFree(int nMode) const
{
    return m_lCorridor.isEmpty() || (nMode == m_nCorridorMode && !m_bCorridorExclusive);
}

bool Scene::reserveCorridor(const RIR::SmartPtr<WalkingObject>& pWalker, int nMode,
                            bool bExclusive)
{
    RIR_TRACE("Scene::reserveCorridor");
    // Same test as isCorridorFree. A walker that already holds the corridor is not appended a
    // second time, yet still gets true.
    if (!m_lCorridor.isEmpty() && (nMode != m_nCorridorMode || m_bCorridorExclusive))
        return false;
    if (m_lCorridor.indexOf(pWalker) < 0)
        m_lCorridor.append(pWalker);
    // Exclusivity is only ever raised while holders remain. A later exclusive request of the same
    // mode is accepted and then shuts out everyone after it. Only the last unreserve clears it.
    m_bCorridorExclusive = m_bCorridorExclusive || bExclusive;
    m_nCorridorMode = nMode;
    return true;
}

bool Scene::hasCorridorReservation(const RIR::SmartPtr<WalkingObject>& pWalker, int nMode) const
{
    return m_lCorridor.indexOf(pWalker) >= 0 && nMode == m_nCorridorMode;
}

void Scene::unreserveCorridor(const RIR::SmartPtr<WalkingObject>& pWalker, int nMode)
{
    RIR_TRACE("Scene::unreserveCorridor");
    const int nIdx = m_lCorridor.indexOf(pWalker);
    if (nIdx < 0)
        return;
    // A walker that holds no reservation is ignored silently. A holder that unreserves under
    // another mode gets the grid and corridor dump and a fatal throw.
    if (nMode != m_nCorridorMode)
    {
        logPrintf("W: Wrong unreserve! Un %d, Res %d by %08X\n", nMode, m_nCorridorMode,
                  RIR::lowAddress(pWalker.get()));
        dump();
        RIR_THROW(FatalErrorException, "Wrong corridor unreserve");
    }
    m_lCorridor.removeAt(nIdx);
    if (m_lCorridor.isEmpty())
        m_bCorridorExclusive = false;
}
