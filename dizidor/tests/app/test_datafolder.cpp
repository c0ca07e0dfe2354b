// The per-user data folder under a temporary HOME and XDG_DATA_HOME: created when missing,
// the sub-path walk, places that name no absolute folder passed over for the next, and a folder
// that cannot be made or written, which is reported by the name of the folder that failed with
// the system's reason and never replaced by another folder. Root's rights pass any permission,
// so "cannot be made or written" is made by a regular file where a folder should be, a read-only
// tmpfs, or another account in a child process.
#include "app/datafolder.h"

#include "childprocess.h"
#include "rir2/tests/tempfolder.h"
#include "testkit/savedvariable.h"
#include "tmpfsmount.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <pwd.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace
{

// Runs each test inside a fresh temporary folder that is also the current folder, with HOME at
// "<tmp>/home" (existing) and XDG_DATA_HOME unset.
class DataFolderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        char szCwd[4096];
        ASSERT_NE(nullptr, getcwd(szCwd, sizeof szCwd));
        m_sOldCwd = szCwd;
        ASSERT_EQ(0, chdir(m_tmp.path().c_str()));
        // The real path, in case the temporary folder is reached through a link.
        ASSERT_NE(nullptr, getcwd(szCwd, sizeof szCwd));
        m_sRoot = szCwd;
        m_sHome = m_sRoot + "/home";
        std::filesystem::create_directories(m_sHome);
        setenv("HOME", m_sHome.c_str(), 1);
        unsetenv("XDG_DATA_HOME");
    }
    void TearDown() override { ASSERT_EQ(0, chdir(m_sOldCwd.c_str())); }

    static bool isEmptyFolder(const std::string& sPath)
    {
        return std::filesystem::is_directory(sPath) && std::filesystem::is_empty(sPath);
    }

    SavedVariable m_savedHome{"HOME"};
    SavedVariable m_savedXdg{"XDG_DATA_HOME"};
    TempFolder m_tmp;
    std::string m_sOldCwd;
    std::string m_sRoot;
    std::string m_sHome;
};

// The text with every "@" replaced by sRoot.
std::string withRoot(const std::string& sText, const std::string& sRoot)
{
    std::string sResult;
    for (char c : sText)
    {
        if (c == '@')
            sResult += sRoot;
        else
            sResult += c;
    }
    return sResult;
}

// Sets XDG_DATA_HOME and HOME to the values given; null unsets one.
void setDataHomeVariables(const char* pszXdg, const char* pszHome)
{
    for (const auto& variable :
         {std::make_pair("XDG_DATA_HOME", pszXdg), std::make_pair("HOME", pszHome)})
    {
        if (variable.second)
            setenv(variable.first, variable.second, 1);
        else
            unsetenv(variable.first);
    }
}

// In a child process acting as the account nUid, with XDG_DATA_HOME and HOME as given (null:
// unset), getDataFolder finds no folder and says sWant. Needs root.
void expectNoFolderAs(uid_t nUid, const char* pszXdg, const char* pszHome, const std::string& sWant)
{
    auto inChild = [&]
    {
        if (!actAsAccount(nUid, nUid))
            failInChild(std::string("no other user: ") + std::strerror(errno));
        setDataHomeVariables(pszXdg, pszHome);
        RIR::String sProblem;
        const std::string sGot = getDataFolder("Quillmoor\\DustbowlDolly", &sProblem).c_str();
        if (!sGot.empty())
            failInChild("played from " + sGot);
        if (sWant != sProblem.c_str())
            failInChild(std::string("problem: ") + sProblem.c_str());
        leaveChild(0);
    };
    EXPECT_EXIT(inChild(), ::testing::ExitedWithCode(0), "");
}

