/*
 * Draws text from one glyph table, recolouring each glyph lazily once per colour. load or
 * shareGlyphs fill the table and metrics and drop every colour table. colorTable keeps one table
 * per colour in m_hColors, and glyphOf asks makeColoredGlyph for a glyph the first time that byte
 * is needed. drawString walks the text byte by byte, drawing the shadow and then the glyph, and
 * advances a pen. The colour tables are raw pointers owned by the hash and are deleted only
 * through clearColors.
 */
#include "gfx/simplefontcore.h"

#include "gfx/bitmapfontbase.h"
#include "gfx/font.h"
#include "gfx/glyphsheet.h"
#include "gfx/imageenv.h"
#include "gfx/imagearith.h"
#include "gfx/imagefactory.h"

#include "rir2/calltrace.h"
#include "rir2/hash_impl.h"
#include "rir2/list_impl.h"

#include <algorithm>

SimpleFontCore::SimpleFontCore()
    : m_apGlyphs(nullptr), m_nGlyphSpacing(0), m_nLineHeight(0), m_nSpaceWidth(0)
{
}

SimpleFontCore::~SimpleFontCore()
{
    // The hash holds raw table pointers, so they must be deleted here before the core goes.
    clearColors();
    delete[] m_apGlyphs;
}

int SimpleFontCore::getLineHeight() const
{
    return m_nLineHeight;
}

int SimpleFontCore::getGlyphSpacing() const
{
    return m_nGlyphSpacing;
}

int SimpleFontCore::getSpaceWidth() const
{
    return m_nSpaceWidth;
}

void SimpleFontCore::drawString(RIR::SmartPtr<Image> pTarget, int x, int y, const char* pszText,
                                Font* pFont)
{
    RIR_TRACE("SimpleFontCore::drawString");
    if (!pszText || !*pszText)
        return;
    // A bitmap font advances by its own glyph spacing and space width (which its owner may have
    // changed); any other font by this core's.
    const BitmapFontBase* pBitmap = dynamic_cast<const BitmapFontBase*>(pFont);
    const int nSpacing = pBitmap ? pBitmap->getGlyphSpacing() : m_nGlyphSpacing;
    const int nSpaceWidth = pBitmap ? pBitmap->getSpaceWidth() : m_nSpaceWidth;
    const Color text = pFont->getColor();
    const bool bShadow = pFont->getShadow();
    const Color shadow = pFont->getShadowColor();
    // Both colours count as used even when the text has no glyph; their tables are looked up
    // once for the whole text.
    ColorTable* pTextTable = colorTable(text);
    ColorTable* pShadowTable = bShadow ? colorTable(shadow) : nullptr;
    const int d = pFont->getShadowOffset();
    const bool bForward = BitmapFontBase::advancesForward(nSpacing, nSpaceWidth);
    // The right edge of what may show: the shadow reaches d pixels further.
    const int64_t nRight = (int64_t)pTarget->getWidth() - (bShadow ? std::min(d, 0) : 0);
    // The sum is taken in 64 bits and saturated, so a large offset cannot overflow.
    const int nShadowY = saturateToInt32((int64_t)y + d);
    // The pen is kept in 64 bits so long texts cannot overflow, and each draw saturates it.
    int64_t nX = x;
    for (const char* p = pszText; *p; ++p)
    {
        // Glyphs stand right of their point: once past the target's right edge, none shows.
        if (bForward && nX >= nRight)
            break;
        // Unsigned, so bytes above 127 index the tables as positive numbers.
        const unsigned char c = (unsigned char)*p;
        if (bShadow)
            drawGlyph(pTarget.get(), glyphOf(pShadowTable, shadow, c), saturateToInt32(nX + d),
                      nShadowY);
        Image* pGlyph = glyphOf(pTextTable, text, c);
        drawGlyph(pTarget.get(), pGlyph, saturateToInt32(nX), y);
        // A byte without a glyph advances by the space width. A glyph advances by its width plus
        // the spacing, so width 7 with spacing 1 moves 8.
        nX += pGlyph ? (int64_t)pGlyph->getWidth() + nSpacing : nSpaceWidth;
    }
}

void SimpleFontCore::drawGlyph(Image* pTarget, Image* pGlyph, int x, int y)
{
    if (pGlyph)
        pTarget->blit(pGlyph, x, y);
}

