// The settings store and its file: the stored bytes, the round trip, loading with defaults and
// clamped volumes, a damaged file (logged, kept aside as ".bad", rewritten), saves that fail
// (the previous file stays whole), an unwritable file at start-up, the no-save flag, what the
// exit writes, and the flag words.
#include "app/gameapp.h"

#include "app/log.h"
#include "app/settingsfile.h"
#include "rir2/exception.h"
#include "rir2/hash_impl.h"
#include "rir2/list_impl.h"
#include "rir2/objectstreamer.h"
#include "rir2/tests/failingzlibmemory.h"
#include "rir2/tests/raises.h"
#include "rir2/tests/tempfolder.h"
#include "testkit/fakeplatform.h"
#include "testkit/recordingaudiodriver.h"
#include "childprocess.h"
#include "tmpfsmount.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <random>
#include <sched.h>
#include <sstream>
#include <string>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zlib.h>

namespace
{

typedef std::map<std::string, std::string> Pairs;

// The settings table stored in the file at sPath, read with the file reader itself.
Pairs tableIn(const std::string& sPath)
{
    SettingsFile::Table table;
    SettingsFile::read(sPath.c_str(), table);
    Pairs pairs;
    const RIR::List<RIR::String> keys = table.keys();
    const RIR::List<RIR::String> values = table.values();
    for (int i = 0; i < keys.getLength(); ++i)
        pairs[keys.get(i).c_str()] = values.get(i).c_str();
    return pairs;
}

// zlib's own inflate of a whole file, independent of the library's streams.
std::string inflateFile(const std::string& sPath)
{
    const std::string sPacked = TempFolder::readFile(sPath);
    std::string sOut(1 << 20, '\0');
    uLongf nOut = (uLongf)sOut.size();
    if (uncompress((Bytef*)&sOut[0], &nOut, (const Bytef*)sPacked.data(), (uLong)sPacked.size()) !=
        Z_OK)
        return "<not zlib>";
    sOut.resize(nOut);
    return sOut;
}

// plain as one zlib stream at level 9, written independently of the library's streams.
std::string deflated(const std::string& sPlain)
{
    uLongf nOut = compressBound((uLong)sPlain.size());
    std::string sOut(nOut, '\0');
    compress2((Bytef*)&sOut[0], &nOut, (const Bytef*)sPlain.data(), (uLong)sPlain.size(), 9);
    sOut.resize(nOut);
    return sOut;
}

std::string randomBytes(size_t nCount, unsigned nSeed)
{
    std::mt19937 random(nSeed);
    std::string s(nCount, '\0');
    for (char& c : s)
        c = (char)(random() & 0xFF);
    return s;
}

// Letters at random: text that compresses poorly.
std::string randomText(size_t nCount, unsigned nSeed)
{
    std::mt19937 random(nSeed);
    std::string s(nCount, 'a');
    for (char& c : s)
        c = (char)('A' + random() % 58);
    return s;
}

class SettingsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_sLogPath = m_folder.at("app.log");
        openLog(m_sLogPath.c_str());
        m_sConfig = m_folder.at("dbdconfig.dat");
        GameApp::setConfigPath(m_sConfig.c_str());
    }
    void TearDown() override { closeLog(); }

    // The lines of the log.
    std::vector<std::string> logLines() const
    {
        std::istringstream in(TempFolder::readFile(m_sLogPath));
        std::vector<std::string> lines;
        for (std::string s; std::getline(in, s);)
            lines.push_back(s);
        return lines;
    }

    // The bad-file path was taken for the file at m_sConfig holding sBytes: the bad-config line
    // once, followed by the line naming the file and the reason, and the file kept aside byte
    // for byte.
    void expectBadFilePath(const std::string& sBytes, const std::string& sReason = "") const
    {
        const std::vector<std::string> lines = logLines();
        const auto it =
            std::find(lines.begin(), lines.end(), "G: ** Bad config, using defaults **");
        ASSERT_NE(it, lines.end()) << "no bad-config line";
        EXPECT_EQ(1, std::count(lines.begin(), lines.end(), *it));
        ASSERT_NE(it + 1, lines.end()) << "no line naming the file and the reason";
        const std::string sPrefix = "G: ** Bad config file " + m_sConfig + " : " + sReason;
        EXPECT_EQ(0u, (it + 1)->rfind(sPrefix, 0)) << *(it + 1);
        EXPECT_GT((it + 1)->size(), sPrefix.size() + 3) << "a reason is given";
        EXPECT_EQ(" **", (it + 1)->substr((it + 1)->size() - 3));
        EXPECT_EQ(sBytes, TempFolder::readFile(m_sConfig + ".bad")) << "kept for a look";
    }

    // How often the log holds the line.
    int logCount(const std::string& sLine) const
    {
        std::istringstream in(TempFolder::readFile(m_sLogPath));
        int nCount = 0;
        for (std::string s; std::getline(in, s);)
            nCount += s == sLine ? 1 : 0;
        return nCount;
    }

    // The files of the test folder other than the log.
    std::vector<std::string> folderFiles() const
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(m_folder.path()))
            if (entry.path().filename() != "app.log")
                names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    TempFolder m_folder;
    std::string m_sLogPath;
    std::string m_sConfig;
};

// ---- the file ----------------------------------------------------------------------------------

TEST_F(SettingsTest, FileInflatesToSignatureZeroAndTheTable)
{
    GameApp app;
    app.setSetting("A", "B");
    app.saveConfig(m_sConfig.c_str());
    EXPECT_EQ(std::string("\x05\x00\x13\x01\x12\x01"
                          "A"
                          "\x12\x01"
                          "B",
                          10),
              inflateFile(m_sConfig));
    const std::string sPacked = TempFolder::readFile(m_sConfig);
    ASSERT_GE(sPacked.size(), 2u);
    EXPECT_EQ(std::string("\x78\xDA"), sPacked.substr(0, 2)) << "zlib at level 9";
    EXPECT_EQ(std::vector<std::string>{"dbdconfig.dat"}, folderFiles()) << "no temporary left";
}