TEST_F(DataFolderTest, FindsTheFolderOrReportsItByName)
{
    struct Case
    {
        const char* pszName;
        // Prepares the folders below the root; pszXdg is XDG_DATA_HOME relative to the root
        // (null: unset; a relative value is set as given).
        const char* pszXdg;
        bool bXdgRelative;
        std::function<void(const TempFolder&)> prepare;
        const char* pszSubPath;
        // The expected answer relative to the root, "~" standing for HOME; for "" the folder
        // that could not be had and what stood in its way, named in the problem ("@" for the
        // root).
        const char* pszExpected;
        const char* pszProblem;
    };
    const auto nothing = [](const TempFolder&) {};
    const Case aCases[] = {
        {"XDG_DATA_HOME created with the sub-path", "xdg/data", false, nothing,
         "Quillmoor\\DustbowlDolly", "xdg/data/Quillmoor/DustbowlDolly/", nullptr},
        {"slashes and runs of separators", "xdg", false, nothing, "\\Quillmoor//DustbowlDolly\\",
         "xdg/Quillmoor/DustbowlDolly/", nullptr},
        {"no sub-path gives the data home itself", "xdg", false, nothing, nullptr, "xdg/", nullptr},
        {"no XDG_DATA_HOME: HOME/.local/share", nullptr, false, nothing, "Quillmoor/DustbowlDolly",
         "~/.local/share/Quillmoor/DustbowlDolly/", nullptr},
        {"a relative XDG_DATA_HOME is ignored", "rel/xdg", true, nothing, "Quillmoor",
         "~/.local/share/Quillmoor/", nullptr},
        {"the last level is a file: reported, no other folder", "xdg", false,
         [](const TempFolder& t)
         {
             t.makeFolder("xdg/Quillmoor");
             t.writeFile("xdg/Quillmoor/DustbowlDolly", "not a folder");
         },
         "Quillmoor\\DustbowlDolly", "",
         "the folder @/xdg/Quillmoor/DustbowlDolly/ cannot be made: its path is taken by "
         "something that is not a folder"},
        {"the data home is a file: reported, no other folder", "xdgfile", false,
         [](const TempFolder& t) { t.writeFile("xdgfile", "not a folder"); },
         "Quillmoor\\DustbowlDolly", "",
         "the folder @/xdgfile/Quillmoor/DustbowlDolly/ cannot be made: @/xdgfile is not a "
         "folder"},
        {"a folder on the way is a link to a file", "xdg", false,
         [](const TempFolder& t)
         {
             t.makeFolder("xdg");
             t.writeFile("target", "not a folder");
             std::filesystem::create_symlink(t.at("target"), t.at("xdg/Quillmoor"));
         },
         "Quillmoor\\DustbowlDolly", "",
         "the folder @/xdg/Quillmoor/DustbowlDolly/ cannot be made: @/xdg/Quillmoor is not a "
         "folder"},
        // A link that leads nowhere is named with the reason it cannot be followed.
        {"a folder on the way is a link to a drive not mounted", "xdg", false,
         [](const TempFolder& t)
         {
             t.makeFolder("xdg");
             std::filesystem::create_directory_symlink(t.at("media/usb"), t.at("xdg/Quillmoor"));
         },
         "Quillmoor\\DustbowlDolly", "",
         "the folder @/xdg/Quillmoor/DustbowlDolly/ cannot be made: @/xdg/Quillmoor is a link "
         "that cannot be followed (No such file or directory)"},
        {"the data home is a link in a loop", "loop", false,
         [](const TempFolder& t)
         {
             std::filesystem::create_directory_symlink(t.at("round"), t.at("loop"));
             std::filesystem::create_directory_symlink(t.at("loop"), t.at("round"));
         },
         "Quillmoor\\DustbowlDolly", "",
         "the folder @/loop/Quillmoor/DustbowlDolly/ cannot be made: @/loop is a link that cannot "
         "be followed (Too many levels of symbolic links)"},
        {"the data folder itself is a link to a drive not mounted", "xdg", false,
         [](const TempFolder& t)
         {
             t.makeFolder("xdg/Quillmoor");
             std::filesystem::create_directory_symlink(t.at("media/usb"),
                                                       t.at("xdg/Quillmoor/DustbowlDolly"));
         },
         "Quillmoor\\DustbowlDolly", "",
         "the folder @/xdg/Quillmoor/DustbowlDolly/ cannot be made: "
         "@/xdg/Quillmoor/DustbowlDolly is a link that cannot be followed (No such file or "
         "directory)"},
        {"a folder on the way is a link to a folder", "xdg", false,
         [](const TempFolder& t)
         {
             t.makeFolder("xdg");
             t.makeFolder("elsewhere");
             std::filesystem::create_directory_symlink(t.at("elsewhere"), t.at("xdg/Quillmoor"));
         },
         "Quillmoor\\DustbowlDolly", "xdg/Quillmoor/DustbowlDolly/", nullptr},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        TempFolder tmp;
        char szReal[4096];
        ASSERT_NE(nullptr, realpath(tmp.path().c_str(), szReal));
        const std::string sRoot = szReal;
        const std::string sHome = sRoot + "/home";
        std::filesystem::create_directories(sHome);
        setenv("HOME", sHome.c_str(), 1);
        if (!c.pszXdg)
            unsetenv("XDG_DATA_HOME");
        else if (c.bXdgRelative)
            setenv("XDG_DATA_HOME", c.pszXdg, 1);
        else
            setenv("XDG_DATA_HOME", (sRoot + "/" + c.pszXdg).c_str(), 1);
        c.prepare(tmp);

        RIR::String sProblem;
        const std::string sFolder = getDataFolder(c.pszSubPath, &sProblem).c_str();
        if (c.pszProblem)
        {
            EXPECT_EQ("", sFolder);
            EXPECT_EQ(withRoot(c.pszProblem, sRoot), sProblem.c_str());
            // Nothing was made anywhere else, the home folder least of all.
            EXPECT_TRUE(isEmptyFolder(sHome));
            continue;
        }
        std::string sExpected = c.pszExpected;
        if (sExpected[0] == '~')
            sExpected = sHome + sExpected.substr(1);
        else
            sExpected = sRoot + "/" + sExpected;
        EXPECT_EQ(sExpected, sFolder);
        EXPECT_STREQ("", sProblem.c_str());
        // The answer is a real folder, and the probes left nothing behind in it.
        EXPECT_TRUE(isEmptyFolder(sFolder)) << sFolder;
    }
}

