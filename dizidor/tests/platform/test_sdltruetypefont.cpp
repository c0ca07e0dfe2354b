// TrueType fonts on SDL_ttf: the factory's cache (one miss then hits on a shared face, style
// keys, eviction), measuring across line breaks, drawing, the point-size parameter, SDL_ttf's use
// count and faces that cannot be opened; text of any length and any bytes, drawn as far as it
// reaches the picture.
#include "platform/sdl/sdlttffactory.h"

#include "platform/sdl/sdlplatform.h"
#include "platform/sdl/sdltruetypefont.h"
#include "platform/sdl/ttftext.h"
#include "dejavuface.h"
#include "sdlimagetestenv.h"

#include "gfx/fontfactorytable.h"
#include "platform/sdl/sdlimage.h"
#include "testkit/memimageenv.h"
#include "testkit/memimagefactory.h"

#include <SDL_ttf.h>

#include "rir2/exception.h"
#include "rir2/list_impl.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <string>
#include <vector>

namespace
{

template <class E, class F> std::string messageOf(F f)
{
    try
    {
        f();
    }
    catch (const E& e)
    {
        return e.getMessage();
    }
    return "<nothing raised>";
}

RIR::List<RIR::String> args(std::initializer_list<const char*> words)
{
    RIR::List<RIR::String> lArgs;
    for (const char* pszWord : words)
        lArgs.append(pszWord);
    return lArgs;
}

class TrueTypeTest : public ::testing::Test
{
protected:
    TrueTypeTest() : m_env(&m_factory), m_pFactory(new SDLTTFFactory())
    {
        const std::vector<char> abFace = readDejaVuSans();
        if (abFace.empty())
            ADD_FAILURE() << "DejaVuSans.ttf not found: run scripts/deps.sh";
        else
            m_env.addResource("fonts/sans.ttf", abFace.data(), (int)abFace.size());
        m_env.addText("notaface.ttf", "these bytes are no TrueType face");
        m_nHits = SDLTTFFactory::getCacheHits();
        m_nMisses = SDLTTFFactory::getCacheMisses();
    }
    ~TrueTypeTest() override { m_pFactory->clearCache(); }

    int hits() const { return SDLTTFFactory::getCacheHits() - m_nHits; }
    int misses() const { return SDLTTFFactory::getCacheMisses() - m_nMisses; }

    static SDLTrueTypeFont* asTTF(const RIR::SmartPtr<Font>& pFont)
    {
        return dynamic_cast<SDLTrueTypeFont*>(pFont.get());
    }

    TestSDLImageFactory m_factory;
    MemImageEnvironment m_env;
    RIR::SmartPtr<SDLTTFFactory> m_pFactory;
    int m_nHits;
    int m_nMisses;
};

} // namespace

TEST_F(TrueTypeTest, OneMissThenHitsOnASharedFace)
{
    RIR::SmartPtr<Font> pFirst = m_pFactory->createFont(args({"fonts/sans.ttf", "14"}));
    EXPECT_EQ(1, misses());
    EXPECT_EQ(0, hits());
    RIR::SmartPtr<Font> pSecond = m_pFactory->createFont(args({"fonts/sans.ttf", "14"}));
    EXPECT_EQ(1, misses());
    EXPECT_EQ(1, hits());

    ASSERT_TRUE(asTTF(pFirst) && asTTF(pSecond));
    EXPECT_NE(pFirst.get(), pSecond.get()) << "each request gets a font of its own";
    EXPECT_EQ(asTTF(pFirst)->getData().get(), asTTF(pSecond)->getData().get());
    EXPECT_EQ(14, asTTF(pFirst)->getPointSize());
    EXPECT_TRUE(m_pFactory->isCached("fonts/sans.ttf::14"));

    // A fresh clone: the default style, the factory and its arguments.
    pFirst->setColor(Color(1, 2, 3, 255));
    EXPECT_EQ(Color(255, 255, 255, 255), pSecond->getColor());
    EXPECT_EQ(m_pFactory.get(), pSecond->getFactory().get());
    EXPECT_EQ(2, pSecond->getFactoryArgs().getLength());
    EXPECT_GT(pSecond->getLineHeight(), 10);
    EXPECT_TRUE(pSecond->hasGlyph('\x01'));
}

