// The layout rules on small made-up screens: each case draws a few rectangles, one of which shows
// a fault (or is allowed by a rule's exception), and names the findings expected.
#include "layoutrules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{

// Builds a text item whose ink box runs from (x, y) to (x + w, y + h); nLayer defaults to 0, and
// the last case of the first test shows that a layer-1 text and a layer-0 text on the same box
// give no finding.
DrawnItem text(const char* pszText, int x, int y, int w, int h, int nLayer = 0)
{
    DrawnItem item;
    item.eKind = DK_TEXT;
    item.sName = pszText;
    item.ink = Rect(x, y, x + w, y + h);
    item.nLayer = nLayer;
    return item;
}

// A text of one line in a font whose word space is nBlank pixels wide.
DrawnItem entry(const char* pszText, int x, int w, int nBlank = 5)
{
    // Every entry sits on the band y 481 to 497, so any two entries share a line; the case "one
    // line above the other" moves one text down to y 520 to leave that band.
    DrawnItem item = text(pszText, x, 481, w, 16);
    item.nBlank = nBlank;
    return item;
}

DrawnItem thing(DrawnKind eKind, const char* pszName, int x, int y, int w, int h)
{
    DrawnItem item;
    item.eKind = eKind;
    item.sName = pszName;
    item.ink = Rect(x, y, x + w, y + h);
    return item;
}

// In the first test, the captioned "continue" button is reported over the edge of epitaph_ads,
// while the uncaptioned telek_normal button reaching 11 px above mold_d's top is not.
DrawnItem captioned(const char* pszCaption, int x, int y, int w, int h)
{
    DrawnItem item = thing(DK_BUTTON, pszCaption, x, y, w, h);
    item.bCaption = true;
    return item;
}

// A dialog frame with a 24-pixel border round (100, 100) - (500, 400).
DrawnFrame dialogFrame()
{
    // The border is 24 px on each side: 100 - 76 on the left and top, 524 - 500 on the right, 424
    // - 400 at the bottom.
    DrawnFrame frame;
    frame.outer = Rect(76, 76, 524, 424);
    frame.inner = Rect(100, 100, 500, 400);
    frame.sName = "dialog frame";
    return frame;
}

// Each finding becomes "subject problem", joined by one space, in the order checkLayout returns
// them; frames default to none and the screen to standing still.
std::vector<std::string> findings(const std::vector<DrawnItem>& lItems,
                                  const std::vector<DrawnFrame>& lFrames = {},
                                  bool bScrolls = false)
{
    // Only bScrolls is set here; every other option keeps its default value.
    LayoutCheckOptions options;
    options.bScrolls = bScrolls;
    std::vector<std::string> lTexts;
    for (const LayoutFinding& f : checkLayout(lItems, lFrames, options))
        lTexts.push_back(f.sSubject + " " + f.sProblem);
    return lTexts;
}

// One scenario: the items and frames passed to findings, and the exact list of findings expected,
// in order; pszWhat names the case when it fails.
struct Case
{
    const char* pszWhat;
    std::vector<DrawnItem> lItems;
    std::vector<DrawnFrame> lFrames;
    std::vector<std::string> lExpected;
};

} // namespace

