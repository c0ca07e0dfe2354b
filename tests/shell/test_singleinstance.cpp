// The lock on the game's folder: one game takes it, a second start on the folder is told it is
// held whatever its window class, and still is once the lock file is deleted; a folder that
// cannot be opened keeps the game from starting with the reason; an odd file in the lock file's
// place is set aside without being followed. Every game excludes every other whichever lock it
// could take: on a file system that refuses a folder lock now and then or always, and on one
// whose locks are record locks (NFS), with the lock file deleted under a running game; a game
// whose folder was moved, deleted or taken by another game holds it no more.
#include "shell/singleinstance.h"

#include "rir2/tests/tempfolder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{

// How the file system answers a lock: what a fault or a network file system makes of flock.
enum class LockSystem
{
    LOCAL,             // as the system does
    FOLDER_FAILS_ONCE, // the next folder lock fails with ENOLCK, then as the system does
    NO_FOLDER_LOCKS,   // every folder lock fails with ENOLCK; files lock as the system does
    NFS                // a folder lock fails with EBADF (a write lock on what is not open for
                       // writing); a file's is a record lock (fcntl) over the whole file, which
                       // the process loses when it closes any descriptor of that file
};

LockSystem g_eLockSystem = LockSystem::LOCAL;

} // namespace

// Every flock of the test program comes here before the C library's.
extern "C" int flock(int nFd, int nOperation) noexcept
{
    struct stat info;
    const bool bFolder = fstat(nFd, &info) == 0 && S_ISDIR(info.st_mode);
    if (bFolder && g_eLockSystem != LockSystem::LOCAL)
    {
        errno = g_eLockSystem == LockSystem::NFS ? EBADF : ENOLCK;
        if (g_eLockSystem == LockSystem::FOLDER_FAILS_ONCE)
            g_eLockSystem = LockSystem::LOCAL;
        return -1;
    }
    if (g_eLockSystem == LockSystem::NFS)
    {
        struct flock lock = {};
        lock.l_type = (nOperation & LOCK_UN) ? F_UNLCK : (nOperation & LOCK_EX) ? F_WRLCK : F_RDLCK;
        lock.l_whence = SEEK_SET;
        const int nResult = fcntl(nFd, (nOperation & LOCK_NB) ? F_SETLK : F_SETLKW, &lock);
        if (nResult != 0 && (errno == EACCES || errno == EAGAIN))
            errno = EWOULDBLOCK;
        return nResult;
    }
    return (int)syscall(SYS_flock, nFd, nOperation);
}

