// The PNG reader: every colour type and bit depth, interlaced or not, with and without
// transparency, decoded into the layout the picture holds, into r g b and into r g b a, each pixel
// as the PNG's samples say; pictures made here byte by byte with every row filter, so that
// damage of each kind can be made too, and is refused with its reason; pictures too large for
// the game are refused at their header, before any memory for their pixels.
#include "app/pngreader.h"
#include "pngbytes.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace
{

// The reason a picture of the size given ("16384 x 2048") beyond the size limits is refused with.
std::string tooLarge(const std::string& sSize)
{
    return "the picture is too large: " + sSize +
           " pixels, more than 4096 a side or 4194304 in all";
}

struct PictureKind
{
    const char* pszWhat;
    int nColourType;
    int nDepth;
    std::vector<PngChunk> chunks; // palette, transparency
};

int channelsOf(int nColourType)
{
    switch (nColourType)
    {
    case 2:
        return 3;
    case 4:
        return 2;
    case 6:
        return 4;
    default:
        return 1;
    }
}

// Sample c of pixel (x, y): a pattern that reaches 0 and the largest value of the depth.
unsigned sampleAt(int x, int y, int c, int nDepth)
{
    const unsigned nMax = (1u << nDepth) - 1;
    return (unsigned)(x * 37 + y * 101 + c * 53 + x * y * 7) % (nMax + 1);
}

int paeth(int a, int b, int c)
{
    const int p = a + b - c;
    const int pa = std::abs(p - a);
    const int pb = std::abs(p - b);
    const int pc = std::abs(p - c);
    return (pa <= pb && pa <= pc) ? a : (pb <= pc ? b : c);
}

// The rows of a w x h picture of the kind, packed at its depth, each after its filter byte; the
// filters go round all five kinds.
void appendFilteredRows(std::vector<uint8_t>& abRaw, int nWidth, int nHeight, int x0, int y0,
                        int dx, int dy, const PictureKind& kind)
{
    const int nChannels = channelsOf(kind.nColourType);
    const int nBits = nChannels * kind.nDepth;
    const size_t nRowBytes = ((size_t)nWidth * nBits + 7) / 8;
    const size_t nBpp = nBits >= 8 ? (size_t)nBits / 8 : 1;
    std::vector<uint8_t> abPrior(nRowBytes, 0);
    for (int j = 0; j < nHeight; ++j)
    {
        std::vector<uint8_t> abRow(nRowBytes, 0);
        for (int i = 0; i < nWidth; ++i)
            for (int c = 0; c < nChannels; ++c)
            {
                const unsigned n = sampleAt(x0 + i * dx, y0 + j * dy, c, kind.nDepth);
                const size_t nBit = ((size_t)i * nChannels + c) * kind.nDepth;
                if (kind.nDepth == 16)
                {
                    abRow[nBit / 8] = (uint8_t)(n >> 8);
                    abRow[nBit / 8 + 1] = (uint8_t)n;
                }
                else
                    abRow[nBit / 8] |= (uint8_t)(n << (8 - kind.nDepth - nBit % 8));
            }
        // Every filter, on first rows too.
        const int nFilter = (j + x0 + y0 + kind.nDepth + kind.nColourType) % 5;
        abRaw.push_back((uint8_t)nFilter);
        for (size_t k = 0; k < nRowBytes; ++k)
        {
            const int a = k >= nBpp ? abRow[k - nBpp] : 0;
            const int b = abPrior[k];
            const int c = k >= nBpp ? abPrior[k - nBpp] : 0;
            const int anPredicted[5] = {0, a, b, (a + b) >> 1, paeth(a, b, c)};
            abRaw.push_back((uint8_t)(abRow[k] - anPredicted[nFilter]));
        }
        abPrior = abRow;
    }
}

const int ADAM7[7][4] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                         {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};

// The PNG file; the compressed data split over two IDAT chunks.
std::vector<uint8_t> makePng(int nWidth, int nHeight, const PictureKind& kind, bool bInterlaced)
{
    std::vector<uint8_t> abRaw;
    if (!bInterlaced)
        appendFilteredRows(abRaw, nWidth, nHeight, 0, 0, 1, 1, kind);
    else
        for (const int* p : ADAM7)
        {
            const int nPassW = (nWidth - p[0] + p[2] - 1) / p[2];
            const int nPassH = (nHeight - p[1] + p[3] - 1) / p[3];
            if (nPassW > 0 && nPassH > 0)
                appendFilteredRows(abRaw, nPassW, nPassH, p[0], p[1], p[2], p[3], kind);
        }
    return pngFile((uint32_t)nWidth, (uint32_t)nHeight, (uint8_t)kind.nDepth,
                   (uint8_t)kind.nColourType, bInterlaced ? 1 : 0, kind.chunks, abRaw, 2);
}

// A palette of 2^depth entries (at most 256): entry i is (i * 3, 255 - i, i * 7).
PngChunk palette(int nDepth)
{
    std::vector<uint8_t> ab;
    for (int i = 0; i < (1 << nDepth) && i < 256; ++i)
        ab.insert(ab.end(), {(uint8_t)(i * 3), (uint8_t)(255 - i), (uint8_t)(i * 7)});
    return PngChunk{"PLTE", ab};
}

// What a pixel must read as: r g b a.
struct Expected
{
    uint8_t abRGBA[4];
};

uint8_t greyOf(unsigned n, int nDepth)
{
    return nDepth == 16 ? (uint8_t)(n >> 8) : (uint8_t)(n * 255 / ((1u << nDepth) - 1));
}

} // namespace

