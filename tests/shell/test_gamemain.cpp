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
#include "rir2/file.h"
#include "rir2/memstream.h"
#include "rir2/refcount.h"
#include "rir2/resourcefilecompiler.h"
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
// The pack FaultyApp reads its picture from.
std::string g_sDamagedPack;

// Writes a pack holding "frame_back.png" whose compressed data fails its check: the last byte of
// the entry's zlib stream, a byte of its checksum, flipped.
void writeDamagedPack(const std::string& sPath)
{
    RIR::File* pFile = new RIR::File(sPath.c_str(), RIR::FOM_WRITE);
    RIR::SmartPtr<RIR::ResourceFileCompiler> pPack(
        new RIR::ResourceFileCompiler(RIR::SmartPtr<RIR::Stream>(pFile)));
    pPack->begin();
    const std::string sPicture(2000, 'p');
    RIR::MemStream picture(sPicture.data(), (int)sPicture.size());
    const int nPacked = pPack->addEntry(&picture, "frame_back.png");
    pPack->finish();
    pFile->close();
    std::fstream file(sPath, std::ios::binary | std::ios::in | std::ios::out);
    const std::streamoff nLast = 12 + nPacked - 1;
    file.seekg(nLast);
    const char cLast = (char)file.get();
    file.seekp(nLast);
    file.put((char)(cLast ^ 0x80));
}

// An application that reads its settings, then the player changes one (a profile made), then a
// fault is found mid-run: the menu's first draw loads a picture whose pack entry is damaged.
class FaultyApp : public GameApp
{
public:
    void onInit() override
    {
        RIR_TRACE("FaultyApp::onInit");
        if (g_bReadSettingsFirst)
            loadConfig();
        setSetting("Profile0", "wilma");
        addResourceFile(g_sDamagedPack.c_str(), false);
        RIR_TRACE_LINE();
        drawMenu();
    }

private:
    void drawMenu()
    {
        RIR_TRACE("FaultyApp::drawMenu");
        RIR::setTraceParams("menu");
        RIR_TRACE_LINE();
        getResource("frame_back.png");
    }
};

GameApp* faultyFactory()
{
    return new FaultyApp();
}

} // namespace

// A fault found mid-run ends the game through its fatal-error road: the settings read at the start
// are saved with what the player did since, inside the exception's report (the log ends with its
// closing banner and "M: == END =="), and standard error says why the game ended and what the
// trace says of the step that failed: the pack entry, its pack and why it was refused. Before the
// settings were read nothing is saved (the defaults would go over the player's file); a file kept
// as it was found (damaged, every place for a copy taken) is not written over.
TEST_F(GameMainTest, FaultMidRunSavesTheSettingsReadAndSaysWhy)
{
    const std::string sFolder = m_folder.at("Quillmoor/DustbowlDolly/");
    const std::string sConfig = sFolder + "dbdconfig.dat";
    g_sDamagedPack = m_folder.at("misc.dat");
    writeDamagedPack(g_sDamagedPack);
    struct Case
    {
        const char* pszName;
        bool bReadFirst;
        bool bKeptFile; // a damaged file with every place for a copy taken
        bool bSaved;
        const char* pszLogBeforeBanner; // how the line before the closing banner starts
    };
    const Case aCases[] = {{"after the settings were read", true, false, true, "M: Settings saved"},
                           {"before the settings were read", false, false, false, "M:"},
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

        const std::string sWhy = "dbd: the game ended on an error: Assertion failed : nRead == "
                                 "nSize\n"
                                 "dbd: the step that failed: ResourceFile::load - frame_back.png "
                                 "in " +
                                 g_sDamagedPack +
                                 " : the compressed data is damaged (incorrect data check); "
                                 "within FaultyApp::drawMenu - menu\n";
        const std::string sSaved = "dbd: the settings are saved in " + sConfig + "\n";
        const std::string sLog = "dbd: the log " + logPath() + " tells more\n";
        EXPECT_EQ(sWhy + (c.bSaved ? sSaved : "") + sLog, sError);
        const std::vector<std::string> lines = logLines();
        const auto banner = std::find(lines.rbegin(), lines.rend(),
                                      "M: ***************************************************");
        ASSERT_NE(lines.rend(), banner);
        ASSERT_EQ(lines.rbegin() + 2, banner) << "the closing banner, then the end";
        EXPECT_EQ("M: == END ==", *(banner - 1));
        EXPECT_EQ(0u, (banner + 1)->rfind(c.pszLogBeforeBanner, 0)) << *(banner + 1);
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

namespace
{

// The calls in progress when ThrowingTraceApp fails: each a traced function with its note ("" for
// none), from the outermost to the innermost.
struct TracedCall
{
    const char* pszName;
    const char* pszNote;
};
std::vector<TracedCall> g_lCalls;

void callAndFail(size_t nDepth)
{
    if (nDepth == g_lCalls.size())
        RIR_THROW(AssertFailException, "Assertion failed : pChunk");
    RIR::TraceScope scope(g_lCalls[nDepth].pszName, __FILE__, __LINE__);
    RIR::setTraceParams(g_lCalls[nDepth].pszNote);
    callAndFail(nDepth + 1);
}

GameApp* throwingTraceFactory()
{
    callAndFail(0);
    return nullptr;
}

} // namespace

// An error that ends the game names, on standard error, what the trace says of the step that
// failed: the innermost call that left a note, with the outer notes that say more (a note an inner
// one starts with is left out), three in all at most; the innermost call when none left a note;
// nothing more for an empty trace.
TEST_F(GameMainTest, ErrorThatEndsTheGameNamesTheStepThatFailed)
{
    struct Case
    {
        const char* pszName;
        std::vector<TracedCall> lCalls;
        const char* pszStep; // null: no such line
    };
    const Case aCases[] = {
        {"the picture of a theme",
         {{"GameApp::loadTheme", "dolly.theme"},
          {"Theme::load", "dolly.theme"},
          {"Theme::loadCommand", ""},
          {"GameApp::getImage", "frame_back"},
          {"Image::load", "frame_back"},
          {"GameApp::getResource", ""},
          {"ResourceFile::load", "frame_back.png in misc.dat : the compressed data is damaged"}},
         "ResourceFile::load - frame_back.png in misc.dat : the compressed data is damaged; "
         "within Theme::load - dolly.theme"},
        {"notes only further out",
         {{"PlayMode::load", "5"}, {"Scene::read", "saloon2"}, {"Token::next", ""}},
         "Scene::read - saloon2; within PlayMode::load - 5"},
        {"three at most",
         {{"A::a", "1st"}, {"B::b", "2nd"}, {"C::c", "3rd"}, {"D::d", "4th"}},
         "D::d - 4th; within C::c - 3rd; within B::b - 2nd"},
        {"no notes", {{"DBDApp::onInit", ""}, {"Sound::load", ""}}, "Sound::load"},
        {"an empty trace", {}, nullptr},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        g_lCalls = c.lCalls;
        testing::internal::CaptureStderr();
        EXPECT_EQ(1, run({}, &throwingTraceFactory));
        const std::string sError = testing::internal::GetCapturedStderr();
        const std::string sWhy = "dbd: the game ended on an error: Assertion failed : pChunk\n";
        const std::string sStep =
            c.pszStep ? std::string("dbd: the step that failed: ") + c.pszStep + "\n" : "";
        EXPECT_EQ(sWhy + sStep + "dbd: the log " + logPath() + " tells more\n", sError);
    }
    g_lCalls.clear();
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
