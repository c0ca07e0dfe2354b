/*
 * Runs the campaign map for one save slot. The constructor starts a fresh campaign in an unused
 * slot, and onStart reads the slot and builds the map, tallies, buttons and orders note. Clicks on
 * towns pick an order through orderKind and selectCity, and Play pushes a level built from the
 * selected town's stars. When the screen is next activated with results waiting, finishTurn
 * resolves both sides' orders, pushes the results and any closing scene, advances the turn and
 * writes the slot back. m_nSelectedCity links selectCity, startBattle and finishTurn. m_bGameOver,
 * set once either side has no stars, stops clicks, battles and turn resolution.
 */
#include "shell/campaignmode.h"

#include "shell/appstore.h"
#include "shell/campaignio.h"
#include "shell/campaignmap.h"
#include "shell/dbdapp.h"
#include "shell/interlevelmode.h"
#include "shell/preleveldlg.h"
#include "shell/textformat.h"
#include "shell/turnresults.h"

#include "level/diffmanager.h"
#include "level/gameresults.h"
#include "level/gametype.h"

#include "app/gameapp.h"
#include "app/log.h"
#include "gfx/image.h"
#include "gfx/sprite.h"
#include "ui/button.h"
#include "ui/label.h"

#include "rir2/calltrace.h"
#include "rir2/exception.h"

namespace
{

const int SCREEN_WIDTH = 800;
const int SCREEN_HEIGHT = 600;
const Color WHITE(255, 255, 255, 255);
const Color BLACK(0, 0, 0, 255);
// The tallies stand on the board's dark wood.
const Color TALLY(255, 244, 214, 255);
// The orders note pinned on the board (tools/content/campaignart.py, draw_board): the text keeps
// clear of its rim and of the two rivets in its upper corners.
const int ORDERS_X = 377;
const int ORDERS_Y = 504;
const int ORDERS_WIDTH = 196;

// An order for a town as the side that gives it sees it: founding an empty town, growing its own
// saloon or attacking the other side's.
const char* orderKindName(const CampaignState& cs, int nSide, int nCity)
{
    // Side numbers are 0 and 1, so 1 - nSide is the other side. A town where side 0 has no stars
    // and side 1 has 2 gives "attack" for side 0.
    if (cs.nStars[nCity][nSide] > 0)
        return "grow";
    if (cs.nStars[nCity][1 - nSide] > 0)
        return "attack";
    return "found";
}

} // namespace

CampaignMode::CampaignMode(int nSlot, int nOpponent)
    : m_nSlot(nSlot), m_nDifficulty(2), m_nSelectedCity(-1), m_bGameOver(false), m_nFrameSprites(0)
{
    RIR_TRACE("CampaignMode::CampaignMode");
    // A used slot keeps its stored campaign and ignores nOpponent. An unused slot starts a new
    // campaign, with an out-of-range opponent replaced by 0.
    if (!isCampaignSlotUsed(m_nSlot))
    {
        if (nOpponent < 0 || nOpponent >= OPPONENT_COUNT)
            nOpponent = 0;
        m_campaign.startNewCampaign(nOpponent, m_nSlot);
    }
}

CampaignMode::~CampaignMode()
{
}