TEST(PngReaderTest, EveryKindDecodesIntoEveryLayoutItCanHave)
{
    const std::vector<uint8_t> abPartial = {0, 128, 255, 7};
    struct Kind
    {
        PictureKind kind;
        int nStored; // the layout the picture holds
    };
    // The transparent levels and colours are those of pixel (3, 2).
    const std::vector<Kind> aKinds = {
        {{"grey 1", 0, 1, {}}, 1},
        {{"grey 2", 0, 2, {}}, 1},
        {{"grey 4", 0, 4, {}}, 1},
        {{"grey 8", 0, 8, {}}, 1},
        {{"grey 16", 0, 16, {}}, 3},
        {{"grey 8 with a transparent level", 0, 8, {{"tRNS", {0, 99}}}}, 4},
        {{"grey 16 with a transparent level", 0, 16, {{"tRNS", {0x01, 0x63}}}}, 4},
        {{"grey 4 with a transparent level", 0, 4, {{"tRNS", {0, 3}}}}, 4},
        {{"grey and alpha 8", 4, 8, {}}, 4},
        {{"grey and alpha 16", 4, 16, {}}, 4},
        {{"RGB 8", 2, 8, {}}, 3},
        {{"RGB 16", 2, 16, {}}, 3},
        {{"RGB 8 with a transparent colour", 2, 8, {{"tRNS", {0, 99, 0, 152, 0, 205}}}}, 3},
        // Compared at 16 bits: pixels whose high bytes are those of the key stay opaque.
        {{"RGB 16 with a transparent colour", 2, 16, {{"tRNS", {1, 99, 1, 152, 1, 205}}}}, 4},
        {{"RGBA 8", 6, 8, {}}, 4},
        {{"RGBA 16", 6, 16, {}}, 4},
        {{"palette 1", 3, 1, {palette(1)}}, 3},
        {{"palette 2", 3, 2, {palette(2)}}, 3},
        {{"palette 4", 3, 4, {palette(4)}}, 3},
        {{"palette 8", 3, 8, {palette(8)}}, 1},
        {{"palette 4 with one transparent entry", 3, 4, {palette(4), {"tRNS", {255, 255, 0}}}}, 4},
        {{"palette 8 with one transparent entry", 3, 8, {palette(8), {"tRNS", {255, 0, 255}}}}, 1},
        {{"palette 8 with partial alpha", 3, 8, {palette(8), {"tRNS", abPartial}}}, 4},
        {{"palette 2 with a short palette", 3, 2, {{"PLTE", {10, 20, 30, 40, 50, 60}}}}, 3},
        {{"palette 8 with a short palette", 3, 8, {{"PLTE", {10, 20, 30, 40, 50, 60}}}}, 1},
    };
    const int nWidth = 11;
    const int nHeight = 9;
    for (const Kind& k : aKinds)
        for (bool bInterlaced : {false, true})
        {
            const PictureKind& kind = k.kind;
            SCOPED_TRACE(std::string(kind.pszWhat) + (bInterlaced ? ", interlaced" : ""));
            const std::vector<uint8_t> abPng = makePng(nWidth, nHeight, kind, bInterlaced);
            PngReader reader;
            RIR::String sError;
            ASSERT_TRUE(reader.open(abPng.data(), abPng.size(), &sError)) << sError.c_str();
            EXPECT_EQ(nWidth, reader.getWidth());
            EXPECT_EQ(nHeight, reader.getHeight());

            // What each pixel reads as, from its samples.
            const std::vector<uint8_t>& abPalette =
                kind.nColourType == 3 ? kind.chunks[0].abData : std::vector<uint8_t>();
            const std::vector<uint8_t>* pTransparency = nullptr;
            for (const PngChunk& chunk : kind.chunks)
                if (chunk.sType == "tRNS")
                    pTransparency = &chunk.abData;
            const int nDepth = kind.nDepth;
            // Sample c of the transparent level or colour.
            auto transparent = [&](int c)
            { return (unsigned)(((*pTransparency)[2 * c] << 8) | (*pTransparency)[2 * c + 1]); };
            auto expected = [&](int x, int y)
            {
                Expected e = {{0, 0, 0, 255}};
                const unsigned n0 = sampleAt(x, y, 0, nDepth);
                switch (kind.nColourType)
                {
                case 0:
                    e.abRGBA[0] = e.abRGBA[1] = e.abRGBA[2] = greyOf(n0, nDepth);
                    if (pTransparency && n0 == transparent(0))
                        e.abRGBA[3] = 0;
                    break;
                case 4:
                    e.abRGBA[0] = e.abRGBA[1] = e.abRGBA[2] = greyOf(n0, nDepth);
                    e.abRGBA[3] = greyOf(sampleAt(x, y, 1, nDepth), nDepth);
                    break;
                case 2:
                case 6:
                {
                    bool bKey = pTransparency != nullptr;
                    for (int c = 0; c < channelsOf(kind.nColourType); ++c)
                    {
                        const unsigned n = sampleAt(x, y, c, nDepth);
                        e.abRGBA[c] = greyOf(n, nDepth);
                        bKey = bKey && (c > 2 || n == transparent(c));
                    }
                    if (bKey)
                        e.abRGBA[3] = 0;
                    break;
                }
                default: // palette; indices past it read as black
                    if (n0 * 3 < abPalette.size())
                        std::memcpy(e.abRGBA, &abPalette[n0 * 3], 3);
                    if (pTransparency && n0 < pTransparency->size())
                        e.abRGBA[3] = (*pTransparency)[n0];
                    break;
                }
                return e;
            };
            EXPECT_EQ(k.nStored, reader.getStoredBytesPerPixel());

            int nTransparent = 0;
            for (int nBytes : {1, 3, 4})
            {
                SCOPED_TRACE(nBytes);
                const int nPitch = nWidth * nBytes + 5; // rows with room after them
                std::vector<uint8_t> ab((size_t)nPitch * nHeight, 0xEE);
                const bool bFits =
                    nBytes == k.nStored || nBytes == 4 || (nBytes == 3 && k.nStored != 4);
                ASSERT_EQ(bFits, reader.decode(ab.data(), nPitch, nBytes, &sError))
                    << sError.c_str();
                if (!bFits)
                    continue;
                for (int y = 0; y < nHeight; ++y)
                {
                    for (int x = 0; x < nWidth; ++x)
                    {
                        const uint8_t* p = &ab[(size_t)y * nPitch + (size_t)x * nBytes];
                        const Expected e = expected(x, y);
                        if (nBytes == 1)
                        {
                            // The index into the picture's palette (a grey ramp for grey).
                            const std::vector<uint8_t>& abRead = reader.getPalette();
                            uint8_t abColour[3] = {0, 0, 0};
                            if ((size_t)*p * 3 < abRead.size())
                                std::memcpy(abColour, &abRead[(size_t)*p * 3], 3);
                            EXPECT_EQ(0, std::memcmp(abColour, e.abRGBA, 3)) << x << "," << y;
                            EXPECT_EQ(e.abRGBA[3] == 0,
                                      reader.hasColorKey() && *p == reader.getKeyIndex());
                        }
                        else
                        {
                            EXPECT_EQ(0, std::memcmp(p, e.abRGBA, 3)) << x << "," << y;
                            // In r g b the colour key stays a colour; r g b a makes it transparent.
                            if (nBytes == 4)
                            {
                                EXPECT_EQ(e.abRGBA[3], p[3]) << x << "," << y;
                                nTransparent += p[3] == 0;
                            }
                            else if (e.abRGBA[3] == 0)
                            {
                                EXPECT_TRUE(reader.hasColorKey());
                                EXPECT_EQ(0, std::memcmp(p, reader.getKeyColor(), 3));
                            }
                        }
                    }
                    // Nothing written past the row.
                    EXPECT_EQ(0xEE, ab[(size_t)y * nPitch + (size_t)nWidth * nBytes]);
                }
            }
            // The transparent pixel of the kinds with a transparent level or colour is there.
            if (pTransparency && kind.nColourType != 3)
            {
                EXPECT_EQ(0, expected(3, 2).abRGBA[3]);
                EXPECT_LT(0, nTransparent);
            }
        }
}

