// The main menu: the input lock after each activation, the commands and their openers, the
// warning before a timed game, the quit command through the application's quit path, the
// default player and the welcome line.
#include "shell/kit/screencontent.h"
#include "shell/kit/shellapp.h"

#include "shell/gamescreens.h"
#include "shell/menuframe.h"
#include "shell/playerdlg.h"
#include "shell/timeattackdlg.h"

#include "ui/button.h"
#include "ui/dlgyesno.h"

#include "rir2/exception.h"
#include "rir2/list_impl.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{

// Collects one name for each screen the menu opened through the openers a test installs, in call
// order; the fixture clears it, so each test starts from an empty list.
std::vector<std::string> g_opened;

// A game mode that only logs its name when it is built, so a test sees which opener the menu
// called and with which arguments.
struct Marker : public GameMode
{
    explicit Marker(const std::string& sName) { g_opened.push_back(sName); }
};

class MenuTest : public ::testing::Test
{
protected:
    // Registers the pictures and texts the menu reads, so they must all be in place before
    // startMenu runs.
    MenuTest()
    {
        g_opened.clear();
        for (const char* pszName : {"ui_tabla", "logo", "menuleft", "carteles", "btn_storymode_normal",
                                    "btn_storymode_highlight", "btn_campaign_normal",
                                    "btn_campaign_highlight", "btn_timed_normal",
                                    "btn_timed_highlight"})
            m_fx.addPicture(pszName, 60, 40, 0x80604080);
        // Plain buttons for the menu and a frame for its questions.
        addPlainTheme(m_fx);
        // The "%s" takes the player name, which gives the "Howdy, <name>!" line the welcome tests
        // compare.
        m_fx.addText("WelcomePlayer", "Howdy, %s!");
        // Used as the first player's name when the menu makes the default player on a first start.
        m_fx.addText("DefaultPlayerName", "Stranger");
        m_fx.addText("QueryExit_0", "Leave?");
        // The openers are held statically by MenuFrame, so the destructor puts the saved ones
        // back; otherwise one test's openers would carry over into the next test.
        m_saved = MenuFrame::getScreens();
    }
    ~MenuTest() override { MenuFrame::setScreens(m_saved); }

    // Tests that install openers call setScreens before this, because the button states checked
    // right after start already depend on them.
    MenuFrame* startMenu()
    {
        m_pApp = m_fx.startMenu();
        return MenuFrame::instance();
    }

    ShellAppFixture m_fx;
    ShellApp* m_pApp = nullptr;
    MenuScreens m_saved;
};

} // namespace

// Passing needs INPUT_LOCK_SECONDS above 0.3 and at most 0.6. A command is ignored after one 0.3 s
// update and accepted after the second.
TEST_F(MenuTest, CommandsWaitForTheLockAndTheWarningIsAskedUntilAnsweredYes)
{
    MenuScreens screens;
    screens.pfnTimeAttackDlg = [](MenuFrame*) -> GameMode* { return new Marker("timed"); };
    screens.pfnYesNo = [](MenuFrame*, const char* pszKey, int nYes, int nNo) -> GameMode* {
        return new Marker(std::string("ask ") + pszKey + " " + std::to_string(nYes) + " " +
                          std::to_string(nNo));
    };
    MenuFrame::setScreens(screens);
    MenuFrame* pMenu = startMenu();
    ASSERT_NE(nullptr, pMenu);
    EXPECT_FLOAT_EQ(MenuFrame::INPUT_LOCK_SECONDS, pMenu->getInputLock());

    // Right after start the full lock is still running, so the command is dropped and opens
    // nothing.
    pMenu->onCallback(MC_TIMED, 0); // locked
    EXPECT_TRUE(g_opened.empty());
    m_pApp->updateModes(0.3f);
    pMenu->onCallback(MC_TIMED, 0);
    EXPECT_TRUE(g_opened.empty());
    m_pApp->updateModes(0.3f);
    pMenu->onCallback(MC_TIMED, 0);
    // The lock has run out, so the menu asks first. The logged line carries the question key, the
    // yes command 10 and -1 for no.
    EXPECT_EQ((std::vector<std::string>{"ask PlayStoryWarning 10 -1"}), g_opened);

    // The yes answer passes the lock; from then on no warning.
    m_pApp->getTopMode()->endMode();
    // Ending the question starts the lock again, yet the confirmed command below still opens the
    // timed screen.
    EXPECT_GT(pMenu->getInputLock(), 0.0f);
    pMenu->onCallback(MC_TIMED_CONFIRMED, 0);
    EXPECT_EQ("timed", g_opened.back());
    // A yes answer stores "FALSE" here, and that is what lets the later MC_TIMED skip the
    // question.
    EXPECT_EQ("FALSE", m_pApp->getSetting("ShowStoryModeWarning"));
    m_pApp->getTopMode()->endMode();
    // Ending the timed screen relocks the menu, so a full 0.6 s passes before the next command.
    m_pApp->updateModes(0.6f);
    pMenu->onCallback(MC_TIMED, 0);
    EXPECT_EQ("timed", g_opened.back());
    // The three entries are the question, the timed screen from the yes answer and the timed
    // screen opened directly.
    EXPECT_EQ(3u, g_opened.size());
}

