// The campaign's screens on the headless application: the slot list's captions (every leader,
// won and level form, free and damaged slots), the opponent page's browsing and start, a new
// campaign over a used slot with its one-time explanation, a town chosen through the mask
// pictures, a battle played by the stand-in level and its turn, a campaign won, lost, or both at
// once with its closing scenes, the map's frame in low-resources mode, and the keys.
#include "campaigntexts.h"
#include "shell/kit/fakelevel.h"
#include "shell/kit/screencontent.h"
#include "shell/kit/shellapp.h"

#include "shell/campaigndlg.h"
#include "shell/campaignio.h"
#include "shell/campaignmap.h"
#include "shell/campaignmode.h"
#include "shell/interlevelmode.h"
#include "shell/opponentdlg.h"
#include "shell/preleveldlg.h"
#include "shell/turnresults.h"

#include "level/gameresults.h"
#include "level/gametype.h"

#include "gfx/sprite.h"
#include "testkit/testpng.h"
#include "ui/button.h"
#include "ui/dlgyesno.h"
#include "ui/label.h"

#include "rir2/exception.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace
{

const int MASK_RADIUS = 20;

class CampaignScreenTest : public ::testing::Test
{
protected:
    CampaignScreenTest()
    {
        std::istringstream texts(campaignTexts());
        std::string sLine;
        while (std::getline(texts, sLine))
        {
            const size_t nBlank = sLine.find(' ');
            if (nBlank != std::string::npos)
                m_fx.addText(sLine.substr(0, nBlank), sLine.substr(nBlank + 1));
        }
        const char* const aTexts[][2] = {
            {"EmptyCampaign", "Empty"},
            {"CampaignDamaged", "Damaged"},
            {"CampaignComputerWins", "CW(%d,%s,%d,%d)"},
            {"CampaignComputerWon", "CX(%d,%s,%d,%d)"},
            {"CampaignHumanWins", "HW(%d,%d,%d)"},
            {"CampaignHumanWon", "HX(%d,%d,%d)"},
            {"CampaignTie", "TIE(%d,%d,%d)"},
            {"ConfirmOverwriteCampaign", "Overwrite?"},
            {"ConfirmDeleteCampaign", "Delete?"},
            {"SelectOpponent", "Pick"},
            {"DiffEasy", "Easy"},
            {"DiffMedium", "Medium"},
            {"DiffHard", "Hard"},
            {"CampaignNoOrders", "NoOrders"},
            {"CampaignInvalidCity", "Invalid"},
            {"CampaignCityFull", "Full(%s)"},
            {"CampaignGameOver", "Over"},
            {"CampaignTurnResults", "Results"},
            {"PrelevelTitlecampaign", "About"},
            {"prelevelcampaign", "How it goes"},
            {"Hist_Win", "Won it"},
            {"Hist_Lose", "Lost it"}};
        for (const auto& text : aTexts)
            m_fx.addText(text[0], text[1]);
        for (int i = 0; i < 5; ++i)
        {
            m_fx.addText("AIOpp" + std::to_string(i) + "Name", "Name" + std::to_string(i));
            m_fx.addText("AIOpp" + std::to_string(i) + "Desc", "Desc" + std::to_string(i));
            m_fx.addPicture("ai_opp" + std::to_string(i), 40, 50, 0x806040FF);
        }
        for (const char* pszName : {"ui_tabla", "text_c_campaign", "separator", "shortsep"})
            m_fx.addPicture(pszName, 120, 20, 0x806040FF);
        // The explanation's picture and the closing scenes' pictures.
        m_fx.addPicture("prelevelcampaign", 160, 120, 0x6080A0FF);
        m_fx.addPicture("storyback", 200, 200, 0x302010FF);
        m_fx.addPicture("h10_a", 60, 40, 0x907050FF);
        m_fx.addPicture("h10_b", 60, 40, 0x705090FF);
        m_fx.addPicture("map_0_tile", 300, 440, 0xC0A070FF);
        m_fx.addPicture("map_1", 800, 440, 0x00000000);
        m_fx.addPicture("menu_campaign", 800, 160, 0x604020FF);
        m_fx.addPicture("borde_v", 12, 50, 0x402010FF);
        m_fx.addPicture("borde_h", 50, 12, 0x402010FF);
        m_fx.addPicture("borde_e", 24, 24, 0x201008FF);
        for (int n = 1; n <= 5; ++n)
            m_fx.addPicture("map_star_" + std::to_string(n), 16, 16, 0xFFD000FF);
        for (int i = 0; i < CITY_COUNT; ++i)
        {
            // The odd towns' masks are stored cut to their shape, as the game's packs store them.
            const bool bCut = i % 2 == 1;
            addMask("map_p_" + std::to_string(i), getCityMarker(i), 0x2040C0FF, bCut);
            addMask("map_c_" + std::to_string(i), getCityMarker(i), 0xC02020FF, bCut);
        }
        std::string sTheme;
        for (const char* pszState : {"normal", "pushed", "highlight", "disabled"})
        {
            m_fx.addPicture(std::string("bg_") + pszState, 60, 20, 0x402010FF);
            sTheme += std::string("buttonimage ") + pszState + " bg_" + pszState + "\n";
        }
        // The dialogs' frame: 8-pixel parts around a plain back.
        for (const char* pszPart : {"ul", "ur", "ll", "lr", "top", "bottom", "left", "right", "back"})
        {
            m_fx.addPicture(std::string("fr_") + pszPart, 8, 8, 0x603010FF);
            sTheme += std::string("frame ") + pszPart + " fr_" + pszPart + "\n";
        }
        m_fx.addFile("dolly.theme", sTheme);
    }

    // A picture from (0, 0) to just past the town, opaque only within MASK_RADIUS of its marker
    // (a square, so that its corners are inside the picture and transparent). Cut, only that
    // square is stored, and a ".spec" side file places it on the same canvas.
    void addMask(const std::string& sName, const Point& marker, uint32_t nRGBA, bool bCut)
    {
        const int nCX = (int)marker.x;
        const int nCY = (int)marker.y;
        const int nCanvasWidth = nCX + MASK_RADIUS + 10;
        const int nCanvasHeight = nCY + MASK_RADIUS + 10;
        const int nLeft = bCut ? nCX - MASK_RADIUS - 2 : 0;
        const int nTop = bCut ? nCY - MASK_RADIUS - 2 : 0;
        const int nWidth = nCanvasWidth - nLeft;
        const int nHeight = nCanvasHeight - nTop;
        if (bCut)
            m_fx.addFile(sName + ".spec", "vcanvas " + std::to_string(nCanvasWidth) + " " +
                                              std::to_string(nCanvasHeight) + " " +
                                              std::to_string(nLeft) + " " +
                                              std::to_string(nTop) + "\n");
        std::vector<uint8_t> abPixels((size_t)nWidth * nHeight * 4, 0);
        for (int y = nCY - MASK_RADIUS; y <= nCY + MASK_RADIUS; ++y)
            for (int x = nCX - MASK_RADIUS; x <= nCX + MASK_RADIUS; ++x)
            {
                if ((x - nCX) * (x - nCX) + (y - nCY) * (y - nCY) > MASK_RADIUS * MASK_RADIUS)
                    continue;
                uint8_t* p = &abPixels[((size_t)(y - nTop) * nWidth + (x - nLeft)) * 4];
                p[0] = (uint8_t)(nRGBA >> 24);
                p[1] = (uint8_t)(nRGBA >> 16);
                p[2] = (uint8_t)(nRGBA >> 8);
                p[3] = (uint8_t)nRGBA;
            }
        const std::vector<uint8_t> abPng = encodeTestPng(nWidth, nHeight, 4, abPixels.data());
        m_fx.addFile(sName + ".png", std::string(abPng.begin(), abPng.end()));
    }

    // The application without first modes; the screens under test are pushed on it.
    ShellApp* start()
    {
        m_pApp = m_fx.start(FirstModes{nullptr, nullptr, nullptr});
        m_pApp->setSetting("PlayerUID", "U1");
        m_pApp->setLevelFactory(&m_levels);
        return m_pApp;
    }

    void frames(int n)
    {
        for (int i = 0; i < n; ++i)
            m_pApp->updateModes(0.02f);
    }

    template <class T> T* top() { return dynamic_cast<T*>(m_pApp->getTopMode()); }

    // The closing scene on top plays its page (the picture fading in under its caption) and
    // ends by itself; the mode on top after it is returned.
    GameMode* watchClosingScene(int nEntry, const char* pszPicture, const char* pszCaption)
    {
        InterLevelMode* pScene = top<InterLevelMode>();
        if (!pScene)
        {
            ADD_FAILURE() << "no closing scene on top";
            return m_pApp->getTopMode();
        }
        EXPECT_EQ(nEntry, pScene->getEntry());
        for (int n = 0; n < 100 && !pScene->getCaption(); ++n)
            frames(1);
        EXPECT_TRUE(pScene->getCaption() && pScene->getCaption()->getText() == pszCaption)
            << pszCaption;
        // The page: the tiled story background and the picture at its place, no title page.
        std::string sPictures;
        const RIR::List<RIR::SmartPtr<Sprite>>& lPage = pScene->getPageObjects();
        for (int n = 0; n < lPage.getLength(); ++n)
        {
            const RIR::SmartPtr<Sprite>& pSprite = lPage.get(n);
            if (pSprite->getImage() && !dynamic_cast<Label*>(pSprite.get()))
                sPictures += std::string(pSprite->getImage()->getName().c_str()) + "@" +
                             std::to_string(pSprite->getX()) + "," +
                             std::to_string(pSprite->getY()) + " ";
        }
        EXPECT_NE(std::string::npos, sPictures.find("storyback@0,0 ")) << sPictures;
        EXPECT_NE(std::string::npos, sPictures.find(std::string(pszPicture) + "@25,10 "))
            << sPictures;
        EXPECT_FALSE(pScene->getChapterTitle());
        for (int n = 0; n < 2000 && m_pApp->getTopMode() == pScene; ++n)
            frames(1);
        EXPECT_NE(pScene, m_pApp->getTopMode()) << "the scene ends by itself";
        return m_pApp->getTopMode();
    }

    // The map of a stored campaign (slot 0), with its one-time explanation already seen.
    CampaignMode* openMap(const CampaignState& cs)
    {
        writeCampaign(&cs, 0);
        m_pApp->setSetting("FirstTimeCampaign", "FALSE");
        CampaignMode* pMap = new CampaignMode(0, -1);
        m_pApp->pushMode(pMap);
        frames(1);
        return pMap;
    }

    // A state with the turn and opponent, each town given as (town, side, stars, money).
    static CampaignState state(int nTurn, int nOpponent,
                               std::initializer_list<std::vector<int>> towns)
    {
        CampaignState cs;
        cs.nTurn = nTurn;
        cs.nOpponent = nOpponent;
        for (const std::vector<int>& t : towns)
        {
            cs.nStars[t[0]][t[1]] = t[2];
            cs.nMoney[t[0]][t[1]] = t[3];
        }
        computeCampaignTotals(&cs);
        return cs;
    }

    // The state of a new campaign against the opponent (start money 1500 below difficulty 2).
    static CampaignState newCampaign(int nOpponent)
    {
        const int M = getOpponentDifficulty(nOpponent) == 2 ? 2500 : 1500;
        return state(1, nOpponent,
                     {{0, 0, 3, 4 * M}, {1, 0, 1, M}, {5, 0, 1, M}, {19, 1, 3, 4 * M},
                      {18, 1, 1, M}, {14, 1, 1, M}});
    }

    ShellAppFixture m_fx;
    ShellApp* m_pApp = nullptr;
    FakeLevelFactory m_levels;
};

} // namespace

