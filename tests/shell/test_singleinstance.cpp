// The lock on the game's folder: one game takes it, a second start on the folder is told it is
// held whatever its window class, and still is once the lock file is deleted; a folder that
// cannot be opened keeps the game from starting with the reason, and so does a lock file the
// system will not lock or that is replaced again and again; an odd file in the lock file's place
// (a hard link included) is set aside without being followed or written through. Every game
// excludes every other whichever lock it could take: on a file system that refuses a folder lock
// now and then or always, and on one whose locks are record locks (NFS), with the lock file
// deleted under a running game or not made at its start; a game whose folder was moved, deleted,
// or visited by another game (its lock file replaced, or naming another process) holds it no
// more, and a change of the owner, mode, times or names of a lock file it could not make is no
// such visit. Writing the process id is made again when a signal interrupts it. The look on the
// frame's thread reads the lock file through the cache and reaches the device only to decide; a
// read past the cache that the file system refuses is made plainly, and one whose descriptor
// cannot be put back is a failed look. An id among blanks and line ends is an id; with every
// place for a copy of an odd lock file taken, room is made where a copy holds nothing to keep.
#include "shell/singleinstance.h"

#include "rir2/tests/tempfolder.h"
#include "rir2/uninterrupted.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <grp.h>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{

// How the file system answers a lock: what a fault or a network file system makes of flock.
enum class LockSystem
{
    LOCAL,              // as the system does
    FOLDER_FAILS_ONCE,  // the next folder lock fails with ENOLCK, then as the system does
    NO_FOLDER_LOCKS,    // every folder lock fails with ENOLCK; files lock as the system does
    NFS,                // a folder lock fails with EBADF (a write lock on what is not open for
                        // writing); a file's is a record lock (fcntl) over the whole file, which
                        // the process loses when it closes any descriptor of that file
    MIRROR,             // every lock is had: a second path to the folder whose locks are its own
                        // (a FUSE mirror such as bindfs), so nobody else's lock is seen
    FILE_LOCKS_REFUSED, // folders lock as the system does; a file's lock fails with ENOLCK
    LOCK_FILE_REPLACED  // as the system does, but right after each file lock somebody replaces
                        // the file at its path with another
};

LockSystem g_eLockSystem = LockSystem::LOCAL;

// How many more ftruncate calls a signal interrupts (EINTR) before they reach the system.
int g_nTruncatesInterrupted = 0;

// While a file of this path exists, every ftruncate fails as on a full disk (ENOSPC): writing the
// process id then fails, in the test and in the games it starts ("" for none).
std::string g_sDiskFullWhile;

// Whether the next move of a lock file aside finds it gone: somebody deletes it just before.
bool g_bLockFileGoesWhileMoved = false;

// How many reads past the cache (preads on a descriptor in O_DIRECT mode) were made so far, and
// the errno every such read fails with (0: they reach the system), as a file system that takes
// O_DIRECT on a descriptor but refuses the read itself.
int g_nDirectReads = 0;
int g_nDirectReadError = 0;

// How many more changes of a descriptor's flags that take O_DIRECT off fail (EINVAL).
int g_nDirectModeKept = 0;

bool isDirectMode(int nFd)
{
    const long nFlags = syscall(SYS_fcntl, nFd, F_GETFL);
    return nFlags != -1 && (nFlags & O_DIRECT) != 0;
}

// Puts a fresh file in the place of the file open on nFd, as a program that keeps replacing it
// would.
void replaceFileOf(int nFd)
{
    char acPath[4096];
    const std::string sLink = "/proc/self/fd/" + std::to_string(nFd);
    const ssize_t nLength = readlink(sLink.c_str(), acPath, sizeof(acPath) - 1);
    if (nLength <= 0)
        return;
    const std::string sPath(acPath, (size_t)nLength);
    const std::string sNew = sPath + ".new";
    const int nNew = open(sNew.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (nNew >= 0)
        close(nNew);
    std::rename(sNew.c_str(), sPath.c_str());
}

} // namespace

// Every flock of the test program comes here before the C library's.
extern "C" int flock(int nFd, int nOperation) noexcept
{
    struct stat info;
    const bool bFolder = fstat(nFd, &info) == 0 && S_ISDIR(info.st_mode);
    switch (g_eLockSystem)
    {
    case LockSystem::LOCAL:
        break;
    case LockSystem::FOLDER_FAILS_ONCE:
    case LockSystem::NO_FOLDER_LOCKS:
        if (!bFolder)
            break;
        if (g_eLockSystem == LockSystem::FOLDER_FAILS_ONCE)
            g_eLockSystem = LockSystem::LOCAL;
        errno = ENOLCK;
        return -1;
    case LockSystem::NFS:
    {
        if (bFolder)
        {
            errno = EBADF;
            return -1;
        }
        struct flock lock = {};
        lock.l_type = (nOperation & LOCK_UN) ? F_UNLCK : (nOperation & LOCK_EX) ? F_WRLCK : F_RDLCK;
        lock.l_whence = SEEK_SET;
        const int nResult = fcntl(nFd, (nOperation & LOCK_NB) ? F_SETLK : F_SETLKW, &lock);
        if (nResult != 0 && (errno == EACCES || errno == EAGAIN))
            errno = EWOULDBLOCK;
        return nResult;
    }
    case LockSystem::MIRROR:
        return 0;
    case LockSystem::FILE_LOCKS_REFUSED:
        if (bFolder)
            break;
        errno = ENOLCK;
        return -1;
    case LockSystem::LOCK_FILE_REPLACED:
        if (bFolder)
            break;
        const int nResult = (int)syscall(SYS_flock, nFd, nOperation);
        replaceFileOf(nFd);
        return nResult;
    }
    return (int)syscall(SYS_flock, nFd, nOperation);
}

// Every ftruncate of the test program comes here before the C library's: the first
// g_nTruncatesInterrupted are interrupted by a signal.
extern "C" int ftruncate(int nFd, off_t nLength) noexcept
{
    if (g_nTruncatesInterrupted > 0)
    {
        --g_nTruncatesInterrupted;
        errno = EINTR;
        return -1;
    }
    if (!g_sDiskFullWhile.empty() && access(g_sDiskFullWhile.c_str(), F_OK) == 0)
    {
        errno = ENOSPC;
        return -1;
    }
    return (int)syscall(SYS_ftruncate, nFd, nLength);
}

