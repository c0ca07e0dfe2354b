// Font: wrapping, alignment, line spacing, justification and text rectangles, on a font whose
// every byte is one pixel wide and whose drawString only records where it was asked to draw.
#include "gfx/font.h"
#include "gfx/fontfactory.h"
#include "gfx/image.h"
#include "rir2/list_impl.h"
#include "testkit/memimagefactory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace
{

struct DrawCall
{
    int x;
    int y;
    std::string sText;
    bool operator==(const DrawCall& other) const
    {
        return x == other.x && y == other.y && sText == other.sText;
    }
};

[[maybe_unused]] void PrintTo(const DrawCall& call, std::ostream* pOut)
{
    *pOut << "(" << call.x << ", " << call.y << ", \"" << call.sText << "\")";
}

// One pixel per byte; a line feed ends a line. Line height 16 unless told.
class RecordingFont : public Font
{
public:
    explicit RecordingFont(int nLineHeight = 16) : m_nLineHeight(nLineHeight) {}

    RIR::SmartPtr<Font> clone() override
    {
        RIR::SmartPtr<RecordingFont> pClone = new RecordingFont(m_nLineHeight);
        pClone->copyStyleFrom(this);
        return RIR::SmartPtr<Font>(pClone.get());
    }
    void drawString(RIR::SmartPtr<Image> /*pTarget*/, int x, int y, const char* pszText) override
    {
        m_calls.push_back({x, y, pszText});
    }
    bool hasGlyph(char c) override { return c != '\n'; }
    int getTextWidth(const char* pszText) override
    {
        ++m_nMeasured;
        int nWidest = 0;
        int nCurrent = 0;
        for (const char* p = pszText ? pszText : ""; *p; ++p)
            if (*p == '\n')
            {
                nWidest = std::max(nWidest, nCurrent);
                nCurrent = 0;
            }
            else
                ++nCurrent;
        return std::max(nWidest, nCurrent);
    }
    int getLineHeight() override { return m_nLineHeight; }

    std::vector<DrawCall> m_calls;
    int m_nMeasured = 0; // calls of getTextWidth

private:
    int m_nLineHeight;
};

std::vector<std::string> lines(const RIR::List<RIR::String>& lLines)
{
    std::vector<std::string> result;
    for (int i = 0; i < lLines.getLength(); ++i)
        result.push_back(lLines.get(i).c_str());
    return result;
}

std::string rectText(const Rect& r)
{
    return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) +
           "," + std::to_string(r.bottom);
}

class NamedFactory : public FontFactory
{
public:
    RIR::SmartPtr<Font> createFont(const RIR::List<RIR::String>& /*lArgs*/) override
    {
        return RIR::SmartPtr<Font>(new RecordingFont());
    }
};

} // namespace

TEST(FontTest, StartsWithTheDefaultStyle)
{
    RecordingFont font;
    EXPECT_TRUE(font.getTrim());
    EXPECT_EQ(Color(255, 255, 255, 255), font.getColor());
    EXPECT_TRUE(font.getShadow());
    EXPECT_EQ(Color(0, 0, 0, 255), font.getShadowColor());
    EXPECT_EQ(1, font.getShadowOffset());
    EXPECT_EQ(1, font.getAlignment());
    EXPECT_EQ(0, font.getLineSpacing());
    EXPECT_FALSE(font.getFactory());
    EXPECT_EQ(0, font.getFactoryArgs().getLength());
}

TEST(FontTest, WrapsAtBlanksAndLineBreaks)
{
    struct Case
    {
        const char* pszText;
        int nWidth;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"", 10, {}},
        {"a b", 3, {"a b"}},
        {"a b", 2, {"a ", "b"}},
        // Each word fits alone, neither with the blank: the blank stands on a line of its own.
        {"a b", 1, {"a", " ", "b"}},
        // A word wider than the width is never split; when it opens the text an empty line
        // comes first.
        {"abcdef xy", 3, {"", "abcdef", " xy"}},
        {"a\n\nb", 10, {"a\n", "\n", "b"}},
        {"one two  three", 8, {"one two", "  three"}},
        {"ends\n", 10, {"ends\n"}},
    };
    for (const Case& c : cases)
    {
        RecordingFont font;
        EXPECT_EQ(c.expected, lines(font.wrapText(c.pszText, c.nWidth)))
            << "\"" << c.pszText << "\" in " << c.nWidth;
    }
    RecordingFont font;
    EXPECT_EQ(0, font.wrapText(nullptr, 10).getLength());
}

