// AtlasPacker: places in an atlas page never overlap, stay inside the page and come back when
// given back.
#include "platform/gl/atlaspacker.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

struct Place
{
    int nX;
    int nY;
    int nW;
    int nH;
};

bool overlaps(const Place& a, const Place& b)
{
    return a.nX < b.nX + b.nW && b.nX < a.nX + a.nW && a.nY < b.nY + b.nH && b.nY < a.nY + a.nH;
}

::testing::AssertionResult allApart(const std::vector<Place>& lPlaces, int nSize)
{
    for (size_t i = 0; i < lPlaces.size(); ++i)
    {
        const Place& p = lPlaces[i];
        if (p.nX < 0 || p.nY < 0 || p.nX + p.nW > nSize || p.nY + p.nH > nSize)
            return ::testing::AssertionFailure() << "place " << i << " leaves the page";
        for (size_t j = i + 1; j < lPlaces.size(); ++j)
            if (overlaps(p, lPlaces[j]))
                return ::testing::AssertionFailure() << "places " << i << " and " << j << " overlap";
    }
    return ::testing::AssertionSuccess();
}

TEST(AtlasPackerTest, PlacesNeverOverlapAndComeBackWhenGivenBack)
{
    const int SIZE = 512;
    // The sides the device asks for: powers of two with a border of one texel on each side.
    const int aSides[] = {66, 34, 18, 66, 10, 130, 34, 6, 66, 18};
    AtlasPacker packer(SIZE);
    std::vector<Place> lPlaces;
    int nRefused = 0;
    for (int n = 0; n < 300; ++n)
    {
        const int nW = aSides[n % 10];
        const int nH = aSides[(n * 3 + 1) % 10];
        Place place = {0, 0, nW, nH};
        if (packer.allocate(nW, nH, &place.nX, &place.nY))
            lPlaces.push_back(place);
        else
            ++nRefused;
    }
    ASSERT_GT(lPlaces.size(), 60u);
    ASSERT_GT(nRefused, 0) << "the page was filled";
    EXPECT_TRUE(allApart(lPlaces, SIZE));

    // Every other place given back; the room they leave takes new places of their sizes.
    std::vector<Place> lKept;
    for (size_t i = 0; i < lPlaces.size(); ++i)
    {
        if (i % 2 == 0)
            ASSERT_TRUE(packer.release(lPlaces[i].nX, lPlaces[i].nY, lPlaces[i].nW, lPlaces[i].nH));
        else
            lKept.push_back(lPlaces[i]);
    }
    for (size_t i = 0; i < lPlaces.size(); i += 2)
    {
        Place place = {0, 0, lPlaces[i].nW, lPlaces[i].nH};
        ASSERT_TRUE(packer.allocate(place.nW, place.nH, &place.nX, &place.nY)) << "place " << i;
        lKept.push_back(place);
    }
    EXPECT_TRUE(allApart(lKept, SIZE));

    // All given back: the page is whole again.
    for (const Place& place : lKept)
        ASSERT_TRUE(packer.release(place.nX, place.nY, place.nW, place.nH));
    EXPECT_TRUE(packer.isEmpty());
    EXPECT_EQ(0, packer.getUsedArea());
    Place whole = {0, 0, SIZE, SIZE};
    EXPECT_TRUE(packer.allocate(SIZE, SIZE, &whole.nX, &whole.nY));
    EXPECT_EQ(0, whole.nX);
    EXPECT_EQ(0, whole.nY);
}

TEST(AtlasPackerTest, RefusesWhatDoesNotFitAndWhatWasNotGiven)
{
    AtlasPacker packer(64);
    int nX = 0;
    int nY = 0;
    EXPECT_FALSE(packer.allocate(65, 8, &nX, &nY));
    EXPECT_FALSE(packer.allocate(8, 0, &nX, &nY));
    ASSERT_TRUE(packer.allocate(40, 40, &nX, &nY));
    // 24 columns are left beside it and 24 rows below: too few for another 40 x 40.
    int nX2 = 0;
    int nY2 = 0;
    EXPECT_FALSE(packer.allocate(40, 40, &nX2, &nY2));
    // Given back once only, and only as it was given.
    EXPECT_FALSE(packer.release(nX, nY, 20, 40));
    EXPECT_FALSE(packer.release(nX + 1, nY, 40, 40));
    EXPECT_TRUE(packer.release(nX, nY, 40, 40));
    EXPECT_FALSE(packer.release(nX, nY, 40, 40));
    EXPECT_TRUE(packer.isEmpty());
}

} // namespace