void CampaignMode::onStart()
{
    RIR_TRACE("CampaignMode::onStart");
    GameApp* pApp = getApp();
    // The slot must be readable here, whether it was stored before or just started by the
    // constructor. The initial m_nDifficulty of 2 is replaced by the opponent's difficulty.
    const bool bOK = readCampaign(&m_campaign.getState(), m_nSlot);
    RIR_ASSERT(bOK);
    m_nDifficulty = getOpponentDifficulty(m_campaign.getState().nOpponent);

    RIR::SmartPtr<Image> pTile = pApp->getImage("map_0_tile");
    // The tile is repeated across the width, and the width check stops a zero-width tile from
    // looping forever. A 256-wide tile gives four sprites, at x 0, 256, 512 and 768.
    for (int nX = 0; nX < SCREEN_WIDTH && pTile->getWidth() > 0; nX += pTile->getWidth())
        addSprite(new Sprite(pTile, nX, 0, 0));
    addSprite(new Sprite("map_1", 0, 0, 2));
    RIR::SmartPtr<Image> pMenu = pApp->getImage("menu_campaign");
    addSprite(new Sprite(pMenu, 0, SCREEN_HEIGHT - pMenu->getHeight(), 5));
    // The frame sprites, skipped in low-resources mode, are built against the top of the menu
    // board and counted in m_nFrameSprites.
    if (!getDBDApp()->isLowResourcesMode())
        m_nFrameSprites = buildCampaignMapFrame(this, SCREEN_HEIGHT - pMenu->getHeight());

    // Row n of the board holds side n's money and star labels.
    const int ROWS[2] = {520, 555};
    for (int nSide = 0; nSide < 2; ++nSide)
    {
        m_pMoneyLabel[nSide] = new Label("$0", 110, ROWS[nSide], 6, 100, false);
        m_pMoneyLabel[nSide]->setAlignment(2);
        m_pMoneyLabel[nSide]->setTextColor(TALLY);
        addSprite(m_pMoneyLabel[nSide]);
        m_pStarsLabel[nSide] = new Label("0", 257, ROWS[nSide], 6, 50, false);
        m_pStarsLabel[nSide]->setAlignment(0x24);
        m_pStarsLabel[nSide]->setTextColor(TALLY);
        addSprite(m_pStarsLabel[nSide]);
    }

    addControl(new Button("exit", ID_EXIT, 705, 495, 6, -1));
    m_pPlayButton = new Button("play", ID_PLAY, 600, 495, 6, -1);
    addControl(m_pPlayButton);

    m_pOrdersLabel = new Label("", ORDERS_X, ORDERS_Y, 6, ORDERS_WIDTH, false);
    m_pOrdersLabel->setLineCount(4);
    if (m_pOrdersLabel->getFont())
        m_pOrdersLabel->setFont(m_pOrdersLabel->getFont()->clone());
    m_pOrdersLabel->setAlignment(0x21);
    addSprite(m_pOrdersLabel);

    // No town is selected at first, so the note shows "CampaignNoOrders" and Play is disabled.
    selectCity(-1, COK_NONE);

    // A missing setting differs from "FALSE", so the explanation shows on the first campaign; the
    // flag is stored before the explanation is pushed.
    if (pApp->getSetting("FirstTimeCampaign") != "FALSE")
    {
        // The explanation covers the map before its first activation: the tallies and saloons
        // beside it are shown now, not only once it is closed.
        refreshMap();
        pApp->setSetting("FirstTimeCampaign", "FALSE");
        pApp->pushMode(PreLevelDlg::withText("campaign"));
    }
}

void CampaignMode::onActivate()
{
    RIR_TRACE("CampaignMode::onActivate");
    GameApp* pApp = getApp();
    pApp->playMusicByName("civilwar", true);
    pApp->showCursor(true);
    // After a level, finishTurn takes the results and pushes screens over this one instead of
    // refreshing here.
    if (getDBDApp()->hasLastResults())
    {
        finishTurn();
        return;
    }
    refreshMap();
    selectCity(-1, COK_NONE);
    const CampaignState& cs = m_campaign.getState();
    // Once a side has no stars left the campaign is over: Play is hidden, the note says so in
    // white, and m_bGameOver blocks further clicks and battles.
    if (cs.nTotalStars[PLAYER_HUMAN] == 0 || cs.nTotalStars[PLAYER_COMPUTER] == 0)
    {
        m_pPlayButton->setVisible(false);
        m_pOrdersLabel->setText(getText("CampaignGameOver").c_str());
        m_pOrdersLabel->setTextColor(WHITE);
        m_bGameOver = true;
    }
}

void CampaignMode::finishTurn()
{
    RIR_TRACE("CampaignMode::finishTurn");
    // The results are taken and deleted here; only their cash is used.
    GameResults* pGR = getDBDApp()->takeLastResults();
    RIR_ASSERT(pGR->nGameType == GT_CAMPAIGN);
    // A day left early counts with the cash it made.
    const int nCash = pGR->nCash;
    delete pGR;
    // A result that arrives with no valid town selected, or after the campaign ended, is logged
    // and dropped without changing the state.
    if (m_nSelectedCity < 0 || m_nSelectedCity >= CITY_COUNT || m_bGameOver)
    {
        // No order was given (the result is not this screen's): nothing to resolve.
        logPrintf("W: CampaignMode: a result without an order, ignored\n");
        refreshMap();
        return;
    }

    // The computer's town and cash are chosen first. resolveTurn then fills the results text and
    // returns the OR_ bits that say whose order succeeds.
    const int nComputerCity = m_campaign.chooseOpponentOrder();
    const int nComputerCash = m_campaign.computeOpponentCash();
    RIR::String sText;
    const int nBits =
        m_campaign.resolveTurn(nCash, m_nSelectedCity, nComputerCash, nComputerCity, &sText);
    // What the turn was decided on, for the log: each side's order, its cash against the price
    // of one star there, and which orders succeed (the OrderResult bits).
    const CampaignState& before = m_campaign.getState();
    // This is logged before applyOrder, so orderKindName and getCityCost see the towns as they
    // were when the orders were given.
    logPrintf("W: campaign turn %d: takings %d to %s town %d (one star %d), rival %d to %s town "
              "%d (one star %d), succeeded %d\n",
              before.nTurn, nCash, orderKindName(before, PLAYER_HUMAN, m_nSelectedCity),
              m_nSelectedCity, m_campaign.getCityCost(m_nSelectedCity), nComputerCash,
              orderKindName(before, PLAYER_COMPUTER, nComputerCity), nComputerCity,
              m_campaign.getCityCost(nComputerCity), nBits);
    // The results screen is pushed with the text computed before the orders are applied.
    getApp()->pushMode(new TurnResults(sText.c_str()));
    // Both orders can succeed; the player's order is applied first.
    if (nBits & OR_PLAYER_SUCCEEDS)
        m_campaign.applyOrder(PLAYER_HUMAN, nCash, m_nSelectedCity);
    if (nBits & OR_COMPUTER_SUCCEEDS)
        m_campaign.applyOrder(PLAYER_COMPUTER, nComputerCash, nComputerCity);

    CampaignState& cs = m_campaign.getState();
    // The turn advances and the slot is written after both orders; the totals are then recomputed
    // for the win and loss checks below.
    cs.nTurn += 1;
    writeCampaign(&cs, m_nSlot);
    computeCampaignTotals(&cs);
    // The closing scenes lie over the results, so they are seen first (the lost one first when
    // both sides lost their last stars in this turn).
    if (cs.nTotalStars[PLAYER_COMPUTER] == 0)
        getApp()->pushMode(new InterLevelMode(InterLevelMode::ILE_WON, nullptr));
    if (cs.nTotalStars[PLAYER_HUMAN] == 0)
        getApp()->pushMode(new InterLevelMode(InterLevelMode::ILE_LOST, nullptr));
}