TEST(LayoutRules, EachRuleFindsItsFaultAndNothingElse)
{
    DrawnItem cut = text("Four lines", 150, 150, 100, 40);
    // The checker reports sCut word for word after "is cut: "; the item gives the reason rather
    // than its geometry.
    cut.sCut = "4 lines need 72 px, its box has 54";
    DrawnItem cramped = text("Two lines", 300, 150, 100, 40);
    // One touching line gives the finding "has 1 line touching the next one" (see the expected
    // text below).
    cramped.nTouchingLines = 1;
    const Case aCases[] = {
        {"a text well inside its frame", {text("Hello", 120, 120, 80, 14)}, {dialogFrame()}, {}},
        {"a separator drawn through a text (the lesson's message)",
         {text("Good thinking.", 120, 120, 200, 60),
          thing(DK_SEPARATOR, "shortsep", 140, 150, 240, 6)},
         {dialogFrame()},
         {"text \"Good thinking.\" crosses or touches a separator (shortsep)"}},
        {"a text 4 pixels inside the frame's inner edge (the exit question)",
         {text("Quit the game?", 104, 120, 200, 14)},
         {dialogFrame()},
         {"text \"Quit the game?\" stands 4 px inside the inner edge of the dialog frame (at "
          "least 6)"}},
        {"a button over the frame's inner edge",
         {thing(DK_BUTTON, "back", 420, 380, 100, 30)},
         {dialogFrame()},
         {"button \"back\" crosses the inner edge of the dialog frame"}},
        {"two texts that touch (a name and its score)",
         {text("Bartholomew Quill", 300, 200, 120, 14), text("$999999", 420, 200, 60, 14)},
         {},
         {"text \"Bartholomew Quill\" crosses or touches the text \"$999999\""}},
        {"two buttons side by side without a gap (Options and Credits)",
         {thing(DK_BUTTON, "options", 30, 370, 100, 32),
          thing(DK_BUTTON, "credits", 130, 370, 90, 32)},
         {},
         {"button \"options\" crosses or touches the button \"credits\""}},
        {"a button partly off the screen (the newspaper's continue)",
         {thing(DK_BUTTON, "continue", 703, 503, 110, 32)},
         {},
         {"button \"continue\" lies partly off the 800 x 600 screen ((703, 503 - 813, 535))"}},
        {"a text running over a picture's edge (the goal over the bag)",
         {thing(DK_PICTURE, "bolsa_9", 730, 0, 70, 60), text("Goal: $24000", 690, 5, 80, 12)},
         {},
         {"text \"Goal: $24000\" crosses the edge of the picture bolsa_9"}},
        {"a captioned button over a picture's edge (the newspaper's continue over the ads)",
         {thing(DK_PICTURE, "epitaph_ads", 97, 448, 593, 112),
          captioned("continue", 682, 503, 110, 32)},
         {},
         {"button \"continue\" crosses the edge of the picture epitaph_ads"}},
        {"a picture button set into its cradle, by design",
         {thing(DK_PICTURE, "mold_d", 240, 556, 320, 45),
          thing(DK_BUTTON, "telek_normal", 376, 545, 48, 53)},
         {},
         {}},
        {"a text on a panel, too near its edge",
         {thing(DK_PICTURE, "slip", 200, 200, 200, 40), text("Note", 203, 210, 50, 14)},
         {},
         {"text \"Note\" stands 3 px from the edge of the picture slip (at least 6)"}},
        {"lines cut by their box, lines that touch",
         {cut, cramped},
         {},
         {"text \"Four lines\" is cut: 4 lines need 72 px, its box has 54",
          "text \"Two lines\" has 1 line touching the next one"}},
        {"items of the screen below a dialog do not meet the dialog's",
         {text("Under", 150, 150, 100, 14, 1), text("Over", 150, 150, 100, 14, 0)},
         {},
         {}},
    };
    // EXPECT_EQ on vectors compares count and order, so an extra, missing or reordered finding
    // fails the case.
    for (const Case& c : aCases)
        EXPECT_EQ(c.lExpected, findings(c.lItems, c.lFrames)) << c.pszWhat;
}

