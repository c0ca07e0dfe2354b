/*
 * Builds and drives the profile screen. onStart lays out a title, one radio button per shown slot
 * and the four command buttons. onCallback turns their commands into calls on the playerio store,
 * and only slots 0 to SHOW_PLAYERS-1 of its PLAYER_SLOTS are listed. The checked radio is the
 * state every command reads, through getSelectedSlot. After each change, refreshNames rereads the
 * names from the store and updateButtons sets the buttons for the checked slot. Making a player
 * goes through an optional confirmation, then an EditNameDlg whose ID_NAME_ENTERED callback stores
 * the name and selects the player.
 */
#include "shell/playerdlg.h"

#include "shell/appstore.h"
#include "shell/dialogkeys.h"
#include "shell/editnamedlg.h"
#include "shell/menuframe.h"
#include "shell/playerio.h"
#include "shell/savegameio.h"
#include "shell/screenwidgets.h"

#include "app/gameapp.h"
#include "gfx/font.h"
#include "ui/button.h"
#include "ui/dlgyesno.h"
#include "ui/label.h"
#include "ui/radiobutton.h"
#include "ui/table.h"
#include "ui/theme.h"

#include "rir2/calltrace.h"
#include "rir2/exception.h"
#include "rir2/list_impl.h"

PlayerDlg::PlayerDlg(MenuFrame* pMenuFrame)
    : DBDDialog(true), m_pEditNameDlg(nullptr), m_bRename(false), m_pMenuFrame(pMenuFrame)
{
}

PlayerDlg::~PlayerDlg()
{
}

void PlayerDlg::onStart()
{
    RIR_TRACE("PlayerDlg::onStart");
    DBDDialog::onStart();
    GameApp* pApp = getApp();
    RIR::SmartPtr<Table> pTable = getTable();

    pTable->newRow();
    pTable->newCell(1);
    RIR::SmartPtr<Label> pTitle = addLabelTo(pTable, getText("PlayerDlgTitle").c_str(), 0x24);
    pTitle->setFont(pApp->getTheme()->getFont("Dolly::UI"));
    pTable->newRow();
    pTable->newCell(1);
    addLabel(getText("PlayerDlgUpperText").c_str(), 0x24);
    pTable->newRow();
    pTable->newCell(1);
    addNamedImage("shortsep", 0x24);

    // The slot radios sit in a table of their own, so their row spacing can differ from the outer
    // table's.
    m_pSlotTable = new Table(this);
    m_pSlotTable->setVSpacing(-5);
    // A radio is checked only when its slot's id equals the stored "PlayerUID". The length test
    // keeps an empty stored id from matching a free slot's empty id.
    const RIR::String sCurrent = getStoredValue("PlayerUID");
    PlayerList players;
    loadPlayerList(players);
    for (int i = 0; i < SHOW_PLAYERS; ++i)
    {
        // Radio ids start at ID_FIRST_SLOT, so slot i answers with ID_FIRST_SLOT + i (slot 2 sends
        // 10). Their texts are filled in later by refreshNames.
        RIR::SmartPtr<RadioButton> pRadio = new RadioButton(this, "", ID_FIRST_SLOT + i);
        pRadio->setChecked(sCurrent.length() > 0 && players.uid[i] == sCurrent);
        m_pSlotTable->newRow();
        m_pSlotTable->newCell(1);
        m_pSlotTable->add(pRadio, 0x21);
        m_lPlayerRadio.append(pRadio);
    }
    // With no current player among the shown slots the first one is checked, so that "new"
    // always has a slot to work on.
    if (getSelectedSlot() < 0)
        m_lPlayerRadio.get(0)->setChecked(true);
    pTable->newRow();
    pTable->newCell(1);
    pTable->add(m_pSlotTable, 0x21);

    pTable->newRow();
    pTable->newCell(1);
    addNamedImage("separator", 0x24);

    // The four buttons are taken below by their position in this list.
    const RIR::List<RIR::SmartPtr<Button>> lButtons = addButtonRow(
        this, pTable,
        {{"select", ID_SELECT}, {"new", ID_NEW}, {"delete", ID_DELETE}, {"rename", ID_RENAME}});
    m_pSelectButton = lButtons.get(0);
    m_pNewButton = lButtons.get(1);
    m_pDeleteButton = lButtons.get(2);
    m_pRenameButton = lButtons.get(3);

    // updateButtons relies on the checked slot guaranteed above. refreshNames fills the radio
    // texts before the final layout.
    updateButtons();
    refreshNames();
    layout(true);
}

