// Surface: loading pictures with their ".alpha" masks and ".colorkey" markers, conversion to the
// driver's formats, purging and reloading, raw copies; and pictures written by ImageMagick.
#include "../gfx/test_image_fixture.h"
#include "platform/sdl/sdlimage.h"
#include "platform/sdl/surface.h"
#include "sdlimagetestenv.h"

#include "rir2/exception.h"
#include "testkit/testpng.h"

#include <zlib.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

// Both checks run at compile time, so making Surface copyable or dropping its
// RIR::RefCountedObject base breaks the build of this file. The tests hand surfaces around through
// RIR::SmartPtr or build them in place.
static_assert(!std::is_copy_constructible_v<Surface>, "a pixel store is shared, never copied");
static_assert(std::is_base_of_v<RIR::RefCountedObject, Surface>, "images share it by reference");

namespace
{

// Display formats with the channels in another order than pictures decode to, so that a
// conversion shows in the format.
const PixelFormat XRGB(32, 0, 0xFF0000u, 0xFF00u, 0xFFu);
// The constructor arguments run bits, alpha, red, green and blue masks, the same order formatOf
// uses. Here red sits in the high byte and blue in the low byte, the reverse of the DECODED_
// formats, so a converted surface can be told from a decoded one by its masks alone.
const PixelFormat ARGB(32, 0xFF000000u, 0xFF0000u, 0xFF00u, 0xFFu);
// What 8-bit RGB and RGBA pictures decode to.
const PixelFormat DECODED_RGB(24, 0, 0xFFu, 0xFF00u, 0xFF0000u);
// Red sits in the low byte and blue at 0xFF0000. The RGB variant has 24 bits and no alpha mask, so
// a 5-pixel row of it takes 15 bytes.
const PixelFormat DECODED_RGBA(32, 0xFF000000u, 0xFFu, 0xFF00u, 0xFF0000u);

// Rebuilds a PixelFormat from the SDL format the surface reports, so it can be compared with the
// constants above.
PixelFormat formatOf(const Surface& surface)
{
    const SDL_PixelFormat* p = surface.getFormat();
    return PixelFormat(p->BitsPerPixel, p->Amask, p->Rmask, p->Gmask, p->Bmask);
}

// Formats are compared as text, so a failing EXPECT prints both sides with every mask in eight hex
// digits. The longest possible text is about 60 characters, well inside the 96-byte buffer.
std::string formatText(const PixelFormat& f)
{
    char ac[96];
    std::snprintf(ac, sizeof(ac), "%u bits A %08X R %08X G %08X B %08X",
                  (unsigned)f.m_nBitsPerPixel, (unsigned)f.m_nAlphaMask, (unsigned)f.m_nRedMask,
                  (unsigned)f.m_nGreenMask, (unsigned)f.m_nBlueMask);
    return ac;
}
// A macro rather than a function, so gtest reports the line of the caller when the formats differ.
#define EXPECT_FORMAT(expected, surface)                                                           \
    EXPECT_EQ(formatText(expected), formatText(formatOf(surface)))

// One function shape serves both to paint the stored pictures and to state the pixels a loaded
// surface must hold.
typedef std::function<Color(int, int)> PixelFn;

} // namespace

// The bottom-left pixel is the one the ".colorkey" marker makes the key.
static Color doorColor(int x, int y)
{
    // On a 4-high picture, (0, 3) is the bottom-left corner. It is painted opaque magenta, and
    // that colour is what the marker tests expect back as the key.
    return (x == 0 && y == 3) ? Color(255, 0, 255, 255) : patternColor(x, y, false);
}

// m_env is built with the address of m_factory. Members initialise in declaration order, so
// m_factory must stay declared before m_env.
class SurfaceTest : public ::testing::Test
{
protected:
    // Stores a picture of nChannels (1 grey, 2 grey and alpha, 3 RGB, 4 RGBA) as pszName + ".png".
    void addPicture(const char* pszName, int nWidth, int nHeight, int nChannels, const PixelFn& fn)
    {
        // Pixels are packed row by row from the top, nChannels bytes each and no row padding; a
        // 5×4 RGB picture gives 60 bytes.
        std::vector<uint8_t> ab;
        for (int y = 0; y < nHeight; ++y)
            for (int x = 0; x < nWidth; ++x)
            {
                const Color c = fn(x, y);
                const uint8_t aAll[4] = {c.r, c.g, c.b, c.a};
                // Grey keeps only the red channel and grey-with-alpha keeps red then alpha. Three
                // channels take r, g, b from aAll and drop alpha; four take all of them.
                if (nChannels == 1)
                    ab.push_back(c.r);
                else if (nChannels == 2)
                {
                    ab.push_back(c.r);
                    ab.push_back(c.a);
                }
                else
                    ab.insert(ab.end(), aAll, aAll + nChannels);
            }
        m_env.addPicture(pszName, nWidth, nHeight, nChannels, ab.data());
    }

    // Expects every pixel of the surface to be expected(x, y).
    static void expectPixels(Surface* pSurface, const PixelFn& expected)
    {
        // The loops below run over the surface's own size, so the check covers exactly the pixels
        // the surface claims to have.
        int nWidth = 0;
        int nHeight = 0;
        pSurface->getSize(&nWidth, &nHeight);
        for (int y = 0; y < nHeight; ++y)
            for (int x = 0; x < nWidth; ++x)
                EXPECT_COLOR(expected(x, y), pSurface->getPixelLocked(x, y))
                    << "at (" << x << ", " << y << ")";
    }

