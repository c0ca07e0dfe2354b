#include "shell/gamemain.h"

#include "app/crashhooks.h"
#include "app/datafolder.h"
#include "app/gameapp.h"
#include "app/iplatform.h"
#include "app/log.h"
#include "app/terminationsignals.h"
#include "app/userfile.h"
#include "app/weblinks.h"

#include "rir2/exception.h"
#include "rir2/list_impl.h"
#include "rir2/rirstring.h"

#include <climits>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace
{

// The folder of the running program without its trailing "/"; the whole path when it has no
// "/"; "" when it cannot be read.
RIR::String programFolder()
{
    std::vector<char> acPath(PATH_MAX + 1, '\0');
    const ssize_t nLength = readlink("/proc/self/exe", acPath.data(), PATH_MAX);
    if (nLength <= 0)
        return "";
    std::string sPath(acPath.data(), (size_t)nLength);
    const size_t nSlash = sPath.rfind('/');
    if (nSlash == std::string::npos)
        return sPath.c_str();
    if (nSlash == 0)
        return "/";
    return sPath.substr(0, nSlash).c_str();
}

// Anything but a regular file where the log belongs, or a hard link (the log is appended to in
// place, which would change the file of the other name), is set aside, so that the log can be
// written; the line that says so ("" when the log's place was fine), also on standard error.
RIR::String setAsideOddLog(const RIR::String& sLog)
{
    const RIR::String sOdd = describeOddUserFile(sLog.c_str(), O_WRONLY | O_APPEND);
    if (sOdd.length() == 0)
        return "";
    RIR::String sProblem;
    const RIR::String sLine =
        setAsideUserFile(sLog.c_str(), &sProblem)
            ? RIR::String::format("%s was %s; kept aside as %s", sLog.c_str(), sOdd.c_str(),
                                  getUserFileBadPath(sLog.c_str(), 0).c_str())
            : RIR::String::format("%s is %s and cannot be kept aside (%s); nothing is logged",
                                  sLog.c_str(), sOdd.c_str(), sProblem.c_str());
    std::fprintf(stderr, "dbd: %s\n", sLine.c_str());
    return sLine;
}

void logEnd()
{
    logPrintf("M: == END ==\n");
    logPrintf("\n");
}

// The crash handler's last part, once the trace is in the log: a game in full screen gives the
// display back, then it ends through the emergency exit (the platform shut down once, exit code
// 1). Never returns.
void leaveAfterFatalSignal(int /*nCode*/)
{
    GameApp* pApp = GameApp::getInstance();
    if (pApp && pApp->getVideoDriver())
        pApp->setFullscreen(false);
    sendLogReport();
    emergencyExit();
}

// The most steps named on standard error: the one that failed and the outer ones around it.
const int MAX_STEPS_NAMED = 3;

// An entry of the snapshot as the log's trace line has it: its name without the "$" of the flag,
// then " - " and its note when it has one.
RIR::String traceStep(const RIR::CallStackSnapshot& snapshot, int i)
{
    const char* pszName = snapshot.getEntryName(i);
    RIR::String sStep(*pszName == '$' ? pszName + 1 : pszName);
    if (*snapshot.getEntryNote(i) != 0)
        sStep = sStep + " - " + snapshot.getEntryNote(i);
    return sStep;
}

// What the trace says of the step that failed: the innermost entry that left a note (a pack's
// reader notes the entry, the pack and why the entry was refused), then, after "; within ", the
// outer entries whose notes say more (one that an inner note starts with, such as the picture's
// name around its pack entry's note, is left out), MAX_STEPS_NAMED in all at most. The innermost
// entry alone when none left a note; "" for an empty trace.
RIR::String failingStep(const RIR::CallStackSnapshot& snapshot)
{
    const int nCount = snapshot.getCount();
    if (nCount == 0)
        return "";
    RIR::String sSteps;
    std::vector<RIR::String> lNotes;
    for (int i = nCount - 1; i >= 0 && (int)lNotes.size() < MAX_STEPS_NAMED; --i)
    {
        const RIR::String sNote(snapshot.getEntryNote(i));
        if (sNote.length() == 0)
            continue;
        bool bSaid = false;
        for (const RIR::String& sInner : lNotes)
            bSaid = bSaid || sInner.find(sNote.c_str()) == 0;
        if (bSaid)
            continue;
        sSteps =
            lNotes.empty() ? traceStep(snapshot, i) : sSteps + "; within " + traceStep(snapshot, i);
        lNotes.push_back(sNote);
    }
    return lNotes.empty() ? traceStep(snapshot, nCount - 1) : sSteps;
}

void reportException(const RIR::Exception& e, GameApp* pApp)
{
    const RIR::String sText =
        RIR::String::format("Error : %s [%s:%d]\n", e.getMessage(), e.getFile(), e.getLine());
    const RIR::CallStackSnapshot snapshot(e.getSnapshot());
    logPrintf("\n");
    logPrintf("M: ******************** EXCEPTION ********************\n");
    logPrintf("M:\n");
    logPrintf("M: ");
    logPrintf("%s", sText.c_str());
    logPrintf("M:\n");
    dumpCallTrace(&snapshot);
    logPrintf("M:\n");
    // What the player did until now is kept, inside the report, so that the log still ends with
    // the closing banner and "M: == END ==".
    const bool bSaved = pApp && pApp->onFatalError();
    if (bSaved)
        logPrintf("M: Settings saved\n");
    logPrintf("M: ***************************************************\n");
    // Then whoever started the game reads why it ended and where.
    std::fprintf(stderr, "dbd: the game ended on an error: %s\n", e.getMessage());
    const RIR::String sStep = failingStep(snapshot);
    if (sStep.length() > 0)
        std::fprintf(stderr, "dbd: the step that failed: %s\n", sStep.c_str());
    if (bSaved)
        std::fprintf(stderr, "dbd: the settings are saved in %s\n",
                     GameApp::getConfigPath().c_str());
    std::fprintf(stderr, "dbd: the log %s tells more\n", getLogFileName().c_str());
    if (pApp && pApp->getPlatform())
        pApp->getPlatform()->shutdown();
    sendLogReport();
}

} // namespace

