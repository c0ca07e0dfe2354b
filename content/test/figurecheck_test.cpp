// The figure check on small figures made of plain rectangles: a head on the torso, floating over
// it or beside it, a layer off the figure, a shadow and a speck apart, a part that shows nothing.
#include "figurecheck.h"

#include <gtest/gtest.h>

#include <list>
#include <string>
#include <vector>

namespace
{

// One rectangle of a test figure in screen coordinates. bShadow makes the check treat it as a
// floor shadow.
struct Box
{
    int nPart;
    int nLeft, nTop, nRight, nBottom; // on the screen, right and bottom excluded
    bool bShadow;
};

// The figure of the boxes, each an opaque layer of its own, the anchor at (0, 0).
class BoxFigure
{
public:
    // Each box becomes a fully opaque picture (alpha 255 everywhere) of the box's size, with
    // nRight and nBottom at its full width and height, placed at the box's top-left. The figure
    // grows to the furthest right and bottom edge of the boxes.
    explicit BoxFigure(const std::vector<Box>& lBoxes)
    {
        m_figure.nLeft = m_figure.nTop = 0;
        for (const Box& box : lBoxes)
        {
            // Elements of a list keep their addresses as it grows, which layer.pPixels relies on;
            // a vector could move them.
            PicturePixels& px = m_lPixels.emplace_back();
            px.nWidth = box.nRight - box.nLeft;
            px.nHeight = box.nBottom - box.nTop;
            px.abAlpha.assign((size_t)px.nWidth * px.nHeight, 255);
            px.nRight = px.nWidth;
            px.nBottom = px.nHeight;
            FigureLayer layer;
            layer.nPart = box.nPart;
            layer.bShadow = box.bShadow;
            // Layers are named box0, box1 and so on in order, as the expected faults quote them
            // ("box1 (head)").
            layer.sName = "box" + std::to_string(m_figure.lLayers.size());
            layer.nLeft = box.nLeft;
            layer.nTop = box.nTop;
            layer.pPixels = &px;
            m_figure.lLayers.push_back(layer);
            m_figure.nWidth = std::max(m_figure.nWidth, box.nRight);
            m_figure.nHeight = std::max(m_figure.nHeight, box.nBottom);
        }
    }
    Figure& figure() { return m_figure; }

private:
    std::list<PicturePixels> m_lPixels; // stable addresses
    Figure m_figure;
};

// The faults are joined with " | " so that a case's whole list compares as one string; no faults
// gives "".
std::string joined(const std::vector<std::string>& l)
{
    std::string s;
    for (const std::string& x : l)
        s += (s.empty() ? "" : " | ") + x;
    return s;
}

const int TORSO = Character::PART_TORSO;
const int HEAD = Character::PART_HEAD;
const int ARM = Character::PART_RIGHT_ARM;
const int LEGS = Character::PART_LEGS;

struct Case
{
    const char* pszWhat;
    std::vector<Box> lBoxes;
    const char* pszFaults; // "" none
};

TEST(FigureCheck, FindsFloatingHeadsAndPartsOffTheFigure)
{
    // Counts in the expected faults: the head 12..28 by 5..19 is 16 x 14 = 224 px, and 5..18 is 16
    // x 13 = 208 px. The head beside the torso, 40..50 by 20..30, is 100 px, and the arm 33..38 by
    // 20..40 is 5 x 20 = 100 px.
    const Case aCases[] = {
        {"a head on the torso", {{TORSO, 10, 20, 30, 50, false}, {HEAD, 12, 5, 28, 20, false}}, ""},
        {"a head one transparent row above the torso",
         {{TORSO, 10, 20, 30, 50, false}, {HEAD, 12, 5, 28, 19, false}},
         "the head floats 1 px above the torso | box1 (head): 224 px lie off the figure"},
        {"a head two rows above the torso",
         {{TORSO, 10, 20, 30, 50, false}, {HEAD, 12, 5, 28, 18, false}},
         "the head floats 2 px above the torso | box1 (head): 208 px lie off the figure"},
        {"a head beside the torso",
         {{TORSO, 10, 20, 30, 50, false}, {HEAD, 40, 20, 50, 30, false}},
         "the head is beside the torso, not on it | box1 (head): 100 px lie off the figure"},
        {"a head joined through an arm still floats",
         {{TORSO, 10, 20, 30, 50, false},
          {ARM, 12, 0, 16, 20, false},
          {HEAD, 16, 5, 28, 18, false}},
         "the head floats 2 px above the torso"},
        {"an arm three columns off the torso",
         {{TORSO, 10, 20, 30, 50, false}, {ARM, 33, 20, 38, 40, false}},
         "box1 (right arm): 100 px lie off the figure"},
        {"a shadow apart from the body is the floor's",
         {{TORSO, 10, 20, 30, 50, false}, {LEGS, 0, 60, 40, 64, true}},
         ""},
        {"a speck apart is a soft edge's",
         {{TORSO, 10, 20, 30, 50, false}, {ARM, 40, 40, 42, 42, false}},
         ""},
    };
    // A fresh figure is built for each case so that no layers carry over between cases.
    for (const Case& c : aCases)
    {
        BoxFigure figure(c.lBoxes);
        EXPECT_EQ(c.pszFaults, joined(checkFigure(figure.figure()))) << c.pszWhat;
    }
}

TEST(FigureCheck, APartWithoutPictureShowsNothing)
{
    BoxFigure figure({{TORSO, 10, 20, 30, 50, false}});
    // A part listed as blank, with no layer of its own, is reported as showing nothing.
    figure.figure().lBlankParts = {HEAD};
    EXPECT_EQ("the head shows nothing", joined(checkFigure(figure.figure())));
}

TEST(FigureCheck, AFigureShownAgainIsAnsweredFromTheFirstCheck)
{
    BoxFigure floating({{TORSO, 10, 20, 30, 50, false}, {HEAD, 12, 5, 28, 18, false}});
    FigureChecker checker;
    // check returns a reference, so getting the same address back shows that the first answer is
    // reused.
    const std::vector<std::string>* pFirst = &checker.check(floating.figure());
    EXPECT_EQ(pFirst, &checker.check(floating.figure()));
    // The same pictures one pixel apart are another figure.
    floating.figure().lLayers[1].nTop += 1;
    // With nTop at 6 the 13-row head covers rows 6..18, leaving one transparent row at 19. That
    // gives two faults again: it floats 1 px, and it lies off the figure.
    EXPECT_NE(pFirst, &checker.check(floating.figure()));
    EXPECT_EQ(2u, checker.check(floating.figure()).size());
}

} // namespace
