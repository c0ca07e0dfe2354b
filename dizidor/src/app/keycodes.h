// The key numbers the platform hands to the key handlers (GameMode::keyDown, the controls'
// keyDown): SDL 1.2's key symbols, named here for the keys the engine, the game and their tests
// answer.
#ifndef DIZIDOR_APP_KEYCODES_H
#define DIZIDOR_APP_KEYCODES_H

const int KEY_BACKSPACE = 8;
const int KEY_TAB = 9;
const int KEY_RETURN = 13;
const int KEY_ESCAPE = 27;
const int KEY_SPACE = 32;
const int KEY_A = 97;
const int KEY_D = 100;
const int KEY_DELETE = 127;
const int KEY_KP_ENTER = 271;
const int KEY_UP = 273;
const int KEY_DOWN = 274;
const int KEY_RIGHT = 275;
const int KEY_LEFT = 276;
const int KEY_HOME = 278;
const int KEY_END = 279;
const int KEY_F4 = 285;
const int KEY_F12 = 293;

#endif
