/*
 * The time-attack setup screen lays out difficulty, day-length and saloon radios with a snapshot
 * of the chosen saloon, keeps each choice in the store, and starts a timed game from the stored
 * settings. When the screen is uncovered with a result pending, onActivate hands it to takeResult.
 * takeResult drops an aborted result, asks a player with the default name for a name first
 * (ID_NAME_ENTERED then calls recordResult(true)), or calls recordResult directly. recordResult
 * inserts the cash into the high scores and pushes HighScoreDlg for a ranked result. Before that
 * push the screen clears its own MF_ACTIVE, and onActivate sets it again.
 */
#include "shell/timeattackdlg.h"

#include "shell/appstore.h"
#include "shell/dbdapp.h"
#include "shell/dialogkeys.h"
#include "shell/editnamedlg.h"
#include "shell/highscoredlg.h"
#include "shell/highscoreio.h"
#include "shell/menuframe.h"
#include "shell/panelimage.h"
#include "shell/playerio.h"
#include "shell/screenwidgets.h"

#include "level/diffmanager.h"
#include "level/gameresults.h"

#include "app/gameapp.h"
#include "app/log.h"
#include "gfx/font.h"
#include "gfx/sprite.h"
#include "ui/radiobutton.h"
#include "ui/table.h"
#include "ui/theme.h"

#include "rir2/calltrace.h"
#include "rir2/exception.h"
#include "rir2/list_impl.h"


namespace
{
const Color BLACK(0, 0, 0, 255);

// The settings, each kept in its range: a damaged settings file must not pick a missing
// picture or a table outside the high scores.
int storedDifficulty()
{
    // A missing or out-of-range value gives difficulty index 1; time and scene below fall back to
    // 0.
    return getStoredIndex("TimedDifficulty", HS_DIFFICULTIES, 1);
}

int storedTime()
{
    return getStoredIndex("TimedTime", HS_TIMES, 0);
}

int storedScene()
{
    return getStoredIndex("TimedScene", TimeAttackDlg::SCENES, 0);
}
} // namespace

TimeAttackDlg::TimeAttackDlg(MenuFrame* pMenuFrame)
    : DBDMode(MF_SEE_THROUGH | MF_UPDATE_THROUGH | MF_INPUT_THROUGH), m_pEditNameDlg(nullptr),
      m_pMenuFrame(pMenuFrame)
{
}

TimeAttackDlg::~TimeAttackDlg()
{
}

int TimeAttackDlg::sceneLevel(int nScene)
{
    // Scene 0 starts at level 1, every other scene at five times its index: scene 3 gives level
    // 15, scene 8 gives 40.
    return nScene == 0 ? 1 : 5 * nScene;
}

int TimeAttackDlg::gameSeconds(int nTime)
{
    // Flag 0 gives 180 seconds; any other flag gives 600.
    return nTime != 0 ? 600 : 180;
}