// Gaps are measured from one text's right edge to the next text's left edge: Railroad ends at 588
// + 76 = 664 and Showdown starts at 671, leaving 7 px against the needed 3 × 5 = 15. Rails ends at
// 648, so Showdown at 663 leaves exactly 15 and is accepted. Name (4) and $500 (8) take the wider
// space: 3 × 8 = 24 against a 20 px gap.
TEST(LayoutRules, TextsSideBySideOnALineKeepThreeWordSpacesApart)
{
    // Showdown ends at 670 and this text starts at 680, 10 px apart, which is under 15. The case
    // expects nothing because this text has two lines (ink 481 to 517) and is not counted as
    // beside it on one line.
    DrawnItem twoLines = entry("Two\nlines", 680, 60);
    twoLines.ink.bottom += 20;
    twoLines.nLines = 2;
    // In the separator case, $500 ends at 340 and Someone starts at 350, only 10 px apart, yet
    // separator_v at x 343 lies between them. With word space 0, the 2 px gap of the last case
    // needs 3 × 0 = 0 px.
    const Case aCases[] = {
        {"the chapter row, its last two names 7 px apart (a word space is 5)",
         {entry("Piano", 511, 51), entry("Railroad", 588, 76), entry("Showdown", 671, 91)},
         {},
         {"text \"Railroad\" stands 7 px from the text \"Showdown\" beside it on its line (at "
          "least 15, 3 word spaces): the two read as one phrase"}},
        {"listed the other way round, the left one is named",
         {entry("Showdown", 671, 91), entry("Railroad", 588, 76)},
         {},
         {"text \"Railroad\" stands 7 px from the text \"Showdown\" beside it on its line (at "
          "least 15, 3 word spaces): the two read as one phrase"}},
        {"the row mended: 23 px apart",
         {entry("Rails", 603, 45), entry("Showdown", 671, 91)},
         {},
         {}},
        {"exactly three word spaces",
         {entry("Rails", 603, 45), entry("Showdown", 663, 91)},
         {},
         {}},
        {"the wider word space of the two fonts counts",
         {entry("Name", 100, 60, 4), entry("$500", 180, 40, 8)},
         {},
         {"text \"Name\" stands 20 px from the text \"$500\" beside it on its line (at least 24, "
          "3 word spaces): the two read as one phrase"}},
        {"a separator between the two columns",
         {entry("$500", 300, 40), entry("Someone", 350, 60),
          thing(DK_SEPARATOR, "separator_v", 343, 470, 2, 40)},
         {},
         {}},
        {"a text of two lines beside a text (a column of text)",
         {entry("Showdown", 600, 70), twoLines},
         {},
         {}},
        {"one line above the other, not beside it",
         {entry("Rails", 603, 45), text("Showdown", 650, 520, 91, 16)},
         {},
         {}},
        {"a font of unknown word space asks for no gap",
         {entry("Rails", 603, 45, 0), entry("Showdown", 650, 91, 0)},
         {},
         {}},
    };
    for (const Case& c : aCases)
        EXPECT_EQ(c.lExpected, findings(c.lItems, c.lFrames)) << c.pszWhat;
}

// The four storyback tiles land at (0, 0), (400, 0), (0, 300) and (400, 300), covering the whole
// 800 × 600 screen. mold_i (560 to 800, 0 to 60) is pushed after deco_chandelier (600 to 680, 0 to
// 40) and covers it entirely, so "$123456", whose left edge meets the chandelier's at x 600,
// raises nothing.
TEST(LayoutRules, BackgroundsDecorationsAndCoveredPicturesAreNoEdges)
{
    // The background tiled in four pieces, a frame's corner plate over its border, a picture
    // hidden under the board the text is written on.
    std::vector<DrawnItem> lItems;
    for (int n = 0; n < 4; ++n)
        lItems.push_back(thing(DK_PICTURE, "storyback", (n % 2) * 400, (n / 2) * 300, 400, 300));
    lItems.push_back(thing(DK_PICTURE, "deco_chandelier", 600, 0, 80, 40));
    lItems.push_back(thing(DK_PICTURE, "mold_i", 560, 0, 240, 60));
    lItems.push_back(text("$123456", 600, 15, 70, 16));
    // The plate's bottom edge is at y 108, 2 px above Title at y 110; the bFrameDecoration flag
    // keeps that gap from being reported.
    DrawnItem plate = thing(DK_PICTURE, "frame_deco_plate", 76, 76, 32, 32);
    plate.bFrameDecoration = true;
    lItems.push_back(plate);
    lItems.push_back(text("Title", 120, 110, 80, 14));
    EXPECT_EQ(std::vector<std::string>(), findings(lItems, {dialogFrame()}));

    // A decoration drawn over a text is still a fault.
    lItems.push_back(thing(DK_PICTURE, "frame_deco_star", 150, 100, 28, 28));
    // The star (150 to 178, 100 to 128) lies over Title (120 to 200, 110 to 124) and does not
    // carry the bFrameDecoration flag the plate has.
    EXPECT_EQ(std::vector<std::string>{"text \"Title\" crosses the edge of the picture "
                                       "frame_deco_star"},
              findings(lItems, {dialogFrame()}));
}

