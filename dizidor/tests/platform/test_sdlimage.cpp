// SDLImage and SDLImageFactory: what the SDL back-end adds to the image table: blank images in
// the driver's formats, the existence rule, composition, trimming, re-laying and copying the
// stored pixels, mirroring in every pixel size, purged pictures, conversions and caller memory.
#include "../gfx/test_image_fixture.h"
#include "gfx/imagelock.h"
#include "platform/sdl/sdlimage.h"
#include "platform/sdl/sdlimagefactory.h"
#include "sdlimagetestenv.h"
#include "testkit/memimagefactory.h"

#include "rir2/exception.h"

#include <cstring>
#include <functional>
#include <type_traits>
#include <vector>

// Checks what the SDL back-end adds to the shared image-test table: blank images in the video
// driver's formats, which resource names exist(), alpha composition, trimming, re-laying the
// stored area, copying shared views, flips at every pixel size, purged and remade pixel stores,
// format conversions, images over caller memory, misuse reporting and driver change stamps.
// SDLBackend hands the table a TestSDLImageFactory. The fixture adds helpers that build raw SDL
// surfaces of a chosen depth and fill them with distinct values. What reads back from those
// surfaces then serves as the expected picture. Most checks compare whole canvases with
// expectCanvas, so every pixel is covered, not samples.
static_assert(std::is_base_of_v<Image, SDLImage>, "the SDL back-end's image");
static_assert(!std::is_copy_constructible_v<SDLImage>, "images are shared, never copied");
static_assert(std::is_base_of_v<ImageFactory, SDLImageFactory>, "the platform's image factory");

namespace
{

// 32-bit layouts with red in bits 16-23, green in 8-15 and blue in 0-7. XRGB has no alpha mask;
// ARGB keeps alpha in the top byte. The tests give them to the recording driver and compare
// images' formats against them.
const PixelFormat XRGB(32, 0, 0xFF0000u, 0xFF00u, 0xFFu);
const PixelFormat ARGB(32, 0xFF000000u, 0xFF0000u, 0xFF00u, 0xFFu);

// Policy type from which ImageTable gets its factory; each call returns a new TestSDLImageFactory,
// which video() below reaches by downcasting factory().
struct SDLBackend
{
    static ImageFactory* createFactory() { return new TestSDLImageFactory(); }
};

// Renders a format as text so that a failed EXPECT_EQ shows which mask differs. The longest output
// here is 52 characters, e.g. "32 bits A FF000000 R 00FF0000 G 0000FF00 B 000000FF", well inside
// 96 bytes.
std::string formatText(const PixelFormat& f)
{
    char ac[96];
    std::snprintf(ac, sizeof(ac), "%u bits A %08X R %08X G %08X B %08X",
                  (unsigned)f.m_nBitsPerPixel, (unsigned)f.m_nAlphaMask, (unsigned)f.m_nRedMask,
                  (unsigned)f.m_nGreenMask, (unsigned)f.m_nBlueMask);
    return ac;
}

// Downcasts to reach the SDL surface; dynamic_cast yields null for an image that is not an
// SDLImage, such as one from MemImageFactory.
SDLImage* sdl(const RIR::SmartPtr<Image>& pImage)
{
    return dynamic_cast<SDLImage*>(pImage.get());
}

} // namespace

// Runs the shared image table against the SDL factory and adds helpers that work on raw SDL
// surfaces.
class SDLImageTest : public ImageTable<SDLBackend>
{
protected:
    // Only valid because SDLBackend always builds a TestSDLImageFactory; the recording driver it
    // returns decides the formats of blank images.
    RecordingVideoDriver* video() { return static_cast<TestSDLImageFactory*>(factory())->video(); }

    // A new image over a new SDL surface of that depth (8: a palette of the given colours).
    RIR::SmartPtr<Image> ofDepth(int nDepth, int nWidth, int nHeight,
                                 const std::vector<SDL_Color>& lPalette = {})
    {
        // Masks per depth: 16 bits uses 5-6-5 with red high, 24 and 32 bits put red in the low
        // byte, and 8 bits passes zero masks so SDL makes a paletted surface. Only 32 bits gets an
        // alpha mask.
        const Uint32 nR = nDepth == 16 ? 0xF800u : nDepth == 8 ? 0 : 0xFFu;
        const Uint32 nG = nDepth == 16 ? 0x07E0u : nDepth == 8 ? 0 : 0xFF00u;
        const Uint32 nB = nDepth == 16 ? 0x001Fu : nDepth == 8 ? 0 : 0xFF0000u;
        const Uint32 nA = nDepth == 32 ? 0xFF000000u : 0;
        SDL_Surface* pSurf =
            SDL_CreateRGBSurface(SDL_SWSURFACE, nWidth, nHeight, nDepth, nR, nG, nB, nA);
        // SDL_SetColors takes a non-const pointer, hence the cast; entries are written from index
        // 0.
        if (!lPalette.empty())
            SDL_SetColors(pSurf, const_cast<SDL_Color*>(lPalette.data()), 0, (int)lPalette.size());
        return RIR::SmartPtr<Image>(new SDLImage(pSurf));
    }