void TimeAttackDlg::onStart()
{
    RIR_TRACE("TimeAttackDlg::onStart");
    GameApp* pApp = getApp();
    // One font for the difficulty, time and scene radios built below.
    m_pFont = pApp->getTheme()->getFont("Dolly::UI")->clone();
    addSprite(new Sprite(getPanelImage(pApp), PANEL_X, PANEL_Y, 0));

    RIR::SmartPtr<Table> pTable = new Table(this);
    pTable->newRow();
    pTable->newCell(1);
    pTable->add(addSprite(new Sprite("text_c_timeattack", 0, 0, 1)), 0x24);
    pTable->newRow();
    pTable->newCell(1);
    pTable->add(addSprite(new Sprite("separator", 0, 0, 1)), 0x24);

    const int nDifficulty = storedDifficulty();
    RIR::SmartPtr<Table> pDiffRow = new Table(this);
    pDiffRow->newRow();
    addDifficultyRadios(this, pDiffRow, m_pFont, ID_EASY, nDifficulty, 0x21, m_lDiffRadio);
    pTable->newRow();
    pTable->newCell(1);
    pTable->add(pDiffRow, 0x24);

    pTable->newRow();
    pTable->newCell(1);
    pTable->add(addSprite(new Sprite("shortsep", 0, 0, 1)), 0x24);
    const int nTime = storedTime();
    RIR::SmartPtr<Table> pTimeRow = new Table(this);
    pTimeRow->newRow();
    addTimeRadios(this, pTimeRow, m_pFont, ID_3MIN, nTime, 0x21, m_lTimeRadio);
    pTable->newRow();
    pTable->newCell(1);
    pTable->add(pTimeRow, 0x24);

    pTable->newRow();
    pTable->newCell(1);
    pTable->add(addSprite(new Sprite("shortsep", 0, 0, 1)), 0x24);
    // The nine saloons in three rows of three, the snapshot of the chosen one under them (side by
    // side they would not fit the panel).
    const int nScene = storedScene();
    RIR::SmartPtr<Table> pScenes = new Table(this);
    for (int i = 0; i < SCENES; ++i)
    {
        if (i % 3 == 0)
            pScenes->newRow();
        const RIR::String sName = getText(RIR::String::format("ChapterShort%d", i).c_str());
        addChoiceRadio(this, pScenes, m_pFont, sName.c_str(), ID_FIRST_SCENE + i, BLACK,
                       i == nScene, 0x21, m_lSceneRadio);
    }
    pTable->newRow();
    pTable->newCell(1);
    pTable->add(pScenes, 0x24);
    // Snapshot names count from 1: scene 0 shows "snap_ch1".
    m_sSnapshot = RIR::String::format("snap_ch%d", nScene + 1);
    m_pSnapshot = addSprite(new Sprite(m_sSnapshot.c_str(), 0, 0, 1));
    pTable->newRow();
    pTable->newCell(1);
    pTable->add(m_pSnapshot, 0x24);

    pTable->newRow();
    pTable->newCell(1);
    pTable->add(addSprite(new Sprite("separator", 0, 0, 1)), 0x24);
    addButtonRow(this, pTable,
                 {{"highscores", ID_HIGHSCORES}, {"play", ID_PLAY}, {"back", ID_BACK}});

    const Rect area = getPanelContentArea(pApp);
    pTable->setPos(area.left, area.top);
    pTable->setSize(area.right - area.left, area.bottom - area.top);
    pTable->setZOrder(1);
    pTable->relayout();

    // Runs the scene command once to check the stored saloon's radio, write its index back and
    // load its snapshot image.
    onCallback(ID_FIRST_SCENE + nScene, 0);
}

void TimeAttackDlg::onActivate()
{
    RIR_TRACE("TimeAttackDlg::onActivate");
    GameApp* pApp = getApp();
    // Undoes the MF_ACTIVE clearing done before a HighScoreDlg push, so the screen takes input
    // again once uncovered.
    setFlags(getFlags() | MF_ACTIVE);
    pApp->showCursor(true);
    pApp->playMusicByName("st_main", true);
    if (m_pMenuFrame)
        m_pMenuFrame->lockInput();
    // While the name dialog is open, the result stays with the application; ID_NAME_ENTERED takes
    // it, so it is never recorded twice.
    if (getDBDApp()->hasLastResults() && !m_pEditNameDlg)
        takeResult();
}

int TimeAttackDlg::findCurrentPlayer() const
{
    const int nPlayerIdx = findPlayerByUID(getStoredValue("PlayerUID").c_str());
    // A current player UID that matches no player raises "Assertion failed".
    RIR_ASSERT(nPlayerIdx != -1);
    return nPlayerIdx;
}

void TimeAttackDlg::takeResult()
{
    RIR_TRACE("TimeAttackDlg::takeResult");
    DBDApp* pApp = getDBDApp();
    if (pApp->getLastResults()->bAborted)
    {
        // An aborted game is deleted and never reaches the high scores.
        delete pApp->takeLastResults();
        return;
    }
    const int nPlayerIdx = findCurrentPlayer();
    if (isDefaultPlayerName(nPlayerIdx))
    {
        EditNameDlg* pDlg =
            new EditNameDlg(getCurrentPlayerName().c_str(), this, ID_NAME_ENTERED);
        // Without cancel, the name dialog always ends in ID_NAME_ENTERED, so the pending result is
        // always recorded.
        pDlg->disableCancel();
        m_pEditNameDlg = pDlg;
        pApp->pushMode(pDlg);
        return;
    }
    recordResult();
}

