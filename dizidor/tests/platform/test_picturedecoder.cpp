// Decoding picture resources: damaged or cut PNG, JPEG and TGA data is refused (never a hang,
// never a part of a picture), a picture of each kind too large at its header, a JPEG of too many
// scans and a picture of any other format before anything decodes it, a 16-bit transparent
// colour hides only its own pixels, and TGA pictures honour their origin bits. Every picture is
// made here in memory (some JPEG pictures by ImageMagick in a temporary folder).
#include "../app/pngbytes.h"
#include "../gfx/test_image_fixture.h"
#include "app/pngwriter.h"
#include "platform/sdl/picturedecoder.h"
#include "platform/sdl/surface.h"
#include "sdlimagetestenv.h"

#include "rir2/exception.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace
{

typedef std::function<Color(int, int)> PixelFn;

// Frees a decoded surface on every way out.
struct SurfaceHolder
{
    explicit SurfaceHolder(SDL_Surface* p) : m_p(p) {}
    ~SurfaceHolder()
    {
        if (m_p)
            SDL_FreeSurface(m_p);
    }
    SurfaceHolder(const SurfaceHolder&) = delete;
    SurfaceHolder& operator=(const SurfaceHolder&) = delete;
    SDL_Surface* m_p;
};

Color pixelOf(SDL_Surface* pSurface, int x, int y)
{
    const int nBytes = pSurface->format->BytesPerPixel;
    const Uint8* p = (const Uint8*)pSurface->pixels + (size_t)y * pSurface->pitch + x * nBytes;
    Uint32 n = 0;
    for (int i = nBytes - 1; i >= 0; --i)
        n = (n << 8) | p[i];
    Color c;
    SDL_GetRGBA(n, pSurface->format, &c.r, &c.g, &c.b, &c.a);
    if ((pSurface->flags & SDL_SRCCOLORKEY) && n == pSurface->format->colorkey)
        c.a = 0;
    return c;
}

// Every pixel of the surface as "r g b a" texts, row by row; "" for no surface.
std::string picture(SDL_Surface* pSurface)
{
    if (!pSurface)
        return "";
    std::string s = std::to_string(pSurface->w) + "x" + std::to_string(pSurface->h) + ":";
    for (int y = 0; y < pSurface->h; ++y)
        for (int x = 0; x < pSurface->w; ++x)
            s += " " + imageText(pixelOf(pSurface, x, y));
    return s;
}

std::string expectedPicture(int nWidth, int nHeight, const PixelFn& fn)
{
    std::string s = std::to_string(nWidth) + "x" + std::to_string(nHeight) + ":";
    for (int y = 0; y < nHeight; ++y)
        for (int x = 0; x < nWidth; ++x)
            s += " " + imageText(fn(x, y));
    return s;
}

// Inserts a chunk with a correct CRC at byte nAt of the PNG.
void insertChunk(std::vector<uint8_t>& abPng, size_t nAt, const char* pszType,
                 const std::vector<uint8_t>& abData)
{
    std::vector<uint8_t> ab;
    putChunk(ab, pszType, abData);
    abPng.insert(abPng.begin() + (long)nAt, ab.begin(), ab.end());
}

// A 1 x 1 picture with the ancillary chunks picture tools write (chromaticities, a text) between
// its header and its pixels, as pictures in packs have them.
std::vector<uint8_t> onePixelPng()
{
    const uint8_t abPixel[4] = {200, 100, 50, 255};
    std::vector<uint8_t> abPng = encodePng(1, 1, 4, abPixel);
    const size_t nAfterHeader = 8 + 12 + 13;
    insertChunk(abPng, nAfterHeader, "tEXt", std::vector<uint8_t>({'a', 0, 'b'}));
    insertChunk(abPng, nAfterHeader, "cHRM", std::vector<uint8_t>(32, 7));
    return abPng;
}

SDL_Surface* decode(const std::vector<uint8_t>& ab, bool bTga, RIR::String* psError = nullptr)
{
    return decodePicture(ab.data(), ab.size(), bTga, psError);
}

// A TGA picture of the kind given by nType (1 colour-mapped, 2 true colour, 3 grey; +8 run-length)
// and nDepth bits per pixel (per colour-map entry for type 1), rows and columns stored in the
// order the descriptor bits say (0x20 top-down, 0x10 right to left).
std::vector<uint8_t> makeTga(int nType, int nDepth, uint8_t nDescriptor, int nWidth, int nHeight,
                             const PixelFn& fn)
{
    const bool bMapped = (nType & 7) == 1;
    const bool bGrey = (nType & 7) == 3;
    std::vector<Color> lColours; // the colour map
    std::vector<std::vector<uint8_t>> lStored;
    auto storeColour = [nDepth](const Color& c)
    {
        if (nDepth == 16 || nDepth == 15)
        {
            const unsigned n =
                ((unsigned)(c.r >> 3) << 10) | ((unsigned)(c.g >> 3) << 5) | (unsigned)(c.b >> 3);
            return std::vector<uint8_t>({(uint8_t)n, (uint8_t)(n >> 8)});
        }
        std::vector<uint8_t> ab = {c.b, c.g, c.r};
        if (nDepth == 32)
            ab.push_back(c.a);
        return ab;
    };
    for (int nRow = 0; nRow < nHeight; ++nRow)
        for (int nColumn = 0; nColumn < nWidth; ++nColumn)
        {
            const int y = (nDescriptor & 0x20) ? nRow : nHeight - 1 - nRow;
            const int x = (nDescriptor & 0x10) ? nWidth - 1 - nColumn : nColumn;
            const Color c = fn(x, y);
            if (bGrey)
                lStored.push_back({c.r});
            else if (bMapped)
            {
                lColours.push_back(c);
                lStored.push_back({(uint8_t)(lColours.size() - 1 + 3)}); // map starts at 3
            }
            else
                lStored.push_back(storeColour(c));
        }
    const int nMapDepth = bMapped ? nDepth : 0;
    std::vector<uint8_t> ab = {2, // an identification field of 2 bytes
                               (uint8_t)(bMapped ? 1 : 0),
                               (uint8_t)nType,
                               3,
                               0,
                               (uint8_t)lColours.size(),
                               0,
                               (uint8_t)nMapDepth,
                               0,
                               0,
                               0,
                               0,
                               (uint8_t)nWidth,
                               (uint8_t)(nWidth >> 8),
                               (uint8_t)nHeight,
                               (uint8_t)(nHeight >> 8),
                               (uint8_t)(bMapped || bGrey ? 8 : nDepth),
                               nDescriptor};
    ab.push_back('i');
    ab.push_back('d');
    for (const Color& c : lColours)
    {
        const std::vector<uint8_t> abEntry = storeColour(c);
        ab.insert(ab.end(), abEntry.begin(), abEntry.end());
    }
    if (nType & 8)
    {
        // Runs of equal stored pixels as repeat packets, the rest as raw packets of one; packets
        // cross row ends.
        for (size_t i = 0; i < lStored.size();)
        {
            size_t n = 1;
            while (i + n < lStored.size() && n < 128 && lStored[i + n] == lStored[i])
                ++n;
            ab.push_back((uint8_t)(n > 1 ? 0x80 | (n - 1) : 0));
            ab.insert(ab.end(), lStored[i].begin(), lStored[i].end());
            i += n;
        }
    }
    else
        for (const std::vector<uint8_t>& abPixel : lStored)
            ab.insert(ab.end(), abPixel.begin(), abPixel.end());
    return ab;
}

// Colours that survive 5 bits per channel, with runs of equal pixels along the rows.
Color tgaColour(int x, int y)
{
    static const uint8_t s_an[4] = {0, 132, 255, 66};
    return Color(s_an[(x / 2) % 4], s_an[y % 4], s_an[(x + y) % 4], 255);
}

// A grey JPEG that claims nWidth x nHeight pixels in a few bytes: its tables, its frame header
// and a few coded blocks in each scan, then the end mark. A decoder takes the blocks that are
// missing as empty and makes the whole picture the frame claims. With one scan the picture is
// baseline; with more it is progressive: its DC coefficients first, then scans of its AC
// coefficients, all of the same band (each one a pass of the decoder over the whole picture).
std::vector<uint8_t> jpegClaiming(uint16_t nWidth, uint16_t nHeight, int nScans = 1)
{
    const bool bProgressive = nScans > 1;
    std::vector<uint8_t> ab = {0xFF, 0xD8};
    // One quantisation table of all ones.
    ab.insert(ab.end(), {0xFF, 0xDB, 0x00, 0x43, 0x00});
    ab.insert(ab.end(), 64, 1);
    // The frame: 8 bits, the height and width, one component.
    ab.insert(ab.end(), {0xFF, (uint8_t)(bProgressive ? 0xC2 : 0xC0), 0x00, 0x0B, 0x08,
                         (uint8_t)(nHeight >> 8), (uint8_t)nHeight, (uint8_t)(nWidth >> 8),
                         (uint8_t)nWidth, 0x01, 0x01, 0x11, 0x00});
    // A DC and an AC table, each with the one code "0" for symbol 0 (no difference, end of block;
    // in a progressive AC scan, the end of the band in one block).
    for (uint8_t nClass : {0x00, 0x10})
    {
        ab.insert(ab.end(), {0xFF, 0xC4, 0x00, 0x14, nClass, 1});
        ab.insert(ab.end(), 15, 0);
        ab.push_back(0);
    }
    // Each scan: its header (the component, its tables, the first and last coefficient, the
    // approximation bits), then its coded blocks.
    for (int i = 0; i < nScans; ++i)
    {
        const uint8_t nLast = !bProgressive ? 0x3F : i == 0 ? 0x00 : 0x3F;
        ab.insert(ab.end(), {0xFF, 0xDA, 0x00, 0x08, 0x01, 0x01, 0x00, (uint8_t)(i == 0 ? 0 : 1),
                             nLast, 0x00});
        ab.insert(ab.end(), {0x00, 0x00});
    }
    ab.insert(ab.end(), {0xFF, 0xD9});
    return ab;
}

// A 24-bit run-length TGA picture of nWidth x nHeight pixels of one colour, in runs of 128 (only
// its header when bHeaderOnly).
std::vector<uint8_t> tgaClaiming(uint16_t nWidth, uint16_t nHeight, bool bHeaderOnly = false)
{
    std::vector<uint8_t> ab = {0,
                               0,
                               10,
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
                               0x20};
    if (bHeaderOnly)
        return ab;
    for (uint64_t nLeft = (uint64_t)nWidth * nHeight; nLeft > 0;)
    {
        const uint64_t nRun = std::min<uint64_t>(nLeft, 128);
        ab.insert(ab.end(), {(uint8_t)(0x80 | (nRun - 1)), 40, 80, 120});
        nLeft -= nRun;
    }
    return ab;
}

// A GIF picture claiming nWidth x nHeight pixels in 35 bytes: its header (no colour table), one
// image of that size with a few bytes of pixel codes, its end.
std::vector<uint8_t> gifClaiming(uint16_t nWidth, uint16_t nHeight)
{
    const uint8_t abSize[4] = {(uint8_t)nWidth, (uint8_t)(nWidth >> 8), (uint8_t)nHeight,
                               (uint8_t)(nHeight >> 8)};
    std::vector<uint8_t> ab = {'G', 'I', 'F', '8', '9', 'a'};
    ab.insert(ab.end(), abSize, abSize + 4);
    ab.insert(ab.end(), {0, 0, 0, 0x2C, 0, 0, 0, 0});
    ab.insert(ab.end(), abSize, abSize + 4);
    ab.insert(ab.end(), {0, 2, 8, 0x44, 0x01, 0, 0, 0, 0, 0, 0, 0, 0x3B});
    return ab;
}

// A 24-bit BMP picture of one pixel.
std::vector<uint8_t> bmpOnePixel()
{
    // The file header (size, pixels' offset), then the picture's: its size, 1 x 1, one plane,
    // 24 bits; no compression, the rest left to the reader.
    std::vector<uint8_t> ab = {'B', 'M', 58, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0,  40,
                               0,   0,   0,  1, 0, 0, 0, 1, 0, 0, 0,  1, 0, 24, 0};
    ab.resize(54, 0);
    ab.insert(ab.end(), {10, 20, 30, 0});
    return ab;
}

} // namespace

