// Roads through the shell's screens on the headless application, played with the mouse and the
// keys as a player plays them: a timed game that ranks and its high scores, left for the main
// menu, then a story started from the menu and lost ("Save and quit" and the lost-game scene),
// or a story loaded from the slot screen and lost, or the story viewer. Whatever screens were
// open before, each road ends on the screen the story was started from, with nothing left on
// the stack under it: no timed-game screen or high-score screen stays behind unseen.
#include "storyfixture.h"

#include "shell/highscoredlg.h"
#include "shell/interlevelmode.h"
#include "shell/newgamedlg.h"
#include "shell/playerio.h"
#include "shell/savegameio.h"
#include "shell/storymanager.h"
#include "shell/storymodedlg.h"
#include "shell/timeattackdlg.h"

#include "app/keycodes.h"
#include "ui/button.h"

#include <string>
#include <typeinfo>

namespace
{

class ScreenRoadTest : public StoryTest
{
protected:
    ScreenRoadTest()
    {
        addScreenContent(m_fx);
        addScenePictures();
        // The lost-game scene's picture and the story viewer's buttons.
        for (const char* pszName : {"h10_b", "boton1", "boton1_high", "boton1_disabled",
                                    "text_previous", "text_stop", "text_next", "text_playstory"})
            m_fx.addPicture(pszName, 48, 48, 0x907050FF);
        StoryManager::setSceneMaker(nullptr);
    }
    ~ScreenRoadTest() override { StoryManager::setSceneMaker(nullptr); }

    // The stack from the top down, one class name a mode, for the messages.
    std::string stack() const
    {
        std::string s;
        for (int i = 0; i < m_pApp->getModeCount(); ++i)
            s += std::string(i ? " " : "") + typeid(*m_pApp->getMode(i)).name();
        return s;
    }

    // A click in the middle of the control, through the application's mouse input.
    void click(Control* pControl)
    {
        ASSERT_NE(nullptr, pControl);
        const Rect r = pControl->getBounds();
        const int nX = (r.left + r.right) / 2;
        const int nY = (r.top + r.bottom) / 2;
        m_pApp->dispatchMouseMove(nX, nY, true);
        m_pApp->dispatchMouseDown(1, nX, nY);
        m_pApp->dispatchMouseUp(1, nX, nY);
        frames(1);
    }

    // The button of the top mode whose caption is the key.
    Button* button(const char* pszCaption)
    {
        RIR::List<RIR::SmartPtr<Sprite>> lControls = m_pApp->getTopMode()->getControls();
        for (int i = 0; i < lControls.getLength(); ++i)
        {
            Button* pButton = dynamic_cast<Button*>(lControls.get(i).get());
            if (pButton && pButton->getText() == pszCaption)
                return pButton;
        }
        ADD_FAILURE() << "no button \"" << pszCaption << "\" on " << stack();
        return nullptr;
    }

    // "back" clicked, or Escape.
    void back(bool bKey)
    {
        if (bKey)
        {
            m_pApp->dispatchKeyDown(KEY_ESCAPE, 0);
            frames(1);
        }
        else
            click(button("back"));
    }

    void menuButton(int nIndex)
    {
        frames(30); // the menu's input lock runs out
        ASSERT_NE(nullptr, top<MenuFrame>()) << stack();
        click(top<MenuFrame>()->getMainButtons().get(nIndex).get());
    }

    // From the menu: a timed game whose score ranks, its high scores, then back to the menu.
    void playRankedTimedGame(int nCash, bool bBrowseFirst, bool bKeys)
    {
        ASSERT_NO_FATAL_FAILURE(menuButton(2));
        ASSERT_NE(nullptr, top<TimeAttackDlg>()) << stack();
        if (bBrowseFirst)
        {
            click(button("highscores"));
            ASSERT_NE(nullptr, top<HighScoreDlg>()) << stack();
            back(bKeys);
            ASSERT_NE(nullptr, top<TimeAttackDlg>()) << stack();
        }
        GameResults result;
        result.nGameType = GT_TIMED;
        result.nCash = nCash;
        m_levels.queueResult(result);
        click(button("play"));
        frames(2);
        HighScoreDlg* pScores = top<HighScoreDlg>();
        ASSERT_NE(nullptr, pScores) << stack();
        ASSERT_FALSE(pScores->areTabsShown());
        back(bKeys);
        ASSERT_NE(nullptr, top<TimeAttackDlg>()) << stack();
        back(bKeys);
        ASSERT_EQ(1, m_pApp->getModeCount()) << stack();
    }