TEST_F(TrueTypeTest, SizesAndStylesOfAFaceShareOneReadOfItsFile)
{
    RIR::SmartPtr<Font> pSmall = m_pFactory->createFont(args({"fonts/sans.ttf", "14"}));
    RIR::SmartPtr<Font> pBold = m_pFactory->createFont(args({"fonts/sans.ttf", "20", "bold"}));
    ASSERT_NE(asTTF(pSmall)->getData().get(), asTTF(pBold)->getData().get()) << "two faces";
    EXPECT_EQ(asTTF(pSmall)->getData()->m_pResource.get(),
              asTTF(pBold)->getData()->m_pResource.get());
    EXPECT_TRUE(m_pFactory->isFaceFileKept("fonts/sans.ttf"));

    // The file goes once no face reads it: its fonts evicted from the cache and released.
    const std::vector<char> abFace = readDejaVuSans();
    m_env.addResource("fonts/copy.ttf", abFace.data(), (int)abFace.size());
    RIR::SmartPtr<Font> pCopy = m_pFactory->createFont(args({"fonts/copy.ttf", "12"}));
    EXPECT_NE(asTTF(pCopy)->getData()->m_pResource.get(),
              asTTF(pSmall)->getData()->m_pResource.get());
    pCopy = nullptr;
    for (int nSize = 30; nSize < 30 + TTF_CACHE_LIMIT; ++nSize)
        m_pFactory->createFont(args({"fonts/sans.ttf", std::to_string(nSize).c_str()}));
    EXPECT_FALSE(m_pFactory->isFaceFileKept("fonts/copy.ttf"));
    EXPECT_TRUE(m_pFactory->isFaceFileKept("fonts/sans.ttf"));
    // A file whose bytes are no face is not kept.
    EXPECT_THROW(m_pFactory->createFont(args({"notaface.ttf", "12"})), RIR::ResourceException);
    EXPECT_FALSE(m_pFactory->isFaceFileKept("notaface.ttf"));
}

TEST_F(TrueTypeTest, StyleWordsMakeTheKeyAndOrTheirBits)
{
    struct Case
    {
        std::vector<const char*> words;
        const char* pszKey;
        int nStyle;
    };
    const std::vector<Case> cases = {
        {{"fonts/sans.ttf", "12"}, "fonts/sans.ttf::12", 0},
        {{"fonts/sans.ttf", "12", "Bold"}, "fonts/sans.ttf::12::bold", 1},
        {{"fonts/sans.ttf", "12", "bold", "bold"}, "fonts/sans.ttf::12::bold::bold", 1},
        {{"fonts/sans.ttf", "12", "ITALIC", "bold"}, "fonts/sans.ttf::12::italic::bold", 3},
        {{"fonts/sans.ttf", "12", "underline", "shiny"}, "fonts/sans.ttf::12::underline::shiny", 4},
    };
    for (const Case& c : cases)
    {
        RIR::List<RIR::String> lArgs;
        for (const char* pszWord : c.words)
            lArgs.append(pszWord);
        EXPECT_EQ(c.nStyle, SDLTTFFactory::getStyleBits(lArgs)) << c.pszKey;
        RIR::SmartPtr<Font> pFont = m_pFactory->createFont(lArgs);
        EXPECT_TRUE(m_pFactory->isCached(c.pszKey)) << c.pszKey;
        EXPECT_EQ(c.nStyle, TTF_GetFontStyle(asTTF(pFont)->getData()->m_pFont)) << c.pszKey;
        EXPECT_EQ(0, asTTF(pFont)->getStyle()) << "the style field is not set by loading";
    }
    // Case only changes nothing: the key is lower-cased.
    m_pFactory->createFont(args({"fonts/sans.ttf", "12", "BOLD"}));
    EXPECT_EQ(1, hits());
    EXPECT_EQ(5, misses());
}

TEST_F(TrueTypeTest, TheSixteenthFaceEvictsTheLeastRecentlyUsed)
{
    for (int nSize = 8; nSize < 8 + TTF_CACHE_LIMIT; ++nSize)
        m_pFactory->createFont(args({"fonts/sans.ttf", std::to_string(nSize).c_str()}));
    EXPECT_EQ(15, m_pFactory->getUseOrder().getLength());
    // A hit makes size 8 the most recently used: size 9 goes when the 16th comes.
    RIR::SmartPtr<Font> pKept = m_pFactory->createFont(args({"fonts/sans.ttf", "8"}));
    RIR::SmartPtr<Font> pEarly = m_pFactory->createFont(args({"fonts/sans.ttf", "9"}));
    EXPECT_EQ(2, hits());
    const int nUsers = SDLTTFData::getUseCount();
    m_pFactory->createFont(args({"fonts/sans.ttf", "30"}));
    EXPECT_EQ(15, m_pFactory->getUseOrder().getLength());
    EXPECT_TRUE(m_pFactory->isCached("fonts/sans.ttf::8"));
    EXPECT_FALSE(m_pFactory->isCached("fonts/sans.ttf::10"));
    EXPECT_TRUE(m_pFactory->isCached("fonts/sans.ttf::30"));
    EXPECT_EQ(nUsers, SDLTTFData::getUseCount()) << "one face opened, one closed";
    EXPECT_STREQ("fonts/sans.ttf::30", m_pFactory->getUseOrder().getLast().c_str());
    // A font handed out before keeps its face alive after eviction.
    EXPECT_GT(pEarly->getTextWidth("still here"), 0);
}

