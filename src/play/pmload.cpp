// PlayMode: the level loader. One step per frame, so that the loading dialog keeps moving while
// the HUD, the scene, the tables, the heroine, the sounds, the clothes, the guard and the pianist
// are built; steps 12 (one sample per frame) and 14 (one clothes variant per frame) repeat.
#include "play/playmode.h"

#include "play/daylog.h"

#include "world/thiefguard.h"

#include "level/diffmanager.h"
#include "level/insultrotation.h"
#include "shell/dbdapp.h"
#include "shell/loadingdlg.h"

#include "app/gameapp.h"
#include "ui/theme.h"

#include "rir2/calltrace.h"
#include "rir2/exception.h"
#include "rir2/resource.h"

namespace
{

// The border strips are tiled to this 800 by 600 screen, and the right and bottom strips are
// placed against its edges.
const int SCREEN_W = 800;
const int SCREEN_H = 600;

// Depths of the level's screen layer.
const int DEPTH_BORDER = 9999;
const int DEPTH_DECOR = 10000;
const int DEPTH_FRAME = 10001;
const int DEPTH_LABEL = 10002;
// The clock face and its two "clock_0" sprites all stand at (CLOCK_X, CLOCK_Y) and differ only by
// these three depths.
const int DEPTH_CLOCK_HAND = 10003;
const int DEPTH_CLOCK = 10004;

// Alignment codes handed as they are to addHudSprite, setInsPointByAlign, setAlignment and
// squareToPixel.
const int ALIGN_CENTRE = 0x24;
const int ALIGN_BOTTOM_CENTRE = 0x14;
const int ALIGN_TOP_RIGHT = 0x0a;

// The goal and cash texts on the corner board, left of the bag (765, 30; 72 wide).
const int HUD_TEXT_X = 600;
const int HUD_TEXT_WIDTH = 120;
const int GOAL_Y = 1;
const int CASH_Y = 15;
const int ALIGN_RIGHT_MIDDLE = 0x22;
const int CLOCK_X = 35;
const int CLOCK_Y = 43;

// The music of each week block (level / 5).
const char* const MUSIC[] = {"st_saloon1", "st_saloon2", "st_saloon2", "st_saloon1", "st_saloon3",
                             "st_saloon3", "st_saloon4", "st_saloon4", "st_saloon5"};

// The table places (column, row, chairs offered) for each table count.
struct TablePlace
{
    // Column and row of the table's square, passed to Scene::placeTables.
    int nI, nJ;
    bool bChairs;
};
// Used when the difficulty asks for one table: it still gives three places, and only the middle
// one offers chairs.
const TablePlace TABLES_1[] = {{1, 2, false}, {4, 5, true}, {7, 2, false}};
const TablePlace TABLES_3[] = {{1, 2, true}, {4, 6, true}, {7, 2, true}};
const TablePlace TABLES_4[] = {{1, 2, true}, {7, 2, true}, {2, 6, true}, {6, 6, true}};
const TablePlace TABLES_5[] = {
    {1, 2, true}, {7, 2, true}, {0, 6, true}, {4, 5, true}, {8, 6, true}};

// A picture whose size is 0 cannot tile a border: it is refused instead of looping forever.
void checkTileSize(const char* pszName, int nStep)
{
    // Callers pass the smaller of width and height, so a picture empty in either direction is
    // refused: 0 by 64 gives 0 and throws. A zero step would keep a tiling loop from advancing.
    if (nStep <= 0)
        RIR_THROW(FatalErrorException,
                  RIR::String::format("Border image %s has no size\n", pszName).c_str());
}

// A button of the level's screen layer with its four pictures (normal, pushed, highlighted,
// disabled) standing on their bottom centre at (nX, nY).
RIR::SmartPtr<CustomButton> addHudButton(GameMode* pMode, int nId, const char* const apszImages[4],
                                         int nX, int nY)
{
    RIR::SmartPtr<Image> apImages[4];
    // Each picture's insertion point is moved to its bottom centre before the button is built, so
    // the button's position (nX, nY) refers to that point.
    for (int n = 0; n < 4; ++n)
    {
        apImages[n] = pMode->getImage(apszImages[n]);
        apImages[n]->setInsPointByAlign(ALIGN_BOTTOM_CENTRE);
    }
    RIR::SmartPtr<CustomButton> pButton =
        new CustomButton(nId, apImages[0], apImages[1], apImages[2], apImages[3]);
    pMode->addControl(pButton);
    pButton->setPos(nX, nY);
    // The button lies at DEPTH_LABEL, the same depth as the HUD texts.
    pButton->setZOrder(DEPTH_LABEL);
    return pButton;
}

} // namespace