    // Display formats the PNG reader writes, so that pictures land in them as they are decoded,
    // and pictures of every layout: grey, grey and alpha, RGB, RGBA, masked, colour-keyed.
    void addPicturesInDisplayFormats()
    {
        // The first format is the opaque one and the second the alpha one, as the XRGB/ARGB test
        // shows. Setting them to the decoded layouts lets a picture be used as it decodes.
        m_video.video()->setFormats(DECODED_RGB, DECODED_RGBA);
        addPicture("grey", 5, 4, 1, [](int x, int y) { return patternColor(x, y, false); });
        addPicture("greyalpha", 5, 4, 2, [](int x, int y) { return patternColor(x, y, true); });
        addPicture("plain", 5, 4, 3, [](int x, int y) { return patternColor(x, y, false); });
        addPicture("glass", 5, 4, 4, [](int x, int y) { return patternColor(x, y, true); });
        addPicture("masked", 5, 4, 3, [](int x, int y) { return patternColor(x, y, false); });
        // A one-channel mask stores the red value as its grey level, so the mask at (4, 3) reads
        // 9·4+3 = 39.
        addPicture("masked.alpha", 5, 4, 1,
                   [](int x, int y) { return Color(9 * x + y, 0, 0, 255); });
        addPicture("door", 4, 4, 3, doorColor);
        // The marker's content is empty; only its presence is checked.
        m_env.addText("door.colorkey", "");
    }

    SDLImageTestVideo m_video;
    SDLImageFactory m_factory;
    MemImageEnvironment m_env{&m_factory};
};

// The third constructor argument asks for a ".alpha" mask, the second for conversion to the
// display formats. With conversion off, the decoded layout stays.
TEST_F(SurfaceTest, PicturesAreFoundByTheirExtensionsAndConverted)
{
    m_video.video()->setFormats(XRGB, ARGB);
    addPicture("plain", 5, 4, 3, [](int x, int y) { return patternColor(x, y, false); });
    addPicture("glass", 5, 4, 4, [](int x, int y) { return patternColor(x, y, true); });
    struct Case
    {
        const char* pszName;
        bool bConvert;
        PixelFormat format;
        bool bAlpha;
    };
    // "plain.png" shows a name given with its extension still resolves, and "GLASS" shows the
    // lookup finds "glass" whatever the case. getResourcePrefix still returns the name exactly as
    // given.
    const Case aCases[] = {
        {"plain", true, XRGB, false},     {"plain", false, DECODED_RGB, false},
        {"glass", true, ARGB, true},      {"glass", false, DECODED_RGBA, true},
        {"plain.png", true, XRGB, false}, {"GLASS", true, ARGB, true},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(testing::Message()
                     << c.pszName << (c.bConvert ? " converted" : " as decoded"));
        RIR::SmartPtr<Surface> pSurface = new Surface(c.pszName, c.bConvert, true);
        EXPECT_FORMAT(c.format, *pSurface);
        EXPECT_EQ(c.bAlpha, pSurface->hasAlphaChannel());
        EXPECT_FALSE(pSurface->hasColorKey());
        EXPECT_FALSE(pSurface->hasPalette());
        EXPECT_FALSE(pSurface->isModified());
        EXPECT_EQ(RIR::String(c.pszName), pSurface->getResourcePrefix());
        EXPECT_EQ(1.0f, pSurface->getScale());
        EXPECT_EQ(255, pSurface->getAlpha());
        EXPECT_EQ(5, pSurface->getWidth());
        EXPECT_EQ(4, pSurface->getHeight());
        const bool bAlpha = c.bAlpha;
        // bAlpha is copied into the lambda so the closure does not depend on the loop variable c.
        expectPixels(pSurface.get(), [bAlpha](int x, int y) { return patternColor(x, y, bAlpha); });
    }
}

// The fast path (load with conversion and mask) must produce byte for byte what the slow path
// produces: load raw, convert, then apply the mask.
TEST_F(SurfaceTest, PicturesDecodedIntoTheirDisplayFormatHoldWhatAConversionGives)
{
    addPicturesInDisplayFormats();
    for (const char* pszName : {"grey", "greyalpha", "plain", "glass", "masked", "door"})
    {
        SCOPED_TRACE(pszName);
        RIR::SmartPtr<Surface> pLoaded = new Surface(pszName, true, true);
        // The long way: decoded as the picture holds it, converted, the mask applied.
        RIR::SmartPtr<Surface> pExpected = new Surface(pszName, false, false);
        // Keyed pictures are left unconverted, matching the rule in the colour-key test that a
        // keyed picture keeps its decoded format.
        if (!pExpected->hasColorKey())
        {
            // "masked" is stored with three channels, but it needs the alpha format so its mask
            // has a channel to land in.
            if (pExpected->hasAlphaChannel() || std::string(pszName) == "masked")
                pExpected->convertToAlpha();
            else
                pExpected->convertToOpaque();
        }
        if (std::string(pszName) == "masked")
        {
            // The mask is loaded raw as a surface of its own, with no mask lookup of its own.
            Surface mask("masked.alpha", false, false);
            pExpected->applyAlphaMask(&mask);
        }
        SDL_Surface* pGot = pLoaded->getSDLSurface();
        SDL_Surface* pWant = pExpected->getSDLSurface();
        EXPECT_FORMAT(formatOf(*pExpected), *pLoaded);
        // Only the alpha and colour-key flags are compared; any other SDL flags may differ between
        // the two surfaces.
        EXPECT_EQ(pWant->flags & (SDL_SRCALPHA | SDL_SRCCOLORKEY),
                  pGot->flags & (SDL_SRCALPHA | SDL_SRCCOLORKEY));
        EXPECT_EQ(pWant->format->alpha, pGot->format->alpha);
        EXPECT_EQ(pWant->format->colorkey, pGot->format->colorkey);
        ASSERT_EQ(pWant->w, pGot->w);
        ASSERT_EQ(pWant->h, pGot->h);
        // The comparison goes row by row because the two pitches may differ. Only w ×
        // BytesPerPixel bytes per row are compared, for example 20 bytes for a 5-wide 32-bit row,
        // so row padding is ignored.
        for (int y = 0; y < pGot->h; ++y)
            EXPECT_EQ(0, std::memcmp((const uint8_t*)pGot->pixels + (size_t)y * pGot->pitch,
                                     (const uint8_t*)pWant->pixels + (size_t)y * pWant->pitch,
                                     (size_t)pGot->w * pGot->format->BytesPerPixel))
                << "row " << y;
        // Taking the fast path does not count as a change, so the pixels can still be purged and
        // reloaded.
        EXPECT_FALSE(pLoaded->isModified());
    }
}