// Every renameat2 of the test program comes here before the C library's: with
// g_bLockFileGoesWhileMoved, a lock file moved aside is deleted first (once).
extern "C" int renameat2(int nFromFolder, const char* pszFrom, int nToFolder, const char* pszTo,
                         unsigned int nFlags) noexcept
{
    const std::string sFrom = pszFrom ? pszFrom : "";
    const std::string sLockName = "/dbd.lock";
    if (g_bLockFileGoesWhileMoved && sFrom.size() > sLockName.size() &&
        sFrom.compare(sFrom.size() - sLockName.size(), sLockName.size(), sLockName) == 0)
    {
        g_bLockFileGoesWhileMoved = false;
        unlinkat(nFromFolder, pszFrom, 0);
    }
    return (int)syscall(SYS_renameat2, nFromFolder, pszFrom, nToFolder, pszTo, nFlags);
}

// Every pread of the test program comes here before the C library's: reads past the cache are
// counted, and fail with g_nDirectReadError when it is set.
extern "C" ssize_t pread(int nFd, void* pBuffer, size_t nSize, off_t nOffset)
{
    if (isDirectMode(nFd))
    {
        ++g_nDirectReads;
        if (g_nDirectReadError != 0)
        {
            errno = g_nDirectReadError;
            return -1;
        }
    }
    return (ssize_t)syscall(SYS_pread64, nFd, pBuffer, nSize, nOffset);
}

// Every fcntl of the test program comes here before the C library's: with g_nDirectModeKept, a
// descriptor's flags cannot be put back from O_DIRECT mode.
extern "C" int fcntl(int nFd, int nCommand, ...)
{
    va_list args;
    va_start(args, nCommand);
    const unsigned long nArgument = va_arg(args, unsigned long);
    va_end(args);
    if (nCommand == F_SETFL && g_nDirectModeKept > 0 && (nArgument & O_DIRECT) == 0 &&
        isDirectMode(nFd))
    {
        --g_nDirectModeKept;
        errno = EINVAL;
        return -1;
    }
    return (int)syscall(SYS_fcntl, nFd, nCommand, nArgument);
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

TEST(SingleInstance, OddFileInTheLockFilesPlaceIsSetAsideAndNeverFollowedOrWrittenThrough)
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
        // A second name of somebody's file (the settings file, say): writing the process id
        // through it would empty that file.
        {"hard link", "a hard link",
         [](const std::string& sPath, const std::string& sTarget)
         { ASSERT_EQ(0, link(sTarget.c_str(), sPath.c_str())); }},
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
        EXPECT_EQ(1u, (unsigned)st.st_nlink) << "a file of its own";
        EXPECT_EQ(std::to_string(getpid()) + "\n", TempFolder::readFile(sLock));
        EXPECT_EQ(0, lstat((sLock + ".bad").c_str(), &st)) << "the odd file kept for a look";
        EXPECT_EQ("untouched", TempFolder::readFile(sTarget));
    }
}

// Every place for a copy of the lock file taken by a copy that may hold somebody's data (a file
// of one name holding text); in the lock file's place sOdd: "folder", a folder with a file in
// it, or "text", a file holding text.
void takeEveryPlaceForACopy(const TempFolder& tmp, const std::string& sLock, const char* pszOdd)
{
    const std::string sName = sLock.substr(tmp.path().size() + 1); // within the folder
    for (int i = 0; i <= 4; ++i)
        tmp.writeFile(sName + (i == 0 ? ".bad" : ".bad." + std::to_string(i)),
                      "the player's notes " + std::to_string(i));
    if (std::string(pszOdd) == "folder")
    {
        tmp.makeFolder(sName);
        tmp.writeFile(sName + "/inside", "kept");
    }
    else
        tmp.writeFile(sName, "the player's notes");
}