int PlayerDlg::getSelectedSlot() const
{
    // Example: a checked radio with id 10 gives slot 2; no checked radio gives -1.
    const int nId = checkedRadioId(m_lPlayerRadio);
    return nId == -1 ? -1 : nId - ID_FIRST_SLOT;
}

RIR::String PlayerDlg::getSlotText(int nSlot) const
{
    return m_lPlayerRadio.get(nSlot)->getText();
}

RIR::SmartPtr<Button> PlayerDlg::getButton(int nId) const
{
    switch (nId)
    {
    case ID_SELECT:
        return m_pSelectButton;
    case ID_NEW:
        return m_pNewButton;
    case ID_DELETE:
        return m_pDeleteButton;
    case ID_RENAME:
        return m_pRenameButton;
    default:
        return RIR::SmartPtr<Button>();
    }
}

void PlayerDlg::updateButtons()
{
    RIR_TRACE("PlayerDlg::updateButtons");
    const int nIdx = getSelectedSlot();
    // onStart checks a radio before the first call here, and isPlayerSlotUsed below needs a real
    // slot.
    RIR_ASSERT(nIdx != -1);
    const bool bUsed = isPlayerSlotUsed(nIdx);
    m_pSelectButton->setEnabled(bUsed);
    m_pDeleteButton->setEnabled(bUsed);
    m_pRenameButton->setEnabled(bUsed);
    m_pNewButton->setEnabled(true);
}

void PlayerDlg::refreshNames()
{
    RIR_TRACE("PlayerDlg::refreshNames");
    RIR_ASSERT(m_lPlayerRadio.getLength() == SHOW_PLAYERS);
    PlayerList players;
    loadPlayerList(players);
    const RIR::String sUnused = getText("UnusedPlayer");
    for (int i = 0; i < SHOW_PLAYERS; ++i)
    {
        const RIR::String& sName = players.sName[i];
        m_lPlayerRadio.get(i)->setText(sName.length() > 0 ? sName.c_str() : sUnused.c_str());
    }
    // The inner slot table is laid out again before the dialog that holds it.
    if (m_pSlotTable)
        m_pSlotTable->relayout();
    layout(true);
}

void PlayerDlg::openNameEntry(bool bRename)
{
    RIR_TRACE("PlayerDlg::openNameEntry");
    // Kept for ID_NAME_ENTERED, which runs after the name entry ends and must know whether it
    // finishes a rename or a new player.
    m_bRename = bRename;
    RIR::String sName;
    if (bRename)
    {
        PlayerList players;
        loadPlayerList(players);
        // A rename starts from the slot's stored name; a new player starts from an empty one.
        sName = players.sName[getSelectedSlot()];
    }
    m_pEditNameDlg = new EditNameDlg(sName.c_str(), this, ID_NAME_ENTERED);
    getApp()->pushMode(m_pEditNameDlg);
}