TEST_F(TrueTypeTest, MeasuresTheWidestPieceBetweenLineBreaks)
{
    RIR::SmartPtr<Font> pFont = m_pFactory->createFont(args({"fonts/sans.ttf", "16"}));
    const int nShort = pFont->getTextWidth("ab");
    const int nLong = pFont->getTextWidth("abcdef");
    EXPECT_GT(nLong, nShort);
    EXPECT_EQ(0, pFont->getTextWidth(""));
    EXPECT_EQ(0, pFont->getTextWidth("\n"));
    EXPECT_EQ(nShort, pFont->getTextWidth("ab\n"));
    EXPECT_EQ(nLong, pFont->getTextWidth("ab\nabcdef\nab"));
    EXPECT_EQ(nLong, pFont->getTextWidth("abcdef\n\nab\n"));
    EXPECT_GT(pFont->getTextWidth("\xC3\x91"), 0) << "UTF-8";
}

TEST_F(TrueTypeTest, AWidthUpToALimitIsTheWidthOrTheLimitWhicheverIsLess)
{
    // Measuring stops once a line reaches the limit: the answer must still be the whole text's
    // width when that is less, whichever line is the widest and however long the lines are.
    RIR::SmartPtr<Font> pFont = m_pFactory->createFont(args({"fonts/sans.ttf", "16"}));
    std::string sLong;
    for (int i = 0; i < 40; ++i)
        sLong += "word\xC3\xA9s ";
    const std::string asTexts[] = {
        "", "\n", "ab", "ab\nabcdef\nab", "abcdef\nab\n", "a\nb\n" + sLong, sLong + "\nab",
    };
    for (const std::string& sText : asTexts)
    {
        const int w = pFont->getTextWidth(sText.c_str());
        for (int nLimit : {INT_MIN, -7, 0, 1, w / 2, w - 1, w, w + 1, INT_MAX})
        {
            EXPECT_EQ(std::min(w, nLimit), pFont->getTextWidthUpTo(sText.c_str(), nLimit))
                << "limit " << nLimit << ": " << sText;
            EXPECT_EQ(w > nLimit, pFont->isWiderThan(sText.c_str(), nLimit))
                << "width " << nLimit << ": " << sText;
        }
    }
    EXPECT_EQ(0, pFont->getTextWidthUpTo(nullptr, 10));
}

TEST_F(TrueTypeTest, AFaceRemembersWidthsOnlyOfTheBytesItMeasured)
{
    // The face keeps the widths of the pieces it measured. Texts that start alike and differ in
    // length or in one byte, and more of them than it keeps, measured in one order and again in
    // another, must each give what SDL_ttf gives for them, whatever was measured before.
    RIR::SmartPtr<Font> pFont = m_pFactory->createFont(args({"fonts/sans.ttf", "16"}));
    SDLTrueTypeFont* pTTF = asTTF(pFont);
    ASSERT_TRUE(pTTF && pTTF->getData());
    std::vector<std::string> asTexts;
    std::string sGrowing;
    // Up to a piece's length: a longer text is measured piece by piece.
    for (int i = 0; i < TtfPieces::TTF_PIECE_CHARS; ++i)
    {
        sGrowing += (char)('a' + i % 26);
        asTexts.push_back(sGrowing);
        asTexts.push_back(sGrowing.substr(0, sGrowing.size() - 1) + "W");
    }
    asTexts.push_back(std::string(127, 'W') + "\xC3\x91");
    const auto sdlWidth = [&](const std::string& sText)
    {
        int w = 0;
        int h = 0;
        TTF_SizeUTF8(pTTF->getData()->m_pFont, sText.c_str(), &w, &h);
        return w;
    };
    for (int nPass = 0; nPass < 2; ++nPass)
        for (size_t i = 0; i < asTexts.size(); ++i)
        {
            const std::string& sText = asTexts[nPass == 0 ? i : asTexts.size() - 1 - i];
            EXPECT_EQ(sdlWidth(sText), pFont->getTextWidth(sText.c_str()))
                << "pass " << nPass << ": " << sText;
        }
}

TEST_F(TrueTypeTest, DrawsTheShadowThenTheText)
{
    RIR::SmartPtr<Font> pFont = m_pFactory->createFont(args({"fonts/sans.ttf", "20"}));
    pFont->setColor(Color(255, 0, 0, 255));
    pFont->setShadowColor(Color(0, 0, 255, 255));
    pFont->setShadowOffset(3);
    RIR::SmartPtr<Image> pTarget(m_factory.createBlank(60, 40, true));
    pFont->drawString(pTarget, 5, 5, "I");
    pFont->drawString(pTarget, 5, 5, "");
    int nRed = 0;
    int nBlue = 0;
    int nMinRedX = 100;
    int nMinBlueX = 100;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 60; ++x)
        {
            const Color c = pTarget->getPixelAt(x, y);
            if (c.a < 200)
                continue;
            if (c.r > 200 && c.b < 50)
            {
                ++nRed;
                nMinRedX = std::min(nMinRedX, x);
            }
            if (c.b > 200 && c.r < 50)
            {
                ++nBlue;
                nMinBlueX = std::min(nMinBlueX, x);
            }
        }
    EXPECT_GT(nRed, 10);
    EXPECT_GT(nBlue, 3) << "the shadow shows beside the text";
    EXPECT_EQ(nMinRedX + 3, nMinBlueX);
}