// An odd file that cannot be set aside (every place for a copy taken by one that may hold
// somebody's data, and it holds some too) costs only the raise: the folder is locked all the
// same, and the report says what is missing.
TEST(SingleInstance, LockFileThatCannotBeMadeStillLocksTheFolder)
{
    TempFolder tmp;
    const RIR::String sFolder = folderOf(tmp);
    const std::string sLock = SingleInstance::lockFilePath(sFolder).c_str();
    takeEveryPlaceForACopy(tmp, sLock, "folder");
    SingleInstance first;
    ASSERT_EQ(SingleInstance::ACQUIRED, first.acquire(sFolder));
    EXPECT_EQ(sLock + " is a folder and cannot be kept aside: every place for a copy is taken (" +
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
    // nAccount: the user id the game acts as (0: the test's own).
    OtherGame(const RIR::String& sFolder, LockSystem eSystem, uid_t nAccount = 0)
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
            serve(sFolder, eSystem, nAccount, anToChild[0], anFromChild[1]);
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
    // Its look on the frame's thread (its first watchHold, which looks at once); how many reads
    // past the cache it made.
    int lookOnTheFrame()
    {
        if (write(m_nToChild, "f", 1) != 1)
            return -1;
        return std::stoi(readLine());
    }

private:
    [[noreturn]] static void serve(const RIR::String& sFolder, LockSystem eSystem, uid_t nAccount,
                                   int nIn, int nOut)
    {
        g_eLockSystem = eSystem;
        if (nAccount != 0 &&
            (setgroups(0, nullptr) != 0 || setresgid(nAccount, nAccount, nAccount) != 0 ||
             setresuid(nAccount, nAccount, nAccount) != 0))
            _exit(1);
        SingleInstance game;
        const std::string sResult = std::to_string((int)game.acquire(sFolder)) + "\n";
        ssize_t nWritten = write(nOut, sResult.data(), sResult.size());
        char c = 0;
        while (nWritten > 0 && read(nIn, &c, 1) == 1)
        {
            RIR::String sWhy;
            std::string sAnswer;
            if (c == 'f')
            {
                const int nBefore = g_nDirectReads;
                SingleInstance::watchHold();
                sAnswer = std::to_string(g_nDirectReads - nBefore);
            }
            else
                sAnswer = game.checkHold(&sWhy) ? std::string("held") : std::string(sWhy.c_str());
            sAnswer += "\n";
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

// Something in the lock file's place that cannot be kept aside: a file holding text, no process
// id, with every place for a copy taken by one that may hold somebody's data. A game that starts
// then cannot make its lock file.
void blockLockFile(GameFolder& game)
{
    takeEveryPlaceForACopy(game.tmp, game.sLock, "text");
}

// A lock file the system will not lock, or one that somebody replaces again and again while it
// is being locked, keeps the game from starting even where the folder locks (a game that could
// lock only the file would not see it), and the report says which: a file replaced again and
// again is not a game that already runs.
TEST(SingleInstance, LockFileThatCannotBeLockedKeepsTheGameFromStartingAndSaysWhy)
{
    const struct
    {
        const char* pszCase;
        LockSystem eSystem;
        const char* pszWhy; // after "can't lock <lock file>"
    } aCases[] = {
        {"the system refuses the lock", LockSystem::FILE_LOCKS_REFUSED, " (No locks available)"},
        {"replaced after every lock", LockSystem::LOCK_FILE_REPLACED,
         ": it is replaced again and again"},
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.pszCase);
        GameFolder game;
        g_eLockSystem = c.eSystem;
        SingleInstance instance;
        const SingleInstance::Result eResult = instance.acquire(game.sFolder);
        g_eLockSystem = LockSystem::LOCAL;
        EXPECT_EQ(SingleInstance::FAILED, eResult);
        EXPECT_EQ("no lock on the game's folder: can't lock " + game.sLock + c.pszWhy,
                  instance.getReport().c_str());
        // It let go of the folder: the next start has it.
        SingleInstance next;
        EXPECT_EQ(SingleInstance::ACQUIRED, next.acquire(game.sFolder));
    }
}

// Writing the process id is made again when a signal interrupts it, a bounded number of times: a
// few interruptions cost nothing; interruptions that never end cost only the raise, and the id
// that the file still holds (an earlier run's) does not make the game think that another was
// there.
TEST(SingleInstance, AnInterruptedWriteOfTheProcessIdIsMadeAgain)
{
    const struct
    {
        const char* pszCase;
        int nInterruptions;
        bool bWritten;
    } aCases[] = {
        {"interrupted 3 times", 3, true},
        {"interrupted for ever", 1000, false},
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.pszCase);
        GameFolder game;
        game.tmp.writeFile("data/dbd.lock", "999999\n");
        g_nTruncatesInterrupted = c.nInterruptions;
        SingleInstance instance;
        const SingleInstance::Result eResult = instance.acquire(game.sFolder);
        const int nLeft = g_nTruncatesInterrupted;
        g_nTruncatesInterrupted = 0;
        ASSERT_EQ(SingleInstance::ACQUIRED, eResult);
        if (c.bWritten)
        {
            EXPECT_EQ(0, nLeft);
            EXPECT_STREQ("", instance.getReport().c_str());
            EXPECT_EQ(std::to_string(getpid()) + "\n", TempFolder::readFile(game.sLock));
        }
        else
        {
            EXPECT_EQ(c.nInterruptions - RIR::UNINTERRUPTED_CALL_TRIES, nLeft) << "tries in all";
            EXPECT_EQ("can't write " + game.sLock +
                          " (Interrupted system call); until this game's id is in it, a second "
                          "start cannot bring this game to the front and another game on the "
                          "folder by another path may go unseen",
                      instance.getReport().c_str());
            EXPECT_EQ("999999\n", TempFolder::readFile(game.sLock));
        }
        RIR::String sWhy;
        EXPECT_TRUE(instance.checkHold(&sWhy)) << sWhy.c_str();
        // The next look writes the id that could not be written, once the signals are gone.
        EXPECT_EQ(std::to_string(getpid()) + "\n", TempFolder::readFile(game.sLock));
    }
}

// An odd file in the lock file's place that is deleted by somebody while it is being set aside
// leaves nothing to keep: a fresh lock file is made all the same, and nothing is reported.
TEST(SingleInstance, OddFileThatGoesWhileItIsSetAsideLeavesAFreshLockFile)
{
    GameFolder game;
    ASSERT_EQ(0, mkfifo(game.sLock.c_str(), 0600));
    g_bLockFileGoesWhileMoved = true;
    SingleInstance instance;
    const SingleInstance::Result eResult = instance.acquire(game.sFolder);
    const bool bMoved = !g_bLockFileGoesWhileMoved;
    g_bLockFileGoesWhileMoved = false;
    ASSERT_TRUE(bMoved) << "the lock file was never moved aside";
    EXPECT_EQ(SingleInstance::ACQUIRED, eResult);
    EXPECT_STREQ("", instance.getReport().c_str());
    EXPECT_EQ(std::to_string(getpid()) + "\n", TempFolder::readFile(game.sLock));
    EXPECT_FALSE(std::filesystem::exists(game.sLock + ".bad"));
}

// What happens to the lock file while the first game runs.
enum class LockFileTrouble
{
    NONE,
    DELETED,  // deleted under the first, which then looks at its hold
    NOT_MADE, // it could not be made at the first's start (something in its place that could
              // not be kept aside); the first then looks, with nothing in the way any more
    LINKED    // given a second name while the first runs (a copy of the folder made with hard
              // links): the file a second start finds is a hard link, held by the first
};

// Whichever lock each could take, a second start finds the running game: a start whose folder
// lock fails once, a game that could lock only its lock file against one that locks the folder,
// record locks (NFS) where writing the process id must not drop the lock, a lock file deleted
// under the running game, which makes it again when it next looks (once a second while it runs),
// and one it could not make at its start, which it makes at its next look. A lock file given a
// second name while the first runs is still the first's: a second start that finds it (a hard
// link) gives up and sets nothing aside.
TEST(SingleInstance, EveryGameExcludesEveryOtherWhicheverLockItTook)
{
    const struct
    {
        const char* pszCase;
        LockSystem eFirst;
        LockSystem eSecond;
        LockFileTrouble eTrouble;
    } aCases[] = {
        {"folder locked; a start whose folder lock fails", LockSystem::LOCAL,
         LockSystem::FOLDER_FAILS_ONCE, LockFileTrouble::NONE},
        {"only the lock file locked; a start that locks the folder", LockSystem::NO_FOLDER_LOCKS,
         LockSystem::LOCAL, LockFileTrouble::NONE},
        {"record locks (NFS)", LockSystem::NFS, LockSystem::NFS, LockFileTrouble::NONE},
        {"folder locked, lock file deleted", LockSystem::LOCAL, LockSystem::LOCAL,
         LockFileTrouble::DELETED},
        {"folder locked, lock file deleted; a start whose folder lock fails", LockSystem::LOCAL,
         LockSystem::FOLDER_FAILS_ONCE, LockFileTrouble::DELETED},
        {"only lock files, one deleted", LockSystem::NO_FOLDER_LOCKS, LockSystem::NO_FOLDER_LOCKS,
         LockFileTrouble::DELETED},
        {"record locks (NFS), the lock file deleted", LockSystem::NFS, LockSystem::NFS,
         LockFileTrouble::DELETED},
        {"folder locked, lock file not made at the start; a start whose folder lock fails",
         LockSystem::LOCAL, LockSystem::FOLDER_FAILS_ONCE, LockFileTrouble::NOT_MADE},
        {"folder locked, lock file given a second name; a start whose folder lock fails",
         LockSystem::LOCAL, LockSystem::FOLDER_FAILS_ONCE, LockFileTrouble::LINKED},
        {"record locks (NFS), the lock file given a second name", LockSystem::NFS, LockSystem::NFS,
         LockFileTrouble::LINKED},
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.pszCase);
        GameFolder game;
        if (c.eTrouble == LockFileTrouble::NOT_MADE)
            blockLockFile(game);
        OtherGame first(game.sFolder, c.eFirst);
        ASSERT_EQ(SingleInstance::ACQUIRED, first.result());
        if (c.eTrouble == LockFileTrouble::LINKED)
        {
            ASSERT_EQ(0, link(game.sLock.c_str(), game.tmp.at("copy of dbd.lock").c_str()));
        }
        else if (c.eTrouble != LockFileTrouble::NONE)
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
        if (c.eTrouble == LockFileTrouble::LINKED)
        {
            EXPECT_FALSE(std::filesystem::exists(game.sLock + ".bad")) << "the held file set aside";
        }
    }
}

// The text with every "{key}" replaced by its value.
std::string filledIn(std::string sText, const std::map<std::string, std::string>& values)
{
    for (const auto& value : values)
    {
        const std::string sKey = "{" + value.first + "}";
        for (size_t nAt = sText.find(sKey); nAt != std::string::npos; nAt = sText.find(sKey, nAt))
        {
            sText.replace(nAt, sKey.size(), value.second);
            nAt += value.second.size();
        }
    }
    return sText;
}

// A game whose folder is no longer its own holds it no more, for the rest of the run, and makes
// nothing at the path, nor writes anything into what stands there: the folder moved away (a fresh
// one at its path or none) or deleted; or another game has been in it, as the lock file tells:
// where only lock files lock, a second start that made the lock file while it was deleted, before
// the first looked, and that may even have ended by then; a second game on a second path whose
// locks are its own (a FUSE mirror), which wrote its id into the same lock file and saves on; the
// lock file replaced, by a hard link to somebody's file say, or emptied. A game that could not
// make its lock file at its start and finds one made by another game (a start whose folder lock
// failed, in and out before the look, or a game through a mirror) holds the folder no more
// either: the file is the other game's.
TEST(SingleInstance, AGameWhoseFolderIsNoLongerItsOwnHoldsItNoMore)
{
    // What happens to the folder; a game it starts runs until the first has looked.
    typedef std::unique_ptr<OtherGame> (*Change)(const GameFolder& game);
    const struct
    {
        const char* pszCase;
        LockSystem eSystem;
        bool bLockFileNotMade; // the first cannot make its lock file at its start
        Change change;
        const char* pszWhy; // {folder}, {lock} and {pid}, the second game's id, filled in
    } aCases[] = {
        {"moved, a fresh folder at its path", LockSystem::LOCAL, false,
         [](const GameFolder& game)
         {
             std::filesystem::rename(game.tmp.at("data"), game.tmp.at("moved"));
             game.tmp.makeFolder("data");
             return std::unique_ptr<OtherGame>();
         },
         "the folder {folder} was moved or deleted while the game ran"},
        {"moved away", LockSystem::LOCAL, false,
         [](const GameFolder& game)
         {
             std::filesystem::rename(game.tmp.at("data"), game.tmp.at("moved"));
             return std::unique_ptr<OtherGame>();
         },
         "the folder {folder} was moved or deleted while the game ran"},
        {"deleted", LockSystem::NO_FOLDER_LOCKS, false,
         [](const GameFolder& game)
         {
             std::filesystem::remove_all(game.tmp.at("data"));
             return std::unique_ptr<OtherGame>();
         },
         "the folder {folder} was moved or deleted while the game ran"},
        {"record locks (NFS), lock file deleted, taken by a second start", LockSystem::NFS, false,
         [](const GameFolder& game)
         {
             std::remove(game.sLock.c_str());
             std::unique_ptr<OtherGame> pSecond(new OtherGame(game.sFolder, LockSystem::NFS));
             EXPECT_EQ(SingleInstance::ACQUIRED, pSecond->result());
             return pSecond;
         },
         "another game has been in the folder {folder}: {lock} was replaced while this game ran"},
        {"only lock files, lock file deleted, a second start in and out before the look",
         LockSystem::NO_FOLDER_LOCKS, false,
         [](const GameFolder& game)
         {
             std::remove(game.sLock.c_str());
             {
                 OtherGame second(game.sFolder, LockSystem::NO_FOLDER_LOCKS);
                 EXPECT_EQ(SingleInstance::ACQUIRED, second.result());
             }
             return std::unique_ptr<OtherGame>();
         },
         "another game has been in the folder {folder}: {lock} was replaced while this game ran"},
        {"a second game through a mirror whose locks are its own", LockSystem::LOCAL, false,
         [](const GameFolder& game)
         {
             std::unique_ptr<OtherGame> pSecond(new OtherGame(game.sFolder, LockSystem::MIRROR));
             EXPECT_EQ(SingleInstance::ACQUIRED, pSecond->result());
             return pSecond;
         },
         "another game has been in the folder {folder}: {lock} names process {pid}, not this game"},
        {"a hard link to somebody's file in the lock file's place", LockSystem::LOCAL, false,
         [](const GameFolder& game)
         {
             std::remove(game.sLock.c_str());
             EXPECT_EQ(0, link(game.tmp.at("somebody's file").c_str(), game.sLock.c_str()));
             return std::unique_ptr<OtherGame>();
         },
         "another game has been in the folder {folder}: {lock} was replaced while this game ran"},
        {"the lock file emptied", LockSystem::LOCAL, false,
         [](const GameFolder& game)
         {
             EXPECT_EQ(0, truncate(game.sLock.c_str(), 0));
             return std::unique_ptr<OtherGame>();
         },
         "another game has been in the folder {folder}: {lock} no longer names this game"},
        {"no lock file made at the start; a start whose folder lock fails, in and out before "
         "the look",
         LockSystem::LOCAL, true,
         [](const GameFolder& game)
         {
             std::remove(game.sLock.c_str());
             {
                 OtherGame second(game.sFolder, LockSystem::FOLDER_FAILS_ONCE);
                 EXPECT_EQ(SingleInstance::ACQUIRED, second.result());
             }
             return std::unique_ptr<OtherGame>();
         },
         "another game has been in the folder {folder}: it made or wrote {lock} while this game "
         "could not make it"},
        {"no lock file made at the start; a second game through a mirror", LockSystem::LOCAL, true,
         [](const GameFolder& game)
         {
             std::remove(game.sLock.c_str());
             std::unique_ptr<OtherGame> pSecond(new OtherGame(game.sFolder, LockSystem::MIRROR));
             EXPECT_EQ(SingleInstance::ACQUIRED, pSecond->result());
             return pSecond;
         },
         "another game has been in the folder {folder}: it made or wrote {lock} while this game "
         "could not make it"},
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.pszCase);
        GameFolder game;
        const std::string sSomebodys = game.tmp.writeFile("somebody's file", "untouched");
        if (c.bLockFileNotMade)
            blockLockFile(game);
        OtherGame first(game.sFolder, c.eSystem);
        ASSERT_EQ(SingleInstance::ACQUIRED, first.result());
        std::unique_ptr<OtherGame> pSecond = c.change(game);
        const std::string sWhy =
            filledIn(c.pszWhy, {{"folder", game.sFolder.c_str()},
                                {"lock", game.sLock},
                                {"pid", pSecond ? std::to_string(pSecond->pid()) : ""}});
        EXPECT_EQ(sWhy, first.whyNotHeld());
        if (pSecond)
        {
            EXPECT_EQ("", pSecond->whyNotHeld()) << "the later game saves on";
        }
        pSecond.reset();
        EXPECT_EQ(sWhy, first.whyNotHeld()) << "for the rest of the run";
        EXPECT_EQ("untouched", TempFolder::readFile(sSomebodys));
        if (std::filesystem::is_regular_file(game.sLock))
        {
            EXPECT_NE(std::to_string(first.pid()) + "\n", TempFolder::readFile(game.sLock))
                << "the first wrote into the other game's lock file";
        }
        if (std::string(c.pszWhy).find("was moved") != std::string::npos &&
            std::filesystem::exists(game.tmp.at("data")))
        {
            EXPECT_TRUE(std::filesystem::is_empty(game.tmp.at("data")))
                << "nothing made in the folder now at the path";
        }
    }
}

