// dbd: the game.
//
//     dbd [-visit] [--wndclass NAME] [engine switches]
//
// One game runs per data folder, whatever its window class (--wndclass NAME is accepted and
// handed to the application with the other words): a second start on the folder brings the
// running one to the front (when it can), says so on standard error and ends with exit code 1,
// writing nothing to the log. A per-user folder that cannot be made or written (or no absolute
// folder for it: XDG_DATA_HOME and HOME relative or unset), or a lock that cannot be had, is
// reported on standard error and the game does not start (exit code 1). A file-size limit
// ("ulimit -f") does not end the game: a write beyond it fails (EFBIG) like one on a full disk,
// and a save that fails so is reported as every failed save is. Everything else is the game's main
// (shell/gamemain.h): the log "dbd.log" and the settings in the per-user folder, the packs
// beside this program.
//
// The test driver (game/gameplatform.h) is switched on by the environment: DBD_INPUT_SCRIPT
// (an input script), DBD_FIXED_STEP (milliseconds per frame on a clock of its own),
// DBD_MAX_FRAMES (end after that many frames), DBD_SEED (the seed of every saloon day). A bad
// value ends at once with exit code 2.
#include "game/gameplatform.h"

#include "play/playmodefactory.h"
#include "shell/dbdapp.h"
#include "shell/downloadtransfer.h"
#include "shell/gamemain.h"
#include "shell/singleinstance.h"

#include "app/datafolder.h"

#include <csignal>
#include <cstdio>
#include <string>

namespace
{

// The longest the game waits at its end for cancelled online exchanges to let go.
const int WORKER_EXIT_WAIT_MS = 300;

GamePlatform::Options g_options;
// Makes the saloon days the menu's screens start.
PlayModeFactory g_levels;

IPlatform* makeSDLPlatform(GameApp* pApp, int nAudioFrequency)
{
    return makeGamePlatform(pApp, nAudioFrequency, g_options);
}

GameApp* makeGameApp()
{
    DBDApp* pApp = new DBDApp(&makeSDLPlatform);
    pApp->setLevelFactory(&g_levels);
    return pApp;
}

} // namespace

int main(int argc, char** argv)
{
    // Beyond a file-size limit a write fails with EFBIG, and the save it belongs to fails as on a
    // full disk, instead of the signal ending the game with a temporary file left behind.
    std::signal(SIGXFSZ, SIG_IGN);
    std::string sError;
    if (!GamePlatform::Options::fromEnvironment(&g_options, &sError))
    {
        std::fprintf(stderr, "dbd: %s\n", sError.c_str());
        return 2;
    }
    g_levels.setSeed((unsigned int)g_options.nSeed);
    // The game keeps everything in its folder; without it, it says so and does not start.
    RIR::String sProblem;
    const RIR::String sFolder = getDataFolder(DBD_DATA_SUBFOLDER, &sProblem);
    if (sFolder.length() == 0)
    {
        reportNoDataFolder(sProblem.c_str());
        return 1;
    }
    SingleInstance instance;
    switch (instance.acquire(sFolder))
    {
    case SingleInstance::HELD_ELSEWHERE:
        std::fprintf(stderr, "dbd: a game already runs on %s (one game per data folder)\n",
                     sFolder.c_str());
        return 1;
    case SingleInstance::FAILED:
        std::fprintf(stderr, "dbd: can't start, %s\n", instance.getReport().c_str());
        return 1;
    case SingleInstance::ACQUIRED:
        if (instance.getReport().length() > 0)
            std::fprintf(stderr, "dbd: %s\n", instance.getReport().c_str());
        break;
    }
    const int nResult = gameMain(argc, argv, &makeGameApp);
    // An exchange cancelled just before the end may still be letting go of its connection.
    DownloadTransfer::waitForWorkers(WORKER_EXIT_WAIT_MS);
    return nResult;
}
