// LayoutRules: what a player must be able to read on a screen, judged from the rectangles of what
// was drawn.
//
// A screen is described by the items drawn on it (texts, buttons, pictures, separators) and the
// frames around its panels, each with its screen rectangle: for a text or a picture the
// rectangle of its visible pixels (its ink), for a frame the outer edge and the inner edge of its
// border. Items of different layers (the modes of the stack) never meet: a dialog's texts are
// not compared with those of the dimmed screen below it. The rules:
// - every text and button lies wholly on the screen;
// - a text whose lines do not all fit its box says so (DrawnItem::sCut), as does one whose lines
//   touch each other (nTouchingLines);
// - no text crosses or touches another text, a separator, a button or the edge of a picture; a
//   text lying on a picture (a panel, a plate) stands at least MIN_INSET pixels inside it; what
//   lies under a picture that holds the whole text (drawn after it, before the text) is hidden
//   by that picture and does not meet the text; a picture whose drawn pixels are known
//   (DrawnItem::drawnAt) crosses a text only where one of them lies on or next to the text's
//   rectangle: the transparent corners of an arrow beside a text are no edge;
// - texts of one line that stand side by side on a line (a row of entries, a name and its
//   figure) keep at least ENTRY_GAP_BLANKS word spaces of their font apart, unless a separator
//   stands between them: closer, the two read as one phrase;
// - buttons neither overlap nor touch one another; a button with a caption crosses no picture's
//   edge;
// - a text or button inside a frame stands at least MIN_INSET pixels inside the frame's inner
//   edge; a separator or picture inside it (but the frame's own decorations) does not cross
//   that edge.
// A picture that covers the whole screen (alone or tiled) is the screen's background and no edge
// for anything. The items are listed in the order they are drawn, bottom first.
//
//     std::vector<DrawnItem> items = ...; std::vector<DrawnFrame> frames = ...;
//     for (const LayoutFinding& f : checkLayout(items, frames, LayoutCheckOptions()))
//         printf("%s: %s\n", f.sSubject.c_str(), f.sProblem.c_str());
#ifndef DBD_TOOLS_SCREENTOUR_LAYOUTRULES_H
#define DBD_TOOLS_SCREENTOUR_LAYOUTRULES_H

#include "gfx/rect.h"

#include <functional>
#include <string>
#include <vector>

// How far, in pixels, a text keeps from the inner edge of its frame or the edge of its panel.
constexpr int MIN_INSET = 6;
// How many word spaces of their font keep two texts side by side on a line apart: a gap of one
// or two reads as the space between two words of one phrase.
constexpr int ENTRY_GAP_BLANKS = 3;

enum DrawnKind
{
    DK_TEXT,
    DK_BUTTON,
    DK_PICTURE,
    DK_SEPARATOR
};

struct DrawnItem
{
    DrawnKind eKind = DK_PICTURE;
    // The text, the button's caption, or the picture's name.
    std::string sName;
    // Screen rectangle of the visible pixels.
    Rect ink;
    // The mode the item belongs to (0 the top mode, 1 the one below, ...).
    int nLayer = 0;
    // Texts: why not all of the lines fit the box ("" when they do).
    std::string sCut;
    // Texts: how many of its lines touch or overlap the next line (0 when they keep apart).
    int nTouchingLines = 0;
    // Texts: how many lines are written.
    int nLines = 1;
    // Texts: the width of a word space in its font (0 when not known: no gap is asked for).
    int nBlank = 0;
    // Pictures: nothing below shows through.
    bool bOpaque = false;
    // Pictures: a decoration that hangs on a frame (over its border, by design).
    bool bFrameDecoration = false;
    // Pictures: whether the screen pixel (x, y) of the ink shows one of its drawn pixels; when
    // not set, every pixel of the ink counts as drawn.
    std::function<bool(int, int)> drawnAt;
    // Buttons: it shows a caption written by the theme (not a picture button of the artwork).
    bool bCaption = false;
};

struct DrawnFrame
{
    Rect outer;
    // Inside the border: where the panel's back shows.
    Rect inner;
    int nLayer = 0;
    // What the frame is, for the messages ("dialog frame", "panel ui_tabla").
    std::string sName;
};

struct LayoutFinding
{
    // The text, button or picture the finding is about.
    std::string sSubject;
    std::string sProblem;
};

struct LayoutCheckOptions
{
    int nWidth = 800;
    int nHeight = 600;
    // The items of layers 0 .. nLayers - 1 are checked.
    int nLayers = 1;
    // The screen scrolls its texts: one that crosses the screen's edge, or goes behind an opaque
    // strip across the screen, is on its way in or out; only its visible part counts.
    bool bScrolls = false;
};

// The findings of the rules above.
std::vector<LayoutFinding> checkLayout(const std::vector<DrawnItem>& lItems,
                                       const std::vector<DrawnFrame>& lFrames,
                                       const LayoutCheckOptions& options);

#endif