TEST_F(CampaignScreenTest, SlotListCaptionsShowLeaderWinnerLevelFreeAndDamaged)
{
    start();
    const struct
    {
        CampaignState cs;
        const char* pszCaption;
    } aSlots[] = {
        {state(7, 3, {{0, 0, 2, 900}, {19, 1, 5, 9000}}), "CW(7,Colonel,5,2)"},
        {state(4, 1, {{0, 0, 4, 900}, {19, 1, 1, 9000}}), "HW(4,4,1)"},
        {state(9, 2, {{0, 0, 3, 900}, {19, 1, 3, 900}}), "TIE(9,3,3)"},
        {state(12, 0, {{0, 0, 5, 900}, {3, 0, 2, 900}}), "HX(12,7,0)"},
        {state(15, 4, {{19, 1, 4, 900}}), "CX(15,Widow,4,0)"},
        {state(20, 4, {}), "TIE(20,0,0)"}};
    int nSlot = 0;
    for (const auto& slot : aSlots)
        writeCampaign(&slot.cs, nSlot++);
    // Slot 6 stays free; slot 7 holds a value the reader cannot take.
    m_pApp->setSetting(campaignSlotKey(7).c_str(), "1 2 3");
    m_pApp->setSetting("CampaignLast", "42"); // damaged: the first slot is selected

    CampaignDlg* pList = new CampaignDlg();
    m_pApp->pushMode(pList);
    frames(1);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(aSlots[i].pszCaption, pList->getSlotCaption(i)) << i;
    EXPECT_EQ("Empty", pList->getSlotCaption(6));
    EXPECT_EQ("Damaged", pList->getSlotCaption(7));
    EXPECT_EQ(0, pList->getSelectedSlot());
    EXPECT_TRUE(pList->getLoadButton()->isEnabled());

    // The damaged slot cannot be loaded but can be deleted; listing it wrote nothing.
    pList->onCallback(CampaignDlg::ID_FIRST_SLOT + 7, 0);
    EXPECT_EQ("7", m_pApp->getSetting("CampaignLast"));
    EXPECT_EQ(7, pList->getSelectedSlot());
    EXPECT_FALSE(pList->getLoadButton()->isEnabled());
    EXPECT_TRUE(pList->getDeleteButton()->isEnabled());
    EXPECT_EQ("1 2 3", m_pApp->getSetting(campaignSlotKey(7).c_str()));
    pList->onCallback(CampaignDlg::ID_DELETE, 0);
    DlgYesNo* pAsk = top<DlgYesNo>();
    ASSERT_NE(nullptr, pAsk);
    pAsk->onCallback(DLG_YES, 0);
    frames(1);
    EXPECT_EQ(pList, m_pApp->getTopMode());
    EXPECT_FALSE(isCampaignSlotUsed(7));
    EXPECT_EQ("Empty", pList->getSlotCaption(7));
    EXPECT_FALSE(pList->getDeleteButton()->isEnabled());

    // A free slot goes straight to the opponent page.
    pList->onCallback(CampaignDlg::ID_FIRST_SLOT + 6, 0);
    EXPECT_FALSE(pList->getLoadButton()->isEnabled());
    pList->onCallback(CampaignDlg::ID_NEW, 0);
    OpponentDlg* pPage = top<OpponentDlg>();
    ASSERT_NE(nullptr, pPage);
    EXPECT_EQ(6, pPage->getSlot());
}

