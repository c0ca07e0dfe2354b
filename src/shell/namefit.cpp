/*
 * Returns the name unchanged when it fits or no font is given, else the font's cut.
 */
#include "shell/namefit.h"

#include "gfx/font.h"

#include "rir2/calltrace.h"

RIR::String fitName(Font* pFont, const RIR::String& sName, int nWidth)
{
    RIR_TRACE("fitName");
    if (!pFont || pFont->getTextWidth(sName.c_str()) <= nWidth)
        return sName;
    return pFont->cutToFit(sName.c_str(), nWidth, 1);
}
