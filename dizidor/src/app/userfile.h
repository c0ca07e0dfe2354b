// Per-user files: the settings file, the log and the lock file in the per-user folder.
//
// Anybody may put something else in their place: a symbolic link to a file of somebody else's, a
// FIFO that nobody writes to, a folder, or a hard link: a second name of somebody else's file (the
// settings file, say), which is a regular file like any other. The program never follows such a
// link, never waits on such a file and never writes through a second name: a per-user file is
// opened without following links and without blocking, and is refused unless it is a regular file
// and, when it is opened for writing, the file's only name (a file written in place, as the log
// and the lock file are, would otherwise change the other name's file too; one written through a
// temporary file renamed over it, as the settings file is, only replaces this name and may have
// others). What is in the way is set aside under "<name>.bad", so that a fresh file can be made
// and the odd one can still be looked at:
//
//     RIR::String sProblem;
//     const int nFd = openUserFile(sPath.c_str(), O_WRONLY | O_APPEND, 0, &sProblem);
//     if (nFd < 0 && isOddUserFile(sPath.c_str(), O_WRONLY))
//         setAsideUserFile(sPath.c_str(), &sProblem);   // "<path>.bad", older ones ".bad.1" ...
//
// Set-aside copies are never written over, and these functions never delete one: the first
// copies are the precious ones (the player's own file before anything replaced it). Only a caller
// whose copies it knows to hold nothing to keep may delete one to make room (the lock file's). The
// newest copy is "<name>.bad", the one before it "<name>.bad.1", and so on up to
// USER_FILE_BAD_COPIES copies in all; once every place is taken, nothing more is set aside and the
// file stays where it is. None of these functions throws.
#ifndef DIZIDOR_APP_USERFILE_H
#define DIZIDOR_APP_USERFILE_H

#include "rir2/rirstring.h"
#include "rir2/uninterrupted.h"

#include <fcntl.h>
#include <sys/types.h>

enum
{
    // How many set-aside copies of one file can be kept: "<name>.bad" and ".bad.1" to ".bad.4".
    USER_FILE_BAD_COPIES = 5
};

// A call on a per-user file that a signal interrupted (EINTR) is made again, a bounded number of
// times in all (RIR::callUninterrupted, the bound of every interrupted call of the program): a
// signal now and then never fails a save or a read, and one that keeps coming cannot hold the
// program for ever.
//     const int nFd = callUninterrupted([&] { return ::open(pszPath, O_RDONLY); });
using RIR::callUninterrupted;

// Opens pszPath with nFlags (O_RDONLY, O_WRONLY | O_APPEND | O_CREAT, O_RDWR | O_CREAT, ...) and
// nMode for a new file, never following a symbolic link in the last place and never waiting (a
// FIFO opens at once or not at all); refuses anything but a regular file, and for writing (O_WRONLY
// or O_RDWR) anything but the path's own file with no other name, looked at after the open
// (rir2/onlyname.h: a hard link is refused even when its second name is taken away while it is
// opened), before anything is written to it: O_TRUNC empties the file only once it is known to be
// the path's own. A file moved away between the open and that look is opened again, a few times.
// An open interrupted by a signal is made again (callUninterrupted). Returns a descriptor in
// blocking mode that is closed on exec, or -1 with errno set and *psProblem (may be null) saying
// why, with the path: "<path> is a FIFO, not a regular file", "<path> is a hard link, not a file
// of its own", "can't open <path> (Permission denied)", "can't look at <path> (Input/output
// error)" (the open file or the path could not be looked at), "<path> is replaced again and
// again while it is opened" (errno EAGAIN).
int openUserFile(const char* pszPath, int nFlags, mode_t nMode, RIR::String* psProblem);

// Writes the nSize bytes at pData as the whole content of the file at pszPath, made (mode 0644)
// when missing: opened as openUserFile opens it for O_WRONLY | O_CREAT | O_TRUNC, so a link, a
// FIFO, a device or a hard link there is refused and nothing of it changes. Files a user names
// for the program to write (a screenshot) go through here. False, with *psProblem (may be null)
// saying why: openUserFile's reason, or "can't write <path> (No space left on device)".
bool writeUserFile(const char* pszPath, const void* pData, size_t nSize, RIR::String* psProblem);

// What is at pszPath when it is there but is no file to open with nFlags (as openUserFile takes
// them), looked at without following a link: "a symbolic link", "a folder", "a FIFO", "a socket"
// or "a device"; for writing (O_WRONLY or O_RDWR) also "a hard link", a regular file with more
// than one name; "" for a file that openUserFile opens with nFlags and when nothing is there.
RIR::String describeOddUserFile(const char* pszPath, int nFlags = O_RDONLY);
// Whether such a thing is at pszPath (describeOddUserFile is not "").
bool isOddUserFile(const char* pszPath, int nFlags = O_RDONLY);

// The name of the nCopy-th set-aside copy: "<path>.bad" for 0, "<path>.bad.<n>" after it.
RIR::String getUserFileBadPath(const char* pszPath, int nCopy);
// Moves whatever is at pszPath (a file, a link itself, a FIFO, a folder) to "<path>.bad", after
// the earlier copies have moved one place further, up to the first free place; no copy is ever
// written over or deleted. True when it was moved. False when nothing was there, when every
// place is taken, or when a move failed; what was at pszPath then stays there, every earlier
// copy is still under one of the names (in the same order), and *psProblem (may be null) says
// why: "every place for a copy is taken (<path>.bad to <path>.bad.4)", "can't move <path> to
// <path>.bad (Permission denied)".
bool setAsideUserFile(const char* pszPath, RIR::String* psProblem = nullptr);

#endif
