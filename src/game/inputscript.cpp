/*
 * Turns the text of a test-driver input script into a flat list of ScriptStep records, and reads
 * that text from a file or pipe. parseInputScript strips "#" comments, splits each line into
 * words, dispatches on the first word, and expands compound commands into several steps. Wait and
 * frames lines only add to a pending delay that the next pushed step takes and clears.
 * readInputScript gathers at most INPUT_SCRIPT_MAX_BYTES through readScriptFile, parses the
 * result, and puts the path in front of any parse error.
 */
#include "game/inputscript.h"

#include "rir2/uninterrupted.h"

#include <SDL.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sstream>
#include <unistd.h>

namespace
{

struct NamedKey
{
    const char* pszName;
    int nKey;
    int nUnicode;
};

// parseKey searches these entries in order and takes the first exact, case-sensitive match. Return
// and enter give the same key; a zero nUnicode marks a key that types no character.
const NamedKey NAMED_KEYS[] = {
    {"escape", SDLK_ESCAPE, 27}, {"return", SDLK_RETURN, 13},   {"enter", SDLK_RETURN, 13},
    {"space", SDLK_SPACE, ' '},  {"tab", SDLK_TAB, 9},           {"backspace", SDLK_BACKSPACE, 8},
    {"up", SDLK_UP, 0},          {"down", SDLK_DOWN, 0},         {"left", SDLK_LEFT, 0},
    {"right", SDLK_RIGHT, 0},    {"f1", SDLK_F1, 0},             {"f2", SDLK_F2, 0},
    {"f3", SDLK_F3, 0},          {"f4", SDLK_F4, 0},             {"f5", SDLK_F5, 0},
    {"f6", SDLK_F6, 0},          {"f7", SDLK_F7, 0},             {"f8", SDLK_F8, 0},
    {"f9", SDLK_F9, 0},          {"f10", SDLK_F10, 0},           {"f11", SDLK_F11, 0},
    {"f12", SDLK_F12, 0},        {"kp_enter", SDLK_KP_ENTER, 13}};

// The whole word must be a decimal number within [nMin, nMax], so "12x" fails because pszEnd stops
// at 'x'. An out-of-range strtol result lies beyond any bound used here and is rejected too.
// *pnValue is left untouched on failure.
bool parseInt(const std::string& sWord, int nMin, int nMax, int* pnValue)
{
    // Without this check, strtol would read "" as 0 with pszEnd on the terminator, and the empty
    // word would pass.
    if (sWord.empty())
        return false;
    char* pszEnd = nullptr;
    const long nValue = std::strtol(sWord.c_str(), &pszEnd, 10);
    if (!pszEnd || *pszEnd || nValue < nMin || nValue > nMax)
        return false;
    *pnValue = (int)nValue;
    return true;
}

bool parseButton(const std::string& sWord, int* pnButton)
{
    // Matching is case-sensitive, and an empty word also selects the left button.
    if (sWord.empty() || sWord == "left")
        *pnButton = SDL_BUTTON_LEFT;
    else if (sWord == "middle")
        *pnButton = SDL_BUTTON_MIDDLE;
    else if (sWord == "right")
        *pnButton = SDL_BUTTON_RIGHT;
    else
        return false;
    return true;
}

bool parseKey(const std::string& sWord, int* pnKey, int* pnUnicode)
{
    for (const NamedKey& key : NAMED_KEYS)
    {
        if (sWord == key.pszName)
        {
            *pnKey = key.nKey;
            *pnUnicode = key.nUnicode;
            return true;
        }
    }
    // A single printable character other than space is taken as itself. Upper-case letters fold to
    // the lower-case key symbol while nUnicode keeps the typed character, so "A" gives key 'a' and
    // unicode 'A'. A one-digit word such as "5" lands here as the character, not as key number 5.
    if (sWord.size() == 1 && sWord[0] > ' ' && sWord[0] < 127)
    {
        const char c = sWord[0];
        *pnKey = (c >= 'A' && c <= 'Z') ? c - 'A' + 'a' : c;
        *pnUnicode = c;
        return true;
    }
    int nKey = 0;
    // Multi-digit numbers become raw key symbols. Only 32..126 also type a character, so "65"
    // gives key 65 with unicode 65, while "273" types nothing.
    if (parseInt(sWord, 1, SDLK_LAST - 1, &nKey))
    {
        *pnKey = nKey;
        *pnUnicode = nKey < 127 && nKey >= 32 ? nKey : 0;
        return true;
    }
    return false;
}

} // namespace

