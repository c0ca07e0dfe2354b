// Per-user files: what is not a regular file in their place (a link, a FIFO nobody writes to, a
// folder) is refused at once and never followed or waited on; setting aside keeps every earlier
// copy under a name of its own until the last place, whose copy goes.
#include "app/userfile.h"

#include "rir2/tests/tempfolder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace
{

// What can stand where a per-user file belongs, each made at a path in the folder.
struct Odd
{
    const char* pszKind;
    void (*make)(const TempFolder& folder, const std::string& sPath);
};

void makeLink(const TempFolder& folder, const std::string& sPath)
{
    ASSERT_EQ(0, symlink(folder.writeFile("target", "somebody's file").c_str(), sPath.c_str()));
}

void makeDanglingLink(const TempFolder& folder, const std::string& sPath)
{
    ASSERT_EQ(0, symlink(folder.at("nothing-here").c_str(), sPath.c_str()));
}

void makeFifo(const TempFolder&, const std::string& sPath)
{
    ASSERT_EQ(0, mkfifo(sPath.c_str(), 0600));
}

void makeFolder(const TempFolder&, const std::string& sPath)
{
    std::filesystem::create_directories(sPath + "/inside");
}

void makeSocket(const TempFolder&, const std::string& sPath)
{
    const int nFd = socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(nFd, 0);
    sockaddr_un address = {};
    address.sun_family = AF_UNIX;
    ASSERT_LT(sPath.size(), sizeof(address.sun_path));
    sPath.copy(address.sun_path, sPath.size());
    ASSERT_EQ(0, bind(nFd, (const sockaddr*)&address, sizeof(address)));
    close(nFd);
}

const Odd ODD_FILES[] = {
    {"a symbolic link", &makeLink}, {"a symbolic link", &makeDanglingLink},
    {"a FIFO", &makeFifo},          {"a folder", &makeFolder},
    {"a socket", &makeSocket},
};

} // namespace

TEST(UserFile, AnythingButARegularFileIsRefusedAtOnceAndNeverFollowed)
{
    const int aFlags[] = {O_RDONLY, O_WRONLY | O_APPEND | O_CREAT, O_RDWR | O_CREAT};
    for (const Odd& odd : ODD_FILES)
    {
        for (int nFlags : aFlags)
        {
            SCOPED_TRACE(std::string(odd.pszKind) + ", flags " + std::to_string(nFlags));
            TempFolder folder;
            const std::string sPath = folder.at("dbdconfig.dat");
            odd.make(folder, sPath);
            EXPECT_STREQ(odd.pszKind, describeOddUserFile(sPath.c_str()).c_str());
            EXPECT_TRUE(isOddUserFile(sPath.c_str()));

            RIR::String sProblem;
            const int nFd = openUserFile(sPath.c_str(), nFlags, 0644, &sProblem);
            EXPECT_EQ(-1, nFd);
            if (nFd >= 0)
                close(nFd);
            EXPECT_EQ(sPath + " is " + odd.pszKind + ", not a regular file", sProblem.c_str());
            // A link's target is neither written nor made.
            if (std::filesystem::exists(folder.at("target")))
            {
                EXPECT_EQ("somebody's file", TempFolder::readFile(folder.at("target")));
            }
            EXPECT_FALSE(std::filesystem::exists(folder.at("nothing-here")));
        }
    }
}

