// DrawnScreen: what the application draws in its current frame, as the layout rules see it
// (layoutrules.h).
//
// The application's own frame walk (app/framewalk.h) names every sprite drawn, bottom to top;
// each becomes an item of the layer of its mode (0 the top mode): a Label a text (its ink the
// visible pixels of its picture; whether its lines fit and keep apart worked out from its font), a
// Button a button, a picture whose name holds "sep" a separator, any other sprite a picture. The
// pieces of a dialog's frame panel are not items: the panel becomes a frame whose inner edge lies
// the thickness of the frame's border pictures inside it. Pictures with a frame painted into them
// (the shared slot-screen panel, the slate of the main menu, the campaign's orders note) are
// frames as well as pictures; rules painted into a picture (the newspaper's) are separators.
//
// A picture is seen as the screen shows it, a pending mirror applied; each carries a probe of its
// drawn pixels (DrawnItem::drawnAt). The text a one-time tip writes into its balloon is a text of
// its own, drawn with the balloon: the pixels where the written balloon differs from the stored
// picture, named by the tip's text.
//
// The ink of a picture is read from its pixels, so the images must keep them (the test kit's
// in-memory images do; a GL texture does not).
//
//     DrawnScreen drawn = collectDrawnScreen(*pApp);
//     std::vector<LayoutFinding> f = checkLayout(drawn.lItems, drawn.lFrames, 800, 600, 1);
#ifndef DBD_TOOLS_SCREENTOUR_DRAWNSCREEN_H
#define DBD_TOOLS_SCREENTOUR_DRAWNSCREEN_H

#include "layoutrules.h"

#include <vector>

class GameApp;
class Label;

struct DrawnScreen
{
    std::vector<DrawnItem> lItems;
    std::vector<DrawnFrame> lFrames;
};

DrawnScreen collectDrawnScreen(GameApp& app);

// Why the label's lines do not all fit its picture ("" when they do).
std::string labelCut(Label& label);
// How many of the label's written lines touch or overlap the next one, seen in its pixels: every
// line leaves a band of rows with ink, and lines that touch leave one band between them.
int labelTouchingLines(Label& label);
// How many lines of the label's text are written (lines holding only blanks do not count).
int labelLines(Label& label);

#endif
