// The thief at the register (stealing while the cash allows, clicked out, giving back no more
// than he took) and the thief guard (idle, asleep after his awake time, woken by a click,
// shooting a thief at the register).
#include "world/thiefguard.h"

#include "guesttest.h"

#include <string>

namespace
{

class ThiefTest : public GuestTest
{
protected:
    // Passes a new SyntheticThief through the fixture's bringIn and returns what that gives back,
    // so every test gets its thief the same way.
    RIR::SmartPtr<SyntheticThief> thief()
    {
        return bringIn(RIR::SmartPtr<SyntheticThief>(new SyntheticThief));
    }
    // The amounts flown back to the cash bag, in order ("90 90 20 ").
    std::string returns() const
    {
        // Pulls the amount out of each flyImage call that carries text_pay_bucks. For example,
        // "flyImage(text_pay_bucks, 500, 200, 90, -1, -1)" yields "90 ".
        std::string s;
        RIR::List<RIR::String> l = m_play.calls("flyImage");
        for (int n = 0; n < l.getLength(); ++n)
        {
            const std::string e = l.get(n).c_str();
            // Other flyImage calls, such as the text_rew_bucks reward, are not returns and are
            // left out.
            if (e.find("text_pay_bucks") == std::string::npos)
                continue;
            const size_t nEnd = e.find(", -1, -1)");
            // Searching back from nEnd - 1 skips the ", " that begins ", -1, -1)" and finds the
            // one before the amount. The + 2 steps over that comma and space.
            const size_t nStart = e.rfind(", ", nEnd - 1) + 2;
            s += e.substr(nStart, nEnd - nStart) + " ";
        }
        return s;
    }
    void updateGuard(ThiefGuard* pGuard, float fSeconds)
    {
        // Advances in whole DT steps, so the total time run can pass fSeconds by up to one step.
        for (float f = 0.0f; f < fSeconds; f += DT)
            pGuard->update(DT);
    }
};

} // namespace

TEST_F(ThiefTest, TheThiefRobsTheRegisterWhileTheCashHoldsAWholeAmount)
{
    // 250 holds two amounts of 100. He takes them, 250 to 150 to 50, and the 50 left is less than
    // an amount, so he stops.
    m_play.setCash(250);
    RIR::SmartPtr<SyntheticThief> pThief = thief();
    ASSERT_TRUE(runUntilState(pThief.get(), Thief::ST_AT_REGISTER));
    EXPECT_EQ(1, count("play.playSound(12, 400)")) << "his tune as he comes in";
    EXPECT_EQ(1, count("play.showFeatureTip(Thief, 400, 250, 2)"));
    int nI = 0;
    int nJ = 0;
    m_pScene->pixelToSquare((int)pThief->getX(), (int)pThief->getY(), &nI, &nJ);
    // The thief's pixel position is mapped to its square, which must be (8, 3).
    EXPECT_EQ(std::make_pair(8, 3), std::make_pair(nI, nJ)) << "in front of the register";
    ASSERT_TRUE(runUntilGone(pThief.get()));
    EXPECT_EQ(200, pThief->getStolen());
    EXPECT_EQ(50, m_play.getCash()) << "never a part of an amount";
    EXPECT_EQ(2, count("play.addCash(-100)"));
    EXPECT_EQ(2, count("play.addFadeText(text_rob_robbery,"));
    EXPECT_EQ(2, count("play.addFadeText(text_rob_100,"));
    EXPECT_EQ(2, count("play.playSound(15,"));
    // incStat(6) shows up together with the reward in the click tests below. Nobody clicks him
    // here, so there is none.
    EXPECT_EQ(0, count("play.incStat(6)"));
}