TEST_F(SettingsTest, SavedStoreReadsBackExactly)
{
    const Pairs stored = {
        {"Fullscreen", "FALSE"},
        {"fullscreen", "other key: keys are case-sensitive"},
        {"Empty", ""},
        {"Profile0", std::string(5000, 'p') + "\xC3\xA9\xE2\x82\xAC"},
        {"Slot 3", "campaign=2;gold=120;\n\ttabs and newlines"},
    };
    {
        GameApp app;
        for (const auto& pair : stored)
            app.setSetting(pair.first.c_str(), pair.second.c_str());
        app.saveConfig(m_sConfig.c_str());
    }
    EXPECT_EQ(stored, tableIn(m_sConfig));

    GameApp app;
    app.setSetting("Kept", "yes");
    app.setSetting("Fullscreen", "TRUE");
    app.readConfig(m_sConfig.c_str());
    EXPECT_EQ(1, app.getConfigStatus());
    EXPECT_STREQ("FALSE", app.getSetting("Fullscreen").c_str()) << "the file's value replaces";
    EXPECT_STREQ("yes", app.getSetting("Kept").c_str()) << "keys the file lacks stay";
    EXPECT_STREQ(stored.at("Profile0").c_str(), app.getSetting("Profile0").c_str());
}

// ---- loading at start-up -----------------------------------------------------------------------

TEST_F(SettingsTest, LoadWithoutFileWritesTheDefaults)
{
    GameApp app;
    app.setSetting("Stale", "x");
    app.loadConfig();
    EXPECT_EQ(3, app.getConfigStatus());
    const Pairs defaults = {{"Fullscreen", "TRUE"},
                            {"SoundVolume", "255"},
                            {"MusicVolume", "255"},
                            {"CustomCursor", "YES"}};
    EXPECT_EQ(defaults, tableIn(m_sConfig)) << "the store was cleared first";
    EXPECT_EQ(0, logCount("G: ** Bad config, using defaults **"));
}

TEST_F(SettingsTest, LoadMergesTheFileAndClampsVolumes)
{
    struct Case
    {
        const char* pszMusic;
        const char* pszSound;
        const char* pszMusicLoaded;
        const char* pszSoundLoaded;
    };
    const Case cases[] = {
        {"300", "-5", "255", "0"},
        {"128", "0", "128", "0"},
        {"loud", "255", "0", "255"},
        {"12abc", "256", "12", "255"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.pszMusic) + "/" + c.pszSound);
        {
            GameApp writer;
            writer.setSetting("MusicVolume", c.pszMusic);
            writer.setSetting("SoundVolume", c.pszSound);
            writer.setSetting("HighScores", "ann:1200");
            writer.saveConfig(m_sConfig.c_str());
        }
        GameApp app;
        app.loadConfig();
        EXPECT_EQ(1, app.getConfigStatus());
        EXPECT_STREQ(c.pszMusicLoaded, app.getSetting("MusicVolume").c_str());
        EXPECT_STREQ(c.pszSoundLoaded, app.getSetting("SoundVolume").c_str());
        EXPECT_STREQ("ann:1200", app.getSetting("HighScores").c_str());
        EXPECT_STREQ("YES", app.getSetting("CustomCursor").c_str()) << "a default the file lacks";
        EXPECT_STREQ(c.pszMusicLoaded, tableIn(m_sConfig).at("MusicVolume").c_str())
            << "the clamped values are saved at once";
    }
}

TEST_F(SettingsTest, DamagedFileIsLoggedKeptAsBadAndRewritten)
{
    // A good file to damage in several ways.
    std::string sGood;
    {
        GameApp writer;
        writer.setSetting("Profile0", "ann");
        writer.setSetting("MusicVolume", "10");
        writer.saveConfig(m_sConfig.c_str());
        sGood = TempFolder::readFile(m_sConfig);
    }
    struct Case
    {
        const char* pszName;
        std::string sBytes;
    };
    // Valid zlib, but a string where the table should be.
    const std::string sWrongContent = deflated(std::string("\x05\x00\x12\x01"
                                                           "A",
                                                           5));
    // One pair: "A" = "B".
    const std::string sTable("\x05\x00\x13\x01\x12\x01"
                             "A"
                             "\x12\x01"
                             "B",
                             10);
    std::string sBadCheck = sGood;
    sBadCheck.back() ^= 0x80;
    std::string sFlipped = sGood;
    sFlipped[sGood.size() / 2] ^= 0x80;
    const Case cases[] = {
        {"random bytes", randomBytes(700, 7)},
        {"cut in half", sGood.substr(0, sGood.size() / 2)},
        {"empty", ""},
        {"wrong content", sWrongContent},
        // The compressed stream: its check fails, it is cut, or the file runs on after it.
        {"check fails", sBadCheck},
        {"bit 7 flipped inside", sFlipped},
        {"only the check missing", sGood.substr(0, sGood.size() - 4)},
        {"one byte missing", sGood.substr(0, sGood.size() - 1)},
        {"bytes after the stream", sGood + "junk"},
        {"a second stream after it", sGood + sGood},
        // A sound stream whose content is short or runs on.
        {"fewer pairs than counted", deflated(std::string("\x05\x00\x13\x02\x12\x01"
                                                           "A"
                                                           "\x12\x01"
                                                           "B",
                                                           10))},
        {"value cut short", deflated(sTable.substr(0, 9))},
        {"value length beyond the data", deflated(sTable.substr(0, 8) + "\x05" + "B")},
        {"key cut short", deflated(sTable.substr(0, 5))},
        {"count missing", deflated(sTable.substr(0, 3))},
        {"more after the table", deflated(sTable + "X")},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pszName);
        std::remove(m_sLogPath.c_str());
        std::remove((m_sConfig + ".bad").c_str());
        m_folder.writeFile("dbdconfig.dat", c.sBytes);

        GameApp app;
        app.loadConfig();
        EXPECT_EQ(2, app.getConfigStatus());
        expectBadFilePath(c.sBytes);
        EXPECT_STREQ("", app.getSetting("Profile0").c_str()) << "nothing of a bad file is used";
        EXPECT_STREQ("", app.getSetting("A").c_str()) << "nothing of a bad file is used";
        EXPECT_STREQ("255", app.getSetting("MusicVolume").c_str());
        EXPECT_EQ(c.sBytes, TempFolder::readFile(m_sConfig + ".bad")) << "kept for a look";
        EXPECT_EQ("255", tableIn(m_sConfig).at("MusicVolume")) << "rewritten with the defaults";
    }
}