class PictureDecoderTest : public ::testing::Test
{
protected:
    SDLImageTestVideo m_video;
};

TEST_F(PictureDecoderTest, CutOrDamagedPngIsRefusedAndNeverHangs)
{
    const std::vector<uint8_t> abPng = onePixelPng();
    ASSERT_GT(abPng.size(), 76u);
    const std::string sWhole = "1x1: " + imageText(Color(200, 100, 50, 255));
    {
        SurfaceHolder whole(decode(abPng, false));
        ASSERT_EQ(sWhole, picture(whole.m_p));
    }

    // Every cut, the first 76 bytes among them (they end inside the chromaticities), is refused;
    // but one inside the end chunk's check (the last 4 bytes, the same in every PNG), which
    // libspng reads as the whole picture, never a part of it.
    for (size_t nLength = 0; nLength < abPng.size(); ++nLength)
    {
        const std::vector<uint8_t> ab(abPng.begin(), abPng.begin() + (long)nLength);
        RIR::String sError;
        SurfaceHolder cut(decode(ab, false, &sError));
        if (nLength >= abPng.size() - 4 && cut.m_p)
        {
            EXPECT_EQ(sWhole, picture(cut.m_p)) << "cut to " << nLength << " bytes";
            continue;
        }
        EXPECT_EQ("", picture(cut.m_p)) << "cut to " << nLength << " bytes";
        EXPECT_NE(0, sError.length()) << "cut to " << nLength << " bytes";
    }

    // Every flipped bit: refused, or (in the signature, which another decoder then looks at)
    // never a wrong picture.
    for (size_t nByte = 0; nByte < abPng.size(); ++nByte)
        for (int nBit = 0; nBit < 8; ++nBit)
        {
            std::vector<uint8_t> ab = abPng;
            ab[nByte] ^= (uint8_t)(1 << nBit);
            SurfaceHolder flipped(decode(ab, false));
            if (flipped.m_p)
            {
                EXPECT_EQ(sWhole, picture(flipped.m_p)) << "byte " << nByte << " bit " << nBit;
            }
        }

    // Through the picture loading: the loader's error with the decoder's reason.
    SDLImageFactory factory;
    MemImageEnvironment env(&factory);
    env.addResource("cut.png", abPng.data(), 76);
    EXPECT_EQ("Surface::loadFromResource : Can't load cut.png [the picture data ends early]",
              imageMessageOf<RIR::ResourceException>([] { Surface s("cut", true, true); }));
}