TEST(FontTest, DrawsOneLineAndReportsTheDrawnArea)
{
    struct Case
    {
        int nAlignment;
        int nExpectedX;
    };
    // An 11-pixel line in a rectangle 20 wide: left, centred, right; centre wins over right
    // unless all three low bits are set.
    const Case cases[] = {{1, 0}, {4, 4}, {2, 9}, {2 | 4, 4}, {0x08 | 0x10, 0}};
    for (const Case& c : cases)
    {
        RecordingFont font;
        font.setAlignment(c.nAlignment);
        Rect rect(0, 5, 20, 100);
        font.drawText(nullptr, rect, "hello world");
        ASSERT_EQ(1u, font.m_calls.size());
        EXPECT_EQ((DrawCall{c.nExpectedX, 5, "hello world"}), font.m_calls[0]);
        // Right edge: the line with its shadow; bottom: one line.
        EXPECT_EQ(rectText(Rect(0, 5, c.nExpectedX + 11 + 1, 21)), rectText(rect))
            << "alignment " << c.nAlignment;
    }
}

TEST(FontTest, DrawsSeveralLinesWithSpacingAndTrimming)
{
    RecordingFont font;
    font.setLineSpacing(2);
    font.setShadow(false);
    Rect rect(10, 0, 14, 200);
    font.drawText(nullptr, rect, "aa bbb\n cc");
    // Lines "aa ", "bbb\n", " cc", trimmed when drawn.
    const std::vector<DrawCall> expected = {{10, 0, "aa"}, {10, 18, "bbb"}, {10, 36, "cc"}};
    EXPECT_EQ(expected, font.m_calls);
    // The bottom includes the spacing after the last line; no shadow, so the widest line ends it.
    EXPECT_EQ(rectText(Rect(10, 0, 13, 54)), rectText(rect));

    RecordingFont untrimmed;
    untrimmed.setTrim(false);
    Rect wide(0, 0, 40, 40);
    untrimmed.drawText(nullptr, wide, " x ");
    EXPECT_EQ((DrawCall{0, 0, " x "}), untrimmed.m_calls.at(0));
}

TEST(FontTest, CentresVertically)
{
    RecordingFont font;
    font.setLineSpacing(2);
    font.setAlignment(0x20);
    Rect rect(0, 0, 4, 100);
    font.drawText(nullptr, rect, "aaa bbb ccc");
    ASSERT_EQ(3u, font.m_calls.size());
    EXPECT_EQ(24, font.m_calls[0].y);
    EXPECT_EQ(42, font.m_calls[1].y);
    EXPECT_EQ(60, font.m_calls[2].y);
    EXPECT_EQ(78, rect.bottom);
    EXPECT_EQ(0, rect.top) << "the top stays";
}

TEST(FontTest, JustifiesAllButParagraphEnds)
{
    RecordingFont font;
    font.setAlignment(7);
    Rect rect(0, 0, 20, 100);
    // Words of 1, 2 and 3 pixels in 20: gap (20 - 6) / 2 = 7.
    font.drawText(nullptr, rect, "a bb ccc");
    const std::vector<DrawCall> stretched = {{0, 0, "a"}, {8, 0, "bb"}, {17, 0, "ccc"}};
    EXPECT_EQ(stretched, font.m_calls);
    EXPECT_EQ(rectText(Rect(0, 0, 21, 16)), rectText(rect)) << "full width and the shadow";

    // A paragraph that ends with a line break is left-aligned; one word is drawn unchanged.
    RecordingFont paragraph;
    paragraph.setAlignment(7);
    Rect box(0, 0, 20, 100);
    paragraph.drawText(nullptr, box, "a bb\nword");
    const std::vector<DrawCall> expected = {{0, 0, "a bb"}, {0, 16, "word"}};
    EXPECT_EQ(expected, paragraph.m_calls);

    RecordingFont blanks;
    blanks.drawJustified(nullptr, 0, 0, 20, "   ");
    EXPECT_TRUE(blanks.m_calls.empty());
}

TEST(FontTest, EmptyTextDrawsNothingAndMeasuresNoHeight)
{
    RecordingFont font;
    font.setLineSpacing(5);
    Rect rect(3, 4, 50, 60);
    font.drawText(nullptr, rect, "");
    EXPECT_TRUE(font.m_calls.empty());
    EXPECT_EQ(rectText(Rect(3, 4, 3, 4)), rectText(rect));

    // The spacing counts between lines only: no line, no height, never above the bounds.
    const Rect bounds(3, 4, 50, 60);
    EXPECT_EQ(rectText(Rect(3, 4, 50, 4)), rectText(font.getTextRect(bounds, "")));
    EXPECT_EQ(rectText(Rect(3, 4, 50, 4)), rectText(font.getTextRect(bounds, nullptr)));
}

