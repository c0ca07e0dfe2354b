// The single-instance rule: one running game per data folder, whatever its window class.
//
// Two games on one folder would each take the other's saves for their own and write over them,
// so the folder itself is what is locked: the first instance holds an advisory lock (flock) on
// the per-user folder, open for as long as the game runs. A folder cannot be deleted from under
// the game while it holds the player's files, so the lock cannot go while the game runs, unlike
// a lock file, which anybody may delete. The lock goes with the process, so a crashed game never
// blocks the next start.
//
// Beside the lock, the instance writes its process id into "dbd.lock" in the folder. A second
// start finds the folder locked, asks the first instance to come to the front (SIGUSR1 to the id
// in that file, when that process runs this same program: an id left by an earlier run may be
// another program's now) and gives up. The first instance notices the request through
// takeRaiseRequest, once per frame. The file only serves the raise: deleted or unreadable, a
// second start still finds the lock held, it just cannot ask for the window.
//
// "dbd.lock" is a per-user file (app/userfile.h): it is opened without following a link and
// without waiting on a FIFO; anything but a regular file in its place is set aside ("<name>.bad")
// and a fresh one made. Where the file system refuses to lock a folder (NFS locks only what is
// open for writing), the lock file itself is locked instead, as every game on that folder then
// does, and the report says so. A lock that cannot be had at all (the folder cannot be opened,
// the system refuses both locks) keeps the game from starting.
//
// Usage (in main, before the log is opened: the second instance writes nothing to the log):
//     SingleInstance instance;
//     switch (instance.acquire(getDataFolder("Quillmoor/DustbowlDolly")))
//     {
//     case SingleInstance::HELD_ELSEWHERE: return 1;   // the other one was asked to show itself
//     case SingleInstance::FAILED: ... instance.getReport() says why; return 1;
//     case SingleInstance::ACQUIRED: ...
//     }
#ifndef DBD_SHELL_SINGLEINSTANCE_H
#define DBD_SHELL_SINGLEINSTANCE_H

#include "rir2/rirstring.h"

class SingleInstance
{
public:
    SingleInstance();
    // Releases the lock.
    ~SingleInstance();
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    enum Result
    {
        ACQUIRED,       // this process is now the one game on the folder
        HELD_ELSEWHERE, // another holds it (and was sent the request to come to the front)
        FAILED          // no lock could be had: getReport says why
    };

    // Locks the folder (a path ending in "/").
    Result acquire(const RIR::String& sFolder);
    void release();
    // One line: why the last acquire failed, what it set aside on the way ("... was a FIFO;
    // kept aside as ....bad"), or why a second start will not be able to raise this instance;
    // "" when there is nothing to tell.
    const RIR::String& getReport() const { return m_sReport; }

    // The file in the folder that holds the process id of the instance holding the lock.
    static RIR::String lockFilePath(const RIR::String& sFolder);
    // Whether a second start asked this instance to come to the front since the last call.
    static bool takeRaiseRequest();

private:
    // Opens the lock file for writing, setting aside anything odd in its place (and reporting
    // it); -1 with *psProblem saying why when it cannot be had.
    int openLockFile(const RIR::String& sPath, RIR::String* psProblem);
    // Writes this process's id into the lock file.
    void writeOwner(const RIR::String& sPath);
    // Adds a line to the report ("; " between lines).
    void addReport(const RIR::String& sLine);

    // The descriptor holding the lock: the folder's, or the lock file's where the folder cannot
    // be locked.
    int m_nLockFd;
    RIR::String m_sReport;
};

#endif
