// The PNG reader: every colour type and bit depth, interlaced or not, with and without
// transparency, decoded into the layout the picture holds, into r g b and into r g b a, each pixel
// as the PNG's samples say; pictures made here byte by byte with every row filter, so that
// damage of each kind can be made too, and is refused with its reason.
#include "app/pngreader.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace
{

// A chunk to put between the header and the pixel data.
struct Chunk
{
    std::string sType;
    std::vector<uint8_t> abData;
};

struct PictureKind
{
    const char* pszWhat;
    int nColourType;
    int nDepth;
    std::vector<Chunk> chunks; // palette, transparency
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

void putBigEndian32(std::vector<uint8_t>& ab, uint32_t n)
{
    for (int nShift = 24; nShift >= 0; nShift -= 8)
        ab.push_back((uint8_t)(n >> nShift));
}

void putChunk(std::vector<uint8_t>& abPng, const std::string& sType,
              const std::vector<uint8_t>& abData)
{
    putBigEndian32(abPng, (uint32_t)abData.size());
    const size_t nTypeAt = abPng.size();
    abPng.insert(abPng.end(), sType.begin(), sType.end());
    abPng.insert(abPng.end(), abData.begin(), abData.end());
    putBigEndian32(abPng, (uint32_t)crc32(0L, abPng.data() + nTypeAt, (uInt)(4 + abData.size())));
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
    uLongf nPacked = compressBound((uLong)abRaw.size());
    std::vector<uint8_t> abPacked(nPacked);
    compress2(abPacked.data(), &nPacked, abRaw.data(), (uLong)abRaw.size(), 9);
    abPacked.resize(nPacked);

    std::vector<uint8_t> abPng = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> abHeader;
    putBigEndian32(abHeader, (uint32_t)nWidth);
    putBigEndian32(abHeader, (uint32_t)nHeight);
    abHeader.insert(abHeader.end(), {(uint8_t)kind.nDepth, (uint8_t)kind.nColourType, 0, 0,
                                     (uint8_t)(bInterlaced ? 1 : 0)});
    putChunk(abPng, "IHDR", abHeader);
    for (const Chunk& chunk : kind.chunks)
        putChunk(abPng, chunk.sType, chunk.abData);
    const size_t nHalf = abPacked.size() / 2;
    putChunk(abPng, "IDAT", std::vector<uint8_t>(abPacked.begin(), abPacked.begin() + (long)nHalf));
    putChunk(abPng, "IDAT", std::vector<uint8_t>(abPacked.begin() + (long)nHalf, abPacked.end()));
    putChunk(abPng, "IEND", {});
    return abPng;
}

// A palette of 2^depth entries (at most 256): entry i is (i * 3, 255 - i, i * 7).
Chunk palette(int nDepth)
{
    std::vector<uint8_t> ab;
    for (int i = 0; i < (1 << nDepth) && i < 256; ++i)
        ab.insert(ab.end(), {(uint8_t)(i * 3), (uint8_t)(255 - i), (uint8_t)(i * 7)});
    return Chunk{"PLTE", ab};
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
    const std::vector<PictureKind> aKinds = {
        {"grey 1", 0, 1, {}},
        {"grey 2", 0, 2, {}},
        {"grey 4", 0, 4, {}},
        {"grey 8", 0, 8, {}},
        {"grey 16", 0, 16, {}},
        // The transparent levels and colour are those of pixel (3, 2).
        {"grey 8 with a transparent level", 0, 8, {{"tRNS", {0, 99}}}},
        {"grey 16 with a transparent level", 0, 16, {{"tRNS", {0x01, 0x63}}}},
        {"grey 4 with a transparent level", 0, 4, {{"tRNS", {0, 3}}}},
        {"grey and alpha 8", 4, 8, {}},
        {"grey and alpha 16", 4, 16, {}},
        {"RGB 8", 2, 8, {}},
        {"RGB 16", 2, 16, {}},
        {"RGB 8 with a transparent colour", 2, 8, {{"tRNS", {0, 99, 0, 152, 0, 205}}}},
        {"RGBA 8", 6, 8, {}},
        {"RGBA 16", 6, 16, {}},
        {"palette 1", 3, 1, {palette(1)}},
        {"palette 2", 3, 2, {palette(2)}},
        {"palette 4", 3, 4, {palette(4)}},
        {"palette 8", 3, 8, {palette(8)}},
        {"palette 4 with one transparent entry", 3, 4, {palette(4), {"tRNS", {255, 255, 0}}}},
        {"palette 8 with partial alpha", 3, 8, {palette(8), {"tRNS", abPartial}}},
        {"palette 2 with a short palette", 3, 2, {{"PLTE", {10, 20, 30, 40, 50, 60}}}},
    };
    const int nWidth = 11;
    const int nHeight = 9;
    for (const PictureKind& kind : aKinds)
        for (bool bInterlaced : {false, true})
        {
            SCOPED_TRACE(std::string(kind.pszWhat) + (bInterlaced ? ", interlaced" : ""));
            const std::vector<uint8_t> abPng = makePng(nWidth, nHeight, kind, bInterlaced);
            PngReader reader;
            RIR::String sError;
            ASSERT_TRUE(reader.open(abPng.data(), abPng.size(), &sError)) << sError.c_str();
            EXPECT_EQ(nWidth, reader.getWidth());
            EXPECT_EQ(nHeight, reader.getHeight());

            // What each pixel reads as, from its samples, and the layout the picture holds.
            const std::vector<uint8_t>& abPalette = kind.nColourType == 3
                                                        ? kind.chunks[0].abData
                                                        : std::vector<uint8_t>();
            const std::vector<uint8_t>* pTransparency = nullptr;
            for (const Chunk& chunk : kind.chunks)
                if (chunk.sType == "tRNS")
                    pTransparency = &chunk.abData;
            const int nDepth = kind.nDepth;
            auto expected = [&](int x, int y)
            {
                Expected e = {{0, 0, 0, 255}};
                const unsigned n0 = sampleAt(x, y, 0, nDepth);
                switch (kind.nColourType)
                {
                case 0:
                    e.abRGBA[0] = e.abRGBA[1] = e.abRGBA[2] = greyOf(n0, nDepth);
                    if (pTransparency &&
                        n0 == (unsigned)(((*pTransparency)[0] << 8) | (*pTransparency)[1]))
                        e.abRGBA[3] = 0;
                    break;
                case 4:
                    e.abRGBA[0] = e.abRGBA[1] = e.abRGBA[2] = greyOf(n0, nDepth);
                    e.abRGBA[3] = greyOf(sampleAt(x, y, 1, nDepth), nDepth);
                    break;
                case 2:
                case 6:
                    for (int c = 0; c < channelsOf(kind.nColourType); ++c)
                        e.abRGBA[c] = greyOf(sampleAt(x, y, c, nDepth), nDepth);
                    if (pTransparency && e.abRGBA[0] == (*pTransparency)[1] &&
                        e.abRGBA[1] == (*pTransparency)[3] && e.abRGBA[2] == (*pTransparency)[5])
                        e.abRGBA[3] = 0;
                    break;
                default: // palette; indices past it read as black
                    if (n0 * 3 < abPalette.size())
                        std::memcpy(e.abRGBA, &abPalette[n0 * 3], 3);
                    if (pTransparency && n0 < pTransparency->size())
                        e.abRGBA[3] = (*pTransparency)[n0];
                    break;
                }
                return e;
            };
            const bool bPartialAlpha = kind.nColourType == 3 && pTransparency &&
                                       pTransparency->size() == abPartial.size();
            const int nStored = (kind.nColourType == 4 || kind.nColourType == 6 || bPartialAlpha ||
                                 (kind.nColourType == 0 && pTransparency))
                                    ? 4
                                    : (kind.nColourType == 2 ? 3 : 1);
            EXPECT_EQ(nStored, reader.getStoredBytesPerPixel());

            for (int nBytes : {1, 3, 4})
            {
                SCOPED_TRACE(nBytes);
                const int nPitch = nWidth * nBytes + 5; // rows with room after them
                std::vector<uint8_t> ab((size_t)nPitch * nHeight, 0xEE);
                const bool bFits = nBytes == nStored || nBytes == 4 || (nBytes == 3 && nStored != 4);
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
                            ASSERT_LT((size_t)*p, (size_t)256);
                            const uint8_t abColour[3] = {
                                (size_t)*p * 3 < abRead.size() ? abRead[(size_t)*p * 3] : (uint8_t)0,
                                (size_t)*p * 3 < abRead.size() ? abRead[(size_t)*p * 3 + 1] : (uint8_t)0,
                                (size_t)*p * 3 < abRead.size() ? abRead[(size_t)*p * 3 + 2] : (uint8_t)0};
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
                            }
                        }
                    }
                    // Nothing written past the row.
                    EXPECT_EQ(0xEE, ab[(size_t)y * nPitch + (size_t)nWidth * nBytes]);
                }
            }
        }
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
    auto insertBeforeData = [&](std::vector<uint8_t>& ab, const char* pszType,
                                std::vector<uint8_t> abData)
    {
        std::vector<uint8_t> abChunk;
        putChunk(abChunk, pszType, abData);
        ab.insert(ab.begin() + (long)nFirstData, abChunk.begin(), abChunk.end());
    };
    auto rebuiltWith = [&](std::vector<uint8_t> abRaw)
    {
        // A picture whose compressed data holds abRaw.
        uLongf n = compressBound((uLong)abRaw.size());
        std::vector<uint8_t> abPacked(n);
        compress2(abPacked.data(), &n, abRaw.data(), (uLong)abRaw.size(), 9);
        abPacked.resize(n);
        std::vector<uint8_t> ab(abPng.begin(), abPng.begin() + (long)nFirstData);
        putChunk(ab, "IDAT", abPacked);
        putChunk(ab, "IEND", {});
        return ab;
    };
    const size_t nRaw = 5 * (1 + 6 * 4);
    const Damage aDamages[] = {
        {"signature", [](std::vector<uint8_t>& ab) { ab[1] = 'p'; }, "not a PNG picture", true},
        {"header's check", [](std::vector<uint8_t>& ab) { ab[20] ^= 1; }, "IHDR: CRC error",
         true},
        {"pixel data's check", [](std::vector<uint8_t>& ab) { ab[nFirstData + 9] ^= 0x10; },
         "IDAT: CRC error", true},
        {"cut in the pixel data", [](std::vector<uint8_t>& ab) { ab.resize(nFirstData + 10); },
         "the picture data ends early", true},
        {"no end chunk", [](std::vector<uint8_t>& ab) { ab.resize(ab.size() - 12); },
         "the picture data ends early", true},
        {"bad chunk type",
         [&](std::vector<uint8_t>& ab) { insertBeforeData(ab, "ab1d", {1}); },
         "a chunk has an invalid type", true},
        {"unknown critical chunk",
         [&](std::vector<uint8_t>& ab) { insertBeforeData(ab, "ABCD", {1}); },
         "the picture has a critical chunk this reader does not know", true},
        {"pixel data split by another chunk",
         [&](std::vector<uint8_t>& ab)
         {
             // tEXt between the two IDAT chunks.
             const size_t nSecond = nFirstData + 12 + (ab[nFirstData + 3] | ab[nFirstData + 2] << 8);
             std::vector<uint8_t> abText;
             putChunk(abText, "tEXt", {'a', 0, 'b'});
             ab.insert(ab.begin() + (long)nSecond, abText.begin(), abText.end());
         },
         "the pixel data is not in one run of chunks", true},
        {"damaged header", [](std::vector<uint8_t>& ab)
         {
             // Depth 3 with a valid check.
             ab[24] = 3;
             const uint32_t n = (uint32_t)crc32(0L, ab.data() + 12, 17);
             for (int i = 0; i < 4; ++i)
                 ab[29 + i] = (uint8_t)(n >> (24 - 8 * i));
         },
         "the picture header is damaged", true},
        {"too little pixel data",
         [&](std::vector<uint8_t>& ab) { ab = rebuiltWith(std::vector<uint8_t>(nRaw - 1, 0)); },
         "not enough image data", false},
        {"too much pixel data",
         [&](std::vector<uint8_t>& ab) { ab = rebuiltWith(std::vector<uint8_t>(nRaw + 1, 0)); },
         "too much image data", false},
        {"bad row filter",
         [&](std::vector<uint8_t>& ab)
         {
             std::vector<uint8_t> abRaw(nRaw, 0);
             abRaw[2 * (1 + 6 * 4)] = 5; // the third row's filter
             ab = rebuiltWith(abRaw);
         },
         "bad adaptive filter value", false},
        {"damaged compressed data",
         [&](std::vector<uint8_t>& ab)
         {
             std::vector<uint8_t> abNotZlib(40, 0x55);
             std::vector<uint8_t> abNew(abPng.begin(), abPng.begin() + (long)nFirstData);
             putChunk(abNew, "IDAT", abNotZlib);
             putChunk(abNew, "IEND", {});
             ab = abNew;
         },
         "the compressed pixel data is damaged", false},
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

    // What a reader ignores: an unknown ancillary chunk, bytes after the end chunk.
    std::vector<uint8_t> ab = abPng;
    insertBeforeData(ab, "zzZz", {1, 2, 3});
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
    const PictureKind kind = {"palette 4 with one transparent entry", 3, 4,
                              {palette(4), {"tRNS", {255, 0}}}};
    const std::vector<uint8_t> abPng = makePng(3, 2, kind, false);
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
            EXPECT_EQ(sampleAt(x, y, 0, 4), picture.m_abPixels[(size_t)y * 3 + x]);

    EXPECT_FALSE(decodePng(abPng.data(), 20, &picture, &sError));
    EXPECT_STREQ("the picture data ends early", sError.c_str());
}