    // Sets distinct raw values into every stored pixel and returns what reads back, row by row.
    static std::vector<Color> fillDistinct(Image* pImage, int nValues)
    {
        // Returns what reads back rather than what was set, because 16-bit and paletted stores can
        // round a colour; callers compare later reads against these values.
        std::vector<Color> aRead;
        // setPixel and getPixel need a lock (BadStateException otherwise, as tested below), so one
        // lock spans the whole fill.
        ImageLock lock(pImage);
        SDL_Surface* pSurf = static_cast<SDLImage*>(pImage)->getSDLSurface();
        for (int y = 0; y < pImage->getPhysicalHeight(); ++y)
            for (int x = 0; x < pImage->getPhysicalWidth(); ++x)
            {
                // The value index steps by 1 along a row and by 7 per row. E.g. with 5 values,
                // pixel (1, 2) gets (1 + 14) % 5 = 0. With 5 values and width 5, each row holds
                // all five values, so a missed mirror shows up.
                const int n = (x + 7 * y) % nValues;
                Uint8 nR = 0;
                Uint8 nG = 0;
                Uint8 nB = 0;
                Uint8 nA = 0;
                // On a paletted surface the raw value n is a palette index, and SDL_GetRGBA gives
                // that entry's colour. Every colour set therefore exists exactly in the palette;
                // on other surfaces the lookup result is unused.
                SDL_GetRGBA(pSurf->format->palette ? (Uint32)n : 0u, pSurf->format, &nR, &nG, &nB,
                            &nA);
                // Direct colours step 16 per value in red; e.g. n = 2 gives (40, 223, 16, 102).
                // The alpha survives only on a surface with an alpha mask.
                const Color c = pSurf->format->palette
                                    ? Color(nR, nG, nB, 255)
                                    : Color(16 * n + 8, 255 - 16 * n, 8 * n, 100 + n);
                pImage->setPixel(x, y, c);
                aRead.push_back(pImage->getPixel(x, y));
            }
        return aRead;
    }
};

// blank(w, h, alpha) takes the driver's alpha format for true and its opaque format for false.
// Alpha blanks start fully transparent, opaque ones black.
TEST_F(SDLImageTest, BlankImagesTakeTheDriversFormats)
{
    // The first argument is the opaque display format, the second the alpha one, as the checks
    // below show.
    video()->setFormats(XRGB, ARGB);
    RIR::SmartPtr<Image> pAlpha = blank(3, 2, true);
    EXPECT_EQ(formatText(ARGB), formatText(pAlpha->getPixelFormat()));
    expectCanvas(pAlpha.get(), 0, 0, 3, 2, [](int, int) { return Color(0, 0, 0, 0); });
    // A width of -4 is raised to 1, giving a 1x2 store and canvas.
    RIR::SmartPtr<Image> pOpaque = blank(-4, 2, false);
    EXPECT_EQ(formatText(XRGB), formatText(pOpaque->getPixelFormat()));
    expectGeometry(pOpaque.get(), 1, 2, 0, 0, 1, 2);
    expectCanvas(pOpaque.get(), 0, 0, 1, 2, [](int, int) { return Color(0, 0, 0, 255); });

    // A 0x0 request likewise gives a 1x1 image.
    RIR::SmartPtr<Image> pTiny = blank(0, 0, true);
    expectGeometry(pTiny.get(), 1, 1, 0, 0, 1, 1);
    EXPECT_COLOR(Color(0, 0, 0, 0), pTiny->getPixelAt(0, 0));
    // The store of a fresh blank already counts as modified.
    EXPECT_TRUE(sdl(pTiny)->getSurface()->isModified());

    // A size SDL refuses is reported with SDL's reason.
    EXPECT_EQ("SDLImage::SDLImage failed for 20000x1 [Width or height is too large]",
              imageMessageOf<RIR::FatalErrorException>([&] { blank(20000, 1, true); }));
}

TEST_F(SDLImageTest, ExistsCountsJpgPngAndSubImageDefinitions)
{
    // exists() does not decode anything, so the same three bytes stand in for every resource.
    const std::vector<uint8_t> abAny = {1, 2, 3};
    for (const char* pszName : {"photo.jpg", "door.png", "crate.tga", "glyph.subimage", "bare"})
        m_env.addResource(pszName, abAny.data(), (int)abAny.size());
    struct Case
    {
        const char* pszName;
        bool bExists;
    };
    const Case aCases[] = {{"photo", true}, {"door", true},      {"crate", false},  {"glyph", true},
                           {"bare", false}, {"door.png", false}, {"nothing", false}};
    for (const Case& c : aCases)
        EXPECT_EQ(c.bExists, factory()->exists(c.pszName)) << c.pszName;
    EXPECT_FALSE(factory()->exists(nullptr));
}

