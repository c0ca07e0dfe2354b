// Scene things: what a player clicks on in a loaded saloon, and the lesson's glove.
//
// addSceneThings gives a click map (clickmap.h) every clickable thing of the day's saloon, each
// with the sprites that draw it and what a click on it must reach:
//
//     tap, sink        the picture on the counter          its spot
//     table            the table's front and back          one of its two seats
//     customer         his body (not his shadow)           the seat of his chair
//     till             the register's picture              the thief robbing it
//     thief            his body                            the thief
//
// checkLessonGlove shows the lesson's pointing glove as the lesson does at its first two steps
// (at the tap, then above the first customer) and tells whether a click exactly where it points
// does what the lesson asks: the tap, then the customer's seat.
#ifndef DBD_TOOLS_SCENECHECK_SCENETHINGS_H
#define DBD_TOOLS_SCENECHECK_SCENETHINGS_H

#include <string>
#include <vector>

class ClickMap;
class PlayMode;
class SceneGuests;

void addSceneThings(PlayMode& day, const SceneGuests& guests, ClickMap* pMap);

// One step of the glove: where it points, what that is, and whether a click there reaches it.
struct GloveStep
{
    std::string sText; // "at (460,345), on the tap, a click reaches the tap (6,9)"
    bool bReached = false;
};

// The lesson's two pointing steps, played on the day (the lesson; its customers seated, the
// first one first). The glove is taken away again afterwards.
std::vector<GloveStep> checkLessonGlove(PlayMode& day, ClickMap& map);

#endif
