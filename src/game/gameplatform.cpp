/*
 * GamePlatform runs each frame from pumpEvents: it advances the fixed-step clock, answers a raise
 * request, checks the data-folder hold, writes a pending screenshot, does one save-stress write
 * and runs the input script, all before SDLPlatform pumps its own events. Then come the frame hook
 * and the frame limit. Script steps run when both their frame delay and their time delay since the
 * last step have passed. While the newcomer plays, the script waits, and each of his clicks is
 * queued as three steps that run one per frame. makeGamePlatform builds the drivers and the event
 * target around a GamePlatform.
 */
#include "game/gameplatform.h"

#include "game/windowraise.h"

#include "shell/playerio.h"
#include "shell/singleinstance.h"

#include "app/gameapp.h"
#include "app/gameappeventtarget.h"
#include "app/gamemode.h"
#include "app/log.h"
#include "app/pngwriter.h"
#include "app/userfile.h"
#include "platform/d3d7/d3d7videodriver.h"
#include "platform/sdl/gameappvideohost.h"
#include "platform/sdl/sdlaudiodriver.h"
#include "ui/splashscreen.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cxxabi.h>
#include <typeinfo>
#include <unistd.h>

namespace
{

// The variable's value as a number in [nMin, nMax]; nDefault when unset or empty.
bool readNumber(const char* pszName, int nMin, int nMax, int* pnValue, std::string* psError)
{
    const char* pszValue = std::getenv(pszName);
    // An unset or empty variable leaves *pnValue untouched, so the default already in Options
    // stands.
    if (!pszValue || !*pszValue)
        return true;
    char* pszEnd = nullptr;
    const long nValue = std::strtol(pszValue, &pszEnd, 10);
    // Trailing characters fail as well as values out of range: "12x" fails, and DBD_FIXED_STEP="0"
    // gives "DBD_FIXED_STEP must be a number from 1 to 1000".
    if (!pszEnd || *pszEnd || nValue < nMin || nValue > nMax)
    {
        *psError = std::string(pszName) + " must be a number from " + std::to_string(nMin) +
                   " to " + std::to_string(nMax);
        return false;
    }
    *pnValue = (int)nValue;
    return true;
}

} // namespace

bool GamePlatform::Options::fromEnvironment(Options* pOptions, std::string* psError)
{
    // The checks stop at the first bad variable, so only its message is set and the script is read
    // only when all three numbers are valid.
    if (!readNumber("DBD_FIXED_STEP", 1, 1000, &pOptions->nFixedStepMs, psError) ||
        !readNumber("DBD_MAX_FRAMES", 1, 100000000, &pOptions->nMaxFrames, psError) ||
        !readNumber("DBD_SEED", 1, 2147483647, &pOptions->nSeed, psError))
        return false;
    const char* pszScript = std::getenv("DBD_INPUT_SCRIPT");
    if (pszScript && *pszScript)
        return readInputScript(pszScript, &pOptions->lScript, psError);
    return true;
}

GamePlatform::GamePlatform(const Options& options, D3D7VideoDriver* pVideo)
    : m_options(options), m_pVideo(pVideo), m_nClock(0), m_nFrames(0), m_nNextStep(0),
      m_nStepFrame(0), m_nStepTime(0), m_nSaveStressLeft(0), m_pPreviousFlashLogos(nullptr)
{
    // install returns the player it replaces, which the destructor puts back.
    m_pPreviousFlashLogos = IFlashLogoPlayer::install(&m_flashLogos);
}

GamePlatform::~GamePlatform()
{
    // The previous player goes back only while this one is still installed, so a player installed
    // later is left in place.
    if (IFlashLogoPlayer::getInstalled() == &m_flashLogos)
        IFlashLogoPlayer::install(m_pPreviousFlashLogos);
}

unsigned int GamePlatform::getTicks() const
{
    // With a fixed step, time moves only in pumpEvents: with a 20 ms step, three frames read 60.
    return m_options.nFixedStepMs > 0 ? m_nClock : SDLPlatform::getTicks();
}