// The account's home folder in the password database; "" when there is no entry.
std::string accountHome()
{
    const struct passwd* pEntry = getpwuid(geteuid());
    return pEntry && pEntry->pw_dir ? pEntry->pw_dir : "";
}

// A place that is not set, empty or relative is passed over for the next: XDG_DATA_HOME, then
// HOME's ".local/share", then the ".local/share" of the account's home folder in the password
// database. A relative path is never taken from the current folder (which the game changes
// later) nor from the root. Each case runs in a child process with a tmpfs of its own over the
// account's home folder (a mount namespace), so that nothing lands in the real one. Needs root
// to mount; skipped otherwise.
TEST_F(DataFolderTest, PlacesThatNameNoAbsoluteFolderArePassedOver)
{
    const std::string sAccount = accountHome();
    if (geteuid() != 0)
        GTEST_SKIP() << "the account's home folder is replaced by a tmpfs, which needs root; not "
                        "run as user "
                     << geteuid();
    if (sAccount.empty() || sAccount[0] != '/' || sAccount == "/" ||
        m_sRoot.compare(0, sAccount.size() + 1, sAccount + "/") == 0)
        GTEST_SKIP() << "the account has no home folder of its own to put a tmpfs on, away from "
                        "the test's folder";
    if (!canMountTmpfs(sAccount))
        GTEST_SKIP() << "run as root, but no tmpfs can be mounted here (no mount rights)";
    const std::string sRelXdg = "rel-xdg-" + std::to_string(getpid());
    const std::string sRelHome = "rel-home-" + std::to_string(getpid());
    const std::string sXdg = m_sRoot + "/xdg";
    struct Case
    {
        const char* pszName;
        const char* pszXdg;  // null: unset
        const char* pszHome; // null: unset
        // The data home: "xdg" the absolute XDG_DATA_HOME, "home" HOME's, "account" the
        // account's.
        const char* pszFrom;
    };
    const Case aCases[] = {
        {"an absolute XDG_DATA_HOME", sXdg.c_str(), sRelHome.c_str(), "xdg"},
        {"a relative XDG_DATA_HOME: HOME", sRelXdg.c_str(), m_sHome.c_str(), "home"},
        {"an empty XDG_DATA_HOME: HOME", "", m_sHome.c_str(), "home"},
        {"a relative HOME: the account's", nullptr, sRelHome.c_str(), "account"},
        {"both relative: the account's", sRelXdg.c_str(), sRelHome.c_str(), "account"},
        {"an empty HOME: the account's", nullptr, "", "account"},
        {"neither set: the account's", nullptr, nullptr, "account"},
        {"a relative XDG_DATA_HOME, no HOME: the account's", sRelXdg.c_str(), nullptr, "account"},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        const std::string sFrom = c.pszFrom;
        const std::string sWant = (sFrom == "xdg"    ? sXdg
                                   : sFrom == "home" ? m_sHome + "/.local/share"
                                                     : sAccount + "/.local/share") +
                                  "/Quillmoor/DustbowlDolly/";
        auto inChild = [&]
        {
            if (!mountTmpfs(sAccount, "size=64k"))
                failInChild(std::string("no tmpfs: ") + std::strerror(errno));
            setDataHomeVariables(c.pszXdg, c.pszHome);
            RIR::String sProblem;
            const std::string sGot = getDataFolder("Quillmoor\\DustbowlDolly", &sProblem).c_str();
            if (sGot != sWant)
                failInChild("got [" + sGot + "], problem [" + sProblem.c_str() + "]");
            if (!isEmptyFolder(sGot))
                failInChild(sGot + " is no empty folder");
            for (const std::string& sName : {sRelXdg, sRelHome})
            {
                if (std::filesystem::exists(m_sRoot + "/" + sName))
                    failInChild(sName + " made in the current folder");
                if (std::filesystem::exists("/" + sName))
                    failInChild(sName + " made at the root");
            }
            std::exit(0);
        };
        EXPECT_EXIT(inChild(), ::testing::ExitedWithCode(0), "");
    }
    // Nothing was made where the children looked (nor at the root, when a child went wrong).
    for (const std::string& sName : {sRelXdg, sRelHome})
    {
        EXPECT_FALSE(std::filesystem::exists(m_sRoot + "/" + sName));
        std::filesystem::remove_all("/" + sName);
    }
}

