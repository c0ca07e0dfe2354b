// ScreenPicture: a mode's screen drawn in software, pixel by pixel, as the player sees it.
//
// Every visible sprite of the mode is drawn in the order the screen draws them
// (GameMode::getSprites), and those of modes standing over it after them (a tip over the day),
// each picture placed, scaled and turned as the sprite shows it; only
// its stored pixels count, wherever they lie about its canvas (a picture placed by one point of
// it has a canvas of one pixel there). Every pixel remembers the topmost sprite that covers it:
// the last one drawn there at least half opaque, and not added on (an additive glow covers
// nothing).
//
//     FigurePixels pixels(true);             // the pictures' pixels, read once for many screens
//     ScreenPicture picture(pixels, *pDay);
//     Rect ink = picture.inkOf(*pSprite);        // where it shows on the screen
//     Sprite* pTop = picture.topAt(x, y);        // what covers the pixel, or null
//     picture.writePng("screen.png");
#ifndef DBD_TOOLS_SCENECHECK_SCREENPICTURE_H
#define DBD_TOOLS_SCENECHECK_SCREENPICTURE_H

#include "figurepixels.h"

#include "app/gamemode.h"
#include "gfx/rect.h"
#include "gfx/sprite.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

class ScreenPicture
{
public:
    static constexpr int WIDTH = 800;
    static constexpr int HEIGHT = 600;
    // A sprite at least this opaque at a pixel covers what lies beneath.
    static constexpr int COVERING_ALPHA = 128;
    // A sprite at least this opaque at a pixel is seen there: a chair's faint shadow cut off is a
    // picture cut off.
    static constexpr int VISIBLE_ALPHA = 16;

    // Whether the screen point lies on the screen.
    static bool isOnScreen(int nX, int nY)
    {
        return nX >= 0 && nY >= 0 && nX < WIDTH && nY < HEIGHT;
    }

    // Draws the mode's screen as it is now, with the pictures' pixels (and colours) of pixels,
    // which must outlive the picture.
    ScreenPicture(FigurePixels& pixels, GameMode& screen);
    // Draws the modes' screens one over the other, the first one at the bottom; with fDrawn,
    // only the sprites it answers true for (the others are neither drawn nor cover anything).
    ScreenPicture(FigurePixels& pixels, const std::vector<GameMode*>& lScreens,
                  const std::function<bool(Sprite*)>& fDrawn = nullptr);

    // The screen rectangle of the sprite's visible pixels as it is drawn now, wherever they lie
    // (also off the screen); empty for a hidden sprite or one without a visible picture.
    Rect inkOf(Sprite& sprite);
    // Whether the sprite shows a pixel at least nMinAlpha opaque (of 255) at the screen point;
    // by default one that covers what lies beneath.
    bool covers(Sprite& sprite, int nX, int nY, int nMinAlpha = COVERING_ALPHA);
    // Calls fEach(x, y) for every pixel of the screen rectangle area at which the sprite shows a
    // pixel at least nMinAlpha opaque, row by row.
    void eachCovered(Sprite& sprite, const Rect& area, int nMinAlpha,
                     const std::function<void(int, int)>& fEach);
    // The topmost sprite covering the screen pixel, or null.
    Sprite* topAt(int nX, int nY) const;
    // The sprites in the order they were drawn (the first one beneath the others).
    const std::vector<Sprite*>& getDrawn() const { return m_lDrawn; }
    // Where the sprite was drawn in that order; -1 when it was not drawn.
    int drawIndexOf(Sprite* pSprite) const;

    // The screen, 3 bytes a pixel.
    std::vector<uint8_t>& rgb() { return m_abRgb; }
    const std::vector<uint8_t>& rgb() const { return m_abRgb; }
    // Whether the sprite is a body layer lying on the floor (a character's shadow): drawn, but
    // not the body.
    static bool isFloorShadow(Sprite* pSprite);
    // Writes rgb() as a PNG picture; FileAccessException when it cannot be written.
    static void writePng(const std::string& sPath, const std::vector<uint8_t>& abRgb);

private:
    void drawScreen(GameMode& screen, const std::function<bool(Sprite*)>& fDrawn);
    void draw(Sprite& sprite, int nIndex);
    // The picture's visible rectangle in the sprite's local coordinates (its canvas, the
    // insertion point at the sprite's position); false when it has none.
    bool localInk(Sprite& sprite, const PicturePixels** ppPixels);

    FigurePixels& m_pixels;
    std::vector<Sprite*> m_lDrawn;
    std::map<Sprite*, int> m_hIndex;
    std::vector<uint8_t> m_abRgb;
    std::vector<int> m_anTop; // per pixel: the draw index of the covering sprite, or -1
};

#endif
