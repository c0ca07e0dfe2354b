// InputScript: the test driver's script of player input for a run of the real game.
//
// A script is a text file of commands, one a line; "#" starts a comment, blank lines are
// skipped. Each command runs once the game's clock has reached its time; a command that needs
// several frames (a click is a move, a press and a release) takes one frame per step.
//     wait MS              the next command runs MS milliseconds of game time later
//     frames N             the next command runs N frames later
//     move X Y             the pointer to (X, Y) on the 800 x 600 screen
//     click X Y [BUTTON]   move, press, release; BUTTON left (default), middle or right
//     down X Y [BUTTON]    move, press
//     up X Y [BUTTON]      move, release
//     key KEY              press and release: a name (escape, return, space, tab, backspace,
//                          up, down, left, right, f1..f12), one character, or a key number
//     screenshot FILE      the next drawn frame as PNG (nothing on a display without pixels)
//     mode                 writes the class of the top mode to the log ("W: top mode <class>"),
//                          then the whole stack from the top down, each class with its flag
//                          word ("W: mode stack <class>[0x1F] ... MenuFrame[0x03]")
//     splashlogo FILE      the splash screen on top gets the movie FILE (a path ending in ".ogv"
//                          or ".flv") as its last logo; without a splash screen on top, a line
//                          in the log
//     close                the window's close button
//     quit                 ends the run (exit code 0)
//     savestress N         for the next N frames, every frame counts "KillTestCounter" up by
//                          one, renames player slot 9 to "Saver <counter>" (made when free) and
//                          saves the settings: a steady stream of writes for the kill test
//     newcomer MS          a newcomer plays the saloon day on the screen by what is drawn
//                          (game/newcomer.h) for MS milliseconds of game time or until the day
//                          closes; the script goes on after that
//
// Parsing is strict: a line that is not a command stops with an error naming the line, so that
// a mistyped script never runs half. The waits (and the frames) in a row before one command add
// up to at most INPUT_SCRIPT_MAX_PENDING; a script is at most INPUT_SCRIPT_MAX_BYTES long.
#ifndef DBD_GAME_INPUTSCRIPT_H
#define DBD_GAME_INPUTSCRIPT_H

#include <string>
#include <vector>

// One step of a script, run in one frame.
struct ScriptStep
{
    enum Kind
    {
        MOVE,
        BUTTON_DOWN,
        BUTTON_UP,
        KEY_DOWN,
        KEY_UP,
        SCREENSHOT,
        LOG_MODE,
        CLOSE,
        QUIT,
        SAVE_STRESS,
        SPLASH_LOGO,
        NEWCOMER
    };
    Kind eKind = MOVE;
    int nDelayMs = 0;     // game time after the previous step
    int nDelayFrames = 0; // frames after the previous step (at least one)
    int nX = 0;
    int nY = 0;
    int nButton = 1;      // SDL's number: 1 left, 2 middle, 3 right
    int nCount = 0;       // savestress: the frames to save in; newcomer: the milliseconds
    int nKey = 0;         // SDL key symbol
    int nUnicode = 0;     // the character the key types, 0 for none
    std::string sFile;
    int nLine = 0;        // the script line it came from
};

enum
{
    // The most milliseconds of "wait" lines, and the most frames of "frames" lines, in a row
    // before one command: a day of game time. One line waits an hour at most.
    INPUT_SCRIPT_MAX_PENDING = 24 * 3600 * 1000,
    // The longest script file read, in bytes; a script is a few hundred lines.
    INPUT_SCRIPT_MAX_BYTES = 1 << 20
};

// The steps of a script text; false with *psError set ("line N: ...") for a bad line.
bool parseInputScript(const std::string& sText, std::vector<ScriptStep>* pSteps,
                      std::string* psError);

// The steps of the script file at pszPath (a file, or a pipe the script comes through). False
// with *psError set when it cannot be read ("can't read the input script <path> (No such file
// or directory)"), is longer than INPUT_SCRIPT_MAX_BYTES (an endless device such as /dev/zero
// included: "the input script <path> is longer than 1048576 bytes") or has a bad line ("<path>,
// line N: ..."). A FIFO that nobody writes to reads as an empty script instead of waiting.
bool readInputScript(const char* pszPath, std::vector<ScriptStep>* pSteps, std::string* psError);

#endif
