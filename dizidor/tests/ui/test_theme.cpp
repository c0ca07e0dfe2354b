// Theme: the commands of a theme file, font blocks, the built-in defaults, the font and cursor
// look-ups with their reports and fallbacks, and the theme hook-up of the application.
#include "themefixture.h"

#include "gfx/simplefont.h"
#include "ui/control.h"

#include <string>
#include <type_traits>
#include <vector>

static_assert(!std::is_copy_constructible_v<Theme>, "a theme is shared by reference");
// Styles cannot be copied either, so the tests reach them only through the pointers that
// getButtonStyle and getFrameStyle return.
static_assert(!std::is_copy_constructible_v<ButtonStyle>, "styles belong to their theme");

namespace
{

// Gives the "" style a picture for each of the four states; these lines come first in a file, so
// they land before any buttonstyle line switches styles.
const char* const BUTTON_PICTURES = "buttonimage normal bn\n"
                                    "buttonimage pushed bp\n"
                                    "buttonimage highlight bh\n"
                                    "buttonimage disabled bd\n";

} // namespace

// Fixture whose pictures have sizes the tests depend on: 40 by 20 for the button, cursor and
// separator pictures, "edge" 7 high and "side" 9 wide for the frame borders.
class ThemeLoadTest : public ThemeTest
{
protected:
    void SetUp() override
    {
        // The base set-up runs first, because the pictures below are registered with the
        // application it creates.
        ThemeTest::SetUp();
        for (const char* pszName : {"bn", "bp", "bh", "bd", "img", "img2", "cur"})
            picture(pszName, 40, 20);
        picture("edge", 64, 7);
        picture("side", 9, 64);
    }
};

TEST_F(ThemeLoadTest, ButtonCommandsFillTheCurrentStyleAndNamedStylesContinue)
{
    // Commands before the first buttonstyle fill the "" style; "buttonstyle BIG" near the end
    // names Big again, so its sound line adds to Big and no new style is made.
    RIR::SmartPtr<Theme> pTheme =
        load(std::string(BUTTON_PICTURES) + "buttoncap 7\n"
                                            "buttonfont Theme::Default\n"
                                            "buttonstyle Big   # a comment\n"
                                            "buttonfont pushed Fancy\n"
                                            "buttoncap 4 9\n"
                                            "buttontextoffset HIGHLIGHT -2 5\n"
                                            "resizebuttons yes\n"
                                            "tilecenter yes\n"
                                            "buttonsound CLICKED click1\n"
                                            "buttonstyle other\n"
                                            "resizebuttons FALSE\n"
                                            "tilecenter TRUE\n"
                                            "buttonstyle BIG\n"
                                            "buttonsound clicked click2\n");
    ButtonStyle* pPlain = pTheme->getButtonStyle("");
    // Null and "" name the same style.
    EXPECT_EQ(pPlain, pTheme->getButtonStyle(nullptr));
    EXPECT_EQ(7, pPlain->nCapLeft);
    EXPECT_EQ(7, pPlain->nCapRight) << "one number gives both caps";
    for (int i = 0; i < BS_COUNT; ++i)
        EXPECT_STREQ("Theme::Default", pPlain->sFont[i].c_str()) << "one font sets every state";
    // The pushed state takes the picture of "buttonimage pushed", so state words and BS_ indexes
    // are matched by the theme, not by their order.
    EXPECT_EQ(m_pApp->getImage("bp").get(), pPlain->pImage[BS_PRESSED].get());
    EXPECT_FALSE(pPlain->bResize);

    // Style names ignore case: Big, BIG and bIg are one style.
    ButtonStyle* pBig = pTheme->getButtonStyle("bIg");
    // "buttonfont pushed Fancy" sets one state, so the normal state keeps its empty font.
    EXPECT_STREQ("", pBig->sFont[BS_NORMAL].c_str());
    EXPECT_STREQ("Fancy", pBig->sFont[BS_PRESSED].c_str());
    EXPECT_EQ(4, pBig->nCapLeft);
    EXPECT_EQ(9, pBig->nCapRight);
    EXPECT_EQ(-2, pBig->nTextDX[BS_HIGHLIGHTED]);
    EXPECT_EQ(5, pBig->nTextDY[BS_HIGHLIGHTED]);
    // Only the highlighted offset was given, so the pushed state keeps its default of 3 across and
    // the normal state its 0.
    EXPECT_EQ(3, pBig->nTextDX[BS_PRESSED]) << "the default pushed offset stays";
    EXPECT_EQ(0, pBig->nTextDY[BS_NORMAL]);
    // No command sets the margin, so 20 is the style's default.
    EXPECT_EQ(20, pBig->nTextMargin);
    // "resizebuttons yes" gives true for Big, and "FALSE" turns it off for other: the word is
    // compared without case.
    EXPECT_TRUE(pBig->bResize) << "anything but false turns resizing on";
    // Big's "tilecenter yes" leaves it off, while other's "TRUE" turns it on.
    EXPECT_FALSE(pBig->bTileCenter) << "only true turns tile-centre on";
    // Sound keys ignore case too: CLICKED with click1 and clicked with click2 fill one list of 2.
    EXPECT_EQ(2, pBig->hSounds.get("clicked").getLength()) << "the second line continued Big";
    // hSoundSet marks only the states a buttonsound line named, apart from the lists in hSounds.
    EXPECT_TRUE(pBig->hSoundSet.get("clicked"));
    EXPECT_FALSE(pBig->hSoundSet.get("highlighted"));
    EXPECT_EQ(0, pBig->hSounds.get("highlighted").getLength());
    EXPECT_EQ(nullptr, pBig->pImage[BS_NORMAL].get()) << "a new style starts without pictures";

    ButtonStyle* pOther = pTheme->getButtonStyle("OTHER");
    EXPECT_FALSE(pOther->bResize);
    EXPECT_TRUE(pOther->bTileCenter);
    EXPECT_TRUE(pTheme->hasButtonStyle("Other"));
    EXPECT_FALSE(pTheme->hasButtonStyle("none"));
}