bool parseInputScript(const std::string& sText, std::vector<ScriptStep>* pSteps,
                      std::string* psError)
{
    std::istringstream in(sText);
    std::string sLine;
    int nLine = 0;
    // These pending delays accumulate over consecutive wait and frames lines and are consumed by
    // the next push. Waits after the last command produce no step.
    int nPendingMs = 0;
    int nPendingFrames = 0;
    pSteps->clear();
    auto fail = [&](const std::string& sWhat) {
        *psError = "line " + std::to_string(nLine) + ": " + sWhat;
        return false;
    };
    // Each step gets at least one frame of delay, so every step runs on its own frame. The later
    // steps of a compound command get 0 ms and 1 frame: after "wait 500", "click 10 20" yields
    // MOVE (500 ms), BUTTON_DOWN (0 ms) and BUTTON_UP (0 ms).
    auto push = [&](ScriptStep step) {
        step.nLine = nLine;
        step.nDelayMs = nPendingMs;
        step.nDelayFrames = nPendingFrames > 0 ? nPendingFrames : 1;
        nPendingMs = 0;
        nPendingFrames = 0;
        pSteps->push_back(step);
    };
    while (std::getline(in, sLine))
    {
        ++nLine;
        // A '#' anywhere cuts the line, so a file name cannot contain one.
        const size_t nHash = sLine.find('#');
        if (nHash != std::string::npos)
            sLine.erase(nHash);
        std::istringstream words(sLine);
        std::vector<std::string> lWords;
        for (std::string sWord; words >> sWord;)
            lWords.push_back(sWord);
        if (lWords.empty())
            continue;
        const std::string& sCommand = lWords[0];
        const size_t nArgs = lWords.size() - 1;
        ScriptStep step;
        if (sCommand == "wait" || sCommand == "frames")
        {
            int nValue = 0;
            // A single line is limited to an hour.
            if (nArgs != 1 || !parseInt(lWords[1], 0, 3600000, &nValue))
                return fail(sCommand + " needs one number");
            int& nPending = sCommand == "wait" ? nPendingMs : nPendingFrames;
            // The sum is checked by subtraction so it cannot overflow int. With 86,000,000 ms
            // already pending, a further 1,000,000 is rejected because it exceeds the 400,000
            // left.
            if (nValue > INPUT_SCRIPT_MAX_PENDING - nPending)
                return fail(std::string(sCommand == "wait" ? "the waits" : "the frames") +
                            " in a row add up to more than " +
                            std::to_string((int)INPUT_SCRIPT_MAX_PENDING) +
                            (sCommand == "wait" ? " ms" : ""));
            nPending += nValue;
        }
        else if (sCommand == "move" || sCommand == "click" || sCommand == "down" ||
                 sCommand == "up")
        {
            const bool bButton = sCommand != "move";
            // move takes exactly X and Y, while click, down and up allow an optional button.
            // Without a button, step keeps its default nButton.
            if (nArgs < 2 || nArgs > (bButton ? 3u : 2u) ||
                !parseInt(lWords[1], -10000, 10000, &step.nX) ||
                !parseInt(lWords[2], -10000, 10000, &step.nY) ||
                (nArgs == 3 && !parseButton(lWords[3], &step.nButton)))
                return fail(sCommand + " needs X Y" + (bButton ? " [left|middle|right]" : ""));
            // Every mouse command moves first. The same step is pushed again with only eKind
            // changed, so the press and release keep its X, Y and button.
            step.eKind = ScriptStep::MOVE;
            push(step);
            if (sCommand == "click" || sCommand == "down")
            {
                step.eKind = ScriptStep::BUTTON_DOWN;
                push(step);
            }
            if (sCommand == "click" || sCommand == "up")
            {
                step.eKind = ScriptStep::BUTTON_UP;
                push(step);
            }
        }
        else if (sCommand == "key")
        {
            if (nArgs != 1 || !parseKey(lWords[1], &step.nKey, &step.nUnicode))
                return fail("key needs a key name, a character or a key number");
            // The press and the release come out as two steps, so they land on consecutive frames.
            step.eKind = ScriptStep::KEY_DOWN;
            push(step);
            step.eKind = ScriptStep::KEY_UP;
            push(step);
        }
        else if (sCommand == "screenshot")
        {
            if (nArgs != 1)
                return fail("screenshot needs a file name");
            step.eKind = ScriptStep::SCREENSHOT;
            step.sFile = lWords[1];
            push(step);
        }
        else if (sCommand == "splashlogo")
        {
            // The check requires exactly one argument and a name longer than the suffix, so a bare
            // ".ogv" fails. The comparison is case-sensitive.
            const auto endsWith = [&](const char* pszEnd)
            {
                const std::string sEnd = pszEnd;
                return nArgs == 1 && lWords[1].size() > sEnd.size() &&
                       lWords[1].compare(lWords[1].size() - sEnd.size(), sEnd.size(), sEnd) == 0;
            };
            if (!endsWith(".ogv") && !endsWith(".flv"))
                return fail("splashlogo needs a movie file ending in .ogv or .flv");
            step.eKind = ScriptStep::SPLASH_LOGO;
            step.sFile = lWords[1];
            push(step);
        }
        else if (sCommand == "savestress")
        {
            // savestress allows 1..100000000 frames, and newcomer 1..3600000 ms.
            if (nArgs != 1 || !parseInt(lWords[1], 1, 100000000, &step.nCount))
                return fail("savestress needs one number");
            step.eKind = ScriptStep::SAVE_STRESS;
            push(step);
        }
        else if (sCommand == "newcomer")
        {
            if (nArgs != 1 || !parseInt(lWords[1], 1, 3600000, &step.nCount))
                return fail("newcomer needs the milliseconds to play");
            step.eKind = ScriptStep::NEWCOMER;
            push(step);
        }
        else if (sCommand == "close" || sCommand == "quit" || sCommand == "mode")
        {
            if (nArgs != 0)
                return fail(sCommand + " takes no arguments");
            step.eKind = sCommand == "close"  ? ScriptStep::CLOSE
                         : sCommand == "quit" ? ScriptStep::QUIT
                                              : ScriptStep::LOG_MODE;
            push(step);
        }
        else
            return fail("unknown command '" + sCommand + "'");
    }
    // An empty or comment-only script succeeds with no steps.
    return true;
}