namespace
{

RIR::String folderOf(const TempFolder& tmp)
{
    return (tmp.path() + "/").c_str();
}

TEST(SingleInstance, OneGamePerFolderEvenWithoutItsLockFile)
{
    TempFolder tmp;
    const RIR::String sFolder = folderOf(tmp);
    SingleInstance first;
    ASSERT_EQ(SingleInstance::ACQUIRED, first.acquire(sFolder));
    EXPECT_STREQ("", first.getReport().c_str());
    // The file holds the holder's id, for the second start to ask it to the front.
    const std::string sLock = SingleInstance::lockFilePath(sFolder).c_str();
    EXPECT_EQ(tmp.path() + "/dbd.lock", sLock);
    EXPECT_EQ(std::to_string(getpid()) + "\n", TempFolder::readFile(sLock));
    SingleInstance second;
    EXPECT_EQ(SingleInstance::HELD_ELSEWHERE, second.acquire(sFolder));
    // The folder is locked, not the file: with the file deleted, a second start still finds
    // the game there, in this process and in another one.
    ASSERT_EQ(0, std::remove(sLock.c_str()));
    EXPECT_EQ(SingleInstance::HELD_ELSEWHERE, second.acquire(sFolder));
    const pid_t nChild = fork();
    ASSERT_GE(nChild, 0);
    if (nChild == 0)
    {
        first.release(); // the child's copy of the descriptor, not the parent's lock
        SingleInstance other;
        _exit(other.acquire(sFolder) == SingleInstance::HELD_ELSEWHERE ? 0 : 1);
    }
    int nStatus = 0;
    ASSERT_EQ(nChild, waitpid(nChild, &nStatus, 0));
    EXPECT_TRUE(WIFEXITED(nStatus) && WEXITSTATUS(nStatus) == 0) << "another process got the lock";
    // Once the first lets go, the next start has it.
    first.release();
    EXPECT_EQ(SingleInstance::ACQUIRED, second.acquire(sFolder));
}

TEST(SingleInstance, FolderThatCannotBeOpenedKeepsTheGameFromStarting)
{
    TempFolder tmp;
    // A folder that is not there: there is nothing to lock.
    const RIR::String sMissing = (tmp.path() + "/missing/").c_str();
    SingleInstance instance;
    EXPECT_EQ(SingleInstance::FAILED, instance.acquire(sMissing));
    EXPECT_EQ("no lock on the game's folder: can't open " + tmp.path() +
                  "/missing/ (No such file or directory)",
              instance.getReport().c_str());
    // So two games never run on the folder without a lock: the second fails the same way.
    SingleInstance second;
    EXPECT_EQ(SingleInstance::FAILED, second.acquire(sMissing));
}

TEST(SingleInstance, OddFileInTheLockFilesPlaceIsSetAsideAndNeverFollowed)
{
    struct Case
    {
        const char* pszKind;
        const char* pszWhat;
        void (*make)(const std::string& sPath, const std::string& sTarget);
    };
    const Case aCases[] = {
        {"link", "a symbolic link",
         [](const std::string& sPath, const std::string& sTarget)
         { ASSERT_EQ(0, symlink(sTarget.c_str(), sPath.c_str())); }},
        {"fifo", "a FIFO",
         [](const std::string& sPath, const std::string&)
         { ASSERT_EQ(0, mkfifo(sPath.c_str(), 0600)); }},
        {"folder", "a folder",
         [](const std::string& sPath, const std::string&)
         { ASSERT_EQ(0, mkdir(sPath.c_str(), 0700)); }},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pszKind);
        TempFolder tmp;
        const RIR::String sFolder = folderOf(tmp);
        const std::string sLock = SingleInstance::lockFilePath(sFolder).c_str();
        const std::string sTarget = tmp.writeFile("somebody's file", "untouched");
        c.make(sLock, sTarget);
        SingleInstance instance;
        ASSERT_EQ(SingleInstance::ACQUIRED, instance.acquire(sFolder));
        EXPECT_EQ(sLock + " was " + c.pszWhat + "; kept aside as " + sLock + ".bad",
                  instance.getReport().c_str());
        struct stat st;
        ASSERT_EQ(0, lstat(sLock.c_str(), &st));
        EXPECT_TRUE(S_ISREG(st.st_mode)) << "a fresh lock file in its place";
        EXPECT_EQ(0, lstat((sLock + ".bad").c_str(), &st)) << "the odd file kept for a look";
        EXPECT_EQ("untouched", TempFolder::readFile(sTarget));
    }
}

// An odd file that cannot be set aside (every place for a copy taken) costs only the raise: the
// folder is locked all the same, and the report says what is missing.
TEST(SingleInstance, LockFileThatCannotBeMadeStillLocksTheFolder)
{
    TempFolder tmp;
    const RIR::String sFolder = folderOf(tmp);
    const std::string sLock = SingleInstance::lockFilePath(sFolder).c_str();
    ASSERT_EQ(0, mkfifo(sLock.c_str(), 0600));
    tmp.writeFile("dbd.lock.bad", "1");
    for (int i = 1; i <= 4; ++i)
        tmp.writeFile("dbd.lock.bad." + std::to_string(i), "1");
    SingleInstance first;
    ASSERT_EQ(SingleInstance::ACQUIRED, first.acquire(sFolder));
    EXPECT_EQ(sLock + " is a FIFO and cannot be kept aside: every place for a copy is taken (" +
                  sLock + ".bad to " + sLock +
                  ".bad.4); a second start cannot bring this game to the front",
              first.getReport().c_str());
    SingleInstance second;
    EXPECT_EQ(SingleInstance::HELD_ELSEWHERE, second.acquire(sFolder));
}

