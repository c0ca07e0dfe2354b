// Setting aside what stands in the lock file's place, as every per-user file is (app/userfile.h:
// "dbd.lock.bad", earlier copies moving on to ".bad.1" .. ".bad.4"), with room made when every
// place for a copy is taken.
//
// A copy of the lock file is kept for a look, not for what it holds: a game writes nothing in it
// but its process id. So a start is not kept from its lock file for want of a place for one: once
// every place is taken, the oldest copy that holds nothing to keep is deleted, and the copies
// after it move on one place each, in their order, to make room. A copy holds nothing to keep
// when deleting its name loses no bytes of anybody's: a symbolic link (the link itself, not what
// it names), a FIFO, a socket, a device, an empty folder, a regular file with another name (which
// keeps it), or a file that holds nothing or a process id. Where no copy holds nothing to keep
// (each may hold somebody's data: a folder with files in it, a file whose only name it is, holding
// anything else), the odd thing at the path is deleted instead when it holds nothing to keep
// itself; only when that holds something too does it stay where it is. The settings file's copies
// are never touched: only the lock file's own names are.
#ifndef DBD_SHELL_LOCKFILEASIDE_H
#define DBD_SHELL_LOCKFILEASIDE_H

#include "rir2/rirstring.h"

enum LockFileAside
{
    LOCK_ASIDE_KEPT,    // moved to "<path>.bad"
    LOCK_ASIDE_DELETED, // every place taken by a copy to keep, and it held nothing: deleted
    LOCK_ASIDE_GONE,    // nothing stands at the path (any more)
    LOCK_ASIDE_FAILED   // it stays where it is
};

// Sets aside what stands at sPath, the lock file's path. *psNote (when kept or deleted) says what
// room was made: "" when there was a free place; "<path>.bad.4, which held nothing to keep, was
// deleted to make room"; "every place for a copy is taken (<path>.bad to <path>.bad.4)" for a
// deleted one. LOCK_ASIDE_FAILED with *psProblem saying why: userfile.h's reasons ("every place
// for a copy is taken (...)", "can't move ...").
LockFileAside setLockFileAside(const RIR::String& sPath, RIR::String* psNote,
                               RIR::String* psProblem);

#endif