// Two games on one folder through two paths whose locks are their own (a FUSE mirror), where
// writing the process id fails at first (a full disk): a game whose id is not in the lock file
// writes it again at each look, as long as the file holds what it held when its write failed;
// the first id written makes its game the holder, and the other game, finding it, holds the
// folder no more. Exactly one of the two saves on, whichever order they look in.
TEST(SingleInstance, AGameWhoseIdCouldNotBeWrittenWritesItOnceItCanAndSeesAnotherGamesId)
{
    const struct
    {
        const char* pszCase;
        bool bSecondStartsOnAFullDisk;
        bool bFirstLooksFirst;
        bool bFirstHolds;
    } aCases[] = {
        {"both start on a full disk; the first looks first once there is room", true, true, true},
        {"both start on a full disk; the second looks first once there is room", true, false,
         false},
        {"the first starts on a full disk; the second writes its id at its start", false, true,
         false},
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.pszCase);
        GameFolder game;
        const std::string sFull = game.tmp.writeFile("the disk is full", "");
        g_sDiskFullWhile = sFull;
        OtherGame first(game.sFolder, LockSystem::LOCAL);
        if (!c.bSecondStartsOnAFullDisk)
            std::remove(sFull.c_str());
        OtherGame second(game.sFolder, LockSystem::MIRROR);
        g_sDiskFullWhile.clear();
        ASSERT_EQ(SingleInstance::ACQUIRED, first.result());
        ASSERT_EQ(SingleInstance::ACQUIRED, second.result());
        std::remove(sFull.c_str());
        OtherGame& early = c.bFirstLooksFirst ? first : second;
        OtherGame& late = c.bFirstLooksFirst ? second : first;
        OtherGame& holder = c.bFirstHolds ? first : second;
        OtherGame& other = c.bFirstHolds ? second : first;
        const std::string sLookEarly = early.whyNotHeld();
        const std::string sLookLate = late.whyNotHeld();
        EXPECT_EQ("", holder.whyNotHeld()) << sLookEarly << " / " << sLookLate;
        EXPECT_EQ("another game has been in the folder " + std::string(game.sFolder.c_str()) +
                      ": " + game.sLock + " names process " + std::to_string(holder.pid()) +
                      ", not this game",
                  other.whyNotHeld());
        EXPECT_EQ(std::to_string(holder.pid()) + "\n", TempFolder::readFile(game.sLock));
    }
}

