/*
 * Builds and runs the dialog that shows a campaign turn's news. onStart fills the dialog's table
 * with centred rows (title, separator, the turn text, separator, a lone "ok" button), lays them
 * out, hands over to DBDDialog and writes the text to the log on one line. The "ok" button and the
 * keys that keyDown maps both reach onCallback, which ends the mode. onActivate shows the cursor
 * again each time the dialog comes back on top.
 */
#include "shell/turnresults.h"

#include "shell/appstore.h"
#include "shell/dialogkeys.h"

#include "app/gameapp.h"
#include "app/log.h"
#include "ui/button.h"
#include "ui/label.h"
#include "ui/theme.h"

#include "rir2/calltrace.h"

#include <algorithm>
#include <string>

// A null text is kept as an empty string, so the later m_sText.c_str() calls always have a string
// to read.
TurnResults::TurnResults(const char* pszText) : m_sText(pszText ? pszText : "")
{
}

TurnResults::~TurnResults()
{
}

void TurnResults::newCenteredRow()
{
    getTable()->newRow();
    getTable()->newCell(2);
}

void TurnResults::onStart()
{
    RIR_TRACE("TurnResults::onStart");
    GameApp* pApp = getApp();
    newCenteredRow();
    RIR::SmartPtr<Label> pTitle = addLabel(::getText("CampaignTurnResults").c_str(), 0x24);
    pTitle->setFont(pApp->getTheme()->getFont("Dolly::UI"));
    newCenteredRow();
    addImage(pApp->getTheme()->getShortSeparator(), 0x24);

    newCenteredRow();
    RIR::SmartPtr<Label> pText = addLabel(m_sText.c_str(), 0x24);
    pText->setWidth(500, true);
    pText->setLineCount(4);

    newCenteredRow();
    addImage(pApp->getTheme()->getShortSeparator(), 0x24);
    newCenteredRow();
    RIR::SmartPtr<Button> pOk = new Button("ok", ID_OK);
    addControl(pOk);
    // The button keeps its own width in a row as wide as the news.
    RIR::SmartPtr<Table> pButtons = new Table(this);
    pButtons->setFlags(0);
    pButtons->add(pOk, 0x24);
    getTable()->add(pButtons, 0x24);
    // The rows are laid out before the base class starts the dialog.
    layout(true);
    DBDDialog::onStart();
    // The news as shown, on one line of the log.
    std::string sLine = m_sText.c_str();
    // Line breaks become spaces, so a text such as "Attack\nWon" is logged as "Attack Won" on a
    // single log line.
    std::replace(sLine.begin(), sLine.end(), '\n', ' ');
    logPrintf("W: turn results: %s\n", sLine.c_str());
}

void TurnResults::onActivate()
{
    RIR_TRACE("TurnResults::onActivate");
    DBDDialog::onActivate();
    getApp()->showCursor(true);
}

void TurnResults::onCallback(int nId, int nParam)
{
    RIR_TRACE("TurnResults::onCallback");
    if (nId == ID_OK)
    {
        endMode();
        return;
    }
    DBDDialog::onCallback(nId, nParam);
}

bool TurnResults::keyDown(int nKey, int nModifiers)
{
    RIR_TRACE("TurnResults::keyDown");
    // Both key slots are given ID_OK, so either key the helper recognises closes the news; every
    // other key goes on to DBDDialog.
    const int nCommand = dialogKeyCommand(nKey, ID_OK, ID_OK);
    if (nCommand == NO_KEY_COMMAND)
        return DBDDialog::keyDown(nKey, nModifiers);
    // The key takes the same path as a click on "ok".
    onCallback(nCommand, 0);
    return true;
}