TEST_F(TrueTypeTest, AShadowedLineIsItsShadowThenItsTextEachDrawnAlone)
{
    // A shadowed line renders each piece once and recolours it for the text: the picture must be
    // the one of the shadow drawn alone in its colour and then the text drawn alone in its own,
    // wherever the two overlap, across pieces that meet, halves of wide pieces, lines of which
    // only the shadow shows and lines far left of the picture.
    struct Case
    {
        int nPoints;
        int nOffset;
        int x;
        int y;
        std::string sText;
    };
    std::string sMixed;
    for (int i = 0; i < 40; ++i)
        sMixed += "Wave j\u00e9f, ";
    const Case cases[] = {
        {20, 3, 5, 5, "I"},
        {16, -2, 4, 6, sMixed},
        {16, 1, -1500, 3, sMixed},
        {16, 0, 2, 2, sMixed},
        {20, 3, 10, -23, sMixed},
        {20, -3, 10, 60, sMixed},
        {180, 2, -30, -40, std::string(40, 'W')},
    };
    const Color text(230, 40, 10, 255);
    const Color shadow(20, 60, 240, 128);
    for (const Case& c : cases)
    {
        RIR::SmartPtr<Font> pFont =
            m_pFactory->createFont(args({"fonts/sans.ttf", std::to_string(c.nPoints).c_str()}));
        pFont->setColor(text);
        pFont->setShadowColor(shadow);
        pFont->setShadowOffset(c.nOffset);
        RIR::SmartPtr<Image> pShadowed(m_factory.createBlank(400, 80, true));
        pFont->drawString(pShadowed, c.x, c.y, c.sText.c_str());

        RIR::SmartPtr<Image> pAlone(m_factory.createBlank(400, 80, true));
        pFont->setShadow(false);
        pFont->setColor(shadow);
        pFont->drawString(pAlone, c.x + c.nOffset, c.y + c.nOffset, c.sText.c_str());
        pFont->setColor(text);
        pFont->drawString(pAlone, c.x, c.y, c.sText.c_str());

        int nDiffering = 0;
        int nShown = 0;
        for (int j = 0; j < 80; ++j)
            for (int i = 0; i < 400; ++i)
            {
                nDiffering += pShadowed->getPixelAt(i, j) == pAlone->getPixelAt(i, j) ? 0 : 1;
                nShown += pAlone->getPixelAt(i, j).a > 0 ? 1 : 0;
            }
        EXPECT_EQ(0, nDiffering) << c.nPoints << " points, offset " << c.nOffset << " at " << c.x
                                 << ", " << c.y;
        EXPECT_GT(nShown, 0) << c.nPoints << " points, offset " << c.nOffset << " at " << c.x
                             << ", " << c.y;
    }
}

