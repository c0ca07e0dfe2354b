// The game's main in-process: the log's place and size rule, the start-up lines, "-visit", the
// report of an exception thrown while the application is made or runs, and (in a child process)
// a crash in full screen.
#include "shell/gamemain.h"

#include "app/gameapp.h"
#include "app/log.h"
#include "app/videoflags.h"
#include "app/weblinks.h"
#include "testkit/fakeplatform.h"
#include "testkit/recordingvideodriver.h"

#include "rir2/calltrace.h"
#include "rir2/exception.h"
#include "rir2/tests/tempfolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace
{

int g_nThrowLine = 0;

GameApp* throwingFactory()
{
    RIR_TRACE("throwingFactory");
    {
        RIR_TRACE("loadEverything");
        RIR::setTraceParams("packs");
        g_nThrowLine = __LINE__ + 1;
        RIR_THROW(FatalErrorException, "Can't open %d% of it");
    }
    return nullptr;
}

GameApp* neverCalled()
{
    ADD_FAILURE() << "the application was made";
    return nullptr;
}

// A video driver that says on standard error when full screen goes off.
class ScreenReportingDriver : public RecordingVideoDriver
{
public:
    void setFullscreen(bool bFullscreen) override
    {
        const bool bWas = isFullscreen();
        RecordingVideoDriver::setFullscreen(bFullscreen);
        if (bWas && !isFullscreen())
            std::fputs("full screen off\n", stderr);
    }
};

// A platform that says on standard error when it is shut down.
class ShutdownReportingPlatform : public FakePlatform
{
public:
    void shutdown() override
    {
        std::fputs("platform shutdown\n", stderr);
        FakePlatform::shutdown();
    }
};

// An application that starts in full screen and then crashes.
class CrashingApp : public GameApp
{
public:
    void onInit() override
    {
        RIR_TRACE("CrashingApp::onInit");
        ShutdownReportingPlatform* pPlatform = new ShutdownReportingPlatform();
        pPlatform->setVideoDriver(new ScreenReportingDriver());
        setPlatform(pPlatform);
        init(800, 600, VF_FULLSCREEN, RIR::SmartPtr<Image>());
        RIR_ASSERT(isFullscreen());
        std::abort();
    }
};

GameApp* crashingFactory()
{
    return new CrashingApp();
}

std::vector<std::string> g_lOpened;

void recordOpen(const char* pszText)
{
    g_lOpened.push_back(pszText);
}

class GameMainTest : public ::testing::Test
{
protected:
    GameMainTest()
    {
        char acCwd[4096] = {0};
        if (getcwd(acCwd, sizeof(acCwd)))
            m_sCwd = acCwd;
        const char* pszOld = std::getenv("XDG_DATA_HOME");
        m_bHadData = pszOld != nullptr;
        if (pszOld)
            m_sOldData = pszOld;
        setenv("XDG_DATA_HOME", m_folder.at("").c_str(), 1);
        g_lOpened.clear();
        setURLOpener(&recordOpen);
    }
    ~GameMainTest() override
    {
        setURLOpener(nullptr);
        if (m_bHadData)
            setenv("XDG_DATA_HOME", m_sOldData.c_str(), 1);
        else
            unsetenv("XDG_DATA_HOME");
        if (!m_sCwd.empty() && chdir(m_sCwd.c_str()) != 0)
            ADD_FAILURE() << "cannot go back to " << m_sCwd;
        closeLog();
    }

    std::string logPath() const { return m_folder.at("Quillmoor/DustbowlDolly/dbd.log"); }
    std::string logText() const { return TempFolder::readFile(logPath()); }
    std::vector<std::string> logLines() const
    {
        std::vector<std::string> lines;
        std::istringstream in(logText());
        for (std::string s; std::getline(in, s);)
            lines.push_back(s);
        return lines;
    }

    int run(std::vector<std::string> words, AppFactory pfnFactory)
    {
        words.insert(words.begin(), "dbd");
        std::vector<char*> argv;
        for (std::string& s : words)
            argv.push_back(&s[0]);
        argv.push_back(nullptr);
        return gameMain((int)words.size(), argv.data(), pfnFactory);
    }

    TempFolder m_folder;
    std::string m_sCwd;
    std::string m_sOldData;
    bool m_bHadData = false;
};

} // namespace

