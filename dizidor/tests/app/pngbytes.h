// PNG files made byte by byte for the tests of the picture readers: chunks with their CRC and
// files of given rows, so that a picture of any kind, and damage of any kind, can be made.
#ifndef DIZIDOR_TESTS_APP_PNGBYTES_H
#define DIZIDOR_TESTS_APP_PNGBYTES_H

#include <zlib.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

inline void putBigEndian32(std::vector<uint8_t>& ab, uint32_t n)
{
    for (int nShift = 24; nShift >= 0; nShift -= 8)
        ab.push_back((uint8_t)(n >> nShift));
}

// Appends a chunk with its length and a correct CRC.
inline void putChunk(std::vector<uint8_t>& abPng, const std::string& sType,
                     const std::vector<uint8_t>& abData)
{
    putBigEndian32(abPng, (uint32_t)abData.size());
    const size_t nTypeAt = abPng.size();
    abPng.insert(abPng.end(), sType.begin(), sType.end());
    abPng.insert(abPng.end(), abData.begin(), abData.end());
    putBigEndian32(abPng, (uint32_t)crc32(0L, abPng.data() + nTypeAt, (uInt)(4 + abData.size())));
}

struct PngChunk
{
    std::string sType;
    std::vector<uint8_t> abData;
};

// A PNG file: the header (nInterlace 1 for interlaced), the chunks given, abRaw (the rows as
// they are compressed, each after its filter byte) compressed over nPixelChunks IDAT chunks of
// about equal length, the end chunk.
inline std::vector<uint8_t> pngFile(uint32_t nWidth, uint32_t nHeight, uint8_t nDepth,
                                    uint8_t nColourType, uint8_t nInterlace,
                                    const std::vector<PngChunk>& lChunks,
                                    const std::vector<uint8_t>& abRaw, size_t nPixelChunks = 1)
{
    uLongf nPacked = compressBound((uLong)abRaw.size());
    std::vector<uint8_t> abPacked(nPacked);
    compress2(abPacked.data(), &nPacked, abRaw.data(), (uLong)abRaw.size(), 9);
    abPacked.resize(nPacked);

    std::vector<uint8_t> abPng = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> abHeader;
    putBigEndian32(abHeader, nWidth);
    putBigEndian32(abHeader, nHeight);
    abHeader.insert(abHeader.end(), {nDepth, nColourType, 0, 0, nInterlace});
    putChunk(abPng, "IHDR", abHeader);
    for (const PngChunk& chunk : lChunks)
        putChunk(abPng, chunk.sType, chunk.abData);
    for (size_t i = 0; i < nPixelChunks; ++i)
        putChunk(abPng, "IDAT",
                 std::vector<uint8_t>(abPacked.begin() + (long)(abPacked.size() * i / nPixelChunks),
                                      abPacked.begin() +
                                          (long)(abPacked.size() * (i + 1) / nPixelChunks)));
    putChunk(abPng, "IEND", {});
    return abPng;
}

// A one-row picture of 16-bit samples (RGB when each pixel has three, else grey), unfiltered,
// with a tRNS chunk of the samples of anTransparent.
inline std::vector<uint8_t> sixteenBitPng(const std::vector<std::vector<uint16_t>>& lPixels,
                                          const std::vector<uint16_t>& anTransparent)
{
    std::vector<uint8_t> abRaw = {0};
    for (const std::vector<uint16_t>& anSamples : lPixels)
        for (uint16_t n : anSamples)
            abRaw.insert(abRaw.end(), {(uint8_t)(n >> 8), (uint8_t)n});
    std::vector<uint8_t> abKey;
    for (uint16_t n : anTransparent)
        abKey.insert(abKey.end(), {(uint8_t)(n >> 8), (uint8_t)n});
    const uint8_t nColourType = anTransparent.size() == 3 ? 2 : 0;
    return pngFile((uint32_t)lPixels.size(), 1, 16, nColourType, 0, {{"tRNS", abKey}}, abRaw);
}

#endif
