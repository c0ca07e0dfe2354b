// Fixture of the story's tests: the headless application with the main menu at the bottom, the
// pictures and texts of the story's screens and of the credits, a scripted level factory and the
// stand-in scenes, with helpers to read and write the current player's save slots.
#ifndef DBD_TESTS_SHELL_STORYFIXTURE_H
#define DBD_TESTS_SHELL_STORYFIXTURE_H

#include "shell/kit/fakelevel.h"
#include "shell/kit/fakescene.h"
#include "shell/kit/screencontent.h"
#include "shell/kit/shellapp.h"

#include "level/gameresults.h"
#include "level/gametype.h"
#include "shell/chapterscripts.h"
#include "shell/gamescreens.h"
#include "shell/menuframe.h"


#include <gtest/gtest.h>

#include <string>

// Each test gets a new fixture; the constructor only adds content and swaps the menu screens, and
// m_pApp stays null until start is called.
class StoryTest : public ::testing::Test
{
protected:
    StoryTest()
    {
        // The menu and credits pictures all share one size, 60x20, and one colour.
        for (const char* pszName :
             {"ui_tabla", "logo", "menuleft", "carteles", "btn_storymode_normal",
              "btn_storymode_highlight", "btn_campaign_normal", "btn_campaign_highlight",
              "btn_timed_normal", "btn_timed_highlight", "text_c_storymode", "separator",
              "shortsep", "check_on", "check_off",
              // the credits
              "tapa", "cred_design", "cred_programming", "cred_graphics", "cred_musicsound",
              "cred_testers", "cred_cast", "spacer60x1", "p_dolly", "p_hank", "p_ladron",
              "p_sheriff", "p_mariachi", "p_perro", "p_funebre", "p_pianista", "p_pinkie",
              "cred_ack"})
            m_fx.addPicture(pszName, 60, 20, 0x806040FF);
        // Four music files, e.g. "st_main.ogg", each holding the text "music".
        for (const char* pszMusic : {"st_main", "st_end_start", "st_end_loop", "st_end_end"})
            m_fx.addFile(std::string(pszMusic) + ".ogg", "music");
        addPlainTheme(m_fx);
        const char* const aTexts[][2] = {{"EmptySavegame", "Empty"},
                                         {"SGLevel", "Day"},
                                         {"SGDiff0", "E"},
                                         {"SGDiff1", "M"},
                                         {"SGDiff2", "H"},
                                         {"SGTime0", "3m"},
                                         {"SGTime1", "10m"},
                                         {"StoryOverFmt", "Over $%d (%s/%s)"},
                                         {"ConfirmOverwriteSavegame", "Overwrite?"},
                                         {"ConfirmDeleteSavegame", "Delete?"},
                                         {"NewStoryDlgTitle", "New story"},
                                         {"DiffEasy", "Easy"},
                                         {"DiffMedium", "Medium"},
                                         {"DiffHard", "Hard"},
                                         {"TimeAttack3Min", "3 min"},
                                         {"TimeAttack10Min", "10 min"},
                                         {"WelcomePlayer", "Howdy, %s!"},
                                         {"CredVerFmt", "Version %d.%d.%d"}};
        for (const auto& text : aTexts)
            m_fx.addText(text[0], text[1]);
        // Ten chapter names, "ChapterName0" to "ChapterName9", with texts "Ch0" to "Ch9".
        for (int i = 0; i <= 9; ++i)
            m_fx.addText("ChapterName" + std::to_string(i), "Ch" + std::to_string(i));
        // The menu screens are static on MenuFrame; the ones in place are kept so the destructor
        // can put them back, or the game's screens would stay set for later tests in the process.
        m_saved = MenuFrame::getScreens();
        MenuFrame::setScreens(gameMenuScreens());
    }
    ~StoryTest() override
    {
        // The application is stopped first, while the game's screens are still set, and only then
        // are the screens restored.
        m_fx.stop();
        MenuFrame::setScreens(m_saved);
    }

