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
//   other. Once had, the lock is checked to be on the file now at the path, with no other name
//   (rir2/onlyname.h), holding nothing or a process id: a file deleted or replaced between the
//   open and the lock excludes nobody, and one that got a second name meanwhile, or that holds
//   anything else, may be somebody else's file (the settings file, say) whose second name the
//   open found, so the one now there is opened again (one that holds anything else is set
//   aside first).
// The locks go with the process, so a crashed game never blocks the next start.
//
// The lock file holds the holder's process id, written through the lock's own descriptor: the
// holder never opens a second descriptor on the file, since where a lock is a record lock (on
// NFS flock is one in disguise) closing any descriptor of the file drops the process's lock. A
// second start finds a lock held, asks the first instance to come to the front (SIGUSR1 to the
// id in the file, when that process runs this same program, from the same path, even when the
// program file was replaced since it started: an id left by an earlier run may be another
// program's now) and gives up. The first instance notices the request through takeRaiseRequest,
// once per frame.
//
// The lock file also tells the holder whether another game has been in the folder. The holder
// looks at it once a second (watchHold) and before each save (checkSaveFolder): the file at the
// path must be the one it locked (device and inode) and hold the id it wrote, as the file holds
// it now. Before a save the read goes past the system's cache, which through a FUSE mirror would
// still show what this game wrote there (shell/lockfiletext.h); the look once a second, on the
// frame's thread, reads through the cache, which costs the frame nothing, and reads past it only
// where it would decide something: another game's visit, or the write of this game's id. So
// through a mirror that caches, the look may miss another game's id, and the save's check finds
// it. A file that was replaced (another game made it while this one's
// was deleted, wherever only lock files lock; anything else put in its place), or that names
// another process (a game that reached the same folder through a second path whose locks are
// its own, a FUSE mirror such as bindfs, and wrote its id into the same file), means that
// another game has been there, may have saved there and may save there still: the holder loses
// the folder. Only when nothing at all stands at the path (the file was deleted) is a fresh one
// made, exclusively, and locked again; a second start that got in first holds it, and the
// holder has then lost the folder to it too.
//
// A game whose id could not be written (a full disk, writes interrupted again and again) writes
// it again at each look, as long as the file still holds what it held when the write failed,
// until it is in; anything else found in it before then was written by another game. Until its
// id is in, a game cannot be raised, and another game through another path that could not
// write its id either goes unseen. A lock file that could not be made at the start (a full
// disk, something in its place that could not be kept aside) is made at a later look only as a
// fresh file, where nothing stands at the path; what stood there at the start is left alone as
// long as it stays as it was: the same file (device and inode) holding the same text, or, where
// it cannot be read (then or now), of the same size and last written at the same time. A change
// of its owner, mode, last access or count of names is no other game's visit. Anything else there
// was made or written by another game: the holder loses the folder. A lock file locked whose
// text cannot be read is held, but nothing is written into it until a look reads a lock file's
// text there.
//
// The folder itself may be moved away or deleted while the game runs (nothing stops that), and a
// second start then makes a fresh folder at the path and takes it. So the holder keeps the folder
// it locked open and, before each save, compares the folder at the path with it (device and
// inode): a path that leads to another folder or to none, like a lock file another game was in,
// loses the folder for the rest of the run: checkSaveFolder then refuses every save, so that no
// save lands in the other game's folder. What the game cannot see: a lock file that another game
// replaced or wrote and that was put back as it was before the holder looked, or that was
// deleted again after another game's visit (the holder then makes a fresh one); another game
// whose id is the holder's own (another machine on a network folder, another pid namespace).
//
// "dbd.lock" is a per-user file (app/userfile.h): it is opened without following a link and
// without waiting on a FIFO, and it is written only when it is the file's only name: anything but
// a regular file in its place, and a hard link (a second name of another file, say the settings
// file, which the process id would overwrite), is set aside ("<name>.bad"; with every place for
// a copy taken, room is made where a copy holds nothing to keep: shell/lockfileaside.h) and a
// fresh one made, unless another process holds that file locked: a second name of a running game's
// lock file (given while it runs, or a copy of the folder made with hard links) is that game's, and
// a start that finds it gives up as it would on the lock file itself. A lock file that cannot be
// made even so (a full disk) costs only the raise, where the folder is locked, until a look
// makes it. A game that cannot take the locks it needs (the folder cannot be opened, the system
// refuses the lock file's lock or a look at it, the lock file is replaced again and again while
// it is being locked) does not start.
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

#include "shell/lockfiletext.h"

#include "rir2/rirstring.h"

#include <sys/stat.h>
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
    // locked, and the lock file there is the one it locked and names it (made and locked again
    // when nothing is at the path; made and locked when it could not be made at the start, where
    // nothing is at the path; its id written again until it is in). False with *psWhy (may be
    // null) saying why, for the rest of the run once the folder was lost: "the folder <path> was
    // moved or deleted while the game ran", "another game has been in the folder <path>:
    // <path>dbd.lock was replaced while this game ran", "another game has been in the folder
    // <path>: <path>dbd.lock names process <id>, not this game", "another game took the folder
    // <path>: it holds <path>dbd.lock, made after this game's was deleted", "another game has
    // been in the folder <path>: it made or wrote <path>dbd.lock while this game could not make
    // it"; also false while nothing is held. eRead is how the lock file is read first: through
    // the cache (the look on the frame's thread) or past it (before a save); whatever would be
    // decided on a read through the cache (another game's visit, the write of this game's id) is
    // read again past the cache and decided on that.
    bool checkHold(RIR::String* psWhy, LockFileRead eRead = LOCK_READ_PAST_CACHE);

    // The file in the folder that holds the process id of the instance holding the lock.
    static RIR::String lockFilePath(const RIR::String& sFolder);
    // Whether a second start asked this instance to come to the front since the last call.
    static bool takeRaiseRequest();
    // Whether the game's saves may go to its folder: checkHold on the instance that holds the
    // folder; true when none does (tools and tests that take no lock).
    static bool checkSaveFolder(RIR::String* psWhy);
    // checkHold on the holding instance, at most once a second (call it every frame), reading
    // through the cache: a deleted lock file is made again before a second start can take it.
    static void watchHold();