TEST_F(CampaignScreenTest, OpponentPageWrapsBothWaysAndStartsANewCampaignOverAUsedSlot)
{
    start();
    const CampaignState old = newCampaign(2);
    writeCampaign(&old, 3);
    m_pApp->setSetting("CampaignLast", "3");
    CampaignDlg* pList = new CampaignDlg();
    m_pApp->pushMode(pList);
    frames(1);
    pList->onCallback(CampaignDlg::ID_NEW, 0);
    DlgYesNo* pAsk = top<DlgYesNo>();
    ASSERT_NE(nullptr, pAsk) << "a used slot is overwritten only after a yes";
    pAsk->onCallback(DLG_YES, 0);
    frames(1);
    OpponentDlg* pPage = top<OpponentDlg>();
    ASSERT_NE(nullptr, pPage);
    EXPECT_EQ(0, pPage->getOpponent());
    EXPECT_EQ("Name0", pPage->getNameLabel()->getText());
    EXPECT_EQ("Easy", pPage->getDifficultyLabel()->getText());

    const struct
    {
        int nButton;
        int nOpponent;
        const char* pszDifficulty;
    } aSteps[] = {{OpponentDlg::ID_PREVIOUS, 4, "Hard"},   {OpponentDlg::ID_NEXT, 0, "Easy"},
                  {OpponentDlg::ID_NEXT, 1, "Medium"},     {OpponentDlg::ID_NEXT, 2, "Medium"},
                  {OpponentDlg::ID_NEXT, 3, "Hard"},       {OpponentDlg::ID_NEXT, 4, "Hard"},
                  {OpponentDlg::ID_NEXT, 0, "Easy"},       {OpponentDlg::ID_PREVIOUS, 4, "Hard"},
                  {OpponentDlg::ID_PREVIOUS, 3, "Hard"}};
    for (const auto& step : aSteps)
    {
        pPage->onCallback(step.nButton, 0);
        EXPECT_EQ(step.nOpponent, pPage->getOpponent());
        EXPECT_EQ("Name" + std::to_string(step.nOpponent), pPage->getNameLabel()->getText().c_str());
        EXPECT_EQ("Desc" + std::to_string(step.nOpponent), pPage->getDescLabel()->getText().c_str());
        EXPECT_EQ(step.pszDifficulty, pPage->getDifficultyLabel()->getText());
        EXPECT_EQ("ai_opp" + std::to_string(step.nOpponent),
                  pPage->getPortrait()->getImage()->getName().c_str());
    }

    // Start: a new campaign against opponent 3 (hard: start money 2500) in slot 3, with the
    // one-time explanation over the map: the pre-level page of the text "campaign".
    pPage->onCallback(OpponentDlg::ID_START, 0);
    frames(1);
    PreLevelDlg* pExplain = top<PreLevelDlg>();
    ASSERT_NE(nullptr, pExplain);
    EXPECT_EQ(-1, pExplain->getWeek());
    EXPECT_EQ("campaign", pExplain->getDayText());
    EXPECT_TRUE(pExplain->hasPicture()) << "prelevelcampaign";
    EXPECT_FALSE(pExplain->hasSkip());
    EXPECT_TRUE(showsLabelText(pExplain, "About"));
    EXPECT_TRUE(showsLabelText(pExplain, "How it goes"));
    EXPECT_EQ("FALSE", m_pApp->getSetting("FirstTimeCampaign"));
    // The map under it already shows the tallies.
    CampaignMode* pCovered = dynamic_cast<CampaignMode*>(m_pApp->getMode(1));
    ASSERT_NE(nullptr, pCovered);
    EXPECT_EQ("$15000", pCovered->getMoneyText(PLAYER_HUMAN));
    EXPECT_EQ("5", pCovered->getStarsText(PLAYER_COMPUTER));
    pExplain->onCallback(PreLevelDlg::ID_CONTINUE, 0);
    frames(1);
    CampaignMode* pMap = top<CampaignMode>();
    ASSERT_NE(nullptr, pMap);
    EXPECT_EQ(3, pMap->getSlot());
    EXPECT_EQ(2, pMap->getDifficulty());
    EXPECT_EQ(3, pMap->getState().nOpponent);
    EXPECT_EQ(1, pMap->getState().nTurn);
    EXPECT_EQ(10000, pMap->getState().nMoney[0][PLAYER_HUMAN]);
    EXPECT_EQ(0, m_pApp->getSetting(campaignSlotKey(3).c_str()).find("1 3 3 10000 "));
    EXPECT_EQ("$15000", pMap->getMoneyText(PLAYER_HUMAN));
    EXPECT_EQ("5", pMap->getStarsText(PLAYER_COMPUTER));
    EXPECT_EQ("NoOrders", pMap->getOrdersText());
    EXPECT_FALSE(pMap->getPlayButton()->isEnabled());

    // Leaving the map uncovers the list, which shows the new campaign.
    pMap->onCallback(CampaignMode::ID_EXIT, 0);
    frames(1);
    EXPECT_EQ(pList, m_pApp->getTopMode());
    EXPECT_EQ("TIE(1,5,5)", pList->getSlotCaption(3));
}