TEST(PngReaderTest, SixteenBitTransparentColourKeepsPixelsThatDifferInTheLowByte)
{
    // The key, then pixels that differ from it only in a low byte, read as r g b a.
    struct Case
    {
        const char* pszWhat;
        std::vector<std::vector<uint16_t>> lPixels;
        std::vector<uint16_t> anKey;
        std::vector<uint8_t> abRGBA;
    };
    const Case aCases[] = {
        {"RGB",
         {{0x1234, 0x5678, 0x9ABC}, {0x1235, 0x5678, 0x9ABC}, {0x1234, 0x5678, 0x9AFF}},
         {0x1234, 0x5678, 0x9ABC},
         {0x12, 0x56, 0x9A, 0, 0x12, 0x56, 0x9A, 255, 0x12, 0x56, 0x9A, 255}},
        {"grey",
         {{0x8001}, {0x8000}, {0x80FF}},
         {0x8001},
         {0x80, 0x80, 0x80, 0, 0x80, 0x80, 0x80, 255, 0x80, 0x80, 0x80, 255}},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pszWhat);
        const std::vector<uint8_t> abPng = sixteenBitPng(c.lPixels, c.anKey);
        PngReader reader;
        RIR::String sError;
        ASSERT_TRUE(reader.open(abPng.data(), abPng.size(), &sError)) << sError.c_str();
        EXPECT_EQ(4, reader.getStoredBytesPerPixel());
        EXPECT_FALSE(reader.hasColorKey());
        std::vector<uint8_t> abRGBA(12, 0xEE);
        ASSERT_TRUE(reader.decode(abRGBA.data(), 12, 4, &sError)) << sError.c_str();
        EXPECT_EQ(c.abRGBA, abRGBA);

        DecodedPicture picture;
        ASSERT_TRUE(decodePng(abPng.data(), abPng.size(), &picture, &sError)) << sError.c_str();
        EXPECT_EQ(c.abRGBA, picture.toRGBA());
    }
}