// A game in a process of its own, on the lock system given: it takes the folder, then answers
// the test through pipes: whether it still holds the folder (checkHold) and why not.
class OtherGame
{
public:
    OtherGame(const RIR::String& sFolder, LockSystem eSystem)
    {
        int anToChild[2], anFromChild[2];
        if (pipe(anToChild) != 0 || pipe(anFromChild) != 0)
            throw std::runtime_error("pipe failed");
        m_nChild = fork();
        if (m_nChild < 0)
            throw std::runtime_error("fork failed");
        if (m_nChild == 0)
        {
            close(anToChild[1]);
            close(anFromChild[0]);
            serve(sFolder, eSystem, anToChild[0], anFromChild[1]);
        }
        close(anToChild[0]);
        close(anFromChild[1]);
        m_nToChild = anToChild[1];
        m_nFromChild = anFromChild[0];
        m_eResult = (SingleInstance::Result)(readLine()[0] - '0');
    }
    ~OtherGame()
    {
        close(m_nToChild); // the end of its commands: it lets go and ends
        close(m_nFromChild);
        int nStatus = 0;
        waitpid(m_nChild, &nStatus, 0);
    }

    SingleInstance::Result result() const { return m_eResult; }
    pid_t pid() const { return m_nChild; }
    // "" while it holds the folder, else why not.
    std::string whyNotHeld()
    {
        if (write(m_nToChild, "c", 1) != 1)
            return "no answer";
        const std::string sAnswer = readLine();
        return sAnswer == "held" ? "" : sAnswer;
    }

private:
    [[noreturn]] static void serve(const RIR::String& sFolder, LockSystem eSystem, int nIn,
                                   int nOut)
    {
        g_eLockSystem = eSystem;
        SingleInstance game;
        const std::string sResult = std::to_string((int)game.acquire(sFolder)) + "\n";
        ssize_t nWritten = write(nOut, sResult.data(), sResult.size());
        char c = 0;
        while (nWritten > 0 && read(nIn, &c, 1) == 1)
        {
            RIR::String sWhy;
            const std::string sAnswer =
                (game.checkHold(&sWhy) ? std::string("held") : std::string(sWhy.c_str())) + "\n";
            nWritten = write(nOut, sAnswer.data(), sAnswer.size());
        }
        _exit(0);
    }
    std::string readLine()
    {
        std::string sLine;
        char c = 0;
        while (read(m_nFromChild, &c, 1) == 1 && c != '\n')
            sLine += c;
        return sLine;
    }

    pid_t m_nChild = -1;
    int m_nToChild = -1;
    int m_nFromChild = -1;
    SingleInstance::Result m_eResult = SingleInstance::FAILED;
};

struct GameFolder
{
    TempFolder tmp;
    RIR::String sFolder = (tmp.makeFolder("data") + "/").c_str();
    std::string sLock = SingleInstance::lockFilePath(sFolder).c_str();
};

// Whichever lock each could take, a second start finds the running game: a start whose folder
// lock fails once, a game that could lock only its lock file against one that locks the folder,
// record locks (NFS) where writing the process id must not drop the lock, and a lock file deleted
// under the running game, which makes it again when it next looks (once a second while it runs).
TEST(SingleInstance, EveryGameExcludesEveryOtherWhicheverLockItTook)
{
    const struct
    {
        const char* pszCase;
        LockSystem eFirst;
        LockSystem eSecond;
        bool bDeleteLockFile; // deleted under the first, which then looks at its hold
    } aCases[] = {
        {"folder locked; a start whose folder lock fails", LockSystem::LOCAL,
         LockSystem::FOLDER_FAILS_ONCE, false},
        {"only the lock file locked; a start that locks the folder", LockSystem::NO_FOLDER_LOCKS,
         LockSystem::LOCAL, false},
        {"record locks (NFS)", LockSystem::NFS, LockSystem::NFS, false},
        {"folder locked, lock file deleted", LockSystem::LOCAL, LockSystem::LOCAL, true},
        {"folder locked, lock file deleted; a start whose folder lock fails", LockSystem::LOCAL,
         LockSystem::FOLDER_FAILS_ONCE, true},
        {"only lock files, one deleted", LockSystem::NO_FOLDER_LOCKS, LockSystem::NO_FOLDER_LOCKS,
         true},
        {"record locks (NFS), the lock file deleted", LockSystem::NFS, LockSystem::NFS, true},
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.pszCase);
        GameFolder game;
        OtherGame first(game.sFolder, c.eFirst);
        ASSERT_EQ(SingleInstance::ACQUIRED, first.result());
        if (c.bDeleteLockFile)
        {
            ASSERT_EQ(0, std::remove(game.sLock.c_str()));
            EXPECT_EQ("", first.whyNotHeld());
        }
        g_eLockSystem = c.eSecond;
        SingleInstance second;
        const SingleInstance::Result eSecond = second.acquire(game.sFolder);
        g_eLockSystem = LockSystem::LOCAL;
        EXPECT_EQ(SingleInstance::HELD_ELSEWHERE, eSecond) << second.getReport().c_str();
        second.release();
        // The first still holds the folder, and its lock file names it for the raise.
        EXPECT_EQ("", first.whyNotHeld());
        EXPECT_EQ(std::to_string(first.pid()) + "\n", TempFolder::readFile(game.sLock));
    }
}