TEST_F(ThemeLoadTest, FrameCommandsAndBorders)
{
    // Top is given three times in the "" style; the later framestyle lines show that a name used
    // again, even with another case, starts an empty style.
    RIR::SmartPtr<Theme> pTheme = load("frame top edge\n"
                                       "frame DOWN edge x FIXED\n"
                                       "frame left side\n"
                                       "frame top img\n"
                                       "frame top edge\n"
                                       "decoration ul img IgnoreSize\n"
                                       "decoration ul img2 x ignoresize\n"
                                       "framestyle Given\n"
                                       "border_udlr 1 2 3 4\n"
                                       "frame top edge\n"
                                       "framestyle BackOnly\n"
                                       "frame back img\n"
                                       "framestyle replaced\n"
                                       "frame top edge\n"
                                       "framestyle Replaced\n"
                                       "frame ul img\n");
    FrameStyle* pPlain = pTheme->getFrameStyle("");
    // Each frame line for a part adds a variant to lPartImages, so top has edge, img and edge.
    EXPECT_EQ(3, pPlain->lPartImages[FP_TOP].getLength()) << "every repeat is a variant";
    EXPECT_EQ(m_pApp->getImage("edge").get(), pPlain->lFramePart[FP_TOP].get()) << "the last";
    // In "frame DOWN edge x FIXED" the word is the fourth token, and DOWN names the bottom part.
    EXPECT_TRUE(pPlain->bFrameFixed[FP_BOTTOM]) << "fixed counts from the fourth token on";
    EXPECT_FALSE(pPlain->bFrameFixed[FP_TOP]);
    EXPECT_TRUE(pPlain->bHasBorderParts);
    EXPECT_TRUE(pPlain->bHasAlpha);
    ASSERT_EQ(2, pPlain->lDecorations[FP_UL].getLength());
    // "img IgnoreSize" has the word as the fourth token, so it counts; "img2 x ignoresize" puts it
    // fifth.
    EXPECT_TRUE(pPlain->lDecorations[FP_UL].get(0)->bIgnoreSize);
    EXPECT_FALSE(pPlain->lDecorations[FP_UL].get(1)->bIgnoreSize) << "only the fourth token";
    // Borders from the middle pieces: top and bottom 7 high, left 9 wide, no right piece.
    EXPECT_EQ(7, pPlain->rBorder.top);
    // With no border_udlr, each border takes the size of its middle piece: edge is 64 by 7, so top
    // and bottom get 7, and side is 9 by 64, so left gets 9.
    EXPECT_EQ(7, pPlain->rBorder.bottom);
    EXPECT_EQ(9, pPlain->rBorder.left);
    EXPECT_EQ(0, pPlain->rBorder.right);

    FrameStyle* pGiven = pTheme->getFrameStyle("GIVEN");
    EXPECT_EQ(1, pGiven->rBorder.top) << "border_udlr wins over the pieces";
    EXPECT_EQ(2, pGiven->rBorder.bottom);
    EXPECT_EQ(3, pGiven->rBorder.left);
    EXPECT_EQ(4, pGiven->rBorder.right);

    // A style whose only piece is the back has no border parts.
    EXPECT_FALSE(pTheme->getFrameStyle("backonly")->bHasBorderParts);
    FrameStyle* pReplaced = pTheme->getFrameStyle("replaced");
    EXPECT_EQ(nullptr, pReplaced->lFramePart[FP_TOP].get()) << "a repeated name starts over";
    EXPECT_NE(nullptr, pReplaced->lFramePart[FP_UL].get());
    // Asking for a frame style that was never made fails on an assertion, not with a default
    // style.
    EXPECT_EQ("Assertion failed : m_hFrmStyle.hasKey(sKey)",
              failure([&] { pTheme->getFrameStyle("nothing"); }));
}