TEST(FontTest, TextRectangleFollowsTheWrappedText)
{
    RecordingFont font;
    font.setLineSpacing(2);
    const Rect bounds(0, 10, 5, 100);
    EXPECT_EQ(rectText(Rect(0, 10, 5, 26)), rectText(font.getTextRect(bounds, "abc")));
    // Two lines: 2 x 16 + 2.
    EXPECT_EQ(rectText(Rect(0, 10, 5, 44)), rectText(font.getTextRect(bounds, "abc def")));
    // Never below the given bottom.
    EXPECT_EQ(rectText(Rect(0, 10, 5, 30)),
              rectText(font.getTextRect(Rect(0, 10, 5, 30), "abc def ghi")));
}

TEST(FontTest, TheConstRectangleStaysAsGiven)
{
    RecordingFont font;
    const Rect rect(0, 0, 100, 100);
    font.drawText(nullptr, rect, "some text");
    EXPECT_EQ(rectText(Rect(0, 0, 100, 100)), rectText(rect));
    EXPECT_EQ(1u, font.m_calls.size());
}

TEST(FontTest, CopiesTheStyleButNotTheFactory)
{
    RecordingFont source;
    source.setTrim(false);
    source.setColor(Color(1, 2, 3, 4));
    source.setShadow(false);
    source.setShadowColor(Color(5, 6, 7, 8));
    source.setShadowOffset(3);
    source.setAlignment(0x24);
    source.setLineSpacing(-2);
    RIR::List<RIR::String> lArgs("face", "12");
    source.setFactory(new NamedFactory(), lArgs);

    RecordingFont copy;
    copy.copyStyleFrom(&source);
    EXPECT_FALSE(copy.getTrim());
    EXPECT_EQ(Color(1, 2, 3, 4), copy.getColor());
    EXPECT_FALSE(copy.getShadow());
    EXPECT_EQ(Color(5, 6, 7, 8), copy.getShadowColor());
    EXPECT_EQ(3, copy.getShadowOffset());
    EXPECT_EQ(0x24, copy.getAlignment());
    EXPECT_EQ(-2, copy.getLineSpacing());
    EXPECT_FALSE(copy.getFactory());
    EXPECT_EQ(0, copy.getFactoryArgs().getLength());

    // The arguments are a copy: changing the caller's list later changes nothing.
    lArgs.append("bold");
    EXPECT_EQ(2, source.getFactoryArgs().getLength());
    EXPECT_TRUE(source.getFactory());
}

TEST(FontTest, FactoryDefaultsKnowNoParameter)
{
    NamedFactory factory;
    RIR::List<RIR::String> lArgs("face", "12");
    EXPECT_FALSE(factory.setIntParam(lArgs, 0, 10));
    EXPECT_FALSE(factory.setStringParam(lArgs, 0, "x"));
    EXPECT_EQ(-1, factory.getIntParam(lArgs, 0));
    EXPECT_STREQ("", factory.getStringParam(lArgs, 0).c_str());
    EXPECT_STREQ("12", lArgs.get(1).c_str());
}

TEST(FontTest, CutsATextToTheLinesAndTheWidthThatFit)
{
    // One pixel a byte: the box is 10 pixels wide.
    struct Case
    {
        const char* pszText;
        int nMaxLines;
        const char* pszWant;
    } const cases[] = {
        {"fits", 3, "fits"},
        {"two words\nfit well", 3, "two words\nfit well"},
        // A word wider than the box: its start and the ellipsis fill it (no empty line before
        // it, as wrapping puts there).
        {"abcdefghijklmnop", 3, "abcdefg..."},
        {"ab\nabcdefghijklmnop", 1, "ab..."},
        // Lines beyond the last one kept: the last one says so, even when it fits.
        {"one\ntwo\nthree", 2, "one\ntwo..."},
        {"one\ntwo\nthree", 0, "one..."},
        // Blanks before the ellipsis go.
        {"abcdef gh\nmore", 1, "abcdef..."},
        {"", 1, ""},
    };
    for (const Case& c : cases)
    {
        RecordingFont font;
        EXPECT_STREQ(c.pszWant, font.cutToFit(c.pszText, 10, c.nMaxLines).c_str()) << c.pszText;
    }
    // No room even for the ellipsis: the ellipsis alone, cut by the picture later.
    RecordingFont narrow;
    EXPECT_STREQ("...", narrow.cutToFit("wide", 2, 1).c_str());

    // A long text is cut in time of its length: 100000 bytes, one line of the box.
    RecordingFont font;
    const std::string sLong(100000, 'x');
    EXPECT_STREQ("xxxxxxx...", font.cutToFit(sLong.c_str(), 10, 1).c_str());
}