void CampaignMode::refreshMap()
{
    RIR_TRACE("CampaignMode::refreshMap");
    GameApp* pApp = getApp();
    CampaignState& cs = m_campaign.getState();
    // The totals are recomputed from the per-town stars before the labels show them.
    computeCampaignTotals(&cs);
    for (int nSide = 0; nSide < 2; ++nSide)
    {
        if (m_pMoneyLabel[nSide])
            m_pMoneyLabel[nSide]->setText(
                RIR::String::format("$%d", cs.nTotalMoney[nSide]).c_str());
        if (m_pStarsLabel[nSide])
            m_pStarsLabel[nSide]->setText(
                RIR::String::format("%d", cs.nTotalStars[nSide]).c_str());
    }
    logPrintf("W: campaign map: money $%d / $%d, stars %d / %d\n", cs.nTotalMoney[PLAYER_HUMAN],
              cs.nTotalMoney[PLAYER_COMPUTER], cs.nTotalStars[PLAYER_HUMAN],
              cs.nTotalStars[PLAYER_COMPUTER]);

    // Every overlay and star marker is removed and rebuilt, so a town that lost all its stars
    // loses its sprites.
    removeMapSprites();
    for (int i = 0; i < CITY_COUNT; ++i)
    {
        // A town shows the player's side when the player has stars there, and the computer's
        // otherwise; a town with no stars on either side is skipped. For town 3 with 2 computer
        // stars, "map_c_3" is cloned with its alpha scaled by getOverlayStrength(2), and
        // "map_star_2" stands on the town's marker.
        const int nSide = cs.nStars[i][PLAYER_HUMAN] > 0 ? PLAYER_HUMAN : PLAYER_COMPUTER;
        const int nStars = cs.nStars[i][nSide];
        if (nStars <= 0)
            continue;
        RIR_ASSERT(nStars < 6);
        const RIR::String sOverlay =
            RIR::String::format(nSide == PLAYER_HUMAN ? "map_p_%d" : "map_c_%d", i);
        RIR::SmartPtr<Image> pOverlay = pApp->getImage(sOverlay.c_str())->clone(true);
        pOverlay->multiplyAlpha(getOverlayStrength(nStars));
        m_pCitySprite[i] = addSprite(new Sprite(pOverlay, 0, 0, 1));

        const RIR::String sStar = RIR::String::format("map_star_%d", nStars);
        RIR::SmartPtr<Image> pStar = pApp->getImage(sStar.c_str())->clone(false);
        pStar->setInsPointByAlign(0x24);
        const Point marker = getCityMarker(i);
        m_pStarSprite[i] = addSprite(new Sprite(pStar, (int)marker.x, (int)marker.y, 7));
    }
}

void CampaignMode::removeMapSprites()
{
    RIR_TRACE("CampaignMode::removeMapSprites");
    for (int i = 0; i < CITY_COUNT; ++i)
    {
        if (m_pCitySprite[i])
            removeObject(m_pCitySprite[i]);
        if (m_pStarSprite[i])
            removeObject(m_pStarSprite[i]);
        // The cleared entries let the next removal skip towns that got no sprites.
        m_pCitySprite[i] = nullptr;
        m_pStarSprite[i] = nullptr;
    }
}

