// The lesson's messages (tutorialmessage.h).
#include "play/tutorialmessage.h"

#include "app/gameapp.h"
#include "ui/dlgmessage.h"

#include "rir2/calltrace.h"
#include "rir2/rirstring.h"

DlgMessage* newTutorialMessage(ICallbackTarget* pTarget, int nStep, int nReadId)
{
    RIR_TRACE("newTutorialMessage");
    // The step number picks the string key: step 3 reads "TutorialStep3" from the application's
    // string table.
    const RIR::String sKey = RIR::String::format("TutorialStep%d", nStep);
    DlgMessage* pMessage =
        new DlgMessage(pTarget, GameApp::getInstance()->getString(sKey.c_str()), nReadId);
    // The "shortsep" image is added to the message before the caller pushes it.
    pMessage->addNamedImage("shortsep", 0x24);
    return pMessage;
}
