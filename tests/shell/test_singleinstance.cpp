// The lock on the game's folder: one game takes it, a second start on the folder is told it is
// held whatever its window class, and still is once the lock file is deleted; a folder that
// cannot be opened keeps the game from starting with the reason, and so does a lock file the
// system will not lock or that is replaced again and again; an odd file in the lock file's place
// (a hard link included) is set aside without being followed or written through. Every game
// excludes every other whichever lock it could take: on a file system that refuses a folder lock
// now and then or always, and on one whose locks are record locks (NFS), with the lock file
// deleted under a running game or not made at its start; a game whose folder was moved, deleted,
// or visited by another game (its lock file replaced, or naming another process) holds it no
// more. Writing the process id is made again when a signal interrupts it.
#include "shell/singleinstance.h"

#include "rir2/tests/tempfolder.h"
#include "rir2/uninterrupted.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <map>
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

// Something in the lock file's place that cannot be kept aside: a FIFO, with every place for a
// copy taken. A game that starts then cannot make its lock file.
void blockLockFile(GameFolder& game)
{
    ASSERT_EQ(0, mkfifo(game.sLock.c_str(), 0600));
    game.tmp.writeFile("data/dbd.lock.bad", "1");
    for (int i = 1; i <= 4; ++i)
        game.tmp.writeFile("data/dbd.lock.bad." + std::to_string(i), "1");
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

} // namespace