TEST_F(GameMainTest, VisitOpensThePageLogsItsLinesAndMakesNoApplication)
{
    EXPECT_EQ(0, run({"-visit", "more", "words"}, &neverCalled));
    ASSERT_EQ(1u, g_lOpened.size());
    const std::vector<std::string> lines = logLines();
    ASSERT_GE(lines.size(), 8u);
    EXPECT_EQ("", lines[0]);
    EXPECT_EQ("M: == STARTUP ==", lines[1]);
    EXPECT_EQ(0u, lines[2].find("M: chdir(/"));
    EXPECT_EQ(0u, lines[3].find("M: CWD /"));
    EXPECT_EQ("M: initSignals", lines[4]);
    EXPECT_EQ("M: Have args", lines[5]);
    // The visit link's own lines, then ours.
    const size_t n = lines.size();
    EXPECT_EQ("M: After launch [-visit]", lines[n - 3]);
    EXPECT_EQ("M: == END ==", lines[n - 2]);
    EXPECT_EQ("", lines[n - 1]);
    // The folder logged is the one the game now runs in.
    char acCwd[4096] = {0};
    ASSERT_NE(nullptr, getcwd(acCwd, sizeof(acCwd)));
    EXPECT_EQ("M: CWD " + std::string(acCwd), lines[3]);
    EXPECT_EQ("M: chdir(" + std::string(acCwd) + ")", lines[2]);
}

TEST_F(GameMainTest, VisitCountsOnlyAsTheFirstWordInItsExactSpelling)
{
    EXPECT_EQ(1, run({"-VISIT"}, &throwingFactory));
    EXPECT_EQ(1, run({"--wndclass", "-visit"}, &throwingFactory));
    EXPECT_TRUE(g_lOpened.empty());
    EXPECT_EQ(std::string::npos, logText().find("After launch"));
}

TEST_F(GameMainTest, ExceptionIsReportedBetweenBannersWithItsCallTrace)
{
    EXPECT_EQ(1, run({}, &throwingFactory)) << "a failed run does not exit as a success";
    const std::vector<std::string> lines = logLines();
    // No arguments: no "Have args".
    EXPECT_EQ("M: initSignals", lines[4]);
    const std::string sFile = "tests/shell/test_gamemain.cpp";
    const std::vector<std::string> expected = {
        "",
        "M: ******************** EXCEPTION ********************",
        "M:",
        "M: Error : Can't open %d% of it [" + sFile + ":" + std::to_string(g_nThrowLine) + "]",
        "M:",
        "M: ----- Stack trace -----",
        "M: [01] $throwingFactory [" + sFile + " " + std::to_string(g_nThrowLine - 5) + "]",
        "M: [00] $loadEverything [" + sFile + " " + std::to_string(g_nThrowLine) + "] - packs",
        "M:",
        "M: ***************************************************",
        "M: == END ==",
        ""};
    ASSERT_GE(lines.size(), 5u + expected.size());
    const std::vector<std::string> tail(lines.end() - (long)expected.size(), lines.end());
    EXPECT_EQ(expected, tail);
}

TEST_F(GameMainTest, LogLargerThanTheLimitIsDeletedFirst)
{
    const std::string sFolder = m_folder.at("Quillmoor/DustbowlDolly/");
    const struct
    {
        size_t nSize;
        bool bKept;
    } aCases[] = {{32768, true}, {32769, false}, {0, true}};
    for (const auto& c : aCases)
    {
        ASSERT_EQ(0, system(("mkdir -p '" + sFolder + "'").c_str()));
        {
            std::ofstream out(logPath(), std::ios::binary | std::ios::trunc);
            out << std::string(c.nSize, 'x');
        }
        EXPECT_EQ(0, run({"-visit"}, &neverCalled));
        const std::string sText = logText();
        SCOPED_TRACE(c.nSize);
        if (c.bKept)
            EXPECT_EQ(std::string(c.nSize, 'x') + "\nM: == STARTUP ==\n",
                      sText.substr(0, c.nSize + 18));
        else
            EXPECT_EQ("\nM: == STARTUP ==\n", sText.substr(0, 18));
    }
}

namespace
{

// How far FaultyApp gets before the fault: whether it read the settings first.
bool g_bReadSettingsFirst = true;

// An application that reads its settings, then the player changes one (a profile made), then a
// fault is found mid-run: a picture that cannot be decoded at its first draw.
class FaultyApp : public GameApp
{
public:
    void onInit() override
    {
        RIR_TRACE("FaultyApp::onInit");
        if (g_bReadSettingsFirst)
            loadConfig();
        setSetting("Profile0", "wilma");
        RIR_THROW(ResourceException,
                  "Surface::loadFromResource : Can't load snap_ch2.png [the data is cut short]");
    }
};

GameApp* faultyFactory()
{
    return new FaultyApp();
}

} // namespace

