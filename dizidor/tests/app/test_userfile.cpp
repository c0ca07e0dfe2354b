// Per-user files: what is not a regular file in their place (a link, a FIFO nobody writes to, a
// folder) is refused at once and never followed or waited on, and a hard link is never written
// through; setting aside keeps every earlier copy under a name of its own, newest first, deletes
// none, and stops when every place is taken; a file the user names is written only when it is the
// path's own.
#include "app/userfile.h"

#include "rir2/tests/tempfolder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <map>
#include <string>
#include <sys/resource.h>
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

// A hard link, a second name of somebody's file (the settings file, say), is a regular file: it is
// read like any other, but never written in place, since every name of the file would see what
// is written. Opened for writing it is refused before anything reaches the file (O_TRUNC
// included), and setting it aside moves only its name. A file of its own still empties with
// O_TRUNC.
TEST(UserFile, AHardLinkIsReadButNeverWrittenThrough)
{
    const struct
    {
        const char* pszName;
        int nFlags;
        bool bOpens;
    } aCases[] = {
        {"read", O_RDONLY, true},
        {"appended to", O_WRONLY | O_APPEND | O_CREAT, false},
        {"updated", O_RDWR | O_CREAT, false},
        {"emptied", O_WRONLY | O_CREAT | O_TRUNC, false},
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        TempFolder folder;
        const std::string sOther = folder.writeFile("dbdconfig.dat", "the player's settings");
        const std::string sPath = folder.at("dbd.lock");
        ASSERT_EQ(0, link(sOther.c_str(), sPath.c_str()));
        EXPECT_STREQ(c.bOpens ? "" : "a hard link",
                     describeOddUserFile(sPath.c_str(), c.nFlags).c_str());
        EXPECT_EQ(!c.bOpens, isOddUserFile(sPath.c_str(), c.nFlags));
        RIR::String sProblem;
        const int nFd = openUserFile(sPath.c_str(), c.nFlags, 0644, &sProblem);
        if (nFd >= 0)
            close(nFd);
        EXPECT_EQ(c.bOpens, nFd >= 0);
        EXPECT_EQ(c.bOpens ? "" : sPath + " is a hard link, not a file of its own",
                  sProblem.c_str());
        EXPECT_EQ("the player's settings", TempFolder::readFile(sOther));
        if (c.bOpens)
            continue;
        ASSERT_TRUE(setAsideUserFile(sPath.c_str()));
        EXPECT_EQ("the player's settings", TempFolder::readFile(sOther));
        EXPECT_EQ("the player's settings", TempFolder::readFile(sPath + ".bad"));
        // The fresh file in its place is the path's own.
        const int nFresh = openUserFile(sPath.c_str(), c.nFlags, 0644, &sProblem);
        EXPECT_GE(nFresh, 0) << sProblem.c_str();
        if (nFresh >= 0)
            close(nFresh);
    }
    TempFolder folder;
    const std::string sOwn = folder.writeFile("shot.png", "an earlier picture");
    RIR::String sProblem;
    const int nFd = openUserFile(sOwn.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644, &sProblem);
    ASSERT_GE(nFd, 0) << sProblem.c_str();
    close(nFd);
    EXPECT_EQ("", TempFolder::readFile(sOwn));
}

namespace
{

// The entries of the folder other than the link's target, each with what it is or holds.
std::map<std::string, std::string> folderState(const TempFolder& folder)
{
    std::map<std::string, std::string> state;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
    {
        const std::string sName = entry.path().filename().string();
        const auto type = std::filesystem::symlink_status(entry.path()).type();
        if (sName == "target")
            continue;
        if (type == std::filesystem::file_type::symlink)
            state[sName] = "link";
        else if (type == std::filesystem::file_type::fifo)
            state[sName] = "fifo";
        else if (type == std::filesystem::file_type::directory)
            state[sName] =
                "folder:" + TempFolder::readFile(entry.path().string() + "/inside/profile");
        else
            state[sName] = TempFolder::readFile(entry.path().string());
    }
    return state;
}

} // namespace

