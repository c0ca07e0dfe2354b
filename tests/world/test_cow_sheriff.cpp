// The cow in the doorway (clicked out for a reward, or sitting out her time without one, or not
// sitting at all, and never opening the door) and the sheriff who pins up the next wanted poster.
#include "guesttest.h"

#include "world/kit/syntheticscene.h"

#include <string>

namespace
{

using CowTest = GuestTest;
using SheriffTest = GuestTest;

} // namespace

TEST_F(CowTest, ClickedOutOfTheDoorwaySheMoosPaysOnceAndHurriesAway)
{
    RIR::SmartPtr<SyntheticCow> pCow = new SyntheticCow;
    // With CP_EXCLUSIVE_ENTER set, the inward corridor stays reserved for her while she sits,
    // which the check after three seconds of sitting confirms.
    pCow->setBool(CP_EXCLUSIVE_ENTER, true);
    bringIn(pCow);
    EXPECT_FALSE(pCow->wantsClicks()) << "no clicks on the way";
    ASSERT_TRUE(runUntilState(pCow.get(), Cow::ST_SITTING));
    EXPECT_TRUE(pCow->wantsClicks());
    EXPECT_EQ(1, count("play.playSound(14, 400)")) << "a moo as she sits down";
    EXPECT_EQ(1, count("play.showFeatureTip(Cow, 400, 150, 2)"));
    ASSERT_TRUE(runUntil(pCow.get(), [&] { return pCow->getSitTime() > 3.0f; }));
    EXPECT_TRUE(m_pScene->hasCorridorReservation(pCow.get(), Scene::CORRIDOR_IN))
        << "nobody comes in while she sits";

    // The first two clicks only play the shot sound (7) and pay nothing; the third expels her,
    // pays the reward once, gets her up and frees the inward corridor.
    pCow->onClick(300, 150);
    pCow->onClick(300, 150);
    EXPECT_EQ(2, count("play.playSound(7,"));
    EXPECT_EQ(0, count("play.flyImage"));
    EXPECT_EQ(Cow::ST_SITTING, pCow->getState());
    pCow->onClick(310, 160);
    // The reward texts are drawn at the row depth of square (0, 1) plus 10, the second one 35
    // pixels above the click.
    const int nDepth = m_pScene->getRowDepth(0, 1) + 10;
    EXPECT_EQ(1, count("play.flyImage(text_rew_bucks, 310, 160, 50, -1, -1)"));
    EXPECT_EQ(1, count(("play.addFadeText(text_pay_r, 310, 160, " + std::to_string(nDepth)).c_str()));
    EXPECT_EQ(1,
              count(("play.addFadeText(text_pay_r50, 310, 125, " + std::to_string(nDepth)).c_str()));
    EXPECT_FALSE(pCow->wantsClicks());
    EXPECT_EQ(Cow::ST_GET_UP, pCow->getState());
    EXPECT_FALSE(m_pScene->hasCorridorReservation(pCow.get(), Scene::CORRIDOR_IN));
    int nSX = 0;
    int nSY = 0;
    pCow->getSpeed(&nSX, &nSY);
    EXPECT_EQ(std::make_pair(240, 150), std::make_pair(nSX, nSY));
    pCow->onClick(310, 160);
    EXPECT_EQ(1, count("play.flyImage")) << "a click while she leaves pays nothing";

    ASSERT_TRUE(runUntilGone(pCow.get()));
    EXPECT_EQ(2, count("play.playSound(14, 400)")) << "and a moo as she sets off";
}

TEST_F(CowTest, SittingOutHerTimeSheLeavesWithoutAReward)
{
    RIR::SmartPtr<SyntheticCow> pCow = new SyntheticCow;
    // A CP_COW_SIT_TIME of 3 seconds ends the sitting without any click; she gets up once her sit
    // time reaches it.
    pCow->setFloat(CP_COW_SIT_TIME, 3.0f);
    bringIn(pCow);
    ASSERT_TRUE(runUntilState(pCow.get(), Cow::ST_GET_UP));
    EXPECT_GE(pCow->getSitTime(), 3.0f);
    // Only once ST_LEAVE is queued does she hold the outward corridor; she leaves with no reward
    // texts, and the two moos are the one at sitting and the one at setting off.
    ASSERT_TRUE(runUntil(pCow.get(), [&] { return pCow->isStateQueued(Character::ST_LEAVE); }));
    EXPECT_TRUE(m_pScene->hasCorridorReservation(pCow.get(), Scene::CORRIDOR_OUT))
        << "up again she shares the way out";
    ASSERT_TRUE(runUntilGone(pCow.get()));
    EXPECT_EQ(0, count("play.flyImage"));
    EXPECT_EQ(0, count("play.addFadeText"));
    EXPECT_EQ(2, count("play.playSound(14, 400)"));
}