// Runs one step per call and returns true only from step 16, after finishLoading. A step that
// reports more work keeps m_nLoadStep where it is, so the same step runs again on the next call.
bool PlayMode::loadStep()
{
    RIR_TRACE("PlayMode::loadStep");
    // Attaches the step number to this trace entry, so a failure inside a step can be told apart
    // from the others.
    RIR::setTraceParams(RIR::String::format("%d", m_nLoadStep).c_str());
    bool bRepeat = false;
    switch (m_nLoadStep)
    {
    // Step 0 only resets play state (cash, spawn timer, the four held flags); nothing is built
    // yet.
    case 0:
        m_nCash = 0;
        m_fSpawnTimer = 0.0f;
        for (int n = 0; n < 4; ++n)
            m_abArrowHeld[n] = false;
        break;
    case 1:
        loadHudCash();
        break;
    case 2:
        loadHudFrame();
        break;
    case 3:
        // The scene must exist before steps 4, 5, 9 and 15, which place the tables, the poster,
        // the heroine and the pianist in it. Level 7, for instance, loads "scene7.scene".
        m_pScene = new Scene;
        m_pScene->load(RIR::String::format("scene%d.scene", m_pDifficultyManager->getLevel()));
        break;
    case 4:
        loadTables();
        break;
    case 5:
    {
        int nX = 0;
        int nY = 0;
        int nDepth = 0;
        // The three out-values start at 0 and receive the poster's position and depth from the
        // scene.
        m_pScene->getWantedPosterPlace(&nX, &nY, &nDepth);
        m_pWantedPosterSprite = new Sprite(nX, nY, nDepth);
        addSprite(m_pWantedPosterSprite);
        break;
    }
    case 6:
        loadInsults();
        for (int n = 0; n < STAT_COUNT; ++n)
            m_anStats[n] = 0;
        break;
    case 9:
        loadHeroine();
        break;
    case 10:
        newWantedPoster();
        // Only the third sprite, the hand at DEPTH_CLOCK_HAND, is kept in m_pClock for resetClock;
        // the face and the second "clock_0" stay as placed.
        addHudSprite("clock", ALIGN_CENTRE, CLOCK_X, CLOCK_Y, DEPTH_CLOCK);
        addHudSprite("clock_0", ALIGN_CENTRE, CLOCK_X, CLOCK_Y, DEPTH_LABEL);
        m_pClock = addHudSprite("clock_0", ALIGN_CENTRE, CLOCK_X, CLOCK_Y, DEPTH_CLOCK_HAND);
        resetClock();
        break;
    case 11:
        // Step 11 fills m_lPreloadSamples; step 12 then drains it one name per call.
        loadSampleList();
        break;
    case 12:
        // loadNextSample returns true whenever it took a name, so step 12 runs once per name plus
        // one last call that finds the list empty and registers the groups. The seven names of
        // low-resources mode take eight calls.
        bRepeat = loadNextSample();
        if (!bRepeat)
            registerSoundGroups();
        break;
    case 13:
        // A difficulty with an empty guard name gets no ThiefGuard.
        if (m_pDifficultyManager->getThiefGuardName().length() > 0)
            m_pThiefGuard = new ThiefGuard(m_pDifficultyManager->getThiefGuardName().c_str());
        break;
    case 14:
        // Repeats while makeNextClothesVariant reports another variant still to make.
        bRepeat = makeNextClothesVariant();
        break;
    case 15:
        loadPianist();
        break;
    case 16:
        // Moves past step 16 itself and returns at once, skipping the shared increment below; this
        // is the only call that returns true.
        finishLoading();
        ++m_nLoadStep;
        return true;
    default:
        // Steps 7 and 8 are empty; nothing runs past the last step.
        break;
    }
    // The step never rises beyond LOAD_STEPS, and it stays put while a repeating step has more to
    // do.
    if (!bRepeat && m_nLoadStep < LOAD_STEPS)
        ++m_nLoadStep;
    return false;
}

