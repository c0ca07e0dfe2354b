// The keys the game's dialogs and screens answer as their buttons: Return (or the keypad's Enter)
// the screen's confirming answer, Escape its way back or cancel. A screen offers either, both or
// none; its key-down slot asks what a key means and acts on that command as a click would:
//
//     bool NewGameDlg::keyDown(int nKey, int nModifiers)
//     {
//         const int nCommand = dialogKeyCommand(nKey, ID_PLAY, ID_CANCEL);
//         if (nCommand == NO_KEY_COMMAND)
//             return DBDDialog::keyDown(nKey, nModifiers);
//         onCallback(nCommand, 0);
//         return true;
//     }
#ifndef DBD_SHELL_DIALOGKEYS_H
#define DBD_SHELL_DIALOGKEYS_H

// No command: the key is neither, or the screen offers no answer for it.
constexpr int NO_KEY_COMMAND = -1;

// The command of a key: nConfirm for Return and keypad Enter, nCancel for Escape (either may be
// NO_KEY_COMMAND), NO_KEY_COMMAND for any other key.
int dialogKeyCommand(int nKey, int nConfirm, int nCancel);

#endif