TEST(UserFile, SettingAsideKeepsEveryCopyInOrderAndDeletesNone)
{
    TempFolder folder;
    const std::string sPath = folder.at("dbdconfig.dat");
    RIR::String sProblem;
    EXPECT_FALSE(setAsideUserFile(sPath.c_str(), &sProblem)) << "nothing there";
    EXPECT_EQ("nothing is at " + sPath, sProblem.c_str());
    EXPECT_STREQ((sPath + ".bad").c_str(), getUserFileBadPath(sPath.c_str(), 0).c_str());
    EXPECT_STREQ((sPath + ".bad.3").c_str(), getUserFileBadPath(sPath.c_str(), 3).c_str());

    // Five bad starts: the player's own file first, then a link, three files.
    folder.writeFile("dbdconfig.dat", "the player's file");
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
    const std::map<std::string, std::string> full = {{"dbdconfig.dat.bad", "start 5"},
                                                     {"dbdconfig.dat.bad.1", "start 4"},
                                                     {"dbdconfig.dat.bad.2", "start 3"},
                                                     {"dbdconfig.dat.bad.3", "link"},
                                                     {"dbdconfig.dat.bad.4", "the player's file"}};
    EXPECT_EQ(full, folderState(folder));

    // The sixth: every place is taken, so nothing moves and the file stays where it is.
    folder.writeFile("dbdconfig.dat", "start 6");
    EXPECT_FALSE(setAsideUserFile(sPath.c_str(), &sProblem));
    EXPECT_EQ("every place for a copy is taken (" + sPath + ".bad to " + sPath + ".bad.4)",
              sProblem.c_str());
    std::map<std::string, std::string> withSixth = full;
    withSixth["dbdconfig.dat"] = "start 6";
    EXPECT_EQ(withSixth, folderState(folder));
    EXPECT_EQ("somebody's file", TempFolder::readFile(folder.at("target")));

    // A place freed by hand: the copies before it move on, those after it stay.
    std::filesystem::remove(sPath + ".bad.2");
    ASSERT_TRUE(setAsideUserFile(sPath.c_str()));
    const std::map<std::string, std::string> shifted = {
        {"dbdconfig.dat.bad", "start 6"},
        {"dbdconfig.dat.bad.1", "start 5"},
        {"dbdconfig.dat.bad.2", "start 4"},
        {"dbdconfig.dat.bad.3", "link"},
        {"dbdconfig.dat.bad.4", "the player's file"}};
    EXPECT_EQ(shifted, folderState(folder));
}

// A folder in the last place is somebody's: it is never deleted, whatever it holds.
TEST(UserFile, FolderInTheLastPlaceIsNeverDeleted)
{
    TempFolder folder;
    const std::string sPath = folder.at("dbd.log");
    makeFolder(folder, sPath + ".bad.4");
    folder.writeFile("dbd.log.bad.4/inside/profile", "kept");
    for (int i = 0; i < USER_FILE_BAD_COPIES - 1; ++i)
        folder.writeFile("dbd.log" + std::string(i == 0 ? ".bad" : ".bad." + std::to_string(i)),
                         "copy " + std::to_string(i));
    makeFifo(folder, sPath);
    EXPECT_FALSE(setAsideUserFile(sPath.c_str()));
    EXPECT_EQ("folder:kept", folderState(folder).at("dbd.log.bad.4"));
    EXPECT_TRUE(std::filesystem::is_fifo(sPath));
}

