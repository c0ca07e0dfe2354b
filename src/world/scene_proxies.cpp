// Scene: the proxy spots of the scene file.
//
// A line "proxy i j ti tj [left|right]" widens where a spot takes clicks: a click anywhere on
// square (i, j) acts on the tap or sink standing on square (ti, tj), or, with a side, on the left
// or right seat of the table whose seats stand on (ti, tj) (its centre square). Taps and sinks
// exist once the file has been read; seats only once the level has placed their table. So each
// proxy waits until its spot exists and is placed then (a ProxyActionSpot over the square, which
// answers with its spot's depth); a seat proxy of a table the level does not place is never
// placed, while a proxy naming a tap or sink the file does not have is an error of the file.
#include "world/scene.h"

#include "world/mugsinkspot.h"
#include "world/mugsourcespot.h"
#include "world/proxyspot.h"
#include "world/tablespot.h"

#include "rir2/calltrace.h"
#include "rir2/exception.h"
#include "rir2/list_impl.h"

namespace
{

const int SIDE_NONE = -1;

RIR::String proxyError(const RIR::String& sFile, const RIR::String& sWhat)
{
    return RIR::String::format("Scene file %s: %s", sFile.c_str(), sWhat.c_str());
}

// Whether the spot is the one a proxy for (i, j) and the side stands for.
bool isProxyTarget(ActionSpot* pSpot, int nI, int nJ, int nSide)
{
    // A proxy never stands for another proxy (a mug's proxy on a seat, say).
    if (dynamic_cast<ProxyActionSpot*>(pSpot) != nullptr)
        return false;
    MugSpotBase* pMugSpot = dynamic_cast<MugSpotBase*>(pSpot);
    if (pMugSpot == nullptr || pMugSpot->getSquareI() != nI || pMugSpot->getSquareJ() != nJ)
        return false;
    if (nSide == SIDE_NONE)
        return dynamic_cast<MugSourceSpot*>(pSpot) != nullptr ||
               dynamic_cast<MugSinkSpot*>(pSpot) != nullptr;
    TableSpot* pSeat = dynamic_cast<TableSpot*>(pSpot);
    return pSeat != nullptr && pSeat->getSide() == nSide;
}

} // namespace

void Scene::readProxyLine(const RIR::List<RIR::String>& lTokens, const RIR::String& sFile)
{
    RIR_TRACE("Scene::readProxyLine");
    // proxy i j ti tj [left|right]
    const int nI = readFileNumber(lTokens.get(1));
    const int nJ = readFileNumber(lTokens.get(2));
    ProxyPlace place;
    place.nTargetI = readFileNumber(lTokens.get(3));
    place.nTargetJ = readFileNumber(lTokens.get(4));
    if (!validSquare(nI, nJ) || !validSquare(place.nTargetI, place.nTargetJ))
        RIR_THROW(FatalErrorException,
                  proxyError(sFile, RIR::String::format("the proxy from (%d, %d) to (%d, %d) "
                                                        "leaves the floor",
                                                        nI, nJ, place.nTargetI, place.nTargetJ))
                      .c_str());
    if (lTokens.getLength() > 5)
    {
        const RIR::String sSide = lTokens.get(5).toLower();
        if (sSide == "left")
            place.nSide = 0;
        else if (sSide == "right")
            place.nSide = 1;
        else
            RIR_THROW(FatalErrorException,
                      proxyError(sFile, RIR::String::format("a proxy's seat is left or right, "
                                                            "not %s",
                                                            lTokens.get(5).c_str()))
                          .c_str());
    }
    // The square's pixels; its rectangle's corners are inclusive, a spot's right and bottom
    // edges are not.
    const Rect square = getSquareRect(nI, nJ);
    place.rect = Rect(square.left, square.top, square.right + 1, square.bottom + 1);
    m_lProxyPlaces.append(place);
}

void Scene::placeProxies()
{
    RIR_TRACE("Scene::placeProxies");
    for (int n = 0; n < m_lProxyPlaces.getLength(); ++n)
    {
        ProxyPlace& place = m_lProxyPlaces.getNode(n)->m_value;
        if (place.bPlaced)
            continue;
        for (int s = 0; s < m_lSpots.getLength(); ++s)
        {
            RIR::SmartPtr<ActionSpot> pSpot = m_lSpots.get(s);
            if (!isProxyTarget(pSpot.get(), place.nTargetI, place.nTargetJ, place.nSide))
                continue;
            addSpot(new ProxyActionSpot(place.rect, pSpot));
            place.bPlaced = true;
            break;
        }
    }
}

void Scene::checkProxies(const RIR::String& sFile) const
{
    RIR_TRACE("Scene::checkProxies");
    for (int n = 0; n < m_lProxyPlaces.getLength(); ++n)
    {
        const ProxyPlace& place = m_lProxyPlaces.get(n);
        if (place.nSide == SIDE_NONE && !place.bPlaced)
            RIR_THROW(FatalErrorException,
                      proxyError(sFile, RIR::String::format("a proxy for (%d, %d), where no tap "
                                                            "or sink stands",
                                                            place.nTargetI, place.nTargetJ))
                          .c_str());
    }
}
