// The busy moment's layout rules on a made-up customer: his body from (100, 200) to (160, 340),
// his head (hat included) from (105, 200) to (155, 250), his bare head from (110, 215) to (150,
// 250) (a hat's brim and crown around it); each case places a marker, a pair of balloons or a tip
// beside him and names what must be found.
#include "busylayout.h"
#include "markamong.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{

LayoutOwner customer()
{
    // The rectangles run left, top, right, bottom, and their order here fills body, head and bare
    // head (skin), as the later tests that set these fields by name show.
    return {"the customer", Rect(100, 200, 160, 340), Rect(105, 200, 155, 250),
            Rect(110, 215, 150, 250)};
}

// "" for "", else the part of the finding that names the rule.
std::string rule(const std::string& sProblem)
{
    // Phrases are tried in this order, so a finding holding two of them maps to the first. Any
    // other text comes back whole, so an unexpected finding fails with its full wording shown.
    for (const char* pszRule : {"not drawn", "farther than his head", "over the face",
                                "not over the head", "pixels above the head",
                                "lie off the screen"})
        if (sProblem.find(pszRule) != std::string::npos)
            return pszRule;
    return sProblem;
}

} // namespace

TEST(BusyLayout, GapsBetweenRectangles)
{
    // Touching or overlapping rectangles are 0 apart. "below" is 17 - 10 = 7, and "corner"
    // combines gaps of 3 across and 4 down into 5.
    EXPECT_DOUBLE_EQ(0.0, rectDistance(Rect(0, 0, 10, 10), Rect(10, 0, 20, 10))) << "touching";
    EXPECT_DOUBLE_EQ(0.0, rectDistance(Rect(0, 0, 10, 10), Rect(5, 5, 20, 20))) << "overlapping";
    EXPECT_DOUBLE_EQ(7.0, rectDistance(Rect(0, 0, 10, 10), Rect(0, 17, 10, 20))) << "below";
    EXPECT_DOUBLE_EQ(5.0, rectDistance(Rect(0, 0, 10, 10), Rect(13, 14, 20, 20))) << "corner";
}

TEST(BusyLayout, TheFaceIsTheBareHeadBelowItsHair)
{
    // The face is the lower part of the bare head, starting a third of its height down: 250 - 215
    // = 35, 35 / 3 = 11, so it starts at 215 + 11 = 226.
    EXPECT_EQ(Rect(110, 226, 150, 250), faceOf(customer()));
    LayoutOwner bare = customer();
    bare.skin = Rect();
    // Without the bare head the head's 50 rows are used: 50 / 3 = 16, so the face starts at 216.
    EXPECT_EQ(Rect(105, 216, 155, 250), faceOf(bare)) << "without the bare head, the head's";
}