namespace
{

// What readScriptFile answers for a file longer than INPUT_SCRIPT_MAX_BYTES.
const int SCRIPT_TOO_LONG = -1;

// Reads the whole file into *psText, at most INPUT_SCRIPT_MAX_BYTES; 0, the errno of a failure,
// or SCRIPT_TOO_LONG.
int readScriptFile(const char* pszPath, std::string* psText)
{
    // Opened without waiting for a writer: a FIFO nobody writes to then ends at once. Reads wait
    // for the data of a pipe that has a writer.
    const int nFd =
        RIR::callUninterrupted([&] { return ::open(pszPath, O_RDONLY | O_NONBLOCK | O_CLOEXEC); });
    if (nFd < 0)
        return errno;
    // O_NONBLOCK is cleared after the open, so reads then block for a pipe's writer. If F_GETFL
    // fails, the descriptor stays as opened.
    const int nStatus = ::fcntl(nFd, F_GETFL);
    if (nStatus != -1)
        ::fcntl(nFd, F_SETFL, nStatus & ~O_NONBLOCK);
    int nError = 0;
    char aChunk[4096];
    for (;;)
    {
        const ssize_t nGot =
            RIR::callUninterrupted([&] { return ::read(nFd, aChunk, sizeof aChunk); });
        if (nGot < 0)
            nError = errno;
        // A read of 0 is end of file. A negative result has already recorded errno, and both stop
        // the loop.
        if (nGot <= 0)
            break;
        // The check runs before appending and is written as a subtraction to avoid overflow. A
        // file of exactly 1048576 bytes passes, but with 1048000 bytes held, a 4096-byte chunk
        // exceeds the 576 left.
        if ((size_t)nGot > (size_t)INPUT_SCRIPT_MAX_BYTES - psText->size())
        {
            nError = SCRIPT_TOO_LONG;
            break;
        }
        psText->append(aChunk, (size_t)nGot);
    }
    ::close(nFd);
    // On failure *psText may hold a partial text, which readInputScript ignores.
    return nError;
}

} // namespace

bool readInputScript(const char* pszPath, std::vector<ScriptStep>* pSteps, std::string* psError)
{
    std::string sText;
    const int nError = readScriptFile(pszPath, &sText);
    // -1 is never an errno value, so this case cannot be confused with a read failure.
    if (nError == SCRIPT_TOO_LONG)
    {
        *psError = std::string("the input script ") + pszPath + " is longer than " +
                   std::to_string((int)INPUT_SCRIPT_MAX_BYTES) + " bytes";
        return false;
    }
    if (nError != 0)
    {
        *psError = std::string("can't read the input script ") + pszPath + " (" +
                   std::strerror(nError) + ")";
        return false;
    }
    std::string sError;
    // The parse error already reads "line N: ...", and the path goes in front of it.
    if (!parseInputScript(sText, pSteps, &sError))
    {
        *psError = std::string(pszPath) + ", " + sError;
        return false;
    }
    return true;
}