TEST_F(ThemeLoadTest, CursorsSeparatorsSlidersRadiosAndPictureCommands)
{
    picture("dot", 8, 6);
    // "dot" is 8 by 6; imageinspos places its hot spot with the words right and center.
    RIR::SmartPtr<Theme> pTheme = load("defaultcursor cur 3 4\n"
                                       "cursor Sight img 5 6\n"
                                       "cursor Plain img2 5\n"
                                       "longseparator img\n"
                                       "shortseparator img2\n"
                                       "textprefix Pre::\n"
                                       "sliderimages bn bp bh\n"
                                       "sliderstyle frontback FrontStrip\n"
                                       "sliderrange 6 194\n"
                                       "sliderscale 0.5 2\n"
                                       "radiobuttonimages bd cur\n"
                                       "imagecopy dot DotCopy\n"
                                       "imageinspos dot right-1 center\n");
    RIR::SmartPtr<Image> pCursor = pTheme->getDefaultCursor();
    EXPECT_EQ(m_pApp->getImage("cur").get(), pCursor.get());
    // The two numbers after the cursor picture set its hot spot, here 3 and 4.
    EXPECT_EQ(3, pCursor->getInsPointX());
    EXPECT_EQ(4, pCursor->getInsPointY());
    EXPECT_EQ(5, pTheme->getCursor("SIGHT")->getInsPointX());
    EXPECT_EQ(0, pTheme->getCursor("plain")->getInsPointX()) << "four tokens set no hot spot";
    EXPECT_EQ(m_pApp->getImage("img").get(), pTheme->getLongSeparator().get());
    EXPECT_EQ(m_pApp->getImage("img2").get(), pTheme->getShortSeparator().get());

    RIR::SmartPtr<Image> apSlider[3];
    // The slider images come back in the order of the sliderimages line: bn, bp, bh.
    pTheme->getSliderImages(&apSlider[0], &apSlider[1], &apSlider[2]);
    EXPECT_EQ(m_pApp->getImage("bh").get(), apSlider[2].get());
    EXPECT_EQ(SS_FRONTBACK, pTheme->getSliderStyle());
    EXPECT_STREQ("FrontStrip", pTheme->getSliderFrontImage().c_str());
    int nStart = 0, nEnd = 0;
    // With a sliderrange line, getSliderTrack returns true and gives both ends.
    EXPECT_TRUE(pTheme->getSliderTrack(&nStart, &nEnd));
    EXPECT_EQ(6, nStart);
    EXPECT_EQ(194, nEnd);
    float fX = 0, fY = 0;
    pTheme->getSliderThumbScale(&fX, &fY);
    EXPECT_FLOAT_EQ(0.5f, fX);
    EXPECT_FLOAT_EQ(2.0f, fY);
    RIR::SmartPtr<Image> pOff, pOn;
    // The second radio picture is the one for on, here cur.
    pTheme->getRadioButtonImages(&pOff, &pOn);
    EXPECT_EQ(m_pApp->getImage("cur").get(), pOn.get());

    // imagecopy registers the copy by name, and the cache is searched without case.
    ASSERT_TRUE(m_pApp->isImageCached("dotcopy"));
    RIR::SmartPtr<Image> pDot = m_pApp->getImage("dot");
    EXPECT_NE(pDot.get(), m_pApp->getImage("DotCopy").get()) << "a copy of its own";
    // "right-1" gives 8 - 1 = 7 and "center" gives 6 / 2 = 3 on the 8 by 6 picture.
    EXPECT_EQ(7, pDot->getInsPointX());
    EXPECT_EQ(3, pDot->getInsPointY());
}

