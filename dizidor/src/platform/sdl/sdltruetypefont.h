// SDLTrueTypeFont: the Font that draws UTF-8 text with SDL_ttf from a TrueType face resource.
//
// The face (SDLTTFData) is shared by all clones of a font; each clone has its own style. Every
// drawString renders new surfaces and lays them with their top-left corner at the point, the
// shadow's first and then the text's; no picture is kept. SDL_ttf gives every pixel of a blended
// rendering the colour asked for and holds the glyphs in alpha alone, and the levels of its
// shaded rendering are those alphas: on a target with alpha a line is rendered shaded, a byte a
// pixel, and composed as coverage in the shadow's colour and then the text's; on another it is
// rendered blended in the shadow's colour, blended onto the target, and the same pictures are
// recoloured for the text. hasGlyph is true for every character (SDL_ttf draws a box for what
// the face lacks).
//
// Text of any length and any bytes: what is not well-formed UTF-8, and characters beyond U+FFFF,
// show as U+FFFD (platform/sdl/ttftext.h). A line of more than 128 characters is measured and
// drawn in pieces of 128 characters, one after the other; only the pieces that reach the target
// are rendered, a piece that reaches far past the target's right edge only as far as it can
// show, and a line above or below the target renders nothing: a long line drawn into a small
// picture costs the time of what shows. Widths stop at FONT_MAX_TEXT_WIDTH.
//
// Fonts are normally made by SDLTTFFactory from a theme's arguments; load opens a face directly.
//
// Main thread only.
#ifndef DIZIDOR_PLATFORM_SDL_SDLTRUETYPEFONT_H
#define DIZIDOR_PLATFORM_SDL_SDLTRUETYPEFONT_H

#include "gfx/font.h"
#include "platform/sdl/sdlttfdata.h"
#include "platform/sdl/surface.h"

#include <cstdint>
#include <vector>

// Style bits of a face.
enum TrueTypeStyle
{
    TTF_STYLE_BIT_BOLD = 1,
    TTF_STYLE_BIT_ITALIC = 2,
    TTF_STYLE_BIT_UNDERLINE = 4
};

class SDLTrueTypeFont : public Font
{
public:
    // The largest point size load opens.
    enum
    {
        MAX_POINT_SIZE = 400
    };

    // No face (measures 0, draws nothing) until load; point size and style 0.
    SDLTrueTypeFont();
    ~SDLTrueTypeFont() override;

    // A new font sharing the face, with this font's style, point size, style field, factory and
    // arguments.
    RIR::SmartPtr<Font> clone() override;
    // Nothing for null or "", nor for a text without width. Raises AssertFailException
    // "Assertion failed : pSurf" when SDL_ttf renders no surface for a piece that has a width.
    void drawString(RIR::SmartPtr<Image> pTarget, int x, int y, const char* pszText) override;
    bool hasGlyph(char c) override;
    // The widest piece between line breaks (an empty last piece is not measured); 0 for "".
    // FatalErrorException "TTF_SizeUTF8 failed : ..." when SDL_ttf cannot measure.
    int getTextWidth(const char* pszText) override;
    // getTextWidth, each line measured only until it reaches nLimit.
    int getTextWidthUpTo(const char* pszText, int nLimit) override;
    int getLineHeight() override;

    // Font::copyStyleFrom, then the point size and the style field.
    virtual void copyFrom(const SDLTrueTypeFont* pOther);
    virtual int getPointSize() const;

    // Opens the face resource at the point size with the style bits (1 bold, 2 italic,
    // 4 underline) applied to the face, replacing the font's face. A missing resource raises the
    // resource lookup's ResourceException; bytes that are no face, or a point size below 1 or above
    // MAX_POINT_SIZE, raise
    // ResourceException "SDLTrueTypeFont::load : Can't open font '%s' at %d points : %s" and
    // leave the font as it was. The style field is not changed.
    void load(const char* pszResourceName, int nPointSize, int nStyle);
    // load with the face's bytes already read: the resource stays with the face (shared by
    // every face opened from it); pszResourceName names it in the error.
    void loadFromResource(const RIR::SmartPtr<RIR::Resource>& pResource,
                          const char* pszResourceName, int nPointSize, int nStyle);
    // Only store and return the style field; the face is not restyled.
    void setStyle(int nStyle);
    int getStyle() const;

    // The shared face; null before load.
    RIR::SmartPtr<SDLTTFData> getData() const { return m_pData; }

protected:
    // True: SDL_ttf measures a text as the span from the leftmost to the rightmost edge its
    // glyphs reach, which only grows as glyphs follow, and a line's pieces add up.
    bool widthGrowsWithText() override;

private:
    // Where a line is drawn: its top-left corner.
    struct Place
    {
        int x;
        int y;
    };
    // A rendered piece of a line, its left edge nOffset pixels right of the line's start; nWidth
    // is the width the piece measures (its rendering may hold less of it, never more). Either
    // its coverage (pCoverage, 8 bits a pixel), for a target with alpha, or its picture in the
    // colour it was rendered in (pImage).
    struct RenderedPiece
    {
        SDLSurfaceHolder pCoverage;
        RIR::SmartPtr<Image> pImage;
        int64_t nOffset;
        int nWidth;
    };

    // Renders, in the colour, the pieces of the line that reach the target drawn from any of the
    // places, each once, and appends them to pPieces.
    void renderLine(Image* pTarget, const Place* aPlaces, int nPlaces, const char* pszText,
                    const Color& color, std::vector<RenderedPiece>* pPieces);
    // Lays the pieces that reach the target from the place onto it: their coverage in the
    // colour, their pictures as they are.
    static void blitPieces(Image* pTarget, const Place& place,
                           const std::vector<RenderedPiece>& pieces, const Color& color);
    // Whether a line drawn from the place reaches the target's rows.
    bool lineShows(const Image* pTarget, const Place& place) const;
    // One piece of clean text (nBytes bytes at pPiece, not necessarily terminated), nWidth
    // pixels wide, nOffset pixels into the line; x is the left edge of its leftmost drawing. In
    // halves when it is too wide for one surface.
    void renderPiece(Image* pTarget, int64_t x, int64_t nOffset, const char* pPiece, int nBytes,
                     int nWidth, const Color& color, std::vector<RenderedPiece>* pPieces);
    // The bytes of the shortest start of the nChars characters of clean text at pPiece that is
    // at least nWidth pixels wide (all nBytes when none is).
    int showableStart(const char* pPiece, int nBytes, int nChars, int64_t nWidth);
    // TTF_SizeUTF8's width of clean text (FatalErrorException "TTF_SizeUTF8 failed : ..." when
    // SDL_ttf cannot measure).
    int measureClean(const char* pszText);
    // The summed widths of the cleaned pieces of the nBytes bytes at pszText (TtfPieces), as
    // getTextWidth measures a line, piece by piece until the sum reaches nStop; builds no
    // string.
    int64_t measurePieces(const char* pszText, int nBytes, int64_t nStop);

    RIR::SmartPtr<SDLTTFData> m_pData;
    int32_t m_nPointSize;
    int32_t m_nStyle;
};

#endif