// A real settings file cut at every length, and a small one with every bit flipped in turn:
// each either loads exactly the saved values or takes the bad-file path.
TEST_F(SettingsTest, EveryTruncationAndBitFlipLoadsExactlyOrTakesTheBadFilePath)
{
    Pairs real = {{"Fullscreen", "FALSE"}, {"SoundVolume", "200"}, {"MusicVolume", "90"},
                  {"CustomCursor", "YES"},  {"BPP", "32"},          {"Tips", "1,2,5,9"}};
    for (int i = 0; i < 7; ++i)
        real["Profile" + std::to_string(i)] = randomText(190, 40 + (unsigned)i);
    real["HighScores"] = "ann:1200;bob:900;cid:450";
    const Pairs small = {{"A", "B"}, {"Sheriff", "milk"}};

    int nGood = 0;
    int nBad = 0;
    // Writes sBytes as the settings file and reads it into a cleared store.
    auto check = [&](const Pairs& saved, const std::string& sBytes, const std::string& sWhat)
    {
        SCOPED_TRACE(sWhat);
        std::remove(m_sLogPath.c_str());
        std::remove((m_sConfig + ".bad").c_str());
        m_folder.writeFile("dbdconfig.dat", sBytes);
        GameApp app;
        app.readConfig(m_sConfig.c_str());
        if (app.getConfigStatus() == 1)
        {
            ++nGood;
            EXPECT_EQ(saved, tableIn(m_sConfig));
            for (const auto& pair : saved)
                EXPECT_EQ(pair.second, app.getSetting(pair.first.c_str()).c_str());
            EXPECT_EQ(0, logCount("G: ** Bad config, using defaults **"));
            return;
        }
        ++nBad;
        ASSERT_EQ(2, app.getConfigStatus());
        expectBadFilePath(sBytes);
        for (const auto& pair : saved)
            EXPECT_STREQ("", app.getSetting(pair.first.c_str()).c_str());
    };
    auto save = [&](const Pairs& pairs)
    {
        GameApp writer;
        for (const auto& pair : pairs)
            writer.setSetting(pair.first.c_str(), pair.second.c_str());
        writer.saveConfig(m_sConfig.c_str());
        return TempFolder::readFile(m_sConfig);
    };

    const std::string sReal = save(real);
    ASSERT_GT(sReal.size(), 1000u);
    for (size_t nLength = 0; nLength <= sReal.size(); ++nLength)
        check(real, sReal.substr(0, nLength), "cut at " + std::to_string(nLength));
    EXPECT_EQ(1, nGood) << "only the whole file loads";

    const std::string sSmall = save(small);
    nGood = 0;
    nBad = 0;
    for (size_t nBit = 0; nBit < sSmall.size() * 8; ++nBit)
    {
        std::string sFlipped = sSmall;
        sFlipped[nBit / 8] ^= (char)(1 << (nBit % 8));
        check(small, sFlipped, "bit " + std::to_string(nBit));
    }
    EXPECT_EQ((int)sSmall.size() * 8, nGood + nBad);
    EXPECT_GT(nBad, (int)sSmall.size() * 8 - 8) << "flipped bits load as good";
}

TEST_F(SettingsTest, UnwritableFileAtStartUpIsLoggedNotFatal)
{
    // The settings folder is a regular file: nothing can be created in it.
    m_folder.writeFile("notafolder", "x");
    GameApp::setConfigPath(m_folder.at("notafolder/dbdconfig.dat").c_str());
    GameApp app;
    EXPECT_NO_THROW(app.loadConfig());
    EXPECT_STREQ("TRUE", app.getSetting("Fullscreen").c_str());
    std::istringstream in(TempFolder::readFile(m_sLogPath));
    int nLines = 0;
    for (std::string s; std::getline(in, s);)
        nLines += s.find("G: ** Can't save config : ") == 0 ? 1 : 0;
    EXPECT_EQ(1, nLines);
    EXPECT_TRUE(app.hasUnsavedSettings());
    // Later saves answer false, and the writer itself still raises to its caller.
    EXPECT_FALSE(app.saveSettings());
    EXPECT_THROW(app.saveConfig(GameApp::getConfigPath().c_str()), RIR::FileAccessException);
}

// ---- saves that fail, reported -----------------------------------------------------------------

namespace
{

// An application that hears of every failed save.
class SettingsReportingApp : public GameApp
{
public:
    void onSaveFailed(const char* pszReason) override { m_asReasons.push_back(pszReason); }
    std::vector<std::string> m_asReasons;
};

} // namespace