// A picture that decodes straight into a display format is made from its header; its pixels are
// decoded at the first access, and every answer before it is the one after it. Anything else is
// decoded when made.
TEST_F(SurfaceTest, PlainPicturesAreDecodedWhenFirstRead)
{
    addPicturesInDisplayFormats();
    struct Case
    {
        const char* pszName;
        bool bConvert;
        bool bFromHeader;
    };
    const Case aCases[] = {
        {"grey", true, true},    {"greyalpha", true, true}, {"plain", true, true},
        {"glass", true, true},   {"masked", true, false},   {"door", true, false},
        {"plain", false, false},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(testing::Message() << c.pszName << (c.bConvert ? " converted" : ""));
        RIR::SmartPtr<Surface> pSurface = new Surface(c.pszName, c.bConvert, true);
        // Surfaces made from the header have no pixels yet. Masked, keyed and unconverted pictures
        // are decoded as they are made.
        EXPECT_EQ(!c.bFromHeader, pSurface->hasPixels());
        // These answers are taken before any pixels exist, so the checks after getSDLSurface show
        // the header gave the same format, alpha, key and size.
        const std::string sFormat = formatText(formatOf(*pSurface));
        const int nAlpha = pSurface->getFormat()->alpha;
        const bool bKey = pSurface->hasColorKey();
        const int nWidth = pSurface->getWidth();
        const int nHeight = pSurface->getHeight();

        // Asking for the SDL surface forces the decode.
        SDL_Surface* pPixels = pSurface->getSDLSurface();
        EXPECT_TRUE(pSurface->hasPixels());
        EXPECT_FALSE(pSurface->isModified());
        EXPECT_EQ(sFormat, formatText(formatOf(*pSurface)));
        EXPECT_EQ(nAlpha, pPixels->format->alpha);
        EXPECT_EQ(bKey, pSurface->hasColorKey());
        EXPECT_EQ(nWidth, pPixels->w);
        EXPECT_EQ(nHeight, pPixels->h);
        // Purged and made again, the same flags and image-wide alpha.
        const Uint32 nFlags = pPixels->flags & (SDL_SRCALPHA | SDL_SRCCOLORKEY);
        // After a purge, getSDLSurface decodes again, and the flags and image-wide alpha must come
        // back as before.
        pSurface->purgePixels();
        pPixels = pSurface->getSDLSurface();
        EXPECT_EQ(nFlags, pPixels->flags & (SDL_SRCALPHA | SDL_SRCCOLORKEY));
        EXPECT_EQ(nAlpha, pPixels->format->alpha);
    }

    // Pixel data damaged behind good chunk checks shows at the first read, with the message a
    // load gives.
    const uint8_t abPixels[3 * 4] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    // A 2×2 RGB PNG; its pixel data lives in the IDAT chunk.
    std::vector<uint8_t> ab = encodeTestPng(2, 2, 3, abPixels);
    // The chunk type is found by searching the bytes. Its big-endian length field sits in the four
    // bytes before it, so data 0x00 0x00 0x00 0x0F gives nLength 15.
    const size_t nIdat = std::string(ab.begin(), ab.end()).find("IDAT");
    ASSERT_NE(std::string::npos, nIdat);
    const uint32_t nLength = (uint32_t)ab[nIdat - 4] << 24 | (uint32_t)ab[nIdat - 3] << 16 |
                             (uint32_t)ab[nIdat - 2] << 8 | ab[nIdat - 1];
    // The first two data bytes, the zlib header, are kept and everything after them becomes 0xFF.
    // The stream still opens, but inflating it fails.
    for (uint32_t i = 2; i < nLength; ++i)
        ab[nIdat + 4 + i] = 0xFF;
    // The PNG CRC covers the chunk type plus its data, nLength + 4 bytes starting at the tag, and
    // is stored big-endian right after the data. Recomputing it keeps the chunk check passing, so
    // only decoding can fail.
    const uint32_t nCrc = (uint32_t)crc32(0, ab.data() + nIdat, nLength + 4);
    for (int i = 0; i < 4; ++i)
        ab[nIdat + 4 + nLength + i] = (uint8_t)(nCrc >> (24 - 8 * i));
    m_env.addResource("broken.png", ab.data(), (int)ab.size());
    RIR::SmartPtr<Surface> pBroken = new Surface("broken", true, true);
    // The width comes from the header alone, so the damage does not show until the pixels are
    // read.
    EXPECT_EQ(2, pBroken->getWidth());
    const std::string sMessage =
        imageMessageOf<RIR::ResourceException>([&] { pBroken->getSDLSurface(); });
    // find returning 0 means the message starts with this text; the decoder's detail after "[" is
    // left unchecked.
    EXPECT_EQ(0u, sMessage.find("Surface::loadFromResource : Can't load broken.png [")) << sMessage;
}