void TimeAttackDlg::recordResult(bool bPlayerRenamed)
{
    RIR_TRACE("TimeAttackDlg::recordResult");
    DBDApp* pApp = getDBDApp();
    // From here this method owns the results: the catch deletes them before rethrowing, and the
    // last line deletes them otherwise.
    GameResults* pGR = pApp->takeLastResults();
    try
    {
        if (!pGR->bAborted)
        {
            RIR_ASSERT(pGR->nGameType == GT_TIMED);
            const int nTime = storedTime();
            const int nDifficulty = storedDifficulty();
            // nRank -1 means the cash did not enter the table for this time and difficulty.
            const int nRank =
                insertHighScore(getCurrentPlayerName(), nTime, nDifficulty, pGR->nCash);
            // The day's score is kept the moment it is in the table, not at the exit.
            if (nRank != -1 || bPlayerRenamed)
                saveStore();
            if (nRank != -1)
            {
                // The screen below goes inactive while the result shows, so that clicks on the
                // high-score screen cannot reach its hidden controls.
                setFlags(getFlags() & ~MF_ACTIVE);
                pApp->pushMode(new HighScoreDlg(false, nTime, nDifficulty, nRank));
            }
        }
    }
    catch (...)
    {
        delete pGR;
        throw;
    }
    delete pGR;
}

void TimeAttackDlg::onCallback(int nId, int nParam)
{
    RIR_TRACE("TimeAttackDlg::onCallback");
    RIR::setTraceParams(RIR::String::format("Cmd %d", nId).c_str());
    (void)nParam;
    DBDApp* pApp = getDBDApp();
    // Difficulty ids map to stored indices by their offset from ID_EASY.
    if (nId >= ID_EASY && nId < ID_EASY + HS_DIFFICULTIES)
    {
        checkRadio(m_lDiffRadio, nId);
        setStoredValue("TimedDifficulty", RIR::String::format("%d", nId - ID_EASY).c_str());
        return;
    }
    if (nId == ID_3MIN || nId == ID_10MIN)
    {
        checkRadio(m_lTimeRadio, nId);
        // Stored as the offset from ID_3MIN.
        setStoredValue("TimedTime", RIR::String::format("%d", nId - ID_3MIN).c_str());
        return;
    }
    if (nId >= ID_FIRST_SCENE && nId < ID_FIRST_SCENE + SCENES)
    {
        checkRadio(m_lSceneRadio, nId);
        setStoredValue("TimedScene", RIR::String::format("%d", nId - ID_FIRST_SCENE).c_str());
        m_sSnapshot = RIR::String::format("snap_ch%d", nId - ID_FIRST_SCENE + 1);
        // Reloads the snapshot sprite's image in place, so the layout built in onStart keeps its
        // place.
        m_pSnapshot->setImage(pApp->getImage(m_sSnapshot.c_str()));
        return;
    }
    switch (nId)
    {
    case ID_BACK:
        endMode();
        break;
    case ID_HIGHSCORES:
        // Pushes the high-score viewer with no entry to highlight.
        setFlags(getFlags() & ~MF_ACTIVE);
        pApp->pushMode(new HighScoreDlg(true, -1, -1, -1));
        break;
    case ID_PLAY:
    {
        // Until the game has its saloon days installed, "play" only notes that it cannot start.
        if (!pApp->getLevelFactory())
        {
            logPrintf("W: No level factory: the timed game cannot start\n");
            break;
        }
        const int nTime = storedTime();
        const int nDifficulty = storedDifficulty();
        const int nScene = storedScene();
        // With a 10-minute flag, difficulty 1 and scene 2, this is DifficultyManager(GT_TIMED,
        // 600, 1, 10); the level starts with score 0.
        DifficultyManager* pDM =
            new DifficultyManager(GT_TIMED, gameSeconds(nTime), nDifficulty, sceneLevel(nScene));
        pApp->pushMode(pApp->createLevel(pDM, 0));
        break;
    }
    case ID_NAME_ENTERED:
    {
        RIR_ASSERT(m_pEditNameDlg);
        const int nPlayerIdx = findCurrentPlayer();
        renamePlayer(nPlayerIdx, m_pEditNameDlg->getName().c_str());
        selectPlayer(nPlayerIdx);
        if (m_pMenuFrame)
            m_pMenuFrame->showWelcome();
        // Cleared before recordResult(true), which may push HighScoreDlg; the onActivate after
        // that dialog can then take any new result.
        m_pEditNameDlg = nullptr;
        recordResult(true);
        break;
    }
    default:
        break;
    }
}

bool TimeAttackDlg::keyDown(int nKey, int nModifiers)
{
    RIR_TRACE("TimeAttackDlg::keyDown");
    // Keys the dialog helper maps to a command, ID_BACK among them, run through onCallback like
    // clicks; other keys go to the base mode.
    const int nCommand = dialogKeyCommand(nKey, NO_KEY_COMMAND, ID_BACK);
    if (nCommand == NO_KEY_COMMAND)
        return DBDMode::keyDown(nKey, nModifiers);
    onCallback(nCommand, 0);
    return true;
}