// A folder put in the file's place while the game runs: every save fails, is logged and told to
// the application, the store keeps everything, and once the folder is gone the next save writes
// it all.
TEST_F(SettingsTest, FailedSaveIsReportedTheStoreKeptAndTheNextSaveTriesAgain)
{
    SettingsReportingApp app;
    app.setSetting("Profile0", "ann");
    ASSERT_TRUE(app.saveSettings());
    EXPECT_FALSE(app.hasUnsavedSettings());

    std::filesystem::remove(m_sConfig);
    m_folder.makeFolder("dbdconfig.dat/kept");
    app.setSetting("Score", "500");
    for (int nTry = 1; nTry <= 2; ++nTry)
    {
        SCOPED_TRACE(nTry);
        EXPECT_FALSE(app.saveSettings());
        EXPECT_TRUE(app.hasUnsavedSettings());
        const std::string sReason =
            "SettingsFile::write : can't replace " + m_sConfig + " (Is a directory)";
        ASSERT_EQ((size_t)nTry, app.m_asReasons.size());
        EXPECT_EQ(sReason, app.m_asReasons.back());
        EXPECT_EQ(nTry, logCount("G: ** Can't save config : " + sReason + " **"));
        EXPECT_STREQ("500", app.getSetting("Score").c_str());
        EXPECT_TRUE(std::filesystem::is_directory(m_sConfig + "/kept")) << "left as it was";
        EXPECT_EQ(std::vector<std::string>{"dbdconfig.dat"}, folderFiles()) << "no temporary left";
    }

    std::filesystem::remove_all(m_sConfig);
    EXPECT_TRUE(app.saveSettings());
    EXPECT_FALSE(app.hasUnsavedSettings());
    EXPECT_EQ((Pairs{{"Profile0", "ann"}, {"Score", "500"}}), tableIn(m_sConfig));
    EXPECT_EQ(2u, app.m_asReasons.size());
}

// A file the game may not read (left by a run under sudo: owned by root, 0600, in the player's
// own folder) is no damaged file: it stays where it is, nothing is saved over it in the run, and
// every save says why. Needs root to make the file and to become another user; skipped otherwise.
TEST_F(SettingsTest, FileTheGameMayNotReadIsKeptAndNothingIsSavedOverIt)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "a file another user may not read needs root; not run as user "
                     << geteuid();
    const uid_t NOBODY = 65534;
    {
        GameApp writer;
        writer.setSetting("Profile0", "ann");
        writer.saveConfig(m_sConfig.c_str());
    }
    ASSERT_EQ(0, chmod(m_sConfig.c_str(), 0600));
    const std::string sBefore = TempFolder::readFile(m_sConfig);
    // The folder is the player's: the player could move or replace the file, but not read it.
    closeLog();
    std::remove(m_sLogPath.c_str());
    ASSERT_EQ(0, chown(m_folder.path().c_str(), NOBODY, NOBODY));
    auto asThePlayer = [&]
    {
        if (!actAsAccount(NOBODY, NOBODY))
            failInChild(std::string("no setuid: ") + std::strerror(errno));
        openLog(m_sLogPath.c_str());
        const std::string sWhy = "can't open " + m_sConfig + " (Permission denied)";
        SettingsReportingApp app;
        app.loadConfig();
        if (app.getConfigStatus() != 4)
            failInChild("status " + std::to_string(app.getConfigStatus()));
        const std::string sReason = "GameApp::saveConfig : " + sWhy +
                                    "; so that nothing in it is lost, it is kept as it is and "
                                    "the game saves nothing over it in this run";
        app.setSetting("Profile0", "bob");
        if (app.saveSettings() || app.m_asReasons.size() != 2 || app.m_asReasons[0] != sReason ||
            app.m_asReasons[1] != sReason || !app.hasUnsavedSettings())
            failInChild("the saves were not refused with the reason: " +
                        (app.m_asReasons.empty() ? std::string("none") : app.m_asReasons[0]));
        if (logCount("G: ** Can't read config " + m_sConfig + " : SettingsFile::read : " + sWhy +
                     " **") != 1 ||
            logCount("G: ** Config " + m_sConfig +
                     " kept as it is; nothing is saved over it in this run **") != 1 ||
            logCount("G: ** Bad config, using defaults **") != 0)
            failInChild("the log does not say it");
        leaveChild(0);
    };
    EXPECT_EXIT(asThePlayer(), ::testing::ExitedWithCode(0), "");
    EXPECT_EQ(sBefore, TempFolder::readFile(m_sConfig));
    EXPECT_EQ((std::vector<std::string>{"dbdconfig.dat"}), folderFiles()) << "nothing set aside";
    struct stat info;
    ASSERT_EQ(0, stat(m_sConfig.c_str(), &info));
    EXPECT_EQ(0u, info.st_uid) << "the same file, not a new one";
}

