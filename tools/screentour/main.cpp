// screentour: every screen and dialog of the game opened on the game's packs, with its longest
// real texts, to check its layout or to photograph it.
//
//     screentour --check [--game-dir DIR] [--only TEXT]
//     screentour --shots OUT [--all] [--moments] [--game-dir DIR] [--only TEXT]
//
// --check runs headless (the engine's fake platform with in-memory pictures and the game's
// TrueType faces) and looks at every moment of every screen of the catalogue
// (screencatalog.h) with the layout rules (layoutrules.h): each finding is printed as
// "<screen>: <what> <problem>", then a summary line; the exit status is 1 when there was a
// finding. --shots opens a real window (SDL with the OpenGL driver) and writes the first moment
// of each screen meant for the contact sheet (of every screen with --all) to OUT/NNN.png, with
// OUT/index.txt listing "NNN.png<TAB>screen name" (tools/content/screen_sheet.py lays them out);
// with --moments every moment, as OUT/NNN_MM.png.
// --only keeps the screens whose name holds TEXT. With the environment variable
// SCREENTOUR_ITEMS set, --check also lists every item it looked at with its rectangle. The packs
// are those of DIR, by default the build's game/ folder. Wrong arguments: exit status 2.
#include "drawnscreen.h"
#include "programfolder.h"
#include "screencatalog.h"
#include "screenshot.h"
#include "screenstage.h"
#include "sdlplatformsetup.h"

#include "play/playmodefactory.h"
#include "shell/dbdapp.h"
#include "shell/gamescreens.h"
#include "shell/menuframe.h"
#include "world/worldrandom.h"

#include "app/log.h"
#include "gfx/fontfactorytable.h"
#include "platform/d3d7/d3d7videodriver.h"
#include "platform/sdl/sdlplatform.h"
#include "platform/sdl/sdlttffactory.h"
#include "testkit/fakeplatform.h"
#include "testkit/memimagefactory.h"

#include "rir2/exception.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