TEST_F(TrueTypeTest, ALineLandsAsItsBlendedRenderingBlittedThere)
{
    // A line is rendered as coverage and composed in its colours on a picture with alpha, and
    // rendered blended and blitted on one without: either way each pixel must be the one that
    // blitting SDL_ttf's blended rendering of the line (the shadow's, then the text's) gives,
    // over a background that is partly clear and partly translucent, wherever the line is cut
    // by an edge, on both back-ends, and on a picture whose stored pixels must grow to hold it.
    struct Case
    {
        int nPoints;
        int nShadow; // the offset, 0 for none
        int x;
        int y;
        const char* pszText;
    };
    const Case cases[] = {
        {20, 0, 5, 5, "Wave j\u00e9f, \u0416\u00df W"},
        {16, 2, 4, 6, "Wave j\u00e9f, \u0416\u00df W"},
        {16, -3, -9, -6, "Wave j\u00e9f, \u0416\u00df W"},
        {20, 1, 80, 30, "Wave j\u00e9f, \u0416\u00df W"},
        {48, 0, -20, 10, "gjWy"},
    };
    TTF_Font* pFaces[64] = {};
    const std::vector<char> abFace = readDejaVuSans();
    ASSERT_FALSE(abFace.empty());
    MemImageFactory memFactory;
    const Color text(230, 40, 10, 255);
    const Color shadow(20, 60, 240, 128);
    for (int nTarget = 0; nTarget < 4; ++nTarget)
    {
        // SDL with alpha, the test kit's with alpha, the same with a part of its canvas stored,
        // SDL without alpha.
        ImageFactory& factory =
            nTarget == 0 || nTarget == 3 ? static_cast<ImageFactory&>(m_factory) : memFactory;
        const bool bAlpha = nTarget != 3;
        const auto prepare = [&]()
        {
            RIR::SmartPtr<Image> pImage(factory.createBlank(120, 50, bAlpha));
            if (nTarget == 2)
                pImage->setStoredArea(30, 10, 40, 20);
            for (int y = 0; y < 50; ++y)
                for (int x = 0; x < 120; ++x)
                    if (x % 30 >= 10)
                        pImage->setPixelAt(x, y, Color(30 + x, 200 - y, 90, 40 + x));
            return pImage;
        };
        for (const Case& c : cases)
        {
            RIR::SmartPtr<Font> pFont =
                m_pFactory->createFont(args({"fonts/sans.ttf", std::to_string(c.nPoints).c_str()}));
            pFont->setColor(text);
            pFont->setShadow(c.nShadow != 0);
            pFont->setShadowColor(shadow);
            pFont->setShadowOffset(c.nShadow);
            RIR::SmartPtr<Image> pDrawn = prepare();
            pFont->drawString(pDrawn, c.x, c.y, c.pszText);

            if (!pFaces[c.nPoints])
                pFaces[c.nPoints] = TTF_OpenFontRW(
                    SDL_RWFromConstMem(abFace.data(), (int)abFace.size()), 1, c.nPoints);
            ASSERT_TRUE(pFaces[c.nPoints]);
            RIR::SmartPtr<Image> pExpected = prepare();
            const auto blitBlended = [&](const Color& color, int x, int y)
            {
                const SDL_Color sdlColor = {color.r, color.g, color.b, 0};
                RIR::SmartPtr<Image> pLine =
                    new SDLImage(TTF_RenderUTF8_Blended(pFaces[c.nPoints], c.pszText, sdlColor));
                pExpected->blit(pLine.get(), x, y);
            };
            if (c.nShadow != 0)
                blitBlended(shadow, c.x + c.nShadow, c.y + c.nShadow);
            blitBlended(text, c.x, c.y);

            RIR::SmartPtr<Image> pBackground = prepare();
            int nDiffering = 0;
            int nInk = 0;
            for (int y = 0; y < 50; ++y)
                for (int x = 0; x < 120; ++x)
                {
                    const Color drawn = pDrawn->getPixelAt(x, y);
                    nDiffering += drawn == pExpected->getPixelAt(x, y) ? 0 : 1;
                    nInk += drawn == pBackground->getPixelAt(x, y) ? 0 : 1;
                }
            EXPECT_EQ(0, nDiffering)
                << "target " << nTarget << ", " << c.nPoints << " points, shadow " << c.nShadow
                << " at " << c.x << ", " << c.y;
            EXPECT_GT(nInk, 20) << "target " << nTarget << ", " << c.nPoints << " points at " << c.x
                                << ", " << c.y;
        }
    }
    for (TTF_Font* pFace : pFaces)
        if (pFace)
            TTF_CloseFont(pFace);
}

TEST_F(TrueTypeTest, PointSizeIsParameterZero)
{
    RIR::List<RIR::String> lArgs = args({"fonts/sans.ttf", "14", "bold"});
    EXPECT_EQ(14, m_pFactory->getIntParam(lArgs, 0));
    EXPECT_EQ(-1, m_pFactory->getIntParam(lArgs, 1));
    EXPECT_TRUE(m_pFactory->setIntParam(lArgs, 0, 12));
    EXPECT_STREQ("12", lArgs.get(1).c_str());
    EXPECT_FALSE(m_pFactory->setIntParam(lArgs, 1, 99));
    EXPECT_EQ(3, lArgs.getLength());
    EXPECT_STREQ("14", args({"fonts/sans.ttf", "14"}).get(1).c_str());
    EXPECT_FALSE(m_pFactory->setStringParam(lArgs, 0, "x"));

    // A variant made through the parameter, the way text is fitted into a box.
    RIR::SmartPtr<Font> pFont = m_pFactory->createFont(lArgs);
    EXPECT_EQ(12, asTTF(pFont)->getPointSize());
    EXPECT_EQ("List index out of range : 1 (have 1)",
              messageOf<RIR::FatalErrorException>(
                  [&] { m_pFactory->createFont(args({"fonts/sans.ttf"})); }));
}

TEST_F(TrueTypeTest, AFaceThatCannotBeOpenedFailsAtLoad)
{
    const int nUsers = SDLTTFData::getUseCount();
    const std::string sBad = messageOf<RIR::ResourceException>(
        [&] {
            m_pFactory->createFont(args({"notaface.ttf", "12"}));
        });
    EXPECT_NE(std::string::npos, sBad.find("Can't open font 'notaface.ttf' at 12 points")) << sBad;
    EXPECT_FALSE(m_pFactory->isCached("notaface.ttf::12"));
    const std::string sZero = messageOf<RIR::ResourceException>(
        [&] {
            m_pFactory->createFont(args({"fonts/sans.ttf", "big"}));
        });
    EXPECT_NE(std::string::npos, sZero.find("at 0 points")) << sZero;
    const std::string sMissing = messageOf<RIR::ResourceException>(
        [&] {
            m_pFactory->createFont(args({"fonts/none.ttf", "12"}));
        });
    EXPECT_NE(std::string::npos, sMissing.find("fonts/none.ttf")) << sMissing;
    EXPECT_EQ(nUsers, SDLTTFData::getUseCount()) << "failed opens leave nothing behind";

    // A font whose load failed keeps what it had.
    SDLTrueTypeFont font;
    font.load("fonts/sans.ttf", 10, 0);
    RIR::SmartPtr<SDLTTFData> pData = font.getData();
    EXPECT_THROW(font.load("notaface.ttf", 10, 0), RIR::ResourceException);
    EXPECT_EQ(pData.get(), font.getData().get());
    EXPECT_EQ(10, font.getPointSize());
}