// zlib without memory while the file is read (inflateInit or inflate answering Z_MEM_ERROR) is
// the system's failure, as ENOMEM from read is: the player's file stays where it is, byte for
// byte, nothing is set aside or saved over it in the run, the run plays on the defaults, and the
// log and every save say why.
TEST_F(SettingsTest, ZlibWithoutMemoryKeepsTheFileAsAFailedRead)
{
    struct Case
    {
        const char* pszName;
        int nFailAt;
    };
    const Case aCases[] = {{"inflateInit: no memory for its state", 0},
                           {"inflate: no memory for its window", 1}};
    const std::string sWhy = "can't read " + m_sConfig + " (Cannot allocate memory)";
    const std::string sKept = "GameApp::saveConfig : " + sWhy +
                              "; so that nothing in it is lost, it is kept as it is and the game "
                              "saves nothing over it in this run";
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        std::filesystem::remove(m_sConfig);
        {
            GameApp writer;
            writer.setSetting("Profile0", "ann");
            writer.saveConfig(m_sConfig.c_str());
        }
        const std::string sBefore = TempFolder::readFile(m_sConfig);
        const int nLinesBefore = logCount("G: ** Can't read config " + m_sConfig +
                                          " : SettingsFile::read : " + sWhy + " **");
        SettingsReportingApp app;
        {
            FailingZlibMemory noMemory(c.nFailAt);
            app.loadConfig();
        }

        EXPECT_EQ(4, app.getConfigStatus());
        EXPECT_TRUE(app.isConfigKept());
        EXPECT_STREQ("", app.getSetting("Profile0").c_str()) << "the run plays on the defaults";
        EXPECT_STREQ("TRUE", app.getSetting("Fullscreen").c_str());
        app.setSetting("Profile0", "bob");
        EXPECT_FALSE(app.saveSettings());
        ASSERT_EQ(2u, app.m_asReasons.size()) << "the start-up's save and this one";
        EXPECT_EQ(sKept, app.m_asReasons[1]);
        EXPECT_EQ(sBefore, TempFolder::readFile(m_sConfig));
        EXPECT_EQ(std::vector<std::string>{"dbdconfig.dat"}, folderFiles()) << "nothing set aside";
        EXPECT_EQ(nLinesBefore + 1, logCount("G: ** Can't read config " + m_sConfig +
                                             " : SettingsFile::read : " + sWhy + " **"));
        EXPECT_EQ(0, logCount("G: ** Bad config, using defaults **"));
    }
}

// Six damaged starts in a row: the first five files are set aside, newest first, the player's
// own in the last place; the sixth finds every place taken, so it stays where it is and no save
// of the run replaces it. No copy is ever deleted.
TEST_F(SettingsTest, SixDamagedStartsKeepEveryCopyAndTheSixthFile)
{
    for (int nStart = 1; nStart <= 6; ++nStart)
    {
        SCOPED_TRACE(nStart);
        m_folder.writeFile("dbdconfig.dat", "damaged " + std::to_string(nStart));
        SettingsReportingApp app;
        app.loadConfig();
        EXPECT_EQ(2, app.getConfigStatus());
        EXPECT_EQ(nStart < 6, app.m_asReasons.empty());
    }
    for (int nCopy = 0; nCopy < 5; ++nCopy)
        EXPECT_EQ("damaged " + std::to_string(5 - nCopy),
                  TempFolder::readFile(SettingsFile::getBadPath(m_sConfig.c_str()).c_str() +
                                       (nCopy ? "." + std::to_string(nCopy) : std::string())));
    EXPECT_EQ("damaged 6", TempFolder::readFile(m_sConfig));
    const std::string sFull =
        "every place for a copy is taken (" + m_sConfig + ".bad to " + m_sConfig + ".bad.4)";
    EXPECT_EQ(1, logCount("G: ** Bad config " + m_sConfig + " not kept aside : " + sFull + " **"));
    EXPECT_EQ(6u, folderFiles().size());

    // Every save of the run is refused; a later start that finds the file readable saves again.
    SettingsReportingApp app;
    app.loadConfig();
    EXPECT_FALSE(app.saveSettings());
    ASSERT_EQ(2u, app.m_asReasons.size());
    EXPECT_EQ("GameApp::saveConfig : " + m_sConfig +
                  " is damaged and cannot be kept aside: " + sFull +
                  "; so that nothing in it is lost, it is kept as it is and the game "
                  "saves nothing over it in this run",
              app.m_asReasons[1]);
    EXPECT_EQ("damaged 6", TempFolder::readFile(m_sConfig));
    std::filesystem::remove(m_sConfig);
    app.loadConfig();
    EXPECT_EQ(3, app.getConfigStatus());
    EXPECT_TRUE(app.saveSettings());
    EXPECT_EQ("255", tableIn(m_sConfig).at("SoundVolume"));
}

// A damaged file that cannot be moved aside (here its ".bad" name is too long for the file
// system) is not replaced by the defaults: there would be no copy of it anywhere.
TEST_F(SettingsTest, DamagedFileThatCannotBeSetAsideIsNotReplaced)
{
    const std::string sName(252, 'c');
    const std::string sPath = m_folder.writeFile(sName, "damaged");
    GameApp::setConfigPath(sPath.c_str());
    SettingsReportingApp app;
    app.loadConfig();
    EXPECT_EQ(2, app.getConfigStatus());
    EXPECT_EQ("damaged", TempFolder::readFile(sPath));
    const std::string sProblem =
        "can't move " + sPath + " to " + sPath + ".bad (File name too long)";
    EXPECT_EQ(1, logCount("G: ** Bad config " + sPath + " not kept aside : " + sProblem + " **"));
    EXPECT_EQ(1, logCount("G: ** Config " + sPath +
                          " kept as it is; nothing is saved over it in this run **"));
    ASSERT_EQ(1u, app.m_asReasons.size());
    EXPECT_EQ("GameApp::saveConfig : " + sPath +
                  " is damaged and cannot be kept aside: " + sProblem +
                  "; so that nothing in it is lost, it is kept as it is and the game "
                  "saves nothing over it in this run",
              app.m_asReasons[0]);
    EXPECT_FALSE(app.saveSettings());
    EXPECT_EQ("damaged", TempFolder::readFile(sPath));
    EXPECT_EQ((std::vector<std::string>{sName}), folderFiles());
}

