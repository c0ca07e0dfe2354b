// The saloon day's life on the game's packs: loading in its steps, the clock and its faces (each
// with its hand; as drawn: one turn a day), the warning of the last seconds with its bell,
// closing time, "EndLevelTime", the story goal, the tutorial's end, the results, what the end of
// the day leaves behind, and a seeded day repeating itself.
#include "play/kit/playkit.h"
#include "play/kit/stayingcustomer.h"

#include "level/diffmanager.h"
#include "level/gameresults.h"
#include "world/customer.h"

#include "testkit/fakeplatform.h"

#include "rir2/tests/hexaddress.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

namespace
{

// Runs to the first frame after which the day is closed; the elapsed time then.
float runToClosing(PlayKit& kit)
{
    kit.runUntil([&] { return kit.day()->isClosed(); }, 100000.0f);
    return kit.day()->getElapsed();
}

class PlayDayTest : public ::testing::Test
{
protected:
    PlayKit m_kit;
};

TEST_F(PlayDayTest, LoadTakesOneFramePerStepSamplePlusTheClothesFrames)
{
    PLAYKIT_REQUIRE_PACKS(m_kit);
    struct Case
    {
        bool bLowResources;
        int nLevel;
        int nSamples; // preloaded samples of the level
    };
    // Level 5: 7 first samples, then 20 more (no doors, no dog, no undertaker, no telekinesis).
    // Low resources: only the first seven.
    const Case aCases[] = {{false, 5, 27}, {true, 5, 7}};
    for (const Case& c : aCases)
    {
        PlayKit kit;
        kit.setSetting("LowResourcesMode", c.bLowResources ? "TRUE" : "FALSE");
        PlayMode* pDay = kit.pushDay(GT_TIMED, 180, 1, c.nLevel);
        int nFrames = 0;
        int nFinishing = 0;
        while (!pDay->isLoaded() && nFrames < 1000)
        {
            if (pDay->loadStep())
                ++nFinishing;
            ++nFrames;
        }
        EXPECT_EQ(1, nFinishing) << "only the last step answers true";
        EXPECT_EQ(PlayMode::LOAD_STEPS + c.nSamples + PlayMode::CLOTHES_SUBSTEPS - 1, nFrames)
            << "low resources " << c.bLowResources;
        EXPECT_EQ(c.bLowResources ? 30 : 100, kit.app()->getFPS());
        EXPECT_EQ(RIR::String("st_saloon2"), pDay->getMusicName());
    }
}

TEST_F(PlayDayTest, ClockFaceFollowsTheDayAndNeverPassesTwenty)
{
    PLAYKIT_REQUIRE_PACKS(m_kit);
    PlayMode* pDay = m_kit.startDay(GT_TIMED, 40, 1, 5);
    EXPECT_EQ(0, pDay->getClockIndex());
    // Face n is due once (elapsed + 0.1) x 20 / 40 reaches n, redrawn every 2 s.
    m_kit.run(2.0f);
    EXPECT_EQ(1, pDay->getClockIndex());
    m_kit.run(18.0f);
    EXPECT_EQ(10, pDay->getClockIndex());
    m_kit.run(19.9f);
    EXPECT_EQ(19, pDay->getClockIndex());
    runToClosing(m_kit);
    EXPECT_EQ(20, pDay->getClockIndex());
}

TEST_F(PlayDayTest, BellRingsAtTheFirstBlinkThenEveryTwoSeconds)
{
    PLAYKIT_REQUIRE_PACKS(m_kit);
    PlayMode* pDay = m_kit.startDay(GT_TIMED, 30, 1, 5);
    m_kit.run(14.0f);
    EXPECT_FALSE(pDay->getBigText()) << "no warning before the last 15 seconds";
    // A ring puts the blink count back to 0.
    std::vector<float> lRings;
    int nLast = -1;
    const float fStep = 0.05f;
    while (!pDay->isClosed())
    {
        m_kit.frame(fStep);
        if (pDay->getBigText() && pDay->getBellCount() == 0 && nLast != 0)
            lRings.push_back(pDay->getElapsed());
        nLast = pDay->getBigText() ? pDay->getBellCount() : -1;
    }
    ASSERT_GE(lRings.size(), 7u);
    EXPECT_NEAR(15.05f, lRings[0], 0.06f) << "the first blink of the warning rings";
    for (size_t n = 1; n < lRings.size(); ++n)
        EXPECT_NEAR(2.0f, lRings[n] - lRings[n - 1], 0.06f) << "ring " << n;
}

TEST_F(PlayDayTest, ClosesOnTheFirstFrameAfterTheDaysLength)
{
    PLAYKIT_REQUIRE_PACKS(m_kit);
    PlayMode* pDay = m_kit.startDay(GT_TIMED, 20, 1, 5);
    m_kit.run(20.0f, 0.5f);
    EXPECT_FALSE(pDay->isClosed()) << "20.0 is not past 20";
    m_kit.frame(0.5f);
    EXPECT_FALSE(pDay->isClosed()) << "closing is tested before the clock moves";
    m_kit.frame(0.5f);
    EXPECT_TRUE(pDay->isClosed());
}

TEST_F(PlayDayTest, EndLevelTimeBoundsTheWaitForLeavingCustomers)
{
    PLAYKIT_REQUIRE_PACKS(m_kit);
    struct Case
    {
        const char* pszSetting;
        float fWait; // seconds from closing to the end of the day
    };
    const Case aCases[] = {{"0", 0.0f}, {"2", 2.0f}, {"", 0.0f}};
    for (const Case& c : aCases)
    {
        PlayKit kit;
        kit.setSetting("EndLevelTime", c.pszSetting);
        PlayMode* pDay = kit.startDay(GT_TIMED, 20, 1, 5);
        EXPECT_FLOAT_EQ(c.fWait, pDay->getEndLevelTime());
        keepTheDoorShut(pDay);
        pDay->addCharacter(new StayingCustomer);
        runToClosing(kit);
        // The clock stands still after closing: the wait is counted in frames of 0.01 s, the
        // closing frame included.
        float fWaited = 0.01f;
        while (!pDay->isEnded() && fWaited < 10.0f)
        {
            kit.frame(0.01f);
            fWaited += 0.01f;
        }
        ASSERT_TRUE(pDay->isEnded()) << "EndLevelTime \"" << c.pszSetting << "\"";
        EXPECT_NEAR(c.fWait < 0.01f ? 0.01f : c.fWait, fWaited, 0.011f)
            << "EndLevelTime \"" << c.pszSetting << "\"";
        EXPECT_EQ(1, pDay->countCustomers()) << "the day ended with the customer inside";
    }
}

TEST_F(PlayDayTest, EmptySaloonEndsTheDayAtClosingWithoutTimeBonus)
{
    PLAYKIT_REQUIRE_PACKS(m_kit);
    m_kit.setSetting("EndLevelTime", "10");
    PlayMode* pDay = m_kit.startDay(GT_TIMED, 20, 1, 5);
    keepTheDoorShut(pDay);
    runToClosing(m_kit);
    EXPECT_EQ(0, pDay->getCharacters().getLength());
    ASSERT_TRUE(pDay->isEnded()) << "nobody inside: the day ends at once";
    GameResults* pResults = m_kit.app()->getLastResults();
    ASSERT_NE(nullptr, pResults);
    EXPECT_EQ(GT_TIMED, pResults->nGameType);
    EXPECT_FALSE(pResults->bAborted);
    EXPECT_EQ(0, pResults->nTimeBonus) << "the time ran out";
    EXPECT_FALSE(pResults->bWon);
    EXPECT_FALSE(pResults->bTryAgain);
    EXPECT_EQ(RIR::String("text_saloonclosed"), pDay->getBigText()->getImage()->getName());
}

TEST_F(PlayDayTest, StoryGoalClosesOneSecondLaterWithTimeBonus)
{
    PLAYKIT_REQUIRE_PACKS(m_kit);
    m_kit.setSetting("EndLevelTime", "0");
    PlayMode* pDay = m_kit.startDay(GT_STORY, 180, 1, 3);
    const int nGoal = m_kit.app() ? DifficultyManager::getStoryCashGoal(3, 1) : 0;
    m_kit.run(60.0f, 0.05f);
    EXPECT_LT(pDay->getGoalTimer(), 0.0f) << "not running before the goal";
    pDay->addCash(nGoal);
    m_kit.frame(0.05f);
    EXPECT_NEAR(0.95f, pDay->getGoalTimer(), 1e-4f);
    m_kit.run(0.90f, 0.05f);
    EXPECT_FALSE(pDay->isClosed());
    m_kit.frame(0.05f);
    EXPECT_TRUE(pDay->isClosed()) << "one second after the goal";
    EXPECT_EQ(RIR::String("text_goalreached"), pDay->getBigText()->getImage()->getName());
    m_kit.frame(0.05f);
    ASSERT_TRUE(pDay->isEnded());
    GameResults* pResults = m_kit.app()->getLastResults();
    ASSERT_NE(nullptr, pResults);
    EXPECT_TRUE(pResults->bWon);
    EXPECT_EQ(nGoal, pResults->nCash);
    EXPECT_EQ(10 * (180 - 61), pResults->nTimeBonus);
}

TEST_F(PlayDayTest, StoryDayShortOfItsGoalIsLost)
{
    PLAYKIT_REQUIRE_PACKS(m_kit);
    m_kit.setSetting("EndLevelTime", "0");
    PlayMode* pDay = m_kit.startDay(GT_STORY, 20, 1, 3);
    pDay->addCash(DifficultyManager::getStoryCashGoal(3, 1) - 1);
    runToClosing(m_kit);
    m_kit.frame(0.01f);
    ASSERT_TRUE(pDay->isEnded());
    EXPECT_FALSE(m_kit.app()->getLastResults()->bWon);
    EXPECT_EQ(GT_STORY, m_kit.app()->getLastResults()->nGameType);
}

TEST_F(PlayDayTest, TutorialEndsOnTheFrameAfterClosingAndIsWon)
{
    PLAYKIT_REQUIRE_PACKS(m_kit);
    m_kit.setSetting("EndLevelTime", "10");
    PlayMode* pDay = m_kit.startDay(GT_STORY, 180, 1, 0);
    ASSERT_TRUE(pDay->isTutorial());
    pDay->addCharacter(new StayingCustomer);
    runToClosing(m_kit);
    EXPECT_TRUE(pDay->isEnded()) << "the tutorial does not wait for its customer";
    ASSERT_NE(nullptr, m_kit.app()->getLastResults());
    EXPECT_TRUE(m_kit.app()->getLastResults()->bWon);
}

TEST_F(PlayDayTest, TwoDaysWithTheSameSeedAreTheSameDay)
{
    PLAYKIT_REQUIRE_PACKS(m_kit);
    // Who is in, where and in which state, every second, then the day's figures and results: a
    // day on a fixed step with a seed repeats all of it (the characters' addresses aside).
    const auto play = [](unsigned int nSeed)
    {
        PlayKit kit;
        // The time a day goes on after closing is one of two, drawn once per installation; both
        // days get the same.
        kit.setSetting("EndLevelTime", "10");
        PlayMode* pDay = kit.startDay(GT_TIMED, 40, 2, 20, nSeed);
        pDay->addCash(600); // enough in the till for a thief
        std::string sTrace;
        while (!pDay->isEnded() && pDay->getElapsed() < 100.0f)
        {
            kit.run(1.0f, 1.0f / 60.0f);
            sTrace += "at " + std::to_string((int)pDay->getElapsed()) + " s\n";
            for (int n = 0; n < pDay->getCharacters().getLength(); ++n)
            {
                const std::string sLine =
                    pDay->describeCharacter(pDay->getCharacters().get(n).get()).c_str();
                sTrace += sLine.substr(sLine.find(" ("));
            }
        }
        const GameResults* pResults =
            kit.app()->hasLastResults() ? kit.app()->getLastResults() : nullptr;
        if (pResults == nullptr)
            return sTrace + "no results";
        for (int n = 0; n < PlayMode::STAT_COUNT; ++n)
            sTrace += "stat " + std::to_string(n) + ": " + std::to_string(pDay->getStat(n)) + "\n";
        return sTrace + "cash " + std::to_string(pResults->nCash) + ", won " +
               std::to_string(pResults->bWon) + ", bonus " + std::to_string(pResults->nTimeBonus);
    };
    // The first line where two traces part, with the one before it; "" when they agree.
    const auto firstDifference = [](const std::string& sA, const std::string& sB)
    {
        std::istringstream inA(sA);
        std::istringstream inB(sB);
        std::string sLineA;
        std::string sLineB;
        std::string sBefore;
        while (true)
        {
            const bool bA = (bool)std::getline(inA, sLineA);
            const bool bB = (bool)std::getline(inB, sLineB);
            if (!bA && !bB)
                return std::string();
            if (bA != bB || sLineA != sLineB)
                return "after [" + sBefore + "]: [" + (bA ? sLineA : "end") + "] against [" +
                       (bB ? sLineB : "end") + "]";
            sBefore = sLineA;
        }
    };
    const std::string sFirst = play(5);
    ASSERT_NE(std::string::npos, sFirst.find("cash ")) << sFirst;
    ASSERT_NE(std::string::npos, sFirst.find("St 104")) << "customers sat down: " << sFirst;
    EXPECT_EQ("", firstDifference(sFirst, play(5)));
    EXPECT_NE("", firstDifference(sFirst, play(6))) << "another seed, another day";
}

TEST_F(PlayDayTest, NothingRunsAfterTheDayEnded)
{
    PLAYKIT_REQUIRE_PACKS(m_kit);
    PlayMode* pDay = m_kit.startDay(GT_TIMED, 20, 1, 5);
    keepTheDoorShut(pDay);
    runToClosing(m_kit);
    ASSERT_TRUE(pDay->isEnded());
    const float fElapsed = pDay->getElapsed();
    const int nCash = pDay->getCash();
    m_kit.run(5.0f);
    EXPECT_EQ(fElapsed, pDay->getElapsed());
    EXPECT_EQ(nCash, pDay->getCash());
}

TEST_F(PlayDayTest, EndOfTheDayStopsOnlyTheMurmursOwnChannel)
{
    PLAYKIT_REQUIRE_PACKS(m_kit);
    // The murmur never started (low resources; or a day left while loading): channel -1, which
    // would stop every channel.
    m_kit.setSetting("LowResourcesMode", "TRUE");
    PlayMode* pDay = m_kit.startDay(GT_TIMED, 20, 1, 5);
    m_kit.run(1.0f);
    ASSERT_EQ(-1, pDay->getMurmurChannel());
    m_kit.audioLog()->clear();
    pDay->endMode();
    EXPECT_EQ(0, m_kit.audioLog()->countCalls("audio.stopChannel"));
    EXPECT_FALSE(IPlayMode::hasPlayMode());
}

TEST_F(PlayDayTest, SecondDayWhileOneRunsIsRefusedNamingTheFirst)
{
    PLAYKIT_REQUIRE_PACKS(m_kit);
    PlayMode* pDay = m_kit.pushDay(GT_TIMED, 20, 1, 5);
    try
    {
        PlayMode second(new DifficultyManager(GT_TIMED, 20, 1, 5));
        FAIL() << "a second play mode was made";
    }
    catch (const RIR::FatalErrorException& e)
    {
        EXPECT_EQ("Prev PM " + hexAddress(pDay) + "\n", std::string(e.getMessage()));
    }
    EXPECT_EQ(pDay, PlayMode::getPlayMode());
}

} // namespace