// With no place left (an account without an entry in the password database, HOME relative)
// there is no folder, said so, and nothing is made. Needs root to take another user's id in a
// child process; skipped otherwise.
TEST_F(DataFolderTest, NoPlaceLeftIsReported)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "taking the id of a user without an entry needs root; not run as user "
                     << geteuid();
    uid_t nNobody = 54321;
    while (getpwuid(nNobody))
        ++nNobody;
    const std::string sRelHome = "rel-home-" + std::to_string(getpid());
    // Whether XDG_DATA_HOME is set (relative), and the problem after "no folder for the game's
    // data is known: ".
    const std::pair<const char*, std::string> aCases[] = {
        {nullptr, "XDG_DATA_HOME is not set, HOME (\"" + sRelHome +
                      "\") is not an absolute path and the account has no home folder"},
        {"rel-xdg", "XDG_DATA_HOME (\"rel-xdg\") is not an absolute path, HOME is not set and the "
                    "account has no home folder"},
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.second);
        expectNoFolderAs(nNobody, c.first, c.first ? nullptr : sRelHome.c_str(),
                         "no folder for the game's data is known: " + c.second);
    }
    EXPECT_FALSE(std::filesystem::exists(m_sRoot + "/" + sRelHome));
}

TEST_F(DataFolderTest, NothingWritableGivesEmptyText)
{
    // Data home and home are both regular files: no folder can be had at all.
    m_tmp.writeFile("xdgfile", "x");
    m_tmp.writeFile("homefile", "x");
    setenv("XDG_DATA_HOME", (m_sRoot + "/xdgfile").c_str(), 1);
    setenv("HOME", (m_sRoot + "/homefile").c_str(), 1);
    EXPECT_STREQ("", getDataFolder("Quillmoor\\DustbowlDolly").c_str());
    EXPECT_STREQ("", getDataFolder(nullptr).c_str());
}