TEST_F(SurfaceTest, LoadFailuresNameWhatIsMissing)
{
    // A name that matches no resource raises BadParmException from the file lookup, not a
    // ResourceException.
    EXPECT_EQ("Surface::loadFromFiles : resource nothere not found",
              imageMessageOf<RIR::BadParmException>([] { Surface s("nothere", true, true); }));

    // Text stored under a ".png" name is found but fails to decode, which gives the load message
    // naming the file.
    m_env.addText("junk.png", "no picture");
    const std::string sJunk =
        imageMessageOf<RIR::ResourceException>([] { Surface s("junk", true, true); });
    EXPECT_EQ(0u, sJunk.find("Surface::loadFromResource : Can't load junk.png [")) << sJunk;

    // A mask that cannot be decoded fails the picture as well, and nothing is left behind.
    addPicture("door", 4, 4, 3, doorColor);
    // The picture itself is valid; the failure comes from its broken mask, and the message names
    // the mask file.
    m_env.addText("door.alpha.png", "no mask");
    const std::string sMask =
        imageMessageOf<RIR::ResourceException>([] { Surface s("door", true, true); });
    EXPECT_EQ(0u, sMask.find("Surface::loadFromResource : Can't load door.alpha.png [")) << sMask;

    // Pixels outside the surface are refused, not read.
    Surface plain("door", false, false);
    // Any BadParmException satisfies these checks; the comparison only proves something was
    // raised, not its wording.
    EXPECT_NE("<nothing raised>",
              imageMessageOf<RIR::BadParmException>([&] { plain.getPixelLocked(4, 0); }));
    EXPECT_NE("<nothing raised>",
              imageMessageOf<RIR::BadParmException>([&] { plain.setPixelLocked(0, -1, Color()); }));
}

TEST_F(SurfaceTest, ColorKeyMarkerMakesTheBottomLeftPixelTheKey)
{
    m_video.video()->setFormats(XRGB, ARGB);
    addPicture("door", 4, 4, 3, doorColor);
    // Only "door" gets a marker; "window" has the same pixels without one, as the control case.
    m_env.addText("door.colorkey", "");
    addPicture("window", 4, 4, 3, doorColor);

    // The marker is found whether the name is given with its extension or without it.
    for (const char* pszName : {"door", "door.png"})
    {
        SCOPED_TRACE(pszName);
        Surface door(pszName, true, true);
        EXPECT_TRUE(door.hasColorKey());
        EXPECT_COLOR(Color(255, 0, 255, 255), door.getColorKey());
        EXPECT_TRUE(door.getSDLSurface()->flags & SDL_SRCCOLORKEY);
        // A keyed picture keeps the format it was decoded in.
        EXPECT_FORMAT(DECODED_RGB, door);
        expectPixels(&door, doorColor);
    }
    EXPECT_FALSE(Surface("window", true, true).hasColorKey());

    // The marker's stem is the resolved name without its last four characters; shorter names
    // have an empty stem.
    RIR::SmartPtr<RIR::Resource> pDoor = m_env.getResource("door.png");
    for (const char* pszName : {"ab", "abcd", "abcde"})
        m_env.addResource(pszName, pDoor->getData(), pDoor->getSize());
    // "ab" has fewer than five characters, so its stem is empty, and no ".colorkey" marker exists
    // yet.
    EXPECT_FALSE(Surface("ab", true, true).hasColorKey());
    m_env.addText(".colorkey", "");
    // Once ".colorkey" exists, "ab" and "abcd" (stem empty) are keyed. "abcde" has the stem "a"
    // and needs "a.colorkey"; for example "abcde" minus its last four characters is "a".
    EXPECT_TRUE(Surface("ab", true, true).hasColorKey());
    EXPECT_TRUE(Surface("abcd", true, true).hasColorKey());
    EXPECT_FALSE(Surface("abcde", true, true).hasColorKey());
    m_env.addText("a.colorkey", "");
    EXPECT_TRUE(Surface("abcde", true, true).hasColorKey());
}

TEST_F(SurfaceTest, AlphaMaskBecomesTheAlphaChannel)
{
    // A 32-bit layout with alpha in the low byte and red in the high byte, to check the mask value
    // lands in the alpha channel wherever that channel sits.
    const PixelFormat ALPHA_LOW(32, 0xFFu, 0xFF000000u, 0xFF0000u, 0xFF00u);
    const PixelFn picture = [](int x, int y) { return patternColor(x, y, false); };
    const PixelFn maskColor = [](int x, int y)
    { return Color(10 * x + 7 * y, 255 - x, 3 * y, 30 + 20 * x + y); };
    struct Case
    {
        const char* pszWhat;
        int nMaskChannels;
        PixelFormat alphaFormat;
        std::function<int(int, int)> expectedAlpha;
    };
    // Only a mask with its own alpha channel gives that alpha. RGB and grey masks give their red
    // value, and they still do when the target format puts alpha in the low byte.
    const Case aCases[] = {
        {"mask with alpha", 4, DECODED_RGBA, [&](int x, int y) { return maskColor(x, y).a; }},
        {"24-bit mask, first byte", 3, DECODED_RGBA,
         [&](int x, int y) { return maskColor(x, y).r; }},
        {"grey mask", 1, DECODED_RGBA, [&](int x, int y) { return maskColor(x, y).r; }},
        {"24-bit mask, alpha in the low byte", 3, ALPHA_LOW,
         [&](int x, int y) { return maskColor(x, y).r; }},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pszWhat);
        // Each case stores door and door.alpha again, with that case's mask channel count, before
        // loading.
        m_video.video()->setFormats(DECODED_RGB, c.alphaFormat);
        addPicture("door", 5, 4, 3, picture);
        addPicture("door.alpha", 5, 4, c.nMaskChannels, maskColor);
        Surface door("door", true, true);
        EXPECT_FORMAT(c.alphaFormat, door);
        expectPixels(&door,
                     [&](int x, int y)
                     {
                         Color expected = picture(x, y);
                         expected.a = (uint8_t)c.expectedAlpha(x, y);
                         return expected;
                     });
    }

    // Without the mask flag, or for a name that is itself a mask, no mask is looked for.
    m_video.video()->setFormats(DECODED_RGB, DECODED_RGBA);
    // With the mask flag false, no alpha channel appears even though door.alpha exists.
    EXPECT_FALSE(Surface("door", true, false).hasAlphaChannel());
    // A mask of the mask is stored, yet loading "door.alpha" with the mask flag still gives no
    // alpha channel. The last case stored door.alpha as three channels, so it has no alpha of its
    // own either.
    addPicture("door.alpha.alpha", 5, 4, 1, [](int, int) { return Color(0, 0, 0, 255); });
    Surface mask("door.alpha", true, true);
    EXPECT_FALSE(mask.hasAlphaChannel());
}