TEST_F(CampaignScreenTest, TownsAreHitThroughTheirMasksAndGiveTheirOrders)
{
    start();
    CampaignState cs = newCampaign(1);
    cs.nStars[1][PLAYER_HUMAN] = 5; // town 1 is full
    CampaignMode* pMap = openMap(cs);

    const struct
    {
        int nX, nY;
        int nCity;
        const char* pszOrders;
        bool bPlay;
    } aClicks[] = {
        {186, 214, 6, "New C6 stars 0 cost 1500", true},          // an empty neighbour
        {135 + 14, 51 + 14, 0, "Grow C0 stars 3 cost 1500", true}, // inside the round mask
        {224, 86, 1, "Full(C1)", false},
        {767, 431, 19, "Invalid", false}, // the computer's, out of reach
        {740, 320, 14, "Invalid", false},
        {481, 218, 8, "Invalid", false}};
    for (const auto& click : aClicks)
    {
        m_pApp->dispatchMouseDown(1, click.nX, click.nY);
        m_pApp->dispatchMouseUp(1, click.nX, click.nY);
        EXPECT_EQ(click.nCity, pMap->getSelectedCity()) << click.nX << "," << click.nY;
        EXPECT_EQ(click.pszOrders, pMap->getOrdersText()) << click.nCity;
        EXPECT_EQ(click.bPlay, pMap->getPlayButton()->isEnabled()) << click.nCity;
    }
    // The corner of a town's picture is see-through, as is the land between the towns: such a
    // click changes nothing. Town 1's picture is stored cut: its corner is stored, the canvas
    // left of its shape is not.
    pMap->selectCity(6, COK_FOUND);
    for (const Point& miss : {Point(135 + 18, 51 + 18), Point(224 + 18, 86 + 18), Point(194, 86),
                              Point(300, 150), Point(5, 5)})
    {
        EXPECT_EQ(-1, pMap->cityAt((int)miss.x, (int)miss.y));
        m_pApp->dispatchMouseDown(1, (int)miss.x, (int)miss.y);
        m_pApp->dispatchMouseUp(1, (int)miss.x, (int)miss.y);
        EXPECT_EQ(6, pMap->getSelectedCity());
    }
    for (int i = 0; i < CITY_COUNT; ++i)
    {
        const Point marker = getCityMarker(i);
        EXPECT_EQ(i, pMap->cityAt((int)marker.x, (int)marker.y)) << i;
    }
}