TEST_F(PictureDecoderTest, PngTooLargeIsRefusedBeforeItsSurfaceIsMade)
{
    // 16384 x 2048 pixels of 16-bit RGBA (256 MiB of rows) in 66 bytes: refused as its header is
    // read, which comes before the surface (and the converted one, with a target) is made.
    const char* const pszTooLarge = "the picture is too large: 16384 x 2048 pixels, more than "
                                    "4096 a side or 4194304 in all";
    const std::vector<uint8_t> abPng = pngFile(16384, 2048, 16, 6, 0, {}, {0});
    ASSERT_EQ(66u, abPng.size());
    const PictureTarget target = {getDisplayPixelFormat(true), getDisplayPixelFormat(false), false};
    for (const PictureTarget* pTarget : {(const PictureTarget*)nullptr, &target})
    {
        RIR::String sError;
        SurfaceHolder surface(decodePicture(abPng.data(), abPng.size(), false, &sError, pTarget));
        EXPECT_EQ(nullptr, surface.m_p);
        EXPECT_STREQ(pszTooLarge, sError.c_str());
    }
    int nWidth = 0;
    int nHeight = 0;
    SurfaceHolder model(
        modelOfDecodedPicture(abPng.data(), abPng.size(), target, &nWidth, &nHeight));
    EXPECT_EQ(nullptr, model.m_p);

    SDLImageFactory factory;
    MemImageEnvironment env(&factory);
    env.addResource("huge.png", abPng.data(), (int)abPng.size());
    EXPECT_EQ("Surface::loadFromResource : Can't load huge.png [" + std::string(pszTooLarge) + "]",
              imageMessageOf<RIR::ResourceException>([] { Surface s("huge", true, true); }));
}