TEST_F(DataFolderTest, WritableProbeLeavesNothingBehind)
{
    const std::string sFolder = m_tmp.makeFolder("probe");
    EXPECT_TRUE(isFolderWritable((sFolder + "/").c_str()));
    EXPECT_TRUE(isEmptyFolder(sFolder));

    // The text is a prefix: without its "/" the probe is made beside the folder, in the root.
    EXPECT_TRUE(isFolderWritable(sFolder.c_str()));
    EXPECT_TRUE(isEmptyFolder(sFolder));

    // "" and null probe the current folder.
    EXPECT_TRUE(isFolderWritable(""));
    EXPECT_TRUE(isFolderWritable(nullptr));

    m_tmp.writeFile("plain", "x");
    EXPECT_FALSE(isFolderWritable((m_sRoot + "/plain/").c_str()));
    EXPECT_FALSE(isFolderWritable((m_sRoot + "/missing/").c_str()));

    // Only the probe files came and went: the root holds what the test made.
    size_t nEntries = 0;
    for (const auto& entry : std::filesystem::directory_iterator(m_sRoot))
    {
        (void)entry;
        ++nEntries;
    }
    EXPECT_EQ(3u, nEntries); // home, probe, plain
}

TEST_F(DataFolderTest, CurrentDirEndsInOneSlash)
{
    EXPECT_EQ(m_sRoot + "/", getCurrentDir().c_str());
    ASSERT_EQ(0, chdir("/"));
    EXPECT_STREQ("/", getCurrentDir().c_str());
}

TEST_F(DataFolderTest, CurrentDirHasNoLengthLimit)
{
    // A folder path well beyond 4096 bytes, reached one level at a time.
    const std::string sLevel(200, 'd');
    std::string sExpected = m_sRoot;
    for (int i = 0; i < 25; ++i)
    {
        ASSERT_EQ(0, mkdir(sLevel.c_str(), 0700));
        ASSERT_EQ(0, chdir(sLevel.c_str()));
        sExpected += "/" + sLevel;
    }
    ASSERT_GT(sExpected.size(), 4096u);
    EXPECT_EQ(sExpected + "/", getCurrentDir().c_str());
    EXPECT_EQ(sExpected + "/x", getFullPath("x").c_str());
}

// A data home on a read-only file system (as root, permissions alone never stop a write): the
// folder that failed is named with the system's reason, whether it is the player's folder that
// can no longer be written or one on its way that cannot be made, and no other folder is played
// from, the home folder least of all. Needs root to mount a small tmpfs; skipped otherwise.
TEST_F(DataFolderTest, ReadOnlyFolderIsReportedByName)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "a read-only folder needs root to mount a small tmpfs; not run as user "
                     << geteuid();
    const std::string sXdg = m_sRoot + "/xdg";
    std::filesystem::create_directories(sXdg);
    if (!canMountTmpfs(sXdg))
        GTEST_SKIP() << "run as root, but no tmpfs can be mounted here (no mount rights)";
    const std::string sFolder = sXdg + "/Quillmoor/DustbowlDolly/";
    struct Case
    {
        const char* pszName;
        const char* pszMade; // the folder made before the file system turns read-only
        std::string sWant;
    };
    const Case aCases[] = {
        {"the player's folder", "Quillmoor/DustbowlDolly",
         "the folder " + sFolder + " cannot be written (Read-only file system)"},
        {"an empty data home", "",
         "the folder " + sFolder + " cannot be made: " + sXdg +
             "/Quillmoor cannot be made (Read-only file system)"},
        {"the last level missing", "Quillmoor",
         "the folder " + sFolder + " cannot be made (Read-only file system)"},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        // The checks run in a child of their own, which alone sees the mount.
        auto onReadOnlyFolder = [&]
        {
            if (!mountTmpfs(sXdg, "size=64k"))
                failInChild(std::string("no tmpfs: ") + std::strerror(errno));
            if (*c.pszMade)
            {
                std::filesystem::create_directories(sXdg + "/" + c.pszMade);
                const std::string sFile = sXdg + "/" + c.pszMade + "/dbdconfig.dat";
                std::FILE* pFile = std::fopen(sFile.c_str(), "wb");
                if (!pFile || std::fputs("the player's profiles", pFile) < 0 ||
                    std::fclose(pFile) != 0)
                    failInChild("the player's file could not be made");
            }
            if (mount(nullptr, sXdg.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) != 0)
                failInChild(std::string("no read-only remount: ") + std::strerror(errno));
            setenv("XDG_DATA_HOME", sXdg.c_str(), 1);
            RIR::String sProblem;
            const std::string sGot = getDataFolder("Quillmoor\\DustbowlDolly", &sProblem).c_str();
            if (!sGot.empty())
                failInChild("played from " + sGot);
            if (c.sWant != sProblem.c_str())
                failInChild(std::string("problem: ") + sProblem.c_str());
            if (!isEmptyFolder(m_sHome))
                failInChild("something was made in the home folder");
            std::exit(0);
        };
        EXPECT_EXIT(onReadOnlyFolder(), ::testing::ExitedWithCode(0), "");
    }
}