// A move that fails (a name too long for the file system) leaves the file where it is and the
// copies before it in their places, in order.
TEST(UserFile, MoveThatFailsLeavesEveryCopyInPlace)
{
    TempFolder folder;
    // 250 characters: "<name>.bad" fits in a name of at most 255, "<name>.bad.1" does not.
    const std::string sName(250, 'n');
    const std::string sPath = folder.at(sName);
    folder.writeFile(sName + ".bad", "first");
    folder.writeFile(sName, "second");
    RIR::String sProblem;
    EXPECT_FALSE(setAsideUserFile(sPath.c_str(), &sProblem));
    EXPECT_EQ("can't move " + sPath + ".bad to " + sPath + ".bad.1 (File name too long)",
              sProblem.c_str());
    EXPECT_EQ("first", TempFolder::readFile(sPath + ".bad"));
    EXPECT_EQ("second", TempFolder::readFile(sPath));
}

// A file the user names for the program to write (a screenshot): made when missing, emptied and
// written whole when it is the path's own file; anything else in its place (a link, a FIFO, a
// folder, a socket, a second name of another file) is refused at once and left as it was; a
// write that fails says why.
TEST(UserFile, WritingAFileTheUserNamesTakesOnlyAFileOfItsOwn)
{
    const std::string sPicture = "a new picture";
    {
        TempFolder folder;
        const std::string sNew = folder.at("new.png");
        const std::string sOld = folder.writeFile("old.png", "an earlier and longer picture");
        for (const std::string& sPath : {sNew, sOld})
        {
            SCOPED_TRACE(sPath);
            RIR::String sProblem;
            EXPECT_TRUE(writeUserFile(sPath.c_str(), sPicture.data(), sPicture.size(), &sProblem))
                << sProblem.c_str();
            EXPECT_EQ(sPicture, TempFolder::readFile(sPath));
        }
        struct stat info;
        ASSERT_EQ(0, stat(sNew.c_str(), &info));
        const mode_t nMask = umask(0);
        umask(nMask);
        EXPECT_EQ(0644u & ~(unsigned)nMask, info.st_mode & 0777);
    }
    for (const Odd& odd : ODD_FILES)
    {
        SCOPED_TRACE(odd.pszKind);
        TempFolder folder;
        const std::string sPath = folder.at("shot.png");
        odd.make(folder, sPath);
        const auto before = folderState(folder);
        RIR::String sProblem;
        EXPECT_FALSE(writeUserFile(sPath.c_str(), sPicture.data(), sPicture.size(), &sProblem));
        EXPECT_EQ(sPath + " is " + odd.pszKind + ", not a regular file", sProblem.c_str());
        EXPECT_EQ(before, folderState(folder));
        if (std::filesystem::exists(folder.at("target")))
        {
            EXPECT_EQ("somebody's file", TempFolder::readFile(folder.at("target")));
        }
    }
    {
        SCOPED_TRACE("a hard link");
        TempFolder folder;
        const std::string sOther = folder.writeFile("dbdconfig.dat", "the player's settings");
        const std::string sPath = folder.at("shot.png");
        ASSERT_EQ(0, link(sOther.c_str(), sPath.c_str()));
        RIR::String sProblem;
        EXPECT_FALSE(writeUserFile(sPath.c_str(), sPicture.data(), sPicture.size(), &sProblem));
        EXPECT_EQ(sPath + " is a hard link, not a file of its own", sProblem.c_str());
        EXPECT_EQ("the player's settings", TempFolder::readFile(sOther));
    }
    // Beyond the file-size limit a write fails (with the signal ignored, as the game does).
    TempFolder folder;
    const std::string sPath = folder.at("shot.png");
    auto overTheLimit = [&]
    {
        std::signal(SIGXFSZ, SIG_IGN);
        const struct rlimit limit = {4, 4};
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0)
            std::exit(2);
        RIR::String sProblem;
        const bool bWritten =
            writeUserFile(sPath.c_str(), sPicture.data(), sPicture.size(), &sProblem);
        const std::string sWant = "can't write " + sPath + " (" + std::strerror(EFBIG) + ")";
        std::exit(!bWritten && sWant == sProblem.c_str() ? 0 : 1);
    };
    EXPECT_EXIT(overTheLimit(), ::testing::ExitedWithCode(0), "");
}
