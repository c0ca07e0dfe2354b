// What the layout check sees of a one-time tip: the text written into its balloon as a text of its
// own, and the pointer's drawn pixels where the screen shows them, mirrored or not. The pointers
// fill only a band of their pictures, as the game's arrows do: the sideways arrow (100 x 20,
// pointing left) is drawn in the columns from DRAWN_FROM, the upright one (20 x 100, pointing
// down) in the rows from DRAWN_FROM, each to its case's end; the rest is transparent.
#include "drawnscreen.h"
#include "layoutrules.h"

#include "shell/kit/dialogtest.h"
#include "shell/newfeaturedlg.h"

#include "gfx/image.h"
#include "testkit/testpng.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

const int POINTER_LENGTH = 100;
const int POINTER_WIDTH = 20;
const int DRAWN_FROM = 10;
const char* const TIP_TEXT = "A thief! Click him.";

class TipOnScreenTest : public DialogTest
{
protected:
    TipOnScreenTest()
    {
        m_fx.addPicture("globo_feature", 240, 120, 0xE0D0A0FF);
        m_fx.addPicture("flecha_h", POINTER_LENGTH, POINTER_WIDTH, 0x20C020FF);
        m_fx.addPicture("excl_verde", POINTER_WIDTH, POINTER_LENGTH, 0x20C020FF);
        m_fx.addText("FeatureThief", TIP_TEXT);
        start();
    }

    // The pointer picture of the direction drawn from DRAWN_FROM to nDrawnTo along its length.
    void drawPointer(int nDirection, int nDrawnTo)
    {
        const bool bUpright = nDirection == 2 || nDirection == 3;
        RIR::SmartPtr<Image> pPointer = m_pApp->getImage(bUpright ? "excl_verde" : "flecha_h");
        pPointer->lock();
        for (int y = 0; y < pPointer->getPhysicalHeight(); ++y)
            for (int x = 0; x < pPointer->getPhysicalWidth(); ++x)
            {
                const int nAlong = bUpright ? y : x;
                const bool bDrawn = nAlong >= DRAWN_FROM && nAlong < nDrawnTo;
                pPointer->setPixel(x, y, Color(32, 192, 32, bDrawn ? 255 : 0));
            }
        pPointer->unlock();
    }

    static const DrawnItem* find(const DrawnScreen& drawn, DrawnKind eKind,
                                 const std::string& sName)
    {
        for (const DrawnItem& item : drawn.lItems)
            if (item.nLayer == 0 && item.eKind == eKind && item.sName == sName)
                return &item;
        return nullptr;
    }

    std::vector<std::string> findings(const DrawnScreen& drawn)
    {
        std::vector<std::string> lTexts;
        for (const LayoutFinding& f : checkLayout(drawn.lItems, drawn.lFrames, {}))
            lTexts.push_back(f.sSubject + " " + f.sProblem);
        return lTexts;
    }
};

} // namespace

TEST_F(TipOnScreenTest, ThePointersDrawnPixelsAreFoundWhereTheScreenShowsThem)
{
    // The tip points at (400, 300). Screen pixels on the pointer's axis: the first shows one of
    // its drawn pixels, the second a transparent one; read unmirrored, the mirrored pictures
    // (directions 0 and 2) would answer the other way round.
    struct Case
    {
        int nDirection;
        Rect ink;
        int nDrawnX, nDrawnY;
        int nClearX, nClearY;
    };
    const Case aCases[] = {
        {1, Rect(410, 290, 460, 310), 415, 300, 480, 300},
        {0, Rect(341, 290, 391, 310), 385, 300, 320, 300},
        {3, Rect(390, 211, 410, 261), 400, 245, 400, 270},
        {2, Rect(390, 340, 410, 390), 400, 385, 400, 320},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.nDirection);
        drawPointer(c.nDirection, 60);
        NewFeatureDlg* pTip = push(new NewFeatureDlg("Thief", 400, 300, c.nDirection));
        const DrawnScreen drawn = collectDrawnScreen(*m_pApp);
        const char* pszPointer = c.nDirection >= 2 ? "excl_verde" : "flecha_h";
        const DrawnItem* pPointer = find(drawn, DK_PICTURE, pszPointer);
        ASSERT_NE(nullptr, pPointer);
        EXPECT_EQ(c.ink, pPointer->ink) << pPointer->ink.toString().c_str();
        ASSERT_TRUE(pPointer->drawnAt);
        EXPECT_TRUE(pPointer->drawnAt(c.nDrawnX, c.nDrawnY));
        EXPECT_FALSE(pPointer->drawnAt(c.nClearX, c.nClearY));
        // The balloon's writing is a text inside the balloon's inset, drawn after the balloon
        // and under the pointer.
        const DrawnItem* pBalloon = find(drawn, DK_PICTURE, "globo_feature");
        const DrawnItem* pText = find(drawn, DK_TEXT, TIP_TEXT);
        ASSERT_NE(nullptr, pBalloon);
        ASSERT_NE(nullptr, pText);
        EXPECT_LT(pBalloon, pText);
        EXPECT_LT(pText, pPointer);
        EXPECT_EQ(1, pText->nLines);
        const Rect& b = pBalloon->ink;
        const Rect inset(b.left + NewFeatureDlg::TEXT_INSET, b.top + NewFeatureDlg::TEXT_INSET,
                         b.right - NewFeatureDlg::TEXT_INSET, b.bottom - NewFeatureDlg::TEXT_INSET);
        EXPECT_EQ(pText->ink, pText->ink.intersect(inset)) << pText->ink.toString().c_str();
        pTip->endMode();
    }
}

TEST_F(TipOnScreenTest, APointerOverTheBalloonsTextIsAFindingItsTransparentEndIsNot)
{
    // Pointing left from (400, 300), the balloon from x 450, its text from x 465 on the middle
    // row: the picture's rectangle reaches x 500 in every case.
    struct Case
    {
        int nDrawnTo;
        std::vector<std::string> lExpected;
    };
    const std::string sFinding =
        std::string("text \"") + TIP_TEXT + "\" crosses the edge of the picture flecha_h";
    const Case aCases[] = {
        {60, {}},
        {64, {}},
        {65, {sFinding}},
        {80, {sFinding}},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.nDrawnTo);
        drawPointer(1, c.nDrawnTo);
        NewFeatureDlg* pTip = push(new NewFeatureDlg("Thief", 400, 300, 1));
        EXPECT_EQ(c.lExpected, findings(collectDrawnScreen(*m_pApp)));
        pTip->endMode();
    }
}
