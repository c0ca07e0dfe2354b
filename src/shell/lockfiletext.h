// What the lock file "dbd.lock" holds: the process id of the game that holds it, read from the
// file as it holds it now or through the system's cache.
//
// A game writes its id as digits and a line end. A file that holds nothing, or digits among
// blanks, tabs and line ends of either kind ("12345\r\n" saved by an editor, " 12345\n"), at most
// LOCK_FILE_ID_LENGTH bytes, is a lock file, and names the first number in it; a FUSE mirror that
// still takes the file for longer than it is now may show the end of a longer id after it, which
// such text allows too. Anything else is no lock file, whatever its names: the game never writes
// its id over it (a second name of the settings file, given to the lock file's path for the
// moment of an open, would pass for a file of its own), and says what it held.
//
// Two ways to read it:
// - through the cache (LOCK_READ_CACHED): a plain read, which the system answers from memory; the
//   look once a second on the frame's thread reads so, at no cost to the frame;
// - past the cache (LOCK_READ_PAST_CACHE): through a FUSE mirror (bindfs) the system keeps the
//   pages this process wrote or read, and a plain read answers from them even after another game
//   wrote the file through another path; so a read that decides something (before a save, before
//   the game writes its id, before it takes another game's visit for one) reaches the device:
//   O_DIRECT set on the descriptor for that one read (a second descriptor would drop the lock where
//   it is a record lock, as on NFS, once closed). Where that read is refused, whatever the reason
//   (EINVAL on a file system that takes no such read, EOPNOTSUPP on some files of others, a
//   passing EIO), the file is read plainly again, as its own file system caches it.
//
//     LockFileText text;
//     if (text.read(nFd, LOCK_READ_PAST_CACHE) && text.isLockFile())
//         ... text.getOwner() ...
#ifndef DBD_SHELL_LOCKFILETEXT_H
#define DBD_SHELL_LOCKFILETEXT_H

#include "rir2/rirstring.h"

#include <string>
#include <sys/types.h>

enum LockFileRead
{
    LOCK_READ_CACHED,    // a plain read
    LOCK_READ_PAST_CACHE // the file as it is now on the device (or its own file system)
};

class LockFileText
{
public:
    enum
    {
        // The longest text a lock file holds: a process id and its line end, with room to spare.
        LOCK_FILE_ID_LENGTH = 24,
        // How many bytes are read: a block, as a read past the cache wants.
        LOCK_FILE_READ = 4096
    };

    // Reads the start of the file open on nFd (at most LOCK_FILE_READ bytes). False, with errno
    // set and the text unchanged, when it cannot be read, or when the descriptor's flags cannot
    // be put back after a read past the cache: a descriptor left in that mode would refuse the
    // game's write of its id. A descriptor found in that mode is put back before it is read.
    bool read(int nFd, LockFileRead eRead);

    // Whether it is what a lock file holds (above).
    bool isLockFile() const;
    // The process id it names; 0 when it names none (it is empty, or no lock file).
    pid_t getOwner() const;
    // What it holds, for a message: "nothing", "\"abc\\r\\n\"" (bytes other than letters, digits
    // and marks written as escapes), "4096 bytes or more, starting with \"...\"".
    RIR::String describe() const;

    const std::string& getText() const { return m_sText; }
    bool operator==(const LockFileText& other) const { return m_sText == other.m_sText; }
    bool operator!=(const LockFileText& other) const { return m_sText != other.m_sText; }

private:
    std::string m_sText;
};

#endif