TEST_F(ThemeLoadTest, NumbersOfTheFileAreHeldWithinPictureSizes)
{
    // Every number a file gives a button, frame, cursor, slider, picture or font is held within
    // 16384 pixels either way (slider scales within 64, none at all giving 1); a button then
    // composes from the extreme offsets without any sum leaving the int range.
    picture("dot", 8, 6);
    // Each line pushes a number past the int range or to its edge, including a value that does not
    // fit in 32 bits and the text "-2147483647-5".
    RIR::SmartPtr<Theme> pTheme =
        load(std::string(BUTTON_PICTURES) + "buttontextoffset normal 2147483647 -2147483648\n"
                                            "buttontextoffset pushed 99999999999 -7\n"
                                            "buttoncap 2147483647 -2147483648\n"
                                            "defaultcursor cur 2147483647 -99999\n"
                                            "sliderrange -2147483648 2147483647\n"
                                            "sliderscale nan 1e30\n"
                                            "imageinspos dot 2147483647 -2147483647-5\n"
                                            "framestyle Big\n"
                                            "border_udlr 2147483647 1 -2147483648 2\n"
                                            "font Wide {\n"
                                            "  class SimpleFont DiziDor::SystemFont\n"
                                            "  textcolor 300 -1 2147483647\n"
                                            "  shadowoffset 2147483647\n"
                                            "  extralinespacing -2147483648\n"
                                            "}\n");
    ButtonStyle* pStyle = pTheme->getButtonStyle("");
    // 2147483647 is cut to 16384 and -2147483648 to -16384.
    EXPECT_EQ(16384, pStyle->nTextDX[BS_NORMAL]);
    EXPECT_EQ(-16384, pStyle->nTextDY[BS_NORMAL]);
    // 99999999999 does not fit an int, yet it comes back as 16384, while -7, being in range,
    // stays.
    EXPECT_EQ(16384, pStyle->nTextDX[BS_PRESSED]);
    EXPECT_EQ(-7, pStyle->nTextDY[BS_PRESSED]);
    EXPECT_EQ(16384, pStyle->nCapLeft);
    EXPECT_EQ(-16384, pStyle->nCapRight);
    EXPECT_EQ(16384, pTheme->getDefaultCursor()->getInsPointX());
    EXPECT_EQ(-16384, pTheme->getDefaultCursor()->getInsPointY());
    int nStart = 0, nEnd = 0;
    pTheme->getSliderTrack(&nStart, &nEnd);
    EXPECT_EQ(-16384, nStart);
    EXPECT_EQ(16384, nEnd);
    float fX = 0, fY = 0;
    pTheme->getSliderThumbScale(&fX, &fY);
    // nan becomes 1 and 1e30 is cut to 64.
    EXPECT_FLOAT_EQ(1.0f, fX);
    EXPECT_FLOAT_EQ(64.0f, fY);
    EXPECT_EQ(16384, m_pApp->getImage("dot")->getInsPointX());
    EXPECT_EQ(-16384, m_pApp->getImage("dot")->getInsPointY());
    const Rect border = pTheme->getFrameStyle("big")->rBorder;
    EXPECT_EQ(16384, border.top);
    EXPECT_EQ(-16384, border.left);
    RIR::SmartPtr<Font> pWide = pTheme->getFont("Wide");
    // With low 8 bits kept, 300 = 256 + 44 gives 44, while -1 and 2147483647 both give 255.
    EXPECT_EQ(Color(44, 255, 255, 255), pWide->getColor()) << "colours keep their low 8 bits";
    EXPECT_EQ(16384, pWide->getShadowOffset());
    EXPECT_EQ(-16384, pWide->getLineSpacing());

    // The offsets only move the caption off the picture: 20 + 2147483647 is never summed.
    EXPECT_TRUE(pTheme->getButtonImage("Ok", BS_NORMAL, -1, ""));
    EXPECT_TRUE(pTheme->getButtonImage("Ok", BS_PRESSED, -1, ""));
}

