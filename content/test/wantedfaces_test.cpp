// The wanted man is known by his face alone: every look a customer can wear shows at a glance.
//
// A plain customer draws his head look with the same random function as the wanted poster, and
// never the poster's own look; two looks that differ in one field (the head type, feature A,
// feature B or feature C) must then draw heads a player tells apart at a glance. Every look the
// random function can give is put on a model customer through the day's own head dressing, bare
// headed as on the poster, and its head drawn as the play screen draws it, standing, facing right
// (the poster's facing; left is its mirror) and facing front (from behind no face shows): the
// head's layers (skin, hair and whiskers) composed over the colour of a floor. Each pair of looks
// that differ in exactly one field is measured in each facing on its own, twice:
// - pixel by pixel over the day's floor: the pixels whose colours lie at least VISIBLE_DISTANCE
//   apart are counted, and each count must reach MIN_DIFFERENT_PIXELS;
// - as a glance sees them, over the floor of every saloon of the game (read from the packs'
//   scene files): each head is blurred by one pixel and its colours taken to CIELAB, and the
//   areas where the two heads' colours lie some Delta E*ab apart are held to the AREA_RULES:
//   every pair must differ faintly over a wide patch, and a pair of one feature (the whiskers,
//   the hair or the brows) plainly over a smaller one, so that the field shows as a shape of its
//   own; two head types must differ as two men, not as one man in two tints: the mean Delta E
//   over the pixels either head covers must reach MIN_TYPE_MEAN_DELTA_E.
// Apart from its pairs, every bald head must read as bald: hair may cover no more than
// MAX_CROWN_HAIR of his crown (the top of his bare skin), whatever his type and facing.
// The smallest figures of each field and facing are printed as tables. With DBD_FACES_SHEET
// naming a PNG file, the glance check also draws there the closest pairs of each field and
// facing side by side, over the floor where they came closest, at the screen's size and enlarged.
#include "castdaytest.h"
#include "figurepixels.h"
#include "glance.h"
#include "saloonfloors.h"

#include "level/wantedlook.h"
#include "play/playmode.h"
#include "world/customer.h"
#include "world/scene.h"

#include "app/pngwriter.h"