TEST_F(SDLImageTest, ComposeMixesColoursByTheirAlphas)
{
    struct Case
    {
        Color src;
        Color dst;
        Color result;
    };
    // The expected values fit alpha = min(255, sa + da) and each channel = (src·sa + dst·(alpha −
    // sa)) / alpha. E.g. red at 128 over opaque blue gives alpha 255, red 255·128/255 = 128, blue
    // 255·127/255 = 127.
    const Case aCases[] = {
        {Color(255, 0, 0, 128), Color(0, 0, 255, 255), Color(128, 0, 127, 255)},
        {Color(10, 20, 30, 200), Color(0, 0, 0, 0), Color(10, 20, 30, 200)},
        {Color(99, 99, 99, 0), Color(1, 2, 3, 4), Color(1, 2, 3, 4)},
        {Color(0, 255, 0, 255), Color(9, 9, 9, 200), Color(0, 255, 0, 255)},
        {Color(200, 100, 50, 100), Color(0, 0, 0, 100), Color(100, 50, 25, 200)},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(imageText(c.src) + " over " + imageText(c.dst));
        RIR::SmartPtr<Image> pSrc = filled(1, 1, true, c.src);
        RIR::SmartPtr<Image> pDst = filled(1, 1, true, c.dst);
        pDst->composeRect(pSrc.get(), 0, 0, 1, 1, 0, 0);
        EXPECT_COLOR(c.result, pDst->getPixelAt(0, 0));
    }

    // The source's insertion point lands at (x, y), and the rectangle is clipped.
    RIR::SmartPtr<Image> pSrc = pattern(2, 2, true);
    // With insertion point (1, 1), source pixel (1, 1) lands at (0, 0). Its other three pixels
    // fall left of or above the destination and are clipped away.
    pSrc->setInsPoint(1, 1);
    RIR::SmartPtr<Image> pDst = filled(3, 3, true, Color(0, 0, 0, 0));
    pDst->composeRect(pSrc.get(), 0, 0, 2, 2, 0, 0);
    expectCanvas(pDst.get(), 0, 0, 3, 3,
                 [](int i, int j)
                 { return (i == 0 && j == 0) ? patternColor(1, 1, true) : Color(0, 0, 0, 0); });

    // Composing a picture onto itself one pixel further reads the old pixels.
    RIR::SmartPtr<Image> pSelf = filled(3, 1, true, Color(0, 0, 0, 0));
    pSelf->setPixelAt(0, 0, Color(90, 0, 0, 255));
    // Column 0 goes to 1 and column 1 to 2. Reading already written pixels would carry the red
    // into column 2, so an empty column 2 shows the old pixels are read.
    pSelf->composeRect(pSelf.get(), 0, 0, 2, 1, 1, 0);
    expectCanvas(pSelf.get(), 0, 0, 3, 1,
                 [](int i, int) { return i == 2 ? Color(0, 0, 0, 0) : Color(90, 0, 0, 255); });
}

// autoTrim shrinks the store to the bounding box of the non-transparent pixels while the canvas
// keeps its size. Transparent means alpha 0 with per-pixel alpha, or the key colour with a colour
// key.
TEST_F(SDLImageTest, AutoTrimKeepsTheVisiblePixels)
{
    // Alpha: the only visible pixel is (3, 4).
    RIR::SmartPtr<Image> pSpot = filled(10, 10, true, Color(5, 5, 5, 0));
    // Alpha 1 is enough for the pixel to be kept.
    pSpot->setPixelAt(3, 4, Color(200, 0, 0, 1));
    pSpot->autoTrim();
    expectGeometry(pSpot.get(), 1, 1, 3, 4, 10, 10);
    EXPECT_COLOR(Color(200, 0, 0, 1), pSpot->getPixelAt(3, 4));

    RIR::SmartPtr<Image> pEmpty = filled(6, 4, true, Color(5, 5, 5, 0));
    pEmpty->autoTrim();
    // With nothing visible the store becomes 0x0, while the 6x4 canvas remains and reads as
    // transparent.
    EXPECT_EQ(0, pEmpty->getPhysicalWidth());
    EXPECT_EQ(0, pEmpty->getPhysicalHeight());
    EXPECT_EQ(6, pEmpty->getWidth());
    EXPECT_EQ(4, pEmpty->getHeight());
    EXPECT_TRUE(pEmpty->isTransparentAt(2, 2, 0));

    // Colour key: the key colour is transparent.
    RIR::SmartPtr<Image> pKeyed = filled(8, 6, false, Color(255, 0, 255, 255));
    pKeyed->setColorKey(Color(255, 0, 255, 255));
    pKeyed->setPixelAt(2, 1, Color(1, 2, 3, 255));
    pKeyed->setPixelAt(5, 3, Color(4, 5, 6, 255));
    pKeyed->autoTrim();
    // Visible pixels at (2, 1) and (5, 3) give a box over x 2-5 and y 1-3: 4 wide, 3 high.
    expectGeometry(pKeyed.get(), 4, 3, 2, 1, 8, 6);
    EXPECT_COLOR(Color(1, 2, 3, 255), pKeyed->getPixelAt(2, 1));
    EXPECT_COLOR(Color(4, 5, 6, 255), pKeyed->getPixelAt(5, 3));

    // Neither alpha nor key: nothing is transparent, nothing is trimmed.
    RIR::SmartPtr<Image> pOpaque = filled(5, 5, false, Color(0, 0, 0, 255));
    pOpaque->autoTrim();
    expectGeometry(pOpaque.get(), 5, 5, 0, 0, 5, 5);
}