void GamePlatform::delay(unsigned int nMs)
{
    // With a fixed step it never sleeps, so a run takes no longer than its frames need.
    if (m_options.nFixedStepMs <= 0)
        SDLPlatform::delay(nMs);
}

void GamePlatform::pumpEvents()
{
    // The count rises first, so with DBD_MAX_FRAMES=3 the quit comes during the third call.
    ++m_nFrames;
    if (m_options.nFixedStepMs > 0)
        m_nClock += (unsigned int)m_options.nFixedStepMs;
    if (SingleInstance::takeRaiseRequest())
        raiseWindow();
    SingleInstance::watchHold();
    // A screenshot requested by a script step on one frame is written at the start of the next
    // call, once that frame has been drawn and captured.
    writePendingScreenshot();
    runSaveStress();
    runScript();
    // Script events are pushed before SDL's own events are pumped on the same frame.
    SDLPlatform::pumpEvents();
    if (m_options.pfnFrameHook != nullptr)
        m_options.pfnFrameHook();
    // The quit is asked for only while a GameApp exists; until then the frame count goes on past
    // the limit.
    if (m_options.nMaxFrames > 0 && m_nFrames >= m_options.nMaxFrames && GameApp::getInstance())
        GameApp::getInstance()->quit(0);
}

void GamePlatform::runScript()
{
    const unsigned int nNow = getTicks();
    // Queued newcomer steps run one per frame, before the script or his next click.
    if (!m_lNewcomerSteps.empty())
    {
        runStep(m_lNewcomerSteps.front());
        m_lNewcomerSteps.pop_front();
        return;
    }
    if (m_newcomer.isPlaying())
    {
        ScriptStep step;
        // When a click is due, it is queued as a move, a press and a release, all with the same
        // point and button.
        if (m_newcomer.frame(nNow, &step.nX, &step.nY, &step.nButton))
        {
            for (ScriptStep::Kind eKind :
                 {ScriptStep::MOVE, ScriptStep::BUTTON_DOWN, ScriptStep::BUTTON_UP})
            {
                step.eKind = eKind;
                m_lNewcomerSteps.push_back(step);
            }
        }
        // The script goes on from the end of the play.
        m_nStepFrame = m_nFrames;
        m_nStepTime = nNow;
        return;
    }
    if (m_nNextStep >= m_options.lScript.size())
        return;
    const ScriptStep& step = m_options.lScript[m_nNextStep];
    // Both delays count from the last step. With a 20 ms fixed step, nDelayFrames 2 and nDelayMs
    // 100 need five frames. The cast keeps the unsigned time difference comparable with an int
    // delay.
    if (m_nFrames - m_nStepFrame < step.nDelayFrames || (int)(nNow - m_nStepTime) < step.nDelayMs)
        return;
    m_nStepFrame = m_nFrames;
    m_nStepTime = nNow;
    ++m_nNextStep;
    runStep(step);
}

