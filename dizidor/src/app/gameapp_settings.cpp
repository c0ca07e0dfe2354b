// GameApp's settings store and its file.
//
// The store is a String-to-String table: the library's video, sound and cursor settings and all
// of the game's persistent state (profiles, save slots, campaign, high scores). The file format
// and the safe replacement of the file are SettingsFile's (app/settingsfile.h); here is when the
// file is read and written and what a bad or unwritable file does.
#include "app/gameapp.h"

#include "app/datafolder.h"
#include "app/log.h"
#include "app/settingsfile.h"

#include "rir2/calltrace.h"
#include "rir2/exception.h"
#include "rir2/file.h"
#include "rir2/hash_impl.h"

#include <exception>

using RIR::String;

namespace
{

// The settings-file path of every application; replaced by initConfigPath.
String& configPath()
{
    static String s_sPath("config.dat");
    return s_sPath;
}

// Set by disableSaving; nothing clears it.
bool s_bNoSave = false;

const int VOLUME_MIN = 0;
const int VOLUME_MAX = 255;

// The text without its trailing line ends, so that a log entry holding it stays one line.
String withoutLineEnds(const String& sText)
{
    String sLine(sText);
    while (sLine.length() > 0 && (*sLine.at(-1) == '\n' || *sLine.at(-1) == '\r'))
        *sLine.at(-1) = 0;
    return sLine;
}

// The line after the bad-config line: which file and why.
void logBadConfigReason(const char* pszPath, const String& sReason)
{
    RIR_TRACE("logBadConfigReason");
    logPrintf("G: ** Bad config file %s : %s **\n", pszPath, withoutLineEnds(sReason).c_str());
}

} // namespace

String GameApp::getSetting(const char* pszKey) const
{
    RIR_TRACE("GameApp::getSetting");
    // One lookup: the store keeps its keys as given.
    const RIR::HashNode<String, String>* pNode = m_hSettings.findNode(String(pszKey));
    return pNode ? pNode->m_value : String();
}

void GameApp::setSetting(const char* pszKey, const char* pszValue)
{
    RIR_TRACE("GameApp::setSetting");
    m_hSettings.set(String(pszKey), String(pszValue));
}

void GameApp::clearSettings()
{
    RIR_TRACE("GameApp::clearSettings");
    m_hSettings.clear();
}

void GameApp::setDefaultSettings()
{
    RIR_TRACE("GameApp::setDefaultSettings");
    setSetting("Fullscreen", "TRUE");
    setSetting("SoundVolume", "255");
    setSetting("MusicVolume", "255");
    setSetting("CustomCursor", "YES");
}

bool GameApp::isFullscreenSetting() const
{
    RIR_TRACE("GameApp::isFullscreenSetting");
    return getSetting("Fullscreen").toUpper() == "TRUE";
}

void GameApp::loadConfig()
{
    RIR_TRACE("GameApp::loadConfig");
    clearSettings();
    setDefaultSettings();
    readConfig(configPath().c_str());

    static const char* const s_apszVolumes[] = {"MusicVolume", "SoundVolume"};
    for (const char* pszKey : s_apszVolumes)
    {
        int nVolume = String::toInt(getSetting(pszKey).c_str());
        if (nVolume < VOLUME_MIN)
            nVolume = VOLUME_MIN;
        if (nVolume > VOLUME_MAX)
            nVolume = VOLUME_MAX;
        setSetting(pszKey, String::format("%d", nVolume).c_str());
    }

    // Saves cut short by a kill leave their temporary files; this run is the one to clear them.
    const int nStale = SettingsFile::removeStaleTemps(configPath().c_str());
    if (nStale > 0)
        logPrintf("G: %d unfinished config save(s) removed\n", nStale);
    // A missing or bad file is replaced at once by one holding the defaults. A settings folder
    // that cannot be written is no reason not to start: the store works, and saveSettings says
    // that it is not kept. So does a file that is kept as it was found (keepConfigFile): this
    // save tells the player at once that nothing of the run will be saved.
    RIR_TRACE_LINE();
    saveSettings();
}

bool GameApp::saveSettings()
{
    RIR_TRACE("GameApp::saveSettings");
    String sReason;
    try
    {
        RIR_TRACE_LINE();
        saveConfig(configPath().c_str());
        m_bSaveFailed = false;
        return true;
    }
    catch (const RIR::Exception& e)
    {
        sReason = e.getMessage();
    }
    catch (const std::exception& e)
    {
        // Out of memory while the table was packed, for one.
        sReason = e.what();
    }
    sReason = withoutLineEnds(sReason);
    logPrintf("G: ** Can't save config : %s **\n", sReason.c_str());
    m_bSaveFailed = true;
    RIR_TRACE_LINE();
    onSaveFailed(sReason.c_str());
    return false;
}

void GameApp::onSaveFailed(const char*) {}

bool GameApp::checkSaveFolder(String*)
{
    return true;
}

