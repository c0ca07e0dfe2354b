#include "ui/dlgmessage.h"

#include "ui/button.h"

#include "rir2/calltrace.h"

namespace
{

// Every message label is this wide, however short the text.
const int MESSAGE_WIDTH = 600;

} // namespace

DlgMessage::DlgMessage(ICallbackTarget* pTarget, const char* pszText, int nOkId)
    : CommonDialog(pTarget)
{
    RIR_TRACE("DlgMessage::DlgMessage");
    setOkId(nOkId);
    if (pszText && *pszText)
        m_sText = pszText;
    // The text is added only when the dialog starts, after whatever the creator added meanwhile;
    // its row is taken now so that it stays above those additions.
    m_pMessageTable = new Table(this);
    getTextTable()->newRow();
    getTextTable()->add(m_pMessageTable, 0x01);
}

DlgMessage::~DlgMessage()
{
    RIR_TRACE("DlgMessage::~DlgMessage");
    m_pMessageTable = nullptr;
}

void DlgMessage::onStart()
{
    RIR_TRACE("DlgMessage::onStart");
    if (m_sText.length() > 0)
    {
        RIR::SmartPtr<Label> pLabel = addLabelTo(m_pMessageTable, m_sText.c_str(), 0x01);
        pLabel->setWidth(MESSAGE_WIDTH, true);
    }
    RIR::SmartPtr<Control> pOk = new Button("ok", DLG_OK);
    addControl(pOk);
    addButton(pOk);
    layout(true);
    DialogMode::onStart();
}