TEST_F(ThiefTest, ClickedOutHeGivesBackNoMoreThanHeTookAndPaysTheRewardOnce)
{
    struct Case
    {
        int nReturn;
        const char* pszReturns;
    };
    // Stolen 200, each case lists what flies back per click. With a return amount of 0 it is all
    // 200 at once. With 90 it is 90, 90, then the 20 left, capped at what he holds. With 200 it is
    // 200.
    for (const Case& c : {Case{0, "200 "}, Case{90, "90 90 20 "}, Case{200, "200 "}})
    {
        SCOPED_TRACE(c.nReturn);
        m_play.getLog()->clear();
        m_play.setCash(450);
        RIR::SmartPtr<SyntheticThief> pThief = thief();
        // One take of 200 out of 450, so the till still holds cash when he is clicked.
        pThief->setFloat(CP_THIEF_STEAL_AMOUNT, 200.0f);
        pThief->setFloat(CP_THIEF_RETURN_AMOUNT, (float)c.nReturn);
        ASSERT_TRUE(runUntil(pThief.get(), [&] { return pThief->getStolen() == 200; }));
        pThief->onClick(500, 200);
        pThief->onClick(500, 200);
        EXPECT_EQ("", returns()) << "the first two clicks only hit him";
        EXPECT_FALSE(pThief->isLeaving());
        // Five more clicks make seven in total, which matches the seven playSound(7, ...) calls
        // checked below. Clicks after the last return give nothing back.
        for (int n = 0; n < 5; ++n)
            pThief->onClick(500, 200);
        EXPECT_EQ(c.pszReturns, returns());
        EXPECT_EQ(0, pThief->getStolen());
        EXPECT_EQ(7, count("play.playSound(7,"));
        EXPECT_EQ(1, count("play.incStat(6)"));
        EXPECT_EQ(1, count("play.flyImage(text_rew_bucks, 500, 200, 100, -1, -1)"));
        EXPECT_EQ(1, count("play.addFadeText(text_pay_r100, 500, 165,"));
        EXPECT_FALSE(pThief->wantsClicks()) << "nothing left to give back";
        EXPECT_EQ(Thief::ST_GIVE_UP, pThief->getState()) << "at the register he ends the theft";
        int nSX = 0;
        int nSY = 0;
        pThief->getSpeed(&nSX, &nSY);
        // After giving up he moves at (240, 150), whatever the return amount was.
        EXPECT_EQ(std::make_pair(240, 150), std::make_pair(nSX, nSY));
        ASSERT_TRUE(runUntilGone(pThief.get()));
        // Unmarks his squares before the next case brings a new thief onto the same scene.
        pThief->unmarkSquares();
    }
}

TEST_F(ThiefTest, AThiefWhoGaveUpPaysWhenClickedOutBeforeHeTurnsToGo)
{
    // The till holds one amount: he takes it, finds it empty next time and gives up (105). A
    // click that lands before his "endsteal_" starts expels him for the reward, once, however
    // often he is clicked; once "endsteal_" plays he is on his way out and only hands money back.
    struct Case
    {
        const char* pszWhen;
        bool bDuringEndSteal;
        int nRewards;
    };
    // The reward is paid when the clicks land before ST_LEAVE_ROOM is queued, and not when they
    // land after.
    for (const Case& c : {Case{"as he gives up", false, 1}, Case{"during endsteal_", true, 0}})
    {
        SCOPED_TRACE(c.pszWhen);
        m_play.getLog()->clear();
        // 150 allows one take of 100. The second try finds only 50, so he moves to ST_GIVE_UP
        // holding 100.
        m_play.setCash(150);
        RIR::SmartPtr<SyntheticThief> pThief = thief();
        // An expel count of 1 lets the first click expel him.
        pThief->setFloat(CP_EXPELL_COUNT, 1.0f);
        pThief->setFloat(CP_THIEF_RETURN_AMOUNT, 40.0f);
        ASSERT_TRUE(runUntilState(pThief.get(), Thief::ST_GIVE_UP));
        EXPECT_EQ(100, pThief->getStolen());
        if (c.bDuringEndSteal)
        {
            // One more update queues ST_LEAVE_ROOM while the state is still ST_GIVE_UP. That is
            // the "during endsteal_" point.
            pThief->update(DT);
            ASSERT_EQ(Thief::ST_GIVE_UP, pThief->getState());
            ASSERT_TRUE(pThief->isStateQueued(Thief::ST_LEAVE_ROOM));
        }
        EXPECT_EQ(c.bDuringEndSteal, pThief->isLeaving());
        for (int n = 0; n < 3; ++n)
            pThief->onClick(500, 200);
        // 100 handed back 40 at a time: 40, 40, then the remaining 20. This is the same in both
        // cases.
        EXPECT_EQ("40 40 20 ", returns());
        EXPECT_EQ(c.nRewards, count("play.incStat(6)"));
        EXPECT_EQ(c.nRewards, count("play.flyImage(text_rew_bucks, 500, 200, 100, -1, -1)"));
        EXPECT_EQ(c.nRewards, count("play.addFadeText(text_pay_r100, 500, 165,"));
        ASSERT_TRUE(runUntilGone(pThief.get()));
        // Counted again after he is gone, so a second reward paid on his way out would fail here.
        EXPECT_EQ(c.nRewards, count("play.incStat(6)")) << "nothing more on his way out";
        pThief->unmarkSquares();
    }
}