// A lock file the game could not make at its start (root's, left by a run with sudo that kept
// HOME; the player's own, restored read-only) is another game's only once something is written
// into it or another file stands in its place: the player's own fix while the game runs (the
// file given to the player, made writable), a chmod to the mode it has, a backup that puts its
// last access back (touch -a) or a snapshot tool's hard link to it is no other game's visit,
// whether the game can read the file or not (its size and last write then stand for what it
// holds), for the look on the frame and the check before a save alike.
TEST(SingleInstance, ALockFileThatCouldNotBeMadeIsAnotherGamesOnlyOnceWrittenOrReplaced)
{
    // As root the game plays as another account and the file is root's; otherwise the file is
    // the player's own, read-only or unreadable.
    const bool bRoot = geteuid() == 0;
    const uid_t nPlayer = bRoot ? 65534 : geteuid();
    typedef void (*Change)(const GameFolder& game, uid_t nPlayer);
    const struct
    {
        const char* pszCase;
        Change change;
        bool bAnotherGame;
    } aChanges[] = {
        {"given to the player (chown)",
         [](const GameFolder& game, uid_t nPlayer)
         { EXPECT_EQ(0, chown(game.sLock.c_str(), nPlayer, (gid_t)-1)); },
         false},
        {"made writable (chmod a+w)",
         [](const GameFolder& game, uid_t)
         {
             struct stat st;
             ASSERT_EQ(0, stat(game.sLock.c_str(), &st));
             EXPECT_EQ(0, chmod(game.sLock.c_str(), (st.st_mode & 07777) | 0222));
         },
         false},
        {"chmod to the mode it has",
         [](const GameFolder& game, uid_t)
         {
             struct stat st;
             ASSERT_EQ(0, stat(game.sLock.c_str(), &st));
             EXPECT_EQ(0, chmod(game.sLock.c_str(), st.st_mode & 07777));
         },
         false},
        {"its last access put back (touch -a)",
         [](const GameFolder& game, uid_t)
         {
             const struct timespec aTimes[2] = {{978307200, 0}, {0, UTIME_OMIT}};
             EXPECT_EQ(0, utimensat(AT_FDCWD, game.sLock.c_str(), aTimes, AT_SYMLINK_NOFOLLOW));
         },
         false},
        {"a snapshot tool's hard link to it",
         [](const GameFolder& game, uid_t)
         { EXPECT_EQ(0, link(game.sLock.c_str(), game.tmp.at("snapshot of dbd.lock").c_str())); },
         false},
        // As long, so that its size does not tell.
        {"another game's id written into it",
         [](const GameFolder& game, uid_t)
         {
             struct stat st;
             ASSERT_EQ(0, stat(game.sLock.c_str(), &st));
             ASSERT_EQ(0, chmod(game.sLock.c_str(), 0600));
             game.tmp.writeFile("data/dbd.lock", "424242\n");
             EXPECT_EQ(0, chmod(game.sLock.c_str(), st.st_mode & 07777));
         },
         true},
        {"another file put in its place",
         [](const GameFolder& game, uid_t)
         {
             const std::string sNew = game.tmp.writeFile("data/new", "999999\n");
             EXPECT_EQ(0, std::rename(sNew.c_str(), game.sLock.c_str()));
         },
         true},
    };
    const struct
    {
        const char* pszCase;
        mode_t nMode;
    } aFiles[] = {
        {"a file the game can read", (mode_t)(bRoot ? 0644 : 0444)},
        {"a file the game cannot read", (mode_t)(bRoot ? 0600 : 0000)},
    };
    for (const auto& file : aFiles)
    {
        for (const auto& c : aChanges)
        {
            SCOPED_TRACE(std::string(file.pszCase) + ", " + c.pszCase);
            GameFolder game;
            ASSERT_EQ(0, chmod(game.tmp.path().c_str(), 0755));
            ASSERT_EQ(0, chmod(game.tmp.at("data").c_str(), 0755));
            game.tmp.writeFile("data/dbd.lock", "999999\n");
            ASSERT_EQ(0, chmod(game.sLock.c_str(), file.nMode));
            OtherGame first(game.sFolder, LockSystem::LOCAL, bRoot ? nPlayer : 0);
            if (first.result() == SingleInstance::FAILED)
                GTEST_SKIP() << "the account " << nPlayer << " cannot reach " << game.tmp.path();
            ASSERT_EQ(SingleInstance::ACQUIRED, first.result());
            c.change(game, nPlayer);
            first.lookOnTheFrame();
            EXPECT_EQ(c.bAnotherGame
                          ? "another game has been in the folder " +
                                std::string(game.sFolder.c_str()) + ": it made or wrote " +
                                game.sLock + " while this game could not make it"
                          : "",
                      first.whyNotHeld());
        }
    }
}

