// ClickMap: where a player's click on the saloon's pictures lands (clickmap.h).
#include "clickmap.h"

#include "play/playmode.h"
#include "world/custspot.h"
#include "world/mugsinkspot.h"
#include "world/mugsourcespot.h"
#include "world/proxyspot.h"
#include "world/scene.h"
#include "world/tablespot.h"

#include "gfx/animsprite.h"

#include "rir2/calltrace.h"
#include "rir2/list_impl.h"

#include <algorithm>
#include <map>

namespace
{

// A colour of the measured picture, one byte each for red, green and blue.
struct Rgb
{
    uint8_t r, g, b;
};

const Rgb GRID = {255, 255, 255};
const Rgb SOURCE = {40, 220, 60};
const Rgb SINK = {60, 140, 255};
const Rgb SEAT = {255, 230, 40};
const Rgb CUSTOMER = {255, 140, 0};
const Rgb PROXY = {230, 60, 230};
const Rgb OUTLINE = {0, 240, 240};
// Tints, at alpha 150 of 255, each thing pixel from which a click does not reach that thing.
const Rgb MISSED = {255, 0, 0};

// Paints onto a borrowed buffer of WIDTH by HEIGHT pixels, 3 bytes each, row by row; the buffer
// must outlive the canvas.
class Canvas
{
public:
    explicit Canvas(std::vector<uint8_t>& abRgb) : m_abRgb(abRgb) {}

    // Mixes c into the pixel with weight nAlpha out of 255, truncating: red at 150 over white
    // gives (255*150 + 255*105)/255 = 255 red and 255*105/255 = 105 green and blue. Points off the
    // screen are dropped, so lines and frames may run past the edges.
    void blend(int x, int y, const Rgb& c, int nAlpha)
    {
        if (x < 0 || y < 0 || x >= ClickMap::WIDTH || y >= ClickMap::HEIGHT)
            return;
        uint8_t* p = &m_abRgb[((size_t)y * ClickMap::WIDTH + x) * 3];
        p[0] = (uint8_t)((c.r * nAlpha + p[0] * (255 - nAlpha)) / 255);
        p[1] = (uint8_t)((c.g * nAlpha + p[1] * (255 - nAlpha)) / 255);
        p[2] = (uint8_t)((c.b * nAlpha + p[2] * (255 - nAlpha)) / 255);
    }
    void hline(int x0, int x1, int y, const Rgb& c, int nAlpha)
    {
        for (int x = x0; x <= x1; ++x)
            blend(x, y, c, nAlpha);
    }
    void vline(int x, int y0, int y1, const Rgb& c, int nAlpha)
    {
        for (int y = y0; y <= y1; ++y)
            blend(x, y, c, nAlpha);
    }
    // The outline of the half-open rectangle, on its inside.
    void frame(const Rect& r, const Rgb& c)
    {
        // Right and bottom lie outside the rectangle, so one from left 10 to right 11 outlines the
        // single column 10, and an empty one draws nothing.
        if (r.right <= r.left || r.bottom <= r.top)
            return;
        hline(r.left, r.right - 1, r.top, c, 255);
        hline(r.left, r.right - 1, r.bottom - 1, c, 255);
        vline(r.left, r.top, r.bottom - 1, c, 255);
        vline(r.right - 1, r.top, r.bottom - 1, c, 255);
    }

private:
    std::vector<uint8_t>& m_abRgb;
};

// The first test that matches picks the colour; a spot of none of these four kinds gets PROXY's.
const Rgb& spotColour(ActionSpot* pSpot)
{
    if (dynamic_cast<MugSourceSpot*>(pSpot))
        return SOURCE;
    if (dynamic_cast<MugSinkSpot*>(pSpot))
        return SINK;
    if (dynamic_cast<TableSpot*>(pSpot))
        return SEAT;
    if (dynamic_cast<CustomerSpot*>(pSpot))
        return CUSTOMER;
    return PROXY;
}

} // namespace