    // Through the story's scenes and days until the lost-game scene stands on top: day 0 won,
    // then the day lost with "Save and quit" (no try again). The days take the results queued
    // before the story started.
    void loseStory()
    {
        for (int nScene = 0; nScene < 2 && top<InterLevelMode>(); ++nScene)
        {
            ASSERT_GE(top<InterLevelMode>()->getEntry(), 0);
            m_pApp->dispatchKeyDown(KEY_ESCAPE, 0); // the chapter scene, the newspaper
            frames(3);
        }
        ASSERT_NE(nullptr, top<InterLevelMode>()) << stack();
        ASSERT_EQ(InterLevelMode::ILE_LOST, top<InterLevelMode>()->getEntry());
        ASSERT_EQ(2u, m_levels.started().size() - m_nDaysBefore);
    }

    size_t m_nDaysBefore = 0;
};

} // namespace

TEST_F(ScreenRoadTest, ALostStoryAfterATimedGameReturnsToTheMenuAlone)
{
    start();
    renamePlayer(0, "Dolly");
    selectPlayer(0);
    m_pApp->setSetting("TimedTime", "1");
    m_pApp->setSetting("TimedScene", "8");
    m_pApp->setSetting("ShowStoryModeWarning", "FALSE");

    struct Road
    {
        bool bBrowseFirst; // the high scores browsed before the game
        bool bKeys;        // Escape for every "back"
        bool bClickScene;  // the lost-game scene cut short by a click, not by Escape
    };
    const Road aRoads[] = {{false, false, false}, {false, true, true}, {true, false, true},
                           {true, true, false}};
    int nCash = 1000;
    for (const Road& road : aRoads)
    {
        SCOPED_TRACE(testing::Message() << "browse " << road.bBrowseFirst << ", keys "
                                        << road.bKeys << ", click " << road.bClickScene);
        ASSERT_NO_FATAL_FAILURE(playRankedTimedGame(nCash += 100, road.bBrowseFirst, road.bKeys));

        // No story yet: the story button opens the new-game dialog; "play" starts it.
        clearSaveSlot(0);
        ASSERT_NO_FATAL_FAILURE(menuButton(0));
        ASSERT_NE(nullptr, top<NewGameDlg>()) << stack();
        m_nDaysBefore = m_levels.started().size();
        m_levels.queueResult(won(300, 0));
        m_levels.queueResult(lost(false));
        click(button("play"));
        ASSERT_NO_FATAL_FAILURE(loseStory());

        if (road.bClickScene)
        {
            m_pApp->dispatchMouseDown(1, 400, 300);
            m_pApp->dispatchMouseUp(1, 400, 300);
        }
        else
            m_pApp->dispatchKeyDown(KEY_ESCAPE, 0);
        frames(3);
        EXPECT_EQ(1, m_pApp->getModeCount()) << stack();
        ASSERT_NE(nullptr, top<MenuFrame>()) << stack();
        EXPECT_EQ("1 0 1 300", slot(0));
    }
}

TEST_F(ScreenRoadTest, ALoadedStoryAndTheViewerAfterATimedGameReturnToTheSlotScreen)
{
    start();
    renamePlayer(0, "Dolly");
    selectPlayer(0);
    m_pApp->setSetting("ShowStoryModeWarning", "FALSE");
    ASSERT_NO_FATAL_FAILURE(playRankedTimedGame(900, false, false));

    // A story at day 1 in slot 0: the story button opens the slot screen.
    setSlot(0, "1 0 1 300");
    ASSERT_NO_FATAL_FAILURE(menuButton(0));
    StoryModeDlg* pSlots = top<StoryModeDlg>();
    ASSERT_NE(nullptr, pSlots) << stack();

    // The viewer, stopped: the slot screen again.
    click(button("viewstory"));
    ASSERT_NE(nullptr, top<InterLevelMode>()) << stack();
    m_pApp->dispatchKeyDown(KEY_ESCAPE, 0);
    frames(2);
    EXPECT_EQ(pSlots, m_pApp->getTopMode()) << stack();
    EXPECT_EQ(2, m_pApp->getModeCount()) << stack();

    // Loaded and lost: the day starts at once; the lost-game scene leads back to the slots.
    m_levels.queueResult(lost(false));
    m_nDaysBefore = m_levels.started().size();
    click(button("load"));
    frames(2);
    ASSERT_NE(nullptr, top<InterLevelMode>()) << stack();
    EXPECT_EQ(InterLevelMode::ILE_LOST, top<InterLevelMode>()->getEntry());
    EXPECT_EQ(1u, m_levels.started().size() - m_nDaysBefore);
    m_pApp->dispatchKeyDown(KEY_ESCAPE, 0);
    frames(3);
    EXPECT_EQ(pSlots, m_pApp->getTopMode()) << stack();
    EXPECT_EQ(2, m_pApp->getModeCount()) << stack();
    back(false);
    EXPECT_EQ(1, m_pApp->getModeCount()) << stack();
    EXPECT_NE(nullptr, top<MenuFrame>()) << stack();
}