void PlayerDlg::onCallback(int nId, int nParam)
{
    RIR_TRACE("PlayerDlg::onCallback");
    (void)nParam;
    GameApp* pApp = getApp();
    switch (nId)
    {
    case ID_SELECT:
    {
        const int nIdx = getSelectedSlot();
        // A free slot cannot be selected: its button is disabled.
        if (nIdx < 0 || !isPlayerSlotUsed(nIdx))
            break;
        selectPlayer(nIdx);
        // Written at once, with a new player made just before: nothing waits for the exit.
        saveStore();
        if (m_pMenuFrame)
            m_pMenuFrame->showWelcome();
        endMode();
        break;
    }
    case ID_CLOSE:
        endMode();
        break;
    case ID_DELETE:
        if (isPlayerSlotUsed(getSelectedSlot()))
            pApp->pushMode(
                new DlgYesNo(this, getText("ConfirmDeletePlayer").c_str(), ID_DELETE_CONFIRMED, -1));
        break;
    case ID_DELETE_CONFIRMED:
    {
        const int nIdx = getSelectedSlot();
        if (nIdx < 0 || !isPlayerSlotUsed(nIdx))
            break;
        PlayerList players;
        loadPlayerList(players);
        // The id is read before deletePlayer runs. deletePlayer moves the later players up, after
        // which this slot would hold the next player's id.
        const RIR::String sUID = players.uid[nIdx];
        for (int i = 0; i < SAVE_SLOTS; ++i)
            clearSaveSlot(i, sUID.c_str());
        // Only a deleted current player clears "PlayerUID"; "PlayerName" is left as it was.
        if (sUID == getStoredValue("PlayerUID"))
            setStoredValue("PlayerUID", "");
        deletePlayer(nIdx);
        saveStore();
        // After the shift, the checked radio shows the following player or the unused text, so the
        // buttons are set again.
        refreshNames();
        updateButtons();
        break;
    }
    case ID_NEW:
        // A free slot skips the question by running the confirmed branch at once.
        if (isPlayerSlotUsed(getSelectedSlot()))
            pApp->pushMode(new DlgYesNo(this, getText("ConfirmOverwritePlayer").c_str(),
                                        ID_NEW_CONFIRMED, -1));
        else
            onCallback(ID_NEW_CONFIRMED, 0);
        break;
    case ID_NEW_CONFIRMED:
        openNameEntry(false);
        break;
    case ID_RENAME:
        if (isPlayerSlotUsed(getSelectedSlot()))
            openNameEntry(true);
        break;
    case ID_NAME_ENTERED:
    {
        RIR_ASSERT(m_pEditNameDlg);
        const int nIdx = getSelectedSlot();
        const RIR::String sName = m_pEditNameDlg->getName();
        // A new player is first stored in the checked slot by addPlayer. renamePlayer then runs in
        // both cases: it stores the name again and clears the slot's default-name flag, which
        // addPlayer leaves as it was.
        if (!m_bRename)
            addPlayer(sName.c_str(), nIdx);
        renamePlayer(nIdx, sName.c_str());
        // A new player is written once selected; a renamed one now.
        if (m_bRename)
            saveStore();
        refreshNames();
        updateButtons();
        if (!m_bRename)
            onCallback(ID_SELECT, 0);
        break;
    }
    default:
        // Radio clicks arrive with their own ids, ID_FIRST_SLOT to ID_FIRST_SLOT + SHOW_PLAYERS -
        // 1. The check moves to the clicked slot and the buttons follow it.
        if (nId >= ID_FIRST_SLOT && nId < ID_FIRST_SLOT + SHOW_PLAYERS)
        {
            checkRadio(m_lPlayerRadio, nId);
            updateButtons();
        }
        break;
    }
}

bool PlayerDlg::keyDown(int nKey, int nModifiers)
{
    RIR_TRACE("PlayerDlg::keyDown");
    // Keys that dialogKeyCommand does not map to ID_SELECT go to the base. A mapped key is
    // consumed even while select is disabled.
    if (dialogKeyCommand(nKey, ID_SELECT, NO_KEY_COMMAND) != ID_SELECT)
        return DBDDialog::keyDown(nKey, nModifiers);
    if (m_pSelectButton && m_pSelectButton->isEnabled())
        onCallback(ID_SELECT, 0);
    return true;
}
