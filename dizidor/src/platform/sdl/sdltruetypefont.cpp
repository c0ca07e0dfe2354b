#include "platform/sdl/sdltruetypefont.h"

#include "gfx/imagearith.h"
#include "gfx/imageenv.h"
#include "platform/sdl/sdlimage.h"
#include "platform/sdl/ttftext.h"

#include "rir2/calltrace.h"
#include "rir2/exception.h"
#include "rir2/rirstring.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string_view>
#include <utility>

namespace
{

// A piece rendered wider than this is rendered in halves: SDL's surfaces end below 16384 pixels.
const int MAX_RENDER_WIDTH = 4096;

// The characters of the nBytes bytes of clean UTF-8 at p: the bytes that are no continuation.
int cleanCharCount(const char* p, int nBytes)
{
    int nChars = 0;
    for (int i = 0; i < nBytes; ++i)
        nChars += ((unsigned char)p[i] & 0xC0) != 0x80 ? 1 : 0;
    return nChars;
}

// The bytes of the first nChars characters of the nBytes bytes of clean UTF-8 at p.
int cleanCharBytes(const char* p, int nBytes, int nChars)
{
    int i = 0;
    for (int nSeen = 0; i < nBytes; ++i)
        if (((unsigned char)p[i] & 0xC0) != 0x80 && nSeen++ == nChars)
            break;
    return i;
}

// The nBytes bytes at p copied into acCopy and terminated there; a piece is at most
// TTF_PIECE_BYTES long.
const char* terminatedCopy(char (&acCopy)[TtfPieces::TTF_PIECE_BYTES + 1], const char* p,
                           int nBytes)
{
    std::memcpy(acCopy, p, (size_t)nBytes);
    acCopy[nBytes] = 0;
    return acCopy;
}

} // namespace

SDLTrueTypeFont::SDLTrueTypeFont() : m_nPointSize(0), m_nStyle(0) {}

SDLTrueTypeFont::~SDLTrueTypeFont() {}

RIR::SmartPtr<Font> SDLTrueTypeFont::clone()
{
    RIR_TRACE("SDLTrueTypeFont::clone");
    RIR::SmartPtr<SDLTrueTypeFont> pClone = new SDLTrueTypeFont();
    pClone->m_pData = m_pData;
    pClone->copyFrom(this);
    pClone->shareFactoryOf(*this);
    return RIR::SmartPtr<Font>(pClone.get());
}

void SDLTrueTypeFont::drawString(RIR::SmartPtr<Image> pTarget, int x, int y, const char* pszText)
{
    RIR_TRACE("SDLTrueTypeFont::drawString");
    if (!pszText || !*pszText || !pTarget || !m_pData || !m_pData->m_pFont)
        return;
    std::vector<RenderedPiece> pieces;
    const Place text = {x, y};
    const Color color = getColor();
    if (!getShadow())
    {
        renderLine(pTarget.get(), &text, 1, pszText, color, &pieces);
        blitPieces(pTarget.get(), text, pieces, color);
        return;
    }
    // Every shadow piece lies under the text's pieces: the shadow is laid whole first, then the
    // same pieces in the text's colour (pictures recoloured).
    const int d = getShadowOffset();
    const Place aPlaces[2] = {{saturateToInt32((int64_t)x + d), saturateToInt32((int64_t)y + d)},
                              text};
    renderLine(pTarget.get(), aPlaces, 2, pszText, getShadowColor(), &pieces);
    blitPieces(pTarget.get(), aPlaces[0], pieces, getShadowColor());
    if (!lineShows(pTarget.get(), text))
        return;
    for (RenderedPiece& piece : pieces)
        if (piece.pImage)
            piece.pImage->recolor(color);
    blitPieces(pTarget.get(), text, pieces, color);
}

bool SDLTrueTypeFont::lineShows(const Image* pTarget, const Place& place) const
{
    return place.y < pTarget->getHeight() &&
           (int64_t)place.y + TTF_FontHeight(m_pData->m_pFont) > 0;
}