TEST_F(CampaignScreenTest, BattleResultResolvesTheTurnAndStoresIt)
{
    start();
    CampaignMode* pMap = openMap(newCampaign(1));
    pMap->getCampaign().getRandom().seed(7);
    m_pApp->dispatchMouseDown(1, 186, 214); // town 6, empty: founding costs 1500
    ASSERT_EQ(6, pMap->getSelectedCity());

    GameResults day;
    day.nGameType = GT_CAMPAIGN;
    day.nCash = 3100;
    day.bAborted = true; // a day left early counts with its cash
    m_levels.queueResult(day);
    pMap->onCallback(CampaignMode::ID_PLAY, 0);
    ASSERT_EQ(1u, m_levels.started().size());
    EXPECT_EQ(GT_CAMPAIGN, m_levels.started()[0].nGameType);
    EXPECT_EQ(90, m_levels.started()[0].nLevelLength);
    EXPECT_EQ(1, m_levels.started()[0].nDifficulty);
    EXPECT_EQ(0, m_levels.started()[0].nLevel);
    frames(3);

    TurnResults* pResults = top<TurnResults>();
    ASSERT_NE(nullptr, pResults);
    // Opponent 1 grows its cheapest town (14, 1125 a star) with at least 1500: it succeeds.
    const std::string sText = pResults->getText().c_str();
    const std::string sPlayer = "OpenSuccess(C6,0)\n\n";
    const std::string sComputer = "OppGrowSuccess(Penny,C14,";
    ASSERT_EQ(sPlayer + sComputer, sText.substr(0, sPlayer.size() + sComputer.size())) << sText;
    const int nComputerStars = std::stoi(sText.substr(sPlayer.size() + sComputer.size()));

    const CampaignState& cs = pMap->getState();
    EXPECT_EQ(2, cs.nTurn);
    EXPECT_EQ(2, cs.nStars[6][PLAYER_HUMAN]); // 3100 / 1500
    EXPECT_EQ(3100, cs.nMoney[6][PLAYER_HUMAN]);
    EXPECT_EQ(nComputerStars, cs.nStars[14][PLAYER_COMPUTER]);
    EXPECT_GE(nComputerStars, 2);
    EXPECT_GT(cs.nMoney[14][PLAYER_COMPUTER], 1500 + 1125);
    CampaignState stored;
    ASSERT_TRUE(peekCampaign(&stored, 0));
    EXPECT_EQ(2, stored.nTurn);
    EXPECT_EQ(2, stored.nStars[6][PLAYER_HUMAN]);
    EXPECT_EQ(nComputerStars, stored.nStars[14][PLAYER_COMPUTER]);
    EXPECT_FALSE(m_pApp->hasLastResults());

    // OK uncovers the map with the new saloon and no order.
    pResults->onCallback(TurnResults::ID_OK, 0);
    frames(1);
    EXPECT_EQ(pMap, m_pApp->getTopMode());
    EXPECT_TRUE(pMap->getStarSprite(6));
    EXPECT_TRUE(pMap->getCitySprite(6));
    EXPECT_EQ(-1, pMap->getSelectedCity());
    EXPECT_EQ("7", pMap->getStarsText(PLAYER_HUMAN));
    EXPECT_EQ("$" + std::to_string(6000 + 1500 + 1500 + 3100), std::string(pMap->getMoneyText(0).c_str()));
    EXPECT_FALSE(pMap->isGameOver());
}

