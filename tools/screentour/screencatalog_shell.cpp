// ScreenCatalog: the shell's screens: the main menu, the profiles, the story's slots, the
// options, the questions, the timed games and the high scores, the credits (screencatalog.h).
#include "screencatalog.h"
#include "screenstage.h"

#include "shell/appstore.h"
#include "shell/dbdapp.h"
#include "shell/dbdgameoptions.h"
#include "shell/dollycreditsmode.h"
#include "shell/editnamedlg.h"
#include "shell/exitconfirmmode.h"
#include "shell/highscoredlg.h"
#include "shell/highscoreio.h"
#include "shell/loadingdlg.h"
#include "shell/menuframe.h"
#include "shell/newgamedlg.h"
#include "shell/playerdlg.h"
#include "shell/savegameio.h"
#include "shell/storymodedlg.h"
#include "shell/timeattackdlg.h"

#include "ui/button.h"
#include "ui/dlgmessage.h"
#include "ui/dlgyesno.h"

#include "rir2/calltrace.h"
#include "rir2/list_impl.h"

#include <cstdlib>

namespace
{

// The seconds a screen is given to settle before it is looked at.
const float SETTLE = 0.5f;
// Seconds the credits run before their first look; every later look comes from the entry's next
// step, three seconds apart.
const float CREDITS_FIRST_SECONDS = 14.0f;

// The menu frame that every shell screen here is pushed over or given as its parent; the stage's
// constructor asserts that it exists.
MenuFrame* menu()
{
    return MenuFrame::instance();
}

// The main menu with the pointer resting on the picture button of that index.
void hoverMainButton(ScreenStage& stage, int nIndex)
{
    RIR_TRACE("hoverMainButton");
    // nIndex is 0 to 2 from addShellScreens; the pointer goes to the centre of the button's
    // bounds, so bounds 100..300 by 200..260 would give (200, 230).
    const Rect r = menu()->getMainButtons().get(nIndex)->getBounds();
    stage.pointAt((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    // One update of the modes follows the move, so the screen is looked at after the menu has
    // handled the pointer.
    stage.run(ScreenStage::STEP);
}

// A seed of the C library's generator whose first number picks question n of five.
unsigned int seedForQuestion(int n)
{
    // Tries seeds 1, 2, 3 and so on, and returns the first whose first rand() modulo 5 equals n; n
    // must be 0 to 4, or the loop never ends.
    for (unsigned int nSeed = 1;; ++nSeed)
    {
        // Reseeding on every try makes each rand() below the first number after seeding, which is
        // the number the caller gets back when it seeds again with the result.
        std::srand(nSeed);
        if (std::rand() % 5 == n)
            return nSeed;
    }
}

// The story slots at their longest: the chapter of the longest name on its last day, a finished
// story with a large score, and some free slots.
void fillStorySlots()
{
    RIR_TRACE("fillStorySlots");
    SaveSlots slots;
    // Every slot starts out free with level -1 and no score, so the slots after the seven filled
    // below stay free; SAVE_SLOTS must be at least 7.
    for (int i = 0; i < SAVE_SLOTS; ++i)
    {
        slots.anLevel[i] = -1;
        slots.anTime[i] = 0;
        slots.anDifficulty[i] = 1;
        slots.anScore[i] = 0;
    }
    const int anLevels[] = {44, 0, 27, 45, 39, 12, 45};
    const int anScores[] = {98765, 0, 45210, 123456, 87000, 15000, 9999999};
    for (int i = 0; i < 7; ++i)
    {
        slots.anLevel[i] = anLevels[i];
        // Time alternates by i % 2 and difficulty cycles by i % 3, so slot 4 gets time 0,
        // difficulty 1, level 39 and score 87000.
        slots.anTime[i] = i % 2;
        slots.anDifficulty[i] = i % 3;
        slots.anScore[i] = anScores[i];
    }
    // The story slot entry calls this just before it pushes StoryModeDlg.
    writeSaveSlots(slots);
}

// Both high-score sets full: long names, six-figure scores, the player's own entry among them.
void fillHighScores(bool bOnline)
{
    RIR_TRACE("fillHighScores");
    const char* const apszNames[] = {"Bartholomew Quill", "Henrietta Marsh",  "Wilhelmina Brown",
                                     "Cornelius Hartley", "Evangeline Pratt", "Montgomery Lark",
                                     "Jedediah Stone",    "Josephine Ashby",  "Ezekiel Whitcomb",
                                     "Clementine Rose"};
    HighScoreTable table;
    // Without the online tables only list 0 is filled; with them every list up to HS_LISTS is
    // filled, each with HS_RANKS entries for every time and difficulty.
    for (int l = 0; l < (bOnline ? HS_LISTS : 1); ++l)
        for (int t = 0; t < HS_TIMES; ++t)
            for (int d = 0; d < HS_DIFFICULTIES; ++d)
                for (int r = 0; r < HS_RANKS; ++r)
                {
                    const int n = highScoreIndex(l, t, d, r);
                    // Names rotate with rank and list, so each list starts at a different name:
                    // rank 2 of list 1 takes apszNames[3].
                    table.sName[n] = apszNames[(r + l) % 10];
                    // Scores fall by 54321 per rank: rank 0 has 999999 and rank 3 has 837036.
                    table.nScore[n] = 999999 - r * 54321;
                    // The key is the table index as sixteen zero-padded digits, so index 42 gives
                    // "0000000000000042".
                    table.sKey[n] = RIR::String::format("%016d", n);
                }
    saveHighScores(table);
    // Only the online variant stores a last-update value.
    if (bOnline)
        setStoredValue("HighscoreLastUpdate", "1790812800"); // September 30, 2026
}

// A question of the game over the menu: its text key, the ids as its opener gives them.
ScreenEntry question(const char* pszKey, bool bSheet)
{
    // pszKey is captured as a pointer, so it must outlive the entry; every caller passes a string
    // literal. The text is looked up when the screen opens, not when the entry is built.
    return screenEntry(
        std::string("question ") + pszKey,
        [pszKey](ScreenStage& stage)
        {
            stage.push(new DlgYesNo(menu(), getText(pszKey).c_str(), 100, -1));
            stage.run(SETTLE);
        },
        bSheet);
}

} // namespace

void addShellScreens(std::vector<ScreenEntry>& lScreens)
{
    RIR_TRACE("addShellScreens");
    // The hints are in the order of the main buttons, so i doubles as the button index for
    // hoverMainButton.
    const char* const apszHints[] = {"story", "campaign", "timed game"};
    for (int i = 0; i < 3; ++i)
        lScreens.push_back(screenEntry(std::string("main menu, hint of the ") + apszHints[i],
                                       [i](ScreenStage& stage) { hoverMainButton(stage, i); }));
    lScreens.push_back(screenEntry("profile screen",
                                   [](ScreenStage& stage)
                                   {
                                       stage.push(new PlayerDlg(menu()));
                                       stage.run(SETTLE);
                                   }));
    lScreens.push_back(screenEntry("name entry",
                                   [](ScreenStage& stage)
                                   {
                                       stage.push(
                                           new EditNameDlg("Bartholomew Quill", menu(), 100));
                                       stage.run(SETTLE);
                                   }));
    lScreens.push_back(screenEntry("new story",
                                   [](ScreenStage& stage)
                                   {
                                       stage.push(new NewGameDlg(0));
                                       stage.run(SETTLE);
                                   }));
    lScreens.push_back(screenEntry("story slot screen",
                                   [](ScreenStage& stage)
                                   {
                                       fillStorySlots();
                                       stage.push(new StoryModeDlg());
                                       stage.run(SETTLE);
                                   }));
    lScreens.push_back(screenEntry("options (main menu)",
                                   [](ScreenStage& stage)
                                   {
                                       // Opened from the main menu with no parent and 0, 0; the
                                       // next entry opens it with the menu frame, -1 and 1.
                                       stage.push(new DBDGameOptions(nullptr, 0, 0));
                                       stage.run(SETTLE);
                                   }));
    lScreens.push_back(screenEntry("options (in a day)",
                                   [](ScreenStage& stage)
                                   {
                                       stage.push(new DBDGameOptions(menu(), -1, 1));
                                       stage.run(SETTLE);
                                   }));
    lScreens.push_back(screenEntry(
        "options: the screen refused the setting",
        [](ScreenStage& stage)
        {
            stage.push(new DBDGameOptions(nullptr, 0, 0));
            // The message goes over the options, so both stand with the refusal on top; the single
            // run comes after both pushes.
            stage.push(new DlgMessage(nullptr, getText("GOD_CantToggle").c_str(), -1));
            stage.run(SETTLE);
        },
        false));
    for (int n = 0; n < 5; ++n)
        lScreens.push_back(screenEntry(
            "exit question " + std::to_string(n + 1),
            [n](ScreenStage& stage)
            {
                // Seeds the C generator just before the mode is built, so entry n gets the seed
                // that seedForQuestion found for n.
                std::srand(seedForQuestion(n));
                stage.push(new ExitConfirmMode());
                stage.run(SETTLE);
            },
            n == 1));
    // Only the story warning is built with bSheet set; the seven confirmations below are not.
    lScreens.push_back(question("PlayStoryWarning", true));
    for (const char* pszKey :
         {"ConfirmOverwriteSavegame", "ConfirmDeleteSavegame", "ConfirmOverwriteCampaign",
          "ConfirmDeleteCampaign", "ConfirmDeletePlayer", "ConfirmOverwritePlayer",
          "ConfirmClearHighscore"})
        lScreens.push_back(question(pszKey, false));

    lScreens.push_back(screenEntry("timed-game screen",
                                   [](ScreenStage& stage)
                                   {
                                       stage.push(new TimeAttackDlg(menu()));
                                       stage.run(SETTLE);
                                   }));
    lScreens.push_back(screenEntry("loading box over the timed-game screen",
                                   [](ScreenStage& stage)
                                   {
                                       stage.push(new TimeAttackDlg(menu()));
                                       stage.run(SETTLE);
                                       // The loading box goes over a timed-game screen that has
                                       // already had its settling run.
                                       stage.push(new LoadingDlg());
                                       stage.run(SETTLE);
                                   }));
    lScreens.push_back(screenEntry("high scores with the frontier's tables",
                                   [](ScreenStage& stage)
                                   {
                                       fillHighScores(true);
                                       stage.push(new HighScoreDlg(true, -1, -1, -1));
                                       stage.run(SETTLE);
                                   }));
    lScreens.push_back(screenEntry("high scores after a game, no frontier tables",
                                   [](ScreenStage& stage)
                                   {
                                       fillHighScores(false);
                                       stage.push(new HighScoreDlg(false, 1, 2, 3));
                                       stage.run(SETTLE);
                                   }));
    // The exchange without a service address: the waiting dialog before its first update, and
    // the failure it reports at that update.
    for (bool bFailed : {false, true})
        lScreens.push_back(screenEntry(bFailed ? "download error" : "download waiting",
                                       [bFailed](ScreenStage& stage)
                                       {
                                           // The exchange is triggered by calling the dialog's
                                           // callback directly, as its button would. The waiting
                                           // entry is looked at with no update after the callback;
                                           // only the failed entry runs on, so that the dialog's
                                           // update can report the failure.
                                           fillHighScores(true);
                                           HighScoreDlg* pScores =
                                               stage.push(new HighScoreDlg(true, -1, -1, -1));
                                           stage.run(SETTLE);
                                           pScores->onCallback(HighScoreDlg::ID_EXCHANGE, 0);
                                           if (bFailed)
                                               stage.run(SETTLE);
                                       }));

    // First looked at when the first names have risen into the middle of the screen.
    ScreenEntry credits = screenEntry("credits",
                                      [](ScreenStage& stage)
                                      {
                                          stage.push(new DollyCreditsMode());
                                          stage.run(CREDITS_FIRST_SECONDS);
                                      });
    // bScrolls marks the credits as a screen looked at more than once; next provides the later
    // looks.
    credits.bScrolls = true;
    // Every few seconds of the scroll, until its last item has gone (the closing music, which
    // ends the screen, does not play here).
    credits.next = [](ScreenStage& stage)
    {
        // The top mode is read anew each time, because the credits may have ended; a failed cast
        // ends this screen's looks.
        DollyCreditsMode* pCredits = dynamic_cast<DollyCreditsMode*>(stage.app()->getTopMode());
        // Stops when the credits report that they are done, or when no item is active and none is
        // queued; otherwise three more seconds run and true asks the caller for another look.
        if (!pCredits || pCredits->isDone() ||
            (pCredits->getActiveItems().isEmpty() && pCredits->getQueuedItems().isEmpty()))
            return false;
        stage.run(3.0f);
        return true;
    };
    lScreens.push_back(credits);
}
