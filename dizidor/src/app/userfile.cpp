// Per-user files: opening without links or waits, and setting aside (see userfile.h).
#include "app/userfile.h"

#include "rir2/calltrace.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <ftw.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

// Removes one entry of a folder tree being deleted, from the leaves up; links are removed
// themselves, never followed.
int removeTreeEntry(const char* pszPath, const struct stat*, int, struct FTW*)
{
    return ::remove(pszPath) == 0 ? 0 : -1;
}

// Deletes what is at the path: a file, a link, a FIFO, or a folder with everything in it.
bool removeEntry(const char* pszPath)
{
    RIR_TRACE("removeEntry");
    struct stat info;
    if (::lstat(pszPath, &info) != 0)
        return errno == ENOENT;
    if (!S_ISDIR(info.st_mode))
        return ::unlink(pszPath) == 0;
    return ::nftw(pszPath, &removeTreeEntry, 16, FTW_DEPTH | FTW_PHYS) == 0;
}

bool isTaken(const char* pszPath)
{
    struct stat info;
    return ::lstat(pszPath, &info) == 0;
}

// Makes the place of copy nCopy free: what is there moves one place further (which is freed
// first), or is deleted when it is the last place. An occupied place is never written over.
bool freeBadPlace(const char* pszPath, int nCopy)
{
    RIR_TRACE("freeBadPlace");
    const RIR::String sHere = getUserFileBadPath(pszPath, nCopy);
    if (!isTaken(sHere.c_str()))
        return true;
    if (nCopy >= USER_FILE_BAD_COPIES - 1)
        return removeEntry(sHere.c_str());
    if (!freeBadPlace(pszPath, nCopy + 1))
        return false;
    return ::rename(sHere.c_str(), getUserFileBadPath(pszPath, nCopy + 1).c_str()) == 0;
}

} // namespace

RIR::String describeOddUserFile(const char* pszPath)
{
    RIR_TRACE("describeOddUserFile");
    struct stat info;
    if (!pszPath || ::lstat(pszPath, &info) != 0 || S_ISREG(info.st_mode))
        return "";
    if (S_ISLNK(info.st_mode))
        return "a symbolic link";
    if (S_ISDIR(info.st_mode))
        return "a folder";
    if (S_ISFIFO(info.st_mode))
        return "a FIFO";
    if (S_ISSOCK(info.st_mode))
        return "a socket";
    return "a device";
}

bool isOddUserFile(const char* pszPath)
{
    return describeOddUserFile(pszPath).length() > 0;
}

int openUserFile(const char* pszPath, int nFlags, mode_t nMode, RIR::String* psProblem)
{
    RIR_TRACE("openUserFile");
    const char* pszName = pszPath ? pszPath : "";
    // O_NONBLOCK: a FIFO with no writer (or, for writing, no reader) answers at once instead of
    // holding the program in open.
    const int nFd = ::open(pszName, nFlags | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, nMode);
    const int nError = errno;
    struct stat info;
    if (nFd >= 0 && ::fstat(nFd, &info) == 0 && S_ISREG(info.st_mode))
    {
        // Back to blocking, which a regular file ignores anyway but later owners may not expect.
        const int nStatus = ::fcntl(nFd, F_GETFL);
        if (nStatus != -1)
            ::fcntl(nFd, F_SETFL, nStatus & ~O_NONBLOCK);
        return nFd;
    }
    if (nFd >= 0)
        ::close(nFd);
    if (psProblem)
    {
        const RIR::String sOdd = describeOddUserFile(pszName);
        if (sOdd.length() > 0)
            *psProblem = RIR::String::format("%s is %s, not a regular file", pszName, sOdd.c_str());
        else
            *psProblem = RIR::String::format("can't open %s (%s)", pszName,
                                             std::strerror(nFd >= 0 ? EINVAL : nError));
    }
    errno = nFd >= 0 ? EINVAL : nError;
    return -1;
}

RIR::String getUserFileBadPath(const char* pszPath, int nCopy)
{
    const RIR::String sBad = RIR::String(pszPath ? pszPath : "") + ".bad";
    return nCopy <= 0 ? sBad : sBad + RIR::String::format(".%d", nCopy);
}

bool setAsideUserFile(const char* pszPath)
{
    RIR_TRACE("setAsideUserFile");
    if (!pszPath || !isTaken(pszPath))
        return false;
    if (!freeBadPlace(pszPath, 0))
        return false;
    return ::rename(pszPath, getUserFileBadPath(pszPath, 0).c_str()) == 0;
}