TEST_F(ThiefTest, AThiefExpelledOnHisWayInLeavesAtOnceAndStopsTakingClicks)
{
    RIR::SmartPtr<SyntheticThief> pThief = thief();
    // Stops while ST_AT_REGISTER is only queued, so he has not reached the register yet.
    ASSERT_TRUE(runUntil(pThief.get(), [&] { return pThief->isStateQueued(Thief::ST_AT_REGISTER); }));
    for (int n = 0; n < 3; ++n)
        pThief->onClick(400, 300);
    EXPECT_EQ(Thief::ST_LEAVE_ROOM, pThief->getState());
    EXPECT_FALSE(pThief->isAtRegister());
    EXPECT_FALSE(pThief->wantsClicks());
    // He stole nothing, so there is nothing to hand back, although the reward still flies at the
    // click point.
    EXPECT_EQ("", returns());
    EXPECT_EQ(1, count("play.flyImage(text_rew_bucks, 400, 300, 100, -1, -1)"));
    ASSERT_TRUE(runUntilGone(pThief.get()));
    EXPECT_EQ(0, count("play.addCash"));
}

TEST_F(ThiefTest, TheGuardDozesOffAfterHisAwakeTimeAndIgnoresAThiefUntilWoken)
{
    RIR::SmartPtr<ThiefGuard> pGuard = new ThiefGuard("mariachi");
    m_play.setThiefGuard(pGuard.get());
    // Placing the guard makes square (1, 12) unwalkable.
    EXPECT_FALSE(m_pScene->getSquare(1, 12)->bWalkable) << "walkers go round him";
    EXPECT_EQ(5, pGuard->getLayers().getLength());
    // After 119 s he is still idle. Two seconds more and he is asleep, so his awake time lies
    // between 119 and 121 s.
    updateGuard(pGuard.get(), 119.0f);
    EXPECT_EQ(ThiefGuard::ST_IDLE, pGuard->getState());
    updateGuard(pGuard.get(), 2.0f);
    EXPECT_TRUE(pGuard->isAsleep());
    updateGuard(pGuard.get(), 3.5f);
    EXPECT_EQ(ThiefGuard::ST_ASLEEP, pGuard->getState());
    EXPECT_GE(count("play.addFadeText(zzz,"), 2);
    // Each "zzz" fade text has a matching showFadeText.
    EXPECT_EQ(count("play.addFadeText(zzz,"), count("play.showFadeText"));

    m_play.setCash(1000);
    RIR::SmartPtr<SyntheticThief> pThief = thief();
    auto guard = [&] { pGuard->update(DT); };
    // The guard is updated after each thief step, so both run on the same clock.
    ASSERT_TRUE(runUntil(pThief.get(), [&] { return pThief->getStolen() >= 200; }, 4000, guard));
    EXPECT_EQ(ThiefGuard::ST_ASLEEP, pGuard->getState()) << "a sleeping guard sees nothing";
    // A sleeping guard already holds the thief as his target. He just does not act on it.
    EXPECT_EQ(pThief, pGuard->getTarget());

    const Rect bounds = pGuard->getLayers().get(0)->getBounds();
    // Checks that the centre of the first layer's bounds is inside the guard, as a click there
    // would be. wakeUp is then called directly.
    ASSERT_TRUE(pGuard->containsPoint((bounds.left + bounds.right) / 2,
                                      (bounds.top + bounds.bottom) / 2));
    pGuard->wakeUp();
    EXPECT_EQ(ThiefGuard::ST_RAISE, pGuard->getState()) << "woken next to a thief he fires at once";
    ASSERT_TRUE(
        runUntil(pThief.get(), [&] { return count("play.removeCharacter") > 0; }, 4000, guard));
    // At least three rounds, each with the guard's own shot sound and none of the thief's (a
    // round fired after he turned to go misses, heard at x 750).
    EXPECT_GE(count("play.playSound(7, -1000)"), 3);
    // Rounds that miss are the playSound(7, ...) calls not at -1000, and each of them must be at
    // 750.
    EXPECT_EQ(count("play.playSound(7, ") - count("play.playSound(7, -1000)"),
              count("play.playSound(7, 750)"));
    EXPECT_EQ(1, count("play.incStat(6)"));
    EXPECT_NE("", returns());
    // The target is cleared once the thief has been removed.
    EXPECT_FALSE(pGuard->getTarget());
    updateGuard(pGuard.get(), 3.0f);
    EXPECT_EQ(ThiefGuard::ST_IDLE, pGuard->getState()) << "he lowers his weapon";
    // Three seconds after lowering his weapon the awake time is above 110 again, so it restarted
    // instead of carrying on from the earlier count.
    EXPECT_GT(pGuard->getAwakeTime(), 110.0f) << "his awake time starts again";
}