TEST_F(CampaignScreenTest, LastStarTakenEndsTheCampaign)
{
    start();
    // The computer's last saloon (19) costs 75 a star; opponent 1 defends it, the player attacks
    // it with more than any computer cash.
    CampaignMode* pMap = openMap(state(5, 1, {{18, 0, 1, 1500}, {14, 0, 1, 1500}, {19, 1, 1, 100}}));
    m_pApp->dispatchMouseDown(1, 767, 431);
    ASSERT_EQ(19, pMap->getSelectedCity());
    EXPECT_EQ("Attack C19 stars 1 cost 75", pMap->getOrdersText());
    GameResults day;
    day.nGameType = GT_CAMPAIGN;
    day.nCash = 90000;
    m_levels.queueResult(day);
    pMap->onCallback(CampaignMode::ID_PLAY, 0);
    EXPECT_EQ(11, m_levels.started().at(0).nLevel);                  // one star in the town
    frames(3);

    // The closing scene of a won campaign lies over the result dialog.
    GameMode* pNext = watchClosingScene(InterLevelMode::ILE_WON, "h10_a", "Won it");
    TurnResults* pResults = dynamic_cast<TurnResults*>(pNext);
    ASSERT_NE(nullptr, pResults);
    EXPECT_EQ("ClashAttack(Penny,C19) AttackWon(Penny)", pResults->getText());
    pResults->onCallback(TurnResults::ID_OK, 0);
    frames(1);

    ASSERT_EQ(pMap, m_pApp->getTopMode());
    EXPECT_TRUE(pMap->isGameOver());
    EXPECT_EQ("Over", pMap->getOrdersText());
    EXPECT_FALSE(pMap->getPlayButton()->isVisible());
    EXPECT_EQ(6, pMap->getState().nTurn);
    EXPECT_EQ(0, pMap->getState().nTotalStars[PLAYER_COMPUTER]);
    // The map is deaf now.
    m_pApp->dispatchMouseDown(1, 740, 320);
    EXPECT_EQ(-1, pMap->getSelectedCity());
}