// A read past the cache that the file system refuses, whatever the reason (EINVAL where it takes
// no such read, EOPNOTSUPP on some files of others, a passing EIO), is made plainly: the game's
// own lock file is taken for one, nothing is set aside, the game starts where only lock files
// lock, and a game through a mirror that wrote its id there is still seen.
TEST(SingleInstance, AReadPastTheCacheThatIsRefusedIsMadePlainly)
{
    const struct
    {
        const char* pszCase;
        int nError;
        LockSystem eSystem;
    } aCases[] = {
        {"EOPNOTSUPP, the folder locked", EOPNOTSUPP, LockSystem::LOCAL},
        {"EOPNOTSUPP, only lock files lock", EOPNOTSUPP, LockSystem::NO_FOLDER_LOCKS},
        {"EIO, only lock files lock", EIO, LockSystem::NO_FOLDER_LOCKS},
        {"EINVAL, only lock files lock", EINVAL, LockSystem::NO_FOLDER_LOCKS},
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.pszCase);
        GameFolder game;
        g_nDirectReadError = c.nError;
        g_nDirectReads = 0;
        g_eLockSystem = c.eSystem;
        SingleInstance first;
        const SingleInstance::Result eResult = first.acquire(game.sFolder);
        g_eLockSystem = LockSystem::LOCAL;
        const int nTried = g_nDirectReads;
        EXPECT_EQ(SingleInstance::ACQUIRED, eResult) << first.getReport().c_str();
        EXPECT_GT(nTried, 0) << "no read past the cache was tried";
        EXPECT_EQ(std::string::npos, std::string(first.getReport().c_str()).find("dbd.lock.bad"))
            << first.getReport().c_str();
        EXPECT_FALSE(std::filesystem::exists(game.sLock + ".bad"));
        EXPECT_EQ(std::to_string(getpid()) + "\n", TempFolder::readFile(game.sLock));
        {
            OtherGame mirror(game.sFolder, LockSystem::MIRROR);
            ASSERT_EQ(SingleInstance::ACQUIRED, mirror.result());
            RIR::String sWhy;
            EXPECT_FALSE(first.checkHold(&sWhy));
            EXPECT_EQ("another game has been in the folder " + std::string(game.sFolder.c_str()) +
                          ": " + game.sLock + " names process " + std::to_string(mirror.pid()) +
                          ", not this game",
                      sWhy.c_str());
        }
        g_nDirectReadError = 0;
    }
}

