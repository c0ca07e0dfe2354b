// ClickMap: where a player's click on the saloon's pictures lands, pixel by pixel.
//
// The play screen of a loaded day is drawn in software as the player sees it (screenpicture.h).
// Every pixel remembers the sprite that covers it: the topmost one drawn there at least half
// opaque.
//
// A clickable thing is a set of sprites (the tap's picture, a table's front and back, a seated
// customer's body) and what a click on it must reach: its action spot or its character. For every
// pixel the thing draws and no nearer picture covers, the day's own click path is asked what a
// click there reaches, in the order the day asks it (PlayMode::mouseDown): a character that wants
// clicks (PlayMode::pickCharacterAt), else the deepest action spot under the point
// (Scene::getSpotAt). A click on a proxy spot reaches the proxy and every spot it stands for in
// turn: a seated customer's spot reaches his table seat, so a thing whose target is the seat is
// reached through either, while a fighter, whom only his own customer spot stops, names that spot
// as his target and is not reached through the seat. The share of those pixels that reach the
// thing is its score.
//
//     ClickMap map(*pDay);
//     map.addThing("tap (8,10)", {pTapSprite}, {pTapSpot});
//     map.measure();
//     map.getThings()[0].share();          // 0.0 .. 1.0
//     map.writePicture("scene0-1.png");    // the screen with the grid, the spots and the things
#ifndef DBD_TOOLS_SCENECHECK_CLICKMAP_H
#define DBD_TOOLS_SCENECHECK_CLICKMAP_H

#include "screenpicture.h"

#include "gfx/sprite.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class PlayMode;

struct ClickThing
{
    std::string sName;
    std::vector<Sprite*> lSprites;     // the sprites that draw it (held by the play screen)
    std::vector<const void*> lTargets; // the spots or the character a click on it must reach
    int nPixels = 0;                   // its drawn pixels that no nearer picture covers
    int nReached = 0;                  // of those, the pixels from which a click reaches it

    double share() const { return nPixels == 0 ? 0.0 : (double)nReached / nPixels; }
};

class ClickMap
{
public:
    static constexpr int WIDTH = ScreenPicture::WIDTH;
    static constexpr int HEIGHT = ScreenPicture::HEIGHT;

    explicit ClickMap(PlayMode& day);
    // The same, reading the pictures' pixels through pixels (which must outlive the map), so that
    // a check drawing the day many times reads each picture once.
    ClickMap(PlayMode& day, FigurePixels& pixels);

    // A thing to measure; a sprite belongs to one thing only (a later thing does not take it).
    void addThing(const std::string& sName, const std::vector<Sprite*>& lSprites,
                  const std::vector<const void*>& lTargets);
    const std::vector<ClickThing>& getThings() const { return m_lThings; }

    // Draws the screen and counts, for every thing, its pixels and those a click reaches it from.
    void measure();
    // What a click at the screen point reaches: the character that answers it, else the spot
    // under it followed, for a proxy, by every spot it stands for in turn (the last one does the
    // work); empty for nothing.
    std::vector<const void*> clickChain(int nX, int nY);
    // The last of the click chain: what does the work of a click there, or null.
    const void* clickTarget(int nX, int nY);

    // The screen as measured, 3 bytes a pixel: the floor grid, every action spot's rectangle (taps
    // green, sinks blue, table seats yellow, seated customers orange, other proxies magenta), each
    // thing's outline in cyan, and its pixels that a click does not reach it from tinted red. The
    // spots are those of the scene now: drawn right after measure(), they are the measured ones.
    std::vector<uint8_t> picture() const;
    // Writes picture() as a PNG picture; FileAccessException when the file cannot be written.
    void writePicture(const std::string& sPath) const;

private:
    void compose();

    PlayMode& m_day;
    std::unique_ptr<FigurePixels> m_pOwnPixels; // when no pixels were given
    FigurePixels& m_pixels;
    std::vector<ClickThing> m_lThings;
    std::vector<Sprite*> m_lThingSprites; // parallel: the sprite, and its thing in m_lThingOf
    std::vector<int> m_lThingOf;
    std::vector<uint8_t> m_abRgb;  // the screen, 3 bytes a pixel
    std::vector<int> m_anThing;    // per pixel: the thing whose sprite covers it, or -1
    std::vector<uint8_t> m_abMissed; // per pixel: a thing's pixel that a click does not reach
};

#endif
