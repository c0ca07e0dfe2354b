// The single-instance rule: one running game per data folder, whatever its window class.
//
// Two games on one folder would each take the other's saves for their own and write over them.
// So a game holds the folder for as long as it runs, by two advisory locks (flock), taken in
// this order:
// - the folder itself, where the file system can lock a folder (NFS locks only what is open for
//   writing, which a folder cannot be; the report then says so). A folder that holds files
//   cannot be deleted, so this lock stands whatever happens to the files in it;
// - the lock file "dbd.lock" in the folder, which every game locks, whether or not it could lock
//   the folder: a game that could lock only the file and one that locked both exclude each
//   other. Once had, the lock is checked to be on the file now at the path: a file deleted or
//   replaced between the open and the lock excludes nobody, so the one now there is taken.
// The locks go with the process, so a crashed game never blocks the next start.
//
// The lock file holds the holder's process id, written through the lock's own descriptor: the
// holder never opens a second descriptor on the file, since where a lock is a record lock (on
// NFS flock is one in disguise) closing any descriptor of the file drops the process's lock. A
// second start finds a lock held, asks the first instance to come to the front (SIGUSR1 to the
// id in the file, when that process runs this same program: an id left by an earlier run may be
// another program's now) and gives up. The first instance notices the request through
// takeRaiseRequest, once per frame.
//
// Anybody may delete the lock file. The holder looks at it once a second (watchHold) and before
// each save (checkSaveFolder), and makes and locks it again when it is gone. A second start in
// the moment it was missing that could not lock the folder (NFS) takes the new file: the first
// game then finds it held by another, and has lost the folder to it.
//
// The folder itself may be moved away or deleted while the game runs (nothing stops that), and a
// second start then makes a fresh folder at the path and takes it. So the holder keeps the folder
// it locked open and, before each save, compares the folder at the path with it (device and
// inode): a path that leads to another folder or to none, like a lock file another game took,
// loses the folder for the rest of the run: checkSaveFolder then refuses every save, so that no
// save lands in the other game's folder. What the game cannot see: the same folder reached through
// a second path whose inodes are its own (a FUSE mirror such as bindfs) is another folder to it,
// with locks of its own.
//
// "dbd.lock" is a per-user file (app/userfile.h): it is opened without following a link and
// without waiting on a FIFO; anything but a regular file in its place is set aside ("<name>.bad")
// and a fresh one made. A lock file that cannot be made even so costs only the raise, where the
// folder is locked. A game that can lock neither (the folder cannot be opened, the system refuses
// the lock file's lock) does not start.
//
// Usage (in main, before the log is opened: the second instance writes nothing to the log):
//     SingleInstance instance;
//     switch (instance.acquire(getDataFolder("Quillmoor/DustbowlDolly")))
//     {
//     case SingleInstance::HELD_ELSEWHERE: return 1;   // the other one was asked to show itself
//     case SingleInstance::FAILED: ... instance.getReport() says why; return 1;
//     case SingleInstance::ACQUIRED: ...
//     }
//     ...
//     SingleInstance::watchHold();                     // once per frame
//     if (!SingleInstance::checkSaveFolder(&sWhy))     // before each save
#ifndef DBD_SHELL_SINGLEINSTANCE_H
#define DBD_SHELL_SINGLEINSTANCE_H

#include "rir2/rirstring.h"

#include <sys/types.h>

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

    // Locks the folder (a path ending in "/"). The instance that acquires it last in the process
    // is the one watchHold and checkSaveFolder look at.
    Result acquire(const RIR::String& sFolder);
    void release();
    // One line: why the last acquire failed, what it set aside on the way ("... was a FIFO;
    // kept aside as ....bad"), that the folder could not be locked, or why a second start will
    // not be able to raise this instance; "" when there is nothing to tell.
    const RIR::String& getReport() const { return m_sReport; }

    // Whether this instance still holds its folder: the folder's path leads to the folder it
    // locked, and the lock file there is its own, made and locked again when it was deleted or
    // replaced and nobody else holds the new one. False with *psWhy (may be null) saying why,
    // for the rest of the run once the folder was lost: "the folder <path> was moved or deleted
    // while the game ran", "another game took the folder <path>: it holds <path>dbd.lock, made
    // when this game's was deleted"; also false while nothing is held.
    bool checkHold(RIR::String* psWhy);

    // The file in the folder that holds the process id of the instance holding the lock.
    static RIR::String lockFilePath(const RIR::String& sFolder);
    // Whether a second start asked this instance to come to the front since the last call.
    static bool takeRaiseRequest();
    // Whether the game's saves may go to its folder: checkHold on the instance that holds the
    // folder; true when none does (tools and tests that take no lock).
    static bool checkSaveFolder(RIR::String* psWhy);
    // checkHold on the holding instance, at most once a second (call it every frame): a deleted
    // lock file is made again before a second start can take it.
    static void watchHold();

private:
    // Opens the lock file for writing, setting aside anything odd in its place (and reporting
    // it); -1 with *psProblem saying why when it cannot be had.
    int openLockFile(const RIR::String& sPath, RIR::String* psProblem);
    // Locks the lock file now at sPath and checks that the lock is on the file still there.
    // Returns the locked descriptor; -1 when it cannot be had, with *pnError the errno
    // (EWOULDBLOCK: another holds it, *pnOwner then its process id or 0) and *psProblem why.
    int lockLockFile(const RIR::String& sPath, int* pnError, pid_t* pnOwner,
                     RIR::String* psProblem);
    // Writes this process's id into the lock file, through the lock's descriptor.
    void writeOwner();
    // Adds a line to the report ("; " between lines).
    void addReport(const RIR::String& sLine);
    // From now on checkHold is false, saying sWhy; the log says it once.
    void lose(const RIR::String& sWhy);

    RIR::String m_sFolder;
    // The folder, open for as long as the game runs: locked where the file system can, and what
    // the path must still lead to.
    int m_nFolderFd;
    // The lock file, locked; -1 when it could not be made.
    int m_nLockFd;
    // Why the folder was lost; "" while it is held.
    RIR::String m_sLost;
    RIR::String m_sReport;
};

#endif
