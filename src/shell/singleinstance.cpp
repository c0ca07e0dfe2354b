#include "shell/singleinstance.h"

#include "shell/gamemain.h"

#include "app/log.h"
#include "app/userfile.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

// How often a lock file that is deleted or replaced between its open and its lock is opened
// again before the game gives up.
const int LOCK_FILE_TRIES = 8;

volatile sig_atomic_t s_bRaiseRequested = 0;

// The instance that holds the game's folder; null while none does.
SingleInstance* s_pHolder = nullptr;

void onRaiseSignal(int)
{
    s_bRaiseRequested = 1;
}

void installRaiseHandler()
{
    struct sigaction action;
    std::memset(&action, 0, sizeof(action));
    action.sa_handler = &onRaiseSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGUSR1, &action, nullptr);
}

// The process id written in the lock file open on nFd; 0 when it holds none, -1 when it cannot be
// read.
pid_t readOwner(int nFd)
{
    char acText[32] = {0};
    const ssize_t nRead =
        callUninterrupted([&] { return pread(nFd, acText, sizeof(acText) - 1, 0); });
    if (nRead < 0)
        return -1;
    const long nPid = std::strtol(acText, nullptr, 10);
    return nPid > 0 ? (pid_t)nPid : 0;
}

// The same, from the file at sPath: only for a lock file this process holds no lock on.
pid_t readOwner(const RIR::String& sPath)
{
    const int nFd = openUserFile(sPath.c_str(), O_RDONLY, 0, nullptr);
    if (nFd < 0)
        return -1;
    const pid_t nOwner = readOwner(nFd);
    close(nFd);
    return nOwner;
}

// The program a process runs ("" when it cannot be read).
std::string programOf(const char* pszProc)
{
    char acPath[4096];
    const ssize_t nLength = readlink(pszProc, acPath, sizeof(acPath) - 1);
    return nLength > 0 ? std::string(acPath, (size_t)nLength) : std::string();
}

// Whether the process runs this very program. The id in the lock file is the holder's only once
// it has written it: until then the file may still name a process of an earlier run, long gone,
// whose id now belongs to some other program, which the raise request would end.
bool runsThisProgram(pid_t nPid)
{
    const std::string sOwn = programOf("/proc/self/exe");
    const std::string sProc = "/proc/" + std::to_string((long)nPid) + "/exe";
    return !sOwn.empty() && programOf(sProc.c_str()) == sOwn;
}

// Asks the holder to come to the front.
void askToTheFront(pid_t nOwner)
{
    if (nOwner > 0 && nOwner != getpid() && runsThisProgram(nOwner))
        kill(nOwner, SIGUSR1);
}

bool isSameFile(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Whether the file open on nFd is still the one at sPath (a link there is not followed).
bool isAtItsPath(int nFd, const RIR::String& sPath)
{
    struct stat held, now;
    return fstat(nFd, &held) == 0 && held.st_nlink > 0 && lstat(sPath.c_str(), &now) == 0 &&
           isSameFile(held, now);
}

int lockNow(int nFd)
{
    return callUninterrupted([&] { return flock(nFd, LOCK_EX | LOCK_NB); });
}

} // namespace

SingleInstance::SingleInstance() : m_nFolderFd(-1), m_nLockFd(-1), m_nOwnerInFile(0) {}

SingleInstance::~SingleInstance()
{
    release();
}

RIR::String SingleInstance::lockFilePath(const RIR::String& sFolder)
{
    return sFolder + DBD_FILE_PREFIX ".lock";
}