TEST_F(TrueTypeTest, SDLTTFRunsWhileFacesLive)
{
    m_pFactory->clearCache();
    ASSERT_EQ(0, SDLTTFData::getUseCount());
    EXPECT_FALSE(TTF_WasInit());
    {
        RIR::SmartPtr<Font> pFont = m_pFactory->createFont(args({"fonts/sans.ttf", "11"}));
        EXPECT_TRUE(TTF_WasInit());
        EXPECT_EQ(1, SDLTTFData::getUseCount());
        RIR::SmartPtr<Font> pClone = pFont->clone();
        m_pFactory->clearCache();
        EXPECT_EQ(1, SDLTTFData::getUseCount()) << "clones keep the face";
    }
    EXPECT_EQ(0, SDLTTFData::getUseCount());
    EXPECT_FALSE(TTF_WasInit());
}

TEST_F(TrueTypeTest, ThePlatformRegistersTheTrueTypeClass)
{
    RIR::SmartPtr<FontFactory> pRegistered;
    {
        SDLPlatform platform;
        pRegistered = FontFactoryTable::findFactory("truetype");
        ASSERT_NE(nullptr, dynamic_cast<SDLTTFFactory*>(pRegistered.get()));
        RIR::SmartPtr<Font> pFont =
            FontFactoryTable::createFont("TrueType", args({"fonts/sans.ttf", "13"}));
        EXPECT_EQ(pRegistered.get(), pFont->getFactory().get());
    }
    EXPECT_FALSE(FontFactoryTable::findFactory("truetype")) << "gone with the platform";
    EXPECT_FALSE(dynamic_cast<SDLTTFFactory*>(pRegistered.get())->isCached("fonts/sans.ttf::13"));
}