namespace
{

// What a clock picture shows: whether a hand is drawn, where it points (degrees clockwise from
// twelve) and the share of the dial shaded as gone. The hand is the dark stroke between the pin
// and the ticks; the shade, the warm colour on a circle just inside the ticks.
struct ClockReading
{
    bool bHand = false;
    float fAngle = 0.0f;
    float fShade = 0.0f;
};

ClockReading readClock(Image* pImage)
{
    ClockReading reading;
    pImage->lock();
    const float fCx = pImage->getWidth() / 2.0f;
    const float fCy = pImage->getHeight() / 2.0f;
    double fSumX = 0.0;
    double fSumY = 0.0;
    int nDark = 0;
    for (int y = 0; y < pImage->getHeight(); ++y)
        for (int x = 0; x < pImage->getWidth(); ++x)
        {
            const float fDx = x + 0.5f - fCx;
            const float fDy = y + 0.5f - fCy;
            const float fR = std::hypot(fDx, fDy);
            const Color c = pImage->getPixelAt(x, y);
            if (fR >= 7.0f && fR <= 18.0f && c.a > 200 && c.r < 90 && c.g < 90 && c.b < 90)
            {
                fSumX += fDx / fR;
                fSumY += fDy / fR;
                ++nDark;
            }
        }
    reading.bHand = nDark > 20;
    if (reading.bHand)
        reading.fAngle = (float)std::fmod(std::atan2(fSumX, -fSumY) * 180.0 / M_PI + 360.0, 360.0);
    const int nSamples = 120;
    int nShaded = 0;
    for (int k = 0; k < nSamples; ++k)
    {
        const double fT = 2.0 * M_PI * (k + 0.5) / nSamples;
        const Color c =
            pImage->getPixelAt((int)(fCx + 20.0 * std::sin(fT)), (int)(fCy - 20.0 * std::cos(fT)));
        if (c.r - c.g > 40)
            ++nShaded;
    }
    reading.fShade = (float)nShaded / nSamples;
    pImage->unlock();
    return reading;
}

// How far apart two angles in degrees lie on the dial (0 .. 180).
float angleBetween(float fA, float fB)
{
    const float fApart = std::fmod(std::fabs(fA - fB), 360.0f);
    return std::min(fApart, 360.0f - fApart);
}

} // namespace

