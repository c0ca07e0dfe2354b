// The PNG writer: every channel count gives an 8-bit picture of its colour type that reads back
// pixel for pixel; bad sizes are refused.
#include "app/pngreader.h"
#include "app/pngwriter.h"

#include "rir2/exception.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(PngWriterTest, EveryChannelCountReadsBackAsWritten)
{
    // Grey, grey and alpha, RGB, RGBA: the colour type the header states, and the pixels as
    // r g b a (grey spread over r g b, alpha 255 where there is none).
    const uint8_t anColourTypes[5] = {0, 0, 4, 2, 6};
    const int nWidth = 7;
    const int nHeight = 5;
    for (int nChannels = 1; nChannels <= 4; ++nChannels)
    {
        SCOPED_TRACE(nChannels);
        std::vector<uint8_t> abPixels;
        std::vector<uint8_t> abExpected;
        for (int i = 0; i < nWidth * nHeight; ++i)
        {
            uint8_t abSamples[4];
            for (int c = 0; c < nChannels; ++c)
                abSamples[c] = (uint8_t)(i * 37 + c * 91 + i * i * c);
            abPixels.insert(abPixels.end(), abSamples, abSamples + nChannels);
            const bool bGrey = nChannels <= 2;
            abExpected.insert(abExpected.end(),
                              {abSamples[0], abSamples[bGrey ? 0 : 1], abSamples[bGrey ? 0 : 2],
                               nChannels % 2 == 0 ? abSamples[nChannels - 1] : (uint8_t)255});
        }
        const std::vector<uint8_t> abPng = encodePng(nWidth, nHeight, nChannels, abPixels.data());
        ASSERT_GT(abPng.size(), 33u);
        EXPECT_EQ(8, abPng[24]);
        EXPECT_EQ(anColourTypes[nChannels], abPng[25]);
        EXPECT_EQ(0, abPng[28]); // not interlaced

        DecodedPicture picture;
        RIR::String sError;
        ASSERT_TRUE(decodePng(abPng.data(), abPng.size(), &picture, &sError)) << sError.c_str();
        EXPECT_EQ(nWidth, picture.m_nWidth);
        EXPECT_EQ(nHeight, picture.m_nHeight);
        EXPECT_EQ(abExpected, picture.toRGBA());
    }
}

TEST(PngWriterTest, BadPicturesAreRefused)
{
    const uint8_t abPixel[4] = {1, 2, 3, 4};
    struct Case
    {
        int nWidth;
        int nHeight;
        int nChannels;
        const uint8_t* pData;
        const char* pszMessage;
    };
    const Case aCases[] = {
        {0, 1, 4, abPixel, "encodePng : bad picture 0 x 1 x 4"},
        {1, -1, 4, abPixel, "encodePng : bad picture 1 x -1 x 4"},
        {1, 1, 5, abPixel, "encodePng : bad picture 1 x 1 x 5"},
        {1, 1, 4, nullptr, "encodePng : bad picture 1 x 1 x 4"},
        {1 << 14, 1 << 13, 4, abPixel, "encodePng : picture too large"},
    };
    for (const Case& c : aCases)
    {
        std::string sMessage;
        try
        {
            encodePng(c.nWidth, c.nHeight, c.nChannels, c.pData);
        }
        catch (const RIR::BadParmException& e)
        {
            sMessage = e.getMessage();
        }
        EXPECT_EQ(c.pszMessage, sMessage);
    }
}
