/*
 * Turns a position word or number, with an optional signed offset after it, into a coordinate
 * along one axis of an image, measured from its width or height or from the centre of its physical
 * rect.
 */
#include "app/positionkeyword.h"

#include <cstdint>
#include <cstring>
#include <string>

#include "gfx/image.h"
#include "gfx/rect.h"

#include "rir2/calltrace.h"
#include "rir2/exception.h"
#include "rir2/rirstring.h"

int parsePositionKeyword(const char* pszText, Image* pImage, bool bHorizontal)
{
    RIR_TRACE("parsePositionKeyword");
    RIR_ASSERT(pImage);
    // "<word or number>[+|-<offset>]", read in place: positions are read for every picture of
    // every script.
    const char* pszWord = pszText ? pszText : "";
    // A '+' anywhere is found before any '-', so the word ends at the first '+' when there is one;
    // the offset is read from the sign on, sign included.
    const char* pszSign = std::strchr(pszWord, '+');
    if (!pszSign)
        pszSign = std::strchr(pszWord, '-');
    const size_t nWord = pszSign ? (size_t)(pszSign - pszWord) : std::strlen(pszWord);
    const int nOffset = pszSign ? RIR::String::toInt(pszSign) : 0;
    // Length is compared first, so a prefix such as "cent" matches no keyword. The match is
    // case-sensitive.
    const auto is = [pszWord, nWord](const char* pszKeyword)
    { return std::strlen(pszKeyword) == nWord && std::strncmp(pszWord, pszKeyword, nWord) == 0; };

    // Integer halving rounds down: a width of 201 gives "center" 100.
    const int nSize = bHorizontal ? pImage->getWidth() : pImage->getHeight();
    int nBase = 0;
    if (is("contents_center"))
    {
        const Rect rect = pImage->getPhysicalRect();
        // The rect's midpoint is shifted by the insertion point. For example, left 10 and right 30
        // give 20 plus getInsPointX().
        nBase = bHorizontal ? rect.left + (rect.right - rect.left) / 2 + pImage->getInsPointX()
                            : rect.top + (rect.bottom - rect.top) / 2 + pImage->getInsPointY();
    }
    else if (is("center") || is("middle"))
        nBase = nSize / 2;
    else if (is("right") || is("bottom"))
        nBase = nSize;
    else if (is("left") || is("top"))
        nBase = 0;
    else
        nBase = RIR::String::toInt(std::string(pszWord, nWord).c_str());
    // Added in 64 bits and held to the int range, so that extreme numbers cannot overflow.
    const int64_t nSum = (int64_t)nBase + nOffset;
    if (nSum > INT32_MAX)
        return INT32_MAX;
    if (nSum < INT32_MIN)
        return INT32_MIN;
    return (int)nSum;
}