private:
    // Why the lock file could not be had.
    enum LockProblem
    {
        LOCK_NOT_MADE, // it cannot be opened or made
        LOCK_OCCUPIED, // something stands at the path, where a fresh one was to be made
        LOCK_HELD,     // another process holds its lock
        LOCK_REFUSED,  // the system refuses the lock
        LOCK_UNSEEN,   // the system refuses a look at it after its lock, again and again
        LOCK_REPLACED  // it was deleted or replaced between its open and its lock, again and again
    };

    // What an attempt to have the lock file came to.
    struct LockAttempt
    {
        LockProblem eProblem = LOCK_NOT_MADE; // what stood in the way, when it could not be had
        pid_t nOwner = 0;     // LOCK_HELD: the holder's process id, 0 or -1 when it cannot be read
        int nUnread = 0;      // had, but what it holds could not be read: why (errno); 0 when read
        RIR::String sAside;   // what was set aside (or deleted) on the way; "" for nothing
        RIR::String sProblem; // why it could not be had
    };

    // Opens the lock file for writing: a fresh one (bFresh: made exclusively, never one that is
    // there), or the one at the path, setting aside anything odd in its place (lockfileaside.h)
    // unless another process holds it locked. -1 when it cannot be had, with pAttempt saying what
    // stood in the way (LOCK_NOT_MADE, LOCK_OCCUPIED; LOCK_HELD with the owner, or LOCK_REFUSED,
    // for a hard link) and why.
    static int openLockFile(const RIR::String& sPath, bool bFresh, LockAttempt* pAttempt);
    // Locks the lock file now at sPath (a fresh one: bFresh) and checks that the lock is on the
    // file still there, with no other name, holding a lock file's text (read as eRead says;
    // anything else is set aside and the file opened again). Returns the locked descriptor (with
    // pAttempt->nUnread when its text could not be read); -1 when it cannot be had, with pAttempt
    // saying what stood in the way (LOCK_HELD: the holder's process id then, 0 or -1 when it
    // cannot be read) and why.
    static int lockLockFile(const RIR::String& sPath, bool bFresh, LockFileRead eRead,
                            LockAttempt* pAttempt);
    // Sets aside what stands at sPath, a file that holds text, no process id (no lock file),
    // noting it in pAttempt->sAside; true when it was kept aside or is gone, else false with
    // pAttempt->sProblem saying why.
    static bool keepAsideNoLockFile(const RIR::String& sPath, const LockFileText& text,
                                    LockAttempt* pAttempt);
    // Adds "<sWhat> (<sRoom>)" (without the brackets when sRoom is "") to what was set aside.
    static void addAside(LockAttempt* pAttempt, const RIR::String& sWhat, const RIR::String& sRoom);
    // Writes this process's id into the lock file, through the lock's descriptor, and notes what
    // the file holds now; nothing when its text could not be read (nUnread, the errno). "" when
    // it was written; else why not.
    RIR::String writeOwner(int nUnread);
    // Holds the lock file locked on nFd from now on, in place of the one held so far (if any),
    // writes this process's id into it and logs "W: <lock file><pszHow>", with why the id could
    // not be written when it could not.
    void holdLockFile(int nFd, int nUnread, const char* pszHow);
    // Whether the text is a lock file's that names m_nOwnerInFile.
    bool namesOwnerInFile(const LockFileText& text) const;
    // The look at the lock file of checkHold: loses the folder when another game has been in it,
    // makes and locks the file again when nothing is at its path, writes this game's id again
    // until it is in, takes it when it could not be had at the start.
    void checkLockFile(LockFileRead eRead);
    // The look of checkLockFile while no lock file is held: makes and locks a fresh one where
    // nothing stands at the path; loses the folder when anything but what stood there at the
    // start does.
    void takeLateLockFile(LockFileRead eRead);
    // Whether what stands at the lock file's path now (found as now, the file that stood there
    // at the start) still holds what it held then.
    bool isBlockerAsItWas(const struct stat& now, LockFileRead eRead) const;
    // Makes and locks a fresh lock file where nothing stands at its path and holds it, logging
    // "W: <lock file><pszHow>"; where another start got in first, loses the folder to it
    // ("another game took the folder <folder>: it holds <lock file>, <pszWhich>"). Anything else
    // is tried again at the next look.
    void takeFreshLockFile(LockFileRead eRead, const char* pszHow, const char* pszWhich);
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
    // The process id the lock file held once this game wrote it: its own, or what the file held
    // still when the write failed (0: nothing, -1: it could not be read, or its text could not be
    // read when it was locked).
    pid_t m_nOwnerInFile;
    // Whether this game's id was written into the lock file it holds.
    bool m_bOwnerWritten;
    // Whether something stood at the lock file's path when it could not be had at the start, and
    // what: the file (device, inode, size, last write), and whether its text could be read then,
    // and what it was.
    bool m_bBlocked;
    struct stat m_blocker;
    bool m_bBlockerRead;
    LockFileText m_blockerText;
    // Why the folder was lost; "" while it is held.
    RIR::String m_sLost;
    RIR::String m_sReport;
};

#endif