// setStoredArea lays the store over a new rectangle of the canvas. Old pixels keep their canvas
// positions, uncovered parts are transparent, and the canvas and insertion point stay. The cases
// cover the whole canvas, an inner part, negative corners, the far corner and an empty area.
TEST_F(SDLImageTest, SetStoredAreaKeepsTheOldPixelsInPlace)
{
    struct Case
    {
        int x, y, w, h;
    };
    const Case aCases[] = {
        {0, 0, 10, 10}, {2, 1, 2, 3}, {-3, -2, 6, 5}, {7, 7, 3, 3}, {4, 4, 0, 0}};
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(testing::Message()
                     << "area (" << c.x << ", " << c.y << ", " << c.w << ", " << c.h << ")");
        RIR::SmartPtr<Image> pImage = pattern(5, 5, true);
        // The 10x10 canvas is larger than the 5x5 pattern, so an area can reach past the old
        // pixels.
        pImage->setVirtualCanvas(0, 0, 10, 10);
        pImage->setInsPoint(6, 7);
        pImage->setStoredArea(c.x, c.y, c.w, c.h);
        expectGeometry(pImage.get(), c.w, c.h, c.x, c.y, 10, 10);
        EXPECT_EQ(6, pImage->getInsPointX());
        EXPECT_EQ(7, pImage->getInsPointY());
        EXPECT_TRUE(pImage->hasAlpha());
        expectCanvas(pImage.get(), c.x, c.y, c.w, c.h,
                     [&](int i, int j)
                     {
                         const int x = c.x + i;
                         const int y = c.y + j;
                         // Only canvas positions 0-4 held pattern pixels. E.g. for area (-3, -2,
                         // 6, 5), i = 4, j = 3 reads canvas (1, 1), a pattern pixel.
                         return (x >= 0 && y >= 0 && x < 5 && y < 5) ? patternColor(x, y, true)
                                                                     : Color(0, 0, 0, 0);
                     });
    }

    // The new store is a plain one: the colour key and image-wide alpha stay behind.
    RIR::SmartPtr<Image> pKeyed = filled(3, 3, false, Color(1, 1, 1, 255));
    pKeyed->setColorKey(Color(1, 1, 1, 255));
    pKeyed->setAlpha(50);
    pKeyed->setStoredArea(0, 0, 4, 4);
    EXPECT_FALSE(pKeyed->hasColorKey());
    EXPECT_EQ(255, pKeyed->getAlpha());
    // The store grows to 4x4; the added pixel of this opaque store starts black.
    EXPECT_COLOR(Color(0, 0, 0, 255), pKeyed->getPixelAt(3, 3));

    // A negative width is refused with BadParmException.
    EXPECT_NE("<nothing raised>",
              imageMessageOf<RIR::BadParmException>([&] { pKeyed->setStoredArea(0, 0, -1, 2); }));
}

// A shared view reports its offset in the parent's store. makePixelsOwn gives it its own 8x8 store
// at offset 0 and keeps its geometry, insertion point and pixels. Drawing into it afterwards
// leaves the parent unchanged.
TEST_F(SDLImageTest, MakePixelsOwnCopiesTheViewWithItsKeyAlphaAndPalette)
{
    RIR::SmartPtr<Image> pParent = pattern(32, 32, true);
    RIR::SmartPtr<Image> pView = pParent->createSubImage(4, 4, 8, 8, false);
    pView->setInsPoint(2, 3);
    // Places the 8x8 store at (1, 1) in a 10x10 canvas, as the geometry check after the copy
    // confirms.
    pView->setVirtualCanvas(1, 1, 10, 10);
    int nSX = 0;
    int nSY = 0;
    pView->getSurfaceOffset(&nSX, &nSY);
    // The offset equals the sub-image's origin in the parent.
    EXPECT_EQ(4, nSX);
    EXPECT_EQ(4, nSY);

    pView->makePixelsOwn();
    pView->getSurfaceOffset(&nSX, &nSY);
    EXPECT_EQ(0, nSX);
    EXPECT_EQ(0, nSY);
    expectGeometry(pView.get(), 8, 8, 1, 1, 10, 10);
    EXPECT_EQ(2, pView->getInsPointX());
    EXPECT_EQ(3, pView->getInsPointY());
    EXPECT_NE(sdl(pParent)->getSurface(), sdl(pView)->getSurface());
    int nW = 0;
    int nH = 0;
    sdl(pView)->getSurface()->getSize(&nW, &nH);
    EXPECT_EQ(8, nW);
    EXPECT_EQ(8, nH);
    expectCanvas(pView.get(), 1, 1, 8, 8,
                 [](int i, int j) { return patternColor(i + 4, j + 4, true); });
    // Clearing the copy must not reach the parent, which is checked over all 32x32 pixels.
    pView->fill(Color(0, 0, 0, 0));
    expectCanvas(pParent.get(), 0, 0, 32, 32,
                 [](int i, int j) { return patternColor(i, j, true); });

    // A paletted, keyed picture with an image-wide alpha.
    const std::vector<SDL_Color> lPalette = {{10, 20, 30, 0}, {200, 0, 0, 0}, {0, 200, 0, 0}};
    RIR::SmartPtr<Image> pSheet = ofDepth(8, 6, 6, lPalette);
    // Three values use palette entries 0-2, so entry 1, the future key colour, appears in the
    // sheet.
    fillDistinct(pSheet.get(), 3);
    pSheet->setColorKey(Color(200, 0, 0, 255));
    pSheet->setAlpha(120);
    // With the last argument true, the sub-image gets its own paletted store instead of sharing
    // pixels, and it inherits the key and the image-wide alpha.
    RIR::SmartPtr<Image> pCell = pSheet->createSubImage(1, 2, 4, 3, true);
    EXPECT_FALSE(pCell->isSharingPixels());
    EXPECT_NE(sdl(pSheet)->getSurface(), sdl(pCell)->getSurface());
    EXPECT_TRUE(sdl(pCell)->getSurface()->hasPalette());
    EXPECT_TRUE(pCell->hasColorKey());
    EXPECT_COLOR(Color(200, 0, 0, 255), pCell->getColorKey());
    EXPECT_EQ(120, pCell->getAlpha());
    expectCanvas(pCell.get(), 0, 0, 4, 3,
                 [&](int i, int j) { return pSheet->getPixelAt(i + 1, j + 2); });
}

