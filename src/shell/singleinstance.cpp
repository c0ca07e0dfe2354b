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

// The process id written in the lock file open on nFd; 0 when there is none or it cannot be
// read.
pid_t readOwner(int nFd)
{
    char acText[32] = {0};
    const ssize_t nRead =
        callUninterrupted([&] { return pread(nFd, acText, sizeof(acText) - 1, 0); });
    if (nRead <= 0)
        return 0;
    const long nPid = std::strtol(acText, nullptr, 10);
    return nPid > 0 ? (pid_t)nPid : 0;
}

// The same, from the file at sPath: only for a lock file this process holds no lock on.
pid_t readOwner(const RIR::String& sPath)
{
    const int nFd = openUserFile(sPath.c_str(), O_RDONLY, 0, nullptr);
    if (nFd < 0)
        return 0;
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

SingleInstance::SingleInstance() : m_nFolderFd(-1), m_nLockFd(-1) {}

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
    int nError = 0;
    pid_t nOwner = 0;
    RIR::String sProblem;
    const int nLockFd = lockLockFile(sLockFile, &nError, &nOwner, &sProblem);
    if (nLockFd < 0 && nError == EWOULDBLOCK)
    {
        close(nFolderFd);
        askToTheFront(nOwner);
        return HELD_ELSEWHERE;
    }
    if (nLockFd < 0 && (!bFolderLocked || nError != 0))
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
        writeOwner();
    else // The folder's lock holds without it; a second start just cannot raise this one.
        addReport(sProblem + "; a second start cannot bring this game to the front");
    return ACQUIRED;
}

int SingleInstance::lockLockFile(const RIR::String& sPath, int* pnError, pid_t* pnOwner,
                                 RIR::String* psProblem)
{
    *pnError = 0;
    *pnOwner = 0;
    for (int nTry = 0; nTry < LOCK_FILE_TRIES; ++nTry)
    {
        const int nFd = openLockFile(sPath, psProblem);
        if (nFd < 0)
            return -1;
        if (lockNow(nFd) != 0)
        {
            *pnError = errno;
            if (*pnError == EWOULDBLOCK)
                *pnOwner = readOwner(nFd);
            *psProblem =
                RIR::String::format("can't lock %s (%s)", sPath.c_str(), std::strerror(*pnError));
            close(nFd);
            return -1;
        }
        if (isAtItsPath(nFd, sPath))
            return nFd;
        // Deleted or replaced since it was opened: a lock on it excludes nobody.
        close(nFd);
    }
    *pnError = EAGAIN;
    *psProblem = RIR::String::format("can't lock %s: it is replaced again and again", sPath.c_str());
    return -1;
}

int SingleInstance::openLockFile(const RIR::String& sPath, RIR::String* psProblem)
{
    int nFd = openUserFile(sPath.c_str(), O_RDWR | O_CREAT, 0644, psProblem);
    if (nFd >= 0 || !isOddUserFile(sPath.c_str()))
        return nFd;
    // A link, a FIFO or a folder where the lock file belongs: kept for a look, a fresh one made
    // in its place.
    const RIR::String sOdd = describeOddUserFile(sPath.c_str());
    if (!setAsideUserFile(sPath.c_str(), psProblem))
    {
        *psProblem = RIR::String::format("%s is %s and cannot be kept aside: %s", sPath.c_str(),
                                         sOdd.c_str(), psProblem->c_str());
        return -1;
    }
    addReport(RIR::String::format("%s was %s; kept aside as %s", sPath.c_str(), sOdd.c_str(),
                                  getUserFileBadPath(sPath.c_str(), 0).c_str()));
    return openUserFile(sPath.c_str(), O_RDWR | O_CREAT, 0644, psProblem);
}

void SingleInstance::writeOwner()
{
    char acPid[32];
    const int nLength = std::snprintf(acPid, sizeof(acPid), "%ld\n", (long)getpid());
    if (ftruncate(m_nLockFd, 0) != 0 ||
        callUninterrupted([&] { return pwrite(m_nLockFd, acPid, (size_t)nLength, 0); }) !=
            nLength)
        addReport(RIR::String::format("can't write %s (%s); a second start cannot bring this game "
                                      "to the front",
                                      lockFilePath(m_sFolder).c_str(), std::strerror(errno)));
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
    const RIR::String sLockFile = lockFilePath(m_sFolder);
    if (m_sLost.length() == 0 && m_nLockFd >= 0 && !isAtItsPath(m_nLockFd, sLockFile))
    {
        // The lock file was deleted or replaced: the one now at the path is taken, or made.
        int nError = 0;
        pid_t nOwner = 0;
        RIR::String sProblem;
        const int nFd = lockLockFile(sLockFile, &nError, &nOwner, &sProblem);
        if (nFd >= 0)
        {
            close(m_nLockFd);
            m_nLockFd = nFd;
            writeOwner();
            logPrintf("W: %s was deleted or replaced; made and locked again\n",
                      sLockFile.c_str());
        }
        else if (nError == EWOULDBLOCK)
            lose(RIR::String::format("another game took the folder %s: it holds %s, made after "
                                     "this game's was deleted",
                                     m_sFolder.c_str(), sLockFile.c_str()));
        // Anything else (the system refuses for now) is tried again at the next look.
    }
    if (m_sLost.length() > 0)
    {
        sWhy = m_sLost;
        return false;
    }
    return true;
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
