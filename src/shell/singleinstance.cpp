#include "shell/singleinstance.h"

#include "shell/gamemain.h"

#include "app/userfile.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <unistd.h>

namespace
{

volatile sig_atomic_t s_bRaiseRequested = 0;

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

// The process id written in the lock file; 0 when there is none or it cannot be read.
pid_t readOwner(const RIR::String& sPath)
{
    const int nFd = openUserFile(sPath.c_str(), O_RDONLY, 0, nullptr);
    if (nFd < 0)
        return 0;
    char acText[32] = {0};
    const ssize_t nRead = pread(nFd, acText, sizeof(acText) - 1, 0);
    close(nFd);
    if (nRead <= 0)
        return 0;
    const long nPid = std::strtol(acText, nullptr, 10);
    return nPid > 0 ? (pid_t)nPid : 0;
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

} // namespace

SingleInstance::SingleInstance() : m_nLockFd(-1) {}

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
    const RIR::String sLockFile = lockFilePath(sFolder);
    int nLockFd = callUninterrupted(
        [&] { return open(sFolder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); });
    if (nLockFd < 0)
    {
        m_sReport = RIR::String::format("no lock on the game's folder: can't open %s (%s)",
                                        sFolder.c_str(), std::strerror(errno));
        return FAILED;
    }
    int nLocked = callUninterrupted([&] { return flock(nLockFd, LOCK_EX | LOCK_NB); });
    if (nLocked != 0 && errno != EWOULDBLOCK)
    {
        // Some file systems (NFS) lock only what is open for writing, which a folder cannot be:
        // the lock file is locked instead there, as every game on such a folder does.
        const RIR::String sWhy = std::strerror(errno);
        close(nLockFd);
        RIR::String sProblem;
        nLockFd = openLockFile(sLockFile, &sProblem);
        if (nLockFd < 0)
        {
            addReport(RIR::String::format("no lock on the game's folder: can't lock %s (%s), ",
                                          sFolder.c_str(), sWhy.c_str()) +
                      sProblem);
            return FAILED;
        }
        addReport(RIR::String::format("the folder %s cannot be locked (%s); %s is locked instead",
                                      sFolder.c_str(), sWhy.c_str(), sLockFile.c_str()));
        nLocked = callUninterrupted([&] { return flock(nLockFd, LOCK_EX | LOCK_NB); });
    }
    if (nLocked != 0)
    {
        const int nError = errno;
        close(nLockFd);
        if (nError != EWOULDBLOCK)
        {
            m_sReport = RIR::String::format("no lock on the game's folder: can't lock %s (%s)",
                                            sLockFile.c_str(), std::strerror(nError));
            return FAILED;
        }
        const pid_t nOwner = readOwner(sLockFile);
        if (nOwner > 0 && nOwner != getpid() && runsThisProgram(nOwner))
            kill(nOwner, SIGUSR1);
        return HELD_ELSEWHERE;
    }
    m_nLockFd = nLockFd;
    installRaiseHandler();
    writeOwner(sLockFile);
    return ACQUIRED;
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

void SingleInstance::writeOwner(const RIR::String& sPath)
{
    RIR::String sProblem;
    const int nFd = openLockFile(sPath, &sProblem);
    if (nFd < 0)
    {
        // The lock holds without it; a second start just cannot raise this one.
        addReport(sProblem + "; a second start cannot bring this game to the front");
        return;
    }
    char acPid[32];
    const int nLength = std::snprintf(acPid, sizeof(acPid), "%ld\n", (long)getpid());
    if (ftruncate(nFd, 0) != 0 || pwrite(nFd, acPid, (size_t)nLength, 0) != nLength)
        addReport(RIR::String::format("can't write %s (%s); a second start cannot bring this game "
                                      "to the front",
                                      sPath.c_str(), std::strerror(errno)));
    close(nFd);
}

void SingleInstance::addReport(const RIR::String& sLine)
{
    m_sReport = m_sReport.length() > 0 ? m_sReport + "; " + sLine : sLine;
}

void SingleInstance::release()
{
    if (m_nLockFd >= 0)
    {
        close(m_nLockFd);
        m_nLockFd = -1;
    }
}

bool SingleInstance::takeRaiseRequest()
{
    if (!s_bRaiseRequested)
        return false;
    s_bRaiseRequested = 0;
    return true;
}