TEST(UserFile, RegularFileOpensBlockingAndClosedOnExec)
{
    TempFolder folder;
    const std::string sPath = folder.at("dbd.log");
    struct Case
    {
        const char* pszName;
        int nFlags;
        bool bExists;
        const char* pszProblem; // "" when it opens
    };
    const Case cases[] = {
        {"missing, read", O_RDONLY, false, "can't open %s (No such file or directory)"},
        {"missing, created", O_WRONLY | O_APPEND | O_CREAT, false, ""},
        {"there, read", O_RDONLY, true, ""},
        {"there, update", O_RDWR | O_CREAT, true, ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pszName);
        std::filesystem::remove(sPath);
        if (c.bExists)
            folder.writeFile("dbd.log", "G: a line\n");
        RIR::String sProblem;
        const int nFd = openUserFile(sPath.c_str(), c.nFlags, 0644, &sProblem);
        if (c.pszProblem[0] != 0)
        {
            EXPECT_EQ(-1, nFd);
            EXPECT_STREQ(RIR::String::format(c.pszProblem, sPath.c_str()).c_str(),
                         sProblem.c_str());
            EXPECT_EQ(ENOENT, errno);
            continue;
        }
        ASSERT_GE(nFd, 0) << sProblem.c_str();
        EXPECT_EQ(0, fcntl(nFd, F_GETFL) & O_NONBLOCK);
        EXPECT_NE(0, fcntl(nFd, F_GETFD) & FD_CLOEXEC);
        EXPECT_STREQ("", describeOddUserFile(sPath.c_str()).c_str());
        close(nFd);
        EXPECT_TRUE(std::filesystem::is_regular_file(sPath));
    }
    EXPECT_STREQ("", describeOddUserFile(folder.at("missing").c_str()).c_str());
}

TEST(UserFile, SettingAsideKeepsTheEarlierCopiesAndOnlyTheOldestGoes)
{
    TempFolder folder;
    const std::string sPath = folder.at("dbdconfig.dat");
    EXPECT_FALSE(setAsideUserFile(sPath.c_str())) << "nothing there";
    EXPECT_STREQ((sPath + ".bad").c_str(), getUserFileBadPath(sPath.c_str(), 0).c_str());
    EXPECT_STREQ((sPath + ".bad.3").c_str(), getUserFileBadPath(sPath.c_str(), 3).c_str());

    // Five bad starts: a folder (with a file in it), a link, then three files.
    makeFolder(folder, sPath);
    folder.writeFile("dbdconfig.dat/inside/profile", "x");
    ASSERT_TRUE(setAsideUserFile(sPath.c_str()));
    makeLink(folder, sPath);
    ASSERT_TRUE(setAsideUserFile(sPath.c_str()));
    for (int i = 3; i <= 5; ++i)
    {
        folder.writeFile("dbdconfig.dat", "start " + std::to_string(i));
        ASSERT_TRUE(setAsideUserFile(sPath.c_str())) << i;
        EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(sPath)));
    }
    // All five kept, newest first; the link is still a link, its target untouched.
    EXPECT_EQ("start 5", TempFolder::readFile(sPath + ".bad"));
    EXPECT_EQ("start 4", TempFolder::readFile(sPath + ".bad.1"));
    EXPECT_EQ("start 3", TempFolder::readFile(sPath + ".bad.2"));
    EXPECT_TRUE(std::filesystem::is_symlink(sPath + ".bad.3"));
    EXPECT_EQ("x", TempFolder::readFile(sPath + ".bad.4/inside/profile"));
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(sPath + ".bad.5")));

    // The sixth: the oldest, the folder, goes with what it held.
    folder.writeFile("dbdconfig.dat", "start 6");
    ASSERT_TRUE(setAsideUserFile(sPath.c_str()));
    EXPECT_EQ("start 6", TempFolder::readFile(sPath + ".bad"));
    EXPECT_TRUE(std::filesystem::is_symlink(sPath + ".bad.4"));
    // The seventh: the link goes, as a link; its target stays.
    folder.writeFile("dbdconfig.dat", "start 7");
    ASSERT_TRUE(setAsideUserFile(sPath.c_str()));
    EXPECT_EQ("start 3", TempFolder::readFile(sPath + ".bad.4"));
    EXPECT_EQ("somebody's file", TempFolder::readFile(folder.at("target")));
    int nEntries = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
        nEntries += entry.path().filename() == "target" ? 0 : 1;
    EXPECT_EQ(USER_FILE_BAD_COPIES, nEntries);
}