TEST_F(ThiefTest, TheDogShowsHisGunToFireAndTheFlashGoesOut)
{
    RIR::SmartPtr<ThiefGuard> pGuard = new ThiefGuard("dog");
    m_play.setThiefGuard(pGuard.get());
    ASSERT_TRUE(pGuard->getGunSprite());
    m_play.setCash(1000);
    RIR::SmartPtr<SyntheticThief> pThief = thief();
    bool bFlash = false;
    bool bGun = false;
    auto guard = [&]
    {
        pGuard->update(DT);
        bFlash = bFlash || pGuard->isFlashShown();
        bGun = bGun || pGuard->getGunSprite()->isVisible();
    };
    // The gun is hidden first, so bGun can only become true if firing shows it.
    pGuard->getGunSprite()->setVisible(false);
    ASSERT_TRUE(runUntil(pThief.get(), [&] { return count("play.removeCharacter") > 0; }, 4000,
                         guard));
    EXPECT_TRUE(bFlash);
    EXPECT_TRUE(bGun);
    // He fires until the thief, beaten at the third hit, has turned to leave.
    EXPECT_GE(count("play.playSound(8, -1000)"), 3);
    EXPECT_EQ(1, count("play.incStat(6)"));
    // Every playSound(7, ...) call is at 750, meaning the dog's own hits add no sound 7.
    EXPECT_EQ(count("play.playSound(7, 750)"), count("play.playSound(7,"))
        << "the hits make no sound of their own (a round fired after he turned misses)";
    // After 3 s with no thief, both the flash and the gun must be hidden.
    updateGuard(pGuard.get(), 3.0f);
    EXPECT_FALSE(pGuard->isFlashShown());
    EXPECT_FALSE(pGuard->getGunSprite()->isVisible()) << "put away after firing";
}

TEST_F(ThiefTest, AnUnknownGuardIsAFatalError)
{
    try
    {
        // The constructor must throw RIR::Exception for a name it does not know. ADD_FAILURE is
        // reached only if it returns normally.
        RIR::SmartPtr<ThiefGuard> pGuard = new ThiefGuard("parrot");
        ADD_FAILURE() << "no error";
    }
    catch (const RIR::Exception& e)
    {
        EXPECT_STREQ("Unknown thief guard 'parrot'", e.getMessage());
    }
}