void SimpleFontCore::load(RIR::SmartPtr<Image> pSheet)
{
    RIR_TRACE("SimpleFontCore::load");
    int nSpacing = 0;
    int nSpaceWidth = 0;
    int nLineHeight = 0;
    // The sheet is read before anything is dropped, so a failing read leaves the old glyphs,
    // metrics and colour tables as they were.
    RIR::SmartPtr<Image>* apTable = readGlyphSheet(pSheet, &nSpacing, &nSpaceWidth, &nLineHeight);
    // Recoloured glyphs come from the old glyphs, so they go with them.
    clearColors();
    delete[] m_apGlyphs;
    m_apGlyphs = apTable;
    m_nGlyphSpacing = nSpacing;
    m_nSpaceWidth = nSpaceWidth;
    m_nLineHeight = nLineHeight;
}

void SimpleFontCore::shareGlyphs(const SimpleFontCore& other)
{
    RIR_TRACE("SimpleFontCore::shareGlyphs");
    if (&other == this)
        return;
    RIR::SmartPtr<Image>* apTable = nullptr;
    if (other.m_apGlyphs)
    {
        // Each core owns its own array of handles, while the glyph images in them are shared.
        apTable = new RIR::SmartPtr<Image>[GLYPH_TABLE_SIZE];
        for (int c = 0; c < GLYPH_TABLE_SIZE; ++c)
            apTable[c] = other.m_apGlyphs[c];
    }
    clearColors();
    delete[] m_apGlyphs;
    m_apGlyphs = apTable;
    m_nGlyphSpacing = other.m_nGlyphSpacing;
    m_nSpaceWidth = other.m_nSpaceWidth;
    m_nLineHeight = other.m_nLineHeight;
}

SimpleFontCore::ColorTable* SimpleFontCore::colorTable(const Color& color)
{
    if (!m_hColors.contains(color))
        m_hColors.set(color, new ColorTable());
    return m_hColors.get(color);
}

void SimpleFontCore::makeColoredGlyph(ColorTable* pTable, const Color& color, unsigned char c)
{
    RIR_TRACE("SimpleFontCore::makeColoredGlyph");
    Image* pGlyph = m_apGlyphs ? m_apGlyphs[c].get() : nullptr;
    if (pGlyph)
    {
        ImageFactory* pFactory = getImageEnvironment()->getImageFactory();
        RIR::SmartPtr<Image> pColored(
            pFactory->createBlank(pGlyph->getWidth(), pGlyph->getHeight(), false));
        pColored->fill(color);
        // The glyph's coverage becomes the alpha of the solid colour.
        pColored->applyAlphaMask(pGlyph, 0);
        // The insertion point is copied, so the recoloured glyph sits where the sheet's glyph
        // would.
        pColored->setInsPoint(pGlyph->getInsPointX(), pGlyph->getInsPointY());
        pTable->apGlyphs[c] = pColored;
    }
    // Marked even when the sheet has no glyph there, so a missing glyph is not looked for again.
    pTable->abMade[c] = true;
}

void SimpleFontCore::prepareColor(const Color& color)
{
    RIR_TRACE("SimpleFontCore::prepareColor");
    ColorTable* pTable = colorTable(color);
    for (int c = 0; c < GLYPH_TABLE_SIZE; ++c)
        if (!pTable->abMade[c])
            makeColoredGlyph(pTable, color, (unsigned char)c);
}

const RIR::SmartPtr<Image>* SimpleFontCore::getColoredGlyphs(const Color& color)
{
    RIR_TRACE("SimpleFontCore::getColoredGlyphs");
    prepareColor(color);
    // prepareColor has created the table, so this lookup finds it.
    return m_hColors.get(color)->apGlyphs;
}

Image* SimpleFontCore::getColoredGlyph(const Color& color, unsigned char c)
{
    return glyphOf(colorTable(color), color, c);
}

Image* SimpleFontCore::glyphOf(ColorTable* pTable, const Color& color, unsigned char c)
{
    if (!pTable->abMade[c])
        makeColoredGlyph(pTable, color, c);
    return pTable->apGlyphs[c].get();
}

int SimpleFontCore::getColorCount() const
{
    return m_hColors.keys().getLength();
}

void SimpleFontCore::clearColors()
{
    RIR::List<ColorTable*> lTables = m_hColors.values();
    for (lTables.iterBegin(); lTables.iterValid(); lTables.iterNext())
        delete lTables.iterCurrent();
    // Cleared after the deletes so the hash keeps no dangling pointers.
    m_hColors.clear();
}
