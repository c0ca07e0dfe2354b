// The one-time tips' texts against their balloon.
//
// A tip writes the text of "Feature<name>" into its own copy of the balloon picture
// "globo_feature", in the theme font "Theme::Default" with line spacing -3, wrapped at the width
// of the balloon's text area (the picture less its inset on every side) and centred in that area
// (shell/newfeaturedlg.h). Nothing else looks at what is written there: a line wider than the
// area is broken where its writer did not break it, and lines beyond the area's height spill
// over the balloon's border. So every tip text must keep its own lines, and they must fit.
#include "loadedcontent.h"

#include "shell/newfeaturedlg.h"

#include "gfx/font.h"
#include "gfx/image.h"
#include "gfx/rect.h"
#include "ui/theme.h"

#include "rir2/list_impl.h"

#include <gtest/gtest.h>

#include <climits>
#include <sstream>
#include <string>

namespace
{

const char* const BALLOON = "globo_feature";
const char* const TIP_FONT = "Theme::Default";
const int TIP_LINE_SPACING = -3;
const char* const TIP_PREFIX = "Feature";

} // namespace

TEST(TipTexts, EveryTipKeepsItsOwnLinesInsideTheBalloon)
{
    ASSERT_TRUE(content().loadErrors().empty()) << content().loadErrors().front();
    std::string sError;
    Theme* pTheme = gameTheme(&sError);
    ASSERT_NE(nullptr, pTheme) << sError;
    GameApp& app = content().app();
    ASSERT_TRUE(app.canLoadImage(BALLOON));
    RIR::SmartPtr<Image> pBalloon = app.getImage(BALLOON);
    // The text area: the balloon less its inset on every side.
    const int nWidth = pBalloon->getWidth() - 2 * NewFeatureDlg::TEXT_INSET;
    const int nHeight = pBalloon->getHeight() - 2 * NewFeatureDlg::TEXT_INSET;
    RIR::SmartPtr<Font> pFont = pTheme->getFont(TIP_FONT);
    pFont->setLineSpacing(TIP_LINE_SPACING);

    // The manifest lists every text the game looks up, the tips among them.
    int nTips = 0;
    for (const ManifestEntry& entry : content().manifest().lEntries)
    {
        const std::string& sKey = entry.sName;
        if (entry.sKind != "text" || sKey.rfind(TIP_PREFIX, 0) != 0)
            continue;
        ++nTips;
        const std::string sText = app.getString(sKey.c_str());
        std::istringstream lines(sText);
        std::string sLine;
        while (std::getline(lines, sLine))
            EXPECT_LE(pFont->getTextWidth(sLine.c_str()), nWidth)
                << sKey << ": the line \"" << sLine << "\" is wider than the balloon's " << nWidth
                << " pixels; the tip would break it where it was not broken";
        const int nLines = pFont->wrapText(sText.c_str(), nWidth).getLength();
        const Rect used = pFont->getLinesRect(Rect(0, 0, nWidth, INT_MAX / 2), nLines);
        EXPECT_LE(used.getBottom() - used.getTop(), nHeight)
            << sKey << ": " << nLines << " lines need " << (used.getBottom() - used.getTop())
            << " pixels; the balloon holds " << nHeight;
    }
    // The level's tips: the three of the crystal ball, the fight, the cow, the undertaker, the
    // wanted man and the thief.
    EXPECT_EQ(8, nTips);
}