    // The pictures, music and theme parts the real scenes (InterLevelMode) use.
    void addScenePictures()
    {
        for (const char* pszName : {"black200x200", "storyback", "white200x200"})
            m_fx.addPicture(pszName, 200, 200, 0x302010FF);
        m_fx.addPicture("epitaph", 800, 600, 0xE8D8B0FF);
        m_fx.addPicture("epitaph_ads", 593, 112, 0x40302080);
        m_fx.addPicture("youarehere", 40, 30, 0xC02020FF);
        // Every picture named by the steps of chapter scripts 0 to 9 is added at 60x40, once per
        // step that names it.
        for (int n = 0; n <= 9; ++n)
        {
            int nCount = 0;
            const ChapterStep* pSteps = getChapterScript(n, &nCount);
            for (int i = 0; i < nCount; ++i)
                m_fx.addPicture(pSteps[i].pszImage, 60, 40, 0x907050FF);
        }
        for (const char* pszMusic : {"st_hist", "news"})
            m_fx.addFile(std::string(pszMusic) + ".ogg", "music");
    }

    // The application with the main menu (whose input lock has run out), the level factory
    // installed and a current player.
    ShellApp* start()
    {
        m_pApp = m_fx.startMenu();
        // The factory is set right after startMenu, before the frames run, so any level the story
        // makes comes from m_levels.
        m_pApp->setLevelFactory(&m_levels);
        // 30 frames of 0.02 s are 0.6 s of game time.
        frames(30);
        return m_pApp;
    }

    void frames(int n)
    {
        for (int i = 0; i < n; ++i)
            m_pApp->updateModes(0.02f);
    }

    // Null when the top mode is not a T.
    template <class T> T* top() { return dynamic_cast<T*>(m_pApp->getTopMode()); }

    std::string slotKey(int nSlot) const
    {
        // With the setting PlayerUID "7", slot 2 has the key "Savegame_7_2", so every slot helper
        // works on the current player's slots only.
        return "Savegame_" + std::string(m_pApp->getSetting("PlayerUID").c_str()) + "_" +
               std::to_string(nSlot);
    }
    void setSlot(int nSlot, const std::string& sValue)
    {
        m_pApp->setSetting(slotKey(nSlot).c_str(), sValue.c_str());
    }
    std::string slot(int nSlot) const { return m_pApp->getSetting(slotKey(nSlot).c_str()).c_str(); }
    // The slot as saved in the settings file.
    std::string savedSlot(int nSlot) const
    {
        // Reads the settings file rather than the application, so it can differ from slot; a key
        // absent from the file gives "".
        const auto saved = m_fx.savedSettings();
        const auto it = saved.find(slotKey(nSlot));
        return it == saved.end() ? std::string() : it->second;
    }
    std::string setting(const char* pszKey) const { return m_pApp->getSetting(pszKey).c_str(); }

    // A won story game with the given cash and time bonus; every other field keeps the default of
    // GameResults.
    static GameResults won(int nCash, int nBonus)
    {
        GameResults r;
        r.nGameType = GT_STORY;
        r.bWon = true;
        r.nCash = nCash;
        r.nTimeBonus = nBonus;
        return r;
    }
    // A lost story game with 120 cash; bWon is left at the default of GameResults.
    static GameResults lost(bool bTryAgain)
    {
        GameResults r;
        r.nGameType = GT_STORY;
        r.nCash = 120;
        r.bTryAgain = bTryAgain;
        return r;
    }
    // An aborted story game with 300 cash.
    static GameResults aborted()
    {
        GameResults r;
        r.nGameType = GT_STORY;
        r.bAborted = true;
        r.nCash = 300;
        return r;
    }

    // Members are destroyed in reverse order, after the destructor body, so m_levels and m_fx
    // outlive the stop of the application.
    ShellAppFixture m_fx;
    ShellApp* m_pApp = nullptr;
    FakeLevelFactory m_levels;
    FakeSceneMaker m_scenes;
    MenuScreens m_saved;
};

#endif
