// ScreenCatalog: the campaign's screens: the slot list, the rival's page, the explanation, the
// map with every kind of order in its town box, and the news of a turn (screencatalog.h).
#include "screencatalog.h"
#include "screenstage.h"

#include "shell/dbdapp.h"

#include "shell/campaign.h"
#include "shell/campaigndlg.h"
#include "shell/campaignio.h"
#include "shell/campaignmap.h"
#include "shell/campaignmode.h"
#include "shell/opponentdlg.h"
#include "shell/turnresults.h"

#include "app/gameapp.h"

#include "rir2/calltrace.h"

namespace
{

const float SETTLE = 0.5f;
// The rival with the longest short name.
const int OPPONENT = 3;

// Towns of the map below: the player's full town, a town of two stars, one of one star beside the
// rival's, the rival's town of four stars, an empty town next to the player, one far from him.
const int FULL_TOWN = 0;
const int GROW_TOWN = 1;
const int BORDER_TOWN = 2;
const int RIVAL_TOWN = 3;
const int EMPTY_TOWN = 10;
const int FAR_TOWN = 16;

// A campaign in its twelfth week in which every kind of order can be given.
CampaignState busyCampaign()
{
    CampaignState cs;
    cs.nTurn = 12;
    cs.nOpponent = OPPONENT;
    const int anMine[][3] = {
        {FULL_TOWN, 5, 9000}, {GROW_TOWN, 2, 3000}, {BORDER_TOWN, 1, 1500}, {5, 1, 1500}};
    for (const auto& t : anMine)
    {
        cs.nStars[t[0]][PLAYER_HUMAN] = t[1];
        cs.nMoney[t[0]][PLAYER_HUMAN] = t[2];
    }
    const int anTheirs[][3] = {{RIVAL_TOWN, 4, 6000}, {19, 3, 6000}, {18, 1, 1500}, {14, 1, 1500}};
    for (const auto& t : anTheirs)
    {
        cs.nStars[t[0]][PLAYER_COMPUTER] = t[1];
        cs.nMoney[t[0]][PLAYER_COMPUTER] = t[2];
    }
    return cs;
}

void storeCampaign(int nSlot, const CampaignState& cs)
{
    writeCampaign(&cs, nSlot);
}

CampaignMode* openMap(ScreenStage& stage)
{
    stage.app()->setSetting("FirstTimeCampaign", "FALSE");
    storeCampaign(0, busyCampaign());
    CampaignMode* pMap = stage.push(new CampaignMode(0, -1));
    stage.run(SETTLE);
    return pMap;
}

void clickTown(ScreenStage& stage, int nTown)
{
    const Point p = getCityMarker(nTown);
    stage.click((int)p.x, (int)p.y);
    stage.run(ScreenStage::STEP);
}

// The news of a turn in which the player ordered in nPlayerTown and the rival in nRivalTown,
// with cash that lets both succeed (or the clash be decided), over the map.
void openTurnResults(ScreenStage& stage, int nPlayerTown, int nRivalTown)
{
    RIR_TRACE("openTurnResults");
    openMap(stage);
    Campaign campaign;
    campaign.getState() = busyCampaign();
    computeCampaignTotals(&campaign.getState());
    RIR::String sText;
    campaign.resolveTurn(9000, nPlayerTown, 8000, nRivalTown, &sText);
    stage.push(new TurnResults(sText.c_str()));
    stage.run(SETTLE);
}

} // namespace

void addCampaignScreens(std::vector<ScreenEntry>& lScreens)
{
    RIR_TRACE("addCampaignScreens");
    lScreens.push_back(screenEntry(
        "campaign list",
        [](ScreenStage& stage)
        {
            CampaignState cs = busyCampaign();
            for (int nSlot = 0; nSlot < 6; ++nSlot)
            {
                cs.nOpponent = nSlot % OPPONENT_COUNT;
                cs.nTurn = 99 - nSlot;
                // Leading, behind, won, lost, level.
                cs.nStars[FULL_TOWN][PLAYER_HUMAN] = nSlot == 3 ? 0 : 5;
                cs.nStars[RIVAL_TOWN][PLAYER_COMPUTER] = nSlot == 2 ? 0 : 4 + nSlot;
                storeCampaign(nSlot, cs);
            }
            stage.push(new CampaignDlg());
            stage.run(SETTLE);
        },
        true));

    ScreenEntry rival = screenEntry(
        "rival choice",
        [](ScreenStage& stage)
        {
            stage.push(new OpponentDlg(0));
            stage.run(SETTLE);
        },
        true);
    rival.next = [](ScreenStage& stage)
    {
        OpponentDlg* pPage = dynamic_cast<OpponentDlg*>(stage.app()->getTopMode());
        if (!pPage || pPage->getOpponent() == OPPONENT_COUNT - 1)
            return false;
        pPage->onCallback(OpponentDlg::ID_NEXT, 0);
        stage.run(ScreenStage::STEP);
        return true;
    };
    lScreens.push_back(rival);

    lScreens.push_back(screenEntry(
        "campaign explanation over the map",
        [](ScreenStage& stage)
        {
            stage.push(new CampaignMode(0, OPPONENT));
            stage.run(SETTLE);
        },
        true));

    // The map's town box: no town, then each kind of order.
    ScreenEntry map = screenEntry(
        "campaign map and its town box", [](ScreenStage& stage) { openMap(stage); }, true);
    map.next = [](ScreenStage& stage)
    {
        static const int anTowns[] = {GROW_TOWN, EMPTY_TOWN, RIVAL_TOWN, FAR_TOWN, FULL_TOWN};
        CampaignMode* pMap = dynamic_cast<CampaignMode*>(stage.app()->getTopMode());
        if (!pMap)
            return false;
        // The town clicked last tells which comes next.
        int nNext = 0;
        const int nSelected = pMap->getSelectedCity();
        for (int i = 0; i < 5; ++i)
            if (anTowns[i] == nSelected)
                nNext = i + 1;
        if (nNext >= 5)
            return false;
        clickTown(stage, anTowns[nNext]);
        return true;
    };
    lScreens.push_back(map);

    lScreens.push_back(screenEntry(
        "turn results, two orders",
        [](ScreenStage& stage) { openTurnResults(stage, RIVAL_TOWN, BORDER_TOWN); }, true));
    lScreens.push_back(screenEntry(
        "turn results, one town for both",
        [](ScreenStage& stage) { openTurnResults(stage, BORDER_TOWN, BORDER_TOWN); }, false));
}
