// ScreenCatalog: the saloon day's screens: the play screen, the pre-level pages, the lesson's
// messages, the one-time tips and the end-of-day statistics (screencatalog.h).
#include "screencatalog.h"
#include "screenstage.h"

#include "shell/dbdapp.h"

#include "play/playmode.h"
#include "play/tutorialmessage.h"
#include "shell/gamestatsdlg.h"
#include "shell/levelstats.h"
#include "shell/newfeaturedlg.h"
#include "shell/preleveldlg.h"

#include "level/diffmanager.h"
#include "level/gametype.h"
#include "ui/dlgmessage.h"

#include "app/gameapp.h"

#include "rir2/calltrace.h"

namespace
{

const float SETTLE = 0.5f;
// Long enough for the statistics to reveal every row and count every sum.
const float STATS_SECONDS = 12.0f;
const int LOADER_FRAME_LIMIT = 10000;

// A finished day with the figures the statistics show at their widest.
class FinishedDay : public LevelStatsSource
{
public:
    FinishedDay(int nGameType, int nLevel, bool bWon)
        : m_rules(nGameType, 600, 2, nLevel), m_bWon(bWon)
    {
    }

    int getStat(int nIndex) override
    {
        // Hundreds of everything: every row is shown, each with three-figure counts.
        return nIndex == STAT_UNHAPPY_CUSTOMERS ? 12 : 123 + nIndex;
    }
    int getCash() override
    {
        // A day without a goal (timed, campaign, the lesson) brings in a large sum.
        const int nGoal = m_rules.getCashGoal();
        if (nGoal == 0)
            return 98765;
        return m_bWon ? nGoal * 2 : nGoal / 2;
    }
    int getScoreTotal() override { return m_rules.getGameType() == GT_STORY ? 1234567 : 0; }
    int getRemainingTime() override { return m_bWon ? 245 : 0; }
    DifficultyManager* getDifficultyManager() override { return &m_rules; }

private:
    DifficultyManager m_rules;
    bool m_bWon;
};

// A story day loaded as the game loads it, its pre-level page closed: the play screen with the
// day's goal and a large sum in the cash bag.
void openPlayScreen(ScreenStage& stage)
{
    RIR_TRACE("openPlayScreen");
    PlayMode* pDay = stage.push(new PlayMode(new DifficultyManager(GT_STORY, 600, 2, 40), 1));
    for (int n = 0; !pDay->isLoaded() && n < LOADER_FRAME_LIMIT; ++n)
        pDay->update(0.01f);
    // The loading box ends, the day's page shows; its button closes it.
    for (int n = 0; n < 10 && stage.app()->getTopMode() != pDay; ++n)
    {
        GameMode* pTop = stage.app()->getTopMode();
        if (dynamic_cast<PreLevelDlg*>(pTop))
            pTop->onCallback(PreLevelDlg::ID_CONTINUE, 0);
        else
            pTop->update(0.01f);
    }
    pDay->addCash(123456);
    stage.run(SETTLE);
}

} // namespace

void addLevelScreens(std::vector<ScreenEntry>& lScreens)
{
    RIR_TRACE("addLevelScreens");
    lScreens.push_back(screenEntry("play screen (story day)", &openPlayScreen, true));
    for (int nDay = 0; nDay < DifficultyManager::STORY_LEVELS; ++nDay)
        lScreens.push_back(screenEntry(
            "pre-level page, day " + std::to_string(nDay + 1),
            [nDay](ScreenStage& stage)
            {
                stage.push(new PreLevelDlg(nDay, 0));
                stage.run(SETTLE);
            },
            nDay == 1 || nDay == 25));
    lScreens.push_back(screenEntry(
        "pre-level page, the lesson skippable",
        [](ScreenStage& stage)
        {
            stage.app()->setSetting("DoneTutorial", "TRUE");
            stage.push(new PreLevelDlg(0, 0));
            stage.run(SETTLE);
        },
        false));
    for (int nStep = 0; nStep < TUTORIAL_MESSAGES; ++nStep)
        lScreens.push_back(screenEntry(
            "lesson message " + std::to_string(nStep + 1),
            [nStep](ScreenStage& stage)
            {
                stage.push(newTutorialMessage(nullptr, nStep, 0));
                stage.run(SETTLE);
            },
            nStep == 5));
    // The tips where the level shows them.
    struct Tip
    {
        const char* pszName;
        int nX;
        int nY;
        int nDirection;
    };
    const Tip tips[] = {
        {"TKReady", 400, 550, 3},    {"TKActive", 400, 550, 3}, {"TKEmpty", 400, 550, 3},
        {"Fight", 270, 260, 1},      {"Fight", 530, 260, 0},    {"Cow", 400, 150, 2},
        {"Undertaker", 400, 250, 2}, {"Wanted", 400, 250, 2},   {"Thief", 400, 250, 2}};
    for (const Tip& tip : tips)
        lScreens.push_back(screenEntry(
            std::string("tip ") + tip.pszName + " (pointing " + std::to_string(tip.nDirection) +
                ")",
            [tip](ScreenStage& stage)
            {
                stage.push(new NewFeatureDlg(tip.pszName, tip.nX, tip.nY, tip.nDirection));
                stage.run(SETTLE);
            },
            tip.nDirection == 2 && tip.pszName[0] == 'U'));
    // Every tip's text with its pointer on each of its four sides: whichever way the pointer
    // points, it lies over none of the text.
    for (const char* pszName :
         {"TKReady", "TKActive", "TKEmpty", "Fight", "Cow", "Undertaker", "Wanted", "Thief"})
        for (int nDirection = 0; nDirection < 4; ++nDirection)
            lScreens.push_back(screenEntry(
                std::string("tip ") + pszName + " (pointing " + std::to_string(nDirection) +
                    ", mid-screen)",
                [pszName, nDirection](ScreenStage& stage)
                {
                    stage.push(new NewFeatureDlg(pszName, 400, 300, nDirection));
                    stage.run(SETTLE);
                },
                false));
    struct Stats
    {
        const char* pszName;
        int nGameType;
        int nLevel;
        bool bWon;
    };
    const Stats stats[] = {{"statistics of a won story day", GT_STORY, 44, true},
                           {"statistics of a lost story day", GT_STORY, 44, false},
                           {"statistics of the lesson", GT_STORY, 0, true},
                           {"statistics of a timed day", GT_TIMED, 40, true}};
    for (const Stats& s : stats)
        lScreens.push_back(screenEntry(
            s.pszName,
            [s](ScreenStage& stage)
            {
                FinishedDay* pDay = stage.keep(new FinishedDay(s.nGameType, s.nLevel, s.bWon));
                stage.push(new GameStatsDlg(pDay));
                stage.run(STATS_SECONDS);
            },
            true));
}
