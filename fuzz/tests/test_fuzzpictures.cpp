// The pictures of the fuzz targets' application (fuzzapp.h) are left to AddressSanitizer as they
// are made and dropped: a dropped picture's pixels stay poisoned while the next inputs make new
// pictures of the same size, so that a read or write through a pointer to them is reported as a
// use after free. Memory that a picture factory handed out again at once (a pool, a free list)
// would be unpoisoned for the new picture, and the fault would pass unseen.
//
// Built only in the sanitizer build, which links AddressSanitizer's interface.
#include "fuzzapp.h"

#include "gfx/image.h"
#include "gfx/pixelrows.h"

#include "rir2/refcount.h"

#include <gtest/gtest.h>

#include <sanitizer/asan_interface.h>

#include <cstdint>
#include <memory>

namespace
{

class FuzzPicturesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_pApp.reset(fuzzCreateApp(nullptr, 0, Color(0, 0, 0, 255)));
    }
    void TearDown() override
    {
        m_pApp.reset();
        closeLog();
    }

    // A new picture with alpha, filled as a drawn one is, and the address of its first pixel.
    RIR::SmartPtr<Image> makePicture(int nWidth, int nHeight, const uint8_t** ppPixels)
    {
        RIR::SmartPtr<Image> pImage = m_pApp->createImage(nWidth, nHeight, true);
        pImage->fill(Color(200, 100, 50, 255));
        pImage->lock();
        PixelRows rows;
        const bool bRows = pImage->getPixelRows(&rows);
        pImage->unlock();
        EXPECT_TRUE(bRows);
        *ppPixels = bRows ? rows.pFirst : nullptr;
        return pImage;
    }

    std::unique_ptr<GameApp> m_pApp;
};

} // namespace

TEST_F(FuzzPicturesTest, DroppedPicturesStayPoisonedWhileNewOnesAreMade)
{
    // The sizes the targets make for every input: a small target, the high-score screen's rows
    // and a large target, a label of a line, a label of a screen.
    struct Case
    {
        int nWidth;
        int nHeight;
    };
    const Case cases[] = {{16, 8}, {120, 60}, {400, 40}, {1024, 1024}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.nWidth << " x " << c.nHeight);
        const size_t nBytes = (size_t)c.nWidth * c.nHeight * 4;
        const uint8_t* pDropped = nullptr;
        makePicture(c.nWidth, c.nHeight, &pDropped);
        ASSERT_NE(nullptr, pDropped);
        // Its first, middle and last bytes, looked at after each of the next inputs' pictures of
        // the same size is made (and dropped before the next one).
        const uint8_t* const apProbes[] = {pDropped, pDropped + nBytes / 2, pDropped + nBytes - 1};
        int nReused = -1;
        for (int i = 0; i <= 16 && nReused < 0; ++i)
        {
            const uint8_t* pNew = nullptr;
            RIR::SmartPtr<Image> pNext;
            if (i > 0)
                pNext = makePicture(c.nWidth, c.nHeight, &pNew);
            const bool bOverlaps = pNew && pNew < pDropped + nBytes && pNew + nBytes > pDropped;
            for (const uint8_t* p : apProbes)
                if (bOverlaps || !__asan_address_is_poisoned(p))
                    nReused = i;
        }
        EXPECT_EQ(-1, nReused) << "the dropped picture's pixels were open to use again after "
                               << nReused << " new pictures";
    }
}