void GamePlatform::runStep(const ScriptStep& step)
{
    SDL_Event event;
    // Zeroing leaves every field the cases below do not set at 0.
    std::memset(&event, 0, sizeof(event));
    switch (step.eKind)
    {
    case ScriptStep::MOVE:
        setMousePos(step.nX, step.nY);
        return;
    case ScriptStep::BUTTON_DOWN:
    case ScriptStep::BUTTON_UP:
    {
        const bool bDown = step.eKind == ScriptStep::BUTTON_DOWN;
        // The physical position of the step's logical point, as setMousePos placed the pointer.
        // Not SDL's mouse state: in a window that follows the X server's motion events, which
        // may still report the pointer where it was before the warp.
        int nX = 0;
        int nY = 0;
        toPhysicalPoint(step.nX, step.nY, &nX, &nY);
        event.type = bDown ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        event.button.type = event.type;
        event.button.which = 0;
        event.button.button = (Uint8)step.nButton;
        event.button.state = bDown ? SDL_PRESSED : SDL_RELEASED;
        // Negative coordinates are clamped to 0 before the 16-bit cast.
        event.button.x = (Uint16)(nX < 0 ? 0 : nX);
        event.button.y = (Uint16)(nY < 0 ? 0 : nY);
        break;
    }
    case ScriptStep::KEY_DOWN:
    case ScriptStep::KEY_UP:
    {
        const bool bDown = step.eKind == ScriptStep::KEY_DOWN;
        event.type = bDown ? SDL_KEYDOWN : SDL_KEYUP;
        event.key.type = event.type;
        event.key.state = bDown ? SDL_PRESSED : SDL_RELEASED;
        event.key.keysym.sym = (SDLKey)step.nKey;
        event.key.keysym.mod = KMOD_NONE;
        // A character travels only with a key press, never with a release.
        event.key.keysym.unicode = bDown ? (Uint16)step.nUnicode : 0;
        break;
    }
    case ScriptStep::SCREENSHOT:
        // The file name waits here until the driver's capture is taken on the next frame.
        m_sScreenshot = step.sFile;
        if (m_pVideo)
            m_pVideo->requestFrameCapture();
        return;
    case ScriptStep::LOG_MODE:
        logModes();
        return;
    case ScriptStep::CLOSE:
        event.type = SDL_QUIT;
        event.quit.type = SDL_QUIT;
        break;
    case ScriptStep::QUIT:
        if (GameApp::getInstance())
            GameApp::getInstance()->quit(0);
        return;
    case ScriptStep::SAVE_STRESS:
        m_nSaveStressLeft = step.nCount;
        return;
    case ScriptStep::SPLASH_LOGO:
        addSplashLogo(step);
        return;
    case ScriptStep::NEWCOMER:
        m_newcomer.start(getTicks(), step.nCount);
        return;
    }
    // Only press, release, key and close events reach this point. A push that fails is logged, and
    // the step still counts as done.
    if (SDL_PushEvent(&event) != 0)
        logPrintf("W: input script line %d: the event queue is full\n", step.nLine);
}

namespace
{
// The class name of a mode, demangled.
std::string modeClassName(const GameMode* pMode)
{
    int nStatus = 0;
    // On failure the mangled name is used instead; the demangled text is freed right after it has
    // been copied.
    char* pszName = abi::__cxa_demangle(typeid(*pMode).name(), nullptr, nullptr, &nStatus);
    std::string sName = nStatus == 0 && pszName ? pszName : typeid(*pMode).name();
    std::free(pszName);
    return sName;
}
} // namespace

void GamePlatform::logModes()
{
    GameApp* pApp = GameApp::getInstance();
    GameMode* pTop = pApp ? pApp->getTopMode() : nullptr;
    logPrintf("W: top mode %s\n", pTop ? modeClassName(pTop).c_str() : "(none)");
    // The whole stack from the top down, each mode with its flag word: a screen left on the
    // stack unseen (not active, so neither drawn nor given input) shows here.
    std::string sStack;
    const int nModes = pApp ? pApp->getModeCount() : 0;
    for (int i = 0; i < nModes; ++i)
    {
        const GameMode* pMode = pApp->getMode(i);
        char szFlags[16];
        // The flag word is written as two hex digits in brackets, such as "[0x05]".
        std::snprintf(szFlags, sizeof(szFlags), "[0x%02X]", (unsigned)pMode->getFlags());
        sStack += (i ? " " : "") + modeClassName(pMode) + szFlags;
    }
    logPrintf("W: mode stack %s\n", nModes ? sStack.c_str() : "(empty)");
}

void GamePlatform::addSplashLogo(const ScriptStep& step)
{
    GameApp* pApp = GameApp::getInstance();
    SplashScreen* pSplash = pApp ? dynamic_cast<SplashScreen*>(pApp->getTopMode()) : nullptr;
    if (!pSplash)
    {
        logPrintf("W: input script line %d: no splash screen for %s\n", step.nLine,
                  step.sFile.c_str());
        return;
    }
    // The movie is opened as logo movies are: by its resource name, here in its own folder.
    const size_t nSlash = step.sFile.rfind('/');
    const std::string sFolder = nSlash == std::string::npos ? "." : step.sFile.substr(0, nSlash);
    pApp->addResourceFolder(sFolder.c_str(), false);
    pSplash->addVideoLogo(step.sFile.substr(nSlash + 1).c_str());
}

