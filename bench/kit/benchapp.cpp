// BenchApp: the game's application on the recording or the GL device (kit/benchapp.h).
#include "kit/benchapp.h"

#include "game/gameplatform.h"

#include "app/log.h"
#include "gfx/fontfactorytable.h"
#include "platform/d3d7/d3d7videodriver.h"
#include "platform/gl/glrenderdevice.h"
#include "platform/gl/glrenderdisplay.h"
#include "platform/sdl/sdlttffactory.h"
#include "rir2/exception.h"
#include "testkit/fakeplatform.h"
#include "testkit/memimagefactory.h"
#include "testkit/modeframedrawer.h"
#include "testkit/recordingvideodriver.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

// The platform last made by makeRecordingPlatform; fakePlatform hands it out only on the recording
// device while the application lives, and the destructor clears it.
FakePlatform* s_pFake = nullptr;
// The fonts of the fake platform (the SDL platform registers its own).
RIR::SmartPtr<SDLTTFFactory> s_pFonts;

// The audio frequency argument is not used by the fake platform.
IPlatform* makeRecordingPlatform(GameApp* pApp, int)
{
    FakePlatform* pPlatform = new FakePlatform();
    pPlatform->adoptImageFactory(new MemImageFactory());
    // Every drawn sprite of the modes is walked, as a real driver walks them.
    pPlatform->getRecordingVideoDriver()->setFrameDrawer(modeFrameDrawer(pApp));
    s_pFake = pPlatform;
    return pPlatform;
}

// The game's own platform on a clock of its own that moves by a frame step per frame (so that
// every run plays the same day however fast it draws), without a frame limit. The game's input
// script (DBD_INPUT_SCRIPT) plays as in the game: a "screenshot" after some "frames" shows the
// busy day.
IPlatform* makeGLPlatform(GameApp* pApp, int nAudioFrequency)
{
    GamePlatform::Options options;
    std::string sError;
    if (!GamePlatform::Options::fromEnvironment(&options, &sError))
        std::fprintf(stderr, "the environment's options are ignored: %s\n", sError.c_str());
    // Set after fromEnvironment, so these two values replace whatever the environment asked for.
    options.nFixedStepMs = BenchApp::FRAME_STEP_MS;
    options.nMaxFrames = 0;
    return makeGamePlatform(pApp, nAudioFrequency, options);
}

bool fileExists(const std::string& sPath)
{
    struct stat st;
    return stat(sPath.c_str(), &st) == 0;
}

} // namespace

BenchApp::BenchApp(Device eDevice, const FirstModes& modes)
    : m_eDevice(eDevice), m_modes(modes), m_nLastTime(0), m_nNextTime(0), m_nLastFrameDraws(-1)
{
    // mkdtemp fills in the XXXXXX in place; when it fails m_sFolder stays empty and start fails
    // with "no temporary folder".
    char szFolder[] = "/tmp/dbd_bench_XXXXXX";
    if (mkdtemp(szFolder) != nullptr)
        m_sFolder = szFolder;
}

BenchApp::~BenchApp()
{
    // The application goes first, while the font factory it may use is still registered and before
    // the folder holding its log is removed.
    m_pApp.reset();
    s_pFake = nullptr;
    if (s_pFonts)
    {
        FontFactoryTable::unregisterFactory("TrueType");
        s_pFonts->clearCache();
        s_pFonts.release();
    }
    // Returns to the folder that start left; nothing to do when getcwd failed there.
    if (!m_sOldFolder.empty() && chdir(m_sOldFolder.c_str()) != 0)
        std::perror("chdir");
    // The log is closed before its folder is removed with everything in it.
    closeLog();
    if (!m_sFolder.empty())
    {
        std::error_code error;
        std::filesystem::remove_all(m_sFolder, error);
    }
}

std::string BenchApp::gameFolder()
{
    return DBD_BENCH_GAME_DIR;
}

std::string BenchApp::tempPath(const char* pszName) const
{
    return m_sFolder + "/" + pszName;
}

FakePlatform* BenchApp::fakePlatform() const
{
    // Null before start and after the destructor reset the application.
    return m_eDevice == DEVICE_RECORDING && m_pApp ? s_pFake : nullptr;
}

