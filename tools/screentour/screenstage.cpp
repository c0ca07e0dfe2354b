// ScreenStage: the application at its main menu for the screen tour (screenstage.h).
#include "screenstage.h"

#include "shell/dbdapp.h"
#include "shell/menuframe.h"
#include "shell/playerio.h"

#include "app/gamemode.h"
#include "app/iplatform.h"
#include "level/gameresults.h"

#include "rir2/calltrace.h"
#include "rir2/exception.h"

namespace
{

// The register's names: long ones, as players sign them.
const char* const PLAYER_NAMES[] = {"Clementine Rose",  "Bartholomew Quill", "Henrietta Marsh",
                                    "Jedediah Stone",   "Wilhelmina Brown",  "Montgomery Lark",
                                    "Evangeline Pratt", "Cornelius Hartley", "Josephine Ashby",
                                    "Ezekiel Whitcomb"};

} // namespace

ScreenStage::ScreenStage(DBDApp* pApp) : m_pApp(pApp)
{
    // reset and the shell catalog both call MenuFrame::instance(), so the menu must already be
    // built when the stage is created.
    RIR_ASSERT(MenuFrame::instance() != nullptr);
}

const char* ScreenStage::playerName()
{
    // Index 0, the player that addPlayers selects.
    return PLAYER_NAMES[0];
}

void ScreenStage::reset()
{
    RIR_TRACE("ScreenStage::reset");
    MenuFrame* pMenu = MenuFrame::instance();
    // Modes above the menu are only ended here; the frame below deletes them.
    pMenu->endModesAbove();
    // One frame without drawing deletes the modes that ended.
    int nLast = m_pApp->getTicks();
    int nNext = nLast;
    // Drawing is off for this single frame only, so the ended modes are never rendered again.
    m_pApp->setRenderEnabled(false);
    m_pApp->stepFrame(&nLast, &nNext, false);
    m_pApp->setRenderEnabled(true);
    // Kept objects are released after the ended modes are deleted, so no mode still refers to one
    // of them.
    m_lKept.clear();
    if (m_pApp->hasLastResults())
        delete m_pApp->takeLastResults();
    // Clearing the settings before setting the defaults drops whatever a previous screen set, such
    // as DoneTutorial or LastInterlevel.
    m_pApp->clearSettings();
    m_pApp->setDefaultSettings();
    // The pointer's picture is not part of a screen.
    m_pApp->setSetting("CustomCursor", "NO");
    addPlayers();
    pMenu->showWelcome();
    pMenu->setMainButtonsEnabled(true);
    // Puts the pointer at the bottom-left corner of the 800 x 600 screen.
    pointAt(0, 599);
    // Runs one STEP past the menu's input lock.
    run(MenuFrame::INPUT_LOCK_SECONDS + STEP);
}

void ScreenStage::addPlayers()
{
    RIR_TRACE("ScreenStage::addPlayers");
    // PLAYER_NAMES holds ten names, so PLAYER_SLOTS must not exceed ten.
    for (int i = 0; i < PLAYER_SLOTS; ++i)
        addPlayer(PLAYER_NAMES[i], i);
    selectPlayer(0);
}

void ScreenStage::pushMode(GameMode* pMode)
{
    RIR_TRACE("ScreenStage::pushMode");
    m_pApp->pushMode(pMode);
}

void ScreenStage::run(float fSeconds)
{
    RIR_TRACE("ScreenStage::run");
    float fLeft = fSeconds;
    // The do-while gives at least one update, even for zero seconds. The 1e-4 margin absorbs float
    // drift, so run(1.0f) makes 30 updates rather than 31 and SETTLE makes 15.
    do
    {
        m_pApp->updateModes(STEP);
        fLeft -= STEP;
    } while (fLeft > 1e-4f);
}

void ScreenStage::pointAt(int nX, int nY)
{
    RIR_TRACE("ScreenStage::pointAt");
    m_pApp->getPlatform()->setMousePos(nX, nY);
    m_pApp->dispatchMouseMove(nX, nY, true);
}

void ScreenStage::click(int nX, int nY)
{
    RIR_TRACE("ScreenStage::click");
    pointAt(nX, nY);
    // Button 1 is passed as the left button, pressed and released at the same point.
    m_pApp->dispatchMouseDown(1, nX, nY);
    m_pApp->dispatchMouseUp(1, nX, nY);
}

void ScreenStage::key(int nKey)
{
    RIR_TRACE("ScreenStage::key");
    m_pApp->dispatchKeyDown(nKey, 0);
    m_pApp->dispatchKeyUp(nKey, 0);
}