TEST_F(SurfaceTest, SmallerMaskChangesTheCommonAreaOnly)
{
    addPicture("door", 4, 4, 3, doorColor);
    // The mask is 2×3 on a 4×4 picture, so only x < 2 and y < 3 take mask values; (1, 2) gets
    // 10+1+20 = 31, and the rest keep what the picture gives.
    addPicture("door.alpha", 2, 3, 1,
               [](int x, int y) { return Color(10 + x + 10 * y, 0, 0, 255); });
    Surface door("door", true, true);
    expectPixels(&door,
                 [](int x, int y)
                 {
                     Color c = doorColor(x, y);
                     if (x < 2 && y < 3)
                         c.a = (uint8_t)(10 + x + 10 * y);
                     return c;
                 });

    // A mask wider but shorter than the picture, with the byte-copying path.
    addPicture("wide", 3, 3, 3, doorColor);
    // The 6×2 mask is wider and shorter than the 3×3 picture. Rows 0 and 1 take 50 + x from the
    // mask's first three columns, and row 2 is left alone.
    addPicture("wide.alpha", 6, 2, 3, [](int x, int) { return Color(50 + x, 1, 2, 255); });
    Surface wide("wide", true, true);
    expectPixels(&wide,
                 [](int x, int y)
                 {
                     Color c = doorColor(x, y);
                     if (y < 2)
                         c.a = (uint8_t)(50 + x);
                     return c;
                 });
}

// An uncompressed TGA picture, 24-bit, rows stored bottom-up as the format's default.
static std::vector<uint8_t> makeTga24(int nWidth, int nHeight, const PixelFn& fn)
{
    // The 18-byte TGA header holds: no ID field, no colour map, type 2 (uncompressed true colour),
    // a zero origin, width and height in little-endian 16 bits, 24 bits per pixel, and descriptor
    // 0, meaning rows start at the bottom.
    std::vector<uint8_t> ab = {0,
                               0,
                               2,
                               0,
                               0,
                               0,
                               0,
                               0,
                               0,
                               0,
                               0,
                               0,
                               (uint8_t)nWidth,
                               (uint8_t)(nWidth >> 8),
                               (uint8_t)nHeight,
                               (uint8_t)(nHeight >> 8),
                               24,
                               0};
    // Rows are written from the last to the first to match the bottom-up descriptor, each pixel in
    // blue, green, red order.
    for (int y = nHeight - 1; y >= 0; --y)
        for (int x = 0; x < nWidth; ++x)
        {
            const Color c = fn(x, y);
            ab.push_back(c.b);
            ab.push_back(c.g);
            ab.push_back(c.r);
        }
    return ab;
}

TEST_F(SurfaceTest, TgaPicturesLoadThoughTheyHaveNoSignature)
{
    const PixelFn picture = [](int x, int y) { return patternColor(x, y, false); };
    const std::vector<uint8_t> abTga = makeTga24(5, 3, picture);
    // "crate" has no ".tga" given, and "BARREL.TGA" uses an upper-case extension.
    m_env.addResource("crate.tga", abTga.data(), (int)abTga.size());
    m_env.addResource("BARREL.TGA", abTga.data(), (int)abTga.size());
    // Named otherwise, or without an extension, the same bytes are told by their header.
    m_env.addResource("crate2.png", abTga.data(), (int)abTga.size());
    m_env.addResource("crate3", abTga.data(), (int)abTga.size());
    for (const char* pszName : {"crate", "crate.tga", "BARREL.TGA", "crate2", "crate3"})
    {
        SCOPED_TRACE(pszName);
        Surface crate(pszName, true, true);
        EXPECT_EQ(5, crate.getWidth());
        EXPECT_EQ(3, crate.getHeight());
        expectPixels(&crate, picture);
    }
}

TEST_F(SurfaceTest, PurgedPixelsReloadWithTheirKeyAndAlpha)
{
    addPicture("door", 4, 4, 3, doorColor);
    m_env.addText("door.colorkey", "");
    RIR::SmartPtr<Surface> pDoor = new Surface("door", true, true);
    // Key and alpha set after loading are what a reload restores, not the marker's key.
    const Color newKey = doorColor(1, 1);
    // The new key is an ordinary pattern pixel, not the magenta the marker chose; a reload that
    // reread the marker would show the wrong key.
    pDoor->setColorKey(newKey);
    pDoor->setAlpha(100);

    pDoor->purgePixels();
    EXPECT_FALSE(pDoor->hasPixels());
    // Format questions are answered without the pixels.
    EXPECT_TRUE(pDoor->hasColorKey());
    EXPECT_COLOR(newKey, pDoor->getColorKey());
    EXPECT_EQ(100, pDoor->getAlpha());
    EXPECT_FORMAT(DECODED_RGB, *pDoor);
    EXPECT_EQ(4, pDoor->getWidth());

    // Reading a pixel decodes the picture again, which the ASSERT on hasPixels confirms.
    EXPECT_COLOR(doorColor(2, 3), pDoor->getPixelLocked(2, 3));
    ASSERT_TRUE(pDoor->hasPixels());
    SDL_Surface* pSurf = pDoor->getSDLSurface();
    EXPECT_TRUE(pSurf->flags & SDL_SRCCOLORKEY);
    // The stored key is the raw pixel value, so the expected value is newKey mapped through the
    // surface's own format.
    EXPECT_EQ(SDL_MapRGB(pSurf->format, newKey.r, newKey.g, newKey.b), pSurf->format->colorkey);
    EXPECT_TRUE(pSurf->flags & SDL_SRCALPHA);
    EXPECT_EQ(100, pSurf->format->alpha);
    EXPECT_COLOR(newKey, pDoor->getColorKey());
    expectPixels(pDoor.get(), doorColor);

    // A masked picture gets its mask again.
    addPicture("glass", 3, 2, 3, doorColor);
    // After the purge, the first read must reapply the mask; (2, 1) should come back with alpha
    // 40·2+1 = 81.
    addPicture("glass.alpha", 3, 2, 1, [](int x, int y) { return Color(40 * x + y, 0, 0, 255); });
    RIR::SmartPtr<Surface> pGlass = new Surface("glass", true, true);
    pGlass->purgePixels();
    EXPECT_FALSE(pGlass->hasPixels());
    expectPixels(pGlass.get(),
                 [](int x, int y)
                 {
                     Color c = doorColor(x, y);
                     c.a = (uint8_t)(40 * x + y);
                     return c;
                 });
}