// The look on the frame's thread, once a second, reads the lock file through the cache: while the
// file names the game it costs the frame no trip to the device. It reaches the device only where
// it decides: another game's id found there is read again past the cache before the folder is
// lost, and so is the file before this game's id, not written at the start, is written.
TEST(SingleInstance, TheLookOnTheFrameReachesTheDeviceOnlyToDecide)
{
    enum class Then
    {
        NOTHING,
        MIRROR_GAME, // a game through a mirror whose locks are its own writes its id there
        ROOM_AGAIN   // the first's id could not be written at its start (a full disk)
    };
    const struct
    {
        const char* pszCase;
        Then eThen;
        int nDirectReads;
        const char* pszWhy; // {folder}, {lock} and {pid}, the mirror game's id, filled in
    } aCases[] = {
        {"the file names the game", Then::NOTHING, 0, ""},
        {"a game through a mirror wrote its id", Then::MIRROR_GAME, 1,
         "another game has been in the folder {folder}: {lock} names process {pid}, not this "
         "game"},
        {"the game's id not written at its start", Then::ROOM_AGAIN, 1, ""},
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.pszCase);
        GameFolder game;
        if (c.eThen == Then::ROOM_AGAIN)
            g_sDiskFullWhile = game.tmp.writeFile("the disk is full", "");
        OtherGame first(game.sFolder, LockSystem::LOCAL);
        if (!g_sDiskFullWhile.empty())
            std::remove(g_sDiskFullWhile.c_str());
        g_sDiskFullWhile.clear();
        ASSERT_EQ(SingleInstance::ACQUIRED, first.result());
        std::unique_ptr<OtherGame> pMirror;
        if (c.eThen == Then::MIRROR_GAME)
        {
            pMirror.reset(new OtherGame(game.sFolder, LockSystem::MIRROR));
            ASSERT_EQ(SingleInstance::ACQUIRED, pMirror->result());
        }
        EXPECT_EQ(c.nDirectReads, first.lookOnTheFrame());
        EXPECT_EQ(filledIn(c.pszWhy, {{"folder", game.sFolder.c_str()},
                                      {"lock", game.sLock},
                                      {"pid", pMirror ? std::to_string(pMirror->pid()) : ""}}),
                  first.whyNotHeld());
        EXPECT_EQ(std::to_string((pMirror ? pMirror->pid() : first.pid())) + "\n",
                  TempFolder::readFile(game.sLock));
    }
}

// A read past the cache after which the descriptor cannot be put back in its plain mode is a
// failed read: nothing is decided or written on it (in that mode the write of the id fails), and
// the next look puts the descriptor back first, reads, and writes the id.
TEST(SingleInstance, AReadWhoseDescriptorCannotBePutBackIsAFailedLook)
{
    GameFolder game;
    g_nDirectModeKept = 1;
    SingleInstance instance;
    const SingleInstance::Result eResult = instance.acquire(game.sFolder);
    const int nLeft = g_nDirectModeKept;
    g_nDirectModeKept = 0;
    ASSERT_EQ(SingleInstance::ACQUIRED, eResult);
    ASSERT_EQ(0, nLeft) << "no read past the cache was made";
    EXPECT_EQ("can't read " + game.sLock +
                  " (Invalid argument); until this game's id is in it, a second start cannot "
                  "bring this game to the front and another game on the folder by another path "
                  "may go unseen",
              instance.getReport().c_str());
    EXPECT_EQ("", TempFolder::readFile(game.sLock));
    RIR::String sWhy;
    EXPECT_TRUE(instance.checkHold(&sWhy)) << sWhy.c_str();
    EXPECT_EQ(std::to_string(getpid()) + "\n", TempFolder::readFile(game.sLock));
    EXPECT_TRUE(instance.checkHold(&sWhy)) << sWhy.c_str();
}

// A lock file is taken by what it holds: a process id among blanks and line ends ("12345\r\n"
// saved by an editor, " 12345\n") is one, and the game writes its own over it; anything else is
// set aside, and the report says what it held.
TEST(SingleInstance, ALockFileIsTakenByWhatItHolds)
{
    const struct
    {
        const char* pszCase;
        std::string sText;
        const char* pszReport; // {lock} filled in; "" for a lock file taken as it is
    } aCases[] = {
        {"an id and a line end of two characters", "12345\r\n", ""},
        {"a blank before the id", " 12345\n", ""},
        {"tabs and blanks around it", "\t12345 \r\n", ""},
        {"nothing", "", ""},
        {"a letter among the digits", "12a45\n",
         "{lock} held no process id but \"12a45\\n\"; kept aside as {lock}.bad"},
        {"somebody's text", "Profile0=ann\nMarker=the player's\n",
         "{lock} held no process id but 33 bytes, starting with \"Profile0=ann\\nMar\"; kept aside "
         "as {lock}.bad"},
        {"bytes of a packed file", std::string("\x1f\x8b\x08\x00", 4),
         "{lock} held no process id but \"\\x1f\\x8b\\x08\\x00\"; kept aside as {lock}.bad"},
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.pszCase);
        GameFolder game;
        game.tmp.writeFile("data/dbd.lock", c.sText);
        SingleInstance instance;
        ASSERT_EQ(SingleInstance::ACQUIRED, instance.acquire(game.sFolder));
        EXPECT_EQ(filledIn(c.pszReport, {{"lock", game.sLock}}), instance.getReport().c_str());
        EXPECT_EQ(std::to_string(getpid()) + "\n", TempFolder::readFile(game.sLock));
        if (*c.pszReport == 0)
        {
            EXPECT_FALSE(std::filesystem::exists(game.sLock + ".bad"));
        }
        else
        {
            EXPECT_EQ(c.sText, TempFolder::readFile(game.sLock + ".bad"));
        }
    }
}

