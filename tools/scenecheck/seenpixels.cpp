// SeenPixels: how much of a picture the player sees (seenpixels.h).
#include "seenpixels.h"

#include "busylayout.h"

#include "gfx/image.h"
#include "gfx/sprite.h"

void SeenPixels::count(bool bOffScreen, Sprite* pHider)
{
    // Each shown pixel counts once. An off-screen pixel is hidden with no name, and an on-screen
    // pixel without a hider stays seen.
    ++nPixels;
    if (bOffScreen)
    {
        ++nHidden;
        return;
    }
    if (pHider == nullptr)
        return;
    ++nHidden;
    const RIR::String sHider = pHider->getImage()->getName();
    // An unnamed hider is listed under a fixed label; the set keeps each name once, sorted.
    hiders.insert(sHider.length() > 0 ? sHider.c_str() : "the screen's border");
}

std::string SeenPixels::problem() const
{
    std::string sProblem = checkWhole(nPixels, nHidden, ink);
    // Names are added only when checkWhole finds a problem.
    if (sProblem.empty() || hiders.empty())
        return sProblem;
    sProblem += ", under";
    for (const std::string& sHider : hiders)
        sProblem += " " + sHider;
    return sProblem;
}
