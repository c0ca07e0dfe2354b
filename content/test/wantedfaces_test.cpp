// The wanted man is known by his face alone: every look a customer can wear shows at a glance.
//
// A plain customer draws his head look with the same random function as the wanted poster, and
// never the poster's own look; two looks that differ in one field (the head type, feature A,
// feature B or feature C) must then draw heads a player tells apart at a glance. Every look the
// random function can give is put on a model customer through the day's own head dressing, bare
// headed as on the poster, and its head drawn as the play screen draws it, standing, facing right
// (the poster's facing; left is its mirror) and facing front (from behind no face shows): the
// head's layers (skin, hair and whiskers) composed over the colour of the day's floor. For every
// pair of looks that differ in exactly one field, the pixels whose colours lie at least
// VISIBLE_DISTANCE apart are counted in each facing on its own, and each count must reach
// MIN_DIFFERENT_PIXELS. The smallest count of each field and facing is printed as a table.
#include "castdaytest.h"
#include "figurepixels.h"

#include "level/wantedlook.h"
#include "play/playmode.h"
#include "world/customer.h"
#include "world/scene.h"

#include "rir2/exception.h"
#include "rir2/random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace
{

// Two colours (0..255 a channel) at least this far apart in RGB tell apart at a glance.
const double VISIBLE_DISTANCE = 48.0;
// The fewest pixels of a head in which two looks differing in one field may differ.
const int MIN_DIFFERENT_PIXELS = 60;
// Draws of the random look: every look it can give comes up many times over.
const int LOOK_DRAWS = 20000;

struct Facing
{
    const char* pszName;
    int nDir; // Character's facing: 0 right, 3 front
};
const std::array<Facing, 2> FACINGS = {{{"right", 0}, {"front", 3}}};

const std::array<const char*, 4> FIELDS = {{"head type", "feature A", "feature B", "feature C"}};

using LookKey = std::tuple<int, int, int, bool>;

LookKey keyOf(const WantedLook& look)
{
    return LookKey(look.nHeadType, look.nFeatureA, look.nFeatureB, look.bFeatureC);
}

std::string lookName(const WantedLook& look)
{
    return "{" + std::to_string(look.nHeadType) + "," + std::to_string(look.nFeatureA) + "," +
           std::to_string(look.nFeatureB) + "," + (look.bFeatureC ? "C" : "-") + "}";
}

// Every look the random function gives, in a fixed order.
std::vector<WantedLook> everyLook()
{
    RIR::Random random;
    random.seed(96);
    std::map<LookKey, WantedLook> hLooks;
    for (int n = 0; n < LOOK_DRAWS; ++n)
    {
        const WantedLook look = randomWantedLook(random, nullptr);
        hLooks[keyOf(look)] = look;
    }
    std::vector<WantedLook> lLooks;
    for (const auto& entry : hLooks)
        lLooks.push_back(entry.second);
    return lLooks;
}

// The one field in which two looks differ (an index of FIELDS); -1 when none or several do.
int onlyDifference(const WantedLook& a, const WantedLook& b)
{
    const std::array<bool, 4> abDiffer = {{a.nHeadType != b.nHeadType, a.nFeatureA != b.nFeatureA,
                                           a.nFeatureB != b.nFeatureB, a.bFeatureC != b.bFeatureC}};
    int nField = -1;
    for (int n = 0; n < 4; ++n)
        if (abDiffer[n])
        {
            if (nField >= 0)
                return -1;
            nField = n;
        }
    return nField;
}

// A head as the screen shows it over the floor: opaque RGB in the screen rectangle it covers.
struct HeadPicture
{
    int nLeft = 0;
    int nTop = 0;
    int nWidth = 0;
    int nHeight = 0;
    std::vector<uint8_t> abRgb;
};

// The head's colour at a screen pixel: the floor's outside the picture.
const uint8_t* colourAt(const HeadPicture& head, const std::array<uint8_t, 3>& floor, int x, int y)
{
    x -= head.nLeft;
    y -= head.nTop;
    if (x < 0 || y < 0 || x >= head.nWidth || y >= head.nHeight)
        return floor.data();
    return &head.abRgb[((size_t)y * head.nWidth + x) * 3];
}

int countDifferentPixels(const HeadPicture& a, const HeadPicture& b,
                         const std::array<uint8_t, 3>& floor)
{
    const int nLeft = std::min(a.nLeft, b.nLeft);
    const int nTop = std::min(a.nTop, b.nTop);
    const int nRight = std::max(a.nLeft + a.nWidth, b.nLeft + b.nWidth);
    const int nBottom = std::max(a.nTop + a.nHeight, b.nTop + b.nHeight);
    const double fLimit = VISIBLE_DISTANCE * VISIBLE_DISTANCE;
    int nCount = 0;
    for (int y = nTop; y < nBottom; ++y)
        for (int x = nLeft; x < nRight; ++x)
        {
            const uint8_t* pA = colourAt(a, floor, x, y);
            const uint8_t* pB = colourAt(b, floor, x, y);
            double fSquare = 0.0;
            for (int c = 0; c < 3; ++c)
                fSquare += (double)(pA[c] - pB[c]) * (pA[c] - pB[c]);
            if (fSquare >= fLimit)
                ++nCount;
        }
    return nCount;
}

// The day's floor colour: the mean of its floor picture's drawn pixels.
std::array<uint8_t, 3> floorColour(FigurePixels& pixels)
{
    const PicturePixels& floor = pixels.pixelsOf(castDay()->day()->getScene()->getFloorImage());
    double afSum[3] = {0.0, 0.0, 0.0};
    double fWeight = 0.0;
    for (int y = floor.nTop; y < floor.nBottom; ++y)
        for (int x = floor.nLeft; x < floor.nRight; ++x)
        {
            const double fAlpha = floor.alphaAt(x, y) / 255.0;
            for (int c = 0; c < 3; ++c)
                afSum[c] += floor.rgbAt(x, y)[c] * fAlpha;
            fWeight += fAlpha;
        }
    std::array<uint8_t, 3> colour = {{0, 0, 0}};
    for (int c = 0; c < 3; ++c)
        colour[c] = (uint8_t)std::lround(fWeight > 0.0 ? afSum[c] / fWeight : 0.0);
    return colour;
}

// The model's head standing in the facing, composed as the screen draws it over the floor.
HeadPicture drawHead(FigurePixels& pixels, Character& model, int nDir,
                     const std::array<uint8_t, 3>& floor)
{
    model.setDirection(nDir);
    model.setPartAnim(Character::PART_HEAD, "stand_", "");
    const Figure figure = pixels.compose(*castDay()->day(), model);
    const std::vector<uint8_t> abRgba = pixels.paint(figure);
    HeadPicture head;
    head.nLeft = figure.nLeft;
    head.nTop = figure.nTop;
    head.nWidth = figure.nWidth;
    head.nHeight = figure.nHeight;
    head.abRgb.resize((size_t)figure.nWidth * figure.nHeight * 3);
    for (size_t n = 0; n < (size_t)figure.nWidth * figure.nHeight; ++n)
    {
        const int nAlpha = abRgba[n * 4 + 3];
        for (int c = 0; c < 3; ++c)
            head.abRgb[n * 3 + c] =
                (uint8_t)((abRgba[n * 4 + c] * nAlpha + floor[c] * (255 - nAlpha) + 127) / 255);
    }
    return head;
}

struct Smallest
{
    int nPairs = 0;
    int nPixels = -1;
    std::string sPair;
};

// Every look's head in every facing, each look on a model customer of its own (as the poster's
// model: never in the saloon), bare headed.
std::vector<std::array<HeadPicture, FACINGS.size()>>
drawEveryHead(FigurePixels& pixels, const std::vector<WantedLook>& lLooks,
              const std::array<uint8_t, 3>& floor)
{
    std::vector<std::array<HeadPicture, FACINGS.size()>> lHeads;
    for (const WantedLook& look : lLooks)
    {
        RIR::SmartPtr<Customer> pModel = new Customer;
        castDay()->day()->applyHeadLook(pModel.get(), &look, false);
        std::array<HeadPicture, FACINGS.size()> heads;
        for (size_t f = 0; f < FACINGS.size(); ++f)
            heads[f] = drawHead(pixels, *pModel, FACINGS[f].nDir, floor);
        lHeads.push_back(heads);
    }
    return lHeads;
}

TEST(WantedFaces, EveryLookDiffersFromItsNeighboursAtAGlance)
{
    REQUIRE_CAST_DAY();
    FigurePixels pixels(true);
    const std::array<uint8_t, 3> floor = floorColour(pixels);
    const std::vector<WantedLook> lLooks = everyLook();
    std::vector<std::array<HeadPicture, FACINGS.size()>> lHeads;
    try
    {
        lHeads = drawEveryHead(pixels, lLooks, floor);
    }
    catch (const RIR::Exception& e)
    {
        FAIL() << e.getClassName() << ": " << e.getMessage();
    }

    std::array<std::array<Smallest, FACINGS.size()>, FIELDS.size()> smallest;
    std::vector<std::string> lFaults;
    int nPairs = 0;
    for (size_t a = 0; a < lLooks.size(); ++a)
        for (size_t b = a + 1; b < lLooks.size(); ++b)
        {
            const int nField = onlyDifference(lLooks[a], lLooks[b]);
            if (nField < 0)
                continue;
            ++nPairs;
            const std::string sPair = lookName(lLooks[a]) + " and " + lookName(lLooks[b]);
            for (size_t f = 0; f < FACINGS.size(); ++f)
            {
                const int nPixels = countDifferentPixels(lHeads[a][f], lHeads[b][f], floor);
                Smallest& least = smallest[nField][f];
                ++least.nPairs;
                if (least.nPixels < 0 || nPixels < least.nPixels)
                {
                    least.nPixels = nPixels;
                    least.sPair = sPair;
                }
                if (nPixels < MIN_DIFFERENT_PIXELS)
                    lFaults.push_back(std::string(FIELDS[nField]) + ", facing " +
                                      FACINGS[f].pszName + ": " + sPair + " differ in " +
                                      std::to_string(nPixels) + " pixels");
            }
        }

    std::printf("%zu looks {head type, A, B, C}, %d pairs differing in one field, each facing "
                "measured on its own; a pixel differs when its colours lie %.0f or more apart "
                "(over the floor's %02x%02x%02x)\n",
                lLooks.size(), nPairs, VISIBLE_DISTANCE, floor[0], floor[1], floor[2]);
    std::printf("  %-10s %-6s %6s %9s  %s\n", "field", "facing", "pairs", "smallest", "between");
    for (size_t n = 0; n < FIELDS.size(); ++n)
        for (size_t f = 0; f < FACINGS.size(); ++f)
            std::printf("  %-10s %-6s %6d %9d  %s\n", FIELDS[n], FACINGS[f].pszName,
                        smallest[n][f].nPairs, smallest[n][f].nPixels,
                        smallest[n][f].sPair.c_str());
    // The record allows 218 looks: 12 head types with every feature, and type 13 with or
    // without B only.
    EXPECT_EQ(218u, lLooks.size());
    const std::string sWhat =
        "pairs under " + std::to_string(MIN_DIFFERENT_PIXELS) + " different pixels";
    EXPECT_TRUE(lFaults.empty()) << listed(lFaults, sWhat.c_str());
}

} // namespace