// What stands at each place for a copy of the lock file and of the settings file: "<fifo>",
// "<link>", "<gone>", or what the file holds.
std::map<std::string, std::string> copiesIn(const GameFolder& game)
{
    std::map<std::string, std::string> state;
    for (const char* pszName : {"dbd.lock", "dbdconfig.dat"})
    {
        for (int i = 0; i <= 4; ++i)
        {
            const std::string sName =
                std::string(pszName) + (i == 0 ? ".bad" : ".bad." + std::to_string(i));
            const std::string sPath = game.tmp.at("data/" + sName);
            struct stat st;
            state[sName] = lstat(sPath.c_str(), &st) != 0 ? "<gone>"
                           : S_ISLNK(st.st_mode)          ? "<link>"
                           : S_ISFIFO(st.st_mode)         ? "<fifo>"
                                                          : TempFolder::readFile(sPath);
        }
    }
    return state;
}

// Where only lock files lock, an odd lock file must go for the game to start. With every place
// for a copy taken, the oldest copy that holds nothing to keep (a file holding an id, a file of
// another name, a link) is deleted and the copies after it move on one place, in their order;
// where every copy may hold somebody's data, the odd thing itself is deleted when it holds
// nothing (a FIFO); only one that holds something too keeps the game from starting. The settings
// file's copies are never touched.
TEST(SingleInstance, EveryPlaceForACopyOfTheLockFileTakenStopsNoStartThatCanMakeRoom)
{
    const struct
    {
        const char* pszCase;
        const char* apszCopies[5]; // ".bad" to ".bad.4": "<fifo>", "<link>" (to somebody's
                                   // file), "<hard link>" (of it), or a file's text
        const char* pszOdd;        // in the lock file's place: "<fifo>" or a file's text
        const char* apszAfter[5];  // the copies then ("<gone>" for none)
        const char* pszReport;     // {lock}, {folder} filled in
    } aCases[] = {
        {"five copies of files the game made",
         {"1004\n", "1003\n", "1002\n", "1001\n", "1000\n"},
         "<fifo>",
         {"<fifo>", "1004\n", "1003\n", "1002\n", "1001\n"},
         "{lock} was a FIFO; kept aside as {lock}.bad ({lock}.bad.4, which held nothing to keep, "
         "was deleted to make room)"},
        {"a second name of somebody's file among copies to keep",
         {"notes 0", "notes 1", "<hard link>", "notes 3", "notes 4"},
         "abc",
         {"abc", "notes 0", "notes 1", "notes 3", "notes 4"},
         "{lock} held no process id but \"abc\"; kept aside as {lock}.bad ({lock}.bad.2, which "
         "held nothing to keep, was deleted to make room)"},
        {"a link among copies to keep",
         {"notes 0", "<link>", "notes 2", "notes 3", "notes 4"},
         "<fifo>",
         {"<fifo>", "notes 0", "notes 2", "notes 3", "notes 4"},
         "{lock} was a FIFO; kept aside as {lock}.bad ({lock}.bad.1, which held nothing to keep, "
         "was deleted to make room)"},
        {"every copy to keep; a FIFO in the place",
         {"notes 0", "notes 1", "notes 2", "notes 3", "notes 4"},
         "<fifo>",
         {"notes 0", "notes 1", "notes 2", "notes 3", "notes 4"},
         "{lock} was a FIFO, which holds nothing to keep; deleted: every place for a copy is "
         "taken ({lock}.bad to {lock}.bad.4)"},
        {"every copy to keep, and the file in the place",
         {"notes 0", "notes 1", "notes 2", "notes 3", "notes 4"},
         "abc",
         {"notes 0", "notes 1", "notes 2", "notes 3", "notes 4"},
         "no lock on the game's folder: can't lock {folder} (No locks available), {lock} holds no "
         "process id but \"abc\" and cannot be kept aside: every place for a copy is taken "
         "({lock}.bad to {lock}.bad.4)"},
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.pszCase);
        GameFolder game;
        const std::string sSomebodys = game.tmp.writeFile("somebody's file", "untouched");
        const auto make = [&](const std::string& sPath, const std::string& sWhat)
        {
            if (sWhat == "<fifo>")
                ASSERT_EQ(0, mkfifo(sPath.c_str(), 0600));
            else if (sWhat == "<link>")
                ASSERT_EQ(0, symlink(sSomebodys.c_str(), sPath.c_str()));
            else if (sWhat == "<hard link>")
                ASSERT_EQ(0, link(sSomebodys.c_str(), sPath.c_str()));
            else
                game.tmp.writeFile(sPath.substr(game.tmp.path().size() + 1), sWhat);
        };
        for (int i = 0; i <= 4; ++i)
        {
            const std::string sPlace = i == 0 ? ".bad" : ".bad." + std::to_string(i);
            make(game.sLock + sPlace, c.apszCopies[i]);
            game.tmp.writeFile("data/dbdconfig.dat" + sPlace, "settings " + std::to_string(i));
        }
        make(game.sLock, c.pszOdd);
        std::map<std::string, std::string> after = copiesIn(game);
        for (int i = 0; i <= 4; ++i)
            after[i == 0 ? "dbd.lock.bad" : "dbd.lock.bad." + std::to_string(i)] =
                std::string(c.apszAfter[i]) == "<hard link>" ? "untouched" : c.apszAfter[i];
        const bool bStarts = std::string(c.pszReport).find("no lock") != 0;
        g_eLockSystem = LockSystem::NO_FOLDER_LOCKS;
        SingleInstance instance;
        const SingleInstance::Result eResult = instance.acquire(game.sFolder);
        g_eLockSystem = LockSystem::LOCAL;
        EXPECT_EQ(bStarts ? SingleInstance::ACQUIRED : SingleInstance::FAILED, eResult);
        const std::string sReport =
            filledIn(c.pszReport, {{"lock", game.sLock}, {"folder", game.sFolder.c_str()}});
        EXPECT_EQ(bStarts ? sReport + "; the folder " + game.sFolder.c_str() +
                                " cannot be locked (No locks available); " + game.sLock +
                                " is locked instead"
                          : sReport,
                  instance.getReport().c_str());
        EXPECT_EQ(after, copiesIn(game));
        EXPECT_EQ("untouched", TempFolder::readFile(sSomebodys));
        // Read only as a file: a FIFO left there would hold the read.
        ASSERT_TRUE(std::filesystem::is_regular_file(game.sLock));
        EXPECT_EQ(bStarts ? std::to_string(getpid()) + "\n" : std::string(c.pszOdd),
                  TempFolder::readFile(game.sLock));
    }
}

} // namespace
