// SaveNotice: tells the player that the game could not be saved.
//
// A save that fails (GameApp::saveSettings, a full disk, a folder that cannot be written) does
// not stop the game: the store keeps everything and the next save tries again. The player hears
// of it in words: the text of "SaveFailed" with the reason below it, in a message dialog with an
// "ok" button. The dialog goes on top at the end of the frame (pushModeAtFrameEnd), since a save
// may run where the mode stack must not change (inside a level's end, during start-up). One
// message at a time: failures while one is queued or shown add none. A settings file that the
// start could not read, or could not set aside when it was damaged, is kept as it was and every
// save of the run fails alike (GameApp::isConfigKept): the player is told that once, in the words
// of "SaveKept", since nothing will change before the next start. So is a game whose folder is
// no longer its own (GameApp::checkSaveFolder: moved or deleted while it runs, taken by another
// game), in the words of "SaveLost". While the application is
// quitting there is no screen to show it on; the reason then goes to standard error only
// (which every failure reaches too, with the log line GameApp writes).
//
//     m_saveNotice.report(*this, pszReason, isQuitting);   // DBDApp::onSaveFailed
#ifndef DBD_SHELL_SAVENOTICE_H
#define DBD_SHELL_SAVENOTICE_H

#include "app/icallbacktarget.h"
#include "ui/dlgmessage.h"

#include "rir2/rirstring.h"

class GameApp;

// The message: the text of its key ("SaveFailed"; "SaveKept" while the settings file found at
// the start is kept as it was; "SaveLost" once the game's folder is no longer its own), looked up when the dialog starts (a save can fail before the text
// tables are loaded, at the first save of the start-up), then the reason on its own line, without
// the "Class::method : " its text opens with.
class SaveFailedDlg : public DlgMessage
{
public:
    SaveFailedDlg(ICallbackTarget* pTarget, const char* pszReason, const char* pszTextKey,
                  int nOkId);

    void onStart() override;
    const RIR::String& getReason() const { return m_sReason; }

private:
    RIR::String m_sReason;
    RIR::String m_sTextKey;
};

class SaveNotice : public ICallbackTarget
{
public:
    enum
    {
        ID_READ = 1 // the message's "ok"
    };

    // Writes "dbd: the game could not be saved: <reason>" to standard error and, unless
    // bQuitting or a message is already queued or shown, queues the message dialog on app.
    void report(GameApp& app, const char* pszReason, bool bQuitting);
    // Whether a message is queued or on the screen.
    bool isPending() const { return m_bPending; }

    // The message was read.
    void onCallback(int nId, int nParam) override;

private:
    bool m_bPending = false;
    bool m_bToldKept = false;
    bool m_bToldLost = false;
};

#endif