void trimLogFile(const char* pszPath, long nLimit)
{
    struct stat info;
    if (pszPath && lstat(pszPath, &info) == 0 && S_ISREG(info.st_mode) &&
        (long long)info.st_size > (long long)nLimit)
        unlink(pszPath);
}

void reportNoDataFolder(const char* pszProblem)
{
    std::fprintf(stderr,
                 "dbd: can't start: %s. The game keeps its settings, the players' profiles and "
                 "its log there.\n",
                 pszProblem ? pszProblem : "");
}

int gameMain(int argc, char** argv, AppFactory pfnMakeApp)
{
    RIR::String sProblem;
    if (getDataFolder(DBD_DATA_SUBFOLDER, &sProblem).length() == 0)
    {
        reportNoDataFolder(sProblem.c_str());
        return 1;
    }
    initConfigPath(DBD_FILE_PREFIX, DBD_DATA_SUBFOLDER);
    initLogFile(DBD_FILE_PREFIX, DBD_DATA_SUBFOLDER);
    // The log is appended in place: never to the settings file, whatever name leads to it.
    keepOutOfLog(GameApp::getConfigPath().c_str());
    const RIR::String sLogAside = setAsideOddLog(getLogFileName());
    trimLogFile(getLogFileName().c_str(), DBD_LOG_SIZE_LIMIT);

    const RIR::String sFolder = programFolder();
    if (sFolder.length() > 0 && chdir(sFolder.c_str()) != 0)
    {
        // The packs are then looked for in the folder the game was started from.
    }
    logPrintf("\n");
    logPrintf("M: == STARTUP ==\n");
    logPrintf("M: chdir(%s)\n", sFolder.c_str());
    RIR::String sCwd = getCurrentDir();
    if (sCwd.length() > 1 && sCwd.c_str()[sCwd.length() - 1] == '/')
        sCwd = sCwd.substring(0, sCwd.length() - 2);
    logPrintf("M: CWD %s\n", sCwd.c_str());
    if (sLogAside.length() > 0)
        logPrintf("M: %s\n", sLogAside.c_str());
    initSignals();
    setFatalSignalHook(&leaveAfterFatalSignal);
    logPrintf("M: initSignals\n");
    // Before SDL starts: it then keeps these handlers instead of turning the signals into a
    // window close and its question.
    installTerminationSignals();

    if (argc > 1)
    {
        logPrintf("M: Have args\n");
        if (RIR::String(argv[1]) == "-visit")
        {
            openVisitLink("");
            logPrintf("M: After launch [%s]\n", argv[1]);
            logEnd();
            return 0;
        }
    }

    GameApp* pApp = nullptr;
    int nExitCode = 0;
    try
    {
        pApp = pfnMakeApp();
        RIR::List<RIR::String> lWords;
        for (int i = 1; i < argc; ++i)
            lWords.append(argv[i]);
        pApp->setArguments(lWords);
        pApp->run();
        GameApp* pDone = pApp;
        pApp = nullptr;
        delete pDone;
    }
    catch (const RIR::Exception& e)
    {
        reportException(e, pApp ? pApp : GameApp::getInstance());
        // A game that could not run says so to whoever started it.
        nExitCode = 1;
    }
    logEnd();
    closeLog();
    return nExitCode;
}