// A fault found mid-run ends the game through its fatal-error road: the settings read at the start
// are saved with what the player did since, and standard error says why the game ended, as for a
// start that fails. Before the settings were read nothing is saved (the defaults would go over
// the player's file); a file kept as it was found (damaged, every place for a copy taken) is not
// written over.
TEST_F(GameMainTest, FaultMidRunSavesTheSettingsReadAndSaysWhy)
{
    const std::string sFolder = m_folder.at("Quillmoor/DustbowlDolly/");
    const std::string sConfig = sFolder + "dbdconfig.dat";
    struct Case
    {
        const char* pszName;
        bool bReadFirst;
        bool bKeptFile; // a damaged file with every place for a copy taken
        bool bSaved;
        const char* pszLogAfterTrace; // how the log's line after the trace's banner starts
    };
    const Case aCases[] = {{"after the settings were read", true, false, true, "M: Settings saved"},
                           {"before the settings were read", false, false, false, "M: == END =="},
                           {"a file kept as it was found", true, true, false,
                            "G: ** Can't save config : GameApp::saveConfig : "}};
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        std::filesystem::remove_all(sFolder);
        std::filesystem::create_directories(sFolder);
        {
            GameApp writer;
            writer.setSetting("Profile0", "ann");
            writer.saveConfig(sConfig.c_str());
        }
        if (c.bKeptFile)
        {
            std::ofstream(sConfig, std::ios::binary | std::ios::trunc) << "damaged";
            for (const char* pszPlace : {".bad", ".bad.1", ".bad.2", ".bad.3", ".bad.4"})
                std::ofstream(sConfig + pszPlace) << pszPlace;
        }
        const std::string sBefore = TempFolder::readFile(sConfig);
        g_bReadSettingsFirst = c.bReadFirst;
        testing::internal::CaptureStderr();
        EXPECT_EQ(1, run({}, &faultyFactory));
        const std::string sError = testing::internal::GetCapturedStderr();
        // The game leaves its application to the end of the process; the test deletes it.
        delete dynamic_cast<FaultyApp*>(GameApp::getInstance());

        const std::string sWhy = "dbd: the game ended on an error: Surface::loadFromResource : "
                                 "Can't load snap_ch2.png [the data is cut short]\n";
        const std::string sSaved = "dbd: the settings are saved in " + sConfig + "\n";
        const std::string sLog = "dbd: the log " + logPath() + " tells more\n";
        EXPECT_EQ(sWhy + (c.bSaved ? sSaved : "") + sLog, sError);
        const std::vector<std::string> lines = logLines();
        const auto banner = std::find(lines.rbegin(), lines.rend(),
                                      "M: ***************************************************");
        ASSERT_NE(lines.rend(), banner);
        ASSERT_NE(lines.rbegin(), banner);
        EXPECT_EQ(0u, (banner - 1)->rfind(c.pszLogAfterTrace, 0)) << *(banner - 1);
        if (c.bSaved)
        {
            GameApp reader;
            reader.readConfig(sConfig.c_str());
            EXPECT_EQ("wilma", std::string(reader.getSetting("Profile0").c_str()));
        }
        else
        {
            EXPECT_EQ(sBefore, TempFolder::readFile(sConfig)) << "the player's file as it was";
        }
    }
    g_bReadSettingsFirst = true;
}

// A crash in full screen leaves the trace in the log, gives the display back and ends through
// the emergency exit: the platform shut down once, exit code 1.
TEST_F(GameMainTest, FatalSignalInFullScreenSwitchesItOffAndEndsThroughTheEmergencyExit)
{
    EXPECT_EXIT(run({}, &crashingFactory), ::testing::ExitedWithCode(1),
                "^full screen off\nplatform shutdown\n$");
    const std::string sLog = logText();
    EXPECT_NE(std::string::npos, sLog.find("M: initSignals\n"));
    const size_t nHead = sLog.find("M: ** SIG 6 [6]M: ----- Stack trace -----\n");
    ASSERT_NE(std::string::npos, nHead) << sLog;
    EXPECT_NE(std::string::npos, sLog.find("$CrashingApp::onInit [", nHead));
    const std::string sTail = "**\nM: == END ==\n\n";
    ASSERT_GE(sLog.size(), sTail.size());
    EXPECT_EQ(sTail, sLog.substr(sLog.size() - sTail.size()));
}

TEST(TrimLogFile, MissingFileIsLeftAlone)
{
    TempFolder folder;
    const std::string sMissing = folder.at("none.log");
    trimLogFile(sMissing.c_str(), 0);
    trimLogFile(nullptr, 0);
    struct stat info;
    EXPECT_NE(0, stat(sMissing.c_str(), &info)) << "no file is made";
    EXPECT_EQ(ENOENT, errno);
    EXPECT_TRUE(std::filesystem::is_empty(folder.at(""))) << "nothing else either";
}