void PlayMode::loadHudCash()
{
    // The cash label starts as "$0", matching the m_nCash reset at step 0.
    m_pCashBag = addHudSprite("bolsa_0", ALIGN_CENTRE, 765, 30, DEPTH_FRAME);
    // The goal and the cash stand on the corner board left of the bag, one over the other,
    // right-aligned against it.
    m_pCashLabel = new Label("$0", HUD_TEXT_X, CASH_Y, DEPTH_LABEL, HUD_TEXT_WIDTH, true);
    m_pCashLabel->setAlignment(ALIGN_RIGHT_MIDDLE);
    m_pCashLabel->setTextColor(Color(255, 255, 255, 255));
    m_pCashLabel->setShadowColor(Color(0, 0, 0, 255));
    addSprite(m_pCashLabel);
    // A cash goal of 0 adds no goal text. Otherwise the "CashGoalNum" string serves as a format
    // for the goal number, so a goal of 500 is formatted with 500.
    const int nGoal = m_pDifficultyManager->getCashGoal();
    if (nGoal != 0)
    {
        const RIR::String sText = RIR::String::format(getString("CashGoalNum"), nGoal);
        RIR::SmartPtr<Label> pGoal =
            new Label(sText.c_str(), HUD_TEXT_X, GOAL_Y, DEPTH_LABEL, HUD_TEXT_WIDTH, true);
        pGoal->setFont(getFont("Dolly::Insult"));
        pGoal->setTextColor(Color(255, 236, 190, 255));
        pGoal->setShadowColor(Color(0, 0, 0, 255));
        pGoal->setAlignment(ALIGN_RIGHT_MIDDLE);
        addSprite(pGoal);
    }
}

void PlayMode::loadHudFrame()
{
    // The two hand sprites sit 95 pixels either side of the screen's middle column (400), at y
    // 585.
    m_pHandSprite[0] = new Sprite(495, 585, DEPTH_FRAME);
    m_pHandSprite[1] = new Sprite(305, 585, DEPTH_FRAME);
    addSprite(m_pHandSprite[0]);
    addSprite(m_pHandSprite[1]);
    // The telekinesis frame, the "mold_d" decor and the charge sprite all stand at the bottom
    // middle (400, 600); the charge starts as "empty" with alignment 0.
    m_pTelekinesisBar = addHudSprite("telek_b_frame", ALIGN_BOTTOM_CENTRE, 400, 600, DEPTH_FRAME);
    addHudSprite("mold_d", ALIGN_BOTTOM_CENTRE, 400, 600, DEPTH_DECOR);
    m_pTelekinesisCharge = addHudSprite("empty", 0, 400, 600, DEPTH_LABEL);

    const char* const apszTelek[] = {"telek_normal", "telek_pushed", "telek_light",
                                     "telek_disabled"};
    // Callback id 2. The four names follow addHudButton's order: normal, pushed, highlighted,
    // disabled.
    m_pTelekinesisButton = addHudButton(this, 2, apszTelek, 400, 598);
    m_pTelekinesisButton->setEnabled(false);

    addHudSprite("mold_i", ALIGN_TOP_RIGHT, SCREEN_W, 0, DEPTH_DECOR);
    // The left moulding is the right one mirrored: a clone of "mold_i" is flipped and set at the
    // top-left corner.
    RIR::SmartPtr<Image> pLeft = getImage("mold_i")->clone(false);
    pLeft->flipHorizontal();
    addSprite(new Sprite(pLeft, 0, 0, DEPTH_DECOR));
    addHudSprite("mold_menu", ALIGN_BOTTOM_CENTRE, 700, 600, DEPTH_DECOR);

    // The menu button's disabled picture is its normal one; its callback id is 3.
    const char* const apszMenu[] = {"menu_normal", "menu_pushed", "menu_highlight", "menu_normal"};
    addHudButton(this, 3, apszMenu, 700, 598);

    // Low-resources mode skips the tiled borders and the corner pieces.
    if (!getDBDApp()->isLowResourcesMode())
        loadBorders();
}

