#include "gfx/font.h"

#include "gfx/fontfactory.h"
#include "gfx/image.h"
#include "gfx/imagearith.h"

#include "rir2/calltrace.h"
#include "rir2/list_impl.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace
{

// Narrows [*ppStart, *ppEnd) by the blanks String::trim removes at either end.
void trimmedRange(const char** ppStart, const char** ppEnd)
{
    const char* p = *ppStart;
    const char* q = *ppEnd;
    while (p < q && RIR::isTrimSpace(*p))
        ++p;
    while (q > p && RIR::isTrimSpace(q[-1]))
        --q;
    *ppStart = p;
    *ppEnd = q;
}

} // namespace

Font::Font()
    : m_bTrim(true), m_color(255, 255, 255, 255), m_bShadow(true), m_shadowColor(0, 0, 0, 255),
      m_nShadowOffset(1), m_nAlignment(ALIGN_LEFT), m_nLineSpacing(0)
{
}

Font::~Font() {}

void Font::drawText(RIR::SmartPtr<Image> pTarget, const Rect& rect, const char* pszText)
{
    RIR_TRACE("Font::drawText");
    // Nothing is handed back, so only what can show is worked on: lines that start below the
    // target are not even wrapped (unless the text is centred vertically, which needs them all to
    // place the first), and lines outside the target are neither measured nor drawn. A long text
    // drawn into a small area costs the time of the part that shows.
    Rect copy = rect;
    const int nWidth = saturateToInt32((int64_t)rect.right - rect.left);
    const int64_t nStep = (int64_t)getLineHeight() + getLineSpacing();
    int nMaxLines = INT_MAX;
    if (pTarget && (getAlignment() & ALIGN_VCENTER) == 0 && nStep > 0)
    {
        const int64_t nRows = (int64_t)pTarget->getHeight() + lineReach() - rect.top;
        if (nRows <= 0)
            return;
        nMaxLines = (int)std::min<int64_t>(INT_MAX, nRows / nStep + 1);
    }
    layOutLines(pTarget, copy, wrapText(pszText, nWidth, nMaxLines), false);
}

void Font::drawText(RIR::SmartPtr<Image> pTarget, Rect& rect, const char* pszText)
{
    RIR_TRACE("Font::drawText");
    drawLines(pTarget, rect,
              wrapText(pszText, saturateToInt32((int64_t)rect.right - rect.left)));
}

void Font::drawLines(RIR::SmartPtr<Image> pTarget, Rect& rect, const RIR::List<RIR::String>& lLines)
{
    RIR_TRACE("Font::drawLines");
    layOutLines(pTarget, rect, lLines, true);
}

int64_t Font::lineReach()
{
    // A line's drawing lies within its line height of its cap line, its shadow offset further;
    // one more line height of room covers glyphs that reach beyond their line.
    const int nShadow = getShadow() ? getShadowOffset() : 0;
    return 2 * (int64_t)std::max(getLineHeight(), 0) + (nShadow < 0 ? -(int64_t)nShadow : nShadow);
}