TEST(FontTest, PositionsBeyondTheIntRangeAreHeldAtItsEdge)
{
    // A spacing and a shadow offset near the end of the int range: the lines' points and the
    // drawn area are worked out wide and held at the range's edge instead of wrapping around.
    RecordingFont font;
    font.setLineSpacing(2000000000);
    font.setShadowOffset(2147483647);
    Rect rect(0, 0, 20, 10);
    font.drawText(nullptr, rect, "a\nb\nc");
    ASSERT_EQ(3u, font.m_calls.size());
    EXPECT_EQ(2000000016, font.m_calls[1].y);
    EXPECT_EQ(2147483647, font.m_calls[2].y);
    EXPECT_EQ(2147483647, rect.bottom);
    EXPECT_EQ(2147483647, rect.right);

    // Vertical centring with a spacing far below zero, in a rectangle as wide as the int range.
    RecordingFont centred;
    centred.setAlignment(ALIGN_HCENTER | ALIGN_VCENTER);
    centred.setLineSpacing(-2000000000);
    Rect area(-2147483647, 0, 2147483647, 10);
    centred.drawText(nullptr, area, "a\nb\nc");
    ASSERT_EQ(3u, centred.m_calls.size());
    EXPECT_EQ((10 + 4000000000LL - 48) / 2, centred.m_calls[0].y);
}

// Wrapping may stop after a number of lines: those are the first lines of the whole wrapping.
TEST(FontTest, WrappingStopsAtTheLinesAsked)
{
    RecordingFont font;
    const char* const apszTexts[] = {"the quick brown fox jumps over the lazy dog",
                                     "one\ntwo three\n\nfour", "averyveryverylongword and more",
                                     "  blanks   between  ", "x"};
    for (const char* pszText : apszTexts)
        for (int nWidth : {1, 5, 12, 100})
        {
            const std::vector<std::string> whole = lines(font.wrapText(pszText, nWidth));
            for (size_t n = 0; n <= whole.size() + 1; ++n)
            {
                SCOPED_TRACE(std::string(pszText) + " at " + std::to_string(nWidth) + ", " +
                             std::to_string(n) + " lines");
                const std::vector<std::string> first(
                    whole.begin(), whole.begin() + (long)std::min(n, whole.size()));
                EXPECT_EQ(first, lines(font.wrapText(pszText, nWidth, (int)n)));
            }
        }
}

// Drawing with nothing handed back works on what can show only: the lines drawn on the target
// are exactly those the drawing with the extent draws there, and lines far outside it are
// neither wrapped nor measured.
TEST(FontTest, DrawingWithoutTheExtentDrawsWhatShowsAndOnlyThat)
{
    MemImageFactory factory;
    RIR::SmartPtr<Image> pTarget(factory.createBlank(40, 50, true));
    std::string sText;
    for (int i = 0; i < 2000; ++i)
        sText += "word" + std::to_string(i) + " ";
    const int aFlags[] = {ALIGN_LEFT, ALIGN_HCENTER, ALIGN_RIGHT, ALIGN_JUSTIFIED,
                          ALIGN_LEFT | ALIGN_VCENTER};
    for (int nFlags : aFlags)
        for (int nShadow : {0, -40, 40})
            for (int nTop : {-100, -5, 20, 70})
            {
                SCOPED_TRACE("flags " + std::to_string(nFlags) + ", shadow " +
                             std::to_string(nShadow) + ", top " + std::to_string(nTop));
                RecordingFont withExtent;
                RecordingFont without;
                for (RecordingFont* pFont : {&withExtent, &without})
                {
                    pFont->setAlignment(nFlags);
                    pFont->setShadow(nShadow != 0);
                    pFont->setShadowOffset(nShadow);
                    pFont->setLineSpacing(2);
                }
                Rect area(0, nTop, 20, nTop + 30);
                withExtent.drawText(pTarget, area, sText.c_str());
                without.drawText(pTarget, static_cast<const Rect&>(Rect(0, nTop, 20, nTop + 30)),
                                 sText.c_str());
                // What can reach the target: within two lines and the shadow of its rows.
                const int nReach = 2 * 16 + std::abs(nShadow);
                std::vector<DrawCall> shown;
                for (const DrawCall& call : withExtent.m_calls)
                    if (call.y + nReach > 0 && call.y < 50 + nReach)
                        shown.push_back(call);
                EXPECT_FALSE(shown.empty() && nTop < 50);
                EXPECT_EQ(shown, without.m_calls);
                if ((nFlags & ALIGN_VCENTER) == 0)
                {
                    EXPECT_LT(without.m_nMeasured, 200) << "lines below were wrapped or measured";
                }
            }
}