// A link, a FIFO nobody writes to or a folder where the file belongs: the start neither follows
// nor waits on it; it is reported as a bad file, kept aside, and a regular file of the defaults
// takes its place.
TEST_F(SettingsTest, OddFileInThePlaceOfTheFileIsKeptAsideWithoutWaitingOrFollowing)
{
    struct Case
    {
        const char* pszKind;
        std::filesystem::file_type eType;
    };
    const Case cases[] = {{"a symbolic link", std::filesystem::file_type::symlink},
                          {"a FIFO", std::filesystem::file_type::fifo},
                          {"a folder", std::filesystem::file_type::directory}};
    const std::string sTarget = m_folder.writeFile("elsewhere", "somebody's file");
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pszKind);
        std::remove(m_sLogPath.c_str());
        std::filesystem::remove_all(m_sConfig + ".bad");
        std::filesystem::remove_all(m_sConfig);
        if (c.eType == std::filesystem::file_type::symlink)
            std::filesystem::create_symlink(sTarget, m_sConfig);
        else if (c.eType == std::filesystem::file_type::fifo)
            ASSERT_EQ(0, mkfifo(m_sConfig.c_str(), 0600));
        else
            m_folder.makeFolder("dbdconfig.dat");

        GameApp app;
        app.loadConfig();
        EXPECT_EQ(2, app.getConfigStatus());
        EXPECT_EQ(1, logCount("G: ** Bad config, using defaults **"));
        EXPECT_EQ(1, logCount("G: ** Bad config file " + m_sConfig + " : SettingsFile::read : " +
                              m_sConfig + " is " + c.pszKind + ", not a regular file **"));
        EXPECT_EQ(1, logCount("G: Bad config kept as " + m_sConfig + ".bad"));
        EXPECT_EQ(c.eType, std::filesystem::symlink_status(m_sConfig + ".bad").type());
        EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(m_sConfig)));
        EXPECT_EQ("255", tableIn(m_sConfig).at("SoundVolume"));
        EXPECT_EQ("somebody's file", TempFolder::readFile(sTarget));
        EXPECT_FALSE(app.hasUnsavedSettings());
    }
}

// Two bad starts in a row: the second bad file does not replace the first one's copy, which may
// hold the player's profiles.
TEST_F(SettingsTest, EveryBadStartKeepsItsOwnCopy)
{
    for (const char* pszBytes : {"first damaged file", "second damaged file", "third"})
    {
        m_folder.writeFile("dbdconfig.dat", pszBytes);
        GameApp app;
        app.loadConfig();
        EXPECT_EQ(2, app.getConfigStatus());
    }
    EXPECT_EQ("third", TempFolder::readFile(m_sConfig + ".bad"));
    EXPECT_EQ("second damaged file", TempFolder::readFile(m_sConfig + ".bad.1"));
    EXPECT_EQ("first damaged file", TempFolder::readFile(m_sConfig + ".bad.2"));
}

// The temporary file has a name of its own: a link planted at a fixed name is never written
// through, and the temporary files of saves cut short (older than a minute) are deleted at the
// next start, while one a save may still be writing is left alone.
TEST_F(SettingsTest, TemporaryFilesHaveNamesOfTheirOwnAndStaleOnesGo)
{
    const std::string sTarget = m_folder.writeFile("elsewhere", "somebody's file");
    std::filesystem::create_symlink(sTarget, m_sConfig + ".tmp");
    ASSERT_EQ(0, mkfifo((m_sConfig + ".tmpFIFO01").c_str(), 0600));
    const std::string sStale = m_folder.writeFile("dbdconfig.dat.tmpA1b2C3", "cut short");
    const std::string sFresh = m_folder.writeFile("dbdconfig.dat.tmpD4e5F6", "being written");
    const std::string sOtherName = m_folder.writeFile("dbdconfig.dat.tmpXY", "not ours");
    const std::filesystem::file_time_type old =
        std::filesystem::file_time_type::clock::now() - std::chrono::minutes(2);
    for (const std::string& sPath : {sStale, sOtherName})
        std::filesystem::last_write_time(sPath, old);

    GameApp app;
    app.setSetting("Profile0", "ann");
    app.loadConfig();
    EXPECT_EQ(1, logCount("G: 1 unfinished config save(s) removed"));
    EXPECT_FALSE(std::filesystem::exists(sStale));
    EXPECT_TRUE(std::filesystem::exists(sFresh));
    EXPECT_TRUE(std::filesystem::exists(sOtherName));
    EXPECT_TRUE(std::filesystem::is_fifo(m_sConfig + ".tmpFIFO01"));
    EXPECT_TRUE(std::filesystem::is_symlink(m_sConfig + ".tmp"));
    EXPECT_EQ("somebody's file", TempFolder::readFile(sTarget));
    EXPECT_EQ("255", tableIn(m_sConfig).at("SoundVolume"));
}

// Two programs saving into one folder at the same time (another window class, a lock that could
// not be had): neither ever fails, and the file always reads whole.
TEST_F(SettingsTest, TwoProgramsSavingIntoOneFolderNeverMeet)
{
    const int SAVES = 150;
    auto saver = [&](const char* pszWho)
    {
        SettingsFile::Table table;
        int nFailed = 0;
        for (int i = 0; i < SAVES; ++i)
        {
            table.set("Writer", pszWho);
            table.set("Count", RIR::String::format("%d", i));
            try
            {
                SettingsFile::write(m_sConfig.c_str(), table);
            }
            catch (const RIR::Exception& e)
            {
                std::fprintf(stderr, "%s: %s\n", pszWho, e.getMessage());
                ++nFailed;
            }
        }
        return nFailed;
    };
    pid_t aChildren[2];
    const char* const apszWho[2] = {"first", "second"};
    for (int n = 0; n < 2; ++n)
    {
        aChildren[n] = fork();
        ASSERT_GE(aChildren[n], 0);
        if (aChildren[n] == 0)
            _exit(saver(apszWho[n]));
    }
    for (pid_t nChild : aChildren)
    {
        int nStatus = 0;
        ASSERT_EQ(nChild, waitpid(nChild, &nStatus, 0));
        EXPECT_TRUE(WIFEXITED(nStatus));
        EXPECT_EQ(0, WEXITSTATUS(nStatus)) << "saves that failed";
    }
    const Pairs last = tableIn(m_sConfig);
    EXPECT_EQ(std::to_string(SAVES - 1), last.at("Count"));
    EXPECT_EQ(std::vector<std::string>{"dbdconfig.dat"}, folderFiles()) << "no temporary left";
}