void Font::layOutLines(RIR::SmartPtr<Image> pTarget, Rect& rect,
                       const RIR::List<RIR::String>& lLines, bool bExtent)
{
    RIR_TRACE("Font::layOutLines");
    // Positions are worked out wide: a text of many lines, or a style with a large spacing, can
    // pass the int range; what is drawn or returned there is held at its edge.
    const int nWidth = saturateToInt32((int64_t)rect.right - rect.left);
    const int nLines = lLines.getLength();
    const int nFlags = getAlignment();
    const bool bJustified = (nFlags & ALIGN_JUSTIFIED) == ALIGN_JUSTIFIED;
    const int nShadowExtent = getShadow() ? getShadowOffset() : 0;
    const int64_t nSpacing = getLineSpacing();
    const int64_t nLineHeight = getLineHeight();

    int64_t y = rect.top;
    if (nFlags & ALIGN_VCENTER)
        y = rect.top +
            (((int64_t)rect.bottom - rect.top) - nSpacing * (nLines - 1) -
             nLineHeight * nLines) /
                2;

    // Without the extent to hand back, a line that cannot reach the target is skipped.
    const int64_t nReach = lineReach();
    const int64_t nTargetHeight = pTarget ? pTarget->getHeight() : 0;
    int64_t nRightEdge = rect.left;
    // Each line is read where the list holds it and trimmed into one buffer for all of them.
    std::string sLine;
    for (const RIR::List<RIR::String>::Node* pNode = nLines > 0 ? lLines.getNode(0) : nullptr;
         pNode; pNode = pNode->m_pNext)
    {
        if (!bExtent && pTarget && (y >= nTargetHeight + nReach || y + nReach <= 0))
        {
            y += nLineHeight + nSpacing;
            continue;
        }
        const RIR::String& sWhole = pNode->m_value;
        const bool bBreak = sWhole.length() > 0 && *sWhole.at(-1) == '\n';
        // The line as a C string: up to its first zero byte, if it holds one.
        const char* pStart = sWhole.c_str();
        const char* pEnd = pStart + std::strlen(pStart);
        if (getTrim())
            trimmedRange(&pStart, &pEnd);
        sLine.assign(pStart, (size_t)(pEnd - pStart));
        const int w = getTextWidth(sLine.c_str());
        int64_t x = rect.left;
        if (!bJustified)
        {
            if (nFlags & ALIGN_HCENTER)
                x = rect.left + ((int64_t)nWidth - w) / 2;
            else if (nFlags & ALIGN_RIGHT)
                x = (int64_t)rect.right - w;
        }
        if (bJustified && !bBreak)
            drawJustified(pTarget, saturateToInt32(x), saturateToInt32(y), nWidth, sLine.c_str());
        else
            drawString(pTarget, saturateToInt32(x), saturateToInt32(y), sLine.c_str());
        nRightEdge = std::max(nRightEdge, x + w + nShadowExtent);
        y += nLineHeight + nSpacing;
    }
    if (bJustified)
        nRightEdge = (int64_t)rect.left + nWidth + nShadowExtent;
    rect.set(rect.left, rect.top, saturateToInt32(nRightEdge), saturateToInt32(y), true);
}

void Font::setTrim(bool bTrim)
{
    m_bTrim = bTrim;
}

bool Font::getTrim() const
{
    return m_bTrim;
}

void Font::setColor(const Color& color)
{
    m_color = Color(color.r, color.g, color.b, color.a);
}

Color Font::getColor() const
{
    return m_color;
}

void Font::setShadow(bool bShadow)
{
    m_bShadow = bShadow;
}

bool Font::getShadow() const
{
    return m_bShadow;
}

void Font::setShadowColor(const Color& color)
{
    m_shadowColor = Color(color.r, color.g, color.b, color.a);
}

Color Font::getShadowColor() const
{
    return m_shadowColor;
}

void Font::setShadowOffset(int nOffset)
{
    m_nShadowOffset = nOffset;
}

int Font::getShadowOffset() const
{
    return m_nShadowOffset;
}

void Font::setAlignment(int nFlags)
{
    m_nAlignment = nFlags;
}

int Font::getAlignment() const
{
    return m_nAlignment;
}

int Font::getLineSpacing() const
{
    return m_nLineSpacing;
}

void Font::setLineSpacing(int nSpacing)
{
    m_nLineSpacing = nSpacing;
}

void Font::copyStyleFrom(const Font* pOther)
{
    RIR_TRACE("Font::copyStyleFrom");
    setTrim(pOther->getTrim());
    setColor(pOther->getColor());
    setShadowColor(pOther->getShadowColor());
    setShadow(pOther->getShadow());
    setShadowOffset(pOther->getShadowOffset());
    setAlignment(pOther->getAlignment());
    setLineSpacing(pOther->getLineSpacing());
}

void Font::setFactory(RIR::SmartPtr<FontFactory> pFactory, const RIR::List<RIR::String>& lArgs)
{
    RIR_TRACE("Font::setFactory");
    m_pFactoryArgs = new RIR::List<RIR::String>(lArgs);
    m_pFactory = pFactory;
}

void Font::shareFactoryOf(const Font& other)
{
    m_pFactoryArgs = other.m_pFactoryArgs;
    m_pFactory = other.m_pFactory;
}

RIR::List<RIR::String> Font::getFactoryArgs() const
{
    return m_pFactoryArgs ? *m_pFactoryArgs : RIR::List<RIR::String>();
}

RIR::SmartPtr<FontFactory> Font::getFactory() const
{
    return m_pFactory;
}