TEST(PngReaderTest, PicturesTooLargeAreRefusedAtTheHeader)
{
    // A header, one byte of a row (9 bytes compressed) and the end chunk.
    auto claiming = [](uint32_t nWidth, uint32_t nHeight, uint8_t nDepth, uint8_t nColourType)
    { return pngFile(nWidth, nHeight, nDepth, nColourType, 0, {}, {0}); };
    // 16384 x 2048 pixels of 16-bit RGBA (256 MiB of rows) in 66 bytes.
    const std::vector<uint8_t> abHostile = claiming(16384, 2048, 16, 6);
    ASSERT_EQ(66u, abHostile.size());
    struct Case
    {
        const char* pszWhat;
        std::vector<uint8_t> abPng;
        std::string sReason;
    };
    const Case aCases[] = {
        {"16384 x 2048 in 66 bytes", abHostile, tooLarge("16384 x 2048")},
        {"a side over the limit", claiming(PICTURE_MAX_SIDE + 1, 1, 8, 6), tooLarge("4097 x 1")},
        {"sides at the limit, too many pixels", claiming(PICTURE_MAX_SIDE, PICTURE_MAX_SIDE, 8, 0),
         tooLarge("4096 x 4096")},
        {"the largest side a PNG may state", claiming(0x7FFFFFFF, 0x7FFFFFFF, 8, 0),
         tooLarge("2147483647 x 2147483647")},
        // Within the limits, but its rows could not be in so few bytes.
        {"4096 x 1024 RGBA in a few bytes", claiming(PICTURE_MAX_SIDE, 1024, 8, 6),
         "the picture data is too short for its size"},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pszWhat);
        // Refused by open, which reads the header: before the caller makes memory for pixels.
        PngReader reader;
        RIR::String sError;
        EXPECT_FALSE(reader.open(c.abPng.data(), c.abPng.size(), &sError));
        EXPECT_EQ(c.sReason, sError.c_str());
        DecodedPicture picture;
        EXPECT_FALSE(decodePng(c.abPng.data(), c.abPng.size(), &picture, &sError));
        EXPECT_EQ(c.sReason, sError.c_str());
        EXPECT_TRUE(picture.m_abPixels.empty());
    }
    // The largest picture allowed whose bytes can hold it is read.
    const std::vector<uint8_t> abWide = claiming(PICTURE_MAX_SIDE, 1, 8, 0);
    PngReader reader;
    RIR::String sError;
    ASSERT_TRUE(reader.open(abWide.data(), abWide.size(), &sError)) << sError.c_str();
    std::vector<uint8_t> abRow(PICTURE_MAX_SIDE);
    EXPECT_FALSE(reader.decode(abRow.data(), PICTURE_MAX_SIDE, 1, &sError)); // one byte: too short
    EXPECT_STREQ("IDAT stream too short", sError.c_str());
}