#include "rir2/exception.h"
#include "rir2/random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace
{

// Two colours (0..255 a channel) at least this far apart in RGB tell apart at a glance.
const double VISIBLE_DISTANCE = 48.0;
// The fewest pixels of a head in which two looks differing in one field may differ.
const int MIN_DIFFERENT_PIXELS = 60;
// How far apart the blurred colours of two heads (CIELAB, Delta E*ab) must lie over how many of
// their pixels, over every floor and in each facing.
struct AreaRule
{
    double fDeltaE;     // the colours lie this far apart or more ...
    int nMinArea;       // ... in at least this many pixels
    bool bFeaturesOnly; // for pairs of one feature only (head types are held to their mean)
};
const std::array<AreaRule, 2> AREA_RULES = {{
    // Delta E 20 is about the step from one hair colour to the next; 80 pixels a patch of some
    // 9 x 9 of a head some 35 wide: a whisker, a brow or a lock a glance notices.
    {20.0, 80, false},
    // Delta E 30 is hair against a bare scalp, a dark brow against the forehead, a beard against
    // the chin: a feature that shows as a shape of its own, not as a tint. A stubble cap in the
    // hair's shade, a moustache drooping down the jaw like the beard, a brow the colour of the
    // hair beside it differ by 20 over a wide patch and by 30 almost nowhere; 40 pixels are a
    // moustache's or a bushy brow's own size.
    {30.0, 40, true},
}};
// The mean Delta E over the heads' pixels that two head types in one look must reach: the whole
// man differs (the outline of his head and hair, his nose, ears and jaw, his hair's colour), not
// his hair's tint alone (one man in two tints measures 3 to 9).
const double MIN_TYPE_MEAN_DELTA_E = 12.0;
// A bald man's crown: the top rows of his bare skin, this share of the rows his face covers
// (above his brows and ears).
const double CROWN_SHARE = 0.15;
// A crown pixel shows hair where the head lies this far (Delta E*ab) from the bare skin under
// it; the shine of a bald scalp is a tint of the skin, nearer than that.
const double HAIR_OVER_SKIN_DELTA_E = 20.0;
// The share of a bald crown his hair may cover: the tops of his fringe at its sides. A stubble
// cap or strands combed over the crown cover far more, and a bald head then reads as hair.
const double MAX_CROWN_HAIR = 0.1;
// Draws of the random look: every look it can give comes up many times over.
const int LOOK_DRAWS = 20000;
// The closest pairs of each field and facing printed and drawn.
const size_t CLOSEST_SHOWN = 4;
// How much the sheet of the closest pairs enlarges them beside their screen size.
const int SHEET_ZOOM = 4;

struct Facing
{
    const char* pszName;
    int nDir; // Character's facing: 0 right, 3 front
};
const std::array<Facing, 2> FACINGS = {{{"right", 0}, {"front", 3}}};

const std::array<const char*, 4> FIELDS = {{"head type", "feature A", "feature B", "feature C"}};
const int FIELD_HEAD_TYPE = 0;

using LookKey = std::tuple<int, int, int, bool>;
using Rgb = std::array<uint8_t, 3>;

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

// Two looks that differ in one field.
struct LookPair
{
    size_t a = 0;
    size_t b = 0;
    int nField = 0;
};

std::vector<LookPair> pairsOneFieldApart(const std::vector<WantedLook>& lLooks)
{
    std::vector<LookPair> lPairs;
    for (size_t a = 0; a < lLooks.size(); ++a)
        for (size_t b = a + 1; b < lLooks.size(); ++b)
        {
            const int nField = onlyDifference(lLooks[a], lLooks[b]);
            if (nField >= 0)
                lPairs.push_back({a, b, nField});
        }
    return lPairs;
}

// A screen rectangle.
struct Area
{
    int nLeft = 0;
    int nTop = 0;
    int nRight = 0;
    int nBottom = 0;
    int width() const { return nRight - nLeft; }
    int height() const { return nBottom - nTop; }
};

// A head as the screen draws it: its straight RGBA in the screen area its pixels cover.
struct PaintedHead
{
    Area area;
    std::vector<uint8_t> abRgba;
};

// The skin layer of a head (the face under the hair, whiskers and hat) draws the animation named
// so.
const char* const SKIN_LAYER_PREFIX = "h1_skin_";

// The model's head standing in the facing, composed as the screen draws it; with bSkinOnly, its
// skin layer alone in the same screen area.
PaintedHead paintHead(FigurePixels& pixels, Character& model, int nDir, bool bSkinOnly = false)
{
    model.setDirection(nDir);
    model.setPartAnim(Character::PART_HEAD, "stand_", "");
    Figure figure = pixels.compose(*castDay()->day(), model);
    if (bSkinOnly)
    {
        std::vector<FigureLayer> lSkin;
        for (const FigureLayer& layer : figure.lLayers)
            if (layer.sName.compare(0, std::strlen(SKIN_LAYER_PREFIX), SKIN_LAYER_PREFIX) == 0)
                lSkin.push_back(layer);
        figure.lLayers = lSkin;
    }
    PaintedHead head;
    head.area = {figure.nLeft, figure.nTop, figure.nLeft + figure.nWidth,
                 figure.nTop + figure.nHeight};
    head.abRgba = pixels.paint(figure);
    return head;
}

using FacingHeads = std::array<PaintedHead, FACINGS.size()>;

// Every look's head in every facing, each look on a model customer of its own (as the poster's
// model: never in the saloon), bare headed; painted once for all the tests.
const std::vector<FacingHeads>& everyHead(const std::vector<WantedLook>& lLooks)
{
    static std::unique_ptr<std::vector<FacingHeads>> s_plHeads;
    if (s_plHeads)
        return *s_plHeads;
    FigurePixels pixels(true);
    std::unique_ptr<std::vector<FacingHeads>> plHeads(new std::vector<FacingHeads>);
    for (const WantedLook& look : lLooks)
    {
        RIR::SmartPtr<Customer> pModel = new Customer;
        castDay()->day()->applyHeadLook(pModel.get(), &look, false);
        FacingHeads heads;
        for (size_t f = 0; f < FACINGS.size(); ++f)
            heads[f] = paintHead(pixels, *pModel, FACINGS[f].nDir);
        plHeads->push_back(heads);
    }
    s_plHeads = std::move(plHeads);
    return *s_plHeads;
}

// Every look and its heads; fails the test (returning false) when a head cannot be drawn.
bool drawEveryHead(std::vector<WantedLook>& lLooks, const std::vector<FacingHeads>** pplHeads)
{
    lLooks = everyLook();
    try
    {
        *pplHeads = &everyHead(lLooks);
    }
    catch (const RIR::Exception& e)
    {
        ADD_FAILURE() << e.getClassName() << ": " << e.getMessage();
        return false;
    }
    return true;
}

// The opaque RGB of the head over the floor in the screen area (the floor outside its picture),
// and, when given, which of its pixels the head covers.
std::vector<uint8_t> overFloor(const PaintedHead& head, const Rgb& floor, const Area& area,
                               std::vector<uint8_t>* pabCovered = nullptr)
{
    std::vector<uint8_t> abRgb((size_t)area.width() * area.height() * 3);
    if (pabCovered)
        pabCovered->assign((size_t)area.width() * area.height(), 0);
    for (int y = area.nTop; y < area.nBottom; ++y)
        for (int x = area.nLeft; x < area.nRight; ++x)
        {
            const size_t nAt = (size_t)(y - area.nTop) * area.width() + (x - area.nLeft);
            const int hx = x - head.area.nLeft;
            const int hy = y - head.area.nTop;
            int nAlpha = 0;
            const uint8_t* pHead = nullptr;
            if (hx >= 0 && hy >= 0 && hx < head.area.width() && hy < head.area.height())
            {
                pHead = &head.abRgba[((size_t)hy * head.area.width() + hx) * 4];
                nAlpha = pHead[3];
            }
            for (int c = 0; c < 3; ++c)
                abRgb[nAt * 3 + c] = (uint8_t)(
                    nAlpha ? (pHead[c] * nAlpha + floor[c] * (255 - nAlpha) + 127) / 255
                           : floor[c]);
            if (pabCovered)
                (*pabCovered)[nAt] = nAlpha > 0;
        }
    return abRgb;
}

Area unionOf(const Area& a, const Area& b)
{
    return {std::min(a.nLeft, b.nLeft), std::min(a.nTop, b.nTop), std::max(a.nRight, b.nRight),
            std::max(a.nBottom, b.nBottom)};
}

int countDifferentPixels(const PaintedHead& a, const PaintedHead& b, const Rgb& floor)
{
    const Area area = unionOf(a.area, b.area);
    const std::vector<uint8_t> abA = overFloor(a, floor, area);
    const std::vector<uint8_t> abB = overFloor(b, floor, area);
    const double fLimit = VISIBLE_DISTANCE * VISIBLE_DISTANCE;
    int nCount = 0;
    for (size_t n = 0; n < abA.size(); n += 3)
    {
        double fSquare = 0.0;
        for (int c = 0; c < 3; ++c)
            fSquare += (double)(abA[n + c] - abB[n + c]) * (abA[n + c] - abB[n + c]);
        if (fSquare >= fLimit)
            ++nCount;
    }
    return nCount;
}

// The day's floor colour: the mean of its floor picture's drawn pixels.
Rgb floorColour(FigurePixels& pixels)
{
    return meanColour({&pixels.pixelsOf(castDay()->day()->getScene()->getFloorImage())});
}

struct Smallest
{
    int nPairs = 0;
    int nPixels = -1;
    std::string sPair;
};

TEST(WantedFaces, EveryLookDiffersFromItsNeighboursAtAGlance)
{
    REQUIRE_CAST_DAY();
    FigurePixels pixels(true);
    const Rgb floor = floorColour(pixels);
    std::vector<WantedLook> lLooks;
    const std::vector<FacingHeads>* plHeads = nullptr;
    if (!drawEveryHead(lLooks, &plHeads))
        return;
    const std::vector<FacingHeads>& lHeads = *plHeads;

    std::array<std::array<Smallest, FACINGS.size()>, FIELDS.size()> smallest;
    std::vector<std::string> lFaults;
    const std::vector<LookPair> lPairs = pairsOneFieldApart(lLooks);
    for (const LookPair& pair : lPairs)
    {
        const std::string sPair = lookName(lLooks[pair.a]) + " and " + lookName(lLooks[pair.b]);
        for (size_t f = 0; f < FACINGS.size(); ++f)
        {
            const int nPixels = countDifferentPixels(lHeads[pair.a][f], lHeads[pair.b][f], floor);
            Smallest& least = smallest[pair.nField][f];
            ++least.nPairs;
            if (least.nPixels < 0 || nPixels < least.nPixels)
            {
                least.nPixels = nPixels;
                least.sPair = sPair;
            }
            if (nPixels < MIN_DIFFERENT_PIXELS)
                lFaults.push_back(std::string(FIELDS[pair.nField]) + ", facing " +
                                  FACINGS[f].pszName + ": " + sPair + " differ in " +
                                  std::to_string(nPixels) + " pixels");
        }
    }

    std::printf("%zu looks {head type, A, B, C}, %zu pairs differing in one field, each facing "
                "measured on its own; a pixel differs when its colours lie %.0f or more apart "
                "(over the floor's %02x%02x%02x)\n",
                lLooks.size(), lPairs.size(), VISIBLE_DISTANCE, floor[0], floor[1], floor[2]);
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

// How close a pair of looks comes in one facing over the saloons' floors: the smallest mean
// Delta E and the smallest area of each of the AREA_RULES, each with the floor it was measured
// over.
struct GlanceCloseness
{
    double fMeanDeltaE = 1e9;
    size_t nMeanFloor = 0;
    std::array<int, AREA_RULES.size()> anArea;
    std::array<size_t, AREA_RULES.size()> anAreaFloor;
    GlanceCloseness()
    {
        anArea.fill(-1);
        anAreaFloor.fill(0);
    }
};

bool ruleHolds(const AreaRule& rule, int nField)
{
    return !rule.bFeaturesOnly || nField != FIELD_HEAD_TYPE;
}

std::vector<double> areaLimits()
{
    std::vector<double> lLimits;
    for (const AreaRule& rule : AREA_RULES)
        lLimits.push_back(rule.fDeltaE);
    return lLimits;
}

// Every head in the facing on one canvas: the area all the heads' pictures cover, a pixel wider
// on each side so that the blur sees the floor round each head.
Area canvasOf(const std::vector<FacingHeads>& lHeads, size_t f)
{
    Area area = lHeads[0][f].area;
    for (const FacingHeads& heads : lHeads)
        area = unionOf(area, heads[f].area);
    return {area.nLeft - 1, area.nTop - 1, area.nRight + 1, area.nBottom + 1};
}

// Measures every pair over every floor: closeness[pair][facing].
std::vector<std::array<GlanceCloseness, FACINGS.size()>>
measureGlances(const std::vector<FacingHeads>& lHeads, const std::vector<LookPair>& lPairs,
               const std::vector<SaloonFloor>& lFloors)
{
    std::vector<std::array<GlanceCloseness, FACINGS.size()>> lCloseness(lPairs.size());
    const std::vector<double> lLimits = areaLimits();
    for (size_t f = 0; f < FACINGS.size(); ++f)
    {
        const Area canvas = canvasOf(lHeads, f);
        std::vector<std::vector<uint8_t>> lCovered(lHeads.size());
        for (size_t n = 0; n < lHeads.size(); ++n)
            overFloor(lHeads[n][f], Rgb{{0, 0, 0}}, canvas, &lCovered[n]);
        for (size_t nFloor = 0; nFloor < lFloors.size(); ++nFloor)
        {
            std::vector<GlancePicture> lGlances;
            for (const FacingHeads& heads : lHeads)
                lGlances.push_back(glanceOf(canvas.width(), canvas.height(),
                                            overFloor(heads[f], lFloors[nFloor].colour, canvas)));
            for (size_t p = 0; p < lPairs.size(); ++p)
            {
                const LookPair& pair = lPairs[p];
                std::vector<uint8_t> abEither = lCovered[pair.a];
                for (size_t n = 0; n < abEither.size(); ++n)
                    abEither[n] |= lCovered[pair.b][n];
                const GlanceDifference diff =
                    compareAtAGlance(lGlances[pair.a], lGlances[pair.b], abEither, lLimits);
                GlanceCloseness& close = lCloseness[p][f];
                if (diff.fMeanDeltaE < close.fMeanDeltaE)
                {
                    close.fMeanDeltaE = diff.fMeanDeltaE;
                    close.nMeanFloor = nFloor;
                }
                for (size_t r = 0; r < AREA_RULES.size(); ++r)
                    if (close.anArea[r] < 0 || diff.lAreas[r] < close.anArea[r])
                    {
                        close.anArea[r] = diff.lAreas[r];
                        close.anAreaFloor[r] = nFloor;
                    }
            }
        }
    }
    return lCloseness;
}

// The area rule a pair of the field comes closest to failing (its area the smallest share of
// the rule's least); -1 for head types, which are held to their mean.
int tightestRule(const GlanceCloseness& close, int nField)
{
    if (nField == FIELD_HEAD_TYPE)
        return -1;
    int nTightest = 0;
    for (int r = 1; r < (int)AREA_RULES.size(); ++r)
        if ((double)close.anArea[r] / AREA_RULES[r].nMinArea <
            (double)close.anArea[nTightest] / AREA_RULES[nTightest].nMinArea)
            nTightest = r;
    return nTightest;
}

// How close a pair comes in its field's own measure: head types by the mean Delta E (a share of
// the least allowed), the features by the area of the rule they come closest to failing (a
// share of its least).
double closenessOf(const GlanceCloseness& close, int nField)
{
    const int nRule = tightestRule(close, nField);
    return nRule < 0 ? close.fMeanDeltaE / MIN_TYPE_MEAN_DELTA_E
                     : (double)close.anArea[nRule] / AREA_RULES[nRule].nMinArea;
}

// Draws the pairs side by side (each over the floor where it came closest) into a PNG file, at
// the screen's size and, below, enlarged.
void drawSheet(const std::string& sPath, const std::vector<FacingHeads>& lHeads,
               const std::vector<std::array<size_t, 4>>& lShown,
               const std::vector<SaloonFloor>& lFloors)
{
    // each entry: look a, look b, facing, floor
    std::array<Area, FACINGS.size()> canvases;
    int nCellW = 0;
    int nCellH = 0;
    for (size_t f = 0; f < FACINGS.size(); ++f)
    {
        canvases[f] = canvasOf(lHeads, f);
        nCellW = std::max(nCellW, canvases[f].width());
        nCellH = std::max(nCellH, canvases[f].height());
    }
    const int nPerRow = 8; // pairs in a row
    const int nRows = ((int)lShown.size() + nPerRow - 1) / nPerRow;
    const int nPairW = 2 * nCellW + 6;
    const int nBandW = nPerRow * nPairW;
    const int nWidth = nBandW * SHEET_ZOOM;
    const int nHeight = nRows * nCellH * (1 + SHEET_ZOOM);
    std::vector<uint8_t> abSheet((size_t)nWidth * nHeight * 3, 40);
    auto put = [&](int x, int y, const uint8_t* pRgb, int nZoom) {
        for (int dy = 0; dy < nZoom; ++dy)
            for (int dx = 0; dx < nZoom; ++dx)
                for (int c = 0; c < 3; ++c)
                    abSheet[((size_t)(y + dy) * nWidth + x + dx) * 3 + c] = pRgb[c];
    };
    for (size_t n = 0; n < lShown.size(); ++n)
    {
        const std::array<size_t, 4>& shown = lShown[n];
        const Area& canvas = canvases[shown[2]];
        const int nRow = (int)n / nPerRow;
        const int nCol = (int)n % nPerRow;
        for (int k = 0; k < 2; ++k)
        {
            const std::vector<uint8_t> abRgb =
                overFloor(lHeads[shown[k]][shown[2]], lFloors[shown[3]].colour, canvas);
            for (int y = 0; y < canvas.height(); ++y)
                for (int x = 0; x < canvas.width(); ++x)
                {
                    const uint8_t* pRgb = &abRgb[((size_t)y * canvas.width() + x) * 3];
                    const int nX = nCol * nPairW + k * nCellW;
                    put(nX + x, nRow * nCellH + y, pRgb, 1);
                    put((nX + x) * SHEET_ZOOM,
                        nRows * nCellH + (nRow * nCellH + y) * SHEET_ZOOM, pRgb, SHEET_ZOOM);
                }
        }
    }
    const std::vector<uint8_t> abPng = encodePng(nWidth, nHeight, 3, abSheet.data());
    std::ofstream out(sPath, std::ios::binary);
    out.write((const char*)abPng.data(), (std::streamsize)abPng.size());
    if (!out)
        ADD_FAILURE() << "cannot write " << sPath;
}

TEST(WantedFaces, EveryLookDiffersFromItsNeighboursAtAGlanceOnEveryFloor)
{
    REQUIRE_CAST_DAY();
    std::vector<SaloonFloor> lFloors;
    try
    {
        FigurePixels pixels(true);
        lFloors = saloonFloors(pixels);
    }
    catch (const RIR::Exception& e)
    {
        FAIL() << e.getClassName() << ": " << e.getMessage();
    }
    ASSERT_FALSE(lFloors.empty());
    std::vector<WantedLook> lLooks;
    const std::vector<FacingHeads>* plHeads = nullptr;
    if (!drawEveryHead(lLooks, &plHeads))
        return;
    const std::vector<FacingHeads>& lHeads = *plHeads;
    const std::vector<LookPair> lPairs = pairsOneFieldApart(lLooks);
    const std::vector<std::array<GlanceCloseness, FACINGS.size()>> lCloseness =
        measureGlances(lHeads, lPairs, lFloors);

    std::printf("Over the floors of the %zu saloons:", lFloors.size());
    for (const SaloonFloor& floor : lFloors)
        std::printf(" %s;", floor.name().c_str());
    std::printf("\neach head blurred by a pixel, in CIELAB; the mean Delta E over the pixels "
                "either head covers, and the areas (pixels) where they lie some Delta E apart; "
                "the smallest of every floor and look:\n");
    std::printf("  %-10s %-6s %6s %9s %6s", "field", "facing", "pairs", "mean dE", "under");
    for (const AreaRule& rule : AREA_RULES)
        std::printf(" %5s%-3.0f %6s", "dE>=", rule.fDeltaE, "under");
    std::printf("  %s\n", "closest pairs");
    std::vector<std::string> lFaults;
    std::vector<std::array<size_t, 4>> lShown;
    for (int nField = 0; nField < (int)FIELDS.size(); ++nField)
        for (size_t f = 0; f < FACINGS.size(); ++f)
        {
            std::vector<size_t> lOrder;
            GlanceCloseness least;
            int nUnderMean = 0;
            std::array<int, AREA_RULES.size()> anUnderArea;
            anUnderArea.fill(0);
            for (size_t p = 0; p < lPairs.size(); ++p)
            {
                if (lPairs[p].nField != nField)
                    continue;
                lOrder.push_back(p);
                const GlanceCloseness& close = lCloseness[p][f];
                least.fMeanDeltaE = std::min(least.fMeanDeltaE, close.fMeanDeltaE);
                for (size_t r = 0; r < AREA_RULES.size(); ++r)
                    least.anArea[r] = least.anArea[r] < 0
                                          ? close.anArea[r]
                                          : std::min(least.anArea[r], close.anArea[r]);
                const std::string sPair =
                    std::string(FIELDS[nField]) + ", facing " + FACINGS[f].pszName + ": " +
                    lookName(lLooks[lPairs[p].a]) + " and " + lookName(lLooks[lPairs[p].b]);
                if (nField == FIELD_HEAD_TYPE && close.fMeanDeltaE < MIN_TYPE_MEAN_DELTA_E)
                {
                    ++nUnderMean;
                    char szMean[16];
                    std::snprintf(szMean, sizeof szMean, "%.1f", close.fMeanDeltaE);
                    lFaults.push_back(sPair + " differ by a mean Delta E of " + szMean +
                                      " over " + lFloors[close.nMeanFloor].name());
                }
                for (size_t r = 0; r < AREA_RULES.size(); ++r)
                {
                    if (!ruleHolds(AREA_RULES[r], nField) ||
                        close.anArea[r] >= AREA_RULES[r].nMinArea)
                        continue;
                    ++anUnderArea[r];
                    char szApart[16];
                    std::snprintf(szApart, sizeof szApart, "%.0f", AREA_RULES[r].fDeltaE);
                    lFaults.push_back(sPair + " lie " + szApart + " apart in " +
                                      std::to_string(close.anArea[r]) + " pixels over " +
                                      lFloors[close.anAreaFloor[r]].name());
                }
            }
            std::sort(lOrder.begin(), lOrder.end(), [&](size_t a, size_t b) {
                return closenessOf(lCloseness[a][f], nField) <
                       closenessOf(lCloseness[b][f], nField);
            });
            std::string sClosest;
            for (size_t k = 0; k < lOrder.size() && k < CLOSEST_SHOWN; ++k)
            {
                const LookPair& pair = lPairs[lOrder[k]];
                const GlanceCloseness& close = lCloseness[lOrder[k]][f];
                const int nRule = tightestRule(close, nField);
                const size_t nFloor = nRule < 0 ? close.nMeanFloor : close.anAreaFloor[nRule];
                char szFigure[24];
                if (nRule < 0)
                    std::snprintf(szFigure, sizeof szFigure, "%.1f", close.fMeanDeltaE);
                else
                    std::snprintf(szFigure, sizeof szFigure, "%d@%.0f", close.anArea[nRule],
                                  AREA_RULES[nRule].fDeltaE);
                sClosest += std::string(k ? ", " : "") + lookName(lLooks[pair.a]) + "/" +
                            lookName(lLooks[pair.b]) + " " + szFigure;
                lShown.push_back({{pair.a, pair.b, f, nFloor}});
            }
            std::printf("  %-10s %-6s %6zu %9.1f %6d", FIELDS[nField], FACINGS[f].pszName,
                        lOrder.size(), least.fMeanDeltaE, nUnderMean);
            for (size_t r = 0; r < AREA_RULES.size(); ++r)
            {
                if (ruleHolds(AREA_RULES[r], nField))
                    std::printf(" %8d %6d", least.anArea[r], anUnderArea[r]);
                else
                    std::printf(" %8d %6s", least.anArea[r], "-");
            }
            std::printf("  %s\n", sClosest.c_str());
        }
    std::printf("  (under: the pairs under a mean Delta E of %.0f, head types only, and under each "
                "area rule:",
                MIN_TYPE_MEAN_DELTA_E);
    for (const AreaRule& rule : AREA_RULES)
        std::printf(" %d pixels %.0f apart%s;", rule.nMinArea, rule.fDeltaE,
                    rule.bFeaturesOnly ? " (features only)" : "");
    std::printf(")\n");
    const char* pszSheet = std::getenv("DBD_FACES_SHEET");
    if (pszSheet && *pszSheet)
        drawSheet(pszSheet, lHeads, lShown, lFloors);
    EXPECT_TRUE(lFaults.empty()) << listed(lFaults, "pairs a glance does not tell apart");
}

// The share of a bald head's crown that his hair covers: the top CROWN_SHARE of the rows his bare
// skin covers, compared pixel by pixel with the head as drawn.
double crownHairShare(const PaintedHead& head, const PaintedHead& skin)
{
    const int nWidth = skin.area.width();
    auto opaqueSkin = [&](int x, int y) {
        return skin.abRgba[((size_t)y * nWidth + x) * 4 + 3] == 255;
    };
    int nFirst = -1;
    int nLast = -1;
    for (int y = 0; y < skin.area.height(); ++y)
        for (int x = 0; x < nWidth; ++x)
            if (opaqueSkin(x, y))
            {
                nFirst = nFirst < 0 ? y : nFirst;
                nLast = y;
                break;
            }
    if (nFirst < 0)
        return 1.0;
    const int nRows = (int)std::lround((nLast - nFirst + 1) * CROWN_SHARE);
    int nCrown = 0;
    int nHair = 0;
    for (int y = nFirst; y < nFirst + nRows; ++y)
        for (int x = 0; x < nWidth; ++x)
        {
            if (!opaqueSkin(x, y))
                continue;
            const size_t nAt = ((size_t)y * nWidth + x) * 4;
            const std::array<float, 3> bare =
                labOf(skin.abRgba[nAt], skin.abRgba[nAt + 1], skin.abRgba[nAt + 2]);
            const std::array<float, 3> drawn =
                labOf(head.abRgba[nAt], head.abRgba[nAt + 1], head.abRgba[nAt + 2]);
            double fSquare = 0.0;
            for (int c = 0; c < 3; ++c)
                fSquare += (double)(drawn[c] - bare[c]) * (drawn[c] - bare[c]);
            ++nCrown;
            if (fSquare >= HAIR_OVER_SKIN_DELTA_E * HAIR_OVER_SKIN_DELTA_E)
                ++nHair;
        }
    return nCrown > 0 ? (double)nHair / nCrown : 1.0;
}

// A bald head reads as bald: in every head type and facing his crown shows bare skin, and what
// hair he keeps stays low at the sides and the back.
TEST(WantedFaces, EveryBaldHeadShowsItsCrownBare)
{
    REQUIRE_CAST_DAY();
    FigurePixels pixels(true);
    std::vector<std::string> lFaults;
    int nHeads = 0;
    double fMost = -1.0;
    std::string sMost;
    for (const WantedLook& look : everyLook())
    {
        if (look.nFeatureB != 0)
            continue;
        RIR::SmartPtr<Customer> pModel = new Customer;
        try
        {
            castDay()->day()->applyHeadLook(pModel.get(), &look, false);
            for (const Facing& facing : FACINGS)
            {
                const PaintedHead head = paintHead(pixels, *pModel, facing.nDir);
                const PaintedHead skin = paintHead(pixels, *pModel, facing.nDir, true);
                const double fShare = crownHairShare(head, skin);
                const std::string sHead = lookName(look) + " facing " + facing.pszName;
                ++nHeads;
                if (fShare > fMost)
                {
                    fMost = fShare;
                    sMost = sHead;
                }
                if (fShare > MAX_CROWN_HAIR)
                    lFaults.push_back(sHead + ": hair covers " +
                                      std::to_string((int)std::lround(fShare * 100)) +
                                      "% of the crown");
            }
        }
        catch (const RIR::Exception& e)
        {
            FAIL() << e.getClassName() << ": " << e.getMessage();
        }
    }
    std::printf("%d bald heads; the crown (the top %.0f%% of the bare skin's rows) most covered by "
                "hair: %.0f%%, %s\n",
                nHeads, CROWN_SHARE * 100, fMost * 100, sMost.c_str());
    EXPECT_EQ(2 * (12 * 3 * 2 + 1), nHeads); // bald: 12 types with every A and C, type 13 plain
    EXPECT_TRUE(lFaults.empty()) << listed(lFaults, "bald heads whose crown reads as hair");
}

} // namespace