TEST_F(PictureDecoderTest, SixteenBitTransparentColourHidesOnlyItsOwnPixels)
{
    // The key, then a pixel whose red differs from it in the low byte only: in the surface the
    // first is transparent, the second opaque, with or without a target format.
    const std::vector<uint8_t> abPng = sixteenBitPng(
        {{0x1234, 0x5678, 0x9ABC}, {0x1235, 0x5678, 0x9ABC}}, {0x1234, 0x5678, 0x9ABC});
    const std::string sExpected =
        expectedPicture(2, 1, [](int x, int) { return Color(0x12, 0x56, 0x9A, x == 0 ? 0 : 255); });
    const PictureTarget target = {getDisplayPixelFormat(true), getDisplayPixelFormat(false), false};
    for (const PictureTarget* pTarget : {(const PictureTarget*)nullptr, &target})
    {
        RIR::String sError;
        SurfaceHolder surface(decodePicture(abPng.data(), abPng.size(), false, &sError, pTarget));
        EXPECT_EQ(sExpected, picture(surface.m_p)) << sError.c_str();
    }

    SDLImageFactory factory;
    MemImageEnvironment env(&factory);
    env.addResource("key16.png", abPng.data(), (int)abPng.size());
    RIR::SmartPtr<Surface> pSurface = new Surface("key16", true, true);
    EXPECT_COLOR(Color(0x12, 0x56, 0x9A, 0), pSurface->getPixelLocked(0, 0));
    EXPECT_COLOR(Color(0x12, 0x56, 0x9A, 255), pSurface->getPixelLocked(1, 0));
}