// Every dial has its hand, at its share of the day: dial n points at n twentieths of a turn from
// twelve, with as much of the dial shaded (the first at twelve with nothing shaded, the last at
// twelve again with all of it).
TEST_F(PlayDayTest, EveryClockDialShowsItsHandAtItsShareOfTheDay)
{
    PLAYKIT_REQUIRE_PACKS(m_kit);
    m_kit.startDay(GT_TIMED, 40, 1, 5);
    for (int n = 0; n <= 20; ++n)
    {
        SCOPED_TRACE(testing::Message() << "clock_" << n);
        const ClockReading seen =
            readClock(m_kit.app()->getImage(("clock_" + std::to_string(n)).c_str()).get());
        EXPECT_TRUE(seen.bHand) << "a dial without its hand";
        EXPECT_LT(angleBetween(seen.fAngle, 18.0f * n), 4.0f) << "the hand at " << seen.fAngle;
        EXPECT_NEAR(n / 20.0f, seen.fShade, 0.05f);
    }
}

// Looked at as drawn every frame of a day: the moving face when it is shown, else the dial under
// it. Every frame shows a hand. The face's hand goes on from the last face: only forward, at the
// share of the day its face stands for, once round in the day, the shade only growing. The dial
// under the blinking face is the day's first (hand at twelve, nothing shaded), so the last
// seconds' blink flicks the hand between the time and twelve, the closing hour. After closing the
// full face stands.
TEST_F(PlayDayTest, TheClockGoesRoundOnceAndItsShadeOnlyGrows)
{
    PLAYKIT_REQUIRE_PACKS(m_kit);
    m_kit.setSetting("EndLevelTime", "5");
    PlayMode* pDay = m_kit.startDay(GT_TIMED, 40, 1, 5);
    pDay->addCharacter(new StayingCustomer); // keeps the day open after closing
    RIR::SmartPtr<Image> pDial = m_kit.app()->getImage("clock_0");
    float fLastAngle = 0.0f;
    float fLastShade = 0.0f;
    float fTurned = 0.0f; // degrees the face's hand went round
    int nBlinks = 0;
    bool bWasShown = true;
    bool bFirst = true;
    while (!pDay->isEnded())
    {
        // The first look is the day as it opens, before its first frame.
        if (!bFirst)
            m_kit.frame(0.05f);
        bFirst = false;
        Sprite* pFace = pDay->getClockFace();
        const bool bShown = pFace->isVisible();
        nBlinks += bShown != bWasShown ? 1 : 0;
        bWasShown = bShown;
        const ClockReading seen = readClock(bShown ? pFace->getImage().get() : pDial.get());
        SCOPED_TRACE(testing::Message() << "at " << pDay->getElapsed() << " s, face "
                                        << pDay->getClockIndex() << (bShown ? "" : " hidden"));
        EXPECT_TRUE(seen.bHand) << "the clock shows no hand";
        if (pDay->isClosed())
        {
            EXPECT_TRUE(bShown) << "after closing the full face stands";
            EXPECT_EQ(20, pDay->getClockIndex());
        }
        if (!bShown)
        {
            EXPECT_LT(angleBetween(seen.fAngle, 0.0f), 4.0f) << "the dial under points at twelve";
            EXPECT_EQ(0.0f, seen.fShade) << "the dial under shows no time gone";
            continue;
        }
        EXPECT_LT(angleBetween(seen.fAngle, 18.0f * pDay->getClockIndex()), 4.0f)
            << "the hand at " << seen.fAngle;
        EXPECT_GE(seen.fShade, fLastShade - 0.02f) << "the shade went back";
        fLastShade = std::max(fLastShade, seen.fShade);
        float fStep = seen.fAngle - fLastAngle;
        if (fStep < -180.0f)
            fStep += 360.0f; // past twelve
        EXPECT_GE(fStep, -2.0f) << "the hand went back from " << fLastAngle << " to "
                                << seen.fAngle;
        fTurned += fStep;
        fLastAngle = seen.fAngle;
    }
    EXPECT_GT(nBlinks, 20) << "the last 15 seconds blink";
    EXPECT_NEAR(360.0f, fTurned, 5.0f) << "one turn a day";
    EXPECT_GT(fLastShade, 0.95f);
}