// m_pOwnPixels is declared before m_pixels, so it is set before the reference binds to what it
// owns.
ClickMap::ClickMap(PlayMode& day)
    : m_day(day), m_pOwnPixels(new FigurePixels(true)), m_pixels(*m_pOwnPixels)
{
}

ClickMap::ClickMap(PlayMode& day, FigurePixels& pixels) : m_day(day), m_pixels(pixels) {}

void ClickMap::addThing(const std::string& sName, const std::vector<Sprite*>& lSprites,
                        const std::vector<const void*>& lTargets)
{
    ClickThing thing;
    thing.sName = sName;
    thing.lTargets = lTargets;
    for (Sprite* pSprite : lSprites)
    {
        // A sprite an earlier thing already holds stays with it, so this thing may end with fewer
        // sprites or none, and then no pixel counts for it.
        if (std::find(m_lThingSprites.begin(), m_lThingSprites.end(), pSprite) !=
            m_lThingSprites.end())
            continue;
        thing.lSprites.push_back(pSprite);
        m_lThingSprites.push_back(pSprite);
        // The thing's coming index: it is pushed into m_lThings only after this loop.
        m_lThingOf.push_back((int)m_lThings.size());
    }
    m_lThings.push_back(thing);
}

std::vector<const void*> ClickMap::clickChain(int nX, int nY)
{
    RIR::SmartPtr<Character> pCharacter;
    int nDepth = -1;
    m_day.pickCharacterAt(nX, nY, pCharacter, &nDepth, false);
    // A character that answers the click ends the chain alone, as the day tries characters before
    // spots.
    if (pCharacter)
        return {pCharacter.get()};
    std::vector<const void*> lChain;
    RIR::SmartPtr<ActionSpot> pSpot = m_day.getScene()->getSpotAt(nX, nY);
    if (pSpot)
        lChain.push_back(pSpot.get());
    // Each proxy adds the spot it stands for; the chain stops at the first spot that is not a
    // proxy.
    for (ProxyActionSpot* pProxy = dynamic_cast<ProxyActionSpot*>(pSpot.get()); pProxy != nullptr;
         pProxy = dynamic_cast<ProxyActionSpot*>(pSpot.get()))
    {
        pSpot = pProxy->getTarget();
        lChain.push_back(pSpot.get());
    }
    return lChain;
}

const void* ClickMap::clickTarget(int nX, int nY)
{
    const std::vector<const void*> lChain = clickChain(nX, nY);
    return lChain.empty() ? nullptr : lChain.back();
}

// Redraws the screen and records, per pixel, the thing whose sprite is topmost there; pixels whose
// top sprite is a floor shadow or belongs to no thing stay -1, so a thing loses every pixel a
// nearer picture covers.
void ClickMap::compose()
{
    RIR_TRACE("ClickMap::compose");
    const ScreenPicture picture(m_pixels, m_day);
    m_abRgb = picture.rgb();
    m_anThing.assign((size_t)WIDTH * HEIGHT, -1);
    std::map<Sprite*, int> thingOf;
    for (size_t n = 0; n < m_lThingSprites.size(); ++n)
    {
        // A body layer lying on the floor (a character's shadow) is drawn but is not the body.
        if (!ScreenPicture::isFloorShadow(m_lThingSprites[n]))
            thingOf[m_lThingSprites[n]] = m_lThingOf[n];
    }
    for (int y = 0; y < HEIGHT; ++y)
        for (int x = 0; x < WIDTH; ++x)
        {
            auto it = thingOf.find(picture.topAt(x, y));
            if (it != thingOf.end())
                m_anThing[(size_t)y * WIDTH + x] = it->second;
        }
}