void PlayMode::loadBorders()
{
    // The vertical strip repeats "borde_v" every nVH pixels down one nVW-wide image. A 64-high
    // picture is copied at y 0, 64, ..., 576, ten copies with the last cut off at 600. The same
    // image serves both the left and the right edge.
    RIR::SmartPtr<Image> pV = getImage("borde_v");
    const int nVW = pV->getWidth();
    const int nVH = pV->getHeight();
    checkTileSize("borde_v", nVW < nVH ? nVW : nVH);
    RIR::SmartPtr<Image> pVTiled = createImage(nVW, SCREEN_H, true);
    for (int y = 0; y < SCREEN_H; y += nVH)
        pVTiled->copyImage(pV.get(), pV->getInsPointX(), y + pV->getInsPointY());
    addSprite(new Sprite(pVTiled, 0, 0, DEPTH_BORDER));
    addSprite(new Sprite(pVTiled, SCREEN_W - nVW, 0, DEPTH_BORDER));

    // The horizontal strip is built the same way across 800 pixels and serves both the top and the
    // bottom edge.
    RIR::SmartPtr<Image> pH = getImage("borde_h");
    const int nHW = pH->getWidth();
    const int nHH = pH->getHeight();
    checkTileSize("borde_h", nHW < nHH ? nHW : nHH);
    RIR::SmartPtr<Image> pHTiled = createImage(SCREEN_W, nHH, true);
    for (int x = 0; x < SCREEN_W; x += nHW)
        pHTiled->copyImage(pH.get(), x + pH->getInsPointX(), pH->getInsPointY());
    addSprite(new Sprite(pHTiled, 0, 0, DEPTH_BORDER));
    addSprite(new Sprite(pHTiled, 0, SCREEN_H - nHH, DEPTH_BORDER));

    // The corner piece stands at the bottom-left; its mirrored clone is positioned at x SCREEN_W
    // for the bottom-right.
    RIR::SmartPtr<Image> pE = getImage("borde_e");
    const int nEH = pE->getHeight();
    addSprite(new Sprite(pE, 0, SCREEN_H - nEH, DEPTH_DECOR));
    RIR::SmartPtr<Image> pERight = pE->clone(false);
    pERight->flipHorizontal();
    addSprite(new Sprite(pERight, SCREEN_W, SCREEN_H - nEH, DEPTH_DECOR));
}

void PlayMode::loadTables()
{
    // Only table counts 1, 3, 4 and 5 have layouts, and nCount must equal the chosen array's
    // length.
    const int nTables = m_pDifficultyManager->getTableCount();
    const TablePlace* pPlaces = nullptr;
    int nCount = 0;
    switch (nTables)
    {
    case 1:
        pPlaces = TABLES_1;
        nCount = 3;
        break;
    case 3:
        pPlaces = TABLES_3;
        nCount = 3;
        break;
    case 4:
        pPlaces = TABLES_4;
        nCount = 4;
        break;
    default:
        // Any other count fails this assertion before falling to the five-place layout.
        RIR_ASSERT(nTables == 5);
        pPlaces = TABLES_5;
        nCount = 5;
        break;
    }
    for (int n = 0; n < nCount; ++n)
        m_pScene->placeTables(pPlaces[n].nI, pPlaces[n].nJ, pPlaces[n].bChairs);
}

void PlayMode::loadInsults()
{
    RIR_TRACE("PlayMode::loadInsults");
    RIR::SmartPtr<RIR::Resource> pText = getApp()->getResource("insults.txt");
    // Refuses a file without lines now, not at the first fight.
    m_lInsults = readInsults(pText->asString().c_str(), m_Random);
}