TEST(TtfCleanText, KeepsCleanTextAndReplacesWhatSDLTTFWouldMisread)
{
    const std::string REPL = "\xEF\xBF\xBD";
    struct Case
    {
        std::string sIn;
        std::string sOut;
    } const cases[] = {
        {"plain ascii", "plain ascii"},
        {"\xC3\x91" "and\xC3\xBA \xE6\xBC\xA2", "\xC3\x91" "and\xC3\xBA \xE6\xBC\xA2"},
        // A sequence cut by the end of the text: SDL_ttf would read past it.
        {"ab\xF0", "ab" + REPL},
        {"ab\xE6\xBC", "ab" + REPL + REPL},
        {"\xC3", REPL},
        // Stray continuation bytes, bytes that start nothing, overlong forms, surrogate halves.
        {"\x80x\xBF", REPL + "x" + REPL},
        {"\xC0\xAF\xFF", REPL + REPL + REPL},
        {"\xE0\x80\xAF", REPL + REPL + REPL},
        {"\xED\xA0\x80", REPL + REPL + REPL},
        // Beyond U+FFFF: one replacement for the whole character.
        {"a\xF0\x9F\x98\x80" "b", "a" + REPL + "b"},
        {"\xF4\x8F\xBF\xBF", REPL},
        // The edges of the ranges a lead byte's second byte may take, inside and outside.
        {"\xC2\x80\xDF\xBF", "\xC2\x80\xDF\xBF"},
        {"\xE0\xA0\x80\xED\x9F\xBF\xEE\x80\x80\xEF\xBF\xBF",
         "\xE0\xA0\x80\xED\x9F\xBF\xEE\x80\x80\xEF\xBF\xBF"},
        {"\xE0\x9F\xBF", REPL + REPL + REPL},
        {"\xF0\x8F\xBF\xBF", REPL + REPL + REPL + REPL},
        {"\xF4\x90\x80\x80", REPL + REPL + REPL + REPL},
        {"\xF5\x80\xC1\xBF", REPL + REPL + REPL + REPL},
        {"\xE6\xBCx", REPL + REPL + "x"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.sOut, ttfCleanText(c.sIn.data(), (int)c.sIn.size()).c_str()) << c.sIn;
}

TEST(TtfCleanText, PiecesOfAnyTextAreThoseOfItsCleanForm)
{
    // Pieces are cleaned one at a time: they must fall where pieces of the cleaned text fall
    // (every 128 characters), also where a sequence or a replacement meets a piece's end.
    const std::string s127(127, 'a');
    const std::string cases[] = {
        "",
        std::string(128, 'a'),
        s127 + "\xC3\x91" + std::string(200, 'b'),
        s127 + "\xF0\x9F\x98\x80" + "tail",
        s127 + "\xE6\xBC" + "x",
        std::string(300, '\xFF'),
        std::string(129, 'a') + "\x80",
    };
    for (const std::string& sIn : cases)
    {
        const RIR::String sClean = ttfCleanText(sIn.data(), (int)sIn.size());
        // The pieces of the clean text: a new piece at every 128th character's lead byte.
        std::vector<std::string> asExpected;
        int nChars = 0;
        for (int i = 0; i < sClean.length(); ++i)
        {
            const bool bLead = ((unsigned char)sClean.c_str()[i] & 0xC0) != 0x80;
            if (bLead && nChars++ % TtfPieces::TTF_PIECE_CHARS == 0)
                asExpected.emplace_back();
            asExpected.back() += sClean.c_str()[i];
        }
        std::vector<std::string> asPieces;
        TtfPieces pieces(sIn.data(), (int)sIn.size());
        int nBytes = 0;
        while (const char* pszPiece = pieces.next(&nBytes))
        {
            EXPECT_EQ(std::strlen(pszPiece), (size_t)nBytes) << "terminated at its length";
            asPieces.emplace_back(pszPiece, (size_t)nBytes);
        }
        EXPECT_EQ(asExpected, asPieces) << sIn;
    }
}

TEST_F(TrueTypeTest, AnyLineDrawsWhatFitsItsPicture)
{
    RIR::SmartPtr<Font> pFont = m_pFactory->createFont(args({"fonts/sans.ttf", "16"}));
    pFont->setShadow(false);
    auto picture = [&](int x, int y, const std::string& sText)
    {
        RIR::SmartPtr<Image> pTarget(m_factory.createBlank(120, 30, true));
        pFont->drawString(pTarget, x, y, sText.c_str());
        std::string sPixels;
        for (int j = 0; j < 30; ++j)
            for (int i = 0; i < 120; ++i)
                sPixels += (char)pTarget->getPixelAt(i, j).a;
        return sPixels;
    };
    const std::string sBlank = picture(0, 0, "");
    const std::string sWs(100000, 'W');
    // What shows of a line of 100000 characters is what shows of its start.
    EXPECT_EQ(picture(0, 2, std::string(20, 'W')), picture(0, 2, sWs));
    EXPECT_NE(sBlank, picture(0, 2, sWs));
    // Far left of the picture: its end shows when it ends inside, nothing when it ends before.
    const int nWidth = pFont->getTextWidth(sWs.c_str());
    EXPECT_NE(sBlank, picture(120 - nWidth, 2, sWs));
    EXPECT_EQ(sBlank, picture(-nWidth, 2, sWs));
    // Lines wholly above, below or right of the picture, and text without width, draw nothing.
    EXPECT_EQ(sBlank, picture(0, 30, sWs));
    EXPECT_EQ(sBlank, picture(0, -pFont->getLineHeight(), sWs));
    EXPECT_EQ(sBlank, picture(120, 0, sWs));
    std::string sZeroWidth;
    for (int i = 0; i < 1000; ++i)
        sZeroWidth += "\xE2\x80\x8B"; // U+200B, no advance
    EXPECT_EQ(0, pFont->getTextWidth(sZeroWidth.c_str()));
    EXPECT_EQ(sBlank, picture(0, 0, sZeroWidth));
    // Bytes that are no UTF-8 show as replacement characters, measured as they are drawn.
    EXPECT_EQ(pFont->getTextWidth("ab\xEF\xBF\xBD"), pFont->getTextWidth("ab\xF0"));
    EXPECT_NE(sBlank, picture(0, 0, "ab\xF0"));

    // A long line measures as its pieces are drawn: its last pixel lies where its width ends.
    RIR::SmartPtr<Image> pWide(m_factory.createBlank(3000, 30, true));
    const std::string sLine(300, 'x');
    const int nLine = pFont->getTextWidth(sLine.c_str());
    ASSERT_LT(nLine, 3000);
    pFont->drawString(pWide, 0, 0, sLine.c_str());
    int nLastColumn = -1;
    for (int i = 0; i < 3000; ++i)
        for (int j = 0; j < 30; ++j)
            if (pWide->getPixelAt(i, j).a > 0)
                nLastColumn = i;
    EXPECT_NEAR(nLine - 1, nLastColumn, 2);
}

TEST_F(TrueTypeTest, ANarrowPictureShowsWhatAWideOneShowsThere)
{
    // A line drawn into a narrow picture is rendered only as far as it can show there; the
    // pixels must be those of the whole line drawn into a wide picture, at every size, with
    // glyphs that reach back before their pen (j, f, combining accents) and pieces of every kind.
    struct Case
    {
        int nPoints;
        int x;
        std::string sText;
    };
    std::string sAccents;
    for (int i = 0; i < 60; ++i)
        sAccents += "e\xCC\x81j\xC3\xA9" "f ";
    const Case cases[] = {
        {16, 0, std::string(300, 'W')},
        {16, 3, "The quick brown fox jumps over the lazy dog, again and again and again."},
        {40, -37, sAccents},
        {40, 90, "jjjjffff\xC6\x92\xC6\x92 VAVAVA To Ty Yo " + std::string(200, 'j')},
        {12, 119, std::string(500, 'f')},
        {16, -2000, std::string(400, 'W') + "\xEF\xBF\xBD\xF0 tail"},
    };
    const int nNarrow = 120;
    const int nWide = 8000;
    const int nHigh = 60;
    for (const Case& c : cases)
    {
        RIR::SmartPtr<Font> pFont =
            m_pFactory->createFont(args({"fonts/sans.ttf", std::to_string(c.nPoints).c_str()}));
        pFont->setShadowOffset(2);
        RIR::SmartPtr<Image> pNarrow(m_factory.createBlank(nNarrow, nHigh, true));
        RIR::SmartPtr<Image> pWide(m_factory.createBlank(nWide, nHigh, true));
        pFont->drawString(pNarrow, c.x, 4, c.sText.c_str());
        pFont->drawString(pWide, c.x, 4, c.sText.c_str());
        int nDiffering = 0;
        int nShown = 0;
        for (int j = 0; j < nHigh; ++j)
            for (int i = 0; i < nNarrow; ++i)
            {
                nDiffering += pNarrow->getPixelAt(i, j) == pWide->getPixelAt(i, j) ? 0 : 1;
                nShown += pNarrow->getPixelAt(i, j).a > 0 ? 1 : 0;
            }
        EXPECT_EQ(0, nDiffering) << c.nPoints << " points at " << c.x << ": " << c.sText;
        EXPECT_GT(nShown, 0) << c.nPoints << " points at " << c.x << ": " << c.sText;
    }
}

// The same face measured as any font is: wrapping measures the line at every token.
class TokenByTokenFont : public SDLTrueTypeFont
{
protected:
    bool widthGrowsWithText() override { return false; }
};

TEST_F(TrueTypeTest, WrappingBySearchGivesTheLinesOfWrappingTokenByToken)
{
    // A TrueType font searches for where each line breaks: every line must be the one that
    // measuring the line at every token gives, with blanks, line feeds, words wider than the box,
    // kerned pairs, accents, pieces of more than 128 characters and a line count cut short.
    std::string sLong;
    for (int i = 0; i < 90; ++i)
        sLong += i % 7 == 0 ? "AVAWAY  To " : "word\xC3\xA9s ";
    const std::string asTexts[] = {
        "The quick brown fox jumps over the lazy dog",
        "  leading blanks and trailing ones   ",
        "one\ntwo three\n\nfour five six seven eight nine ten\n",
        "Supercalifragilisticexpialidocious is long, so is Pneumonoultramicroscopic",
        std::string(300, 'W') + " " + std::string(50, 'i') + "\n" + std::string(3, ' '),
        sLong,
        "\n\n\n",
        "x",
    };
    const int anWidths[] = {1, 40, 120, 333, 5000};
    const int anMaxLines[] = {INT_MAX, 1, 3};
    RIR::SmartPtr<Font> pSearch = m_pFactory->createFont(args({"fonts/sans.ttf", "15"}));
    TokenByTokenFont plain;
    plain.load("fonts/sans.ttf", 15, 0);
    auto joined = [](const RIR::List<RIR::String>& lLines)
    {
        std::string s;
        for (int i = 0; i < lLines.getLength(); ++i)
            s += std::string("[") + lLines.get(i).c_str() + "]";
        return s;
    };
    for (const std::string& sText : asTexts)
        for (int nWidth : anWidths)
            for (int nMax : anMaxLines)
                EXPECT_EQ(joined(plain.wrapText(sText.c_str(), nWidth, nMax)),
                          joined(pSearch->wrapText(sText.c_str(), nWidth, nMax)))
                    << "width " << nWidth << ", at most " << nMax << " lines: " << sText;
}

TEST_F(TrueTypeTest, WidthsStopAtTheWidestAFontMeasures)
{
    SDLTrueTypeFont font;
    font.load("fonts/sans.ttf", SDLTrueTypeFont::MAX_POINT_SIZE, 0);
    // 'W' at 400 points is several hundred pixels wide: 60000 of them pass 2^24 pixels.
    const std::string sWs(60000, 'W');
    EXPECT_EQ(FONT_MAX_TEXT_WIDTH, font.getTextWidth(sWs.c_str()));
    EXPECT_LT(font.getTextWidth("WW"), FONT_MAX_TEXT_WIDTH);
    // Wider pieces than a surface may hold are rendered in parts.
    RIR::SmartPtr<Image> pTarget(m_factory.createBlank(200, 500, true));
    font.drawString(pTarget, -30000, 0, sWs.c_str());
    bool bDrawn = false;
    for (int j = 0; j < 500 && !bDrawn; ++j)
        for (int i = 0; i < 200 && !bDrawn; ++i)
            bDrawn = pTarget->getPixelAt(i, j).a > 0;
    EXPECT_TRUE(bDrawn);

    const std::string sBig = messageOf<RIR::ResourceException>(
        [&] { font.load("fonts/sans.ttf", SDLTrueTypeFont::MAX_POINT_SIZE + 1, 0); });
    EXPECT_NE(std::string::npos, sBig.find("at 401 points : the size must be at most 400"))
        << sBig;
}
