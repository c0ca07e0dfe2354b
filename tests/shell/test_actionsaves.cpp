// What the player does on the profile and timed-game screens is in the settings file the moment
// it is done, not at the exit: a player made, renamed or deleted, the first player the menu makes,
// a timed day's score entering the table and the name typed after the first timed day. The file
// is read back while the game still runs. A save that fails there is told on the screen as every
// failed save is (the message over the screen at the end of the frame), and the store keeps the
// change for the next save.
#include "shell/kit/fakelevel.h"
#include "shell/kit/screencontent.h"
#include "shell/kit/shellapp.h"

#include "shell/editnamedlg.h"
#include "shell/playerdlg.h"
#include "shell/playerio.h"
#include "shell/savenotice.h"
#include "shell/timeattackdlg.h"

#include "level/gameresults.h"
#include "level/gametype.h"

#include "app/keycodes.h"
#include "ui/dlgyesno.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace
{

typedef std::map<std::string, std::string> Pairs;

// One application on the screens' content with players A, B and C (ids "IDA".. "IDC", A current
// and with an automatic name), saved; the stand-in level for timed days.
class Stage
{
public:
    Stage()
    {
        addScreenContent(m_fx);
        m_fx.addText("SaveFailed", "The game could not be saved!");
        m_pApp = m_fx.start(FirstModes{});
        m_pApp->setLevelFactory(&m_levels);
        PlayerList players;
        const char* const aNames[] = {"A", "B", "C"};
        for (int i = 0; i < 3; ++i)
        {
            players.sName[i] = aNames[i];
            players.uid[i] = RIR::String("ID") + aNames[i];
        }
        players.defaultName[0] = true;
        savePlayerList(players);
        selectPlayer(0);
        m_pApp->setSetting("TimedTime", "0");
        m_pApp->setSetting("TimedDifficulty", "1");
        m_pApp->saveSettings();
    }
    ~Stage() { m_pApp->setLevelFactory(nullptr); }

    PlayerDlg* openPlayers()
    {
        PlayerDlg* pDlg = new PlayerDlg(nullptr);
        m_pApp->pushMode(pDlg);
        m_pApp->updateModes(0.02f);
        return pDlg;
    }

    TimeAttackDlg* openTimed()
    {
        TimeAttackDlg* pDlg = new TimeAttackDlg(nullptr);
        m_pApp->pushMode(pDlg);
        m_pApp->updateModes(0.02f);
        return pDlg;
    }

    // A timed day ending with this cash, taken by the screen.
    void playTimed(TimeAttackDlg* pDlg, int nCash)
    {
        GameResults result;
        result.nGameType = GT_TIMED;
        result.nCash = nCash;
        m_levels.queueResult(result);
        pDlg->onCallback(TimeAttackDlg::ID_PLAY, 0);
        for (int i = 0; i < 3; ++i)
            m_pApp->updateModes(0.02f);
    }

    // Types the name into the name entry on top and confirms it.
    void enterName(const std::string& sName)
    {
        EditNameDlg* pEntry = dynamic_cast<EditNameDlg*>(m_pApp->getTopMode());
        ASSERT_NE(nullptr, pEntry);
        m_pApp->updateModes(0.02f);
        for (int i = 0; i < 20; ++i)
            m_pApp->dispatchKeyDown(8, 0);
        for (char c : sName)
            m_pApp->dispatchChar((unsigned char)c);
        m_pApp->dispatchKeyDown(KEY_RETURN, 0);
        m_pApp->updateModes(0.02f);
    }

    // Answers yes to the question on top, for pDlg's command.
    void answerYes(GameMode* pDlg, int nYesId)
    {
        ASSERT_NE(nullptr, dynamic_cast<DlgYesNo*>(m_pApp->getTopMode()));
        m_pApp->getTopMode()->endMode();
        m_pApp->updateModes(0.02f);
        pDlg->onCallback(nYesId, 0);
    }

    // Every save from now on fails: a folder takes the settings file's place.
    void blockSaves()
    {
        const std::string sConfig = m_fx.m_folder.at("dbdconfig.dat");
        std::filesystem::remove(sConfig);
        std::filesystem::create_directory(sConfig);
    }

    // One frame of the main loop: what was queued for the frame's end is pushed.
    void frame()
    {
        int nLast = m_pApp->getTicks();
        int nNext = nLast;
        m_pApp->stepFrame(&nLast, &nNext, false);
    }

    ShellAppFixture m_fx;
    ShellApp* m_pApp = nullptr;
    FakeLevelFactory m_levels;
};

struct Action
{
    const char* pszName;
    std::function<void(Stage&)> act;
    Pairs want; // pairs the file (or, once saves fail, the store) holds right after
};

const std::vector<Action>& actions()
{
    static const std::vector<Action> s_lActions = {
        {"a player made on the profile screen",
         [](Stage& s)
         {
             PlayerDlg* pDlg = s.openPlayers();
             pDlg->onCallback(PlayerDlg::ID_FIRST_SLOT + 3, 0);
             pDlg->onCallback(PlayerDlg::ID_NEW, 0);
             s.enterName("Wilma");
         },
         {{"SavedPlayerName_0", "A"}, {"SavedPlayerName_3", "Wilma"}, {"PlayerName", "Wilma"}}},
        {"a player renamed",
         [](Stage& s)
         {
             PlayerDlg* pDlg = s.openPlayers();
             pDlg->onCallback(PlayerDlg::ID_FIRST_SLOT + 1, 0);
             pDlg->onCallback(PlayerDlg::ID_RENAME, 0);
             s.enterName("Bea");
         },
         {{"SavedPlayerName_1", "Bea"}, {"SavedPlayerUID_1", "IDB"}}},
        {"a player deleted",
         [](Stage& s)
         {
             PlayerDlg* pDlg = s.openPlayers();
             pDlg->onCallback(PlayerDlg::ID_FIRST_SLOT + 1, 0);
             pDlg->onCallback(PlayerDlg::ID_DELETE, 0);
             s.answerYes(pDlg, PlayerDlg::ID_DELETE_CONFIRMED);
         },
         {{"SavedPlayerName_1", "C"}, {"SavedPlayerUID_1", "IDC"}, {"SavedPlayerName_2", ""}}},
        {"a timed day's score entering the table, after the name entry",
         [](Stage& s)
         {
             TimeAttackDlg* pDlg = s.openTimed();
             s.playTimed(pDlg, 1190);
             s.enterName("Dolly");
         },
         {{"CachedHighScore_0_0_1_0_Score", "1190"},
          {"CachedHighScore_0_0_1_0_Name", "Dolly"},
          {"SavedPlayerName_0", "Dolly"},
          {"SavedPlayerNameDefault_0", "FALSE"}}},
        {"a timed day's score entering the table, a named player",
         [](Stage& s)
         {
             renamePlayer(0, "Ann");
             selectPlayer(0);
             TimeAttackDlg* pDlg = s.openTimed();
             s.playTimed(pDlg, 830);
         },
         {{"CachedHighScore_0_0_1_0_Score", "830"}, {"CachedHighScore_0_0_1_0_Name", "Ann"}}},
        {"the name typed after a timed day that did not rank",
         [](Stage& s)
         {
             TimeAttackDlg* pDlg = s.openTimed();
             s.playTimed(pDlg, 0);
             s.enterName("Dolly");
         },
         {{"SavedPlayerName_0", "Dolly"}, {"SavedPlayerNameDefault_0", "FALSE"}}},
    };
    return s_lActions;
}

// The pairs of want that differ in have, as "key=have (want value)".
std::string differences(const Pairs& have, const Pairs& want)
{
    std::string sOut;
    for (const auto& pair : want)
    {
        const auto it = have.find(pair.first);
        const std::string sHave = it == have.end() ? std::string("(none)") : it->second;
        if (sHave != pair.second)
            sOut += pair.first + "=" + sHave + " (want " + pair.second + ") ";
    }
    return sOut;
}

Pairs storeOf(ShellApp* pApp, const Pairs& want)
{
    Pairs have;
    for (const auto& pair : want)
        have[pair.first] = pApp->getSetting(pair.first.c_str()).c_str();
    return have;
}

} // namespace

