// A player's name as it fits the box it is shown in.
//
// Names are at most MAX_PLAYER_NAME_LENGTH characters (shell/playerio.h), but sixteen wide
// letters are wider than the places a name is shown in (the welcome line, a row of the
// high-score tables): there the name is cut to what fits, with an ellipsis, rather than spilling
// over the box or onto a line below it.
#ifndef DBD_SHELL_NAMEFIT_H
#define DBD_SHELL_NAMEFIT_H

#include "rir2/rirstring.h"

class Font;

// The name unchanged when the font measures it at most nWidth pixels wide; else its longest start
// that fits with "..." after it (at a blank when the name has one that leaves a start that fits;
// Font::cutToFit). A null font changes nothing.
RIR::String fitName(Font* pFont, const RIR::String& sName, int nWidth);

#endif