TEST_F(SurfaceTest, ChangedPixelsAreNeverPurged)
{
    addPicture("door", 4, 4, 3, doorColor);
    // Both a plain change mark and a scale change count as a modification; either must keep the
    // pixels through a purge.
    const std::function<void(Surface*)> aChanges[] = {
        [](Surface* p) { p->markChanged(); },
        [](Surface* p) { p->setScale(2.0f); },
    };
    for (const auto& change : aChanges)
    {
        RIR::SmartPtr<Surface> pDoor = new Surface("door", true, true);
        change(pDoor.get());
        pDoor->purgePixels();
        EXPECT_TRUE(pDoor->isModified());
        EXPECT_TRUE(pDoor->hasPixels());
    }
    // A surface built from an SDL_Surface counts as modified from the start and has no resource
    // prefix to reload from, so purging leaves its pixels.
    RIR::SmartPtr<Surface> pMade =
        new Surface(createSurfaceInFormat(2, 2, getDisplayPixelFormat(true)));
    EXPECT_TRUE(pMade->isModified());
    EXPECT_EQ(RIR::String(), pMade->getResourcePrefix());
    pMade->purgePixels();
    EXPECT_TRUE(pMade->hasPixels());
    // A null SDL_Surface is refused by an assertion, not accepted as an empty surface.
    EXPECT_EQ("Assertion failed : pSurf",
              imageMessageOf<RIR::AssertFailException>([] { Surface s((SDL_Surface*)nullptr); }));

    // Driver data is stamped when the pixels change, and goes with the surface.
    DrvSurfaceData* pData = new DrvSurfaceData();
    // The stamp starts at -5, so the equality after markChanged shows the call wrote the current
    // driver stamp.
    pData->setChangeStamp(-5);
    pMade->setDriverData(pData);
    pMade->markChanged();
    EXPECT_EQ(getDriverChangeStamp(), pData->getChangeStamp());
}

TEST_F(SurfaceTest, DisplayFormatForTextureUpload)
{
    m_video.video()->setFormats(XRGB, ARGB);
    addPicture("door", 4, 4, 3, doorColor);
    m_env.addText("door.colorkey", "");
    RIR::SmartPtr<Surface> pDoor = new Surface("door", true, true);
    pDoor->setScale(1.5f);
    // displayFormat returns a new surface; it keeps the key flag and the 1.5 scale and counts as
    // modified.
    RIR::SmartPtr<Surface> pShown = pDoor->displayFormat();
    // A keyed picture goes to the alpha format, its key pixels transparent.
    EXPECT_FORMAT(ARGB, *pShown);
    EXPECT_TRUE(pShown->isModified());
    EXPECT_TRUE(pShown->hasColorKey());
    EXPECT_EQ(1.5f, pShown->getScale());
    // Pixels matching the magenta key come out as (0, 0, 0, 0) in the alpha format, and all others
    // are unchanged.
    expectPixels(pShown.get(),
                 [](int x, int y)
                 {
                     const Color c = doorColor(x, y);
                     return c == Color(255, 0, 255, 255) ? Color(0, 0, 0, 0) : c;
                 });

    addPicture("plain", 3, 3, 3, doorColor);
    // Loaded without conversion, so it starts in DECODED_RGB and displayFormat has to move it to
    // XRGB, carrying the image-wide alpha of 77.
    RIR::SmartPtr<Surface> pPlain = new Surface("plain", false, false);
    pPlain->setAlpha(77);
    RIR::SmartPtr<Surface> pPlainShown = pPlain->displayFormat();
    EXPECT_FORMAT(XRGB, *pPlainShown);
    EXPECT_EQ(77, pPlainShown->getAlpha());
    EXPECT_FALSE(pPlainShown->hasColorKey());
    expectPixels(pPlainShown.get(), doorColor);
}