// The writer takes what the reader takes: a key or value of RIR::STRING_MAX_LENGTH bytes goes
// and comes back whole; one byte more is refused before anything is written.
TEST_F(SettingsTest, LargestValueTheWriterTakesReadsBackAndOneByteMoreIsRefused)
{
    const std::string sLargest((size_t)RIR::STRING_MAX_LENGTH, 'v');
    {
        SettingsFile::Table table;
        table.set("Replay", sLargest.c_str());
        table.set(RIR::String(std::string((size_t)RIR::STRING_MAX_LENGTH, 'k').c_str()),
                  "long key");
        SettingsFile::write(m_sConfig.c_str(), table);
    }
    {
        SettingsFile::Table read;
        SettingsFile::read(m_sConfig.c_str(), read);
        EXPECT_EQ(2, read.keys().getLength());
        EXPECT_EQ((int)RIR::STRING_MAX_LENGTH, read.get("Replay").length());
        EXPECT_EQ(0, std::strcmp(sLargest.c_str(), read.get("Replay").c_str()));
    }
    const std::string sBefore = TempFolder::readFile(m_sConfig);

    SettingsFile::Table tooLong;
    tooLong.set("Profile0", "ann");
    tooLong.set("Replay", (sLargest + "v").c_str());
    EXPECT_EQ(
        RIR::String::format("SettingsFile::write : the value of \"Replay\" holds %d bytes, "
                            "more than the %d a setting can",
                            RIR::STRING_MAX_LENGTH + 1, (int)RIR::STRING_MAX_LENGTH)
            .c_str(),
        messageOf<RIR::BadParmException>([&] { SettingsFile::write(m_sConfig.c_str(), tooLong); }));
    EXPECT_EQ(sBefore, TempFolder::readFile(m_sConfig));
    EXPECT_EQ(std::vector<std::string>{"dbdconfig.dat"}, folderFiles()) << "no temporary left";
}

// A full disk for real: a tmpfs of 64 KiB, filled up, in a mount namespace of the test's own (so
// the mount goes with the process, whatever happens). Needs root; skipped otherwise.
TEST_F(SettingsTest, SaveOnAFullDiskIsReportedAndTheFileKept)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "a full disk needs root to mount a small tmpfs; not run as user "
                     << geteuid();
    const std::string sDisk = m_folder.makeFolder("disk");
    if (!canMountTmpfs(sDisk))
        GTEST_SKIP() << "run as root, but no tmpfs can be mounted here (no mount rights)";
    // The checks run in a child of their own, which alone sees the mount.
    auto onFullDisk = [&]
    {
        if (!mountTmpfs(sDisk, "size=64k"))
            failInChild(std::string("no tmpfs: ") + std::strerror(errno));
        const std::string sConfig = sDisk + "/dbdconfig.dat";
        GameApp::setConfigPath(sConfig.c_str());
        SettingsReportingApp app;
        app.setSetting("Profile0", "ann");
        if (!app.saveSettings())
            failInChild("the first save failed");
        const std::string sBefore = TempFolder::readFile(sConfig);
        // Filled up to the last byte.
        FILE* pFiller = std::fopen((sDisk + "/filler").c_str(), "wb");
        const std::string sBlock(4096, 'f');
        while (pFiller && std::fwrite(sBlock.data(), 1, sBlock.size(), pFiller) == sBlock.size() &&
               std::fflush(pFiller) == 0)
        {
        }
        if (pFiller)
            std::fclose(pFiller);

        app.setSetting("Replay", randomText(20000, 5).c_str());
        if (app.saveSettings() || !app.hasUnsavedSettings() || app.m_asReasons.size() != 1)
            failInChild("the save on a full disk did not fail as one reported failure");
        if (app.m_asReasons[0] !=
            "SettingsFile::write : can't write " + sConfig + " (No space left on device)")
            failInChild("reason: " + app.m_asReasons[0]);
        if (TempFolder::readFile(sConfig) != sBefore)
            failInChild("the file changed");
        for (const auto& entry : std::filesystem::directory_iterator(sDisk))
            if (entry.path().filename() != "dbdconfig.dat" && entry.path().filename() != "filler")
                failInChild("left behind: " + entry.path().string());
        // Room again: the next save writes everything.
        std::filesystem::remove(sDisk + "/filler");
        if (!app.saveSettings() || tableIn(sConfig).at("Replay").size() != 20000)
            failInChild("the save with room again failed");
        std::exit(0);
    };
    EXPECT_EXIT(onFullDisk(), ::testing::ExitedWithCode(0), "");
}

// ---- saves that fail ---------------------------------------------------------------------------

// While alive, files cannot grow beyond nBytes, as on a full disk: writes past it fail (with
// EFBIG; the signal that would end the process is ignored).
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t nBytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_old);
        m_pfnOldHandler = std::signal(SIGXFSZ, SIG_IGN);
        struct rlimit limit = m_old;
        limit.rlim_cur = nBytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_pfnOldHandler);
    }

