#include "rir2/onlyname.h"

#include <cerrno>
#include <sys/stat.h>

namespace RIR
{

NameCheck checkOnlyName(int nFd, const char* pszPath, const char* pszKeptOut)
{
    struct stat open, atPath, keptOut;
    if (::fstat(nFd, &open) != 0)
        return NAME_UNSEEN;
    if (!S_ISREG(open.st_mode))
        return NAME_NOT_REGULAR;
    // Whatever the names: the kept-out file is the same file only by device and inode.
    if (pszKeptOut && pszKeptOut[0] && ::lstat(pszKeptOut, &keptOut) == 0 &&
        isSameFile(keptOut, open))
        return NAME_KEPT_OUT;
    if (!pszPath || ::lstat(pszPath, &atPath) != 0)
    {
        if (pszPath && errno != ENOENT && errno != ENOTDIR)
            return NAME_UNSEEN;
        return NAME_MOVED;
    }
    if (!isSameFile(atPath, open))
        return NAME_MOVED;
    // The count as the path's look found it: the later of the two looks.
    return atPath.st_nlink > 1 ? NAME_SHARED : NAME_OWN;
}

} // namespace RIR