bool GameApp::onFatalError()
{
    RIR_TRACE("GameApp::onFatalError");
    if (m_nConfigStatus == 0)
        return false;
    RIR_TRACE_LINE();
    return saveSettings();
}

void GameApp::saveConfig(const char* pszPath)
{
    RIR_TRACE("GameApp::saveConfig");
    if (s_bNoSave)
        return;
    // Nothing goes into a folder that is no longer the application's own.
    String sWhy;
    if (!checkSaveFolder(&sWhy))
        RIR_THROW(FileAccessException, (String("GameApp::saveConfig : ") + sWhy).c_str());
    // The file found at the start is the player's and may be whole: nothing replaces it.
    if (m_sKeptConfig.length() > 0 && m_sKeptConfig == pszPath)
        RIR_THROW(FileAccessException, (String("GameApp::saveConfig : ") + m_sKeptReason).c_str());
    SettingsFile::write(pszPath, m_hSettings);
}

void GameApp::keepConfigFile(const char* pszPath, const String& sWhy)
{
    RIR_TRACE("GameApp::keepConfigFile");
    m_sKeptConfig = pszPath;
    m_sKeptReason = sWhy +
                    "; so that nothing in it is lost, it is kept as it is and the game saves "
                    "nothing over it in this run";
    logPrintf("G: ** Config %s kept as it is; nothing is saved over it in this run **\n", pszPath);
}

void GameApp::readConfig(const char* pszPath)
{
    RIR_TRACE("GameApp::readConfig");
    if (m_sKeptConfig == pszPath)
        m_sKeptConfig = "";
    // Nothing is opened to find out whether the file is there, and it is opened without
    // waiting: a FIFO in the file's place would hold the program right here.
    SettingsFile::Table hRead(SettingsFile::Table::DEFAULT_BUCKETS);
    String sReason;
    RIR_TRACE_LINE();
    const SettingsFile::ReadResult eRead = SettingsFile::load(pszPath, hRead, &sReason);
    sReason = withoutLineEnds(sReason);
    switch (eRead)
    {
    case SettingsFile::READ_MISSING:
        m_nConfigStatus = 3;
        return;
    case SettingsFile::READ_OK:
        m_nConfigStatus = 1;
        // Last, so that nothing of a bad file reaches the store.
        m_hSettings.merge(hRead);
        return;
    case SettingsFile::READ_FAILED:
    {
        // The system failed, not the file: it may hold the player's profiles, whole.
        m_nConfigStatus = 4;
        logPrintf("G: ** Can't read config %s : %s **\n", pszPath, sReason.c_str());
        const String sWhere("SettingsFile::read : ");
        keepConfigFile(pszPath, sReason.find(sWhere.c_str()) == 0
                                    ? String(sReason.c_str() + sWhere.length())
                                    : sReason);
        return;
    }
    case SettingsFile::READ_DAMAGED:
        break;
    }
    logPrintf("G: ** Bad config, using defaults **\n");
    logBadConfigReason(pszPath, sReason);
    m_nConfigStatus = 2;
    // Kept for a look later; the next save writes a fresh file in its place. A file that cannot
    // be kept aside is not replaced either.
    String sProblem;
    if (SettingsFile::keepAside(pszPath, &sProblem))
    {
        logPrintf("G: Bad config kept as %s\n", SettingsFile::getBadPath(pszPath).c_str());
        return;
    }
    logPrintf("G: ** Bad config %s not kept aside : %s **\n", pszPath, sProblem.c_str());
    keepConfigFile(pszPath, String(pszPath) + " is damaged and cannot be kept aside: " + sProblem);
}

void GameApp::onExit()
{
    RIR_TRACE("GameApp::onExit");
    notifyModesOfExit();
    setSetting("Fullscreen", isFullscreen() ? "TRUE" : "FALSE");
    if (isAudioOK())
    {
        setSetting("SoundVolume", String::format("%d", m_nSoundVolume).c_str());
        setSetting("MusicVolume", String::format("%d", m_nMusicVolume).c_str());
    }
    RIR_TRACE_LINE();
    saveSettings();
}

void GameApp::setConfigPath(const char* pszPath)
{
    RIR_TRACE("GameApp::setConfigPath");
    configPath() = pszPath;
}

String GameApp::getConfigPath()
{
    return configPath();
}

void initConfigPath(const char* pszPrefix, const char* pszSubFolder)
{
    RIR_TRACE("initConfigPath");
    // Without its folder there is no settings file (every save then fails, and says so), never
    // one in another folder.
    const String sFolder = getDataFolder(pszSubFolder);
    const String sPath = sFolder.length() == 0
                             ? String()
                             : sFolder + String::format("%sconfig.dat", pszPrefix ? pszPrefix : "");
    GameApp::setConfigPath(sPath.c_str());
}

void disableSaving()
{
    RIR_TRACE("disableSaving");
    s_bNoSave = true;
}