void SDLTrueTypeFont::renderLine(Image* pTarget, const Place* aPlaces, int nPlaces,
                                 const char* pszText, const Color& color,
                                 std::vector<RenderedPiece>* pPieces)
{
    RIR_TRACE("SDLTrueTypeFont::renderLine");
    // A line wholly above or below the target shows nothing; of the places where it shows, the
    // leftmost is the first to reach the target's right edge.
    bool abShows[2] = {false, false};
    int64_t nLeftmost = INT64_MAX;
    for (int i = 0; i < nPlaces; ++i)
    {
        abShows[i] = lineShows(pTarget, aPlaces[i]);
        if (abShows[i])
            nLeftmost = std::min<int64_t>(nLeftmost, aPlaces[i].x);
    }
    if (nLeftmost == INT64_MAX)
        return;
    // Piece by piece from the left, as getTextWidth measures the line, up to the target's right
    // edge; pieces left of the target are measured only.
    const int nRight = pTarget->getWidth();
    int64_t nPen = 0;
    TtfPieces pieces(pszText, (int)std::strlen(pszText));
    int nBytes = 0;
    const char* pszPiece = nullptr;
    while (nLeftmost + nPen < nRight && (pszPiece = pieces.next(&nBytes)) != nullptr)
    {
        const int w = measureClean(pszPiece);
        // The leftmost place from which this piece reaches the target.
        int64_t nFrom = INT64_MAX;
        for (int i = 0; i < nPlaces; ++i)
        {
            const int64_t nStart = aPlaces[i].x + nPen;
            if (abShows[i] && nStart < nRight && nStart + w > 0)
                nFrom = std::min(nFrom, nStart);
        }
        if (w > 0 && nFrom != INT64_MAX)
            renderPiece(pTarget, nFrom, nPen, pszPiece, nBytes, w, color, pPieces);
        nPen += w;
    }
}

void SDLTrueTypeFont::blitPieces(Image* pTarget, const Place& place,
                                 const std::vector<RenderedPiece>& pieces, const Color& color)
{
    RIR_TRACE("SDLTrueTypeFont::blitPieces");
    const int nRight = pTarget->getWidth();
    for (const RenderedPiece& piece : pieces)
    {
        const int64_t x = place.x + piece.nOffset;
        if (x >= nRight || x + piece.nWidth <= 0)
            continue;
        if (piece.pImage)
        {
            pTarget->blit(piece.pImage.get(), (int)x, place.y);
            continue;
        }
        const SDL_Surface* pCoverage = piece.pCoverage.get();
        pTarget->composeCoverage(static_cast<const uint8_t*>(pCoverage->pixels), pCoverage->pitch,
                                 pCoverage->w, pCoverage->h, (int)x, place.y, color);
    }
}

void SDLTrueTypeFont::renderPiece(Image* pTarget, int64_t x, int64_t nOffset, const char* pPiece,
                                  int nBytes, int nWidth, const Color& color,
                                  std::vector<RenderedPiece>* pPieces)
{
    RIR_TRACE("SDLTrueTypeFont::renderPiece");
    // The parts measured and rendered are copied here, terminated.
    char acPart[TtfPieces::TTF_PIECE_BYTES + 1];
    const int nChars = cleanCharCount(pPiece, nBytes);
    if (nWidth > MAX_RENDER_WIDTH && nChars > 1)
    {
        // Wide glyphs of a large face: the halves one after the other.
        const int nLeftBytes = cleanCharBytes(pPiece, nBytes, nChars / 2);
        const int nLeft = measureClean(terminatedCopy(acPart, pPiece, nLeftBytes));
        if (nLeft > 0)
            renderPiece(pTarget, x, nOffset, pPiece, nLeftBytes, nLeft, color, pPieces);
        // The right half starts where the left one ends: from the target's right edge on, none
        // of it shows.
        if (x + nLeft >= pTarget->getWidth())
            return;
        const char* pRight = pPiece + nLeftBytes;
        const int nRightBytes = nBytes - nLeftBytes;
        const int nRightWidth = measureClean(terminatedCopy(acPart, pRight, nRightBytes));
        if (nRightWidth > 0)
            renderPiece(pTarget, x + nLeft, nOffset + nLeft, pRight, nRightBytes, nRightWidth,
                        color, pPieces);
        return;
    }
    // Of a piece that reaches far past the target's right edge only a start can show: the
    // glyphs that begin beyond the edge and a margin of two line heights (no glyph reaches
    // further back from where it begins) are left out, and the glyphs kept lie where they lie
    // in the whole piece.
    const int64_t nShowable =
        (int64_t)pTarget->getWidth() - x + 2 * (int64_t)TTF_FontHeight(m_pData->m_pFont);
    const int nShownBytes = nWidth > nShowable && nChars > 1
                                ? showableStart(pPiece, nBytes, nChars, nShowable)
                                : nBytes;
    SDL_Color sdlColor;
    sdlColor.r = color.r;
    sdlColor.g = color.g;
    sdlColor.b = color.b;
    sdlColor.unused = 0;
    const char* pszShown = terminatedCopy(acPart, pPiece, nShownBytes);
    if (pTarget->hasAlpha())
    {
        // The levels alone: the background colour picks nothing.
        const SDL_Color background = {0, 0, 0, 0};
        SDLSurfaceHolder pCoverage(
            TTF_RenderUTF8_Shaded(m_pData->m_pFont, pszShown, sdlColor, background));
        if (!pCoverage || pCoverage->format->BytesPerPixel != 1)
        {
            RIR::String sMessage =
                RIR::String::format("TTF_RenderUTF8_Shaded failed : %s\n", SDL_GetError());
            RIR_THROW(FatalErrorException, sMessage.c_str());
        }
        pPieces->push_back({std::move(pCoverage), nullptr, nOffset, nWidth});
        return;
    }
    SDL_Surface* pSurf = TTF_RenderUTF8_Blended(m_pData->m_pFont, pszShown, sdlColor);
    pPieces->push_back({nullptr, new SDLImage(pSurf), nOffset, nWidth});
}