private:
    struct rlimit m_old;
    void (*m_pfnOldHandler)(int);
};

TEST_F(SettingsTest, SaveThatFailsHalfWayKeepsThePreviousFile)
{
    GameApp app;
    app.setSetting("Profile0", "ann");
    app.saveConfig(m_sConfig.c_str());
    const std::string sBefore = TempFolder::readFile(m_sConfig);

    // A store too big for the room left: it fails part-way through the write.
    app.setSetting("Replay", randomText(300000, 3).c_str());
    {
        FileSizeLimit limit(16384);
        // Closing the log keeps its own writes out of the way of the limit.
        closeLog();
        EXPECT_ANY_THROW(app.saveConfig(m_sConfig.c_str()));
        openLog(m_sLogPath.c_str());
    }
    EXPECT_EQ(sBefore, TempFolder::readFile(m_sConfig));
    EXPECT_EQ(std::vector<std::string>{"dbdconfig.dat"}, folderFiles()) << "no temporary left";
    EXPECT_EQ("ann", tableIn(m_sConfig).at("Profile0"));

    // With room again the same save goes through.
    app.saveConfig(m_sConfig.c_str());
    EXPECT_EQ(300000u, tableIn(m_sConfig).at("Replay").size());
}

TEST_F(SettingsTest, SaveIntoAMissingFolderRaisesAndLeavesNothing)
{
    GameApp app;
    const std::string sPath = m_folder.at("gone/dbdconfig.dat");
    EXPECT_THROW(app.saveConfig(sPath.c_str()), RIR::FileAccessException);
    EXPECT_TRUE(folderFiles().empty());
}

TEST_F(SettingsTest, NoSaveFlagLeavesTheFileUntouched)
{
    {
        GameApp writer;
        writer.setSetting("Profile0", "ann");
        writer.saveConfig(m_sConfig.c_str());
    }
    const std::string sBefore = TempFolder::readFile(m_sConfig);
    // The flag cannot be cleared again, so it is set in a child process.
    auto child = [&]
    {
        disableSaving();
        {
            GameApp app;
            app.setSetting("Profile0", "bob");
            app.saveSettings();
            app.loadConfig();
        }
        std::exit(TempFolder::readFile(m_sConfig) == sBefore ? 0 : 1);
    };
    EXPECT_EXIT(child(), ::testing::ExitedWithCode(0), "");
    EXPECT_EQ(sBefore, TempFolder::readFile(m_sConfig));
}

// ---- what the exit writes ----------------------------------------------------------------------

TEST_F(SettingsTest, ExitWritesScreenModeAndVolumesWhenAudioWorks)
{
    struct Case
    {
        const char* pszName;
        int nFlags;
        const char* pszFullscreen;
        const char* pszSound; // expected after the exit
    };
    const Case cases[] = {
        {"windowed with audio", 0, "FALSE", "100"},
        {"full screen with audio", VF_FULLSCREEN, "TRUE", "100"},
        {"audio off", VF_NO_AUDIO, "FALSE", "42"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pszName);
        GameApp app;
        app.setSetting("SoundVolume", "42");
        app.setSetting("MusicVolume", "42");
        app.setSetting("Fullscreen", c.nFlags & VF_FULLSCREEN ? "FALSE" : "TRUE");
        app.setPlatform(new FakePlatform());
        app.init(800, 600, c.nFlags, RIR::SmartPtr<Image>());
        app.setSoundVolume(100);
        app.setMusicVolume(90);
        app.onExit();
        const Pairs saved = tableIn(m_sConfig);
        EXPECT_EQ(c.pszFullscreen, saved.at("Fullscreen"));
        EXPECT_EQ(c.pszSound, saved.at("SoundVolume"));
        EXPECT_EQ(c.nFlags & VF_NO_AUDIO ? "42" : "90", saved.at("MusicVolume"));
    }
}

// ---- flag words and the path -------------------------------------------------------------------

TEST_F(SettingsTest, FlagWords)
{
    struct Case
    {
        const char* pszKey;
        const char* pszValue; // null: no setting
        bool bOn;
    };
    const Case cases[] = {
        {"Fullscreen", "TRUE", true},    {"Fullscreen", "true", true},
        {"Fullscreen", "YES", false},    {"Fullscreen", nullptr, false},
        {"CustomCursor", "NO", false},   {"CustomCursor", "no", true},
        {"CustomCursor", "FALSE", true}, {"CustomCursor", nullptr, true},
    };
    GameApp app;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.pszKey) + "=" + (c.pszValue ? c.pszValue : "-"));
        app.clearSettings();
        if (c.pszValue)
            app.setSetting(c.pszKey, c.pszValue);
        const bool bOn = std::string(c.pszKey) == "Fullscreen" ? app.isFullscreenSetting()
                                                               : app.isCustomCursorSetting();
        EXPECT_EQ(c.bOn, bOn);
    }
}

TEST_F(SettingsTest, ConfigPathIsInTheUsersDataFolder)
{
    const char* pszOld = std::getenv("XDG_DATA_HOME");
    const std::string sOld = pszOld ? pszOld : "";
    ::setenv("XDG_DATA_HOME", m_folder.path().c_str(), 1);
    initConfigPath("dbd", "Quillmoor/DustbowlDolly");
    EXPECT_EQ(m_folder.path() + "/Quillmoor/DustbowlDolly/dbdconfig.dat",
              GameApp::getConfigPath().c_str());
    if (pszOld)
        ::setenv("XDG_DATA_HOME", sOld.c_str(), 1);
    else
        ::unsetenv("XDG_DATA_HOME");
}

} // namespace
