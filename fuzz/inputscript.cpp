// Fuzz target: parseInputScript, the reader of the input scripts that drive runs of the real
// game (DBD_INPUT_SCRIPT), over the whole input (up to its first zero byte, cut to the size the
// game reads). A script is either refused with the line it stopped at, or its steps are held
// against the script's own lines: how many steps each command makes and the waits before them.
// Invariant: a refusal names a line of the input ("line N: ..."); a script read makes one step
// per move and other single commands, two per key, down and up, three per click; each step waits
// at least one frame, at most INPUT_SCRIPT_MAX_PENDING frames and milliseconds, and the steps'
// waits add up to the "wait" lines before the last command.
#include "fuzzcheck.h"

#include "game/inputscript.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace
{

// The steps a command makes.
size_t stepsOf(const std::string& sCommand)
{
    if (sCommand == "click")
        return 3;
    if (sCommand == "key" || sCommand == "down" || sCommand == "up")
        return 2;
    return sCommand == "wait" || sCommand == "frames" ? 0 : 1;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    // The game reads INPUT_SCRIPT_MAX_BYTES at most, the size fuzzText cuts to.
    static_assert(INPUT_SCRIPT_MAX_BYTES == FUZZ_MAX_INPUT, "the script's own size");
    const std::string sText = fuzzText(pData, nSize);
    std::vector<ScriptStep> lSteps;
    std::string sError;
    const bool bRead = parseInputScript(sText, &lSteps, &sError);

    // The script's own lines, read plainly.
    std::istringstream in(sText);
    size_t nLines = 0;
    size_t nSteps = 0;
    long long nWaits = 0;
    long long nWaited = 0;
    for (std::string sLine; std::getline(in, sLine);)
    {
        ++nLines;
        std::istringstream words(sLine.substr(0, sLine.find('#')));
        std::string sCommand;
        std::string sArgument;
        if (!(words >> sCommand))
            continue;
        words >> sArgument;
        if (sCommand == "wait")
        {
            // A number beyond one line's hour makes the script refused: not counted then.
            const long long nWait = std::strtoll(sArgument.c_str(), nullptr, 10);
            if (nWait >= 0 && nWait <= 3600000)
                nWaits += nWait;
        }
        else if (stepsOf(sCommand) > 0)
        {
            nSteps += stepsOf(sCommand);
            nWaited = nWaits;
        }
    }

    if (!bRead)
    {
        FUZZ_CHECK(sError.compare(0, 5, "line ") == 0);
        const long nLine = std::atol(sError.c_str() + 5);
        FUZZ_CHECK(nLine >= 1 && (size_t)nLine <= nLines);
        return 0;
    }
    FUZZ_CHECK(lSteps.size() == nSteps);
    long long nDelays = 0;
    int nLastLine = 0;
    for (const ScriptStep& step : lSteps)
    {
        FUZZ_CHECK(step.nDelayMs >= 0 && step.nDelayMs <= INPUT_SCRIPT_MAX_PENDING);
        FUZZ_CHECK(step.nDelayFrames >= 1 && step.nDelayFrames <= INPUT_SCRIPT_MAX_PENDING);
        FUZZ_CHECK(step.nLine >= nLastLine && (size_t)step.nLine <= nLines);
        nLastLine = step.nLine;
        nDelays += step.nDelayMs;
    }
    FUZZ_CHECK(nDelays == nWaited);
    return 0;
}