SingleInstance::Result SingleInstance::acquire(const RIR::String& sFolder)
{
    release();
    m_sReport = "";
    m_sLost = "";
    m_nOwnerInFile = 0;
    const RIR::String sLockFile = lockFilePath(sFolder);
    const int nFolderFd = callUninterrupted(
        [&] { return open(sFolder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); });
    if (nFolderFd < 0)
    {
        m_sReport = RIR::String::format("no lock on the game's folder: can't open %s (%s)",
                                        sFolder.c_str(), std::strerror(errno));
        return FAILED;
    }
    // The folder first: a game that holds it is found without touching the lock file, which a
    // deletion may have taken away.
    const bool bFolderLocked = lockNow(nFolderFd) == 0;
    const int nFolderError = errno;
    if (!bFolderLocked && nFolderError == EWOULDBLOCK)
    {
        close(nFolderFd);
        askToTheFront(readOwner(sLockFile));
        return HELD_ELSEWHERE;
    }
    // Then the lock file, which every game holds, whatever it could do with the folder.
    LockProblem eProblem = LOCK_NOT_MADE;
    pid_t nOwner = 0;
    RIR::String sAside, sProblem;
    const int nLockFd = lockLockFile(sLockFile, false, &eProblem, &nOwner, &sAside, &sProblem);
    if (sAside.length() > 0)
        addReport(sAside);
    if (nLockFd < 0 && eProblem == LOCK_HELD)
    {
        close(nFolderFd);
        askToTheFront(nOwner);
        return HELD_ELSEWHERE;
    }
    if (nLockFd < 0 && (!bFolderLocked || eProblem != LOCK_NOT_MADE))
    {
        // A game that could lock only the folder would not see one that could lock only the file.
        close(nFolderFd);
        addReport(bFolderLocked
                      ? RIR::String("no lock on the game's folder: ") + sProblem
                      : RIR::String::format("no lock on the game's folder: can't lock %s (%s), ",
                                            sFolder.c_str(), std::strerror(nFolderError)) +
                            sProblem);
        return FAILED;
    }
    if (!bFolderLocked)
        addReport(RIR::String::format("the folder %s cannot be locked (%s); %s is locked instead",
                                      sFolder.c_str(), std::strerror(nFolderError),
                                      sLockFile.c_str()));
    m_sFolder = sFolder;
    m_nFolderFd = nFolderFd;
    m_nLockFd = nLockFd;
    s_pHolder = this;
    installRaiseHandler();
    if (m_nLockFd >= 0)
    {
        const RIR::String sNotWritten = writeOwner();
        if (sNotWritten.length() > 0)
            addReport(sNotWritten);
    }
    else // The folder's lock holds without it; a second start just cannot raise this one.
        addReport(sProblem + "; a second start cannot bring this game to the front");
    return ACQUIRED;
}

int SingleInstance::lockLockFile(const RIR::String& sPath, bool bFresh, LockProblem* peProblem,
                                 pid_t* pnOwner, RIR::String* psAside, RIR::String* psProblem)
{
    *pnOwner = 0;
    for (int nTry = 0; nTry < LOCK_FILE_TRIES; ++nTry)
    {
        const int nFd = openLockFile(sPath, bFresh, psAside, psProblem);
        if (nFd < 0)
        {
            *peProblem = bFresh && errno == EEXIST ? LOCK_OCCUPIED : LOCK_NOT_MADE;
            return -1;
        }
        if (lockNow(nFd) != 0)
        {
            const int nError = errno;
            *peProblem = nError == EWOULDBLOCK ? LOCK_HELD : LOCK_REFUSED;
            if (nError == EWOULDBLOCK)
                *pnOwner = readOwner(nFd);
            *psProblem =
                RIR::String::format("can't lock %s (%s)", sPath.c_str(), std::strerror(nError));
            close(nFd);
            return -1;
        }
        if (isAtItsPath(nFd, sPath))
            return nFd;
        // Deleted or replaced since it was opened: a lock on it excludes nobody.
        close(nFd);
    }
    *peProblem = LOCK_REPLACED;
    *psProblem =
        RIR::String::format("can't lock %s: it is replaced again and again", sPath.c_str());
    return -1;
}