void PlayMode::loadHeroine()
{
    m_pDolly = new Dolly;
    // The heroine is given the week block, level / 5; level 12, for instance, gives 2.
    m_pDolly->startLevel(m_pDifficultyManager->getLevel() / 5);
    m_pDolly->setSpeed(260, 160);
    int nX = 0;
    int nY = 0;
    // She starts on square (5, 11), converted to a pixel point of the scene, facing direction 0.
    m_pScene->squareToPixel(5, 11, &nX, &nY, ALIGN_CENTRE);
    m_pDolly->placeAt(nX, nY);
    m_pDolly->setDirection(0);
}

void PlayMode::loadSampleList()
{
    // The names and conditions here match registerSoundGroups, which registers only names that
    // were queued here.
    const int nLevel = m_pDifficultyManager->getLevel();
    const bool bLow = getDBDApp()->isLowResourcesMode();
    RIR::List<RIR::String>& l = m_lPreloadSamples;
    l.clear();
    l.append("bottle_break03");
    l.append("bottle_box03");
    l.append("bottle_table03");
    l.append("gun01");
    l.append("campana02");
    l.append("cajaregistradora1");
    // These seven come first and make up the whole list in low-resources mode.
    l.append(nLevel >= 5 ? "chair_sit01" : "arena1");

    // The music is chosen before the low-resources return, so every mode has it. Level 23 gives
    // block 4, "st_saloon3", and levels from 45 on fail the assertion.
    const int nTrack = nLevel / 5;
    RIR_ASSERT(nTrack >= 0 && nTrack < 9);
    m_sMusic = MUSIC[nTrack];
    if (bLow)
        return;

    l.append("bottle_break02");
    if (nLevel > 15)
    {
        l.append("door02_open");
        l.append("door02_close");
    }
    l.append("bottle_table04");
    if (nLevel >= 5)
    {
        l.append("chair_sit02");
        l.append("chair_sit03");
    }
    else
        l.append("arena2");
    l.append("gun03");
    l.append("gun04");
    if (m_pDifficultyManager->getThiefGuardName() == "dog")
    {
        l.append("dog_gun_1");
        l.append("dog_gun_2");
    }
    l.append("2shot02");
    l.append("golpemadera1");
    l.append("pelea02");
    if (m_pDifficultyManager->isUndertakerEnabled())
        l.append("sepult01");
    l.append("sheriff01");
    l.append("bottle_box01");
    if (m_pDifficultyManager->isCowEnabled())
        l.append("cow3");
    l.append("gente");
    if (m_pDifficultyManager->isTelekinesisEnabled())
        l.append("telekinesis1");
    l.append("horse2");
    l.append("galope_der_izq");
    l.append("tiroteo03");
    l.append("perro2");
    // Days before level 30 queue the chicken and the rooster; later days queue the wolf instead.
    if (nLevel < 30)
    {
        l.append("chicken");
        l.append("rooster2");
    }
    else
        l.append("wolf1");
}

bool PlayMode::loadNextSample()
{
    // An empty list ends step 12's repeat.
    if (m_lPreloadSamples.isEmpty())
        return false;
    // Names leave in the order they were appended; the returned sample is not kept.
    const RIR::String sName = m_lPreloadSamples.takeFirst();
    getApp()->getSample(sName.c_str());
    return true;
}

