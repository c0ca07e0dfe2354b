/*
 * Measures and draws text with a 256-entry glyph table that subclasses supply through getGlyphs. A
 * byte with a glyph advances by the glyph's width plus the glyph spacing; any other byte advances
 * by the space width. getTextWidth adds up the advances line by line and caps the result.
 * drawGlyphs sends each byte through drawGlyph and stops early at the target's right edge when
 * advancesForward shows that no later glyph can move back into view.
 */
#include "gfx/bitmapfontbase.h"

#include "gfx/imagearith.h"

#include "rir2/calltrace.h"

#include <algorithm>
#include <cstdint>

BitmapFontBase::BitmapFontBase() : m_nGlyphSpacing(0), m_nLineHeight(0), m_nSpaceWidth(0) {}

BitmapFontBase::~BitmapFontBase() {}

bool BitmapFontBase::hasGlyph(char c)
{
    RIR_TRACE("BitmapFontBase::hasGlyph");
    const RIR::SmartPtr<Image>* apGlyphs = getGlyphs();
    // The cast to unsigned char makes bytes above 127 index entries 128 to 255 instead of a
    // negative slot.
    return apGlyphs && apGlyphs[(unsigned char)c];
}

int BitmapFontBase::getTextWidth(const char* pszText)
{
    RIR_TRACE("BitmapFontBase::getTextWidth");
    if (!pszText)
        return 0;
    const RIR::SmartPtr<Image>* apGlyphs = getGlyphs();
    // Summed wide: a long line can pass the int range before it is capped.
    int64_t nWidest = 0;
    int64_t nCurrent = 0;
    for (const char* p = pszText; *p; ++p)
    {
        const unsigned char c = (unsigned char)*p;
        const Image* pGlyph = apGlyphs ? apGlyphs[c].get() : nullptr;
        if (pGlyph)
            nCurrent += (int64_t)pGlyph->getWidth() + getGlyphSpacing();
        else if (c == '\r' || c == '\n')
        {
            nWidest = std::max(nWidest, nCurrent);
            nCurrent = 0;
        }
        else
            nCurrent += getSpaceWidth();
    }
    // For "ab\ncde" with 5-pixel glyphs and spacing 1, the lines measure 12 and 18, so the result
    // is 18.
    return (int)std::min<int64_t>(std::max(nWidest, nCurrent), FONT_MAX_TEXT_WIDTH);
}

int BitmapFontBase::getLineHeight()
{
    return m_nLineHeight;
}

int BitmapFontBase::getGlyphSpacing() const
{
    return m_nGlyphSpacing;
}

void BitmapFontBase::setGlyphSpacing(int nSpacing)
{
    m_nGlyphSpacing = nSpacing;
}

void BitmapFontBase::setSpaceWidth(int nWidth)
{
    m_nSpaceWidth = nWidth;
}

int BitmapFontBase::getSpaceWidth() const
{
    return m_nSpaceWidth;
}

void BitmapFontBase::copyFrom(const BitmapFontBase* pOther)
{
    RIR_TRACE("BitmapFontBase::copyFrom");
    copyStyleFrom(pOther);
    setSpaceWidth(pOther->getSpaceWidth());
    setGlyphSpacing(pOther->getGlyphSpacing());
    // The line height has no setter, so it is copied from the field directly.
    m_nLineHeight = pOther->m_nLineHeight;
}

int BitmapFontBase::drawGlyph(Image* pTarget, unsigned char c, int x, int y,
                              const BitmapFontBase* pFont, const RIR::SmartPtr<Image>* apTable)
{
    RIR_TRACE("BitmapFontBase::drawGlyph");
    Image* pGlyph = apTable ? apTable[c].get() : nullptr;
    if (!pGlyph)
        return pFont->getSpaceWidth();
    pTarget->blit(pGlyph, x, y);
    return pFont->getGlyphSpacing() + pGlyph->getWidth();
}

void BitmapFontBase::drawGlyphs(Image* pTarget, int x, int y, const char* pszText,
                                const BitmapFontBase* pFont, const RIR::SmartPtr<Image>* apTable)
{
    RIR_TRACE("BitmapFontBase::drawGlyphs");
    if (!pszText)
        return;
    const bool bForward = advancesForward(pFont->getGlyphSpacing(), pFont->getSpaceWidth());
    int64_t nX = x;
    for (const char* p = pszText; *p; ++p)
    {
        // Glyphs stand right of their point: once past the target's right edge, none shows.
        if (bForward && nX >= pTarget->getWidth())
            break;
        // nX stays 64-bit so it cannot overflow; only the position handed to drawGlyph is held to
        // the int range.
        nX += drawGlyph(pTarget, (unsigned char)*p, saturateToInt32(nX), y, pFont, apTable);
    }
}

bool BitmapFontBase::advancesForward(int nGlyphSpacing, int nSpaceWidth)
{
    RIR_TRACE("BitmapFontBase::advancesForward");
    // Every glyph is at least one pixel wide.
    return nGlyphSpacing >= -1 && nSpaceWidth >= 0;
}