TEST(BusyLayout, MarkersStandBesideTheirOwner)
{
    struct Case
    {
        const char* pszWhat;
        MarkerKind eKind;
        Rect ink;
        const char* pszRule;
    };
    // The 15- and 16-pixel cases sit on the limit: mark bottoms 185 and 184 against a head top of
    // 200. The order beside the head ends its face test at column 150, where the face's exclusive
    // right edge lies, so it does not overlap. The order over the face does overlap, in columns
    // 140 to 150 and rows 226 to 250.
    const Case cases[] = {
        {"a mark just over his hat", MK_MARK, Rect(115, 160, 145, 198), ""},
        {"a mark on the crown of his hat", MK_MARK, Rect(115, 170, 145, 214), ""},
        {"a mark 15 pixels over his hat, as high as it may stand", MK_MARK,
         Rect(115, 141, 145, 185), ""},
        {"a mark 16 pixels over his hat, as high as over a back table's heads", MK_MARK,
         Rect(115, 140, 145, 184), "pixels above the head"},
        {"a mark 45 pixels over him, beside his hat's brim", MK_MARK, Rect(160, 111, 190, 155),
         "pixels above the head"},
        {"a mark down at his knees (where it stood till its first frame)", MK_MARK,
         Rect(115, 296, 145, 340), "not over the head"},
        {"a mark floating high over him", MK_MARK, Rect(115, 90, 145, 134),
         "farther than his head"},
        {"a mark over his eyes", MK_MARK, Rect(115, 205, 145, 235), "over the face"},
        {"an order hanging over his head", MK_ORDER, Rect(90, 140, 160, 198), ""},
        {"an order beside his head, over the hat's brim", MK_ORDER, Rect(150, 200, 220, 248), ""},
        {"an order over his face", MK_ORDER, Rect(140, 220, 210, 268), "over the face"},
        {"an order off by the next table", MK_ORDER, Rect(230, 150, 300, 198),
         "farther than his head"},
        {"an insult above him", MK_INSULT, Rect(80, 130, 234, 190), ""},
        {"an insult not drawn", MK_INSULT, Rect(), "not drawn"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.pszRule, rule(checkMarker({c.pszWhat, c.ink, c.eKind}, customer())))
            << c.pszWhat;
}

// A head from column 100 to 160 whose parts top out at the given rows over column ranges; the mark
// stands over columns 125 to 135 with its foot at row 190.
TEST(BusyLayout, AMarkStandsOverWhatHisHeadWearsNotAmongIt)
{
    struct Part
    {
        int nFrom;
        int nTo;
        int nTop;
    };
    struct Case
    {
        const char* pszWhat;
        std::vector<Part> lParts;
        bool bAmong;
    };
    const Case cases[] = {
        {"a bare head under it", {{105, 155, 200}}, false},
        {"a hat's crown up to its foot", {{100, 160, 210}, {112, 148, 190}}, false},
        {"a top hat's crown risen past its foot: it stands on the crown", {{100, 160, 184}}, false},
        {"one feeler beside it past its foot", {{105, 155, 200}, {110, 115, 180}}, false},
        {"two feelers past its foot, one each side, the head low under it",
         {{105, 155, 200}, {110, 115, 180}, {145, 150, 182}}, true},
        {"two feelers past its foot, out of a hat low under it",
         {{100, 160, 205}, {110, 115, 180}, {145, 150, 182}}, true},
        {"two feelers past its foot and a crown risen past it as well",
         {{110, 115, 180}, {145, 150, 182}, {120, 140, 186}}, false},
        {"two feelers past its foot, the knob of one reaching under it",
         {{105, 155, 200}, {118, 128, 180}, {145, 150, 182}}, true},
        {"two feelers low beside it, under its foot", {{105, 155, 200}, {110, 115, 194}, {145, 150, 195}},
         false},
    };
    const Rect ink(125, 150, 135, 190);
    for (const Case& c : cases)
    {
        HeadSkyline sky;
        sky.nLeft = 100;
        // The skyline has 60 columns, 100 to 159. Parts lower a column's top with min, so the
        // highest part wins, and NO_HEAD marks columns no part reaches.
        sky.anTop.assign(60, HeadSkyline::NO_HEAD);
        for (const Part& part : c.lParts)
            for (int x = part.nFrom; x < part.nTo; ++x)
                sky.anTop[x - 100] = std::min(sky.anTop[x - 100], part.nTop);
        const std::string sProblem = checkMarkAmong(ink, sky, "the customer");
        EXPECT_EQ(c.bAmong, !sProblem.empty()) << c.pszWhat << ": " << sProblem;
    }
    // With no ink and an empty skyline there is nothing to stand among.
    EXPECT_EQ("", checkMarkAmong(Rect(), HeadSkyline(), "the customer")) << "nothing drawn";
}

TEST(BusyLayout, OrderBalloonsKeepApart)
{
    const std::vector<LayoutMarker> lMarkers = {
        {"left order", Rect(40, 140, 110, 188), MK_ORDER},
        {"right order", Rect(100, 140, 170, 188), MK_ORDER}, // over the left one
        {"next order", Rect(170, 140, 240, 188), MK_ORDER},  // touches the right one only
        {"an insult", Rect(40, 100, 194, 160), MK_INSULT},   // insults are said in turns
    };
    // Left and right overlap in columns 100 to 110. Next begins at 170, where right ends, so it
    // only touches. The insult is not checked against the orders, which leaves one finding, on the
    // left balloon.
    const std::vector<LayoutFinding> lFindings = checkOrderOverlaps(lMarkers);
    ASSERT_EQ(1u, lFindings.size());
    EXPECT_EQ("left order", lFindings[0].sSubject);
    EXPECT_NE(std::string::npos, lFindings[0].sProblem.find("overlaps right order"));
}

TEST(BusyLayout, PicturesAreWhole)
{
    // With 500 pixels and none hidden the picture is whole. With no pixels and no ink it is not
    // drawn. Ink starting at x -6 with 20 hidden pixels lies off the screen.
    EXPECT_EQ("", checkWhole(500, 0, Rect(10, 10, 40, 40)));
    EXPECT_EQ("not drawn", checkWhole(0, 0, Rect()));
    EXPECT_EQ("lie off the screen", rule(checkWhole(500, 20, Rect(-6, 10, 40, 40))));
}

TEST(BusyLayout, ATipPointsAtAFighterAndHidesNoFace)
{
    LayoutOwner opponent = customer();
    opponent.sName = "his opponent";
    opponent.body = Rect(200, 200, 260, 340);
    opponent.head = Rect(205, 200, 255, 250);
    opponent.skin = Rect(210, 215, 250, 250);
    // The opponent's face spans columns 210 to 250 and rows 226 to 250; the first pointer starts 4
    // pixels right of his body's edge at 260.
    const std::vector<LayoutOwner> lFighters = {customer(), opponent};

    // Pointing at the opponent from his right, the balloon further right.
    EXPECT_TRUE(
        checkTip("tip", Rect(264, 210, 320, 250), Rect(306, 174, 556, 286), lFighters).empty());
    // The pointer's tip on the opponent's face.
    const std::vector<LayoutFinding> lOnFace =
        checkTip("tip", Rect(240, 210, 296, 250), Rect(282, 174, 532, 286), lFighters);
    // The pointer spans columns 240 to 296 and rows 210 to 250, which overlaps the opponent's
    // face.
    ASSERT_EQ(1u, lOnFace.size());
    EXPECT_NE(std::string::npos, lOnFace[0].sProblem.find("hides the face of his opponent"));
    // Far from both.
    const std::vector<LayoutFinding> lFar =
        checkTip("tip", Rect(400, 210, 456, 250), Rect(442, 174, 692, 286), lFighters);
    // The pointer starts 140 pixels right of the opponent's body, too far from both fighters.
    ASSERT_EQ(1u, lFar.size());
    EXPECT_NE(std::string::npos, lFar[0].sProblem.find("farther from"));
}