TEST_F(PictureDecoderTest, TgaPicturesHonourTheirOriginBits)
{
    struct Case
    {
        const char* pszKind;
        int nType;
        int nDepth;
    };
    const Case aCases[] = {
        {"true colour 24", 2, 24},           {"true colour 32", 2, 32},
        {"true colour 16", 2, 16},           {"run-length 24", 10, 24},
        {"run-length 32", 10, 32},           {"colour-mapped 24", 1, 24},
        {"run-length colour-mapped", 9, 32}, {"grey", 3, 8},
        {"run-length grey", 11, 8},
    };
    const struct
    {
        const char* pszOrigin;
        uint8_t nDescriptor;
    } aOrigins[] = {
        {"bottom-left", 0x00}, {"top-left", 0x20}, {"bottom-right", 0x10}, {"top-right", 0x30}};
    for (const Case& c : aCases)
        for (const auto& origin : aOrigins)
        {
            SCOPED_TRACE(std::string(c.pszKind) + ", " + origin.pszOrigin);
            const bool bGrey = (c.nType & 7) == 3;
            const PixelFn fn = [bGrey](int x, int y)
            {
                Color col = tgaColour(x, y);
                if (bGrey)
                    col.g = col.b = col.r;
                return col;
            };
            const std::vector<uint8_t> abTga =
                makeTga(c.nType, c.nDepth, origin.nDescriptor, 5, 3, fn);
            RIR::String sError;
            SurfaceHolder tga(decode(abTga, true, &sError));
            EXPECT_EQ(expectedPicture(5, 3, fn), picture(tga.m_p)) << sError.c_str();
        }
}

TEST_F(PictureDecoderTest, CutTgaIsRefused)
{
    for (int nType : {2, 10, 1, 9})
    {
        SCOPED_TRACE(nType);
        const std::vector<uint8_t> abTga = makeTga(nType, 24, 0, 5, 3, tgaColour);
        {
            SurfaceHolder whole(decode(abTga, true));
            ASSERT_EQ(expectedPicture(5, 3, tgaColour), picture(whole.m_p));
        }
        for (size_t nLength = 0; nLength < abTga.size(); ++nLength)
        {
            const std::vector<uint8_t> ab(abTga.begin(), abTga.begin() + (long)nLength);
            RIR::String sError;
            SurfaceHolder cut(decode(ab, true, &sError));
            EXPECT_EQ("", picture(cut.m_p)) << "cut to " << nLength << " bytes";
            EXPECT_NE(0, sError.length());
        }
    }

    // A run past the last pixel and a colour index outside the map are damage too.
    std::vector<uint8_t> abRun = makeTga(10, 24, 0, 2, 1, tgaColour);
    abRun.insert(abRun.end() - 4, {0x85, 1, 2, 3});
    abRun.resize(abRun.size() - 4);
    RIR::String sError;
    SurfaceHolder run(decode(abRun, true, &sError));
    EXPECT_EQ(nullptr, run.m_p);
    EXPECT_STREQ("a TGA run goes past the last pixel", sError.c_str());

    std::vector<uint8_t> abIndex = makeTga(1, 24, 0, 2, 1, tgaColour);
    abIndex.back() = 200;
    SurfaceHolder index(decode(abIndex, true, &sError));
    EXPECT_EQ(nullptr, index.m_p);
    EXPECT_STREQ("a TGA colour index is outside the colour map", sError.c_str());
}