TEST_F(CowTest, SheSitsInFrontOfTheShutDoorAndLeavesItShut)
{
    RIR::SmartPtr<AnimSprite> pDoor = addSyntheticDoor(m_pScene.get());
    RIR::SmartPtr<SyntheticCow> pCow = new SyntheticCow;
    bringIn(pCow);
    // Street depth: row depth of square (5, 0) plus 50, which must lie below the door's z-order
    // for the depth checks to mean anything.
    const int nStreetDepth = m_pScene->getRowDepth(5, 0) + 50;
    ASSERT_LT(nStreetDepth, pDoor->getZOrder()) << "the door square lies behind the door";
    // Every frame from the street to the side exit: the door never moves, so nobody hears it
    // and the way across the doorway inside stays open.
    bool bDoorMoved = false;
    int nSittingDepth = 0;
    // Called by runUntil every frame: it notes any frame where the door is not closed and keeps
    // the torso z-order of the last sitting frame.
    const auto watch = [&]
    {
        bDoorMoved = bDoorMoved || m_pScene->getDoorState() != Scene::DOOR_CLOSED;
        if (pCow->getState() == Cow::ST_SITTING)
            nSittingDepth = pCow->getPartSprite(Character::PART_TORSO)->getZOrder();
    };
    ASSERT_TRUE(runUntil(pCow.get(), [&] { return pCow->getSitTime() > 2.0f; }, 4000, watch));
    EXPECT_GT(nSittingDepth, pDoor->getZOrder()) << "drawn in front of the shut door";
    EXPECT_EQ(nSittingDepth, pCow->getDepth());
    // While she sits, square (5, 1) stays linked to (4, 1) and (6, 1).
    EXPECT_TRUE(m_pScene->hasLink(5, 1, 4, 1));
    EXPECT_TRUE(m_pScene->hasLink(5, 1, 6, 1));

    // Three clicks expel her here, as in the first cow test.
    pCow->onClick(300, 150);
    pCow->onClick(300, 150);
    pCow->onClick(300, 150);
    // Up and off along the street.
    ASSERT_TRUE(runUntil(pCow.get(), [&] { return (int)pCow->getX() != 400; }, 4000, watch));
    // The run above stops once her x is no longer 400, the doorway's x.
    EXPECT_EQ(nStreetDepth, pCow->getDepth()) << "off the doorway she is behind the wall again";
    ASSERT_TRUE(
        runUntil(pCow.get(), [&] { return count("play.removeCharacter") > 0; }, 4000, watch));
    EXPECT_FALSE(bDoorMoved);
    // Neither door sound, 16 nor 17, plays, and the reward is paid exactly once.
    EXPECT_EQ(0, count("play.playSound(16,"));
    EXPECT_EQ(0, count("play.playSound(17,"));
    EXPECT_EQ(1, count("play.flyImage(text_rew_bucks"));
}

TEST_F(CowTest, ACowThatDoesNotSitTurnsRoundAtTheDoor)
{
    RIR::SmartPtr<SyntheticCow> pCow = new SyntheticCow;
    // With CP_DO_SIT false she never sits: no feature tip, no clicks taken, and only the moo on
    // setting off.
    pCow->setBool(CP_DO_SIT, false);
    bringIn(pCow);
    ASSERT_TRUE(runUntilGone(pCow.get()));
    EXPECT_EQ(0, count("play.showFeatureTip"));
    EXPECT_EQ(1, count("play.playSound(14, 400)")) << "only as she sets off";
    EXPECT_FALSE(pCow->wantsClicks());
}

TEST_F(SheriffTest, TheSheriffPinsUpTheNextPosterOnArrivalAndLeaves)
{
    RIR::SmartPtr<SyntheticSheriff> pSheriff = bringIn(RIR::SmartPtr<SyntheticSheriff>(new SyntheticSheriff));
    int nPX = 0;
    int nPY = 0;
    // Pixel where the sheriff must stand at the poster; his final position is compared with it.
    m_pScene->getPosterStandPixel(&nPX, &nPY);
    ASSERT_TRUE(runUntilState(pSheriff.get(), Sheriff::ST_TO_POSTER));
    ASSERT_TRUE(runUntil(pSheriff.get(), [&] { return pSheriff->getState() == Sheriff::ST_AT_POSTER; }));
    EXPECT_EQ(0, count("play.newWantedPoster")) << "not before he reaches the poster";
    // Reaching ST_AT_POSTER pins nothing yet; the next update calls newWantedPoster once.
    pSheriff->update(DT);
    EXPECT_EQ(1, count("play.newWantedPoster"));
    EXPECT_EQ(std::make_pair(nPX, nPY), std::make_pair((int)pSheriff->getX(), (int)pSheriff->getY()));
    EXPECT_EQ(2, pSheriff->getDirection()) << "facing the wall";

    // Another leaver holds the way out: he waits in "stand_" and tries again.
    RIR::SmartPtr<WalkingObject> pOther = new WalkingObject;
    // A second walker holding the inward corridor, with the flag true, keeps the way out blocked,
    // so the sheriff waits in a waiting state until it is released.
    ASSERT_TRUE(m_pScene->reserveCorridor(pOther, Scene::CORRIDOR_IN, true));
    ASSERT_TRUE(runUntil(pSheriff.get(), [&] { return pSheriff->isWaitingToLeave(); }));
    EXPECT_EQ(1, pSheriff->getDirection()) << "at x 560 he turns left, to the room";
    EXPECT_TRUE(pSheriff->inWaitingState());
    m_pScene->unreserveCorridor(pOther, Scene::CORRIDOR_IN);
    // After the release he leaves, and the poster is still pinned only once.
    ASSERT_TRUE(runUntilGone(pSheriff.get()));
    EXPECT_EQ(1, count("play.newWantedPoster"));
    EXPECT_FALSE(pSheriff->isWaitingToLeave());
}