TEST_F(ThemeLoadTest, BuiltInDefaultsAndStandInPictures)
{
    // A theme built with no file.
    RIR::SmartPtr<Theme> pTheme = new Theme();
    EXPECT_FALSE(pTheme->hasButtonStyle("")) << "the \"\" styles come with a load";
    EXPECT_FALSE(pTheme->hasFrameStyle(""));
    EXPECT_TRUE(pTheme->hasFont("System::DefaultFont"));
    EXPECT_EQ(16, pTheme->getFont("System::DefaultFont")->getLineHeight());
    // The built-in sheet is read once per application: another theme's default font has the
    // same glyph pictures in a core of its own, whose recoloured glyphs stay with that theme.
    RIR::SmartPtr<Theme> pOther = new Theme();
    // Each look-up returns a font of its own, so both are kept for the core comparison below.
    const RIR::SmartPtr<Font> pMine = pTheme->getFont("System::DefaultFont");
    const RIR::SmartPtr<Font> pTheirs = pOther->getFont("System::DefaultFont");
    const SimpleFont* pMineSimple = dynamic_cast<const SimpleFont*>(pMine.get());
    const SimpleFont* pTheirsSimple = dynamic_cast<const SimpleFont*>(pTheirs.get());
    ASSERT_TRUE(pMineSimple && pTheirsSimple);
    // Glyph pictures are shared, but each theme's font has its own core.
    EXPECT_NE(pMineSimple->getCore().get(), pTheirsSimple->getCore().get());
    EXPECT_EQ(pMineSimple->getGlyphs()[(int)'A'].get(), pTheirsSimple->getGlyphs()[(int)'A'].get());
    // Drawing with one theme's font gives its core a colour; the other core stays at a count of 0.
    pMine->drawString(m_pApp->createImage(40, 20, true), 0, 0, "A");
    EXPECT_EQ(0, pTheirsSimple->getCore()->getColorCount());

    FrameStyle* pFrame = pTheme->getFrameStyle("SYSTEM::DEFAULTFRAME");
    EXPECT_EQ(5, pFrame->rBorder.top);
    EXPECT_EQ(5, pFrame->rBorder.bottom);
    EXPECT_EQ(5, pFrame->rBorder.left);
    EXPECT_EQ(5, pFrame->rBorder.right);
    EXPECT_EQ(100, pFrame->lFramePart[FP_BACK]->getWidth());
    EXPECT_EQ(5, pFrame->lFramePart[FP_UL]->getWidth());
    // The top piece is grey at its middle column.
    EXPECT_EQ(Color(128, 128, 128, 255), pFrame->lFramePart[FP_TOP]->getPixelAt(50, 2));
    EXPECT_FALSE(pFrame->bFrameFixed[FP_TOP]);
    EXPECT_TRUE(pFrame->bHasBorderParts);
    EXPECT_TRUE(pTheme->isFrameCaching());

    RIR::SmartPtr<Image> pLong = pTheme->getLongSeparator();
    EXPECT_EQ(10, pLong->getWidth());
    // With no short separator, the long one is returned, the same object.
    EXPECT_EQ(pLong.get(), pTheme->getShortSeparator().get()) << "short falls back to long";
    RIR::SmartPtr<Image> apSlider[3];
    pTheme->getSliderImages(&apSlider[0], &apSlider[1], &apSlider[2]);
    EXPECT_EQ(100, apSlider[1]->getWidth());
    EXPECT_EQ(25, apSlider[2]->getWidth());
    // Without a sliderrange line the track is unset, and null out-pointers are accepted.
    EXPECT_FALSE(pTheme->getSliderTrack(nullptr, nullptr));
    EXPECT_EQ(SS_EMPTYFULL, pTheme->getSliderStyle());
    RIR::SmartPtr<Image> pOff, pOn;
    pTheme->getRadioButtonImages(&pOff, &pOn);
    EXPECT_EQ(25, pOff->getWidth());
    EXPECT_EQ(35, pOn->getHeight());
    RIR::SmartPtr<Image> pAgain;
    // A null pointer for the on picture is allowed; the off picture comes back as the same object
    // both times.
    pTheme->getRadioButtonImages(&pAgain, nullptr);
    EXPECT_EQ(pOff.get(), pAgain.get()) << "made once and kept";
}

