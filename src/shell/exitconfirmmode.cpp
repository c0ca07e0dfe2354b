/*
 * Shows the quit question as a modal dialog. onStart picks the text key, lays out the text over a
 * Yes and a No button and shows the cursor. onCallback either quits the application with exit code
 * 0 or tells the application that the question is over and then ends the mode.
 */
#include "shell/exitconfirmmode.h"

#include "app/gameapp.h"
#include "app/keycodes.h"
#include "ui/button.h"

#include "rir2/calltrace.h"

#include <cstdlib>

namespace
{

// The number of pleasantry texts, QueryExit_0 to QueryExit_4. rand() % 5 picks one: a rand of 12
// gives QueryExit_2.
const int QUESTION_COUNT = 5;

} // namespace

ExitConfirmMode::ExitConfirmMode() : DBDDialog(true)
{
}

ExitConfirmMode::~ExitConfirmMode()
{
}

void ExitConfirmMode::onStart()
{
    RIR_TRACE("ExitConfirmMode::onStart");
    DBDDialog::onStart();
    GameApp* pApp = getApp();
    RIR::SmartPtr<Table> pTable = getTable();

    // After a save that failed, the question says what quitting costs instead of a pleasantry.
    m_sTextKey = pApp->hasUnsavedSettings()
                     ? RIR::String("QueryExitUnsaved")
                     : RIR::String::format("QueryExit_%d", rand() % QUESTION_COUNT);
    pTable->newRow();
    pTable->newCell(2);
    addLabel(pApp->getString(m_sTextKey.c_str()), 0x24);

    pTable->newRow();
    RIR::SmartPtr<Button> pYes = new Button("yes", ID_YES);
    addControl(pYes);
    pTable->newCell(1);
    pTable->add(pYes.get(), 0x24);
    RIR::SmartPtr<Button> pNo = new Button("no", ID_NO);
    addControl(pNo);
    pTable->newCell(1);
    pTable->add(pNo.get(), 0x24);
    layout(true);
    pApp->showCursor(true);
}

void ExitConfirmMode::onCallback(int nId, int nParam)
{
    RIR_TRACE("ExitConfirmMode::onCallback");
    (void)nParam;
    GameApp* pApp = getApp();
    if (nId == ID_YES)
        pApp->quit(0);
    else if (nId == ID_NO)
    {
        // Tells the application that the question is closed, so a later quit request can show it
        // again.
        pApp->endQuitConfirm();
        endMode();
    }
}

bool ExitConfirmMode::keyDown(int nKey, int nModifiers)
{
    RIR_TRACE("ExitConfirmMode::keyDown");
    // Return, Space and keypad Enter all answer Yes. Every other key, Escape included, goes
    // straight to GameMode::keyDown rather than DBDDialog::keyDown.
    if (nKey == KEY_RETURN || nKey == KEY_SPACE || nKey == KEY_KP_ENTER)
    {
        onCallback(ID_YES, 0);
        return true;
    }
    return GameMode::keyDown(nKey, nModifiers);
}