// A data home the player may not write to (another account's folder, which root's rights would
// pass): the folder that failed is named with the system's reason, be it the player's folder, one
// on its way under XDG_DATA_HOME or HOME's ".local" that cannot be made. Needs root to make the
// folders and to act as another account in a child process; skipped otherwise.
TEST_F(DataFolderTest, FolderThePlayerMayNotWriteIsReportedByName)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "folders of another account need root; not run as user " << geteuid();
    const uid_t NOBODY = 65534;
    // Every folder made here is root's and open to everybody to read and search, not to write.
    ASSERT_EQ(0, chmod(m_sRoot.c_str(), 0755));
    const std::string sXdg = m_tmp.makeFolder("xdg");
    const std::string sHome = m_tmp.makeFolder("roothome");
    const std::string sKept = m_tmp.makeFolder("kept/Quillmoor/DustbowlDolly");
    const std::string sOwn = m_tmp.makeFolder("own/Quillmoor");
    ASSERT_EQ(0, chown(m_tmp.at("own").c_str(), NOBODY, NOBODY));
    struct Case
    {
        const char* pszName;
        const char* pszXdg; // null: XDG_DATA_HOME unset, HOME is sHome
        std::string sWant;
    };
    const Case aCases[] = {
        {"XDG_DATA_HOME of another account", "xdg",
         "the folder " + sXdg + "/Quillmoor/DustbowlDolly/ cannot be made: " + sXdg +
             "/Quillmoor cannot be made (Permission denied)"},
        {"HOME of another account", nullptr,
         "the folder " + sHome + "/.local/share/Quillmoor/DustbowlDolly/ cannot be made: " + sHome +
             "/.local cannot be made (Permission denied)"},
        {"the player's folder of another account", "kept",
         "the folder " + sKept + "/ cannot be written (Permission denied)"},
        {"the last level in another account's folder", "own",
         "the folder " + sOwn + "/DustbowlDolly/ cannot be made (Permission denied)"},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        const std::string sXdgPath = c.pszXdg ? m_tmp.at(c.pszXdg) : "";
        expectNoFolderAs(NOBODY, c.pszXdg ? sXdgPath.c_str() : nullptr, sHome.c_str(), c.sWant);
    }
}

TEST_F(DataFolderTest, FullPathNormalisesWithoutTouchingTheDisk)
{
    struct Case
    {
        const char* pszPath;
        const char* pszExpected; // "@" stands for the current folder without its "/"
    };
    const Case aCases[] = {
        {"a/b", "@/a/b"},
        {"./a/../b/", "@/b/"},
        {"missing/deeper/file.txt", "@/missing/deeper/file.txt"},
        {"/x/./y/../z", "/x/z"},
        {"//x//y", "/x/y"},
        {"/../..", "/"},
        {"/", "/"},
        {"/x/y/", "/x/y/"},
        {"", ""},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pszPath);
        std::string sExpected = c.pszExpected;
        if (!sExpected.empty() && sExpected[0] == '@')
            sExpected = m_sRoot + sExpected.substr(1);
        EXPECT_EQ(sExpected, getFullPath(c.pszPath).c_str());
    }
    EXPECT_STREQ("", getFullPath(nullptr).c_str());
}

} // namespace