TEST(PngReaderTest, DamageIsRefusedWithItsReason)
{
    const PictureKind rgba = {"RGBA 8", 6, 8, {}};
    const std::vector<uint8_t> abPng = makePng(6, 5, rgba, false);
    // Where the chunks are: IHDR at 8, the first IDAT at 33.
    const size_t nFirstData = 33;
    struct Damage
    {
        const char* pszWhat;
        std::function<void(std::vector<uint8_t>&)> damage;
        const char* pszReason;
        bool bAtOpen; // refused by open, else by decode
    };
    auto insertBeforeData =
        [&](std::vector<uint8_t>& ab, const char* pszType, std::vector<uint8_t> abData)
    {
        std::vector<uint8_t> abChunk;
        putChunk(abChunk, pszType, abData);
        ab.insert(ab.begin() + (long)nFirstData, abChunk.begin(), abChunk.end());
    };
    // A picture whose compressed data holds abRaw.
    auto rebuiltWith = [](const std::vector<uint8_t>& abRaw)
    { return pngFile(6, 5, 8, 6, 0, {}, abRaw); };
    // Metadata of n bytes: a text, and a compressed text that inflates to n bytes.
    auto text = [](size_t n)
    {
        std::vector<uint8_t> ab(n, 'x');
        ab[1] = 0; // the keyword "x"
        return ab;
    };
    auto compressedText = [](size_t n)
    {
        const std::vector<uint8_t> abText(n, 'x');
        uLongf nPacked = compressBound((uLong)n);
        std::vector<uint8_t> abPacked(nPacked);
        compress(abPacked.data(), &nPacked, abText.data(), (uLong)n);
        std::vector<uint8_t> ab = {'k', 0, 0};
        ab.insert(ab.end(), abPacked.begin(), abPacked.begin() + (long)nPacked);
        return ab;
    };
    const size_t nRaw = 5 * (1 + 6 * 4);
    const Damage aDamages[] = {
        {"signature", [](std::vector<uint8_t>& ab) { ab[1] = 'p'; }, "not a PNG picture", true},
        {"cut in the header", [](std::vector<uint8_t>& ab) { ab.resize(20); },
         "the picture data ends early", true},
        {"header's check", [](std::vector<uint8_t>& ab) { ab[30] ^= 1; }, "invalid chunk checksum",
         true},
        {"an ancillary chunk's check",
         [&](std::vector<uint8_t>& ab)
         {
             insertBeforeData(ab, "tEXt", {'a', 0, 'b'});
             ab[nFirstData + 9] ^= 1;
         },
         "invalid chunk checksum", true},
        {"damaged header",
         [](std::vector<uint8_t>& ab)
         {
             // Depth 3 with a valid check.
             ab[24] = 3;
             const uint32_t n = (uint32_t)crc32(0L, ab.data() + 12, 17);
             for (int i = 0; i < 4; ++i)
                 ab[29 + i] = (uint8_t)(n >> (24 - 8 * i));
         },
         "invalid bit depth", true},
        {"unknown critical chunk",
         [&](std::vector<uint8_t>& ab) { insertBeforeData(ab, "ABCD", {1}); },
         "unknown critical chunk", true},
        // Metadata: a compressed text inflating beyond the limit of one chunk, a text beyond the
        // limit of all together, and compressed texts each within the first that are beyond the
        // second together.
        {"a compressed text over the chunk limit",
         [&](std::vector<uint8_t>& ab)
         { insertBeforeData(ab, "zTXt", compressedText(PNG_MAX_CHUNK_BYTES + 1)); },
         "reached chunk/cache limits", true},
        {"a text over the limit of all together",
         [&](std::vector<uint8_t>& ab)
         { insertBeforeData(ab, "tEXt", text(PNG_MAX_CHUNK_CACHE_BYTES)); },
         "reached chunk/cache limits", true},
        {"compressed texts over the limit of all together",
         [&](std::vector<uint8_t>& ab)
         {
             for (size_t n = 0; n <= PNG_MAX_CHUNK_CACHE_BYTES; n += PNG_MAX_CHUNK_BYTES / 4)
                 insertBeforeData(ab, "zTXt", compressedText(PNG_MAX_CHUNK_BYTES / 4));
         },
         "reached chunk/cache limits", true},
        {"pixel data's check",
         [](std::vector<uint8_t>& ab)
         {
             const size_t nLength = (size_t)ab[nFirstData + 2] << 8 | ab[nFirstData + 3];
             ab[nFirstData + 8 + nLength] ^= 0x10;
         },
         "invalid chunk checksum", false},
        {"cut in the pixel data", [](std::vector<uint8_t>& ab) { ab.resize(nFirstData + 10); },
         "the picture data ends early", false},
        {"no end chunk", [](std::vector<uint8_t>& ab) { ab.resize(ab.size() - 12); },
         "the picture data ends early", false},
        {"end chunk's check", [](std::vector<uint8_t>& ab) { ab.back() ^= 1; },
         "invalid chunk checksum", false},
        {"pixel data split by another chunk",
         [&](std::vector<uint8_t>& ab)
         {
             // tEXt between the two IDAT chunks.
             const size_t nSecond =
                 nFirstData + 12 + (ab[nFirstData + 3] | ab[nFirstData + 2] << 8);
             std::vector<uint8_t> abText;
             putChunk(abText, "tEXt", {'a', 0, 'b'});
             ab.insert(ab.begin() + (long)nSecond, abText.begin(), abText.end());
         },
         "IDAT stream too short", false},
        {"too little pixel data",
         [&](std::vector<uint8_t>& ab) { ab = rebuiltWith(std::vector<uint8_t>(nRaw - 1, 0)); },
         "IDAT stream too short", false},
        {"bad row filter",
         [&](std::vector<uint8_t>& ab)
         {
             std::vector<uint8_t> abRaw(nRaw, 0);
             abRaw[2 * (1 + 6 * 4)] = 5; // the third row's filter
             ab = rebuiltWith(abRaw);
         },
         "invalid scanline filter", false},
        {"damaged compressed data",
         [&](std::vector<uint8_t>& ab)
         {
             std::vector<uint8_t> abNotZlib(40, 0x55);
             std::vector<uint8_t> abNew(abPng.begin(), abPng.begin() + (long)nFirstData);
             putChunk(abNew, "IDAT", abNotZlib);
             putChunk(abNew, "IEND", {});
             ab = abNew;
         },
         "IDAT stream error", false},
    };
    for (const Damage& d : aDamages)
    {
        SCOPED_TRACE(d.pszWhat);
        std::vector<uint8_t> ab = abPng;
        d.damage(ab);
        PngReader reader;
        RIR::String sError;
        const bool bOpened = reader.open(ab.data(), ab.size(), &sError);
        if (bOpened)
        {
            std::vector<uint8_t> abOut(6 * 5 * 4);
            EXPECT_FALSE(reader.decode(abOut.data(), 6 * 4, 4, &sError));
        }
        EXPECT_EQ(!d.bAtOpen, bOpened);
        EXPECT_STREQ(d.pszReason, sError.c_str());
    }

    // What a reader ignores: an unknown ancillary chunk, metadata within the limits, bytes after
    // the end chunk.
    std::vector<uint8_t> ab = abPng;
    insertBeforeData(ab, "zzZz", {1, 2, 3});
    insertBeforeData(ab, "zTXt", compressedText(PNG_MAX_CHUNK_BYTES / 4));
    insertBeforeData(ab, "tEXt", text(PNG_MAX_CHUNK_BYTES));
    ab.insert(ab.end(), {'t', 'a', 'i', 'l'});
    PngReader reader;
    RIR::String sError;
    ASSERT_TRUE(reader.open(ab.data(), ab.size(), &sError)) << sError.c_str();
    std::vector<uint8_t> abOut(6 * 5 * 4);
    EXPECT_TRUE(reader.decode(abOut.data(), 6 * 4, 4, &sError)) << sError.c_str();
    EXPECT_EQ(greyOf(sampleAt(5, 4, 2, 8), 8), abOut[(4 * 6 + 5) * 4 + 2]);
}

TEST(PngReaderTest, DecodePngKeepsTheStoredLayout)
{
    const PictureKind kind = {
        "palette 8 with one transparent entry", 3, 8, {palette(4), {"tRNS", {255, 0}}}};
    const std::vector<uint8_t> abPng = makePng(3, 2, kind, true);
    DecodedPicture picture;
    RIR::String sError;
    ASSERT_TRUE(decodePng(abPng.data(), abPng.size(), &picture, &sError)) << sError.c_str();
    EXPECT_EQ(3, picture.m_nWidth);
    EXPECT_EQ(2, picture.m_nHeight);
    EXPECT_EQ(1, picture.m_nBytesPerPixel);
    EXPECT_EQ(palette(4).abData, picture.m_abPalette);
    EXPECT_TRUE(picture.m_bColorKey);
    EXPECT_EQ(1, picture.m_nKeyIndex);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(sampleAt(x, y, 0, 8), picture.m_abPixels[(size_t)y * 3 + x]);

    EXPECT_FALSE(decodePng(abPng.data(), 20, &picture, &sError));
    EXPECT_STREQ("the picture data ends early", sError.c_str());
}