namespace
{

const char* const USAGE =
    "usage: screentour --check [--game-dir DIR] [--only TEXT]\n"
    "       screentour --shots OUT [--all] [--moments] [--game-dir DIR] [--only TEXT]\n";

struct Options
{
    bool bCheck = false;
    std::string sShots;
    bool bAll = false;
    bool bMoments = false;
    std::string sGameDir;
    std::string sOnly;
};

D3D7VideoDriver* g_pVideo = nullptr;

IPlatform* makeFakePlatform(GameApp*, int)
{
    FakePlatform* pPlatform = new FakePlatform();
    pPlatform->adoptImageFactory(new MemImageFactory());
    return pPlatform;
}

IPlatform* makeWindowPlatform(GameApp* pApp, int nAudioFrequency)
{
    return demokit::makeSdlPlatform(pApp, nAudioFrequency, &g_pVideo);
}

GameMode* makeMenu()
{
    return new MenuFrame();
}

bool parseArguments(int argc, char** argv, Options* pOptions)
{
    for (int i = 1; i < argc; ++i)
    {
        const std::string sArg = argv[i];
        const bool bValue = i + 1 < argc;
        if (sArg == "--check")
            pOptions->bCheck = true;
        else if (sArg == "--all")
            pOptions->bAll = true;
        else if (sArg == "--moments")
            pOptions->bMoments = true;
        else if (sArg == "--shots" && bValue)
            pOptions->sShots = argv[++i];
        else if (sArg == "--game-dir" && bValue)
            pOptions->sGameDir = argv[++i];
        else if (sArg == "--only" && bValue)
            pOptions->sOnly = argv[++i];
        else
            return false;
    }
    return pOptions->bCheck != !pOptions->sShots.empty();
}

// The application's log and settings file live in a temporary folder for the run.
class RunFolder
{
public:
    RunFolder()
    {
        char szTemplate[] = "/tmp/screentour.XXXXXX";
        if (mkdtemp(szTemplate))
            m_sPath = szTemplate;
    }
    ~RunFolder()
    {
        if (m_sPath.empty())
            return;
        std::remove((m_sPath + "/dbd.log").c_str());
        std::remove((m_sPath + "/dbdconfig.dat").c_str());
        rmdir(m_sPath.c_str());
    }
    const std::string& path() const { return m_sPath; }

private:
    std::string m_sPath;
};

// The text with its line breaks shown as " / ".
std::string oneLine(std::string s)
{
    for (size_t n = s.find('\n'); n != std::string::npos; n = s.find('\n', n))
        s.replace(n, 1, " / ");
    return s;
}

// Looks at one moment of a screen; returns the number of findings printed.
int checkMoment(DBDApp* pApp, const ScreenEntry& entry, int nMoment)
{
    const DrawnScreen drawn = collectDrawnScreen(*pApp);
    LayoutCheckOptions options;
    options.nWidth = pApp->getScreenWidth();
    options.nHeight = pApp->getScreenHeight();
    options.nLayers = entry.nLayers;
    options.bScrolls = entry.bScrolls;
    const std::vector<LayoutFinding> lFindings = checkLayout(drawn.lItems, drawn.lFrames, options);
    if (getenv("SCREENTOUR_ITEMS"))
        for (const DrawnItem& item : drawn.lItems)
            std::printf("  item %d layer %d %s %s\n", (int)item.eKind, item.nLayer,
                        item.ink.toString().c_str(), oneLine(item.sName).c_str());
    for (const LayoutFinding& finding : lFindings)
    {
        const std::string sSubject = oneLine(finding.sSubject);
        const std::string sProblem = oneLine(finding.sProblem);
        std::printf("%s", entry.sName.c_str());
        if (entry.next)
            std::printf(" (moment %d)", nMoment + 1);
        std::printf(": %s %s\n", sSubject.c_str(), sProblem.c_str());
    }
    return (int)lFindings.size();
}

bool writeShot(const std::string& sPath)
{
    g_pVideo->requestFrameCapture();
    g_pVideo->renderFrame();
    FrameCapture capture;
    if (!g_pVideo->takeFrameCapture(&capture))
    {
        std::fprintf(stderr, "screentour: this display keeps no pixels\n");
        return false;
    }
    std::string sProblem;
    if (!demokit::writeScreenshot(capture, sPath, demokit::SHOT_PNG, &sProblem))
    {
        std::fprintf(stderr, "screentour: cannot write %s: %s\n", sPath.c_str(), sProblem.c_str());
        return false;
    }
    return true;
}

int tour(DBDApp* pApp, const Options& options)
{
    ScreenStage stage(pApp);
    std::ofstream index;
    if (!options.sShots.empty())
    {
        index.open(options.sShots + "/index.txt");
        if (!index)
        {
            std::fprintf(stderr, "screentour: cannot write into %s\n", options.sShots.c_str());
            return 1;
        }
    }
    int nScreens = 0;
    int nMoments = 0;
    int nFindings = 0;
    for (const ScreenEntry& entry : gameScreens())
    {
        if (!options.sOnly.empty() && entry.sName.find(options.sOnly) == std::string::npos)
            continue;
        if (!options.bCheck && !entry.bSheet && !options.bAll)
            continue;
        std::srand(1);
        worldRandom().seed(1);
        stage.reset();
        entry.open(stage);
        ++nScreens;
        int nMoment = 0;
        do
        {
            if (options.bCheck)
                nFindings += checkMoment(pApp, entry, nMoment);
            else
            {
                char szFile[32];
                if (nMoment == 0)
                    std::snprintf(szFile, sizeof(szFile), "%03d.png", nScreens);
                else
                    std::snprintf(szFile, sizeof(szFile), "%03d_%02d.png", nScreens, nMoment);
                if (!writeShot(options.sShots + "/" + szFile))
                    return 1;
                if (nMoment == 0)
                    index << szFile << '\t' << entry.sName << '\n';
            }
            ++nMoment;
            ++nMoments;
        } while ((options.bCheck || options.bMoments) && entry.next && entry.next(stage));
    }
    if (options.bCheck)
        std::printf("screentour: %d screens, %d moments looked at, %d findings\n", nScreens,
                    nMoments, nFindings);
    return nFindings > 0 ? 1 : 0;
}

} // namespace

int main(int argc, char** argv)
{
    Options options;
    if (!parseArguments(argc, argv, &options))
    {
        std::fputs(USAGE, stderr);
        return 2;
    }
    const std::string sGame = demokit::gameFolder(options.sGameDir);
    RunFolder folder;
    if (folder.path().empty() || chdir(sGame.c_str()) != 0)
    {
        std::fprintf(stderr, "screentour: no game folder %s\n", sGame.c_str());
        return 1;
    }
    openLog((folder.path() + "/dbd.log").c_str());
    GameApp::setConfigPath((folder.path() + "/dbdconfig.dat").c_str());

    // Headless, the theme's faces are drawn into in-memory pictures; the window's platform
    // registers its own.
    RIR::SmartPtr<SDLTTFFactory> pFonts;
    if (options.bCheck)
    {
        pFonts = new SDLTTFFactory();
        FontFactoryTable::registerFactory("TrueType", pFonts.get());
    }
    MenuFrame::setScreens(gameMenuScreens());
    PlayModeFactory levels;
    int nExit = 1;
    try
    {
        FirstModes modes = {&makeMenu, nullptr, nullptr};
        std::unique_ptr<DBDApp> pApp(
            new DBDApp(options.bCheck ? &makeFakePlatform : &makeWindowPlatform, modes));
        pApp->setLevelFactory(&levels);
        pApp->onInit();
        nExit = tour(pApp.get(), options);
    }
    catch (const RIR::Exception& e)
    {
        std::fprintf(stderr, "screentour: %s : %s\n", e.getClassName(), e.getMessage());
        nExit = 1;
    }
    if (pFonts)
    {
        FontFactoryTable::unregisterFactory("TrueType");
        pFonts->clearCache();
    }
    closeLog();
    return nExit;
}