int SDLTrueTypeFont::showableStart(const char* pPiece, int nBytes, int nChars, int64_t nWidth)
{
    RIR_TRACE("SDLTrueTypeFont::showableStart");
    char acStart[TtfPieces::TTF_PIECE_BYTES + 1];
    // The widths of the starts grow with their length: the search halves the range each step.
    int nLow = 1;
    int nHigh = nChars;
    while (nLow < nHigh)
    {
        const int nMid = nLow + (nHigh - nLow) / 2;
        const char* pszStart =
            terminatedCopy(acStart, pPiece, cleanCharBytes(pPiece, nBytes, nMid));
        if (measureClean(pszStart) >= nWidth)
            nHigh = nMid;
        else
            nLow = nMid + 1;
    }
    return cleanCharBytes(pPiece, nBytes, nLow);
}

int SDLTrueTypeFont::measureClean(const char* pszText)
{
    RIR_TRACE("SDLTrueTypeFont::measureClean");
    SDLTTFData& data = *m_pData;
    const std::string_view bytes(pszText);
    const size_t nSlot = std::hash<std::string_view>()(bytes) % SDLTTFData::MEASURED_SLOTS;
    SDLTTFData::MeasuredPiece& slot = data.m_aMeasured[nSlot];
    char* pSlotBytes = data.m_pMeasuredBytes
                           ? data.m_pMeasuredBytes.get() + nSlot * TtfPieces::TTF_PIECE_BYTES
                           : nullptr;
    if (pSlotBytes && slot.nBytes == (int)bytes.size() &&
        std::memcmp(pSlotBytes, bytes.data(), bytes.size()) == 0)
        return slot.nWidth;
    int w = 0;
    int h = 0;
    if (TTF_SizeUTF8(data.m_pFont, pszText, &w, &h) != 0)
    {
        RIR::String sMessage = RIR::String::format("TTF_SizeUTF8 failed : %s\n", SDL_GetError());
        RIR_THROW(FatalErrorException, sMessage.c_str());
    }
    if (bytes.size() <= TtfPieces::TTF_PIECE_BYTES)
    {
        if (!pSlotBytes)
        {
            data.m_pMeasuredBytes.reset(
                new char[(size_t)SDLTTFData::MEASURED_SLOTS * TtfPieces::TTF_PIECE_BYTES]);
            pSlotBytes = data.m_pMeasuredBytes.get() + nSlot * TtfPieces::TTF_PIECE_BYTES;
        }
        std::memcpy(pSlotBytes, bytes.data(), bytes.size());
        slot.nBytes = (int)bytes.size();
        slot.nWidth = w;
    }
    return w;
}

int64_t SDLTrueTypeFont::measurePieces(const char* pszText, int nBytes, int64_t nStop)
{
    RIR_TRACE("SDLTrueTypeFont::measurePieces");
    int64_t nWidth = 0;
    TtfPieces pieces(pszText, nBytes);
    int nPiece = 0;
    const char* pszPiece = nullptr;
    while (nWidth < nStop && (pszPiece = pieces.next(&nPiece)) != nullptr)
        nWidth += measureClean(pszPiece);
    return nWidth;
}

