// The message of a failed save (see savenotice.h).
#include "shell/savenotice.h"

#include "app/gameapp.h"
#include "ui/label.h"

#include "rir2/calltrace.h"

#include <cstdio>

namespace
{

// As wide as every message of the engine's message dialog.
const int MESSAGE_WIDTH = 600;

// The reason in the player's words: without the "Class::method : " that opens the program's own
// messages (the log keeps it).
RIR::String withoutWhere(const RIR::String& sReason)
{
    const int nColon = sReason.find(" : ");
    if (nColon <= 0)
        return sReason;
    const RIR::String sWhere = sReason.left(nColon);
    if (sWhere.find("::") < 0 || sWhere.find(" ") >= 0)
        return sReason;
    return RIR::String(sReason.c_str() + nColon + 3);
}

} // namespace

SaveFailedDlg::SaveFailedDlg(ICallbackTarget* pTarget, const char* pszReason,
                             const char* pszTextKey, int nOkId)
    : DlgMessage(pTarget, "", nOkId), m_sReason(pszReason), m_sTextKey(pszTextKey)
{
}

void SaveFailedDlg::onStart()
{
    RIR_TRACE("SaveFailedDlg::onStart");
    const RIR::String sText =
        RIR::String(getApp()->getString(m_sTextKey.c_str())) + "\n" + withoutWhere(m_sReason);
    RIR::SmartPtr<Label> pLabel = addLabel(sText.c_str(), 0x01);
    pLabel->setWidth(MESSAGE_WIDTH, true);
    DlgMessage::onStart();
}

void SaveNotice::report(GameApp& app, const char* pszReason, bool bQuitting)
{
    RIR_TRACE("SaveNotice::report");
    const char* pszWhy = pszReason ? pszReason : "";
    std::fprintf(stderr, "dbd: the game could not be saved: %s\n", pszWhy);
    const bool bLost = !app.checkSaveFolder(nullptr);
    const bool bKept = !bLost && app.isConfigKept();
    if (bQuitting || m_bPending || (bKept && m_bToldKept) || (bLost && m_bToldLost))
        return;
    m_bPending = true;
    m_bToldKept = bKept;
    m_bToldLost = bLost;
    app.pushModeAtFrameEnd(new SaveFailedDlg(
        this, pszWhy, bLost ? "SaveLost" : bKept ? "SaveKept" : "SaveFailed", ID_READ));
}

void SaveNotice::onCallback(int nId, int)
{
    RIR_TRACE("SaveNotice::onCallback");
    if (nId == ID_READ)
        m_bPending = false;
}
