// Per-user files: opening without links or waits, and setting aside (see userfile.h).
#include "app/userfile.h"

#include "rir2/calltrace.h"

#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

bool isTaken(const char* pszPath)
{
    struct stat info;
    return ::lstat(pszPath, &info) == 0;
}

// Renames, never over something already at the new name (EEXIST then). The kernel checks that in
// the same step where the file system can; elsewhere a look just before is the best there is.
int renameWithoutReplacing(const char* pszFrom, const char* pszTo)
{
    RIR_TRACE("renameWithoutReplacing");
    if (::renameat2(AT_FDCWD, pszFrom, AT_FDCWD, pszTo, RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS)
        return -1;
    if (isTaken(pszTo))
    {
        errno = EEXIST;
        return -1;
    }
    return ::rename(pszFrom, pszTo);
}

// Whether a file opened with nFlags is written to: in place, so that every name of the file sees
// what is written.
bool isWritten(int nFlags)
{
    return (nFlags & O_ACCMODE) != O_RDONLY;
}

// Whether a file has a name besides the one it was looked at by.
bool hasOtherNames(const struct stat& info)
{
    return S_ISREG(info.st_mode) && info.st_nlink > 1;
}

} // namespace

RIR::String describeOddUserFile(const char* pszPath, int nFlags)
{
    RIR_TRACE("describeOddUserFile");
    struct stat info;
    if (!pszPath || ::lstat(pszPath, &info) != 0)
        return "";
    if (S_ISREG(info.st_mode))
        return isWritten(nFlags) && hasOtherNames(info) ? "a hard link" : "";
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

bool isOddUserFile(const char* pszPath, int nFlags)
{
    return describeOddUserFile(pszPath, nFlags).length() > 0;
}

int openUserFile(const char* pszPath, int nFlags, mode_t nMode, RIR::String* psProblem)
{
    RIR_TRACE("openUserFile");
    const char* pszName = pszPath ? pszPath : "";
    // O_NONBLOCK: a FIFO with no writer (or, for writing, no reader) answers at once instead of
    // holding the program in open. O_TRUNC waits until the file is known to be the path's own:
    // the open itself would empty a file of another name first.
    const int nFd = callUninterrupted(
        [&] {
            return ::open(pszName, (nFlags & ~O_TRUNC) | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC,
                          nMode);
        });
    int nError = errno;
    struct stat info;
    const bool bRegular = nFd >= 0 && ::fstat(nFd, &info) == 0 && S_ISREG(info.st_mode);
    const bool bHardLink = bRegular && isWritten(nFlags) && hasOtherNames(info);
    if (bRegular && !bHardLink)
    {
        if (!(nFlags & O_TRUNC) || callUninterrupted([&] { return ::ftruncate(nFd, 0); }) == 0)
        {
            // Back to blocking, which a regular file ignores anyway but later owners may not
            // expect.
            const int nStatus = ::fcntl(nFd, F_GETFL);
            if (nStatus != -1)
                ::fcntl(nFd, F_SETFL, nStatus & ~O_NONBLOCK);
            return nFd;
        }
        nError = errno;
        ::close(nFd);
        if (psProblem)
            *psProblem = RIR::String::format("can't empty %s (%s)", pszName, std::strerror(nError));
        errno = nError;
        return -1;
    }
    if (nFd >= 0)
    {
        ::close(nFd);
        nError = EINVAL;
    }
    if (psProblem)
    {
        const RIR::String sOdd = describeOddUserFile(pszName, nFlags);
        if (bHardLink)
            *psProblem = RIR::String::format("%s is a hard link, not a file of its own", pszName);
        else if (sOdd.length() > 0)
            *psProblem = RIR::String::format("%s is %s, not a regular file", pszName, sOdd.c_str());
        else
            *psProblem = RIR::String::format("can't open %s (%s)", pszName, std::strerror(nError));
    }
    errno = nError;
    return -1;
}

bool writeUserFile(const char* pszPath, const void* pData, size_t nSize, RIR::String* psProblem)
{
    RIR_TRACE("writeUserFile");
    const int nFd = openUserFile(pszPath, O_WRONLY | O_CREAT | O_TRUNC, 0644, psProblem);
    if (nFd < 0)
        return false;
    int nError = RIR::writeUninterrupted(nFd, pData, nSize) == nSize ? 0 : errno;
    if (::close(nFd) != 0 && nError == 0)
        nError = errno;
    if (nError == 0)
        return true;
    if (psProblem)
        *psProblem = RIR::String::format("can't write %s (%s)", pszPath, std::strerror(nError));
    errno = nError;
    return false;
}

RIR::String getUserFileBadPath(const char* pszPath, int nCopy)
{
    const RIR::String sBad = RIR::String(pszPath ? pszPath : "") + ".bad";
    return nCopy <= 0 ? sBad : sBad + RIR::String::format(".%d", nCopy);
}

bool setAsideUserFile(const char* pszPath, RIR::String* psProblem)
{
    RIR_TRACE("setAsideUserFile");
    RIR::String sIgnored;
    RIR::String& sProblem = psProblem ? *psProblem : sIgnored;
    if (!pszPath || !isTaken(pszPath))
    {
        sProblem = RIR::String::format("nothing is at %s", pszPath ? pszPath : "");
        return false;
    }
    // The first free place; the copies before it each move one place on, the last one first,
    // so that a move that fails leaves every copy under a name, still in order.
    int nFree = 0;
    while (nFree < USER_FILE_BAD_COPIES && isTaken(getUserFileBadPath(pszPath, nFree).c_str()))
        ++nFree;
    if (nFree >= USER_FILE_BAD_COPIES)
    {
        sProblem = RIR::String::format(
            "every place for a copy is taken (%s to %s)", getUserFileBadPath(pszPath, 0).c_str(),
            getUserFileBadPath(pszPath, USER_FILE_BAD_COPIES - 1).c_str());
        return false;
    }
    for (int nCopy = nFree; nCopy >= 0; --nCopy)
    {
        const RIR::String sFrom = nCopy > 0 ? getUserFileBadPath(pszPath, nCopy - 1) : pszPath;
        const RIR::String sTo = getUserFileBadPath(pszPath, nCopy);
        if (renameWithoutReplacing(sFrom.c_str(), sTo.c_str()) != 0)
        {
            sProblem = RIR::String::format("can't move %s to %s (%s)", sFrom.c_str(), sTo.c_str(),
                                           std::strerror(errno));
            return false;
        }
    }
    return true;
}