TEST_F(ThemeLoadTest, ErrorsOfTheFile)
{
    struct Case
    {
        const char* pszText;
        const char* pszMessage;
    };
    // Each case is a whole file and the exact message its load must fail with: commands and font
    // classes are reported lower-cased, slider style names keep their case, and font-block lines
    // count from 1, the comment line included.
    const Case cases[] = {
        {"buttonimage normal\n", "List index out of range : 2 (have 2)"},
        {"buttonimage up bn\n", "Hash key not found : \"up\""},
        {"frame middle img\n", "Hash key not found : \"middle\""},
        {"buttonstyle A\nBUTTONWIDTH 4\n", "Theme::load : Unknown command buttonwidth"},
        {"sliderstyle Wavy\n", "Unknown slider style 'Wavy'"},
        {"font F\nclass NoSuchClass x\n}\n", "Can't find factory for font class 'nosuchclass'"},
        {"font F {\nclass SimpleFont DiziDor::SystemFont\nBlink yes\n}\n",
         "Theme::loadFontSpec : Unknown command blink"},
        {"# top\nfont F {\nclass SimpleFont DiziDor::SystemFont\ntextcolor 1 2 3\n",
         "Theme::loadFontSpec : font 'F' (line 2) has no closing '}' before the end of the file"},
        {"font G\n{\ntextcolor 1 2 3\n}\n", "Theme::loadFontSpec : font 'G' is styled or closed "
                                            "before class or copy made it (line 3)"},
        {"font H {\n}\n", "Theme::loadFontSpec : font 'H' is styled or closed before class or "
                          "copy made it (line 2)"},
    };
    // Each case loads into a fresh call; a failed load leaves no theme for the next case.
    for (const Case& c : cases)
        EXPECT_EQ(c.pszMessage, failure([&] { load(c.pszText); })) << c.pszText;
}

TEST_F(ThemeLoadTest, FontBlocksMakeStyleAndStoreTheirFonts)
{
    // Three block forms: a brace on the font line, a brace on its own line, and class with
    // copysettings.
    RIR::SmartPtr<Theme> pTheme = load("font Base {\n"
                                       "  class SimpleFont DiziDor::SystemFont\n"
                                       "  textcolor 10 20 30\n"
                                       "  shadowcolor 40 50 60\n"
                                       "  shadowoffset 3\n"
                                       "  textalign bottom hcenter other\n"
                                       "  extralinespacing 4\n"
                                       "  drawshadow TRUE\n"
                                       "}\n"
                                       "font Copy\n"
                                       "{\n"
                                       "  copy Base\n"
                                       "  textalign middle\n"
                                       "  drawshadow yes\n"
                                       "}\n"
                                       "font Just {\n"
                                       "  class BitmapFont DiziDor::SystemFont\n"
                                       "  copysettings Base\n"
                                       "  textalign left justify\n"
                                       "}\n");
    RIR::SmartPtr<Font> pBase = pTheme->getFont("Base");
    EXPECT_EQ(Color(10, 20, 30, 255), pBase->getColor());
    EXPECT_EQ(Color(40, 50, 60, 255), pBase->getShadowColor());
    EXPECT_EQ(3, pBase->getShadowOffset());
    // "other" is not an alignment word and leaves the sum unchanged.
    EXPECT_EQ(0x14, pBase->getAlignment()) << "words add up; others add nothing";
    EXPECT_EQ(4, pBase->getLineSpacing());
    EXPECT_TRUE(pBase->getShadow());

    RIR::SmartPtr<Font> pCopy = pTheme->getFont("Copy");
    // copy takes the whole Base font, colour included.
    EXPECT_EQ(Color(10, 20, 30, 255), pCopy->getColor());
    EXPECT_EQ(0x24, pCopy->getAlignment());
    // "yes" turns the shadow off, even though the copy held Base's shadow.
    EXPECT_FALSE(pCopy->getShadow()) << "drawshadow wants true";
    EXPECT_EQ(0x14, pTheme->getFont("Base")->getAlignment()) << "the copy is a font of its own";

    RIR::SmartPtr<Font> pJust = pTheme->getFont("Just");
    // "left justify" add up to 7.
    EXPECT_EQ(7, pJust->getAlignment());
    // copysettings takes Base's settings onto a font of another class, line spacing 4 included.
    EXPECT_EQ(4, pJust->getLineSpacing());
    // A file with only known commands files no report.
    EXPECT_TRUE(m_pApp->m_reports.empty());
}