int CampaignMode::cityAt(int nX, int nY)
{
    return campaignCityAt(getApp(), nX, nY);
}

int CampaignMode::orderKind(int nCity) const
{
    const CampaignState& cs = m_campaign.getState();
    // The checks run in this order, so a town where the player is already at MAX_STAR is COK_FULL
    // before canActOn is asked. A town where only the computer has stars, and which canActOn
    // accepts, gives COK_ATTACK.
    if (cs.nStars[nCity][PLAYER_HUMAN] >= MAX_STAR)
        return COK_FULL;
    if (!m_campaign.canActOn(PLAYER_HUMAN, nCity))
        return COK_INVALID;
    if (cs.nStars[nCity][PLAYER_HUMAN] > 0)
        return COK_GROW;
    if (cs.nStars[nCity][PLAYER_COMPUTER] > 0)
        return COK_ATTACK;
    return COK_FOUND;
}

bool CampaignMode::mouseDown(int /*nButtonMask*/, int nX, int nY)
{
    RIR_TRACE("CampaignMode::mouseDown");
    // Clicks are ignored once the campaign is over, or when they miss every town.
    if (m_bGameOver)
        return false;
    const int nCity = cityAt(nX, nY);
    if (nCity < 0)
        return false;
    // Any town is selected, even one whose order is invalid or full; for those, selectCity
    // disables Play.
    selectCity(nCity, orderKind(nCity));
    return true;
}

void CampaignMode::selectCity(int nCity, int nKind)
{
    RIR_TRACE("CampaignMode::selectCity");
    m_nSelectedCity = nCity;
    RIR::String sText;
    bool bPlay = true;
    // Each kind sets the note text and whether Play is allowed; the three playable kinds take
    // their text from the campaign's description of the order.
    switch (nKind)
    {
    case COK_NONE:
        sText = getText("CampaignNoOrders");
        bPlay = false;
        break;
    case COK_INVALID:
        sText = getText("CampaignInvalidCity");
        bPlay = false;
        break;
    case COK_FULL:
        sText = formatText(getText("CampaignCityFull").c_str(), {getCityName(nCity)});
        bPlay = false;
        break;
    case COK_FOUND:
    case COK_GROW:
    case COK_ATTACK:
        sText = m_campaign.describeOrder(PLAYER_HUMAN, nCity);
        break;
    default:
        if (m_pPlayButton)
            m_pPlayButton->setEnabled(true);
        if (m_pOrdersLabel)
            m_pOrdersLabel->setTextColor(BLACK);
        return;
    }
    // A chosen order needs a town to play for.
    if (nCity < 0)
        bPlay = false;
    if (m_pPlayButton)
        m_pPlayButton->setEnabled(bPlay);
    if (m_pOrdersLabel)
    {
        m_pOrdersLabel->setText(sText.c_str());
        // A playable order is written in black, anything else in white.
        m_pOrdersLabel->setTextColor(bPlay ? BLACK : WHITE);
    }
}

void CampaignMode::onCallback(int nId, int nParam)
{
    RIR_TRACE("CampaignMode::onCallback");
    switch (nId)
    {
    case ID_EXIT:
        endMode();
        break;
    case ID_PLAY:
        startBattle();
        break;
    default:
        DBDMode::onCallback(nId, nParam);
        break;
    }
}

void CampaignMode::startBattle()
{
    RIR_TRACE("CampaignMode::startBattle");
    // Nothing starts after the end of the campaign or without a valid selected town.
    if (m_bGameOver || m_nSelectedCity < 0 || m_nSelectedCity >= CITY_COUNT)
        return;
    // The town's star count, 0 to 5, chooses the battle level through getBattleLevel; the day
    // lasts BATTLE_SECONDS at the opponent's difficulty.
    const int nStars = m_campaign.getCityStars(m_nSelectedCity);
    RIR_ASSERT(nStars >= 0 && nStars <= 5);
    DifficultyManager* pDM =
        new DifficultyManager(GT_CAMPAIGN, BATTLE_SECONDS, m_nDifficulty, getBattleLevel(nStars));
    // The level starts with a running score of 0; its results come back to onActivate through the
    // application.
    getApp()->pushMode(getDBDApp()->createLevel(pDM, 0));
}

RIR::String CampaignMode::getOrdersText() const
{
    // Before onStart the labels do not exist, so these getters return an empty string.
    return m_pOrdersLabel ? m_pOrdersLabel->getText() : RIR::String();
}

RIR::String CampaignMode::getMoneyText(int nSide) const
{
    return m_pMoneyLabel[nSide] ? m_pMoneyLabel[nSide]->getText() : RIR::String();
}

RIR::String CampaignMode::getStarsText(int nSide) const
{
    return m_pStarsLabel[nSide] ? m_pStarsLabel[nSide]->getText() : RIR::String();
}