int SingleInstance::openLockFile(const RIR::String& sPath, bool bFresh, RIR::String* psAside,
                                 RIR::String* psProblem)
{
    // Written in place (the process id), so never a file of another name too: O_RDWR refuses a
    // hard link as it refuses a FIFO.
    if (bFresh)
        return openUserFile(sPath.c_str(), O_RDWR | O_CREAT | O_EXCL, 0644, psProblem);
    int nFd = openUserFile(sPath.c_str(), O_RDWR | O_CREAT, 0644, psProblem);
    if (nFd >= 0 || !isOddUserFile(sPath.c_str(), O_RDWR))
        return nFd;
    // A link, a FIFO, a folder or a hard link where the lock file belongs: kept for a look, a
    // fresh one made in its place.
    const RIR::String sOdd = describeOddUserFile(sPath.c_str(), O_RDWR);
    if (!setAsideUserFile(sPath.c_str(), psProblem))
    {
        *psProblem = RIR::String::format("%s is %s and cannot be kept aside: %s", sPath.c_str(),
                                         sOdd.c_str(), psProblem->c_str());
        return -1;
    }
    const RIR::String sAside =
        RIR::String::format("%s was %s; kept aside as %s", sPath.c_str(), sOdd.c_str(),
                            getUserFileBadPath(sPath.c_str(), 0).c_str());
    *psAside = psAside->length() > 0 ? *psAside + "; " + sAside : sAside;
    return openUserFile(sPath.c_str(), O_RDWR | O_CREAT, 0644, psProblem);
}

RIR::String SingleInstance::writeOwner()
{
    char acPid[32];
    const int nLength = std::snprintf(acPid, sizeof(acPid), "%ld\n", (long)getpid());
    if (callUninterrupted([&] { return ftruncate(m_nLockFd, 0); }) == 0 &&
        callUninterrupted([&] { return pwrite(m_nLockFd, acPid, (size_t)nLength, 0); }) == nLength)
    {
        m_nOwnerInFile = getpid();
        return "";
    }
    const int nError = errno;
    // What the file holds instead is what the next looks must find there.
    m_nOwnerInFile = readOwner(m_nLockFd);
    return RIR::String::format("can't write %s (%s); a second start cannot bring this game to the "
                               "front",
                               lockFilePath(m_sFolder).c_str(), std::strerror(nError));
}

void SingleInstance::holdLockFile(int nFd, const char* pszHow)
{
    if (m_nLockFd >= 0)
        close(m_nLockFd);
    m_nLockFd = nFd;
    const RIR::String sNotWritten = writeOwner();
    logPrintf("W: %s%s%s%s\n", lockFilePath(m_sFolder).c_str(), pszHow,
              sNotWritten.length() > 0 ? "; " : "", sNotWritten.c_str());
}

void SingleInstance::addReport(const RIR::String& sLine)
{
    m_sReport = m_sReport.length() > 0 ? m_sReport + "; " + sLine : sLine;
}

void SingleInstance::lose(const RIR::String& sWhy)
{
    m_sLost = sWhy;
    logPrintf("W: ** %s; nothing more is saved in this run **\n", sWhy.c_str());
}

bool SingleInstance::checkHold(RIR::String* psWhy)
{
    RIR::String sIgnored;
    RIR::String& sWhy = psWhy ? *psWhy : sIgnored;
    if (m_nFolderFd < 0)
    {
        sWhy = "the game holds no folder";
        return false;
    }
    if (m_sLost.length() == 0)
    {
        // The folder: the path must still lead to the one locked. A path that cannot be looked
        // at for another reason is left to the save, which then fails on its own.
        struct stat held, now;
        if (fstat(m_nFolderFd, &held) == 0 &&
            (stat(m_sFolder.c_str(), &now) == 0 ? !isSameFile(held, now)
                                                : errno == ENOENT || errno == ENOTDIR))
            lose(RIR::String::format("the folder %s was moved or deleted while the game ran",
                                     m_sFolder.c_str()));
    }
    if (m_sLost.length() == 0)
        checkLockFile();
    if (m_sLost.length() > 0)
    {
        sWhy = m_sLost;
        return false;
    }
    return true;
}