TEST_F(ThemeLoadTest, FontAndCursorLookUpsReportAndFallBack)
{
    RIR::SmartPtr<Theme> pTheme = load("defaultcursor cur\n"
                                       "cursor Hand img\n"
                                       "font Title {\nclass SimpleFont DiziDor::SystemFont\n"
                                       "textcolor 1 1 1\n}\n"
                                       "font Title.big {\nclass SimpleFont DiziDor::SystemFont\n"
                                       "textcolor 2 2 2\n}\n");
    RIR::SmartPtr<Font> pFirst = pTheme->getFont("Title");
    // Because each call returns a copy, changing the returned font never changes the theme.
    EXPECT_NE(pFirst.get(), pTheme->getFont("Title").get()) << "each look-up is a copy";
    EXPECT_EQ(Color(1, 1, 1, 255), pFirst->getColor());
    // With the suffix ".big", "Title" is looked up as "Title.big" first.
    pTheme->setFontSuffix(".big");
    EXPECT_EQ(Color(2, 2, 2, 255), pTheme->getFont("Title")->getColor());
    // A name with no suffixed font is still found as it stands.
    EXPECT_TRUE(pTheme->hasFont("System::DefaultFont")) << "the name alone still counts";

    // A missing font returns the default font rather than null, and files a report.
    RIR::SmartPtr<Font> pMissing = pTheme->getFont("Nowhere");
    ASSERT_TRUE(pMissing);
    EXPECT_EQ(16, pMissing->getLineHeight()) << "the default font stands in";
    EXPECT_FALSE(pTheme->hasFont("title")) << "font names keep their case";

    EXPECT_EQ(m_pApp->getImage("img").get(), pTheme->getCursor("HAND").get());
    // A missing cursor returns the default cursor and files a report.
    EXPECT_EQ(m_pApp->getImage("cur").get(), pTheme->getCursor("Arrow").get());
    // Only the two misses were reported; the lookups that found a name filed nothing.
    EXPECT_EQ((std::vector<std::string>{"[font] Nowhere", "[cursor] Arrow"}), m_pApp->m_reports);

    RIR::SmartPtr<Theme> pBare = new Theme();
    // The empty name asks for the default cursor, which a bare theme has none of.
    EXPECT_EQ(nullptr, pBare->getCursor("").get()) << "no default cursor: null, no report";
    EXPECT_EQ(nullptr, pBare->getCursor("gone").get());
    EXPECT_EQ("[cursor] gone", m_pApp->m_reports.back());
}

// ---- the application's side -------------------------------------------------------------------

// A control that notes its name in a shared list each time it restyles.
class RestyledControl : public Control
{
public:
    // The list is not owned; each test keeps it alive longer than its controls.
    RestyledControl(std::vector<std::string>* pTold, const char* pszName, int nZOrder)
        : Control(0, 0, nZOrder, true), m_pTold(pTold), m_sName(pszName)
    {
    }
    // Called when the theme changes; it only notes the name, so the list shows the order of the
    // calls.
    void refresh() override { m_pTold->push_back(m_sName); }
    std::vector<std::string>* m_pTold;
    std::string m_sName;
};