// Only the timed and yes/no openers are installed here. Story, campaign and player change have
// none, so their buttons start disabled and their commands open nothing.
TEST_F(MenuTest, UnavailableScreensLeaveTheirButtonsDisabled)
{
    MenuScreens screens;
    screens.pfnTimeAttackDlg = [](MenuFrame*) -> GameMode* { return new Marker("timed"); };
    screens.pfnYesNo = [](MenuFrame*, const char*, int, int) -> GameMode* {
        return new Marker("ask");
    };
    MenuFrame::setScreens(screens);
    MenuFrame* pMenu = startMenu();
    const auto& buttons = pMenu->getMainButtons();
    ASSERT_EQ(3, buttons.getLength());
    EXPECT_FALSE(buttons.get(0)->isEnabled()); // story
    EXPECT_FALSE(buttons.get(1)->isEnabled()); // campaign
    EXPECT_TRUE(buttons.get(2)->isEnabled());  // timed
    // Waiting out the lock first means any empty result comes from the missing openers, not from
    // the lock.
    m_pApp->updateModes(0.6f);
    pMenu->onCallback(MC_STORY, 0);
    pMenu->onCallback(MC_CAMPAIGN, 0);
    pMenu->onCallback(MC_CHANGE_PLAYER, 0);
    EXPECT_TRUE(g_opened.empty());
}

// No settings file is written first, so the menu must make a player, flag its name as the default
// and store it.
TEST_F(MenuTest, FirstStartMakesTheDefaultPlayerAndWelcomesIt)
{
    MenuFrame* pMenu = startMenu();
    const std::string sName = m_pApp->getSetting("PlayerName").c_str();
    EXPECT_FALSE(sName.empty());
    EXPECT_EQ("Howdy, " + sName + "!", std::string(pMenu->getWelcomeText().c_str()));
    EXPECT_EQ("TRUE", m_pApp->getSetting("SavedPlayerNameDefault_0"));
    // In the file at once: a game killed at the menu keeps its player.
    auto saved = m_fx.savedSettings();
    // The values are read back from the settings file, not from memory, so the player survives a
    // game that ends at the menu.
    EXPECT_EQ(sName, saved["SavedPlayerName_0"]);
    EXPECT_EQ(m_pApp->getSetting("PlayerUID").c_str(), saved["PlayerUID"]);
    EXPECT_NE("", saved["PlayerUID"]);
}

// The menu shows only the first 16 characters, while the stored setting keeps all 100000.
TEST_F(MenuTest, AHundredThousandCharacterNameStartsTheGameWithItsFirstSixteen)
{
    // A settings file whose current player's name is 100000 characters long: the game starts,
    // the menu welcomes the name cut to what a player can type, and nothing is set aside.
    const std::string sHuge(100000, 'H');
    m_fx.writeSettings({{"PlayerName", sHuge},
                        {"PlayerUID", "IDH"},
                        {"SavedPlayerName_0", sHuge},
                        {"SavedPlayerUID_0", "IDH"}});
    MenuFrame* pMenu = startMenu();
    ASSERT_NE(nullptr, pMenu);
    EXPECT_EQ("Howdy, " + std::string(16, 'H') + "!", std::string(pMenu->getWelcomeText().c_str()));
    EXPECT_EQ(sHuge, std::string(m_pApp->getSetting("PlayerName").c_str()));
    m_pApp->updateModes(0.02f);
    // One update later the menu is still the top mode, so nothing was pushed over it.
    EXPECT_EQ(pMenu, m_pApp->getTopMode());
}

TEST_F(MenuTest, ExitAsksOnceEvenWhenTheWindowIsClosedMeanwhile)
{
    // Turns on a static count of quit questions, and the test turns it off again at its end.
    ShellApp::countQuitQuestions(true);
    MenuFrame* pMenu = startMenu();
    m_pApp->setConfirmQuit(true);
    m_pApp->updateModes(0.6f);
    pMenu->onCallback(MC_EXIT, 0);
    EXPECT_EQ(1, ShellApp::getQuitQuestions());
    // A window close while the question is still open must not add a second question.
    m_pApp->dispatchQuitRequest();
    EXPECT_EQ(1, ShellApp::getQuitQuestions());
    // Once the question closed, the next request asks again.
    m_pApp->endQuitConfirm();
    m_pApp->dispatchQuitRequest();
    EXPECT_EQ(2, ShellApp::getQuitQuestions());
    ShellApp::countQuitQuestions(false);
}

// The openers here build real screens. They are never pushed, so unique_ptr owns and deletes them.
TEST_F(MenuTest, GameOpenersMakeTheProfileAndTimedScreensAndTheQuestion)
{
    const MenuScreens screens = gameMenuScreens();
    ASSERT_NE(nullptr, screens.pfnPlayerDlg);
    ASSERT_NE(nullptr, screens.pfnTimeAttackDlg);
    ASSERT_NE(nullptr, screens.pfnYesNo);
    MenuFrame::setScreens(screens);
    MenuFrame* pMenu = startMenu();
    // With them installed, the timed-game button is available.
    EXPECT_TRUE(pMenu->getMainButtons().get(2)->isEnabled());

    const std::unique_ptr<GameMode> pPlayers(screens.pfnPlayerDlg(pMenu));
    EXPECT_NE(nullptr, dynamic_cast<PlayerDlg*>(pPlayers.get()));
    const std::unique_ptr<GameMode> pTimed(screens.pfnTimeAttackDlg(pMenu));
    EXPECT_NE(nullptr, dynamic_cast<TimeAttackDlg*>(pTimed.get()));
    const std::unique_ptr<GameMode> pAsk(
        screens.pfnYesNo(pMenu, "PlayStoryWarning", MC_TIMED_CONFIRMED, -1));
    EXPECT_NE(nullptr, dynamic_cast<DlgYesNo*>(pAsk.get()));
}
