// SeenPixels: how much of a picture the player sees, counted pixel by pixel on a ScreenPicture:
// the pixels it shows (at least ScreenPicture::VISIBLE_ALPHA opaque), those of them hidden (off
// the screen, or under a picture of the frame the day draws over the saloon), and the names of
// those pictures of the frame.
//
//     SeenPixels seen;
//     seen.ink = picture.inkOf(sprite);
//     ... for each pixel (x, y) of seen.ink that picture.covers(sprite, x, y, VISIBLE_ALPHA):
//         seen.count(!ScreenPicture::isOnScreen(x, y), pFramePictureOverIt);
//     std::string sProblem = seen.problem();   // "" when it is whole
#ifndef DBD_TOOLS_SCENECHECK_SEENPIXELS_H
#define DBD_TOOLS_SCENECHECK_SEENPIXELS_H

#include "gfx/rect.h"

#include <set>
#include <string>

class Sprite;

struct SeenPixels
{
    int nPixels = 0;
    int nHidden = 0;
    Rect ink; // where it is drawn
    std::set<std::string> hiders;

    // One pixel it shows: hidden when it lies off the screen (bOffScreen) or under pHider, a
    // picture of the frame (null: none).
    void count(bool bOffScreen, Sprite* pHider);
    // "" when it is whole; else what is wrong (checkWhole, busylayout.h), naming the frame's
    // pictures over it: "..., under clock frame_b".
    std::string problem() const;
};

#endif
