#include "shell/lockfileaside.h"

#include "shell/lockfiletext.h"

#include "app/userfile.h"

#include "rir2/onlyname.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

bool isPlaceTaken(const RIR::String& sPath)
{
    struct stat info;
    return lstat(sPath.c_str(), &info) == 0;
}

// Whether every place for a copy of sPath is taken.
bool everyPlaceTaken(const RIR::String& sPath)
{
    for (int nCopy = 0; nCopy < USER_FILE_BAD_COPIES; ++nCopy)
    {
        if (!isPlaceTaken(getUserFileBadPath(sPath.c_str(), nCopy)))
            return false;
    }
    return true;
}

// Deletes what stands at sPath when that holds nothing to keep (lockfileaside.h); true when it
// did. What is deleted is what was looked at: a file put in its place meanwhile stays.
bool deleteIfNothingToKeep(const RIR::String& sPath)
{
    struct stat seen;
    if (lstat(sPath.c_str(), &seen) != 0)
        return false;
    if (S_ISDIR(seen.st_mode))
        return rmdir(sPath.c_str()) == 0; // only an empty one goes
    if (S_ISREG(seen.st_mode) && seen.st_nlink == 1)
    {
        // Its only name: it goes only when it holds nothing or a process id.
        const int nFd = openUserFile(sPath.c_str(), O_RDONLY, 0, nullptr);
        if (nFd < 0)
            return false;
        LockFileText text;
        struct stat opened;
        const bool bNothing = text.read(nFd, LOCK_READ_CACHED) && text.isLockFile() &&
                              fstat(nFd, &opened) == 0 && RIR::isSameFile(seen, opened);
        close(nFd);
        if (!bNothing)
            return false;
    }
    struct stat now;
    if (lstat(sPath.c_str(), &now) != 0 || !RIR::isSameFile(seen, now))
        return false;
    return unlink(sPath.c_str()) == 0;
}

} // namespace

LockFileAside setLockFileAside(const RIR::String& sPath, RIR::String* psNote,
                               RIR::String* psProblem)
{
    *psNote = "";
    if (setAsideUserFile(sPath.c_str(), psProblem))
        return LOCK_ASIDE_KEPT;
    if (!isPlaceTaken(sPath))
        return LOCK_ASIDE_GONE;
    if (!everyPlaceTaken(sPath))
        return LOCK_ASIDE_FAILED; // a move failed: the copies stay as they are
    const RIR::String sFull = *psProblem;
    // The oldest copy that holds nothing to keep makes room; the later ones move on past it.
    for (int nCopy = USER_FILE_BAD_COPIES - 1; nCopy >= 0; --nCopy)
    {
        const RIR::String sCopy = getUserFileBadPath(sPath.c_str(), nCopy);
        if (!deleteIfNothingToKeep(sCopy))
            continue;
        if (setAsideUserFile(sPath.c_str(), psProblem))
        {
            *psNote = sCopy + ", which held nothing to keep, was deleted to make room";
            return LOCK_ASIDE_KEPT;
        }
        return isPlaceTaken(sPath) ? LOCK_ASIDE_FAILED : LOCK_ASIDE_GONE;
    }
    // Every copy may hold somebody's data: the odd thing itself goes, when it holds nothing.
    if (deleteIfNothingToKeep(sPath))
    {
        *psNote = sFull;
        return LOCK_ASIDE_DELETED;
    }
    *psProblem = sFull;
    return isPlaceTaken(sPath) ? LOCK_ASIDE_FAILED : LOCK_ASIDE_GONE;
}