// Must run before picture(), which reads m_abMissed and m_anThing pixel by pixel; each call resets
// the counts, so measuring twice does not add them up.
void ClickMap::measure()
{
    RIR_TRACE("ClickMap::measure");
    compose();
    m_abMissed.assign((size_t)WIDTH * HEIGHT, 0);
    for (ClickThing& thing : m_lThings)
        thing.nPixels = thing.nReached = 0;
    for (int y = 0; y < HEIGHT; ++y)
        for (int x = 0; x < WIDTH; ++x)
        {
            const int nThing = m_anThing[(size_t)y * WIDTH + x];
            if (nThing < 0)
                continue;
            ClickThing& thing = m_lThings[nThing];
            ++thing.nPixels;
            // The click path is asked once for every thing pixel, so a measure costs one click
            // test per such pixel.
            const std::vector<const void*> lChain = clickChain(x, y);
            // Any link of the chain counts: a thing whose target is a table seat is reached
            // through the seated customer's proxy spot as well as through the seat itself.
            const bool bReached = std::any_of(
                lChain.begin(), lChain.end(), [&thing](const void* pReached) {
                    return std::find(thing.lTargets.begin(), thing.lTargets.end(), pReached) !=
                           thing.lTargets.end();
                });
            if (bReached)
                ++thing.nReached;
            else
                m_abMissed[(size_t)y * WIDTH + x] = 1;
        }
}

void ClickMap::writePicture(const std::string& sPath) const
{
    RIR_TRACE("ClickMap::writePicture");
    ScreenPicture::writePng(sPath, picture());
}

std::vector<uint8_t> ClickMap::picture() const
{
    RIR_TRACE("ClickMap::picture");
    // Works on a copy, so the measured screen stays unmarked and picture() may be called again.
    std::vector<uint8_t> abRgb = m_abRgb;
    Canvas canvas(abRgb);
    // Tint first, then grid and spot frames, outlines last, so each later layer lies over the
    // earlier ones and outlines stay fully cyan.
    for (int y = 0; y < HEIGHT; ++y)
        for (int x = 0; x < WIDTH; ++x)
            if (m_abMissed[(size_t)y * WIDTH + x])
                canvas.blend(x, y, MISSED, 150);

    // The floor grid: every square of the street row and the floor.
    const Scene& scene = *m_day.getScene();
    const int nW = scene.getSquareWidth();
    const int nH = scene.getSquareHeight();
    const int nLeft = scene.getSquareRect(0, 0).left;
    const int nTop = scene.getTop();
    const int nRight = nLeft + Scene::COLUMNS * nW - 1;
    const int nBottom = nTop + Scene::ROWS * nH - 1;
    // ROWS + 1 horizontal and COLUMNS + 1 vertical lines, at alpha 90 so the screen beneath shows
    // through.
    for (int j = 0; j <= Scene::ROWS; ++j)
        canvas.hline(nLeft, nRight, nTop + j * nH, GRID, 90);
    for (int i = 0; i <= Scene::COLUMNS; ++i)
        canvas.vline(nLeft + i * nW, nTop, nBottom, GRID, 90);

    const RIR::List<RIR::SmartPtr<ActionSpot>>& lSpots = scene.getSpots();
    for (int n = 0; n < lSpots.getLength(); ++n)
        canvas.frame(lSpots.get(n)->getRect(), spotColour(lSpots.get(n).get()));

    // Each thing's outline: its pixels beside a pixel that is not its own.
    for (int y = 0; y < HEIGHT; ++y)
        for (int x = 0; x < WIDTH; ++x)
        {
            const int nThing = m_anThing[(size_t)y * WIDTH + x];
            if (nThing < 0)
                continue;
            // Pixels on the screen's border always count as outline; testing them first also keeps
            // the neighbour lookups inside the array.
            const bool bEdge = x == 0 || y == 0 || x == WIDTH - 1 || y == HEIGHT - 1 ||
                               m_anThing[(size_t)y * WIDTH + x - 1] != nThing ||
                               m_anThing[(size_t)y * WIDTH + x + 1] != nThing ||
                               m_anThing[(size_t)(y - 1) * WIDTH + x] != nThing ||
                               m_anThing[(size_t)(y + 1) * WIDTH + x] != nThing;
            if (bEdge)
                canvas.blend(x, y, OUTLINE, 255);
        }
    return abRgb;
}