// The file read back while the game runs holds the change; no message is shown.
TEST(ActionSaves, EachChangeIsInTheFileAtOnce)
{
    for (const Action& a : actions())
    {
        SCOPED_TRACE(a.pszName);
        Stage stage;
        ASSERT_NE("", differences(stage.m_fx.savedSettings(), a.want)) << "already saved";
        a.act(stage);
        EXPECT_EQ("", differences(stage.m_fx.savedSettings(), a.want));
        stage.frame();
        EXPECT_FALSE(stage.m_pApp->isSaveNoticePending());
        EXPECT_EQ(nullptr, dynamic_cast<SaveFailedDlg*>(stage.m_pApp->getTopMode()));
    }
}

// Where the save fails, the player reads why on the screen right after the change; the store
// keeps it, and the next save that can writes it.
TEST(ActionSaves, AFailedSaveIsShownOnTheScreen)
{
    for (const Action& a : actions())
    {
        SCOPED_TRACE(a.pszName);
        Stage stage;
        stage.blockSaves();
        testing::internal::CaptureStderr();
        a.act(stage);
        const std::string sError = testing::internal::GetCapturedStderr();
        EXPECT_NE(std::string::npos, sError.find("dbd: the game could not be saved: ")) << sError;
        EXPECT_TRUE(stage.m_pApp->isSaveNoticePending());
        stage.frame();
        SaveFailedDlg* pMessage = dynamic_cast<SaveFailedDlg*>(stage.m_pApp->getTopMode());
        ASSERT_NE(nullptr, pMessage);
        EXPECT_TRUE(
            showsLabelText(pMessage, ("The game could not be saved!\ncan't replace " +
                                      stage.m_fx.m_folder.at("dbdconfig.dat") + " (Is a directory)")
                                         .c_str()));
        EXPECT_EQ("", differences(storeOf(stage.m_pApp, a.want), a.want));

        std::filesystem::remove(stage.m_fx.m_folder.at("dbdconfig.dat"));
        EXPECT_TRUE(stage.m_pApp->saveSettings());
        EXPECT_EQ("", differences(stage.m_fx.savedSettings(), a.want));
    }
}
