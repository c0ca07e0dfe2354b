// Fuzz target: any text, of any length, shown by Label::setText on the game's fonts: the font
// blocks of the game's theme on the TrueType back-end, and the built-in bitmap font. The first
// three bytes choose the font, the label's layout (its own width or a fixed one with wrapping, a
// maximum width, a background, the alignment, a mask, the line count) and how many times the
// rest (up to its first zero byte) is repeated to make the text, up to 16 times; the text is
// then also drawn by the font straight into a small picture and into a large one.
// Invariant: the label keeps its text; its picture is never larger than Label::MAX_PICTURE_SIDE
// either way; a one-line text that fits that picture is shown whole (the picture is the text's
// width and the margins); a font measures no width beyond FONT_MAX_TEXT_WIDTH.
#include "fuzzallocator.h"
#include "fuzzapp.h"
#include "fuzzcheck.h"
#include "fuzzgamefonts.h"

#include "gfx/font.h"
#include "gfx/image.h"
#include "gfx/rect.h"
#include "ui/label.h"
#include "ui/theme.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace
{

struct Fonts
{
    GameApp* pApp = nullptr;
    std::vector<std::string> asNames;
};

Fonts& fonts()
{
    static Fonts s_fonts;
    if (!s_fonts.pApp)
    {
        s_fonts.pApp = fuzzCreateApp(nullptr, 0, Color(0, 0, 0, 255));
        const std::string sBlocks = fuzzUseGameFonts(s_fonts.pApp, &s_fonts.asNames);
        fuzzAddFile(s_fonts.pApp, "fonts.theme", sBlocks);
        s_fonts.pApp->loadTheme("fonts.theme");
        s_fonts.asNames.push_back("System::DefaultFont");
        fuzzWarmFonts(s_fonts.pApp, s_fonts.asNames);
    }
    return s_fonts;
}

// The label's layout from one byte.
void shape(Label* pLabel, uint8_t nLayout, GameApp* pApp)
{
    static const int s_anAlign[4] = {0x21, 0x24, 0x22, 0x07};
    pLabel->setAlignment(s_anAlign[(nLayout >> 3) & 3]);
    switch (nLayout & 3)
    {
    case 1:
        pLabel->setWidth(180, true);
        break;
    case 2:
        pLabel->setWidth(3, false);
        break;
    case 3:
        pLabel->setMaxWidth(300);
        break;
    default:
        break;
    }
    if (nLayout & 4)
    {
        RIR::SmartPtr<Image> pBack = pApp->createImage(200, 30, true);
        pBack->setInsPoint(0, 6);
        pLabel->setBackground(pBack);
    }
    if (nLayout & 0x20)
        pLabel->setMask("*");
    static const int s_anLines[4] = {1, 2, 5, 50};
    pLabel->setLineCount(s_anLines[(nLayout >> 6) & 3]);
}

void checkLabel(Fonts& f, const std::string& sFont, uint8_t nLayout, const std::string& sText)
{
    RIR::SmartPtr<Label> pLabel = new Label("");
    pLabel->setFont(f.pApp->getTheme()->getFont(sFont.c_str()));
    shape(pLabel.get(), nLayout, f.pApp);
    // The broken reader loses the end of a long text.
    pLabel->setText(fuzzBrokenReader() ? sText.substr(0, 100).c_str() : sText.c_str());
    FUZZ_CHECK(pLabel->getText() == sText.c_str());

    RIR::SmartPtr<Image> pImage = pLabel->getImage();
    FUZZ_CHECK(pImage);
    FUZZ_CHECK(pImage->getWidth() <= Label::MAX_PICTURE_SIDE);
    FUZZ_CHECK(pImage->getHeight() <= Label::MAX_PICTURE_SIDE);

    RIR::SmartPtr<Font> pFont = pLabel->getFont();
    const int nWidth = pFont->getTextWidth(pLabel->getDisplayText().c_str());
    FUZZ_CHECK(nWidth >= 0 && nWidth <= FONT_MAX_TEXT_WIDTH);
    const bool bOwnWidth = (nLayout & 7) == 0;
    const int nMargin = pLabel->getMargin();
    if (bOwnWidth && sText.find('\n') == std::string::npos &&
        nWidth + 2 * nMargin <= Label::MAX_PICTURE_SIDE)
        FUZZ_CHECK(pImage->getWidth() == std::max(nWidth + 2 * nMargin, 1));
}

// The font's own drawing of the text into pictures smaller and larger than it, as a caller that
// wants no extent back draws (labels draw with the extent).
void drawDirect(Fonts& f, const std::string& sFont, const std::string& sText)
{
    RIR::SmartPtr<Font> pFont = f.pApp->getTheme()->getFont(sFont.c_str());
    for (int nSide : {16, 120})
    {
        RIR::SmartPtr<Image> pTarget = f.pApp->createImage(nSide, nSide / 2, true);
        const Rect area(-5, -5, nSide - 20, nSide / 2, true);
        pFont->drawText(pTarget, area, sText.c_str());
        pFont->drawString(pTarget, -100000, 3, sText.c_str());
    }
}

// SDL_ttf keeps the last glyph beyond U+00FF that a face measured or drew, with its pixels when
// it was drawn, until the face needs another such glyph. Measuring two of them leaves the face
// holding one glyph's measures, the same after every input: an input whose allocations outlive
// it then leaks, and libFuzzer runs it again to look for the leak only when it does.
void settleGlyphCache(Fonts& f, const std::string& sFont)
{
    RIR::SmartPtr<Font> pFont = f.pApp->getTheme()->getFont(sFont.c_str());
    pFont->getTextWidth("\xC4\x80");
    pFont->getTextWidth("\xC4\x81");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    if (nSize < 3)
        return 0;
    Fonts& f = fonts();
    const std::string& sFont = f.asNames[pData[0] % f.asNames.size()];
    const uint8_t nLayout = pData[1];
    const int nRepeats = 1 + pData[2] % 16;
    const std::string sPiece = fuzzText(pData + 3, nSize - 3);
    std::string sText;
    for (int i = 0; i < nRepeats; ++i)
        sText += sPiece;
    // No text is bad input here: any exception is a finding.
    checkLabel(f, sFont, nLayout, sText);
    drawDirect(f, sFont, sText);
    settleGlyphCache(f, sFont);
    return 0;
}