// For each depth and each of horizontal, vertical and both flips, the mirrored canvas must hold
// the pre-flip read-back at the mirrored position.
TEST_F(SDLImageTest, FlipsMirrorPixelsOfEverySize)
{
    const std::vector<SDL_Color> lPalette = {
        {10, 20, 30, 0}, {200, 0, 0, 0}, {0, 200, 0, 0}, {0, 0, 200, 0}, {9, 99, 199, 0}};
    for (int nDepth : {8, 16, 24, 32})
    {
        SCOPED_TRACE(testing::Message() << nDepth << " bits");
        // Bit 0 of nFlip selects a horizontal flip and bit 1 a vertical one, so 1 to 3 covers all
        // three combinations.
        for (int nFlip = 1; nFlip <= 3; ++nFlip)
        {
            const bool bH = (nFlip & 1) != 0;
            const bool bV = (nFlip & 2) != 0;
            const int W = 5;
            const int H = 3;
            RIR::SmartPtr<Image> pImage = ofDepth(nDepth, W, H, lPalette);
            // Five values against five palette entries keep every colour distinct at 8 bits too.
            const std::vector<Color> aBefore = fillDistinct(pImage.get(), 5);
            if (bH)
                pImage->flipHorizontal();
            if (bV)
                pImage->flipVertical();
            // Carries the flips into the stored pixels, so the check reads moved pixels rather
            // than a mirrored geometry.
            pImage->applyPendingChanges();
            expectCanvas(pImage.get(), 0, 0, W, H,
                         [&](int i, int j)
                         {
                             const int x = bH ? W - 1 - i : i;
                             const int y = bV ? H - 1 - j : j;
                             // aBefore is row-major and W wide; e.g. a horizontal flip maps i = 0
                             // to x = 4.
                             return aBefore[(size_t)y * W + x];
                         });
        }
    }
}

TEST_F(SDLImageTest, PurgedPicturesReloadThroughTheirImages)
{
    std::vector<uint8_t> ab;
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
        {
            const Color c =
                (x == 0 && y == 3) ? Color(255, 0, 255, 255) : patternColor(x, y, false);
            // Three bytes per pixel, row by row, matching the 3 passed to addPicture. Pixel (0, 3)
            // gets its own colour, the one the key makes transparent below.
            ab.insert(ab.end(), {c.r, c.g, c.b});
        }
    m_env.addPicture("door", 4, 4, 3, ab.data());
    // With this text resource present, the loaded picture has a colour key.
    m_env.addText("door.colorkey", "");
    RIR::SmartPtr<Image> pDoor = load("door");
    // The view shares rows 2-3 of the picture's store.
    RIR::SmartPtr<Image> pHalf = pDoor->createSubImage(0, 2, 4, 2, false);
    pDoor->setAlpha(90);

    RIR::SmartPtr<Surface> pStore = sdl(pDoor)->getSurface();
    // purgePixels drops the loaded pixels. The key is still known while they are out, but hasAlpha
    // is false.
    pStore->purgePixels();
    ASSERT_FALSE(pStore->hasPixels());
    EXPECT_TRUE(pDoor->hasColorKey());
    EXPECT_FALSE(pDoor->hasAlpha());

    // Any pixel access brings the picture back, key and alpha included; views see it too.
    EXPECT_TRUE(pHalf->isTransparentAt(0, 1, 0));
    EXPECT_TRUE(pStore->hasPixels());
    EXPECT_COLOR(patternColor(3, 3, false), pHalf->getPixelAt(3, 1));
    EXPECT_EQ(90, pDoor->getAlpha());
    // The reloaded SDL surface carries the key again.
    EXPECT_TRUE(sdl(pDoor)->getSDLSurface()->flags & SDL_SRCCOLORKEY);

    // A recoloured copy made while the picture is out of memory has the key and alpha, and
    // later the pixels, of one made while it is in.
    RIR::SmartPtr<Image> pEager = pDoor->clone(false);
    pEager->remapChannels(2, 1, 0);
    pStore->purgePixels();
    // Made while the picture is purged, this copy does not pull the pixels back, as the next two
    // checks show.
    RIR::SmartPtr<Image> pLater = pDoor->clone(false);
    pLater->remapChannels(2, 1, 0);
    EXPECT_FALSE(pStore->hasPixels());
    EXPECT_FALSE(sdl(pLater)->getSurface()->hasPixels());
    EXPECT_EQ(pEager->hasColorKey(), pLater->hasColorKey());
    EXPECT_EQ(pEager->getAlpha(), pLater->getAlpha());
    // This first pixel access makes the copy's pixels; they must equal those of the copy made
    // while the picture was in memory.
    EXPECT_TRUE(pLater->isTransparentAt(0, 3, 0));
    expectCanvas(pLater.get(), 0, 0, 4, 4, [&](int i, int j) { return pEager->getPixelAt(i, j); });
    EXPECT_TRUE(sdl(pLater)->getSDLSurface()->flags & SDL_SRCCOLORKEY);
    EXPECT_TRUE(sdl(pLater)->getSDLSurface()->flags & SDL_SRCALPHA);

    // Changed pixels are never dropped again.
    pDoor->multiplyColor(Color(255, 255, 255, 255));
    pStore->purgePixels();
    EXPECT_TRUE(pStore->hasPixels());
}

