// The cast's figures hold together in every frame the game can show.
//
// A day of the built packs dresses one character of every kind the way a level does (customers
// of several looks, the wanted man, the undertaker, the patient and the special customer, the
// thief, the sheriff, the cow, and the heroine in every cut of skirt); each plays every sequence of
// its body in every facing, with every look of its arms, through the character's own animation step
// and head placement. Every frame's body, composed as the play screen draws it, must hold
// together: the head joins the neck (no transparent rows between head and torso), no layer lies
// off the figure, no part shows nothing. Each fault names the kind, the sequence and the frame.
#include "castday.h"
#include "castscenes.h"
#include "figurecheck.h"
#include "figurepixels.h"

#include "play/playmode.h"
#include "world/dollyoutfit.h"

#include "rir2/exception.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace
{

CastDay* g_pDay = nullptr;

class CastDayEnvironment : public ::testing::Environment
{
public:
    void SetUp() override { g_pDay = new CastDay(DBD_CONTENT_GAME_DIR); }
    void TearDown() override
    {
        delete g_pDay;
        g_pDay = nullptr;
    }
};

const ::testing::Environment* const g_pEnvironment =
    ::testing::AddGlobalTestEnvironment(new CastDayEnvironment);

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
                               checker.check(pixels.compose(*g_pDay->day(), *pChar)))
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

std::string listed(const std::vector<std::string>& lFaults)
{
    std::ostringstream out;
    out << lFaults.size() << " faults";
    for (size_t n = 0; n < lFaults.size() && n < 40; ++n)
        out << "\n  " << lFaults[n];
    return out.str();
}

#define REQUIRE_DAY()                                                                              \
    do                                                                                             \
    {                                                                                              \
        ASSERT_NE(nullptr, g_pDay);                                                                \
        if (g_pDay->error().find("no packs") == 0)                                                 \
            GTEST_SKIP() << g_pDay->error();                                                       \
        ASSERT_EQ("", g_pDay->error());                                                            \
    } while (0)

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
    REQUIRE_DAY();
    const Kind& kind = GetParam();
    RIR::SmartPtr<Character> pChar = g_pDay->createGuest(kind.eClass, kind.nSeed);
    const std::vector<std::string> lFaults = faultsOf(kind.pszName, pChar);
    g_pDay->dismiss(pChar);
    EXPECT_TRUE(lFaults.empty()) << listed(lFaults);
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
    REQUIRE_DAY();
    std::vector<std::string> lFaults;
    std::set<std::pair<int, bool>> cuts;
    for (int nOutfit = 0; nOutfit < DOLLY_OUTFIT_COUNT; ++nOutfit)
    {
        const DollyOutfit& outfit = getDollyOutfit(nOutfit);
        if (!cuts.insert({outfit.nPants, outfit.bBareLegs}).second)
            continue;
        RIR::SmartPtr<Character> pHeroine = g_pDay->createHeroine(nOutfit);
        for (const std::string& s : faultsOf("heroine " + std::to_string(nOutfit), pHeroine))
            lFaults.push_back(s);
        g_pDay->dismiss(pHeroine);
    }
    EXPECT_TRUE(lFaults.empty()) << listed(lFaults);
}

// Many customers' looks (head types, hair, whiskers, hats), standing and seated in every facing
// (their heads follow the neck alike in every sequence, which the guests above show).
TEST(CastFigures, CustomersOfManyLooks)
{
    REQUIRE_DAY();
    std::vector<std::string> lFaults;
    for (unsigned int nSeed = 100; nSeed < 124; ++nSeed)
    {
        RIR::SmartPtr<Character> pGuest = g_pDay->createGuest(CC_CUSTOMER, nSeed);
        for (const std::string& s :
             faultsOf("customer " + std::to_string(nSeed), pGuest, {"stand_", "sit_idle_"}))
            lFaults.push_back(s);
        g_pDay->dismiss(pGuest);
    }
    EXPECT_TRUE(lFaults.empty()) << listed(lFaults);
}

} // namespace
