// The floors of the game's saloons, as the packs' scene files lay them.
//
// Every day's scene file ("scene0.scene" to "scene44.scene", found through the running
// application's resource lookup, so that its alias files apply) names its floor's tile set on
// its "floortype" line; the floor is drawn from the tile picture "piso_<set>" or its lettered
// variants "piso_<set>_a", "piso_<set>_b", ... Each tile set the days lay is one floor here, with
// the mean colour of its tiles' pixels.
//
//     FigurePixels pixels(true);
//     for (const SaloonFloor& floor : saloonFloors(pixels)) ...
#ifndef DBD_CONTENT_TEST_SALOONFLOORS_H
#define DBD_CONTENT_TEST_SALOONFLOORS_H

#include "figurepixels.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

struct SaloonFloor
{
    int nTileSet = 0;
    int nFirstDay = 0;                    // the first day that lays it
    std::array<uint8_t, 3> colour = {{}}; // the mean of its tiles' pixels, weighted by alpha

    // "tiles 3 (from day 10) c8a048"
    std::string name() const;
};

// The mean colour of the pictures' pixels (kept with their colours), weighted by their alpha.
std::array<uint8_t, 3> meanColour(const std::vector<const PicturePixels*>& lPictures);

// The floors in the order of the first day that lays each; raises the application's error for
// a scene file or tile picture it cannot read.
std::vector<SaloonFloor> saloonFloors(FigurePixels& pixels);

#endif
