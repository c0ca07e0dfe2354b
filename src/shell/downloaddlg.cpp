/*
 * Runs the waiting dialog of an online exchange. onStart builds the title, the status line, a
 * separator and the cancel button, then makes and starts a DownloadTransfer with the application's
 * HTTP client, reporting to this dialog. Each update pumps the transfer, shows any pending status
 * text and ends the mode once the transfer has set the done flag. onCallback shows the failure
 * text or cancels, and m_bEnded makes sure endMode is called only once, whether the dialog ends by
 * finishing or by cancelling.
 */
#include "shell/downloaddlg.h"

#include "shell/appstore.h"
#include "shell/dbdapp.h"
#include "shell/dialogkeys.h"

#include "app/gameapp.h"
#include "gfx/alignflags.h"
#include "ui/button.h"
#include "ui/label.h"
#include "ui/table.h"

#include "rir2/calltrace.h"
#include "rir2/exception.h"

namespace
{
const int STATUS_WIDTH = 400;
}

DownloadDlg::DownloadDlg(ICallbackTarget* pOwner, int nDoneCommand, const char* pszTitle,
                         const char* pszURL, const char* pszExtra)
    : DBDDialog(true), m_sTitle(pszTitle ? pszTitle : ""), m_sURL(pszURL ? pszURL : ""),
      m_sExtra(pszExtra ? pszExtra : ""), m_bHasExtra(pszExtra != nullptr),
      m_nDoneCommand(nDoneCommand), m_pOwner(pOwner), m_bDone(false), m_bEnded(false)
{
}

DownloadDlg::~DownloadDlg()
{
    // Stops the worker before the dialog it reports to goes.
    m_pTransfer.reset();
}

RIR::String DownloadDlg::getStatusText() const
{
    return m_pStatusLabel ? m_pStatusLabel->getText() : RIR::String();
}

RIR::String DownloadDlg::getError() const
{
    return m_pTransfer ? m_pTransfer->getError() : RIR::String();
}

void DownloadDlg::onStart()
{
    RIR_TRACE("DownloadDlg::onStart");
    DBDDialog::onStart();
    GameApp* pApp = getApp();
    RIR::SmartPtr<Table> pTable = getTable();
    pTable->newRow();
    pTable->newCell(1);
    addLabel(m_sTitle.c_str(), 0x24);
    pTable->newRow();
    pTable->newCell(1);
    // The label is kept so that a failure can later replace "Connecting" with the error text.
    m_pStatusLabel = addLabel(getText("Connecting").c_str(), 0x24);
    m_pStatusLabel->setWidth(STATUS_WIDTH, false);
    m_pStatusLabel->setAlignment(ALIGN_HCENTER | ALIGN_VCENTER);
    pTable->newRow();
    pTable->newCell(1);
    addNamedImage("separator", 0x24);
    pTable->newRow();
    pTable->newCell(1);
    RIR::SmartPtr<Button> pCancel = new Button("cancel", ID_CANCEL);
    addControl(pCancel);
    // The button keeps its own width in a row as wide as the status line.
    RIR::SmartPtr<Table> pButtons = new Table(this);
    pButtons->setFlags(0);
    pButtons->add(pCancel, 0x24);
    pTable->add(pButtons, 0x24);
    pApp->showCursor(true);
    layout(true);

    DBDApp* pDBDApp = DBDApp::getInstance();
    RIR_ASSERT(pDBDApp);
    // The transfer is made only once the dialog is started and laid out, so no reply can arrive
    // before the status label exists.
    m_pTransfer.reset(
        new DownloadTransfer(pDBDApp->getHttpClient(), *this, m_pOwner, m_nDoneCommand));
    m_pTransfer->start(m_sURL, m_bHasExtra ? m_sExtra.c_str() : nullptr);
}

void DownloadDlg::update(float fDt)
{
    RIR_TRACE("DownloadDlg::update");
    RIR::setTraceParams("1");
    DBDDialog::update(fDt);
    // The transfer's update may call setDownloadDone and the owner's callback during this call, so
    // the done check below ends the dialog in the same frame; after the dialog has ended, nothing
    // more is handed over.
    if (m_pTransfer && !m_bEnded)
        m_pTransfer->update();
    // Trace parameter "2" marks a frame in which no reply had arrived yet.
    if (!m_bDone)
        RIR::appendTraceParams("2");
    // A queued status text is shown once and then cleared.
    if (m_sPendingStatus.length() > 0)
    {
        if (m_pStatusLabel)
            m_pStatusLabel->setText(m_sPendingStatus.c_str());
        m_sPendingStatus = "";
    }
    if (m_bDone && !m_bEnded)
    {
        m_bEnded = true;
        endMode();
    }
}

void DownloadDlg::onCallback(int nId, int nParam)
{
    RIR_TRACE("DownloadDlg::onCallback");
    (void)nParam;
    // Id 0 comes from the transfer's update on failure; the dialog stays open until the player
    // cancels.
    if (nId == ID_FAILED)
    {
        // The player reads why nothing came, in the words of the text table.
        if (m_pStatusLabel)
            m_pStatusLabel->setText(getText("DownloadError").c_str());
    }
    else if (nId == ID_CANCEL && !m_bEnded)
    {
        if (m_pTransfer)
            m_pTransfer->cancel();
        m_bEnded = true;
        endMode();
    }
}

void DownloadDlg::setDownloadResult(const RIR::String& sResult)
{
    m_sResult = sResult;
}

void DownloadDlg::setDownloadDone()
{
    m_bDone = true;
}

bool DownloadDlg::keyDown(int nKey, int nModifiers)
{
    RIR_TRACE("DownloadDlg::keyDown");
    // Return has no command here; only Escape cancels.
    const int nCommand = dialogKeyCommand(nKey, NO_KEY_COMMAND, ID_CANCEL);
    if (nCommand == NO_KEY_COMMAND)
        return DBDDialog::keyDown(nKey, nModifiers);
    onCallback(nCommand, 0);
    return true;
}
