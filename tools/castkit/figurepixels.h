// FigurePixels: a character's body as the play screen draws it, in pixels.
//
// The body sprites are taken in the order the play screen draws its sprites (GameMode::getSprites:
// by depth, and of equal depths the later one beneath), each with the picture it shows placed by
// its insertion point at its position. The pictures' pixels are read once and kept (by picture,
// without touching it: a pending mirror is read mirrored), so that posing a character frame after
// frame reads each picture once.
//
//     FigurePixels pixels(true);
//     Figure figure = pixels.compose(*pDay, *pCharacter);
//     std::vector<uint8_t> abRgba = pixels.paint(figure);   // figure.nWidth x figure.nHeight
#ifndef DBD_TOOLS_CASTKIT_FIGUREPIXELS_H
#define DBD_TOOLS_CASTKIT_FIGUREPIXELS_H

#include "world/character.h"

#include "app/gamemode.h"
#include "gfx/image.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// A picture's visible pixels: the rectangle of its canvas where they are not fully transparent
// (empty when none is: nRight <= nLeft), their alpha and, when colours were asked for, their
// straight RGB, row by row. Coordinates are the canvas's.
struct PicturePixels
{
    int nWidth = 0; // the canvas
    int nHeight = 0;
    int nLeft = 0;
    int nTop = 0;
    int nRight = 0;
    int nBottom = 0;
    std::vector<uint8_t> abAlpha;
    std::vector<uint8_t> abRgb;

    // Only inside the rectangle.
    size_t indexOf(int x, int y) const
    {
        return (size_t)(y - nTop) * (nRight - nLeft) + (x - nLeft);
    }
    uint8_t alphaAt(int x, int y) const { return abAlpha[indexOf(x, y)]; }
    const uint8_t* rgbAt(int x, int y) const { return &abRgb[indexOf(x, y) * 3]; }
    bool isBlank() const { return nRight <= nLeft; }
};

// One body sprite as drawn.
struct FigureLayer
{
    int nPart = -1;       // 0 right arm, 1 left arm, 2 torso, 3 legs, 4 head
    bool bShadow = false; // its frame lies on the floor ("isshadow")
    std::string sName;    // its animation's name and sequence, for messages
    int nLeft = 0;        // its picture's top-left corner on the screen
    int nTop = 0;
    const PicturePixels* pPixels = nullptr;
};

// The body at one moment: its layers in drawing order, the screen rectangle their pixels cover
// and the character's position (the point on the floor under it).
struct Figure
{
    std::vector<FigureLayer> lLayers;
    int nLeft = 0;
    int nTop = 0;
    int nWidth = 0;
    int nHeight = 0;
    int nAnchorX = 0;
    int nAnchorY = 0;
    // The parts that have sprites but show no picture at all (a sequence they lack).
    std::vector<int> lBlankParts;
};

class FigurePixels
{
public:
    // bColours: the pictures' colours are kept as well, for paint (the checks need alpha only).
    explicit FigurePixels(bool bColours = false) : m_bColours(bColours) {}

    // The character's body sprites as the screen draws them now. Hidden sprites and sprites
    // without a picture or with a blank one are left out.
    Figure compose(GameMode& screen, Character& character);
    // The figure's colours (RGBA, straight alpha) on a transparent nWidth x nHeight canvas; only
    // with colours kept (else "Assertion failed").
    std::vector<uint8_t> paint(const Figure& figure) const;
    // The picture's visible pixels, read on the first call and kept; the colours only when kept.
    const PicturePixels& pixelsOf(const RIR::SmartPtr<Image>& pImage);

private:
    bool m_bColours;
    // Keeps the pictures (and so their addresses) alive while their pixels are kept.
    std::map<Image*, std::pair<RIR::SmartPtr<Image>, PicturePixels>> m_hPixels;
};

#endif
