// Per-user files: the settings file, the log and the lock file in the per-user folder.
//
// Anybody may put something else in their place: a symbolic link to a file of somebody else's, a
// FIFO that nobody writes to, a folder. The program never follows such a link and never waits on
// such a file: a per-user file is opened without following links and without blocking, and is
// refused unless it is a regular file. What is in the way is set aside under "<name>.bad", so
// that a fresh file can be made and the odd one can still be looked at:
//
//     RIR::String sProblem;
//     const int nFd = openUserFile(sPath.c_str(), O_RDONLY, 0, &sProblem);
//     if (nFd < 0 && isOddUserFile(sPath.c_str()))
//         setAsideUserFile(sPath.c_str());   // "<path>.bad", older ones kept as ".bad.1" ...
//
// Set-aside copies never replace one another: the one before becomes "<name>.bad.1", the one
// before that "<name>.bad.2", and so on up to USER_FILE_BAD_COPIES copies in all; only the oldest
// goes. None of these functions throws.
#ifndef DIZIDOR_APP_USERFILE_H
#define DIZIDOR_APP_USERFILE_H

#include "rir2/rirstring.h"

#include <sys/types.h>

enum
{
    // How many set-aside copies of one file are kept: "<name>.bad" and ".bad.1" to ".bad.4".
    USER_FILE_BAD_COPIES = 5
};

// Opens pszPath with nFlags (O_RDONLY, O_WRONLY | O_APPEND | O_CREAT, O_RDWR | O_CREAT, ...) and
// nMode for a new file, never following a symbolic link in the last place and never waiting (a
// FIFO opens at once or not at all); refuses anything but a regular file. Returns a descriptor
// in blocking mode that is closed on exec, or -1 with *psProblem (may be null) saying why, with
// the path: "<path> is a FIFO, not a regular file", "can't open <path> (Permission denied)".
int openUserFile(const char* pszPath, int nFlags, mode_t nMode, RIR::String* psProblem);

// What is at pszPath when it is there but is no regular file, looked at without following a
// link: "a symbolic link", "a folder", "a FIFO", "a socket" or "a device"; "" for a regular
// file and when nothing is there.
RIR::String describeOddUserFile(const char* pszPath);
// Whether something other than a regular file is at pszPath (describeOddUserFile is not "").
bool isOddUserFile(const char* pszPath);

// The name of the nCopy-th set-aside copy: "<path>.bad" for 0, "<path>.bad.<n>" after it.
RIR::String getUserFileBadPath(const char* pszPath, int nCopy);
// Moves whatever is at pszPath (a file, a link itself, a FIFO, a folder) to "<path>.bad", after
// the earlier copies have moved one place further; the copy in the last place is deleted (a
// folder with what it holds, links not followed). True when it was moved; false when nothing was
// there or it could not be moved (what was there then stays).
bool setAsideUserFile(const char* pszPath);

#endif