bool BenchApp::start()
{
    if (m_sFolder.empty())
    {
        m_sError = "no temporary folder";
        return false;
    }
    // Only these two packs are checked, by path under the game folder, before anything is opened.
    if (!fileExists(gameFolder() + "/misc.dat") || !fileExists(gameFolder() + "/sound1.dat"))
    {
        m_sError = "the game's packs are not built in " + gameFolder() + " (target content)";
        return false;
    }
    // The log and the settings file go into the fresh temporary folder, so a run neither reads nor
    // leaves a settings file in the game folder.
    openLog(tempPath("dbd.log").c_str());
    GameApp::setConfigPath(tempPath("dbdconfig.dat").c_str());
    char szOld[4096];
    if (getcwd(szOld, sizeof(szOld)) != nullptr)
        m_sOldFolder = szOld;
    // From here on the packs' relative names resolve inside the game folder.
    if (chdir(gameFolder().c_str()) != 0)
    {
        m_sError = "cannot enter " + gameFolder();
        return false;
    }
    // Only the fake platform needs the TrueType factory registered here.
    if (m_eDevice == DEVICE_RECORDING)
    {
        s_pFonts = new SDLTTFFactory();
        FontFactoryTable::registerFactory("TrueType", s_pFonts.get());
    }
    m_pApp.reset(new DBDApp(m_eDevice == DEVICE_RECORDING ? &makeRecordingPlatform : &makeGLPlatform,
                            m_modes));
    try
    {
        m_pApp->onInit();
    }
    catch (const RIR::Exception& e)
    {
        m_sError = std::string(e.getClassName()) + ": " + e.getMessage();
        return false;
    }
    m_pApp->setFPS(0);
    // Both times start at the current ticks; stepFrame receives them by pointer and carries them
    // from frame to frame.
    m_nLastTime = m_pApp->getTicks();
    m_nNextTime = m_nLastTime;
    return true;
}

double BenchApp::frame(int nGameMs)
{
    if (FakePlatform* pFake = fakePlatform())
    {
        // The recording log would keep every call of the whole run; a real device keeps none.
        pFake->getLog()->clear();
        // The clock moves before the frame, so the frame's update sees nGameMs of game time
        // passed.
        pFake->advance((unsigned int)nGameMs);
    }
    // The count is read before and after the frame: 1200 before and 1450 after gives 250 draw
    // calls; either side -1 makes the result -1.
    const long long nCallsBefore = glDrawCalls();
    const auto tStart = std::chrono::steady_clock::now();
    m_pApp->stepFrame(&m_nLastTime, &m_nNextTime, false);
    const double fMs =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - tStart)
            .count();
    if (FakePlatform* pFake = fakePlatform())
        m_nLastFrameDraws = pFake->getRecordingVideoDriver()->getFrameDraws().getLength();
    else
    {
        const long long nCallsAfter = glDrawCalls();
        m_nLastFrameDraws = nCallsBefore >= 0 && nCallsAfter >= 0
                                ? (int)(nCallsAfter - nCallsBefore)
                                : -1;
    }
    return fMs;
}

GLRenderDevice* BenchApp::glDevice() const
{
    // Follows platform to D3D7 video driver to GL display to device; a link of another type or
    // missing gives null.
    if (m_eDevice != DEVICE_GL || !m_pApp || !m_pApp->getPlatform())
        return nullptr;
    D3D7VideoDriver* pVideo =
        dynamic_cast<D3D7VideoDriver*>(m_pApp->getPlatform()->getVideoDriver());
    GLRenderDisplay* pDisplay =
        pVideo ? dynamic_cast<GLRenderDisplay*>(pVideo->getDisplay()) : nullptr;
    return pDisplay ? pDisplay->getGLDevice() : nullptr;
}

long long BenchApp::glDrawCalls() const
{
    GLRenderDevice* pDevice = glDevice();
    return pDevice ? pDevice->getDrawCallCount() : -1;
}

double BenchApp::makeFirstTexture()
{
    if (m_eDevice != DEVICE_GL)
        return 0.0;
    GLRenderDevice* pDevice = glDevice();
    if (!pDevice)
        return -1.0;
    const auto tStart = std::chrono::steady_clock::now();
    RenderTexture* pTexture = nullptr;
    // A 1x1 texture is enough to make the store; it is deleted at once, also when making it
    // failed.
    const RenderResult eResult = pDevice->createTexture(1, 1, true, &pTexture);
    delete pTexture;
    if (isRenderFailure(eResult))
        return -1.0;
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - tStart)
        .count();
}

double processCpuSeconds()
{
    timespec ts{};
    // The process clock sums the CPU time of every thread, user and system.
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return (double)ts.tv_sec + (double)ts.tv_nsec * 1e-9;
}

void readResidentMemory(double* pfRssMB, double* pfPeakMB)
{
    *pfRssMB = -1.0;
    *pfPeakMB = -1.0;
    FILE* pFile = std::fopen("/proc/self/status", "r");
    if (!pFile)
        return;
    char szLine[256];
    // Each line is tried against both fields; kB become MB by dividing by 1024, so 204800 kB gives
    // 200.0 MB, and a field not found stays -1.
    while (std::fgets(szLine, sizeof(szLine), pFile))
    {
        long nKB = 0;
        if (std::sscanf(szLine, "VmRSS: %ld kB", &nKB) == 1)
            *pfRssMB = nKB / 1024.0;
        else if (std::sscanf(szLine, "VmHWM: %ld kB", &nKB) == 1)
            *pfPeakMB = nKB / 1024.0;
    }
    std::fclose(pFile);
}