// Some derived stores record how to remake their pixels from a loaded picture; isReproducible says
// whether a purge may drop them. Each case reads its pixels, purges and compares the remade
// canvas. It then builds the image again while the sheet is purged.
TEST_F(SDLImageTest, CutAndRecolouredCopiesOfAPictureAreMadeAgainAfterAPurge)
{
    std::vector<uint8_t> ab;
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 8; ++x)
        {
            const Color c = patternColor(x, y, true);
            // Four bytes per pixel, r g b a, matching the 4 passed to addPicture.
            ab.insert(ab.end(), {c.r, c.g, c.b, c.a});
        }
    m_env.addPicture("sheet", 8, 6, 4, ab.data());
    RIR::SmartPtr<Image> pSheet = load("sheet");
    struct Case
    {
        const char* pszWhat;
        std::function<RIR::SmartPtr<Image>()> make;
        bool bMadeAgain;
        // Made while the picture's pixels are out of memory, it needs none of them yet.
        bool bMadeWithoutPixels;
    };
    const Case aCases[] = {
        {"a recoloured clone",
         [&]
         {
             RIR::SmartPtr<Image> p = pSheet->clone(false);
             p->remapChannels(2, 0, 1);
             return p;
         },
         true, true},
        {"a part recoloured twice",
         [&]
         {
             RIR::SmartPtr<Image> p = pSheet->createSubImage(2, 1, 4, 3, false);
             p->remapChannels(1, 2, 0);
             p->remapChannels(0, 0, 2);
             return p;
         },
         true, true},
        {"a part of a part",
         [&]
         {
             RIR::SmartPtr<Image> pPart = pSheet->createSubImage(1, 1, 6, 4, true);
             RIR::SmartPtr<Image> p = pPart->createSubImage(2, 1, 3, 2, true);
             p->remapChannels(2, 2, 0);
             return p;
         },
         true, false},
        {"recoloured, then changed otherwise",
         [&]
         {
             RIR::SmartPtr<Image> p = pSheet->clone(false);
             p->remapChannels(2, 0, 1);
             p->multiplyAlpha(100);
             return p;
         },
         false, false},
        {"a copy of drawn pixels",
         [&]
         {
             RIR::SmartPtr<Image> p = pattern(5, 5, true)->clone(true);
             p->remapChannels(2, 0, 1);
             return p;
         },
         false, false},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pszWhat);
        RIR::SmartPtr<Image> pImage = c.make();
        std::vector<Color> aBefore;
        // Read through the canvas, so the list is row-major and getWidth() wide.
        for (int y = 0; y < pImage->getHeight(); ++y)
            for (int x = 0; x < pImage->getWidth(); ++x)
                aBefore.push_back(pImage->getPixelAt(x, y));
        const RIR::SmartPtr<Surface> pStore = sdl(pImage)->getSurface();
        EXPECT_EQ(c.bMadeAgain, pStore->isReproducible());
        pStore->purgePixels();
        // Only reproducible stores give up their pixels.
        EXPECT_EQ(!c.bMadeAgain, pStore->hasPixels());
        // Made again, the pixels are those it had, byte for byte.
        expectCanvas(pImage.get(), 0, 0, pImage->getWidth(), pImage->getHeight(),
                     [&](int i, int j) { return aBefore[(size_t)j * pImage->getWidth() + i]; });
        EXPECT_EQ(255, pImage->getAlpha());

        // Made while the picture is out of memory: a recolouring only records how the pixels
        // are made, and they are the same when they are made.
        const RIR::SmartPtr<Surface> pSheetStore = sdl(pSheet)->getSurface();
        // The sheet is purged before the second build, so recorded builds can be told apart from
        // ones that read pixels.
        pSheetStore->purgePixels();
        RIR::SmartPtr<Image> pLater = c.make();
        const RIR::SmartPtr<Surface> pLaterStore = sdl(pLater)->getSurface();
        // Only builds that merely record their steps are guaranteed to leave the sheet out of
        // memory.
        if (c.bMadeWithoutPixels)
        {
            EXPECT_FALSE(pSheetStore->hasPixels());
        }
        // A recorded build starts without pixels; any other build has them at once.
        EXPECT_EQ(!c.bMadeWithoutPixels, pLaterStore->hasPixels());
        EXPECT_EQ(c.bMadeAgain, pLaterStore->isReproducible());
        ASSERT_EQ(pImage->getWidth(), pLater->getWidth());
        ASSERT_EQ(pImage->getHeight(), pLater->getHeight());
        EXPECT_EQ(pImage->hasAlpha(), pLater->hasAlpha());
        expectCanvas(pLater.get(), 0, 0, pLater->getWidth(), pLater->getHeight(),
                     [&](int i, int j) { return aBefore[(size_t)j * pLater->getWidth() + i]; });
        EXPECT_EQ(255, pLater->getAlpha());
    }
    // The picture itself was never changed.
    expectCanvas(pSheet.get(), 0, 0, 8, 6, [](int i, int j) { return patternColor(i, j, true); });
}

