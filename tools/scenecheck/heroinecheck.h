// The heroine at work: at every place she stands to work in a saloon, whole on the screen.
//
// For every mug spot of the saloon (the taps, the sinks and the table seats) every place she
// works on it from is found as the day finds it: from every square of the floor and for each
// hand, the spot's action position (the open, walkable side nearest to her, moved towards the
// hand). There she does the spot's work as the day has her do it, with the hand as the spot
// takes it (empty at a tap; an empty mug at a sink; a full mug for a seat, and empty for the mug
// standing on it): Dolly::startAction, then her own update at the game's frame time until her
// arm is at rest again. On no frame may a pixel of her body (her shadow on the floor left out)
// lie off the screen: in the last column her arm and her side reach past its right edge. One
// finding per spot, place and hand, on the frame that cuts the most:
//
//     layout: the heroine at the tap (10,10), from above with hand 0 at (785,429): 130 of its
//             5210 pixels lie off the screen or under its frame (drawn at ...), as "take_" plays
//
// Afterwards she stands where she stood, facing as she did, her hands empty, and the spots hold
// the mugs they held. Not on the lesson's day, whose every mug in hand moves the lesson on.
//
//     std::vector<LayoutFinding> lFindings = checkHeroineAtWork(*pDay, pixels);
#ifndef DBD_TOOLS_SCENECHECK_HEROINECHECK_H
#define DBD_TOOLS_SCENECHECK_HEROINECHECK_H

#include "busylayout.h"

#include "figurepixels.h"

#include <vector>

class PlayMode;

std::vector<LayoutFinding> checkHeroineAtWork(PlayMode& day, FigurePixels& pixels);

#endif