TEST_F(PictureDecoderTest, CutJpegIsRefused)
{
    if (!haveConvert())
        GTEST_SKIP() << "ImageMagick's convert is not installed";
    TempFolder folder;
    ASSERT_TRUE(folder.isValid());
    std::string sPpm = "P6\n6 4\n255\n";
    for (int i = 0; i < 6 * 4; ++i)
        sPpm += std::string({(char)(i * 10), (char)(200 - i * 5), (char)(i * 3)});
    const std::string sSource = folder.file("p.ppm");
    ASSERT_TRUE(writeFileBytes(sSource, std::vector<uint8_t>(sPpm.begin(), sPpm.end())));
    for (const char* pszOptions : {"-quality", "-interlace"})
    {
        SCOPED_TRACE(pszOptions);
        const std::string sJpeg = folder.file(std::string(pszOptions + 1) + ".jpg");
        const std::string sValue = pszOptions[1] == 'q' ? "90" : "JPEG";
        ASSERT_TRUE(runConvert({sSource, pszOptions, sValue, sJpeg}));
        const std::vector<uint8_t> abJpeg = readFileBytes(sJpeg);
        ASSERT_GT(abJpeg.size(), 100u);
        {
            SurfaceHolder whole(decode(abJpeg, false));
            ASSERT_TRUE(whole.m_p);
            EXPECT_EQ(6, whole.m_p->w);
            // Bytes after the end-of-image mark are not looked at.
            std::vector<uint8_t> abTail = abJpeg;
            abTail.insert(abTail.end(), {0, 1, 2, 0xFF});
            SurfaceHolder tail(decode(abTail, false));
            EXPECT_TRUE(tail.m_p);
        }
        for (size_t nLength = 3; nLength < abJpeg.size(); ++nLength)
        {
            const std::vector<uint8_t> ab(abJpeg.begin(), abJpeg.begin() + (long)nLength);
            RIR::String sError;
            SurfaceHolder cut(decode(ab, false, &sError));
            EXPECT_EQ(nullptr, cut.m_p) << "cut to " << nLength << " bytes";
            EXPECT_NE(0, sError.length());
        }
    }
}

