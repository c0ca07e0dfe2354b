/*
 * Builds and drives the campaign slot list. onStart lays out a title, a column of CAMPAIGN_SLOTS
 * radio buttons and a column of load, new and delete buttons inside nested tables on the menu
 * panel. onActivate fills the captions through refreshSlots each time the list is uncovered. Slot
 * n's radio button has callback id ID_FIRST_SLOT + n and is the n-th member of m_lSlotButtons, so
 * list index, id and slot number convert into each other. onCallback routes the buttons and the
 * yes/no answers, which come back as ID_NEW_CONFIRMED and ID_DELETE_CONFIRMED, and reads the
 * checked slot from the radio group whenever an action needs it.
 */
#include "shell/campaigndlg.h"

#include "shell/appstore.h"
#include "shell/campaign.h"
#include "shell/campaignio.h"
#include "shell/campaignmode.h"
#include "shell/campaignstate.h"
#include "shell/dialogkeys.h"
#include "shell/menuframe.h"
#include "shell/opponentdlg.h"
#include "shell/panelimage.h"
#include "shell/textformat.h"

#include "app/gameapp.h"
#include "gfx/image.h"
#include "gfx/sprite.h"
#include "ui/button.h"
#include "ui/dlgyesno.h"
#include "ui/radiobutton.h"
#include "ui/table.h"

#include "rir2/calltrace.h"
#include "rir2/exception.h"
#include "rir2/list_impl.h"

RIR::String campaignSlotCaption(const CampaignState& cs)
{
    const int nP = cs.nTotalStars[PLAYER_HUMAN];
    const int nC = cs.nTotalStars[PLAYER_COMPUTER];
    const RIR::String sName = getText(RIR::String::format("AIOpp%dShortName", cs.nOpponent).c_str());
    // The key is chosen first by who has more stars, then by whether the loser has none. A
    // computer lead of 7 against 0 gives "CampaignComputerWon" with the turn, the opponent name, 7
    // and 0. Only the computer's keys receive the opponent's short name.
    if (nC > nP)
    {
        const char* pszKey = nP == 0 ? "CampaignComputerWon" : "CampaignComputerWins";
        return formatText(getText(pszKey).c_str(), {cs.nTurn, sName, nC, nP});
    }
    if (nP > nC)
    {
        const char* pszKey = nC == 0 ? "CampaignHumanWon" : "CampaignHumanWins";
        return formatText(getText(pszKey).c_str(), {cs.nTurn, nP, nC});
    }
    // Level, including the campaign in which both sides lost their last stars together.
    return formatText(getText("CampaignTie").c_str(), {cs.nTurn, nP, nC});
}

CampaignDlg::CampaignDlg() : DBDMode(MF_SEE_THROUGH | MF_UPDATE_THROUGH | MF_INPUT_THROUGH)
{
}

CampaignDlg::~CampaignDlg()
{
}

void CampaignDlg::onStart()
{
    RIR_TRACE("CampaignDlg::onStart");
    addSprite(new Sprite(getPanelImage(getApp()), PANEL_X, PANEL_Y, 0));

    RIR::SmartPtr<Table> pTable = new Table(this);
    m_pTable = pTable;
    pTable->newRow();
    pTable->newCell(2);
    RIR::SmartPtr<Sprite> pTitle = addSprite(new Sprite("text_c_campaign", 0, 0, 1));
    pTable->add(pTitle, 0x24);
    pTable->newRow();
    pTable->newCell(2);
    pTable->add(addSprite(new Sprite("separator", 0, 0, 1)), 0x24);

    pTable->newRow();
    pTable->newCell(1);
    RIR::SmartPtr<Table> pSlots = new Table(this);
    pSlots->setVSpacing(0);
    pSlots->setFlags(0);
    // The stored last slot is checked at start. getStoredIndex keeps it within 0..CAMPAIGN_SLOTS-1
    // and falls back to slot 0, so one button is always checked.
    const int nLast = getStoredIndex("CampaignLast", CAMPAIGN_SLOTS, 0);
    for (int i = 0; i < CAMPAIGN_SLOTS; ++i)
    {
        // Captions start empty and are filled by refreshSlots when the screen is activated.
        RIR::SmartPtr<RadioButton> pSlot = new RadioButton(this, "", ID_FIRST_SLOT + i);
        pSlot->setChecked(i == nLast);
        pSlots->newRow();
        pSlots->newCell(1);
        pSlots->add(pSlot, 0x21);
        m_lSlotButtons.append(pSlot);
    }
    pTable->add(pSlots, 0x21);

    pTable->newCell(1);
    RIR::SmartPtr<Table> pButtons = new Table(this);
    pButtons->setVSpacing(10);
    // The buttons keep their own size however large the cell is.
    pButtons->setFlags(0);
    m_pLoadButton = new Button("load", ID_LOAD);
    RIR::SmartPtr<Button> pNew = new Button("new", ID_NEW);
    m_pDeleteButton = new Button("delete", ID_DELETE);
    // Each button is added as a control and stacked one per row in the right-hand column.
    for (const RIR::SmartPtr<Button>& pButton : {m_pLoadButton, pNew, m_pDeleteButton})
    {
        addControl(pButton);
        pButtons->newRow();
        pButtons->newCell(1);
        pButtons->add(pButton, 0x24);
    }
    pTable->add(pButtons, 0x24);

    pTable->newRow();
    pTable->newCell(2);
    pTable->add(addSprite(new Sprite("separator", 0, 0, 1)), 0x24);
    pTable->newRow();
    pTable->newCell(2);
    RIR::SmartPtr<Button> pBack = new Button("back", ID_BACK);
    addControl(pBack);
    // The button keeps its own width, as the slot screen's do.
    RIR::SmartPtr<Table> pFoot = new Table(this);
    pFoot->setFlags(0);
    pFoot->add(pBack, 0x24);
    pTable->add(pFoot, 0x24);

    // The outer table is fitted to the panel's content area.
    const Rect area = getPanelContentArea(getApp());
    pTable->setSize(area.right - area.left, area.bottom - area.top);
    pTable->setZOrder(1);
    pTable->setPos(area.left, area.top);
}