TEST_F(SurfaceTest, CopyPixelsRawCopiesVerbatimAndRestoresTheSource)
{
    RIR::SmartPtr<Surface> pSrc = new Surface(createSurfaceInFormat(3, 2, DECODED_RGBA));
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            pSrc->setPixelLocked(x, y, patternColor(x, y, true));
    // This pixel has the key's colour with alpha 0. The copy must still carry it across, showing
    // no key or blending is applied.
    pSrc->setPixelLocked(2, 1, Color(255, 0, 255, 0));
    pSrc->setColorKey(Color(255, 0, 255, 255));
    pSrc->setAlpha(200);
    SDL_Surface* pSrcSurf = pSrc->getSDLSurface();
    const Uint32 nFlags = pSrcSurf->flags & (SDL_SRCALPHA | SDL_SRCCOLORKEY);
    const Uint32 nKey = pSrcSurf->format->colorkey;

    RIR::SmartPtr<Surface> pDst = new Surface(createSurfaceInFormat(5, 4, DECODED_RGBA));
    // In a 32-bit surface, 0x09090909 gives every channel the value 9, including alpha.
    SDL_FillRect(pDst->getSDLSurface(), nullptr, 0x09090909u);
    // From the expected result: a 3×2 block at source (0, 0) lands at destination (2, 2), so
    // destination (4, 3) receives source (2, 1).
    copyPixelsRaw(pSrcSurf, pDst->getSDLSurface(), 0, 0, 3, 2, 2, 2);
    expectPixels(pDst.get(),
                 [](int x, int y)
                 {
                     if (x < 2 || y < 2)
                         return Color(9, 9, 9, 9);
                     if (x == 4 && y == 3)
                         return Color(255, 0, 255, 0);
                     return patternColor(x - 2, y - 2, true);
                 });
    // The source's flags, key and alpha must be the same after the copy as before it.
    EXPECT_EQ(nFlags, pSrcSurf->flags & (SDL_SRCALPHA | SDL_SRCCOLORKEY));
    EXPECT_EQ(nKey, pSrcSurf->format->colorkey);
    EXPECT_EQ(200, pSrcSurf->format->alpha);
}

// ---- pictures written by ImageMagick -----------------------------------------------------------

class ForeignPictureTest : public SurfaceTest
{
protected:
    // The 12×8 size is checked by expectNear before any pixel is compared.
    static constexpr int W = 12;
    static constexpr int H = 8;

    // A smooth picture (JPEG keeps it within a small error), with varied alpha.
    static Color source(int x, int y)
    {
        // Red and green change with x and y, so a swapped channel or a flipped row shows at once.
        return Color(20 * x + 5, 30 * y + 4, 200 - 10 * x - 5 * y, 30 + 15 * x + 10 * y);
    }
    static Color opaque(int x, int y)
    {
        Color c = source(x, y);
        c.a = 255;
        return c;
    }
    // Few colours and one transparent one, for a palette picture.
    static Color paletted(int x, int y)
    {
        // Every pixel where x + y is a multiple of 4 is transparent; the rest take one of four
        // quadrant colours, for example (1, 0) is (250, 200, 90, 255).
        if ((x + y) % 4 == 0)
            return Color(0, 0, 0, 0);
        return Color(x < W / 2 ? 250 : 20, y < H / 2 ? 200 : 60, 90, 255);
    }
    // Only red carries the grey level; the PAM writer keeps one byte per pixel for grey.
    static Color grey(int x, int y) { return Color(20 * x + 10 * y, 0, 0, 255); }

    void SetUp() override
    {
        // Without ImageMagick's convert the whole fixture is skipped rather than failed.
        if (!haveConvert())
            GTEST_SKIP() << "ImageMagick's convert is not installed";
        ASSERT_TRUE(m_folder.isValid());
        m_sRGBA = writePam("rgba.pam", "RGB_ALPHA", source);
        m_sRGB = writePam("rgb.pam", "RGB", source);
        m_sPalette = writePam("pal.pam", "RGB_ALPHA", paletted);
        m_sGrey = writePam("grey.pam", "GRAYSCALE", grey);
    }

    // A PAM file of the picture with the channels of the tuple type.
    std::string writePam(const char* pszFile, const std::string& sType, const PixelFn& fn)
    {
        // The tuple type sets the depth: 4 for RGB_ALPHA, 3 for RGB, and 1 for anything else, here
        // GRAYSCALE.
        const int nDepth = sType == "RGB_ALPHA" ? 4 : sType == "RGB" ? 3 : 1;
        const std::string sHeader = "P7\nWIDTH " + std::to_string(W) + "\nHEIGHT " +
                                    std::to_string(H) + "\nDEPTH " + std::to_string(nDepth) +
                                    "\nMAXVAL 255\nTUPLTYPE " + sType + "\nENDHDR\n";
        std::vector<uint8_t> ab(sHeader.begin(), sHeader.end());
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x)
            {
                const Color c = fn(x, y);
                const uint8_t aAll[4] = {c.r, c.g, c.b, c.a};
                // The first nDepth bytes of r, g, b, a are written, so grey stores red and RGB
                // drops alpha.
                ab.insert(ab.end(), aAll, aAll + nDepth);
            }
        const std::string sPath = m_folder.file(pszFile);
        EXPECT_TRUE(writeFileBytes(sPath, ab));
        return sPath;
    }

    // Converts the source file with the options into sOutput (a format prefix such as "PNG32:"
    // allowed) and stores the result as the resource pszResource.
    void make(const std::string& sSource, const std::vector<std::string>& lOptions,
              const std::string& sOutput, const char* pszResource)
    {
        // "PNG32:a.png" writes the file "a.png" in the folder and passes "PNG32:" plus its full
        // path to convert. A name without a colon becomes the path with no prefix.
        const size_t nColon = sOutput.find(':');
        const std::string sFile =
            nColon == std::string::npos ? sOutput : sOutput.substr(nColon + 1);
        const std::string sPath = m_folder.file(sFile);
        std::vector<std::string> lArgs = {sSource};
        lArgs.insert(lArgs.end(), lOptions.begin(), lOptions.end());
        lArgs.push_back(sOutput.substr(0, nColon == std::string::npos ? 0 : nColon + 1) + sPath);
        // An ASSERT inside this helper only returns from make, so the calling test carries on with
        // the resource missing.
        ASSERT_TRUE(runConvert(lArgs)) << "convert " << sSource << " -> " << sOutput;
        const std::vector<uint8_t> ab = readFileBytes(sPath);
        ASSERT_FALSE(ab.empty());
        m_env.addResource(pszResource, ab.data(), (int)ab.size());
    }

    // Each channel may differ by at most nTolerance; 0 requires exact pixels.
    static void expectNear(Surface* pSurface, const PixelFn& expected, int nTolerance)
    {
        ASSERT_EQ(W, pSurface->getWidth());
        ASSERT_EQ(H, pSurface->getHeight());
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x)
            {
                const Color e = expected(x, y);
                const Color a = pSurface->getPixelLocked(x, y);
                EXPECT_TRUE(std::abs(e.r - a.r) <= nTolerance &&
                            std::abs(e.g - a.g) <= nTolerance &&
                            std::abs(e.b - a.b) <= nTolerance && std::abs(e.a - a.a) <= nTolerance)
                    << "at (" << x << ", " << y << "): expected " << imageText(e) << ", got "
                    << imageText(a);
            }
    }

    TempFolder m_folder;
    std::string m_sRGBA;
    std::string m_sRGB;
    std::string m_sPalette;
    std::string m_sGrey;
};

