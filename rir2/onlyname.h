// Whether a file opened by a path is, right now, the file at that path and that path its only
// name.
//
// A file written in place (a log appended to, a lock file written over) must never be a second
// name of another file: the write would change the file of the other name too. A look at the
// link count when the file is opened is not enough on its own: somebody may give the path to
// another file (a hard link), let the program open it and take the name away again before the
// count is looked at, so that the file then counts one name: the other one. So the path is looked
// at after the open, without following a link: it must lead to the very file open (device and
// inode), and that file must have no other name at that moment. A name the file gets later is a
// second name of the program's own file, whatever it is called.
//
// That look can still be torn by a process that races it on purpose: the system finds the file
// at the path first and counts its links a moment later, so a second name taken away in between
// leaves the file counting one name, its other one. No look at names alone rules that out. So a
// file that must never be written this way (the settings file) is also looked at by its own path
// (pszKeptOut): the file open must not be the one there, whatever its names.
//
//     const int nFd = ::open(pszPath, O_WRONLY | O_APPEND | O_NOFOLLOW);
//     if (nFd >= 0 && RIR::checkOnlyName(nFd, pszPath, pszSettings) != RIR::NAME_OWN) ...
//
// Only fstat and lstat are called, so the check may be made inside a signal handler.
#ifndef RIR2_ONLYNAME_H
#define RIR2_ONLYNAME_H

#include <sys/stat.h>

namespace RIR
{

// Whether two looks (stat, fstat, lstat) found the same file: device and inode, whatever its names.
inline bool isSameFile(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

enum NameCheck
{
    NAME_OWN,         // a regular file, at the path, with no other name
    NAME_NOT_REGULAR, // a FIFO, a folder, a device or a socket
    NAME_SHARED,      // a regular file at the path with another name too (a hard link)
    NAME_MOVED,       // nothing, or another file, is at the path now
    NAME_KEPT_OUT,    // the file at pszKeptOut, reached by another name
    NAME_UNSEEN       // fstat or lstat failed: errno says why
};

// How the file open on nFd stands to pszPath now (see above), and to pszKeptOut (may be null or
// ""; nothing there is no such file); errno is set only for NAME_UNSEEN.
NameCheck checkOnlyName(int nFd, const char* pszPath, const char* pszKeptOut = nullptr);

} // namespace RIR

#endif