void PlayMode::registerSoundGroups()
{
    RIR_TRACE("PlayMode::registerSoundGroups");
    const int nLevel = m_pDifficultyManager->getLevel();
    const bool bDog = m_pDifficultyManager->getThiefGuardName() == "dog";
    // Several names can share one group. Group 20 receives six names before level 30 and five from
    // then on. Group 5 receives three from level 5 and two below it.
    addSound(3, "bottle_break03");
    addSound(0, "bottle_box03");
    addSound(2, "bottle_table03");
    addSound(15, "cajaregistradora1");
    addSound(21, "campana02");
    addSound(5, nLevel >= 5 ? "chair_sit01" : "arena1");
    addSound(7, "gun01");
    // In low-resources mode groups 8, 9 and 1 reuse gun01 and bottle_box03, so every name
    // registered is among the seven preloaded.
    if (getDBDApp()->isLowResourcesMode())
    {
        addSound(8, "gun01");
        addSound(9, "gun01");
        addSound(1, "bottle_box03");
        return;
    }
    addSound(19, "gente");
    addSound(4, "bottle_break02");
    if (nLevel > 15)
    {
        addSound(16, "door02_open");
        addSound(17, "door02_close");
    }
    addSound(2, "bottle_table04");
    if (m_pDifficultyManager->isTelekinesisEnabled())
        addSound(18, "telekinesis1");
    if (nLevel >= 5)
    {
        addSound(5, "chair_sit02");
        addSound(5, "chair_sit03");
    }
    else
        addSound(5, "arena2");
    addSound(7, "gun03");
    addSound(7, "gun04");
    if (bDog)
    {
        addSound(8, "dog_gun_1");
        addSound(8, "dog_gun_2");
    }
    addSound(9, "2shot02");
    addSound(6, "golpemadera1");
    addSound(10, "pelea02");
    if (m_pDifficultyManager->isUndertakerEnabled())
        addSound(11, "sepult01");
    addSound(13, "sheriff01");
    // sheriff01 goes into both group 13 and group 12.
    addSound(12, "sheriff01");
    addSound(1, "bottle_box01");
    if (m_pDifficultyManager->isCowEnabled())
        addSound(14, "cow3");
    addSound(20, "horse2");
    addSound(20, "galope_der_izq");
    addSound(20, "tiroteo03");
    addSound(20, "perro2");
    if (nLevel < 30)
    {
        addSound(20, "chicken");
        addSound(20, "rooster2");
    }
    else
        addSound(20, "wolf1");
}

void PlayMode::loadPianist()
{
    // A difficulty without a pianist adds none of the five sprites.
    if (!m_pDifficultyManager->hasPianist())
        return;
    RIR::SmartPtr<Animation> pAnim = getApp()->getAnimationByName("pianista.anim");
    // All five parts share one animation and the point (78, 555). Their depths are the row depth
    // of square (0, 13) plus an offset from 0 to 4, which orders the parts among themselves.
    const int nDepth = m_pScene->getRowDepth(0, 13);
    struct Part
    {
        const char* pszSequence;
        int nDepthOffset;
        bool bAnimated; // advanced by the level every frame
    };
    const Part aParts[] = {{"torso", 3, false},
                           {"botad", 0, false},
                           {"botai", 1, true},
                           {"brazod", 2, true},
                           {"brazoi", 4, true}};
    for (const Part& part : aParts)
    {
        RIR::SmartPtr<AnimSprite> pSprite =
            new AnimSprite(pAnim, 78, 555, nDepth + part.nDepthOffset);
        pSprite->play(part.pszSequence, 0.0f, -1);
        addSprite(pSprite);
        // Only "botai", "brazod" and "brazoi" go into m_lAnimSprites; the torso and "botad" are
        // added but not listed.
        if (part.bAnimated)
            m_lAnimSprites.append(pSprite);
    }
}

void PlayMode::finishLoading()
{
    RIR_TRACE("PlayMode::finishLoading");
    GameApp* pApp = getApp();
    // The dialog ends itself on its next update.
    if (m_pLoadingDlg != nullptr)
        m_pLoadingDlg->done();
    // The pointer is cleared whether or not a dialog was present.
    m_pLoadingDlg = nullptr;
    m_bLoaded = true;
    // Play runs at 30 frames a second in low-resources mode and at 100 otherwise.
    pApp->setFPS(getDBDApp()->isLowResourcesMode() ? 30 : 100);
    pApp->showCursor(true);
    addFlags(MF_VISIBLE);
    removeFlags(MF_SEE_THROUGH);
    m_bPreLevelShown = false;
    if (m_bTutorial)
        resetTutorial();
    // The music picked at step 11 starts here. The day is logged with the running score the
    // factory set through setScoreTotal.
    pApp->playMusicByName(m_sMusic.c_str(), true);
    logDayStart(*m_pDifficultyManager, m_nScoreTotal);
}
