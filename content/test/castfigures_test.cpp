// The cast's figures hold together in every frame the game can show.
//
// A day of the built packs dresses one character of every kind the way a level does (customers
// of several looks, the wanted man, the undertaker, the patient and the special customer, the
// thief, the sheriff, the cow, and the heroine in every cut of skirt); each plays every sequence of
// its body in every facing, with every look of its arms, through the character's own animation step
// and head placement. Every frame's body, composed as the play screen draws it, must hold
// together: the head joins the neck (no transparent rows between head and torso), no layer lies
// off the figure, no part shows nothing. Each fault names the kind, the sequence and the frame.
#include "castdaytest.h"
#include "castscenes.h"
#include "figurecheck.h"
#include "figurepixels.h"

#include "play/playmode.h"

#include "rir2/exception.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{

// The faults of every frame of every scene whose name starts with one of the prefixes (all
// scenes when there are none), as "<who> <scene>#<frame>: <fault>".
std::vector<std::string> faultsOf(const std::string& sWho, const RIR::SmartPtr<Character>& pChar,
                                  const std::vector<std::string>& lOnly = {})
{
    FigurePixels pixels;
    FigureChecker checker;
    std::vector<std::string> lFaults;
    for (const CastScene& scene : castScenes(*pChar))
    {
        bool bWanted = lOnly.empty();
        for (const std::string& s : lOnly)
            bWanted = bWanted || scene.name().compare(0, s.size(), s) == 0;
        if (!bWanted)
            continue;
        try
        {
            playScene(*pChar, scene,
                      [&](int nFrame)
                      {
                          for (const std::string& sFault :
                               checker.check(pixels.compose(*castDay()->day(), *pChar)))
                              lFaults.push_back(sWho + " " + scene.name() + "#" +
                                                std::to_string(nFrame) + ": " + sFault);
                      });
        }
        catch (const RIR::Exception& e)
        {
            lFaults.push_back(sWho + " " + scene.name() + ": " + e.getClassName() + ": " +
                              e.getMessage());
        }
    }
    return lFaults;
}

struct Kind
{
    const char* pszName;
    int eClass;
    unsigned int nSeed;
};

class CastFigures : public ::testing::TestWithParam<Kind>
{
};

TEST_P(CastFigures, EveryFrameHoldsTogether)
{
    REQUIRE_CAST_DAY();
    const Kind& kind = GetParam();
    RIR::SmartPtr<Character> pChar = castDay()->createGuest(kind.eClass, kind.nSeed);
    const std::vector<std::string> lFaults = faultsOf(kind.pszName, pChar);
    castDay()->dismiss(pChar);
    EXPECT_TRUE(lFaults.empty()) << listed(lFaults, "faults");
}

INSTANTIATE_TEST_SUITE_P(
    Guests, CastFigures,
    ::testing::Values(Kind{"customer", CC_CUSTOMER, 1}, Kind{"customer", CC_CUSTOMER, 2},
                      Kind{"wanted", CC_WANTED, 3}, Kind{"undertaker", CC_UNDERTAKER, 4},
                      Kind{"patient", CC_PATIENT, 5}, Kind{"special", CC_SPECIAL, 6},
                      Kind{"thief", CC_THIEF, 7}, Kind{"sheriff", CC_SHERIFF, 8},
                      Kind{"cow", CC_COW, 9}),
    [](const ::testing::TestParamInfo<Kind>& info)
    { return std::string(info.param.pszName) + "_" + std::to_string(info.param.nSeed); });

// The heroine's outfits differ in the skirt (its cut and length) and whether her legs are bare;
// every outfit of a skirt and legs not seen yet, every frame.
TEST(CastFigures, HeroineInEveryCut)
{
    REQUIRE_CAST_DAY();
    std::vector<std::string> lFaults;
    for (int nOutfit : heroineCuts())
    {
        RIR::SmartPtr<Character> pHeroine = castDay()->createHeroine(nOutfit);
        for (const std::string& s : faultsOf("heroine " + std::to_string(nOutfit), pHeroine))
            lFaults.push_back(s);
        castDay()->dismiss(pHeroine);
    }
    EXPECT_TRUE(lFaults.empty()) << listed(lFaults, "faults");
}

// Many customers' looks (head types, hair, whiskers, hats), standing and seated in every facing
// (their heads follow the neck alike in every sequence, which the guests above show).
TEST(CastFigures, CustomersOfManyLooks)
{
    REQUIRE_CAST_DAY();
    std::vector<std::string> lFaults;
    for (unsigned int nSeed = 100; nSeed < 124; ++nSeed)
    {
        RIR::SmartPtr<Character> pGuest = castDay()->createGuest(CC_CUSTOMER, nSeed);
        for (const std::string& s :
             faultsOf("customer " + std::to_string(nSeed), pGuest, {"stand_", "sit_idle_"}))
            lFaults.push_back(s);
        castDay()->dismiss(pGuest);
    }
    EXPECT_TRUE(lFaults.empty()) << listed(lFaults, "faults");
}

} // namespace