void SingleInstance::checkLockFile()
{
    const RIR::String sLockFile = lockFilePath(m_sFolder);
    LockProblem eProblem = LOCK_NOT_MADE;
    pid_t nOwner = 0;
    RIR::String sAside, sProblem;
    if (m_nLockFd < 0)
    {
        // Not made at the start (a full disk, something in its place that could not be kept
        // aside): taken now, as a start takes it, so that a start that could not lock the folder
        // finds this game.
        const int nFd = lockLockFile(sLockFile, false, &eProblem, &nOwner, &sAside, &sProblem);
        if (sAside.length() > 0)
            logPrintf("W: %s\n", sAside.c_str());
        if (nFd >= 0)
            holdLockFile(nFd, ", not had at the start, made and locked");
        else if (eProblem == LOCK_HELD)
            lose(RIR::String::format("another game took the folder %s: it holds %s, which this "
                                     "game could not make at its start",
                                     m_sFolder.c_str(), sLockFile.c_str()));
        // Anything else is tried again at the next look.
        return;
    }
    // The file at the path, looked at without opening it: on NFS closing any descriptor of the
    // file would drop this process's lock on it.
    struct stat held, now;
    if (fstat(m_nLockFd, &held) != 0)
        return;
    if (lstat(sLockFile.c_str(), &now) != 0)
    {
        if (errno != ENOENT)
            return; // Cannot be looked at now: the next look tries again.
        // Deleted: made afresh and locked again, unless a second start got in first.
        const int nFd = lockLockFile(sLockFile, true, &eProblem, &nOwner, &sAside, &sProblem);
        if (nFd >= 0)
            holdLockFile(nFd, " was deleted; made and locked again");
        else if (eProblem == LOCK_HELD || eProblem == LOCK_OCCUPIED)
            lose(RIR::String::format("another game took the folder %s: it holds %s, made after "
                                     "this game's was deleted",
                                     m_sFolder.c_str(), sLockFile.c_str()));
        // Anything else (the system refuses for now, a full disk) is tried again at the next look.
        return;
    }
    if (!isSameFile(held, now))
    {
        lose(RIR::String::format("another game has been in the folder %s: %s was replaced while "
                                 "this game ran",
                                 m_sFolder.c_str(), sLockFile.c_str()));
        return;
    }
    // The file is the one locked: it must still name this game. A file that cannot be read now
    // tells nothing; one that could not be read after this game's write failed tells what it
    // holds from now on.
    nOwner = readOwner(m_nLockFd);
    if (nOwner >= 0 && m_nOwnerInFile < 0)
        m_nOwnerInFile = nOwner;
    if (nOwner < 0 || nOwner == m_nOwnerInFile)
        return;
    lose(nOwner > 0 ? RIR::String::format("another game has been in the folder %s: %s names "
                                          "process %ld, not this game",
                                          m_sFolder.c_str(), sLockFile.c_str(), (long)nOwner)
                    : RIR::String::format("another game has been in the folder %s: %s no "
                                          "longer names this game",
                                          m_sFolder.c_str(), sLockFile.c_str()));
}

void SingleInstance::release()
{
    if (s_pHolder == this)
        s_pHolder = nullptr;
    if (m_nLockFd >= 0)
    {
        close(m_nLockFd);
        m_nLockFd = -1;
    }
    if (m_nFolderFd >= 0)
    {
        close(m_nFolderFd);
        m_nFolderFd = -1;
    }
}

bool SingleInstance::takeRaiseRequest()
{
    if (!s_bRaiseRequested)
        return false;
    s_bRaiseRequested = 0;
    return true;
}

bool SingleInstance::checkSaveFolder(RIR::String* psWhy)
{
    return s_pHolder == nullptr || s_pHolder->checkHold(psWhy);
}

void SingleInstance::watchHold()
{
    static std::chrono::steady_clock::time_point s_next;
    const std::chrono::steady_clock::time_point now = std::chrono::steady_clock::now();
    if (s_pHolder == nullptr || now < s_next)
        return;
    s_next = now + std::chrono::seconds(1);
    s_pHolder->checkHold(nullptr);
}