// convertToFormat returns a new image in the requested format that keeps the insertion point and
// shows the view's pixels with alpha forced to 255.
TEST_F(SDLImageTest, ConversionsShowTheSamePixels)
{
    video()->setFormats(XRGB, ARGB);
    RIR::SmartPtr<Image> pParent = pattern(8, 8, true);
    RIR::SmartPtr<Image> pView = pParent->createSubImage(2, 3, 4, 4, false);
    pView->flipHorizontal();
    pView->setInsPoint(1, 2);

    const PixelFormat BGR(24, 0, 0xFF0000u, 0xFF00u, 0xFFu);
    RIR::SmartPtr<Image> pConverted = pView->convertToFormat(BGR);
    EXPECT_EQ(formatText(BGR), formatText(pConverted->getPixelFormat()));
    EXPECT_FALSE(pConverted->hasAlpha());
    EXPECT_EQ(1, pConverted->getInsPointX());
    EXPECT_EQ(2, pConverted->getInsPointY());
    // Both images apply their pending flip before the pixels are compared.
    pView->applyPendingChanges();
    pConverted->applyPendingChanges();
    expectCanvas(pConverted.get(), 0, 0, 4, 4,
                 [&](int i, int j)
                 {
                     Color c = pView->getPixelAt(i, j);
                     c.a = 255;
                     return c;
                 });

    // To the display formats: a view gets its own store first, a keyed picture turns its key
    // into transparent pixels.
    RIR::SmartPtr<Image> pKeyed = filled(3, 2, false, Color(255, 0, 255, 255));
    pKeyed->setPixelAt(1, 1, Color(7, 8, 9, 255));
    pKeyed->setColorKey(Color(255, 0, 255, 255));
    RIR::SmartPtr<Image> pKeyedView = pKeyed->createSubImage(0, 0, 3, 2, false);
    // The view first gets its own store. Its conversion to the driver's alpha format turns
    // key-coloured pixels into alpha 0, and the parent keeps no alpha.
    pKeyedView->toDisplayFormatAlpha();
    EXPECT_EQ(formatText(ARGB), formatText(pKeyedView->getPixelFormat()));
    EXPECT_FALSE(pKeyed->hasAlpha());
    expectCanvas(pKeyedView.get(), 0, 0, 3, 2,
                 [](int i, int j)
                 { return (i == 1 && j == 1) ? Color(7, 8, 9, 255) : Color(0, 0, 0, 0); });
    // Back to the opaque display format, the visible pixel keeps its colour.
    pKeyedView->toDisplayFormat();
    EXPECT_EQ(formatText(XRGB), formatText(pKeyedView->getPixelFormat()));
    EXPECT_COLOR(Color(7, 8, 9, 255), pKeyedView->getPixelAt(1, 1));
}

// createFromPixels takes pixels, width, height, depth, pitch in bytes, then the red, green, blue
// and alpha masks. The image reads and writes the caller's array in place.
TEST_F(SDLImageTest, ImagesOverCallerMemory)
{
    // Rows are 16 bytes, four words, of which only the first two are pixels.
    uint32_t anPixels[2][4] = {{0xFF112233u, 0x80445566u, 0, 0}, {0x00778899u, 0xFFAABBCCu, 0, 0}};
    RIR::SmartPtr<Image> pImage(factory()->createFromPixels(anPixels, 2, 2, 32, 16, 0xFF0000u,
                                                            0xFF00u, 0xFFu, 0xFF000000u));
    EXPECT_TRUE(pImage->hasAlpha());
    EXPECT_COLOR(Color(0x11, 0x22, 0x33, 0xFF), pImage->getPixelAt(0, 0));
    EXPECT_COLOR(Color(0x44, 0x55, 0x66, 0x80), pImage->getPixelAt(1, 0));
    EXPECT_COLOR(Color(0xAA, 0xBB, 0xCC, 0xFF), pImage->getPixelAt(1, 1));
    pImage->setPixelAt(0, 1, Color(1, 2, 3, 4));
    // Alpha 4 in the top byte, then red 1, green 2, blue 3: 0x04010203.
    EXPECT_EQ(0x04010203u, anPixels[1][0]);
    EXPECT_EQ(0u, anPixels[0][2]); // the padding of the rows is left alone

    struct Case
    {
        void* pPixels;
        int nWidth, nHeight, nDepth, nPitch;
    };
    // Refused: a 12-bit depth, a pitch of 7 bytes (fewer than two 4-byte pixels), null pixels and
    // a negative width.
    const Case aBad[] = {
        {anPixels, 2, 2, 12, 16},
        {anPixels, 2, 2, 32, 7},
        {nullptr, 2, 2, 32, 16},
        {anPixels, -1, 2, 32, 16},
    };
    for (const Case& c : aBad)
        EXPECT_NE("<nothing raised>",
                  imageMessageOf<RIR::BadParmException>(
                      [&]
                      {
                          // createFromPixels returns a plain pointer, so a creation that did not
                          // throw is deleted here.
                          delete factory()->createFromPixels(c.pPixels, c.nWidth, c.nHeight,
                                                             c.nDepth, c.nPitch, 0, 0, 0, 0);
                      }))
            << c.nWidth << "x" << c.nHeight << ", " << c.nDepth << " bits, pitch " << c.nPitch;
}

