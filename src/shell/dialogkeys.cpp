// The keys of the game's dialogs (dialogkeys.h).
#include "shell/dialogkeys.h"

#include "app/keycodes.h"

int dialogKeyCommand(int nKey, int nConfirm, int nCancel)
{
    if (nKey == KEY_RETURN || nKey == KEY_KP_ENTER)
        return nConfirm;
    if (nKey == KEY_ESCAPE)
        return nCancel;
    return NO_KEY_COMMAND;
}