void Font::drawJustified(RIR::SmartPtr<Image> pTarget, int x, int y, int nWidth,
                         const char* pszText)
{
    RIR_TRACE("Font::drawJustified");
    RIR::List<RIR::String> lWords = RIR::String(pszText).split(" ");
    const int nWords = lWords.getLength();
    if (nWords == 0)
        return;
    if (nWords == 1)
    {
        drawString(pTarget, x, y, pszText);
        return;
    }
    RIR::List<int> lWidths;
    int64_t nSum = 0;
    for (lWords.iterBegin(); lWords.iterValid(); lWords.iterNext())
    {
        const int w = getTextWidth(lWords.iterCurrent().c_str());
        lWidths.append(w);
        nSum += w;
    }
    const int64_t nGap = ((int64_t)nWidth - nSum) / (nWords - 1);
    int64_t nX = x;
    int i = 0;
    for (lWords.iterBegin(); lWords.iterValid(); lWords.iterNext(), ++i)
    {
        drawString(pTarget, saturateToInt32(nX), y, lWords.iterCurrent().c_str());
        nX += lWidths.get(i) + nGap;
    }
}

namespace
{

// The end of the token that starts at p (not at the terminator): a run of blanks, a run of other
// bytes up to a blank or a line feed, or one line feed.
const char* tokenEnd(const char* p)
{
    if (*p == '\n')
        return p + 1;
    return p + (*p == ' ' ? std::strspn(p, " ") : std::strcspn(p, " \n"));
}

} // namespace

bool Font::widthGrowsWithText()
{
    return false;
}

int Font::getTextWidthUpTo(const char* pszText, int nLimit)
{
    return std::min(getTextWidth(pszText), nLimit);
}

bool Font::isWiderThan(const char* pszText, int nWidth)
{
    // No width measured is beyond FONT_MAX_TEXT_WIDTH, and every one is beyond a negative width.
    if (nWidth >= FONT_MAX_TEXT_WIDTH)
        return false;
    return getTextWidthUpTo(pszText, std::max(nWidth, -1) + 1) > nWidth;
}

RIR::List<RIR::String> Font::wrapText(const char* pszText, int nWidth, int nMaxLines)
{
    RIR_TRACE("Font::wrapText");
    RIR::List<RIR::String> lLines;
    if (!pszText || !*pszText)
        return lLines;
    // A token (a run of blanks, a run of other bytes, or one line feed) joins the line unless the
    // line with it is wider than nWidth; then the line ends before it and it starts the next. A
    // line feed ends its line. Candidate lines are built in one buffer, not as strings of their
    // own.
    const bool bSearch = widthGrowsWithText();
    std::string sLine;
    std::string sCandidate;
    std::vector<const char*> apEnds;
    const char* p = pszText;
    while (*p)
    {
        // The tokens from p that join the line end at pJoined; the token [pJoined, pBreaker)
        // is the one that makes the line too wide, when there is one. Token by token, that is
        // the first count of tokens (up to the next line feed) that makes the line too wide;
        // where a line with more tokens is never narrower, the count is searched for, doubling
        // it and then halving the range, instead of measuring the line at every token.
        apEnds.clear();
        const auto haveTokens = [&](int nCount)
        {
            while ((int)apEnds.size() < nCount)
            {
                const char* q = apEnds.empty() ? p : apEnds.back();
                if (!*q || (q > p && q[-1] == '\n'))
                    return false;
                apEnds.push_back(tokenEnd(q));
            }
            return true;
        };
        const auto tooWide = [&](int nCount)
        {
            sCandidate.assign(sLine).append(p, (size_t)(apEnds[nCount - 1] - p));
            return isWiderThan(sCandidate.c_str(), nWidth);
        };
        int nFit = 0;
        int nTooWide = 0;
        for (int nCount = 1; nTooWide == 0; nCount = nCount < INT_MAX / 2 ? 2 * nCount : INT_MAX)
        {
            const bool bAll = haveTokens(nCount);
            const int nHave = bAll ? nCount : (int)apEnds.size();
            if (nHave > nFit)
            {
                if (tooWide(nHave))
                    nTooWide = nHave;
                else
                    nFit = nHave;
            }
            if (!bAll || !bSearch)
                break;
        }
        int nLow = nFit + 1;
        while (nLow < nTooWide)
        {
            const int nMid = nLow + (nTooWide - nLow) / 2;
            if (tooWide(nMid))
                nTooWide = nMid;
            else
                nLow = nMid + 1;
        }
        const char* pJoined =
            nTooWide > 0 ? (nTooWide > 1 ? apEnds[nTooWide - 2] : p) : apEnds[nFit - 1];
        const char* pBreaker = nTooWide > 0 ? apEnds[nTooWide - 1] : nullptr;
        sLine.append(p, (size_t)(pJoined - p));
        p = pJoined;
        if (pBreaker)
        {
            // The breaking token starts the next line; the line before it may be empty.
            lLines.append(RIR::String(sLine.data(), (int)sLine.size()));
            sLine.assign(p, (size_t)(pBreaker - p));
            p = pBreaker;
        }
        if (!sLine.empty() && (sLine.back() == '\n' || !*p))
        {
            lLines.append(RIR::String(sLine.data(), (int)sLine.size()));
            sLine.clear();
        }
        if (lLines.getLength() >= nMaxLines)
        {
            while (lLines.getLength() > nMaxLines)
                lLines.removeAt(lLines.getLength() - 1);
            break;
        }
    }
    return lLines;
}