TEST_F(SDLImageTest, MisuseIsReportedNotCarriedOut)
{
    // Locking rules: pixel access and unlock without a lock raise BadStateException, and
    // coordinates outside the store raise BadParmException.
    RIR::SmartPtr<Image> pImage = pattern(3, 3, true);
    EXPECT_NE("<nothing raised>",
              imageMessageOf<RIR::BadStateException>([&] { pImage->getPixel(0, 0); }));
    EXPECT_NE("<nothing raised>",
              imageMessageOf<RIR::BadStateException>([&] { pImage->unlock(); }));
    {
        ImageLock lock(pImage.get());
        EXPECT_NE("<nothing raised>",
                  imageMessageOf<RIR::BadParmException>([&] { pImage->getPixel(3, 0); }));
        EXPECT_NE("<nothing raised>",
                  imageMessageOf<RIR::BadParmException>([&] { pImage->setPixel(0, -1, Color()); }));
        // Locks nest.
        pImage->lock();
        pImage->unlock();
        EXPECT_COLOR(patternColor(2, 2, true), pImage->getPixel(2, 2));
    }

    // Images from another factory are refused as copy and share sources.
    MemImageFactory memFactory;
    RIR::SmartPtr<Image> pMem(memFactory.createBlank(2, 2, true));
    EXPECT_NE("<nothing raised>",
              imageMessageOf<RIR::BadParmException>([&] { pImage->copyImage(pMem.get(), 0, 0); }));
    EXPECT_NE("<nothing raised>",
              imageMessageOf<RIR::BadParmException>([&] { pImage->sharePixels(pMem.get()); }));

    // Null surfaces and null parents trip assertions whose text names the argument.
    EXPECT_EQ("Assertion failed : pSurf",
              imageMessageOf<RIR::AssertFailException>([] { SDLImage i((SDL_Surface*)nullptr); }));
    EXPECT_EQ("Assertion failed : pImage",
              imageMessageOf<RIR::AssertFailException>(
                  [] { SDLImage i(RIR::SmartPtr<SDLImage>(), Rect(0, 0, 1, 1)); }));

    // A view of a rectangle of the store: inside it, or refused.
    RIR::SmartPtr<SDLImage> pSDL = sdl(pImage);
    // Rect(1, 1, 3, 2) gives a 2x1 view, so view (1, 0) is store (2, 1). A right edge of 4 passes
    // the 3-wide store and is refused.
    SDLImage view(pSDL, Rect(1, 1, 3, 2));
    expectGeometry(&view, 2, 1, 0, 0, 2, 1);
    EXPECT_COLOR(patternColor(2, 1, true), view.getPixelAt(1, 0));
    EXPECT_NE("<nothing raised>",
              imageMessageOf<RIR::BadParmException>([&] { SDLImage v(pSDL, Rect(1, 1, 4, 2)); }));
}

// A geometry change stamps only the image's driver data with the current driver stamp, and a pixel
// change stamps the surface's. Starting both at -1 makes each update visible.
TEST_F(SDLImageTest, ChangesReachTheDriverData)
{
    RIR::SmartPtr<Image> pImage = pattern(4, 4, true);
    SDLImage* pSDL = sdl(pImage);
    DrvImageData* pImageData = new DrvImageData();
    DrvSurfaceData* pSurfaceData = new DrvSurfaceData();
    pImageData->setChangeStamp(-1);
    pSurfaceData->setChangeStamp(-1);
    pSDL->setDriverData(pImageData);
    pSDL->getSurface()->setDriverData(pSurfaceData);

    // The geometry changed: only the image's tiles are rebuilt.
    pImage->flipHorizontal();
    EXPECT_EQ(getDriverChangeStamp(), pImageData->getChangeStamp());
    EXPECT_EQ(-1, pSurfaceData->getChangeStamp());
    // The pixels changed: the surface's textures are rebuilt.
    pImage->multiplyAlpha(10);
    EXPECT_EQ(getDriverChangeStamp(), pSurfaceData->getChangeStamp());
}
