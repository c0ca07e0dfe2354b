// PlayKit: a saloon day on the fake platform with the game's packs (play/kit/playkit.h).
#include "play/kit/playkit.h"

#include "level/diffmanager.h"
#include "shell/loadingdlg.h"

#include "app/log.h"
#include "gfx/fontfactorytable.h"
#include "platform/sdl/sdlttffactory.h"
#include "rir2/exception.h"
#include "testkit/fakeplatform.h"
#include "testkit/memimagefactory.h"

#include <sys/stat.h>
#include <unistd.h>

namespace
{

// Holds the platform the application's factory made: the factory is a plain function with no way
// to reach the kit, so platform() reads it from here. The destructor clears it once the
// application is gone.
FakePlatform* s_pPlatform = nullptr;

// Factory handed to DBDApp; both arguments are ignored. The fake platform gets an in-memory image
// factory before the application sees it.
IPlatform* makeFakePlatform(GameApp*, int)
{
    FakePlatform* pPlatform = new FakePlatform();
    pPlatform->adoptImageFactory(new MemImageFactory());
    s_pPlatform = pPlatform;
    return pPlatform;
}

bool fileExists(const std::string& sPath)
{
    struct stat st;
    return stat(sPath.c_str(), &st) == 0;
}

} // namespace

std::string PlayKit::gameFolder()
{
    return DBD_TEST_GAME_DIR;
}

// Log and config always go into m_folder. If either pack is missing, or the game folder cannot be
// entered, m_bPacks stays false and no application is made. An error from onInit is kept in
// m_sError rather than thrown, so the kit is still built.
PlayKit::PlayKit() : m_bPacks(false), m_pDay(nullptr), m_nLoadFrames(0)
{
    openLog(m_folder.at("dbd.log").c_str());
    GameApp::setConfigPath(m_folder.at("dbdconfig.dat").c_str());
    if (!fileExists(gameFolder() + "/misc.dat") || !fileExists(gameFolder() + "/sound1.dat"))
        return;
    // The application opens its packs by name from the working folder, as the game does.
    char szOld[4096];
    // The old folder lets the destructor return. If getcwd fails, m_sOldFolder stays empty and the
    // destructor does not change folder.
    if (getcwd(szOld, sizeof(szOld)) != nullptr)
        m_sOldFolder = szOld;
    if (chdir(gameFolder().c_str()) != 0)
        return;
    m_bPacks = true;
    // The theme's fonts are TrueType faces of the packs, as on the game's platform.
    m_pFonts = new SDLTTFFactory();
    FontFactoryTable::registerFactory("TrueType", m_pFonts.get());
    const FirstModes modes = {nullptr, nullptr, nullptr};
    m_pApp.reset(new DBDApp(&makeFakePlatform, modes));
    try
    {
        m_pApp->onInit();
    }
    catch (const RIR::Exception& e)
    {
        m_sError = std::string(e.getClassName()) + ": " + e.getMessage();
    }
}

// The application is dropped first, then the font factory is unregistered. If the old folder
// cannot be re-entered, the process stops, since later tests would otherwise run inside the game
// folder.
PlayKit::~PlayKit()
{
    m_pApp.reset();
    s_pPlatform = nullptr;
    if (m_pFonts)
    {
        FontFactoryTable::unregisterFactory("TrueType");
        m_pFonts->clearCache();
    }
    if (!m_sOldFolder.empty() && chdir(m_sOldFolder.c_str()) != 0)
        std::abort();
    closeLog();
}

FakePlatform* PlayKit::platform() const
{
    // Null when no application was made, for instance when the packs are missing.
    return m_pApp ? s_pPlatform : nullptr;
}

RIR::SmartPtr<RecordingLog> PlayKit::audioLog() const
{
    return platform()->getLog();
}

void PlayKit::setSetting(const char* pszKey, const char* pszValue)
{
    m_pApp->setSetting(pszKey, pszValue);
}

// Pushes the day without loading it; m_pDay is the mode that frame() and startDay drive.
PlayMode* PlayKit::pushDay(int nGameType, int nLength, int nDifficulty, int nLevel,
                           unsigned int nSeed)
{
    DifficultyManager* pRules = new DifficultyManager(nGameType, nLength, nDifficulty, nLevel);
    m_pDay = new PlayMode(pRules, nSeed);
    m_pApp->pushMode(m_pDay);
    return m_pDay;
}

PlayMode* PlayKit::startDay(int nGameType, int nLength, int nDifficulty, int nLevel,
                            unsigned int nSeed)
{
    pushDay(nGameType, nLength, nDifficulty, nLevel, nSeed);
    m_nLoadFrames = 0;
    // Loading advances in 0.01 s frames, at most 10000 of them (100 s of day time); m_nLoadFrames
    // keeps the count used.
    while (!m_pDay->isLoaded() && m_nLoadFrames < 10000)
    {
        m_pDay->update(0.01f);
        ++m_nLoadFrames;
    }
    // The loading dialog ends on its next update and uncovers the day (a story day then shows
    // its pre-level page over itself).
    if (dynamic_cast<LoadingDlg*>(m_pApp->getTopMode()) != nullptr)
        m_pApp->getTopMode()->update(0.0f);
    return m_pDay;
}

void PlayKit::frame(float fDt)
{
    m_pDay->update(fDt);
}

// Splits fSeconds into fStep frames with a shorter last one: 0.25 s at step 0.1 gives 0.1, 0.1,
// then about 0.05. The 1e-6 bound keeps a float remainder from adding a near-zero frame.
void PlayKit::run(float fSeconds, float fStep)
{
    float fLeft = fSeconds;
    while (fLeft > 1e-6f)
    {
        const float fDt = fLeft < fStep ? fLeft : fStep;
        frame(fDt);
        fLeft -= fDt;
    }
}