namespace
{
// The player slot the kill test's writes rename: the last one, which a fresh home never uses.
constexpr int kStressSlot = 9;
} // namespace

void GamePlatform::runSaveStress()
{
    GameApp* pApp = GameApp::getInstance();
    if (m_nSaveStressLeft <= 0 || !pApp)
        return;
    --m_nSaveStressLeft;
    // A missing or non-numeric counter reads as 0, so the first write stores 1.
    const int nCounter = std::atoi(pApp->getSetting("KillTestCounter").c_str()) + 1;
    const std::string sCounter = std::to_string(nCounter);
    pApp->setSetting("KillTestCounter", sCounter.c_str());
    // The profile and the counter travel in one file: a start after a kill must find both from
    // the same write.
    const std::string sName = "Saver " + sCounter;
    // The first stress frame adds the player to the slot; later frames rename him with the new
    // counter.
    if (isPlayerSlotUsed(kStressSlot))
        renamePlayer(kStressSlot, sName.c_str());
    else
        addPlayer(sName.c_str(), kStressSlot);
    pApp->saveSettings();
}

void GamePlatform::writePendingScreenshot()
{
    if (m_sScreenshot.empty())
        return;
    // The request is cleared before any failure, so a failed capture is not tried again on every
    // frame.
    const std::string sFile = m_sScreenshot;
    m_sScreenshot.clear();
    FrameCapture capture;
    if (!m_pVideo || !m_pVideo->takeFrameCapture(&capture))
    {
        logPrintf("W: screenshot %s: the display keeps no pixels\n", sFile.c_str());
        return;
    }
    std::vector<uint8_t> abRGB;
    abRGB.reserve(capture.lPixels.size() * 3);
    // Bits 16–23, 8–15 and 0–7 of each pixel become red, green and blue; any higher bits are
    // dropped.
    for (uint32_t nPixel : capture.lPixels)
    {
        abRGB.push_back((uint8_t)(nPixel >> 16));
        abRGB.push_back((uint8_t)(nPixel >> 8));
        abRGB.push_back((uint8_t)nPixel);
    }
    const std::vector<uint8_t> abPng = encodePng(capture.nWidth, capture.nHeight, 3, abRGB.data());
    // Only into a regular file of its own name: a FIFO that nobody reads, or a device, never
    // holds the game, and a second name of another file (the settings file) is never written.
    RIR::String sProblem;
    if (writeUserFile(sFile.c_str(), abPng.data(), abPng.size(), &sProblem))
        logPrintf("W: screenshot %s\n", sFile.c_str());
    else
        logPrintf("W: screenshot %s: cannot be written: %s\n", sFile.c_str(), sProblem.c_str());
}

void GamePlatform::raiseWindow()
{
    logPrintf("W: another start asked for the window\n");
    raiseGameWindow();
}

GamePlatform* makeGamePlatform(GameApp* pApp, int nAudioFrequency,
                               const GamePlatform::Options& options)
{
    // The video driver gets its host before the platform receives it, and the platform keeps the
    // same pointer for screenshots.
    D3D7VideoDriver* pVideo = new D3D7VideoDriver();
    pVideo->setHost(new GameAppVideoHost(pApp));
    GamePlatform* pPlatform = new GamePlatform(options, pVideo);
    pPlatform->setVideoDriver(pVideo);
    SDLAudioDriver* pAudio = new SDLAudioDriver();
    pAudio->setFrequency(nAudioFrequency);
    pPlatform->setAudioDriver(pAudio);
    pPlatform->setEventTarget(new GameAppEventTarget(pApp));
    return pPlatform;
}