TEST_F(ForeignPictureTest, PngJpegAndTgaLoadWithTheirPixels)
{
    make(m_sRGBA, {}, "PNG32:a.png", "rgba.png");
    make(m_sRGB, {}, "PNG24:b.png", "rgb.png");
    // At quality 100 with 1×1 sampling there is no chroma subsampling, and the error stays within
    // the tolerance of 6 given below.
    make(m_sRGB, {"-quality", "100", "-sampling-factor", "1x1"}, "c.jpg", "photo.jpg");
    // convert writes TGA rows in the order it holds them and marks them bottom-up unless told
    // otherwise: the pictures say top-down where the rows are, or are flipped to bottom-up.
    make(m_sRGBA, {"-orient", "TopLeft"}, "d.tga", "rgba.tga");
    make(m_sRGBA, {"-orient", "TopLeft", "-compress", "RLE"}, "e.tga", "rle.tga");
    make(m_sRGB, {"-flip"}, "f.tga", "rgb24.tga");
    struct Case
    {
        const char* pszName;
        bool bAlpha;
        int nTolerance;
    };
    // Pictures with alpha are compared with source and the others with opaque, so the stored alpha
    // is checked only where the file keeps one.
    const Case aCases[] = {
        {"rgba", true, 0},     {"rgb", false, 0}, {"photo", false, 6},
        {"rgba.tga", true, 0}, {"rle", true, 0},  {"rgb24", false, 0},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        Surface picture(c.pszName, true, true);
        EXPECT_EQ(c.bAlpha, picture.hasAlphaChannel());
        EXPECT_FORMAT(getDisplayPixelFormat(c.bAlpha), picture);
        expectNear(&picture, c.bAlpha ? source : opaque, c.nTolerance);
    }
}

TEST_F(ForeignPictureTest, JpegPictureWithJpegAndPngMasks)
{
    // Both pictures are JPEGs; door's mask is a JPEG and gate's mask is a palette PNG.
    make(m_sRGB, {"-quality", "100", "-sampling-factor", "1x1"}, "door.jpg", "door.jpg");
    make(m_sGrey, {"-quality", "100"}, "door.alpha.jpg", "door.alpha.jpg");
    make(m_sRGB, {"-quality", "100", "-sampling-factor", "1x1"}, "gate.jpg", "gate.jpg");
    make(m_sGrey, {}, "PNG8:gate.alpha.png", "gate.alpha.png");
    for (const char* pszName : {"door", "gate"})
    {
        SCOPED_TRACE(pszName);
        Surface picture(pszName, true, true);
        EXPECT_FORMAT(getDisplayPixelFormat(true), picture);
        expectNear(
            &picture,
            [](int x, int y)
            {
                Color c = opaque(x, y);
                // The mask's grey level, the red channel of grey, becomes the alpha; the tolerance
                // of 6 absorbs the JPEG error in colour and mask.
                c.a = grey(x, y).r;
                return c;
            },
            6);
    }
}

TEST_F(ForeignPictureTest, PalettePngWithATransparentIndexIsColourKeyed)
{
    make(m_sPalette, {}, "PNG8:p.png", "sign.png");
    RIR::SmartPtr<Image> pSign = m_env.getImage("sign");
    // The cast reaches the SDL surface so its palette can be checked; the ASSERT stops the test if
    // the image is of another kind.
    RIR::SmartPtr<SDLImage> pSDLSign = RIR::dynamicCast<SDLImage>(pSign);
    ASSERT_TRUE(pSDLSign);
    EXPECT_TRUE(pSDLSign->getSurface()->hasPalette());
    // The transparent palette index becomes a colour key rather than an alpha channel.
    EXPECT_TRUE(pSign->hasColorKey());
    EXPECT_FALSE(pSign->hasAlpha());
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
        {
            const Color e = paletted(x, y);
            if (e.a == 0)
                EXPECT_TRUE(pSign->isTransparentAt(x, y, 0)) << "at (" << x << ", " << y << ")";
            else
            {
                EXPECT_FALSE(pSign->isTransparentAt(x, y, 0)) << "at (" << x << ", " << y << ")";
                EXPECT_COLOR(e, pSign->getPixelAt(x, y)) << "at (" << x << ", " << y << ")";
            }
        }

    // Drawn onto an opaque picture, the key leaves the background; in the alpha format it is
    // transparent.
    RIR::SmartPtr<Image> pBack(m_factory.createBlank(W, H, false));
    pBack->fill(Color(1, 2, 3, 255));
    pBack->blendImage(pSign.get(), 0, 0);
    // After blending, the sign is moved to the alpha display format, where keyed pixels read back
    // as (0, 0, 0, 0), exactly paletted's transparent colour.
    pSign->toDisplayFormatAlpha();
    EXPECT_TRUE(pSign->hasAlpha());
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
        {
            const Color e = paletted(x, y);
            EXPECT_COLOR(e.a ? e : Color(1, 2, 3, 255), pBack->getPixelAt(x, y));
            EXPECT_COLOR(e, pSign->getPixelAt(x, y));
        }
}