void CampaignDlg::onActivate()
{
    RIR_TRACE("CampaignDlg::onActivate");
    MenuFrame::onScreenAbove(getApp());
    refreshSlots();
}

int CampaignDlg::getSelectedSlot() const
{
    // A negative id means no button is checked, which fails the assertion. Otherwise the id
    // converts back to the slot: id 9 gives slot 2.
    const int nId = m_lSlotButtons.getCheckedId();
    if (nId < 0)
        RIR_ASSERT(false);
    return nId - ID_FIRST_SLOT;
}

void CampaignDlg::updateSlotButtons()
{
    RIR_TRACE("CampaignDlg::updateSlotButtons");
    const int nSlot = getSelectedSlot();
    CampaignState cs;
    // The state read here only tells whether the slot is readable, so a used but unreadable slot
    // can be deleted but not loaded.
    if (m_pLoadButton)
        m_pLoadButton->setEnabled(peekCampaign(&cs, nSlot));
    if (m_pDeleteButton)
        m_pDeleteButton->setEnabled(isCampaignSlotUsed(nSlot));
}

RIR::String CampaignDlg::getSlotCaption(int nSlot) const
{
    // A free slot, an unreadable slot and a readable slot give the three kinds of caption.
    if (!isCampaignSlotUsed(nSlot))
        return getText("EmptyCampaign");
    CampaignState cs;
    if (!peekCampaign(&cs, nSlot))
        return getText("CampaignDamaged");
    return campaignSlotCaption(cs);
}

void CampaignDlg::refreshSlots()
{
    RIR_TRACE("CampaignDlg::refreshSlots");
    // List index i is slot i, because onStart appended the buttons in slot order.
    for (int i = 0; i < m_lSlotButtons.getLength(); ++i)
        m_lSlotButtons.get(i)->setText(getSlotCaption(i).c_str());
    // The captions' widths changed.
    if (m_pTable)
        m_pTable->relayout();
    updateSlotButtons();
}

void CampaignDlg::onCallback(int nId, int nParam)
{
    RIR_TRACE("CampaignDlg::onCallback");
    GameApp* pApp = getApp();
    switch (nId)
    {
    case ID_LOAD:
        pApp->pushMode(new CampaignMode(getSelectedSlot(), -1));
        break;
    case ID_NEW:
        // A free slot skips the question and goes straight to the opponent choice through the same
        // ID_NEW_CONFIRMED path.
        if (isCampaignSlotUsed(getSelectedSlot()))
            pApp->pushMode(
                new DlgYesNo(this, getText("ConfirmOverwriteCampaign").c_str(), ID_NEW_CONFIRMED, -1));
        else
            onCallback(ID_NEW_CONFIRMED, 0);
        break;
    case ID_DELETE:
        pApp->pushMode(
            new DlgYesNo(this, getText("ConfirmDeleteCampaign").c_str(), ID_DELETE_CONFIRMED, -1));
        break;
    case ID_BACK:
        endMode();
        break;
    case ID_DELETE_CONFIRMED:
        // The captions and button states are rebuilt after the slot is emptied.
        deleteCampaignSlot(getSelectedSlot());
        refreshSlots();
        break;
    case ID_NEW_CONFIRMED:
        pApp->pushMode(new OpponentDlg(getSelectedSlot()));
        break;
    default:
        // Clicking slot n checks only its button and stores n in memory under "CampaignLast"; for
        // id 9, "2" is stored.
        if (nId >= ID_FIRST_SLOT && nId < ID_FIRST_SLOT + CAMPAIGN_SLOTS)
        {
            for (int i = 0; i < m_lSlotButtons.getLength(); ++i)
                m_lSlotButtons.get(i)->setChecked(m_lSlotButtons.get(i)->getCallbackId() == nId);
            pApp->setSetting("CampaignLast",
                             RIR::String::format("%d", nId - ID_FIRST_SLOT).c_str());
            updateSlotButtons();
            break;
        }
        DBDMode::onCallback(nId, nParam);
        break;
    }
}

bool CampaignDlg::keyDown(int nKey, int nModifiers)
{
    RIR_TRACE("CampaignDlg::keyDown");
    // A key the helper maps to a command acts like the matching button; other keys go to DBDMode.
    const int nCommand = dialogKeyCommand(nKey, NO_KEY_COMMAND, ID_BACK);
    if (nCommand == NO_KEY_COMMAND)
        return DBDMode::keyDown(nKey, nModifiers);
    onCallback(nCommand, 0);
    return true;
}
