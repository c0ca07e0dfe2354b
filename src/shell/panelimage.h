// The shared parchment panel of the menu's screens ("ui_tabla"): its own top-left pixel is its
// see-through colour, which every user must set, since a picture loaded again after the image
// cache was off or purged comes without it.
//
// The screens lay it at (PANEL_X, PANEL_Y) and fill the parchment inside its wooden frame,
// keeping clear of the frame:
//     addSprite(new Sprite(getPanelImage(pApp), PANEL_X, PANEL_Y, 0));
//     const Rect area = getPanelContentArea(pApp);
//     pTable->setSize(area.right - area.left, area.bottom - area.top);
//     pTable->setPos(area.left, area.top);
#ifndef DBD_SHELL_PANELIMAGE_H
#define DBD_SHELL_PANELIMAGE_H

#include "gfx/image.h"
#include "gfx/rect.h"
#include "rir2/refcount.h"

class GameApp;

// Where the panel's top-left corner stands on the screen.
constexpr int PANEL_X = 263;
constexpr int PANEL_Y = 20;

// The panel's picture with its colour key set (a keyed picture is returned as it is).
RIR::SmartPtr<Image> getPanelImage(GameApp* pApp);

// The screen rectangle a screen's content may fill: the panel's parchment, inside its wooden
// frame, less a margin that keeps texts and buttons off the frame.
Rect getPanelContentArea(GameApp* pApp);

#endif
