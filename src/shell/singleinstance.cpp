#include "shell/singleinstance.h"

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

// The process id written in the lock file; 0 when there is none.
pid_t readOwner(int nFd)
{
    char acText[32] = {0};
    const ssize_t nRead = pread(nFd, acText, sizeof(acText) - 1, 0);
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

SingleInstance::SingleInstance() : m_nFd(-1)
{
}

SingleInstance::~SingleInstance()
{
    release();
}

RIR::String SingleInstance::lockFilePath(const RIR::String& sFolder, const char* pszClassName)
{
    RIR::String sName;
    for (const char* p = pszClassName ? pszClassName : ""; *p; ++p)
    {
        const char c = *p;
        const bool bPlain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                            (c >= '0' && c <= '9') || c == '.' || c == '-' || c == '_';
        const char acOne[2] = {bPlain ? c : '_', 0};
        sName += acOne;
    }
    return sFolder + sName + ".lock";
}

SingleInstance::Result SingleInstance::acquire(const RIR::String& sFolder, const char* pszClassName)
{
    release();
    m_sReport = "";
    const RIR::String sPath = lockFilePath(sFolder, pszClassName);
    RIR::String sProblem;
    int nFd = openUserFile(sPath.c_str(), O_RDWR | O_CREAT, 0644, &sProblem);
    if (nFd < 0 && isOddUserFile(sPath.c_str()))
    {
        // A link, a FIFO or a folder where the lock file belongs: kept for a look, a fresh one
        // made in its place.
        const RIR::String sOdd = describeOddUserFile(sPath.c_str());
        if (setAsideUserFile(sPath.c_str()))
        {
            m_sReport =
                RIR::String::format("%s was %s; kept aside as %s", sPath.c_str(), sOdd.c_str(),
                                    getUserFileBadPath(sPath.c_str(), 0).c_str());
            nFd = openUserFile(sPath.c_str(), O_RDWR | O_CREAT, 0644, &sProblem);
        }
    }
    if (nFd < 0)
    {
        m_sReport = RIR::String::format("no lock on the game's folder: %s", sProblem.c_str());
        return FAILED;
    }
    if (flock(nFd, LOCK_EX | LOCK_NB) != 0)
    {
        const int nError = errno;
        if (nError != EWOULDBLOCK)
        {
            close(nFd);
            m_sReport = RIR::String::format("no lock on the game's folder: can't lock %s (%s)",
                                            sPath.c_str(), std::strerror(nError));
            return FAILED;
        }
        const pid_t nOwner = readOwner(nFd);
        close(nFd);
        if (nOwner > 0 && nOwner != getpid() && runsThisProgram(nOwner))
            kill(nOwner, SIGUSR1);
        return HELD_ELSEWHERE;
    }
    installRaiseHandler();
    char acPid[32];
    const int nLength = std::snprintf(acPid, sizeof(acPid), "%ld\n", (long)getpid());
    if (ftruncate(nFd, 0) == 0 && pwrite(nFd, acPid, (size_t)nLength, 0) != nLength)
    {
        // Without its id the lock still holds; a second start just cannot raise this one.
    }
    m_nFd = nFd;
    return ACQUIRED;
}

void SingleInstance::release()
{
    if (m_nFd >= 0)
    {
        close(m_nFd);
        m_nFd = -1;
    }
}

bool SingleInstance::takeRaiseRequest()
{
    if (!s_bRaiseRequested)
        return false;
    s_bRaiseRequested = 0;
    return true;
}
