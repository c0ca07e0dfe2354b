// HeadSitOffsets: the shared table of head positions while sitting down (headsitoffsets.h).
#include "world/headsitoffsets.h"

#include "app/gameapp.h"

#include "rir2/calltrace.h"
#include "rir2/exception.h"
#include "rir2/list.h"

#include <cstdlib>

namespace
{

const char RESOURCE_NAME[] = "head_sit_offsets.txt";

// The kept table. s_bLoaded guards both arrays, and the arrays are written only after a parse has
// found all COUNT entries.
bool s_bLoaded = false;
int s_anDX[HeadSitOffsets::COUNT];
int s_anDY[HeadSitOffsets::COUNT];

} // namespace

void HeadSitOffsets::parse(const RIR::String& sText)
{
    RIR_TRACE("HeadSitOffsets::parse");
    // Parses into locals first, so a short file throws before the kept table or the flag changes;
    // a table kept earlier survives a failed parse.
    int anDX[COUNT] = {};
    int anDY[COUNT] = {};
    int nCount = 0;
    RIR::List<RIR::String> lLines = sText.split("\n");
    // The loop stops once COUNT entries are read, so lines after the ninth are never split.
    for (int n = 0; n < lLines.getLength() && nCount < COUNT; ++n)
    {
        // Carriage returns are separators too, so CRLF text parses the same; a line that yields no
        // tokens counts as no entry.
        RIR::List<RIR::String> lTokens = lLines.get(n).split(" \t\r");
        if (lTokens.isEmpty())
            continue;
        // atoi gives 0 for a token without leading digits, so such a value is taken as 0 rather
        // than rejected.
        anDX[nCount] = std::atoi(lTokens.get(0).c_str());
        anDY[nCount] = std::atoi(lTokens.get(1).c_str()); // the list's range error when missing
        ++nCount;
    }
    if (nCount < COUNT)
        RIR_THROW(
            FatalErrorException,
            RIR::String::format("%s: %d entries, need %d", RESOURCE_NAME, nCount, COUNT).c_str());
    for (int n = 0; n < COUNT; ++n)
    {
        s_anDX[n] = anDX[n];
        s_anDY[n] = anDY[n];
    }
    s_bLoaded = true;
}

void HeadSitOffsets::load()
{
    RIR_TRACE("HeadSitOffsets::load");
    // This is a no-op once any table is kept, including one given to parse directly; only reset
    // makes it read the resource again.
    if (s_bLoaded)
        return;
    GameApp* pApp = GameApp::getInstance();
    RIR_ASSERT(pApp != NULL);
    parse(pApp->getResource(RESOURCE_NAME)->asString());
}

bool HeadSitOffsets::isLoaded()
{
    return s_bLoaded;
}

void HeadSitOffsets::get(int nFrame, int* pDX, int* pDY)
{
    if (!s_bLoaded)
    {
        *pDX = 0;
        *pDY = 0;
        return;
    }
    // Example: frame 12 reads entry 8 and frame -1 reads entry 0.
    if (nFrame < 0)
        nFrame = 0;
    if (nFrame >= COUNT)
        nFrame = COUNT - 1;
    *pDX = s_anDX[nFrame];
    *pDY = s_anDY[nFrame];
}

int HeadSitOffsets::indexOfFrame(int nFrame, bool bStandingUp)
{
    // Example: standing up, legs frame 0 uses entry 8 and frame 8 uses entry 0; an out-of-range
    // result is left to get's clamp.
    return bStandingUp ? COUNT - 1 - nFrame : nFrame;
}

void HeadSitOffsets::placeHeads(const RIR::List<RIR::SmartPtr<AnimSprite>>& lHeads,
                                AnimSprite& legs, int nIndex, bool bRightChair)
{
    // The lookup clamps the index: a longer animation never reads outside the table.
    int nDX = 0;
    int nDY = 0;
    get(nIndex, &nDX, &nDY);
    // Example: entry (6, -3) puts the heads at (legs x + 6, legs y - 3), or at (legs x - 6, legs y
    // - 3) on a right chair.
    const int nSign = bRightChair ? -1 : 1;
    for (int n = 0; n < lHeads.getLength(); ++n)
        lHeads.get(n)->setPos(legs.getX() + nDX * nSign, legs.getY() + nDY);
}

void HeadSitOffsets::reset()
{
    // Only the flag is cleared; get answers (0, 0) from now until a parse succeeds again.
    s_bLoaded = false;
}