// A picture the readers do not take is refused before anything decodes it, with the reason: one
// whose header claims more pixels than the readers take (a few hundred bytes can claim gigabytes),
// a JPEG of more scans than the check allows (each one a pass of the decoder over the whole
// picture), and any format but JPEG, PNG and TGA (a GIF of 35 bytes can claim 16000 x 16000
// pixels), whatever the resource's name. Each is refused whether it has a target format or not,
// and on its way through the image back-end. Pictures at the bounds still load, a TGA told by its
// header under any name.
TEST_F(PictureDecoderTest, PicturesPastTheBoundsAreRefusedBeforeDecoding)
{
    const auto tooLarge = [](const char* pszSize)
    {
        return std::string("the picture is too large: ") + pszSize +
               " pixels, more than 4096 a side or 4194304 in all";
    };
    const std::string sNoPicture = "not a JPG, PNG or TGA picture";
    const std::vector<uint8_t> abHugeJpeg = jpegClaiming(8196, 58883);
    ASSERT_LT(abHugeJpeg.size(), 200u);
    const std::vector<uint8_t> abHugeGif = gifClaiming(16000, 16000);
    ASSERT_EQ(35u, abHugeGif.size());
    struct Case
    {
        const char* pszWhat;
        const char* pszName; // the resource's name
        std::vector<uint8_t> ab;
        std::string sReason; // why it is refused, "" for a picture that loads (4096 x 1024)
    };
    const Case aCases[] = {
        {"a JPEG claiming 8196 x 58883", "jpeghuge.jpg", abHugeJpeg, tooLarge("8196 x 58883")},
        {"a JPEG one column too wide", "jpegwide.jpg", jpegClaiming(4097, 1), tooLarge("4097 x 1")},
        {"a JPEG of too many pixels", "jpegmany.jpg", jpegClaiming(2048, 2049),
         tooLarge("2048 x 2049")},
        {"a JPEG at the bounds", "jpegbounds.jpg", jpegClaiming(4096, 1024), ""},
        {"a progressive JPEG of 65 scans", "jpegscans.jpg", jpegClaiming(64, 64, 65),
         "damaged JPEG data: more than 64 scans"},
        {"a progressive JPEG of 64 scans at the bounds", "jpegscansbounds.jpg",
         jpegClaiming(4096, 1024, 64), ""},
        {"a PNG claiming 100000 x 100000", "pnghuge.png", pngFile(100000, 100000, 8, 2, 0, {}, {0}),
         tooLarge("100000 x 100000")},
        {"a PNG one row too high", "pnghigh.png", pngFile(1, 4097, 8, 0, 0, {}, {0}),
         tooLarge("1 x 4097")},
        {"a TGA claiming 65535 x 65535", "tgahuge.tga", tgaClaiming(65535, 65535, true),
         tooLarge("65535 x 65535")},
        {"a TGA one column too wide, all its runs there", "tgawide.tga", tgaClaiming(4097, 4),
         tooLarge("4097 x 4")},
        {"a TGA of too many pixels, all its runs there", "tgamany.tga", tgaClaiming(2048, 2049),
         tooLarge("2048 x 2049")},
        {"a TGA at the bounds", "tgabounds.tga", tgaClaiming(4096, 1024), ""},
        {"a TGA at the bounds under a name without extension", "tgaunnamed",
         tgaClaiming(4096, 1024), ""},
        {"a TGA claiming 65535 x 65535 under a PNG's name", "tgaaspng.png",
         tgaClaiming(65535, 65535, true), tooLarge("65535 x 65535")},
        {"a GIF claiming 16000 x 16000 under a PNG's name", "gifhuge.png", abHugeGif, sNoPicture},
        {"a GIF of 2 x 2 under a name without extension", "gifunnamed", gifClaiming(2, 2),
         sNoPicture},
        {"a BMP of 1 x 1 under a JPEG's name", "bmp.jpg", bmpOnePixel(), sNoPicture},
    };
    const PictureTarget target = {getDisplayPixelFormat(true), getDisplayPixelFormat(false), false};
    SDLImageFactory factory;
    MemImageEnvironment env(&factory);
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pszWhat);
        const std::string sName = c.pszName;
        const size_t nDot = sName.rfind('.');
        const bool bTga = nDot != std::string::npos && sName.substr(nDot) == ".tga";
        for (const PictureTarget* pTarget : {(const PictureTarget*)nullptr, &target})
        {
            RIR::String sError;
            SurfaceHolder surface(decodePicture(c.ab.data(), c.ab.size(), bTga, &sError, pTarget));
            if (c.sReason.empty())
            {
                EXPECT_EQ("4096 x 1024", surface.m_p ? std::to_string(surface.m_p->w) + " x " +
                                                           std::to_string(surface.m_p->h)
                                                     : std::string(sError.c_str()));
                continue;
            }
            EXPECT_EQ(nullptr, surface.m_p);
            EXPECT_EQ(c.sReason, sError.c_str());
        }
        // Through the image back-end, asked for by the name without its extension.
        env.addResource(c.pszName, c.ab.data(), (int)c.ab.size());
        const std::string sAsked = sName.substr(0, nDot);
        if (c.sReason.empty())
        {
            int nWidth = 0;
            int nHeight = 0;
            EXPECT_EQ("<nothing raised>", imageMessageOf<RIR::ResourceException>(
                                              [&]
                                              {
                                                  Surface s(sAsked.c_str(), true, true);
                                                  s.getSize(&nWidth, &nHeight);
                                              }));
            EXPECT_EQ(4096, nWidth);
            EXPECT_EQ(1024, nHeight);
            continue;
        }
        EXPECT_EQ(
            "Surface::loadFromResource : Can't load " + sName + " [" + c.sReason + "]",
            imageMessageOf<RIR::ResourceException>([&] { Surface s(sAsked.c_str(), true, true); }));
    }
}