TEST_F(ThemeLoadTest, LoadThemeInstallsItsCursorAndRestylesTheStackOnlyOnSuccess)
{
    RIR::SmartPtr<Theme> pDefault = m_pApp->getTheme();
    ASSERT_TRUE(pDefault) << "init installs the built-in theme";
    EXPECT_TRUE(pDefault->hasFrameStyle("System::DefaultFrame"));

    std::vector<std::string> told;
    // Below and top are pushed onto the stack; the third mode is never pushed.
    GameMode* pBelow = new GameMode();
    GameMode* pTop = new GameMode();
    GameMode* pOffStack = new GameMode();
    m_pApp->pushMode(pBelow);
    m_pApp->pushMode(pTop);
    pBelow->addControl(new RestyledControl(&told, "below", 0));
    // Layer order: the lower z first; within a layer the control added last stands first.
    pTop->addControl(new RestyledControl(&told, "top z5", 5));
    pTop->addControl(new RestyledControl(&told, "top z1 first", 1));
    pTop->addControl(new RestyledControl(&told, "top z1 second", 1));
    // A control among the sprites only, out of the control layers as a disabled button is.
    pTop->addSprite(RIR::SmartPtr<Sprite>(new RestyledControl(&told, "top sprite only", 0)));
    pOffStack->addControl(new RestyledControl(&told, "off the stack", 0));
    // Clears the platform log, so the cursor calls below count only from here.
    clearLog();

    file("first.theme", "defaultcursor cur\nfont Only.First {\n"
                        "class SimpleFont DiziDor::SystemFont\n}\n");
    // A good file replaces the theme, installs its default cursor and refreshes each pushed mode.
    m_pApp->loadTheme("first.theme");
    // The top mode refreshes first, then the mode below; the sprite-only control and the unpushed
    // mode are missed.
    EXPECT_EQ((std::vector<std::string>{"top z1 second", "top z1 first", "top z5", "below"}), told);
    EXPECT_EQ(1, m_pPlatform->getLog()->countCalls("video.setCursorImage(image)"));
    RIR::SmartPtr<Theme> pFirst = m_pApp->getTheme();
    EXPECT_NE(pDefault.get(), pFirst.get());
    EXPECT_TRUE(pFirst->hasFont("Only.First"));

    file("broken.theme", "nonsense\n");
    EXPECT_EQ("Theme::load : Unknown command nonsense",
              failure([&] { m_pApp->loadTheme("broken.theme"); }));
    EXPECT_EQ(pFirst.get(), m_pApp->getTheme().get()) << "a failed load changes nothing";
    // The failed load refreshed no control.
    EXPECT_EQ(4u, told.size());

    file("second.theme", "buttonstyle Two\n");
    m_pApp->loadTheme("second.theme");
    RIR::SmartPtr<Theme> pSecond = m_pApp->getTheme();
    EXPECT_FALSE(pSecond->hasFont("Only.First")) << "themes never merge";
    EXPECT_TRUE(pSecond->hasButtonStyle("two"));
    // The second file has no default cursor, so the cursor is set to null.
    EXPECT_EQ(1, m_pPlatform->getLog()->countCalls("video.setCursorImage(null)"));

    clearLog();
    // Setting the theme that is already installed still installs its cursor again.
    m_pApp->setTheme(pSecond);
    EXPECT_EQ(1, m_pPlatform->getLog()->countCalls("video.setCursorImage")) << "re-installed";
    // The test deletes the mode it never pushed.
    delete pOffStack;
}

TEST_F(ThemeLoadTest, ModeLookUpsAndFitFont)
{
    file("fit.theme", "font Sheet {\nclass SimpleFont DiziDor::SystemFont\n}\n");
    m_pApp->loadTheme("fit.theme");
    // A mode built here, without being pushed, still reads from the application's theme.
    GameMode mode;
    EXPECT_EQ(16, mode.getFont("Sheet")->getLineHeight());
    // The theme from fit.theme has no default cursor, so the empty name gives null.
    EXPECT_EQ(nullptr, mode.getCursor("").get());
    mode.getFont("Missing");
    EXPECT_EQ("[font] Missing", m_pApp->m_reports.back());

    // A font without sizes comes back as a copy of the theme font, the text not wrapped.
    RIR::String sWrapped("untouched");
    // Sheet is read with no sizes, so the asked 50 by 50 changes nothing.
    RIR::SmartPtr<Font> pFit = mode.fitFont("Sheet", 50, 50, "A long text", &sWrapped);
    ASSERT_TRUE(pFit);
    EXPECT_STREQ("untouched", sWrapped.c_str());
}