bool SDLTrueTypeFont::widthGrowsWithText()
{
    return true;
}

bool SDLTrueTypeFont::hasGlyph(char /*c*/)
{
    return true;
}

int SDLTrueTypeFont::getTextWidth(const char* pszText)
{
    return getTextWidthUpTo(pszText, FONT_MAX_TEXT_WIDTH);
}

int SDLTrueTypeFont::getTextWidthUpTo(const char* pszText, int nLimit)
{
    RIR_TRACE("SDLTrueTypeFont::getTextWidthUpTo");
    // A line's width is a sum of its pieces' widths: it never shrinks as the line goes on, so
    // measuring stops where it reaches the limit.
    const int nStop = std::min(nLimit, FONT_MAX_TEXT_WIDTH);
    if (nStop <= 0)
        return nLimit;
    if (!pszText || !m_pData || !m_pData->m_pFont)
        return 0;
    int nWidest = 0;
    const char* pszPiece = pszText;
    while (*pszPiece && nWidest < nStop)
    {
        const char* pszBreak = std::strchr(pszPiece, '\n');
        const size_t nLength = pszBreak ? (size_t)(pszBreak - pszPiece) : std::strlen(pszPiece);
        if (nLength > 0)
        {
            // The line's pieces as renderLine draws them.
            const int64_t nWidth = measurePieces(pszPiece, (int)nLength, nStop);
            nWidest = std::max(nWidest, (int)std::min<int64_t>(nWidth, nStop));
        }
        if (!pszBreak)
            break;
        pszPiece = pszBreak + 1;
    }
    return nWidest;
}

int SDLTrueTypeFont::getLineHeight()
{
    if (!m_pData || !m_pData->m_pFont)
        return 0;
    return TTF_FontHeight(m_pData->m_pFont);
}

void SDLTrueTypeFont::copyFrom(const SDLTrueTypeFont* pOther)
{
    RIR_TRACE("SDLTrueTypeFont::copyFrom");
    copyStyleFrom(pOther);
    m_nPointSize = pOther->m_nPointSize;
    m_nStyle = pOther->m_nStyle;
}

int SDLTrueTypeFont::getPointSize() const
{
    return m_nPointSize;
}

void SDLTrueTypeFont::load(const char* pszResourceName, int nPointSize, int nStyle)
{
    RIR_TRACE("SDLTrueTypeFont::load");
    loadFromResource(getImageEnvironment()->getResource(pszResourceName), pszResourceName,
                     nPointSize, nStyle);
}

void SDLTrueTypeFont::loadFromResource(const RIR::SmartPtr<RIR::Resource>& pResource,
                                       const char* pszResourceName, int nPointSize, int nStyle)
{
    RIR_TRACE("SDLTrueTypeFont::loadFromResource");
    RIR_ASSERT(pResource);
    SDL_RWops* pRWOps = SDL_RWFromMem(pResource->getData(), pResource->getSize());
    RIR_ASSERT(pRWOps);
    // The data object owns the reader from here on, also when the face cannot be opened.
    RIR::SmartPtr<SDLTTFData> pData = new SDLTTFData();
    pData->m_pResource = pResource;
    pData->m_pRWOps = pRWOps;
    // Sizes beyond any screen only make every glyph a huge picture.
    const bool bSizeOk = nPointSize >= 1 && nPointSize <= MAX_POINT_SIZE;
    if (bSizeOk)
        pData->m_pFont = TTF_OpenFontRW(pRWOps, 0, nPointSize);
    if (!pData->m_pFont)
    {
        const RIR::String sSize = nPointSize < 1 ? RIR::String("the size must be at least 1")
                                                 : RIR::String::format("the size must be at most %d",
                                                                       (int)MAX_POINT_SIZE);
        RIR::String sMessage = RIR::String::format(
            "SDLTrueTypeFont::load : Can't open font '%s' at %d points : %s", pszResourceName,
            nPointSize, bSizeOk ? SDL_GetError() : sSize.c_str());
        RIR_THROW(ResourceException, sMessage.c_str());
    }
    m_pData = pData;
    m_nPointSize = nPointSize;
    if (nStyle != 0)
        TTF_SetFontStyle(m_pData->m_pFont, nStyle & 7);
}

void SDLTrueTypeFont::setStyle(int nStyle)
{
    m_nStyle = nStyle;
}

int SDLTrueTypeFont::getStyle() const
{
    return m_nStyle;
}