// A game whose folder is no longer its own holds it no more, for the rest of the run, and makes
// nothing at the path: the folder moved away (a fresh one at its path or none) or deleted, or,
// where only lock files lock, a second start that took the lock file made while it was deleted,
// before the first looked.
TEST(SingleInstance, AGameWhoseFolderIsNoLongerItsOwnHoldsItNoMore)
{
    // What happens to the folder; a game it starts runs until the first has looked.
    typedef std::unique_ptr<OtherGame> (*Change)(const GameFolder& game);
    const struct
    {
        const char* pszCase;
        LockSystem eSystem;
        Change change;
        const char* pszWhy; // after the folder's path; null: another game took it
    } aCases[] = {
        {"moved, a fresh folder at its path", LockSystem::LOCAL,
         [](const GameFolder& game)
         {
             std::filesystem::rename(game.tmp.at("data"), game.tmp.at("moved"));
             game.tmp.makeFolder("data");
             return std::unique_ptr<OtherGame>();
         },
         " was moved or deleted while the game ran"},
        {"moved away", LockSystem::LOCAL,
         [](const GameFolder& game)
         {
             std::filesystem::rename(game.tmp.at("data"), game.tmp.at("moved"));
             return std::unique_ptr<OtherGame>();
         },
         " was moved or deleted while the game ran"},
        {"deleted", LockSystem::NO_FOLDER_LOCKS,
         [](const GameFolder& game)
         {
             std::filesystem::remove_all(game.tmp.at("data"));
             return std::unique_ptr<OtherGame>();
         },
         " was moved or deleted while the game ran"},
        {"lock file deleted, taken by a second start", LockSystem::NFS,
         [](const GameFolder& game)
         {
             std::remove(game.sLock.c_str());
             std::unique_ptr<OtherGame> pSecond(new OtherGame(game.sFolder, LockSystem::NFS));
             EXPECT_EQ(SingleInstance::ACQUIRED, pSecond->result());
             return pSecond;
         },
         nullptr},
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.pszCase);
        GameFolder game;
        OtherGame first(game.sFolder, c.eSystem);
        ASSERT_EQ(SingleInstance::ACQUIRED, first.result());
        std::unique_ptr<OtherGame> pSecond = c.change(game);
        const std::string sWhy =
            c.pszWhy ? "the folder " + std::string(game.sFolder.c_str()) + c.pszWhy
                     : "another game took the folder " + std::string(game.sFolder.c_str()) +
                           ": it holds " + game.sLock + ", made after this game's was deleted";
        EXPECT_EQ(sWhy, first.whyNotHeld());
        pSecond.reset();
        EXPECT_EQ(sWhy, first.whyNotHeld()) << "for the rest of the run";
        if (c.pszWhy && std::filesystem::exists(game.tmp.at("data")))
        {
            EXPECT_TRUE(std::filesystem::is_empty(game.tmp.at("data")))
                << "nothing made in the folder now at the path";
        }
    }
}

} // namespace