TEST_F(CampaignScreenTest, LostCampaignShowsTheLostSceneAndBothEndsShowLostFirst)
{
    // Opponent 1 takes the cheapest town it can act on: the player's last saloon (18), next to
    // the computer's 19. Lost: 18 costs 75 a star, 19 750; the player's founding of town 14
    // fails for want of cash. Both: the player takes 19 (the computer's last, 75 a star) while
    // the computer takes 18 (37 a star): different towns, both orders succeed.
    struct Case
    {
        const char* pszName;
        CampaignState cs;
        int nTown, nX, nY;
        int nCash;
        std::vector<int> lScenes;
    };
    const Case aCases[] = {
        {"lost", state(3, 1, {{18, 0, 1, 100}, {19, 1, 1, 1000}}), 14, 740, 320, 10,
         {InterLevelMode::ILE_LOST}},
        {"both", state(3, 1, {{18, 0, 1, 50}, {19, 1, 1, 100}}), 19, 767, 431, 90000,
         {InterLevelMode::ILE_LOST, InterLevelMode::ILE_WON}}};
    start();
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        CampaignMode* pMap = openMap(c.cs);
        m_pApp->dispatchMouseDown(1, c.nX, c.nY);
        ASSERT_EQ(c.nTown, pMap->getSelectedCity());
        GameResults day;
        day.nGameType = GT_CAMPAIGN;
        day.nCash = c.nCash;
        m_levels.queueResult(day);
        pMap->onCallback(CampaignMode::ID_PLAY, 0);
        frames(3);
        for (int nScene : c.lScenes)
        {
            if (nScene == InterLevelMode::ILE_LOST)
                watchClosingScene(nScene, "h10_b", "Lost it");
            else
                watchClosingScene(nScene, "h10_a", "Won it");
        }
        TurnResults* pResults = top<TurnResults>();
        ASSERT_NE(nullptr, pResults) << "the turn's news comes last";
        pResults->onCallback(TurnResults::ID_OK, 0);
        frames(1);
        ASSERT_EQ(pMap, m_pApp->getTopMode());
        EXPECT_EQ(0, pMap->getState().nTotalStars[PLAYER_HUMAN]);
        EXPECT_TRUE(pMap->isGameOver());
        EXPECT_FALSE(pMap->getPlayButton()->isVisible());
        pMap->onCallback(CampaignMode::ID_EXIT, 0);
        frames(1);
    }
}