Rect Font::getTextRect(Rect bounds, const char* pszText)
{
    RIR_TRACE("Font::getTextRect");
    return getLinesRect(
        bounds, wrapText(pszText, saturateToInt32((int64_t)bounds.right - bounds.left)).getLength());
}

Rect Font::getLinesRect(Rect bounds, int nLines)
{
    RIR_TRACE("Font::getLinesRect");
    // No line (an empty text) has no height: the spacing counts only between lines.
    const int64_t nHeight = std::max<int64_t>(
        0, (int64_t)nLines * getLineHeight() + (int64_t)(nLines - 1) * getLineSpacing());
    Rect result;
    result.set(bounds.left, bounds.top, bounds.right,
               (int)std::min<int64_t>(bounds.bottom, (int64_t)bounds.top + nHeight), true);
    return result;
}

RIR::String Font::cutToFit(const char* pszText, int nWidth, int nMaxLines)
{
    RIR_TRACE("Font::cutToFit");
    // The wrapped lines without the empty ones the wrapping puts before a word wider than the
    // box (the word follows on a line of its own, which is cut here). Only the lines kept and
    // one more (to tell whether any are left out) are wrapped: an empty line only ever comes
    // before one that is not, so twice as many wrapped lines hold them.
    const int nWanted = std::max(nMaxLines, 1);
    const int nWrapCap = nWanted < INT_MAX / 2 - 1 ? 2 * (nWanted + 1) : INT_MAX;
    RIR::List<RIR::String> lWrapped = wrapText(pszText, nWidth, nWrapCap);
    RIR::List<RIR::String> lLines;
    for (lWrapped.iterBegin(); lWrapped.iterValid(); lWrapped.iterNext())
        if (lWrapped.iterCurrent().length() > 0)
            lLines.append(lWrapped.iterCurrent());
    const int nCount = lLines.getLength();
    const int nKeep = std::min(nCount, nWanted);
    RIR::String sOut;
    int i = 0;
    for (lLines.iterBegin(); lLines.iterValid() && i < nKeep; lLines.iterNext(), ++i)
    {
        RIR::String sLine = lLines.iterCurrent();
        if (*sLine.at(-1) == '\n')
            sLine = sLine.left(sLine.length() - 1);
        if (getTrim())
            sLine = sLine.trim();
        const bool bMore = i == nKeep - 1 && nKeep < nCount;
        if (bMore || isWiderThan(sLine.c_str(), nWidth))
            sLine = cutLine(sLine, nWidth);
        if (i > 0)
            sOut += "\n";
        sOut += sLine;
    }
    return sOut;
}

RIR::String Font::cutLine(const RIR::String& sLine, int nWidth)
{
    RIR_TRACE("Font::cutLine");
    static const char* const ELLIPSIS = "...";
    // The longest start (in characters) that fits with the ellipsis: the widths of the starts
    // grow with their length, so the search halves the range each step.
    int nLow = 0;
    int nHigh = sLine.utf8Length();
    while (nLow < nHigh)
    {
        const int nMid = nLow + (nHigh - nLow + 1) / 2;
        if (!isWiderThan((sLine.utf8Left(nMid) + ELLIPSIS).c_str(), nWidth))
            nLow = nMid;
        else
            nHigh = nMid - 1;
    }
    RIR::String sStart = sLine.utf8Left(nLow);
    if (getTrim())
        sStart = sStart.trim();
    return sStart + ELLIPSIS;
}