TEST(LayoutRules, ScrollingTextsCountWhereTheyShow)
{
    // The credits: an item on its way in below the screen, two items parked behind the opaque
    // strip over the top, the bands of the fade across the screen.
    std::vector<DrawnItem> lItems = {text("Leaving", 300, 10, 200, 30),
                                     text("Gone", 320, 20, 150, 20),
                                     text("Coming", 300, 580, 200, 40)};
    // Visible (y 102 to 116) crosses this band (y 100 to 105).
    lItems.push_back(thing(DK_PICTURE, "band", 0, 100, 800, 5));
    DrawnItem strip = thing(DK_PICTURE, "strip", 0, 0, 800, 50);
    // Leaving and Gone overlap each other, and both lie within y 10 to 40, under this strip, which
    // is drawn after them.
    strip.bOpaque = true;
    lItems.push_back(strip);
    lItems.push_back(text("Visible", 300, 102, 200, 14));
    // Coming reaches y 620, past the 600-px screen; with bScrolls set, neither that nor the texts
    // hidden by the strip nor the band are reported.
    EXPECT_EQ(std::vector<std::string>(), findings(lItems, {}, true));
    // Standing still, the same screen is full of faults.
    EXPECT_FALSE(findings(lItems, {}, false).empty());
}

TEST(LayoutRules, APictureWithKnownPixelsCrossesATextOnlyWhereTheyLie)
{
    // A tip's balloon with its text from x 465, and its arrow pointing left from x 400: the
    // arrow's rectangle reaches x 480, its drawn pixels end at the column of each case. The
    // pixels of a picture without drawnAt all count.
    const DrawnItem balloon = thing(DK_PICTURE, "globo_feature", 450, 240, 240, 120);
    const DrawnItem words = text("A brawl!", 465, 290, 60, 14);
    auto arrow = [](int nDrawnTo)
    {
        DrawnItem item = thing(DK_PICTURE, "flecha_h", 400, 280, 80, 40);
        // drawnAt says whether the arrow has a pixel at (x, y); outside it, the rectangle (400 to
        // 480, 280 to 320) has no ink.
        item.drawnAt = [nDrawnTo](int x, int y)
        {
            // The head's slanted edges: nothing drawn in the rectangle's corners.
            const int nHalf = std::min(20, (x - 400) + 1);
            // The head widens from the tip: at x 400, nHalf is 1, so only y 299 and 300 are drawn;
            // from x 419 on, nHalf is 20 and the full height 280 to 319 is drawn. Columns at or
            // past nDrawnTo are empty.
            return x < nDrawnTo && y >= 300 - nHalf && y < 300 + nHalf;
        };
        return item;
    };
    const std::string sCrossed = "text \"A brawl!\" crosses the edge of the picture flecha_h";
    // The text starts at x 465. arrow(460) stops 5 px short; arrow(465) ends on x 464, touching
    // it, and that is reported. In the fourth case the balloon, listed later, covers the arrow
    // from x 450, and what still shows ends 15 px short of the text.
    const Case aCases[] = {
        {"the arrow's drawn pixels end before the text", {balloon, words, arrow(460)}, {}, {}},
        {"they end next to it", {balloon, words, arrow(465)}, {}, {sCrossed}},
        {"they cover its first letters", {balloon, words, arrow(480)}, {}, {sCrossed}},
        {"the arrow drawn under the balloon is hidden by it", {arrow(480), balloon, words}, {}, {}},
        {"a picture of unknown pixels counts with all of its rectangle",
         {balloon, words, thing(DK_PICTURE, "flecha_h", 400, 280, 80, 40)},
         {},
         {sCrossed}},
    };
    for (const Case& c : aCases)
        EXPECT_EQ(c.lExpected, findings(c.lItems, c.lFrames)) << c.pszWhat;

    // Only the drawn pixels in the rectangle's corner lie near a text there: the slanted edge of
    // the head passes it by, a square corner does not.
    const DrawnItem corner = text("Note", 380, 270, 23, 14);
    // Note (380 to 403, 270 to 284) overlaps the rectangle only at x 400 to 402, y 280 to 283,
    // where the head draws nothing. At x 402, nHalf is 3, so ink starts at y 297.
    EXPECT_EQ(std::vector<std::string>(), findings({corner, arrow(480)}));
    DrawnItem square = arrow(480);
    // Every pixel of the rectangle now counts, including the corner (400, 280) under the text.
    square.drawnAt = [](int, int) { return true; };
    EXPECT_EQ(std::vector<std::string>{"text \"Note\" crosses the edge of the picture flecha_h"},
              findings({corner, square}));
}