TEST_F(CampaignScreenTest, LowResourcesModeDrawsNoFrame)
{
    start();
    CampaignMode* pMap = openMap(newCampaign(0));
    EXPECT_EQ(8, pMap->getFrameSpriteCount());
    pMap->endMode();
    frames(1);

    m_pApp->setLowResourcesMode(true);
    pMap = openMap(newCampaign(0));
    EXPECT_EQ(0, pMap->getFrameSpriteCount());
}

TEST_F(CampaignScreenTest, KeysAnswerAsTheScreensButtons)
{
    start();
    GameMode* pBottom = new GameMode();
    m_pApp->pushMode(pBottom);
    // Escape leaves the slot list and cancels the rival's page; Return starts the campaign.
    m_pApp->pushMode(new CampaignDlg());
    frames(1);
    m_pApp->dispatchKeyDown(27, 0);
    frames(1);
    EXPECT_EQ(pBottom, m_pApp->getTopMode());
    m_pApp->pushMode(new OpponentDlg(2));
    frames(1);
    m_pApp->dispatchKeyDown(27, 0);
    frames(1);
    EXPECT_EQ(pBottom, m_pApp->getTopMode());
    EXPECT_FALSE(isCampaignSlotUsed(2));
    m_pApp->pushMode(new OpponentDlg(2));
    frames(1);
    m_pApp->dispatchKeyDown(13, 0);
    frames(1);
    EXPECT_TRUE(isCampaignSlotUsed(2));
    EXPECT_EQ(nullptr, top<OpponentDlg>());
    // The news of a turn closes with Return and with Escape.
    for (int nKey : {13, 27})
    {
        TurnResults* pNews = new TurnResults("You won.");
        m_pApp->pushMode(pNews);
        frames(1);
        m_pApp->dispatchKeyDown(nKey, 0);
        frames(1);
        EXPECT_NE(pNews, m_pApp->getTopMode()) << nKey;
    }
}
