// Decorations: what a saloon's scene file hangs on its wall, lays on its floor or stands in it,
// whole in the player's view.
//
// Every "wallimage", "floorimage" and "sprite" line of the scene file is found in the day as it
// opens: a wall or floor picture is pasted with the top-left corner of its canvas at the line's
// place (into the wall above the floor line, or into the floor below it), a decoration sprite
// stands there by its insertion point. No pixel of it that is seen may lie off the screen, off
// the wall or floor it is pasted into, or under a picture of the frame the day draws over the
// saloon (the clock, the corner boards, the borders, the ledge): of a trophy half under the
// clock only a tine shows, and reads as a stray stroke. A decoration placed above the screen's
// top hangs from the ceiling (a chandelier): its chain goes up off the screen and behind the
// frame's pieces along the top, as it should. One finding per decoration:
//
//     layout: the wall picture deco_antlers at (20,30): 1203 of its 1766 pixels lie off the
//             screen or under its frame (drawn at ...), under clock
//
//     ScreenPicture opening(pixels, *pDay);        // the saloon as it opens
//     for (const LayoutFinding& f : checkDecorations(*pDay, "scene20.scene", opening, pixels,
//                                                    frame)) ...
#ifndef DBD_TOOLS_SCENECHECK_DECORCHECK_H
#define DBD_TOOLS_SCENECHECK_DECORCHECK_H

#include "busylayout.h"
#include "screenpicture.h"

#include <set>
#include <string>
#include <vector>

class PlayMode;

// The decorations of the scene file sSceneFile (a resource of the day's packs), loaded into the
// day, against the opening screen drawn in picture and the frame's sprites. A line naming a
// decoration the day does not show is a finding too.
std::vector<LayoutFinding> checkDecorations(PlayMode& day, const std::string& sSceneFile,
                                            ScreenPicture& picture, FigurePixels& pixels,
                                            const std::set<Sprite*>& frame);

#endif
